// Test fixture for the data-log window: a bare MDI area with a frame that records what the window
// turns on, scripted dialogs and rename answers, settings and language files of the test's own,
// the test limits, a fast clock, and data-log files built from the byte layouts.
#pragma once
#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <gtest/gtest.h>

#include "Abridor_Documentos.h"
#include "Constructor_Logs.h"
#include "Datalogs_interfaz.h"
#include "Dialogos_Guion.h"
#include "Entorno_Documentos.h"
#include "Globales.h"
#include "Limites_Prueba.h"
#include "Nodos_DataLogs.h"
#include "Reloj.h"
#include "Reloj_Prueba.h"
#include "Tablas_DataLogs.h"
#include "Textos_Pantalla.h"
#include "Ventana_DataLogs.h"

namespace prueba_datalogs {

using prueba_documentos::Marco_Registro;
using prueba_documentos::Renombrar_Guion;

// An FM channel at 98 MHz: one word, its level in tenths of dBuV.
inline Canal_Log_Prueba Canal_FM() { return Canal(6, 98000); }

inline Segmento_Log_Prueba Segmento(const std::string& nombre1, const std::string& nombre2,
                                    std::vector<Canal_Log_Prueba> canales,
                                    std::vector<Toma_Log_Prueba> tomas, uint8_t indicadores = 0x02) {
  Segmento_Log_Prueba s;
  s.nombre1 = nombre1;
  s.nombre2 = nombre2;
  s.indicadores = indicadores;
  s.dia = 5, s.mes = 3, s.anho = 5, s.hora = 9, s.minuto = 7;
  s.canales = std::move(canales);
  s.tomas = std::move(tomas);
  return s;
}

// Outlets with one FM channel each, named as given, levels 450, 460, ...
inline std::vector<Toma_Log_Prueba> Tomas_FM(const std::vector<std::string>& nombres) {
  std::vector<Toma_Log_Prueba> tomas;
  for (size_t i = 0; i < nombres.size(); ++i)
    tomas.push_back({nombres[i], {uint16_t(450 + 10 * i)}, {0x0C19, 0x0D12, 0x052D}, 0, 0});
  return tomas;
}

inline Fichero_Logs_Prueba Cabecera_Prueba(const std::string& magia = "Q7X DATALOG2") {
  Fichero_Logs_Prueba c = Con_Magia(magia);
  c.fecha = "25/12/2018";
  c.hora = "13:45";
  c.modelo = "Q7X";
  c.firmware = "1.90.00000";
  c.identificador = "0123456789ABCD";
  return c;
}

class Prueba_DataLogs : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(carpeta_.isValid());
    Carpeta = carpeta_.path().toStdString() + "/";
    // The program's folder and its data folder are the test's own.
    setenv("QUELTO_CARPETA", Carpeta.c_str(), 1);
    Reiniciar_Globales();
    Codigo_Idioma = "en";
    Fichero_Configuracion = Carpeta + "Configuracion.ini";
    Fichero_Idioma = Carpeta + "Idioma.ini";
    Configuracion("[Limites]\r\nindice_perfil=2\r\nnombre_perfil_1=OUTLET\r\nnombre_perfil_2=HEADEND\r\n"
                  "nombre_perfil_3=PROFILE 3\r\nnombre_perfil_4=PROFILE 4\r\n");
    limites_ = Limites_Configuracion;
    nombres_ = Nombres_Perfiles;
    Limites_Configuracion = Limites_Prueba();
    // The names in force, as the start would have put them there with the limits.
    Nombres_Perfiles = {"OUTLET", "HEADEND", "PROFILE 3", "PROFILE 4"};
    Poner_Dialogos(&Guion);
    Poner_Marco_Documentos(&Marco);
    Poner_Dialogo_Renombrar(&Nombres);
    Poner_Reloj(&reloj_);
    Area.resize(1600, 1000);
  }
  void TearDown() override {
    for (QMdiSubWindow* s : Area.subWindowList()) delete s;
    Poner_Reloj(nullptr);
    Poner_Dialogo_Renombrar(nullptr);
    Poner_Marco_Documentos(nullptr);
    Poner_Dialogos(nullptr);
    Limites_Configuracion = limites_;
    Nombres_Perfiles = nombres_;
    unsetenv("QUELTO_CARPETA");
  }

  void Configuracion(const std::string& texto) { Escribir(Fichero_Configuracion, texto); }
  // Our own verdict pictures (green squares) in the test's folder, where they replace the
  // program's own.
  void Imagenes_Veredicto() {
    QImage cuadro(16, 16, QImage::Format_RGB32);
    cuadro.fill(Qt::green);
    for (const char* f : {"Medida_OK.BMP", "Medida_KO.BMP", "Medida_WARNING.BMP"})
      ASSERT_TRUE(cuadro.save(QString::fromStdString(Carpeta + f), "BMP"));
  }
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

  // A window opened from a data-log file holding the segments.
  TVentana_DataLogs* Abrir(const std::vector<Segmento_Log_Prueba>& segmentos,
                           const Fichero_Logs_Prueba& cabecera = Cabecera_Prueba()) {
    Origen_Documento origen;
    origen.Fichero = Fichero("logs" + std::to_string(++abiertos_) + ".Q7X",
                             Fichero_Logs_De(cabecera, segmentos));
    V = Abrir_Documento<TVentana_DataLogs>(Area, origen);
    return V;
  }

  // A window opened from a download of those segments of which `filas` (from 0) were chosen.
  TVentana_DataLogs* Abrir_Descarga(const std::vector<Segmento_Log_Prueba>& segmentos,
                                    std::vector<int> filas) {
    descarga_ = std::make_unique<TDatalogs_interfaz>();
    const std::string ruta = Fichero("descarga.Q7X", Fichero_Logs_De(Cabecera_Prueba(), segmentos));
    EXPECT_EQ(descarga_->Abrir_Logs(ruta), 2);
    // What a download leaves in use, which the window copies.
    descarga_->Logs->Canales_Usados = static_cast<uint32_t>(descarga_->Logs->Canales.size());
    descarga_->Logs->Palabras_Usadas = static_cast<uint32_t>(descarga_->Logs->Medidas.size());
    Origen_Documento origen;
    origen.Fichero = "0";
    origen.Descarga = descarga_.get();
    origen.Caption_Descarga = "List downloaded";
    origen.Textos_Descarga = {"01/02/2020", "10:20", "Q7X", "1.90.00000", "0123456789ABCD"};
    origen.Filas_Elegidas = std::move(filas);
    V = Abrir_Documento<TVentana_DataLogs>(Area, origen);
    return V;
  }

  // A log of two outlets of an ICT installation of one branch, shown in the certification mode
  // (call through ASSERT_NO_FATAL_FAILURE).
  void Abrir_Log_ICT() {
    Segmento_Log_Prueba s = Segmento("L", "", {Canal(27, 514000)},
                                     {{"T1", {600, 300, 0x9514, 260, 0, 0, 0x00AB}, {0x0C19, 0x0D12, 0x052D}, 0, 0},
                                      {"T2", {610, 300, 0x9514, 260, 0, 0, 0x00AB}, {0x0C19, 0x0D12, 0x052D}, 0, 0}});
    s.clase = 2;
    ASSERT_NE(Abrir({s}), nullptr);
    V->Modo_ICT->Pedir_Datos_ICT = [] {
      return std::optional<Valores_ICT>(Valores_ICT{.Tipo_Informe_ICT = 1, .Num_Ramales = 1, .Tiene_Sat = false,
                                                    .Num_Antenas_Cabecera = 1, .Num_Verticales_FO = 0});
    };
    Control<QToolButton>("Boton_ICT")->click();
    ASSERT_EQ(V->Modo, 1);
  }

  template <typename T = QWidget>
  T* Control(const char* nombre) const {
    T* c = V->findChild<T*>(QString::fromLatin1(nombre));
    EXPECT_NE(c, nullptr) << nombre;
    return c;
  }
  QTreeWidget* Arbol() const { return Control<QTreeWidget>("Tree_DataLogs"); }
  QTreeWidgetItem* Raiz() const { return Arbol()->topLevelItem(0); }
  QTreeWidgetItem* Nodo_Log(int i) const { return Raiz()->child(i); }
  QTreeWidgetItem* Nodo_Toma(int log, int toma) const { return Raiz()->child(log)->child(toma); }
  void Elegir(QTreeWidgetItem* nodo) const { Arbol()->setCurrentItem(nodo); }
  static QStringList Textos_Hijos(const QTreeWidgetItem* nodo) {
    QStringList l;
    for (int i = 0; i < nodo->childCount(); ++i) l << nodo->child(i)->text(0);
    return l;
  }
  static int Marca(const QTreeWidgetItem* nodo) { return Nodo_DataLogs::Leer(nodo, Nodo_DataLogs::Marca); }
  // The rows of a list, each its columns' texts joined by "|".
  QStringList Filas(const char* lista) const {
    QStringList filas;
    QTreeWidget* l = Control<QTreeWidget>(lista);
    for (int i = 0; i < l->topLevelItemCount(); ++i) {
      QStringList c;
      for (int k = 0; k < l->columnCount(); ++k) c << l->topLevelItem(i)->text(k);
      filas << c.join('|');
    }
    return filas;
  }
  // The verdict each row of a list shows (-1: no icon).
  std::vector<int> Veredictos(const char* lista) const {
    std::vector<int> v;
    QTreeWidget* l = Control<QTreeWidget>(lista);
    for (int i = 0; i < l->topLevelItemCount(); ++i) {
      QTreeWidgetItem* f = l->topLevelItem(i);
      const int e = f->data(0, Qt::UserRole).toInt();
      EXPECT_EQ(f->icon(0).isNull(), e == -1) << i;
      v.push_back(e);
    }
    return v;
  }
  QStringList Popup() const {
    QStringList l;
    for (QAction* a : Control<QMenu>("PopupMenu1")->actions()) l << a->text();
    return l;
  }

  std::string Carpeta;
  Dialogos_Guion Guion;
  Marco_Registro Marco;
  Renombrar_Guion Nombres;
  QMdiArea Area;
  TVentana_DataLogs* V = nullptr;

 private:
  QTemporaryDir carpeta_;
  Tipo_Limites limites_{};
  std::array<std::string, Num_Perfiles> nombres_;
  Reloj_Prueba reloj_;  // the window's animation pauses take no time
  std::unique_ptr<TDatalogs_interfaz> descarga_;
  int abiertos_ = 0;
};

}  // namespace prueba_datalogs
