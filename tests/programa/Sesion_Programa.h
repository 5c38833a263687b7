// The program as its start leaves it, for the tests that run it in their own process: the main
// window, which reads the settings, every window of the run built after it, and all of them gone
// again afterwards, the program-wide pointers to them cleared. Prueba_Sesion gives each test a
// fresh folder of its own (QUELTO_CARPETA) and scripted dialogs, and starts the program there.
#pragma once
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

#include "About.h"
#include "Arranque.h"
#include "Beta2.h"
#include "Carpetas.h"
#include "Dialogos_Guion.h"
#include "Globales.h"
#include "Log_rename.h"
#include "Progreso.h"
#include "Progreso_lectura_logs.h"
#include "Progreso_lectura_planes.h"
#include "Splashsource.h"
#include "Tipo_Limites.h"
#include "Unit_canal.h"
#include "Unit_configpersonal.h"
#include "Unit_guia_ict.h"
#include "Unit_ict.h"
#include "Unit_informes.h"
#include "Unit_informes_graficas.h"
#include "Unit_limites.h"
#include "Unit_limites_USA.h"
#include "Unit_log_errores.h"
#include "Unit_Mensajes.h"
#include "Unit_plan.h"
#include "Unit_progreso.h"
#include "Unit_word_progress.h"
#include "Ventana_Actualizaciones.h"
#include "Ventana_Antenas.h"

inline TVentanaPrincipal* Arrancar_Sesion() {
  auto* principal = new TVentanaPrincipal;
  Crear_Ventanas_Sesion(principal);
  return principal;
}

inline void Cerrar_Sesion(TVentanaPrincipal*& principal) {
  if (!principal) return;
  for (QMdiSubWindow* s : principal->Area_Documentos->subWindowList()) delete s;
  for (Ventana_Transferencia v : {Ventana_Transferencia::Lectura_Planes, Ventana_Transferencia::Lectura_Logs,
                                  Ventana_Transferencia::Progreso})
    Poner_Progreso(v, nullptr);
  delete principal;
  principal = nullptr;
  delete Form2;
  delete Splash;
  Form2 = nullptr;
  Splash = nullptr;
  Form_progreso_lectura_planes = nullptr;
  Form_progreso_lectura_logs = nullptr;
  Ventana_ICT = nullptr;
  Ventana_Configuracion = nullptr;
  Ventana_Progreso = nullptr;
  Ventana_Actualizaciones = nullptr;
  AboutBox = nullptr;
  Form_logrename = nullptr;
  Ventana_Limites = nullptr;
  Ventana_Limites_USA = nullptr;
  Ventana_Informes = nullptr;
  Ventana_InformesGraficas = nullptr;
  VentanaInforme = nullptr;
  Form1 = nullptr;
  Ventana_Plan = nullptr;
  Ventana_Canal = nullptr;
  Ventana_LogErrores = nullptr;
  Ventana_Antenas = nullptr;
}

class Prueba_Sesion : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(carpeta_.isValid());
    Carpeta = carpeta_.path().toStdString() + "/";
    setenv("QUELTO_CARPETA", Carpeta.c_str(), 1);
    Reiniciar_Globales();
    Reiniciar_Limites();
    Iniciar_Carpetas();
    Guion.Limpiar();
    Poner_Dialogos(&Guion);
  }
  void TearDown() override {
    Cerrar_Sesion(principal);
    Poner_Dialogos(nullptr);
    unsetenv("QUELTO_CARPETA");
  }
  // The start, over the settings the folder holds.
  void Arrancar() { principal = Arrancar_Sesion(); }

  std::string Carpeta;
  Dialogos_Guion Guion;
  TVentanaPrincipal* principal = nullptr;

 private:
  QTemporaryDir carpeta_;
};
