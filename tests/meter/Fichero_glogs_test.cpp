// The .G7X file: round trips against fixtures built from the layout, the magic table, the two
// record versions, and forged or damaged files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "Datalogs_glogs.h"
#include "apoyo_glogs.h"

using namespace glogs_prueba;

namespace {

// Parses the bytes into a new store and hands back the store even when parsing fails, so callers
// can check the counts left after a refusal; the return code goes to `resultado` only when a
// pointer is given.
std::unique_ptr<TDatalogs_glogs> Leer(const std::vector<uint8_t>& datos, int* resultado = nullptr) {
  auto s = std::make_unique<TDatalogs_glogs>();
  const int r = s->Leer_Bytes_Fichero(datos.data(), datos.size());
  if (resultado) *resultado = r;
  return s;
}

// Serialises every graph log in its stored order: with Num_GLogs 2 the list is {0, 1}. With no
// graph logs the count passed is 0.
std::vector<uint8_t> Todos(const TDatalogs_glogs& s) {
  std::vector<int> indices;
  for (uint32_t i = 0; i < s.Num_GLogs; ++i) indices.push_back(static_cast<int>(i));
  return s.Bytes_Fichero(static_cast<int>(indices.size()), indices.data());
}

class Fichero_GLogs : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder name carries the process id and the test name, so concurrent runs and separate
    // tests never share a file; TearDown removes the whole folder.
    carpeta_ = std::filesystem::temp_directory_path() /
               ("quelto_glogs_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(carpeta_);
  }
  void TearDown() override { std::filesystem::remove_all(carpeta_); }
  std::string Ruta(const std::string& nombre) const { return (carpeta_ / nombre).string(); }
  // Reads the whole file as bytes; a file that cannot be opened yields an empty vector, which then
  // fails any comparison with a fixture.
  static std::vector<uint8_t> Contenido(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
  }
  std::filesystem::path carpeta_;
};

}  // namespace

// Each record version must survive parse, serialise, save and reopen with no byte changed.
TEST_F(Fichero_GLogs, LecturaYEscrituraSonExactasByteAByte) {
  for (const char* magia : {"Q7XDATAGLOG2", "Q7XDATAGLOG3"}) {
    const auto fixture = Fichero_G7X(magia, 2, GLogs_Prueba(), Graficas_Prueba());
    int r = 0;
    auto s = Leer(fixture, &r);
    ASSERT_EQ(r, 1) << magia;
    // Character 11 is the last of the 12-character magic, the version digit.
    EXPECT_EQ(s->Version3, magia[11] == '3');
    EXPECT_EQ(Todos(*s), fixture) << magia;

    // Through the disk, twice in a row: the same bytes both times.
    const int indices[] = {0, 1};
    ASSERT_EQ(s->Guardar_Fichero(Ruta("a.G7X"), 2, indices), 1);
    // Saving a second time from the same store must give the same bytes, so a save must not alter
    // what it saves from.
    ASSERT_EQ(s->Guardar_Fichero(Ruta("b.G7X"), 2, indices), 1);
    EXPECT_EQ(Contenido(Ruta("a.G7X")), fixture);
    EXPECT_EQ(Contenido(Ruta("b.G7X")), fixture);
    auto otra = std::make_unique<TDatalogs_glogs>();
    ASSERT_EQ(otra->Abrir_Fichero(Ruta("a.G7X")), 1);
    EXPECT_EQ(Todos(*otra), fixture);
  }
}

TEST_F(Fichero_GLogs, CamposLeidosDeSuSitio) {
  auto s = Leer(Fichero_G7X("Q7XDATAGLOG2", 2, GLogs_Prueba(), Graficas_Prueba()));
  ASSERT_EQ(s->Num_GLogs, 2u);
  ASSERT_EQ(s->Num_Graficas, 5u);
  EXPECT_STREQ(s->Identidad.Fecha, "01/02/2024");
  EXPECT_STREQ(s->Identidad.Identificador, "0123456789ABCD");
  EXPECT_STREQ(s->Tabla_GLogs[0].Nombre, "ZETA");
  EXPECT_EQ(s->Tabla_GLogs[0].Atributo, 0x05);
  EXPECT_EQ(Numero_Claves(s->Tabla_GLogs[0]), 3);
  // The second graph log's key list fills all 250 slots, so the count comes from the list's full
  // length and not from a terminator.
  EXPECT_EQ(Numero_Claves(s->Tabla_GLogs[1]), 250);  // a full list, no 0xFF

  const Tipo_Grafica& e = s->Graficas[0];
  EXPECT_EQ(e.Clase, 0);
  EXPECT_EQ(e.GPS, 1);
  EXPECT_EQ(e.Frecuencia, 474000u);
  EXPECT_STREQ(e.Nombre_Canal, "C21");
  EXPECT_STREQ(e.Nombre_Plan, "EUROPA");
  EXPECT_EQ(e.Ajustes.Espectro.Span, 0x2710);
  EXPECT_EQ(e.Ajustes.Espectro.Nivel_Referencia, 0x5A);
  EXPECT_EQ(e.Latitud, 0x15141312);   // extra data bytes 2-5
  EXPECT_EQ(e.Longitud, 0x19181716);  // bytes 6-9
  // Echo graphs (class 6) take their position from extra data bytes 8-11, four bytes later than
  // the spectrum graph above.
  const Tipo_Grafica& ecos = s->Graficas[3];
  EXPECT_EQ(ecos.Clase, 6);
  EXPECT_EQ(ecos.Latitud, 0x4B4A4948);  // bytes 8-11 for echoes
  EXPECT_EQ(ecos.Longitud, 0x4F4E4D4C);
  EXPECT_EQ(ecos.Ajustes.Ecos.Valores[0], 0x1234);
  EXPECT_EQ(std::string(s->Graficas[4].Nombre, 30), "MER CARRIER 30 CHARS NAME XYZW");
  // The trace goes to both records.
  const auto traza = Graficas_Prueba()[1].traza;
  // Each trace byte must reach both the graph record and the meter copy, over all Bytes_Traza
  // bytes.
  for (int i = 0; i < Bytes_Traza; ++i) {
    ASSERT_EQ(s->Graficas[1].Muestras[i], traza[i]);
    ASSERT_EQ(s->Graficas_Medidor[1].Traza[i], traza[i]);
  }
  // A file with graphs that carry a position is a store with GPS, whatever its magic.
  EXPECT_TRUE(s->Con_GPS);
}

TEST_F(Fichero_GLogs, SinPosicionNiMagiaGPSNoHayGPS) {
  auto graficas = Graficas_Prueba();
  // Clearing bit 7 of every class leaves no graph with a position, so with a non-GPS magic Con_GPS
  // stays false and Latitud stays zero.
  for (auto& g : graficas) g.clase &= 0x7F;
  auto s = Leer(Fichero_G7X("Q7XDATAGLOG2", 2, GLogs_Prueba(), graficas));
  EXPECT_FALSE(s->Con_GPS);
  EXPECT_EQ(s->Graficas[0].Latitud, 0);
}

TEST_F(Fichero_GLogs, TablaDeMagias) {
  struct Caso {
    const char* magia;
    // A nonzero version is both what Leer_Cabecera returns and the record layout used to build the
    // file.
    int version;  // 0: refused
    bool version3, con_gps;
  };
  const Caso casos[] = {
      {"Q7XDATAGLOGS", 1, false, false}, {"WKZDATAGLOGS", 1, false, false},
      {"NQJDATAGLOGS", 1, false, false}, {"Q7XDATAGLOG2", 2, false, false},
      {"WKZDATAGLOG2", 2, false, false}, {"NQJDATAGLOG2", 2, false, false},
      {"Q7XDATAGLOG3", 2, true, false},  {"WKZDATAGLOG3", 2, true, false},
      {"NQJDATAGLOG3", 2, true, false},  {"NQJGLOG GPS1", 2, false, true},
      {"Q7XDATALOGS2", 0, false, false}, {"q7xdataglog2", 0, false, false},
      {"Q7XDATAGLOG4", 0, false, false}, {"WKZGLOG GPS1", 0, false, false},
  };
  auto graficas = Graficas_Prueba();
  for (auto& g : graficas) g.clase &= 0x7F;
  for (const Caso& c : casos) {
    // A refused magic still gets a valid version-2 body, so the refusal can only come from the
    // magic.
    const int version = c.version ? c.version : 2;
    const auto datos = Fichero_G7X(c.magia, version, GLogs_Prueba(), graficas);
    auto s = std::make_unique<TDatalogs_glogs>();
    // The header check returns the version, or -1 for a refused magic, while the full read returns
    // 1 or 0.
    EXPECT_EQ(s->Leer_Cabecera(datos.data(), datos.size()), c.version ? c.version : -1) << c.magia;
    int r = 0;
    s = Leer(datos, &r);
    EXPECT_EQ(r, c.version ? 1 : 0) << c.magia;
    if (!c.version) continue;
    EXPECT_EQ(s->Version3, c.version3) << c.magia;
    EXPECT_EQ(s->Con_GPS, c.con_gps) << c.magia;
    EXPECT_EQ(s->Num_Graficas, 5u) << c.magia;
    // Written back with this family's magic, version 3 when the file was.
    const auto escrito = Todos(*s);
    // Every family, the GPS magic included, is written back under the Q7X prefix.
    EXPECT_EQ(std::string(escrito.begin(), escrito.begin() + 12),
              c.version3 ? "Q7XDATAGLOG3" : "Q7XDATAGLOG2");
  }
}

TEST_F(Fichero_GLogs, VersionUnoSeGuardaComoVersionDos) {
  auto glogs = GLogs_Prueba();
  auto graficas = Graficas_Prueba();
  // The name is shortened to fit the 8-character names of version-1 records.
  graficas[4].nombre = "MERCARR";  // 8-character names in version 1
  auto s = Leer(Fichero_G7X("NQJDATAGLOGS", 1, glogs, graficas));
  ASSERT_EQ(s->Num_Graficas, 5u);
  EXPECT_STREQ(s->Graficas[4].Nombre, "MERCARR");
  EXPECT_EQ(s->Graficas[1].Ajustes.Espectro.Escala, 0x13);
  // The store read from version 1 must give exactly the bytes of a version-2 file built from the
  // same data.
  EXPECT_EQ(Todos(*s), Fichero_G7X("Q7XDATAGLOG2", 2, glogs, graficas));
}

TEST_F(Fichero_GLogs, EscalaCeroSeLeeComoDiez) {
  auto graficas = Graficas_Prueba();
  graficas[0].ajustes[9] = 0x00;
  // Only a scale byte of exactly zero is read as 10; 0x20 is kept as it is.
  graficas[1].ajustes[9] = 0x20;  // only a whole zero changes in a file
  auto s = Leer(Fichero_G7X("Q7XDATAGLOG2", 2, GLogs_Prueba(), graficas));
  EXPECT_EQ(s->Graficas[0].Ajustes.Espectro.Escala, 10);
  EXPECT_EQ(s->Graficas[1].Ajustes.Espectro.Escala, 0x20);
}

TEST_F(Fichero_GLogs, SubconjuntoDeGLogsEscribeTodasLasGraficas) {
  const auto glogs = GLogs_Prueba();
  auto s = Leer(Fichero_G7X("Q7XDATAGLOG2", 2, glogs, Graficas_Prueba()));
  const int indices[] = {1};
  // Writing only graph log 1 still writes all five graphs.
  EXPECT_EQ(s->Bytes_Fichero(1, indices), Fichero_G7X("Q7XDATAGLOG2", 2, {glogs[1]}, Graficas_Prueba()));
  // The list order is the file order.
  const int al_reves[] = {1, 0};
  EXPECT_EQ(s->Bytes_Fichero(2, al_reves),
            Fichero_G7X("Q7XDATAGLOG2", 2, {glogs[1], glogs[0]}, Graficas_Prueba()));
}

TEST_F(Fichero_GLogs, ListaDeIndicesInvalidaNoEscribeNada) {
  auto s = Leer(Fichero_G7X("Q7XDATAGLOG2", 2, GLogs_Prueba(), Graficas_Prueba()));
  // Index 2 is past Num_GLogs (2); -1 is negative; a null list with count 1 and a count of 251 are
  // also refused. None of these may create the file.
  const int fuera[] = {0, 2};
  const int negativo[] = {-1};
  EXPECT_EQ(s->Guardar_Fichero(Ruta("x.G7X"), 2, fuera), 0);
  EXPECT_EQ(s->Guardar_Fichero(Ruta("x.G7X"), 1, negativo), 0);
  EXPECT_EQ(s->Guardar_Fichero(Ruta("x.G7X"), 1, nullptr), 0);
  EXPECT_EQ(s->Guardar_Fichero(Ruta("x.G7X"), 251, fuera), 0);
  EXPECT_FALSE(std::filesystem::exists(Ruta("x.G7X")));
  // A folder that does not exist fails the write even with an empty list, and a missing file fails
  // to open.
  EXPECT_EQ(s->Guardar_Fichero(Ruta("no/existe/x.G7X"), 0, nullptr), 0);
  EXPECT_EQ(s->Abrir_Fichero(Ruta("no_existe.G7X")), 0);
}

TEST_F(Fichero_GLogs, FicherosDanadosOForjadosSeRechazan) {
  const auto bueno = Fichero_G7X("Q7XDATAGLOG2", 2, GLogs_Prueba(), Graficas_Prueba());
  // Overwrites the two 32-bit counts at offsets 62 and 66, least significant byte first: 251
  // becomes FB 00 00 00 at bytes 62-65.
  auto con_cuentas = [&](uint32_t glogs, uint32_t graficas) {
    auto v = bueno;
    for (int i = 0; i < 4; ++i) {
      v[62 + i] = static_cast<uint8_t>(glogs >> (8 * i));
      v[66 + i] = static_cast<uint8_t>(graficas >> (8 * i));
    }
    return v;
  };
  struct Caso {
    const char* nombre;
    std::vector<uint8_t> datos;
  };
  std::vector<Caso> casos = {
      {"vacio", {}},
      {"cabecera corta", std::vector<uint8_t>(bueno.begin(), bueno.begin() + 69)},
      {"ultimo registro corto", std::vector<uint8_t>(bueno.begin(), bueno.end() - 1)},
      {"251 graph logs", con_cuentas(251, 5)},
      {"316 graphs", con_cuentas(2, 316)},
      {"cuentas enormes", con_cuentas(0xFFFFFFFF, 0xFFFFFFFF)},
      {"mas registros que bytes", con_cuentas(2, 6)},
      {"cuentas al limite sin registros", con_cuentas(250, 315)},
  };
  for (const Caso& c : casos) {
    // Starting from -5 shows that the reader itself set the result to 0.
    int r = -5;
    auto s = Leer(c.datos, &r);
    EXPECT_EQ(r, 0) << c.nombre;
    EXPECT_EQ(s->Num_GLogs, 0u) << c.nombre;
    EXPECT_EQ(s->Num_Graficas, 0u) << c.nombre;
  }
  // Bytes after the last record are not looked at.
  auto con_cola = bueno;
  // 100 trailing bytes after the last record must not cause a refusal.
  con_cola.insert(con_cola.end(), 100, 0xEE);
  int r = 0;
  Leer(con_cola, &r);
  EXPECT_EQ(r, 1);

  // The same through the disk.
  const auto corto = con_cuentas(2, 316);
  std::ofstream(Ruta("forjado.G7X"), std::ios::binary)
      .write(reinterpret_cast<const char*>(corto.data()), static_cast<std::streamsize>(corto.size()));
  auto s = std::make_unique<TDatalogs_glogs>();
  EXPECT_EQ(s->Abrir_Fichero(Ruta("forjado.G7X")), 0);
}

TEST_F(Fichero_GLogs, AlmacenLlenoIdaYVuelta) {
  std::vector<GLog> glogs(250);
  for (int i = 0; i < 250; ++i) {
    glogs[i].nombre = "GLOG" + std::to_string(i);
    // Keys run (i + j) % 250, so they stay in 0..249 and none is the 0xFF terminator.
    for (int j = 0; j < 250; ++j) glogs[i].claves.push_back(static_cast<uint8_t>((i + j) % 250));
  }
  std::vector<Grafica> graficas(315);
  for (int k = 0; k < 315; ++k) {
    graficas[k].nombre = "G" + std::to_string(k);
    graficas[k].clave = static_cast<uint8_t>(k % 250);
    // Classes cycle 0..10. Those without settings get all-0xFF settings; the others get scale
    // 0x21, which is nonzero and so is not read back as 10, keeping the round trip exact.
    graficas[k].clase = static_cast<uint8_t>(k % 11);
    if (!Tiene_Ajustes(graficas[k].clase)) graficas[k].ajustes.fill(0xFF);
    else graficas[k].ajustes[9] = 0x21;
    graficas[k].traza = Empaquetar(Muestras_Prueba(k));
  }
  const auto fixture = Fichero_G7X("Q7XDATAGLOG2", 2, glogs, graficas);
  int r = 0;
  auto s = Leer(fixture, &r);
  ASSERT_EQ(r, 1);
  EXPECT_EQ(Todos(*s), fixture);
}
