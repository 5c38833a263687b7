#include "Conexion.h"

#include <gtest/gtest.h>

#include <QTimer>

#include "Entorno_Medidor.h"
#include "Imagenes_Identidad.h"
#include "Monitor_Serie.h"

namespace {
using Bytes = std::vector<uint8_t>;
using Tramas = std::vector<Bytes>;

size_t Contar(const Tramas& t, const Bytes& b) { return size_t(std::count(t.begin(), t.end(), b)); }

// A memory pattern that differs at every byte, so a misplaced word shows.
Bytes Patron(size_t n, uint8_t semilla) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = uint8_t(semilla + i * 7 + (i >> 8));
  return b;
}
}  // namespace

// ---- wake-up and leave ----

class Conectar_Medidor : public Prueba_Medidor {};

TEST_F(Conectar_Medidor, ContestaAlPrimerIntentoYSaleConCeroA) {
  int64_t t0 = Milisegundos_Ahora();
  EXPECT_FALSE(Conexion->ConectarDesconectar(Numero_COM));
  int64_t pasado = Milisegundos_Ahora() - t0;
  EXPECT_TRUE(Conectado);
  EXPECT_FALSE(Bootloader);
  ASSERT_TRUE(Medidor->Esperar_Tramas(1));  // the meter's thread logs the frame in its own time
  EXPECT_EQ(Medidor->Tramas(), (Tramas{{0x00}}));
  // One burst of 16 RTS pulses (640 ms), 100 ms, then 150 ms for the answer.
  EXPECT_GE(pasado, 880);  // the single 0x00 above shows there was no second attempt
  EXPECT_TRUE(Mensajes().empty());

  EXPECT_FALSE(Conexion->ConectarDesconectar(Numero_COM));
  EXPECT_FALSE(Conectado);
  EXPECT_FALSE(Conexion->Puerto->Esta_Abierto());
  ASSERT_TRUE(Medidor->Esperar_Tramas(2));
  EXPECT_EQ(Medidor->Tramas().back(), Bytes{0x0A});
}

TEST_F(Conectar_Medidor, BootloaderCuentaComoConectadoYAvisa) {
  Medidor->Poner_Fallo(Fallo::Bootloader);
  EXPECT_FALSE(Conexion->ConectarDesconectar(Numero_COM));
  EXPECT_TRUE(Conectado);
  EXPECT_TRUE(Bootloader);
  EXPECT_EQ(Mensajes(), std::vector<std::string>{"Medidor en modo bootloader!"});
  // The next call leaves and clears the flag.
  Conexion->ConectarDesconectar(Numero_COM);
  EXPECT_FALSE(Bootloader);
}

class Conectar_Ocupado : public Prueba_Medidor, public ::testing::WithParamInterface<int> {};

TEST_P(Conectar_Ocupado, EseIntentoEsElUltimoYSeAvisa) {
  const int intento = GetParam();
  Medidor->Poner_Fallo(Fallo::Ocupado, intento);
  EXPECT_TRUE(Conexion->ConectarDesconectar(Numero_COM));
  EXPECT_FALSE(Conectado);
  Medidor->Esperar_Tramas(size_t(2 * intento + 2));
  Tramas t = Medidor->Tramas();
  EXPECT_EQ(Contar(t, {0x00}), size_t(intento + 1));
  EXPECT_EQ(t.back(), Bytes{0x0A});
  EXPECT_EQ(Texto_Medidor_Ocupado, "Your meter is executing a Macro or a Scan.  Please wait for");
  EXPECT_EQ(Mensajes(), std::vector<std::string>{Texto_Medidor_Ocupado});
}
INSTANTIATE_TEST_SUITE_P(Intentos, Conectar_Ocupado, ::testing::Values(0, 1, 2, 3));

TEST_F(Conectar_Medidor, SinRespuestaCuatroIntentosYElPuertoQuedaAbierto) {
  Medidor->Poner_Fallo(Fallo::Silencio);
  int64_t t0 = Milisegundos_Ahora();
  EXPECT_FALSE(Conexion->ConectarDesconectar(Numero_COM));
  int64_t pasado = Milisegundos_Ahora() - t0;
  EXPECT_FALSE(Conectado);
  Medidor->Esperar_Tramas(8);
  EXPECT_EQ(Medidor->Tramas(), (Tramas{{0x00}, {0x0A}, {0x00}, {0x0A}, {0x00}, {0x0A}, {0x00}, {0x0A}}));
  EXPECT_LT(pasado, 7000);  // the last attempt began before 6 s
  EXPECT_TRUE(Mensajes().empty());
  // The system knows the port, so it stays open until the next call closes it first.
  EXPECT_TRUE(Conexion->Puerto->Esta_Abierto());
  Medidor->Poner_Fallo(Fallo::Ninguno);
  Medidor->Borrar_Tramas();
  EXPECT_FALSE(Conexion->ConectarDesconectar(Numero_COM));
  EXPECT_TRUE(Conectado);
}

TEST_F(Conectar_Medidor, ParloteoAcabaElDrenajeALosCincoSegundos) {
  Medidor->Poner_Fallo(Fallo::Parloteo);
  int64_t t0 = Milisegundos_Ahora();
  EXPECT_FALSE(Conexion->ConectarDesconectar(Numero_COM));
  int64_t pasado = Milisegundos_Ahora() - t0;
  EXPECT_FALSE(Conectado);
  // The drain runs to 5 s; the wake-up after it is the last one.
  EXPECT_GE(pasado, 5000);
  EXPECT_LT(pasado, 7000);
  Medidor->Esperar_Tramas(2);
  EXPECT_EQ(Medidor->Tramas(), (Tramas{{0x00}, {0x0A}}));
}

TEST_F(Conectar_Medidor, PuertoInexistenteNoConectaNiAvisa) {
  // Port 99: no entry and no default device.
  EXPECT_FALSE(Conexion->ConectarDesconectar(99));
  EXPECT_FALSE(Conectado);
  EXPECT_FALSE(Conexion->Puerto->Esta_Abierto());
  EXPECT_TRUE(Mensajes().empty());
  EXPECT_TRUE(Medidor->Tramas().empty());
}

TEST_F(Conectar_Medidor, CancelarAbandonaSinDespertar) {
  Cancelar = true;
  EXPECT_TRUE(Conexion->ConectarDesconectar(Numero_COM));
  EXPECT_FALSE(Conectado);
  EXPECT_TRUE(Medidor->Tramas().empty());
}

// ---- memory reads ----

class Leer_Memoria : public Prueba_Medidor {
 protected:
  void SetUp() override {
    Prueba_Medidor::SetUp();
    ASSERT_TRUE(Conectar());
    Medidor->Borrar_Tramas();
  }
};

struct Caso_Peticion {
  const char* version;
  uint8_t banco;
  Bytes peticion;
};

class Peticion_Lectura : public Leer_Memoria, public ::testing::WithParamInterface<Caso_Peticion> {};

TEST_P(Peticion_Lectura, FormaSegunVersionYBanco) {
  const Caso_Peticion& c = GetParam();
  Bytes datos = Patron(64, c.banco);
  Medidor->Poner_Memoria(c.banco, 0x0040, datos);
  Conexion->Version_Medidor = c.version;
  std::vector<uint16_t> d(32, 0xFFFF);
  ASSERT_TRUE(Conexion->Leer_Memoria(0x0040, d.data(), c.banco, 64));
  EXPECT_EQ(Medidor->Tramas(), Tramas{c.peticion});
  for (size_t w = 0; w < 32; ++w) ASSERT_EQ(d[w], datos[2 * w] | datos[2 * w + 1] << 8) << w;
}
INSTANTIATE_TEST_SUITE_P(
    Versiones, Peticion_Lectura,
    ::testing::Values(Caso_Peticion{"1.30.00002", 0x20, {0x11, 0x20, 0x40, 0x00, 0x00, 0x40}},
                      Caso_Peticion{"1.24.00001", 0x20, {0x11, 0x20, 0x40, 0x00, 0x00, 0x40}},
                      Caso_Peticion{"1.20.00001", 0x20, {0x01, 0x20, 0x40, 0x00, 0x40}},
                      Caso_Peticion{"0", 0x20, {0x01, 0x20, 0x40, 0x00, 0x40}},
                      Caso_Peticion{"", 0x20, {0x01, 0x20, 0x40, 0x00, 0x40}},
                      Caso_Peticion{"1.30.00002", 0x42, {0x01, 0x42, 0x40, 0x00, 0x40}}),
    [](const ::testing::TestParamInfo<Caso_Peticion>& i) {
      return "caso" + std::to_string(i.index) + (i.param.peticion[0] == 0x11 ? "_larga" : "_corta");
    });

TEST_F(Leer_Memoria, MilVeinticuatroBytesCruzanElBanco) {
  Bytes datos = Patron(1024, 3);
  Medidor->Poner_Memoria(0x24, 0xFE00, datos);  // runs on into bank 0x25
  Conexion->Version_Medidor = "1.30.00002";
  Bytes d(1024);
  ASSERT_TRUE(Conexion->Leer_Memoria(0xFE00, d.data(), 0x24, 1024));
  EXPECT_EQ(Medidor->Tramas(), (Tramas{{0x11, 0x24, 0x00, 0xFE, 0x02, 0x00},
                                       {0x11, 0x25, 0x00, 0x00, 0x02, 0x00}}));
  EXPECT_EQ(d, datos);
}

TEST_F(Leer_Memoria, FormaCortaSeParteEnPeticionesDe240) {
  Bytes datos = Patron(1024, 9);
  Medidor->Poner_Memoria(0x24, 0xFE00, datos);
  Conexion->Version_Medidor = "1.20.00001";
  Bytes d(1024);
  ASSERT_TRUE(Conexion->Leer_Memoria(0xFE00, d.data(), 0x24, 1024));
  // 512 bytes in each bank: 240 + 240 + 32.
  EXPECT_EQ(Medidor->Tramas(),
            (Tramas{{0x01, 0x24, 0x00, 0xFE, 240}, {0x01, 0x24, 0xF0, 0xFE, 240},
                    {0x01, 0x24, 0xE0, 0xFF, 32}, {0x01, 0x25, 0x00, 0x00, 240},
                    {0x01, 0x25, 0xF0, 0x00, 240}, {0x01, 0x25, 0xE0, 0x01, 32}}));
  EXPECT_EQ(d, datos);
}

TEST_F(Leer_Memoria, CuentaImparLeeSoloLasPalabrasEnteras) {
  Medidor->Poner_Memoria(0x20, 0x0100, {1, 2, 3, 4, 5, 6, 7, 8});
  uint16_t d[4] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
  ASSERT_TRUE(Conexion->Leer_Memoria(0x0100, d, 0x20, 7));
  EXPECT_EQ(Medidor->Tramas(), (Tramas{{0x01, 0x20, 0x00, 0x01, 7}}));
  EXPECT_EQ(d[0], 0x0201);
  EXPECT_EQ(d[1], 0x0403);
  EXPECT_EQ(d[2], 0x0605);
  EXPECT_EQ(d[3], 0xFFFF);
}

TEST_F(Leer_Memoria, UnaRespuestaCortadaFallaALosTresSegundos) {
  Bytes datos = Patron(64, 1);
  Medidor->Poner_Memoria(0x20, 0, datos);
  Medidor->Poner_Fallo(Fallo::Corte_Tras_Bytes, 2 + 10);  // header and five words
  uint16_t d[32];
  int64_t t0 = Milisegundos_Ahora();
  EXPECT_FALSE(Conexion->Leer_Memoria(0, d, 0x20, 64));
  int64_t pasado = Milisegundos_Ahora() - t0;
  EXPECT_GE(pasado, 3000);
  EXPECT_LT(pasado, 4500);
  EXPECT_EQ(d[4], datos[8] | datos[9] << 8);
  EXPECT_EQ(d[5], 0);  // not read, left as the fill
}

TEST_F(Leer_Memoria, LosBytesSobrantesSeDescartanAntesDeCadaPeticion) {
  Medidor->Poner_Memoria(0x20, 0, {0xAA, 0xBB});
  Medidor->Responder({0x99, 0x98, 0x97});  // a late answer still on the line
  Pausar(100);
  uint16_t d = 0;
  ASSERT_TRUE(Conexion->Leer_Memoria(0, &d, 0x20, 2));
  EXPECT_EQ(d, 0xBBAA);
}

// During a transfer the events run, so a window repaints and a Cancel button answers before the
// answer is all there; but not at every byte, which would cost a round of the event loop for
// each of thousands of bytes a second.
TEST_F(Leer_Memoria, LosEventosCorrenDuranteLaLecturaPeroNoACadaByte) {
  const Bytes datos = Patron(1024, 5);
  Medidor->Poner_Memoria(0x24, 0, datos);
  Conexion->Version_Medidor = "1.30.00002";
  Medidor->Poner_Ritmo_Linea(true);  // the answer takes about 0.1 s to cross the line
  const size_t antes = Medidor->Bytes_Enviados();
  size_t rondas = 0, enviados_en_la_primera = 0;
  QTimer cada_ronda;  // a zero timer fires once in every round of the event loop
  cada_ronda.setInterval(0);
  QObject::connect(&cada_ronda, &QTimer::timeout, [&] {
    if (rondas++ == 0) enviados_en_la_primera = Medidor->Bytes_Enviados() - antes;
  });
  cada_ronda.start();
  Bytes d(1024);
  ASSERT_TRUE(Conexion->Leer_Memoria(0, d.data(), 0x24, 1024));
  cada_ronda.stop();
  EXPECT_EQ(d, datos);
  ASSERT_GE(rondas, 1u);
  EXPECT_LT(enviados_en_la_primera, 3u + 1024u);
  EXPECT_LT(rondas, (3u + 1024u) / 8);
}

// Counts the times the program's thread goes to sleep (a pause, or a wait on the port that may
// last), over the test clock.
class Reloj_Que_Cuenta : public Reloj {
 public:
  explicit Reloj_Que_Cuenta(Reloj& base) : base_(base) {}
  int64_t Milisegundos() override { return base_.Milisegundos(); }
  void Pausa(int ms) override {
    ++esperas;
    base_.Pausa(ms);
  }
  void Pausa_Us(int64_t us) override {
    ++esperas;
    base_.Pausa_Us(us);
  }
  short Esperar_Descriptor(int fd, short eventos, int ms) override {
    if (ms > 0) ++esperas;
    return base_.Esperar_Descriptor(fd, eventos, ms);
  }
  int esperas = 0;

 private:
  Reloj& base_;
};

// An answer crossing the line at its rate costs the program one wake-up, however the driver hands
// its bytes over: each wake-up on a busy machine can come late, and a reading pays it for every
// answer. Both request forms, several answers in a row (the same size and another).
TEST_F(Leer_Memoria, UnaRespuestaAlRitmoDeLaLineaCuestaUnDespertar) {
  struct Caso {
    const char* version;
    uint16_t bytes;
    int respuestas;
  };
  for (const Caso& c : {Caso{"1.20.00001", 480, 2}, Caso{"1.20.00001", 512, 3},
                        Caso{"1.30.00002", 200, 1}}) {
    SCOPED_TRACE(std::string(c.version) + " " + std::to_string(c.bytes));
    const Bytes datos = Patron(c.bytes, 11);
    Medidor->Poner_Memoria(0x24, 0, datos);
    Conexion->Version_Medidor = c.version;
    Medidor->Poner_Ritmo_Linea(true);
    Reloj_Que_Cuenta contado(Reloj_Rapido);
    Poner_Reloj(&contado);
    Bytes d(c.bytes);
    const bool ok = Conexion->Leer_Memoria(0, d.data(), 0x24, c.bytes);
    Poner_Reloj(&Reloj_Rapido);
    Medidor->Poner_Ritmo_Linea(false);
    ASSERT_TRUE(ok);
    EXPECT_EQ(d, datos);
    EXPECT_LE(contado.esperas, c.respuestas);
  }
}

// ---- identity ----

struct Caso_Actual {
  int codigo;
  const char* texto;
};
class Identidad_Familia_Actual : public Leer_Memoria,
                                 public ::testing::WithParamInterface<Caso_Actual> {};

TEST_P(Identidad_Familia_Actual, ModeloYEdicion) {
  Identidad_Actual id;
  id.codigo_edicion = GetParam().codigo;
  Poner_Identidad_Actual(*Medidor, id);
  Opcion_GLOG3 = true;
  EXPECT_EQ(Conexion->Leer_Identificacion(), GetParam().texto);
  EXPECT_TRUE(Opcion_GLOG3);  // left as it was
}
INSTANTIATE_TEST_SUITE_P(Ediciones, Identidad_Familia_Actual,
                         ::testing::Values(Caso_Actual{1, "Q7X SMPL  "},
                                           Caso_Actual{2, "Q7X MIDLINE  "},
                                           Caso_Actual{0, "Q7X   "}, Caso_Actual{3, "Q7X   "}),
                         [](const ::testing::TestParamInfo<Caso_Actual>& i) {
                           return "codigo" + std::to_string(i.param.codigo);
                         });

TEST_F(Leer_Memoria, IdentidadFamiliaAntigua) {
  Identidad_Antigua id;
  Poner_Identidad_Antigua(*Medidor, id);
  Opcion_GLOG3 = false;
  EXPECT_EQ(Conexion->Leer_Identificacion(), "Q9X TOPVIEW HD A123456");
  EXPECT_TRUE(Opcion_GLOG3);

  id.hd = false;
  id.glog3 = false;
  id.modelo = "Q7X";
  id.edicion = "MIDLINE";
  id.serie = "77";
  Poner_Identidad_Antigua(*Medidor, id);
  EXPECT_EQ(Conexion->Leer_Identificacion(), "Q7X MIDLINE  77");
  EXPECT_FALSE(Opcion_GLOG3);
}

TEST_F(Leer_Memoria, IdentificadorYVersion) {
  Poner_Identidad_Actual(*Medidor);
  EXPECT_EQ(Conexion->Leer_Identificador(), "123456789ABCDE");
  EXPECT_EQ(Conexion->Leer_Version(), "1.30.00002");
}

TEST_F(Leer_Memoria, SinRespuestaLosLectoresDanTextoVacio) {
  Poner_Identidad_Actual(*Medidor);
  Medidor->Poner_Fallo(Fallo::Silencio);
  EXPECT_EQ(Conexion->Leer_Identificacion(), "");
  EXPECT_EQ(Conexion->Leer_Identificador(), "");
  EXPECT_EQ(Conexion->Leer_Version(), "");
}

// ---- write frames ----

TEST_F(Leer_Memoria, TramaDeEscrituraDeMemoria) {
  ASSERT_TRUE(Conexion->Enviar_Escritura_Memoria(0x00, 0xFFCC, 0x1234));
  ASSERT_TRUE(Medidor->Esperar_Tramas(1));
  EXPECT_EQ(Medidor->Tramas(), (Tramas{{0x02, 0x05, 0x00, 0xCC, 0xFF, 0x34, 0x12}}));
  EXPECT_EQ(Medidor->Memoria(0x00, 0xFFCC, 2), (Bytes{0x34, 0x12}));
}

TEST_F(Leer_Memoria, TramaDeRegistroDeConfiguracion) {
  Bytes registro = Patron(18, 40);
  ASSERT_TRUE(Conexion->Enviar_Registro_Configuracion(0x0300, registro.data(), registro.size()));
  ASSERT_TRUE(Medidor->Esperar_Tramas(1));
  Bytes esperada = {0x02, 23, 'P', 'R', 0x08, 0x03, 0x00};
  esperada.insert(esperada.end(), registro.begin(), registro.end());
  EXPECT_EQ(Medidor->Tramas(), Tramas{esperada});
  EXPECT_EQ(Medidor->Memoria(0x42, 0x0302, 18), registro);

  // A record the count byte cannot describe is refused without sending anything.
  Bytes largo(251, 0);
  EXPECT_FALSE(Conexion->Enviar_Registro_Configuracion(0x0300, largo.data(), largo.size()));
  EXPECT_TRUE(TConexion::Trama_Registro_Configuracion(0, largo.data(), 250).size() == 257);
  Pausar(100);
  EXPECT_EQ(Medidor->Tramas().size(), 1u);
}
