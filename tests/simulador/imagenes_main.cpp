// quelto-imagenes-medidor: writes the memory images of a realistic meter (two data logs, two
// graph logs with a graph of every kind (Graficas_Realistas), three channel plans, two named
// memories and a macro of both, four limit profiles, erased memory elsewhere) into a folder, and prints the simulator options that load them:
//   quelto-medidor-simulado $(quelto-imagenes-medidor DIR) --identidad actual:1 ...
// It also writes DIR/Backup_Planes/Backup_Planes_Australia.TMP, a newer plan set of the meter's
// region (4) for the offline plan restore: copy that folder into the program's folder.
// The third data log, "EDIFICIO", has one outlet with a GPS position and a channel of every
// screen the picture view draws; DIR/Edificio.Q7X holds the same log as a file, where the tilt
// keeps five pilots (the meter has three). DIR/Vivienda.Q7X holds a log made for the
// certification mode: six outlets of FM, analogue TV, two DVB-T channels, a satellite channel and
// an optical fibre channel, enough to walk the guide to its end with one branch and one vertical;
// DIR/Bloque.Q7X a larger building of two head-end antennas and 20 outlets (apoyo_certificacion.h).
// DIR/Portadoras_T2.G7X holds the 32K MER by carrier with its centre carrier off the middle.
// DIR/Planes.C7X is the meter's plan set as a channel-plan file, and DIR/Memorias.M7X its memories
// and macros with those plans, both of a Q7X SMPL: sets to send back to the meter.
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Constructor_Logs.h"
#include "Datalogs_glogs.h"
#include "Datalogs_interfaz.h"
#include "Datalogs_logs.h"
#include "Datalogs_memos.h"
#include "Edits_Limites.h"
#include "Globales.h"
#include "Imagen_Perfil.h"
#include "Mapa_Medidor.h"
#include "Perfiles.h"
#include "Tablas_Editores.h"
#include "apoyo_glogs.h"
#include "apoyo_certificacion.h"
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

// DIR/Portadoras_T2.G7X: the 32K MER by carrier of "EDIFICIO" stored with its centre carrier off
// the channel's middle, as a meter leaves it after the user moved the view: 800 carriers around
// carrier 100 and around 27164 (reaching past each end of the mode), and the whole channel with
// the centre stored at 27164 and at 100 (the measured carrier 5000).
std::vector<uint8_t> Fichero_MER_Bordes() {
  const struct {
    const char* nombre;
    uint8_t span;  // units of 400 carriers, 0 the whole channel
    uint16_t centro, medida;
  } bordes[] = {{"T2_800_C100", 2, 100, 300},
                {"T2_800_C27164", 2, 27164, 27264},
                {"T2_FULL_C27164", 0, 27164, 20000},
                {"T2_FULL_C100", 0, 100, 5000}};
  glogs_prueba::GLog glog{"BORDES_T2", 0, {}, {}};
  std::vector<glogs_prueba::Grafica> graficas;
  uint8_t clave = 10;
  for (const auto& b : bordes) {
    glogs_prueba::Grafica g = glogs_prueba::Grafica_Realista("MER_T2");
    g.nombre = b.nombre;
    g.clave = clave++;
    g.ajustes[0] = b.span;
    g.ajustes[2] = uint8_t(b.centro & 0xFF);
    g.ajustes[3] = uint8_t(b.centro >> 8);
    g.ajustes[4] = uint8_t(b.medida & 0xFF);
    g.ajustes[5] = uint8_t(b.medida >> 8);
    graficas.push_back(g);
    glog.claves.push_back(g.clave);
  }
  return glogs_prueba::Fichero_G7X("Q7XDATAGLOG2", 2, {glog}, graficas);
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

// The European limits of the editor's built-in outlet profile (headend profile: `cabecera`) on
// every profile, the level limits of profile p raised by p dB so that the profiles differ.
Tipo_Limites Limites_Perfiles() {
  Tipo_Limites l;
  Indice_Unidades = 0;
  const auto filas = Edits_Limites(Juego_Limites::Europeo);
  for (int p = 0; p < Num_Perfiles; ++p) {
    for (const Predefinido_Editor& d : Tablas_Europeas().predefinidos) {
      for (const Fila_Edits& f : filas) {
        if (f.edit != d.edit) continue;
        const auto limites = Limites_Predefinidos(f.grupo == Grupo_Limites::Cinco_Zonas);
        for (size_t i = 0; i < limites.size(); ++i) {
          const double figura = (p == 1 ? d.cabecera : d.toma)[i] + (d.tipo == Tipo_Predefinido::Nivel ? p : 0);
          const auto valor = Valor_Limite(f.conversion, Texto_Predefinido(d.tipo, figura, 0));
          const auto tabla = Numero_Tabla(Nombre_Limite(f.tabla, limites[i]));
          if (valor && tabla) l.Tabla(*tabla)[p] = *valor;
        }
      }
    }
  }
  return l;
}

// Words of a tilt pilot: flag and first letter, the other letters two by two, frequency, level.
std::vector<uint16_t> Piloto(const std::string& nombre, uint8_t clase, uint32_t khz, uint16_t nivel) {
  std::string n = nombre;
  n.resize(13, '\0');
  std::vector<uint16_t> w{uint16_t(clase << 8 | uint8_t(n[0]))};
  for (int i = 1; i <= 11; i += 2) w.push_back(uint16_t(uint8_t(n[i]) << 8 | uint8_t(n[i + 1])));
  w.push_back(uint16_t(khz & 0xFFFF));
  w.push_back(uint16_t(khz >> 16));
  w.push_back(nivel);
  return w;
}

// "EDIFICIO": one outlet with a position and a channel of each screen, as the meter keeps it or
// as the file does. The meter keeps a tilt as ten entries of a kind and a channel of the tilt's
// plan (the first plan, EUROPA, of three channels) with the level; the file has them expanded.
Segmento_Log_Prueba Log_Edificio(bool medidor) {
  Segmento_Log_Prueba s;
  s.nombre1 = "EDIFICIO";
  s.dia = 5, s.mes = 4, s.anho = 24, s.hora = 11, s.minuto = 20;
  s.indicadores = 0x01;  // a GPS position
  struct Canal_Palabras {
    uint8_t tipo;
    uint32_t khz;
    std::array<uint8_t, 10> config;
    std::vector<uint16_t> medidas;
  };
  auto u = [](int v) { return uint16_t(v & 0xFFFF); };
  std::vector<uint16_t> tilt;
  if (medidor) {
    tilt = {2 | 0 << 8, 700, 1 | 1 << 8, 735, 2 | 2 << 8, 758};  // kind | channel << 8, level
    for (int k = 3; k < 10; ++k) tilt.insert(tilt.end(), {uint16_t(0xFF << 8), 0});
  } else {
    const std::vector<std::vector<uint16_t>> pilotos = {
        Piloto("21", 2, 474000, 700), Piloto("E5", 0, 175250, 735), Piloto("40", 2, 626000, 758),
        Piloto("54", 2, 738000, 705), Piloto("66", 2, 834000, 778)};
    for (const auto& p : pilotos) tilt.insert(tilt.end(), p.begin(), p.end());
  }
  const std::vector<Canal_Palabras> canales = {
      // Analogue: 75.3 dBuV, C/N 48.0 dB, V/A 15.0 dB; bandwidth 8 MHz, sound carrier 5.5 MHz.
      {0, 175250, {0x40, 0x1F, 0x7C, 0x15}, {753, 480, 150}},
      // DVB-T: 65.2 dBuV, C/N 31.2 dB, CBER 2.3E-5, MER 28.5 dB; offset code 1.
      {1, 618000, {0x40, 0x1F, 1, 0, 0, 1}, {652, 312, 0x4517, 285}},
      // DVB-S2: 62.0 dBuV, C/N 12.0 dB, link margin 4.5 dB, MER 11.0 dB.
      {7, 11727000, {}, {620, 120, 45, 110}},
      // Optical attenuation at three wavelengths against a -3.0 dBm source, tone 1 kHz.
      {21, 1310000, {0xE8, 0x03, 0}, {u(-50), u(-62), u(-95), 0, 0, 0, 0, 0, u(-30), u(-30), u(-30)}},
      // RF attenuation, ten points, absolute scale from +10 dB, 2 dB a division.
      {23, 47000, {10, 10, 0, 2},
       {47, 30, 100, 45, 200, 50, 300, 62, 400, 120, 500, u(-35), 600, 80, 700, 20, 800, 150, 862, 55}},
      // Tilt of five pilots (three in the meter), automatic scale, 5 dB a division, between the
      // first and the last pilot.
      {26, 0, medidor ? std::array<uint8_t, 10>{3, 0x80, 1, 0, 2} : std::array<uint8_t, 10>{5, 0x80, 1, 0, 4},
       tilt},
      // FM radio: 58.0 dBuV.
      {6, 98000, {}, {580}},
  };
  Toma_Log_Prueba toma;
  toma.nombre = "0001";
  toma.latitud = 40416775;
  toma.longitud = -3703790;
  for (const Canal_Palabras& c : canales) {
    Canal_Log_Prueba canal;
    // The meter names a tilt's plan (channel 0 of plan 0); the other channels go by frequency.
    canal.indicadores = medidor && c.tipo == 26 ? 0x00 : 0x01;
    canal.tipo = c.tipo;
    canal.frecuencia = c.khz;
    canal.config = c.config;
    s.canales.push_back(canal);
    std::vector<uint16_t> w = c.medidas;
    w.resize(medidor ? Palabras_Canal_Descarga(c.tipo, canal.indicadores, false)
                     : Palabras_Canal_Fichero(c.tipo, canal.indicadores, false),
             0);
    toma.palabras.insert(toma.palabras.end(), w.begin(), w.end());
  }
  s.tomas = {toma};
  return s;
}

// "REPETIDOR": one DVB-T2 multiplex at 482 MHz measured at four outlets (power 60.0 dBuV, C/N
// 25.0 dB, MER 26.0 dB) whose link margins, 2.0, 4.5, 5.8 and 6.1 dB, fall on either side of the
// usual limits, so that its verdicts show which DVB-T2 limits are in force.
Segmento_Log_Prueba Log_Repetidor() {
  Segmento_Log_Prueba s;
  s.nombre1 = "REPETIDOR";
  s.dia = 6, s.mes = 4, s.anho = 24, s.hora = 10, s.minuto = 5;
  s.indicadores = 0x02;
  s.canales = {Canal(18, 482000, {0x40, 0x1F, 5, 6, 0, 6, 0, 0, 1, 0})};
  const size_t palabras = Palabras_Canal_Fichero(18, 0x01, false);
  const std::pair<const char*, uint16_t> tomas[] = {{"T1", 20}, {"T2", 45}, {"T3", 58}, {"T4", 61}};
  for (const auto& [nombre, margen] : tomas) {
    std::vector<uint16_t> w{600, 250, margen, 260, 0x040A, 0x0809};
    w.resize(palabras, 0);
    s.tomas.push_back({nombre, w, {0x0C19, 0x0D12, 0x052D}, 0, 0});
  }
  return s;
}

}  // namespace

namespace {
void Uso(std::FILE* salida) {
  std::fputs(
      "usage: quelto-imagenes-medidor DIR\n"
      "Writes into DIR (made when missing) the memory images of a simulated Q7X meter, with\n"
      "Backup_Planes/, Edificio.Q7X, Vivienda.Q7X, Bloque.Q7X, Repetidor.Q7X, Planes.C7X and\n"
      "Memorias.M7X, and prints the\n"
      "options that load the images into quelto-medidor-simulado:\n"
      "  quelto-medidor-simulado --puertos PUERTOS --com 3 $(quelto-imagenes-medidor DIR)\n",
      salida);
}
}  // namespace

int main(int argc, char** argv) {
  // Only a folder name writes anything: no argument, --help or any other option shows the usage.
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    Uso(stdout);
    return 0;
  }
  if (argc != 2 || argv[1][0] == '-' || argv[1][0] == '\0') {
    Uso(stderr);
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

  Escribir_Fichero(Carpeta + "/Planes.C7X",
                   Bytes_C7X(planes, Bytes_Identidad("05/04/2024", "11:30", "Q7X SMPL", "1.52.00000",
                                                     "0123456789ABCD")));

  // The same plans as a newer set (2.00) of the region, as the restore's offline file holds it.
  Conjunto_Prueba nuevos = planes;
  nuevos.version = 0x0200;
  Disponer_Direcciones(nuevos);
  std::filesystem::create_directories(Carpeta + "/Backup_Planes");
  Escribir_Fichero(Carpeta + "/Backup_Planes/Backup_Planes_Australia.TMP", Imagen_Area_Planes(nuevos));

  // Data logs: "PORTAL1" with two outlets, "AZOTEA" with one, "EDIFICIO" with one; the rest of the
  // map free.
  const std::vector<uint8_t> logs = Imagen_Medidor(
      {Segmento("PORTAL1", 2, 474000), Segmento("AZOTEA", 1, 482000), Log_Edificio(true)});
  Fichero_Logs_Prueba cabecera = Con_Magia("Q7X DATALOG2");
  cabecera.fecha = "05/04/2024", cabecera.hora = "11:30", cabecera.modelo = "Q7X";
  cabecera.firmware = "1.52.00000", cabecera.identificador = "0123456789ABCD";
  Escribir_Fichero(Carpeta + "/Edificio.Q7X",
                   Fichero_Logs_De(cabecera, {Log_Edificio(false)}));
  Escribir_Fichero(Carpeta + "/Vivienda.Q7X", Fichero_Logs_De(cabecera, {Log_Vivienda()}));
  Escribir_Fichero(Carpeta + "/Bloque.Q7X", Fichero_Logs_De(cabecera, Logs_Bloque()));
  Escribir_Fichero(Carpeta + "/Repetidor.Q7X", Fichero_Logs_De(cabecera, {Log_Repetidor()}));
  Imagen(0x24, 4, Mapa_Ocupacion(uint32_t(logs.size() / 32)));
  Imagen(0x24, 0x400, logs);

  // Graph logs as an installer takes them: "ANTENA" with the spectrum graphs of a terrestrial
  // band, "EDIFICIO" with echoes, MER by carrier (8K and 32K), a 64-QAM constellation and two
  // kinds the program does not draw. DIR/Graficas.G7X holds the same graph logs as a file.
  const std::vector<glogs_prueba::Grafica> graficas = glogs_prueba::Graficas_Realistas();
  const std::vector<glogs_prueba::GLog> glogs = glogs_prueba::GLogs_Realistas();
  std::vector<uint8_t> area_glogs = Mapa(Inicio_Slots_GLogs, glogs.size());
  for (const glogs_prueba::GLog& gl : glogs) {
    const std::vector<uint8_t> slot = glogs_prueba::Slot_GLog(gl);
    area_glogs.insert(area_glogs.end(), slot.begin(), slot.end());
  }
  Imagen(Banco_GLogs, 0, area_glogs);
  std::vector<uint8_t> area_graficas = Mapa(Inicio_Slots_Graficas, graficas.size());
  for (const auto& gr : graficas) {
    const std::vector<uint8_t> s = glogs_prueba::Slot_Grafica(gr);
    area_graficas.insert(area_graficas.end(), s.begin(), s.end());
  }
  Imagen(Banco_Graficas, 0, area_graficas);
  Escribir_Fichero(Carpeta + "/Graficas.G7X", glogs_prueba::Fichero_G7X("Q7XDATAGLOG2", 2, glogs, graficas));
  Escribir_Fichero(Carpeta + "/Portadoras_T2.G7X", Fichero_MER_Bordes());

  // Memories and macros, laid out by the memories store itself: two memories and a macro of both
  // in use, every other slot erased; then the table area as the table upload lays it (counts,
  // tables, 0xFF between).
  auto memos = std::make_unique<TDatalogs_memos>();
  const struct {
    const char* nombre;
    uint32_t frecuencia;  // kHz
  } en_uso[] = {{"CANAL 21", 474000}, {"MUX 48", 690000}};
  for (uint16_t m = 0; m < 2; ++m) {
    Tipo_Memoria memoria{};
    std::strncpy(memoria.Nombre, en_uso[m].nombre, sizeof memoria.Nombre);
    memoria.Id = uint16_t(m + 1);
    memoria.Frecuencia = en_uso[m].frecuencia;
    memoria.Sintonia = 0x03;  // terrestrial, tuned by frequency
    memos->Poner_Memoria(m, memoria);
  }
  Tipo_Macro macro{};
  std::strncpy(macro.Nombre, "PORTAL", sizeof macro.Nombre);
  macro.Id = 1;
  macro.Num_Memorias = 2;
  macro.Memorias[0] = 1;
  macro.Memorias[1] = 2;
  memos->Poner_Macro(0, macro);
  Imagen(0x20, 0, std::vector<uint8_t>(memos->Imagen_Memorias, std::end(memos->Imagen_Memorias)));
  Imagen(0x21, 0, std::vector<uint8_t>(memos->Imagen_Macros, std::end(memos->Imagen_Macros)));
  std::vector<uint8_t> tablas(3257, 0xFF);
  tablas[0] = 2, tablas[1] = 0;                              // memory count at 0x8000
  tablas[0x87D2 - 0x8000] = tablas[0x87D3 - 0x8000] = 0xFE;  // memories 0 and 1
  tablas[0x8BD2 - 0x8000] = 1, tablas[0x8BD3 - 0x8000] = 0;  // macro count
  tablas[0x8C38 - 0x8000] = 0xFE;                            // macro 0
  Imagen(1, 0x8000, tablas);

  // The same memories and macros, with the meter's plans, as a memories-and-macros file.
  TDatalogs_interfaz conjunto;
  conjunto.Planes = Store_De(planes);
  conjunto.Poner_Cabecera(3, "05/04/2024", "11:30", "Q7X SMPL", "1.52.00000", "0123456789ABCD");
  std::memset(memos->Tabla_Memorias, 0xFF, sizeof memos->Tabla_Memorias);
  std::memset(memos->Tabla_Macros, 0xFF, sizeof memos->Tabla_Macros);
  memos->Tabla_Memorias[0] = memos->Tabla_Memorias[1] = 0xFE;
  memos->Tabla_Macros[0] = 0xFE;
  conjunto.Memos = std::move(memos);
  conjunto.Guardar_MemosMacros(Carpeta + "/Memorias.M7X", 1,
                               TDatalogs_interfaz::Partes_MemosMacros::Memorias_Y_Macros);

  // Four limit profiles of format version 12, each record two bytes past 768 + 256p of bank 0x42.
  const Tipo_Limites limites = Limites_Perfiles();
  const char* const nombres[Num_Perfiles] = {"TOMA", "CABECERA", "EDIFICIO", "SAT"};
  std::vector<uint8_t> perfiles(4 * 256, 0xFF);
  for (int p = 0; p < Num_Perfiles; ++p) {
    Tperfil perfil;
    if (!Construir_Imagen(Juego_Limites::Europeo, limites, p, 12, perfil)) return 1;
    perfil.Nombre = nombres[p];
    const std::vector<uint8_t> registro = TPerfiles::Registro_Perfil(perfil, 12);
    std::copy(registro.begin(), registro.end(), perfiles.begin() + 256 * p + 2);
  }
  Imagen(0x42, 768, perfiles);

  // Supply on the charger, the control word as a running meter has it.
  Imagen(Mapa_Medidor::Banco_Sistema, Mapa_Medidor::Tension, {60});
  Imagen(Mapa_Medidor::Banco_Sistema, Mapa_Medidor::Control, {0xFF, 0x00});

  std::printf("%s\n", Opciones.c_str() + 1);
  return 0;
}
