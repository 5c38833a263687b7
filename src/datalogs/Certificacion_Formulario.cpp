// The certification mode's controls on the data-log window: its tool bar, the detail panel with
// its lists and the guide with its steps. They are built here with their design places, columns
// and fixed Spanish texts; the view switch shows and resets them, and the certification itself
// fills them.
#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include "Aspecto.h"
#include "Comun_Informes.h"
#include "Controles_DataLogs.h"
#include "Iconos_DataLogs.h"
#include "Textos_Pantalla.h"
#include "Ventana_DataLogs.h"

namespace {
constexpr uint32_t Color_Guia = 0x2731EF;

QWidget* Pagina(QTabWidget* paginas, const char* nombre, const char* titulo) {
  auto* p = Nombrado(new QWidget(paginas), QString::fromLatin1(nombre));
  paginas->addTab(p, A_Pantalla(titulo));
  return p;
}

QStringList Columnas(std::initializer_list<const char*> titulos) {
  QStringList l;
  for (const char* t : titulos) l << A_Pantalla(t);
  return l;
}
}  // namespace

void TVentana_DataLogs::Crear_Certificacion() {
  // The certification tool bar.
  ToolBar_ICT = Panel(this, "ToolBar_ICT", {0, 53, 1230, 53});
  Panel_BotonesICT = Panel(ToolBar_ICT, "Panel_BotonesICT", {0, 0, 1230, 53});
  BotonWord = Boton(Panel_BotonesICT, "BotonWord", {4, 4, 70, 45});
  BotonWord->setText(A_Pantalla("Word\xAE"));
  BotonWord->setIcon(Icono_Glifo(Glifo::Word));
  BotonFenitel = Boton(Panel_BotonesICT, "BotonFenitel", {78, 4, 70, 45});
  BotonFenitel->setText(QStringLiteral("Fenitel"));
  SpeedButton3 = Boton(Panel_BotonesICT, "SpeedButton3", {152, 4, 70, 45});
  SpeedButton3->setText(QStringLiteral("Fenie"));
  SpeedButton9 = Boton(Panel_BotonesICT, "SpeedButton9", {226, 4, 70, 45});
  SpeedButton9->setText(QStringLiteral("Fempa"));
  Boton_Medidas = Boton(Panel_BotonesICT, "Boton_Medidas", {300, 4, 150, 45});
  Boton_Medidas->setText(QStringLiteral("Volver a modo medidas"));
  Boton_Medidas->setIcon(Icono_Glifo(Glifo::Volver));
  connect(Boton_Medidas, &QToolButton::clicked, this, [this] { Boton_MedidasClick(); });
  Label_TipoInforme = Rotulo(Panel_BotonesICT, "Label_TipoInforme", "ICT", {470, 8, 120, 16});
  Label_NumRamales = Rotulo(Panel_BotonesICT, "Label_NumRamales", "", {470, 28, 120, 16});
  ToolBar_ICT->hide();

  // The narrow button beside the tree that slides the detail panel open.
  BotonICT = Boton(this, "BotonICT", {216, 160, 16, 434});
  BotonICT->setToolButtonStyle(Qt::ToolButtonIconOnly);
  BotonICT->setIcon(Icono_Glifo(Glifo::Abrir_Panel));
  BotonICT->hide();

  // The detail panel: the installation and the lists of the report.
  Panel_ICT = Panel(this, "Panel_ICT", {216, 158, 543, 435});
  GroupBox3 = Nombrado(new QGroupBox(A_Pantalla("Informaci\xF3n ICT:"), Panel_ICT), "GroupBox3");
  GroupBox3->setGeometry(8, 4, 500, 56);
  Rotulo(GroupBox3, "Label_Ramales_ICT", "N\xFAmero de ramales:", {8, 24, 120, 18});
  Edit_NumRamales = Campo(GroupBox3, "Edit_NumRamales", {130, 22, 40, 22});
  Rotulo(GroupBox3, "Label_Parabolas_ICT", "Sistema de captaci\xF3n de se\xF1" "ales sat\xE9lite:",
         {180, 24, 250, 18});
  Edit_Parabolas = Campo(GroupBox3, "Edit_Parabolas", {436, 22, 50, 22});
  SpeedButton6 = Boton(Panel_ICT, "SpeedButton6", {514, 4, 24, 56});
  SpeedButton6->setToolButtonStyle(Qt::ToolButtonIconOnly);
  SpeedButton6->setIcon(Icono_Glifo(Glifo::Cerrar_Panel));
  connect(SpeedButton6, &QToolButton::clicked, this, [this] { SpeedButton6Click(); });

  PageControl1 = Nombrado(new QTabWidget(Panel_ICT), "PageControl1");
  PageControl1->setGeometry(8, 66, 527, 361);
  const QRect dentro(4, 4, 513, 320);
  Lista_Amplis = Lista_Informe(
      Pagina(PageControl1, "TabSheet_Amplis", "Se\xF1" "ales en los amplificadores"), "Lista_Amplis",
      dentro,
      Columnas({"Tipo se\xF1" "al", "Banda/Canal", "Frecuencia", "Medida", "Entrada amplificador",
                "Salida amplificador"}));
  auto* terrestre = Nombrado(new QTabWidget(Pagina(PageControl1, "TabSheet_Terrestre",
                                                   "Se\xF1" "ales banda terrestre")),
                             "PageControl3");
  terrestre->setGeometry(0, 0, 521, 332);
  const QRect interior(4, 4, 505, 290);
  Lista_NivelTomasTerrestre = Lista_Informe(
      Pagina(terrestre, "TabSheet_NivelTomas", "Niveles de se\xF1" "al en tomas"),
      "Lista_NivelTomasTerrestre", interior,
      Columnas({"Tipo se\xF1" "al", "Canal", "Frecuencia", "Medida"}));
  Lista_BERTomasTerrestre =
      Lista_Informe(Pagina(terrestre, "TabSheet_BERTomas", "BER en tomas"),
                    "Lista_BERTomasTerrestre", interior, Columnas({"Frecuencia"}));
  PageControl2 = Nombrado(new QTabWidget(Pagina(PageControl1, "TabSheet_Satelite",
                                                "Se\xF1" "ales banda sat\xE9lite")),
                          "PageControl2");
  PageControl2->setGeometry(0, 0, 521, 332);
  Lista_NivelSatelite =
      Lista_Informe(Pagina(PageControl2, "TabSheet_NivelSat", "Niveles de se\xF1" "al"),
                    "Lista_NivelSatelite", interior, Columnas({"Frecuencia"}));
  Lista_BERSatelite = Lista_Informe(Pagina(PageControl2, "TabSheet_BERSat", "BER"),
                                    "Lista_BERSatelite", interior, Columnas({"Frecuencia"}));
  Lista_AtenuacionFO = Lista_Informe(
      Pagina(PageControl1, "TabSheet_FO", "Atenuaci\xF3n \xF3ptica"), "Lista_AtenuacionFO", dentro,
      Columnas({"Vertical", "Longitud onda", "Atenuaci\xF3n Mejor Caso", "Atenuaci\xF3n Peor Caso"}));
  Panel_ICT->hide();

  // The guide ("ICT WIZARD") with its steps.
  Panel_GuiaICT = Panel(this, "Panel_GuiaICT", {760, 56, 377, 553});
  Shape7 = Forma(Panel_GuiaICT, "Shape7", {0, 0, 377, 553}, Color_Guia, 2, true);
  Label23 = Rotulo(Panel_GuiaICT, "Label23", "ICT WIZARD", {12, 8, 353, 20});
  struct Paso {
    const char* panel;
    QFrame** destino;
  };
  const Paso pasos[] = {{"Panel_Paso1", &Panel_Paso1}, {"Panel_Paso2", &Panel_Paso2},
                        {"Panel_Paso3", &Panel_Paso3}, {"Panel_Paso3B", &Panel_Paso3B},
                        {"Panel_Paso4B", &Panel_Paso4B}};
  const char* imagenes[] = {"Image_Paso1", "Image_Paso2", "Image_Paso3", "Image_Paso3B",
                            "Image_Paso4B"};
  for (int i = 0; i < 5; ++i) {
    *pasos[i].destino = Panel(Panel_GuiaICT, pasos[i].panel, {8, 34 + 84 * i, 361, 80});
    Imagenes_Paso[i] = Nombrado(new QLabel(*pasos[i].destino), QString::fromLatin1(imagenes[i]));
    Imagenes_Paso[i]->setGeometry(330, 4, 24, 24);
  }
  Panel_Entradas = Panel(Panel_Paso1, "Panel_Entradas", {0, 30, 320, 46});
  Panel_AUTO = Panel(Panel_Paso3, "Panel_AUTO", {250, 40, 100, 36});
  Panel_AUTOB = Panel(Panel_Paso4B, "Panel_AUTOB", {250, 40, 100, 36});
  QFrame* fibra = Panel(Panel_GuiaICT, "Panel_FO", {8, 454, 361, 90});
  const char* casillas[] = {"CheckBox_Paso1", "CheckBox_Paso2", "CheckBox_Paso3",
                            "CheckBox_Paso3B", "CheckBox_Paso4B", "CheckBox_FO"};
  QWidget* padres[] = {Panel_Paso1, Panel_Paso2, Panel_Paso3, Panel_Paso3B, Panel_Paso4B, fibra};
  for (int i = 0; i < 6; ++i) {
    Casillas_Guia[i] = Nombrado(new QCheckBox(padres[i]), QString::fromLatin1(casillas[i]));
    Casillas_Guia[i]->setGeometry(8, 4, 320, 40);
  }
  for (int n = 13; n <= 22; ++n)
    Rotulo(Panel_GuiaICT, QStringLiteral("Label%1").arg(n).toLatin1().constData(), "",
           {0, 0, 0, 0})->hide();
  for (const char* memo : {"Memo1", "Memo7", "Memo8", "Memo10", "Memo12", "Memo16", "Memo17"})
    Memo(Panel_GuiaICT, QString::fromLatin1(memo), {0, 0, 0, 0})->hide();
  for (const char* imagen : {"Image1", "Image4", "Image5", "Image6", "Image8", "Image9", "Image12",
                             "Image13"})
    Nombrado(new QLabel(Panel_GuiaICT), QString::fromLatin1(imagen))->setGeometry(0, 0, 0, 0);
  Panel_GuiaICT->hide();

  // What the constructor gives them: colours of the guide and the step boxes' texts.
  QPalette p = Label23->palette();
  p.setColor(QPalette::WindowText, Color_Windows(Color_Guia));
  Label23->setPalette(p);
  const char* textos[] = {
      "Cuando haya terminado de marcar todas las tomas correspondientes a las entradas de la "
      "cabecera, marque",
      "Cuando haya terminado de marcar todas las tomas correspondientes a las salidas de la "
      "cabecera, marque",
      "Cuando haya terminado de marcar todas las tomas correspondientes a la mejor y peor toma, "
      "marque",
      "Cuando haya terminado de marcar todas las tomas correspondientes a la salida del simulador "
      "de FI, marque",
      "Cuando haya terminado de marcar todas las tomas correspondientes a la mejor y peor toma, "
      "marque",
      "Cuando haya terminado de marcar todas las tomas correspondientes a atenuaci\xF3n \xF3ptica, "
      "marque"};
  // Check boxes have no word wrap of their own: the caption is broken into lines at blanks.
  for (int i = 0; i < 6; ++i) {
    const QFontMetrics m(Casillas_Guia[i]->font());
    QString linea, texto;
    for (const QString& palabra : A_Pantalla(textos[i]).split(' ')) {
      const QString prueba = linea.isEmpty() ? palabra : linea + ' ' + palabra;
      if (!linea.isEmpty() && m.horizontalAdvance(prueba) > 290) {
        texto += linea + '\n';
        linea = palabra;
      } else {
        linea = prueba;
      }
    }
    Casillas_Guia[i]->setText(texto + linea);
  }
  for (const char* nombre : {"Image8", "Image9", "Image12", "Image13"})
    Panel_GuiaICT->findChild<QLabel*>(nombre)->hide();
}
