// Marks for the spreadsheet exports and the printed report, the certification marks, the tree's
// popup menu and the tree's painting. A mark is a code in a node's data, shown as its picture;
// the marks are exclusive states, not flags.
#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <functional>

#include "Abridor_Documentos.h"
#include "Nodos_DataLogs.h"
#include "Textos_Pantalla.h"
#include "Arbol_Marcas.h"
#include "Ventana_DataLogs.h"

using namespace Nodo_DataLogs;

namespace {
// The node's place counted over every node of the tree in display order, from 0.
int Posicion_Absoluta(QTreeWidget* arbol, const QTreeWidgetItem* buscado) {
  int n = 0, encontrada = -1;
  Recorrer(arbol, [&](QTreeWidgetItem* nodo) {
    if (nodo == buscado) encontrada = n;
    ++n;
  });
  return encontrada;
}

// While the automatic best-and-worst suggestion shows, nothing of the tree is drawn selected or
// focused (the row's band, its branch area, the item, the focus frame): only the two suggested
// outlets stand out. The selected node stays selected.
class Estilo_Sugerencia : public QProxyStyle {
 public:
  explicit Estilo_Sugerencia(const bool& resaltar) : resaltar_(resaltar) {}

  void drawPrimitive(PrimitiveElement elemento, const QStyleOption* opcion, QPainter* pintor,
                     const QWidget* control) const override {
    if (!resaltar_) return QProxyStyle::drawPrimitive(elemento, opcion, pintor, control);
    if (elemento == PE_FrameFocusRect) return;
    Sin_Seleccion(opcion, [&](const QStyleOption* o) { QProxyStyle::drawPrimitive(elemento, o, pintor, control); });
  }
  void drawControl(ControlElement elemento, const QStyleOption* opcion, QPainter* pintor,
                   const QWidget* control) const override {
    if (!resaltar_) return QProxyStyle::drawControl(elemento, opcion, pintor, control);
    Sin_Seleccion(opcion, [&](const QStyleOption* o) { QProxyStyle::drawControl(elemento, o, pintor, control); });
  }

 private:
  // Draws with a copy of the option (of its own kind) without the selected and focus states.
  template <class Dibujar>
  static void Sin_Seleccion(const QStyleOption* opcion, Dibujar dibujar) {
    constexpr QStyle::State quitar = QStyle::State_Selected | QStyle::State_HasFocus;
    if (const auto* v = qstyleoption_cast<const QStyleOptionViewItem*>(opcion)) {
      QStyleOptionViewItem copia(*v);
      copia.state &= ~quitar;
      return dibujar(&copia);
    }
    if (!opcion) return dibujar(opcion);
    QStyleOption copia(*opcion);
    copia.state &= ~quitar;
    dibujar(&copia);
  }

  const bool& resaltar_;
};

// The colours of the automatic best-and-worst outlet search's result: the worst outlet in red,
// the best in green, both on yellow.
class Dibujo_Nodos : public QStyledItemDelegate {
 public:
  Dibujo_Nodos(QTreeWidget* arbol, const bool& resaltar, const int& roja, const int& verde)
      : QStyledItemDelegate(arbol), arbol_(arbol), resaltar_(resaltar), roja_(roja), verde_(verde) {}

 protected:
  void initStyleOption(QStyleOptionViewItem* opcion, const QModelIndex& indice) const override {
    QStyledItemDelegate::initStyleOption(opcion, indice);
    if (!resaltar_) return;
    const int posicion = Posicion_Absoluta(arbol_, arbol_->itemFromIndex(indice));
    if (posicion != verde_ && posicion != roja_) return;
    opcion->backgroundBrush = QColor(255, 255, 0);
    const QColor texto = posicion == verde_ ? QColor(0, 128, 0) : QColor(255, 0, 0);
    opcion->palette.setColor(QPalette::Text, texto);
    opcion->palette.setColor(QPalette::HighlightedText, texto);
    opcion->palette.setColor(QPalette::Highlight, QColor(255, 255, 0));
  }

 private:
  QTreeWidget* arbol_;
  const bool& resaltar_;
  const int& roja_;
  const int& verde_;
};
}  // namespace

void Instalar_Dibujo_Nodos(QTreeWidget* arbol, const bool& resaltar, const int& roja,
                           const int& verde) {
  arbol->setItemDelegate(new Dibujo_Nodos(arbol, resaltar, roja, verde));
  auto* estilo = new Estilo_Sugerencia(resaltar);
  estilo->setParent(arbol);
  arbol->setStyle(estilo);
}

void TVentana_DataLogs::CambiarImagen_Tree(int codigo, bool todos) {
  QTreeWidgetItem* sel = Nodo_Seleccionado();
  const int nivel = Nivel(sel);
  if (!sel || nivel == 0 || todos)
    Recorrer(Tree_DataLogs, [codigo](QTreeWidgetItem* n) { Poner_Marca(n, codigo); });
  if (sel && nivel == 1) {
    Poner_Marca(sel, codigo);
    for (int i = 0; i < sel->childCount(); ++i) Poner_Marca(sel->child(i), codigo);
  } else if (sel && nivel == 2) {
    Poner_Marca(sel, codigo);
    // The log follows its outlets' marks, except in the certification view.
    QTreeWidgetItem* log = sel->parent();
    if (Modo == 0 || Modo == 2) {
      bool otra_marcada = false;
      for (int i = 0; i < log->childCount(); ++i)
        otra_marcada = otra_marcada || Leer(log->child(i), Marca) != 0;
      if (codigo != 0 || !otra_marcada) Poner_Marca(log, codigo);
    }
  }
  Tree_DataLogsCustomDraw();
  Tree_DataLogs->viewport()->update();
}

void TVentana_DataLogs::MarcarExcelExecute() { CambiarImagen_Tree(1, false); }
void TVentana_DataLogs::MarcarPrintExecute() { CambiarImagen_Tree(2, false); }
void TVentana_DataLogs::MarcarExcelPrintExecute() { CambiarImagen_Tree(3, false); }
void TVentana_DataLogs::DesmarcarExcelExecute() { CambiarImagen_Tree(0, false); }
void TVentana_DataLogs::DesmarcarPrintExecute() { CambiarImagen_Tree(0, false); }
void TVentana_DataLogs::DesmarcarExcelPrintExecute() { CambiarImagen_Tree(0, false); }

void TVentana_DataLogs::Configurar_popup(int codigo, int nivel, int modo) {
  if (modo == 0 || modo == 2) {
    PopupMenu1->clear();
    if (nivel == 1) {
      PopupMenu1->addAction(Renombrar_log);
      PopupMenu1->addAction(Eliminar_log);
    } else if (nivel == 2) {
      PopupMenu1->addAction(Renombrar_toma);
      PopupMenu1->addAction(Borrar_Toma);
    }
    switch (codigo) {
      case 0:
        PopupMenu1->addAction(MarcarExcel);
        PopupMenu1->addAction(MarcarPrint);
        PopupMenu1->addAction(MarcarExcelPrint);
        break;
      case 1:
        PopupMenu1->addAction(DesmarcarExcel);
        PopupMenu1->addAction(MarcarPrint);
        break;
      case 2:
        PopupMenu1->addAction(DesmarcarPrint);
        PopupMenu1->addAction(MarcarExcel);
        break;
      case 3: PopupMenu1->addAction(DesmarcarExcelPrint); break;
      default: break;
    }
    return;
  }
  if (modo != 1) return;
  PopupMenu1->clear();
  if (nivel != 2) return;
  // Items of their own, captioned in Spanish in every language; each runs its action with the
  // item's caption as the action's data (the branch number is its last character), or, for a
  // fibre vertical, with the vertical's number.
  auto elemento = [this](const std::string& texto, QAction* accion, const QVariant& dato = {}) {
    QAction* item = PopupMenu1->addAction(A_Pantalla(texto));
    connect(item, &QAction::triggered, accion, [accion, item, dato] {
      accion->setData(dato.isValid() ? dato : QVariant(item->text()));
      accion->trigger();
    });
  };
  auto numerados = [&](const std::string& texto, int cuenta, QAction* accion) {
    for (int n = 1; n <= cuenta; ++n) elemento(texto + std::to_string(n), accion);
  };
  auto verticales = [&](const std::string& texto, QAction* accion) {
    for (int v = 1; v <= Datos_ICT.Num_Verticales; ++v) elemento(texto + std::to_string(v), accion, v);
  };
  const Datos_Certificacion& d = Datos_ICT;
  switch (codigo) {
    case 0:
      if (!d.Hecho_Entrada) {
        elemento("Se\xF1" "ales a la entrada de la cabecera", Marcar_CabeceraIN);
      } else if (!d.Hecho_Salida) {
        elemento("Se\xF1" "ales a la salida de la cabecera", Marcar_CabeceraOUT);
      } else if (!d.Hay_Satelite && !d.Hecho_FI && (d.Tipo_Informe_ICT == 0 || d.Tipo_Informe_ICT == 1)) {
        elemento("Se\xF1" "ales a la salida del simulador de FI", Marcar_SimuladorFI);
      } else if (d.Hay_Satelite || d.Hecho_FI || d.Tipo_Informe_ICT == 2) {
        // Reached only with both head-end steps confirmed.
        if (d.Hecho_Mejor && d.Hecho_Peor && d.Hay_FibraOptica) {
          verticales("Mejor caso - Vertical ", Marcar_MejorCaso);
          verticales("Peor caso - Vertical ", Marcar_PeorCaso);
        } else {
          numerados("Mejor toma - Ramal ", d.Num_Ramales, Marcar_MejorToma);
          numerados("Peor toma - Ramal ", d.Num_Ramales, Marcar_PeorToma);
        }
      }
      break;
    case 4:
      if (!d.Hecho_Entrada) PopupMenu1->addAction(DeseleccionarIN);
      break;
    case 5:
      if (!d.Hecho_Salida) PopupMenu1->addAction(DeseleccionarOUT);
      break;
    case 6:
      if (!d.Hecho_FI) PopupMenu1->addAction(DeseleccionarFI);
      break;
    default: break;
  }
}

void TVentana_DataLogs::Borrar_PopUp() {
  while (!PopupMenu1->actions().isEmpty()) {
    QAction* a = PopupMenu1->actions().first();
    PopupMenu1->removeAction(a);
    if (a->parent() == PopupMenu1) delete a;
  }
}

void TVentana_DataLogs::Tree_DataLogsMouseDown(Qt::MouseButton Button) {
  if (QMdiSubWindow* marco = Marco_De(this)) {
    if (QMdiArea* area = marco->mdiArea()) area->setActiveSubWindow(marco);
  }
  raise();
  Borrar_PopUp();
  // The popup is the selected node's, whichever node is under the mouse.
  QTreeWidgetItem* sel = Nodo_Seleccionado();
  if (Button == Qt::RightButton && sel) Configurar_popup(Leer(sel, Marca), Nivel(sel), Modo);
}

void TVentana_DataLogs::Tree_DataLogsCustomDraw() {
  const Marcas_Arbol marcas = Buscar_Marcas(Tree_DataLogs, Marca);
  ExportarExcel->setEnabled(marcas.hoja);
  AbrirVentanaExcel->setEnabled(marcas.hoja);
  ExportarCSV->setEnabled(marcas.hoja);
  Imprimir->setEnabled(marcas.impreso);
}
