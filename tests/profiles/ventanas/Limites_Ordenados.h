// Limits that an editor's bars keep as they are: every group in order and inside its bar,
// different on each profile, levels on odd tenths so that in dBm every one falls halfway between
// two texts, HUM in whole tenths. The tables no edit of that editor shows keep the sample values.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "Edits_Limites.h"
#include "Entorno_Limites.h"
#include "Tablas_Editores.h"

inline Tipo_Limites Limites_Ordenados(const Tablas_Editor& tablas) {
  Tipo_Limites l = Limites_Muestra();
  for (const Fila_Edits& f : Edits_Limites(tablas.juego)) {
    const auto barra = std::find_if(tablas.barras.begin(), tablas.barras.end(),
                                    [&](const Barra_Editor& b) { return "Edit_" + std::string(b.medida) == f.edit; });
    if (barra == tablas.barras.end()) {
      ADD_FAILURE() << "sin barra: " << f.edit;
      continue;
    }
    const int32_t minimo = barra->minimo, rango = barra->maximo - barra->minimo;
    for (int p = 0; p < Num_Perfiles; ++p) {
      std::map<std::string, int32_t> v;
      switch (barra->clase) {
        case Clase_Barra::Cinco_Nivel: v = {{"KO_MIN", 101 + p}, {"OK_MIN", 403 + 2 * p}, {"OK_MAX", 705 + p}, {"KO_MAX", 1001 - p}}; break;
        case Clase_Barra::Cinco_Relacion: v = {{"KO_MIN", 60 + p}, {"OK_MIN", 110 + p}, {"OK_MAX", 210 + p}, {"KO_MAX", 260 + p}}; break;
        case Clase_Barra::Tres_HUM: v = {{"OK", 150 + 10 * p}, {"KO", 300 + 10 * p}}; break;
        case Clase_Barra::Tres_BER: v = {{"OK", 620 + 10 * p}, {"KO", 420 + 10 * p}}; break;
        default: {
          // Shown values inside the bar; the cable C/N (and the European DVB-C MER) are stored
          // below what is shown.
          const int32_t bajo = f.conversion == Conversion_Limite::Relacion_DVBC ? 120
                               : f.conversion == Conversion_Limite::CN_QAM      ? 90
                                                                                 : 0;
          v = {{"OK", minimo + rango * 7 / 10 + p - bajo}, {"KO", minimo + rango * 3 / 10 + p - bajo}};
        }
      }
      for (const auto& [limite, valor] : v) {
        l.Tabla(*Numero_Tabla(Nombre_Limite(f.tabla, limite)))[p] = valor;
        if (!f.copia.empty()) l.Tabla(*Numero_Tabla(Nombre_Limite(f.copia, limite)))[p] = valor;
      }
    }
  }
  return l;
}
