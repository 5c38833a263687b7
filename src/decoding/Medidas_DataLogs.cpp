/*
 * Decodes one stored channel word into a display text and a verdict. ArreglaMedida builds a
 * short-lived Decodificador around the caller's context, and Decodificar chooses a rule by kind
 * number. Each rule pairs a text builder from Reglas_Medida with a verdict against the selected
 * profile's limits. When a text builder puts the value outside its bounds, the verdict that comes
 * with that bound is final, and the profile limits are not consulted. The optical kinds also write
 * value and unit into the context's Medida_Optica, which the caller reads back.
 */
#include "Medidas_DataLogs.h"

#include <cmath>

#include "Estructurasdatos.h"
#include "Numeros.h"
#include "Reglas_Medida.h"

namespace {

constexpr int KO = Estado_KO, OK = Estado_OK;

// Tenths added to both QAM limits by the channel's constellation (P5: 4 to 256 QAM).
constexpr std::array<int, 6> Paso_Constelacion_CN{0, 30, 60, 90, 120, 150};
// Indexed by parameter P5. For example, P5 = 2 adds 60 tenths to both QAM C/N limits and 30 to
// both QAM MER limits, while index 0 lowers the MER limits by 30.
constexpr std::array<int, 6> Paso_Constelacion_MER{-30, 0, 30, 60, 90, 120};

int Paso(const std::array<int, 6>& pasos, uint8_t constelacion) {
  // A constellation past the table's end adds nothing.
  return constelacion < pasos.size() ? pasos[constelacion] : 0;
}

// Bounded texts of the ratio kinds.
constexpr Cotas_Texto Cotas_CN(bool marca) {
  // Bit 15 of the word picks the upper bound: set gives 52.0, clear gives 45.0.
  return marca ? Cotas_Texto{10, 520, 0.1, "<1.0", KO, ">52.0", OK}
               : Cotas_Texto{10, 450, 0.1, "<1.0", KO, ">45.0", OK};
}
constexpr Cotas_Texto Cotas_CN_300{10, 300, 0.1, "<1.0", KO, ">30.0", OK};
// Unlike the C/N bounds, a video/audio value above 30.0 is KO.
constexpr Cotas_Texto Cotas_VA{10, 300, 0.1, "<1.0", KO, ">30.0", KO};
constexpr Cotas_Texto Cotas_MER_QPSK{50, 200, 0.1, "<5.0", KO, ">20.0", OK};
constexpr Cotas_Texto Cotas_MER_COFDM{160, 350, 0.1, "<16.0", KO, ">35.0", OK};
constexpr Cotas_Texto Cotas_MER_QAM_Q9X{180, 400, 0.1, "<18.0", KO, ">40.0", OK};
constexpr Cotas_Texto Cotas_MER_QAM{180, 380, 0.1, "<18.0", KO, ">38.0", OK};
constexpr Cotas_Texto Cotas_LM_DVBS2{-10, 99, 0.1, "<-1.0", KO, ">10.0", OK};
constexpr Cotas_Texto Cotas_MER_DVBS2{30, 200, 0.1, "<3.0", KO, ">20.0", OK};
constexpr Cotas_Texto Cotas_CN_Linea{150, 520, 0.1, "<15.0", KO, ">52.0", OK};
constexpr Cotas_Texto Cotas_CN_ATSC{10, 520, 0.1, "<1.0", KO, ">52.0", OK};
constexpr Cotas_Texto Cotas_SNR_ATSC{150, 400, 0.1, "<15.0", KO, ">40.0", OK};
constexpr Cotas_Texto Cotas_SNR_PSK8{50, 220, 0.1, "<5.0", KO, ">22.0", OK};
constexpr Cotas_Texto Cotas_Campo{0, 1400, 0.1, "<0.0", KO, ">140.0", OK};
constexpr Cotas_Texto Cotas_LM_DVBT2{-50, 299, 0.1, "<-5.0", KO, ">30.0", OK};
constexpr Cotas_Texto Cotas_CTB_CSO{0, 540, 0.1, "<0.0", KO, ">54.0", OK};
// Smaller is better here: the scale is hundredths, a value below 100 shows "<1.0" with OK, and one
// above 1000 shows ">10.0" with KO.
constexpr Cotas_Texto Cotas_HUM{100, 1000, 0.01, "<1.0", OK, ">10.0", KO};

// The cuts of the BER kinds.
constexpr Cortes_BER Cortes_CBER_QPSK{6, 2, 10, ">1.0E-2"};
constexpr Cortes_BER Cortes_CBER_COFDM{6, 2, 99, ">9.9E-2"};
constexpr Cortes_BER Cortes_E8_1E2{8, 2, 10, ">1.0E-2"};
constexpr Cortes_BER Cortes_E8_1E3{8, 3, 10, ">1.0E-3"};
// The trailing true shows the mantissa through Real_A_Texto instead of as tenths.
constexpr Cortes_BER Cortes_ATSC{8, 4, 50, ">5.0E-4", true};
constexpr Cortes_BER Cortes_PSK8{8, 4, 50, ">5.0E-4"};

// The field strength's fixed limits, tenths of dBuV/m.
constexpr Limites_Cuatro Limites_Campo{670, 850, 570, 900};

// The optical power's fixed thresholds, tenths of dBm.
int Veredicto_Potencia_Optica(int v) {
  // In tenths of dBm: 2.0 and above is OK, 0.6 to 1.9 is WARNING, and 0.5 or less is KO.
  if (v >= 20) return OK;
  if (v > 5) return Estado_WARNING;
  return KO;
}

// Holds references into the caller's context, so it must not outlive it; ArreglaMedida makes one
// per call.
class Decodificador {
 public:
  // A profile or unit index out of range falls back to index 0.
  Decodificador(const Contexto_Medida& c, uint8_t clase_log)
      : c_(c),
        l_(c.Limites),
        perfil_(c.Indice_Perfil >= 0 && c.Indice_Perfil < Num_Perfiles ? c.Indice_Perfil : 0),
        offset_(Offset_Unidades[c.Indice_Unidades >= 0 &&
                                        c.Indice_Unidades < int(Offset_Unidades.size())
                                    ? c.Indice_Unidades
                                    : 0]),
        clase_log_(clase_log) {}

  Resultado_Medida Decodificar(int clase, int palabra, int pareja) const;

 private:
  int32_t V(const Tabla_Perfiles& t) const { return t[perfil_]; }
  Limites_Cuatro Cuatro(const Tabla_Perfiles& ok_min, const Tabla_Perfiles& ok_max,
                        const Tabla_Perfiles& ko_min, const Tabla_Perfiles& ko_max) const {
    return {V(ok_min), V(ok_max), V(ko_min), V(ko_max)};
  }
  Limites_Dos Dos(const Tabla_Perfiles& ok, const Tabla_Perfiles& ko, int paso = 0) const {
    // The limits are widened to 64 bits before the constellation step is added, so the sum cannot
    // overflow int32.
    return {int64_t{V(ok)} + paso, int64_t{V(ko)} + paso};
  }
  uint8_t P(int k) const { return c_.Parametros_Canal[k]; }

  // A level kind: level text, then the four-limit verdict (or the one with the OK window first).
  Resultado_Medida Nivel(int palabra, int estado_mayor, const Limites_Cuatro& l,
                         bool ok_primero = false) const {
    // Texto_Nivel fixes the verdict outside -20.0..130.0: below is always KO, above is
    // `estado_mayor`. The unit offset moves only the text, so the limits are compared with the raw
    // tenths of dBuV.
    const int v = Palabra_Nivel(palabra);
    const Texto_Cota t = Texto_Nivel(v, offset_, estado_mayor);
    if (t.Estado) return {t.Texto, *t.Estado};
    return {t.Texto, ok_primero ? Veredicto_Cuatro_OK_Primero(v, l) : Veredicto_Cuatro(v, l)};
  }
  // A bounded kind judged by `veredicto` inside its bounds.
  template <class F>
  static Resultado_Medida Acotado(int v, const Cotas_Texto& cotas, F veredicto) {
    const Texto_Cota t = Texto_Acotado(v, cotas);
    // `veredicto` is called only for a value inside the bounds.
    return {t.Texto, t.Estado ? *t.Estado : veredicto(v)};
  }
  Resultado_Medida Dos_Limites(int v, const Cotas_Texto& cotas, const Limites_Dos& l) const {
    return Acotado(v, cotas, [&](int x) { return Veredicto_Dos(x, l); });
  }
  static Resultado_Medida BER(int palabra, const Cortes_BER& cortes, int32_t ok, int32_t ko) {
    const Tasa_BER tasa = Leer_Palabra_BER(palabra);
    const Texto_Cota t = Texto_BER(tasa, cortes);
    return {t.Texto, t.Estado ? *t.Estado : Veredicto_BER(tasa, ok, ko)};
  }
  static Resultado_Medida Paso_BER(const std::string& texto, int32_t ok, int32_t ko) {
    return {texto, Veredicto_Texto_BER(texto, ok, ko)};
  }
  Resultado_Medida Potencia_Optica(int palabra) const;
  Resultado_Medida Atenuacion_Optica(int palabra, int potencia) const;

  const Contexto_Medida& c_;
  const Tipo_Limites& l_;
  int perfil_;
  double offset_;
  uint8_t clase_log_;
};

// Shared results, returned by copy.
const Resultado_Medida Sin_Enganche{std::string(Texto_Sin_Enganche), KO};
const Resultado_Medida Sin_Medida_KO{std::string(Texto_Sin_Medida), KO};

Resultado_Medida Decodificador::Decodificar(int clase, int w, int pareja) const {
  const Tipo_Limites& L = l_;
  // The Viterbi or BCH step sits in bits 12 to 15; only the step kinds below read it.
  const int paso_viterbi = (w >> 12) & 0x0F;
  switch (clase) {
    // ---- Levels and powers
    case 0:
      return Nivel(w, KO, Cuatro(L.AnalogicoT_Nivel_OK_MIN, L.AnalogicoT_Nivel_OK_MAX,
                                 L.AnalogicoT_Nivel_KO_MIN, L.AnalogicoT_Nivel_KO_MAX));
    case 3: case 10: case 15: case 28: case 215:
      return Nivel(w, OK, Cuatro(L.DigitalT_Potencia_OK_MIN, L.DigitalT_Potencia_OK_MAX,
                                 L.DigitalT_Potencia_KO_MIN, L.DigitalT_Potencia_KO_MAX));
    case 5: case 32:
      return Nivel(w, OK, Cuatro(L.QPSK_Potencia_OK_MIN, L.QPSK_Potencia_OK_MAX,
                                 L.QPSK_Potencia_KO_MIN, L.QPSK_Potencia_KO_MAX));
    case 19:
      return Nivel(w, KO, Cuatro(L.AnalogicoS_Nivel_OK_MIN, L.AnalogicoS_Nivel_OK_MAX,
                                 L.AnalogicoS_Nivel_KO_MIN, L.AnalogicoS_Nivel_KO_MAX));
    case 21:
      return Nivel(w, KO, Cuatro(L.FM_Nivel_OK_MIN, L.FM_Nivel_OK_MAX, L.FM_Nivel_KO_MIN,
                                 L.FM_Nivel_KO_MAX));
    case 22:
      // With the OK window checked first, a value inside it is OK even where that window reaches
      // past the KO limits.
      return Nivel(w, OK, Cuatro(L.QPSK_Potencia_OK_MIN, L.QPSK_Potencia_OK_MAX,
                                 L.QPSK_Potencia_KO_MIN, L.QPSK_Potencia_KO_MAX),
                   true);
    case 43:
      return Nivel(w, OK, Cuatro(L.DVBT2_Potencia_OK_MIN, L.DVBT2_Potencia_OK_MAX,
                                 L.DVBT2_Potencia_KO_MIN, L.DVBT2_Potencia_KO_MAX));

    // ---- C/N with the marker choosing the upper bound
    case 1: case 4: case 11: case 44: {
      // Bits 0 to 14 hold the value and bit 15 the marker that picks the upper bound.
      const Razon_Marcada r = Leer_Razon_Marcada(w);
      const Limites_Dos l = clase == 1   ? Dos(L.AnalogicoT_CN_OK, L.AnalogicoT_CN_KO)
                            : clase == 44 ? Dos(L.DVBT2_CN_OK, L.DVBT2_CN_KO)
                                          : Dos(L.COFDM_CN_OK, L.COFDM_CN_KO);
      return Dos_Limites(r.Valor, Cotas_CN(r.Marca), l);
    }
    case 16: case 216: {
      const Razon_Marcada r = Leer_Razon_Marcada(w);
      // With bit 14 set, the low 14 bits are an above-range reading, shown without any limit
      // check. For example, 0x4000 | 400 gives ">40.0" with OK.
      if (r.Valor & 0x4000) return {">" + Texto_Decimas(r.Valor & 0x3FFF), OK};
      return Dos_Limites(r.Valor, Cotas_CN(r.Marca),
                         Dos(L.QAM_CN_OK, L.QAM_CN_KO, Paso(Paso_Constelacion_CN, P(5))));
    }
    // ---- C/N with the marker ignored
    case 6: return Dos_Limites(w & 0x7FFF, Cotas_CN_300, Dos(L.QPSK_CN_OK, L.QPSK_CN_KO));
    // The marker bit is masked off and has no effect on these kinds.
    case 20: return Dos_Limites(w & 0x7FFF, Cotas_CN_300, Dos(L.AnalogicoS_CN_OK, L.AnalogicoS_CN_KO));
    case 23: return Dos_Limites(w & 0x7FFF, Cotas_CN_300, Dos(L.DVBS2_CN_OK, L.DVBS2_CN_KO));
    case 29: return Dos_Limites(w & 0x7FFF, Cotas_CN_ATSC, Dos(L.ATSC_CN_OK, L.ATSC_CN_KO));
    case 33: return Dos_Limites(w & 0x7FFF, Cotas_CN_300, Dos(L.PSK8_CN_OK, L.PSK8_CN_KO));

    // ---- Other ratios
    case 2:
      return Acotado(w, Cotas_VA, [&](int v) {
        return Veredicto_Cuatro(v, Cuatro(L.AnalogicoT_VA_OK_MIN, L.AnalogicoT_VA_OK_MAX,
                                          L.AnalogicoT_VA_KO_MIN, L.AnalogicoT_VA_KO_MAX));
      });
    case 8:
      // `pareja` is the lock word here, and zero means not locked.
      if (pareja == 0) return Sin_Enganche;
      return Dos_Limites(w, Cotas_MER_QPSK, Dos(L.QPSK_MER_OK, L.QPSK_MER_KO));
    case 13:
      if (pareja == 0) return Sin_Enganche;
      return Dos_Limites(w, Cotas_MER_COFDM, Dos(L.COFDM_MER_OK, L.COFDM_MER_KO));
    case 18: case 218: {
      if (pareja == 0) return Sin_Enganche;
      // Kind 218 takes no constellation step.
      const int paso = clase == 18 ? Paso(Paso_Constelacion_MER, P(5)) : 0;
      // A Q9X model raises the upper bound from 38.0 to 40.0.
      return Dos_Limites(w, Es_Modelo_Q9X(c_.Modelo) ? Cotas_MER_QAM_Q9X : Cotas_MER_QAM,
                         Dos(L.QAM_MER_OK, L.QAM_MER_KO, paso));
    }
    case 24: {
      if (pareja == 0) return Sin_Enganche;
      int v = Palabra_Con_Signo(w);
      // Values 118 to 127 wrap to -10..-1, so 125 becomes -3 and shows as "-0.3".
      if (v >= 118) v -= 128;
      return Dos_Limites(v, Cotas_LM_DVBS2, Dos(L.DVBS2_LM_OK, L.DVBS2_LM_KO));
    }
    case 26:
      if (pareja == 0) return Sin_Enganche;
      // Only the low 12 bits carry the MER.
      return Dos_Limites(w & 0x0FFF, Cotas_MER_DVBS2, Dos(L.DVBS2_MER_OK, L.DVBS2_MER_KO));
    case 27:
      // A zero word means no measurement.
      if (w == 0) return Sin_Medida_KO;
      return Dos_Limites(w, Cotas_CN_Linea, Dos(L.AnalogicoT_SN_OK, L.AnalogicoT_SN_KO));
    case 30:
      // ATSC counts as unlocked only when both the value and the lock word are zero.
      if (w == 0 && pareja == 0) return Sin_Enganche;
      return Dos_Limites(w, Cotas_SNR_ATSC, Dos(L.ATSC_SNR_OK, L.ATSC_SNR_KO));
    case 34:
      if (pareja == 0) return Sin_Enganche;
      return Dos_Limites(w, Cotas_SNR_PSK8, Dos(L.PSK8_SNR_OK, L.PSK8_SNR_KO));
    case 41:
      // Field strength is judged against fixed limits, not the profile's.
      return Acotado(w, Cotas_Campo, [](int v) { return Veredicto_Cuatro(v, Limites_Campo); });
    case 45:
      if (pareja == 0) return Sin_Enganche;
      return Dos_Limites(Palabra_Con_Signo(w), Cotas_LM_DVBT2, Dos(L.DVBT2_LM_OK, L.DVBT2_LM_KO));
    case 46:
      if (pareja == 0) return Sin_Enganche;
      return Dos_Limites(w, Cotas_MER_COFDM, Dos(L.DVBT2_MER_OK, L.DVBT2_MER_KO));
    case 50: case 51: {
      // Only CTB treats 32767 as no measurement. A CSO word of 32767 passes the bounds and shows
      // ">54.0" with OK. The strict verdict makes a value equal to the OK limit a WARNING.
      if (clase == 50 && w == 32767) return Sin_Medida_KO;
      const Limites_Dos l = clase == 50 ? Dos(L.CTB_OK, L.CTB_KO) : Dos(L.CSO_OK, L.CSO_KO);
      return Acotado(Palabra_Nivel(w), Cotas_CTB_CSO,
                     [&](int v) { return Veredicto_Dos_Estricto(v, l); });
    }
    case 52:
      // The HUM word is read unsigned, without Palabra_Nivel.
      if (w == 32767) return Sin_Medida_KO;
      return Acotado(w, Cotas_HUM, [&](int v) {
        return Veredicto_Menor_Mejor_Estricto(v, Dos(L.HUM_OK, L.HUM_KO));
      });
    case 60: {
      const int v = Palabra_Nivel(w);
      // RF attenuation has no bound texts, and its limits are half-open.
      return {Texto_Decimas(v),
              Veredicto_Cuatro_Semiabierto(
                  v, Cuatro(L.OK_MINIMO_ATENUACION_RF, L.OK_MAXIMO_ATENUACION_RF,
                            L.KO_MINIMO_ATENUACION_RF, L.KO_MAXIMO_ATENUACION_RF))};
    }
    // This kind always shows a warning.
    case 61: return {Texto_Decimas(Palabra_Nivel(w)), Estado_WARNING};

    // ---- Error rates from a BER word
    case 7:
      // A zero BER word is taken as unlocked.
      if (w == 0) return Sin_Enganche;
      return BER(w, Cortes_CBER_QPSK, V(L.QPSK_CBER_OK), V(L.QPSK_CBER_KO));
    case 12:
      if (w == 0) return Sin_Enganche;
      return BER(w, Cortes_CBER_COFDM, V(L.COFDM_CBER_OK), V(L.COFDM_CBER_KO));
    case 17:
      if (w == 0) return Sin_Enganche;
      return BER(w, Cortes_E8_1E2, V(L.QAM_CBER_OK), V(L.QAM_CBER_KO));
    case 217:
      if (w == 0) return Sin_Enganche;
      // QAM standard 17 (P6) moves the upper cut to 1.0E-3.
      return BER(w, P(6) == 17 ? Cortes_E8_1E3 : Cortes_E8_1E2, V(L.QAM_CBER_OK), V(L.QAM_CBER_KO));
    case 31:
      if (w == 0 && pareja == 0) return Sin_Enganche;
      return BER(w, Cortes_ATSC, V(L.ATSC_VBER_OK), V(L.ATSC_VBER_KO));
    case 35:
      if (w == 0) return Sin_Enganche;
      return BER(w, Cortes_PSK8, V(L.PSK8_VBER_OK), V(L.PSK8_VBER_KO));
    case 47:
      if (pareja == 0) return Sin_Enganche;
      // Kinds 47 and 48 take their lock state from the partner word, not from the BER word.
      return BER(w, Cortes_CBER_COFDM, V(L.DVBT2_LDPCBER_OK), V(L.DVBT2_LDPCBER_KO));
    case 48:
      if (pareja == 0) return Sin_Enganche;
      return BER(w, Cortes_E8_1E2, V(L.DVBT2_BCHBER_OK), V(L.DVBT2_BCHBER_KO));

    // ---- Error rates from a step
    case 9:
      if (pareja == 0) return Sin_Enganche;
      return Paso_BER(BuscavBER(paso_viterbi), V(L.QPSK_VBER_OK), V(L.QPSK_VBER_KO));
    case 14: case 219: {
      if (pareja == 0) return Sin_Enganche;
      // Logs of kind 1 show the step 1.0E-7 as a bound.
      const std::string texto =
          paso_viterbi == 4 && clase_log_ == 1 ? "<1.0E-7" : BuscavBER(paso_viterbi);
      return Paso_BER(texto, V(L.COFDM_VBER_OK), V(L.COFDM_VBER_KO));
    }
    case 25:
      // Kind 25 is unlocked only when the caller passes -1, so a zero partner still decodes.
      if (pareja == -1) return Sin_Enganche;
      return Paso_BER(BuscaCHBER(paso_viterbi), V(L.DVBS2_CHBER_OK), V(L.DVBS2_CHBER_KO));

    // ---- Optical values
    case 42: return Potencia_Optica(w);
    case 120: return Atenuacion_Optica(w, pareja);

    // ---- Plain numbers
    case 300:
      // 65535 means no measurement; plain numbers never carry a verdict.
      if (w == 65535) return {std::string(Texto_Sin_Medida), Estado_Sin_Veredicto};
      return {std::to_string(w), Estado_Sin_Veredicto};
    case 315: {
      if (w == 65535 || w == 255) return {std::string(Texto_Sin_Medida), Estado_Sin_Veredicto};
      static constexpr char hex[] = "0123456789ABCDEF";
      std::string texto(4, '0');
      // Four uppercase hex digits, most significant first, from the low 16 bits only: 0x1A3 shows
      // as "01A3".
      for (int i = 0; i < 4; ++i) texto[3 - i] = hex[(w >> (4 * i)) & 0x0F];
      return {texto, Estado_Sin_Veredicto};
    }
    default: return {};
  }
}

Resultado_Medida Decodificador::Potencia_Optica(int w) const {
  Tipo_MedidaOptica& optica = c_.Medida_Optica;
  // Each text writes the converted value and unit into Medida_Optica as a side effect, so the
  // caller finds the unit of the last text built.
  auto texto = [&](int v) {
    Corrige_Medida_Optica(v, optica);
    return Formatear_Real_Variable(optica.Valor, 1, 2);
  };
  if (VersionNuevaPotOptica(c_.Modelo, c_.Firmware)) {
    // Range flags in bits 15-14: 10 below the range, 01 above it.
    switch ((w >> 14) & 0x03) {
      // Below the range the 14-bit field, minus 16384, gives negative tenths. For example, 0x8000
      // | 16184 gives -200, which shows "<-20.0" in dBm mode.
      case 2: return {"<" + texto((w & 0x3FFF) - 16384), KO};
      case 1: return {">" + texto(w & 0x3FFF), OK};
      // Flags 00 and 11 both land here, and the whole word is read as a signed level.
      default: {
        const int v = Palabra_Nivel(w);
        return {texto(v), Veredicto_Potencia_Optica(v)};
      }
    }
  }
  const int v = Palabra_Nivel(w);
  // Older firmware shows values clamped to -20.0..7.2 dBm.
  if (v < -200) return {"<" + texto(-200), KO};
  if (v > 72) return {">" + texto(72), OK};
  return {texto(v), Veredicto_Potencia_Optica(v)};
}

Resultado_Medida Decodificador::Atenuacion_Optica(int v, int potencia) const {
  if (v == 32767) return Sin_Medida_KO;
  // The highest attenuation shown: the source power to the nearest ten (halves away from zero),
  // plus 11 dB, and at least 8 dB.
  const int64_t p = potencia;
  // Example: a source power of 34 gives (39)/10 = 3 tens, so the highest value shown is 140
  // (">14.0"). A power of -35 gives -4 tens and 70, which is then raised to 80.
  const int64_t decenas = p >= 0 ? (p + 5) / 10 : -((-p + 5) / 10);
  int64_t mayor = decenas * 10 + 110;
  if (mayor < 80) mayor = 80;
  // This check comes after the 32767 no-measurement test, so that value never reads as "<0.0".
  if (v < 0) return {"<0.0", OK};
  if (v > mayor) return {">" + Texto_Decimas(mayor), KO};
  // The limits are compared as absolute values, and smaller is better.
  return {Texto_Decimas(v),
          Veredicto_Menor_Mejor(v, Dos(l_.ATENUACION_OPTICA_OK, l_.ATENUACION_OPTICA_KO))};
}

}  // namespace

std::string ArreglaMedida(int clase, int palabra, int pareja, int& estado, uint8_t clase_log,
                          const Contexto_Medida& contexto) {
  // Reset before decoding, then overwritten by the result's verdict.
  estado = Estado_Sin_Veredicto;
  Resultado_Medida r = Decodificador(contexto, clase_log).Decodificar(clase, palabra, pareja);
  estado = r.Estado;
  return std::move(r.Texto);
}

std::string BuscavBER(int paso) {
  // Sixteen entries, one for each value of the 4-bit step; step 15 uses the shared limit text.
  static constexpr std::array<std::string_view, 16> textos{
      "<1.0E-8", "2.5E-8", "5.0E-8", "7.5E-8", "1.0E-7", "2.5E-7", "5.0E-7", "7.5E-7",
      "1.0E-6",  "2.5E-6", "5.0E-6", "7.5E-6", "1.0E-5", "2.5E-5", "5.0E-5", Texto_BER_Limite};
  if (paso < 0 || paso >= int(textos.size())) return "-";
  return std::string(textos[paso]);
}

std::string BuscaCHBER(int paso) {
  switch (paso) {
    case 1: return "5.0E-3";
    case 2: return "5.0E-2";
    // Any step other than 1 or 2, including 0 and out-of-range values, shows "<1.0E-8".
    default: return "<1.0E-8";
  }
}

void Corrige_Medida_Optica(int v, Tipo_MedidaOptica& optica) {
  switch (optica.Modo) {
    case 0:
      optica.Valor = v * 0.1;
      optica.Unidad = "dBm";
      break;
    case 1: {
      // Tenths of dBm over 100 give the power of ten in mW. For example, v = 30 gives about 2.0
      // mW, and v = -100 gives 0.1 mW, shown as 100 uW.
      const double mw = std::pow(10.0, v * 0.01);
      if (mw >= 1.0) {
        optica.Valor = mw;
        optica.Unidad = "mW";
      } else {
        optica.Valor = mw * 1000.0;
        optica.Unidad = "uW";
      }
      break;
    }
    case 2:
      // The converted reference is written back, so later calls see it already negative; exactly
      // 32768 stays positive.
      if (optica.Referencia > 32768) optica.Referencia -= 65536;
      optica.Valor = (v - optica.Referencia) * 0.1;
      optica.Unidad = "dB";
      break;
    default:  // a mode without a conversion keeps what the last channel left
      break;
  }
}
