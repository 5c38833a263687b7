// The drawing geometry against its formulas: grids, traces with their clamps, the MER stretch,
// the zoom panels and the constellation.
#include "Geometria_Grafica.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Graficas_Prueba.h"

namespace {

using graficas_prueba::Nivel;

std::vector<int16_t> Traza(int valor) { return std::vector<int16_t>(512, int16_t(valor)); }

// Reference 80 dBuV, 10 dB per division: the bottom line (row 300) is 20 dBuV.
TEST(Geometria, TrazaDeEspectroConSusTopes) {
  for (int alto : {250, 300}) {
    SCOPED_TRACE(alto);
    std::vector<int16_t> m = Traza(Nivel(60));  // row 100
    m[3] = Nivel(20);                             // the bottom line: row 300
    m[102] = Nivel(80);                           // the reference: row 0, shown at column 100
    m[202] = Nivel(95);                           // above the image: kept
    m[302] = Nivel(-40);                          // far below
    m[303] = Nivel(21);                           // within the lowest division: row 295
    const std::vector<QPoint> t = Traza_Espectro(m.data(), 80, 10, alto);
    ASSERT_EQ(t.size(), 510u);
    EXPECT_EQ(t[0], QPoint(0, alto));
    EXPECT_EQ(t[1], QPoint(0, std::min(300, alto)));
    EXPECT_EQ(t[2], QPoint(1, std::min(300, alto)));  // column 1 shows sample 3 again
    EXPECT_EQ(t[101], QPoint(100, 0));
    EXPECT_EQ(t[201], QPoint(200, -75));
    EXPECT_EQ(t[301], QPoint(300, alto));
    EXPECT_EQ(t[302], QPoint(301, std::min(295, alto)));
    EXPECT_EQ(t[150], QPoint(149, 100));
    EXPECT_EQ(t.back(), QPoint(508, 100));
  }
  // 5 dB per division: 10 pixels per dB from 50 dBuV on row 0.
  std::vector<int16_t> m = Traza(1521);  // 47.53125 dBuV: row 24.6875
  const std::vector<QPoint> t = Traza_Espectro(m.data(), 50, 5, 300);
  EXPECT_EQ(t[10].y(), 24);
}

TEST(Geometria, TrazasDeEcos) {
  struct Caso {
    int clase, cero, alto, ultima;
  } casos[] = {{6, 800, 250, 447}, {9, 960, 300, 511}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.clase);
    std::vector<int16_t> m = Traza(c.cero - 32 * 10);  // 10 dB down: row 100
    m[0] = int16_t(c.cero);                           // 0 dB at the top, columns 0 and 1
    m[99] = int16_t(c.cero - 32 * 15 - 16);           // 15.5 dB down, shown at column 100
    m[200] = 0;                                        // below the area
    m[300] = int16_t(c.cero + 16);                     // above the top
    const std::vector<QPoint> t = Traza_Ecos(m.data(), c.clase);
    ASSERT_EQ(int(t.size()), c.ultima + 2);
    EXPECT_EQ(t[0], QPoint(0, c.alto));
    EXPECT_EQ(t[1], QPoint(0, 0));
    EXPECT_EQ(t[2], QPoint(1, 0));
    EXPECT_EQ(t[101], QPoint(100, 155));
    EXPECT_EQ(t[202], QPoint(201, c.alto));
    EXPECT_EQ(t[302], QPoint(301, -5));
    EXPECT_EQ(t.back(), QPoint(c.ultima, 100));
  }
}

TEST(Geometria, EstiramientoDeLaTrazaMER) {
  const auto& e = Estiramiento_MER();
  EXPECT_EQ(e[1], 1);
  EXPECT_EQ(e[0], e[1]);
  // Every twentieth column takes the sample before again.
  EXPECT_EQ(e[19], 19);
  EXPECT_EQ(e[20], 18);
  EXPECT_EQ(e[21], 19);
  EXPECT_EQ(e[39], 37);
  EXPECT_EQ(e[40], 36);
  // 400 samples over 448 columns, never past the last one.
  EXPECT_EQ(*std::max_element(e.begin(), e.end()), 399);
  EXPECT_EQ(std::vector<int>(e.begin() + 440, e.end()), (std::vector<int>{396, 397, 398, 399, 399, 399, 399, 399}));

  // The trace: 10 pixels per dB below the top of the scale, down to row 250.
  std::vector<int16_t> m = Traza(30 * 32);
  m[1] = 40 * 32;   // columns 0, 1 and 2 (column c shows the value of column c - 1)
  m[18] = 20 * 32;  // row 200
  m[19] = 0;        // below the area
  const std::vector<QPoint> t = Traza_MER(m.data(), 40);
  ASSERT_EQ(t.size(), 449u);
  EXPECT_EQ(t[0], QPoint(0, 0));
  EXPECT_EQ(t[1], QPoint(0, 0));
  EXPECT_EQ(t[2], QPoint(1, 0));
  EXPECT_EQ(t[3], QPoint(2, 0));
  // Column c shows the stretched value of column c - 1: samples 18, 19, 18, 19.
  EXPECT_EQ(t[20], QPoint(19, 200));
  EXPECT_EQ(t[21], QPoint(20, 250));
  EXPECT_EQ(t[22], QPoint(21, 200));
  EXPECT_EQ(t[23], QPoint(22, 250));
  EXPECT_EQ(t.back(), QPoint(447, 100));
}

TEST(Geometria, PanelesDelZoom) {
  std::vector<int16_t> alto = Traza(Nivel(200)), bajo = Traza(Nivel(-100)), medio = Traza(Nivel(70)),
                       medio_bajo = Traza(Nivel(30));
  const std::vector<QPoint> sup_alto = Traza_Zoom_Superior(alto.data(), 90);
  const std::vector<QPoint> sup_bajo = Traza_Zoom_Superior(bajo.data(), 90);
  const std::vector<QPoint> inf_alto = Traza_Zoom_Inferior(alto.data(), 60);
  const std::vector<QPoint> inf_bajo = Traza_Zoom_Inferior(bajo.data(), 60);
  ASSERT_EQ(sup_alto.size(), 510u);
  EXPECT_EQ(sup_alto.back().x(), 509);
  for (size_t i = 0; i < sup_bajo.size(); ++i) {
    EXPECT_EQ(sup_bajo[i].y(), 140) << i;
    EXPECT_LT(sup_alto[i].y(), 0) << i;
    EXPECT_EQ(inf_alto[i].y(), 158) << i;
    EXPECT_EQ(inf_bajo[i].y(), 299) << i;
  }
  // 3.5 pixels per dB below each reference: 70 dBuV is 20 dB under 90, 30 dBuV 10 dB over 60 - 40.
  EXPECT_EQ(Traza_Zoom_Superior(medio.data(), 90)[5].y(), 70);
  EXPECT_EQ(Traza_Zoom_Inferior(medio_bajo.data(), 60)[5].y(), 265);
  // Column i - 2 shows sample i.
  std::vector<int16_t> pico = Traza(Nivel(50));
  pico[100] = Nivel(90);
  EXPECT_EQ(Traza_Zoom_Superior(pico.data(), 90)[98], QPoint(98, 0));
}

TEST(Geometria, Rejillas) {
  const std::vector<Segmento> ecos = Rejilla_Image1(9, false, 300);
  ASSERT_EQ(ecos.size(), 14u);
  EXPECT_EQ(ecos[5], (Segmento{64, 0, 64, 300}));
  EXPECT_EQ(ecos.back(), (Segmento{576, 0, 576, 300}));
  const std::vector<Segmento> espectro = Rejilla_Image1(0, false, 250);
  EXPECT_EQ(espectro[0], (Segmento{0, 50, 512, 50}));
  EXPECT_EQ(espectro.back(), (Segmento{459, 0, 459, 250}));
  // The dotted rows: on a Q9X spectrum only.
  auto punteadas = [](const std::vector<Segmento>& r) {
    return std::count_if(r.begin(), r.end(), [](const Segmento& s) { return s.Punteado; });
  };
  for (int clase : {0, 1, 10}) EXPECT_EQ(punteadas(Rejilla_Image1(clase, true, 300)), 6) << clase;
  for (int clase : {2, 9}) EXPECT_EQ(punteadas(Rejilla_Image1(clase, true, 300)), 0) << clase;
  EXPECT_EQ(punteadas(Rejilla_Image1(0, false, 300)), 0);
  const std::vector<Segmento> mer = Rejilla_Image2(250);
  ASSERT_EQ(mer.size(), 11u);
  EXPECT_EQ(mer.back(), (Segmento{392, 0, 392, 250}));
  const std::vector<Segmento> zoom = Rejilla_Zoom();
  EXPECT_EQ(zoom.size(), 5u + 11u + 6u + 11u);
  EXPECT_NE(std::find(zoom.begin(), zoom.end(), Segmento{0, 333, 512, 333}), zoom.end());
  EXPECT_NE(std::find(zoom.begin(), zoom.end(), Segmento{510, 158, 510, 300}), zoom.end());
}

TEST(Geometria, Constelacion) {
  std::vector<uint8_t> v(192 * 192);
  v[0] = 1;
  v[1] = 0;
  v[192 * 5 + 7] = 3;
  v[192 * 191 + 191] = 2;
  v[10] = 9;  // not a cell value
  EXPECT_EQ(Celdas_Constelacion(v.data(), v.size()),
            (std::vector<Celda>{{0, 0, 1}, {14, 10, 3}, {382, 382, 2}}));
  EXPECT_EQ(Celdas_Constelacion(v.data(), 100), (std::vector<Celda>{{0, 0, 1}}));

  struct Caso {
    int zoom, tipo;
    std::vector<Segmento> ejes;
  } casos[] = {
      {0, 1, {{188, 0, 188, 384}, {0, 189, 384, 189}}},
      {0, 15, {{192, 0, 192, 384}, {0, 193, 384, 193}}},
      {2, 3, {{31, 0, 31, 380}, {10, 352, 380, 352}}},
      {3, 18, {{380, 0, 380, 382}, {0, 1, 382, 1}}},
      {4, 7, {{30, 0, 30, 350}, {0, 35, 350, 35}}},
      {1, 15, {}},  // a code its step does not list
      {5, 1, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.zoom) + " " + std::to_string(c.tipo));
    EXPECT_EQ(Ejes_Constelacion(c.zoom, c.tipo), c.ejes);
  }
  EXPECT_EQ(Texto_Zoom_Constelacion(0), "Zoom OFF");
  EXPECT_EQ(Texto_Zoom_Constelacion(4), "Zoom 4\xBA");
  EXPECT_EQ(Texto_Zoom_Constelacion(5), "");
}

}  // namespace
