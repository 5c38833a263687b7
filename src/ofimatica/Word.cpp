/*
 * Each handle's member call goes through Control_Llamadas::Llamar, except Sin_Marcador and
 * Descripcion. Llamar is given a lambda naming the receiver, the call's name and kind, the
 * argument texts, a body lambda and a formatter for the result. A Documento, and every Tabla and
 * Fila taken from it, share one Sesion through a shared_ptr. The Sesion holds the open package and
 * indexes of paragraphs, tables and rows, each built on first use. A call that changes a part
 * charges the package with the growth first, then changes the tree, then drops or updates the
 * indexes the change touches, and last marks the part as changed.
 */
#include "Word.h"

#include <QFileInfo>
#include <optional>
#include <unordered_map>

#include "Control_Llamadas.h"
#include "Paquete_Docx.h"
#include "Parrafos_Docx.h"
#include "Tablas_Docx.h"

namespace Word {

// The state a document's handles share; its indexes stay empty until a call first needs them.
struct Sesion {
  Control_Llamadas control;
  std::string nombre;  // the template's file name, for the journal
  Paquete_Docx paquete;

  // Only the call control is set here; paquete stays default-made until Abrir's body assigns the
  // opened package.
  Sesion(const Parametros_Word& p) : control(p.diario, p.inyector) {}

  // What the calls find again and again, found once and kept true as the calls change the
  // document: the paragraphs of the body and of the page header that hold text, the body's
  // top-level tables (which no call adds or takes away) and the rows of each table (which only
  // grow at their end).
  Indice_Parrafos& Parrafos_Cuerpo() {
    // Built from the body on first use and rebuilt on the next use after Cuerpo_Cambiado,
    // Encabezado_Cambiado or Anhadir_Imagen_Pie resets it.
    if (!cuerpo) cuerpo = std::make_unique<Indice_Parrafos>(paquete.Cuerpo());
    return *cuerpo;
  }
  Indice_Parrafos& Parrafos_Encabezado() {
    if (!encabezado) {
      // Keeps which tree the header index was made from, so that the change hooks can tell whether
      // header and body are the same part.
      arbol_encabezado = &paquete.Encabezado();
      encabezado = std::make_unique<Indice_Parrafos>(arbol_encabezado->Raiz());
    }
    return *encabezado;
  }
  // A template may name its main part as its page header too: then a change to either story
  // leaves the other's index to be made again.
  void Cuerpo_Cambiado() {
    // The header index is dropped only when it exists and was built over the main part; a header
    // in its own part keeps its index through body changes.
    if (encabezado && arbol_encabezado == &paquete.Principal()) encabezado.reset();
  }
  void Encabezado_Cambiado() {
    // If the header was never indexed, arbol_encabezado is null, never equals the main part, and
    // the body index is kept.
    if (arbol_encabezado == &paquete.Principal()) cuerpo.reset();
  }
  const std::vector<Nodo_Xml*>& Tablas() {
    // Found once and never reset by any code here, so every later Tabla(n) indexes the same list.
    if (!tablas) tablas = Tablas_Cuerpo(paquete.Cuerpo());
    return *tablas;
  }
  std::vector<Nodo_Xml*>& Filas(Nodo_Xml* tabla) {
    // try_emplace adds an empty list once per table node and only a new entry is filled, so a
    // push_back on the returned reference stays in the cache.
    auto [i, nueva] = filas.try_emplace(tabla);
    if (nueva) i->second = Filas_Tabla(tabla);
    return i->second;
  }
  // A table's rows, columns or cells changed: its paragraphs are found again.
  void Tabla_Cambiada(const Nodo_Xml* tabla) {
    // The body index re-finds only that table's paragraphs; the header index is then dropped if it
    // was built over the main part.
    if (cuerpo) cuerpo->Tabla_Cambiada(tabla);
    Cuerpo_Cambiado();
  }
  // Whatever the part's tree grows by is counted against the package's bound before it grows.
  std::function<void(uint64_t)> Crecer(Documento_Xml& xml) {
    // The lambda holds this and xml by reference, so it is good only while the Sesion and the part
    // live; it is handed to Reemplazar, which calls it during the call.
    return [this, &xml](uint64_t bytes) { paquete.Crecer(xml, bytes); };
  }

  std::unique_ptr<Indice_Parrafos> cuerpo, encabezado;
  const Documento_Xml* arbol_encabezado = nullptr;
  std::optional<std::vector<Nodo_Xml*>> tablas;
  std::unordered_map<const Nodo_Xml*, std::vector<Nodo_Xml*>> filas;
};

namespace {

// Always throws, so no line after a call of Fallo runs; the refusal is empty unless one is given.
[[noreturn]] void Fallo(Clase_Error clase, const std::string& texto, Rechazo_Fichero rechazo = {}) {
  throw Error_Ofimatica(clase, texto, std::move(rechazo));
}

// A table, row, column or cell the document lacks: its main part is not as the caller needs it.
Rechazo_Fichero Sin_Tablas(const Sesion& s) {
  return {Causa_Rechazo::Tablas, s.paquete.Ruta(), s.paquete.Nombre_Principal()};
}

Parametros_Word& Parametros_Actuales() {
  // One set for the whole program, made on first use; Parametros_Instalados swaps it for a scope.
  static Parametros_Word p;
  return p;
}

std::string Arg_Texto(const QString& t) { return Argumento_Texto(t.toStdString()); }
std::string Arg_Numero(int n) { return std::to_string(n); }

std::string Valor_Texto(const QString& t) { return Arg_Texto(t); }
std::string Valor_Entero(int n) { return Arg_Numero(n); }
template <class T>
std::string Valor_Objeto(const T& objeto) {
  return objeto.Descripcion();
}
const auto Sin_Valor = [](const auto&) { return std::string(); };

// wdColorAutomatic is negative, so it is tested before the range check. Example: 0x0000FF gives
// rojo FF, verde 00, azul 00, and so "FF0000"; the bytes are turned from 0x00BBGGRR into RRGGBB.
QString Relleno_De_Color(int color) {
  if (color == wdColorAutomatic) return QStringLiteral("auto");
  if (color < 0 || color > 0xFFFFFF) Fallo(Clase_Error::Argumento, "the colour " + std::to_string(color) + " is not a colour");
  int rojo = color & 0xFF, verde = (color >> 8) & 0xFF, azul = (color >> 16) & 0xFF;
  return QStringLiteral("%1%2%3").arg(rojo, 2, 16, QChar('0')).arg(verde, 2, 16, QChar('0')).arg(azul, 2, 16, QChar('0')).toUpper();
}

// The inverse of Relleno_De_Color: "FF0000" parses to 0xFF0000 and comes back as 0x0000FF. Text
// that is not six hex digits, such as "auto", gives wdColorAutomatic.
int Color_De_Relleno(const QString& relleno) {
  bool ok = false;
  int rgb = relleno.toInt(&ok, 16);
  if (relleno.size() != 6 || !ok) return wdColorAutomatic;
  return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

// Indexes count from 1. With 3 tables, i = 4 fails with "the document has 3 tables; there is no
// table 4". i is tested against 1 before the size_t cast, so a negative number does not wrap.
void Comprobar_Indice(const Sesion& s, int i, size_t cuantos, const char* que, const std::string& donde) {
  if (i < 1 || size_t(i) > cuantos)
    Fallo(Clase_Error::Fuera_De_Rango, donde + " has " + std::to_string(cuantos) + " " + que + "s; there is no " + que +
                                           " " + std::to_string(i),
          Sin_Tablas(s));
}

}  // namespace

const Parametros_Word& Parametros_Programa() { return Parametros_Actuales(); }

// The parameters in force are saved first and put back by the destructor, so nested scopes unwind
// in order.
Parametros_Instalados::Parametros_Instalados(Parametros_Word parametros) : anteriores_(Parametros_Actuales()) {
  Parametros_Actuales() = parametros;
}
Parametros_Instalados::~Parametros_Instalados() { Parametros_Actuales() = anteriores_; }

// A lambda that gives the journal's name for the object a call is made on; each member call of the
// handles passes it.
#define RECEPTOR [this] { return Descripcion(); }

// ---------------------------------------------------------------------------------------------
// Documento

Documento Abrir(const std::string& plantilla) { return Abrir(plantilla, Parametros_Programa()); }

Documento Abrir(const std::string& plantilla, const Parametros_Word& parametros) {
  // The Sesion is made before the call so that its control can journal Abrir itself; the receiver
  // text is empty because no object exists yet. If opening throws, the Sesion goes with s.
  auto s = std::make_shared<Sesion>(parametros);
  return s->control.Llamar([] { return std::string(); }, "Abrir", Tipo_Llamada::Metodo,
                           {Argumento_Texto(plantilla)}, "",
                           [&] {
                             s->paquete = Paquete_Docx::Abrir(plantilla);
                             // Only the file name is kept, for Descripcion.
                             s->nombre = QFileInfo(QString::fromStdString(plantilla)).fileName().toStdString();
                             return Documento(s);
                           },
                           Valor_Objeto<Documento>);
}

std::string Documento::Descripcion() const { return "Documento[" + s_->nombre + "]"; }

int Documento::Reemplazar(const QString& buscado, const QString& texto) const {
  return s_->control.Llamar(RECEPTOR, "Reemplazar", Tipo_Llamada::Metodo, {Arg_Texto(buscado), Arg_Texto(texto)}, "",
                            [&] {
                              // The check runs after the characters XML cannot hold are dropped,
                              // so a sought text made only of those is refused as empty.
                              if (Texto_Xml_Valido(buscado).isEmpty())
                                Fallo(Clase_Error::Argumento, "an empty text cannot be sought");
                              Documento_Xml& xml = s_->paquete.Principal();
                              int n = s_->Parrafos_Cuerpo().Reemplazar(xml, Texto_Xml_Valido(buscado), texto, s_->Crecer(xml));
                              // When nothing matched, the indexes and the package's change mark
                              // are left alone.
                              if (n) {
                                s_->Cuerpo_Cambiado();
                                s_->paquete.Cambiado(xml);
                              }
                              return n;
                            },
                            Valor_Entero);
}

int Documento::Reemplazar_Encabezado(const QString& buscado, const QString& texto) const {
  return s_->control.Llamar(RECEPTOR, "Reemplazar_Encabezado", Tipo_Llamada::Metodo, {Arg_Texto(buscado), Arg_Texto(texto)},
                            "",
                            [&] {
                              if (Texto_Xml_Valido(buscado).isEmpty())
                                Fallo(Clase_Error::Argumento, "an empty text cannot be sought");
                              Documento_Xml& xml = s_->paquete.Encabezado();
                              int n = s_->Parrafos_Encabezado().Reemplazar(xml, Texto_Xml_Valido(buscado), texto, s_->Crecer(xml));
                              if (n) {
                                s_->Encabezado_Cambiado();
                                s_->paquete.Cambiado(xml);
                              }
                              return n;
                            },
                            Valor_Entero);
}

// Only builds the error; its refusal names the file, the main part, 0 and the text.
Error_Ofimatica Documento::Sin_Marcador(const QString& marcador) const {
  const std::string m = marcador.toStdString(), parte = s_->paquete.Nombre_Principal();
  return Error_Ofimatica(Clase_Error::Formato, "the part " + parte + " does not hold " + m + ", which is to be filled",
                         {Causa_Rechazo::Sin_Marcador, s_->paquete.Ruta(), parte, 0, m});
}

int Documento::Numero_Tablas() const {
  return s_->control.Llamar(RECEPTOR, "Numero_Tablas", Tipo_Llamada::Leer, {}, "",
                            [&] { return int(s_->Tablas().size()); }, Valor_Entero);
}

Tabla Documento::Tabla(int n) const {
  return s_->control.Llamar(RECEPTOR, "Tabla", Tipo_Llamada::Metodo, {Arg_Numero(n)}, "",
                            [&] {
                              const auto& tablas = s_->Tablas();
                              Comprobar_Indice(*s_, n, tablas.size(), "table", "the document");
                              // The handle keeps n for its description and points at the table
                              // node in the cached list.
                              return Word::Tabla(s_, tablas[size_t(n - 1)], n);
                            },
                            Valor_Objeto<Word::Tabla>);
}

void Documento::Anhadir_Imagen_Pie(const std::string& fichero, int izquierda, int arriba, int ancho, int alto) const {
  s_->control.Llamar(RECEPTOR, "Anhadir_Imagen_Pie", Tipo_Llamada::Metodo,
                     {Argumento_Texto(fichero), Arg_Numero(izquierda), Arg_Numero(arriba), Arg_Numero(ancho), Arg_Numero(alto)}, "",
                     [&] {
                       if (ancho <= 0 || alto <= 0)
                         Fallo(Clase_Error::Argumento, "a picture needs a width and a height above 0");
                       s_->paquete.Anhadir_Imagen_Pie(fichero, izquierda, arriba, ancho, alto);
                       // The footer may be the header's or the main part: their paragraphs are found again.
                       s_->encabezado.reset();
                       s_->cuerpo.reset();
                     },
                     Sin_Valor);
}

void Documento::Guardar(const std::string& ruta) const {
  s_->control.Llamar(RECEPTOR, "Guardar", Tipo_Llamada::Metodo, {Argumento_Texto(ruta)}, "",
                     [&] { s_->paquete.Guardar(ruta); }, Sin_Valor);
}

QString Documento::Texto() const {
  return s_->control.Llamar(RECEPTOR, "Texto", Tipo_Llamada::Leer, {}, "",
                            [&] { return Texto_Historia(s_->paquete.Cuerpo()); }, Valor_Texto);
}

QString Documento::Texto_Encabezado() const {
  return s_->control.Llamar(RECEPTOR, "Texto_Encabezado", Tipo_Llamada::Leer, {}, "",
                            [&] { return Texto_Historia(s_->paquete.Encabezado().Raiz()); }, Valor_Texto);
}

// ---------------------------------------------------------------------------------------------
// Tabla

std::string Tabla::Descripcion() const { return "Tabla[" + std::to_string(numero_) + "]"; }

int Tabla::Numero_Filas() const {
  return s_->control.Llamar(RECEPTOR, "Numero_Filas", Tipo_Llamada::Leer, {}, "",
                            [&] { return int(s_->Filas(t_).size()); }, Valor_Entero);
}

int Tabla::Numero_Columnas() const {
  return s_->control.Llamar(RECEPTOR, "Numero_Columnas", Tipo_Llamada::Leer, {}, "",
                            [&] { return int(Anchos_Columnas(t_).size()); }, Valor_Entero);
}

Fila Tabla::Fila(int i) const {
  return s_->control.Llamar(RECEPTOR, "Fila", Tipo_Llamada::Metodo, {Arg_Numero(i)}, "",
                            [&] {
                              const auto& filas = s_->Filas(t_);
                              Comprobar_Indice(*s_, i, filas.size(), "row", Descripcion());
                              return Word::Fila(s_, filas[size_t(i - 1)], t_, numero_, i);
                            },
                            Valor_Objeto<Word::Fila>);
}

Fila Tabla::Anhadir_Fila() const {
  return s_->control.Llamar(RECEPTOR, "Anhadir_Fila", Tipo_Llamada::Metodo, {}, "",
                            [&] {
                              std::vector<Nodo_Xml*>& filas = s_->Filas(t_);
                              // The new row is a copy of the last one, so a table with no rows
                              // cannot grow.
                              if (filas.empty())
                                Fallo(Clase_Error::Formato, Descripcion() + " has no row to copy", Sin_Tablas(*s_));
                              Documento_Xml& xml = s_->paquete.Principal();
                              // The copy's growth is charged before the row is made; filas.back()
                              // is still the old last row here.
                              s_->paquete.Crecer(xml, Crecimiento_Fila(filas.back()));
                              // Appending to the cached list keeps it in step with the tree; the
                              // new row's number is filas.size().
                              filas.push_back(Anhadir_Fila_Tabla(xml, filas.back()));
                              s_->Tabla_Cambiada(t_);
                              s_->paquete.Cambiado(xml);
                              return Word::Fila(s_, filas.back(), t_, numero_, int(filas.size()));
                            },
                            Valor_Objeto<Word::Fila>);
}

void Tabla::Anhadir_Columna(const QString& primera, const QString& segunda) const {
  s_->control.Llamar(RECEPTOR, "Anhadir_Columna", Tipo_Llamada::Metodo, {Arg_Texto(primera), Arg_Texto(segunda)}, "",
                     [&] {
                       const auto& filas = s_->Filas(t_);
                       // Rows 1 and 2 each need a cell because, once the column is added, its
                       // cells are taken as each row's last cell.
                       if (filas.size() < 2 || Celdas_Fila(filas[0]).empty() || Celdas_Fila(filas[1]).empty())
                         Fallo(Clase_Error::Fuera_De_Rango,
                               Descripcion() + " has no second row for the new column's second cell", Sin_Tablas(*s_));
                       if (Anchos_Columnas(t_).empty())
                         Fallo(Clase_Error::Formato, Descripcion() + " has no column grid", Sin_Tablas(*s_));
                       Documento_Xml& xml = s_->paquete.Principal();
                       // The growth of the column and of both texts is measured on the rows'
                       // present last cells, before the new cells exist.
                       s_->paquete.Crecer(xml, Crecimiento_Columna(t_) + Crecimiento_Celda(Celdas_Fila(filas[0]).back(), primera) +
                                                   Crecimiento_Celda(Celdas_Fila(filas[1]).back(), segunda));
                       Anhadir_Columna_Tabla(xml, t_);
                       // After Anhadir_Columna_Tabla, back() is the new column's cell in each row.
                       Escribir_Celda(xml, Celdas_Fila(filas[0]).back(), primera);
                       Escribir_Celda(xml, Celdas_Fila(filas[1]).back(), segunda);
                       s_->Tabla_Cambiada(t_);
                       s_->paquete.Cambiado(xml);
                     },
                     Sin_Valor);
}

// ---------------------------------------------------------------------------------------------
// Fila

std::string Fila::Descripcion() const {
  return "Fila[" + std::to_string(tabla_) + "," + std::to_string(numero_) + "]";
}

Nodo_Xml* Fila::Celda(int c) const {
  // Not a call of the layer: its range failure comes out through the call of Escribir_Celda,
  // Texto_Celda or Sombreado_Celda that uses it.
  auto celdas = Celdas_Fila(f_);
  Comprobar_Indice(*s_, c, celdas.size(), "cell", Descripcion());
  return celdas[size_t(c - 1)];
}

int Fila::Numero_Celdas() const {
  return s_->control.Llamar(RECEPTOR, "Numero_Celdas", Tipo_Llamada::Leer, {}, "",
                            [&] { return int(Celdas_Fila(f_).size()); }, Valor_Entero);
}

void Fila::Escribir_Celda(int c, const QString& texto) const {
  s_->control.Llamar(RECEPTOR, "Escribir_Celda", Tipo_Llamada::Metodo, {Arg_Numero(c), Arg_Texto(texto)}, "",
                     [&] {
                       // A cell number out of range fails here, before anything is charged or
                       // written.
                       Nodo_Xml* celda = Celda(c);
                       Documento_Xml& xml = s_->paquete.Principal();
                       s_->paquete.Crecer(xml, Crecimiento_Celda(celda, texto));
                       ::Escribir_Celda(xml, celda, texto);
                       s_->Tabla_Cambiada(t_);
                       s_->paquete.Cambiado(xml);
                     },
                     Sin_Valor);
}

QString Fila::Texto_Celda(int c) const {
  return s_->control.Llamar(RECEPTOR, "Texto_Celda", Tipo_Llamada::Leer, {Arg_Numero(c)}, "",
                            [&] { return Texto_Historia(Celda(c)); }, Valor_Texto);
}

void Fila::Sombrear(int color) const {
  s_->control.Llamar(RECEPTOR, "Sombrear", Tipo_Llamada::Metodo, {Arg_Numero(color)}, "",
                     [&] {
                       // A colour out of range fails here, before the package is charged or any
                       // cell changes.
                       QString relleno = Relleno_De_Color(color);
                       Documento_Xml& xml = s_->paquete.Principal();
                       // Charged at three new nodes per cell of the row: four cells charge 12
                       // times Memoria_Nodo_Nuevo(). The paragraph indexes are left as they are.
                       s_->paquete.Crecer(xml, Celdas_Fila(f_).size() * 3 * Memoria_Nodo_Nuevo());
                       Sombrear_Fila(xml, f_, relleno);
                       s_->paquete.Cambiado(xml);
                     },
                     Sin_Valor);
}

int Fila::Sombreado_Celda(int c) const {
  return s_->control.Llamar(RECEPTOR, "Sombreado_Celda", Tipo_Llamada::Leer, {Arg_Numero(c)}, "",
                            [&] { return Color_De_Relleno(Relleno_Celda(Celda(c))); }, Valor_Entero);
}

}  // namespace Word
