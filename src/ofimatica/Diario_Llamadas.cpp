/*
 * Keeps calls in the order they are noted and turns each into one line: receiver.member, its
 * arguments, the value, and the error when it failed.
 */
#include "Diario_Llamadas.h"

#include <string_view>

#include "Numeros.h"

size_t Diario_Llamadas::Anotar(Llamada llamada) {
  llamadas_.push_back(std::move(llamada));
  // The index returned is the entry's place in llamadas_, which Poner_Valor and Marcar_Fallida
  // take later.
  return llamadas_.size() - 1;
}

void Diario_Llamadas::Poner_Valor(size_t posicion, std::string valor) {
  // A position past the end is ignored, as in Marcar_Fallida.
  if (posicion < llamadas_.size()) llamadas_[posicion].valor = std::move(valor);
}

void Diario_Llamadas::Marcar_Fallida(size_t posicion, std::string error) {
  if (posicion >= llamadas_.size()) return;
  llamadas_[posicion].fallida = true;
  llamadas_[posicion].error = std::move(error);
}

std::vector<std::string> Diario_Llamadas::Lineas() const {
  std::vector<std::string> lineas;
  lineas.reserve(llamadas_.size());
  for (const auto& l : llamadas_) lineas.push_back(Texto_Llamada(l));
  return lineas;
}

std::string Texto_Llamada(const Llamada& l) {
  std::string t = l.receptor.empty() ? l.miembro : l.receptor + "." + l.miembro;
  switch (l.tipo) {
    // A write reads as an assignment: receiver "Range[Sheet1!A1]", member "Value" and value "3"
    // give "Range[Sheet1!A1].Value = 3".
    case Tipo_Llamada::Escribir:
      if (!l.argumentos.empty()) {
        t += "(";
        for (size_t i = 0; i < l.argumentos.size(); ++i) t += (i ? ", " : "") + l.argumentos[i];
        t += ")";
      }
      t += " = " + l.valor;
      break;
    case Tipo_Llamada::Leer:
    case Tipo_Llamada::Metodo:
      // A method always gets parentheses, even with no arguments ("Tabla.Delete()"); a read gets
      // them only when it has arguments.
      if (l.tipo == Tipo_Llamada::Metodo || !l.argumentos.empty()) {
        t += "(";
        for (size_t i = 0; i < l.argumentos.size(); ++i) t += (i ? ", " : "") + l.argumentos[i];
        t += ")";
      }
      if (!l.valor.empty()) t += " -> " + l.valor;
      break;
  }
  // A failure is appended, as in "... !! injected failure at call 3 (Merge)".
  if (l.fallida) t += " !! " + l.error;
  return t;
}

std::string Argumento_Texto(const std::string& texto) {
  // A long text (a workbook's shared string, read by every cell that uses it) is noted by its
  // start and its length, so that the journal stays small whatever a file holds.
  constexpr size_t Max_Anotado = 4096;
  const std::string_view anotado = std::string_view(texto).substr(0, Max_Anotado);
  std::string t = "\"";
  for (char c : anotado) {
    // Quotes and backslashes get a backslash, so a"b is noted as "a\"b".
    if (c == '"' || c == '\\') t += '\\';
    t += c;
  }
  if (anotado.size() == texto.size()) return t + "\"";
  // A text of 5000 chars is noted as its first 4096, then ...", then " (5000 characters)".
  return t + "...\" (" + std::to_string(texto.size()) + " characters)";
}

std::string Argumento_Real(double valor) { return Real_A_Texto(valor); }

std::string Argumento_Logico(bool valor) { return valor ? "True" : "False"; }
