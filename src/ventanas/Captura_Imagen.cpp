/*
 * Turns a captured QImage into BMP or JPEG bytes in memory and passes them to Reemplazar_Fichero
 * for the write. The save dialog's filter index picks the default extension in Nombre_Captura and
 * the encoder in Guardar_Captura, each on its own, so the extension a user types never changes the
 * format.
 */
#include "Captura_Imagen.h"

#include <QBuffer>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <sys/stat.h>

#include "Carpetas.h"

bool Guardar_BMP(const QImage& imagen, const std::string& ruta) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // Three bytes a pixel, whatever the screen's format.
  if (!imagen.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP")) return false;
  return Reemplazar_Fichero(ruta, bytes.toStdString());
}

bool Guardar_JPEG(const QImage& imagen, const std::string& ruta, int calidad) {
  // Converting to packed RGB888 makes each scan line width * 3 bytes of R, G, B, which is the
  // layout declared to libjpeg below (3 components, JCS_RGB).
  const QImage rgb = imagen.convertToFormat(QImage::Format_RGB888);
  if (rgb.isNull()) return false;
  jpeg_compress_struct c;
  jpeg_error_mgr errores;
  c.err = jpeg_std_error(&errores);
  // The library's errors end the process by default; every input here is a valid picture, so
  // only an allocation failure could reach it.
  jpeg_create_compress(&c);
  unsigned char* memoria = nullptr;
  unsigned long tamano = 0;
  // jpeg_mem_dest makes libjpeg allocate and grow the output buffer itself; memoria and tamano are
  // valid only after jpeg_finish_compress, and the buffer is released with free further down.
  jpeg_mem_dest(&c, &memoria, &tamano);
  c.image_width = static_cast<JDIMENSION>(rgb.width());
  c.image_height = static_cast<JDIMENSION>(rgb.height());
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  // jpeg_set_defaults must come after in_color_space because it derives its defaults from it;
  // jpeg_set_quality then overrides the quantisation tables, and TRUE keeps them to baseline
  // values.
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, calidad, TRUE);
  jpeg_start_compress(&c, TRUE);
  while (c.next_scanline < c.image_height) {
    JSAMPROW fila = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(c.next_scanline)));
    jpeg_write_scanlines(&c, &fila, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  const std::string datos(reinterpret_cast<const char*>(memoria), tamano);
  std::free(memoria);
  return Reemplazar_Fichero(ruta, datos);
}

std::string Nombre_Captura(const std::string& nombre, int indice_filtro) {
  const size_t barra = nombre.find_last_of('/');
  // Only a dot after the last slash counts. "/a.b/cap" has none past the slash and becomes
  // "/a.b/cap.bmp" with filter 1, while "cap.png" is returned unchanged.
  if (nombre.find('.', barra == std::string::npos ? 0 : barra + 1) != std::string::npos) return nombre;
  // Any other filter index leaves the name bare.
  return nombre + (indice_filtro == 2 ? ".jpg" : indice_filtro == 1 ? ".bmp" : "");
}

bool Guardar_Captura(const QImage& imagen, const std::string& ruta, int indice_filtro) {
  if (indice_filtro == 1) return Guardar_BMP(imagen, ruta);
  if (indice_filtro == 2) return Guardar_JPEG(imagen, ruta, 90);
  return false;
}

bool Existe_Nombre(const std::string& ruta) {
  struct stat st;
  // lstat does not follow links, so a dangling symbolic link still counts as an existing name.
  return lstat(ruta.c_str(), &st) == 0;
}
