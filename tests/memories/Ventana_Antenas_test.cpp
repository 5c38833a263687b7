/*
 * Tests the antenna configuration window, which holds two antenna tables of 20 frequency and K
 * points. Pure helpers are checked directly: the key filters for numbers and names, and the hit
 * test for chart points. The window itself is driven through its buttons, edits, tabs and chart on
 * top of the simulated meter of Prueba_Medidor. Antenas_Prueba builds the window after the meter
 * and the progress sink are set up, and destroys it first. Trama_Antena and Registros let the load
 * tests compare the record frames the window sends byte for byte.
 */
#include "Ventana_Antenas.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>
#include <memory>

#include "Busqueda_Puerto.h"
#include "Entorno_Medidor.h"
#include "Operacion_Medidor.h"
#include "Progreso.h"
#include "Unit_progreso.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Exact message texts the point editor shows when a value is out of range.
const char* const Rango_Frecuencia = "Frequency must be between 0 MHz and 999 MHz";
const char* const Rango_K = "K must be between 0 and 100";

// The configuration-record frame of one antenna table, from the record layout: frame head with
// the address in the configuration bank, 0xBA, length 95, 0, type 1, the name in 9 bytes, the
// 80 data bytes, 0xCA and the XOR of the record.
Bytes Trama_Antena(uint16_t direccion, const std::string& nombre, const Bytes& datos) {
  // Four head bytes, the 9-byte name, 80 data bytes and 0xCA make 94 bytes, and the XOR byte makes
  // 95, matching the length byte. This only holds when datos has 80 bytes. A name longer than 9
  // characters is cut, and a shorter one is padded with zeros.
  Bytes registro = {0xBA, 95, 0, 1};
  for (size_t i = 0; i < 9; ++i) registro.push_back(i < nombre.size() ? uint8_t(nombre[i]) : 0);
  registro.insert(registro.end(), datos.begin(), datos.end());
  registro.push_back(0xCA);
  // The XOR covers every record byte from 0xBA through 0xCA.
  uint8_t x = 0;
  for (uint8_t b : registro) x ^= b;
  registro.push_back(x);
  // The length byte is the record size plus 5, which counts 'P', 'R', 0x08 and the two address
  // bytes: 95 + 5 = 100. The address goes high byte first, so 2048 gives 0x08, 0x00.
  Bytes trama = {0x02, uint8_t(registro.size() + 5), 'P', 'R', 0x08, uint8_t(direccion >> 8),
                 uint8_t(direccion & 0xFF)};
  for (uint8_t b : registro) trama.push_back(b);
  return trama;
}

bool Es_Registro(const Bytes& t) { return t.size() > 7 && t[0] == 0x02 && t[2] == 'P' && t[3] == 'R'; }

class Antenas_Prueba : public Prueba_Medidor {
 protected:
  // Antenas and Carga are handed to the window's constructor. Progreso_Prueba records the progress
  // calls so tests can check the texts and hook Al_Avanzar.
  TAntenas Antenas;
  Tantena Carga[Num_Antenas];
  std::unique_ptr<TVentana_Antenas> V;
  Progreso_Sin_Ventana Progreso_Prueba;

  void SetUp() override {
    Prueba_Medidor::SetUp();
    // Every other COM1-COM16 names a device that does not exist, so a search never reaches a
    // real port of this machine.
    for (int n = 1; n <= 16; ++n)
      if (n != Numero_COM)
        std::ofstream(Carpeta_Puertos_Prueba + "/COM" + std::to_string(n)) << "/nonexistent/tty" << n;
    // Clears any search overrides, so only the tests that set Lista_Puertos or Intento change how
    // a port is found.
    Medios_Busqueda_Programa() = {};
    Poner_Progreso(Ventana_Transferencia::Progreso, &Progreso_Prueba);
    // A supply of 50 is accepted; the test with 49 shows that value is refused.
    Medidor->Poner_Tension(50);
    // After a load the tests expect 0x00DF here, which is 0x00FF with the 0x20 bit cleared.
    Medidor->Poner_Control(0x00FF);
    // The window is created last, so it starts on the meter state prepared above.
    V = std::make_unique<TVentana_Antenas>(Antenas, Carga);
  }
  void TearDown() override {
    // The window goes before the progress sink is cleared, so it never runs with no sink
    // installed.
    V.reset();
    Poner_Progreso(Ventana_Transferencia::Progreso, nullptr);
    Medios_Busqueda_Programa() = {};
    Prueba_Medidor::TearDown();
  }

  // Rows are indexed 0 to 19, while column 0 shows the 1-based row number.
  QTreeWidgetItem* Fila(int p) { return V->TablaFrecuencias->topLevelItem(p); }
  // Returns the row number, frequency and K columns as text.
  std::vector<std::string> Fila_Textos(int p) {
    QTreeWidgetItem* f = Fila(p);
    return {f->text(0).toStdString(), f->text(1).toStdString(), f->text(2).toStdString()};
  }
  void Elegir_Fila(int p) {
    // Clearing first leaves the chosen row as the only selected one.
    V->TablaFrecuencias->clearSelection();
    V->TablaFrecuencias->setCurrentItem(Fila(p));
  }
  // One point through the point editor of the open table.
  void Editar_Punto(int p, const QString& frecuencia, const QString& k) {
    Elegir_Fila(p);
    V->Edit_Frec_Punto->setText(frecuencia);
    V->Edit_K_Punto->setText(k);
    // Button2 accepts the point editor and writes the row texts only; the antenna arrays change on
    // the table's OK.
    V->Button2->click();
  }
  // Keeps only the record frames among everything sent to the meter.
  std::vector<Bytes> Registros() {
    std::vector<Bytes> r;
    for (const Bytes& t : Medidor->Tramas())
      if (Es_Registro(t)) r.push_back(t);
    return r;
  }
  // Copies the series points into a std::vector so EXPECT_EQ can compare them with expected lists.
  std::vector<QPointF> Puntos(const QXYSeries* s) {
    const QList<QPointF> l = s->points();
    return {l.begin(), l.end()};
  }
};

}  // namespace

// The filter returns the key to keep, or 0 to drop it, and turns ',' into '.'. A point is allowed
// only after a digit and only once, and only one digit may follow it. Backspace (8) and Enter (13)
// pass, except that backspace is dropped on empty text.
TEST(Teclas_Antenas, FiltroDeNumerosUnDecimalYComaComoPunto) {
  struct Caso {
    const char* texto;
    char tecla;
    char resultado;  // 0: dropped
  } casos[] = {
      {"", '5', '5'},     {"", '.', 0},       {"", ',', 0},       {"", 8, 0},
      {"1", '.', '.'},    {"1", ',', '.'},    {"12", '.', '.'},   {"12", 8, 8},
      {"12", 13, 13},     {"12", 'a', 0},     {"12", ' ', 0},     {"12", '-', 0},
      {"12.", '5', '5'},  {"12.", '.', 0},    {"12.", ',', 0},    {"12.", 8, 8},
      {"12.5", '3', 0},   {"12.5", 8, 8},     {"12.5", 13, 13},   {"12.5", '.', 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.texto) + " + " + std::to_string(int(c.tecla)));
    EXPECT_EQ(Filtrar_Tecla_Numero(c.texto, c.tecla), c.resultado);
  }
}

// Letters of either case, digits and '_' pass up to 8 characters. At 8 characters, backspace and
// Enter still pass.
TEST(Teclas_Antenas, FiltroDeNombresOchoCaracteresSinEspacios) {
  struct Caso {
    const char* texto;
    char tecla;
    char resultado;
  } casos[] = {
      {"", 'A', 'A'},         {"", 'z', 'z'},         {"", '0', '0'},       {"", '_', '_'},
      {"", ' ', 0},           {"", '-', 0},           {"", '.', 0},         {"", 0, 0},
      {"ABCDEFG", 'H', 'H'},  {"ABCDEFGH", 'I', 0},   {"ABCDEFGH", 8, 8},   {"ABCDEFGH", 13, 13},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.texto) + " + " + std::to_string(int(c.tecla)));
    EXPECT_EQ(Filtrar_Tecla_Nombre(c.texto, c.tecla), c.resultado);
  }
}

// Punto_Pulsado returns the index of the hit point, or -1. (14,103) is 5 away from point 0.
// (55,110) is 10 off the line and matches nothing. At (100,11.2), point 2 is 1.2 away and point 3
// is 0.8 away, so 3 wins.
TEST(Teclas_Antenas, PuntoPulsadoPorCercaniaOSobreLaLinea) {
  const std::vector<QPointF> p = {{10, 100}, {100, 100}, {100, 10}, {100, 12}};
  struct Caso {
    QPointF raton;
    int punto;
  } casos[] = {
      {{10, 100}, 0},  {{14, 103}, 0},  {{17, 100}, 0},  // on the line, nearer the first end
      {{80, 101}, 1},  {{55, 110}, -1}, {{300, 300}, -1},
      {{100, 11.2}, 3},  // between two close points: the nearer one
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.raton.x()) + "," + std::to_string(c.raton.y()));
    EXPECT_EQ(Punto_Pulsado(p, c.raton), c.punto);
  }
  EXPECT_EQ(Punto_Pulsado({}, {0, 0}), -1);
}

TEST_F(Antenas_Prueba, EstadoInicialYTeclasEnLosEdits) {
  EXPECT_EQ(V->windowTitle(), "Antenna Configuration");
  EXPECT_TRUE(V->isWindow());
  EXPECT_TRUE(V->Panel_Tabla->isHidden());
  EXPECT_TRUE(V->Panel_Edicion->isHidden());
  EXPECT_EQ(V->PageControl1->tabText(0), "USER1");
  EXPECT_EQ(V->PageControl1->tabText(1), "USER2");
  EXPECT_EQ(V->TablaFrecuencias->headerItem()->text(1), "Frequency (MHz)");
  // The tabs are filled with the window's own colour.
  V->show();
  QApplication::processEvents();
  const QImage pestanhas = V->PageControl1->tabBar()->grab().toImage();
  const QRect r = V->PageControl1->tabBar()->tabRect(1);
  // Samples a pixel 4 pixels inside the left edge of the second tab, at its vertical centre.
  EXPECT_EQ(pestanhas.pixelColor(r.left() + 4, r.center().y()), QColor(0xD9, 0xD6, 0xDB));
  // All four series start as 20 points at the origin.
  for (const QXYSeries* s : {static_cast<QXYSeries*>(V->Series1), static_cast<QXYSeries*>(V->Series2),
                             static_cast<QXYSeries*>(V->LineSeries1),
                             static_cast<QXYSeries*>(V->LineSeries2)})
    EXPECT_EQ(Puntos(s), std::vector<QPointF>(20, QPointF(0, 0)));

  // Typed into the K edit, a comma becomes a point and a second decimal is refused.
  V->BitBtn1->click();
  Elegir_Fila(0);
  V->Edit_K_Punto->clear();
  // 'a' is dropped, ',' becomes '.', and '6' is refused as a second decimal, which leaves "12.5".
  QTest::keyClicks(V->Edit_K_Punto, "1a2,56");
  EXPECT_EQ(V->Edit_K_Punto->text(), "12.5");
  QTest::keyClick(V->Edit_K_Punto, Qt::Key_Backspace);
  EXPECT_EQ(V->Edit_K_Punto->text(), "12.");

  // A name takes letters, digits and '_' up to 8 characters; Enter names the page.
  V->BitBtn3->click();
  V->Edit1->clear();
  // The space is dropped and the 8-character limit stops at "AbCd_123".
  QTest::keyClicks(V->Edit1, "Ab Cd_12345");
  EXPECT_EQ(V->Edit1->text(), "AbCd_123");
  EXPECT_EQ(V->PageControl1->tabText(0), "USER1");
  QTest::keyClick(V->Edit1, Qt::Key_Return);
  EXPECT_EQ(V->PageControl1->tabText(0), "AbCd_123");
  // A page change copies both names into both captions.
  V->Edit2->setText("LOG_2");
  V->PageControl1->setCurrentIndex(1);
  EXPECT_EQ(V->PageControl1->tabText(1), "LOG_2");
}

TEST_F(Antenas_Prueba, DoceComaCincoSeGuardaComo125YVuelveAVerse) {
  V->BitBtn1->click();
  EXPECT_FALSE(V->Panel_Tabla->isHidden());
  // A fresh table shows rows numbered 1 to 20 with zero frequency and K.
  EXPECT_EQ(Fila_Textos(0), (std::vector<std::string>{"1", "0", "0"}));
  EXPECT_EQ(Fila_Textos(19), (std::vector<std::string>{"20", "0", "0"}));
  Elegir_Fila(3);
  // Punto_Seleccionado follows the current row index, counted from 0.
  EXPECT_EQ(V->Punto_Seleccionado, 3);
  EXPECT_FALSE(V->Panel_Edicion->isHidden());
  V->Edit_Frec_Punto->clear();
  V->Edit_K_Punto->clear();
  QTest::keyClicks(V->Edit_Frec_Punto, "470");
  QTest::keyClicks(V->Edit_K_Punto, "12,5");
  V->Button2->click();
  EXPECT_TRUE(V->Panel_Edicion->isHidden());
  EXPECT_EQ(Fila_Textos(3), (std::vector<std::string>{"4", "470", "12.5"}));
  // Nothing is stored until the table's OK.
  EXPECT_EQ(V->K_Antena[0][3], 0);
  V->BitBtn2->click();
  EXPECT_TRUE(V->Panel_Tabla->isHidden());
  EXPECT_EQ(V->Frecuencias_Antena[0][3], 470);
  EXPECT_EQ(V->K_Antena[0][3], 125);

  // Reopening the table reads the stored values back, so 125 shows as 12.5.
  V->BitBtn1->click();
  EXPECT_EQ(Fila_Textos(3), (std::vector<std::string>{"4", "470", "12.5"}));

  // Cancel drops the row edits made since the table opened.
  Editar_Punto(3, "100", "7");
  Editar_Punto(5, "200", "8");
  V->BitBtn3->click();
  EXPECT_TRUE(V->Panel_Tabla->isHidden());
  EXPECT_EQ(V->Frecuencias_Antena[0][3], 470);
  EXPECT_EQ(V->Frecuencias_Antena[0][5], 0);
  V->BitBtn1->click();
  EXPECT_EQ(Fila_Textos(3), (std::vector<std::string>{"4", "470", "12.5"}));
  EXPECT_EQ(Fila_Textos(5), (std::vector<std::string>{"6", "0", "0"}));
}

// Frequency must be a whole number from 0 to 999, and K a number from 0 to 100 with at most one
// decimal. When both are bad, the frequency message wins. Empty text, a lone ".", "12.5" as a
// frequency and an 11-digit number are all refused.
TEST_F(Antenas_Prueba, LimitesDelPuntoYSusMensajes) {
  struct Caso {
    const char* frecuencia;
    const char* k;
    const char* mensaje;  // nullptr: accepted
  } casos[] = {
      {"999", "100", nullptr},          {"0", "0", nullptr},
      {"5", "100.0", nullptr},          {"1000", "5", Rango_Frecuencia},
      {"5", "100.1", Rango_K},          {"1000", "100.1", Rango_Frecuencia},
      {"", "5", Rango_Frecuencia},      {"5", "", Rango_K},
      {"12.5", "5", Rango_Frecuencia},  {"5", ".", Rango_K},
      {"99999999999", "5", Rango_Frecuencia},
  };
  V->BitBtn1->click();
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.frecuencia) + " / " + c.k);
    Dialogos_Prueba.Limpiar();
    // Each case resets row 2 to 3 and 4, so an unchanged row can be told apart from an accepted
    // edit.
    Fila(2)->setText(1, "3");
    Fila(2)->setText(2, "4");
    Editar_Punto(2, c.frecuencia, c.k);
    if (!c.mensaje) {
      EXPECT_TRUE(Mensajes().empty());
      EXPECT_TRUE(V->Panel_Edicion->isHidden());
      // An accepted value stays as typed in the row, so "100.0" is not rewritten.
      EXPECT_EQ(Fila_Textos(2), (std::vector<std::string>{"3", c.frecuencia, c.k}));
    } else {
      EXPECT_EQ(Mensajes(), std::vector<std::string>{c.mensaje});
      // The editor stays open with the texts as typed; the row is unchanged.
      EXPECT_FALSE(V->Panel_Edicion->isHidden());
      EXPECT_EQ(V->Edit_Frec_Punto->text().toStdString(), c.frecuencia);
      EXPECT_EQ(V->Edit_K_Punto->text().toStdString(), c.k);
      EXPECT_EQ(Fila_Textos(2), (std::vector<std::string>{"3", "3", "4"}));
    }
  }
}

TEST_F(Antenas_Prueba, LaTablaEscribeEnLaAntenaParaLaQueSeAbrio) {
  V->Edit2->setText("OTRA");
  V->BitBtn1->click();
  Editar_Punto(0, "100", "5");
  // The page changes while the table is open (from the keyboard or the program).
  V->PageControl1->setCurrentIndex(1);
  V->BitBtn2->click();
  EXPECT_EQ(V->Frecuencias_Antena[0][0], 100);
  // K 5 is stored as 50 tenths.
  EXPECT_EQ(V->K_Antena[0][0], 50);
  for (int p = 0; p < Puntos_Antena; ++p) {
    EXPECT_EQ(V->Frecuencias_Antena[1][p], 0);
    EXPECT_EQ(V->K_Antena[1][p], 0);
  }
  // The second antenna's line series is untouched. Series1 ends at (100,5) because the other 19
  // points sit at frequency 0 and the series is drawn in frequency order.
  EXPECT_EQ(Puntos(V->LineSeries1), std::vector<QPointF>(20, QPointF(0, 0)));
  EXPECT_EQ(Puntos(V->Series1).back(), QPointF(100, 5));

  // Opened on the second page, the table edits the second antenna.
  V->BitBtn5->click();
  Editar_Punto(1, "300", "2.5");
  V->PageControl1->setCurrentIndex(0);
  V->BitBtn2->click();
  EXPECT_EQ(V->Frecuencias_Antena[1][1], 300);
  EXPECT_EQ(V->K_Antena[1][1], 25);
  EXPECT_EQ(V->Frecuencias_Antena[0][1], 0);
}

TEST_F(Antenas_Prueba, PuntosDesordenadosSeDibujanEnOrdenYSuEtiquetaEsLaSuya) {
  // Row p at 960 - 50p MHz with K 5 + p/2: the table runs downward in frequency.
  V->BitBtn1->click();
  for (int p = 0; p < Puntos_Antena; ++p) {
    // Row p gets 960 - 50p MHz and K (50 + 5p) / 10. Row 0 is 960 MHz with K 5, and row 19 is 10
    // MHz with K 14.5.
    Fila(p)->setText(1, QString::number(960 - 50 * p));
    Fila(p)->setText(2, QString::number((50 + 5 * p) / 10.0));
  }
  V->BitBtn2->click();
  std::vector<QPointF> esperados;
  // In ascending frequency the series runs from row 19 back to row 0.
  for (int p = Puntos_Antena - 1; p >= 0; --p) esperados.push_back(QPointF(960 - 50 * p, (50 + 5 * p) / 10.0));
  EXPECT_EQ(Puntos(V->Series1), esperados);
  EXPECT_EQ(Puntos(V->Series2), esperados);
  // Orden_Puntos(0) starts with row index 19, the lowest frequency.
  EXPECT_EQ(V->Orden_Puntos(0).front(), 19);

  V->show();
  QApplication::processEvents();
  // Maps a chart value to viewport pixels by way of the chart's scene position.
  auto pantalla = [&](const QPointF& valor) {
    return V->Chart1->mapFromScene(V->Chart1->chart()->mapToPosition(valor, V->Series1));
  };
  // The lowest point is row 20: 10 MHz, K 14.5.
  const QPoint en_punto = pantalla(esperados.front());
  QTest::mouseClick(V->Chart1->viewport(), Qt::LeftButton, {}, en_punto);
  EXPECT_TRUE(V->Label3->isVisible());
  // The label shows the 1-based row number, the frequency in MHz and K.
  EXPECT_EQ(V->Label3->text(), "Point 20\nFreq. 10 MHz\nK 14.5");
  // The label is placed at the click point, inside the chart viewport.
  EXPECT_EQ(V->Label3->pos(), en_punto);
  EXPECT_EQ(V->Label3->parentWidget(), V->Chart1->viewport());
  // The highest one is row 1.
  QTest::mouseClick(V->Chart1->viewport(), Qt::LeftButton, {}, pantalla(esperados.back()));
  EXPECT_EQ(V->Label3->text(), "Point 1\nFreq. 960 MHz\nK 5");

  // A click away from the points hides the label.
  const QPoint lejos = pantalla(QPointF(900, 40));
  QTest::mouseClick(V->Chart1->viewport(), Qt::LeftButton, {}, lejos);
  EXPECT_FALSE(V->Label3->isVisible());
  EXPECT_FALSE(V->Label8->isVisible());
}

TEST_F(Antenas_Prueba, LaCargaEnviaLasDosTablasAlBancoBYReinicia) {
  V->BitBtn1->click();
  Editar_Punto(0, "470", "12.5");
  V->BitBtn2->click();
  V->Edit1->setText("YAGI_1");
  V->Edit2->setText("YAGI_1");  // equal names are allowed
  // Clears the frames sent so far, so only the load's frames are compared.
  Medidor->Borrar_Tramas();

  V->BitBtn6->click();

  Bytes datos1(80, 0), datos2(80, 0);
  datos1[0] = 0x7D, datos1[1] = 0x00, datos1[2] = 0xD6, datos1[3] = 0x01;
  // The two tables go to addresses 2048 and 2176, which are 128 apart.
  const Bytes t1 = Trama_Antena(2048, "YAGI_1", datos1), t2 = Trama_Antena(2176, "YAGI_1", datos2);
  ASSERT_TRUE(Esperar_Ultima(Bytes{0x0F}));  // the reset's restart byte comes last
  const auto tramas = Medidor->Tramas();
  EXPECT_EQ(Registros(), (std::vector<Bytes>{t1, t2}));
  // The records land in the configuration bank 'B'.
  EXPECT_EQ(Medidor->Memoria('B', 2048 + 2, 95), Bytes(t1.begin() + 7, t1.end()));
  EXPECT_EQ(Medidor->Memoria('B', 2176 + 2, 95), Bytes(t2.begin() + 7, t2.end()));
  // Then the reset: the control word's write and the restart byte, last.
  ASSERT_GE(tramas.size(), 3u);
  EXPECT_EQ(tramas[tramas.size() - 4], t2);  // then the control word's read and write
  // The reset writes the control word with the 0x20 bit cleared: 0x00FF becomes 0x00DF.
  EXPECT_EQ(Medidor->Palabra(0, Medidor_Simulado::Direccion_Control), 0x00DF);
  EXPECT_EQ(Medidor->Reinicios(), 1);
  // The port is closed once the load ends.
  EXPECT_FALSE(Conectado);

  ASSERT_EQ(Dialogos_Prueba.Llamadas().size(), 1u);
  EXPECT_EQ(Dialogos_Prueba.Ultima().texto, "The antennas configuration have been loaded to the meter");
  EXPECT_EQ(Dialogos_Prueba.Ultima().titulo, "Info");
  EXPECT_EQ(Dialogos_Prueba.Ultima().icono, Icono_Dialogo::Informacion);
  EXPECT_EQ(Progreso_Prueba.Ultimo_Inicio.Texto, "Loading antennas configurations");
  EXPECT_EQ(Progreso_Prueba.Ultimo_Inicio.Anclaje, Anclaje_Progreso::Ventana_Antenas);
  EXPECT_FALSE(Progreso_Prueba.Abierto);
  EXPECT_FALSE(Operacion_Medidor::En_Curso());
}

// A load before any edit sends zeroed data under the start names USER1 and USER2.
TEST_F(Antenas_Prueba, LaPrimeraCargaEnviaCerosConLosNombresDeInicio) {
  V->BitBtn6->click();
  EXPECT_EQ(Registros(), (std::vector<Bytes>{Trama_Antena(2048, "USER1", Bytes(80, 0)),
                                             Trama_Antena(2176, "USER2", Bytes(80, 0))}));
}

TEST_F(Antenas_Prueba, NombreVacioTensionBajaOSinMedidorNoEnvianNada) {
  struct Caso {
    const char* nombre;
    std::function<void()> preparar;
    const char* texto;
    Tipo_Dialogo tipo;
  } casos[] = {
      {"first name empty", [&] { V->Edit1->clear(); }, "Empty antenna names not allowed",
       Tipo_Dialogo::Mensaje},
      {"second name empty", [&] { V->Edit2->clear(); }, "Empty antenna names not allowed",
       Tipo_Dialogo::Mensaje},
      {"supply 49", [&] { Medidor->Poner_Tension(49); },
       "It is imperative that the meter is connected to an external AC source",
       Tipo_Dialogo::Caja_Mensaje},
      {"no meter", [&] { Medidor->Poner_Fallo(Fallo::Silencio); },
       "Connection cannot be made.  Please ensure the meter is ON and correctly connected to your PC",
       Tipo_Dialogo::Caja_Mensaje},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Each case resets the names, supply, frames, dialogs and stored port before its own
    // preparation breaks one of them.
    V->Edit1->setText("A");
    V->Edit2->setText("B");
    Medidor->Poner_Tension(50);
    Medidor->Borrar_Tramas();
    Dialogos_Prueba.Limpiar();
    NumPuerto = Numero_COM;
    c.preparar();

    V->BitBtn6->click();

    ASSERT_EQ(Dialogos_Prueba.Llamadas().size(), 1u);
    EXPECT_EQ(Dialogos_Prueba.Ultima().tipo, c.tipo);
    EXPECT_EQ(Dialogos_Prueba.Ultima().texto, c.texto);
    // Message boxes come with an empty title and the warning icon.
    if (c.tipo == Tipo_Dialogo::Caja_Mensaje) {
      EXPECT_EQ(Dialogos_Prueba.Ultima().titulo, "");
      EXPECT_EQ(Dialogos_Prueba.Ultima().icono, Icono_Dialogo::Aviso);
    }
    // No failing case sends a record, resets the meter or leaves the port open.
    EXPECT_TRUE(Registros().empty());
    EXPECT_EQ(Medidor->Reinicios(), 0);
    EXPECT_FALSE(Conectado);
    EXPECT_FALSE(Operacion_Medidor::En_Curso());
  }
  EXPECT_EQ(NumPuerto, 4);  // after a search that found nothing
}

TEST_F(Antenas_Prueba, UnaSegundaCargaDuranteLaPrimeraSeRechaza) {
  int veces = 0;
  // While the first load is at progress position 1, the second click is made once only, because
  // veces++ == 0 is true only on the first call.
  Progreso_Prueba.Al_Avanzar = [&](int posicion, int) {
    if (posicion == 1 && veces++ == 0) V->BitBtn6->click();
  };
  V->BitBtn6->click();
  // The nested click is made, yet the load still sends just its two records and shows a single
  // dialog.
  EXPECT_EQ(veces, 1);
  EXPECT_EQ(Registros().size(), 2u);
  ASSERT_EQ(Dialogos_Prueba.Llamadas().size(), 1u);
  EXPECT_EQ(Dialogos_Prueba.Ultima().texto, "The antennas configuration have been loaded to the meter");
  Progreso_Prueba.Al_Avanzar = nullptr;
}

TEST_F(Antenas_Prueba, SinResetElMedidorSeDejaIgualmente) {
  // The meter stops answering reads once both tables are in: the reset cannot be sent.
  Progreso_Prueba.Al_Avanzar = [&](int posicion, int) {
    // At progress position 4 both tables have been sent; silencing bank 0 makes the reads before
    // the reset go unanswered.
    if (posicion == 4) Medidor->Silenciar_Banco(0);
  };
  V->BitBtn6->click();
  // The program leaves the meter with its leave byte and closes the port.
  ASSERT_TRUE(Esperar_Ultima(Bytes{0x0A}));
  EXPECT_EQ(Registros().size(), 2u);
  EXPECT_EQ(Medidor->Reinicios(), 0);
  EXPECT_FALSE(Conectado);
  Progreso_Prueba.Al_Avanzar = nullptr;
}

TEST_F(Antenas_Prueba, LaBusquedaSeCentraEnEstaVentanaConTextosEnIngles) {
  // A real progress window anchored to V replaces the test sink, so its position and parent can be
  // checked.
  TVentana_Progreso progreso;
  progreso.Poner_Anclaje(Anclaje_Progreso::Ventana_Antenas, {V.get()});
  Poner_Progreso(Ventana_Transferencia::Progreso, &progreso);
  V->move(200, 150);
  V->show();
  QApplication::processEvents();

  struct Vista {
    bool visible;
    QWidget* padre;
    QString titulo, texto;
    QPoint centro;
  };
  std::vector<Vista> vistas;
  NumPuerto = 4;
  // The port list gives only COM7 to try after the stored port.
  Medios_Busqueda_Programa().Lista_Puertos = [] {
    return std::optional<std::vector<std::string>>{{"COM7"}};
  };
  // Each attempt records what the progress window shows just before it connects.
  Medios_Busqueda_Programa().Intento = [&](int puerto) {
    vistas.push_back({progreso.isVisible(), progreso.parentWidget(), progreso.windowTitle(),
                      progreso.Label_Texto->text(), progreso.geometry().center()});
    return Conexion->ConectarDesconectar(puerto);
  };
  V->BitBtn6->click();
  // The test sink is put back before the local progress window is destroyed.
  Poner_Progreso(Ventana_Transferencia::Progreso, &Progreso_Prueba);

  ASSERT_EQ(vistas.size(), 2u);  // the stored port, then COM7 of the list
  // The stored port is tried before the window appears; it shows for COM7 of the list.
  EXPECT_FALSE(vistas[0].visible);
  EXPECT_TRUE(vistas[1].visible);
  EXPECT_EQ(vistas[1].padre, V.get());
  EXPECT_EQ(vistas[1].titulo, "Searching port");
  EXPECT_EQ(vistas[1].texto, "Trying to connect port COM7");
  // The progress window's centre lies within 6 pixels (Manhattan distance) of V's centre.
  EXPECT_LE((vistas[1].centro - V->mapToGlobal(V->rect().center())).manhattanLength(), 6);
  // The found port becomes the stored port number.
  EXPECT_EQ(NumPuerto, 7);
  EXPECT_EQ(Registros().size(), 2u);
  EXPECT_FALSE(progreso.isVisible());
}
