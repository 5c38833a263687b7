// Graphs for the graph model's tests, laid out byte by byte as the meter stores them: the kind's
// ten settings bytes of the meter slot (read with the store's own slot reader), the twelve
// measurement bytes and the 22 further bytes; the samples are set after unpacking.
#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "Datalogs_glogs.h"

namespace graficas_prueba {

class Grafica {
 public:
  explicit Grafica(int clase) { g_.Clase = uint8_t(clase); }

  // ---- Every kind
  Grafica& Indicadores(int v) { return g_.Indicadores = uint8_t(v), *this; }
  Grafica& Frecuencia_kHz(uint32_t v) { return g_.Frecuencia = v, *this; }
  Grafica& Canal(const std::string& canal, const std::string& plan) {
    std::strncpy(g_.Nombre_Canal, canal.c_str(), sizeof g_.Nombre_Canal - 1);
    std::strncpy(g_.Nombre_Plan, plan.c_str(), sizeof g_.Nombre_Plan - 1);
    return *this;
  }
  // Entry i (0-3) of the measurements: a type byte and a word, low byte first.
  Grafica& Medida(int i, int tipo, int valor) {
    g_.Datos_Medida[3 * i] = uint8_t(tipo);
    return Palabra(g_.Datos_Medida, 3 * i + 1, valor);
  }
  Grafica& Marcador_kHz(int i, uint32_t khz) {
    for (int k = 0; k < 4; ++k) g_.Datos_Extra[4 * i + k] = uint8_t(khz >> (8 * k));
    return *this;
  }
  Grafica& Referencia_2(int v) { return Extra(12, v); }
  Grafica& Banda_SCR(int v) { return Extra(13, v); }
  Grafica& Unidad_RBW(int v) { return Extra(14, v); }
  Grafica& Etiquetas_Rojas(int v) { return Extra(15, v); }
  Grafica& Extra(int k, int v) { return g_.Datos_Extra[k] = uint8_t(v), *this; }

  // ---- Slot settings of the spectrum kinds: span, resolution bandwidth, a word, the channel
  // bandwidth, the reference level and the scale byte.
  Grafica& Span(int v) { return Palabra(ajustes_.data(), 0, v); }
  Grafica& RBW(int v) { return Palabra(ajustes_.data(), 2, v); }
  Grafica& Ancho_Canal(int v) { return Palabra(ajustes_.data(), 6, v); }
  Grafica& Referencia(int v) { return Ajuste(8, v); }
  Grafica& Division(int v) { return Ajuste(9, v); }
  // ---- Constellation: zoom step, constellation code.
  Grafica& Zoom(int v) { return Ajuste(0, v); }
  Grafica& Tipo_Constelacion(int v) { return Ajuste(1, v); }
  // ---- Echoes: unit, range, echo mark, delay, level, position; kind 9's layout and step.
  Grafica& Unidad_Ecos(int v) { return Ajuste(0, v); }
  Grafica& Rango(int v) { return Ajuste(1, v); }
  Grafica& Marca_Eco(int v) { return Ajuste(2, v); }
  Grafica& Retardo(int v) { return Palabra(ajustes_.data(), 4, v); }
  Grafica& Nivel_Eco(int v) { return Palabra(ajustes_.data(), 6, v); }
  Grafica& Posicion_Eco(int v) { return Palabra(ajustes_.data(), 8, v); }
  Grafica& Formato_Ecos(int v) { return Extra(2, v); }
  Grafica& Paso_Ecos(int v) { return Palabra(g_.Datos_Extra, 4, v); }
  // ---- MER by carrier: carrier span, FFT mode, centre carrier, measured carrier.
  Grafica& Span_Portadoras(int v) { return Ajuste(0, v); }
  Grafica& Portadora_Central(int v) { return Palabra(ajustes_.data(), 2, v); }
  Grafica& Portadora_Medida(int v) { return Palabra(ajustes_.data(), 4, v); }

  Grafica& Ajuste(int k, int v) { return ajustes_[k] = uint8_t(v), *this; }
  Grafica& Ajustes_Todos(int v) { return ajustes_.fill(uint8_t(v)), *this; }

  // ---- Samples after unpacking: the main trace, then the second one.
  Grafica& Muestras(int v) {
    for (int k = 0; k < Muestras_Traza; ++k) g_.Muestras[k] = int16_t(v);
    return *this;
  }
  Grafica& Muestras_2(int v) {
    for (int k = 0; k < Muestras_Traza; ++k) g_.Muestras[Muestras_Traza + k] = int16_t(v);
    return *this;
  }
  Grafica& Muestra(int k, int v) { return g_.Muestras[k] = int16_t(v), *this; }
  Grafica& Muestra_2(int k, int v) { return g_.Muestras[Muestras_Traza + k] = int16_t(v), *this; }

  Tipo_Grafica Hecha() const {
    Tipo_Grafica g = g_;
    Ajustes_De_Bytes(g.Clase, ajustes_.data(), g.Ajustes);
    return g;
  }
  operator Tipo_Grafica() const { return Hecha(); }

 private:
  Grafica& Palabra(uint8_t* bytes, int k, int v) {
    bytes[k] = uint8_t(v & 0xFF);
    bytes[k + 1] = uint8_t((v >> 8) & 0xFF);
    return *this;
  }
  Tipo_Grafica g_{};
  std::array<uint8_t, Tam_Ajustes> ajustes_{};
};

// A level in 1/32 dBuV.
constexpr int Nivel(double dbuv) { return int(dbuv * 32); }

}  // namespace graficas_prueba
