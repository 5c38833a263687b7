/*
 * A tool window that edits the frequency and K curves of the antennas and loads them into the
 * meter. Each of the two pages has a name entry, an edit button and a chart drawn from
 * Frecuencias_Antena and K_Antena. The edit button opens a shared table over the pages: its row
 * editor checks each point, and its OK copies every row back into those arrays and redraws that
 * chart. A press near a chart point shows a label for the point's table row, found through
 * Orden_Puntos_. The tab captions follow the name entries, and the load packs the names and points
 * into Antenas_Carga before connecting to the meter and sending them.
 */
#include "Ventana_Antenas.h"

#include <QChart>
#include <QChartView>
#include <QFocusEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScatterSeries>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>

#include "Aspecto.h"
#include "Busqueda_Puerto.h"
#include "Comprobaciones_Medidor.h"
#include "Dialogos.h"
#include "Globales.h"
#include "Numeros.h"
#include "Operacion_Medidor.h"
#include "Reloj.h"
#include "Teclas.h"
#include "Textos_Pantalla.h"

// Points at the first window constructed; the destructor clears it only when it still points at
// that window.
TVentana_Antenas* Ventana_Antenas = nullptr;

namespace {

constexpr uint32_t Color_Ventana = 0xDBD6D9;  // the form's colour, also the page tabs'
constexpr char Retroceso = 8;
constexpr char Intro = 13;
constexpr int Max_Nombre = 8;
constexpr double Radio_Punto = 6;  // pixels around a point that still hit it
constexpr double Radio_Linea = 3;  // pixels around the line

const char* const Texto_Nombres_Vacios = "Empty antenna names not allowed";
const char* const Texto_Sin_Conexion =
    "Connection cannot be made.  Please ensure the meter is ON and correctly connected to your PC";
const char* const Texto_Sin_Alimentacion =
    "It is imperative that the meter is connected to an external AC source";
const char* const Texto_Cargadas = "The antennas configuration have been loaded to the meter";
const char* const Texto_Error_Carga = "Error in load process";

bool Es_Digito(char c) { return c >= '0' && c <= '9'; }

// A factor in tenths as the table and the point label show it: 125 is "12.5", 0 is "0".
std::string Texto_K(int k) { return Real_A_Texto(k / 10.0); }

// The column texts of a table row.
enum Columna { Columna_Indice = 0, Columna_Frecuencia = 1, Columna_K = 2 };

// The page tabs, filled by the window's own drawing.
class Pestanhas_Antenas : public QTabBar {
 public:
  // Set by the window. When it is empty, only the standard tab shape is drawn and the tab shows no
  // text.
  std::function<void(QPainter&, int, const QRect&)> Dibujar;

 protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter pintor(this);
    for (int i = 0; i < count(); ++i) {
      QStyleOptionTab opcion;
      initStyleOption(&opcion, i);
      pintor.drawControl(QStyle::CE_TabBarTabShape, opcion);
      // The text area is inset 2 pixels (1 at the bottom), so its fill stays inside the shape just
      // drawn.
      if (Dibujar) Dibujar(pintor, i, tabRect(i).adjusted(2, 2, -2, -1));
    }
  }
};

class Paginas_Antenas : public QTabWidget {
 public:
  explicit Paginas_Antenas(QWidget* padre) : QTabWidget(padre) {
    // setTabBar is protected in QTabWidget, so the drawn tab bar has to be installed from a
    // subclass. Pestanhas keeps the pointer so the window can set its drawing callback.
    Pestanhas = new Pestanhas_Antenas;
    setTabBar(Pestanhas);
  }
  Pestanhas_Antenas* Pestanhas;
};

// A chart that tells where it was pressed; the window decides whether a point was hit.
class Grafico_Antena : public QChartView {
 public:
  using QChartView::QChartView;
  std::function<void(QPoint)> Al_Pulsar;

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    // The base handler still runs after the callback, so the chart keeps its own mouse behaviour.
    if (e->button() == Qt::LeftButton && Al_Pulsar) Al_Pulsar(e->position().toPoint());
    QChartView::mousePressEvent(e);
  }
};

QPushButton* Boton(QWidget* padre, const char* nombre, const char* texto, QRect zona) {
  auto* b = Nombrado(new QPushButton(QString::fromLatin1(texto), padre), QString::fromLatin1(nombre));
  b->setGeometry(zona);
  return b;
}

// The top of an axis that leaves room above the highest value: the next multiple of `paso`.
double Tope_Eje(double maximo, double paso) { return (std::floor(maximo / paso) + 1) * paso; }

// Restores this window's pointer on every way out of the upload.
class Cursor_Espera_Ventana {
 public:
  // The wait cursor is set on this window only, and the destructor takes it away on every exit
  // from the scope.
  explicit Cursor_Espera_Ventana(QWidget* w) : w_(w) { w_->setCursor(Qt::WaitCursor); }
  ~Cursor_Espera_Ventana() { w_->unsetCursor(); }

 private:
  QWidget* w_;
};

}  // namespace

char Filtrar_Tecla_Numero(const std::string& texto, char tecla) {
  // One decimal place: the same filter serves both the frequency and the K fields of the point
  // editor.
  return Filtrar_Tecla_Decimal(texto, tecla, 1);
}

char Filtrar_Tecla_Nombre(const std::string& texto, char tecla) {
  // Backspace and Enter pass even at full length, so a full name can still be shortened and
  // confirmed.
  if (tecla == Retroceso || tecla == Intro) return tecla;
  // The limit counts the whole text, so once there are 8 characters any typed character is
  // refused, even over a selection.
  if (int(texto.size()) >= Max_Nombre) return 0;
  const bool valida = Es_Digito(tecla) || (tecla >= 'A' && tecla <= 'Z') ||
                      (tecla >= 'a' && tecla <= 'z') || tecla == '_';
  return valida ? tecla : 0;
}

int Punto_Pulsado(const std::vector<QPointF>& posiciones, const QPointF& raton) {
  auto distancia = [&](const QPointF& p) { return std::hypot(p.x() - raton.x(), p.y() - raton.y()); };
  int mejor = -1;
  double mejor_d = 0;
  for (size_t i = 0; i < posiciones.size(); ++i) {
    const double d = distancia(posiciones[i]);
    // The nearest point within Radio_Punto wins. Because the test is a strict <, a tie keeps the
    // earlier index.
    if (d <= Radio_Punto && (mejor < 0 || d < mejor_d)) {
      mejor = int(i);
      mejor_d = d;
    }
  }
  if (mejor >= 0) return mejor;
  // On the line between two points: the nearer of the two.
  for (size_t i = 0; i + 1 < posiciones.size(); ++i) {
    const QPointF a = posiciones[i], b = posiciones[i + 1];
    const QPointF ab = b - a;
    const double largo2 = QPointF::dotProduct(ab, ab);
    // Two points on the same pixel make a segment of zero length; skipping it avoids a division by
    // zero.
    if (largo2 == 0) continue;
    // t is where the press projects onto the segment from a to b, held to its ends. For example, a
    // at (0,0), b at (100,0) and a press at (30,2) give t 0.3 and a distance of 2, which is within
    // Radio_Linea, so point i is returned.
    const double t = std::clamp(QPointF::dotProduct(raton - a, ab) / largo2, 0.0, 1.0);
    if (distancia(a + t * ab) <= Radio_Linea) return int(t <= 0.5 ? i : i + 1);
  }
  return -1;
}

TVentana_Antenas::TVentana_Antenas(TAntenas& antenas, Tantena (&carga)[Num_Antenas], QWidget* Owner)
    : QWidget(Owner, Qt::Tool), Antenas(antenas), Antenas_Carga(carga) {
  setObjectName(QStringLiteral("Ventana_Antenas"));
  setWindowTitle(QStringLiteral("Antenna Configuration"));
  setFixedSize(600, 560);
  Poner_Color(this, Color_Ventana);

  BitBtn6 = Boton(this, "BitBtn6", "Load antennas configurations to the meter", {150, 10, 300, 30});
  connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });

  auto* paginas = new Paginas_Antenas(this);
  PageControl1 = Nombrado(static_cast<QTabWidget*>(paginas), QStringLiteral("PageControl1"));
  PageControl1->setGeometry(10, 50, 580, 450);
  // The tab captions are drawn through this window, so the disabled colour can follow which tabs
  // Abrir_Tabla has enabled.
  paginas->Pestanhas->Dibujar = [this](QPainter& p, int i, const QRect& r) {
    PageControl1DrawTab(p, i, r);
  };
  TabSheet1 = Nombrado(new QWidget, QStringLiteral("TabSheet1"));
  TabSheet2 = Nombrado(new QWidget, QStringLiteral("TabSheet2"));
  Construir_Pagina(TabSheet1, 0);
  Construir_Pagina(TabSheet2, 1);
  // The pages are added with empty captions; PageControl1Change at the end of the constructor
  // copies the name entries into them.
  PageControl1->addTab(TabSheet1, QString());
  PageControl1->addTab(TabSheet2, QString());
  connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });

  // The table lies over the pages below their tabs, so the tab still names the antenna.
  Panel_Tabla = Nombrado(new QFrame(this), QStringLiteral("Panel_Tabla"));
  Panel_Tabla->setFrameShape(QFrame::StyledPanel);
  Poner_Color(Panel_Tabla, Color_Ventana);
  TablaFrecuencias = Nombrado(new QTreeWidget(Panel_Tabla), QStringLiteral("TablaFrecuencias"));
  TablaFrecuencias->setGeometry(10, 10, 330, 370);
  TablaFrecuencias->setHeaderLabels({"Index", "Frequency (MHz)", "K value"});
  TablaFrecuencias->setRootIsDecorated(false);
  TablaFrecuencias->setSelectionMode(QAbstractItemView::SingleSelection);
  TablaFrecuencias->setColumnWidth(Columna_Indice, 60);
  TablaFrecuencias->setColumnWidth(Columna_Frecuencia, 130);
  connect(TablaFrecuencias, &QTreeWidget::itemSelectionChanged, this,
          [this] { TablaFrecuenciasSelectItem(); });
  // A click on the row already selected opens the editor on it again.
  connect(TablaFrecuencias, &QTreeWidget::itemClicked, this, [this] { TablaFrecuenciasSelectItem(); });
  BitBtn2 = Boton(Panel_Tabla, "BitBtn2", "OK", {10, 388, 100, 30});
  BitBtn3 = Boton(Panel_Tabla, "BitBtn3", "Cancel", {120, 388, 100, 30});
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });

  Panel_Edicion = Nombrado(new QFrame(Panel_Tabla), QStringLiteral("Panel_Edicion"));
  Panel_Edicion->setFrameShape(QFrame::StyledPanel);
  Panel_Edicion->setGeometry(355, 10, 205, 130);
  auto* etiqueta_frec = Nombrado(new QLabel(QStringLiteral("Freq."), Panel_Edicion), QStringLiteral("Label4"));
  etiqueta_frec->setGeometry(10, 14, 45, 20);
  Edit_Frec_Punto = Nombrado(new QLineEdit(Panel_Edicion), QStringLiteral("Edit_Frec_Punto"));
  Edit_Frec_Punto->setGeometry(60, 12, 130, 24);
  auto* etiqueta_k = Nombrado(new QLabel(QStringLiteral("K"), Panel_Edicion), QStringLiteral("Label5"));
  etiqueta_k->setGeometry(10, 50, 45, 20);
  Edit_K_Punto = Nombrado(new QLineEdit(Panel_Edicion), QStringLiteral("Edit_K_Punto"));
  Edit_K_Punto->setGeometry(60, 48, 130, 24);
  Button2 = Boton(Panel_Edicion, "Button2", "OK", {10, 88, 85, 30});
  BitBtn4 = Boton(Panel_Edicion, "BitBtn4", "Cancel", {105, 88, 85, 30});
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  // The point editor's entries go through eventFilter for their key filtering, as the name entries
  // set up in Construir_Pagina do.
  Edit_Frec_Punto->installEventFilter(this);
  Edit_K_Punto->installEventFilter(this);

  BitBtn7 = Boton(this, "BitBtn7", "Close", {250, 515, 100, 30});
  connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });

  Panel_Edicion->hide();
  // Both panels start hidden; the table opens only from a page's edit button.
  Panel_Tabla->hide();
  // The charts are filled before the window first shows, from whatever the antenna arrays hold at
  // that moment.
  for (int a = 0; a < Num_Antenas; ++a) Dibujar_Antena(a);
  PageControl1Change();
  if (!Ventana_Antenas) Ventana_Antenas = this;
}

TVentana_Antenas::~TVentana_Antenas() {
  if (Ventana_Antenas == this) Ventana_Antenas = nullptr;
}

void TVentana_Antenas::Construir_Pagina(QWidget* pagina, int antena) {
  Poner_Color(pagina, Color_Ventana);
  QLineEdit* nombre =
      Nombrado(new QLineEdit(antena == 0 ? "USER1" : "USER2", pagina), antena == 0 ? "Edit1" : "Edit2");
  nombre->setGeometry(10, 10, 120, 26);
  nombre->installEventFilter(this);
  (antena == 0 ? Edit1 : Edit2) = nombre;

  QPushButton* editar = Boton(pagina, antena == 0 ? "BitBtn1" : "BitBtn5",
                              "Edit frequency and K values", {330, 8, 230, 30});
  // Both pages' buttons call the same handler, which takes the antenna from the current page.
  connect(editar, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  (antena == 0 ? BitBtn1 : BitBtn5) = editar;

  auto* grafico = new QChart;
  grafico->legend()->hide();
  grafico->setBackgroundRoundness(0);
  auto* puntos = new QScatterSeries;
  puntos->setObjectName(antena == 0 ? "Series1" : "LineSeries1");
  puntos->setMarkerShape(QScatterSeries::MarkerShapeCircle);
  puntos->setMarkerSize(8);
  auto* linea = new QLineSeries;
  linea->setObjectName(antena == 0 ? "Series2" : "LineSeries2");
  linea->setPointsVisible(false);
  grafico->addSeries(puntos);
  grafico->addSeries(linea);
  // Colours after adding: the chart's theme colours every series it takes.
  puntos->setColor(Qt::black);
  puntos->setBorderColor(Qt::black);
  linea->setColor(Qt::black);
  auto* eje_x = new QValueAxis;
  eje_x->setTitleText(QStringLiteral("Frequency (MHz)"));
  eje_x->setLabelFormat(QStringLiteral("%d"));
  eje_x->setTickType(QValueAxis::TicksDynamic);
  // The ticks are anchored at 0 and spaced dynamically, so marks fall on round values. The X
  // interval is set again on each redraw in Dibujar_Antena.
  eje_x->setTickAnchor(0);
  auto* eje_y = new QValueAxis;
  eje_y->setTitleText(QStringLiteral("K"));
  eje_y->setLabelFormat(QStringLiteral("%d"));
  eje_y->setLineVisible(false);
  eje_y->setTickType(QValueAxis::TicksDynamic);
  eje_y->setTickAnchor(0);
  eje_y->setTickInterval(50);
  grafico->addAxis(eje_x, Qt::AlignBottom);
  grafico->addAxis(eje_y, Qt::AlignLeft);
  for (QAbstractSeries* s : {static_cast<QAbstractSeries*>(puntos), static_cast<QAbstractSeries*>(linea)}) {
    s->attachAxis(eje_x);
    s->attachAxis(eje_y);
  }

  auto* vista = new Grafico_Antena(grafico, pagina);
  vista->setObjectName(antena == 0 ? "Chart1" : "Chart2");
  vista->setRenderHint(QPainter::Antialiasing);
  vista->setGeometry(10, 45, 556, 365);
  // Each series value is mapped from chart values to the scene and then to view coordinates, the
  // same space as the press position, before the hit test.
  vista->Al_Pulsar = [this, vista, antena](QPoint raton) {
    // The series members are read when the press happens, which is after the assignments at the
    // end of this method have run.
    const QList<QPointF> valores = (antena == 0 ? Series1 : LineSeries1)->points();
    std::vector<QPointF> posiciones;
    for (const QPointF& v : valores)
      posiciones.push_back(vista->mapFromScene(vista->chart()->mapToPosition(v)));
    const int n = Punto_Pulsado(posiciones, QPointF(raton));
    if (n >= 0)
      Chart1ClickSeries(vista, n, raton);
    else
      Chart1Click();
  };
  // The label is a child of the chart's viewport, so it is drawn over the plot.
  auto* etiqueta = Nombrado(new QLabel(vista->viewport()), antena == 0 ? "Label3" : "Label8");
  etiqueta->setAutoFillBackground(true);
  QPalette blanco = etiqueta->palette();
  blanco.setColor(QPalette::Window, Qt::white);
  blanco.setColor(QPalette::WindowText, Qt::black);
  etiqueta->setPalette(blanco);
  etiqueta->setMargin(2);
  etiqueta->hide();

  if (antena == 0) {
    Chart1 = vista;
    Series1 = puntos;
    Series2 = linea;
    Label3 = etiqueta;
  } else {
    Chart2 = vista;
    LineSeries1 = puntos;
    LineSeries2 = linea;
    Label8 = etiqueta;
  }
}

void TVentana_Antenas::Dibujar_Antena(int antena) {
  // The chart keeps its points in frequency order; each point remembers its table row.
  std::vector<int>& orden = Orden_Puntos_[antena];
  // Entry i of orden is the table row of chart point i. The stable sort keeps table order for
  // equal frequencies, so the mapping from chart position to row is fixed.
  orden.resize(Puntos_Antena);
  std::iota(orden.begin(), orden.end(), 0);
  std::stable_sort(orden.begin(), orden.end(), [&](int a, int b) {
    return Frecuencias_Antena[antena][a] < Frecuencias_Antena[antena][b];
  });
  QList<QPointF> puntos;
  double max_f = 0, max_k = 0;
  for (int p : orden) {
    // K is stored in tenths, so 125 is plotted as 12.5.
    const double f = Frecuencias_Antena[antena][p], k = K_Antena[antena][p] / 10.0;
    puntos.append(QPointF(f, k));
    max_f = std::max(max_f, f);
    max_k = std::max(max_k, k);
  }
  QScatterSeries* circulos = antena == 0 ? Series1 : LineSeries1;
  QLineSeries* linea = antena == 0 ? Series2 : LineSeries2;
  circulos->replace(puntos);
  linea->replace(puntos);

  QChart* grafico = (antena == 0 ? Chart1 : Chart2)->chart();
  auto* eje_x = static_cast<QValueAxis*>(grafico->axes(Qt::Horizontal).first());
  auto* eje_y = static_cast<QValueAxis*>(grafico->axes(Qt::Vertical).first());
  // For example, a highest frequency of 862 gives an X axis to 900 with ticks every 100. A top of
  // 200 or less gets ticks every 20. An exact multiple still rises one step, so 200 gives 300.
  const double tope_x = Tope_Eje(max_f, 100);
  eje_x->setRange(0, tope_x);
  eje_x->setTickInterval(tope_x <= 200 ? 20 : 100);
  // For example, a highest K of 12.5 gives a Y axis to 50. Any open point label is hidden next,
  // since its position no longer matches the points.
  eje_y->setRange(0, Tope_Eje(max_k, 50));
  (antena == 0 ? Label3 : Label8)->hide();
}

void TVentana_Antenas::Abrir_Tabla(bool abierta) {
  if (abierta) {
    const int pestanhas = PageControl1->tabBar()->height();
    // The geometry is worked out again on each opening from the tab bar's current height.
    Panel_Tabla->setGeometry(PageControl1->geometry().adjusted(0, pestanhas, 0, 0));
    Panel_Tabla->raise();
  }
  Panel_Tabla->setVisible(abierta);
  // The tab names the antenna being edited: no other page while its table is open.
  for (int i = 0; i < PageControl1->count(); ++i)
    PageControl1->setTabEnabled(i, !abierta || i == Antena_Tabla);
}

void TVentana_Antenas::BitBtn1Click() {
  TablaFrecuencias->clear();
  // Only page index 1 means the second antenna; any other index, -1 included, maps to the first.
  Antena_Tabla = PageControl1->currentIndex() == 1 ? 1 : 0;
  for (int p = 0; p < Puntos_Antena; ++p) {
    auto* fila = new QTreeWidgetItem(TablaFrecuencias);
    fila->setText(Columna_Indice, QString::number(p + 1));
    // The rows are filled in array order, so row p is point p; BitBtn2Click relies on that order
    // when it copies the rows back.
    fila->setText(Columna_Frecuencia, QString::number(Frecuencias_Antena[Antena_Tabla][p]));
    fila->setText(Columna_K, A_Pantalla(Texto_K(K_Antena[Antena_Tabla][p])));
  }
  Abrir_Tabla(true);
  // The point editor stays hidden until a row is chosen.
  Panel_Edicion->hide();
}

void TVentana_Antenas::TablaFrecuenciasSelectItem() {
  QTreeWidgetItem* fila = TablaFrecuencias->currentItem();
  // A selection change that leaves no row selected does nothing.
  if (!fila || !fila->isSelected()) return;
  // Button2Click writes the edited values back to this row.
  Punto_Seleccionado = TablaFrecuencias->indexOfTopLevelItem(fila);
  Edit_Frec_Punto->setText(fila->text(Columna_Frecuencia));
  Edit_K_Punto->setText(fila->text(Columna_K));
  Panel_Edicion->show();
}

bool TVentana_Antenas::Comprueba_Frec(int64_t frecuencia) const {
  return frecuencia >= Frec_Minima && frecuencia <= Frec_Maxima;
}

bool TVentana_Antenas::Comprueba_K(int64_t k) const { return k >= K_Minima && k <= K_Maxima; }

void TVentana_Antenas::Button2Click() {
  // A field that does not read as its number is out of range like any other wrong value.
  const std::optional<int> frecuencia = Texto_A_Entero(De_Pantalla(Edit_Frec_Punto->text()));
  const std::optional<int64_t> k = Texto_A_Escalado_Truncado(De_Pantalla(Edit_K_Punto->text()), 1);
  // The frequency is checked first, so with both fields wrong only the frequency message shows.
  // The row changes only after both values pass.
  if (!frecuencia || !Comprueba_Frec(*frecuencia)) {
    ShowMessage("Frequency must be between " + std::to_string(Frec_Minima) + " MHz and " +
                std::to_string(Frec_Maxima) + " MHz");
    return;
  }
  if (!k || !Comprueba_K(*k)) {
    ShowMessage("K must be between " + std::to_string(K_Minima) + " and " + Texto_K(K_Maxima));
    return;
  }
  if (QTreeWidgetItem* fila = TablaFrecuencias->topLevelItem(Punto_Seleccionado)) {
    // The row keeps the text as it was typed; the numbers are parsed again only when the table's
    // OK copies everything back.
    fila->setText(Columna_Frecuencia, Edit_Frec_Punto->text());
    fila->setText(Columna_K, Edit_K_Punto->text());
  }
  Panel_Edicion->hide();
}

void TVentana_Antenas::BitBtn4Click() { Panel_Edicion->hide(); }

void TVentana_Antenas::BitBtn2Click() {
  // Every row holds a value the point editor accepted or one the table was filled with.
  for (int p = 0; p < Puntos_Antena; ++p) {
    const QTreeWidgetItem* fila = TablaFrecuencias->topLevelItem(p);
    if (!fila) continue;
    // value_or(0) stores 0 for a row whose text does not read as a number.
    Frecuencias_Antena[Antena_Tabla][p] =
        uint16_t(Texto_A_Entero(De_Pantalla(fila->text(Columna_Frecuencia))).value_or(0));
    K_Antena[Antena_Tabla][p] =
        uint16_t(Texto_A_Escalado_Truncado(De_Pantalla(fila->text(Columna_K)), 1).value_or(0));
  }
  // The chart is redrawn before the table closes, so it shows the new values by the time the other
  // page can be chosen.
  Dibujar_Antena(Antena_Tabla);
  Panel_Edicion->hide();
  Abrir_Tabla(false);
}

// Cancel drops the edited rows. The arrays are untouched, and the next edit fills the table from
// them again.
void TVentana_Antenas::BitBtn3Click() {
  Panel_Edicion->hide();
  Abrir_Tabla(false);
}

void TVentana_Antenas::Chart1ClickSeries(QChartView* grafico, int indice, QPoint raton) {
  // Any view other than Chart1 is taken as the second antenna.
  const int antena = grafico == Chart1 ? 0 : 1;
  QLabel* etiqueta = antena == 0 ? Label3 : Label8;
  if (indice < 0 || indice >= int(Orden_Puntos_[antena].size())) return;
  // The point's own row: the series are in frequency order, the table in the user's.
  const int fila = Orden_Puntos_[antena][size_t(indice)];
  etiqueta->setText(A_Pantalla("Point " + std::to_string(fila + 1) + "\nFreq. " +
                               std::to_string(Frecuencias_Antena[antena][fila]) + " MHz\nK " +
                               Texto_K(K_Antena[antena][fila])));
  etiqueta->adjustSize();
  // The label is placed at the press position, taken in the chart view's coordinates.
  etiqueta->move(raton);
  etiqueta->show();
  etiqueta->raise();
}

void TVentana_Antenas::Chart1Click() {
  // A press away from every point hides both labels, not only the one on this chart.
  Label3->hide();
  Label8->hide();
}

void TVentana_Antenas::Edit1Exit() { PageControl1->setTabText(0, Edit1->text()); }

void TVentana_Antenas::Edit2Exit() { PageControl1->setTabText(1, Edit2->text()); }

void TVentana_Antenas::PageControl1Change() {
  // A page change refreshes both captions from their entries, which also picks up names typed
  // without leaving the field.
  Edit1Exit();
  Edit2Exit();
}

void TVentana_Antenas::PageControl1DrawTab(QPainter& pintor, int pagina, const QRect& rectangulo) {
  pintor.fillRect(rectangulo, Color_Windows(Color_Ventana));
  // A tab counts as active only when both the tab widget and that tab are enabled. While the table
  // is open, the other tab's caption is drawn in the disabled colour.
  const bool activa = PageControl1->isEnabled() && PageControl1->isTabEnabled(pagina);
  pintor.setPen(palette().color(activa ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  pintor.drawText(rectangulo, Qt::AlignCenter | Qt::TextSingleLine, PageControl1->tabText(pagina));
}

bool TVentana_Antenas::eventFilter(QObject* objeto, QEvent* evento) {
  auto* edit = qobject_cast<QLineEdit*>(objeto);
  // Every object other than a line edit goes to the base filter unchanged.
  if (!edit) return QWidget::eventFilter(objeto, evento);
  const bool nombre = edit == Edit1 || edit == Edit2;
  if (evento->type() == QEvent::FocusOut && nombre) {
    (edit == Edit1) ? Edit1Exit() : Edit2Exit();
    // Returning false lets the entry still handle its own focus loss.
    return false;
  }
  if (evento->type() != QEvent::KeyPress) return false;
  // Only keys that type a character are filtered; moving the caret or Delete are not.
  auto* tecla = static_cast<QKeyEvent*>(evento);
  const QString texto = tecla->text();
  if (texto.size() != 1 || tecla->key() == Qt::Key_Delete) return false;
  const char16_t u = texto.at(0).unicode();
  // A character outside ASCII becomes 0, which both filters refuse, so such a key is swallowed.
  const char c = u < 0x80 ? char(u) : 0;
  const std::string actual = De_Pantalla(edit->text());
  const char resultado = nombre ? Filtrar_Tecla_Nombre(actual, c) : Filtrar_Tecla_Numero(actual, c);
  // A dropped key is consumed here, so the entry never sees it.
  if (resultado == 0) return true;
  // Enter in a name entry updates the tab caption at once, without waiting for the focus to leave.
  if (nombre && resultado == Intro) PageControl1->setTabText(edit == Edit1 ? 0 : 1, edit->text());
  // A key that passes unchanged goes on to the entry. A converted key, such as a comma turned into
  // a point, is inserted here instead and the original event is consumed.
  if (resultado == c) return false;
  edit->insert(QString(QChar(resultado)));
  return true;
}

void TVentana_Antenas::BitBtn6Click() {
  if (Edit1->text().isEmpty() || Edit2->text().isEmpty()) {
    ShowMessage(Texto_Nombres_Vacios);
    return;
  }
  bool cargadas = false;
  {
    // The block bounds the operation and the wait cursor, so both end before the result box
    // appears.
    Operacion_Medidor operacion;
    if (!operacion.Obtenida()) return;  // an upload already runs: its image stays as it is
    // The names and points come from the current arrays, so table edits not yet confirmed with the
    // table's OK are not sent.
    for (int a = 0; a < Num_Antenas; ++a)
      Antenas_Carga[a] =
          Tabla_Antena(De_Pantalla(Edit_Nombre(a)->text()), Frecuencias_Antena[a], K_Antena[a]);
    Cursor_Espera_Ventana espera(this);
    Variante_Busqueda variante;
    variante.Aviso = Aviso_Busqueda::Caja_Aviso;
    variante.Texto_Aviso = Texto_Sin_Conexion;
    variante.Anclaje = Anclaje_Progreso::Ventana_Antenas;
    variante.Textos_Ingleses = true;
    BuscarPuerto(NumPuerto, variante);
    // An early return shows no result box; the wait cursor and the operation are still unwound on
    // the way out.
    if (!Conectado) return;
    if (!operacion.Alimentacion_Externa(Texto_Sin_Alimentacion, Icono_Dialogo::Aviso)) return;
    cargadas = Antenas.Cargar(Antenas_Carga);
    // The reset also closes the port; when it cannot be sent the ending leaves the meter.
    ResetEquipo();
    Pausar(1000);
    operacion.Terminar();
  }
  if (cargadas)
    Dialogos_Programa().Caja_Mensaje(Texto_Cargadas, "Info", Botones_Dialogo::Aceptar,
                                     Icono_Dialogo::Informacion);
  else
    Dialogos_Programa().Caja_Mensaje(Texto_Error_Carga, "", Botones_Dialogo::Aceptar,
                                     Icono_Dialogo::Aviso);
}

// Close only hides the window, so its entries and arrays stay as they are for the next showing.
void TVentana_Antenas::BitBtn7Click() { hide(); }

void TVentana_Antenas::showEvent(QShowEvent* e) {
  // The first showing comes up over the middle of the main window; later ones where it was left.
  if (!Colocada && parentWidget()) {
    const QRect marco = parentWidget()->frameGeometry();
    move(marco.center() - rect().center());
  }
  // Colocada is set even when there is no parent, so only the first showing is ever centred.
  Colocada = true;
  QWidget::showEvent(e);
}
