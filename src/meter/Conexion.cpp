/*
 * TConexion owns the serial port object and speaks the meter's byte protocol. ConectarDesconectar
 * opens the port with the settings in Configuracion_Puerto and pulses RTS. It drains whatever the
 * meter is sending, then sends a wake-up byte and reads one answer byte, which sets the globals
 * Conectado and, on a busy answer, ends the tries. Reads go in three steps. Leer_Memoria splits a
 * range at the 64 KiB bank end, Leer_Parte splits short requests into 240-byte pieces, and
 * Leer_Peticion sends one request and collects words. The identity readers are built on those
 * reads. Every write frame passes through Enviar_Trama_Escritura, which marks that a write has
 * begun.
 */
#include "Conexion.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Dialogos.h"
#include "Eventos.h"
#include "Globales.h"
#include "Idioma.h"
#include "Mapa_Medidor.h"
#include "Monitor_Serie.h"
#include "Puertos_COM.h"
#include "Reloj.h"

// Null until the main window or a test creates one, which is why the functions in other files test
// it before use.
TConexion* Conexion = nullptr;

namespace {
constexpr uint8_t Byte_Despertar = 0x00;
constexpr uint8_t Byte_Salir = 0x0A;
constexpr uint8_t Byte_Conectado = 0x5D;
constexpr uint8_t Byte_Bootloader = 0xD5;
constexpr uint8_t Byte_Ocupado = 0x6D;
constexpr uint8_t Banco_Configuracion = 0x42;
// Applies once to the header bytes and again to each word of an answer.
constexpr int Ventana_Lectura_Ms = 3000;
// Older firmware reads the count of a short request from one byte only.
constexpr uint32_t Max_Peticion_Corta = 240;
// A USB-serial adapter hands over what it received in bursts (16 ms apart by default), so a
// meter that keeps talking can look quiet for longer than a byte time between two bursts.
constexpr int Espera_Drenaje_Ms = 40;

// Stops at the first zero byte or after n bytes, whichever comes first.
std::string Texto_Hasta_Nul(const uint8_t* bytes, size_t n) {
  size_t largo = 0;
  while (largo < n && bytes[largo] != 0) ++largo;
  return std::string(reinterpret_cast<const char*>(bytes), largo);
}
}  // namespace

// Version_Limite is compared to Version_Medidor as a plain string, character by character.
// "1.23.00500" is less than "1.24.00001", and so is an empty version that no caller has set yet.
TConexion::TConexion() : Version_Limite("1.24.00001"), Puerto(new TMonitorPSerie) {
  Configuracion_Puerto.BaudRate = 115200;
  Configuracion_Puerto.ByteSize = 8;
  Configuracion_Puerto.Parity = 0;
  Configuracion_Puerto.StopBits = 2;
  Configuracion_Puerto.fDtrControl = true;
  Configuracion_Puerto.fOutxCtsFlow = false;
  Configuracion_Puerto.fOutX = false;
  Configuracion_Puerto.fParity = false;
  Texto_Medidor_Ocupado = Texto_Idioma(
      "Su medidor esta ejecutando una macromedida o un scan. Por favor, espere a que termine y "
      "vuelva a intentar la conexi\xF3n.",
      "Your meter is executing a Macro or a Scan.  Please wait for");
}

// The connection owns Puerto. Copying is deleted, so it is deleted once.
TConexion::~TConexion() { delete Puerto; }

void TConexion::Enviar_Byte(uint8_t b) { Puerto->Escribir(&b, 1); }

// Sixteen 20 ms high and 20 ms low pulses, about 640 ms in all. A false argument does nothing.
void TConexion::Pulsos_RTS(bool on) {
  if (!on) return;
  for (int i = 0; i < 16; ++i) {
    Puerto->Poner_RTS(true);
    Pausar(20);
    Puerto->Poner_RTS(false);
    Pausar(20);
  }
}

// Bootloader is cleared even when no meter is connected. Otherwise the leave byte goes out, with a
// 100 ms pause before the port closes.
void TConexion::Desconectar() {
  Bootloader = false;
  if (!Conectado) return;
  Enviar_Byte(Byte_Salir);
  Pausar(100);
  Puerto->Cerrar();
  Conectado = false;
  Procesar_Eventos();
}

bool TConexion::ConectarDesconectar(int puerto) {
  // t0 bounds both the 5 s drain and the 6 s limit on the whole attempt loop.
  const int64_t t0 = Milisegundos_Ahora();
  if (Conectado) {
    Desconectar();
    return false;
  }
  Bootloader = false;

  // Whatever was left open by the previous call is closed before this port is opened.
  Puerto->Cerrar();
  bool conectado = false, ocupado = false;
  if (Puerto->Abrir(puerto, Configuracion_Puerto)) {
    int i = 0;
    do {
      Procesar_Eventos();
      // A cancel returns true like a busy meter, so a searching caller stops. The port is left as
      // it is.
      if (Cancelar) return true;
      Pulsos_RTS(true);
      Procesar_Eventos();
      if (Cancelar) return true;
      Pausar(100);

      // Throw away what the meter sent before; a meter that never stops talking gets 5 s and
      // this attempt becomes the last. A byte counts as readable when it comes within a short wait,
      // so a meter talking at the line rate is not taken for a quiet one between two bytes.
      uint8_t b;
      while (i < 4 && (Puerto->Leer(&b, 1) == 1 ||
                       (Puerto->Esperar_Entrada(Espera_Drenaje_Ms) && Puerto->Leer(&b, 1) == 1))) {
        Procesar_Eventos_Transferencia();
        if (Cancelar) return true;
        // i = 4 ends the drain and also fails the loop condition below, so this pass is the last
        // one.
        if (Milisegundos_Ahora() - t0 > 5000) i = 4;
      }

      // After the wake-up byte, about 150 ms pass in 10 ms steps, with window events and cancel
      // checks between them.
      Enviar_Byte(Byte_Despertar);
      for (int k = 0; k < 15; ++k) {
        Pausar(10);
        Procesar_Eventos();
        if (Cancelar) return true;
      }

      // The byte stays 0 when nothing arrived, and 0 matches none of the three answers.
      uint8_t respuesta = 0;
      Puerto->Leer(&respuesta, 1);
      if (respuesta == Byte_Bootloader) {
        Bootloader = true;
        conectado = true;
        ShowMessage("Medidor en modo bootloader!");
      } else if (respuesta == Byte_Conectado) {
        conectado = true;
      } else if (respuesta == Byte_Ocupado) {
        ocupado = true;
        // i becomes 6 after the increment below, so no further pass is made.
        i = 5;
      }
      // With no answer each time, i runs 1, 2, 3 and 4, giving four passes unless 6 s pass first
      // or the port is lost.
      ++i;
      if (!conectado) {
        // A pass that did not connect sends the leave byte before the next try.
        Enviar_Byte(Byte_Salir);
        Pausar(100);
        Procesar_Eventos();
        if (Cancelar) return true;
      }
    } while (!conectado && i < 4 && Milisegundos_Ahora() - t0 < 6000 && !Puerto->Perdido());
  }

  if (conectado) {
    Conectado = true;
    Procesar_Eventos();
    return false;
  }
  if (ocupado) {
    ShowMessage(Texto_Medidor_Ocupado);
    return true;
  }
  // A port the system does not know is closed; a known one stays open until the next call.
  if (!Puerto_COM_Existe(puerto)) Puerto->Cerrar();
  return false;
}

bool TConexion::Usa_Peticion_Corta(uint8_t banco) const {
  // Bank 0x42 always uses short requests, whatever the firmware.
  return Version_Medidor < Version_Limite || banco == Banco_Configuracion;
}

bool TConexion::Leer_Peticion(uint8_t banco, uint16_t offset, uint32_t n, bool corta,
                              uint8_t* destino) {
  // Stale input is dropped so that the bytes awaited below are this request's answer.
  Puerto->Descartar_Entrada();
  uint8_t peticion[6];
  uint32_t largo;
  // Short frame: 0x01, bank, offset low and high, count in one byte. Long frame: 0x11, bank,
  // offset low and high, count high then low. Leer_Parte keeps short counts at 240 or less.
  if (corta) {
    peticion[0] = 0x01;
    peticion[1] = banco;
    peticion[2] = uint8_t(offset & 0xFF);
    peticion[3] = uint8_t(offset >> 8);
    peticion[4] = uint8_t(n & 0xFF);
    largo = 5;
  } else {
    peticion[0] = 0x11;
    peticion[1] = banco;
    peticion[2] = uint8_t(offset & 0xFF);
    peticion[3] = uint8_t(offset >> 8);
    peticion[4] = uint8_t((n >> 8) & 0xFF);
    peticion[5] = uint8_t(n & 0xFF);
    largo = 6;
  }
  Puerto->Escribir(peticion, largo);
  // The header and the words come in one go.
  Puerto->Anunciar_Respuesta((corta ? 2 : 3) + n / 2 * 2);

  int64_t inicio = Milisegundos_Ahora();
  uint8_t b;
  // The header bytes are read and dropped. They share one 3 s window counted from just after the
  // write.
  for (int h = 0; h < (corta ? 2 : 3); ++h)
    if (!Puerto->Esperar_Byte(b, inicio, Ventana_Lectura_Ms)) return false;

  for (uint32_t w = 0; w < n / 2; ++w) {
    // Each word gets a fresh 3 s window, so a long answer has no overall limit as long as each
    // word keeps arriving.
    inicio = Milisegundos_Ahora();
    uint8_t bajo, alto;
    if (!Puerto->Esperar_Byte(bajo, inicio, Ventana_Lectura_Ms)) return false;
    if (!Puerto->Esperar_Byte(alto, inicio, Ventana_Lectura_Ms)) return false;
    destino[2 * w] = bajo;
    destino[2 * w + 1] = alto;
  }
  return true;
}

bool TConexion::Leer_Parte(uint8_t banco, uint16_t offset, uint32_t n, uint8_t* destino) {
  if (!Usa_Peticion_Corta(banco)) return Leer_Peticion(banco, offset, n, false, destino);
  // Short requests carry the count in one byte: larger parts go as several requests.
  uint32_t hecho = 0;
  while (hecho < n) {
    // With n = 500 on short requests, the pieces are 240, 240 and 20 bytes, at offset, offset +
    // 240 and offset + 480.
    uint32_t k = std::min(Max_Peticion_Corta, n - hecho);
    if (!Leer_Peticion(banco, uint16_t(offset + hecho), k, true, destino + hecho)) return false;
    hecho += k;
  }
  return true;
}

bool TConexion::Leer_Memoria(uint16_t offset, uint8_t* destino, uint8_t banco,
                             uint16_t num_bytes) {
  const uint32_t n = num_bytes;
  // Zeroing first means bytes that are not read stay 0, even when the call fails halfway.
  std::memset(destino, 0, n);
  // At offset 0xFFF0 with 0x20 bytes, 0x10 bytes come from this bank and the other 0x10 from
  // offset 0 of the next bank.
  uint32_t primera = std::min<uint32_t>(n, 0x10000u - offset);
  if (!Leer_Parte(banco, offset, primera, destino)) return false;
  if (primera < n) {
    // The words of the next bank follow those already read, as the meter counts them.
    uint8_t* siguiente = destino + (primera / 2) * 2;
    if (!Leer_Parte(uint8_t(banco + 1), 0, n - primera, siguiente)) return false;
  }
  return true;
}

bool TConexion::Leer_Memoria(uint16_t offset, uint16_t* destino, uint8_t banco,
                             uint16_t num_bytes) {
  std::vector<uint8_t> bytes(num_bytes);
  bool ok = Leer_Memoria(offset, bytes.data(), banco, num_bytes);
  // Words are built low byte first. A failed read still copies whatever bytes were filled, and
  // returns false.
  for (size_t w = 0; w < num_bytes / 2u; ++w)
    destino[w] = uint16_t(bytes[2 * w] | (bytes[2 * w + 1] << 8));
  return ok;
}

std::string TConexion::Leer_Identificacion() {
  using namespace Mapa_Medidor;
  Pausar(50);
  uint8_t b[32];
  // Any failed read makes the whole identity empty.
  if (!Leer_Memoria(Familia, b, Banco_Sistema, 8)) return {};
  std::string modelo, edicion, hd, serie;
  if (b[0] & Bit_Familia_Actual) {
    modelo = "Q7X";
    if (!Leer_Memoria(Codigo_Edicion, b, Banco_Sistema, 8)) return {};
    // The low two bits give the edition: 1 is SMPL, 2 is MIDLINE, and anything else leaves it
    // empty.
    switch (b[0] & 0x03) {
      case 1: edicion = "SMPL"; break;
      case 2: edicion = "MIDLINE"; break;
      default: break;
    }
  } else {
    if (!Leer_Memoria(Modelo, b, Banco_Identidad, 8)) return {};
    modelo = Texto_Hasta_Nul(b, 8);
    if (!Leer_Memoria(Edicion, b, Banco_Sistema, 8)) return {};
    edicion = Texto_Hasta_Nul(b, 8);
    if (!Leer_Memoria(Codigo_Edicion, b, Banco_Sistema, 2)) return {};
    if (b[0] & 0x01) hd = "HD";
    if (!Leer_Memoria(Opciones, b, Banco_Sistema, Tam_Opciones)) return {};
    // Opcion_GLOG3 is set only on this branch. A Q7X leaves it as it was.
    Opcion_GLOG3 = (b[Byte_GLOG3 - Opciones] & Bit_Sin_GLOG3) == 0;
    if (!Leer_Memoria(Serie, b, Banco_Identidad, 8)) return {};
    serie = Texto_Hasta_Nul(b, Tam_Serie);
  }
  // Empty parts still keep their spaces, so a Q7X SMPL gives "Q7X SMPL  ". GamaCorrecta reads only
  // the first three characters.
  return modelo + " " + edicion + " " + hd + " " + serie;
}

std::string TConexion::Leer_Identificador() {
  using namespace Mapa_Medidor;
  Pausar(50);
  uint8_t b[16];
  if (!Leer_Memoria(Identificador, b, Banco_Sistema, 16)) return {};
  std::string id;
  char hex[3];
  // Sixteen bytes are read, but only the first Tam_Identificador bytes are shown, each as two
  // uppercase hex digits: 0x0A gives "0A".
  for (int i = 0; i < Tam_Identificador; ++i) {
    std::snprintf(hex, sizeof hex, "%02X", b[i]);
    id += hex;
  }
  return id;
}

std::string TConexion::Leer_Version() {
  using namespace Mapa_Medidor;
  Pausar(50);
  uint8_t a[Tam_Version], b[Tam_Version];
  if (!Leer_Memoria(Version_1, a, Banco_Identidad, Tam_Version)) return {};
  if (!Leer_Memoria(Version_2, b, Banco_Identidad, Tam_Version)) return {};
  // The two version texts are joined with a dot.
  return Texto_Hasta_Nul(a, Tam_Version) + "." + Texto_Hasta_Nul(b, Tam_Version);
}

bool TConexion::Enviar_Escritura_Memoria(uint8_t banco, uint16_t offset, uint16_t palabra) {
  // The offset and the word both go low byte first.
  const uint8_t trama[7] = {0x02,
                            0x05,
                            banco,
                            uint8_t(offset & 0xFF),
                            uint8_t(offset >> 8),
                            uint8_t(palabra & 0xFF),
                            uint8_t(palabra >> 8)};
  Puerto->Descartar_Entrada();
  return Enviar_Trama_Escritura(trama, sizeof trama);
}

std::vector<uint8_t> TConexion::Trama_Registro_Configuracion(uint16_t direccion,
                                                             const uint8_t* registro,
                                                             size_t longitud) {
  // The count byte holds 5 + length, so a record of up to 250 bytes fits. A 251-byte record would
  // need 256, and the result is empty.
  if (longitud + 5 > 0xFF) return {};  // the count byte could not say it
  std::vector<uint8_t> trama = {0x02,
                                uint8_t(5 + longitud),
                                'P',
                                'R',
                                0x08,
                                uint8_t(direccion >> 8),
                                uint8_t(direccion & 0xFF)};
  trama.insert(trama.end(), registro, registro + longitud);
  return trama;
}

bool TConexion::Enviar_Registro_Configuracion(uint16_t direccion, const uint8_t* registro,
                                              size_t longitud) {
  std::vector<uint8_t> trama = Trama_Registro_Configuracion(direccion, registro, longitud);
  if (trama.empty()) return false;
  Puerto->Descartar_Entrada();
  return Enviar_Trama_Escritura(trama.data(), uint32_t(trama.size()));
}

bool TConexion::Enviar_Trama_Escritura(const uint8_t* trama, uint32_t n) {
  // The flag is set before writing, so it stays true even when the write falls short.
  Escritura_Empezada = true;
  return Puerto->Escribir(trama, n) == int(n);
}

void TConexion::Abandonar() {
  // A meter that is connected, or that may just have answered a wake-up, gets its leave frame.
  if (Puerto->Esta_Abierto()) {
    Enviar_Byte(Byte_Salir);
    Pausar(100);
  }
  Puerto->Cerrar();
  Conectado = false;
  Bootloader = false;
}
