// The graphs of a graph log as an installer takes them, selected one after another: each is drawn
// as it is in a fresh window whatever was shown before it, its texts are whole in every unit and
// language, and the capture is the whole graph panel.
#include <QComboBox>
#include <QCryptographicHash>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <map>

#include "Entorno_Ventana_GraphLogs.h"

using namespace prueba_graphlogs;
namespace {

// One graph of every kind: 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 and 12.
const char* const Graficas_Todas[] = {"ESPECTRO", "MAXHOLD", "ZOOM",     "HOLD",    "CONSTEL", "TIPO5",
                                      "ECOS",     "MER",     "MER_HOLD", "ECOS_T2", "ESPEC_E", "TIPO12"};

QByteArray Huella(const QImage& imagen) {
  if (imagen.isNull()) return "-";
  const QImage i = imagen.convertToFormat(QImage::Format_ARGB32);
  return QCryptographicHash::hash(QByteArrayView(i.constBits(), i.sizeInBytes()), QCryptographicHash::Md5).toHex();
}

// What the user sees of the selected graph: the captured panel, every named control of the window
// (visibility, place, caption or picture, colour, font) and the model's control states.
struct Vista_Grafica {
  QImage captura;
  std::map<QString, QString> controles;
  std::map<std::string, std::string> estados;
};

std::string Describir(const Estado_Control& e) {
  std::string d;
  if (e.Texto) d += "texto=" + *e.Texto + ";";
  if (e.Visible) d += std::string("visible=") + (*e.Visible ? "1" : "0") + ";";
  if (e.Color) d += "color=" + std::to_string(*e.Color) + ";";
  if (e.Tamanho_Fuente) d += "fuente=" + std::to_string(*e.Tamanho_Fuente) + ";";
  if (e.Izquierda) d += "x=" + std::to_string(*e.Izquierda) + ";";
  if (e.Arriba) d += "y=" + std::to_string(*e.Arriba) + ";";
  if (e.Imagen) d += "imagen=" + Huella(*e.Imagen).toStdString() + ";";
  if (e.Al_Frente) d += "frente;";
  return d;
}

class Graficas_Seguidas : public Prueba_GraphLogs {
 protected:
  TVentana_GraphLogs* Abrir_Realista() {
    return Abrir(glogs_prueba::GLogs_Realistas(), glogs_prueba::Graficas_Realistas());
  }
  QTreeWidgetItem* Nodo_De(const std::string& nombre) const {
    for (int g = 0; g < Raiz()->childCount(); ++g)
      for (int k = 0; k < Nodo(g)->childCount(); ++k)
        if (Nodo(g, k)->text(0).toStdString() == nombre) return Nodo(g, k);
    ADD_FAILURE() << "no graph " << nombre;
    return nullptr;
  }
  void Elegir_Grafica(const std::string& nombre) const { Elegir(Nodo_De(nombre)); }

  Vista_Grafica Ver() const {
    Vista_Grafica v;
    v.captura = V->Capturar_Panel();
    for (QWidget* w : V->findChildren<QWidget*>()) {
      if (w->objectName().isEmpty() || w == V->Tree_GraphLogs || V->Tree_GraphLogs->isAncestorOf(w)) continue;
      QString d = QStringLiteral("oculto=%1 sitio=%2,%3,%4,%5 color=%6 fuente=%7")
                      .arg(w->isHidden())
                      .arg(w->x())
                      .arg(w->y())
                      .arg(w->width())
                      .arg(w->height())
                      .arg(w->palette().color(QPalette::WindowText).name(), w->font().toString());
      if (auto* l = qobject_cast<QLabel*>(w))
        d += " texto=" + l->text() + " dibujo=" + QString::fromLatin1(Huella(l->pixmap().toImage()));
      v.controles[w->objectName()] = d;
    }
    for (const auto& [nombre, estado] : V->Modelo.Controles) v.estados[nombre] = Describir(estado);
    return v;
  }

  static void Comparar(const Vista_Grafica& visto, const Vista_Grafica& solo) {
    EXPECT_EQ(Huella(visto.captura), Huella(solo.captura)) << "the captured graph differs";
    for (const auto& [nombre, d] : solo.controles) {
      auto i = visto.controles.find(nombre);
      ASSERT_NE(i, visto.controles.end()) << nombre.toStdString();
      EXPECT_EQ(i->second.toStdString(), d.toStdString()) << nombre.toStdString();
    }
    EXPECT_EQ(visto.estados, solo.estados);
  }

  void Marcadores(const char* modo) {
    Control<QToolButton>("BotonPonerMarcador")->click();
    Control<QRadioButton>(modo)->setChecked(true);
    Control<QToolButton>("SpeedButton6")->click();
  }
};

// B after A looks exactly as B selected first in a fresh window, for every ordered pair of kinds,
// the kinds that are not drawn among them.
TEST_F(Graficas_Seguidas, CadaGraficaSeVeIgualTrasCualquierOtra) {
  std::map<std::string, Vista_Grafica> solas;
  for (const char* b : Graficas_Todas) {
    ASSERT_NE(Abrir_Realista(), nullptr);
    Elegir_Grafica(b);
    solas[b] = Ver();
  }
  // Not drawn: the panels hidden and the notice; drawn: the panels shown.
  EXPECT_TRUE(solas["HOLD"].controles["PanelPrincipal"].startsWith("oculto=1"));
  EXPECT_TRUE(solas["MER"].controles["PanelPrincipal"].startsWith("oculto=0"));

  for (const char* a : Graficas_Todas) {
    ASSERT_NE(Abrir_Realista(), nullptr);
    for (const char* b : Graficas_Todas) {
      SCOPED_TRACE(std::string(a) + " then " + b);
      Elegir_Grafica(a);
      Elegir_Grafica(b);
      Comparar(Ver(), solas[b]);
    }
  }
}

// The capture is the graph panel with its marker panel, 726 x 450, with the markers off and on;
// with them off the marker panel's place is black.
TEST_F(Graficas_Seguidas, LaCapturaEsElPanelEnteroConYSinMarcadores) {
  ASSERT_NE(Abrir_Realista(), nullptr);
  for (const char* g : {"ESPECTRO", "MER", "CONSTEL"}) {
    SCOPED_TRACE(g);
    Elegir_Grafica(g);
    const QImage sin = V->Capturar_Panel();
    EXPECT_EQ(sin.size(), QSize(726, 450));
    EXPECT_EQ(sin.pixelColor(700, 200), QColor(0, 0, 0));
  }
  Elegir_Grafica("ESPECTRO");
  Marcadores("RadioButton_1Marcador");
  ASSERT_FALSE(Control("Panel_Marcador")->isHidden());
  EXPECT_EQ(V->Capturar_Panel().size(), QSize(726, 450));
  Marcadores("RadioButton_SinMarcador");
  ASSERT_TRUE(Control("Panel_Marcador")->isHidden());
  EXPECT_EQ(V->Capturar_Panel().size(), QSize(726, 450));
}

// The level axis of a spectrum whose reference is 0 dBuV, whole in every unit: "-108" and "-148"
// in dBm at 24 points.
TEST_F(Graficas_Seguidas, ElEjeDeNivelSeLeeEnteroEnCadaUnidad) {
  glogs_prueba::Grafica g = glogs_prueba::Grafica_Realista("ESPECTRO");
  g.ajustes[8] = 0;
  g.ajustes[9] = 0x0A;
  struct Caso {
    int unidad;
    QStringList textos;
  };
  const Caso casos[] = {{0, {"0", "-20", "-40"}}, {1, {"-60", "-80", "-100"}}, {2, {"-108", "-128", "-148"}}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.unidad);
    Indice_Unidades = c.unidad;
    ASSERT_NE(Abrir({GLog("LOG", {g.clave})}, {g}), nullptr);
    Elegir(Nodo(0, 0));
    QStringList vistos;
    for (const char* n : {"Label_ref1", "Label_ref2", "Label_ref3"}) {
      QLabel* l = Control<QLabel>(n);
      vistos << l->text();
      EXPECT_FALSE(l->isHidden()) << n;
      EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->contentsRect().width()) << n;
      EXPECT_LE(l->fontMetrics().height(), l->contentsRect().height()) << n;
    }
    EXPECT_EQ(vistos, c.textos);
  }
  Indice_Unidades = 0;
}

// An analogue channel at the ends of what the texts show: a level under -20 dBuV ("<-128.0 dBm"),
// the C/N and V/A over their top.
glogs_prueba::Grafica Extremo() {
  glogs_prueba::Grafica g = glogs_prueba::Grafica_Realista("ESPEC_E");
  g.nombre = "EXTREMO";
  g.clave = 250;
  g.clase = 0;
  const uint8_t medidas[12] = {0, 0x00, 0xFF, 2, 0x2D, 0x01, 1, 0x09, 0x82, 0xFF, 0, 0};
  std::copy(std::begin(medidas), std::end(medidas), g.medida.begin());
  return g;
}

// The optical power word (-15.5 dBm) where each kind keeps it for the firmware of the fixtures.
glogs_prueba::Grafica Con_Optica(glogs_prueba::Grafica g) {
  const uint8_t clase = g.clase & 0x7F;
  const bool antigua = clase == 4 || (clase >= 6 && clase <= 9);
  g.extra[antigua ? 0 : 16] = 0x65;
  g.extra[antigua ? 1 : 17] = 0xFF;
  return g;
}

// What a label shows, in the graph panel's coordinates, and whether all of it fits in the label.
struct Texto_Visto {
  std::string nombre;
  QRect sitio;
  bool entero;
};
std::vector<Texto_Visto> Textos_Vistos(QWidget* panel) {
  std::vector<Texto_Visto> v;
  for (QLabel* l : panel->findChildren<QLabel*>()) {
    const std::string n = l->objectName().toStdString();
    if (!l->isVisibleTo(panel) || n == "Image1" || n == "Image2" || n == "Image4" || n.rfind("Marca", 0) == 0) continue;
    QRect r;
    bool entero = true;
    if (!l->pixmap().isNull() || n.rfind("Image_", 0) == 0) {
      // A picture keeps its place whether or not its file was found.
      r = l->rect();
    } else if (!l->text().trimmed().isEmpty()) {
      r = l->fontMetrics().boundingRect(l->contentsRect(), int(l->alignment()), l->text());
      entero = l->contentsRect().contains(r);
    } else {
      continue;
    }
    v.push_back({n, QRect(l->mapTo(panel, r.topLeft()), r.size()), entero});
  }
  return v;
}

// Every text of the graph panel whole and clear of the others and of the optical power, for every
// graph in every level unit and language.
TEST_F(Graficas_Seguidas, LosTextosCabenSinTaparseEnCadaUnidadEIdioma) {
  Escribir(Fichero_Idioma,
           "[Posici\xF3n]\r\nes=Posici\xF3n\r\n[Nivel]\r\nes=Nivel\r\n[N. ecos]\r\nes=N. ecos\r\n"
           "[Niv.]\r\nes=Niv.\r\n");
  std::vector<glogs_prueba::Grafica> graficas;
  for (const glogs_prueba::Grafica& g : Graficas_Realistas_Mas()) graficas.push_back(Con_Optica(g));
  graficas.push_back(Con_Optica(Extremo()));
  std::vector<glogs_prueba::GLog> glogs = glogs_prueba::GLogs_Realistas();
  for (uint8_t clave : {200, 201, 202, 203, 204, 250}) glogs[0].claves.push_back(clave);
  const std::string fichero = Fichero("optica.G7X", glogs_prueba::Fichero_G7X("Q7XDATAGLOG3", 2, glogs, graficas));

  for (const char* idioma : {"es", "en"})
    for (int unidad = 0; unidad < 3; ++unidad) {
      Codigo_Idioma = idioma;
      Indice_Unidades = unidad;
      Origen_Documento origen;
      origen.Fichero = fichero;
      V = Abrir_Documento<TVentana_GraphLogs>(Area, origen);
      ASSERT_NE(V, nullptr);
      for (const char* grafica : {"ESPECTRO", "MAXHOLD", "ZOOM", "CONSTEL", "ECOS", "MER", "MER_HOLD", "ECOS_T2",
                                  "ESPEC_E", "EXTREMO", "ECOS_KM", "MER_32K", "DELTA_S"}) {
        SCOPED_TRACE(std::string(idioma) + " unit " + std::to_string(unidad) + " " + grafica);
        Elegir_Grafica(grafica);
        ASSERT_FALSE(Control("PanelOptico")->isHidden());
        const std::vector<Texto_Visto> textos = Textos_Vistos(V->PanelGrafica);
        const QRect optico = Control("PanelOptico")->geometry();
        for (size_t i = 0; i < textos.size(); ++i) {
          const Texto_Visto& a = textos[i];
          EXPECT_TRUE(a.entero) << a.nombre << " is cut";
          EXPECT_TRUE(V->PanelGrafica->rect().contains(a.sitio)) << a.nombre << " leaves the panel";
          if (a.nombre != "LabelOptica") {
            EXPECT_FALSE(optico.intersects(a.sitio)) << "the optical power covers " << a.nombre;
          }
          for (size_t k = i + 1; k < textos.size(); ++k)
            EXPECT_FALSE(a.sitio.intersects(textos[k].sitio)) << a.nombre << " and " << textos[k].nombre << " overlap";
        }
      }
    }
  Codigo_Idioma = "en";
  Indice_Unidades = 0;
}

// Every reading of the marker panel whole within its frame and clear of the others, for the
// graphs with the longest readings (a MER by carrier of a 32K channel, the delta of two satellite
// markers), with one marker, two and tilt, the first dragged to the graph's far end, in both
// languages.
TEST_F(Graficas_Seguidas, LasLecturasDeLosMarcadoresCabenEnSuMarco) {
  Escribir(Fichero_Idioma,
           "[Frecuencia]\r\nes=Frecuencia\r\n[Nivel]\r\nes=Nivel\r\n[Posici\xF3n]\r\nes=Posici\xF3n\r\n"
           "[Port.]\r\nes=Port.\r\n[Frec.]\r\nes=Frec.\r\n[Terrestre]\r\nes=Terrestre\r\n"
           "[Sat\xE9lite]\r\nes=Sat\xE9lite\r\n[marcador]\r\nes=marcador\r\n");
  std::vector<glogs_prueba::GLog> glogs = glogs_prueba::GLogs_Realistas();
  for (uint8_t clave : {200, 201, 202, 203, 204}) glogs[0].claves.push_back(clave);
  const std::string fichero = Fichero("marcadores.G7X", G7X(glogs, Graficas_Realistas_Mas()));
  for (const char* idioma : {"es", "en"}) {
    Codigo_Idioma = idioma;
    Origen_Documento origen;
    origen.Fichero = fichero;
    V = Abrir_Documento<TVentana_GraphLogs>(Area, origen);
    ASSERT_NE(V, nullptr);
    V->show();
    for (const char* grafica : {"ESPECTRO", "MAXHOLD", "ZOOM", "ESPEC_E", "ECOS", "ECOS_KM", "ECOS_T2", "MER",
                                "MER_HOLD", "MER_32K", "DELTA_S"})
      for (const char* modo : {"RadioButton_1Marcador", "RadioButton_2Marcadores", "RadioButton_Delta"}) {
        SCOPED_TRACE(std::string(idioma) + " " + grafica + " " + modo);
        Elegir_Grafica(grafica);
        Marcadores(modo);
        ASSERT_FALSE(Control("Panel_Marcador")->isHidden());
        const bool imagen2 = !Control("Image2")->isHidden();
        QWidget* imagen = Control(imagen2 ? "Image2" : "Image1");
        const int fin = imagen2 ? 447 : 511;
        QTest::mousePress(imagen, Qt::LeftButton, {}, {255, 100});
        QTest::mouseMove(imagen, {fin, 100});
        QTest::mouseRelease(imagen, Qt::LeftButton, {}, {fin, 100});
        ASSERT_GT(Marcador1.Columna, 400);
        QWidget* panel = V->Panel_Marcador;
        std::vector<std::pair<std::string, QRect>> textos;
        for (QLabel* l : panel->findChildren<QLabel*>()) {
          if (!l->isVisibleTo(panel) || l->text().trimmed().isEmpty() || !l->pixmap().isNull()) continue;
          const std::string n = l->objectName().toStdString();
          const QRect r = l->fontMetrics().boundingRect(l->contentsRect(), int(l->alignment()), l->text());
          EXPECT_TRUE(l->contentsRect().contains(r)) << n << " is cut: " << l->text().toStdString();
          // Within its frame: the marker's, or the information frame's.
          const bool info = l->parentWidget() == V->Panel_Info;
          const int derecha = info ? 172 : 177;
          EXPECT_LE(l->mapTo(l->parentWidget(), r.topRight()).x(), derecha)
              << n << " leaves its frame: " << l->text().toStdString();
          textos.push_back({n, QRect(l->mapTo(panel, r.topLeft()), r.size())});
        }
        for (size_t i = 0; i < textos.size(); ++i)
          for (size_t k = i + 1; k < textos.size(); ++k)
            EXPECT_FALSE(textos[i].second.intersects(textos[k].second))
                << textos[i].first << " and " << textos[k].first << " overlap";
      }
    Marcadores("RadioButton_SinMarcador");
  }
  Codigo_Idioma = "en";
}

// Switching the markers on draws the graph the selection with the markers on draws, frame and
// traces alike, for every kind.
TEST_F(Graficas_Seguidas, EncenderLosMarcadoresDibujaLoMismoQueElegirConEllos) {
  ASSERT_NE(Abrir_Realista(), nullptr);
  for (const char* g : {"ESPECTRO", "MAXHOLD", "ZOOM", "ESPEC_E", "ECOS", "ECOS_T2", "MER", "MER_HOLD"}) {
    SCOPED_TRACE(g);
    Marcadores("RadioButton_SinMarcador");
    Elegir_Grafica(g);
    Marcadores("RadioButton_2Marcadores");
    const QImage encendidos = V->Capturar_Panel();
    Elegir(Raiz());
    Elegir_Grafica(g);
    EXPECT_EQ(Huella(V->Capturar_Panel()), Huella(encendidos));
  }
  Marcadores("RadioButton_SinMarcador");
}

// The delay axes' numbers on their grid lines: kind 6's centred under the lines of Image2 (every
// 56 pixels), kind 9's starting on the lines of Image1 (every 64) at the foot of the trace area;
// "Zoom OFF" on the constellation's information panel only.
TEST_F(Graficas_Seguidas, LosNumerosDelRetardoEstanEnSusLineas) {
  ASSERT_NE(Abrir_Realista(), nullptr);
  Elegir_Grafica("ECOS");
  QStringList textos;
  for (int n = 1; n <= 7; ++n) {
    QLabel* l = Control<QLabel>(("Label_x" + std::to_string(n)).c_str());
    const int linea = Control("Image2")->mapTo(V->PanelGrafica, QPoint(56 * n, 0)).x();
    const QRect texto = l->fontMetrics().boundingRect(l->contentsRect(), int(l->alignment()), l->text());
    EXPECT_NEAR(l->mapTo(V->PanelGrafica, texto.center()).x(), linea, 2) << n;
    textos << l->text();
  }
  EXPECT_EQ(textos, QStringList({"0", "2", "4", "6", "8", "10", "12"}));

  Elegir_Grafica("ECOS_T2");
  textos.clear();
  for (int n = 1; n <= 7; ++n) {
    QLabel* l = Control<QLabel>(("Label_Eco" + std::to_string(n)).c_str());
    EXPECT_EQ(l->pos(), QPoint(79 + 64 * (n - 1), 290)) << n;
    EXPECT_EQ(Control("Image1")->mapTo(V->PanelGrafica, QPoint(64 * n, 0)).x(), l->x()) << n;
    textos << l->text();
  }
  EXPECT_EQ(textos, QStringList({"-10.5", "-7", "-3.5", "0", "3.5", "7", "10.5"}));

  Elegir_Grafica("CONSTEL");
  QLabel* zoom = Control<QLabel>("Label_Zoom");
  EXPECT_EQ(zoom->parentWidget()->objectName(), "Panel_InfoConstelacion");
  EXPECT_EQ(zoom->pos(), QPoint(212, 40));
  EXPECT_EQ(zoom->text(), "Zoom OFF");
  EXPECT_TRUE(zoom->isVisibleTo(V->PanelGrafica));
  EXPECT_LE(zoom->fontMetrics().horizontalAdvance(zoom->text()), zoom->contentsRect().width());
  Elegir_Grafica("ESPECTRO");
  EXPECT_FALSE(zoom->isVisibleTo(V->PanelGrafica));
}

}  // namespace
