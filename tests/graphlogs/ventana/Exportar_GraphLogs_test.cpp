// The graph-log window's workbook export driven offscreen: which graphs go, in which order, under
// which worksheet names; the progress window and its cancel at each of its three points; the
// failures of the spreadsheet program; the workbook left to the user; the shown graph's points.
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <gmock/gmock.h>

#include <filesystem>

#include "Coste_Lectura.h"
#include "Entorno_Ventana_GraphLogs.h"
#include "Excel.h"
#include "Imagenes_Prueba.h"
#include "Lectura_SpreadsheetML.h"
#include "Operacion_Medidor.h"
#include "Progreso.h"

using namespace prueba_graphlogs;
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::Not;

// The shared progress window, cancelled by the user at its k-th look at the cancel flag.
class Progreso_Prueba : public Progreso_Transferencia {
 public:
  void Iniciar(const Inicio_Progreso& i) override {
    inicio = i;
    abierto = true;
  }
  void Preparar_Barra(int, int) override {}
  void Avanzar(int posicion, int) override { posiciones.push_back(posicion); }
  bool Cancelado() const override { return ++consultas == cancelar_en; }
  void Cerrar() override { abierto = false; }

  Inicio_Progreso inicio;
  bool abierto = false;
  std::vector<int> posiciones;
  mutable int consultas = 0;
  int cancelar_en = 0;
};

// An echo graph of kind 6: 16 microseconds.
glogs_prueba::Grafica Eco(const std::string& nombre, uint8_t clave) {
  glogs_prueba::Grafica g = Espectro(nombre, clave);
  g.clase = 6;
  g.ajustes = {0, 2, 0, 0, 0, 0, 0, 0, 0, 0};
  return g;
}

class Exportar_GraphLogs : public Prueba_GraphLogs {
 protected:
  void SetUp() override {
    Prueba_GraphLogs::SetUp();
    Libros = Carpeta + "libros";
    parametros_.emplace(Excel::Parametros_Excel{
        .carpeta_libros = Libros, .diario = &Diario, .inyector = &Inyector, .ahora = [] {
          return QDateTime(QDate(2026, 3, 9), QTime(10, 15, 30));
        }});
    Poner_Progreso(Ventana_Transferencia::Progreso, &Barra);
    Poner_Interfaz_Operaciones({.Cambiar_Estado_Menu = [this](bool h) { Interfaz.push_back(h); },
                                .Cursor_Espera = nullptr});
  }
  void TearDown() override {
    Poner_Interfaz_Operaciones({});
    Poner_Progreso(Ventana_Transferencia::Progreso, nullptr);
    parametros_.reset();
    Prueba_GraphLogs::TearDown();
  }

  // Tree order (by name): EDIFICIO_NORTE_PLANTA_3, PORTAL_A, TEJADO (printing only), ZONA_COMUN.
  const std::vector<glogs_prueba::GLog> GLogs = {GLog("PORTAL_A", {1, 2, 3, 9}),
                                                 GLog("EDIFICIO_NORTE_PLANTA_3", {4, 5}),
                                                 GLog("ZONA_COMUN", {6}), GLog("TEJADO", {7})};
  const std::vector<glogs_prueba::Grafica> Graficas = {
      Espectro("SPECTRUM_CH45", 1),       Constelacion("K4", 2),
      Espectro("NOMBRE_DE_VEINTIUN_CH", 3), Espectro("ESPECTRO_BANDA_KU", 4),
      Eco("ECO & CO", 5),                 Espectro("ESPECTRO_COMPLETO_UHF", 6),
      Espectro("TEJADO_1", 7),            Espectro("NO_MARCADA", 9)};

  // Everything marked for the workbook but TEJADO (printing only, its graph for the workbook) and
  // PORTAL_A's last graph (unmarked).
  void Abrir_Y_Marcar() {
    ASSERT_NE(Abrir(GLogs, Graficas), nullptr);
    ASSERT_EQ(Hijos(Raiz()), QStringList({"EDIFICIO_NORTE_PLANTA_3", "PORTAL_A", "TEJADO", "ZONA_COMUN"}));
    Elegir(Raiz());
    V->Marcar_ExcelExecute();
    Nodo_GraphLogs::Poner_Marca(Nodo(2), 2);
    Nodo_GraphLogs::Poner_Marca(Nodo(1, 3), 0);
  }

  std::vector<std::string> Escrito(const std::string& miembro) const {
    std::vector<std::string> r;
    for (const Llamada& l : Diario.Llamadas())
      if (l.miembro == miembro && l.tipo == Tipo_Llamada::Escribir && !l.fallida) r.push_back(l.valor);
    return r;
  }
  std::vector<std::string> Libros_Guardados() const {
    std::vector<std::string> r;
    for (const QString& f : QDir(QString::fromStdString(Libros)).entryList({"*.xlsx"}, QDir::Files))
      r.push_back(f.toStdString());
    return r;
  }
  std::vector<std::string> Cajas() const {
    std::vector<std::string> r;
    for (const Llamada_Dialogo& d : Guion.Llamadas())
      if (d.tipo == Tipo_Dialogo::Caja_Mensaje) r.push_back(d.titulo + ": " + d.texto);
    return r;
  }
  // The last two calls of the server, as the journal spells them.
  std::vector<std::string> Final() const {
    const auto lineas = Diario.Lineas();
    return {lineas.end() - std::min<size_t>(2, lineas.size()), lineas.end()};
  }

  std::string Libros;
  Diario_Llamadas Diario;
  Inyector_Fallos Inyector;
  Progreso_Prueba Barra;
  std::vector<bool> Interfaz;

 private:
  std::optional<Excel::Parametros_Instalados> parametros_;
};

TEST_F(Exportar_GraphLogs, LasHojasSeNombranEnElOrdenDelArbolYElLibroQuedaAlUsuario) {
  Abrir_Y_Marcar();
  V->Exportar_ExcelExecute();

  EXPECT_THAT(Escrito("Name"),
              ElementsAre("\"EDIFICIO_N-ESPECTRO_B-1\"", "\"GRAPH_0-ESPECTRO_BANDA_KU\"", "\"EDIFICIO_N-ECO & CO-2\"",
                          "\"GRAPH_1-ECO & CO\"", "\"PORTAL_A-SPECTRUM_CH45\"", "\"GRAPH_2-SPECTRUM_CH45\"",
                          "\"PORTAL_A-NOMBRE_DE_VEINTIUN_CH\"", "\"GRAPH_3-NOMBRE_DE_VEINTIUN_CH\"",
                          "\"ZONA_COMUN-ESPECTRO_C-3\"", "\"GRAPH_4-ESPECTRO_COMPLETO_UHF\""));
  // The three worksheets of the new workbook first, then one added after the previous graph's.
  const auto lineas = Diario.Lineas();
  for (int i = 1; i <= 3; ++i) EXPECT_THAT(lineas, Contains(::testing::StartsWith("Worksheets[Book1].Item(" + std::to_string(i) + ")")));
  EXPECT_THAT(lineas, Contains("Worksheets[Book1].Add(Missing, Worksheet[PORTAL_A-SPECTRUM_CH45]) -> "
                               "Worksheet[Sheet4]"));
  EXPECT_THAT(lineas, Contains("Application.ActiveSheet -> Worksheet[Sheet4]"));
  EXPECT_THAT(lineas, Contains("Worksheets[Book1].Add(Missing, Worksheet[PORTAL_A-NOMBRE_DE_VEINTIUN_CH]) -> "
                               "Worksheet[Sheet5]"));
  EXPECT_EQ(lineas.back(), "Application.Visible = True");
  EXPECT_THAT(lineas, Not(Contains("Application.Quit()")));
  EXPECT_TRUE(Cajas().empty());

  // The workbook is saved for the user and opened; the interface was off meanwhile.
  EXPECT_THAT(Libros_Guardados(), ElementsAre("GRAPH_0-ESPECTRO_BANDA_KU_20260309_101530.xlsx"));
  EXPECT_EQ(Guion.Ultima().tipo, Tipo_Dialogo::Abrir_URL);
  EXPECT_EQ(Interfaz, (std::vector<bool>{false, true}));
  EXPECT_EQ(Barra.inicio.Texto, "Exporting to Excel");
  EXPECT_EQ(Barra.inicio.Titulo, "Exporting to Excel...");
  EXPECT_EQ(Barra.inicio.Maximo, 13);  // every node of the tree
  EXPECT_TRUE(Barra.inicio.Cancelable);
  EXPECT_EQ(Barra.posiciones.size(), 13u);
  EXPECT_FALSE(Barra.abierto);
}

// A logo the program will not take (a camera's picture of 19.7 MB) is left out of every spectrum
// sheet, with one notice once the export ends.
TEST_F(Exportar_GraphLogs, UnLogoQueNoSeTomaQuedaFueraDeCadaHojaConUnAviso) {
  Fichero_Logo = Carpeta + "ArchivoLOGO.JPG";
  ASSERT_TRUE(Crear_Fichero_Disperso(Fichero_Logo, 19'700'000));
  Sin_Logo = 0;
  Abrir_Y_Marcar();
  V->Exportar_ExcelExecute();
  Fichero_Logo.clear();
  EXPECT_EQ(Libros_Guardados().size(), 1u);
  EXPECT_THAT(Diario.Lineas(), Not(Contains(::testing::HasSubstr("AddPicture"))));
  EXPECT_THAT(Cajas(), ElementsAre(": The logo has been left out.\nThe file " + Carpeta +
                                   "ArchivoLOGO.JPG is larger than 10 MB.\nAnother one can be chosen in Configure "
                                   "personal information."));
}

// The logos users have, in the graph-log workbook: a camera's photograph goes onto every spectrum
// sheet; one left out leaves every sheet without it, with one notice naming why. The workbook is
// made either way.
TEST_F(Exportar_GraphLogs, LosLogosDeLosUsuariosEnElLibro) {
  for (const Logo_Usuario& logo : Logos_Usuario()) {
    SCOPED_TRACE(logo.caso);
    Fichero_Logo = Carpeta + "ArchivoLOGO.JPG";
    ASSERT_TRUE(logo.escribir(Fichero_Logo));
    Sin_Logo = 0;
    std::filesystem::remove_all(Libros);
    Guion.Limpiar();
    Diario.Limpiar();
    Abrir_Y_Marcar();
    V->Exportar_ExcelExecute();
    ASSERT_EQ(Libros_Guardados().size(), 1u);
    size_t logos = 0;
    for (const std::string& l : Diario.Lineas())
      if (l.find("AddPicture(\"" + Fichero_Logo + "\", True, True, 1, 1, 64, 45.5) -> Shape") != std::string::npos)
        ++logos;
    if (logo.motivo.empty()) {
      EXPECT_EQ(logos, 4u);  // the four spectrum graphs marked
      EXPECT_TRUE(Cajas().empty());
    } else {
      EXPECT_EQ(logos, 0u);
      EXPECT_THAT(Cajas(), ElementsAre(": " + Aviso_Logo_Prueba(Fichero_Logo, logo.motivo)));
    }
  }
  Fichero_Logo.clear();
}

TEST_F(Exportar_GraphLogs, CancelarEnCadaPuntoDejaElProgramaSinLibro) {
  // The looks at the cancel flag: before each node, before each marked graph, after each naming.
  // Node 0 is the root, node 1 EDIFICIO, whose first graph is looked at 3rd and named before the 4th.
  struct Caso {
    int en;
    size_t nombres;  // worksheet and chart names written before the cancel
    bool datos;      // the first graph's columns written
  } casos[] = {{1, 0, false}, {2, 0, false}, {3, 0, false}, {4, 1, false}, {5, 2, true}, {6, 3, true}, {24, 10, true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.en);
    Diario.Limpiar();
    Guion.Limpiar();
    Interfaz.clear();
    Barra = Progreso_Prueba{};
    Barra.cancelar_en = c.en;
    Abrir_Y_Marcar();
    V->Exportar_ExcelExecute();
    EXPECT_THAT(Cajas(), ElementsAre("Warning: Error in export process"));
    EXPECT_EQ(Guion.Llamadas().back().icono, Icono_Dialogo::Aviso);
    EXPECT_EQ(Escrito("Name").size(), c.nombres);
    EXPECT_EQ(Escrito("Value").empty(), !c.datos);
    EXPECT_THAT(Final(), ElementsAre("Application.Visible = True", "Application.Quit()"));
    EXPECT_TRUE(Libros_Guardados().empty());
    EXPECT_EQ(Interfaz, (std::vector<bool>{false, true}));
    EXPECT_FALSE(Barra.abierto);
  }
  // Nothing cancelled: 13 nodes, 5 graphs with two looks each, and the constellation's look
  // before it is skipped.
  Barra = Progreso_Prueba{};
  Abrir_Y_Marcar();
  V->Exportar_ExcelExecute();
  EXPECT_EQ(Barra.consultas, 13 + 2 * 5 + 1);
}

TEST_F(Exportar_GraphLogs, LosFallosDelProgramaDeHojas) {
  struct Caso {
    const char* nombre;
    const char* miembro;
    int vez;
    std::vector<std::string> cajas;
    bool guardado;
    std::vector<bool> interfaz;
    bool cerrado;  // the program made visible and quit
  } casos[] = {
      {"no hay programa de hojas", "CreateOleObject", 1, {"Warning: Cannot find Excel"}, false, {}, false},
      {"una columna de un espectro", "Value", 1, {"Warning: Error in export process"}, false, {false, true}, true},
      {"el nombre de una hoja", "Name", 3, {"Warning: Error in export process"}, false, {false, true}, true},
      // The echo's second box fails: that graph ends, the export goes on.
      {"un cuadro del eco", "AddShape", 8, {}, true, {false, true}, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Diario.Limpiar();
    Guion.Limpiar();
    Interfaz.clear();
    for (const std::string& f : Libros_Guardados()) QFile::remove(QString::fromStdString(Libros + "/" + f));
    Inyector = Inyector_Fallos{};
    Inyector.Fallar_En_Miembro(c.miembro, c.vez);
    Abrir_Y_Marcar();
    V->Exportar_ExcelExecute();
    EXPECT_TRUE(Inyector.Disparado());
    EXPECT_EQ(Cajas(), c.cajas);
    EXPECT_EQ(Libros_Guardados().size(), c.guardado ? 1u : 0u);
    EXPECT_EQ(Interfaz, c.interfaz);
    if (c.cerrado) { EXPECT_THAT(Final(), ElementsAre("Application.Visible = True", "Application.Quit()")); }
    if (std::string(c.miembro) == "CreateOleObject") { EXPECT_EQ(Diario.Llamadas().size(), 1u); }
    if (c.guardado) { EXPECT_THAT(Escrito("Name"), Contains("\"GRAPH_4-ESPECTRO_COMPLETO_UHF\"")); }
  }
}

// Two graphs of one name, and names the workbook refuses, still get worksheets of their own.
TEST_F(Exportar_GraphLogs, DosGraficasDelMismoNombreTienenHojasPropias) {
  ASSERT_NE(Abrir({GLog("A", {1, 2, 3})}, {Espectro("G", 1), Espectro("G", 2), Espectro("G/H", 3)}), nullptr);
  Elegir(Raiz());
  V->Marcar_ExcelExecute();
  V->Exportar_ExcelExecute();
  EXPECT_THAT(Cajas(), ElementsAre());
  EXPECT_THAT(Escrito("Name"), ::testing::IsSupersetOf({"\"A-G\"", "\"A-G_2\"", "\"A-GH\""}));
  EXPECT_EQ(Libros_Guardados().size(), 1u);
}

TEST_F(Exportar_GraphLogs, LaGraficaMostradaRecuperaSusPuntos) {
  for (bool marcadores : {false, true}) {
    SCOPED_TRACE(marcadores);
    Abrir_Y_Marcar();
    Elegir(Nodo(2, 0));  // TEJADO_1, not exported
    if (marcadores) {
      Control<QRadioButton>("RadioButton_1Marcador")->setChecked(true);
      V->CambiarModoExecute();
    }
    const Lecturas_Grafica antes = V->Modelo.Lecturas;
    V->Exportar_ExcelExecute();
    EXPECT_EQ(V->Modelo.Lecturas.Textos_Nivel, antes.Textos_Nivel);
    EXPECT_EQ(V->Modelo.Lecturas.Valores_X, antes.Valores_X);
    Guion.Responder_Fichero(Carpeta + "puntos.xml");
    V->ExportarXMLExecute();
    EXPECT_EQ(V->Modelo.Lecturas.Textos_Nivel, antes.Textos_Nivel);
    EXPECT_EQ(V->Modelo.Lecturas.Valores_X, antes.Valores_X);
    Control<QRadioButton>("RadioButton_SinMarcador")->setChecked(true);
    V->CambiarModoExecute();
  }
}

// ---- The SpreadsheetML file

TEST_F(Exportar_GraphLogs, ElFicheroXMLLlevaUnaHojaPorGraficaMarcadaYSeConfirma) {
  Abrir_Y_Marcar();
  const std::string ruta = Carpeta + "graficas.xml";
  Guion.Responder_Fichero(ruta);
  V->ExportarXMLExecute();

  ASSERT_EQ(Guion.Llamadas().size(), 3u);
  EXPECT_EQ(Guion.Llamadas()[0].texto, "Please, enter the xml file name");
  EXPECT_EQ(Guion.Llamadas()[0].titulo, "Informaci\xF3n");
  EXPECT_EQ(Guion.Llamadas()[0].icono, Icono_Dialogo::Informacion);
  EXPECT_EQ(Guion.Llamadas()[1].tipo, Tipo_Dialogo::Guardar_Fichero);
  EXPECT_EQ(Guion.Llamadas()[1].fichero.titulo, "File name");
  EXPECT_EQ(Guion.Llamadas()[1].fichero.filtro, "Archivo XML|*.xml");
  EXPECT_EQ(Guion.Llamadas()[1].fichero.extension_defecto, "xml");
  EXPECT_EQ(Guion.Llamadas()[2].tipo, Tipo_Dialogo::Mensaje);
  EXPECT_EQ(Guion.Llamadas()[2].texto, "XML file already saved");
  EXPECT_EQ(Interfaz, (std::vector<bool>{false, true}));

  const std::string bytes = Leer(ruta);
  EXPECT_EQ(Errores_Xmllint(bytes), "");
  EXPECT_EQ(bytes.substr(0, Cabecera_SpreadsheetML_Esperada().size()), Cabecera_SpreadsheetML_Esperada());
  EXPECT_TRUE(bytes.ends_with("</Worksheet>\r\n</Workbook>"));
  // Every kind gets its sheet (the constellation without rows), named as the tree shows the two.
  std::vector<std::pair<std::string, size_t>> hojas;
  for (const Hoja_Leida& h : Leer_SpreadsheetML(bytes)) {
    hojas.emplace_back(h.nombre, h.filas.size());
    for (const auto& f : h.filas) ASSERT_EQ(f.size(), 3u);
  }
  EXPECT_THAT(hojas, ElementsAre(std::pair<std::string, size_t>{"EDIFICIO_NORTE_PLANTA_3 - ESPECTRO_BANDA_KU", 512},
                                 std::pair<std::string, size_t>{"EDIFICIO_NORTE_PLANTA_3 - ECO & CO", 448},
                                 std::pair<std::string, size_t>{"PORTAL_A - SPECTRUM_CH45", 512},
                                 std::pair<std::string, size_t>{"PORTAL_A - K4", 0},
                                 std::pair<std::string, size_t>{"PORTAL_A - NOMBRE_DE_VEINTIUN_CH", 512},
                                 std::pair<std::string, size_t>{"ZONA_COMUN - ESPECTRO_COMPLETO_UHF", 512}));
  EXPECT_NE(bytes.find("<Worksheet ss:Name=\"EDIFICIO_NORTE_PLANTA_3 - ECO &amp; CO\">\r\n"
                       "<Table ss:ExpandedColumnCount=\"600\" ss:ExpandedRowCount=\"600\" x:FullColumns=\"1\"\r\n"),
            std::string::npos);
}

TEST_F(Exportar_GraphLogs, ElFicheroXMLSinMarcasYLasRespuestasDelUsuario) {
  ASSERT_NE(Abrir(GLogs, Graficas), nullptr);
  const std::string ruta = Carpeta + "vacio.xml";

  // Nothing marked: the head and the end only, and the notice.
  Guion.Responder_Fichero(ruta);
  V->ExportarXMLExecute();
  EXPECT_EQ(Leer(ruta), Cabecera_SpreadsheetML_Esperada() + "</Workbook>");
  EXPECT_EQ(Guion.Ultima().texto, "XML file already saved");

  // The file exists: No asks again from the start; a cancelled dialog then writes nothing.
  Escribir(ruta, "anterior");
  Guion.Limpiar();
  Guion.Responder_Fichero(ruta);
  Guion.Responder(Respuesta_Dialogo::No);
  V->ExportarXMLExecute();
  std::vector<std::string> vistos;
  for (const Llamada_Dialogo& d : Guion.Llamadas()) vistos.push_back(d.titulo + "|" + d.texto);
  EXPECT_THAT(vistos, ElementsAre("Informaci\xF3n|Please, enter the xml file name", "File name|",
                                  "Aviso|File name in use.  Do you want to overwrite it?",
                                  "Informaci\xF3n|Please, enter the xml file name", "File name|"));
  EXPECT_EQ(Guion.Llamadas()[2].botones, Botones_Dialogo::Si_No);
  EXPECT_EQ(Leer(ruta), "anterior");
  // The dialog offers the name chosen before.
  EXPECT_EQ(Guion.Llamadas()[4].fichero.nombre_inicial, ruta);

  // Yes replaces it.
  Guion.Limpiar();
  Guion.Responder_Fichero(ruta);
  Guion.Responder(Respuesta_Dialogo::Si);
  V->ExportarXMLExecute();
  EXPECT_EQ(Leer(ruta), Cabecera_SpreadsheetML_Esperada() + "</Workbook>");

  // A folder that does not exist: the failure is told, and no notice of success.
  Guion.Limpiar();
  Interfaz.clear();
  Guion.Responder_Fichero(Carpeta + "no/existe.xml");
  V->ExportarXMLExecute();
  EXPECT_EQ(Guion.Ultima().titulo, "Warning");
  EXPECT_EQ(Guion.Ultima().texto, "Error in export process");
  EXPECT_EQ(Interfaz, (std::vector<bool>{false, true}));
}

}  // namespace
