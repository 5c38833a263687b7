// Test fixture for the meter-screen picture model: a decoder over an empty store whose texts,
// parameters and tilt points a test sets as the decoding would leave them, and the model over it.
#pragma once
#include <gtest/gtest.h>

#include "Datalogs_interfaz.h"
#include "Decodificador_DataLogs.h"
#include "Globales.h"
#include "Modelo_Pantalla.h"
#include "Tablas_DataLogs.h"
#include "Textos_DataLogs.h"
#include "Ventana_DataLogs.h"

namespace prueba_pantalla {

class Prueba_Pantalla : public ::testing::Test {
 protected:
  void SetUp() override {
    Reiniciar_Globales();
    Codigo_Idioma = "en";
    Textos_DataLogs = Tipo_Textos_DataLogs{};
    Vocabulario_DataLogs = Tipo_Vocabulario_DataLogs{};
    Color_Medida = 0x0080FF;
  }

  // Places value `i` of a channel as the window does, with the texts the decoder left.
  void Valor(int tipo, int i, int estado, int cuenta, const std::string& nombre,
             const std::string& valor, const std::string& unidad = " ",
             const std::string& referencia = "") {
    D.Textos_Medida = {nombre, valor, unidad, referencia};
    M.RellenaMedidas_Imagen(tipo, i, estado, cuenta);
  }
  // The channel's configuration as its parameters lay it out.
  void Parametros(std::initializer_list<uint8_t> bytes) {
    D.Parametros_Canal.fill(0);
    std::copy(bytes.begin(), bytes.end(), D.Parametros_Canal.begin());
  }
  Pantalla Canal(int tipo, const std::string& canal = "C21", uint32_t frecuencia = 474000,
                 const std::string& plan = "PLAN", const std::string& tono = "270 Hz",
                 const std::string& onda = "1310 nm") {
    return M.RellenaParametros_Imagen(tipo, plan, frecuencia, canal, tono, onda);
  }
  std::array<int, 4> Tags() const {
    return {M.Panel_Imagen_Analogico.Tag, M.Panel_Imagen_Digital.Tag, M.Panel_Imagen_AttOptica.Tag,
            M.Panel_Imagen_AtenuacionRF.Tag};
  }
  // Which of the segments prefix 1..n show.
  static int Mostrados(const Panel_Pantalla& p, const std::string& prefijo, int n) {
    int k = 0;
    for (int i = 1; i <= n; ++i) k += p[prefijo + std::to_string(i)].Visible ? 1 : 0;
    return k;
  }

  TDatalogs_interfaz Interfaz;
  TDecodificador_DataLogs D{Interfaz};
  Modelo_Pantalla M{D};
  Panel_Pantalla& A = M.Panel_Imagen_Analogico;
  Panel_Pantalla& Dg = M.Panel_Imagen_Digital;
  Panel_Pantalla& O = M.Panel_Imagen_AttOptica;
  Panel_Pantalla& G = M.Panel_Imagen_AtenuacionRF;
};

}  // namespace prueba_pantalla
