// Screen captures of the viewers written as picture files, atomically: a BMP of 24 bits a pixel,
// or a colour baseline JPEG (libjpeg) at the given quality.
#pragma once
#include <QImage>
#include <string>

bool Guardar_BMP(const QImage& imagen, const std::string& ruta);
bool Guardar_JPEG(const QImage& imagen, const std::string& ruta, int calidad = 90);
