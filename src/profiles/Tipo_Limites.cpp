/*
 * Keeps the global limit sets, names and download flag, reaches a table by number through a
 * member-pointer array generated from the same list as the enum and the stems, and builds and
 * splits the "stem_digit" settings keys.
 */
#include "Tipo_Limites.h"

#include <algorithm>

#include "Limites_En_Vigor.h"

Tipo_Limites Limites_Configuracion;
Tipo_Limites Limites_Descargados;
std::array<std::string, Num_Perfiles> Nombres_Perfiles;
bool Perfiles_Descargados_En_Sesion = false;

namespace {

// Index n is table n's member, so numbers, names and stems agree; Tabla does no bounds check, so
// callers keep numbers in 0..119.
constexpr Tabla_Perfiles Tipo_Limites::*Miembros[Num_Tablas_Limites] = {
#define QUELTO_MIEMBRO(nombre) &Tipo_Limites::nombre,
    QUELTO_TABLAS_LIMITES(QUELTO_MIEMBRO)
#undef QUELTO_MIEMBRO
};

}  // namespace

Tabla_Perfiles& Tipo_Limites::Tabla(int numero) { return this->*Miembros[numero]; }
const Tabla_Perfiles& Tipo_Limites::Tabla(int numero) const { return this->*Miembros[numero]; }

bool Tipo_Limites::operator==(const Tipo_Limites& otro) const {
  for (int t = 0; t < Num_Tablas_Limites; ++t)
    if (!std::equal(std::begin(Tabla(t)), std::end(Tabla(t)), std::begin(otro.Tabla(t)))) return false;
  return true;
}

void Reiniciar_Limites() {
  Limites_Configuracion = Tipo_Limites{};
  Limites_Descargados = Tipo_Limites{};
  for (auto& nombre : Nombres_Perfiles) nombre.clear();
  Perfiles_Descargados_En_Sesion = false;
  Olvidar_Avisos_Limites();
}

std::string Clave_Limite(std::string_view raiz, int perfil) {
  std::string clave(raiz);
  clave += '_';
  clave += char('0' + perfil);
  return clave;
}

std::string Clave_Nombre_Perfil(int perfil) { return "nombre_perfil_" + std::to_string(perfil + 1); }

std::optional<Tabla_Y_Perfil> Tabla_De_Clave(std::string_view clave) {
  // E.g. "CTB_KO_2" has '_' before the last char, digit 2 below Num_Perfiles and stem "CTB_KO",
  // giving table 15, profile 2; "nombre_perfil_1" passes these checks but fails at the stem
  // lookup.
  if (clave.size() < 3 || clave[clave.size() - 2] != '_') return std::nullopt;
  const char digito = clave.back();
  if (digito < '0' || digito >= char('0' + Num_Perfiles)) return std::nullopt;
  const auto tabla = Numero_Tabla(clave.substr(0, clave.size() - 2));
  if (!tabla) return std::nullopt;
  return Tabla_Y_Perfil{*tabla, digito - '0'};
}
