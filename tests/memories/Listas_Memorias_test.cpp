// The list rules of the memories window on plain records: order by name, free ids, default
// names, and macros kept whole when a memory goes.
#include "Listas_Memorias.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "Registro_Memoria.h"

namespace {

// Copies at most 8 name bytes into a zeroed record. A shorter name leaves zero bytes after it, and
// a longer one is cut, so "ABCDEFGHZ" is stored as "ABCDEFGH".
Tipo_Memoria Memoria(const std::string& nombre, uint16_t id) {
  Tipo_Memoria m{};
  std::memcpy(m.Nombre, nombre.data(), std::min<size_t>(nombre.size(), 8));
  m.Id = id;
  return m;
}

// Members fill the first slots and every other slot of the 250 gets 255, which the list code
// treats as an empty slot. Num_Memorias is narrowed to uint8_t.
Tipo_Macro Macro(const std::string& nombre, uint8_t id, const std::vector<uint16_t>& miembros) {
  Tipo_Macro m{};
  Poner_Nombre(m.Nombre, nombre);
  m.Id = id;
  m.Num_Memorias = uint8_t(miembros.size());
  for (int k = 0; k < 250; ++k) m.Memorias[k] = k < int(miembros.size()) ? miembros[k] : 255;
  return m;
}

// Reads the names back through Nombre_Memoria, so memories and macros compare as strings.
template <typename R>
std::vector<std::string> Nombres(const std::vector<R>& registros) {
  std::vector<std::string> n;
  for (const R& r : registros) n.push_back(Nombre_Memoria(r.Nombre));
  return n;
}

}  // namespace

TEST(Listas_Memorias, OrdenPorLosOchoPrimerosBytesSinSigno) {
  std::vector<Tipo_Memoria> m = {Memoria("mem 1", 0),     Memoria("MEM 9", 1),   Memoria("\xC9XTRA", 2),
                                 Memoria("MEM 010", 3),   Memoria("ABCDEFGHZ", 4), Memoria("MEM 1", 5),
                                 Memoria("ABCDEFGHA", 6), Memoria("B", 7),       Memoria("", 8)};
  // Bytes compare unsigned, one position at a time. The empty name comes first, upper case before
  // lower case, and the 0xC9 byte after 'm'. "MEM 010" precedes "MEM 1" because '0' is below '1'
  // at the fifth byte, so the order is not numeric.
  OrdenaMemorias(m.data(), int(m.size()));
  // Only 8 bytes count: the two ABCDEFGH names are equal and keep the order the sort gives them.
  EXPECT_EQ(Nombres(m), (std::vector<std::string>{"", "ABCDEFGH", "ABCDEFGH", "B", "MEM 010", "MEM 1",
                                                  "MEM 9", "mem 1", "\xC9XTRA"}));
  std::vector<uint16_t> ids;
  for (const auto& r : m) ids.push_back(uint16_t{r.Id});
  // Sorted, the ids must be 0 to 8 once each: the sort moves whole records and loses or repeats
  // none.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<uint16_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));

  // The records go whole; a list of 0 or 1 is left alone.
  std::vector<Tipo_Macro> macros = {Macro("MAC 002", 2, {7, 8}), Macro("MAC 000", 0, {1}),
                                    Macro("MAC 001", 1, {})};
  OrdenaMacros(macros.data(), int(macros.size()));
  EXPECT_EQ(Nombres(macros), (std::vector<std::string>{"MAC 000", "MAC 001", "MAC 002"}));
  // macros[2] is now "MAC 002", and its second member 8 shows that the member array moved with the
  // name.
  EXPECT_EQ(uint16_t{macros[2].Memorias[1]}, 8);
  // With 0 or 1 records there is nothing to order; the calls must only return.
  OrdenaMacros(macros.data(), 0);
  OrdenaMacros(macros.data() + 2, 1);
}

TEST(Listas_Memorias, IdsLibres) {
  std::vector<Tipo_Memoria> m;
  for (uint16_t id = 0; id <= 5; ++id) m.push_back(Memoria("M", id));
  int n = int(m.size());
  // Ids 0 to 5 are taken, so the lowest free one is 6.
  EXPECT_EQ(BuscaIdMemoLibre(m.data(), n), 6);
  // n is passed by reference and drops to 5, which frees 3 as the lowest id.
  EliminarMemo(m.data(), n, 3);  // the memory with id 3
  EXPECT_EQ(n, 5);
  EXPECT_EQ(BuscaIdMemoLibre(m.data(), n), 3);
  // On an empty list the first id, 0, is free.
  EXPECT_EQ(BuscaIdMemoLibre(m.data(), 0), 0);

  // Memory ids are 16-bit: 256 does not take 0.
  std::vector<Tipo_Memoria> todas;
  // 255 records hold ids 1 to 254 plus 256; 0 counts as free because 256 is kept as 256 and does
  // not wrap to 0.
  for (uint16_t id = 0; id < 255; ++id) todas.push_back(Memoria("M", id == 0 ? 256 : id));
  EXPECT_EQ(BuscaIdMemoLibre(todas.data(), int(todas.size())), 0);
  todas[0].Id = 0;
  // With 0 to 254 all taken, the answer is 255.
  EXPECT_EQ(BuscaIdMemoLibre(todas.data(), int(todas.size())), 255);

  std::vector<Tipo_Macro> macros = {Macro("A", 0, {}), Macro("B", 2, {})};
  // Ids 0 and 2 are taken, leaving 1.
  EXPECT_EQ(BuscaIdMacroLibre(macros.data(), 2), 1);
  EXPECT_EQ(BuscaIdMacroLibre(macros.data(), 0), 0);
}

TEST(Listas_Memorias, SiguienteNumeroLibre) {
  const struct {
    const char* caso;
    std::vector<std::string> captions;
    const char* prefijo;
    int esperado;
  } casos[] = {
      {"lista vacia", {}, "MAC", 0},
      {"sin nombres del prefijo", {"MEM 000", "PORTAL"}, "MAC", 0},
      {"000 001 003", {"MEM 000", "MEM 001", "MEM 003"}, "MEM", 2},
      {"empieza en 002", {"MEM 002", "MEM 003"}, "MEM", 0},
      {"sin numero no corta", {"MEM 000", "MEM ABC", "MEMORIA", "MEM", "MEM 001"}, "MEM", 2},
      {"con signo no cuenta", {"MEM -12", "MEM 000"}, "MEM", 1},
      {"numero corto", {"MEM 0", "MEM 1"}, "MEM", 2},
      {"otro prefijo", {"ANT 000", "MAC 000", "MAC 001", "MAC 002"}, "MAC", 3},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // The result is the lowest number not taken by a "PREFIX NNN" caption. Captions without a
    // number or with a sign are skipped without ending the scan. "MEM 0" counts as 0 and "MEM 1"
    // as 1, so 2 is free.
    EXPECT_EQ(BuscaSiguienteLibre(c.captions, c.prefijo), c.esperado);
  }
  // The number is padded to three digits.
  EXPECT_EQ(Nombre_Por_Defecto("MAC", 0), "MAC 000");
  EXPECT_EQ(Nombre_Por_Defecto("MEM", 42), "MEM 042");
}

TEST(Listas_Memorias, QuitarUnaMemoriaDeLasMacrosBorraLasQueQuedanVacias) {
  std::vector<Tipo_Macro> macros = {Macro("A", 10, {1, 2, 3, 2}), Macro("B", 11, {2}), Macro("C", 12, {2}),
                                    Macro("D", 13, {}), Macro("E", 14, {3}), Macro("F", 15, {})};
  // True when the id is a member of any of the macros.
  EXPECT_TRUE(Busca_Indice_Memo(macros.data(), 6, 2));
  EXPECT_FALSE(Busca_Indice_Memo(macros.data(), 6, 4));
  EXPECT_TRUE(Esta_enMacro(macros[0], 3));
  // Unused slots hold 255, so asking for 255 finds one.
  EXPECT_TRUE(Esta_enMacro(macros[0], 255));  // an empty slot
  int n = int(macros.size());
  // F's members are being chosen: it stays, empty as it is.
  Eliminar_Id_Memo(macros.data(), n, 2, 15);
  macros.resize(n);
  EXPECT_EQ(Nombres(macros), (std::vector<std::string>{"A", "E", "F"}));
  EXPECT_EQ(macros[0].Num_Memorias, 2);
  EXPECT_EQ(uint16_t{macros[0].Memorias[0]}, 1);
  EXPECT_EQ(uint16_t{macros[0].Memorias[1]}, 3);
  for (int k = 2; k < 250; ++k) ASSERT_EQ(uint16_t{macros[0].Memorias[k]}, 255) << k;

  // Without one being chosen, an empty macro goes with any memory.
  Eliminar_Id_Memo(macros.data(), n, 99);
  macros.resize(n);
  EXPECT_EQ(Nombres(macros), (std::vector<std::string>{"A", "E"}));
}
