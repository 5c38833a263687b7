// The meter-screen picture view of the data-log window and its capture: the picture action, the
// save of the visible panel as a BMP or JPEG file, and the channel list's events that bring the
// window to the front.
#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>
#include <QTreeWidget>

#include "Abridor_Documentos.h"
#include "Captura_Imagen.h"
#include "Pantalla_DataLogs.h"
#include "Ventana_DataLogs.h"

namespace {

// Calls back for the key and mouse presses of a list and its viewport.
class Eventos_Lista : public QObject {
 public:
  Eventos_Lista(QObject* padre, std::function<void(QEvent::Type)> al_ocurrir)
      : QObject(padre), Al_Ocurrir(std::move(al_ocurrir)) {}

 protected:
  bool eventFilter(QObject*, QEvent* evento) override {
    const QEvent::Type tipo = evento->type();
    if (tipo == QEvent::KeyPress || tipo == QEvent::MouseButtonPress) Al_Ocurrir(tipo);
    return false;
  }

 private:
  std::function<void(QEvent::Type)> Al_Ocurrir;
};

}  // namespace

void TVentana_DataLogs::Crear_Pantalla_Mapa() {
  Pantalla = std::make_unique<TPantalla_DataLogs>(
      *this,
      std::array<QFrame*, 4>{Panel_Imagen_Analogico, Panel_Imagen_Digital, Panel_Imagen_AttOptica,
                             Panel_Imagen_AtenuacionRF},
      Lista_Parametros);
  connect(Generar_imagen, &QAction::triggered, this, [this] { Generar_imagenExecute(); });
  connect(GuardarImagen, &QAction::triggered, this, [this] { GuardarImagenExecute(); });
  connect(SpeedButton19, &QToolButton::clicked, this, [this] { SpeedButton19Click(); });
  connect(SpeedButton20, &QToolButton::clicked, this, [this] { SpeedButton20Click(); });

  connect(Lista_Canales, &QTreeWidget::itemClicked, this, [this] { Lista_CanalesClick(); });
  connect(Lista_Canales, &QTreeWidget::currentItemChanged, this, [this] { Lista_CanalesChange(); });
  auto* eventos = new Eventos_Lista(this, [this](QEvent::Type tipo) {
    if (tipo == QEvent::KeyPress) {
      Lista_CanalesKeyDown();
      Lista_CanalesKeyPress();
    } else {
      Lista_CanalesMouseDown();
    }
  });
  Lista_Canales->installEventFilter(eventos);
  Lista_Canales->viewport()->installEventFilter(eventos);
}

void TVentana_DataLogs::Generar_imagenExecute() {
  if (Modo == 2) {
    Modo_Anterior = 2;
    Modo = 0;
  } else if (Modo == 0) {
    Modo = 2;
  }
  CambiarModo(Modo);
}

void TVentana_DataLogs::GuardarImagenExecute() {
  for (;;) {
    QFrame* panel = nullptr;
    for (QFrame* p : {Panel_Imagen_Analogico, Panel_Imagen_Digital, Panel_Imagen_AttOptica,
                      Panel_Imagen_AtenuacionRF}) {
      if (!p->isHidden()) {
        panel = p;
        break;
      }
    }
    if (!panel) return;
    // The panel as drawn, at its own size, wherever the window lies.
    const QImage captura = panel->grab().toImage();
    Image_AuxGuardar->resize(panel->size());
    Image_AuxGuardar->setPixmap(QPixmap::fromImage(captura));

    std::string nombre = Dialogos_Programa().Guardar_Fichero(SaveDialog4);
    if (nombre.empty()) return;
    const int indice = SaveDialog4.indice_filtro;
    nombre = Nombre_Captura(nombre, indice);
    if (Existe_Nombre(nombre) &&
        Dialogos_Programa().Caja_Mensaje(Textos_DataLogs.Mensaje_Sobrescribir, "Aviso",
                                         Botones_Dialogo::Si_No,
                                         Icono_Dialogo::Aviso) != Respuesta_Dialogo::Si)
      continue;  // a new capture and a new name
    // The format follows the chosen entry, not the name.
    const bool escrito = indice != 1 && indice != 2 ? true : Guardar_Captura(captura, nombre, indice);
    if (!escrito) ShowMessage("Cannot create file \"" + nombre + "\"");
    return;
  }
}

void TVentana_DataLogs::Lista_CanalesClick() { Traer_Al_Frente(); }
void TVentana_DataLogs::Lista_CanalesKeyDown() { Traer_Al_Frente(); }
void TVentana_DataLogs::Lista_CanalesKeyPress() { Traer_Al_Frente(); }
void TVentana_DataLogs::Lista_CanalesMouseDown() { Traer_Al_Frente(); }
void TVentana_DataLogs::Lista_CanalesChange() { Traer_Al_Frente(); }

void TVentana_DataLogs::Traer_Al_Frente() {
  if (QMdiSubWindow* marco = Marco_De(this)) {
    marco->raise();
    if (QMdiArea* area = marco->mdiArea(); area && area->activeSubWindow() != marco)
      area->setActiveSubWindow(marco);
  } else {
    raise();
  }
}
