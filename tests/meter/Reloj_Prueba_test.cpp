// The tests' clock against the simulated meter: what the meter answers is there before the
// program's clock moves, and what it sends late arrives when exactly that much of the clock has
// passed, however loaded the machine.
#include "Reloj_Prueba.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include "Medidor_Simulado.h"

namespace {

class Reloj_Con_Medidor : public ::testing::Test {
 protected:
  void SetUp() override {
    Poner_Reloj(&reloj);
    medidor = std::make_unique<Medidor_Simulado>();
    fd = open(medidor->Ruta_Dispositivo().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(fd, 0);
  }
  void TearDown() override {
    close(fd);
    medidor.reset();
    Poner_Reloj(nullptr);
  }
  uint8_t Leer() {
    uint8_t b = 0;
    EXPECT_EQ(read(fd, &b, 1), 1);
    return b;
  }
  Reloj_Prueba reloj;
  std::unique_ptr<Medidor_Simulado> medidor;
  int fd = -1;
};

TEST_F(Reloj_Con_Medidor, LaRespuestaEstaAntesDeQueElRelojAvance) {
  const uint8_t despertar = 0x00;
  ASSERT_EQ(write(fd, &despertar, 1), 1);
  EXPECT_TRUE(reloj.Esperar_Descriptor(fd, POLLIN, 0));
  EXPECT_EQ(Leer(), 0x5D);
  EXPECT_EQ(reloj.Milisegundos(), 0);
  EXPECT_EQ(medidor->Despertares(), 1);
}

TEST_F(Reloj_Con_Medidor, UnByteTardioLlegaAlCumplirseSuRetraso) {
  medidor->Responder({0x42}, 50);
  int esperas_vacias = 0;
  while (!reloj.Esperar_Descriptor(fd, POLLIN, 10)) ++esperas_vacias;
  EXPECT_EQ(esperas_vacias, 4);
  EXPECT_EQ(reloj.Milisegundos(), 50);
  EXPECT_EQ(Leer(), 0x42);

  // A meter that says nothing lets the clock run on, and an hour costs no real time.
  Pausar(3600 * 1000);
  EXPECT_EQ(reloj.Milisegundos(), 50 + 3600 * 1000);
  EXPECT_FALSE(reloj.Esperar_Descriptor(fd, POLLIN, 10));
}

// Chatter comes at the line rate of the test clock: ten milliseconds bring about 105 bytes.
TEST_F(Reloj_Con_Medidor, ElParloteoSigueAlReloj) {
  medidor->Poner_Fallo(Fallo::Parloteo);
  EXPECT_FALSE(reloj.Esperar_Descriptor(fd, POLLIN, 0));
  ASSERT_TRUE(reloj.Esperar_Descriptor(fd, POLLIN, 10));
  size_t n = 0;
  uint8_t b;
  while (read(fd, &b, 1) == 1) {
    EXPECT_EQ(b, 0x55);
    ++n;
  }
  EXPECT_EQ(n, 104u);
}

}  // namespace
