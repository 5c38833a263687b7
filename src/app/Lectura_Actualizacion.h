// The meter read of the update action: on the stored port only, no port search and no model or
// supply check.
#pragma once
#include <functional>

// Does nothing (false) while another meter operation runs. Connects on NumPuerto; when the meter
// answers, reads its identity text, firmware version (also
// into the connection's Version_Medidor) and unique id, then `leer_planes_y_zona` (the main
// window's readers of the plan-table version and the region), and leaves. False when the meter
// did not answer.
bool Leer_Medidor_Actualizacion(const std::function<void()>& leer_planes_y_zona);
