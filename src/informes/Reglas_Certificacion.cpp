/*
 * Channel classes go through Tipo_Certificacion, so the rule for a type 9 at 950 MHz or above
 * holds for both; the frequency texts share Convertir_FI.
 */
#include "Reglas_Certificacion.h"

#include "Numeros.h"

int Tipo_Certificacion(uint8_t tipo_guardado, uint32_t frecuencia_khz) {
  const int tipo = tipo_guardado & 0x7F;
  // A type byte 0x89 at 1200000 kHz masks to 9 and reads 1200.0 MHz, so it counts as 10
  // (satellite); at 900000 kHz it stays 9, which Clase_De_Canal leaves out.
  if (tipo == 9 && frecuencia_khz * 0.001 >= 950.0) return 10;
  return tipo;
}

Clase_Canal Clase_De_Canal(uint8_t tipo_guardado, uint32_t frecuencia_khz) {
  switch (Tipo_Certificacion(tipo_guardado, frecuencia_khz)) {
    case 0: case 11: return Clase_Canal::Analogica;
    case 6: return Clase_Canal::FM;
    case 1: case 2: case 18: case 20: case 27: case 28: return Clase_Canal::Digital;
    case 3: case 5: case 10: return Clase_Canal::Satelite;
    default: return Clase_Canal::Ninguna;
  }
}

double Convertir_FI(double mhz) {
  if (mhz <= 2150) return mhz;
  // 12000 MHz gives 1400 and 11000 MHz gives 1250; 2150 itself is kept.
  return mhz < 11700 ? mhz - 9750 : mhz - 10600;
}

std::string Texto_Frecuencia(uint32_t frecuencia_khz) { return Formatear_Real(frecuencia_khz * 0.001, 2); }

std::string Texto_FI(uint32_t frecuencia_khz) {
  return Formatear_Real(Convertir_FI(frecuencia_khz * 0.001), 2);
}

std::string Numero(const std::string& texto) {
  if (texto.find_first_of("<>") != std::string::npos) return texto.substr(1);
  return texto;
}

std::optional<double> Valor_Numerico(const std::string& texto) { return Texto_A_Real(Numero(texto)); }
