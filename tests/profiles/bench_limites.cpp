// Saving and loading the four European profiles in the settings file: a full Guardar("0") writes
// 432 keys, a load reads 340. Targets: the save well under 100 ms on a local disk (one replacement
// of the file for the whole save), the load within 5-20 ms. For comparison, the same keys written
// one replacement each, as the key-by-key writes would.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <vector>

#include "Cargar_Limites.h"
#include "Dialogos.h"
#include "Edits_Limites.h"
#include "Fichero_Ini.h"
#include "Globales.h"
#include "Guardar_Limites.h"
#include "Limites_En_Vigor.h"

namespace {

// An editor with no window: Cargar_Edit fills a map of edit texts from the limits the editor
// holds, and the other hooks do nothing or report success, so the timings measure only the
// settings file.
class Editor_Medido : public Editor_Limites {
 public:
  std::string Texto_Edit(std::string_view edit, int perfil) const override {
    // Cargar_Edit must run first: at throws std::out_of_range for an edit name the map does not
    // hold.
    return edits_.at(Nombre_Edit(edit, perfil));
  }
  // The profile index counts from 0, so profile 0 is named "PERFIL1".
  std::string Texto_Nombre(int perfil) const override { return "PERFIL" + std::to_string(perfil + 1); }
  void Compartir_Potencias(int) override {}
  bool Modificar_Texto(std::string_view, int, int) override { return true; }
  void Cargar_Edit() override {
    Textos_De_Los_Edits(Juego_Limites::Europeo, Limites_Editor().limites,
                        [this](const std::string& e, const std::string& t) { edits_[e] = t; });
  }
  void Cargar_Barras(int) override {}
  const Textos_Perfiles& Textos() const override { return textos_; }
  Dialogo_Fichero& Dialogo_Importar() override { return dialogo_; }
  Dialogo_Fichero& Dialogo_Exportar() override { return dialogo_; }

 private:
  std::map<std::string, std::string> edits_;
  Textos_Perfiles textos_{.Exportar = "Export profiles to a file"};
  Dialogo_Fichero dialogo_;
};

// steady_clock is used because it never goes back, so a change of the system clock cannot distort
// a measurement.
double Milisegundos(const std::function<void()>& hacer) {
  auto inicio = std::chrono::steady_clock::now();
  hacer();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
}

// The vector is taken by value, so sorting leaves the caller's list in its order; with 21 rounds,
// index 10 is the middle one.
double Mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main() {
  // mkdtemp rewrites the XXXXXX in place, so plantilla becomes the directory's path; if it fails,
  // nothing is written and the run exits 1.
  char plantilla[] = "/tmp/quelto-bench-limites-XXXXXX";
  if (!mkdtemp(plantilla)) return 1;
  Fichero_Configuracion = std::string(plantilla) + "/Configuracion.ini";
  Codigo_Idioma = "es";
  // A settings file as a user has it: other sections around the limits.
  Fichero_Ini(Fichero_Configuracion)
      .Escribir_Lote({{"ConfigPuerto", "NumPuerto", "4"},
                      {"Idioma", "Idioma", "es"},
                      {"Unidades", "indice_unidades", "0"},
                      {"ConfigPersonal", "DatosEmpresa1", "Instalaciones Quelto S.L."}});
  // Tables whose root contains "BER" get 350 and the others get 100 + t (table 3 gets 103), so the
  // values differ between tables.
  for (int t = 0; t < Num_Tablas_Limites; ++t)
    for (int p = 0; p < Num_Perfiles; ++p)
      Limites_Configuracion.Tabla(t)[p] = Raices_Limites[t].find("BER") != std::string_view::npos ? 350 : 100 + t;

  Editor_Medido editor;
  editor.Recordar_Limites({Limites_Configuracion, {}});
  // Cargar_Edit comes after Recordar_Limites and before any Guardar, because Texto_Edit reads only
  // the texts it stored.
  editor.Cargar_Edit();
  int resultado = 0;
  // This first save is untimed, so every timed save starts from a file that already holds the
  // limits.
  if (!Guardar(Juego_Limites::Europeo, editor, "0")) resultado = 1;

  constexpr int Vueltas = 21;
  std::vector<double> guardar, cargar, en_vigor;
  for (int i = 0; i < Vueltas; ++i) {
    // The results are OR-ed together, so a failure in any of the 21 rounds still makes the run
    // exit 1.
    guardar.push_back(Milisegundos([&] { resultado |= !Guardar(Juego_Limites::Europeo, editor, "0"); }));
    cargar.push_back(Milisegundos(
        [&] { resultado |= !Cargar_de_Configuracion(Juego_Limites::Europeo, "0", Limites_Configuracion); }));
    en_vigor.push_back(Milisegundos([&] { resultado |= !Poner_Limites_En_Vigor(); }));
  }
  std::vector<Fichero_Ini::Escritura> claves;
  for (const std::string& clave : Fichero_Ini(Fichero_Configuracion).Leer_Claves("Limites"))
    claves.push_back({"Limites", clave, Fichero_Ini(Fichero_Configuracion).Leer_Texto("Limites", clave, "")});
  double una_a_una = Milisegundos([&] {
    // The "1" prefix changes every value, so each write is a real change; each write opens its own
    // Fichero_Ini and replaces the file once.
    for (const auto& e : claves) Fichero_Ini(Fichero_Configuracion).Escribir_Texto(e.seccion, e.clave, std::to_string(1) + e.valor);
  });

  double g = Mediana(guardar), c = Mediana(cargar), v = Mediana(en_vigor);
  std::printf("Guardar(\"0\"), 4 European profiles (%zu keys), the limits in force reloaded: %.1f ms median "
              "(target < 100 ms)\n", claves.size(), g);
  std::printf("Cargar_de_Configuracion(\"0\"), European: %.1f ms median (target 5-20 ms)\n", c);
  std::printf("Poner_Limites_En_Vigor(), European over the North-American read: %.1f ms median\n", v);
  std::printf("The same keys one replacement each: %.1f ms\n", una_a_una);
  // Only the save's median decides the exit code; the load and in-force times are only printed.
  if (g >= 100) resultado = 1;
  std::filesystem::remove_all(plantilla);
  return resultado;
}
