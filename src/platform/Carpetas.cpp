#include "Carpetas.h"

#include <fcntl.h>
#include <pwd.h>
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

std::string Carpeta_Programa() {
  std::string unica = Carpeta_Unica();
  return unica.empty() ? Carpeta_Recursos_De(Carpeta_Ejecutable()) : unica;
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
  mode_t modo = mode_t(modo_nuevo & 07777);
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
