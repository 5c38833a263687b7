/*
 * Prints the marked data logs onto a canvas, page by page. Empezar resets the page count and
 * computes the page geometry, and it must run before the first Imprimir_Log. Each log starts a new
 * page after the first and prints the header blocks through Mobiliario. It then walks a copy of
 * the log's channel table. For each channel, every marked outlet that holds it gets one outlet row
 * from ImprimeMedidasTomas, and the first such outlet also brings the channel block from
 * ImprimeDatosCanal. Each returned y feeds the next step. Cells are drawn by Celda, and the
 * verdict icons come from images loaded at construction.
 */
#include "Impresion_DataLogs.h"

#include <algorithm>
#include <cmath>

#include "Datalogs_interfaz.h"
#include "Datalogs_logs.h"
#include "Decodificador_DataLogs.h"
#include "Globales.h"
#include "Numeros.h"
#include "Tablas_DataLogs.h"

namespace {
constexpr int Tipo_Atenuacion_Optica = 21;
constexpr int Tipo_QAM = 15;
constexpr int Tipo_Atenuacion = 23;
constexpr int Tipo_Tilt = 26;
constexpr int Estandar_J83B = 17;
// The outlet row grid has no layout beyond ten values.
constexpr int Maximo_Valores = 10;

struct Rejilla_Tomas {
  double Toma, Valor;
};
// Column widths as fractions of the usable width W: the outlet column, then each value column.
// Every grid fills W exactly. Up to five values use 0.25 + 5 × 0.15, and seven values use 0.16 + 7
// × 0.12 = 1.00.
Rejilla_Tomas Rejilla(int v) {
  if (v <= 5) return {0.25, 0.15};
  switch (v) {
    case 6: return {0.19, 0.135};
    case 7: return {0.16, 0.12};
    case 8: return {0.12, 0.11};
    case 9: return {0.10, 0.10};
    default: return {0.10, 0.09};
  }
}

// A trimmed copy, used to skip outlets whose name is blank.
std::string Recortado(const std::string& texto) { return std::string(Sin_Blancos(texto)); }
}  // namespace

Mobiliario_Pagina Mobiliario_DataLogs(const Textos_Impresion_DataLogs& textos, Imagen_Lienzo pie) {
  Mobiliario_Pagina m;
  m.Etiqueta_Banda = "LOG: ";
  m.Mm_Nombre_Banda = 16;
  m.Pie = std::move(pie);
  m.Texto_Datos_Instalador = textos.Datos_Instalador;
  m.Texto_Nombre_Fichero = textos.Nombre_Fichero;
  m.Texto_Fecha = textos.Fecha;
  return m;
}

TImpresion_DataLogs::TImpresion_DataLogs(Lienzo_Impresion& impresora, TDatalogs_interfaz& interfaz,
                                         TDecodificador_DataLogs& decodificador, uint8_t version_fichero,
                                         Textos_Impresion_DataLogs textos, Imagen_Lienzo pie)
    : Mobiliario(impresora, Pagina, Numero_Pagina, Mobiliario_DataLogs(textos, std::move(pie))),
      L(impresora),
      Interfaz(interfaz),
      D(decodificador),
      Version_Fichero(version_fichero),
      T(std::move(textos)) {
  // Imagenes is indexed by state: 0 holds the OK file, 1 the KO file and 2 the WARNING file,
  // matching the states Imagen_Veredicto receives.
  const std::string ficheros[3] = {Fichero_Medida_OK(), Fichero_Medida_KO(), Fichero_Medida_WARNING()};
  for (int i = 0; i < 3; ++i) Imagenes[i] = Imagen_Fichero(ficheros[i]);
}

void TImpresion_DataLogs::Empezar() {
  Numero_Pagina = 1;
  Log_Impreso = false;
  Pagina = Calcular_Pagina_Impresion(L);
}

void TImpresion_DataLogs::Imprimir_Log(const Log_Marcado& marcado, const std::string& fichero,
                                       const std::string& fecha) {
  const int n = marcado.Log;
  D.Borrar_ArrayCanales();
  // Every log after the first starts on a fresh page.
  if (Log_Impreso) {
    L.NewPage();
    ++Numero_Pagina;
  }
  Log_Impreso = true;
  int y = Mobiliario.Imprimir_Cabecera();
  y = Mobiliario.Imprimir_Datos_Instalador(y);
  y = Mobiliario.Imprimir_DatosFichero(fichero, fecha, y);
  // Mm_Y is pixels per millimetre, so this leaves a 4 mm gap.
  y = Trunc(y + 4.0 * Pagina.Mm_Y);
  y = Mobiliario.Imprimir_Macro(y, marcado.Nombre);

  int k = 0;
  const std::vector<std::string>* lista = Interfaz.Lista_Tomas(n, k, Version_Fichero);
  const std::vector<std::string> nombres = lista ? *lista : std::vector<std::string>();
  // m bounds the copy, and the copy never reads past the table's actual size.
  const int m = D.CrearArrayCanalesLog(n);
  // A copy: what runs between outlets must not pull the table from under the walk.
  const std::vector<Tipo_DatosCanal> canales(D.ArrayCanales.begin(),
                                             D.ArrayCanales.begin() + std::min<size_t>(m, D.ArrayCanales.size()));

  int yc = Trunc(y + 5.0 * Pagina.Mm_Y);
  for (const Tipo_DatosCanal& canal : canales) {
    D.Configuracion_Canal = canal.Configuracion;
    // Zero means no outlet has been printed yet for this channel. The first outlet prints the
    // channel block and the title row. Later outlets continue at the previous row's end, and a
    // nonzero `anterior` suppresses their title row.
    int ultimo = 0;
    for (int b : marcado.Tomas) {
      // Outlets outside both the name list and the count k that Lista_Tomas reported are skipped.
      if (b < 1 || b > int(nombres.size()) || b > k) continue;
      if (Recortado(nombres[b - 1]).empty()) continue;
      const int numero = canal.Indice_Toma(b);
      if (numero == -1) continue;
      // An optional hook, called before each outlet that will actually print.
      if (Antes_De_Toma) Antes_De_Toma();
      int yo, anterior;
      if (ultimo == 0) {
        const int yt = ImprimeDatosCanal(yc, canal.Tipo, canal.Frecuencia, canal.Canal, canal.Plan,
                                         canal.Primera_Medida(n));
        yo = Trunc(yt + double(Pagina.Mm_Y));
        anterior = 0;
      } else {
        yo = anterior = ultimo;
      }
      // Where the channel's words begin: the store's own walk over the outlet's channels.
      const int indice = D.Inicio_Medidas(n, b, numero) - int(Palabras_Nombre_Toma);
      ultimo = ImprimeMedidasTomas(yo, anterior, indice, canal.Tipo, numero, b, n);
    }
    // yc advances only when some outlet printed, so a channel with no outlets leaves no space.
    if (ultimo != 0) yc = Trunc(ultimo + 5.0 * Pagina.Mm_Y);
  }
}

void TImpresion_DataLogs::Celda(int x1, int y1, int x2, int y2, const std::string& texto) {
  L.Rectangle(x1, y1, x2, y2);  // the frame and the cell's fill
  // The text over that fill without filling the cell again, which would cover the inner half of
  // the frame.
  const Estilo_Pincel estilo = L.Pincel.Estilo;
  L.Pincel.Estilo = Estilo_Pincel::Vacio;
  L.TextRect({x1, y1, x2, y2}, Trunc(x1 + double(Pagina.Mm_X)), Trunc(y1 + double(Pagina.Mm_Y)), texto);
  L.Pincel.Estilo = estilo;
}

int TImpresion_DataLogs::ImprimeDatosCanal(int y, uint8_t tipo, uint32_t frecuencia,
                                           const std::string& canal, const std::string& plan,
                                           const Canal_Medido& medido) {
  Fuente_Celda_Impresora(L, Color_Blanco_Impresion);
  std::string nombre_tipo;
  int cuenta = 0;
  D.Interpretar_Tipo_Medida(tipo, nombre_tipo, cuenta);
  const int codigo = tipo & 0x7F;
  // The high bit adds one parameter row for any code.
  const int n = Parametros_Tipo(codigo) + ((tipo & 0x80) ? 1 : 0);

  std::string texto_plan = plan, texto_canal = canal;
  std::string texto_frecuencia = Formatear_Real(frecuencia * 0.001, 2);
  // Attenuation channels show "-" for plan, channel and frequency, while tilt keeps its plan.
  if (codigo == Tipo_Atenuacion_Optica || codigo == Tipo_Atenuacion) {
    texto_plan = texto_canal = texto_frecuencia = "-";
  } else if (codigo == Tipo_Tilt) {
    texto_canal = texto_frecuencia = "-";
  }

  const int W = Trunc(double(Pagina.Empresa_Derecha) - Pagina.Borde_Izquierdo - Pagina.Mm_X);
  int x[7];
  x[0] = Trunc(std::ceil(double(Pagina.Borde_Izquierdo) + Pagina.Mm_X));
  const double fracciones[6] = {0.12, 0.08, 0.11, 0.32, 0.21, 0.16};
  // Each edge is the previous edge plus a fraction of W, and the fractions sum to 1.0. For example
  // x[1] = x[0] + 0.12·W.
  for (int i = 1; i <= 6; ++i) x[i] = Trunc(fracciones[i - 1] * W + x[i - 1]);
  const int h = Trunc(Pixeles_Fuente_Impresora(L) + 2.0 * Pagina.Mm_Y);

  // If the header row plus n parameter rows would cross the footer line, the block moves to a new
  // page.
  if (double(n + 1) * h + y > Pagina.Linea_Pie) y = Mobiliario.Pagina_Nueva();

  const std::string cabeceras[6] = {T.Plan, T.Canal, T.Frecuencia, T.Tipo_Canal, T.Parametro, T.Valor};
  for (int i = 1; i <= 6; ++i) Celda(x[i - 1], y, x[i], y + h, cabeceras[i - 1]);
  y += h;

  // The four left cells span all parameter rows and are at least one row tall. With no parameters,
  // y steps over that single empty row.
  const int filas = n == 0 ? 1 : n;
  const std::string valores[4] = {texto_plan, texto_canal, texto_frecuencia, nombre_tipo};
  for (int i = 1; i <= 4; ++i) Celda(x[i - 1], y, x[i], y + filas * h, valores[i - 1]);
  if (n == 0) y += h;

  D.Interpreta_Parametros(tipo);
  for (int k = 0; k < n; ++k) {
    D.Interpreta_Configuracion(k, tipo, medido);
    Celda(x[4], y, x[5], y + h, D.Textos_Informe.Nombre_Parametro);
    Celda(x[5], y, x[6], y + h, D.Textos_Informe.Valor_Parametro);
    y += h;
  }
  return y;
}

// The count starts from the type's measures, plus one for the high bit. The adjustment types lose
// one each, and attenuation replaces the whole count with Configuracion_Canal[0]. A stored extra
// value adds one. For a QAM channel outside J.83 B with the high bit set, the result is
// Medidas_Tipo unchanged.
int TImpresion_DataLogs::Valores_Toma(uint8_t tipo, int toma, int canal, int log) const {
  const int codigo = tipo & 0x7F;
  int v = Medidas_Tipo(codigo);
  if (tipo & 0x80) ++v;
  if (codigo == Tipo_Atenuacion_Optica && !Zona_USA) --v;
  if (codigo == Tipo_QAM && D.Configuracion_Canal[6] != Estandar_J83B) --v;
  if (codigo == Tipo_Atenuacion) v = D.Configuracion_Canal[0];
  if (Interfaz.Valor_Extra_Canal(log, toma, canal) == 1) ++v;
  return v;
}

// A "1" anywhere wins over "2", and "2" wins over nothing. A tilt channel whose first state is
// neither gets -1, which later states cannot change. If every state is a "-1" among the first
// four, or the list is empty, the result is 1. For example {"2","1"} gives 1, {"0","2"} gives 2
// and {"0"} gives 0.
int TImpresion_DataLogs::Veredicto_Toma(const std::vector<std::string>& estados, int tipo) {
  const int v = int(estados.size());
  int M = 0, N = 0;
  for (int j = 1; j <= v; ++j) {
    const std::string& e = estados[j - 1];
    if (e == "1") {
      if (M == 0 || M == 2) M = 1;
    } else if (e == "2") {
      if (M == 0) M = 2;
    } else if (j == 1 && (tipo & 0x7F) == Tipo_Tilt) {
      M = -1;
    } else if (e == "-1" && j <= 4) {
      ++N;
    }
  }
  if (N == v) return 1;
  if (M == 1) return 1;
  if (M == 2) return 2;
  if (M == -1) return -1;
  return 0;
}

void TImpresion_DataLogs::Imagen_Veredicto(int estado, const Rect_Lienzo& r) {
  // States outside 0..2, or a state whose image failed to load, draw nothing.
  if (estado < 0 || estado > 2 || !Imagenes[estado].Imagen) return;
  L.StretchDraw(r, Imagenes[estado]);
}

int TImpresion_DataLogs::ImprimeMedidasTomas(int y, int anterior, int indice, uint8_t tipo, int canal,
                                             int toma, int log) {
  const int h = Trunc(Pixeles_Fuente_Impresora(L) + 2.0 * Pagina.Mm_Y);
  int cuenta = 0;
  const std::vector<std::string>* lista = Interfaz.Lista_Tomas(log, cuenta, Version_Fichero);
  const std::string nombre = lista && toma >= 1 && toma <= int(lista->size()) ? (*lista)[toma - 1] : "";
  const int v = std::clamp(Valores_Toma(tipo, toma, canal, log), 0, Maximo_Valores);
  // A smaller font is used from eight values up so the narrower columns still fit.
  L.Fuente.Tamano = v < 8 ? 10 : 8;
  D.Obtiene_Medidas_Canal(log, toma, canal, tipo, indice);
  const std::vector<Fila_Informe>& filas = D.Textos_Informe.Filas;
  // Rows are numbered from 1, and a missing row yields an empty one, so its cells print blank.
  auto fila = [&](int j) -> const Fila_Informe& {
    static const Fila_Informe vacia{};
    return j >= 1 && size_t(j) <= filas.size() ? filas[j - 1] : vacia;
  };

  if (double(v + 1) * h + y > Pagina.Linea_Pie) y = Mobiliario.Pagina_Nueva();

  const Rejilla_Tomas rejilla = Rejilla(v);
  const int W = Trunc(double(Pagina.Empresa_Derecha) - Pagina.Borde_Izquierdo - Pagina.Mm_X);
  // There are always at least five value columns, so short rows still span the full width.
  std::vector<int> x(size_t(std::max(v, 5)) + 2);
  x[0] = Trunc(std::ceil(double(Pagina.Borde_Izquierdo) + Pagina.Mm_X));
  x[1] = Trunc(rejilla.Toma * W + x[0]);
  for (size_t i = 2; i < x.size(); ++i) x[i] = Trunc(rejilla.Valor * W + x[i - 1]);

  if (anterior == 0) {
    Celda(x[0], y, x[1], y + h, T.Medidas);
    for (int j = 1; j <= v; ++j) Celda(x[j], y, x[j + 1], y + h, fila(j).Nombre);
    y += h;
  }

  Celda(x[0], y, x[1], y + h, T.Toma + ": " + nombre);
  std::vector<std::string> estados;
  for (int j = 1; j <= v; ++j) {
    const Fila_Informe& f = fila(j);
    Celda(x[j], y, x[j + 1], y + h, f.Valor + f.Unidad);
    estados.push_back(f.Estado);
    const int estado = f.Estado == "0" ? 0 : f.Estado == "1" ? 1 : f.Estado == "2" ? 2 : -1;
    // Each value's icon is half a row high, sits at the right end of its cell and is vertically
    // centred. Unknown states map to -1 and draw none.
    Imagen_Veredicto(estado, {x[j + 1] - h, Trunc(y + 0.25 * h), Trunc(x[j + 1] - 0.5 * h), Trunc(y + 0.75 * h)});
  }
  // The outlet's overall verdict is a full-height square at the right end of the name cell.
  Imagen_Veredicto(Veredicto_Toma(estados, tipo), {x[1] - h, y, x[1], y + h});
  // The bottom of this row, which the caller uses as the next outlet's y and `anterior`.
  return y + h;
}
