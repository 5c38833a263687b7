// Reading a written .xlsx back the way a test needs it: the parts of the package, whether each
// XML part is well-formed to an independent parser (xmllint), the format of a cell as the file
// states it (number code, bold, fill, borders, alignment), and the anchors of a sheet's pictures.
// For tests of the writer and of the exports that leave workbooks to the user.
#pragma once
#include <map>
#include <string>
#include <vector>

struct Estilo_Leido {
  std::string numero;      // the format code ("General", "0.00", "@")
  bool negrita = false;
  std::string fondo;       // fill colour "RRGGBB", or "" for none
  std::string borde[4];    // left, top, bottom, right: "", "thin", "double"
  std::string horizontal;  // "", "left", "right", "center"
  std::string vertical;    // "", "center", "top"
};

struct Ancla_Leida {
  int col = 0, fila = 0;              // from 0
  long long col_emu = 0, fila_emu = 0;  // offsets inside the cell
  long long ancho_emu = 0, alto_emu = 0;
  std::string imagen;                  // the picture's part
};

class Inspeccion_Xlsx {
 public:
  explicit Inspeccion_Xlsx(const std::string& ruta);

  const std::map<std::string, std::string>& Partes() const { return partes_; }
  const std::string& Parte(const std::string& nombre) const;
  // The parts that xmllint does not accept as well-formed, with its message.
  std::vector<std::string> Partes_Mal_Formadas() const;
  // The worksheet or chart sheet part of a sheet, by its name.
  std::string Parte_Hoja(const std::string& nombre) const;
  Estilo_Leido Estilo(const std::string& hoja, const std::string& celda) const;
  std::vector<Ancla_Leida> Imagenes(const std::string& hoja) const;
  // The chart part of a chart sheet.
  std::string Grafico(const std::string& hoja) const;

 private:
  std::string Relacionada(const std::string& parte, const char* tipo) const;
  std::map<std::string, std::string> partes_;
};
