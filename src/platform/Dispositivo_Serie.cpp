#include "Dispositivo_Serie.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "Reloj.h"

namespace {
speed_t Velocidad(uint32_t baudios) {
  switch (baudios) {
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    case 230400: return B230400;
    case 460800: return B460800;
    case 921600: return B921600;
    default: return B115200;
  }
}

tcflag_t Tam_Byte(int bits) {
  switch (bits) {
    case 5: return CS5;
    case 6: return CS6;
    case 7: return CS7;
    default: return CS8;
  }
}

// Waits for `eventos`; a closed, hung-up or failed device pauses instead, so a caller's loop never
// spins.
bool Esperar(int fd, short eventos, int ms) {
  if (fd >= 0 && Reloj_Programa().Esperar_Descriptor(fd, eventos, ms)) return true;
  if (ms <= 0) return false;
  pollfd p{fd, eventos, 0};
  if (fd < 0 || poll(&p, 1, 0) > 0) Pausar(ms);  // nothing to wait for, or POLLHUP / POLLERR only
  return false;
}
}  // namespace

Dispositivo_Serie::~Dispositivo_Serie() { Cerrar(); }

bool Dispositivo_Serie::Abrir(const std::string& ruta) {
  Cerrar();
  int fd = open(ruta.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  if (!isatty(fd) || flock(fd, LOCK_EX | LOCK_NB) != 0 || ioctl(fd, TIOCEXCL) != 0) {
    close(fd);
    return false;
  }
  fd_ = fd;
  serial_icounter_struct c{};
  contadores_ = ioctl(fd_, TIOCGICOUNT, &c) == 0;
  errores_previos_ = contadores_ ? Errores_Contados() : 0;
  return true;
}

void Dispositivo_Serie::Cerrar() {
  if (fd_ < 0) return;
  // Let the next opener in; the exclusive flag would otherwise outlive this descriptor.
  ioctl(fd_, TIOCNXCL);
  flock(fd_, LOCK_UN);
  close(fd_);
  fd_ = -1;
}

bool Dispositivo_Serie::Configurar(const Ajustes_Linea& a) {
  if (fd_ < 0) return false;
  termios t{};
  if (tcgetattr(fd_, &t) != 0) return false;
  cfmakeraw(&t);
  t.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS | HUPCL);
  t.c_cflag |= Tam_Byte(a.bits_datos) | CREAD | CLOCAL;
  if (a.paridad != 0) t.c_cflag |= PARENB | (a.paridad == 1 ? PARODD : 0);
  if (a.dos_bits_parada) t.c_cflag |= CSTOPB;
  if (a.control_cts) t.c_cflag |= CRTSCTS;
  t.c_iflag &= ~(IXON | IXOFF | IXANY | INPCK | IGNPAR | PARMRK | ISTRIP);
  if (a.xon_xoff_salida) t.c_iflag |= IXON;
  if (a.comprobar_paridad) t.c_iflag |= INPCK;
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  t.c_cc[VSTART] = 0x11;
  t.c_cc[VSTOP] = 0x13;
  cfsetispeed(&t, Velocidad(a.baudios));
  cfsetospeed(&t, Velocidad(a.baudios));
  bool ok = tcsetattr(fd_, TCSANOW, &t) == 0;
  Poner_DTR(a.dtr);
  return ok;
}

void Dispositivo_Serie::Purgar(bool entrada, bool salida) {
  if (fd_ < 0 || (!entrada && !salida)) return;
  tcflush(fd_, entrada && salida ? TCIOFLUSH : entrada ? TCIFLUSH : TCOFLUSH);
}

void Dispositivo_Serie::Poner_RTS(bool on) {
  if (fd_ < 0) return;
  int bit = TIOCM_RTS;
  ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &bit);
}

void Dispositivo_Serie::Poner_DTR(bool on) {
  if (fd_ < 0) return;
  int bit = TIOCM_DTR;
  ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &bit);
}

int Dispositivo_Serie::Bytes_En_Salida() const {
  int n = 0;
  if (fd_ < 0 || ioctl(fd_, TIOCOUTQ, &n) != 0) return -1;
  return n;
}

int Dispositivo_Serie::Errores_Contados() const {
  serial_icounter_struct c{};
  if (ioctl(fd_, TIOCGICOUNT, &c) != 0) return errores_previos_;
  return c.frame + c.overrun + c.parity + c.brk + c.buf_overrun;
}

bool Dispositivo_Serie::Error_Linea() {
  if (fd_ < 0 || !contadores_) return false;
  int ahora = Errores_Contados();
  bool hubo = ahora != errores_previos_;
  errores_previos_ = ahora;
  return hubo;
}

bool Dispositivo_Serie::Admite_Escritura() const { return fd_ >= 0 && Esperar(fd_, POLLOUT, 0); }

size_t Dispositivo_Serie::Leer(uint8_t* destino, size_t n) {
  if (fd_ < 0 || n == 0) return 0;
  ssize_t r;
  while ((r = read(fd_, destino, n)) < 0 && errno == EINTR) {
  }
  return r > 0 ? size_t(r) : 0;
}

size_t Dispositivo_Serie::Escribir(const uint8_t* origen, size_t n) {
  if (fd_ < 0 || n == 0) return 0;
  ssize_t r;
  while ((r = write(fd_, origen, n)) < 0 && errno == EINTR) {
  }
  return r > 0 ? size_t(r) : 0;
}

bool Dispositivo_Serie::Esperar_Entrada(int ms) const { return Esperar(fd_, POLLIN, ms); }
bool Dispositivo_Serie::Esperar_Salida(int ms) const { return Esperar(fd_, POLLOUT, ms); }
