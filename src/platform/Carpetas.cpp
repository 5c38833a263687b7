#include "Carpetas.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>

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

std::string Carpeta_Elegida() {
  const char* otra = std::getenv("QUELTO_CARPETA");
  if (otra && *otra) return Con_Barra(otra);
  return Carpeta_Ejecutable();
}

}  // namespace

std::string Carpeta_Programa() { return Carpeta_Elegida(); }
std::string Carpeta_Datos() { return Carpeta_Elegida(); }

void Iniciar_Carpetas() {
  Fichero_Configuracion = Carpeta_Datos() + "Configuracion.ini";
  Fichero_Idioma = Carpeta_Programa() + "Idioma.ini";
}

int Abrir_Temporal(const std::string& ruta) {
  // O_NONBLOCK keeps a planted FIFO from blocking the open; it is cleared once the file is known
  // to be a regular one.
  int fd = open(ruta.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
  if (fd < 0) return -1;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || fchmod(fd, 0600) != 0 || ftruncate(fd, 0) != 0 ||
      fcntl(fd, F_SETFL, 0) != 0) {
    close(fd);
    return -1;
  }
  return fd;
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

bool Leer_Fichero_Entero(const std::string& ruta, std::string& datos) {
  int fd = open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  datos.clear();
  char buf[65536];
  for (;;) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int e = errno;
      close(fd);
      errno = e;
      return false;
    }
    if (n == 0) break;
    datos.append(buf, size_t(n));
  }
  close(fd);
  return true;
}

bool Reemplazar_Fichero(const std::string& ruta, const std::string& datos, unsigned modo_nuevo) {
  std::error_code error;
  std::filesystem::path destino(ruta);
  if (std::filesystem::is_symlink(destino, error)) {
    auto real = std::filesystem::canonical(destino, error);
    if (error) return false;
    destino = real;
  }
  mode_t modo = static_cast<mode_t>(modo_nuevo & 07777);
  struct stat st;
  if (stat(destino.c_str(), &st) == 0) modo = st.st_mode & 07777;

  std::string temporal;
  std::filesystem::path carpeta = destino.parent_path();
  if (carpeta.empty()) carpeta = ".";
  std::string prefijo = (carpeta / ("." + destino.filename().string() + ".")).string();
  int fd = Crear_Temporal_Unico(prefijo, temporal);
  if (fd < 0) return false;
  bool bien = Escribir_Todo(fd, datos) && fchmod(fd, modo) == 0 && fsync(fd) == 0;
  bien = close(fd) == 0 && bien;
  if (bien && rename(temporal.c_str(), destino.c_str()) == 0) return true;
  unlink(temporal.c_str());
  return false;
}
