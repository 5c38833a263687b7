#include "Puertos_COM.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <set>

#include "Carpetas.h"

namespace {
std::string Ruta_Por_Defecto(int n) {
  if (n >= 1 && n <= 4) return "/dev/ttyS" + std::to_string(n - 1);
  if (n >= 5 && n <= 12) return "/dev/ttyUSB" + std::to_string(n - 5);
  if (n >= 13 && n <= 16) return "/dev/ttyACM" + std::to_string(n - 13);
  return {};
}

std::string Recortar(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return {};
  size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

// A terminal device, told by its numbers without opening it (opening a serial port raises its
// modem lines): pseudo-terminal slaves have majors 136-143, every other terminal is in sysfs's
// tty class.
bool Es_Terminal(dev_t dispositivo) {
  unsigned mayor = major(dispositivo), menor = minor(dispositivo);
  if (mayor >= 136 && mayor <= 143) return true;
  char clase[256];
  std::string enlace =
      "/sys/dev/char/" + std::to_string(mayor) + ":" + std::to_string(menor) + "/subsystem";
  ssize_t n = readlink(enlace.c_str(), clase, sizeof clase - 1);
  if (n <= 0) return false;
  std::string c(clase, size_t(n));
  return c.size() >= 4 && c.compare(c.size() - 4, 4, "/tty") == 0;
}

// A ttyS node whose driver found no UART reports type 0 (unknown) in sysfs.
bool Tiene_Uart(const std::string& dispositivo) {
  char real[4096];
  if (!realpath(dispositivo.c_str(), real)) return false;
  std::string nombre = real;
  nombre = nombre.substr(nombre.rfind('/') + 1);
  if (nombre.rfind("ttyS", 0) != 0) return true;
  std::ifstream tipo("/sys/class/tty/" + nombre + "/type");
  int t = -1;
  if (!(tipo >> t)) return true;  // no sysfs entry: cannot tell, take it as real
  return t != 0;
}
std::string Ruta_Real(const std::string& ruta) {
  char real[PATH_MAX];
  return realpath(ruta.c_str(), real) ? std::string(real) : std::string();
}

// The entry of the folder that leads to the same device, the first by name; empty when none.
std::string Nombre_En_Carpeta(const std::string& dispositivo, const std::string& carpeta) {
  const std::string real = Ruta_Real(dispositivo);
  if (real.empty()) return {};
  std::set<std::string> nombres;
  if (DIR* d = opendir(carpeta.c_str())) {
    while (dirent* e = readdir(d))
      if (e->d_name[0] != '.') nombres.insert(e->d_name);
    closedir(d);
  }
  for (const std::string& n : nombres)
    if (Ruta_Real(carpeta + "/" + n) == real) return n;
  return {};
}
}  // namespace

std::string Carpeta_Puertos() {
  const char* p = std::getenv("QUELTO_PUERTOS");
  if (p && *p) return p;
  return Carpeta_Datos() + "puertos";  // the data folder ends with "/"
}

std::string Ruta_Puerto_COM(int numero) {
  std::string entrada = Carpeta_Puertos() + "/COM" + std::to_string(numero);
  struct stat st;
  if (lstat(entrada.c_str(), &st) == 0) {
    if (S_ISLNK(st.st_mode)) {
      char destino[4096];
      ssize_t n = readlink(entrada.c_str(), destino, sizeof destino - 1);
      if (n > 0) {
        std::string d(destino, size_t(n));
        return d[0] == '/' ? d : Carpeta_Puertos() + "/" + d;
      }
    } else if (S_ISREG(st.st_mode)) {
      // A file that holds a device's path: a path and its line end at most, else none.
      std::string texto;
      if (Leer_Fichero_Entero(entrada, texto, PATH_MAX + 2)) {
        const std::string linea = Recortar(texto.substr(0, texto.find('\n')));
        if (!linea.empty()) return linea;
      }
    }
  }
  return Ruta_Por_Defecto(numero);
}

bool Puerto_COM_Existe(int numero) {
  std::string ruta = Ruta_Puerto_COM(numero);
  struct stat st;
  if (ruta.empty() || stat(ruta.c_str(), &st) != 0 || !S_ISCHR(st.st_mode) ||
      !Es_Terminal(st.st_rdev))
    return false;
  return Tiene_Uart(ruta);
}

std::vector<int> Puertos_COM_Existentes() {
  std::set<int> candidatos;
  for (int n = 1; n <= 16; ++n) candidatos.insert(n);
  if (DIR* d = opendir(Carpeta_Puertos().c_str())) {
    while (dirent* e = readdir(d)) {
      std::string nombre = e->d_name;
      if (nombre.size() > 3 && nombre.compare(0, 3, "COM") == 0 &&
          nombre.find_first_not_of("0123456789", 3) == std::string::npos && nombre.size() < 8)
        candidatos.insert(std::atoi(nombre.c_str() + 3));
    }
    closedir(d);
  }
  std::vector<int> existentes;
  for (int n : candidatos)
    if (n > 0 && Puerto_COM_Existe(n)) existentes.push_back(n);
  return existentes;
}

std::string Descripcion_Puerto_COM(int numero, const std::string& carpeta_por_id) {
  const std::string ruta = Ruta_Puerto_COM(numero);
  if (ruta.empty()) return {};
  const std::string nombre = Nombre_En_Carpeta(ruta, carpeta_por_id);
  return nombre.empty() ? ruta : nombre;
}
