// A limit editor window beside the simulated meter: the meter is the only port there is, the
// settings hold the editor's ordered limits, and the meter's four profile records can be set from
// a limit table.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Busqueda_Puerto.h"
#include "Entorno_Limites.h"
#include "Entorno_Medidor.h"
#include "Imagen_Perfil.h"
#include "Imagenes_Identidad.h"
#include "Limites_Ordenados.h"
#include "Perfiles.h"

template <typename Ventana, Juego_Limites Juego>
class Prueba_Editor_Medidor : public Prueba_Medidor {
 protected:
  static const Tablas_Editor& Tablas() { return Juego == Juego_Limites::USA ? Tablas_Norteamericanas() : Tablas_Europeas(); }

  void SetUp() override {
    Prueba_Medidor::SetUp();
    Reiniciar_Limites();
    Codigo_Idioma = "en";
    Zona_USA = Juego == Juego_Limites::USA;
    Fichero_Configuracion = carpeta.Fichero("Configuracion.ini");
    Fichero_Idioma = carpeta.Fichero("Idioma.ini");
    // Every other COM1-COM16 names a device that does not exist.
    for (int n = 1; n <= 16; ++n)
      if (n != Numero_COM) std::ofstream(Carpeta_Puertos_Prueba + "/COM" + std::to_string(n)) << "/nonexistent/tty" << n;
    Medios_Busqueda_Programa() = {};
    Poner_Progreso(Ventana_Transferencia::Progreso, &Progreso_Prueba);
    Poner_Identidad_Actual(*Medidor);
    Version_Firmware = "1.30.00002";
    Claves_Seccion claves = Seccion_De(Juego, Limites_Ordenados(Tablas()), {"TOMA", "CABECERA", "OTRO", "ULTIMO"});
    if (Juego == Juego_Limites::USA) claves["Zona"] = "USA";
    carpeta.Escribir("Configuracion.ini", Texto_Ini(claves));
  }
  void TearDown() override {
    ventana.reset();
    Poner_Progreso(Ventana_Transferencia::Progreso, nullptr);
    Medios_Busqueda_Programa() = {};
    Reiniciar_Limites();
    Fichero_Configuracion.clear();
    Fichero_Idioma.clear();
    Zona_USA = false;
    Prueba_Medidor::TearDown();
  }
  // The meter holds `limites` in its four profile records (format version 12) with these names.
  void Poner_Perfiles(const Tipo_Limites& limites, const std::array<std::string, Num_Perfiles>& nombres) {
    for (int p = 0; p < Num_Perfiles; ++p) {
      Tperfil perfil;
      ASSERT_TRUE(Construir_Imagen(Juego, limites, p, 12, perfil));
      perfil.Nombre = nombres[size_t(p)];
      Medidor->Poner_Memoria(0x42, uint16_t(768 + 256 * p + 2), TPerfiles::Registro_Perfil(perfil, 12));
    }
  }
  // The last frame of a connection: the leave byte.
  void Esperar_Salida() {
    for (;;) {
      const auto tramas = Medidor->Tramas();
      if (!tramas.empty() && tramas.back() == std::vector<uint8_t>{0x0A}) return;
      ASSERT_TRUE(Medidor->Esperar_Tramas(tramas.size() + 1));
    }
  }

  Carpeta_Prueba carpeta;
  Progreso_Sin_Ventana Progreso_Prueba;
  Perfiles_Medidor Perfiles;
  std::unique_ptr<Ventana> ventana;
};
