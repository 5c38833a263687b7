// The fields of a graph record by their names, read from its settings block (the kind's settings,
// the measurement bytes and the further bytes; Bloque_Ajustes_Grafica of the decoding). Several
// fields share their place, so only those of the graph's kind mean anything:
//
//   block bytes    spectrum 0,1,2,10    constellation 4    echoes 6,9          MER 7,8
//   0              Span (word)          Zoom_Constelacion  Unidad_Ecos         Span_Portadoras
//   1                                   Tipo_Constelacion  Rango               Rango
//   2-3            RBW (word)                              Marca_Eco (byte 2)  Portadora_Central
//   4-5                                                    Retardo_Eco (signed) Portadora_Medida
//   6              Nivel_Referencia                        Nivel_Eco (6-7)
//   8-9            Ancho_Canal                             Posicion_Eco
//   10             Division
//   12-23          Medidas: four entries of a type byte and a word, every kind
//   24-35          Frecuencias_Marcadores (three of 32 bits, kHz)
//   26             kind 9: Formato_Ecos (low two bits: the echo layout)
//   28-29          kind 9: Paso_Ecos of layout 2, sharing its place with the first of the two
//   28-31          kind 9: Lineas_Ecos of layout 1
//   36             Nivel_Referencia_2 (zoom)     37  Banda_SCR
//   38             Unidad_RBW                    39  Etiquetas_Rojas (bit 0)
// Words are 16 bits with the low byte first.
#pragma once
#include <array>
#include <cstdint>
#include <string>

struct Tipo_Grafica;

constexpr int Num_Muestras = 512;

struct Campos_Grafica {
  uint8_t Clase = 0;
  uint8_t Indicadores = 0;
  uint32_t Frecuencia = 0;  // kHz
  std::string Nombre_Canal, Nombre_Plan;  // the meter's character set, up to the first zero
  // Spectrum kinds
  uint16_t Span = 0;  // tenths of MHz
  uint16_t RBW = 0;   // bit 15: the value is in the unit of Unidad_RBW
  uint8_t Nivel_Referencia = 0;
  uint16_t Ancho_Canal = 0;  // kHz
  uint8_t Division = 0;      // low nibble dB per division, high nibble the stored marker mode
  // Echo kinds
  uint8_t Unidad_Ecos = 0;
  uint8_t Rango = 0;  // also the FFT mode of the MER kinds
  uint8_t Marca_Eco = 0;
  int16_t Retardo_Eco = 0;  // tenths of microseconds; -1 (0xFFFF) none
  uint16_t Nivel_Eco = 0;   // tenths of dB; 0xFFFF none
  uint16_t Posicion_Eco = 0;
  uint8_t Formato_Ecos = 0;
  uint16_t Paso_Ecos = 0;  // hundredths of a microsecond
  std::array<uint16_t, 2> Lineas_Ecos{};
  // MER kinds
  uint8_t Span_Portadoras = 0;  // units of 400 carriers, 0 the whole channel
  uint16_t Portadora_Central = 0;
  uint16_t Portadora_Medida = 0;
  // Constellation
  uint8_t Zoom_Constelacion = 0;
  uint8_t Tipo_Constelacion = 0;
  // Every kind
  std::array<uint8_t, 12> Medidas{};
  std::array<uint32_t, 3> Frecuencias_Marcadores{};  // kHz
  uint8_t Nivel_Referencia_2 = 0;
  uint8_t Banda_SCR = 0;
  uint8_t Unidad_RBW = 0;
  uint8_t Etiquetas_Rojas = 0;

  // The type byte and the 16-bit value of entry i (0-3) of Medidas.
  uint8_t Tipo_Medida(int i) const { return Medidas[3 * i]; }
  uint16_t Valor_Medida(int i) const { return uint16_t(Medidas[3 * i + 1] | Medidas[3 * i + 2] << 8); }
  // A single-cable user band 1 to 8 is set.
  bool Con_Banda_SCR() const { return Banda_SCR >= 1 && Banda_SCR <= 8; }
  // dB per division: the low nibble, where 0 counts as 10.
  int dB_Division() const { return (Division & 0x0F) == 0 ? 10 : Division & 0x0F; }
  int Modo_Marcadores() const { return Division >> 4; }
  // The echo unit an echo graph was taken in, as paper and workbook give its texts: 0 microseconds
  // for a unit byte of 0, 1 kilometres for any other.
  int Unidad_Ecos_Propia() const { return Unidad_Ecos == 0 ? 0 : 1; }
};

Campos_Grafica Leer_Campos(const Tipo_Grafica& grafica);

// The spectrum scale byte of the record itself (the trace routines turn a byte of 0 into 10).
void Poner_Division(Tipo_Grafica& grafica, uint8_t division);

// Sample k of the main trace and of the second trace of the record (Muestras, Muestras_2).
const int16_t* Muestras(const Tipo_Grafica& grafica);
const int16_t* Muestras_2(const Tipo_Grafica& grafica);
