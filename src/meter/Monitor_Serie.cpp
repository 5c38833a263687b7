#include "Monitor_Serie.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "Eventos.h"
#include "Puertos_COM.h"
#include "Reloj.h"

namespace {
// Longest wait on the port before the events run again (ms): a window repaints and a Cancel button
// answers within 50 ms even while the meter is silent.
constexpr int Espera_Maxima_Ms = 40;

// Holds the port lock for one scope, so an early return never leaves it taken.
class Cerrojo {
 public:
  explicit Cerrojo(TMonitorPSerie& p) : p_(p) { p_.Bloquear(); }
  ~Cerrojo() { p_.Desbloquear(); }

 private:
  TMonitorPSerie& p_;
};

Ajustes_Linea Ajustes_De(const DCB& d) {
  Ajustes_Linea a;
  a.baudios = d.BaudRate;
  a.bits_datos = d.ByteSize;
  a.paridad = d.Parity;
  a.dos_bits_parada = d.StopBits == 2;
  a.comprobar_paridad = d.fParity;
  a.control_cts = d.fOutxCtsFlow;
  a.xon_xoff_salida = d.fOutX;
  a.dtr = d.fDtrControl;
  return a;
}
}  // namespace

TMonitorPSerie::TMonitorPSerie() {
  Buffer_Lectura = new (std::nothrow) uint8_t[2048];
  if (!Buffer_Lectura) Tam_Cola_Entrada = 0;
  Mutex = std::make_unique<Mutex_Nombrado>("Mutex_Puerto");
  if (!Mutex->Valido()) Mutex.reset();
}

TMonitorPSerie::~TMonitorPSerie() {
  Cerrar();
  delete[] Buffer_Lectura;
}

std::string TMonitorPSerie::Nombre_Puerto() const {
  return "\\\\.\\COM" + std::to_string(Numero_Puerto);
}

bool TMonitorPSerie::Abrir(int numero_puerto, ::DCB ajustes) {
  Numero_Puerto = numero_puerto;
  // Only the fields that matter are taken; flow control by DSR and XON/XOFF input stay off.
  DCB = ::DCB{};
  DCB.BaudRate = ajustes.BaudRate;
  DCB.fDtrControl = ajustes.fDtrControl;
  DCB.fOutxCtsFlow = ajustes.fOutxCtsFlow;
  DCB.fOutX = ajustes.fOutX;
  DCB.fParity = ajustes.fParity;
  DCB.ByteSize = ajustes.ByteSize;
  DCB.Parity = ajustes.Parity;
  DCB.StopBits = ajustes.StopBits;

  Cerrojo c(*this);
  if (Esta_Abierto()) Cerrar();
  bool abierto = Crear_Fichero();
  if (abierto) {
    Handle_Puerto.Configurar(Ajustes_De(DCB));
    Handle_Puerto.Poner_RTS(false);  // RTS stays low until raised
    Purgar(true, true);
  }
  return abierto;
}

bool TMonitorPSerie::Crear_Fichero() {
  Cerrojo c(*this);
  if (!Esta_Abierto()) {
    // A number with no device behind it fails as a missing device.
    Handle_Puerto.Abrir(Ruta_Puerto_COM(Numero_Puerto));
    inicio_cola_ = fin_cola_ = 0;
  }
  return Esta_Abierto();
}

bool TMonitorPSerie::Esta_Abierto() const { return Handle_Puerto.Abierto(); }

int TMonitorPSerie::Escribir(const uint8_t* bytes, uint32_t n) {
  int64_t progreso = Milisegundos_Ahora();
  uint32_t escritos = 0;
  // No room: false once the write time-out has passed (the port stays open), else a short wait,
  // for the queue drains at the line rate and there is no need to spin.
  auto esperar_sitio = [&] {
    if (Milisegundos_Ahora() - progreso > Timeout_Escritura) return false;
    Handle_Puerto.Esperar_Salida(2);
    return true;
  };
  while (escritos < n) {
    int libre = Espacio_Salida();
    if (libre == 0xFFFF) return -1;
    if (libre == 0) {
      if (!esperar_sitio()) return -1;
      continue;
    }
    uint32_t k = std::min<uint32_t>(uint32_t(libre), n - escritos);
    size_t hechos = Handle_Puerto.Escribir(bytes + escritos, k);
    if (hechos == 0 && !Perdido()) {
      // The device took nothing although it counted room (a peer that does not read): that is
      // no room, found by the write itself rather than by asking the device before every write.
      if (!esperar_sitio()) return -1;
      continue;
    }
    if (Milisegundos_Ahora() - progreso > Timeout_Escritura) {
      Cerrar();
      return -1;
    }
    escritos += uint32_t(hechos);
    if (hechos > 0) {
      progreso = Milisegundos_Ahora();
      pedido_sin_respuesta_ = true;
    }
  }
  return int(escritos);
}

uint32_t TMonitorPSerie::Leer(uint8_t* destino, uint32_t n) {
  if (n == 0xFFFFFFFFu) n = Tam_Cola_Entrada;
  // The callers read one byte at a time, thousands a second: the events run every few
  // milliseconds, not at every call.
  Procesar_Eventos_Transferencia();
  if (n > 0) destino[0] = 0;
  uint32_t leidos = 0;
  while (leidos < n && Tam_Cola_Entrada > 0) {
    if (inicio_cola_ == fin_cola_) {
      inicio_cola_ = 0;
      fin_cola_ = uint32_t(Handle_Puerto.Leer(Buffer_Lectura, Tam_Cola_Entrada));
      if (fin_cola_ == 0) break;
      pedido_sin_respuesta_ = false;
    }
    uint32_t k = std::min(n - leidos, fin_cola_ - inicio_cola_);
    std::memcpy(destino + leidos, Buffer_Lectura + inicio_cola_, k);
    inicio_cola_ += k;
    leidos += k;
  }
  return leidos;
}

bool TMonitorPSerie::Esperar_Entrada(int ms) {
  if (inicio_cola_ != fin_cola_) return true;
  return Handle_Puerto.Esperar_Entrada(ms);
}

void TMonitorPSerie::Descartar_Entrada() {
  uint8_t b;
  while (Leer(&b, 1) == 1) {
  }
  por_llegar_ = 0;
}

void TMonitorPSerie::Anunciar_Respuesta(uint32_t n) { por_llegar_ = n; }

bool TMonitorPSerie::Esperar_Byte(uint8_t& b, int64_t inicio, int limite_ms) {
  for (;;) {
    // Right after a request its answer cannot be in yet: the wait comes first, and a read that
    // could only find nothing is not made.
    const bool antes_esperar = pedido_sin_respuesta_ && inicio_cola_ == fin_cola_;
    pedido_sin_respuesta_ = false;
    if (!antes_esperar && Leer(&b, 1) == 1) {
      if (por_llegar_ > 0) --por_llegar_;
      return true;
    }
    // An unplugged adapter answers nothing any more: no need to wait out the time-out.
    if (Perdido()) return false;
    const int64_t quedan = limite_ms - (Milisegundos_Ahora() - inicio);
    if (quedan <= 0) return false;
    // Asleep on the port until the rest of the announced answer is in (the queue is empty here,
    // so what is still to come is all on the line): one wake-up for it, not one for every burst
    // the driver hands over, and no timed sleep that a busy machine would end late.
    const uint32_t faltan = std::max<uint32_t>(por_llegar_, 1);
    Handle_Puerto.Esperar_Bytes(int(std::min<uint32_t>(faltan, Dispositivo_Serie::Max_Bytes_Espera)),
                                int(std::min<int64_t>(quedan, Espera_Maxima_Ms)));
  }
}

int TMonitorPSerie::Espacio_Salida() {
  Cerrojo c(*this);
  if (!Esta_Abierto() || Perdido()) return 0xFFFF;
  // Reading the error counters also clears the error: this write fails, the next starts clean.
  if (Handle_Puerto.Error_Linea()) return 0xFFFF;
  int en_cola = Handle_Puerto.Bytes_En_Salida();
  if (en_cola < 0) en_cola = 0;
  if (uint32_t(en_cola) > Tam_Cola_Salida) return 0xFFFF;
  return Perdido() ? 0xFFFF : int(Tam_Cola_Salida) - en_cola;
}

void TMonitorPSerie::Purgar(bool entrada, bool salida) {
  if (!Esta_Abierto()) return;
  Cerrojo c(*this);
  Handle_Puerto.Purgar(entrada, salida);
  if (entrada) inicio_cola_ = fin_cola_ = por_llegar_ = 0;
}

void TMonitorPSerie::Poner_RTS(bool on) {
  if (!Esta_Abierto()) return;
  Cerrojo c(*this);
  Handle_Puerto.Poner_RTS(on);
}

void TMonitorPSerie::Cerrar() {
  if (!Esta_Abierto()) return;
  Cerrojo c(*this);
  Handle_Puerto.Cerrar();
  inicio_cola_ = fin_cola_ = por_llegar_ = 0;
}

void TMonitorPSerie::Bloquear() {
  if (Mutex) Mutex->Bloquear();
}

void TMonitorPSerie::Desbloquear() {
  if (Mutex) Mutex->Desbloquear();
}
