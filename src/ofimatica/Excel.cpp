/*
 * Models a spreadsheet automation interface (Application, Workbooks, Worksheet, Range, Shapes,
 * charts) over an in-memory workbook model of Libro sheets, Hoja cells and Forma shapes, with no
 * outside program involved. Every handle holds a shared pointer to one Sesion and to the model
 * objects it names, and every member runs its work inside Llamar. Llamar notes the call in the
 * session's Control_Llamadas journal, refuses it after Quit, and notes any Error_Ofimatica it
 * throws. Values are converted between the program's code page and the model's UTF-8 at the edges,
 * through A_Utf8 and De_Utf8. When a session that was made visible is destroyed without Quit, each
 * workbook is written as a new .xlsx file in the workbooks folder, never replacing one, and then
 * opened.
 */
#include "Excel.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>
#include <QUrl>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "Carpetas.h"
#include "Control_Llamadas.h"
#include "Dialogos.h"
#include "Globales.h"
#include "Idioma.h"
#include "Imagen_Acotada.h"
#include "Libro_Ficheros.h"
#include "Numeros.h"
#include "Textos_Pantalla.h"

namespace Excel {

// A picture file as a workbook holds it.
struct Imagen_Leida {
  // Encoded PNG bytes and the pixel size of the decoded picture, which can be smaller than the
  // file's own size.
  std::string png;
  int ancho = 0, alto = 0;
};

// State shared by every handle of one application: handles carry s_ pointing here, so a workbook
// added through one handle is seen by all.
struct Sesion {
  Parametros_Excel p;
  // Pictures already read in this session, by path and place: a report places the same few verdict
  // pictures thousands of times, and reading and packing each again cost more than the rest of
  // the workbook.
  std::map<std::string, Imagen_Leida> imagenes;
  // Long cell texts as the program reads them, by the workbook's text they came from: a shared
  // string that a whole column uses is converted once. Each entry keeps its source alive, so
  // that its identity is not taken by another text while the entry stands.
  struct Texto_Convertido {
    // The source is held only to pin its identity; programa is what readers get back.
    Texto_Celda_Compartido origen, programa;
    // Code page used for the conversion; an entry is redone when the interface language's page
    // changes.
    Pagina_Codigos pagina;
  };
  // Keyed by Identidad() of the workbook's shared text; because origen keeps that text alive, the
  // key cannot be reused by another text while the entry stands.
  std::unordered_map<const void*, Texto_Convertido> textos_convertidos;
  // Built from the parameters' journal and injector; Llamar enters every call here.
  Control_Llamadas control;
  std::vector<std::shared_ptr<Libro>> libros;
  // Workbook that ActiveSheet reads; Add and Open set it, Quit clears it.
  std::shared_ptr<Libro> activo;
  // Only a session that is visible and not quit saves and opens its workbooks in the destructor.
  bool visible = false;
  // Set by Quit; from then on every call through Llamar fails with Clase_Error::Argumento.
  bool terminada = false;
  // Numbers Book1, Book2 and so on; it only grows, so numbers are not reused after Quit.
  int siguiente_libro = 1;

  explicit Sesion(const Parametros_Excel& parametros)
      : p(parametros), control(parametros.diario, parametros.inyector) {}
  ~Sesion();
  // An empty carpeta_libros falls back to the user's documents folder.
  std::string Carpeta() const { return p.carpeta_libros.empty() ? Carpeta_Libros_Usuario() : p.carpeta_libros; }
};

namespace {

// Every failure of this layer leaves as Error_Ofimatica, which Llamar notes in the journal before
// rethrowing.
[[noreturn]] void Fallo(Clase_Error clase, const std::string& texto) { throw Error_Ofimatica(clase, texto); }

// Program texts (the interface's code page) to the workbook's UTF-8 and back; plain ASCII passes.
bool Es_Ascii(const std::string& t) {
  for (unsigned char c : t)
    if (c >= 0x80) return false;
  return true;
}
// Only text with a byte of 0x80 or above goes through QString, so "Sheet1" is copied as it stands
// and the same holds going back in De_Utf8.
std::string A_Utf8(const std::string& t) { return Es_Ascii(t) ? t : A_Pantalla(t).toUtf8().toStdString(); }
std::string De_Utf8(const std::string& t) { return Es_Ascii(t) ? t : De_Pantalla(QString::fromUtf8(t.data(), int(t.size()))); }

// Texto_Valor renders a call's result for the journal; the template takes any handle, because its
// return type exists only when the object has Descripcion().
std::string Texto_Valor(const std::string& v) { return Argumento_Texto(v); }
std::string Texto_Valor(const Texto_Celda_Compartido& v) { return Argumento_Texto(v.Texto()); }
std::string Texto_Valor(double v) { return Argumento_Real(v); }
std::string Texto_Valor(int v) { return std::to_string(v); }
std::string Texto_Valor(bool v) { return Argumento_Logico(v); }
template <class T>
auto Texto_Valor(const T& objeto) -> decltype(objeto.Descripcion()) {
  return objeto.Descripcion();
}

// One call of the server: noted, perhaps failed by injection, then done; a failure is noted too.
template <class Describir, class Hacer>
auto Llamar(Sesion& s, Describir&& receptor, const char* miembro, Tipo_Llamada tipo,
            std::vector<std::string> argumentos, std::string escrito, Hacer&& hacer) -> decltype(hacer()) {
  // Without a journal n stays 0, and that 0 is what Valor and Fallo receive.
  size_t n = 0;
  // The receiver lambda runs only here, so descriptions are built only when a journal is kept.
  if (s.control.Con_Diario())
    n = s.control.Entrar({receptor(), miembro, tipo, std::move(argumentos), std::move(escrito)});
  else
    s.control.Entrar_Sin_Diario(miembro);
  try {
    // Checked after the call is entered, so a call after Quit still appears in the journal and its
    // failure is noted by the catch below.
    if (s.terminada) Fallo(Clase_Error::Argumento, "the spreadsheet program has quit");
    // Setters return void and have nothing to journal; any other result is recorded through
    // Texto_Valor before it is returned.
    if constexpr (std::is_void_v<decltype(hacer())>) {
      hacer();
    } else {
      auto valor = hacer();
      if (s.control.Con_Diario()) s.control.Valor(n, Texto_Valor(valor));
      return valor;
    }
  } catch (const Error_Ofimatica& e) {
    s.control.Fallo(n, e.what());
    throw;
  }
}

// A lambda over this, so a handle's description is built lazily and only if Llamar journals it.
#define RECEPTOR [this] { return Descripcion(); }

// Swaps the low and high bytes: 0x0000FF becomes 0xFF0000, while 0x00FF00 stays as it is. Values
// below 0 or above 0xFFFFFF fail.
int64_t Bgr_A_Rgb(int64_t bgr) {
  if (bgr < 0 || bgr > 0xFFFFFF) Fallo(Clase_Error::Argumento, "the colour " + std::to_string(bgr) + " is not a colour");
  return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}

// A text that reads wholly as a decimal number with the locale's decimal symbol.
std::optional<double> Numero_De_Texto(const std::string& t) {
  // The comma is used only when the locale's symbol starts with ','; any other symbol means '.'.
  char separador = !Separador_Decimal_Local.empty() && Separador_Decimal_Local[0] == ',' ? ',' : '.';
  size_t i = 0, n = t.size();
  std::string limpio;
  // limpio is rebuilt with '.' as the decimal point whatever the locale, so the final conversion
  // does not depend on it.
  if (i < n && (t[i] == '+' || t[i] == '-')) limpio += t[i++];
  size_t cifras = 0;
  while (i < n && t[i] >= '0' && t[i] <= '9') limpio += t[i++], ++cifras;
  if (i < n && t[i] == separador) {
    limpio += '.';
    ++i;
    while (i < n && t[i] >= '0' && t[i] <= '9') limpio += t[i++], ++cifras;
  }
  // At least one digit is needed in the whole or the fraction part, so "-" or a lone "," stays
  // text.
  if (cifras == 0) return std::nullopt;
  if (i < n && (t[i] == 'e' || t[i] == 'E')) {
    limpio += t[i++];
    if (i < n && (t[i] == '+' || t[i] == '-')) limpio += t[i++];
    size_t exp = 0;
    while (i < n && t[i] >= '0' && t[i] <= '9') limpio += t[i++], ++exp;
    // An 'e' without exponent digits, as in "1e", makes the whole text non-numeric.
    if (exp == 0) return std::nullopt;
  }
  // Anything left over, such as a trailing space in "12,5 ", makes the text non-numeric.
  if (i != n) return std::nullopt;
  // A trailing point is dropped: with a comma locale "3," becomes "3".
  if (limpio.back() == '.') limpio.pop_back();
  // A point with no whole part gets a leading zero: "-,5" becomes "-.5" and then "-0.5".
  if (limpio.front() == '.' || (limpio.size() > 1 && limpio[1] == '.' && (limpio[0] == '-' || limpio[0] == '+')))
    limpio.insert(limpio.find('.'), "0");
  return Texto_A_Real(limpio);
}

// 4194304 cells; Comprobar_Tamanho caps every loop that visits each cell of a range (Value,
// Formatear, Merge), so writing to Cells() is refused.
constexpr int64_t Max_Celdas_Operacion = 1 << 22;

// Throws No_Admitido inside Llamar, so the refused call is journaled as a failure.
void Comprobar_Tamanho(const Rango_Celdas& r, const char* que) {
  if (r.Celdas() > Max_Celdas_Operacion)
    Fallo(Clase_Error::No_Admitido, std::string(que) + " of " + Texto_Direccion(r) + " covers too many cells");
}

// Sheet names are told apart regardless of case.
bool Mismo_Nombre_Utf8(const std::string& a_utf8, const std::string& b_utf8) {
  // The comparison is case-insensitive through QString; c_str means an embedded NUL ends the name.
  return QString::fromUtf8(a_utf8.c_str()).compare(QString::fromUtf8(b_utf8.c_str()), Qt::CaseInsensitive) == 0;
}

// The sheet-name rules of the server.
void Comprobar_Nombre(const Libro& libro, const Hoja* propia, const std::string& utf8) {
  // Length is counted in QString UTF-16 units, not bytes, so a 31-character accented name passes.
  QString q = QString::fromUtf8(utf8.data(), int(utf8.size()));
  if (q.isEmpty() || q.size() > 31)
    Fallo(Clase_Error::Argumento, "a sheet name must have 1 to 31 characters: \"" + utf8 + "\"");
  for (QChar c : q)
    if (QString(":\\/?*[]").contains(c))
      Fallo(Clase_Error::Argumento, "a sheet name cannot hold " + QString(c).toStdString() + ": \"" + utf8 + "\"");
  if (q.front() == '\'' || q.back() == '\'')
    Fallo(Clase_Error::Argumento, "a sheet name cannot begin or end with an apostrophe: \"" + utf8 + "\"");
  // The sheet being renamed is skipped, so it can change only the case of its own name.
  for (const auto& h : libro.hojas)
    if (h.get() != propia && Mismo_Nombre_Utf8(h->nombre, utf8))
      Fallo(Clase_Error::Argumento, "the workbook already has a sheet named \"" + h->nombre + "\"");
}

// Advances the counter past each name it tries, so a number already taken by a rename is skipped
// for good: with "Sheet4" present and the counter at 4, it returns "Sheet5" and leaves 6.
std::string Nombre_Libre(const Libro& libro, const char* raiz, int& siguiente) {
  for (;;) {
    std::string nombre = raiz + std::to_string(siguiente++);
    bool libre = true;
    for (const auto& h : libro.hojas)
      if (Mismo_Nombre_Utf8(h->nombre, nombre)) libre = false;
    if (libre) return nombre;
  }
}

// New workbooks are named BookN and start with Sheet1 to Sheet3, the first one active.
std::shared_ptr<Libro> Libro_Nuevo(int numero) {
  auto l = std::make_shared<Libro>();
  l->nombre = "Book" + std::to_string(numero);
  for (int i = 0; i < 3; ++i) {
    auto h = std::make_shared<Hoja>();
    h->nombre = Nombre_Libre(*l, "Sheet", l->siguiente_hoja);
    l->hojas.push_back(h);
  }
  l->activa = l->hojas.front();
  return l;
}

// Adds a sheet before the active one, or after `despues`, and makes it active.
std::shared_ptr<Hoja> Anhadir_Hoja(Libro& l, bool grafico, const Hoja* despues) {
  // Charts and worksheets draw from separate counters, so Chart1 and Sheet4 can coexist.
  auto h = std::make_shared<Hoja>();
  h->es_grafico = grafico;
  h->nombre = grafico ? Nombre_Libre(l, "Chart", l.siguiente_grafico) : Nombre_Libre(l, "Sheet", l.siguiente_hoja);
  size_t pos = 0;
  if (despues) {
    while (pos < l.hojas.size() && l.hojas[pos].get() != despues) ++pos;
    if (pos == l.hojas.size()) Fallo(Clase_Error::Argumento, "the sheet to add after is not in this workbook");
    ++pos;
  } else {
    while (pos < l.hojas.size() && l.hojas[pos] != l.activa) ++pos;
    // If the active sheet is not found, the new sheet goes to the front.
    if (pos == l.hojas.size()) pos = 0;
  }
  l.hojas.insert(l.hojas.begin() + long(pos), h);
  // The new sheet becomes active even when it was placed after `despues`.
  l.activa = h;
  return h;
}

// Replaces control bytes, DEL and the characters reserved in file names with '_', keeping bytes of
// 0x80 and above: "Q1/Q2" becomes "Q1_Q2". A leading '_' is added to an empty name or one starting
// with '.', so the result is never empty and never a hidden file.
std::string Nombre_Seguro(const std::string& nombre) {
  std::string t;
  for (unsigned char c : nombre) {
    bool malo = c < 0x20 || c == 0x7F || std::strchr("/\\:*?\"<>|", c) != nullptr;
    t += malo ? '_' : char(c);
  }
  if (t.empty() || t[0] == '.') t.insert(t.begin(), '_');
  return t;
}

// Writes `bytes` as a new file in `carpeta` named `base` + ".xlsx", or "base (2).xlsx" and so on
// when that exists; never replaces a file. Gives the path; throws Error_Ofimatica (Fichero).
std::string Guardar_Sin_Reemplazar(const std::string& carpeta, const std::string& base, const std::string& bytes) {
  std::string temporal;
  // The content first goes to a hidden temporary file in the same folder, so that it can be linked
  // into place in one step.
  int fd = Crear_Temporal_Unico(carpeta + "/." + base + ".", temporal);
  if (fd < 0) Fallo(Clase_Error::Fichero, carpeta + "/" + base + ".xlsx cannot be written: " + std::strerror(errno));
  // The file is written in full, made readable by all and synced before any final name is tried;
  // the chain stops at the first failure.
  bool bien = Escribir_Todo(fd, bytes) && fchmod(fd, 0644) == 0 && fsync(fd) == 0;
  // errno is kept before close, which could change it, so the message reports the first failure.
  int error = errno;
  // close runs even when writing failed, and its failure also counts.
  bien = close(fd) == 0 && bien;
  // On any failure the temporary file is removed before throwing.
  if (!bien) {
    unlink(temporal.c_str());
    Fallo(Clase_Error::Fichero, carpeta + "/" + base + ".xlsx cannot be written: " + std::strerror(error));
  }
  // link fails with EEXIST instead of replacing a file, so names are tried in turn: n of 1 is the
  // plain "base.xlsx", then "base (2).xlsx" and on up to 9999.
  for (int n = 1; n < 10000; ++n) {
    std::string ruta = carpeta + "/" + base + (n == 1 ? "" : " (" + std::to_string(n) + ")") + ".xlsx";
    if (link(temporal.c_str(), ruta.c_str()) == 0) {
      unlink(temporal.c_str());
      return ruta;
    }
    // Any error other than an existing name ends the search at once.
    if (errno != EEXIST) {
      error = errno;
      unlink(temporal.c_str());
      Fallo(Clase_Error::Fichero, ruta + " cannot be written: " + std::strerror(error));
    }
  }
  // The temporary file is removed on every path out, success included.
  unlink(temporal.c_str());
  Fallo(Clase_Error::Fichero, carpeta + "/" + base + ".xlsx: too many files of that name");
}

// mkpath makes every missing parent folder; the folder must then allow both writing and searching.
void Comprobar_Carpeta(const std::string& carpeta) {
  QDir dir;
  // Both failures use Clase_Error::Presentacion, which the destructor uses to choose the message
  // the user sees.
  if (!dir.mkpath(QString::fromStdString(carpeta)))
    Fallo(Clase_Error::Presentacion, "the folder for workbooks " + carpeta + " cannot be made");
  if (access(carpeta.c_str(), W_OK | X_OK) != 0)
    Fallo(Clase_Error::Presentacion, "the folder for workbooks " + carpeta + " cannot be written: " + std::strerror(errno));
}

}  // namespace

// Workbooks are saved only when the session was made visible and never quit; each one is saved
// separately, so one failure does not stop the rest, and nothing is thrown out of the destructor.
Sesion::~Sesion() {
  if (!visible || terminada) return;
  for (const auto& libro : libros) {
    std::string carpeta = Carpeta();
    std::string base = "Libro";
    try {
      // The file is named after the first sheet, or "Libro" when the workbook has no sheets.
      if (!libro->hojas.empty()) base = Nombre_Seguro(libro->hojas.front()->nombre);
      // p.ahora, when set, supplies the time instead of the clock, which makes the name
      // repeatable.
      QDateTime cuando = p.ahora ? p.ahora() : QDateTime::currentDateTime();
      // A timestamp such as "_20240102_030405" is added.
      base += "_" + cuando.toString("yyyyMMdd_HHmmss").toStdString();
      Comprobar_Carpeta(carpeta);
      std::string ruta = Guardar_Sin_Reemplazar(carpeta, base, Escribir_Xlsx(*libro));
      Dialogos_Programa().Abrir_URL(QUrl::fromLocalFile(QString::fromStdString(ruta)).toString(QUrl::FullyEncoded).toStdString());
    } catch (const std::exception& e) {
      // The user is told where and why in their own words; the layer's account goes to the log.
      qWarning("The workbook could not be saved: %s", e.what());
      // A folder problem is told apart from a file problem by the error's class; any other
      // exception gets the file message.
      const auto* error = dynamic_cast<const Error_Ofimatica*>(&e);
      const std::string por_que =
          error && error->Clase() == Clase_Error::Presentacion
              ? Texto_Idioma("La carpeta no se puede crear o no se puede escribir.",
                             "The folder cannot be made or cannot be written.")
              : Texto_Idioma("El archivo no se ha podido escribir.", "The file could not be written.");
      const std::string no_guardado =
          Texto_Idioma("No se ha podido guardar el libro", "The workbook could not be saved as");
      // The message names the intended path without any " (n)" suffix, since the real path is not
      // known when saving failed.
      Dialogos_Programa().Caja_Mensaje(
          no_guardado + " " + De_Pantalla(Ruta_A_Pantalla(carpeta + "/" + base + ".xlsx")) + ".\n" + por_que, "Warning",
          Botones_Dialogo::Aceptar, Icono_Dialogo::Aviso);
    }
  }
}

// Falls back to the home folder when the system reports no documents folder, then adds a fixed
// subfolder.
std::string Carpeta_Libros_Usuario() {
  QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (documentos.isEmpty()) documentos = QDir::homePath();
  return (documentos + "/Quelto").toStdString();
}

// Takes names in the program's code page and compares them as the workbook does, in UTF-8 and
// regardless of case.
bool Mismo_Nombre_Hoja(const std::string& a, const std::string& b) { return Mismo_Nombre_Utf8(A_Utf8(a), A_Utf8(b)); }

// Builds a name the workbook will accept and that is not in `usados`.
std::string Nombre_Hoja_Libre(const std::string& deseado, const std::vector<std::string>& usados, int maximo) {
  // The length limit is held between 8 and 31 whatever `maximo` asks for.
  const size_t largo = size_t(std::clamp(maximo, 8, 31));
  std::string base;
  for (char c : deseado)
    if (std::string_view(":\\/?*[]").find(c) == std::string_view::npos) base += c;
  while (!base.empty() && base.front() == '\'') base.erase(0, 1);
  while (!base.empty() && base.back() == '\'') base.pop_back();
  // Truncation counts bytes, not characters.
  if (base.size() > largo) base.resize(largo);
  if (base.empty()) base = "_";
  auto libre = [&](const std::string& nombre) {
    return std::none_of(usados.begin(), usados.end(),
                        [&](const std::string& u) { return Mismo_Nombre_Hoja(u, nombre); });
  };
  if (libre(base)) return base;
  // Suffixes from "_2" up replace the tail of the name: with `maximo` 8, "Measures" already used
  // becomes "Measur_2"; with 31, "Data" against a used "data" becomes "Data_2".
  for (int k = 2;; ++k) {
    const std::string sufijo = "_" + std::to_string(k);
    const size_t sitio = largo > sufijo.size() ? largo - sufijo.size() : 0;
    const std::string nombre = base.substr(0, std::min(base.size(), sitio)) + sufijo;
    if (libre(nombre)) return nombre;
  }
}

namespace {
// The parameters Crear_Aplicacion() uses by default, held in a function-local static.
Parametros_Excel& Parametros_Actuales() {
  static Parametros_Excel p;
  return p;
}
}  // namespace

const Parametros_Excel& Parametros_Programa() { return Parametros_Actuales(); }

// Saves the current parameters and installs new ones; the destructor puts the saved ones back, so
// nested installs unwind in reverse order.
Parametros_Instalados::Parametros_Instalados(Parametros_Excel parametros) : anteriores_(Parametros_Actuales()) {
  Parametros_Actuales() = std::move(parametros);
}
Parametros_Instalados::~Parametros_Instalados() { Parametros_Actuales() = anteriores_; }

// ---------------------------------------------------------------------------------------------
// Application, workbooks

Application Crear_Aplicacion() { return Crear_Aplicacion(Parametros_Programa()); }

// Creation itself goes through Llamar with an empty receiver, so it is the first journal entry and
// can be failed like any other call.
Application Crear_Aplicacion(const Parametros_Excel& parametros) {
  auto s = std::make_shared<Sesion>(parametros);
  Application app(s);
  return Llamar(*s, [] { return std::string(); }, "CreateOleObject", Tipo_Llamada::Metodo,
                {Argumento_Texto("Excel.Application")}, "", [&] { return app; });
}

std::string Application::Descripcion() const { return "Application"; }

Workbooks Application::Workbooks() const {
  // The returned handle only wraps the session; workbook state lives in Sesion.
  return Llamar(*s_, RECEPTOR, "Workbooks", Tipo_Llamada::Leer, {}, "", [&] { return Excel::Workbooks(s_); });
}

// Showing checks the folder at once, so an unusable folder fails here rather than when the
// destructor saves; hiding skips the check.
void Application::Visible(bool visible) const {
  Llamar(*s_, RECEPTOR, "Visible", Tipo_Llamada::Escribir, {}, Argumento_Logico(visible), [&] {
    if (visible) Comprobar_Carpeta(s_->Carpeta());
    s_->visible = visible;
  });
}

bool Application::Visible() const {
  return Llamar(*s_, RECEPTOR, "Visible", Tipo_Llamada::Leer, {}, "", [&] { return s_->visible; });
}

// Clearing the workbooks means the destructor saves nothing; handles held elsewhere still keep
// their Libro alive, but every call through them now fails.
void Application::Quit() const {
  Llamar(*s_, RECEPTOR, "Quit", Tipo_Llamada::Metodo, {}, "", [&] {
    s_->terminada = true;
    s_->libros.clear();
    s_->activo.reset();
  });
}

Worksheet Application::ActiveSheet() const {
  return Llamar(*s_, RECEPTOR, "ActiveSheet", Tipo_Llamada::Leer, {}, "", [&] {
    // Fuera_De_Rango when no workbook was added or opened, or after Quit.
    if (!s_->activo) Fallo(Clase_Error::Fuera_De_Rango, "no workbook is open");
    auto h = s_->activo->activa;
    // A Worksheet cannot wrap a chart sheet, so an active chart sheet fails.
    if (h->es_grafico) Fallo(Clase_Error::Argumento, "the active sheet is the chart sheet " + h->nombre);
    return Worksheet(s_, s_->activo, h);
  });
}

std::string Workbooks::Descripcion() const { return "Workbooks"; }

Workbook Workbooks::Add() const {
  return Llamar(*s_, RECEPTOR, "Add", Tipo_Llamada::Metodo, {}, "", [&] {
    // The new workbook is appended and becomes the active one.
    auto l = Libro_Nuevo(s_->siguiente_libro++);
    s_->libros.push_back(l);
    s_->activo = l;
    return Workbook(s_, l);
  });
}

Workbook Workbooks::Item(int indice) const {
  return Llamar(*s_, RECEPTOR, "Item", Tipo_Llamada::Leer, {std::to_string(indice)}, "", [&] {
    // Indices are 1-based: 1 to Count().
    if (indice < 1 || indice > int(s_->libros.size()))
      Fallo(Clase_Error::Fuera_De_Rango, "there is no workbook " + std::to_string(indice) + " of " +
                                             std::to_string(s_->libros.size()));
    return Workbook(s_, s_->libros[size_t(indice - 1)]);
  });
}

int Workbooks::Count() const {
  return Llamar(*s_, RECEPTOR, "Count", Tipo_Llamada::Leer, {}, "", [&] { return int(s_->libros.size()); });
}

// The workbook is read from the file, named after the file-name part of the path and made active.
Workbook Workbooks::Open(const std::string& ruta) const {
  return Llamar(*s_, RECEPTOR, "Open", Tipo_Llamada::Metodo, {Argumento_Texto(ruta)}, "", [&] {
    auto l = Leer_Libro(ruta);
    l->nombre = QFileInfo(QString::fromStdString(ruta)).fileName().toStdString();
    // The first sheet is made active when the file names none; a workbook without sheets keeps
    // none.
    if (!l->activa && !l->hojas.empty()) l->activa = l->hojas.front();
    s_->libros.push_back(l);
    s_->activo = l;
    return Workbook(s_, l);
  });
}

std::string Workbook::Descripcion() const { return "Workbook[" + l_->nombre + "]"; }

Worksheets Workbook::Worksheets() const {
  return Llamar(*s_, RECEPTOR, "Worksheets", Tipo_Llamada::Leer, {}, "", [&] { return Excel::Worksheets(s_, l_); });
}

Charts Workbook::Charts() const {
  return Llamar(*s_, RECEPTOR, "Charts", Tipo_Llamada::Leer, {}, "", [&] { return Excel::Charts(s_, l_); });
}

// ---------------------------------------------------------------------------------------------
// Sheets

std::string Worksheets::Descripcion() const { return "Worksheets[" + l_->nombre + "]"; }

Worksheet Worksheets::Add() const {
  return Llamar(*s_, RECEPTOR, "Add", Tipo_Llamada::Metodo, {}, "",
                [&] { return Worksheet(s_, l_, Anhadir_Hoja(*l_, false, nullptr)); });
}

// The omitted first argument is journaled as "Missing", followed by the sheet the new one follows.
Worksheet Worksheets::Add(Parametro_Ausente, const Worksheet& despues) const {
  return Llamar(*s_, RECEPTOR, "Add", Tipo_Llamada::Metodo, {"Missing", despues.Descripcion()}, "",
                [&] { return Worksheet(s_, l_, Anhadir_Hoja(*l_, false, despues.h_.get())); });
}

Worksheet Worksheets::Item(int indice) const {
  return Llamar(*s_, RECEPTOR, "Item", Tipo_Llamada::Leer, {std::to_string(indice)}, "", [&] {
    // Enesima with false counts worksheets only, so chart sheets do not shift the numbering;
    // indices below 1 fail without a search.
    auto h = indice >= 1 ? l_->Enesima(false, indice) : nullptr;
    if (!h)
      Fallo(Clase_Error::Fuera_De_Rango, "there is no worksheet " + std::to_string(indice) + " of " +
                                             std::to_string(l_->Contar(false)));
    return Worksheet(s_, l_, h);
  });
}

int Worksheets::Count() const {
  // Counts worksheets only; Charts::Count counts the other kind.
  return Llamar(*s_, RECEPTOR, "Count", Tipo_Llamada::Leer, {}, "", [&] { return l_->Contar(false); });
}

std::string Charts::Descripcion() const { return "Charts[" + l_->nombre + "]"; }

// Adds a chart sheet named ChartN before the active sheet and makes it active.
Chart Charts::Add() const {
  return Llamar(*s_, RECEPTOR, "Add", Tipo_Llamada::Metodo, {}, "",
                [&] { return Chart(s_, l_, Anhadir_Hoja(*l_, true, nullptr)); });
}

Chart Charts::Add(Parametro_Ausente, const Chart& despues) const {
  return Llamar(*s_, RECEPTOR, "Add", Tipo_Llamada::Metodo, {"Missing", despues.Descripcion()}, "",
                [&] { return Chart(s_, l_, Anhadir_Hoja(*l_, true, despues.h_.get())); });
}

Chart Charts::Item(int indice) const {
  return Llamar(*s_, RECEPTOR, "Item", Tipo_Llamada::Leer, {std::to_string(indice)}, "", [&] {
    // Counts chart sheets only, 1-based.
    auto h = indice >= 1 ? l_->Enesima(true, indice) : nullptr;
    if (!h)
      Fallo(Clase_Error::Fuera_De_Rango, "there is no chart sheet " + std::to_string(indice) + " of " +
                                             std::to_string(l_->Contar(true)));
    return Chart(s_, l_, h);
  });
}

int Charts::Count() const {
  return Llamar(*s_, RECEPTOR, "Count", Tipo_Llamada::Leer, {}, "", [&] { return l_->Contar(true); });
}

// Shared by worksheets and chart sheets, so the journal shows which kind a handle names.
std::string Hoja_Base::Descripcion() const { return (h_->es_grafico ? "Chart[" : "Worksheet[") + h_->nombre + "]"; }
std::string Worksheet::Descripcion() const { return Hoja_Base::Descripcion(); }
std::string Chart::Descripcion() const { return Hoja_Base::Descripcion(); }

std::string Hoja_Base::Name() const {
  // Names are stored in UTF-8 and given back in the program's code page.
  return Llamar(*s_, RECEPTOR, "Name", Tipo_Llamada::Leer, {}, "", [&] { return De_Utf8(h_->nombre); });
}

// The name is converted first and the rules are checked on the UTF-8 form that is stored.
void Hoja_Base::Name(const std::string& nombre) const {
  Llamar(*s_, RECEPTOR, "Name", Tipo_Llamada::Escribir, {}, Argumento_Texto(nombre), [&] {
    std::string utf8 = A_Utf8(nombre);
    Comprobar_Nombre(*l_, h_.get(), utf8);
    h_->nombre = utf8;
  });
}

// A handle whose sheet was already deleted fails rather than removing something else.
void Hoja_Base::Delete() const {
  Llamar(*s_, RECEPTOR, "Delete", Tipo_Llamada::Metodo, {}, "", [&] {
    auto& hojas = l_->hojas;
    const auto i = std::find(hojas.begin(), hojas.end(), h_);
    if (i == hojas.end()) Fallo(Clase_Error::Argumento, "the sheet is no longer in the workbook");
    // The spreadsheet program keeps at least one worksheet.
    if (!h_->es_grafico && l_->Contar(false) == 1)
      Fallo(Clase_Error::Argumento, "a workbook must keep at least one worksheet");
    const size_t pos = size_t(i - hojas.begin());
    hojas.erase(i);
    // The active sheet moves to the one that took the deleted sheet's place, or to the last:
    // deleting the active C of [A, B, C] gives min(2, 1) = 1, so B.
    if (l_->activa == h_) l_->activa = hojas[std::min(pos, hojas.size() - 1)];
  });
}

Shapes Hoja_Base::Shapes() const {
  return Llamar(*s_, RECEPTOR, "Shapes", Tipo_Llamada::Leer, {}, "", [&] { return Excel::Shapes(s_, h_); });
}

Range Worksheet::Range(const std::string& direccion) const {
  return Llamar(*s_, RECEPTOR, "Range", Tipo_Llamada::Leer, {Argumento_Texto(direccion)}, "", [&] {
    // Leer_Direccion yields no range for text that is not an address, and that fails here.
    auto r = Leer_Direccion(direccion);
    if (!r) Fallo(Clase_Error::Argumento, "\"" + direccion + "\" is not a cell address (A1 to XFD1048576)");
    return Excel::Range(s_, l_, h_, *r);
  });
}

Range Worksheet::Cells() const {
  return Llamar(*s_, RECEPTOR, "Cells", Tipo_Llamada::Leer, {}, "", [&] {
    // The whole sheet; any call that visits each of its cells is refused by Comprobar_Tamanho.
    return Excel::Range(s_, l_, h_, Rango_Celdas{1, 1, Max_Filas_Hoja, Max_Columnas_Hoja});
  });
}

PageSetup Chart::PageSetup() const {
  return Llamar(*s_, RECEPTOR, "PageSetup", Tipo_Llamada::Leer, {}, "", [&] { return Excel::PageSetup(s_, h_); });
}

PlotArea Chart::PlotArea() const {
  return Llamar(*s_, RECEPTOR, "PlotArea", Tipo_Llamada::Leer, {}, "", [&] { return Excel::PlotArea(s_, h_); });
}

void Chart::ChartType(int tipo) const {
  Llamar(*s_, RECEPTOR, "ChartType", Tipo_Llamada::Escribir, {}, std::to_string(tipo), [&] {
    // Only line charts are accepted; any other type fails with No_Admitido.
    if (tipo != xlLine) Fallo(Clase_Error::No_Admitido, "chart type " + std::to_string(tipo) + " is not supported (line charts only)");
    h_->grafico.tipo = tipo;
  });
}

void Chart::SetSourceData(const Excel::Range& fuente, int series_en) const {
  Llamar(*s_, RECEPTOR, "SetSourceData", Tipo_Llamada::Metodo, {fuente.Descripcion(), std::to_string(series_en)}, "", [&] {
    // The source must be a worksheet of this same workbook, matched by pointer against its sheets.
    bool propia = false;
    for (const auto& h : l_->hojas) propia = propia || h == fuente.Hoja_Modelo();
    if (!propia || fuente.Hoja_Modelo()->es_grafico)
      Fallo(Clase_Error::Argumento, "the chart's data must be a range of a worksheet of its workbook");
    // Rows and columns are the only series layouts taken.
    if (series_en != xlColumns && series_en != xlRows)
      Fallo(Clase_Error::Argumento, "series are in rows (1) or columns (2), not " + std::to_string(series_en));
    h_->grafico.hoja_fuente = fuente.Hoja_Modelo();
    h_->grafico.fuente = fuente.Celdas();
    h_->grafico.series_en = series_en;
  });
}

// ---------------------------------------------------------------------------------------------
// Ranges

std::string Range::Descripcion() const { return "Range[" + h_->nombre + "!" + Texto_Direccion(r_) + "]"; }

// For each cell of the range, starts from the cell's current format, or a default Formato_Celda
// when the cell does not exist, and lets `cambio` edit it. When `cambio` returns false the cell is
// left as it was and is not created; otherwise it is created if needed and given the index
// l_->Formato returns for the edited format.
template <class Describir, class Cambio>
void Range::Formatear(Describir receptor, const char* miembro, std::string valor, Cambio cambio) const {
  Llamar(*s_, receptor, miembro, Tipo_Llamada::Escribir, {}, std::move(valor), [&] {
    Comprobar_Tamanho(r_, miembro);
    for (int f = r_.fila1; f <= r_.fila2; ++f)
      for (int c = r_.col1; c <= r_.col2; ++c) {
        Formato_Celda nuevo;
        auto i = h_->celdas.find(Clave_Celda(f, c));
        if (i != h_->celdas.end()) nuevo = l_->formatos[i->second.formato];
        if (!cambio(nuevo, f, c)) continue;
        if (i == h_->celdas.end()) i = h_->celdas.emplace(Clave_Celda(f, c), Celda{}).first;
        i->second.formato = l_->Formato(nuevo);
      }
  });
}

// Combinar records the merge; the merged area is then looked up at the range's top-left cell,
// since it may differ from the range asked for.
void Range::Merge() const {
  Llamar(*s_, RECEPTOR, "Merge", Tipo_Llamada::Metodo, {}, "", [&] {
    Comprobar_Tamanho(r_, "Merge");
    h_->Combinar(r_);
    const Rango_Celdas* area = h_->Combinada(r_.fila1, r_.col1);
    // With no merged area found there, no values are cleared.
    if (!area) return;
    // The scan starts at the area's first row and stops past its last row, so it relies on cell
    // keys ordering by row first.
    for (auto i = h_->celdas.lower_bound(Clave_Celda(area->fila1, 0));
         i != h_->celdas.end() && Fila_De_Clave(i->first) <= area->fila2; ++i) {
      int f = Fila_De_Clave(i->first), c = Columna_De_Clave(i->first);
      // Every cell except the top-left loses its value; formats are kept.
      if (area->Contiene(f, c) && !(f == area->fila1 && c == area->col1)) {
        i->second.tipo = Tipo_Valor::Vacio;
        i->second.texto.clear();
      }
    }
  });
}

// Keeps the top-left cell and sets the size; sums are done in 64 bits so large counts cannot
// overflow int. From A1048576, Resize(2, 1) reaches row 1048577 and fails.
Range Range::Resize(int filas, int columnas) const {
  return Llamar(*s_, RECEPTOR, "Resize", Tipo_Llamada::Leer, {std::to_string(filas), std::to_string(columnas)}, "", [&] {
    if (filas < 1 || columnas < 1 || r_.fila1 + int64_t(filas) - 1 > Max_Filas_Hoja ||
        r_.col1 + int64_t(columnas) - 1 > Max_Columnas_Hoja)
      Fallo(Clase_Error::Fuera_De_Rango, "a range of " + std::to_string(filas) + " x " + std::to_string(columnas) +
                                             " cells from " + Letras_Columna(r_.col1) + std::to_string(r_.fila1) +
                                             " does not fit in the sheet");
    return Range(s_, l_, h_, Rango_Celdas{r_.fila1, r_.col1, r_.fila1 + filas - 1, r_.col1 + columnas - 1});
  });
}

// Positions are 1-based from the range's top-left and may be 0 or negative: Item(0, 0) of B2 is
// A1, while Item(0, 0) of A1 fails as outside the sheet.
Range Range::Item(int fila, int columna) const {
  return Llamar(*s_, RECEPTOR, "Item", Tipo_Llamada::Leer, {std::to_string(fila), std::to_string(columna)}, "", [&] {
    int64_t f = r_.fila1 + int64_t(fila) - 1, c = r_.col1 + int64_t(columna) - 1;
    if (f < 1 || c < 1 || f > Max_Filas_Hoja || c > Max_Columnas_Hoja)
      Fallo(Clase_Error::Fuera_De_Rango, "cell (" + std::to_string(fila) + ", " + std::to_string(columna) + ") is outside the sheet");
    return Range(s_, l_, h_, Rango_Celdas{int(f), int(c), int(f), int(c)});
  });
}

Range Range::SpecialCells(int tipo) const {
  return Llamar(*s_, RECEPTOR, "SpecialCells", Tipo_Llamada::Metodo, {std::to_string(tipo)}, "", [&] {
    // Only the last used cell is supported; the message names 11 as the accepted type.
    if (tipo != xlCellTypeLastCell)
      Fallo(Clase_Error::No_Admitido, "special cells of type " + std::to_string(tipo) + " are not supported (11 only)");
    auto [f, c] = h_->Ultima_Celda();
    return Range(s_, l_, h_, Rango_Celdas{f, c, f, c});
  });
}

// The first row of the range, not of the used area.
int Range::Row() const {
  return Llamar(*s_, RECEPTOR, "Row", Tipo_Llamada::Leer, {}, "", [&] { return r_.fila1; });
}

// Writes one cell from program text; cells hidden by a merge are skipped without error.
void Range::Poner(int fila, int col, const std::string& texto) const {
  if (h_->Oculta_Por_Combinacion(fila, col)) return;
  // The byte count is a quick pass; only long texts are measured again after conversion to the
  // interface's form.
  if (texto.size() > 32767 && A_Pantalla(texto).size() > 32767)
    Fallo(Clase_Error::Argumento, "a cell holds at most 32767 characters (" + Letras_Columna(col) + std::to_string(fila) + ")");
  Celda& celda = h_->celdas[Clave_Celda(fila, col)];
  celda.texto.clear();
  // An empty text clears the value and keeps the cell's format.
  if (texto.empty()) {
    celda.tipo = Tipo_Valor::Vacio;
    return;
  }
  // A cell formatted as text ("@") keeps numbers as text, so "007" stays "007".
  if (l_->formatos[celda.formato].numero != "@") {
    if (auto n = Numero_De_Texto(texto)) {
      celda.tipo = Tipo_Valor::Numero;
      celda.numero = *n;
      return;
    }
  }
  celda.tipo = Tipo_Valor::Texto;
  celda.texto = A_Utf8(texto);
}

// The same text goes into every cell of the range, each parsed by Poner.
void Range::Value(const std::string& texto) const {
  Llamar(*s_, RECEPTOR, "Value", Tipo_Llamada::Escribir, {}, Argumento_Texto(texto), [&] {
    Comprobar_Tamanho(r_, "Value");
    for (int f = r_.fila1; f <= r_.fila2; ++f)
      for (int c = r_.col1; c <= r_.col2; ++c) Poner(f, c, texto);
  });
}

// A number is stored as it is, with no parsing, even in cells formatted as text.
void Range::Value(double numero) const {
  Llamar(*s_, RECEPTOR, "Value", Tipo_Llamada::Escribir, {}, Argumento_Real(numero), [&] {
    Comprobar_Tamanho(r_, "Value");
    for (int f = r_.fila1; f <= r_.fila2; ++f)
      for (int c = r_.col1; c <= r_.col2; ++c) {
        if (h_->Oculta_Por_Combinacion(f, c)) continue;
        Celda& celda = h_->celdas[Clave_Celda(f, c)];
        celda.tipo = Tipo_Valor::Numero;
        celda.numero = numero;
        celda.texto.clear();
      }
  });
}

namespace {

std::string Texto_Fila(const std::vector<std::string>& fila) {
  std::string t = "{";
  for (size_t i = 0; i < fila.size(); ++i) t += (i ? ", " : "") + Argumento_Texto(fila[i]);
  return t + "}";
}
std::string Texto_Fila(const std::vector<double>& fila) {
  std::string t = "{";
  for (size_t i = 0; i < fila.size(); ++i) t += (i ? ", " : "") + Argumento_Real(fila[i]);
  return t + "}";
}
template <class T>
std::string Texto_Bloque(const std::vector<std::vector<T>>& bloque) {
  std::string t = "{";
  for (size_t i = 0; i < bloque.size(); ++i) t += (i ? ", " : "") + Texto_Fila(bloque[i]);
  return t + "}";
}

}  // namespace

void Range::Value(const std::vector<std::string>& fila) const {
  // The journal text is built only when a journal is kept; a large row is otherwise not formatted.
  std::string escrito = s_->control.Con_Diario() ? Texto_Fila(fila) : "";
  // The row is written from the range's top-left rightwards, whatever the range's own size.
  Llamar(*s_, RECEPTOR, "Value", Tipo_Llamada::Escribir, {}, escrito, [&] {
    if (r_.col1 + int64_t(fila.size()) - 1 > Max_Columnas_Hoja)
      Fallo(Clase_Error::Fuera_De_Rango, "the array does not fit in the sheet");
    for (size_t i = 0; i < fila.size(); ++i) Poner(r_.fila1, r_.col1 + int(i), fila[i]);
  });
}

// Rows may have different lengths and each is checked as it comes, so a row that does not fit
// fails after the earlier rows were written.
void Range::Value(const std::vector<std::vector<std::string>>& bloque) const {
  std::string escrito = s_->control.Con_Diario() ? Texto_Bloque(bloque) : "";
  Llamar(*s_, RECEPTOR, "Value", Tipo_Llamada::Escribir, {}, escrito, [&] {
    if (r_.fila1 + int64_t(bloque.size()) - 1 > Max_Filas_Hoja)
      Fallo(Clase_Error::Fuera_De_Rango, "the array does not fit in the sheet");
    for (size_t f = 0; f < bloque.size(); ++f) {
      if (r_.col1 + int64_t(bloque[f].size()) - 1 > Max_Columnas_Hoja)
        Fallo(Clase_Error::Fuera_De_Rango, "the array does not fit in the sheet");
      for (size_t c = 0; c < bloque[f].size(); ++c) Poner(r_.fila1 + int(f), r_.col1 + int(c), bloque[f][c]);
    }
  });
}

// Like the text block, but numbers are stored directly and merge-hidden cells skipped.
void Range::Value(const std::vector<std::vector<double>>& bloque) const {
  std::string escrito = s_->control.Con_Diario() ? Texto_Bloque(bloque) : "";
  Llamar(*s_, RECEPTOR, "Value", Tipo_Llamada::Escribir, {}, escrito, [&] {
    if (r_.fila1 + int64_t(bloque.size()) - 1 > Max_Filas_Hoja)
      Fallo(Clase_Error::Fuera_De_Rango, "the array does not fit in the sheet");
    for (size_t f = 0; f < bloque.size(); ++f) {
      if (r_.col1 + int64_t(bloque[f].size()) - 1 > Max_Columnas_Hoja)
        Fallo(Clase_Error::Fuera_De_Rango, "the array does not fit in the sheet");
      for (size_t c = 0; c < bloque[f].size(); ++c) {
        int fila = r_.fila1 + int(f), col = r_.col1 + int(c);
        if (h_->Oculta_Por_Combinacion(fila, col)) continue;
        Celda& celda = h_->celdas[Clave_Celda(fila, col)];
        celda.tipo = Tipo_Valor::Numero;
        celda.numero = bloque[f][c];
        celda.texto.clear();
      }
    }
  });
}

namespace {

// Shorter texts are converted at every read: a cache would cost more than they do.
constexpr size_t Texto_Largo = 4096;

// A cell's text as the program reads it (Texto_Celda), converted from the workbook's Unicode.
Texto_Celda_Compartido Texto_Programa(Sesion& s, const Celda& celda) {
  // Numbers, booleans and empty cells are rendered by Texto_Celda and converted on each read.
  if (celda.tipo != Tipo_Valor::Texto && celda.tipo != Tipo_Valor::Error) return De_Utf8(Texto_Celda(celda));
  const Texto_Celda_Compartido& texto = celda.texto;
  // Short texts are converted at each read and not cached.
  if (texto.size() < Texto_Largo) return De_Utf8(texto.Texto());
  const Pagina_Codigos pagina = Pagina_Idioma();
  // One entry per shared text, so a text a whole column shares is converted once per code page.
  auto [i, nuevo] = s.textos_convertidos.try_emplace(texto.Identidad());
  Sesion::Texto_Convertido& c = i->second;
  if (nuevo || c.pagina != pagina) {
    c.origen = texto;
    // ASCII text needs no conversion and shares the source rather than being copied.
    c.programa = Es_Ascii(texto.Texto()) ? texto : Texto_Celda_Compartido(De_Utf8(texto.Texto()));
    c.pagina = pagina;
  }
  return c.programa;
}

}  // namespace

// Reads only the top-left cell; a cell that was never written gives an empty text.
Texto_Celda_Compartido Range::Value() const {
  return Llamar(*s_, RECEPTOR, "Value", Tipo_Llamada::Leer, {}, "", [&] {
    auto i = h_->celdas.find(Clave_Celda(r_.fila1, r_.col1));
    return i == h_->celdas.end() ? Texto_Celda_Compartido() : Texto_Programa(*s_, i->second);
  });
}

void Range::NumberFormat(const std::string& codigo) const {
  // The file's codes are locale-free: the decimal-comma forms the exports use become points.
  std::string archivo = codigo == "0,00" ? "0.00" : codigo == "0,0" ? "0.0" : A_Utf8(codigo);
  Formatear(RECEPTOR, "NumberFormat", Argumento_Texto(codigo), [&](Formato_Celda& f, int, int) {
    // "General" is stored as an empty code.
    f.numero = archivo == "General" ? "" : archivo;
    return true;
  });
}

// Unknown alignments are mapped to General only to fill `a`; `valida` makes them fail instead.
void Range::HorizontalAlignment(int alineacion) const {
  Alineacion_H a;
  switch (alineacion) {
    case xlLeft: a = Alineacion_H::Izquierda; break;
    case xlRight: a = Alineacion_H::Derecha; break;
    case xlCenter: a = Alineacion_H::Centro; break;
    case xlGeneral: a = Alineacion_H::General; break;
    default: a = Alineacion_H::General;
  }
  bool valida = alineacion == xlLeft || alineacion == xlRight || alineacion == xlCenter || alineacion == xlGeneral;
  Formatear(RECEPTOR, "HorizontalAlignment", std::to_string(alineacion), [&](Formato_Celda& f, int, int) {
    // The check runs inside `cambio`, so it fails at the first cell and within Llamar, where it is
    // journaled.
    if (!valida) Fallo(Clase_Error::Argumento, "horizontal alignment " + std::to_string(alineacion) + " is not known");
    f.horizontal = a;
    return true;
  });
}

Style Range::Style() const {
  // The Style handle acts on the workbook, not on the range.
  return Llamar(*s_, RECEPTOR, "Style", Tipo_Llamada::Leer, {}, "", [&] { return Excel::Style(s_, l_); });
}

Font Range::Font() const {
  // A cell font: the range is given, and no shape, marked by -1.
  return Llamar(*s_, RECEPTOR, "Font", Tipo_Llamada::Leer, {}, "", [&] { return Excel::Font(s_, *this, nullptr, -1); });
}

Interior Range::Interior() const {
  return Llamar(*s_, RECEPTOR, "Interior", Tipo_Llamada::Leer, {}, "", [&] { return Excel::Interior(s_, *this, nullptr); });
}

Borders Range::Borders() const {
  return Llamar(*s_, RECEPTOR, "Borders", Tipo_Llamada::Leer, {}, "", [&] { return Excel::Borders(s_, *this); });
}

// Only the outer edges are accepted; inner borders are not supported.
Border Range::Borders(int borde) const {
  return Llamar(*s_, RECEPTOR, "Borders", Tipo_Llamada::Leer, {std::to_string(borde)}, "", [&] {
    if (borde < xlEdgeLeft || borde > xlEdgeRight)
      Fallo(Clase_Error::Argumento, "border " + std::to_string(borde) + " is not an outer edge (7 to 10)");
    return Excel::Border(s_, *this, borde);
  });
}

// Positions and sizes use a fixed column width and row height, whatever the sheet's real sizes:
// column C starts at 2 * Ancho_Columna_Puntos.
double Range::Left() const {
  return Llamar(*s_, RECEPTOR, "Left", Tipo_Llamada::Leer, {}, "", [&] { return (r_.col1 - 1) * Ancho_Columna_Puntos; });
}
double Range::Top() const {
  return Llamar(*s_, RECEPTOR, "Top", Tipo_Llamada::Leer, {}, "", [&] { return (r_.fila1 - 1) * Alto_Fila_Puntos; });
}
double Range::Width() const {
  return Llamar(*s_, RECEPTOR, "Width", Tipo_Llamada::Leer, {}, "", [&] { return r_.Columnas() * Ancho_Columna_Puntos; });
}
double Range::Height() const {
  return Llamar(*s_, RECEPTOR, "Height", Tipo_Llamada::Leer, {}, "", [&] { return r_.Filas() * Alto_Fila_Puntos; });
}

// ---------------------------------------------------------------------------------------------
// Formats of ranges

namespace {

// Maps the three supported styles; any other fails with Argumento.
Linea_Borde Linea(int estilo) {
  switch (estilo) {
    case xlContinuous: return Linea_Borde::Fina;
    case xlDouble: return Linea_Borde::Doble;
    case xlLineStyleNone: return Linea_Borde::Ninguna;
  }
  Fallo(Clase_Error::Argumento, "line style " + std::to_string(estilo) + " is not supported (1, -4119, -4142)");
}

}  // namespace

// A font belongs either to a range of cells or to a shape of a sheet, shown 1-based as "#n".
std::string Font::Descripcion() const {
  if (rango_) return "Font[" + rango_->Hoja_Modelo()->nombre + "!" + Texto_Direccion(rango_->Celdas()) + "]";
  return "Font[" + hoja_->nombre + " #" + std::to_string(forma_ + 1) + "]";
}

void Font::Bold(bool negrita) const {
  if (rango_) {
    // On cells the change goes through Formatear, which journals it under "Bold".
    rango_->Formatear(RECEPTOR, "Bold", Argumento_Logico(negrita), [&](Formato_Celda& f, int, int) {
      f.negrita = negrita;
      return true;
    });
    return;
  }
  Llamar(*s_, RECEPTOR, "Bold", Tipo_Llamada::Escribir, {}, Argumento_Logico(negrita),
         [&] { hoja_->formas[size_t(forma_)].negrita = negrita; });
}

// Only shape fonts can be sized, from 1 to 409 points; the negated test also refuses NaN.
void Font::Size(double puntos) const {
  Llamar(*s_, RECEPTOR, "Size", Tipo_Llamada::Escribir, {}, Argumento_Real(puntos), [&] {
    if (rango_) Fallo(Clase_Error::No_Admitido, "the font size of cells is not supported");
    if (!(puntos >= 1 && puntos <= 409)) Fallo(Clase_Error::Argumento, "a font size is 1 to 409 points");
    hoja_->formas[size_t(forma_)].tamanho_texto = puntos;
  });
}

// An interior belongs either to a range of cells or to a chart's plot area.
std::string Interior::Descripcion() const {
  if (rango_) return "Interior[" + rango_->Hoja_Modelo()->nombre + "!" + Texto_Direccion(rango_->Celdas()) + "]";
  return "Interior[PlotArea " + grafico_->nombre + "]";
}

// Takes a BGR value; cells get it through Formatear, and the plot area gets it directly.
void Interior::Color(int64_t bgr) const {
  if (rango_) {
    rango_->Formatear(RECEPTOR, "Color", std::to_string(bgr), [&](Formato_Celda& f, int, int) {
      f.fondo = Bgr_A_Rgb(bgr);
      return true;
    });
    return;
  }
  Llamar(*s_, RECEPTOR, "Color", Tipo_Llamada::Escribir, {}, std::to_string(bgr),
         [&] { grafico_->grafico.area_fondo = Bgr_A_Rgb(bgr); });
}

std::string Borders::Descripcion() const {
  return "Borders[" + rango_.Hoja_Modelo()->nombre + "!" + Texto_Direccion(rango_.Celdas()) + "]";
}

// Sets all four sides of every cell in the range, inner edges included.
void Borders::LineStyle(int estilo) const {
  rango_.Formatear(RECEPTOR, "LineStyle", std::to_string(estilo), [&](Formato_Celda& f, int, int) {
    Linea_Borde l = Linea(estilo);
    for (auto& b : f.borde) b = l;
    return true;
  });
}

Border Borders::Item(int borde) const {
  return Llamar(*s_, RECEPTOR, "Item", Tipo_Llamada::Leer, {std::to_string(borde)}, "", [&] {
    if (borde < xlEdgeLeft || borde > xlEdgeRight)
      Fallo(Clase_Error::Argumento, "border " + std::to_string(borde) + " is not an outer edge (7 to 10)");
    return Border(s_, rango_, borde);
  });
}

std::string Border::Descripcion() const {
  return "Border[" + rango_.Hoja_Modelo()->nombre + "!" + Texto_Direccion(rango_.Celdas()) + " #" + std::to_string(borde_) + "]";
}

// Only cells on the chosen outer edge change: for B2:D4 and the left edge, only B2, B3 and B4 are
// touched, and no other cell is created.
void Border::LineStyle(int estilo) const {
  const Rango_Celdas& r = rango_.Celdas();
  int lado = borde_ == xlEdgeLeft ? Borde_Izquierdo : borde_ == xlEdgeTop ? Borde_Superior
             : borde_ == xlEdgeBottom ? Borde_Inferior : Borde_Derecho;
  rango_.Formatear(RECEPTOR, "LineStyle", std::to_string(estilo), [&](Formato_Celda& f, int fila, int col) {
    bool en_borde = (lado == Borde_Izquierdo && col == r.col1) || (lado == Borde_Derecho && col == r.col2) ||
                    (lado == Borde_Superior && fila == r.fila1) || (lado == Borde_Inferior && fila == r.fila2);
    if (!en_borde) return false;
    // Linea runs per cell, so an unknown style fails at the first edge cell.
    f.borde[lado] = Linea(estilo);
    return true;
  });
}

// The only style is the workbook's Normal style.
std::string Style::Descripcion() const { return "Style[Normal]"; }

// Sets the vertical alignment of the whole workbook.
void Style::VerticalAlignment(int alineacion) const {
  Llamar(*s_, RECEPTOR, "VerticalAlignment", Tipo_Llamada::Escribir, {}, std::to_string(alineacion), [&] {
    switch (alineacion) {
      // 2 and xlCenter both map to centre; -4160 and -4107 map to top and bottom; anything else
      // fails.
      case 2:
      case xlCenter: l_->vertical = Alineacion_V::Centro; break;
      case -4160: l_->vertical = Alineacion_V::Superior; break;
      case -4107: l_->vertical = Alineacion_V::Inferior; break;
      default: Fallo(Clase_Error::Argumento, "vertical alignment " + std::to_string(alineacion) + " is not known");
    }
  });
}

// ---------------------------------------------------------------------------------------------
// Shapes

std::string Shapes::Descripcion() const { return "Shapes[" + h_->nombre + "]"; }

namespace {
// The picture file as PNG, for a place of `caja` pixels, read once a session for each place: never
// decoded larger than the place needs, so a camera's photograph costs a few rows, not its pixels.
const Imagen_Leida& Leer_Imagen(Sesion& s, const std::string& fichero, QSize caja) {
  const std::string clave = fichero + '\n' + std::to_string(caja.width()) + 'x' + std::to_string(caja.height());
  // std::map keeps its elements in place, so the returned reference stays valid while more
  // pictures are added.
  if (auto i = s.imagenes.find(clave); i != s.imagenes.end()) return i->second;
  Imagen_Acotada leida = Leer_Imagen_Acotada(fichero, caja, Shapes::MAXIMO_IMAGEN);
  // Each failure throws before anything is cached, so a later call tries the file again.
  switch (leida.fallo) {
    case Imagen_Acotada::Fallo::Ninguno: break;
    case Imagen_Acotada::Fallo::Fichero:
      // A read error of EFBIG is reported as a size limit; other read errors as an unreadable
      // file.
      if (leida.error == EFBIG) Fallo(Clase_Error::Limite, "the picture " + fichero + " is larger than 10 MB");
      Fallo(Clase_Error::Fichero, fichero + " cannot be read as a picture");
    case Imagen_Acotada::Fallo::No_Imagen: Fallo(Clase_Error::Fichero, fichero + " cannot be read as a picture");
    case Imagen_Acotada::Fallo::Demasiados_Pixeles:
      Fallo(Clase_Error::Limite, "the picture " + fichero + " has more pixels than are ever read (" +
                                     std::to_string(leida.tamano.width()) + " x " +
                                     std::to_string(leida.tamano.height()) + ")");
    case Imagen_Acotada::Fallo::Demasiadas_Pasadas:
      Fallo(Clase_Error::Limite, "the picture " + fichero + " has more scans than are ever read (" +
                                     std::to_string(leida.pasadas) + ")");
    case Imagen_Acotada::Fallo::Demasiado_Trabajo:
      Fallo(Clase_Error::Limite, "the picture " + fichero + " would take longer to decode than any picture needs");
  }
  QImage& imagen = leida.imagen;
  imagen.setDotsPerMeterX(3780);  // 96 dots per inch: one pixel is 0.75 points
  imagen.setDotsPerMeterY(3780);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  imagen.save(&buffer, "PNG");
  // The encoded PNG and the decoded pixel size are cached together for the next use of this key.
  return s.imagenes[clave] = {png.toStdString(), imagen.width(), imagen.height()};
}
}  // namespace

// The picture is embedded in every case; vincular and guardar are only journaled.
Shape Shapes::AddPicture(const std::string& fichero, bool vincular, bool guardar, double izquierda, double arriba,
                         double ancho, double alto) const {
  return Llamar(*s_, RECEPTOR, "AddPicture", Tipo_Llamada::Metodo,
                {Argumento_Texto(fichero), Argumento_Logico(vincular), Argumento_Logico(guardar), Argumento_Real(izquierda),
                 Argumento_Real(arriba), Argumento_Real(ancho), Argumento_Real(alto)},
                "", [&] {
                  // The picture is read before the place is checked, so a bad file fails before a
                  // bad size does.
                  const Imagen_Leida& imagen = Leer_Imagen(*s_, fichero, Caja_Puntos(ancho, alto));
                  // Size must be above zero and the place not negative; the negated test also
                  // refuses NaN.
                  if (!(ancho > 0 && alto > 0 && izquierda >= 0 && arriba >= 0))
                    Fallo(Clase_Error::Argumento, "a picture needs a place and a size above zero");
                  Forma f;
                  f.tipo = Tipo_Forma::Imagen;
                  f.izquierda = izquierda;
                  f.arriba = arriba;
                  f.ancho = ancho;
                  f.alto = alto;
                  f.png = imagen.png;
                  f.ancho_px = imagen.ancho;
                  f.alto_px = imagen.alto;
                  h_->formas.push_back(std::move(f));
                  // A shape is addressed by its index in the sheet's list; the handle keeps that
                  // index.
                  return Shape(s_, h_, int(h_->formas.size() - 1));
                });
}

Shape Shapes::AddShape(int tipo, double izquierda, double arriba, double ancho, double alto) const {
  return Llamar(*s_, RECEPTOR, "AddShape", Tipo_Llamada::Metodo,
                {std::to_string(tipo), Argumento_Real(izquierda), Argumento_Real(arriba), Argumento_Real(ancho),
                 Argumento_Real(alto)},
                "", [&] {
                  // Drawn shapes need a chart sheet, and only the two rectangle types are
                  // accepted.
                  if (!h_->es_grafico) Fallo(Clase_Error::No_Admitido, "drawn shapes are supported on chart sheets only");
                  if (tipo != msoShapeRectangle && tipo != msoShapeRoundedRectangle)
                    Fallo(Clase_Error::No_Admitido, "shape type " + std::to_string(tipo) + " is not supported (1 and 5 only)");
                  // A zero size is allowed and the position is not checked.
                  if (!(ancho >= 0 && alto >= 0)) Fallo(Clase_Error::Argumento, "a shape cannot have a negative size");
                  Forma f;
                  f.tipo = tipo == msoShapeRectangle ? Tipo_Forma::Rectangulo : Tipo_Forma::Rectangulo_Redondeado;
                  f.izquierda = izquierda;
                  f.arriba = arriba;
                  f.ancho = ancho;
                  f.alto = alto;
                  h_->formas.push_back(std::move(f));
                  return Shape(s_, h_, int(h_->formas.size() - 1));
                });
}

int Shapes::Count() const {
  // Counts pictures and drawn shapes together.
  return Llamar(*s_, RECEPTOR, "Count", Tipo_Llamada::Leer, {}, "", [&] { return int(h_->formas.size()); });
}

// i_ is 0-based and shown 1-based.
std::string Shape::Descripcion() const { return "Shape[" + h_->nombre + " #" + std::to_string(i_ + 1) + "]"; }
FillFormat Shape::Fill() const {
  return Llamar(*s_, RECEPTOR, "Fill", Tipo_Llamada::Leer, {}, "", [&] { return FillFormat(s_, h_, i_); });
}
LineFormat Shape::Line() const {
  return Llamar(*s_, RECEPTOR, "Line", Tipo_Llamada::Leer, {}, "", [&] { return LineFormat(s_, h_, i_); });
}
TextFrame Shape::TextFrame() const {
  return Llamar(*s_, RECEPTOR, "TextFrame", Tipo_Llamada::Leer, {}, "", [&] { return Excel::TextFrame(s_, h_, i_); });
}

namespace {
// A transparency runs from 0 to 1; the negated test also refuses NaN.
void Comprobar_Transparencia(double t) {
  if (!(t >= 0 && t <= 1)) Fallo(Clase_Error::Argumento, "a transparency is 0 to 1");
}
}  // namespace

std::string FillFormat::Descripcion() const { return "Fill[" + h_->nombre + " #" + std::to_string(i_ + 1) + "]"; }
ColorFormat FillFormat::ForeColor() const {
  return Llamar(*s_, RECEPTOR, "ForeColor", Tipo_Llamada::Leer, {}, "", [&] { return ColorFormat(s_, h_, i_); });
}
void FillFormat::Transparency(double t) const {
  Llamar(*s_, RECEPTOR, "Transparency", Tipo_Llamada::Escribir, {}, Argumento_Real(t), [&] {
    Comprobar_Transparencia(t);
    h_->formas[size_t(i_)].transparencia_relleno = t;
  });
}

std::string ColorFormat::Descripcion() const { return "ForeColor[" + h_->nombre + " #" + std::to_string(i_ + 1) + "]"; }
// Takes BGR like every colour here and stores it as RGB.
void ColorFormat::RGB(int64_t bgr) const {
  Llamar(*s_, RECEPTOR, "RGB", Tipo_Llamada::Escribir, {}, std::to_string(bgr),
         [&] { h_->formas[size_t(i_)].relleno = Bgr_A_Rgb(bgr); });
}

std::string LineFormat::Descripcion() const { return "Line[" + h_->nombre + " #" + std::to_string(i_ + 1) + "]"; }
void LineFormat::Transparency(double t) const {
  Llamar(*s_, RECEPTOR, "Transparency", Tipo_Llamada::Escribir, {}, Argumento_Real(t), [&] {
    Comprobar_Transparencia(t);
    h_->formas[size_t(i_)].transparencia_linea = t;
  });
}

std::string TextFrame::Descripcion() const { return "TextFrame[" + h_->nombre + " #" + std::to_string(i_ + 1) + "]"; }
Characters TextFrame::Characters() const {
  return Llamar(*s_, RECEPTOR, "Characters", Tipo_Llamada::Metodo, {}, "", [&] { return Excel::Characters(s_, h_, i_); });
}

std::string Characters::Descripcion() const { return "Characters[" + h_->nombre + " #" + std::to_string(i_ + 1) + "]"; }
void Characters::Text(const std::string& texto) const {
  Llamar(*s_, RECEPTOR, "Text", Tipo_Llamada::Escribir, {}, Argumento_Texto(texto), [&] {
    // Pictures refuse text; only drawn shapes can hold it.
    if (h_->formas[size_t(i_)].tipo == Tipo_Forma::Imagen) Fallo(Clase_Error::No_Admitido, "a picture holds no text");
    h_->formas[size_t(i_)].texto = A_Utf8(texto);
  });
}
Font Characters::Font() const {
  // A shape font: no range, only the sheet and the shape index.
  return Llamar(*s_, RECEPTOR, "Font", Tipo_Llamada::Leer, {}, "", [&] { return Excel::Font(s_, std::nullopt, h_, i_); });
}

// ---------------------------------------------------------------------------------------------
// Chart page and plot area

std::string PageSetup::Descripcion() const { return "PageSetup[" + h_->nombre + "]"; }
// `lado` is 0 left, 1 top, 2 right and 3 bottom, as the four callers below pass it.
void PageSetup::Margen(const char* miembro, int lado, double puntos) const {
  Llamar(*s_, RECEPTOR, miembro, Tipo_Llamada::Escribir, {}, Argumento_Real(puntos), [&] {
    // A margin runs from 0 to 1000 points; the negated test also refuses NaN.
    if (!(puntos >= 0 && puntos <= 1000)) Fallo(Clase_Error::Argumento, "a margin is 0 to 1000 points");
    h_->grafico.margenes[lado] = puntos;
  });
}
void PageSetup::LeftMargin(double p) const { Margen("LeftMargin", 0, p); }
void PageSetup::TopMargin(double p) const { Margen("TopMargin", 1, p); }
void PageSetup::RightMargin(double p) const { Margen("RightMargin", 2, p); }
void PageSetup::BottomMargin(double p) const { Margen("BottomMargin", 3, p); }

std::string PlotArea::Descripcion() const { return "PlotArea[" + h_->nombre + "]"; }
// `campo` is a pointer to a member of Grafico, so one check serves all four measures.
void PlotArea::Medida(const char* miembro, std::optional<double> Grafico::*campo, double puntos) const {
  Llamar(*s_, RECEPTOR, miembro, Tipo_Llamada::Escribir, {}, Argumento_Real(puntos), [&] {
    // Each measure runs from 0 to 5000 points; NaN is refused.
    if (!(puntos >= 0 && puntos <= 5000)) Fallo(Clase_Error::Argumento, "a plot area measure is 0 to 5000 points");
    h_->grafico.*campo = puntos;
  });
}
void PlotArea::Top(double p) const { Medida("Top", &Grafico::area_arriba, p); }
void PlotArea::Height(double p) const { Medida("Height", &Grafico::area_alto, p); }
void PlotArea::Left(double p) const { Medida("Left", &Grafico::area_izquierda, p); }
void PlotArea::Width(double p) const { Medida("Width", &Grafico::area_ancho, p); }
// The plot area's interior: no range, only the chart sheet.
Interior PlotArea::Interior() const {
  return Llamar(*s_, RECEPTOR, "Interior", Tipo_Llamada::Leer, {}, "", [&] { return Excel::Interior(s_, std::nullopt, h_); });
}

}  // namespace Excel
