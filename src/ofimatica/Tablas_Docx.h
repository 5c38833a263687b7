// The tables of a WordprocessingML body over the part's tree, as the word processor's table
// objects behave: rows appended like the last row, cells written as one paragraph, rows shaded,
// columns appended at the right with the table keeping its width.
//
// Element order inside properties follows the schema (a shading in the wrong place makes a word
// processor call the file damaged), so properties are inserted, never appended blindly.
#pragma once
#include <QString>
#include <vector>

#include "Arbol_Xml.h"

// The body's top-level tables in document order (tables inside cells are not counted; content
// controls around a table are looked through).
std::vector<Nodo_Xml*> Tablas_Cuerpo(Nodo_Xml* cuerpo);
std::vector<Nodo_Xml*> Filas_Tabla(Nodo_Xml* tabla);
std::vector<Nodo_Xml*> Celdas_Fila(Nodo_Xml* fila);
// The widths of the table's grid columns (twentieths of a point); empty without a grid.
std::vector<int> Anchos_Columnas(const Nodo_Xml* tabla);

// A new last row after `ultima`, the table's last row: its row and cell properties (shading
// included) with one empty paragraph per cell that keeps the paragraph and run properties.
// Vertical merges are not carried into it.
Nodo_Xml* Anhadir_Fila_Tabla(Documento_Xml& xml, Nodo_Xml* ultima);
// The cell's content replaced by one paragraph holding the text (keeping the cell's first
// paragraph's properties and its first run's).
void Escribir_Celda(Documento_Xml& xml, Nodo_Xml* celda, const QString& texto);
// Every cell of the row filled with a colour: "RRGGBB", or "auto" for none.
void Sombrear_Fila(Documento_Xml& xml, Nodo_Xml* fila, const QString& relleno);
// The fill of a cell ("C0C0C0"), empty when the cell sets none.
QString Relleno_Celda(const Nodo_Xml* celda);
// A new grid column at the right, as wide as the last one before all columns are scaled down so
// the table keeps its width; each row gets a last cell with its last cell's properties (without
// spans or merges) and an empty paragraph. The table must have a grid.
void Anhadir_Columna_Tabla(Documento_Xml& xml, Nodo_Xml* tabla);

// What the tree may grow by (as Memoria_Copia counts it) when a row is added after `ultima`, when
// a column is added to the table, and when the cell is written with the text: the properties each
// copies, the nodes it makes and the text it puts in. Known before anything changes.
uint64_t Crecimiento_Fila(const Nodo_Xml* ultima);
uint64_t Crecimiento_Columna(Nodo_Xml* tabla);
uint64_t Crecimiento_Celda(Nodo_Xml* celda, const QString& texto);
