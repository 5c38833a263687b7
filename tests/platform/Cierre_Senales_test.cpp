#include "Cierre_Senales.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include "Carpeta_Ejecucion.h"
#include "Carpeta_Prueba.h"
#include "Esperas_Prueba.h"
#include "Fallos_Escritura.h"

namespace {

int cierres = 0;

TEST(Cierre_Senales, LaSenalSoloDespiertaAlBucle) {
  Cerrar_Al_Recibir_Senal([] { ++cierres; });
  raise(SIGTERM);
  raise(SIGINT);
  EXPECT_EQ(cierres, 0);  // nothing runs inside the handler
  EXPECT_TRUE(Senal_De_Cierre_Recibida());  // but the start, which has no loop yet, can see it
  // The loop wakes for it; the timer only ends a wait for a signal that never comes.
  QTimer limite;
  limite.setSingleShot(true);
  limite.start(Limite_Espera_Ms);
  while (cierres == 0 && limite.isActive()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  EXPECT_GE(cierres, 1);
  // A wait the start makes ends at once once the signal has come.
  EXPECT_TRUE(Esperar_Senal_De_Cierre(Limite_Espera_Ms));
}

// The program starts offscreen and ends cleanly on SIGTERM as if the user had closed it, also
// when the signal comes while it is still starting: the close writes the settings and nothing
// else is left behind. What a killed save left in the data folder goes at the start; the user's
// other files, and a temporary whose writer still runs, stay.
TEST(Programa, ArrancaYTerminaConSIGTERM) {
  Carpeta_Prueba carpeta;
  const std::string muerto = std::to_string(Proceso_Terminado());
  carpeta.Escribir(".Configuracion.ini." + muerto + ".a1B2c3", "[ConfigPuer");
  carpeta.Escribir(".Planes.TMP." + muerto + ".a1B2c3", "");
  const std::string vivo = ".Configuracion.ini." + std::to_string(getpid()) + ".a1B2c3";
  carpeta.Escribir(vivo, "[Idioma]");
  carpeta.Escribir("notas.txt", "mias");
  QProcess programa;
  QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
  entorno.insert("QT_QPA_PLATFORM", "offscreen");
  entorno.insert("QUELTO_CARPETA", QString::fromStdString(carpeta.Ruta()));
  // Its own runtime folder, so it does not hand over to a program another test started.
  Carpeta_Ejecucion ejecucion;
  ASSERT_TRUE(ejecucion.Valida());
  entorno.insert("XDG_RUNTIME_DIR", QString::fromStdString(ejecucion.Ruta()));
  // The message boxes are logged outside the data folder: whether the start got far enough to
  // say something before the signal came does not change what the folder holds.
  entorno.insert("QUELTO_DIALOGOS", QString::fromStdString(ejecucion.Ruta() + "/dialogos.log"));
  programa.setProcessEnvironment(entorno);
  programa.start(QUELTO_EJECUTABLE, {});
  ASSERT_TRUE(programa.waitForStarted(Limite_Espera_Ms));
  ASSERT_TRUE(Esperar_Que_Atienda_SIGTERM(programa.processId()));
  ASSERT_EQ(programa.state(), QProcess::Running);
  kill(pid_t(programa.processId()), SIGTERM);
  ASSERT_TRUE(programa.waitForFinished(Limite_Espera_Ms));
  EXPECT_EQ(programa.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(programa.exitCode(), 0);
  EXPECT_EQ(carpeta.Numero_Ficheros(), 3u);
  EXPECT_TRUE(QFile::exists(QString::fromStdString(carpeta.Fichero("Configuracion.ini"))));
  EXPECT_EQ(carpeta.Leer(vivo), "[Idioma]");
  EXPECT_EQ(carpeta.Leer("notas.txt"), "mias");
}

}  // namespace
