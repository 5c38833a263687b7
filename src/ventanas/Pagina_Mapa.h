// The map page of a GPS position that the data-log and graph-log windows show: 27 lines of HTML
// that load the web-map script and put a marker with a title on the position.
//
//   const Ajustes_Mapa ajustes = Leer_Ajustes_Mapa();
//   for (const std::string& linea : Lineas_Pagina_Mapa("40.123456", "-3.654321", titulo, ajustes))
//     GuardaLinea(linea, pagina, 0);
//
// The script's host and key are the user's settings: section [Mapa] of "Configuracion.ini",
// `Servidor=` (a host name, with a port if needed) and `Clave=`.
#pragma once
#include <QString>
#include <string>
#include <vector>

struct Ajustes_Mapa {
  std::string Servidor = "maps.googleapis.com";
  std::string Clave;  // none: the script is asked for without one
};

// The settings as they are now; a host that is not a plain host name keeps the default.
Ajustes_Mapa Leer_Ajustes_Mapa();

// What tells the windows' pages apart: the query of the script's address and the map's size and
// border. The defaults are the data-log window's page.
struct Forma_Pagina_Mapa {
  std::string Consulta = "v=3.21&sensor=false";
  std::string Estilo_Mapa = "width:442px;height:528px;border:0px solid #CECECE;";
};

// The script's address: https, the host, "/maps/api/js?" and the query, then "&key=" and the key
// (percent-encoded) when there is one.
std::string Direccion_Script_Mapa(const Ajustes_Mapa& ajustes, const std::string& consulta = Forma_Pagina_Mapa{}.Consulta);

// A text made safe inside a JavaScript string literal in a script element: backslash, both
// quotes, control characters, "<", ">", "&" and the two Unicode line separators become escapes,
// so no text can end the string or the script. Ordinary texts stay as they are.
QString Escapar_JavaScript(const QString& texto);
// The same for a text in the program's code page, given back in it.
std::string Cadena_JavaScript(const std::string& texto);

// The page's lines (no line ends), with the position's numbers as given and the title escaped.
std::vector<std::string> Lineas_Pagina_Mapa(const std::string& latitud, const std::string& longitud,
                                            const std::string& titulo, const Ajustes_Mapa& ajustes,
                                            const Forma_Pagina_Mapa& forma = {});
