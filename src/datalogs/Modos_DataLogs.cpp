// The three views of the data-log window: the measurement view, the certification view and the
// meter-screen picture. CambiarModo shows, hides, enables and sizes the controls of a view; the
// caller sets Modo itself.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>

#include "Abridor_Documentos.h"
#include "Globales.h"
#include "Ajuste_Ventanas.h"
#include "Nodos_DataLogs.h"
#include "Reloj.h"
#include "Textos_Pantalla.h"
#include "Unit_ict.h"
#include "Uso_Documento.h"
#include "Ventana_DataLogs.h"

using namespace Nodo_DataLogs;

namespace {
constexpr int Ancho_Certificacion = 1212;

// Removes the columns after the first `quedan`.
void Dejar_Columnas(QTreeWidget* lista, int quedan) {
  // The list only ever shrinks: a list already at or under `quedan` columns is left as it is.
  if (lista->columnCount() > quedan) lista->setColumnCount(quedan);
}

// The titles are appended after the existing columns, so certification columns follow the ones the
// measurement view keeps: four for the terrestrial level list and one for each of the others.
void Anadir_Columnas(QTreeWidget* lista, const QStringList& titulos) {
  const int antes = lista->columnCount();
  lista->setColumnCount(antes + static_cast<int>(titulos.size()));
  for (int i = 0; i < titulos.size(); ++i) lista->headerItem()->setText(antes + i, titulos[i]);
  // As wide as their heads; the list scrolls across to them.
  Ajustar_Columnas(lista);
}

// Makes one title per branch, with the branch number after the converted text. With 2 branches,
// "Peor toma - R" gives "Peor toma - R1" and "Peor toma - R2".
QStringList Por_Ramal(const char* texto, int ramales) {
  QStringList l;
  for (int r = 1; r <= ramales; ++r) l << A_Pantalla(texto) + QString::number(r);
  return l;
}
}  // namespace

// Walks every node depth first. In column 0 it cuts the first " *Ramal" it finds together with the
// two characters after it, nine characters in all.
void TVentana_DataLogs::Quitar_Sufijos_Ramal() {
  std::function<void(QTreeWidgetItem*)> quitar = [&](QTreeWidgetItem* n) {
    QString texto = n->text(0);
    const int i = texto.indexOf(QStringLiteral(" *Ramal"));
    if (i >= 0) n->setText(0, texto.remove(i, 9));
    for (int k = 0; k < n->childCount(); ++k) quitar(n->child(k));
  };
  for (int i = 0; i < Tree_DataLogs->topLevelItemCount(); ++i) quitar(Tree_DataLogs->topLevelItem(i));
}

void TVentana_DataLogs::CambiarModo(int modo) {
  if (modo == 1) {
    GuardarImagen->setEnabled(false);
    SpeedButton19->setEnabled(false);
    // With the position panel open, the two buttons swap back and the map closes before the
    // certification view is set up.
    if (!Panel_Posicion->isHidden()) {
      SpeedButton19->show();
      SpeedButton20->hide();
      Cerrar_Mapa();
    }
    PopupMenu1->clear();
    Datos_ICT.Sugerencia_Activa = false;
    Tree_DataLogs->viewport()->update();
    Ocultar_Paneles_Imagen();
    for (QLabel* imagen : Imagenes_Paso) imagen->hide();
    // Cambiando_Modo stays 1 while the certification view is built and returns to 0 only at the
    // end of this branch.
    Cambiando_Modo = 1;
    // Flags, counters, marked outlets, tables and lists; the settings stay.
    Datos_ICT.Reiniciar();
    // Collapsing and then expanding leaves every node of the tree expanded.
    Tree_DataLogs->collapseAll();
    Tree_DataLogs->expandAll();
    Ancho_Ventana(Ancho_Certificacion);
    if (Marco_Documentos* m = Marco_Documentos_Programa()) m->Ocultar_InfoMedidor();
    Panel_GuiaICT->show();
    Panel_Paso1->show();
    for (QFrame* p : {Panel_Paso1, Panel_Paso2, Panel_Paso3, Panel_Paso3B, Panel_Paso4B})
      p->setEnabled(true);
    // All five guide boxes start unchecked and locked.
    for (int i = 0; i < 5; ++i) {
      Casillas_Guia[i]->setChecked(false);
      Casillas_Guia[i]->setEnabled(false);
    }
    Panel_Paso1->raise();
    Panel_Entradas->show();
    Indice_Unidades = 0;
    ComboBox_Unidades->setCurrentIndex(0);
    ComboBox_Unidades->setEnabled(false);
    ToolBar_Medidas->hide();
    ToolBar_ICT->show();
    ToolBar_ICT->move(ToolBar_ICT->x(), 0);
    const Datos_Certificacion& d = Datos_ICT;
    Label_NumRamales->setText(QString::number(d.Num_Ramales));
    // The automatic panels show only when there is exactly one branch.
    Panel_AUTO->setVisible(d.Num_Ramales == 1);
    Panel_AUTOB->setVisible(d.Num_Ramales == 1);
    // ICT2 shows "TDT", as TDT does.
    Label_TipoInforme->setText(d.Tipo_Informe_ICT == 1 ? QStringLiteral("ICT") : QStringLiteral("TDT"));
    Edit_NumRamales->setText(QString::number(d.Num_Ramales));
    Edit_Parabolas->setText(A_Pantalla(d.Hay_Satelite ? "S\xED" : "No"));
    // d refers to Datos_ICT, so the report type read from the certification window here is the one
    // the column choice below uses. The label above was set before this read.
    if (Ventana_ICT) Datos_ICT.Tipo_Informe_ICT = Ventana_ICT->ComboBox2->currentIndex();
    for (QAction* a : {Imprimir, ExportarExcel, AbrirVentanaExcel, ExportarCSV, Generar_imagen,
                       ExportarWord, ExportarFenitel, ExportarFenie})
      a->setEnabled(false);

    const int n = d.Num_Ramales;
    // With n = 2 this adds four columns: best outlet R1 and R2, then worst outlet R1 and R2.
    Anadir_Columnas(Lista_NivelTomasTerrestre,
                    Por_Ramal("Mejor toma - R", n) + Por_Ramal("Peor toma - R", n));
    // Report types 1 and 2 get one column per branch. Any other type gets a BER and a MER column
    // per branch, so n = 2 gives BER-Ramal1, MER-Ramal1, BER-Ramal2, MER-Ramal2.
    if (d.Tipo_Informe_ICT == 1 || d.Tipo_Informe_ICT == 2) {
      Anadir_Columnas(Lista_BERTomasTerrestre, Por_Ramal("Ramal", n));
    } else {
      QStringList pares;
      for (int r = 1; r <= n; ++r)
        pares << QStringLiteral("BER-Ramal%1").arg(r) << QStringLiteral("MER-Ramal%1").arg(r);
      Anadir_Columnas(Lista_BERTomasTerrestre, pares);
    }
    const bool satelite = d.Capa_Satelite();
    // With a satellite layer there are head-end input and output columns; without one there is a
    // single column. The per-branch best and worst columns follow in both cases.
    if (satelite)
      Anadir_Columnas(Lista_NivelSatelite, {QStringLiteral("Nivel a la entrada de la cabecera"),
                                            QStringLiteral("Nivel a la salida de la cabecera")});
    else
      Anadir_Columnas(Lista_NivelSatelite, {QStringLiteral("Nivel a la salida del simulador de FI")});
    // Tab 1 shows only when there is a satellite layer.
    PageControl2->setTabVisible(1, satelite);
    Anadir_Columnas(Lista_NivelSatelite,
                    Por_Ramal("Mejor toma - R", n) + Por_Ramal("Peor toma - R", n));
    Anadir_Columnas(Lista_BERSatelite, Por_Ramal("Peor toma - R", n));
    Datos_ICT.Lista_AtenuacionFO = Datos_Certificacion::Filas_Fibra(d.Num_Verticales);
    Modo_ICT->Guia_Al_Principio();
    Modo_ICT->Mostrar_Listas();
    Cambiando_Modo = 0;
    return;
  }

  if (modo == 0) {
    GuardarImagen->setEnabled(false);
    SpeedButton19->setEnabled(true);
    Datos_ICT.Sugerencia_Activa = false;
    Tree_DataLogs->viewport()->update();
    Panel_GuiaICT->hide();
    // Coming back from the picture view (Modo_Anterior 2) keeps the popup menu and the tree's
    // expansion. Boton_MedidasClick sets Modo_Anterior to 1, so that path always clears them.
    if (Modo_Anterior != 2) {
      Borrar_PopUp();
      Tree_DataLogs->collapseAll();
      Tree_DataLogs->expandAll();
    }
    ComboBox_Unidades->setEnabled(true);
    SpeedButton19->show();
    SpeedButton20->hide();
    // Every mark goes, with the branch suffixes of the certification.
    std::function<void(QTreeWidgetItem*)> limpiar = [&](QTreeWidgetItem* n) {
      // The mark code goes to 0 with its icon, then the role is emptied; either way Leer gives 0.
      Poner_Marca(n, 0);
      n->setData(0, Marca, QVariant());
      for (int k = 0; k < n->childCount(); ++k) limpiar(n->child(k));
    };
    for (int i = 0; i < Tree_DataLogs->topLevelItemCount(); ++i) limpiar(Tree_DataLogs->topLevelItem(i));
    Quitar_Sufijos_Ramal();
    // These column counts drop every column that Anadir_Columnas added for the certification.
    Dejar_Columnas(Lista_NivelTomasTerrestre, 4);
    for (QTreeWidget* l : {Lista_BERTomasTerrestre, Lista_NivelSatelite, Lista_BERSatelite})
      Dejar_Columnas(l, 1);
    ToolBar_ICT->hide();
    ToolBar_Medidas->show();
    ToolBar_Medidas->move(ToolBar_Medidas->x(), 0);
    for (QTreeWidget* l : {Lista_Amplis, Lista_NivelTomasTerrestre, Lista_BERTomasTerrestre,
                           Lista_NivelSatelite, Lista_BERSatelite, Lista_AtenuacionFO})
      l->clear();
    // The certification's own tables are emptied as well as the lists on screen.
    for (Tabla_Filas* l : {&Datos_ICT.Lista_Amplis, &Datos_ICT.Lista_NivelTomasTerrestre,
                            &Datos_ICT.Lista_BERTomasTerrestre, &Datos_ICT.Lista_NivelSatelite,
                            &Datos_ICT.Lista_BERSatelite, &Datos_ICT.Lista_AtenuacionFO})
      l->clear();
    // SpeedButton6Click runs the event loop while the panel slides shut, so other events can be
    // handled in the middle of this change.
    SpeedButton6Click();
    BotonICT->hide();
    if (QMdiSubWindow* marco = Marco_De(this))
      if (marco->isMaximized() || marco->isMinimized()) marco->showNormal();
    Edit_NumRamales->clear();
    Edit_Parabolas->clear();
    // The picture action is disabled when no channel row is shown or selected; otherwise it keeps
    // its state.
    if (Lista_Canales->isHidden() || !Lista_Canales->currentItem()) Generar_imagen->setEnabled(false);
    Ocultar_Paneles_Imagen();
    Ancho_Ventana(Ancho_Medidas());
    Tree_DataLogsCustomDraw();
    return;
  }

  if (modo == 2) {
    if (!Panel_Posicion->isHidden()) Cerrar_Mapa();
    Borrar_PopUp();
    GuardarImagen->setEnabled(true);
    Panel_GuiaICT->hide();
    // A Tag of 1 marks the screen that RellenaParametros_Imagen chose. The digital panel wins over
    // the analogue one, and the optical and chart panels each show on their own mark.
    auto marcado = [](QFrame* p) { return p->property("Tag").toInt() == 1; };
    if (marcado(Panel_Imagen_Digital))
      Panel_Imagen_Digital->show();
    else if (marcado(Panel_Imagen_Analogico))
      Panel_Imagen_Analogico->show();
    if (marcado(Panel_Imagen_AttOptica)) Panel_Imagen_AttOptica->show();
    if (marcado(Panel_Imagen_AtenuacionRF)) Panel_Imagen_AtenuacionRF->show();
    Generar_imagen->setEnabled(true);
    // Selecting the current channel row again refills the picture for that channel.
    if (QTreeWidgetItem* fila = Lista_Canales->currentItem()) Lista_CanalesSelectItem(fila, true);
    // The window is only ever widened here, never narrowed.
    if (width() < Ancho_Certificacion) Ancho_Ventana(Ancho_Certificacion);
  }
}

void TVentana_DataLogs::Boton_MedidasClick() {
  // Modo_Anterior 1 makes CambiarModo(0) clear the popup and refold the tree. Modo is set before
  // the call because CambiarModo leaves it to the caller.
  Modo_Anterior = 1;
  CambiarImagen_Tree(0, false);
  Modo = 0;
  CambiarModo(0);
}

void TVentana_DataLogs::SpeedButton6Click() {
  const Uso_Documento uso(*this);
  // Slides shut toward its left edge in visible steps, the window still answering. Out of sight
  // (the window being made) it shuts at once: its steps would only let other work run inside the
  // window's making, such as a file a second start hands over.
  if (!Panel_ICT->isVisible()) Panel_ICT->resize(1, Panel_ICT->height());
  while (Panel_ICT->width() > 1) {
    // Each step is five pixels and the width never drops below 1, so a width of 23 goes 18, 13, 8,
    // 3, 1.
    Panel_ICT->resize(std::max(1, Panel_ICT->width() - 5), Panel_ICT->height());
    Pausar(1);
    QApplication::processEvents();
  }
  Panel_ICT->hide();
}
