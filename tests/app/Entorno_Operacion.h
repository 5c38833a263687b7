// The ground of the tests that watch an operation on the meter from the middle of it: the main
// window and the meter of Entorno_Planes, the meter serving its content at firmware 1.52, and the
// dialogs scripted through Guion_Paso, whose step runs at a chosen box (Dialogos_Con_Paso.h).
#pragma once
#include "Dialogos_Con_Paso.h"
#include "Entorno_Planes.h"

class Entorno_Operacion : public Entorno_Planes {
 protected:
  void SetUp() override {
    Entorno_Planes::SetUp();
    Servir_Contenido();
    Medidor->Poner_Version("1.52.00000");
    Poner_Dialogos(&Guion_Paso);
  }

  Dialogos_Con_Paso Guion_Paso;
};
