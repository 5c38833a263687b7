/*
 * Keeps for each of the three display kinds a hooked window and a windowless display, and answers
 * with the hooked one when set; the windowless one records what it is told.
 */
#include "Progreso.h"

namespace {

Progreso_Sin_Ventana& Sin_Ventana(Ventana_Transferencia cual) {
  static Progreso_Sin_Ventana displays[3];
  return displays[static_cast<int>(cual)];
}

Progreso_Transferencia*& Enganchado(Ventana_Transferencia cual) {
  static Progreso_Transferencia* ventanas[3] = {};
  return ventanas[static_cast<int>(cual)];
}

bool Barra_Valida(int barra) { return barra == 0 || barra == 1; }

}  // namespace

Progreso_Transferencia& Progreso(Ventana_Transferencia cual) {
  Progreso_Transferencia* ventana = Enganchado(cual);
  return ventana ? *ventana : Sin_Ventana(cual);
}

void Poner_Progreso(Ventana_Transferencia cual, Progreso_Transferencia* progreso) {
  Enganchado(cual) = progreso;
}

void Progreso_Sin_Ventana::Iniciar(const Inicio_Progreso& inicio) {
  Ultimo_Inicio = inicio;
  // A non-cancelable start keeps an earlier Cancel.
  if (inicio.Cancelable) Cancelado_ = false;
  Maximo[0] = inicio.Maximo;
  // Only bar 0 is reset; bar 1 keeps its range until Preparar_Barra.
  Posicion[0] = 0;
  Abierto = true;
  Textos.clear();
  ++Veces_Iniciado;
}

void Progreso_Sin_Ventana::Preparar_Barra(int barra, int maximo) {
  if (!Barra_Valida(barra)) return;
  Maximo[barra] = maximo;
  Posicion[barra] = 0;
}

void Progreso_Sin_Ventana::Avanzar(int posicion, int barra) {
  if (!Barra_Valida(barra)) return;
  Posicion[barra] = posicion;
  // Runs after the position is stored, so a test can call Cancelar at a chosen step.
  if (Al_Avanzar) Al_Avanzar(posicion, barra);
}
