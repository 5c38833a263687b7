// The channel-plan download from the simulated meter, through the real serial code.
#include <gtest/gtest.h>

#include "Entorno_Medidor.h"
#include "Progreso.h"
#include "apoyo_planes.h"

namespace {
// Every test starts connected to the simulated meter, with a version string fixed before the link
// is made.
class Descarga_Planes : public Prueba_Medidor {
 protected:
  void SetUp() override {
    Prueba_Medidor::SetUp();
    Conexion->Version_Medidor = "1.30.00002";
    ASSERT_TRUE(Conectar());
  }
  void TearDown() override {
    // The progress object is shared by all tests, so a cancel hook one test sets must not fire in
    // the next.
    Progreso_Lectura().Al_Avanzar = nullptr;
    Prueba_Medidor::TearDown();
  }
  static Progreso_Sin_Ventana& Progreso_Lectura() {
    // The cast holds only while the window registered for plan reads is a Progreso_Sin_Ventana.
    return static_cast<Progreso_Sin_Ventana&>(Progreso(Ventana_Transferencia::Lectura_Planes));
  }

  // Serves the set as the meter keeps it: header and plan records in bank 0x1E, each plan's
  // channels at its own address (bank 0x1E or 0x1F).
  void Servir(const Conjunto_Prueba& c) {
    // Bank 0x1E starts at offset 0 with the header, followed directly by one record per plan.
    Medidor->Poner_Memoria(0x1E, 0, c.Cabecera() + c.Registros_Planes());
    for (const Plan_Prueba& p : c.planes) {
      Bytes canales;
      for (const Canal_Prueba& canal : p.canales) canales = canales + Bytes_Canal(canal);
      // A plan address packs bank and offset: 0x1E0590 puts its channels in bank 0x1E at offset
      // 0x0590. Plans with no channels write nothing.
      if (!canales.empty())
        Medidor->Poner_Memoria(static_cast<uint8_t>(p.direccion >> 16),
                               static_cast<uint16_t>(p.direccion), canales);
    }
  }

  // Nineteen channels (reads of 8, 8 and 3), a user plan, and a satellite plan in bank 0x1F.
  static Conjunto_Prueba Conjunto_Medidor() {
    Conjunto_Prueba c;
    c.version = 0x0175;
    c.zona = 0;
    // Channel records are 26 bytes, so MIO starts right after CCIR's 19 channels, at 0x0590 + 494
    // = 0x077E.
    c.planes.push_back({0, "CCIR", 0x1E0590, Canales_Prueba(19), {5, 6}});
    c.planes.push_back({1, "MIO", 0x1E0590 + 19 * 26, Canales_Prueba(2, 500000), {0, 0}});
    c.planes.push_back({2, "ASTRA", 0x1F0000, Canales_Prueba(10, 1100000), {0, 0}});
    return c;
  }

  Carpeta_Temporal carpeta;
};
}  // namespace

TEST_F(Descarga_Planes, Downloaded_Set_Saves_As_A_Byte_Exact_Plan_File) {
  Conjunto_Prueba c = Conjunto_Medidor();
  Servir(c);
  auto store = Store_Vacio();
  ASSERT_TRUE(store->Descargar());
  EXPECT_EQ(store->Num_Planes, 3u);
  // 19 + 2 + 10 channels across the three plans.
  EXPECT_EQ(store->Num_Canales, 31u);
  // The version word 0x0175 is 373 in decimal, which shows as "3.73".
  EXPECT_EQ(store->Version, "3.73");
  EXPECT_EQ(store->Planes_Terrestres, 2u);
  EXPECT_EQ(store->Canales_Satelite, 10u);
  // Bar 0 counts plans and bar 1 counts channels, and both end full.
  EXPECT_EQ(Progreso_Lectura().Maximo[0], 3);
  EXPECT_EQ(Progreso_Lectura().Posicion[0], 3);
  EXPECT_EQ(Progreso_Lectura().Maximo[1], 31);
  EXPECT_EQ(Progreso_Lectura().Posicion[1], 31);
  EXPECT_FALSE(Progreso_Lectura().Abierto);

  Poner_Identidad(store->Identidad, "03/04/2025", "09:15", "Q7X", "1.30.00002", "00112233445566");
  ASSERT_EQ(store->Guardar_Fichero(carpeta.Ruta("medidor.C7X")), 1);
  // The file holds the magic text, then the identity, then the same header, plan records and
  // channel records the meter served.
  Bytes esperado = Texto_Bytes("Q7X PLANESCANALES1") +
                   Bytes_Identidad("03/04/2025", "09:15", "Q7X", "1.30.00002", "00112233445566") +
                   c.Cabecera() + c.Registros_Planes() + c.Registros_Canales();
  EXPECT_EQ(Leer_Fichero(carpeta.Ruta("medidor.C7X")), esperado);

  auto leido = Store_Vacio();
  ASSERT_EQ(leido->Abrir_Fichero(carpeta.Ruta("medidor.C7X"), ""), 1);
  EXPECT_EQ(Volcado(*leido), Volcado(*store));
}

TEST_F(Descarga_Planes, Header_With_201_Plans_Reads_No_Plan) {
  Conjunto_Prueba c;
  for (int i = 0; i < 201; ++i) c.planes.push_back({0, "P", 0x1E0590, {}, {0, 0}});
  Servir(c);
  Medidor->Borrar_Tramas();
  auto store = Store_Vacio();
  EXPECT_FALSE(store->Descargar());
  EXPECT_EQ(store->Num_Planes, 0u);
  // Exactly 200 plans are accepted; with 201, only the header is read and no plans are kept.
  EXPECT_EQ(Medidor->Tramas().size(), 1u);  // the header read only

  c.planes.pop_back();
  Servir(c);
  auto doscientos = Store_Vacio();
  EXPECT_TRUE(doscientos->Descargar());
  EXPECT_EQ(doscientos->Num_Planes, 200u);
}

TEST_F(Descarga_Planes, Counts_Beyond_The_Plan_Area_Are_Refused) {
  Conjunto_Prueba c = Conjunto_Medidor();
  Servir(c);
  // The satellite plan claims more channels than bank 0x1F holds.
  Medidor->Poner_Memoria(0x1E, 16 + 2 * 22, Bytes{0xD9, 0x09});  // 2521
  auto store = Store_Vacio();
  EXPECT_FALSE(store->Descargar());
  // A refused count leaves both totals at zero.
  EXPECT_EQ(store->Num_Planes, 0u);
  EXPECT_EQ(store->Num_Canales, 0u);
}

TEST_F(Descarga_Planes, Cancel_Or_A_Silent_Meter_Ends_The_Download) {
  Servir(Conjunto_Medidor());
  Progreso_Lectura().Al_Avanzar = [](int posicion, int barra) {
    // Position 8 on the channel bar is the end of the first 8-channel read, after all three plan
    // records have been read.
    if (barra == 1 && posicion == 8) Progreso_Lectura().Cancelar();
  };
  auto store = Store_Vacio();
  EXPECT_FALSE(store->Descargar());
  EXPECT_EQ(store->Num_Planes, 3u);  // the plans read so far stay
  EXPECT_FALSE(Progreso_Lectura().Abierto);

  Progreso_Lectura().Al_Avanzar = nullptr;
  Medidor->Poner_Fallo(Fallo::Silencio);
  auto callado = Store_Vacio();
  EXPECT_FALSE(callado->Descargar());
}
