#include "Ventana_MemosMacros.h"

#include <QAction>
#include <QListWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

#include "Datalogs_interfaz.h"
#include "Idioma.h"
#include "Textos_Pantalla.h"

std::string Nombre_Memoria(const char (&nombre)[8]) {
  return std::string(nombre, strnlen(nombre, sizeof nombre));
}

TVentana_MemosMacros::TVentana_MemosMacros(QWidget* Owner)
    : TVentana_Documento(Documento_MemosMacros, QStringLiteral("Memos&Macros"),
                         new TDatalogs_interfaz, [](TDatalogs_interfaz* i) { delete i; }, Owner) {
  setObjectName("Ventana_MemosMacros");
  // The template: a memory named "MEMO 1" tuned by frequency, every other byte clear.
  std::memcpy(Memoria_Defecto.Nombre, "MEMO 1\0", 8);
  Memoria_Defecto.Id = 1;
  Memoria_Defecto.Sintonia = 1;

  auto* capa = new QVBoxLayout(this);
  MemosMacros = new QTabWidget(this);
  MemosMacros->setObjectName("MemosMacros");
  Lista_Memorias = new QListWidget;
  Lista_Memorias->setObjectName("Lista_Memorias");
  Lista_Macros = new QListWidget;
  Lista_Macros->setObjectName("Lista_Macros");
  MemosMacros->addTab(Lista_Memorias, A_Pantalla(Texto_Idioma("Memorias", "Memories")));
  MemosMacros->addTab(Lista_Macros, A_Pantalla(Texto_Idioma("Macros", "Macros")));
  capa->addWidget(MemosMacros);
  CargarMemos = new QAction(this);
  CargarMemos->setObjectName("CargarMemos");
  CargarMacros = new QAction(this);
  CargarMacros->setObjectName("CargarMacros");
  connect(CargarMemos, &QAction::triggered, this, &TVentana_MemosMacros::CargarMemosExecute);
  connect(CargarMacros, &QAction::triggered, this, &TVentana_MemosMacros::CargarMacrosExecute);
}

bool TVentana_MemosMacros::Anhadir_Memoria(const Tipo_Memoria& memoria) {
  if (Num_Memorias >= Max_Memorias) return false;
  Memorias.resize(Num_Memorias);
  Memorias.push_back(memoria);
  ++Num_Memorias;
  return true;
}

bool TVentana_MemosMacros::Anhadir_Macro(const Tipo_Macro& macro) {
  if (Num_Macros >= Max_Macros) return false;
  Macros.resize(Num_Macros);
  Macros.push_back(macro);
  ++Num_Macros;
  return true;
}

void TVentana_MemosMacros::OrdenaMemorias() {
  Memorias.resize(Num_Memorias);
  std::stable_sort(Memorias.begin(), Memorias.end(), [](const Tipo_Memoria& a, const Tipo_Memoria& b) {
    return std::memcmp(a.Nombre, b.Nombre, sizeof a.Nombre) < 0;
  });
}

void TVentana_MemosMacros::CargarMemosExecute() {
  Lista_Memorias->clear();
  for (int i = 0; i < Num_Memorias; ++i)
    Lista_Memorias->addItem(A_Pantalla(Nombre_Memoria(Memorias[i].Nombre)));
}

void TVentana_MemosMacros::CargarMacrosExecute() {
  Lista_Macros->clear();
  for (int i = 0; i < Num_Macros; ++i)
    Lista_Macros->addItem(A_Pantalla(Nombre_Memoria(Macros[i].Nombre)));
}

bool TVentana_MemosMacros::FormCloseQuery() {
  if (Es_Descarga != 1 && Modificado != 1) return true;
  // A cancelled or failed save keeps the window: its data would be lost otherwise.
  return Preguntar_Guardar([this] { return Modificado == 0 && Es_Descarga == 0; });
}
