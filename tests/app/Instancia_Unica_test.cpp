#include <QCoreApplication>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <atomic>
#include <optional>
#include <filesystem>
#include <sys/stat.h>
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

#include "Arranque.h"
#include "Beta2.h"
#include "Carpeta_Ejecucion.h"
#include "Carpeta_Prueba.h"
#include "Constructor_Logs.h"
#include "Esperas_Prueba.h"
#include "Fichero_Ini.h"
#include "Ficheros_Entregados.h"
#include "Instancia_Unica.h"
#include "Registro_Avisos.h"
#include "Segundo_Arranque.h"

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

TEST(Servidor_Instancia, EntregaUnaTramaYRechazaLasMalas) {
  Carpeta_Ejecucion carpeta;  // a socket's path must be short, wherever TMPDIR points
  ASSERT_TRUE(carpeta.Valida());
  const std::string ruta = carpeta.Ruta() + "/sock";
  TServidor_Instancia servidor;
  servidor.Espera_Trama_ms = Limite_Espera_Ms;
  std::vector<std::pair<uint32_t, std::string>> recibidas;
  servidor.Al_Recibir = [&](uint32_t dw, const std::string& t, const Respuesta_Entrega& r) {
    recibidas.emplace_back(dw, t);
    r();
  };
  ASSERT_TRUE(servidor.Escuchar(ruta));
  servidor.Atender();

  auto enviar = [&](const QByteArray& bytes) { return Entregar_Por_Socket(ruta, bytes); };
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

// A file handed over while the main window opens another waits for that opening to end: the
// data-log window lets events run while it is built, and a hand-over taken then would open in
// the middle of it (the same file twice, without the question). The later start is told at once
// that its frame was read, and ends once its file has met the question.
class Entrega_Durante_Apertura : public Carpeta_Prueba {};

TEST_F(Entrega_Durante_Apertura, EsperaAQueLaAperturaTermine) {
  const std::string logs = Carpeta + "obra.Q7X";
  Escribir_Bytes_Fichero(logs, Fichero_Logs_Ejemplo(1));
  Carpeta_Ejecucion ejecucion;
  ASSERT_TRUE(ejecucion.Valida());
  const std::string ruta = ejecucion.Ruta() + "/sock";
  TServidor_Instancia servidor;
  servidor.Espera_Trama_ms = Limite_Espera_Ms;
  ASSERT_TRUE(servidor.Escuchar(ruta));
  {
    TVentanaPrincipal principal;
    servidor.Al_Recibir = Recibir_Entrega;
    servidor.Atender();
    // The later start's frame lies in the socket before the opening begins.
    std::atomic<bool> escrito = false, hecho = false;
    std::string respuesta;
    std::thread hilo([&] {
      respuesta = Enviar_Crudo(ruta, Trama_Entrega(logs), &escrito);
      hecho = true;
    });
    while (!escrito) std::this_thread::yield();
    Guion.Responder(Respuesta_Dialogo::No);
    principal.AbrirVentana(logs);
    EXPECT_EQ(principal.Area_Documentos->subWindowList().size(), 1);
    EXPECT_TRUE(Guion.Llamadas().empty());
    while (!hecho || !principal.Ficheros_a_Abrir->Pendientes().empty())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    hilo.join();
    EXPECT_EQ(respuesta, std::string({Respuesta_Tomada, Respuesta_Tratada}));
    ASSERT_EQ(Guion.Llamadas().size(), 1u);
    EXPECT_EQ(Guion.Ultima().texto, "Return to the saved version?");
    EXPECT_EQ(principal.Area_Documentos->subWindowList().size(), 1);
    for (QMdiSubWindow* s : principal.Area_Documentos->subWindowList()) delete s;
    servidor.Al_Recibir = nullptr;
  }
}

// An environment variable set (or unset, for nullptr) while one lives.
class Variable_Entorno {
 public:
  Variable_Entorno(const char* nombre, const char* valor) : nombre_(nombre) {
    if (const char* v = std::getenv(nombre)) antes_ = v;
    valor ? setenv(nombre, valor, 1) : unsetenv(nombre);
  }
  ~Variable_Entorno() { antes_ ? setenv(nombre_, antes_->c_str(), 1) : unsetenv(nombre_); }
  Variable_Entorno(const Variable_Entorno&) = delete;
  Variable_Entorno& operator=(const Variable_Entorno&) = delete;

 private:
  const char* nombre_;
  std::optional<std::string> antes_;
};

// The socket's paths as the program makes them with this runtime folder and these displays
// (neither set unless given, as the tests start the program), whatever the caller's are.
std::vector<std::string> Nombres_Con(const std::string& ejecucion, const char* wayland = nullptr,
                                     const char* x = nullptr) {
  Variable_Entorno xdg("XDG_RUNTIME_DIR", ejecucion.c_str()), w("WAYLAND_DISPLAY", wayland), d("DISPLAY", x);
  return Nombres_Instancia();
}

// The short folder every run of this user shares, where a test leaves nothing behind.
const std::string Carpeta_Corta = "/tmp/quelto-" + std::to_string(getuid()) + "/";

// Wherever the runtime folder lies and whatever the display is called, the socket's path fits a
// local socket: in the runtime folder while it fits, else in the short folder under a name that
// stands for the one that did not fit (the same for the same folder and display, another for
// others). The short folder's name comes second wherever the first may fail. A server listens
// on each.
TEST(Nombre_Instancia, CabeEnUnSocketCualquieraQueSeaLaCarpeta) {
  Carpeta_Ejecucion base;
  ASSERT_TRUE(base.Valida());
  const std::string larga = base.Ruta() + "/" + std::string(60, 'a') + "/" + std::string(60, 'b');
  const std::string otra_larga = base.Ruta() + "/" + std::string(60, 'a') + "/" + std::string(60, 'c');
  for (const std::string& c : {larga, otra_larga}) {
    std::filesystem::create_directories(c);
    chmod(c.c_str(), 0700);
  }
  const std::string largo_pantalla(200, 'w');
  const struct {
    const char* caso;
    std::vector<std::string> nombres;
    bool en_la_carpeta;
  } casos[] = {
      {"a short runtime folder", Nombres_Con(base.Ruta()), true},
      {"a long runtime folder", Nombres_Con(larga), false},
      {"another long runtime folder", Nombres_Con(otra_larga), false},
      {"a long display name", Nombres_Con(base.Ruta(), largo_pantalla.c_str()), false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    ASSERT_EQ(c.nombres.size(), c.en_la_carpeta ? 2u : 1u);
    EXPECT_EQ(c.nombres.front().rfind(c.en_la_carpeta ? base.Ruta() + "/" : Carpeta_Corta, 0), 0u) << c.nombres.front();
    EXPECT_EQ(c.nombres.back().rfind(Carpeta_Corta, 0), 0u) << c.nombres.back();
    for (const std::string& nombre : c.nombres) {
      EXPECT_LE(nombre.size(), Largo_Maximo_Instancia);
      TServidor_Instancia servidor;
      EXPECT_TRUE(servidor.Escuchar(nombre)) << nombre << ": " << servidor.Error();
    }
  }
  EXPECT_EQ(casos[0].nombres.front(), base.Socket());
  EXPECT_EQ(Nombres_Con(larga), casos[1].nombres);
  EXPECT_NE(casos[1].nombres, casos[2].nombres);
  EXPECT_NE(casos[0].nombres.back(), casos[1].nombres.back());
}

// The display in the socket's name: an X display's screen, however it is written, so that two
// starts on one screen meet; another screen or host, or a Wayland display, is another name.
TEST(Nombre_Instancia, UnaPantallaXSeNombraPorSuNumeroYSuMonitor) {
  const struct {
    const char* wayland;
    const char* x;
    const char* pantalla;
  } casos[] = {
      {nullptr, nullptr, "sin_pantalla"},       {nullptr, ":59", "_59"},
      {nullptr, ":59.0", "_59"},                {nullptr, "unix:59.0", "_59"},
      {nullptr, ":059", "_59"},                 {nullptr, ":59.1", "_59_1"},
      {nullptr, "localhost:10.0", "localhost_10"}, {nullptr, "no es una pantalla", "no_es_una_pantalla"},
      {"wayland-0", ":59", "wayland-0"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.wayland ? c.wayland : "") + " " + (c.x ? c.x : ""));
    Variable_Entorno w("WAYLAND_DISPLAY", c.wayland), d("DISPLAY", c.x);
    EXPECT_EQ(Pantalla_Instancia(), c.pantalla);
  }
}

// A start listens on the first path it can, and says nothing when one can; one that cannot
// listen anywhere says so in the log, naming every path, and goes on as the first instance.
TEST(Nombre_Instancia, NoPoderEscucharQuedaEnElRegistro) {
  Carpeta_Ejecucion base;
  ASSERT_TRUE(base.Valida());
  const std::string sin_carpeta = base.Ruta() + "/no_existe/sock";
  const std::string otra_sin_carpeta = base.Ruta() + "/tampoco/sock";
  const std::string bien = base.Ruta() + "/sock";
  Registro_Avisos registro;
  {
    TServidor_Instancia servidor;
    EXPECT_EQ(TInstancia_Unica({sin_carpeta, bien}).Decidir("", servidor, 0), Resultado_Entrega::Sin_Primera);
    EXPECT_TRUE(registro.lineas.empty());
    EXPECT_TRUE(QFileInfo(QString::fromStdString(bien)).exists());
  }
  TServidor_Instancia servidor;
  EXPECT_EQ(TInstancia_Unica({sin_carpeta, otra_sin_carpeta}).Decidir("", servidor, 0), Resultado_Entrega::Sin_Primera);
  EXPECT_EQ(TInstancia_Unica(std::vector<std::string>{}).Decidir("", servidor, 0), Resultado_Entrega::Sin_Primera);
  ASSERT_EQ(registro.lineas.size(), 2u);
  EXPECT_NE(registro.lineas[0].find("cannot listen on " + sin_carpeta + " ("), std::string::npos) << registro.lineas[0];
  EXPECT_NE(registro.lineas[0].find(", nor on " + otra_sin_carpeta + " ("), std::string::npos) << registro.lineas[0];
  EXPECT_NE(registro.lineas[1].find("no folder of this user's own"), std::string::npos) << registro.lineas[1];
}

// The real program, twice: the second start hands over to the first.
class Programa_Real : public ::testing::Test {
 protected:
  void SetUp() override {
    Carpeta = carpeta_.path().toStdString() + "/";
    ASSERT_TRUE(ejecucion_.Valida());
    Socket = ejecucion_.Socket();
  }
  QProcessEnvironment Entorno(const std::string& registro) {
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert("QT_QPA_PLATFORM", "offscreen");
    e.insert("QUELTO_CARPETA", QString::fromStdString(Carpeta));
    e.insert("XDG_RUNTIME_DIR", QString::fromStdString(ejecucion_.Ruta()));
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
  const std::string& Ejecucion() const { return ejecucion_.Ruta(); }
  std::string Carpeta;
  std::string Socket;

 private:
  QTemporaryDir carpeta_;
  Carpeta_Ejecucion ejecucion_;
};

TEST_F(Programa_Real, SegundoArranqueEntregaAlPrimeroYCerrarGuardaLosAjustes) {
  // The notice is read back in English, which the language file keeps beside the Spanish.
  std::ofstream(Carpeta + "Configuracion.ini") << "[Idioma]\r\nIdioma=en\r\n";
  QProcess primero;
  primero.setProcessEnvironment(Entorno("primero.log"));
  primero.start(QUELTO_EJECUTABLE, {});
  ASSERT_TRUE(primero.waitForStarted(Limite_Espera_Ms));
  ASSERT_TRUE(Esperar_Fichero(Socket));

  // A later start ends once the first has taken its file in, even when it comes while the first
  // is still starting; the first then deals with it.
  QProcess segundo;
  segundo.setProcessEnvironment(Entorno("segundo.log"));
  segundo.start(QUELTO_EJECUTABLE, {QString::fromStdString(Carpeta + "no_existe.Q7X")});
  ASSERT_TRUE(segundo.waitForFinished(Limite_Espera_Ms));
  EXPECT_EQ(segundo.exitCode(), 0);
  EXPECT_TRUE(Esperar_Texto_En_Fichero(Carpeta + "primero.log", "The specificied file does not exist"));
  EXPECT_EQ(Leer("segundo.log"), "");

  // A file named from the later start's own folder is the one opened, not one of that name in
  // the first's folder: this one is no data log, and is refused as such.
  std::filesystem::create_directories(Carpeta + "otra");
  std::ofstream(Carpeta + "otra/roto.Q7X") << "no";
  segundo.setWorkingDirectory(QString::fromStdString(Carpeta + "otra"));
  segundo.start(QUELTO_EJECUTABLE, {"roto.Q7X"});
  ASSERT_TRUE(segundo.waitForFinished(Limite_Espera_Ms));
  EXPECT_EQ(segundo.exitCode(), 0);
  EXPECT_TRUE(Esperar_Texto_En_Fichero(Carpeta + "primero.log", "Data is corrupt"));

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
  // next round of events: once the frame has left the socket, the box is open or about to open,
  // and the signal is served in the box's own loop or just before it.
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

// Removes, when it goes, what a start left in the short folder every run shares: the socket a
// signal's end leaves there, and the lock beside it.
class Limpieza_Carpeta_Corta {
 public:
  explicit Limpieza_Carpeta_Corta(std::vector<std::string> nombres) : nombres_(std::move(nombres)) { Limpiar(); }
  ~Limpieza_Carpeta_Corta() { Limpiar(); }

 private:
  void Limpiar() {
    for (const std::string& n : nombres_)
      if (n.rfind(Carpeta_Corta, 0) == 0) {
        unlink(n.c_str());
        unlink((n + ".lock").c_str());
      }
  }
  std::vector<std::string> nombres_;
};

// Two real starts with one runtime folder: whatever that folder's path, whether a socket can be
// listened in it, and however the one screen is written, the second start finds the first, hands
// its file over and ends, and the first listens without a word in the log.
TEST_F(Programa_Real, SegundoArranqueEntregaCualquieraQueSeaLaCarpetaOLaPantalla) {
  const std::string sufijo = "/quelto-instancia-sin_pantalla";
  const bool root = geteuid() == 0;
  const struct {
    const char* nombre;
    size_t largo;      // the length of the socket's path in the runtime folder; 0: the folder as it is
    bool ocupado;      // that path taken by a folder, where no socket can be made
    bool solo_lectura;  // the runtime folder read-only, which stops a socket unless the user is root
    const char* pantalla_primera;
    const char* pantalla_segunda;
    bool en_la_carpeta;  // where the first listens: in the runtime folder, else in the short folder
  } casos[] = {
      {"a socket's path of 106 characters", 106, false, false, nullptr, nullptr, true},
      {"a socket's path of 107 characters", 107, false, false, nullptr, nullptr, false},
      {"a socket's path of 108 characters", 108, false, false, nullptr, nullptr, false},
      {"a socket's path of 151 characters", 151, false, false, nullptr, nullptr, false},
      {"the socket's name taken in the runtime folder", 0, true, false, nullptr, nullptr, false},
      {"a read-only runtime folder", 0, false, true, nullptr, nullptr, root},
      {":59, then :59.0", 0, false, false, ":59", ":59.0", true},
      {"unix:59.0, then :59", 0, false, false, "unix:59.0", ":59", true},
  };
  std::ofstream(Carpeta + "Configuracion.ini") << "[Idioma]\r\nIdioma=en\r\n";
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    std::string carpeta = Ejecucion() + "/" + std::to_string(n++);
    if (c.largo) {
      ASSERT_GT(c.largo, carpeta.size() + 1 + sufijo.size());
      carpeta += "/" + std::string(c.largo - carpeta.size() - 1 - sufijo.size(), 'c');
      ASSERT_EQ((carpeta + sufijo).size(), c.largo);
    }
    std::filesystem::create_directories(carpeta);
    chmod(carpeta.c_str(), 0700);
    const std::vector<std::string> nombres = Nombres_Con(carpeta, nullptr, c.pantalla_primera);
    ASSERT_FALSE(nombres.empty());
    Limpieza_Carpeta_Corta limpieza(nombres);
    const std::string socket = c.en_la_carpeta ? nombres.front() : nombres.back();
    ASSERT_EQ(socket.rfind(c.en_la_carpeta ? carpeta + "/" : Carpeta_Corta, 0), 0u) << socket;
    if (c.ocupado) {
      std::filesystem::create_directories(nombres.front() + "/dentro");
    }
    if (c.solo_lectura) chmod(carpeta.c_str(), 0500);
    std::remove((Carpeta + "primero.log").c_str());
    std::remove((Carpeta + "segundo.log").c_str());

    QProcess primero;
    QProcessEnvironment entorno = Entorno("primero.log");
    entorno.insert("XDG_RUNTIME_DIR", QString::fromStdString(carpeta));
    if (c.pantalla_primera) entorno.insert("DISPLAY", c.pantalla_primera);
    primero.setProcessEnvironment(entorno);
    primero.start(QUELTO_EJECUTABLE, {});
    ASSERT_TRUE(primero.waitForStarted(Limite_Espera_Ms));
    ASSERT_TRUE(Esperar_Fichero(socket));

    QProcess segundo;
    entorno.insert("QUELTO_DIALOGOS", QString::fromStdString(Carpeta + "segundo.log"));
    if (c.pantalla_segunda) entorno.insert("DISPLAY", c.pantalla_segunda);
    segundo.setProcessEnvironment(entorno);
    segundo.start(QUELTO_EJECUTABLE, {QString::fromStdString(Carpeta + "no_existe.Q7X")});
    ASSERT_TRUE(segundo.waitForFinished(Limite_Espera_Ms));
    EXPECT_EQ(segundo.exitCode(), 0);
    EXPECT_TRUE(Esperar_Texto_En_Fichero(Carpeta + "primero.log", "The specificied file does not exist"));
    EXPECT_EQ(Leer("segundo.log"), "");
    Terminar(primero);
    EXPECT_EQ(primero.readAllStandardError().indexOf("Single instance"), -1);
    chmod(carpeta.c_str(), 0700);
  }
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
// notice it shows otherwise and without writing anything: before the program has taken its frame
// in, and after, while the program is busy with its file (where it waits without bound).
TEST_F(Programa_Real, SigtermAUnSegundoArranqueQueEsperaLoTermina) {
  for (const bool tomada : {false, true}) {
    SCOPED_TRACE(tomada ? "frame taken in" : "no answer");
    QLocalServer primera;  // takes the frame and never says that its file is dealt with
    ASSERT_TRUE(primera.listen(QString::fromStdString(Socket)));
    QProcess segundo;
    segundo.setProcessEnvironment(Entorno("segundo.log"));
    segundo.start(QUELTO_EJECUTABLE, {});
    ASSERT_TRUE(segundo.waitForStarted(Limite_Espera_Ms));
    ASSERT_TRUE(primera.waitForNewConnection(Limite_Espera_Ms));
    QLocalSocket* entrega = primera.nextPendingConnection();
    while (entrega->bytesAvailable() < Trama_Entrega("").size())
      ASSERT_TRUE(entrega->waitForReadyRead(Limite_Espera_Ms));
    if (tomada) {
      entrega->write(&Respuesta_Tomada, 1);
      ASSERT_TRUE(entrega->waitForBytesWritten(Limite_Espera_Ms));
    }
    // The whole frame is in: the later start now waits for the answer.
    kill(static_cast<pid_t>(segundo.processId()), SIGTERM);
    ASSERT_TRUE(segundo.waitForFinished(Limite_Espera_Ms));
    EXPECT_EQ(segundo.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(segundo.exitCode(), 0);
    EXPECT_EQ(Leer("segundo.log"), "");
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(Carpeta + "Configuracion.ini")));
  }
}

}  // namespace
