/*
 * Builds byte images of data logs for tests. Imagen_Medidor lays segments out as meter memory, and
 * Memoria_Logs_Prueba places that image and an occupancy map in a banked memory that records each
 * read. Fichero_Logs_De writes the same segments in the file layout after the identity header.
 * Numbers are little-endian, and texts are zero-padded to fixed widths.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "Constructor_Logs.h"

// Word i is semilla in the high byte plus i, so semilla 2 gives 0x0200, 0x0201 and so on.
std::vector<uint16_t> Palabras_Serie(size_t n, uint16_t semilla) {
  std::vector<uint16_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint16_t>(semilla * 0x100 + i);
  return v;
}

void Anhadir_U16(std::vector<uint8_t>& v, uint16_t x) {
  v.push_back(static_cast<uint8_t>(x));
  v.push_back(static_cast<uint8_t>(x >> 8));
}

// The low half goes first, so 0x12345678 is written as 78 56 34 12.
void Anhadir_U32(std::vector<uint8_t>& v, uint32_t x) {
  Anhadir_U16(v, static_cast<uint16_t>(x));
  Anhadir_U16(v, static_cast<uint16_t>(x >> 16));
}

// Writes exactly ancho bytes, cutting longer texts and padding shorter ones with zeros.
void Anhadir_Texto(std::vector<uint8_t>& v, const std::string& texto, size_t ancho) {
  for (size_t i = 0; i < ancho; ++i) v.push_back(i < texto.size() ? uint8_t(texto[i]) : 0);
}

// Each segment ends padded with 0xAA to a multiple of 32 bytes, the block that Memoria_Logs_Prueba
// counts in its map.
std::vector<uint8_t> Imagen_Medidor(const std::vector<Segmento_Log_Prueba>& segmentos) {
  std::vector<uint8_t> v;
  for (const Segmento_Log_Prueba& s : segmentos) {
    Anhadir_Texto(v, s.nombre2, 8);
    Anhadir_Texto(v, s.nombre1, 8);
    for (uint8_t b : {s.mes, s.anho, s.dia, s.hora, s.minuto, s.clase, s.indicadores, s.reservado})
      v.push_back(b);
    Anhadir_U16(v, static_cast<uint16_t>(s.canales.size()));
    Anhadir_U16(v, static_cast<uint16_t>(s.tomas.size()));
    for (const Canal_Log_Prueba& c : s.canales) {
      v.push_back(c.indicadores);
      v.push_back(c.tipo);
      // Bit 0 chooses a 4-byte frequency over channel, plan and two filler bytes; both forms take
      // 4 bytes.
      if (c.indicadores & 1) {
        Anhadir_U32(v, c.frecuencia);
      } else {
        v.push_back(c.canal);
        v.push_back(c.plan);
        v.push_back(0xEE);  // not read
        v.push_back(0xEE);
      }
      v.insert(v.end(), c.config.begin(), c.config.end());
    }
    for (const Toma_Log_Prueba& t : s.tomas) {
      Anhadir_Texto(v, t.nombre, 4);
      for (uint16_t w : t.palabras) Anhadir_U16(v, w);
      // Segment bit 1 adds each outlet's date words, and bit 0 adds its latitude and longitude.
      if (s.indicadores & 2)
        for (uint16_t w : t.fecha) Anhadir_U16(v, w);
      if (s.indicadores & 1) {
        Anhadir_U32(v, static_cast<uint32_t>(t.latitud));
        Anhadir_U32(v, static_cast<uint32_t>(t.longitud));
      }
    }
    while (v.size() % 32) v.push_back(0xAA);
  }
  return v;
}

// The 8160 bits all start set, and one bit is cleared per block: 3 blocks clear bits 0, 8159 and
// 1.
std::vector<uint8_t> Mapa_Ocupacion(uint32_t bloques) {
  std::vector<uint8_t> mapa(1020, 0xFF);
  // Clear bits from both ends so that the count, not the place, is what is read.
  for (uint32_t b = 0; b < bloques; ++b) {
    const uint32_t bit = b % 2 == 0 ? b / 2 : 8159 - b / 2;
    mapa[bit / 8] &= static_cast<uint8_t>(~(1u << (bit % 8)));
  }
  return mapa;
}

// Eight 64 KiB banks follow 0x400 header bytes; the map goes at byte 4 and the image at 0x400.
Memoria_Logs_Prueba::Memoria_Logs_Prueba(const std::vector<uint8_t>& imagen, std::string version)
    : memoria(0x400 + 8 * 65536, 0x5A), version_(std::move(version)) {
  const std::vector<uint8_t> mapa = Mapa_Ocupacion(static_cast<uint32_t>(imagen.size() / 32));
  std::copy(mapa.begin(), mapa.end(), memoria.begin() + 4);
  std::copy(imagen.begin(), imagen.end(), memoria.begin() + 0x400);
}

// Every request is recorded, even a failing one; request number fallar_en, counted from 0, fails.
bool Memoria_Logs_Prueba::Leer_Memoria(uint16_t offset, uint8_t* destino, uint8_t banco, uint16_t n) {
  peticiones.push_back({banco, offset, n});
  if (fallar_en >= 0 && static_cast<size_t>(fallar_en) + 1 == peticiones.size()) return false;
  // Bank 0x24 starts at memoria[0]; lower banks and reads past the end fail.
  const size_t inicio = (size_t{banco} - 0x24) * 65536 + offset;
  if (banco < 0x24 || inicio + n > memoria.size()) return false;
  std::copy_n(memoria.begin() + static_cast<std::ptrdiff_t>(inicio), n, destino);
  return true;
}

// 62 bytes: magic 12, date 10, time 5, model 11, firmware 10 and identifier 14.
std::vector<uint8_t> Fichero_Logs_Prueba::Cabecera() const {
  std::vector<uint8_t> v;
  Anhadir_Texto(v, magia, 12);
  Anhadir_Texto(v, fecha, 10);
  Anhadir_Texto(v, hora, 5);
  Anhadir_Texto(v, modelo, 11);
  Anhadir_Texto(v, firmware, 10);
  Anhadir_Texto(v, identificador, 14);
  return v;
}

// As in the memory image, except that the names widen to 30 bytes each.
void Anhadir_Cabecera_Log(std::vector<uint8_t>& v, const std::string& nombre1,
                          const std::string& nombre2, uint8_t indicadores, uint16_t canales,
                          uint16_t tomas, uint8_t mes, uint8_t anho, uint8_t dia, uint8_t hora,
                          uint8_t minuto, uint8_t clase, uint8_t reservado) {
  Anhadir_Texto(v, nombre2, 30);
  Anhadir_Texto(v, nombre1, 30);
  for (uint8_t b : {mes, anho, dia, hora, minuto, clase, indicadores, reservado}) v.push_back(b);
  Anhadir_U16(v, canales);
  Anhadir_U16(v, tomas);
}

// A file channel always carries the frequency, whatever bit 0 says, followed by two 30-byte names.
void Anhadir_Canal_Fichero(std::vector<uint8_t>& v, uint8_t indicadores, uint8_t tipo,
                           uint32_t frecuencia, const std::string& nombre_canal,
                           const std::string& nombre_plan, const std::array<uint8_t, 10>& config) {
  v.push_back(indicadores);
  v.push_back(tipo);
  Anhadir_U32(v, frecuencia);
  Anhadir_Texto(v, nombre_canal, 30);
  Anhadir_Texto(v, nombre_plan, 30);
  v.insert(v.end(), config.begin(), config.end());
}

// Packs up to 30 characters, the even ones in the low byte: "T1" gives 0x3154.
std::vector<uint16_t> Nombre_Bloque(const std::string& nombre) {
  std::vector<uint16_t> v(15, 0);
  for (size_t i = 0; i < nombre.size() && i < 30; ++i)
    v[i / 2] |= uint16_t(uint8_t(nombre[i]) << (i % 2 ? 8 : 0));
  return v;
}

std::vector<uint8_t> Fichero_Logs_De(const Fichero_Logs_Prueba& cabecera,
                                     const std::vector<Segmento_Log_Prueba>& segmentos,
                                     const std::vector<std::pair<std::string, std::string>>& nombres) {
  // Version 1 is marked by 'S' as the twelfth magic character; it keeps 4-byte outlet names and
  // writes no trailing coordinates.
  const bool version1 = cabecera.magia.size() > 11 && cabecera.magia[11] == 'S';
  std::vector<uint8_t> v = cabecera.Cabecera();
  size_t nombre = 0;
  for (const Segmento_Log_Prueba& s : segmentos) {
    Anhadir_Cabecera_Log(v, s.nombre1, s.nombre2, s.indicadores, uint16_t(s.canales.size()),
                         uint16_t(s.tomas.size()), s.mes, s.anho, s.dia, s.hora, s.minuto, s.clase,
                         s.reservado);
    for (const Canal_Log_Prueba& c : s.canales) {
      std::pair<std::string, std::string> n;
      // Names are taken in order, only by channels without bit 0; any other channel, or one after
      // the names run out, gets empty names.
      if (!(c.indicadores & 1) && nombre < nombres.size()) n = nombres[nombre++];
      Anhadir_Canal_Fichero(v, c.indicadores, c.tipo, c.frecuencia, n.first, n.second, c.config);
    }
    for (const Toma_Log_Prueba& t : s.tomas) {
      if (version1)
        Anhadir_Texto(v, t.nombre, 4);
      else
        for (uint16_t w : Nombre_Bloque(t.nombre)) Anhadir_U16(v, w);
      for (uint16_t w : t.palabras) Anhadir_U16(v, w);
      if (s.indicadores & 2)
        for (uint16_t w : t.fecha) Anhadir_U16(v, w);
    }
    // Coordinates are written once per segment, taken from its first outlet, or zero if it has
    // none.
    if ((s.indicadores & 1) && !version1) {
      Anhadir_U32(v, uint32_t(s.tomas.empty() ? 0 : s.tomas[0].latitud));
      Anhadir_U32(v, uint32_t(s.tomas.empty() ? 0 : s.tomas[0].longitud));
    }
  }
  return v;
}

// One folder per process, with files named after the running test ('/' becomes '_'), or "x"
// outside a test.
std::string Fichero_Temporal(const std::string& nombre) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::filesystem::path carpeta = std::filesystem::temp_directory_path() /
                                  ("quelto_logs_" + std::to_string(::getpid()));
  std::filesystem::create_directories(carpeta);
  std::string prueba = info ? info->name() : "x";
  for (char& c : prueba)
    if (c == '/') c = '_';
  return (carpeta / (prueba + "_" + nombre)).string();
}

void Escribir_Bytes_Fichero(const std::string& ruta, const std::vector<uint8_t>& datos) {
  std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(datos.data()), static_cast<std::streamsize>(datos.size()));
}

std::vector<uint8_t> Leer_Bytes_Fichero(const std::string& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Each of the n logs has one channel by frequency and one outlet "0001" with five words seeded by
// its index, followed by the coordinates.
std::vector<uint8_t> Fichero_Logs_Ejemplo(int n) {
  Fichero_Logs_Prueba cab;
  cab.fecha = "05/03/2024";
  cab.hora = "10:31";
  cab.modelo = "WKZ 710";
  cab.firmware = "4.10.00002";
  cab.identificador = "0123456789ABCD";
  std::vector<uint8_t> v = cab.Cabecera();
  for (int i = 1; i <= n; ++i) {
    Anhadir_Cabecera_Log(v, "LOG" + std::to_string(i), "", 0x01, 1, 1);
    Anhadir_Canal_Fichero(v, 0x01, 16, 11000000, "", "", {1, 2, 3, 4, 0, 0, 5, 6, 7, 8});
    std::vector<uint16_t> nombre(15, 0);
    nombre[0] = '0' | ('0' << 8);
    nombre[1] = '0' | ('1' << 8);
    for (uint16_t w : nombre) Anhadir_U16(v, w);
    for (uint16_t w : Palabras_Serie(5, static_cast<uint16_t>(i))) Anhadir_U16(v, w);
    Anhadir_U32(v, 41500000);
    // The negative longitude is written as its two's-complement bit pattern.
    Anhadir_U32(v, static_cast<uint32_t>(-3700000));
  }
  return v;
}
