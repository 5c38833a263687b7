// What an office stand-in does on every call it receives: note it in the journal (when a test
// gave one) and fail it when the injector says so. The stand-in's objects share one control per
// application (or document) and open each call with it:
//
//   size_t n = control->Entrar({.receptor = "Range[Sheet1!A1]", .miembro = "Merge"});
//   ... the call's work; on failure control->Fallo(n, error) before rethrowing ...
//   control->Valor(n, "Range[Sheet1!A1:C6]");   // what a read or method gave back
//
// Entrar throws Error_Ofimatica (Inyectado) for the chosen call, after noting it as failed.
//
// Llamar joins the three for one call of a member: the receiver is only described when a journal
// is kept, the work runs unless the injector fails the call, and a failure of the work is noted
// before it goes on up:
//
//   return control.Llamar([&] { return Descripcion(); }, "Tabla", Tipo_Llamada::Metodo,
//                         {std::to_string(n)}, "", [&] { return ...; },
//                         [](const Tabla& t) { return t.Descripcion(); });
#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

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

  template <class Describir, class Hacer, class Texto_Valor>
  auto Llamar(Describir&& receptor, const char* miembro, Tipo_Llamada tipo, std::vector<std::string> argumentos,
              std::string escrito, Hacer&& hacer, Texto_Valor&& texto_valor) -> decltype(hacer()) {
    size_t n = 0;
    if (Con_Diario())
      n = Entrar({receptor(), miembro, tipo, std::move(argumentos), std::move(escrito)});
    else
      Entrar_Sin_Diario(miembro);
    try {
      if constexpr (std::is_void_v<decltype(hacer())>) {
        hacer();
      } else {
        auto valor = hacer();
        if (Con_Diario()) Valor(n, texto_valor(valor));
        return valor;
      }
    } catch (const Error_Ofimatica& e) {
      Fallo(n, e.what());
      throw;
    }
  }

 private:
  Diario_Llamadas* diario_;
  Inyector_Fallos* inyector_;
};
