#include "Ventana_Editor_Limites.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <tuple>

#include "Aspecto.h"
#include "Ajuste_Ventanas.h"
#include "Barra_Umbral.h"
#include "Cargar_Limites.h"
#include "Codigo_BER.h"
#include "Edits_Limites.h"
#include "Entrada_Barras.h"
#include "Estructurasdatos.h"
#include "Ficheros_Perfiles.h"
#include "Globales.h"
#include "Guardar_Limites.h"
#include "Limites_En_Vigor.h"
#include "Numeros.h"
#include "Textos_Pantalla.h"

namespace {

constexpr int Margen = 8;
constexpr int Arriba_Perfiles = 96;  // the profile tabs, below the toolbar and the level unit
constexpr int Alto_Barra_Herramientas = 55;
constexpr int Alto_Edit = 21;
constexpr int Ancho_Edit = 52;
constexpr int Izquierda_Barra = 62;  // the bar's place in its measurement panel, as designed
// The widest values a limit edit shows: a level in dBm with its sign and a BER.
constexpr const char* Valores_Mas_Anchos[] = {"-888.8", "-88.88", "8.8E-8"};
constexpr int Arriba_Barra = 20;     // below the caption
constexpr int Max_Nombre = 8;
constexpr uint32_t Gris_Marco = 0xA0A0A0;

QString Sufijo(int perfil) { return perfil > 0 ? QStringLiteral("_%1").arg(perfil) : QString(); }
QString Q(std::string_view t) { return QString::fromLatin1(t.data(), qsizetype(t.size())); }
// A design caption (Windows-1252) as the window shows it.
QString Diseno(std::string_view t) { return A_Pantalla(std::string(t), Pagina_Codigos::Windows1252); }
// A caption that may hold "&", which a tab or a button would take for a shortcut mark.
QString Sin_Atajos(QString t) { return t.replace(QLatin1Char('&'), QStringLiteral("&&")); }

bool Foco_De_Usuario(QEvent* e) {
  // The window losing or taking the activation, or a menu or list opening over a control, is not
  // the user entering or leaving it.
  const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
  return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
}

// The typed character of a key press as the key filters of the editors see it (0: a key that
// types nothing, such as an arrow or a shortcut, which the edit handles itself).
char Caracter_Tecla(const QKeyEvent* k) {
  if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return 0;
  switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return Tecla_Intro;
    case Qt::Key_Backspace: return Tecla_Retroceso;
    default: break;
  }
  const QString t = k->text();
  if (t.size() != 1 || !t[0].isPrint()) return 0;
  const char16_t c = t[0].unicode();
  return c < 0x7F ? char(c) : '\x7F';  // beyond ASCII: refused like a letter
}

bool Es_Blanco(QChar c) { return c.unicode() <= ' '; }
bool Solo_Blancos(const QString& t) { return std::all_of(t.begin(), t.end(), Es_Blanco); }

// The pictures of the toolbar's four buttons: a page or a meter, and an arrow into or out of it.
QPixmap Dibujo_Boton(bool medidor, bool hacia_dentro) {
  QPixmap p(24, 24);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(QColor(0x30, 0x30, 0x30), 1));
  if (medidor) {
    g.setBrush(QColor(0x50, 0x58, 0x60));
    g.drawRoundedRect(QRectF(1.5, 3.5, 13, 19), 2, 2);
    g.setBrush(QColor(0x9F, 0xD8, 0xFF));
    g.drawRect(QRectF(3.5, 6.5, 9, 6));
    g.setBrush(QColor(0xE0, 0xE0, 0xE0));
    for (int i = 0; i < 3; ++i) g.drawEllipse(QRectF(3.5 + 3.2 * i, 15.5, 2.4, 2.4));
  } else {
    QPainterPath hoja;
    hoja.moveTo(2.5, 1.5);
    hoja.lineTo(11.5, 1.5);
    hoja.lineTo(15.5, 5.5);
    hoja.lineTo(15.5, 22.5);
    hoja.lineTo(2.5, 22.5);
    hoja.closeSubpath();
    g.setBrush(Qt::white);
    g.drawPath(hoja);
    g.drawLine(QPointF(5, 8), QPointF(13, 8));
    g.drawLine(QPointF(5, 11), QPointF(13, 11));
    g.drawLine(QPointF(5, 14), QPointF(11, 14));
  }
  // The arrow on the right: down into the page or meter, up out of it.
  g.setPen(Qt::NoPen);
  g.setBrush(hacia_dentro ? QColor(0x1E, 0x90, 0x30) : QColor(0x20, 0x60, 0xC0));
  QPolygonF flecha;
  if (hacia_dentro)
    flecha << QPointF(17, 4) << QPointF(21, 4) << QPointF(21, 13) << QPointF(23.5, 13) << QPointF(19, 20)
           << QPointF(14.5, 13) << QPointF(17, 13);
  else
    flecha << QPointF(17, 20) << QPointF(21, 20) << QPointF(21, 11) << QPointF(23.5, 11) << QPointF(19, 4)
           << QPointF(14.5, 11) << QPointF(17, 11);
  g.drawPolygon(flecha);
  return p;
}

// The rounded outline around the level unit's labels and list.
class Marco_Redondeado : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Color_Windows(Color_Barras), 2));
    g.setBrush(Qt::NoBrush);
    g.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
  }
};

QToolButton* Boton_Plano(QWidget* padre, const char* nombre, const QString& texto) {
  auto* b = Nombrado(new QToolButton(padre), QString::fromLatin1(nombre));
  b->setText(texto);
  b->setAutoRaise(true);
  // Like the design's speed buttons, a click leaves the focus where it was: an edit being typed
  // in is not left (and not checked) by pressing OK or a toolbar button.
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

// A page control that tells which page is being left before the new one shows, as the design's
// OnChanging did: the edit or marker being used is still on screen then.
class Paginas_Editor : public QTabWidget {
 public:
  explicit Paginas_Editor(QWidget* padre) : QTabWidget(padre) {
    auto* pestanas = new QTabBar;
    // Connected before the page control's own connection, so it runs before the page changes.
    connect(pestanas, &QTabBar::currentChanged, this, [this](int) {
      const int anterior = indexOf(currentWidget());
      if (anterior >= 0 && Antes_De_Cambiar) Antes_De_Cambiar(anterior);
    });
    setTabBar(pestanas);
  }
  std::function<void(int anterior)> Antes_De_Cambiar;
};

// The tabs of the profile and page controls: the window's colour, selected or not (the selected
// one stands a little higher).
void Estilo_Pestanas(QTabWidget* paginas) {
  paginas->tabBar()->setStyleSheet(QStringLiteral(
      "QTabBar::tab { background: %1; color: black; border: 1px solid %2; border-bottom: none;"
      " padding: 3px 5px; margin-right: 1px; }"
      "QTabBar::tab:!selected { margin-top: 2px; }")
                                       .arg(Color_Windows(Color_Fondo).name(), Color_Windows(Gris_Marco).name()));
  // Clicking a tab takes the focus first, so an edit being typed in is left (and applied) on
  // its own page before the page changes.
  paginas->tabBar()->setFocusPolicy(Qt::StrongFocus);
}

}  // namespace

Textos_Ventana_Editor Buscar_Textos_Ventana(Juego_Limites juego) {
  auto texto = [juego](const char* es, const char* en) { return Texto_Editor(juego, es, en); };
  Textos_Ventana_Editor t;
  t.Titulo = texto("Perfiles de l\xEDmites de calidad de las medidas", "Quality Parameter Profiles");
  t.Nivel = texto("Nivel", "Level");
  t.Potencia = texto("Potencia", "Power");
  t.Analogico_Terrestre = texto("Anal\xF3gico terrestre", "Analog Terrestrial");
  t.Analogico_Satelite = texto("Anal\xF3gico sat\xE9lite", "Analog Satellite");
  // The North-American editor keeps its "RadioFM" tabs as designed.
  if (juego == Juego_Limites::Europeo) t.Radio = texto("Radio", "Radio");
  t.Descargar_Medidor = texto("Descargar perfiles del medidor", "Download profiles from the meter");
  t.Cargar_Medidor = texto("Cargar perfiles al medidor", "Load profiles to the meter");
  t.Aceptar = texto("Aceptar", "OK");
  t.Cancelar = texto("Cancelar", "Cancel");
  t.Importar = texto("Importar perfiles de fichero", "Import profiles from file");
  t.Restaurar_Toma = texto("Restaurar perfil de toma por defecto", "Restore default outlet profile");
  t.Restaurar_Cabecera = texto("Restaurar perfil de cabecera por defecto", "Restore default headend profile");
  t.Nombre_Perfil = texto("Nombre del perfil", "Profile name");
  t.Unidades = texto("Unidades", "Units");
  t.Seleccionar = texto("Seleccionar", "Select");
  t.Nombre_Repetido = texto("Ya existe un perfil con ese nombre. Por favor introduzca otro nombre.",
                            "Profile name already in use.  Please enter another name");
  return t;
}

Ventana_Editor_Limites::Ventana_Editor_Limites(const Tablas_Editor& tablas, Perfiles_Medidor* perfiles,
                                               QWidget* Owner, QSize tamano, Qt::WindowFlags marco)
    : QWidget(Owner, Qt::Window | marco),
      ancho_(tamano.width()),
      alto_(tamano.height()),
      tablas_(tablas),
      perfiles_(perfiles),
      textos_(Buscar_Textos_Ventana(tablas.juego)),
      textos_perfiles_(Buscar_Textos_Perfiles(tablas.juego)),
      textos_medidor_(Buscar_Textos_Transferencia(tablas.juego)) {
  Medir_Edits();
  resize(ancho_, alto_);
  Poner_Color(this, Color_Fondo);
  const size_t n = tablas_.barras.size();
  registros_tres_.resize(n);
  registros_cinco_.resize(n);
  medidas_.resize(n);

  // The six actions, which the buttons trigger.
  auto accion = [this](QAction*& a, const char* nombre, const char* titulo, void (Ventana_Editor_Limites::*f)()) {
    a = Nombrado(new QAction(QString::fromLatin1(titulo), this), QString::fromLatin1(nombre));
    connect(a, &QAction::triggered, this, [this, f] { (this->*f)(); });
  };
  accion(DescargarPerfilesMedidor, "DescargarPerfilesMedidor", "Cargar perfiles del medidor",
         &Ventana_Editor_Limites::DescargarPerfilesMedidorExecute);
  accion(CargarPerfilToma, "CargarPerfilToma", "Cargar perfil de toma", &Ventana_Editor_Limites::CargarPerfilTomaExecute);
  accion(CargarPerfilCabecera, "CargarPerfilCabecera", "Cargar perfil de cabecera",
         &Ventana_Editor_Limites::CargarPerfilCabeceraExecute);
  accion(CargarPerfilesMedidor, "CargarPerfilesMedidor", "CargarPerfilesMedidor",
         &Ventana_Editor_Limites::CargarPerfilesMedidorExecute);
  accion(DescargarPerfilesFichero, "DescargarPerfilesFichero", "DescargarPerfilesFichero",
         &Ventana_Editor_Limites::DescargarPerfilesFicheroExecute);
  accion(GuardarPerfilesFichero, "GuardarPerfilesFichero", "GuardarPerfilesFichero",
         &Ventana_Editor_Limites::GuardarPerfilesFicheroExecute);

  Construir_Barra_Herramientas();
  Construir_Unidades();

  auto* perfiles_tabs = new Paginas_Editor(this);
  PageControl1 = Nombrado(static_cast<QTabWidget*>(perfiles_tabs), QStringLiteral("PageControl1"));
  PageControl1->setGeometry(Margen, Arriba_Perfiles, ancho_ - 2 * Margen, alto_ - Arriba_Perfiles - 54);
  Estilo_Pestanas(PageControl1);
  for (int p = 0; p < Num_Perfiles; ++p) Construir_Perfil(p);
  perfiles_tabs->Antes_De_Cambiar = [this](int anterior) { Dejar_Pagina(PageControl1, anterior); };
  connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });

  SpeedButton2 = Boton_Plano(this, "SpeedButton2", Diseno("Aceptar"));
  SpeedButton2->setGeometry(Margen, alto_ - 44, 150, 32);
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
  SpeedButton11 = Boton_Plano(this, "SpeedButton11", Diseno("Cancelar"));
  SpeedButton11->setGeometry(ancho_ - Margen - 150, alto_ - 44, 150, 32);
  connect(SpeedButton11, &QToolButton::clicked, this, [this] { SpeedButton11Click(); });
  for (QToolButton* b : {SpeedButton2, SpeedButton11}) {
    b->setAutoRaise(false);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  }

  Construir_Panel_BER();

  Edit_Nombre_Activo = Edit_Nombre[0];
  Poner_Textos();
  OpenDialog1.filtro = textos_perfiles_.Filtro;
  SaveDialog1.filtro = textos_perfiles_.Filtro;
  SaveDialog1.extension_defecto = "P7X";
  OpenDialog1.extension_defecto = "P7X";
  Perfil_Actual = PageControl1->currentIndex();
}

Ventana_Editor_Limites::~Ventana_Editor_Limites() = default;

void Ventana_Editor_Limites::Medir_Edits() {
  // The limit edits show their widest values whole at the desktop's font, in whichever family
  // the language gives the window later; never narrower or lower than designed.
  QLineEdit muestra;
  ancho_edit_ = Ancho_Edit;
  alto_edit_ = Alto_Edit;
  for (const char* familia : {static_cast<const char*>(nullptr), Familia_Occidental, Familia_Cirilica}) {
    QFont f = font();
    if (familia) f.setFamily(QString::fromLatin1(familia));
    muestra.setFont(f);
    muestra.resize(Ancho_Edit, Alto_Edit);
    for (const char* valor : Valores_Mas_Anchos) {
      muestra.setText(QString::fromLatin1(valor));
      ancho_edit_ = std::max(ancho_edit_, Sitio_Del_Texto(&muestra).width());
    }
    alto_edit_ = std::max(alto_edit_, muestra.minimumSizeHint().height());
  }
  // The bar moves right by what the left edit grew; a column holds both edits beside their bar
  // with the design's room around them, and the window four such columns.
  izquierda_barra_ = Izquierda_Barra + ancho_edit_ - Ancho_Edit;
  constexpr int Bordes_Pagina = 2 * Margen + 12 + 24;
  const int holgura = (Izquierda_Barra - 2 - Ancho_Edit) + 8 + 5;
  ancho_columna_ = std::max((ancho_ - Bordes_Pagina) / 4, 2 * ancho_edit_ + 4 + Barra_Umbral::Ancho + holgura);
  ancho_ = std::max(ancho_, 4 * ancho_columna_ + Bordes_Pagina);
}

void Ventana_Editor_Limites::Construir_Barra_Herramientas() {
  ToolBar_Medidas = Nombrado(new QFrame(this), QStringLiteral("ToolBar_Medidas"));
  ToolBar_Medidas->setGeometry(0, 0, ancho_, Alto_Barra_Herramientas);
  Poner_Color(ToolBar_Medidas, Color_Barras);
  Panel60 = Nombrado(new QFrame(ToolBar_Medidas), QStringLiteral("Panel60"));
  Panel60->setGeometry(4, 4, ancho_ - 8, 47);
  Poner_Color(Panel60, Color_Barras, true);
  struct Boton {
    QToolButton*& boton;
    const char* nombre;
    const char* diseno;
    QAction* accion;
    bool medidor, hacia_dentro;
  } botones[] = {
      {SpeedButton15, "SpeedButton15", "Importar perfiles de fichero", DescargarPerfilesFichero, false, false},
      {SpeedButton14, "SpeedButton14", "Exportar perfiles a un fichero", GuardarPerfilesFichero, false, true},
      {SpeedButton16, "SpeedButton16", "Importar perfiles del medidor", DescargarPerfilesMedidor, true, false},
      {SpeedButton17, "SpeedButton17", "Exportar perfiles al medidor", CargarPerfilesMedidor, true, true},
  };
  for (Boton& b : botones) {
    b.boton = Boton_Plano(Panel60, b.nombre, Diseno(b.diseno));
    b.boton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b.boton->setIcon(QIcon(Dibujo_Boton(b.medidor, b.hacia_dentro)));
    b.boton->setIconSize(QSize(24, 24));
    QAction* a = b.accion;
    connect(b.boton, &QToolButton::clicked, a, &QAction::trigger);
  }
}

void Ventana_Editor_Limites::Construir_Unidades() {
  Panel_Unidades = Nombrado(new QFrame(this), QStringLiteral("Panel_Unidades"));
  Panel_Unidades->setGeometry(ancho_ - Margen - 270, Alto_Barra_Herramientas + 5, 270, 34);
  Nombrado(new Marco_Redondeado(Panel_Unidades), QStringLiteral("Shape5"))->setGeometry(0, 0, 270, 34);
  Label_Unidades = Nombrado(new QLabel(Diseno("Unidades:"), Panel_Unidades), QStringLiteral("Label_Unidades"));
  Label_Unidades->setGeometry(12, 8, 80, 18);
  QFont negrita = Label_Unidades->font();
  negrita.setBold(true);
  Label_Unidades->setFont(negrita);
  Label7 = Nombrado(new QLabel(Diseno("Seleccionar:"), Panel_Unidades), QStringLiteral("Label7"));
  Label7->setGeometry(98, 8, 74, 18);
  Label7->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  ComboBox_Unidades = Nombrado(new QComboBox(Panel_Unidades), QStringLiteral("ComboBox_Unidades"));
  ComboBox_Unidades->addItems({QStringLiteral("dBuV"), QStringLiteral("dBmV"), QStringLiteral("dBm")});
  ComboBox_Unidades->setGeometry(178, 5, 80, 24);
  // Only a choice of the user changes the unit; selecting from code does not.
  connect(ComboBox_Unidades, &QComboBox::activated, this, [this](int i) { Cambiar_Unidades(i); });
}

void Ventana_Editor_Limites::Construir_Perfil(int p) {
  const QString s = Sufijo(p);
  QWidget* hoja = Nombrado(new QWidget, QStringLiteral("Perfil%1").arg(p + 1));
  Perfil[p] = hoja;
  Poner_Color(hoja, Color_Fondo);
  PageControl1->addTab(hoja, QStringLiteral("Perfil%1").arg(p + 1));

  Label_Nombre[p] = Nombrado(new QLabel(Diseno("Nombre del perfil:"), hoja), QStringLiteral("Label%1").arg(109 + p));
  Label_Nombre[p]->setGeometry(10, 10, 110, 20);
  Edit_Nombre[p] = Nombrado(new QLineEdit(hoja), QStringLiteral("Edit%1").arg(p + 1));
  Edit_Nombre[p]->setGeometry(125, 8, 90, 22);
  Edit_Nombre[p]->setMaxLength(Max_Nombre);
  Edit_Nombre[p]->installEventFilter(this);

  auto* control = new Paginas_Editor(hoja);
  QTabWidget* paginas = Nombrado(static_cast<QTabWidget*>(control), "ControlBarras" + s);
  ControlBarras[p] = paginas;
  const int alto_paginas = PageControl1->height() - 110;
  paginas->setGeometry(4, 36, ancho_ - 2 * Margen - 12, alto_paginas);
  Estilo_Pestanas(paginas);
  for (int k = 0; k < int(tablas_.paginas.size()); ++k) {
    QWidget* pagina = Nombrado(new QWidget, Q(tablas_.paginas[k].hojas[p]));
    Poner_Color(pagina, Color_Fondo);
    paginas->addTab(pagina, Sin_Atajos(Diseno(tablas_.paginas[k].titulo)));
    Construir_Pagina(p, k, pagina);
  }
  paginas->setCurrentIndex(tablas_.pagina_inicial);
  // The limits of the page being left go to the pages that share them; once the new page shows,
  // the BER panel is closed.
  control->Antes_De_Cambiar = [this, p](int anterior) {
    Dejar_Pagina(ControlBarras[p], anterior);
    Compartir_Desde(p, anterior);
  };
  connect(paginas, &QTabWidget::currentChanged, this, [this] { ControlBarrasChange(); });

  const int abajo = 36 + alto_paginas + 8;
  static constexpr std::array<const char*, 4> Cabeceras = {"SpeedButton1", "SpeedButton4", "SpeedButton7",
                                                            "SpeedButton9"};
  static constexpr std::array<const char*, 4> Tomas = {"SpeedButton6", "SpeedButton5", "SpeedButton8",
                                                       "SpeedButton10"};
  // The two buttons side by side, as wide as the tab leaves them.
  const int ancho_boton = std::min(330, (ancho_ - 2 * Margen - 8 - 30) / 2);
  Boton_Cabecera[p] = Boton_Plano(hoja, Cabeceras[p], QStringLiteral("cabecera"));
  Boton_Cabecera[p]->setGeometry(10, abajo, ancho_boton, 28);
  connect(Boton_Cabecera[p], &QToolButton::clicked, CargarPerfilCabecera, &QAction::trigger);
  Boton_Toma[p] = Boton_Plano(hoja, Tomas[p], QStringLiteral("toma"));
  Boton_Toma[p]->setGeometry(ancho_ - 2 * Margen - 8 - ancho_boton - 10, abajo, ancho_boton, 28);
  connect(Boton_Toma[p], &QToolButton::clicked, CargarPerfilToma, &QAction::trigger);
  for (QToolButton* b : {Boton_Cabecera[p], Boton_Toma[p]}) b->setAutoRaise(false);
}

void Ventana_Editor_Limites::Construir_Pagina(int p, int pagina, QWidget* hoja) {
  std::vector<size_t> barras;
  for (size_t b = 0; b < tablas_.barras.size(); ++b)
    if (tablas_.barras[b].pagina == pagina) barras.push_back(b);
  std::sort(barras.begin(), barras.end(),
            [this](size_t a, size_t b) { return tablas_.barras[a].orden < tablas_.barras[b].orden; });
  // The panels left to right, in rows of four columns.
  constexpr int Columnas = 4;
  int columna = 0, fila = 0;
  for (size_t b : barras) {
    const int ancho = tablas_.barras[b].ancho;
    if (columna > 0 && columna + ancho > Columnas) {
      columna = 0;
      ++fila;
    }
    Construir_Medida(p, b, hoja);
    medidas_[b][p].panel->move(12 + columna * ancho_columna_, 6 + fila * Alto_Fila);
    columna += ancho;
  }
}

void Ventana_Editor_Limites::Construir_Medida(int p, size_t b, QWidget* hoja) {
  const Barra_Editor& t = tablas_.barras[b];
  const QString medida = Q(t.medida);
  const QString s = Sufijo(p);
  Medida& m = medidas_[b][p];
  m.tabla = &t;
  m.panel = Nombrado(new QWidget(hoja), "Panel_" + medida + s);
  m.panel->resize(ancho_columna_ * t.ancho - 5, Alto_Fila - 6);
  const std::string_view titulo = p > 0 && !t.titulo_perfiles.empty() ? t.titulo_perfiles : t.titulo;
  // The captions are numbered so that TraducirLabels finds them as the design's labels.
  m.titulo = Nombrado(new QLabel(Diseno(titulo), m.panel), QStringLiteral("Label%1").arg(1000 + b * 4 + p));
  m.titulo->setGeometry(0, 0, ancho_columna_ - 5, 16);
  m.titulo->setAlignment(Qt::AlignCenter);

  if (Es_Cinco(t.clase))
    m.barra = new Barra_Umbral(registros_cinco_[b][p], t.clase, medida, p, m.panel);
  else
    m.barra = new Barra_Umbral(registros_tres_[b][p], t.clase, medida, p, m.panel);
  m.barra->move(izquierda_barra_, Arriba_Barra);

  const bool ber = t.clase == Clase_Barra::Tres_BER;
  for (int k = 1; k <= m.barra->Numero_Marcas(); ++k) {
    auto* e = Nombrado(new QLineEdit(m.panel), "Edit_" + medida + "_" + Q(Limite_Marca(t.clase, k)) + s);
    // Neighbouring limits stand on opposite sides of the bar, so their edits do not cover each other.
    const int x = k % 2 == 1 ? izquierda_barra_ - 2 - ancho_edit_ : izquierda_barra_ + Barra_Umbral::Ancho + 2;
    e->setGeometry(x, Arriba_Barra, ancho_edit_, alto_edit_);
    e->setReadOnly(ber);
    if (ber) e->installEventFilter(this);
    m.barra->Enlazar_Edit(k, e);
    edits_[e->objectName().toStdString()] = e;
  }
  if (Es_Cinco(t.clase)) {
    // A confirmed or dragged limit goes at once to the pages that share it.
    const int pagina = t.pagina;
    auto compartir = [this, p, pagina](int) { Compartir_Desde(p, pagina); };
    connect(m.barra, &Barra_Umbral::Texto_Aplicado, this, compartir);
    if (tablas_.arrastre == Reparto_Arrastre::Cada_Paso)
      connect(m.barra, &Barra_Umbral::Marca_Movida, this, compartir);
    else
      connect(m.barra, &Barra_Umbral::Marca_Soltada, this, compartir);
  }
}

void Ventana_Editor_Limites::Construir_Panel_BER() {
  // The mantissa, a fixed "E", the exponent list and OK in one row, each as wide as its widest
  // text at the desktop's font and at least as designed.
  Panel_Edicion_BER = Nombrado(new QFrame(this), QStringLiteral("Panel_Edicion_BER"));
  Poner_Color(Panel_Edicion_BER, Color_Fondo);
  Edit_mantisa = Nombrado(new QLineEdit(QStringLiteral("8.8"), Panel_Edicion_BER), QStringLiteral("Edit_mantisa"));
  Edit_mantisa->installEventFilter(this);
  Edit6 = Nombrado(new QLineEdit(QStringLiteral("E"), Panel_Edicion_BER), QStringLiteral("Edit6"));
  Edit6->setReadOnly(true);
  Edit6->setFocusPolicy(Qt::NoFocus);
  ComboBox_exponente = Nombrado(new QComboBox(Panel_Edicion_BER), QStringLiteral("ComboBox_exponente"));
  for (int e = 2; e <= 8; ++e) ComboBox_exponente->addItem(QStringLiteral("-%1").arg(e));
  ComboBox_exponente->installEventFilter(this);
  SpeedButton13 = Boton_Plano(Panel_Edicion_BER, "SpeedButton13", QStringLiteral("OK"));
  SpeedButton13->setAutoRaise(false);
  connect(SpeedButton13, &QToolButton::clicked, this, [this] { SpeedButton13Click(); });
  const int alto = std::max({23, Edit_mantisa->minimumSizeHint().height(), ComboBox_exponente->sizeHint().height()});
  int x = 0;
  for (auto [w, diseno, hueco] : {std::tuple<QWidget*, int, int>{Edit_mantisa, 32, 0}, {Edit6, 16, 2},
                                  {ComboBox_exponente, 50, 2}, {SpeedButton13, 30, 0}}) {
    w->resize(diseno, alto);
    const int ancho = std::max(diseno, Sitio_Del_Texto(w).width() + (w == SpeedButton13 ? 2 : 0));
    w->setGeometry(x, 0, ancho, alto);
    x += ancho + hueco;
  }
  Edit_mantisa->setText(QStringLiteral("5.0"));
  Panel_Edicion_BER->setGeometry(0, 0, x, alto);
  setTabOrder(Edit_mantisa, ComboBox_exponente);
  Panel_Edicion_BER->hide();
}

void Ventana_Editor_Limites::Poner_Textos() {
  auto q = [](const std::string& t) { return A_Pantalla(t); };
  setWindowTitle(q(textos_.Titulo + "..."));
  SpeedButton16->setText(Sin_Atajos(q(textos_.Descargar_Medidor)));
  SpeedButton17->setText(Sin_Atajos(q(textos_.Cargar_Medidor)));
  SpeedButton2->setText(Sin_Atajos(q(textos_.Aceptar)));
  SpeedButton11->setText(Sin_Atajos(q(textos_.Cancelar)));
  SpeedButton15->setText(Sin_Atajos(q(textos_.Importar)));
  SpeedButton14->setText(Sin_Atajos(q(textos_perfiles_.Exportar)));
  Colocar_Botones_Herramientas();
  for (QLabel* l : Label_Nombre) l->setText(q(textos_.Nombre_Perfil));
  Label_Unidades->setText(q(textos_.Unidades));
  Label7->setText(q(textos_.Seleccionar));
}

void Ventana_Editor_Limites::Colocar_Botones_Herramientas() {
  // Each toolbar button as wide as its caption; a smaller type when the four do not fit.
  const std::array<QToolButton*, 4> botones = {SpeedButton15, SpeedButton14, SpeedButton16, SpeedButton17};
  constexpr int Relleno = 14;
  auto ancho = [](const QToolButton* b) {
    return std::max(QFontMetrics(b->font()).horizontalAdvance(b->text()) + Relleno, 48);
  };
  for (int intento = 0; intento < 6; ++intento) {
    int total = 0;
    for (QToolButton* b : botones) total += ancho(b) + 2;
    if (total <= Panel60->width()) break;
    for (QToolButton* b : botones) {
      QFont f = b->font();
      f.setPointSizeF(f.pointSizeF() - 0.5);
      b->setFont(f);
    }
  }
  int x = 0;
  for (QToolButton* b : botones) {
    b->setGeometry(x, 1, ancho(b), 45);
    x += b->width() + 2;
  }
}

void Ventana_Editor_Limites::Iniciar(bool fuentes_por_idioma) {
  TraducirLabels();
  if (fuentes_por_idioma) Poner_Fuentes_Idioma(this, Codigo_Idioma);
  Ensanchar_A_Las_Pestanhas();
  Colocar_Botones_Herramientas();
  Ajustar_Textos(this);
  // On a laptop's screen the profile pages scroll between the toolbar and OK / Cancel.
  Desplazar_Si_No_Cabe(this, PageControl1->y(), PageControl1->geometry().bottom() + 1);
  // Built without touching the limits in force: its own set's settings, read without a word (the
  // start has put the set in use in force and said what stood in for damaged keys).
  Perfil_Actual = PageControl1->currentIndex();
  Mostrar_Limites(Leer_Limites_De_Ajustes(tablas_.juego).leidos);
}

void Ventana_Editor_Limites::Ensanchar_A_Las_Pestanhas() {
  // The bar pages' tabs all in sight at the desktop's font: the window widens by what they lack,
  // the right-hand controls keep their distance from the right edge. No wider than the screen:
  // beyond it the tabs scroll.
  int falta = 0;
  for (QTabWidget* paginas : ControlBarras)
    falta = std::max(falta, paginas->tabBar()->sizeHint().width() + 8 - paginas->width());
  if (falta <= 0) return;
  if (const int cabe = std::max(0, Sitio_Libre_A_Lo_Ancho(this)); falta > cabe) {
    falta = cabe;
    for (QTabWidget* paginas : ControlBarras) paginas->tabBar()->setUsesScrollButtons(true);
  }
  if (falta <= 0) return;
  ancho_ += falta;
  resize(width() + falta, height());
  for (QWidget* w : {static_cast<QWidget*>(ToolBar_Medidas), static_cast<QWidget*>(Panel60),
                     static_cast<QWidget*>(PageControl1)})
    w->resize(w->width() + falta, w->height());
  for (QWidget* w : {static_cast<QWidget*>(SpeedButton11), static_cast<QWidget*>(Panel_Unidades)})
    w->move(w->x() + falta, w->y());
  for (int p = 0; p < Num_Perfiles; ++p) {
    ControlBarras[p]->resize(ControlBarras[p]->width() + falta, ControlBarras[p]->height());
    Boton_Toma[p]->move(Boton_Toma[p]->x() + falta, Boton_Toma[p]->y());
  }
}

void Ventana_Editor_Limites::TraducirLabels() {
  // Every number below the count of the window's components, by the names the design gives:
  // the labels "Label<i>", the tab sheets "TabSheet<i>" with each profile suffix and the buttons
  // "SpeedButton<i>".
  const QList<QObject*> componentes = findChildren<QObject*>();
  QHash<QString, QObject*> por_nombre;
  for (QObject* o : componentes)
    if (!o->objectName().isEmpty() && !por_nombre.contains(o->objectName())) por_nombre.insert(o->objectName(), o);
  auto q = [](const std::string& t) { return A_Pantalla(t); };
  const QString nivel = Diseno("Nivel"), potencia = Diseno("Potencia");
  const QString terrestre = Diseno("Anal\xF3gico terrestre"), satelite = Diseno("Anal\xF3gico sat\xE9lite");
  const QString radio = Diseno("RadioFM"), cabecera = QStringLiteral("cabecera"), toma = QStringLiteral("toma");
  for (qsizetype i = 0; i < componentes.size(); ++i) {
    const QString n = QString::number(i);
    if (auto* l = qobject_cast<QLabel*>(por_nombre.value("Label" + n))) {
      if (l->text() == nivel) l->setText(q(textos_.Nivel));
      else if (l->text() == potencia) l->setText(q(textos_.Potencia));
    }
    for (const QString& hoja : {"TabSheet" + n, "TabSheet" + n + "_1", "TabSheet" + n + "_2", "TabSheet" + n + "_3"}) {
      auto* w = qobject_cast<QWidget*>(por_nombre.value(hoja));
      if (!w) continue;
      for (QTabWidget* paginas : ControlBarras) {
        const int indice = paginas->indexOf(w);
        if (indice < 0) continue;
        const QString titulo = paginas->tabText(indice);
        if (titulo == terrestre) paginas->setTabText(indice, Sin_Atajos(q(textos_.Analogico_Terrestre)));
        else if (titulo == satelite) paginas->setTabText(indice, Sin_Atajos(q(textos_.Analogico_Satelite)));
        else if (titulo == radio && !textos_.Radio.empty()) paginas->setTabText(indice, Sin_Atajos(q(textos_.Radio + " FM")));
      }
    }
    if (auto* b = qobject_cast<QToolButton*>(por_nombre.value("SpeedButton" + n))) {
      if (b->text() == cabecera) b->setText(Sin_Atajos(q(textos_.Restaurar_Cabecera)));
      else if (b->text() == toma) b->setText(Sin_Atajos(q(textos_.Restaurar_Toma)));
    }
  }
}

// ---- Showing, OK and Cancel ----

void Ventana_Editor_Limites::showEvent(QShowEvent* e) {
  if (!e->spontaneous()) {
    if (QWidget* principal = parentWidget(); principal && principal->isVisible())
      move(principal->frameGeometry().center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    FormShow();
  }
  QWidget::showEvent(e);
}

bool Ventana_Editor_Limites::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) FormActivate();
  return QWidget::event(e);
}

void Ventana_Editor_Limites::FormShow() {
  // Everything is reloaded: a BER entry left open belongs to what was discarded.
  Panel_Edicion_BER->hide();
  Perfil_Actual = PageControl1->currentIndex();
  const Limites_Y_Nombres limites = Recargar_Limites_Editor(tablas_.juego);
  Mostrar_Limites(limites);
  for (int p = 0; p < Num_Perfiles; ++p) Edit_Nombre[p]->setText(A_Pantalla(limites.nombres[p]));
}

void Ventana_Editor_Limites::FormActivate() {
  if (Indice_Unidades >= 0 && Indice_Unidades < ComboBox_Unidades->count())
    ComboBox_Unidades->setCurrentIndex(Indice_Unidades);
}

void Ventana_Editor_Limites::SpeedButton2Click() {
  // A name the check refused, empty or repeated, has been said once: the save would say it again.
  if (Revisar_Nombre(Edit_Nombre_Activo) != Revision_Nombre::Aceptado) return;
  // A save that fails keeps the window open, so that nothing typed is lost: an empty name or a
  // limit with no number has been said by the save itself, settings that cannot be written are
  // said here.
  Fallo_Guardar fallo = Fallo_Guardar::Ninguno;
  if (!Guardar(tablas_.juego, *this, "0", &fallo)) {
    if (fallo == Fallo_Guardar::Escritura)
      Dialogos_Programa().Caja_Mensaje(textos_perfiles_.Fallo_Guardar, "", Botones_Dialogo::Aceptar,
                                       Icono_Dialogo::Aviso);
    return;
  }
  close();
}

void Ventana_Editor_Limites::SpeedButton11Click() { close(); }

void Ventana_Editor_Limites::keyPressEvent(QKeyEvent* e) {
  // Escape leaves as Cancel does, from whichever control let the key through.
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
    SpeedButton11Click();
    return;
  }
  QWidget::keyPressEvent(e);
}

// ---- Pages ----

void Ventana_Editor_Limites::PageControl1Change() {
  // The BER text belongs to the profile that was shown.
  if (Panel_Edicion_BER->isVisible()) Panel_Edicion_BERExit();
  Perfil_Actual = PageControl1->currentIndex();
}

void Ventana_Editor_Limites::Dejar_Pagina(QTabWidget* control, int anterior) {
  // The edit being typed in, or the BER panel, is left for the tabs before the page hides it:
  // its limit or its name is applied on its own page and profile, and the focus does not wander
  // into the new page.
  QWidget* pagina = control->widget(anterior);
  QWidget* foco = isActiveWindow() ? QApplication::focusWidget() : nullptr;
  if (foco && pagina && (pagina->isAncestorOf(foco) || En_Panel_BER(foco))) control->tabBar()->setFocus(Qt::TabFocusReason);
}

void Ventana_Editor_Limites::ControlBarrasChange() {
  if (Panel_Edicion_BER->isVisible()) Panel_Edicion_BERExit();
}

void Ventana_Editor_Limites::ControlBarras_3Changing(int perfil) {
  if (perfil < 0 || perfil >= Num_Perfiles) return;
  Compartir_Desde(perfil, ControlBarras[perfil]->currentIndex());
}

void Ventana_Editor_Limites::Compartir_Desde(int perfil, int pagina) {
  for (const Reparto_Editor& r : tablas_.repartos) {
    if (r.pagina != pagina) continue;
    const Barra_Umbral* origen = Barra(r.origen, perfil);
    for (std::string_view destino : r.destinos)
      if (Barra_Umbral* b = destino.empty() ? nullptr : Barra(destino, perfil); b && origen) b->Copiar_Marcas_De(*origen);
  }
}

// ---- Edits, bars and units ----

QLineEdit* Ventana_Editor_Limites::Edit(const std::string& nombre) const {
  auto it = edits_.find(nombre);
  return it == edits_.end() ? nullptr : it->second;
}

const Ventana_Editor_Limites::Medida* Ventana_Editor_Limites::Buscar_Medida(std::string_view medida, int perfil) const {
  if (perfil < 0 || perfil >= Num_Perfiles) return nullptr;
  for (size_t b = 0; b < tablas_.barras.size(); ++b)
    if (tablas_.barras[b].medida == medida) return &medidas_[b][perfil];
  return nullptr;
}

Barra_Umbral* Ventana_Editor_Limites::Barra(std::string_view medida, int perfil) const {
  const Medida* m = Buscar_Medida(medida, perfil);
  return m ? m->barra : nullptr;
}

QWidget* Ventana_Editor_Limites::Panel_Medida(std::string_view medida, int perfil) const {
  const Medida* m = Buscar_Medida(medida, perfil);
  return m ? m->panel : nullptr;
}

QLabel* Ventana_Editor_Limites::Titulo_Medida(std::string_view medida, int perfil) const {
  const Medida* m = Buscar_Medida(medida, perfil);
  return m ? m->titulo : nullptr;
}

std::string Ventana_Editor_Limites::Texto_Edit(std::string_view edit, int perfil) const {
  const QLineEdit* e = Edit(Nombre_Edit(edit, perfil));
  return e ? e->text().toStdString() : std::string();
}

std::string Ventana_Editor_Limites::Texto_Nombre(int perfil) const {
  return De_Pantalla(Edit_Nombre[perfil]->text());
}

bool Ventana_Editor_Limites::Modificar_Texto(std::string_view edit, int tipo, int perfil) {
  (void)tipo;  // the edit's bar knows its kind
  QLineEdit* e = Edit(Nombre_Edit(edit, perfil));
  int k = 0;
  Barra_Umbral* barra = e ? Barra_Umbral::De_Edit(e, &k) : nullptr;
  if (!barra) return false;
  barra->Modificar_Texto(k);
  return Texto_A_Real(e->text().toStdString()).has_value();
}

void Ventana_Editor_Limites::Mostrar_Limite(int perfil, std::string_view edit) {
  if (perfil < 0 || perfil >= Num_Perfiles) return;
  PageControl1->setCurrentIndex(perfil);
  QLineEdit* e = Edit(Nombre_Edit(edit, perfil));
  if (!e) return;
  // The page of the inner page control that holds the edit.
  for (QWidget* w = e->parentWidget(); w; w = w->parentWidget()) {
    const int pagina = ControlBarras[perfil]->indexOf(w);
    if (pagina >= 0) {
      ControlBarras[perfil]->setCurrentIndex(pagina);
      break;
    }
  }
  e->setFocus();
}

void Ventana_Editor_Limites::Poner_Textos_Limites(const Tipo_Limites& limites) {
  Textos_De_Los_Edits(tablas_.juego, limites, [this](const std::string& edit, const std::string& texto) {
    if (QLineEdit* e = Edit(edit)) e->setText(QString::fromStdString(texto));
  });
}

void Ventana_Editor_Limites::Cargar_Edit() {
  Poner_Textos_Limites(Limites_Editor().limites);
  for (int p = 0; p < Num_Perfiles; ++p) Poner_Nombre_Perfil(p, Limites_Editor().nombres[p]);
}

void Ventana_Editor_Limites::Cargar_Valores() { Poner_Textos_Limites(Limites_A_Mostrar_Descargados(tablas_.juego)); }

void Ventana_Editor_Limites::Cargar_Barras(int perfil) {
  if (perfil < 0 || perfil >= Num_Perfiles) return;
  for (size_t b = 0; b < tablas_.barras.size(); ++b)
    medidas_[b][perfil].barra->Cargar_De_Edits(tablas_.barras[b].minimo, tablas_.barras[b].maximo);
}

void Ventana_Editor_Limites::Poner_Nombre_Perfil(int perfil, const std::string& nombre) {
  const QString texto = A_Pantalla(nombre);
  Edit_Nombre[perfil]->setText(texto);
  PageControl1->setTabText(perfil, Sin_Atajos(texto));
}

void Ventana_Editor_Limites::Cambiar_Unidades(int indice) {
  Indice_Unidades = indice;
  Cargar_Edit();
  for (int p = 0; p < Num_Perfiles; ++p) Cargar_Barras(p);
}

// ---- Built-in profiles ----

void Ventana_Editor_Limites::CargarPerfilTomaExecute() { Cargar_Predefinido(false); }
void Ventana_Editor_Limites::CargarPerfilCabeceraExecute() { Cargar_Predefinido(true); }

void Ventana_Editor_Limites::Cargar_Predefinido(bool cabecera) {
  const int p = Perfil_Actual;
  const double offset = Offset_Unidades[size_t(std::clamp(Indice_Unidades, 0, int(Offset_Unidades.size()) - 1))];
  for (const Predefinido_Editor& fila : tablas_.predefinidos) {
    const Barra_Umbral* barra = Barra(fila.edit.substr(5), p);  // "Edit_<Meas>"
    if (!barra) continue;
    const auto limites = Limites_Predefinidos(Es_Cinco(barra->Clase()));
    const auto& valores = cabecera ? fila.cabecera : fila.toma;
    for (size_t i = 0; i < limites.size(); ++i)
      if (QLineEdit* e = Edit(Nombre_Edit(Nombre_Limite(fila.edit, limites[i]), p)))
        e->setText(QString::fromStdString(Texto_Predefinido(fila.tipo, valores[i], offset)));
  }
  Cargar_Barras(p);
}

// ---- Profile files and the meter ----

void Ventana_Editor_Limites::DescargarPerfilesFicheroExecute() { ::DescargarPerfilesFicheroExecute(tablas_.juego, *this); }
void Ventana_Editor_Limites::GuardarPerfilesFicheroExecute() { ::GuardarPerfilesFicheroExecute(tablas_.juego, *this); }

void Ventana_Editor_Limites::DescargarPerfilesMedidorExecute() {
  if (perfiles_) Descargar_Perfiles_Medidor(tablas_.juego, *this, *this, *perfiles_, NumPuerto, Version_Firmware);
}

void Ventana_Editor_Limites::CargarPerfilesMedidorExecute() {
  if (perfiles_) Cargar_Perfiles_Medidor(tablas_.juego, *this, *this, *perfiles_, NumPuerto, Version_Firmware);
}

// ---- Profile names ----

bool Ventana_Editor_Limites::Revisar_Nombre_Repetido(QLineEdit* edit) {
  return Revisar_Nombre(edit) == Revision_Nombre::Repetido;
}

bool Ventana_Editor_Limites::Revisar_Nombre_Repetido() {
  // An empty name is left to the upload's own check, which says so once for all four.
  if (Edit_Nombre_Activo && Solo_Blancos(Edit_Nombre_Activo->text())) return false;
  return Revisar_Nombre_Repetido(Edit_Nombre_Activo);
}

Ventana_Editor_Limites::Revision_Nombre Ventana_Editor_Limites::Revisar_Nombre(QLineEdit* edit) {
  const auto propio = std::find(Edit_Nombre.begin(), Edit_Nombre.end(), edit);
  if (propio == Edit_Nombre.end()) return Revision_Nombre::Aceptado;
  const int p = int(propio - Edit_Nombre.begin());
  const QString texto = edit->text();
  if (Solo_Blancos(texto)) {
    ShowMessage(textos_perfiles_.Nombres_Vacios);
    edit->setFocus();
    return Revision_Nombre::Vacio;
  }
  for (int q = 0; q < Num_Perfiles; ++q) {
    if (q == p || Edit_Nombre[q]->text() != texto) continue;
    ShowMessage(textos_.Nombre_Repetido);
    edit->clear();
    edit->setText(A_Pantalla(Limites_Editor().nombres[p]));
    edit->setFocus();
    return Revision_Nombre::Repetido;
  }
  PageControl1->setTabText(p, Sin_Atajos(texto));
  return Revision_Nombre::Aceptado;
}

void Ventana_Editor_Limites::Salir_Nombre(QLineEdit* edit) { Revisar_Nombre_Repetido(edit); }

// ---- The BER entry panel ----

bool Ventana_Editor_Limites::En_Panel_BER(const QWidget* w) const {
  // Across windows too: the exponent list's popup belongs to the panel.
  for (; w; w = w->parentWidget())
    if (w == Panel_Edicion_BER) return true;
  return false;
}

void Ventana_Editor_Limites::Edit_CBER_DVBT_KOEnter(QLineEdit* edit) {
  edit_panel_ber_ = edit->objectName();
  const QString texto = edit->text();
  Edit_mantisa->setText(texto.left(3));
  // The exponent with its sign ("-3" in 5.0E-3); one that is not in the list leaves the list as it was.
  const int exponente = ComboBox_exponente->findText(texto.mid(4, 2), Qt::MatchExactly);
  if (exponente >= 0) ComboBox_exponente->setCurrentIndex(exponente);
  // The panel opens over the edit (in the window's coordinates: the edit's place in its panel,
  // plus its panel's place on the page, plus the page's place in the window), and inside the
  // window: over an edit near its right edge it opens further left.
  QPoint donde = edit->mapTo(this, QPoint(0, 0));
  donde.setX(std::clamp(donde.x(), 0, std::max(0, width() - Panel_Edicion_BER->width())));
  donde.setY(std::clamp(donde.y(), 0, std::max(0, height() - Panel_Edicion_BER->height())));
  Panel_Edicion_BER->move(donde);
  Panel_Edicion_BER->raise();
  Panel_Edicion_BER->show();
}

void Ventana_Editor_Limites::Edit_mantisaEnter() { mantisa_al_entrar_ = Edit_mantisa->text(); }

void Ventana_Editor_Limites::Edit_mantisaExit() {
  Edit_mantisa->setText(QString::fromStdString(
      Completar_Mantisa(Edit_mantisa->text().toStdString(), mantisa_al_entrar_.toStdString())));
}

void Ventana_Editor_Limites::Panel_Edicion_BERExit() {
  if (!Panel_Edicion_BER->isVisible()) return;
  // With the focus inside the panel (its OK button takes none), the focus first passes to the
  // window: leaving the mantissa completes it and writes the text back from there.
  QWidget* foco = isActiveWindow() ? QApplication::focusWidget() : focusWidget();
  if (En_Panel_BER(foco)) {
    setFocus(Qt::OtherFocusReason);
    if (!Panel_Edicion_BER->isVisible()) return;
    if (foco == Edit_mantisa) Edit_mantisaExit();  // an inactive window gets no focus events
  }
  Panel_Edicion_BER->hide();
  QLineEdit* edit = Edit(edit_panel_ber_.toStdString());
  if (!edit) return;
  edit->setText(Edit_mantisa->text() + QStringLiteral("E") + ComboBox_exponente->currentText());
  int k = 0;
  if (Barra_Umbral* barra = Barra_Umbral::De_Edit(edit, &k)) barra->Modificar_Texto(k);
}

void Ventana_Editor_Limites::SpeedButton13Click() { Panel_Edicion_BERExit(); }

// ---- Events of the edits ----

bool Ventana_Editor_Limites::eventFilter(QObject* objeto, QEvent* e) {
  const QEvent::Type tipo = e->type();
  const bool entra = tipo == QEvent::FocusIn && Foco_De_Usuario(e);
  const bool sale = tipo == QEvent::FocusOut && Foco_De_Usuario(e);
  // Leaving the panel for a control outside it writes the BER text back (after the mantissa is
  // completed, before the new control is entered).
  auto sale_del_panel = [this] { return Panel_Edicion_BER->isVisible() && !En_Panel_BER(QApplication::focusWidget()); };

  if (objeto == Edit_mantisa) {
    if (entra) Edit_mantisaEnter();
    if (sale) {
      Edit_mantisaExit();
      if (sale_del_panel()) Panel_Edicion_BERExit();
    }
    if (tipo == QEvent::KeyPress) {
      const char c = Caracter_Tecla(static_cast<QKeyEvent*>(e));
      if (c == 0) return false;
      const std::optional<char> pasa = Filtrar_Tecla_Mantisa(Edit_mantisa->text().toStdString(), c);
      if (!pasa) return true;
      if (*pasa != c) {
        Edit_mantisa->insert(QString(QChar(*pasa)));  // a comma typed as a point
        return true;
      }
    }
    return false;
  }
  if (objeto == ComboBox_exponente) {
    if (sale && sale_del_panel()) Panel_Edicion_BERExit();
    return false;
  }
  auto* edit = qobject_cast<QLineEdit*>(objeto);
  if (!edit) return QWidget::eventFilter(objeto, e);
  if (std::find(Edit_Nombre.begin(), Edit_Nombre.end(), edit) != Edit_Nombre.end()) {
    if (sale) Salir_Nombre(edit);
    if (tipo == QEvent::KeyPress && Caracter_Tecla(static_cast<QKeyEvent*>(e)) == Tecla_Intro)
      Revisar_Nombre_Repetido(edit);
    return false;
  }
  if (entra && edit->isReadOnly()) {
    int k = 0;
    if (Barra_Umbral* barra = Barra_Umbral::De_Edit(edit, &k); barra && barra->Clase() == Clase_Barra::Tres_BER)
      Edit_CBER_DVBT_KOEnter(edit);
  }
  return QWidget::eventFilter(objeto, e);
}
