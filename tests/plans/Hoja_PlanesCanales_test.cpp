// The channel-plan window and spreadsheet workbooks: the export of a band (read back from the
// saved workbook and from the layer's call journal, with failures injected), the import of
// workbooks written by the export and built by hand (.xlsx and .xls) with every refusal and its
// notice or error-list row, the plan limits and the error list window.
#include <QAction>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTest>
#include <QUrl>
#include <gmock/gmock.h>
#include <cstdio>
#include <cstring>
#include <map>

#include "Constructores_Libro.h"
#include "Coste_Lectura.h"
#include "Cuando_Aparezca.h"
#include "Datalogs_interfaz.h"
#include "Dialogos_Qt.h"
#include "Entorno_Planes.h"
#include "Excel.h"
#include "Imagenes_Prueba.h"
#include "Inspeccion_Xlsx.h"
#include "Libro_Ficheros.h"
#include "Progreso.h"
#include "Textos_Pantalla.h"
#include "Unit_log_errores.h"
#include "Unit_progreso.h"
#include "Zip_Crudo.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class Hoja_Planes : public Entorno_Planes {
 protected:
  void SetUp() override {
    Entorno_Planes::SetUp();
    Fichero_Configuracion = Carpeta + "Configuracion.ini";
    Sin_Logo = 1;
    Fichero_Logo.clear();
    Libros = Carpeta + "libros";
    excel_.emplace(Excel::Parametros_Excel{.carpeta_libros = Libros, .diario = &Diario, .inyector = &Inyector});
    Log = new TVentana_LogErrores;
    // The import's progress window, as the program makes it over its main window.
    Progreso_Importacion = new TVentana_Progreso(Area.window());
    Poner_Progreso(Ventana_Transferencia::Progreso, Progreso_Importacion);
    Guion.Encima = Progreso_Importacion;
  }
  void TearDown() override {
    Guion.Encima = nullptr;
    Poner_Progreso(Ventana_Transferencia::Progreso, nullptr);
    delete Progreso_Importacion;
    excel_.reset();
    delete Log;
    Sin_Logo = 0;
    Fichero_Logo.clear();
    Fichero_Configuracion.clear();
    Entorno_Planes::TearDown();
  }

  void Empresa(const std::string& uno, const std::string& dos, const std::string& tres) {
    Escribir_Fichero(Fichero_Configuracion, Texto_Bytes("[ConfigPersonal]\r\nDatosEmpresa1=" + uno +
                                                        "\r\nDatosEmpresa2=" + dos + "\r\nDatosEmpresa3=" + tres + "\r\n"));
  }
  void Logo() {
    QImage imagen(30, 20, QImage::Format_RGB32);
    imagen.fill(Qt::blue);
    Fichero_Logo = Carpeta + "ArchivoLOGO.BMP";
    ASSERT_TRUE(imagen.save(QString::fromStdString(Fichero_Logo), "BMP"));
    Sin_Logo = 0;
  }

  // Runs the export of the band and reads back the workbook it left to the user (null if none).
  std::shared_ptr<Libro> Exportar(TVentana_PlanesCanales* v, int banda) {
    v->PageControl->setCurrentIndex(banda);
    const size_t antes = Guion.Llamadas().size();
    (banda ? v->ExportarExcel_Satelite : v->ExportarExcel_Terrestre)->trigger();
    for (size_t i = antes; i < Guion.Llamadas().size(); ++i)
      if (Guion.Llamadas()[i].tipo == Tipo_Dialogo::Abrir_URL) {
        Guardado = QUrl(QString::fromStdString(Guion.Llamadas()[i].texto)).toLocalFile().toStdString();
        return Leer_Libro(Guardado);
      }
    return nullptr;
  }

  // Imports the file on the band's page; `respuestas` answer the questions in order.
  void Importar(TVentana_PlanesCanales* v, int banda, const std::string& ruta,
                const std::vector<Respuesta_Dialogo>& respuestas = {}) {
    v->PageControl->setCurrentIndex(banda);
    Guion.Limpiar();
    Guion.Con_Encima.clear();
    Diario.Limpiar();
    Guion.Responder_Fichero(ruta);
    for (Respuesta_Dialogo r : respuestas) Guion.Responder(r);
    v->Importar_Plan->trigger();
    EXPECT_EQ(Guion.Respuestas_Pendientes(), 0u);
  }
  std::string Guardar(const std::string& nombre, const std::string& bytes) {
    const std::string ruta = Carpeta + nombre;
    Escribir_Fichero(ruta, Bytes(bytes.begin(), bytes.end()));
    return ruta;
  }

  // The error list window's rows, "PLAN | CHANNEL | ERROR".
  std::vector<std::string> Errores() const {
    std::vector<std::string> filas;
    for (int r = 0; r < Log->Log->topLevelItemCount(); ++r) {
      const QTreeWidgetItem* f = Log->Log->topLevelItem(r);
      filas.push_back((f->text(0) + " | " + f->text(1) + " | " + f->text(2)).toStdString());
    }
    return filas;
  }
  // Every channel of plan `plan` (from 1): "NAME frequency powering bandwidth".
  static std::vector<std::string> Canales(const TVentana_PlanesCanales* v, int plan) {
    const TDatalogs_planes& s = *v->Interfaz->Planes;
    std::vector<std::string> c;
    const uint32_t primero = s.Indice_Primer_Canal(uint32_t(plan - 1));
    for (uint32_t i = 0; i < s.Tabla_Planes[plan - 1].Num_Canales; ++i) {
      const Tipo_Canal& k = s.Tabla_Canales[primero + i];
      c.push_back(std::string(k.Nombre, strnlen(k.Nombre, sizeof k.Nombre)) + " " + std::to_string(k.Frecuencia) +
                  " " + std::to_string(k.Alimentacion) + " " + std::to_string(k.Ancho_Banda));
    }
    return c;
  }
  static std::vector<std::string> Nombres_Planes(const TVentana_PlanesCanales* v) {
    int n = 0;
    return *v->Interfaz->Lista_Planes(n);
  }
  // Every plan of the window in store order with its band, kind and channels:
  // "T NAME: C0 474000 0 8000, ..." (S satellite; "(factory)" after a factory plan's name).
  static std::vector<std::string> Planes_Ventana(const TVentana_PlanesCanales* v) {
    std::vector<std::string> planes;
    const std::vector<std::string> nombres = Nombres_Planes(v);
    for (size_t p = 0; p < nombres.size(); ++p) {
      const uint16_t indicadores = v->Interfaz->Planes->Tabla_Planes[p].Indicadores;
      std::string t = std::string(indicadores & 2 ? "S " : "T ") + nombres[p] + (indicadores & 1 ? ":" : " (factory):");
      for (const std::string& c : Canales(v, int(p) + 1)) t += " " + c + ",";
      planes.push_back(t);
    }
    return planes;
  }
  // The import ended with its lists shown, nothing busy and its progress window closed.
  void Importacion_Terminada(const TVentana_PlanesCanales* v) const {
    EXPECT_FALSE(v->Listas_Ocupadas());
    EXPECT_FALSE(v->ListaPlanes_Terrestre->isHidden());
    EXPECT_FALSE(v->ListaPlanes_Satelite->isHidden());
    EXPECT_FALSE(Progreso_Importacion->isVisible());
    EXPECT_EQ(Lineas_Con("Application.Quit()").size(), 1u);
  }
  // The texts of a sheet's cells in column `col` from row `desde`, up to the first empty one.
  static std::vector<std::string> Columna_Hoja(const Hoja& h, int col, int desde) {
    std::vector<std::string> v;
    for (int f = desde;; ++f) {
      auto i = h.celdas.find(Clave_Celda(f, col));
      if (i == h.celdas.end() || i->second.tipo == Tipo_Valor::Vacio) return v;
      v.push_back(Texto_Celda(i->second));
    }
  }
  std::vector<std::string> Lineas_Con(const std::string& trozo) const {
    std::vector<std::string> v;
    for (const std::string& l : Diario.Lineas())
      if (l.find(trozo) != std::string::npos) v.push_back(l);
    return v;
  }

  std::string Libros, Guardado;
  Diario_Llamadas Diario;
  Inyector_Fallos Inyector;
  TVentana_LogErrores* Log = nullptr;
  TVentana_Progreso* Progreso_Importacion = nullptr;

 private:
  std::optional<Excel::Parametros_Instalados> excel_;
};

// A row of a hand-built sheet: the texts of columns A to D; an empty text leaves its cell out, a
// text that starts with "#" is a number cell.
std::string Fila(int r, const std::vector<std::string>& valores) {
  std::string x = "<row r=\"" + std::to_string(r) + "\">";
  for (size_t i = 0; i < valores.size(); ++i) {
    const std::string& v = valores[i];
    if (v.empty()) continue;
    const std::string ref = std::string(1, char('A' + i)) + std::to_string(r);
    if (v[0] == '#') {
      x += "<c r=\"" + ref + "\"><v>" + v.substr(1) + "</v></c>";
      continue;
    }
    std::string t;
    for (char c : v) t += c == '&' ? "&amp;" : c == '<' ? "&lt;" : std::string(1, c);
    x += "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + t + "</t></is></c>";
  }
  return x + "</row>";
}

std::string Filas(const std::vector<std::vector<std::string>>& filas, int desde = 1) {
  std::string x;
  for (size_t i = 0; i < filas.size(); ++i) x += Fila(desde + int(i), filas[i]);
  return x;
}

// Terrestrial user plans "T0", "T1"... with one channel each, and `satelite` satellite user plans.
Conjunto_Prueba Conjunto_Usuario(int terrestres, int satelite) {
  Conjunto_Prueba c;
  for (int i = 0; i < terrestres; ++i)
    c.planes.push_back({1, "T" + std::to_string(i), 0, Canales_En({474000}), {0, 0}});
  for (int i = 0; i < satelite; ++i)
    c.planes.push_back({3, "S" + std::to_string(i), 0, Canales_En({11000000}, 1, 27500), {0, 0}});
  Disponer_Direcciones(c);
  return c;
}

// ---- Export -------------------------------------------------------------------------------

TEST_F(Hoja_Planes, ExportarUnaHojaPorPlanConLaTablaBajoLaCabecera) {
  struct {
    const char* caso;
    bool logo;
    bool empresa;
    int fila_tabla;
  } casos[] = {
      {"logo and company data", true, true, 13},
      {"logo without company data", true, false, 13},
      {"company data without logo", false, true, 11},
      {"neither", false, false, 3},
  };
  Conjunto_Prueba c = Conjunto_Cinco_Planes();
  c.planes[2].canales.push_back({1234567, "C 9", 3, 7500, 6, {0, 0, 0, 0, 0}});
  Disponer_Direcciones(c);
  TVentana_PlanesCanales* v = Abrir(c);
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    Sin_Logo = 1;
    if (k.logo) Logo();
    Empresa(k.empresa ? "Antenas Sur" : "", "", k.empresa ? "Madrid" : "");
    Diario.Limpiar();
    std::shared_ptr<Libro> libro = Exportar(v, 0);
    ASSERT_TRUE(libro);
    EXPECT_EQ(Guion.Llamadas().back().tipo, Tipo_Dialogo::Abrir_URL);
    // The three plans on the three sheets of a new workbook, in list order.
    ASSERT_EQ(libro->hojas.size(), 3u);
    const Hoja& mio = *libro->hojas[2];
    EXPECT_EQ(libro->hojas[0]->nombre, "EUROPA");
    EXPECT_EQ(mio.nombre, "MIO");
    const int h = k.fila_tabla;
    EXPECT_THAT(Columna_Hoja(mio, 1, h), ElementsAre("Channel", "C0", "C1", "C2", "C3", "C4", "C5", "C 9"));
    // Numbers come back as numbers (the cells keep the default format).
    EXPECT_THAT(Columna_Hoja(mio, 2, h), ElementsAre("Frequency", "474", "482", "490", "498", "506", "514", "1234.57"));
    EXPECT_EQ(Columna_Hoja(mio, 3, h).front(), "Powering");
    EXPECT_EQ(Columna_Hoja(mio, 3, h).back(), "24V");
    EXPECT_THAT(Columna_Hoja(mio, 4, h), ElementsAre("BW", "8", "8", "8", "8", "8", "8", "7.5"));
    EXPECT_TRUE(Columna_Hoja(mio, 1, h - 1).empty());  // nothing in the row above the table
    // The picture as the file anchors it: from A1 over the merged area.
    const std::vector<Ancla_Leida> imagenes = Inspeccion_Xlsx(Guardado).Imagenes("MIO");
    ASSERT_EQ(imagenes.size(), k.logo ? 1u : 0u);
    if (k.logo) {
      EXPECT_EQ(imagenes[0].col, 0);
      EXPECT_EQ(imagenes[0].fila, 0);
      EXPECT_EQ(imagenes[0].ancho_emu, 144 * 12700);
      EXPECT_EQ(imagenes[0].alto_emu, 90 * 12700);
      EXPECT_EQ(Inspeccion_Xlsx(Guardado).Estilo("MIO", "A1").borde[1], "thin");
    }
    EXPECT_EQ(mio.combinadas.size(), size_t(k.logo) + (k.empresa ? 6 : 0));
    if (k.empresa) {
      const int col = k.logo ? 4 : 1;
      EXPECT_EQ(Texto_Celda(mio.celdas.at(Clave_Celda(2, col))), "Antenas Sur");
      EXPECT_EQ(mio.celdas.count(Clave_Celda(3, col)) ? Texto_Celda(mio.celdas.at(Clave_Celda(3, col))) : "", "");
      EXPECT_EQ(Texto_Celda(mio.celdas.at(Clave_Celda(4, col))), "Madrid");
    }
    // The texts the export gave: two decimals with a point, one Value call per column.
    const std::string r = std::to_string(h), r2 = std::to_string(h + 7);
    EXPECT_THAT(Lineas_Con("Range[MIO!B" + r + ":B" + r2 + "].Value"),
                ElementsAre("Range[MIO!B" + r + ":B" + r2 + "].Value = {{\"Frequency\"}, {\"474.00\"}, {\"482.00\"}, "
                            "{\"490.00\"}, {\"498.00\"}, {\"506.00\"}, {\"514.00\"}, {\"1234.57\"}}"));
    EXPECT_THAT(Lineas_Con("Range[MIO!D" + r + ":D" + r2 + "].Value"),
                ElementsAre("Range[MIO!D" + r + ":D" + r2 + "].Value = {{\"BW\"}, {\"8.00\"}, {\"8.00\"}, {\"8.00\"}, "
                            "{\"8.00\"}, {\"8.00\"}, {\"8.00\"}, {\"7.50\"}}"));
    EXPECT_THAT(Lineas_Con("Range[MIO!C" + r + "].HorizontalAlignment"),
                ElementsAre("Range[MIO!C" + r + "].HorizontalAlignment = -4131"));
    EXPECT_THAT(Lineas_Con("Range[MIO!C" + r + "].NumberFormat"),
                ElementsAre("Range[MIO!C" + r + "].NumberFormat = \"@\""));
    EXPECT_EQ(Lineas_Con(".Value = ").size(), 3 * 4 + (k.empresa ? 3 * 4 : 0));
  }
}

TEST_F(Hoja_Planes, ExportarCincoPlanesAnhadeDosHojasYUnaBandaVaciaDejaElLibroNuevo) {
  TVentana_PlanesCanales* v = Abrir(Conjunto_Usuario(5, 0));
  std::shared_ptr<Libro> libro = Exportar(v, 0);
  ASSERT_TRUE(libro);
  std::vector<std::string> nombres;
  for (const auto& h : libro->hojas) nombres.push_back(h->nombre);
  EXPECT_THAT(nombres, ElementsAre("T0", "T1", "T2", "T3", "T4"));
  EXPECT_EQ(Lineas_Con("Worksheets[Book1].Add()").size(), 2u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Columna_Hoja(*libro->hojas[size_t(i)], 1, 3).size(), 2u);
  // The workbook is saved where the user's workbooks go, named after its first sheet.
  EXPECT_EQ(Guardado.rfind(Libros + "/T0_", 0), 0u) << Guardado;

  // No satellite plan: one empty sheet of the new workbook, nothing written.
  Diario.Limpiar();
  libro = Exportar(v, 1);
  ASSERT_TRUE(libro);
  nombres.clear();
  for (const auto& h : libro->hojas) nombres.push_back(h->nombre);
  EXPECT_THAT(nombres, ElementsAre("Sheet1"));
  EXPECT_TRUE(Lineas_Con("Range").empty());
}

TEST_F(Hoja_Planes, ExportarYImportarDevuelveLosMismosPlanes) {
  // Bands of one and two plans: the new workbook's default sheets no plan took are gone.
  Conjunto_Prueba origen = Conjunto_Cinco_Planes();
  origen.planes[4].canales = Canales_En({11000000, 11200000}, 2, 30000);
  origen.planes.erase(origen.planes.begin() + 1);  // one terrestrial plan, MIO; EUROPA is a factory plan
  origen.planes.erase(origen.planes.begin());
  Disponer_Direcciones(origen);
  TVentana_PlanesCanales* fuente = Abrir(origen, "fuente.C7X");
  const struct {
    int banda;
    std::vector<std::string> hojas;
    std::vector<int> planes;  // in the source's store
  } casos[] = {{0, {"MIO"}, {1}}, {1, {"HISPASAT", "VACIO"}, {2, 3}}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.banda);
    const std::shared_ptr<Libro> libro = Exportar(fuente, k.banda);
    ASSERT_TRUE(libro);
    std::vector<std::string> hojas;
    for (const auto& h : libro->hojas) hojas.push_back(h->nombre);
    EXPECT_EQ(hojas, k.hojas);
    TVentana_PlanesCanales* v =
        Abrir(Conjunto_Usuario(k.banda ? 1 : 0, k.banda ? 0 : 1), "destino" + std::to_string(k.banda) + ".C7X");
    const int antes = v->Total_Planes;
    Importar(v, k.banda, Guardado);
    EXPECT_EQ(v->Planes_Importados, int(k.planes.size()));
    ASSERT_EQ(v->Total_Planes, antes + int(k.planes.size()));
    for (size_t i = 0; i < k.planes.size(); ++i) {
      const int plan = k.banda ? antes + 1 + int(i) : 1 + int(i);
      EXPECT_EQ(Nombres_Planes(v)[size_t(plan - 1)], Nombres_Planes(fuente)[size_t(k.planes[i] - 1)]);
      EXPECT_EQ(Canales(v, plan), Canales(fuente, k.planes[i]));
    }
    EXPECT_TRUE(Errores().empty());
  }
}

// Plan-name sets whose names the import would not read back as they stand, or would read as
// another plan's. Every plan whose name comes back as it is keeps it as its sheet's name, wherever
// it stands; the others are fitted around those under names the import takes. The workbook goes
// back into an empty window and into the window it came from (the repeated plans replaced, or
// kept): every plan comes back with its own channels, under its own name or its sheet's, and no
// plan of the window is lost or changed.
TEST_F(Hoja_Planes, CadaPlanVuelveConSusCanalesBajoSuNombreOElDeSuHoja) {
  struct {
    const char* caso;
    int banda;
    std::vector<std::string> planes;  // the band's, user plans unless named in `fabrica`
    std::vector<std::string> hojas;
    std::vector<std::string> otros = {};  // the other band's user plans
    std::vector<std::string> fabrica = {};
  } casos[] = {
      {"case clashes, the lower-case plan first; a slash that cleans to a later plan's name", 0,
       {"EUROPA", "mio", "MIO", "T/1", "T1"}, {"EUROPA", "MIO_2", "MIO", "T1_2", "T1"}, {}, {"EUROPA"}},
      {"case clashes, the upper-case plan first; a colon that cleans to an earlier plan's name", 0,
       {"MIO", "Mio", "mio", "T1", "T:1"}, {"MIO", "MIO_2", "MIO_3", "T1", "T1_2"}},
      {"names the import refuses: apostrophes, accents, brackets, blank, nothing left", 0,
       {"O'NEIL'", "ONEIL", "M\xFAsica", "tdt-2 (new)", "   ", "\xD1/:*?", "//"},
       {"ONEIL_2", "ONEIL", "MUSICA", "TDT-2 NEW", "PLAN_5", "N", "PLAN_7"}},
      {"the longest names and their suffixes; spaces at the ends", 0,
       {"abcdefghijk", "ABCDEFGHIJK", "ABCDEFGHI_2", "Abcdefghij2", " A", "A", "a "},
       {"ABCDEFGHI_3", "ABCDEFGHIJK", "ABCDEFGHI_2", "ABCDEFGHIJ2", " A", "A_2", "A_3"}},
      {"the workbook's default sheet names", 0,
       {"Sheet2", "SHEET3", "sheet1", "SHEET1"}, {"SHEET2", "SHEET3", "SHEET1_2", "SHEET1"}},
      {"satellite: the other band's names are kept free", 1,
       {"ASTRA", "AST/RA", "A/B/C", "[X]*?\\", "tdt"}, {"ASTRA", "ASTRA_2", "ABC", "X_2", "TDT_2"},
       {"TDT", "X", "abc"}},
  };
  int n_caso = 0;
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    const std::string sufijo = std::to_string(n_caso++) + ".C7X";
    // Each plan has a channel of its own name and frequency, so that a sheet is known for its plan's.
    Conjunto_Prueba c;
    int n_canal = 0;
    auto anhadir = [&](int banda, const std::vector<std::string>& nombres) {
      for (const std::string& p : nombres) {
        const bool fabrica = std::find(k.fabrica.begin(), k.fabrica.end(), p) != k.fabrica.end();
        std::vector<Canal_Prueba> canal = banda ? Canales_En({10700000u + 20000u * uint32_t(n_canal)}, 1, 27500)
                                                : Canales_En({474000u + 8000u * uint32_t(n_canal)});
        canal[0].nombre = "K" + std::to_string(n_canal++);
        c.planes.push_back({uint16_t((banda ? 2 : 0) | (fabrica ? 0 : 1)), p, 0, canal, {0, 0}});
      }
    };
    anhadir(0, k.banda ? k.otros : k.planes);
    anhadir(1, k.banda ? k.planes : k.otros);
    Disponer_Direcciones(c);
    TVentana_PlanesCanales* fuente = Abrir(c, "fuente" + sufijo);
    const std::vector<std::string> nombres_fuente = Nombres_Planes(fuente);
    const int primero = k.banda ? fuente->Planes_Terrestres : 0;  // store plans before the band's

    Guion.Limpiar();
    const std::shared_ptr<Libro> libro = Exportar(fuente, k.banda);
    ASSERT_TRUE(libro);
    EXPECT_THAT(Mensajes(), ElementsAre(::testing::StartsWith("file://")));  // no error, the workbook opened
    std::vector<std::string> hojas;
    for (const auto& h : libro->hojas) hojas.push_back(h->nombre);
    ASSERT_EQ(hojas, k.hojas);

    {
      SCOPED_TRACE("into an empty window");
      TVentana_PlanesCanales* v = Abrir(Conjunto_Usuario(0, 0), "vacia" + sufijo);
      Importar(v, k.banda, Guardado);
      EXPECT_EQ(v->Planes_Importados, int(k.planes.size()));
      EXPECT_EQ(Nombres_Planes(v), k.hojas);
      for (int p = 1; p <= int(k.planes.size()); ++p)
        EXPECT_EQ(Canales(v, p), Canales(fuente, primero + p)) << k.hojas[size_t(p - 1)];
      EXPECT_TRUE(Errores().empty());
    }

    // Sheets named as a user plan of the window stands: the import asks about those alone.
    int repetidos = 0, de_fabrica = 0, renombrados = 0;
    for (size_t i = 0; i < k.planes.size(); ++i) {
      const bool fabrica = std::find(k.fabrica.begin(), k.fabrica.end(), k.planes[i]) != k.fabrica.end();
      if (k.hojas[i] != k.planes[i]) ++renombrados;
      else ++(fabrica ? de_fabrica : repetidos);
    }
    for (Respuesta_Dialogo respuesta : {Respuesta_Dialogo::Si, Respuesta_Dialogo::No}) {
      SCOPED_TRACE(respuesta == Respuesta_Dialogo::Si ? "into its own window, replacing" : "into its own window, keeping");
      TVentana_PlanesCanales* v = Abrir(c, std::string(respuesta == Respuesta_Dialogo::Si ? "si" : "no") + sufijo);
      if (repetidos)
        Importar(v, k.banda, Guardado, {respuesta});
      else
        Importar(v, k.banda, Guardado);
      const std::vector<std::string> mensajes = Mensajes();
      EXPECT_EQ(std::count(mensajes.begin(), mensajes.end(), v->Textos.Planes_Repetidos), repetidos ? 1 : 0);
      EXPECT_EQ(v->Planes_Importados,
                renombrados + (respuesta == Respuesta_Dialogo::Si ? repetidos : 0));
      const std::vector<std::string> nombres = Nombres_Planes(v);
      auto canales_de = [&](const std::string& nombre) {
        const auto i = std::find(nombres.begin(), nombres.end(), nombre);
        return i == nombres.end() ? std::vector<std::string>{"no plan " + nombre}
                                  : Canales(v, int(i - nombres.begin()) + 1);
      };
      // Each of the band's plans under its sheet's name; every plan of the window under its own
      // name as it was, unless the user had it replaced ("A" by the sheet " A", which the import
      // takes for it: its channels came back under its own sheet's name).
      for (size_t i = 0; i < k.planes.size(); ++i)
        EXPECT_EQ(canales_de(k.hojas[i]), Canales(fuente, primero + int(i) + 1)) << k.hojas[i];
      for (size_t p = 0; p < nombres_fuente.size(); ++p) {
        const bool del_libro = int(p) >= primero && int(p) < primero + int(k.planes.size());
        if (respuesta == Respuesta_Dialogo::Si && del_libro &&
            std::find(nombres.begin(), nombres.end(), nombres_fuente[p]) == nombres.end())
          continue;
        EXPECT_EQ(canales_de(nombres_fuente[p]), Canales(fuente, int(p) + 1)) << nombres_fuente[p];
      }
      if (respuesta == Respuesta_Dialogo::No) {
        EXPECT_EQ(nombres.size(), nombres_fuente.size() + size_t(renombrados));
      }
      EXPECT_TRUE(Errores().empty());
    }
  }
}

TEST_F(Hoja_Planes, NombresDeHojaLibres) {
  using Excel::Nombre_Hoja_Libre;
  EXPECT_EQ(Nombre_Hoja_Libre("MIO", {}), "MIO");
  EXPECT_EQ(Nombre_Hoja_Libre("mio", {"MIO"}), "mio_2");
  EXPECT_EQ(Nombre_Hoja_Libre("mio", {"MIO", "mio_2", "MIO_3"}), "mio_4");
  EXPECT_EQ(Nombre_Hoja_Libre("a:b\\c/d?e*f[g]h", {}), "abcdefgh");
  EXPECT_EQ(Nombre_Hoja_Libre("'quoted'", {}), "quoted");
  EXPECT_EQ(Nombre_Hoja_Libre("/?*", {}), "_");
  EXPECT_EQ(Nombre_Hoja_Libre(std::string(40, 'x'), {}), std::string(31, 'x'));
  EXPECT_EQ(Nombre_Hoja_Libre(std::string(31, 'x'), {std::string(31, 'X')}), std::string(29, 'x') + "_2");
  EXPECT_EQ(Nombre_Hoja_Libre("ABCDEFGHIJK", {"abcdefghijk"}, 11), "ABCDEFGHI_2");
  // Letters beyond ASCII are told apart regardless of case too.
  EXPECT_EQ(Nombre_Hoja_Libre("\xC9TER", {"\xE9ter"}), "\xC9TER_2");
  EXPECT_TRUE(Excel::Mismo_Nombre_Hoja("\xC9TER", "\xE9ter"));
  EXPECT_FALSE(Excel::Mismo_Nombre_Hoja("MIO", "MIO_2"));
}

TEST_F(Hoja_Planes, FallosDelServidorEnLaExportacion) {
  TVentana_PlanesCanales* v = Abrir(Conjunto_Cinco_Planes());
  // The second plan's sheet cannot be named (after the three sheets' names are read): the export
  // goes on with the third, the failed plan's sheet goes, and the message names the plan, in the
  // interface's words only.
  Inyector.Fallar_En_Miembro("Name", 5);
  std::shared_ptr<Libro> libro = Exportar(v, 0);
  ASSERT_TRUE(libro);
  ASSERT_EQ(Guion.Llamadas().size(), 2u);
  EXPECT_EQ(Guion.Llamadas()[0].texto, "Error in export process\n\nThese plans were not exported: ITALIA");
  EXPECT_EQ(Guion.Llamadas()[0].titulo, "Warning");
  EXPECT_EQ(Guion.Llamadas()[0].icono, Icono_Dialogo::Aviso);
  ASSERT_EQ(libro->hojas.size(), 2u);
  EXPECT_EQ(libro->hojas[0]->nombre, "EUROPA");
  EXPECT_EQ(Columna_Hoja(*libro->hojas[0], 1, 3).size(), 4u);
  EXPECT_EQ(libro->hojas[1]->nombre, "MIO");
  EXPECT_EQ(Columna_Hoja(*libro->hojas[1], 1, 3).size(), 7u);

  // The spreadsheet program cannot be started: its own message, no workbook.
  Guion.Limpiar();
  Inyector = Inyector_Fallos();
  Inyector.Fallar_En_Llamada(1);
  EXPECT_EQ(Exportar(v, 0), nullptr);
  ASSERT_EQ(Guion.Llamadas().size(), 1u);
  EXPECT_EQ(Guion.Ultima().texto, "Cannot find Excel");
  EXPECT_EQ(Guion.Ultima().titulo, "Warning");
  EXPECT_EQ(Guion.Ultima().icono, Icono_Dialogo::Aviso);

}

// A logo the program will not take is left out of every plan's sheet, decided once before the
// first, with one short notice; every plan is exported all the same, laid out as without a logo.
// A logo whose file is gone is as no logo, without a word.
TEST_F(Hoja_Planes, UnLogoQueNoSeTomaQuedaFueraDeCadaHojaConUnSoloAviso) {
  constexpr int Planes = 45;
  TVentana_PlanesCanales* v = Abrir(Conjunto_Usuario(Planes, 0));
  Empresa("Antenas Sur", "", "");
  std::vector<Fichero_Trampa> casos = Ficheros_Trampa(Carpeta, "ArchivoLOGO.JPG");
  const std::string foto = Carpeta + "foto_ArchivoLOGO.JPG";  // a camera's picture of 19.7 MB
  ASSERT_TRUE(Crear_Fichero_Disperso(foto, 19'700'000));
  casos.push_back({"a picture of 19.7 MB", foto, EFBIG});
  Escribir_Fichero(Carpeta + "texto_ArchivoLOGO.JPG", Texto_Bytes("no es una imagen"));
  casos.push_back({"no picture", Carpeta + "texto_ArchivoLOGO.JPG", 0});
  casos.push_back({"a file gone", Carpeta + "ArchivoLOGO.JPG", ENOENT});
  const std::string motivos[] = {"is not a regular file but a FIFO, a device or a folder",
                                 "is not a regular file but a FIFO, a device or a folder", "is larger than 10 MB",
                                 "is larger than 10 MB", "is not a BMP or JPEG picture that can be read", ""};
  for (size_t k = 0; k < casos.size(); ++k) {
    SCOPED_TRACE(casos[k].caso);
    ASSERT_FALSE(casos[k].ruta.empty());
    Sin_Logo = 0;
    Fichero_Logo = casos[k].ruta;
    Guion.Limpiar();
    std::shared_ptr<Libro> libro = Exportar(v, 0);
    ASSERT_TRUE(libro);
    ASSERT_EQ(libro->hojas.size(), size_t(Planes));
    for (int i = 0; i < Planes; ++i) {
      const Hoja& hoja = *libro->hojas[size_t(i)];
      EXPECT_EQ(hoja.nombre, "T" + std::to_string(i));
      // The company block in A to C and the table at row 11, as without a logo.
      EXPECT_EQ(Texto_Celda(hoja.celdas.at(Clave_Celda(2, 1))), "Antenas Sur");
      EXPECT_THAT(Columna_Hoja(hoja, 1, 11), ElementsAre("Channel", "C0"));
    }
    EXPECT_TRUE(Inspeccion_Xlsx(Guardado).Imagenes("T0").empty());
    const std::vector<std::string> avisos = Mensajes();
    ASSERT_EQ(avisos.size(), motivos[k].empty() ? 1u : 2u);  // the notice, then the workbook opened
    EXPECT_EQ(Guion.Llamadas().back().tipo, Tipo_Dialogo::Abrir_URL);
    if (!motivos[k].empty()) {
      EXPECT_EQ(avisos[0], "The logo has been left out.\nThe file " + casos[k].ruta + " " + motivos[k] +
                               ".\nAnother one can be chosen in Configure personal information.");
    }
  }
}

// The logos users have: a camera's photograph goes into every plan's sheet, reduced to the logo's
// place; a header that claims more pixels than are ever decoded, or a file too large, leaves the
// logo out of every sheet with one notice that says why. No plan is ever lost for a logo.
TEST_F(Hoja_Planes, LosLogosDeLosUsuariosEntranEnCadaHojaOQuedanFueraConSuMotivo) {
  constexpr int Planes = 45;
  TVentana_PlanesCanales* v = Abrir(Conjunto_Usuario(Planes, 0));
  Empresa("Antenas Sur", "", "");
  for (const Logo_Usuario& logo : Logos_Usuario()) {
    SCOPED_TRACE(logo.caso);
    Sin_Logo = 0;
    Fichero_Logo = Carpeta + "ArchivoLOGO.JPG";
    ASSERT_TRUE(logo.escribir(Fichero_Logo));
    Guion.Limpiar();
    std::shared_ptr<Libro> libro = Exportar(v, 0);
    ASSERT_TRUE(libro);
    ASSERT_EQ(libro->hojas.size(), size_t(Planes));
    const bool entra = logo.motivo.empty();
    const Inspeccion_Xlsx escrito(Guardado);
    for (int i = 0; i < Planes; ++i) {
      const Hoja& hoja = *libro->hojas[size_t(i)];
      EXPECT_EQ(hoja.nombre, "T" + std::to_string(i));
      EXPECT_EQ(Texto_Celda(hoja.celdas.at(Clave_Celda(2, entra ? 4 : 1))), "Antenas Sur");
      EXPECT_THAT(Columna_Hoja(hoja, 1, entra ? 13 : 11), ElementsAre("Channel", "C0"));
      EXPECT_EQ(escrito.Imagenes(hoja.nombre).size(), entra ? 1u : 0u) << hoja.nombre;
    }
    if (entra) {
      // Placed over the logo's area, from a picture no larger than that area needs at 300 dots
      // an inch (144 points).
      const std::vector<Ancla_Leida> anclas = escrito.Imagenes("T0");
      ASSERT_EQ(anclas.size(), 1u);
      QImage puesta;
      const std::string png = escrito.Parte(anclas[0].imagen);
      ASSERT_TRUE(puesta.loadFromData(reinterpret_cast<const uchar*>(png.data()), qsizetype(png.size())));
      EXPECT_LE(puesta.width(), 601);
      EXPECT_THAT(Mensajes(), ElementsAre(::testing::StartsWith("file://")));  // the workbook opened
    } else {
      EXPECT_THAT(Mensajes(),
                  ElementsAre(Aviso_Logo_Prueba(Fichero_Logo, logo.motivo), ::testing::StartsWith("file://")));
    }
  }
}

// ---- Import -------------------------------------------------------------------------------

TEST_F(Hoja_Planes, ImportarLoExportadoRecreaLosPlanes) {
  struct {
    const char* caso;
    bool logo;
    std::string otra_cabecera;  // the header text of the language the import runs in
    std::vector<std::string> errores_extra;  // per sheet, after the blank-named channel
  } casos[] = {
      {"logo and company data", true, "", {}},
      {"company data without logo", false, "", {"QUELTO SL | Empty data", "MADRID | Empty data"}},
      {"another language", true, "Canal", {}},
  };
  Conjunto_Prueba origen = Conjunto_Cinco_Planes();
  origen.planes[2].canales.push_back({600125, "C 9", 3, 7600, 6, {0, 0, 0, 0, 0}});
  origen.planes[1].canales[1].alimentacion = 2;
  Disponer_Direcciones(origen);
  TVentana_PlanesCanales* fuente = Abrir(origen, "fuente.C7X");
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    Sin_Logo = 1;
    if (k.logo) Logo();
    Empresa("Quelto SL", "", "Madrid");
    ASSERT_TRUE(Exportar(fuente, 0));
    const std::string exportado = Guardado;

    TVentana_PlanesCanales* v = Abrir(Conjunto_Usuario(0, 1), std::string("destino") + char('0' + (&k - casos)) + ".C7X");
    if (!k.otra_cabecera.empty()) v->Textos.Canal = k.otra_cabecera;
    Importar(v, 0, exportado, {Respuesta_Dialogo::Si});
    EXPECT_THAT(Nombres_Planes(v), ElementsAre("EUROPA", "ITALIA", "MIO", "S0"));
    EXPECT_EQ(v->Planes_Terrestres, 3);
    EXPECT_EQ(v->Total_Planes, 4);
    std::vector<std::string> errores;
    for (const char* plan : {"EUROPA", "ITALIA", "MIO"}) {
      const std::string p = plan;
      for (const std::string& e : k.errores_extra) errores.push_back(p + " | " + e);
      if (!k.otra_cabecera.empty()) errores.push_back(p + " | CHANNEL | Import failure");
      if (p == "MIO") errores.push_back("MIO | C 9 | The name is empty, too long or has disallowed characters");
    }
    EXPECT_THAT(Errores(), ElementsAreArray(errores));
    EXPECT_EQ(Mensajes().back(), "Do you want to see the error log?");
    // The channels again, with the terrestrial powering 0 whatever the sheet said.
    EXPECT_THAT(Canales(v, 2), ElementsAre("C0 177500 0 8000", "C1 184500 0 8000"));
    EXPECT_THAT(Canales(v, 3), ElementsAre("C0 474000 0 8000", "C1 482000 0 8000", "C2 490000 0 8000",
                                           "C3 498000 0 8000", "C4 506000 0 8000", "C5 514000 0 8000"));
    for (int p = 1; p <= 3; ++p) EXPECT_EQ(uint16_t{v->Interfaz->Planes->Tabla_Planes[p - 1].Indicadores}, 1);
    // Lists shown again, the last plan chosen, nothing busy.
    EXPECT_FALSE(v->Listas_Ocupadas());
    EXPECT_FALSE(v->ListaPlanes_Terrestre->isHidden());
    EXPECT_FALSE(v->SpeedButton2->isHidden());
    EXPECT_EQ(v->Plan_Actual, 3);
    EXPECT_FALSE(v->ListaCanales_Terrestre->isHidden());
    EXPECT_TRUE(Marco.guardar);
  }
}

TEST_F(Hoja_Planes, FilasDeUnaHojaTerrestreHechaAMano) {
  TVentana_PlanesCanales* v = Abrir(Conjunto_Cinco_Planes());
  const std::string ruta = Guardar(
      "terrestre.xlsx",
      Construir_Xlsx({{"Nuevo",
                       Filas({{"Channel", "Frequency", "Powering", "BW"},
                              {"c21", "474,25", "Off", "7,6"},
                              {"c22", "", "Off", "8"},
                              {"c23", "482", "", "8"},
                              {"c24", "482", "Off"},
                              {"c21", "482", "Off", "8"},
                              {"DOCE_LETRAS1", "#490", "18V", "#8"},
                              {"TRECE_LETRAS1", "498.9999", "Off", "8.009"},
                              {"CATORCE_LETRA1", "506", "Off", "8"},
                              {"C 1", "506", "Off", "8"},
                              {"", "514", "Off", "8"},
                              {"X1", "abc", "Off", "8"},
                              {"X2", "474", "Off", "8 MHz"},
                              {"X3", "960", "Off", "9"},
                              {"X4", "4,9", "Off", "8"},
                              {"X5", "500", "Off", "9"},
                              {"X6", "500", "Off", "4.99"},
                              {"mixed-Case_7", "#950", "anything", "#5"}})}}));
  Importar(v, 0, ruta, {Respuesta_Dialogo::Si});
  EXPECT_THAT(Mensajes(), ElementsAre("", "Do you want to see the error log?"));  // the file dialog's title is its own
  EXPECT_EQ(Guion.Llamadas()[0].fichero.titulo, "Import channel plans from");
  EXPECT_EQ(Guion.Llamadas()[0].fichero.filtro, "Excel Files|*.XLS;*.XLSX");
  EXPECT_EQ(Guion.Ultima().titulo, "Confirmacion");
  EXPECT_EQ(Guion.Ultima().botones, Botones_Dialogo::Si_No);
  EXPECT_EQ(Guion.Ultima().icono, Icono_Dialogo::Aviso);
  // The new plan comes after the terrestrial plans; the satellite plans move up.
  EXPECT_THAT(Nombres_Planes(v), ElementsAre("EUROPA", "ITALIA", "MIO", "NUEVO", "HISPASAT", "VACIO"));
  EXPECT_THAT(Canales(v, 4), ElementsAre("C21 474250 0 7600", "DOCE_LETRAS1 490000 0 8000",
                                         "TRECE_LETRAS1 498999 0 8000", "MIXED-CASE_7 950000 0 5000"));
  EXPECT_THAT(Errores(), ElementsAre("NUEVO | C22 | Empty data", "NUEVO | C23 | Empty data", "NUEVO | C24 | Empty data",
                                     "NUEVO | C21 | Channel name already exists",
                                     "NUEVO | CATORCE_LETRA1 | The name is empty, too long or has disallowed characters",
                                     "NUEVO | C 1 | The name is empty, too long or has disallowed characters",
                                     "NUEVO | X1 | Import failure", "NUEVO | X2 | Import failure",
                                     "NUEVO | X3 | Wrong frequency", "NUEVO | X4 | Wrong frequency",
                                     "NUEVO | X5 | Wrong bandwith", "NUEVO | X6 | Wrong bandwith"));
  EXPECT_EQ(Log->windowTitle(), "Error log");
  EXPECT_EQ(Log->Label3->text(), "The following channels were not imported because there was an error:");
  EXPECT_EQ(Log->Log->headerItem()->text(2), "Error");
  EXPECT_TRUE(Log->isVisible());
  EXPECT_EQ(v->Planes_Terrestres, 4);
  EXPECT_EQ(v->Total_Planes, 6);
  // The wait before the workbook is opened, the one after the new plan.
  EXPECT_THAT(Reloj.Pausas, ElementsAre(2000, 200));

  // Not seen: the list is left empty, and the Close button closes the window.
  Log->findChild<QPushButton*>("BitBtn1")->click();
  EXPECT_FALSE(Log->isVisible());
  const std::string otra = Guardar("otra.xlsx", Construir_Xlsx({{"OTRA", Filas({{"Z", "1", "Off", "8"},
                                                                            {"Z2", "482", "Off", "8"}})}}));
  Importar(v, 0, otra, {Respuesta_Dialogo::No});
  EXPECT_EQ(Log->Log->topLevelItemCount(), 0);
  EXPECT_FALSE(Log->isVisible());
  EXPECT_THAT(Nombres_Planes(v), ElementsAre("EUROPA", "ITALIA", "MIO", "NUEVO", "OTRA", "HISPASAT", "VACIO"));
}

TEST_F(Hoja_Planes, FilasDeSateliteYSuAlimentacion) {
  TVentana_PlanesCanales* v = Abrir(Conjunto_Cinco_Planes());
  const std::string ruta = Guardar(
      "satelite.xlsx",
      Construir_Xlsx({{"Astra",
                       Filas({{"S1", "11000", "18V + 22KHz", "27"},
                              {"S2", "11600", "Off", "27"},
                              {"S3", "12000", "Off", "27"},
                              {"S4", "5000", "Off", "27"},
                              {"S5", "3700", "Off", "27"},
                              {"S6", "11000", "13V", "27"},
                              {"S7", "11500", "Off", "27"},
                              {"S8", "11000", "Nope", "27"},
                              {"S9", "12000", "13v", "1.99"},
                              {"S10", "12000", "13V", "1.99"},
                              {"S11", "12100", "13V + 22KHz", "40.5"},
                              {"S12", "11949.999", "Off", "27"},
                              {"S13", "11950", "Off", "27"},
                              {"S14", "4200.001", "Off", "27"},
                              {"S15", "12800", "24V", "40.51"}})}}));
  Importar(v, 1, ruta, {Respuesta_Dialogo::Si});
  EXPECT_THAT(Nombres_Planes(v), ElementsAre("EUROPA", "ITALIA", "MIO", "HISPASAT", "VACIO", "ASTRA"));
  EXPECT_THAT(Canales(v, 6), ElementsAre("S5 3700000 0 27000", "S6 11000000 1 27000", "S7 11500000 0 27000",
                                         "S13 11950000 0 27000", "S3 12000000 0 27000", "S11 12100000 5 40500"));
  EXPECT_THAT(Errores(), ElementsAre("ASTRA | S1 | Wrong powering", "ASTRA | S2 | Wrong powering",
                                     "ASTRA | S4 | Wrong frequency", "ASTRA | S8 | Wrong powering",
                                     "ASTRA | S9 | Wrong powering", "ASTRA | S10 | Wrong bandwith",
                                     "ASTRA | S12 | Wrong powering", "ASTRA | S14 | Wrong frequency",
                                     "ASTRA | S15 | Wrong bandwith"));
  EXPECT_EQ(v->Banda_Actual, 1);
  EXPECT_EQ(v->PageControl->currentIndex(), 1);
  EXPECT_EQ(v->Plan_Actual, 6);
}

TEST_F(Hoja_Planes, HojasQueNoLleganAPlanYSusAvisos) {
  std::vector<std::vector<std::string>> filas_253(253, std::vector<std::string>{});
  filas_253.front() = {"A1", "474", "Off", "8"};
  filas_253.back() = {"", "", "", "x"};  // the last cell in use decides, whatever column it is in
  std::vector<std::vector<std::string>> filas_254 = filas_253;
  filas_254.push_back({"Z", "1"});
  const std::string ruta = Guardar(
      "hojas.xlsx",
      Construir_Xlsx({{"tdt-2 (new)", Filas({{"A1", "474", "Off", "8"}})},
                      {"EUROPA", Filas({{"A1", "474", "Off", "8"}})},
                      {"Filas_253", Filas(filas_253)},
                      {"Filas_254", Filas(filas_254)},
                      {"catorce_caract", Filas({{"A1", "474", "Off", "8"}})},
                      {"   ", Filas({{"A1", "474", "Off", "8"}})},
                      {"Gr\xC3\xA1" "fico", Filas({{"A1", "474", "Off", "8"}})},
                      {"Vac\xC3\xAD" "a", ""},
                      {"Sin filas", ""},
                      {"Solo cabecera", Filas({{"Channel", "Frequency", "Powering", "BW"}})},
                      {"Dibujo", "", true}}));
  TVentana_PlanesCanales* v = Abrir(Conjunto_Cinco_Planes());
  Importar(v, 0, ruta);
  EXPECT_THAT(Mensajes(),
              ElementsAre("", "The channel plan TDT-2 (NEW) can not be imported because its name has disallowed characters",
                          "The channel plan FILAS_254 con not be imported because it has more than 254 channels",
                          "Necessary to indicate the name of the plan",
                          "The channel plan GR\xC1" "FICO can not be imported because its name has disallowed characters",
                          "The channel plan VAC\xCD" "A can not be imported because its name has disallowed characters"));
  EXPECT_EQ(Guion.Llamadas()[3].tipo, Tipo_Dialogo::Caja_Mensaje);
  EXPECT_EQ(Guion.Llamadas()[3].titulo, "");
  EXPECT_EQ(Guion.Llamadas()[3].icono, Icono_Dialogo::Aviso);
  // The factory name is passed over silently; a 14-character name gives a plan of its first 11;
  // sheets without a channel row (an empty one, a header alone) are no plans.
  EXPECT_THAT(Nombres_Planes(v), ElementsAre("EUROPA", "ITALIA", "MIO", "FILAS_253", "CATORCE_CAR", "HISPASAT",
                                             "VACIO"));
  EXPECT_THAT(Canales(v, 4), ElementsAre("A1 474000 0 8000"));
  EXPECT_EQ(v->Planes_Importados, 2);
  EXPECT_EQ(Log->Log->topLevelItemCount(), 0);
  EXPECT_EQ(Log->isVisible(), false);
}

TEST_F(Hoja_Planes, HojaConNombreDePlanDeUsuario) {
  const std::string ruta = Guardar("mio.xlsx", Construir_Xlsx({{"mio", Filas({{"N1", "700", "Off", "8"}})},
                                                               {"Hispasat", Filas({{"N2", "3800", "13V", "27"}})}}));
  {
    SCOPED_TRACE("Yes: the satellite user plan is replaced, as the last plan of the band shown");
    TVentana_PlanesCanales* v = Abrir(Conjunto_Cinco_Planes(), "si.C7X");
    Importar(v, 1, ruta, {Respuesta_Dialogo::Si, Respuesta_Dialogo::Si});
    ASSERT_FALSE(Guion.Llamadas().size() < 2);
    EXPECT_EQ(Guion.Llamadas()[1].texto, "Some user channel plans are repeated, do you want to overwrite them?");
    EXPECT_EQ(Guion.Llamadas()[1].titulo, "");
    EXPECT_EQ(Guion.Llamadas()[1].botones, Botones_Dialogo::Si_No);
    EXPECT_THAT(Nombres_Planes(v), ElementsAre("EUROPA", "ITALIA", "MIO", "VACIO", "HISPASAT"));
    EXPECT_EQ(v->Planes_Terrestres, 3);
    EXPECT_EQ(v->Planes_Satelite, 2);
    EXPECT_THAT(Canales(v, 5), ElementsAre("N2 3800000 1 27000"));
    // The sheet named like the terrestrial plan gives no satellite channel: the plan stays as it was.
    EXPECT_EQ(Canales(v, 3).size(), 6u);
    EXPECT_THAT(Errores(), ElementsAre("MIO | N1 | Wrong frequency"));
  }
  {
    SCOPED_TRACE("No: those worksheets are passed over without a notice");
    TVentana_PlanesCanales* v = Abrir(Conjunto_Cinco_Planes(), "no.C7X");
    const std::vector<std::string> antes = Planes_Ventana(v);
    Importar(v, 1, ruta, {Respuesta_Dialogo::No, Respuesta_Dialogo::No});
    EXPECT_THAT(Mensajes(), ElementsAre("", "Some user channel plans are repeated, do you want to overwrite them?",
                                        "Do you want to see the error log?", "No plan has been imported"));
    EXPECT_EQ(Planes_Ventana(v), antes);
    Importacion_Terminada(v);
  }
}

// The program's own boxes and progress window: the repeated-plans question opens over the
// import's progress window, which stays on top and is showing, and a click on its "Yes" button
// replaces the plan.
TEST_F(Hoja_Planes, LaPreguntaDeRepetidosSaleSobreElProgresoYSeContestaConElRaton) {
  // The real boxes; only the file is chosen by the test.
  class Dialogos_Con_Fichero : public Dialogos_Qt {
   public:
    std::string ruta;
    std::string Abrir_Fichero(Dialogo_Fichero&) override { return ruta; }
  } dialogos;
  dialogos.ruta = Guardar("mio.xlsx", Construir_Xlsx({{"MIO", Filas({{"N1", "700", "Off", "8"}})}}));
  dialogos.Poner_Ventana(Area.window());
  TVentana_Progreso progreso(Area.window());  // as the program makes it, over its main window
  Poner_Progreso(Ventana_Transferencia::Progreso, &progreso);
  Poner_Dialogos(&dialogos);
  TVentana_PlanesCanales* v = Abrir(Conjunto_Cinco_Planes());
  v->PageControl->setCurrentIndex(0);

  QWidget* padre = nullptr;
  bool progreso_visible = false, queda_encima = false;
  QString texto;
  Cuando_Aparezca<QMessageBox>([&](QMessageBox* caja) {
    texto = caja->text();
    padre = caja->parentWidget();
    progreso_visible = progreso.isVisible();
    queda_encima = caja->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    QTest::mouseClick(caja->button(QMessageBox::Yes), Qt::LeftButton);
  });
  v->Importar_Plan->trigger();
  Poner_Dialogos(&Guion);
  Poner_Progreso(Ventana_Transferencia::Progreso, nullptr);

  EXPECT_EQ(texto, A_Pantalla(v->Textos.Planes_Repetidos));
  EXPECT_TRUE(progreso_visible);
  EXPECT_EQ(padre, &progreso);
  EXPECT_TRUE(queda_encima);
  EXPECT_THAT(Nombres_Planes(v), ElementsAre("EUROPA", "ITALIA", "MIO", "HISPASAT", "VACIO"));
  EXPECT_THAT(Canales(v, 3), ElementsAre("N1 700000 0 8000"));
  EXPECT_FALSE(progreso.isVisible());
}

// A sheet named like a user plan that the import would then refuse or pass over asks nothing and
// replaces nothing: on Yes the plan was deleted and nothing came in its place.
TEST_F(Hoja_Planes, UnaHojaQueNoSeTomaNoBorraElPlanDeSuNombre) {
  std::vector<std::vector<std::string>> filas_254(254, std::vector<std::string>{});
  filas_254.front() = {"A1", "474", "Off", "8"};
  filas_254.back() = {"", "", "", "x"};
  const struct {
    const char* caso;
    std::string filas;
    std::vector<std::string> mensajes;
  } casos[] = {
      {"only the header row", Filas({{"Channel", "Frequency", "Powering", "BW"}}), {"", "No plan has been imported"}},
      {"254 rows", Filas(filas_254),
       {"", "The channel plan MIO con not be imported because it has more than 254 channels", "No plan has been imported"}},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    const std::string ruta = Guardar("mio.xlsx", Construir_Xlsx({{"mio", k.filas}}));
    TVentana_PlanesCanales* v = Abrir(Conjunto_Cinco_Planes());
    Importar(v, 0, ruta);
    EXPECT_EQ(Mensajes(), k.mensajes);
    EXPECT_THAT(Nombres_Planes(v), ElementsAre("EUROPA", "ITALIA", "MIO", "HISPASAT", "VACIO"));
    EXPECT_EQ(Canales(v, 3).size(), 6u);
  }
}

// The plan limits end the import at the first sheet that would add a plan without room; a sheet
// that replaces a plan needs none. The notice names the sheets not taken, and the rows refused so
// far are offered.
TEST_F(Hoja_Planes, LimitesDePlanesTerminanLaImportacion) {
  struct {
    const char* caso;
    int terrestres, satelite, banda;
    std::string primera;  // the first sheet's name
    std::vector<Respuesta_Dialogo> respuestas;
  } casos[] = {
      {"49 terrestrial plans", 49, 0, 0, "A1", {Respuesta_Dialogo::Si}},
      {"49 satellite plans", 0, 49, 1, "A1", {Respuesta_Dialogo::Si}},
      {"63 plans in the window", 40, 23, 0, "A1", {Respuesta_Dialogo::Si}},
      {"50 terrestrial plans, the first sheet replacing one", 50, 0, 0, "T7",
       {Respuesta_Dialogo::Si, Respuesta_Dialogo::Si}},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    const std::vector<std::string> bien = k.banda ? std::vector<std::string>{"R", "12000", "13V", "27"}
                                                  : std::vector<std::string>{"R", "474", "Off", "8"};
    const std::string ruta = Guardar("tres.xlsx", Construir_Xlsx({{k.primera, Filas({bien, {"X", "1", "13V", "8"}})},
                                                                  {"A2", Filas({bien})},
                                                                  {"A3", Filas({bien})}}));
    TVentana_PlanesCanales* v = Abrir(Conjunto_Usuario(k.terrestres, k.satelite), std::string("l") + char('0' + (&k - casos)) + ".C7X");
    std::vector<std::string> antes = Planes_Ventana(v);
    const bool reemplaza = k.primera != "A1";
    Importar(v, k.banda, ruta, k.respuestas);
    std::vector<std::string> mensajes = {"", "The maximum number of channel plans has been reached\n\n"
                                             "The following sheets were not imported:",
                                         "Do you want to see the error log?"};
    if (reemplaza) mensajes.insert(mensajes.begin() + 1, v->Textos.Planes_Repetidos);
    EXPECT_EQ(Mensajes(), mensajes);
    EXPECT_EQ(Listados(), (std::vector<std::string>{"A2", "A3"}));
    // The question over the progress window; the notices after it.
    EXPECT_EQ(Guion.Con_Encima, std::vector<bool>(reemplaza ? std::initializer_list<bool>{true, false, false}
                                                            : std::initializer_list<bool>{false, false}));
    // The first worksheet is taken (in the replaced plan's place, or as a new plan), the rest not.
    const std::string plan = std::string(k.banda ? "S " : "T ") + (reemplaza ? "T7" : "A1") + ": R " +
                             (k.banda ? "12000000 1 27000," : "474000 0 8000,");
    if (reemplaza) antes.erase(std::find(antes.begin(), antes.end(), "T T7: C0 474000 0 8000,"));
    antes.insert(antes.begin() + (k.banda ? k.terrestres + k.satelite : k.terrestres) - (reemplaza ? 1 : 0), plan);
    EXPECT_EQ(Planes_Ventana(v), antes);
    EXPECT_EQ(v->Total_Planes, int(antes.size()));
    EXPECT_EQ(v->Planes_Importados, 1);
    EXPECT_EQ(Errores(), std::vector<std::string>{k.primera + " | X | Wrong frequency"});
    Importacion_Terminada(v);
    EXPECT_FALSE(v->AnhadirPlan->isEnabled());
  }
}

// However many sheets the limits leave out, the notice lists every one, whole: after the sheet
// that fills the band, 69 sheets named with 31 characters, the most a sheet's name holds, with and
// without spaces.
TEST_F(Hoja_Planes, ElAvisoDelLimiteNombraCadaHojaNoTomadaEntera) {
  for (bool espacios : {false, true}) {
    SCOPED_TRACE(espacios ? "with spaces" : "without spaces");
    std::vector<Hoja_Xlsx> hojas;
    std::vector<std::string> no_tomadas;
    for (int i = 0; i < 70; ++i) {
      char nombre[32];
      std::snprintf(nombre, sizeof nombre, espacios ? "HOJA %02d DEL PLAN DE LA OBRA NUM" : "HOJA_%02d_DEL_PLAN_DE_LA_OBRA_NUM", i);
      ASSERT_EQ(std::strlen(nombre), 31u);
      hojas.push_back({nombre, Filas({{"C1", "474", "Off", "8"}})});
      if (i > 0) no_tomadas.push_back(nombre);
    }
    TVentana_PlanesCanales* v = Abrir(Conjunto_Usuario(49, 0), espacios ? "con.C7X" : "sin.C7X");
    Importar(v, 0, Guardar("setenta.xlsx", Construir_Xlsx(hojas)));
    EXPECT_THAT(Mensajes(), ElementsAre("", "The maximum number of channel plans has been reached\n\n"
                                            "The following sheets were not imported:"));
    EXPECT_EQ(Listados(), no_tomadas);
    EXPECT_EQ(v->Planes_Terrestres, 50);
    EXPECT_EQ(v->Planes_Importados, 1);
    Importacion_Terminada(v);
  }
}

// A window of 45 terrestrial user plans of two channels each, its workbook imported back into it
// (the plans a01..a15 come back as the new sheets A01..A15): new plans come in until the band
// holds 50; a sheet named like a plan replaces it on Yes when its turn comes, not before; the
// limit notice names every sheet not taken, and the window keeps every plan it held.
TEST_F(Hoja_Planes, VueltaDeCuarentaYCincoPlanesJuntoAlLimite) {
  auto nombres = [](const char* prefijo, int desde, int hasta) {
    std::vector<std::string> v;
    for (int i = desde; i <= hasta; ++i) v.push_back(prefijo + std::string(i < 10 ? "0" : "") + std::to_string(i));
    return v;
  };
  auto mas = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const std::vector<std::string> a = nombres("a", 1, 15), b = nombres("B", 1, 30);
  const std::vector<std::string> nuevas = nombres("A", 1, 5), fuera = nombres("A", 6, 15);
  const struct {
    const char* caso;
    std::vector<std::string> planes;  // the window's, in order
    Respuesta_Dialogo respuesta;
    std::vector<std::string> despues;  // the window's plans afterwards
    std::vector<std::string> no_tomadas;
    int importados;
  } casos[] = {
      {"a01..a15 first, Yes", mas(a, b), Respuesta_Dialogo::Si, mas(mas(a, b), nuevas), mas(fuera, b), 5},
      {"a01..a15 first, No", mas(a, b), Respuesta_Dialogo::No, mas(mas(a, b), nuevas), mas(fuera, b), 5},
      {"B01..B30 first, Yes", mas(b, a), Respuesta_Dialogo::Si, mas(mas(a, b), nuevas), fuera, 35},
      {"B01..B30 first, No", mas(b, a), Respuesta_Dialogo::No, mas(mas(b, a), nuevas), fuera, 5},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    Conjunto_Prueba c;
    std::map<std::string, std::string> canales;  // by plan name, as Planes_Ventana shows them
    for (const std::string& n : k.planes) {
      const uint32_t f = 474000u + 8000u * uint32_t(std::stoi(n.substr(1)) + (n[0] == 'B' ? 15 : 0));
      c.planes.push_back({1, n, 0, Canales_En({f, f + 4000}), {0, 0}});
      canales[n] = " C0 " + std::to_string(f) + " 0 8000, C1 " + std::to_string(f + 4000) + " 0 8000,";
    }
    Disponer_Direcciones(c);
    TVentana_PlanesCanales* v = Abrir(c, std::string("v") + char('0' + (&k - casos)) + ".C7X");
    ASSERT_EQ(v->Planes_Terrestres, 45);
    ASSERT_TRUE(Exportar(v, 0));
    Importar(v, 0, Guardado, {k.respuesta});

    EXPECT_THAT(Mensajes(), ElementsAre("", v->Textos.Planes_Repetidos,
                                        "The maximum number of channel plans has been reached\n\n"
                                        "The following sheets were not imported:"));
    EXPECT_EQ(Listados(), k.no_tomadas);
    EXPECT_THAT(Guion.Con_Encima, ElementsAre(true, false));
    std::vector<std::string> despues;
    for (const std::string& n : k.despues)  // A01... with the channels of a01...
      despues.push_back("T " + n + ":" + canales[n[0] == 'A' ? "a" + n.substr(1) : n]);
    EXPECT_EQ(Planes_Ventana(v), despues);
    EXPECT_EQ(v->Planes_Terrestres, 50);
    EXPECT_EQ(v->Total_Planes, 50);
    EXPECT_EQ(v->Planes_Importados, k.importados);
    EXPECT_TRUE(Errores().empty());
    Importacion_Terminada(v);
    EXPECT_TRUE(Marco.guardar);

    // Saved and opened again, the set is the one the window shows.
    const std::string ruta = Carpeta + "vuelta" + char('0' + (&k - casos)) + ".C7X";
    ASSERT_EQ(v->Interfaz->Planes->Guardar_Fichero(ruta), 1);
    Origen_Documento origen;
    origen.Fichero = ruta;
    origen.Nombres_Zona = {"Europe", "Asia", "USA", "Russia", "Australia"};
    TVentana_PlanesCanales* reabierta = Abrir_Documento<TVentana_PlanesCanales>(Area, origen);
    ASSERT_NE(reabierta, nullptr);
    EXPECT_EQ(Planes_Ventana(reabierta), despues);
  }
}

// A terrestrial and a satellite user plan of one name: a workbook of that name imported on one
// band's page replaces that band's plan alone (Yes) or nothing (No); the other band's plan stays.
TEST_F(Hoja_Planes, PlanesDelMismoNombreEnLasDosBandas) {
  auto conjunto = [](uint32_t terrestre, uint32_t satelite, bool otros) {
    Conjunto_Prueba c;
    c.planes.push_back({1, "ASTRA", 0, Canales_En({terrestre, terrestre + 8000}), {0, 0}});
    if (otros) c.planes.push_back({1, "MIO", 0, Canales_En({650000}), {0, 0}});
    c.planes.push_back({3, "ASTRA", 0, Canales_En({satelite, satelite + 200000}, 1, 27500), {0, 0}});
    if (otros) c.planes.push_back({3, "HOTBIRD", 0, Canales_En({11600000}, 2, 27500), {0, 0}});
    Disponer_Direcciones(c);
    return c;
  };
  // The workbooks come from another window, of the two ASTRA plans alone with other channels.
  TVentana_PlanesCanales* fuente = Abrir(conjunto(490000, 12000000, false), "fuente.C7X");
  const std::vector<std::string> planes_fuente = Planes_Ventana(fuente);
  for (int banda : {0, 1}) {
    ASSERT_TRUE(Exportar(fuente, banda));
    const std::string libro = Guardado;
    for (Respuesta_Dialogo respuesta : {Respuesta_Dialogo::Si, Respuesta_Dialogo::No}) {
      const bool si = respuesta == Respuesta_Dialogo::Si;
      SCOPED_TRACE(std::string(banda ? "satellite" : "terrestrial") + (si ? ", Yes" : ", No"));
      TVentana_PlanesCanales* v =
          Abrir(conjunto(474000, 11000000, true), std::string(si ? "si" : "no") + char('0' + banda) + ".C7X");
      std::vector<std::string> esperado = Planes_Ventana(v);
      Importar(v, banda, libro, {respuesta});
      if (si) {
        // This band's ASTRA, with the workbook's channels, as the band's last plan.
        esperado.erase(esperado.begin() + (banda ? 2 : 0));
        esperado.insert(esperado.begin() + (banda ? 3 : 1), planes_fuente[size_t(banda)]);
        EXPECT_THAT(Mensajes(), ElementsAre("", v->Textos.Planes_Repetidos));
      } else {
        EXPECT_THAT(Mensajes(), ElementsAre("", v->Textos.Planes_Repetidos, "No plan has been imported"));
      }
      EXPECT_EQ(Planes_Ventana(v), esperado);
      EXPECT_EQ(v->Planes_Importados, si ? 1 : 0);
      EXPECT_TRUE(Errores().empty());
      Importacion_Terminada(v);
    }
  }
}

// A sheet of this band named like a user plan of the other band only: names are unique over both
// bands, so it is not taken, that plan stays as it is, and the sheet is listed whatever the answer.
TEST_F(Hoja_Planes, HojaConNombreDePlanDeLaOtraBandaSeLista) {
  Conjunto_Prueba fuente_c;
  fuente_c.planes.push_back({1, "HOTBIRD", 0, Canales_En({490000, 498000}), {0, 0}});
  fuente_c.planes.push_back({1, "ASTRA", 0, Canales_En({506000}), {0, 0}});
  Disponer_Direcciones(fuente_c);
  TVentana_PlanesCanales* fuente = Abrir(fuente_c, "fuente.C7X");
  ASSERT_TRUE(Exportar(fuente, 0));
  const std::string libro = Guardado;

  Conjunto_Prueba c;
  c.planes.push_back({1, "ASTRA", 0, Canales_En({474000}), {0, 0}});
  c.planes.push_back({3, "ASTRA", 0, Canales_En({11000000}, 1, 27500), {0, 0}});
  c.planes.push_back({3, "HOTBIRD", 0, Canales_En({11600000}, 2, 27500), {0, 0}});
  Disponer_Direcciones(c);
  for (Respuesta_Dialogo respuesta : {Respuesta_Dialogo::Si, Respuesta_Dialogo::No}) {
    const bool si = respuesta == Respuesta_Dialogo::Si;
    SCOPED_TRACE(si ? "Yes" : "No");
    TVentana_PlanesCanales* v = Abrir(c, std::string(si ? "si" : "no") + ".C7X");
    std::vector<std::string> esperado = Planes_Ventana(v);
    Log->Log->clear();
    // Yes to the ASTRA question, then the error list seen.
    Importar(v, 0, libro, {respuesta, Respuesta_Dialogo::Si});
    if (si) {
      esperado.erase(esperado.begin());
      esperado.insert(esperado.begin(), Planes_Ventana(fuente)[1]);
    }
    EXPECT_EQ(Planes_Ventana(v), esperado);
    EXPECT_EQ(v->Planes_Importados, si ? 1 : 0);
    EXPECT_THAT(Errores(), ElementsAre("HOTBIRD |  | A user channel plan of the other band has this name"));
    Log->hide();
    Importacion_Terminada(v);
  }
}

// A band's workbook imported on the other band's page: every row fails the band's checks, so no
// sheet replaces a plan or adds one, nothing is asked about plans of either band, and the rows
// are listed.
TEST_F(Hoja_Planes, LibroDeLaOtraBandaNoCambiaNada) {
  Conjunto_Prueba c;
  c.planes.push_back({0, "CCIR", 0, Canales_En({474000}), {0, 0}});
  c.planes.push_back({1, "ASTRA", 0, Canales_En({474000, 482000}), {0, 0}});
  c.planes.push_back({1, "MIO", 0, Canales_En({650000}), {0, 0}});
  c.planes.push_back({3, "ASTRA", 0, Canales_En({11000000, 11200000}, 1, 27500), {0, 0}});
  c.planes.push_back({3, "HOTBIRD", 0, Canales_En({11600000}, 2, 27500), {0, 0}});
  Disponer_Direcciones(c);
  TVentana_PlanesCanales* fuente = Abrir(c, "fuente.C7X");
  const struct {
    int banda;  // the workbook's; it is imported on the other page
    std::vector<std::string> errores;
  } casos[] = {
      {1, {"ASTRA | C0 | Wrong frequency", "ASTRA | C1 | Wrong frequency", "HOTBIRD | C0 | Wrong frequency"}},
      // The factory plan's sheet is passed over as ever.
      {0, {"ASTRA | C0 | Wrong frequency", "ASTRA | C1 | Wrong frequency", "MIO | C0 | Wrong frequency"}},
  };
  for (const auto& k : casos) {
    ASSERT_TRUE(Exportar(fuente, k.banda));
    const std::string libro = Guardado;
    for (Respuesta_Dialogo respuesta : {Respuesta_Dialogo::Si, Respuesta_Dialogo::No}) {
      const bool si = respuesta == Respuesta_Dialogo::Si;
      SCOPED_TRACE(std::string(k.banda ? "satellite workbook" : "terrestrial workbook") + (si ? ", list seen" : ", list not seen"));
      TVentana_PlanesCanales* v = Abrir(c, std::string(si ? "si" : "no") + char('0' + k.banda) + ".C7X");
      const std::vector<std::string> antes = Planes_Ventana(v);
      const uint32_t ediciones = v->Interfaz->Planes->Ediciones;
      Log->Log->clear();
      Importar(v, 1 - k.banda, libro, {respuesta});
      EXPECT_THAT(Mensajes(), ElementsAre("", "Do you want to see the error log?", "No plan has been imported"));
      EXPECT_EQ(Planes_Ventana(v), antes);
      EXPECT_EQ(v->Interfaz->Planes->Ediciones, ediciones);
      EXPECT_EQ(v->Planes_Importados, 0);
      EXPECT_EQ(Errores(), si ? k.errores : std::vector<std::string>{});
      EXPECT_EQ(Log->isVisible(), si);
      Log->hide();
      Importacion_Terminada(v);
    }
  }
}

// Sheets whose every row is refused: one named like a user plan of the band, one new. Neither
// adds a plan or replaces one, whatever the answer about the sheet that does replace a plan; their
// rows are listed.
TEST_F(Hoja_Planes, UnaHojaDeSoloFilasRechazadas) {
  Conjunto_Prueba c = Conjunto_Cinco_Planes();
  c.planes.insert(c.planes.begin() + 3, {1, "DOS", 0, Canales_En({650000}), {0, 0}});
  Disponer_Direcciones(c);
  const std::string ruta = Guardar("rechazadas.xlsx",
                                   Construir_Xlsx({{"Mio", Filas({{"X1", "1", "Off", "8"}, {"X2", "474", "Off", "9"}})},
                                                   {"Nuevo", Filas({{"Y1", "960", "Off", "8"}})},
                                                   {"Dos", Filas({{"D1", "700", "Off", "8"}})}}));
  const std::vector<std::string> errores = {"MIO | X1 | Wrong frequency", "MIO | X2 | Wrong bandwith",
                                            "NUEVO | Y1 | Wrong frequency"};
  for (Respuesta_Dialogo respuesta : {Respuesta_Dialogo::Si, Respuesta_Dialogo::No}) {
    const bool si = respuesta == Respuesta_Dialogo::Si;
    SCOPED_TRACE(si ? "Yes" : "No");
    TVentana_PlanesCanales* v = Abrir(c, std::string(si ? "si" : "no") + ".C7X");
    std::vector<std::string> esperado = Planes_Ventana(v);
    Importar(v, 0, ruta, {respuesta, Respuesta_Dialogo::Si});
    std::vector<std::string> mensajes = {"", v->Textos.Planes_Repetidos, "Do you want to see the error log?"};
    if (si) {
      esperado.erase(esperado.begin() + 3);
      esperado.insert(esperado.begin() + 3, "T DOS: D1 700000 0 8000,");
    } else {
      mensajes.push_back("No plan has been imported");
    }
    EXPECT_EQ(Mensajes(), mensajes);
    EXPECT_EQ(Planes_Ventana(v), esperado);
    EXPECT_EQ(Errores(), errores);
    EXPECT_TRUE(Log->isVisible());
    Log->hide();
    Importacion_Terminada(v);
  }
}

// A store whose channel banks are full takes no channel of a new sheet: no plan stays without
// channels, and the rows are listed.
TEST_F(Hoja_Planes, UnAlmacenLlenoNoDejaPlanVacio) {
  Conjunto_Prueba c;
  std::vector<uint32_t> frecuencias;
  for (uint32_t i = 0; i < 256; ++i) frecuencias.push_back(474000 + i * 1000);
  // 18 plans of 256 channels fill nine blocks of each bank; 216 more fill the second bank.
  for (int i = 0; i < 19; ++i) {
    std::vector<uint32_t> f = frecuencias;
    if (i == 18) f.resize(216);
    c.planes.push_back({1, "T" + std::to_string(i), 0, Canales_En(f), {0, 0}});
  }
  Disponer_Direcciones(c);
  TVentana_PlanesCanales* v = Abrir(c);
  const std::vector<std::string> antes = Planes_Ventana(v);
  const uint32_t ediciones = v->Interfaz->Planes->Ediciones;
  Importar(v, 0, Guardar("nuevo.xlsx", Construir_Xlsx({{"Nuevo", Filas({{"N1", "474", "Off", "8"}, {"N2", "482", "Off", "8"}})}})),
           {Respuesta_Dialogo::Si});
  EXPECT_THAT(Mensajes(), ElementsAre("", "Do you want to see the error log?", "No plan has been imported"));
  EXPECT_THAT(Errores(), ElementsAre("NUEVO | N1 | Import failure", "NUEVO | N2 | Import failure"));
  EXPECT_EQ(Planes_Ventana(v), antes);
  EXPECT_EQ(v->Interfaz->Planes->Ediciones, ediciones);
  EXPECT_EQ(v->Total_Planes, 19);
  EXPECT_EQ(v->Planes_Terrestres, 19);
  Importacion_Terminada(v);
}

TEST_F(Hoja_Planes, LibroXlsConComasYCeldasVacias) {
  std::vector<Celda_Xls> celdas = {
      {Celda_Xls::Texto, 0, 0, "Channel"}, {Celda_Xls::Texto, 0, 1, "Frequency"},
      {Celda_Xls::Texto, 1, 0, "e21"},     {Celda_Xls::Texto, 1, 1, "474,25"},
      {Celda_Xls::Texto, 1, 2, "Off"},     {Celda_Xls::Numero, 1, 3, "", 7.6},
      {Celda_Xls::Texto, 2, 0, "e22"},     {Celda_Xls::Rk, 2, 1, "", 482},
      {Celda_Xls::Texto, 2, 2, "Off"},
      {Celda_Xls::Texto, 3, 0, "E21"},     {Celda_Xls::Rk, 3, 1, "", 490},
      {Celda_Xls::Texto, 3, 2, "Off"},     {Celda_Xls::Rk, 3, 3, "", 8},
      {Celda_Xls::Texto, 4, 0, "e23"},     {Celda_Xls::Numero, 4, 1, "", 498.5},
      {Celda_Xls::Texto, 4, 2, "Off"},     {Celda_Xls::Texto, 4, 3, "8,00"},
  };
  const std::string ruta = Guardar("planes.xls", Construir_Xls({{"Xls", celdas}, {"EUROPA", {}}}));
  TVentana_PlanesCanales* v = Abrir(Conjunto_Cinco_Planes());
  Importar(v, 0, ruta, {Respuesta_Dialogo::Si});
  EXPECT_THAT(Nombres_Planes(v), ElementsAre("EUROPA", "ITALIA", "MIO", "XLS", "HISPASAT", "VACIO"));
  EXPECT_THAT(Canales(v, 4), ElementsAre("E21 474250 0 7600", "E23 498500 0 8000"));
  EXPECT_THAT(Errores(), ElementsAre("XLS | E22 | Empty data", "XLS | E21 | Channel name already exists"));
}

TEST_F(Hoja_Planes, ImportacionSinFicheroOConFicheroIlegible) {
  TVentana_PlanesCanales* v = Abrir(Conjunto_Cinco_Planes());
  Importar(v, 0, "");
  EXPECT_THAT(Mensajes(), ElementsAre("", "No plan has been imported"));
  EXPECT_EQ(Guion.Llamadas()[1].tipo, Tipo_Dialogo::Mensaje);
  EXPECT_TRUE(Diario.Llamadas().empty());  // the spreadsheet program was never started

  for (const std::string& bytes : {std::string("not a workbook"), std::string("PK\x03\x04 damaged")}) {
    Importar(v, 0, Guardar("malo.xlsx", bytes));
    ASSERT_EQ(Guion.Llamadas().size(), 2u);
    EXPECT_EQ(Guion.Ultima().texto, "This application requires Excel 97 or later");
    EXPECT_EQ(Guion.Ultima().titulo, "Aviso...");
    EXPECT_EQ(Guion.Ultima().icono, Icono_Dialogo::Stop);
  }
  EXPECT_THAT(Nombres_Planes(v), ElementsAre("EUROPA", "ITALIA", "MIO", "HISPASAT", "VACIO"));
  EXPECT_FALSE(v->Listas_Ocupadas());
}

// A FIFO, a device or a file far too large chosen as the workbook is refused at once, and the
// box says which and why in the interface's words; nothing else happens.
TEST_F(Hoja_Planes, UnaFifoUnDispositivoOUnFicheroEnormeSeRechazanAlMomento) {
  TVentana_PlanesCanales* v = Abrir(Conjunto_Cinco_Planes());
  for (const char* nombre : {"planes.xlsx", "planes.xls"}) {
    for (const Fichero_Trampa& trampa : Ficheros_Trampa(Carpeta, nombre)) {
      SCOPED_TRACE(trampa.ruta);
      ASSERT_FALSE(trampa.ruta.empty());
      Importar(v, 0, trampa.ruta);
      ASSERT_EQ(Guion.Llamadas().size(), 2u);  // the file dialog, then the one box
      EXPECT_EQ(Guion.Ultima().texto, "The file " + trampa.ruta + " " +
                                          (trampa.error == EFBIG ? "is too large"
                                                                 : "is not a regular file but a FIFO, a device or a folder") +
                                          ".");
      EXPECT_EQ(Guion.Ultima().titulo, "Aviso...");
      EXPECT_EQ(Guion.Ultima().icono, Icono_Dialogo::Stop);
    }
  }
  EXPECT_THAT(Nombres_Planes(v), ElementsAre("EUROPA", "ITALIA", "MIO", "HISPASAT", "VACIO"));
  EXPECT_FALSE(v->Listas_Ocupadas());
}

// A workbook whose package states more parts than a workbook read may have is refused from its
// end record, before its parts are looked at: the box names it and why in the user's words, and
// nothing else happens.
TEST_F(Hoja_Planes, UnLibroDeDemasiadasPartesSeRechazaConSuCausa) {
  Zip_Crudo z;
  for (int i = 0; i < 20'001; ++i) z.Anhadir(Parte_Cruda::Guardada("xl/p" + std::to_string(i) + ".xml", ""));
  const std::string ruta = Guardar("partes.xlsx", z.Bytes());
  TVentana_PlanesCanales* v = Abrir(Conjunto_Cinco_Planes());
  Importar(v, 0, ruta);
  ASSERT_EQ(Guion.Llamadas().size(), 2u);  // the file dialog, then the one box
  EXPECT_EQ(Guion.Ultima().texto, "The file " + ruta + " has more parts than the program reads.");
  EXPECT_EQ(Guion.Ultima().titulo, "Aviso...");
  EXPECT_EQ(Guion.Ultima().icono, Icono_Dialogo::Stop);
  EXPECT_THAT(Nombres_Planes(v), ElementsAre("EUROPA", "ITALIA", "MIO", "HISPASAT", "VACIO"));
  EXPECT_FALSE(v->Listas_Ocupadas());
}

TEST_F(Hoja_Planes, FalloDelServidorDuranteLaLecturaNoCambiaNada) {
  const std::string ruta = Guardar("dos.xlsx", Construir_Xlsx({{"UNO", Filas({{"U1", "474", "Off", "8"}})},
                                                               {"DOS", Filas({{"D1", "474", "Off", "8"}})}}));
  TVentana_PlanesCanales* v = Abrir(Conjunto_Cinco_Planes());
  const std::vector<std::string> antes = Planes_Ventana(v);
  // The second worksheet's last-row reading fails: every sheet is read before any plan is added,
  // so the server is quit and the window holds what it held.
  Inyector.Fallar_En_Miembro("SpecialCells", 2);
  Importar(v, 0, ruta);
  EXPECT_THAT(Mensajes(), ElementsAre("", "No plan has been imported"));
  EXPECT_EQ(Planes_Ventana(v), antes);
  Importacion_Terminada(v);
}

TEST_F(Hoja_Planes, LaListaDeErroresCreceSinLimite) {
  // Six worksheets of 253 refused rows: 1518 records, past the 1300 of a fixed table.
  std::vector<Hoja_Xlsx> hojas;
  std::vector<std::vector<std::string>> filas;
  for (int r = 0; r < 253; ++r) filas.push_back({"R" + std::to_string(r), "1", "Off", "8"});
  for (int i = 0; i < 6; ++i) hojas.push_back({"H" + std::to_string(i), Filas(filas)});
  TVentana_PlanesCanales* v = Abrir(Conjunto_Cinco_Planes());
  Importar(v, 0, Guardar("muchos.xlsx", Construir_Xlsx(hojas)), {Respuesta_Dialogo::Si});
  ASSERT_EQ(Log->Log->topLevelItemCount(), 1518);
  EXPECT_EQ(Errores().back(), "H5 | R252 | Wrong frequency");
}

// Cells that share one long text, as a workbook's shared string lets many cells do: every row is
// read and judged without copying the text, and the error list shows a few dozen characters of it.
TEST_F(Hoja_Planes, UnTextoLargoCompartidoPorCadaFilaSeJuzgaSinCopiarlo) {
  const std::string e_agudas = [] {
    std::string t;
    for (int i = 0; i < (5 << 20); ++i) t += "\xC3\xA9";  // 10 MB of "é"
    return t;
  }();
  const struct {
    const char* caso;
    int filas, columna;  // the rows, and the column (1 to 4) that holds the shared text
    std::string compartido;
    std::string esperado;  // the error list's row for row r ("#" stands for r)
  } casos[] = {
      {"10 MB of accented letters as the name of 200 rows", 200, 1, e_agudas,
       "HOJA | " + (QString(40, QChar(0xC9)) + QChar(0x2026)).toStdString() +
           " | The name is empty, too long or has disallowed characters"},
      {"10 MB as the name of 253 rows", 253, 1, std::string(10 << 20, 'x'),
       "HOJA | " + std::string(40, 'X') + "\u2026 | The name is empty, too long or has disallowed characters"},
      {"40 MB of digits as the frequency of 253 rows", 253, 2, std::string(40 << 20, '4'), "HOJA | C# | Import failure"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    TVentana_PlanesCanales* v = Abrir(Conjunto_Cinco_Planes(), std::string("c") + char('0' + (&c - casos)) + ".C7X");
    Importar(v, 0, Guardar("compartido.xlsx", Xlsx_Texto_Compartido(c.filas, c.columna, c.compartido)),
             {Respuesta_Dialogo::Si});
    EXPECT_THAT(Mensajes(), ElementsAre("", "Do you want to see the error log?", "No plan has been imported"));
    EXPECT_EQ(v->Planes_Importados, 0);
    const std::vector<std::string> errores = Errores();
    ASSERT_EQ(errores.size(), size_t(c.filas));
    for (int r = 1; r <= c.filas; r += c.filas - 1) {
      std::string esperado = c.esperado;
      if (const size_t almohadilla = esperado.find('#'); almohadilla != std::string::npos)
        esperado.replace(almohadilla, 1, std::to_string(r));
      EXPECT_EQ(errores[size_t(r - 1)], esperado);
    }
    for (const auto& e : v->Errores_Importacion) EXPECT_LE(e.Canal.size(), 41u);
    // A worksheet that gives no channel gives no plan.
    EXPECT_THAT(Nombres_Planes(v), ElementsAre("EUROPA", "ITALIA", "MIO", "HISPASAT", "VACIO"));
  }
}

// A text longer than any field is judged by its length: each row still gets the outcome of its
// checks, and what the list and the notices show of the text is bounded.
TEST_F(Hoja_Planes, LosTextosLargosConservanElResultadoDeSusComprobaciones) {
  const std::string nombre(300, 'a');
  const std::string frecuencia_255 = std::string(252, '0') + "474";
  const std::string frecuencia_256 = "0" + frecuencia_255;
  const std::string alimentacion(300, 'O');
  const std::string ancho = std::string(299, '0') + "8";
  const std::string ruta = Guardar(
      "largos.xlsx",
      Construir_Xlsx({{"Largos", Filas({{nombre, "", "Off", "8"},
                                        {nombre, "abc", "Off", "8"},
                                        {nombre, "474", "Off", "8"},
                                        {"T1", frecuencia_255, "Off", "8"},
                                        {"T2", frecuencia_256, "Off", "8"},
                                        {"T3", "482", alimentacion, "8"},
                                        {"T4", "490", "Off", ancho},
                                        {"T5", "498", "Off", "8"}})},
                      {std::string(299, 'x') + "!", Filas({{"T1", "474", "Off", "8"}})},
                      // Longer than a field: its start and the mark, which no plan name holds.
                      {std::string(300, 'a'), Filas({{"T1", "474", "Off", "8"}})}}));
  TVentana_PlanesCanales* v = Abrir(Conjunto_Cinco_Planes());
  Importar(v, 0, ruta, {Respuesta_Dialogo::Si});
  const std::string cortado = std::string(40, 'A') + "\u2026";
  EXPECT_THAT(Errores(), ElementsAre("LARGOS | " + cortado + " | Empty data", "LARGOS | " + cortado + " | Import failure",
                                     "LARGOS | " + cortado + " | The name is empty, too long or has disallowed characters",
                                     "LARGOS | T2 | Import failure", "LARGOS | T4 | Import failure"));
  // A terrestrial channel takes the powering code 0 whatever column C says, however long.
  EXPECT_THAT(Canales(v, 4), ElementsAre("T1 474000 0 8000", "T3 482000 0 8000", "T5 498000 0 8000"));
  EXPECT_THAT(Mensajes(), ElementsAre("", "The channel plan " + std::string(40, 'X') +
                                              "\x85 can not be imported because its name has disallowed characters",
                                      "The channel plan " + std::string(40, 'A') +
                                          "\x85 can not be imported because its name has disallowed characters",
                                      "Do you want to see the error log?"));

  // On the satellite page a powering text longer than any is none of them.
  const std::string satelite =
      Guardar("satelite_largo.xlsx", Construir_Xlsx({{"Sat", Filas({{"S1", "12000", alimentacion, "27"},
                                                                    {"S2", "12000", "Off", "27"}})}}));
  Importar(v, 1, satelite, {Respuesta_Dialogo::Si});
  EXPECT_THAT(Errores(), ElementsAre("SAT | S1 | Wrong powering"));
}

}  // namespace
