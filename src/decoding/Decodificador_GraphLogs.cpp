// The graph decoder's values, the optical power and the settings block of a graph.
#include "Decodificador_GraphLogs.h"

#include <cmath>
#include <cstring>

#include "Datalogs_glogs.h"
#include "Estructurasdatos.h"
#include "Globales.h"
#include "Idioma.h"
#include "Medidas_DataLogs.h"
#include "Numeros.h"

namespace {

// Short names for the two verdicts, so the bound tables and the results in this file stay
// readable.
constexpr int KO = Estado_KO, OK = Estado_OK;

// Bounded texts of the ratio, MER and link-margin kinds.
constexpr Cotas_Texto Cotas_CN(bool marca) {
  // The ratio word's mark picks the upper bound: 52.0 with the mark, 45.0 without. Bounds are in
  // tenths, matching their texts, and above either top the verdict is OK.
  return marca ? Cotas_Texto{10, 520, 0.1, "<1.0", KO, ">52.0", OK}
               : Cotas_Texto{10, 450, 0.1, "<1.0", KO, ">45.0", OK};
}
constexpr Cotas_Texto Cotas_CN_ATSC{10, 520, 0.1, "<1.0", KO, ">52.0", OK};
constexpr Cotas_Texto Cotas_CN_300{10, 300, 0.1, "<1.0", KO, ">30.0", OK};
// Unlike the other ratio bounds, a value above the top is KO here as well as one below the bottom.
constexpr Cotas_Texto Cotas_VA{10, 300, 0.1, "<1.0", KO, ">30.0", KO};
constexpr Cotas_Texto Cotas_MER_QPSK{50, 200, 0.1, "<5.0", KO, ">20.0", OK};
constexpr Cotas_Texto Cotas_MER_COFDM{160, 350, 0.1, "<16.0", KO, ">35.0", OK};
constexpr Cotas_Texto Cotas_MER_Portadoras{160, 450, 0.1, "<16.0", KO, ">45.0", OK};
constexpr Cotas_Texto Cotas_MER_QAM{180, 400, 0.1, "<18.0", KO, ">40.0", OK};
constexpr Cotas_Texto Cotas_SNR_ATSC{150, 400, 0.1, "<15.0", KO, ">40.0", OK};
constexpr Cotas_Texto Cotas_SNR_PSK8{50, 220, 0.1, "<5.0", KO, ">22.0", OK};
// The link margins reach their upper bound at equality: the highest shown value is one less.
constexpr Cotas_Texto Cotas_LM_DVBS2{-10, 99, 0.1, "<-1.0", KO, ">10.0", OK};
constexpr Cotas_Texto Cotas_LM_DVBT2{-50, 299, 0.1, "<-5.0", KO, ">30.0", OK};

// The cuts of the BER kinds: exponent in the low byte, mantissa in tenths in the high byte.
constexpr Cortes_BER Cortes_E6_1E2_General{6, 2, 10, ">1.0E-2", true};
constexpr Cortes_BER Cortes_E6_99E2{6, 2, 99, ">9.9E-2"};
constexpr Cortes_BER Cortes_E6_99E2_General{6, 2, 99, ">9.9E-2", true};
constexpr Cortes_BER Cortes_E8_1E2{8, 2, 10, ">1.0E-2"};
constexpr Cortes_BER Cortes_E8_5E4_General{8, 4, 50, ">5.0E-4", true};
constexpr Cortes_BER Cortes_E8_1E3_General{8, 3, 10, ">1.0E-3", true};
constexpr Cortes_BER Cortes_E8_99E2{8, 2, 99, ">9.9E-2"};

// The field strength's fixed limits, tenths of dBuV/m.
constexpr Limites_Cuatro Limites_Campo{670, 850, 570, 900};

// Shared results for "no lock" and "no measurement". Both are KO and are returned by value from
// the switch.
const Medida Sin_Enganche{std::string(Texto_Sin_Enganche), KO};
const Medida Sin_Medida_KO{std::string(Texto_Sin_Medida), KO};

// Graph level pair: a high byte of 255 is a small negative level, any other a positive one.
int Par_Nivel(int bajo, int alto) { return alto == 255 ? bajo - 256 : alto * 256 + bajo; }

// Field strength in linear units from tenths of dBuV/m, in single precision as the meter shows it.
Medida Campo_Lineal(int v) {
  // Any value above 140.0 dBuV/m is shown only as the fixed text and judged KO.
  if (v > 1400) return {">10.00 V/m", KO};
  // dBuV/m to uV/m is 10^(dB/20). For example, v = 600 gives x = 60.0, y = 3.0 and e = 1000 uV/m.
  // That is above 999, so the text is "1.00 mV/m".
  const double x = v * 0.1;
  const float y = static_cast<float>(x * 0.05);
  const float e = static_cast<float>(std::pow(10.0, double(y)));  // uV/m
  if (e > 999.0f && e < 999999.0f)
    return {Formatear_Real(static_cast<float>(e * 0.001), 2) + " mV/m", Estado_Sin_Veredicto};
  if (e > 999999.0f)
    return {Formatear_Real(static_cast<float>(e * 0.000001), 2) + " V/m", Estado_Sin_Veredicto};
  return {Formatear_Real(e, 1) + " uV/m", Estado_Sin_Veredicto};
}

}  // namespace

// The decoder keeps references to the output, the pictures and the limits, so all three must
// outlive it.
TDecodificador_GraphLogs::TDecodificador_GraphLogs(Salida_Textos_Grafica& salida,
                                                   const Imagenes_Veredicto& imagenes,
                                                   const Tipo_Limites& limites)
    : Salida(salida), Imagenes(imagenes), Limites(limites) {}

// Each byte is masked to 8 bits, so wider ints can be passed. Every call replaces Ultima_Medida,
// so callers must read it before the next call.
void TDecodificador_GraphLogs::InterpretarMedida(int clase, int bajo, int alto, int enganche) {
  Ultima_Medida = Decodificar(clase, bajo & 0xFF, alto & 0xFF, enganche & 0xFF);
}

// The verdicts use column p of each profile table. v is the plain 16-bit pair: bajo 0x2C with alto
// 0x01 gives 300.
Medida TDecodificador_GraphLogs::Decodificar(int clase, int bajo, int alto, int enganche) const {
  const Tipo_Limites& L = Limites;
  const int p = Contexto.Indice_Perfil >= 0 && Contexto.Indice_Perfil < Num_Perfiles
                    ? Contexto.Indice_Perfil
                    : 0;
  // The unit index is clamped to the size of Offset_Unidades, so the offset lookup in nivel stays
  // inside the array.
  const int unidad =
      Indice_Unidades >= 0 && Indice_Unidades < int(Offset_Unidades.size()) ? Indice_Unidades : 0;
  const int v = alto * 256 + bajo;

  auto cuatro = [&](const Tabla_Perfiles& ok_min, const Tabla_Perfiles& ok_max,
                    const Tabla_Perfiles& ko_min, const Tabla_Perfiles& ko_max) {
    return Limites_Cuatro{ok_min[p], ok_max[p], ko_min[p], ko_max[p]};
  };
  auto dos = [&](const Tabla_Perfiles& ok, const Tabla_Perfiles& ko) {
    return Limites_Dos{ok[p], ko[p]};
  };
  // When Texto_Nivel gives a state, the value is a bound text and that state stands. Otherwise the
  // four-limit verdict decides. When asked, it uses the OK-first order.
  auto nivel = [&](int x, int estado_mayor, const Limites_Cuatro& l, bool ok_primero = false) {
    const Texto_Cota t = Texto_Nivel(x, Offset_Unidades[unidad], estado_mayor);
    if (t.Estado) return Medida{t.Texto, *t.Estado};
    return Medida{t.Texto, ok_primero ? Veredicto_Cuatro_OK_Primero(x, l) : Veredicto_Cuatro(x, l)};
  };
  // Same rule as nivel: a bound text keeps its own state, and a value inside the bounds is judged
  // against the two limits.
  auto acotado_dos = [](int x, const Cotas_Texto& cotas, const Limites_Dos& l) {
    const Texto_Cota t = Texto_Acotado(x, cotas);
    return Medida{t.Texto, t.Estado ? *t.Estado : Veredicto_Dos(x, l)};
  };
  // A BER is read from the two raw bytes, not from v: the exponent is in bajo and the mantissa in
  // alto.
  auto ber = [&](const Cortes_BER& cortes, const Tabla_Perfiles& ok, const Tabla_Perfiles& ko) {
    const Tasa_BER tasa{bajo, alto};
    const Texto_Cota t = Texto_BER(tasa, cortes);
    return Medida{t.Texto, t.Estado ? *t.Estado : Veredicto_BER(tasa, ok[p], ko[p])};
  };

  switch (clase) {
    // ---- Levels (graph level pair) and channel powers (plain pair)
    case 0:
      // Analogue and FM levels use the graph level pair. For example, bajo 250 with alto 255 is
      // -6, while alto 1 with bajo 44 is 300. Digital channel powers below use the plain pair v.
      return nivel(Par_Nivel(bajo, alto), KO,
                   cuatro(L.AnalogicoT_Nivel_OK_MIN, L.AnalogicoT_Nivel_OK_MAX,
                          L.AnalogicoT_Nivel_KO_MIN, L.AnalogicoT_Nivel_KO_MAX));
    case 19:
      return nivel(Par_Nivel(bajo, alto), KO,
                   cuatro(L.AnalogicoS_Nivel_OK_MIN, L.AnalogicoS_Nivel_OK_MAX,
                          L.AnalogicoS_Nivel_KO_MIN, L.AnalogicoS_Nivel_KO_MAX));
    case 21:
      return nivel(Par_Nivel(bajo, alto), KO,
                   cuatro(L.FM_Nivel_OK_MIN, L.FM_Nivel_OK_MAX, L.FM_Nivel_KO_MIN, L.FM_Nivel_KO_MAX));
    case 3: case 10: case 15: case 27:
      return nivel(v, OK, cuatro(L.DigitalT_Potencia_OK_MIN, L.DigitalT_Potencia_OK_MAX,
                                 L.DigitalT_Potencia_KO_MIN, L.DigitalT_Potencia_KO_MAX));
    case 36:
      return nivel(v, OK, cuatro(L.DVBT2_Potencia_OK_MIN, L.DVBT2_Potencia_OK_MAX,
                                 L.DVBT2_Potencia_KO_MIN, L.DVBT2_Potencia_KO_MAX));
    case 5: case 31:
      return nivel(v, OK, cuatro(L.QPSK_Potencia_OK_MIN, L.QPSK_Potencia_OK_MAX,
                                 L.QPSK_Potencia_KO_MIN, L.QPSK_Potencia_KO_MAX));
    // Same QPSK limits as kinds 5 and 31, but judged with the OK-first verdict order.
    case 22:
      return nivel(v, OK,
                   cuatro(L.QPSK_Potencia_OK_MIN, L.QPSK_Potencia_OK_MAX, L.QPSK_Potencia_KO_MIN,
                          L.QPSK_Potencia_KO_MAX),
                   true);

    // ---- C/N: marked ratio words
    case 1: case 4: case 11: case 37: {
      // Leer_Razon_Marcada splits the word into a value and a mark. The mark only chooses the
      // upper bound. Kind 1 is judged against the analogue limits, 37 against DVB-T2, and 4 and 11
      // against COFDM.
      const Razon_Marcada r = Leer_Razon_Marcada(v);
      const Limites_Dos l = clase == 1    ? dos(L.AnalogicoT_CN_OK, L.AnalogicoT_CN_KO)
                            : clase == 37 ? dos(L.DVBT2_CN_OK, L.DVBT2_CN_KO)
                                          : dos(L.COFDM_CN_OK, L.COFDM_CN_KO);
      return acotado_dos(r.Valor, Cotas_CN(r.Marca), l);
    }
    case 16: {
      const Razon_Marcada r = Leer_Razon_Marcada(v);
      // Bit 0x4000 of the value means "above". The remainder is shown after ">" and judged OK
      // without limits. For example, 0x4000 + 350 gives ">35.0".
      if (r.Valor & 0x4000) return {">" + Texto_Decimas(r.Valor - 0x4000), OK};
      return acotado_dos(r.Valor, Cotas_CN(r.Marca), dos(L.COFDM_CN_OK, L.COFDM_CN_KO));
    }
    // These kinds drop bit 15 of the word before bounding and judging.
    case 28: return acotado_dos(v & 0x7FFF, Cotas_CN_ATSC, dos(L.ATSC_CN_OK, L.ATSC_CN_KO));
    case 6: return acotado_dos(v & 0x7FFF, Cotas_CN_300, dos(L.QPSK_CN_OK, L.QPSK_CN_KO));
    case 20: return acotado_dos(v & 0x7FFF, Cotas_CN_300, dos(L.AnalogicoS_CN_OK, L.AnalogicoS_CN_KO));
    case 23: return acotado_dos(v & 0x7FFF, Cotas_CN_300, dos(L.DVBS2_CN_OK, L.DVBS2_CN_KO));
    case 32: return acotado_dos(v & 0x7FFF, Cotas_CN_300, dos(L.PSK8_CN_OK, L.PSK8_CN_KO));
    case 2: {
      // Bound texts here are always KO. A value inside the bounds gets a four-limit verdict, not a
      // two-limit one.
      const Texto_Cota t = Texto_Acotado(v, Cotas_VA);
      if (t.Estado) return {t.Texto, *t.Estado};
      return {t.Texto, Veredicto_Cuatro(v, cuatro(L.AnalogicoT_VA_OK_MIN, L.AnalogicoT_VA_OK_MAX,
                                                  L.AnalogicoT_VA_KO_MIN, L.AnalogicoT_VA_KO_MAX))};
    }

    // ---- MER and signal-to-noise ratios: plain pair, the lock test first
    case 8:
      // The lock test comes first: with lock byte 0 the word is never read.
      if (enganche == 0) return Sin_Enganche;
      return acotado_dos(v, Cotas_MER_QPSK, dos(L.QPSK_MER_OK, L.QPSK_MER_KO));
    case 13:
      // Kind 13 reports no measurement only when both the lock byte and the word are 0. Kind 50
      // reports it on a zero word alone.
      if (enganche == 0 && v == 0) return Sin_Medida_KO;
      return acotado_dos(v, Cotas_MER_COFDM, dos(L.COFDM_MER_OK, L.COFDM_MER_KO));
    case 50:
      if (v == 0) return Sin_Medida_KO;
      return acotado_dos(v, Cotas_MER_Portadoras, dos(L.COFDM_MER_OK, L.COFDM_MER_KO));
    case 18:
      if (enganche == 0) return Sin_Enganche;
      return acotado_dos(v, Cotas_MER_QAM, dos(L.QAM_MER_OK, L.QAM_MER_KO));
    case 26:
      if (enganche == 0) return Sin_Enganche;
      // Kind 26 has no bound texts: any word is shown in tenths and judged against the two limits.
      return {Texto_Decimas(v), Veredicto_Dos(v, dos(L.DVBS2_MER_OK, L.DVBS2_MER_KO))};
    case 30:
      if (enganche == 0) return Sin_Enganche;
      return acotado_dos(v, Cotas_SNR_ATSC, dos(L.ATSC_SNR_OK, L.ATSC_SNR_KO));
    case 34:
      if (enganche == 0) return Sin_Enganche;
      return acotado_dos(v, Cotas_SNR_PSK8, dos(L.PSK8_SNR_OK, L.PSK8_SNR_KO));

    // ---- Link margins: 16-bit signed words
    case 24:
      // A zero word counts as no lock only with lock byte 0 or 255. Any other lock byte lets 0
      // through as a margin of 0.0.
      if (v == 0 && (enganche == 0 || enganche == 255)) return Sin_Enganche;
      // The word is read as signed 16 bits. For example, 65526 is -10, the lower bound shown as
      // "<-1.0".
      return acotado_dos(Palabra_Con_Signo(v), Cotas_LM_DVBS2, dos(L.DVBS2_LM_OK, L.DVBS2_LM_KO));
    case 39: case 539:
      if (enganche == 0) return Sin_Enganche;
      return acotado_dos(Palabra_Con_Signo(v), Cotas_LM_DVBT2, dos(L.DVBT2_LM_OK, L.DVBT2_LM_KO));

    // ---- Bit error rates: graph BER pair
    case 7:
      // These kinds treat a zero exponent byte as no lock. Kinds 17, 29 and 33 below test the
      // whole word instead.
      if (bajo == 0) return Sin_Enganche;
      return ber(Cortes_E6_1E2_General, L.QPSK_CBER_OK, L.QPSK_CBER_KO);
    case 12:
      if (bajo == 0) return Sin_Enganche;
      return ber(Cortes_E6_99E2, L.COFDM_CBER_OK, L.COFDM_CBER_KO);
    case 17:
      if (v == 0) return Sin_Enganche;
      return ber(Cortes_E8_1E2, L.QAM_CBER_OK, L.QAM_CBER_KO);
    case 25:
      if (bajo == 0) return Sin_Enganche;
      return ber(Cortes_E6_99E2, L.DVBS2_CBER_OK, L.DVBS2_CBER_KO);
    case 29:
      if (v == 0) return Sin_Enganche;
      return ber(Cortes_E8_5E4_General, L.ATSC_VBER_OK, L.ATSC_VBER_KO);
    case 33:
      if (v == 0) return Sin_Enganche;
      return ber(Cortes_E8_5E4_General, L.PSK8_VBER_OK, L.PSK8_VBER_KO);
    case 38:
      if (bajo == 0) return Sin_Enganche;
      return ber(Cortes_E6_99E2_General, L.DVBT2_LDPCBER_OK, L.DVBT2_LDPCBER_KO);
    case 114:
      if (enganche == 0 && v == 0) return Sin_Medida_KO;
      return ber(Cortes_E8_1E3_General, L.COFDM_VBER_OK, L.COFDM_VBER_KO);
    case 512:
      // With lock but a zero exponent byte, the rate is shown as above 1.0E-3 and judged KO.
      if (bajo == 0) return enganche == 0 ? Sin_Enganche : Medida{">1.0E-3", KO};
      return ber(Cortes_E8_99E2, L.COFDM_VBER_OK, L.COFDM_VBER_KO);

    // ---- Step-coded VBER
    case 9: case 14: {
      // Without lock, kind 9 reports no lock and kind 14 reports no measurement.
      if (enganche == 0) return clase == 9 ? Sin_Enganche : Sin_Medida_KO;
      // The step code is the top four bits of the word, so it is always 0..15. For example, 0x4123
      // gives code 4, "1.0E-7".
      const std::string paso = BuscavBER(v >> 12);
      const int estado = clase == 9 ? Veredicto_Texto_BER(paso, L.QPSK_VBER_OK[p], L.QPSK_VBER_KO[p])
                                    : Veredicto_Texto_BER(paso, L.COFDM_VBER_OK[p], L.COFDM_VBER_KO[p]);
      // Kind 9 and the bound texts keep the step text as it is. Only kind 14 reshapes the
      // mantissa.
      if (clase == 9 || paso.find_first_of("<>") != std::string::npos) return {paso, estado};
      // Every step text is d.dE-d: the mantissa in the general form, so 1.0E-7 shows as 1E-7.
      const double mantisa = Texto_A_Real(paso.substr(0, 3)).value_or(0.0);
      // The exponent is the text's last character, which is enough since every step exponent has
      // one digit. "2.5E-8" stays "2.5E-8"; "1.0E-6" becomes "1E-6".
      return {Real_A_Texto(mantisa) + "E-" + paso.substr(paso.size() - 1), estado};
    }

    // ---- Field strength and level difference
    case 35:
      // Field strength is judged against fixed limits, the same for every profile.
      if (v > 1400) return {">140.0", KO};
      return {Texto_Decimas(v), Veredicto_Cuatro(v, Limites_Campo)};
    case 135: return Campo_Lineal(v);
    case 136: return {Texto_Decimas(Palabra_Nivel(v)), Estado_Sin_Veredicto};

    default: return {};
  }
}

std::string TDecodificador_GraphLogs::BuscavBER(int codigo) {
  static constexpr std::array<std::string_view, 16> textos{
      "<1.0E-8", "2.5E-8", "5.0E-8", "7.5E-8", "1.0E-7", "2.5E-7", "5.0E-7", "7.5E-7",
      "1.0E-6",  "2.5E-6", "5.0E-6", "7.5E-6", "1.0E-5", "2.5E-5", "5.0E-5", ">1.0E-4"};
  // A code outside 0..15 gives the first text instead of indexing past the table.
  if (codigo < 0 || codigo >= int(textos.size())) return std::string(textos[0]);
  return std::string(textos[codigo]);
}

std::string TDecodificador_GraphLogs::BuscaCHBER(int codigo) { return ::BuscaCHBER(codigo); }

bool TDecodificador_GraphLogs::VersionNuevaPotOptica(std::string_view modelo,
                                                     std::string_view firmware) {
  return ::VersionNuevaPotOptica(modelo, firmware);
}

// Fills Valor_Optico and Texto_Unidad_Optica from a power in tenths of dBm.
void TDecodificador_GraphLogs::Corrige_Medida_Optica(int potencia) {
  Contexto_GraphLogs& c = Contexto;
  switch (c.Unidad_Optica) {
    case 1: {
      // The meter works in 1/32 dB steps.
      const double pasos = std::trunc(double(int64_t{potencia} * 32) * 0.1);
      double mw = std::pow(10.0, pasos * 0.03125 * 0.1);
      // Where the two-decimal text rounds up, the meter shows one thousandth of a mW less.
      if (Texto_A_Real(Formatear_Real_Variable(mw, 1, 2)).value_or(mw) > mw) mw -= 0.001;
      if (mw >= 1.0) {
        c.Valor_Optico = mw;
        c.Texto_Unidad_Optica = "mW";
      } else {
        c.Valor_Optico = mw * 1000.0;
        c.Texto_Unidad_Optica = "uW";
      }
      break;
    }
    case 2:
      // The reference is stored as a 16-bit word. A word above 32768 is made negative and written
      // back, so later calls do not convert it again. For example, 65436 becomes -100.
      if (c.Referencia_Optica > 32768) c.Referencia_Optica -= 65536;
      // The value is the difference in tenths. For example, power -50 with reference -100 gives
      // 5.0 dB.
      c.Valor_Optico = (int64_t{potencia} - c.Referencia_Optica) * 0.1;
      c.Texto_Unidad_Optica = "dB";
      break;
    default:
      // Mode 0 and any unknown mode show the power itself in dBm.
      c.Valor_Optico = potencia * 0.1;
      c.Texto_Unidad_Optica = "dBm";
      break;
  }
}

// ---- Settings block ------------------------------------------------------------------------------

namespace {
// Least significant byte first: 0x1234 is written as 0x34, then 0x12.
void Poner_U16(uint8_t* b, uint16_t valor) {
  b[0] = static_cast<uint8_t>(valor & 0xFF);
  b[1] = static_cast<uint8_t>(valor >> 8);
}
}  // namespace

// The block starts all zero, so bytes a kind does not write stay 0. Bit 7 of the kind is masked
// off before the kind is chosen.
Bloque_Grafica Bloque_Ajustes_Grafica(const Tipo_Grafica& g) {
  Bloque_Grafica b{};
  const Tipo_Ajustes& a = g.Ajustes;
  const uint8_t clase = g.Clase & 0x7F;
  if (Es_Espectro(clase)) {
    Poner_U16(&b[0], a.Espectro.Span);
    Poner_U16(&b[2], a.Espectro.Ancho_Resolucion);
    Poner_U16(&b[4], a.Espectro.Valor3);
    b[6] = a.Espectro.Nivel_Referencia;
    Poner_U16(&b[8], a.Espectro.Valor4);
    b[10] = a.Espectro.Escala;
  } else if (clase == 4) {
    b[0] = a.Constelacion.Valor1;
    b[1] = a.Constelacion.Valor2;
    Poner_U16(&b[2], a.Constelacion.Valor3);
    b[4] = a.Constelacion.Valor4;
    b[5] = a.Constelacion.Valor5;
    std::memcpy(&b[6], a.Constelacion.Bytes, 4);
  } else if (clase == 5) {
    Poner_U16(&b[0], a.Clase5.Valor1);
    b[2] = a.Clase5.Valor2;
    std::memcpy(&b[3], a.Clase5.Bytes, 7);
  } else if (clase == 6 || clase == 9) {
    std::memcpy(&b[0], a.Ecos.Bytes, 4);
    for (int i = 0; i < 3; ++i) Poner_U16(&b[4 + 2 * i], a.Ecos.Valores[i]);
  } else if (clase == 7 || clase == 8) {
    b[0] = a.MER.Valor1;
    b[1] = a.MER.Valor2;
    for (int i = 0; i < 4; ++i) Poner_U16(&b[2 + 2 * i], a.MER.Valores[i]);
  }
  // The measurement bytes and the further bytes are copied for every kind, including kinds without
  // settings.
  std::memcpy(&b[12], g.Datos_Medida, sizeof g.Datos_Medida);
  std::memcpy(&b[24], g.Datos_Extra, sizeof g.Datos_Extra);
  return b;
}

// Builds the whole block only to keep byte 10. That byte is the scale byte of a spectrum and
// always 0 for every other kind.
void Contexto_GraphLogs::Grafica_Seleccionada(const Tipo_Grafica& grafica) {
  Clase_Grafica_Actual = grafica.Clase & 0x7F;
  Byte10_Grafica_Actual = Bloque_Ajustes_Grafica(grafica)[10];
}

// Each of the four lookups is given the English default held in the struct.
Palabras_GraphLogs Buscar_Palabras_GraphLogs() {
  Palabras_GraphLogs p;
  p.Niv = Texto_Idioma("Niv.", p.Niv);
  p.Nivel = Texto_Idioma("Nivel", p.Nivel);
  p.Posicion = Texto_Idioma("Posici\xF3n", p.Posicion);
  p.Num_Ecos = Texto_Idioma("N. ecos", p.Num_Ecos);
  return p;
}
