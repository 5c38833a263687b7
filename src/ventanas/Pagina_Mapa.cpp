/*
 * Builds the map page as lines of HTML. Leer_Ajustes_Mapa reads the host and key from the settings
 * and Direccion_Script_Mapa turns them into the script's address with the key percent-encoded.
 * Escapar_JavaScript, through Cadena_JavaScript, makes the title fit inside a double-quoted
 * JavaScript literal. Lineas_Pagina_Mapa then splices the address, the position and the escaped
 * title into a fixed list of lines.
 */
#include "Pagina_Mapa.h"

#include <cctype>
#include <regex>

#include "Fichero_Ini.h"
#include "Globales.h"
#include "Textos_Pantalla.h"

// Reads the settings file again on each call, so a change to it shows at the next page.
Ajustes_Mapa Leer_Ajustes_Mapa() {
  const Fichero_Ini configuracion(Fichero_Configuracion);
  Ajustes_Mapa ajustes;
  // An empty or missing entry fails the pattern, since the pattern needs at least one character,
  // so the default host stays.
  const std::string servidor = configuracion.Leer_Texto("Mapa", "Servidor", "");
  // Only a host name (and port) goes into the page's address.
  static const std::regex Nombre_Servidor(R"([A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?(:[0-9]{1,5})?)");
  // regex_match needs the whole text to fit: "host1:8080" is taken, while "host1/x", " host1" and
  // "-host1" keep the default. The port is only checked for one to five digits.
  if (std::regex_match(servidor, Nombre_Servidor)) ajustes.Servidor = servidor;
  // The key is taken as written; only Direccion_Script_Mapa encodes it.
  ajustes.Clave = configuracion.Leer_Texto("Mapa", "Clave", "");
  return ajustes;
}

std::string Direccion_Script_Mapa(const Ajustes_Mapa& ajustes, const std::string& consulta) {
  // The host and the query go in unchanged; only the key below is encoded.
  std::string direccion = "https://" + ajustes.Servidor + "/maps/api/js?" + consulta;
  if (ajustes.Clave.empty()) return direccion;
  direccion += "&key=";
  static const char Hex[] = "0123456789ABCDEF";
  // Each byte of the key is kept when it is a letter, a digit or one of "-._~", and otherwise
  // becomes '%' with two upper-case hex digits. For example '+' (0x2B) becomes "%2B", and byte
  // 0xE9 gives 0xE9 >> 4 = 14 → 'E' and 0xE9 & 15 = 9 → "%E9". The unsigned char keeps isalnum
  // defined for bytes above 0x7F.
  for (unsigned char c : ajustes.Clave) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      direccion += static_cast<char>(c);
    } else {
      direccion += '%';
      direccion += Hex[c >> 4];
      direccion += Hex[c & 15];
    }
  }
  return direccion;
}

QString Escapar_JavaScript(const QString& texto) {
  QString salida;
  // The size of the input is only a lower bound, because every escape is longer than the character
  // it replaces.
  salida.reserve(texto.size());
  // Works one UTF-16 unit at a time, so both halves of a surrogate pair fall in no escaped range
  // and pass through unchanged.
  for (const QChar c : texto) {
    const char16_t u = c.unicode();
    switch (u) {
      case '\\': salida += QStringLiteral("\\\\"); break;
      case '"': salida += QStringLiteral("\\\""); break;
      case '\'': salida += QStringLiteral("\\'"); break;
      default:
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == '<' || u == '>' || u == '&' ||
            u == 0x2028 || u == 0x2029)
          salida += QStringLiteral("\\u") +
                    QStringLiteral("%1").arg(static_cast<int>(u), 4, 16, QLatin1Char('0')).toUpper();
        else
          salida += c;
    }
  }
  return salida;
}

std::string Cadena_JavaScript(const std::string& texto) {
  // Goes through a QString so that the escaping sees characters rather than code-page bytes.
  return De_Pantalla(Escapar_JavaScript(A_Pantalla(texto)));
}

// The latitude and longitude are pasted into the script as they are, so they must already be
// numeric text. Only the title is escaped.
std::vector<std::string> Lineas_Pagina_Mapa(const std::string& latitud, const std::string& longitud,
                                            const std::string& titulo, const Ajustes_Mapa& ajustes,
                                            const Forma_Pagina_Mapa& forma) {
  // Escaped once and used twice, in the marker's title and in the info window's content; both are
  // double-quoted literals.
  const std::string t = Cadena_JavaScript(titulo);
  return {
      R"~(<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Transitional//EN" "http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd">)~",
      R"~(<html xmlns="http://www.w3.org/1999/xhtml">)~",
      "<head>",
      "<title> </title>",
      R"~(<meta http-equiv="content-type" content="text/html; charset=UTF-8">)~",
      R"~(<meta name="viewport" content="initial-scale=1.0, user-scalable=no">)~",
      R"~(<script type="text/javascript" src=")~" + Direccion_Script_Mapa(ajustes, forma.Consulta) + R"~("></script>)~",
      R"~(<script type="text/javascript">)~",
      "function LoadGmaps() {",
      "var myLatlng = new google.maps.LatLng(" + latitud + "," + longitud + ");",
      "var myOptions = {",
      "zoom: 16,center: myLatlng, disableDefaultUI: true, panControl: true, zoomControl: true, "
      "zoomControlOptions: { style: google.maps.ZoomControlStyle.DEFAULT}, mapTypeControl: false, "
      "streetViewControl: false, mapTypeId: google.maps.MapTypeId.HYBRID}",
      R"~(var map = new google.maps.Map(document.getElementById("MyGmaps"), myOptions);)~",
      R"~(var marker = new google.maps.Marker({position: myLatlng, map: map, title:")~" + t + R"~("});)~",
      R"~(var infowindow = new google.maps.InfoWindow({content: ")~" + t + R"~("});)~",
      R"~(google.maps.event.addListener(marker, "click", function() {infowindow.open(map, marker);});})~",
      "</script>",
      "<style>",
      "html,body{padding:0px;margin:0px;}",
      "</style>",
      "</head>",
      R"~(<body onload="LoadGmaps()" onunload="">)~",
      "<!-- Maps DIV : you can move the code below to where you want the maps to be displayed -->",
      R"~(<div id="MyGmaps" style=")~" + forma.Estilo_Mapa + R"~("></div>)~",
      "<!-- End of Maps DIV -->",
      "</body>",
      "</html>",
  };
}
