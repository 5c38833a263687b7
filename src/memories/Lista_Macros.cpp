// The macros page: the macro list, the members of the selected macro, and the macro editor (the
// check list in which a macro's members are chosen); adding, deleting and renaming macros.
//
// While a macro's members are being chosen (from Add macro or Edit macro to the Ok), the macro
// is known by its id: the memory list may change meanwhile (a memory deleted or renamed on the
// other page), so the lists are rebuilt around it and each check-list item keeps its memory's id.
#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <cstring>

#include "Dialogos.h"
#include "Listas_Memorias.h"
#include "Textos_Memos.h"
#include "Textos_Pantalla.h"
#include "Ventana_MemosMacros.h"

// Both helpers work on the fixed array and the live count, so only the first Num_Macros entries
// are used.
void TVentana_MemosMacros::OrdenaMacros() { ::OrdenaMacros(Macros.data(), Num_Macros); }

int TVentana_MemosMacros::BuscaIdMacroLibre() const {
  return ::BuscaIdMacroLibre(Macros.data(), Num_Macros);
}

int TVentana_MemosMacros::Busca_Macro(const std::string& nombre) const {
  for (int i = 0; i < Num_Macros; ++i)
    if (Nombre_Memoria(Macros[i].Nombre) == nombre) return i;
  // When no macro has the name, the result is Num_Macros, one past the last; callers compare the
  // result with Num_Macros.
  return Num_Macros;
}

void TVentana_MemosMacros::Habilitar_AnadirMacro(bool habilitado) {
  // Even when asked, the action stays off once the table is full.
  AnadirMacro->setEnabled(habilitado && Num_Macros < Max_Macros);
}

// While a macro's members are being chosen, the list may be rebuilt or re-sorted, so Macro_Actual
// is trusted only if its id still matches; otherwise the macro is searched for by id. The result
// is -1 when no macro is being edited or when it has gone.
int TVentana_MemosMacros::Indice_Macro_Editada() const {
  if (!Editando_Macro()) return -1;
  if (Macro_Actual >= 0 && Macro_Actual < Num_Macros && Macros[Macro_Actual].Id == Id_Macro_Editada)
    return Macro_Actual;
  for (int i = 0; i < Num_Macros; ++i)
    if (Macros[i].Id == Id_Macro_Editada) return i;
  return -1;
}

// ---- The macro list ----

void TVentana_MemosMacros::CargarMacrosExecute() {
  // Items are built in array order, so item i is macro i; this is what lets Macro_Actual serve as
  // both an array index and a list row.
  Lista_Macros->clear();
  for (int i = 0; i < Num_Macros; ++i) {
    auto* item = new QTreeWidgetItem(Lista_Macros, {A_Pantalla(Nombre_Memoria(Macros[i].Nombre))});
    Poner_Imagen(item, 1);
  }
  if (Lista_Macros->topLevelItemCount() > 0) {
    Lista_Macros->setCurrentItem(Lista_Macros->topLevelItem(0));
    Macro_Actual = 0;
  }
  Quitar_Paneles();
  Panel3->setEnabled(false);
  // After each rebuild, the macro being edited is selected, marked and locked once more.
  Mantener_Edicion_Macro();
}

void TVentana_MemosMacros::Mantener_Edicion_Macro() {
  const int i = Indice_Macro_Editada();
  if (i < 0 || i >= Lista_Macros->topLevelItemCount()) return;
  QTreeWidgetItem* item = Lista_Macros->topLevelItem(i);
  Lista_Macros->setCurrentItem(item);
  Macro_Actual = i;
  // Image 0 marks the macro under edit; MemosMacrosChange looks for that image to select it again.
  Poner_Imagen(item, 0);
  for (QAction* a : {AnadirMacro, BorrarMacro, EditarNombreMacro}) a->setEnabled(false);
  Lista_Macros->setEnabled(false);
  Panel1->setEnabled(false);
}

void TVentana_MemosMacros::Lista_MacrosSelectItem() {
  Lista_MemosMacros->clear();
  const QList<QTreeWidgetItem*> seleccion = Lista_Macros->selectedItems();
  if (seleccion.isEmpty()) {
    for (QAction* a : {EditarMacro, EditarNombreMacro, BorrarMacro}) a->setEnabled(false);
    return;
  }
  Macro_Actual = Lista_Macros->indexOfTopLevelItem(seleccion.front());
  // Guards against a selection that does not map to a stored macro.
  if (Macro_Actual < 0 || Macro_Actual >= Num_Macros) return;
  const Tipo_Macro& macro = Macros[Macro_Actual];
  for (int k = 0; k < macro.Num_Memorias && k < Max_Miembros; ++k)
    Lista_MemosMacros->addItem(A_Pantalla(Busca_Memo(macro.Memorias[k])));
  // With more than one item selected, the three actions keep their previous state.
  if (seleccion.size() == 1)
    for (QAction* a : {EditarMacro, EditarNombreMacro, BorrarMacro}) a->setEnabled(true);
}

// ---- Choosing a macro's members ----

void TVentana_MemosMacros::Llenar_Lista_MemosTotal(const std::function<bool(const Tipo_Memoria&)>& marcado) {
  // llenando_ is raised while code writes the check states, so these changes can be told apart
  // from the user's clicks.
  llenando_ = true;
  Lista_MemosTotal->clear();
  for (int i = 0; i < Num_Memorias; ++i) {
    auto* item = new QTreeWidgetItem(Lista_MemosTotal, {A_Pantalla(Nombre_Memoria(Memorias[i].Nombre))});
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, marcado(Memorias[i]) ? Qt::Checked : Qt::Unchecked);
    // Each item keeps its memory's id, so Escribe_MemosExecute stores ids rather than list
    // positions.
    item->setData(0, Qt::UserRole, Memorias[i].Id);
  }
  llenando_ = false;
}

int TVentana_MemosMacros::Marcados() const {
  int n = 0;
  for (int i = 0; i < Lista_MemosTotal->topLevelItemCount(); ++i)
    n += Lista_MemosTotal->topLevelItem(i)->checkState(0) == Qt::Checked;
  return n;
}

void TVentana_MemosMacros::AnadirMacroExecute() {
  if (Num_Memorias == 0) {
    ShowMessage(Textos_Memos.Sin_Memorias);
    return;
  }
  if (Num_Macros >= Max_Macros) return;
  Panel1->setEnabled(false);
  BitBtn8->setText(A_Pantalla(Textos_Memos.Seleccionar_Todo));

  // A copy of the last macro, under the next default name, a free id and no members. The whole
  // name is written, so that a last macro of 8 characters leaves none of them behind.
  Tipo_Macro nueva{};
  // The new macro starts as a copy of the last one for its other fields; the name and members are
  // overwritten next.
  if (Num_Macros > 0) nueva = Macros[Num_Macros - 1];
  Poner_Nombre(nueva.Nombre, Nombre_Por_Defecto("MAC", BuscaSiguienteLibre(Lista_Macros)));
  nueva.Id = static_cast<uint8_t>(BuscaIdMacroLibre());
  Vaciar_Miembros(nueva);
  // It is appended unsorted, so it is the last item and has the largest index.
  Macros[Num_Macros++] = nueva;

  // Unsorted until its Ok, the new macro is the last item; the rebuild selects and marks it.
  Id_Macro_Editada = nueva.Id;
  // The rebuild runs Mantener_Edicion_Macro, which finds the new macro by its id and sets
  // Macro_Actual to it; the line below relies on that.
  Ejecutar(CargarMacros);
  for (QAction* a : {AnadirMacro, BorrarMacro, EditarMacro, EditarNombreMacro}) a->setEnabled(false);
  Lista_Macros->setEnabled(false);

  const Tipo_Macro& macro = Macros[Macro_Actual];
  Llenar_Lista_MemosTotal([&macro](const Tipo_Memoria& m) { return Esta_enMacro(macro, m.Id); });
  Panel5->show();
  Panel5->raise();
  // Ok stays off until Lista_MemosTotalClick counts at least one checked memory.
  BitBtn7->setEnabled(false);
  Modificada = 1;
}

void TVentana_MemosMacros::EditarMacroExecute() {
  QTreeWidgetItem* item = Seleccion_Unica(Lista_Macros);
  if (!item || Macro_Actual < 0 || Macro_Actual >= Num_Macros) {
    ShowMessage(Textos_Memos.Ninguna_Macro);
    return;
  }
  Poner_Imagen(item, 0);
  // From here on the macro is known by this id, not by its index.
  Id_Macro_Editada = Macros[Macro_Actual].Id;
  Panel5->show();
  Panel5->raise();
  Panel1->setEnabled(false);
  for (QAction* a : {AnadirMacro, EditarNombreMacro, BorrarMacro}) a->setEnabled(false);
  Lista_Macros->setEnabled(false);
  const Tipo_Macro& macro = Macros[Macro_Actual];
  Llenar_Lista_MemosTotal([&macro](const Tipo_Memoria& m) { return Esta_enMacro(macro, m.Id); });
  Modificada = 1;
}

void TVentana_MemosMacros::Lista_MemosTotalClick() {
  const int marcados = Marcados();
  if (marcados >= 1) BitBtn7->setEnabled(true);
  // Above 250 members, the last checked item in list order is unchecked. That need not be the item
  // just clicked: for example, 251 checks go back to 250 by clearing the lowest one.
  if (marcados <= Max_Miembros) return;
  for (int i = Lista_MemosTotal->topLevelItemCount() - 1; i >= 0; --i) {
    QTreeWidgetItem* item = Lista_MemosTotal->topLevelItem(i);
    if (item->checkState(0) != Qt::Checked) continue;
    llenando_ = true;
    item->setCheckState(0, Qt::Unchecked);
    llenando_ = false;
    break;
  }
  ShowMessage(Textos_Memos.Maximo_250);
}

void TVentana_MemosMacros::BitBtn8Click() {
  const QString caption = BitBtn8->text();
  const int n = Lista_MemosTotal->topLevelItemCount();
  llenando_ = true;
  if (caption == A_Pantalla(Textos_Memos.Seleccionar_Todo)) {
    // A macro takes at most 250 members: the first 250 memories.
    for (int i = 0; i < n; ++i)
      Lista_MemosTotal->topLevelItem(i)->setCheckState(0, i < Max_Miembros ? Qt::Checked : Qt::Unchecked);
    BitBtn8->setText(A_Pantalla(Textos_Memos.Anular_Seleccion));
  } else if (caption == A_Pantalla(Textos_Memos.Anular_Seleccion)) {
    for (int i = 0; i < n; ++i) Lista_MemosTotal->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    BitBtn8->setText(A_Pantalla(Textos_Memos.Seleccionar_Todo));
  }
  llenando_ = false;
  BitBtn7->setEnabled(true);
  if (caption == A_Pantalla(Textos_Memos.Seleccionar_Todo) && n > Max_Miembros)
    ShowMessage(Textos_Memos.Maximo_250);
}

void TVentana_MemosMacros::Escribe_MemosExecute() {
  std::string nombre;
  const int i = Indice_Macro_Editada();
  if (i >= 0) {
    Tipo_Macro& macro = Macros[i];
    Vaciar_Miembros(macro);
    int n = 0;
    // Members are taken in list order, and the loop stops at 250 even if more items are checked.
    for (int k = 0; k < Lista_MemosTotal->topLevelItemCount() && n < Max_Miembros; ++k) {
      QTreeWidgetItem* item = Lista_MemosTotal->topLevelItem(k);
      if (item->checkState(0) == Qt::Checked)
        macro.Memorias[n++] = static_cast<uint16_t>(item->data(0, Qt::UserRole).toUInt());
    }
    macro.Num_Memorias = static_cast<uint8_t>(n);
    // The name is kept so that the macro can be selected again after the sort moves it.
    nombre = Nombre_Memoria(macro.Nombre);
  }
  // Editing ends before the rebuild, so the rebuild no longer locks the list or marks the macro.
  Id_Macro_Editada = -1;
  Panel5->hide();
  OrdenaMacros();
  Ejecutar(CargarMacros);
  const int k = Busca_Macro(nombre);
  if (k < Num_Macros) Lista_Macros->setCurrentItem(Lista_Macros->topLevelItem(k));
  Habilitar_AnadirMacro(Num_Macros <= 100);
  Panel1->setEnabled(true);
  Lista_Macros->setEnabled(true);
  for (QAction* a : {BorrarMacro, EditarMacro, EditarNombreMacro}) a->setEnabled(true);
  Panel2->show();
}

// ---- Delete ----

void TVentana_MemosMacros::BorrarMacroExecute() {
  if (!Seleccion_Unica(Lista_Macros) || Macro_Actual < 0 || Macro_Actual >= Num_Macros) {
    ShowMessage(Textos_Memos.Ninguna_Macro);
    return;
  }
  // Deleting shifts the later macros, so the list is sorted and rebuilt before the panels are
  // updated.
  EliminarMacro(Macros.data(), Num_Macros, Macro_Actual);
  OrdenaMacros();
  Ejecutar(CargarMacros);
  Tras_Borrar_Macro();
}

void TVentana_MemosMacros::Tras_Borrar_Macro() {
  // With no macros left, the member panel and the editor are hidden.
  if (Num_Macros == 0) {
    Panel2->hide();
    Panel5->hide();
    BorrarMacro->setEnabled(false);
  }
  if (Num_Macros < Max_Macros) Habilitar_AnadirMacro(true);
  Modificada = 1;
}

// ---- Rename ----

void TVentana_MemosMacros::EditarNombreMacroExecute() {
  if (!Seleccion_Unica(Lista_Macros) || Macro_Actual < 0 || Macro_Actual >= Num_Macros) {
    ShowMessage(Textos_Memos.Ninguna_Macro);
    return;
  }
  Lista_Macros->setEnabled(false);
  for (QAction* a : {AnadirMacro, BorrarMacro, EditarMacro, EditarNombreMacro}) a->setEnabled(false);
  Panel_NombreMacro->setEnabled(true);
  // The current name is preloaded and selected, so typing replaces it.
  Edit_NombreMacro->setText(A_Pantalla(Nombre_Memoria(Macros[Macro_Actual].Nombre)));
  Panel_NombreMacro->show();
  Edit_NombreMacro->setFocus();
  Edit_NombreMacro->selectAll();
  Modificada = 1;
}

void TVentana_MemosMacros::BitBtn11Click() {
  const std::string texto = De_Pantalla(Edit_NombreMacro->text());
  // On a rejected name the panel is not hidden, but the list and actions are re-enabled either
  // way.
  if (Macro_Actual >= 0 && Macro_Actual < Num_Macros && RevisaNombreMacro(texto)) {
    Panel_NombreMacro->hide();
    Poner_Nombre(Macros[Macro_Actual].Nombre, texto);
    OrdenaMacros();
    Ejecutar(CargarMacros);
  }
  Lista_Macros->setEnabled(true);
  Habilitar_AnadirMacro(true);
  for (QAction* a : {BorrarMacro, EditarMacro, EditarNombreMacro}) a->setEnabled(true);
  Panel1->setEnabled(true);
}

bool TVentana_MemosMacros::RevisaNombreMacro(const std::string& nombre) {
  if (nombre.empty()) {
    ShowMessage(Mensajes_Memos[Msg_Nombre_Vacio]);
    return false;
  }
  for (int i = 0; i < Num_Macros; ++i) {
    // The macro being renamed is skipped, so keeping its own name passes; any other macro with the
    // same name makes the name rejected.
    if (i != Macro_Actual && Nombre_Memoria(Macros[i].Nombre) == nombre) {
      ShowMessage(Mensajes_Memos[Msg_Nombre_Macro_En_Uso]);
      return false;
    }
  }
  return true;
}
