// The data-log window's pictures are the document windows' own.
#pragma once
#include "Iconos_Documentos.h"
