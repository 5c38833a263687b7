// The window's limit profile and the program's level unit.
#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>

#include "Dialogos.h"
#include "Fichero_Ini.h"
#include "Globales.h"
#include "Textos_Pantalla.h"
#include "Tipo_Limites.h"
#include "Ventana_DataLogs.h"

void TVentana_DataLogs::SeleccionarPerfilExecute() {
  // The names may have been edited since the window was made.
  for (int i = 0; i < 4; ++i) RadioButtons[i]->setText(A_Pantalla(Nombres_Perfiles[i]));
  PanelPerfiles->move(mapFromGlobal(QCursor::pos()));
  PanelPerfiles->show();
  PanelPerfiles->raise();
}

void TVentana_DataLogs::RadioButton1Click(QRadioButton* Sender) {
  if (!Sender || !Sender->isChecked()) return;
  // The digit that ends the button's name: RadioButton1 is profile 0.
  Indice_Perfil = Sender->objectName().right(1).toInt() - 1;
  SpeedButton1->setText(Sender->text());
}

void TVentana_DataLogs::CambiarPerfilExecute() {
  PanelPerfiles->hide();
  Lista_Canales->hide();
  Lista_Medidas->hide();
  Lista_Parametros->hide();
  // The verdicts on screen are not worked out again: the next selection shows the new profile's.
  // No outlet stays selected, so that selecting the same one again is a selection too.
  Tree_DataLogs->collapseAll();
  Tree_DataLogs->setCurrentItem(nullptr);
  if (!Fichero_Ini(Fichero_Configuracion).Escribir_Entero("Limites", "indice_perfil", Indice_Perfil))
    ShowMessage("Unable to write to " + Fichero_Configuracion);
}

void TVentana_DataLogs::ComboBox_UnidadesChange() {
  Indice_Unidades = ComboBox_Unidades->currentIndex();
  Actualizar_Medidas();
}
