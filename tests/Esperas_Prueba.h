// The tests' waits on other processes and on the program. Each ends at the event it waits for;
// the bound only ends a test whose program hangs, and is a minute because a machine busy with
// other work can stall a process for seconds. No test times a speed: what must be quick has a
// benchmark.
//
//   ASSERT_TRUE(programa.waitForFinished(Limite_Espera_Ms));
//   ASSERT_TRUE(Esperar_Texto_En_Fichero(registro, "does not exist"));
#pragma once
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

constexpr int Limite_Espera_Ms = 60000;

// Waits until `hecho()` holds; false only when the bound passed first. With `carpeta`, the
// changes in that folder (a file made, written, renamed or removed) are what can make it hold,
// and the wait wakes on them; without, it looks again every few milliseconds.
inline bool Esperar_Hasta(const std::function<bool()>& hecho, const std::string& carpeta = {},
                          int limite_ms = Limite_Espera_Ms) {
  const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(limite_ms);
  int avisos = -1;
  if (!carpeta.empty()) {
    avisos = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (avisos >= 0 &&
        inotify_add_watch(avisos, carpeta.c_str(),
                          IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO | IN_DELETE) < 0) {
      close(avisos);
      avisos = -1;
    }
  }
  bool cumplido;
  // Watched before the first look, so that no change between them is missed.
  while (!(cumplido = hecho())) {
    const auto queda = std::chrono::duration_cast<std::chrono::milliseconds>(fin - std::chrono::steady_clock::now());
    if (queda.count() <= 0) break;
    if (avisos >= 0) {
      pollfd p{avisos, POLLIN, 0};
      if (poll(&p, 1, int(queda.count())) > 0) {
        char buf[4096];
        while (read(avisos, buf, sizeof buf) > 0) {
        }
      }
    } else {
      usleep(5000);
    }
  }
  if (avisos >= 0) close(avisos);
  return cumplido;
}

inline std::string Leer_Todo(const std::string& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

inline std::string Carpeta_De(const std::string& ruta) {
  const size_t barra = ruta.rfind('/');
  return barra == std::string::npos ? "." : ruta.substr(0, barra + (barra == 0));
}

// Waits until the file holds `texto`, waking at every change in its folder.
inline bool Esperar_Texto_En_Fichero(const std::string& ruta, const std::string& texto,
                                     int limite_ms = Limite_Espera_Ms) {
  return Esperar_Hasta([&] { return Leer_Todo(ruta).find(texto) != std::string::npos; },
                       Carpeta_De(ruta), limite_ms);
}

// Waits until the file (a socket, a log) exists.
inline bool Esperar_Fichero(const std::string& ruta, int limite_ms = Limite_Espera_Ms) {
  return Esperar_Hasta([&] { return access(ruta.c_str(), F_OK) == 0; }, Carpeta_De(ruta), limite_ms);
}

// Waits until the process has its own SIGTERM handler (its start is far enough along to keep a
// signal rather than die of it). /proc has no event for it: it is looked at again and again.
inline bool Esperar_Que_Atienda_SIGTERM(long pid, int limite_ms = Limite_Espera_Ms) {
  return Esperar_Hasta(
      [pid] {
        std::ifstream estado("/proc/" + std::to_string(pid) + "/status");
        for (std::string linea; std::getline(estado, linea);)
          if (linea.rfind("SigCgt:", 0) == 0)
            return ((std::stoull(linea.substr(7), nullptr, 16) >> (SIGTERM - 1)) & 1) != 0;
        return false;
      },
      {}, limite_ms);
}
