// Decoding every value and parameter of every outlet of a large data log, as the reports walk it:
// a log of 1500 outlets of 60 channels of mixed types, read from a data-log file built from the
// layout. The budget is one second; the program says how long it took and fails above it.
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Cronometro_Bench.h"
#include "Datalogs_interfaz.h"
#include "Decodificador_DataLogs.h"
#include "Fichero_Grande.h"

namespace {

constexpr int Tomas = 1500;
constexpr int Canales = 60;
constexpr double Presupuesto_Segundos = 1.0;

}  // namespace

int main() {
  char ruta[] = "/tmp/quelto-bench-decodificacion-XXXXXX";
  const int fd = mkstemp(ruta);
  if (fd < 0) return 2;
  // Outlets all named "T" (the walk below reads no outlet names).
  const std::vector<uint8_t> bytes =
      bench_datalogs::Fichero_Grande(Tomas, Canales, 1, {.toma = [](int) { return std::string("T"); }});
  if (write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size())) return 2;
  close(fd);
  TDatalogs_interfaz facade;
  const int version = facade.Abrir_Logs(ruta);
  unlink(ruta);
  if (version != 2 || facade.Numero_Tomas(1) != Tomas) {
    std::fprintf(stderr, "the log could not be read\n");
    return 2;
  }

  TDecodificador_DataLogs d(facade);
  d.Cabecera = {"01/01/2025", "10:00", "Q9X", "1.90.00000", ""};
  long valores = 0;
  int canales = 0;
  const double segundos = bench::Segundos([&] {
    d.Borrar_ArrayCanales();
    canales = d.CrearArrayCanalesLog(1);
    for (int c = 0; c < canales; ++c) {
      const Tipo_DatosCanal& canal = d.ArrayCanales[c];
      for (int t = 1; t <= Tomas; ++t) {
        const int numero = canal.Indice_Toma(t);
        if (numero < 0) continue;
        std::string plan, nombre;
        int frecuencia;
        uint8_t tipo, banda;
        facade.Datos_Canal(1, t, numero, plan, nombre, frecuencia, tipo, banda, d.Configuracion_Canal.data());
        facade.Bits_Canal(1, t, numero, d.Medida_Optica.Modo);
        d.Interpreta_Parametros(tipo);
        d.Obtiene_Medidas_Canal(1, t, numero, tipo, d.Inicio_Medidas(1, t, numero) - 15);
        valores += long(d.Textos_Informe.Filas.size());
        for (int k = 0; k < d.Numero_Parametros; ++k)
          d.Interpreta_Configuracion(k, tipo, {1, t, numero});
      }
    }
  });
  std::printf("%d outlets x %d channels, %ld value rows: %.3f s (budget %.1f s)\n", Tomas, canales,
              valores, segundos, Presupuesto_Segundos);
  return segundos <= Presupuesto_Segundos ? 0 : 1;
}
