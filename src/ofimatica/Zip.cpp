#include "Zip.h"

#include <algorithm>

#include <unistd.h>
#include <zip.h>
#include <zlib.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <numeric>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "Carpetas.h"

namespace {

std::string Texto_Error_Zip(int codigo) {
  zip_error_t error;
  zip_error_init_with_code(&error, codigo);
  std::string texto = zip_error_strerror(&error);
  zip_error_fini(&error);
  return texto;
}

std::string Texto_Error_Zip(zip_error_t* error) { return zip_error_strerror(error); }

[[noreturn]] void Fallo(Clase_Error clase, const std::string& texto, Rechazo_Fichero rechazo = {}) {
  throw Error_Ofimatica(clase, texto, std::move(rechazo));
}

std::string Megas(uint64_t bytes) { return std::to_string(bytes >> 20) + " MB"; }

uint64_t Por(uint64_t a, uint64_t b) { return b != 0 && a > UINT64_MAX / b ? UINT64_MAX : a * b; }
uint64_t Mas(uint64_t a, uint64_t b) { return a > UINT64_MAX - b ? UINT64_MAX : a + b; }

// ---- The package as it truly is ------------------------------------------------------------
//
// Before the archive library indexes a package, its end record and central directory are read
// here, once and in order: the count of parts and the directory's size are bounded before a
// directory entry is read, and every part's data must lie in the file before the directory,
// apart from every other part's. So a package that states millions of parts is refused at once,
// and no part can be copied with bytes that are another part's or no part's.

// Little-endian fields of the zip records.
uint16_t L16(const char* p) { return uint16_t(uint8_t(p[0]) | uint8_t(p[1]) << 8); }
uint32_t L32(const char* p) { return uint32_t(L16(p)) | uint32_t(L16(p + 2)) << 16; }
uint64_t L64(const char* p) { return uint64_t(L32(p)) | uint64_t(L32(p + 4)) << 32; }

constexpr uint64_t LARGO_FIN = 22, LARGO_LOCALIZADOR = 20, LARGO_FIN64 = 56, LARGO_CENTRAL = 46, LARGO_LOCAL = 30;
// How far from its end a package's end record may begin: after it a comment of up to 65535
// bytes, before it the zip64 locator. The archive library looks for it there too, and weighs
// every record it finds.
constexpr uint64_t ZONA_FIN = 65535 + LARGO_FIN + LARGO_LOCALIZADOR;
// The most a directory entry takes: its 46 bytes with its name, extras and comment. An office
// package's take a few dozen bytes; 1 KiB each is far above what they carry.
constexpr uint64_t MAXIMO_ENTRADA = 1024;
constexpr uint32_t SIN_VALOR_32 = 0xFFFFFFFF;  // a size or offset the zip64 extra field holds
constexpr uint16_t CIFRADA = 1;                // general purpose flag: the part is encrypted

// The bytes of a package, from its file's descriptor or from memory; `nombre` names it in errors.
class Bytes_Paquete {
 public:
  Bytes_Paquete(const std::string& nombre, int fd, uint64_t tamano) : nombre_(nombre), fd_(fd), tamano_(tamano) {}
  Bytes_Paquete(const std::string& nombre, std::string_view memoria)
      : nombre_(nombre), memoria_(memoria), tamano_(memoria.size()) {}
  uint64_t Tamano() const { return tamano_; }
  const std::string& Nombre() const { return nombre_; }
  // `n` bytes from `desde`; false when the package holds fewer there. A file that cannot be read
  // is refused (Fichero, Ilegible).
  bool Leer(uint64_t desde, size_t n, char* destino) const {
    if (desde > tamano_ || n > tamano_ - desde) return false;
    if (fd_ < 0) {
      std::memcpy(destino, memoria_.data() + desde, n);
      return true;
    }
    for (size_t hecho = 0; hecho < n;) {
      const ssize_t r = pread(fd_, destino + hecho, n - hecho, off_t(desde + hecho));
      if (r < 0 && errno == EINTR) continue;
      if (r < 0)
        Fallo(Clase_Error::Fichero, nombre_ + " cannot be read: " + std::strerror(errno),
              {Causa_Rechazo::Ilegible, nombre_});
      if (r == 0) return false;  // the file shrank since it was opened
      hecho += size_t(r);
    }
    return true;
  }

 private:
  std::string nombre_;
  std::string_view memoria_;
  int fd_ = -1;
  uint64_t tamano_;
};

// An end record as it states the central directory.
struct Fin_Zip {
  uint64_t partes = 0, tamano = 0, desde = 0;  // entries, bytes and offset of the directory
  bool cierra = false;                         // its comment ends the file: the record read
};

// Every end record the archive library could take, with the zip64 record where its locator
// stands before it: a record whose directory ends where it begins (the library opens packages
// with ZIP_CHECKCONS, which asks as much), or a zip64 one whose directory lies before it.
std::vector<Fin_Zip> Fines_Posibles(const Bytes_Paquete& b) {
  std::vector<Fin_Zip> fines;
  if (b.Tamano() < LARGO_FIN) return fines;
  const uint64_t largo = std::min(b.Tamano(), ZONA_FIN), base = b.Tamano() - largo;
  std::string zona(size_t(largo), '\0');
  if (!b.Leer(base, zona.size(), zona.data())) return fines;
  const std::string_view firma("PK\x05\x06", 4), localizador("PK\x06\x07", 4);
  for (size_t i = largo >= ZONA_FIN ? LARGO_LOCALIZADOR : 0; i + LARGO_FIN <= zona.size(); ++i) {
    i = zona.find(firma, i);
    if (i == std::string::npos || i + LARGO_FIN > zona.size()) break;
    const char* r = zona.data() + i;
    const uint64_t posicion = base + i;
    Fin_Zip f;
    f.cierra = posicion + LARGO_FIN + L16(r + 20) == b.Tamano();
    if (i >= LARGO_LOCALIZADOR && zona.compare(i - LARGO_LOCALIZADOR, 4, localizador) == 0) {
      const uint64_t desde64 = L64(r - LARGO_LOCALIZADOR + 8);
      char r64[LARGO_FIN64];
      if (desde64 > posicion - LARGO_LOCALIZADOR || posicion - LARGO_LOCALIZADOR - desde64 < LARGO_FIN64 ||
          !b.Leer(desde64, sizeof r64, r64) || std::string_view(r64, 4) != std::string_view("PK\x06\x06", 4))
        continue;
      f.partes = L64(r64 + 32);
      f.tamano = L64(r64 + 40);
      f.desde = L64(r64 + 48);
      if (L64(r64 + 24) != f.partes || f.desde > posicion || f.tamano > posicion - f.desde) continue;
    } else {
      f.partes = L16(r + 10);
      f.tamano = L32(r + 12);
      f.desde = L32(r + 16);
      if (L32(r + 4) != 0 || L16(r + 8) != f.partes || f.desde + f.tamano != posicion) continue;
    }
    fines.push_back(f);
  }
  return fines;
}

// The end record of the package, once every record that could be taken for it is within the
// limits: the count of parts, and the directory's size for that count (a directory larger than
// its count of entries can fill would be read on past it).
Fin_Zip Leer_Fin(const Bytes_Paquete& b, const Limites_Zip& limites) {
  const std::string& nombre = b.Nombre();
  const std::vector<Fin_Zip> fines = Fines_Posibles(b);
  for (const Fin_Zip& f : fines) {
    if (f.partes > limites.partes)
      Fallo(Clase_Error::Limite, nombre + " holds " + std::to_string(f.partes) + " parts, more than " +
                                     std::to_string(limites.partes),
            {Causa_Rechazo::Demasiadas_Partes, nombre});
    if (f.tamano > Por(f.partes, MAXIMO_ENTRADA))
      Fallo(Clase_Error::Limite, nombre + ": its central directory takes " + std::to_string(f.tamano) +
                                     " bytes, more than " + std::to_string(f.partes) + " parts take",
            {Causa_Rechazo::Demasiadas_Partes, nombre});
  }
  const auto cierran = std::count_if(fines.begin(), fines.end(), [](const Fin_Zip& f) { return f.cierra; });
  if (cierran == 0)
    Fallo(Clase_Error::Formato, nombre + " is not a valid zip package: no end record ends it",
          {Causa_Rechazo::Danado, nombre});
  if (cierran > 1)
    Fallo(Clase_Error::Formato, nombre + " is damaged: its end can be read in more than one way",
          {Causa_Rechazo::Danado, nombre});
  return *std::find_if(fines.begin(), fines.end(), [](const Fin_Zip& f) { return f.cierra; });
}

// A part as the central directory states it, and where its data lie.
struct Entrada_Zip {
  std::string nombre;  // as stored, byte for byte
  uint64_t cabecera = 0, datos = 0;  // offsets of its local header and of its data
  uint64_t comprimido = 0, tamano = 0;
  uint32_t crc = 0;
  uint16_t metodo = 0, banderas = 0;
};

// The 64-bit values of a directory entry that its 32-bit fields leave to the zip64 extra field,
// in their order there; false when the field is too short for them.
bool Valores_Zip64(std::string_view extras, std::initializer_list<uint64_t*> valores) {
  while (extras.size() >= 4) {
    const uint16_t id = L16(extras.data()), largo = L16(extras.data() + 2);
    if (largo > extras.size() - 4) return false;
    if (id == 0x0001) {
      std::string_view campo = extras.substr(4, largo);
      for (uint64_t* v : valores) {
        if (*v != SIN_VALOR_32) continue;
        if (campo.size() < 8) return false;
        *v = L64(campo.data());
        campo.remove_prefix(8);
      }
      return true;
    }
    extras.remove_prefix(4 + size_t(largo));
  }
  return true;  // none: the values stay as the entry states them, beyond every limit
}

// The central directory read through once, in order, each part's sizes bounded as it comes (the
// declared size, the total, the packed size) and its local header read for where its data
// begin. Every part's data must end before the directory and none may reach into another's: a
// part is copied into a report by its packed size, so bytes that are another part's, or none's,
// would be copied with it.
std::vector<Entrada_Zip> Leer_Directorio(const Bytes_Paquete& b, const Fin_Zip& fin, const Limites_Zip& limites) {
  const std::string& nombre = b.Nombre();
  auto danado = [&](const std::string& texto, const std::string& parte = {}) {
    Fallo(Clase_Error::Formato, nombre + " is damaged: " + texto, {Causa_Rechazo::Danado, nombre, parte});
  };
  std::string directorio(size_t(fin.tamano), '\0');
  if (!b.Leer(fin.desde, directorio.size(), directorio.data())) danado("its central directory lies outside the file");
  // A packed part takes at most a little more than unpacked (deflate's stored blocks).
  const uint64_t maximo_comprimido = Mas(Mas(limites.por_parte, limites.por_parte / 1024), 1024);
  std::vector<Entrada_Zip> entradas;
  entradas.reserve(size_t(std::min(fin.partes, fin.tamano / LARGO_CENTRAL)));
  uint64_t declarado = 0;
  for (size_t p = 0; p < directorio.size();) {
    if (entradas.size() == fin.partes) danado("its central directory holds more parts than its end record states");
    const char* c = directorio.data() + p;
    if (directorio.size() - p < LARGO_CENTRAL || std::string_view(c, 4) != std::string_view("PK\x01\x02", 4))
      danado("its central directory breaks off after " + std::to_string(entradas.size()) + " parts");
    const size_t n = L16(c + 28), m = L16(c + 30), k = L16(c + 32);
    if (directorio.size() - p - LARGO_CENTRAL < n + m + k)
      danado("its central directory breaks off after " + std::to_string(entradas.size()) + " parts");
    Entrada_Zip e;
    e.nombre.assign(c + LARGO_CENTRAL, n);
    e.banderas = L16(c + 8);
    e.metodo = L16(c + 10);
    e.crc = L32(c + 16);
    e.comprimido = L32(c + 20);
    e.tamano = L32(c + 24);
    e.cabecera = L32(c + 42);
    if (!Valores_Zip64(std::string_view(c + LARGO_CENTRAL + n, m), {&e.tamano, &e.comprimido, &e.cabecera}))
      danado("the entry of the part " + e.nombre + " is cut short", e.nombre);
    p += LARGO_CENTRAL + n + m + k;

    const std::string& parte = e.nombre;
    if (e.tamano > limites.por_parte)
      Fallo(Clase_Error::Limite, nombre + ": the part " + parte + " unpacks to more than " + Megas(limites.por_parte),
            {Causa_Rechazo::Demasiado_Grande, nombre, parte});
    declarado += e.tamano;
    if (declarado > limites.total)
      Fallo(Clase_Error::Limite, nombre + " unpacks to more than " + Megas(limites.total),
            {Causa_Rechazo::Demasiado_Grande, nombre});
    if (e.comprimido > maximo_comprimido)
      Fallo(Clase_Error::Limite, nombre + ": the part " + parte + " takes more than " + Megas(maximo_comprimido) +
                                     " packed",
            {Causa_Rechazo::Demasiado_Grande, nombre, parte});
    if (e.metodo == ZIP_CM_STORE && !(e.banderas & CIFRADA) && e.comprimido != e.tamano)
      danado("the part " + parte + " is stored in " + std::to_string(e.comprimido) + " bytes for " +
                 std::to_string(e.tamano),
             parte);
    char local[LARGO_LOCAL];
    if (e.cabecera > fin.desde || fin.desde - e.cabecera < LARGO_LOCAL || !b.Leer(e.cabecera, LARGO_LOCAL, local) ||
        std::string_view(local, 4) != std::string_view("PK\x03\x04", 4))
      danado("the part " + parte + " has no local header where its entry says", parte);
    e.datos = e.cabecera + LARGO_LOCAL + L16(local + 26) + L16(local + 28);
    if (e.datos > fin.desde || e.comprimido > fin.desde - e.datos)
      danado("the data of the part " + parte + " run on into the central directory", parte);
    entradas.push_back(std::move(e));
  }
  if (entradas.size() != fin.partes)
    danado("its central directory holds " + std::to_string(entradas.size()) + " parts, its end record " +
           std::to_string(fin.partes));
  // In the order of their places in the file, each part's data end before the next part begins.
  std::vector<size_t> orden(entradas.size());
  std::iota(orden.begin(), orden.end(), size_t{0});
  std::stable_sort(orden.begin(), orden.end(),
                   [&](size_t a, size_t b) { return entradas[a].cabecera < entradas[b].cabecera; });
  for (size_t i = 1; i < orden.size(); ++i) {
    const Entrada_Zip& antes = entradas[orden[i - 1]];
    const Entrada_Zip& despues = entradas[orden[i]];
    if (antes.datos + antes.comprimido > despues.cabecera)
      danado("the data of the part " + antes.nombre + " run on over the part " + despues.nombre, antes.nombre);
  }
  return entradas;
}

}  // namespace

struct Lector_Zip::Estado {
  std::string nombre;
  Limites_Zip limites;
  std::string memoria;  // the bytes, for a package read from memory (libzip reads them in place)
  zip_t* zip = nullptr;
  std::vector<Entrada_Zip> entradas;  // the central directory as it was judged before opening
  std::vector<std::string> nombres;
  std::unordered_map<std::string, zip_uint64_t> indices;
  uint64_t leidos = 0;  // bytes unpacked so far, against the total limit
  std::vector<bool> contadas;  // the parts read whole, whose bytes are in `leidos` already

  ~Estado() {
    if (zip) zip_discard(zip);
  }

  // The package judged by what it holds, before the archive library indexes it.
  void Juzgar(const Bytes_Paquete& bytes) { entradas = Leer_Directorio(bytes, Leer_Fin(bytes, limites), limites); }

  // The library's index, which must be the directory judged: the same parts, in the same order,
  // of the same packed sizes.
  void Cargar_Indice() {
    const zip_int64_t n = zip_get_num_entries(zip, 0);
    if (n < 0 || uint64_t(n) != entradas.size())
      Fallo(Clase_Error::Formato, nombre + " is not a readable zip package", {Causa_Rechazo::Danado, nombre});
    for (zip_int64_t i = 0; i < n; ++i) {
      zip_stat_t st;
      zip_stat_init(&st);
      const char* crudo = zip_get_name(zip, zip_uint64_t(i), ZIP_FL_ENC_RAW);
      if (zip_stat_index(zip, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) || !crudo ||
          crudo != entradas[size_t(i)].nombre || !(st.valid & ZIP_STAT_COMP_SIZE) ||
          st.comp_size != entradas[size_t(i)].comprimido)
        Fallo(Clase_Error::Formato, nombre + " is damaged: part " + std::to_string(i) + " cannot be read",
              {Causa_Rechazo::Danado, nombre});
      std::string parte = st.name;
      indices.emplace(parte, zip_uint64_t(i));  // two equal names are refused by the library
      nombres.push_back(std::move(parte));
    }
    contadas.assign(size_t(n), false);
  }
};

Lector_Zip::Lector_Zip(std::unique_ptr<Estado> estado) : e_(std::move(estado)) {}
Lector_Zip::~Lector_Zip() = default;
Lector_Zip::Lector_Zip(Lector_Zip&&) noexcept = default;
Lector_Zip& Lector_Zip::operator=(Lector_Zip&&) noexcept = default;

uint64_t Tamano_Maximo_Paquete(const Limites_Zip& limites) {
  // A part takes no more room stored than unpacked (deflate's worst case adds a few bytes a block),
  // and each part brings two headers with its name: 1 KiB each is far above what packages carry.
  return limites.total + limites.total / 1024 + limites.partes * 1024 + 65536;
}

Lector_Zip Lector_Zip::De_Fichero(const std::string& ruta, Limites_Zip limites) {
  auto e = std::make_unique<Estado>();
  e->nombre = ruta;
  e->limites = limites;
  // Opened as every file is: a FIFO or a device is refused at once, a file larger than any
  // package within the limits before a byte is read.
  uint64_t tamano = 0;
  const uint64_t maximo = std::min<uint64_t>(Tamano_Maximo_Paquete(limites), SIZE_MAX);
  const int fd = Abrir_Fichero_Lectura(ruta, size_t(maximo), &tamano);
  if (fd < 0) Fallo_Apertura(ruta, errno);
  char inicio[4] = {};
  const ssize_t leidos = pread(fd, inicio, sizeof inicio, 0);
  if (!Parece_Zip(std::string(inicio, size_t(std::max<ssize_t>(leidos, 0))))) {
    close(fd);
    Fallo(Clase_Error::Formato, ruta + " is not a zip package", {Causa_Rechazo::No_Zip, ruta});
  }
  // Judged before the archive library indexes it, through the same descriptor.
  try {
    e->Juzgar(Bytes_Paquete(ruta, fd, tamano));
  } catch (...) {
    close(fd);
    throw;
  }
  // libzip reads the archive through the descriptor opened here, and no further than the size
  // it had: what the file becomes meanwhile is not read.
  std::FILE* flujo = fdopen(fd, "rb");
  if (!flujo) {
    const int error = errno;
    close(fd);
    Fallo_Apertura(ruta, error);
  }
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* fuente = zip_source_filep_create(flujo, 0, zip_int64_t(tamano), &error);
  if (!fuente)
    std::fclose(flujo);
  else if (!(e->zip = zip_open_from_source(fuente, ZIP_RDONLY | ZIP_CHECKCONS, &error)))
    zip_source_free(fuente);  // closes the stream
  if (!e->zip) {
    const int codigo = zip_error_code_zip(&error);
    const std::string texto = Texto_Error_Zip(&error);
    zip_error_fini(&error);
    if (codigo == ZIP_ER_OPEN || codigo == ZIP_ER_READ || codigo == ZIP_ER_NOENT)
      Fallo(Clase_Error::Fichero, ruta + " cannot be read: " + texto, {Causa_Rechazo::Ilegible, ruta});
    Fallo(Clase_Error::Formato, ruta + " is not a valid zip package: " + texto, {Causa_Rechazo::Danado, ruta});
  }
  zip_error_fini(&error);
  e->Cargar_Indice();
  return Lector_Zip(std::move(e));
}

Lector_Zip Lector_Zip::De_Memoria(std::string bytes, const std::string& nombre, Limites_Zip limites) {
  auto e = std::make_unique<Estado>();
  e->nombre = nombre;
  e->limites = limites;
  e->memoria = std::move(bytes);
  if (!Parece_Zip(e->memoria)) Fallo(Clase_Error::Formato, nombre + " is not a zip package", {Causa_Rechazo::No_Zip, nombre});
  e->Juzgar(Bytes_Paquete(nombre, e->memoria));
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* fuente = zip_source_buffer_create(e->memoria.data(), e->memoria.size(), 0, &error);
  if (fuente) {
    e->zip = zip_open_from_source(fuente, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!e->zip) zip_source_free(fuente);
  }
  if (!e->zip) {
    std::string texto = Texto_Error_Zip(&error);
    zip_error_fini(&error);
    Fallo(Clase_Error::Formato, nombre + " is not a valid zip package: " + texto, {Causa_Rechazo::Danado, nombre});
  }
  zip_error_fini(&error);
  e->Cargar_Indice();
  return Lector_Zip(std::move(e));
}

const std::vector<std::string>& Lector_Zip::Nombres() const { return e_->nombres; }

bool Lector_Zip::Existe(const std::string& parte) const { return e_->indices.count(parte) != 0; }

std::string Lector_Zip::Leer(const std::string& parte) {
  std::string bytes;
  Leer(parte, bytes);
  return bytes;
}

namespace {

// An open part of the archive, closed however its reading ends.
struct Fichero_Abierto {
  zip_file_t* f;
  ~Fichero_Abierto() {
    if (f) zip_fclose(f);
  }
  // Closes it, and gives the library's error code (0 when none).
  int Cerrar() { return zip_fclose(std::exchange(f, nullptr)); }
};

// A raw deflate stream being unpacked with zlib.
struct Inflado {
  z_stream z{};
  bool listo = inflateInit2(&z, -MAX_WBITS) == Z_OK;
  ~Inflado() {
    if (listo) inflateEnd(&z);
  }
};

}  // namespace

void Lector_Zip::Leer(const std::string& parte, std::string& bytes) {
  bytes.clear();
  auto i = e_->indices.find(parte);
  if (i == e_->indices.end())
    Fallo(Clase_Error::Formato, e_->nombre + " has no part " + parte, {Causa_Rechazo::Falta_Parte, e_->nombre, parte});
  const Entrada_Zip& entrada = e_->entradas[i->second];
  // A deflated part is unpacked here from the bytes it is stored in, so that where its stream ends
  // is known: bytes after it are no part's, and a copy of the part would carry them into a report.
  const bool inflar = entrada.metodo == ZIP_CM_DEFLATE && !(entrada.banderas & CIFRADA);
  Fichero_Abierto f{zip_fopen_index(e_->zip, i->second, inflar ? ZIP_FL_COMPRESSED : 0)};
  if (!f.f) {
    int codigo = zip_error_code_zip(zip_get_error(e_->zip));
    const bool cifrada = codigo == ZIP_ER_NOPASSWD || codigo == ZIP_ER_ENCRNOTSUPP;
    Fallo(cifrada ? Clase_Error::No_Admitido : Clase_Error::Formato,
          e_->nombre + ": the part " + parte + " cannot be unpacked: " + zip_strerror(e_->zip),
          {cifrada ? Causa_Rechazo::No_Admitido : Causa_Rechazo::Danado, e_->nombre, parte});
  }
  auto danado = [&](const std::string& texto) {
    Fallo(Clase_Error::Formato, e_->nombre + " is damaged: the part " + parte + ": " + texto,
          {Causa_Rechazo::Danado, e_->nombre, parte});
  };
  // Room for the size the entry states, within the limit: a false one only costs growth later.
  bytes.reserve(size_t(std::min<uint64_t>(entrada.tamano, e_->limites.por_parte)));
  // A part read again counts once against the total, as the archive holds it once.
  const bool contar = !e_->contadas[i->second];
  auto anhadir = [&](const char* datos, size_t n) {
    bytes.append(datos, n);
    if (contar) e_->leidos += uint64_t(n);
    if (bytes.size() > e_->limites.por_parte)
      Fallo(Clase_Error::Limite, e_->nombre + ": the part " + parte + " unpacks to more than " +
                                     Megas(e_->limites.por_parte),
            {Causa_Rechazo::Demasiado_Grande, e_->nombre, parte});
    if (e_->leidos > e_->limites.total)
      Fallo(Clase_Error::Limite, e_->nombre + " unpacks to more than " + Megas(e_->limites.total),
            {Causa_Rechazo::Demasiado_Grande, e_->nombre});
  };
  char bloque[65536];
  Inflado inflado;
  if (inflar && !inflado.listo) Fallo(Clase_Error::Interno, "zlib cannot unpack the part " + parte);
  bool fin = false;  // the deflate stream has ended
  for (;;) {
    const zip_int64_t n = zip_fread(f.f, bloque, sizeof bloque);
    if (n < 0) danado(zip_file_strerror(f.f));
    if (n == 0) break;
    if (!inflar) {
      anhadir(bloque, size_t(n));
      continue;
    }
    if (fin) danado("bytes follow the end of its packed data");
    z_stream& z = inflado.z;
    z.next_in = reinterpret_cast<Bytef*>(bloque);
    z.avail_in = uInt(n);
    char salida[65536];
    do {
      z.next_out = reinterpret_cast<Bytef*>(salida);
      z.avail_out = sizeof salida;
      const int r = inflate(&z, Z_NO_FLUSH);
      if (r != Z_OK && r != Z_STREAM_END && r != Z_BUF_ERROR)
        danado(std::string("its packed data cannot be unpacked: ") + (z.msg ? z.msg : zError(r)));
      anhadir(salida, sizeof salida - z.avail_out);
      fin = r == Z_STREAM_END;
    } while (!fin && z.avail_out == 0);
    if (fin && z.avail_in > 0) danado("bytes follow the end of its packed data");
  }
  if (inflar) {
    // An empty part may be stored as no bytes at all.
    if (!fin && (entrada.comprimido != 0 || entrada.tamano != 0)) danado("its packed data end before their stream");
    if (bytes.size() != entrada.tamano)
      danado("it unpacks to " + std::to_string(bytes.size()) + " bytes, its entry states " +
             std::to_string(entrada.tamano));
    if (crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()) != entrada.crc)
      danado("its checksum does not match");
  }
  const int codigo = f.Cerrar();
  if (codigo != 0) danado(Texto_Error_Zip(codigo));
  e_->contadas[i->second] = true;
}

namespace {

// Adds a part to an archive being written, deflated unless `metodo` says stored; on a failure the
// source is freed and the reason given, else nothing.
std::string Anhadir_Fuente(zip_t* zip, const std::string& nombre, zip_source_t* fuente,
                           zip_int32_t metodo = ZIP_CM_DEFLATE) {
  if (!fuente) return nombre + ": " + zip_strerror(zip);
  const zip_int64_t indice = zip_file_add(zip, nombre.c_str(), fuente, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
  if (indice < 0) {
    zip_source_free(fuente);
    return nombre + ": " + zip_strerror(zip);
  }
  zip_set_file_compression(zip, zip_uint64_t(indice), metodo, metodo == ZIP_CM_STORE ? 0 : 6);
  return {};
}

// A part from bytes that live until the archive is closed.
std::string Anhadir_Bytes(zip_t* zip, const std::string& nombre, const std::string& bytes) {
  return Anhadir_Fuente(zip, nombre, zip_source_buffer(zip, bytes.data(), bytes.size(), 0));
}

// Where libzip writes a package: the temporary of an atomic write, which libzip writes through
// and seeks back in to finish each part's header. Nothing is ever read from it (the archive is
// new); committing leaves the rename to the writer, once the archive is closed.
struct Salida_Zip {
  explicit Salida_Zip(const std::string& ruta) : escritura(ruta) { zip_error_init(&error); }
  ~Salida_Zip() { zip_error_fini(&error); }
  zip_int64_t Fallo(int codigo) {
    zip_error_set(&error, codigo, errno);
    return -1;
  }

  Escritura_Atomica escritura;
  zip_error_t error;
};

zip_int64_t Escribir_Salida(void* estado, void* datos, zip_uint64_t largo, zip_source_cmd_t orden) {
  Salida_Zip& s = *static_cast<Salida_Zip*>(estado);
  std::ostream& f = s.escritura.Flujo();
  switch (orden) {
    case ZIP_SOURCE_SUPPORTS:
      return zip_source_make_command_bitmap(
          ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
          ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_SUPPORTS, ZIP_SOURCE_BEGIN_WRITE, ZIP_SOURCE_WRITE,
          ZIP_SOURCE_SEEK_WRITE, ZIP_SOURCE_TELL_WRITE, ZIP_SOURCE_COMMIT_WRITE, ZIP_SOURCE_ROLLBACK_WRITE,
          ZIP_SOURCE_REMOVE, -1);
    case ZIP_SOURCE_STAT: {
      zip_stat_t* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, datos, largo, &s.error);
      if (!st) return -1;
      zip_stat_init(st);
      st->size = 0;
      st->valid |= ZIP_STAT_SIZE;
      return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR: return zip_error_to_data(&s.error, datos, largo);
    case ZIP_SOURCE_WRITE:
      f.write(static_cast<const char*>(datos), std::streamsize(largo));
      return f ? zip_int64_t(largo) : s.Fallo(ZIP_ER_WRITE);
    case ZIP_SOURCE_SEEK_WRITE: {
      const zip_source_args_seek_t* a = ZIP_SOURCE_GET_ARGS(zip_source_args_seek_t, datos, largo, &s.error);
      if (!a) return -1;
      const auto desde = a->whence == SEEK_SET ? std::ios::beg : a->whence == SEEK_CUR ? std::ios::cur : std::ios::end;
      f.seekp(a->offset, desde);
      return f ? 0 : s.Fallo(ZIP_ER_SEEK);
    }
    case ZIP_SOURCE_TELL_WRITE: {
      const std::streamoff p = f.tellp();
      return p < 0 ? s.Fallo(ZIP_ER_TELL) : zip_int64_t(p);
    }
    case ZIP_SOURCE_OPEN:
    case ZIP_SOURCE_READ:
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_SEEK:
    case ZIP_SOURCE_TELL:
    case ZIP_SOURCE_FREE:
    case ZIP_SOURCE_BEGIN_WRITE:
    case ZIP_SOURCE_COMMIT_WRITE:
    case ZIP_SOURCE_ROLLBACK_WRITE:  // the temporary goes with the writer
    case ZIP_SOURCE_REMOVE:          // no part: an empty file, as the archive is
      return 0;
    default:
      zip_error_set(&s.error, ZIP_ER_OPNOTSUPP, 0);
      return -1;
  }
}

}  // namespace

struct Escritor_Zip::Estado {
  explicit Estado(const std::string& r) : ruta(r), salida(r) {}
  ~Estado() {
    if (zip) zip_discard(zip);
  }
  [[noreturn]] void Fallo_Escritura(const std::string& texto) const {
    Fallo(Clase_Error::Fichero, ruta + " cannot be written: " + texto);
  }

  std::string ruta;
  Salida_Zip salida;
  std::deque<std::string> partes;  // the bytes of parts added, read when the package is closed
  zip_t* zip = nullptr;            // open until the package is closed
};

Escritor_Zip::Escritor_Zip(const std::string& ruta) : e_(std::make_unique<Estado>(ruta)) {
  if (!e_->salida.escritura.Abierta()) e_->Fallo_Escritura(std::strerror(e_->salida.escritura.Error()));
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* fuente = zip_source_function_create(Escribir_Salida, &e_->salida, &error);
  if (fuente) {
    e_->zip = zip_open_from_source(fuente, ZIP_TRUNCATE, &error);
    if (!e_->zip) zip_source_free(fuente);
  }
  if (!e_->zip) {
    const std::string texto = Texto_Error_Zip(&error);
    zip_error_fini(&error);
    e_->Fallo_Escritura(texto);
  }
  zip_error_fini(&error);
}

Escritor_Zip::~Escritor_Zip() = default;

void Escritor_Zip::Anhadir(const std::string& nombre, std::string bytes) {
  e_->partes.push_back(std::move(bytes));
  Anhadir_Sin_Copia(nombre, e_->partes.back());
}

void Escritor_Zip::Anhadir_Sin_Copia(const std::string& nombre, const std::string& bytes) {
  if (!e_->zip) e_->Fallo_Escritura("the package is closed");
  const std::string fallo = Anhadir_Bytes(e_->zip, nombre, bytes);
  if (!fallo.empty()) e_->Fallo_Escritura(fallo);
}

void Escritor_Zip::Copiar(Lector_Zip& origen, const std::string& parte) {
  if (!e_->zip) e_->Fallo_Escritura("the package is closed");
  auto i = origen.e_->indices.find(parte);
  if (i == origen.e_->indices.end())
    Fallo(Clase_Error::Formato, origen.e_->nombre + " has no part " + parte,
          {Causa_Rechazo::Falta_Parte, origen.e_->nombre, parte});
  // Its bytes go in as they are stored only once they were read whole: a deflated part ends with
  // its stream, and nothing after it is copied.
  if (!origen.e_->contadas[i->second]) {
    std::string bytes;
    origen.Leer(parte, bytes);
  }
  // As stored there: a part stored or deflated goes in as it is, one packed otherwise (which a
  // word processor may not read) is unpacked and deflated on its way.
  zip_stat_t st;
  zip_stat_init(&st);
  const bool guardada = zip_stat_index(origen.e_->zip, i->second, 0, &st) == 0 &&
                        (st.valid & ZIP_STAT_COMP_METHOD) && st.comp_method == ZIP_CM_STORE;
  const std::string fallo =
      Anhadir_Fuente(e_->zip, parte, zip_source_zip(e_->zip, origen.e_->zip, i->second, ZIP_FL_COMPRESSED, 0, -1),
                     guardada ? ZIP_CM_STORE : ZIP_CM_DEFLATE);
  if (!fallo.empty()) e_->Fallo_Escritura(fallo);
}

void Escritor_Zip::Cerrar() {
  if (!e_->zip) e_->Fallo_Escritura("the package is closed");
  if (zip_close(e_->zip) != 0) e_->Fallo_Escritura(zip_strerror(e_->zip));  // discarded with the writer
  e_->zip = nullptr;
  errno = 0;
  if (!e_->salida.escritura.Confirmar()) e_->Fallo_Escritura(errno ? std::strerror(errno) : "unknown error");
}

std::string Empaquetar_Zip(const std::vector<Parte_Zip>& partes) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* destino = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_t* zip = destino ? zip_open_from_source(destino, ZIP_TRUNCATE, &error) : nullptr;
  if (!zip) {
    std::string texto = Texto_Error_Zip(&error);
    if (destino) zip_source_free(destino);
    zip_error_fini(&error);
    Fallo(Clase_Error::Fichero, "a zip package cannot be built: " + texto);
  }
  zip_error_fini(&error);
  zip_source_keep(destino);  // its bytes are read after the archive is closed
  auto abandonar = [&](const std::string& texto) {
    zip_discard(zip);
    zip_source_free(destino);
    Fallo(Clase_Error::Fichero, "a zip package cannot be built: " + texto);
  };
  for (const auto& p : partes) {
    const std::string fallo = Anhadir_Bytes(zip, p.nombre, p.bytes);
    if (!fallo.empty()) abandonar(fallo);
  }
  if (zip_close(zip) != 0) abandonar(zip_strerror(zip));

  std::string bytes;
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_source_stat(destino, &st) != 0 || zip_source_open(destino) != 0) {
    zip_source_free(destino);
    Fallo(Clase_Error::Fichero, "a zip package cannot be built");
  }
  bytes.resize(size_t(st.size));
  zip_int64_t n = zip_source_read(destino, bytes.data(), bytes.size());
  zip_source_close(destino);
  zip_source_free(destino);
  if (n < 0 || uint64_t(n) != st.size) Fallo(Clase_Error::Fichero, "a zip package cannot be built");
  return bytes;
}

void Guardar_Zip(const std::string& ruta, const std::vector<Parte_Zip>& partes) {
  Escritor_Zip zip(ruta);
  for (const auto& p : partes) zip.Anhadir_Sin_Copia(p.nombre, p.bytes);
  zip.Cerrar();
}

bool Parece_Zip(const std::string& primeros_bytes) {
  return primeros_bytes.compare(0, 4, "PK\x03\x04", 4) == 0 ||
         primeros_bytes.compare(0, 4, "PK\x05\x06", 4) == 0;
}
