// The frame of every operation that talks to the meter: connecting, uploads, downloads, backups,
// the plan update and restore, the region change, the profile transfers.
//
// One operation at a time: the main menu stays enabled while an operation runs, and the event
// processing of its waits lets its commands run, so a second command would otherwise talk to the
// meter in the middle of the first one's transfer. Every meter action therefore starts with
//
//   Operacion_Medidor operacion;               // wait 1 s, busy flag, hourglass, interface off
//   if (!operacion.Obtenida()) return;         // another meter operation runs: do nothing
//   Resultado_Busqueda r = BuscarPuerto(...);  // Busqueda_Puerto.h
//   if (!Conectado) return;                    // the ending runs in the destructor
//   if (!operacion.Alimentacion_Externa(texto)) return;   // writes only: supply check
//   ... transfer ...; ResetEquipo();           // writes only (Comprobaciones_Medidor.h)
//   operacion.Terminar();                      // leave the meter, ending; then any final notice
//
// The ending (hourglass off, progress window closed, interface on, busy flag down) runs on every
// way out, and the meter is left when it is still connected. The interface part (cursor and
// `Cambiar_Estado_Menu`) is the main window's: it hooks itself in with Poner_Interfaz_Operaciones.
#pragma once
#include <functional>
#include <string>

#include "Dialogos.h"

struct Interfaz_Operaciones {
  std::function<void(bool habilitada)> Cambiar_Estado_Menu;  // the toolbar, frame and children
  std::function<void(bool espera)> Cursor_Espera;            // the main window's hourglass
};
// Hooks the main window in; an empty value unhooks it (operations then touch no window).
void Poner_Interfaz_Operaciones(Interfaz_Operaciones interfaz);
void Cursor_Espera(bool espera);
void Cambiar_Estado_Menu(bool habilitada);

class Operacion_Medidor {
 public:
  enum class Preambulo {
    Completo,  // wait 1000 ms, raise Operacion_En_Curso, hourglass, interface off
    Ninguno,   // only the guard (the limit-profile action's first identification)
  };
  explicit Operacion_Medidor(Preambulo preambulo = Preambulo::Completo);
  ~Operacion_Medidor();
  Operacion_Medidor(const Operacion_Medidor&) = delete;
  Operacion_Medidor& operator=(const Operacion_Medidor&) = delete;

  // False when another meter operation was already running: this one must do nothing (no
  // preamble ran, and the destructor does nothing either).
  bool Obtenida() const { return obtenida_; }
  // Whether any meter operation runs now.
  static bool En_Curso();

  // The supply check of every write: true at a reading of 50 or more. Below it shows `aviso`
  // (a plain notice, or with an icon the application's box without a caption of its own),
  // leaves the meter and returns false; the caller then writes nothing.
  bool Alimentacion_Externa(const std::string& aviso, Icono_Dialogo icono = Icono_Dialogo::Ninguno);
  // Leaves the meter when it is connected.
  void Salir();
  // Leaves the meter and runs the ending now (once), so that a notice can follow it.
  void Terminar();

 private:
  bool obtenida_ = false;
  bool terminada_ = false;
  Preambulo preambulo_;
};
