// The program in Spanish: started with the language "es" and the language file the build made,
// every window it keeps for the run and a document window of each kind show their captions and
// messages in Spanish, and every text the windows looked up on the way has its "es" and "en"
// entries.
#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>

#include "About.h"
#include "Arranque.h"
#include "Beta2.h"
#include "Carpetas.h"
#include "Constructor_Logs.h"
#include "Datalogs_planes.h"
#include "Dialogos_Guion.h"
#include "Eventos.h"
#include "Fichero_Ini.h"
#include "Guardar_Documentos.h"
#include "Globales.h"
#include "Idioma.h"
#include "Log_rename.h"
#include "Pares_Idioma.h"
#include "Progreso.h"
#include "Progreso_lectura_logs.h"
#include "Progreso_lectura_planes.h"
#include "Sesion_Programa.h"
#include "Splashsource.h"
#include "Textos_DataLogs.h"
#include "Textos_Memos.h"
#include "Textos_Pantalla.h"
#include "Textos_Principal.h"
#include "Unit_canal.h"
#include "Unit_configpersonal.h"
#include "Unit_guia_ict.h"
#include "Unit_ict.h"
#include "Unit_informes.h"
#include "Unit_informes_graficas.h"
#include "Unit_limites.h"
#include "Unit_limites_USA.h"
#include "Unit_log_errores.h"
#include "Unit_Mensajes.h"
#include "Unit_plan.h"
#include "Unit_progreso.h"
#include "Unit_word_progress.h"
#include "Ventana_Actualizaciones.h"
#include "Ventana_Antenas.h"
#include "Ventana_DataLogs.h"
#include "Ventana_GraphLogs.h"
#include "Ventana_MemosMacros.h"
#include "Ventana_PlanesCanales.h"
#include "apoyo_glogs.h"

#include <QTemporaryDir>

namespace {

namespace fs = std::filesystem;

// Every text a window shows in its controls: captions, titles, menu entries, column headers and
// tab names, in Windows-1252 as the program keeps them.
std::set<std::string> Textos(const QWidget* w) {
  std::set<std::string> t;
  auto poner = [&t](const QString& s) {
    if (!s.isEmpty()) t.insert(De_Pantalla(s));
  };
  poner(w->windowTitle());
  for (const QLabel* e : w->findChildren<QLabel*>()) poner(e->text());
  for (const QAbstractButton* b : w->findChildren<QAbstractButton*>()) poner(b->text());
  for (const QGroupBox* g : w->findChildren<QGroupBox*>()) poner(g->title());
  for (const QAction* a : w->findChildren<QAction*>()) poner(a->text());
  for (const QMenu* m : w->findChildren<QMenu*>()) poner(m->title());
  for (const QTabWidget* p : w->findChildren<QTabWidget*>())
    for (int i = 0; i < p->count(); ++i) poner(p->tabText(i));
  for (const QTreeWidget* l : w->findChildren<QTreeWidget*>())
    for (int i = 0; i < l->columnCount(); ++i) poner(l->headerItem()->text(i));
  return t;
}

class Programa_En_Espanhol : public Prueba_Sesion {
 protected:
  void SetUp() override {
    Prueba_Sesion::SetUp();
    // The user's folder holds only the settings: the language file is the program's own.
    std::ofstream(Carpeta + "Configuracion.ini", std::ios::binary) << "[Idioma]\r\nIdioma=es\r\n";
    Grabar_Busquedas(&Buscados);
    Arrancar();
  }
  void TearDown() override {
    Grabar_Busquedas(nullptr);
    Prueba_Sesion::TearDown();
  }

  std::string Fichero(const std::string& nombre, const std::vector<uint8_t>& bytes) {
    Escribir_Bytes_Fichero(Carpeta + nombre, bytes);
    return Carpeta + nombre;
  }

  // A document window of each kind, opened from a file as the user opens one.
  std::vector<QWidget*> Abrir_Documentos() {
    const std::string logs = Fichero("obra.Q7X", Fichero_Logs_Ejemplo(2));
    const std::string glogs = Fichero("obra.G7X", glogs_prueba::Fichero_G7X("Q7XDATAGLOG2", 2, glogs_prueba::GLogs_Prueba(),
                                                                             glogs_prueba::Graficas_Prueba()));
    TDatalogs_planes planes;
    planes.Anhadir_Plan(0, "EUROPA");
    EXPECT_EQ(planes.Guardar_Fichero(Carpeta + "obra.C7X"), 1);
    TVentana_MemosMacros fuente;
    Tipo_Memoria m{};
    std::snprintf(m.Nombre, sizeof m.Nombre, "M001");
    fuente.Anhadir_Memoria(m);
    EXPECT_EQ(Escribir_MemosMacros(fuente, Carpeta + "obra.M7X"), 1);
    for (const std::string& f : {logs, glogs, Carpeta + "obra.C7X", Carpeta + "obra.M7X"}) principal->AbrirVentana(f);
    Procesar_Eventos();
    std::vector<QWidget*> v;
    for (QMdiSubWindow* s : principal->Area_Documentos->subWindowList()) v.push_back(s->widget());
    return v;
  }

  Pares_Buscados Buscados;
};

}  // namespace

TEST_F(Programa_En_Espanhol, CadaVentanaMuestraSusTextosEnEspanhol) {
  EXPECT_EQ(Fichero_Idioma, Carpeta_Programa() + "Idioma.ini");
  EXPECT_EQ(Codigo_Idioma, "es");
  const std::vector<QWidget*> documentos = Abrir_Documentos();
  ASSERT_EQ(documentos.size(), 4u) << ::testing::PrintToString(Guion.Llamadas().size());

  struct Muestra {
    const char* ventana;
    const QWidget* w;
    std::vector<std::string> textos;
  };
  const Muestra muestras[] = {
      {"principal", principal, {"Abrir", "Guardar", "Conectar", "Archivo", "Configurar puerto", "Ayuda",
                                "Archivos del medidor", "Seleccionar todos los DATA LOGs"}},
      {"data logs", documentos[0], {"Borrar LOG", "Borrar toma", "Atenuaci\xF3n \xF3ptica", "Banda/Canal"}},
      {"graph logs", documentos[1], {"Marcador", "Seleccione el marcador:", "Guardar con formato de imagen",
                                     "Borrar gr\xE1" "fica"}},
      {"planes", documentos[2], {"A\xF1" "adir canal", "Cargar planes al medidor", "Importar de Excel\xAE",
                                 "Versi\xF3n planes de canales"}},
      {"memorias", documentos[3], {"A\xF1" "adir memoria", "Cargar memorias y macros al medidor", "Editar memoria",
                                   "Macromedidas"}},
      {"limites", Ventana_Limites, {"Nombre del perfil", "Cargar perfiles al medidor",
                                    "Restaurar perfil de toma por defecto", "Importar perfiles de fichero"}},
      {"limites USA", Ventana_Limites_USA, {"Nombre del perfil", "Exportar perfiles a un fichero",
                                            "Cargar perfil de cabecera"}},
      {"ICT", Ventana_ICT, {"Datos ICT", "Tipo de informe:", "N\xFAmero de ramales de la instalaci\xF3n:"}},
      {"datos personales", Ventana_Configuracion, {"Configurar informaci\xF3n personal", "Datos empresa", "Buscar Logo"}},
      {"actualizaciones", Ventana_Actualizaciones, {"Informaci\xF3n sobre actualizaciones", "Cerrar"}},
      {"acerca de", AboutBox, {"Acerca de", "Aceptar", "Desarrollado por:",
                                "Programa para los medidores de se\xF1" "al Q7X y Q9X"}},
      {"renombrar", Form_logrename, {"Renombrar", "Introduzca el nuevo nombre"}},
      {"informes", Ventana_Informes, {"Informe Excel\xAE completo", "Informe por tomas",
                                      "Seleccione el tipo de informe que desea realizar:"}},
      {"informes graficas", Ventana_InformesGraficas, {"Informe Excel\xAE", "Informes"}},
      {"plan", Ventana_Plan, {"Nuevo plan", "Seleccione el plan"}},
      {"canal", Ventana_Canal, {"Datos canal", "Frecuencia (MHz)"}},
      {"progreso", Ventana_Progreso, {"Cancelar"}},
  };
  for (const Muestra& m : muestras) {
    SCOPED_TRACE(m.ventana);
    ASSERT_NE(m.w, nullptr);
    const std::set<std::string> t = Textos(m.w);
    for (const std::string& s : m.textos) EXPECT_TRUE(t.count(s)) << s;
  }
  // Messages the windows keep, looked up at their construction.
  EXPECT_EQ(Texto_No_Existe, "El archivo especificado no existe");
  EXPECT_EQ(Filtro_Abrir, "Archivos Quelto|*.Q7X;*.G7X;*.C7X;*.M7X");
  EXPECT_EQ(Textos_DataLogs.Mensaje_Error_Exportar, "Se ha producido un error en el proceso de exportaci\xF3n");
  EXPECT_EQ(Textos_Memos.Guardar_Memoria, "Guardar memoria");
}

// Every pair the windows looked up, opening a document of each kind, finds its own Spanish text
// under "es" and its English default under "en" (or no "en" key, when one Spanish text has two
// English defaults, so that each keeps its own).
TEST_F(Programa_En_Espanhol, CadaTextoBuscadoTieneSuEntrada) {
  Abrir_Documentos();
  ASSERT_GT(Buscados.size(), 300u);
  const Fichero_Ini idioma(Carpeta_Programa() + "Idioma.ini");
  std::set<std::string> fallos;
  for (const auto& [espanol, ingles] : Buscados) {
    const std::string es = idioma.Leer_Texto(espanol, "es", "<none>");
    const std::string en = idioma.Leer_Texto(espanol, "en", ingles);
    // A text that differs from another only in case shares its section, as the reader cannot
    // tell them apart: it shows the other's letters.
    const bool mismo = es == espanol || (es.size() == espanol.size() && QString::fromLatin1(es.c_str()).toUpper() ==
                                                                            QString::fromLatin1(espanol.c_str()).toUpper());
    if (!mismo || en != ingles) fallos.insert(espanol + " / " + ingles + " -> " + es + " / " + en);
  }
  EXPECT_TRUE(fallos.empty()) << ::testing::PrintToString(fallos);
}

// Every pair of the sources, read as the build reads them, has its entries in the language file
// beside the program: the file is the one the sources make now.
TEST(Idioma_Fuentes, CadaParDeLasFuentesTieneSuEntrada) {
  const Fichero_Ini idioma(Carpeta_Programa() + "Idioma.ini");
  std::vector<std::string> textos;
  for (const auto& e : fs::recursive_directory_iterator(QUELTO_FUENTES)) {
    const std::string ext = e.path().extension().string();
    if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    std::ifstream f(e.path(), std::ios::binary);
    textos.emplace_back(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }
  size_t vistos = 0;
  std::set<std::string> fallos;
  for (const Par_Idioma& p : Pares_De_Fuentes(textos)) {
    if (p.espanol.find_first_of("\r\n") != std::string::npos || p.ingles.find_first_of("\r\n") != std::string::npos)
      continue;  // the ini form cannot carry it: English wherever it is shown
    ++vistos;
    const std::string es = idioma.Leer_Texto(p.espanol, "es", "<none>");
    if (QString::fromLatin1(es.c_str()).toUpper() != QString::fromLatin1(p.espanol.c_str()).toUpper())
      fallos.insert(p.espanol);
  }
  EXPECT_GT(vistos, 300u);
  EXPECT_TRUE(fallos.empty()) << ::testing::PrintToString(fallos);
}

// In Russian the program's file has no entries of its own: English everywhere, untouched by the
// Russian conversion; a Russian entry added to a copy of the file in the user's folder (numeric
// entities) is decoded and shown in Cyrillic.
TEST(Idioma_Ruso, InglesPorDefectoYEntradasRusasDecodificadas) {
  QTemporaryDir usuario;
  const std::string carpeta = usuario.path().toStdString() + "/";
  setenv("QUELTO_CARPETA", carpeta.c_str(), 1);
  std::ofstream(carpeta + "Configuracion.ini", std::ios::binary) << "[Idioma]\r\nIdioma=ru\r\n";
  Reiniciar_Globales();
  Iniciar_Carpetas();
  Dialogos_Guion guion;
  Poner_Dialogos(&guion);
  {
    TVentanaPrincipal principal;
    EXPECT_EQ(principal.BotonAbrir->text(), "Open");
    EXPECT_EQ(principal.Archivo1->title(), "File");
    EXPECT_EQ(Texto_Satelite, "Satellite");
  }
  std::ifstream f(Carpeta_Programa() + "Idioma.ini", std::ios::binary);
  std::string texto{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  const std::string seccion = "\r\n[Abrir]\r\nes=Abrir\r\n";
  const size_t donde = texto.find(seccion);
  ASSERT_NE(donde, std::string::npos);
  texto.insert(donde + seccion.size(), "ru=&#1054;&#1090;&#1082;&#1088;&#1099;&#1090;&#1100;\r\n");
  std::ofstream(carpeta + "Idioma.ini", std::ios::binary) << texto;
  Iniciar_Carpetas();
  {
    TVentanaPrincipal principal;
    EXPECT_EQ(principal.BotonAbrir->text(), QString::fromUtf8("\u041E\u0442\u043A\u0440\u044B\u0442\u044C"));
    EXPECT_EQ(principal.BotonGuardar->text(), "Save");
  }
  Poner_Dialogos(nullptr);
  unsetenv("QUELTO_CARPETA");
}
