// JPEG pictures decoded with libjpeg, the library the reports' pictures were made for.
#pragma once
#include <QImage>
#include <string>

// The picture of a JPEG file, or a null image when the file cannot be read, is larger than
// `maximo` bytes (then it is not read) or is not a JPEG libjpeg can decode. Grey, colour and
// CMYK (Adobe) pictures are accepted.
QImage Leer_JPEG(const std::string& ruta, size_t maximo);
