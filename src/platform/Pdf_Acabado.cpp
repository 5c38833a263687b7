#include "Pdf_Acabado.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// A table and trailer larger than this would list some three million objects, which no printout
// of the program's comes near: such a file is not taken rather than read whole into memory.
constexpr uint64_t MAXIMO_TABLA = uint64_t{64} << 20;
// How far from the end "startxref", its offset and "%%EOF" may begin.
constexpr uint64_t COLA = 1024;

bool Leer_En(int fd, uint64_t desde, size_t cuantos, std::string& bytes) {
  bytes.resize(cuantos);
  size_t hecho = 0;
  while (hecho < cuantos) {
    const ssize_t n = pread(fd, bytes.data() + hecho, cuantos - hecho, off_t(desde + hecho));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    hecho += size_t(n);
  }
  return true;
}

bool Blanco(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }
bool Cifra(char c) { return c >= '0' && c <= '9'; }

// A cursor over the bytes of one stretch of the file.
struct Texto {
  std::string_view t;

  void Blancos() {
    while (!t.empty() && Blanco(t.front())) t.remove_prefix(1);
  }
  bool Palabra(std::string_view p) {
    if (t.substr(0, p.size()) != p) return false;
    t.remove_prefix(p.size());
    return true;
  }
  // A whole number of at most 18 figures, so that it never overflows.
  bool Numero(uint64_t& n) {
    size_t i = 0;
    n = 0;
    while (i < t.size() && Cifra(t[i]) && i < 18) n = n * 10 + uint64_t(t[i++] - '0');
    if (i == 0 || (i < t.size() && Cifra(t[i]))) return false;
    t.remove_prefix(i);
    return true;
  }
};

// "startxref", the table's offset and "%%EOF" at the very end: the offset, and where
// "startxref" begins.
bool Leer_Cola(int fd, uint64_t tamano, uint64_t& tabla, uint64_t& fin_tabla) {
  const uint64_t n = tamano < COLA ? tamano : COLA;
  std::string cola;
  if (!Leer_En(fd, tamano - n, size_t(n), cola)) return false;
  std::string_view t = cola;
  const auto sin_blancos_al_final = [&] {
    while (!t.empty() && Blanco(t.back())) t.remove_suffix(1);
  };
  sin_blancos_al_final();
  if (t.size() < 5 || t.substr(t.size() - 5) != "%%EOF") return false;
  t.remove_suffix(5);
  sin_blancos_al_final();
  size_t cifras = 0;
  while (cifras < t.size() && Cifra(t[t.size() - 1 - cifras])) ++cifras;
  if (cifras == 0 || cifras > 18) return false;
  Texto numero{t.substr(t.size() - cifras)};
  if (!numero.Numero(tabla)) return false;
  t.remove_suffix(cifras);
  if (t.empty() || !Blanco(t.back())) return false;
  sin_blancos_al_final();
  if (t.size() < 9 || t.substr(t.size() - 9) != "startxref") return false;
  fin_tabla = tamano - n + (t.size() - 9);
  return tabla < fin_tabla && fin_tabla - tabla <= MAXIMO_TABLA;
}

// The object `numero` of generation `generacion` begins at `donde`, before the table.
bool Objeto_En(int fd, uint64_t donde, uint64_t tabla, uint64_t numero, uint64_t generacion) {
  if (donde == 0 || donde >= tabla) return false;
  const uint64_t n = tabla - donde < 48 ? tabla - donde : 48;
  std::string bytes;
  if (!Leer_En(fd, donde, size_t(n), bytes)) return false;
  Texto t{bytes};
  uint64_t leido = 0, gen = 0;
  if (!t.Numero(leido) || leido != numero || t.t.empty() || !Blanco(t.t.front())) return false;
  t.Blancos();
  if (!t.Numero(gen) || gen != generacion || t.t.empty() || !Blanco(t.t.front())) return false;
  t.Blancos();
  return t.Palabra("obj");
}

// One entry of the table: ten figures of offset, five of generation, 'n' or 'f', and a line end
// of two bytes, twenty in all.
bool Entrada(std::string_view e, uint64_t& desde, uint64_t& generacion, bool& en_uso) {
  if (e.size() != 20 || e[10] != ' ' || e[16] != ' ') return false;
  Texto d{e.substr(0, 10)}, g{e.substr(11, 5)};
  if (!d.Numero(desde) || !d.t.empty() || !g.Numero(generacion) || !g.t.empty()) return false;
  if (e[17] != 'n' && e[17] != 'f') return false;
  en_uso = e[17] == 'n';
  const std::string_view fin = e.substr(18);
  return fin == " \n" || fin == " \r" || fin == "\r\n";
}

}  // namespace

bool Pdf_Acabado(int fd) {
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 16) return false;
  const uint64_t tamano = uint64_t(st.st_size);
  std::string cabecera;
  if (!Leer_En(fd, 0, 5, cabecera) || cabecera != "%PDF-") return false;

  uint64_t tabla = 0, fin_tabla = 0;
  if (!Leer_Cola(fd, tamano, tabla, fin_tabla)) return false;
  std::string bytes;
  if (!Leer_En(fd, tabla, size_t(fin_tabla - tabla), bytes)) return false;
  Texto t{bytes};
  if (!t.Palabra("xref")) return false;
  t.Blancos();
  uint64_t objetos = 0;
  while (!t.Palabra("trailer")) {
    uint64_t primero = 0, cuantos = 0;
    if (!t.Numero(primero) || !t.Palabra(" ") || !t.Numero(cuantos)) return false;
    t.Blancos();
    if (cuantos > t.t.size() / 20) return false;
    for (uint64_t i = 0; i < cuantos; ++i) {
      uint64_t desde = 0, generacion = 0;
      bool en_uso = false;
      if (!Entrada(t.t.substr(0, 20), desde, generacion, en_uso)) return false;
      t.t.remove_prefix(20);
      if (en_uso && !Objeto_En(fd, desde, tabla, primero + i, generacion)) return false;
    }
    if (primero + cuantos > objetos) objetos = primero + cuantos;
  }
  // The trailer: a dictionary up to "startxref" that names the root and the table's size.
  t.Blancos();
  std::string_view diccionario = t.t;
  while (!diccionario.empty() && Blanco(diccionario.back())) diccionario.remove_suffix(1);
  if (diccionario.substr(0, 2) != "<<" || diccionario.size() < 4 ||
      diccionario.substr(diccionario.size() - 2) != ">>")
    return false;
  if (diccionario.find("/Root") == std::string_view::npos) return false;
  const size_t clave = diccionario.find("/Size");
  if (clave == std::string_view::npos) return false;
  Texto size{diccionario.substr(clave + 5)};
  size.Blancos();
  uint64_t declarados = 0;
  return size.Numero(declarados) && declarados == objetos && objetos > 0;
}
