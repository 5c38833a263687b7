// quelto-imagenes-medidor: writes the memory images of a realistic meter (two data logs, a graph
// log of three graphs, three channel plans, two memories and a macro, erased memory elsewhere)
// into a folder, and prints the simulator options that load them:
//   quelto-medidor-simulado $(quelto-imagenes-medidor DIR) --identidad actual:1 ...
// It also writes DIR/Backup_Planes/Backup_Planes_Australia.TMP, a newer plan set of the meter's
// region (4) for the offline plan restore: copy that folder into the program's folder.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Constructor_Logs.h"
#include "Datalogs_glogs.h"
#include "Datalogs_logs.h"
#include "Mapa_Medidor.h"
#include "apoyo_glogs.h"
#include "apoyo_planes.h"

namespace {

std::string Carpeta;
std::string Opciones;

void Imagen(uint8_t banco, uint16_t offset, const std::vector<uint8_t>& bytes) {
  char nombre[32];
  std::snprintf(nombre, sizeof nombre, "%02X_%04X.bin", banco, offset);
  const std::string ruta = Carpeta + "/" + nombre;
  Escribir_Fichero(ruta, bytes);
  char opcion[16];
  std::snprintf(opcion, sizeof opcion, "%X:%04X=", banco, offset);
  Opciones += " --memoria " + std::string(opcion) + ruta;
}

// An occupancy bitmap of `tam` bytes whose first `usados` slots are in use (bit clear, MSB first).
std::vector<uint8_t> Mapa(size_t tam, size_t usados) {
  std::vector<uint8_t> m(tam, 0xFF);
  for (size_t i = 0; i < usados; ++i) m[i / 8] &= uint8_t(~(0x80 >> (i % 8)));
  return m;
}

Segmento_Log_Prueba Segmento(const std::string& nombre, int tomas, uint32_t frecuencia) {
  Segmento_Log_Prueba s;
  s.nombre1 = nombre;
  s.dia = 3, s.mes = 4, s.anho = 24, s.hora = 10, s.minuto = 5;
  Canal_Log_Prueba c;
  c.indicadores = 0x01;
  c.frecuencia = frecuencia;
  s.canales = {c};
  const uint32_t palabras = Palabras_Canal_Descarga(c.tipo, c.indicadores, true);
  for (int k = 0; k < tomas; ++k)
    s.tomas.push_back({"000" + std::to_string(k + 1), Palabras_Serie(palabras, uint16_t(k + 1))});
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: quelto-imagenes-medidor DIR\n");
    return 2;
  }
  Carpeta = argv[1];
  std::filesystem::create_directories(Carpeta);

  // Channel plans: two terrestrial plans in bank 0x1E, a satellite plan in bank 0x1F.
  const Conjunto_Prueba planes = Conjunto_Dos_Bancos();
  Imagen(0x1E, 0, planes.Cabecera() + planes.Registros_Planes());
  for (const Plan_Prueba& p : planes.planes) {
    Bytes canales;
    for (const Canal_Prueba& c : p.canales) canales = canales + Bytes_Canal(c);
    Imagen(uint8_t(p.direccion >> 16), uint16_t(p.direccion), canales);
  }

  // The same plans as a newer set (2.00) of the region, as the restore's offline file holds it.
  Conjunto_Prueba nuevos = planes;
  nuevos.version = 0x0200;
  std::filesystem::create_directories(Carpeta + "/Backup_Planes");
  Escribir_Fichero(Carpeta + "/Backup_Planes/Backup_Planes_Australia.TMP",
                   nuevos.Cabecera() + nuevos.Registros_Planes() + nuevos.Registros_Canales());

  // Data logs: "PORTAL1" with two outlets, "AZOTEA" with one; the rest of the map free.
  const std::vector<uint8_t> logs =
      Imagen_Medidor({Segmento("PORTAL1", 2, 474000), Segmento("AZOTEA", 1, 482000)});
  Imagen(0x24, 4, Mapa_Ocupacion(uint32_t(logs.size() / 32)));
  Imagen(0x24, 0x400, logs);

  // Graph logs: "ANTENA" over the first three test graphs.
  std::vector<glogs_prueba::Grafica> graficas = glogs_prueba::Graficas_Prueba();
  graficas.resize(3);
  glogs_prueba::GLog g;
  g.nombre = "ANTENA";
  for (const auto& gr : graficas) g.claves.push_back(gr.clave);
  std::vector<uint8_t> area_glogs = Mapa(Inicio_Slots_GLogs, 1);
  const std::vector<uint8_t> slot = glogs_prueba::Slot_GLog(g);
  area_glogs.insert(area_glogs.end(), slot.begin(), slot.end());
  Imagen(Banco_GLogs, 0, area_glogs);
  std::vector<uint8_t> area_graficas = Mapa(Inicio_Slots_Graficas, graficas.size());
  for (const auto& gr : graficas) {
    const std::vector<uint8_t> s = glogs_prueba::Slot_Grafica(gr);
    area_graficas.insert(area_graficas.end(), s.begin(), s.end());
  }
  Imagen(Banco_Graficas, 0, area_graficas);

  // Memories and macros: the table area as the table upload lays it (counts, tables, 0xFF
  // between), two memories and one macro in use.
  std::vector<uint8_t> memorias(65536);
  for (size_t i = 0; i < memorias.size(); ++i) memorias[i] = uint8_t(11 + i * 7 + (i >> 8) * 3);
  Imagen(0x20, 0, memorias);
  Imagen(0x21, 0, std::vector<uint8_t>(65536, 0xFF));
  std::vector<uint8_t> tablas(3257, 0xFF);
  tablas[0] = 2, tablas[1] = 0;                              // memory count at 0x8000
  tablas[0x87D2 - 0x8000] = tablas[0x87D3 - 0x8000] = 0xFE;  // memories 0 and 1
  tablas[0x8BD2 - 0x8000] = 1, tablas[0x8BD3 - 0x8000] = 0;  // macro count
  tablas[0x8C38 - 0x8000] = 0xFE;                            // macro 0
  Imagen(1, 0x8000, tablas);

  // Supply on the charger, the control word as a running meter has it.
  Imagen(Mapa_Medidor::Banco_Sistema, Mapa_Medidor::Tension, {60});
  Imagen(Mapa_Medidor::Banco_Sistema, Mapa_Medidor::Control, {0xFF, 0x00});

  std::printf("%s\n", Opciones.c_str() + 1);
  return 0;
}
