// One graph log with a graph of every kind, echoes in both units, a MER by carrier that was not
// measured, the delta of two satellite markers and graphs that are not drawn at its end, seen in
// the window, printed (on the recording canvas and into a PDF file read back with poppler) and
// exported to a workbook: each graph's measurement texts are the same in all three, every page
// carries its whole frame and none is blank, and the MER without its MER has no trace anywhere.
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>
#include <map>

#include "Entorno_Ventana_GraphLogs.h"
#include "Excel.h"
#include "Lienzo_Grabado.h"
#include "Lectura_SpreadsheetML.h"
#include "Libro_Ficheros.h"
#include "Modelo_Libro.h"
#include "Muestras_MER.h"
#include "Numeros.h"
#include "Progreso.h"
#include "Reloj_Prueba.h"
#include "Reloj.h"
#include "Salida_Poppler.h"

using namespace prueba_graphlogs;
namespace {

// The drawn graphs in the order of the graph log, then the ones not drawn.
const std::vector<std::string> Dibujadas = {"ESPECTRO", "ZOOM",       "MAXHOLD", "ESPEC_E",  "ECOS",
                                            "ECOS_KM",  "ECOS_T2",    "ECOS_T2_KM", "MER",   "MER_HOLD",
                                            "MER_SIN",  "MER_32K",    "CONSTEL", "DELTA_S"};
const std::vector<std::string> No_Dibujadas = {"TIPO5", "TIPO12", "HOLD"};

std::vector<glogs_prueba::GLog> GLog_Todo(const std::vector<glogs_prueba::Grafica>& graficas) {
  glogs_prueba::GLog g{"TODO", 0, {}, {}};
  for (const std::vector<std::string>* lista : {&Dibujadas, &No_Dibujadas})
    for (const std::string& n : *lista)
      for (const glogs_prueba::Grafica& x : graficas)
        if (x.nombre == n) g.claves.push_back(x.clave);
  return {g};
}

// A graph's measurement texts as the window shows them: the rows shown, caption and value, and
// the main measurement's.
struct Filas_Vistas {
  std::vector<std::pair<std::string, std::string>> Filas;
  std::pair<std::string, std::string> Principal;
};

class Pantalla_Papel_Libro : public Prueba_GraphLogs {
 protected:
  void SetUp() override {
    Prueba_GraphLogs::SetUp();
    Poner_Reloj(&reloj_);
    Poner_Progreso(Ventana_Transferencia::Progreso, &progreso_);
    Libros = Carpeta + "libros";
    parametros_.emplace(Excel::Parametros_Excel{.carpeta_libros = Libros, .diario = &Diario});
    const std::vector<glogs_prueba::Grafica> graficas = Graficas_Realistas_Mas();
    ASSERT_NE(Abrir(GLog_Todo(graficas), graficas), nullptr);
    Elegir(Raiz());
    V->Marcar_ExcelImprimirExecute();
  }
  void TearDown() override {
    parametros_.reset();
    Poner_Progreso(Ventana_Transferencia::Progreso, nullptr);
    Poner_Reloj(nullptr);
    Prueba_GraphLogs::TearDown();
  }

  QTreeWidgetItem* Nodo_De(const std::string& nombre) const {
    for (int k = 0; k < Nodo(0)->childCount(); ++k)
      if (Nodo(0, k)->text(0).toStdString() == nombre) return Nodo(0, k);
    ADD_FAILURE() << "no graph " << nombre;
    return nullptr;
  }

  Filas_Vistas Vistas() const {
    Filas_Vistas f;
    auto texto = [this](const QString& n) { return Control<QLabel>(n.toLatin1().constData())->text().toStdString(); };
    if (!Control("Panel_InfoConstelacion")->isHidden()) {
      for (int k = 1; k <= 2; ++k)
        f.Filas.push_back({texto(QStringLiteral("Label_Texto_MedidaConstelacion%1").arg(k)),
                           texto(QStringLiteral("Label_MedidaConstelacion%1").arg(k))});
      return f;
    }
    for (int k = 1; k <= 3; ++k) {
      const QString t = QStringLiteral("Label_TextoMedida%1").arg(k), m = QStringLiteral("Label_Medida%1").arg(k);
      if (Control(t.toLatin1().constData())->isVisibleTo(V->PanelGrafica) && !(texto(t).empty() && texto(m).empty()))
        f.Filas.push_back({texto(t), texto(m)});
    }
    f.Principal = {texto("Label_TextoMedidaPrincipal"), texto("Label_MedidaPrincipal")};
    return f;
  }

  // The calls of the printout by graph: from its name box to the next graph's.
  static std::map<std::string, std::vector<Llamada_Lienzo>> Por_Grafica(const Lienzo_Grabado& l) {
    std::vector<std::string> nombres = Dibujadas;
    nombres.insert(nombres.end(), No_Dibujadas.begin(), No_Dibujadas.end());
    return Por_Grafica(l, nombres);
  }
  static std::map<std::string, std::vector<Llamada_Lienzo>> Por_Grafica(const Lienzo_Grabado& l,
                                                                        const std::vector<std::string>& nombres) {
    std::map<std::string, std::vector<Llamada_Lienzo>> r;
    std::string actual;
    for (const Llamada_Lienzo& c : l.Llamadas) {
      if (c.Operacion == Operacion_Lienzo::TextRect && std::count(nombres.begin(), nombres.end(), c.Texto))
        actual = c.Texto;
      if (!actual.empty()) r[actual].push_back(c);
    }
    return r;
  }
  static std::vector<std::string> Textos_De(const std::vector<Llamada_Lienzo>& llamadas, int tamano = 0) {
    std::vector<std::string> t;
    for (const Llamada_Lienzo& c : llamadas)
      if (c.Operacion == Operacion_Lienzo::TextOut && (tamano == 0 || c.Fuente.Tamano == tamano)) t.push_back(c.Texto);
    return t;
  }

  // The texts of the text boxes of each chart sheet the export made, by the sheet's name.
  std::map<std::string, std::vector<std::string>> Cuadros_Libro() const {
    std::map<std::string, std::vector<std::string>> r;
    std::string hoja;
    for (const Llamada& l : Diario.Llamadas()) {
      if (l.tipo != Tipo_Llamada::Escribir || l.fallida) continue;
      if (l.miembro == "Name" && l.receptor.rfind("Chart", 0) == 0) hoja = Sin_Comillas(l.valor);
      if (l.miembro == "Text" && !hoja.empty()) r[hoja].push_back(Sin_Comillas(l.valor));
    }
    return r;
  }
  static std::string Sin_Comillas(const std::string& v) {
    std::string t;
    for (size_t i = 1; i + 1 < v.size(); ++i) {
      if (v[i] == '\\' && i + 2 < v.size()) ++i;
      t += v[i];
    }
    return t;
  }
  // The chart sheet of a graph: "GRAPH_<n>-<name>".
  static const std::vector<std::string>* Cuadros_De(const std::map<std::string, std::vector<std::string>>& c,
                                                    const std::string& grafica) {
    for (const auto& [hoja, cuadros] : c)
      if (hoja.size() > grafica.size() && hoja.substr(hoja.size() - grafica.size() - 1) == "-" + grafica)
        return &cuadros;
    return nullptr;
  }

  std::string Libros;
  Diario_Llamadas Diario;

 private:
  Reloj_Prueba reloj_;
  Progreso_Sin_Ventana progreso_;
  std::optional<Excel::Parametros_Instalados> parametros_;
};

std::string Unir(const std::vector<std::string>& v, const std::string& sep) {
  std::string r;
  for (size_t i = 0; i < v.size(); ++i) r += (i ? sep : "") + v[i];
  return r;
}

TEST_F(Pantalla_Papel_Libro, CadaGraficaDiceLoMismoEnLaVentanaEnElPapelYEnElLibro) {
  // What the window shows of each graph; a kilometre graph last, whose unit the window's list
  // then holds.
  std::map<std::string, Filas_Vistas> vistas;
  std::vector<std::string> orden = Dibujadas;
  std::rotate(orden.begin(), std::find(orden.begin(), orden.end(), "ECOS_T2_KM") + 1, orden.end());
  for (const std::string& g : orden) {
    Elegir(Nodo_De(g));
    vistas[g] = Vistas();
  }
  ASSERT_EQ(Control<QComboBox>("ComboBox_UnidadesEcos")->currentText(), "Km");
  EXPECT_EQ(vistas["ECOS"].Filas.at(0).second.substr(vistas["ECOS"].Filas.at(0).second.size() - 3), " uS");
  EXPECT_EQ(vistas["ECOS_KM"].Filas.at(0).second.substr(vistas["ECOS_KM"].Filas.at(0).second.size() - 3), " Km");
  // Two stored markers, two rows; the delta of two, two rows.
  EXPECT_EQ(vistas["ESPECTRO"].Filas.size(), 2u);
  EXPECT_EQ(vistas["DELTA_S"].Filas.size(), 2u);
  EXPECT_EQ(vistas["DELTA_S"].Filas[1].first, "Delta(1310.00)");

  Lienzo_Grabado papel;
  ASSERT_TRUE(V->Imprimir_En(papel));
  const auto impreso = Por_Grafica(papel);
  V->Exportar_ExcelExecute();
  const auto cuadros = Cuadros_Libro();

  for (const std::string& g : Dibujadas) {
    SCOPED_TRACE(g);
    const Filas_Vistas& v = vistas[g];
    ASSERT_TRUE(impreso.count(g));
    const std::vector<std::string> en_papel = Textos_De(impreso.at(g));
    for (const auto& [texto, valor] : v.Filas) {
      const std::string fila = g == "CONSTEL" ? valor : texto + " " + valor;
      EXPECT_NE(std::find(en_papel.begin(), en_papel.end(), fila), en_papel.end()) << "paper lacks \"" << fila << "\"";
    }
    if (g == "CONSTEL") continue;  // not in the workbook
    for (const std::string& t : {v.Principal.first, v.Principal.second})
      EXPECT_NE(std::find(en_papel.begin(), en_papel.end(), t), en_papel.end()) << "paper lacks \"" << t << "\"";
    const bool espectro = g == "ESPECTRO" || g == "ZOOM" || g == "MAXHOLD" || g == "ESPEC_E" || g == "DELTA_S";
    if (espectro || g.rfind("ECOS", 0) == 0) {
      // The rows at their size on paper (14 points, less where they would not fit beside the
      // centre box) are the window's, none more.
      std::vector<std::string> filas;
      for (const auto& [texto, valor] : v.Filas) filas.push_back(texto + " " + valor);
      ASSERT_FALSE(filas.empty());
      int tamano = 0;
      for (const Llamada_Lienzo& c : impreso.at(g))
        if (c.Operacion == Operacion_Lienzo::TextOut && c.Texto == filas[0]) tamano = c.Fuente.Tamano;
      EXPECT_LE(tamano, 14);
      EXPECT_EQ(Textos_De(impreso.at(g), tamano), filas);
    }

    const std::vector<std::string>* libro = Cuadros_De(cuadros, g);
    ASSERT_NE(libro, nullptr) << "no chart sheet";
    std::vector<std::string> lineas;
    for (const auto& [texto, valor] : v.Filas) lineas.push_back(texto + (espectro ? "=" : " ") + valor);
    if (espectro) {
      if (lineas.size() < 3) lineas.push_back("");
      EXPECT_NE(std::find(libro->begin(), libro->end(), Unir(lineas, "\n")), libro->end()) << Unir(*libro, " | ");
      EXPECT_NE(std::find(libro->begin(), libro->end(), v.Principal.first + "=" + v.Principal.second), libro->end());
    } else {
      EXPECT_NE(std::find(libro->begin(), libro->end(), Unir(lineas, "\n")), libro->end()) << Unir(*libro, " | ");
      EXPECT_NE(std::find(libro->begin(), libro->end(), v.Principal.first + "\n" + v.Principal.second), libro->end());
    }
  }
}

TEST_F(Pantalla_Papel_Libro, UnMERSinMedidaNoTieneTrazaEnNingunSitio) {
  // The window: markers off, switched on, and a marker dragged over the graph.
  auto sin_traza = [](const QImage& imagen) {
    for (int y = 0; y < imagen.height(); ++y)
      for (int x = 0; x < imagen.width(); ++x)
        if (imagen.pixel(x, y) == qRgb(255, 251, 240)) return false;
    return true;
  };
  Elegir(Nodo_De("MER_SIN"));
  EXPECT_TRUE(sin_traza(V->Image2->pixmap().toImage()));
  Control<QToolButton>("BotonPonerMarcador")->click();
  Control<QRadioButton>("RadioButton_2Marcadores")->setChecked(true);
  Control<QToolButton>("SpeedButton6")->click();
  ASSERT_TRUE(Marcadores_Activos);
  EXPECT_TRUE(sin_traza(V->Image2->pixmap().toImage()));
  // Nor a MER to read on it.
  EXPECT_EQ(Texto("Label_NivelMarcador"), "---");
  EXPECT_EQ(Texto("Label_NivelMarcador2"), "---");
  QTest::mousePress(V->Image2, Qt::LeftButton, {}, {255, 100});
  QTest::mouseMove(V->Image2, {300, 100});
  QTest::mouseRelease(V->Image2, Qt::LeftButton, {}, {300, 100});
  EXPECT_EQ(Marcador1.Columna, 300);
  EXPECT_TRUE(sin_traza(V->Image2->pixmap().toImage()));
  // Its measured neighbour keeps its trace.
  Elegir(Nodo_De("MER"));
  EXPECT_FALSE(sin_traza(V->Image2->pixmap().toImage()));

  // Paper: the plot's frame and grid, no trace (the thick black pen), but the measured MER's.
  Lienzo_Grabado papel;
  ASSERT_TRUE(V->Imprimir_En(papel));
  const auto impreso = Por_Grafica(papel);
  auto trazos = [&](const std::string& g) {
    int n = 0;
    for (const Llamada_Lienzo& c : impreso.at(g))
      n += c.Operacion == Operacion_Lienzo::LineTo && c.Pluma.Color == 0 && c.Pluma.Ancho == 6;
    return n;
  };
  EXPECT_EQ(trazos("MER_SIN"), 0);
  EXPECT_EQ(trazos("MER"), 445);

  // The workbook: the carriers without values to draw; the measured MER's values.
  V->Exportar_ExcelExecute();
  const std::string libro = Libros + "/" + QDir(QString::fromStdString(Libros)).entryList({"*.xlsx"}).front().toStdString();
  const std::shared_ptr<Libro> leido = Leer_Libro(libro);
  ASSERT_TRUE(leido);
  auto columna_b = [&](const std::string& g) {
    for (const auto& h : leido->hojas)
      if (!h->es_grafico && h->nombre == "TODO-" + g) {
        int n = 0;
        for (const auto& [clave, celda] : h->celdas) n += Columna_De_Clave(clave) == 2 && celda.tipo == Tipo_Valor::Numero;
        return n;
      }
    ADD_FAILURE() << "no worksheet for " << g;
    return -1;
  };
  EXPECT_EQ(columna_b("MER_SIN"), 0);
  EXPECT_EQ(columna_b("MER"), 448);
}

// Pages hold what prints: none after the last drawn graph, the one after a zoom graph framed
// like any other, every frame line solid.
TEST_F(Pantalla_Papel_Libro, CadaPaginaLlevaSuMarcoEnteroYNingunaSaleEnBlanco) {
  Lienzo_Grabado papel;
  ASSERT_TRUE(V->Imprimir_En(papel));
  // The zoom graph ends the first page.
  ASSERT_NE(papel.Texto("ZOOM"), nullptr);
  const int pagina_zoom = papel.Texto("ZOOM")->Pagina;
  EXPECT_EQ(papel.Texto("MAXHOLD")->Pagina, pagina_zoom + 1);
  EXPECT_EQ(papel.Paginas_Con_Dibujo(), papel.Pagina);
  for (int p = 1; p <= papel.Pagina; ++p) {
    const auto t = papel.Textos(p);
    EXPECT_TRUE(std::any_of(Dibujadas.begin(), Dibujadas.end(),
                            [&](const std::string& g) { return std::count(t.begin(), t.end(), g); }))
        << "page " << p << " has no graph";
  }
  // The furniture draws with its own solid pen on every page.
  for (const Llamada_Lienzo& c : papel.Llamadas)
    if ((c.Operacion == Operacion_Lienzo::Rectangle && c.Pluma.Ancho == 14) ||
        (c.Operacion == Operacion_Lienzo::LineTo && c.Pluma.Ancho == 6 && c.Pluma.Color == 0 &&
         c.Rect.Top == c.Punto.y && c.Rect.Left - c.Punto.x > 3000)) {
      EXPECT_EQ(c.Pluma.Estilo, Estilo_Pluma::Solido) << "page " << c.Pagina;
    }

  if (QStandardPaths::findExecutable("pdftoppm").isEmpty()) GTEST_SKIP() << "poppler-utils is not installed";
  const std::string pdf = Carpeta + "todo.pdf";
  Guion.Responder_Fichero(pdf);
  V->ImprimirExecute();
  QString info;
  ASSERT_TRUE(Salida_Poppler("pdfinfo", {QString::fromStdString(pdf)}, info));
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\b").arg(papel.Pagina))))
      << info.toStdString();
  QString salida;
  ASSERT_TRUE(Salida_Poppler("pdftoppm", {"-r", "60", "-gray", QString::fromStdString(pdf), QString::fromStdString(Carpeta + "pagina")}, salida));
  for (int p = 1; p <= papel.Pagina; ++p) {
    SCOPED_TRACE("page " + std::to_string(p));
    QString texto;
    ASSERT_TRUE(Salida_Poppler("pdftotext", {"-f", QString::number(p), "-l", QString::number(p), QString::fromStdString(pdf), "-"}, texto));
    EXPECT_TRUE(texto.contains("TODO")) << "a page without its graph log's band";
    const QString nombre = QString::fromStdString(Carpeta) + QStringLiteral("pagina-%1.pgm").arg(p, QString::number(papel.Pagina).size(), 10, QChar('0'));
    const QImage pagina(nombre);
    ASSERT_FALSE(pagina.isNull()) << nombre.toStdString();
    const QImage g = pagina.convertToFormat(QImage::Format_Grayscale8);
    auto oscuro = [&](int x, int y) { return qGray(g.pixel(x, y)) < 128; };
    // The frame's left side: the first column dark from top to bottom.
    int izquierda = -1;
    for (int x = 0; x < g.width() / 4 && izquierda < 0; ++x) {
      int n = 0;
      for (int y = 0; y < g.height(); ++y) n += oscuro(x, y);
      if (n >= g.height() * 95 / 100) izquierda = x;
    }
    ASSERT_GE(izquierda, 0) << "no solid left side of the frame";
    // Lines across the frame, dark all the way: its top, the header line and the footer line.
    int lineas = 0;
    bool en_linea = false;
    for (int y = 0; y < g.height(); ++y) {
      int n = 0;
      for (int x = izquierda; x < g.width() - izquierda; ++x) n += oscuro(x, y);
      const bool entera = n >= (g.width() - 2 * izquierda) * 98 / 100;
      lineas += entera && !en_linea;
      en_linea = entera;
    }
    EXPECT_GE(lineas, 3) << "the frame or its header and footer lines are broken";
  }
}

// Printed on printers of 300 and 1200 dpi with their own fonts, in Spanish and in English: under
// every graph (the delta of two satellite markers among them) no text runs under the centre box
// or over another text or a verdict picture.
TEST_F(Pantalla_Papel_Libro, BajoCadaGraficaImpresaNingunTextoTapaOtroEnNingunIdioma) {
  Escribir(Fichero_Idioma,
           "[Posici\xF3n]\r\nes=Posici\xF3n\r\n[Nivel]\r\nes=Nivel\r\n[N. ecos]\r\nes=N. ecos\r\n"
           "[Frecuencia]\r\nes=Frecuencia\r\n[Sat\xE9lite]\r\nes=Sat\xE9lite\r\n");
  const std::vector<glogs_prueba::Grafica> graficas = Graficas_Realistas_Mas();
  auto cortan = [](const Rect_Lienzo& a, const Rect_Lienzo& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
  };
  for (const char* idioma : {"es", "en"}) {
    Codigo_Idioma = idioma;
    ASSERT_NE(Abrir(GLog_Todo(graficas), graficas), nullptr);
    Elegir(Raiz());
    V->Marcar_ExcelImprimirExecute();
    for (int ppp : {300, 1200}) {
      Lienzo_Grabado papel(Impresora_Qt_De(ppp));
      papel.Medidas = Medida_Qt;
      ASSERT_TRUE(V->Imprimir_En(papel));
      const auto impreso = Por_Grafica(papel);
      // The echo rows in the language.
      const std::string posicion = std::string(idioma) == "es" ? "Posici\xF3n " : "Position ";
      const std::vector<std::string> ecos = Textos_De(impreso.at("ECOS"));
      EXPECT_TRUE(std::any_of(ecos.begin(), ecos.end(), [&](const std::string& t) { return t.rfind(posicion, 0) == 0; }))
          << idioma;
      for (const std::string& g : Dibujadas) {
        SCOPED_TRACE(std::string(idioma) + " " + std::to_string(ppp) + " dpi " + g);
        const std::vector<Llamada_Lienzo>& llamadas = impreso.at(g);
        const auto caja = std::find_if(llamadas.begin(), llamadas.end(), [](const Llamada_Lienzo& x) {
          return x.Operacion == Operacion_Lienzo::Rectangle && x.Pincel.Color == 0xFF0000u &&
                 x.Pincel.Estilo == Estilo_Pincel::Solido;
        });
        ASSERT_NE(caja, llamadas.end());
        // What the text area drew after its box, down to three box heights below it.
        const int abajo = caja->Rect.Bottom + 3 * (caja->Rect.Bottom - caja->Rect.Top);
        std::vector<std::pair<std::string, Rect_Lienzo>> sitios;
        for (auto x = caja + 1; x != llamadas.end(); ++x) {
          if (x->Pagina != caja->Pagina || x->Punto.y > abajo || x->Rect.Top > abajo) continue;
          if (x->Operacion == Operacion_Lienzo::TextOut && !x->Texto.empty() && x->Texto != " ") {
            const Tamano_Texto t = Medida_Qt(x->Texto, x->Fuente, ppp);
            sitios.push_back({x->Texto, {x->Punto.x, x->Punto.y, x->Punto.x + t.cx, x->Punto.y + t.cy}});
          } else if (x->Operacion == Operacion_Lienzo::StretchDraw && x->Rect.Top >= caja->Rect.Top) {
            sitios.push_back({"picture " + x->Texto, x->Rect});
          }
        }
        ASSERT_GE(sitios.size(), 3u);
        for (size_t i = 0; i < sitios.size(); ++i) {
          EXPECT_FALSE(cortan(sitios[i].second, caja->Rect)) << "\"" << sitios[i].first << "\" under the box";
          for (size_t k = i + 1; k < sitios.size(); ++k)
            EXPECT_FALSE(cortan(sitios[i].second, sitios[k].second))
                << "\"" << sitios[i].first << "\" and \"" << sitios[k].first << "\"";
        }
      }
    }
  }
  Codigo_Idioma = "en";
}

// The DVB-T/T2 FFT modes by the graph's mode byte: the last carrier (normal carrier mode) and the
// FFT size, whose carriers lie 64/7 MHz / size apart in an 8 MHz channel.
struct Modo_FFT_Prueba {
  const char* nombre;
  uint8_t rango;
  int ultima, tamano_fft;
  int central_estrecho;  // the centre carrier of an 800-carrier span inside the channel
};
constexpr Modo_FFT_Prueba Modos_FFT[] = {
    {"2K", 0, 1704, 2048, 1200},  {"8K", 1, 6816, 8192, 5000},      {"4K", 2, 3408, 4096, 2500},
    {"1K", 3, 852, 1024, 426},    {"16K", 4, 13632, 16384, 10000}, {"32K", 5, 27264, 32768, 20000},
};

// A MER by carrier of the channel centred on 610 MHz in each FFT mode: over the whole channel and
// over 800 carriers, with the stored centre carrier in the middle, off it, near either end and
// past the mode's last carrier; the measured carrier on the axis, left of it, or no carrier of the
// mode.
struct MER_Modo {
  std::string nombre;
  const Modo_FFT_Prueba* modo;
  uint8_t span;  // 0 the whole channel, 2 800 carriers
  int centro, medida;
  // What the axis labels name at its left end, middle and right end ("" for no carrier of the
  // mode), worked out here from the axis's definition.
  std::array<std::string, 3> Etiquetas() const {
    const int m = modo->ultima;
    const std::array<int, 3> p = span == 0 ? std::array<int, 3>{0, m / 2, m}
                                           : std::array<int, 3>{centro - 400, centro, centro + 400};
    std::array<std::string, 3> e;
    for (size_t k = 0; k < 3; ++k) e[k] = p[k] >= 0 && p[k] <= m ? std::to_string(p[k]) : "";
    return e;
  }
};
std::vector<MER_Modo> MER_De_Cada_Modo() {
  std::vector<MER_Modo> v;
  for (const Modo_FFT_Prueba& m : Modos_FFT) {
    const std::string n = std::string("FFT_") + m.nombre;
    const int u = m.ultima, c = m.central_estrecho;
    v.push_back({n, &m, 0, u / 2, u * 3 / 4});
    v.push_back({n + "_800", &m, 2, c, c + 200});
    // The whole channel whatever centre the file stores.
    v.push_back({n + "_C100", &m, 0, 100, u * 3 / 4});
    v.push_back({n + "_CFIN", &m, 0, u - 100, u / 4});
    v.push_back({n + "_CFUERA", &m, 0, u + 2000, u + 10});
    // 800 carriers reaching past either end, and past the mode's end altogether.
    v.push_back({n + "_800_INICIO", &m, 2, 100, 50});
    v.push_back({n + "_800_FIN", &m, 2, u - 100, u});
    v.push_back({n + "_800_FUERA", &m, 2, u + 2000, u / 2});
  }
  return v;
}

TEST_F(Pantalla_Papel_Libro, CadaModoFFTLeeLasMismasPortadorasEnLaVentanaEnElPapelYEnElLibro) {
  auto u16 = [](uint8_t* p, int v) {
    p[0] = uint8_t(v & 0xFF);
    p[1] = uint8_t(v >> 8);
  };
  const std::vector<MER_Modo> casos = MER_De_Cada_Modo();
  std::vector<glogs_prueba::Grafica> graficas;
  glogs_prueba::GLog glog{"FFT", 0, {}, {}};
  std::vector<std::string> nombres;
  uint8_t clave = 130;
  for (const MER_Modo& c : casos) {
    graficas.push_back(Variante("MER", c.nombre, clave, [&](auto& g) {
      g.ajustes[0] = c.span;
      g.ajustes[1] = c.modo->rango;
      u16(&g.ajustes[2], c.centro);
      u16(&g.ajustes[4], c.medida);
      u16(&g.ajustes[6], c.medida);  // the carriers of the highest and lowest MER
      u16(&g.ajustes[8], c.medida);
    }));
    glog.claves.push_back(clave++);
    nombres.push_back(c.nombre);
  }
  // And one in an FFT mode the meter does not have.
  graficas.push_back(Variante("MER", "FFT_DESCONOCIDO", clave, [](auto& g) { g.ajustes[1] = 6; }));
  glog.claves.push_back(clave);
  nombres.push_back("FFT_DESCONOCIDO");
  ASSERT_NE(Abrir({glog}, graficas), nullptr);
  Elegir(Raiz());
  V->Marcar_ExcelImprimirExecute();
  Elegir(Nodo_De(casos[0].nombre));
  Control<QToolButton>("BotonPonerMarcador")->click();
  Control<QRadioButton>("RadioButton_2Marcadores")->setChecked(true);
  Control<QToolButton>("SpeedButton6")->click();
  ASSERT_TRUE(Marcadores_Activos);

  Lienzo_Grabado papel;
  ASSERT_TRUE(V->Imprimir_En(papel));
  const auto impreso = Por_Grafica(papel, nombres);
  V->Exportar_ExcelExecute();
  const QStringList libros = QDir(QString::fromStdString(Libros)).entryList({"*.xlsx"});
  ASSERT_EQ(libros.size(), 1);
  const std::shared_ptr<Libro> leido = Leer_Libro(Libros + "/" + libros.front().toStdString());
  ASSERT_TRUE(leido);
  Guion.Responder_Fichero(Carpeta + "fft.xml");
  V->ExportarXMLExecute();
  std::map<std::string, std::vector<std::vector<std::string>>> filas_xml;
  for (Hoja_Leida& h : Leer_SpreadsheetML(Leer(Carpeta + "fft.xml"))) filas_xml[h.nombre] = std::move(h.filas);

  auto marco_de = [&](const std::string& g) {
    const std::vector<Llamada_Lienzo>& llamadas = impreso.at(g);
    return std::find_if(llamadas.begin(), llamadas.end(), [](const Llamada_Lienzo& x) {
      return x.Operacion == Operacion_Lienzo::Rectangle && x.Pluma.Color == 0x00FF00u;
    });
  };
  // The numbers printed at the axis's size inside the plot, left to right.
  auto eje_impreso = [&](const std::string& g) {
    const Rect_Lienzo marco = marco_de(g)->Rect;
    std::vector<std::pair<int, std::string>> eje;
    for (const Llamada_Lienzo& x : impreso.at(g))
      if (x.Operacion == Operacion_Lienzo::TextOut && x.Fuente.Tamano == 8 && !x.Texto.empty() &&
          x.Texto.find_first_not_of("0123456789") == std::string::npos && x.Punto.y > marco.Top &&
          x.Punto.y < marco.Bottom)
        eje.push_back({x.Punto.x, x.Texto});
    std::sort(eje.begin(), eje.end());
    std::vector<std::string> textos;
    for (const auto& e : eje) textos.push_back(e.second);
    return textos;
  };
  auto linea_medida = [&](const std::string& g) {
    const std::vector<Llamada_Lienzo>& llamadas = impreso.at(g);
    return std::find_if(llamadas.begin(), llamadas.end(), [](const Llamada_Lienzo& x) {
      return x.Operacion == Operacion_Lienzo::LineTo && x.Pluma.Color == 0x800080u;
    });
  };
  auto columna_a = [&](const std::string& g) {
    std::vector<std::string> columna;
    for (const auto& h : leido->hojas)
      if (!h->es_grafico && h->nombre == "FFT-" + g)
        for (int fila = 1; fila <= Filas_MER; ++fila) {
          const auto celda = h->celdas.find(Clave_Celda(fila, 1));
          if (celda == h->celdas.end()) columna.push_back("");
          else if (celda->second.tipo == Tipo_Valor::Numero) columna.push_back(Formatear_Real(celda->second.numero, 1));
          else columna.push_back(celda->second.texto.Texto());
        }
    return columna;
  };
  auto frecuencias_xml = [&](const std::string& g) {
    std::vector<std::string> x;
    for (const std::vector<std::string>& f : filas_xml["FFT - " + g]) x.push_back(f.at(0));
    return x;
  };

  constexpr double Centro_Canal = 610.0;
  for (const MER_Modo& c : casos) {
    SCOPED_TRACE(c.nombre);
    const int ultima = c.modo->ultima;
    const std::array<std::string, 3> etiquetas = c.Etiquetas();

    // The window: the axis, the readings of every column and the markers at both ends.
    Elegir(Nodo_De(c.nombre));
    EXPECT_EQ(Texto("Label_MER_X1").toStdString(), etiquetas[0]);
    EXPECT_EQ(Texto("Label_MER_X2").toStdString(), etiquetas[1]);
    EXPECT_EQ(Texto("Label_MER_X3").toStdString(), etiquetas[2]);
    const Lecturas_Grafica& l = V->Modelo.Lecturas;
    for (size_t e = 0; e < 3; ++e) {
      const int k = std::array<int, 3>{0, 223, 447}[e];
      EXPECT_EQ(l.Con_Portadora(k) ? std::to_string(l.Portadoras[k]) : "", etiquetas[e]) << "column " << k;
    }
    // Every column reads a carrier of the mode or nothing; the carriers and their frequencies never
    // decrease, and each carrier reads its own frequency in the channel, whatever the graph.
    int anterior = -1, leidas = 0;
    for (int k = 0; k < Filas_MER; ++k) {
      if (!l.Con_Portadora(k)) continue;
      ++leidas;
      const int p = l.Portadoras[k];
      ASSERT_TRUE(p >= 0 && p <= ultima) << "column " << k << " reads " << p;
      ASSERT_GE(p, anterior) << "column " << k;
      anterior = p;
      ASSERT_NEAR(l.Valores_X[k], Centro_Canal + (p - ultima / 2.0) * 64.0 / 7 / c.modo->tamano_fft, 0.002)
          << "column " << k;
      ASSERT_TRUE(l.Valores_X[k] >= Centro_Canal - 4 && l.Valores_X[k] <= Centro_Canal + 4) << "column " << k;
    }
    // The whole channel reads a carrier at every column; a span wholly past the mode's end, at none.
    const bool fuera = c.span != 0 && c.centro - 400 > ultima;
    EXPECT_EQ(leidas == 0, fuera);
    if (c.span == 0) {
      EXPECT_EQ(leidas, Filas_MER);
    }

    // The measured carrier: on its own column when it is a carrier of the mode on the axis; the
    // left edge when it lies before the axis; no line for a number that is no carrier.
    const int k = l.Columna_Portadora_Medida;
    const bool en_eje = c.medida <= ultima && (c.span == 0 || std::abs(c.medida - c.centro) <= 400);
    if (en_eje) {
      ASSERT_TRUE(k >= 0 && k < Filas_MER);
      EXPECT_EQ(l.Portadoras[k], c.medida);
      EXPECT_NE(Texto("Label_MedidaPrincipal"), "---");
    } else {
      EXPECT_EQ(k, c.medida > ultima ? -1 : c.medida < c.centro ? 0 : Filas_MER);
      EXPECT_EQ(Texto("Label_MedidaPrincipal"), "---");
    }

    QTest::mousePress(V->Image2, Qt::LeftButton, {}, {255, 100});
    QTest::mouseMove(V->Image2, {0, 100});
    QTest::mouseRelease(V->Image2, Qt::LeftButton, {}, {0, 100});
    QTest::mousePress(V->Image2, Qt::LeftButton, {}, {255, 100});
    QTest::mouseMove(V->Image2, {447, 100});
    QTest::mouseRelease(V->Image2, Qt::LeftButton, {}, {447, 100});
    ASSERT_EQ(Marcador1.Columna, 0);
    ASSERT_EQ(Marcador2.Columna, 447);
    auto lectura = [&](int col) {
      return l.Con_Portadora(col) ? std::to_string(l.Portadoras[col]) + "/" + Formatear_Real(l.Valores_X[col], 3) + "MHz"
                                  : std::string("---");
    };
    EXPECT_EQ(Texto("Label_FrecMarcador").toStdString(), lectura(0));
    EXPECT_EQ(Texto("Label_FrecMarcador2").toStdString(), lectura(447));

    // Paper: the axis labels the window shows, and the measured carrier's line where the window
    // draws it.
    ASSERT_TRUE(impreso.count(c.nombre));
    std::vector<std::string> en_ventana;
    for (const std::string& e : etiquetas)
      if (!e.empty()) en_ventana.push_back(e);
    EXPECT_EQ(eje_impreso(c.nombre), en_ventana);
    const auto marco = marco_de(c.nombre);
    const auto linea = linea_medida(c.nombre);
    ASSERT_NE(marco, impreso.at(c.nombre).end());
    if (k < 0) {
      EXPECT_EQ(linea, impreso.at(c.nombre).end());
    } else {
      ASSERT_NE(linea, impreso.at(c.nombre).end());
      const double ancho = marco->Rect.Right - marco->Rect.Left;
      EXPECT_NEAR(linea->Rect.Left, marco->Rect.Left + k * ancho / Filas_MER, 1);
    }

    // The workbook's carrier column and the XML file's frequencies, row by row the window's.
    const std::vector<std::string> columna = columna_a(c.nombre);
    const std::vector<std::string> xml = frecuencias_xml(c.nombre);
    ASSERT_EQ(columna.size(), size_t(Filas_MER));
    ASSERT_EQ(xml.size(), size_t(Filas_MER));
    for (int r = 0; r < Filas_MER; ++r) {
      const bool con = l.Con_Portadora(r);
      ASSERT_EQ(columna[size_t(r)], con ? std::to_string(l.Portadoras[r]) + ".0" : "") << "row " << r + 1;
      ASSERT_EQ(xml[size_t(r)], con ? Formatear_Real(l.Valores_X[r], 1) : "") << "row " << r + 1;
    }
  }

  // An FFT mode the meter does not have: no carriers anywhere, rather than another mode's.
  Elegir(Nodo_De("FFT_DESCONOCIDO"));
  EXPECT_EQ(Texto("Label_MER_X3"), "");
  EXPECT_EQ(Texto("Label_FrecMarcador"), "---");
  EXPECT_EQ(Texto("Label_FrecMarcador2"), "---");
  EXPECT_TRUE(eje_impreso("FFT_DESCONOCIDO").empty());
  EXPECT_EQ(linea_medida("FFT_DESCONOCIDO"), impreso.at("FFT_DESCONOCIDO").end());
  const std::vector<std::string> columna = columna_a("FFT_DESCONOCIDO");
  ASSERT_EQ(columna.size(), size_t(Filas_MER));
  EXPECT_EQ(std::count(columna.begin(), columna.end(), ""), Filas_MER);
  const std::vector<std::string> xml = frecuencias_xml("FFT_DESCONOCIDO");
  ASSERT_EQ(xml.size(), size_t(Filas_MER));
  EXPECT_EQ(std::count(xml.begin(), xml.end(), ""), Filas_MER);
}

}  // namespace
