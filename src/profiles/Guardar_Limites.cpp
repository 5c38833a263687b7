#include "Guardar_Limites.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "Dialogos.h"
#include "Edits_Limites.h"
#include "Fichero_Ini.h"
#include "Globales.h"
#include "Limites_En_Vigor.h"
#include "Progreso.h"
#include "Textos.h"

namespace {

using T = Tabla_Limite;

// A key written for every profile, and the table its value comes from.
struct Clave_Escrita {
  std::string raiz;
  int tabla;
};

class Lista_Claves {
 public:
  Lista_Claves& Clave(std::string_view raiz, std::string_view fuente = {}) {
    auto tabla = Numero_Tabla(fuente.empty() ? raiz : fuente);
    if (!tabla) std::abort();  // a key list naming no table: a fault of the lists below
    claves_.push_back({std::string(raiz), *tabla});
    return *this;
  }
  // A group in its usual write order, each key from the table of the same limit of `fuente`.
  Lista_Claves& Grupo(std::string_view raiz, Grupo_Limites grupo, std::string_view fuente = {}) {
    for (std::string_view limite : Limites_Del_Grupo(grupo))
      Clave(Nombre_Limite(raiz, limite), Nombre_Limite(fuente.empty() ? raiz : fuente, limite));
    return *this;
  }
  Lista_Claves& Cinco(std::string_view raiz, std::string_view fuente = {}) {
    return Grupo(raiz, Grupo_Limites::Cinco_Zonas, fuente);
  }
  Lista_Claves& Par(std::string_view raiz, std::string_view fuente = {}) {
    return Grupo(raiz, Grupo_Limites::KO_OK, fuente);
  }
  Lista_Claves& Nivel_Satelite() {
    // The analogue-satellite level keys have an order of their own.
    return Clave("AnalogicoS_Nivel_KO_MIN").Clave("AnalogicoS_Nivel_OK_MAX")
        .Clave("AnalogicoS_Nivel_KO_MAX").Clave("AnalogicoS_Nivel_OK_MIN");
  }
  Lista_Claves& CTB_CSO_HUM() {
    return Grupo("CTB", Grupo_Limites::OK_KO).Grupo("CSO", Grupo_Limites::OK_KO).Grupo("HUM", Grupo_Limites::OK_KO);
  }
  const std::vector<Clave_Escrita>& Claves() const { return claves_; }

 private:
  std::vector<Clave_Escrita> claves_;
};

// The 104 keys of a European profile, in write order. The power keys of the DVB-T, DVB-C, DVB-S2
// and DVB-T2 pages are written from the DVB-T and DVB-S power tables and never read back.
const std::vector<Clave_Escrita>& Claves_Europeas() {
  static const std::vector<Clave_Escrita> claves =
      Lista_Claves()
          .Cinco("AnalogicoT_Nivel").Par("AnalogicoT_CN").Par("AnalogicoT_SN").Cinco("AnalogicoT_VA")
          .CTB_CSO_HUM()
          .Clave("OK_MINIMO_ATENUACION_RF").Clave("OK_MAXIMO_ATENUACION_RF")
          .Clave("KO_MINIMO_ATENUACION_RF").Clave("KO_MAXIMO_ATENUACION_RF")
          .Nivel_Satelite().Par("AnalogicoS_CN").Cinco("FM_Nivel")
          .Cinco("DigitalT_Potencia").Par("DigitalT_CN")
          .Cinco("COFDM_Potencia", "DigitalT_Potencia").Par("COFDM_CN").Par("COFDM_CBER")
          .Par("COFDM_VBER").Par("COFDM_MER")
          .Cinco("QAM_Potencia", "DigitalT_Potencia").Par("QAM_CN").Par("QAM_CBER").Par("QAM_MER")
          .Cinco("QPSK_Potencia").Par("QPSK_CN").Par("QPSK_CBER").Par("QPSK_VBER").Par("QPSK_MER")
          .Cinco("DVBS2_Potencia", "QPSK_Potencia").Par("DVBS2_CN").Par("DVBS2_CBER")
          .Par("DVBS2_CHBER").Par("DVBS2_LM").Par("DVBS2_MER")
          .Cinco("DVBT2_Potencia", "DigitalT_Potencia").Par("DVBT2_CN").Par("DVBT2_LDPCBER")
          .Par("DVBT2_BCHBER").Par("DVBT2_LM").Par("DVBT2_MER")
          .Clave("POTENCIA_OPTICA_OK").Clave("POTENCIA_OPTICA_KO")
          .Clave("ATENUACION_OPTICA_OK").Clave("ATENUACION_OPTICA_KO")
          .Claves();
  return claves;
}

// The 86 keys of a North-American profile: the ATSC and 8PSK keys in place of the DVB-T VBER and
// MER, DVB-T2, RF-attenuation and optical ones. The DVB-T C/N keys carry the ATSC C/N.
const std::vector<Clave_Escrita>& Claves_Norteamericanas() {
  static const std::vector<Clave_Escrita> claves =
      Lista_Claves()
          .Cinco("AnalogicoT_Nivel").Par("AnalogicoT_CN").Par("AnalogicoT_SN").Cinco("AnalogicoT_VA")
          .CTB_CSO_HUM()
          .Nivel_Satelite().Par("AnalogicoS_CN").Cinco("FM_Nivel")
          .Cinco("DigitalT_Potencia").Par("DigitalT_CN")
          .Cinco("COFDM_Potencia", "DigitalT_Potencia").Par("COFDM_CN", "ATSC_CN").Par("COFDM_CBER")
          .Par("ATSC_VBER").Par("ATSC_SNR")
          .Cinco("QAM_Potencia", "DigitalT_Potencia").Par("QAM_CN").Par("QAM_CBER").Par("QAM_MER")
          .Cinco("QPSK_Potencia").Par("QPSK_CN").Par("QPSK_CBER").Par("QPSK_VBER").Par("QPSK_MER")
          .Cinco("DVBS2_Potencia", "QPSK_Potencia").Par("DVBS2_CN").Par("DVBS2_CBER")
          .Par("DVBS2_CHBER").Par("DVBS2_LM").Par("DVBS2_MER")
          .Par("PSK8_VBER").Par("PSK8_SNR")
          .Claves();
  return claves;
}

const std::vector<Clave_Escrita>& Claves(Juego_Limites juego) {
  return juego == Juego_Limites::USA ? Claves_Norteamericanas() : Claves_Europeas();
}

enum class Escritor { Guardar, Configuracion };

// The edit (without the profile suffix) whose text stopped a pass.
using Edit_Fallido = std::string;

// Converts profile p's edits into `limites`; false at the first text that is no number.
bool Leer_Edits(Juego_Limites juego, Editor_Limites& editor, int p, Escritor escritor, Tipo_Limites& limites,
                Edit_Fallido& fallido) {
  for (const Fila_Edits& f : Edits_Limites(juego)) {
    if (!(escritor == Escritor::Guardar ? f.guardada : f.configuracion)) continue;
    for (std::string_view limite : Limites_Del_Grupo(f.grupo)) {
      auto valor = Valor_Limite(f.conversion, editor.Texto_Edit(Nombre_Limite(f.edit, limite), p));
      if (!valor) {
        fallido = Nombre_Limite(f.edit, limite);
        return false;
      }
      for (std::string_view tabla : {f.copia, f.tabla})
        if (!tabla.empty()) limites.Tabla(*Numero_Tabla(Nombre_Limite(tabla, limite)))[p] = *valor;
    }
  }
  return true;
}

// Whether every edit of profile p that Guardar puts in order or reads holds a number; checked
// before the putting in order, which would take an empty edit to its bar's end.
bool Edits_Con_Numero(Juego_Limites juego, const Editor_Limites& editor, int p, Edit_Fallido& fallido) {
  for (const Fila_Edits& f : Edits_Limites(juego)) {
    if (!(f.normalizada || f.guardada)) continue;
    for (std::string_view limite : Limites_Del_Grupo(f.grupo)) {
      if (!Valor_Limite(f.conversion, editor.Texto_Edit(Nombre_Limite(f.edit, limite), p))) {
        fallido = Nombre_Limite(f.edit, limite);
        return false;
      }
    }
  }
  return true;
}

// Runs Modificar_Texto over every edit of profile p that Guardar puts in order.
bool Normalizar(Juego_Limites juego, Editor_Limites& editor, int p, Edit_Fallido& fallido) {
  for (const Fila_Edits& f : Edits_Limites(juego)) {
    if (!f.normalizada) continue;
    for (std::string_view limite : Limites_Del_Grupo(f.grupo)) {
      if (!editor.Modificar_Texto(Nombre_Limite(f.edit, limite), Tipo_Modificar(f.grupo), p)) {
        fallido = Nombre_Limite(f.edit, limite);
        return false;
      }
    }
  }
  return true;
}

void Poner_Constantes_Europeas(Tipo_Limites& a, int p) {
  a.OK_MINIMO_ATENUACION_RF[p] = -50;
  a.OK_MAXIMO_ATENUACION_RF[p] = 50;
  a.KO_MINIMO_ATENUACION_RF[p] = -150;
  a.KO_MAXIMO_ATENUACION_RF[p] = 150;
  // The optical limits have no edit: they come from the meter, and only from a download of this
  // run (before one set B holds zeros).
  if (Perfiles_Descargados_En_Sesion) {
    for (T t : {T::POTENCIA_OPTICA_OK, T::POTENCIA_OPTICA_KO, T::ATENUACION_OPTICA_OK, T::ATENUACION_OPTICA_KO})
      a.Tabla(t)[p] = Limites_Descargados.Tabla(t)[p];
  }
}

// One profile's pass: its edits into the limits being saved, then its names and keys into the
// batch. Nothing of the profile is taken when its edits cannot be read.
bool Pasada(Juego_Limites juego, Editor_Limites& editor, int p, Escritor escritor, Limites_Y_Nombres& guardados,
            std::vector<Fichero_Ini::Escritura>& lote, Edit_Fallido& fallido) {
  Tipo_Limites limites = guardados.limites;
  if (!Leer_Edits(juego, editor, p, escritor, limites, fallido)) return false;
  if (juego == Juego_Limites::Europeo) Poner_Constantes_Europeas(limites, p);
  guardados.limites = limites;
  const std::string seccion(Seccion_Limites);
  if (juego == Juego_Limites::USA && escritor == Escritor::Guardar)
    lote.push_back({seccion, std::string(Clave_Zona), std::string(Valor_Zona_USA)});
  for (int i = 0; i < Num_Perfiles; ++i) {
    guardados.nombres[i] = editor.Texto_Nombre(i);
    bool en_entidades = juego == Juego_Limites::Europeo && Codigo_Idioma == "ru";
    lote.push_back({seccion, Clave_Nombre_Perfil(i),
                    en_entidades ? Traduce_del_ruso(guardados.nombres[i]) : guardados.nombres[i]});
  }
  for (const Clave_Escrita& c : Claves(juego))
    lote.push_back({seccion, Clave_Limite(c.raiz, p), std::to_string(limites.Tabla(c.tabla)[p])});
  return true;
}

// A save into the settings also writes the keys the user was told stand in force with their
// first-start value and that this set's saver does not write itself (the North-American set's
// European DVB-T VBER, MER and optical keys, CTB/CSO/HUM), as the saved limits hold them: the
// save the notice asks for mends the whole section.
void Anadir_Reemplazadas(Juego_Limites juego, const Tipo_Limites& limites, std::vector<Fichero_Ini::Escritura>& lote) {
  const auto escrita = [&](int tabla) {
    const std::vector<Clave_Escrita>& claves = Claves(juego);
    return std::any_of(claves.begin(), claves.end(), [&](const Clave_Escrita& c) { return c.raiz == Raices_Limites[tabla]; });
  };
  for (const std::string& clave : Claves_Avisadas(juego)) {
    const auto tabla = Tabla_De_Clave(clave);
    if (tabla && !escrita(tabla->tabla))
      lote.push_back({std::string(Seccion_Limites), clave, std::to_string(limites.Tabla(tabla->tabla)[tabla->perfil])});
  }
}

// After a save: the editor keeps what it saved, and the limits in force are the settings' again
// (those just written, when the saving editor's set is in use).
void Tras_Guardar(Editor_Limites& editor, const Limites_Y_Nombres& guardados, bool en_ajustes) {
  editor.Recordar_Limites(guardados);
  if (en_ajustes) Poner_Limites_En_Vigor();
}

std::string Ruta(const std::string& fichero) { return fichero == "0" ? Fichero_Configuracion : fichero; }

bool Es_Blanco(char c) { return static_cast<unsigned char>(c) <= ' '; }
bool Vacio_Sin_Blancos(const std::string& texto) {
  for (char c : texto)
    if (!Es_Blanco(c)) return false;
  return true;
}

// The progress window of a save, closed on every way out.
class Progreso_Guardar {
 public:
  explicit Progreso_Guardar(const std::string& texto) : p_(Progreso(Ventana_Transferencia::Progreso)) {
    p_.Iniciar({.Titulo = texto + "...", .Texto = texto, .Maximo = Num_Perfiles, .Cancelable = false,
                .Anclaje = Anclaje_Progreso::Editor_Limites});
  }
  ~Progreso_Guardar() { p_.Cerrar(); }
  void Avanzar(int posicion) { p_.Avanzar(posicion); }

 private:
  Progreso_Transferencia& p_;
};

}  // namespace

bool Nombre_Perfil_Vacio(const Editor_Limites& editor) {
  for (int i = 0; i < Num_Perfiles; ++i)
    if (Vacio_Sin_Blancos(editor.Texto_Nombre(i))) return true;
  return false;
}

bool Guardar(Juego_Limites juego, Editor_Limites& editor, const std::string& fichero, Fallo_Guardar* fallo) {
  auto decir = [fallo](Fallo_Guardar f) {
    if (fallo) *fallo = f;
    return f == Fallo_Guardar::Ninguno;
  };
  if (Nombre_Perfil_Vacio(editor)) {
    ShowMessage(editor.Textos().Nombres_Vacios);
    return decir(Fallo_Guardar::Nombre_Vacio);
  }
  int perfil_fallido = -1;
  Edit_Fallido fallido;
  bool escrito = false;
  Limites_Y_Nombres guardados = editor.Limites_Editor();
  {
    Progreso_Guardar progreso(editor.Textos().Exportar);
    std::vector<Fichero_Ini::Escritura> lote;
    for (int p = 0; p < Num_Perfiles; ++p) {
      progreso.Avanzar(p + 1);
      editor.Compartir_Potencias(p);
      Edit_Fallido este;
      if (!(Edits_Con_Numero(juego, editor, p, este) && Normalizar(juego, editor, p, este) &&
            Pasada(juego, editor, p, Escritor::Guardar, guardados, lote, este)) &&
          perfil_fallido < 0) {
        perfil_fallido = p;
        fallido = este;
      }
    }
    progreso.Avanzar(Num_Perfiles);
    if (fichero == "0") Anadir_Reemplazadas(juego, guardados.limites, lote);
    escrito = Fichero_Ini(Ruta(fichero)).Escribir_Lote(lote);
  }
  Tras_Guardar(editor, guardados, fichero == "0");
  if (perfil_fallido >= 0) {
    // The user sees which limit holds no number, on its profile and page, and can mend it.
    editor.Mostrar_Limite(perfil_fallido, fallido);
    Dialogos_Programa().Caja_Mensaje(Texto_Limite_Invalido(juego, editor, perfil_fallido, fallido), "",
                                     Botones_Dialogo::Aceptar, Icono_Dialogo::Aviso);
    return decir(Fallo_Guardar::Limite_Invalido);
  }
  return decir(escrito ? Fallo_Guardar::Ninguno : Fallo_Guardar::Escritura);
}

bool Guardar_en_configuracion(Juego_Limites juego, Editor_Limites& editor) {
  std::vector<Fichero_Ini::Escritura> lote;
  bool todas = true;
  Edit_Fallido fallido;
  Limites_Y_Nombres guardados = editor.Limites_Editor();
  for (int p = 0; p < Num_Perfiles && todas; ++p)
    todas = Pasada(juego, editor, p, Escritor::Configuracion, guardados, lote, fallido);
  // The upload stops here: nothing of it reaches the settings either.
  if (!todas) return false;
  Anadir_Reemplazadas(juego, guardados.limites, lote);
  const bool escrito = Fichero_Ini(Fichero_Configuracion).Escribir_Lote(lote);
  Tras_Guardar(editor, guardados, true);
  return escrito;
}
