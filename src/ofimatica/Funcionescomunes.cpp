/*
 * Writes the company header block and logo at the top of a worksheet, and sets single range
 * properties chosen by name. Configurar_Celda picks the property from the sub-object and property
 * names, checks the value's kind through Como, and throws Error_Ofimatica for any name pair it
 * does not handle. Exportar_Datos_Empresa reads the three company lines from the settings file on
 * every call and uses Configurar_Celda for its fill and bold.
 */
#include "Funcionescomunes.h"

#include "Fichero_Ini.h"
#include "Globales.h"
#include "Textos.h"

namespace {

[[noreturn]] void No_Admitido(const std::string& objeto, const std::string& propiedad) {
  // The message names "objeto.propiedad" only when a sub-object is given, so ("Font", "Italic")
  // reads Font.Italic and ("", "Width") reads Width.
  throw Error_Ofimatica(Clase_Error::No_Admitido,
                        "the property " + (objeto.empty() ? "" : objeto + ".") + propiedad + " cannot be set");
}

template <class T>
const T& Como(const Valor_Celda& valor, const std::string& propiedad) {
  // There is no conversion between kinds: an int64_t given where a bool is wanted fails as
  // Argumento.
  if (const T* v = std::get_if<T>(&valor)) return *v;
  throw Error_Ofimatica(Clase_Error::Argumento, "the value given for " + propiedad + " is of the wrong kind");
}

int Entero(const Valor_Celda& valor, const std::string& propiedad) {
  return int(Como<int64_t>(valor, propiedad));
}

// A company line; in Russian the settings file keeps it as entity text, decoded here for the cell.
std::string Linea_Empresa(const Lectura_Ini& ini, int i) {
  const std::string valor = ini.Leer_Texto("ConfigPersonal", "DatosEmpresa" + std::to_string(i), "");
  return Codigo_Idioma == "ru" ? Traduce("ru", valor) : valor;
}

}  // namespace

void Configurar_Celda(const std::string& celda, const std::string& objeto, const std::string& propiedad,
                      const Valor_Celda& valor, const Excel::Worksheet& hoja) {
  const Excel::Range rango = hoja.Range(celda);
  if (objeto.empty()) {
    if (propiedad == "NumberFormat") return rango.NumberFormat(Como<std::string>(valor, propiedad));
    if (propiedad == "HorizontalAlignment") return rango.HorizontalAlignment(Entero(valor, propiedad));
    if (propiedad == "Value") {
      // A double is written as a number; any other kind must be text, so a bool or int64_t fails
      // here.
      if (const double* d = std::get_if<double>(&valor)) return rango.Value(*d);
      return rango.Value(Como<std::string>(valor, propiedad));
    }
  } else if (objeto == "Font") {
    if (propiedad == "Bold") return rango.Font().Bold(Como<bool>(valor, propiedad));
  } else if (objeto == "Interior") {
    if (propiedad == "Color") return rango.Interior().Color(Como<int64_t>(valor, propiedad));
  } else if (objeto == "Style") {
    if (propiedad == "VerticalAlignment") return rango.Style().VerticalAlignment(Entero(valor, propiedad));
  }
  // Also reached when the sub-object matches but the property does not, for example ("Interior",
  // "Pattern").
  No_Admitido(objeto, propiedad);
}

void Exportar_Logo(const Excel::Worksheet& hoja) {
  const Excel::Shapes formas = hoja.Shapes();
  const Excel::Range area = hoja.Range("A1:C6");
  area.Merge();
  area.Borders().LineStyle(Excel::xlContinuous);
  // The area's position and size are cut to whole points before the picture is placed.
  const int izquierda = int(area.Left()), arriba = int(area.Top());
  const int ancho = int(area.Width()), alto = int(area.Height());
  formas.AddPicture(Fichero_Logo, true, true, izquierda, arriba, ancho, alto);
}

int Exportar_Datos_Empresa(const Excel::Worksheet& hoja) {
  return Exportar_Datos_Empresa(hoja, Sin_Logo ? 0 : 3, true);
}

int Exportar_Datos_Empresa(const Excel::Worksheet& hoja, int columna, bool con_formato) {
  const Lectura_Ini ini(Fichero_Configuracion);
  const std::string lineas[3] = {Linea_Empresa(ini, 1), Linea_Empresa(ini, 2), Linea_Empresa(ini, 3)};
  // With all three lines empty, no cell is touched and the block takes no rows.
  if (lineas[0].empty() && lineas[1].empty() && lineas[2].empty()) return 0;

  // With columna 3 this gives 'D' and 'F', so fila(2) is "D2:F2". Only single letters are built,
  // so columna above 23 would run past 'Z'.
  const char primera = static_cast<char>('A' + columna);
  const std::string desde(1, primera), hasta(1, char(primera + 2));
  auto fila = [&](int f) { return desde + std::to_string(f) + ":" + hasta + std::to_string(f); };

  for (int f = 1; f <= 6; ++f) {
    // Each row's first cell is formatted before the merge, and that cell becomes the merged one.
    const Excel::Range celda = hoja.Range(desde + std::to_string(f));
    celda.NumberFormat("@");
    celda.HorizontalAlignment(Excel::xlLeft);
    if (con_formato) Configurar_Celda(desde + std::to_string(f), "Interior", "Color", Color_Empresa, hoja);
  }
  for (int f = 1; f <= 6; ++f) hoja.Range(fila(f)).Merge();
  Configurar_Celda(fila(1), "Font", "Bold", true, hoja);
  hoja.Range(fila(1)).Value("");
  // lineas[0] to lineas[2] go to rows 2 to 4, while rows 5 and 6 stay empty.
  for (int f = 2; f <= 4; ++f) hoja.Range(fila(f)).Value(lineas[f - 2]);
  // The result is 8 with or without formatting. It counts the rows the block takes in the layout,
  // not the six drawn.
  if (!con_formato) return 8;
  hoja.Range(fila(1)).Borders().LineStyle(Excel::xlContinuous);
  for (int f = 2; f <= 6; ++f) hoja.Range(fila(f)).Borders(Excel::xlEdgeRight).LineStyle(Excel::xlContinuous);
  hoja.Range(fila(6)).Borders(Excel::xlEdgeBottom).LineStyle(Excel::xlContinuous);
  return 8;
}
