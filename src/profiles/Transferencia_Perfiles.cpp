#include "Transferencia_Perfiles.h"

#include "Comprobaciones_Medidor.h"
#include "Dialogos.h"
#include "Globales.h"
#include "Guardar_Limites.h"
#include "Idioma.h"
#include "Imagen_Perfil.h"
#include "Operacion_Medidor.h"
#include "Reloj.h"
#include "Textos.h"

namespace {

using T = Tabla_Limite;

constexpr int Pausa_Tras_Reinicio_Ms = 1000;
constexpr int Pausa_Tras_Aviso_Ms = 500;

void Aviso(const std::string& texto) {
  Dialogos_Programa().Caja_Mensaje(texto, "", Botones_Dialogo::Aceptar, Icono_Dialogo::Aviso);
}
void Informacion(const std::string& texto) {
  Dialogos_Programa().Caja_Mensaje(texto, "Info", Botones_Dialogo::Aceptar, Icono_Dialogo::Informacion);
}

// How both actions reach the meter: the port search centred on the editor, with the editor's own
// notice when no meter answers, and the read requests of the last reading's firmware.
Acceso_Medidor Acceso(const Textos_Transferencia& textos, const std::string& firmware) {
  Variante_Busqueda variante;
  variante.Aviso = Aviso_Busqueda::Caja_Aviso;
  variante.Texto_Aviso = textos.Sin_Conexion;
  variante.Anclaje = Anclaje_Progreso::Editor_Limites;
  return {.Busqueda = variante, .Version = firmware};
}

// A name as the editor shows it: the European editor in Russian decodes the meter's Cyrillic.
std::string Nombre_Descargado(Juego_Limites juego, const std::string& nombre) {
  if (juego == Juego_Limites::Europeo && Codigo_Idioma == "ru")
    return Traduce(Codigo_Idioma, Traduce_del_medidor(nombre));
  return nombre;
}

void Copiar_Tabla(Tipo_Limites& l, T hacia, T desde) {
  for (int p = 0; p < Num_Perfiles; ++p) l.Tabla(hacia)[p] = l.Tabla(desde)[p];
}

}  // namespace

Textos_Transferencia Buscar_Textos_Transferencia(Juego_Limites juego) {
  auto texto = [juego](const char* es, const char* en) { return Texto_Editor(juego, es, en); };
  return {
      .Sin_Conexion = texto("No se ha podido realizar la conexi\xF3n. Aseg\xFArese de que el medidor "
                            "est\xE1 correctamente conectado y encendido",
                            "Connection cannot be made.  Please ensure the meter is ON and correctly "
                            "connected to your PC"),
      .Modelo_Incorrecto = texto("Modelo incorrecto", "Wrong model"),
      .Error_Descarga = texto("Error en la descarga de perfiles", "Error in download process"),
      .Descargados = texto("Los perfiles han sido descargados", "The profiles have been downloaded"),
      .Sin_Alimentacion = texto("Es imprescindible que el equipo est\xE9 conectado a la alimentaci\xF3n externa",
                                "It is imperative that the meter is connected to an external AC source"),
      .Cargados = texto("Los perfiles han sido cargados en su medidor", "The profiles have been loaded to the meter"),
      .Error_Carga = texto("Error en la carga de perfiles", "Error in load process"),
  };
}

Tipo_Limites Limites_A_Mostrar_Descargados(Juego_Limites juego) {
  Tipo_Limites l = Limites_Descargados;
  if (juego == Juego_Limites::Europeo) {
    Copiar_Tabla(l, T::DVBT2_Potencia_OK_MIN, T::DigitalT_Potencia_OK_MIN);
    Copiar_Tabla(l, T::DVBT2_Potencia_OK_MAX, T::DigitalT_Potencia_OK_MAX);
    Copiar_Tabla(l, T::DVBT2_Potencia_KO_MIN, T::DigitalT_Potencia_KO_MIN);
    Copiar_Tabla(l, T::DVBT2_Potencia_KO_MAX, T::DigitalT_Potencia_KO_MAX);
  } else {
    Copiar_Tabla(l, T::ATSC_SNR_OK, T::Reservado_5);
    Copiar_Tabla(l, T::ATSC_SNR_KO, T::Reservado_6);
    Copiar_Tabla(l, T::PSK8_SNR_OK, T::Reservado_7);
    Copiar_Tabla(l, T::PSK8_SNR_KO, T::Reservado_8);
  }
  return l;
}

void Descargar_Perfiles_Medidor(Juego_Limites juego, Editor_Limites& edits, Editor_Medidor& editor,
                                Perfiles_Medidor& perfiles, int& puerto, const std::string& firmware) {
  const Textos_Transferencia& textos = editor.Textos_Medidor();
  Operacion_Medidor operacion;
  if (!operacion.Obtenida()) return;
  // Only the European editor checks the model; the North-American one takes any meter.
  Acceso_Medidor acceso = Acceso(textos, firmware);
  if (juego == Juego_Limites::Europeo) {
    acceso.Comprobar = Acceso_Medidor::Comprobacion::Gama;
    acceso.Aviso = textos.Modelo_Incorrecto;
  }
  if (!operacion.Conectar(puerto, acceso)) return;

  perfiles.Perfiles_Descargados = perfiles.Perfiles.Descargar();
  if (!perfiles.Perfiles_Descargados) {
    operacion.Terminar();
    Aviso(textos.Error_Descarga);
    return;
  }
  const TPerfiles& leidos = *perfiles.Perfiles_Descargados;

  // Names and limits go to the edits only: they come into force when the user saves or uploads
  // them. What an older meter's record does not carry keeps the settings' limits the editor
  // shows.
  Limites_Y_Nombres editor_limites = edits.Limites_Editor();
  for (int p = 0; p < Num_Perfiles; ++p) {
    editor_limites.nombres[p] = Nombre_Descargado(juego, leidos.Perfil[p].Nombre);
    editor.Poner_Nombre_Perfil(p, editor_limites.nombres[p]);
  }
  // A repeated name typed later gives back the meter's name.
  edits.Recordar_Limites(editor_limites);
  const int version = leidos.Perfil[0].Version;
  for (int p = 0; p < Num_Perfiles; ++p)
    Leer_Imagen(juego, leidos.Perfil[p], p, version, editor_limites.limites, Limites_Descargados);
  Perfiles_Descargados_En_Sesion = true;
  operacion.Salir();

  editor.Cargar_Valores();
  for (int p = 0; p < Num_Perfiles; ++p) edits.Cargar_Barras(p);
  operacion.Terminar();
  Informacion(textos.Descargados);
}

void Cargar_Perfiles_Medidor(Juego_Limites juego, Editor_Limites& edits, Editor_Medidor& editor,
                             Perfiles_Medidor& perfiles, int& puerto, const std::string& firmware) {
  // A second click while a transfer runs does nothing, not even the checks and the save.
  if (Operacion_Medidor::En_Curso()) return;
  const Textos_Transferencia& textos = editor.Textos_Medidor();
  if (editor.Revisar_Nombre_Repetido()) return;
  if (Nombre_Perfil_Vacio(edits)) {
    ShowMessage(edits.Textos().Nombres_Vacios);
    return;
  }
  // An edit that is no number, or settings that cannot be written: nothing goes to the meter.
  if (!Guardar_en_configuracion(juego, edits)) {
    Aviso(textos.Error_Carga);
    return;
  }
  // What was just saved goes to the meter.
  const Limites_Y_Nombres& guardados = edits.Limites_Editor();
  for (int p = 0; p < Num_Perfiles; ++p)
    perfiles.Perfiles_Carga[p].Nombre = Traduce_al_medidor(Traduce_del_ruso(guardados.nombres[p]));

  bool escritos = false;
  {
    Operacion_Medidor operacion;
    if (!operacion.Obtenida()) return;
    if (!operacion.Conectar(puerto, Acceso(textos, firmware))) return;
    if (!operacion.Alimentacion_Externa(textos.Sin_Alimentacion, Icono_Dialogo::Aviso)) return;

    // The read gives the format version that chooses the layout, and the version byte of each
    // record. Without it, or with a limit the words cannot carry, nothing is written.
    perfiles.Perfiles_Descargados = perfiles.Perfiles.Descargar();
    bool imagenes = perfiles.Perfiles_Descargados != nullptr;
    if (imagenes) {
      const int version = perfiles.Perfiles_Descargados->Perfil[0].Version;
      for (int p = 0; p < Num_Perfiles && imagenes; ++p)
        imagenes = Construir_Imagen(juego, guardados.limites, p, version, perfiles.Perfiles_Carga[p]);
    }
    if (!imagenes) {
      operacion.Terminar();
      Aviso(textos.Error_Carga);
      return;
    }

    escritos = perfiles.Perfiles.Cargar(perfiles.Perfiles_Carga);
    // Also after a failed write: the profiles before it are in the meter. The reset closes the
    // port; when it cannot be sent, the ending leaves the meter.
    ResetEquipo();
    Pausa_Medidor(Pausa_Tras_Reinicio_Ms, true);
    operacion.Terminar();
  }
  if (escritos)
    Informacion(textos.Cargados);
  else
    Aviso(textos.Error_Carga);
  Pausar(Pausa_Tras_Aviso_Ms);
}
