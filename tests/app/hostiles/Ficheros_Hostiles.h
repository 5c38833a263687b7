// The readers of files a user brings from elsewhere, run over arbitrary bytes: workbooks (.xlsx,
// and .xls through its child process and the decoding of the child's answer), ini files (a load
// of keys and a batch of writes), the update service's answer (its HTTP framing and its XML-RPC)
// and the report templates (.docx, which the user may replace in the program's folder), and one XML
// part of such packages alone, which reaches the XML readers past the zip's checksums. The libFuzzer targets
// (fuzz/) and the hostile-file tests share it, as the meter readers share apoyo_lectores.h.
// No GoogleTest here: the fuzz targets link it too.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Error_Ofimatica.h"

enum class Lector_Fichero {
  Libro_Xlsx,      // .xlsx package
  Libro_Xls,       // .xls file, read by the child process
  Respuesta_Xls,   // what the .xls child hands back
  Ini,             // settings or profile file: reads, then a batch of writes
  Respuesta_XMLRPC,  // the update service's answer
  Plantilla_Docx,  // a report template: opened, its body and header read
  Respuesta_Http,  // the update service's HTTP answer as its bytes arrive, then its XML-RPC
  Parte_Xml,       // one XML part of a package: read as a template's tree and as a workbook's part
};

constexpr Lector_Fichero Todos_Los_Lectores_Fichero[] = {
    Lector_Fichero::Libro_Xlsx, Lector_Fichero::Libro_Xls,        Lector_Fichero::Respuesta_Xls,
    Lector_Fichero::Ini,        Lector_Fichero::Respuesta_XMLRPC, Lector_Fichero::Plantilla_Docx,
    Lector_Fichero::Respuesta_Http, Lector_Fichero::Parte_Xml};

// Short name: the fuzz target's and the corpus folder's.
std::string Nombre_Lector_Fichero(Lector_Fichero lector);

struct Resultado_Fichero {
  bool aceptado = false;     // read (a refusal is the reader's ordinary answer to a bad file)
  std::string motivo;        // why it was refused
  std::string incoherencia;  // empty unless the reader broke a promise (a fault like a crash)
  Rechazo_Fichero rechazo{};  // a refused template's part and cause
};

// Reads the bytes as the program would. Workbooks and ini files go through a file in a private
// temporary folder.
Resultado_Fichero Leer_Fichero_Hostil(Lector_Fichero lector, const uint8_t* datos, size_t tam);
inline Resultado_Fichero Leer_Fichero_Hostil(Lector_Fichero lector, const std::string& datos) {
  return Leer_Fichero_Hostil(lector, reinterpret_cast<const uint8_t*>(datos.data()), datos.size());
}

struct Semilla_Fichero {
  std::string nombre;
  std::string bytes;  // read in full by its reader
};
// Well-formed inputs of each reader, built with the test fixtures: the fuzz corpora and the
// hostile-file tests start from them.
std::vector<Semilla_Fichero> Semillas_Fichero(Lector_Fichero lector);

// The files crafted against the readers' bounds, each with what its reader must make of it. The
// tests check the outcome; the benchmark times each within its target.
struct Caso_Hostil {
  std::string nombre;
  Lector_Fichero lector;
  std::string bytes;
  bool se_lee;  // read (true) or refused (false)
  // An answer without end (Respuesta_Http): these bytes follow `bytes` again and again, for as
  // long as the reader takes them.
  std::string repetido{};
  // A template the report fills (Plantilla_Docx): once read, `marcador` is replaced by `valor` in
  // its body and the document saved; the body must then read with every occurrence replaced.
  std::string marcador{};
  std::string valor{};
  // A template the whole certification report fills and saves (Plantilla_Docx): an ICT2
  // installation with satellite reception, one branch and a fibre vertical, its report read again;
  // no part of it may be many times larger than the template's.
  bool informe = false;
  // What a refused template must be refused for, when the case says: its part and the cause.
  std::string parte{};
  Causa_Rechazo causa = Causa_Rechazo::Ninguna;
};
std::vector<Caso_Hostil> Casos_Hostiles();
// Reads a crafted file as Leer_Fichero_Hostil does, an answer without end included; a template
// that the case fills is filled and saved as well.
Resultado_Fichero Leer_Caso_Hostil(const Caso_Hostil& caso);

// `niveles` nested elements, each declaring `por_nivel` namespace prefixes, around `elementos`
// elements named with the outermost prefix, whose look-up walked every declaration in scope.
std::string Xml_Con_Espacios(int niveles, int por_nivel, int elementos);
// A plan workbook (316 KB) whose sheet holds a channel row the import takes and one it lists as
// an error, then Xml_Con_Espacios(250, 500, 1000000): 125,000 prefixes, each tag within bounds.
std::string Libro_Con_Espacios();

// Elements nested `niveles` deep, each declaring the same `por_nivel` prefixes (so that each hides
// the outer one), again and again up to about `bytes`.
std::string Xml_Declaraciones_Ocultas(int niveles, int por_nivel, size_t bytes);
// `espacios` namespaces of `largo`-character names (alike up to their last characters, or all the
// same) declared on one element, around `elementos` elements that each carry an attribute "a" in
// every one of them: each a pair of a name repeated under another prefix, or a repeated attribute.
std::string Xml_Espacios_Largos(int espacios, size_t largo, int elementos, bool distintos);
// `prefijos` prefixes of `largo` characters (alike up to their last characters) declared on one
// element, around elements named with each in turn, up to about `bytes`.
std::string Xml_Prefijos_Largos(int prefijos, size_t largo, size_t bytes);
// A plan workbook of four sheets (3 MB, 190 MB unpacked), each of a channel row the import takes
// and nearly 50 MB of Xml_Declaraciones_Ocultas(250, 500, ...): some 13 million declarations.
std::string Libro_Con_Declaraciones_Ocultas();
// Paragraphs as a word processor writes them: revision marks, spacing, and three runs, each with
// its fonts, size and language.
std::string Parrafos_Con_Formato(int parrafos);
// Paragraphs of runs as word processors write them: with empty run properties on every run
// (several elements a word), and split by revision ids and proofing marks.
std::string Parrafos_Con_Propiedades_Vacias(int parrafos);
std::string Parrafos_Con_Revisiones(int parrafos);
// The program's report template `plantilla` (the bytes of its .docx) with `xml` put into its main
// part at the first place that holds `antes`.
std::string Plantilla_Con(const std::string& plantilla, const std::string& antes, const std::string& xml);
// The program's report template (the bytes of its .docx) with `parrafos` of Parrafos_Con_Formato
// added before its section properties: what a company makes of it with its standard text.
std::string Plantilla_Ampliada(const std::string& plantilla, int parrafos);
// A report template (the bytes of its .docx) with a photograph beside its document: the part
// word/media/foto1.jpeg of these bytes, typed and named by a relationship as a picture.
std::string Plantilla_Con_Foto(const std::string& plantilla, const std::string& foto);

// A refusal of the office layer as a result: its text, part and cause. A fault of the layer's own
// (what it wrote does not read back) is a broken promise.
void Anotar_Rechazo(Resultado_Fichero& r, const Error_Ofimatica& e);
// The template at `plantilla` as the certification report makes a report of it: opened, filled
// whole for the installation of Caso_Hostil::informe and saved at `destino`
// (Plantilla_Informada.cpp).
Resultado_Fichero Plantilla_Informada(const std::string& plantilla, const std::string& destino);

// The update answer's readers (Respuesta_XMLRPC_Hostil.cpp).
Resultado_Fichero Respuesta_XMLRPC_Leida(const uint8_t* datos, size_t tam);
Resultado_Fichero Respuesta_Http_Leida(const uint8_t* datos, size_t tam, const std::string& repetido = {});

// The two .xls files found by fuzzing libfreexl (crash and over-read).
std::string Fichero_Xls_Hostil(const std::string& nombre);
