#include "Cambio_Zona.h"

#include "Beta2.h"
#include "Carpetas.h"
#include "Comprobaciones_Medidor.h"
#include "Configuracion_Medidor.h"
#include "Dialogos.h"
#include "Globales.h"
#include "Operacion_Medidor.h"
#include "Planes_Online.h"
#include "Textos_Principal.h"
#include "Unit_zona.h"

namespace {
constexpr int Zona_Norteamerica = 2;
const char* const Texto_Zona_No_Disponible = "This option is not available for your region";
}  // namespace

bool TVentanaPrincipal::LeerConfiguracion() {
  return Leer_Bloque_Configuracion(Configuracion_Medidor) &&
         Configuracion_Valida(Configuracion_Medidor);
}

bool TVentanaPrincipal::CambiarConfiguracion(int codigo) {
  return Poner_Zona_Configuracion(Configuracion_Medidor, codigo) &&
         Enviar_Configuracion(Configuracion_Medidor);
}

void Cambiar_Zona(TVentanaPrincipal& ventana) {
  // Started during another meter operation it does nothing, not even its chooser.
  if (Operacion_Medidor::En_Curso()) return;
  if (!Ventana_Zona) new TVentana_Zona(&ventana);
  if (!Ventana_Zona->Elegir()) return;
  const int codigo = Ventana_Zona->Tag;
  const int zona = codigo - Codigo_Planes_Base;

  std::string aviso;
  {
    Operacion_Medidor operacion;
    if (!operacion.Obtenida() ||
        !operacion.Conectar(NumPuerto, {.Version = Version_Firmware,
                                        .Comprobar = Acceso_Medidor::Comprobacion::Gama,
                                        .Aviso = Texto_Modelo_Incorrecto}))
      return;
    if (Zona_Medidor == Zona_Norteamerica) {
      operacion.Terminar();
      ShowMessage(Texto_Zona_No_Disponible);
      return;
    }
    if (!operacion.Alimentacion_Externa(Texto_Alimentacion_Externa)) return;
    // The block goes back whole after the plans: it is read and checked before anything is
    // written, so a block that cannot be written back stops the change with the meter untouched.
    if (!ventana.LeerConfiguracion()) {
      operacion.Terminar();
      ShowMessage(Texto_Fallo_Planes);
      return;
    }
    const Descarga_Planes descarga = Descargar_Planes_Servicio(codigo, zona);
    switch (descarga.Resultado) {
      case Resultado_Descarga_Planes::Sin_Servicio:
        operacion.Terminar();
        Dialogos_Programa().Caja_Mensaje(Texto_Sin_Internet, "Info", Botones_Dialogo::Aceptar,
                                         Icono_Dialogo::Informacion);
        return;
      case Resultado_Descarga_Planes::Imagen_Invalida:
        aviso = Texto_Fallo_Planes + descarga.Causa;
        break;
      case Resultado_Descarga_Planes::Correcta:
        if (Subir_Fichero_Planes(Carpeta_Datos() + Fichero_Planes_Servicio, zona)) {
          const bool configurada = ventana.CambiarConfiguracion(codigo);
          // The new plans are in: the meter restarts with them whatever the block did.
          ResetEquipo();
          aviso = configurada ? Texto_Planes_Actualizados : Texto_Fallo_Planes;
        } else {
          aviso = Texto_Fallo_Planes;
        }
        break;
    }
    operacion.Terminar();
  }
  ShowMessage(aviso);
}
