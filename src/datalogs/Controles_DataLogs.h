// The data-log window's form is made of the document windows' kinds of control.
#pragma once
#include "Controles_Formulario.h"
