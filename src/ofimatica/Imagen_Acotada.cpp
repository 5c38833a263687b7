#include "Imagen_Acotada.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csetjmp>
#include <cstdio>
// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>
#include <jerror.h>

#include "Carpetas.h"

namespace {

using Fallo = Imagen_Acotada::Fallo;

// The size a picture of `propio` pixels is brought down to for a place of `caja`: the smallest that
// still covers the place in both directions (a stretch into it never enlarges), never larger than
// the picture itself, and never more pixels than a whole decode may give.
QSize Tamano_Necesario(QSize propio, QSize caja) {
  const double ancho = propio.width(), alto = propio.height();
  double f = std::min(1.0, std::max(std::max(caja.width(), 1) / ancho, std::max(caja.height(), 1) / alto));
  if (ancho * alto * f * f > double(MAXIMO_PIXELES_ENTERA)) f = std::sqrt(double(MAXIMO_PIXELES_ENTERA) / (ancho * alto));
  return {std::max(1, int(std::ceil(ancho * f - 1e-9))), std::max(1, int(std::ceil(alto * f - 1e-9)))};
}

QImage Reducir(QImage imagen, QSize necesario) {
  if (imagen.isNull() || imagen.size() == necesario) return imagen;
  return imagen.scaled(necesario, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// libjpeg reports a fatal error through error_exit, which must not return: it jumps back to the
// decoder, which then gives up on the file.
struct Errores_JPEG {
  jpeg_error_mgr base;
  std::jmp_buf salida;
};

void Salir_Con_Error(j_common_ptr info) { std::longjmp(reinterpret_cast<Errores_JPEG*>(info->err)->salida, 1); }

// Warnings (a picture cut short, stray bytes) do not stop the decoding: what is missing reads as
// grey, as a viewer shows it.
void Sin_Avisos(j_common_ptr, int) {}

// Writes one decoded row into the picture. CMYK rows from Adobe files hold inverted inks, which is
// how libjpeg hands them over; others are plain.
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
    std::copy(fila, fila + 3 * ancho, destino);
  }
}

// The memory the whole picture's coefficients take when it comes in more than one scan
// (progressive, or components sent apart): libjpeg must then hold all of them until the last scan.
size_t Memoria_Coeficientes(const jpeg_decompress_struct& info) {
  if (!jpeg_has_multiple_scans(const_cast<jpeg_decompress_struct*>(&info))) return 0;
  size_t total = 0;
  for (int c = 0; c < info.num_components; ++c) {
    const jpeg_component_info& comp = info.comp_info[c];
    total += size_t(comp.width_in_blocks) * size_t(comp.height_in_blocks + size_t(comp.v_samp_factor)) *
             sizeof(JBLOCK);
  }
  return total;
}

// The whole decode, kept apart so that no object with a destructor lives in the frame that
// longjmp leaves. `imagen` comes out already reduced by libjpeg to the nearest eighth at or above
// what the place needs.
Fallo Decodificar_JPEG(const std::string& datos, QSize caja, QImage& imagen, QSize& tamano) {
  jpeg_decompress_struct info;
  Errores_JPEG errores;
  info.err = jpeg_std_error(&errores.base);
  errores.base.error_exit = Salir_Con_Error;
  errores.base.emit_message = Sin_Avisos;
  if (setjmp(errores.salida)) {
    // Past the bound of memory, libjpeg would need a backing store, which it refuses.
    const bool memoria = errores.base.msg_code == JERR_NO_BACKING_STORE || errores.base.msg_code == JERR_OUT_OF_MEMORY;
    jpeg_destroy_decompress(&info);
    return memoria ? Fallo::Demasiados_Pixeles : Fallo::No_Imagen;
  }
  jpeg_create_decompress(&info);
  // A net under the check below: what libjpeg allocates besides the coefficients (a few rows)
  // never reaches it.
  info.mem->max_memory_to_use = long(MAXIMO_MEMORIA_JPEG + (size_t{16} << 20));
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(datos.data()), static_cast<unsigned long>(datos.size()));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
    jpeg_destroy_decompress(&info);
    return Fallo::No_Imagen;
  }
  tamano = QSize(int(info.image_width), int(info.image_height));
  if (int64_t(info.image_width) * int64_t(info.image_height) > MAXIMO_PIXELES_JPEG ||
      Memoria_Coeficientes(info) > MAXIMO_MEMORIA_JPEG) {
    jpeg_destroy_decompress(&info);
    return Fallo::Demasiados_Pixeles;
  }
  const QSize necesario = Tamano_Necesario(tamano, caja);
  // libjpeg reduces while it decodes, by eighths: the least that still gives what is needed.
  info.scale_denom = 8;
  for (info.scale_num = 1; info.scale_num < 8; ++info.scale_num) {
    const auto lado = [&](JDIMENSION propio) { return (uint64_t(propio) * info.scale_num + 7) / 8; };
    if (lado(info.image_width) >= uint64_t(necesario.width()) && lado(info.image_height) >= uint64_t(necesario.height()))
      break;
  }
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
  jpeg_start_decompress(&info);
  imagen = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB888);
  if (imagen.isNull()) {
    jpeg_destroy_decompress(&info);
    return Fallo::Demasiados_Pixeles;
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
  return Fallo::Ninguno;
}

}  // namespace

Imagen_Acotada Decodificar_Imagen_Acotada(std::string bytes, QSize caja) {
  Imagen_Acotada r;
  r.bytes = std::move(bytes);
  if (r.bytes.compare(0, 3, "\xFF\xD8\xFF") == 0) {
    r.formato = "jpeg";
    QImage imagen;
    r.fallo = Decodificar_JPEG(r.bytes, caja, imagen, r.tamano);
    if (r) r.imagen = Reducir(std::move(imagen), Tamano_Necesario(r.tamano, caja));
    return r;
  }
  // The kinds the toolkit decodes whole, told apart by their content.
  QByteArray datos = QByteArray::fromRawData(r.bytes.data(), qsizetype(r.bytes.size()));
  QBuffer buffer(&datos);
  buffer.open(QIODevice::ReadOnly);
  QImageReader lector(&buffer);
  const QByteArray formato = lector.format();
  if (formato != "bmp" && formato != "png" && formato != "gif") return r;
  r.formato = formato.toStdString();
  r.tamano = lector.size();
  if (!r.tamano.isValid() || r.tamano.isEmpty()) return r;
  if (int64_t(r.tamano.width()) * r.tamano.height() > MAXIMO_PIXELES_ENTERA) {
    r.fallo = Fallo::Demasiados_Pixeles;
    return r;
  }
  QImage imagen;
  if (!lector.read(&imagen)) return r;
  r.imagen = Reducir(std::move(imagen), Tamano_Necesario(r.tamano, caja));
  r.fallo = Fallo::Ninguno;
  return r;
}

Imagen_Acotada Leer_Imagen_Acotada(const std::string& ruta, QSize caja, size_t maximo) {
  std::string bytes;
  if (!Leer_Fichero_Entero(ruta, bytes, maximo)) {
    Imagen_Acotada r;
    r.fallo = Fallo::Fichero;
    r.error = errno;
    return r;
  }
  return Decodificar_Imagen_Acotada(std::move(bytes), caja);
}

QSize Caja_Puntos(double ancho, double alto) {
  const auto pixeles = [](double puntos) { return std::max(1, int(std::ceil(puntos * 300.0 / 72.0))); };
  return {pixeles(ancho), pixeles(alto)};
}
