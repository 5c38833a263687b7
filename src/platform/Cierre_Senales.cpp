#include "Cierre_Senales.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>

namespace {

int tubo[2] = {-1, -1};  // written by the handler, read by the event loop
std::function<void()> accion;
bool recibida = false;

void Manejador(int) {
  int e = errno;
  char c = 1;
  [[maybe_unused]] ssize_t n = write(tubo[1], &c, 1);
  errno = e;
}

}  // namespace

void Cerrar_Al_Recibir_Senal(std::function<void()> cerrar) {
  accion = std::move(cerrar);
  if (tubo[0] >= 0) return;
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, tubo) != 0) return;
  auto* aviso = new QSocketNotifier(tubo[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(aviso, &QSocketNotifier::activated, [] {
    char buf[64];
    while (read(tubo[0], buf, sizeof buf) > 0) {
    }
    recibida = true;
    if (accion) accion();
  });
  struct sigaction sa = {};
  sa.sa_handler = Manejador;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
}

bool Senal_De_Cierre_Recibida() { return recibida; }

int Descriptor_Senal_Cierre() { return tubo[0]; }
