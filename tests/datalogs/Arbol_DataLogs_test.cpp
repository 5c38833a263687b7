// The tree of logs and outlets and the channel, value and parameter lists.
#include "Entorno_DataLogs.h"
#include "Fechas_Posiciones.h"
#include "Tablas_DataLogs.h"

using namespace prueba_datalogs;

namespace {
// Builds logs L1 to L5, each with one FM channel and outlets "A" and "B", so that a download can
// pick some of them by index.
std::vector<Segmento_Log_Prueba> Cinco_Logs() {
  std::vector<Segmento_Log_Prueba> s;
  for (int i = 1; i <= 5; ++i) s.push_back(Segmento("L" + std::to_string(i), "", {Canal_FM()}, Tomas_FM({"A", "B"})));
  return s;
}
}  // namespace

TEST_F(Prueba_DataLogs, UnaDescargaMuestraSoloLosLogsElegidosYLosSigueAlBorrar) {
  // Picks 1 and 4 are zero-based here (they show L2 and L5), while the interface still counts all
  // five stored logs.
  ASSERT_NE(Abrir_Descarga(Cinco_Logs(), {1, 4}), nullptr);
  EXPECT_EQ(Textos_Hijos(Raiz()), (QStringList{"L2", "L5"}));
  EXPECT_EQ(V->Interfaz->Numero_Logs(), 5);
  EXPECT_TRUE(Marco.guardar);

  // Deleting log 2 leaves log 5 as the store's log 4, and the tree still shows it after a rebuild.
  Elegir(Nodo_Log(0));
  // The Yes answer is queued before the delete so that the script answers the confirmation the
  // delete asks for.
  Guion.Responder(Respuesta_Dialogo::Si);
  V->Eliminar_logExecute();
  // Only one log stays shown, and the shown count must agree with the size of the list.
  EXPECT_EQ(V->Logs_Mostrados, std::vector<int>{4});
  EXPECT_EQ(V->Num_Logs_Mostrados, 1);
  // Node (0, 1) is outlet "B" of the one remaining shown log, so its deletion must reach L5's data
  // and not L2's.
  Elegir(Nodo_Toma(0, 1));
  Guion.Responder(Respuesta_Dialogo::Si);
  V->Borrar_TomaExecute();
  EXPECT_EQ(Textos_Hijos(Raiz()), QStringList{"L5"});
  EXPECT_EQ(Textos_Hijos(Nodo_Log(0)), QStringList{"A"});
}

// In version 2 a thirty-character name is kept whole and an empty name shows as "0"; in both
// versions a blank " " outlet is not shown, and the shown order need not be the stored order.
TEST_F(Prueba_DataLogs, NombresDeTomaSegunLaVersionDelFichero) {
  const std::string treinta = "PLANTA BAJA IZQUIERDA 12345678";
  ASSERT_EQ(treinta.size(), 30u);
  struct Caso {
    const char* magia;
    std::vector<std::string> guardados;
    QStringList mostrados;
  } casos[] = {
      {"Q7X DATALOG2", {treinta, " ", "", "T2"}, {"0", QString::fromStdString(treinta), "T2"}},
      {"Q7X DATALOGS", {"ABCD", " ", "T2"}, {"ABCD", "T2"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.magia);
    ASSERT_NE(Abrir({Segmento("LOG", "", {Canal_FM()}, Tomas_FM(c.guardados))}, Cabecera_Prueba(c.magia)), nullptr);
    // Index 11 is the last character of the magic: 'S' in "Q7X DATALOGS" gives version 1, and '2'
    // gives version 2.
    EXPECT_EQ(V->Version_Fichero, c.magia[11] == 'S' ? 1 : 2);
    EXPECT_EQ(Textos_Hijos(Nodo_Log(0)), c.mostrados);
    // Each node leads to its own outlet: its level is the one stored with it.
    for (int k = 0; k < Nodo_Log(0)->childCount(); ++k) {
      Elegir(Nodo_Toma(0, k));
      const std::string nombre = Nodo_Toma(0, k)->text(0).toStdString();
      size_t i = 0;
      while (i < c.guardados.size() && c.guardados[i] != (nombre == "0" ? "" : nombre)) ++i;
      ASSERT_LT(i, c.guardados.size());
      // Column 1 of the first value row is the level; the test expects 45 + i at stored position
      // i, so "T2" at position 3 shows 48.0.
      EXPECT_EQ(Filas("Lista_Medidas").value(0).section('|', 1, 1), QString::number(45 + i) + ".0") << nombre;
      EXPECT_EQ(Control<QLineEdit>("Edit_Hora")->text(), "13:45:05") << nombre;
    }
  }
}

// Two outlets share a name, and each node must still reach its own words; sorting makes the check
// independent of node order.
TEST_F(Prueba_DataLogs, TomasDelMismoNombreMuestranCadaUnaLaSuya) {
  ASSERT_NE(Abrir({Segmento("LOG", "", {Canal_FM()}, Tomas_FM({"T1", "T1"}))}), nullptr);
  ASSERT_EQ(Nodo_Log(0)->childCount(), 2);
  QStringList valores;
  for (int k = 0; k < 2; ++k) {
    Elegir(Nodo_Toma(0, k));
    valores << Filas("Lista_Medidas").value(0).section('|', 1, 1);
  }
  valores.sort();
  EXPECT_EQ(valores, (QStringList{"45.0", "46.0"}));
}

TEST_F(Prueba_DataLogs, FechaYHoraConYSinSelloEnAmbasRegiones) {
  // With flag 0x02 the expected date and time are 25/12/2018 13:45:05, and with 0x00 they are
  // 05/03/2005 09:07 with no seconds; each is then formatted for the region.
  for (bool usa : {false, true}) {
    for (uint8_t indicadores : {uint8_t(0x02), uint8_t(0x00)}) {
      SCOPED_TRACE(std::string(usa ? "USA " : "EU ") + (indicadores ? "stamp" : "record"));
      Zona_USA = usa;
      ASSERT_NE(Abrir({Segmento("LOG", "", {Canal_FM()}, Tomas_FM({"T1"}), indicadores)}), nullptr);
      Elegir(Nodo_Toma(0, 0));
      const std::string fecha = indicadores ? "25/12/2018" : "05/03/2005";
      const std::string hora = indicadores ? "13:45:05" : "09:07";
      EXPECT_EQ(Control<QLineEdit>("Edit_Fecha")->text().toStdString(), Fecha_Mostrada(fecha, usa));
      EXPECT_EQ(Control<QLineEdit>("Edit_Hora")->text().toStdString(), Hora_Mostrada(hora, usa));
      EXPECT_FALSE(Control("Panel_FechaHora")->isHidden());
    }
  }
  // Resets the shared region flag so that later tests start with the EU format.
  Zona_USA = false;
}

// Flags 0x03 show the position panel; a latitude of Sin_Posicion_GPS keeps the panel but disables
// the map button, and flags 0x02 hide the panel.
TEST_F(Prueba_DataLogs, PosicionYBotonDelMapa) {
  struct Caso {
    const char* nombre;
    uint8_t indicadores;
    int32_t latitud;
    bool panel, boton;
  } casos[] = {
      {"position", 0x03, 41500000, true, true},
      {"no fix", 0x03, Sin_Posicion_GPS, true, false},
      {"no GPS", 0x02, 0, false, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto tomas = Tomas_FM({"T1"});
    tomas[0].latitud = c.latitud;
    tomas[0].longitud = -3700000;
    ASSERT_NE(Abrir({Segmento("LOG", "", {Canal_FM()}, tomas, c.indicadores)}), nullptr);
    Elegir(Nodo_Toma(0, 0));
    EXPECT_EQ(Control("Panel_Posicion")->isHidden(), !c.panel);
    // A hidden panel has no fields worth checking.
    if (!c.panel) continue;
    EXPECT_EQ(Control<QLineEdit>("Edit_Latitud")->text().toStdString(), Latitud_Mostrada(c.latitud));
    // A longitude of -3700000 reads as "W3.700000": the sign gives W and the magnitude is in
    // millionths of a degree.
    EXPECT_EQ(Control<QLineEdit>("Edit_Longitud")->text(), "W3.700000");
    EXPECT_EQ(Control("SpeedButton19")->isEnabled(), c.boton);
  }
}

TEST_F(Prueba_DataLogs, CanalesConSuVeredictoYSuNumeroDeMedidas) {
  const std::array<uint8_t, 10> tilt{10, 0, 0, 200, 12, 0, 0, 0, 0, 0};
  std::vector<Canal_Log_Prueba> canales = {
      Canal_FM(),             // 45.0 dBuV: OK
      Canal(9, 950000),       // judged as satellite: 46.0 is WARNING there
      Canal(9, 949999),       // terrestrial: OK
      Canal(4, 474000),       // no values: KO
      Canal(26, 0, tilt),     // tilt: no verdict
      Canal(19, 490000),      // no words 5 and 6: DVB-T
      Canal(19, 498000),      // a DVB-T2 channel stays
  };
  // Words are laid out channel after channel in table order; 460 in tenths is the 46.0 that the
  // satellite judgement marks as WARNING.
  std::vector<uint16_t> palabras = {450, 460, 260, 460, 260};
  palabras.insert(palabras.end(), 100, 0x4141);
  for (uint16_t w : {600, 300, 0x9514, 260, 0xFFFF, 0xFFFF, 600, 250, 0, 260, 0x040A, 0x0809})
    palabras.push_back(w);
  ASSERT_NE(Abrir({Segmento("LOG", "", canales, {{"T1", palabras, {0x0C19, 0x0D12, 0x052D}, 0, 0}})}), nullptr);
  Elegir(Nodo_Toma(0, 0));
  const QStringList filas = Filas("Lista_Canales");
  ASSERT_EQ(filas.size(), 7);
  auto columna = [&](int k) {
    QStringList c;
    for (const QString& f : filas) c << f.section('|', k, k);
    return c;
  };
  // Frequencies show in MHz with two decimals, and the tilt channel shows "-"; column 4 is each
  // channel's count of values.
  EXPECT_EQ(columna(2), (QStringList{"98.00", "950.00", "950.00", "474.00", "-", "490.00", "498.00"}));
  EXPECT_EQ(columna(4), (QStringList{"1", "2", "2", "0", "1", "5", "6"}));
  // Going by the channel notes above, the verdict codes read 0 as OK, 1 as KO, 2 as WARNING and -1
  // as no verdict.
  EXPECT_EQ(Veredictos("Lista_Canales"), (std::vector<int>{0, 2, 0, 1, -1, 0, 1}));
  // A stored type 19 without its fifth and sixth words became type 20, in the store too.
  std::string plan, nombre;
  int frecuencia = 0;
  uint8_t tipo = 0, banda = 0, config[10];
  // The arguments are 1-based log, outlet and channel, so channel 6 is the one at 490 MHz and
  // channel 7 the one at 498 MHz.
  V->Interfaz->Datos_Canal(1, 1, 6, plan, nombre, frecuencia, tipo, banda, config);
  EXPECT_EQ(tipo, 20);
  V->Interfaz->Datos_Canal(1, 1, 7, plan, nombre, frecuencia, tipo, banda, config);
  EXPECT_EQ(tipo, 19);
  EXPECT_EQ(columna(3)[5].toStdString(), Vocabulario_DataLogs.Nombre_Tipo(20));
  EXPECT_EQ(columna(3)[6].toStdString(), Vocabulario_DataLogs.Nombre_Tipo(19));

  // The value list decodes with the stored type: the type-9 channel at 950 MHz is terrestrial
  // there, and its power OK.
  Control<QTreeWidget>("Lista_Canales")->setCurrentItem(Control<QTreeWidget>("Lista_Canales")->topLevelItem(1));
  EXPECT_EQ(V->Canal_Actual, 2);
  EXPECT_EQ(V->Tipo_Canal_Actual, 10);
  EXPECT_EQ(Veredictos("Lista_Medidas"), (std::vector<int>{0, 0}));
  EXPECT_TRUE(V->Generar_imagen->isEnabled());
}

// "VACIO" has no channels and one outlet with no words, which gives the case of an outlet without
// channels.
TEST_F(Prueba_DataLogs, LoQueDejaCadaSeleccion) {
  ASSERT_NE(Abrir({Segmento("LOG", "", {Canal_FM()}, Tomas_FM({"T1"})),
                   Segmento("VACIO", "", {}, {{"T1", {}, {0x0C19, 0x0D12, 0x052D}, 0, 0}})}),
            nullptr);
  struct Caso {
    const char* nombre;
    QTreeWidgetItem* nodo;
    int toma, canal;
    bool canales, medidas, cabecera;
  } casos[] = {
      {"outlet", Nodo_Toma(0, 0), 1, 1, true, true, true},
      {"log", Nodo_Log(0), 0, 0, false, false, false},
      {"outlet without channels", Nodo_Toma(1, 0), 1, 0, true, false, true},
      {"root", Raiz(), 0, 0, false, false, false},
  };
  // Each case checks the current outlet and channel: an outlet gives outlet 1 with channel 1, or
  // channel 0 if it has no channels, and a log or the root resets both to 0.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Elegir(c.nodo);
    EXPECT_EQ(V->Toma_Actual, c.toma);
    EXPECT_EQ(V->Canal_Actual, c.canal);
    EXPECT_EQ(Control("Lista_Canales")->isHidden(), !c.canales);
    EXPECT_EQ(Control("Lista_Medidas")->isHidden(), !c.medidas);
    EXPECT_EQ(Control("Lista_Parametros")->isHidden(), !c.medidas);
    EXPECT_EQ(Control("Panel_FechaHora")->isHidden(), !c.cabecera);
    EXPECT_EQ(Control("Panel_Unidades")->isHidden(), !c.cabecera);
    // A hidden channel list must also be empty, so that no stale rows of an earlier outlet remain.
    if (!c.canales) { EXPECT_EQ(Control<QTreeWidget>("Lista_Canales")->topLevelItemCount(), 0); }
  }
}
