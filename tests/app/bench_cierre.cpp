// What a user waits for the program to end on SIGTERM or SIGINT (a log-out, a shut-down, a kill,
// Ctrl+C in a terminal): the real program, started offscreen on a folder of its own, is sent
// SIGTERM at moments through its start, and once with a message box open, and the time from the
// signal to the end of the process is measured. The moments count from when the program has its
// handler, its first step: before that, while the system loads its libraries, nothing of it has
// run and the signal ends it at once by the system's default (the time that takes is printed).
//
// Lines: for each moment, the median and the longest wait of its runs, then the box; the same
// again with one busy thread of normal priority per processor beside it. Targets: every wait
// under 0.5 s idle and under 1.5 s loaded; exits 1 when one is missed.
//
//   quelto-bench-cierre [--veces N] [--programa PATH]   (default 5 runs a moment, the build's program)
#include <fcntl.h>
#include <linux/sockios.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "Carpeta_Ejecucion.h"
#include "Carga_Bench.h"
#include "Instancia_Unica.h"

extern char** environ;

namespace {

constexpr double Objetivo_Quieta_s = 0.5, Objetivo_Cargada_s = 1.5;
constexpr int Momentos_ms[] = {0, 25, 50, 100, 200, 300, 400, 600, 800, 1000, 1250, 1500, 2000, 3000};

double Ahora() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

class Programa {
 public:
  Programa(std::string ejecutable, std::string carpeta)
      : ejecutable_(std::move(ejecutable)), carpeta_(std::move(carpeta)) {}
  std::string Socket() const { return ejecucion_.Socket(); }

  // Launches the program, its boxes logged (none stays open) or real ones.
  pid_t Lanzar(bool cajas_reales) {
    unlink(Socket().c_str());  // left by the last run, which a signal ended
    std::vector<std::string> entorno;
    for (char** e = environ; *e; ++e) {
      const std::string v = *e;
      if (v.rfind("DISPLAY=", 0) == 0 || v.rfind("WAYLAND_DISPLAY=", 0) == 0 || v.rfind("QUELTO_", 0) == 0 ||
          v.rfind("XDG_RUNTIME_DIR=", 0) == 0 || v.rfind("QT_QPA_PLATFORM=", 0) == 0)
        continue;
      entorno.push_back(v);
    }
    entorno.push_back("QT_QPA_PLATFORM=offscreen");
    entorno.push_back("QUELTO_CARPETA=" + carpeta_);
    entorno.push_back("QUELTO_PUERTOS=" + ejecucion_.Ruta());
    entorno.push_back("XDG_RUNTIME_DIR=" + ejecucion_.Ruta());
    if (!cajas_reales) entorno.push_back("QUELTO_DIALOGOS=" + carpeta_ + "/dialogos.log");
    std::vector<char*> env;
    for (auto& v : entorno) env.push_back(v.data());
    env.push_back(nullptr);
    std::string nombre = ejecutable_;
    char* argv[] = {nombre.data(), nullptr};
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_addopen(&acciones, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&acciones, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, ejecutable_.c_str(), &acciones, nullptr, argv, env.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&acciones);
    return pid;
  }

 private:
  std::string ejecutable_, carpeta_;
  Carpeta_Ejecucion ejecucion_;
};

// Waits until the process has its SIGTERM handler; false when it ended first.
bool Esperar_Manejador(pid_t pid) {
  const std::string ruta = "/proc/" + std::to_string(pid) + "/status";
  for (;;) {
    FILE* f = std::fopen(ruta.c_str(), "r");
    if (!f) return false;
    char linea[256];
    bool con_manejador = false, vivo = true;
    while (std::fgets(linea, sizeof linea, f)) {
      if (!std::strncmp(linea, "State:", 6) && std::strchr(linea, 'Z')) vivo = false;
      if (!std::strncmp(linea, "SigCgt:", 7))
        con_manejador = (std::strtoull(linea + 7, nullptr, 16) >> (SIGTERM - 1)) & 1;
    }
    std::fclose(f);
    if (con_manejador) return true;
    if (!vivo) return false;
    usleep(500);
  }
}

struct Fin {
  double segundos = 0;
  bool por_defecto = false;  // ended by the signal's default action, before it had a handler
  bool fallo = false;        // did not end cleanly
};

Fin Terminar(pid_t pid) {
  Fin f;
  const double t0 = Ahora();
  kill(pid, SIGTERM);
  int estado = 0;
  while (waitpid(pid, &estado, 0) < 0 && errno == EINTR) {
  }
  f.segundos = Ahora() - t0;
  f.por_defecto = WIFSIGNALED(estado) && WTERMSIG(estado) == SIGTERM;
  f.fallo = !f.por_defecto && !(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
  return f;
}

// The hand-over of a file that does not exist, which the running program answers with a box
// that nobody closes; returns once the program has taken it (the box opens in its next round of
// events).
int Abrir_Caja(const Programa& p) {
  while (access(p.Socket().c_str(), F_OK) != 0) usleep(5000);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un dir{};
  dir.sun_family = AF_UNIX;
  std::snprintf(dir.sun_path, sizeof dir.sun_path, "%s", p.Socket().c_str());
  if (connect(fd, reinterpret_cast<sockaddr*>(&dir), sizeof dir) != 0) return fd;
  const QByteArray trama = Trama_Entrega("/no/existe.Q7X");
  if (write(fd, trama.constData(), size_t(trama.size())) != trama.size()) return fd;
  int sin_leer = 1;
  while (ioctl(fd, SIOCOUTQ, &sin_leer) == 0 && sin_leer > 0) usleep(2000);
  return fd;
}

struct Resumen {
  double mas_largo = 0;
  int fallos = 0;
  std::vector<double> cargas;  // launch to handler
};

void Linea(const char* que, std::vector<Fin> fines, int por_defecto, Resumen& r) {
  std::sort(fines.begin(), fines.end(), [](const Fin& a, const Fin& b) { return a.segundos < b.segundos; });
  if (fines.empty()) {
    std::printf("  %-28s every run ended by the default action (%d)\n", que, por_defecto);
    return;
  }
  const double mediana = fines[fines.size() / 2].segundos, largo = fines.back().segundos;
  int fallos = 0;
  for (const Fin& f : fines) fallos += f.fallo;
  r.mas_largo = std::max(r.mas_largo, largo);
  r.fallos += fallos;
  std::printf("  %-28s median %6.0f ms  longest %6.0f ms", que, mediana * 1000, largo * 1000);
  if (por_defecto) std::printf("  (%d ended by the default action)", por_defecto);
  if (fallos) std::printf("  %d NOT ENDED CLEANLY", fallos);
  std::printf("\n");
}

Resumen Serie(const std::string& ejecutable, const std::string& carpeta, int veces) {
  Resumen r;
  Programa p(ejecutable, carpeta);
  auto lanzar = [&](bool cajas_reales) {
    const double t0 = Ahora();
    const pid_t pid = p.Lanzar(cajas_reales);
    if (pid >= 0 && Esperar_Manejador(pid)) r.cargas.push_back(Ahora() - t0);
    return pid;
  };
  for (int momento : Momentos_ms) {
    std::vector<Fin> fines;
    int por_defecto = 0;
    for (int i = 0; i < veces; ++i) {
      const pid_t pid = lanzar(false);
      if (pid < 0) return {1e9, 1, {}};
      std::this_thread::sleep_for(std::chrono::milliseconds(momento));
      const Fin f = Terminar(pid);
      if (f.por_defecto) ++por_defecto;
      else fines.push_back(f);
    }
    char que[64];
    std::snprintf(que, sizeof que, "%d ms after its handler:", momento);
    Linea(que, fines, por_defecto, r);
  }
  std::vector<Fin> fines;
  for (int i = 0; i < veces; ++i) {
    const pid_t pid = lanzar(true);
    if (pid < 0) return {1e9, 1, {}};
    const int fd = Abrir_Caja(p);
    fines.push_back(Terminar(pid));
    close(fd);
  }
  Linea("a message box open:", fines, 0, r);
  std::sort(r.cargas.begin(), r.cargas.end());
  if (!r.cargas.empty())
    std::printf("  (from launch to the handler, while the system loads the program: median %.0f ms, "
                "longest %.0f ms)\n",
                r.cargas[r.cargas.size() / 2] * 1000, r.cargas.back() * 1000);
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  int veces = 5;
  std::string programa = QUELTO_EJECUTABLE;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--veces") && i + 1 < argc) veces = std::max(1, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--programa") && i + 1 < argc) programa = argv[++i];
    else {
      std::fprintf(stderr, "usage: %s [--veces N] [--programa PATH]\n", argv[0]);
      return 2;
    }
  }
  char plantilla[] = "/tmp/quelto-bench-cierre-XXXXXX";
  if (!mkdtemp(plantilla)) return 2;
  const std::string carpeta = plantilla;

  std::printf("quelto-bench-cierre: from SIGTERM to the end of %s, %d runs a moment\n", programa.c_str(), veces);
  std::printf("idle:\n");
  const Resumen quieta = Serie(programa, carpeta + "/quieta", veces);
  const int hilos = int(std::thread::hardware_concurrency());
  std::printf("with %d busy threads beside it:\n", hilos);
  Resumen cargada;
  {
    Carga carga(hilos);
    cargada = Serie(programa, carpeta + "/cargada", veces);
  }
  std::filesystem::remove_all(carpeta);

  const bool bien = quieta.fallos == 0 && cargada.fallos == 0 && quieta.mas_largo < Objetivo_Quieta_s &&
                    cargada.mas_largo < Objetivo_Cargada_s;
  std::printf("longest wait %.0f ms idle (target %.0f), %.0f ms loaded (target %.0f)%s: %s\n",
              quieta.mas_largo * 1000, Objetivo_Quieta_s * 1000, cargada.mas_largo * 1000,
              Objetivo_Cargada_s * 1000, quieta.fallos + cargada.fallos ? ", some runs did not end cleanly" : "",
              bien ? "met" : "MISSED");
  return bien ? 0 : 1;
}
