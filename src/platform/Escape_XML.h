// Texts placed into the XML files the program writes itself (the certification files, the XML files
// for the installers' applications, the SpreadsheetML workbooks): escaped so that any text gives a
// well-formed file that reads back as that text, while ordinary values keep their bytes (a level
// ">130.0" stays as it is, "<1.0E-8" becomes "&lt;1.0E-8").
//
// One function per place a text can take in a line:
//   GuardaLinea("<frecuencia>" + Texto_XML(valor) + "</frecuencia>", fichero, 0);
//   GuardaLinea("<Worksheet ss:Name=\"" + Atributo_XML(nombre) + "\">", fichero, 1);
//   GuardaLinea("<NivelMejor1Ramal1>" + CDATA_XML(valor) + "</NivelMejor1Ramal1>", fichero, 1);
//
// The texts are the program's 8-bit texts (Windows-1252, or Windows-1251 for Russian), escaped
// before GuardaLinea turns the line into UTF-8; only ASCII bytes are looked at, so a UTF-8 text is
// escaped just as well. Every byte from 0x20 up is a character XML allows; a control byte below
// 0x20 other than tab, line feed and carriage return is not, and no escape can carry it, so it is
// dropped (a meter's name field padded with zero bytes loses its padding).
#pragma once
#include <string>
#include <string_view>

// Character data between tags: "&" as "&amp;", "<" as "&lt;", the ">" of a "]]>" as "&gt;" (the
// only place XML forbids a bare ">"), a carriage return as "&#13;" (a reader would turn a bare
// one into a line feed). Everything else as it stands.
std::string Texto_XML(std::string_view texto);

// An attribute value between double quotes: "&", "<", ">" and "\"" as entities; tab, line feed
// and carriage return as character references, which a reader keeps (it turns bare ones into
// blanks).
std::string Atributo_XML(std::string_view texto);

// The text as a whole CDATA section, "<![CDATA[" ... "]]>": a "]]>" inside it, which would end the
// section, is split across two sections ("]]" closes one, ">" opens the next). Nothing else is
// escaped (a carriage return inside reads back as a line feed).
std::string CDATA_XML(std::string_view texto);
