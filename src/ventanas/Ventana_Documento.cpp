/*
 * Keeps a file-wide pointer to the frame and a count of open windows. The constructor, closeEvent
 * and the destructor keep that count and report it to the frame. closeEvent refuses a close in
 * this order: while the set is being sent to the meter, while a use holds the window (the request
 * is kept for Uso_Documento), when the overridable query says no unless it was already asked, and
 * when FormClose says no. The rest builds the shared header, unit list and tree and runs the save
 * question.
 */
#include "Ventana_Documento.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeWidget>

#include "Abridor_Documentos.h"
#include "Ajuste_Ventanas.h"
#include "Aspecto.h"
#include "Datalogs_interfaz.h"
#include "Dialogos.h"
#include "Fichero_Ini.h"
#include "Globales.h"
#include "Idioma.h"
#include "Textos_Pantalla.h"

namespace {
// Null until the main window installs the frame; every call to it is guarded.
Marco_Documentos* marco_ = nullptr;
int abiertas_ = 0;
}  // namespace

void Poner_Marco_Documentos(Marco_Documentos* marco) { marco_ = marco; }
Marco_Documentos* Marco_Documentos_Programa() { return marco_; }

std::string Texto_Fichero_Ilegible() {
  return Texto_Idioma(
      "Imposible abrir el archivo. Los datos est\xE1n corruptos o la aplicaci\xF3n Quelto no "
      "est\xE1 actualizada",
      "File cannot open.  Data is corrupt or the Quelto version is not updated");
}

std::string Texto_Guardar_Descarga() {
  return Texto_Idioma(
      "\xC9sta es una lista de medidas descargada del medidor. Si no la guarda en su PC, "
      "perder\xE1 los datos. \xBF""Desea guardarla antes de cerrar la ventana?.",
      "This is a list of measures downloaded from the meter. Do you want to save it before "
      "closing the window?");
}

std::string Texto_Guardar_Cambios() {
  return Texto_Idioma(
      "Ha modificado esta lista y no ha guardado los cambios. Si no los guarda, se perder\xE1n. "
      "\xBF""Desea guardarlos antes de cerrar la ventana?",
      "This list has changes that have not been saved. Do you want to save them before "
      "closing the window?");
}

std::string Texto_Carga_En_Curso() {
  return Texto_Idioma("Espere a que termine la carga en el medidor",
                      "Please wait until the load into the meter has finished");
}

std::string Texto_Otro_Modelo() { return Texto_Idioma("Modelo incorrecto", "Wrong model"); }

TVentana_Documento::TVentana_Documento(int tag, const QString& caption, QWidget* Owner)
    : QWidget(Owner), Tag(tag), Interfaz(std::make_unique<TDatalogs_interfaz>()) {
  setWindowTitle(caption);
  ++abiertas_;
  // The memories-and-macros window does not turn on the cascade and minimise-all actions.
  if (marco_ && tag != Documento_MemosMacros) marco_->Habilitar_Ventanas();
}

TVentana_Documento::~TVentana_Documento() {
  Interfaz.reset();
  --abiertas_;
  // A window freed without closing (a failed opener) still counts for the last-window rule.
  if (!cerrada_ && marco_) marco_->Documento_Cerrado(abiertas_);
}

int TVentana_Documento::Abiertas() { return abiertas_; }

std::string TVentana_Documento::Caption() const { return Ruta_De_Pantalla(windowTitle()); }
void TVentana_Documento::Poner_Caption(const std::string& caption) {
  setWindowTitle(Ruta_A_Pantalla(caption));
}

void TVentana_Documento::FormActivate() {}
bool TVentana_Documento::FormCloseQuery() { return true; }
bool TVentana_Documento::FormClose() { return true; }

// preguntada_ is true only for the length of this Cerrar, so closeEvent skips FormCloseQuery just
// this once. A close that a use deferred later runs with preguntada_ false, so it asks again.
void TVentana_Documento::Cerrar_Ya_Preguntada() {
  preguntada_ = true;
  Cerrar();
  preguntada_ = false;
}

void TVentana_Documento::Cerrar() {
  if (QMdiSubWindow* marco = Marco_De(this))
    marco->close();
  else
    close();
}

QSize TVentana_Documento::sizeHint() const {
  // Tamano_Vista is valid only once both its width and height are set, since a QSize starts at -1
  // × -1.
  if (Tamano_Vista.isValid()) return Tamano_Con_Ajustes(this, Tamano_Vista);
  // A form of one size: at least its minimum, with what grew in it.
  const QSize propio = QWidget::sizeHint();
  return propio.isValid() ? propio : Tamano_Con_Ajustes(this, minimumSize());
}

void TVentana_Documento::Ancho_Ventana(int ancho) {
  Tamano_Vista.setWidth(ancho);
  updateGeometry();
  QMdiSubWindow* marco = Marco_De(this);
  if (!marco) {
    resize(ancho, height());
    return;
  }
  // The frame takes the view's new width; its height stays.
  QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  const int ancho_marco = marco->sizeHint().width();
  // A wider view stays inside the document area: the meter panel makes room first.
  if (marco->mdiArea() && ancho_marco > marco->mdiArea()->viewport()->width())
    if (Marco_Documentos* m = Marco_Documentos_Programa()) {
      m->Ocultar_InfoMedidor();
      QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
  Encajar_En_Area(marco, ancho_marco);
  if (Vista_Desplazable* vista = Vista_De(this)) vista->Ajustar();
}

void TVentana_Documento::closeEvent(QCloseEvent* e) {
  // This check comes first: even a window in use, or one whose question was already asked, stays
  // open while its set goes to the meter, and the user is told why.
  if (Cargando_Medidor) {
    e->ignore();
    ShowMessage(Texto_Carga_En_Curso());
    return;
  }
  // Not under the work that uses it: the close comes once the work has ended.
  if (usos_ > 0) {
    e->ignore();
    cierre_pedido_ = true;
    return;
  }
  // FormClose still runs when the question was skipped, and it can still keep the window open.
  if (!preguntada_ && !FormCloseQuery()) {
    e->ignore();
    return;
  }
  if (!FormClose()) {
    e->ignore();
    return;
  }
  // cerrada_ keeps the destructor from reporting again. The count passed is abiertas_ - 1 because
  // the destructor's decrement has not run yet: with two windows open, closing one reports 1.
  cerrada_ = true;
  e->accept();
  if (marco_) marco_->Documento_Cerrado(abiertas_ - 1);
}

// ---- Shared pieces --------------------------------------------------------------------------

void TVentana_Documento::Crear_Cabecera(QGridLayout* capa, int fila) {
  // Nombrado gives each field its object name, which is how code outside the window finds it with
  // findChild.
  Edit1 = Nombrado(new QLineEdit(this), "Edit1");
  Edit2 = Nombrado(new QLineEdit(this), "Edit2");
  Edit3 = Nombrado(new QLineEdit(this), "Edit3");
  Edit4 = Nombrado(new QLineEdit(this), "Edit4");
  int columna = 0;
  for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4}) {
    e->setReadOnly(true);
    capa->addWidget(e, fila, columna++);
  }
}

QComboBox* TVentana_Documento::Crear_Unidades() {
  ComboBox_Unidades = Nombrado(new QComboBox(this), "ComboBox_Unidades");
  ComboBox_Unidades->addItems({"dBuV", "dBmV", "dBm"});
  // activated fires only on the user's choice, not on setCurrentIndex, so Mostrar_Unidades does
  // not write back. The global unit reaches the settings only through Guardar_Indice_Unidades.
  connect(ComboBox_Unidades, &QComboBox::activated, this, [](int i) { Indice_Unidades = i; });
  return ComboBox_Unidades;
}

QTreeWidget* TVentana_Documento::Crear_Arbol(const QString& nombre) {
  arbol_ = Nombrado(new QTreeWidget(this), nombre);
  arbol_->setHeaderHidden(true);
  return arbol_;
}

void TVentana_Documento::Mostrar_Unidades() {
  if (ComboBox_Unidades) ComboBox_Unidades->setCurrentIndex(Indice_Unidades);
}

void TVentana_Documento::Mostrar_Cabecera(const Origen_Documento&) {
  if (!Edit1) return;
  const auto& t = Textos_Cabecera;
  // Date and time share the first field, joined by a space; the model, firmware and unique id fill
  // the other three.
  Edit1->setText(A_Pantalla(t[0] + " " + t[1]));
  Edit2->setText(A_Pantalla(Modelo_Cabecera(t[2])));
  Edit3->setText(A_Pantalla(t[3]));
  Edit4->setText(A_Pantalla(t[4]));
}

int TVentana_Documento::Nivel(const QTreeWidgetItem* nodo) {
  int n = 0;
  // Counts ancestors, so a null node and a root both give 0. A node under a log under the root
  // gives 2.
  for (const QTreeWidgetItem* p = nodo ? nodo->parent() : nullptr; p; p = p->parent()) ++n;
  return n;
}

std::vector<QTreeWidgetItem*> TVentana_Documento::Nodos_Nivel_1() const {
  std::vector<QTreeWidgetItem*> nodos;
  if (!arbol_) return nodos;
  // Only the children of the top-level items are collected; deeper nodes are left out.
  for (int r = 0; r < arbol_->topLevelItemCount(); ++r) {
    QTreeWidgetItem* raiz = arbol_->topLevelItem(r);
    for (int i = 0; i < raiz->childCount(); ++i) nodos.push_back(raiz->child(i));
  }
  return nodos;
}

void TVentana_Documento::Avisar_Ilegible() {
  if (arbol_) arbol_->clear();
  ShowMessage(Texto_Fichero_Ilegible());
}

void TVentana_Documento::Activar_Acciones(bool guardar) {
  if (Marco_Documentos* m = Marco_Documentos_Programa()) {
    m->Habilitar_Guardar(guardar);
    m->Habilitar_Guardarcomo(true);
    m->Habilitar_CerrarArchivo(true);
  }
}

void TVentana_Documento::Marcar_Modificado() {
  Modificado = 1;
  Habilitar_Guardado();
}

void TVentana_Documento::Habilitar_Guardado() {
  if (Marco_Documentos* m = Marco_Documentos_Programa()) {
    m->Habilitar_Guardar(true);
    m->Habilitar_Guardarcomo(true);
  }
}

bool TVentana_Documento::Preguntar_Si_Cambios() {
  // Without unsaved data it returns true without showing anything.
  if (!Cambios_Sin_Guardar()) return true;
  // At the program's close several windows may ask in turn: each shows which one it is.
  Mostrar_Activa();
  // A download not yet saved takes the download's text even when it was also edited.
  const std::string texto = Es_Descarga == 1 ? Texto_Guardar_Descarga() : Texto_Guardar_Cambios();
  switch (Dialogos_Programa().Caja_Mensaje(texto, "Info", Botones_Dialogo::Si_No_Cancelar,
                                           Icono_Dialogo::Informacion)) {
    case Respuesta_Dialogo::No: return true;
    case Respuesta_Dialogo::Si:
      // Without a frame no save runs, so Yes returns false and the window stays open.
      if (Marco_Documentos* m = Marco_Documentos_Programa()) m->Guardar_Como(this);
      return !Cambios_Sin_Guardar();
    // Cancel, and any answer other than Yes or No, keeps the window open.
    default: return false;
  }
}

void TVentana_Documento::Mostrar_Activa() {
  QMdiSubWindow* marco = Marco_De(this);
  if (!marco) return;
  if (marco->isMinimized())
    marco->showNormal();
  else
    marco->show();
  if (QMdiArea* area = marco->mdiArea()) area->setActiveSubWindow(marco);
}

std::string Modelo_Cabecera(const std::string& modelo) {
  // The prefix goes in front wherever "WKZ" appears in the text, not only at its start.
  return modelo.find("WKZ") != std::string::npos ? "D&V\xAE" + modelo : modelo;
}

bool Guardar_Indice_Unidades() {
  // Reads the global unit at the moment of the call and writes it under [Unidades]
  // indice_unidades.
  return Fichero_Ini(Fichero_Configuracion)
      .Escribir_Entero("Unidades", "indice_unidades", Indice_Unidades);
}
