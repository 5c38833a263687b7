#include "Carpetas.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>

#include "Globales.h"

namespace {

std::string Con_Barra(std::string carpeta) {
  if (carpeta.empty() || carpeta.back() != '/') carpeta += '/';
  return carpeta;
}

std::string Carpeta_Ejecutable() {
  char ruta[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", ruta, sizeof ruta - 1);
  if (n <= 0) return "./";
  std::string r(ruta, size_t(n));
  return Con_Barra(r.substr(0, r.rfind('/')));
}

// $QUELTO_CARPETA, or empty when it is not set.
std::string Carpeta_Unica() {
  const char* otra = std::getenv("QUELTO_CARPETA");
  if (otra && *otra) return Con_Barra(otra);
  return {};
}

bool Es_Carpeta(const std::string& ruta) {
  struct stat st;
  return stat(ruta.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string Carpeta_Personal() {
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') return pw->pw_dir;
  return "/tmp";
}

// Creates every missing folder of the path, each readable by the user only; folders that exist
// keep their modes.
void Crear_Carpeta_Privada(const std::string& carpeta) {
  if (Es_Carpeta(carpeta)) return;
  for (size_t fin = carpeta.find('/', 1); fin != std::string::npos; fin = carpeta.find('/', fin + 1)) {
    const std::string parte = carpeta.substr(0, fin);
    if (mkdir(parte.c_str(), 0700) != 0 && errno != EEXIST) return;
  }
}

}  // namespace

std::string Carpeta_Recursos_De(const std::string& carpeta_ejecutable) {
  const std::string instalada = Con_Barra(carpeta_ejecutable) + QUELTO_RECURSOS_DESDE_BIN;
  if (Es_Carpeta(instalada)) {
    std::error_code e;
    const auto limpia = std::filesystem::weakly_canonical(instalada, e);
    return Con_Barra(e ? instalada : limpia.string());
  }
  return Con_Barra(carpeta_ejecutable);
}

std::string Carpeta_Programa() { return Carpeta_Recursos_De(Carpeta_Ejecutable()); }

std::string Fichero_Programa(const std::string& nombre) {
  const std::string unica = Carpeta_Unica();
  if (!unica.empty()) {
    std::error_code e;
    if (std::filesystem::exists(unica + nombre, e)) return unica + nombre;
  }
  return Carpeta_Programa() + nombre;
}

std::string Carpeta_Datos() {
  std::string unica = Carpeta_Unica();
  if (!unica.empty()) return unica;
  // A relative $XDG_DATA_HOME is invalid and ignored, as the base-directory rules say.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const std::string base = xdg && xdg[0] == '/' ? std::string(xdg) : Con_Barra(Carpeta_Personal()) + ".local/share";
  const std::string carpeta = Con_Barra(base) + "quelto/";
  Crear_Carpeta_Privada(carpeta);
  return carpeta;
}

void Iniciar_Carpetas() {
  Fichero_Configuracion = Carpeta_Datos() + "Configuracion.ini";
  Fichero_Idioma = Fichero_Programa("Idioma.ini");
}

int Crear_Temporal_Unico(const std::string& prefijo, std::string& ruta) {
  std::string plantilla = prefijo + "XXXXXX";
  int fd = mkostemp(plantilla.data(), O_CLOEXEC);  // O_EXCL and mode 0600
  if (fd >= 0) ruta = plantilla;
  return fd;
}

bool Escribir_Todo(int fd, const std::string& datos) {
  size_t hecho = 0;
  while (hecho < datos.size()) {
    ssize_t n = write(fd, datos.data() + hecho, datos.size() - hecho);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    hecho += size_t(n);
  }
  return true;
}

int Abrir_Fichero_Lectura(const std::string& ruta, size_t maximo, uint64_t* tamano) {
  // A path that already shows something else than a file is not opened at all: opening a device
  // can do things of its own (a serial line's control lines, a tape's rewind).
  struct stat st;
  if (stat(ruta.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    errno = Error_No_Regular;
    return -1;
  }
  // O_NONBLOCK: what takes the path's place meanwhile (a FIFO) must not hang the open either;
  // it is refused below. Reads of a regular file do not heed the flag.
  const int fd = open(ruta.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return -1;
  int error = 0;
  if (fstat(fd, &st) != 0)
    error = errno;
  else if (!S_ISREG(st.st_mode))
    error = Error_No_Regular;
  else if (static_cast<uintmax_t>(st.st_size) > maximo)
    error = EFBIG;
  if (error != 0) {
    close(fd);
    errno = error;
    return -1;
  }
  if (tamano) *tamano = static_cast<uint64_t>(st.st_size);
  return fd;
}

bool Leer_Fichero_Entero(const std::string& ruta, std::string& datos, size_t maximo) {
  datos.clear();
  uint64_t tamano = 0;
  const int fd = Abrir_Fichero_Lectura(ruta, maximo, &tamano);
  if (fd < 0) return false;
  auto fallo = [&](int e) {
    close(fd);
    datos.clear();
    datos.shrink_to_fit();
    errno = e;
    return false;
  };
  datos.reserve(static_cast<size_t>(tamano));
  char buf[65536];
  for (;;) {
    // One byte past the bound is asked for, so that a file grown beyond it is seen.
    const size_t falta = maximo - datos.size();
    ssize_t n = read(fd, buf, falta < sizeof buf ? falta + 1 : sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fallo(errno);
    if (n == 0) break;
    if (static_cast<size_t>(n) > falta) return fallo(EFBIG);
    datos.append(buf, size_t(n));
  }
  close(fd);
  return true;
}

Fichero_Leido::Fichero_Leido(const std::string& ruta, size_t maximo) {
  if (!Leer_Fichero_Entero(ruta, datos_, maximo)) {
    error_ = errno;
    return;
  }
  // A stream over no bytes at all reads as an empty file.
  static char vacio[1];
  flujo_ = datos_.empty() ? fmemopen(vacio, 0, "rb") : fmemopen(datos_.data(), datos_.size(), "rb");
  if (!flujo_) error_ = errno;
}

Fichero_Leido::~Fichero_Leido() {
  if (flujo_) std::fclose(flujo_);
}

namespace {

// The permissions a new file of the user's gets: what open(2) with 0666 would give.
mode_t Modo_Nuevo() {
  const mode_t mascara = umask(0);
  umask(mascara);
  return 0666 & ~mascara;
}

// Flushes a folder, so that a rename in it survives a power cut.
void Sincronizar_Carpeta(const std::filesystem::path& carpeta) {
  int fd = open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// The name of the file a temporary ".<name>.<pid>.XXXXXX" stands for, and its writer; false for
// a name of any other shape.
bool Es_Temporal(const std::string& entrada, std::string& nombre, pid_t& pid) {
  constexpr size_t kSufijo = 7;  // ".XXXXXX"
  if (entrada.size() < 1 + 1 + 2 + kSufijo || entrada[0] != '.') return false;
  const size_t fin_pid = entrada.size() - kSufijo;
  if (entrada[fin_pid] != '.') return false;
  for (size_t i = fin_pid + 1; i < entrada.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(entrada[i]))) return false;
  const size_t punto = entrada.rfind('.', fin_pid - 1);
  if (punto == std::string::npos || punto < 2 || punto + 1 == fin_pid || fin_pid - punto > 11)
    return false;
  long numero = 0;
  for (size_t i = punto + 1; i < fin_pid; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(entrada[i]))) return false;
    numero = numero * 10 + (entrada[i] - '0');
  }
  if (numero <= 0 || numero > INT_MAX) return false;
  nombre = entrada.substr(1, punto - 1);
  pid = static_cast<pid_t>(numero);
  return true;
}

// The temporaries of the atomic writes open now, for Borrar_Temporales_En_Curso.
std::mutex temporales_mutex;
std::set<std::string> temporales_en_curso;

void Anotar_En_Curso(const std::string& temporal) {
  const std::lock_guard<std::mutex> cerrojo(temporales_mutex);
  temporales_en_curso.insert(temporal);
}

void Quitar_En_Curso(const std::string& temporal) {
  const std::lock_guard<std::mutex> cerrojo(temporales_mutex);
  temporales_en_curso.erase(temporal);
}

}  // namespace

void Borrar_Temporales_En_Curso() {
  const std::lock_guard<std::mutex> cerrojo(temporales_mutex);
  for (const std::string& temporal : temporales_en_curso) unlink(temporal.c_str());
  temporales_en_curso.clear();
}

int Borrar_Temporales_Huerfanos(const std::string& carpeta, const std::string& nombre) {
  DIR* d = opendir(carpeta.empty() ? "." : carpeta.c_str());
  if (!d) return 0;
  int borrados = 0;
  while (dirent* e = readdir(d)) {
    std::string de;
    pid_t pid;
    if (!Es_Temporal(e->d_name, de, pid) || (!nombre.empty() && de != nombre)) continue;
    if (pid == getpid() || kill(pid, 0) == 0 || errno != ESRCH) continue;  // its writer may run
    struct stat st;
    if (fstatat(dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
        st.st_uid != geteuid())
      continue;
    if (unlinkat(dirfd(d), e->d_name, 0) == 0) ++borrados;
  }
  closedir(d);
  return borrados;
}

// The stream buffer of an atomic write: bytes gathered in blocks and written to the temporary's
// descriptor; a failed write is remembered and fails the commit.
class Escritura_Atomica::Buffer : public std::streambuf {
 public:
  explicit Buffer(int fd) : fd_(fd) { setp(bloque_, bloque_ + sizeof bloque_); }
  bool Vaciar() {
    const std::ptrdiff_t n = pptr() - pbase();
    if (n > 0 && !fallo_) {
      if (!Escribir_Todo(fd_, std::string(pbase(), static_cast<size_t>(n)))) {
        fallo_ = true;
        error_ = errno;
      }
    }
    setp(bloque_, bloque_ + sizeof bloque_);
    return !fallo_;
  }
  bool Fallo() const { return fallo_; }
  int Error() const { return error_; }

 protected:
  int_type overflow(int_type c) override {
    if (!Vaciar()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }
  int sync() override { return Vaciar() ? 0 : -1; }
  // A writer that goes back to finish what it wrote (a zip part's header) seeks in the file.
  pos_type seekoff(off_type desplazamiento, std::ios_base::seekdir dir, std::ios_base::openmode) override {
    if (!Vaciar()) return pos_type(off_type(-1));
    const int desde = dir == std::ios_base::beg ? SEEK_SET : dir == std::ios_base::cur ? SEEK_CUR : SEEK_END;
    const off_t posicion = lseek(fd_, static_cast<off_t>(desplazamiento), desde);
    if (posicion < 0) {
      fallo_ = true;
      error_ = errno;
      return pos_type(off_type(-1));
    }
    return pos_type(off_type(posicion));
  }
  pos_type seekpos(pos_type posicion, std::ios_base::openmode modo) override {
    return seekoff(off_type(posicion), std::ios_base::beg, modo);
  }

 private:
  int fd_;
  bool fallo_ = false;
  int error_ = 0;
  char bloque_[1 << 16];
};

Escritura_Atomica::Escritura_Atomica(const std::string& ruta, Modo_Fichero modo)
    : flujo_(nullptr) {
  std::error_code error;
  std::filesystem::path destino(ruta);
  if (modo != Modo_Fichero::Privado && std::filesystem::is_symlink(destino, error)) {
    auto real = std::filesystem::canonical(destino, error);
    if (error) {
      error_ = error.value();
      return;
    }
    destino = real;
  }
  // Only a regular file is ever replaced: a device, a folder or a FIFO named as a document stays.
  permisos_ = modo == Modo_Fichero::Ajustes ? mode_t(0600) : Modo_Nuevo();
  struct stat st;
  const bool existe = (modo == Modo_Fichero::Privado ? lstat(destino.c_str(), &st)
                                                      : stat(destino.c_str(), &st)) == 0;
  if (existe && !S_ISREG(st.st_mode) && !(modo == Modo_Fichero::Privado && S_ISLNK(st.st_mode))) {
    error_ = EINVAL;
    return;
  }
  if (modo == Modo_Fichero::Privado)
    permisos_ = 0600;
  else if (existe)
    permisos_ = st.st_mode & 07777;

  std::filesystem::path carpeta = destino.parent_path();
  if (carpeta.empty()) carpeta = ".";
  const std::string nombre = destino.filename().string();
  Borrar_Temporales_Huerfanos(carpeta.string(), nombre);
  const std::string prefijo =
      (carpeta / ("." + nombre + "." + std::to_string(getpid()) + ".")).string();
  fd_ = Crear_Temporal_Unico(prefijo, temporal_);
  if (fd_ < 0) {
    error_ = errno;
    return;
  }
  Anotar_En_Curso(temporal_);
  destino_ = destino.string();
  carpeta_ = carpeta.string();
  buffer_ = std::make_unique<Buffer>(fd_);
  flujo_.rdbuf(buffer_.get());
}

Escritura_Atomica::~Escritura_Atomica() { Abandonar(); }

void Escritura_Atomica::Abandonar() {
  if (fd_ < 0) return;
  flujo_.rdbuf(nullptr);
  close(fd_);
  fd_ = -1;
  Quitar_En_Curso(temporal_);
  unlink(temporal_.c_str());
}

bool Escritura_Atomica::Confirmar() { return Confirmar(nullptr); }

bool Escritura_Atomica::Confirmar(const std::function<bool(int fd)>& entero) {
  if (fd_ < 0) {
    errno = error_ ? error_ : EBADF;
    return false;
  }
  flujo_.flush();
  bool bien = buffer_->Vaciar() && !flujo_.bad();
  int e = bien ? 0 : (buffer_->Error() ? buffer_->Error() : EIO);
  if (bien) {
    // fsync reports what went wrong writing the file back since this descriptor was opened,
    // through whichever handle wrote it.
    bien = fchmod(fd_, permisos_) == 0 && fsync(fd_) == 0;
    if (!bien) e = errno;
  }
  if (bien && entero && !entero(fd_)) {
    bien = false;
    e = EIO;
  }
  flujo_.rdbuf(nullptr);
  if (close(fd_) != 0 && bien) {
    bien = false;
    e = errno;
  }
  fd_ = -1;
  Quitar_En_Curso(temporal_);
  if (bien && rename(temporal_.c_str(), destino_.c_str()) == 0) {
    Sincronizar_Carpeta(carpeta_);
    return true;
  }
  if (bien) e = errno;
  unlink(temporal_.c_str());
  error_ = e;
  errno = e;
  return false;
}

bool Reemplazar_Fichero(const std::string& ruta, const std::string& datos, Modo_Fichero modo) {
  Escritura_Atomica escritura(ruta, modo);
  if (!escritura.Abierta()) {
    errno = escritura.Error();
    return false;
  }
  escritura.Flujo().write(datos.data(), static_cast<std::streamsize>(datos.size()));
  return escritura.Confirmar();
}
