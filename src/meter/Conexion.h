// The serial port to the meter and the meter connection: wake-up and leave, memory reads by
// bank and offset, the identity readers and the write frames.
#pragma once
#include <cstdint>
#include <cstddef>
#include <string>
#include <vector>

// Line settings handed to TMonitorPSerie::Abrir (the fields of a Win32 DCB that matter here).
struct DCB {
  uint32_t BaudRate = 0;
  uint8_t ByteSize = 8;
  uint8_t Parity = 0;    // 0 none
  uint8_t StopBits = 0;  // 0 one, 2 two
  bool fDtrControl = false;
  bool fOutxCtsFlow = false;
  bool fOutX = false;
  bool fParity = false;
};

class TMonitorPSerie;  // the serial port; declared in full in Monitor_Serie.h

class TConexion {
 public:
  TConexion();
  ~TConexion();
  TConexion(const TConexion&) = delete;
  TConexion& operator=(const TConexion&) = delete;

  std::string Version_Limite;   // "1.24.00001"
  std::string Version_Medidor;  // firmware of the connected meter, set by the callers
  DCB Configuracion_Puerto;
  TMonitorPSerie* Puerto;

  // Connects on port number `puerto` (the application's stored port, or the one the port search
  // tries) when no meter is connected, leaves when one is. True when the meter is busy or the
  // attempt was cancelled; success is the global Conectado.
  bool ConectarDesconectar(int puerto);
  // The leaving half: says goodbye to a connected meter and closes the port.
  void Desconectar();
  // The leave when the program ends in the middle of an exchange: the leave frame goes out over
  // whatever the meter is sending (also on a port whose wake-up may just have been answered), and
  // the port closes. Unlike Desconectar it lets no window events run meanwhile.
  void Abandonar();
  // Reads n bytes at bank:offset into n/2 words (low byte first). True when every byte arrived.
  bool Leer_Memoria(uint16_t offset, uint16_t* destino, uint8_t banco, uint16_t num_bytes);
  // The same into a byte buffer of at least num_bytes bytes (the meter's own byte order).
  bool Leer_Memoria(uint16_t offset, uint8_t* destino, uint8_t banco, uint16_t num_bytes);
  std::string Leer_Identificacion();
  std::string Leer_Identificador();
  std::string Leer_Version();
  void Pulsos_RTS(bool on);

  // Set by every frame that writes into the meter (image blocks and commits, configuration
  // records, memory writes); a meter operation clears it as it starts, so it tells whether the
  // operation has begun an upload (Operacion_Medidor::Escribiendo).
  bool Escritura_Empezada = false;
  // Sends such a frame: true when all of it was written.
  bool Enviar_Trama_Escritura(const uint8_t* trama, uint32_t n);

  // The memory-write frame (0x02, 0x05, bank, offset, word); no answer is read.
  bool Enviar_Escritura_Memoria(uint8_t banco, uint16_t offset, uint16_t palabra);
  // The configuration-record frame into bank 0x42 at `direccion`; no answer is read.
  bool Enviar_Registro_Configuracion(uint16_t direccion, const uint8_t* registro, size_t longitud);
  // That frame's bytes: 0x02, 5 + length, 'P', 'R', 0x08, address high, low, record. Empty when
  // the record is too long for the count byte.
  static std::vector<uint8_t> Trama_Registro_Configuracion(uint16_t direccion,
                                                           const uint8_t* registro,
                                                           size_t longitud);

 private:
  bool Usa_Peticion_Corta(uint8_t banco) const;
  bool Leer_Parte(uint8_t banco, uint16_t offset, uint32_t n, uint8_t* destino);
  bool Leer_Peticion(uint8_t banco, uint16_t offset, uint32_t n, bool corta, uint8_t* destino);
  void Enviar_Byte(uint8_t b);
};

// The program's one connection, owned by the main window (tests create their own).
extern TConexion* Conexion;
