// The per-outlet reports: the workbook built in the spreadsheet program and the SpreadsheetML
// file, with each outlet's channels grouped by type.
#include <QUrl>
#include <cstdlib>

#include "Lectura_SpreadsheetML.h"
#include "Libro_Ficheros.h"
// After the workbook model: the window's headers declare a function of its cell's name.
#include "Entorno_Libros.h"

using namespace prueba_datalogs;

namespace {

using Tabla = std::vector<std::vector<std::string>>;

class Prueba_Tomas : public Prueba_Libros {
 protected:
  void TearDown() override {
    Zona_USA = false;
    Prueba_Libros::TearDown();
  }
  void Empresa(const std::string& uno) {
    Configuracion("[Limites]\r\nindice_perfil=2\r\n[ConfigPersonal]\r\nDatosEmpresa1=" + uno + "\r\n");
  }
  // The SpreadsheetML file's worksheets.
  std::vector<Hoja_Leida> Fichero_XML(const std::string& nombre = "tomas.xml") {
    Guion.Responder_Fichero(Carpeta + nombre);
    V->ExportarAustraliaCSVExecute();
    Bytes_XML = Leer(Carpeta + nombre);
    std::string error;
    auto hojas = Leer_SpreadsheetML(Bytes_XML, &error);
    EXPECT_EQ(error, "");
    return hojas;
  }
  // The workbook left to the user (null if none).
  std::shared_ptr<Libro> Libro_Tomas() {
    const size_t antes = Guion.Llamadas().size();
    V->ExportarAustraliaExecute();
    for (size_t i = antes; i < Guion.Llamadas().size(); ++i)
      if (Guion.Llamadas()[i].tipo == Tipo_Dialogo::Abrir_URL)
        return Leer_Libro(QUrl(QString::fromStdString(Guion.Llamadas()[i].texto)).toLocalFile().toStdString());
    return nullptr;
  }

  std::string Bytes_XML;
};

const std::vector<std::string> Titulos_FM = {"Channel type", "Channel plan", "Frequency", "Channel",
                                             "Level (dBuV)"};

// Each marked outlet: its row, then its channels by type; the channel with the extra value reads
// its own words though its number at the outlet is not its place in the log's table, and the one
// after it too.
TEST_F(Prueba_Tomas, FicheroConLasTomasYSusGrupos) {
  ASSERT_NE(Abrir(Almacen_Informes()), nullptr);
  Marcar_Todo();
  const auto hojas = Fichero_XML();
  EXPECT_EQ(Errores_Xmllint(Bytes_XML), "");
  ASSERT_EQ(hojas.size(), 2u);
  const Tabla& f = hojas[0].filas;
  ASSERT_GE(f.size(), 17u);
  // A record without position: three cells; with one: five.
  EXPECT_EQ(f[0], (std::vector<std::string>{"Outlet name=" + Toma_Treinta, "Date=05/03/2005", "Time=09:07"}));
  EXPECT_EQ(f[7], (std::vector<std::string>{"Outlet name=SAL", "Date=28/11/2019", "Time=17:03",
                                            "Latitude=N41.500000", "Longitude=W3.700000"}));
  EXPECT_EQ(f[9], (std::vector<std::string>{"QAM", "-", "314.00", "-", "6.66", "11", "On", "4 QAM", "-",
                                            "62.0", "31.0", ">1.0E-2", "<18.0", "26"}));
  EXPECT_EQ(f[10], Titulos_FM);
  EXPECT_EQ(f[11], (std::vector<std::string>{"Radio FM", "-", "482.00", "-", "56.6"}));
  // The attenuation channel with optical power: the title without its extra value, the row with it.
  EXPECT_EQ(f[14].size(), 4u + 5u + 3u);
  EXPECT_EQ(f[15].size(), 4u + 5u + 4u);
  EXPECT_EQ(hojas[1].filas,
            (Tabla{{"Outlet name=A1", "Date=05/03/2000", "Time=09:07"}, Titulos_FM, {"Radio FM", "-", "98.00", "-", "45.0"},
                   {"Outlet name=A2", "Date=05/03/2000", "Time=09:07"}, Titulos_FM, {"Radio FM", "-", "98.00", "-", "46.0"}}));
}

// Channels of two types in turn make two groups, each with all its channels in table order; a
// type byte that differs only in bit 7 is a group of its own; a plan named "0" is exported.
TEST_F(Prueba_Tomas, GruposPorTipoEnOrdenDeAparicion) {
  Canal_Log_Prueba por_plan;
  por_plan.tipo = 6;  // named by plan and channel numbers
  std::vector<Canal_Log_Prueba> canales = {Canal(6, 98000), Canal(0, 175250), Canal(6, 102000),
                                           Canal(0, 183250), Canal(0x86, 104000), por_plan};
  const std::vector<uint16_t> palabras = {450, 700, 300, 0, 460, 710, 310, 0, 470, 0x4000, 480};
  Origen_Documento origen;
  origen.Fichero = Fichero("grupos.Q7X", Fichero_Logs_De(Cabecera_Prueba(), {Segmento("GRUPOS", "", canales,
                                         {{"T1", palabras, {0x0C19, 0x0D12, 0x052D}, 0, 0}})},
                                         {{"C21", "0"}}));
  V = Abrir_Documento<TVentana_DataLogs>(Area, origen);
  ASSERT_NE(V, nullptr);
  Marcar_Todo();
  const auto hojas = Fichero_XML();
  ASSERT_EQ(hojas.size(), 1u);
  std::vector<std::string> primeras;
  for (const auto& fila : hojas[0].filas)
    primeras.push_back(fila[0] + (fila.size() > 2 ? " " + fila[2] : "") + (fila.size() > 1 ? " " + fila[1] : ""));
  EXPECT_EQ(primeras, (std::vector<std::string>{
                          "Outlet name=T1 Time=09:07 Date=05/03/2005",
                          "Channel type Frequency Channel plan", "Radio FM 98.00 -", "Radio FM 102.00 -",
                          "Radio FM 0.00 0",
                          "Channel type Frequency Channel plan", "Analog Terrestrial 175.25 -",
                          "Analog Terrestrial 183.25 -",
                          "Channel type Frequency Channel plan", "Radio FM 104.00 -"}));
  // The window's channel table keeps its plan names.
  std::vector<std::string> planes;
  for (const Tipo_DatosCanal& e : V->Decodificador->ArrayCanales) planes.push_back(e.Plan);
  EXPECT_EQ(planes, (std::vector<std::string>{"-", "-", "-", "-", "-", "0"}));
}

TEST_F(Prueba_Tomas, RegionNorteamericanaEnLasFilasDeToma) {
  Zona_USA = true;
  ASSERT_NE(Abrir(Almacen_Informes()), nullptr);
  Marcar_Todo();
  const auto hojas = Fichero_XML();
  ASSERT_EQ(hojas.size(), 2u);
  EXPECT_EQ(hojas[0].filas[7][1], "Date=11/28/2019");
  EXPECT_EQ(hojas[0].filas[7][2], "Time=5:03 p.m.");
  EXPECT_EQ(hojas[0].filas[0][2], "Time=09:07 a.m.");
}

// The workbook: the outlet rows below the company block, bold titles, number formats by value.
TEST_F(Prueba_Tomas, LibroConFormatosSegunElValor) {
  struct Caso {
    const char* nombre;
    bool empresa;
    const char* separador;
    int primera_fila;
    const char* numero;
    const char* valor;
  } casos[] = {
      {"company, point", true, ".", 9, "0.00", "32.1"},
      {"no company, comma", false, ",", 1, "0,00", "32,1"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Separador_Decimal_Local = c.separador;
    Empresa(c.empresa ? "ACME" : "");
    ASSERT_NE(Abrir(Almacen_Informes()), nullptr);
    Marcar_Todo();
    Diario.Limpiar();
    Estados.clear();
    auto libro = Libro_Tomas();
    ASSERT_NE(libro, nullptr);
    const Tabla t = Filas_Hoja(*libro->hojas[0]);
    ASSERT_GE(t.size(), size_t(c.primera_fila + 6));
    const int u = c.primera_fila - 1;
    EXPECT_EQ(t[u], (std::vector<std::string>{"Outlet name", Toma_Treinta, "Date", "05/03/2005", "Time", "09:07"}));
    // The J.83 B channel's row: C the frequency, then its parameters as text, values by their text.
    const std::string fila = std::to_string(c.primera_fila + 6);
    EXPECT_FALSE(Lineas_Con("Range[CASA!C" + fila + "].NumberFormat = \"" + c.numero + "\"").empty());
    EXPECT_FALSE(Lineas_Con("Range[CASA!D" + fila + "].NumberFormat = \"@\"").empty());
    EXPECT_FALSE(Lineas_Con("Range[CASA!K" + fila + "].NumberFormat = \"" + c.numero + "\"").empty());
    EXPECT_FALSE(Lineas_Con("Range[CASA!L" + fila + "].NumberFormat = \"@\"").empty());  // >1.0E-3
    EXPECT_FALSE(Lineas_Con("Range[CASA!N" + fila + "].NumberFormat = \"@\"").empty());  // <1.0E-8
    EXPECT_FALSE(Lineas_Con("\"" + std::string(c.valor) + "\"").empty());
    EXPECT_FALSE(Lineas_Con("Font[CASA!A" + std::to_string(c.primera_fila) + "].Bold = True").empty());
    EXPECT_FALSE(Lineas_Con("Font[CASA!A" + fila + "].Bold = False").empty());
    // Three empty rows after an outlet.
    EXPECT_TRUE(t[u + 7].empty() && t[u + 8].empty() && t[u + 9].empty());
    EXPECT_EQ(t[u + 10][1], "SAL");
    EXPECT_TRUE(Lineas_Con("AddPicture").empty());
    EXPECT_EQ(Estados, (std::vector<bool>{false, true}));
  }
}

TEST_F(Prueba_Tomas, NadaMarcado) {
  ASSERT_NE(Abrir(Almacen_Informes()), nullptr);
  EXPECT_TRUE(Fichero_XML().empty());
  EXPECT_EQ(Bytes_XML, Cabecera_SpreadsheetML_Esperada() + "</Workbook>");
  EXPECT_EQ(Guion.Ultima().texto, "XML file already saved");
  auto libro = Libro_Tomas();
  ASSERT_NE(libro, nullptr);
  for (const auto& h : libro->hojas) EXPECT_TRUE(h->celdas.empty()) << h->nombre;
}

TEST_F(Prueba_Tomas, FallosDelLibroTerminanConElMensaje) {
  ASSERT_NE(Abrir(Almacen_Informes()), nullptr);
  Marcar_Todo();
  for (const char* miembro : {"Bold", "Name"}) {
    SCOPED_TRACE(miembro);
    Inyector = Inyector_Fallos();
    Inyector.Fallar_En_Miembro(miembro, 2);
    Guion.Limpiar();
    Diario.Limpiar();
    EXPECT_EQ(Libro_Tomas(), nullptr);
    EXPECT_TRUE(Inyector.Disparado());
    EXPECT_EQ(Guion.Ultima().texto, "Error in export process");
    const auto l = Diario.Lineas();
    ASSERT_GE(l.size(), 2u);
    EXPECT_EQ(l[l.size() - 2], "Application.Visible = True");
    EXPECT_EQ(l.back(), "Application.Quit()");
  }
  Inyector = Inyector_Fallos();
}

// No to the overwrite question ends the action without asking again.
TEST_F(Prueba_Tomas, NoAlSobrescribirTermina) {
  ASSERT_NE(Abrir(Almacen_Informes()), nullptr);
  Marcar_Todo();
  Escribir(Carpeta + "viejo.xml", "viejo");
  Guion.Responder_Fichero(Carpeta + "viejo.xml");
  Guion.Responder(Respuesta_Dialogo::No);
  V->ExportarAustraliaCSVExecute();
  EXPECT_EQ(Leer(Carpeta + "viejo.xml"), "viejo");
  ASSERT_EQ(Guion.Llamadas().size(), 3u);
  EXPECT_EQ(Guion.Ultima().texto, "File name in use.  Do you want to overwrite it?");
  EXPECT_EQ(Estados, (std::vector<bool>{false, true}));
}

}  // namespace
