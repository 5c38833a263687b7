// Program-wide values that the application owns: the settings and language read at start, the
// last connection's results, the update service's answers. They live below every window so that
// the application layer can reach them without a main window (tests make none); the meter link,
// the stores and the file formats get what they need of them from their callers.
#pragma once
#include <cstdint>
#include <string>

// Language and files
extern std::string Codigo_Idioma;          // "es", "en", "fr", "de", "pt", "it" or "ru"
extern std::string Fichero_Configuracion;  // full path of "Configuracion.ini"
extern std::string Fichero_Idioma;         // full path of "Idioma.ini"

// Units, region and the North-American flag
extern int Indice_Unidades;    // 0 dBuV, 1 dBmV, 2 dBm
extern bool Zona_USA;
extern bool Modelo_Identificado;
extern int Zona_Medidor;       // 0 Europe, 1 Asia, 2 USA, 3 Russia, 4 Australia
extern std::string Separador_Decimal_Local;

// Connection state: the one connection of the run and the flags every meter operation shares
extern bool Conectado;
extern bool Bootloader;
extern bool Cancelar;
extern int NumPuerto;
extern bool Opcion_GLOG3;
extern bool Operacion_En_Curso;
extern bool Pregunta_Fichero_Abierto;

// Identity of the last connected meter
extern std::string Identificacion_Medidor;
extern std::string Version_Firmware;
extern std::string Identificador_Medidor;
extern std::string Version_Planes;

// The meter's terrestrial plans without and with flag bit 0, counted by the plan upload and the
// plan restore just before the corrected memories download reads them.
extern int Num_Planes_Terrestres_0;
extern int Num_Planes_Terrestres_1;

// Update service
extern bool Conectado_BD;
extern std::string Version_Aplicacion;
extern std::string Estado_Aplicacion;
extern std::string Estado_Firmware;
extern std::string Estado_Planes;
extern int Codigo_Aplicacion;
extern int Codigo_Firmware;

// Fixed names and colours
extern std::string Nombre_Edicion_Superior;  // "TOPVIEW"
extern std::string Nombre_DVBT2;             // "DVBT2"
extern uint32_t Color_Barra_Progreso;        // Windows BGR 0xA3D9F3

// Personal data: the company logo of reports and exports (the personal-data dialog and the
// logo search at start set them)
extern uint8_t Sin_Logo;          // 1: no logo; 0: the picture in Fichero_Logo
extern std::string Fichero_Logo;  // full path of the stored logo picture
// The largest logo picture taken: the largest part the report's word-processor package holds
// (10 MiB). A larger one could go into no report, so it is refused when chosen and never read.
constexpr size_t Tam_Maximo_Logo = size_t{10} << 20;

// Localised program-wide texts
extern std::string Texto_Medidor_Ocupado;

// Back to the values every run starts with (tests use it between cases).
void Reiniciar_Globales();
