/*
 * Implements the log-driven dialogs. Each call builds one tab-separated line with Anotar and
 * appends it to the log, opening and closing the file every time. Siguiente_Respuesta looks up
 * answers: it reads the whole answers file again and takes the line whose number is how many
 * answers have been asked for so far. A question keeps a reply only when Leer_Respuesta knows the
 * word and Boton_Valido admits it for the box; file and print dialogs take the line as the path.
 * Texts are turned into UTF-8 through A_Pantalla before they are logged.
 */
#include "Dialogos_Registro.h"

#include <fcntl.h>
#include <unistd.h>

#include <QString>
#include <optional>

#include "Carpetas.h"
#include "Textos_Pantalla.h"

// These names fill the log's buttons, icon and answer fields; each gives an empty name only for a
// value outside its enum's named ones.
const char* Nombre_Botones(Botones_Dialogo botones) {
  switch (botones) {
    case Botones_Dialogo::Aceptar: return "Aceptar";
    case Botones_Dialogo::Si_No: return "Si_No";
    case Botones_Dialogo::Si_No_Cancelar: return "Si_No_Cancelar";
    case Botones_Dialogo::Aceptar_Cancelar: return "Aceptar_Cancelar";
  }
  return "";
}

const char* Nombre_Icono(Icono_Dialogo icono) {
  switch (icono) {
    case Icono_Dialogo::Ninguno: return "Ninguno";
    case Icono_Dialogo::Aviso: return "Aviso";
    case Icono_Dialogo::Informacion: return "Informacion";
    case Icono_Dialogo::Pregunta: return "Pregunta";
    case Icono_Dialogo::Stop: return "Stop";
  }
  return "";
}

const char* Nombre_Respuesta(Respuesta_Dialogo respuesta) {
  switch (respuesta) {
    case Respuesta_Dialogo::Aceptar: return "Aceptar";
    case Respuesta_Dialogo::Cancelar: return "Cancelar";
    case Respuesta_Dialogo::Si: return "Si";
    case Respuesta_Dialogo::No: return "No";
  }
  return "";
}

namespace {

// The largest answers file read: a line of a few words for each dialog of a run, far fewer than
// this; a larger file is no script of answers and is not read.
constexpr size_t Tam_Maximo_Respuestas = size_t{1} << 20;

std::optional<Respuesta_Dialogo> Leer_Respuesta(const std::string& linea) {
  // Trimmed and put in small letters, so " Yes\r" and "ACEPTAR" both read; any other word gives no
  // answer.
  QString t = QString::fromUtf8(linea).trimmed().toLower();
  if (t == "aceptar" || t == "ok") return Respuesta_Dialogo::Aceptar;
  if (t == "cancelar" || t == "cancel") return Respuesta_Dialogo::Cancelar;
  if (t == "si" || t == "sí" || t == "yes") return Respuesta_Dialogo::Si;
  if (t == "no") return Respuesta_Dialogo::No;
  return std::nullopt;
}

// Escapes the four characters that would break the line format: a tab inside "a<tab>b" is logged
// as a backslash and a t.
std::string Campo(const std::string& utf8) {
  std::string r;
  for (char c : utf8) {
    switch (c) {
      case '\\': r += "\\\\"; break;
      case '\t': r += "\\t"; break;
      case '\n': r += "\\n"; break;
      case '\r': r += "\\r"; break;
      default: r += c;
    }
  }
  return r;
}

// The program's 8-bit texts go through A_Pantalla into a QString, which is then encoded as UTF-8.
std::string Utf8(const std::string& texto) { return A_Pantalla(texto).toUtf8().toStdString(); }

}  // namespace

bool Dialogos_Registro::Siguiente_Respuesta(std::string& linea) {
  // The count advances even when no line is found, so the n-th question or file dialog always maps
  // to line n, however late the driver writes it.
  size_t n = usadas_++;
  std::string todo;
  // Read again at every call, so lines appended in the meantime are seen; a missing file, or one
  // larger than the limit, gives no answer.
  if (!Leer_Fichero_Entero(fichero_ + ".respuestas", todo, Tam_Maximo_Respuestas)) return false;
  size_t p = 0;
  // Skips n line ends. For n = 2 over "Si\n\nobra\n", p stops at the start of "obra".
  for (size_t i = 0; i < n; ++i) {
    p = todo.find('\n', p);
    if (p == std::string::npos) return false;
    ++p;
  }
  // A file that ends right after the previous line's line end has no line n yet.
  if (p >= todo.size()) return false;
  size_t fin = todo.find('\n', p);
  if (fin == std::string::npos) fin = todo.size();
  linea = todo.substr(p, fin - p);
  // Drops the \r of a Windows line end, so a file written with CRLF still gives clean answers and
  // paths.
  if (!linea.empty() && linea.back() == '\r') linea.pop_back();
  return true;
}

void Dialogos_Registro::Anotar(const char* tipo, const std::string& titulo, const std::string& texto,
                               const std::string& botones, const std::string& icono,
                               const std::string& respuesta, const std::vector<std::string>* lista) {
  std::string linea = std::string(tipo) + "\t" + Campo(titulo) + "\t" + Campo(texto) + "\t" + botones +
                      "\t" + icono + "\t" + Campo(respuesta);
  if (lista) {
    std::string entradas;
    // Entries are joined with real line ends and then escaped as one field, so a list of a and b
    // is logged as a\nb.
    for (size_t i = 0; i < lista->size(); ++i) entradas += (i ? "\n" : "") + Utf8((*lista)[i]);
    linea += "\t" + Campo(entradas);
  }
  linea += "\n";
  // Appends one line per call, and the file is created readable and writable by its owner only; if
  // it cannot be opened, the line is not written and the call goes on.
  int fd = open(fichero_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return;
  Escribir_Todo(fd, linea);
  close(fd);
}

void Dialogos_Registro::Mostrar_Mensaje(const std::string& texto) {
  Anotar("Mensaje", "", Utf8(texto), "Aceptar", "Ninguno", "Aceptar");
}

void Dialogos_Registro::Mostrar_Mensaje_Lista(const std::string& texto, const std::vector<std::string>& lista) {
  Anotar("Mensaje_Lista", "", Utf8(texto), "Aceptar", "Ninguno", "Aceptar", &lista);
}

Respuesta_Dialogo Dialogos_Registro::Caja_Mensaje(const std::string& texto, const std::string& titulo,
                                                  Botones_Dialogo botones, Icono_Dialogo icono) {
  Respuesta_Dialogo respuesta = Primer_Boton(botones);
  std::string linea;
  // Only boxes with a choice use up an answer line; a notice takes none, so it does not shift
  // later answers.
  if (Es_Pregunta(botones) && Siguiente_Respuesta(linea)) {
    auto elegida = Leer_Respuesta(linea);
    // An unknown word, or one the box lacks, such as No for an OK/Cancel box, leaves the first
    // button.
    if (elegida && Boton_Valido(botones, *elegida)) respuesta = *elegida;
  }
  Anotar("Caja_Mensaje", Utf8(titulo), Utf8(texto), Nombre_Botones(botones), Nombre_Icono(icono),
         Nombre_Respuesta(respuesta));
  return respuesta;
}

std::string Dialogos_Registro::Fichero(const char* tipo, Dialogo_Fichero& dialogo) {
  std::string ruta;
  // The result is not checked: without a line the path stays empty, which means cancel.
  Siguiente_Respuesta(ruta);
  // The filter goes in the text field, and the buttons and icon fields are left empty.
  Anotar(tipo, Utf8(dialogo.titulo), Utf8(dialogo.filtro), "", "", ruta);
  return ruta;
}

std::string Dialogos_Registro::Abrir_Fichero(Dialogo_Fichero& dialogo) {
  return Fichero("Abrir_Fichero", dialogo);
}
std::string Dialogos_Registro::Elegir_Fichero_Guardar(Dialogo_Fichero& dialogo) {
  return Fichero("Guardar_Fichero", dialogo);
}

void Dialogos_Registro::Abrir_URL(const std::string& url) {
  Anotar("Abrir_URL", "", Utf8(url), "", "", "");
}

bool Dialogos_Registro::Imprimir(QPrinter&, std::string& fichero_pdf) {
  Dialogo_Fichero dialogo;
  // A blank dialog is passed, so the print line logs an empty caption and filter; an empty path
  // means print is refused.
  fichero_pdf = Fichero("Imprimir", dialogo);
  return !fichero_pdf.empty();
}
