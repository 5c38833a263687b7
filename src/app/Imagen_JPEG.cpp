#include "Imagen_JPEG.h"

#include <csetjmp>
#include <cstdio>
// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

#include "Carpetas.h"

namespace {

// libjpeg reports a fatal error through error_exit, which must not return: it jumps back to the
// decoder, which then gives up on the file.
struct Errores_JPEG {
  jpeg_error_mgr base;
  std::jmp_buf salida;
};

void Salir_Con_Error(j_common_ptr info) {
  std::longjmp(reinterpret_cast<Errores_JPEG*>(info->err)->salida, 1);
}

void Sin_Avisos(j_common_ptr, int) {}

// Writes one decoded row into the picture. CMYK rows from Adobe files hold inverted inks, which
// is how libjpeg hands them over; others are plain.
void Copiar_Fila(const JSAMPLE* fila, const jpeg_decompress_struct& info, uchar* destino) {
  const int ancho = int(info.output_width);
  if (info.out_color_space == JCS_CMYK) {
    const bool invertida = info.saw_Adobe_marker;
    for (int x = 0; x < ancho; ++x) {
      int c = fila[4 * x], m = fila[4 * x + 1], y = fila[4 * x + 2], k = fila[4 * x + 3];
      if (!invertida) {
        c = 255 - c;
        m = 255 - m;
        y = 255 - y;
        k = 255 - k;
      }
      destino[3 * x] = uchar(c * k / 255);
      destino[3 * x + 1] = uchar(m * k / 255);
      destino[3 * x + 2] = uchar(y * k / 255);
    }
  } else {
    for (int x = 0; x < 3 * ancho; ++x) destino[x] = fila[x];
  }
}

// The whole decode: kept apart from Leer_JPEG so that no object with a destructor lives in the
// frame that longjmp leaves.
bool Decodificar(const std::string& datos, QImage& imagen) {
  jpeg_decompress_struct info;
  Errores_JPEG errores;
  info.err = jpeg_std_error(&errores.base);
  errores.base.error_exit = Salir_Con_Error;
  errores.base.emit_message = Sin_Avisos;
  if (setjmp(errores.salida)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(datos.data()), datos.size());
  jpeg_read_header(&info, TRUE);
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
  jpeg_start_decompress(&info);
  imagen = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB888);
  if (imagen.isNull()) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  const int fila_bytes = int(info.output_width) * info.output_components;
  JSAMPARRAY fila = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                              JDIMENSION(fila_bytes), 1);
  while (info.output_scanline < info.output_height) {
    const int y = int(info.output_scanline);
    jpeg_read_scanlines(&info, fila, 1);
    Copiar_Fila(fila[0], info, imagen.scanLine(y));
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace

QImage Leer_JPEG(const std::string& ruta, size_t maximo) {
  std::string datos;
  if (!Leer_Fichero_Entero(ruta, datos, maximo) || datos.empty()) return {};
  QImage imagen;
  if (!Decodificar(datos, imagen)) return {};
  return imagen;
}
