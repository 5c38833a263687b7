// The data-log window's workbooks built in the spreadsheet program: the report chooser's dispatch,
// the basic and complete styles read back from the saved workbook and from the layer's call
// journal, and every way the export can end.
#include <QImage>
#include <QRadioButton>
#include <QTimer>
#include <QUrl>
#include <cstdlib>

#include "Coste_Lectura.h"
#include "Imagenes_Prueba.h"
#include "Inspeccion_Xlsx.h"
#include "Libro_DataLogs.h"
#include "Libro_Ficheros.h"
#include "Progreso.h"
#include "Unit_informes.h"
// After the workbook model: the window's headers declare a function of its cell's name.
#include "Entorno_Libros.h"

using namespace prueba_datalogs;

namespace {

class Prueba_Libro : public Prueba_Libros_Sin_Logo {
 protected:
  void Empresa(const std::string& uno, const std::string& dos, const std::string& tres) {
    Configuracion("[Limites]\r\nindice_perfil=2\r\n[ConfigPersonal]\r\nDatosEmpresa1=" + uno + "\r\nDatosEmpresa2=" + dos +
                  "\r\nDatosEmpresa3=" + tres + "\r\n");
  }
  // A logo of 146 x 42 pixels.
  void Logo() {
    QImage imagen(146, 42, QImage::Format_RGB32);
    imagen.fill(Qt::blue);
    Fichero_Logo = Carpeta + "ArchivoLOGO.BMP";
    ASSERT_TRUE(imagen.save(QString::fromStdString(Fichero_Logo), "BMP"));
    Sin_Logo = 0;
  }
  // Runs the workbook export in the style; gives the workbook it left to the user (null if none).
  std::shared_ptr<Libro> Exportar(int estilo) {
    V->Estilo_Informe = estilo;
    const size_t antes = Guion.Llamadas().size();
    V->ExportarExcelExecute();
    for (size_t i = antes; i < Guion.Llamadas().size(); ++i)
      if (Guion.Llamadas()[i].tipo == Tipo_Dialogo::Abrir_URL) {
        Guardado = QUrl(QString::fromStdString(Guion.Llamadas()[i].texto)).toLocalFile().toStdString();
        return Leer_Libro(Guardado);
      }
    return nullptr;
  }
  static std::string Texto(const Hoja& h, const std::string& celda) {
    const Rango_Celdas r = *Leer_Direccion(celda);
    auto i = h.celdas.find(Clave_Celda(r.fila1, r.col1));
    return i == h.celdas.end() ? "" : Texto_Celda(i->second);
  }
  // The format of a cell as the saved workbook states it.
  Estilo_Leido Formato(const std::string& hoja, const std::string& celda) const {
    return Inspeccion_Xlsx(Guardado).Estilo(hoja, celda);
  }
  // The last calls of the journal, to see how an export ended.
  std::vector<std::string> Final_Diario(size_t n) const {
    const auto l = Diario.Lineas();
    return {l.end() - std::min(n, l.size()), l.end()};
  }
  bool Hay_Libros() const {
    std::error_code e;
    return std::filesystem::exists(Libros, e) && !std::filesystem::is_empty(Libros, e);
  }

  std::string Guardado;
};

// The chooser's five kinds each run their action with their style; Cancel runs nothing.
TEST_F(Prueba_Libro, ElSelectorLanzaLaExportacionDeCadaTipo) {
  ASSERT_NE(Abrir(Almacen_Informes()), nullptr);
  Marcar_Todo();
  V->Tree_DataLogsCustomDraw();
  TVentana_Informes selector;
  Ventana_Informes = &selector;
  std::vector<std::string> lanzadas;
  for (QAction* a : {V->ExportarExcel, V->ExportarCSV, V->ExportarAustralia, V->ExportarAustraliaCSV})
    QObject::connect(a, &QAction::triggered, [&lanzadas, a] { lanzadas.push_back(a->objectName().toStdString()); });
  struct Caso {
    int tipo;
    const char* accion;
    int estilo;
  } casos[] = {{0, "ExportarExcel", 0}, {1, "ExportarExcel", 1}, {2, "ExportarCSV", 2},
               {3, "ExportarAustralia", 3}, {4, "ExportarAustraliaCSV", 3}};
  QRadioButton* radios[] = {selector.RadioButton1, selector.RadioButton2, selector.RadioButton3,
                            selector.RadioButton4, selector.RadioButton5};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipo);
    lanzadas.clear();
    QTimer::singleShot(0, &selector, [&] {
      radios[c.tipo]->setChecked(true);
      selector.SpeedButton1Click();
    });
    V->AbrirVentanaExcelExecute();
    EXPECT_EQ(lanzadas, std::vector<std::string>{c.accion});
    EXPECT_EQ(V->Estilo_Informe, c.estilo);
  }
  lanzadas.clear();
  QTimer::singleShot(0, &selector, [&] {
    selector.RadioButton2->setChecked(true);
    selector.SpeedButton2Click();
  });
  V->AbrirVentanaExcelExecute();
  EXPECT_TRUE(lanzadas.empty());
  EXPECT_EQ(V->Estilo_Informe, 3);
  Ventana_Informes = nullptr;
}

// Where the company block and the first channel go, by style, logo and company texts.
TEST_F(Prueba_Libro, BloqueSuperiorSegunEstiloLogoYEmpresa) {
  struct Caso {
    const char* nombre;
    int estilo;
    bool logo, empresa;
    int fila_canal;
    const char* celda_empresa;
    bool relleno;
  } casos[] = {
      {"basic, company", 0, false, true, 9, "A2", false},
      {"basic with a logo: no logo, company in A", 0, true, true, 9, "A2", false},
      {"basic, no company", 0, false, false, 1, "", false},
      {"complete, no logo", 1, false, true, 9, "A2", true},
      {"complete, logo", 1, true, true, 11, "D2", true},
      {"complete, logo, no company", 1, true, false, 11, "", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Sin_Logo = 1;
    Fichero_Logo.clear();
    if (c.logo) Logo();
    Empresa(c.empresa ? "ACME" : "", "", "");
    ASSERT_NE(Abrir(Almacen_Informes()), nullptr);
    Marcar_Todo();
    Diario.Limpiar();
    auto libro = Exportar(c.estilo);
    ASSERT_NE(libro, nullptr);
    const Hoja& h = *libro->hojas[0];
    EXPECT_EQ(Texto(h, "A" + std::to_string(c.fila_canal)), "Channel info");
    EXPECT_EQ(Texto(h, "B" + std::to_string(c.fila_canal)), "Channel plan");
    if (*c.celda_empresa) {
      EXPECT_EQ(Texto(h, c.celda_empresa), "ACME");
      EXPECT_EQ(Formato("CASA", c.celda_empresa).fondo, c.relleno ? "C0DCC0" : "");
    }
    // One logo on each of the two sheets.
    EXPECT_EQ(Lineas_Con("ArchivoLOGO.BMP\", True, True, 0, 0, 144, 90)").size(), c.logo && c.estilo == 1 ? 2u : 0u);
  }
}

// A logo the program will not take (a camera's picture of 19.7 MB) is left out of every sheet of
// the complete style, laid out as without a logo, with one notice once the export ends; the basic
// style, which has no logo, says nothing of it.
TEST_F(Prueba_Libro, UnLogoQueNoSeTomaQuedaFueraDeCadaHojaConUnAviso) {
  Empresa("ACME", "", "");
  Fichero_Logo = Carpeta + "ArchivoLOGO.JPG";
  ASSERT_TRUE(Crear_Fichero_Disperso(Fichero_Logo, 19'700'000));
  Sin_Logo = 0;
  for (int estilo : {1, 0}) {
    SCOPED_TRACE(estilo);
    ASSERT_NE(Abrir(Almacen_Informes()), nullptr);
    Marcar_Todo();
    Guion.Limpiar();
    Diario.Limpiar();
    auto libro = Exportar(estilo);
    ASSERT_NE(libro, nullptr);
    ASSERT_GE(libro->hojas.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {  // the two logs' sheets
      EXPECT_EQ(Texto(*libro->hojas[i], "A2"), "ACME");
      EXPECT_EQ(Texto(*libro->hojas[i], "A9"), "Channel info");
    }
    EXPECT_TRUE(Lineas_Con("ArchivoLOGO.JPG").empty());
    std::vector<std::string> avisos;
    for (const Llamada_Dialogo& l : Guion.Llamadas())
      if (l.tipo == Tipo_Dialogo::Caja_Mensaje) avisos.push_back(l.texto);
    if (estilo == 1)
      EXPECT_EQ(avisos, std::vector<std::string>{"The logo has been left out.\nThe file " + Fichero_Logo +
                                                 " is larger than 10 MB.\nAnother one can be chosen in Configure "
                                                 "personal information."});
    else
      EXPECT_TRUE(avisos.empty());
  }
}

// The logos users have, in the complete workbook: a camera's photograph goes onto every sheet,
// reduced to the logo's area; one left out (a header claiming more pixels than are ever decoded, a
// file too large) leaves every sheet as without a logo, with one notice naming why. The workbook is
// made either way.
TEST_F(Prueba_Libro, LosLogosDeLosUsuariosEnElLibroCompleto) {
  Empresa("ACME", "", "");
  for (const Logo_Usuario& logo : Logos_Usuario()) {
    SCOPED_TRACE(logo.caso);
    Fichero_Logo = Carpeta + "ArchivoLOGO.JPG";
    ASSERT_TRUE(logo.escribir(Fichero_Logo));
    Sin_Logo = 0;
    ASSERT_NE(Abrir(Almacen_Informes()), nullptr);
    Marcar_Todo();
    Guion.Limpiar();
    Diario.Limpiar();
    auto libro = Exportar(1);
    ASSERT_NE(libro, nullptr);
    ASSERT_GE(libro->hojas.size(), 2u);
    const bool entra = logo.motivo.empty();
    const Inspeccion_Xlsx escrito(Guardado);
    for (size_t i = 0; i < 2; ++i) {  // the two logs' sheets
      EXPECT_EQ(Texto(*libro->hojas[i], entra ? "D2" : "A2"), "ACME");
      EXPECT_EQ(Texto(*libro->hojas[i], entra ? "A11" : "A9"), "Channel info");
      // The logo, then the verdict pictures.
      const std::vector<Ancla_Leida> imagenes = escrito.Imagenes(libro->hojas[i]->nombre);
      ASSERT_FALSE(imagenes.empty());
      EXPECT_EQ(imagenes.front().col == 0 && imagenes.front().fila == 0, entra);
    }
    EXPECT_EQ(Lineas_Con("ArchivoLOGO.JPG\", True, True, 0, 0, 144, 90)").size(), entra ? 2u : 0u);
    std::vector<std::string> avisos;
    for (const Llamada_Dialogo& l : Guion.Llamadas())
      if (l.tipo == Tipo_Dialogo::Caja_Mensaje) avisos.push_back(l.texto);
    if (entra)
      EXPECT_TRUE(avisos.empty());
    else
      EXPECT_EQ(avisos, std::vector<std::string>{Aviso_Logo_Prueba(Fichero_Logo, logo.motivo)});
  }
}

// The complete style with logo and company: the blocks, the tables, formats, pictures and frames.
TEST_F(Prueba_Libro, EstiloCompletoConSusBloquesTablasEImagenes) {
  Logo();
  Empresa("ACME", "C/ Mayor 1", "");
  ASSERT_NE(Abrir(Almacen_Informes()), nullptr);
  Marcar_Todo();
  auto libro = Exportar(1);
  ASSERT_NE(libro, nullptr);
  const Hoja& h = *libro->hojas[0];
  EXPECT_EQ(h.nombre, "CASA");
  // FM: no parameters, so the data block ends at row 12 (u + 2) and the title row is 15.
  EXPECT_EQ(Texto(h, "B12"), "-");
  EXPECT_EQ(Texto(h, "E12"), "Radio FM");
  EXPECT_EQ(Texto(h, "F11"), "Parameter");
  EXPECT_EQ(Texto(h, "A15"), "Measurements");
  EXPECT_EQ(Texto(h, "C15"), "Level (dBuV)");
  EXPECT_EQ(Texto(h, "M15"), "Date");
  EXPECT_EQ(Texto(h, "O15"), "");
  EXPECT_EQ(Texto(h, "A16"), "Outlet name");
  EXPECT_EQ(Texto(h, "B17"), "T1");
  EXPECT_EQ(Texto(h, "C17"), "45.2");
  EXPECT_EQ(Formato("CASA", "C17").numero, "0.0");
  EXPECT_EQ(Texto(h, "N17"), "09:07");
  EXPECT_EQ(Formato("CASA", "D12").numero, "0.00");
  // The logo over A1:C6, the value's verdict over C17, the outlet's over B17.
  EXPECT_EQ(Lineas_Con("Shapes[CASA].AddPicture(\"" + Fichero_Logo + "\", True, True, 0, 0, 144, 90)").size(), 1u);
  EXPECT_EQ(Lineas_Con("Shapes[CASA].AddPicture(\"" + Fichero_Medida_OK() + "\", True, True, 134, 242, 10, 10)").size(), 1u);
  EXPECT_EQ(Lineas_Con("Shapes[CASA].AddPicture(\"" + Fichero_Medida_OK() + "\", True, True, 81, 240, 15, 15)").size(), 1u);
  // The double frame: left, right, top, bottom, to N without a position in the first record.
  EXPECT_EQ(Lineas_Con("CASA!A11:N17 #"), (std::vector<std::string>{
                                         "Range[CASA!A11:N17].Borders(7) -> Border[CASA!A11:N17 #7]",
                                         "Border[CASA!A11:N17 #7].LineStyle = -4119",
                                         "Range[CASA!A11:N17].Borders(10) -> Border[CASA!A11:N17 #10]",
                                         "Border[CASA!A11:N17 #10].LineStyle = -4119",
                                         "Range[CASA!A11:N17].Borders(8) -> Border[CASA!A11:N17 #8]",
                                         "Border[CASA!A11:N17 #8].LineStyle = -4119",
                                         "Range[CASA!A11:N17].Borders(9) -> Border[CASA!A11:N17 #9]",
                                         "Border[CASA!A11:N17 #9].LineStyle = -4119"}));
  // The QAM channel of the first record (five parameters): BER values keep their text format.
  EXPECT_EQ(Texto(h, "B44"), "T1");
  EXPECT_EQ(Texto(h, "C44"), "65");
  EXPECT_EQ(Formato("CASA", "E44").numero, "@");
  EXPECT_EQ(Texto(h, "E44"), ">1.0E-3");
  EXPECT_EQ(Formato("CASA", "F44").numero, "0.0");
  // The channel with the extra value and a position: the LCN counts, the position columns show.
  const auto fila_lcn = std::find_if(h.celdas.begin(), h.celdas.end(), [](const auto& c) {
    return Texto_Celda(c.second) == "LCN ( )";
  });
  ASSERT_NE(fila_lcn, h.celdas.end());
  const std::string t = std::to_string(Fila_De_Clave(fila_lcn->first));
  EXPECT_EQ(Texto(h, "O" + t), "Latitude");
  EXPECT_EQ(Texto(h, "G" + std::to_string(Fila_De_Clave(fila_lcn->first) + 1)), "26");
  // The attenuation channel with optical power: three points and the power; the outlet's values
  // have no verdict, so the outlet is KO.
  EXPECT_FALSE(Lineas_Con("Medida_KO.BMP\", True, True, 81,").empty());
  EXPECT_EQ(Estados, (std::vector<bool>{false, true}));
}

TEST_F(Prueba_Libro, ComaDecimalEnNumerosYFormatos) {
  Separador_Decimal_Local = ",";
  ASSERT_NE(Abrir(Almacen_Informes()), nullptr);
  Marcar_Todo();
  auto libro = Exportar(0);
  ASSERT_NE(libro, nullptr);
  const Hoja& h = *libro->hojas[0];
  // No company texts: the first channel at row 1, its outlet rows from 6.
  EXPECT_EQ(Texto(h, "C7"), "45.2");
  // The file keeps its formats with a point; the program was given the comma forms.
  EXPECT_EQ(Formato(h.nombre, "D2").numero, "0.00");
  EXPECT_FALSE(Lineas_Con("Range[CASA!D2].NumberFormat = \"0,00\"").empty());
  EXPECT_FALSE(Lineas_Con("Range[CASA!C7].NumberFormat = \"0,0\"").empty());
  EXPECT_EQ(Texto(h, "N7"), "09:07");
  EXPECT_TRUE(Lineas_Con("-4119").empty());
  EXPECT_TRUE(Lineas_Con("AddPicture").empty());
}

// Sheets: the workbook's first two, then added ones where the program puts them.
TEST_F(Prueba_Libro, TresLogsUsanItem1Item2YAdd) {
  ASSERT_NE(Abrir({Segmento("UNO", "", {Canal_FM()}, Tomas_FM({"T1"})),
                   Segmento("DOS", "", {Canal_FM()}, Tomas_FM({"T1"})),
                   Segmento("TRES", "", {Canal_FM()}, Tomas_FM({"T1"}))}),
            nullptr);
  Marcar_Todo();
  auto libro = Exportar(0);
  ASSERT_NE(libro, nullptr);
  EXPECT_EQ(Lineas_Con("Worksheets[Book1]."), (std::vector<std::string>{
                                                  "Worksheets[Book1].Item(1) -> Worksheet[Sheet1]",
                                                  "Worksheets[Book1].Item(2) -> Worksheet[Sheet2]",
                                                  "Worksheets[Book1].Add() -> Worksheet[Sheet4]"}));
  std::vector<std::string> nombres;
  for (const auto& h : libro->hojas) nombres.push_back(h->nombre);
  EXPECT_EQ(nombres, (std::vector<std::string>{"UNO", "DOS", "TRES", "Sheet3"}));

  // A name longer than a sheet's (a log renamed so) is cut to its first 31 characters.
  Log_Informe largo = V->Logs_Marcados(Marca_Informe::Hoja)[0];
  largo.Nombre = std::string(40, 'L');
  Libro_DataLogs exportacion(*V->Interfaz, *V->Decodificador, {});
  Excel::Application excel = Excel::Crear_Aplicacion();
  excel.Workbooks().Add();
  const Excel::Worksheets hojas = excel.Workbooks().Item(1).Worksheets();
  exportacion.Hoja_Log(hojas, 1, largo);
  EXPECT_EQ(hojas.Item(1).Name(), std::string(31, 'L'));
  excel.Quit();
}

// Every failure once the spreadsheet program exists, and a cancel at each point where the export
// looks at the cancel button, end the same way: the message, the program shown and quit, the
// interface back on and no workbook left.
TEST_F(Prueba_Libro, FallosYCancelacionesTerminanIgual) {
  ASSERT_NE(Abrir(Almacen_Informes()), nullptr);
  Marcar_Todo();
  struct Caso {
    const char* nombre;
    const char* miembro;
    int vez;
  } casos[] = {{"sheet name", "Name", 2}, {"picture", "AddPicture", 3}, {"value", "Value", 5}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Inyector = Inyector_Fallos();
    Inyector.Fallar_En_Miembro(c.miembro, c.vez);
    Guion.Limpiar();
    Estados.clear();
    Diario.Limpiar();
    EXPECT_EQ(Exportar(1), nullptr);
    EXPECT_TRUE(Inyector.Disparado());
    ASSERT_FALSE(Guion.Llamadas().empty());
    EXPECT_EQ(Guion.Ultima().texto, "Error in export process");
    EXPECT_EQ(Guion.Ultima().titulo, "Warning");
    EXPECT_EQ(Final_Diario(2), (std::vector<std::string>{"Application.Visible = True", "Application.Quit()"}));
    EXPECT_EQ(Estados, (std::vector<bool>{false, true}));
    EXPECT_FALSE(Hay_Libros());
  }
  Inyector = Inyector_Fallos();

  // Creating the program fails.
  Inyector.Fallar_En_Llamada(1);
  Guion.Limpiar();
  Estados.clear();
  EXPECT_EQ(Exportar(0), nullptr);
  EXPECT_EQ(Guion.Ultima().texto, "Cannot find Excel");
  EXPECT_EQ(Guion.Ultima().icono, Icono_Dialogo::Aviso);
  EXPECT_EQ(Estados, (std::vector<bool>{false, true}));
  Inyector = Inyector_Fallos();
}

TEST_F(Prueba_Libro, UnaImagenDeVeredictoQueFaltaSeNombra) {
  ASSERT_NE(Abrir(Almacen_Informes()), nullptr);
  Marcar_Todo();
  // The first picture the workbook needs is an OK one: missing, or there but not a picture.
  const struct {
    bool borrar;
    std::string mensaje;
  } casos[] = {{true, "Error in export process\nMissing file: "},
               {false, "Error in export process\nCannot read the picture: "}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mensaje);
    std::filesystem::remove(Fichero_Medida_OK());
    if (!c.borrar) Escribir(Fichero_Medida_OK(), "not a picture");
    Guion.Limpiar();
    EXPECT_EQ(Exportar(1), nullptr);
    ASSERT_FALSE(Guion.Llamadas().empty());
    const std::string texto = Guion.Ultima().texto;
    EXPECT_EQ(texto.substr(0, c.mensaje.size()), c.mensaje);
    EXPECT_EQ(texto.substr(texto.size() - std::string("Medida_OK.BMP").size()), "Medida_OK.BMP");
    EXPECT_EQ(Guion.Ultima().titulo, "Warning");
    EXPECT_FALSE(Hay_Libros());
  }
  std::filesystem::remove(Fichero_Medida_OK());
  // The basic style has no pictures: it does not need the files.
  Guion.Limpiar();
  EXPECT_NE(Exportar(0), nullptr);
  Imagenes_Veredicto();
}

// The cancel button is looked at before each channel, before its parameters and before each
// outlet row: a cancel seen at any of them stops the workbook there.
TEST_F(Prueba_Libro, CancelarEnCadaPuntoDeControl) {
  ASSERT_NE(Abrir(Almacen_Informes()), nullptr);
  Marcar_Todo();
  const std::vector<Log_Informe> logs = V->Logs_Marcados(Marca_Informe::Hoja);
  ASSERT_EQ(logs.size(), 2u);
  // How many times the first log's sheet looks.
  int puntos = 0;
  {
    Opciones_Libro_DataLogs o;
    o.Cancelado = [&] { ++puntos; return false; };
    Libro_DataLogs libro(*V->Interfaz, *V->Decodificador, o);
    Excel::Application excel = Excel::Crear_Aplicacion();
    excel.Workbooks().Add();
    libro.Hoja_Log(excel.Workbooks().Item(1).Worksheets(), 1, logs[0]);
    excel.Quit();
  }
  // Seven channels, each before its data and its parameters, and fourteen outlet rows.
  EXPECT_EQ(puntos, 7 * 2 + 14);
  for (int k = 1; k <= puntos; ++k) {
    SCOPED_TRACE(k);
    int vistos = 0;
    Opciones_Libro_DataLogs o;
    o.Cancelado = [&] { return ++vistos == k; };
    Libro_DataLogs libro(*V->Interfaz, *V->Decodificador, o);
    Excel::Application excel = Excel::Crear_Aplicacion();
    excel.Workbooks().Add();
    EXPECT_THROW(libro.Hoja_Log(excel.Workbooks().Item(1).Worksheets(), 1, logs[0]), Exportacion_Cancelada);
    EXPECT_EQ(vistos, k);
    excel.Quit();
  }
}

// A cancel in the progress window ends the window's export as a failure does.
TEST_F(Prueba_Libro, CancelarDesdeLaVentanaDeProgreso) {
  ASSERT_NE(Abrir(Almacen_Informes()), nullptr);
  Marcar_Todo();
  Progreso_Sin_Ventana progreso;
  Poner_Progreso(Ventana_Transferencia::Progreso, &progreso);
  progreso.Al_Avanzar = [&](int posicion, int) {
    if (posicion == 1) progreso.Cancelar();
  };
  EXPECT_EQ(Exportar(1), nullptr);
  Poner_Progreso(Ventana_Transferencia::Progreso, nullptr);
  EXPECT_EQ(Guion.Ultima().texto, "Error in export process");
  EXPECT_EQ(Final_Diario(2), (std::vector<std::string>{"Application.Visible = True", "Application.Quit()"}));
  EXPECT_FALSE(progreso.Abierto);
  EXPECT_EQ(progreso.Ultimo_Inicio.Texto, "Exporting to Excel");
  EXPECT_EQ(progreso.Ultimo_Inicio.Titulo, "Exporting to Excel...");
  EXPECT_FALSE(Hay_Libros());
}

// A normal end leaves one workbook, saved and opened for the user, that the reader takes back.
TEST_F(Prueba_Libro, UnFinNormalDejaUnLibroQueSeLee) {
  ASSERT_NE(Abrir(Almacen_Informes()), nullptr);
  Marcar_Todo();
  auto libro = Exportar(0);
  ASSERT_NE(libro, nullptr);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Libros), std::filesystem::directory_iterator()), 1);
  EXPECT_EQ(libro->hojas.size(), 3u);
  EXPECT_EQ(Lineas_Con("Quit").size(), 0u);
}

}  // namespace
