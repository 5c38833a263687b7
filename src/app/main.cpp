// Start-up: folders, settings, dialogs and the signals that close the program, then the program.
#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "Arranque.h"
#include "Beta2.h"
#include "Carpetas.h"
#include "Cierre_Senales.h"
#include "Configuracion_Inicial.h"
#include "Dialogos_Qt.h"
#include "Dialogos_Registro.h"
#include "Globales.h"
#include "Idioma_Biblioteca.h"
#include "Navegador_Mapa.h"

namespace {

// With $QUELTO_DIALOGOS the program is driven from outside: boxes are logged, not shown.
std::unique_ptr<Dialogos> Crear_Dialogos() {
  const char* registro = std::getenv("QUELTO_DIALOGOS");
  if (registro && *registro) return std::make_unique<Dialogos_Registro>(registro);
  return std::make_unique<Dialogos_Qt>();
}

// The file named on the command line as a full path: a later start hands it to a program that
// runs in another folder. Its links are left for the program to resolve (Ruta_Unica), so that the
// name the user gave still says what kind of file it is.
std::string Ruta_Completa(const char* argumento) {
  std::error_code error;
  const std::filesystem::path ruta = std::filesystem::absolute(argumento, error);
  return error || !*argumento ? argumento : ruta.string();
}

}  // namespace

int main(int argc, char** argv) {
  // Before anything else: SIGTERM or SIGINT during the start is kept for it, not fatal.
  Retener_Senales_De_Cierre();
#ifdef QUELTO_WEBENGINE
  // The embedded map view shares its drawing contexts, which must be asked before the application.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  Instalar_Navegador_Web();
#endif
  QApplication app(argc, argv);
  QApplication::setApplicationName("Quelto");
  Iniciar_Carpetas();
  Leer_Configuracion_Inicial();
  // Before the first window: widgets take the locale in force when they are made.
  Poner_Idioma_Biblioteca(Codigo_Idioma);
  std::unique_ptr<Dialogos> dialogos = Crear_Dialogos();
  Poner_Dialogos(dialogos.get());
  // SIGTERM and SIGINT end the program at once, with its settings written.
  Cerrar_Al_Recibir_Senal(Terminar_Programa_Por_Senal);

  const int resultado = WinMain(app, argc > 1 ? Ruta_Completa(argv[1]) : "");
  Poner_Dialogos(nullptr);
  return resultado;
}
