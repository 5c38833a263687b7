// The memories-and-macros document window: its facade, the lists of memories and macros it
// keeps, and the two pages that show them. The memory editor builds on this.
#pragma once
#include <vector>

#include "Datalogs_memos.h"
#include "Ventana_Documento.h"

class QAction;
class QListWidget;
class QTabWidget;

class TVentana_MemosMacros : public TVentana_Documento {
  Q_OBJECT
 public:
  static constexpr int Max_Memorias = 255;
  static constexpr int Max_Macros = 128;

  explicit TVentana_MemosMacros(QWidget* Owner = nullptr);

  std::vector<Tipo_Memoria> Memorias;  // at most Max_Memorias, in display order
  int Num_Memorias = 0;
  std::vector<Tipo_Macro> Macros;      // at most Max_Macros
  int Num_Macros = 0;
  int Memorias_Usadas = 0;
  int Macros_Usadas = 0;
  Tipo_Memoria Memoria_Defecto{};  // the only memory of a download from a meter without any

  // Appends when there is room; false when the list is full.
  bool Anhadir_Memoria(const Tipo_Memoria& memoria);
  bool Anhadir_Macro(const Tipo_Macro& macro);
  // Sorts the memories by their 8-character name.
  void OrdenaMemorias();
  void CargarMemosExecute();
  void CargarMacrosExecute();

  bool FormCloseQuery() override;

  Lectura Leer_Fichero(const Origen_Documento& origen) override;
  void Tomar_Descarga(const Origen_Documento& origen) override;
  bool Caption_De_Descarga() const override { return false; }
  // Sorted, both lists filled, the memories page in front.
  bool Cargar_Lista() override;
  bool Habilita_Guardar_Al_Abrir() const override { return true; }
  // Tells how many used memories the window has no room for.
  void Tras_Mostrar() override;

 private:
  QAction* CargarMemos;
  QAction* CargarMacros;
  QTabWidget* MemosMacros;
  QListWidget* Lista_Memorias;
  QListWidget* Lista_Macros;
  int fuera_ = 0;  // used memories of the file or download beyond Max_Memorias
};

// The name of a memory or macro: up to 8 characters, to the first zero byte.
std::string Nombre_Memoria(const char (&nombre)[8]);
