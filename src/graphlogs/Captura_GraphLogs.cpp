// Saving the shown graph as a picture: the panel with the graph and the marker panel, taken as
// drawn (no window is moved to take it), as a BMP or JPEG file named by the user.
#include <QFrame>
#include <QLabel>
#include <QPainter>

#include "Captura_Imagen.h"
#include "Dialogos.h"
#include "Ventana_GraphLogs.h"

QImage TVentana_GraphLogs::Capturar_Panel() {
  // Always the graph with its marker panel's place, 726 x 450: black there while the markers are
  // off and the panel is narrowed to the graph.
  QImage captura(726, 450, QImage::Format_RGB32);
  captura.fill(Qt::black);
  {
    QPainter g(&captura);
    g.drawImage(0, 0, PanelPrincipal->grab().toImage());
  }
  Image_AuxGuardar->resize(captura.size());
  Image_AuxGuardar->setPixmap(QPixmap::fromImage(captura));
  return captura;
}

void TVentana_GraphLogs::Guardar_como_imagenExecute() {
  for (;;) {
    const QImage captura = Capturar_Panel();
    std::string nombre = Dialogos_Programa().Guardar_Fichero(SaveDialog1);
    if (nombre.empty()) return;
    const int indice = SaveDialog1.indice_filtro == 2 ? 2 : 1;
    nombre = Nombre_Captura(nombre, indice);
    if (Existe_Nombre(nombre) &&
        Dialogos_Programa().Caja_Mensaje(Textos.Texto_Fichero_Existe, "Aviso", Botones_Dialogo::Si_No,
                                         Icono_Dialogo::Aviso) != Respuesta_Dialogo::Si)
      continue;  // captured again, and a new name asked
    if (!Guardar_Captura(captura, nombre, indice))
      Dialogos_Programa().Caja_Mensaje("Cannot create file \"" + nombre + "\"", "", Botones_Dialogo::Aceptar,
                                       Icono_Dialogo::Aviso);
    return;
  }
}

void TVentana_GraphLogs::SpeedButton4Click() {
  const QImage captura = Capturar_Panel();
  if (!Guardar_BMP(captura, "Image_AuxGuardar.bmp"))
    Dialogos_Programa().Caja_Mensaje("Cannot create file \"Image_AuxGuardar.bmp\"", "", Botones_Dialogo::Aceptar,
                                     Icono_Dialogo::Aviso);
}
