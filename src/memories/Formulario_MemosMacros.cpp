// The controls of the memories-and-macros window, at the places of its 854 by 600 design: the
// memories page (toolbar, memory list, rename panel, the settings panel Panel3 with its chooser
// panels) and the macros page (macro list and buttons, member list, member check list).
#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include "Aspecto.h"
#include "Controles_Memos.h"
#include "Imagenes_Memos.h"
#include "Ventana_MemosMacros.h"

namespace {

// The page tabs, each filled with the window colour and its caption centred on one line.
class Pestanhas_Memos : public QTabBar {
 protected:
  // Each tab gets its style shape first. The inside, inset 2 px on three sides and 1 px at the
  // bottom, is then filled with the window colour, covering the style's own fill and caption so
  // that only its frame shows. The caption is drawn last. The pen takes the WindowText colour of
  // the Disabled group for a disabled tab, so such a tab still reads greyed.
  void paintEvent(QPaintEvent*) override {
    QStylePainter pintor(this);
    for (int i = 0; i < count(); ++i) {
      QStyleOptionTab opcion;
      initStyleOption(&opcion, i);
      pintor.drawControl(QStyle::CE_TabBarTabShape, opcion);
      const QRect zona = tabRect(i).adjusted(2, 2, -2, -1);
      pintor.fillRect(zona, Color_Windows(Color_Fondo));
      pintor.setPen(palette().color(isTabEnabled(i) ? QPalette::Active : QPalette::Disabled,
                                    QPalette::WindowText));
      pintor.drawText(zona, Qt::AlignCenter | Qt::TextSingleLine, tabText(i));
    }
  }
};

class Paginas_Memos : public QTabWidget {
 public:
  // The tab bar is set in the constructor so it is in place before any tab is added; the tab
  // widget becomes its owner.
  explicit Paginas_Memos(QWidget* padre) : QTabWidget(padre) { setTabBar(new Pestanhas_Memos); }
};

// A panel that stops taking input while it is disabled but keeps showing its contents as they
// are: the settings panel shows the memory read only.
void Sin_Aspecto_Deshabilitado(QWidget* w) {
  // Every colour role of the Active group is copied into the Disabled group. Widgets that draw
  // from this inherited palette then look the same when Panel3 is disabled. This has to run before
  // the setEnabled(false) that follows it.
  QPalette p = w->palette();
  for (int r = 0; r < QPalette::NColorRoles; ++r) {
    const auto rol = static_cast<QPalette::ColorRole>(r);
    p.setColor(QPalette::Disabled, rol, p.color(QPalette::Active, rol));
  }
  w->setPalette(p);
}

}  // namespace

using namespace Controles_Memos;

// The actions are made first because Herramienta and Enlazar take them as arguments.
// Construir_Editor comes last because it fills panels that Construir_Panel3 makes: Panel_Planes,
// Panel_Canales, Panel_Frecuencia, Panel_Seleccion_Medida, Panel_ConfigTerr, Panel_ConfigSat and
// Panel_Unidades.
void TVentana_MemosMacros::Construir_Formulario() {
  resize(854, 600);
  setMinimumSize(854, 600);
  Poner_Color(this, Color_Fondo);

  CargarMemos = Accion(this, "CargarMemos");
  CargarMacros = Accion(this, "CargarMacros");
  AnadirMemoria = Accion(this, "AnadirMemoria");
  EditarMemoria = Accion(this, "EditarMemoria");
  BorrarMemo = Accion(this, "BorrarMemo");
  EditarNombreMemo = Accion(this, "EditarNombreMemo");
  AnadirMacro = Accion(this, "AnadirMacro");
  EditarMacro = Accion(this, "EditarMacro");
  BorrarMacro = Accion(this, "BorrarMacro");
  EditarNombreMacro = Accion(this, "EditarNombreMacro");
  Escribe_Memos = Accion(this, "Escribe_Memos");
  Sel_Banda = Accion(this, "Sel_Banda");
  Escribe_Terrestre = Accion(this, "Escribe_Terrestre");
  Escribe_Satelite = Accion(this, "Escribe_Satelite");
  Escribe_FM = Accion(this, "Escribe_FM");
  Configurar_Panel_Frec = Accion(this, "Configurar_Panel_Frec");
  Configurar_Panel_Medidas = Accion(this, "Configurar_Panel_Medidas");

  MemosMacros = Nombrado(static_cast<QTabWidget*>(new Paginas_Memos(this)), "MemosMacros");
  MemosMacros->setGeometry(5, 5, 844, 590);
  Memos = Nombrado(new QWidget, "Memos");
  Macromedidas = Nombrado(new QWidget, "Macromedidas");
  Poner_Color(Memos, Color_Fondo);
  Poner_Color(Macromedidas, Color_Fondo);
  // Both pages are added with empty captions, so nothing here gives the tabs their text.
  MemosMacros->addTab(Memos, QString());
  MemosMacros->addTab(Macromedidas, QString());
  Construir_Pagina_Memos();
  Construir_Pagina_Macros();
  Construir_Editor();
}

void TVentana_MemosMacros::Construir_Pagina_Memos() {
  ToolBar_Medidas = Marco(Memos, "ToolBar_Medidas", {0, 0, 838, 40});
  Poner_Color(ToolBar_Medidas, Color_Barras);
  // Laid out left to right, so that a button out of sight leaves no gap; the upload on the right.
  SpeedButton3 = Herramienta(ToolBar_Medidas, "SpeedButton3", AnadirMemoria, {});
  BitBtn2 = Boton(ToolBar_Medidas, "BitBtn2", {});
  BitBtn6 = Boton(ToolBar_Medidas, "BitBtn6", {});
  BitBtn9 = Boton(ToolBar_Medidas, "BitBtn9", {});
  BotonCargar = Boton(ToolBar_Medidas, "BotonCargar", {});
  auto* fila = new QHBoxLayout(ToolBar_Medidas);
  fila->setContentsMargins(5, 4, 5, 4);
  for (QWidget* b : {static_cast<QWidget*>(SpeedButton3), static_cast<QWidget*>(BitBtn2),
                     static_cast<QWidget*>(BitBtn6), static_cast<QWidget*>(BitBtn9)}) {
    // Each of the four left-hand buttons is kept at least 120 by 30 inside the 40-pixel-high bar
    // (4 px margins above and below).
    b->setMinimumSize(120, 30);
    fila->addWidget(b);
  }
  // The stretch takes up the free width, which pushes BotonCargar to the right edge whatever the
  // left buttons' widths.
  fila->addStretch();
  fila->addWidget(BotonCargar);
  // SpeedButton3 is tied to AnadirMemoria through Herramienta; these three are tied here;
  // BotonCargar is given no action in this file.
  Enlazar(BitBtn2, EditarMemoria);
  Enlazar(BitBtn6, BorrarMemo);
  Enlazar(BitBtn9, EditarNombreMemo);

  Lista_Memos = Vista(Memos, "Lista_Memos", 1, {5, 45, 205, 445});
  // Keys and clicks on the memory list also reach the window's eventFilter, as do those on the
  // name entries and the clickable labels below.
  Lista_Memos->installEventFilter(this);

  Panel_NombreMemo = Marco(Memos, "Panel_NombreMemo", {5, 495, 205, 42});
  Edit_NombreMemo = Nombrado(new QLineEdit(Panel_NombreMemo), "Edit_NombreMemo");
  Edit_NombreMemo->setGeometry(6, 7, 120, 28);
  // Memory names are capped at 7 characters; the macro name entry uses the same cap.
  Edit_NombreMemo->setMaxLength(7);
  Edit_NombreMemo->installEventFilter(this);
  BitBtn10 = Boton(Panel_NombreMemo, "BitBtn10", {132, 7, 66, 28});
  BitBtn10->setText(QStringLiteral("Ok"));
  Panel_NombreMemo->hide();

  Construir_Panel3();
}

void TVentana_MemosMacros::Construir_Panel3() {
  Panel3 = Marco(Memos, "Panel3", {215, 45, 620, 492});
  // The caption label covers all 620 by 492 of Panel3.
  Label_Configuracion = Etiqueta(Panel3, "Label_Configuracion", {0, 0, 620, 492});
  Label_Configuracion->setAlignment(Qt::AlignCenter);

  // Tuning: band picture, plan, tuning kind, channel or frequency, powering rows.
  Panel_Frec = Marco(Panel3, "Panel_Frec", {5, 5, 610, 200});
  Image_Banda = Dibujo(Panel_Frec, "Image_Banda", {10, 10, 72, 56});
  Image_Banda->installEventFilter(this);
  Label_Plan = Etiqueta(Panel_Frec, "Label_Plan", {95, 10, 220, 28});
  RadioButton_Channel = Nombrado(new QRadioButton(Panel_Frec), "RadioButton_Channel");
  RadioButton_Channel->setGeometry(95, 44, 105, 24);
  RadioButton_Freq = Nombrado(new QRadioButton(Panel_Frec), "RadioButton_Freq");
  RadioButton_Freq->setGeometry(205, 44, 115, 24);
  Label_Canal = Etiqueta(Panel_Frec, "Label_Canal", {95, 74, 220, 28});
  // There are two columns: the first is 130 of the 270 pixels, and the values take the rest.
  Lista_Alimentacion = Vista(Panel_Frec, "Lista_Alimentacion", 2, {330, 10, 270, 130});
  Lista_Alimentacion->setColumnWidth(0, 130);
  // The filter goes on the viewport, not the tree, because item clicks arrive at the viewport.
  Lista_Alimentacion->viewport()->installEventFilter(this);

  // Measurement: picture or caption, level unit, parameter rows.
  Panel_Medidas = Marco(Panel3, "Panel_Medidas", {5, 210, 610, 277});
  // The picture and the analogue caption share the spot at 10,10; the section comment above has
  // one or the other shown.
  Image_ModoActual = Dibujo(Panel_Medidas, "Image_ModoActual", {10, 10, 88, 40});
  Label_Analogico = Etiqueta(Panel_Medidas, "Label_Analogico", {10, 10, 150, 40});
  Label_Analogico->setAlignment(Qt::AlignCenter);
  Label2 = Etiqueta(Panel_Medidas, "Label2", {10, 62, 150, 20});
  Label_Unidades = Etiqueta(Panel_Medidas, "Label_Unidades", {10, 84, 150, 28});
  Label_Unidades->installEventFilter(this);
  Lista_Parametros = Vista(Panel_Medidas, "Lista_Parametros", 2, {175, 10, 425, 257});
  Lista_Parametros->setColumnWidth(0, 200);
  Lista_Parametros->viewport()->installEventFilter(this);

  // These four labels show memory data: indent 6 px, background in the data colour, white text.
  for (QLabel* l : {Label_Plan, Label_Canal, Label_Analogico, Label_Unidades}) {
    l->setIndent(6);
    Cambiar_Color_Fondo(l, Color_Dato);
    Cambiar_Color_Texto(l, 0xFFFFFF);
  }
  for (QTreeWidget* t : {Lista_Alimentacion, Lista_Parametros}) Dato(t);

  // The band chooser, over the plan and channel rows.
  Panel_Sel_Banda = Marco(Panel3, "Panel_Sel_Banda", {95, 5, 225, 110});
  Label_Terrestre = Etiqueta(Panel_Sel_Banda, "Label_Terrestre", {5, 5, 215, 30});
  Label_Satelite = Etiqueta(Panel_Sel_Banda, "Label_Satelite", {5, 40, 215, 30});
  Label_FM = Etiqueta(Panel_Sel_Banda, "Label_FM", {5, 75, 215, 30});
  for (QLabel* l : {Label_Terrestre, Label_Satelite, Label_FM}) {
    l->setAlignment(Qt::AlignCenter);
    l->installEventFilter(this);
    Label_TerrestreMouseLeave(l);
    Cambiar_Color_Texto(l, 0xFFFFFF);
  }

  // The plan and channel choosers, and the panels of the memory editor, over the powering rows.
  const QRect lado{330, 5, 285, 200};
  Panel_Planes = Marco(Panel3, "Panel_Planes", lado);
  ListView_Planes = Vista(Panel_Planes, "ListView_Planes", 1, {5, 5, 275, 190});
  ListView_Planes->setHeaderHidden(true);
  Panel_Canales = Marco(Panel3, "Panel_Canales", lado);
  ListView_Canales = Vista(Panel_Canales, "ListView_Canales", 1, {5, 5, 275, 190});
  ListView_Canales->setHeaderHidden(true);
  for (QTreeWidget* t : {ListView_Planes, ListView_Canales}) Dato(t);
  Panel_Frecuencia = Marco(Panel3, "Panel_Frecuencia", lado);
  Panel_Seleccion_Medida = Marco(Panel3, "Panel_Seleccion_Medida", lado);
  Panel_ConfigTerr = Marco(Panel3, "Panel_ConfigTerr", lado);
  Panel_ConfigSat = Marco(Panel3, "Panel_ConfigSat", lado);
  // The unit panel takes input while the settings panel is locked: it lies over it, not in it.
  Panel_Unidades = Marco(Memos, "Panel_Unidades", {390, 260, 285, 150});
  for (QFrame* f : {Panel_Sel_Banda, Panel_Planes, Panel_Canales, Panel_Frecuencia,
                    Panel_Seleccion_Medida, Panel_ConfigTerr, Panel_ConfigSat, Panel_Unidades}) {
    Poner_Color(f, Color_Barras);
    f->hide();
  }
  // The palette copy must come before the panel is disabled.
  Sin_Aspecto_Deshabilitado(Panel3);
  Panel3->setEnabled(false);
}

void TVentana_MemosMacros::Construir_Pagina_Macros() {
  Panel1 = Marco(Macromedidas, "Panel1", {5, 5, 305, 532});
  Lista_Macros = Vista(Panel1, "Lista_Macros", 1, {5, 5, 295, 390});
  Lista_Macros->installEventFilter(this);
  SpeedButton5 = Herramienta(Panel1, "SpeedButton5", AnadirMacro, {5, 400, 145, 30});
  SpeedButton7 = Herramienta(Panel1, "SpeedButton7", EditarMacro, {155, 400, 145, 30});
  SpeedButton8 = Herramienta(Panel1, "SpeedButton8", BorrarMacro, {5, 435, 145, 30});
  SpeedButton9 = Herramienta(Panel1, "SpeedButton9", EditarNombreMacro, {155, 435, 145, 30});
  Panel_NombreMacro = Marco(Panel1, "Panel_NombreMacro", {5, 475, 295, 42});
  Edit_NombreMacro = Nombrado(new QLineEdit(Panel_NombreMacro), "Edit_NombreMacro");
  Edit_NombreMacro->setGeometry(6, 7, 150, 28);
  Edit_NombreMacro->setMaxLength(7);
  Edit_NombreMacro->installEventFilter(this);
  BitBtn11 = Boton(Panel_NombreMacro, "BitBtn11", {162, 7, 66, 28});
  BitBtn11->setText(QStringLiteral("Ok"));
  Panel_NombreMacro->hide();

  const QRect derecha{315, 5, 520, 532};
  // Panel2 and Panel5 share the right-hand rectangle. Panel5 starts hidden, so the member list
  // shows first.
  Panel2 = Marco(Macromedidas, "Panel2", derecha);
  Lista_MemosMacros = Nombrado(new QListWidget(Panel2), "Lista_MemosMacros");
  Lista_MemosMacros->setGeometry(5, 5, 510, 522);

  Panel5 = Marco(Macromedidas, "Panel5", derecha);
  Lista_MemosTotal = Vista(Panel5, "Lista_MemosTotal", 1, {5, 5, 510, 480});
  BitBtn8 = Boton(Panel5, "BitBtn8", {5, 492, 170, 32});
  BitBtn7 = Boton(Panel5, "BitBtn7", {180, 492, 110, 32});
  // Ok is enabled on its own: only once a member is ticked, or Select all was used.
  QObject::connect(BitBtn7, &QPushButton::clicked, Escribe_Memos, &QAction::trigger);
  Panel5->hide();
  for (QFrame* f : {Panel1, Panel2, Panel5, Panel_NombreMacro}) Poner_Color(f, Color_Barras);
  Poner_Color(Panel_NombreMemo, Color_Barras);
}
