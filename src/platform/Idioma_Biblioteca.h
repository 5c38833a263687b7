// The class library's own words (standard buttons, the file, print and page-setup dialogs, the
// edit fields' menus) and the dates and times it formats, in the language the interface was given
// rather than the desktop's.
#pragma once
#include <QLocale>
#include <QString>
#include <string>

// The locale of the interface for a language code ("es", "en", ...): the desktop's own when the
// desktop speaks that language (its country's formats stay), else the language's usual one. A
// code that names no language gives English.
QLocale Locale_Interfaz(const std::string& codigo_idioma, const QLocale& escritorio);

// Makes Locale_Interfaz(codigo_idioma, the desktop's locale) the default locale and loads Qt's
// translations for it from `carpeta` (Qt's own translations folder when none is given). A missing
// translation is no error: the toolkit goes on in English and the log says so once. Calling it
// again for the language in force changes nothing.
void Poner_Idioma_Biblioteca(const std::string& codigo_idioma);
void Poner_Idioma_Biblioteca(const std::string& codigo_idioma, const QString& carpeta);
