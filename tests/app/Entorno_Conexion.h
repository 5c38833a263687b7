// A main window over a fresh program folder, with a simulated meter published as COM3 in a ports
// folder where every other COM1-COM16 names a device that does not exist, the test clock
// and scripted dialogs. The stored port is 4.
#pragma once
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Beta2.h"
#include "Busqueda_Puerto.h"
#include "Carpetas.h"
#include "Conexion.h"
#include "Dialogos_Guion.h"
#include "Fichero_Ini.h"
#include "Globales.h"
#include "Medidor_Simulado.h"
#include "Progreso.h"
#include "Reloj.h"
#include "Reloj_Prueba.h"

// The first two columns of a list's rows (the meter-files frame's lists).
using Filas_Esperadas = std::vector<std::pair<std::string, std::string>>;
inline Filas_Esperadas Filas(const QTreeWidget* lista) {
  Filas_Esperadas f;
  for (int i = 0; i < lista->topLevelItemCount(); ++i)
    f.emplace_back(lista->topLevelItem(i)->text(0).toStdString(),
                   lista->topLevelItem(i)->text(1).toStdString());
  return f;
}

class Entorno_Conexion : public ::testing::Test {
 protected:
  static constexpr int Puerto_Medidor = 3;

  void SetUp() override {
    ASSERT_TRUE(carpeta_.isValid());
    Carpeta = carpeta_.path().toStdString() + "/";
    setenv("QUELTO_CARPETA", Carpeta.c_str(), 1);
    Puertos = Carpeta + "puertos";
    setenv("QUELTO_PUERTOS", Puertos.c_str(), 1);
    Reiniciar_Globales();
    Iniciar_Carpetas();
    Poner_Reloj(&reloj_);
    Poner_Dialogos(&Guion);
    Medios_Busqueda_Programa() = {};
    std::filesystem::create_directories(Puertos);
    for (int n = 1; n <= 16; ++n)
      std::ofstream(Puertos + "/COM" + std::to_string(n)) << "/nonexistent/quelto-tty" << n << "\n";
    Medidor = std::make_unique<Medidor_Simulado>();
    Medidor->Publicar_Como_COM(Puertos, Puerto_Medidor);
    std::ofstream(Carpeta + "Configuracion.ini") << "[ConfigPuerto]\r\nNumPuerto=4\r\n";
  }

  void TearDown() override {
    Ventana.reset();
    if (Conexion && Conectado) Conexion->Desconectar();
    delete Conexion;
    Conexion = nullptr;
    Medidor.reset();
    Medios_Busqueda_Programa() = {};
    Progreso_Busqueda().Textos.clear();
    Poner_Dialogos(nullptr);
    Poner_Reloj(nullptr);
    unsetenv("QUELTO_PUERTOS");
    unsetenv("QUELTO_CARPETA");
    Reiniciar_Globales();
  }

  TVentanaPrincipal& Crear_Ventana() {
    Ventana = std::make_unique<TVentanaPrincipal>();
    return *Ventana;
  }

  // The port search's display when no progress window is hooked in.
  static Progreso_Sin_Ventana& Progreso_Busqueda() {
    return static_cast<Progreso_Sin_Ventana&>(Progreso(Ventana_Transferencia::Progreso));
  }

  std::vector<std::string> Mensajes() const {
    std::vector<std::string> m;
    for (const Llamada_Dialogo& l : Guion.Llamadas())
      if (l.tipo == Tipo_Dialogo::Mensaje) m.push_back(l.texto);
    return m;
  }

  std::string Ajuste(const std::string& seccion, const std::string& clave) {
    return Fichero_Ini(Carpeta + "Configuracion.ini").Leer_Texto(seccion, clave, "<ausente>");
  }

  std::string Carpeta, Puertos;
  Dialogos_Guion Guion;
  std::unique_ptr<Medidor_Simulado> Medidor;
  std::unique_ptr<TVentanaPrincipal> Ventana;

 private:
  QTemporaryDir carpeta_;
  Reloj_Prueba reloj_;
};
