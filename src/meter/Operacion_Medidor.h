// The frame of every operation that talks to the meter: connecting, uploads, downloads, backups,
// the plan update and restore, the region change, the profile transfers.
//
// One operation at a time: the main menu stays enabled while an operation runs, and the event
// processing of its waits lets its commands run, so a second command would otherwise talk to the
// meter in the middle of the first one's transfer. Every meter action therefore starts with
//
//   Operacion_Medidor operacion;               // wait 1 s, busy flag, hourglass, interface off
//   if (!operacion.Obtenida()) return;         // another meter operation runs: do nothing
//   if (!operacion.Conectar(NumPuerto, acceso)) return;  // connect, firmware version, check;
//                                              // the ending runs in the destructor
//   if (!operacion.Alimentacion_Externa(texto)) return;   // writes only: supply check
//   ... transfer ...; ResetEquipo();           // writes only (Comprobaciones_Medidor.h)
//   operacion.Terminar();                      // leave the meter, ending; then any final notice
//
// The ending (hourglass off, progress window closed, interface on, busy flag down) runs on every
// way out, and the meter is left when it is still connected. The interface part (cursor and
// `Cambiar_Estado_Menu`) is the main window's: it hooks itself in with Poner_Interfaz_Operaciones.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "Busqueda_Puerto.h"
#include "Dialogos.h"

struct Interfaz_Operaciones {
  std::function<void(bool habilitada)> Cambiar_Estado_Menu = {};  // the toolbar, frame and children
  std::function<void(bool espera)> Cursor_Espera = {};            // the main window's hourglass
  std::function<void()> Operacion_Terminada = {};  // every operation's very end, the guard's too
};
// Hooks the main window in; an empty value unhooks it (operations then touch no window).
void Poner_Interfaz_Operaciones(Interfaz_Operaciones interfaz);
void Cursor_Espera(bool espera);
void Cambiar_Estado_Menu(bool habilitada);

// How an operation reaches the meter before its work (Operacion_Medidor::Conectar).
struct Acceso_Medidor {
  // The port search (the stored port first, then the others) with its own failure notice;
  // without it the stored port only, and a meter that does not answer ends the operation
  // without a word.
  std::optional<Variante_Busqueda> Busqueda = {};
  // The firmware version the connection's read requests take their form from: the last
  // reading's, which the caller knows; with Leer_Version the meter's own, read now.
  std::string Version = {};
  bool Leer_Version = false;
  // The identity, read now: Identidad wants any answer, Gama a Q7X or Q9X.
  enum class Comprobacion { Ninguna, Identidad, Gama };
  Comprobacion Comprobar = Comprobacion::Ninguna;
  // What a version or identity that fails shows.
  std::string Aviso = {};
};

// A pause the meter needs (to store a record it does not acknowledge, to restart) that keeps the
// windows alive: it sleeps on the signal that ends the program and lets the events run at least
// every 50 ms, so the end is noticed at once. With `hasta_fin` it also stops as soon as the
// program's end waits for the operation (the set is already whole in the meter).
void Pausa_Medidor(int ms, bool hasta_fin);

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

  // The preamble of the work: connects as `acceso` says on the stored port `puerto` (which the
  // search leaves holding the port it found, Busqueda_Puerto.h), gives the connection its
  // firmware version and checks the meter. False when no meter answered (the search has shown
  // its notice) or a check failed (the meter is left, the ending has run and the notice is
  // shown); the caller then stops.
  bool Conectar(int& puerto, const Acceso_Medidor& acceso);
  // How the search went (Puerto_Guardado when the stored port was the only one tried).
  Resultado_Busqueda Busqueda() const { return busqueda_; }
  // The identity and the version that Conectar read (empty when it read none).
  const std::string& Identificacion() const { return identificacion_; }
  const std::string& Version() const { return version_; }

  // The supply check of every write: true at a reading of 50 or more. Below it shows `aviso`
  // (a plain notice, or with an icon the application's box without a caption of its own),
  // leaves the meter and returns false; the caller then writes nothing.
  bool Alimentacion_Externa(const std::string& aviso, Icono_Dialogo icono = Icono_Dialogo::Ninguno);
  // Leaves the meter when it is connected.
  void Salir();
  // Leaves the meter and runs the ending now (once), so that a notice can follow it.
  void Terminar();

  // The program's end during a meter operation. An operation that has begun writing into the
  // meter (any write frame has gone out) is an upload that runs to its end, so that the meter
  // holds a whole set: the end waits for it. Any other operation is cut at once.
  static bool Escribiendo();
  // The end asked for while the operation writes: `fin` runs once the operation has done its work
  // and left the meter (Terminar), before any notice of its own. A later call replaces it.
  static void Terminar_Programa_Al_Final(std::function<void()> fin);
  static bool Fin_Pedido();
  // The end of a cut operation: the meter is left at once, in the middle of whatever it is sending
  // (TConexion::Abandonar), and a port search counts as failed (Busqueda_Cortada).
  static void Abandonar_Medidor();

 private:
  bool Fallo_Comprobacion(const std::string& aviso);

  bool obtenida_ = false;
  bool terminada_ = false;
  Preambulo preambulo_;
  Resultado_Busqueda busqueda_ = Resultado_Busqueda::Puerto_Guardado;
  std::string identificacion_;
  std::string version_;
};
