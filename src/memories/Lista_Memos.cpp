// The memory list's own operations: deleting and renaming a memory, the name key filter's
// keys, the page change, and the clicks on the settings panel that open its editing panels.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>
#include <cstring>

#include "Dialogos.h"
#include "Listas_Memorias.h"
#include "Textos_Memos.h"
#include "Textos_Pantalla.h"
#include "Ventana_MemosMacros.h"

std::string TVentana_MemosMacros::Busca_Memo(uint16_t id) const {
  for (int i = 0; i < Num_Memorias; ++i)
    if (Memorias[i].Id == id) return Nombre_Memoria(Memorias[i].Nombre);
  // An id that no memory holds gives an empty name.
  return {};
}

int TVentana_MemosMacros::Busca_Memo(const std::string& nombre) const {
  for (int i = 0; i < Num_Memorias; ++i)
    if (Nombre_Memoria(Memorias[i].Nombre) == nombre) return i;
  // A name that matches no memory gives Num_Memorias, one past the last.
  return Num_Memorias;
}

int TVentana_MemosMacros::BuscaIdMemoLibre() const {
  return ::BuscaIdMemoLibre(Memorias.data(), Num_Memorias);
}

// ---- Delete ----

void TVentana_MemosMacros::BorrarMemoExecute() {
  if (!Seleccion_Unica(Lista_Memos) || Memoria_Actual < 0 || Memoria_Actual >= Num_Memorias) {
    ShowMessage(Textos_Memos.Ninguna_Memoria);
    return;
  }
  const uint16_t id = Memorias[Memoria_Actual].Id;
  // The result is used as a truth value: a memory that some macro holds needs a Yes before it is
  // deleted.
  const bool en_macros = Busca_Indice_Memo(Macros.data(), Num_Macros, id);
  if (!en_macros || Dialogos_Programa().Caja_Mensaje(Mensajes_Memos[Msg_Memoria_En_Macros], "Confirmacion",
                                                    Botones_Dialogo::Si_No, Icono_Dialogo::Pregunta) ==
                        Respuesta_Dialogo::Si) {
    EliminarMemo(Memorias.data(), Num_Memorias, Memoria_Actual);
    // The id is removed from every macro's members, and Id_Macro_Editada is passed along with the
    // other arguments.
    Eliminar_Id_Memo(Macros.data(), Num_Macros, id, Id_Macro_Editada);
    OrdenaMacros();
    Ejecutar(CargarMacros);
    OrdenaMemorias();
    Ejecutar(CargarMemos);
    if (Num_Memorias == 0) {
      Panel3->hide();
      BorrarMemo->setEnabled(false);
    }
  }
  Modificada = 1;
}

// ---- Rename ----

void TVentana_MemosMacros::EditarNombreMemoExecute() {
  // Unlike delete, a missing selection returns without a message.
  if (!Seleccion_Unica(Lista_Memos) || Memoria_Actual < 0 || Memoria_Actual >= Num_Memorias) return;
  for (QAction* a : {AnadirMemoria, BorrarMemo, EditarMemoria}) a->setEnabled(false);
  Edit_NombreMemo->setText(A_Pantalla(Nombre_Memoria(Memorias[Memoria_Actual].Nombre)));
  Panel_NombreMemo->show();
  Edit_NombreMemo->setFocus();
  Edit_NombreMemo->selectAll();
  Modificada = 1;
}

void TVentana_MemosMacros::BitBtn10Click() {
  const std::string texto = De_Pantalla(Edit_NombreMemo->text());
  // The panel closes only when the name is accepted; the actions are re-enabled in every case.
  if (Memoria_Actual >= 0 && Memoria_Actual < Num_Memorias && RevisaNombreMemo(texto)) {
    Panel_NombreMemo->hide();
    Poner_Nombre(Memorias[Memoria_Actual].Nombre, texto);
    OrdenaMemorias();
    Ejecutar(CargarMemos);
  }
  for (QAction* a : {BorrarMemo, EditarMemoria}) a->setEnabled(true);
  Habilitar_AnadirMemoria(true);
}

bool TVentana_MemosMacros::RevisaNombreMemo(const std::string& nombre) {
  if (nombre.empty()) {
    ShowMessage(Mensajes_Memos[Msg_Nombre_Vacio]);
    return false;
  }
  for (int i = 0; i < Num_Memorias; ++i) {
    if (i != Memoria_Actual && Nombre_Memoria(Memorias[i].Nombre) == nombre) {
      ShowMessage(Mensajes_Memos[Msg_Nombre_Memoria_En_Uso]);
      return false;
    }
  }
  return true;
}

// ---- Page change ----

void TVentana_MemosMacros::MemosMacrosChange() {
  if (MemosMacros->currentIndex() == 0) {
    // While a memory is being edited its list is locked: the memory stays the current one.
    if (Num_Memorias > 0 && Lista_Memos->isEnabled()) Lista_Memos->setCurrentItem(Lista_Memos->topLevelItem(0));
    return;
  }
  // On the macros page, the macro marked with image 0 (the one being edited) is selected if there
  // is one, else the first macro.
  if (Num_Macros <= 0 || Lista_Macros->topLevelItemCount() == 0) return;
  QTreeWidgetItem* elegido = Lista_Macros->topLevelItem(0);
  for (int i = 0; i < Lista_Macros->topLevelItemCount(); ++i)
    if (Imagen(Lista_Macros->topLevelItem(i)) == 0) {
      elegido = Lista_Macros->topLevelItem(i);
      break;
    }
  Lista_Macros->setCurrentItem(elegido);
}

// ---- Clicks on the settings panel ----

void TVentana_MemosMacros::Lista_AlimentacionClick() {
  if (Memoria_Actual < 0 || Memoria_Actual >= Num_Memorias) return;
  // Terrestrial and FM radio memories both open the terrestrial panel; only satellite opens the
  // satellite one.
  QFrame* panel = Banda(Memorias[Memoria_Actual]) == Banda_Satelite ? Panel_ConfigSat : Panel_ConfigTerr;
  Preseleccionar_Alimentacion();
  panel->show();
  panel->raise();
}

void TVentana_MemosMacros::Lista_ParametrosClick() {
  // A type without a parameter panel opens nothing, and the memory stays editable.
  if (Sel_ParametrosTipoMedidaExecute()) Panel3->setEnabled(false);
}

void TVentana_MemosMacros::Label_UnidadesClick() {
  Preseleccionar_Unidades();
  Panel_Unidades->show();
  Panel_Unidades->raise();
  // The memory's panel is locked while the units panel is open.
  Panel3->setEnabled(false);
}
