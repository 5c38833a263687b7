// The word processor, as the certification report drives it: a document opened read-only from a
// template, its placeholders replaced in the body and in the page header, its tables given rows,
// columns, texts and shading, a picture put in the page footer, and the result saved under
// another name. Nothing here needs a word processor: the parts of the .docx package that change
// are changed in memory, and the package is written atomically, its other parts copied from the
// template, which stays open until the document goes.
//
//   Word::Documento doc = Word::Abrir(Fichero_Programa("Plantilla_TDT.docx"));
//   doc.Reemplazar("{Tipo}", "Digital");                       // body and table cells
//   doc.Reemplazar_Encabezado("{Linea1}", "Antenas García");   // primary page header
//   Word::Tabla t = doc.Tabla(1);                              // 1-based, top-level tables
//   Word::Fila f = t.Anhadir_Fila();                           // like the last row, empty
//   f.Sombrear(0xC0C0C0);                                      // 0x00BBGGRR
//   f.Escribir_Celda(2, "21");
//   doc.Tabla(2).Anhadir_Columna("Peor Toma\nR2", "45.2");      // cells 1 and 2 of the new column
//   doc.Anhadir_Imagen_Pie(logo, 0, -65, 90, 62);              // points
//   doc.Guardar(destino);                                      // nothing written on failure
//
// Sought texts match literally and without regard to case, across the runs a word processor splits
// a paragraph into, and the replacement keeps the formatting of the run where the match begins.
// Texts put in go through the XML writer: escaped, kept with their spaces, "\n" a line break,
// characters that XML cannot hold dropped; no replacement code of any word processor means
// anything ("^p" stays "^p").
//
// Objects are light handles sharing their document. Every member call is one call of the layer:
// noted in the journal and open to fault injection from the parameters, Abrir included. Every
// failure throws Error_Ofimatica with a clear text: a missing template (Fichero), no zip, no main
// document part or bad XML in any part, read or not (Formato, on opening), a template too large
// (Limite), a table, row or cell number out of range (Fuera_De_Rango), a picture that cannot be
// read, a target that cannot be written, a report whose parts as written do not read back
// (Interno). The template file is never written.
#pragma once
#include <QString>
#include <memory>
#include <string>

#include "Diario_Llamadas.h"
#include "Error_Ofimatica.h"
#include "Inyeccion_Fallos.h"

struct Nodo_Xml;

namespace Word {

// No colour: the shading a row has in a new table.
constexpr int wdColorAutomatic = -16777216;

struct Parametros_Word {
  Diario_Llamadas* diario = nullptr;    // the journal of every call, if a test wants one
  Inyector_Fallos* inyector = nullptr;  // failures to inject, if any
};

// The parameters every Abrir(ruta) uses; tests install their own for a scope.
const Parametros_Word& Parametros_Programa();
class Parametros_Instalados {
 public:
  explicit Parametros_Instalados(Parametros_Word parametros);
  ~Parametros_Instalados();
  Parametros_Instalados(const Parametros_Instalados&) = delete;
  Parametros_Instalados& operator=(const Parametros_Instalados&) = delete;

 private:
  Parametros_Word anteriores_;
};

struct Sesion;
class Tabla;
class Fila;

class Documento {
 public:
  explicit Documento(std::shared_ptr<Sesion> sesion) : s_(std::move(sesion)) {}
  // How the journal names it: "Documento[Plantilla_TDT.docx]".
  std::string Descripcion() const;

  // Every occurrence in the body, table cells included; gives how many there were.
  int Reemplazar(const QString& buscado, const QString& texto) const;
  // Every occurrence in the first section's primary page header.
  int Reemplazar_Encabezado(const QString& buscado, const QString& texto) const;
  // The template refused for lacking a text its caller fills in the body: a Formato error whose
  // refusal (Sin_Marcador) names the file, the main part and the text. It only makes the error,
  // for the caller to throw: no call of the journal.
  Error_Ofimatica Sin_Marcador(const QString& marcador) const;

  int Numero_Tablas() const;
  // The n-th top-level table of the body, from 1.
  Word::Tabla Tabla(int n) const;

  // A floating picture anchored in the first section's primary page footer, in front of the
  // text, `izquierda` points from the column's left and `arriba` from the paragraph's top,
  // `ancho` x `alto` points. JPEG and PNG go in as they are; BMP and other pictures as PNG.
  void Anhadir_Imagen_Pie(const std::string& fichero, int izquierda, int arriba, int ancho, int alto) const;

  // Writes the document over `ruta` atomically (the template itself is refused).
  void Guardar(const std::string& ruta) const;

  // The texts of the body and of the primary page header, paragraphs joined by "\n".
  QString Texto() const;
  QString Texto_Encabezado() const;

 private:
  std::shared_ptr<Sesion> s_;
};

// Opening a template read-only (the first call of the journal).
Documento Abrir(const std::string& plantilla);
Documento Abrir(const std::string& plantilla, const Parametros_Word& parametros);

class Tabla {
 public:
  Tabla(std::shared_ptr<Sesion> sesion, Nodo_Xml* tabla, int numero)
      : s_(std::move(sesion)), t_(tabla), numero_(numero) {}
  // "Tabla[2]".
  std::string Descripcion() const;

  int Numero_Filas() const;
  // The columns of the table's grid.
  int Numero_Columnas() const;
  // The i-th row, from 1.
  Word::Fila Fila(int i) const;
  // A new last row like the last one (row, cell, paragraph and run properties, shading) with
  // empty cells.
  Word::Fila Anhadir_Fila() const;
  // A new last column: a cell at the end of every row like that row's last one, the grid scaled
  // so the table keeps its width; its cell in row 1 gets `primera`, in row 2 `segunda`. The table
  // needs two rows.
  void Anhadir_Columna(const QString& primera, const QString& segunda) const;

 private:
  std::shared_ptr<Sesion> s_;
  Nodo_Xml* t_;
  int numero_;
};

class Fila {
 public:
  Fila(std::shared_ptr<Sesion> sesion, Nodo_Xml* fila, Nodo_Xml* t, int tabla, int numero)
      : s_(std::move(sesion)), f_(fila), t_(t), tabla_(tabla), numero_(numero) {}
  // "Fila[2,3]": row 3 of table 2.
  std::string Descripcion() const;

  int Numero_Celdas() const;
  // Cell c, from 1, given one paragraph holding the text.
  void Escribir_Celda(int c, const QString& texto) const;
  QString Texto_Celda(int c) const;
  // Every cell of the row filled with a colour 0x00BBGGRR (0xC0C0C0 light grey), or
  // wdColorAutomatic for none.
  void Sombrear(int color) const;
  // The fill colour of cell c as 0x00BBGGRR, or wdColorAutomatic when it has none.
  int Sombreado_Celda(int c) const;

 private:
  Nodo_Xml* Celda(int c) const;

  std::shared_ptr<Sesion> s_;
  Nodo_Xml* f_;
  Nodo_Xml* t_;  // its table
  int tabla_;
  int numero_;
};

}  // namespace Word
