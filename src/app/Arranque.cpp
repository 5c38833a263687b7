#include "Arranque.h"

#include <QApplication>
#include <QBuffer>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QTimer>
#include <cstdlib>
#include <exception>

#include "About.h"
#include "Ajuste_Ventanas.h"
#include "Log_rename.h"
#include "Progreso_lectura_logs.h"
#include "Progreso_lectura_planes.h"
#include "Unit_configpersonal.h"
#include "Unit_guia_ict.h"
#include "Unit_ict.h"
#include "Unit_informes.h"
#include "Unit_informes_graficas.h"
#include "Unit_limites.h"
#include "Unit_limites_USA.h"
#include "Unit_word_progress.h"
#include "Unit_progreso.h"
#include "Ventana_Actualizaciones.h"
#include "Ventana_Antenas.h"
#include "Unit_canal.h"
#include "Unit_plan.h"
#include "Unit_log_errores.h"
#include "Carpetas.h"
#include "Dialogos_Qt.h"
#include "Beta2.h"
#include "Limites_En_Vigor.h"
#include "Dialogos.h"
#include "Eventos.h"
#include "Idioma.h"
#include "Instancia_Unica.h"
#include "Cierre_Senales.h"
#include "Conectar_Medidor.h"
#include "Splashsource.h"
#include "Textos_Pantalla.h"
#include "Unit_Mensajes.h"

namespace {
// Between the steps of the start, which has no event loop yet: a signal that came during it ends
// the program here, before the windows still to build.
void Atender_Senal_Arranque() {
  if (Senal_De_Cierre_Recibida()) Terminar_Programa_Por_Senal();
}

// The application icon's few sizes of a small picture take some kilobytes; a file far larger in
// its place is no icon of the program's.
constexpr size_t Tam_Maximo_Icono = size_t{1} << 20;

// "Icono_Q7X.ico" read as every file is (a FIFO or a device in its place must not hang the
// start), every size it holds; no icon when it cannot be read.
QIcon Icono_Programa() {
  std::string bytes;
  if (!Leer_Fichero_Entero(Fichero_Programa("Icono_Q7X.ico"), bytes, Tam_Maximo_Icono)) return {};
  QByteArray datos = QByteArray::fromStdString(bytes);
  QBuffer buffer(&datos);
  QImageReader lector(&buffer);
  QIcon icono;
  do {
    const QImage imagen = lector.read();
    if (!imagen.isNull()) icono.addPixmap(QPixmap::fromImage(imagen));
  } while (lector.jumpToNextImage());
  return icono;
}
}  // namespace

void Recibir_Entrega(uint32_t dwData, const std::string& texto, std::function<void()> respuesta) {
  // No window to open it in: unanswered, the later start goes on with its file once this program
  // has ended.
  if (!VentanaPrincipal) return;
  VentanaPrincipal->WMCopyData(dwData, texto, std::move(respuesta));
  if (VentanaPrincipal && VentanaPrincipal->isMinimized())
    VentanaPrincipal->setWindowState(VentanaPrincipal->windowState() & ~Qt::WindowMinimized);
}

void Crear_Ventanas_Sesion(TVentanaPrincipal* principal) {
  // In the order the rest of the program expects.
  Form_progreso_lectura_planes = new TForm_progreso_lectura_planes(principal);
  Poner_Progreso(Ventana_Transferencia::Lectura_Planes, Form_progreso_lectura_planes);
  Form_progreso_lectura_logs = new TForm_progreso_lectura_logs(principal);
  Poner_Progreso(Ventana_Transferencia::Lectura_Logs, Form_progreso_lectura_logs);
  Ventana_ICT = new TVentana_ICT(principal);
  Ventana_Configuracion = new TVentana_Configuracion(principal);
  Splash = new TSplash;
  Ventana_Progreso = new TVentana_Progreso(principal);
  Poner_Progreso(Ventana_Transferencia::Progreso, Ventana_Progreso);
  Ventana_Actualizaciones = new TVentana_Actualizaciones(principal->Actualizaciones.get(), principal);
  Ventana_Actualizaciones->ActualizarPlanesCanales = [principal] {
    principal->ActualizarPlanesCanalesExecute();
  };
  AboutBox = new TAboutBox(principal);
  Crear_Form_logrename(principal);
  // The limit editors are the longest to build: a signal is looked at around them.
  Atender_Senal_Arranque();
  // Limits missing from the settings (a first start) are written from the built-in profiles
  // first; then the settings' limits of the region in use come into force, before any window can
  // judge a measurement, and what stood in for damaged keys is told. Building the two editors
  // changes none of them.
  Poner_Limites_Al_Arrancar();
  Ventana_Limites = new TVentana_Limites(principal->Perfiles.get(), principal);
  Seguir_Estado_Menu(Ventana_Limites);
  Atender_Senal_Arranque();
  Ventana_Limites_USA = new TVentana_Limites_USA(principal->Perfiles.get(), principal);
  Ventana_Progreso->Poner_Anclaje(Anclaje_Progreso::Editor_Limites, {Ventana_Limites, Ventana_Limites_USA});
  Atender_Senal_Arranque();
  Ventana_Informes = new TVentana_Informes(principal);
  Ventana_InformesGraficas = new TVentana_InformesGraficas(principal);
  VentanaInforme = new TVentanaInforme(principal);
  Form1 = new TForm1(principal);
  Form2 = new TForm2;
  Ventana_Plan = new TVentana_Plan(principal);
  Ventana_Canal = new TVentana_Canal(principal);
  Ventana_LogErrores = new TVentana_LogErrores(principal);
  Ventana_Antenas = new TVentana_Antenas(principal->Antenas, principal->Antenas_Carga, principal);
  Ventana_Progreso->Poner_Anclaje(Anclaje_Progreso::Ventana_Antenas, {Ventana_Antenas});
  // Every window beside the main window is off while a long operation runs.
  for (QWidget* v : std::initializer_list<QWidget*>{Ventana_Actualizaciones, Ventana_Limites_USA,
                                                    Ventana_Configuracion, Ventana_LogErrores, Ventana_Antenas})
    Seguir_Estado_Menu(v);
}

int WinMain(QApplication& app, const std::string& primer_argumento) {
  QApplication::setApplicationDisplayName(QString());
  if (const QIcon icono = Icono_Programa(); !icono.isNull()) QApplication::setWindowIcon(icono);

  TServidor_Instancia servidor;
  servidor.Al_Recibir = Recibir_Entrega;
  TInstancia_Unica instancia;
  const Resultado_Entrega entrega = instancia.Decidir(primer_argumento, servidor);
  if (entrega != Resultado_Entrega::Sin_Primera) {
    if (entrega == Resultado_Entrega::Sin_Respuesta && !Senal_De_Cierre_Recibida())
      qWarning("Single instance: the running program did not take the file in time: %s", primer_argumento.c_str());
    // A later start has nothing of its own to keep: a signal simply ends it, its notice too.
    Cerrar_Al_Recibir_Senal([] { std::_Exit(0); });
    if (primer_argumento.empty() && !Senal_De_Cierre_Recibida()) ShowMessage("Quelto ir already running");
    return 0;
  }
  // The program's data folder is this start's from now on (it may have waited long for a program
  // that has ended): a save that was killed leaves its temporary beside the file it was replacing.
  // Before a signal kept during the start is honoured, so that such a start still cleans it.
  Borrar_Temporales_Huerfanos(Carpeta_Datos());
  Atender_Senal_Arranque();

  try {
    QApplication::setApplicationDisplayName(QStringLiteral("Quelto"));
    // Windows designed by coordinates meet the desktop's font and a laptop's screen.
    Instalar_Ajuste_Ventanas();
    Primer_Argumento = primer_argumento;
    Splash = new TSplash;
    Splash->show();
    Procesar_Eventos();
    Atender_Senal_Arranque();

    auto* principal = new TVentanaPrincipal;
    Atender_Senal_Arranque();
    QObject::connect(principal, &TVentanaPrincipal::Cerrada, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    if (auto* qt = dynamic_cast<Dialogos_Qt*>(&Dialogos_Programa())) qt->Poner_Ventana(principal);
    Crear_Ventanas_Sesion(principal);
    Atender_Senal_Arranque();
    principal->showMaximized();
    Atender_Senal_Arranque();
    // Later starts that came during this one are taken once the window has queued the file of
    // its command line (FormShow, queued by the show): that file opens first.
    QTimer::singleShot(0, &servidor, &TServidor_Instancia::Atender);
    app.exec();
  } catch (const std::exception& e) {
    // The cause is the program's own, for whoever reads its log; the user is told in their language.
    qWarning("Unexpected error: %s", e.what());
    ShowMessage(Texto_Idioma("Se ha producido un error inesperado", "An unexpected error occurred"));
  } catch (...) {
    ShowMessage("");
  }
  return 0;
}
