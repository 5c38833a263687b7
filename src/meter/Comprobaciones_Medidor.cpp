/*
 * Holds the model and firmware checks, which are pure text tests, and three exchanges through the
 * global Conexion: the supply reading, the return-option word and the reset. Those three read from
 * the meter's system bank with Leer_Memoria, which zeroes its buffer first, so a failed read
 * leaves zeros behind. ResetEquipo sends a write frame and then the restart byte, and closes the
 * port without clearing the connected state.
 */
#include "Comprobaciones_Medidor.h"

#include "Conexion.h"
#include "Mapa_Medidor.h"
#include "Monitor_Serie.h"
#include "Reloj.h"

namespace {
using namespace Mapa_Medidor;
constexpr uint8_t Byte_Reinicio = 0x0F;
constexpr int Lecturas_Tension = 4;
}  // namespace

bool GamaCorrecta(const std::string& identificacion) {
  // substr(0, 3) on a shorter text returns the whole text, which then matches neither model.
  const std::string modelo = identificacion.substr(0, 3);
  return modelo == "Q7X" || modelo == "Q9X";
}

bool Firmware_Antiguo_Para_Carga(const std::string& version) {
  constexpr size_t Inicio_Compilacion = 5, Cifras_Compilacion = 5;
  // The build number takes characters 5 to 9, so at least ten characters are needed.
  if (version.size() < Inicio_Compilacion + Cifras_Compilacion) return true;
  int compilacion = 0;
  for (size_t i = Inicio_Compilacion; i < Inicio_Compilacion + Cifras_Compilacion; ++i) {
    if (version[i] < '0' || version[i] > '9') return true;
    compilacion = compilacion * 10 + (version[i] - '0');
  }
  // "1.51.00009" gives major '1', minor '5' then '1', and build 9, so it is too old. "1.51.00012"
  // has build 12 and is not too old. "2.00.00001" returns false here.
  if (version[0] > '1') return false;
  return version[2] < '5' || (version[2] == '5' && version[3] <= '1' && compilacion < 10);
}

int Leer_valor_tension() {
  // Only the first byte of each two-byte read is summed. Readings 50, 51, 49 and 50 give 200 / 4 =
  // 50 with integer division.
  int suma = 0;
  for (int i = 0; i < Lecturas_Tension; ++i) {
    uint8_t lectura[2] = {0, 0};
    if (Conexion) Conexion->Leer_Memoria(Tension, lectura, Banco_Sistema, 2);
    suma += lectura[0];
    Pausar(50);
  }
  return suma / Lecturas_Tension;
}

bool Leer_Opcion_Retorno() {
  uint16_t palabra = 0;
  if (Conexion) Conexion->Leer_Memoria(Opcion_Retorno, &palabra, Banco_Sistema, 2);
  // The result is true when the no-return bit is clear, which includes a word left at 0.
  return (palabra & Bit_Sin_Retorno) == 0;
}

bool ResetEquipo() {
  uint16_t palabra = 0;
  if (!Conexion || !Conexion->Leer_Memoria(Control, &palabra, Banco_Sistema, 2))
    return false;
  // The read must succeed before this, so that only bit 5 changes and the rest of the control word
  // is written back as it was read.
  palabra &= uint16_t(~Bit_Control_Reinicio);
  // Enviar_Escritura_Memoria empties the input before the frame goes out.
  Conexion->Enviar_Escritura_Memoria(Banco_Sistema, Control, palabra);
  // The restart byte follows 500 ms after the write frame.
  Pausar(500);
  const uint8_t reinicio = Byte_Reinicio;
  Conexion->Puerto->Escribir(&reinicio, 1);
  Conexion->Puerto->Cerrar();
  return true;
}
