#include <QApplication>

#include "Arranque.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  return WinMain(app, argc > 1 ? argv[1] : "");
}
