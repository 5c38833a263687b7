// The graph-log store: slot interpretation, settings by kind, sorts and trace unpacking.
#include "Datalogs_glogs.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
void Poner_U16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
int32_t I32(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                              (static_cast<uint32_t>(p[2]) << 16) |
                              (static_cast<uint32_t>(p[3]) << 24));
}

int Bits_Libres_Contados(uint8_t byte, uint8_t mascara) {
  int n = 0;
  for (int b = 0; b < 8; ++b)
    if ((mascara & (1 << b)) && !(byte & (1 << b))) ++n;
  return n;
}

// Byte-wise name order over at most 30 characters, stopping at the first difference or zero.
int Comparar_Nombres(const char* a, const char* b) {
  for (int i = 0; i < 30; ++i) {
    auto x = static_cast<uint8_t>(a[i]);
    auto y = static_cast<uint8_t>(b[i]);
    if (x != y) return x < y ? -1 : 1;
    if (x == 0) return 0;
  }
  return 0;
}

// The gap-halving exchange sort of both sorts: `despues(i, j)` says entry i sorts after j.
template <class Despues, class Cambia>
void Ordenar_Por_Huecos(int n, Despues despues, Cambia cambia) {
  for (int hueco = n / 2; hueco >= 1; hueco /= 2) {
    bool cambiado;
    do {
      cambiado = false;
      for (int i = 1; i <= n - hueco; ++i) {
        if (despues(i - 1, i - 1 + hueco)) {
          cambia(i - 1, i - 1 + hueco);
          cambiado = true;
        }
      }
    } while (cambiado);
  }
}

}  // namespace

bool Es_Espectro(uint8_t clase) { return clase <= 2 || clase == 10; }
bool Tiene_Ajustes(uint8_t clase) { return clase != 3 && clase <= 10; }
bool Tiene_Retencion(uint8_t clase) { return clase == 1 || clase == 2 || clase == 8; }

void Ajustes_De_Bytes(uint8_t clase, const uint8_t b[Tam_Ajustes], Tipo_Ajustes& a) {
  if (Es_Espectro(clase)) {
    auto& e = a.Espectro;
    e.Span = U16(b);
    e.Ancho_Resolucion = U16(b + 2);
    e.Valor3 = U16(b + 4);
    e.Valor4 = U16(b + 6);
    e.Nivel_Referencia = b[8];
    e.Escala = b[9];
  } else if (clase == 4) {
    // Ten contiguous bytes: the four-byte field takes slot bytes 26-29.
    auto& c = a.Constelacion;
    c.Valor1 = b[0];
    c.Valor2 = b[1];
    c.Valor3 = U16(b + 2);
    c.Valor4 = b[4];
    c.Valor5 = b[5];
    std::memcpy(c.Bytes, b + 6, 4);
  } else if (clase == 5) {
    a.Clase5.Valor1 = U16(b);
    a.Clase5.Valor2 = b[2];
    std::memcpy(a.Clase5.Bytes, b + 3, 7);
  } else if (clase == 6 || clase == 9) {
    std::memcpy(a.Ecos.Bytes, b, 4);
    for (int i = 0; i < 3; ++i) a.Ecos.Valores[i] = U16(b + 4 + 2 * i);
  } else if (clase == 7 || clase == 8) {
    a.MER.Valor1 = b[0];
    a.MER.Valor2 = b[1];
    for (int i = 0; i < 4; ++i) a.MER.Valores[i] = U16(b + 2 + 2 * i);
  }
}

void Ajustes_A_Bytes(uint8_t clase, const Tipo_Ajustes& a, uint8_t b[Tam_Ajustes]) {
  std::memset(b, 0xFF, Tam_Ajustes);
  if (Es_Espectro(clase)) {
    const auto& e = a.Espectro;
    Poner_U16(b, e.Span);
    Poner_U16(b + 2, e.Ancho_Resolucion);
    Poner_U16(b + 4, e.Valor3);
    Poner_U16(b + 6, e.Valor4);
    b[8] = e.Nivel_Referencia;
    b[9] = e.Escala;
  } else if (clase == 4) {
    const auto& c = a.Constelacion;
    b[0] = c.Valor1;
    b[1] = c.Valor2;
    Poner_U16(b + 2, c.Valor3);
    b[4] = c.Valor4;
    b[5] = c.Valor5;
    std::memcpy(b + 6, c.Bytes, 4);
  } else if (clase == 5) {
    Poner_U16(b, a.Clase5.Valor1);
    b[2] = a.Clase5.Valor2;
    std::memcpy(b + 3, a.Clase5.Bytes, 7);
  } else if (clase == 6 || clase == 9) {
    std::memcpy(b, a.Ecos.Bytes, 4);
    for (int i = 0; i < 3; ++i) Poner_U16(b + 4 + 2 * i, a.Ecos.Valores[i]);
  } else if (clase == 7 || clase == 8) {
    b[0] = a.MER.Valor1;
    b[1] = a.MER.Valor2;
    for (int i = 0; i < 4; ++i) Poner_U16(b + 2 + 2 * i, a.MER.Valores[i]);
  }
}

void Copiar_Ajustes(uint8_t clase, const Tipo_Ajustes& origen, Tipo_Ajustes& destino) {
  if (Es_Espectro(clase)) destino.Espectro = origen.Espectro;
  else if (clase == 4) destino.Constelacion = origen.Constelacion;
  else if (clase == 5) destino.Clase5 = origen.Clase5;
  else if (clase == 6 || clase == 9) destino.Ecos = origen.Ecos;
  else if (clase == 7 || clase == 8) destino.MER = origen.MER;
}

int Numero_Claves(const Tipo_GLog& glog) {
  int n = 0;
  while (n < Max_Claves && glog.Claves[n] != Fin_Claves) ++n;
  return n;
}

int Contar_Ocupacion_GLogs(const uint8_t mapa[Tam_Mapa_GLogs]) {
  int n = 0;
  for (int i = 0; i < 31; ++i) n += Bits_Libres_Contados(mapa[i], 0xFF);
  return n + Bits_Libres_Contados(mapa[31], 0xC0);
}

int Contar_Ocupacion_Graficas(const uint8_t mapa[Tam_Mapa_Graficas]) {
  int n = 0;
  for (int i = 0; i < 39; ++i) n += Bits_Libres_Contados(mapa[i], 0xFF);
  return n + Bits_Libres_Contados(mapa[39], 0x07);
}

void Interpretar_Slot_GLog(const uint8_t s[Tam_Slot_GLog], Tipo_GLog& g) {
  g = Tipo_GLog{};
  std::memcpy(g.Nombre, s, 8);
  g.Atributo = s[8] & 0x7F;
  std::memcpy(g.Datos, s + 9, 3);
  std::memcpy(g.Claves, s + 12, Max_Claves);
}

void Interpretar_Slot_Grafica(const uint8_t s[Tam_Slot_Grafica], Tipo_Grafica_Medidor& g) {
  g = Tipo_Grafica_Medidor{};
  std::memcpy(g.Nombre, s, 8);
  g.Clave = s[8];
  g.Clase = s[9];
  g.Indicadores = s[10];
  std::memcpy(g.Reservado, s + 11, 5);
  std::memcpy(g.Frecuencia, s + 16, 4);
  const uint8_t clase = s[9] & 0x7F;
  Ajustes_De_Bytes(clase, s + 20, g.Ajustes);
  if (Es_Espectro(clase) && (g.Ajustes.Espectro.Escala & 0x0F) == 0)
    g.Ajustes.Espectro.Escala += 10;
  std::memcpy(g.Datos_Medida, s + 30, 12);
  std::memcpy(g.Datos_Extra, s + 42, 22);
  std::memcpy(g.Traza, s + 64, Bytes_Traza);
}

void Leer_Posicion_GPS(uint8_t clase, const uint8_t d[22], int32_t& latitud, int32_t& longitud) {
  const int base = (clase == 6 || clase == 9) ? 8 : 2;
  latitud = I32(d + base);
  longitud = I32(d + base + 4);
}

void Desempaquetar_Traza(const int16_t traza[Bytes_Traza], int16_t muestras[Muestras_Traza],
                         int16_t offset) {
  for (int g = 0; g < Bytes_Traza / 3; ++g) {
    const int b0 = traza[3 * g] & 0xFF, b1 = traza[3 * g + 1] & 0xFF, b2 = traza[3 * g + 2] & 0xFF;
    muestras[2 * g] = static_cast<int16_t>(b0 * 16 + (b1 >> 4) + offset);
    muestras[2 * g + 1] = static_cast<int16_t>((b1 & 0x0F) * 256 + b2 + offset);
  }
}

// The image holds banks 0x28 to 0x2C; graph logs live in bank 0x28, graphs from bank 0x29 on.
bool TDatalogs_glogs::Leer_Imagen_GLogs(uint16_t offset, uint8_t* destino, uint8_t banco,
                                        uint16_t num_bytes) const {
  if (banco != Banco_GLogs || offset + num_bytes > 0x10000) return false;
  std::memcpy(destino, Imagen.data() + offset, num_bytes);
  return true;
}

bool TDatalogs_glogs::Leer_Imagen_Graficas(uint16_t offset, uint8_t* destino, uint8_t banco,
                                           uint16_t num_bytes) const {
  if (banco < Banco_Graficas) return false;
  const size_t inicio = static_cast<size_t>(banco - Banco_GLogs) * 0x10000 + offset;
  if (inicio + num_bytes > Imagen.size()) return false;
  std::memcpy(destino, Imagen.data() + inicio, num_bytes);
  return true;
}

bool TDatalogs_glogs::Interpretar_GLog() {
  if (Indice_GLog >= Max_GLogs) return false;
  uint8_t slot[Tam_Slot_GLog];
  const uint32_t offset = Indice_GLog * Tam_Slot_GLog + Inicio_Slots_GLogs;
  if (!Leer_Imagen_GLogs(static_cast<uint16_t>(offset), slot, Banco_GLogs, Tam_Slot_GLog))
    return false;
  Interpretar_Slot_GLog(slot, Tabla_GLogs[Indice_GLog]);
  return true;
}

bool TDatalogs_glogs::Interpretar_Grafica(int indice) {
  if (indice < 0 || indice >= Max_Graficas) return false;
  const uint32_t direccion = static_cast<uint32_t>(indice) * Tam_Slot_Grafica + Inicio_Slots_Graficas;
  uint8_t slot[Tam_Slot_Grafica];
  if (!Leer_Imagen_Graficas(static_cast<uint16_t>(direccion & 0xFFFF), slot,
                            static_cast<uint8_t>(Banco_Graficas + (direccion >> 16)),
                            Tam_Slot_Grafica))
    return false;
  Interpretar_Slot_Grafica(slot, Graficas_Medidor[indice]);
  return true;
}

void TDatalogs_glogs::Intercambia_GLogs(int a, int b) { std::swap(Tabla_GLogs[a], Tabla_GLogs[b]); }

void TDatalogs_glogs::OrdenaGLogs() {
  const int n = static_cast<int>(std::min<uint32_t>(Num_GLogs, Max_GLogs));
  if (n < 2) return;
  Ordenar_Por_Huecos(
      n,
      [&](int i, int j) { return Comparar_Nombres(Tabla_GLogs[i].Nombre, Tabla_GLogs[j].Nombre) > 0; },
      [&](int i, int j) { Intercambia_GLogs(i, j); });
}

void TDatalogs_glogs::OrdenaGraficas(int glog) {
  if (glog < 0 || glog >= Max_GLogs) return;
  uint8_t* claves = Tabla_GLogs[glog].Claves;
  const int graficas = static_cast<int>(std::min<uint32_t>(Num_Graficas, Max_Graficas));
  // The name that a key stands for: that of the last graph carrying it; none sorts last.
  auto nombre = [&](uint8_t clave) -> const char* {
    const char* n = nullptr;
    for (int k = 0; k < graficas; ++k)
      if (Graficas[k].Clave == clave) n = Graficas[k].Nombre;
    return n;
  };
  Ordenar_Por_Huecos(
      Numero_Claves(Tabla_GLogs[glog]),
      [&](int i, int j) {
        const char* a = nombre(claves[i]);
        const char* b = nombre(claves[j]);
        if (!a || !b) return a == nullptr && b != nullptr;
        return Comparar_Nombres(a, b) > 0;
      },
      [&](int i, int j) { std::swap(claves[i], claves[j]); });
}

int Obtener_Grafica(const TDatalogs_glogs& glogs, uint8_t clave, Tipo_Grafica& r,
                    uint8_t* muestras_constelacion) {
  const int n = static_cast<int>(std::min<uint32_t>(glogs.Num_Graficas, Max_Graficas));
  int k = 0;
  while (k < n && glogs.Graficas[k].Clave != clave) ++k;
  if (k == n) return 0;
  const Tipo_Grafica& g = glogs.Graficas[k];

  std::memcpy(r.Nombre, g.Nombre, sizeof r.Nombre);
  r.Clave = g.Clave;
  r.Clase = g.Clase;
  r.Indicadores = g.Indicadores;
  std::memcpy(r.Reservado, g.Reservado, sizeof r.Reservado);
  r.GPS = g.GPS;
  r.Latitud = g.Latitud;
  r.Longitud = g.Longitud;
  r.Frecuencia = g.Frecuencia;
  std::memcpy(r.Nombre_Canal, g.Nombre_Canal, sizeof r.Nombre_Canal);
  std::memcpy(r.Nombre_Plan, g.Nombre_Plan, sizeof r.Nombre_Plan);
  Copiar_Ajustes(g.Clase, g.Ajustes, r.Ajustes);
  std::memcpy(r.Datos_Medida, g.Datos_Medida, sizeof r.Datos_Medida);
  std::memcpy(r.Datos_Extra, g.Datos_Extra, sizeof r.Datos_Extra);

  if (g.Clase != 4) {
    const bool con_offset = Es_Espectro(g.Clase);
    const int16_t offset =
        !con_offset ? 0 : (g.Indicadores & Indicador_Offset_Negativo) ? int16_t{-960} : int16_t{320};
    Desempaquetar_Traza(g.Muestras, r.Muestras, offset);
    if (Tiene_Retencion(g.Clase)) {
      // The hold trace is stored in the next place; past the last graph it is missing.
      int16_t* retencion = r.Muestras + Muestras_Traza;
      if (k + 1 < n)
        Desempaquetar_Traza(glogs.Graficas[k + 1].Muestras, retencion, g.Clase == 8 ? 0 : offset);
      else
        std::memset(retencion, 0, Muestras_Traza * sizeof(int16_t));
    }
    return 1;
  }

  // A constellation is the traces of this graph and the 11 after it, as 2-bit values.
  if (muestras_constelacion) {
    uint8_t* p = muestras_constelacion;
    for (int j = 0; j < Graficas_Constelacion; ++j) {
      for (int i = 0; i < Bytes_Traza; ++i) {
        const int v = k + j < n ? glogs.Graficas[k + j].Muestras[i] & 0xFF : 0;
        *p++ = v & 3;
        *p++ = (v >> 2) & 3;
        *p++ = (v >> 4) & 3;
        *p++ = (v >> 6) & 3;
      }
    }
  }
  return 1;
}
