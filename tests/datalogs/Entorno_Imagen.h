// The data-log window with a log of every screen kind: one outlet, with a GPS position, holding an
// analogue channel, a DVB-T channel, an optical attenuation, an RF attenuation, a tilt and a
// channel of a code without a screen. The program's data folder is the test's own, and the map
// panel gets a browser that records its calls.
#pragma once
#include <cstdlib>

#include "Datalogs_logs.h"
#include "Entorno_DataLogs.h"
#include "Navegador_Mapa.h"
#include "Pantalla_DataLogs.h"

namespace prueba_datalogs {

// The rows of the outlet's channel list.
enum Fila_Canal { Fila_Analogico, Fila_DVBT, Fila_Optica, Fila_Atenuacion, Fila_Tilt, Fila_Sin_Pantalla };

class Navegador_Registro : public Navegador_Mapa {
 public:
  Navegador_Registro(QWidget* padre, std::vector<std::string>& llamadas)
      : Llamadas(llamadas), widget_(new QWidget(padre)) {
    widget_->setObjectName("Web");
  }
  void Navigate2(const std::string& ruta) override { Llamadas.push_back("Navigate2 " + ruta); }
  void Refresh2(int nivel) override { Llamadas.push_back("Refresh2 " + std::to_string(nivel)); }
  void Stop() override { Llamadas.push_back("Stop"); }
  QWidget* Widget() override { return widget_; }
  std::vector<std::string>& Llamadas;

 private:
  QWidget* widget_;
};

// Words of a tilt pilot: flag and first letter, the other letters two by two, frequency, level.
inline std::vector<uint16_t> Piloto_Tilt(const std::string& nombre, uint8_t clase, uint32_t khz,
                                         uint16_t nivel) {
  std::string n = nombre;
  n.resize(13, '\0');
  std::vector<uint16_t> w{uint16_t(clase << 8 | uint8_t(n[0]))};
  for (int i = 1; i <= 11; i += 2) w.push_back(uint16_t(uint8_t(n[i]) << 8 | uint8_t(n[i + 1])));
  w.push_back(uint16_t(khz & 0xFFFF));
  w.push_back(uint16_t(khz >> 16));
  w.push_back(nivel);
  return w;
}

class Prueba_Imagen : public Prueba_DataLogs {
 protected:
  void SetUp() override {
    Prueba_DataLogs::SetUp();
    Poner_Fabrica_Navegador([this](QWidget* padre) {
      ++Navegadores;
      return std::make_unique<Navegador_Registro>(padre, Llamadas_Web);
    });
    Area.show();
  }
  void TearDown() override {
    Prueba_DataLogs::TearDown();
    Poner_Fabrica_Navegador({});
  }

  // The log "nombre_log" with one outlet of every screen kind, at the position given (millionths
  // of a degree; Sin_Posicion_GPS for a log without one).
  static Segmento_Log_Prueba Log_Completo(const std::string& nombre_log = "LOG 1",
                                          const std::string& nombre_toma = "A",
                                          int32_t latitud = 40500000, int32_t longitud = -3250000,
                                          bool con_gps = true) {
    auto u = [](int v) { return uint16_t(v & 0xFFFF); };
    std::vector<uint16_t> tilt;
    for (const auto& p : {Piloto_Tilt("21", 2, 474000, 700), Piloto_Tilt("E5", 0, 175250, 735),
                          Piloto_Tilt("40", 2, 626000, 758), Piloto_Tilt("54", 2, 738000, 705),
                          Piloto_Tilt("66", 2, 834000, 778)})
      tilt.insert(tilt.end(), p.begin(), p.end());
    struct Datos {
      uint8_t tipo;
      uint32_t khz;
      std::array<uint8_t, 10> config;
      std::vector<uint16_t> palabras;
    } canales[] = {
        {0, 175250, {0x40, 0x1F, 0x7C, 0x15}, {753, 480, 150}},
        {1, 618000, {0x40, 0x1F, 1, 0, 0, 1}, {652, 312, 0x4517, 285}},
        {21, 1310000, {0xE8, 0x03, 0}, {u(-50), u(-62), u(-95), 0, 0, 0, 0, 0, u(-30), u(-30), u(-30)}},
        {23, 47000, {10, 10, 0, 2},
         {47, 30, 100, 45, 200, 50, 300, 62, 400, 120, 500, u(-35), 600, 80, 700, 20, 800, 150, 862, 55}},
        {26, 474000, {5, 0x80, 1, 0, 4}, tilt},
        {4, 100000, {}, {}},
    };
    Toma_Log_Prueba toma;
    toma.nombre = nombre_toma;
    toma.latitud = latitud;
    toma.longitud = longitud;
    toma.fecha = {0x0C19, 0x0D12, 0x052D};
    std::vector<Canal_Log_Prueba> lista;
    for (const Datos& d : canales) {
      lista.push_back(Canal(d.tipo, d.khz, d.config));
      std::vector<uint16_t> w = d.palabras;
      w.resize(Palabras_Canal_Fichero(d.tipo, 0x01, false), 0);
      toma.palabras.insert(toma.palabras.end(), w.begin(), w.end());
    }
    return Segmento(nombre_log, "", lista, {toma}, con_gps ? 0x03 : 0x02);
  }

  TPantalla_DataLogs& Imagen() const { return dynamic_cast<TPantalla_DataLogs&>(*V->Pantalla); }
  Modelo_Pantalla& Modelo() const { return Imagen().Modelo; }
  void Elegir_Canal(int fila) const {
    auto* lista = Control<QTreeWidget>("Lista_Canales");
    lista->setCurrentItem(lista->topLevelItem(fila));
  }
  QFrame* Panel_Imagen(const char* nombre) const { return Control<QFrame>(nombre); }
  // The names of the picture panels that show.
  QStringList Paneles_Visibles() const {
    QStringList l;
    for (const char* n : {"Panel_Imagen_Analogico", "Panel_Imagen_Digital", "Panel_Imagen_AttOptica",
                          "Panel_Imagen_AtenuacionRF"})
      if (!Panel_Imagen(n)->isHidden()) l << n;
    return l;
  }

  std::vector<std::string> Llamadas_Web;
  int Navegadores = 0;
};

}  // namespace prueba_datalogs
