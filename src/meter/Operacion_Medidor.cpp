/*
 * Keeps to one meter operation at a time through the file-wide guard flag, and runs each
 * operation's preamble and ending. The constructor takes the guard and, for the full preamble,
 * raises Operacion_En_Curso and sets the window hooks to busy. Conectar then reaches and checks
 * the meter. Terminar runs once, called directly or by the destructor: it leaves the meter, runs
 * any program end stored in the meantime, undoes the preamble and drops the guard. The window
 * hooks live in one static Interfaz_Operaciones, and any hook left empty is skipped.
 */
#include "Operacion_Medidor.h"

#include <poll.h>

#include <algorithm>

#include "Causa_Puerto.h"
#include "Cierre_Senales.h"
#include "Comprobaciones_Medidor.h"
#include "Conexion.h"
#include "Eventos.h"
#include "Globales.h"
#include "Progreso.h"
#include "Reloj.h"

namespace {
Interfaz_Operaciones& Interfaz() {
  static Interfaz_Operaciones interfaz;
  return interfaz;
}
// Held from the constructor of the operation that got it until its Terminar; an Operacion_Medidor
// built in the meantime finds it set and stays not obtained.
bool guardia = false;
std::function<void()> fin_pendiente;  // the program's end, waiting for the operation's writes
constexpr int Espera_Maxima_Pausa_Ms = 50;
}  // namespace

// Sleeps on the close signal in slices of at most 50 ms and runs the events before each slice. For
// example, ms = 120 waits about 50, 50 and 20 ms. A pending end stops the pause only when
// hasta_fin is set.
void Pausa_Medidor(int ms, bool hasta_fin) {
  const int64_t final = Milisegundos_Ahora() + ms;
  for (;;) {
    Procesar_Eventos();
    if (hasta_fin && Operacion_Medidor::Fin_Pedido()) return;
    const int64_t quedan = final - Milisegundos_Ahora();
    if (quedan <= 0) return;
    Reloj_Programa().Esperar_Descriptor(Descriptor_Senal_Cierre(), POLLIN,
                                        int(std::min<int64_t>(quedan, Espera_Maxima_Pausa_Ms)));
  }
}

void Poner_Interfaz_Operaciones(Interfaz_Operaciones interfaz) { Interfaz() = std::move(interfaz); }

void Cursor_Espera(bool espera) {
  if (Interfaz().Cursor_Espera) Interfaz().Cursor_Espera(espera);
}

void Cambiar_Estado_Menu(bool habilitada) {
  if (Interfaz().Cambiar_Estado_Menu) Interfaz().Cambiar_Estado_Menu(habilitada);
}

Operacion_Medidor::Operacion_Medidor(Preambulo preambulo) : preambulo_(preambulo) {
  // Another operation holds the guard, so obtenida_ stays false: Conectar then fails and Terminar
  // does nothing.
  if (guardia) return;
  guardia = obtenida_ = true;
  // Cleared so that a flag left over from an earlier operation does not make the program's end
  // wait for this one.
  if (Conexion) Conexion->Escritura_Empezada = false;
  if (preambulo_ == Preambulo::Ninguno) return;
  Pausar(1000);
  Operacion_En_Curso = true;
  Cursor_Espera(true);
  Cambiar_Estado_Menu(false);
}

Operacion_Medidor::~Operacion_Medidor() { Terminar(); }

bool Operacion_Medidor::En_Curso() { return guardia; }

void Operacion_Medidor::Salir() {
  if (obtenida_ && Conectado && Conexion) Conexion->Desconectar();
}

bool Operacion_Medidor::Conectar(int& puerto, const Acceso_Medidor& acceso) {
  if (!obtenida_ || !Conexion) return false;
  if (acceso.Busqueda) {
    busqueda_ = BuscarPuerto(puerto, *acceso.Busqueda);
  } else {
    Conexion->ConectarDesconectar(puerto);
    busqueda_ = Resultado_Busqueda::Puerto_Guardado;
  }
  if (!Conectado) return false;
  // Set before the version read, so that the read request takes the form of the caller's known
  // version; the meter's own answer then replaces it.
  Conexion->Version_Medidor = acceso.Version;
  if (acceso.Leer_Version) {
    version_ = Conexion->Leer_Version();
    Conexion->Version_Medidor = version_;
    if (version_.empty()) return Fallo_Comprobacion(acceso.Aviso);
  }
  if (acceso.Comprobar != Acceso_Medidor::Comprobacion::Ninguna) {
    identificacion_ = Conexion->Leer_Identificacion();
    // Identidad fails only on an empty answer; Gama also needs GamaCorrecta to accept the answer.
    if (identificacion_.empty() ||
        (acceso.Comprobar == Acceso_Medidor::Comprobacion::Gama && !GamaCorrecta(identificacion_)))
      return Fallo_Comprobacion(acceso.Aviso);
  }
  return true;
}

bool Operacion_Medidor::Fallo_Comprobacion(const std::string& aviso) {
  // Terminar runs first, so the notice shows after the meter is left and the interface is back.
  Terminar();
  // The port's cause, when it failed, outlives the leave.
  ShowMessage(Con_Causa_Conexion(aviso));
  return false;
}

bool Operacion_Medidor::Alimentacion_Externa(const std::string& aviso, Icono_Dialogo icono) {
  if (Leer_valor_tension() >= Tension_Minima) return true;
  if (icono == Icono_Dialogo::Ninguno)
    ShowMessage(aviso);
  else
    Dialogos_Programa().Caja_Mensaje(aviso, "", Botones_Dialogo::Aceptar, icono);
  // This only leaves the meter; the ending still runs later, in Terminar or in the destructor.
  Salir();
  return false;
}

bool Operacion_Medidor::Escribiendo() { return guardia && Conexion && Conexion->Escritura_Empezada; }

void Operacion_Medidor::Terminar_Programa_Al_Final(std::function<void()> fin) {
  fin_pendiente = std::move(fin);
}

bool Operacion_Medidor::Fin_Pedido() { return fin_pendiente != nullptr; }

void Operacion_Medidor::Abandonar_Medidor() {
  Busqueda_Cortada();
  if (Conexion) Conexion->Abandonar();
}

void Operacion_Medidor::Terminar() {
  // Runs once. It returns here on a second call, from the destructor after an explicit Terminar,
  // and for an operation that never got the guard.
  if (!obtenida_ || terminada_) return;
  terminada_ = true;
  // The operation's writes are over: an end asked for from here on need not wait.
  if (Conexion) Conexion->Escritura_Empezada = false;
  Salir();
  if (fin_pendiente) {
    // The end is moved out and cleared before it runs, so Fin_Pedido already reads false while it
    // runs.
    const std::function<void()> fin = std::move(fin_pendiente);
    fin_pendiente = nullptr;
    fin();  // ends the program, unless a close was refused by a document window
  }
  if (preambulo_ == Preambulo::Completo) {
    Cursor_Espera(false);
    Progreso(Ventana_Transferencia::Progreso).Cerrar();
    Cambiar_Estado_Menu(true);
    Operacion_En_Curso = false;
  }
  // The guard drops before the hook runs, so Operacion_Terminada sees En_Curso as false.
  guardia = false;
  if (Interfaz().Operacion_Terminada) Interfaz().Operacion_Terminada();
}
