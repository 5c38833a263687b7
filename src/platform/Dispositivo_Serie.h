// A serial device on termios: opened exclusively, fully raw and non-blocking. It keeps no
// protocol knowledge; TMonitorPSerie builds the Windows-like port on top of it.
//
// It remembers why it could not be used (Estado): a refused open says whether the device is
// missing, held by another program or forbidden to this user, and a device that hangs up or
// fails after it was opened (a USB adapter pulled out, the other end of a pseudo-terminal
// closed) counts as lost, which a read that simply found no byte yet never does.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

struct Ajustes_Linea {
  uint32_t baudios = 115200;
  int bits_datos = 8;     // 5 to 8
  int paridad = 0;        // 0 none, 1 odd, 2 even
  bool dos_bits_parada = false;
  bool comprobar_paridad = false;
  bool control_cts = false;
  bool xon_xoff_salida = false;
  bool dtr = false;
};

// Why a serial device cannot be used.
enum class Causa_Serie {
  Ninguna,
  Ausente,       // nothing behind the name: no such file, or no hardware behind the node
  Permiso,       // this user may not open it
  Ocupado,       // another process holds it
  No_Serie,      // the name is not a terminal
  Desconectado,  // it hung up or failed after it was opened
  Otra,          // any other refusal; Error tells which
};

struct Estado_Serie {
  Causa_Serie Causa = Causa_Serie::Ninguna;
  int Error = 0;            // the system's error number behind it, 0 when none
  std::string Dispositivo;  // the path that was opened
  std::string Grupo;        // for Permiso: the group that owns the device, when known
};

// The cause that an error number of open() stands for.
Causa_Serie Causa_Apertura(int error);

// The system calls that open and set up a device. Tests install another to produce what the
// machine cannot on demand: a refusal that root would never see, the serial settings of a real
// UART on a pseudo-terminal.
class Sistema_Serie {
 public:
  virtual ~Sistema_Serie() = default;
  virtual int Abrir(const std::string& ruta, int banderas);        // open(2)
  virtual int Ioctl(int fd, unsigned long peticion, void* argumento);  // ioctl(2)
};
Sistema_Serie& Sistema_Serie_Programa();
// Installs another (nullptr goes back to the real calls). The caller keeps ownership.
void Poner_Sistema_Serie(Sistema_Serie* sistema);

class Dispositivo_Serie {
 public:
  Dispositivo_Serie() = default;
  ~Dispositivo_Serie();
  Dispositivo_Serie(const Dispositivo_Serie&) = delete;
  Dispositivo_Serie& operator=(const Dispositivo_Serie&) = delete;

  // Opens read-write, no controlling terminal, non-blocking; refuses a device another process
  // holds (flock) and keeps new openers out (TIOCEXCL). On failure Estado says why.
  // A real serial driver is switched to low latency (ASYNC_LOW_LATENCY; a USB adapter's latency
  // timer follows it, so bytes are handed over at once instead of up to 16 ms late); a
  // pseudo-terminal or a driver that refuses is left alone. Cerrar puts the flag back.
  bool Abrir(const std::string& ruta);
  bool Abierto() const { return fd_ >= 0; }
  void Cerrar();

  // Why the last open failed, or why the open device was lost; Ninguna while all is well. It
  // outlives Cerrar and is cleared by the next Abrir.
  const Estado_Serie& Estado() const { return estado_; }
  bool Perdido() const { return estado_.Causa == Causa_Serie::Desconectado; }

  bool Configurar(const Ajustes_Linea& ajustes);
  void Purgar(bool entrada, bool salida);
  void Poner_RTS(bool on);  // pseudo-terminals refuse modem lines: ignored
  void Poner_DTR(bool on);

  // Bytes still waiting to go out, or -1 when the driver cannot tell.
  int Bytes_En_Salida();
  // Bytes received and not read yet, or -1 when the driver cannot tell.
  int Bytes_En_Entrada();
  // True once when the driver counted a framing, parity, overrun or break since the last call.
  bool Error_Linea();

  // Both never block: the number of bytes moved, 0 when none could be (or the device is lost).
  size_t Leer(uint8_t* destino, size_t n);
  size_t Escribir(const uint8_t* origen, size_t n);

  // Waits up to ms real milliseconds for input (or for room to write); true when it is there.
  // A hang-up seen here marks the device lost; a closed or lost device sleeps the time instead.
  bool Esperar_Entrada(int ms);
  bool Esperar_Salida(int ms);
  // Waits up to ms milliseconds until n bytes (1 to Max_Bytes_Espera) can be read at once. The
  // terminal layer holds the thread until they are all in (VMIN, with no inter-byte timer), so
  // an answer the driver hands over a few bytes at a time still costs one wake-up. The setting
  // changes only when n does: on a USB adapter every change is a message to the device.
  // Reads stay non-blocking whatever it is.
  static constexpr int Max_Bytes_Espera = 255;
  bool Esperar_Bytes(int n, int ms);

  int Descriptor() const { return fd_; }

 private:
  int fd_ = -1;
  bool contadores_ = false;  // the driver keeps line-error counters
  int errores_previos_ = 0;
  Estado_Serie estado_;
  bool baja_latencia_puesta_ = false;  // this opening set the flag: closing clears it
  int minimo_lectura_ = -1;            // VMIN in force on the device, -1 unknown
  void Poner_Minimo_Lectura(int n);
  int Errores_Contados() const;
  void Poner_Baja_Latencia();
  void Quitar_Baja_Latencia();
  bool Esperar(short eventos, int ms);
  void Marcar_Perdido(int error);
  // An error number that says the device itself is gone, not that it is merely busy.
  static bool Error_De_Perdida(int error);
};
