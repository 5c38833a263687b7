// The controls of the memory editor: what the chooser panels of the settings panel hold (plan,
// channel, frequency, measurement type, powering), and the panels that lie over the settings
// panel so that they take input while it is locked (the parameter panels with their
// symbol-rate and audio entries, the level unit).
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "Aspecto.h"
#include "Controles_Memos.h"
#include "Idioma.h"
#include "Textos_Memos.h"
#include "Textos_Pantalla.h"
#include "Ventana_MemosMacros.h"

using namespace Controles_Memos;

namespace {

// Panel titles are written in the blue of the memory's fields.
void Titulo(QLabel* l) {
  l->setStyleSheet(QStringLiteral("#%1 { color: %2; font-weight: bold; }")
                       .arg(l->objectName(), Color_Windows(Color_Dato).name()));
}

QComboBox* Lista(QWidget* padre, const char* nombre, QRect zona) {
  auto* c = Nombrado(new QComboBox(padre), QString::fromLatin1(nombre));
  c->setEditable(false);
  c->setGeometry(zona);
  return c;
}

void Items(QComboBox* lista, std::initializer_list<const char*> items) {
  for (const char* i : items) lista->addItem(QString::fromLatin1(i));
}

// A label beside a list: its name and its text (language-file section and English default).
struct Rotulo {
  const char* Lista;
  const char* Nombre;
  const char* Espanol;
  const char* Ingles;
};

// The row labels of the parameter panels; the bandwidth rows share one text.
constexpr Rotulo Rotulos_Parametros[] = {
    {"Combo_AT_Audio", "Label29", "Portadora de sonido", "Audio carrier"},
    {"Combo_DVBT_NPort", "Label6", "N\xBA de portadoras", "Carrier num."},
    {"Combo_DVBT_IntGuarda", "Label8", "Int. guarda", "Guard Intrv"},
    {"Combo_DVBT_InvEspectro", "Label7", "Inv. espectro", "Spect. Invr"},
    {"Combo_DVBT_Offset", "Label_DVBT_Offset", nullptr, "Offset"},
    {"Combo_DVBC_SymbolRate", "Label17", "Vel. s\xEDmbolo", "Symbol Rate"},
    {"Combo_DVBC_InvEspectro", "Label18", "Inv. espectro", "Spect. Invr"},
    {"Combo_DVBC_Constelacion", "Label19", "Constelaci\xF3n", "Constellation"},
    {"Combo_DVBS_SymbolRate", "Label22", "Vel. s\xEDmbolo", "Symbol Rate"},
    {"Combo_DVBS_CodeRate", "Label23", "Tasa c\xF3" "digo", "Code Rate"},
    {"Combo_DVBS2_SymbolRate", "Label26", "Vel. s\xEDmbolo", "Symbol Rate"},
};

// The title of each parameter panel: its name and, for the analogue ones, a looked-up text.
struct Titulo_Panel {
  const char* Panel;
  const char* Nombre;
  const char* Texto;  // null: the analogue caption
};
constexpr Titulo_Panel Titulos_Parametros[] = {
    {"Panel_AT", "Label27", nullptr},   {"Panel_DVBT", "Label4", "DVB-T"},
    {"Panel_DVBC", "Label15", "DVB-C"}, {"Panel_DVBS", "Label20", "DVB-S"},
    {"Panel_AS", "Label30", nullptr},   {"Panel_DVBS2", "Label24", "DVB-S2"},
};

// The other labels of the editor's panels whose texts come from the language file.
constexpr Rotulo Rotulos_Editor[] = {
    {nullptr, "Label3", "Use frec. real en banda sat\xE9lite", "Use Real Freq. in satellite band"},
    {nullptr, "Label33", "Seleccione unidades", "Select units"},
    {nullptr, "Label32", "Unidades", "Units"},
    {nullptr, "Label35", "Preamplificador", "Preamplifier"},
    {nullptr, "Label38", "Preamplificador", "Preamplifier"},
    {nullptr, "Label34", "Alimentaci\xF3n", "Powering"},
    {nullptr, "Label36", "Alimentaci\xF3n", "Powering"},
    {nullptr, "Label37", "Alimentaci\xF3n", "Powering"},
    {nullptr, "Label39", "Alimentaci\xF3n", "Powering"},
    {nullptr, "Label_SymbolRate", "Vel. s\xEDmbolo", "Symbol Rate"},
    {nullptr, "Label_Audio", "Portadora de sonido", "Audio carrier"},
};

// Places of the panels that lie over the settings panel (in the memories page): over the
// parameter rows, and the entries under the lists of a parameter panel.
constexpr QRect Zona_Parametros{395, 265, 425, 257};
constexpr QRect Zona_Entrada{400, 447, 320, 70};
constexpr int Ancho_Rotulo = 175, Ancho_Lista = 150, Alto_Fila = 24, Paso_Fila = 30;

// The Ok of a chooser panel at its lower right corner.
QPushButton* Ok(QFrame* panel, const char* nombre) {
  QPushButton* b = Boton(panel, nombre, {panel->width() - 90, panel->height() - 36, 80, 28});
  b->setText(QStringLiteral("Ok"));
  return b;
}

}  // namespace

void TVentana_MemosMacros::Construir_Editor() {
  Escribe_Plan = Accion(this, "Escribe_Plan");
  Escribe_Canal = Accion(this, "Escribe_Canal");
  Sel_ParametrosTipoMedida = Accion(this, "Sel_ParametrosTipoMedida");
  Escribe_ParametrosTipoMedida = Accion(this, "Escribe_ParametrosTipoMedida");
  Escribe_Unidades = Accion(this, "Escribe_Unidades");
  Escribe_Powering = Accion(this, "Escribe_Powering");

  // Plan and channel choosers: the list above its Ok.
  for (QTreeWidget* t : {ListView_Planes, ListView_Canales}) t->setGeometry(5, 5, 275, 150);
  BitBtn23 = Ok(Panel_Planes, "BitBtn23");
  BitBtn3 = Ok(Panel_Canales, "BitBtn3");
  Enlazar(BitBtn3, Escribe_Canal);

  // Frequency entry.
  QLabel* aviso = Etiqueta(Panel_Frecuencia, "Label3", {10, 10, 265, 44});
  aviso->setWordWrap(true);
  Edit_Frecuencia = Nombrado(new QLineEdit(Panel_Frecuencia), "Edit_Frecuencia");
  Edit_Frecuencia->setGeometry(10, 64, 170, 28);
  Edit_Frecuencia->installEventFilter(this);
  BitBtn4 = Ok(Panel_Frecuencia, "BitBtn4");

  // Measurement chooser, over the parameter rows.
  Panel_Seleccion_Medida->setGeometry(180, 220, 285, 200);
  ListView_Medidas = Vista(Panel_Seleccion_Medida, "ListView_Medidas", 1, {5, 5, 275, 150});
  ListView_Medidas->setHeaderHidden(true);
  Dato(ListView_Medidas);
  BitBtn5 = Ok(Panel_Seleccion_Medida, "BitBtn5");

  for (QLabel* l : {Label_Plan, Label_Canal, Label_Analogico, Image_ModoActual}) {
    l->installEventFilter(this);
    l->setCursor(Qt::PointingHandCursor);
  }
  for (QWidget* w : {static_cast<QWidget*>(Image_Banda), Lista_Alimentacion->viewport(),
                     Lista_Parametros->viewport(), static_cast<QWidget*>(Label_Unidades)})
    w->setCursor(Qt::PointingHandCursor);

  Construir_Paneles_Parametros();
  Construir_Paneles_Alimentacion();
}

void TVentana_MemosMacros::Construir_Paneles_Parametros() {
  for (const Panel_Parametros& p : Paneles_Parametros()) {
    QFrame* panel = Marco(Memos, p.Nombre, Zona_Parametros);
    for (const Titulo_Panel& t : Titulos_Parametros)
      if (QLatin1String(t.Panel) == QLatin1String(p.Nombre)) {
        QLabel* titulo = Etiqueta(panel, t.Nombre, {10, 6, 405, 20});
        if (t.Texto) titulo->setText(QString::fromLatin1(t.Texto));
        Titulo(titulo);
      }
    int y = 34;
    for (const Lista_Parametro& l : p.Listas) {
      const QByteArray nombre_rotulo = QByteArray("Label_") + l.Nombre;
      const char* rotulo = nombre_rotulo.constData();
      for (const Rotulo& r : Rotulos_Parametros)
        if (QLatin1String(r.Lista) == QLatin1String(l.Nombre)) rotulo = r.Nombre;
      QLabel* etiqueta = Etiqueta(panel, rotulo, {10, y, Ancho_Rotulo, Alto_Fila});
      if (l.Clase == Clase_Lista::Ancho_Banda) etiqueta->setText(QStringLiteral("BW (MHz)"));
      QComboBox* lista = Lista(panel, l.Nombre, {15 + Ancho_Rotulo, y, Ancho_Lista, Alto_Fila});
      for (const std::string& item : l.Items) lista->addItem(QString::fromStdString(item));
      y += Paso_Fila;
    }
    static const char* const Oks[] = {"BitBtn12", "BitBtn13", "BitBtn14", "BitBtn15", "BitBtn16", "BitBtn19"};
    QPushButton* ok = Ok(panel, Oks[&p - Paneles_Parametros().data()]);
    Enlazar(ok, Escribe_ParametrosTipoMedida);
    Poner_Color(panel, Color_Barras);
    panel->hide();
  }
  Panel_AT = findChild<QFrame*>("Panel_AT");
  Panel_DVBT = findChild<QFrame*>("Panel_DVBT");
  Panel_DVBC = findChild<QFrame*>("Panel_DVBC");
  Panel_DVBS = findChild<QFrame*>("Panel_DVBS");
  Panel_AS = findChild<QFrame*>("Panel_AS");
  Panel_DVBS2 = findChild<QFrame*>("Panel_DVBS2");
  Combo_DVBC_SymbolRate = findChild<QComboBox*>("Combo_DVBC_SymbolRate");
  Combo_DVBS_SymbolRate = findChild<QComboBox*>("Combo_DVBS_SymbolRate");
  Combo_DVBS2_SymbolRate = findChild<QComboBox*>("Combo_DVBS2_SymbolRate");
  Combo_AT_Audio = findChild<QComboBox*>("Combo_AT_Audio");

  // The entries of a value outside the lists, under the lists of the open parameter panel.
  auto entrada = [this](const char* panel, const char* rotulo, const char* edit, const char* ok,
                        QFrame*& p, QLineEdit*& e, QPushButton*& b) {
    p = Marco(Memos, panel, Zona_Entrada);
    Etiqueta(p, rotulo, {8, 4, 300, 20});
    e = Nombrado(new QLineEdit(p), QString::fromLatin1(edit));
    e->setGeometry(8, 32, 150, 28);
    e->setMaxLength(7);
    e->installEventFilter(this);
    b = Boton(p, ok, {165, 32, 70, 28});
    b->setText(QStringLiteral("Ok"));
    Poner_Color(p, Color_Fondo);
    p->hide();
  };
  entrada("Panel_SymbolRate", "Label_SymbolRate", "Edit_SymbolRate", "BitBtn17", Panel_SymbolRate,
          Edit_SymbolRate, BitBtn17);
  entrada("Panel_Audio", "Label_Audio", "Edit_Audio", "BitBtn18", Panel_Audio, Edit_Audio, BitBtn18);

  // The level unit.
  Titulo(Etiqueta(Panel_Unidades, "Label33", {10, 6, 265, 20}));
  Etiqueta(Panel_Unidades, "Label32", {10, 44, 100, Alto_Fila});
  Combo_Unidades = Lista(Panel_Unidades, "Combo_Unidades", {115, 44, Ancho_Lista, Alto_Fila});
  Items(Combo_Unidades, {"dBuV", "dBmV", "dBm"});
  Enlazar(Ok(Panel_Unidades, "BitBtn20"), Escribe_Unidades);
}

void TVentana_MemosMacros::Construir_Paneles_Alimentacion() {
  // Title, then one row per list, in the powering panels over the powering rows.
  auto fila = [](QFrame* panel, int n, const char* rotulo, const char* texto, const char* lista) {
    const int y = 30 + n * 28;
    QLabel* l = Etiqueta(panel, rotulo, {10, y, 115, Alto_Fila});
    if (texto) l->setText(QString::fromLatin1(texto));
    return Lista(panel, lista, {130, y, Ancho_Lista, Alto_Fila});
  };
  Titulo(Etiqueta(Panel_ConfigTerr, "Label34", {10, 4, 265, 20}));
  Combo_LNBTerr = fila(Panel_ConfigTerr, 0, "Label36", nullptr, "Combo_LNBTerr");
  Combo_PreampTerr = fila(Panel_ConfigTerr, 1, "Label35", nullptr, "Combo_PreampTerr");
  Combo_BurstTerr = fila(Panel_ConfigTerr, 2, "Label_BurstTerr", "Extra Burst", "Combo_BurstTerr");
  Enlazar(Ok(Panel_ConfigTerr, "BitBtn21"), Escribe_Powering);

  Titulo(Etiqueta(Panel_ConfigSat, "Label37", {10, 4, 265, 20}));
  Combo_LNBSat = fila(Panel_ConfigSat, 0, "Label39", nullptr, "Combo_LNBSat");
  Combo_PreampSat = fila(Panel_ConfigSat, 1, "Label38", nullptr, "Combo_PreampSat");
  Combo_BurstSat = fila(Panel_ConfigSat, 2, "Label_BurstSat", "Extra Burst", "Combo_BurstSat");
  Combo_Diseqc = fila(Panel_ConfigSat, 3, "Label_Diseqc", "DiSEqC", "Combo_Diseqc");
  Enlazar(Ok(Panel_ConfigSat, "BitBtn22"), Escribe_Powering);

  Items(Combo_LNBTerr, {"Off", "13V", "18V", "24V", "5V"});
  Items(Combo_LNBSat, {"Off", "13V", "18V", "24V", "13V+22KHz", "18V+22KHz", "Auto", "5V"});
  for (QComboBox* c : {Combo_PreampTerr, Combo_PreampSat}) Items(c, {"Auto", "Off"});
  for (QComboBox* c : {Combo_BurstTerr, Combo_BurstSat}) Items(c, {"Off", "On"});
  Items(Combo_Diseqc, {"---", "SAT A", "SAT B", "SAT C", "SAT D"});
  Combo_Diseqc->setEnabled(false);
}

void TVentana_MemosMacros::Poner_Textos_Editor() {
  auto texto = [](const Rotulo& r) {
    return r.Espanol ? A_Pantalla(Texto_Idioma(r.Espanol, r.Ingles)) : QString::fromLatin1(r.Ingles);
  };
  for (const Rotulo& r : Rotulos_Parametros)
    if (QLabel* l = findChild<QLabel*>(QString::fromLatin1(r.Nombre))) l->setText(texto(r));
  for (const Rotulo& r : Rotulos_Editor)
    if (QLabel* l = findChild<QLabel*>(QString::fromLatin1(r.Nombre))) l->setText(texto(r));
  for (const Titulo_Panel& t : Titulos_Parametros)
    if (!t.Texto)
      if (QLabel* l = findChild<QLabel*>(QString::fromLatin1(t.Nombre))) l->setText(A_Pantalla(Textos_Memos.Analogico));
  // The item that takes a value outside its list reads "Other" in the window's language.
  for (const Panel_Parametros& p : Paneles_Parametros()) {
    const std::vector<QComboBox*> listas = Listas_De(p);
    for (size_t i = 0; i < listas.size(); ++i)
      if (p.Listas[i].Otro >= 0) listas[i]->setItemText(p.Listas[i].Otro, A_Pantalla(Textos_Memos.Otro));
  }
}
