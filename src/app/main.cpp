// Start-up: folders, settings, dialogs, then the main window until it closes.
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <cstdlib>
#include <memory>

#include "Carpetas.h"
#include "Cierre_Senales.h"
#include "Configuracion_Inicial.h"
#include "Dialogos_Qt.h"
#include "Dialogos_Registro.h"
#include "Idioma.h"
#include "Textos_Pantalla.h"

namespace {

// With $QUELTO_DIALOGOS the program is driven from outside: boxes are logged, not shown.
std::unique_ptr<Dialogos> Crear_Dialogos() {
  const char* registro = std::getenv("QUELTO_DIALOGOS");
  if (registro && *registro) return std::make_unique<Dialogos_Registro>(registro);
  return std::make_unique<Dialogos_Qt>();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Quelto");
  Iniciar_Carpetas();
  Leer_Configuracion_Inicial();
  std::unique_ptr<Dialogos> dialogos = Crear_Dialogos();
  Poner_Dialogos(dialogos.get());

  QMainWindow ventana;
  ventana.setObjectName("VentanaPrincipal");
  ventana.setWindowTitle("Uelto");
  ventana.setCentralWidget(new QMdiArea(&ventana));
  QMenu* archivo = ventana.menuBar()->addMenu(A_Pantalla(Texto_Idioma("Archivo", "File")));
  archivo->setObjectName("Archivo1");
  if (auto* qt = dynamic_cast<Dialogos_Qt*>(dialogos.get())) qt->Poner_Ventana(&ventana);
  Cerrar_Al_Recibir_Senal([&ventana] { ventana.close(); });
  ventana.showMaximized();

  int resultado = app.exec();
  Poner_Dialogos(nullptr);
  return resultado;
}
