/*
 * Decodes the measurement and parameter records of stored data logs into display text and report
 * rows. Obtiene_Medidas_Canal walks every value position of a channel and calls Interpreta_Medidas
 * for each one. Interpreta_Medidas finds the channel's words in its outlet's block through
 * Interfaz and formats them with ArreglaMedida, or hands the optical attenuation, attenuation and
 * tilt types to their own routines. Interpreta_Parametros copies Configuracion_Canal into
 * Parametros_Canal, and the decoding that follows reads those bytes for the QAM standard, the tilt
 * pilots and the automatic scale. CrearArrayCanalesLog builds ArrayCanales by merging channels
 * that are identical across outlets.
 */
#include "Decodificador_DataLogs.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <span>

#include "Datalogs_interfaz.h"
#include "Estructurasdatos.h"
#include "Globales.h"
#include "Numeros.h"

namespace {

// Type codes, taken from the low seven bits of a channel's type byte, that have decoding paths of
// their own below.
constexpr int Tipo_Atenuacion_Optica = 21;
constexpr int Tipo_Atenuacion = 23;
constexpr int Tipo_Tilt = 26;
constexpr int Tipo_QAM = 15;
constexpr uint8_t Estandar_J83B = 17;  // P6 of a QAM channel

// A type code with a row in the tables.
bool Tipo_Conocido(int codigo) { return codigo >= 0 && codigo < Num_Tipos_Medida; }

// Types whose channel records can carry the LCN word: the others never store it.
bool Tiene_LCN(int codigo) {
  switch (codigo) {
    case 1: case 2: case 3: case 7: case 9: case 10: case 12: case 13: case 14: case 15: case 18:
    case 19: case 20: case 27: case 28:
      return true;
    default:
      return false;
  }
}

// Where the optical power word lies among a channel's words: after the measured words, except
// for the types whose own values fill them, where it is the word before its value's position.
int Palabra_Optica(int codigo) {
  switch (codigo) {
    case Tipo_Atenuacion_Optica: case Tipo_Atenuacion: case Tipo_Tilt:
      return Medidas_Tipo(codigo) - 1;
    default:
      return Palabras_Tipo(codigo);
  }
}

// Falls back to entry 0 when Indice_Unidades is outside the name table.
std::string Nombre_Unidad_Nivel() {
  const int u = Indice_Unidades >= 0 && Indice_Unidades < int(Nombres_Unidades.size()) ? Indice_Unidades : 0;
  return std::string(Nombres_Unidades[u]);
}

// Little-endian word from bytes k and k+1, so k may be at most 10; for example p[0]=0x34 and
// p[1]=0x12 give 0x1234.
uint16_t W(const std::array<uint8_t, 12>& p, int k) { return uint16_t(p[k] | p[k + 1] << 8); }

// A tilt channel holds ten pilot records of ten words: kind (bits 8-9) and the name's first
// letter, its other twelve letters two by two, the frequency in kHz (low word first), the level.
constexpr int Pilotos_Tilt = 10;
constexpr int Palabras_Piloto = 10;
// One decoded pilot record, copied into the chart's per-point members by Valor_Tilt.
struct Registro_Piloto {
  int32_t Tipo = 0;
  std::string Nombre;
  int32_t Frecuencia = 0;
  int32_t Nivel = 0;
};

// Reads ten words from e, so the caller must make sure that a whole record is available. The
// frequency joins e[7] as the low half and e[8] as the high half: e[7]=0x86A0 and e[8]=0x0001 give
// 100000.
Registro_Piloto Leer_Piloto(const uint16_t* e) {
  Registro_Piloto p;
  p.Tipo = (e[0] >> 8) & 0x03;
  std::string nombre(1, char(e[0] & 0xFF));
  for (int i = 1; i <= 6; ++i) {
    nombre += char(e[i] >> 8);
    nombre += char(e[i] & 0xFF);
  }
  // The thirteen letters are cut at the first NUL; if there is no NUL, all thirteen are kept.
  p.Nombre = nombre.substr(0, nombre.find('\0'));
  p.Frecuencia = int32_t(uint32_t(e[7]) | uint32_t(e[8]) << 16);
  p.Nivel = e[9];
  return p;
}

}  // namespace

// The channel number this entry has in outlet toma, counted from 1, or -1 when the outlet is out
// of range or does not hold the channel.
int32_t Tipo_DatosCanal::Indice_Toma(int toma) const {
  return toma >= 1 && size_t(toma) <= Indices_Tomas.size() ? Indices_Tomas[toma - 1] : -1;
}

// Returns the first outlet whose channel index is at least 1, so both -1 (absent) and 0 are
// skipped; when there is none, it returns outlet 0 and channel 0.
Canal_Medido Tipo_DatosCanal::Primera_Medida(int log) const {
  for (size_t t = 0; t < Indices_Tomas.size(); ++t)
    if (Indices_Tomas[t] >= 1) return {log, int(t) + 1, Indices_Tomas[t]};
  return {log, 0, 0};
}

TDecodificador_DataLogs::TDecodificador_DataLogs(TDatalogs_interfaz& interfaz,
                                                 const Tipo_Limites& limites,
                                                 const Tipo_Vocabulario_DataLogs& vocabulario)
    : Interfaz(interfaz), Limites(limites), Vocabulario(vocabulario) {}

// Built anew on every call, so ArreglaMedida always sees the current profile, units, header
// firmware bytes, channel parameters and optical state.
Contexto_Medida TDecodificador_DataLogs::Contexto() {
  return {Limites,  Indice_Perfil,    Indice_Unidades, Cabecera[2],
          Cabecera[3], Parametros_Canal, Medida_Optica};
}

std::string TDecodificador_DataLogs::ArreglaMedida(int clase, int palabra, int pareja, int& estado,
                                                   uint8_t clase_log) {
  return ::ArreglaMedida(clase, palabra, pareja, estado, clase_log, Contexto());
}

// ---- Values of a channel ------------------------------------------------------------------------

int TDecodificador_DataLogs::Inicio_Medidas(int log, int toma, int canal) const {
  // The offset is the outlet's name words plus the sizes of all earlier channels; for example, if
  // channels 1 and 2 take 5 and 7 words, channel 3 starts at Palabras_Nombre_Toma+12. The sum is
  // kept in 64 bits and clamped to INT32_MAX.
  int64_t inicio = Palabras_Nombre_Toma;
  for (int k = 1; k < canal; ++k) inicio += Interfaz.Palabras_Canal(log, toma, k);
  return static_cast<int>(std::min<int64_t>(inicio, INT32_MAX));
}

int TDecodificador_DataLogs::Palabras_Canal_Desde(int log, int toma, int inicio,
                                                  int palabras_bloque) const {
  // Finds the channel that starts exactly at inicio by walking the channel starts, and caps its
  // size at the words left in the block. When inicio is not a channel start, all the remaining
  // words are returned instead.
  const int restantes = std::max(0, palabras_bloque - inicio);
  const int canales = Interfaz.Numero_Canales_Toma(log, toma);
  int64_t posicion = Palabras_Nombre_Toma;
  for (int k = 1; k <= canales && posicion <= inicio; ++k) {
    const uint32_t palabras = Interfaz.Palabras_Canal(log, toma, k);
    if (posicion == inicio)
      return static_cast<int>(std::min<int64_t>(palabras, restantes));
    posicion += palabras;
  }
  return restantes;
}

int TDecodificador_DataLogs::Interpreta_Medidas(int posicion, int inicio, int log, int toma,
                                                int tipo) {
  // Bit 7 of the type marks a channel that also carries an optical power value.
  const int codigo = tipo & 0x7F;
  const bool optica = (tipo & 0x80) != 0;
  // The optical flag adds one parameter, the wavelength, which Interpreta_Configuracion handles.
  Numero_Parametros = Parametros_Tipo(codigo) + (optica && Tipo_Conocido(codigo) ? 1 : 0);

  const uint16_t* bloque = Interfaz.Medidas_Toma(log, toma);
  const int palabras_bloque = bloque ? static_cast<int>(Interfaz.Palabras_Toma(log, toma)) : 0;
  const uint8_t clase_log = static_cast<uint8_t>(Interfaz.Clase_Log(log));
  // The channel's words, never past the outlet's block.
  const uint16_t* palabras = inicio >= 0 && inicio < palabras_bloque ? bloque + inicio : nullptr;
  const int disponibles = palabras ? palabras_bloque - inicio : 0;
  // Every word read on the generic path goes through this check and gives nullopt outside the
  // channel's available words; the special-type routines get the raw pointer and a count instead.
  auto palabra = [&](int k) -> std::optional<int> {
    if (k < 0 || k >= disponibles) return std::nullopt;
    return palabras[k];
  };
  // Writes the name, the no-measure text and the unit, and yields the no-verdict state.
  auto sin_valor = [&](std::string nombre, std::string unidad = " ") {
    Textos_Medida[0] = std::move(nombre);
    Textos_Medida[1] = std::string(Texto_Sin_Medida);
    Textos_Medida[2] = std::move(unidad);
    return Estado_Sin_Veredicto;
  };
  if (!Tipo_Conocido(codigo) || posicion < 0) return sin_valor(" ");

  // Positions run as follows: the measured values at 0 to medidas-1, then the optical power at
  // medidas if the channel is optical, then the LCN.
  const int medidas = Medidas_Tipo(codigo);
  int estado = Estado_Sin_Veredicto;
  // The optical power, right after the measured values.
  if (optica && posicion == medidas) {
    // The word index depends on the type, because the three special types store the optical word
    // inside their own values.
    const std::optional<int> w = palabra(Palabra_Optica(codigo));
    if (!w) return sin_valor(Vocabulario.Texto_Potencia_Optica);
    Textos_Medida[0] = Vocabulario.Texto_Potencia_Optica;
    Textos_Medida[1] = ArreglaMedida(42, *w, 0, estado, clase_log);
    Textos_Medida[2] = Medida_Optica.Unidad;
    return estado;
  }
  // The logical channel number, after the optical power.
  if (posicion == medidas + (optica ? 1 : 0)) {
    // The LCN word follows the type's words and moves one place further when an optical word is
    // present; for example, with Palabras_Tipo 4 and the optical flag set, it is word 5.
    const std::optional<int> w =
        Tiene_LCN(codigo) ? palabra(Palabras_Tipo(codigo) + (optica ? 1 : 0)) : std::nullopt;
    if (!w) return sin_valor("LCN");
    Textos_Medida[0] = "LCN";
    Textos_Medida[1] = ArreglaMedida(300, *w, 0, estado, clase_log);
    Textos_Medida[2] = " ";
    return estado;
  }
  // Any position after the LCN gives an empty row.
  if (posicion >= medidas) return sin_valor("");

  // Attenuation and tilt are bounded by the channel's own word count, while optical attenuation
  // gets all the words left in the block from inicio.
  switch (codigo) {
    case Tipo_Atenuacion_Optica: return Valor_Atenuacion_Optica(posicion, palabras, disponibles);
    case Tipo_Atenuacion:
      return Valor_Atenuacion(posicion, palabras,
                              Palabras_Canal_Desde(log, toma, inicio, palabras_bloque));
    case Tipo_Tilt: return Valor_Tilt(palabras, Palabras_Canal_Desde(log, toma, inicio, palabras_bloque));
    default: break;
  }

  const std::span<const Valor_Tipo> valores = Valores_Tipo(codigo);
  if (size_t(posicion) >= valores.size()) return sin_valor("");
  const Valor_Tipo& v = valores[posicion];
  std::string nombre = Vocabulario.Nombre_Valor(codigo, posicion);
  // The QAM value at position 2 is renamed unless the channel's standard byte is J.83-B.
  if (codigo == Tipo_QAM && posicion == 2 && Parametros_Canal[6] != Estandar_J83B) nombre = "CBER";
  const std::string unidad = v.Unidad == Unidad_Nivel ? Nombre_Unidad_Nivel() : std::string(v.Unidad);
  const std::optional<int> w = palabra(v.Palabra);
  if (!w) return sin_valor(nombre, unidad);
  int pareja = 0;
  // The BCH marker sets the pair to -1 when words 2 and 3 are both zero or missing, and to 0
  // otherwise; a non-negative Pareja names the word paired with the value, which reads as 0 when
  // it is missing.
  if (v.Pareja == Pareja_BCH_DVBS2)
    pareja = palabra(2).value_or(0) == 0 && palabra(3).value_or(0) == 0 ? -1 : 0;
  else if (v.Pareja >= 0)
    pareja = palabra(v.Pareja).value_or(0);
  Textos_Medida[0] = std::move(nombre);
  Textos_Medida[1] = ArreglaMedida(v.Clase, *w, pareja, estado, clase_log);
  Textos_Medida[2] = unidad;
  return estado;
}

// One value per wavelength: 8 measured words, then 8 reference words.
int TDecodificador_DataLogs::Valor_Atenuacion_Optica(int p, const uint16_t* palabras,
                                                     int disponibles) {
  const std::span<const std::string_view> longitudes = Longitudes_Onda_Actual(Zona_USA);
  Textos_Medida[0] = size_t(p) < longitudes.size() ? std::string(longitudes[p]) + " nm" : "-";
  // Word p holds the measured value and word p+8 its reference, so both must lie within the
  // available words; 0x7FFF marks a value that was not measured.
  const bool hay = p + 8 < disponibles;
  const int m = hay ? palabras[p] : 0x7FFF;
  if (m == 0x7FFF) {
    Textos_Medida[1] = std::string(Texto_Sin_Medida);
    Textos_Medida[2] = " ";
    Textos_Medida[3] = std::string(Texto_Sin_Medida);
    // Not measured because the wavelength was chosen automatically: a failure.
    return Parametros_Canal[2] == 0xFF ? Estado_KO : Estado_Sin_Veredicto;
  }
  // With the newer firmware, bits 14-15 carry the sign: 10 means a negative 14-bit value, so
  // 0x8005 gives -16379, and 01 means a positive one, so 0x4005 gives 5. Otherwise, words above
  // 0x8000 are read as 16-bit two's complement.
  const bool marcadas = VersionNuevaPotOptica(Cabecera[2], Cabecera[3]);
  auto con_signo = [&](int w) {
    if (marcadas) {
      if ((w & 0xC000) == 0x8000) return (w | 0xC000) - 0x10000;
      if ((w & 0xC000) == 0x4000) return w & 0x3FFF;
    }
    return w > 0x8000 ? w - 0x10000 : w;
  };
  const int medida = con_signo(m), referencia = con_signo(palabras[p + 8]);
  int estado = Estado_Sin_Veredicto;
  // The attenuation passed on is the reference less the measured value, with the reference as the
  // pair; the fourth text shows the reference scaled by 0.1.
  Textos_Medida[1] = ArreglaMedida(120, referencia - medida, referencia, estado, 0);
  Textos_Medida[2] = "dB";
  Textos_Medida[3] = Formatear_Real(referencia * 0.1, 1);
  return estado;
}

// One value per frequency point: the frequency in MHz, then the attenuation.
int TDecodificador_DataLogs::Valor_Atenuacion(int p, const uint16_t* palabras, int disponibles) {
  // Raw words are never negative, so -1 stands for a word past the channel's end.
  auto palabra = [&](int k) { return k < disponibles ? int(palabras[k]) : -1; };
  int estado = Estado_Sin_Veredicto;
  const int frecuencia = palabra(2 * p), atenuacion = palabra(2 * p + 1);
  Textos_Medida[0] = frecuencia >= 0 ? Formatear_Real(frecuencia, 1) + " MHz" : "-";
  if (atenuacion >= 0) {
    Textos_Medida[1] = ArreglaMedida(60, atenuacion, 0, estado, 0);
  } else {
    Textos_Medida[1] = std::string(Texto_Sin_Medida);
  }
  Textos_Medida[2] = "dB";
  if (Parametros_Canal[1] & 0x80) {
    // Automatic scale: the step of ten nearest below the highest attenuation of the points, or
    // the one just above it (the later wins), compared in tenths.
    const int puntos = std::min({int(Parametros_Canal[0]), 10, disponibles / 2});
    int64_t mayor = -1000;
    for (int k = 0; k < puntos; ++k) mayor = std::max<int64_t>(mayor, Palabra_Nivel(palabras[2 * k + 1]));
    // For example, a highest value of 235 matches step 20 (|200-235|=35) and step 30
    // (|300-235|=65), so Referencia_Auto becomes 30. It stays unchanged when no step is within
    // 100, as with no points, where the highest value stays at -1000.
    for (int paso = 0; paso <= 50; paso += 10)
      if (std::llabs(paso * 10 - mayor) < 100) Referencia_Auto = paso;
  }
  return estado;
}

// The pilots go to the chart's members. The value is the level of pilot B less that of pilot A;
// a tilt has no verdict.
int TDecodificador_DataLogs::Valor_Tilt(const uint16_t* palabras, int disponibles) {
  // The pilot indices come from P3 and P4 and are stored again on every call.
  Piloto_1 = Parametros_Canal[3];
  Piloto_2 = Parametros_Canal[4];
  // Only whole ten-word records inside the channel count, up to ten; the remaining points are
  // filled with "-" and zeros.
  const int pilotos = std::clamp(disponibles / Palabras_Piloto, 0, Pilotos_Tilt);
  for (int k = 0; k < Pilotos_Tilt; ++k) {
    const Registro_Piloto p =
        k < pilotos ? Leer_Piloto(palabras + Palabras_Piloto * k) : Registro_Piloto{0, "-", 0, 0};
    Tipo_Puntos[k] = p.Tipo;
    Nombre_Puntos[k] = p.Nombre;
    Frecuencia_Puntos[k] = p.Frecuencia;
    Nivel_Puntos[k] = p.Nivel;
  }
  Textos_Medida[0] = "Tilt";
  Textos_Medida[2] = "dB";
  // Both indices must name pilots that are present; the state that ArreglaMedida sets is
  // discarded, because a tilt always returns no verdict.
  if (Piloto_1 < pilotos && Piloto_2 < pilotos) {
    int estado;
    Textos_Medida[1] = ArreglaMedida(
        61, Palabra_Nivel(Nivel_Puntos[Piloto_2]) - Palabra_Nivel(Nivel_Puntos[Piloto_1]), 0, estado, 0);
  } else {
    Textos_Medida[1] = std::string(Texto_Sin_Medida);
  }
  return Estado_Sin_Veredicto;
}

// Reads the pilot's name straight from the log, so it does not depend on what Valor_Tilt last
// stored in the chart's members; it gives "-" when the channel starts outside the block or the
// pilot is not present.
std::string TDecodificador_DataLogs::Nombre_Piloto(const Canal_Medido& canal, int piloto) const {
  const auto [log, toma, numero] = canal;
  const uint16_t* bloque = Interfaz.Medidas_Toma(log, toma);
  const int palabras_bloque = bloque ? static_cast<int>(Interfaz.Palabras_Toma(log, toma)) : 0;
  const int inicio = Inicio_Medidas(log, toma, numero);
  if (inicio >= palabras_bloque) return "-";
  const int pilotos =
      std::clamp(Palabras_Canal_Desde(log, toma, inicio, palabras_bloque) / Palabras_Piloto, 0, Pilotos_Tilt);
  if (piloto >= pilotos) return "-";
  return Leer_Piloto(bloque + inicio + Palabras_Piloto * piloto).Nombre;
}

void TDecodificador_DataLogs::Obtiene_Medidas_Canal(int log, int toma, int canal, int tipo,
                                                    int indice) {
  const int codigo = tipo & 0x7F;
  // The count starts from the measured values, loses one for optical attenuation outside the USA,
  // and gains one for the optical power and one when the interface reports an extra value such as
  // the LCN.
  int cuenta = Medidas_Tipo(codigo);
  if (Tipo_Conocido(codigo)) {
    if (codigo == Tipo_Atenuacion_Optica && !Zona_USA) --cuenta;  // three European wavelengths
    if (tipo & 0x80) ++cuenta;
    if (Interfaz.Valor_Extra_Canal(log, toma, canal)) ++cuenta;
  }
  // The index is relative to the end of the outlet's name words.
  const int inicio = indice + int(Palabras_Nombre_Toma);
  std::vector<Fila_Informe>& filas = Textos_Informe.Filas;
  size_t r = 0;
  for (int posicion = 0; posicion < cuenta; ++posicion) {
    // Skipping QAM position 4 without J.83-B packs the rows, so r can trail posicion.
    if (codigo == Tipo_QAM && posicion == 4 && Parametros_Canal[6] != Estandar_J83B) continue;
    const int estado = Interpreta_Medidas(posicion, inicio, log, toma, tipo);
    // The row list only grows; rows past r keep whatever the previous channel wrote, except where
    // the padding below overwrites them.
    if (r >= filas.size()) filas.resize(r + 1);
    filas[r++] = {Textos_Medida[0], Textos_Medida[1], Textos_Medida[2], std::to_string(estado)};
  }
  // Short channels get placeholder rows up to index 5, whose state is -1.
  if (cuenta <= 5)
    for (; r <= 5; ++r) filas[r] = {"0", "0", "0", "-1"};
}

void TDecodificador_DataLogs::Interpretar_Tipo_Medida(int tipo, std::string& nombre,
                                                      int& cuenta) const {
  const int codigo = tipo & 0x7F;
  nombre = Vocabulario.Nombre_Tipo(codigo);
  // Unlike Obtiene_Medidas_Canal, this count has no zone, LCN or extra-value adjustment.
  cuenta = Medidas_Tipo(codigo) + ((tipo & 0x80) && Tipo_Conocido(codigo) ? 1 : 0);
}

// Returns 0 for a missing log table, a segment out of range or a channel out of range. A segment's
// channels lie contiguously from Primer_Canal, and channel is counted from 1.
int TDecodificador_DataLogs::Obtiene_Numero_Medidas_Canal(int registro, int canal) const {
  const TDatalogs_logs* logs = Interfaz.Logs.get();
  if (!logs || registro < 0 || size_t(registro) >= logs->Segmentos.size()) return 0;
  const Tipo_Log& segmento = logs->Segmentos[registro];
  if (canal < 1 || uint32_t(canal) > segmento.Num_Canales) return 0;
  // Summed in 64 bits so that a large Primer_Canal cannot wrap before the bounds check.
  const uint64_t r = uint64_t{segmento.Primer_Canal} + canal - 1;
  if (r >= logs->Canales.size()) return 0;
  const int codigo = logs->Canales[r].Tipo & 0x7F;
  int cuenta = Medidas_Tipo(codigo);
  if (codigo == Tipo_Atenuacion_Optica && !Zona_USA) --cuenta;
  // The QAM standard comes from Parametros_Canal, the bytes Interpreta_Parametros last copied, not
  // from this channel's record.
  if (codigo == Tipo_QAM && Parametros_Canal[6] != Estandar_J83B) --cuenta;
  return cuenta;
}

// ---- Parameters ---------------------------------------------------------------------------------

void TDecodificador_DataLogs::Interpreta_Parametros(int tipo) {
  const std::array<uint8_t, 10>& c = Configuracion_Canal;
  std::array<uint8_t, 12>& p = Parametros_Canal;
  // Both ends are inclusive: copiar(3, 9, 2) writes P2 to P8 and leaves P9 to P11 as they were.
  auto copiar = [&](int desde, int hasta, int destino) {
    std::copy(c.begin() + desde, c.begin() + hasta + 1, p.begin() + destino);
  };
  const int codigo = tipo & 0x7F;
  int referencia = -1;  // word of P holding the optical reference
  switch (codigo) {
    case 0: case 1: case 2: case 3: case 5: case 11: case 12: case 14: case 18: case 19: case 20:
    case 24: case 25: case 27: case 28:
      copiar(0, 9, 0);
      referencia = 6;
      break;
    case 7: copiar(0, 9, 0); referencia = 4; break;
    case 9: case 10: copiar(0, 9, 0); referencia = 2; break;
    case 13:  // byte 2 is not kept
      copiar(0, 1, 0);
      copiar(3, 9, 2);
      referencia = 2;
      break;
    case 15: copiar(0, 9, 0); referencia = 7; break;
    case 16:  // P4 and P5 are left for the window
      // Configuration bytes 4 to 9 land in P6 to P11, leaving P4 and P5 untouched.
      copiar(0, 3, 0);
      copiar(4, 9, 6);
      referencia = 6;
      break;
    case 21: copiar(0, 9, 0); break;
    case 23: case 26: copiar(0, 8, 0); break;
    default: break;  // no layout: the bytes keep what the last channel left
  }
  // The optical reference is the little-endian word at that byte of P; types 21, 23 and 26, and
  // unlisted codes, leave Medida_Optica.Referencia unchanged.
  if (referencia >= 0) Medida_Optica.Referencia = W(p, referencia);
}

void TDecodificador_DataLogs::Interpreta_Configuracion(int i, int tipo, const Canal_Medido& canal) {
  const int codigo = tipo & 0x7F;
  const bool optica = (tipo & 0x80) != 0;
  // The name and value outputs keep their old text for unknown codes, negative indices, or indices
  // past the parameters when there is no optical extra.
  if (!Tipo_Conocido(codigo) || i < 0) return;
  const std::array<uint8_t, 12>& P = Parametros_Canal;
  const std::span<const std::string_view> longitudes = Longitudes_Onda_Actual(Zona_USA);
  auto longitud = [&](int n) {
    return size_t(n) < longitudes.size() ? std::string(longitudes[n]) + " nm" : std::string("-");
  };
  std::string& nombre = Textos_Informe.Nombre_Parametro;
  std::string& valor = Textos_Informe.Valor_Parametro;

  // The optical extra parameter is the wavelength. Its index byte depends on the type, and outside
  // the USA only its low two bits are used.
  if (optica && i >= Parametros_Tipo(codigo) && codigo != Tipo_Atenuacion_Optica &&
      codigo != Tipo_Atenuacion && codigo != Tipo_Tilt) {
    int n;
    switch (codigo) {
      case 3: case 14: n = P[5]; break;
      case 7: n = P[6]; break;
      case 9: case 10: case 13: n = P[4]; break;
      case Tipo_QAM: n = Zona_USA ? P[7] : P[8]; break;
      default: n = P[8]; break;
    }
    nombre = "Lambda";
    valor = longitud(Zona_USA ? n : (n & 3));
    return;
  }
  if (i >= Parametros_Tipo(codigo)) return;

  // The first word, scaled by 1/1000, with one or two decimals.
  const std::string mhz_1 = Formatear_Real(W(P, 0) * 0.001, 1);
  const std::string mhz_2 = Formatear_Real(W(P, 0) * 0.001, 2);
  // A symbol-rate word of zero is shown as "Auto".
  const std::string simbolos = W(P, 2) == 0 ? std::string("Auto") : std::to_string(W(P, 2));
  std::string texto;
  switch (codigo) {
    // Type 5 always shows the first word with two decimals; the others show it with one decimal at
    // index 0 and the second word with two decimals after that.
    case 0: case 5: case 11: case 16: case 24: case 25:
      if (codigo == 5) texto = mhz_2;
      else texto = i == 0 ? mhz_1 : Formatear_Real(W(P, 2) * 0.001, 2);
      break;
    case 9: case 10: case 13: texto = mhz_2; break;
    case 1: case 18: case 19: case 20: case 27: case 28: {
      // Types other than 1 use the T2 tables for FFT and guard interval; from index 4 on, the
      // offset table depends on the firmware version in header bytes 2 and 3.
      const bool t2 = codigo != 1;
      switch (i) {
        case 0: texto = mhz_2; break;
        case 1: texto = Texto_Codigo(t2 ? Tabla_Textos(Textos_FFT_T2) : Tabla_Textos(Textos_FFT), P[2]); break;
        case 2:
          texto = Texto_Codigo(t2 ? Tabla_Textos(Textos_Intervalo_Guarda_T2)
                                  : Tabla_Textos(Textos_Intervalo_Guarda),
                               P[3]);
          break;
        case 3: texto = Texto_Codigo(Textos_Inversion, P[4]); break;
        default:
          texto = Texto_Codigo(VersionFirmNuevosOffsets(Cabecera[2], Cabecera[3])
                                   ? Tabla_Textos(Textos_Offset_Octavos)
                                   : Tabla_Textos(Textos_Offset),
                               P[5]);
          break;
      }
      break;
    }
    case 2:
      texto = i == 0 ? mhz_2 : i == 1 ? simbolos
              : i == 2 ? Texto_Codigo(Textos_Inversion_C, P[4])
                       : Texto_Codigo(Textos_Constelacion, P[5]);
      break;
    case 3: case 14:
      texto = i == 0 ? mhz_2 : i == 1 ? simbolos : Texto_Codigo(Textos_Tasa_Codigo, P[4]);
      break;
    case 7: texto = i == 0 ? mhz_2 : simbolos; break;
    case 12:
      texto = i == 0 ? mhz_2 : i == 1 ? simbolos
              : i == 2 ? Texto_Codigo(Textos_Modulacion_S2, P[4])
                       : Texto_Codigo(Textos_ON_OFF, P[5]);
      break;
    case Tipo_QAM:
      switch (i) {
        case 0: texto = mhz_2; break;
        case 1: texto = simbolos; break;
        case 2: texto = Texto_Codigo(Textos_Inversion_C, P[4]); break;
        case 3: texto = Texto_Codigo(Textos_Constelacion, P[5]); break;
        // Standard byte 15 is shown as J.83-A/C and 17 as J.83-B; any other value is shown as "-".
        default: texto = P[6] == 15 ? "J.83-A/C" : P[6] == Estandar_J83B ? "J.83-B" : "-"; break;
      }
      break;
    case Tipo_Atenuacion_Optica:
      if (i == 0) {
        const uint16_t hz = W(P, 0);
        // For example, 1500 is shown through Formatear_Real at 1.5 as kHz, 800 as "800 Hz", and 0
        // as "-".
        texto = hz == 0 ? "-" : hz > 999 ? Formatear_Real(hz * 0.001, 1) + " KHz" : std::to_string(hz) + " Hz";
      } else {
        // 0xFF marks an automatically chosen wavelength, the same case Valor_Atenuacion_Optica
        // treats as a failure.
        texto = P[2] == 0xFF ? std::string("Auto") : longitud(P[2]);
      }
      break;
    case Tipo_Atenuacion: case Tipo_Tilt:
      if (i == 0) {
        texto = std::to_string(P[0]);
      } else if (i == 1) {
        // Bit 7 of P1 is the automatic-scale flag that Valor_Atenuacion also checks; otherwise P1
        // is shown in dB.
        texto = (P[1] & 0x80) ? std::string("Auto") : Formatear_Real(P[1], 1) + " dB";
      } else if (codigo == Tipo_Atenuacion) {
        // The attenuation type's third parameter is shown blank.
        nombre = " ";
        valor = " ";
        return;
      } else {
        // From the channel's own pilots: what the chart's members hold is whatever tilt value
        // was decoded last, and the exports list parameters before their outlets' values.
        nombre = i == 2 ? "MARCA A" : "MARCA B";
        valor = "CH " + Nombre_Piloto(canal, i == 2 ? P[3] : P[4]);
        return;
      }
      break;
    // For codes not listed, the outputs are left as they were.
    default: return;
  }
  nombre = Vocabulario.Nombre_Parametro(codigo, i);
  valor = std::move(texto);
}

// ---- The channel table of a log -----------------------------------------------------------------

void TDecodificador_DataLogs::Borrar_ArrayCanales() { ArrayCanales.clear(); }

// Only log kinds 0, 1 and 2 build a table. Each channel's data is read into Configuracion_Canal,
// so afterwards it holds the last channel's bytes. The first stored channel resizes the table to
// zero, which drops earlier content; a log with no channels leaves the table as it was.
int TDecodificador_DataLogs::CrearArrayCanalesLog(int log) {
  int cuenta = 0;
  const int tomas = Interfaz.Numero_Tomas(log);
  const int clase = Interfaz.Clase_Log(log);
  if (clase != 0 && clase != 1 && clase != 2) return 0;
  for (int t = 1; t <= tomas; ++t) {
    const int canales = Interfaz.Numero_Canales_Toma(log, t);
    for (int c = 1; c <= canales; ++c) {
      std::string plan, nombre;
      int frecuencia = 0;
      uint8_t tipo = 0, banda = 0;
      Interfaz.Datos_Canal(log, t, c, plan, nombre, frecuencia, tipo, banda, Configuracion_Canal.data());
      int posicion = 0;
      // A log of kind 0 keeps its first outlet's order, duplicates included.
      if (!(clase == 0 && t == 1) &&
          Comprobar_ArrayCanales(c, cuenta, t, plan, nombre, uint32_t(frecuencia), tipo, banda,
                                 posicion))
        continue;
      Guarda_Canal(log, t, cuenta, c, posicion, plan, nombre, uint32_t(frecuencia), tipo, banda);
      ++cuenta;
    }
  }
  return cuenta;
}

bool TDecodificador_DataLogs::Comprobar_ArrayCanales(int canal, int cuenta, int toma,
                                                     const std::string& plan,
                                                     const std::string& nombre,
                                                     uint32_t frecuencia, uint8_t tipo,
                                                     uint8_t banda, int& posicion) {
  // Looks for an entry among the first cuenta that matches in frequency, type, band, name and plan
  // and has no channel yet for this outlet. A repeat within the same outlet therefore becomes an
  // entry of its own.
  if (cuenta <= 0) {
    posicion = 0;
    return false;
  }
  if (toma < 1) return false;
  const size_t n = std::min<size_t>(size_t(cuenta), ArrayCanales.size());
  for (size_t i = 0; i < n; ++i) {
    Tipo_DatosCanal& e = ArrayCanales[i];
    if (e.Frecuencia != frecuencia || e.Tipo != tipo || e.Banda != banda || e.Canal != nombre ||
        e.Plan != plan || e.Indice_Toma(toma) != -1)
      continue;
    // Entries created with fewer outlets are widened, and the new slots are filled with -1.
    if (e.Indices_Tomas.size() < size_t(toma)) e.Indices_Tomas.resize(size_t(toma), -1);
    e.Indices_Tomas[toma - 1] = canal;
    posicion = int(i);
    return true;
  }
  return false;
}

// The unnamed position parameter is ignored. Resizing to cuenta drops any stale entries left over
// from an earlier log before the insert.
void TDecodificador_DataLogs::Guarda_Canal(int log, int toma, int cuenta, int canal, int,
                                           const std::string& plan, const std::string& nombre,
                                           uint32_t frecuencia, uint8_t tipo, uint8_t banda) {
  const int clase = Interfaz.Clase_Log(log);
  if ((clase != 0 && clase != 1 && clase != 2) || toma < 1 || cuenta < 0) return;
  ArrayCanales.resize(size_t(cuenta));
  Tipo_DatosCanal nuevo;
  nuevo.Plan = plan;
  nuevo.Canal = nombre;
  nuevo.Frecuencia = frecuencia;
  nuevo.Tipo = tipo;
  nuevo.Banda = banda;
  nuevo.Configuracion = Configuracion_Canal;
  // The index list covers every outlet of the log, and at least up to toma; it is -1 everywhere
  // except at this outlet.
  nuevo.Indices_Tomas.assign(size_t(std::max(Interfaz.Numero_Tomas(log), toma)), -1);
  nuevo.Indices_Tomas[toma - 1] = canal;
  auto lugar = ArrayCanales.end();
  // Kinds 1 and 2 keep the table by frequency; equal frequencies stay in order of arrival.
  if (clase != 0)
    lugar = std::find_if(ArrayCanales.begin(), ArrayCanales.end(),
                         [&](const Tipo_DatosCanal& e) { return e.Frecuencia > frecuencia; });
  // The insert goes before the first higher frequency; for example, adding 200 to 100, 200, 300
  // places it after the existing 200.
  ArrayCanales.insert(lugar, std::move(nuevo));
}

// ---- Dates, times and positions -----------------------------------------------------------------

void TDecodificador_DataLogs::Corrige_Fecha(const std::string& fecha, std::string& resultado) const {
  // Zona_USA selects the layout of dates and times; coordinates do not depend on the zone.
  resultado = Fecha_Mostrada(fecha, Zona_USA);
}

void TDecodificador_DataLogs::Corrige_Hora(const std::string& hora, std::string& resultado) const {
  resultado = Hora_Mostrada(hora, Zona_USA);
}

void TDecodificador_DataLogs::Corrige_Latitud(int32_t latitud, std::string& resultado) const {
  resultado = Latitud_Mostrada(latitud);
}

void TDecodificador_DataLogs::Corrige_Longitud(int32_t longitud, std::string& resultado) const {
  resultado = Longitud_Mostrada(longitud);
}
