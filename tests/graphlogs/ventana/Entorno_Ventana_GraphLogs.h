// Test fixture for the graph-log window: a bare MDI area with a frame that records what the window
// turns on, scripted dialogs and rename answers, a map view that records what it is told, settings
// of the test's own, the test limits, and .G7X files built from the byte layouts.
#pragma once
#include <QAction>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cstring>
#include <deque>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

#include "Abridor_Documentos.h"
#include "Constructor_Logs.h"
#include "Datalogs_glogs.h"
#include "Datalogs_interfaz.h"
#include "Dialogos_Guion.h"
#include "Entorno_Documentos.h"
#include "Globales.h"
#include "Lienzo_Grabado.h"
#include "Limites_Prueba.h"
#include "Navegador_Mapa.h"
#include "Nodos_GraphLogs.h"
#include "Textos_Pantalla.h"
#include "Ventana_GraphLogs.h"
#include "apoyo_glogs.h"

namespace prueba_graphlogs {

using prueba_documentos::Marco_Registro;
using prueba_documentos::Renombrar_Guion;

// What the map view was told, in order: "navigate <path>", "reload <level>", "stop".
class Navegador_Grabado : public Navegador_Mapa {
 public:
  explicit Navegador_Grabado(std::vector<std::string>& registro, QWidget* padre)
      : registro_(registro), widget_(new QWidget(padre)) {}
  void Navigate2(const std::string& ruta) override { registro_.push_back("navigate " + ruta); }
  void Refresh2(int nivel) override { registro_.push_back("reload " + std::to_string(nivel)); }
  void Stop() override { registro_.push_back("stop"); }
  QWidget* Widget() override { return widget_; }

 private:
  std::vector<std::string>& registro_;
  QWidget* widget_;
};

// A recording canvas's device as a printer of `ppp` dots per inch with the page of the default
// 600-dpi one, measuring its texts as the printer canvas does on a QPrinter (Qt's fonts at that
// resolution), so that tests see where printed texts really end.
inline Dispositivo_Grabado Impresora_Qt_De(int ppp) {
  Dispositivo_Grabado d;
  d.Ppp_X = d.Ppp_Y = ppp;
  d.Desplazamiento_X = d.Desplazamiento_X * ppp / 600;
  d.Desplazamiento_Y = d.Desplazamiento_Y * ppp / 600;
  d.Ancho = d.Ancho * ppp / 600;
  d.Alto = d.Alto * ppp / 600;
  return d;
}
inline Tamano_Texto Medida_Qt(const std::string& texto, const Fuente_Lienzo& fuente, int ppp) {
  QImage dispositivo(1, 1, QImage::Format_RGB32);
  dispositivo.setDotsPerMeterX(qRound(ppp / 0.0254));
  dispositivo.setDotsPerMeterY(qRound(ppp / 0.0254));
  QFont f(A_Pantalla(fuente.Nombre));
  f.setPointSize(std::max(1, fuente.Tamano));
  f.setBold(fuente.Negrita);
  const QFontMetrics m(f, &dispositivo);
  return {m.horizontalAdvance(A_Pantalla(texto)), m.height()};
}

inline glogs_prueba::GLog GLog(const std::string& nombre, std::vector<uint8_t> claves) {
  glogs_prueba::GLog g;
  g.nombre = nombre;
  g.claves = std::move(claves);
  return g;
}

// A spectrum graph: span 20 MHz around 474 MHz, reference 90 dBuV at 10 dB a division.
inline glogs_prueba::Grafica Espectro(const std::string& nombre, uint8_t clave) {
  glogs_prueba::Grafica g;
  g.nombre = nombre;
  g.clave = clave;
  g.clase = 0;
  g.indicadores = 0x08;
  g.reservado = {5, 3, 9, 7, 5};  // 05/03/2009 07:05
  g.frecuencia = 474000;
  g.ajustes = {200, 0, 100, 0, 0, 0, 0x40, 0x1F, 90, 10};
  g.traza = glogs_prueba::Empaquetar(glogs_prueba::Muestras_Prueba(clave));
  return g;
}

// A constellation graph.
inline glogs_prueba::Grafica Constelacion(const std::string& nombre, uint8_t clave) {
  glogs_prueba::Grafica g;
  g.nombre = nombre;
  g.clave = clave;
  g.clase = 4;
  g.frecuencia = 474000;
  return g;
}

// A graph carrying a position, in millionths of a degree, at bytes 2 and 6 of its extra data.
inline glogs_prueba::Grafica Con_Posicion(glogs_prueba::Grafica g, int32_t latitud, int32_t longitud) {
  g.clase |= 0x80;
  for (int k = 0; k < 4; ++k) {
    g.extra[size_t(2 + k)] = uint8_t(uint32_t(latitud) >> (8 * k));
    g.extra[size_t(6 + k)] = uint8_t(uint32_t(longitud) >> (8 * k));
  }
  return g;
}

// A graph record as Obtener_Grafica leaves it: a spectrum of span 20 MHz around 474 MHz,
// reference 90 dBuV at 10 dB a division, of kind `clase`; the samples as given, the rest at
// 70 dBuV and the held ones at 60.
inline Tipo_Grafica Grafica_Prueba(uint8_t clase, std::vector<int> muestras = {}, std::vector<int> hold = {}) {
  Tipo_Grafica g;
  std::strncpy(g.Nombre, "Graph", sizeof g.Nombre);
  g.Clase = clase;
  g.Frecuencia = 474000;
  g.Ajustes.Espectro.Span = 200;
  g.Ajustes.Espectro.Nivel_Referencia = 90;
  g.Ajustes.Espectro.Escala = 10;
  for (size_t k = 0; k < 512; ++k) {
    g.Muestras[k] = int16_t(k < muestras.size() ? muestras[k] : 70 * 32);
    g.Muestras[512 + k] = int16_t(k < hold.size() ? hold[k] : 60 * 32);
  }
  return g;
}

// A realistic graph made another: a new name and key, and a change.
inline glogs_prueba::Grafica Variante(const std::string& base, const std::string& nombre, uint8_t clave,
                                      const std::function<void(glogs_prueba::Grafica&)>& cambio) {
  glogs_prueba::Grafica g = glogs_prueba::Grafica_Realista(base);
  g.nombre = nombre;
  g.clave = clave;
  cambio(g);
  return g;
}

// The realistic graphs and, after them: the echoes taken in kilometres ("ECOS_KM",
// "ECOS_T2_KM"), a MER by carrier whose measurements are all 0 so that its MER reads "---"
// ("MER_SIN"), one of a 32K channel ("MER_32K"), and a satellite band in the intermediate
// frequency with the delta of two markers at 1210 and 1310 MHz ("DELTA_S").
inline std::vector<glogs_prueba::Grafica> Graficas_Realistas_Mas() {
  auto u32 = [](uint8_t* p, uint32_t v) {
    for (int k = 0; k < 4; ++k) p[k] = uint8_t(v >> (8 * k));
  };
  std::vector<glogs_prueba::Grafica> v = glogs_prueba::Graficas_Realistas();
  v.push_back(Variante("ECOS", "ECOS_KM", 200, [](auto& g) { g.ajustes[0] = 1; }));
  v.push_back(Variante("ECOS_T2", "ECOS_T2_KM", 201, [](auto& g) { g.ajustes[0] = 1; }));
  v.push_back(Variante("MER", "MER_SIN", 202, [](auto& g) { g.medida = {}; }));
  v.push_back(Variante("MER", "MER_32K", 203, [](auto& g) {
    g.ajustes[1] = 5;
    g.ajustes[2] = 13600 & 0xFF;
    g.ajustes[3] = 13600 >> 8;
  }));
  v.push_back(Variante("ESPECTRO", "DELTA_S", 204, [&](auto& g) {
    g.indicadores = 0x10;
    g.frecuencia = 1260000;
    g.ajustes[9] = 0x7A;
    u32(&g.extra[0], 1210000);
    u32(&g.extra[4], 1310000);
  }));
  return v;
}

class Prueba_GraphLogs : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(carpeta_.isValid());
    Carpeta = carpeta_.path().toStdString() + "/";
    qputenv("QUELTO_CARPETA", QByteArray::fromStdString(Carpeta));
    Reiniciar_Globales();
    Codigo_Idioma = "en";
    Fichero_Configuracion = Carpeta + "Configuracion.ini";
    Fichero_Idioma = Carpeta + "Idioma.ini";
    Configuracion("[Limites]\r\nindice_perfil=3\r\nnombre_perfil_1=OUTLET\r\nnombre_perfil_2=HEADEND\r\n"
                  "nombre_perfil_3=PROFILE 3\r\nnombre_perfil_4=PROFILE 4\r\n");
    limites_ = Limites_Configuracion;
    nombres_ = Nombres_Perfiles;
    Limites_Configuracion = Limites_Prueba();
    // The names in force, as the start would have put them there with the limits.
    Nombres_Perfiles = {"OUTLET", "HEADEND", "PROFILE 3", "PROFILE 4"};
    Poner_Dialogos(&Guion);
    Poner_Marco_Documentos(&Marco);
    Poner_Dialogo_Renombrar(&Nombres);
    Poner_Fabrica_Navegador([this](QWidget* padre) { return std::make_unique<Navegador_Grabado>(Web, padre); });
    Area.resize(1600, 1000);
  }
  void TearDown() override {
    for (QMdiSubWindow* s : Area.subWindowList()) delete s;
    Poner_Fabrica_Navegador(nullptr);
    Poner_Dialogo_Renombrar(nullptr);
    Poner_Marco_Documentos(nullptr);
    Poner_Dialogos(nullptr);
    Limites_Configuracion = limites_;
    Nombres_Perfiles = nombres_;
    qunsetenv("QUELTO_CARPETA");
  }

  void Configuracion(const std::string& texto) { Escribir(Fichero_Configuracion, texto); }
  static void Escribir(const std::string& ruta, const std::string& texto) {
    std::ofstream(ruta, std::ios::binary) << texto;
  }
  static std::string Leer(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  }

  std::string Fichero(const std::string& nombre, const std::vector<uint8_t>& bytes) {
    Escribir_Bytes_Fichero(Carpeta + nombre, bytes);
    return Carpeta + nombre;
  }
  static std::vector<uint8_t> G7X(const std::vector<glogs_prueba::GLog>& glogs,
                                  const std::vector<glogs_prueba::Grafica>& graficas) {
    return glogs_prueba::Fichero_G7X("Q7XDATAGLOG2", 2, glogs, graficas);
  }

  TVentana_GraphLogs* Abrir(const std::vector<glogs_prueba::GLog>& glogs,
                            const std::vector<glogs_prueba::Grafica>& graficas) {
    Origen_Documento origen;
    origen.Fichero = Fichero("graficas" + std::to_string(++abiertos_) + ".G7X", G7X(glogs, graficas));
    V = Abrir_Documento<TVentana_GraphLogs>(Area, origen);
    return V;
  }

  // A window opened from a download of those graph logs of which `filas` (from 0) were chosen.
  TVentana_GraphLogs* Abrir_Descarga(const std::vector<glogs_prueba::GLog>& glogs,
                                     const std::vector<glogs_prueba::Grafica>& graficas, std::vector<int> filas) {
    descarga_ = std::make_unique<TDatalogs_interfaz>();
    EXPECT_EQ(descarga_->Abrir_GLOGs(Fichero("descarga.G7X", G7X(glogs, graficas))), 1);
    Origen_Documento origen;
    origen.Fichero = "0";
    origen.Descarga = descarga_.get();
    origen.Caption_Descarga = "List downloaded";
    origen.Textos_Descarga = {"01/02/2020", "10:20", "Q7X", "1.90.00000", "0123456789ABCD"};
    origen.Filas_Elegidas = std::move(filas);
    V = Abrir_Documento<TVentana_GraphLogs>(Area, origen);
    return V;
  }

  template <typename T = QWidget>
  T* Control(const char* nombre) const {
    T* c = V->findChild<T*>(QString::fromLatin1(nombre));
    EXPECT_NE(c, nullptr) << nombre;
    return c;
  }
  QString Texto(const char* etiqueta) const { return Control<QLabel>(etiqueta)->text(); }
  QTreeWidget* Arbol() const { return Control<QTreeWidget>("Tree_GraphLogs"); }
  QTreeWidgetItem* Raiz() const { return Arbol()->topLevelItem(0); }
  QTreeWidgetItem* Nodo(int glog) const { return Raiz()->child(glog); }
  QTreeWidgetItem* Nodo(int glog, int grafica) const { return Raiz()->child(glog)->child(grafica); }
  void Elegir(QTreeWidgetItem* nodo) const { Arbol()->setCurrentItem(nodo); }
  static QStringList Hijos(const QTreeWidgetItem* nodo) {
    QStringList l;
    for (int i = 0; i < nodo->childCount(); ++i) l << nodo->child(i)->text(0);
    return l;
  }
  static int Marca(const QTreeWidgetItem* nodo) { return Nodo_GraphLogs::Leer(nodo, Nodo_GraphLogs::Marca); }
  // The popup's items, by their action names.
  QStringList Popup() const {
    QStringList l;
    for (QAction* a : Control<QMenu>("PopupMenu1")->actions()) l << a->objectName();
    return l;
  }
  QAction* Accion(const char* nombre) const { return Control<QAction>(nombre); }

  std::string Carpeta;
  QMdiArea Area;
  Dialogos_Guion Guion;
  Marco_Registro Marco;
  Renombrar_Guion Nombres;
  std::vector<std::string> Web;
  TVentana_GraphLogs* V = nullptr;

 private:
  QTemporaryDir carpeta_;
  Tipo_Limites limites_;
  std::array<std::string, Num_Perfiles> nombres_;
  std::unique_ptr<TDatalogs_interfaz> descarga_;
  int abiertos_ = 0;
};

}  // namespace prueba_graphlogs
