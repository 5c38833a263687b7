#include "Monitor_Serie.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

#include "Causa_Puerto.h"
#include "Entorno_Medidor.h"
#include "Esperas_Prueba.h"
#include "Estorbos_Puerto.h"
#include "Puertos_COM.h"

namespace {
using Bytes = std::vector<uint8_t>;

DCB Linea_Medidor() {
  DCB d;
  d.BaudRate = 115200;
  d.ByteSize = 8;
  d.StopBits = 2;
  d.fDtrControl = true;
  return d;
}
}  // namespace

class Puerto_Serie : public Prueba_Medidor {};

// The line must be fully raw: no newline translation, no XON/XOFF eaten, no echo back.
TEST_F(Puerto_Serie, LosBytesDeControlPasanSinCambioYSinEco) {
  Medidor->Ensuciar_Terminal();
  ASSERT_TRUE(Conectar());
  Bytes especiales = {0x0A, 0x11, 0x13, 0x0D, 0x00, 0x7F, 0x03, 0x1A};
  Medidor->Poner_Memoria(0x20, 0x1000, especiales);
  Medidor->Borrar_Tramas();

  Bytes leidos(especiales.size());
  ASSERT_TRUE(Conexion->Leer_Memoria(0x1000, leidos.data(), 0x20, uint16_t(leidos.size())));
  EXPECT_EQ(leidos, especiales);

  ASSERT_TRUE(Conexion->Enviar_Escritura_Memoria(0x11, 0x130A, 0x0A11));
  ASSERT_TRUE(Medidor->Esperar_Tramas(2));
  Pausar(100);
  // Exactly what was sent, nothing echoed or doubled in either direction.
  EXPECT_EQ(Medidor->Tramas(), (std::vector<Bytes>{{0x01, 0x20, 0x00, 0x10, 8},
                                                    {0x02, 0x05, 0x11, 0x0A, 0x13, 0x11, 0x0A}}));
  EXPECT_EQ(Medidor->Memoria(0x11, 0x130A, 2), (Bytes{0x11, 0x0A}));
  uint8_t b;
  EXPECT_EQ(Conexion->Puerto->Leer(&b, 1), 0u);
}

TEST_F(Puerto_Serie, EscribirSinQueElOtroLeaDaMenosUnoYElPuertoSigueAbierto) {
  TMonitorPSerie puerto;
  ASSERT_TRUE(puerto.Abrir(Numero_COM, Linea_Medidor()));
  Medidor->Poner_Fallo(Fallo::Sin_Lectura);
  // First the terminal fills up (its 4095 bytes): from then on nothing moves on the line, and
  // the time-out below counts from the write's start.
  const Bytes primeros(5000, 0x55);
  ASSERT_EQ(puerto.Escribir(primeros.data(), uint32_t(primeros.size())), 5000);
  ASSERT_TRUE(Medidor->Esperar_Sin_Leer(4095));
  Bytes mucho(1 << 20, 0x55);
  int64_t t0 = Milisegundos_Ahora();
  EXPECT_EQ(puerto.Escribir(mucho.data(), uint32_t(mucho.size())), -1);
  int64_t pasado = Milisegundos_Ahora() - t0;
  EXPECT_GE(pasado, 4000);
  EXPECT_LT(pasado, 6000);
  EXPECT_TRUE(puerto.Esta_Abierto());
}

TEST_F(Puerto_Serie, EscribirNadaDaCero) {
  TMonitorPSerie puerto;
  ASSERT_TRUE(puerto.Abrir(Numero_COM, Linea_Medidor()));
  uint8_t b = 0;
  EXPECT_EQ(puerto.Escribir(&b, 0), 0);
  EXPECT_TRUE(Medidor->Tramas().empty());
}

TEST_F(Puerto_Serie, AbrirDosVecesReabre) {
  TMonitorPSerie puerto;
  ASSERT_TRUE(puerto.Abrir(Numero_COM, Linea_Medidor()));
  ASSERT_TRUE(puerto.Abrir(Numero_COM, Linea_Medidor()));
  EXPECT_TRUE(puerto.Esta_Abierto());
  // While it is open nobody else gets the device.
  TMonitorPSerie otro;
  EXPECT_FALSE(otro.Abrir(Numero_COM, Linea_Medidor()));
  EXPECT_FALSE(otro.Esta_Abierto());
  puerto.Cerrar();
  EXPECT_TRUE(otro.Abrir(Numero_COM, Linea_Medidor()));
}

// Root passes TIOCEXCL, so the exclusive flag left behind by a careless close only shows for
// another user: a child process drops to "nobody" and reopens twice.
TEST_F(Puerto_Serie, AbrirDosVecesReabreComoOtroUsuario) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to change user";
  std::filesystem::permissions(Carpeta_Puertos_Prueba, std::filesystem::perms(0755));
  pid_t hijo = fork();
  ASSERT_GE(hijo, 0);
  if (hijo == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(10);
    TMonitorPSerie puerto;
    if (!puerto.Abrir(Numero_COM, Linea_Medidor())) _exit(1);
    if (!puerto.Abrir(Numero_COM, Linea_Medidor())) _exit(2);
    puerto.Cerrar();
    TMonitorPSerie otro;
    if (!otro.Abrir(Numero_COM, Linea_Medidor())) _exit(3);
    _exit(0);
  }
  int estado = 0;
  waitpid(hijo, &estado, 0);
  ASSERT_TRUE(WIFEXITED(estado));
  EXPECT_EQ(WEXITSTATUS(estado), 0);
}

TEST(Puerto_Cerrado, NingunaOperacionHaceNada) {
  TMonitorPSerie puerto;
  EXPECT_FALSE(puerto.Esta_Abierto());
  puerto.Purgar(true, true);
  puerto.Poner_RTS(true);
  puerto.Cerrar();
  EXPECT_FALSE(puerto.Esta_Abierto());
  uint8_t b = 0xEE;
  EXPECT_EQ(puerto.Leer(&b, 1), 0u);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(puerto.Espacio_Salida(), 0xFFFF);
  EXPECT_EQ(puerto.Escribir(&b, 1), -1);
  EXPECT_EQ(puerto.Nombre_Puerto(), "\\\\.\\COM0");
}

TEST_F(Puerto_Serie, AbrirUnPuertoInexistenteFalla) {
  TMonitorPSerie puerto;
  EXPECT_FALSE(puerto.Abrir(99, Linea_Medidor()));
  EXPECT_FALSE(puerto.Esta_Abierto());
  EXPECT_EQ(puerto.Numero_Puerto, 99);
}

TEST_F(Puerto_Serie, PurgarTiraLoQueEsperaEnLaEntrada) {
  TMonitorPSerie puerto;
  ASSERT_TRUE(puerto.Abrir(Numero_COM, Linea_Medidor()));
  Medidor->Responder({1, 2, 3, 4});
  ASSERT_TRUE(puerto.Esperar_Entrada(Limite_Espera_Ms));
  uint8_t b = 0;
  ASSERT_EQ(puerto.Leer(&b, 1), 1u);  // the rest now waits in the port's queue
  EXPECT_EQ(b, 1);
  puerto.Purgar(true, false);
  EXPECT_EQ(puerto.Leer(&b, 1), 0u);
}

// ---- port numbers ----

TEST(Puertos_COM, NumerosPorDefecto) {
  unsetenv("QUELTO_PUERTOS");
  setenv("QUELTO_PUERTOS", "/nonexistent-quelto", 1);
  EXPECT_EQ(Ruta_Puerto_COM(1), "/dev/ttyS0");
  EXPECT_EQ(Ruta_Puerto_COM(4), "/dev/ttyS3");
  EXPECT_EQ(Ruta_Puerto_COM(5), "/dev/ttyUSB0");
  EXPECT_EQ(Ruta_Puerto_COM(12), "/dev/ttyUSB7");
  EXPECT_EQ(Ruta_Puerto_COM(13), "/dev/ttyACM0");
  EXPECT_EQ(Ruta_Puerto_COM(16), "/dev/ttyACM3");
  EXPECT_EQ(Ruta_Puerto_COM(17), "");
  EXPECT_EQ(Ruta_Puerto_COM(0), "");
  unsetenv("QUELTO_PUERTOS");
}

TEST_F(Puerto_Serie, EntradasDeLaCarpetaDePuertos) {
  EXPECT_EQ(Carpeta_Puertos(), Carpeta_Puertos_Prueba);
  EXPECT_EQ(Ruta_Puerto_COM(Numero_COM), Medidor->Ruta_Dispositivo());
  // A plain file holding the path also names the device.
  {
    std::ofstream f(Carpeta_Puertos_Prueba + "/COM21");
    f << "  " << Medidor->Ruta_Dispositivo() << "\n";
  }
  EXPECT_EQ(Ruta_Puerto_COM(21), Medidor->Ruta_Dispositivo());
  // An entry that names something missing or not a terminal does not exist as a port.
  std::filesystem::create_symlink("/nonexistent-tty", Carpeta_Puertos_Prueba + "/COM22");
  std::filesystem::create_symlink("/dev/null", Carpeta_Puertos_Prueba + "/COM23");
  std::vector<int> existentes = Puertos_COM_Existentes();
  EXPECT_NE(std::find(existentes.begin(), existentes.end(), Numero_COM), existentes.end());
  EXPECT_NE(std::find(existentes.begin(), existentes.end(), 21), existentes.end());
  EXPECT_EQ(std::find(existentes.begin(), existentes.end(), 22), existentes.end());
  EXPECT_EQ(std::find(existentes.begin(), existentes.end(), 23), existentes.end());
  EXPECT_TRUE(std::is_sorted(existentes.begin(), existentes.end()));
  EXPECT_TRUE(Puerto_COM_Existe(Numero_COM));
  EXPECT_FALSE(Puerto_COM_Existe(22));
}

// ---- why a port cannot be used ----

namespace {
std::string Grupo_De(const std::string& ruta) {
  struct stat st;
  stat(ruta.c_str(), &st);
  const group* g = getgrgid(st.st_gid);
  return g ? g->gr_name : std::to_string(st.st_gid);
}
}  // namespace

TEST_F(Puerto_Serie, CadaFalloDeAperturaDiceSuCausa) {
  const std::string pty = Medidor->Ruta_Dispositivo();
  std::filesystem::create_symlink("/nonexistent/quelto-tty", Carpeta_Puertos_Prueba + "/COM22");
  std::ofstream(Carpeta_Puertos_Prueba + "/fichero") << "no soy un terminal";
  std::filesystem::create_symlink(Carpeta_Puertos_Prueba + "/fichero", Carpeta_Puertos_Prueba + "/COM23");
  const std::string grupo = Grupo_De(pty);

  struct Caso {
    const char* nombre;
    int puerto;
    std::function<std::shared_ptr<void>()> preparar;  // what stands in the way while it opens
    Causa_Serie causa;
    std::string linea;
  };
  const Caso casos[] = {
      {"sin dispositivo asignado", 99, [] { return nullptr; }, Causa_Serie::Ausente,
       "COM99: no device is assigned to that port"},
      {"dispositivo que no existe", 22, [] { return nullptr; }, Causa_Serie::Ausente,
       "COM22 (/nonexistent/quelto-tty): there is no device by that name"},
      {"no es un terminal", 23, [] { return nullptr; }, Causa_Serie::No_Serie,
       "COM23 (" + Carpeta_Puertos_Prueba + "/fichero): it is not a serial port"},
      {"en manos de otro proceso", Numero_COM,
       [&] {
         auto otro = std::make_shared<Otro_Proceso>(pty);
         EXPECT_TRUE(otro->Abierto());
         return std::shared_ptr<void>(otro);
       },
       Causa_Serie::Ocupado, "COM7 (" + pty + "): another program is using the port"},
      {"sin permiso", Numero_COM, [] { return std::make_shared<Apertura_Rechazada>(EACCES); },
       Causa_Serie::Permiso,
       "COM7 (" + pty + "): this user may not open the device: the user must belong to the group \"" +
           grupo + "\" that owns it"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    TMonitorPSerie puerto;
    {
      std::shared_ptr<void> estorbo = c.preparar();
      EXPECT_FALSE(puerto.Abrir(c.puerto, Linea_Medidor()));
    }
    EXPECT_FALSE(puerto.Esta_Abierto());
    EXPECT_EQ(puerto.Ultimo_Fallo().Causa, c.causa);
    EXPECT_EQ(Linea_Causa_Puerto(c.puerto, puerto.Ultimo_Fallo()), c.linea);
    EXPECT_EQ(Con_Causa_Puerto("Aviso", c.puerto, puerto.Ultimo_Fallo()), "Aviso\n" + c.linea);
  }

  // Once the way is clear the port opens and has nothing to tell.
  TMonitorPSerie puerto;
  ASSERT_TRUE(puerto.Abrir(Numero_COM, Linea_Medidor()));
  EXPECT_EQ(puerto.Ultimo_Fallo().Causa, Causa_Serie::Ninguna);
  EXPECT_EQ(Con_Causa_Puerto("Aviso", Numero_COM, puerto.Ultimo_Fallo()), "Aviso");
}

// A meter that stops answering is a time-out; one whose line hangs up (the adapter pulled out)
// ends the read at once and is told apart.
TEST_F(Puerto_Serie, UnDispositivoQueCuelgaNoEsUnoQueCalla) {
  ASSERT_TRUE(Conectar());
  std::vector<uint8_t> destino(1024);
  Medidor->Poner_Fallo(Fallo::Silencio);
  EXPECT_FALSE(Conexion->Leer_Memoria(0, destino.data(), 0x24, 1024));
  EXPECT_FALSE(Conexion->Puerto->Perdido());
  EXPECT_EQ(Conexion->Puerto->Ultimo_Fallo().Causa, Causa_Serie::Ninguna);

  Medidor->Poner_Fallo(Fallo::Colgar_Tras_Bytes, 300);
  const int64_t inicio = Milisegundos_Ahora();
  EXPECT_FALSE(Conexion->Leer_Memoria(0, destino.data(), 0x24, 1024));
  // Well inside the 3 s that a silent meter gets for its next byte.
  EXPECT_LT(Milisegundos_Ahora() - inicio, 3000);
  ASSERT_GE(Medidor->Momento_Colgado_Us(), 0);
  EXPECT_TRUE(Conexion->Puerto->Perdido());
  EXPECT_EQ(Conexion->Puerto->Ultimo_Fallo().Causa, Causa_Serie::Desconectado);
  // Nothing more goes out, without the 4 s wait for room in the queue.
  EXPECT_EQ(Conexion->Puerto->Espacio_Salida(), 0xFFFF);
  uint8_t b = 0x0A;
  EXPECT_EQ(Conexion->Puerto->Escribir(&b, 1), -1);
  EXPECT_LT(Milisegundos_Ahora() - inicio, 3000);

  // Leaving closes the port; the cause stays for the notice that follows.
  Desconectar();
  EXPECT_FALSE(Conexion->Puerto->Esta_Abierto());
  EXPECT_EQ(Linea_Causa_Puerto(Numero_COM, Conexion->Puerto->Ultimo_Fallo()),
            "COM7 (" + Medidor->Ruta_Dispositivo() + "): the device was disconnected");
}

TEST_F(Puerto_Serie, DescripcionDelPuertoParaLaLista) {
  const std::string por_id = Carpeta_Puertos_Prueba + "/por-id";
  std::filesystem::create_directories(por_id);
  // udev's stable names are links to the device; the one that leads to it names it.
  std::filesystem::create_symlink("/nonexistent/tty", por_id + "/usb-Otro-if00");
  std::filesystem::create_symlink(Medidor->Ruta_Dispositivo(),
                                  por_id + "/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");
  EXPECT_EQ(Descripcion_Puerto_COM(Numero_COM, por_id), "usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");
  // Without such a name, the device itself; nothing for a number with no device.
  EXPECT_EQ(Descripcion_Puerto_COM(Numero_COM, "/nonexistent/por-id"), Medidor->Ruta_Dispositivo());
  std::filesystem::create_symlink("/nonexistent/quelto-tty", Carpeta_Puertos_Prueba + "/COM22");
  EXPECT_EQ(Descripcion_Puerto_COM(22, por_id), "/nonexistent/quelto-tty");
  EXPECT_EQ(Descripcion_Puerto_COM(99, por_id), "");
}

// ---- low latency ----

namespace {
// A serial driver's settings (TIOCGSERIAL/TIOCSSERIAL) over the pseudo-terminal, which has none:
// it keeps the flags, may refuse to change them, and counts the changes.
class Driver_Con_Ajustes : public Sistema_Serie {
 public:
  Driver_Con_Ajustes(bool tiene, bool acepta, int flags) : tiene_(tiene), acepta_(acepta), flags(flags) {
    Poner_Sistema_Serie(this);
  }
  ~Driver_Con_Ajustes() override { Poner_Sistema_Serie(nullptr); }
  int Ioctl(int fd, unsigned long peticion, void* argumento) override {
    if (peticion != TIOCGSERIAL && peticion != TIOCSSERIAL)
      return Sistema_Serie::Ioctl(fd, peticion, argumento);
    auto* s = static_cast<serial_struct*>(argumento);
    if (!tiene_) {
      errno = ENOTTY;
      return -1;
    }
    if (peticion == TIOCGSERIAL) {
      *s = serial_struct{};
      s->flags = flags;
      return 0;
    }
    ++cambios;
    if (!acepta_) {
      errno = EPERM;
      return -1;
    }
    flags = s->flags;
    return 0;
  }
  int cambios = 0;

 private:
  bool tiene_, acepta_;

 public:
  int flags;
};
}  // namespace

TEST_F(Puerto_Serie, BajaLatenciaAlAbrirYComoEstabaAlCerrar) {
  constexpr int Otra_Bandera = 0x0040;  // the driver's other flags are kept
  struct Caso {
    const char* nombre;
    bool tiene, acepta;
    int antes, abierto, despues, cambios;
  };
  const Caso casos[] = {
      {"driver que la admite", true, true, Otra_Bandera, Otra_Bandera | ASYNC_LOW_LATENCY, Otra_Bandera, 2},
      {"ya puesta por el usuario", true, true, ASYNC_LOW_LATENCY, ASYNC_LOW_LATENCY, ASYNC_LOW_LATENCY, 0},
      {"driver que la rechaza", true, false, Otra_Bandera, Otra_Bandera, Otra_Bandera, 1},
      {"sin ajustes de serie", false, true, 0, 0, 0, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Driver_Con_Ajustes driver(c.tiene, c.acepta, c.antes);
    {
      TMonitorPSerie puerto;
      ASSERT_TRUE(puerto.Abrir(Numero_COM, Linea_Medidor()));
      EXPECT_EQ(driver.flags, c.abierto);
      puerto.Cerrar();
      EXPECT_EQ(driver.flags, c.despues);
    }
    EXPECT_EQ(driver.cambios, c.cambios);
  }
}
