/*
 * Builds the binary images of channel plans for the plan-store tests and checks the stores loaded
 * from them. Conjunto_Prueba turns a set of plans into a 16-byte header, 22-byte plan records and
 * 26-byte channel records. Bytes_C7X joins these into a file, and Imagen_Area_Planes places them
 * at their addresses in a memory image. Disponer_Direcciones assigns those addresses by the same
 * rule Incoherencias checks on a loaded store, and Volcado reduces a store to a string for
 * comparing two loads. Carpeta_Temporal gives a test a scratch folder named through QUELTO_CARPETA
 * and restores that variable afterwards.
 */
#include "apoyo_planes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
// Appends the low n bytes of v, least significant first.
void Poner_LE(Bytes& b, uint64_t v, int n) {
  for (int i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// Appends exactly ancho bytes: the text cut to that width or padded with zeros.
void Poner_Texto(Bytes& b, const std::string& t, size_t ancho) {
  for (size_t i = 0; i < ancho; ++i) b.push_back(i < t.size() ? static_cast<uint8_t>(t[i]) : 0);
}
}  // namespace

// a is taken by value, so the sum is a new vector and neither operand changes.
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Bytes Texto_Bytes(const std::string& texto) { return Bytes(texto.begin(), texto.end()); }

uint16_t Leer16_BE(const Bytes& b, size_t pos) {
  return static_cast<uint16_t>(b.at(pos) << 8 | b.at(pos + 1));
}
uint32_t Leer32_LE(const Bytes& b, size_t pos) {
  // The top byte is widened to uint32_t before the 24-bit shift. A promoted int shifted there
  // would overflow for bytes of 0x80 and above.
  return b.at(pos) | b.at(pos + 1) << 8 | b.at(pos + 2) << 16 | uint32_t{b.at(pos + 3)} << 24;
}

Bytes Conjunto_Prueba::Cabecera() const {
  // The plan count and version are big-endian, so version 0x0175 becomes 0x01, 0x75. The zone byte
  // follows, and zeros pad the header to 16 bytes.
  Bytes b = {static_cast<uint8_t>(planes.size() >> 8), static_cast<uint8_t>(planes.size()),
             static_cast<uint8_t>(version >> 8), static_cast<uint8_t>(version), zona};
  b.resize(16, 0);
  return b;
}

// Each plan record is 22 bytes: channel count and flags little-endian, then the plan's index as
// its number. Two reserved bytes, an 11-byte name and the 4-byte address follow.
Bytes Conjunto_Prueba::Registro_Plan(size_t i) const {
  const Plan_Prueba& p = planes[i];
  Bytes b;
  Poner_LE(b, p.canales.size(), 2);
  Poner_LE(b, p.indicadores, 2);
  b.push_back(static_cast<uint8_t>(i));
  b.push_back(p.reservado[0]);
  b.push_back(p.reservado[1]);
  Poner_Texto(b, p.nombre, 11);
  Poner_LE(b, p.direccion, 4);
  return b;
}

Bytes Conjunto_Prueba::Registros_Planes() const {
  Bytes b;
  for (size_t i = 0; i < planes.size(); ++i) b = b + Registro_Plan(i);
  return b;
}

// Fields are frequency, name, alimentacion, bandwidth, order and reserved, giving 4 + 13 + 1 + 2 +
// 1 + 5 = 26 bytes.
Bytes Bytes_Canal(const Canal_Prueba& c) {
  Bytes b;
  Poner_LE(b, c.frecuencia, 4);
  Poner_Texto(b, c.nombre, 13);
  b.push_back(c.alimentacion);
  Poner_LE(b, c.ancho_banda, 2);
  b.push_back(c.orden);
  b.insert(b.end(), c.reservado, c.reservado + 5);
  return b;
}

Bytes Conjunto_Prueba::Registros_Canales() const {
  Bytes b;
  // Channels of every plan are written back to back in plan order, with none of the gaps their
  // addresses may imply.
  for (const Plan_Prueba& p : planes)
    for (const Canal_Prueba& c : p.canales) b = b + Bytes_Canal(c);
  return b;
}

Bytes Bytes_Identidad(const std::string& fecha, const std::string& hora, const std::string& modelo,
                      const std::string& firmware, const std::string& id) {
  Bytes b;
  Poner_Texto(b, fecha, 10);
  Poner_Texto(b, hora, 5);
  Poner_Texto(b, modelo, 11);
  Poner_Texto(b, firmware, 10);
  Poner_Texto(b, id, 14);
  return b;
}

std::vector<Canal_Prueba> Canales_Prueba(size_t n, uint32_t base) {
  std::vector<Canal_Prueba> canales;
  // Channel i sits 8000 above base, is named "C" plus i, and has alimentacion i mod 7 and order i.
  // Reserved byte 3 also holds i.
  for (size_t i = 0; i < n; ++i)
    canales.push_back({static_cast<uint32_t>(base + 8000 * i), "C" + std::to_string(i),
                       static_cast<uint8_t>(i % 7), 8000, static_cast<uint8_t>(i),
                       {1, 2, 3, static_cast<uint8_t>(i), 0x80}});
  return canales;
}

Conjunto_Prueba Conjunto_Dos_Bancos() {
  Conjunto_Prueba c;
  c.version = 0x0175;  // 3.73
  c.zona = 4;
  // EUROPA starts at 0x1E0590, and MIO follows right after EUROPA's 3 channels of 26 bytes. ASTRA
  // is set by hand at 0x1F0000, so the set spans two banks.
  c.planes.push_back({0, "EUROPA", 0x1E0590, Canales_Prueba(3), {7, 9}});
  c.planes.push_back({1, "MIO", 0x1E0590 + 3 * 26, Canales_Prueba(2, 500000), {0, 0}});
  c.planes.push_back({2, "ASTRA", 0x1F0000, Canales_Prueba(2, 1100000), {0, 0}});
  // Gives one channel a bandwidth other than the 8000 Canales_Prueba uses.
  c.planes[2].canales[1].ancho_banda = 27500;
  return c;
}

Carpeta_Temporal::Carpeta_Temporal() {
  char plantilla[] = "/tmp/quelto_planes_XXXXXX";
  // mkdtemp replaces the XXXXXX in place, which is why the template is a writable array.
  ruta_ = mkdtemp(plantilla);
  // The previous value is kept so the destructor can put it back instead of unsetting it.
  if (const char* previa = std::getenv("QUELTO_CARPETA")) {
    anterior_ = previa;
    habia_anterior_ = true;
  }
  setenv("QUELTO_CARPETA", ruta_.c_str(), 1);
}

Carpeta_Temporal::~Carpeta_Temporal() {
  if (habia_anterior_)
    setenv("QUELTO_CARPETA", anterior_.c_str(), 1);
  else
    unsetenv("QUELTO_CARPETA");
  // Removes the folder with everything the test wrote in it.
  std::filesystem::remove_all(ruta_);
}

Bytes Leer_Fichero(const std::string& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(f), {});
}

void Escribir_Fichero(const std::string& ruta, const Bytes& bytes) {
  std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Returns an anonymous temporary file holding the bytes, rewound so reading starts at byte 0. The
// caller closes it, and closing removes the file.
std::FILE* Abrir_Bytes(const Bytes& bytes) {
  std::FILE* f = std::tmpfile();
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::rewind(f);
  return f;
}

void Disponer_Direcciones(Conjunto_Prueba& conjunto) {
  // Plans are packed back to back from 0x1E0590 at 26 bytes a channel. The first plan that would
  // run past 0x1EFFFF moves to 0x1F0000, and every later plan follows it there with no second
  // switch. That leaves 64111 bytes before the switch, so a first plan of 2465 channels stays
  // while one of 2466 moves.
  uint32_t direccion = 0x1E0590;
  bool banco_1F = false;
  for (Plan_Prueba& p : conjunto.planes) {
    const uint32_t tam = uint32_t(p.canales.size()) * 26;
    if (!banco_1F && direccion + tam > 0x1EFFFF) {
      direccion = 0x1F0000;
      banco_1F = true;
    }
    p.direccion = direccion;
    direccion += tam;
  }
}

Bytes Imagen_Area_Planes(const Conjunto_Prueba& conjunto) {
  Bytes b = conjunto.Cabecera() + conjunto.Registros_Planes();
  // The header and 64 plan records take 16 + 64 × 22 = 1424 = 0x590 bytes. Channel data therefore
  // starts where address 0x1E0590 lands once the base 0x1E0000 is subtracted.
  b.resize(16 + 64 * 22, 0);
  for (const Plan_Prueba& p : conjunto.planes) {
    size_t offset = p.direccion - 0x1E0000;
    // Growing fills with 0xFF, so a plan in the 0x1F0000 bank leaves an 0xFF gap up to offset
    // 0x10000.
    if (b.size() < offset + p.canales.size() * 26) b.resize(offset + p.canales.size() * 26, 0xFF);
    for (const Canal_Prueba& c : p.canales) {
      const Bytes canal = Bytes_Canal(c);
      std::copy(canal.begin(), canal.end(), b.begin() + std::ptrdiff_t(offset));
      offset += canal.size();
    }
  }
  return b;
}

Bytes Bytes_C7X(const Conjunto_Prueba& conjunto, const Bytes& identidad) {
  // The file is a text tag and the identity, followed by the header, plan records and channel
  // records packed in order.
  return Texto_Bytes("Q7X PLANESCANALES1") + identidad + conjunto.Cabecera() +
         conjunto.Registros_Planes() + conjunto.Registros_Canales();
}

std::unique_ptr<TDatalogs_planes> Store_Vacio() { return std::make_unique<TDatalogs_planes>(); }

std::unique_ptr<TDatalogs_planes> Store_De(const Conjunto_Prueba& conjunto) {
  // The folder and file are removed when carpeta leaves scope, after the store has opened the
  // file. A failed open is recorded as a test failure, but the store is still returned.
  Carpeta_Temporal carpeta;
  std::string ruta = carpeta.Ruta("conjunto.C7X");
  Escribir_Fichero(ruta, Bytes_C7X(conjunto, Bytes_Identidad("", "", "", "", "")));
  auto store = Store_Vacio();
  EXPECT_EQ(store->Abrir_Fichero(ruta, ""), 1);
  return store;
}

std::string Volcado(const TDatalogs_planes& s) {
  std::ostringstream o;
  // Counts are separated by '/', then come the raw bytes of the plan and channel tables. Two
  // stores give the same string only when every stored byte matches.
  o << s.Num_Planes << '/' << s.Num_Canales << '/' << s.Version << '/' << s.Valor_Version << '/'
    << int(s.Zona) << '/' << s.Planes_Terrestres << '/' << s.Canales_Terrestres << '/'
    << s.Planes_Satelite << '/' << s.Canales_Satelite << '|';
  const auto* p = reinterpret_cast<const uint8_t*>(s.Tabla_Planes);
  for (size_t i = 0; i < s.Num_Planes * sizeof(Tipo_Plan); ++i) o << int(p[i]) << ',';
  o << '|';
  const auto* c = reinterpret_cast<const uint8_t*>(s.Tabla_Canales);
  for (size_t i = 0; i < s.Num_Canales * sizeof(Tipo_Canal); ++i) o << int(c[i]) << ',';
  return o.str();
}

// Returns an empty string for a coherent store, and otherwise one note per broken rule, each
// ending in "; ". Addresses are replayed with Disponer_Direcciones's rule.
std::string Incoherencias(const TDatalogs_planes& s) {
  std::ostringstream o;
  uint32_t total = 0, terrestres = 0, satelite = 0;
  bool visto_satelite = false;
  uint64_t direccion = 0x1E0590;
  bool banco_1F = false;
  for (uint32_t i = 0; i < s.Num_Planes; ++i) {
    const Tipo_Plan& p = s.Tabla_Planes[i];
    // Bit 1 of Indicadores marks a satellite plan, and every terrestrial plan must come before the
    // first satellite one.
    bool sat = p.Indicadores & 2;
    if (!sat && visto_satelite) o << "terrestrial plan " << i << " after a satellite plan; ";
    visto_satelite |= sat;
    (sat ? satelite : terrestres) += p.Num_Canales;
    if (p.Numero != i) o << "plan " << i << " numbered " << int(p.Numero) << "; ";
    // The sum is kept in 64 bits so a large channel count cannot wrap the address.
    uint64_t tam = p.Num_Canales * 26ull;
    if (!banco_1F && direccion + tam > 0x1EFFFF) {
      direccion = 0x1F0000;
      banco_1F = true;
    }
    if (p.Direccion != direccion)
      o << "plan " << i << " at 0x" << std::hex << p.Direccion << " not 0x" << direccion
        << std::dec << "; ";
    direccion += tam;
    total += p.Num_Canales;
  }
  if (total != s.Num_Canales) o << "Num_Canales " << s.Num_Canales << " not " << total << "; ";
  if (terrestres != s.Canales_Terrestres) o << "terrestrial channel total; ";
  if (satelite != s.Canales_Satelite) o << "satellite channel total; ";
  return o.str();
}
