#include "Dispositivo_Serie.h"

#include <fcntl.h>
#include <grp.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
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

// The name of the group that owns the device, or its number when it has no name.
std::string Grupo_Dueno(const std::string& ruta) {
  struct stat st;
  if (stat(ruta.c_str(), &st) != 0) return {};
  group g{}, *hallado = nullptr;
  char buf[4096];
  if (getgrgid_r(st.st_gid, &g, buf, sizeof buf, &hallado) == 0 && hallado) return g.gr_name;
  return std::to_string(st.st_gid);
}

Sistema_Serie sistema_real;
Sistema_Serie* sistema_actual = &sistema_real;
}  // namespace

int Sistema_Serie::Abrir(const std::string& ruta, int banderas) { return ::open(ruta.c_str(), banderas); }
int Sistema_Serie::Ioctl(int fd, unsigned long peticion, void* argumento) {
  return ::ioctl(fd, peticion, argumento);
}
Sistema_Serie& Sistema_Serie_Programa() { return *sistema_actual; }
void Poner_Sistema_Serie(Sistema_Serie* sistema) { sistema_actual = sistema ? sistema : &sistema_real; }

Causa_Serie Causa_Apertura(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENXIO:
    case ENODEV:
    case EIO:  // a serial node whose hardware is not there
      return Causa_Serie::Ausente;
    case EACCES:
    case EPERM:
    case EROFS:
      return Causa_Serie::Permiso;
    case EBUSY:
    case EWOULDBLOCK:
      return Causa_Serie::Ocupado;
    case ENOTTY:
      return Causa_Serie::No_Serie;
    default:
      return Causa_Serie::Otra;
  }
}

bool Dispositivo_Serie::Error_De_Perdida(int error) {
  return error == EIO || error == ENXIO || error == ENODEV;
}

Dispositivo_Serie::~Dispositivo_Serie() { Cerrar(); }

bool Dispositivo_Serie::Abrir(const std::string& ruta) {
  Cerrar();
  estado_ = {};
  estado_.Dispositivo = ruta;
  auto fallo = [this, &ruta](int error, int fd) {
    if (fd >= 0) close(fd);
    estado_.Causa = ruta.empty() ? Causa_Serie::Ausente : Causa_Apertura(error);
    estado_.Error = error;
    if (estado_.Causa == Causa_Serie::Permiso) estado_.Grupo = Grupo_Dueno(ruta);
    return false;
  };
  if (ruta.empty()) return fallo(ENOENT, -1);
  int fd = Sistema_Serie_Programa().Abrir(ruta, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return fallo(errno, -1);
  if (!isatty(fd)) return fallo(ENOTTY, fd);
  // Another copy of this program (or any program that locks the same way) holds it.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) return fallo(errno == EWOULDBLOCK ? EBUSY : errno, fd);
  if (Sistema_Serie_Programa().Ioctl(fd, TIOCEXCL, nullptr) != 0) return fallo(errno, fd);
  fd_ = fd;
  Poner_Baja_Latencia();
  serial_icounter_struct c{};
  contadores_ = ioctl(fd_, TIOCGICOUNT, &c) == 0;
  errores_previos_ = contadores_ ? Errores_Contados() : 0;
  return true;
}

void Dispositivo_Serie::Marcar_Perdido(int error) {
  estado_.Causa = Causa_Serie::Desconectado;
  estado_.Error = error;
}

void Dispositivo_Serie::Poner_Baja_Latencia() {
  baja_latencia_puesta_ = false;
  serial_struct s{};
  if (Sistema_Serie_Programa().Ioctl(fd_, TIOCGSERIAL, &s) != 0 || (s.flags & ASYNC_LOW_LATENCY))
    return;
  s.flags |= ASYNC_LOW_LATENCY;
  baja_latencia_puesta_ = Sistema_Serie_Programa().Ioctl(fd_, TIOCSSERIAL, &s) == 0;
}

// Only what this opening changed goes back: a flag the user had set stays.
void Dispositivo_Serie::Quitar_Baja_Latencia() {
  if (!baja_latencia_puesta_) return;
  baja_latencia_puesta_ = false;
  serial_struct s{};
  if (Sistema_Serie_Programa().Ioctl(fd_, TIOCGSERIAL, &s) != 0) return;
  s.flags &= ~ASYNC_LOW_LATENCY;
  Sistema_Serie_Programa().Ioctl(fd_, TIOCSSERIAL, &s);
}

void Dispositivo_Serie::Cerrar() {
  if (fd_ < 0) return;
  Quitar_Baja_Latencia();
  // Let the next opener in; the exclusive flag would otherwise outlive this descriptor.
  Sistema_Serie_Programa().Ioctl(fd_, TIOCNXCL, nullptr);
  flock(fd_, LOCK_UN);
  close(fd_);
  fd_ = -1;
  minimo_lectura_ = -1;  // unknown on the next device until set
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
  minimo_lectura_ = 0;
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

int Dispositivo_Serie::Bytes_En_Salida() {
  int n = 0;
  if (fd_ < 0) return -1;
  if (ioctl(fd_, TIOCOUTQ, &n) != 0) {
    if (Error_De_Perdida(errno)) Marcar_Perdido(errno);
    return -1;
  }
  return n;
}

int Dispositivo_Serie::Bytes_En_Entrada() {
  int n = 0;
  if (fd_ < 0 || ioctl(fd_, FIONREAD, &n) != 0) return -1;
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

// In raw mode a read that finds nothing gives 0, and so does one on a hung-up terminal: only an
// error here, or the hang-up that poll reports, tells that the device is gone.
size_t Dispositivo_Serie::Leer(uint8_t* destino, size_t n) {
  if (fd_ < 0 || n == 0) return 0;
  ssize_t r;
  while ((r = read(fd_, destino, n)) < 0 && errno == EINTR) {
  }
  if (r < 0 && Error_De_Perdida(errno)) Marcar_Perdido(errno);
  return r > 0 ? size_t(r) : 0;
}

size_t Dispositivo_Serie::Escribir(const uint8_t* origen, size_t n) {
  if (fd_ < 0 || n == 0) return 0;
  ssize_t r;
  while ((r = write(fd_, origen, n)) < 0 && errno == EINTR) {
  }
  if (r < 0 && Error_De_Perdida(errno)) Marcar_Perdido(errno);
  return r > 0 ? size_t(r) : 0;
}

// Waits for `eventos`, through the program's clock so that a test's clock sees it. A closed or
// lost device pauses instead, so a caller's loop that does not look at Perdido still never spins a
// core.
bool Dispositivo_Serie::Esperar(short eventos, int ms) {
  if (fd_ < 0 || Perdido()) {
    if (ms > 0) Pausar(ms);
    return false;
  }
  // A hung-up terminal may also report input, which reads as nothing: the hang-up is looked for
  // whatever the wait gave (poll reports it unasked), or a reading loop would spin on it.
  const short ocurridos = Reloj_Programa().Esperar_Descriptor(fd_, eventos, ms);
  if (ocurridos & (POLLHUP | POLLERR | POLLNVAL)) Marcar_Perdido(EIO);
  // Bytes that came before the hang-up can still be read.
  return (ocurridos & eventos) != 0;
}

bool Dispositivo_Serie::Esperar_Entrada(int ms) { return Esperar_Bytes(1, ms); }

bool Dispositivo_Serie::Esperar_Bytes(int n, int ms) {
  Poner_Minimo_Lectura(n);
  return Esperar(POLLIN, ms);
}

// In raw mode with no inter-byte timer, poll reports input only once VMIN bytes are there; 0 and
// 1 both mean the first byte.
void Dispositivo_Serie::Poner_Minimo_Lectura(int n) {
  const int minimo = n <= 1 ? 0 : std::min(n, Max_Bytes_Espera);
  if (fd_ < 0 || minimo == minimo_lectura_) return;
  termios t{};
  if (tcgetattr(fd_, &t) != 0) return;
  t.c_cc[VMIN] = cc_t(minimo);
  t.c_cc[VTIME] = 0;
  if (tcsetattr(fd_, TCSANOW, &t) == 0) minimo_lectura_ = minimo;
}
bool Dispositivo_Serie::Esperar_Salida(int ms) { return Esperar(POLLOUT, ms); }
