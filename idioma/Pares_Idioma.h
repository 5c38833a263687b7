// The Spanish and English pairs the program looks up in "Idioma.ini", read from its own sources,
// and the language file written from them, so that every text the program looks up has its "es"
// and "en" entries without anyone keeping a list.
//
// A source file holds look-ups when it names a look-up function ("Texto_Idioma",
// "Texto_Idioma_Sin_Traducir", or a wrapper or table whose Spanish parameter or field is named
// "espanol"). In such a file every two adjacent text literals of an argument list or an
// initializer ("Abrir", "Open") are a pair (the last two of a longer run of literals, which puts
// a control's name before its pair), and a look-up whose English default is not a literal
// (Texto_Idioma("Nivel", p.Nivel), buscar(t.Copiar, "Copiar")) still gives its Spanish text. Literals are read as the
// compiler reads them: escapes decoded, adjacent literals joined, so the bytes are the program's
// own Windows-1252 texts.
#pragma once
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct Par_Idioma {
  std::string espanol;
  std::string ingles;
  bool con_ingles = true;  // false: the English default is not a literal
};

// The literal bytes of a C++ text literal's body (without its quotes), escapes decoded.
std::string Decodificar_Literal(std::string_view cuerpo);

// The look-up wrappers a file declares: each function with a parameter named `espanol`, and the
// place of that parameter (Texto_Idioma's own declaration among them).
std::map<std::string, size_t> Envoltorios_De_Fuente(std::string_view fuente);

// True when the file's text names a look-up function, a table of pairs (a field `espanol`) or
// one of the wrappers.
bool Tiene_Busquedas(std::string_view fuente, const std::map<std::string, size_t>& envoltorios = {});

// Every pair of the file's text. A call of one of the wrappers (those given, those the file
// declares itself, lambdas included) whose Spanish argument is a literal gives its Spanish text
// even when the English one is not a literal beside it.
std::vector<Par_Idioma> Pares_De_Fuente(std::string_view fuente, const std::map<std::string, size_t>& envoltorios = {});

// The pairs of a whole source tree: wrappers declared in one file count in every file.
std::vector<Par_Idioma> Pares_De_Fuentes(const std::vector<std::string>& textos);

// The language file: one section per Spanish text, with the key "es" (the Spanish text) and the
// key "en" (the English default), sections in the order of the Spanish texts. A Spanish text met
// with two English defaults gets no "en" key, so each look-up keeps its own default. Values with
// blanks at an end, or quoted, are written between quotes so that the reader keeps them whole.
// Texts the ini form cannot carry (a line break, a "]" in a section name) are left out and
// listed in `omitidos`.
// Sections named in `reservadas` (written by hand, read by key) are never made from pairs.
std::string Escribir_Idioma(const std::vector<Par_Idioma>& pares, std::vector<std::string>* omitidos,
                            const std::set<std::string>& reservadas = {});
