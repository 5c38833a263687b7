#include "Monitor_Serie.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Entorno_Medidor.h"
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
  ASSERT_TRUE(puerto.Esperar_Entrada(500));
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
