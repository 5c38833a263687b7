// Test fixture for code that talks to the meter: a simulated meter published as COM 7 in a
// temporary ports folder, a fresh connection, the test clock and scripted dialogs.
// Header only, so the simulator library needs neither GoogleTest nor the meter library.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Conexion.h"
#include "Dialogos_Guion.h"
#include "Globales.h"
#include "Medidor_Simulado.h"
#include "Reloj.h"
#include "Reloj_Prueba.h"

class Prueba_Medidor : public ::testing::Test {
 protected:
  static constexpr int Numero_COM = 7;

  Reloj_Prueba Reloj_Rapido;
  Dialogos_Guion Dialogos_Prueba;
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
    if (Conexion && Conectado) Conexion->Desconectar();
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

  // Waits for the meter to receive `trama` as its last frame so far (a restart byte ends an
  // upload, the leave byte every other way out of a connection); false only when it never comes.
  bool Esperar_Ultima(const std::vector<uint8_t>& trama) {
    for (;;) {
      const auto tramas = Medidor->Tramas();
      if (!tramas.empty() && tramas.back() == trama) return true;
      if (!Medidor->Esperar_Tramas(tramas.size() + 1)) return false;
    }
  }

  // Connects through the real wake-up; true when the meter answered.
  bool Conectar() {
    if (!Conectado) Conexion->ConectarDesconectar(Numero_COM);
    return Conectado;
  }
  void Desconectar() {
    if (Conectado) Conexion->Desconectar();
  }
  // The texts of the plain notices shown so far.
  std::vector<std::string> Mensajes() const {
    std::vector<std::string> m;
    for (const Llamada_Dialogo& l : Dialogos_Prueba.Llamadas())
      if (l.tipo == Tipo_Dialogo::Mensaje) m.push_back(l.texto);
    return m;
  }
};
