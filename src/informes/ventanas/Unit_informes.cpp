/*
 * Builds the data-log report chooser. Five radio buttons name the kinds of report. Four help
 * pictures each widen the window and open one help panel. Aceptar turns the index of the checked
 * button into Tipo_Informe and closes with QDialog::Accepted. Panels appear only through
 * Mostrar_Panel, which hides the other three. They close through BitBtn1Click, which is reached
 * from every close button, the first four radio buttons, a click on bare window and focus leaving
 * a panel. Cambiando_Paneles is set only inside Mostrar_Panel, so Foco_Cambiado does not take
 * focus moved by hiding a panel for the user leaving it.
 */
#include "Unit_informes.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "Aspecto.h"
#include "Comun_Informes.h"
#include "Dibujos_Informes.h"
#include "Comun_Progreso.h"
#include "Globales.h"
#include "Textos_Pantalla.h"

// Set by the constructor. Cleared by the destructor only while it still points at that window, so
// a newer instance is never cleared.
TVentana_Informes* Ventana_Informes = nullptr;

namespace {
// The list-only width. Every help panel needs the wider Ancho_Con_Ayuda: the widest ends at 56 +
// 449 = 505, past 355 but within 531.
constexpr int Ancho_Lista = 355;
constexpr int Ancho_Con_Ayuda = 531;
// The height stays 536 in both widths, because the lowest panel ends at 196 + 233 = 429.
constexpr int Alto = 536;

}  // namespace

TVentana_Informes::TVentana_Informes(QWidget* Owner)
    : QDialog(Owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  Ventana_Informes = this;
  setObjectName(QStringLiteral("Ventana_Informes"));
  setWindowTitle(QStringLiteral("Informes"));
  Poner_Fuente_Diseno(this);
  move(575, 122);

  Shape2 = Forma(this, QStringLiteral("Shape2"), QRect(9, 24, 312, 273), Color_Barras, 2, true);
  Label1 = Etiqueta(this, QStringLiteral("Label1"),
                    QStringLiteral("Seleccione el tipo de informe que desea realizar:"), QPoint(40, 18));
  // Like a group's title, the label covers the frame's line behind it.
  Label1->setAutoFillBackground(true);
  // These first texts are replaced through Texto_Ventana further down, except RadioButton5's,
  // which keeps this one.
  RadioButton1 = Opcion(this, "RadioButton1", "Informe Excel\xAE basico", QRect(40, 56, 193, 17));
  RadioButton2 = Opcion(this, "RadioButton2", "Informe Excel\xAE completo", QRect(40, 96, 193, 17));
  RadioButton3 = Opcion(this, "RadioButton3", "Informe XML", QRect(40, 136, 201, 17));
  RadioButton4 = Opcion(this, "RadioButton4", "Informe por tomas", QRect(40, 176, 193, 17));
  RadioButton5 = Opcion(this, "RadioButton5", "XML Outlet report", QRect(40, 224, 113, 17));
  // One pixmap is drawn once and shared by the four help pictures.
  const QPixmap ayuda = Dibujo_Ayuda(33);
  Image1 = Imagen_Pulsable(this, QStringLiteral("Image1"), QRect(256, 48, 33, 33), ayuda);
  Image2 = Imagen_Pulsable(this, QStringLiteral("Image2"), QRect(256, 88, 33, 33), ayuda);
  Image3 = Imagen_Pulsable(this, QStringLiteral("Image3"), QRect(256, 128, 33, 33), ayuda);
  Image7 = Imagen_Pulsable(this, QStringLiteral("Image7"), QRect(256, 168, 33, 33), ayuda);
  SpeedButton1 = Boton_Rapido(this, "SpeedButton1", "Aceptar", QRect(15, 440, 105, 38));
  SpeedButton2 = Boton_Rapido(this, "SpeedButton2", "Cancelar", QRect(210, 440, 105, 38));

  // Every sample drawing is made at this one size for the picture inside its panel.
  const QSize muestra(217, 185);
  // Each Panel_Ayuda brings back the panel with its memo, sample picture and close button, named
  // after the given object names. The four sets are copied into the members below.
  Panel_Ayuda basico = Crear_Panel_Ayuda(this, "Panel_Basico", "Memo1", "Image4", "BitBtn1", QRect(56, 80, 449, 233),
                                         Dibujo_Muestra(Muestra_Informe::Excel_Basico, muestra));
  Panel_Ayuda completo = Crear_Panel_Ayuda(this, "Panel_Completo", "Memo2", "Image5", "BitBtn2",
                                           QRect(56, 112, 449, 233),
                                           Dibujo_Muestra(Muestra_Informe::Excel_Completo, muestra));
  Panel_Ayuda xml = Crear_Panel_Ayuda(this, "Panel_XML", "Memo3", "Image6", "BitBtn3", QRect(56, 152, 449, 233),
                                      Dibujo_Muestra(Muestra_Informe::XML, muestra));
  Panel_Ayuda tomas = Crear_Panel_Ayuda(this, "Panel_Tomas", "Memo5", "Image8", "BitBtn4", QRect(55, 196, 449, 233),
                                        Dibujo_Muestra(Muestra_Informe::Por_Tomas, muestra));
  // Comma-separated assignments, one help panel per line, each filling four members.
  Panel_Basico = basico.Panel, Memo1 = basico.Memo, Image4 = basico.Imagen, BitBtn1 = basico.Cerrar;
  Panel_Completo = completo.Panel, Memo2 = completo.Memo, Image5 = completo.Imagen, BitBtn2 = completo.Cerrar;
  Panel_XML = xml.Panel, Memo3 = xml.Memo, Image6 = xml.Imagen, BitBtn3 = xml.Cerrar;
  Panel_Tomas = tomas.Panel, Memo5 = tomas.Memo, Image8 = tomas.Imagen, BitBtn4 = tomas.Cerrar;
  // The note under the complete workbook's sample, on the panel's own colour.
  Memo4 = Memo(Panel_Completo, QStringLiteral("Memo4"), QRect(224, 197, 169, 28));
  // No frame, no scroll bar and a viewport that paints nothing leave the panel's colour behind the
  // note. With no focus, tabbing skips it, and Foco_Cambiado never sees focus land on it.
  Memo4->setFrameShape(QFrame::NoFrame);
  Memo4->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo4->viewport()->setAutoFillBackground(false);
  Memo4->setFocusPolicy(Qt::NoFocus);

  // The chain runs through the first three radio buttons, then each help panel from its memo to
  // its close button, then the fourth radio button and its panel, then the fifth. The steps from a
  // memo to its own close button are not set here.
  setTabOrder(RadioButton1, RadioButton2);
  setTabOrder(RadioButton2, RadioButton3);
  setTabOrder(RadioButton3, Memo1);
  setTabOrder(BitBtn1, Memo2);
  setTabOrder(BitBtn2, Memo3);
  setTabOrder(BitBtn3, RadioButton4);
  setTabOrder(RadioButton4, Memo5);
  setTabOrder(BitBtn4, RadioButton5);

  // Each help picture opens only its own panel; see Image1Click to Image7Click.
  connect(Image1, &TImagen::Pulsada, this, &TVentana_Informes::Image1Click);
  connect(Image2, &TImagen::Pulsada, this, &TVentana_Informes::Image2Click);
  connect(Image3, &TImagen::Pulsada, this, &TVentana_Informes::Image3Click);
  connect(Image7, &TImagen::Pulsada, this, &TVentana_Informes::Image7Click);
  // All four close buttons share one handler, since closing any panel means the same narrow,
  // panel-free window.
  for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4})
    connect(b, &QPushButton::clicked, this, &TVentana_Informes::BitBtn1Click);
  connect(RadioButton1, &QRadioButton::clicked, this, &TVentana_Informes::RadioButton1Click);
  // The fourth radio button reuses the first one's handler. Both only close any open help.
  connect(RadioButton4, &QRadioButton::clicked, this, &TVentana_Informes::RadioButton1Click);
  connect(RadioButton2, &QRadioButton::clicked, this, &TVentana_Informes::RadioButton2Click);
  connect(RadioButton3, &QRadioButton::clicked, this, &TVentana_Informes::RadioButton3Click);
  // RadioButton5 has no handler of its own: choosing it leaves the window as it is.
  connect(SpeedButton1, &QToolButton::clicked, this, &TVentana_Informes::SpeedButton1Click);
  connect(SpeedButton2, &QToolButton::clicked, this, &TVentana_Informes::SpeedButton2Click);
  // A help panel that loses the focus to another control of the window closes.
  connect(qApp, &QApplication::focusChanged, this, &TVentana_Informes::Foco_Cambiado);

  // 1. The language's fonts.
  Poner_Fuentes_Idioma(this, Codigo_Idioma);
  // 2. Frame colour (set with the frame), the list-only size, no panel.
  setFixedSize(Ancho_Lista, Alto);
  // Matches the list-only width just set, because a shown panel would stick out past 355.
  for (QFrame* p : {Panel_Basico, Panel_Completo, Panel_XML, Panel_Tomas}) p->hide();
  // 3. Texts, then the memo lines.
  setWindowTitle(Texto_Ventana("Informes", "Reports"));
  Label1->setText(Texto_Ventana("Seleccione el tipo de informe que desea realizar:", "Select"));
  // Shrinks the label to its new text, so its filled background covers only that width of the
  // frame's top line.
  Label1->adjustSize();
  SpeedButton1->setText(Texto_Ventana("Aceptar", "OK"));
  SpeedButton2->setText(Texto_Ventana("Cancelar", "Cancel"));
  // Only the first three close buttons get the translated caption here.
  for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3}) b->setText(Texto_Ventana("Cerrar", "Close"));
  RadioButton1->setText(Texto_Ventana("Informe Excel\xAE b\xE1sico", " Excel\xAE report basic"));
  RadioButton2->setText(Texto_Ventana("Informe Excel\xAE completo", "Report Excel\xAE complete"));
  RadioButton3->setText(Texto_Ventana("Informe XML", "XML report"));
  RadioButton4->setText(Texto_Ventana("Informe por tomas", "Outlet report"));
  // Runs after every radio text is set, so each button is sized to its final caption.
  for (QWidget* w : std::initializer_list<QWidget*>{RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton5})
    Ensanchar_A_Su_Texto(w);

  // A line holding one space, placed between paragraphs of each help text.
  const QString separador = QStringLiteral(" ");
  Anadir_Lineas(
      Memo1,
      {Texto_Ventana("El informe Excel\xAE b\xE1sico genera un archivo en Excel\xAE con la informaci\xF3n "
                     "b\xE1sica de los LOGs que ha seleccionado de la lista.",
                     "It generates an Excel\xAE file with the basic information of the LOGs selected on the list."),
       separador,
       Texto_Ventana("En dicho informe aparecer\xE1 una serie de hojas Excel\xAE (una por cada LOG), y dentro de "
                     "cada hoja, un lista de canales en la que se indican el tipo de canal del que se trata, "
                     "as\xED como todos los par\xE1metros del mismo.",
                     "In this report you will see several Excel\xAE sheets (one for each LOG), and inside of every "
                     "sheet there will be a channel list indicating the kind of channel it is, as well as the "
                     "parameters of the same."),
       separador,
       Texto_Ventana("A continuaci\xF3n de la informaci\xF3n del canal, se listar\xE1n todas las tomas del LOG en "
                     "las que aparece ese canal, y todas las medidas de cada una.",
                     "After the channel information, all LOG wires that include this channel will be listed, as "
                     "well as the measures of each of them.")});
  Anadir_Lineas(
      Memo2,
      {Texto_Ventana("El informe Excel\xAE completo genera un archivo en Excel\xAE con la misma informaci\xF3n que "
                     "el informe b\xE1sico, pero con una presentaci\xF3n mejorada.",
                     "It generates an Excel\xAE file with the same information as the basic report, but with an "
                     "improved presentation."),
       separador,
       Texto_Ventana("Adem\xE1s, para cada medida, se muestran los iconos indicadores de la calidad de cada medida "
                     "y de cada toma.",
                     "Besides, every measure has its own icon indicating the quality of every measure and wire."),
       separador,
       Texto_Ventana("Si la aplicaci\xF3n tiene almacenada la informaci\xF3n de la empresa (ver Configuraci\xF3n "
                     "personal), en la cabecera de cada hoja Excel\xAE, aparecer\xE1 el logo de la empresa y la "
                     "informaci\xF3n de la misma.",
                     "If the application has stored the information of the company (see Personal Configuration) "
                     "in the headline of every Excel\xAE sheet, you will see the company logo and its "
                     "information.")});
  Anadir_Lineas(
      Memo3,
      {Texto_Ventana("El informe XML genera un archivo XML que podr\xE1 abrir bien con una la aplicaci\xF3n "
                     "Excel\xAE, o bien con la aplicaci\xF3n de hojas de c\xE1lculo de Open Office.",
                     "The XML Report generates a XML file that can be opened with an Excel\xAE application, as "
                     "well as with the spreadsheets application of Open Office."),
       separador,
       Texto_Ventana("En dicho informe se muestra la informaci\xF3n b\xE1sica de los LOGs que ha seleccionado de "
                     "la lista, ordenada de tal manera que cada LOG aparecer\xE1 en una hoja diferente.",
                     "In this report you can see the basic information of the LOGs selected on the list, "
                     "organized in a way that each LOG appears on a different sheet.")});
  // A single-line note, shown inside the complete workbook's panel under its sample.
  Anadir_Lineas(Memo4, {Texto_Ventana("Nota: este proceso puede durar unos minutos",
                                      "Note: this process can take some minutes")});
  Anadir_Lineas(Memo5, {Texto_Ventana("El informe por tomas genera un archivo en Excel\xAE con la informaci\xF3n "
                                      "de los LOGs que ha seleccionado de la lista, ordenados por tomas",
                                      "The outlet report generates an Excel\xAE file with the information of the "
                                      "selected LOGs organized by outlets.")});
}

TVentana_Informes::~TVentana_Informes() {
  // The focus moves while the controls are destroyed: the slot must not see a half-gone window.
  disconnect(qApp, &QApplication::focusChanged, this, &TVentana_Informes::Foco_Cambiado);
  // Only clears the global when it still points at this window.
  if (Ventana_Informes == this) Ventana_Informes = nullptr;
}

// Does not touch Tipo_Informe. That value changes only when Aceptar is pressed, so it holds the
// previous choice until then.
void TVentana_Informes::Preparar_Apertura() {
  setFixedSize(Ancho_Lista, Alto);
  Mostrar_Panel(nullptr);
  RadioButton1->setChecked(true);
}

void TVentana_Informes::Mostrar_Panel(QFrame* panel) {
  // Hiding a panel that holds the focus moves the focus elsewhere; that is not the user leaving it.
  Cambiando_Paneles = true;
  // Without the flag, hiding a panel that holds the focus while another opens would reach
  // Foco_Cambiado and then BitBtn1Click. That would narrow the window back to 355 just before the
  // new panel shows.
  for (QFrame* p : {Panel_Basico, Panel_Completo, Panel_XML, Panel_Tomas})
    if (p != panel) p->hide();
  // A null panel hides all four and shows none. This is how Preparar_Apertura and BitBtn1Click
  // close the help.
  if (panel) panel->show();
  // Cleared once the change is over, so the user's later focus moves are judged again.
  Cambiando_Paneles = false;
}

void TVentana_Informes::Image1Click() {
  // The width is set before the panel shows, so the panel spanning x 56 to 505 is not cut at 355.
  setFixedSize(Ancho_Con_Ayuda, Alto);
  Mostrar_Panel(Panel_Basico);
}

void TVentana_Informes::Image2Click() {
  setFixedSize(Ancho_Con_Ayuda, Alto);
  Mostrar_Panel(Panel_Completo);
}

void TVentana_Informes::Image3Click() {
  setFixedSize(Ancho_Con_Ayuda, Alto);
  Mostrar_Panel(Panel_XML);
}

void TVentana_Informes::Image7Click() {
  setFixedSize(Ancho_Con_Ayuda, Alto);
  Mostrar_Panel(Panel_Tomas);
}

// Shared by the four close buttons, the first four radio buttons, FormClick and Foco_Cambiado.
void TVentana_Informes::BitBtn1Click() {
  setFixedSize(Ancho_Lista, Alto);
  Mostrar_Panel(nullptr);
}

// Picking a kind of report closes any open help and does nothing else.
void TVentana_Informes::RadioButton1Click() { BitBtn1Click(); }
void TVentana_Informes::RadioButton2Click() { BitBtn1Click(); }
void TVentana_Informes::RadioButton3Click() { BitBtn1Click(); }
void TVentana_Informes::FormClick() { BitBtn1Click(); }

void TVentana_Informes::SpeedButton1Click() {
  // The array index is the report code. For example, with RadioButton3 checked the loop stops at i
  // = 2 and Tipo_Informe becomes 2. If none is checked, the previous value stays.
  const QRadioButton* opciones[] = {RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton5};
  for (int i = 0; i < 5; ++i)
    if (opciones[i]->isChecked()) {
      Tipo_Informe = i;
      break;
    }
  // Ends the modal run with QDialog::Accepted. The opener reads Tipo_Informe only then.
  done(QDialog::Accepted);
}

// Tipo_Informe is left as it was, since the caller reads nothing on rejection.
void TVentana_Informes::SpeedButton2Click() { done(QDialog::Rejected); }

// Only clicks that no control took reach the window itself.
void TVentana_Informes::mouseReleaseEvent(QMouseEvent* e) {
  QDialog::mouseReleaseEvent(e);
  // The release must be the left button and fall inside the window. A press that was dragged out
  // and released outside does not count.
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) FormClick();
}

void TVentana_Informes::Foco_Cambiado(QWidget* antes, QWidget* ahora) {
  // Ignores focus lost to nothing, focus moved to another window, and moves caused by
  // Mostrar_Panel itself. Switching to another window therefore leaves the help open.
  if (Cambiando_Paneles || !antes || !ahora || ahora->window() != this) return;
  // A panel closes only when it held the old focus and does not hold the new one, so moving
  // between a panel's own memo and close button keeps it open.
  for (QFrame* p : {Panel_Basico, Panel_Completo, Panel_XML, Panel_Tomas})
    if (p->isAncestorOf(antes) && !p->isAncestorOf(ahora)) {
      BitBtn1Click();
      return;
    }
}
