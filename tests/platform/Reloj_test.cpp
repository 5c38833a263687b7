#include "Reloj.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

// The real clock's wait for a descriptor: it returns as soon as the bytes are there, and gives
// nothing when nothing came within the wait; a hang-up comes back unasked, at once.
TEST(Reloj, EsperaDeDescriptorVuelveConLosDatosONoAlAcabar) {
  int tubo[2];
  ASSERT_EQ(pipe(tubo), 0);
  Reloj_Sistema reloj;
  EXPECT_FALSE(reloj.Esperar_Descriptor(tubo[0], POLLIN, 0));
  EXPECT_FALSE(reloj.Esperar_Descriptor(tubo[0], POLLIN, 20));
  ASSERT_EQ(write(tubo[1], "x", 1), 1);
  EXPECT_EQ(reloj.Esperar_Descriptor(tubo[0], POLLIN, 60000), POLLIN);
  EXPECT_EQ(reloj.Esperar_Descriptor(tubo[1], POLLOUT, 0), POLLOUT);
  char c;
  ASSERT_EQ(read(tubo[0], &c, 1), 1);
  close(tubo[1]);
  EXPECT_EQ(reloj.Esperar_Descriptor(tubo[0], POLLIN, 60000), POLLHUP);
  close(tubo[0]);
}
