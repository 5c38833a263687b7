// The certification mode's controls on the data-log window: its tool bar, the detail panel with
// its lists and the guide with its steps. They are built here with their design places, columns
// and fixed Spanish texts; the view switch shows and resets them, and the certification itself
// fills them.
#include <QAction>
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
// Used for the guide's frame and for its title text, which gets it through Color_Windows.
constexpr uint32_t Color_Guia = 0x2731EF;
constexpr uint32_t Color_Fondo_Guia = 0xFFFFFF;

// A button that runs an action and is enabled with it.
void Llevar_Accion(QToolButton* boton, QAction* accion) {
  // The click runs the action. The changed signal keeps the button's enabled state following the
  // action, and the last line copies the current state, since changed fires only on later changes.
  QObject::connect(boton, &QToolButton::clicked, accion, &QAction::trigger);
  QObject::connect(accion, &QAction::changed, boton, [boton, accion] { boton->setEnabled(accion->isEnabled()); });
  boton->setEnabled(accion->isEnabled());
}

// Each call appends a named page as the next tab, so tabs appear in the order of the calls.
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

// Builds every certification control once and leaves them hidden: tool bar, side button, detail
// panel and guide. Each widget gets an object name, since the certification mode and the later
// lookups here find some of them by name. Exports reach their actions through the connections made
// here.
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
  Rotulo(Panel_BotonesICT, "Label_TextoTipoInforme", "Tipo informe: ", {470, 8, 90, 16});
  Label_TipoInforme = Rotulo(Panel_BotonesICT, "Label_TipoInforme", "ICT", {560, 8, 60, 16});
  Rotulo(Panel_BotonesICT, "Label_TextoNumRamales", "N\xBA ramales: ", {470, 28, 90, 16});
  Label_NumRamales = Rotulo(Panel_BotonesICT, "Label_NumRamales", "", {560, 28, 60, 16});
  // Hidden until the view switch shows it; the other certification controls below end hidden too.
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
  // Lists on the main pages fill their page with 4 pixels at the top left.
  const QRect dentro(4, 4, 513, 320);
  Lista_Amplis = Lista_Informe(
      Pagina(PageControl1, "TabSheet_Amplis", "Se\xF1" "ales en los amplificadores"), "Lista_Amplis",
      dentro,
      Columnas({"Tipo se\xF1" "al", "Banda/Canal", "Frecuencia", "Medida", "Entrada amplificador",
                "Salida amplificador"}));
  // The terrestre tab widget is kept only by its object name "PageControl3", under which
  // Crear_Modo_Certificacion finds it; renaming it leaves the mode with null.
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
  // The page name "TabSheet_FO" is also looked up by Crear_Modo_Certificacion.
  Lista_AtenuacionFO = Lista_Informe(
      Pagina(PageControl1, "TabSheet_FO", "Atenuaci\xF3n \xF3ptica"), "Lista_AtenuacionFO", dentro,
      Columnas({"Vertical", "Longitud onda", "Atenuaci\xF3n Mejor Caso", "Atenuaci\xF3n Peor Caso"}));
  Panel_ICT->hide();

  // The guide ("ICT WIZARD"): its step panels lie one over the other, each a little below the
  // one before (the mode places the one in front), with a header strip (step, title, tick), the
  // instructions, and the box to tick when the step is done.
  Panel_GuiaICT = Panel(this, "Panel_GuiaICT", {760, 56, 377, 553});
  Shape7 = Forma(Panel_GuiaICT, "Shape7", {0, 0, 377, 553}, Color_Guia, 2, true);
  Label23 = Rotulo(Panel_GuiaICT, "Label23", "ICT WIZARD", {12, 8, 353, 20});
  // All eight step panels are created in this same rectangle inside the guide.
  const QRect pagina(8, 34, 361, 511);
  struct Paso {
    const char* panel;
    QFrame** destino;
    const char* numero;
    const char* titulo;
  };
  // Order matters: the first five entries match imagenes and get a tick image by index.
  // Casillas_Guia uses its own order, with Panel_FO as box 5. The two end panels have no step
  // number, so their title starts at 8 instead of 62.
  const Paso pasos[] = {{"Panel_Paso1", &Panel_Paso1, "1", "Entrada de la cabecera"},
                        {"Panel_Paso2", &Panel_Paso2, "2", "Salida de la cabecera"},
                        {"Panel_Paso3", &Panel_Paso3, "3", "Mejor y peor toma"},
                        {"Panel_Paso3B", &Panel_Paso3B, "3", "Salida simulador FI"},
                        {"Panel_Paso4B", &Panel_Paso4B, "4", "Mejor y peor toma"},
                        {"Panel_FO", &Panel_FO, "4", "Atenuaci\xF3n fibra \xF3ptica"},
                        {"Panel_FIN", &Panel_FIN, nullptr, "\xA1LISTO!"},
                        {"Panel_FINB", &Panel_FINB, nullptr, "\xA1LISTO!"}};
  const char* imagenes[] = {"Image_Paso1", "Image_Paso2", "Image_Paso3", "Image_Paso3B",
                            "Image_Paso4B"};
  for (int i = 0; i < 8; ++i) {
    const Paso& paso = pasos[i];
    // Writing through destino sets the window member for each step panel as it is made.
    QFrame* p = *paso.destino = Panel(Panel_GuiaICT, paso.panel, pagina);
    p->setFrameShape(QFrame::Box);
    p->setAutoFillBackground(true);
    Poner_Color(p, Color_Fondo_Guia);
    QFrame* cabecera = Panel(p, (std::string(paso.panel) + "_Cabecera").c_str(), {1, 1, 359, 26});
    cabecera->setAutoFillBackground(true);
    Poner_Color(cabecera, Color_Barras, true);
    if (paso.numero) {
      Rotulo(cabecera, (std::string(paso.panel) + "_Paso").c_str(), "Paso", {6, 5, 30, 16});
      QLabel* numero = Rotulo(cabecera, (std::string(paso.panel) + "_Numero").c_str(), paso.numero,
                              {36, 2, 20, 22});
      Poner_Fuente_Etiqueta(numero, 18, true);
    }
    QLabel* titulo = Rotulo(cabecera, (std::string(paso.panel) + "_Titulo").c_str(), paso.titulo,
                            {paso.numero ? 62 : 8, 5, 260, 16});
    Poner_Fuente_Etiqueta(titulo, 12, true);
    // Only the first five steps get a hidden tick image in the header's right end.
    if (i < 5) {
      Imagenes_Paso[i] = Nombrado(new QLabel(cabecera), QString::fromLatin1(imagenes[i]));
      Imagenes_Paso[i]->setGeometry(330, 1, 24, 24);
      Imagenes_Paso[i]->setPixmap(Icono_Estado(0).pixmap(20, 20));
      Imagenes_Paso[i]->hide();
    }
    // Only Panel_Paso1 is left visible inside the guide.
    if (i > 0) p->hide();
  }
  // The instructions of each step, a line each as written.
  auto instrucciones = [](QWidget* padre, const char* nombre, int arriba,
                          std::initializer_list<const char*> lineas) {
    QStringList l;
    for (const char* t : lineas) l << A_Pantalla(t);
    // One line each, as written, in a font a little smaller than the form's.
    QFont letra;
    letra.setPixelSize(10);
    // Height is line spacing times the number of lines plus 12; with a line spacing of 13, eight
    // lines give 116. The lambda returns the memo's bottom edge in its parent's coordinates.
    const int alto = QFontMetrics(letra).lineSpacing() * static_cast<int>(l.size()) + 12;
    QPlainTextEdit* m = Memo(padre, QString::fromLatin1(nombre), {6, arriba, 349, alto});
    m->setFont(letra);
    m->setFrameShape(QFrame::NoFrame);
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Anadir_Lineas(m, l);
    return arriba + alto;
  };
  const char* derecho = "Seleccione la toma que desee y pulsar el bot\xF3n derecho del rat\xF3n.";
  const char* deshacer = "Para deshacer una selecci\xF3n, pulse el bot\xF3n derecho del rat\xF3n ";
  const char* deshacer_2 = "sobre la toma marcada.";
  Panel_Entradas = Panel(Panel_Paso1, "Panel_Entradas", {0, 30, 361, 190});
  // Panel_Entradas sits 30 below the top of Panel_Paso1, so adding 30 turns the memo's bottom into
  // Panel_Paso1 coordinates.
  const int debajo_1 = 30 + instrucciones(Panel_Entradas, "Memo_Paso1", 0,
                {"Seleccione la(s) toma(s) correspondiente(s) a la(s) ", "entrada(s) de la cabecera.",
                 derecho, "Puede seleccionar varias tomas como entradas de la cabecera (por ",
                 "ejemplo, para instalaciones con varias antenas).",
                 "Para ello, repita el paso anterior con todas las tomas que desee.", deshacer,
                 deshacer_2});
  Panel_Salidas = Panel(Panel_Paso2, "Panel_Salidas", {0, 30, 361, 190});
  const int debajo_2 = 30 + instrucciones(Panel_Salidas, "Memo_Paso2", 0,
                {"Seleccione la(s) toma(s) correspondiente(s) a la(s) ", "salida(s) de la cabecera.",
                 derecho, "Puede seleccionar varias tomas como salida de la cabecera ",
                 "Para ello, repita el paso anterior con todas las tomas que desee.", deshacer,
                 deshacer_2});
  const std::initializer_list<const char*> mejor_peor = {
      "Seleccione las tomas correspondientes a la mejor y peor ", "toma de la instalaci\xF3n.",
      "Seleccione la toma que desee y pulse el bot\xF3n derecho del rat\xF3n."};
  // debajo from step 3 is reused for step 4B, whose memo has the same lines at the same top and so
  // the same height.
  int debajo = instrucciones(Panel_Paso3, "Memo_Paso3", 30, mejor_peor);
  Panel_AUTO = Panel(Panel_Paso3, "Panel_AUTO", {0, debajo + 4, 361, 100});
  instrucciones(Panel_Paso4B, "Memo_Paso4B", 30, mejor_peor);
  Panel_AUTOB = Panel(Panel_Paso4B, "Panel_AUTOB", {0, debajo + 4, 361, 100});
  const char* botones_auto[] = {"SpeedButton8", "SpeedButton8B"};
  int k = 0;
  // Both automatic panels get the same text and a button below it that runs MejorPeorToma.
  for (QFrame* automatico : {Panel_AUTO, Panel_AUTOB}) {
    const int fin = instrucciones(automatico, k == 0 ? "Memo_AUTO" : "Memo_AUTOB", 0,
                                  {"Si lo desea, la aplicaci\xF3n puede sugerirle cual es la ",
                                   "mejor y la peor toma de la lista.", "Para ello, pulse el bot\xF3n:"});
    QToolButton* b = Boton(automatico, botones_auto[k++], {20, fin + 2, 320, 30});
    b->setAutoRaise(false);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setText(QStringLiteral("Deteccion automatica mejor y peor toma"));
    connect(b, &QToolButton::clicked, MejorPeorToma, &QAction::trigger);
  }
  const int debajo_3B = instrucciones(Panel_Paso3B, "Memo_Paso3B", 30,
                {"Seleccione la(s) toma(s) correspondiente(s) a la salida ", "del simulador de FI",
                 derecho, "Puede seleccionar varias tomas como salidas del simulador FI"});
  const int debajo_FO = instrucciones(Panel_FO, "Memo_FO", 30,
                {"Seleccione la(s) toma(s) correspondientes a las medidas ",
                 "de atenuaci\xF3n de todas las verticales de la edificaci\xF3n", derecho,
                 "Puede seleccionar varias tomas para la misma vertical."});
  // The end panels: the report and the two XML files.
  struct Salida {
    const char* nombre;
    const char* texto;
    QAction* accion;
  };
  // Each end panel gets the instructions, then its export buttons 87 apart from x 8 (8, 95, 182,
  // 269) and 8 below the text. Two clickable images 50 below the text run the Word and Fenitel
  // exports.
  auto fin = [&](QFrame* panel, const char* memo, std::initializer_list<Salida> salidas,
                 const char* imagen_word, const char* imagen_fenitel) {
    const int abajo = instrucciones(
        panel, memo, 30,
        {"Se han completado todos los puntos de medida necesarios para la ",
         "realizaci\xF3n de su informe.",
         "Puede exportar el informe a un documento Word\xAE o al formato XML de las ",
         "aplicaciones Fenitel-Digital o FENIE con los botones inferiores."});
    int x = 8;
    for (const Salida& s : salidas) {
      QToolButton* b = Boton(panel, s.nombre, {x, abajo + 8, 82, 30});
      b->setAutoRaise(false);
      b->setToolButtonStyle(Qt::ToolButtonTextOnly);
      b->setText(A_Pantalla(s.texto));
      Llevar_Accion(b, s.accion);
      x += 87;
    }
    TImagen* word = Imagen_Pulsable(panel, QString::fromLatin1(imagen_word), {100, abajo + 50, 48, 48},
                                    Icono_Glifo(Glifo::Word).pixmap(48, 48));
    TImagen* fenitel = Imagen_Pulsable(panel, QString::fromLatin1(imagen_fenitel),
                                       {210, abajo + 50, 48, 48},
                                       Icono_Glifo(Glifo::Exportar).pixmap(48, 48));
    connect(word, &TImagen::Pulsada, ExportarWord, &QAction::trigger);
    connect(fenitel, &TImagen::Pulsada, ExportarFenitel, &QAction::trigger);
  };
  fin(Panel_FIN, "Memo_FIN",
      {{"SpeedButton14", "Word", ExportarWord}, {"SpeedButton15", "FENITEL", ExportarFenitel},
       {"SpeedButton16", "FENIE", ExportarFenie}, {"SpeedButton17", "FEMPA", ExportarFenitel}},
      "Image8", "Image9");
  fin(Panel_FINB, "Memo_FINB",
      {{"SpeedButton21", "FEMPA", ExportarFenitel}, {"SpeedButton22", "FENIE", ExportarFenie},
       {"SpeedButton23", "FENITEL", ExportarFenitel}, {"SpeedButton18", "Word", ExportarWord}},
      "Image4", "Image5");
  // The step boxes, under each step's instructions.
  const char* casillas[] = {"CheckBox_Paso1", "CheckBox_Paso2", "CheckBox_Paso3",
                            "CheckBox_Paso3B", "CheckBox_Paso4B", "CheckBox_FO"};
  QWidget* padres[] = {Panel_Paso1, Panel_Paso2, Panel_Paso3, Panel_Paso3B, Panel_Paso4B, Panel_FO};
  // Steps 3 and 4B put their box at debajo + 108, that is 4 below the automatic panel, which
  // starts at debajo + 4 and is 100 high; the others go 8 below their instructions.
  const int alturas[] = {debajo_1 + 8, debajo_2 + 8, debajo + 108, debajo_3B + 8, debajo + 108,
                         debajo_FO + 8};
  for (int i = 0; i < 6; ++i) {
    Casillas_Guia[i] = Nombrado(new QCheckBox(padres[i]), QString::fromLatin1(casillas[i]));
    Casillas_Guia[i]->setGeometry(8, alturas[i], 340, 52);
  }
  // Each input and output panel is cut to its memo: debajo_1 - 30 is the memo's bottom inside
  // Panel_Entradas.
  Panel_Entradas->resize(361, debajo_1 - 30);
  Panel_Salidas->resize(361, debajo_2 - 30);
  // Named, empty and hidden labels, memos and images are created with no size, so these names
  // exist as children of the guide.
  for (int n = 13; n <= 22; ++n)
    Rotulo(Panel_GuiaICT, QStringLiteral("Label%1").arg(n).toLatin1().constData(), "",
           {0, 0, 0, 0})->hide();
  for (const char* memo : {"Memo1", "Memo7", "Memo8", "Memo10", "Memo12", "Memo16", "Memo17"})
    Memo(Panel_GuiaICT, QString::fromLatin1(memo), {0, 0, 0, 0})->hide();
  for (const char* imagen : {"Image1", "Image6", "Image12", "Image13"})
    Nombrado(new QLabel(Panel_GuiaICT), QString::fromLatin1(imagen))->setGeometry(0, 0, 0, 0);
  Panel_GuiaICT->hide();

  // The certification tool bar's buttons carry the exports.
  Llevar_Accion(BotonWord, ExportarWord);
  Llevar_Accion(BotonFenitel, ExportarFenitel);
  Llevar_Accion(SpeedButton3, ExportarFenie);
  Llevar_Accion(SpeedButton9, ExportarFenie);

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
    // The caption is wrapped greedily: words are added while the line stays within 290 pixels. A
    // word that alone is wider stays on a line of its own.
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
  // Image8 and Image9, the clickable images of Panel_FIN, are hidden together with Image12 and
  // Image13; Image4 and Image5 on Panel_FINB stay visible.
  for (const char* nombre : {"Image8", "Image9", "Image12", "Image13"})
    findChild<QLabel*>(nombre)->hide();
}
