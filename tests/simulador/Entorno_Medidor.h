// Test fixture for code that talks to the meter: a simulated meter published as COM 7 in a
// temporary ports folder, a fresh connection, the accelerated clock and recorded dialogs.
// Header only, so the simulator library needs neither GoogleTest nor the meter library.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Conexion.h"
#include "Dialogos.h"
#include "Globales.h"
#include "Medidor_Simulado.h"
#include "Reloj.h"

// Records every message and answers the questions from a script (the first button when the
// script is empty).
class Dialogos_Medidor_Prueba : public Dialogos {
 public:
  struct Caja {
    std::string texto, titulo;
    Botones_Dialogo botones;
    Icono_Dialogo icono;
  };
  std::vector<std::string> Mensajes;  // plain notices
  std::vector<Caja> Cajas;            // the application's message boxes
  std::deque<Respuesta_Dialogo> Respuestas;

  void Mostrar_Mensaje(const std::string& texto) override { Mensajes.push_back(texto); }
  Respuesta_Dialogo Caja_Mensaje(const std::string& texto, const std::string& titulo,
                                 Botones_Dialogo botones, Icono_Dialogo icono) override {
    Cajas.push_back({texto, titulo, botones, icono});
    if (!Respuestas.empty()) {
      Respuesta_Dialogo r = Respuestas.front();
      Respuestas.pop_front();
      return r;
    }
    return botones == Botones_Dialogo::Aceptar || botones == Botones_Dialogo::Aceptar_Cancelar
               ? Respuesta_Dialogo::Aceptar
               : Respuesta_Dialogo::Si;
  }
};

class Prueba_Medidor : public ::testing::Test {
 protected:
  static constexpr int Numero_COM = 7;
  static constexpr int Factor_Reloj = 20;

  Reloj_Acelerado Reloj_Rapido{Factor_Reloj};
  Dialogos_Medidor_Prueba Dialogos_Prueba;
  std::unique_ptr<Medidor_Simulado> Medidor;
  std::string Carpeta_Puertos_Prueba;

  void SetUp() override {
    Reiniciar_Globales();
    Poner_Reloj(&Reloj_Rapido);
    Poner_Dialogos(&Dialogos_Prueba);
    char plantilla[] = "/tmp/quelto-puertos-XXXXXX";
    ASSERT_NE(mkdtemp(plantilla), nullptr);
    Carpeta_Puertos_Prueba = plantilla;
    setenv("QUELTO_PUERTOS", plantilla, 1);
    Medidor = std::make_unique<Medidor_Simulado>();
    Medidor->Publicar_Como_COM(Carpeta_Puertos_Prueba, Numero_COM);
    NumPuerto = Numero_COM;
    Conexion = new TConexion;
  }

  void TearDown() override {
    if (Conexion && Conectado) Conexion->ConectarDesconectar();
    delete Conexion;
    Conexion = nullptr;
    Medidor.reset();
    std::error_code e;
    std::filesystem::remove_all(Carpeta_Puertos_Prueba, e);
    unsetenv("QUELTO_PUERTOS");
    Poner_Dialogos(nullptr);
    Poner_Reloj(nullptr);
    Reiniciar_Globales();
  }

  // Connects through the real wake-up; true when the meter answered.
  bool Conectar() {
    if (!Conectado) Conexion->ConectarDesconectar();
    return Conectado;
  }
  void Desconectar() {
    if (Conectado) Conexion->ConectarDesconectar();
  }
};
