/*
 * Checks the text forms of a graph's date, time and position: with the US flag, times become
 * 12-hour a.m/p.m and day and month swap; positions get a hemisphere letter and six decimals, or
 * "----" when absent.
 */
#include "Textos_Fecha_Posicion.h"

#include <gtest/gtest.h>

namespace {

TEST(Textos_Fecha_Posicion, FechaYHoraNorteamericanas) {
  struct Caso {
    std::string hora, usa;
  } casos[] = {{"00:00", "12:00 a.m"}, {"00:15", "12:15 a.m"}, {"09:30", "09:30 a.m"}, {"12:00", "12:00 p.m"},
               {"13:05", "1:05 p.m"},  {"23:59", "11:59 p.m"}, {"xx:30", "xx:30"},     {"1230", "1230"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.hora);
    // Hour 00 reads 12 a.m and 13 reads 1 p.m without a leading zero, yet 09 keeps its zero;
    // malformed times pass unchanged.
    EXPECT_EQ(Corrige_Hora(c.hora, true), c.usa);
    EXPECT_EQ(Corrige_Hora(c.hora, false), c.hora);
  }
  EXPECT_EQ(Corrige_Fecha("05/03/2009", true), "03/05/2009");
  EXPECT_EQ(Corrige_Fecha("05/03/2009", false), "05/03/2009");
}

TEST(Textos_Fecha_Posicion, Posiciones) {
  struct Caso {
    int32_t latitud, longitud;
    const char *texto_latitud, *texto_longitud;
  } casos[] = {
      {40416775, -3703790, "N40.416775", "W3.703790"},
      {123456789, -179999999, "N123.456787", "W180.000000"},  // single precision
      {-33868820, 151209290, "S33.868820", "E151.209290"},
      {0, 0, "0.000000", "0.000000"},
      {Sin_Posicion_GPS, Sin_Posicion_GPS, "----", "----"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto_latitud);
    EXPECT_EQ(Corrige_Latitud(c.latitud), c.texto_latitud);
    EXPECT_EQ(Corrige_Longitud(c.longitud), c.texto_longitud);
    // Only Sin_Posicion_GPS counts as no position; 0,0 is a real one.
    EXPECT_EQ(Tiene_Posicion(c.latitud), c.latitud != Sin_Posicion_GPS);
  }
}

}  // namespace
