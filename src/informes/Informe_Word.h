// The certification report in the word processor: a copy of one of the ten report templates with
// its placeholders replaced by the first rows of the certification panel's lists (Datos_Certificacion)
// and its tables grown by the further rows and branches, the company's lines in the page header
// and its logo in the footer. Everything goes through the document layer (Word.h), so a test reads
// the report's calls from its journal or injects a failure at any of them.
//
//   Word::Documento doc = Word::Abrir(Fichero_Programa(Plantilla_Informe(tipo, satelite, n)));
//   TInforme_Word(datos, doc, [&] { VentanaInforme->Paso(); }).Rellenar(pie);
//   doc.Guardar(destino);   // one atomic save: on a failure above nothing is written
//
// Any failure throws (Error_Ofimatica from the layer, std::out_of_range for a list row or sub-item
// that the report needs and the lists lack, Error_Fichero_Informe for a logo that cannot be
// read); the caller shows the one error message, with the file when a file caused it, and the
// part and cause when the template was refused. A template is refused only where the report
// would lose a measurement: for a placeholder that carries a list's value into its table, when
// the template lacks it (Causa_Rechazo::Sin_Marcador; a table without its row of placeholders).
// A placeholder of free text the template lacks (a table's title, the company lines of the page
// header) changes nothing: the template's text stays as typed.
// The texts of the lists are 8-bit and go into the document converted as a window shows them.
#pragma once
#include <array>
#include <functional>
#include <stdexcept>
#include <string>

#include "Datos_Certificacion.h"
#include "Word.h"

// The template of a report by its kind (0 ICT2, 1 ICT, 2 TDT), satellite reception (ignored for
// TDT) and number of branches (the "_2" variant above four): "Plantilla_ICT2_Sat_2.docx".
std::string Plantilla_Informe(int tipo, bool satelite, int ramales);

// The report's tables by what they hold; their numbers (items of the document's tables, from 1)
// depend on the template. 0 where the report has no such table.
enum class Tabla_Informe {
  Niveles,         // terrestrial levels at the outlets, branches 1-4
  Niveles_2,       // the same, branches 5-8
  Satelite,        // satellite or IF-simulator levels, branches 1-4
  Satelite_2,      // the same, branches 5-8
  BER,             // terrestrial BER (and MER in ICT2); every branch but in ICT2
  BER_2,           // ICT2: BER and MER of branches 5-8
  BER_Satelite,    // satellite BER
  Fibra,           // fibre attenuation
};
int Numero_Tabla(Tabla_Informe tabla, int tipo, bool satelite, int ramales);

// A failure of the report that a file caused (missing, unreadable, damaged, not writable): the
// template, the logo or the report itself. Fichero() is the file's path; Rechazo() tells the part
// and the cause when the layer refused the file for what it holds (causa Ninguna otherwise).
class Error_Fichero_Informe : public std::runtime_error {
 public:
  Error_Fichero_Informe(std::string fichero, const std::string& causa, Rechazo_Fichero rechazo = {})
      : std::runtime_error(causa), fichero_(std::move(fichero)), rechazo_(std::move(rechazo)) {}
  const std::string& Fichero() const { return fichero_; }
  const Rechazo_Fichero& Rechazo() const { return rechazo_; }

 private:
  std::string fichero_;
  Rechazo_Fichero rechazo_;
};
// Runs `f`, calls of the document layer on `fichero`; a failure that a file caused becomes an
// Error_Fichero_Informe naming it, any other passes unchanged. A file refused for what it holds
// names itself, with its part and cause: a part of the template read inside a call about the
// logo (the page footer) is the template's.
void Con_Fichero(const std::string& fichero, const std::function<void()>& f);

// The company's five header lines and the path of its logo (no picture when the file is absent).
struct Pie_Informe {
  std::array<std::string, 5> Lineas{};
  std::string Logo{};
};

class TInforme_Word {
 public:
  // `paso` moves the progress bar one stage on.
  TInforme_Word(const Datos_Certificacion& datos, Word::Documento documento, std::function<void()> paso = {});

  // The whole filling, in order: the head-end placeholders, the outlet, IF or satellite and BER
  // placeholders and columns, the head-end table, the rows of the further list entries, the
  // fibre attenuations (with a fibre part), the header and the logo.
  void Rellenar(const Pie_Informe& pie);

  // A placeholder replaced everywhere in the body by the value, or by " " when the value is
  // blank (empty once characters up to the blank are trimmed); how many there were (a template
  // without it is left as it is).
  int Sustituye_Valor(const std::string& valor, const char* marcador);

  // "{Tipo}", "{Canal}", "{Frec}", "{Nivel_IN}", "{Nivel_OUT}" from the head-end list's first row.
  void Sustituir_Cabecera();
  // Titles and first-row values of the level tables (outlets; IF simulator; satellite) and of the
  // BER tables, and a column appended for every further branch value.
  void Sustituir_Texto_Lista_Tomas();
  void Sustituir_Texto_Lista_FI();
  void Sustituir_Texto_Lista_FI_SAT();
  void Sustituir_Texto_Lista_BER();
  // Table 1: a row for every head-end list row after the first, grey and white in turn, an
  // analogue channel's V/A row unshaded after its level row.
  void Tabla_Amplificadores();
  // The rows after the first of the outlet, IF or satellite and BER lists (and the satellite BER
  // table whole), and the first vertical's fibre attenuations. With `saltar` the outlet rows are
  // left out.
  void Anhadir_Texto_Lista_Tomas(bool saltar);
  void Anhadir_Texto_Lista_FI();
  void Anhadir_Texto_Lista_BER();
  void Anhadir_Texto_Lista_FO();
  // "{Linea1}".."{Linea5}" of the page header (an empty line takes its placeholder away; a line
  // the header lacks changes nothing) and the logo in the footer.
  void Sustituir_Pie(const Pie_Informe& pie);

 private:
  int N() const { return D.Num_Ramales; }
  int Tabla(Tabla_Informe que) const;
  // A placeholder of free text replaced everywhere in the body: how many there were.
  int Reemplazar(const char* marcador, const std::string& texto);
  // A placeholder that carries a measurement into its table, replaced as the two above; the
  // template is refused when it lacks it.
  void Reemplazar_Medida(const char* marcador, const std::string& texto);
  void Sustituye_Medida(const std::string& valor, const char* marcador);
  // Refuses the template when a measurement's placeholder was found `veces` = 0 times.
  void Exigir(const char* marcador, int veces) const;
  void Paso();

  const Datos_Certificacion& D;
  Word::Documento Doc;
  std::function<void()> Paso_;
};
