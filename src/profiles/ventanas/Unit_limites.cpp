#include "Unit_limites.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>

#include "Aspecto.h"
#include "Globales.h"
#include "Textos_Pantalla.h"

TVentana_Limites* Ventana_Limites = nullptr;

namespace {

constexpr uint32_t Relleno_Info = 0x77BBFF;   // the info button's circle
constexpr uint32_t Naranja_Info = 0x0080FF;   // its outline, its plus sign and its label
constexpr uint32_t Gris_Nota = 0x808080;

// The info button's circle.
class Circulo_Info : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Color_Windows(Naranja_Info), 1));
    g.setBrush(Color_Windows(Relleno_Info));
    g.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
  }
};

QPlainTextEdit* Memo(QWidget* padre, const QString& nombre, const QStringList& lineas) {
  auto* m = Nombrado(new QPlainTextEdit(padre), nombre);
  m->setReadOnly(true);
  m->setPlainText(lineas.join(QLatin1Char('\n')));
  m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  return m;
}

// The profile digit at the end of an info control's name ("Label_Info_2" is profile 2).
int Perfil_De(const QObject* o) {
  const QString n = o ? o->objectName() : QString();
  // The twelfth character: the names "Label_Info_", "Shape_Info_" and "Panel_Info_" all put it there.
  if (n.size() < 12) return -1;
  const int d = n.at(11).digitValue();
  return d >= 0 && d < 4 ? d : -1;
}

}  // namespace

TVentana_Limites::TVentana_Limites(Perfiles_Medidor* perfiles, QWidget* Owner)
    : Ventana_Editor_Limites(Tablas_Europeas(), perfiles, Owner, {Ancho, Alto},
                             // System menu only, above the program's other windows.
                             Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                 Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("Ventana_Limites"));
  mas_info_ = Texto_Editor(Juego_Limites::Europeo, "m\xE1s info", "more info");
  ocultar_info_ = Texto_Editor(Juego_Limites::Europeo, "ocultar info", "hide info");
  for (int p = 0; p < Num_Perfiles; ++p) Construir_Info_DVBC(p);
  Iniciar(true);
}

void TVentana_Limites::Construir_Info_DVBC(int p) {
  const QString d = QString::number(p);
  const std::string otras = Texto_Editor(
      Juego_Limites::Europeo,
      "Para las dem\xE1s constelaciones de QAM, los valores se calcular\xE1n autom\xE1ticamente seg\xFAn la siguiente tabla:",
      "Values for other QAM constellactions will be automatically calculated based on the following:");
  const std::string usuario = Texto_Editor(Juego_Limites::Europeo, "Definida por el usuario", "User setting");
  const std::string valores = Texto_Editor(Juego_Limites::Europeo, "Valores para 256QAM", "Values for 256QAM");

  // The footnote mark beside the captions it applies to: C/N and MER on the first profile's
  // page, C/N on the others'.
  for (const char* medida : {"CN_DVBC", "MER_DVBC"}) {
    if (p > 0 && std::string_view(medida) == "MER_DVBC") continue;
    if (QLabel* titulo = Titulo_Medida(medida, p)) titulo->setText(titulo->text() + QStringLiteral(" (1)"));
  }

  QWidget* panel = Panel_Medida("CN_DVBC", p);
  const int x = Ancho_Columna();  // the second column of the C/N panel
  Label_256QAM[p] = Nombrado(new QLabel(QStringLiteral("(1) ") + A_Pantalla(valores), panel), "Label_" + d);
  Label_256QAM[p]->setGeometry(x, 20, Ancho_Columna() - 10, 30);
  Label_256QAM[p]->setWordWrap(true);

  Panel_Info[p] = Nombrado(new QFrame(panel), "Panel_Info_" + d);
  Panel_Info[p]->setGeometry(x, 52, 95, 25);
  Panel_Info[p]->setCursor(Qt::PointingHandCursor);
  Panel_Info[p]->installEventFilter(this);
  Shape_Info[p] = Nombrado(new Circulo_Info(Panel_Info[p]), "Shape_Info_" + d);
  Shape_Info[p]->setGeometry(2, 4, 17, 17);
  Shape_Info[p]->installEventFilter(this);
  // The plus sign: a vertical and a horizontal line over the circle, which let clicks through.
  Mas[p] = Nombrado(new QWidget(Panel_Info[p]), "Mas_" + d);
  Mas[p]->setGeometry(10, 7, 2, 11);
  Menos[p] = Nombrado(new QWidget(Panel_Info[p]), "Menos_" + d);
  Menos[p]->setGeometry(5, 12, 12, 2);
  for (QWidget* linea : {Mas[p], Menos[p]}) {
    Poner_Color(linea, Naranja_Info);
    linea->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  Label_Info[p] = Nombrado(new QLabel(A_Pantalla(mas_info_), Panel_Info[p]), "Label_Info_" + d);
  Label_Info[p]->setGeometry(23, 4, 70, 17);
  QFont cursiva = Label_Info[p]->font();
  cursiva.setItalic(true);
  Label_Info[p]->setFont(cursiva);
  QPalette naranja = Label_Info[p]->palette();
  naranja.setColor(QPalette::WindowText, Color_Windows(Naranja_Info));
  Label_Info[p]->setPalette(naranja);
  Label_Info[p]->installEventFilter(this);

  // The box laid over the C/N bar, hidden until asked for.
  Panel_DVBC[p] = Nombrado(new QFrame(panel), "Panel_DVBC_" + d);
  Panel_DVBC[p]->setGeometry(0, 82, 2 * Ancho_Columna() - 5, Alto_Fila - 88);
  Panel_DVBC[p]->setFrameShape(QFrame::Box);
  Poner_Color(Panel_DVBC[p], Color_Fondo);
  static constexpr std::array<int, 4> Notas = {2, 5, 8, 11};
  // Its explanatory note: the first line as looked up, the rest as designed.
  const QString resto = p == 0 ? QStringLiteral("tablas:") : QStringLiteral("siguiente manera:");
  Memo_Notas[p] = Memo(Panel_DVBC[p], QStringLiteral("Memo%1").arg(Notas[p]), {A_Pantalla(otras), resto});
  Memo_Notas[p]->setGeometry(4, 4, 2 * Ancho_Columna() - 15, 52);
  Memo_Notas[p]->setFrameShape(QFrame::NoFrame);
  QPalette nota = Memo_Notas[p]->palette();
  nota.setColor(QPalette::Text, Color_Windows(Gris_Nota));
  nota.setColor(QPalette::Base, Color_Windows(Color_Fondo));
  Memo_Notas[p]->setPalette(nota);

  const QStringList constelaciones = {QStringLiteral("256 QAM: ") + A_Pantalla(usuario),
                                      QStringLiteral("128 QAM: -3dB"),
                                      QStringLiteral(" 64  QAM: -6dB"),
                                      QStringLiteral(" 32  QAM: -9dB"),
                                      QStringLiteral(" 16  QAM: -12dB"),
                                      QStringLiteral("   4  QAM: -15dB")};
  const int ancho_memo = Ancho_Columna() - 12;
  auto columna = [&](int izquierda, const char* titulo, const QString& nombre) {
    auto* l = new QLabel(QString::fromLatin1(titulo), Panel_DVBC[p]);
    l->setGeometry(izquierda, 58, ancho_memo, 16);
    l->setAlignment(Qt::AlignCenter);
    QPlainTextEdit* m = Memo(Panel_DVBC[p], nombre, constelaciones);
    m->setGeometry(izquierda, 76, ancho_memo, Alto_Fila - 88 - 80);
    QPalette fondo = m->palette();
    fondo.setColor(QPalette::Base, Color_Windows(Color_Fondo));
    m->setPalette(fondo);
    return m;
  };
  Memo_CN[p] = columna(6, "C/N", "Memo_0_" + d);
  Memo_MER[p] = columna(6 + Ancho_Columna(), "MER", "Memo_1_" + d);
  Panel_DVBC[p]->hide();
}

void TVentana_Limites::Label_Info_0Click(const QObject* sender) {
  const int p = Perfil_De(sender);
  if (p < 0) return;
  if (Panel_DVBC[p]->isHidden()) {
    Panel_DVBC[p]->raise();
    Panel_DVBC[p]->show();
    Label_Info[p]->setText(A_Pantalla(ocultar_info_));
    Mas[p]->hide();  // the plus sign becomes a minus sign
  } else {
    Panel_DVBC[p]->hide();
    Label_Info[p]->setText(A_Pantalla(mas_info_));
    Mas[p]->show();
  }
}

bool TVentana_Limites::eventFilter(QObject* objeto, QEvent* e) {
  if (e->type() == QEvent::MouseButtonRelease) {
    for (int p = 0; p < Num_Perfiles; ++p) {
      if (objeto == Label_Info[p] || objeto == Shape_Info[p] || objeto == Panel_Info[p]) {
        Label_Info_0Click(objeto);
        return true;
      }
    }
  }
  return Ventana_Editor_Limites::eventFilter(objeto, e);
}
