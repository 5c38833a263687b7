// The .xls reader: libfreexl in a child process (see Libro_Ficheros.h), and the decoding of what
// the child hands back.
#include <fcntl.h>
#include <freexl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "Carpetas.h"
#include "Error_Ofimatica.h"
#include "Libro_Ficheros.h"

namespace {

[[noreturn]] void Fallo(Clase_Error clase, const std::string& texto) { throw Error_Ofimatica(clase, texto); }

// The child's bounds: far above what a workbook of the sizes read here needs.
constexpr auto Tiempo_Hijo = std::chrono::milliseconds(1500);
constexpr rlim_t Segundos_CPU_Hijo = 2;
constexpr uint64_t Memoria_Hijo = 256ull << 20;  // beyond what the process already maps
constexpr size_t Max_Respuesta = 32u << 20;
constexpr uint64_t Max_Posiciones = 64ull << 20;  // row x column positions walked in all sheets

#if defined(__SANITIZE_ADDRESS__)
constexpr bool Con_Sanitizador = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool Con_Sanitizador = true;
#else
constexpr bool Con_Sanitizador = false;
#endif
#else
constexpr bool Con_Sanitizador = false;
#endif

}  // namespace

// Set only under a sanitizer or a fuzzer, which call it when they stop the process on a fault.
extern "C" __attribute__((weak)) void __sanitizer_set_death_callback(void (*)(void));

namespace {

// ---- The child ----------------------------------------------------------------------------

class Salida {
 public:
  explicit Salida(int fd) : fd_(fd) {}
  void Byte(uint8_t b) { Poner(&b, 1); }
  void U16(uint16_t v) { uint8_t b[2] = {uint8_t(v), uint8_t(v >> 8)}; Poner(b, 2); }
  void U32(uint32_t v) { uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; Poner(b, 4); }
  void F64(double d) {
    uint64_t v;
    std::memcpy(&v, &d, 8);
    U32(uint32_t(v));
    U32(uint32_t(v >> 32));
  }
  void Texto(const char* t, size_t n) {
    U32(uint32_t(n));
    Poner(t, n);
  }
  void Vaciar() {
    size_t hecho = 0;
    while (hecho < buffer_.size()) {
      ssize_t n = write(fd_, buffer_.data() + hecho, buffer_.size() - hecho);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) _exit(3);
      hecho += size_t(n);
    }
    buffer_.clear();
  }

 private:
  void Poner(const void* p, size_t n) {
    buffer_.append(static_cast<const char*>(p), n);
    if (buffer_.size() >= 65536) Vaciar();
  }
  int fd_;
  std::string buffer_;
};

void Refusar(Salida& s, Clase_Error clase, const std::string& texto) {
  s.Byte('E');
  s.Byte(uint8_t(clase));
  s.Texto(texto.data(), texto.size());
  s.Vaciar();
  _exit(0);
}

// A fault in the child is the reader's to contain: it ends the child with its signal, which the
// parent turns into an unreadable workbook, and runs none of the handlers it inherited (a
// sanitizer's or a fuzzer's would report it as a fault of the whole process).
void Fallos_Terminan_El_Hijo() {
  if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(nullptr);
  for (int senal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP}) signal(senal, SIG_DFL);
}

// Reads the workbook with libfreexl and writes it out; never returns. The file is the one the
// parent opened and checked (`fichero`), which libfreexl, taking only a path, opens again by the
// descriptor's own name; `ruta` only names it in texts.
[[noreturn]] void Hijo(const std::string& ruta, int fichero, int fd) {
  Salida s(fd);
  const void* xls = nullptr;
  int e = freexl_open(("/proc/self/fd/" + std::to_string(fichero)).c_str(), &xls);
  if (e == FREEXL_FILE_NOT_FOUND) Refusar(s, Clase_Error::Fichero, ruta + " cannot be read");
  if (e == FREEXL_INSUFFICIENT_MEMORY) Refusar(s, Clase_Error::Limite, ruta + " is too large to read");
  if (e != FREEXL_OK) Refusar(s, Clase_Error::Formato, ruta + " is a damaged or encrypted .xls workbook (error " + std::to_string(e) + ")");
  unsigned int valor = 0;
  if (freexl_get_info(xls, FREEXL_BIFF_PASSWORD, &valor) == FREEXL_OK && valor == FREEXL_BIFF_OBFUSCATED)
    Refusar(s, Clase_Error::No_Admitido, ruta + " is an encrypted .xls workbook");
  unsigned int hojas = 0;
  if (freexl_get_info(xls, FREEXL_BIFF_SHEET_COUNT, &hojas) != FREEXL_OK) Refusar(s, Clase_Error::Formato, ruta + " is a damaged .xls workbook");
  if (hojas == 0) Refusar(s, Clase_Error::Formato, ruta + " is not a workbook: it has no sheets");
  if (hojas > unsigned(Max_Hojas)) Refusar(s, Clase_Error::Limite, ruta + " has more than " + std::to_string(Max_Hojas) + " sheets");
  uint64_t posiciones = 0;
  for (unsigned short i = 0; i < hojas; ++i) {
    const char* nombre = nullptr;
    if (freexl_get_worksheet_name(xls, i, &nombre) != FREEXL_OK || freexl_select_active_worksheet(xls, i) != FREEXL_OK)
      Refusar(s, Clase_Error::Formato, ruta + " is a damaged .xls workbook");
    unsigned int filas = 0;
    unsigned short columnas = 0;
    if (freexl_worksheet_dimensions(xls, &filas, &columnas) != FREEXL_OK) Refusar(s, Clase_Error::Formato, ruta + " is a damaged .xls workbook");
    if (filas > 65536 || columnas > 256) Refusar(s, Clase_Error::Formato, ruta + ": a sheet larger than an .xls sheet can be");
    posiciones += uint64_t(filas) * columnas;
    if (posiciones > Max_Posiciones) Refusar(s, Clase_Error::Limite, ruta + " declares more cells than can be read");
    s.Byte('H');
    s.Texto(nombre ? nombre : "", nombre ? std::strlen(nombre) : 0);
    for (unsigned int f = 0; f < filas; ++f)
      for (unsigned short c = 0; c < columnas; ++c) {
        FreeXL_CellValue v;
        if (freexl_get_cell_value(xls, f, c, &v) != FREEXL_OK) Refusar(s, Clase_Error::Formato, ruta + " is a damaged .xls workbook");
        if (v.type == FREEXL_CELL_NULL) continue;
        const bool numero = v.type == FREEXL_CELL_INT || v.type == FREEXL_CELL_DOUBLE;
        s.Byte(numero ? 'N' : 'T');
        s.U32(f + 1);
        s.U16(uint16_t(c + 1));
        if (v.type == FREEXL_CELL_INT) s.F64(v.value.int_value);
        else if (numero) s.F64(v.value.double_value);
        else s.Texto(v.value.text_value ? v.value.text_value : "", v.value.text_value ? std::strlen(v.value.text_value) : 0);
      }
  }
  s.Byte('F');
  s.Vaciar();
  _exit(0);
}

// ---- The parent ---------------------------------------------------------------------------

uint64_t Memoria_Mapeada() {
  unsigned long paginas = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%lu", &paginas) != 1) paginas = 0;
    std::fclose(f);
  }
  return uint64_t(paginas) * uint64_t(sysconf(_SC_PAGESIZE));
}

// The child's answer, or a failure when it crashed, ran out of its limits or wrote too much.
std::string Respuesta_Del_Hijo(const std::string& ruta, int fichero) {
  int tubo[2];
  if (pipe2(tubo, O_CLOEXEC) != 0) Fallo(Clase_Error::Fichero, ruta + " cannot be read: " + std::strerror(errno));
  const uint64_t tope = Memoria_Mapeada() + Memoria_Hijo;
  std::fflush(nullptr);  // nothing buffered is written twice
  pid_t hijo = fork();
  if (hijo < 0) {
    close(tubo[0]);
    close(tubo[1]);
    Fallo(Clase_Error::Fichero, ruta + " cannot be read: " + std::strerror(errno));
  }
  if (hijo == 0) {
    Fallos_Terminan_El_Hijo();
    close(tubo[0]);
    rlimit cpu{Segundos_CPU_Hijo, Segundos_CPU_Hijo + 1};
    setrlimit(RLIMIT_CPU, &cpu);
    rlimit nucleo{0, 0};
    setrlimit(RLIMIT_CORE, &nucleo);
    // A sanitizer's shadow memory is address space too: there the time limit alone holds.
    if (!Con_Sanitizador) {
      rlimit memoria{tope, tope};
      setrlimit(RLIMIT_AS, &memoria);
    }
    Hijo(ruta, fichero, tubo[1]);
  }
  close(tubo[1]);
  const auto fin = std::chrono::steady_clock::now() + Tiempo_Hijo;
  std::string respuesta;
  bool agotado = false, demasiado = false;
  char buffer[65536];
  for (;;) {
    const auto queda = std::chrono::duration_cast<std::chrono::milliseconds>(fin - std::chrono::steady_clock::now());
    if (queda.count() <= 0) {
      agotado = true;
      break;
    }
    pollfd p{tubo[0], POLLIN, 0};
    int r = poll(&p, 1, int(queda.count()));
    if (r < 0 && errno == EINTR) continue;
    if (r == 0) continue;
    ssize_t n = read(tubo[0], buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) break;
    respuesta.append(buffer, size_t(n));
    if (respuesta.size() > Max_Respuesta) {
      demasiado = true;
      break;
    }
  }
  close(tubo[0]);
  if (agotado || demasiado) kill(hijo, SIGKILL);
  int estado = 0;
  while (waitpid(hijo, &estado, 0) < 0 && errno == EINTR) {
  }
  if (agotado) Fallo(Clase_Error::Limite, ruta + " could not be read in time");
  if (demasiado) Fallo(Clase_Error::Limite, ruta + " holds more than can be read");
  if (WIFSIGNALED(estado)) {
    const int senal = WTERMSIG(estado);
    if (senal == SIGXCPU || senal == SIGKILL) Fallo(Clase_Error::Limite, ruta + " could not be read within the reader's limits");
    Fallo(Clase_Error::Formato, ruta + " is a damaged .xls workbook (the reader stopped on signal " + std::to_string(senal) + ")");
  }
  if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0)
    Fallo(Clase_Error::Formato, ruta + " is a damaged .xls workbook (the reader ended with status " + std::to_string(WEXITSTATUS(estado)) + ")");
  return respuesta;
}

class Entrada {
 public:
  explicit Entrada(std::string_view d) : d_(d) {}
  bool Fin() const { return p_ >= d_.size(); }
  uint8_t Byte() {
    Necesita(1);
    return uint8_t(d_[p_++]);
  }
  uint32_t U32() {
    Necesita(4);
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(uint8_t(d_[p_ + size_t(i)])) << (8 * i);
    p_ += 4;
    return v;
  }
  uint16_t U16() {
    Necesita(2);
    uint16_t v = uint16_t(uint8_t(d_[p_]) | (uint8_t(d_[p_ + 1]) << 8));
    p_ += 2;
    return v;
  }
  double F64() {
    uint64_t v = U32();
    v |= uint64_t(U32()) << 32;
    double d;
    std::memcpy(&d, &v, 8);
    return d;
  }
  std::string Texto() {
    uint32_t n = U32();
    Necesita(n);
    std::string t(d_.substr(p_, n));
    p_ += n;
    return t;
  }

 private:
  void Necesita(size_t n) {
    if (d_.size() - p_ < n) Fallo(Clase_Error::Formato, "the .xls reader's answer is cut short");
  }
  std::string_view d_;
  size_t p_ = 0;
};

}  // namespace

std::shared_ptr<Libro> Libro_De_Respuesta_Xls(std::string_view respuesta) {
  Entrada e(respuesta);
  auto libro = std::make_shared<Libro>();
  size_t celdas = 0;
  for (;;) {
    const uint8_t tipo = e.Byte();
    if (tipo == 'F') break;
    if (tipo == 'E') {
      const uint8_t clase = e.Byte();
      std::string texto = e.Texto();
      Fallo(clase <= uint8_t(Clase_Error::No_Admitido) ? Clase_Error(clase) : Clase_Error::Formato, texto);
    }
    if (tipo == 'H') {
      if (libro->hojas.size() >= size_t(Max_Hojas)) Fallo(Clase_Error::Limite, "the .xls workbook has more than " + std::to_string(Max_Hojas) + " sheets");
      auto hoja = std::make_shared<Hoja>();
      hoja->nombre = e.Texto();
      libro->hojas.push_back(hoja);
      continue;
    }
    if (tipo != 'N' && tipo != 'T') Fallo(Clase_Error::Formato, "the .xls reader's answer is out of order");
    if (libro->hojas.empty()) Fallo(Clase_Error::Formato, "the .xls reader's answer has a cell before its sheet");
    const uint32_t fila = e.U32();
    const uint16_t col = e.U16();
    if (fila < 1 || fila > 65536 || col < 1 || col > 256) Fallo(Clase_Error::Formato, "a cell beyond an .xls sheet");
    Celda celda;
    if (tipo == 'N') {
      celda.tipo = Tipo_Valor::Numero;
      celda.numero = e.F64();
    } else {
      celda.tipo = Tipo_Valor::Texto;
      celda.texto = e.Texto();
    }
    if (++celdas > Max_Celdas) Fallo(Clase_Error::Limite, "the workbook holds more than " + std::to_string(Max_Celdas) + " cells");
    libro->hojas.back()->celdas[Clave_Celda(int(fila), int(col))] = std::move(celda);
  }
  if (!e.Fin()) Fallo(Clase_Error::Formato, "the .xls reader's answer goes on after its end");
  if (libro->hojas.empty()) Fallo(Clase_Error::Formato, "the workbook has no sheets");
  libro->activa = libro->hojas.front();
  return libro;
}

std::shared_ptr<Libro> Leer_Xls(const std::string& ruta) {
  // Opened as every file is: a FIFO, a device or a file larger than the workbooks read is refused
  // here, before a child is started; the child reads the very file opened.
  const int fichero = Abrir_Fichero_Lectura(ruta, size_t(Max_Total_Libro));
  if (fichero < 0) Fallo_Apertura(ruta, errno);
  struct Cerrar {
    int fd;
    ~Cerrar() { close(fd); }
  } cerrar{fichero};
  return Libro_De_Respuesta_Xls(Respuesta_Del_Hijo(ruta, fichero));
}
