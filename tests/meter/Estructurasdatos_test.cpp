#include "Estructurasdatos.h"

#include <gtest/gtest.h>

namespace {

struct Caso_Codigo {
  Tabla_Textos tabla;
  int codigo;
  const char* texto;
};

// The entries a decoder is most likely to get wrong: the tables whose order is not the obvious
// one, the last ("Auto") entry of each, and the neighbouring tables that look alike.
TEST(Tablas_Parametros, TextosQueLaDecodificacionNoPuedeConfundir) {
  const Caso_Codigo casos[] = {
      {Textos_FFT_T2, 2, "4K"},              // not ordered by size
      {Textos_FFT_T2, 3, "1K"},
      {Textos_FFT_T2, 6, "Auto"},
      {Textos_FFT, 1, "8K"},
      {Textos_Offset_Octavos, 1, "1/8"},     // eighths among the sixths
      {Textos_Offset_Octavos, 5, "-1/8"},
      {Textos_Offset_Octavos, 6, "-1/6"},
      {Textos_Offset_Octavos, 9, "Auto"},
      {Textos_Offset, 4, "-1/6"},            // same code, other table, other text
      {Textos_Offset, 7, "Auto"},
      {Textos_Tasa_Codigo, 0, "Auto"},       // "Auto" first here, last elsewhere
      {Textos_Tasa_Codigo, 5, "7/8"},
      {Textos_Intervalo_Guarda, 4, "Auto"},
      {Textos_Intervalo_Guarda_T2, 4, "1/128"},
      {Textos_Intervalo_Guarda_T2, 6, "19/256"},
      {Textos_Intervalo_Guarda_T2, 7, "Auto"},
      {Textos_Constelacion, 0, "4 QAM"},
      {Textos_Constelacion, 5, "256 QAM"},
      {Textos_Inversion, 0, "On"},
      {Textos_Inversion_C, 1, "Off"},
      {Textos_Anexo_J83, 1, "J.83-A/C"},
      {Textos_OFF_ON, 0, "OFF"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(Texto_Parametro(c.tabla, c.codigo), c.texto) << "code " << c.codigo;
}

// A code the meter should not send reads as an empty text, never past the end of the table.
TEST(Tablas_Parametros, CodigoFueraDeLaTablaDaTextoVacio) {
  for (const auto& t : Tablas_Parametros) {
    EXPECT_EQ(Texto_Parametro(t.Textos, static_cast<int>(t.Textos.size())), "") << t.Nombre;
    EXPECT_EQ(Texto_Parametro(t.Textos, 255), "") << t.Nombre;
    EXPECT_EQ(Texto_Parametro(t.Textos, -1), "") << t.Nombre;
  }
}

// The walkable list keeps the customary order and sizes, so a caller that picks a table by its
// place gets the right one.
TEST(Tablas_Parametros, ListaEnSuOrdenConSusTamanos) {
  const std::pair<const char*, size_t> esperado[] = {
      {"Textos_FFT", 3},          {"Textos_Inversion", 3},      {"Textos_Intervalo_Guarda", 5},
      {"Textos_Offset", 8},       {"Textos_Offset_Octavos", 10}, {"Textos_Constelacion", 7},
      {"Textos_Inversion_C", 3},  {"Textos_Anexo_J83", 3},      {"Textos_OFF_ON", 2},
      {"Textos_Tasa_Codigo", 6},  {"Textos_FFT_T2", 7},         {"Textos_Intervalo_Guarda_T2", 8},
  };
  ASSERT_EQ(Tablas_Parametros.size(), std::size(esperado));
  for (size_t i = 0; i < std::size(esperado); ++i) {
    EXPECT_EQ(Tablas_Parametros[i].Nombre, esperado[i].first);
    EXPECT_EQ(Tablas_Parametros[i].Textos.size(), esperado[i].second) << esperado[i].first;
  }
}

TEST(Constantes, UnidadesYAlimentacion) {
  EXPECT_EQ(Nombres_Unidades[1], "dBmV");
  EXPECT_EQ(Offset_Unidades[2], 108.75);
  EXPECT_EQ(Offset_Unidades_Enteros[2], 108);  // the whole-number offset is truncated
  EXPECT_EQ(Alimentacion[3], "24V");
  EXPECT_EQ(Alimentacion[4], "");  // unused code
  EXPECT_EQ(Alimentacion[5], "13V + 22KHz");
  EXPECT_EQ(Alimentacion[6], "18V + 22KHz");
}

TEST(Constantes, BandaSCRPorIdioma) {
  struct {
    const char* idioma;
    int banda;
    const char* texto;
  } casos[] = {
      {"de", 1, "SCR1 - 1178"}, {"es", 1, "SCR1 - 1680"}, {"it", 1, "SCR1 - 1210"},
      {"it", 4, "SCR4 - 2040"}, {"en", 8, "SCR8 - 1210"}, {"de", 8, "SCR8 - 1892"},
      {"es", 0, ""},            {"es", 9, ""},            {"ru", 5, "SCR5 - 1680"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(Texto_Banda_SCR(Textos_SCR_Idioma(c.idioma), c.banda), c.texto)
        << c.idioma << " band " << c.banda;
}

}  // namespace
