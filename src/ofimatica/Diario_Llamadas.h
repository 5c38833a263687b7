// The journal of the calls that a program makes into an office stand-in, in order, so a test can
// check the orders that the exports must keep (which range is merged before which border, which
// sheet is named when) without a real server.
//
// Each entry is one call as the caller spelt it: the receiver (the object called, described by
// what identifies it: "Worksheet[Sheet1]", "Range[Sheet1!A1:C6]"), the member ("Merge",
// "NumberFormat"), the kind (property read, property write, method), the arguments as texts, and
// the value (what a write put, what a read or a method gave back). A call that failed is kept
// with its mark.
//
//   Diario_Llamadas diario;
//   ... the layer calls diario.Anotar(...) on every call ...
//   EXPECT_THAT(diario.Lineas(), ElementsAre("Application.Workbooks -> Workbooks", ...));
//
// Lineas() gives one readable text per call:
//   read    Range[Sheet1!A1:C6].Left -> 0
//   write   Range[Sheet1!A1].NumberFormat = "@"
//   method  Workbooks.Add() -> Workbook[Book1]      Borders[Sheet1!A1].Item(7) -> Border[...]
// texts in double quotes, numbers and booleans bare, failures ending in " !! <error text>".
#pragma once
#include <string>
#include <vector>

enum class Tipo_Llamada { Leer, Escribir, Metodo };

struct Llamada {
  std::string receptor{};
  std::string miembro{};
  Tipo_Llamada tipo = Tipo_Llamada::Metodo;
  std::vector<std::string> argumentos{};  // already written as Lineas() shows them
  std::string valor{};                    // likewise; empty when a method gives nothing
  bool fallida = false;
  std::string error{};                    // the failure's text
};

class Diario_Llamadas {
 public:
  // Adds a call and gives its position, so its value can be filled in once it is known.
  size_t Anotar(Llamada llamada);
  void Poner_Valor(size_t posicion, std::string valor);
  void Marcar_Fallida(size_t posicion, std::string error);

  const std::vector<Llamada>& Llamadas() const { return llamadas_; }
  std::vector<std::string> Lineas() const;
  void Limpiar() { llamadas_.clear(); }

 private:
  std::vector<Llamada> llamadas_;
};

std::string Texto_Llamada(const Llamada& llamada);

// How arguments and values are written in the journal.
std::string Argumento_Texto(const std::string& texto);  // "\"text\"", with \" and \\ escaped; a long
                                                        // one cut: "\"start...\" (N characters)"
std::string Argumento_Real(double valor);               // shortest form: 12, 0.5, 1E-5
std::string Argumento_Logico(bool valor);               // True or False
