// Test entry point: a QApplication exists for every test binary, so windows and the event pump
// behave as in the program (offscreen), and the binary runs in a home of its own (Casa_Pruebas).
#include <QApplication>
#include <gtest/gtest.h>
#include <cstdlib>

#include "Casa_Pruebas.h"

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Before the toolkit starts: it reads the folders once, at its first settings or paths.
  const Casa_Pruebas casa;
  if (!casa.Valida()) return 1;
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
