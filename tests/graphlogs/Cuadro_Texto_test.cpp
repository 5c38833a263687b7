/*
 * Checks Poner_Cuadro_Texto end to end: two boxes drawn on a chart are read back from the workbook
 * model, the first fully (kind, place, size, text, text size, no line or fill), the second by kind
 * and text size.
 */
#include "Cuadro_Texto.h"

#include <gtest/gtest.h>

#include "Carpeta_Prueba.h"

namespace {

TEST(Cuadro_Texto, CajaSinBordeNiFondoEnElGrafico) {
  Carpeta_Prueba carpeta;
  Excel::Application excel = Excel::Crear_Aplicacion({.carpeta_libros = carpeta.Ruta()});
  excel.Workbooks().Add();
  Excel::Workbook libro = excel.Workbooks().Item(1);
  Excel::Chart grafico = libro.Charts().Add();
  // Arguments after the shape go text size, height, width, top, left: 10, 60, 130, 484, 475 as the
  // checks below read them.
  Poner_Cuadro_Texto("Nivel=60.2 dBuV\nC/N=30.0 dB", Excel::msoShapeRoundedRectangle, 10, 60, 130, 484, 475,
                     grafico.Shapes());
  Poner_Cuadro_Texto("SP 20.0 MHz", Excel::msoShapeRectangle, 8, 20, 90, 10, 5, grafico.Shapes());
  // The chart's shapes are read from the model's first sheet.
  const auto& formas = libro.Modelo().hojas.front()->formas;
  ASSERT_EQ(formas.size(), 2u);
  const Forma& f = formas[0];
  EXPECT_EQ(f.tipo, Tipo_Forma::Rectangulo_Redondeado);
  EXPECT_EQ(f.izquierda, 475);
  EXPECT_EQ(f.arriba, 484);
  EXPECT_EQ(f.ancho, 130);
  EXPECT_EQ(f.alto, 60);
  EXPECT_EQ(f.texto, "Nivel=60.2 dBuV\nC/N=30.0 dB");
  EXPECT_EQ(f.tamanho_texto, 10);
  EXPECT_EQ(f.transparencia_linea, 1);
  EXPECT_EQ(f.transparencia_relleno, 1);
  EXPECT_EQ(formas[1].tipo, Tipo_Forma::Rectangulo);
  EXPECT_EQ(formas[1].tamanho_texto, 8);
  // A worksheet takes no drawn shapes: the layer's error reaches the export.
  EXPECT_THROW(Poner_Cuadro_Texto("x", 1, 8, 10, 10, 0, 0, libro.Worksheets().Item(1).Shapes()), Error_Ofimatica);
  excel.Quit();
}

}  // namespace
