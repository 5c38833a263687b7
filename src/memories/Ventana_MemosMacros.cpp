/*
 * Keeps a meter's memories and macros in two arrays and shows them in lists on two tabs, with a
 * settings panel for the chosen memory. The constructor loads the texts, builds the form, sets the
 * captions and wires the actions, in that order. Data comes in through Leer_Fichero (a file) or
 * Tomar_Descarga (a download), both of which rebuild Memorias and Macros from slot tables.
 * Cargar_Lista then sorts the memories and fills the lists through their actions. The event filter
 * sends keys and left clicks on the panel's labels to the same actions, and Ejecutar lets an
 * action run only while it is enabled. fuera_ counts the memories that found no room, and
 * Tras_Mostrar reports that count.
 */
#include "Ventana_MemosMacros.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "Abridor_Documentos.h"
#include "Carpetas.h"
#include "Datalogs_interfaz.h"
#include "Fichero_memosmacros.h"
#include "Dialogos.h"
#include "Idioma.h"
#include "Imagenes_Memos.h"
#include "Listas_Memorias.h"
#include "Textos_Memos.h"
#include "Textos_Pantalla.h"

namespace {

// Picks the Spanish or English text for the current language, then converts it to a screen string.
QString Texto(const char* espanol, const char* ingles) {
  return A_Pantalla(Texto_Idioma(espanol, ingles));
}

// A data role kept beside the icon, so that Imagen can read back which list image an item shows.
constexpr int Rol_Imagen = Qt::UserRole + 1;
}  // namespace

// Lower-case letters come back as upper case ('b' gives 'B'). Digits, upper-case letters, space,
// backspace (8) and DEL (127) pass unchanged, and every other character gives 0 ('-' gives 0).
char Filtrar_Tecla_NombreMemo(char tecla) {
  if (tecla >= 'a' && tecla <= 'z') return static_cast<char>(tecla - 'a' + 'A');
  const bool pasa = (tecla >= '0' && tecla <= '9') || (tecla >= 'A' && tecla <= 'Z') ||
                    tecla == ' ' || tecla == 8 || tecla == 127;
  return pasa ? tecla : 0;
}

// Poner_Textos reads Textos_Memos, so the texts must be loaded first, and the connections need the
// widgets that Construir_Formulario creates.
TVentana_MemosMacros::TVentana_MemosMacros(QWidget* Owner)
    : TVentana_Documento(Documento_MemosMacros, QStringLiteral("Memos&Macros"), Owner) {
  setObjectName("Ventana_MemosMacros");
  Cargar_Textos_Memos();
  Construir_Formulario();
  Poner_Textos();
  Conectar_Acciones();
  // The template memory is what Tomar_Descarga puts in the list when the meter reports no
  // memories.
  Plantilla_Memoria = ::Plantilla_Memoria();
}

TVentana_MemosMacros::~TVentana_MemosMacros() = default;

void TVentana_MemosMacros::Poner_Textos() {
  const Tipo_Textos_Memos& t = Textos_Memos;
  MemosMacros->setTabText(0, Texto("Memorias", "Memories"));
  MemosMacros->setTabText(1, Texto("Macros", "Macros"));
  AnadirMemoria->setText(Texto("A\xF1" "adir memoria", "Add memory"));
  BitBtn6->setText(Texto("Borrar memoria", "Delete memory"));
  // The button reads "Guardar memoria" while a memory is edited: it keeps room for both captions.
  BitBtn2->setText(A_Pantalla(t.Guardar_Memoria));
  // The button's width is measured with the save caption before the edit caption replaces it.
  const int ancho_guardar = BitBtn2->sizeHint().width();
  BitBtn2->setText(A_Pantalla(t.Editar_Memoria));
  // Takes the largest of the current minimum and both captions' widths, so switching captions
  // never clips the text or resizes the layout.
  BitBtn2->setMinimumWidth(std::max({BitBtn2->minimumWidth(), ancho_guardar, BitBtn2->sizeHint().width()}));
  BitBtn9->setText(Texto("Renombrar", "Rename"));
  AnadirMacro->setText(Texto("A\xF1" "adir macro", "Add macro"));
  EditarMacro->setText(Texto("Editar macro", "Edit macro"));
  BorrarMacro->setText(Texto("Borrar macro", "Delete macro"));
  EditarNombreMacro->setText(Texto("Renombrar", "Rename"));
  const QString memorias = Texto("Memorias", "Memories");
  Lista_Memos->setHeaderLabels({memorias});
  Lista_MemosTotal->setHeaderLabels({memorias});
  Lista_Macros->setHeaderLabels({Texto("Macromedidas", "Macromeasures")});
  BitBtn8->setText(A_Pantalla(t.Seleccionar_Todo));
  BitBtn7->setText(Texto("Ok", "Ok"));
  RadioButton_Channel->setText(Texto("Canal", "Channel"));
  RadioButton_Freq->setText(Texto("Frecuencia", "Frequency"));
  Label_Satelite->setText(Texto("Sat\xE9lite", "Satellite"));
  Label_Terrestre->setText(Texto("Terrestre", "Terrestrial"));
  Label_FM->setText(QStringLiteral("Radio FM"));
  Label2->setText(Texto("Unidades", "Units"));
  const QStringList columnas{Texto("Par\xE1metro", "Parameter"), Texto("Valor", "Value")};
  Lista_Alimentacion->setHeaderLabels(columnas);
  Lista_Parametros->setHeaderLabels(columnas);
  BotonCargar->setText(Texto("Cargar memorias y macros al medidor", "Load memories and macros to the meter"));
  Label_Configuracion->setText(Texto("Configuraci\xF3n desconocida", "Unknown configuration"));
  Poner_Textos_Editor();
}

void TVentana_MemosMacros::Conectar_Acciones() {
  connect(CargarMemos, &QAction::triggered, this, [this] { CargarMemosExecute(); });
  connect(CargarMacros, &QAction::triggered, this, [this] { CargarMacrosExecute(); });
  connect(BorrarMemo, &QAction::triggered, this, [this] { BorrarMemoExecute(); });
  connect(EditarNombreMemo, &QAction::triggered, this, [this] { EditarNombreMemoExecute(); });
  connect(BitBtn10, &QPushButton::clicked, this, [this] { BitBtn10Click(); });
  connect(AnadirMacro, &QAction::triggered, this, [this] { AnadirMacroExecute(); });
  connect(EditarMacro, &QAction::triggered, this, [this] { EditarMacroExecute(); });
  connect(BorrarMacro, &QAction::triggered, this, [this] { BorrarMacroExecute(); });
  connect(EditarNombreMacro, &QAction::triggered, this, [this] { EditarNombreMacroExecute(); });
  connect(BitBtn11, &QPushButton::clicked, this, [this] { BitBtn11Click(); });
  connect(BitBtn8, &QPushButton::clicked, this, [this] { BitBtn8Click(); });
  connect(Escribe_Memos, &QAction::triggered, this, [this] { Escribe_MemosExecute(); });
  connect(Sel_Banda, &QAction::triggered, this, [this] { Sel_BandaExecute(); });
  connect(Escribe_Terrestre, &QAction::triggered, this, [this] { Escribe_TerrestreExecute(); });
  connect(Escribe_Satelite, &QAction::triggered, this, [this] { Escribe_SateliteExecute(); });
  connect(Escribe_FM, &QAction::triggered, this, [this] { Escribe_FMExecute(); });
  connect(Configurar_Panel_Frec, &QAction::triggered, this, [this] { Configurar_Panel_FrecExecute(); });
  connect(Configurar_Panel_Medidas, &QAction::triggered, this,
          [this] { Configurar_Panel_MedidasExecute(); });

  // All three memory lists share one handler, which is told whether the list that changed still
  // has a selection.
  connect(Lista_Memos, &QTreeWidget::itemSelectionChanged, this,
          [this] { Lista_MemosSelectItem(!Lista_Memos->selectedItems().isEmpty()); });
  connect(Lista_MemosMacros, &QListWidget::itemSelectionChanged, this,
          [this] { Lista_MemosSelectItem(!Lista_MemosMacros->selectedItems().isEmpty()); });
  connect(Lista_MemosTotal, &QTreeWidget::itemSelectionChanged, this,
          [this] { Lista_MemosSelectItem(!Lista_MemosTotal->selectedItems().isEmpty()); });
  connect(Lista_Macros, &QTreeWidget::itemSelectionChanged, this, [this] { Lista_MacrosSelectItem(); });
  connect(Lista_Memos, &QTreeWidget::itemDoubleClicked, this, [this] { Ejecutar(EditarMemoria); });
  connect(Lista_Macros, &QTreeWidget::itemDoubleClicked, this, [this] { Ejecutar(EditarMacro); });
  // itemChanged also fires while the lists are filled from code. The llenando_ flag keeps those
  // changes from being handled as user clicks.
  connect(Lista_MemosTotal, &QTreeWidget::itemChanged, this, [this] {
    if (!llenando_) Lista_MemosTotalClick();
  });
  connect(Lista_MemosTotal, &QTreeWidget::itemClicked, this, [this] { Lista_MemosTotalClick(); });
  connect(MemosMacros, &QTabWidget::currentChanged, this, [this] { MemosMacrosChange(); });

  // A pasted name passes the same filter as typed keys, and no more than 7 characters.
  for (QLineEdit* e : {Edit_NombreMemo, Edit_NombreMacro}) {
    // textEdited fires only on user edits, not on setText, so this rewrite does not retrigger
    // itself. Pasting "ab-c12345" gives "ABC1234": the letters become upper case, '-' is dropped,
    // and the text stops at 7 characters.
    connect(e, &QLineEdit::textEdited, this, [e](const QString& texto) {
      QString limpio;
      for (QChar c : texto) {
        const char f = c.unicode() < 128 ? Filtrar_Tecla_NombreMemo(static_cast<char>(c.unicode())) : 0;
        // Requiring f >= ' ' and f != 127 drops both the rejected characters (0) and the control
        // characters (8 and 127) that the key filter lets through.
        if (f >= ' ' && f != 127 && limpio.size() < 7) limpio += QLatin1Char(f);
      }
      if (limpio != texto) e->setText(limpio);
    });
  }

  Conectar_Editor();
  // The upload needs the main window: the program's opener hooks it to the button and shows the
  // button; a window made on its own shows no button that would do nothing.
  BotonCargar->hide();
}

// Every branch except a consumed key returns false, so hover and clicks still reach the widgets
// after the actions run.
bool TVentana_MemosMacros::eventFilter(QObject* objeto, QEvent* evento) {
  switch (evento->type()) {
    case QEvent::KeyPress: return Filtrar_Tecla_Lista(objeto, evento) || Filtrar_Tecla_Entrada(objeto, evento);
    case QEvent::Enter:
    case QEvent::Leave:
      for (QLabel* l : {Label_Terrestre, Label_Satelite, Label_FM})
        if (objeto == l) {
          if (evento->type() == QEvent::Enter)
            Label_TerrestreMouseEnter(l);
          else
            Label_TerrestreMouseLeave(l);
        }
      return false;
    case QEvent::MouseButtonRelease: {
      // Only left-button releases act, and only on enabled widgets.
      if (static_cast<QMouseEvent*>(evento)->button() != Qt::LeftButton) return false;
      // A disabled control still passes its clicks through here: the settings panel shows the
      // memory read only until edit mode unlocks it.
      if (auto* w = qobject_cast<QWidget*>(objeto); !w || !w->isEnabled()) return false;
      // objeto is a single object, so at most one of these tests matches.
      if (objeto == Image_Banda) Ejecutar(Sel_Banda);
      if (objeto == Label_Terrestre) Ejecutar(Escribe_Terrestre);
      if (objeto == Label_Satelite) Ejecutar(Escribe_Satelite);
      if (objeto == Label_FM) Ejecutar(Escribe_FM);
      if (objeto == Label_Unidades) Label_UnidadesClick();
      if (objeto == Lista_Alimentacion->viewport()) Lista_AlimentacionClick();
      if (objeto == Lista_Parametros->viewport()) Lista_ParametrosClick();
      if (objeto == Label_Plan) Sel_PlanExecute();
      if (objeto == Label_Canal) Label_CanalClick();
      if (objeto == Label_Analogico || objeto == Image_ModoActual) Sel_MedidaExecute();
      return false;
    }
    default: return false;
  }
}

// Returns true when the key was consumed. On the memory and macro lists, Delete or Backspace with
// a selection runs the matching delete action. On the name edits, a plain character is dropped
// (0), passed unchanged, or replaced: 'q' inserts 'Q' and the original key is swallowed.
bool TVentana_MemosMacros::Filtrar_Tecla_Lista(QObject* objeto, QEvent* evento) {
  auto* tecla = static_cast<QKeyEvent*>(evento);
  if (objeto == Lista_Memos || objeto == Lista_Macros) {
    if (tecla->key() != Qt::Key_Delete && tecla->key() != Qt::Key_Backspace) return false;
    auto* lista = static_cast<QTreeWidget*>(objeto);
    if (lista->selectedItems().isEmpty()) return false;
    if (lista == Lista_Memos) {
      Ejecutar(BorrarMemo);
    } else {
      Ejecutar(BorrarMacro);
      Tras_Borrar_Macro();
    }
    return true;
  }
  if (objeto == Edit_NombreMemo || objeto == Edit_NombreMacro) {
    const QString texto = tecla->text();
    // Keys without a character (moving, deleting) and the editing shortcuts keep their work.
    if (texto.size() != 1 || (tecla->modifiers() & Qt::ControlModifier)) return false;
    const char16_t c = texto.at(0).unicode();
    const char f = c < 128 ? Filtrar_Tecla_NombreMemo(static_cast<char>(c)) : 0;
    if (f == 0) return true;
    if (f == static_cast<char>(c)) return false;
    static_cast<QLineEdit*>(objeto)->insert(QString(QLatin1Char(f)));
    return true;
  }
  return false;
}

// ---- Shared helpers of the lists ----

std::vector<std::string> TVentana_MemosMacros::Captions(QTreeWidget* lista) const {
  // Gives the top-level items' texts in list order, converted back from screen strings.
  std::vector<std::string> c;
  for (int i = 0; i < lista->topLevelItemCount(); ++i)
    c.push_back(De_Pantalla(lista->topLevelItem(i)->text(0)));
  return c;
}

// Returns null when nothing, or more than one item, is selected.
QTreeWidgetItem* TVentana_MemosMacros::Seleccion_Unica(QTreeWidget* lista) const {
  const QList<QTreeWidgetItem*> s = lista->selectedItems();
  return s.size() == 1 ? s.front() : nullptr;
}

void TVentana_MemosMacros::Poner_Imagen(QTreeWidgetItem* item, int imagen) {
  item->setIcon(0, Imagen_Lista(imagen));
  item->setData(0, Rol_Imagen, imagen);
}

int TVentana_MemosMacros::Imagen(QTreeWidgetItem* item) { return item->data(0, Rol_Imagen).toInt(); }

// The enabled state of each action therefore decides which keys and clicks take effect.
void TVentana_MemosMacros::Ejecutar(QAction* accion) {
  if (accion->isEnabled()) accion->trigger();
}

const TDatalogs_planes* TVentana_MemosMacros::Planes() const {
  // Null when the window has no interface attached.
  return Interfaz ? Interfaz->Planes.get() : nullptr;
}

// ---- Filling from a file or a download ----

TVentana_Documento::Lectura TVentana_MemosMacros::Leer_Fichero(const Origen_Documento& origen) {
  // The header texts are filled from the identity block before the result is checked, so they are
  // set even for a file of another model. strnlen stops at each fixed-size field's end, because a
  // field may fill its array with no terminator.
  TDatalogs_memos& memos = *Interfaz->Memos;
  const int r = Leer_Fichero_MemosMacros(*Interfaz->Planes, memos, origen.Fichero, origen.Identificacion_Medidor);
  const Tipo_Identidad& i = Interfaz->Planes->Identidad;
  Textos_Cabecera = {std::string(i.Fecha, strnlen(i.Fecha, sizeof i.Fecha)),
                     std::string(i.Hora, strnlen(i.Hora, sizeof i.Hora)),
                     std::string(i.Modelo, strnlen(i.Modelo, sizeof i.Modelo)),
                     std::string(i.Firmware, strnlen(i.Firmware, sizeof i.Firmware)),
                     std::string(i.Identificador, strnlen(i.Identificador, sizeof i.Identificador))};
  if (r == MemosMacros_Otro_Modelo) return Lectura::Otro_Modelo;
  if (r != MemosMacros_Leido) return Lectura::Ilegible;
  Num_Memorias_Leidas = memos.Memorias_Usadas;
  Num_Macros_Leidas = memos.Macros_Usadas;
  Num_Memorias = 0;
  // Each used slot is added in slot order. Memories past Max_Memorias are counted in fuera_, while
  // macros past Max_Macros are dropped without a count.
  for (uint32_t s = 0; s < TDatalogs_memos::Num_Slots_Memorias; ++s)
    if (Es_Slot_Usado(memos.Tabla_Memorias[s]) && !Anhadir_Memoria(Leer_Slot_Memoria(memos, s)))
      ++fuera_;
  Num_Macros = 0;
  for (uint32_t s = 0; s < TDatalogs_memos::Num_Slots_Macros; ++s)
    if (Es_Slot_Usado(memos.Tabla_Macros[s])) Anhadir_Macro(Leer_Slot_Macro(memos, s));
  return Lectura::Leido;
}

// Copies the downloaded images and slot tables into the window's own memos and takes the
// download's plans, then rebuilds both arrays from those tables.
void TVentana_MemosMacros::Tomar_Descarga(const Origen_Documento& origen) {
  const TDatalogs_interfaz& descarga = *origen.Descarga;
  TDatalogs_memos& memos = *Interfaz->Memos;
  const TDatalogs_memos& de = *descarga.Memos;
  Num_Memorias_Leidas = de.Memorias_Usadas;
  Num_Macros_Leidas = de.Macros_Usadas;
  Interfaz->Planes = descarga.Planes;
  std::memcpy(memos.Imagen_Memorias, de.Imagen_Memorias, sizeof memos.Imagen_Memorias);
  std::memcpy(memos.Imagen_Macros, de.Imagen_Macros, sizeof memos.Imagen_Macros);
  std::memcpy(memos.Tabla_Memorias, de.Tabla_Memorias, sizeof memos.Tabla_Memorias);
  std::memcpy(memos.Tabla_Macros, de.Tabla_Macros, sizeof memos.Tabla_Macros);
  Num_Memorias = 0;
  Num_Macros = 0;
  // With no memories reported, only the template memory is listed and no macros are read.
  if (Num_Memorias_Leidas == 0) {
    Anhadir_Memoria(Plantilla_Memoria);
    return;
  }
  for (uint32_t s = 0; s < TDatalogs_memos::Num_Slots_Memorias; ++s) {
    if (!Es_Slot_Usado(memos.Tabla_Memorias[s])) continue;
    const Tipo_Memoria m = Leer_Slot_Memoria(memos, s);
    // A slot marked used is still skipped when its name starts with byte 0xFF or 0.
    if (static_cast<uint8_t>(m.Nombre[0]) == 0xFF || m.Nombre[0] == 0) continue;
    if (!Anhadir_Memoria(m)) ++fuera_;
  }
  for (uint32_t s = 0; s < 124; ++s) {
    if (!Es_Slot_Usado(memos.Tabla_Macros[s])) continue;
    const Tipo_Macro m = Leer_Slot_Macro(memos, s);
    if (static_cast<uint8_t>(m.Nombre[0]) == 0xFF || m.Nombre[0] == 0) continue;
    Anhadir_Macro(m);
  }
}

// The memories are sorted before the load actions fill the lists from the arrays. The function
// always returns true.
bool TVentana_MemosMacros::Cargar_Lista() {
  OrdenaMemorias();
  Ejecutar(CargarMemos);
  Ejecutar(CargarMacros);
  MemosMacros->setCurrentIndex(0);
  Habilitar_AnadirMacro(true);
  Habilitar_AnadirMemoria(true);
  return true;
}

void TVentana_MemosMacros::Tras_Mostrar() {
  // Nothing is shown unless some memories were left out. The message is cut to fit the 400-byte
  // buffer.
  if (fuera_ <= 0) return;
  char texto[400];
  std::snprintf(texto, sizeof texto,
                Texto_Idioma("La ventana s\xF3lo puede mostrar %d memorias: %d memorias del "
                             "archivo no se muestran y no se guardar\xE1n con \xE9l.",
                             "The window can only show %d memories: %d memories of the file are "
                             "not shown and will not be saved with it.")
                    .c_str(),
                Max_Memorias, fuera_);
  ShowMessage(texto);
}

// Appends while there is room, so Num_Memorias never exceeds Max_Memorias. Returns false once the
// array is full, which the callers count in fuera_.
bool TVentana_MemosMacros::Anhadir_Memoria(const Tipo_Memoria& memoria) {
  if (Num_Memorias >= Max_Memorias) return false;
  Memorias[Num_Memorias++] = memoria;
  return true;
}

bool TVentana_MemosMacros::Anhadir_Macro(const Tipo_Macro& macro) {
  if (Num_Macros >= Max_Macros) return false;
  Macros[Num_Macros++] = macro;
  return true;
}

// Every activation re-runs the action enabling.
void TVentana_MemosMacros::FormActivate() { Activar_Acciones(true); }

// The window closes only when Preguntar_Si_Cambios allows it.
bool TVentana_MemosMacros::FormCloseQuery() { return Preguntar_Si_Cambios(); }
