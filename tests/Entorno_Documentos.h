// Stand-ins that tests of the document windows install in place of the main window's frame and
// of the rename dialog: each records what the window asked of it.
#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Dialogo_Renombrar.h"
#include "Ventana_Documento.h"

namespace prueba_documentos {

// The frame's actions as the windows last set them, the save-as runs (each calling
// `al_guardar_como` when set) and the meter-files frame hidings.
class Marco_Registro : public Marco_Documentos {
 public:
  void Guardar_Como(TVentana_Documento* v) override {
    ++guardar_como;
    if (al_guardar_como) al_guardar_como(v);
  }
  void Habilitar_Guardar(bool h) override { guardar = h; }
  void Habilitar_Guardarcomo(bool h) override { guardarcomo = h; }
  void Habilitar_CerrarArchivo(bool h) override { cerrar = h; }
  void Habilitar_Ventanas() override {}
  void Documento_Cerrado(int) override {}
  void Ocultar_InfoMedidor() override { ++ocultados; }
  bool guardar = false, guardarcomo = false, cerrar = false;
  int guardar_como = 0, ocultados = 0;
  std::function<void(TVentana_Documento*)> al_guardar_como;
};

// The rename dialog's answers in turn: a name (accepted) or nothing (cancelled); with none left
// it is cancelled. `mostrados` holds the names it was shown.
class Renombrar_Guion : public Dialogo_Renombrar {
 public:
  bool Renombrar(const std::string& actual, std::string& nuevo) override {
    mostrados.push_back(actual);
    if (respuestas.empty()) return false;
    std::optional<std::string> r = respuestas.front();
    respuestas.pop_front();
    if (!r) return false;
    nuevo = *r;
    return true;
  }
  std::deque<std::optional<std::string>> respuestas;
  std::vector<std::string> mostrados;
};

}  // namespace prueba_documentos
