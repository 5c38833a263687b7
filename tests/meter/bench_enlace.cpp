// Downloads 64 KiB in 1024-byte long reads from the simulated meter paced at 115200 baud 8N2 and
// compares the wall time with the pure line time of the bytes exchanged, and the CPU time of the
// program's thread with the wall time. Targets: wall within 5 % of line time, CPU under 10 %.
#include <stdlib.h>
#include <time.h>

#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "Conexion.h"
#include "Globales.h"
#include "Medidor_Simulado.h"

namespace {
double Segundos_CPU(clockid_t reloj) {
  timespec t{};
  clock_gettime(reloj, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}
double Segundos_Pared() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);  // events are processed on every wait, as in the program
  char plantilla[] = "/tmp/quelto-bench-XXXXXX";
  if (!mkdtemp(plantilla)) return 1;
  setenv("QUELTO_PUERTOS", plantilla, 1);

  constexpr int Lecturas = 64, Tam_Lectura = 1024;
  constexpr uint8_t Banco = 0x24;
  int resultado = 0;
  {
    Medidor_Simulado medidor;
    medidor.Publicar_Como_COM(plantilla, 7);
    std::vector<uint8_t> imagen(Lecturas * Tam_Lectura);
    for (size_t i = 0; i < imagen.size(); ++i) imagen[i] = uint8_t(i * 13 + (i >> 9));
    medidor.Poner_Memoria(Banco, 0, imagen);
    medidor.Poner_Version("1.30.00002");

    TConexion conexion;
    conexion.Version_Medidor = "1.30.00002";
    conexion.ConectarDesconectar(7);
    if (!Conectado) {
      std::printf("the simulated meter did not answer\n");
      return 1;
    }
    medidor.Poner_Ritmo_Linea(true);

    std::vector<uint8_t> leido(imagen.size());
    double cpu0 = Segundos_CPU(CLOCK_THREAD_CPUTIME_ID), proc0 = Segundos_CPU(CLOCK_PROCESS_CPUTIME_ID);
    double t0 = Segundos_Pared();
    bool ok = true;
    for (int k = 0; k < Lecturas && ok; ++k)
      ok = conexion.Leer_Memoria(uint16_t(k * Tam_Lectura), leido.data() + k * Tam_Lectura, Banco,
                                 Tam_Lectura);
    double pared = Segundos_Pared() - t0;
    double cpu = Segundos_CPU(CLOCK_THREAD_CPUTIME_ID) - cpu0;
    double cpu_medidor = Segundos_CPU(CLOCK_PROCESS_CPUTIME_ID) - proc0 - cpu;
    conexion.Desconectar();

    if (!ok || leido != imagen) {
      std::printf("download failed or corrupted\n");
      resultado = 1;
    }
    // Every byte on the line: the 6-byte requests, the 3 header bytes and the data.
    size_t bytes_linea = size_t(Lecturas) * (6 + 3 + Tam_Lectura);
    double linea = double(bytes_linea) * Medidor_Simulado::Microsegundos_Por_Byte / 1e6;
    double exceso = (pared / linea - 1) * 100, cpu_pct = cpu / pared * 100;
    bool cumple = exceso <= 5 && cpu_pct < 10;
    if (!cumple) resultado = resultado ? resultado : 2;
    std::printf(
        "quelto-bench-enlace: 64 KiB in %d long reads of %d bytes at 115200 8N2: wall %.3f s, "
        "line %.3f s (%+.2f %%), CPU %.3f s (%.2f %% of wall; simulated meter %.3f s) -> %s\n",
        Lecturas, Tam_Lectura, pared, linea, exceso, cpu, cpu_pct, cpu_medidor,
        cumple ? "within target" : "OUTSIDE target");
  }
  std::filesystem::remove_all(plantilla);
  return resultado;
}
