// Speed of the meter link against the simulated meter paced at 115200 baud 8N2 (not a test).
//
// 1. The program's own reading of a connected meter, as Connect runs it in the main window
//    (identity, plans, data logs, graph logs, memories, macros and their tables, with the request
//    sizes the downloads use), over the memory images of quelto-imagenes-medidor. It prints the
//    frames and bytes exchanged, the pure line time of those bytes, the program's own fixed
//    pauses, the wall time of the reading, its excess over line time plus pauses, the CPU time
//    of the program (the process less the simulated meter's thread), and the program's waits
//    between an answer and its next request. Targets: within 3 % of line time plus pauses, CPU
//    under 2 % of one core, at most two wake-ups of the program an answer.
// 2. 64 KiB in 1024-byte long reads. Target: within 2 % of line time, CPU under 5 %.
// 3. The reading of 1 again, with eight busy threads of normal priority beside it (an installer's
//    laptop running a browser, an office suite or a virus scan). Targets: within 8 %, CPU under
//    5 % of one core (the busy threads' CPU is theirs, not the program's), at most two wake-ups
//    an answer.
// On a busy machine the simulated meter's own thread wakes late and its line runs behind its rate;
// both lines print that time, and the targets are judged on the wall time less it (the program's
// own excess). A first line measures how this machine wakes a sleeping thread, and both lines
// count the program's sleeps and how late its timed sleeps woke: where processors wake late (a
// virtual machine), that lateness, not the program's work, is most of its own excess. (A sleep
// that woke late while an answer was still crossing the line cost nothing, so the lateness is not
// taken off the wall time.)
//
//   quelto-bench-enlace [--tramas FILE]    (FILE: the reading's frames, one hex line each)
// With QUELTO_BENCH_DEPURAR set it also lists every wait over 5 ms with the frames around it and
// every stretch of over 20 ms without events, to find where a reading stalls.
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <stdlib.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Beta2.h"
#include "Carga_Bench.h"
#include "Carpetas.h"
#include "Conexion.h"
#include "Configuracion_Inicial.h"
#include "Dialogos_Registro.h"
#include "Globales.h"
#include "Imagenes_Identidad.h"
#include "Imagenes_Medidor.h"
#include "Medidor_Simulado.h"
#include "Progreso.h"
#include "Progreso_lectura_logs.h"
#include "Progreso_lectura_planes.h"
#include "Reloj.h"
#include "Unit_progreso.h"

namespace {

constexpr int Puerto = 7;
// Per cent over line time plus pauses, and of one core.
struct Objetivos {
  double exceso, cpu;
};
constexpr Objetivos Objetivo_Lectura{3, 2}, Objetivo_Lectura_Cargada{8, 5}, Objetivo_Bloques{2, 5};
constexpr double Objetivo_Despertares = 2;  // wake-ups of the program an answer
constexpr int Hilos_Carga = 8;

double Segundos_CPU(clockid_t reloj) {
  timespec t{};
  clock_gettime(reloj, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}
double Segundos_Pared() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
double Segundos_Linea(size_t bytes) {
  return double(bytes) * Medidor_Simulado::Microsegundos_Por_Byte / 1e6;
}

// The real clock, adding up the program's own pauses (the 50 ms before each identity read, the
// wake-up's pulses), which the line does not account for, and counting every time the program's
// thread went to sleep: each sleep costs a wake-up, and on a machine whose processors wake late
// (a virtual machine) each wake-up adds its lateness to the reading. A sleep or a wait that ran
// its full time tells how late it woke; a wait that ended on a byte does not.
class Reloj_Con_Pausas : public Reloj_Sistema {
 public:
  void Pausa(int ms) override {
    if (ms <= 0) return;
    pausas_ms += ms;
    const double t0 = Segundos_Pared();
    Reloj_Sistema::Pausa(ms);
    Anotar_Sueno(t0, ms * 1000, false);
  }
  void Pausa_Us(int64_t us) override {
    if (us <= 0) return;
    const double t0 = Segundos_Pared();
    Reloj_Sistema::Pausa_Us(us);
    Anotar_Sueno(t0, us, false);
  }
  short Esperar_Descriptor(int fd, short eventos, int ms) override {
    const double t0 = Segundos_Pared();
    const short ocurridos = Reloj_Sistema::Esperar_Descriptor(fd, eventos, ms);
    Anotar_Sueno(t0, int64_t(ms) * 1000, ocurridos != 0);
    return ocurridos;
  }
  int64_t pausas_ms = 0;
  int64_t suenos = 0;    // waits that really slept (over 50 us): each ended in a wake-up
  int64_t tarde_us = 0;  // how late the waits that ran their full time woke, in all

 private:
  void Anotar_Sueno(double t0, int64_t pedido_us, bool llego) {
    const auto us = int64_t((Segundos_Pared() - t0) * 1e6);
    if (us > 50) ++suenos;
    if (!llego && us > pedido_us) tarde_us += us - pedido_us;
  }
};

// How this machine itself wakes a sleeping thread: plain 5 ms sleeps, how late they wake and what
// CPU each costs. Where a sleep costs tens of microseconds and wakes milliseconds late (a virtual
// machine's processors), no program that sleeps between a meter's answers can keep to the line.
void Medir_Maquina() {
  constexpr int Veces = 400, Ms = 5;
  double tarde = 0, peor = 0;
  const double cpu0 = Segundos_CPU(CLOCK_THREAD_CPUTIME_ID);
  for (int i = 0; i < Veces; ++i) {
    const double t0 = Segundos_Pared();
    Reloj_Sistema().Pausa(Ms);
    const double d = (Segundos_Pared() - t0) * 1000 - Ms;
    tarde += d;
    peor = std::max(peor, d);
  }
  const double cpu = Segundos_CPU(CLOCK_THREAD_CPUTIME_ID) - cpu0;
  std::printf(
      "quelto-bench-enlace: this machine: %d plain sleeps of %d ms woke %.2f ms late on average, "
      "the latest %.1f ms late; each cost %.0f us of CPU\n",
      Veces, Ms, tarde / Veces, peor, cpu / Veces * 1e6);
}

// What this machine charges any reader that sleeps until an answer is in: a bare reader of a
// pseudo-terminal (poll until the answer's length is in, as the terminal's minimum count arranges,
// then read it), fed answers of the reading's average size by another thread, a group of bytes at
// a time at the line's rate as the simulated meter feeds them. The terminal layer wakes the
// sleeping reader for every group to see whether the count is reached, so where waking a thread
// from another processor is dear (a virtual machine), this floor is most of the program's CPU.
void Medir_Lector_Desnudo() {
  static constexpr int Respuestas = 300;
  static constexpr size_t Tam = 138, Grupo = Medidor_Simulado::Grupo_Ritmo;
  const int maestro = posix_openpt(O_RDWR | O_NOCTTY);
  if (maestro < 0 || grantpt(maestro) != 0 || unlockpt(maestro) != 0) return;
  const int esclavo = open(ptsname(maestro), O_RDWR | O_NOCTTY | O_NONBLOCK);
  termios t{};
  if (esclavo < 0 || tcgetattr(esclavo, &t) != 0) {
    close(maestro);
    return;
  }
  cfmakeraw(&t);
  t.c_cc[VMIN] = Tam;
  t.c_cc[VTIME] = 0;
  tcsetattr(esclavo, TCSANOW, &t);
  std::thread linea([maestro] {
    uint8_t buf[Tam] = {};
    for (int i = 0; i < Respuestas; ++i) {
      pollfd p{maestro, POLLIN, 0};
      if (poll(&p, 1, 5000) <= 0 || read(maestro, buf, sizeof buf) <= 0) return;
      timespec hora{};
      clock_gettime(CLOCK_MONOTONIC, &hora);
      for (size_t k = 0; k < Tam; k += Grupo) {
        hora.tv_nsec += long(double(Grupo) * Medidor_Simulado::Microsegundos_Por_Byte * 1000);
        if (hora.tv_nsec >= 1000000000) {
          hora.tv_nsec -= 1000000000;
          ++hora.tv_sec;
        }
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &hora, nullptr);
        if (write(maestro, buf, std::min(Grupo, Tam - k)) <= 0) return;
      }
    }
  });
  const double t0 = Segundos_Pared(), cpu0 = Segundos_CPU(CLOCK_THREAD_CPUTIME_ID);
  uint8_t buf[4 * Tam];
  int respondidas = 0;
  for (; respondidas < Respuestas; ++respondidas) {
    if (write(esclavo, "?", 1) != 1) break;
    size_t llegados = 0;
    while (llegados < Tam) {
      pollfd p{esclavo, POLLIN, 0};
      if (poll(&p, 1, 1000) <= 0) break;
      for (ssize_t n; (n = read(esclavo, buf, sizeof buf)) > 0;) llegados += size_t(n);
    }
    if (llegados < Tam) break;
  }
  const double cpu = Segundos_CPU(CLOCK_THREAD_CPUTIME_ID) - cpu0, pared = Segundos_Pared() - t0;
  linea.join();
  close(esclavo);
  close(maestro);
  if (respondidas < Respuestas) return;
  std::printf(
      "quelto-bench-enlace: this machine: a bare reader woken once for each of %d answers of %zu "
      "bytes, handed over %zu bytes at a time at the line's rate by another thread, spent %.0f us "
      "of CPU an answer, %.2f %% of one core\n",
      Respuestas, Tam, Grupo, cpu / Respuestas * 1e6, cpu / pared * 100);
}

// CPU is the whole process's less the simulated meter's thread, which stands for the meter and
// is no part of the program, and less the busy threads of a loaded run.
struct Medida {
  double pared = 0, cpu_proceso = 0, cpu_hilo = 0;
  size_t tramas = 0, bytes = 0;
};

class Cronometro {
 public:
  Cronometro(const Medidor_Simulado& medidor, Carga* carga)
      : medidor_(medidor),
        carga_(carga),
        t0_(Segundos_Pared()),
        proceso0_(Cpu_Programa()),
        hilo0_(Segundos_CPU(CLOCK_THREAD_CPUTIME_ID)) {}
  void Parar(Medida& m) const {
    m.pared = Segundos_Pared() - t0_;
    m.cpu_proceso = Cpu_Programa() - proceso0_;
    m.cpu_hilo = Segundos_CPU(CLOCK_THREAD_CPUTIME_ID) - hilo0_;
  }

 private:
  const Medidor_Simulado& medidor_;
  Carga* carga_;
  double t0_, proceso0_, hilo0_;
  double Cpu_Programa() const {
    return Segundos_CPU(CLOCK_PROCESS_CPUTIME_ID) - medidor_.Segundos_CPU() -
           (carga_ ? carga_->Segundos_CPU_Hilos() : 0);
  }
};

// How far behind its rate the simulated line ran (its thread woke late on a busy machine, and it
// never catches up faster than the line): time that is the meter's, not the program's.
double Segundos_Retraso_Linea(const Medidor_Simulado& medidor) {
  return double(medidor.Retraso_Linea_Us()) / 1e6;
}

// Frames and bytes that crossed the line since the meter's counters were taken.
void Contar_Linea(const Medidor_Simulado& medidor, size_t enviados0, Medida& m) {
  const auto tramas = medidor.Tramas();
  m.tramas = tramas.size();
  m.bytes = medidor.Bytes_Enviados() - enviados0;
  for (const auto& t : tramas) m.bytes += t.size();
}

// 1. and 3. The whole reading through the main window, beside busy threads when `carga` is given.
int Lectura_Completa(Medidor_Simulado& medidor, Reloj_Con_Pausas& reloj, const std::string& tramas,
                     Carga* carga) {
  medidor.Borrar_Tramas();
  if (!tramas.empty()) medidor.Poner_Registro(tramas);
  medidor.Poner_Ritmo_Linea(true);
  const size_t enviados0 = medidor.Bytes_Enviados();
  reloj.pausas_ms = 0;
  reloj.suenos = reloj.tarde_us = 0;
  // The longest stretch without a round of events (a zero timer fires once in each), less the
  // fixed pauses inside it, which are plain sleeps.
  double ultima_ronda = Segundos_Pared(), sin_eventos = 0;
  int64_t pausas_en_la_ronda = 0;
  QTimer rondas;
  rondas.setInterval(0);
  QObject::connect(&rondas, &QTimer::timeout, [&] {
    const double ahora = Segundos_Pared();
    const double hueco = ahora - ultima_ronda - double(reloj.pausas_ms - pausas_en_la_ronda) / 1000;
    if (std::getenv("QUELTO_BENCH_DEPURAR") && hueco > 0.02)
      std::printf("no events for %.1f ms before frame %zu\n", hueco * 1000, medidor.Tramas().size());
    sin_eventos = std::max(sin_eventos, hueco);
    ultima_ronda = ahora;
    pausas_en_la_ronda = reloj.pausas_ms;
  });
  rondas.start();
  Medida m;
  Cronometro c(medidor, carga);
  const bool ok = VentanaPrincipal->CargarDatosMedidor();
  c.Parar(m);
  rondas.stop();
  Contar_Linea(medidor, enviados0, m);
  const double pausas = double(reloj.pausas_ms) / 1000;
  medidor.Poner_Registro("/dev/null");

  const std::vector<int64_t> esperas = medidor.Esperas_Us();
  if (std::getenv("QUELTO_BENCH_DEPURAR")) {
    const auto tt = medidor.Tramas();
    for (size_t i = 0; i < esperas.size(); ++i)
      if (esperas[i] > 5000) {
        std::printf("wait %zu: %.1f ms before frame:", i, esperas[i] / 1000.0);
        for (size_t j = i; j <= i + 1 && j < tt.size(); ++j) {
          for (uint8_t b : tt[j]) std::printf(" %02X", b);
          std::printf(" |");
        }
        std::printf("\n");
      }
  }
  const size_t largas = size_t(std::count_if(esperas.begin(), esperas.end(),
                                             [](int64_t us) { return us > 20000; }));
  const int64_t mayor = esperas.empty() ? 0 : *std::max_element(esperas.begin(), esperas.end());
  int64_t suma = 0;
  for (int64_t e : esperas) suma += e;

  const double linea = Segundos_Linea(m.bytes);
  const double retraso = Segundos_Retraso_Linea(medidor);
  const double exceso = (m.pared / (linea + pausas) - 1) * 100;
  const double exceso_propio = ((m.pared - retraso) / (linea + pausas) - 1) * 100;
  const double cpu = m.cpu_proceso / m.pared * 100;
  const double despertares = double(reloj.suenos) / double(std::max<size_t>(m.tramas, 1));
  const Objetivos objetivo = carga ? Objetivo_Lectura_Cargada : Objetivo_Lectura;
  const bool cumple = ok && exceso_propio <= objetivo.exceso && cpu < objetivo.cpu &&
                      despertares <= Objetivo_Despertares;
  std::printf(
      "quelto-bench-enlace: meter reading (Connect), %s: %zu frames, %zu bytes at 115200 8N2: line %.3f s "
      "+ fixed pauses %.3f s; reading %.3f s (%+.2f %%); the simulated line late %.3f s, the "
      "program's own excess %+.2f %%; CPU %.3f s (%.2f %% of one core; main thread %.3f s); waits "
      "between an answer and the next request %.3f s in all, %zu over 20 ms, longest %.1f ms; "
      "events at least every %.1f ms; the program woke %lld times (%.2f an answer), its timed "
      "sleeps woke %.3f s late in all -> %s\n",
      carga ? "with 8 busy threads beside it" : "idle", m.tramas, m.bytes, linea, pausas, m.pared, exceso, retraso, exceso_propio, m.cpu_proceso, cpu,
      m.cpu_hilo, double(suma) / 1e6, largas, double(mayor) / 1000, sin_eventos * 1000,
      (long long)reloj.suenos, despertares, double(reloj.tarde_us) / 1e6,
      !ok ? "READING FAILED" : cumple ? "within target" : "OUTSIDE target");
  return !ok ? 1 : cumple ? 0 : 2;
}

// 2. 64 KiB in 1024-byte long reads.
int Lecturas_De_1024(Medidor_Simulado& medidor, Reloj_Con_Pausas& reloj) {
  constexpr int Lecturas = 64, Tam_Lectura = 1024;
  constexpr uint8_t Banco = 0x30;
  std::vector<uint8_t> imagen(Lecturas * Tam_Lectura);
  for (size_t i = 0; i < imagen.size(); ++i) imagen[i] = uint8_t(i * 13 + (i >> 9));
  medidor.Poner_Memoria(Banco, 0, imagen);
  medidor.Borrar_Tramas();
  const size_t enviados0 = medidor.Bytes_Enviados();

  std::vector<uint8_t> leido(imagen.size());
  reloj.suenos = reloj.tarde_us = 0;
  Medida m;
  Cronometro c(medidor, nullptr);
  bool ok = true;
  for (int k = 0; k < Lecturas && ok; ++k)
    ok = Conexion->Leer_Memoria(uint16_t(k * Tam_Lectura), leido.data() + k * Tam_Lectura, Banco,
                                Tam_Lectura);
  c.Parar(m);
  Contar_Linea(medidor, enviados0, m);
  ok = ok && leido == imagen;

  const double linea = Segundos_Linea(m.bytes);
  const double retraso = Segundos_Retraso_Linea(medidor);
  const double exceso = (m.pared / linea - 1) * 100, cpu = m.cpu_proceso / m.pared * 100;
  const double exceso_propio = ((m.pared - retraso) / linea - 1) * 100;
  const bool cumple = ok && exceso_propio <= Objetivo_Bloques.exceso && cpu < Objetivo_Bloques.cpu;
  std::printf(
      "quelto-bench-enlace: 64 KiB in %d long reads of %d bytes at 115200 8N2: %zu bytes, line "
      "%.3f s; reading %.3f s (%+.2f %%); the simulated line late %.3f s, the program's own excess "
      "%+.2f %%; CPU %.3f s (%.2f %% of one core; main thread %.3f s); the program woke %lld "
      "times, its timed sleeps woke %.3f s late in all -> %s\n",
      Lecturas, Tam_Lectura, m.bytes, linea, m.pared, exceso, retraso, exceso_propio, m.cpu_proceso,
      cpu, m.cpu_hilo, (long long)reloj.suenos, double(reloj.tarde_us) / 1e6,
      !ok ? "READING FAILED" : cumple ? "within target" : "OUTSIDE target");
  return !ok ? 1 : cumple ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string tramas;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--tramas" && i + 1 < argc) {
      tramas = argv[++i];
    } else {
      std::fprintf(stderr, "usage: %s [--tramas FILE]\n", argv[0]);
      return 2;
    }
  }
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  char plantilla[] = "/tmp/quelto-bench-XXXXXX";
  if (!mkdtemp(plantilla)) return 1;
  const std::string carpeta = plantilla;
  setenv("QUELTO_CARPETA", carpeta.c_str(), 1);
  setenv("QUELTO_PUERTOS", carpeta.c_str(), 1);
  QApplication app(argc, argv);  // the windows repaint and take events on every wait
  // The offscreen platform's complaints about window hints would bury the figures.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  Iniciar_Carpetas();
  Leer_Configuracion_Inicial();
  // Any notice goes to a log instead of waiting for a click.
  Dialogos_Registro dialogos(carpeta + "/dialogos.log");
  Poner_Dialogos(&dialogos);
  Reloj_Con_Pausas reloj;
  Poner_Reloj(&reloj);

  Medir_Maquina();
  Medir_Lector_Desnudo();
  int resultado = 0;
  {
    Medidor_Simulado medidor;
    if (!Cargar_Imagenes_Medidor(medidor, QUELTO_IMAGENES, carpeta + "/imagenes")) {
      std::printf("quelto-bench-enlace: cannot make the meter's images with %s\n", QUELTO_IMAGENES);
      return 1;
    }
    Identidad_Actual id;
    id.version = "1.52.00000";
    Poner_Identidad_Actual(medidor, id);
    medidor.Publicar_Como_COM(carpeta, Puerto);

    // The main window and the progress windows of a reading, shown, as the program has them.
    auto* principal = new TVentanaPrincipal;
    Form_progreso_lectura_planes = new TForm_progreso_lectura_planes(principal);
    Poner_Progreso(Ventana_Transferencia::Lectura_Planes, Form_progreso_lectura_planes);
    Form_progreso_lectura_logs = new TForm_progreso_lectura_logs(principal);
    Poner_Progreso(Ventana_Transferencia::Lectura_Logs, Form_progreso_lectura_logs);
    Ventana_Progreso = new TVentana_Progreso(principal);
    Poner_Progreso(Ventana_Transferencia::Progreso, Ventana_Progreso);
    principal->resize(1280, 800);
    principal->show();
    QApplication::processEvents();

    NumPuerto = Puerto;
    Conexion->ConectarDesconectar(Puerto);
    if (!Conectado) {
      std::printf("quelto-bench-enlace: the simulated meter did not answer\n");
      return 1;
    }
    resultado = Lectura_Completa(medidor, reloj, tramas, nullptr);
    const int bloques = Lecturas_De_1024(medidor, reloj);
    int cargada;
    {
      Carga carga(Hilos_Carga);
      cargada = Lectura_Completa(medidor, reloj, "", &carga);
    }
    for (int r : {bloques, cargada}) resultado = resultado ? resultado : r;
    Conexion->Desconectar();

    std::ifstream avisos(carpeta + "/dialogos.log");
    for (std::string linea; std::getline(avisos, linea);)
      std::printf("quelto-bench-enlace: notice shown: %s\n", linea.c_str());
    Poner_Progreso(Ventana_Transferencia::Lectura_Planes, nullptr);
    Poner_Progreso(Ventana_Transferencia::Lectura_Logs, nullptr);
    Poner_Progreso(Ventana_Transferencia::Progreso, nullptr);
    delete principal;
  }
  Poner_Reloj(nullptr);
  Poner_Dialogos(nullptr);
  std::filesystem::remove_all(carpeta);
  return resultado;
}
