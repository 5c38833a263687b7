// Data logs made for the certification mode, shared by its tests and by the memory images the
// real program is driven with (quelto-imagenes-medidor writes them as files):
//
//   Log_Vivienda()   "VIVIENDA": six outlets of FM, analogue TV, two DVB-T channels, a satellite
//                    channel measured for its level only and an optical fibre channel, enough to
//                    walk the guide to its end with one branch and one vertical;
//   Logs_Bloque()    a larger building: two head-end antennas ("ANTENA1", "ANTENA2") whose DVB-T
//                    channels at 514 and 618 MHz repeat, and "BLOQUE", 20 outlets of every channel
//                    of both, with a DVB-S channel that has a BER beside the level-only one.
//
// Every log is of kind 2 (its channel table by frequency), with a date per outlet.
#pragma once
#include <vector>

#include "Constructor_Logs.h"

Segmento_Log_Prueba Log_Vivienda();
std::vector<Segmento_Log_Prueba> Logs_Bloque();

// The identity header the certification files are written with.
Fichero_Logs_Prueba Cabecera_Certificacion();
