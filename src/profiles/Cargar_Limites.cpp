#include "Cargar_Limites.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "Dialogos.h"
#include "Fichero_Ini.h"
#include "Globales.h"
#include "Limites_Toma.h"
#include "Numeros.h"
#include "Textos.h"

namespace {

using T = Tabla_Limite;

// A key read into a table: the key's stem and the table it fills (the same stem unless the
// North-American loader reads the DVB-T or DVB-S C/N keys a second time into ATSC or 8PSK tables).
struct Lectura {
  std::string_view clave;
  T tabla;
};
constexpr Lectura L(T t) { return {Raices_Limites[int(t)], t}; }
constexpr Lectura L(T clave, T tabla) { return {Raices_Limites[int(clave)], tabla}; }
using Lecturas = std::initializer_list<Lectura>;

const Lecturas Analogico_Terrestre = {
    L(T::AnalogicoT_Nivel_KO_MIN), L(T::AnalogicoT_Nivel_OK_MIN), L(T::AnalogicoT_Nivel_KO_MAX),
    L(T::AnalogicoT_Nivel_OK_MAX), L(T::AnalogicoT_CN_KO),        L(T::AnalogicoT_CN_OK),
    L(T::AnalogicoT_SN_KO),        L(T::AnalogicoT_SN_OK),        L(T::AnalogicoT_VA_KO_MIN),
    L(T::AnalogicoT_VA_OK_MIN),    L(T::AnalogicoT_VA_KO_MAX),    L(T::AnalogicoT_VA_OK_MAX)};
const Lecturas Analogico_Satelite = {
    L(T::AnalogicoS_Nivel_KO_MIN), L(T::AnalogicoS_Nivel_OK_MIN), L(T::AnalogicoS_Nivel_KO_MAX),
    L(T::AnalogicoS_Nivel_OK_MAX), L(T::AnalogicoS_CN_KO),        L(T::AnalogicoS_CN_OK)};
const Lecturas Bloque_CTB = {L(T::CTB_OK), L(T::CTB_KO), L(T::CSO_OK), L(T::CSO_KO), L(T::HUM_OK), L(T::HUM_KO)};
const Lecturas FM_Y_Potencia_Terrestre = {
    L(T::FM_Nivel_KO_MIN),          L(T::FM_Nivel_OK_MIN),          L(T::FM_Nivel_KO_MAX),
    L(T::FM_Nivel_OK_MAX),          L(T::DigitalT_Potencia_KO_MIN), L(T::DigitalT_Potencia_OK_MIN),
    L(T::DigitalT_Potencia_KO_MAX), L(T::DigitalT_Potencia_OK_MAX), L(T::DigitalT_CN_KO),
    L(T::DigitalT_CN_OK)};
const Lecturas DVBT_Europeo = {L(T::COFDM_CN_KO),   L(T::COFDM_CN_OK),   L(T::COFDM_CBER_KO),
                               L(T::COFDM_CBER_OK), L(T::COFDM_VBER_KO), L(T::COFDM_VBER_OK),
                               L(T::COFDM_MER_KO),  L(T::COFDM_MER_OK)};
const Lecturas DVBT_Norteamericano = {L(T::COFDM_CN_KO), L(T::COFDM_CN_OK), L(T::COFDM_CBER_KO),
                                      L(T::COFDM_CBER_OK)};
const Lecturas Cable_Y_Satelite = {
    L(T::QAM_CN_KO),          L(T::QAM_CN_OK),          L(T::QAM_CBER_KO),
    L(T::QAM_CBER_OK),        L(T::QAM_MER_KO),         L(T::QAM_MER_OK),
    L(T::QPSK_Potencia_KO_MIN), L(T::QPSK_Potencia_OK_MIN), L(T::QPSK_Potencia_KO_MAX),
    L(T::QPSK_Potencia_OK_MAX), L(T::QPSK_CN_KO),         L(T::QPSK_CN_OK),
    L(T::QPSK_CBER_KO),       L(T::QPSK_CBER_OK),       L(T::QPSK_VBER_KO),
    L(T::QPSK_VBER_OK),       L(T::QPSK_MER_KO),        L(T::QPSK_MER_OK),
    L(T::DVBS2_CN_KO),        L(T::DVBS2_CN_OK),        L(T::DVBS2_LM_KO),
    L(T::DVBS2_LM_OK),        L(T::DVBS2_CBER_KO),      L(T::DVBS2_CBER_OK),
    L(T::DVBS2_CHBER_KO),     L(T::DVBS2_CHBER_OK),     L(T::DVBS2_MER_KO),
    L(T::DVBS2_MER_OK)};
const Lecturas DVBT2 = {L(T::DVBT2_CN_KO),       L(T::DVBT2_CN_OK),       L(T::DVBT2_LM_KO),
                        L(T::DVBT2_LM_OK),       L(T::DVBT2_LDPCBER_KO),  L(T::DVBT2_LDPCBER_OK),
                        L(T::DVBT2_BCHBER_KO),   L(T::DVBT2_BCHBER_OK),   L(T::DVBT2_MER_KO),
                        L(T::DVBT2_MER_OK)};
const Lecturas Bloque_Optico = {L(T::POTENCIA_OPTICA_OK), L(T::POTENCIA_OPTICA_KO),
                                L(T::ATENUACION_OPTICA_OK), L(T::ATENUACION_OPTICA_KO)};
// ATSC and 8PSK: their C/N from the DVB-T and DVB-S C/N keys, read again.
const Lecturas ATSC_Y_PSK8 = {
    L(T::COFDM_CN_OK, T::ATSC_CN_OK), L(T::COFDM_CN_KO, T::ATSC_CN_KO), L(T::ATSC_SNR_OK),
    L(T::ATSC_SNR_KO),                L(T::ATSC_VBER_OK),               L(T::ATSC_VBER_KO),
    L(T::QPSK_CN_OK, T::PSK8_CN_OK),  L(T::QPSK_CN_KO, T::PSK8_CN_KO),  L(T::PSK8_SNR_OK),
    L(T::PSK8_SNR_KO),                L(T::PSK8_VBER_OK),               L(T::PSK8_VBER_KO)};

struct Defecto {
  T tabla;
  int32_t valor;
};
constexpr Defecto Defectos_CTB[] = {{T::CTB_OK, 520}, {T::CTB_KO, 500}, {T::CSO_OK, 520},
                                    {T::CSO_KO, 500}, {T::HUM_OK, 100}, {T::HUM_KO, 120}};
constexpr Defecto Defectos_Opticos[] = {{T::POTENCIA_OPTICA_OK, 20}, {T::POTENCIA_OPTICA_KO, 5},
                                        {T::ATENUACION_OPTICA_OK, -15}, {T::ATENUACION_OPTICA_KO, -20}};
constexpr Defecto Atenuacion_RF[] = {{T::OK_MINIMO_ATENUACION_RF, -50}, {T::OK_MAXIMO_ATENUACION_RF, 50},
                                     {T::KO_MINIMO_ATENUACION_RF, -150}, {T::KO_MAXIMO_ATENUACION_RF, 150}};

std::string Ruta(const std::string& fichero) { return fichero == "0" ? Fichero_Configuracion : fichero; }

// Whether no key of a guarded block is there in any profile: settings of a version from before
// the block, not damage.
template <class Presente>
bool Bloque_Ausente(const Lecturas& bloque, Presente presente) {
  for (int p = 0; p < Num_Perfiles; ++p)
    for (const Lectura& l : bloque)
      if (presente(l.clave, p)) return false;
  return true;
}

Tipo_Limites Limites_Primer_Arranque();

bool Sin_Texto(const std::string& texto) {
  return std::all_of(texto.begin(), texto.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

// One load: the file read once, into a copy of the base.
class Carga {
 public:
  // The settings stand in for what a first start writes wherever they lack it: wholly when they
  // cannot be read (never written, and named to the user at start), else key by key.
  Carga(const std::string& fichero, const Tipo_Limites& base)
      : ini_(Ruta(fichero)), limites_(base), ajustes_(fichero == "0"), ilegibles_(ajustes_ && !ini_.Legible()) {}

  // Every key of the list into element p of its table; false at the first key of a profile
  // file that is missing or no 32-bit integer, which is kept for the notice.
  bool Leer(const Lecturas& lecturas, int p) {
    for (const Lectura& l : lecturas) {
      std::string clave = Clave_Limite(l.clave, p);
      std::optional<int32_t> valor;
      if (!ilegibles_) valor = Texto_A_Entero(ini_.Leer_Texto(std::string(Seccion_Limites), clave, ""));
      if (!valor && ajustes_) {
        valor = Iniciales().Tabla(*Numero_Tabla(l.clave))[p];
        Reemplazada(clave);
      }
      if (!valor) {
        fallida_ = std::move(clave);
        return false;
      }
      limites_.Tabla(l.tabla)[p] = *valor;
    }
    return true;
  }
  // A block whose bad key gives the whole block of the profile its defaults (a profile file's).
  // Settings written before the block existed lack it in every profile: it takes its first-start
  // values, which the start writes, without a word.
  template <size_t N>
  void Leer_Bloque(const Lecturas& lecturas, const Defecto (&defectos)[N], int p) {
    if (ajustes_ && !ilegibles_ && Bloque_Ausente(lecturas, [this](std::string_view raiz, int q) {
          return ini_.Existe_Clave(std::string(Seccion_Limites), Clave_Limite(raiz, q));
        })) {
      for (const Lectura& l : lecturas) limites_.Tabla(l.tabla)[p] = Iniciales().Tabla(l.tabla)[p];
      return;
    }
    if (Leer(lecturas, p)) return;
    Poner(defectos, p);
    fallida_.clear();
  }
  template <size_t N>
  void Poner(const Defecto (&valores)[N], int p) {
    for (const Defecto& d : valores) limites_.Tabla(d.tabla)[p] = d.valor;
  }
  void Copiar(T desde, T hacia, int p) { limites_.Tabla(hacia)[p] = limites_.Tabla(desde)[p]; }
  void Copiar_Potencia_DVBT2(int p) {
    Copiar(T::DigitalT_Potencia_OK_MIN, T::DVBT2_Potencia_OK_MIN, p);
    Copiar(T::DigitalT_Potencia_OK_MAX, T::DVBT2_Potencia_OK_MAX, p);
    Copiar(T::DigitalT_Potencia_KO_MIN, T::DVBT2_Potencia_KO_MIN, p);
    Copiar(T::DigitalT_Potencia_KO_MAX, T::DVBT2_Potencia_KO_MAX, p);
  }
  // The analogue keys of profile p with the CTB/CSO/HUM block and the RF constants, which stand
  // after the analogue-satellite keys in profile 0 and before them in the others.
  bool Leer_Analogicos(int p) {
    if (!Leer(Analogico_Terrestre, p)) return false;
    if (p == 0 && !Leer(Analogico_Satelite, p)) return false;
    Leer_Bloque(Bloque_CTB, Defectos_CTB, p);
    Poner(Atenuacion_RF, p);
    return p == 0 || Leer(Analogico_Satelite, p);
  }

  // A profile with no name in the settings gets the one a first start gives it.
  std::string Nombre(int p) {
    if (ilegibles_) return Nombre_Perfil_Inicial(p);
    std::string nombre = ini_.Leer_Texto(std::string(Seccion_Limites), Clave_Nombre_Perfil(p), "");
    if (ajustes_ && Sin_Texto(nombre)) {
      Reemplazada(Clave_Nombre_Perfil(p));
      return Nombre_Perfil_Inicial(p);
    }
    return nombre;
  }
  // False when a profile file cannot be read or is too large: the load fails with nothing read.
  bool Legible() const { return ini_.Legible() || ajustes_; }
  std::string Zona() const { return ini_.Leer_Texto(std::string(Seccion_Limites), std::string(Clave_Zona), ""); }

  Resultado_Carga Leida(const std::array<std::string, Num_Perfiles>& nombres) const {
    return {{limites_, nombres}, std::nullopt, reemplazadas_};
  }
  Resultado_Carga Fallida() const { return {{limites_, {}}, Fallo_Carga{Fallo_Carga::Motivo::Clave, fallida_}, {}}; }

 private:
  const Tipo_Limites& Iniciales() {
    if (!iniciales_) iniciales_ = Limites_Primer_Arranque();
    return *iniciales_;
  }
  // Named once, even where a key is read twice (the North-American ATSC and 8PSK C/N); not at
  // all when the whole file stands in.
  void Reemplazada(const std::string& clave) {
    if (!ilegibles_ && std::find(reemplazadas_.begin(), reemplazadas_.end(), clave) == reemplazadas_.end())
      reemplazadas_.push_back(clave);
  }

  Lectura_Ini ini_;
  Tipo_Limites limites_;
  const bool ajustes_;
  const bool ilegibles_;
  std::string fallida_;
  std::optional<Tipo_Limites> iniciales_;
  std::vector<std::string> reemplazadas_;
};

Resultado_Carga Ilegible(const std::string& ruta) { return {{}, Fallo_Carga{Fallo_Carga::Motivo::Fichero, ruta}, {}}; }

Resultado_Carga Leer_Europeo(const std::string& fichero, const Tipo_Limites& base) {
  Carga carga(fichero, base);
  if (!carga.Legible()) return Ilegible(Ruta(fichero));
  std::array<std::string, Num_Perfiles> nombres;
  for (int p = 0; p < Num_Perfiles; ++p) {
    nombres[p] = carga.Nombre(p);
    if (Codigo_Idioma == "ru") nombres[p] = Traduce(Codigo_Idioma, nombres[p]);
  }
  for (int p = 0; p < Num_Perfiles; ++p) {
    bool bien = carga.Leer_Analogicos(p) && carga.Leer(FM_Y_Potencia_Terrestre, p) &&
                carga.Leer(DVBT_Europeo, p) && carga.Leer(Cable_Y_Satelite, p);
    if (bien) carga.Copiar_Potencia_DVBT2(p);
    if (!bien || !carga.Leer(DVBT2, p)) return carga.Fallida();
    carga.Leer_Bloque(Bloque_Optico, Defectos_Opticos, p);
  }
  return carga.Leida(nombres);
}

Resultado_Carga Leer_Norteamericano(const std::string& fichero, const Tipo_Limites& base) {
  Carga carga(fichero, base);
  if (!carga.Legible()) return Ilegible(Ruta(fichero));
  if (fichero != "0" && (carga.Zona() == Valor_Zona_USA) != Zona_USA)
    return {{}, Fallo_Carga{Fallo_Carga::Motivo::Zona, fichero}, {}};
  std::array<std::string, Num_Perfiles> nombres;
  for (int p = 0; p < Num_Perfiles; ++p) nombres[p] = carga.Nombre(p);
  for (int p = 0; p < Num_Perfiles; ++p) {
    if (!(carga.Leer_Analogicos(p) && carga.Leer(FM_Y_Potencia_Terrestre, p) &&
          carga.Leer(DVBT_Norteamericano, p) && carga.Leer(Cable_Y_Satelite, p) &&
          carga.Leer(ATSC_Y_PSK8, p)))
      return carga.Fallida();
    // The DVB-T2 tables follow the DVB-T ones (the DVB-T VBER and MER as the base holds them,
    // unread); the link margins are fixed.
    carga.Copiar_Potencia_DVBT2(p);
    carga.Copiar(T::COFDM_CN_OK, T::DVBT2_CN_OK, p);
    carga.Copiar(T::COFDM_CN_KO, T::DVBT2_CN_KO, p);
    carga.Copiar(T::COFDM_CBER_OK, T::DVBT2_LDPCBER_OK, p);
    carga.Copiar(T::COFDM_CBER_KO, T::DVBT2_LDPCBER_KO, p);
    carga.Copiar(T::COFDM_VBER_OK, T::DVBT2_BCHBER_OK, p);
    carga.Copiar(T::COFDM_VBER_KO, T::DVBT2_BCHBER_KO, p);
    carga.Copiar(T::COFDM_MER_OK, T::DVBT2_MER_OK, p);
    carga.Copiar(T::COFDM_MER_KO, T::DVBT2_MER_KO, p);
    const Defecto margenes[] = {{T::DVBT2_LM_KO, 30 + p}, {T::DVBT2_LM_OK, 60 + p}};
    carga.Poner(margenes, p);
  }
  return carga.Leida(nombres);
}

// The key stems one profile's load reads, each with whether it lies in a guarded block (a key
// that may be missing).
struct Raiz_Leida {
  std::string_view raiz;
  bool guardada;
};
std::vector<Raiz_Leida> Raices_Leidas(Juego_Limites juego) {
  const bool usa = juego == Juego_Limites::USA;
  const Lecturas* grupos[] = {&Analogico_Terrestre, &Analogico_Satelite, &FM_Y_Potencia_Terrestre,
                              usa ? &DVBT_Norteamericano : &DVBT_Europeo, &Cable_Y_Satelite,
                              usa ? &ATSC_Y_PSK8 : &DVBT2};
  std::vector<Raiz_Leida> raices;
  for (const Lecturas* g : grupos)
    for (const Lectura& l : *g) raices.push_back({l.clave, false});
  for (const Lectura& l : Bloque_CTB) raices.push_back({l.clave, true});
  if (!usa)
    for (const Lectura& l : Bloque_Optico) raices.push_back({l.clave, true});
  return raices;
}

// The limits a first start writes into the settings (Completar_Limites_Ausentes): the European
// set's built-in outlet profile, and the North-American one for the keys only that set reads.
Tipo_Limites Limites_Primer_Arranque() {
  Tipo_Limites l = Limites_Perfil_Toma(Juego_Limites::USA);
  const Tipo_Limites europeo = Limites_Perfil_Toma(Juego_Limites::Europeo);
  for (const Raiz_Leida& r : Raices_Leidas(Juego_Limites::Europeo)) {
    const int t = *Numero_Tabla(r.raiz);
    for (int p = 0; p < Num_Perfiles; ++p) l.Tabla(t)[p] = europeo.Tabla(t)[p];
  }
  return l;
}

std::string Minusculas(std::string texto) {
  for (char& c : texto)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return texto;
}

}  // namespace

bool Completar_Limites_Ausentes(std::vector<std::string>* claves) {
  const Fichero_Ini ini(Fichero_Configuracion);
  const std::string seccion(Seccion_Limites);
  std::set<std::string> presentes;
  for (const std::string& clave : ini.Leer_Claves(seccion)) presentes.insert(Minusculas(clave));
  auto presente = [&](std::string_view raiz, int p) { return presentes.count(Minusculas(Clave_Limite(raiz, p))) > 0; };

  std::vector<Fichero_Ini::Escritura> lote;
  const Tipo_Limites iniciales = Limites_Primer_Arranque();
  std::set<std::string> puestas;
  for (Juego_Limites juego : {Juego_Limites::Europeo, Juego_Limites::USA}) {
    const auto raices = Raices_Leidas(juego);
    std::set<std::string_view> del_otro;
    for (const Raiz_Leida& r : Raices_Leidas(juego == Juego_Limites::USA ? Juego_Limites::Europeo : Juego_Limites::USA))
      del_otro.insert(r.raiz);
    auto propia = [&](const Raiz_Leida& r) { return del_otro.count(r.raiz) == 0; };
    // Only the keys a load cannot do without decide: all missing, or all of this set's own
    // missing beside a complete common part (what the other set's saver leaves), is absence; any
    // other gap is damage, which the loader reports.
    bool todas_ausentes = true, propias_ausentes = true, comunes_presentes = true;
    for (int p = 0; p < Num_Perfiles; ++p)
      for (const Raiz_Leida& r : raices) {
        if (r.guardada) continue;
        const bool esta = presente(r.raiz, p);
        if (esta) todas_ausentes = false;
        if (propia(r))
          propias_ausentes = propias_ausentes && !esta;
        else
          comunes_presentes = comunes_presentes && esta;
      }
    if (!todas_ausentes && !(propias_ausentes && comunes_presentes)) continue;
    for (int p = 0; p < Num_Perfiles; ++p)
      for (const Raiz_Leida& r : raices) {
        if (!(todas_ausentes || propia(r)) || presente(r.raiz, p)) continue;
        const std::string clave = Clave_Limite(r.raiz, p);
        if (!puestas.insert(Minusculas(clave)).second) continue;
        lote.push_back({seccion, clave, std::to_string(iniciales.Tabla(*Numero_Tabla(r.raiz))[p])});
      }
  }
  if (!lote.empty()) {
    for (int p = 0; p < Num_Perfiles; ++p)
      if (Sin_Texto(ini.Leer_Texto(seccion, Clave_Nombre_Perfil(p), "")))
        lote.push_back({seccion, Clave_Nombre_Perfil(p), Nombre_Perfil_Inicial(p)});
    if (claves)
      for (const Fichero_Ini::Escritura& e : lote) claves->push_back(e.clave);
  }
  // A guarded block that no profile holds (settings of a version from before it) is written
  // whole; the loads take the same values without naming them, written or not.
  for (const Lecturas* bloque : {&Bloque_CTB, &Bloque_Optico}) {
    if (!Bloque_Ausente(*bloque, presente)) continue;
    for (int p = 0; p < Num_Perfiles; ++p)
      for (const Lectura& l : *bloque) {
        const std::string clave = Clave_Limite(l.clave, p);
        if (puestas.insert(Minusculas(clave)).second)
          lote.push_back({seccion, clave, std::to_string(iniciales.Tabla(l.tabla)[p])});
      }
  }
  return lote.empty() || ini.Escribir_Lote(lote);
}

bool Clave_Tomada_Del_Otro_Juego(Juego_Limites juego, const std::string& clave) {
  if (juego != Juego_Limites::USA) return false;
  const auto tabla = Tabla_De_Clave(clave);
  if (!tabla) return false;
  const std::string_view raiz = Raices_Limites[tabla->tabla];
  auto en = [raiz](const Lecturas& lecturas) {
    return std::any_of(lecturas.begin(), lecturas.end(), [raiz](const Lectura& l) { return l.clave == raiz; });
  };
  return (en(DVBT_Europeo) && !en(DVBT_Norteamericano)) || en(Bloque_Optico);
}

Resultado_Carga Leer_Limites(Juego_Limites juego, const std::string& fichero, const Tipo_Limites& base) {
  return juego == Juego_Limites::USA ? Leer_Norteamericano(fichero, base) : Leer_Europeo(fichero, base);
}

void Avisar_Fallo_Carga(Juego_Limites juego, const Fallo_Carga& fallo) {
  if (fallo.motivo == Fallo_Carga::Motivo::Zona) {
    ShowMessage("Invalid file");
    return;
  }
  // The set's word first, as every installer knows it; the place of the fault under it.
  std::string texto = juego == Juego_Limites::USA ? "Error DOS" : "Error";
  texto += '\n';
  texto += fallo.motivo == Fallo_Carga::Motivo::Clave ? "[" + std::string(Seccion_Limites) + "] " + fallo.detalle
                                                       : fallo.detalle;
  Dialogos_Programa().Caja_Mensaje(texto, "", Botones_Dialogo::Aceptar, Icono_Dialogo::Aviso);
}

std::optional<Limites_Y_Nombres> Cargar_de_Configuracion(Juego_Limites juego, const std::string& fichero,
                                                         const Tipo_Limites& base) {
  Resultado_Carga r = Leer_Limites(juego, fichero, base);
  if (r.fallo) {
    Avisar_Fallo_Carga(juego, *r.fallo);
    return std::nullopt;
  }
  return std::move(r.leidos);
}
