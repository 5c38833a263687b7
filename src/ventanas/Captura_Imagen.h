// Screen captures of the viewers written as picture files, atomically: a BMP of 24 bits a pixel,
// or a colour baseline JPEG (libjpeg) at the given quality.
#pragma once
#include <QImage>
#include <string>

bool Guardar_BMP(const QImage& imagen, const std::string& ruta);
bool Guardar_JPEG(const QImage& imagen, const std::string& ruta, int calidad = 90);

// What the capture's save dialog gave: the name as typed when its last part has an extension,
// else with ".bmp" for the first filter entry or ".jpg" for the second.
std::string Nombre_Captura(const std::string& nombre, int indice_filtro);
// Writes the capture in the format of the chosen filter entry, whatever the name's extension:
// 1 BMP, 2 JPEG at quality 90. False when it could not be written (nothing is left behind).
bool Guardar_Captura(const QImage& imagen, const std::string& ruta, int indice_filtro);
// Whether anything (a file, a folder, a link) has that name.
bool Existe_Nombre(const std::string& ruta);
