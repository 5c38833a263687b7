// The GPS map page of the data-log window: the page's bytes, the map panel and its browser, and
// everything that closes the map.
#include <sys/stat.h>

#include <filesystem>

#include "Entorno_Imagen.h"

using namespace prueba_datalogs;

namespace {

// The page of a position and a title with the default settings, line by line.
std::string Pagina(const std::string& latitud, const std::string& longitud, const std::string& titulo) {
  // The strings "@10", "@14" and "@15" sit at the 1-based positions of the lines they stand for.
  // The loop below swaps them for the position line, the marker line and the info-window line.
  // Adjacent literals join, so the doctype counts as one element.
  const char* lineas[] = {
      "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
      "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">",
      "<html xmlns=\"http://www.w3.org/1999/xhtml\">",
      "<head>",
      "<title> </title>",
      "<meta http-equiv=\"content-type\" content=\"text/html; charset=UTF-8\">",
      "<meta name=\"viewport\" content=\"initial-scale=1.0, user-scalable=no\">",
      "<script type=\"text/javascript\" src=\"https://maps.googleapis.com/maps/api/js?v=3.21&sensor=false\"></script>",
      "<script type=\"text/javascript\">",
      "function LoadGmaps() {",
      "@10",
      "var myOptions = {",
      "zoom: 16,center: myLatlng, disableDefaultUI: true, panControl: true, zoomControl: true, "
      "zoomControlOptions: { style: google.maps.ZoomControlStyle.DEFAULT}, mapTypeControl: false, "
      "streetViewControl: false, mapTypeId: google.maps.MapTypeId.HYBRID}",
      "var map = new google.maps.Map(document.getElementById(\"MyGmaps\"), myOptions);",
      "@14",
      "@15",
      "google.maps.event.addListener(marker, \"click\", function() {infowindow.open(map, marker);});}",
      "</script>",
      "<style>",
      "html,body{padding:0px;margin:0px;}",
      "</style>",
      "</head>",
      "<body onload=\"LoadGmaps()\" onunload=\"\">",
      "<!-- Maps DIV : you can move the code below to where you want the maps to be displayed -->",
      "<div id=\"MyGmaps\" style=\"width:442px;height:528px;border:0px solid #CECECE;\"></div>",
      "<!-- End of Maps DIV -->",
      "</body>",
      "</html>",
  };
  // Fixes the line count, so an added or dropped line breaks the build instead of quietly shifting
  // the markers.
  static_assert(std::size(lineas) == 27);
  std::string pagina;
  for (const char* l : lineas) {
    // Copying to std::string makes the == tests below compare text, not pointers.
    const std::string linea = l;
    if (linea == "@10")
      pagina += "var myLatlng = new google.maps.LatLng(" + latitud + "," + longitud + ");";
    else if (linea == "@14")
      pagina += "var marker = new google.maps.Marker({position: myLatlng, map: map, title:\"" + titulo + "\"});";
    else if (linea == "@15")
      pagina += "var infowindow = new google.maps.InfoWindow({content: \"" + titulo + "\"});";
    else
      pagina += linea;
    // Every line ends in CRLF, the last one included, so the page ends with "\r\n".
    pagina += "\r\n";
  }
  return pagina;
}

class Mapa : public Prueba_Imagen {
 protected:
  std::string Fichero_Pagina() const { return Carpeta + "gmaps_d.html"; }
  bool Hay_Pagina() const { return std::filesystem::exists(Fichero_Pagina()); }
  // The map counts as shown exactly when its panel is not hidden.
  bool Mapa_Visible() const { return !Control("Panel_MapaGPS")->isHidden(); }
  QToolButton* Boton_Mapa() const { return Control<QToolButton>("SpeedButton19"); }
  QToolButton* Boton_Volver() const { return Control<QToolButton>("SpeedButton20"); }
  // Clears the browser call log before and after the click, so a test sees only the calls made
  // after the map showed. A failed ASSERT here returns only from this helper, and the test goes
  // on.
  void Mostrar_Mapa() {
    Llamadas_Web.clear();
    Boton_Mapa()->click();
    ASSERT_TRUE(Mapa_Visible());
    ASSERT_TRUE(Hay_Pagina());
    Llamadas_Web.clear();
  }
};

TEST_F(Mapa, LaPaginaByteAByte) {
  // Coordinates are whole millionths of a degree, printed with six decimals: -40500000 gives
  // "-40.500000" and 0 gives "0.000000".
  struct Caso {
    int32_t latitud, longitud;
    const char* texto_latitud;
    const char* texto_longitud;
  } casos[] = {
      {-40500000, -3250000, "-40.500000", "-3.250000"},  // south and west
      {40500000, 3250000, "40.500000", "3.250000"},
      {0, 2250000, "0.000000", "2.250000"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto_latitud);
    // Each case opens a fresh window, so each one makes its own browser.
    ASSERT_NE(Abrir({Log_Completo("LOG 1", "PISO 2", c.latitud, c.longitud)}), nullptr);
    Elegir(Nodo_Toma(0, 0));
    ASSERT_TRUE(Boton_Mapa()->isEnabled());
    Llamadas_Web.clear();
    Boton_Mapa()->click();
    // The title is the log name and the take name joined by one space.
    EXPECT_EQ(Leer(Fichero_Pagina()), Pagina(c.texto_latitud, c.texto_longitud, "LOG 1 PISO 2"));
    struct stat st;
    ASSERT_EQ(stat(Fichero_Pagina().c_str(), &st), 0);
    // Masking with 0777 drops the file-type bits, leaving only the owner read and write bits.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // The log was cleared just before the click, so these two calls are everything the click asked
    // of the browser.
    EXPECT_EQ(Llamadas_Web, (std::vector<std::string>{"Navigate2 " + Fichero_Pagina(), "Refresh2 3"}));
    EXPECT_EQ(V->width(), 1246);
    EXPECT_TRUE(Mapa_Visible());
    EXPECT_TRUE(Boton_Mapa()->isHidden());
    EXPECT_FALSE(Boton_Volver()->isHidden());
    auto* web = Control<QWidget>("Web");
    EXPECT_EQ(web->parentWidget(), Control("Panel_MapaGPS"));
    EXPECT_EQ(web->size(), QSize(465, 534));
  }
  // One browser per window, made when its map first showed.
  EXPECT_EQ(Navegadores, 3);
}

TEST_F(Mapa, ElTituloNoPuedeTerminarLaCadenaNiElScript) {
  struct Caso {
    const char* log;
    const char* toma;
    const char* titulo;  // as the page writes it, in UTF-8
  } casos[] = {
      {"O\"BRIEN'S", "</script>", "O\\\"BRIEN\\'S \\u003C/script\\u003E"},
      {"A\\B", "x&y", "A\\\\B x\\u0026y"},
      {"A\xD1O", "PLANTA 1", "A\xC3\x91O PLANTA 1"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.log);
    ASSERT_NE(Abrir({Log_Completo(c.log, c.toma)}), nullptr);
    Elegir(Nodo_Toma(0, 0));
    Boton_Mapa()->click();
    // The position is the one Log_Completo gives when none is passed.
    EXPECT_EQ(Leer(Fichero_Pagina()), Pagina("40.500000", "-3.250000", c.titulo));
  }
}

TEST_F(Mapa, VolverCierraElMapaYBorraLaPagina) {
  ASSERT_NE(Abrir({Log_Completo()}), nullptr);
  Elegir(Nodo_Toma(0, 0));
  const int ancho = V->width();
  Mostrar_Mapa();
  Boton_Volver()->click();
  EXPECT_FALSE(Hay_Pagina());
  EXPECT_FALSE(Mapa_Visible());
  // Mostrar_Mapa cleared the log, so closing must stop the browser and do nothing else.
  EXPECT_EQ(Llamadas_Web, std::vector<std::string>{"Stop"});
  // Going back restores the width the window had before the map widened it.
  EXPECT_EQ(V->width(), ancho);
  EXPECT_FALSE(Boton_Mapa()->isHidden());
  EXPECT_TRUE(Boton_Volver()->isHidden());
  // Only the page goes.
  EXPECT_TRUE(std::filesystem::exists(Carpeta + "logs1.Q7X"));
}

TEST_F(Mapa, CambiarDeNodoODeVistaCierraElMapa) {
  struct Caso {
    const char* que;
    std::function<void()> hacer;
    bool botones_vuelven;
  } casos[] = {
      {"another node", [this] { Elegir(Nodo_Log(0)); }, true},
      {"the certification view",
       [this] {
         // Both the field and the call are set, as the window itself would do when changing view.
         V->Modo = 1;
         V->CambiarModo(1);
       },
       true},
      // The picture leaves the map's two buttons as they are.
      {"the picture view", [this] { V->Generar_imagen->trigger(); }, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    // A second log is opened so that another node exists to move to.
    ASSERT_NE(Abrir({Log_Completo(), Log_Completo("LOG 2", "B")}), nullptr);
    Elegir(Nodo_Toma(0, 0));
    Elegir_Canal(Fila_DVBT);
    Mostrar_Mapa();
    c.hacer();
    EXPECT_FALSE(Mapa_Visible());
    EXPECT_FALSE(Hay_Pagina());
    EXPECT_EQ(Llamadas_Web, std::vector<std::string>{"Stop"});
    // After a node change or the certification view, the map button shows again and the back
    // button hides. The picture view leaves both as they were.
    EXPECT_EQ(Boton_Mapa()->isHidden(), !c.botones_vuelven);
    EXPECT_EQ(Boton_Volver()->isHidden(), c.botones_vuelven);
  }
}

TEST_F(Mapa, DesdeLaCertificacionOLaImagenVuelveALaVistaDeMedidas) {
  // Mode 1 is the certification view and mode 2 the picture view, as the previous test also treats
  // them.
  for (int modo : {1, 2}) {
    SCOPED_TRACE(modo);
    ASSERT_NE(Abrir({Log_Completo()}), nullptr);
    Elegir(Nodo_Toma(0, 0));
    V->Modo = modo;
    V->CambiarModo(modo);
    // In the certification view the take's node first gets a mark, which the click must reset to
    // 0.
    if (modo == 1) V->CambiarImagen_Tree(7, false);
    // The slot is called directly, so the window's own handling is tested rather than the
    // button's.
    V->SpeedButton19Click();
    EXPECT_EQ(V->Modo, 0);
    EXPECT_EQ(Marca(Nodo_Toma(0, 0)), 0);
    EXPECT_TRUE(Mapa_Visible());
    // No other panel stays on screen beside the map.
    EXPECT_TRUE(Paneles_Visibles().isEmpty());
    EXPECT_EQ(V->width(), 1246);
    EXPECT_TRUE(Hay_Pagina());
  }
}

TEST_F(Mapa, SinPosicionNoHayPagina) {
  // The last argument makes a log with no position.
  ASSERT_NE(Abrir({Log_Completo("LOG 1", "A", 0, 0, false)}), nullptr);
  Elegir(Nodo_Toma(0, 0));
  EXPECT_TRUE(Control("Panel_Posicion")->isHidden());
  V->SpeedButton19Click();
  EXPECT_FALSE(Hay_Pagina());
  EXPECT_FALSE(Mapa_Visible());
  // No browser is ever made when there is nothing to show.
  EXPECT_EQ(Navegadores, 0);
  EXPECT_FALSE(Boton_Mapa()->isHidden());
}

TEST_F(Mapa, UnaPaginaQueNoSePuedeEscribirNoMuestraElMapa) {
  ASSERT_NE(Abrir({Log_Completo()}), nullptr);
  Elegir(Nodo_Toma(0, 0));
  // A folder in the page's place: the page cannot replace it.
  std::filesystem::create_directory(Fichero_Pagina());
  Boton_Mapa()->click();
  EXPECT_FALSE(Mapa_Visible());
  EXPECT_FALSE(Boton_Mapa()->isHidden());
  EXPECT_TRUE(Boton_Volver()->isHidden());
  ASSERT_FALSE(Guion.Llamadas().empty());
  // The failure is reported by a message naming the path.
  EXPECT_EQ(Guion.Ultima().texto, "Unable to write to " + Fichero_Pagina());
  // No navigation is attempted when the page was not written.
  EXPECT_TRUE(Llamadas_Web.empty());
}

TEST_F(Mapa, CerrarLaVentanaDejaLaPagina) {
  ASSERT_NE(Abrir({Log_Completo()}), nullptr);
  Elegir(Nodo_Toma(0, 0));
  Mostrar_Mapa();
  // Deleting the window's frame closes it without going back, so the page is kept.
  delete Marco_De(V);
  EXPECT_TRUE(Hay_Pagina());
}

TEST_F(Mapa, LineasDeLaVentana) {
  ASSERT_NE(Abrir({Log_Completo()}), nullptr);
  std::ostringstream s;
  // The number is how many tabs go in front. The text is converted to UTF-8, and each line ends in
  // CRLF.
  V->GuardaLinea("A\xF1o", s, 2);
  // Markup is written as it is, with no escaping.
  V->GuardaLinea("<b>", s, 0);
  EXPECT_EQ(s.str(), "\t\tA\xC3\xB1o\r\n<b>\r\n");
}

}  // namespace
