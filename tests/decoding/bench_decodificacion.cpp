// Decoding every value and parameter of every outlet of a large data log, as the reports walk it:
// a log of 1500 outlets of 60 channels of mixed types, read from a data-log file built from the
// layout. The budget is one second; the program says how long it took and fails above it.
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "Constructor_Logs.h"
#include "Datalogs_interfaz.h"
#include "Decodificador_DataLogs.h"

namespace {

constexpr int Tomas = 1500;
constexpr int Canales = 60;
constexpr double Presupuesto_Segundos = 1.0;

// Types that the reports meet, with and without the optical power and the LCN, and their words
// per outlet in the file.
struct Tipo_Bench {
  uint8_t tipo, indicadores;
  std::vector<uint16_t> palabras;
};
const Tipo_Bench Mezcla[] = {
    {1, 0x41, {600, 300, 0x9514, 260, 33}},
    {0x82, 0x01, {500, 300, 0x0514, 300, 20}},
    {3, 0x01, {600, 120, 0x0414, 120}},
    {0x87, 0x41, {600, 100, 168, 80, 20, 7}},
    {15, 0x01, {500, 300, 0x030A, 300}},
    {18, 0x41, {600, 250, 40, 260, 0x040A, 0x0809, 101}},
    {0, 0x01, {700, 0x8000 | 500, 120}},
    {16, 0x01, {700, 460, 100, 450, 750}},
    {28, 0x01, {600, 250, 40, 260, 0x040A, 0x0809, 0x00AB}},
    {24, 0x01, {700, 521, 32767}},
};

std::vector<uint8_t> Fichero_Grande() {
  Fichero_Logs_Prueba cabecera;
  cabecera.modelo = "Q9X";
  cabecera.firmware = "1.90.00000";
  std::vector<uint8_t> v = cabecera.Cabecera();
  Anhadir_Cabecera_Log(v, "EDIFICIO", "GRANDE", 0x02, Canales, Tomas, 1, 25, 1, 10, 0, 1);
  std::vector<uint16_t> palabras;
  for (int c = 0; c < Canales; ++c) {
    const Tipo_Bench& t = Mezcla[c % std::size(Mezcla)];
    Anhadir_Canal_Fichero(v, t.indicadores, t.tipo, 474000 + 8000 * uint32_t(c), "", "",
                          {0x40, 0x1F, 1, 2, 1, 3, 17, 0, 1, 0});
    palabras.insert(palabras.end(), t.palabras.begin(), t.palabras.end());
  }
  for (int k = 0; k < Tomas; ++k) {
    for (int i = 0; i < 15; ++i) Anhadir_U16(v, i == 0 ? uint16_t('T') : 0);
    for (uint16_t w : palabras) Anhadir_U16(v, uint16_t(w + k % 7));
    for (uint16_t w : {0x0C19, 0x0D12, 0x052D}) Anhadir_U16(v, uint16_t(w));
  }
  return v;
}

}  // namespace

int main() {
  char ruta[] = "/tmp/quelto-bench-decodificacion-XXXXXX";
  const int fd = mkstemp(ruta);
  if (fd < 0) return 2;
  const std::vector<uint8_t> bytes = Fichero_Grande();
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
  const auto inicio = std::chrono::steady_clock::now();
  long valores = 0;
  d.Borrar_ArrayCanales();
  const int canales = d.CrearArrayCanalesLog(1);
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
      for (int k = 0; k < d.Numero_Parametros; ++k) d.Interpreta_Configuracion(k, tipo);
    }
  }
  const double segundos =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
  std::printf("%d outlets x %d channels, %ld value rows: %.3f s (budget %.1f s)\n", Tomas, canales,
              valores, segundos, Presupuesto_Segundos);
  return segundos <= Presupuesto_Segundos ? 0 : 1;
}
