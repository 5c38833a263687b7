// Byte layouts of the plan area and the checks of the file heads.
#include <gtest/gtest.h>

#include <cstring>

#include "Formato_Planes.h"
#include "Globales.h"
#include "apoyo_planes.h"

// Each record is decoded field by field and encoded back. The result must match the source bytes
// exactly, reserved bytes included: 22 bytes for a plan and 26 for a channel.
TEST(Planes_Formato, Records_Read_And_Write_Field_By_Field) {
  Conjunto_Prueba conjunto = Conjunto_Dos_Bancos();
  Bytes plan = conjunto.Registro_Plan(0);
  Tipo_Plan p = Plan_De_Bytes(plan.data());
  EXPECT_EQ(uint16_t{p.Num_Canales}, 3);
  EXPECT_EQ(uint16_t{p.Indicadores}, 0);
  EXPECT_EQ(p.Numero, 0);
  EXPECT_EQ(p.Reservado[0], 7);
  EXPECT_EQ(p.Reservado[1], 9);
  EXPECT_STREQ(p.Nombre, "EUROPA");
  EXPECT_EQ(uint32_t{p.Direccion}, 0x1E0590u);
  Bytes otra(22);
  Plan_A_Bytes(p, otra.data());
  EXPECT_EQ(otra, plan);

  Canal_Prueba canal = conjunto.planes[2].canales[1];
  Bytes bytes = Bytes_Canal(canal);
  Tipo_Canal c = Canal_De_Bytes(bytes.data());
  EXPECT_EQ(uint32_t{c.Frecuencia}, canal.frecuencia);
  EXPECT_STREQ(c.Nombre, "C1");
  EXPECT_EQ(c.Alimentacion, canal.alimentacion);
  EXPECT_EQ(uint16_t{c.Ancho_Banda}, 27500);
  EXPECT_EQ(c.Orden, 1);
  EXPECT_EQ(0, std::memcmp(c.Reservado, canal.reservado, 5));
  Bytes otro(26);
  Canal_A_Bytes(c, otro.data());
  EXPECT_EQ(otro, bytes);
}

// The plan count and version are 16-bit big-endian values: 0x00C8 is 200 and 0x017B is 379. The
// zone is byte 4. Writing zeroes bytes 5–15 whatever the buffer held before, as the 0xEE fill
// shows.
TEST(Planes_Formato, Header_Is_Big_Endian_And_Zero_Padded) {
  Bytes bytes = {0x00, 0xC8, 0x01, 0x7B, 3, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
  Cabecera_Planes c = Cabecera_De_Bytes(bytes.data());
  EXPECT_EQ(c.Num_Planes, 200);
  EXPECT_EQ(c.Valor_Version, 379);
  EXPECT_EQ(c.Zona, 3);
  Bytes escrita(16, 0xEE);
  Cabecera_A_Bytes(c, escrita.data());
  EXPECT_EQ(escrita, (Bytes{0x00, 0xC8, 0x01, 0x7B, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

// The text is the value divided by 100, always with two decimals: 5 gives "0.05" and 65535 gives
// "655.35".
TEST(Planes_Formato, Version_Text_Has_Two_Decimals_With_A_Point) {
  struct Caso {
    uint16_t valor;
    const char* texto;
  } casos[] = {{0, "0.00"}, {5, "0.05"}, {123, "1.23"}, {1000, "10.00"}, {65535, "655.35"}};
  for (const Caso& c : casos) EXPECT_EQ(Texto_Version(c.valor), c.texto) << c.valor;
}

// Each channel takes 26 bytes, starting from 0x1E0590. A plan with no channels shares the next
// address. A plan that would pass the end of bank 0x1E moves whole to 0x1F0000. In {2400, 100, …}
// the second plan would need 2500 records, so it starts bank 0x1F; 100 × 26 = 0xA28 gives
// 0x1F0A28. Bank 0x1F holds 2520 records (65520 bytes). With 2521 the result is false, yet the
// addresses are still filled.
TEST(Planes_Formato, Addresses_Follow_The_Bank_Rule) {
  auto planes = [](std::initializer_list<uint16_t> cuentas) {
    std::vector<Tipo_Plan> v;
    for (uint16_t n : cuentas) v.push_back(Tipo_Plan{n, 0, 0, {}, {}, 0});
    return v;
  };
  // Bank 0x1E takes 2465 records: 0x1E0590 + 2465 × 26 = 0x1EFFEA, one more passes 0x1EFFFF.
  struct Caso {
    std::vector<Tipo_Plan> planes;
    std::vector<uint32_t> esperadas;
    bool cabe;
  } casos[] = {
      {planes({}), {}, true},
      {planes({3, 0, 2}), {0x1E0590, 0x1E05DE, 0x1E05DE}, true},
      {planes({2464, 1}), {0x1E0590, 0x1EFFD0}, true},
      {planes({2465, 0}), {0x1E0590, 0x1EFFEA}, true},
      {planes({2465, 1, 5}), {0x1E0590, 0x1F0000, 0x1F001A}, true},
      {planes({2400, 100, 0, 1}), {0x1E0590, 0x1F0000, 0x1F0A28, 0x1F0A28}, true},
      {planes({10, 2520}), {0x1E0590, 0x1F0000}, true},
      {planes({10, 2521}), {0x1E0590, 0x1F0000}, false},
  };
  for (const Caso& c : casos) {
    std::vector<uint32_t> direcciones(c.planes.size());
    EXPECT_EQ(Calcular_Direcciones(c.planes.data(), c.planes.size(), direcciones.data()), c.cabe);
    EXPECT_EQ(direcciones, c.esperadas);
  }
}

// The magic is always 18 characters. The edition is the first seven characters of the model with
// spaces dropped, padded with spaces. Any "SMPL" model maps to "Q7XSMPL", and an empty model maps
// to "Q7X".
TEST(Planes_Formato, Memories_Head_Magic_Names_The_Edition) {
  struct Caso {
    const char* modelo;
    const char* marca;
  } casos[] = {{"Q7X SMPL", "Q7XSMPLMEMOSMACROS"}, {"Q7XMIDLINE", "Q7XMIDLMEMOSMACROS"},
               {"Q9X", "Q9X    MEMOSMACROS"},     {"Q7XTOPVIEW", "Q7XTOPVMEMOSMACROS"},
               {"Q9XSMPL", "Q7XSMPLMEMOSMACROS"}, {"Q7X", "Q7X    MEMOSMACROS"},
               {"", "Q7X    MEMOSMACROS"}};
  for (const Caso& c : casos) {
    EXPECT_EQ(Marca_MemosMacros(c.modelo), c.marca) << c.modelo;
    EXPECT_EQ(std::strlen(c.marca), 18u);
  }
}

namespace {
// Builds the 68-byte head from the magic and an identity carrying the given model.
Bytes Cabecera_Fichero(const std::string& marca, const std::string& modelo) {
  return Texto_Bytes(marca) +
         Bytes_Identidad("01/02/2024", "10:30", modelo, "1.25.00003", "0123456789ABCD");
}

// Runs the edition check or the plan-file head check on the bytes as a stream, then closes the
// stream.
int Comprobar(const Bytes& bytes, bool edicion, TDatalogs_planes& store,
              const std::string& medidor) {
  std::FILE* f = Abrir_Bytes(bytes);
  int r = edicion ? store.Comprobar_Edicion(f, medidor) : store.Comprobar_Cabecera(f, medidor);
  std::fclose(f);
  return r;
}
}  // namespace

// Only the "Q7X PLANESCANALES1" magic reads the identity and advances Bytes_Leidos to 68, even
// when the result is 0 or 254. Other magics leave both empty. A head one byte short gives -1 from
// either check.
TEST(Planes_Formato, Plan_File_Head_Codes) {
  struct Caso {
    const char* marca;
    const char* modelo;
    const char* medidor;
    int resultado;
    bool toma_identidad;
  } casos[] = {
      {"Q7X PLANESCANALES1", "Q7X", "Q7X", 1, true},
      {"Q7X PLANESCANALES1", "Q7X", "Q7XTOPVIEW", 1, true},
      {"Q7X PLANESCANALES1", "Q9X", "Q7X", 254, true},
      {"Q7X PLANESCANALES1", "Q9X", "", 0, true},
      {"Q7X PLANESCANALES1", "", "Q9X", 1, true},
      {"WKZ PLANESCANALES9", "Q9X", "Q7X", 0, false},
      {"WKZ PLANESCANALES1", "Q7X", "", 254, false},
      {"NQJ PLANESCANALES1", "Q7X", "Q7X", 254, false},
      {"Q7XSMPLMEMOSMACROS", "Q7X", "Q7X", 254, false},
  };
  for (const Caso& c : casos) {
    auto store = Store_Vacio();
    EXPECT_EQ(Comprobar(Cabecera_Fichero(c.marca, c.modelo), false, *store, c.medidor), c.resultado)
        << c.marca << " " << c.modelo << " " << c.medidor;
    EXPECT_STREQ(store->Identidad.Modelo, c.toma_identidad ? c.modelo : "");
    EXPECT_EQ(store->Bytes_Leidos, c.toma_identidad ? 68u : 0u);
  }
  auto store = Store_Vacio();
  Bytes corta = Cabecera_Fichero("Q7X PLANESCANALES1", "Q7X");
  corta.pop_back();
  EXPECT_EQ(Comprobar(corta, false, *store, ""), -1);
  EXPECT_EQ(Comprobar(corta, true, *store, ""), -1);
}

// The edition check compares the magic's edition with the meter model. An empty meter, or a plain
// "Q7X" meter, gives 0, and a mismatch gives 254. It reads the identity model but leaves
// Bytes_Leidos at 0.
TEST(Planes_Formato, Memories_Head_Edition_Codes) {
  struct Caso {
    const char* marca;
    const char* medidor;
    int resultado;
  } casos[] = {
      {"Q7XSMPLMEMOSMACROS", "", 0},
      {"Q7XSMPLMEMOSMACROS", "ABC", 254},
      {"Q7XSMPLMEMOSMACROS", "Q7XSMPL", 1},
      {"Q7XMIDLMEMOSMACROS", "Q7XSMPL", 254},
      {"Q9X    MEMOSMACROS", "Q9X", 1},
      {"Q7X    MEMOSMACROS", "Q9X", 254},
      {"Q7XMIDLMEMOSMACROS", "Q7XMIDLINE", 1},
      {"Q7XSMPLMEMOSMACROS", "Q7XMIDLINE", 254},
      {"Q7XTOPVMEMOSMACROS", "Q7XTOPVIEW", 1},
      {"Q7XMIDLMEMOSMACROS", "Q7XTOPVIEW", 254},
      {"Q7X    MEMOSMACROS", "Q7X", 0},
      {"Q7XTOPVMEMOSMACROS", "Q7X", 0},
  };
  for (const Caso& c : casos) {
    auto store = Store_Vacio();
    EXPECT_EQ(Comprobar(Cabecera_Fichero(c.marca, "Q7X"), true, *store, c.medidor), c.resultado)
        << c.marca << " " << c.medidor;
    EXPECT_STREQ(store->Identidad.Modelo, "Q7X");
    EXPECT_EQ(store->Bytes_Leidos, 0u);
  }
}
