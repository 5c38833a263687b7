// The channel-plan window's edits: copy and paste of channels, adding a plan (empty or as a copy
// of another), adding, deleting and editing channels, deleting a plan. Every change goes into the
// window's plan store through its facade; the lists are then rebuilt from the store.
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <cstring>

#include "Datalogs_interfaz.h"
#include "Dialogos.h"
#include "Globales.h"
#include "Numeros.h"
#include "Reloj.h"
#include "Textos.h"
#include "Textos_Pantalla.h"
#include "Unit_canal.h"
#include "Unit_plan.h"
#include "Ventana_PlanesCanales.h"

namespace {
// This column of a plan row holds the plan's channel count as text, read with toInt.
constexpr int Columna_Canales = 1;
// How long the paste and the new plan wait before the lists are rebuilt.
constexpr int Pausa_Pegar_ms = 500;
constexpr int Pausa_Nuevo_Plan_ms = 200;

void Aviso(const std::string& texto) {
  Dialogos_Programa().Caja_Mensaje(texto, "", Botones_Dialogo::Aceptar, Icono_Dialogo::Aviso);
}

// Divides by 1000 for Formatear_Real at two decimals, so 950000 kHz becomes 950 MHz.
QString MHz(uint32_t khz) { return QString::fromStdString(Formatear_Real(khz * 0.001, 2)); }
}  // namespace

// Only the first Canales_Copiados entries belong to the current copy. Any of them above
// Max_Frecuencia_Terrestre refuses a terrestrial paste.
bool TVentana_PlanesCanales::Revisa_Frecuencias_Clipboard() const {
  for (int i = 0; i < Canales_Copiados; ++i)
    if (Portapapeles[size_t(i)].Frecuencia > Max_Frecuencia_Terrestre) return false;
  return true;
}

void TVentana_PlanesCanales::Recargar(int fila) {
  // The order matters. The current plan's channels are sorted in the store before the lists are
  // cleared and rebuilt from it. Only then are the page, the plan row (fila is -1 when none was
  // selected), saving and the buttons restored.
  Interfaz->Planes->Ordenar_Canales(Plan_Actual - 1);
  Limpiar_Planes();
  CargarPlanes();
  Mostrar_Pagina(Banda_Actual);
  Seleccionar_Plan(fila, true);
  Habilitar_Guardado();
  Config_Botones();
}

// ---- Copy and paste -----------------------------------------------------------------------

void TVentana_PlanesCanales::CopiarExecute() {
  Canales_Copiados = 0;
  const TDatalogs_planes& planes = *Interfaz->Planes;
  const uint32_t primero = planes.Indice_Primer_Canal(uint32_t(Plan_Actual - 1));
  const bool sat = PageControl->currentIndex() == 1;
  // The band comes from the page shown, so that a paste into the other band can be refused.
  Banda_Copiada = sat ? 1 : 0;
  const QTreeWidget* lista = Lista_Canales(Banda_Copiada);
  for (int r = 0; r < lista->topLevelItemCount(); ++r) {
    if (!lista->topLevelItem(r)->isSelected()) continue;
    // Row r of the channel list is store channel primero + r. Copying stops at the store's end or
    // when the clipboard is full, dropping any later selected rows.
    const uint32_t indice = primero + uint32_t(r);
    if (indice >= planes.Num_Canales || size_t(Canales_Copiados) >= Portapapeles.size()) break;
    Portapapeles[size_t(Canales_Copiados++)] = planes.Tabla_Canales[indice];
  }
  Config_Botones();
}

void TVentana_PlanesCanales::PegarExecute() {
  const TDatalogs_planes& planes = *Interfaz->Planes;
  // A Plan_Actual outside 1..Num_Planes counts as a plan holding no channels.
  const int en_plan = Plan_Actual >= 1 && uint32_t(Plan_Actual) <= planes.Num_Planes
                          ? planes.Tabla_Planes[Plan_Actual - 1].Num_Canales
                          : 0;
  // The paste is all or nothing. If the plan's channels plus the copied ones exceed
  // Max_Canales_Plan, nothing is added.
  if (en_plan + Canales_Copiados > Max_Canales_Plan) {
    Aviso(Textos.Maximo_Canales);
    return;
  }
  const int primero = int(planes.Indice_Primer_Canal(uint32_t(Plan_Actual - 1)));
  auto pegar = [&] {
    for (int i = 0; i < Canales_Copiados; ++i) {
      const Tipo_Canal& c = Portapapeles[size_t(i)];
      // Names are fixed char arrays, so each is cut at its first NUL or at the array's size,
      // whichever comes first.
      Interfaz->Anhadir_Canal(Banda_Actual, Plan_Actual - 1,
                              std::string(c.Nombre, strnlen(c.Nombre, sizeof c.Nombre)),
                              c.Frecuencia, c.Alimentacion, c.Ancho_Banda, 0, primero,
                              Plan_Actual - 1);
    }
  };
  bool pegado = false;
  if (Banda_Actual == 0) {
    if (Banda_Copiada == 1)
      Aviso(Textos.Satelite_En_Terrestre);
    else if (!Revisa_Frecuencias_Clipboard())
      Aviso(Textos.Frecuencia_Incorrecta);
    else
      pegar(), pegado = true;
  } else {
    if (Banda_Copiada == 0)
      Aviso(Textos.Terrestre_En_Satelite);
    else
      pegar(), pegado = true;
  }
  // A refused paste still re-sorts and rebuilds the lists. The last plan row is then selected, not
  // necessarily the plan pasted into.
  Interfaz->Planes->Ordenar_Canales(Plan_Actual - 1);
  Limpiar_Planes();
  Pausar(Pausa_Pegar_ms);
  CargarPlanes();
  Mostrar_Pagina(Banda_Actual);
  Seleccionar_Plan(Lista_Planes_Actual->topLevelItemCount() - 1, true);
  // Pasted channels are a change to save like any other.
  if (pegado) Habilitar_Guardado();
}

// ---- Plans --------------------------------------------------------------------------------

void TVentana_PlanesCanales::AnhadirPlanExecute() {
  TVentana_Plan& dialogo = Dialogo_Plan(this);
  dialogo.RadioButton1->setChecked(true);
  dialogo.RadioButton2->setChecked(false);
  size_t n = 0;
  // The dialog receives every existing plan name from both bands, padded with " " up to its
  // array's size. Its combo lists only the current band's plans.
  for (QTreeWidget* l : {ListaPlanes_Terrestre, ListaPlanes_Satelite})
    for (int r = 0; r < l->topLevelItemCount() && n < dialogo.Planes_Existentes.size(); ++r)
      dialogo.Planes_Existentes[n++] = l->topLevelItem(r)->text(0);
  for (; n < dialogo.Planes_Existentes.size(); ++n) dialogo.Planes_Existentes[n] = QStringLiteral(" ");
  dialogo.Combo_Planes->clear();
  for (int r = 0; r < Lista_Planes_Actual->topLevelItemCount(); ++r)
    dialogo.Combo_Planes->addItem(Lista_Planes_Actual->topLevelItem(r)->text(0));
  dialogo.Combo_Planes->setCurrentIndex(dialogo.Combo_Planes->count() > 0 ? 0 : -1);

  if (dialogo.Mostrar()) {
    const std::string nombre =
        Traduce_al_medidor(Traduce_del_ruso(De_Pantalla(dialogo.Edit_Nombre->text())));
    const bool anhadido = Interfaz->Anhadir_Plan(Banda_Actual, nombre);
    bool fallo = false;
    const int posicion = dialogo.Combo_Planes->currentIndex();
    // Channels are copied only when the store accepted the plan, RadioButton1 is checked (the
    // default set above) and a source plan is chosen.
    if (anhadido && dialogo.RadioButton1->isChecked() && posicion >= 0) {
      QTreeWidgetItem* fuente = Lista_Planes_Actual->topLevelItem(posicion);
      // Store plan numbers put the terrestrial plans first. With 5 terrestrial plans, satellite
      // row 2 is plan 2 + 5 + 1 = 8.
      const int plan_fuente = posicion + Banda_Actual * Planes_Terrestres + 1;
      const int cuenta = fuente ? fuente->text(Columna_Canales).toInt() : 0;
      // The list has not been rebuilt yet, so its row count N is the new plan's 0-based place in
      // its band. This is the same numbering Anhadir_Canal gets elsewhere as Plan_Actual - 1.
      const int nuevo = Lista_Planes_Actual->topLevelItemCount() + Banda_Actual * Planes_Terrestres;
      // Copying stops at the first channel the store refuses. The channels after it are left out,
      // and Limite_Alcanzado is shown once.
      for (int canal = 1; canal <= cuenta && !fallo; ++canal) {
        uint32_t frecuencia = 0;
        std::string nombre_canal;
        uint8_t alimentacion = 0, orden = 0, reservado[2] = {};
        uint16_t ancho = 0;
        Interfaz->Datos_Canal_Plan(plan_fuente, canal, frecuencia, nombre_canal, alimentacion,
                                   ancho, orden, reservado);
        fallo = !Interfaz->Anhadir_Canal(Banda_Actual, nuevo, nombre_canal, frecuencia,
                                         alimentacion, ancho, reservado[0] | reservado[1] << 8,
                                         0, 0);
      }
    }
    if (anhadido) {
      // The window's counters follow only a plan the store accepted.
      ++(Banda_Actual == 1 ? Planes_Satelite : Planes_Terrestres);
      ++Total_Planes;
    }
    if (fallo) ShowMessage(Textos.Limite_Alcanzado);
    Limpiar_Planes();
    Pausar(Pausa_Nuevo_Plan_ms);
    CargarPlanes();
    Mostrar_Pagina(Banda_Actual);
    Seleccionar_Plan(Lista_Planes_Actual->topLevelItemCount() - 1, true);
  }
  Habilitar_Guardado();
  Config_Botones();
}

void TVentana_PlanesCanales::BorrarPlanExecute() {
  Interfaz->Borrar_Plan(Banda_Actual, Plan_Actual);
  // After the store deletes the plan, the window's counters follow. The first remaining plan is
  // then selected if there is one.
  if (Banda_Actual == 1) {
    --Planes_Satelite;
    Planes_Usuario_Satelite = 0;
  } else {
    --Planes_Terrestres;
    Planes_Usuario_Terrestres = 0;
  }
  --Total_Planes;
  Limpiar_Planes();
  CargarPlanes();
  Mostrar_Pagina(Banda_Actual);
  if (Lista_Planes_Actual->topLevelItemCount() > 0) Seleccionar_Plan(0, false);
  Habilitar_Guardado();
  Config_Botones();
}

// ---- Channels -----------------------------------------------------------------------------

void TVentana_PlanesCanales::Preparar_Canal() {
  TVentana_Canal& dialogo = Dialogo_Canal(this);
  dialogo.Banda = Banda_Actual;
  // The terrestrial power list is fixed at its first entry and disabled. For a satellite plan, the
  // list is enabled and the dialog gets the plan's first channel frequency (0 without channels),
  // which Limites_Banda uses to choose C, Ku or the whole range.
  if (Banda_Actual == 0) {
    Llenar_Alimentacion_Terrestre(dialogo.Combo_Alimentacion);
    dialogo.Combo_Alimentacion->setCurrentIndex(0);
    dialogo.Combo_Alimentacion->setEnabled(false);
  } else {
    Llenar_Alimentacion_Satelite(dialogo.Combo_Alimentacion);
    dialogo.Combo_Alimentacion->setCurrentIndex(0);
    dialogo.Combo_Alimentacion->setEnabled(true);
    QTreeWidgetItem* plan = Plan_Seleccionado();
    uint32_t primera = 0;
    if (plan && plan->text(Columna_Canales).toInt() >= 1) {
      std::string nombre;
      uint8_t alimentacion = 0, orden = 0, reservado[2] = {};
      uint16_t ancho = 0;
      Interfaz->Datos_Canal_Plan(Plan_Actual, 1, primera, nombre, alimentacion, ancho, orden,
                                 reservado);
    }
    dialogo.Frecuencia_Primer_Canal = primera;
  }
}

// For a satellite plan, the combo position is turned into a stored code by
// Codigo_Alimentacion_Satelite. For a terrestrial plan, the position itself is the code.
int TVentana_PlanesCanales::Codigo_Elegido(int codigo_guardado, bool editando) const {
  const TVentana_Canal& dialogo = *Ventana_Canal;
  // The terrestrial list cannot be changed: an edited channel keeps its own code.
  if (Banda_Actual == 0) return editando ? codigo_guardado : dialogo.Posicion_Alimentacion();
  return Codigo_Alimentacion_Satelite(dialogo.Posicion_Alimentacion());
}

void TVentana_PlanesCanales::AnhadirCanalExecute() {
  QTreeWidgetItem* plan = Plan_Seleccionado();
  const int fila = plan ? Lista_Planes_Actual->indexOfTopLevelItem(plan) : -1;
  Preparar_Canal();
  TVentana_Canal& dialogo = *Ventana_Canal;
  // The fields are cleared so a new channel never starts from the values of the last edit.
  dialogo.Edit_BW->clear();
  dialogo.Edit_Frecuencia->clear();
  dialogo.Edit_Nombre->clear();
  dialogo.Editando = false;
  if (dialogo.Mostrar()) {
    const int primero = int(Interfaz->Planes->Indice_Primer_Canal(uint32_t(Plan_Actual - 1)));
    // The channel goes into the plan's run starting at its first store index. Recargar then sorts
    // it into place.
    Interfaz->Anhadir_Canal(Banda_Actual, Plan_Actual - 1, dialogo.Nombre(), dialogo.Frecuencia_kHz(),
                            uint8_t(Codigo_Elegido(0, false)), dialogo.Ancho_Banda_kHz(), 0,
                            primero, Plan_Actual - 1);
  }
  Recargar(fila);
}

void TVentana_PlanesCanales::BorrarCanalExecute() {
  QTreeWidgetItem* plan = Plan_Seleccionado();
  const int fila = plan ? Lista_Planes_Actual->indexOfTopLevelItem(plan) : -1;
  // From the last row back, so the numbers of the rows still to delete stay valid.
  for (int r = Lista_Canales_Actual->topLevelItemCount() - 1; r >= 0; --r)
    if (Lista_Canales_Actual->topLevelItem(r)->isSelected())
      Interfaz->Borrar_Canal(Banda_Actual, Plan_Actual, r + 1);
  // The lists are rebuilt whether or not the dialog was accepted.
  Recargar(fila);
}

void TVentana_PlanesCanales::EditarCanalExecute() {
  QTreeWidgetItem* plan = Plan_Seleccionado();
  if (!Es_Plan_Usuario(plan)) return;
  const int fila = Lista_Planes_Actual->indexOfTopLevelItem(plan);
  int p = -1;
  // Only the first selected row is edited.
  for (int r = 0; r < Lista_Canales_Actual->topLevelItemCount() && p < 0; ++r)
    if (Lista_Canales_Actual->topLevelItem(r)->isSelected()) p = r;
  if (p < 0) return;
  Preparar_Canal();
  TVentana_Canal& dialogo = *Ventana_Canal;

  uint32_t frecuencia = 0;
  std::string nombre;
  uint8_t alimentacion = 0, orden = 0, reservado[2] = {};
  uint16_t ancho = 0;
  Interfaz->Datos_Canal_Plan(Plan_Actual, p + 1, frecuencia, nombre, alimentacion, ancho, orden,
                             reservado);
  dialogo.Edit_Nombre->setText(A_Pantalla(nombre));
  dialogo.Edit_Frecuencia->setText(MHz(frecuencia));
  dialogo.Edit_BW->setText(MHz(ancho));
  dialogo.Combo_Alimentacion->setCurrentIndex(
      Banda_Actual == 0 ? alimentacion : Posicion_Alimentacion_Satelite(alimentacion));
  dialogo.Editando = true;
  if (dialogo.Mostrar())
    Interfaz->Editar_Canal(Banda_Actual, Plan_Actual, p + 1, dialogo.Frecuencia_kHz(),
                           dialogo.Nombre(), uint8_t(Codigo_Elegido(alimentacion, true)),
                           dialogo.Ancho_Banda_kHz());
  Recargar(fila);
  // After the re-sort the edited channel may lie elsewhere; the row at its old place is selected.
  if (QTreeWidgetItem* r = Lista_Canales_Actual->topLevelItem(p)) {
    Lista_Canales_Actual->setCurrentItem(r);
    Lista_Canales_Actual->scrollToItem(r);
  }
}
