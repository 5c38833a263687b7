// The channel-plan window driven without the main window: a bare MDI area, a frame that records
// what the window turns on, scripted message boxes, a clock whose pauses take no time, and
// channel-plan files built in code from the file layout.
#pragma once
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "Abridor_Documentos.h"
#include "Dialogos_Guion.h"
#include "Globales.h"
#include "Reloj.h"
#include "Unit_canal.h"
#include "Unit_plan.h"
#include "Ventana_PlanesCanales.h"
#include "apoyo_planes.h"

// Pauses advance the clock at once and are noted.
class Reloj_Pausas_Anotadas : public Reloj {
 public:
  int64_t Milisegundos() override { return ahora_; }
  void Pausa(int ms) override {
    ahora_ += ms;
    Pausas.push_back(ms);
  }
  std::vector<int> Pausas;

 private:
  int64_t ahora_ = 0;
};

// The scripted boxes, noting for each whether the window `Encima` (a progress window) was showing.
class Guion_Planes : public Dialogos_Guion {
 public:
  void Mostrar_Mensaje(const std::string& texto) override {
    Anotar();
    Dialogos_Guion::Mostrar_Mensaje(texto);
  }
  void Mostrar_Mensaje_Lista(const std::string& texto, const std::vector<std::string>& lista) override {
    Anotar();
    Dialogos_Guion::Mostrar_Mensaje_Lista(texto, lista);
  }
  Respuesta_Dialogo Caja_Mensaje(const std::string& texto, const std::string& titulo, Botones_Dialogo botones,
                                 Icono_Dialogo icono) override {
    Anotar();
    return Dialogos_Guion::Caja_Mensaje(texto, titulo, botones, icono);
  }
  const QWidget* Encima = nullptr;
  std::vector<bool> Con_Encima;  // one per box, in order

 private:
  void Anotar() { Con_Encima.push_back(Encima && Encima->isVisible()); }
};

class Marco_Registro : public Marco_Documentos {
 public:
  void Guardar_Como(TVentana_Documento*) override {}
  void Habilitar_Guardar(bool h) override { guardar = h; }
  void Habilitar_Guardarcomo(bool h) override { guardarcomo = h; }
  void Habilitar_CerrarArchivo(bool h) override { cerrar = h; }
  void Habilitar_Ventanas() override {}
  void Documento_Cerrado(int quedan) override { cerrados.push_back(quedan); }
  bool guardar = false, guardarcomo = false, cerrar = false;
  std::vector<int> cerrados;
};

// Channels at the given frequencies (kHz), named "C<i>", 8 MHz wide, powering `alimentacion`.
inline std::vector<Canal_Prueba> Canales_En(const std::vector<uint32_t>& frecuencias,
                                            uint8_t alimentacion = 0, uint16_t ancho = 8000) {
  std::vector<Canal_Prueba> v;
  for (size_t i = 0; i < frecuencias.size(); ++i)
    v.push_back({frecuencias[i], "C" + std::to_string(i), alimentacion, ancho, uint8_t(i),
                 {0, 0, 0, 0, 0}});
  return v;
}

// The set most tests use: two terrestrial factory plans, a terrestrial user plan, a satellite
// user plan in the C band and an empty satellite user plan.
inline Conjunto_Prueba Conjunto_Cinco_Planes() {
  Conjunto_Prueba c;
  c.version = 0x0175;
  c.zona = 0;
  c.planes.push_back({0, "EUROPA", 0, Canales_En({474000, 482000, 490000}), {0, 0}});
  c.planes.push_back({0, "ITALIA", 0, Canales_En({177500, 184500}), {0, 0}});
  c.planes.push_back(
      {1, "MIO", 0, Canales_En({474000, 482000, 490000, 498000, 506000, 514000}), {0, 0}});
  c.planes.push_back({3, "HISPASAT", 0, Canales_En({3700000, 3800000}, 6, 27000), {0, 0}});
  c.planes.push_back({3, "VACIO", 0, {}, {0, 0}});
  Disponer_Direcciones(c);
  return c;
}

class Entorno_Planes : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(carpeta_.isValid());
    Carpeta = carpeta_.path().toStdString() + "/";
    Reiniciar_Globales();
    Poner_Dialogos(&Guion);
    Poner_Marco_Documentos(&Marco);
    Poner_Reloj(&Reloj);
    Area.resize(1100, 900);
    Area.show();
  }
  void TearDown() override {
    for (QMdiSubWindow* s : Area.subWindowList()) delete s;
    delete Ventana_Plan;
    delete Ventana_Canal;
    Poner_Reloj(nullptr);
    Poner_Marco_Documentos(nullptr);
    Poner_Dialogos(nullptr);
    Reiniciar_Globales();
  }

  // The set written as a .C7X file and opened in a window.
  TVentana_PlanesCanales* Abrir(const Conjunto_Prueba& conjunto, const std::string& nombre = "p.C7X") {
    Fichero = Carpeta + nombre;
    Escribir_Fichero(Fichero, Bytes_C7X(conjunto, Bytes_Identidad("05/11/2018", "10:31", "Q7X SMPL",
                                                                   "1.52.00000", "0123456789ABCD")));
    Origen_Documento origen;
    origen.Fichero = Fichero;
    origen.Nombres_Zona = {"Europe", "Asia", "USA", "Russia", "Australia"};
    auto* v = Abrir_Documento<TVentana_PlanesCanales>(Area, origen);
    EXPECT_NE(v, nullptr);
    if (v) v->FormActivate();  // as the frame does when it shows the new window
    return v;
  }

  // The texts of a list's column, top to bottom.
  static std::vector<std::string> Columna(const QTreeWidget* l, int c) {
    std::vector<std::string> v;
    for (int r = 0; r < l->topLevelItemCount(); ++r) v.push_back(l->topLevelItem(r)->text(c).toStdString());
    return v;
  }
  static void Elegir_Filas(QTreeWidget* l, std::initializer_list<int> filas) {
    l->clearSelection();
    for (int r : filas) l->topLevelItem(r)->setSelected(true);
  }
  // Selects plan row `fila` on the band's page, shown as the user would show it.
  static void Elegir_Plan(TVentana_PlanesCanales* v, int banda, int fila) {
    v->PageControl->setCurrentIndex(banda);
    QTreeWidget* l = banda ? v->ListaPlanes_Satelite : v->ListaPlanes_Terrestre;
    l->setCurrentItem(l->topLevelItem(fila));
  }
  // The frequencies (kHz) of plan number `plan` (from 1) in the window's store.
  static std::vector<uint32_t> Frecuencias(const TVentana_PlanesCanales* v, int plan) {
    const TDatalogs_planes& s = *v->Interfaz->Planes;
    std::vector<uint32_t> f;
    const uint32_t primero = s.Indice_Primer_Canal(uint32_t(plan - 1));
    for (uint32_t i = 0; i < s.Tabla_Planes[plan - 1].Num_Canales; ++i)
      f.push_back(uint32_t{s.Tabla_Canales[primero + i].Frecuencia});
    return f;
  }
  std::vector<std::string> Mensajes() const {
    std::vector<std::string> m;
    for (const Llamada_Dialogo& l : Guion.Llamadas()) m.push_back(l.texto);
    return m;
  }
  // The entries the notices listed under their texts, in order.
  std::vector<std::string> Listados() const {
    std::vector<std::string> m;
    for (const Llamada_Dialogo& l : Guion.Llamadas()) m.insert(m.end(), l.lista.begin(), l.lista.end());
    return m;
  }

  // Runs `accion` on the modal dialog of type D as soon as it is shown; a dialog that is still
  // open afterwards (it refused its fields) is cancelled and the test hears of it.
  template <typename D>
  void Al_Mostrarse(std::function<void(D&)> accion) {
    QTimer::singleShot(0, [this, accion] {
      auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
      if (!d) {
        ADD_FAILURE() << "no modal dialog";
        return;
      }
      accion(*d);
      if (d->isVisible()) {
        Dialogo_Rechazado = true;
        d->reject();
      }
    });
  }

  std::string Carpeta, Fichero;
  Guion_Planes Guion;
  Marco_Registro Marco;
  Reloj_Pausas_Anotadas Reloj;
  QMdiArea Area;
  bool Dialogo_Rechazado = false;

 private:
  QTemporaryDir carpeta_;
};
