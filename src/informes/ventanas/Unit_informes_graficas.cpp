/*
 * Builds the graph-log report chooser. Two radio buttons name the kinds, and two help pictures
 * enlarge the window in both directions to show one help panel. Aceptar stores 0 or 2 in
 * Tipo_Informe and closes with QDialog::Accepted. Mostrar_Panel hides whichever panel it is not
 * given. BitBtn2Click, reached from both close buttons and both radio buttons, brings back the
 * list-only size with no panel. Focus changes and clicks on bare window are not watched, so a
 * panel stays open until one of those controls, or Preparar_Apertura, closes it.
 */
#include "Unit_informes_graficas.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "Aspecto.h"
#include "Comun_Informes.h"
#include "Dibujos_Informes.h"
#include "Comun_Progreso.h"
#include "Globales.h"

// Set by the constructor. Cleared by the destructor only while it still points at that window.
TVentana_InformesGraficas* Ventana_InformesGraficas = nullptr;

namespace {
// List-only 355 × 217. With help the window grows to 515 × 371, because the lower panel spans x 57
// to 506 and y 106 to 339.
constexpr int Ancho_Lista = 355;
constexpr int Alto_Lista = 217;
constexpr int Ancho_Con_Ayuda = 515;
constexpr int Alto_Con_Ayuda = 371;
}  // namespace

TVentana_InformesGraficas::TVentana_InformesGraficas(QWidget* Owner)
    : QDialog(Owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  Ventana_InformesGraficas = this;
  setObjectName(QStringLiteral("Ventana_InformesGraficas"));
  setWindowTitle(QStringLiteral("Informes"));
  Poner_Fuente_Diseno(this);
  move(192, 108);

  Shape2 = Forma(this, QStringLiteral("Shape2"), QRect(9, 24, 312, 105), Color_Barras, 2, true);
  Label1 = Etiqueta(this, QStringLiteral("Label1"),
                    QStringLiteral("Seleccione el tipo de informe que desea realizar:"), QPoint(40, 18));
  Label1->setAutoFillBackground(true);
  // There is no RadioButton2. The two buttons keep the names RadioButton1 and RadioButton3.
  RadioButton1 = Opcion(this, "RadioButton1", "Informe Excel\xAE", QRect(40, 56, 193, 17));
  RadioButton3 = Opcion(this, "RadioButton3", "Informe XML", QRect(40, 96, 201, 17));
  const QPixmap ayuda = Dibujo_Ayuda(33);
  Image1 = Imagen_Pulsable(this, QStringLiteral("Image1"), QRect(256, 48, 33, 33), ayuda);
  Image2 = Imagen_Pulsable(this, QStringLiteral("Image2"), QRect(256, 88, 33, 33), ayuda);
  SpeedButton1 = Boton_Rapido(this, "SpeedButton1", "Aceptar", QRect(15, 136, 105, 38));
  SpeedButton2 = Boton_Rapido(this, "SpeedButton2", "Cancelar", QRect(199, 136, 105, 38));
  const QSize muestra(217, 185);
  Panel_Ayuda excel = Crear_Panel_Ayuda(this, "Panel_Excel", "Memo1", "Image4", "BitBtn1", QRect(57, 80, 449, 233),
                                        Dibujo_Muestra(Muestra_Informe::Excel_Graficas, muestra));
  Panel_Ayuda xml = Crear_Panel_Ayuda(this, "Panel_XML", "Memo2", "Image3", "BitBtn2", QRect(57, 106, 449, 233),
                                      Dibujo_Muestra(Muestra_Informe::XML_Graficas, muestra));
  Panel_Excel = excel.Panel, Memo1 = excel.Memo, Image4 = excel.Imagen, BitBtn1 = excel.Cerrar;
  Panel_XML = xml.Panel, Memo2 = xml.Memo, Image3 = xml.Imagen, BitBtn2 = xml.Cerrar;

  // Tab order goes from the radio buttons into the Excel panel, then from its close button into
  // the XML panel.
  setTabOrder(RadioButton1, RadioButton3);
  setTabOrder(RadioButton3, Memo1);
  setTabOrder(BitBtn1, Memo2);

  connect(Image1, &TImagen::Pulsada, this, &TVentana_InformesGraficas::Image1Click);
  connect(Image2, &TImagen::Pulsada, this, &TVentana_InformesGraficas::Image2Click);
  connect(RadioButton1, &QRadioButton::clicked, this, &TVentana_InformesGraficas::RadioButton1Click);
  connect(RadioButton3, &QRadioButton::clicked, this, &TVentana_InformesGraficas::RadioButton3Click);
  // Both close buttons share BitBtn2Click, whatever panel they sit on.
  for (QPushButton* b : {BitBtn1, BitBtn2})
    connect(b, &QPushButton::clicked, this, &TVentana_InformesGraficas::BitBtn2Click);
  connect(SpeedButton1, &QToolButton::clicked, this, &TVentana_InformesGraficas::SpeedButton1Click);
  connect(SpeedButton2, &QToolButton::clicked, this, &TVentana_InformesGraficas::SpeedButton2Click);

  // Frame colour (set with the frame), the list-only size, no panel; then fonts and texts.
  setFixedSize(Ancho_Lista, Alto_Lista);
  Mostrar_Panel(nullptr);
  Poner_Fuentes_Idioma(this, Codigo_Idioma);
  setWindowTitle(Texto_Ventana("Informes", "Reports"));
  Label1->setText(Texto_Ventana("Seleccione el tipo de informe que desea realizar:", "Select"));
  Label1->adjustSize();
  SpeedButton1->setText(Texto_Ventana("Aceptar", "OK"));
  SpeedButton2->setText(Texto_Ventana("Cancelar", "Cancel"));
  for (QPushButton* b : {BitBtn1, BitBtn2}) b->setText(Texto_Ventana("Cerrar", "Close"));
  // Replaces the design-time caption in the chosen language.
  RadioButton1->setText(Texto_Ventana("Informe Excel\xAE", "Report Excel\xAE"));
  RadioButton3->setText(Texto_Ventana("Informe XML", "XML report"));
  // Runs after the captions are set, so each radio button fits its final text.
  for (QWidget* w : std::initializer_list<QWidget*>{RadioButton1, RadioButton3}) Ensanchar_A_Su_Texto(w);

  // A one-space line between the paragraphs of each help text.
  const QString separador = QStringLiteral(" ");
  Anadir_Lineas(
      Memo1,
      {Texto_Ventana("Genera un archivo Excel\xAE en el que aparece una gr\xE1" "fica en cada hoja.",
                     "Generates an Excel File\xAE where you can find a graph in every sheet."),
       separador,
       Texto_Ventana("Adem\xE1s, se mostrar\xE1 la informaci\xF3n del canal, la frecuencia y las medidas "
                     "realizadas.",
                     "Besides, you can find the channel information, the frequency and the executed measures."),
       separador,
       Texto_Ventana("Si la aplicaci\xF3n tiene almacenada la informaci\xF3n de la empresa (ver Configuraci\xF3n "
                     "personal), en la cabecera de cada hoja Excel\xAE, aparecer\xE1 el logo de la empresa y la "
                     "informaci\xF3n de la misma.",
                     "If the application has stored the Company information (see Personal Configuration) in the "
                     "headline of every Excel sheet\xAE, you will see the company logo and its information.")});
  Anadir_Lineas(
      Memo2,
      {Texto_Ventana("El informe XML genera un archivo XML que podr\xE1 abrir bien con una la aplicaci\xF3n "
                     "Excel\xAE, o bien con la aplicaci\xF3n de hojas de c\xE1lculo de Open Office.",
                     "Generates a XML file that can be opened with an Excel application or with the spreadsheets "
                     "application of Open Office."),
       separador,
       Texto_Ventana("En dicho informe aparecen los datos de cada gr\xE1" "fica en hojas diferentes. No se "
                     "generan las gr\xE1" "ficas autom\xE1ticamente, sino que exportan los valores de frecuencia "
                     "y de nivel de las gr\xE1" "ficas seleccionadas.",
                     "In this report you can see the data of each graph in different sheets. The graphs are not "
                     "generated automatically; it exports the frequency values and the level values of the "
                     "selected graphs.")});
}

// Only clears the global when it still points at this window.
TVentana_InformesGraficas::~TVentana_InformesGraficas() {
  if (Ventana_InformesGraficas == this) Ventana_InformesGraficas = nullptr;
}

// Leaves Tipo_Informe alone. It changes only when Aceptar is pressed.
void TVentana_InformesGraficas::Preparar_Apertura() {
  setFixedSize(Ancho_Lista, Alto_Lista);
  Mostrar_Panel(nullptr);
  RadioButton1->setChecked(true);
}

// With nullptr both panels are hidden. Given a panel, only the other one is hidden.
void TVentana_InformesGraficas::Mostrar_Panel(QFrame* panel) {
  for (QFrame* p : {Panel_Excel, Panel_XML})
    if (p != panel) p->hide();
  if (panel) panel->show();
}

// The size grows before the panel shows, so nothing of it is cut at 355 × 217.
void TVentana_InformesGraficas::Image1Click() {
  setFixedSize(Ancho_Con_Ayuda, Alto_Con_Ayuda);
  Mostrar_Panel(Panel_Excel);
}

void TVentana_InformesGraficas::Image2Click() {
  setFixedSize(Ancho_Con_Ayuda, Alto_Con_Ayuda);
  Mostrar_Panel(Panel_XML);
}

// Reached from both close buttons and both radio buttons.
void TVentana_InformesGraficas::BitBtn2Click() {
  setFixedSize(Ancho_Lista, Alto_Lista);
  Mostrar_Panel(nullptr);
}

void TVentana_InformesGraficas::RadioButton1Click() { BitBtn2Click(); }
void TVentana_InformesGraficas::RadioButton3Click() { BitBtn2Click(); }

void TVentana_InformesGraficas::SpeedButton1Click() {
  // The second kind is stored as 2, the same code the data-log chooser gives its third radio
  // button. If neither button is checked, the previous value stays.
  if (RadioButton1->isChecked()) Tipo_Informe = 0;
  else if (RadioButton3->isChecked()) Tipo_Informe = 2;
  done(QDialog::Accepted);
}

// Tipo_Informe is left untouched on rejection.
void TVentana_InformesGraficas::SpeedButton2Click() { done(QDialog::Rejected); }
