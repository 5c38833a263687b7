/*
 * The rename dialog's behaviour: an edit that sends every typed or composed character through the
 * dialog's byte filter and shuts out pasting by keyboard, context menu, middle click and drag, and
 * a dialog whose OK checks the name against the active log window's tree. Crear_Form_logrename
 * builds the single dialog and registers an adapter as the document windows' rename dialog, and
 * destroying the dialog unregisters it. A document window calls Renombrar, which fills the edit,
 * runs the dialog modally and reads Nombre_Nuevo to tell OK from Cancel. But_OkClick refuses empty
 * or duplicate names, and only then sets Nombre_Nuevo and accepts.
 */
#include "Log_rename.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <cstring>

#include "Abridor_Documentos.h"
#include "Aspecto.h"
#include "Beta2.h"
#include "Datalogs_interfaz.h"
#include "Dialogo_Renombrar.h"
#include "Dialogos.h"
#include "Globales.h"
#include "Idioma.h"
#include "Textos_Pantalla.h"
#include "Ventana_DataLogs.h"
#include "Ventana_GraphLogs.h"

TForm_logrename* Form_logrename = nullptr;

namespace {
// The dialog as the document windows ask for a name: the present name in the edit, the dialog
// shown modally, and the edit's text once accepted.
class Renombrar_Con_Dialogo : public Dialogo_Renombrar {
 public:
  bool Renombrar(const std::string& actual, std::string& nuevo) override {
    if (!Form_logrename) return false;
    Form_logrename->nombrelog->setText(A_Pantalla(actual));
    Form_logrename->exec();
    // Only a successful But_OkClick sets Nombre_Nuevo, and every cancel path clears it. An empty
    // value after exec therefore means the user declined.
    if (Form_logrename->Nombre_Nuevo.empty()) return false;
    nuevo = De_Pantalla(Form_logrename->nombrelog->text());
    return true;
  }
};
Renombrar_Con_Dialogo renombrar_;
}  // namespace

void Crear_Form_logrename(QWidget* Owner) {
  Form_logrename = new TForm_logrename(Owner);
  Poner_Dialogo_Renombrar(&renombrar_);
  // Clearing both the pointer and the registration keeps the document windows from calling into a
  // deleted dialog.
  QObject::connect(Form_logrename, &QObject::destroyed, [] {
    Form_logrename = nullptr;
    Poner_Dialogo_Renombrar(nullptr);
  });
}

namespace {
// This is the edit's hard limit. It also matches the 30-byte bound used when reading graph-log
// names further down.
constexpr int Max_Caracteres = 30;
// The filter stops typed characters once 25 are present, but lets Backspace through. In Russian
// the filter is skipped, so only the 30-character limit applies there.
constexpr int Max_Tecleados = 25;

bool Es_Ruso() { return Codigo_Idioma == "ru"; }

// Blanks and control characters off both ends.
std::string Recortar(const std::string& t) {
  // Every byte up to 0x20 counts as blank. For example, "  LOG1\t" becomes "LOG1", and an
  // all-blank name becomes empty.
  size_t i = 0, j = t.size();
  while (i < j && static_cast<unsigned char>(t[i]) <= ' ') ++i;
  while (j > i && static_cast<unsigned char>(t[j - 1]) <= ' ') --j;
  return t.substr(i, j - i);
}

int Nivel(const QTreeWidgetItem* nodo) {
  // Counts ancestors: a top-level item is 0, its child 1, a grandchild 2. A null item also gives
  // 0.
  int n = 0;
  for (const QTreeWidgetItem* p = nodo ? nodo->parent() : nullptr; p; p = p->parent()) ++n;
  return n;
}

// The texts of the nodes under the node's parent, the node itself included.
bool En_Hermanos(const QTreeWidgetItem* nodo, const QString& texto) {
  // A top-level node has no parent, so it never matches. Because the node itself is included,
  // keeping the current name counts as in use. The comparison uses the untrimmed screen text.
  const QTreeWidgetItem* padre = nodo->parent();
  for (int i = 0; padre && i < padre->childCount(); ++i)
    if (padre->child(i)->text(0) == texto) return true;
  return false;
}
}  // namespace

// ---- The edit ----

TEdit_Nombrelog::TEdit_Nombrelog(TForm_logrename* dialogo, QWidget* padre)
    : QLineEdit(padre), dialogo_(dialogo) {
  setMaxLength(Max_Caracteres);
  setAcceptDrops(false);
}

bool TEdit_Nombrelog::Teclear(const QString& caracter) {
  // Russian input goes straight in, upper-cased, bypassing both the filter and its 25-character
  // limit.
  if (Es_Ruso()) {
    insert(caracter.toUpper());
    return true;
  }
  const std::string bytes = De_Pantalla(caracter);
  // A character that does not map to exactly one byte is dropped.
  if (bytes.size() != 1) return false;
  char key = bytes[0];
  dialogo_->nombrelogKeyPress(key);
  if (key == 0) return false;
  insert(A_Pantalla(std::string(1, key)).toUpper());
  return true;
}

void TEdit_Nombrelog::keyPressEvent(QKeyEvent* e) {
  // Pasting by keyboard (Ctrl+V, Shift+Insert) does nothing.
  if (e->matches(QKeySequence::Paste) ||
      (e->key() == Qt::Key_Insert && (e->modifiers() & Qt::ShiftModifier))) {
    e->accept();
    return;
  }
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    // Enter never reaches the line edit. The filter treats 13 as a press of OK.
    char key = 13;
    dialogo_->nombrelogKeyPress(key);
    e->accept();
    return;
  }
  if (e->key() == Qt::Key_Backspace) {
    char key = 8;
    dialogo_->nombrelogKeyPress(key);
    if (key) QLineEdit::keyPressEvent(e);
    return;
  }
  const QString texto = e->text();
  // Keys that type nothing (moves, deletes, shortcuts such as copy) keep their usual work.
  if (texto.isEmpty() || texto.at(0).unicode() < 0x20 || texto.at(0).unicode() == 0x7F) {
    QLineEdit::keyPressEvent(e);
    return;
  }
  // Multi-character key text is typed one character at a time, so each one is filtered and counted
  // against the limit.
  for (const QChar c : texto) Teclear(QString(c));
  e->accept();
}

void TEdit_Nombrelog::contextMenuEvent(QContextMenuEvent* e) {
  QMenu* menu = createStandardContextMenu();
  // The standard menu is kept apart from its paste action. WA_DeleteOnClose frees the menu once it
  // closes.
  for (QAction* a : menu->actions())
    if (a->objectName() == QLatin1String("edit-paste")) {
      menu->removeAction(a);
      delete a;
    }
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(e->globalPos());
}

// The X11 selection is pasted by the middle button.
void TEdit_Nombrelog::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::MiddleButton) {
    e->accept();
    return;
  }
  QLineEdit::mousePressEvent(e);
}

void TEdit_Nombrelog::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::MiddleButton) {
    e->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(e);
}

void TEdit_Nombrelog::dragEnterEvent(QDragEnterEvent* e) { e->ignore(); }
void TEdit_Nombrelog::dragMoveEvent(QDragMoveEvent* e) { e->ignore(); }
void TEdit_Nombrelog::dropEvent(QDropEvent* e) { e->ignore(); }

// Text composed by an input method is typed character by character through the same filter.
void TEdit_Nombrelog::inputMethodEvent(QInputMethodEvent* e) {
  const QString texto = e->commitString();
  // The committed text is removed from the event and only the preedit is forwarded. The composed
  // characters then arrive through Teclear rather than directly.
  QInputMethodEvent sin_texto(e->preeditString(), e->attributes());
  QLineEdit::inputMethodEvent(&sin_texto);
  for (const QChar c : texto) Teclear(QString(c));
}

// ---- The dialog ----

TForm_logrename::TForm_logrename(QWidget* Owner) : QDialog(Owner) {
  setObjectName("Form_logrename");
  setModal(true);
  resize(268, 137);
  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setGeometry(0, 12, 268, 16);
  nombrelog = new TEdit_Nombrelog(this, this);
  nombrelog->setObjectName("nombrelog");
  nombrelog->setGeometry(13, 40, 241, 21);
  But_Ok = new QPushButton(this);
  But_Ok->setObjectName("But_Ok");
  But_Ok->setGeometry(40, 76, 75, 25);
  But_Cancel = new QPushButton(this);
  But_Cancel->setObjectName("But_Cancel");
  But_Cancel->setGeometry(152, 76, 75, 25);
  for (QPushButton* b : {But_Ok, But_Cancel}) {
    // Since no button is default, Enter is handled by the edit alone and reaches But_OkClick only
    // through the filter.
    b->setAutoDefault(false);
    b->setDefault(false);
  }
  connect(But_Ok, &QPushButton::clicked, this, &TForm_logrename::But_OkClick);
  connect(But_Cancel, &QPushButton::clicked, this, &TForm_logrename::But_CancelClick);

  Poner_Fuentes_Idioma(this, Codigo_Idioma);
  auto texto = [](const char* es, const char* en) { return A_Pantalla(Texto_Idioma(es, en)); };
  setWindowTitle(texto("Renombrar", "Rename"));
  But_Ok->setText(texto("Aceptar", "OK"));
  But_Cancel->setText(texto("Cancelar", "Cancel"));
  Label1->setText(texto("Introduzca el nuevo nombre", "Enter the new name"));
  Texto_Log_Vacio = Texto_Idioma("El LOG no puede tener un nombre vac\xEDo", "The LOG needs a name");
  Texto_Log_En_Uso = Texto_Idioma(
      "Ya existe un LOG con ese nombre. Por favor introduzca otro nombre.",
      "The LOG name is already in use.  Please enter another name");
  Texto_Toma_Vacia =
      Texto_Idioma("La toma no puede tener un nombre vac\xEDo", "The outlet needs a name");
  Texto_Toma_En_Uso = Texto_Idioma(
      "Ya existe una toma con ese nombre. Por favor introduzca otro nombre.",
      "The outlet name is already in use.  Please enter another name");
  Texto_GLog_Vacio = Texto_Idioma("El GLOG no puede tener un nombre vac\xEDo", "The GLOG needs a name");
  Texto_GLog_En_Uso = Texto_Idioma(
      "Ya existe un GLOG con ese nombre. Por favor introduzca otro nombre.",
      "The GLOG name is already in use.  Please enter another name");
  Texto_Grafica_Vacia =
      Texto_Idioma("La gr\xE1""fica no puede tener un nombre vac\xEDo", "The graph needs a name");
  Texto_Grafica_En_Uso = Texto_Idioma(
      "Ya existe una gr\xE1""fica con ese nombre. Por favor introduzca otro nombre.",
      "The graph name is already in use.  Please enter another name");
}

void TForm_logrename::nombrelogKeyPress(char& Key) {
  const auto k = static_cast<unsigned char>(Key);
  if (k == 13) {
    But_OkClick();
    return;
  }
  if (Es_Ruso()) return;
  // For example, with 25 characters already in the edit a letter is zeroed, but Backspace still
  // passes.
  if (nombrelog->text().size() >= Max_Tecleados && k != 8) {
    Key = 0;
    return;
  }
  // Lower-case letters pass because they lie between 'A' and 0x7F, and Teclear upper-cases them on
  // insertion.
  const bool admitido = k == 8 || k == 0xD1 || k == 0xF1 || k == ' ' ||
                        (k >= '0' && k <= '9') || (k >= 'A' && k <= 0x7F);
  if (!admitido) Key = 0;
}

void TForm_logrename::But_OkClick() {
  // Without an active data-log or graph-log window, or with a selected node at another depth, OK
  // returns and the dialog stays open.
  QMdiSubWindow* activa =
      VentanaPrincipal ? VentanaPrincipal->Area_Documentos->currentSubWindow() : nullptr;
  QWidget* ventana = Documento_De(activa);
  const QString texto = nombrelog->text();
  const std::string nombre = De_Pantalla(texto);
  const std::string recortado = Recortar(nombre);

  if (auto* datalogs = qobject_cast<TVentana_DataLogs*>(ventana)) {
    QTreeWidgetItem* nodo = datalogs->Arbol()->currentItem();
    const int nivel = Nivel(nodo);
    // A depth-1 node is compared with every log name the facade lists, trimmed on both sides, so a
    // log's own current name counts as taken.
    if (nivel == 1) {
      if (recortado.empty()) return ShowMessage(Texto_Log_Vacio);
      int n = 0;
      if (const auto* nombres = datalogs->Interfaz->Lista_Logs(n))
        for (const std::string& log : *nombres)
          if (Recortar(log) == recortado) return ShowMessage(Texto_Log_En_Uso);
    } else if (nivel == 2) {
      if (recortado.empty()) return ShowMessage(Texto_Toma_Vacia);
      if (En_Hermanos(nodo, texto)) return ShowMessage(Texto_Toma_En_Uso);
    } else {
      return;
    }
  } else if (auto* graphlogs = qobject_cast<TVentana_GraphLogs*>(ventana)) {
    QTreeWidgetItem* nodo = graphlogs->Arbol()->currentItem();
    const int nivel = Nivel(nodo);
    if (nivel == 1) {
      if (recortado.empty()) return ShowMessage(Texto_GLog_Vacio);
      if (const TDatalogs_glogs* glogs = graphlogs->Interfaz->GLogs.get())
        for (uint32_t g = 0; g < glogs->Num_GLogs && g < Max_GLogs; ++g) {
          const char* n = glogs->Tabla_GLogs[g].Nombre;
          if (Recortar(std::string(n, strnlen(n, 30))) == recortado)
            return ShowMessage(Texto_GLog_En_Uso);
        }
    } else if (nivel == 2) {
      if (recortado.empty()) return ShowMessage(Texto_Grafica_Vacia);
      if (En_Hermanos(nodo, texto)) return ShowMessage(Texto_Grafica_En_Uso);
    } else {
      return;
    }
  } else {
    return;
  }
  // The untrimmed name is stored and returned, so its surrounding blanks are kept.
  Nombre_Nuevo = nombre;
  accept();
}

void TForm_logrename::But_CancelClick() {
  Nombre_Nuevo.clear();
  QDialog::reject();
}

// Escape and the window frame's close both go through the cancel path, which clears the result.
void TForm_logrename::reject() { But_CancelClick(); }
