// The data-log window's vocabulary in the program's language: the captions its constructor sets
// (Leyendas_DataLogs) and the window texts kept for every data-log window, its lists, exports and
// reports (Textos_DataLogs). Each new window looks them up again, so the last one made sets the
// language for all.
#pragma once
#include <span>
#include <string>

struct Tipo_Textos_DataLogs {
  std::string Mensaje_Fichero_Erroneo =
      "File cannot open.  Data is corrupt or the Quelto version is not updated";
  std::string Texto_Tipo_Medida = "Meas Type";
  std::string Texto_Raiz_Logs = "LOG list";
  std::string Mensaje_No_Excel = "Cannot find Excel";
  std::string Mensaje_Error_Exportar = "Error in export process";
  std::string Mensaje_Imagen_Ilegible = "Cannot read the picture";
  std::string Mensaje_Guardar_Descarga =
      "This is a list of measures downloaded from the meter. Do you want to save it before "
      "closing the window?";
  std::string Mensaje_Borrar = "Are you sure you want to delete";
  std::string Mensaje_XML_Guardado = "XML file already saved";
  std::string Mensaje_Sobrescribir = "File name in use.  Do you want to overwrite it?";
  std::string Mensaje_Nombre_XML = "Please, enter the xml file name";
  std::string Texto_Exportando = "Exporting to Excel";
  std::string Texto_Imprimiendo = "Printing report";
  std::string Texto_Nivel = "Level";
  std::string Texto_Potencia = "Power";
  std::string Texto_Portadora_Sonido = "Audio carr";
  std::string Texto_Num_Portadoras = "Carrier num";
  std::string Texto_Intervalo_Guarda = "Guard Intrv";
  std::string Texto_Inversion_Espectro = "Spect. Invr";
  std::string Texto_Velocidad_Simbolo = "Symbol Rate";
  std::string Texto_Modulacion = "Modulation";
  std::string Texto_Estandar = "Standard";
  std::string Texto_Plan = "Channel plan";
  std::string Texto_Canal = "Channel";
  std::string Texto_Frecuencia = "Frequency";
  std::string Texto_Tipo_Canal = "Channel type";
  std::string Texto_Analogico_Terrestre = "Analog Terrestrial";
  std::string Texto_Analogico_Satelite = "Analog Satellite";
  std::string Texto_Nombre_Toma = "Outlet name";
  std::string Texto_Nombre_Fichero = "File name";
  std::string Texto_Fecha_Log = "Date";
  std::string Texto_Datos_Canal = "Channel info";
  std::string Texto_Medidas = "Measurements";
  std::string Texto_Potencia_Optica = "Optical Power";
  std::string Texto_Atenuacion_Optica = "Optical attenuation";
  std::string Texto_Atenuacion = "Attenuation";
  std::string Texto_Frec = "Freq.";
  std::string Texto_Datos_Instalador = "Installer info";
  std::string Texto_Toma = "Outlet";
  std::string Titulo_Impresion = "Q7X LOGs";
  std::string Texto_BER_Limite = ">1.0E-3";
  // The four channel column titles of the spreadsheet file: plan, channel, frequency, type.
  std::string Titulos_Canal[4] = {"Channel plan", "Channel", "Frequency", "Channel type"};
};

// The texts of the data-log windows, English until a window looks them up.
extern Tipo_Textos_DataLogs Textos_DataLogs;

// Looks up the message of a file whose logs cannot be listed (the constructor does it first).
void Buscar_Mensaje_Fichero_Erroneo();
// Looks up every other window text in its order (the words of the measurement names through the
// decoding vocabulary, which is refilled) and the spreadsheet column titles.
void Buscar_Textos_DataLogs();

// One caption the constructor sets: a control or action by name, or a list column (`columna`
// from 0; -1 for the control's own caption).
struct Leyenda_DataLogs {
  const char* control;
  int columna;
  const char* espanol;
  const char* ingles;
};
std::span<const Leyenda_DataLogs> Leyendas_DataLogs();
// The picture save dialog's filter, looked up last of all.
std::string Filtro_Imagen_DataLogs();
