#include <QCoreApplication>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <atomic>
#include <fstream>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sstream>
#include <linux/sockios.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

#include "Esperas_Prueba.h"
#include "Fichero_Ini.h"
#include "Instancia_Unica.h"

namespace {

TEST(Trama_Entrega, FormaYLectura) {
  struct Caso {
    std::string argumento;
    std::string recibido;
  };
  const Caso casos[] = {{"", ""}, {"/datos/a.Q7X", "/datos/a.Q7X"},
                        {std::string(600, 'x'), std::string(499, 'x')}};
  for (const Caso& c : casos) {
    const QByteArray t = Trama_Entrega(c.argumento);
    ASSERT_EQ(t.size(), 508);
    uint32_t dw = 0;
    std::string texto;
    ASSERT_TRUE(Leer_Trama_Entrega(t, dw, texto));
    EXPECT_EQ(dw, 700u);
    EXPECT_EQ(texto, c.recibido);
  }
}

TEST(Trama_Entrega, SoloTramasExactas) {
  uint32_t dw = 0;
  std::string texto;
  QByteArray t = Trama_Entrega("a");
  EXPECT_FALSE(Leer_Trama_Entrega(t.left(507), dw, texto));
  EXPECT_FALSE(Leer_Trama_Entrega(t + "z", dw, texto));
  QByteArray otro_tamano = t;
  otro_tamano[4] = char(499 & 0xFF);
  EXPECT_FALSE(Leer_Trama_Entrega(otro_tamano, dw, texto));
  // Without a zero, the text stops at the end of the 500 bytes.
  QByteArray llena = t;
  for (int i = 8; i < 508; ++i) llena[i] = 'y';
  ASSERT_TRUE(Leer_Trama_Entrega(llena, dw, texto));
  EXPECT_EQ(texto, std::string(500, 'y'));
  QByteArray otro_dato = t;
  otro_dato[0] = char(701 & 0xFF);
  otro_dato[1] = char(701 >> 8);
  ASSERT_TRUE(Leer_Trama_Entrega(otro_dato, dw, texto));
  EXPECT_EQ(dw, 701u);
}

// A later start seen from the socket: sends raw bytes and reads the answer, on its own thread
// so that the server can run on this one.
std::string Enviar_Crudo(const std::string& ruta, const QByteArray& bytes) {
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un dir{};
  dir.sun_family = AF_UNIX;
  std::snprintf(dir.sun_path, sizeof dir.sun_path, "%s", ruta.c_str());
  std::string respuesta;
  if (connect(fd, reinterpret_cast<sockaddr*>(&dir), sizeof dir) == 0) {
    [[maybe_unused]] ssize_t n = write(fd, bytes.constData(), bytes.size());
    timeval espera{Limite_Espera_Ms / 1000, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &espera, sizeof espera);
    char c;
    if (read(fd, &c, 1) == 1) respuesta.assign(1, c);
  }
  close(fd);
  return respuesta;
}

TEST(Servidor_Instancia, EntregaUnaTramaYRechazaLasMalas) {
  QTemporaryDir carpeta;
  const std::string ruta = carpeta.path().toStdString() + "/sock";
  TServidor_Instancia servidor;
  servidor.Espera_Trama_ms = Limite_Espera_Ms;
  std::vector<std::pair<uint32_t, std::string>> recibidas;
  servidor.Al_Recibir = [&](uint32_t dw, const std::string& t) { recibidas.emplace_back(dw, t); };
  ASSERT_TRUE(servidor.Escuchar(ruta));
  servidor.Atender();

  auto enviar = [&](const QByteArray& bytes) {
    std::string respuesta;
    std::atomic<bool> hecho = false;
    std::thread hilo([&] {
      respuesta = Enviar_Crudo(ruta, bytes);
      hecho = true;
    });
    // The sender's own bound ends this too.
    while (!hecho) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    hilo.join();
    return respuesta;
  };
  EXPECT_EQ(enviar(Trama_Entrega("/tmp/x.G7X")), "\x01");
  EXPECT_EQ(enviar(Trama_Entrega("a") + "extra"), "");
  // A peer that stops sending is dropped once the wait for its frame is over: a short wait here,
  // which the complete frames above never depend on.
  servidor.Espera_Trama_ms = 300;
  EXPECT_EQ(enviar(Trama_Entrega("a").left(100)), "");
  ASSERT_EQ(recibidas.size(), 1u);
  EXPECT_EQ(recibidas[0].first, 700u);
  EXPECT_EQ(recibidas[0].second, "/tmp/x.G7X");
}

// The real program, twice: the second start hands over to the first.
class Programa_Real : public ::testing::Test {
 protected:
  void SetUp() override {
    Carpeta = carpeta_.path().toStdString() + "/";
    mkdir((Carpeta + "run").c_str(), 0700);
    Socket = Carpeta + "run/quelto-instancia-sin_pantalla";
  }
  QProcessEnvironment Entorno(const std::string& registro) {
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert("QT_QPA_PLATFORM", "offscreen");
    e.insert("QUELTO_CARPETA", QString::fromStdString(Carpeta));
    e.insert("XDG_RUNTIME_DIR", QString::fromStdString(Carpeta + "run"));
    e.remove("DISPLAY");
    e.remove("WAYLAND_DISPLAY");
    e.insert("QUELTO_DIALOGOS", QString::fromStdString(Carpeta + registro));
    return e;
  }
  std::string Leer(const std::string& nombre) { return Leer_Todo(Carpeta + nombre); }
  // What a close writes, with the settings file removed before the close.
  void Comprobar_Ajustes_De_Cierre() {
    Fichero_Ini ajustes(Carpeta + "Configuracion.ini");
    EXPECT_EQ(ajustes.Leer_Texto("ConfigPuerto", "NumPuerto", ""), "4");
    EXPECT_EQ(ajustes.Leer_Texto("Idioma", "USA", ""), "0");
    EXPECT_EQ(ajustes.Leer_Texto("Idioma", "Conectado", ""), "0");
  }
  static void Terminar(QProcess& programa) {
    kill(static_cast<pid_t>(programa.processId()), SIGTERM);
    ASSERT_TRUE(programa.waitForFinished(Limite_Espera_Ms));
    EXPECT_EQ(programa.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(programa.exitCode(), 0);
  }
  std::string Carpeta;
  std::string Socket;

 private:
  QTemporaryDir carpeta_;
};

TEST_F(Programa_Real, SegundoArranqueEntregaAlPrimeroYCerrarGuardaLosAjustes) {
  // The notice is read back in English, which the language file keeps beside the Spanish.
  std::ofstream(Carpeta + "Configuracion.ini") << "[Idioma]\r\nIdioma=en\r\n";
  QProcess primero;
  primero.setProcessEnvironment(Entorno("primero.log"));
  primero.start(QUELTO_EJECUTABLE, {});
  ASSERT_TRUE(primero.waitForStarted(Limite_Espera_Ms));
  ASSERT_TRUE(Esperar_Fichero(Socket));

  // A later start ends once the first has dealt with its file, the notice included, even when
  // it comes while the first is still starting.
  QProcess segundo;
  segundo.setProcessEnvironment(Entorno("segundo.log"));
  segundo.start(QUELTO_EJECUTABLE, {QString::fromStdString(Carpeta + "no_existe.Q7X")});
  ASSERT_TRUE(segundo.waitForFinished(Limite_Espera_Ms));
  EXPECT_EQ(segundo.exitCode(), 0);
  EXPECT_NE(Leer("primero.log").find("The specificied file does not exist"), std::string::npos);
  EXPECT_EQ(Leer("segundo.log"), "");

  segundo.start(QUELTO_EJECUTABLE, {});
  ASSERT_TRUE(segundo.waitForFinished(Limite_Espera_Ms));
  EXPECT_NE(Leer("segundo.log").find("Quelto ir already running"), std::string::npos);

  // SIGTERM closes the window as the user would: the settings are written.
  Terminar(primero);
  Comprobar_Ajustes_De_Cierre();
}

// SIGTERM while a message box of the program is open (the real box, offscreen): the program still
// ends at once, with the settings written as a normal close writes them and nothing else.
TEST_F(Programa_Real, SigtermConUnMensajeAbiertoTerminaYGuardaLosAjustes) {
  QProcessEnvironment entorno = Entorno("no_usado.log");
  entorno.remove("QUELTO_DIALOGOS");  // the boxes are real ones, and stay open
  QProcess primero;
  primero.setProcessEnvironment(entorno);
  primero.start(QUELTO_EJECUTABLE, {});
  ASSERT_TRUE(primero.waitForStarted(Limite_Espera_Ms));
  ASSERT_TRUE(Esperar_Fichero(Socket));

  // A file handed over that does not exist: the first instance says so in a box that nobody
  // closes. It takes a frame off the socket only once it has started, and opens the box in the
  // same round of events: once the frame has left the socket, the box is open or opening, and
  // the signal is served in the box's own loop.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un dir{};
  dir.sun_family = AF_UNIX;
  std::snprintf(dir.sun_path, sizeof dir.sun_path, "%s", Socket.c_str());
  ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&dir), sizeof dir), 0);
  const QByteArray trama = Trama_Entrega(Carpeta + "no_existe.Q7X");
  ASSERT_EQ(write(fd, trama.constData(), trama.size()), trama.size());
  ASSERT_TRUE(Esperar_Hasta([fd] {
    int sin_leer = 1;
    return ioctl(fd, SIOCOUTQ, &sin_leer) == 0 && sin_leer == 0;
  }));
  std::remove((Carpeta + "Configuracion.ini").c_str());

  Terminar(primero);
  Comprobar_Ajustes_De_Cierre();
  // No viewer was open: the level unit is not among what the close wrote.
  EXPECT_EQ(Fichero_Ini(Carpeta + "Configuracion.ini").Leer_Texto("Unidades", "indice_unidades", "<ausente>"),
            "<ausente>");
  close(fd);
}

// SIGTERM while the program is still starting ends the start where it is, before its windows:
// the file of its command line is never opened, and the settings are written as a close writes
// them. The start waits at the single-instance lock while the test holds it, so the signal
// surely comes during it.
TEST_F(Programa_Real, SigtermDuranteElArranqueLoTerminaAntesDeSusVentanas) {
  const int cerrojo = open((Socket + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(cerrojo, 0);
  ASSERT_EQ(flock(cerrojo, LOCK_EX), 0);
  QProcess primero;
  primero.setProcessEnvironment(Entorno("primero.log"));
  primero.start(QUELTO_EJECUTABLE, {QString::fromStdString(Carpeta + "no_existe.Q7X")});
  ASSERT_TRUE(primero.waitForStarted(Limite_Espera_Ms));
  ASSERT_TRUE(Esperar_Que_Atienda_SIGTERM(primero.processId()));
  kill(static_cast<pid_t>(primero.processId()), SIGTERM);
  close(cerrojo);
  ASSERT_TRUE(primero.waitForFinished(Limite_Espera_Ms));
  EXPECT_EQ(primero.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(primero.exitCode(), 0);
  Comprobar_Ajustes_De_Cierre();
  EXPECT_EQ(Leer("primero.log"), "");
}

// A later start that waits for the first instance's answer ends on SIGTERM at once, without the
// notice it shows otherwise and without writing anything.
TEST_F(Programa_Real, SigtermAUnSegundoArranqueQueEsperaLoTermina) {
  QLocalServer primera;  // takes the frame and never answers
  ASSERT_TRUE(primera.listen(QString::fromStdString(Socket)));
  QProcess segundo;
  segundo.setProcessEnvironment(Entorno("segundo.log"));
  segundo.start(QUELTO_EJECUTABLE, {});
  ASSERT_TRUE(segundo.waitForStarted(Limite_Espera_Ms));
  ASSERT_TRUE(primera.waitForNewConnection(Limite_Espera_Ms));
  QLocalSocket* entrega = primera.nextPendingConnection();
  while (entrega->bytesAvailable() < Trama_Entrega("").size())
    ASSERT_TRUE(entrega->waitForReadyRead(Limite_Espera_Ms));
  // The whole frame is in: the later start now waits for the answer.
  kill(static_cast<pid_t>(segundo.processId()), SIGTERM);
  ASSERT_TRUE(segundo.waitForFinished(Limite_Espera_Ms));
  EXPECT_EQ(segundo.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(segundo.exitCode(), 0);
  EXPECT_EQ(Leer("segundo.log"), "");
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(Carpeta + "Configuracion.ini")));
}

}  // namespace
