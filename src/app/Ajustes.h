// The settings file "Configuracion.ini" and the raw entries of "Idioma.ini", as the windows of
// the application shell use them.
#pragma once
#include <string>

// A file of the program's read-only folder (language file, help pages, icon).
std::string Ruta_Programa(const std::string& nombre);

std::string Leer_Ajuste(const std::string& seccion, const std::string& clave,
                        const std::string& defecto);
// A value that is not a whole number reads as the default.
int Leer_Ajuste_Entero(const std::string& seccion, const std::string& clave, int defecto);
// False when the settings file cannot be written.
bool Escribir_Ajuste(const std::string& seccion, const std::string& clave, const std::string& valor);

// A value of the language file as it stands, empty when absent.
std::string Leer_Idioma_Crudo(const std::string& seccion, const std::string& clave);
