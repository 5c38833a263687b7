/*
 * Fills the shared data-log texts in the program's language. Each Texto_Idioma call gets a Spanish
 * and an English text. Measurement words are copied from the decoding vocabulary, which is
 * refilled first. The caption table lists controls by object name, or by list and column, for the
 * window's constructor. The picture-save filter comes from its own lookup.
 */
#include "Textos_DataLogs.h"

#include "Idioma.h"
#include "Tablas_DataLogs.h"
#include "Ventana_Documento.h"

// The one instance shared by every data-log window. Until a lookup runs it holds the header's
// English defaults.
Tipo_Textos_DataLogs Textos_DataLogs;

void Buscar_Mensaje_Fichero_Erroneo() {
  // This message is looked up apart from the rest, so it is ready before the other texts are.
  Textos_DataLogs.Mensaje_Fichero_Erroneo = Texto_Fichero_Ilegible();
}

void Buscar_Textos_DataLogs() {
  Tipo_Textos_DataLogs& t = Textos_DataLogs;
  // The words the measurement, type and parameter names are made of: one lookup, shared with the
  // decoding vocabulary.
  Rellenar_Vocabulario_DataLogs();
  const Tipo_Vocabulario_DataLogs& v = Vocabulario_DataLogs;

  t.Texto_Tipo_Medida = Texto_Idioma("Tipo medida", "Meas Type");
  t.Texto_Raiz_Logs = Texto_Idioma("Lista de LOGs", "LOG list");
  t.Mensaje_No_Excel = Texto_Idioma("No se ha podido encontrar Excel", "Cannot find Excel");
  t.Mensaje_Error_Exportar = Texto_Idioma("Se ha producido un error en el proceso de exportaci\xF3n",
                                          "Error in export process");
  t.Mensaje_Imagen_Ilegible = Texto_Idioma("No se puede leer la imagen", "Cannot read the picture");
  t.Mensaje_Guardar_Descarga = Texto_Guardar_Descarga();
  t.Mensaje_Borrar = Texto_Idioma("\xBF" "Est\xE1 seguro de que desea borrar",
                                  "Are you sure you want to delete");
  t.Mensaje_XML_Guardado = Texto_Idioma("Archivo XML guardado", "XML file already saved");
  t.Mensaje_Sobrescribir =
      Texto_Idioma("Ya existe un archivo con ese nombre. \xBF" "Desea sustituirlo?.",
                   "File name in use.  Do you want to overwrite it?");
  t.Mensaje_Nombre_XML = Texto_Idioma("Por favor introduzca el nombre del fichero xml",
                                      "Please, enter the xml file name");
  t.Texto_Exportando = Texto_Idioma("Exportando a Excel", "Exporting to Excel");
  t.Texto_Imprimiendo = Texto_Idioma("Realizando informe impreso", "Printing report");
  t.Texto_Nivel = v.Texto_Nivel;
  t.Texto_Potencia = v.Texto_Potencia;
  t.Texto_Portadora_Sonido = v.Texto_Portadora_Sonido;
  t.Texto_Num_Portadoras = v.Texto_Num_Portadoras;
  t.Texto_Intervalo_Guarda = v.Texto_Intervalo_Guarda;
  t.Texto_Inversion_Espectro = v.Texto_Inversion_Espectro;
  t.Texto_Velocidad_Simbolo = v.Texto_Velocidad_Simbolo;
  t.Texto_Modulacion = v.Texto_Modulacion;
  t.Texto_Estandar = v.Texto_Estandar;
  t.Texto_Plan = Texto_Idioma("Plan", "Channel plan");
  t.Texto_Canal = Texto_Idioma("Canal", "Channel");
  t.Texto_Frecuencia = Texto_Idioma("Frecuencia", "Frequency");
  t.Texto_Tipo_Canal = Texto_Idioma("Tipo canal", "Channel type");
  t.Texto_Analogico_Terrestre = v.Texto_Analogico_Terrestre;
  t.Texto_Analogico_Satelite = v.Texto_Analogico_Satelite;
  t.Texto_Nombre_Toma = Texto_Idioma("Nombre toma", "Outlet name");
  t.Texto_Nombre_Fichero = Texto_Idioma("Nombre fichero", "File name");
  t.Texto_Fecha_Log = Texto_Idioma("Fecha", "Date");
  t.Texto_Datos_Canal = Texto_Idioma("Datos canal", "Channel info");
  t.Texto_Medidas = Texto_Idioma("Medidas", "Measurements");
  t.Texto_Potencia_Optica = v.Texto_Potencia_Optica;
  t.Texto_Atenuacion_Optica = v.Texto_Atenuacion_Optica;
  t.Texto_Atenuacion = v.Texto_Atenuacion;
  t.Texto_Frec = Texto_Idioma("Frec.", "Freq.");
  t.Texto_Datos_Instalador = Texto_Idioma("Datos instalador", "Installer info");
  t.Texto_Toma = Texto_Idioma("Toma", "Outlet");
  // These two texts are fixed and are the same in both languages.
  t.Titulo_Impresion = "Q7X LOGs";
  t.Texto_BER_Limite = ">1.0E-3";
  // The column titles copy texts set above, so these lines must stay after those assignments.
  t.Titulos_Canal[0] = t.Texto_Plan;
  t.Titulos_Canal[1] = t.Texto_Canal;
  t.Titulos_Canal[2] = t.Texto_Frecuencia;
  t.Titulos_Canal[3] = t.Texto_Tipo_Canal;
}

namespace {
// Each row names a control or action and gives a column: -1 sets the control's own caption, and 0
// or more sets that list column's header. A list appears once per column.
constexpr Leyenda_DataLogs Leyendas[] = {
    {"AbrirVentanaExcel", -1, "Exportar", "Export"},
    {"Generar_imagen", -1, "Screen View", "Screen View"},
    {"MarcarExcel", -1, "Marcar para exportar", "Mark to export"},
    {"MarcarPrint", -1, "Marcar para imprimir", "Mark to print"},
    {"MarcarExcelPrint", -1, "Marcar para exportar e imprimir", "Mark to export and print"},
    {"DesmarcarExcel", -1, "Desmarcar para exportar", "Unmark to export"},
    {"DesmarcarPrint", -1, "Desmarcar para imprimir", "Unmark to print"},
    {"DesmarcarExcelPrint", -1, "Desmarcar para exportar e imprimir", "Unmark to export and print"},
    {"Imprimir", -1, "Imprimir", "Print"},
    {"Renombrar_log", -1, "Renombrar", "Rename"},
    {"Renombrar_toma", -1, "Renombrar", "Rename"},
    {"Eliminar_log", -1, "Borrar LOG", "Delete"},
    {"Borrar_Toma", -1, "Borrar toma", "Delete outlet"},
    {"SeleccionarPerfil", -1, "Perfil", "Profil"},
    {"CambiarPerfil", -1, "Perfil", "Profil"},
    {"Label10", -1, "Seleccione el perfil de l\xEDmites de calidad", "Select the quality Parameter Profil"},
    {"SpeedButton2", -1, "Aceptar", "OK"},
    {"Label1", -1, "Fecha", "Date"},
    {"Label2", -1, "Medidor", "Meter"},
    {"Label3", -1, "Versi\xF3n del firmware", "Firmware version"},
    {"Label6", -1, "N\xFAmero de serie", "Serial number"},
    {"Label_FechaHora", -1, "Fecha y hora de realizaci\xF3n de la medida", "Time and Date the measure was made"},
    {"Label4", -1, "Fecha", "Date"},
    {"Label5", -1, "Hora", "Time"},
    {"Label34", -1, "Datos GPS", "GPS info"},
    {"Label38", -1, "Latitud", "Latitude"},
    {"Label39", -1, "Longitud", "Longitude"},
    {"GuardarImagen", -1, "Guardar con formato de imagen", "Save wiht image format"},
    {"Label_Unidades", -1, "Unidades", "Units"},
    {"Label12", -1, "Seleccionar", "Select"},
    {"Lista_Canales", 0, "Plan", "Plan"},
    {"Lista_Canales", 1, "Canal", "Channel"},
    {"Lista_Canales", 2, "Frecuencia", "Frequency"},
    {"Lista_Canales", 3, "Tipo canal", "Channel type"},
    {"Lista_Canales", 4, "N\xBA medidas", "Meas num"},
    {"Lista_Medidas", 0, "Tipo medida", "Meas Type"},
    {"Lista_Medidas", 1, "Medida", "Measurement"},
    {"Lista_Medidas", 2, "Unidades", "Units"},
    {"Lista_Parametros", 0, "Par\xE1metro", "Parameter"},
    {"Lista_Parametros", 1, "Valor", "Value"},
};
}  // namespace

// The span views the static table, so it stays valid for the whole run of the program.
std::span<const Leyenda_DataLogs> Leyendas_DataLogs() { return Leyendas; }

std::string Filtro_Imagen_DataLogs() {
  // The filter alternates description and pattern, with '|' between them: two image types, each
  // with its own pattern.
  return Texto_Idioma("Archivo BMP|*.bmp|Archivo JPG|*.jpg", "BMP File|*.bmp|JPG File|*.jpg");
}
