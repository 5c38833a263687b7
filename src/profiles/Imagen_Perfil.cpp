#include "Imagen_Perfil.h"

#include <algorithm>
#include <array>

namespace {

using T = Tabla_Limite;
using C = Codificacion_Palabra;
using V = Condicion_Version;

constexpr int16_t N(T t) { return int16_t(t); }

// A word that goes out of set A's table and comes back into set B's table of the same name.
constexpr Palabra_Perfil Palabra(C c, T t, V v = V::Siempre) { return {v, c, N(t), N(t)}; }
constexpr Palabra_Perfil S(T t) { return Palabra(C::S, t); }
constexpr Palabra_Perfil R(T t, V v = V::Siempre) { return Palabra(C::R, t, v); }
constexpr Palabra_Perfil M(T t, V v = V::Siempre) { return Palabra(C::M, t, v); }
// A word sent from one table and read back into another.
constexpr Palabra_Perfil R_Hacia(T subida, T bajada) { return {V::Siempre, C::R, N(subida), N(bajada)}; }
// A zero word, read back into `bajada` when there is one.
constexpr Palabra_Perfil Cero(V v, int16_t bajada = Sin_Tabla) { return {v, C::Cero, Sin_Tabla, bajada}; }
constexpr Palabra_Perfil Fija(int16_t valor) { return {V::Siempre, C::Fija, Sin_Tabla, Sin_Tabla, valor}; }

template <size_t... Ns>
constexpr auto Unir(const Palabra_Perfil (&... partes)[Ns]) {
  std::array<Palabra_Perfil, (Ns + ...)> todas{};
  size_t i = 0;
  ((std::copy(std::begin(partes), std::end(partes), todas.begin() + i), i += Ns), ...);
  return todas;
}

// Words 0-33, the same in both layouts.
constexpr Palabra_Perfil Comunes_0_33[] = {
    S(T::AnalogicoT_Nivel_OK_MIN), S(T::AnalogicoT_Nivel_OK_MAX), S(T::AnalogicoT_Nivel_KO_MIN),
    S(T::AnalogicoT_Nivel_KO_MAX), R(T::AnalogicoT_CN_OK), R(T::AnalogicoT_CN_KO),
    R(T::AnalogicoT_VA_OK_MIN), R(T::AnalogicoT_VA_OK_MAX), R(T::AnalogicoT_VA_KO_MIN),
    R(T::AnalogicoT_VA_KO_MAX), R(T::AnalogicoT_SN_OK), R(T::AnalogicoT_SN_KO),
    S(T::DigitalT_Potencia_OK_MIN), S(T::DigitalT_Potencia_OK_MAX), S(T::DigitalT_Potencia_KO_MIN),
    S(T::DigitalT_Potencia_KO_MAX), R(T::DigitalT_CN_OK), R(T::DigitalT_CN_KO),
    S(T::AnalogicoS_Nivel_OK_MIN), S(T::AnalogicoS_Nivel_OK_MAX), S(T::AnalogicoS_Nivel_KO_MIN),
    S(T::AnalogicoS_Nivel_KO_MAX), R(T::AnalogicoS_CN_OK), R(T::AnalogicoS_CN_KO),
    S(T::QPSK_Potencia_OK_MIN), S(T::QPSK_Potencia_OK_MAX), S(T::QPSK_Potencia_KO_MIN),
    S(T::QPSK_Potencia_KO_MAX), S(T::FM_Nivel_OK_MIN), S(T::FM_Nivel_OK_MAX),
    S(T::FM_Nivel_KO_MIN), S(T::FM_Nivel_KO_MAX), R(T::Reservado_1), R(T::Reservado_2),
};

// Words 42-67, the same in both layouts: DVB-C, DVB-S and DVB-S2 (its link margin KO first).
constexpr Palabra_Perfil Comunes_42_67[] = {
    R(T::QAM_CN_OK), R(T::QAM_CN_KO), R(T::QAM_CBER_OK), R(T::QAM_CBER_KO), R(T::QAM_MER_OK),
    R(T::QAM_MER_KO), R(T::QPSK_CN_OK), R(T::QPSK_CN_KO), R(T::QPSK_CBER_OK), R(T::QPSK_CBER_KO),
    R(T::QPSK_VBER_OK), R(T::QPSK_VBER_KO), R(T::QPSK_MER_OK), R(T::QPSK_MER_KO),
    R(T::DVBS2_CN_OK), R(T::DVBS2_CN_KO), M(T::DVBS2_LM_KO), M(T::DVBS2_LM_OK),
    R(T::DVBS2_CBER_OK), R(T::DVBS2_CBER_KO), R(T::DVBS2_CHBER_OK), R(T::DVBS2_CHBER_KO),
    R(T::DVBS2_MER_OK), R(T::DVBS2_MER_KO), R(T::Reservado_3), R(T::Reservado_4),
};

// The four fixed words that follow the optical block of versions 9 on (or take its place).
constexpr Palabra_Perfil Fijas[] = {Fija(670), Fija(850), Fija(570), Fija(900)};

// RF attenuation and CTB, CSO, HUM: the end of the second block in both layouts.
constexpr Palabra_Perfil Atenuacion_CTB_CSO_HUM[] = {
    R(T::OK_MINIMO_ATENUACION_RF, V::Desde_12), R(T::OK_MAXIMO_ATENUACION_RF, V::Desde_12),
    R(T::KO_MINIMO_ATENUACION_RF, V::Desde_12), R(T::KO_MAXIMO_ATENUACION_RF, V::Desde_12),
    R(T::CTB_OK, V::Desde_12), R(T::CTB_KO, V::Desde_12), R(T::CSO_OK, V::Desde_12),
    R(T::CSO_KO, V::Desde_12), R(T::HUM_OK, V::Desde_12), R(T::HUM_KO, V::Desde_12),
};

constexpr Palabra_Perfil Europeas_34_41[] = {
    R(T::COFDM_CN_OK), R(T::COFDM_CN_KO), R(T::COFDM_CBER_OK), R(T::COFDM_CBER_KO),
    R(T::COFDM_VBER_OK), R(T::COFDM_VBER_KO), R(T::COFDM_MER_OK), R(T::COFDM_MER_KO),
};

// Words 68-71: zeros at version 9, the optical limits from 10 on, taken back as the meter holds
// them (an upload of -1.4 dB comes back as -1.4 dB).
constexpr Palabra_Perfil Europeas_Opticas[] = {
    Cero(V::Solo_9), Cero(V::Solo_9), Cero(V::Solo_9), Cero(V::Solo_9),
    R(T::POTENCIA_OPTICA_OK, V::Desde_10), R(T::POTENCIA_OPTICA_KO, V::Desde_10),
    R(T::ATENUACION_OPTICA_OK, V::Desde_10), R(T::ATENUACION_OPTICA_KO, V::Desde_10),
};

// Words 76-85: DVB-T2 (its link margin KO first, as on DVB-S2).
constexpr Palabra_Perfil Europeas_DVBT2[] = {
    R(T::DVBT2_CN_OK, V::Desde_12), R(T::DVBT2_CN_KO, V::Desde_12),
    R(T::DVBT2_LDPCBER_OK, V::Desde_12), R(T::DVBT2_LDPCBER_KO, V::Desde_12),
    R(T::DVBT2_BCHBER_OK, V::Desde_12), R(T::DVBT2_BCHBER_KO, V::Desde_12),
    R(T::DVBT2_MER_OK, V::Desde_12), R(T::DVBT2_MER_KO, V::Desde_12),
    M(T::DVBT2_LM_KO, V::Desde_12), M(T::DVBT2_LM_OK, V::Desde_12),
};

// Words 34-41: ATSC. Its S/N comes back into reserved tables of set B, and the two words the
// European layout gives the DVB-T MER carry 0 out and come back into it.
constexpr Palabra_Perfil Norteamericanas_34_41[] = {
    R(T::COFDM_CN_OK), R(T::COFDM_CN_KO), R(T::ATSC_VBER_OK), R(T::ATSC_VBER_KO),
    R_Hacia(T::ATSC_SNR_OK, T::Reservado_5), R_Hacia(T::ATSC_SNR_KO, T::Reservado_6),
    Cero(V::Siempre, N(T::COFDM_MER_OK)), Cero(V::Siempre, N(T::COFDM_MER_KO)),
};

// Words 68-75: 8PSK (its S/N back into reserved tables), then zeros at version 9 or the optical
// limits from 10 on.
constexpr Palabra_Perfil Norteamericanas_68_75[] = {
    R(T::PSK8_VBER_OK), R(T::PSK8_VBER_KO),
    R_Hacia(T::PSK8_SNR_OK, T::Reservado_7), R_Hacia(T::PSK8_SNR_KO, T::Reservado_8),
    Cero(V::Solo_9), Cero(V::Solo_9), Cero(V::Solo_9), Cero(V::Solo_9),
    R(T::POTENCIA_OPTICA_OK, V::Desde_10), R(T::POTENCIA_OPTICA_KO, V::Desde_10),
    R(T::ATENUACION_OPTICA_OK, V::Desde_10), R(T::ATENUACION_OPTICA_KO, V::Desde_10),
};

constexpr auto Europea = Unir(Comunes_0_33, Europeas_34_41, Comunes_42_67, Europeas_Opticas, Fijas,
                              Europeas_DVBT2, Atenuacion_CTB_CSO_HUM);
constexpr auto Norteamericana = Unir(Comunes_0_33, Norteamericanas_34_41, Comunes_42_67,
                                     Norteamericanas_68_75, Fijas, Atenuacion_CTB_CSO_HUM);

template <size_t K>
constexpr int Contar(const std::array<Palabra_Perfil, K>& disposicion, int version) {
  int n = 0;
  for (const Palabra_Perfil& p : disposicion) n += Palabra_Presente(p.condicion, version) ? 1 : 0;
  return n;
}
static_assert(Contar(Europea, 8) == 72 && Contar(Europea, 9) == 76 && Contar(Europea, 11) == 76 &&
              Contar(Europea, 12) == 96);
static_assert(Contar(Norteamericana, 8) == 76 && Contar(Norteamericana, 9) == 80 &&
              Contar(Norteamericana, 11) == 80 && Contar(Norteamericana, 12) == 90);

// The level and power maxima that a download limits to 130.0 dBµV.
constexpr T Maximos_Nivel[] = {
    T::AnalogicoT_Nivel_OK_MAX, T::AnalogicoT_Nivel_KO_MAX, T::DigitalT_Potencia_OK_MAX,
    T::DigitalT_Potencia_KO_MAX, T::AnalogicoS_Nivel_OK_MAX, T::AnalogicoS_Nivel_KO_MAX,
    T::QPSK_Potencia_OK_MAX, T::QPSK_Potencia_KO_MAX, T::FM_Nivel_OK_MAX, T::FM_Nivel_KO_MAX,
};
constexpr int32_t Maximo_Nivel_Descargado = 1300;

}  // namespace

std::span<const Palabra_Perfil> Disposicion_Perfil(Juego_Limites juego) {
  if (juego == Juego_Limites::USA) return Norteamericana;
  return Europea;
}

int Palabras_Perfil(Juego_Limites juego, int version) {
  return juego == Juego_Limites::USA ? Contar(Norteamericana, version) : Contar(Europea, version);
}

uint16_t Revisa_Negativo(int32_t valor) {
  if (valor < 0) return uint16_t(uint32_t(-int64_t(valor)) + 0x8000u);
  return uint16_t(valor);
}

int32_t Corrige_Negativo(uint16_t palabra) {
  if (palabra >= 0x8000) return 0x8000 - int32_t(palabra);
  return palabra;
}

std::optional<uint16_t> Codificar_Palabra(Codificacion_Palabra codificacion, int32_t valor) {
  switch (codificacion) {
    case C::S:
    case C::Fija:
      if (valor < -32767 || valor > 32767) return std::nullopt;
      return Revisa_Negativo(valor);
    case C::R:
    case C::M:
      if (valor < -32768 || valor > 32767) return std::nullopt;
      return uint16_t(valor);
    case C::Cero: return 0;
  }
  return std::nullopt;
}

int32_t Decodificar_Palabra(Codificacion_Palabra codificacion, uint16_t palabra) {
  switch (codificacion) {
    case C::S:
    case C::Fija: return Corrige_Negativo(palabra);
    // Signed, the exact inverse of the upload: a margin of 30.0 dB stays 300 and a limit stored
    // negative comes back negative.
    case C::R:
    case C::M:
    case C::Cero: return int16_t(palabra);
  }
  return palabra;
}

bool Construir_Imagen(Juego_Limites juego, const Tipo_Limites& limites, int perfil, int version,
                      Tperfil& imagen) {
  int w = 0;
  for (const Palabra_Perfil& p : Disposicion_Perfil(juego)) {
    if (!Palabra_Presente(p.condicion, version)) continue;
    int32_t valor = p.codificacion == C::Fija ? p.fijo
                    : p.subida == Sin_Tabla  ? 0
                                             : limites.Tabla(p.subida)[perfil];
    std::optional<uint16_t> palabra = Codificar_Palabra(p.codificacion, valor);
    if (!palabra) return false;
    imagen.Valores[w++] = *palabra;
  }
  imagen.Longitud = uint8_t(2 * w);
  return true;
}

void Leer_Imagen(Juego_Limites juego, const Tperfil& imagen, int perfil, int version,
                 const Tipo_Limites& configuracion, Tipo_Limites& descargados) {
  int w = 0;
  for (const Palabra_Perfil& p : Disposicion_Perfil(juego)) {
    if (!Palabra_Presente(p.condicion, version)) {
      // An older meter has no optical limits or no second block: those tables keep the
      // settings' limits.
      if (p.bajada != Sin_Tabla)
        descargados.Tabla(p.bajada)[perfil] = configuracion.Tabla(p.bajada)[perfil];
      continue;
    }
    const uint16_t palabra = imagen.Valores[w++];
    if (p.bajada == Sin_Tabla) continue;  // the fixed words and the zeros of version 9
    descargados.Tabla(p.bajada)[perfil] = Decodificar_Palabra(p.codificacion, palabra);
  }
  for (T t : Maximos_Nivel) {
    int32_t& maximo = descargados.Tabla(t)[perfil];
    if (maximo > Maximo_Nivel_Descargado) maximo = Maximo_Nivel_Descargado;
  }
}
