// The serial port to the meter, by COM number: opens it with the line settings handed in, writes
// while watching the output queue, reads only what has already arrived (never waits), purges,
// drives RTS and closes. Opening, set-up, status queries, purges, RTS changes and closing run
// under the system-wide lock "Mutex_Puerto"; reads and writes do not.
#pragma once
#include <cstdint>
#include <memory>

#include "Conexion.h"
#include "Dispositivo_Serie.h"
#include "Mutex_Nombrado.h"

class TMonitorPSerie {
 public:
  TMonitorPSerie();
  ~TMonitorPSerie();
  TMonitorPSerie(const TMonitorPSerie&) = delete;
  TMonitorPSerie& operator=(const TMonitorPSerie&) = delete;

  std::unique_ptr<Mutex_Nombrado> Mutex;  // "Mutex_Puerto"; null when it cannot be created
  Dispositivo_Serie Handle_Puerto;         // the open device; closed stands for handle 0
  ::DCB DCB;                               // settings last applied by Abrir
  int Numero_Puerto = 0;
  uint32_t Tam_Cola_Entrada = 2048;
  uint32_t Tam_Cola_Salida = 2048;
  uint32_t Timeout_Escritura = 4000;  // ms without progress
  uint8_t* Buffer_Lectura = nullptr;  // 2048 bytes

  bool Abrir(int numero_puerto, ::DCB ajustes);
  bool Crear_Fichero();
  bool Esta_Abierto() const;
  // Bytes written (all of them on success) or -1.
  int Escribir(const uint8_t* bytes, uint32_t n);
  // Up to n bytes that have already arrived (n = 0xFFFFFFFF stands for Tam_Cola_Entrada).
  uint32_t Leer(uint8_t* destino, uint32_t n);
  int Espacio_Salida();  // free bytes in the output queue, or 0xFFFF
  void Purgar(bool entrada, bool salida);
  void Poner_RTS(bool on);
  void Cerrar();
  void Bloquear();
  void Desbloquear();

  // Waits up to ms real milliseconds for a byte to read (sleeps when the port is closed), so the
  // callers' wait loops never spin a core. True when a byte is there.
  bool Esperar_Entrada(int ms);

  // Reads and throws away every byte already waiting (late answers, noise), as every request and
  // frame to the meter does first; it never waits for more.
  void Descartar_Entrada();
  // The wait of every exchange with the meter: the next byte, read as soon as it arrives, until
  // limite_ms (program clock) have passed since `inicio`. Between reads it sleeps on the port, so
  // it neither spins a core nor answers late; events run as in Leer. False when the time runs
  // out or the device is lost.
  bool Esperar_Byte(uint8_t& b, int64_t inicio, int limite_ms);
  // Tells the waits that the next n bytes are one answer that the meter sends in one go: a wait
  // then sleeps on the port until all of them (up to 255 at a time) are in, instead of waking for
  // every burst the driver hands over (a pseudo-terminal or a USB adapter delivers a few bytes at
  // a time), so a whole answer costs one wake-up.
  void Anunciar_Respuesta(uint32_t n);

  // Why the port could not be opened, or why it was lost once open (Dispositivo_Serie.h);
  // Ninguna while all is well. Kept after Cerrar, cleared by the next opening.
  const Estado_Serie& Ultimo_Fallo() const { return Handle_Puerto.Estado(); }
  // The device hung up or failed: no answer can come any more, so the callers' waits end now.
  bool Perdido() const { return Handle_Puerto.Perdido(); }

  // "\\.\COM" and the number, the port's Windows name.
  std::string Nombre_Puerto() const;

 private:
  // Bytes read from the device ahead of the callers, served first: the input queue.
  uint32_t inicio_cola_ = 0, fin_cola_ = 0;
  uint32_t por_llegar_ = 0;      // bytes of the announced answer not read yet
  bool pedido_sin_respuesta_ = false;  // a request went out and nothing was read since
};
