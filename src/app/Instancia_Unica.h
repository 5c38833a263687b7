// One instance per user and display. The first start listens on a local socket that only its
// user can reach; a later start hands its file argument over that socket in the frame the
// program has always used (a 32-bit dwData of 700, a 32-bit cbData of 500, then a 500-byte
// zero-terminated text) and waits until the first instance has dealt with it.
#pragma once
#include <QByteArray>
#include <QObject>
#include <cstdint>
#include <functional>
#include <string>

class QLocalServer;
class QLocalSocket;

constexpr uint32_t Dato_Entrega = 700;    // dwData of a file hand-over
constexpr uint32_t Tamano_Entrega = 500;  // cbData: the text buffer, terminator included
constexpr int Cabecera_Entrega = 8;       // dwData and cbData, little-endian

// The frame for an argument: at most 499 bytes of it, then zeros up to 500.
QByteArray Trama_Entrega(const std::string& argumento);

// Reads a received frame. False unless it is exactly the head and 500 bytes with cbData 500;
// the text ends at its first zero, or after the 500 bytes when there is none.
bool Leer_Trama_Entrega(const QByteArray& trama, uint32_t& dwData, std::string& texto);

// The longest path a local socket takes (sockaddr_un's sun_path, less its terminating zero).
constexpr size_t Largo_Maximo_Instancia = 107;

// Folder of the socket: $XDG_RUNTIME_DIR, else a folder of this user's only in /tmp.
std::string Carpeta_Instancia();
// Full path of the socket for this user and display, always within Largo_Maximo_Instancia:
// where the runtime folder's path is too long for it, a name in the short folder in /tmp that
// stands for that path. Empty when no folder of this user's own can be had.
std::string Nombre_Instancia();

// True when the peer of a connected local socket runs as this user.
bool Par_Del_Mismo_Usuario(const QLocalSocket& socket);

enum class Resultado_Entrega {
  Sin_Primera,   // nobody listens: this is the first instance
  Entregada,     // the first instance took the frame and answered
  Sin_Respuesta  // the first instance took the frame but did not answer in time
};

// The listening side. Each complete, valid frame goes to `Al_Recibir` on the user-interface
// thread; the peer gets one byte back once it returned. Peers of another user, frames of a wrong
// size and peers that stay silent are dropped. Later starts that come before `Atender` (while
// the program is still starting) wait in the socket's queue, so that each is answered only once
// it has been dealt with.
class TServidor_Instancia : public QObject {
  Q_OBJECT
 public:
  explicit TServidor_Instancia(QObject* padre = nullptr);
  ~TServidor_Instancia() override;
  // False, and a line in the log that says why, when it cannot listen there.
  bool Escuchar(const std::string& nombre);
  void Atender();
  std::function<void(uint32_t dwData, const std::string& texto)> Al_Recibir;
  int Espera_Trama_ms = 5000;

 private:
  void Nueva_Conexion();
  void Datos(QLocalSocket* s);
  QLocalServer* servidor_;
  bool atendiendo_ = false;
};

// Decides which instance this start is. The decision is made under a lock, so two starts at the
// same moment do not both become the first.
class TInstancia_Unica {
 public:
  explicit TInstancia_Unica(std::string nombre = Nombre_Instancia());
  // Hands `argumento` to a running instance, waiting at most `espera_ms` for its answer (SIGTERM
  // or SIGINT ends the wait); when none runs, starts listening as the first instance (`servidor`
  // then receives later starts).
  Resultado_Entrega Decidir(const std::string& argumento, TServidor_Instancia& servidor,
                            int espera_ms = 120000);

 private:
  std::string nombre_;
};
