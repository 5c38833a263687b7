#include "Limites_En_Vigor.h"

#include "Globales.h"
#include "Limites_Toma.h"

namespace {

Juego_Limites Otro(Juego_Limites juego) {
  return juego == Juego_Limites::USA ? Juego_Limites::Europeo : Juego_Limites::USA;
}

}  // namespace

Juego_Limites Juego_En_Uso() { return Zona_USA ? Juego_Limites::USA : Juego_Limites::Europeo; }

Resultado_Carga Leer_Limites_De_Ajustes(Juego_Limites juego) {
  const Juego_Limites otro = Otro(juego);
  const Tipo_Limites toma = Limites_Perfil_Toma(otro);
  const Resultado_Carga del_otro = Leer_Limites(otro, "0", toma);
  return Leer_Limites(juego, "0", del_otro.fallo ? toma : del_otro.leidos.limites);
}

bool Poner_Limites_En_Vigor() {
  const Juego_Limites juego = Juego_En_Uso();
  Resultado_Carga r = Leer_Limites_De_Ajustes(juego);
  if (r.fallo) {
    Avisar_Fallo_Carga(juego, *r.fallo);
    return false;
  }
  Limites_Configuracion = r.leidos.limites;
  Nombres_Perfiles = r.leidos.nombres;
  return true;
}

std::optional<Limites_Y_Nombres> Recargar_Limites_Editor(Juego_Limites juego) {
  if (juego == Juego_En_Uso()) {
    if (!Poner_Limites_En_Vigor()) return std::nullopt;
    return Limites_Y_Nombres{Limites_Configuracion, Nombres_Perfiles};
  }
  Resultado_Carga r = Leer_Limites_De_Ajustes(juego);
  if (r.fallo) {
    Avisar_Fallo_Carga(juego, *r.fallo);
    return std::nullopt;
  }
  return std::move(r.leidos);
}

void Poner_Zona_USA(bool usa) {
  if (Zona_USA == usa) return;
  Zona_USA = usa;
  Poner_Limites_En_Vigor();
}
