// The data-log window fixture for the exports built in the spreadsheet program: the office layer
// installed with its call journal and failure injector over a workbook folder of the test's own,
// and the menu states the export turns off and on.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "Diario_Llamadas.h"
#include "Direccion_A1.h"
#include "Excel.h"
#include "Inyeccion_Fallos.h"
#include "Operacion_Medidor.h"
#include "Almacen_Informes.h"

namespace prueba_datalogs {

// The rows of a worksheet of the workbook model, each its cells' texts from column A up to the
// last one in use.
inline std::vector<std::vector<std::string>> Filas_Hoja(const Hoja& h) {
  std::vector<std::vector<std::string>> t;
  for (const auto& [clave, c] : h.celdas) {
    const int fila = Fila_De_Clave(clave), col = Columna_De_Clave(clave);
    if (t.size() < size_t(fila)) t.resize(size_t(fila));
    auto& f = t[size_t(fila) - 1];
    if (f.size() < size_t(col)) f.resize(size_t(col));
    f[size_t(col) - 1] = Texto_Celda(c);
  }
  return t;
}

class Prueba_Libros : public Prueba_DataLogs {
 protected:
  void SetUp() override {
    Prueba_DataLogs::SetUp();
    Libros = Carpeta + "libros";
    excel_.emplace(Excel::Parametros_Excel{.carpeta_libros = Libros, .diario = &Diario, .inyector = &Inyector});
    Poner_Interfaz_Operaciones({.Cambiar_Estado_Menu = [this](bool h) { Estados.push_back(h); }});
  }
  void TearDown() override {
    Poner_Interfaz_Operaciones({});
    excel_.reset();
    Separador_Decimal_Local = ".";
    Prueba_DataLogs::TearDown();
  }
  // Marks every log and outlet.
  void Marcar_Todo() {
    for (int i = 0; i < Raiz()->childCount(); ++i) {
      Nodo_DataLogs::Poner_Marca(Nodo_Log(i), 1);
      for (int k = 0; k < Nodo_Log(i)->childCount(); ++k) Nodo_DataLogs::Poner_Marca(Nodo_Toma(i, k), 1);
    }
  }
  // The journal's calls that hold `trozo`.
  std::vector<std::string> Lineas_Con(const std::string& trozo) const {
    std::vector<std::string> v;
    for (const std::string& l : Diario.Lineas())
      if (l.find(trozo) != std::string::npos) v.push_back(l);
    return v;
  }

  std::string Libros;
  Diario_Llamadas Diario;
  Inyector_Fallos Inyector;
  std::vector<bool> Estados;

 private:
  std::optional<Excel::Parametros_Instalados> excel_;
};

// The same with no company logo, and our own verdict pictures: a workbook's only pictures are
// the verdicts'.
class Prueba_Libros_Sin_Logo : public Prueba_Libros {
 protected:
  void SetUp() override {
    Prueba_Libros::SetUp();
    Imagenes_Veredicto();
    Sin_Logo = 1;
    Fichero_Logo.clear();
  }
  void TearDown() override {
    Sin_Logo = 0;
    Fichero_Logo.clear();
    Prueba_Libros::TearDown();
  }
};

}  // namespace prueba_datalogs
