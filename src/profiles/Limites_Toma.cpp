/*
 * Builds the outlet-profile limits of a set by replaying, for each edit row of that set, the
 * predefined outlet figures through the text Texto_Predefinido makes and the conversion
 * Valor_Limite applies, then setting the tables no edit holds. Every table is written the same for
 * all Num_Perfiles profiles.
 */
#include "Limites_Toma.h"

#include "Edits_Limites.h"
#include "Estructurasdatos.h"
#include "Globales.h"
#include "Tablas_Editores.h"

namespace {

using T = Tabla_Limite;

// Linear search; nullptr for an edit with no predefined group, a row the loop below then skips.
const Predefinido_Editor* Buscar_Predefinido(const Tablas_Editor& tablas, std::string_view edit) {
  for (const Predefinido_Editor& p : tablas.predefinidos)
    if (p.edit == edit) return &p;
  return nullptr;
}

void Copiar(Tipo_Limites& l, T desde, T hacia) {
  for (int p = 0; p < Num_Perfiles; ++p) l.Tabla(hacia)[p] = l.Tabla(desde)[p];
}

void Poner(Tipo_Limites& l, T tabla, int32_t valor) {
  for (int p = 0; p < Num_Perfiles; ++p) l.Tabla(tabla)[p] = valor;
}

}  // namespace

Tipo_Limites Limites_Perfil_Toma(Juego_Limites juego) {
  const Tablas_Editor& tablas = juego == Juego_Limites::USA ? Tablas_Norteamericanas() : Tablas_Europeas();
  // An Indice_Unidades outside Offset_Unidades falls back to unit 0, so the read stays in bounds.
  const int indice = Indice_Unidades >= 0 && Indice_Unidades < int(Offset_Unidades.size()) ? Indice_Unidades : 0;
  const double offset = Offset_Unidades[indice];
  Tipo_Limites l;
  // Through the texts the outlet button writes and the conversion OK applies to them.
  for (const Fila_Edits& f : Edits_Limites(juego)) {
    const Predefinido_Editor* fila = Buscar_Predefinido(tablas, f.edit);
    if (!fila) continue;
    const auto limites = Limites_Predefinidos(f.grupo == Grupo_Limites::Cinco_Zonas);
    for (size_t i = 0; i < limites.size(); ++i) {
      // Nivel figures lose the unit offset on the way; a text the conversion rejects writes
      // nothing, leaving that table as a fresh Tipo_Limites holds it.
      const auto valor = Valor_Limite(f.conversion, Texto_Predefinido(fila->tipo, fila->toma[i], offset));
      if (!valor) continue;
      // The figure goes to the row's table and, when the row names one, to its copy table as well.
      for (std::string_view tabla : {f.tabla, f.copia}) {
        if (tabla.empty()) continue;
        if (auto n = Numero_Tabla(Nombre_Limite(tabla, limites[i])))
          for (int p = 0; p < Num_Perfiles; ++p) l.Tabla(*n)[p] = *valor;
      }
    }
  }
  Poner(l, T::OK_MINIMO_ATENUACION_RF, -50);
  Poner(l, T::OK_MAXIMO_ATENUACION_RF, 50);
  Poner(l, T::KO_MINIMO_ATENUACION_RF, -150);
  Poner(l, T::KO_MAXIMO_ATENUACION_RF, 150);
  Poner(l, T::POTENCIA_OPTICA_OK, 20);
  Poner(l, T::POTENCIA_OPTICA_KO, 5);
  Poner(l, T::ATENUACION_OPTICA_OK, -15);
  Poner(l, T::ATENUACION_OPTICA_KO, -20);
  // These copies come after the edit loop, so each source table already holds its outlet figure.
  Copiar(l, T::COFDM_CN_OK, T::DigitalT_CN_OK);
  Copiar(l, T::COFDM_CN_KO, T::DigitalT_CN_KO);
  Copiar(l, T::DigitalT_Potencia_OK_MIN, T::DVBT2_Potencia_OK_MIN);
  Copiar(l, T::DigitalT_Potencia_OK_MAX, T::DVBT2_Potencia_OK_MAX);
  Copiar(l, T::DigitalT_Potencia_KO_MIN, T::DVBT2_Potencia_KO_MIN);
  Copiar(l, T::DigitalT_Potencia_KO_MAX, T::DVBT2_Potencia_KO_MAX);
  if (juego == Juego_Limites::USA) {
    Copiar(l, T::QPSK_CN_OK, T::PSK8_CN_OK);
    Copiar(l, T::QPSK_CN_KO, T::PSK8_CN_KO);
  }
  return l;
}

std::string Nombre_Perfil_Inicial(int perfil) { return "Perfil " + std::to_string(perfil + 1); }
