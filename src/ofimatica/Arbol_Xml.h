// One XML part of a package held as a tree that can be changed in place and written back with
// everything it did not change kept: names as they were written (with their prefixes), namespace
// declarations, attributes in order, whitespace between elements, comments and processing
// instructions. CDATA sections come back as escaped text, which means the same.
//
//   Documento_Xml xml = Documento_Xml::Leer(bytes, "word/document.xml");
//   Nodo_Xml* cuerpo = xml.Raiz()->Hijo(W, "body");
//   ... change the tree ...
//   std::string salida = xml.Escribir();
//
// Elements are matched by namespace and local name (`Es`), never by prefix, so a part that binds
// its namespaces to other prefixes reads the same. A part is read by the linear reader
// (Lector_Xml_Lineal.h) with a package part's bounds (Limites_Parte_Ooxml), in time that follows
// its bytes however its names and namespaces are made; it refuses what a hostile part could use
// against the program: a DTD (entities), nesting deeper than 256 elements, more than 512
// attributes on one element, and trees that would take more memory than one package may fill;
// each a typed error naming the part. Text written into the tree goes through the XML
// writer: escaped, and characters that XML cannot hold are dropped by `Texto_Xml_Valido`.
#pragma once
#include <QExplicitlySharedDataPointer>
#include <QSharedData>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <new>
#include <utility>
#include <string>
#include <vector>

// A name as the tree holds it: as written (with its prefix: "w:val", "xmlns:w", "xml:space"), its
// namespace ("" for none and for namespace declarations) and its local name ("val"). One is
// shared by every element and attribute of that name, so that a node holds one pointer for the
// three, and a tree takes as little memory as its reading may fill.
struct Nombre_Xml : QSharedData {
  QString escrito, uri, local;
};
using Nombre_Compartido = QExplicitlySharedDataPointer<Nombre_Xml>;
Nombre_Compartido Nuevo_Nombre(const QString& escrito, const QString& uri, const QString& local);

// A list held by one pointer, as each node holds its attributes and its children: most nodes have
// none of either, and a node is the tree's most numerous allocation. Its size and room are kept in
// its block; it grows by doubling. Otherwise used as a std::vector is.
template <class T>
class Lista_Xml {
 public:
  using value_type = T;
  using iterator = T*;
  using const_iterator = const T*;

  Lista_Xml() = default;
  Lista_Xml(std::initializer_list<T> elementos) {
    reserve(elementos.size());
    for (const T& e : elementos) push_back(e);
  }
  Lista_Xml(const Lista_Xml& otra) {
    reserve(otra.size());
    for (const T& e : otra) push_back(e);
  }
  Lista_Xml(Lista_Xml&& otra) noexcept : b_(std::exchange(otra.b_, nullptr)) {}
  Lista_Xml& operator=(const Lista_Xml& otra) {
    if (this != &otra) *this = Lista_Xml(otra);
    return *this;
  }
  Lista_Xml& operator=(Lista_Xml&& otra) noexcept {
    std::swap(b_, otra.b_);
    return *this;
  }
  ~Lista_Xml() { Liberar(); }

  size_t size() const { return b_ ? b_->tamano : 0; }
  bool empty() const { return size() == 0; }
  size_t capacity() const { return b_ ? b_->capacidad : 0; }
  T* begin() { return b_ ? Datos() : nullptr; }
  T* end() { return begin() + size(); }
  const T* begin() const { return b_ ? Datos() : nullptr; }
  const T* end() const { return begin() + size(); }
  T& operator[](size_t i) { return Datos()[i]; }
  const T& operator[](size_t i) const { return Datos()[i]; }
  T& front() { return Datos()[0]; }
  T& back() { return Datos()[size() - 1]; }
  const T& back() const { return Datos()[size() - 1]; }

  void reserve(size_t n) {
    if (n <= capacity()) return;
    Bloque* nuevo = static_cast<Bloque*>(::operator new(sizeof(Bloque) + n * sizeof(T)));
    nuevo->tamano = uint32_t(size());
    nuevo->capacidad = uint32_t(n);
    T* destino = reinterpret_cast<T*>(nuevo + 1);
    for (size_t i = 0; i < size(); ++i) {
      new (destino + i) T(std::move(Datos()[i]));
      Datos()[i].~T();
    }
    if (b_) ::operator delete(b_);
    b_ = nuevo;
  }
  template <class... A>
  T& emplace_back(A&&... a) {
    if (size() == capacity()) reserve(capacity() ? 2 * capacity() : 1);
    T* e = new (Datos() + b_->tamano) T(std::forward<A>(a)...);
    ++b_->tamano;
    return *e;
  }
  void push_back(const T& e) { emplace_back(e); }
  void push_back(T&& e) { emplace_back(std::move(e)); }
  T* insert(T* donde, T&& e) {
    const size_t i = size_t(donde - begin());
    emplace_back(std::move(e));
    std::rotate(begin() + i, end() - 1, end());
    return begin() + i;
  }
  T* erase(T* desde, T* hasta) {
    T* fin = std::move(hasta, end(), desde);
    for (T* x = fin; x != end(); ++x) x->~T();
    if (b_) b_->tamano = uint32_t(fin - begin());
    return desde;
  }
  T* erase(T* donde) { return erase(donde, donde + 1); }
  void clear() { erase(begin(), end()); }
  template <class P>
  friend size_t erase_if(Lista_Xml& l, P predicado) {
    T* fin = std::remove_if(l.begin(), l.end(), predicado);
    const size_t quitados = size_t(l.end() - fin);
    l.erase(fin, l.end());
    return quitados;
  }

 private:
  struct alignas(T) Bloque {
    uint32_t tamano, capacidad;
  };
  T* Datos() const { return reinterpret_cast<T*>(b_ + 1); }
  void Liberar() {
    if (!b_) return;
    clear();
    ::operator delete(b_);
    b_ = nullptr;
  }
  Bloque* b_ = nullptr;
};

struct Atributo_Xml {
  Atributo_Xml(Nombre_Compartido nombre_, QString valor_) : nombre(std::move(nombre_)), valor(std::move(valor_)) {}
  Atributo_Xml(const QString& escrito, const QString& uri, const QString& local, QString valor_)
      : nombre(Nuevo_Nombre(escrito, uri, local)), valor(std::move(valor_)) {}
  const QString& Nombre() const { return nombre->escrito; }
  const QString& Uri() const { return nombre->uri; }
  const QString& Local() const { return nombre->local; }

  Nombre_Compartido nombre;
  QString valor;
};

struct Nodo_Xml {
  enum class Tipo : uint8_t { Elemento, Texto, Comentario, Instruccion };

  Nodo_Xml* padre = nullptr;
  Nombre_Compartido nombre;  // element; instruction: its target as `escrito`; null for others
  QString texto;             // text, comment, instruction data
  Lista_Xml<Atributo_Xml> atributos;
  Lista_Xml<std::unique_ptr<Nodo_Xml>> hijos;
  Tipo tipo = Tipo::Elemento;

  // Of an element: its name as written ("w:tbl"), its namespace and its local name; empty for
  // other nodes.
  const QString& Nombre() const { return nombre ? nombre->escrito : Vacio(); }
  const QString& Uri() const { return nombre ? nombre->uri : Vacio(); }
  const QString& Local() const { return nombre ? nombre->local : Vacio(); }

  // The local name is compared first: it tells most elements apart without the namespace.
  bool Es(const QString& espacio, QStringView nombre_local) const {
    return tipo == Tipo::Elemento && nombre && nombre->local == nombre_local && nombre->uri == espacio;
  }
  bool Es(const QString& espacio, const char* nombre_local) const {
    return tipo == Tipo::Elemento && nombre && nombre->local == QLatin1StringView(nombre_local) &&
           nombre->uri == espacio;
  }
  // The first child element of this name, or null.
  Nodo_Xml* Hijo(const QString& espacio, const char* nombre_local) const;
  // Every child element of this name, in order.
  std::vector<Nodo_Xml*> Hijos(const QString& espacio, const char* nombre_local) const;
  // The value of an attribute by namespace and local name; `hay` tells whether it was there.
  QString Atributo(const QString& espacio, const char* nombre_local, bool* hay = nullptr) const;
  // Sets an attribute by its written name (replacing one of that name), keeping its place.
  void Poner_Atributo(const QString& nombre, const QString& uri, const QString& local, const QString& valor);
  void Poner_Atributo(const Nombre_Compartido& nombre, const QString& valor);
  void Quitar_Atributo(const QString& espacio, const char* nombre_local);

  // Child handling; every insertion takes ownership and sets `padre`.
  Nodo_Xml* Anhadir(std::unique_ptr<Nodo_Xml> hijo);
  Nodo_Xml* Insertar(size_t posicion, std::unique_ptr<Nodo_Xml> hijo);
  Nodo_Xml* Insertar_Tras(const Nodo_Xml* hermano, std::unique_ptr<Nodo_Xml> hijo);
  std::unique_ptr<Nodo_Xml> Quitar(const Nodo_Xml* hijo);
  size_t Posicion(const Nodo_Xml* hijo) const;
  // A deep copy, without a parent.
  std::unique_ptr<Nodo_Xml> Copia() const;

 private:
  static const QString& Vacio();
};

class Documento_Xml {
 public:
  // The tree of a part; `parte` names it in error texts. Errors: Formato (bad XML with its line,
  // a DTD), Limite (too deep, too many attributes on one element, a tree too large). The parts of
  // one package share the bound on their trees' memory through `memoria`, which each reading adds
  // to.
  static Documento_Xml Leer(const std::string& bytes, const std::string& parte, uint64_t* memoria = nullptr);

  // The root element.
  Nodo_Xml* Raiz() const { return raiz_; }
  // The part again, UTF-8, with its XML declaration when it had one.
  std::string Escribir() const;

  // The prefix bound to a namespace on the root element ("w"), "" for the default namespace;
  // `hay` false when the root declares no prefix for it.
  QString Prefijo(const QString& espacio, bool* hay = nullptr) const;
  // A new element of a namespace that the root declares, named with the root's prefix for it
  // (declared there as `prefijo_nuevo` when it was not).
  std::unique_ptr<Nodo_Xml> Nuevo_Elemento(const QString& espacio, const char* nombre_local,
                                           const char* prefijo_nuevo);

 private:
  std::unique_ptr<Nodo_Xml> documento_;  // holds the prolog's comments and instructions and the root
  Nodo_Xml* raiz_ = nullptr;
  bool declaracion_ = false;
  bool independiente_ = false;
  size_t bytes_leidos_ = 0;  // what is written back is about as long
};

// What the trees of a part take, as the bound on a package's trees counts it: a new node, as
// allocated, with its place in its parent's list; a copy of a node and what it holds (names, texts
// and values are shared with the copy, not copied).
uint64_t Memoria_Nodo_Nuevo();
uint64_t Memoria_Copia(const Nodo_Xml& nodo);
// Adds `bytes` to what the trees of a package take, or refuses the part past their bound (Limite,
// too large, naming the part) leaving `memoria` as it was.
void Contar_Memoria_Arboles(uint64_t& memoria, uint64_t bytes, const std::string& parte);

// A new text node.
std::unique_ptr<Nodo_Xml> Nuevo_Texto(const QString& texto);
// The text with every character that XML 1.0 cannot hold taken out (controls other than tab,
// line feed and carriage return, lone surrogates, U+FFFE and U+FFFF).
QString Texto_Xml_Valido(const QString& texto);
// The concatenated text of every text node below a node.
QString Texto_Interior(const Nodo_Xml& nodo);
