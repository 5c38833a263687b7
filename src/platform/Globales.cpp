/*
 * Defines the program-wide values with the values each run starts with; Reiniciar_Globales puts
 * the run-state ones back to those same values.
 */
#include "Globales.h"

std::string Codigo_Idioma;
std::string Fichero_Configuracion;
std::string Fichero_Idioma;
int Indice_Unidades = 0;
bool Zona_USA = false;
bool Modelo_Identificado = false;
int Zona_Medidor = 0;
std::string Separador_Decimal_Local;
bool Conectado = false;
bool Bootloader = false;
bool Cancelar = false;
int NumPuerto = 4;
bool Opcion_GLOG3 = false;
bool Operacion_En_Curso = false;
bool Pregunta_Fichero_Abierto = false;
std::string Identificacion_Medidor;
std::string Version_Firmware;
std::string Identificador_Medidor;
std::string Version_Planes;
bool Conectado_BD = false;
std::string Version_Aplicacion;
std::string Estado_Aplicacion;
// The update states start as "0", not empty, and the reset puts "0" back.
std::string Estado_Firmware = "0";
std::string Estado_Planes = "0";
int Codigo_Aplicacion = 10;
int Codigo_Firmware = 20;
std::string Nombre_Edicion_Superior = "TOPVIEW";
std::string Nombre_DVBT2 = "DVBT2";
uint32_t Color_Barra_Progreso = 0xA3D9F3;
std::string Texto_Medidor_Ocupado;
bool Fichero_Pendiente = false;

// It leaves the file paths, the decimal separator, the application version and codes, the fixed
// names and colour and the localised busy text as they are.
void Reiniciar_Globales() {
  Codigo_Idioma.clear();
  Indice_Unidades = 0;
  Zona_USA = false;
  Modelo_Identificado = false;
  Zona_Medidor = 0;
  Conectado = false;
  Bootloader = false;
  Cancelar = false;
  NumPuerto = 4;
  Opcion_GLOG3 = false;
  Operacion_En_Curso = false;
  Pregunta_Fichero_Abierto = false;
  Identificacion_Medidor.clear();
  Version_Firmware.clear();
  Identificador_Medidor.clear();
  Version_Planes.clear();
  Conectado_BD = false;
  Estado_Aplicacion.clear();
  Estado_Firmware = "0";
  Estado_Planes = "0";
  Fichero_Pendiente = false;
}
