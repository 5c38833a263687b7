/*
 * Gives the graph-log window its texts in the program's language. Leyendas_GraphLogs returns a
 * fixed table of captions, each naming a control or action with its Spanish and English text.
 * Buscar_Textos_GraphLogs passes each Spanish/English pair through Texto_Idioma and returns a new
 * Textos_Ventana_GraphLogs on every call, so texts chosen for a different language take effect
 * only once it is called again. The table lives in static storage, so its span stays valid for the
 * whole run.
 */
#include "Rotulos_GraphLogs.h"

#include <array>

#include "Idioma.h"

std::span<const Leyenda_GraphLogs> Leyendas_GraphLogs() {
  // The size must equal the entry count, 42. More entries do not compile, and fewer leave trailing
  // entries whose pointers are null. Several controls share a text, as "Label1" and "Label4" do.
  static constexpr std::array<Leyenda_GraphLogs, 42> Leyendas{{
      {"Label1", "Fecha", "Date"},
      {"Label4", "Fecha", "Date"},
      {"Label2", "Medidor", "Meter"},
      {"Label3", "Versi\xF3n del firmware", "Firmware version"},
      {"Label6", "N\xFAmero de serie", "Serial number"},
      {"Label_FechaHora", "Fecha y hora de realizaci\xF3n de la medida", "Time and Date the measure was made"},
      {"Label5", "Hora", "Time"},
      {"Label9", "Marcador", "Marker"},
      {"Label13", "Marcador", "Marker"},
      {"BotonPonerMarcador", "Marcador", "Marker"},
      {"CambiarModo", "Marcador", "Marker"},
      {"Label_Unidades", "Unidades", "Units"},
      {"Label7", "Unidades", "Units"},
      {"Label12", "Seleccionar", "Select"},
      {"Label8", "Seleccionar", "Select"},
      {"Abrir_VentanaInformes", "Exportar", "Export"},
      {"Marcar_Excel", "Marcar para exportar", "Mark to export"},
      {"Marcar_Imprimir", "Marcar para imprimir", "Mark to print"},
      {"Marcar_ExcelImprimir", "Marcar para exportar e imprimir", "Mark to export and print"},
      {"Desmarcar_Excel", "Desmarcar para exportar", "Unmark to export"},
      {"Desmarcar_Imprimir", "Desmarcar para imprimir", "Unmark print"},
      {"Desmarcar_ExcelImprimir", "Desmarcar para exportar e imprimir", "Unmark to export and print"},
      {"Imprimir", "Imprimir", "Print"},
      {"Renombrar_GLOG", "Renombrar", "Rename"},
      {"Renombrar_grafica", "Renombrar", "Rename"},
      {"Borrar_GLOG", "Borrar GLOG", "Delete GLOG"},
      {"Guardar_como_imagen", "Guardar con formato de imagen", "Save wiht image format"},
      {"Borrar_Grafica", "Borrar gr\xE1" "fica", "Delete graph"},
      {"Label10", "Seleccione el perfil de l\xEDmites de calidad", ""},
      {"SpeedButton2", "Aceptar", "OK"},
      {"SpeedButton6", "Aceptar", "OK"},
      {"Label17", "Datos GPS", "GPS info"},
      {"Label20", "Latitud", "Latitude"},
      {"Label21", "Longitud", "Longitude"},
      {"Label_TextoBanda", "Banda", "Band"},
      {"Label_TextoFc", "F.central", "Central F."},
      {"Label_TextoFo", "F.inicial", "Start F."},
      {"Label_TextoFf", "F.final", "Stop F."},
      {"RadioButton_SinMarcador", "Sin marcador", "Marker OFF"},
      {"RadioButton_Delta", "Tilt", "Tilt"},
      {"Label14", "Seleccione el marcador:", "Select marker:"},
      {"ExportarXML", "XML", "XML"},
  }};
  // The array converts to a span over its static storage, so no copy escapes the function.
  return Leyendas;
}

Textos_Ventana_GraphLogs Buscar_Textos_GraphLogs() {
  Textos_Ventana_GraphLogs t;
  // Only shortens the lookups; each pair is Spanish first, then English.
  auto b = [](const char* es, const char* en) { return Texto_Idioma(es, en); };
  t.Texto_Raiz_GLOGs = b("Lista de GLOGs", "GLOG list");
  // Some literals are split after a hex escape because a hex escape takes in every hex digit after
  // it: without the split, the letter that follows (a, D, E or f) would be read into the escape.
  t.Texto_No_Abre = b("Imposible abrir el archivo. Los datos est\xE1n corruptos o la aplicaci\xF3n Quelto no est\xE1 actualizada",
                      "File cannot open.  Data is corrupt or the Quelto version is not updated");
  t.Texto_Datos_Corruptos = b("Los datos est\xE1n corruptos o la aplicaci\xF3n Quelto no est\xE1 actualizada",
                              "Data is corrupt or the Quelto version is not updated");
  t.Texto_Descarga_Sin_Guardar =
      b("\xC9sta es una lista de medidas descargada del medidor. Si no la guarda en su PC, perder\xE1 los datos. "
        "\xBF" "Desea guardarla antes de cerrar la ventana?.",
        "This is a list of measures downloaded from the meter. Do you want to save it before closing the window?");
  t.Texto_Seguro_Borrar = b("\xBF" "Est\xE1 seguro de que desea borrar", "Are you sure you want to delete");
  // Shown when a constellation graph is marked for the exports.
  t.Texto_No_Exportar_Constelacion =
      b("Imposible exportar gr\xE1" "ficas de constelaci\xF3n", "Not allowed to export constellations");
  t.Texto_Fichero_Existe = b("Ya existe un archivo con ese nombre. \xBF" "Desea sustituirlo?.",
                             "File name in use.  Do you want to overwrite it?");
  t.Texto_No_Excel = b("No se ha podido encontrar Excel", "Cannot find Excel");
  t.Texto_Error_Exportacion =
      b("Se ha producido un error en el proceso de exportaci\xF3n", "Error in export process");
  t.Texto_Exportando = b("Exportando a Excel", "Exporting to Excel");
  t.Texto_Nombre_Fichero_XML = b("Nombre fichero", "File name");
  t.Texto_Pedir_Nombre_XML = b("Por favor introduzca el nombre del fichero xml", "Please, enter the xml file name");
  t.Texto_XML_Guardado = b("Archivo XML guardado", "XML file already saved");
  t.Texto_Imprimiendo = b("Realizando informe impreso", "Printing report");
  t.Texto_Nombre_Fichero = b("Nombre fichero", "File name");
  t.Texto_Fecha = b("Fecha", "Date");
  t.Texto_Datos_Instalador = b("Datos instalador", "Installer info");
  t.Texto_Plan = b("Plan", "Channel plan");
  t.Texto_Canal = b("Canal", "Channel");
  // Frequency and level are also the marker panel's captions, and the marker readings take Port.,
  // Frec., position, terrestrial and satellite.
  t.Texto_Frecuencia = b("Frecuencia", "Frequency");
  t.Texto_Nivel = b("Nivel", "Level");
  t.Texto_Niv = b("Niv.", "Lev.");
  t.Texto_Terrestre = b("Terrestre", "Terrestrial");
  t.Texto_Satelital = b("Sat\xE9lite", "Satellite");
  t.Texto_Port = b("Port.", "Carrier");
  t.Texto_Frec = b("Frec.", "Freq.");
  t.Texto_Posicion = b("Posici\xF3n", "Position");
  t.Texto_Num_Ecos = b("N. ecos", "Num. Echoes");
  t.Titulo_Captura = b("Nombre y extensi\xF3n del archivo", "File name and file extension");
  // Each file type is a description and a pattern, separated by "|".
  t.Filtro_Captura = b("Archivo BMP|*.bmp|Archivo JPG|*.jpg", "BMP File|*.bmp|JPG File|*.jpg");
  return t;
}
