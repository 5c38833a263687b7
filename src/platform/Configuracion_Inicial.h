// The settings every run starts from, read from "Configuracion.ini" before the first window.
#pragma once

// Fills NumPuerto ([ConfigPuerto] NumPuerto, default 4), Codigo_Idioma ([Idioma] Idioma,
// default "es"), Indice_Unidades ([Unidades] indice_unidades, default 0), Zona_USA ([Idioma] USA
// not 0) and Modelo_Identificado ([Idioma] Conectado not 0), and Separador_Decimal_Local from the
// user's locale. A value that is not a whole number reads as its default, and so does a port
// outside 1..256 or a level unit outside 0..2, which nothing could use.
void Leer_Configuracion_Inicial();
