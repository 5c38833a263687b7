#include "Mutex_Nombrado.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <mutex>

// One file descriptor and one owner count per name in the process: flock locks belong to an open
// file description, so two descriptors of the same file in one process would block each other.
struct Mutex_Nombrado::Estado {
  int fd = -1;
  std::recursive_mutex hilos;  // serialises threads of this process
  int cuenta = 0;              // nested takes by the owner
  ~Estado() {
    if (fd >= 0) close(fd);
  }
};

namespace {
std::mutex registro_cerrojo;
std::map<std::string, std::weak_ptr<Mutex_Nombrado::Estado>>& Registro() {
  static std::map<std::string, std::weak_ptr<Mutex_Nombrado::Estado>> r;
  return r;
}

bool Carpeta_Privada(const std::string& ruta) {
  if (mkdir(ruta.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st;
  // Refuse a folder someone else planted in /tmp.
  return lstat(ruta.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
         (st.st_mode & 0077) == 0;
}
}  // namespace

std::string Carpeta_Cerrojos() {
  const char* xdg = std::getenv("XDG_RUNTIME_DIR");
  if (xdg && *xdg) {
    struct stat st;
    if (stat(xdg, &st) == 0 && S_ISDIR(st.st_mode) && access(xdg, W_OK) == 0) return xdg;
  }
  std::string tmp = "/tmp/quelto-" + std::to_string(geteuid());
  return Carpeta_Privada(tmp) ? tmp : std::string();
}

Mutex_Nombrado::Mutex_Nombrado(const std::string& nombre) {
  std::lock_guard<std::mutex> g(registro_cerrojo);
  auto& r = Registro();
  estado_ = r[nombre].lock();
  if (estado_) return;
  estado_ = std::make_shared<Estado>();
  std::string carpeta = Carpeta_Cerrojos();
  if (!carpeta.empty()) {
    std::string ruta = carpeta + "/" + nombre;
    estado_->fd = open(ruta.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  }
  r[nombre] = estado_;
}

Mutex_Nombrado::~Mutex_Nombrado() = default;

bool Mutex_Nombrado::Valido() const { return estado_->fd >= 0; }

void Mutex_Nombrado::Bloquear() {
  if (!Valido()) return;
  estado_->hilos.lock();
  if (estado_->cuenta++ == 0) {
    while (flock(estado_->fd, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
}

void Mutex_Nombrado::Desbloquear() {
  if (!Valido() || estado_->cuenta == 0) return;
  if (--estado_->cuenta == 0) flock(estado_->fd, LOCK_UN);
  estado_->hilos.unlock();
}
