// A tilt channel's two marks ("MARCA A", "MARCA B") in every place that lists a channel's
// parameters: the basic and complete workbooks, the SpreadsheetML file, the per-outlet workbook
// and file, the printed report and the measurement view. Two logs whose tilt channels have other
// pilots (and other pilots at each of their outlets), reported one after the other in both
// orders, together, and after the other log's measurement was shown: each names the pilots of
// its own measurement, whatever the window decoded before. And the other way round: the tilt chart
// shown before a report still shows its own pilot at a click, whatever the report decoded.
#include <QUrl>
#include <QtTest/QTest>

#include "Lectura_SpreadsheetML.h"
#include "Libro_Ficheros.h"
#include "Lienzo_Grabado.h"
#include "Entorno_Imagen.h"
// After the workbook model: the window's headers declare a function of its cell's name.
#include "Entorno_Libros.h"

using namespace prueba_datalogs;

namespace {

using Tabla = std::vector<std::vector<std::string>>;
// The marks a report lists, in its order, each as "MARCA A=CH 25".
using Marcas = std::vector<std::string>;

// A log of two outlets, each measuring an FM channel and then a tilt channel of five pilots, all
// of one kind, at the log's own frequencies and levels; the second outlet's levels are 0.5 dB
// higher. The third pilot lies below the chart's scale.
struct Log_Tilt {
  std::string nombre;
  std::array<std::array<std::string, 5>, 2> pilotos;  // per outlet
  uint8_t clase;
  std::array<uint32_t, 5> khz;
  std::array<uint16_t, 5> niveles;  // tenths of dBuV, at the first outlet
};
const Log_Tilt Logs_Tilt[] = {
    {"NORTE", {{{"21", "25", "29", "33", "37"}, {"22", "26", "30", "34", "38"}}}, 2,
     {474000, 506000, 538000, 570000, 602000}, {700, 745, 150, 720, 760}},
    {"SUR", {{{"E5", "E7", "E9", "E11", "S21"}, {"E6", "E8", "E10", "E12", "S22"}}}, 0,
     {175250, 189250, 203250, 217250, 303250}, {655, 690, 80, 671, 702}},
};
// Five points, automatic reference, mark A on pilot 1 and mark B on pilot 3.
constexpr std::array<uint8_t, 10> Config_Tilt{5, 0x80, 0, 1, 3};

Segmento_Log_Prueba Segmento_Tilt(const Log_Tilt& log) {
  const std::vector<Canal_Log_Prueba> canales = {Canal_FM(), Canal(26, 474000, Config_Tilt)};
  std::vector<Toma_Log_Prueba> tomas;
  for (size_t t = 0; t < log.pilotos.size(); ++t) {
    std::vector<uint16_t> palabras{uint16_t(450 + t)};
    std::vector<uint16_t> tilt;
    for (size_t k = 0; k < log.pilotos[t].size(); ++k) {
      const std::vector<uint16_t> p =
          Piloto_Tilt(log.pilotos[t][k], log.clase, log.khz[k], uint16_t(log.niveles[k] + 5 * t));
      tilt.insert(tilt.end(), p.begin(), p.end());
    }
    tilt.resize(Palabras_Canal_Fichero(26, canales[1].indicadores, false), 0);
    palabras.insert(palabras.end(), tilt.begin(), tilt.end());
    tomas.push_back({log.nombre.substr(0, 1) + std::to_string(t + 1), palabras, {0x0C19, 0x0D12, 0x052D}, 0, 0});
  }
  return Segmento(log.nombre, "", canales, tomas);
}

// What a report of the log must list: its first outlet's pilots, or each outlet's in turn.
Marcas Marcas_De(const Log_Tilt& log, bool por_toma) {
  Marcas m;
  for (size_t t = 0; t < (por_toma ? log.pilotos.size() : 1); ++t)
    m.insert(m.end(), {"MARCA A=CH " + log.pilotos[t][1], "MARCA B=CH " + log.pilotos[t][3]});
  return m;
}

// Marks whose name and value stand side by side: "MARCA A" then its value, or "MARCA A=value"
// in one cell.
Marcas Marcas_En_Fila(const std::vector<std::string>& fila) {
  Marcas m;
  for (size_t i = 0; i < fila.size(); ++i) {
    const std::string& c = fila[i];
    if ((c == "MARCA A" || c == "MARCA B") && i + 1 < fila.size())
      m.push_back(c + "=" + fila[i + 1]);
    else if (c.rfind("MARCA A=", 0) == 0 || c.rfind("MARCA B=", 0) == 0)
      m.push_back(c);
  }
  return m;
}

// The per-outlet layout: a title row names the marks, the channel row under it holds them.
Marcas Marcas_Bajo_Titulos(const Tabla& filas) {
  Marcas m;
  for (size_t i = 0; i + 1 < filas.size(); ++i)
    for (size_t c = 0; c < filas[i].size(); ++c)
      if ((filas[i][c] == "MARCA A" || filas[i][c] == "MARCA B") && c < filas[i + 1].size())
        m.push_back(filas[i][c] + "=" + filas[i + 1][c]);
  return m;
}

class Marcas_Tilt : public Prueba_Libros_Sin_Logo {
 protected:
  // The two logs in a window of their own, as a new start of the program would open the file.
  TVentana_DataLogs* Abrir_Logs_Tilt() {
    for (QMdiSubWindow* s : Area.subWindowList()) delete s;
    return Abrir({Segmento_Tilt(Logs_Tilt[0]), Segmento_Tilt(Logs_Tilt[1])});
  }

  // Only the logs given (0 north, 1 south) and their outlets marked for the reports.
  void Marcar_Solo(const std::vector<int>& logs) {
    for (int i = 0; i < Raiz()->childCount(); ++i) {
      const bool marcado = std::find(logs.begin(), logs.end(), i) != logs.end();
      Nodo_DataLogs::Poner_Marca(Nodo_Log(i), marcado ? 3 : 0);
      for (int k = 0; k < Nodo_Log(i)->childCount(); ++k)
        Nodo_DataLogs::Poner_Marca(Nodo_Toma(i, k), marcado ? 3 : 0);
    }
  }
  // The measurement view of the log's tilt channel at its outlet (from 0); gives its marks.
  Marcas Ver_Tilt(int log, int toma) {
    Elegir(Nodo_Toma(log, toma));
    auto* canales = Control<QTreeWidget>("Lista_Canales");
    canales->setCurrentItem(canales->topLevelItem(1));
    Marcas m;
    for (const QString& fila : Filas("Lista_Parametros")) {
      const QStringList c = fila.split('|');
      if (c.size() == 2 && c[0].startsWith("MARCA")) m.push_back((c[0] + "=" + c[1]).toStdString());
    }
    return m;
  }
  // The workbook a workbook export left to the user.
  std::shared_ptr<Libro> Libro_Dejado(const std::function<void()>& exportar) {
    const size_t antes = Guion.Llamadas().size();
    exportar();
    for (size_t i = antes; i < Guion.Llamadas().size(); ++i)
      if (Guion.Llamadas()[i].tipo == Tipo_Dialogo::Abrir_URL)
        return Leer_Libro(QUrl(QString::fromStdString(Guion.Llamadas()[i].texto)).toLocalFile().toStdString());
    ADD_FAILURE() << "no workbook was left";
    return nullptr;
  }
  // The worksheets of a SpreadsheetML export written to a file of its own.
  std::vector<Hoja_Leida> Fichero_XML(void (TVentana_DataLogs::*exportar)()) {
    const std::string ruta = Carpeta + "marcas" + std::to_string(++ficheros_) + ".xml";
    Guion.Responder_Fichero(ruta);
    (V->*exportar)();
    std::string error;
    auto hojas = Leer_SpreadsheetML(Leer(ruta), &error);
    EXPECT_EQ(error, "");
    return hojas;
  }

 private:
  int ficheros_ = 0;
};

TEST_F(Marcas_Tilt, CadaInformeNombraLosPilotosDeSuPropioTilt) {
  // Each place that lists parameters, reporting the logs given; gives the marks it listed.
  struct Lugar {
    const char* nombre;
    bool por_toma;  // one listing per outlet, each naming its outlet's pilots
    std::function<Marcas(const std::vector<int>&)> informe;
  };
  auto libro = [&](int estilo) {
    return [this, estilo](const std::vector<int>& logs) {
      Marcar_Solo(logs);
      V->Estilo_Informe = estilo;
      Marcas m;
      if (auto l = Libro_Dejado([&] { V->ExportarExcelExecute(); }))
        for (const auto& h : l->hojas)
          for (const auto& fila : Filas_Hoja(*h)) {
            const Marcas f = Marcas_En_Fila(fila);
            m.insert(m.end(), f.begin(), f.end());
          }
      return m;
    };
  };
  const Lugar lugares[] = {
      {"basic workbook", false, libro(0)},
      {"complete workbook", false, libro(1)},
      {"SpreadsheetML file", false,
       [&](const std::vector<int>& logs) {
         Marcar_Solo(logs);
         Marcas m;
         for (const Hoja_Leida& h : Fichero_XML(&TVentana_DataLogs::ExportarCSVExecute))
           for (const auto& fila : h.filas) {
             const Marcas f = Marcas_En_Fila(fila);
             m.insert(m.end(), f.begin(), f.end());
           }
         return m;
       }},
      {"per-outlet workbook", true,
       [&](const std::vector<int>& logs) {
         Marcar_Solo(logs);
         Marcas m;
         if (auto l = Libro_Dejado([&] { V->ExportarAustraliaExecute(); }))
           for (const auto& h : l->hojas) {
             const Marcas f = Marcas_Bajo_Titulos(Filas_Hoja(*h));
             m.insert(m.end(), f.begin(), f.end());
           }
         return m;
       }},
      {"per-outlet SpreadsheetML file", true,
       [&](const std::vector<int>& logs) {
         Marcar_Solo(logs);
         Marcas m;
         for (const Hoja_Leida& h : Fichero_XML(&TVentana_DataLogs::ExportarAustraliaCSVExecute)) {
           const Marcas f = Marcas_Bajo_Titulos(h.filas);
           m.insert(m.end(), f.begin(), f.end());
         }
         return m;
       }},
      {"printed report", false,
       [&](const std::vector<int>& logs) {
         Marcar_Solo(logs);
         Lienzo_Grabado lienzo;
         EXPECT_TRUE(V->Imprimir_En(lienzo));
         return Marcas_En_Fila(lienzo.Textos());
       }},
      {"measurement view", true,
       [&](const std::vector<int>& logs) {
         Marcas m;
         for (int log : logs)
           for (int toma = 0; toma < 2; ++toma) {
             const Marcas f = Ver_Tilt(log, toma);
             m.insert(m.end(), f.begin(), f.end());
           }
         return m;
       }},
  };

  // A session: the other log's measurement shown (at its second outlet) or reports, in turn.
  struct Paso {
    bool ver;  // show the log's measurement, else report the logs
    std::vector<int> logs;
  };
  const struct {
    const char* nombre;
    std::vector<Paso> pasos;
  } sesiones[] = {
      {"north, then south", {{false, {0}}, {false, {1}}}},
      {"south, then north", {{false, {1}}, {false, {0}}}},
      {"both in one report", {{false, {0, 1}}}},
      {"north after showing south's measurement", {{true, {1}}, {false, {0}}}},
      {"south after showing north's measurement", {{true, {0}}, {false, {1}}}},
  };

  for (const Lugar& lugar : lugares) {
    SCOPED_TRACE(lugar.nombre);
    for (const auto& sesion : sesiones) {
      SCOPED_TRACE(sesion.nombre);
      ASSERT_NE(Abrir_Logs_Tilt(), nullptr);
      for (const Paso& paso : sesion.pasos) {
        if (paso.ver) {
          Ver_Tilt(paso.logs[0], 1);
          continue;
        }
        Marcas esperadas;
        for (int log : paso.logs) {
          const Marcas e = Marcas_De(Logs_Tilt[log], lugar.por_toma);
          esperadas.insert(esperadas.end(), e.begin(), e.end());
        }
        EXPECT_EQ(lugar.informe(paso.logs), esperadas);
      }
    }
  }
}

TEST_F(Marcas_Tilt, UnClicEnElTiltMuestraSuPropioPilotoTrasUnInforme) {
  // The box over the chart: frequency caption and text, level caption and text.
  using Caja = std::array<std::string, 4>;
  const struct {
    const char* nombre;
    int log, toma;          // the tilt shown
    std::vector<int> logs;  // the logs reported after it, whose tilts the report decodes
    Caja columna, flecha;   // the box after a click on column 3, and on the arrow of pilot 2
  } casos[] = {
      {"north's tilt, then both logs", 0, 0, {0, 1},
       {"Freq.(CH33)", "570.000 MHz", "Power", "72.0 dBuV"},
       {"Freq.(CH29)", "538.000 MHz", "Power", "15.0 dBuV"}},
      {"south's second outlet, then north", 1, 1, {0},
       {"Freq.(CHE12)", "217.250 MHz", "Level", "67.6 dBuV"},
       {"Freq.(CHE10)", "203.250 MHz", "Level", "8.5 dBuV"}},
  };
  const struct {
    const char* nombre;
    std::function<void()> informe;
  } informes[] = {
      {"complete workbook",
       [this] {
         V->Estilo_Informe = 1;
         V->ExportarExcelExecute();
       }},
      {"per-outlet SpreadsheetML file",
       [this] {
         Guion.Responder_Fichero(Carpeta + "tomas.xml");
         V->ExportarAustraliaCSVExecute();
       }},
      {"printed report",
       [this] {
         Lienzo_Grabado lienzo;
         EXPECT_TRUE(V->Imprimir_En(lienzo));
       }},
  };

  // Clicks column 3 of the chart, then the arrow of pilot 2; gives the box after each.
  auto pulsar = [this] {
    auto* lienzo = Control<QWidget>("Lienzo_Panel_Imagen_AtenuacionRF");
    const Panel_Pantalla& g = dynamic_cast<TPantalla_DataLogs&>(*V->Pantalla).Modelo.Panel_Imagen_AtenuacionRF;
    auto caja = [&g] {
      return Caja{g["Nombre_frec"].Caption, g["Label_frec"].Caption, g["Nombre_att"].Caption, g["att"].Caption};
    };
    const Elemento& c = g["C3"];
    QTest::mouseClick(lienzo, Qt::LeftButton, {}, QPoint(c.Left + 5, c.Top + c.Height - 5));
    const Caja columna = caja();
    const Elemento& f = g["Flecha2"];
    EXPECT_TRUE(f.Visible);
    QTest::mouseClick(lienzo, Qt::LeftButton, {}, QPoint(f.Left + 5, f.Top + 5));
    return std::pair{columna, caja()};
  };

  Area.show();
  for (const auto& informe : informes) {
    SCOPED_TRACE(informe.nombre);
    for (const auto& caso : casos) {
      SCOPED_TRACE(caso.nombre);
      ASSERT_NE(Abrir_Logs_Tilt(), nullptr);
      V->Generar_imagen->trigger();
      Ver_Tilt(caso.log, caso.toma);
      EXPECT_EQ(pulsar(), std::pair(caso.columna, caso.flecha));
      Marcar_Solo(caso.logs);
      informe.informe();
      EXPECT_EQ(pulsar(), std::pair(caso.columna, caso.flecha));
    }
  }
}

}  // namespace
