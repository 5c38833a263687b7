// The port search: finds the COM port on which the meter answers. First the stored port, then
// the serial ports the system lists, then COM1 to COM16 not yet tried. The meter is left
// connected on the port found; the caller leaves it after its work.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Dispositivo_Serie.h"
#include "Progreso.h"

enum class Resultado_Busqueda {
  Puerto_Guardado,      // connected on the stored port; no progress window was shown
  Encontrado,           // connected on a port of the list or of COM1-COM16
  No_Encontrado,        // no meter on any port
  Ocupado_O_Cancelado,  // the stored port's attempt said busy, or the program is closing
};

// What a failed search shows: each operation has its own way.
enum class Aviso_Busqueda {
  Mensaje,     // plain notice (connecting, making a backup)
  Caja_Aviso,  // the application's box, warning icon, no caption of its own (uploads, restores)
  Ninguno,     // nothing (profile downloads)
};

struct Variante_Busqueda {
  Aviso_Busqueda Aviso = Aviso_Busqueda::Mensaje;
  // The failure notice; empty gives the program's "Connection cannot be made. ..." text.
  std::string Texto_Aviso{};
  // The limit-profile action's first identification: the stored port may be tried again in the
  // numbered step, the bar jumps to the end of the list instead of moving name by name, nothing
  // is shown on failure and the port keeps the last one tried.
  bool Primera_Identificacion = false;
  // The window the progress window centres on while the search runs.
  Anclaje_Progreso Anclaje = Anclaje_Progreso::Principal;
  // The search's own texts in English whatever the language (the antenna window's upload, all
  // of whose texts are fixed).
  bool Textos_Ingleses = false;
};

// How the search reaches the system and the meter; tests replace them.
struct Medios_Busqueda {
  // Value names of the system's serial ports ("COM3"), in the system's order; nullopt when the
  // list cannot be read. Empty function: Lista_Puertos_Sistema.
  std::function<std::optional<std::vector<std::string>>()> Lista_Puertos;
  // One connection attempt on port `puerto`: true when the meter said busy or the program is
  // closing; success is the global Conectado. Empty function: Conexion->ConectarDesconectar.
  std::function<bool(int puerto)> Intento;
  // Why the last attempt could not use its port. Empty function: what the connection's port
  // keeps, or nothing when Intento is replaced.
  std::function<Estado_Serie()> Fallo_Intento;
};
Medios_Busqueda& Medios_Busqueda_Programa();

// The list the search walks: the installed Lista_Puertos, else the system's; nullopt when it
// cannot be read. The port dialog shows the same list.
std::optional<std::vector<std::string>> Leer_Lista_Puertos();
// "COM<n>" for every port the system has (Puertos_COM_Existentes), in increasing order.
std::optional<std::vector<std::string>> Lista_Puertos_Sistema();
// The decimal number that starts at a port name's fourth character ("COM3:" gives 3); 0 when
// none. Only meaningful for names that begin with "COM".
int Numero_Puerto_De_Nombre(const std::string& nombre);

// The search. `puerto` is the stored port, which the caller keeps: it is tried first, and on
// return it holds the port the meter answered on. Runs inside an operation (Operacion_Medidor.h),
// which owns the preamble and the ending; a failed search shows the variant's notice and sets the
// port to 4. Below the notice, one line for each port that exists but could not be used (busy,
// forbidden, lost) and for the stored port whatever kept it from use, so the user learns what to
// mend.
Resultado_Busqueda BuscarPuerto(int& puerto, const Variante_Busqueda& variante = {});
// The program ends in the middle of a search: the port is left as a failed search leaves it, with
// no notice. Nothing when no search runs.
void Busqueda_Cortada();
