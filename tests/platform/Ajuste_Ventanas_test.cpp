// The window fitter on small forms placed by coordinates: texts of several lines grow downwards,
// memo boxes grow to their lines (one opened later scrolls within its panel), columns added later
// take their heads' widths, a window's contents scroll in its frame rather than lose their edges,
// and a document window's frame follows its area as it shrinks and grows.
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

#include "Ajuste_Ventanas.h"

namespace {

void Procesar() {
  for (int i = 0; i < 3; ++i) {
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QApplication::processEvents();
  }
}

// A form of a fixed view size, as the document windows are: its frame opens at that size.
class Formulario : public QWidget {
 public:
  explicit Formulario(QSize vista) : vista_(vista) { resize(vista); }
  QSize sizeHint() const override { return Tamano_Con_Ajustes(this, vista_); }

 private:
  QSize vista_;
};

TEST(Ajuste_Ventanas, UnaCasillaDeVariasLineasCreceHaciaAbajoSinTaparLoDeArriba) {
  QWidget ventana;
  ventana.resize(400, 300);
  auto* encima = new QLabel(QStringLiteral("Instrucciones"), &ventana);
  encima->setGeometry(8, 8, 300, 40);
  auto* casilla = new QCheckBox(QStringLiteral("Una\ncasilla\nde\ncuatro lineas"), &ventana);
  casilla->setGeometry(8, 52, 300, 20);
  auto* debajo = new QLabel(QStringLiteral("Debajo"), &ventana);
  debajo->setGeometry(8, 80, 300, 20);
  Ajustar_Textos(&ventana);
  EXPECT_EQ(casilla->y(), 52);
  EXPECT_GE(casilla->height(), Sitio_Del_Texto(casilla).height());
  // What lay below makes way.
  EXPECT_GE(debajo->y(), casilla->geometry().bottom());
  EXPECT_EQ(encima->geometry(), QRect(8, 8, 300, 40));
}

TEST(Ajuste_Ventanas, UnMemoCreceASusLineasYElQueSeAbreMasTardeSeDesplazaDentroDeSuPanel) {
  struct Caso {
    const char* que;
    bool mas_tarde;
  };
  for (const Caso& c : {Caso{"shown with its window", false}, Caso{"opened later by a button", true}}) {
    SCOPED_TRACE(c.que);
    QWidget ventana;
    ventana.resize(300, 200);
    auto* panel = new QWidget(&ventana);
    panel->setGeometry(10, 10, 120, 60);
    auto* memo = new QPlainTextEdit(panel);
    memo->setGeometry(4, 4, 80, 30);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setPlainText(QStringLiteral("A line much longer than the panel it is in\nand\nsome\nmore\nlines"));
    memo->setHidden(c.mas_tarde);
    const QSize necesita = Sitio_Del_Texto(memo);
    ASSERT_GT(necesita.width(), 120);
    ASSERT_GT(necesita.height(), 60);
    Ajustar_Textos(&ventana);
    if (c.mas_tarde) {
      // Its panel stays as it is: the box keeps within it and scrolls to the rest.
      EXPECT_EQ(panel->size(), QSize(120, 60));
      EXPECT_TRUE(panel->rect().contains(memo->geometry()));
      EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
      EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
      EXPECT_TRUE(Sitio_Del_Texto(memo).isEmpty());
    } else {
      // It shows its lines whole, and its panel and window make room for it.
      EXPECT_GE(memo->width(), necesita.width());
      EXPECT_GE(memo->height(), necesita.height());
      EXPECT_TRUE(panel->rect().contains(memo->geometry()));
      EXPECT_TRUE(ventana.rect().contains(panel->geometry()));
    }
  }
}

TEST(Ajuste_Ventanas, LasColumnasAnadidasTomanElAnchoDeSuCabeceraYLaListaSeDesplaza) {
  QTreeWidget lista;
  lista.resize(200, 120);
  lista.setHeaderLabels({QStringLiteral("Frecuencia")});
  lista.show();
  Procesar();
  lista.setColumnCount(4);
  lista.headerItem()->setText(1, QStringLiteral("Mejor toma - R1"));
  lista.headerItem()->setText(2, QStringLiteral("Mejor toma - R2"));
  lista.headerItem()->setText(3, QStringLiteral("Peor toma - R1"));
  Ajustar_Columnas(&lista);
  Procesar();
  const QFontMetrics fm(lista.header()->font());
  for (int i = 1; i < 4; ++i) {
    SCOPED_TRACE(i);
    // The last column too, which the list otherwise squeezes into what the others leave.
    EXPECT_GT(lista.header()->sectionSize(i), fm.horizontalAdvance(lista.headerItem()->text(i)));
  }
  EXPECT_EQ(lista.width(), 200);
  EXPECT_NE(lista.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_TRUE(lista.horizontalScrollBar()->isVisible());
}

TEST(Ajuste_Ventanas, ElContenidoSeDesplazaEnSuMarcoYElMarcoSigueASuArea) {
  Instalar_Ajuste_Ventanas();
  // The area inside a window of its own, as in the main window: the area's size changes, not the
  // window's, which the fitter keeps inside the screen.
  QWidget principal;
  QMdiArea area(&principal);
  area.resize(900, 700);
  principal.show();
  auto* formulario = new Formulario(QSize(700, 600));
  formulario->setWindowTitle(QStringLiteral("/datos/obra.G7X"));
  auto* abajo = new QLabel(QStringLiteral("Lo de abajo"), formulario);
  abajo->setGeometry(10, 570, 200, 20);
  QMdiSubWindow* marco = area.addSubWindow(new Vista_Desplazable(formulario));
  marco->show();
  Procesar();
  // The frame shows the window's caption and opens at the size the window asks for.
  EXPECT_EQ(marco->windowTitle(), formulario->windowTitle());
  EXPECT_GE(marco->widget()->height(), 600);
  EXPECT_TRUE(area.viewport()->rect().contains(marco->geometry()));

  // The area shrinks (a window manager's frame, a panel beside it): the frame fits it again and
  // the window scrolls rather than losing its bottom.
  area.resize(900, 400);
  Procesar();
  EXPECT_TRUE(area.viewport()->rect().contains(marco->geometry()));
  auto* vista = static_cast<QScrollArea*>(marco->widget());
  EXPECT_LT(vista->viewport()->height(), 600);
  EXPECT_GE(formulario->height(), 600);
  EXPECT_TRUE(vista->verticalScrollBar()->isVisible());
  // Its scroll bar does not cost the window its width.
  EXPECT_FALSE(vista->horizontalScrollBar()->isVisible());
  vista->ensureWidgetVisible(abajo);
  Procesar();
  EXPECT_TRUE(vista->viewport()->rect().contains(
      QRect(abajo->mapTo(vista->viewport(), QPoint(0, 0)), abajo->size())));

  // It grows back with the area, to the size it asked for.
  area.resize(900, 800);
  Procesar();
  EXPECT_GE(vista->viewport()->height(), 600);
  EXPECT_FALSE(vista->verticalScrollBar()->isVisible());

  // Cascade puts it where it may reach past the area: it fits again.
  area.resize(900, 500);
  Procesar();
  area.cascadeSubWindows();
  Encajar_En_Area(marco);
  EXPECT_TRUE(area.viewport()->rect().contains(marco->geometry()));

  // A view that asks for a wider frame gets it (with room for its scroll bar), inside the area.
  Encajar_En_Area(marco, 850);
  EXPECT_GE(marco->width(), 850);
  Encajar_En_Area(marco, 2000);
  EXPECT_TRUE(area.viewport()->rect().contains(marco->geometry()));

  // Closing the frame asks the window inside.
  bool cerrada = false;
  struct Filtro : QObject {
    bool* cerrada;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Close) *cerrada = true;
      return false;
    }
  } filtro;
  filtro.cerrada = &cerrada;
  formulario->installEventFilter(&filtro);
  marco->close();
  EXPECT_TRUE(cerrada);
}

// A window whose texts are filled in once it has been placed grows then, by its layout: it is
// kept inside the screen, not left reaching past its edge.
TEST(Ajuste_Ventanas, UnaVentanaQueCreceYaColocadaSigueDentroDeLaPantalla) {
  Instalar_Ajuste_Ventanas();
  const QRect libre = QGuiApplication::primaryScreen()->availableGeometry();
  QDialog ventana;
  auto* capa = new QVBoxLayout(&ventana);
  auto* estado = new QLabel(QStringLiteral("actualizada"));
  capa->addWidget(estado);
  ventana.show();
  Procesar();
  // Placed against the screen's right edge for its small size.
  ventana.move(libre.right() - ventana.frameGeometry().width() - 10, libre.top() + 100);
  Procesar();
  estado->setText(QStringLiteral("La versión de los planes de canales de su medidor no está actualizada"));
  Procesar();
  ASSERT_GT(ventana.width(), 300);
  EXPECT_LE(ventana.frameGeometry().right(), libre.right());
  EXPECT_GE(ventana.frameGeometry().left(), libre.left());
}

// The frame a top-level window is fitted with: the window manager's own once it has framed the
// window, smaller than a usual title bar too, so that a window it is still placing (framed for a
// moment at the screen's corner) counts as inside the screen and is left where it goes.
TEST(Ajuste_Ventanas, ElMarcoEsElDelGestorDeVentanasEnCuantoLoPone) {
  const QRect pantalla(0, 0, 1024, 768);
  struct Caso {
    const char* que;
    QRect ventana, marco;
    QMargins esperado;
  };
  const Caso casos[] = {
      {"sin marco aun", QRect(338, 353, 349, 81), QRect(338, 353, 349, 81), QMargins(1, 29, 1, 1)},
      {"borde fino sin barra", QRect(2, 2, 300, 200), QRect(0, 0, 304, 204), QMargins(2, 29, 2, 2)},
      {"barra de 19 px en su sitio", QRect(407, 294, 349, 81), QRect(406, 275, 351, 101), QMargins(1, 19, 1, 1)},
      {"barra de 19 px en la esquina", QRect(1, 19, 349, 81), QRect(0, 0, 351, 101), QMargins(1, 19, 1, 1)},
      {"barra de 32 px y bordes de 4", QRect(104, 132, 300, 200), QRect(100, 100, 308, 236), QMargins(4, 32, 4, 4)},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    const QMargins m = Margenes_Marco(c.ventana, c.marco);
    EXPECT_EQ(m, c.esperado);
    if (c.ventana.top() - c.marco.top() == m.top()) {  // framed by the window manager
      EXPECT_TRUE(pantalla.contains(c.ventana.marginsAdded(m)));
    }
  }
}

}  // namespace
