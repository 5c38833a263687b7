// The checks every write into the meter shares: the model check, the supply reading, the return
// option of the plan upload and the reset that ends a write. The last three talk to the connected
// meter through the program's connection.
#pragma once
#include <cstdint>
#include <string>

// The meter's supply reading at or above this runs on the external supply.
constexpr int Tension_Minima = 50;

// True for an identity that starts with "Q7X" or "Q9X" (case-sensitive).
bool GamaCorrecta(const std::string& identificacion);
// The firmware a Q7X needs before it takes a channel-plan set or a memories-and-macros set from
// a window: true (too old) when the major digit is "1" or lower and either the first minor digit
// is below "5", or the minor digits are "50" or "51" and the build number (the five characters
// from the sixth) is below 10. A text shorter than ten characters, or without a number in those
// five places, is a version nobody can vouch for, and counts as too old. Not the gate of the
// online plan update (Firmware_Antiguo_Para_Planes), which draws its line elsewhere.
bool Firmware_Antiguo_Para_Carga(const std::string& version);
// The mean of four supply readings taken 50 ms apart; a read that fails counts as 0.
int Leer_valor_tension();
// 0 when the option word says the meter has no return option (bit 0x400), else 1; also 1 when
// the read fails.
bool Leer_Opcion_Retorno();
// Clears bit 5 of the control word with a memory-write frame, then sends the restart byte 0x0F
// and closes the port; the caller still leaves the meter. False only when the control word could
// not be read (nothing is sent then).
bool ResetEquipo();
