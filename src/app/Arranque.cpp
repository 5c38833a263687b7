#include "Arranque.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <exception>

#include "About.h"
#include "Carpetas.h"
#include "Dialogos_Qt.h"
#include "Beta2.h"
#include "Dialogos.h"
#include "Eventos.h"
#include "Instancia_Unica.h"
#include "Cierre_Senales.h"
#include "Splashsource.h"
#include "Textos_Pantalla.h"
#include "Unit_Mensajes.h"

void Recibir_Entrega(uint32_t dwData, const std::string& texto) {
  if (!VentanaPrincipal) return;
  VentanaPrincipal->WMCopyData(dwData, texto);
  if (VentanaPrincipal && VentanaPrincipal->isMinimized())
    VentanaPrincipal->setWindowState(VentanaPrincipal->windowState() & ~Qt::WindowMinimized);
}

int WinMain(QApplication& app, const std::string& primer_argumento) {
  QApplication::setApplicationDisplayName(QString());
  const QString icono = Ruta_A_Pantalla(Carpeta_Programa() + "Icono_Q7X.ico");
  if (QFileInfo::exists(icono)) QApplication::setWindowIcon(QIcon(icono));

  TServidor_Instancia servidor;
  servidor.Al_Recibir = Recibir_Entrega;
  TInstancia_Unica instancia;
  if (instancia.Decidir(primer_argumento, servidor) != Resultado_Entrega::Sin_Primera) {
    if (primer_argumento.empty()) ShowMessage("Quelto ir already running");
    return 0;
  }

  try {
    QApplication::setApplicationDisplayName(QStringLiteral("Quelto"));
    Primer_Argumento = primer_argumento;
    Splash = new TSplash;
    Splash->show();
    Procesar_Eventos();

    auto* principal = new TVentanaPrincipal;
    QObject::connect(principal, &TVentanaPrincipal::Cerrada, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    if (auto* qt = dynamic_cast<Dialogos_Qt*>(&Dialogos_Programa())) qt->Poner_Ventana(principal);
    Splash = new TSplash;
    AboutBox = new TAboutBox(principal);
    Form2 = new TForm2;
    principal->FormCreate();
    principal->showMaximized();
    if (Senal_De_Cierre_Recibida()) principal->close();
    app.exec();
  } catch (const std::exception& e) {
    ShowMessage(e.what());
  } catch (...) {
    ShowMessage("");
  }
  return 0;
}
