#include "Hoja_Grafica.h"

#include <QFileInfo>
#include <cstring>
#include <optional>
#include <vector>

#include "Campos_Grafica.h"
#include "Columna_Excel.h"
#include "Cuadro_Texto.h"
#include "Datalogs_glogs.h"
#include "Decodificador_GraphLogs.h"
#include "Eje_Ecos.h"
#include "Fichero_Ini.h"
#include "Modelo_GraphLogs.h"
#include "Muestras_MER.h"
#include "Numeros.h"
#include "Textos_Fecha_Posicion.h"

namespace {

constexpr int Filas_Espectro = 512;
// The grey of the bands behind the boxes, 0x00BBGGRR.
constexpr int64_t Gris_Banda = 12632256;
constexpr int64_t Blanco = 16777215;
// Every text box: a rounded rectangle of 130 x 60 points.
constexpr int Ancho_Cuadro = 130, Alto_Cuadro = 60;
constexpr int Arriba_Cuadros = 484;
// The grey bands (points): the bottom one behind the boxes, the header one of a spectrum.
constexpr int Arriba_Banda = 480, Alto_Banda = 70, Ancho_Banda = 795, Alto_Cabecera = 50;
// The plot area lies between the bands, with room above the bottom band for the axis labels, so
// that neither band hides a division of the plot.
constexpr int Arriba_Area = Alto_Cabecera + 5, Alto_Area = Arriba_Banda - 20 - Arriba_Area, Izquierda_Area = 22;
// The main measurement's box ends inside the bottom band.
constexpr int Izquierda_Principal = Ancho_Banda - Ancho_Cuadro - 5;

std::string Nombre_Grafica(const Tipo_Grafica& g) { return std::string(g.Nombre, strnlen(g.Nombre, sizeof g.Nombre)); }

double Numero(const std::string& texto) {
  const std::optional<double> v = Texto_A_Real(texto);
  if (!v) throw Error_Ofimatica(Clase_Error::Argumento, "the point value \"" + texto + "\" is not a number");
  return *v;
}

// A spectrum point's level. The meter's own markers put their reading at their column, and a
// reading beyond the meter's range is a bound (">130.0"): the column takes the bound. A reading
// without any number takes the level of the column before, so one marker cannot stop the export.
double Nivel_Punto(const std::string& texto, double anterior) {
  std::string_view t = Sin_Blancos(texto);
  if (!t.empty() && (t.front() == '>' || t.front() == '<')) t.remove_prefix(1);
  return Texto_A_Real(t).value_or(anterior);
}

// Lines of a box, joined by line feeds (empty lines kept).
std::string Lineas(std::initializer_list<std::string> lineas) {
  std::string t;
  bool primera = true;
  for (const std::string& l : lineas) {
    if (!primera) t += '\n';
    t += l;
    primera = false;
  }
  return t;
}

void Cuadro(const std::string& texto, int tamanho, int arriba, int izquierda, const Excel::Shapes& formas) {
  Poner_Cuadro_Texto(texto, Excel::msoShapeRoundedRectangle, tamanho, Alto_Cuadro, Ancho_Cuadro, arriba, izquierda,
                     formas);
}

// A grey rectangle, opaque.
void Banda(double arriba, double alto, const Excel::Shapes& formas) {
  const Excel::Shape banda = formas.AddShape(Excel::msoShapeRectangle, 0, arriba, Ancho_Banda, alto);
  banda.Fill().ForeColor().RGB(Gris_Banda);
  banda.Fill().Transparency(0);
}

const char* Rango_Fuente(int clase) {
  switch (clase) {
    case 1: case 2: return "A1:C511";
    case 6: case 7: return "A1:B448";
    case 8: return "A1:C448";
    case 9: return "A1:B512";
    default: return "A1:B511";  // 0 and 10: the last row stays out of the chart
  }
}

// ---- Data columns --------------------------------------------------------------------------

// B1 and A1 take the number format, C1 is read for the second trace; then B (when there is a
// trace), A and C are written.
void Escribir_Columnas(const Excel::Worksheet& hoja, const std::vector<std::string>& a, const std::vector<double>* b,
                       const std::vector<double>* c, int filas) {
  const Excel::Range rango_b = hoja.Range("B1");
  rango_b.NumberFormat("0,00");
  const Excel::Range rango_a = hoja.Range("A1");
  rango_a.NumberFormat("0,00");
  std::optional<Excel::Range> rango_c;
  if (c) rango_c = hoja.Range("C1");
  if (b) Escribir_Columna_Reales(*b, filas, rango_b);
  Escribir_Columna_Excel(a, filas, rango_a);
  if (c) Escribir_Columna_Reales(*c, filas, *rango_c);
}

void Columnas_Espectro(const Excel::Worksheet& hoja, int clase, const Lecturas_Grafica& l) {
  std::vector<std::string> a(Filas_Espectro);
  std::vector<double> b(Filas_Espectro), c(Filas_Espectro);
  const bool segunda = clase == 1 || clase == 2;
  for (int i = 0; i < Filas_Espectro; ++i) {
    b[i] = Nivel_Punto(l.Textos_Nivel[i], i > 0 ? b[i - 1] : 0);
    a[i] = Formatear_Real(l.Valores_X[i], 1);
    if (segunda) c[i] = Nivel_Punto(l.Textos_Nivel_Hold[i], i > 0 ? c[i - 1] : 0);
  }
  Escribir_Columnas(hoja, a, &b, segunda ? &c : nullptr, Filas_Espectro);
  // The x of points 0, 256 and 511 beside the data, in rows 1, 256 and 511.
  for (auto [fila, punto] : {std::pair{1, 0}, {256, 256}, {511, 511}})
    hoja.Cells().Item(fila, 4).Value(l.Valores_X[punto]);
}

void Columnas_Ecos(const Excel::Worksheet& hoja, int clase, const Lecturas_Grafica& l) {
  const int filas = clase == 6 ? 448 : 512;
  std::vector<std::string> a(filas);
  std::vector<double> b(filas);
  for (int i = 0; i < filas; ++i) {
    b[i] = Numero(l.Textos_Nivel[i]);
    a[i] = Formatear_Real(l.Valores_X[i], 1);
  }
  Escribir_Columnas(hoja, a, &b, nullptr, filas);
}

// A MER by carrier that was not measured gets its carriers without MER values: no trace. A row
// without a carrier of the mode (or of a mode the meter does not have) gets its MER value alone.
void Columnas_MER(const Excel::Worksheet& hoja, const Tipo_Grafica& g, const Lecturas_Grafica& l, bool con_traza) {
  const auto primera = Remuestrear_MER(Muestras(g));
  const auto segunda = Remuestrear_MER(Muestras_2(g));
  std::vector<std::string> a(Filas_MER);
  std::vector<double> b(Filas_MER), c(Filas_MER);
  for (int r = 0; r < Filas_MER; ++r) {
    b[r] = primera[r] * 0.03125;
    if (l.Con_Portadora(r)) a[r] = Formatear_Real(l.Portadoras[r], 1);
    c[r] = segunda[r] * 0.03125;
  }
  Escribir_Columnas(hoja, a, con_traza ? &b : nullptr, g.Clase == 8 ? &c : nullptr, Filas_MER);
}

// ---- The chart sheet -----------------------------------------------------------------------

// Steps up to the data source; gives the chart sheet's shapes.
Excel::Shapes Hoja_Grafico(int numero_hoja, const Tipo_Grafica& g, const Excel::Charts& graficos,
                           const Excel::Worksheet& hoja) {
  const Excel::Range fuente = hoja.Range(Rango_Fuente(g.Clase));
  const int cuenta = graficos.Count();
  if (cuenta == 0)
    graficos.Add();
  else
    graficos.Add(Excel::Ausente, graficos.Item(cuenta));
  const Excel::Chart grafico = graficos.Item(cuenta + 1);
  const Excel::PageSetup pagina = grafico.PageSetup();
  pagina.LeftMargin(0);
  pagina.TopMargin(0);
  pagina.RightMargin(0);
  pagina.BottomMargin(0);
  const Excel::PlotArea area = grafico.PlotArea();
  area.Top(Arriba_Area);
  area.Height(Alto_Area);
  area.Left(Izquierda_Area);
  area.Interior().Color(Blanco);
  grafico.ChartType(Excel::xlLine);
  // Without the characters a sheet name cannot hold that a graph's name may have.
  grafico.Name(Excel::Nombre_Hoja_Libre(Nombre_Hoja_Grafico(numero_hoja, Nombre_Grafica(g)), {}));
  grafico.SetSourceData(fuente, Excel::xlColumns);
  return grafico.Shapes();
}

// The measurement texts of the graph in export mode, from a decoder of the window's settings whose
// output (colours, visibility, pictures) goes nowhere: the window's labels stay as they are.
Textos_Grafica Textos_Medidas(const Tipo_Grafica& g, const TModelo_GraphLogs& modelo) {
  class Salida_Nula : public Salida_Textos_Grafica {
   public:
    void Fuente(Control_Grafica, int) override {}
    void Color(Control_Grafica, uint32_t) override {}
    void Visible(Control_Grafica, bool) override {}
    void Texto(Control_Grafica, const std::string&) override {}
    void Imagen(Control_Grafica, const QImage&) override {}
    void Dibujar_Imagen(const QImage&, const Rectangulo_Icono&) override {}
  } salida;
  // The texts depend on the graph and the window's settings, not on the limits or pictures; an
  // echo graph's in the unit it was taken in.
  TDecodificador_GraphLogs decodificador(salida);
  decodificador.Contexto = modelo.Decodificador.Contexto;
  decodificador.Contexto.Grafica_Seleccionada(g);
  return Textos_Mostrados(g, decodificador, 1, 0, Leer_Campos(g).Unidad_Ecos_Propia());
}

std::string Texto_SCR(const Campos_Grafica& c, const Textos_Hoja_Grafica& textos) {
  return Texto_Banda_SCR(textos.Textos_SCR, c.Banda_SCR);
}

// The first two lines of a tuned graph: its plan (or its single-cable band) and its channel.
std::string Linea_Plan(const Campos_Grafica& c, const Textos_Hoja_Grafica& textos) {
  return textos.Plan + ": " + Nombre_Mostrado(c.Nombre_Plan);
}
std::string Linea_Canal(const Campos_Grafica& c, const Textos_Hoja_Grafica& textos) {
  return textos.Canal + ": " + Nombre_Mostrado(c.Nombre_Canal);
}

bool Sintonizada(const Campos_Grafica& c) { return (c.Indicadores & Indicador_Plan_Canal) != 0; }

std::string Dos_Cifras(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

void Cabecera_Espectro(const Excel::Shapes& formas, const Textos_Hoja_Grafica& textos) {
  std::string leidos[3];
  {
    const Fichero_Ini configuracion(textos.Fichero_Configuracion);
    for (int i = 0; i < 3; ++i)
      leidos[i] = configuracion.Leer_Texto("ConfigPersonal", "DatosEmpresa" + std::to_string(i + 1), "");
  }
  const bool logo = !textos.Fichero_Logo.empty() && QFileInfo::exists(QString::fromStdString(textos.Fichero_Logo));
  const bool empresa_leida = !leidos[0].empty() || !leidos[1].empty() || !leidos[2].empty();
  if (!logo && !empresa_leida) return;
  Banda(0, Alto_Cabecera, formas);
  if (logo) {
    formas.AddShape(Excel::msoShapeRectangle, 0, 0, 64, 47.5);
    formas.AddPicture(textos.Fichero_Logo, true, true, 1, 1, 64, 45.5);
  }
  const auto& e = textos.Datos_Empresa;
  if (!e[0].empty() || !e[1].empty() || !e[2].empty()) Cuadro(Lineas({e[0], e[1], e[2]}), 8, 1, 70, formas);
}

void Cuadro_Fecha(const Tipo_Grafica& g, const Excel::Shapes& formas, const Textos_Hoja_Grafica& textos) {
  const uint8_t* f = g.Reservado;  // day, month, year of the century, hour, minute
  const std::string anho = (f[2] < 10 ? "200" : "20") + std::to_string(f[2]);
  const std::string fecha = Corrige_Fecha(Dos_Cifras(f[0]) + "/" + Dos_Cifras(f[1]) + "/" + anho);
  const std::string hora = Corrige_Hora(Dos_Cifras(f[3]) + ":" + Dos_Cifras(f[4]));
  std::string texto = Lineas({textos.Fecha + " " + fecha, textos.Hora + " " + hora});
  if (g.GPS == 1)
    texto += "\n" + Lineas({textos.Latitud + " " + Corrige_Latitud(g.Latitud),
                            textos.Longitud + " " + Corrige_Longitud(g.Longitud)});
  Cuadro(texto, 8, 1, 600, formas);
}

void Cuadros_Espectro(const Tipo_Grafica& g, const Excel::Shapes& formas, const TModelo_GraphLogs& modelo,
                      const Textos_Hoja_Grafica& textos) {
  const Campos_Grafica c = Leer_Campos(g);
  double centro = 0, inicio = 0, final = 0, inicio_mostrado = 0, final_mostrado = 0;
  Calcula_Frecuencias_Graficas(g, 1, 0, centro, inicio, final, inicio_mostrado, final_mostrado);
  Cuadro(Lineas({(c.Indicadores & 0x08) ? textos.Terrestre : textos.Satelite,
                 textos.Frecuencia + ": " + Formatear_Real(centro, 2) + " MHz",
                 textos.Inicial + ": " + Formatear_Real(inicio_mostrado, 2) + " MHz",
                 textos.Final + ": " + Formatear_Real(final_mostrado, 2) + " MHz"}),
         10, Arriba_Cuadros, 5, formas);

  const std::string span = Texto_Span_Hoja(c.Span, textos.Modelo);
  const std::string rbw = Texto_RBW(c.RBW, c.Unidad_RBW, c.Span);
  const bool scr = c.Con_Banda_SCR();
  if (Sintonizada(c))
    Cuadro(Lineas({scr ? Texto_SCR(c, textos) : Linea_Plan(c, textos), Linea_Canal(c, textos), span, rbw}), 10,
           Arriba_Cuadros, 330, formas);
  else
    Cuadro(Lineas({textos.Frecuencia + ": " + Formatear_Real(centro, c.Span < 50 ? 3 : 2),
                   scr ? Texto_SCR(c, textos) : "MHz", span, rbw}),
           10, Arriba_Cuadros, 330, formas);

  const Textos_Grafica t = Textos_Medidas(g, modelo);
  const bool tercera = !Sin_Blancos(t.Texto3).empty();
  Cuadro(Lineas({t.Texto1 + "=" + t.Medida1, t.Texto2 + "=" + t.Medida2, tercera ? t.Texto3 + "=" + t.Medida3 : ""}),
         10, Arriba_Cuadros, 475, formas);
  Cuadro(t.Texto_Principal + "=" + t.Medida_Principal, 20, Arriba_Cuadros, Izquierda_Principal, formas);

  Cabecera_Espectro(formas, textos);
  Cuadro_Fecha(g, formas, textos);
}

void Cuadros_Ecos_MER(const Tipo_Grafica& g, const Textos_Grafica& t, const Excel::Shapes& formas,
                      const Textos_Hoja_Grafica& textos) {
  const Campos_Grafica c = Leer_Campos(g);
  const bool ecos = c.Clase == 6 || c.Clase == 9;
  double centro = 0, inicio = 0, final = 0, inicio_mostrado = 0, final_mostrado = 0;
  Calcula_Frecuencias_Graficas(g, 1, 0, centro, inicio, final, inicio_mostrado, final_mostrado);
  const std::string primera = Sintonizada(c) ? Linea_Plan(c, textos) : textos.Frecuencia + ": " + Formatear_Real(centro, 2);
  const std::string segunda = Sintonizada(c) ? Linea_Canal(c, textos) : "MHz";
  if (ecos)
    Cuadro(Lineas({primera, segunda, Texto_Rango_Ecos(g)}), 10, Arriba_Cuadros, 330, formas);
  else
    Cuadro(Lineas({primera, segunda, "CENTER: " + std::to_string(int16_t(c.Portadora_Central)),
                   c.Span_Portadoras == 0 ? "SP: FULL" : "SP:" + std::to_string(c.Span_Portadoras * 400)}),
           10, Arriba_Cuadros, 330, formas);

  Cuadro(Lineas({t.Texto_Principal, t.Medida_Principal}), 20, Arriba_Cuadros, Izquierda_Principal, formas);
  Cuadro(Lineas({t.Texto1 + " " + t.Medida1, t.Texto2 + " " + t.Medida2, t.Texto3 + " " + t.Medida3}), 10,
         Arriba_Cuadros, 5, formas);
}

}  // namespace

std::string Nombre_Hoja_Grafico(int numero_hoja, const std::string& nombre) {
  std::string n = "GRAPH_" + std::to_string(numero_hoja) + "-" + nombre;
  if (n.size() > 30) n.resize(31);
  return n;
}

std::string Texto_Span_Hoja(uint16_t span, const std::string& modelo) {
  const double mhz = span * 0.1;
  std::string unidad = "MHz";
  double valor = mhz;
  if (mhz * 1000000 < 1000) {
    unidad = "Hz";
    valor = mhz * 1000000;
  } else if (mhz * 1000000 < 1000000) {
    unidad = "KHz";
    valor = mhz * 1000;
  }
  if (valor >= (Familia_Amplia(modelo) ? 2495 : 830)) return "SPAN FULL";
  return "SP " + Formatear_Real_Variable(valor, 0, 1) + " " + unidad;
}

std::string Texto_Rango_Ecos(const Tipo_Grafica& g) {
  const Campos_Grafica c = Leer_Campos(g);
  if (c.Unidad_Ecos > 1) return "";
  const bool km = c.Unidad_Ecos == 1;
  const std::optional<Rango_Ecos> fila = Rango_Eje_Ecos(c.Clase, c.Clase == 9 ? c.Formato_Ecos & 1 : 0, c.Rango, km);
  if (!fila) return "";
  return Formatear_Real_Variable(fila->Rango, 0, 1) + (km ? " Km" : " uS");
}

void Exporta_Grafica(int numero_hoja, const Tipo_Grafica& grafica, const Excel::Charts& graficos,
                     const Excel::Worksheet& hoja, TModelo_GraphLogs& modelo, const Textos_Hoja_Grafica& textos) {
  const int clase = grafica.Clase;
  const bool espectro = Es_Espectro(uint8_t(clase));
  if (!espectro && (clase < 6 || clase > 9)) return;
  modelo.CalcularPuntos(1, grafica);
  const Lecturas_Grafica& l = modelo.Lecturas;

  if (espectro) {
    Columnas_Espectro(hoja, clase, l);
    const Excel::Shapes formas = Hoja_Grafico(numero_hoja, grafica, graficos, hoja);
    try {
      Banda(Arriba_Banda, Alto_Banda, formas);
      Cuadros_Espectro(grafica, formas, modelo, textos);
    } catch (...) {
      // The boxes not yet added stay out; the export goes on.
    }
    return;
  }

  try {
    const Textos_Grafica t = Textos_Medidas(grafica, modelo);
    if (clase == 7 || clase == 8)
      Columnas_MER(hoja, grafica, l, Con_Traza_MER(clase, t.Medida1));
    else
      Columnas_Ecos(hoja, clase, l);
    const Excel::Shapes formas = Hoja_Grafico(numero_hoja, grafica, graficos, hoja);
    Banda(Arriba_Banda, Alto_Banda, formas);
    Cuadros_Ecos_MER(grafica, t, formas, textos);
  } catch (...) {
    // The graph ends here, its worksheet as far as it got; the export goes on.
  }
}
