#include <QAction>
#include <cstdio>
#include <memory>

#include "Beta2.h"
#include "Carga_Medidor.h"
#include "Carpetas.h"
#include "Comprobaciones_Medidor.h"
#include "Conexion.h"
#include "Datalogs_interfaz.h"
#include "Dialogos.h"
#include "Globales.h"
#include "Operacion_Medidor.h"
#include "Planes.h"
#include "Planes_Online.h"
#include "Ventana_PlanesCanales.h"

namespace {

constexpr int Indice_Modelo = 2;  // of the window's header texts

void Aviso_Caja(const std::string& texto) {
  Dialogos_Programa().Caja_Mensaje(texto, "", Botones_Dialogo::Aceptar, Icono_Dialogo::Aviso);
}

bool Contiene(const std::string& texto, const char* parte) {
  return texto.find(parte) != std::string::npos;
}

// The middle edition, named in upper case or with only its first letter in upper case.
bool Edicion_Media(const std::string& identificacion) {
  return Contiene(identificacion, "MIDLI") || Contiene(identificacion, "Midli");
}

void Borrar_Temporal(const char* nombre) { std::remove((Carpeta_Datos() + nombre).c_str()); }

}  // namespace

void Cargar_al_MedidorExecute(TVentanaPrincipal& principal, TVentana_PlanesCanales& v) {
  // Started during another meter operation it does nothing, not even its question.
  if (Operacion_Medidor::En_Curso()) return;
  const Tipo_Textos_PlanesCanales& t = v.Textos;
  Carga_En_Curso carga(v);
  if (Dialogos_Programa().Caja_Mensaje(t.Confirmar_Carga, "Aviso", Botones_Dialogo::Si_No,
                                       Icono_Dialogo::Aviso) != Respuesta_Dialogo::Si)
    return;
  if (!v.Comprobar_Planes()) return Aviso_Caja(t.Planes_Vacios);
  // A set the staging refuses (too many plans or channels for the meter's two areas, or a file
  // that cannot be written) must not let an older "Planes.TMP" go in in its place.
  const int ficheros = v.Interfaz->Exportar_Planes_TMP();
  if (ficheros == 0) return ShowMessage(t.Fallo_Planes);

  Operacion_Medidor operacion;
  if (!operacion.Obtenida()) return;
  if (!operacion.Conectar(NumPuerto,
                          {.Busqueda = Variante_Busqueda{.Aviso = Aviso_Busqueda::Caja_Aviso,
                                                         .Texto_Aviso = t.Sin_Conexion},
                           .Version = Version_Firmware}))
    return;
  // Connected: the interface is the user's again while the checks and transfers run; the guard
  // keeps other meter operations out, and this window stays open.
  Cursor_Espera(false);
  Cambiar_Estado_Menu(true);

  if (!principal.Interfaz) principal.Interfaz = std::make_unique<TDatalogs_interfaz>();
  const int zona = principal.Interfaz->Leer_Zona_Planes();
  if (zona < 0) {
    // A region that cannot be read says nothing about the set: the link failed.
    operacion.Terminar();
    return Aviso_Caja(t.Sin_Conexion);
  }
  Zona_Medidor = zona;
  if (zona != int(v.Interfaz->Planes->Zona)) {
    operacion.Terminar();
    return Aviso_Caja(t.Zona_Distinta);
  }

  Version_Firmware = Conexion->Leer_Version();
  if (!Version_Firmware.empty()) Conexion->Version_Medidor = Version_Firmware;
  const std::string identificacion = Conexion->Leer_Identificacion();
  if (Contiene(v.Cabecera[Indice_Modelo], "Q7X") && Firmware_Antiguo_Para_Carga(Version_Firmware)) {
    operacion.Terminar();
    return ShowMessage(t.Firmware_Antiguo);
  }
  if (Edicion_Media(identificacion) && !v.Comprobar_Frecuencias(Leer_Opcion_Retorno() ? 1 : 0)) {
    operacion.Terminar();
    return Aviso_Caja(t.Frecuencias_Rechazadas);
  }
  if (!operacion.Alimentacion_Externa(t.Alimentacion_Externa, Icono_Dialogo::Aviso)) return;
  if (!Conectado) {
    operacion.Terminar();
    return Aviso_Caja(t.Sin_Conexion);
  }

  if (!principal.CargarDatosMedidor()) return;
  TDatalogs_interfaz& datos = *principal.Interfaz;
  std::vector<uint8_t> originales;  // the memories before frequency mode, while they may go back
  if (datos.Descargar_Tabla_Memorias() > 0) {
    if (Dialogos_Programa().Pregunta_Dos_Botones(t.Memorias_Asociadas, t.Borrar_Memorias,
                                                 t.Cambiar_Modo_Frecuencia) ==
        Respuesta_Dialogo::Aceptar) {
      if (!datos.Enviar_Fin_Memorias_Vacio()) {
        // The old memories are still there and point at the old plans: nothing more is sent.
        operacion.Terminar();
        return ShowMessage(t.Memorias_No_Borradas);
      }
    } else if (!Memorias_A_Modo_Frecuencia(datos, originales)) {
      return;
    }
  }

  // "Planes2.TMP" stays where it is: the next upload overwrites it.
  const bool subidos = Cargar_Planes_Temporales(ficheros);
  if (subidos)
    ResetEquipo();
  else if (!originales.empty() && !Devolver_Memorias(datos, originales))
    ShowMessage("KO memos");
  Borrar_Temporal("Planes.TMP");
  operacion.Terminar();
  ShowMessage(subidos ? t.Planes_Actualizados : t.Fallo_Planes);
}

void Conectar_Carga(TVentanaPrincipal& principal, TVentana_PlanesCanales& ventana) {
  QObject::connect(ventana.Cargar_al_Medidor, &QAction::triggered, &ventana,
                   [p = &principal, v = &ventana] { Cargar_al_MedidorExecute(*p, *v); });
  ventana.Cargar_al_Medidor->setEnabled(true);
}
