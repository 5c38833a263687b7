#include "Instancia_Unica.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "Cierre_Senales.h"

static_assert(Largo_Maximo_Instancia + 2 == sizeof(sockaddr_un{}.sun_path));

namespace {
constexpr int Longitud_Trama = Cabecera_Entrega + static_cast<int>(Tamano_Entrega);

void Poner_U32(QByteArray& b, int pos, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[pos + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
uint32_t Leer_U32(const QByteArray& b, int pos) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(b[pos + i])) << (8 * i);
  return v;
}

bool Carpeta_Propia(const std::string& carpeta) {
  struct stat st {};
  return lstat(carpeta.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() &&
         (st.st_mode & 077) == 0;
}

// A folder of this user's own with a short path, for the socket wherever the runtime folder's
// path is too long for one.
std::string Carpeta_Corta_Instancia() {
  const std::string carpeta = "/tmp/quelto-" + std::to_string(getuid());
  mkdir(carpeta.c_str(), 0700);
  // Someone else's folder, or a link planted under that name, is not used.
  if (!Carpeta_Propia(carpeta)) return {};
  return carpeta;
}

// Held while a start decides whether it is the first one.
class Cerrojo {
 public:
  explicit Cerrojo(const std::string& fichero)
      : fd_(open(fichero.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600)) {
    if (fd_ >= 0) flock(fd_, LOCK_EX);
  }
  ~Cerrojo() {
    if (fd_ >= 0) close(fd_);
  }
  bool Tomado() const { return fd_ >= 0; }
  Cerrojo(const Cerrojo&) = delete;
  Cerrojo& operator=(const Cerrojo&) = delete;

 private:
  int fd_;
};
}  // namespace

QByteArray Trama_Entrega(const std::string& argumento) {
  QByteArray trama(Longitud_Trama, '\0');
  Poner_U32(trama, 0, Dato_Entrega);
  Poner_U32(trama, 4, Tamano_Entrega);
  const size_t n = std::min<size_t>(argumento.size(), Tamano_Entrega - 1);
  for (size_t i = 0; i < n; ++i) trama[Cabecera_Entrega + static_cast<int>(i)] = argumento[i];
  return trama;
}

bool Leer_Trama_Entrega(const QByteArray& trama, uint32_t& dwData, std::string& texto) {
  if (trama.size() != Longitud_Trama || Leer_U32(trama, 4) != Tamano_Entrega) return false;
  dwData = Leer_U32(trama, 0);
  const char* datos = trama.constData() + Cabecera_Entrega;
  size_t n = 0;
  while (n < Tamano_Entrega && datos[n] != '\0') ++n;
  texto.assign(datos, n);
  return true;
}

std::string Carpeta_Instancia() {
  if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg && *xdg && Carpeta_Propia(xdg))
    return xdg;
  return Carpeta_Corta_Instancia();
}

namespace {
// An X display as "host:display.screen" (the host empty for the local one, "unix" being the
// same): the screen named only when it is not 0. Nothing for a text that is not one.
std::optional<std::string> Pantalla_X(const std::string& texto) {
  const size_t dos_puntos = texto.rfind(':');
  if (dos_puntos == std::string::npos) return std::nullopt;
  std::string anfitrion = texto.substr(0, dos_puntos);
  if (anfitrion == "unix") anfitrion.clear();
  const std::string resto = texto.substr(dos_puntos + 1);
  const size_t punto = resto.find('.');
  auto numero = [](const std::string& cifras) -> std::optional<unsigned long> {
    if (cifras.empty() || cifras.size() > 9 ||
        !std::all_of(cifras.begin(), cifras.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return std::nullopt;
    return std::stoul(cifras);
  };
  const auto pantalla = numero(resto.substr(0, punto));
  const auto monitor = punto == std::string::npos ? std::optional<unsigned long>(0) : numero(resto.substr(punto + 1));
  if (!pantalla || !monitor) return std::nullopt;
  return anfitrion + ":" + std::to_string(*pantalla) + (*monitor ? "." + std::to_string(*monitor) : "");
}
}  // namespace

std::string Pantalla_Instancia() {
  std::string pantalla;
  if (const char* w = std::getenv("WAYLAND_DISPLAY"); w && *w) pantalla = w;
  else if (const char* d = std::getenv("DISPLAY"); d && *d) pantalla = Pantalla_X(d).value_or(d);
  else pantalla = "sin_pantalla";
  for (char& c : pantalla)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') c = '_';
  return pantalla;
}

std::vector<std::string> Nombres_Instancia() {
  const std::string carpeta = Carpeta_Instancia();
  if (carpeta.empty()) return {};
  const std::string nombre = carpeta + "/quelto-instancia-" + Pantalla_Instancia();
  std::vector<std::string> nombres;
  if (nombre.size() <= Largo_Maximo_Instancia) nombres.push_back(nombre);
  // Where that path is too long, or cannot be listened in: a name of its own in the short folder,
  // made from the path it stands for, so that every start with this runtime folder and display
  // meets there and a start with another one does not.
  const std::string corta = Carpeta_Corta_Instancia();
  if (corta.empty() || nombre.rfind(corta + "/", 0) == 0) return nombres;
  const QByteArray huella =
      QCryptographicHash::hash(QByteArray::fromStdString(nombre), QCryptographicHash::Sha256).toHex().left(16);
  nombres.push_back(corta + "/quelto-instancia-" + huella.toStdString());
  return nombres;
}

std::string Nombre_Instancia() {
  const std::vector<std::string> nombres = Nombres_Instancia();
  return nombres.empty() ? std::string() : nombres.front();
}

bool Par_Del_Mismo_Usuario(const QLocalSocket& socket) {
  struct ucred cred {};
  socklen_t len = sizeof cred;
  const int fd = static_cast<int>(socket.socketDescriptor());
  if (fd < 0 || getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return false;
  return cred.uid == getuid();
}

TServidor_Instancia::TServidor_Instancia(QObject* padre)
    : QObject(padre), servidor_(new QLocalServer(this)) {
  servidor_->setSocketOptions(QLocalServer::UserAccessOption);
  connect(servidor_, &QLocalServer::newConnection, this, &TServidor_Instancia::Nueva_Conexion);
}

TServidor_Instancia::~TServidor_Instancia() { servidor_->close(); }

bool TServidor_Instancia::Escuchar(const std::string& nombre) {
  const QString n = QString::fromStdString(nombre);
  if (servidor_->listen(n)) return true;
  // A socket left behind by an instance that did not end cleanly.
  QLocalServer::removeServer(n);
  return servidor_->listen(n);
}

std::string TServidor_Instancia::Error() const { return servidor_->errorString().toStdString(); }

void TServidor_Instancia::Atender() {
  atendiendo_ = true;
  Despachar();
}

void TServidor_Instancia::Despachar() {
  // In the order they came.
  while (!retenidas_.empty()) {
    const QPointer<QLocalSocket> s = retenidas_.front();
    retenidas_.pop_front();
    if (s) Datos(s);
  }
  Nueva_Conexion();
}

void TServidor_Instancia::Nueva_Conexion() {
  while (Puede_Entregar()) {
    QLocalSocket* s = servidor_->nextPendingConnection();
    if (!s) return;
    connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
    if (!Par_Del_Mismo_Usuario(*s)) {
      s->abort();
      s->deleteLater();
      continue;
    }
    QPointer<QLocalSocket> p(s);
    // A frame that arrived while the program was still starting may still wait behind this timer
    // in the same round of events: it is read before the connection is given up.
    QTimer::singleShot(Espera_Trama_ms, s, [this, p] {
      if (!p || p->property("atendida").toBool() || p->property("retenida").toBool()) return;
      p->waitForReadyRead(0);
      Datos(p);
      if (p && !p->property("atendida").toBool()) p->abort();
    });
    connect(s, &QLocalSocket::readyRead, this, [this, s] { Datos(s); });
    // What came while the connection waited to be taken is read already: no readyRead tells it.
    if (s->bytesAvailable() > 0) Datos(s);
  }
}

void TServidor_Instancia::Tomar(QLocalSocket* s) {
  if (s->property("tomada").toBool()) return;
  s->setProperty("tomada", true);
  s->write(&Respuesta_Tomada, 1);
  s->flush();
}

void TServidor_Instancia::Datos(QLocalSocket* s) {
  if (s->property("atendida").toBool()) {
    s->readAll();
    return;
  }
  QByteArray recibido = s->property("recibido").toByteArray() + s->readAll();
  uint32_t dwData = 0;
  std::string texto;
  if (recibido.size() < Longitud_Trama || !Puede_Entregar()) {
    s->setProperty("recibido", recibido);
    if (recibido.size() >= Longitud_Trama && !s->property("retenida").toBool()) {
      s->setProperty("retenida", true);
      retenidas_.emplace_back(s);
      // Read while the program starts: its later start need not give up on a slow start.
      if (Leer_Trama_Entrega(recibido, dwData, texto)) Tomar(s);
    }
    return;
  }
  s->setProperty("atendida", true);
  if (!Leer_Trama_Entrega(recibido, dwData, texto)) {
    s->abort();
    return;
  }
  QPointer<QLocalSocket> p(s);
  auto respondida = std::make_shared<bool>(false);
  Respuesta_Entrega respuesta = [p, respondida] {
    if (std::exchange(*respondida, true) || !p) return;
    p->write(&Respuesta_Tratada, 1);
    p->flush();
    p->disconnectFromServer();
  };
  if (Al_Recibir)
    Al_Recibir(dwData, texto, respuesta);
  else
    respuesta();
  if (p && !*respondida) Tomar(p);
}

namespace {
enum class Lectura { Byte, Cerrada, Nada };

// The next byte of the running program's answer, waiting at most `ms` for it, or without bound
// when `ms` is negative. A signal ends the wait (Nada), as the time does; Cerrada when the
// program closed the connection first.
Lectura Leer_Respuesta(QLocalSocket& cliente, int ms, char& byte) {
  using namespace std::chrono;
  const auto fin = steady_clock::now() + milliseconds(std::max(ms, 0));
  for (;;) {
    if (cliente.bytesAvailable() > 0 && cliente.getChar(&byte)) return Lectura::Byte;
    if (cliente.state() != QLocalSocket::ConnectedState) return Lectura::Cerrada;
    int tramo = 60000;  // a wait without bound is made of bounded ones
    if (ms >= 0) {
      tramo = int(duration_cast<milliseconds>(fin - steady_clock::now()).count());
      if (tramo <= 0) return Lectura::Nada;
    }
    const short r = Esperar_Descriptor_O_Senal(int(cliente.socketDescriptor()), POLLIN, tramo);
    if (Senal_De_Cierre_Recibida()) return Lectura::Nada;
    if (r == 0) continue;
    // The bytes, or the end of the connection, into the socket.
    if (!cliente.waitForReadyRead(0) && cliente.bytesAvailable() == 0 && (r & (POLLHUP | POLLERR)))
      return Lectura::Cerrada;
  }
}

// How many times a start decides again after the running program closed its connection without
// an answer. Each time is a program that ended (its connections close with it), which no user
// does a hundred times while one start waits; the bound only stops a start that met something
// else on the socket, which takes frames and drops them.
constexpr int Rondas_Entrega = 100;
}  // namespace

TInstancia_Unica::TInstancia_Unica(std::vector<std::string> nombres) : nombres_(std::move(nombres)) {}

Resultado_Entrega TInstancia_Unica::Decidir(const std::string& argumento,
                                             TServidor_Instancia& servidor, int espera_ms) {
  // Not listening is no reason not to start, but a later start then runs as a second program
  // instead of handing its file over: the log says why.
  if (nombres_.empty()) {
    qWarning("Single instance: no folder of this user's own for its socket; a later start will not hand its "
             "file over to this one");
    return Resultado_Entrega::Sin_Primera;
  }
  for (int ronda = 0; ronda < Rondas_Entrega; ++ronda) {
    QLocalSocket cliente;
    {
      // One lock for every path: the first folder that can hold it, the same for every start.
      // Starts that wait for a program that has just ended come here together: one of them
      // listens, and the others find it.
      std::unique_ptr<Cerrojo> cerrojo;
      for (const std::string& nombre : nombres_)
        if ((cerrojo = std::make_unique<Cerrojo>(nombre + ".lock"))->Tomado()) break;
      bool hay_primera = false;
      for (const std::string& nombre : nombres_) {
        cliente.connectToServer(QString::fromStdString(nombre));
        hay_primera = cliente.waitForConnected(2000) && Par_Del_Mismo_Usuario(cliente);
        if (hay_primera) break;
        cliente.abort();
      }
      if (!hay_primera) {
        std::string fallos;
        for (const std::string& nombre : nombres_) {
          if (servidor.Escuchar(nombre)) return Resultado_Entrega::Sin_Primera;
          fallos += (fallos.empty() ? "" : ", nor on ") + nombre + " (" + servidor.Error() + ")";
        }
        qWarning("Single instance: cannot listen on %s; a later start will not hand its file over to this one",
                 fallos.c_str());
        return Resultado_Entrega::Sin_Primera;
      }
    }
    switch (Entregar(cliente, argumento, espera_ms)) {
      case Fin_Entrega::Tratada: return Resultado_Entrega::Entregada;
      case Fin_Entrega::Sin_Respuesta: return Resultado_Entrega::Sin_Respuesta;
      case Fin_Entrega::Programa_Terminado: break;  // decide again
    }
  }
  qWarning("Single instance: the socket took the file %d times and never answered", Rondas_Entrega);
  return Resultado_Entrega::Sin_Respuesta;
}

TInstancia_Unica::Fin_Entrega TInstancia_Unica::Entregar(QLocalSocket& cliente, const std::string& argumento,
                                                          int espera_ms) {
  cliente.write(Trama_Entrega(argumento));
  if (!cliente.waitForBytesWritten(2000))
    return cliente.state() == QLocalSocket::ConnectedState ? Fin_Entrega::Sin_Respuesta
                                                           : Fin_Entrega::Programa_Terminado;
  // A program that never reads the frame is given up after `espera_ms`. One that has read it may
  // be busy for long (a whole meter reading): its answer is waited for, or its end.
  char byte = 0;
  for (int leidos = 0;; ++leidos) {
    switch (Leer_Respuesta(cliente, leidos == 0 ? espera_ms : -1, byte)) {
      case Lectura::Nada: return Fin_Entrega::Sin_Respuesta;
      case Lectura::Cerrada: return Fin_Entrega::Programa_Terminado;
      case Lectura::Byte:
        if (byte != Respuesta_Tomada) return Fin_Entrega::Tratada;
        break;
    }
  }
}
