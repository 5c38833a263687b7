#include "Limites_En_Vigor.h"

#include <algorithm>
#include <set>

#include "Dialogos.h"
#include "Fichero_Ini.h"
#include "Globales.h"
#include "Idioma.h"
#include "Limites_Toma.h"
#include "Textos_Pantalla.h"

namespace {

// The keys the user has been told stand in force with their first-start value. A key is told once
// a run: each showing of the editor and each region change would find it again.
std::set<std::string> avisadas;

// More keys than this are counted, not listed: a box the screen can hold.
constexpr size_t Claves_Listadas = 10;

Juego_Limites Otro(Juego_Limites juego) {
  return juego == Juego_Limites::USA ? Juego_Limites::Europeo : Juego_Limites::USA;
}

// One box for what a load of the settings replaced and the user has not been told yet, and for
// settings the start could not complete. Nothing when there is neither.
void Avisar(Juego_Limites juego, const std::vector<std::string>& reemplazadas, bool sin_actualizar) {
  std::vector<std::string> nuevas;
  for (const std::string& clave : reemplazadas)
    if (avisadas.insert(clave).second) nuevas.push_back(clave);
  if (nuevas.empty() && !sin_actualizar) return;
  // The set's word first, as every installer knows it; what stands in force under it.
  std::string texto = juego == Juego_Limites::USA ? "Error DOS" : "Error";
  if (sin_actualizar)
    texto += "\n" + Texto_Idioma("No se ha podido actualizar el archivo de configuraci\xF3n", "The settings file could not be updated") +
             "\n" + De_Pantalla(Ruta_A_Pantalla(Fichero_Configuracion)) + "\n" +
             Texto_Idioma("Los l\xEDmites que le faltan toman sus valores iniciales.", "The limits it lacks take their initial values.");
  if (!nuevas.empty()) {
    for (size_t i = 0; i < std::min(nuevas.size(), Claves_Listadas); ++i)
      texto += "\n[" + std::string(Seccion_Limites) + "] " + nuevas[i];
    if (nuevas.size() > Claves_Listadas)
      texto += "\n... " + std::to_string(nuevas.size() - Claves_Listadas) + " " + Texto_Idioma("claves m\xE1s", "more keys");
    texto += "\n" + Texto_Idioma("Estas claves faltan o no son n\xFAmeros: toman sus valores iniciales hasta que guarde "
                                 "los perfiles en el editor de l\xEDmites.",
                                 "These keys are missing or are not numbers: they take their initial values until "
                                 "you save the profiles in the limit editor.");
  }
  Dialogos_Programa().Caja_Mensaje(texto, "", Botones_Dialogo::Aceptar, Icono_Dialogo::Aviso);
}

bool Poner(Juego_Limites juego, bool sin_actualizar) {
  const Resultado_Carga r = Leer_Limites_De_Ajustes(juego);
  Limites_Configuracion = r.leidos.limites;
  Nombres_Perfiles = r.leidos.nombres;
  Avisar(juego, r.reemplazadas, sin_actualizar);
  return r.reemplazadas.empty();
}

}  // namespace

Juego_Limites Juego_En_Uso() { return Zona_USA ? Juego_Limites::USA : Juego_Limites::Europeo; }

Resultado_Carga Leer_Limites_De_Ajustes(Juego_Limites juego) {
  const Juego_Limites otro = Otro(juego);
  const Resultado_Carga del_otro = Leer_Limites(otro, "0", Limites_Perfil_Toma(otro));
  Resultado_Carga r = Leer_Limites(juego, "0", del_otro.leidos.limites);
  for (const std::string& clave : del_otro.reemplazadas)
    if (Clave_Tomada_Del_Otro_Juego(juego, clave) &&
        std::find(r.reemplazadas.begin(), r.reemplazadas.end(), clave) == r.reemplazadas.end())
      r.reemplazadas.push_back(clave);
  return r;
}

void Poner_Limites_Al_Arrancar() {
  std::vector<std::string> completadas;
  bool sin_actualizar = false;
  // A write that held only blocks the loads take unnamed leaves nothing to tell.
  if (!Completar_Limites_Ausentes(&completadas) && !completadas.empty()) {
    // What the completion would have written is told by one sentence, not key by key, now and at
    // a later region change. Settings that cannot be read have been named already.
    avisadas.insert(completadas.begin(), completadas.end());
    sin_actualizar = Lectura_Ini(Fichero_Configuracion).Legible();
  }
  Poner(Juego_En_Uso(), sin_actualizar);
}

bool Poner_Limites_En_Vigor() { return Poner(Juego_En_Uso(), false); }

Limites_Y_Nombres Recargar_Limites_Editor(Juego_Limites juego) {
  if (juego == Juego_En_Uso()) {
    Poner_Limites_En_Vigor();
    return {Limites_Configuracion, Nombres_Perfiles};
  }
  Resultado_Carga r = Leer_Limites_De_Ajustes(juego);
  Avisar(juego, r.reemplazadas, false);
  return std::move(r.leidos);
}

std::vector<std::string> Claves_Avisadas(Juego_Limites juego) {
  std::vector<std::string> claves = Leer_Limites_De_Ajustes(juego).reemplazadas;
  std::erase_if(claves, [](const std::string& c) { return avisadas.count(c) == 0; });
  return claves;
}

void Poner_Zona_USA(bool usa) {
  if (Zona_USA == usa) return;
  Zona_USA = usa;
  Poner_Limites_En_Vigor();
}

void Olvidar_Avisos_Limites() { avisadas.clear(); }
