// The personal data the reports and exports put in their headers: three lines about the firm,
// three about the installer (section "ConfigPersonal" of the settings file) and the firm's logo,
// a copy of a picture kept in the data folder as "ArchivoLOGO.BMP" or "ArchivoLOGO.JPG".
// No window here: the personal-data dialog and the report code share these.
#pragma once
#include <cstdint>
#include <string>

#include "Globales.h"  // Sin_Logo and Fichero_Logo, which the exports below the windows read too

extern std::string Datos_Empresa[3];     // DatosEmpresa1..3
extern std::string Datos_Instalador[3];  // DatosInstalador1..3
extern std::string Texto_Formato_No_Valido;

enum class Tipo_Logo { Ninguno, BMP, JPG };

// The kind of picture a chosen file is taken for, by its extension in upper case: ".BMP" or
// ".JPG" (".jpeg" and every other extension are not accepted).
Tipo_Logo Tipo_Por_Extension(const std::string& ruta);
// The data folder's "ArchivoLOGO.BMP" or "ArchivoLOGO.JPG".
std::string Ruta_Logo(Tipo_Logo tipo);

// Reads the six texts of [ConfigPersonal] into Datos_Empresa and Datos_Instalador. In Russian
// they are stored as entity text and decoded here.
void Leer_Datos_Personales();
// Writes the six texts, in Russian as entity text, all in one replacement of the file. False, with
// none of them written, when they cannot all be.
bool Escribir_Datos_Personales(const std::string (&empresa)[3], const std::string (&instalador)[3]);

// Finds the stored logo: with neither file present Sin_Logo becomes 1 and Fichero_Logo keeps its
// value; otherwise Sin_Logo becomes 0 and Fichero_Logo names the BMP file when there is one,
// else the JPG file.
void Buscar_Logo_Guardado();

// Makes the chosen picture the logo: it is copied beside the logo under a temporary name and
// then renamed over the logo of its kind, so the old logo stays in place until the new one is
// complete; only then is the logo of the other kind removed. On success Fichero_Logo names the
// new logo. False (and the old logo untouched, apart from a left-over of the other kind when its
// removal fails) when the picture has no logo extension or cannot be copied.
bool Reemplazar_Logo(const std::string& elegido);
// Removes both logo files. False when one exists and cannot be removed.
bool Borrar_Logos();
