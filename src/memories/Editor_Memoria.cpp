// The memory editor: edit mode, adding a memory, and the choosers of the settings panel (plan,
// channel, frequency entry, tuning switch, measurement type). Every change is made in place in
// the current memory's record; the writers themselves are in Edicion_Memoria.h.
#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>

#include "Dialogos.h"
#include "Listas_Memorias.h"
#include "Numeros.h"
#include "Teclas.h"
#include "Textos_Memos.h"
#include "Textos_Pantalla.h"
#include "Ventana_MemosMacros.h"

namespace {

// The application's warning box, without a caption of its own.
void Aviso(const std::string& texto) {
  // Empty caption, an Ok button and the warning icon.
  Dialogos_Programa().Caja_Mensaje(texto, "", Botones_Dialogo::Aceptar, Icono_Dialogo::Aviso);
}

// The place of the first selected item of a list, -1 for none.
int Primer_Elegido(QTreeWidget* lista) {
  // Checks every row rather than only the current item, so a selection without focus still counts.
  for (int i = 0; i < lista->topLevelItemCount(); ++i)
    if (lista->topLevelItem(i)->isSelected()) return i;
  return -1;
}

}  // namespace

// Null when no memory is current or the index is out of range; every writer below checks for it
// first.
Tipo_Memoria* TVentana_MemosMacros::Actual() {
  return Memoria_Actual >= 0 && Memoria_Actual < Num_Memorias ? &Memorias[Memoria_Actual] : nullptr;
}

// Edit mode is tracked only by Panel3 being enabled; EditarMemoriaExecute switches both together.
bool TVentana_MemosMacros::Editando() const { return Panel3->isEnabled(); }

// Even when it is asked for, adding stays off once the table is full.
void TVentana_MemosMacros::Habilitar_AnadirMemoria(bool habilitado) {
  AnadirMemoria->setEnabled(habilitado && Num_Memorias < Max_Memorias);
}

// Actions run their Execute methods; the panel buttons call theirs directly.
void TVentana_MemosMacros::Conectar_Editor() {
  connect(AnadirMemoria, &QAction::triggered, this, [this] { AnadirMemoriaExecute(); });
  connect(EditarMemoria, &QAction::triggered, this, [this] { EditarMemoriaExecute(); });
  connect(Escribe_Plan, &QAction::triggered, this, [this] { Escribe_PlanExecute(); });
  connect(Escribe_Canal, &QAction::triggered, this, [this] { Escribe_CanalExecute(); });
  connect(Sel_ParametrosTipoMedida, &QAction::triggered, this, [this] { Sel_ParametrosTipoMedidaExecute(); });
  connect(Escribe_ParametrosTipoMedida, &QAction::triggered, this, [this] { Escribe_ParametrosTipoMedidaExecute(); });
  connect(Escribe_Unidades, &QAction::triggered, this, [this] { Escribe_UnidadesExecute(); });
  connect(Escribe_Powering, &QAction::triggered, this, [this] { Escribe_PoweringExecute(); });
  connect(BitBtn23, &QPushButton::clicked, this, [this] { BitBtn23Click(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { Escribe_FrecuenciaExecute(); });
  connect(BitBtn5, &QPushButton::clicked, this, [this] { Escribe_MedidaExecute(); });
  connect(BitBtn17, &QPushButton::clicked, this, [this] { BitBtn17Click(); });
  connect(BitBtn18, &QPushButton::clicked, this, [this] { BitBtn18Click(); });
  // A check that moves to a button runs the switch, also when a refresh of the panel moves it:
  // the switch itself acts only in edit mode.
  for (QRadioButton* r : {RadioButton_Channel, RadioButton_Freq})
    connect(r, &QRadioButton::toggled, this, [this](bool marcado) {
      if (marcado) Escribe_ModoExecute();
    });
  for (QComboBox* c : {Combo_DVBC_SymbolRate, Combo_DVBS2_SymbolRate})
    connect(c, &QComboBox::activated, this, [this, c] { Combo_DVBC_SymbolRateSelect(c); });
  for (QComboBox* c : {Combo_DVBS_SymbolRate, Combo_LNBTerr, Combo_BurstTerr, Combo_LNBSat, Combo_BurstSat})
    connect(c, &QComboBox::activated, this, [this, c] { Combo_DVBS_SymbolRateSelect(c); });
  connect(Combo_AT_Audio, &QComboBox::activated, this, [this] { Combo_AT_AudioSelect(); });
}

// Returns true to swallow the key; the numeric entries accept only what their filters allow.
bool TVentana_MemosMacros::Filtrar_Tecla_Entrada(QObject* objeto, QEvent* evento) {
  auto* edit = qobject_cast<QLineEdit*>(objeto);
  if (!edit || (edit != Edit_Frecuencia && edit != Edit_SymbolRate && edit != Edit_Audio)) return false;
  auto* tecla = static_cast<QKeyEvent*>(evento);
  const QString texto = tecla->text();
  // Keys without a character of their own (moving, Tab, Delete) and the editing shortcuts keep
  // their work; a paste is checked when the entry's Ok reads it.
  if (texto.size() != 1 || (tecla->modifiers() & Qt::ControlModifier)) return false;
  const char16_t c = texto.at(0).unicode();
  // Other control characters pass on untouched, except backspace (8) and Enter (13), which go
  // through the filters.
  if ((c < 32 && c != 8 && c != 13) || c == 127) return false;
  // The text the entry holds once the typed key replaces the selected part.
  QString resto = edit->text();
  // The filter judges the text that remains once the selection is removed, since the key will
  // replace it.
  if (edit->hasSelectedText()) resto.remove(edit->selectionStart(), edit->selectedText().size());
  // Non-ASCII characters go to the filter as 0.
  const char tecleada = c < 128 ? static_cast<char>(c) : 0;
  const char f = edit == Edit_SymbolRate ? Filtrar_Tecla_Simbolos(tecleada)
                                         : Filtrar_Tecla_Decimal(De_Pantalla(resto), tecleada, 2);
  // The filter gives 0 to drop the key, the key itself to let it through, or another character,
  // which is inserted in its place.
  if (f == 0) return true;
  if (f == tecleada) return false;
  edit->insert(QString(QLatin1Char(f)));
  return true;
}

// ---- Edit mode ----

void TVentana_MemosMacros::EditarMemoriaExecute() {
  // Editing needs exactly one selected memory.
  QTreeWidgetItem* item = Seleccion_Unica(Lista_Memos);
  if (!item) {
    ShowMessage(Textos_Memos.Ninguna_Memoria);
    return;
  }
  const QString caption = BitBtn2->text();
  // The button's caption holds the state: "Edit" enters edit mode and "Save" leaves it.
  if (caption.contains(A_Pantalla(Textos_Memos.Editar_Memoria))) {
    Panel3->setEnabled(true);
    Poner_Imagen(item, 0);
    BitBtn2->setText(A_Pantalla(Textos_Memos.Guardar_Memoria));
    Lista_Memos->setEnabled(false);
    SpeedButton3->setEnabled(false);
    EditarNombreMemo->setEnabled(false);
    BorrarMemo->setEnabled(false);
    // An FM memory's plan and tuning switch are locked as soon as the panel unlocks.
    Configurar_Panel_FrecExecute();
  } else if (caption.contains(A_Pantalla(Textos_Memos.Guardar_Memoria))) {
    Panel3->setEnabled(false);
    Poner_Imagen(item, 1);
    BitBtn2->setText(A_Pantalla(Textos_Memos.Editar_Memoria));
    Lista_Memos->setEnabled(true);
    // Adding is enabled again only if it still can be, which depends on the table not being full.
    SpeedButton3->setEnabled(AnadirMemoria->isEnabled());
    EditarNombreMemo->setEnabled(true);
    BorrarMemo->setEnabled(true);
    // A panel left open would write into the memory after edit mode ended.
    Quitar_Paneles();
    for (QFrame* f : Paneles_Edicion()) f->hide();
    Escribe_ParametrosTipoMedida->setEnabled(true);
  }
  // Set in both directions, so even an edit session with no changes marks the data modified.
  Modificada = 1;
}

// ---- Adding a memory ----

void TVentana_MemosMacros::AnadirMemoriaExecute() {
  // Guards the table bound even when the action is triggered while disabled.
  if (Num_Memorias >= Max_Memorias) return;
  const std::string nombre = Nombre_Por_Defecto("MEM", BuscaSiguienteLibre(Lista_Memos));
  // A new memory copies the last one, or the template when there is none, then gets its own name
  // and id.
  Tipo_Memoria nueva = Num_Memorias == 0 ? Plantilla_Memoria : Memorias[Num_Memorias - 1];
  Poner_Nombre(nueva.Nombre, nombre);
  nueva.Id = static_cast<uint16_t>(BuscaIdMemoLibre());
  Memorias[Num_Memorias++] = nueva;
  // Sorting moves the new memory, so its row is found again by name below.
  OrdenaMemorias();
  Ejecutar(CargarMemos);
  const int i = Busca_Memo(nombre);
  // Busca_Memo is taken to return Num_Memorias or more when the name is not found; then no row is
  // selected.
  if (i < Num_Memorias) Lista_Memos->setCurrentItem(Lista_Memos->topLevelItem(i));
  if (Num_Memorias >= Max_Memorias) AnadirMemoria->setEnabled(false);
  if (Num_Memorias > 0) {
    Panel3->show();
    BorrarMemo->setEnabled(true);
  }
  Modificada = 1;
}

// ---- Plan and channel ----

void TVentana_MemosMacros::Sel_PlanExecute() {
  // Only one floating panel is shown at a time.
  Quitar_Paneles();
  Cargar_Planes();
  Panel_Planes->show();
  Panel_Planes->raise();
}

void TVentana_MemosMacros::BitBtn23Click() {
  // Without a selected plan the click does nothing.
  if (Primer_Elegido(ListView_Planes) >= 0) Ejecutar(Escribe_Plan);
}

void TVentana_MemosMacros::Escribe_PlanExecute() {
  Tipo_Memoria* m = Actual();
  const int plan = Primer_Elegido(ListView_Planes);
  // Needs a current memory and a selected plan.
  if (!m || plan < 0) return;
  ::Escribe_Plan(*m, Planes(), plan);
  Configurar_Panel_FrecExecute();
  Configurar_Panel_MedidasExecute();
  Quitar_Paneles();
}

void TVentana_MemosMacros::Label_CanalClick() {
  const Tipo_Memoria* m = Actual();
  if (!m) return;
  Quitar_Paneles();
  // When Modo gives 1, the label's text is offered in the frequency entry; otherwise the plan's
  // channel list is opened.
  if (Modo(*m) == 1) {
    Edit_Frecuencia->setText(Label_Canal->text());
    Panel_Frecuencia->show();
    Panel_Frecuencia->raise();
    Edit_Frecuencia->setFocus();
    Edit_Frecuencia->selectAll();
  } else {
    Cargar_Canales();
    Panel_Canales->show();
    Panel_Canales->raise();
  }
}

// The frequency label is refreshed by Configurar_Panel_FrecExecute after the channel's frequency
// is written.
void TVentana_MemosMacros::Escribe_CanalExecute() {
  Tipo_Memoria* m = Actual();
  const int canal = Primer_Elegido(ListView_Canales);
  if (!m || canal < 0) return;
  ::Escribe_Canal(*m, Planes(), canal);
  Panel_Canales->hide();
  Configurar_Panel_FrecExecute();
}

// ---- Frequency entry ----

bool TVentana_MemosMacros::Corrige_Frecuencia(uint32_t& khz) {
  const Tipo_Memoria* m = Actual();
  if (!m) return false;
  const Frecuencia_Escrita f = Comprueba_Frecuencia(De_Pantalla(Edit_Frecuencia->text()), Banda(*m));
  // The limit passed, for the message; an accepted value gives a text that goes unused.
  const std::string limite = Real_A_Texto(f.kHz / 1000.0);
  switch (f.Estado) {
    case Estado_Frecuencia::Aceptada: khz = f.kHz; return true;
    case Estado_Frecuencia::Sin_Valor: Aviso(Mensajes_Memos[Msg_Indicar_Frecuencia]); return false;
    case Estado_Frecuencia::Mayor: Aviso(Mensajes_Memos[Msg_Frecuencia_Mayor] + " " + limite); break;
    case Estado_Frecuencia::Menor: Aviso(Mensajes_Memos[Msg_Frecuencia_Menor] + " " + limite); break;
  }
  // The entry offers the limit passed, so a second Ok stores it.
  Edit_Frecuencia->setText(A_Pantalla(Formatear_Real(f.kHz / 1000.0, 1)));
  return false;
}

void TVentana_MemosMacros::Escribe_FrecuenciaExecute() {
  Tipo_Memoria* m = Actual();
  uint32_t khz = 0;
  // On a rejected value the panel stays open, holding the limit Corrige_Frecuencia put there.
  if (!m || !Corrige_Frecuencia(khz)) return;
  m->Frecuencia = khz;
  Label_Canal->setText(A_Pantalla(Busca_Frecuencia(*m)));
  Panel_Frecuencia->hide();
  // A new satellite frequency can move across 11700000 kHz, so the low-band bit is computed again.
  if (Banda(*m) == Banda_Satelite) Poner_Banda_Baja(*m);
}

// ---- Tuning switch ----

void TVentana_MemosMacros::Escribe_ModoExecute() {
  Tipo_Memoria* m = Actual();
  // marca_modo_ is true only while this body runs, also when it does nothing.
  marca_modo_ = true;
  // Outside edit mode, radio changes made by a refresh write nothing.
  if (m && Editando()) {
    if (RadioButton_Freq->isChecked()) {
      Sintoniza_Por_Frecuencia(*m, Planes());
      Label_Canal->setText(A_Pantalla(Busca_Frecuencia(*m)));
    } else if (RadioButton_Channel->isChecked()) {
      Sintoniza_Por_Canal(*m, Planes(), De_Pantalla(Label_Canal->text()));
      // After the switch, the label shows the nearest channel instead of the frequency.
      Label_Canal->setText(A_Pantalla(Busca_Canal(*m, Planes())));
    }
    Configurar_Panel_FrecExecute();
    Configurar_Panel_MedidasExecute();
    // The band selection panel is hidden after a switch.
    Panel_Sel_Banda->hide();
  }
  marca_modo_ = false;
}

// ---- Measurement type ----

void TVentana_MemosMacros::Sel_MedidaExecute() {
  const Tipo_Memoria* m = Actual();
  if (!m) return;
  Quitar_Paneles();
  ListView_Medidas->clear();
  // The list depends on the memory's band; FM gives an empty list.
  for (const std::string& medida : Medidas_Banda(Banda(*m), Textos_Memos.Analogico))
    new QTreeWidgetItem(ListView_Medidas, {A_Pantalla(medida)});
  Panel_Seleccion_Medida->show();
  Panel_Seleccion_Medida->raise();
}

void TVentana_MemosMacros::Escribe_MedidaExecute() {
  Tipo_Memoria* m = Actual();
  if (!m) return;
  const int item = Primer_Elegido(ListView_Medidas);
  // Reset before the writer, since a new satellite type rewrites the parameter bytes that include
  // DiSEqC's.
  if (item >= 0 && Banda(*m) == Banda_Satelite) Combo_Diseqc->setCurrentIndex(0);
  ::Escribe_Medida(*m, item);
  Panel_Seleccion_Medida->hide();
  // With no item chosen, only the screen value and the panel's hiding take effect; the panels are
  // not rebuilt.
  if (item < 0) return;
  Configurar_Panel_MedidasExecute();
  Configurar_Panel_FrecExecute();
}
