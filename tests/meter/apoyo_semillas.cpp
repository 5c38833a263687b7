#include "apoyo_semillas.h"

#include <algorithm>

#include "Constructor_Logs.h"
#include "Datalogs_glogs.h"
#include "apoyo_glogs.h"
#include "apoyo_planes.h"

namespace {

using Cortes = std::vector<std::pair<size_t, size_t>>;
// Magic and identity of the plan files: a file cut right after it is an empty file.
constexpr size_t Cabecera_Fichero = 68;
constexpr std::array<uint8_t, 10> Config = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

void Anhadir_Palabras(std::vector<uint8_t>& v, size_t n, uint16_t semilla) {
  for (uint16_t w : Palabras_Serie(n, semilla)) Anhadir_U16(v, w);
}

// ---- .Q7X ----

// A cut inside a segment header drops that segment; a cut anywhere else inside a segment refuses
// the file. `fronteras` are the offsets where segments start (and the end of the file).
Cortes Cortes_Q7X(const std::vector<size_t>& fronteras, size_t tam) {
  Cortes c;
  for (size_t f : fronteras) c.push_back({f, std::min(f + 71, tam)});
  return c;
}

Semilla Q7X_Version2() {
  Fichero_Logs_Prueba f;
  f.fecha = "01/02/2024", f.hora = "13:45", f.modelo = "Q7X SMPL", f.firmware = "1.30.00002";
  f.identificador = "0123456789ABCD";
  std::vector<uint8_t> v = f.Cabecera();
  std::vector<size_t> fronteras = {v.size()};
  // Time stamps and a position; channels of type 0 and type 3 with bit 7 (3 + 5 words).
  Anhadir_Cabecera_Log(v, "EDIFICIO", "SUR", 0x03, 2, 2, 3, 24, 5, 10, 30, 1, 9);
  Anhadir_Canal_Fichero(v, 0x01, 0, 474000, "", "", Config);
  Anhadir_Canal_Fichero(v, 0x00, 0x83, 0, "C21", "EUROPA", Config);
  Anhadir_Palabras(v, 2 * (15 + 3 + 5 + 3), 1);
  Anhadir_U32(v, 41500000);
  Anhadir_U32(v, static_cast<uint32_t>(-3700000));
  fronteras.push_back(v.size());
  // A type-26 channel coded by frequency (keeps its names) and a type-16 one.
  Anhadir_Cabecera_Log(v, "AZOTEA", "", 0x00, 2, 1);
  Anhadir_Canal_Fichero(v, 0x01, 26, 11000000, "T26", "PLAN", Config);
  Anhadir_Canal_Fichero(v, 0x01, 16, 12000000, "", "", Config);
  Anhadir_Palabras(v, 15 + 100 + 5, 2);
  fronteras.push_back(v.size());
  return {"version2", v, Cortes_Q7X(fronteras, v.size())};
}

Semilla Q7X_Version1() {
  // A meter whose types 18 and 19 take 7 words in a version-1 file.
  Fichero_Logs_Prueba f = Con_Magia("WKZ DATALOGS");
  f.modelo = "WKZ 710";
  f.firmware = "4.10.00002";
  std::vector<uint8_t> v = f.Cabecera();
  std::vector<size_t> fronteras = {v.size()};
  Anhadir_Cabecera_Log(v, "TORRE", "A", 0x02, 2, 2);
  Anhadir_Canal_Fichero(v, 0x40, 18, 0, "", "", Config);
  Anhadir_Canal_Fichero(v, 0x00, 6, 0, "", "", Config);
  for (int k = 0; k < 2; ++k) {
    Anhadir_Texto(v, "T00" + std::to_string(k), 4);
    Anhadir_Palabras(v, 8 + 1 + 3, static_cast<uint16_t>(k));
  }
  fronteras.push_back(v.size());
  // More than 999 outlets: the meter's three-character names are renumbered.
  Anhadir_Cabecera_Log(v, "LARGO", "", 0x00, 0, 1001);
  for (int k = 0; k < 1001; ++k) Anhadir_Texto(v, std::to_string(k % 1000), 4);
  fronteras.push_back(v.size());
  return {"version1", v, Cortes_Q7X(fronteras, v.size())};
}

// ---- data-log image ----

// A segment of the meter's image ends on a 32-byte boundary; a cut between its last data byte
// and that boundary still reads it whole.
Semilla Imagen_Logs() {
  std::vector<Segmento_Log_Prueba> segmentos(3);
  Segmento_Log_Prueba& a = segmentos[0];
  a.nombre1 = "EDIFICIO", a.nombre2 = "SUR", a.indicadores = 0x02;
  a.canales = {{0x01, 0, 474000, 0, 0, Config}, {0x00, 0x83, 0, 7, 1, Config}};
  a.tomas = {{"0001", Palabras_Serie(3 + 5, 1), {0x0305, 0x0A18, 0x1E00}},
             {"0002", Palabras_Serie(3 + 5, 2), {0x0305, 0x0A18, 0x1E01}}};
  Segmento_Log_Prueba& b = segmentos[1];
  b.nombre1 = "AZOTEA", b.indicadores = 0x01;
  b.canales = {{0x01, 16, 11000000, 0, 0, Config}, {0x01, 26, 12000000, 0, 0, Config}};
  b.tomas = {{"0001", Palabras_Serie(5 + 20, 3), {}, 41500000, -3700000}};
  Segmento_Log_Prueba& c = segmentos[2];
  c.nombre1 = "SOTANO", c.indicadores = 0x00;
  c.canales = {{0x00, 6, 0, 3, 0, Config}};
  for (int k = 0; k < 3; ++k) c.tomas.push_back({"000" + std::to_string(k), Palabras_Serie(1, 4)});
  // Data bytes of each segment: header, channel records, outlets.
  const size_t datos[] = {28 + 2 * 16 + 2 * (4 + 2 * 8 + 6), 28 + 2 * 16 + 1 * (4 + 2 * 25 + 8),
                          28 + 16 + 3 * (4 + 2)};
  Cortes cortes = {{0, 0}};
  size_t inicio = 0;
  for (size_t s = 0; s < segmentos.size(); ++s) {
    const size_t fin = (inicio + datos[s] + 31) / 32 * 32;
    cortes.push_back({inicio + datos[s], fin});
    inicio = fin;
  }
  return {"tres_segmentos", Imagen_Medidor(segmentos), cortes};
}

// ---- .G7X and the graph-log memory ----

std::vector<Semilla> Semillas_G7X() {
  using namespace glogs_prueba;
  std::vector<Semilla> v;
  for (auto [magia, version] : {std::pair<const char*, int>{"Q7XDATAGLOG2", 2}, {"NQJDATAGLOGS", 1},
                                {"WKZDATAGLOG3", 2}, {"NQJGLOG GPS1", 2}}) {
    std::vector<uint8_t> b = Fichero_G7X(magia, version, GLogs_Prueba(), Graficas_Prueba());
    v.push_back({magia, b, {}});
  }
  return v;
}

// `usados` cleared bits from the first bit on.
std::vector<uint8_t> Mapa(size_t tam, int usados) {
  std::vector<uint8_t> m(tam, 0xFF);
  for (int b = 0; b < usados; ++b) m[b / 8] &= static_cast<uint8_t>(~(0x80u >> (b % 8)));
  return m;
}

Semilla Slots_GLogs() {
  using namespace glogs_prueba;
  const auto glogs = GLogs_Prueba();
  auto graficas = Graficas_Prueba();
  // A constellation too, so that a graph lookup spreads traces.
  Grafica constelacion;
  constelacion.nombre = "CONST";
  constelacion.clave = 9;
  constelacion.clase = 4;
  constelacion.traza = Empaquetar(Muestras_Prueba(6));
  graficas.push_back(constelacion);
  // Graph logs carry their keys; bitmap bit order does not matter, only the count.
  std::vector<uint8_t> b = Mapa(Tam_Mapa_GLogs, static_cast<int>(glogs.size()));
  const std::vector<uint8_t> m = Mapa(Tam_Mapa_Graficas, static_cast<int>(graficas.size()));
  b.insert(b.end(), m.begin(), m.end());
  for (const GLog& g : glogs) {
    const auto s = Slot_GLog(g);
    b.insert(b.end(), s.begin(), s.end());
  }
  for (const Grafica& g : graficas) {
    const auto s = Slot_Grafica(g);
    b.insert(b.end(), s.begin(), s.end());
  }
  return {"seis_graficas", b, {}};
}

// ---- plans ----

Bytes Identidad_Planes() {
  return Bytes_Identidad("01/02/2024", "13:45", "", "1.30.00002", "0123456789ABCD");
}

std::vector<Semilla> Semillas_C7X() {
  const Conjunto_Prueba c = Conjunto_Dos_Bancos();
  const Bytes cuerpo = c.Cabecera() + c.Registros_Planes() + c.Registros_Canales();
  const Cortes cortes = {{Cabecera_Fichero, Cabecera_Fichero}};
  return {{"q7x", Texto_Bytes("Q7X PLANESCANALES1") + Identidad_Planes() + cuerpo, cortes},
          {"wkz", Texto_Bytes("WKZ PLANESCANALES9") + Identidad_Planes() + cuerpo, cortes}};
}

std::vector<Semilla> Semillas_MemosMacros() {
  const Conjunto_Prueba c = Conjunto_Dos_Bancos();
  // The head has 64 plan places; the unused ones are zeros.
  const Bytes cuerpo = c.Cabecera() + c.Registros_Planes() +
                       Bytes((TDatalogs_planes::Planes_Imagen - c.planes.size()) * 22, 0) +
                       c.Registros_Canales();
  const Cortes cortes = {{Cabecera_Fichero, Cabecera_Fichero}};
  return {{"smpl", Texto_Bytes("Q7XSMPLMEMOSMACROS") + Identidad_Planes() + cuerpo, cortes},
          {"planes", Texto_Bytes("Q7X PLANESCANALES1") + Identidad_Planes() + cuerpo, cortes}};
}

// The three parts after the head of a memories-and-macros or backup file: the tables (1024 +
// 128 bytes, a cleared bit 0 is a slot in use), the memories image (65536 bytes) and the macros
// image without its last 3 bytes.
struct Partes_Memos {
  Bytes tablas = Bytes(1024 + 128, 0xFF), memorias = Bytes(65536), macros = Bytes(65533);
  Partes_Memos() {
    for (size_t i = 0; i < 40; ++i) tablas[i * 3] = 0xFE;
    for (size_t i = 0; i < 5; ++i) tablas[1024 + i * 7] = 0xFE;
    for (size_t i = 0; i < memorias.size(); ++i) memorias[i] = static_cast<uint8_t>(i * 7 + i / 64);
    for (size_t i = 0; i < macros.size(); ++i) macros[i] = static_cast<uint8_t>(i * 13 + i / 512);
  }
};

// A memories-and-macros file: the head, then the three parts; the macros part may be short.
Semilla Semilla_M7X() {
  Bytes b = Semillas_MemosMacros().front().bytes;
  const size_t cabeza = b.size();
  const Partes_Memos p;
  b = b + p.tablas + p.memorias + p.macros;
  const size_t memorias = cabeza + p.tablas.size(), macros = memorias + p.memorias.size();
  // It reads when it ends after its magic and identity, as the head's reader allows, or after
  // the head's plan part (saved without memories).
  return {"tres_planes", b, {{Cabecera_Fichero, Cabecera_Fichero}, {cabeza, cabeza}, {macros, b.size()}},
          {cabeza, memorias, macros}};
}

// A backup: the plan-file magic, the identity of the meter it was made from, the plan part with
// its 64 plan places, then the three parts, all of them whole: any cut is refused.
Semilla Semilla_B7X(const std::string& nombre, const Conjunto_Prueba& c) {
  const Partes_Memos p;
  const Bytes cabeza = Texto_Bytes("Q7X PLANESCANALES1") +
                       Bytes_Identidad("01/02/2024", "10:30", Identidad_Medidor_B7X, "1.52.00000",
                                       "123456789ABCDE") +
                       c.Cabecera() + c.Registros_Planes() +
                       Bytes((TDatalogs_planes::Planes_Imagen - c.planes.size()) * 22, 0) +
                       c.Registros_Canales();
  const size_t tablas = cabeza.size(), memorias = tablas + p.tablas.size(),
               macros = memorias + p.memorias.size();
  return {nombre, cabeza + p.tablas + p.memorias + p.macros, {}, {tablas, memorias, macros}};
}

std::vector<Semilla> Semillas_B7X() {
  // A meter without plans still gives the plan header and the 64 empty places.
  Conjunto_Prueba sin_planes;
  sin_planes.version = Conjunto_Dos_Bancos().version;
  return {Semilla_B7X("tres_planes", Conjunto_Dos_Bancos()), Semilla_B7X("sin_planes", sin_planes)};
}

// The plan area from 0x1E0000: header, 64 plan places, channel blocks at the plans' addresses.
Bytes Area_Planes(const Conjunto_Prueba& c) {
  Bytes area = c.Cabecera() + c.Registros_Planes();
  for (const Plan_Prueba& p : c.planes) {
    const size_t desde = p.direccion - 0x1E0000;
    Bytes bloque;
    for (const Canal_Prueba& canal : p.canales) bloque = bloque + Bytes_Canal(canal);
    if (area.size() < desde + bloque.size()) area.resize(desde + bloque.size(), 0);
    std::copy(bloque.begin(), bloque.end(), area.begin() + static_cast<std::ptrdiff_t>(desde));
  }
  return area;
}

std::vector<Semilla> Semillas_Area_Planes() {
  Conjunto_Prueba un_banco = Conjunto_Dos_Bancos();
  un_banco.planes.pop_back();
  return {{"un_banco", Area_Planes(un_banco), {}},
          {"dos_bancos", Area_Planes(Conjunto_Dos_Bancos()), {}}};
}

}  // namespace

std::vector<Semilla> Semillas(Lector lector) {
  std::vector<Semilla> v;
  switch (lector) {
    case Lector::Q7X: v = {Q7X_Version2(), Q7X_Version1()}; break;
    case Lector::G7X: v = Semillas_G7X(); break;
    case Lector::C7X: v = Semillas_C7X(); break;
    case Lector::Cabecera_MemosMacros: v = Semillas_MemosMacros(); break;
    case Lector::Imagen_Logs: v = {Imagen_Logs()}; break;
    case Lector::Slots_GLogs: v = {Slots_GLogs()}; break;
    case Lector::Area_Planes: v = Semillas_Area_Planes(); break;
    case Lector::M7X: v = {Semilla_M7X()}; break;
    case Lector::B7X: v = Semillas_B7X(); break;
  }
  // The whole seed always reads.
  for (Semilla& s : v) s.cortes_legibles.push_back({s.bytes.size(), s.bytes.size()});
  return v;
}
