// The data-log SpreadsheetML file: what it holds for the marked logs and outlets, and the
// dialogs around it.
#include <sys/stat.h>

#include "Almacen_Informes.h"
#include "Fallos_Escritura.h"
#include "Lectura_SpreadsheetML.h"

using namespace prueba_datalogs;

namespace {

using Tabla = std::vector<std::vector<std::string>>;

class Prueba_XML : public Prueba_DataLogs {
 protected:
  void TearDown() override {
    Zona_USA = false;
    Separador_Decimal_Local = ".";
    Prueba_DataLogs::TearDown();
  }
  static void Marcar(QTreeWidgetItem* nodo, int codigo = 1) { Nodo_DataLogs::Poner_Marca(nodo, codigo); }
  // Every log and outlet marked with `codigo`, but the nodes named in `sin_marca`.
  void Marcar_Todo(int codigo = 1, const QStringList& sin_marca = {}) {
    for (int i = 0; i < Raiz()->childCount(); ++i) {
      Marcar(Nodo_Log(i), codigo);
      for (int k = 0; k < Nodo_Log(i)->childCount(); ++k)
        if (!sin_marca.contains(Nodo_Toma(i, k)->text(0))) Marcar(Nodo_Toma(i, k), codigo);
    }
  }
  // Runs the export to `nombre` in the test folder, answering the dialogs; gives the file.
  std::string Exportar(const std::string& nombre = "libro.xml") {
    Guion.Responder_Fichero(Carpeta + nombre);
    V->ExportarCSVExecute();
    return Leer(Carpeta + nombre);
  }
  static std::vector<Hoja_Leida> Hojas(const std::string& bytes) {
    std::string error;
    auto hojas = Leer_SpreadsheetML(bytes, &error);
    EXPECT_EQ(error, "");
    return hojas;
  }
};

const Tabla Fila_Separadora = {{""}};

// The sheet of "CASA" with every outlet marked, in the European region with a decimal point.
// Outlets come in tree order; the two outlets named "T1" each bring their own record's values.
Tabla Hoja_Casa() {
  const std::string t = Toma_Treinta;
  const std::vector<std::string> titulos_posicion = {"Date", "Time", "Latitude", "Longitude"};
  auto titulos = [&](std::vector<std::string> valores) {
    valores.insert(valores.begin(), "Outlet name");
    valores.insert(valores.end(), titulos_posicion.begin(), titulos_posicion.end());
    return valores;
  };
  auto canal = [](const char* frecuencia, const char* tipo) {
    return std::vector<std::string>{"Channel plan=-", "Channel=-", std::string("Frequency=") + frecuencia,
                                    std::string("Channel type=") + tipo};
  };
  const std::vector<std::string> gps = {"28/11/2019", "17:03", "N41.500000", "W3.700000"};
  auto con_gps = [&](std::vector<std::string> fila) {
    fila.insert(fila.end(), gps.begin(), gps.end());
    return fila;
  };
  return {
      canal("98.00", "Radio FM"), {}, titulos({"Level (dBuV)"}),
      {t, "46.3", "05/03/2005", "09:07"}, {"T1", "45.2", "05/03/2005", "09:07"},
      {""},
      canal("175.25", "Analog Terrestrial"), {"BW (MHz)=8.0", "Audio carr=5.50"},
      titulos({"Level (dBuV)", "C/N (dB)", "V/A (dB)"}),
      {t, "31.0", "31.1", ">30.0", "05/03/2005", "09:07"}, {"T1", "70.0", "45.0", "<1.0", "05/03/2005", "09:07"},
      {""},
      canal("306.00", "QAM"),
      {"BW (MHz)=6.66", "Symbol Rate=11", "Spect. Invr=On", "Modulation=4 QAM", "Standard=J.83-B"},
      titulos({"Power (dBuV)", "C/N (dB)", "PreBER", "MER (dB)", "PostBER"}),
      {t, "32.0", "32.1", ">1.0E-3", "32.3", "<1.0E-8", "05/03/2005", "09:07"},
      {"T1", "65.0", "32.0", ">1.0E-3", "<18.0", "<1.0E-8", "05/03/2005", "09:07"},
      {""},
      // J.83 A: no PreBER, and the extra word (the LCN) is not a value of the file.
      canal("314.00", "QAM"),
      {"BW (MHz)=6.66", "Symbol Rate=11", "Spect. Invr=On", "Modulation=4 QAM", "Standard=-"},
      titulos({"Power (dBuV)", "C/N (dB)", "CBER", "MER (dB)"}),
      con_gps({"SAL", "62.0", "31.0", ">1.0E-2", "<18.0"}), con_gps({"T1", "61.0", "30.0", ">1.0E-2", "<18.0"}),
      {""},
      // Right after the channel with the extra word: its own words.
      canal("482.00", "Radio FM"), {}, titulos({"Level (dBuV)"}),
      con_gps({"SAL", "56.6"}), con_gps({"T1", "55.5"}),
      {""},
      // Three wavelengths outside North America.
      canal("0.00", "Optical attenuation"), {"Modulacion=256 Hz", "Lambda=1550 nm"},
      titulos({"1310 nm (dB)", "1490 nm (dB)", "1550 nm"}),
      con_gps({"SAL", "<0.0", "<0.0", "---"}), con_gps({"T1", "<0.0", "<0.0", "---"}),
      {""},
      // The points the configuration asks for, and no optical power.
      canal("0.00", "Attenuation"), {"N. Freq=3", "Nivel Ref.=0.0 dB", " = ", " = ", " = "},
      titulos({"470.0 MHz (dB)", "600.0 MHz (dB)", "790.0 MHz (dB)"}),
      con_gps({"SAL", "3.5", "5.2", "8.1"}), con_gps({"T1", "3.5", "5.2", "8.1"}),
  };
}

TEST_F(Prueba_XML, SinNadaMarcadoLaCabeceraYElFin) {
  ASSERT_NE(Abrir(Almacen_Informes()), nullptr);
  EXPECT_EQ(Exportar(), Cabecera_SpreadsheetML_Esperada() + "</Workbook>");
  ASSERT_FALSE(Guion.Llamadas().empty());
  EXPECT_EQ(Guion.Ultima().tipo, Tipo_Dialogo::Mensaje);
  EXPECT_EQ(Guion.Ultima().texto, "XML file already saved");
}

TEST_F(Prueba_XML, UnaHojaPorLogMarcadoConSusCanalesYTomas) {
  ASSERT_NE(Abrir(Almacen_Informes()), nullptr);
  // "A2" unmarked: the sheet of "OTRO" shows only "A1"; the year 0 is 2000.
  Marcar_Todo(1, {"A2"});
  const std::string bytes = Exportar();
  EXPECT_EQ(Errores_Xmllint(bytes), "");
  const auto hojas = Hojas(bytes);
  ASSERT_EQ(hojas.size(), 2u);
  EXPECT_EQ(hojas[0].nombre, "CASA");
  const Tabla esperada = Hoja_Casa();
  ASSERT_EQ(hojas[0].filas.size(), esperada.size());
  for (size_t i = 0; i < esperada.size(); ++i) EXPECT_EQ(hojas[0].filas[i], esperada[i]) << "row " << i;
  EXPECT_EQ(hojas[1].nombre, "OTRO");
  EXPECT_EQ(hojas[1].filas,
            (Tabla{{"Channel plan=-", "Channel=-", "Frequency=98.00", "Channel type=Radio FM"},
                   {},
                   {"Outlet name", "Level (dBuV)", "Date", "Time", "Latitude", "Longitude"},
                   {"A1", "45.0", "05/03/2000", "09:07"}}));
  // Every line but the last ends in CR LF, the file in ">".
  EXPECT_EQ(bytes.find('\n'), bytes.find("\r\n") + 1);
  EXPECT_EQ(bytes.substr(bytes.size() - 13), "\r\n</Workbook>");
}

// A log marked for print only, or outlets marked for print only, write nothing of theirs; a
// channel measured at none of the marked outlets has no title row.
TEST_F(Prueba_XML, SoloLasMarcasDeHojaCuentan) {
  ASSERT_NE(Abrir(Almacen_Informes()), nullptr);
  Marcar(Nodo_Log(0), 3);
  Marcar(Nodo_Toma(0, 0), 2);  // the thirty-character outlet
  Marcar(Nodo_Toma(0, 2), 3);  // "T1" of the first record
  Marcar(Nodo_Log(1), 2);
  Marcar(Nodo_Toma(1, 0), 1);
  const auto hojas = Hojas(Exportar());
  ASSERT_EQ(hojas.size(), 1u);
  const Tabla& f = hojas[0].filas;
  ASSERT_EQ(f.size(), 4u + 5u * 2 + 3u * 4);
  EXPECT_EQ(f[3], (std::vector<std::string>{"T1", "45.2", "05/03/2005", "09:07"}));
  // The channels of the second record: channel and parameter rows only.
  EXPECT_EQ(f[15][2], "Frequency=314.00");
  EXPECT_EQ(f[17], Fila_Separadora[0]);
}

TEST_F(Prueba_XML, ComaDecimalYRegionNorteamericana) {
  struct Caso {
    const char* nombre;
    bool usa;
    const char* separador;
    std::vector<std::string> canal_analogico, valores_analogico, titulos_optica, valores_qam;
  } casos[] = {
      {"comma", false, ",",
       {"Channel plan=-", "Channel=-", "Frequency=175,25", "Channel type=Analog Terrestrial"},
       {"T1", "70,0", "45,0", "<1,0", "05/03/2005", "09:07"},
       {"Outlet name", "1310 nm (dB)", "1490 nm (dB)", "1550 nm", "Date", "Time", "Latitude", "Longitude"},
       {"T1", "61,0", "30,0", ">1,0E-2", "<18,0", "28/11/2019", "17:03", "N41.500000", "W3.700000"}},
      {"USA", true, ".",
       {"Channel plan=-", "Channel=-", "Frequency=175.25", "Channel type=Analog Terrestrial"},
       {"T1", "70.0", "45.0", "<1.0", "03/05/2005", "09:07 a.m."},
       // Four wavelengths; those not measured have no unit.
       {"Outlet name", "1310 nm (dB)", "1470 nm (dB)", "1490 nm", "1510 nm", "Date", "Time",
        "Latitude", "Longitude"},
       {"T1", "61.0", "30.0", ">1.0E-2", "<18.0", "11/28/2019", "5:03 p.m.", "N41.500000", "W3.700000"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Zona_USA = c.usa;
    Separador_Decimal_Local = c.separador;
    ASSERT_NE(Abrir(Almacen_Informes()), nullptr);
    Marcar_Todo();
    const auto hojas = Hojas(Exportar(std::string(c.nombre) + ".xml"));
    ASSERT_EQ(hojas.size(), 2u);
    const Tabla& f = hojas[0].filas;
    auto fila = [&](const std::vector<std::string>& buscada) {
      return std::find(f.begin(), f.end(), buscada) != f.end();
    };
    EXPECT_TRUE(fila(c.canal_analogico));
    EXPECT_TRUE(fila(c.valores_analogico));
    EXPECT_TRUE(fila(c.titulos_optica));
    EXPECT_TRUE(fila(c.valores_qam));
  }
}

// Names and texts that XML reserves still give a file that parses and reads back as them.
TEST_F(Prueba_XML, NombresConCaracteresReservadosDanUnFicheroValido) {
  const std::string log = "A&\"B<C>";
  const std::string toma = "X]]>Y";
  auto segmentos = Almacen_Informes();
  segmentos[2].nombre1 = log;
  segmentos[2].tomas[0].nombre = toma;
  ASSERT_NE(Abrir(segmentos), nullptr);
  Marcar_Todo();
  const std::string bytes = Exportar();
  EXPECT_EQ(Errores_Xmllint(bytes), "");
  const auto hojas = Hojas(bytes);
  ASSERT_EQ(hojas.size(), 2u);
  EXPECT_EQ(hojas[0].nombre, log);
  ASSERT_GE(hojas[0].filas.size(), 5u);
  EXPECT_EQ(hojas[0].filas[4].front(), toma);
}

TEST_F(Prueba_XML, UnaAtenuacionDeMasDeDiezPuntosEscribeDiez) {
  std::vector<Canal_Log_Prueba> canales = {Canal(23, 0, {14, 0, 0, 0, 0, 0, 0, 0, 0, 0})};
  std::vector<uint16_t> puntos;
  for (int k = 0; k < 10; ++k) puntos.insert(puntos.end(), {uint16_t(100 * (k + 1)), uint16_t(10 * k)});
  ASSERT_NE(Abrir({Segmento("ATT", "", canales, {{"T1", puntos, {0x0C19, 0x0D12, 0x052D}, 0, 0}})}), nullptr);
  Marcar_Todo();
  const auto hojas = Hojas(Exportar());
  ASSERT_EQ(hojas.size(), 1u);
  ASSERT_EQ(hojas[0].filas.size(), 4u);
  // The name, ten values, date and time.
  EXPECT_EQ(hojas[0].filas[3].size(), 13u);
  EXPECT_EQ(hojas[0].filas[3][10], "9.0");
  EXPECT_EQ(hojas[0].filas[3][11], "05/03/2005");
}

TEST_F(Prueba_XML, DialogosDelFichero) {
  ASSERT_NE(Abrir(Almacen_Informes()), nullptr);
  Marcar_Todo();
  Escribir(Carpeta + "viejo.xml", "viejo");
  // No to the overwrite question asks for a name again; the second name is written.
  Guion.Responder_Fichero(Carpeta + "viejo.xml");
  Guion.Responder(Respuesta_Dialogo::No);
  Guion.Responder_Fichero(Carpeta + "nuevo.xml");
  V->ExportarCSVExecute();
  EXPECT_EQ(Leer(Carpeta + "viejo.xml"), "viejo");
  EXPECT_EQ(Hojas(Leer(Carpeta + "nuevo.xml")).size(), 2u);
  std::vector<std::string> vistos;
  for (const Llamada_Dialogo& l : Guion.Llamadas())
    vistos.push_back(l.titulo + "|" + l.texto);
  EXPECT_EQ(vistos, (std::vector<std::string>{
                        "Informaci\xF3n|Please, enter the xml file name",
                        "Please, enter the xml file name|",
                        "Aviso|File name in use.  Do you want to overwrite it?",
                        "Informaci\xF3n|Please, enter the xml file name",
                        "Please, enter the xml file name|",
                        "|XML file already saved",
                    }));
  EXPECT_EQ(Guion.Llamadas()[0].icono, Icono_Dialogo::Informacion);
  EXPECT_EQ(Guion.Llamadas()[2].botones, Botones_Dialogo::Si_No);
  EXPECT_EQ(Guion.Llamadas()[2].icono, Icono_Dialogo::Aviso);
  EXPECT_EQ(Guion.Llamadas()[1].fichero.filtro, "Archivo XML|*.xml");

  // Yes replaces the file.
  Guion.Limpiar();
  Guion.Responder_Fichero(Carpeta + "viejo.xml");
  Guion.Responder(Respuesta_Dialogo::Si);
  V->ExportarCSVExecute();
  EXPECT_EQ(Leer(Carpeta + "viejo.xml"), Leer(Carpeta + "nuevo.xml"));

  // A cancelled dialog writes nothing and tells nothing.
  Guion.Limpiar();
  V->ExportarCSVExecute();
  ASSERT_EQ(Guion.Llamadas().size(), 2u);
  EXPECT_EQ(Guion.Ultima().tipo, Tipo_Dialogo::Guardar_Fichero);
}

// A folder that cannot be written: the failure is told, the file there stays as it was, and no
// success notice shows.
TEST_F(Prueba_XML, UnFicheroQueNoSePuedeEscribirLoDice) {
  ASSERT_NE(Abrir(Almacen_Informes()), nullptr);
  Marcar_Todo();
  const std::string carpeta = Carpeta + "solo_lectura/";
  ASSERT_EQ(mkdir(carpeta.c_str(), 0755), 0);
  Escribir(carpeta + "libro.xml", "viejo");
  chmod(carpeta.c_str(), 0555);
  Guion.Responder_Fichero(carpeta + "libro.xml");
  Guion.Responder(Respuesta_Dialogo::Si);
  {
    Sin_Privilegios usuario;
    V->ExportarCSVExecute();
  }
  chmod(carpeta.c_str(), 0755);
  EXPECT_EQ(Leer(carpeta + "libro.xml"), "viejo");
  EXPECT_EQ(Guion.Ultima().texto, "Error in export process");
  EXPECT_EQ(Guion.Ultima().titulo, "Warning");
  EXPECT_EQ(Guion.Ultima().icono, Icono_Dialogo::Aviso);
  for (const Llamada_Dialogo& l : Guion.Llamadas()) EXPECT_NE(l.texto, "XML file already saved");
}

}  // namespace
