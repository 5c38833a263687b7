/*
 * TModo_Certificacion links the certification window's controls to the shared data (Datos) and to
 * the rules object (Reglas) that changes that data. The constructor calls Conectar, which wires
 * buttons, popup actions, step boxes and lists to handlers. SpeedButton8Click reads the ICT
 * dialog's values and enters the mode, and BotonICTClick slides the panel open. Popup commands
 * mark outlets through Reglas and enable step boxes; each ticked box checks its step, brings the
 * next guide panel forward with Al_Frente, and the last step enables the exports. Lists are always
 * rebuilt whole from Datos tables by Mostrar_Lista, and the step handlers do nothing while
 * Cambiando_Modo is set.
 */
#include "Modo_Certificacion.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QRegularExpression>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <set>

#include "Aspecto.h"
#include "Dialogos.h"
#include "Fichero_Ini.h"
#include "Globales.h"
#include "Reloj.h"
#include "Textos_Pantalla.h"
#include "Uso_Documento.h"

namespace {
constexpr uint32_t Color_Panel = 0xA3D9F3;
// Where the guide's step panels lie: each step a little below the one before, so that the
// earlier steps' titles and ticks stay in sight above the one in front.
constexpr int Guia_Arriba = 34;
// With these values the panel at place 3 has its top at 34 + 28 × 3 = 118 pixels.
constexpr int Guia_Paso = 28;
constexpr int Paso_Anchura = 5;  // pixels the panel slides by at each millisecond

const char* const Sin_Entrada = "No hay ning\xFAn canal a la entrada de los amplificadores de cabecera";
const char* const Sin_Salida = "No ha seleccionado la salida del amplificador de cabecera";
const char* const Sin_FI = "Falta por seleccionar la salida del simulador FI";
const char* const Sin_Mejor_Peor = "Falta por seleccionar la mejor o la peor toma de la instalaci\xF3n";
const char* const Repetidos =
    "Hay canales repetidos en la tabla de amplificadores de cabecera.\nPara borrar los canales, "
    "seleccionelos en la tabla correspondiente a las se\xF1" "ales en los amplificadores\n y pulse la "
    "tecla SUPR";
// Asked by SpeedButton8Click when the tree holds fewer outlets than the chosen installation needs;
// only Yes goes on.
const char* const Pocas_Tomas =
    "No hay suficientes tomas en su lista de DataLogs para realizar el informe. \xBF"
    "Desea continuar?";
const char* const Sin_Tomas_Libres =
    "No se puede realizar la detecci\xF3n porque no hay tomas disponibles en la lista";

// A missing dialog, or one closed any way but accepted, gives no values, which SpeedButton8Click
// takes as a cancel.
std::optional<Valores_ICT> Datos_De_Ventana_ICT() {
  if (!Ventana_ICT || Ventana_ICT->exec() != QDialog::Accepted) return std::nullopt;
  return Ventana_ICT->Valores();
}

// "Medida" of a level list: the fourth column.
QString Medida(const QTreeWidgetItem* fila) { return fila ? fila->text(3) : QString(); }
}  // namespace

// Paints one tab: the panel colour over the whole rectangle and the title in black, centred on one
// line; eventFilter calls it for every visible tab of the three tab bars.
void PageControl1DrawTab(QPainter& g, const QRect& rectangulo, const QString& titulo) {
  g.fillRect(rectangulo, Color_Windows(Color_Panel));
  g.setPen(Qt::black);
  g.drawText(rectangulo, Qt::AlignCenter | Qt::TextSingleLine, titulo);
}

// Datos and Reglas both take ventana.Datos_Modo(), so marks made through Reglas show directly in
// Datos. The handlers are wired here, so they are live as soon as the object exists.
TModo_Certificacion::TModo_Certificacion(Ventana_Certificacion& ventana,
                                         const Controles_Certificacion& controles, QObject* padre)
    : QObject(padre),
      Datos(ventana.Datos_Modo()),
      Reglas(ventana.Datos_Modo(), ventana.Decodificador_Datos(), ventana.Interfaz_Datos()),
      Pedir_Datos_ICT(Datos_De_Ventana_ICT),
      Ventana(ventana),
      C(controles) {
  Conectar();
}

TModo_Certificacion::~TModo_Certificacion() = default;

void TModo_Certificacion::Conectar() {
  connect(C.Boton_ICT, &QToolButton::clicked, this, [this] { SpeedButton8Click(); });
  connect(C.BotonICT, &QToolButton::clicked, this, [this] { BotonICTClick(); });
  // Connects an action's triggered signal to a handler that takes no arguments.
  auto al_disparar = [this](QAction* a, void (TModo_Certificacion::*h)()) {
    connect(a, &QAction::triggered, this, [this, h] { (this->*h)(); });
  };
  al_disparar(C.Marcar_CabeceraIN, &TModo_Certificacion::Marcar_CabeceraINExecute);
  al_disparar(C.Marcar_CabeceraOUT, &TModo_Certificacion::Marcar_CabeceraOUTExecute);
  al_disparar(C.Marcar_SimuladorFI, &TModo_Certificacion::Marcar_SimuladorFIExecute);
  al_disparar(C.DeseleccionarIN, &TModo_Certificacion::DeseleccionarINExecute);
  al_disparar(C.DeseleccionarOUT, &TModo_Certificacion::DeseleccionarOUTExecute);
  al_disparar(C.DeseleccionarFI, &TModo_Certificacion::DeseleccionarFIExecute);
  al_disparar(C.MejorPeorToma, &TModo_Certificacion::MejorPeorTomaExecute);
  al_disparar(C.BorrarCanal, &TModo_Certificacion::BorrarCanalExecute);
  // The popup's numbered items run these with their caption as the action's data.
  connect(C.Marcar_MejorToma, &QAction::triggered, this,
          [this] { Marcar_MejorTomaExecute(C.Marcar_MejorToma->data().toString()); });
  connect(C.Marcar_PeorToma, &QAction::triggered, this,
          [this] { Marcar_PeorTomaExecute(C.Marcar_PeorToma->data().toString()); });
  // The fibre entries put their vertical in the action's data; triggered without one, the
  // actions do nothing.
  for (QAction* a : {C.Marcar_MejorCaso, C.Marcar_PeorCaso})
    connect(a, &QAction::triggered, this, [this, a] {
      // The vertical is read and then cleared, so a later trigger without new data passes 0, which
      // Marcar_Caso rejects.
      const int vertical = a->data().toInt();
      a->setData(QVariant());
      if (a == C.Marcar_MejorCaso)
        Marcar_MejorCasoExecute(vertical);
      else
        Marcar_PeorCasoExecute(vertical);
    });
  connect(C.ExportarFenie, &QAction::triggered, this, [this] { ExportarFenieExecute(); });

  auto casilla = [this](QCheckBox* c, void (TModo_Certificacion::*h)()) {
    connect(c, &QCheckBox::toggled, this, [this, h] { (this->*h)(); });
  };
  casilla(C.CheckBox_Paso1, &TModo_Certificacion::CheckBox_Paso1Click);
  casilla(C.CheckBox_Paso2, &TModo_Certificacion::CheckBox_Paso2Click);
  casilla(C.CheckBox_Paso3, &TModo_Certificacion::CheckBox_Paso3Click);
  casilla(C.CheckBox_Paso3B, &TModo_Certificacion::CheckBox_Paso3BClick);
  casilla(C.CheckBox_Paso4B, &TModo_Certificacion::CheckBox_Paso4BClick);
  casilla(C.CheckBox_FO, &TModo_Certificacion::CheckBox_FOClick);

  // Both lists pair a "Nivel" row with the "V/A" row beside it, on click and on selection alike.
  for (QTreeWidget* lista : {C.Lista_Amplis, C.Lista_NivelTomasTerrestre}) {
    lista->setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(lista, &QTreeWidget::itemClicked, this,
            [this, lista](QTreeWidgetItem* fila) { Lista_NivelTomasTerrestreClick(lista, fila); });
    connect(lista->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this, lista](const QItemSelection& nuevas) {
              // The selection gives one index per cell, so the set keeps each row once and handles
              // the rows in ascending order.
              std::set<int> filas;
              for (const QModelIndex& i : nuevas.indexes()) filas.insert(i.row());
              for (int f : filas) Lista_NivelTomasTerrestreSelectItem(lista, lista->topLevelItem(f));
            });
  }
  // The channel list's filter catches Delete; the tab bars' filters catch Paint.
  C.Lista_Amplis->installEventFilter(this);
  for (QTabWidget* paginas : {C.PageControl1, C.PageControl2, C.PageControl3})
    paginas->tabBar()->installEventFilter(this);

  al_disparar(C.ExportarFenitel, &TModo_Certificacion::ExportarFenitelExecute);
  al_disparar(C.ExportarWord, &TModo_Certificacion::ExportarWordExecute);
}

bool TModo_Certificacion::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == C.Lista_Amplis && evento->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Delete) {
    // Delete runs through the action, exactly as the menu entry does; returning true keeps the
    // list from handling the key itself.
    C.BorrarCanal->trigger();
    return true;
  }
  auto* pestanas = qobject_cast<QTabBar*>(objeto);
  // The tab bar's own painting is replaced, since returning true skips it; hidden tabs, such as
  // the fibre tab without fibre, are not drawn.
  if (pestanas && evento->type() == QEvent::Paint) {
    QPainter g(pestanas);
    for (int i = 0; i < pestanas->count(); ++i)
      if (pestanas->isTabVisible(i)) PageControl1DrawTab(g, pestanas->tabRect(i), pestanas->tabText(i));
    return true;
  }
  return QObject::eventFilter(objeto, evento);
}

// Only the last character counts: "Ramal 2" gives branch 1, an item ending in "12" also gives 1,
// and an empty item or one ending in a non-digit gives -1.
int TModo_Certificacion::Ramal_De(const QString& item) {
  if (item.isEmpty() || !item.back().isDigit()) return -1;
  return item.back().digitValue() - 1;
}

// ---- Entering the mode and its panel --------------------------------------------------------------

void TModo_Certificacion::SpeedButton8Click() {
  Ventana.CambiarImagen_Tree(0, true);
  const std::optional<Valores_ICT> valores = Pedir_Datos_ICT ? Pedir_Datos_ICT() : std::nullopt;
  if (!valores) return;
  Datos.Num_Ramales = valores->Num_Ramales;
  Datos.Hay_Satelite = valores->Tiene_Sat;
  Datos.Num_Antenas = valores->Num_Antenas_Cabecera;
  // Example: 2 branches and 1 antenna without satellite need 2·2 + 1 + 1 + 1 = 7 outlets; with
  // satellite, 6.
  const int necesarias = 2 * Datos.Num_Ramales + Datos.Num_Antenas + 1 + (Datos.Hay_Satelite ? 0 : 1);
  if (int(Ventana.Tomas_Arbol().size()) < necesarias &&
      Dialogos_Programa().Caja_Mensaje(Pocas_Tomas, "Atenci\xF3n", Botones_Dialogo::Si_No,
                                       Icono_Dialogo::Aviso) != Respuesta_Dialogo::Si) {
    // On No the branch and antenna counts go back to 0 and the mode is not entered; Hay_Satelite
    // keeps the dialog's value.
    Datos.Num_Ramales = 0;
    Datos.Num_Antenas = 0;
    return;
  }
  // Entering clears the input, output and IF done flags and shows the panel's button.
  Ventana.Poner_Modo_Ventana(1);
  Datos.Hecho_Entrada = Datos.Hecho_Salida = Datos.Hecho_FI = false;
  C.BotonICT->show();
  Datos.Tipo_Informe_ICT = valores->Tipo_Informe_ICT;
  Datos.Num_Verticales = valores->Num_Verticales_FO;
  // Fibre applies only to report type 0 with at least one vertical, and the fibre tab is shown
  // only then.
  Datos.Hay_FibraOptica = Datos.Tipo_Informe_ICT == 0 && Datos.Num_Verticales >= 1;
  C.PageControl1->setTabVisible(C.PageControl1->indexOf(C.TabSheet_FO), Datos.Hay_FibraOptica);
  Datos.Num_Entradas_Marcadas = 0;
  // Whether the report guide is wanted; nothing opens it yet.
  Datos.Mostrar_Guia = Fichero_Ini(Fichero_Configuracion).Leer_Texto("Guia ICT", "Ver_guia", "1") == "1" &&
                       Codigo_Idioma == "es";
  // The fibre step follows the best/worst step: the fourth on the satellite path, the fifth after
  // the IF simulator's.
  if (auto* numero = C.Panel_FO->findChild<QLabel*>(QStringLiteral("Panel_FO_Numero")))
    numero->setText(Datos.Capa_Satelite() ? QStringLiteral("4") : QStringLiteral("5"));
  Ventana.CambiarModo(1);
  // The exports stay off until the guide's last step calls Habilitar_Exportaciones.
  for (QAction* a : {C.ExportarWord, C.ExportarFenitel, C.ExportarFenie}) a->setEnabled(false);
  Datos.Canales_Repetidos = false;
}

void TModo_Certificacion::BotonICTClick() {
  const Uso_Documento uso(*this);
  QFrame* panel = C.Panel_ICT;
  // To the right edge of the units panel, or wider where its contents grew at the desktop's font.
  const int destino = std::max(C.Panel_Unidades->x() + C.Panel_Unidades->width() - panel->x(),
                               panel->childrenRect().right() + 3);
  // The panel opens from one pixel wide, shown and raised above its siblings.
  panel->resize(1, panel->height());
  panel->show();
  panel->raise();
  // The panel widens in steps, a millisecond of the program's clock each, the window answering.
  const int pasos = std::max(0, (destino - 1 + Paso_Anchura - 1) / Paso_Anchura);
  // The duration in milliseconds equals the step count, so time t sets the width linearly from 1,
  // reaching the target at t = pasos. The animation is local and ends with the method.
  QPropertyAnimation apertura(panel, "size");
  apertura.setStartValue(QSize(1, panel->height()));
  apertura.setEndValue(QSize(std::max(1, destino), panel->height()));
  apertura.setDuration(std::max(1, pasos));
  // Held paused, it moves only when the loop below sets its time.
  apertura.start();
  apertura.pause();
  // The loop also stops once the width reaches the target; the one-millisecond pause and
  // processEvents let the window repaint at each step.
  for (int t = 1; t <= pasos && panel->width() < destino; ++t) {
    apertura.setCurrentTime(t);
    Pausar(1);
    QApplication::processEvents();
  }
}

// ---- The popup's commands --------------------------------------------------------------------------

void TModo_Certificacion::Marcar_CabeceraINExecute() {
  // With no chosen outlet, or a mark the rules refuse, the icon and step 1's box stay as they
  // were.
  const std::optional<Toma_Marcada> toma = Ventana.Toma_Elegida();
  if (!toma || !Reglas.Marcar_CabeceraIN(*toma)) return;
  Ventana.CambiarImagen_Tree(Marca_Entrada, false);
  C.CheckBox_Paso1->setEnabled(true);
}

void TModo_Certificacion::Marcar_CabeceraOUTExecute() {
  const std::optional<Toma_Marcada> toma = Ventana.Toma_Elegida();
  if (!toma) return;
  Reglas.Marcar_CabeceraOUT(*toma);
  Ventana.CambiarImagen_Tree(Marca_Salida, false);
  C.CheckBox_Paso2->setEnabled(true);
}

void TModo_Certificacion::Marcar_SimuladorFIExecute() {
  const std::optional<Toma_Marcada> toma = Ventana.Toma_Elegida();
  if (!toma) return;
  Reglas.Marcar_SimuladorFI(*toma);
  Ventana.CambiarImagen_Tree(Marca_FI, false);
  C.CheckBox_Paso3B->setEnabled(true);
}

void TModo_Certificacion::DeseleccionarINExecute() {
  const std::optional<Toma_Marcada> toma = Ventana.Toma_Elegida();
  if (!toma) return;
  // The icon returns to free before the lists are touched; step 1's box is turned off only when
  // Deseleccionar returns true.
  Ventana.CambiarImagen_Tree(Marca_Libre, false);
  if (TCertificacion::Deseleccionar(Datos.Tomas_Entrada, *toma)) C.CheckBox_Paso1->setEnabled(false);
}

void TModo_Certificacion::DeseleccionarOUTExecute() {
  const std::optional<Toma_Marcada> toma = Ventana.Toma_Elegida();
  if (!toma) return;
  Ventana.CambiarImagen_Tree(Marca_Libre, false);
  if (TCertificacion::Deseleccionar(Datos.Tomas_Salida, *toma)) C.CheckBox_Paso2->setEnabled(false);
}

void TModo_Certificacion::DeseleccionarFIExecute() {
  const std::optional<Toma_Marcada> toma = Ventana.Toma_Elegida();
  if (!toma) return;
  Ventana.CambiarImagen_Tree(Marca_Libre, false);
  if (TCertificacion::Deseleccionar(Datos.Tomas_FI, *toma)) C.CheckBox_Paso3B->setEnabled(false);
}

void TModo_Certificacion::Marcar_MejorTomaExecute(const QString& item) {
  const std::optional<Toma_Marcada> toma = Ventana.Toma_Elegida();
  // b is zero-based and must be under Num_Ramales; the tree note takes b + 1 again.
  const int b = Ramal_De(item);
  if (!toma || b < 0 || b >= Datos.Num_Ramales) return;
  Reglas.Marcar_MejorToma(*toma, b);
  Mostrar_Lista(C.Lista_NivelTomasTerrestre, Datos.Lista_NivelTomasTerrestre);
  Mostrar_Lista(C.Lista_NivelSatelite, Datos.Lista_NivelSatelite);
  Ventana.CambiarImagen_Tree(Marca_Mejor, false);
  Ventana.Anadir_Nota_Ramal(b + 1);
  // Steps 3 and 4B become available only once both a best and a worst outlet are marked, in either
  // order.
  if (Datos.Marcada_Mejor && Datos.Marcada_Peor) {
    C.CheckBox_Paso3->setEnabled(true);
    C.CheckBox_Paso4B->setEnabled(true);
  }
}

void TModo_Certificacion::Marcar_PeorTomaExecute(const QString& item) {
  const std::optional<Toma_Marcada> toma = Ventana.Toma_Elegida();
  const int b = Ramal_De(item);
  if (!toma || b < 0 || b >= Datos.Num_Ramales) return;
  Reglas.Marcar_PeorToma(*toma, b);
  Mostrar_Listas();
  Ventana.CambiarImagen_Tree(Marca_Peor, false);
  Ventana.Anadir_Nota_Ramal(b + 1);
  if (Datos.Marcada_Mejor && Datos.Marcada_Peor) {
    C.CheckBox_Paso3->setEnabled(true);
    C.CheckBox_Paso4B->setEnabled(true);
  }
}

void TModo_Certificacion::MejorPeorTomaExecute() {
  // The detection runs window events through its callback, so a second click could re-enter;
  // Detectando turns that click away.
  if (Detectando) return;  // a click while the window's events run during a detection
  const Uso_Documento uso(*this);
  Detectando = true;
  const bool hecha =
      Reglas.MejorPeorToma(Ventana.Tomas_Arbol(), [] { QApplication::processEvents(); });
  Detectando = false;
  if (!hecha) {
    ShowMessage(Sin_Tomas_Libres);
    return;
  }
  // The tree is redrawn only after a detection that succeeded; a failure shows only the message.
  Ventana.Redibujar_Arbol();
}

void TModo_Certificacion::BorrarCanalExecute() {
  // Rows go to Reglas as indices in selection order; it returns the row to select afterwards, if
  // any.
  std::vector<int> seleccionadas;
  for (QTreeWidgetItem* fila : C.Lista_Amplis->selectedItems())
    seleccionadas.push_back(C.Lista_Amplis->indexOfTopLevelItem(fila));
  const std::optional<int> elegir = Reglas.Borrar_Canales(seleccionadas);
  // The outlet and BER lists lose the rows of a channel gone from the head-end; a refusal may
  // already have deleted the rows below it.
  Mostrar_Listas();
  if (!elegir) return;
  // The row is reselected only if it still exists after the redraw.
  if (QTreeWidgetItem* fila = C.Lista_Amplis->topLevelItem(*elegir)) {
    C.Lista_Amplis->setCurrentItem(fila);
    fila->setSelected(true);
  }
  // Step 1's box is turned off once no head-end channel is left.
  if (Datos.Lista_Amplis.empty()) C.CheckBox_Paso1->setEnabled(false);
}

void TModo_Certificacion::Marcar_MejorCasoExecute(int vertical) { Marcar_Caso(vertical, true); }
void TModo_Certificacion::Marcar_PeorCasoExecute(int vertical) { Marcar_Caso(vertical, false); }

void TModo_Certificacion::Marcar_Caso(int vertical, bool mejor) {
  // This also rejects the 0 of a fibre action triggered without a vertical.
  if (vertical < 1) return;
  Ventana.CambiarImagen_Tree(mejor ? Marca_Mejor_Caso : Marca_Peor_Caso, false);
  if (const std::optional<Toma_Marcada> toma = Ventana.Toma_Elegida())
    Reglas.Marcar_Caso_Fibra(*toma, vertical, mejor);
  Mostrar_Lista(C.Lista_AtenuacionFO, Datos.Lista_AtenuacionFO);
}

// ---- The guide -------------------------------------------------------------------------------------

void TModo_Certificacion::Al_Frente(QFrame* panel, int lugar) {
  // Example: place 2 puts the top at 34 + 56 = 90, with 8-pixel side margins and the height
  // running to 8 pixels above the guide's bottom.
  const int arriba = Guia_Arriba + Guia_Paso * lugar;
  const QFrame* guia = C.Panel_GuiaICT;
  panel->setGeometry(8, arriba, guia->width() - 16, guia->height() - 8 - arriba);
  // Its header strip spans it, however wide the guide grew at the desktop's font.
  if (auto* cabecera = panel->findChild<QFrame*>(panel->objectName() + QStringLiteral("_Cabecera"),
                                                 Qt::FindDirectChildrenOnly)) {
    // If the strip grows from 200 to 300 pixels, each tick moves 100 pixels right.
    const int antes = cabecera->width();
    cabecera->resize(panel->width() - 2, cabecera->height());
    // The step's tick keeps to the strip's right end.
    for (QLabel* tick : cabecera->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^Image_Paso")),
                                                        Qt::FindDirectChildrenOnly))
      tick->move(tick->x() + cabecera->width() - antes, tick->y());
  }
  // Raising puts the panel in front, while earlier panels stay visible above it.
  panel->show();
  panel->raise();
}

void TModo_Certificacion::Guia_Al_Principio() {
  // Every later panel is hidden, so only step 1 shows, at the top place.
  for (QFrame* p : {C.Panel_Paso2, C.Panel_Paso3, C.Panel_Paso3B, C.Panel_Paso4B, C.Panel_FO,
                    C.Panel_FIN, C.Panel_FINB})
    p->hide();
  Al_Frente(C.Panel_Paso1, 0);
}

// Boxes toggled while the mode changes run none of the step's checks or moves.
void TModo_Certificacion::CheckBox_Paso1Click() {
  if (Cambiando_Modo) return;
  if (!Reglas.Paso_Entrada()) {
    ShowMessage(Sin_Entrada);
    return;
  }
  Mostrar_Listas();
  C.Image_Paso1->show();
  C.Panel_Paso1->setEnabled(false);
  C.Panel_Paso2->setEnabled(true);
  Al_Frente(C.Panel_Paso2, 1);
  // The repeated-channel warning does not stop the step: it comes after the guide has already
  // moved on.
  if (Datos.Canales_Repetidos) ShowMessage(Repetidos);
}

void TModo_Certificacion::CheckBox_Paso2Click() {
  if (Cambiando_Modo) return;
  if (!Reglas.Paso_Salida()) {
    ShowMessage(Sin_Salida);
    return;
  }
  Mostrar_Listas();
  // The satellite path goes to step 3 (best/worst) and the other path to 3B (IF simulator), both
  // at place 2.
  QFrame* siguiente = Datos.Capa_Satelite() ? C.Panel_Paso3 : C.Panel_Paso3B;
  siguiente->setEnabled(true);
  Al_Frente(siguiente, 2);
  C.Image_Paso2->show();
}

void TModo_Certificacion::CheckBox_Paso3BClick() {
  if (Cambiando_Modo) return;
  if (!Reglas.Paso_FI()) {
    // Unticked without running again: one message for one click.
    const QSignalBlocker quieto(C.CheckBox_Paso3B);
    C.CheckBox_Paso3B->setChecked(false);
    ShowMessage(Sin_FI);
    return;
  }
  Mostrar_Listas();
  C.Image_Paso3B->show();
  // After the IF step, panel 4B takes place 3.
  Al_Frente(C.Panel_Paso4B, 3);
}

void TModo_Certificacion::CheckBox_Paso3Click() {
  Paso_MejorPeor(C.CheckBox_Paso3, C.Image_Paso3, C.Panel_FIN);
}

void TModo_Certificacion::CheckBox_Paso4BClick() {
  Paso_MejorPeor(C.CheckBox_Paso4B, C.Image_Paso4B, C.Panel_FINB);
}

void TModo_Certificacion::Paso_MejorPeor(QCheckBox* casilla, QLabel* imagen, QFrame* fin) {
  if (Cambiando_Modo) return;
  if (!Reglas.Paso_MejorPeor()) {
    const QSignalBlocker quieto(casilla);
    casilla->setChecked(false);
    ShowMessage(Sin_Mejor_Peor);
    return;
  }
  // The next panel goes one place below the step: place 3 after step 3, place 4 after 4B.
  const int lugar = casilla == C.CheckBox_Paso3 ? 3 : 4;
  // With fibre, the tick and the exports wait for CheckBox_FOClick.
  if (Datos.Hay_FibraOptica) {
    Al_Frente(C.Panel_FO, lugar);
    return;
  }
  imagen->show();
  Al_Frente(fin, lugar);
  Habilitar_Exportaciones();
}

void TModo_Certificacion::CheckBox_FOClick() {
  if (Cambiando_Modo) return;
  // The best/worst step of the path walked gets its tick now.
  (Datos.Capa_Satelite() ? C.Image_Paso3 : C.Image_Paso4B)->show();
  // The fibre panel lies below 118 pixels only at place 4 or later (y 146), so the final panel
  // goes to 5; at place 3 (y 118) it goes to 4.
  Al_Frente(C.Panel_FIN, C.Panel_FO->y() > Guia_Arriba + 3 * Guia_Paso ? 5 : 4);
  Habilitar_Exportaciones();
}

void TModo_Certificacion::Habilitar_Exportaciones() {
  for (QAction* a : {C.ExportarWord, C.ExportarFenie, C.ExportarFenitel}) a->setEnabled(true);
}

// ---- The lists -------------------------------------------------------------------------------------

void TModo_Certificacion::Lista_NivelTomasTerrestreClick(QTreeWidget* lista, QTreeWidgetItem* fila) {
  // Rows that are not top-level items are ignored.
  const int i = lista->indexOfTopLevelItem(fila);
  if (i < 0) return;
  // A "Nivel" row also selects the row below it, and a "V/A" row the row above, so both rows of a
  // pair are taken together.
  if (Medida(fila).contains(QStringLiteral("Nivel"))) {
    if (QTreeWidgetItem* abajo = lista->topLevelItem(i + 1)) abajo->setSelected(true);
  } else if (Medida(fila) == QStringLiteral("V/A")) {
    if (QTreeWidgetItem* arriba = lista->topLevelItem(i - 1)) arriba->setSelected(true);
  }
}

void TModo_Certificacion::Lista_NivelTomasTerrestreSelectItem(QTreeWidget* lista, QTreeWidgetItem* fila) {
  const int i = lista->indexOfTopLevelItem(fila);
  if (i < 0) return;
  if (Medida(fila).contains(QStringLiteral("Nivel")))
    if (QTreeWidgetItem* abajo = lista->topLevelItem(i + 1)) abajo->setSelected(true);
  if (Medida(fila) == QStringLiteral("V/A"))
    if (QTreeWidgetItem* arriba = lista->topLevelItem(i - 1)) arriba->setSelected(true);
}

void TModo_Certificacion::Mostrar_Lista(QTreeWidget* lista, const Tabla_Filas& filas) {
  // Selection signals are blocked so clearing and refilling do not run the pairing handler; the
  // rebuild drops any selection. The list owns the new items.
  const QSignalBlocker quieta(lista->selectionModel());
  lista->clear();
  QList<QTreeWidgetItem*> nuevas;
  for (const std::vector<std::string>& fila : filas) {
    QStringList textos;
    for (const std::string& t : fila) textos << A_Pantalla(t);
    nuevas << new QTreeWidgetItem(textos);
  }
  lista->addTopLevelItems(nuevas);
}

// All six lists are rebuilt from the current Datos tables.
void TModo_Certificacion::Mostrar_Listas() {
  Mostrar_Lista(C.Lista_Amplis, Datos.Lista_Amplis);
  Mostrar_Lista(C.Lista_NivelTomasTerrestre, Datos.Lista_NivelTomasTerrestre);
  Mostrar_Lista(C.Lista_BERTomasTerrestre, Datos.Lista_BERTomasTerrestre);
  Mostrar_Lista(C.Lista_NivelSatelite, Datos.Lista_NivelSatelite);
  Mostrar_Lista(C.Lista_BERSatelite, Datos.Lista_BERSatelite);
  Mostrar_Lista(C.Lista_AtenuacionFO, Datos.Lista_AtenuacionFO);
}
