// What the tests of the profile transfers share, with or without an editor window: the simulated
// meter as the only port there is, the limits and settings reset around each test, a recorded
// progress window, the meter's profile records set in its memory, and waiting for the frame that
// ends a connection.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "Busqueda_Puerto.h"
#include "Carpeta_Prueba.h"
#include "Entorno_Medidor.h"
#include "Imagenes_Identidad.h"
#include "Perfiles.h"
#include "Progreso.h"
#include "Tipo_Limites.h"

class Prueba_Perfiles_Medidor : public Prueba_Medidor {
 protected:
  void SetUp() override {
    Prueba_Medidor::SetUp();
    Reiniciar_Limites();
    Fichero_Configuracion = carpeta.Fichero("Configuracion.ini");
    Fichero_Idioma = carpeta.Fichero("Idioma.ini");  // absent: every text is its English default
    // Every other COM1-COM16 names a device that does not exist, so a search never reaches a
    // real port of this machine.
    for (int n = 1; n <= 16; ++n)
      if (n != Numero_COM) std::ofstream(Carpeta_Puertos_Prueba + "/COM" + std::to_string(n)) << "/nonexistent/tty" << n;
    Medios_Busqueda_Programa() = {};
    Poner_Progreso(Ventana_Transferencia::Progreso, &Progreso_Prueba);
    Poner_Identidad_Actual(*Medidor);
  }
  void TearDown() override {
    Poner_Progreso(Ventana_Transferencia::Progreso, nullptr);
    Medios_Busqueda_Programa() = {};
    Reiniciar_Limites();
    Fichero_Configuracion.clear();
    Fichero_Idioma.clear();
    Prueba_Medidor::TearDown();
  }

  // The record of profile `perfil` in the meter's configuration bank, two bytes past the start of
  // its area as the meter keeps it.
  void Poner_Registro_Perfil(int perfil, const Tperfil& registro, uint8_t version) {
    Medidor->Poner_Memoria(Banco_Configuracion_Perfiles, uint16_t(Direccion_Perfiles + Tam_Area_Perfil * perfil + 2),
                           TPerfiles::Registro_Perfil(registro, version));
  }

  void Esperar_Reinicio() { ASSERT_TRUE(Esperar_Ultima({0x0F})); }
  void Esperar_Salida() { ASSERT_TRUE(Esperar_Ultima({0x0A})); }

  Carpeta_Prueba carpeta;
  Progreso_Sin_Ventana Progreso_Prueba;
};
