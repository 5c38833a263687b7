// Program-wide texts and file-dialog filters that the main window looks up once at start.
#pragma once
#include <string>

extern std::string Texto_Lista_Descargada;
extern std::string Texto_Terrestre;
extern std::string Texto_Satelite;
extern std::string Texto_Descargando_Planes;
extern std::string Texto_Buscando_Puerto;
extern std::string Nombres_Zona[5];  // by Zona_Medidor
extern std::string Filtro_Abrir;
extern std::string Filtro_DataLogs;
extern std::string Filtro_GraphLogs;
extern std::string Filtro_Planes;
extern std::string Filtro_Backup;
extern std::string Filtro_MemosMacros;
extern std::string Texto_Fichero_Corrupto;
extern std::string Texto_Error_Conexion;
extern std::string Texto_Actualizaciones_Pendientes;
extern std::string Texto_Sobrescribir;
extern std::string Texto_Acceso_Denegado;
extern std::string Texto_Nombre_En_Uso;
extern std::string Texto_Sin_Internet;
extern std::string Texto_Comprobar_Medidor;
extern std::string Texto_Fallo_Planes;
extern std::string Texto_Planes_Actualizados;
extern std::string Texto_Volver_Version;
extern std::string Texto_No_Existe;
extern std::string Texto_Clase_No_Abierta;  // a file of a kind the program does not open
extern std::string Texto_Alimentacion_Externa;
extern std::string Texto_Actualizar_Firmware;
extern std::string Texto_Intentando_Puerto;
extern std::string Texto_Sin_Conexion;
extern std::string Texto_Faltan_Planes;
extern std::string Texto_Cargar_Planes_Incluidos;
extern std::string Texto_Guardar_Antes;
extern std::string Texto_Archivo_Guardado;
extern std::string Texto_Zona_Distinta;
extern std::string Texto_Carga_Correcta;
extern std::string Texto_Modelo_Incorrecto;
extern std::string Texto_Memorias_Asociadas;
extern std::string Texto_Borrar_Memorias;
extern std::string Texto_Cambiar_Modo_Frecuencia;

// Looks every text above up in the language file, in this order.
void Leer_Textos_Principal();
