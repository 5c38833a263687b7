// The program's two folders and its temporary files.
// Carpeta_Programa holds the read-only resources ("Idioma.ini", pictures, "Backup_Planes", "HLP",
// templates): the install's share/quelto beside the executable's bin folder, or the executable's
// own folder when it runs from the build tree. Carpeta_Datos holds what the program writes
// ("Configuracion.ini", temporaries, staging files, map pages, logo): the user's own
// $XDG_DATA_HOME/quelto (by default ~/.local/share/quelto), created private (0700) when first
// asked for, so that an installed program never writes beside itself and users never share it.
// $QUELTO_CARPETA names one folder for both (tests). Both end with "/", so a file name is simply
// appended.
#pragma once
#include <string>

std::string Carpeta_Programa();
std::string Carpeta_Datos();

// The resources folder of an executable that lives in `carpeta_ejecutable`: the install's
// share/quelto when it exists there, else the executable's folder. Ends with "/".
std::string Carpeta_Recursos_De(const std::string& carpeta_ejecutable);

// Sets Fichero_Configuracion and Fichero_Idioma from the folders. Called once at start-up, before
// any setting is read.
void Iniciar_Carpetas();

// Opens a temporary file of a fixed name for writing, emptied, mode 0600, never through a
// symbolic link and only when it is (or becomes) a regular file. Gives the descriptor, or -1.
int Abrir_Temporal(const std::string& ruta);

// Creates a new temporary file with a unique name beginning with `prefijo` (a path), mode 0600.
// Gives the descriptor and its path in `ruta`, or -1.
int Crear_Temporal_Unico(const std::string& prefijo, std::string& ruta);

// Writes all the bytes; false on any error.
bool Escribir_Todo(int fd, const std::string& datos);

// Reads the whole file into `datos`; false (with errno set) when it cannot be read.
bool Leer_Fichero_Entero(const std::string& ruta, std::string& datos);

// Replaces the file with `datos` atomically: a temporary beside it, synced, then renamed over it.
// The file keeps its permissions (a new one gets `modo_nuevo`); a symbolic link keeps pointing at
// the replaced file.
bool Reemplazar_Fichero(const std::string& ruta, const std::string& datos, unsigned modo_nuevo = 0644);
