#include "Medidor_Simulado.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "Esperas_Prueba.h"
#include "Reloj.h"
#include "Reloj_Prueba.h"

namespace {
constexpr uint8_t Byte_Parloteo = 0x55;


// Longest real wait for the meter's thread: only a broken test ever reaches it.
constexpr auto Limite_Real = std::chrono::milliseconds(Limite_Espera_Ms);

std::string Hex(const std::vector<uint8_t>& t) {
  std::string s;
  char h[4];
  for (size_t i = 0; i < t.size(); ++i) {
    std::snprintf(h, sizeof h, i ? " %02X" : "%02X", t[i]);
    s += h;
  }
  return s;
}
}  // namespace

Medidor_Simulado::Medidor_Simulado() : bancos_(256), relleno_(256, 0) {
  maestro_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (maestro_ < 0 || grantpt(maestro_) != 0 || unlockpt(maestro_) != 0)
    throw std::runtime_error("no pseudo-terminal");
  char nombre[128];
  if (ptsname_r(maestro_, nombre, sizeof nombre) != 0) throw std::runtime_error("no ptsname");
  ruta_ = nombre;
  // Our own descriptor of the slave keeps the master from hanging up between the program's
  // openings. It is never read.
  esclavo_ = open(ruta_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  // A meter's line carries bytes as they are, even before the program sets it up (a cooked
  // terminal would echo a chattering meter back to itself).
  termios t{};
  if (tcgetattr(esclavo_, &t) == 0) {
    cfmakeraw(&t);
    tcsetattr(esclavo_, TCSANOW, &t);
  }
  // The program may run as another user (tests of the exclusive open).
  chmod(ruta_.c_str(), 0666);
  if (pipe2(tubo_, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("no pipe");
  reloj_ = dynamic_cast<Reloj_Prueba*>(&Reloj_Programa());
  if (reloj_) reloj_->Seguir(this);
  Registrar_Tramas_Basicas();
  hilo_ = std::thread([this] { Hilo(); });
}

Medidor_Simulado::~Medidor_Simulado() {
  if (reloj_) reloj_->Dejar(this);
  {
    std::lock_guard<std::recursive_mutex> g(m_);
    parar_ = true;
  }
  Despertar_Hilo();
  if (hilo_.joinable()) hilo_.join();
  cambio_.notify_all();
  for (const std::string& enlace : publicados_) {
    std::error_code e;
    if (std::filesystem::read_symlink(enlace, e) == ruta_) std::filesystem::remove(enlace, e);
  }
  for (int fd : {maestro_, esclavo_, tubo_[0], tubo_[1]})
    if (fd >= 0) close(fd);
}

std::string Medidor_Simulado::Ruta_Dispositivo() const { return ruta_; }

void Medidor_Simulado::Publicar_Como_COM(const std::string& carpeta_puertos, int numero) {
  std::error_code e;
  std::filesystem::create_directories(carpeta_puertos, e);
  std::string enlace = carpeta_puertos + "/COM" + std::to_string(numero);
  std::filesystem::remove(enlace, e);
  std::filesystem::create_symlink(ruta_, enlace);
  std::lock_guard<std::recursive_mutex> g(m_);
  publicados_.push_back(enlace);
}

void Medidor_Simulado::Ensuciar_Terminal() {
  termios t{};
  if (tcgetattr(esclavo_, &t) != 0) return;
  t.c_iflag |= ICRNL | IXON | IXOFF | INLCR;
  t.c_oflag |= OPOST | ONLCR;
  t.c_lflag |= ECHO | ICANON | ISIG | IEXTEN;
  t.c_cflag |= CRTSCTS;
  tcsetattr(esclavo_, TCSANOW, &t);
}

// ---- memory ----

void Medidor_Simulado::Escribir_Memoria(uint32_t direccion, const uint8_t* bytes, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    uint32_t d = (direccion + uint32_t(i)) & 0xFFFFFF;
    auto& banco = bancos_[d >> 16];
    if (!banco) banco = std::make_unique<std::vector<uint8_t>>(0x10000, relleno_[d >> 16]);
    (*banco)[d & 0xFFFF] = bytes[i];
  }
}

uint8_t Medidor_Simulado::Leer_Byte(uint32_t direccion) const {
  direccion &= 0xFFFFFF;
  const auto& banco = bancos_[direccion >> 16];
  return banco ? (*banco)[direccion & 0xFFFF] : relleno_[direccion >> 16];
}

void Medidor_Simulado::Poner_Memoria(uint8_t banco, uint16_t offset,
                                     const std::vector<uint8_t>& bytes) {
  std::lock_guard<std::recursive_mutex> g(m_);
  Escribir_Memoria((uint32_t(banco) << 16) | offset, bytes.data(), bytes.size());
}

std::vector<uint8_t> Medidor_Simulado::Memoria(uint8_t banco, uint16_t offset, size_t n) const {
  Sincronizar();
  std::lock_guard<std::recursive_mutex> g(m_);
  std::vector<uint8_t> r(n);
  uint32_t base = (uint32_t(banco) << 16) | offset;
  for (size_t i = 0; i < n; ++i) r[i] = Leer_Byte(base + uint32_t(i));
  return r;
}

void Medidor_Simulado::Llenar_Banco(uint8_t banco, uint8_t valor) {
  std::lock_guard<std::recursive_mutex> g(m_);
  relleno_[banco] = valor;
  bancos_[banco].reset();
}

void Medidor_Simulado::Poner_Version(const std::string& version) {
  size_t punto = version.rfind('.');
  std::string a = punto == std::string::npos ? version : version.substr(0, punto);
  std::string b = punto == std::string::npos ? std::string() : version.substr(punto + 1);
  using namespace Mapa_Medidor;
  static_assert(Version_2 == Version_1 + Tam_Version);
  std::vector<uint8_t> campo(2 * Tam_Version, 0);
  std::memcpy(campo.data(), a.data(), std::min<size_t>(a.size(), Tam_Version));
  std::memcpy(campo.data() + Tam_Version, b.data(), std::min<size_t>(b.size(), Tam_Version));
  Poner_Memoria(Banco_Identidad, Version_1, campo);
}

void Medidor_Simulado::Poner_Palabra(uint8_t banco, uint16_t offset, uint16_t palabra) {
  Poner_Memoria(banco, offset, {uint8_t(palabra & 0xFF), uint8_t(palabra >> 8)});
}

uint16_t Medidor_Simulado::Palabra(uint8_t banco, uint16_t offset) const {
  std::vector<uint8_t> b = Memoria(banco, offset, 2);
  return uint16_t(b[0] | (b[1] << 8));
}

void Medidor_Simulado::Poner_Lecturas_Tension(const std::vector<uint8_t>& lecturas) {
  std::lock_guard<std::recursive_mutex> g(m_);
  lecturas_tension_.assign(lecturas.begin(), lecturas.end());
  if (!lecturas_tension_.empty()) {
    uint8_t v = lecturas_tension_.front();
    Escribir_Memoria(Direccion_Tension, &v, 1);
  }
}

void Medidor_Simulado::Silenciar_Banco(int banco) {
  std::lock_guard<std::recursive_mutex> g(m_);
  banco_mudo_ = banco;
}

void Medidor_Simulado::Rechazar_Fin_Banco(int banco) {
  std::lock_guard<std::recursive_mutex> g(m_);
  banco_rechazado_ = banco;
}

int Medidor_Simulado::Reinicios() const {
  Sincronizar();
  std::lock_guard<std::recursive_mutex> g(m_);
  return reinicios_;
}

int Medidor_Simulado::Despertares() const {
  Sincronizar();
  std::lock_guard<std::recursive_mutex> g(m_);
  return despertares_;
}

int64_t Medidor_Simulado::Hora_Us() const {
  if (reloj_) return reloj_->Microsegundos();
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// Program-clock milliseconds in the meter's time, so "late" means late to the program.
int64_t Medidor_Simulado::Us_De_Programa(int ms) const { return int64_t(ms) * 1000; }

size_t Medidor_Simulado::Parloteo_Debido(int64_t ahora_us) const {
  if (ahora_us <= parloteo_us_) return 0;
  return size_t(double(ahora_us - parloteo_us_) / Microsegundos_Por_Byte);
}

bool Medidor_Simulado::Tranquilo(bool con_salida) const {
  if (parar_) return true;
  // Polling the terminal also makes the kernel hand over, now, what the program wrote: a meter
  // that does not read then has its line as full as it will get before the clock moves.
  pollfd p{maestro_, POLLIN, 0};
  const bool entrada = poll(&p, 1, 0) > 0 && (p.revents & POLLIN);
  if (entrada && fallo_ != Fallo::Sin_Lectura) return false;
  if (!con_salida || lleno_) return true;
  // A hang-up due once the queue is empty is part of what it sends.
  if (colgar_ && maestro_ >= 0 && salida_.empty()) return false;
  const int64_t ahora = Hora_Us();
  if (!salida_.empty()) {
    size_t k;
    if (Hora_Proximo_Envio(k) <= ahora) return false;
  }
  return !(fallo_ == Fallo::Parloteo && reloj_ && Parloteo_Debido(ahora) > 0);
}

bool Medidor_Simulado::Esperar_Cambio(const std::function<bool()>& condicion) const {
  // The meter's own thread never waits for itself.
  if (std::this_thread::get_id() == hilo_.get_id()) return condicion();
  std::unique_lock<std::recursive_mutex> g(m_);
  return cambio_.wait_for(g, Limite_Real, condicion);
}

bool Medidor_Simulado::Sincronizar(bool con_salida) const {
  return Esperar_Cambio([&] { return Tranquilo(con_salida); });
}

void Medidor_Simulado::Hora_Avanzada() { Despertar_Hilo(); }

bool Medidor_Simulado::Esperar_Sin_Leer(size_t n) const {
  const auto fin = std::chrono::steady_clock::now() + Limite_Real;
  for (;;) {
    pollfd p{maestro_, POLLIN, 0};
    poll(&p, 1, 0);  // hands over what the kernel still holds for the terminal
    int retenidos = 0;
    if (ioctl(maestro_, FIONREAD, &retenidos) == 0 && size_t(retenidos) >= n) return true;
    if (std::chrono::steady_clock::now() >= fin) return false;
    usleep(100);
  }
}

bool Medidor_Simulado::Esperar_Reinicios(int n) const {
  return Esperar_Cambio([&] { return reinicios_ >= n; });
}

bool Medidor_Simulado::Esperar_Despertares(int n) const {
  return Esperar_Cambio([&] { return despertares_ >= n; });
}

// ---- behaviour ----

void Medidor_Simulado::Poner_Fallo(Fallo f, int parametro, int acks_buenos) {
  {
    std::lock_guard<std::recursive_mutex> g(m_);
    fallo_ = f;
    parametro_ = parametro;
    acks_buenos_ = acks_buenos;
    bytes_desde_fallo_ = 0;
    despertares_desde_fallo_ = 0;
    ruido_ = 12345u + static_cast<uint32_t>(parametro);
    parloteo_us_ = Hora_Us();
  }
  Tomar_Efecto();
}

void Medidor_Simulado::Tomar_Efecto() {
  size_t pasada;
  {
    std::lock_guard<std::recursive_mutex> g(m_);
    pasada = pasadas_;
  }
  // The thread may be in a pass that began under the old behaviour (reading a line it should no
  // longer read): the program goes on once a pass under the new one has begun.
  Despertar_Hilo();
  Esperar_Cambio([&] { return pasadas_ > pasada; });
}

void Medidor_Simulado::Poner_Ritmo_Linea(bool ritmo) {
  std::lock_guard<std::recursive_mutex> g(m_);
  ritmo_ = ritmo;
}

std::vector<std::vector<uint8_t>> Medidor_Simulado::Tramas() const {
  Sincronizar();
  std::lock_guard<std::recursive_mutex> g(m_);
  return tramas_;
}

void Medidor_Simulado::Borrar_Tramas() {
  std::lock_guard<std::recursive_mutex> g(m_);
  tramas_.clear();
  esperas_us_.clear();
  retraso_linea_us_ = 0;
  ultimo_envio_us_ = -1;
}

bool Medidor_Simulado::Esperar_Tramas(size_t n) const {
  return Esperar_Cambio([&] { return tramas_.size() >= n; });
}

void Medidor_Simulado::Poner_Registro(const std::string& fichero) {
  std::lock_guard<std::recursive_mutex> g(m_);
  registro_.close();
  registro_.open(fichero, std::ios::out | std::ios::app);
}

bool Medidor_Simulado::Despierto() const {
  Sincronizar();
  std::lock_guard<std::recursive_mutex> g(m_);
  return despierto_;
}

size_t Medidor_Simulado::Bytes_Enviados() const {
  std::lock_guard<std::recursive_mutex> g(m_);
  return enviados_;
}

double Medidor_Simulado::Segundos_CPU() const {
  clockid_t reloj;
  timespec t{};
  if (pthread_getcpuclockid(const_cast<std::thread&>(hilo_).native_handle(), &reloj) != 0 ||
      clock_gettime(reloj, &t) != 0)
    return 0;
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

std::vector<int64_t> Medidor_Simulado::Esperas_Us() const {
  std::lock_guard<std::recursive_mutex> g(m_);
  return esperas_us_;
}

int64_t Medidor_Simulado::Retraso_Linea_Us() const {
  std::lock_guard<std::recursive_mutex> g(m_);
  return retraso_linea_us_;
}

int64_t Medidor_Simulado::Momento_Colgado_Us() const {
  std::lock_guard<std::recursive_mutex> g(m_);
  return colgado_us_;
}

void Medidor_Simulado::Registrar_Trama(uint8_t primer_byte, Longitud_Trama longitud,
                                       Atender_Trama atender) {
  std::lock_guard<std::recursive_mutex> g(m_);
  tipos_[primer_byte] = Tipo_Trama{std::move(longitud), std::move(atender)};
}

void Medidor_Simulado::Responder(const std::vector<uint8_t>& bytes, int retraso_ms_programa) {
  std::lock_guard<std::recursive_mutex> g(m_);
  if (fallo_ == Fallo::Silencio || fallo_ == Fallo::Parloteo) return;
  int64_t ahora = Hora_Us();
  int64_t retraso = Us_De_Programa(retraso_ms_programa);
  for (uint8_t b : bytes) {
    if (fallo_ == Fallo::Corte_Tras_Bytes && bytes_desde_fallo_ >= size_t(parametro_)) return;
    if (fallo_ == Fallo::Colgar_Tras_Bytes && bytes_desde_fallo_ >= size_t(parametro_)) {
      colgar_ = true;
      break;
    }
    ++bytes_desde_fallo_;
    if (fallo_ == Fallo::Ruido && parametro_ > 0) {
      ruido_ = ruido_ * 1103515245u + 12345u;
      const uint32_t azar = ruido_ >> 8;
      const uint32_t caso = azar % static_cast<uint32_t>(parametro_);
      if (caso == 0) b = static_cast<uint8_t>(azar >> 12);
      if (caso == 1) salida_.push_back({static_cast<uint8_t>(azar >> 12), ahora + retraso});
    }
    int64_t hora = ahora + retraso;
    if (ritmo_) {
      // Each byte leaves one byte-time after the previous one, and not before the frame it
      // answers has finished arriving.
      double desde = std::max<double>(double(std::max(fin_trama_us_, ahora) + retraso),
                                      double(ultima_hora_us_));
      hora = int64_t(desde + Microsegundos_Por_Byte);
      ultima_hora_us_ = hora;
    }
    salida_.push_back({b, hora});
  }
  Despertar_Hilo();
}

void Medidor_Simulado::Responder_Ack(uint8_t ack) {
  std::lock_guard<std::recursive_mutex> g(m_);
  if (acks_buenos_ > 0) {
    --acks_buenos_;
    return Responder({ack});
  }
  if (fallo_ == Fallo::Sin_Ack) return;
  if (fallo_ == Fallo::Ack_Erroneo) return Responder({uint8_t(~ack)});
  Responder({ack}, fallo_ == Fallo::Ack_Tardio ? parametro_ : 0);
}

// ---- frames ----

void Medidor_Simulado::Registrar_Tramas_Basicas() {
  auto uno = [](const std::vector<uint8_t>&) -> size_t { return 1; };
  auto fijo = [](size_t n) { return [n](const std::vector<uint8_t>&) -> size_t { return n; }; };
  tipos_[0x00] = {uno, [this](const std::vector<uint8_t>&) { Atender_Despertar(); }};
  tipos_[0x0A] = {uno, [this](const std::vector<uint8_t>&) { despierto_ = false; }};
  tipos_[0x01] = {fijo(5), [this](const std::vector<uint8_t>& t) { Atender_Lectura(t, false); }};
  tipos_[0x11] = {fijo(6), [this](const std::vector<uint8_t>& t) { Atender_Lectura(t, true); }};
  tipos_[0x02] = {[](const std::vector<uint8_t>& e) -> size_t { return e.size() < 2 ? 0 : 2u + e[1]; },
                  [this](const std::vector<uint8_t>& t) { Atender_Escritura(t); }};
  tipos_[0x5A] = {fijo(133), [this](const std::vector<uint8_t>& t) { Atender_Bloque(t); }};
  tipos_[0x5B] = {fijo(12), [this](const std::vector<uint8_t>& t) { Atender_Fin(t); }};
  tipos_[0x0F] = {uno, [this](const std::vector<uint8_t>&) { Atender_Reinicio(); }};
}

void Medidor_Simulado::Atender_Reinicio() {
  if (!despierto_) return;
  despierto_ = false;
  ++reinicios_;
}

namespace {
uint8_t Xor(const uint8_t* b, size_t n) {
  uint8_t x = 0;
  for (size_t i = 0; i < n; ++i) x ^= b[i];
  return x;
}
uint32_t Tres_Bytes(const uint8_t* b) { return uint32_t(b[0]) << 16 | uint32_t(b[1]) << 8 | b[2]; }
}  // namespace

// A block: 0x5A, offset in the image (3 bytes, high first), 128 bytes, XOR of bytes 1 to 131.
// A block whose check fails is not acknowledged.
void Medidor_Simulado::Atender_Bloque(const std::vector<uint8_t>& t) {
  if (!despierto_ || Xor(&t[1], 131) != t[132]) return;
  uint32_t offset = Tres_Bytes(&t[1]);
  if (bloques_.size() < offset + 128) bloques_.resize(offset + 128, 0xFF);
  std::copy(t.begin() + 4, t.begin() + 132, bloques_.begin() + offset);
  Responder_Ack(0xA5);
}

// A commit: 0x5B, 0 0 0, length (3 bytes), bank, offset (high first), XOR of the image, XOR of
// bytes 1 to 10. Stores that many bytes of the blocks at bank:offset (running on into the next
// bank) and forgets the blocks. A commit of length 0 to bank 0x20 with no blocks before it
// empties the memories: every entry of the memory table free (0xFF) and the memory count 0.
void Medidor_Simulado::Atender_Fin(const std::vector<uint8_t>& t) {
  if (!despierto_ || Xor(&t[1], 10) != t[11]) return;
  if (t[7] == banco_rechazado_) {
    bloques_.clear();
    return Responder({uint8_t(~0xB5)});
  }
  uint32_t longitud = Tres_Bytes(&t[4]);
  if (longitud == 0 && t[7] == Banco_Memorias && bloques_.empty()) {
    const std::vector<uint8_t> libres(Tam_Tabla_Memorias, 0xFF);
    const uint8_t cero[2] = {0, 0};
    Escribir_Memoria(Direccion_Tabla_Memorias, libres.data(), libres.size());
    Escribir_Memoria(Direccion_Cuenta_Memorias, cero, sizeof cero);
  }
  bloques_.resize(std::max<size_t>(bloques_.size(), longitud), 0xFF);
  if (Xor(bloques_.data(), longitud) != t[10]) return;
  uint32_t direccion = uint32_t(t[7]) << 16 | uint32_t(t[8]) << 8 | t[9];
  Escribir_Memoria(direccion, bloques_.data(), longitud);
  bloques_.clear();
  Responder_Ack(0xB5);
}

void Medidor_Simulado::Atender_Despertar() {
  ++despertares_;
  int n = despertares_desde_fallo_++;
  switch (fallo_) {
    case Fallo::Silencio:
    case Fallo::Parloteo:
      return;
    case Fallo::Ocupado:
      if (n >= parametro_) Responder({0x6D});
      return;
    case Fallo::Bootloader:
      despierto_ = true;
      Responder({0xD5});
      return;
    default:
      despierto_ = true;
      Responder({0x5D});
  }
}

void Medidor_Simulado::Atender_Lectura(const std::vector<uint8_t>& t, bool larga) {
  if (!despierto_ || t[1] == banco_mudo_) return;
  uint32_t direccion = (uint32_t(t[1]) << 16) | t[2] | (uint32_t(t[3]) << 8);
  size_t n = larga ? (size_t(t[4]) << 8 | t[5]) : t[4];
  // Header bytes: the request kind and the bank (and the count's low byte for a long read).
  // The supply reading moves on at every read that covers it.
  if (t[1] == 0 && !lecturas_tension_.empty() && direccion <= Direccion_Tension &&
      Direccion_Tension < direccion + n) {
    uint8_t v = lecturas_tension_.front();
    if (lecturas_tension_.size() > 1) lecturas_tension_.pop_front();
    Escribir_Memoria(Direccion_Tension, &v, 1);
  }
  std::vector<uint8_t> r = {uint8_t(larga ? 0x91 : 0x81), t[1]};
  if (larga) r.push_back(t[5]);
  // The meter sends whole words.
  for (size_t i = 0; i < (n + 1) / 2 * 2; ++i) r.push_back(Leer_Byte(direccion + uint32_t(i)));
  Responder(r);
}

void Medidor_Simulado::Atender_Escritura(const std::vector<uint8_t>& t) {
  if (!despierto_ || t.size() < 7) return;
  if (t[1] > 5 && t[2] == 'P' && t[3] == 'R' && t[4] == 0x08) {
    // Configuration record: address in bank 0x42, high byte first.
    const uint16_t a = uint16_t(t[5] << 8 | t[6]);
    const uint32_t direccion =
        ((uint32_t(Banco_Configuracion) << 16) | a) + Desfase_Registro_Configuracion;
    const uint8_t* registro = t.data() + 7;
    const size_t n = t.size() - 7;
    if (a != Direccion_Bloque_Configuracion) {
      Escribir_Memoria(direccion, registro, n);
    } else if (n >= 3 && size_t(registro[1] | (registro[2] << 8)) == n &&
               Xor(registro, n - 1) == registro[n - 1]) {
      Escribir_Memoria(direccion, registro, n);
      Responder_Ack(Confirmacion_Configuracion);
    }
  } else if (t[1] == 5) {
    uint32_t direccion = (uint32_t(t[2]) << 16) | t[3] | (uint32_t(t[4]) << 8);
    Escribir_Memoria(direccion, t.data() + 5, 2);
  }
}

void Medidor_Simulado::Al_Recibir_Trama(Observador_Trama observador) {
  std::lock_guard<std::recursive_mutex> l(m_);
  observador_ = std::move(observador);
}

void Medidor_Simulado::Analizar(int64_t ahora_us) {
  while (!entrada_.empty()) {
    auto tipo = tipos_.find(entrada_[0]);
    size_t largo = tipo == tipos_.end() ? 1 : tipo->second.longitud(entrada_);
    if (largo == 0 || entrada_.size() < largo) return;
    std::vector<uint8_t> trama(entrada_.begin(), entrada_.begin() + std::ptrdiff_t(largo));
    entrada_.erase(entrada_.begin(), entrada_.begin() + std::ptrdiff_t(largo));
    tramas_.push_back(trama);
    if (observador_) observador_(trama, tramas_.size() - 1);
    if (ultimo_envio_us_ >= 0 && salida_.empty()) esperas_us_.push_back(ahora_us - ultimo_envio_us_);
    ultimo_envio_us_ = -1;
    if (registro_.is_open()) registro_ << Hex(trama) << '\n' << std::flush;
    fin_trama_us_ = ahora_us + int64_t(double(largo) * Microsegundos_Por_Byte);
    if (!ritmo_) fin_trama_us_ = ahora_us;
    if (tipo != tipos_.end() && tipo->second.atender) tipo->second.atender(trama);
  }
}

// ---- the thread ----

void Medidor_Simulado::Despertar_Hilo() {
  uint8_t b = 1;
  [[maybe_unused]] ssize_t r = write(tubo_[1], &b, 1);
}

int64_t Medidor_Simulado::Hora_Proximo_Envio(size_t& k) const {
  if (!ritmo_) {
    k = 1;
    return salida_.front().hora_us;
  }
  // Bytes go out in groups of 8, each when its last byte is due: the line's pace on average,
  // without waking for every byte.
  k = std::min<size_t>(Grupo_Ritmo, salida_.size());
  const int64_t debida = salida_[k - 1].hora_us;
  // A thread woken late would find several groups due at once. On the real clock that lateness
  // is real, and a line that was idle meanwhile cannot then deliver them faster than its rate.
  // The test clock, instead, moves only once the meter has sent what was due, so there every byte
  // is on the line at its due time as far as the program can tell.
  if (reloj_) return debida;
  return std::max(debida, linea_.Hora_Para(k));
}

int64_t Medidor_Simulado::Emitir(int64_t ahora_us) {
  uint8_t buf[4096];
  if (maestro_ < 0) {
    salida_.clear();
    return -1;
  }
  if (colgar_ && salida_.empty()) {
    // Closing the master hangs up every descriptor of the slave, the program's too.
    close(maestro_);
    maestro_ = -1;
    colgado_us_ = ahora_us;
    return -1;
  }
  if (fallo_ == Fallo::Parloteo) {
    std::memset(buf, Byte_Parloteo, sizeof buf);
    if (!reloj_) {
      while (write(maestro_, buf, sizeof buf) > 0) {
      }
      return -1;
    }
    // On the test clock the chatter comes at the line rate of that clock; what does not fit the
    // terminal is lost, as on a line nobody reads.
    const size_t debidos = std::min(Parloteo_Debido(ahora_us), sizeof buf);
    if (debidos > 0) {
      const ssize_t n = write(maestro_, buf, debidos);
      if (n > 0) {
        parloteo_us_ += int64_t(double(n) * Microsegundos_Por_Byte);
        enviados_ += size_t(n);
      } else {
        parloteo_us_ = ahora_us;
      }
    }
    return parloteo_us_ + int64_t(Microsegundos_Por_Byte) + 1;
  }
  lleno_ = false;
  while (!salida_.empty()) {
    size_t k = 0;
    if (ritmo_) {
      const int64_t hora = Hora_Proximo_Envio(k);
      if (hora > ahora_us) return hora;
    } else {
      while (k < salida_.size() && k < sizeof buf && salida_[k].hora_us <= ahora_us) ++k;
      if (k == 0) return salida_.front().hora_us;
    }
    for (size_t i = 0; i < k; ++i) buf[i] = salida_[i].valor;
    ssize_t n = write(maestro_, buf, k);
    lleno_ = n <= 0;
    // terminal full: try again shortly (the program is not reading: its time, not the line's)
    if (lleno_) {
      sin_leer_en_respuesta_ = true;
      return ahora_us + 1000;
    }
    // An answer's last byte sent after its due time: the line ran that much behind its rate.
    if (ritmo_ && size_t(n) == salida_.size()) {
      if (!sin_leer_en_respuesta_)
        retraso_linea_us_ += std::max<int64_t>(0, ahora_us - salida_.back().hora_us);
      sin_leer_en_respuesta_ = false;
    }
    salida_.erase(salida_.begin(), salida_.begin() + n);
    if (ritmo_) linea_.Enviados(size_t(n), ahora_us);
    enviados_ += size_t(n);
    ultimo_envio_us_ = Hora_Us();
  }
  return colgar_ ? ahora_us : -1;
}

void Medidor_Simulado::Hilo() {
  uint8_t buf[4096];
  for (;;) {
    int64_t proximo;
    bool leer, parloteo_real, lleno;
    {
      std::lock_guard<std::recursive_mutex> g(m_);
      if (parar_) return;
      ++pasadas_;
      proximo = Emitir(Hora_Us());
      leer = fallo_ != Fallo::Sin_Lectura;
      parloteo_real = fallo_ == Fallo::Parloteo && !reloj_;
      lleno = lleno_;
    }
    cambio_.notify_all();
    pollfd f[2] = {{maestro_, short((leer ? POLLIN : 0) | (parloteo_real ? POLLOUT : 0)), 0},
                   {tubo_[0], POLLIN, 0}};
    timespec espera{}, *limite = nullptr;
    if (lleno || parloteo_real) {
      // A pty master is not always woken when the other side frees room, so a full terminal is
      // tried again every millisecond rather than waiting for POLLOUT.
      espera = timespec{0, 1000000};
      limite = &espera;
    } else if (proximo >= 0) {
      // On the test clock, bytes due later wait for the clock to move (it wakes the thread).
      int64_t us = std::max<int64_t>(0, proximo - Hora_Us());
      if (!reloj_ || us == 0) {
        espera.tv_sec = us / 1000000;
        espera.tv_nsec = (us % 1000000) * 1000;
        limite = &espera;
      }
    } else if (!leer) {
      espera.tv_nsec = 5000000;  // not reading: look at the flags now and then
      limite = &espera;
    }
    int r = ppoll(f, 2, limite, nullptr);
    if (r < 0 && errno != EINTR) return;
    if (f[1].revents & POLLIN)
      while (read(tubo_[0], buf, sizeof buf) > 0) {
      }
    if (leer && (f[0].revents & POLLIN)) {
      // Read and handled under the lock: whoever waits for a quiet meter sees the bytes either
      // still on the line or already handled.
      std::lock_guard<std::recursive_mutex> g(m_);
      ssize_t n = read(maestro_, buf, sizeof buf);
      if (n > 0) {
        entrada_.insert(entrada_.end(), buf, buf + n);
        Analizar(Hora_Us());
      }
    }
    if ((f[0].revents & (POLLHUP | POLLERR)) && !(f[0].revents & POLLIN)) usleep(1000);
  }
}
