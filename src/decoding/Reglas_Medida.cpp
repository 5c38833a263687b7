/*
 * Holds the rules shared by the data-log kinds. Some functions read the parts of a 16-bit word: a
 * signed level, the marker bit, and the BER exponent and mantissa. Others build bounded texts that
 * return a fixed verdict when the value is outside their bounds, and an empty one inside. The
 * verdict functions compare a value with two or four profile limits, each with its own inclusive
 * edges. The model and firmware switches choose between old and new word layouts.
 */
#include "Reglas_Medida.h"

#include <cstdlib>

#include "Identidad.h"
#include "Numeros.h"

// 32768 itself stays positive here, while Palabra_Con_Signo turns it into -32768.
int Palabra_Nivel(int palabra) { return palabra > 32768 ? palabra - 65536 : palabra; }

int Palabra_Con_Signo(int palabra) { return static_cast<int16_t>(static_cast<uint16_t>(palabra)); }

Razon_Marcada Leer_Razon_Marcada(int palabra) {
  return {palabra & 0x7FFF, (palabra & 0x8000) != 0};
}

// The exponent sits in bits 8 to 11 and the mantissa, in tenths, in the low byte. Exponent 6 with
// mantissa 25 reads as 2.5E-6, and a larger exponent means a smaller rate.
Tasa_BER Leer_Palabra_BER(int palabra) { return {(palabra >> 8) & 0x0F, palabra & 0xFF}; }

std::string Texto_Decimas(int64_t v) {
  // The magnitude is taken in unsigned arithmetic, so even the most negative int64 has one; -5
  // gives "-0.5".
  const uint64_t magnitud = v < 0 ? uint64_t(0) - uint64_t(v) : uint64_t(v);
  std::string texto = v < 0 ? "-" : "";
  texto += std::to_string(magnitud / 10) + "." + std::to_string(magnitud % 10);
  return texto;
}

Texto_Cota Texto_Nivel(int v, double offset, int estado_mayor) {
  // The bounds are in tenths of dBuV; only the texts are shifted into the chosen unit.
  if (v < -200) return {"<" + Formatear_Real(-20.0 - offset, 1), Estado_KO};
  if (v > 1300) return {">" + Formatear_Real(130.0 - offset, 1), estado_mayor};
  return {Formatear_Real(v * 0.1 - offset, 1), std::nullopt};
}

Texto_Cota Texto_Acotado(int v, const Cotas_Texto& c) {
  if (v < c.Menor) return {std::string(c.Texto_Menor), c.Estado_Menor};
  if (v > c.Mayor) return {std::string(c.Texto_Mayor), c.Estado_Mayor};
  return {Formatear_Real(v * c.Escala, 1), std::nullopt};
}

Texto_Cota Texto_BER(Tasa_BER t, const Cortes_BER& c) {
  // With cuts {8, 2, 10}: exponent 9, or exponent 8 with mantissa 5, gives "<1.0E-8" with OK;
  // exponent 2 with mantissa 15 gives ">1.0E-2" with KO; exponent 5 with mantissa 32 gives
  // "3.2E-5" with no verdict yet.
  if (t.Exponente > c.E_Bajo || (t.Exponente == c.E_Bajo && t.Mantisa < 10))
    return {"<1.0E-" + std::to_string(c.E_Bajo), Estado_OK};
  if (t.Exponente < c.E_Alto || (t.Exponente == c.E_Alto && t.Mantisa > c.M_Alto))
    return {std::string(c.Texto_Corte), Estado_KO};
  const std::string mantisa =
      c.Mantisa_General ? Real_A_Texto(t.Mantisa * 0.1) : Texto_Decimas(t.Mantisa);
  return {mantisa + "E-" + std::to_string(t.Exponente), std::nullopt};
}

int Veredicto_Cuatro(int64_t v, const Limites_Cuatro& l) {
  if (v < l.Ko_Min || v > l.Ko_Max) return Estado_KO;
  if (v < l.Ok_Min || v > l.Ok_Max) return Estado_WARNING;
  return Estado_OK;
}

int Veredicto_Cuatro_OK_Primero(int64_t v, const Limites_Cuatro& l) {
  if (l.Ok_Min <= v && v <= l.Ok_Max) return Estado_OK;
  if (v < l.Ko_Min || v > l.Ko_Max) return Estado_KO;
  return Estado_WARNING;
}

// Reaching an upper limit moves the value to the worse state, and reaching a lower one moves it to
// the better state. So v == Ok_Max is a WARNING, while v == Ok_Min is OK.
int Veredicto_Cuatro_Semiabierto(int64_t v, const Limites_Cuatro& l) {
  if (v >= l.Ko_Max) return Estado_KO;
  if (v >= l.Ok_Max) return Estado_WARNING;
  if (v >= l.Ok_Min) return Estado_OK;
  if (v >= l.Ko_Min) return Estado_WARNING;
  return Estado_KO;
}

int Veredicto_Dos(int64_t v, const Limites_Dos& l) {
  // A value equal to Ok is OK and one equal to Ko is a WARNING; in the strict form below, equal to
  // Ok is a WARNING.
  if (v >= l.Ok) return Estado_OK;
  if (v < l.Ko) return Estado_KO;
  return Estado_WARNING;
}

int Veredicto_Dos_Estricto(int64_t v, const Limites_Dos& l) {
  if (v > l.Ok) return Estado_OK;
  if (v < l.Ko) return Estado_KO;
  return Estado_WARNING;
}

int Veredicto_Menor_Mejor(int64_t v, const Limites_Dos& l) {
  if (v <= std::llabs(l.Ok)) return Estado_OK;
  if (v < std::llabs(l.Ko)) return Estado_WARNING;
  return Estado_KO;
}

int Veredicto_Menor_Mejor_Estricto(int64_t v, const Limites_Dos& l) {
  // Equal to either limit is a WARNING.
  if (v > l.Ko) return Estado_KO;
  if (v < l.Ok) return Estado_OK;
  return Estado_WARNING;
}

int Veredicto_BER(Tasa_BER m, Tasa_BER ok, Tasa_BER ko) {
  // Rates compare by exponent first, where higher means smaller; a rate equal to the OK limit
  // counts as OK.
  if (m.Exponente > ok.Exponente || (m.Exponente == ok.Exponente && m.Mantisa <= ok.Mantisa))
    return Estado_OK;
  if (m.Exponente < ko.Exponente || (m.Exponente == ko.Exponente && m.Mantisa > ko.Mantisa))
    return Estado_KO;
  return Estado_WARNING;
}

int Veredicto_BER(Tasa_BER medida, int32_t codigo_ok, int32_t codigo_ko) {
  return Veredicto_BER(medida, Tasa_Codigo_BER(codigo_ok), Tasa_Codigo_BER(codigo_ko));
}

int Veredicto_Texto_BER(std::string_view texto, int32_t codigo_ok, int32_t codigo_ko) {
  // Any '<' wins before '>' is looked for.
  if (texto.find('<') != std::string_view::npos) return Estado_OK;
  if (texto.find('>') != std::string_view::npos) return Estado_KO;
  auto digito = [](char c) { return c >= '0' && c <= '9'; };
  // Only d.dE-d is a rate; a text of any other shape cannot show that the limits are met.
  if (texto.size() != 6 || !digito(texto[0]) || texto[1] != '.' || !digito(texto[2]) ||
      texto[3] != 'E' || texto[4] != '-' || !digito(texto[5]))
    return Estado_KO;
  // "2.5E-7" reads as exponent 7 and mantissa 25.
  const Tasa_BER medida{texto[5] - '0', (texto[0] - '0') * 10 + (texto[2] - '0')};
  return Veredicto_BER(medida, codigo_ok, codigo_ko);
}

bool Es_Modelo_Q9X(std::string_view modelo) { return modelo.find("9X") != std::string_view::npos; }

namespace {
// The firmware rule the two switches share: false for a Q7X, else for a Q9X whether the version
// number is above `ultima_antigua`; false for any other model or a text that is no version.
bool Firmware_Posterior(std::string_view modelo, std::string_view firmware, uint32_t ultima_antigua) {
  // The Q7X test comes first, so a model text containing both "7X" and "9X" gives false.
  if (modelo.find("7X") != std::string_view::npos) return false;
  if (!Es_Modelo_Q9X(modelo)) return false;
  const std::optional<uint32_t> numero = Numero_Version_Firmware(firmware);
  return numero && *numero > ultima_antigua;
}
}  // namespace

bool VersionFirmNuevosOffsets(std::string_view modelo, std::string_view firmware) {
  return Firmware_Posterior(modelo, firmware, 18499999);
}

bool VersionNuevaPotOptica(std::string_view modelo, std::string_view firmware) {
  return Firmware_Posterior(modelo, firmware, 18700000);
}

Tasa_BER Tasa_Codigo_BER(int32_t codigo) {
  // A code that cannot be read stands for exponent 0 with mantissa 0.
  return Leer_Codigo_BER(codigo).value_or(Tasa_BER{0, 0});
}
