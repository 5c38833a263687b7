#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow ventana;
  ventana.setWindowTitle("Uelto");
  ventana.setCentralWidget(new QMdiArea(&ventana));
  ventana.showMaximized();
  return app.exec();
}
