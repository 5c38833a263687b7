// The two XML files of a certification for the installers' application Fenitel-Digital, written
// from the lists of the certification panel exactly as they are shown (Datos_Certificacion):
//
//   terrestrial file  CAPTACION_Y_DISTRIBUCION_TERRENAL: the head-end channels (SENALESRF), the
//                     levels at the best and worst outlet of every branch (SENALESUSUARIOA) and
//                     the BER at every branch's worst outlet (BER_TERRENAL);
//   satellite file    with satellite reception or a report of kind TDT, CAPTACION_Y_DISTRIBUCION_
//                     SATELITE: the satellite levels (NIVELESAMPLI) and BER (BER_SATELITE);
//                     otherwise the levels of the IF simulator at the outlets (SENALESUSUARIOB).
//
// Every line goes through GuardaLinea: tabs, the text in UTF-8 without byte-order mark, CR LF.
// Values are escaped for their place (Escape_XML.h), so a channel called "A&B" still gives a
// well-formed file; ordinary values keep their bytes. A list row or sub-item that is missing is
// written as an empty value, and so is the satellite BER of a channel that has none (the lists'
// "---"). FM radio rows are not written.
//
//   std::ostringstream texto;
//   Escribe_Fenitel_Terrestre(datos, texto);
//   Reemplazar_Fichero(ruta, texto.str());   // written atomically (Carpetas.h)
#pragma once
#include <ostream>

#include "Datos_Certificacion.h"

void Escribe_Fenitel_Terrestre(const Datos_Certificacion& datos, std::ostream& fichero);
void Escribe_Fenitel_Satelite(const Datos_Certificacion& datos, std::ostream& fichero);
