// The simulated meter: serves a pseudo-terminal on its own thread the way the meter answers its
// serial line, over a memory image of 256 banks of 64 KB. Tests and the command
// quelto-medidor-simulado publish its terminal as a COM number and drive the real serial code
// against it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Mapa_Medidor.h"
#include "Ritmo_Linea.h"

// How the meter misbehaves.
enum class Fallo {
  Ninguno,
  Ocupado,           // answers the wake-up with 0x6D from the wake-up number `parametro` on (0: the first)
  Bootloader,        // answers the wake-up with 0xD5
  Silencio,          // answers nothing
  Parloteo,          // keeps the line full of chatter (0x55) and answers nothing
  Corte_Tras_Bytes,  // stops sending after `parametro` bytes (counted from Poner_Fallo)
  Ack_Erroneo,       // acknowledgements carry a wrong byte
  Ack_Tardio,        // acknowledgements come `parametro` ms (program clock) late
  Sin_Lectura,       // stops reading the line, so the program's writes back up
  Sin_Ack,           // acknowledgements are not sent
  Ruido,             // line noise: about one sent byte in `parametro` garbled, as many more
                     // stray bytes added (a fixed pseudo-random sequence from Poner_Fallo on)
  Colgar_Tras_Bytes, // after `parametro` bytes (counted from Poner_Fallo) closes its side of the
                     // terminal, as an adapter pulled out: the program's side hangs up
};

class Medidor_Simulado {
 public:
  Medidor_Simulado();  // opens a pty pair and serves it on its own thread
  ~Medidor_Simulado();
  Medidor_Simulado(const Medidor_Simulado&) = delete;
  Medidor_Simulado& operator=(const Medidor_Simulado&) = delete;

  std::string Ruta_Dispositivo() const;  // the slave side the program opens
  // Makes the entry COM<numero> of the ports folder a symlink to the device (removed again by
  // the destructor).
  void Publicar_Como_COM(const std::string& carpeta_puertos, int numero);
  // The terminal starts raw. This leaves it cooked, echoing and translating, as a port that
  // another program used may be, so a test can show that opening the port makes it raw again.
  void Ensuciar_Terminal();

  // Memory: unwritten bytes read as 0 (or the bank's fill). Runs on across banks.
  void Poner_Memoria(uint8_t banco, uint16_t offset, const std::vector<uint8_t>& bytes);
  std::vector<uint8_t> Memoria(uint8_t banco, uint16_t offset, size_t n) const;
  void Llenar_Banco(uint8_t banco, uint8_t valor);
  // Writes the firmware version's two 6-byte texts where the connection reads them (split at the
  // last '.').
  void Poner_Version(const std::string& version);

  // The words the program's meter checks read (bank 0, low byte first):
  static constexpr uint16_t Direccion_Opcion = Mapa_Medidor::Opcion_Retorno;  // no return option
  static constexpr uint16_t Direccion_Tension = Mapa_Medidor::Tension;  // supply reading, low byte
  static constexpr uint16_t Direccion_Control = Mapa_Medidor::Control;  // bit 5 cleared by reset
  // Configuration records (bank 0x42): a record written for address A is kept from A + 2 on,
  // every one alike, and reads give it back there (a profile's length byte lands at area offset
  // 3, the configuration block's first byte at 0x202). The configuration block, addressed 0x200,
  // has its length in bytes 1 and 2 (low first) and an XOR check byte last; it is kept and
  // acknowledged with 0x20 only when its length and check byte agree.
  static constexpr uint8_t Banco_Configuracion = 0x42;
  static constexpr uint16_t Direccion_Bloque_Configuracion = 0x0200;
  static constexpr uint16_t Desfase_Registro_Configuracion = 2;
  static constexpr uint8_t Confirmacion_Configuracion = 0x20;
  void Poner_Palabra(uint8_t banco, uint16_t offset, uint16_t palabra);
  uint16_t Palabra(uint8_t banco, uint16_t offset) const;
  void Poner_Opcion(uint16_t palabra) { Poner_Palabra(0, Direccion_Opcion, palabra); }
  void Poner_Control(uint16_t palabra) { Poner_Palabra(0, Direccion_Control, palabra); }
  // The supply reading; a list gives one value to each read of it in turn, the last one staying.
  void Poner_Tension(uint8_t lectura) { Poner_Lecturas_Tension({lectura}); }
  void Poner_Lecturas_Tension(const std::vector<uint8_t>& lecturas);
  // Reads of this bank go unanswered (-1: none), as when that area cannot be read.
  void Silenciar_Banco(int banco);
  // Commits to this bank (-1: none) are refused, as by a meter whose area will not take the
  // image: nothing is stored and the acknowledgement comes back wrong. The empty commit that
  // clears the memories (bank 0x20) is refused the same way.
  void Rechazar_Fin_Banco(int banco);
  // The reset byte 0x0F restarts the meter: it goes back to waiting for a wake-up. The count
  // includes every byte the program has already written (the reset is the last thing an
  // operation sends, after which it closes the port without waiting for the meter).
  int Reinicios() const;
  // Wake-up bytes received.
  int Despertares() const;

  // The acknowledgement failures start after `acks_buenos` good acknowledgements.
  void Poner_Fallo(Fallo f, int parametro = 0, int acks_buenos = 0);
  // Paces sent bytes at 115200 baud 8N2 (11 bits, 95.5 us a byte), and answers a frame only
  // after its own bytes would have crossed the line. On the real clock the bytes never come
  // faster than that rate, even when the meter's thread wakes late (see Ritmo_Linea).
  void Poner_Ritmo_Linea(bool);
  static constexpr double Microsegundos_Por_Byte = 11.0 * 1e6 / 115200.0;
  // Paced bytes go out this many at a time, as a serial port's receive buffer hands them over.
  static constexpr size_t Grupo_Ritmo = 8;

  // What the meter has received and done. Each of these first waits until the meter has handled
  // every byte the program wrote before the call (Sincronizar), so a test reads what the program
  // sent, never what the meter's thread happened to have reached.
  std::vector<std::vector<uint8_t>> Tramas() const;  // every frame received, in order
  void Borrar_Tramas();
  // Waits until at least n frames, resets or wake-ups have been received, as they are received
  // (for a program that runs on while the test waits); false only when they never come (a limit
  // of real seconds, there only so that a broken test ends).
  bool Esperar_Tramas(size_t n) const;
  bool Esperar_Reinicios(int n) const;
  bool Esperar_Despertares(int n) const;
  // Returns once the meter has read and handled every byte the program wrote so far (unless it
  // does not read), and, with `con_salida`, has also sent every byte due by now on its clock
  // (unless the line is full). False only when that never happens (see above).
  bool Sincronizar(bool con_salida = false) const;
  // Waits until the terminal holds at least n bytes the meter has not read (under Sin_Lectura:
  // the kernel moves what the program wrote into the terminal on its own time, with nothing to
  // wait on but the count itself). False only when that never happens (see above).
  bool Esperar_Sin_Leer(size_t n) const;
  // The test clock has moved on: bytes may have fallen due.
  void Hora_Avanzada();
  // Runs on the meter's thread for every frame as it arrives, before the meter handles it, with
  // the frame and how many came before it (a test ends the program at a chosen frame).
  using Observador_Trama = std::function<void(const std::vector<uint8_t>& trama, size_t indice)>;
  void Al_Recibir_Trama(Observador_Trama observador);
  // Every frame received is also written to this file as a line of hex bytes.
  void Poner_Registro(const std::string& fichero);
  bool Despierto() const;
  size_t Bytes_Enviados() const;
  // When Colgar_Tras_Bytes hung up, in microseconds of the steady clock; -1 before.
  int64_t Momento_Colgado_Us() const;
  // For every frame that came after an answer: how long after the answer's last byte left the
  // frame arrived (microseconds), the program's own time between two exchanges. Emptied with
  // the frames.
  std::vector<int64_t> Esperas_Us() const;
  // Paced: how far behind its rate the line ran, in all (microseconds): for each answer, how late
  // its last byte went out, the meter's thread having woken late. Emptied with the frames.
  int64_t Retraso_Linea_Us() const;
  // CPU time the meter's own thread has used, in seconds, so that a benchmark can tell it from
  // the program's.
  double Segundos_CPU() const;

  // Frame kinds, by first byte. `longitud` gives the whole frame's length from the bytes so far,
  // or 0 when it needs more; `atender` runs on the meter's thread with the meter locked and
  // answers through Responder / Responder_Ack. A byte with no kind is a one-byte frame.
  using Longitud_Trama = std::function<size_t(const std::vector<uint8_t>&)>;
  using Atender_Trama = std::function<void(const std::vector<uint8_t>&)>;
  void Registrar_Trama(uint8_t primer_byte, Longitud_Trama longitud, Atender_Trama atender);
  // Queues bytes to send (paced, cut or silenced as the misbehaviour says).
  void Responder(const std::vector<uint8_t>& bytes, int retraso_ms_programa = 0);
  // An acknowledgement, wrong or late under Ack_Erroneo / Ack_Tardio.
  void Responder_Ack(uint8_t ack);
  // Inside a handler: write bytes into memory (no locking of its own).
  void Escribir_Memoria(uint32_t direccion, const uint8_t* bytes, size_t n);
  uint8_t Leer_Byte(uint32_t direccion) const;
  Fallo Fallo_Actual() const { return fallo_; }

  // Where the meter keeps its memories and their occupancy table.
  static constexpr uint8_t Banco_Memorias = 0x20;
  static constexpr uint32_t Direccion_Tabla_Memorias = 0x0187D2;
  static constexpr uint32_t Direccion_Cuenta_Memorias = 0x018000;
  static constexpr size_t Tam_Tabla_Memorias = 1024;
  int Parametro_Fallo() const { return parametro_; }

 private:
  struct Byte_Salida {
    uint8_t valor;
    int64_t hora_us;  // not before this (monotonic real time)
  };
  struct Tipo_Trama {
    Longitud_Trama longitud;
    Atender_Trama atender;
  };

  int64_t Hora_Us() const;  // the meter's time: the test clock's when it follows one
  int64_t Us_De_Programa(int ms) const;
  bool Tranquilo(bool con_salida) const;
  size_t Parloteo_Debido(int64_t ahora_us) const;
  bool Esperar_Cambio(const std::function<bool()>& condicion) const;
  void Tomar_Efecto();  // returns once the thread runs under the behaviour just set
  void Registrar_Tramas_Basicas();
  void Hilo();
  void Analizar(int64_t ahora_us);
  int64_t Emitir(int64_t ahora_us);  // next due time, or -1
  // When the next `k` queued bytes may go out (the queue is not empty).
  int64_t Hora_Proximo_Envio(size_t& k) const;
  void Despertar_Hilo();
  void Atender_Despertar();
  void Atender_Lectura(const std::vector<uint8_t>& t, bool larga);
  void Atender_Escritura(const std::vector<uint8_t>& t);
  void Atender_Bloque(const std::vector<uint8_t>& t);
  void Atender_Fin(const std::vector<uint8_t>& t);
  void Atender_Reinicio();

  int maestro_ = -1, esclavo_ = -1, tubo_[2] = {-1, -1};
  std::string ruta_;
  std::vector<std::string> publicados_;

  mutable std::recursive_mutex m_;
  mutable std::condition_variable_any cambio_;  // after every pass of the meter's thread
  class Reloj_Prueba* reloj_ = nullptr;
  std::thread hilo_;
  bool parar_ = false;
  std::vector<std::unique_ptr<std::vector<uint8_t>>> bancos_;
  std::vector<uint8_t> relleno_;
  std::map<uint8_t, Tipo_Trama> tipos_;
  std::vector<uint8_t> entrada_;
  std::vector<std::vector<uint8_t>> tramas_;
  Observador_Trama observador_;
  std::ofstream registro_;
  std::deque<Byte_Salida> salida_;
  double ultima_hora_us_ = 0;   // due time of the last byte queued (paced)
  int64_t fin_trama_us_ = 0;    // when the frame being answered finished crossing the line
  Fallo fallo_ = Fallo::Ninguno;
  int parametro_ = 0;
  size_t bytes_desde_fallo_ = 0;
  uint32_t ruido_ = 0;  // state of the noise sequence
  int despertares_desde_fallo_ = 0;
  int acks_buenos_ = 0;
  std::vector<uint8_t> bloques_;  // image carried by the block frames, until a commit stores it
  bool ritmo_ = false;
  Ritmo_Linea linea_{Microsegundos_Por_Byte, 2 * Grupo_Ritmo};  // paced: what the line allows
  bool despierto_ = false;
  size_t enviados_ = 0;
  std::deque<uint8_t> lecturas_tension_;
  int reinicios_ = 0;
  int despertares_ = 0;
  size_t pasadas_ = 0;          // passes of the meter's thread
  bool lleno_ = false;          // the last write found the terminal full
  int64_t parloteo_us_ = 0;     // chatter on the test clock: sent up to this time
  int banco_mudo_ = -1;
  bool colgar_ = false;           // hang up once what is queued has gone out
  int64_t colgado_us_ = -1;
  int64_t ultimo_envio_us_ = -1;  // when the last bytes went out, -1 when a frame came since
  std::vector<int64_t> esperas_us_;
  int64_t retraso_linea_us_ = 0;
  bool sin_leer_en_respuesta_ = false;  // the answer being sent met a full terminal
  int banco_rechazado_ = -1;
};
