// What the limit-table tests share: a program folder with the settings file, scripted dialogs,
// a recorded progress window and interface switch; settings sections built from the key grammar;
// and an editor over plain texts, filled from the tables the way the editors fill theirs.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "Carpeta_Prueba.h"
#include "Dialogos_Guion.h"
#include "Edits_Limites.h"
#include "Editor_Limites.h"
#include "Globales.h"
#include "Numeros.h"
#include "Operacion_Medidor.h"
#include "Progreso.h"
#include "Tipo_Limites.h"

// The key stems of a profile by the key grammar: standard word, measurement word and limit
// (four limits for a five-zone measurement), with the CTB/CSO/HUM and optical exceptions; each
// set with the keys its loader reads.
inline std::vector<std::string> Raices_Por_Gramatica(Juego_Limites juego) {
  struct Grupo {
    const char* raiz;
    bool cinco;
  };
  std::vector<Grupo> grupos = {
      {"AnalogicoT_Nivel", true}, {"AnalogicoT_CN", false}, {"AnalogicoT_SN", false},
      {"AnalogicoT_VA", true},    {"CTB", false},           {"CSO", false},
      {"HUM", false},             {"AnalogicoS_Nivel", true}, {"AnalogicoS_CN", false},
      {"FM_Nivel", true},         {"DigitalT_Potencia", true}, {"DigitalT_CN", false},
      {"COFDM_CN", false},        {"COFDM_CBER", false},    {"QAM_CN", false},
      {"QAM_CBER", false},        {"QAM_MER", false},       {"QPSK_Potencia", true},
      {"QPSK_CN", false},         {"QPSK_CBER", false},     {"QPSK_VBER", false},
      {"QPSK_MER", false},        {"DVBS2_CN", false},      {"DVBS2_LM", false},
      {"DVBS2_CBER", false},      {"DVBS2_CHBER", false},   {"DVBS2_MER", false},
  };
  if (juego == Juego_Limites::Europeo) {
    for (const char* r : {"COFDM_VBER", "COFDM_MER", "DVBT2_CN", "DVBT2_LM", "DVBT2_LDPCBER",
                          "DVBT2_BCHBER", "DVBT2_MER", "ATENUACION_OPTICA", "POTENCIA_OPTICA"})
      grupos.push_back({r, false});
  } else {
    for (const char* r : {"ATSC_SNR", "ATSC_VBER", "PSK8_SNR", "PSK8_VBER"}) grupos.push_back({r, false});
  }
  std::vector<std::string> raices;
  for (const Grupo& g : grupos) {
    if (g.cinco) {
      for (const char* l : {"_OK_MIN", "_OK_MAX", "_KO_MIN", "_KO_MAX"}) raices.push_back(std::string(g.raiz) + l);
    } else {
      for (const char* l : {"_OK", "_KO"}) raices.push_back(std::string(g.raiz) + l);
    }
  }
  return raices;
}

// A value for every table and profile that survives the editors' texts: BER tables get codes
// with a two-digit mantissa, HUM whole tenths (its edits show one decimal of hundredths), the rest
// distinct numbers of both signs.
inline int32_t Valor_Muestra(int tabla, int perfil) {
  if (Raices_Limites[tabla].find("BER") != std::string_view::npos) return (perfil + 2) * 100 + 10 + tabla % 90;
  if (Raices_Limites[tabla].starts_with("HUM")) return 100 + 10 * perfil + 30 * (tabla % 2);
  int32_t v = (tabla + 1) * 10 + perfil;
  return tabla % 3 == 0 ? -v : v;
}
inline Tipo_Limites Limites_Muestra() {
  Tipo_Limites l;
  for (int t = 0; t < Num_Tablas_Limites; ++t)
    for (int p = 0; p < Num_Perfiles; ++p) l.Tabla(t)[p] = Valor_Muestra(t, p);
  return l;
}
// Every element of every table set to one value, to see what a load leaves alone.
inline Tipo_Limites Limites_Marcados(int32_t marca) {
  Tipo_Limites l;
  for (int t = 0; t < Num_Tablas_Limites; ++t)
    for (int p = 0; p < Num_Perfiles; ++p) l.Tabla(t)[p] = marca;
  return l;
}

// The keys of a section "Limites": key -> value text, in key order.
using Claves_Seccion = std::map<std::string, std::string>;

// The keys a loader of that set reads, with the values of `limites`, and the four names.
inline Claves_Seccion Seccion_De(Juego_Limites juego, const Tipo_Limites& limites,
                                 const std::array<std::string, Num_Perfiles>& nombres) {
  Claves_Seccion claves;
  for (int p = 0; p < Num_Perfiles; ++p) {
    claves["nombre_perfil_" + std::to_string(p + 1)] = nombres[p];
    for (const std::string& raiz : Raices_Por_Gramatica(juego))
      claves[raiz + "_" + std::to_string(p)] = std::to_string(limites.Tabla(*Numero_Tabla(raiz))[p]);
  }
  return claves;
}

inline std::string Texto_Ini(const Claves_Seccion& claves, const std::string& antes = "",
                             const std::string& despues = "") {
  std::string texto = antes + "[Limites]\r\n";
  for (const auto& [clave, valor] : claves) texto += clave + "=" + valor + "\r\n";
  return texto + despues;
}

// A settings file holding `limites` and the names as that set's editor reads them at start: the
// North-American one with its region key.
inline std::string Ajustes_Editor(Juego_Limites juego, const Tipo_Limites& limites,
                                  const std::array<std::string, Num_Perfiles>& nombres) {
  Claves_Seccion claves = Seccion_De(juego, limites, nombres);
  if (juego == Juego_Limites::USA) claves["Zona"] = "USA";
  return Texto_Ini(claves);
}

class Prueba_Limites : public ::testing::Test {
 protected:
  void SetUp() override {
    Reiniciar_Globales();
    Reiniciar_Limites();
    Codigo_Idioma = "es";
    Fichero_Configuracion = carpeta.Fichero("Configuracion.ini");
    Fichero_Idioma = carpeta.Fichero("Idioma.ini");  // absent: every text is its English default
    Poner_Dialogos(&Guion);
    Poner_Progreso(Ventana_Transferencia::Progreso, &Ventana_Progreso);
    Poner_Interfaz_Operaciones({.Cambiar_Estado_Menu = [this](bool h) { Estados_Menu.push_back(h); }});
  }
  void TearDown() override {
    Poner_Interfaz_Operaciones({});
    Poner_Progreso(Ventana_Transferencia::Progreso, nullptr);
    Poner_Dialogos(nullptr);
    Reiniciar_Limites();
    Reiniciar_Globales();
    Fichero_Configuracion.clear();
    Fichero_Idioma.clear();
  }

  Carpeta_Prueba carpeta;
  Dialogos_Guion Guion;
  Progreso_Sin_Ventana Ventana_Progreso;
  std::vector<bool> Estados_Menu;
};

// An editor over a map of edit texts. Cargar_Edit fills it from the limits it holds through the
// shared edit tables, as the editor windows do; the bar operations are recorded.
class Editor_Prueba : public Editor_Limites {
 public:
  explicit Editor_Prueba(Juego_Limites juego) : juego_(juego) {}

  std::string Texto_Edit(std::string_view edit, int perfil) const override {
    auto it = Edits.find(Nombre_Edit(edit, perfil));
    return it == Edits.end() ? "<sin edit>" : it->second;
  }
  std::string Texto_Nombre(int perfil) const override { return Nombres[perfil]; }
  void Compartir_Potencias(int perfil) override {
    Compartidos.push_back(perfil);
    if (Al_Compartir) Al_Compartir(perfil);
  }
  bool Modificar_Texto(std::string_view edit, int tipo, int perfil) override {
    Modificados.emplace_back(Nombre_Edit(edit, perfil), tipo);
    return Texto_A_Real(Texto_Edit(edit, perfil)).has_value();
  }
  void Cargar_Edit() override {
    ++Llenados;
    Textos_De_Los_Edits(juego_, Limites_Editor().limites,
                        [this](const std::string& edit, const std::string& texto) { Edits[edit] = texto; });
    Nombres = Limites_Editor().nombres;
  }
  void Cargar_Barras(int perfil) override { Barras.push_back(perfil); }
  void Mostrar_Limite(int perfil, std::string_view edit) override { Mostrados.emplace_back(perfil, std::string(edit)); }
  const Textos_Perfiles& Textos() const override { return textos_; }
  Dialogo_Fichero& Dialogo_Importar() override { return abrir_; }
  Dialogo_Fichero& Dialogo_Exportar() override { return guardar_; }

  std::map<std::string, std::string> Edits;
  std::array<std::string, Num_Perfiles> Nombres{"TOMA", "CABECERA", "OTRO", "ULTIMO"};
  std::vector<int> Compartidos;
  std::vector<std::pair<std::string, int>> Modificados;
  std::function<void(int)> Al_Compartir;
  int Llenados = 0;
  std::vector<int> Barras;
  std::vector<std::pair<int, std::string>> Mostrados;  // Mostrar_Limite's calls

 private:
  Juego_Limites juego_;
  Textos_Perfiles textos_ = Buscar_Textos_Perfiles(juego_);
  Dialogo_Fichero abrir_, guardar_;
};
