// A serial device on termios: opened exclusively, fully raw and non-blocking. It keeps no
// protocol knowledge; TMonitorPSerie builds the Windows-like port on top of it.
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

class Dispositivo_Serie {
 public:
  Dispositivo_Serie() = default;
  ~Dispositivo_Serie();
  Dispositivo_Serie(const Dispositivo_Serie&) = delete;
  Dispositivo_Serie& operator=(const Dispositivo_Serie&) = delete;

  // Opens read-write, no controlling terminal, non-blocking; refuses a device another process
  // holds (flock) and keeps new openers out (TIOCEXCL).
  bool Abrir(const std::string& ruta);
  bool Abierto() const { return fd_ >= 0; }
  void Cerrar();

  bool Configurar(const Ajustes_Linea& ajustes);
  void Purgar(bool entrada, bool salida);
  void Poner_RTS(bool on);  // pseudo-terminals refuse modem lines: ignored
  void Poner_DTR(bool on);

  // Bytes still waiting to go out, or -1 when the driver cannot tell.
  int Bytes_En_Salida() const;
  // True once when the driver counted a framing, parity, overrun or break since the last call.
  bool Error_Linea();
  // The device takes more bytes now (output not blocked).
  bool Admite_Escritura() const;

  // Both never block: the number of bytes moved, 0 when none could be.
  size_t Leer(uint8_t* destino, size_t n);
  size_t Escribir(const uint8_t* origen, size_t n);

  // Waits up to ms real milliseconds for input (or for room to write); true when it is there.
  bool Esperar_Entrada(int ms) const;
  bool Esperar_Salida(int ms) const;

  int Descriptor() const { return fd_; }

 private:
  int fd_ = -1;
  bool contadores_ = false;  // the driver keeps line-error counters
  int errores_previos_ = 0;
  int Errores_Contados() const;
};
