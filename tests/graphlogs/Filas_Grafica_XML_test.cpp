// The rows of one graph in the SpreadsheetML file: how many by kind, three cells each, the x with
// one decimal, the level texts as the window's points give them, MER values from the samples in
// their shortest form, and the empty third cell.
#include "Filas_Grafica_XML.h"

#include <gtest/gtest.h>

#include <sstream>

#include "Entorno_Modelo.h"
#include "Escritor_SpreadsheetML.h"
#include "Lectura_SpreadsheetML.h"
#include "Numeros.h"

namespace {

using graficas_prueba::Grafica;

Grafica Rampa(Grafica g) {
  for (int k = 0; k < 512; ++k) g.Muestra(k, 32 * k + 1).Muestra_2(k, 32 * k + 16);
  return g;
}

// The graph as the only worksheet of a file, read back.
struct Fichero_Grafica : Entorno_Modelo {
  std::string bytes;
  Hoja_Leida Escribir(const Tipo_Grafica& g) {
    std::ostringstream f;
    Escritor_SpreadsheetML hoja(f);
    hoja.Cabecera();
    hoja.Abrir_Hoja("GLOG - G", Escritor_SpreadsheetML::kFilas_Graficas);
    Exporta_Grafica_XML(hoja, g, modelo);
    hoja.Cerrar_Hoja();
    hoja.Fin();
    bytes = f.str();
    EXPECT_EQ(Errores_Xmllint(bytes), "");
    std::string error;
    const auto hojas = Leer_SpreadsheetML(bytes, &error);
    EXPECT_EQ(error, "");
    return hojas.empty() ? Hoja_Leida{} : hojas.front();
  }
};

TEST(Filas_Grafica_XML, FilasDeTresCeldasPorClase) {
  struct Caso {
    int clase;
    Tipo_Grafica grafica;
    int filas;
    bool tercera;
  } casos[] = {
      {0, Rampa(Grafica(0).Frecuencia_kHz(474000).Span(200)), 512, false},
      {10, Rampa(Grafica(10).Frecuencia_kHz(474000).Span(200)), 512, false},
      {1, Rampa(Grafica(1).Frecuencia_kHz(474000).Span(200)), 512, true},
      {2, Rampa(Grafica(2).Frecuencia_kHz(474000).Span(200)), 512, true},
      {6, Rampa(Grafica(6).Unidad_Ecos(0).Rango(2)), 448, false},
      {9, Rampa(Grafica(9).Unidad_Ecos(1).Rango(1)), 512, false},
      {7, Rampa(Grafica(7).Frecuencia_kHz(474000).Rango(1).Portadora_Central(3000)), 448, false},
      {8, Rampa(Grafica(8).Frecuencia_kHz(474000).Rango(1).Portadora_Central(3000)), 448, true},
      {4, Rampa(Grafica(4)), 0, false},
      {3, Rampa(Grafica(3)), 0, false},
      {5, Rampa(Grafica(5)), 0, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.clase);
    Fichero_Grafica f;
    f.modelo.Lecturas = {};
    const Hoja_Leida hoja = f.Escribir(c.grafica);
    EXPECT_EQ(hoja.nombre, "GLOG - G");
    ASSERT_EQ(hoja.filas.size(), size_t(c.filas));
    const Lecturas_Grafica& p = f.modelo.Lecturas;
    const bool mer = c.clase == 7 || c.clase == 8;
    for (int i = 0; i < c.filas; ++i) {
      const auto& fila = hoja.filas[size_t(i)];
      ASSERT_EQ(fila.size(), 3u) << i;
      EXPECT_EQ(fila[0], Formatear_Real(p.Valores_X[i], 1)) << i;
      if (!mer) { EXPECT_EQ(fila[1], p.Textos_Nivel[i]) << i; }
      if (!mer && c.tercera) { EXPECT_EQ(fila[2], p.Textos_Nivel_Hold[i]) << i; }
      if (!c.tercera) { EXPECT_EQ(fila[2], "") << i; }
    }
  }
}

TEST(Filas_Grafica_XML, LosValoresMERSonLasMuestrasEnDBEnSuFormaMasCorta) {
  // Sample 18 is 739 (23.09375 dB) and 399 is 960 (30 dB): rows 18 and 20 carry 739, the last five
  // 960; the second trace is a sample's half-step above.
  Grafica g = Rampa(Grafica(8).Frecuencia_kHz(474000).Rango(1).Portadora_Central(3000));
  g.Muestra(18, 739).Muestra(399, 960).Muestra_2(19, -5);
  Fichero_Grafica f;
  const Hoja_Leida hoja = f.Escribir(g);
  ASSERT_EQ(hoja.filas.size(), 448u);
  const std::pair<int, std::vector<std::string>> filas[] = {
      {0, {"0.03125", "0.5"}},         {18, {"23.09375", "18.5"}},    {19, {"19.03125", "-0.15625"}},
      {20, {"23.09375", "18.5"}},      {21, {"19.03125", "-0.15625"}}, {38, {"36.03125", "36.5"}},
      {39, {"37.03125", "37.5"}},      {40, {"36.03125", "36.5"}},    {443, {"30", "399.5"}},
      {447, {"30", "399.5"}},
  };
  for (const auto& [fila, valores] : filas) {
    SCOPED_TRACE(fila);
    EXPECT_EQ(hoja.filas[size_t(fila)][1], valores[0]);
    EXPECT_EQ(hoja.filas[size_t(fila)][2], valores[1]);
  }
  for (int r = 443; r < 448; ++r) EXPECT_EQ(hoja.filas[size_t(r)][1], "30") << r;
  // A row is five lines: its start, three cells and its end.
  const std::string fila_0 = "<Row ss:AutoFitHeight=\"0\" ss:Height=\"12.75\">\r\n"
                             "<Cell ss:StyleID=\"s64\"><Data ss:Type=\"String\"><![CDATA[" +
                             hoja.filas[0][0] +
                             "]]></Data></Cell>\r\n"
                             "<Cell ss:StyleID=\"s64\"><Data ss:Type=\"String\"><![CDATA[0.03125]]></Data></Cell>\r\n"
                             "<Cell ss:StyleID=\"s64\"><Data ss:Type=\"String\"><![CDATA[0.5]]></Data></Cell>\r\n"
                             "</Row>\r\n";
  EXPECT_NE(f.bytes.find(fila_0), std::string::npos);
}

}  // namespace
