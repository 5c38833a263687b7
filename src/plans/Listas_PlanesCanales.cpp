// The channel-plan window's lists: the plans of both bands and the channels of the selected plan,
// selection, the page change, the enabled state of the actions, keys and mouse.
#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include "Datalogs_interfaz.h"
#include "Estructurasdatos.h"
#include "Globales.h"
#include "Numeros.h"
#include "Textos.h"
#include "Textos_Pantalla.h"
#include "Ventana_PlanesCanales.h"

namespace {
// Index of the column that holds a plan row's channel count. CargarPlanes builds each plan row as
// {caption, count}, and Plan_Elegido and Config_Botones read the count back from this column with
// toInt.
constexpr int Columna_Canales = 1;  // the plan row's channel count
// These are stored as Qt::UserRole data in column 0 of each plan row, chosen from bit 0 of the
// plan's indicadores. Es_Plan_Usuario treats any other value, including a row with no data (toInt
// gives 0), as not a user plan.
constexpr int Dato_Usuario = 1, Dato_Fabrica = 2;
// Dynamic property used as a busy flag on both channel lists. Poner_Ocupado writes it and
// Listas_Ocupadas reads it.
const char* const Propiedad_Tag = "Tag";

// Codes outside the Alimentacion table are shown as the bare number; with a table of size 3, code
// 3 shows "3". Entries are converted as Latin-1 with their explicit length, so they need no
// terminator.
QString Texto_Alimentacion(int codigo) {
  if (codigo < 0 || codigo >= int(Alimentacion.size())) return QString::number(codigo);
  return QString::fromLatin1(Alimentacion[size_t(codigo)].data(),
                             qsizetype(Alimentacion[size_t(codigo)].size()));
}

// The multiplication by 0.001 is done in double, so 474500 becomes 474.5 before Formatear_Real
// formats it with 2 as its second argument. Channel bandwidths go through this too.
QString MHz(uint32_t khz) { return QString::fromStdString(Formatear_Real(khz * 0.001, 2)); }

// "dd/mm/yyyy" as the North-American region writes it: "mm/dd/yyyy".
std::string Fecha_USA(const std::string& fecha) {
  // trozo gives "" when the start lies past the end, and substr trims the count. A 5-character
  // date therefore gives "mm/dd/" with an empty year.
  auto trozo = [&](size_t desde, size_t n) { return desde < fecha.size() ? fecha.substr(desde, n) : ""; };
  return trozo(3, 2) + "/" + trozo(0, 2) + "/" + trozo(6, 4);
}
}  // namespace

// Only 1 picks the satellite list; any other band value gives the terrestrial one.
QTreeWidget* TVentana_PlanesCanales::Lista_Planes(int banda) const {
  return banda == 1 ? ListaPlanes_Satelite : ListaPlanes_Terrestre;
}

QTreeWidget* TVentana_PlanesCanales::Lista_Canales(int banda) const {
  return banda == 1 ? ListaCanales_Satelite : ListaCanales_Terrestre;
}

// The flag is written to both lists together, which is why Listas_Ocupadas can read the
// terrestrial list alone.
void TVentana_PlanesCanales::Poner_Ocupado(bool ocupado) {
  for (QTreeWidget* l : {ListaCanales_Terrestre, ListaCanales_Satelite})
    l->setProperty(Propiedad_Tag, ocupado ? 1 : 0);
}

bool TVentana_PlanesCanales::Listas_Ocupadas() const {
  return ListaCanales_Terrestre->property(Propiedad_Tag).toInt() == 1;
}

// Keys and double-clicks go through here, so they obey the enabled state Config_Botones computed;
// a disabled action is silently ignored.
void TVentana_PlanesCanales::Ejecutar(QAction* accion) {
  if (accion->isEnabled()) accion->trigger();
}

// Counts whole selected rows from the selection model, not selected items.
int TVentana_PlanesCanales::Filas_Seleccionadas(const QTreeWidget* lista) const {
  return int(lista->selectionModel()->selectedRows().size());
}

// Returns null for zero or for several selected plans, so callers act only on a single plan.
QTreeWidgetItem* TVentana_PlanesCanales::Plan_Seleccionado() const {
  const QList<QTreeWidgetItem*> filas = Lista_Planes_Actual->selectedItems();
  return filas.size() == 1 ? filas.first() : nullptr;
}

bool TVentana_PlanesCanales::Es_Plan_Usuario(const QTreeWidgetItem* fila) const {
  return fila && fila->data(0, Qt::UserRole).toInt() == Dato_Usuario;
}

// ---- Filling ------------------------------------------------------------------------------

void TVentana_PlanesCanales::CargarPlanes() {
  // Both user-plan counters are recounted from scratch in the loop below.
  Planes_Usuario_Terrestres = Planes_Usuario_Satelite = 0;
  // Cabecera[0] is reordered for the USA zone, then Cabecera[1] is appended after a space.
  const std::string fecha = Zona_USA ? Fecha_USA(Cabecera[0]) : Cabecera[0];
  Edit1->setText(A_Pantalla(fecha + " " + Cabecera[1]));

  int cuenta = 0;
  // Plans are numbered from 1, so plan n's name is (*nombres)[n-1].
  const std::vector<std::string>* nombres = Interfaz->Lista_Planes(cuenta);
  QList<QTreeWidgetItem*> filas[2];
  for (int plan = 1; plan <= cuenta; ++plan) {
    uint16_t num_canales = 0, indicadores = 0;
    uint8_t numero = 0, reservado[2] = {};
    uint32_t direccion = 0;
    std::string nombre;
    Interfaz->Datos_Plan(plan, num_canales, indicadores, numero, reservado, nombre, direccion);
    const bool sat = indicadores & 2;
    const std::string caption =
        Traduce(Codigo_Idioma, Traduce_del_medidor((*nombres)[size_t(plan - 1)]));
    auto* fila = new QTreeWidgetItem({A_Pantalla(caption), QString::number(num_canales)});
    const bool usuario = indicadores & 1;
    fila->setData(0, Qt::UserRole, usuario ? Dato_Usuario : Dato_Fabrica);
    if (usuario) ++(sat ? Planes_Usuario_Satelite : Planes_Usuario_Terrestres);
    // Rows are gathered per band and added in one call each, keeping the interface's order within
    // each band.
    filas[sat ? 1 : 0].append(fila);
  }
  ListaPlanes_Terrestre->addTopLevelItems(filas[0]);
  ListaPlanes_Satelite->addTopLevelItems(filas[1]);

  // Opens the terrestrial page with PageControl's signals blocked.
  Mostrar_Pagina(0);
  // While the lists are busy, the add-plan buttons keep their current state.
  if (!Listas_Ocupadas()) Habilitar_Anhadir_Planes();
}

void TVentana_PlanesCanales::Habilitar_Anhadir_Planes() {
  // Both the per-band and the window-wide limit must hold. Once Total_Planes reaches
  // Max_Planes_Ventana, both buttons are disabled whatever the band counts are.
  const bool cabe_total = Total_Planes < Max_Planes_Ventana;
  Boton_AddPlan_Terrestre->setEnabled(Planes_Terrestres < Max_Planes_Banda && cabe_total);
  Boton_AddPlan_Satelite->setEnabled(Planes_Satelite < Max_Planes_Banda && cabe_total);
}

// Reads channels 1..cuenta of Plan_Actual, so the caller must set Plan_Actual first, as
// Plan_Elegido does. banda only picks the list to fill.
void TVentana_PlanesCanales::CargarCanales(int banda, int cuenta) {
  QTreeWidget* lista = Lista_Canales(banda);
  QList<QTreeWidgetItem*> filas;
  for (int canal = 1; canal <= cuenta; ++canal) {
    uint32_t frecuencia = 0;
    std::string nombre;
    uint8_t alimentacion = 0, orden = 0, reservado[2] = {};
    uint16_t ancho = 0;
    Interfaz->Datos_Canal_Plan(Plan_Actual, canal, frecuencia, nombre, alimentacion, ancho, orden,
                               reservado);
    filas.append(new QTreeWidgetItem({QString::number(orden), A_Pantalla(nombre), MHz(frecuencia),
                                      Texto_Alimentacion(alimentacion), MHz(ancho)}));
  }
  {
    // Rows are added with the list's signals blocked; the blocker ends at the closing brace,
    // before setCurrentItem below.
    const QSignalBlocker bloqueo(lista);
    lista->addTopLevelItems(filas);
  }
  // The first row comes selected; its selection runs the channel-selection handler.
  if (!filas.isEmpty()) lista->setCurrentItem(filas.first());
  if (!Listas_Ocupadas()) Config_Botones();
}

// With the signals blocked, whatever is connected to PageControl does not run, so Banda_Actual and
// the current-list fields stay as they were.
void TVentana_PlanesCanales::Mostrar_Pagina(int banda) {
  const QSignalBlocker bloqueo(PageControl);
  PageControl->setCurrentIndex(banda);
}

void TVentana_PlanesCanales::Limpiar_Planes() {
  // Unselected first, so each page's channel list goes with its plan as the user would see it.
  for (QTreeWidget* l : {ListaPlanes_Terrestre, ListaPlanes_Satelite}) {
    l->clearSelection();
    // Only rows are removed; the plan counters are left untouched.
    l->clear();
  }
}

// An out-of-range row gives a null item and nothing happens; scrolling is optional.
void TVentana_PlanesCanales::Seleccionar_Plan(int fila, bool desplazar) {
  QTreeWidgetItem* item = Lista_Planes_Actual->topLevelItem(fila);
  if (!item) return;
  Lista_Planes_Actual->setCurrentItem(item);
  if (desplazar) Lista_Planes_Actual->scrollToItem(item);
}

// ---- Selection and page change --------------------------------------------------------------

void TVentana_PlanesCanales::ListaPlanes_TerrestreSelectItem(QTreeWidgetItem* Item, bool Selected) {
  Plan_Elegido(0, Item, Selected);
}

void TVentana_PlanesCanales::ListaPlanes_SateliteSelectItem(QTreeWidgetItem* Item, bool Selected) {
  Plan_Elegido(1, Item, Selected);
}

// Plan_Actual numbers satellite plans after the terrestrial ones. With Planes_Terrestres 5, the
// third satellite row (index 2) gives 2+1+5 = 8, and the third terrestrial row gives 3.
void TVentana_PlanesCanales::Plan_Elegido(int banda, QTreeWidgetItem* Item, bool Selected) {
  QTreeWidget* canales = Lista_Canales(banda);
  if (Selected && Item) {
    Plan_Actual = Lista_Planes(banda)->indexOfTopLevelItem(Item) + 1 + (banda ? Planes_Terrestres : 0);
    // The channel count comes from the plan row itself, not from the interface.
    const int cuenta = Item->text(Columna_Canales).toInt();
    // Cleared first, so the new plan's channels are not appended to the previous plan's.
    canales->clear();
    CargarCanales(banda, cuenta);
    // The list stays hidden while the lists are busy.
    canales->setVisible(!Listas_Ocupadas());
  } else {
    // Deselection only hides the band's channel list; its rows are kept.
    canales->hide();
  }
  if (!Listas_Ocupadas()) Config_Botones();
}

void TVentana_PlanesCanales::ListaCanales_TerrestreSelectItem() { Config_Botones(); }

void TVentana_PlanesCanales::PageControlChange() {
  // Any page index other than 1 counts as terrestrial.
  const int banda = PageControl->currentIndex() == 1 ? 1 : 0;
  const bool sat = banda == 1;
  Boton_ExportarTerrestre->setVisible(!sat);
  Boton_ExportarSatelite->setVisible(sat);
  (sat ? Boton_ExportarSatelite : Boton_ExportarTerrestre)->move(5, 5);
  BotonCargar->move(225, 5);
  QTreeWidget* planes = Lista_Planes(banda);
  QTreeWidget* canales = Lista_Canales(banda);
  const QList<QTreeWidgetItem*> filas = planes->selectedItems();
  if (!filas.isEmpty()) {
    canales->show();
    // The first selected row is numbered the same way as in Plan_Elegido.
    Plan_Actual = planes->indexOfTopLevelItem(filas.first()) + 1 + (sat ? Planes_Terrestres : 0);
  } else {
    canales->hide();
    // With no selection, this is the band's first plan number: Planes_Terrestres 5 gives 6 on the
    // satellite page.
    Plan_Actual = sat ? Planes_Terrestres + 1 : 1;
  }
  // Config_Botones, Plan_Seleccionado and Seleccionar_Plan read these three fields, so they must
  // be set before the call below.
  Banda_Actual = banda;
  Lista_Planes_Actual = planes;
  Lista_Canales_Actual = canales;
  Config_Botones();
}

// ---- Enabled state ------------------------------------------------------------------------

void TVentana_PlanesCanales::Config_Botones() {
  const int canales_elegidos = Filas_Seleccionadas(Lista_Canales_Actual);
  Copiar->setEnabled(canales_elegidos > 0);
  const int planes_banda = Banda_Actual == 1 ? Planes_Satelite : Planes_Terrestres;
  // Same limits as Habilitar_Anhadir_Planes, applied to the current band only.
  AnhadirPlan->setEnabled(planes_banda < Max_Planes_Banda && Total_Planes < Max_Planes_Ventana);
  QTreeWidgetItem* plan = Plan_Seleccionado();
  // Needs exactly one selected row and a single selected item; otherwise every plan- and
  // channel-editing action is disabled.
  if (Filas_Seleccionadas(Lista_Planes_Actual) != 1 || !plan) {
    for (QAction* a : {BorrarPlan, AnhadirCanal, BorrarCanal, EditarCanal, Pegar}) a->setEnabled(false);
    return;
  }
  const bool usuario = Es_Plan_Usuario(plan);
  // Every editing action below requires a plan marked Dato_Usuario.
  Pegar->setEnabled(usuario && Canales_Copiados > 0);
  AnhadirCanal->setEnabled(usuario && plan->text(Columna_Canales).toInt() < Max_Canales_Plan);
  BorrarCanal->setEnabled(usuario && canales_elegidos > 0);
  BorrarPlan->setEnabled(usuario);
  // Editing needs exactly one selected channel; deleting needs one or more.
  EditarCanal->setEnabled(usuario && canales_elegidos == 1);
}

// ---- Keys and mouse -----------------------------------------------------------------------

void TVentana_PlanesCanales::ListaPlanes_TerrestreKeyDown(int Key) {
  // The event filter calls this for both bands' plan lists.
  if (Key == Qt::Key_Delete) Ejecutar(BorrarPlan);
}

// Delete acts whatever the modifiers are, so Ctrl+Delete also deletes; C and V act only with Ctrl
// held.
void TVentana_PlanesCanales::ListaCanales_TerrestreKeyDown(int Key, Qt::KeyboardModifiers Shift) {
  if (Key == Qt::Key_Delete) Ejecutar(BorrarCanal);
  if (!(Shift & Qt::ControlModifier)) return;
  if (Key == Qt::Key_C) Ejecutar(Copiar);
  if (Key == Qt::Key_V) Ejecutar(Pegar);
}

// Besides these checks, Ejecutar also requires EditarCanal to be enabled.
void TVentana_PlanesCanales::ListaCanales_TerrestreDblClick() {
  if (Filas_Seleccionadas(Lista_Canales_Actual) > 0 && Es_Plan_Usuario(Plan_Seleccionado()))
    Ejecutar(EditarCanal);
}

// The event filter runs before the list handles the press, so this counts the selection as it was
// before the click.
void TVentana_PlanesCanales::ListaCanales_TerrestreMouseDown() {
  EditarCanal->setEnabled(Filas_Seleccionadas(ListaCanales_Terrestre) > 0 &&
                          Es_Plan_Usuario(Plan_Seleccionado()));
}

void TVentana_PlanesCanales::ListaCanales_SateliteMouseDown() {
  EditarCanal->setEnabled(Filas_Seleccionadas(ListaCanales_Satelite) > 0 &&
                          Es_Plan_Usuario(Plan_Seleccionado()));
}

// Plan-list keys are handled and then passed on. Ctrl+C and Ctrl+V on the channel lists are
// consumed. A press on an empty area of a plan list is consumed. Everything else reaches the base
// class.
bool TVentana_PlanesCanales::eventFilter(QObject* objeto, QEvent* evento) {
  const QEvent::Type tipo = evento->type();
  for (QTreeWidget* l : {ListaPlanes_Terrestre, ListaPlanes_Satelite}) {
    if (objeto == l && tipo == QEvent::KeyPress) {
      // The key is passed on afterwards (return false), so the list still moves its current row.
      ListaPlanes_TerrestreKeyDown(static_cast<QKeyEvent*>(evento)->key());
      return false;
    }
    // A press on no row leaves no plan selected, as in a list of one selection.
    if (objeto == l->viewport() && tipo == QEvent::MouseButtonPress &&
        !l->itemAt(static_cast<QMouseEvent*>(evento)->position().toPoint())) {
      l->clearSelection();
      // The press is consumed, so the list does nothing more with it.
      return true;
    }
  }
  for (QTreeWidget* l : {ListaCanales_Terrestre, ListaCanales_Satelite}) {
    if (objeto == l && tipo == QEvent::KeyPress) {
      auto* tecla = static_cast<QKeyEvent*>(evento);
      const bool atajo = (tecla->modifiers() & Qt::ControlModifier) &&
                         (tecla->key() == Qt::Key_C || tecla->key() == Qt::Key_V);
      ListaCanales_TerrestreKeyDown(tecla->key(), tecla->modifiers());
      return atajo;  // the list's own copy to the desktop clipboard does not run
    }
    // Neither presses nor double-clicks on the channel lists are consumed; they reach the base
    // class after the loop.
    if (objeto == l->viewport() && tipo == QEvent::MouseButtonPress)
      (l == ListaCanales_Terrestre) ? ListaCanales_TerrestreMouseDown()
                                    : ListaCanales_SateliteMouseDown();
    if (objeto == l->viewport() && tipo == QEvent::MouseButtonDblClick)
      ListaCanales_TerrestreDblClick();
  }
  return TVentana_Documento::eventFilter(objeto, evento);
}
