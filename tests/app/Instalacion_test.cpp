// The program as a user gets it: installed into a prefix, started from there with a file, its
// settings in the user's own data folder, and a menu entry that the desktop accepts.
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "Constructor_Logs.h"
#include "Carpeta_Ejecucion.h"
#include "Esperas_Prueba.h"

namespace {

namespace fs = std::filesystem;

std::string Leer(const std::string& ruta) { return Leer_Todo(ruta); }

mode_t Modo(const std::string& ruta) {
  struct stat st;
  return stat(ruta.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Every file under the folder with its size and time of change.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> Contenido(const std::string& carpeta) {
  std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> c;
  for (const auto& e : fs::recursive_directory_iterator(carpeta))
    c[e.path().string()] = {e.is_regular_file() ? e.file_size() : 0, e.last_write_time()};
  return c;
}

// Output and exit code of a command, or nullopt when it could not be run.
std::optional<std::pair<int, std::string>> Ejecutar(const QString& programa, const QStringList& argumentos) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(programa, argumentos);
  if (!p.waitForStarted(Limite_Espera_Ms) || !p.waitForFinished(2 * Limite_Espera_Ms)) return std::nullopt;
  return std::make_pair(p.exitCode(), p.readAll().toStdString());
}

class Instalacion : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(carpeta_.isValid());
    Raiz = carpeta_.path().toStdString() + "/";
    Prefijo = Raiz + "prefijo con espacio";
    Casa = Raiz + "casa";
    fs::create_directories(Casa);
    ASSERT_TRUE(ejecucion_.Valida());
    const auto r = Ejecutar(QUELTO_CMAKE, {"--install", QUELTO_COMPILACION, "--prefix",
                                           QString::fromStdString(Prefijo)});
    ASSERT_TRUE(r.has_value());
    ASSERT_EQ(r->first, 0) << r->second;
  }

  // The user's own environment: no folder named for the program, the data folder unset.
  QProcessEnvironment Entorno() const {
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    for (const char* v : {"QUELTO_CARPETA", "QUELTO_PUERTOS", "XDG_DATA_HOME", "DISPLAY", "WAYLAND_DISPLAY"})
      e.remove(v);
    e.insert("HOME", QString::fromStdString(Casa));
    e.insert("QT_QPA_PLATFORM", "offscreen");
    e.insert("XDG_RUNTIME_DIR", QString::fromStdString(ejecucion_.Ruta()));
    e.insert("QUELTO_DIALOGOS", QString::fromStdString(Raiz + "dialogos.log"));
    return e;
  }

  std::string Raiz, Prefijo, Casa;
  Carpeta_Ejecucion ejecucion_;

 private:
  QTemporaryDir carpeta_;
};

TEST_F(Instalacion, LaEntradaDelEscritorioYLosTiposDeFichero) {
  const std::string entrada = Prefijo + "/share/applications/quelto.desktop";
  const auto r = Ejecutar("desktop-file-validate", {QString::fromStdString(entrada)});
  ASSERT_TRUE(r.has_value()) << "desktop-file-validate is missing (Debian desktop-file-utils)";
  EXPECT_EQ(r->first, 0) << r->second;
  EXPECT_EQ(r->second, "");
  // The entry starts the installed executable with the file, wherever the prefix is.
  EXPECT_NE(Leer(entrada).find("\nExec=\"" + Prefijo + "/bin/quelto\" %f\n"), std::string::npos);
  EXPECT_NE(Leer(entrada).find("\nIcon=quelto\n"), std::string::npos);

  for (const char* icono : {"48x48", "128x128", "256x256"})
    EXPECT_TRUE(fs::is_regular_file(Prefijo + "/share/icons/hicolor/" + icono + "/apps/quelto.png")) << icono;
  EXPECT_TRUE(fs::is_regular_file(Prefijo + "/share/quelto/Icono_Q7X.ico"));
  // The desktop's file-kind database of the prefix knows the four document kinds.
  const std::string globos = Leer(Prefijo + "/share/mime/globs2");
  for (const char* tipo : {"application/x-quelto-datalogs:*.q7x", "application/x-quelto-graphlogs:*.g7x",
                           "application/x-quelto-plans:*.c7x", "application/x-quelto-memories:*.m7x"})
    EXPECT_NE(globos.find(tipo), std::string::npos) << tipo;
}

// The program's read-only files in share/quelto: the language file the build made from the
// sources, the help pages, the pictures and the report templates.
TEST_F(Instalacion, LosFicherosDelProgramaEstanEnShareQuelto) {
  const std::string recursos = Prefijo + "/share/quelto/";
  const std::string idioma = Leer(recursos + "Idioma.ini");
  EXPECT_EQ(idioma, Leer(std::string(QUELTO_COMPILACION) + "/Idioma.ini"));
  EXPECT_NE(idioma.find("\r\n[Archivos del medidor]\r\nes=Archivos del medidor\r\nen=Equipment files\r\n"), std::string::npos);
  EXPECT_NE(idioma.find("\r\n[ABOUT-CAPTION]\r\n"), std::string::npos);
  for (const char* f : {"HLP/ConjuntoMarcos_Introduccion_1.html", "HLP/guia_es.html", "HLP/guide_en.html",
                        "Medida_OK.BMP", "Icono_OK_Grande.bmp", "Plantilla_ICT_Ter.docx"})
    EXPECT_TRUE(fs::is_regular_file(recursos + f)) << f;
  // The plan sets of the offline plan restore, as the build wrote them; Asia has none.
  for (const char* zona : {"Europa", "USA", "Rusia", "Australia"}) {
    const std::string f = std::string("Backup_Planes/Backup_Planes_") + zona + ".TMP";
    EXPECT_TRUE(fs::is_regular_file(recursos + f)) << f;
    EXPECT_EQ(Leer(recursos + f), Leer(std::string(QUELTO_COMPILACION) + "/" + f)) << f;
  }
  EXPECT_FALSE(fs::exists(recursos + "Backup_Planes/Backup_Planes_Asia.TMP"));
}

// Started from the installed tree with a .Q7X: it reads its resources from share/quelto, opens
// the file, writes its settings into ~/.local/share/quelto (private) and nothing beside itself.
TEST_F(Instalacion, ArrancaDesdeElPrefijoYAbreElFichero) {
  // A language file among the resources, with its own words for the question that an already
  // open file brings: seeing them proves the installed program read it from share/quelto.
  std::ofstream(Prefijo + "/share/quelto/Idioma.ini", std::ios::binary)
      << "[Desea volver a la versi\xF3n guardada?]\r\nes=VOLVER-INSTALADO\r\n";
  const std::string fichero = Raiz + "obra.Q7X";
  Escribir_Bytes_Fichero(fichero, Fichero_Logs_Ejemplo(1));
  const auto antes = Contenido(Prefijo);
  const QString programa = QString::fromStdString(Prefijo + "/bin/quelto");

  QProcess primero;
  primero.setProcessEnvironment(Entorno());
  primero.start(programa, {QString::fromStdString(fichero)});
  ASSERT_TRUE(primero.waitForStarted(Limite_Espera_Ms));
  ASSERT_TRUE(Esperar_Fichero(ejecucion_.Socket()));

  // A later start ends once the running program has dealt with what it handed over, which that
  // program does only once it has started and opened the file of its own command line. A missing
  // file first: its notice shows the hand-over was dealt with.
  QProcess antes_de_nada;
  antes_de_nada.setProcessEnvironment(Entorno());
  antes_de_nada.start(programa, {QString::fromStdString(Raiz + "no_existe.Q7X")});
  ASSERT_TRUE(antes_de_nada.waitForFinished(Limite_Espera_Ms));
  ASSERT_NE(Leer(Raiz + "dialogos.log").find("does not exist"), std::string::npos);

  // The same file handed over again is already open: the running program asks.
  QProcess segundo;
  segundo.setProcessEnvironment(Entorno());
  segundo.start(programa, {QString::fromStdString(fichero)});
  ASSERT_TRUE(segundo.waitForFinished(Limite_Espera_Ms));
  EXPECT_NE(Leer(Raiz + "dialogos.log").find("VOLVER-INSTALADO"), std::string::npos)
      << Leer(Raiz + "dialogos.log");

  kill(static_cast<pid_t>(primero.processId()), SIGTERM);
  ASSERT_TRUE(primero.waitForFinished(Limite_Espera_Ms));
  EXPECT_EQ(primero.exitCode(), 0);

  const std::string datos = Casa + "/.local/share/quelto";
  EXPECT_TRUE(fs::is_regular_file(datos + "/Configuracion.ini"));
  EXPECT_EQ(Modo(datos), 0700u);
  EXPECT_EQ(Modo(datos + "/Configuracion.ini"), 0600u);
  EXPECT_NE(Leer(datos + "/Configuracion.ini").find("NumPuerto=4"), std::string::npos);
  EXPECT_EQ(Contenido(Prefijo), antes);
}

}  // namespace
