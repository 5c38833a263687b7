// One instance per user and display. The first start listens on a local socket that only its
// user can reach; a later start hands its file argument over that socket in the frame the
// program has always used (a 32-bit dwData of 700, a 32-bit cbData of 500, then a 500-byte
// zero-terminated text) and waits until the running program has opened or refused that file
// (Ficheros_Entregados.h). A file handed over is never lost: when the running program ends
// first, the later start decides again, and goes on as the program itself with its file, or
// hands it over to whichever start became the program.
//
// The running program answers with single bytes: Respuesta_Tomada once it has read the frame
// (the file waits in its queue; the later start now waits however long the program is busy),
// then Respuesta_Tratada once the file is opened or refused. A frame answered at once (no file,
// nothing to open) gets Respuesta_Tratada alone. A connection that closes before
// Respuesta_Tratada means that the program ended first.
#pragma once
#include <QByteArray>
#include <QLocalSocket>
#include <QObject>
#include <QPointer>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

class QLocalServer;

constexpr uint32_t Dato_Entrega = 700;    // dwData of a file hand-over
constexpr uint32_t Tamano_Entrega = 500;  // cbData: the text buffer, terminator included
constexpr int Cabecera_Entrega = 8;       // dwData and cbData, little-endian
constexpr char Respuesta_Tomada = 0x02;   // the frame is read: its file waits to open
constexpr char Respuesta_Tratada = 0x01;  // its file is opened or refused, or there was none

// The frame for an argument: at most 499 bytes of it, then zeros up to 500.
QByteArray Trama_Entrega(const std::string& argumento);

// Reads a received frame. False unless it is exactly the head and 500 bytes with cbData 500;
// the text ends at its first zero, or after the 500 bytes when there is none.
bool Leer_Trama_Entrega(const QByteArray& trama, uint32_t& dwData, std::string& texto);

// The longest path the toolkit's local socket takes: sockaddr_un's sun_path holds 108 bytes with
// the terminating zero, and the toolkit refuses a path of 107 all the same.
constexpr size_t Largo_Maximo_Instancia = 106;

// Folder of the socket: $XDG_RUNTIME_DIR, else a folder of this user's only in /tmp.
std::string Carpeta_Instancia();
// What names the display in the socket's name: an X display's screen, so that ":0" and ":0.0"
// (and "unix:0") are one; else $WAYLAND_DISPLAY's name; "sin_pantalla" without either. Only
// letters, digits and '-' are kept, the rest become '_'.
std::string Pantalla_Instancia();
// Full paths of the socket for this user and display, in the order a start tries them, each
// within Largo_Maximo_Instancia: in the runtime folder while the path fits there, then a name in
// the short folder in /tmp that stands for that path (for a runtime folder whose path is too long,
// or that cannot be listened in). Empty when no folder of this user's own can be had.
std::vector<std::string> Nombres_Instancia();
// The first of them: where a first start listens when it can.
std::string Nombre_Instancia();

// True when the peer of a connected local socket runs as this user.
bool Par_Del_Mismo_Usuario(const QLocalSocket& socket);

enum class Resultado_Entrega {
  Sin_Primera,   // nobody listens, or the program ended before it dealt with the file: this
                 // start listens now, as the program
  Entregada,     // the running program opened or refused the file (or there was none)
  Sin_Respuesta  // the running program never read the frame in time, or a signal ended the wait
};

// What the listening side calls once the file of a frame has been opened or refused: the later
// start then gets Respuesta_Tratada and ends. Calls after the first do nothing. Never called, the
// later start waits until this program ends, and then goes on with its file itself.
using Respuesta_Entrega = std::function<void()>;

// The listening side. Each complete, valid frame goes to `Al_Recibir` on the user-interface
// thread, with the answer to give once its file is dealt with; the peer gets Respuesta_Tomada
// unless `Al_Recibir` answered before it returned. Peers of another user, frames of a wrong size
// and peers that stay silent are dropped. Later starts that come before `Atender` (while the
// program is still starting) wait, their frames read (and answered Respuesta_Tomada) but not
// handed on until then, in the order they came. The connections that wait for an answer close
// with this object: the later starts then know that the program ended.
class TServidor_Instancia : public QObject {
  Q_OBJECT
 public:
  explicit TServidor_Instancia(QObject* padre = nullptr);
  ~TServidor_Instancia() override;
  // False when it cannot listen there; Error() says why.
  bool Escuchar(const std::string& nombre);
  std::string Error() const;
  void Atender();
  std::function<void(uint32_t dwData, const std::string& texto, Respuesta_Entrega respuesta)> Al_Recibir;
  int Espera_Trama_ms = 5000;

 private:
  bool Puede_Entregar() const { return atendiendo_; }
  void Despachar();
  void Nueva_Conexion();
  void Datos(QLocalSocket* s);
  static void Tomar(QLocalSocket* s);
  QLocalServer* servidor_;
  bool atendiendo_ = false;
  std::deque<QPointer<QLocalSocket>> retenidas_;  // whole frames that wait for Atender
};

// Decides which instance this start is. The decision is made under a lock, so two starts at the
// same moment do not both become the first.
class TInstancia_Unica {
 public:
  // The socket's paths in the order they are tried (Nombres_Instancia).
  explicit TInstancia_Unica(std::vector<std::string> nombres = Nombres_Instancia());
  // Hands `argumento` to a running instance found on any of the paths, waiting at most
  // `espera_ms` for it to read the frame, then as long as it takes the program to open or refuse
  // the file (SIGTERM or SIGINT ends either wait). When none runs, or when the running one ends
  // before it has dealt with the file, starts listening as the first instance on the first path
  // it can (`servidor` then receives later starts). A start that can listen on none says so in
  // the log, and runs on.
  Resultado_Entrega Decidir(const std::string& argumento, TServidor_Instancia& servidor,
                            int espera_ms = 120000);

 private:
  enum class Fin_Entrega { Tratada, Sin_Respuesta, Programa_Terminado };
  Fin_Entrega Entregar(QLocalSocket& cliente, const std::string& argumento, int espera_ms);
  std::vector<std::string> nombres_;
};
