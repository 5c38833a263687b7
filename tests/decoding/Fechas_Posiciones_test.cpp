#include "Fechas_Posiciones.h"

#include <gtest/gtest.h>

namespace {

TEST(Fechas_Posiciones, FechaYHoraNorteamericanas) {
  EXPECT_EQ(Fecha_Mostrada("25/12/2018", true), "12/25/2018");
  EXPECT_EQ(Fecha_Mostrada("25/12/2018", false), "25/12/2018");
  EXPECT_EQ(Fecha_Mostrada("25/1", true), "1/25/");  // a short date gives the pieces it has
  struct {
    const char* hora;
    const char* mostrada;
  } casos[] = {
      {"00:05", "12:05 a.m."}, {"09:30", "09:30 a.m."}, {"12:00", "12:00 p.m."},
      {"13:45", "1:45 p.m."},  {"23:59", "11:59 p.m."}, {"0:07", "0:07 a.m."},
      {"22:5", "10:5 p.m."},
      // Not a time: shown as stored rather than failing.
      {"1345", "1345"},        {":30", ":30"},          {"ab:30", "ab:30"},
      {"", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.hora);
    EXPECT_EQ(Hora_Mostrada(c.hora, true), c.mostrada);
    EXPECT_EQ(Hora_Mostrada(c.hora, false), c.hora);
  }
}

// Positions pass through single precision, which shows in the sixth decimal.
TEST(Fechas_Posiciones, PosicionesConHemisferio) {
  EXPECT_EQ(Latitud_Mostrada(42123456), "N42.123455");
  EXPECT_EQ(Latitud_Mostrada(-3703790), "S3.703790");
  EXPECT_EQ(Longitud_Mostrada(-122419416), "W122.419418");
  EXPECT_EQ(Longitud_Mostrada(2173400), "E2.173400");
  EXPECT_EQ(Longitud_Mostrada(0), "0.000000");
  EXPECT_EQ(Latitud_Mostrada(-1), "S0.000001");
  EXPECT_EQ(Latitud_Mostrada(Sin_Posicion_GPS), "----");
  EXPECT_EQ(Longitud_Mostrada(0x0FFFFFFF), "----");
}

// The same digits as the letter form, the southern and western hemispheres as negative numbers.
TEST(Fechas_Posiciones, GradosConSignoParaElMapa) {
  EXPECT_EQ(Grados_Con_Signo(42123456), "42.123455");
  EXPECT_EQ(Grados_Con_Signo(-3703790), "-3.703790");
  EXPECT_EQ(Grados_Con_Signo(-122419416), "-122.419418");
  EXPECT_EQ(Grados_Con_Signo(0), "0.000000");
  EXPECT_EQ(Grados_Con_Signo(-1), "-0.000001");
  EXPECT_EQ(Grados_Con_Signo(Sin_Posicion_GPS), std::nullopt);
}

}  // namespace
