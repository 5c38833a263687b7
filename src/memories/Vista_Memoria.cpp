// The memory list and the settings panel that shows the selected memory: its band, plan and
// channel or frequency, powering rows, measurement picture, level unit and parameter rows; the
// band chooser with its writers and the lists of the plan and channel choosers.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QTreeWidget>
#include <algorithm>

#include "Aspecto.h"
#include "Globales.h"
#include "Imagenes_Memos.h"
#include "Listas_Memorias.h"
#include "Textos_Memos.h"
#include "Textos_Pantalla.h"
#include "Ventana_MemosMacros.h"

namespace {

// Resting background of the three band labels in the band chooser, in the packing that A_Windows
// produces.
constexpr uint32_t Color_Etiqueta_Banda = 0x9A5F16;

// Packs red into bits 0–7, green into 8–15 and blue into 16–23; red 0x12, green 0x34 and blue 0x56
// give 0x563412.
uint32_t A_Windows(const QColor& c) {
  return uint32_t(c.red()) | uint32_t(c.green()) << 8 | uint32_t(c.blue()) << 16;
}

// The palette's selection colour in that packing, so a hovered or current band label looks like a
// selected list item.
uint32_t Color_Resalte() { return A_Windows(QApplication::palette().color(QPalette::Highlight)); }

// Background and text colours kept with the control, so that one can change without the other.
void Aplicar_Colores(QWidget* w) {
  // Both colours live as properties on the control, and the style sheet is rebuilt from both each
  // time, so setting one keeps the other; a property never set is left out. The #objectName
  // selector keeps the rule from reaching child widgets.
  QString estilo;
  const QVariant fondo = w->property("quelto_fondo"), texto = w->property("quelto_texto");
  if (fondo.isValid()) estilo += QStringLiteral("background-color: %1;").arg(Color_Windows(fondo.toUInt()).name());
  if (texto.isValid()) estilo += QStringLiteral("color: %1;").arg(Color_Windows(texto.toUInt()).name());
  w->setStyleSheet(QStringLiteral("#%1 { %2 }").arg(w->objectName(), estilo));
}

// A two-column row (name, value) appended to the list, which takes ownership of the item.
void Fila(QTreeWidget* lista, const std::string& nombre, const std::string& valor) {
  new QTreeWidgetItem(lista, {A_Pantalla(nombre), A_Pantalla(valor)});
}

}  // namespace

// Stores the colour before restyling, so a text colour set earlier survives.
void TVentana_MemosMacros::Cambiar_Color_Fondo(QWidget* control, uint32_t color) {
  control->setProperty("quelto_fondo", color);
  Aplicar_Colores(control);
}

void TVentana_MemosMacros::Cambiar_Color_Texto(QLabel* etiqueta, uint32_t color) {
  etiqueta->setProperty("quelto_texto", color);
  Aplicar_Colores(etiqueta);
}

void TVentana_MemosMacros::Label_TerrestreMouseEnter(QLabel* etiqueta) {
  Cambiar_Color_Fondo(etiqueta, Color_Resalte());
}

void TVentana_MemosMacros::Label_TerrestreMouseLeave(QLabel* etiqueta) {
  Cambiar_Color_Fondo(etiqueta, Color_Etiqueta_Banda);
}

// ---- The memory list ----

void TVentana_MemosMacros::OrdenaMemorias() { ::OrdenaMemorias(Memorias.data(), Num_Memorias); }

// Rebuilds the list in Memorias order, so a row's index is the record's index. With no memories,
// Memoria_Actual is left unchanged and Panel3 is hidden; otherwise Panel3 stays visible but
// disabled, which keeps it read only.
void TVentana_MemosMacros::CargarMemosExecute() {
  Lista_Memos->clear();
  for (int i = 0; i < Num_Memorias; ++i) {
    auto* item = new QTreeWidgetItem(Lista_Memos, {A_Pantalla(Nombre_Memoria(Memorias[i].Nombre))});
    Poner_Imagen(item, 1);
  }
  if (Lista_Memos->topLevelItemCount() > 0) {
    Lista_Memos->setCurrentItem(Lista_Memos->topLevelItem(0));
    Memoria_Actual = 0;
  }
  Quitar_Paneles();
  Panel3->setEnabled(false);
  Panel3->setVisible(Num_Memorias > 0);
  // Members being chosen for a macro are chosen by memory: the check list follows the list.
  if (Editando_Macro()) {
    std::vector<uint16_t> marcados;
    for (int i = 0; i < Lista_MemosTotal->topLevelItemCount(); ++i) {
      QTreeWidgetItem* item = Lista_MemosTotal->topLevelItem(i);
      if (item->checkState(0) == Qt::Checked) marcados.push_back(item->data(0, Qt::UserRole).toUInt());
    }
    Llenar_Lista_MemosTotal([&](const Tipo_Memoria& m) {
      return std::find(marcados.begin(), marcados.end(), uint16_t{m.Id}) != marcados.end();
    });
  }
}

// The row index becomes Memoria_Actual only because CargarMemosExecute fills rows in array order.
// Edit, rename and delete are enabled only when exactly one row is selected. Every selection
// change leaves the panel read only and sets every row's picture back to 1.
void TVentana_MemosMacros::Lista_MemosSelectItem(bool seleccion) {
  QTreeWidgetItem* item = Seleccion_Unica(Lista_Memos);
  const bool una = seleccion && item;
  if (una) {
    Memoria_Actual = Lista_Memos->indexOfTopLevelItem(item);
    Configurar_Panel_FrecExecute();
    Configurar_Panel_MedidasExecute();
  }
  for (QAction* a : {EditarNombreMemo, EditarMemoria, BorrarMemo}) a->setEnabled(una);
  Panel3->setEnabled(false);
  for (int i = 0; i < Lista_Memos->topLevelItemCount(); ++i) Poner_Imagen(Lista_Memos->topLevelItem(i), 1);
}

// The "MEM" or "MAC" prefix depends on which list is passed.
int TVentana_MemosMacros::BuscaSiguienteLibre(QTreeWidget* lista) const {
  return ::BuscaSiguienteLibre(Captions(lista), lista == Lista_Macros ? "MAC" : "MEM");
}

// ---- The settings panel ----

void TVentana_MemosMacros::Quitar_Paneles() {
  // Only the five choosers are hidden; the parameter, unit and powering panels are not touched
  // here.
  for (QFrame* f : {Panel_Sel_Banda, Panel_Planes, Panel_Canales, Panel_Frecuencia, Panel_Seleccion_Medida})
    f->hide();
}

void TVentana_MemosMacros::Configurar_Panel_FrecExecute() {
  // Guards an empty list or a stale index; callers run this after deletions too.
  if (Memoria_Actual < 0 || Memoria_Actual >= Num_Memorias) return;
  const Tipo_Memoria& m = Memorias[Memoria_Actual];
  const int banda = Banda(m);
  Image_Banda->setPixmap(Imagen_Banda(banda));
  // Non-FM bands always re-enable the plan and tuning controls. For FM they are disabled only
  // while Panel3 takes input, since a disabled Panel3 already greys them.
  if (banda != Banda_FM) {
    Label_Plan->setText(A_Pantalla(Busca_Plan(m, Planes())));
    for (QWidget* w : {static_cast<QWidget*>(Label_Plan), static_cast<QWidget*>(RadioButton_Channel),
                       static_cast<QWidget*>(RadioButton_Freq), static_cast<QWidget*>(Label_Canal)})
      w->setEnabled(true);
  } else {
    Label_Plan->setText(QStringLiteral("---"));
    if (Panel3->isEnabled())
      for (QWidget* w : {static_cast<QWidget*>(Label_Plan), static_cast<QWidget*>(RadioButton_Channel),
                         static_cast<QWidget*>(RadioButton_Freq)})
        w->setEnabled(false);
  }
  // While the tuning-kind handler runs, the switch and channel label are left alone, so setting
  // the radio buttons here cannot re-enter that handler.
  if (!marca_modo_) {
    // Kind 0 shows the plan channel's name. Any other kind shows the frequency and blanks the plan
    // to "---", overriding the plan text set above.
    if (Modo(m) == 0) {
      RadioButton_Channel->setChecked(true);
      Label_Canal->setText(A_Pantalla(Busca_Canal(m, Planes())));
    } else {
      Label_Plan->setText(QStringLiteral("---"));
      RadioButton_Freq->setChecked(true);
      Label_Canal->setText(A_Pantalla(Busca_Frecuencia(m)));
    }
  }
  // Three powering rows always, plus a DiSEqC row only on the satellite band.
  Lista_Alimentacion->clear();
  Fila(Lista_Alimentacion, Textos_Memos.Alimentacion, Busca_Alimentacion(m));
  Fila(Lista_Alimentacion, "Extra Burst", Busca_Extra_Burst(m));
  Fila(Lista_Alimentacion, Textos_Memos.Preamplificador, Busca_Preamp(m));
  if (banda == Banda_Satelite) Fila(Lista_Alimentacion, "DiSEqC", Busca_DiSEqC(m));
}

// Each known type shows either a modulation picture (imagen) or a caption (rotulo). The caption's
// flag also enables or disables the parameter list.
void TVentana_MemosMacros::Configurar_Panel_MedidasExecute() {
  if (Memoria_Actual < 0 || Memoria_Actual >= Num_Memorias) return;
  const Tipo_Memoria& m = Memorias[Memoria_Actual];
  Panel_Medidas->setEnabled(true);
  auto imagen = [this](int k) {
    Image_ModoActual->setPixmap(Imagen_Modulacion(k));
    Image_ModoActual->show();
    Label_Analogico->hide();
    Label_Analogico->setEnabled(true);
    Lista_Parametros->setEnabled(true);
  };
  auto rotulo = [this](const std::string& texto, bool habilitado) {
    Label_Analogico->setText(A_Pantalla(texto));
    Label_Analogico->show();
    Image_ModoActual->hide();
    Label_Analogico->setEnabled(habilitado);
    Lista_Parametros->setEnabled(habilitado);
  };
  switch (Modo_Actual(m)) {
    case Medida_Analogica_Terrestre:
    case Medida_Analogica_Satelite: rotulo(Textos_Memos.Analogico, true); break;
    case Medida_DVBT: imagen(0); break;
    case Medida_DVBC: imagen(1); break;
    case Medida_DVBS: imagen(2); break;
    case Medida_DVBS2: imagen(3); break;
    case Medida_8PSK: imagen(6); break;
    case 13: imagen(4); break;
    case Medida_QAM: imagen(5); break;
    case Medida_Digital_Terrestre: rotulo("Digital", true); break;
    // FM radio greys its caption and parameters but keeps the level unit clickable.
    case Medida_Radio_FM:
      rotulo("Radio FM", false);
      Label_Unidades->setEnabled(true);
      break;
    case Medida_Analizador:
      // With BER on, the high nibble of Parametros[12] picks the picture: 0x35 >> 4 = 3 gives
      // picture 2, the same as the DVBS case. Other nibbles keep the previous picture.
      if (BER_ON(m)) {
        switch (m.Parametros[12] >> 4) {
          case 1: imagen(0); break;
          case 2: imagen(1); break;
          case 3: imagen(2); break;
          case 7: imagen(3); break;
          default:  // the picture stays as it was
            Image_ModoActual->show();
            Label_Analogico->hide();
            break;
        }
      } else {
        // Without BER, bit 7 of Sintonia chooses "Digital" over the analogue caption.
        rotulo((m.Sintonia & 0x80) ? std::string("Digital") : Textos_Memos.Analogico, true);
      }
      break;
    // An unlisted type hides both halves and returns before units and parameters are read, so
    // Parametros still holds the previous memory's rows.
    default:
      Panel_Frec->hide();
      Panel_Medidas->hide();
      return;
  }
  Panel_Frec->show();
  Panel_Medidas->show();
  Label_Unidades->setText(A_Pantalla(Busca_Unidades(m)));
  // Stored in the member, so the parameter editor works on the same rows that the list shows.
  Parametros = Busca_Parametros(m);
  Lista_Parametros->clear();
  for (int i = 0; i < Parametros.Num; ++i)
    Fila(Lista_Parametros, Parametros.Nombres[i], Parametros.Valores[i]);
}

// ---- The band chooser ----

void TVentana_MemosMacros::Sel_BandaExecute() {
  // The current band's label gets the selection colours and the others get the resting ones.
  // raise() puts the chooser above the settings panel it covers.
  if (Memoria_Actual < 0 || Memoria_Actual >= Num_Memorias) return;
  Quitar_Paneles();
  const int banda = Banda(Memorias[Memoria_Actual]);
  // Any band other than FM or terrestrial is treated as satellite here.
  QLabel* actual = banda == Banda_FM ? Label_FM : banda == Banda_Terrestre ? Label_Terrestre : Label_Satelite;
  for (QLabel* l : {Label_Terrestre, Label_Satelite, Label_FM}) {
    Cambiar_Color_Fondo(l, l == actual ? Color_Resalte() : Color_Etiqueta_Banda);
    Cambiar_Color_Texto(l, l == actual ? Color_Barra_Progreso : 0xFFFFFF);
  }
  Panel_Sel_Banda->show();
  Panel_Sel_Banda->raise();
}

// Each writer changes the band in the record, marks the list modified, rebuilds both halves of the
// panel and closes the chooser.
void TVentana_MemosMacros::Escribe_TerrestreExecute() {
  if (Memoria_Actual < 0 || Memoria_Actual >= Num_Memorias) return;
  ::Escribe_Terrestre(Memorias[Memoria_Actual]);
  Modificada = 1;
  Configurar_Panel_FrecExecute();
  Configurar_Panel_MedidasExecute();
  Panel_Sel_Banda->hide();
}

void TVentana_MemosMacros::Escribe_SateliteExecute() {
  if (Memoria_Actual < 0 || Memoria_Actual >= Num_Memorias) return;
  ::Escribe_Satelite(Memorias[Memoria_Actual], Planes());
  Modificada = 1;
  Configurar_Panel_FrecExecute();
  Configurar_Panel_MedidasExecute();
  Panel_Sel_Banda->hide();
}

void TVentana_MemosMacros::Escribe_FMExecute() {
  if (Memoria_Actual < 0 || Memoria_Actual >= Num_Memorias) return;
  Tipo_Memoria& m = Memorias[Memoria_Actual];
  ::Escribe_FM(m);
  Modificada = 1;
  const uint32_t frecuencia = m.Frecuencia;
  Configurar_Panel_FrecExecute();
  // In edit mode the refresh moves the tuning switch to frequency, whose handler tunes the
  // memory to its plan channel: the FM frequency is put back.
  m.Frecuencia = frecuencia;
  // The label is rewritten from the restored value, since the refresh showed the channel-tuned
  // frequency.
  Label_Canal->setText(A_Pantalla(Busca_Frecuencia(m)));
  Configurar_Panel_MedidasExecute();
  Panel_Sel_Banda->hide();
}

// ---- The plan and channel choosers' lists ----

void TVentana_MemosMacros::Cargar_Planes() {
  // Cleared before the guard, so a stale plan list never outlives its memory.
  ListView_Planes->clear();
  if (Memoria_Actual < 0 || Memoria_Actual >= Num_Memorias) return;
  const Tipo_Memoria& m = Memorias[Memoria_Actual];
  for (const std::string& nombre : Planes_Banda(m, Planes()))
    new QTreeWidgetItem(ListView_Planes, {A_Pantalla(nombre)});
  if (ListView_Planes->topLevelItemCount() == 0) return;
  // A memory tuned by frequency has no plan of its own; the first plan is preselected.
  if (Modo(m) == 1) {
    ListView_Planes->setCurrentItem(ListView_Planes->topLevelItem(0));
    return;
  }
  // Every plan of the memory's name: the store may hold two of one name.
  const QString plan = A_Pantalla(Busca_Plan(m, Planes()));
  // Multi-selection is turned on briefly, so that selecting a second plan of the same name does
  // not deselect the first. Switching back to single selection keeps those selections.
  ListView_Planes->setSelectionMode(QAbstractItemView::MultiSelection);
  for (int i = 0; i < ListView_Planes->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = ListView_Planes->topLevelItem(i);
    item->setSelected(item->text(0) == plan);
  }
  ListView_Planes->setSelectionMode(QAbstractItemView::SingleSelection);
}

// Plain refill from the memory's plan, with no preselection.
void TVentana_MemosMacros::Cargar_Canales() {
  ListView_Canales->clear();
  if (Memoria_Actual < 0 || Memoria_Actual >= Num_Memorias) return;
  for (const std::string& nombre : Canales_Plan(Memorias[Memoria_Actual], Planes()))
    new QTreeWidgetItem(ListView_Canales, {A_Pantalla(nombre)});
}
