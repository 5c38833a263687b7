#include "Cierre_Senales.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <chrono>

#include "Reloj.h"

namespace {

int tubo[2] = {-1, -1};  // written by the handler, read by the event loop
std::function<void()> accion;
volatile sig_atomic_t recibida = 0;

void Manejador(int) {
  int e = errno;
  recibida = 1;
  char c = 1;
  [[maybe_unused]] ssize_t n = write(tubo[1], &c, 1);
  errno = e;
}

}  // namespace

void Retener_Senales_De_Cierre() {
  if (tubo[0] >= 0) return;
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, tubo) != 0) return;
  struct sigaction sa = {};
  sa.sa_handler = Manejador;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
}

void Cerrar_Al_Recibir_Senal(std::function<void()> cerrar) {
  accion = std::move(cerrar);
  static bool con_aviso = false;
  if (con_aviso) return;
  Retener_Senales_De_Cierre();
  if (tubo[0] < 0) return;
  con_aviso = true;
  auto* aviso = new QSocketNotifier(tubo[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(aviso, &QSocketNotifier::activated, [] {
    char buf[64];
    while (read(tubo[0], buf, sizeof buf) > 0) {
    }
    if (accion) accion();
  });
  // A signal kept from before the event loop existed has left its byte: it wakes the loop too.
}

bool Senal_De_Cierre_Recibida() { return recibida != 0; }

short Esperar_Descriptor_O_Senal(int fd, short eventos, int ms) {
  if (recibida) return 0;
  if (tubo[0] < 0) return Reloj_Programa().Esperar_Descriptor(fd, eventos, ms);
  // Two descriptors at once, which the program's clock does not wait on: only the start's
  // hand-over uses this, before any test clock could be in place.
  const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    const auto queda =
        std::chrono::duration_cast<std::chrono::milliseconds>(fin - std::chrono::steady_clock::now()).count();
    if (recibida || queda <= 0) return 0;
    pollfd p[2] = {{fd, eventos, 0}, {tubo[0], POLLIN, 0}};
    const int r = poll(p, 2, int(queda));
    if (recibida) return 0;
    if (r > 0 && p[0].revents) return p[0].revents;
  }
}

bool Esperar_Senal_De_Cierre(int ms) {
  if (!recibida && tubo[0] >= 0) Reloj_Programa().Esperar_Descriptor(tubo[0], POLLIN, ms);
  else if (!recibida) Pausar(ms);
  return recibida != 0;
}

int Descriptor_Senal_Cierre() { return tubo[0]; }
