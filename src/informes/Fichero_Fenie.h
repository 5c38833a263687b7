// The FENIE file: the measurements of an ICT2 certification as the XML file that FENIE's
// telematic filing application imports (root INFO, list medidas_rtv, one medida per digital
// channel of the head-end with its input and output levels, the best and worst outlet of every
// branch and the MER and BER of every branch's worst outlet). Reports of kind ICT and TDT give
// the five lines of an empty list.
//
//   std::ostringstream texto;
//   Escribe_Fenie(datos, texto);
//   Reemplazar_Fichero(ruta, texto.str());   // written atomically
#pragma once
#include <ostream>

#include "Datos_Certificacion.h"

// Writes the file's lines into the stream through GuardaLinea: UTF-8 without byte-order mark,
// CR LF, no indentation, every value as XML character data. A channel's branch values come from
// the rows of Tabla_Tomas and Tabla_BER that hold its frequency (head-end channels sharing a
// frequency share that row); without such a row its elements are empty.
void Escribe_Fenie(const Datos_Certificacion& datos, std::ostream& fichero);
