#include "Cierre_Senales.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "Carpeta_Prueba.h"
#include "Fallos_Escritura.h"

namespace {

int cierres = 0;

TEST(Cierre_Senales, LaSenalSoloDespiertaAlBucle) {
  Cerrar_Al_Recibir_Senal([] { ++cierres; });
  raise(SIGTERM);
  raise(SIGINT);
  EXPECT_EQ(cierres, 0);  // nothing runs inside the handler
  QElapsedTimer t;
  t.start();
  while (cierres == 0 && t.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_GE(cierres, 1);
}

// Whether the process has its own SIGTERM handler yet (the start-up is far enough along).
bool Atiende_SIGTERM(qint64 pid) {
  QFile estado(QString("/proc/%1/status").arg(pid));
  if (!estado.open(QIODevice::ReadOnly)) return false;
  for (const QByteArray& linea : estado.readAll().split('\n'))
    if (linea.startsWith("SigCgt:")) return (linea.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1;
  return false;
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
  QTemporaryDir ejecucion;
  entorno.insert("XDG_RUNTIME_DIR", ejecucion.path());
  // The message boxes are logged outside the data folder: whether the start got far enough to
  // say something before the signal came does not change what the folder holds.
  entorno.insert("QUELTO_DIALOGOS", ejecucion.filePath("dialogos.log"));
  programa.setProcessEnvironment(entorno);
  programa.start(QUELTO_EJECUTABLE, {});
  // Each wait ends at its event; the bounds only catch a program that hangs, and are wide
  // because a machine busy with other tests starts a program slowly.
  constexpr int Limite_Ms = 60000;
  ASSERT_TRUE(programa.waitForStarted(Limite_Ms));
  QElapsedTimer t;
  t.start();
  while (!Atiende_SIGTERM(programa.processId()) && t.elapsed() < Limite_Ms) QThread::msleep(10);
  ASSERT_EQ(programa.state(), QProcess::Running);
  kill(pid_t(programa.processId()), SIGTERM);
  ASSERT_TRUE(programa.waitForFinished(Limite_Ms));
  EXPECT_EQ(programa.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(programa.exitCode(), 0);
  EXPECT_EQ(carpeta.Numero_Ficheros(), 3u);
  EXPECT_TRUE(QFile::exists(QString::fromStdString(carpeta.Fichero("Configuracion.ini"))));
  EXPECT_EQ(carpeta.Leer(vivo), "[Idioma]");
  EXPECT_EQ(carpeta.Leer("notas.txt"), "mias");
}

}  // namespace
