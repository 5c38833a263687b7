// The tables of a certification's test protocol (the "PP" tables of an ICT report) as XML
// fragments, for a report that combines them: each writer puts one root element (PP4, PP5, PP6,
// PP7, PP9) at the stream's position, whose children are numbered slots, one per cell of the
// printed table. No part of the program calls them yet; the caller opens the stream, writes what
// surrounds the fragments and puts the file in place (atomically).
//
//   std::ostringstream texto;
//   GuardaLinea("<Protocolo>", texto, 0);
//   Escribe_PP4(datos, texto);
//   Escribe_PP7(datos, texto);
//   GuardaLinea("</Protocolo>", texto, 0);
//
// Lines go through GuardaLinea: the root's lines without a tab (but "\t</PP6>"), each slot on a
// line of its own after one tab. A slot is "<name>value</name>", "<name><![CDATA[value]]></name>"
// (wrapped) or empty, "<name/>" or "<name />" as each family has it. A slot's name is its family
// word and number, or in a branch family the word, the branch label ("N" for branch 5, else the
// number), "Ramal" and the row (NivelMejorNRamal3). Values are the tables' texts, escaped for
// their place (Escape_XML.h), so any text gives well-formed XML and ordinary ones their own bytes.
//
// Slots fill from the first rows of their tables, at most as many as the family has; every other
// slot is written empty. Branches above Num_Ramales are empty. Branches 6 to 8 are written where a
// family's slots follow a formula of the branch (PP7's levels, PP7_TDT, PP9); the BER slots of
// PP5 and PP7 are laid out for five branches and take branches 1 to 5 only.
#pragma once
#include <ostream>
#include <string>

#include "Datos_Certificacion.h"

// Head-end levels of up to 5 analogue and 11 digital channels (Tabla_Analogica, Tabla_Digital).
void Escribe_PP4(const Datos_Certificacion& datos, std::ostream& fichero);
// Levels at the branches' best and worst outlets (the analogue and digital groups of
// Tabla_Tomas) and the BER of the digital channels (Tabla_BER, column b for branch b).
void Escribe_PP5(const Datos_Certificacion& datos, std::ostream& fichero);
// Levels of the analogue and digital channels: a block from the head-end tables (names ending in
// "x0"), then one from Tabla_Tomas.
void Escribe_PP6_TVA(const Datos_Certificacion& datos, std::ostream& fichero);
// The intermediate-frequency table (Tabla_Satelite in its IF layout; empty with satellite
// reception) and the BER of up to 12 digital channels per branch.
void Escribe_PP7(const Datos_Certificacion& datos, std::ostream& fichero);
// The TDT report's intermediate-frequency table, up to 3 rows (Tabla_Satelite in its satellite
// layout, Tabla_BER_Satelite).
void Escribe_PP7_TDT(const Datos_Certificacion& datos, std::ostream& fichero);
// The satellite signals, up to 3 rows (empty without satellite reception).
void Escribe_PP9(const Datos_Certificacion& datos, std::ostream& fichero);

// A BER text in the two slots that hold it: the base before the "E" without a leading "<" or ">",
// and the exponent's first digit, two places after the "E" ("<1.0E-8" gives "1.0" and "8").
// An empty text, "Unlock" or Sin_BER (no BER measured) gives a blank for both, and so does "0"
// when `cero_en_blanco`; any other text without an "E" gives itself (less a leading "<" or ">")
// and a blank.
struct Partes_BER {
  std::string Base, Exponente;
  bool operator==(const Partes_BER&) const = default;
};
Partes_BER Separar_BER(const std::string& ber, bool cero_en_blanco);
