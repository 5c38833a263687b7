/*
 * Tests the antenna loader against a simulated meter: each of two records must go out as one
 * 102-byte frame, the progress window must close at its maximum, and record lengths that cannot
 * make a valid frame must be refused. The fixture attaches a windowless progress sink, connects,
 * then clears the recorded frames so that only the load's frames are checked.
 */
#include "K.h"

#include <gtest/gtest.h>

#include "Entorno_Medidor.h"
#include "Progreso.h"

namespace {
using Bytes = std::vector<uint8_t>;

Tantena Antena(const std::string& nombre, uint8_t semilla, uint8_t longitud = 95) {
  Tantena a;
  a.Longitud = longitud;
  a.Tipo = 1;
  a.Nombre = nombre;
  for (int i = 0; i < Tam_Datos_Antena; ++i) a.Datos[i] = uint8_t(semilla + i * 3);
  return a;
}
}  // namespace

class Carga_Antenas : public Prueba_Medidor {
 protected:
  Progreso_Sin_Ventana Ventana;

  void SetUp() override {
    Prueba_Medidor::SetUp();
    Poner_Progreso(Ventana_Transferencia::Progreso, &Ventana);
    ASSERT_TRUE(Conectar());
    Medidor->Borrar_Tramas();
  }
  void TearDown() override {
    // Detached before the base teardown so later tests never report to this fixture's window.
    Poner_Progreso(Ventana_Transferencia::Progreso, nullptr);
    Prueba_Medidor::TearDown();
  }
};

TEST_F(Carga_Antenas, TramasDe102BytesAcabanEnLaComprobacion) {
  TAntenas antenas;
  Tantena imagen[2] = {Antena("YAGI", 7), Antena("PANELXXXXL", 100)};
  const int64_t t0 = Milisegundos_Ahora();
  ASSERT_TRUE(antenas.Cargar(imagen));
  EXPECT_GE(Milisegundos_Ahora() - t0, 11000);

  const auto tramas = Medidor->Tramas();
  ASSERT_EQ(tramas.size(), 2u);
  for (int n = 0; n < 2; ++n) {
    // Byte 6 is 0 for the first table and 0x80 for the second.
    Bytes esperada = {0x02, 100, 'P', 'R', 0x08, 0x08, uint8_t(0x80 * n), 0xBA, 95, 0, 1};
    Bytes nombre(9, 0);
    // The name is cut to 8 characters and padded with zeros to 9 bytes, so "PANELXXXXL" keeps
    // "PANELXXX".
    std::copy_n(imagen[n].Nombre.begin(), std::min<size_t>(imagen[n].Nombre.size(), 8), nombre.begin());
    esperada.insert(esperada.end(), nombre.begin(), nombre.end());
    esperada.insert(esperada.end(), imagen[n].Datos, imagen[n].Datos + 80);
    esperada.push_back(0xCA);
    uint8_t x = 0;
    // The check byte is the XOR of every byte from index 7 through the 0xCA marker: 11 + 9 + 80 +
    // 1 + 1 = 102 bytes.
    for (size_t i = 7; i < esperada.size(); ++i) x ^= esperada[i];
    esperada.push_back(x);
    ASSERT_EQ(esperada.size(), 102u);
    EXPECT_EQ(tramas[n], esperada) << "table " << n;
  }
  EXPECT_EQ(tramas[1][11 + 7], 'X');  // 8 characters of the name, then a NUL
  EXPECT_EQ(tramas[1][11 + 8], 0);

  EXPECT_FALSE(Ventana.Abierto);
  EXPECT_EQ(Ventana.Ultimo_Inicio.Texto, "Loading antennas configurations");
  EXPECT_EQ(Ventana.Ultimo_Inicio.Anclaje, Anclaje_Progreso::Ventana_Antenas);
  EXPECT_EQ(Ventana.Maximo[0], 4);
  EXPECT_EQ(Ventana.Posicion[0], 4);
}

TEST_F(Carga_Antenas, LongitudQueNoDaUnaTramaValidaSeRechaza) {
  struct Caso {
    uint8_t longitud;
    bool valida;
  };
  // 245 gives a frame of 252 bytes; a record shorter than its fixed parts cannot be built.
  for (Caso c : {Caso{245, true}, Caso{246, false}, Caso{15, true}, Caso{14, false}}) {
    EXPECT_EQ(TAntenas::Registro_Antena(Antena("a", 1, c.longitud)).size(), c.valida ? c.longitud : 0u)
        << int(c.longitud);
  }
  Bytes largo = TAntenas::Registro_Antena(Antena("a", 1, 245));
  // Past the 13 fixed bytes and 80 data bytes, a long record is zero up to its last two bytes.
  EXPECT_TRUE(std::all_of(largo.begin() + 13 + 80, largo.end() - 2, [](uint8_t b) { return b == 0; }));

  TAntenas antenas;
  Tantena imagen[2] = {Antena("A", 1), Antena("B", 2, 246)};
  EXPECT_FALSE(antenas.Cargar(imagen));
  EXPECT_FALSE(Ventana.Abierto);
  // After the wait only the first, valid record has gone out, so records are sent in order until
  // one is refused.
  Pausar(1000);
  EXPECT_EQ(Medidor->Tramas().size(), 1u);
}
