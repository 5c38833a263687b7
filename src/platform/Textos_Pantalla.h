// 8-bit texts become QString only at a window. The program's texts are Windows-1252, or
// Windows-1251 when the interface language is Russian; file paths are the system's own bytes.
#pragma once
#include <QString>
#include <string>

enum class Pagina_Codigos { Windows1252, Windows1251 };

// The code page of the current interface language (Codigo_Idioma "ru" -> Windows-1251).
Pagina_Codigos Pagina_Idioma();

QString A_Pantalla(const std::string& texto);
QString A_Pantalla(const std::string& texto, Pagina_Codigos pagina);
// A character the code page lacks becomes "?".
std::string De_Pantalla(const QString& texto);
std::string De_Pantalla(const QString& texto, Pagina_Codigos pagina);

// File paths: the file system's bytes (UTF-8), not the language's code page.
QString Ruta_A_Pantalla(const std::string& ruta);
std::string Ruta_De_Pantalla(const QString& ruta);
