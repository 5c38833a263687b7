/*
 * Tests the plan upload at two levels. First the frames are built directly: a block frame carries
 * a 3-byte offset, 128 image bytes and an XOR check, and a commit frame carries the length and
 * bank. Then TPlanes::Cargar runs against a simulated meter whose two plan banks are zeroed
 * beforehand. The sent frames and the meter's memory are then compared with the streams, so the
 * 0xFF end byte, the bank split, refusals made before sending and failed acknowledgements each
 * show up.
 */
#include "Planes.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>

#include "Entorno_Medidor.h"
#include "Progreso.h"
#include "Subida_Bloques.h"

namespace {
using Bytes = std::vector<uint8_t>;

Bytes Patron(size_t n, uint8_t semilla = 3) {
  Bytes b(n);
  // The i >> 7 term shifts the pattern every 128 bytes, so no two blocks carry the same bytes.
  for (size_t i = 0; i < n; ++i) b[i] = uint8_t(semilla + i * 13 + (i >> 7));
  return b;
}

// Deleter that lets a unique_ptr close its FILE.
struct Cerrar {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using Flujo = std::unique_ptr<std::FILE, Cerrar>;

// Writes the bytes to an anonymous temporary file and rewinds it. An empty vector gives an empty
// stream.
Flujo Flujo_Con(const Bytes& b) {
  Flujo f(std::tmpfile());
  if (!b.empty()) std::fwrite(b.data(), 1, b.size(), f.get());
  std::rewind(f.get());
  return f;
}

// Appends n 0xFF bytes, the end byte that the image counts after a file's data.
Bytes Con_FF(Bytes b, size_t n = 1) {
  b.insert(b.end(), n, 0xFF);
  return b;
}

struct Fin {
  uint32_t longitud;
  uint8_t banco;
  bool operator==(const Fin&) const = default;
};
void PrintTo(const Fin& f, std::ostream* os) { *os << "{" << f.longitud << ", bank " << int(f.banco) << "}"; }

// The commits the meter received, in order.
std::vector<Fin> Fines(const std::vector<Bytes>& tramas) {
  std::vector<Fin> r;
  for (const Bytes& t : tramas)
    if (t[0] == Byte_Fin) r.push_back({uint32_t(t[4] << 16 | t[5] << 8 | t[6]), t[7]});
  return r;
}
size_t Bloques(const std::vector<Bytes>& tramas) {
  return size_t(std::count_if(tramas.begin(), tramas.end(),
                              [](const Bytes& t) { return t[0] == Byte_Bloque; }));
}
}  // namespace

// ---- the frames ----

TEST(Tramas_Subida, BloqueYFinLlevanOffsetLongitudYComprobaciones) {
  // The block at offset 0x10080 gets the bytes 0–127, so the frame's data and check are easy to
  // follow.
  Bytes imagen(Tam_Imagen, 0xFF);
  imagen[0] = 1, imagen[1] = 2, imagen[2] = 3;
  for (int i = 0; i < 128; ++i) imagen[0x10080 + i] = uint8_t(i);

  Trama_Bloque b = Construir_Trama_Bloque(imagen.data(), 0x10080);
  EXPECT_EQ(b[0], 0x5A);
  // The offset goes out as three big-endian bytes.
  EXPECT_EQ((Bytes{b[1], b[2], b[3]}), (Bytes{0x01, 0x00, 0x80}));
  EXPECT_TRUE(std::equal(b.begin() + 4, b.begin() + 132, imagen.begin() + 0x10080));
  uint8_t x = 0;
  // The check is the XOR of bytes 1–131, the offset and data, without the leading 0x5A.
  for (int i = 1; i < 132; ++i) x ^= b[i];
  EXPECT_EQ(b[132], x);

  // 1 ^ 2 ^ 3 = 0.
  Trama_Fin f = Construir_Trama_Fin(imagen.data(), 3, 0x1F, 0x8001);
  // The commit frame carries the length 3 in bytes 4–6 and bank 0x1F in byte 7. The last argument
  // fills bytes 8–9, and the XOR of the 3 image bytes fills byte 10. Byte 11 is the XOR of bytes
  // 1–10.
  EXPECT_EQ(Bytes(f.begin(), f.end()),
            (Bytes{0x5B, 0, 0, 0, 0, 0, 3, 0x1F, 0x80, 0x01, 0x00, 3 ^ 0x1F ^ 0x80 ^ 0x01}));
  // With a length of 0 no image byte enters, so the image check is 0.
  EXPECT_EQ(Construir_Trama_Fin(imagen.data(), 0, 1, 0)[10], 0);
}

TEST(Tramas_Subida, LaImagenCuentaElByteDeFinDeFichero) {
  Bytes imagen(Tam_Imagen, 0);
  // The image is the stream plus one 0xFF end byte, so an empty stream gives a length of 1.
  EXPECT_EQ(Leer_Imagen(Flujo_Con({}).get(), imagen.data()), 1u);
  EXPECT_EQ(imagen[0], 0xFF);
  Bytes datos = Patron(1000);
  Flujo f = Flujo_Con(datos);
  std::fgetc(f.get());  // read from the start whatever the position
  EXPECT_EQ(Leer_Imagen(f.get(), imagen.data()), 1001u);
  EXPECT_TRUE(std::equal(datos.begin(), datos.end(), imagen.begin()));
  EXPECT_TRUE(std::all_of(imagen.begin() + 1000, imagen.end(), [](uint8_t b) { return b == 0xFF; }));
  // A 0x1FFFF-byte stream gives exactly Tam_Imagen.
  EXPECT_EQ(Leer_Imagen(Flujo_Con(Bytes(0x1FFFF, 1)).get(), imagen.data()), Tam_Imagen);
}

// ---- uploads against the simulated meter ----

class Subida_Planes : public Prueba_Medidor {
 protected:
  // Records the progress window's start, maximum, position and whether it is open, without showing
  // anything.
  Progreso_Sin_Ventana Ventana;

  // The base setup comes first. The window is registered so the upload reports to it. The frames
  // sent while connecting are cleared, so only upload frames are counted.
  void SetUp() override {
    Prueba_Medidor::SetUp();
    Poner_Progreso(Ventana_Transferencia::Progreso, &Ventana);
    // Zeros where the plans go, so the closing 0xFF and the area limits show.
    Medidor->Llenar_Banco(Banco_Planes_1, 0);
    Medidor->Llenar_Banco(Banco_Planes_2, 0);
    ASSERT_TRUE(Conectar());
    Medidor->Borrar_Tramas();
  }
  // The window is unregistered before the base teardown.
  void TearDown() override {
    Poner_Progreso(Ventana_Transferencia::Progreso, nullptr);
    Prueba_Medidor::TearDown();
  }
  // A missing second stream goes to Cargar as null.
  bool Cargar(const Bytes& primero, const Bytes* segundo = nullptr) {
    Flujo a = Flujo_Con(primero);
    Flujo b = segundo ? Flujo_Con(*segundo) : nullptr;
    TPlanes planes;
    return planes.Cargar(a.get(), b.get());
  }
};

class Subida_Un_Area : public Subida_Planes, public ::testing::WithParamInterface<size_t> {};

// The image length is the file size + 1. Blocks are ceil(length / 128): 0 bytes gives 1 block, 300
// gives 3, 65533 gives 512. A single commit goes to bank 1E. The zero left after the 0xFF proves
// that nothing past the length was stored.
TEST_P(Subida_Un_Area, ElBanco1EQuedaIgualAlFicheroSeguidoDeFF) {
  const Bytes fichero = Patron(GetParam());
  ASSERT_TRUE(Cargar(fichero));
  const uint32_t longitud = uint32_t(fichero.size() + 1);
  // The meter stores exactly the image length; the fill of the last block stays out.
  Bytes esperado = Con_FF(fichero);
  esperado.push_back(0);
  EXPECT_EQ(Medidor->Memoria(Banco_Planes_1, 0, longitud + 1), esperado);
  const auto tramas = Medidor->Tramas();
  EXPECT_EQ(Bloques(tramas), (longitud + 127) / 128);
  EXPECT_EQ(Fines(tramas), (std::vector<Fin>{{longitud, Banco_Planes_1}}));
  EXPECT_EQ(tramas.back()[0], Byte_Fin);

  EXPECT_FALSE(Ventana.Abierto);
  EXPECT_EQ(Ventana.Ultimo_Inicio.Titulo, "Loading plans to the meter");
  EXPECT_EQ(Ventana.Ultimo_Inicio.Texto, "Loading plans to the meter");
  EXPECT_FALSE(Ventana.Ultimo_Inicio.Cancelable);
  // Progress counts image bytes, ending at the full length.
  EXPECT_EQ(Ventana.Maximo[0], int(longitud));
  EXPECT_EQ(Ventana.Posicion[0], int(longitud));
}

// The empty stream still sends one block of 0xFF; 65533 bytes is the most one area takes.
INSTANTIATE_TEST_SUITE_P(Tamanos, Subida_Un_Area, ::testing::Values(0, 300, 65533));

// The 70001-byte image fills the first area with 0x10000 bytes, and the remaining 4465, ending in
// 0xFF, go to the second area.
TEST_F(Subida_Planes, UnJuegoMayorQueUnAreaVaAl1EYLuegoAl1F) {
  const Bytes fichero = Patron(70000);
  ASSERT_TRUE(Cargar(fichero));
  EXPECT_EQ(Fines(Medidor->Tramas()),
            (std::vector<Fin>{{0x10000, Banco_Planes_1}, {4465, Banco_Planes_2}}));
  EXPECT_EQ(Medidor->Memoria(Banco_Planes_1, 0, 0x10000), Bytes(fichero.begin(), fichero.begin() + 0x10000));
  EXPECT_EQ(Medidor->Memoria(Banco_Planes_2, 0, 4465),
            Con_FF(Bytes(fichero.begin() + 0x10000, fichero.end())));
}

// A 65535-byte image passes one area's limit, so the first commit is a full 0x10000. That is the
// file, its 0xFF and one more 0xFF of fill. The second area gets an empty commit with no block,
// and its memory stays zero.
TEST_F(Subida_Planes, FlujoDe65534BytesTerminaConFinVacioAl1F) {
  const Bytes fichero = Patron(65534);
  ASSERT_TRUE(Cargar(fichero));
  const auto tramas = Medidor->Tramas();
  EXPECT_EQ(Fines(tramas), (std::vector<Fin>{{0x10000, Banco_Planes_1}, {0, Banco_Planes_2}}));
  EXPECT_EQ(Bloques(tramas), 512u);  // part 2 sends no block
  EXPECT_EQ(tramas.back(), (Bytes{0x5B, 0, 0, 0, 0, 0, 0, 0x1F, 0, 0, 0, 0x1F}));
  EXPECT_EQ(Medidor->Memoria(Banco_Planes_1, 0, 0x10000), Con_FF(fichero, 2));
  EXPECT_EQ(Medidor->Memoria(Banco_Planes_2, 0, 4), Bytes(4, 0));
}

// Each stream becomes its own image with its own 0xFF, committed to its own bank.
TEST_F(Subida_Planes, DosFicherosVanCadaUnoASuArea) {
  const Bytes primero = Patron(5000, 1), segundo = Patron(700, 9);
  ASSERT_TRUE(Cargar(primero, &segundo));
  EXPECT_EQ(Fines(Medidor->Tramas()),
            (std::vector<Fin>{{5001, Banco_Planes_1}, {701, Banco_Planes_2}}));
  EXPECT_EQ(Medidor->Memoria(Banco_Planes_1, 0, 5001), Con_FF(primero));
  EXPECT_EQ(Medidor->Memoria(Banco_Planes_2, 0, 701), Con_FF(segundo));
}

// One refusal case: the first stream's size, the second's (-1 when absent) and the messages
// expected in order.
struct Caso_Rechazo {
  const char* nombre;
  size_t primero;
  long segundo;  // -1: no second stream
  std::vector<std::string> mensajes;
};
void PrintTo(const Caso_Rechazo& c, std::ostream* os) { *os << c.nombre; }

class Rechazo_Planes : public Subida_Planes, public ::testing::WithParamInterface<Caso_Rechazo> {};

// A set that cannot fit is refused before anything goes out, so the meter keeps its plans whole.
TEST_P(Rechazo_Planes, AvisaYNoEnviaNada) {
  // After the refusal the test waits 500 ms. No frame may appear, and bank 1E keeps its zeros.
  const Caso_Rechazo& c = GetParam();
  const Bytes primero = Patron(c.primero);
  const Bytes segundo = Patron(c.segundo < 0 ? 0 : size_t(c.segundo));
  EXPECT_FALSE(Cargar(primero, c.segundo < 0 ? nullptr : &segundo));
  EXPECT_EQ(Mensajes(), c.mensajes);
  Pausar(500);
  EXPECT_TRUE(Medidor->Tramas().empty());
  EXPECT_EQ(Medidor->Memoria(Banco_Planes_1, 0, 4), Bytes(4, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Rechazo_Planes,
    ::testing::Values(
        Caso_Rechazo{"FicheroGrande", 0x1FFFF, -1, {"Fichero demasiado grande"}},
        Caso_Rechazo{"PrimeroExcedeConSegundo", 65534, 10, {"Exceeded memory"}},
        Caso_Rechazo{"SegundoExcede", 10, 65534, {"Exceeded memory"}},
        Caso_Rechazo{"SegundoGrande", 10, 0x1FFFF, {"Fichero demasiado grande", "Exceeded memory"}},
        Caso_Rechazo{"PartidoConRestoExcedido", 0x1FFFE, -1, {"Exceeded memory"}}),
    [](const auto& i) { return std::string(i.param.nombre); });

// One acknowledgement failure injected by the simulated meter, with its parameter (the delay in ms
// for Tardio).
struct Caso_Ack {
  const char* nombre;
  Fallo fallo;
  int parametro;
};
void PrintTo(const Caso_Ack& c, std::ostream* os) { *os << c.nombre; }

class Ack_Fallido : public Subida_Planes, public ::testing::WithParamInterface<Caso_Ack> {};

// One bad answer on block k ends the upload: no retry, no later block, no commit.
TEST_P(Ack_Fallido, EnElBloqueKTerminaSinEnviarMas) {
  // k is the zero-based block index. Frames 0–3 go out, and the last one carries offset 0x180 = 3
  // × 128.
  constexpr int k = 3;
  Medidor->Poner_Fallo(GetParam().fallo, GetParam().parametro, k);
  const Bytes fichero = Patron(2000);
  EXPECT_FALSE(Cargar(fichero));
  EXPECT_FALSE(Ventana.Abierto);
  // The window opened once and is closed again after the failure.
  EXPECT_EQ(Ventana.Veces_Iniciado, 1);
  // Late answers come well after the 2 s window, so a loaded machine cannot make them look timely;
  // they arrive meanwhile, and nothing else may go out.
  Pausar(7000);
  const auto tramas = Medidor->Tramas();
  ASSERT_EQ(tramas.size(), size_t(k + 1));
  EXPECT_EQ(Bloques(tramas), size_t(k + 1));
  EXPECT_EQ((Bytes{tramas.back()[1], tramas.back()[2], tramas.back()[3]}), (Bytes{0, 1, 0x80}));
  EXPECT_EQ(Medidor->Memoria(Banco_Planes_1, 0, 4), Bytes(4, 0));
}

INSTANTIATE_TEST_SUITE_P(Casos, Ack_Fallido,
                         ::testing::Values(Caso_Ack{"Erroneo", Fallo::Ack_Erroneo, 0},
                                           Caso_Ack{"Tardio", Fallo::Ack_Tardio, 6000},
                                           Caso_Ack{"Ausente", Fallo::Sin_Ack, 0}),
                         [](const auto& i) { return std::string(i.param.nombre); });

// 300 bytes make a 301-byte image in 3 blocks (indices 0–2), so failure index 3 hits the commit.
// Both loads send their commit and fail, giving 2 commits in all.
TEST_F(Subida_Planes, FinSinConfirmarEsFallo) {
  const Bytes fichero = Patron(300);  // 3 blocks, then the commit
  Medidor->Poner_Fallo(Fallo::Ack_Erroneo, 0, 3);
  EXPECT_FALSE(Cargar(fichero));
  Medidor->Poner_Fallo(Fallo::Ack_Tardio, 30000, 3);
  EXPECT_FALSE(Cargar(fichero));
  EXPECT_EQ(Fines(Medidor->Tramas()).size(), 2u);
}

// The data folder comes from QUELTO_CARPETA. The count asks for Planes.TMP alone, or for it
// together with Planes2.TMP.
TEST_F(Subida_Planes, TemporalesSeLeenPorNombreEnLaCarpetaDeDatos) {
  char plantilla[] = "/tmp/quelto-datos-XXXXXX";
  ASSERT_NE(mkdtemp(plantilla), nullptr);
  setenv("QUELTO_CARPETA", plantilla, 1);
  const Bytes primero = Patron(400, 5), viejo = Patron(200, 8);
  auto escribir = [&](const char* nombre, const Bytes& b) {
    Flujo f(std::fopen((std::string(plantilla) + "/" + nombre).c_str(), "wb"));
    std::fwrite(b.data(), 1, b.size(), f.get());
  };
  escribir("Planes.TMP", primero);
  // A second file left from an earlier, larger set is not sent when the store wrote one file.
  escribir("Planes2.TMP", viejo);
  // With 1 only Planes.TMP goes out (400 + 1 bytes to bank 1E); the older Planes2.TMP is ignored.
  EXPECT_TRUE(Cargar_Planes_Temporales(1));
  EXPECT_EQ(Fines(Medidor->Tramas()), (std::vector<Fin>{{401, Banco_Planes_1}}));
  // With 2 the second file is loaded into bank 1F with its 0xFF end byte.
  EXPECT_TRUE(Cargar_Planes_Temporales(2));
  EXPECT_EQ(Medidor->Memoria(Banco_Planes_2, 0, 201), Con_FF(viejo));
  std::filesystem::remove_all(plantilla);
  // With the folder removed the files cannot be opened, so the load fails.
  EXPECT_FALSE(Cargar_Planes_Temporales(1));
  unsetenv("QUELTO_CARPETA");
}
