// A limit editor window beside the simulated meter: the meter is the only port there is, the
// settings hold the editor's ordered limits, and the meter's four profile records can be set from
// a limit table.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Entorno_Limites.h"
#include "Entorno_Perfiles_Medidor.h"
#include "Imagen_Perfil.h"
#include "Limites_Ordenados.h"
#include "Perfiles.h"

template <typename Ventana, Juego_Limites Juego>
class Prueba_Editor_Medidor : public Prueba_Perfiles_Medidor {
 protected:
  static const Tablas_Editor& Tablas() { return Juego == Juego_Limites::USA ? Tablas_Norteamericanas() : Tablas_Europeas(); }

  void SetUp() override {
    Prueba_Perfiles_Medidor::SetUp();
    Codigo_Idioma = "en";
    Zona_USA = Juego == Juego_Limites::USA;
    Version_Firmware = "1.30.00002";
    carpeta.Escribir("Configuracion.ini",
                     Ajustes_Editor(Juego, Limites_Ordenados(Tablas()), {"TOMA", "CABECERA", "OTRO", "ULTIMO"}));
  }
  void TearDown() override {
    ventana.reset();
    Zona_USA = false;
    Prueba_Perfiles_Medidor::TearDown();
  }
  // The meter holds `limites` in its four profile records (format version 12) with these names.
  void Poner_Perfiles(const Tipo_Limites& limites, const std::array<std::string, Num_Perfiles>& nombres) {
    for (int p = 0; p < Num_Perfiles; ++p) {
      Tperfil perfil;
      ASSERT_TRUE(Construir_Imagen(Juego, limites, p, 12, perfil));
      perfil.Nombre = nombres[size_t(p)];
      Poner_Registro_Perfil(p, perfil, 12);
    }
  }

  Perfiles_Medidor Perfiles;
  std::unique_ptr<Ventana> ventana;
};
