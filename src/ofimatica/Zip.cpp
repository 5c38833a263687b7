#include "Zip.h"

#include <algorithm>

#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <unordered_map>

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

}  // namespace

struct Lector_Zip::Estado {
  std::string nombre;
  Limites_Zip limites;
  std::string memoria;  // the bytes, for a package read from memory (libzip reads them in place)
  zip_t* zip = nullptr;
  std::vector<std::string> nombres;
  std::unordered_map<std::string, zip_uint64_t> indices;
  uint64_t leidos = 0;  // bytes unpacked so far, against the total limit
  std::vector<bool> contadas;  // the parts read whole, whose bytes are in `leidos` already

  ~Estado() {
    if (zip) zip_discard(zip);
  }

  void Cargar_Indice() {
    zip_int64_t n = zip_get_num_entries(zip, 0);
    if (n < 0) Fallo(Clase_Error::Formato, nombre + " is not a readable zip package", {Causa_Rechazo::Danado, nombre});
    if (uint64_t(n) > limites.partes)
      Fallo(Clase_Error::Limite, nombre + " holds " + std::to_string(n) + " parts, more than " +
                                     std::to_string(limites.partes),
            {Causa_Rechazo::Demasiado_Grande, nombre});
    uint64_t declarado = 0;
    for (zip_int64_t i = 0; i < n; ++i) {
      zip_stat_t st;
      zip_stat_init(&st);
      if (zip_stat_index(zip, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
        Fallo(Clase_Error::Formato, nombre + " is damaged: part " + std::to_string(i) + " cannot be read",
              {Causa_Rechazo::Danado, nombre});
      std::string parte = st.name;
      if (st.valid & ZIP_STAT_SIZE) {
        if (st.size > limites.por_parte)
          Fallo(Clase_Error::Limite, nombre + ": the part " + parte + " unpacks to more than " +
                                         Megas(limites.por_parte),
                {Causa_Rechazo::Demasiado_Grande, nombre, parte});
        declarado += st.size;
        if (declarado > limites.total)
          Fallo(Clase_Error::Limite, nombre + " unpacks to more than " + Megas(limites.total),
                {Causa_Rechazo::Demasiado_Grande, nombre});
      }
      indices.emplace(parte, zip_uint64_t(i));  // the first of two equal names wins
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

void Lector_Zip::Leer(const std::string& parte, std::string& bytes) {
  bytes.clear();
  auto i = e_->indices.find(parte);
  if (i == e_->indices.end())
    Fallo(Clase_Error::Formato, e_->nombre + " has no part " + parte, {Causa_Rechazo::Falta_Parte, e_->nombre, parte});
  zip_file_t* f = zip_fopen_index(e_->zip, i->second, 0);
  if (!f) {
    int codigo = zip_error_code_zip(zip_get_error(e_->zip));
    const bool cifrada = codigo == ZIP_ER_NOPASSWD || codigo == ZIP_ER_ENCRNOTSUPP;
    Fallo(cifrada ? Clase_Error::No_Admitido : Clase_Error::Formato,
          e_->nombre + ": the part " + parte + " cannot be unpacked: " + zip_strerror(e_->zip),
          {cifrada ? Causa_Rechazo::No_Admitido : Causa_Rechazo::Danado, e_->nombre, parte});
  }
  // Room for the size the entry states, within the limit: a false one only costs growth later.
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(e_->zip, i->second, 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE))
    bytes.reserve(size_t(std::min<uint64_t>(st.size, e_->limites.por_parte)));
  // A part read again counts once against the total, as the archive holds it once.
  const bool contar = !e_->contadas[i->second];
  char bloque[65536];
  for (;;) {
    zip_int64_t n = zip_fread(f, bloque, sizeof bloque);
    if (n < 0) {
      std::string texto = zip_file_strerror(f);
      zip_fclose(f);
      Fallo(Clase_Error::Formato, e_->nombre + " is damaged: the part " + parte + ": " + texto,
            {Causa_Rechazo::Danado, e_->nombre, parte});
    }
    if (n == 0) break;
    bytes.append(bloque, size_t(n));
    if (contar) e_->leidos += uint64_t(n);
    if (bytes.size() > e_->limites.por_parte) {
      zip_fclose(f);
      Fallo(Clase_Error::Limite, e_->nombre + ": the part " + parte + " unpacks to more than " +
                                     Megas(e_->limites.por_parte),
            {Causa_Rechazo::Demasiado_Grande, e_->nombre, parte});
    }
    if (e_->leidos > e_->limites.total) {
      zip_fclose(f);
      Fallo(Clase_Error::Limite, e_->nombre + " unpacks to more than " + Megas(e_->limites.total),
            {Causa_Rechazo::Demasiado_Grande, e_->nombre});
    }
  }
  int codigo = zip_fclose(f);
  if (codigo != 0)
    Fallo(Clase_Error::Formato, e_->nombre + " is damaged: the part " + parte + ": " + Texto_Error_Zip(codigo),
          {Causa_Rechazo::Danado, e_->nombre, parte});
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
