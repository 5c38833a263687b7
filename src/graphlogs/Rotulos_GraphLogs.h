// The graph-log window's vocabulary in the program's language: the captions its constructor sets
// (Leyendas_GraphLogs) and the texts it keeps for its handlers and for the graph exports and the
// printed report (Textos_Ventana_GraphLogs, looked up by Buscar_Textos_GraphLogs).
#pragma once
#include <span>
#include <string>

// A caption: the control or action by its name, its Spanish and English texts.
struct Leyenda_GraphLogs {
  const char* control;
  const char* espanol;
  const char* ingles;
};
std::span<const Leyenda_GraphLogs> Leyendas_GraphLogs();

struct Textos_Ventana_GraphLogs {
  std::string Texto_Raiz_GLOGs, Texto_No_Abre, Texto_Datos_Corruptos, Texto_Descarga_Sin_Guardar,
      Texto_Seguro_Borrar, Texto_No_Exportar_Constelacion, Texto_Fichero_Existe, Texto_No_Excel,
      Texto_Error_Exportacion, Texto_Exportando, Texto_Nombre_Fichero_XML, Texto_Pedir_Nombre_XML,
      Texto_XML_Guardado, Texto_Imprimiendo, Texto_Nombre_Fichero, Texto_Fecha,
      Texto_Datos_Instalador, Texto_Plan, Texto_Canal, Texto_Frecuencia, Texto_Nivel, Texto_Niv,
      Texto_Terrestre, Texto_Satelital, Texto_Port, Texto_Frec, Texto_Posicion, Texto_Num_Ecos;
  // The save dialog of the captures: its title and filter.
  std::string Titulo_Captura, Filtro_Captura;
};
// Every text looked up in "Idioma.ini" for Codigo_Idioma (English where it has none).
Textos_Ventana_GraphLogs Buscar_Textos_GraphLogs();

// The print job's title of the printed graph report.
inline constexpr const char* Titulo_Impresion = "Q7X GLOGs";
