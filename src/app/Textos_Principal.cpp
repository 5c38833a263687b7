/*
 * Defines the main window's interface texts as global strings and fills them in
 * Leer_Textos_Principal. Each one is taken from Texto_Idioma given a Spanish text and then an
 * English one, except two that come from shared functions. The strings stay empty until that
 * function runs, so it must be called before any of them is shown; calling it again reassigns all
 * of them.
 */
#include "Textos_Principal.h"

#include "Idioma.h"
#include "Ventana_Documento.h"

// The Spanish sections are Windows-1252 bytes, as the language file holds them.

std::string Texto_Lista_Descargada;
std::string Texto_Terrestre;
std::string Texto_Satelite;
std::string Texto_Descargando_Planes;
std::string Texto_Buscando_Puerto;
// There are five region names, indexed 0 to 4 in the order Europe, Asia, USA, Russia, Australia as
// assigned below.
std::string Nombres_Zona[5];
// The file filters hold a description, a bar, and patterns separated by semicolons.
std::string Filtro_Abrir;
std::string Filtro_DataLogs;
std::string Filtro_GraphLogs;
std::string Filtro_Planes;
std::string Filtro_Backup;
std::string Filtro_MemosMacros;
std::string Texto_Fichero_Corrupto;
std::string Texto_Error_Conexion;
std::string Texto_Actualizaciones_Pendientes;
std::string Texto_Sobrescribir;
std::string Texto_Acceso_Denegado;
std::string Texto_Nombre_En_Uso;
std::string Texto_Sin_Internet;
std::string Texto_Comprobar_Medidor;
std::string Texto_Fallo_Planes;
std::string Texto_Planes_Actualizados;
std::string Texto_Volver_Version;
std::string Texto_No_Existe;
std::string Texto_Clase_No_Abierta;
std::string Texto_Alimentacion_Externa;
std::string Texto_Actualizar_Firmware;
std::string Texto_Intentando_Puerto;
std::string Texto_Sin_Conexion;
std::string Texto_Faltan_Planes;
std::string Texto_Cargar_Planes_Incluidos;
std::string Texto_Guardar_Antes;
std::string Texto_Archivo_Guardado;
std::string Texto_Zona_Distinta;
std::string Texto_Carga_Correcta;
std::string Texto_Modelo_Incorrecto;
std::string Texto_Memorias_Asociadas;
std::string Texto_Borrar_Memorias;
std::string Texto_Cambiar_Modo_Frecuencia;

// Every text is reassigned on each call; none is appended to, so a repeated call leaves no
// leftovers.
void Leer_Textos_Principal() {
  Texto_Lista_Descargada = Texto_Idioma("Lista descargada",
      "List downloaded");
  Texto_Terrestre = Texto_Idioma("Terrestre",
      "Terrestrial");
  // A \x escape is closed by ending the literal, because C++ reads every following hex digit as
  // part of the escape.
  Texto_Satelite = Texto_Idioma("Sat\xE9""lite",
      "Satellite");
  Texto_Descargando_Planes = Texto_Idioma("Descargando planes de canales",
      "Downloading channel plans");
  Texto_Buscando_Puerto = Texto_Idioma("Buscando puerto",
      "Searching port");
  Nombres_Zona[0] = Texto_Idioma("Europa",
      "Europe");
  Nombres_Zona[1] = Texto_Idioma("Asia",
      "Asia");
  Nombres_Zona[2] = Texto_Idioma("EEUU",
      "USA");
  Nombres_Zona[3] = Texto_Idioma("Rusia",
      "Russia");
  Nombres_Zona[4] = Texto_Idioma("Australia",
      "Australia");
  // These four extensions are the ones Texto_Clase_No_Abierta lists as openable; backup files are
  // left out here and sent to the meter menu instead.
  Filtro_Abrir = Texto_Idioma("Archivos Quelto|*.Q7X;*.G7X;*.C7X;*.M7X",
      "Quelto Files|*.Q7X;*.G7X;*.C7X;*.M7X");
  Filtro_DataLogs = Texto_Idioma("Archivo de DATA LOGs (*.Q7X)|*.Q7X",
      "DataLogs File(*.Q7X)|*.Q7X");
  Filtro_GraphLogs = Texto_Idioma("Archivo de GRAPH LOGs (*.G7X)|*.G7X",
      "GraphLogs File(*.G7X)|*.G7X");
  Filtro_Planes = Texto_Idioma("Archivo de planes de canales (*.C7X)|*.C7X",
      "Channel plan File (*.C7X)|*.C7X");
  Filtro_Backup = Texto_Idioma("Archivo de backup (*.B7X)|*.B7X",
      "Backup File (*.B7X)|*.B7X");
  Filtro_MemosMacros = Texto_Idioma("Archivo de memorias y macros (*.M7X)|*.M7X",
      "Memories and Macros File (*.M7X)|*.M7X");
  // This text and Texto_Modelo_Incorrecto come from shared functions instead of a pair of
  // literals.
  Texto_Fichero_Corrupto = Texto_Fichero_Ilegible();
  Texto_Error_Conexion = Texto_Idioma("Se ha producido un fallo en la conexi\xF3""n",
      "Connection error");
  Texto_Actualizaciones_Pendientes = Texto_Idioma("Hay actualizaciones pendientes. Pulse Update",
      "Pending updates. Press \"Update\"");
  // Without the split, "\xBF""Desea" would run on as "\xBFDe...", since D and e are hex digits,
  // and the text would not compile as intended.
  Texto_Sobrescribir = Texto_Idioma("Ya existe un archivo con ese nombre. \xBF""Desea sustituirlo?.",
      "File name in use.  Do you want to overwrite it?");
  Texto_Acceso_Denegado = Texto_Idioma("No se ha podido guardar la lista de medidas. Acceso denegado.",
      "The list of measurements could not be saved.  Access denied.");
  Texto_Nombre_En_Uso = Texto_Idioma("Imposible dar a un archivo el nombre de otro archivo abierto. Por favor, escriba otro nombre.",
      "Name of file in use.  Please choose another name");
  Texto_Sin_Internet = Texto_Idioma("Compruebe que su PC est\xE1"" conectado a Internet y vuelva a intentar la actualizaci\xF3""n",
      "Ensure that your PC is connected to the Internet and try the update again");
  // Adjacent literals are joined, so the sentence is one string with its escaped letters in place.
  Texto_Comprobar_Medidor = Texto_Idioma("Aseg\xFA""rese de que su medidor est\xE1"" correctamente conectado a su PC y vuelva a intentar la actualizaci\xF3""n",
      "Ensure that your meter is correctly connected to your PC and try the update again");
  Texto_Fallo_Planes = Texto_Idioma("Se ha producido un fallo en la actualizaci\xF3""n de planes",
      "Error in channels update");
  Texto_Planes_Actualizados = Texto_Idioma("Los planes han sido actualizados",
      "The plans have been updated");
  Texto_Volver_Version = Texto_Idioma("Desea volver a la versi\xF3""n guardada?",
      "Return to the saved version?");
  Texto_No_Existe = Texto_Idioma("El archivo especificado no existe",
      "The specificied file does not exist");
  // When a new openable extension is added to Filtro_Abrir, this sentence in both languages names
  // the same set.
  Texto_Clase_No_Abierta = Texto_Idioma("Quelto no abre archivos de este tipo. Abre archivos de DATA LOGs (*.Q7X), de GRAPH LOGs (*.G7X), de planes de canales (*.C7X) y de memorias y macros (*.M7X). Los archivos de backup (*.B7X) se cargan en el medidor con Medidor > Cargar backup.",
      "Quelto does not open files of this kind. It opens DataLogs (*.Q7X), GraphLogs (*.G7X), channel plan (*.C7X) and memories and macros (*.M7X) files. Backup files (*.B7X) are loaded into the meter with Meter > Load backup.");
  Texto_Alimentacion_Externa = Texto_Idioma("Es imprescindible que el equipo est\xE9"" conectado a la alimentaci\xF3""n externa",
      "It is imperative that the meter is connected to an external AC source");
  Texto_Actualizar_Firmware = Texto_Idioma("Para actualizar los planes de canales es imprescindible que actualice la versi\xF3""n de firmware de su medidor",
      "Para actualizar los planes de canales es imprescindible que actualice la versi\xF3""n de firmware de su medidor");
  Texto_Intentando_Puerto = Texto_Idioma("Intentando conexi\xF3""n puerto COM",
      "Trying to connect port COM");
  Texto_Sin_Conexion = Texto_Idioma("No se ha podido realizar la conexi\xF3""n. Aseg\xFA""rese de que el medidor est\xE1"" correctamente conectado y encendido",
      "Connection cannot be made.  Please ensure the meter is ON and correctly connected to your PC");
  Texto_Faltan_Planes = Texto_Idioma("Algunas medidas est\xE1""n hechas en planes de canales que el medidor no tiene actualmente",
      "Some measures are made in channel plans that don\xB4""t exist now in the meter");
  // The Spanish text is one literal split at each escape: the escapes sit before a space or a
  // letter that is not a hex digit, or before "D", where the split is required.
  Texto_Cargar_Planes_Incluidos = Texto_Idioma("No se ha podido conectar a internet. \xBF""Desea cargar en su medidor los planes de canales incluidos en la aplicaci\xF3""n? Nota: puede que la versi\xF3""n de planes de canales de la aplicaci\xF3""n no est\xE9"" actualizada",
      "Impossible to get connected to internet. Do you want to load the channel plans included in the application on the meter? Note: may the version of the channel plan of the application is not updated.");
  Texto_Guardar_Antes = Texto_Idioma("Aseg\xFA""rese de que ha descargado los DataLogs y GraphLogs de su medidor y los ha guardado en PC antes de realizar esta operaci\xF3""n. \xBF""Desea realizar la actualizacion ahora?",
      "Before making this operation, please ensure that you have downloaded the DataLogs and GraphLogs from your meter and that you have saved them in the PC.  Do you want to execute the upgrade now?");
  Texto_Archivo_Guardado = Texto_Idioma("Archivo guardado",
      "File alredy saved");
  Texto_Zona_Distinta = Texto_Idioma("Imposible cargar las lista de planes. La zona no coincide con la del medidor",
      "Imposible cargar las lista de planes. La zona no coincide con la del medidor");
  Texto_Carga_Correcta = Texto_Idioma("Carga correcta",
      "Correct load");
  Texto_Modelo_Incorrecto = Texto_Otro_Modelo();
  // The two button texts that follow give the choices that this question offers.
  Texto_Memorias_Asociadas = Texto_Idioma("Hay memorias asociadas a los planes de canales antiguos. Desea borrarlas o cambiarlas autom\xE1""ticamente a modo frecuencia?",
      "There are memories associated to the old channel plans. Do you want to delete them or to change them to frequency mode automatically?");
  Texto_Borrar_Memorias = Texto_Idioma("Borrar memorias",
      "Delete memories");
  Texto_Cambiar_Modo_Frecuencia = Texto_Idioma("Cambiar a modo frecuencia",
      "Change to frequency mode");
}
