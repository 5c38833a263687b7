// The eight measurement texts of a graph, and the colours, visibility and verdict pictures that
// go with them.
#include <cstdlib>
#include <optional>

#include "Datalogs_glogs.h"
#include "Decodificador_GraphLogs.h"
#include "Estructurasdatos.h"
#include "Globales.h"
#include "Numeros.h"

namespace {

using C = Control_Grafica;

// A row: its caption label and its value label. Rows 1-3, then the main row.
struct Fila {
  C Texto, Medida;
};
constexpr Fila Filas[4] = {{C::Label_TextoMedida1, C::Label_Medida1},
                           {C::Label_TextoMedida2, C::Label_Medida2},
                           {C::Label_TextoMedida3, C::Label_Medida3},
                           {C::Label_TextoMedidaPrincipal, C::Label_MedidaPrincipal}};
constexpr int Fila_Principal = 3;

// The image of each verdict-picture slot 1-5.
constexpr C Huecos[5] = {C::Image_Medida1, C::Image_Medida2, C::Image_Medida3,
                         C::Image_MedidaPrincipal, C::Image_ECOS};

constexpr uint16_t Palabra_Sin_Valor = 0xFFFF;
constexpr uint16_t Optica_Sin_Valor = 0x7FFF;
constexpr uint8_t Fin_Entradas = 0xFF;

// The offsets of the settings block that the texts read.
enum Byte_Bloque : int {
  Byte_Span = 0,           // spectrum: span in tenths of MHz (word)
  Byte_Unidad_Ecos = 0,    // echoes: distance unit on paper and in the workbook, 0 microseconds
  Byte_Estandar = 1,       // constellation: standard code
  Byte_Num_Ecos = 2,       // echoes: count in bits 0-6, 0 or 0xFF none
  Byte_Posicion_Eco = 4,   // echoes: signed tenths of microseconds (word)
  Byte_Portadora = 4,      // MER by carrier: the carrier shown (word)
  Byte_Nivel_Eco = 6,      // echoes: tenths of dB below the main signal (word)
  Byte_Portadora_Max = 6,  // MER by carrier: carrier of the highest MER (word)
  Byte_Portadora_Min = 8,  // MER by carrier: carrier of the lowest MER (word)
  Byte_Marcas = 10,        // spectrum: marker count in the high nibble
  Byte_Entradas = 12,      // four entries of a type byte and a word
  Byte_Marca1 = 24,        // marker frequencies in kHz, 32 bits each
  Byte_Optica_Antigua = 24,
  Byte_Modo_Ecos = 26,     // kind 9: echo mode in bits 0-1, bit 4 signalling known
  Byte_Senalizacion = 27,  // kind 9: guard interval and transmission mode
  Byte_Optica = 40,
  Byte_Unidad_Optica = 43,
  Byte_Referencia_Optica = 44,
};
// The words of the four entries, and the lock bytes that sit in them.
constexpr int Palabra_A = 13, Palabra_B = 16, Palabra_C = 19, Palabra_D = 22;
constexpr int Enganche_13 = 13, Enganche_16 = 16, Enganche_17 = 17;
constexpr int Sin_Enganche = -1;

// Echo distance in kilometres from tenths of microseconds: (|p| x 3 + 5) hundredths, cut after
// the first decimal, with the sign put back (so -100 shows -3.0 like 100 shows 3.0).
std::string Distancia_Km(int posicion) {
  const int magnitud = std::abs(posicion);
  std::string texto = Real_A_Texto((magnitud * 3 + 5) * 0.01);
  const size_t punto = texto.find('.');
  if (punto != std::string::npos && punto + 2 < texto.size()) texto.resize(punto + 2);
  const bool cero = texto.find_first_not_of("0.") == std::string::npos;
  return posicion < 0 && !cero ? "-" + texto : texto;
}

// The difference of two level texts in dB, or "---" where either is no plain number (a bound,
// or a field strength with its unit).
std::string Diferencia_Niveles(const std::string& primero, const std::string& segundo) {
  const std::optional<int64_t> a = Texto_A_Escalado(primero, 1), b = Texto_A_Escalado(segundo, 1);
  if (!a || !b) return std::string(Texto_Sin_Medida);
  return Texto_Decimas(*a - *b) + " dB";
}

// One decoding of the four-value sets: the kind, the word and the lock byte, and whether " dB"
// follows unless the text is "Unlock".
struct Decodificacion {
  int Clase;
  int Palabra;
  int Enganche = Sin_Enganche;
  bool Db_Salvo_Unlock = false;
};
struct Cuatro_Valores {
  bool Satelite;
  int Codigo;
  const char* Texto3;
  const char* Texto_Principal;
  Decodificacion Principal, Potencia, CN, Tercera;
};
constexpr Cuatro_Valores Conjuntos_Cuatro_Valores[] = {
    {false, 4, "MER", "CBER-T", {12, Palabra_A, Enganche_16}, {10, Palabra_C}, {11, Palabra_D},
     {13, Palabra_B, Enganche_13, true}},
    {false, 10, "MER", "CBER-T", {12, Palabra_A, Enganche_16}, {10, Palabra_C}, {11, Palabra_D},
     {13, Palabra_B, Enganche_13, true}},
    {false, 5, "MER", "CBER", {17, Palabra_A}, {15, Palabra_C}, {16, Palabra_D},
     {18, Palabra_B, Enganche_13, true}},
    {false, 11, "BER", "SNR-ATSC", {30, Palabra_B, Enganche_13, true}, {27, Palabra_C},
     {28, Palabra_D}, {29, Palabra_A, Enganche_13}},
    {false, 14, "BER", "LKM-T2", {39, Palabra_B, Enganche_13, true}, {36, Palabra_C},
     {37, Palabra_D}, {38, Palabra_A, Enganche_13}},
    {true, 6, "MER", "CBER-S", {7, Palabra_A}, {5, Palabra_C}, {6, Palabra_D},
     {8, Palabra_B, Enganche_13, true}},
    {true, 8, "BER", "LKM-S2", {24, Palabra_A, Enganche_17, true}, {22, Palabra_C},
     {23, Palabra_D}, {25, Palabra_B}},
    {true, 12, "BER", "SNR-8PSK", {34, Palabra_B, Enganche_13, true}, {31, Palabra_C},
     {32, Palabra_D}, {33, Palabra_A}},
};
const Cuatro_Valores* Buscar_Cuatro_Valores(bool satelite, int codigo) {
  for (const Cuatro_Valores& c : Conjuntos_Cuatro_Valores)
    if (c.Satelite == satelite && c.Codigo == codigo) return &c;
  return nullptr;
}

// The guard interval and the transmission mode of an echo graph (kind 9, echo mode 1).
struct Modo_Transmision {
  const char* Ancho;
  const char* FFT;
};
constexpr Modo_Transmision Modos_Transmision[] = {
    {"8MHz", "2K"}, {"7MHz", "2K"}, {"8MHz", "4K"}, {"7MHz", "4K"},
    {"8MHz", "8K"}, {"7MHz", "8K"}, {"8MHz", "16K"}};

}  // namespace

// One ColocarTextos call: the graph's bytes, where the texts go and the picture flag.
class TDecodificador_GraphLogs::Textos {
 public:
  Textos(TDecodificador_GraphLogs& d, int modo, Textos_Grafica& t, uint8_t clase,
         uint8_t indicadores, const Bloque_Grafica& bloque, uint8_t dibujar)
      : d_(d), s_(d.Salida), modo_(modo), t_(t), clase_(clase), indicadores_(indicadores),
        b_(bloque), dibujar_(dibujar) {
    const int u = Indice_Unidades >= 0 && Indice_Unidades < int(Nombres_Unidades.size())
                      ? Indice_Unidades
                      : 0;
    unidad_ = " " + std::string(Nombres_Unidades[u]);
  }

  void Colocar() {
    Optica();
    switch (clase_) {
      case 6: case 9: Ecos(); break;
      case 7: case 8: MER_Portadoras(); break;
      case 4: Constelacion(); break;
      default: Espectro(); break;
    }
  }

 private:
  bool Pantalla() const { return modo_ == 0; }
  int B(int k) const { return b_[k]; }
  int W(int k) const { return b_[k] | (b_[k + 1] << 8); }
  uint32_t U32(int k) const { return uint32_t(W(k)) | (uint32_t(W(k + 2)) << 16); }
  // A copy of the decoder's result: the next decoding overwrites Ultima_Medida.
  Medida Decodificar(int clase, int palabra, int enganche = Sin_Enganche) {
    d_.InterpretarMedida(clase, palabra & 0xFF, palabra >> 8, enganche == Sin_Enganche ? 0 : B(enganche));
    return d_.Ultima_Medida;
  }
  Medida Decodificar(const Decodificacion& x) { return Decodificar(x.Clase, W(x.Palabra), x.Enganche); }
  // The verdict picture of a slot: beside the label on the screen, on the page on paper.
  void Imagen(int estado, int hueco) {
    if (modo_ == 0) d_.CargaImagen(estado, hueco);
    else if (modo_ == 2) d_.ImprimeImagen(estado, hueco, dibujar_);
  }
  void Configurar(int tipo, int banda, int principal) {
    if (Pantalla()) d_.ConfigurarTextos(tipo, banda, principal);
  }
  void Fuentes(int fila, int texto, int medida) {
    s_.Fuente(Filas[fila].Texto, texto);
    s_.Fuente(Filas[fila].Medida, medida);
  }
  void Ver(int fila, bool visible) {
    s_.Visible(Filas[fila].Texto, visible);
    s_.Visible(Filas[fila].Medida, visible);
  }
  void Ocultar_Imagenes_Filas() {
    for (int i = 0; i < 3; ++i) s_.Visible(Huecos[i], false);
  }
  static std::string Db(const std::string& texto) { return texto + " dB"; }
  static std::string Db_Salvo_Unlock(const std::string& texto) {
    return texto == Texto_Sin_Enganche ? texto : Db(texto);
  }
  static std::string Sin_Unlock(const std::string& texto) {
    return texto == Texto_Sin_Enganche ? std::string(Texto_Sin_Medida) : texto;
  }
  bool Span_Menor(int decimas_mhz) const { return W(Byte_Span) < decimas_mhz; }

  // The word of the first entry whose type byte is `tipo` or the end mark.
  std::optional<int> Entrada(int tipo) const {
    for (int i = 0; i < 4; ++i) {
      const int t = B(Byte_Entradas + 3 * i);
      if (t == tipo || t == Fin_Entradas) return W(Byte_Entradas + 3 * i + 1);
    }
    return std::nullopt;
  }
  // The entry of type `tipo` decoded as `clase`, its text followed by `sufijo`, with its picture.
  // A graph without such an entry shows "---" with no picture.
  std::string Valor_Entrada(int tipo, int clase, const std::string& sufijo, int hueco,
                            bool sin_veredicto = false) {
    const std::optional<int> palabra = Entrada(tipo);
    if (!palabra) return std::string(Texto_Sin_Medida);
    const Medida m = Decodificar(clase, *palabra);
    Imagen(sin_veredicto ? Estado_Sin_Veredicto : m.Estado, hueco);
    return m.Texto + sufijo;
  }

  void Optica();
  void Ecos();
  void Ecos_Dos_Valores(int clase_segunda, const char* principal_segunda, bool db);
  void Senalizacion();
  void MER_Portadoras();
  void Constelacion();
  void Espectro();
  void Analogico_Terrestre();
  void Analogico_Satelite();
  void Digital(bool satelite);
  void Marcas(int n);

  TDecodificador_GraphLogs& d_;
  Salida_Textos_Grafica& s_;
  int modo_;
  Textos_Grafica& t_;
  uint8_t clase_, indicadores_;
  const Bloque_Grafica& b_;
  uint8_t dibujar_;
  std::string unidad_;  // " " and the selected level unit
};

void TDecodificador_GraphLogs::Textos::Optica() {
  Contexto_GraphLogs& c = d_.Contexto;
  // Firmware before 1.65 kept the optical word of these kinds at byte 24.
  const bool antiguo = std::string_view(c.Firmware).substr(0, 4) < "1.65";
  const bool en_24 = antiguo && (clase_ == 4 || (clase_ >= 6 && clase_ <= 9));
  const int palabra = W(en_24 ? Byte_Optica_Antigua : Byte_Optica);
  if (palabra == Optica_Sin_Valor || !c.GLOG_Version3) {
    s_.Visible(C::PanelOptico, false);
    return;
  }
  c.Unidad_Optica = B(Byte_Unidad_Optica);
  c.Referencia_Optica = W(Byte_Referencia_Optica);
  s_.Visible(C::PanelOptico, true);
  std::string prefijo;
  int valor = Palabra_Con_Signo(palabra);
  if (VersionNuevaPotOptica(c.Modelo, c.Firmware)) {
    // Range marks in bits 15-14: 10 below the range, 01 above it.
    switch ((palabra >> 14) & 0x03) {
      case 2: valor = (palabra | 0xC000) - 65536; prefijo = "<"; break;
      case 1: valor = palabra & 0x3FFF; prefijo = ">"; break;
      default: break;
    }
  } else if (valor < -200) {
    valor = -200;
    prefijo = "<";
  } else if (valor > 72) {
    valor = 72;
    prefijo = ">";
  }
  d_.Corrige_Medida_Optica(valor);
  s_.Texto(C::LabelOptica, prefijo + Formatear_Real_Variable(c.Valor_Optico, 1, 2) + c.Texto_Unidad_Optica);
}

// ---- Echoes ------------------------------------------------------------------------------------

void TDecodificador_GraphLogs::Textos::Ecos() {
  const Contexto_GraphLogs& c = d_.Contexto;
  const Tipo_Colores_Textos_Graficas& col = c.Colores_Textos_Graficas;
  if (Pantalla()) {
    d_.ConfigurarTextos(0, 0, 0);
    const uint32_t colores[3] = {col.Ecos_Fila1, col.Ecos_Fila2, col.Ecos_Fila3};
    for (int i = 0; i < 3; ++i) {
      Fuentes(i, 12, 12);
      s_.Color(Filas[i].Texto, colores[i]);
      s_.Color(Filas[i].Medida, colores[i]);
    }
    Fuentes(Fila_Principal, 16, 16);
    for (int i = 0; i < 4; ++i) Ver(i, true);
  }
  t_.Texto1 = c.Palabras.Posicion;
  t_.Texto2 = c.Palabras.Nivel;
  t_.Texto3 = c.Palabras.Num_Ecos;

  const bool sin_ecos = B(Byte_Num_Ecos) == 0 || B(Byte_Num_Ecos) == 0xFF;
  const int posicion = W(Byte_Posicion_Eco);
  if (sin_ecos || posicion == Palabra_Sin_Valor) {
    t_.Medida1 = Texto_Sin_Medida;
  } else {
    const bool microsegundos =
        Pantalla() ? c.Item_UnidadesEcos == 0 : B(Byte_Unidad_Ecos) == 0;
    const int p = Palabra_Con_Signo(posicion);
    t_.Medida1 = microsegundos ? Texto_Decimas(p) : Distancia_Km(p);
  }
  const int nivel = W(Byte_Nivel_Eco);
  // Tenths of dB below the main signal; an echo as strong as it reads 0.0, not -0.0.
  t_.Medida2 = nivel == Palabra_Sin_Valor ? std::string(Texto_Sin_Medida)
               : nivel == 0                ? Texto_Decimas(0)
                                           : "-" + Texto_Decimas(nivel);
  t_.Medida3 = sin_ecos ? std::string(Texto_Sin_Medida) : std::to_string(B(Byte_Num_Ecos) & 0x7F);

  if (clase_ == 6) {
    Ecos_Dos_Valores(13, "MER ", true);
    return;
  }
  switch (B(Byte_Modo_Ecos) & 0x03) {
    case 0: Ecos_Dos_Valores(114, "VBER ", false); break;
    case 1:
      if (Pantalla()) Ocultar_Imagenes_Filas();
      Senalizacion();
      break;
    case 2: {
      if (Pantalla()) Ocultar_Imagenes_Filas();
      const Medida lkm = Decodificar(39, W(Palabra_A), Enganche_16);
      const std::string t = Sin_Unlock(lkm.Texto);
      Imagen(lkm.Estado, 4);
      t_.Texto_Principal = "LKM " + t;
      const Medida ber = Decodificar(38, W(Palabra_B), Enganche_13);
      Imagen(ber.Estado, 5);
      t_.Medida_Principal = "BER " + (t == Texto_Sin_Medida ? t : ber.Texto);
      break;
    }
    default: break;  // echo mode 3: nothing more
  }
}

// CBER in the main caption, then MER (kind 6) or VBER (kind 9) in the main value; "---" for both
// when the receiver had no lock.
void TDecodificador_GraphLogs::Textos::Ecos_Dos_Valores(int clase_segunda, const char* principal_segunda,
                                                        bool db) {
  const Medida cber = Decodificar(12, W(Palabra_A), Enganche_16);
  const std::string t = Sin_Unlock(cber.Texto);
  Imagen(cber.Estado, 4);
  t_.Texto_Principal = "CBER " + t;
  const Medida segunda = Decodificar(clase_segunda, W(Palabra_B), Enganche_13);
  const std::string m =
      t == Texto_Sin_Medida ? t : (db ? Db(segunda.Texto) : segunda.Texto);
  Imagen(segunda.Estado, 5);
  t_.Medida_Principal = principal_segunda + m;
  if (Pantalla()) Ocultar_Imagenes_Filas();
}

void TDecodificador_GraphLogs::Textos::Senalizacion() {
  if (!(B(Byte_Modo_Ecos) & 0x10)) {
    t_.Texto_Principal = "GI    ---";
    t_.Medida_Principal = "---   ---";
    Imagen(Estado_KO, 4);
    Imagen(Estado_KO, 5);
    return;
  }
  const int byte = B(Byte_Senalizacion);
  const int h = byte >> 4, l = byte & 0x0F;
  if (h == 0x0F) {
    t_.Texto_Principal = "GI    ---";
    Imagen(Estado_KO, 4);
  } else {
    t_.Texto_Principal = byte & 0x10   ? "GI    1/4"
                         : byte & 0x20 ? "GI    1/8"
                         : byte & 0x40 ? "GI    1/16"
                                       : "GI    1/32";
    Imagen(Estado_OK, 4);
  }
  std::string ancho, fft;
  std::optional<int> estado;
  if (l == 0x0F) {
    ancho = fft = Texto_Sin_Medida;
    estado = Estado_KO;
  } else if (l >= 1 && l <= int(std::size(Modos_Transmision))) {
    ancho = Modos_Transmision[l - 1].Ancho;
    fft = Modos_Transmision[l - 1].FFT;
    estado = Estado_OK;
  }
  t_.Medida_Principal = ancho + "   " + fft;
  if (estado) {
    // One picture for each of the two texts.
    Imagen(*estado, 5);
    Imagen(*estado, 5);
  }
}

// ---- MER by carrier ------------------------------------------------------------------------------

void TDecodificador_GraphLogs::Textos::MER_Portadoras() {
  if (Pantalla()) {
    for (int i = 0; i < 3; ++i) Fuentes(i, 8, 12);
    Fuentes(Fila_Principal, 18, 18);
    Ver(1, true);
    Ver(2, true);
    for (int i = 0; i < 3; ++i) s_.Visible(Huecos[i], true);
  }
  t_.Texto1 = "MER RMS";
  t_.Texto2 = "MER max(" + std::to_string(W(Byte_Portadora_Max)) + ")";
  t_.Texto3 = "MER min(" + std::to_string(W(Byte_Portadora_Min)) + ")";
  t_.Texto_Principal = "Port. " + std::to_string(W(Byte_Portadora));
  auto valor = [&](int palabra, int& estado) {
    const Medida m = Decodificar(50, W(palabra));
    Configurar(10, 0, 0);
    estado = m.Estado;
    return m.Texto == Texto_Sin_Medida ? m.Texto : Db(m.Texto);
  };
  int estado;
  t_.Medida1 = valor(Palabra_A, estado);
  Imagen(estado, 1);
  t_.Medida_Principal = "MER " + valor(Palabra_B, estado);
  Imagen(estado, 5);
  t_.Medida3 = valor(Palabra_C, estado);
  Imagen(estado, 3);
  t_.Medida2 = valor(Palabra_D, estado);
  Imagen(estado, 2);
}

// ---- Constellation -------------------------------------------------------------------------------

void TDecodificador_GraphLogs::Textos::Constelacion() {
  auto par = [&](const char* texto1, const Decodificacion& d1, bool db1, const char* texto2,
                 const Decodificacion& d2, bool db2) {
    t_.Texto1 = texto1;
    const Medida m1 = Decodificar(d1);
    t_.Medida1 = db1 ? Db_Salvo_Unlock(m1.Texto) : m1.Texto;
    t_.Texto2 = texto2;
    const Medida m2 = Decodificar(d2);
    t_.Medida2 = db2 ? Db_Salvo_Unlock(m2.Texto) : m2.Texto;
  };
  switch (B(Byte_Estandar)) {
    case 1:
      par("MERc", {13, Palabra_B, Enganche_13}, true, "VBER", {512, Palabra_A, Enganche_16}, false);
      // Beside a DVB-T constellation the lowest rate shown is 1.0E-8.
      if (t_.Medida2 == "<1.0E-6") t_.Medida2 = d_.Ultima_Medida.Texto = "<1.0E-8";
      break;
    case 2: case 15:
      par("MER", {18, Palabra_B, Enganche_13}, true, "CBER-C", {17, Palabra_A}, false);
      break;
    case 3:
      par("MER", {8, Palabra_B, Enganche_13}, true, "CBER", {7, Palabra_A, Enganche_16}, false);
      break;
    case 7:
      par("BER", {25, Palabra_B, Enganche_13}, false, "LKM", {24, Palabra_A, Enganche_16}, true);
      break;
    case 18:
      par("BER", {38, Palabra_A}, false, "LKM", {539, Palabra_B, Enganche_13}, true);
      break;
    default: break;
  }
}

// ---- Spectrum kinds ------------------------------------------------------------------------------

void TDecodificador_GraphLogs::Textos::Espectro() {
  Fuentes(Fila_Principal, 18, 18);
  const int marcas = B(Byte_Marcas) >> 4;
  if (marcas != 0) {
    Marcas(marcas);
    return;
  }
  if (Pantalla())
    for (int i = 0; i < 3; ++i) Fuentes(i, 18, 16);
  const bool terrestre = indicadores_ & 0x08, digital = indicadores_ & 0x10;
  if (terrestre && !digital) Analogico_Terrestre();
  else if (!terrestre && !digital) Analogico_Satelite();
  else Digital(!terrestre);
  // Below 5 MHz of span the meter measured no second and third value.
  if (Span_Menor(50)) t_.Medida2 = t_.Medida3 = Texto_Sin_Medida;
  if (clase_ == 10) t_.Medida1 = t_.Medida2 = t_.Medida3 = Texto_Sin_Medida;
}

void TDecodificador_GraphLogs::Textos::Analogico_Terrestre() {
  const Palabras_GraphLogs& p = d_.Contexto.Palabras;
  t_.Texto1 = p.Niv;
  t_.Texto2 = "V/A";
  t_.Texto3 = "C/N";
  if (Pantalla()) Ver(2, true);
  // A kind-10 spectrum measures the field strength: its analogue values carry no verdict.
  const bool sin_veredicto = clase_ == 10;
  dibujar_ = sin_veredicto ? 0 : 1;
  t_.Medida1 = Valor_Entrada(0, 0, unidad_, 1, sin_veredicto);
  t_.Medida2 = Valor_Entrada(2, 2, " dB", 2, sin_veredicto);
  t_.Medida3 = Valor_Entrada(1, 1, " dB", 3, sin_veredicto);

  const int a = W(Palabra_A);
  Medida m;
  switch (B(Byte_Entradas)) {
    case 0:
      Configurar(0, 0, 0);
      t_.Texto_Principal = p.Niv;
      m = Decodificar(0, a);
      t_.Medida_Principal = m.Texto + unidad_;
      break;
    case 1:
      Configurar(0, 0, 2);
      t_.Texto_Principal = "C/N";
      m = Decodificar(1, a);
      t_.Medida_Principal = Db(m.Texto);
      break;
    case 2:
      Configurar(0, 0, 1);
      t_.Texto_Principal = "V/A";
      m = Decodificar(2, a);
      t_.Medida_Principal = Db(m.Texto);
      break;
    case 13:
      Configurar(0, 0, 3);
      t_.Texto_Principal = "E";
      if (clase_ == 10) {
        m = Decodificar(135, a);
        t_.Medida_Principal = m.Texto;
      } else {
        m = Decodificar(35, a);
        t_.Medida_Principal = m.Texto + " dBuV/m";
      }
      break;
    default: return;  // no main row
  }
  Imagen(sin_veredicto ? Estado_Sin_Veredicto : m.Estado, 4);
}

void TDecodificador_GraphLogs::Textos::Analogico_Satelite() {
  const Palabras_GraphLogs& p = d_.Contexto.Palabras;
  t_.Texto1 = p.Niv;
  t_.Texto2 = "C/N";
  if (Pantalla()) Ver(2, false);
  t_.Medida1 = Valor_Entrada(0, 19, unidad_, 1);
  t_.Medida2 = Valor_Entrada(1, 20, " dB", 2);
  // Below 50 MHz of span the C/N of a satellite channel cannot be measured.
  const bool span_corto = Span_Menor(500);
  if (span_corto) {
    t_.Medida2 = "- - -";
    Imagen(Estado_KO, 2);
  }
  const int a = W(Palabra_A);
  switch (B(Byte_Entradas)) {
    case 0: {
      Configurar(0, 1, 0);
      t_.Texto_Principal = p.Niv;
      const Medida m = Decodificar(19, a);
      t_.Medida_Principal = m.Texto + unidad_;
      Imagen(m.Estado, 4);
      break;
    }
    case 1: {
      Configurar(0, 1, 1);
      t_.Texto_Principal = "C/N";
      const Medida m = Decodificar(20, a);
      t_.Medida_Principal = Db(m.Texto);
      Imagen(m.Estado, 4);
      if (span_corto) {
        t_.Medida_Principal = "- - -";
        Imagen(Estado_KO, 4);
      }
      break;
    }
    default: break;
  }
}

void TDecodificador_GraphLogs::Textos::Digital(bool satelite) {
  const int codigo = B(Byte_Entradas);
  const int banda = satelite ? 1 : 0;
  if (const Cuatro_Valores* c = Buscar_Cuatro_Valores(satelite, codigo)) {
    Configurar(2, banda, -1);
    t_.Texto1 = "Pwr";
    t_.Texto2 = "C/N";
    t_.Texto3 = c->Texto3;
    t_.Texto_Principal = c->Texto_Principal;
    Medida m = Decodificar(c->Potencia);
    t_.Medida1 = m.Texto + unidad_;
    Imagen(m.Estado, 1);
    m = Decodificar(c->CN);
    t_.Medida2 = Db(m.Texto);
    Imagen(m.Estado, 2);
    m = Decodificar(c->Tercera);
    t_.Medida3 = c->Tercera.Db_Salvo_Unlock ? Db_Salvo_Unlock(m.Texto) : m.Texto;
    Imagen(m.Estado, 3);
    m = Decodificar(c->Principal);
    t_.Medida_Principal = c->Principal.Db_Salvo_Unlock ? Db_Salvo_Unlock(m.Texto) : m.Texto;
    Imagen(m.Estado, 4);
    return;
  }
  // A DVB-S2 set (code 7) stores no measurements the texts can show.
  if (satelite && codigo == 7) return;

  // The two-value sets: power and C/N.
  const int clase_potencia = satelite ? 5 : 3, clase_cn = satelite ? 6 : 4;
  t_.Texto1 = "Pwr";
  t_.Texto2 = "C/N";
  t_.Medida1 = Valor_Entrada(3, clase_potencia, unidad_, 1);
  t_.Medida2 = Valor_Entrada(1, clase_cn, " dB", 2);
  const bool span_corto = satelite && Span_Menor(500);
  if (span_corto) {
    t_.Medida2 = "- - -";
    Imagen(Estado_KO, 2);
  }
  const int a = W(Palabra_A);
  if (codigo == 3) {
    Configurar(1, banda, 0);
    t_.Texto_Principal = "Pwr";
    const Medida m = Decodificar(clase_potencia, a);
    t_.Medida_Principal = m.Texto + unidad_;
    Imagen(m.Estado, 4);
  } else if (codigo == 1) {
    Configurar(1, banda, 1);
    t_.Texto_Principal = "C/N";
    const Medida m = Decodificar(clase_cn, a);
    t_.Medida_Principal = Db(m.Texto);
    Imagen(m.Estado, 4);
    if (span_corto) {
      t_.Medida_Principal = "- - -";
      Imagen(Estado_KO, 4);
    }
  }
}

// ---- Markers -------------------------------------------------------------------------------------

void TDecodificador_GraphLogs::Textos::Marcas(int n) {
  if (Pantalla())
    for (int i = 0; i < 3; ++i) Fuentes(i, 12, 12);
  std::string f[3];
  for (int i = 0; i < 3; ++i) f[i] = Formatear_Real(U32(Byte_Marca1 + 4 * i) * 0.001, 2);
  const bool campo = clase_ == 10;  // kind 10 measures the field strength at the first marker

  const Medida primera = campo ? Decodificar(135, W(Palabra_D)) : Decodificar(0, W(Palabra_A));
  t_.Texto1 = t_.Texto_Principal = f[0];
  t_.Medida1 = t_.Medida_Principal = campo ? primera.Texto : primera.Texto + unidad_;
  if (!campo && Pantalla()) s_.Visible(C::Image_Marca1, true);

  // One stored marker: one row, wherever the texts go.
  if (n == 1) {
    if (Pantalla()) {
      Ver(1, false);
      Ver(2, false);
      d_.ConfigurarTextos(0, 0, -1);
    }
    return;
  }
  bool fila2 = true;
  if (n >= 2 && n <= 6 && !campo) {
    const Medida m = Decodificar(0, W(Palabra_B));
    t_.Texto2 = f[1];
    t_.Medida2 = m.Texto + unidad_;
  } else if (n == 7) {
    const Medida m = Decodificar(0, W(Palabra_B));
    t_.Texto2 = "Delta(" + f[1] + ")";
    t_.Medida2 = Diferencia_Niveles(primera.Texto, m.Texto);
  } else if (campo) {
    const Medida m = Decodificar(136, W(Palabra_C));
    t_.Texto2 = "Delta(" + f[1] + ")";
    t_.Medida2 = Db(m.Texto);
  } else {
    fila2 = false;
  }
  if (fila2 && Pantalla()) Ver(1, true);

  // Two markers, or the delta of two, have no third row on the screen, on paper or in the
  // workbook.
  if (n == 2 || n == 7) {
    if (Pantalla()) Ver(2, false);
  } else if (!campo) {
    const Medida m = Decodificar(0, W(Palabra_C));
    t_.Texto3 = f[2];
    t_.Medida3 = m.Texto + unidad_;
    if (Pantalla()) Ver(2, true);
  }
  if (Pantalla()) d_.ConfigurarTextos(0, 0, -1);
}

// ---- The calls ---------------------------------------------------------------------------------

void TDecodificador_GraphLogs::ColocarTextos(int modo, Textos_Grafica& textos,
                                             const Tipo_Grafica& grafica, int dibujar) {
  ColocarTextos(modo, textos, grafica.Clase & 0x7F, grafica.Indicadores,
                Bloque_Ajustes_Grafica(grafica), dibujar);
}

void TDecodificador_GraphLogs::ColocarTextos(int modo, Textos_Grafica& textos, uint8_t clase,
                                             uint8_t indicadores, const Bloque_Grafica& bloque,
                                             int dibujar) {
  Textos(*this, modo, textos, clase, indicadores, bloque, static_cast<uint8_t>(dibujar & 0xFF))
      .Colocar();
}

void TDecodificador_GraphLogs::ConfigurarTextos(int tipo, int banda, int principal) {
  Salida_Textos_Grafica& s = Salida;
  const Tipo_Colores_Textos_Graficas& c = Contexto.Colores_Textos_Graficas;
  auto color = [&](int fila, uint32_t valor) {
    s.Color(Filas[fila].Texto, valor);
    s.Color(Filas[fila].Medida, valor);
  };
  auto ver = [&](int fila, bool visible) {
    s.Visible(Filas[fila].Texto, visible);
    s.Visible(Filas[fila].Medida, visible);
  };
  const uint8_t clase = Contexto.Clase_Grafica_Actual;
  if (clase == 6 || clase == 9) {
    color(0, c.Ecos_Fila1);
    color(1, c.Ecos_Fila2);
    color(2, c.Ecos_Fila3);
    s.Color(C::Label_TextoMedidaPrincipal, c.Ecos_Texto_Principal);
    s.Color(C::Label_MedidaPrincipal, c.Ecos_Medida_Principal);
    return;
  }
  ver(Fila_Principal, true);
  color(0, c.Fila1);
  ver(0, true);

  const int marcas = Contexto.Byte10_Grafica_Actual >> 4;
  if (marcas != 0) {
    ver(0, true);
    color(Fila_Principal, c.Marcas_Principal);
    if (marcas == 1) {
      ver(1, false);
      ver(2, false);
      return;
    }
    ver(1, true);
    color(1, c.Marcas_Fila2);
    if (marcas >= 3 && marcas != 7) {
      ver(2, true);
      color(2, c.Marcas_Fila3);
    } else {
      ver(2, false);
    }
    return;
  }
  if (tipo == 10 && banda == 0) {
    color(0, c.MER_Fila1);
    color(1, c.MER_Fila2);
    color(2, c.MER_Fila3);
    ver(2, true);
    s.Visible(C::Image_Medida3, true);
    color(Fila_Principal, c.MER_Principal);
    return;
  }
  if (tipo == 0 && banda == 0) {
    color(1, c.AnalogicoT_Fila2);
    ver(1, true);
    color(2, c.AnalogicoT_Fila3);
    ver(2, true);
    s.Visible(C::Image_Medida3, true);
    if (principal == 0) color(Fila_Principal, c.Fila1);
    else if (principal == 1) color(Fila_Principal, c.AnalogicoT_Fila2);
    else if (principal == 2) color(Fila_Principal, c.AnalogicoT_Fila3);
    return;
  }
  color(1, c.Otros_Fila2);
  ver(1, true);
  color(2, c.Otros_Fila3);
  if (principal == 0) color(Fila_Principal, c.Fila1);
  else if (principal == 1) color(Fila_Principal, c.Otros_Fila2);
  if ((banda == 1 && tipo == 0) || tipo == 1) {
    ver(2, false);
    s.Visible(C::Image_Medida3, false);
  } else if (tipo == 2) {
    ver(2, true);
    s.Visible(C::Image_Medida3, true);
    color(Fila_Principal, c.Otros_Fila3);
  }
}

void TDecodificador_GraphLogs::CargaImagen(int estado, int hueco) {
  if (hueco < 1 || hueco > int(std::size(Huecos))) return;
  const C imagen = Huecos[hueco - 1];
  if (estado >= Estado_OK && estado <= Estado_WARNING) {
    const QImage* dibujo = Imagenes.De(estado);
    if (!dibujo) {
      // A picture that could not be read is left out rather than showing another verdict's.
      Salida.Visible(imagen, false);
      return;
    }
    Salida.Imagen(imagen, *dibujo);
    Salida.Visible(imagen, true);
  } else if (estado == Estado_Sin_Veredicto) {
    Salida.Visible(imagen, false);
  }
}

void TDecodificador_GraphLogs::ImprimeImagen(int estado, int hueco, uint8_t dibujar) {
  if (hueco < 1 || hueco > int(Contexto.Rectangulos_Iconos.size())) return;
  if (estado >= Estado_OK && estado <= Estado_WARNING) {
    const QImage* dibujo = Imagenes.De(estado);
    ImageAux = dibujo ? *dibujo : QImage();
  }
  if (dibujar == 1 && !ImageAux.isNull())
    Salida.Dibujar_Imagen(ImageAux, Contexto.Rectangulos_Iconos[hueco - 1]);
}

std::string_view Nombre_Control(Control_Grafica control) {
  switch (control) {
    case C::Label_TextoMedida1: return "Label_TextoMedida1";
    case C::Label_TextoMedida2: return "Label_TextoMedida2";
    case C::Label_TextoMedida3: return "Label_TextoMedida3";
    case C::Label_TextoMedidaPrincipal: return "Label_TextoMedidaPrincipal";
    case C::Label_Medida1: return "Label_Medida1";
    case C::Label_Medida2: return "Label_Medida2";
    case C::Label_Medida3: return "Label_Medida3";
    case C::Label_MedidaPrincipal: return "Label_MedidaPrincipal";
    case C::Label_Texto_MedidaConstelacion1: return "Label_Texto_MedidaConstelacion1";
    case C::Label_Texto_MedidaConstelacion2: return "Label_Texto_MedidaConstelacion2";
    case C::Label_MedidaConstelacion1: return "Label_MedidaConstelacion1";
    case C::Label_MedidaConstelacion2: return "Label_MedidaConstelacion2";
    case C::Image_Medida1: return "Image_Medida1";
    case C::Image_Medida2: return "Image_Medida2";
    case C::Image_Medida3: return "Image_Medida3";
    case C::Image_MedidaPrincipal: return "Image_MedidaPrincipal";
    case C::Image_ECOS: return "Image_ECOS";
    case C::Image_Marca1: return "Image_Marca1";
    case C::PanelOptico: return "PanelOptico";
    case C::LabelOptica: return "LabelOptica";
  }
  return {};
}
