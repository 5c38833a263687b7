// The channel-plan window's vocabulary in the program's language: the captions its constructor
// sets and the messages its edits show (English defaults until a window looks them up; each
// window looks them up again when it is made).
#pragma once
#include <string>

struct Tipo_Textos_PlanesCanales {
  // Captions
  std::string Fecha = "Date";
  std::string Medidor = "Meter";
  std::string Version_Planes = "Channel Plan version";
  std::string Numero_Serie = "Serial number";
  std::string Terrestre = "Terrestrial";
  std::string Satelite = "Satellite";
  std::string Plan = "Plan";
  std::string Numero_Canales = "Number of channels";
  std::string Indice = "Index";
  std::string Canal = "Channel";
  std::string Frecuencia_Central = "Central frequency";
  std::string Alimentacion = "Powering";
  std::string Exportar = "Export to Excel\xAE";
  std::string Importar = "Import from Excel\xAE";
  std::string Anhadir_Plan = "Add plan";
  std::string Borrar_Plan = "Delete plan";
  std::string Anhadir_Canal = "Add channel";
  std::string Borrar_Canal = "Del. channel";
  std::string Cargar_Planes = "Load plans to the meter";
  std::string Copiar = "Copy";
  std::string Pegar = "Paste";
  std::string Editar = "Edit";

  // Texts of the spreadsheet export and import and of the upload
  std::string Frecuencia = "Frequency";
  std::string Buscando_Puerto = "Searching port";
  std::string No_Excel = "Cannot find Excel";
  std::string Error_Exportacion = "Error in export process";
  std::string Planes_Repetidos =
      "Some user channel plans are repeated, do you want to overwrite them?";
  std::string Falta_Nombre_Plan = "Necessary to indicate the name of the plan";
  std::string Nombre_Plan_En_Uso = "The plan name is already in use. Please enter another name";
  std::string Hojas_No_Importadas = "The following sheets were not imported:";
  std::string Planes_No_Exportados = "These plans were not exported:";

  // Messages of the upload to the meter
  std::string Confirmar_Carga =
      "Before making this operation, please ensure that you have downloaded the DataLogs and "
      "GraphLogs from your meter and that you have saved them in the PC.  Do you want to execute "
      "the upgrade now?";
  std::string Planes_Vacios = "Empty channel plans not allowed";
  std::string Sin_Conexion =
      "Connection cannot be made.  Please ensure the meter is ON and correctly connected to your "
      "PC";
  std::string Zona_Distinta =
      "Imposible cargar las lista de planes. La zona no coincide con la del medidor";
  std::string Firmware_Antiguo =
      "Para actualizar los planes de canales es imprescindible que actualice la versi\xF3n de "
      "firmware de su medidor";
  std::string Frecuencias_Rechazadas =
      "Frecuencies under 47 MHz or between 880 MHz and 950 MHz not allowed for this meter";
  std::string Alimentacion_Externa =
      "It is imperative that the meter is connected to an external AC source";
  std::string Memorias_Asociadas =
      "There are memories associated to the old channel plans. Do you want to delete them or to "
      "change them to frequency mode automatically?";
  std::string Borrar_Memorias = "Delete memories";
  std::string Cambiar_Modo_Frecuencia = "Change to frequency mode";
  std::string Memorias_No_Borradas = "The memories could not be deleted";
  std::string Planes_Actualizados = "The plans have been updated";
  std::string Fallo_Planes = "Error in channels update";

  // Messages of the edits
  std::string Maximo_Canales =
      "No se ha podido realizar la operaci\xF3n. nEl n\xFAmero m\xE1ximo de canales en cada plan "
      "es 256";
  std::string Satelite_En_Terrestre =
      "Imposible pegar un canal de la banda sat\xE9lite en un plan de banda terrestre";
  std::string Terrestre_En_Satelite =
      "Imposible pegar un canal de la banda terrestre en un plan de banda sat\xE9lite";
  std::string Frecuencia_Incorrecta = "Incorrect frecuency";
  std::string Limite_Alcanzado = "Limit reached";
};

// Every text above looked up in the language file (section the Spanish text, key the language
// code, default the English text); the second plan-list column gets its Russian prefix.
Tipo_Textos_PlanesCanales Buscar_Textos_PlanesCanales();
