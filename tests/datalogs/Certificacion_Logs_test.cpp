// The certification mode walked to its end on the logs made for it (apoyo_certificacion.h): the
// simulated meter's "VIVIENDA" and the larger building of two antennas and 20 outlets. Each walk
// makes its outputs (the two Fenitel-Digital files and the word-processor report) and checks what
// reaches them: a head-end group whose first row was deleted, repeated channels deleted, a
// satellite channel measured for its level only; and the tree while the suggestion shows.
#include <QProgressBar>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <regex>

#include "Entorno_Certificacion.h"
#include "Unit_word_progress.h"
#include "Word.h"
#include "apoyo_certificacion.h"

using namespace prueba_datalogs;

namespace {

const QString Entrada = QString::fromUtf8("Señales a la entrada de la cabecera");
const QString Salida = QString::fromUtf8("Señales a la salida de la cabecera");
const QString Simulador = QString::fromUtf8("Señales a la salida del simulador de FI");

// The contents of every element of that name in an XML file, in order, from the section given
// on (the whole file without one).
std::vector<std::string> Elementos(const std::string& fichero, const std::string& nombre,
                                   const std::string& seccion = {}) {
  std::vector<std::string> textos;
  const size_t desde = seccion.empty() ? 0 : fichero.find("<" + seccion + ">");
  if (desde == std::string::npos) return textos;
  const std::string xml = fichero.substr(desde);
  const std::regex patron("<" + nombre + ">(.*?)</" + nombre + ">");
  for (auto i = std::sregex_iterator(xml.begin(), xml.end(), patron); i != std::sregex_iterator(); ++i)
    textos.push_back((*i)[1].str());
  return textos;
}
size_t Cuantos(const std::string& texto, const std::string& parte) {
  size_t n = 0;
  for (size_t p = texto.find(parte); p != std::string::npos; p = texto.find(parte, p + 1)) ++n;
  return n;
}

// The rows of a report table from its first data row (row 2), each its cells joined by "|".
QStringList Filas_Tabla(const Word::Documento& informe, int tabla) {
  QStringList filas;
  const Word::Tabla t = informe.Tabla(tabla);
  for (int r = 2; r <= t.Numero_Filas(); ++r) {
    QStringList celdas;
    const Word::Fila f = t.Fila(r);
    for (int c = 1; c <= f.Numero_Celdas(); ++c) celdas << f.Texto_Celda(c);
    filas << celdas.join('|');
  }
  return filas;
}
// How many rows of a report table say `medida` in that cell.
int Filas_Con(const Word::Documento& informe, int tabla, int celda, const QString& medida) {
  int n = 0;
  for (const QString& f : Filas_Tabla(informe, tabla)) n += f.split('|').value(celda - 1) == medida;
  return n;
}

// Where the walk marks: the logs' outlets as (log, outlet) from 0 in the tree.
struct Recorrido {
  const char* nombre;
  std::vector<Segmento_Log_Prueba> logs;
  int ramales;
  std::vector<std::pair<int, int>> entradas;
  std::pair<int, int> salida;
  std::vector<std::pair<int, int>> mejores, peores;  // one per branch
};

Recorrido Vivienda() { return {"VIVIENDA", {Log_Vivienda()}, 1, {{0, 0}}, {0, 1}, {{0, 2}}, {{0, 3}}}; }
Recorrido Bloque() {
  // ANTENA1 and ANTENA2 at the head-end input; BLOQUE's "SAL" its output, then two branches.
  return {"BLOQUE", Logs_Bloque(), 2, {{0, 0}, {1, 0}}, {2, 0}, {{2, 4}, {2, 7}}, {{2, 11}, {2, 15}}};
}

}  // namespace

class Certificacion_Logs : public Certificacion_Ventana {
 protected:
  void SetUp() override {
    Certificacion_Ventana::SetUp();
    for (const auto& e : std::filesystem::directory_iterator(QUELTO_CARPETA_PLANTILLAS))
      if (e.path().filename().string().rfind("Plantilla_", 0) == 0)
        std::filesystem::copy_file(e.path(), Carpeta + e.path().filename().string());
    Progreso_Informe = std::make_unique<TVentanaInforme>();
  }
  void TearDown() override {
    Progreso_Informe.reset();
    Certificacion_Ventana::TearDown();
  }

  // Opens the walk's logs and enters the mode for an ICT report with satellite reception.
  void Empezar(const Recorrido& r) {
    ASSERT_NE(Abrir(r.logs, Cabecera_Certificacion()), nullptr);
    Arbol()->expandAll();
    Entrar(Instalacion(1, r.ramales, true));
    ASSERT_EQ(V->Modo, 1);
    for (auto [log, toma] : r.entradas) Marcar(Nodo_Toma(log, toma), Entrada);
    Casilla("CheckBox_Paso1")->click();
    ASSERT_TRUE(V->Datos_ICT.Hecho_Entrada);
    V->Modo_ICT->BotonICTClick();
    Control<QTabWidget>("PageControl1")->setCurrentIndex(0);
  }
  // The rest of the guide: the output, the best and worst outlet of every branch, the end.
  void Terminar(const Recorrido& r) {
    Marcar(Nodo_Toma(r.salida.first, r.salida.second), Salida);
    Casilla("CheckBox_Paso2")->click();
    for (size_t b = 0; b < r.mejores.size(); ++b) {
      const QString n = QString::number(b + 1);
      Marcar(Nodo_Toma(r.mejores[b].first, r.mejores[b].second), "Mejor toma - Ramal " + n);
      Marcar(Nodo_Toma(r.peores[b].first, r.peores[b].second), "Peor toma - Ramal " + n);
    }
    Casilla("CheckBox_Paso3")->click();
    ASSERT_EQ(Paso_Delante(), "Panel_FIN");
  }
  // Clicks the head-end list's rows (the first a plain click, the others with Ctrl) and presses
  // Delete, as a user deletes channels.
  void Borrar_Filas(const std::vector<int>& filas) {
    auto* amplis = Control<QTreeWidget>("Lista_Amplis");
    for (size_t i = 0; i < filas.size(); ++i) {
      QTreeWidgetItem* fila = amplis->topLevelItem(filas[i]);
      ASSERT_NE(fila, nullptr) << filas[i];
      QTest::mouseClick(amplis->viewport(), Qt::LeftButton, i ? Qt::ControlModifier : Qt::NoModifier,
                        amplis->visualItemRect(fila).center());
    }
    QTest::keyClick(amplis, Qt::Key_Delete);
  }
  // The two Fenitel-Digital files and the report, made as the end panel's buttons make them.
  struct Salidas {
    std::string terrestre, satelite;
    std::unique_ptr<Word::Documento> informe;
  };
  Salidas Exportar() {
    Salidas s;
    Guion.Limpiar();
    Guion.Responder_Fichero(Carpeta + "terrestre.xml");
    Guion.Responder_Fichero(Carpeta + "satelite.xml");
    Control<QToolButton>("SpeedButton15")->click();  // "FENITEL"
    Guion.Responder_Fichero(Carpeta + "informe.docx");
    Control<QToolButton>("SpeedButton14")->click();  // "Word"
    EXPECT_EQ(Mensajes(), (std::vector<std::string>{"Finalizada la exportaci\xF3n a XML",
                                                    "Se ha generado el informe en Word\xAE"}));
    s.terrestre = Leer(Carpeta + "terrestre.xml");
    s.satelite = Leer(Carpeta + "satelite.xml");
    if (std::filesystem::exists(Carpeta + "informe.docx"))
      s.informe = std::make_unique<Word::Documento>(Word::Abrir(Carpeta + "informe.docx"));
    return s;
  }
  // The rows of a list whose group (the last caption above that is not blank) is "Digital".
  int Filas_Digitales(const Tabla_Filas& lista) const {
    int n = 0;
    std::string grupo;
    for (const auto& fila : lista) {
      if (!fila.empty() && fila[0] != " ") grupo = fila[0];
      n += grupo == "Digital";
    }
    return n;
  }

  std::unique_ptr<TVentanaInforme> Progreso_Informe;
};

TEST_F(Certificacion_Logs, LaPrimeraFilaDigitalBorradaSigueSiendoDigital) {
  struct Caso {
    Recorrido recorrido;
    std::vector<std::string> cabecera;  // the SENALRFD frequencies once the first goes
    std::vector<std::string> tomas;     // the SENALAD frequencies
  } casos[] = {{Vivienda(), {"618.00"}, {"618.00"}},
               {Bloque(), {"514.00", "618.00", "514.00", "618.00", "682.00"}, {"514.00", "618.00", "682.00"}}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.recorrido.nombre);
    Empezar(c.recorrido);
    const Datos_Certificacion& d = V->Datos_ICT;
    const int primera = Primera_Fila(d.Lista_Amplis, 0, "Digital");
    ASSERT_GE(primera, 0);
    Borrar_Filas({primera});
    // The next digital row takes the group's name in the list and in the table behind it.
    ASSERT_EQ(Celda(d.Lista_Amplis, size_t(primera), 0), "Digital");
    EXPECT_EQ(Celda(d.Tabla_Digital, 0, 0), "Digital");
    Igual_A_Los_Datos("Lista_Amplis", d.Lista_Amplis);
    Terminar(c.recorrido);
    // Step 2 refilled the list from the tables: the channels are still digital.
    EXPECT_EQ(Celda(d.Lista_Amplis, size_t(primera), 0), "Digital");
    EXPECT_EQ(Filas_Digitales(d.Lista_Amplis), int(c.cabecera.size()));

    const Salidas s = Exportar();
    EXPECT_EQ(Elementos(s.terrestre, "FRECUENCIA_PORTADORA_EMISOR"), c.cabecera);
    EXPECT_EQ(Cuantos(s.terrestre, "<SENALRFD>"), c.cabecera.size());
    EXPECT_EQ(Elementos(s.terrestre, "FC"), c.tomas);
    ASSERT_TRUE(s.informe);
    // Every digital row after the first row of each table says "Fc": the head-end table (cell 5)
    // and the outlet levels (cell 4). The first rows are analogue here.
    EXPECT_EQ(Filas_Con(*s.informe, 1, 5, "Fc"), int(c.cabecera.size()));
    EXPECT_EQ(Filas_Con(*s.informe, 2, 4, "Fc"), int(c.tomas.size()));
    V->Boton_MedidasClick();
  }
}

TEST_F(Certificacion_Logs, CanalesRepetidosBorradosSinFilasDeBERVacias) {
  const Recorrido r = Bloque();
  Empezar(r);
  const Datos_Certificacion& d = V->Datos_ICT;
  // ANTENA2 repeats the channels at 514 and 618 MHz: the message, and one BER row a channel.
  EXPECT_EQ(Mensajes().size(), 1u);
  EXPECT_EQ(Filas("Lista_BERTomasTerrestre"), (QStringList{"474.00||", "514.00||", "618.00||", "682.00||"}));
  // The repeated rows deleted with the Delete key, as the message asks.
  std::vector<int> repetidas;
  for (size_t f = 0; f < d.Lista_Amplis.size(); ++f)
    if (Primera_Fila(d.Lista_Amplis, 2, Celda(d.Lista_Amplis, f, 2)) < int(f)) repetidas.push_back(int(f));
  ASSERT_EQ(repetidas.size(), 2u);
  Borrar_Filas(repetidas);
  EXPECT_EQ(Filas_Digitales(d.Lista_Amplis), 4);
  EXPECT_EQ(Filas("Lista_BERTomasTerrestre"), (QStringList{"474.00||", "514.00||", "618.00||", "682.00||"}));
  Terminar(r);

  // Every BER row names its channel and carries the worst outlets' BER.
  const QStringList ber = Filas("Lista_BERTomasTerrestre");
  ASSERT_EQ(ber.size(), 4);
  for (const QString& f : ber) EXPECT_TRUE(f.endsWith("|2.5E-6|2.5E-6")) << f.toStdString();
  const Salidas s = Exportar();
  const std::vector<std::string> frecuencias = Elementos(s.terrestre, "FRECUENCIA");
  EXPECT_EQ(frecuencias, (std::vector<std::string>{"474.00", "514.00", "618.00", "682.00"}));
  for (const std::string& valor : Elementos(s.terrestre, "VALOR_PEOR1", "BER_TERRENAL"))
    EXPECT_EQ(valor, "<![CDATA[2.5E-6]]>");
  EXPECT_EQ(Cuantos(s.terrestre, "<SENALBER>"), 4u);
  ASSERT_TRUE(s.informe);
  // The report's BER table (3 with satellite reception): the first row and three added, none blank.
  const QStringList filas = Filas_Tabla(*s.informe, 3);
  EXPECT_EQ(filas, (QStringList{"474.00|2.5E-6|2.5E-6", "514.00|2.5E-6|2.5E-6", "618.00|2.5E-6|2.5E-6",
                                "682.00|2.5E-6|2.5E-6"}));
}

TEST_F(Certificacion_Logs, SateliteSoloConNivelSinBER) {
  struct Caso {
    Recorrido recorrido;
    QStringList pestana;  // the BER tab
    std::vector<std::string> fichero;  // the satellite file's BER values
    QStringList informe;  // the report's satellite BER table
  } casos[] = {{Vivienda(), {"1200.00|---"}, {"<![CDATA[]]>"}, {"1200.00|---"}},
               {Bloque(),
                {"1200.00|---|---", "1450.00|<1.0E-8|<1.0E-8"},
                {"<![CDATA[]]>", "<![CDATA[]]>", "<![CDATA[<1.0E-8]]>", "<![CDATA[<1.0E-8]]>"},
                {"1200.00|---|---", "1450.00|<1.0E-8|<1.0E-8"}}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.recorrido.nombre);
    Empezar(c.recorrido);
    Terminar(c.recorrido);
    EXPECT_EQ(Filas("Lista_BERSatelite"), c.pestana);
    const Salidas s = Exportar();
    EXPECT_EQ(Elementos(s.satelite, "VALOR_PEOR1", "BER_SATELITE"), c.fichero);
    ASSERT_TRUE(s.informe);
    EXPECT_EQ(Filas_Tabla(*s.informe, 5), c.informe);
    V->Boton_MedidasClick();
  }
}

TEST_F(Certificacion_Logs, LaSugerenciaNoDibujaLaSeleccion) {
  Empezar(Vivienda());
  QTreeWidget* arbol = Arbol();
  arbol->resize(260, 300);
  arbol->show();
  arbol->setFocus();
  // The selected outlet (T6) is neither suggested one: it would show the selection's colour.
  Elegir(Nodo_Toma(0, 5));
  // The selection's colour, whether the window is active or not.
  const QColor activa = arbol->palette().color(QPalette::Active, QPalette::Highlight);
  const QColor inactiva = arbol->palette().color(QPalette::Inactive, QPalette::Highlight);
  auto pixeles_seleccion = [&] {
    const QImage imagen = arbol->viewport()->grab().toImage();
    int n = 0;
    for (int y = 0; y < imagen.height(); ++y)
      for (int x = 0; x < imagen.width(); ++x) {
        const QColor c = imagen.pixelColor(x, y);
        n += c == activa || c == inactiva;
      }
    return n;
  };
  ASSERT_GT(pixeles_seleccion(), 0);
  Control<QToolButton>("SpeedButton8")->click();  // "Deteccion automatica mejor y peor toma"
  const Datos_Certificacion& d = V->Datos_ICT;
  ASSERT_TRUE(d.Sugerencia_Activa);
  EXPECT_EQ(pixeles_seleccion(), 0);
  // The suggested outlets in their colours: the best green, the worst red, both on yellow.
  const QImage imagen = arbol->viewport()->grab().toImage();
  int amarillos = 0;
  for (int y = 0; y < imagen.height(); ++y)
    for (int x = 0; x < imagen.width(); ++x) amarillos += imagen.pixelColor(x, y) == QColor(255, 255, 0);
  EXPECT_GT(amarillos, 0);
  EXPECT_TRUE(Nodo_Toma(0, 5)->isSelected());
  // Leaving the mode ends the suggestion: the selection shows again.
  V->Boton_MedidasClick();
  Elegir(Nodo_Toma(0, 5));
  EXPECT_GT(pixeles_seleccion(), 0);
}

TEST_F(Certificacion_Logs, ElPasoDeFibraNumeradoYMarcadoEnCadaCamino) {
  // ICT2 with one vertical: after the best/worst step, the fibre step numbered after it; ticking
  // the fibre box gives the best/worst step its tick.
  struct Caso {
    bool satelite;
    const char* mejor_peor;  // the best/worst step's panel, check box and tick
    const char* casilla;
    const char* marca;
    const char* numero;
  } casos[] = {{true, "Panel_Paso3", "CheckBox_Paso3", "Image_Paso3", "4"},
               {false, "Panel_Paso4B", "CheckBox_Paso4B", "Image_Paso4B", "5"}};
  ASSERT_NE(Abrir({Log_Vivienda()}, Cabecera_Certificacion()), nullptr);
  Arbol()->expandAll();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.numero);
    Entrar(Instalacion(0, 1, c.satelite, 1, 1));
    EXPECT_EQ(Control<QLabel>("Panel_FO_Numero")->text(), c.numero);
    Marcar(Nodo_Toma(0, 0), Entrada);
    Casilla("CheckBox_Paso1")->click();
    Marcar(Nodo_Toma(0, 1), Salida);
    Casilla("CheckBox_Paso2")->click();
    if (!c.satelite) {
      Marcar(Nodo_Toma(0, 2), Simulador);
      Casilla("CheckBox_Paso3B")->click();
    }
    ASSERT_EQ(Paso_Delante(), c.mejor_peor);
    Marcar(Nodo_Toma(0, 3), "Mejor toma - Ramal 1");
    Marcar(Nodo_Toma(0, 4), "Peor toma - Ramal 1");
    Casilla(c.casilla)->click();
    ASSERT_EQ(Paso_Delante(), "Panel_FO");
    Marcar(Nodo_Toma(0, 5), "Peor caso - Vertical 1");
    Casilla("CheckBox_FO")->click();
    EXPECT_EQ(Paso_Delante(), "Panel_FIN");
    EXPECT_FALSE(Control(c.marca)->isHidden());
    // The guide's step numbers: no two visible panels share one.
    QStringList numeros;
    for (const char* panel : {"Panel_Paso1", "Panel_Paso2", "Panel_Paso3", "Panel_Paso3B", "Panel_Paso4B", "Panel_FO"})
      if (!Control(panel)->isHidden())
        numeros << Control<QLabel>((std::string(panel) + "_Numero").c_str())->text();
    numeros.removeDuplicates();
    EXPECT_EQ(numeros.size(), c.satelite ? 4 : 5);
    V->Boton_MedidasClick();
  }
}
