// A fresh program folder for each test: the settings and language files live there, the
// program-wide values start from their defaults and the dialogs are scripted.
#pragma once
#include <QTemporaryDir>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

#include "Carpetas.h"
#include "Dialogos_Guion.h"
#include "Fichero_Ini.h"
#include "Globales.h"

class Carpeta_Prueba : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(carpeta_.isValid());
    Carpeta = carpeta_.path().toStdString() + "/";
    setenv("QUELTO_CARPETA", Carpeta.c_str(), 1);
    Reiniciar_Globales();
    Iniciar_Carpetas();
    // The test's own language file, written later or never (English defaults), rather than the
    // program's.
    Fichero_Idioma = Carpeta + "Idioma.ini";
    Poner_Dialogos(&Guion);
  }
  void TearDown() override {
    Poner_Dialogos(nullptr);
    unsetenv("QUELTO_CARPETA");
  }
  void Escribir(const std::string& nombre, const std::string& contenido) {
    std::ofstream(Carpeta + nombre, std::ios::binary) << contenido;
  }
  std::string Ajuste(const std::string& seccion, const std::string& clave) {
    return Fichero_Ini(Carpeta + "Configuracion.ini").Leer_Texto(seccion, clave, "<ausente>");
  }

  std::string Carpeta;
  Dialogos_Guion Guion;

 private:
  QTemporaryDir carpeta_;
};
