/*
 * Reads the startup settings into the program's globals, sets a missing or out-of-range port or
 * unit index back to its default, and takes the decimal separator from the system locale.
 */
#include "Configuracion_Inicial.h"

#include <QLocale>

#include "Fichero_Ini.h"
#include "Globales.h"

void Leer_Configuracion_Inicial() {
  const Lectura_Ini ini(Fichero_Configuracion);
  NumPuerto = ini.Leer_Entero("ConfigPuerto", "NumPuerto", 4);
  if (NumPuerto < 1 || NumPuerto > 256) NumPuerto = 4;
  Codigo_Idioma = ini.Leer_Texto("Idioma", "Idioma", "es");
  Indice_Unidades = ini.Leer_Entero("Unidades", "indice_unidades", 0);
  if (Indice_Unidades < 0 || Indice_Unidades > 2) Indice_Unidades = 0;
  Zona_USA = ini.Leer_Entero("Idioma", "USA", 0) != 0;
  Modelo_Identificado = ini.Leer_Entero("Idioma", "Conectado", 0) != 0;
  // Keeps at most the first 15 bytes of the locale's decimal point.
  Separador_Decimal_Local = QLocale::system().decimalPoint().toStdString().substr(0, 15);
}
