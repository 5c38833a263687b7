#include "Ventana_MemosMacros.h"

#include <QAction>
#include <QListWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "Abridor_Documentos.h"
#include "Datalogs_interfaz.h"
#include "Dialogos.h"
#include "Idioma.h"
#include "Textos_Pantalla.h"

namespace {
// A 64-byte memory slot as the window keeps it: the measurement byte without the 128 that marks
// the digital types.
Tipo_Memoria Desempaquetar_Memoria(const TDatalogs_memos& memos, uint32_t slot) {
  Tipo_Memoria m = memos.Memoria(slot);
  if (m.Medida > 128) m.Medida -= 128;
  return m;
}

bool Usado(uint8_t entrada) { return (entrada & 1) == 0 && (entrada & 2) != 0; }

struct Cerrar_Fichero {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// Whether the open file has a byte left at its position; the position is kept.
bool Quedan_Bytes(std::FILE* f) {
  const int c = std::fgetc(f);
  if (c == EOF) return false;
  std::ungetc(c, f);
  return true;
}
}  // namespace

std::string Nombre_Memoria(const char (&nombre)[8]) {
  return std::string(nombre, strnlen(nombre, sizeof nombre));
}

TVentana_MemosMacros::TVentana_MemosMacros(QWidget* Owner)
    : TVentana_Documento(Documento_MemosMacros, QStringLiteral("Memos&Macros"), Owner) {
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

TVentana_Documento::Lectura TVentana_MemosMacros::Leer_Fichero(const Origen_Documento& origen) {
  TDatalogs_memos& memos = *Interfaz->Memos;
  std::unique_ptr<std::FILE, Cerrar_Fichero> f(std::fopen(origen.Fichero.c_str(), "rb"));
  int r = f ? Interfaz->Planes->Abrir_Fichero_MemosMacros(f.get(), 1, origen.Identificacion_Medidor)
            : -1;
  const Tipo_Identidad& i = Interfaz->Planes->Identidad;
  Textos_Cabecera = {std::string(i.Fecha, strnlen(i.Fecha, sizeof i.Fecha)),
                     std::string(i.Hora, strnlen(i.Hora, sizeof i.Hora)),
                     std::string(i.Modelo, strnlen(i.Modelo, sizeof i.Modelo)),
                     std::string(i.Firmware, strnlen(i.Firmware, sizeof i.Firmware)),
                     std::string(i.Identificador, strnlen(i.Identificador, sizeof i.Identificador))};
  // A file saved without memories ends after its head. Once the tables begin, a tables or
  // memories part cut short is as unreadable as a cut head.
  if (r != -2 && r != -1 && Quedan_Bytes(f.get()) &&
      (memos.Leer_Tablas_Fichero(f.get()) != 1 || memos.Leer_Memorias_Fichero(f.get()) != 1))
    r = -1;
  if (r == -2) return Lectura::Otro_Modelo;
  if (r == -1) return Lectura::Ilegible;
  memos.Leer_Macros_Fichero(f.get());
  f.reset();
  Memorias_Usadas = memos.Memorias_Usadas;
  Macros_Usadas = memos.Macros_Usadas;
  Num_Memorias = 0;
  Memorias.clear();
  for (uint32_t s = 0; s < TDatalogs_memos::Num_Slots_Memorias; ++s)
    if (Usado(memos.Tabla_Memorias[s]) && !Anhadir_Memoria(Desempaquetar_Memoria(memos, s)))
      ++fuera_;
  Num_Macros = 0;
  Macros.clear();
  for (uint32_t s = 0; s < TDatalogs_memos::Num_Slots_Macros; ++s)
    if (Usado(memos.Tabla_Macros[s])) Anhadir_Macro(memos.Macro(s));
  return Lectura::Leido;
}

void TVentana_MemosMacros::Tomar_Descarga(const Origen_Documento& origen) {
  const TDatalogs_interfaz& descarga = *origen.Descarga;
  TDatalogs_memos& memos = *Interfaz->Memos;
  const TDatalogs_memos& de = *descarga.Memos;
  Memorias_Usadas = de.Memorias_Usadas;
  Macros_Usadas = de.Macros_Usadas;
  Interfaz->Planes = descarga.Planes;
  std::memcpy(memos.Imagen_Memorias, de.Imagen_Memorias, sizeof memos.Imagen_Memorias);
  std::memcpy(memos.Imagen_Macros, de.Imagen_Macros, sizeof memos.Imagen_Macros);
  std::memcpy(memos.Tabla_Memorias, de.Tabla_Memorias, sizeof memos.Tabla_Memorias);
  std::memcpy(memos.Tabla_Macros, de.Tabla_Macros, sizeof memos.Tabla_Macros);
  Num_Memorias = 0;
  Memorias.clear();
  Num_Macros = 0;
  Macros.clear();
  if (Memorias_Usadas == 0) {
    Anhadir_Memoria(Memoria_Defecto);
    return;
  }
  for (uint32_t s = 0; s < TDatalogs_memos::Num_Slots_Memorias; ++s) {
    if (!Usado(memos.Tabla_Memorias[s])) continue;
    const Tipo_Memoria m = Desempaquetar_Memoria(memos, s);
    if (static_cast<uint8_t>(m.Nombre[0]) == 0xFF || m.Nombre[0] == 0) continue;
    if (!Anhadir_Memoria(m)) ++fuera_;
  }
  for (uint32_t s = 0; s < 124; ++s) {
    if (!Usado(memos.Tabla_Macros[s])) continue;
    const Tipo_Macro m = memos.Macro(s);
    if (static_cast<uint8_t>(m.Nombre[0]) == 0xFF || m.Nombre[0] == 0) continue;
    Anhadir_Macro(m);
  }
}

bool TVentana_MemosMacros::Cargar_Lista() {
  OrdenaMemorias();
  CargarMemos->trigger();
  CargarMacros->trigger();
  MemosMacros->setCurrentIndex(0);
  return true;
}

void TVentana_MemosMacros::Tras_Mostrar() {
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
