// The graph-log store without a meter: bitmaps, slots, settings by kind, trace unpacking,
// Obtener_Grafica and the sorts.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "Datalogs_glogs.h"
#include "apoyo_glogs.h"

using namespace glogs_prueba;

namespace {

// Each test gets its own store from a default-constructed object owned by a unique_ptr.
std::unique_ptr<TDatalogs_glogs> Nuevo_Store() { return std::make_unique<TDatalogs_glogs>(); }

// A store graph as the conversion leaves it: the trace bytes in the sample words.
void Poner_Grafica(TDatalogs_glogs& s, int k, uint8_t clave, uint8_t clase, uint8_t indicadores,
                   const std::vector<uint8_t>& traza, const char* nombre = "G") {
  Tipo_Grafica& g = s.Graficas[k];
  // Resets the whole record first, so fields left by a previous use of the slot cannot leak into
  // the graph under test.
  g = Tipo_Grafica{};
  // strncpy pads the rest of the field with zeros; a name as long as the field would be left
  // without a terminator.
  std::strncpy(g.Nombre, nombre, sizeof g.Nombre);
  g.Clave = clave;
  g.Clase = clase;
  g.Indicadores = indicadores;
  // Stores one trace byte per sample word, as the conversion leaves them; traza must hold at least
  // Bytes_Traza bytes.
  for (int i = 0; i < Bytes_Traza; ++i) g.Muestras[i] = traza[i];
  // The count only grows. Filling slot 0 after slot 3 keeps Num_Graficas at 4.
  if (k + 1 > static_cast<int>(s.Num_Graficas)) s.Num_Graficas = k + 1;
}

}  // namespace

TEST(GLogs_Ocupacion, CuentaSoloLosBitsDeLosSlots) {
  struct Caso {
    int byte;
    uint8_t valor;
    int glogs, graficas;  // counts with every other byte 0xFF
  };
  // A cleared bit counts as a used slot, and bits are taken from bit 7 down. Byte 0 = 0x0F has
  // four zero bits, so the count is 4. 250 slots fill 31 bytes plus bits 7 and 6 of byte 31. 315
  // slots fill 39 bytes plus bits 7 to 5 of byte 39.
  const Caso casos[] = {
      {0, 0x0F, 4, 4},    // a nibble of used slots
      {30, 0x00, 8, 8},   // last full byte of the graph-log bitmap
      {31, 0x3F, 2, 2},   // bits 7 and 6: the last two graph-log slots
      {31, 0xC0, 0, 6},   // the low six bits of byte 31 are past the 250 graph-log slots
      {39, 0xF8, -1, 3},  // bits 2 to 0 of byte 39 are the last graph slots
      {39, 0x07, -1, 0},  // bits 7 to 5 of byte 39 are past the 315 graph slots
  };
  for (const Caso& c : casos) {
    uint8_t mapa_glogs[32], mapa_graficas[40];
    std::memset(mapa_glogs, 0xFF, sizeof mapa_glogs);
    std::memset(mapa_graficas, 0xFF, sizeof mapa_graficas);
    // The graph-log bitmap is only 32 bytes, so the byte-39 cases change only the graph bitmap.
    // Their -1 skips the graph-log check.
    if (c.byte < 32) mapa_glogs[c.byte] = c.valor;
    mapa_graficas[c.byte] = c.valor;
    if (c.glogs >= 0) {
      EXPECT_EQ(Contar_Ocupacion_GLogs(mapa_glogs), c.glogs) << "byte " << c.byte;
    }
    EXPECT_EQ(Contar_Ocupacion_Graficas(mapa_graficas), c.graficas) << "byte " << c.byte;
  }
  // With every bit cleared, the counts stop at the slot totals (250 and 315), whatever bits lie
  // past the last slot.
  uint8_t llenos[40] = {};
  EXPECT_EQ(Contar_Ocupacion_GLogs(llenos), 250);
  EXPECT_EQ(Contar_Ocupacion_Graficas(llenos), 315);
}

TEST(GLogs_Slots, GLogTomaNombreClavesYAtributoSinBit7) {
  // Attribute 0x85 is expected back as 0x05. The keys hold a 0xFF in third place, so Numero_Claves
  // stops at 2, yet the 1 after it is still copied.
  GLog g{"NOMBRE12", 0x85, {7, 8, 9}, {5, 6, 0xFF, 1}};
  Tipo_GLog r;
  // The 'x' fill shows that all 30 name bytes are overwritten, with zeros after the eight
  // characters.
  std::memset(r.Nombre, 'x', sizeof r.Nombre);
  Interpretar_Slot_GLog(Slot_GLog(g).data(), r);
  EXPECT_EQ(std::string(r.Nombre, 30), std::string("NOMBRE12") + std::string(22, '\0'));
  EXPECT_EQ(r.Atributo, 0x05);
  EXPECT_EQ(r.Datos[2], 9);
  EXPECT_EQ(Numero_Claves(r), 2);
  EXPECT_EQ(r.Claves[3], 1);
}

TEST(GLogs_Slots, GraficaTomaCadaCampoDeSuSitio) {
  Grafica g = Graficas_Prueba()[0];
  Tipo_Grafica_Medidor r;
  Interpretar_Slot_Grafica(Slot_Grafica(g).data(), r);
  EXPECT_STREQ(r.Nombre, "ESPECTRO");
  EXPECT_EQ(r.Clave, 1);
  EXPECT_EQ(r.Clase, 0x80);  // the GPS bit is kept here
  EXPECT_EQ(r.Indicadores, 0x03);
  EXPECT_EQ(r.Reservado[4], 5);
  // The frequency is three bytes, low byte first.
  EXPECT_EQ(r.Frecuencia[0] | (r.Frecuencia[1] << 8) | (r.Frecuencia[2] << 16), 474000);
  EXPECT_EQ(r.Ajustes.Espectro.Span, 0x2710);
  EXPECT_EQ(r.Ajustes.Espectro.Ancho_Resolucion, 0x64);
  EXPECT_EQ(r.Ajustes.Espectro.Valor3, 0x0201);
  EXPECT_EQ(r.Ajustes.Espectro.Valor4, 0x0403);
  EXPECT_EQ(r.Ajustes.Espectro.Nivel_Referencia, 0x5A);
  EXPECT_EQ(r.Ajustes.Espectro.Escala, 0x2A);
  EXPECT_EQ(r.Datos_Medida[11], 0xAB);
  EXPECT_EQ(r.Datos_Extra[21], 0x25);
  EXPECT_EQ(0, std::memcmp(r.Traza, g.traza.data(), Bytes_Traza));
}

TEST(GLogs_Slots, EscalaDeEspectroSinDivisionRecibeDiez) {
  struct Caso {
    uint8_t clase, escala, esperada;
  };
  // For kinds 0, 10 and 1, a scale byte with a zero low nibble comes back with 0x0A in it: 0x20
  // becomes 0x2A and 0xF0 becomes 0xFA. Kind 2 keeps 0x25 as it is.
  const Caso casos[] = {{0, 0x20, 0x2A}, {10, 0x00, 0x0A}, {2, 0x25, 0x25}, {1, 0xF0, 0xFA}};
  for (const Caso& c : casos) {
    Grafica g;
    g.clase = c.clase;
    g.ajustes[9] = c.escala;
    Tipo_Grafica_Medidor r;
    Interpretar_Slot_Grafica(Slot_Grafica(g).data(), r);
    EXPECT_EQ(r.Ajustes.Espectro.Escala, c.esperada) << int(c.clase) << " " << int(c.escala);
  }
}

TEST(GLogs_Ajustes, CamposPorClaseYVueltaExacta) {
  const uint8_t b[10] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A};
  Tipo_Ajustes a;
  Ajustes_De_Bytes(4, b, a);
  EXPECT_EQ(a.Constelacion.Valor1, 1);
  EXPECT_EQ(a.Constelacion.Valor2, 2);
  // Two-byte values are read low byte first: bytes 2 and 3 (0x03, 0x04) give 0x0403.
  EXPECT_EQ(a.Constelacion.Valor3, 0x0403);
  EXPECT_EQ(a.Constelacion.Valor4, 5);
  EXPECT_EQ(a.Constelacion.Valor5, 6);
  EXPECT_EQ(a.Constelacion.Bytes[0], 7);  // slot bytes 26-29: every byte kept once
  EXPECT_EQ(a.Constelacion.Bytes[3], 10);
  Ajustes_De_Bytes(5, b, a);
  EXPECT_EQ(a.Clase5.Valor1, 0x0201);
  EXPECT_EQ(a.Clase5.Valor2, 3);
  EXPECT_EQ(a.Clase5.Bytes[6], 10);
  Ajustes_De_Bytes(9, b, a);
  EXPECT_EQ(a.Ecos.Bytes[3], 4);
  EXPECT_EQ(a.Ecos.Valores[2], 0x0A09);
  Ajustes_De_Bytes(8, b, a);
  EXPECT_EQ(a.MER.Valor2, 2);
  EXPECT_EQ(a.MER.Valores[0], 0x0403);
  EXPECT_EQ(a.MER.Valores[3], 0x0A09);

  // Every kind from 0 to 12 is round-tripped. Kinds with settings return the same ten bytes, and
  // the others write ten 0xFF bytes.
  for (uint8_t clase = 0; clase <= 12; ++clase) {
    Tipo_Ajustes x;
    Ajustes_De_Bytes(clase, b, x);
    uint8_t vuelta[10];
    Ajustes_A_Bytes(clase, x, vuelta);
    if (Tiene_Ajustes(clase)) {
      EXPECT_EQ(0, std::memcmp(vuelta, b, 10)) << "kind " << int(clase);
    } else {
      EXPECT_EQ(std::vector<uint8_t>(vuelta, vuelta + 10), std::vector<uint8_t>(10, 0xFF))
          << "kind " << int(clase);
    }
  }
}

TEST(GLogs_Traza, DoceBitsPorMuestraConSuOffset) {
  const std::vector<int> m = Muestras_Prueba(7);
  const std::vector<uint8_t> t = Empaquetar(m);
  // The layout itself: sample 2g = b0*16 + b1>>4, sample 2g+1 = (b1&15)*256 + b2.
  EXPECT_EQ(t[0], 0x00);
  // Sample 0 is 0x00*16 + (0x0F>>4) = 0. Sample 1 is (0x0F&15)*256 + 0xFF = 4095, the largest
  // 12-bit value.
  EXPECT_EQ(t[1], 0x0F);
  EXPECT_EQ(t[2], 0xFF);
  int16_t palabras[Bytes_Traza], muestras[Muestras_Traza];
  // The packed bytes go into 16-bit words, one byte per word, as the store keeps them.
  for (int i = 0; i < Bytes_Traza; ++i) palabras[i] = t[i];
  // The offset is added to every unpacked sample, whether it is zero, positive or negative.
  for (int16_t offset : {int16_t{0}, int16_t{320}, int16_t{-960}}) {
    Desempaquetar_Traza(palabras, muestras, offset);
    for (int i = 0; i < Muestras_Traza; ++i) ASSERT_EQ(muestras[i], m[i] + offset) << i;
  }
}

TEST(GLogs_ObtenerGrafica, OffsetsDeMuestrasYRetencionPorClase) {
  struct Caso {
    uint8_t clase, indicadores;
    int offset, offset_retencion;  // INT_MIN: no hold trace
  };
  const int sin = -100000;
  // Kinds 0, 1, 2 and 10 shift samples by 320 when bit 7 of the indicators is clear and by -960
  // when it is set. Kinds 6, 7 and 8 add nothing. Only kinds 1, 2 and 8 fill the second half with
  // a hold trace.
  const Caso casos[] = {
      {0, 0x00, 320, sin},   {10, 0x80, -960, sin}, {1, 0x80, -960, -960},
      {2, 0x00, 320, 320},   {8, 0x80, 0, 0},       {7, 0x80, 0, sin},
      {6, 0x00, 0, sin},
  };
  const auto principal = Muestras_Prueba(1), retencion = Muestras_Prueba(2);
  for (const Caso& c : casos) {
    auto s = Nuevo_Store();
    Poner_Grafica(*s, 0, 9, 3, 0, Empaquetar(Muestras_Prueba(3)));
    // The wanted key 5 sits between graphs with other keys. The hold trace comes from slot 2, the
    // graph right after it, even though that graph's key is 6.
    Poner_Grafica(*s, 1, 5, c.clase, c.indicadores, Empaquetar(principal));
    Poner_Grafica(*s, 2, 6, 3, 0, Empaquetar(retencion));
    auto r = std::make_unique<Tipo_Grafica>();
    // The 1234 fill shows which kinds leave the hold half untouched.
    for (int i = 0; i < 1024; ++i) r->Muestras[i] = 1234;
    ASSERT_EQ(Obtener_Grafica(*s, 5, *r, nullptr), 1);
    EXPECT_EQ(r->Clase, c.clase);
    for (int i = 0; i < 512; ++i) ASSERT_EQ(r->Muestras[i], principal[i] + c.offset) << int(c.clase);
    for (int i = 0; i < 512; ++i)
      ASSERT_EQ(r->Muestras[512 + i], c.offset_retencion == sin ? 1234 : retencion[i] + c.offset_retencion)
          << int(c.clase);
  }
}

TEST(GLogs_ObtenerGrafica, RetencionTrasLaUltimaGraficaQuedaACero) {
  auto s = Nuevo_Store();
  Poner_Grafica(*s, 0, 5, 1, 0, Empaquetar(Muestras_Prueba(1)));
  // Slot 1 lies past Num_Graficas, so neither its key nor its trace bytes may be used.
  s->Graficas[1].Clave = 0x77;  // a record past the count: nothing of meaning
  for (int i = 0; i < Bytes_Traza; ++i) s->Graficas[1].Muestras[i] = 0x55;
  auto r = std::make_unique<Tipo_Grafica>();
  for (int i = 0; i < 1024; ++i) r->Muestras[i] = 99;
  ASSERT_EQ(Obtener_Grafica(*s, 5, *r, nullptr), 1);
  // With no graph after the found one, the hold half is cleared to zero instead of being left as
  // 99.
  for (int i = 512; i < 1024; ++i) ASSERT_EQ(r->Muestras[i], 0) << i;
  // A key found only past the count is not found.
  EXPECT_EQ(Obtener_Grafica(*s, 0x77, *r, nullptr), 0);
}

TEST(GLogs_ObtenerGrafica, ConstelacionDeDoceGraficasEnValoresDeDosBits) {
  auto s = Nuevo_Store();
  Poner_Grafica(*s, 0, 1, 0, 0, std::vector<uint8_t>(768, 0xFF));
  for (int j = 0; j < 12; ++j) {
    std::vector<uint8_t> t(768);
    for (int i = 0; i < 768; ++i) t[i] = static_cast<uint8_t>(i * 7 + j * 13);
    // Only the first of the twelve graphs carries key 4. The eleven that follow are read by
    // position, whatever their keys.
    Poner_Grafica(*s, 1 + j, j == 0 ? 4 : 0x60 + j, j == 0 ? 4 : 3, 0, t);
  }
  // Filling with 9 shows that every byte of the constellation buffer is written.
  std::vector<uint8_t> c(Tam_Muestras_Constelacion, 9);
  auto r = std::make_unique<Tipo_Grafica>();
  r->Muestras[0] = 77;
  ASSERT_EQ(Obtener_Grafica(*s, 4, *r, c.data()), 1);
  EXPECT_EQ(r->Muestras[0], 77);  // a constellation fills no samples
  for (int j = 0; j < 12; ++j)
    for (int i = 0; i < 768; ++i) {
      const int v = static_cast<uint8_t>(i * 7 + j * 13);
      // Each trace byte becomes four 2-bit values, low bits first, at (trace * 768 + byte) * 4.
      const size_t p = (static_cast<size_t>(j) * 768 + i) * 4;
      ASSERT_EQ(c[p], v & 3);
      ASSERT_EQ(c[p + 1], (v >> 2) & 3);
      ASSERT_EQ(c[p + 2], (v >> 4) & 3);
      ASSERT_EQ(c[p + 3], (v >> 6) & 3);
    }

  // Near the end of the graphs the missing traces count as zeros.
  s->Num_Graficas = 5;
  ASSERT_EQ(Obtener_Grafica(*s, 4, *r, c.data()), 1);
  // The last value of the fourth trace (j = 3) is still written before the zero fill begins.
  EXPECT_EQ(c[4 * 768 * 4 - 1], ((static_cast<uint8_t>(767 * 7 + 3 * 13)) >> 6) & 3);
  for (size_t p = 4 * 768 * 4; p < c.size(); ++p) ASSERT_EQ(c[p], 0) << p;
}

TEST(GLogs_ObtenerGrafica, CopiaLosCamposDeLaPrimeraConLaClave) {
  auto s = Nuevo_Store();
  // Both graphs carry key 8; only slot 0, the first, must supply the copied fields.
  Poner_Grafica(*s, 0, 8, 5, 0x40, Empaquetar(Muestras_Prueba(1)), "PRIMERA");
  Poner_Grafica(*s, 1, 8, 0, 0, Empaquetar(Muestras_Prueba(2)), "SEGUNDA");
  Tipo_Grafica& g = s->Graficas[0];
  g.GPS = 1;
  g.Latitud = -4321;
  g.Longitud = 1234567;
  g.Frecuencia = 650000;
  std::strcpy(g.Nombre_Canal, "C43");
  std::strcpy(g.Nombre_Plan, "EUROPA");
  g.Ajustes.Clase5.Valor1 = 0xBEEF;
  g.Ajustes.Clase5.Bytes[6] = 0x42;
  g.Datos_Extra[21] = 0x99;
  auto r = std::make_unique<Tipo_Grafica>();
  ASSERT_EQ(Obtener_Grafica(*s, 8, *r, nullptr), 1);
  EXPECT_STREQ(r->Nombre, "PRIMERA");
  EXPECT_EQ(r->Indicadores, 0x40);
  EXPECT_EQ(r->GPS, 1);
  EXPECT_EQ(r->Latitud, -4321);
  EXPECT_EQ(r->Longitud, 1234567);
  EXPECT_EQ(r->Frecuencia, 650000u);
  EXPECT_STREQ(r->Nombre_Canal, "C43");
  EXPECT_STREQ(r->Nombre_Plan, "EUROPA");
  EXPECT_EQ(r->Ajustes.Clase5.Valor1, 0xBEEF);
  EXPECT_EQ(r->Ajustes.Clase5.Bytes[6], 0x42);
  EXPECT_EQ(r->Datos_Extra[21], 0x99);

  // No graph with the key: 0, and the record stays as it was.
  std::strcpy(r->Nombre, "INTACTO");
  // A key that no graph carries returns 0 and leaves the record as it was.
  EXPECT_EQ(Obtener_Grafica(*s, 9, *r, nullptr), 0);
  EXPECT_STREQ(r->Nombre, "INTACTO");
}

TEST(GLogs_Orden, GLogsPorNombreByteAByte) {
  auto s = Nuevo_Store();
  const char* nombres[] = {"beta", "Alfa", "\xC1rbol", "alfa", "Zulu", "alf", "beta2"};
  s->Num_GLogs = 7;
  for (int i = 0; i < 7; ++i) {
    std::strcpy(s->Tabla_GLogs[i].Nombre, nombres[i]);
    // The attribute records each name's starting index, so the check shows whole records moving,
    // not just names.
    s->Tabla_GLogs[i].Atributo = static_cast<uint8_t>(i);  // the whole record moves
  }
  s->OrdenaGLogs();
  // Bytes compare as unsigned values: capitals come before lowercase, a prefix comes before the
  // longer name, and 0xC1 comes last.
  const char* esperado[] = {"Alfa", "Zulu", "alf", "alfa", "beta", "beta2", "\xC1rbol"};
  const int atributo[] = {1, 4, 5, 3, 0, 6, 2};
  for (int i = 0; i < 7; ++i) {
    EXPECT_STREQ(s->Tabla_GLogs[i].Nombre, esperado[i]);
    EXPECT_EQ(s->Tabla_GLogs[i].Atributo, atributo[i]);
  }
}

TEST(GLogs_Orden, ClavesPorNombreDeLaUltimaGraficaConEllas) {
  auto s = Nuevo_Store();
  Poner_Grafica(*s, 0, 1, 0, 0, std::vector<uint8_t>(768), "ZZZ");
  Poner_Grafica(*s, 1, 2, 0, 0, std::vector<uint8_t>(768), "MMM");
  Poner_Grafica(*s, 2, 3, 0, 0, std::vector<uint8_t>(768), "BBB");
  // Key 1 is named by this later graph, so it sorts as "AAA", not "ZZZ".
  Poner_Grafica(*s, 3, 1, 0, 0, std::vector<uint8_t>(768), "AAA");  // key 1 again: this one counts
  s->Num_GLogs = 1;
  Tipo_GLog& g = s->Tabla_GLogs[0];
  std::memset(g.Claves, 0xFF, sizeof g.Claves);
  // Sorted by name this gives 1 (AAA), 3 (BBB), 2 (MMM). Key 42 has no graph and ends up after
  // them.
  const uint8_t claves[] = {2, 42, 3, 1};  // 42: no graph carries it
  std::memcpy(g.Claves, claves, 4);
  // The list ends at the first 0xFF, so this byte after it must stay 0.
  g.Claves[5] = 0;  // after the end of the list: untouched
  s->OrdenaGraficas(0);
  EXPECT_EQ(std::vector<uint8_t>(g.Claves, g.Claves + 6), (std::vector<uint8_t>{1, 3, 2, 42, 0xFF, 0}));
}
