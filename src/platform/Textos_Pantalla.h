// 8-bit texts become QString only at a window. The program's texts are Windows-1252, or
// Windows-1251 when the interface language is Russian; file paths are the system's own bytes.
#pragma once
#include <QString>
#include <optional>
#include <string>
#include <string_view>

enum class Pagina_Codigos { Windows1252, Windows1251 };

// The code page of the current interface language (Codigo_Idioma "ru" -> Windows-1251).
Pagina_Codigos Pagina_Idioma();

QString A_Pantalla(const std::string& texto);
QString A_Pantalla(const std::string& texto, Pagina_Codigos pagina);
// A character the code page lacks becomes "?".
std::string De_Pantalla(const QString& texto);
std::string De_Pantalla(const QString& texto, Pagina_Codigos pagina);

// The text of a file that says it is UTF-8 (with a byte-order mark) as the code page's bytes, and
// back. Nothing when the text is not well-formed UTF-8 or holds a character the code page lacks:
// every text read this way is written back byte for byte.
std::optional<std::string> Utf8_A_Pagina(std::string_view utf8, Pagina_Codigos pagina);
std::string Pagina_A_Utf8(std::string_view texto, Pagina_Codigos pagina);

// File paths: the file system's bytes (UTF-8), not the language's code page.
QString Ruta_A_Pantalla(const std::string& ruta);
std::string Ruta_De_Pantalla(const QString& ruta);
