// The channel-plan file (.C7X) and the plan part of the memories-and-macros head.
#include <gtest/gtest.h>

#include "Globales.h"
#include "Reloj.h"
#include "Reloj_Prueba.h"
#include "apoyo_planes.h"

namespace {
// Each test runs with freshly reset globals and the test clock installed. TearDown removes the
// clock before resetting globals, so no later test sees this fixture's clock.
class Planes_Fichero : public ::testing::Test {
 protected:
  void SetUp() override {
    Reiniciar_Globales();
    Poner_Reloj(&reloj);
  }
  void TearDown() override {
    Poner_Reloj(nullptr);
    Reiniciar_Globales();
  }
  Bytes Identidad_Q7X() const {
    return Bytes_Identidad("01/02/2024", "10:30", "Q7X", "1.25.00003", "0123456789ABCD");
  }
  // Builds a plan file in file order: the 18-byte magic, the identity (the two make the 68-byte
  // head), the 16-byte plan header, the 22-byte plan records and the 26-byte channel records. Plan
  // records therefore start at byte 84.
  Bytes Fichero_C7X(const Conjunto_Prueba& c) const {
    return Texto_Bytes("Q7X PLANESCANALES1") + Identidad_Q7X() + c.Cabecera() +
           c.Registros_Planes() + c.Registros_Canales();
  }
  Reloj_Prueba reloj;
  Carpeta_Temporal carpeta;
};
}  // namespace

// A full read fills the counts by band and keeps each stored plan address as the file gives it.
// Bytes_Leidos ends at the file's full length.
TEST_F(Planes_Fichero, Read_Then_Saved_Gives_The_Same_Bytes_And_Store) {
  Conjunto_Prueba conjunto = Conjunto_Dos_Bancos();
  Bytes original = Fichero_C7X(conjunto);
  Escribir_Fichero(carpeta.Ruta("a.C7X"), original);
  auto store = Store_Vacio();
  ASSERT_EQ(store->Abrir_Fichero(carpeta.Ruta("a.C7X"), ""), 1);
  EXPECT_EQ(store->Num_Planes, 3u);
  EXPECT_EQ(store->Num_Canales, 7u);
  // The version text is the header's version value in hundredths, so a value of 373 reads as
  // "3.73".
  EXPECT_EQ(store->Version, "3.73");
  EXPECT_EQ(store->Zona, 4);
  EXPECT_EQ(store->Planes_Terrestres, 2u);
  EXPECT_EQ(store->Canales_Terrestres, 5u);
  EXPECT_EQ(store->Planes_Satelite, 1u);
  EXPECT_EQ(store->Canales_Satelite, 2u);
  EXPECT_EQ(uint32_t{store->Tabla_Planes[2].Direccion}, 0x1F0000u);  // kept as read
  EXPECT_STREQ(store->Identidad.Modelo, "Q7X");
  EXPECT_EQ(store->Bytes_Leidos, original.size());

  // Saving must give back the very bytes that were read. Reopening the saved file must then give
  // the same store dump.
  ASSERT_EQ(store->Guardar_Fichero(carpeta.Ruta("b.C7X")), 1);
  EXPECT_EQ(Leer_Fichero(carpeta.Ruta("b.C7X")), original);
  auto otro = Store_Vacio();
  ASSERT_EQ(otro->Abrir_Fichero(carpeta.Ruta("b.C7X"), ""), 1);
  EXPECT_EQ(Volcado(*otro), Volcado(*store));
}

TEST_F(Planes_Fichero, Version_Is_Written_Back_As_Read) {
  Conjunto_Prueba conjunto = Conjunto_Dos_Bancos();
  // The store keeps the raw header value beside the text, so this value survives the round trip.
  conjunto.version = 0xFFFF;  // no "0.00" text of three digits could carry it
  Escribir_Fichero(carpeta.Ruta("a.C7X"), Fichero_C7X(conjunto));
  auto store = Store_Vacio();
  ASSERT_EQ(store->Abrir_Fichero(carpeta.Ruta("a.C7X"), ""), 1);
  EXPECT_EQ(store->Version, "655.35");
  ASSERT_EQ(store->Guardar_Fichero(carpeta.Ruta("b.C7X")), 1);
  // The version sits at offset 70: the 68-byte head, then the 2-byte plan count.
  EXPECT_EQ(Leer16_BE(Leer_Fichero(carpeta.Ruta("b.C7X")), 70), 0xFFFF);
}

// Each case gives the return code and the plan count left in the store. A cut inside the channels
// still leaves the 3 plans already read. A cut inside the 68-byte head or the 16-byte header
// leaves none. A foreign magic gives 254. 201 plans are refused while 200 load, so 200 is the
// largest count accepted.
TEST_F(Planes_Fichero, Refused_Cut_Or_Oversized_Files) {
  Conjunto_Prueba conjunto = Conjunto_Dos_Bancos();
  Bytes bueno = Fichero_C7X(conjunto);
  Bytes cortado(bueno.begin(), bueno.end() - 1);  // inside the last channel record
  Bytes otra_familia = bueno;
  std::copy_n("NQJ", 3, otra_familia.begin());
  Bytes wkz = Texto_Bytes("WKZ PLANESCANALES9") + Identidad_Q7X() + conjunto.Cabecera() +
              conjunto.Registros_Planes() + conjunto.Registros_Canales();
  Conjunto_Prueba muchos;
  for (int i = 0; i < 201; ++i) muchos.planes.push_back({0, "P", 0x1E0590, {}, {0, 0}});
  Conjunto_Prueba doscientos = muchos;
  doscientos.planes.pop_back();
  // Channel counts far beyond the store, with the records for them missing.
  Conjunto_Prueba enorme;
  enorme.planes.push_back({0, "A", 0x1E0590, {}, {0, 0}});
  Bytes cuentas = Fichero_C7X(enorme);
  // Bytes 84–85 are the first plan's channel count, big-endian, so this claims 65535 channels
  // whose records are absent. The read must refuse it without filling past Max_Canales.
  cuentas[84] = 0xFF;
  cuentas[85] = 0xFF;

  struct Caso {
    const char* nombre;
    Bytes bytes;
    int resultado;
    uint32_t planes;
  } casos[] = {
      {"cut", cortado, -1, 3},
      {"head cut", Bytes(bueno.begin(), bueno.begin() + 67), -1, 0},
      {"plan header cut", Bytes(bueno.begin(), bueno.begin() + 80), -1, 0},
      {"other family", otra_familia, 254, 0},
      {"WKZ", wkz, 1, 3},
      {"201 plans", Fichero_C7X(muchos), -1, 0},
      {"200 plans", Fichero_C7X(doscientos), 1, 200},
      {"65535 channels", cuentas, -1, 0},
  };
  for (const Caso& c : casos) {
    Escribir_Fichero(carpeta.Ruta("x.C7X"), c.bytes);
    auto store = Store_Vacio();
    EXPECT_EQ(store->Abrir_Fichero(carpeta.Ruta("x.C7X"), ""), c.resultado) << c.nombre;
    EXPECT_EQ(store->Num_Planes, c.planes) << c.nombre;
    EXPECT_LE(store->Num_Canales, TDatalogs_planes::Max_Canales) << c.nombre;
  }
  auto store = Store_Vacio();
  // A missing input file and an output path inside a missing folder both return 0.
  EXPECT_EQ(store->Abrir_Fichero(carpeta.Ruta("does-not-exist.C7X"), ""), 0);
  EXPECT_EQ(store->Guardar_Fichero(carpeta.Ruta("no-folder/x.C7X")), 0);
}

TEST_F(Planes_Fichero, WKZ_File_Is_Accepted_With_Any_Meter_And_Leaves_The_Identity_Empty) {
  Conjunto_Prueba conjunto = Conjunto_Dos_Bancos();
  Escribir_Fichero(carpeta.Ruta("w.C7X"), Texto_Bytes("WKZ PLANESCANALES9") + Identidad_Q7X() +
                                               conjunto.Cabecera() + conjunto.Registros_Planes() +
                                               conjunto.Registros_Canales());
  auto store = Store_Vacio();
  // A WKZ plan file loads even though the meter model given differs. Its identity bytes are
  // skipped, so every identity field stays empty.
  EXPECT_EQ(store->Abrir_Fichero(carpeta.Ruta("w.C7X"), "Q9X"), 1);
  EXPECT_STREQ(store->Identidad.Modelo, "");
  EXPECT_STREQ(store->Identidad.Fecha, "");
  EXPECT_EQ(store->Num_Canales, 7u);
}

// With the language set to "ru", saving turns each numeric entity into one byte of the meter's
// character set. It rewrites the names in the store too, not only in the file. Plain letters and
// names without entities stay as they are.
TEST_F(Planes_Fichero, Russian_Save_Converts_Names_To_The_Meter_Set) {
  Conjunto_Prueba conjunto = Conjunto_Dos_Bancos();
  conjunto.planes[0].nombre = "&#1040;B";  // Cyrillic capital A, then a Latin B
  conjunto.planes[2].canales[0].nombre = "&#8470;5";
  auto store = Store_De(conjunto);
  Codigo_Idioma = "ru";
  ASSERT_EQ(store->Guardar_Fichero(carpeta.Ruta("ru.C7X")), 1);
  EXPECT_STREQ(store->Tabla_Planes[0].Nombre, "\xB0" "B");
  EXPECT_STREQ(store->Tabla_Canales[5].Nombre, "\xF0" "5");
  EXPECT_STREQ(store->Tabla_Planes[1].Nombre, "MIO");
  Bytes fichero = Leer_Fichero(carpeta.Ruta("ru.C7X"));
  // The plan name starts 7 bytes into its record. Channel 5 is the first channel of plan 2, after
  // plans 0 and 1 hold 5 channels. Its name starts 4 bytes into its 26-byte record.
  size_t plan0 = 84 + 7, canal5 = 84 + 3 * 22 + 5 * 26 + 4;
  EXPECT_EQ(Bytes(fichero.begin() + plan0, fichero.begin() + plan0 + 11),
            (Bytes{0xB0, 'B', 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Bytes(fichero.begin() + canal5, fichero.begin() + canal5 + 3), (Bytes{0xF0, '5', 0}));

  // Restores a non-Russian language; a fresh store is needed because the first save changed the
  // names in place.
  Codigo_Idioma = "es";  // other languages write the names as they are
  auto otro = Store_De(conjunto);
  ASSERT_EQ(otro->Guardar_Fichero(carpeta.Ruta("es.C7X")), 1);
  EXPECT_STREQ(otro->Tabla_Planes[0].Nombre, "&#1040;B");
}

// With kind 1 the memories head gets the magic named for the meter's edition, then the identity
// and the plan header. The 3 plan records are followed by 61 zeroed 22-byte places, so there are
// always 64. The channels come last: 18 + 50 + 16 + 64 × 22 = 1492 bytes, plus 26 per channel.
TEST_F(Planes_Fichero, Memories_Head_Layout_And_Reader) {
  Conjunto_Prueba conjunto = Conjunto_Dos_Bancos();
  auto store = Store_De(conjunto);
  Poner_Identidad(store->Identidad, "01/02/2024", "10:30", "Q7XMIDLINE", "1.25.00003",
                  "0123456789ABCD");
  std::string ruta = carpeta.Ruta("m.M7X");
  ASSERT_EQ(store->Guardar_Planes_MemosMacros(ruta, 1), 1);
  Bytes head = Leer_Fichero(ruta);
  ASSERT_EQ(head.size(), 1492u + 7 * 26);
  Bytes esperado = Texto_Bytes("Q7XMIDLMEMOSMACROS") +
                   Bytes_Identidad("01/02/2024", "10:30", "Q7XMIDLINE", "1.25.00003",
                                   "0123456789ABCD") +
                   conjunto.Cabecera() + conjunto.Registros_Planes() + Bytes(61 * 22, 0) +
                   conjunto.Registros_Canales();
  EXPECT_EQ(head, esperado);

  // The memories store's parts follow; the reader leaves the file right before them.
  Bytes con_memorias = head + Bytes{0xAB, 0xCD};
  struct Caso {
    int tipo;
    const char* medidor;
    int resultado;
  } casos[] = {{1, "", 0}, {1, "Q7XMIDLINE", 0}, {1, "Q7XSMPL", -2}, {0, "", -2}, {2, "", -2}};
  for (const Caso& c : casos) {
    auto lector = Store_Vacio();
    std::FILE* f = Abrir_Bytes(con_memorias);
    int r = lector->Abrir_Fichero_MemosMacros(f, c.tipo, c.medidor);
    if (c.resultado == 0) {
      EXPECT_GE(r, 0) << c.medidor;
      // After a good read the stream must sit on the first byte past the channels, where the
      // memories part begins.
      EXPECT_EQ(std::fgetc(f), 0xAB);
      EXPECT_EQ(Volcado(*lector), Volcado(*store));
      EXPECT_STREQ(lector->Identidad.Modelo, "Q7XMIDLINE");
    } else {
      EXPECT_EQ(r, c.resultado) << c.tipo << " " << c.medidor;
    }
    std::fclose(f);
  }

  // Backups carry the plan-file magic and open with kind 0.
  ASSERT_EQ(store->Guardar_Planes_MemosMacros(ruta, 0), 1);
  Bytes backup = Leer_Fichero(ruta);
  EXPECT_EQ(Bytes(backup.begin(), backup.begin() + 18), Texto_Bytes("Q7X PLANESCANALES1"));
  auto lector = Store_Vacio();
  std::FILE* f = Abrir_Bytes(backup);
  EXPECT_GE(lector->Abrir_Fichero_MemosMacros(f, 0, "Q7XMIDLINE"), 0);
  std::fclose(f);
  EXPECT_EQ(Volcado(*lector), Volcado(*store));
}

// The same reader refuses plan parts that are cut short or that claim too many plans.
TEST_F(Planes_Fichero, Memories_Head_Refuses_Cut_Or_Oversized_Plan_Parts) {
  auto store = Store_De(Conjunto_Dos_Bancos());
  std::string ruta = carpeta.Ruta("m.M7X");
  ASSERT_EQ(store->Guardar_Planes_MemosMacros(ruta, 1), 1);
  Bytes head = Leer_Fichero(ruta);
  EXPECT_EQ(Bytes(head.begin(), head.begin() + 18), Texto_Bytes("Q7X    MEMOSMACROS"));

  // 68 bytes hold only the magic and identity, and that alone is accepted with 1. A cut inside the
  // 64 plan places or inside the head gives -1.
  Bytes solo_cabecera(head.begin(), head.begin() + 68);
  Bytes cortado(head.begin(), head.begin() + 1000);  // inside the empty plan places
  Bytes sesenta_y_cinco = head;
  // Bytes 68–69 are the big-endian plan count. A count of 65 exceeds the 64 places and is refused.
  sesenta_y_cinco[68] = 0;
  sesenta_y_cinco[69] = 65;
  struct Caso {
    const char* nombre;
    Bytes bytes;
    int resultado;
  } casos[] = {{"head only", solo_cabecera, 1},
               {"cut", cortado, -1},
               {"head cut", Bytes(head.begin(), head.begin() + 60), -1},
               {"65 plans", sesenta_y_cinco, -1}};
  for (const Caso& c : casos) {
    auto lector = Store_Vacio();
    std::FILE* f = Abrir_Bytes(c.bytes);
    EXPECT_EQ(lector->Abrir_Fichero_MemosMacros(f, 1, ""), c.resultado) << c.nombre;
    std::fclose(f);
  }

  // A set of more than 64 plans has no place in the head.
  Conjunto_Prueba grande;
  for (int i = 0; i < 65; ++i) grande.planes.push_back({0, "P", 0x1E0590, {}, {0, 0}});
  // A set of 65 plans cannot be written into the 64 places, so saving returns 0.
  EXPECT_EQ(Store_De(grande)->Guardar_Planes_MemosMacros(ruta, 1), 0);
}
