// What an office stand-in does on every call it receives: note it in the journal (when a test
// gave one) and fail it when the injector says so. The stand-in's objects share one control per
// application (or document) and open each call with it:
//
//   size_t n = control->Entrar({.receptor = "Range[Sheet1!A1]", .miembro = "Merge"});
//   ... the call's work; on failure control->Fallo(n, error) before rethrowing ...
//   control->Valor(n, "Range[Sheet1!A1:C6]");   // what a read or method gave back
//
// Entrar throws Error_Ofimatica (Inyectado) for the chosen call, after noting it as failed.
#pragma once
#include <memory>
#include <string>

#include "Diario_Llamadas.h"
#include "Error_Ofimatica.h"
#include "Inyeccion_Fallos.h"

class Control_Llamadas {
 public:
  // Either may be null: no journal, no injected failures. Both belong to the caller (a test) and
  // must outlive the control.
  Control_Llamadas(Diario_Llamadas* diario, Inyector_Fallos* inyector)
      : diario_(diario), inyector_(inyector) {}

  size_t Entrar(Llamada llamada);
  // The same without a journal entry, for callers that skip describing the call when no journal
  // is kept (Con_Diario() false): only counts it and fails it when chosen.
  void Entrar_Sin_Diario(const std::string& miembro);
  void Valor(size_t posicion, std::string valor);
  void Fallo(size_t posicion, const std::string& error);
  bool Con_Diario() const { return diario_ != nullptr; }

 private:
  Diario_Llamadas* diario_;
  Inyector_Fallos* inyector_;
};
