// A graph model with the test limits and verdict pictures, English, dBuV, a Q7X, the palettes
// and the echo unit choice as a new window leaves them; the program-wide values it changes are
// put back afterwards.
#pragma once
#include <optional>
#include <string>

#include "Globales.h"
#include "Globales_GraphLogs.h"
#include "Graficas_Prueba.h"
#include "Limites_Prueba.h"
#include "Modelo_GraphLogs.h"
#include "Salida_Grabada.h"

struct Entorno_Modelo {
  Imagenes_Veredicto imagenes = Imagenes_Prueba();
  Tipo_Limites limites = Limites_Prueba();
  TModelo_GraphLogs modelo{imagenes, limites};

  Entorno_Modelo() {
    Codigo_Idioma = "en";
    Indice_Unidades = 0;
    Zona_USA = false;
    Iniciar_Colores_GraphLogs();
    Unidad_Ecos_Elegida = false;
    Limite_Inferior_Marcador = 0;
    Limite_Superior_Marcador = 511;
    modelo.Modelo = "Q7X";
    modelo.Decodificador.Contexto.Indice_Perfil = Perfil_Prueba;
    modelo.Decodificador.Contexto.Firmware = "1.90.00000";
  }
  ~Entorno_Modelo() {
    Codigo_Idioma = idioma_;
    Indice_Unidades = unidades_;
    Zona_USA = usa_;
    Iniciar_Colores_GraphLogs();
    Unidad_Ecos_Elegida = false;
    Limite_Inferior_Marcador = 0;
    Limite_Superior_Marcador = 511;
  }

  // What a selection in the tree does before the graph is shown.
  void Mostrar(const Tipo_Grafica& g) {
    Unidad_Ecos_Elegida = false;
    modelo.Grafica_Actual = g;
    modelo.InterpretaGrafica();
  }

  std::optional<std::string> Texto(const std::string& control) const {
    const auto i = modelo.Controles.find(control);
    return i == modelo.Controles.end() ? std::nullopt : i->second.Texto;
  }
  std::optional<bool> Visible(const std::string& control) const {
    const auto i = modelo.Controles.find(control);
    return i == modelo.Controles.end() ? std::nullopt : i->second.Visible;
  }

 private:
  std::string idioma_ = Codigo_Idioma;
  int unidades_ = Indice_Unidades;
  bool usa_ = Zona_USA;
};
