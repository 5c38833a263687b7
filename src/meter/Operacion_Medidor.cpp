#include "Operacion_Medidor.h"

#include "Causa_Puerto.h"
#include "Comprobaciones_Medidor.h"
#include "Conexion.h"
#include "Globales.h"
#include "Progreso.h"
#include "Reloj.h"

namespace {
Interfaz_Operaciones& Interfaz() {
  static Interfaz_Operaciones interfaz;
  return interfaz;
}
bool guardia = false;
}  // namespace

void Poner_Interfaz_Operaciones(Interfaz_Operaciones interfaz) { Interfaz() = std::move(interfaz); }

void Cursor_Espera(bool espera) {
  if (Interfaz().Cursor_Espera) Interfaz().Cursor_Espera(espera);
}

void Cambiar_Estado_Menu(bool habilitada) {
  if (Interfaz().Cambiar_Estado_Menu) Interfaz().Cambiar_Estado_Menu(habilitada);
}

Operacion_Medidor::Operacion_Medidor(Preambulo preambulo) : preambulo_(preambulo) {
  if (guardia) return;
  guardia = obtenida_ = true;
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
  Conexion->Version_Medidor = acceso.Version;
  if (acceso.Leer_Version) {
    version_ = Conexion->Leer_Version();
    Conexion->Version_Medidor = version_;
    if (version_.empty()) return Fallo_Comprobacion(acceso.Aviso);
  }
  if (acceso.Comprobar != Acceso_Medidor::Comprobacion::Ninguna) {
    identificacion_ = Conexion->Leer_Identificacion();
    if (identificacion_.empty() ||
        (acceso.Comprobar == Acceso_Medidor::Comprobacion::Gama && !GamaCorrecta(identificacion_)))
      return Fallo_Comprobacion(acceso.Aviso);
  }
  return true;
}

bool Operacion_Medidor::Fallo_Comprobacion(const std::string& aviso) {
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
  Salir();
  return false;
}

void Operacion_Medidor::Terminar() {
  if (!obtenida_ || terminada_) return;
  terminada_ = true;
  Salir();
  if (preambulo_ == Preambulo::Completo) {
    Cursor_Espera(false);
    Progreso(Ventana_Transferencia::Progreso).Cerrar();
    Cambiar_Estado_Menu(true);
    Operacion_En_Curso = false;
  }
  guardia = false;
  if (Interfaz().Terminada) Interfaz().Terminada();
}
