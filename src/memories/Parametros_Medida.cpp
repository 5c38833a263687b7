// The memory editor's panels of lists: the parameter panel of each measurement type with its
// symbol-rate and audio-carrier entries, the level unit and the powering. Each panel opens with
// its lists standing on the current memory's values, so its Ok without a change leaves the
// memory as it was.
#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>

#include "Dialogos.h"
#include "Numeros.h"
#include "Textos_Memos.h"
#include "Textos_Pantalla.h"
#include "Ventana_MemosMacros.h"

namespace {

// "Minimum Value: a Maximum Value: b", in the window's language.
std::string Texto_Limites(const std::string& minimo, const std::string& maximo) {
  return Textos_Memos.Valor_Minimo + ": " + minimo + " " + Textos_Memos.Valor_Maximo + ": " + maximo;
}

// The texts are read in list order, so index i of the result is item i of the combo.
std::vector<std::string> Items_De(const QComboBox* lista) {
  std::vector<std::string> items;
  for (int i = 0; i < lista->count(); ++i) items.push_back(De_Pantalla(lista->itemText(i)));
  return items;
}

}  // namespace

// The window's eleven editing frames in one list, which lets them be walked together.
std::vector<QFrame*> TVentana_MemosMacros::Paneles_Edicion() const {
  return {Panel_AT,         Panel_DVBT,  Panel_DVBC,     Panel_DVBS,       Panel_AS,       Panel_DVBS2,
          Panel_SymbolRate, Panel_Audio, Panel_Unidades, Panel_ConfigTerr, Panel_ConfigSat};
}

QFrame* TVentana_MemosMacros::Panel_De(const Panel_Parametros& panel) const {
  // The frame is found by the object name that the panel description stores. findChild returns
  // null when no child has that name.
  return findChild<QFrame*>(QString::fromLatin1(panel.Nombre));
}

std::vector<QComboBox*> TVentana_MemosMacros::Listas_De(const Panel_Parametros& panel) const {
  std::vector<QComboBox*> listas;
  // One combo is looked up by name for each list of the description, in panel.Listas order, so
  // entry i matches value row i. A name with no widget gives a null entry.
  for (const Lista_Parametro& l : panel.Listas) listas.push_back(findChild<QComboBox*>(QString::fromLatin1(l.Nombre)));
  return listas;
}

// Only the three symbol-rate combos map to a panel; any other list gives null.
// Combo_DVBS_SymbolRateSelect uses that null to tell these lists apart from any other sender.
const Panel_Parametros* TVentana_MemosMacros::Panel_De_Lista(QComboBox* lista) const {
  if (lista == Combo_DVBC_SymbolRate) return Panel_Tipo(Medida_DVBC);
  if (lista == Combo_DVBS_SymbolRate) return Panel_Tipo(Medida_DVBS);
  if (lista == Combo_DVBS2_SymbolRate) return Panel_Tipo(Medida_DVBS2);
  return nullptr;
}

// ---- Parameter panels ----

bool TVentana_MemosMacros::Sel_ParametrosTipoMedidaExecute() {
  const Tipo_Memoria* m = Actual();
  // Without a current memory, or without a panel for its measurement type, nothing opens and false
  // goes back to the caller.
  const Panel_Parametros* p = m ? Panel_Tipo(Modo_Actual(*m)) : nullptr;
  if (!p) return false;
  const Parametros_Memoria filas = Busca_Parametros(*m);
  const std::vector<QComboBox*> listas = Listas_De(*p);
  // Each list is placed on the item that matches the memory's value row with the same index, since
  // filas.Valores follows the panel's list order.
  for (size_t i = 0; i < listas.size(); ++i) listas[i]->setCurrentIndex(Busca_IndiceCombo(filas.Valores[i], listas[i]));
  // The entry panels are closed and the Ok is enabled again, because an earlier opening may have
  // left them open with the Ok disabled.
  Panel_SymbolRate->hide();
  Panel_Audio->hide();
  Escribe_ParametrosTipoMedida->setEnabled(true);
  QFrame* panel = Panel_De(*p);
  panel->show();
  panel->raise();
  return true;
}

int TVentana_MemosMacros::Busca_IndiceCombo(const std::string& valor, QComboBox* lista) {
  // Every panel description is searched for a list whose name matches this combo, so one lookup
  // serves all the parameter lists.
  for (const Panel_Parametros& p : Paneles_Parametros())
    for (const Lista_Parametro& l : p.Listas) {
      if (lista->objectName() != QLatin1String(l.Nombre)) continue;
      std::string otro;
      const int i = ::Busca_IndiceCombo(l, Items_De(lista), valor, Textos_Memos.Otro, &otro);
      // When the lookup hands back a text in otro, it becomes the caption of the list's Other
      // item, so the value is shown there.
      if (!otro.empty()) lista->setItemText(l.Otro, A_Pantalla(otro));
      return i;
    }
  // A combo that matches no description falls back to its first item.
  return 0;
}

void TVentana_MemosMacros::Escribe_ParametrosTipoMedidaExecute() {
  Tipo_Memoria* m = Actual();
  if (!m) return;
  m->Visualizacion = 5;
  if (const Panel_Parametros* p = Panel_Tipo(Modo_Actual(*m))) {
    std::vector<Eleccion_Lista> elecciones;
    // Both the position and the shown text of each list go to Escribe_Parametros, in the panel's
    // list order.
    for (QComboBox* l : Listas_De(*p)) elecciones.push_back({l->currentIndex(), De_Pantalla(l->currentText())});
    Escribe_Parametros(*m, *p, elecciones);
  }
  // Every parameter panel is hidden, not only the one just written. The measurements panel is then
  // rebuilt from the changed memory.
  for (const Panel_Parametros& p : Paneles_Parametros()) Panel_De(p)->hide();
  Configurar_Panel_MedidasExecute();
  Panel3->setEnabled(true);
}

void TVentana_MemosMacros::Combo_DVBC_SymbolRateSelect(QComboBox* Sender) {
  const Panel_Parametros* p = Panel_De_Lista(Sender);
  if (!p) return;
  // The panel's second list is taken as its symbol-rate list, and its Other position is the item
  // that asks for a typed value.
  const int otro = p->Listas[1].Otro;
  if (Sender->currentIndex() == otro) {
    // The panel's Ok waits until a value is accepted, or another item is chosen.
    Edit_SymbolRate->clear();
    Panel_SymbolRate->show();
    Panel_SymbolRate->raise();
    Edit_SymbolRate->setFocus();
    Escribe_ParametrosTipoMedida->setEnabled(false);
  } else {
    // Any ordinary item closes an entry panel left open and gives the Ok back.
    Panel_SymbolRate->hide();
    Escribe_ParametrosTipoMedida->setEnabled(true);
  }
}

void TVentana_MemosMacros::Combo_DVBS_SymbolRateSelect(QComboBox* Sender) {
  if (Panel_De_Lista(Sender)) {
    Combo_DVBC_SymbolRateSelect(Sender);
    return;
  }
  // A DiSEqC input only makes sense while the LNB is powered.
  Combo_Diseqc->setEnabled(Combo_LNBSat->currentIndex() != 0);
}

void TVentana_MemosMacros::BitBtn17Click() {
  const Panel_Parametros* p = nullptr;
  QComboBox* lista = nullptr;
  // The open entry belongs to whichever of the three panels is visible, and the first visible one
  // found wins. When none is visible, the click does nothing.
  for (QComboBox* l : {Combo_DVBC_SymbolRate, Combo_DVBS_SymbolRate, Combo_DVBS2_SymbolRate}) {
    const Panel_Parametros* candidato = Panel_De_Lista(l);
    if (!Panel_De(*candidato)->isHidden()) {
      p = candidato;
      lista = l;
      break;
    }
  }
  if (!p) return;
  const std::string tecleado = De_Pantalla(Edit_SymbolRate->text());
  const std::string texto(Sin_Blancos(tecleado));
  if (texto.empty()) {
    ShowMessage(Mensajes_Memos[Msg_Campo_Vacio]);
    return;
  }
  const std::optional<int64_t> kbd = Lee_Simbolos(texto);
  // An unreadable text and a rate out of range get the same message, built from that measurement
  // type's limits.
  if (!kbd || !Revisa_SymbolRate(p->Tipo, *kbd)) {
    const Limites_Frecuencia l = *Limites_Simbolos(p->Tipo);
    ShowMessage(Texto_Limites(std::to_string(l.Minimo), std::to_string(l.Maximo)));
    return;
  }
  const int otro = p->Listas[1].Otro;
  // The Other item's caption becomes the translated "Other" with the accepted text in brackets,
  // and that item is selected. Escribe_ParametrosTipoMedidaExecute then reads it as the list's
  // current text.
  lista->setItemText(otro, A_Pantalla(Textos_Memos.Otro + "(" + texto + ")"));
  lista->setCurrentIndex(otro);
  Panel_SymbolRate->hide();
  Escribe_ParametrosTipoMedida->setEnabled(true);
}

void TVentana_MemosMacros::Combo_AT_AudioSelect() {
  // Only the audio list's Other item opens the entry. Any other choice leaves the panels and the
  // Ok as they were.
  const int otro = Panel_Tipo(Medida_Analogica_Terrestre)->Listas[1].Otro;
  if (Combo_AT_Audio->currentIndex() != otro) return;
  Edit_Audio->clear();
  Panel_Audio->show();
  Panel_Audio->raise();
  Edit_Audio->setFocus();
  Escribe_ParametrosTipoMedida->setEnabled(false);
}

void TVentana_MemosMacros::BitBtn18Click() {
  const std::string tecleado = De_Pantalla(Edit_Audio->text());
  const std::string texto(Sin_Blancos(tecleado));
  if (texto.empty()) {
    ShowMessage(Mensajes_Memos[Msg_Campo_Vacio]);
    return;
  }
  // The value is kept in the same unit as Limites_Audio. Both the message and the caption show it
  // divided by 1000 with two decimals.
  const std::optional<int64_t> khz = Lee_MHz(texto);
  if (!khz || !Revisa_Audio(*khz)) {
    ShowMessage(Texto_Limites(Formatear_Real(Limites_Audio.Minimo / 1000.0, 2),
                              Formatear_Real(Limites_Audio.Maximo / 1000.0, 2)));
    return;
  }
  const int otro = Panel_Tipo(Medida_Analogica_Terrestre)->Listas[1].Otro;
  Combo_AT_Audio->setItemText(otro, A_Pantalla(Textos_Memos.Otro + "(" + Formatear_Real(*khz / 1000.0, 2) + ")"));
  Combo_AT_Audio->setCurrentIndex(otro);
  Panel_Audio->hide();
  Escribe_ParametrosTipoMedida->setEnabled(true);
}

// ---- Level unit ----

void TVentana_MemosMacros::Preseleccionar_Unidades() {
  // With no current memory, the list keeps the position it showed last.
  if (const Tipo_Memoria* m = Actual()) Combo_Unidades->setCurrentIndex(Posicion_Unidades(*m));
}

void TVentana_MemosMacros::Escribe_UnidadesExecute() {
  // The position is written even when it did not change. The panel closes either way, with or
  // without a current memory.
  if (Tipo_Memoria* m = Actual()) ::Escribe_Unidades(*m, Combo_Unidades->currentIndex());
  Panel_Unidades->hide();
  Configurar_Panel_MedidasExecute();
  Panel3->setEnabled(true);
}

// ---- Powering ----

void TVentana_MemosMacros::Preseleccionar_Alimentacion() {
  const Tipo_Memoria* m = Actual();
  if (!m) return;
  const Alimentacion_Elegida e = Alimentacion_Mostrada(*m);
  // Satellite memories fill the four satellite lists and all other bands fill the three
  // terrestrial ones; only the satellite side has a DiSEqC list.
  if (Banda(*m) == Banda_Satelite) {
    Combo_LNBSat->setCurrentIndex(e.LNB);
    Combo_PreampSat->setCurrentIndex(e.Preamplificador);
    Combo_BurstSat->setCurrentIndex(e.Burst);
    Combo_Diseqc->setCurrentIndex(e.DiSEqC);
    // This is set after the LNB list, so its enabled state follows the position just loaded, the
    // same rule Combo_DVBS_SymbolRateSelect applies.
    Combo_Diseqc->setEnabled(Combo_LNBSat->currentIndex() != 0);
  } else {
    Combo_LNBTerr->setCurrentIndex(e.LNB);
    Combo_PreampTerr->setCurrentIndex(e.Preamplificador);
    Combo_BurstTerr->setCurrentIndex(e.Burst);
  }
}

Alimentacion_Elegida TVentana_MemosMacros::Alimentacion_En_Listas() const {
  // Memorias[Memoria_Actual] is indexed directly, so a valid current memory is a precondition.
  // Escribe_PoweringExecute calls this only after Actual() has returned one.
  const Tipo_Memoria& m = Memorias[Memoria_Actual];
  Alimentacion_Elegida e;
  if (Banda(m) == Banda_Satelite) {
    e.LNB = Combo_LNBSat->currentIndex();
    e.Preamplificador = Combo_PreampSat->currentIndex();
    e.Burst = Combo_BurstSat->currentIndex();
    e.DiSEqC = Combo_Diseqc->currentIndex();
  } else {
    e.LNB = Combo_LNBTerr->currentIndex();
    e.Preamplificador = Combo_PreampTerr->currentIndex();
    e.Burst = Combo_BurstTerr->currentIndex();
  }
  return e;
}

void TVentana_MemosMacros::Escribe_PoweringExecute() {
  if (Tipo_Memoria* m = Actual()) {
    // Untouched lists write nothing: a memory's own values that the lists cannot show, and a
    // low-band bit the meter set, stay as they are.
    const Alimentacion_Elegida e = Alimentacion_En_Listas();
    if (!(e == Alimentacion_Mostrada(*m))) Escribe_Alimentacion(*m, e);
  }
  // This runs whether or not anything was written, and both powering panels close.
  Configurar_Panel_FrecExecute();
  Panel_ConfigTerr->hide();
  Panel_ConfigSat->hide();
}
