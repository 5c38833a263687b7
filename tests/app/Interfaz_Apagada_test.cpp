// The interface switch around the operations, through the real main window and the simulated
// meter: the document window the user chose is the active one again after the operation, with
// the keyboard focus, so that File > Close and Save act on it; and the windows beside the main
// window are off meanwhile.
#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include <optional>

#include "Abridor_Documentos.h"
#include "Abrir_Documentos.h"
#include "Conectar_Medidor.h"
#include "Constructor_Logs.h"
#include "Entorno_Operacion.h"
#include "Eventos.h"
#include "Excel.h"
#include "Esperas_Prueba.h"
#include "Globales.h"
#include "Textos_Memos.h"
#include "Textos_Principal.h"
#include "Ventana_Actualizaciones.h"
#include "Ventana_GraphLogs.h"
#include "Ventana_Elegida.h"
#include "Ventana_MemosMacros.h"
#include "Ventana_PlanesCanales.h"
#include "apoyo_memorias.h"

namespace {

class Interfaz_Apagada : public Entorno_Operacion {
 protected:
  void SetUp() override {
    Entorno_Operacion::SetUp();
    libros_.emplace(Excel::Parametros_Excel{.carpeta_libros = Carpeta + "libros"});
    Crear_Ventana();
    Ventana->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Ventana.get(), Limite_Espera_Ms));
  }
  void TearDown() override {
    // Edited windows would ask: the test's windows go without questions.
    if (Ventana)
      for (QMdiSubWindow* s : Ventana->Area_Documentos->subWindowList()) delete s;
    libros_.reset();
    Entorno_Operacion::TearDown();
  }

  // Two data-log windows from files, as an installer has them open beside the one he works in.
  void Abrir_Otras() {
    for (const char* nombre : {"Edificio.Q7X", "Vivienda.Q7X"}) {
      Escribir_Bytes_Fichero(Carpeta + nombre, Fichero_Logs_Ejemplo(1));
      Ventana->AbrirVentana(Carpeta + nombre);
    }
  }
  TVentana_PlanesCanales* Abrir_Planes() {
    const std::string ruta = Carpeta + "Planes.C7X";
    Escribir_Fichero(ruta, Bytes_C7X(Conjunto_Dos_Bancos(), Bytes_Identidad("01/02/2024", "10:30", "Q7X SMPL",
                                                                           "1.52.00000", "12345678901234")));
    Ventana->AbrirVentana(ruta);
    return qobject_cast<TVentana_PlanesCanales*>(Documento_Activo(*Ventana));
  }
  TVentana_GraphLogs* Abrir_Graficas() {
    const std::string ruta = Carpeta + "Graficas.G7X";
    Escribir_Bytes_Fichero(ruta, glogs_prueba::Fichero_G7X("Q7XDATAGLOG2", 2, glogs_prueba::GLogs_Prueba(),
                                                           glogs_prueba::Graficas_Prueba()));
    Ventana->AbrirVentana(ruta);
    auto* g = qobject_cast<TVentana_GraphLogs*>(Documento_Activo(*Ventana));
    // Every graph marked for the workbook.
    if (g) {
      g->Tree_GraphLogs->setCurrentItem(g->Tree_GraphLogs->topLevelItem(0));
      g->Marcar_Excel->trigger();
    }
    return g;
  }
  TVentana_MemosMacros* Abrir_Memorias() {
    Identificacion_Medidor = "Q7X SMPL";
    Version_Firmware = "1.52.00000";
    Identificador_Medidor = "123456789ABCDE";
    Memoria_Prueba m;
    m.nombre = "UNO";
    m.id = 1;
    m.medida = 1;
    m.frecuencia = 482000;
    Ventana->Interfaz = Descarga_Memorias({m}, {}, Store_De(Conjunto_Dos_Bancos()));
    Ventana->Abrir_MemosMacros("0");
    return qobject_cast<TVentana_MemosMacros*>(Documento_Activo(*Ventana));
  }

  // File > Close acts on `v`: it asks first (answered Cancel: nothing closes), then closes it
  // and only it.
  void Cerrar_Pregunta_Por(TVentana_Documento* v) {
    Guion_Paso.Limpiar();
    Guion_Paso.Responder(Respuesta_Dialogo::Cancelar);
    Ventana->CerrarArchivo->trigger();
    ASSERT_EQ(Guion_Paso.Llamadas().size(), 1u);
    EXPECT_EQ(Guion_Paso.Ultima().titulo, "Info");
    EXPECT_EQ(Guion_Paso.Ultima().botones, Botones_Dialogo::Si_No_Cancelar);
    EXPECT_EQ(Documento_Activo(*Ventana), v);
    const qsizetype antes = Ventana->Area_Documentos->subWindowList().size();
    Guion_Paso.Responder(Respuesta_Dialogo::No);
    Ventana->CerrarArchivo->trigger();
    Procesar_Eventos();
    EXPECT_EQ(Ventana->Area_Documentos->subWindowList().size(), antes - 1);
    for (QMdiSubWindow* s : Ventana->Area_Documentos->subWindowList()) EXPECT_NE(Documento_De(s), v);
  }

 private:
  std::optional<Excel::Parametros_Instalados> libros_;
};

// A plan upload, the graph-log workbook export and a memories upload, each started from its
// window among two others: afterwards that window is active and has the keyboard focus, also
// once the main window has been left and come back to, and File > Close asks about it.
TEST_F(Interfaz_Apagada, TrasLaOperacionLaVentanaElegidaSigueActivaYCerrarActuaSobreElla) {
  struct Caso {
    const char* nombre;
    std::function<TVentana_Documento*()> abrir;
    std::function<void(TVentana_Documento*)> operar;
    const char* aviso_final;  // empty: the operation ends without a notice
  };
  const Caso casos[] = {
      {"carga de planes", [this] { return Abrir_Planes(); },
       [this](TVentana_Documento* v) {
         v->Modificado = 1;  // edited, so that closing asks
         Guion_Paso.Responder(Respuesta_Dialogo::Si);
         static_cast<TVentana_PlanesCanales*>(v)->Cargar_al_Medidor->trigger();
       },
       "The plans have been updated"},
      {"libro de graficas", [this] { return Abrir_Graficas(); },
       [](TVentana_Documento* v) {
         v->Modificado = 1;
         static_cast<TVentana_GraphLogs*>(v)->Exportar_Excel->trigger();
       },
       ""},
      {"carga de memorias", [this] { return Abrir_Memorias(); },
       [this](TVentana_Documento* v) {
         Guion_Paso.Responder(Respuesta_Dialogo::Si);
         static_cast<TVentana_MemosMacros*>(v)->BotonCargar->click();
       },
       "Correct load"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    for (QMdiSubWindow* s : Ventana->Area_Documentos->subWindowList()) delete s;
    Guion_Paso.Limpiar();
    Abrir_Otras();
    TVentana_Documento* v = c.abrir();
    Elegir_Con_El_Raton(*Ventana, v);
    // The notice at the end is a window of its own, which takes the activation and gives it back.
    if (*c.aviso_final) {
      Guion_Paso.Texto_Paso = c.aviso_final;
      Guion_Paso.Paso = [this] { Ir_Y_Volver(*Ventana); };
    }

    c.operar(v);

    if (*c.aviso_final) {
      EXPECT_EQ(Guion_Paso.Ultima().texto, c.aviso_final);
    }
    Esperar_Interfaz_Habilitada(*Ventana);
    EXPECT_EQ(Documento_Activo(*Ventana), v);
    EXPECT_TRUE(Marco_De(v)->isAncestorOf(Ventana->focusWidget()));
    Ir_Y_Volver(*Ventana);
    EXPECT_EQ(Documento_Activo(*Ventana), v);
    Cerrar_Pregunta_Por(v);
  }
}

// The online plan update started from the updates window: the window is off while it runs, so
// its other buttons (the web pages, Close) do nothing in the middle of it; afterwards they work.
TEST_F(Interfaz_Apagada, LaVentanaDeActualizacionesEstaApagadaDuranteLaActualizacionDePlanes) {
  Zona_Medidor = 4;
  Version_Firmware = "1.30.00002";
  Estado_Aplicacion = Estado_Planes = Estado_Firmware = "1";
  TVentana_Actualizaciones actualizaciones(Ventana->Actualizaciones.get(), Ventana.get());
  actualizaciones.ActualizarPlanesCanales = [this] { Ventana->ActualizarPlanesCanalesExecute(); };
  Seguir_Estado_Menu(&actualizaciones);
  actualizaciones.Mostrar();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&actualizaciones, Limite_Espera_Ms));
  ASSERT_TRUE(actualizaciones.Boton_Firmware->isEnabled());
  std::vector<bool> encendida;  // at each step of the transfer
  Progreso_Busqueda().Al_Avanzar = [&](int, int) {
    encendida.push_back(actualizaciones.isEnabled());
    for (QWidget* b : std::initializer_list<QWidget*>{actualizaciones.Boton_Firmware, actualizaciones.Boton_Software,
                                                      actualizaciones.BitBtn1})
      QTest::mouseClick(b, Qt::LeftButton);
  };
  Guion_Paso.Responder(Respuesta_Dialogo::Si);

  QTest::mouseClick(actualizaciones.Boton_PlanesCanales, Qt::LeftButton);

  Progreso_Busqueda().Al_Avanzar = nullptr;
  ASSERT_FALSE(encendida.empty());
  EXPECT_EQ(encendida, std::vector<bool>(encendida.size(), false));
  // One question, then only the update's own notice: no web page, and the window still open.
  std::vector<std::string> textos;
  for (const Llamada_Dialogo& l : Guion_Paso.Llamadas()) textos.push_back(l.texto);
  ASSERT_EQ(textos.size(), 2u);
  EXPECT_EQ(textos[1], "The plans have been updated");
  EXPECT_EQ(Ver_Subidas(Medidor->Tramas(), 0x1E).commits.size(), 1u);
  Esperar_Interfaz_Habilitada(*Ventana);
  EXPECT_TRUE(actualizaciones.isVisible());
  EXPECT_TRUE(actualizaciones.isEnabled());

  Guion_Paso.Limpiar();
  QTest::mouseClick(actualizaciones.Boton_Firmware, Qt::LeftButton);
  ASSERT_EQ(Guion_Paso.Llamadas().size(), 1u);
  EXPECT_EQ(Guion_Paso.Ultima().texto, "You can download the last version of the Q7X firmware from our website");
}

}  // namespace
