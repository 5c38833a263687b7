// The program's own read-only files, found in its folder (here the build folder, beside this
// test) while $QUELTO_CARPETA names a folder that holds none of them: the complete workbook and
// the certification report succeed; the help page and what it links are there, plain and local;
// a missing file is named in the message of the action that needed it; the image tool writes
// nothing unless it is given a folder.
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "Libro_DataLogs.h"
#include "Libro_Ficheros.h"
#include "Beta2.h"
#include "Carpetas.h"
#include "Dialogos_Guion.h"
#include "Globales.h"
#include "Unit_word_progress.h"
#include "Word.h"
// After the workbook model: the window's headers declare a function of its cell's name.
#include "Almacen_Informes.h"
#include "Entorno_Libros.h"
#include "Esperas_Prueba.h"

using namespace prueba_datalogs;

namespace {

namespace fs = std::filesystem;

// Empties the user's folder: settings and language already read, nothing of the program's left.
void Vaciar(const std::string& carpeta) {
  for (const auto& e : fs::directory_iterator(carpeta)) fs::remove_all(e.path());
}

std::vector<std::string> Mensajes(const Dialogos_Guion& guion) {
  std::vector<std::string> m;
  for (const Llamada_Dialogo& l : guion.Llamadas())
    if (l.tipo == Tipo_Dialogo::Mensaje || l.tipo == Tipo_Dialogo::Caja_Mensaje) m.push_back(l.texto);
  return m;
}

class Recursos_Programa : public Prueba_Libros {
 protected:
  void SetUp() override {
    Prueba_Libros::SetUp();
    Sin_Logo = 1;  // no company logo: only the program's pictures
    Fichero_Logo.clear();
  }
  // Runs the complete workbook of the store; the workbook left to the user, or null.
  std::shared_ptr<Libro> Libro_Completo() {
    Marcar_Todo();
    V->Estilo_Informe = 1;
    V->ExportarExcelExecute();
    for (const Llamada_Dialogo& l : Guion.Llamadas())
      if (l.tipo == Tipo_Dialogo::Abrir_URL)
        return Leer_Libro(QUrl(QString::fromStdString(l.texto)).toLocalFile().toStdString());
    return nullptr;
  }
};

}  // namespace

TEST_F(Recursos_Programa, LibroCompletoConLasImagenesDelPrograma) {
  ASSERT_NE(Abrir(Almacen_Informes()), nullptr);
  Vaciar(Carpeta);
  ASSERT_FALSE(fs::exists(Carpeta + "Medida_OK.BMP"));
  EXPECT_EQ(Fichero_Medida_OK(), Carpeta_Programa() + "Medida_OK.BMP");
  EXPECT_NE(Libro_Completo(), nullptr) << ::testing::PrintToString(Mensajes(Guion));
  EXPECT_TRUE(Mensajes(Guion).empty()) << ::testing::PrintToString(Mensajes(Guion));
  EXPECT_FALSE(Lineas_Con("AddPicture(\"" + Carpeta_Programa() + "Medida_OK.BMP\"").empty());
}

// A picture of the user's folder replaces the program's own; one missing everywhere is named.
TEST_F(Recursos_Programa, ImagenPropiaOAusenteEnElLibroCompleto) {
  ASSERT_NE(Abrir(Almacen_Informes()), nullptr);
  Vaciar(Carpeta);
  Imagenes_Veredicto();  // the fixture's own green squares, in the user's folder
  EXPECT_EQ(Fichero_Medida_KO(), Carpeta + "Medida_KO.BMP");
  EXPECT_NE(Libro_Completo(), nullptr);
  EXPECT_FALSE(Lineas_Con("AddPicture(\"" + Carpeta + "Medida_OK.BMP\"").empty());

  // An unreadable picture in the user's folder (a folder in its place) stops the export, and the
  // message says which file.
  Guion.Limpiar();
  Diario.Limpiar();
  fs::remove(Carpeta + "Medida_OK.BMP");
  fs::create_directory(Carpeta + "Medida_OK.BMP");
  EXPECT_EQ(Libro_Completo(), nullptr);
  const std::vector<std::string> m = Mensajes(Guion);
  ASSERT_EQ(m.size(), 1u);
  EXPECT_NE(m[0].find("Error in export process"), std::string::npos) << m[0];
  EXPECT_NE(m[0].find("\nMissing file: " + Carpeta + "Medida_OK.BMP"), std::string::npos) << m[0];
}

TEST_F(Recursos_Programa, InformeWordConLaPlantillaDelPrograma) {
  TVentanaInforme progreso_informe;
  ASSERT_NO_FATAL_FAILURE(Abrir_Log_ICT());
  // The guide's end, as its steps leave the lists of an ICT installation of one branch.
  Datos_Certificacion& d = V->Datos_ICT;
  d.Hecho_Entrada = d.Hecho_Salida = d.Hecho_FI = d.Hecho_Mejor = d.Hecho_Peor = true;
  d.Lista_Amplis = {{"Digital", "C21 ", "474.00", "Potencia", "55.2", "75.3"}};
  d.Lista_NivelTomasTerrestre = {{"Digital", "C21 ", "474.00", "Potencia", "50.1", "45.7"}};
  d.Lista_BERTomasTerrestre = {{"474.00", "<1.0E-8"}};
  Vaciar(Carpeta);
  Guion.Limpiar();
  const std::string destino = Carpeta + "informe.docx";
  Guion.Responder_Fichero(destino);
  V->ExportarWord->setEnabled(true);
  V->ExportarWord->trigger();
  EXPECT_EQ(Mensajes(Guion), std::vector<std::string>{"Se ha generado el informe en Word\xAE"});
  EXPECT_TRUE(fs::is_regular_file(destino));

  // Without a readable template the report fails, naming the template it read.
  Guion.Limpiar();
  const std::string propia = Carpeta + "Plantilla_ICT_Ter.docx";
  fs::create_directory(propia);  // a folder in its place: there, but no file to read
  Guion.Responder_Fichero(Carpeta + "otro.docx");
  V->ExportarWord->trigger();
  EXPECT_FALSE(fs::exists(Carpeta + "otro.docx"));
  const std::vector<std::string> m = Mensajes(Guion);
  ASSERT_EQ(m.size(), 1u);
  EXPECT_NE(m[0].find("\n"), std::string::npos) << m[0];
  EXPECT_NE(m[0].find(propia), std::string::npos) << m[0];
}

namespace {

std::string Leer_Texto(const std::string& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

}  // namespace

// The help page and every page it links: in the program's folder, plain HTML that loads nothing
// from elsewhere and runs nothing, each link reaching a page and a place that exist, in Spanish
// and in English.
TEST(Ayuda_Programa, PaginasLocalesEnlazadasYSinGuiones) {
  const std::string carpeta = Carpeta_Programa() + "HLP/";
  std::set<std::string> vistas, pendientes = {"ConjuntoMarcos_Introduccion_1.html"};
  const std::regex enlace(R"re((href|src)\s*=\s*"([^"]*)")re", std::regex::icase);
  const std::regex prohibido(R"re(<\s*(script|iframe|object|embed|link|img)\b|\bon[a-z]+\s*=|javascript:|@import|url\s*\()re",
                             std::regex::icase);
  while (!pendientes.empty()) {
    const std::string pagina = *pendientes.begin();
    pendientes.erase(pendientes.begin());
    if (!vistas.insert(pagina).second) continue;
    SCOPED_TRACE(pagina);
    const std::string texto = Leer_Texto(carpeta + pagina);
    ASSERT_FALSE(texto.empty());
    EXPECT_FALSE(std::regex_search(texto, prohibido));
    for (std::sregex_iterator i(texto.begin(), texto.end(), enlace), fin; i != fin; ++i) {
      const std::string destino = (*i)[2];
      SCOPED_TRACE(destino);
      ASSERT_EQ(destino.find(':'), std::string::npos);  // no scheme: nothing remote
      ASSERT_NE(destino.rfind("//", 0), 0u);
      const size_t almohadilla = destino.find('#');
      const std::string fichero = destino.substr(0, almohadilla);
      const std::string objetivo = fichero.empty() ? pagina : fichero;
      ASSERT_TRUE(fs::is_regular_file(carpeta + objetivo));
      if (almohadilla != std::string::npos) {
        EXPECT_NE(Leer_Texto(carpeta + objetivo).find("id=\"" + destino.substr(almohadilla + 1) + "\""), std::string::npos);
      }
      pendientes.insert(objetivo);
    }
  }
  EXPECT_EQ(vistas, (std::set<std::string>{"ConjuntoMarcos_Introduccion_1.html", "guia_es.html", "guide_en.html"}));
  EXPECT_NE(Leer_Texto(carpeta + "guia_es.html").find("lang=\"es\""), std::string::npos);
  EXPECT_NE(Leer_Texto(carpeta + "guide_en.html").find("lang=\"en\""), std::string::npos);
}

// Help opens the page of the program's folder through the desktop; a page missing there is named.
TEST(Ayuda_Programa, AyudaAbreLaPaginaONombraLaQueFalta) {
  QTemporaryDir usuario;
  const std::string carpeta = usuario.path().toStdString() + "/";
  setenv("QUELTO_CARPETA", carpeta.c_str(), 1);
  Reiniciar_Globales();
  Iniciar_Carpetas();
  Dialogos_Guion guion;
  Poner_Dialogos(&guion);
  {
    TVentanaPrincipal principal;
    principal.AyudaExecute();
    ASSERT_EQ(guion.Llamadas().size(), 1u);
    EXPECT_EQ(guion.Llamadas()[0].tipo, Tipo_Dialogo::Abrir_URL);
    EXPECT_EQ(guion.Llamadas()[0].texto, Carpeta_Programa() + "HLP/ConjuntoMarcos_Introduccion_1.html");

    // The user's folder replaces the page; one that cannot be read there is named.
    guion.Limpiar();
    fs::create_directories(carpeta + "HLP/ConjuntoMarcos_Introduccion_1.html");
    principal.AyudaExecute();
    ASSERT_EQ(guion.Llamadas().size(), 1u);
    EXPECT_EQ(guion.Llamadas()[0].tipo, Tipo_Dialogo::Mensaje);
    EXPECT_EQ(guion.Llamadas()[0].texto, "Falta el archivo: " + carpeta + "HLP/ConjuntoMarcos_Introduccion_1.html");
  }
  Poner_Dialogos(nullptr);
  unsetenv("QUELTO_CARPETA");
}

// The image tool writes only into a folder it is given: its usage for --help, for no argument and
// for any other option, and not a file made.
TEST(Imagenes_Medidor, UsoSinEscribirNada) {
  QTemporaryDir actual;
  struct Caso {
    QStringList argumentos;
    int salida;
    bool en_salida_estandar;
  } casos[] = {{{"--help"}, 0, true}, {{}, 2, false}, {{"-x"}, 2, false}, {{"a", "b"}, 2, false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.argumentos.join(' ').toStdString());
    QProcess p;
    p.setWorkingDirectory(actual.path());
    p.start(QUELTO_IMAGENES, c.argumentos);
    ASSERT_TRUE(p.waitForFinished(Limite_Espera_Ms));
    EXPECT_EQ(p.exitCode(), c.salida);
    const QString salida = QString::fromUtf8(c.en_salida_estandar ? p.readAllStandardOutput() : p.readAllStandardError());
    EXPECT_TRUE(salida.startsWith("usage: quelto-imagenes-medidor DIR")) << salida.toStdString();
    EXPECT_TRUE(QDir(actual.path()).isEmpty());
  }
}
