// The graph-log window around the selected graph: its texts and settings, the markers dragged
// with the mouse, the widths, the captures and the map page.
#include <QAbstractButton>
#include <QComboBox>
#include <QImageReader>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "Entorno_Ventana_GraphLogs.h"
#include "Fichero_Ini.h"
#include "Globales_GraphLogs.h"
#include "Marcadores_Usuario.h"
#include "Numeros.h"
#include <sys/stat.h>

using namespace prueba_graphlogs;
namespace {

class Vista : public Prueba_GraphLogs {
 protected:
  // One log holding a spectrum with a position, whose coordinates appear in the map page as
  // 40.416775,-3.703790, and a constellation.
  TVentana_GraphLogs* Abrir_Espectro(const std::string& glog = "LOG") {
    return Abrir({GLog(glog, {1, 2})},
                 {Con_Posicion(Espectro("G1", 1), 40416775, -3703790), Constelacion("K2", 2)});
  }
  // The radio button chooses the marker mode; SpeedButton6 applies it.
  void Marcadores(const char* modo) {
    Control<QRadioButton>(modo)->setChecked(true);
    Control<QToolButton>("SpeedButton6")->click();
  }
  std::string Ini(const char* seccion, const char* clave) {
    return Fichero_Ini(Fichero_Configuracion).Leer_Texto(seccion, clave, "<none>");
  }
};

TEST_F(Vista, TextosSinFicheroDeIdiomaYElPerfilGuardado) {
  ASSERT_NE(Abrir_Espectro(), nullptr);
  EXPECT_EQ(Texto("Label10"), "");
  EXPECT_EQ(Accion("Guardar_como_imagen")->text(), "Save wiht image format");
  EXPECT_EQ(Accion("Desmarcar_Imprimir")->text(), "Unmark print");
  EXPECT_EQ(Control<QAbstractButton>("RadioButton_2Marcadores")->text(), "2 Markers");
  EXPECT_EQ(V->width(), 817);
  EXPECT_EQ(V->height(), 695);
  EXPECT_EQ(V->Alto_Grafica, 250);
  EXPECT_FALSE(Marcadores_Activos);

  // Profile 4 was stored: its button is checked and names the tool button.
  EXPECT_TRUE(Control<QRadioButton>("RadioButton4")->isChecked());
  EXPECT_EQ(Control<QToolButton>("SpeedButton1")->text(), "PROFILE 4");
  Control<QRadioButton>("RadioButton2")->setChecked(true);
  Control<QToolButton>("SpeedButton2")->click();
  // The stored profile index counts from zero, so RadioButton2 writes 1.
  EXPECT_EQ(Ini("Limites", "indice_perfil"), "1");
  EXPECT_EQ(V->Indice_Perfil, 1);

  // The level unit is stored when the window closes.
  Indice_Unidades = 2;
  Area.closeAllSubWindows();
  EXPECT_EQ(Ini("Unidades", "indice_unidades"), "2");
}

TEST_F(Vista, UnPerfilQueFaltaOFueraDeRangoAbreLaVentana) {
  struct Caso {
    const char* ini;
    int perfil;
    const char* marcado;  // null: none
  };
  // A missing or non-numeric profile gives 0 and RadioButton1; 7 is kept as the index yet checks
  // no button.
  const Caso casos[] = {{"[Limites]\r\n", 0, "RadioButton1"},
                        {"[Limites]\r\nindice_perfil=abc\r\n", 0, "RadioButton1"},
                        {"[Limites]\r\nindice_perfil=7\r\n", 7, nullptr}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.ini);
    Configuracion(c.ini);
    ASSERT_NE(Abrir_Espectro(), nullptr);
    EXPECT_EQ(V->Indice_Perfil, c.perfil);
    for (const char* b : {"RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4"})
      EXPECT_EQ(Control<QRadioButton>(b)->isChecked(), c.marcado && std::string(b) == c.marcado) << b;
    // The graph is judged all the same.
    Elegir(Nodo(0, 0));
    EXPECT_FALSE(Control("PanelGrafica")->isHidden());
  }
}

TEST_F(Vista, ArrastrarUnMarcadorCambiaSusTextosYSeParaEnLosLimites) {
  ASSERT_NE(Abrir_Espectro(), nullptr);
  V->show();
  Elegir(Nodo(0, 0));
  Marcadores("RadioButton_1Marcador");
  EXPECT_TRUE(Marcadores_Activos);
  EXPECT_EQ(V->width(), 969);
  EXPECT_FALSE(Control("Panel_Marcador")->isHidden());
  const QString al_principio = Texto("Label_FrecMarcador");
  EXPECT_TRUE(al_principio.endsWith(" MHz")) << al_principio.toStdString();

  QWidget* imagen = Control("Image1");
  // A press at 260 lies near marker 1, which starts in the middle column 255, so a drag begins.
  QTest::mousePress(imagen, Qt::LeftButton, {}, {260, 100});
  EXPECT_TRUE(Arrastrando);
  QTest::mouseMove(imagen, {300, 100});
  EXPECT_EQ(Marcador1.Columna, 300);
  // The offset is the drag's distance from the start column: 300 - 255 = 45.
  EXPECT_EQ(Marcador1.Desplazamiento, 45);
  EXPECT_NE(Texto("Label_FrecMarcador"), al_principio);
  EXPECT_EQ(Texto("Label_FrecMarcador"),
            QString::fromStdString(Formatear_Real(V->Modelo.Lecturas.Valores_X[300], 2) + " MHz"));
  EXPECT_EQ(imagen->cursor().shape(), Qt::PointingHandCursor);
  // Past the ends the marker stops at the columns the readings allow.
  QTest::mouseMove(imagen, {511, 100});
  EXPECT_EQ(Marcador1.Columna, Limite_Superior_Marcador);
  QTest::mouseMove(imagen, {0, 100});
  EXPECT_EQ(Marcador1.Columna, Limite_Inferior_Marcador);
  QTest::mouseRelease(imagen, Qt::LeftButton, {}, {0, 100});
  EXPECT_FALSE(Arrastrando);
  // A press far from the marker starts no drag.
  QTest::mousePress(imagen, Qt::LeftButton, {}, {Limite_Inferior_Marcador + 40, 100});
  EXPECT_FALSE(Arrastrando);

  // Tilt with both markers on one column (a new selection puts them back in the middle): every
  // difference is nought.
  Elegir(Nodo(0));
  Elegir(Nodo(0, 0));
  EXPECT_EQ(Marcador1.Columna, 255);
  Marcadores("RadioButton_Delta");
  EXPECT_EQ(Texto("Label_FrecMarcador2"), "0.00 MHz");
  EXPECT_EQ(Texto("Label_NivelMarcador2"), "0.00 dB");
  EXPECT_FALSE(Control("Delta1")->isHidden());

  // A constellation turns the markers off and the button with them.
  Elegir(Nodo(0, 1));
  EXPECT_FALSE(Marcadores_Activos);
  EXPECT_FALSE(Control<QToolButton>("BotonPonerMarcador")->isEnabled());
  EXPECT_EQ(V->width(), 817);
}

TEST_F(Vista, AnchosConMarcadoresYMapaYLaPaginaDelMapa) {
  ASSERT_NE(Abrir_Espectro("R\xC9S \"</script>"), nullptr);
  Elegir(Nodo(0, 0));
  Control<QToolButton>("SpeedButton8")->click();
  EXPECT_EQ(V->width(), 1443);
  EXPECT_FALSE(Control("Panel_MapaGPS")->isHidden());
  EXPECT_TRUE(Control("SpeedButton8")->isHidden());
  const std::string pagina = Carpeta + "gmaps_g.html";
  ASSERT_EQ(Web, std::vector<std::string>{"navigate " + pagina});

  const std::vector<std::string> lineas = {
      R"~(<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Transitional//EN" "http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd">)~",
      R"~(<html xmlns="http://www.w3.org/1999/xhtml">)~",
      "<head>",
      "<title> </title>",
      R"~(<meta http-equiv="content-type" content="text/html; charset=UTF-8">)~",
      R"~(<meta name="viewport" content="initial-scale=1.0, user-scalable=no">)~",
      R"~(<script type="text/javascript" src="https://maps.googleapis.com/maps/api/js?sensor=false"></script>)~",
      R"~(<script type="text/javascript">)~",
      "function LoadGmaps() {",
      "var myLatlng = new google.maps.LatLng(40.416775,-3.703790);",
      "var myOptions = {",
      "zoom: 16,center: myLatlng, disableDefaultUI: true, panControl: true, zoomControl: true, "
      "zoomControlOptions: { style: google.maps.ZoomControlStyle.DEFAULT}, mapTypeControl: false, "
      "streetViewControl: false, mapTypeId: google.maps.MapTypeId.HYBRID}",
      R"~(var map = new google.maps.Map(document.getElementById("MyGmaps"), myOptions);)~",
      "var marker = new google.maps.Marker({position: myLatlng, map: map, title:\"R\xC3\x89S \\\"\\u003C/script\\u003E G1\"});",
      "var infowindow = new google.maps.InfoWindow({content: \"R\xC3\x89S \\\"\\u003C/script\\u003E G1\"});",
      R"~(google.maps.event.addListener(marker, "click", function() {infowindow.open(map, marker);});})~",
      "</script>",
      "<style>",
      "html,body{padding:0px;margin:0px;}",
      "</style>",
      "</head>",
      R"~(<body onload="LoadGmaps()" onunload="">)~",
      "<!-- Maps DIV : you can move the code below to where you want the maps to be displayed -->",
      R"~(<div id="MyGmaps" style="width:442px;height:575px;border:1px solid #CECECE;"></div>)~",
      "<!-- End of Maps DIV -->",
      "</body>",
      "</html>",
  };
  std::string esperada;
  // The page's lines end in CR LF.
  for (const std::string& l : lineas) esperada += l + "\r\n";
  ASSERT_EQ(lineas.size(), 27u);
  EXPECT_EQ(Leer(pagina), esperada);

  // Markers on with the map shown keep the map's width; hiding the map leaves the markers'.
  Marcadores("RadioButton_2Marcadores");
  EXPECT_EQ(V->width(), 1443);
  // Hiding the map stops the view and deletes its page.
  Control<QToolButton>("SpeedButton9")->click();
  EXPECT_EQ(V->width(), 969);
  EXPECT_EQ(Web.back(), "stop");
  EXPECT_FALSE(std::ifstream(pagina).good());
  Marcadores("RadioButton_SinMarcador");
  EXPECT_EQ(V->width(), 817);

  // A selection while the map shows hides it and stops the view.
  Control<QToolButton>("SpeedButton8")->click();
  Web.clear();
  Elegir(Nodo(0));
  EXPECT_EQ(Web, std::vector<std::string>{"stop"});
  EXPECT_TRUE(Control("Panel_MapaGPS")->isHidden());
  EXPECT_EQ(V->width(), 817);
}

TEST_F(Vista, UnaPaginaQueNoSePuedeEscribirAvisaYElMapaNoSeAbre) {
  ASSERT_NE(Abrir_Espectro(), nullptr);
  Elegir(Nodo(0, 0));
  // A folder where the page goes.
  ASSERT_EQ(mkdir((Carpeta + "gmaps_g.html").c_str(), 0700), 0);
  Control<QToolButton>("SpeedButton8")->click();
  EXPECT_EQ(Guion.Ultima().tipo, Tipo_Dialogo::Mensaje);
  EXPECT_TRUE(Control("Panel_MapaGPS")->isHidden());
  EXPECT_FALSE(Control("SpeedButton8")->isHidden());
  EXPECT_TRUE(Web.empty());
  EXPECT_EQ(V->width(), 817);
}

TEST_F(Vista, LasCapturasEscribenBMPYJPEGDelPanel) {
  ASSERT_NE(Abrir_Espectro(), nullptr);
  Elegir(Nodo(0, 0));
  Marcadores("RadioButton_1Marcador");

  struct Caso {
    std::string nombre;
    int filtro;
    std::string fichero;
    QByteArray formato;
  };
  // Filter 1 writes BMP and filter 2 JPEG; a name without an extension gets the filter's one,
  // while "otra.png" keeps its name though written as BMP. Each capture is the 726 × 450 panel.
  const Caso casos[] = {{"grafica", 1, "grafica.bmp", "bmp"},
                        {"grafica", 2, "grafica.jpg", "jpeg"},
                        {"otra.png", 1, "otra.png", "bmp"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.fichero);
    Guion.Responder_Fichero(Carpeta + c.nombre, c.filtro);
    V->Guardar_como_imagenExecute();
    QImageReader lector(QString::fromStdString(Carpeta + c.fichero));
    EXPECT_EQ(lector.format(), c.formato);
    EXPECT_EQ(lector.size(), QSize(726, 450));
  }
  EXPECT_EQ(Guion.Ultima().fichero.titulo, "File name and file extension");
  EXPECT_EQ(Guion.Ultima().fichero.filtro, "BMP File|*.bmp|JPG File|*.jpg");

  // An existing file: No asks for a name again, Yes writes.
  Escribir(Carpeta + "grafica.bmp", "old");
  // No sends the user back to the file dialog with the same existing file, so the overwrite
  // question is asked twice before Yes writes.
  Guion.Responder_Fichero(Carpeta + "grafica.bmp", 1);
  Guion.Responder(Respuesta_Dialogo::No);
  Guion.Responder_Fichero(Carpeta + "grafica.bmp", 1);
  Guion.Responder(Respuesta_Dialogo::Si);
  V->Guardar_como_imagenExecute();
  int preguntas = 0;
  for (const Llamada_Dialogo& l : Guion.Llamadas())
    if (l.tipo == Tipo_Dialogo::Caja_Mensaje && l.titulo == "Aviso") ++preguntas;
  EXPECT_EQ(preguntas, 2);
  EXPECT_EQ(QImageReader(QString::fromStdString(Carpeta + "grafica.bmp")).size(), QSize(726, 450));

  // A file that cannot be written: a warning, and nothing is left.
  Guion.Responder_Fichero(Carpeta + "no/existe.bmp", 1);
  V->Guardar_como_imagenExecute();
  EXPECT_EQ(Guion.Ultima().icono, Icono_Dialogo::Aviso);
  EXPECT_FALSE(std::ifstream(Carpeta + "no/existe.bmp").good());
  EXPECT_TRUE(Control("SpeedButton4")->isHidden());
}

}  // namespace
