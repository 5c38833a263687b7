/*
 * Builds the North-American limit editor on the shared editor window and adds two information
 * areas to each profile: one in the DVB-C C/N panel for QAM and one in the 8PSK SNR panel for PSK.
 * Caja holds what differs between the two areas. Construir_Info builds a grey footnote, a "more
 * info" button and a hidden box of fixed lines for one area, and stores the button and box in the
 * per-profile arrays. The event filter sends each button release to one of four handlers. Those
 * handlers read the profile digit from the sender's name and call Alternar, which toggles the
 * matching box.
 */
#include "Unit_limites_USA.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include "Aspecto.h"

TVentana_Limites_USA* Ventana_Limites_USA = nullptr;

namespace {

constexpr uint32_t Gris_Nota = 0x808080;
// The texts are fixed in English, unlike the European editor, which looks them up by language.
const QString Mas_Info = QStringLiteral("more info");
const QString Ocultar_Info = QStringLiteral("hide info");

// What differs between the two information boxes of a profile.
struct Caja_Info {
  const char* medida;  // the measurement panel that holds the note and the box
  const char* prefijo;  // "Info" or "InfoPSK": Panel_<prefijo>_<d>, Shape_..., Label_...
  const char* mas;      // "Mas" or "MasPSK"
  const char* menos;
  const char* memo;     // "Memo" or "MemoPSK"
  QSize tamano;
  QStringList nota;
  QStringList lineas;
};

// The two static records are built on the first call and shared by every later one.
const Caja_Info& Caja(bool psk) {
  static const Caja_Info qam{
      "CN_DVBC", "Info", "Mas", "Menos", "Memo", {225, 145},
      {"(1)", "The threshold values", "selected by the user will apply", "to 64 QAM constellations"},
      {"The values used for other QAM constellations ", "will be automatically calculated by the  ",
       "application based on the following:", "", "  4   QAM: -9 dB ", " 16  QAM: -6 dB", " 32  QAM: -3 dB",
       " 64  QAM: User setting", "128 QAM +3 dB", "256 QAM: +6 dB"}};
  static const Caja_Info psk8{
      "SNR_PSK8", "InfoPSK", "MasPSK", "MenosPSK", "MemoPSK", {249, 132},
      {"(1)", "The threshold values", "selected by the user will apply", "to QPSK 1/2 modulaion"},
      {"The values used for other PSK modulations ", "will be automatically calculated by the Quelto ",
       "based on the following:", "", " 8PSK 2/3:    +42 dB    |    QPSK 1/2: User setting",
       " 8PSK 5/6:    +52 dB    |    QPSK 3/4: +18 dB", " 8PSK 8/9:    +55 dB    |    QPSK 2/3: +12 dB",
       " 8PSK 3/4 I:  +48 dB    |    QPSK 5/6: +22 dB", " 8PSK 3/4 II: +48 dB    |    QPSK 7/8: +24 dB"}};
  return psk ? psk8 : qam;
}

}  // namespace

TVentana_Limites_USA::TVentana_Limites_USA(Perfiles_Medidor* perfiles, QWidget* Owner)
    : Ventana_Editor_Limites(Tablas_Norteamericanas(), perfiles, Owner, {Ancho, Alto}) {
  setObjectName(QStringLiteral("Ventana_Limites_USA"));
  for (int p = 0; p < Num_Perfiles; ++p) {
    Construir_Info(p, false);
    Construir_Info(p, true);
  }
  Iniciar(false);
}

void TVentana_Limites_USA::Construir_Info(int p, bool psk) {
  const Caja_Info& c = Caja(psk);
  const QString d = QString::number(p);
  // The title of the measurement gets the " (1)" footnote mark that matches the note.
  if (QLabel* titulo = Titulo_Medida(c.medida, p)) titulo->setText(titulo->text() + QStringLiteral(" (1)"));
  QWidget* panel = Panel_Medida(c.medida, p);
  const int x = Ancho_Columna();  // the second column of the measurement panel

  // The note, in grey, beside the bar.
  auto* nota = Nombrado(new QLabel(c.nota.join(QLatin1Char('\n')), panel),
                        QStringLiteral("Nota_%1_%2").arg(QString::fromLatin1(c.prefijo), d));
  // The note takes the width from the second column to the panel's right edge.
  nota->setGeometry(x, 20, panel->width() - x, 58);
  nota->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QPalette gris = nota->palette();
  gris.setColor(QPalette::WindowText, Color_Windows(Gris_Nota));
  nota->setPalette(gris);

  const QString prefijo = QString::fromLatin1(c.prefijo);
  // The button is assigned through a reference into Info_PSK or Info_QAM, so the event filter can
  // match later events against its parts.
  Boton_Info& boton = psk ? Info_PSK[p] : Info_QAM[p];
  boton = Crear_Boton_Info(panel,
                           {"Panel_" + prefijo + "_" + d, "Shape_" + prefijo + "_" + d,
                            QString::fromLatin1(c.mas) + "_" + d, QString::fromLatin1(c.menos) + "_" + d,
                            "Label_" + prefijo + "_" + d},
                           Mas_Info, Ocultar_Info, x, 80, 89, this, true);

  // The box, closed until asked for, under its button.
  QPlainTextEdit* memo = Crear_Memo(panel, QString::fromLatin1(c.memo) + "_" + d, c.lineas);
  // The box starts at the second column but moves left, never past 0, so that its right edge stays
  // inside the panel. For example, with a panel 300 wide and x = 150, the PSK box (249 wide)
  // starts at min(150, 51) = 51.
  memo->setGeometry(std::max(0, std::min(x, panel->width() - c.tamano.width())), 108, c.tamano.width(),
                    c.tamano.height());
  // The lines as designed, one a row, in a type small enough for the box.
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont pequena = memo->font();
  pequena.setPointSizeF(pequena.pointSizeF() - 2);
  memo->setFont(pequena);
  // Only the PSK box gets the window's background colour; the QAM box keeps the palette's default
  // base.
  if (psk) {
    QPalette fondo = memo->palette();
    fondo.setColor(QPalette::Base, Color_Windows(Color_Fondo));
    memo->setPalette(fondo);
  }
  memo->hide();
  (psk ? MemoPSK : Memo)[p] = memo;
}

void TVentana_Limites_USA::Alternar(int p, bool psk) {
  // Guards against a sender whose name yielded no profile digit.
  if (p < 0) return;
  Alternar_Info(psk ? Info_PSK[p] : Info_QAM[p], psk ? MemoPSK[p] : Memo[p], Mas_Info, Ocultar_Info);
}

// "Panel_Info_" and "Label_Info_" put the digit twelfth, "Panel_InfoPSK_" and "Label_InfoPSK_"
// fifteenth; the circle and the lines end with it.
void TVentana_Limites_USA::Panel_Info_1Click(const QObject* sender) { Alternar(Perfil_De_Nombre(sender, 11), false); }
// The circle and the lines put the profile digit in the last character, so position -1 is used.
void TVentana_Limites_USA::Shape_Info_1MouseUp(const QObject* sender) { Alternar(Perfil_De_Nombre(sender, -1), false); }
void TVentana_Limites_USA::Panel_InfoPSK_0Click(const QObject* sender) { Alternar(Perfil_De_Nombre(sender, 14), true); }
void TVentana_Limites_USA::Shape_InfoPSK_0MouseUp(const QObject* sender) { Alternar(Perfil_De_Nombre(sender, -1), true); }

bool TVentana_Limites_USA::eventFilter(QObject* objeto, QEvent* e) {
  if (e->type() == QEvent::MouseButtonRelease) {
    // On the panel and the label, only a left-button release toggles the box; on the circle and
    // the lines, any button does.
    const bool izquierdo = static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton;
    for (int p = 0; p < Num_Perfiles; ++p) {
      for (const bool psk : {false, true}) {
        const Boton_Info& b = psk ? Info_PSK[p] : Info_QAM[p];
        if (objeto == b.panel || objeto == b.etiqueta) {
          // A click: the left button.
          if (izquierdo) psk ? Panel_InfoPSK_0Click(objeto) : Panel_Info_1Click(objeto);
          // Releases of other buttons are also consumed here, so they do not reach the base
          // filter.
          return true;
        }
        if (objeto == b.circulo || objeto == b.mas || objeto == b.menos) {
          psk ? Shape_InfoPSK_0MouseUp(objeto) : Shape_Info_1MouseUp(objeto);
          return true;
        }
      }
    }
  }
  return Ventana_Editor_Limites::eventFilter(objeto, e);
}
