/*
 * Builds the European limit editor on the shared editor window and adds, for each profile, a DVB-C
 * information area to the C/N panel: a footnote label, a "more info" button and a hidden box of
 * notes with C/N and MER columns. The constructor sets the two button texts first, since each
 * button is sized from both, then builds one area per profile before calling Iniciar. The boxes
 * size themselves from the panel's font metrics. The window's event filter turns a button release
 * on a panel, circle or label into Label_Info_0Click, which finds the profile from the sender's
 * name and toggles that profile's box.
 */
#include "Unit_limites.h"

#include <algorithm>

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>

#include "Ajuste_Ventanas.h"
#include "Aspecto.h"
#include "Boton_Info.h"
#include "Globales.h"
#include "Textos_Pantalla.h"

TVentana_Limites* Ventana_Limites = nullptr;

namespace {

constexpr uint32_t Gris_Nota = 0x808080;

}  // namespace

TVentana_Limites::TVentana_Limites(Perfiles_Medidor* perfiles, QWidget* Owner)
    : Ventana_Editor_Limites(Tablas_Europeas(), perfiles, Owner, {Ancho, Alto},
                             // System menu only, above the program's other windows.
                             Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                 Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("Ventana_Limites"));
  // Both texts must be set before Construir_Info_DVBC, which sizes each button to the longer of
  // the two.
  mas_info_ = Texto_Editor(Juego_Limites::Europeo, "m\xE1s info", "more info");
  ocultar_info_ = Texto_Editor(Juego_Limites::Europeo, "ocultar info", "hide info");
  // Panel_Medida's result is used without a null check, so the base constructor must already have
  // built every measurement panel.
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
    // Only the first profile's page marks MER as well as C/N.
    if (p > 0 && std::string_view(medida) == "MER_DVBC") continue;
    if (QLabel* titulo = Titulo_Medida(medida, p)) titulo->setText(titulo->text() + QStringLiteral(" (1)"));
  }

  QWidget* panel = Panel_Medida("CN_DVBC", p);
  const int x = Ancho_Columna();  // the second column of the C/N panel
  Label_256QAM[p] = Nombrado(new QLabel(QStringLiteral("(1) ") + A_Pantalla(valores), panel), "Label_" + d);
  Label_256QAM[p]->setGeometry(x, 20, Ancho_Columna() - 10, 30);
  Label_256QAM[p]->setWordWrap(true);

  const Boton_Info boton = Crear_Boton_Info(
      panel, {"Panel_Info_" + d, "Shape_Info_" + d, "Mas_" + d, "Menos_" + d, "Label_Info_" + d}, A_Pantalla(mas_info_),
      A_Pantalla(ocultar_info_), x, 52, 95, this);
  Panel_Info[p] = boton.panel;
  Shape_Info[p] = boton.circulo;
  Mas[p] = boton.mas;
  Menos[p] = boton.menos;
  Label_Info[p] = boton.etiqueta;

  // The box laid over the C/N bar, hidden until asked for; its notes and columns as tall and
  // wide as their lines at the desktop's font.
  const QStringList constelaciones = {QStringLiteral("256 QAM: ") + A_Pantalla(usuario),
                                      QStringLiteral("128 QAM: -3dB"),
                                      QStringLiteral(" 64  QAM: -6dB"),
                                      QStringLiteral(" 32  QAM: -9dB"),
                                      QStringLiteral(" 16  QAM: -12dB"),
                                      QStringLiteral("   4  QAM: -15dB")};
  // Everything below is measured with the panel's font, so the box grows with a larger desktop
  // font instead of clipping its lines.
  const QFontMetrics fm(panel->font());
  int mas_ancha = 0;
  for (const QString& l : constelaciones) mas_ancha = std::max(mas_ancha, fm.horizontalAdvance(l));
  // For example, with a column width of 150 and a widest line of 120 pixels, ancho_memo = max(138,
  // 136) = 138, and ancho_caja = max(295, 300) = 300.
  const int ancho_memo = std::max(Ancho_Columna() - 12, mas_ancha + 16);
  const int ancho_caja = std::max(2 * Ancho_Columna() - 5, 2 * ancho_memo + 24);
  Panel_DVBC[p] = Nombrado(new QFrame(panel), "Panel_DVBC_" + d);
  Panel_DVBC[p]->setFrameShape(QFrame::Box);
  Poner_Color(Panel_DVBC[p], Color_Fondo);
  // Indexed by profile, so p must be 0..3; it gives the names Memo2, Memo5, Memo8 and Memo11.
  static constexpr std::array<int, 4> Notas = {2, 5, 8, 11};
  // Its explanatory note: the first line as looked up, the rest as designed, as tall as its
  // lines wrap across the box.
  const QString resto = p == 0 ? QStringLiteral("tablas:") : QStringLiteral("siguiente manera:");
  Memo_Notas[p] = Crear_Memo(Panel_DVBC[p], QStringLiteral("Memo%1").arg(Notas[p]), {A_Pantalla(otras), resto});
  Memo_Notas[p]->setFrameShape(QFrame::NoFrame);
  Memo_Notas[p]->setGeometry(4, 4, ancho_caja - 10, 52);
  // At least 52 pixels tall, taller when the note's lines wrap to more rows at this width.
  const int alto_notas = std::max(52, Sitio_Del_Texto(Memo_Notas[p]).height());
  Memo_Notas[p]->resize(ancho_caja - 10, alto_notas);
  const int arriba_columnas = 4 + alto_notas + 2;
  QPalette nota = Memo_Notas[p]->palette();
  nota.setColor(QPalette::Text, Color_Windows(Gris_Nota));
  nota.setColor(QPalette::Base, Color_Windows(Color_Fondo));
  Memo_Notas[p]->setPalette(nota);

  // The two columns, each as tall as its lines; the box holds them with its margin below.
  int alto_memo = Alto_Fila - 88 - 80;
  auto columna = [&](int izquierda, const char* titulo, const QString& nombre) {
    auto* l = new QLabel(QString::fromLatin1(titulo), Panel_DVBC[p]);
    l->setGeometry(izquierda, arriba_columnas, ancho_memo, fm.height() + 2);
    l->setAlignment(Qt::AlignCenter);
    QPlainTextEdit* m = Crear_Memo(Panel_DVBC[p], nombre, constelaciones);
    m->setGeometry(izquierda, arriba_columnas + fm.height() + 2, ancho_memo, alto_memo);
    alto_memo = std::max(alto_memo, Sitio_Del_Texto(m).height());
    QPalette fondo = m->palette();
    fondo.setColor(QPalette::Base, Color_Windows(Color_Fondo));
    m->setPalette(fondo);
    return m;
  };
  Memo_CN[p] = columna(6, "C/N", "Memo_0_" + d);
  // The MER column starts one column width to the right, or further if a memo plus its 12-pixel
  // gap is wider than a column.
  Memo_MER[p] = columna(6 + std::max(Ancho_Columna(), ancho_memo + 12), "MER", "Memo_1_" + d);
  // Both columns are resized to the final height, so they end level even when the second one grew.
  for (QPlainTextEdit* m : {Memo_CN[p], Memo_MER[p]}) m->resize(ancho_memo, alto_memo);
  // The box extends at least down to Alto_Fila - 88, or lower if its notes and columns need the
  // room.
  const int alto_caja = std::max(Alto_Fila - 88, arriba_columnas + fm.height() + 2 + alto_memo + 4);
  // The box sits at y = 82 in the C/N panel and may reach past its edges; Alternar_Info grows the
  // panel while the box is open.
  Panel_DVBC[p]->setGeometry(0, 82, ancho_caja, alto_caja);
  Panel_DVBC[p]->hide();
}

void TVentana_Limites::Label_Info_0Click(const QObject* sender) {
  // "Label_Info_", "Shape_Info_" and "Panel_Info_" all put the profile digit twelfth.
  const int p = Perfil_De_Nombre(sender, 11);
  // Returns when the name has no digit 0..3 at that position.
  if (p < 0) return;
  // The button is rebuilt from the per-profile arrays, because Construir_Info_DVBC keeps only its
  // parts.
  Alternar_Info({Panel_Info[p], Shape_Info[p], Mas[p], Menos[p], Label_Info[p]}, Panel_DVBC[p], A_Pantalla(mas_info_),
                A_Pantalla(ocultar_info_));
}

bool TVentana_Limites::eventFilter(QObject* objeto, QEvent* e) {
  if (e->type() == QEvent::MouseButtonRelease) {
    for (int p = 0; p < Num_Perfiles; ++p) {
      // The plus and minus lines never reach this point: they are transparent to the mouse, so a
      // click on them goes to the circle.
      if (objeto == Label_Info[p] || objeto == Shape_Info[p] || objeto == Panel_Info[p]) {
        Label_Info_0Click(objeto);
        // Consuming the release keeps the base filter from handling the same click as well.
        return true;
      }
    }
  }
  return Ventana_Editor_Limites::eventFilter(objeto, e);
}
