#include "Imagen_Acotada.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>
#include <jerror.h>

#include "Carpetas.h"
#include "Trabajo_JPEG.h"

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

// The most pixels of a picture of 1 or 8 bits a pixel taken to 32 bits at once.
constexpr int64_t PIXELES_TROZO = int64_t{4} << 20;

// `imagen` averaged over cells of `factor` x `factor` pixels, a piece at a time: the toolkit's
// smooth reduction takes the whole picture to 32 bits a pixel first, which for a bitmap of 1 or 8
// bits a pixel as large as the toolkit decodes would cost four to thirty-two times its bytes at
// once. A piece is a band of `factor` rows, cut across where it would pass PIXELES_TROZO; each
// averages whole cells, so the pieces meet without a seam.
QImage Promediar(const QImage& imagen, int factor) {
  const auto celdas = [factor](int lado) { return (lado + factor - 1) / factor; };
  const QImage::Format formato = imagen.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
  QImage media(celdas(imagen.width()), celdas(imagen.height()), formato);
  if (media.isNull()) return {};
  // Pieces start on a whole byte of a 1-bit picture, which the toolkit copies fastest.
  const int columnas = int(std::max<int64_t>(8, PIXELES_TROZO / (int64_t(factor) * factor) / 8 * 8)) * factor;
  for (int y = 0; y < imagen.height(); y += factor)
    for (int x = 0; x < imagen.width(); x += columnas) {
      const QRect trozo(x, y, std::min(columnas, imagen.width() - x), std::min(factor, imagen.height() - y));
      const QImage fila = imagen.copy(trozo).convertToFormat(formato).scaled(celdas(trozo.width()), 1,
                                                                             Qt::IgnoreAspectRatio,
                                                                             Qt::SmoothTransformation);
      std::memcpy(media.scanLine(y / factor) + size_t(x / factor) * 4, fila.constScanLine(0), size_t(fila.width()) * 4);
    }
  return media;
}

QImage Reducir(QImage imagen, QSize necesario) {
  if (imagen.isNull() || imagen.size() == necesario) return imagen;
  if (imagen.depth() <= 8 && int64_t(imagen.width()) * imagen.height() > PIXELES_TROZO) {
    // First down by the whole factor the place allows (a cell of at most PIXELES_TROZO pixels),
    // then the rest of the way as any picture.
    const int64_t factor = std::min<int64_t>({imagen.width() / necesario.width(), imagen.height() / necesario.height(),
                                              int64_t(std::sqrt(double(PIXELES_TROZO)))});
    if (factor >= 2) imagen = Promediar(imagen, int(factor));
    if (imagen.isNull() || imagen.size() == necesario) return imagen;
  }
  return imagen.scaled(necesario, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// libjpeg reports a fatal error through error_exit, which must not return: it jumps back to the
// decoder, which then gives up on the file. The count of its work stops it the same way.
struct Errores_JPEG {
  jpeg_error_mgr base;
  std::jmp_buf salida;
};

void Salir_Con_Error(j_common_ptr info) { std::longjmp(reinterpret_cast<Errores_JPEG*>(info->err)->salida, 1); }

// Warnings (a picture cut short, stray bytes, a scan that repeats an earlier one) do not stop the
// decoding: what is missing reads as grey, as a viewer shows it.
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
  size_t total = 0;
  for (int c = 0; c < info.num_components; ++c) {
    const jpeg_component_info& comp = info.comp_info[c];
    total += size_t(comp.width_in_blocks) * size_t(comp.height_in_blocks + size_t(comp.v_samp_factor)) *
             sizeof(JBLOCK);
  }
  return total;
}

// Whether the toolkit decodes a picture of `tamano` whole: it judges every picture, of whatever
// kind, by the bytes it would take at four a pixel.
bool Cabe_Entera(QSize tamano) { return int64_t(tamano.width()) * 4 * tamano.height() <= MAXIMO_BYTES_ENTERA; }

// libjpeg reduces while it decodes, by eighths: the fewest that still give what is needed.
int Octavos(const jpeg_decompress_struct& info, QSize necesario) {
  int octavos = 1;
  for (; octavos < 8; ++octavos) {
    const auto lado = [&](JDIMENSION propio) { return (uint64_t(propio) * unsigned(octavos) + 7) / 8; };
    if (lado(info.image_width) >= uint64_t(necesario.width()) && lado(info.image_height) >= uint64_t(necesario.height()))
      break;
  }
  return octavos;
}

// The whole decode, kept apart so that no object with a destructor lives in the frame that
// longjmp leaves. `imagen` comes out already reduced by libjpeg to the nearest eighth at or above
// what the place needs.
Fallo Decodificar_JPEG(const std::string& datos, QSize caja, QImage& imagen, QSize& tamano, int& pasadas,
                       uint64_t& coste) {
  jpeg_decompress_struct info;
  Errores_JPEG errores;
  Trabajo_JPEG trabajo;
  info.err = jpeg_std_error(&errores.base);
  errores.base.error_exit = Salir_Con_Error;
  errores.base.emit_message = Sin_Avisos;
  if (setjmp(errores.salida)) {
    // Past the bound of memory, libjpeg would need a backing store, which it refuses.
    const bool memoria = errores.base.msg_code == JERR_NO_BACKING_STORE || errores.base.msg_code == JERR_OUT_OF_MEMORY;
    pasadas = trabajo.pasada;
    coste = trabajo.trabajo;
    jpeg_destroy_decompress(&info);
    if (trabajo.exceso == Trabajo_JPEG::Exceso::Pasadas) return Fallo::Demasiadas_Pasadas;
    if (trabajo.exceso == Trabajo_JPEG::Exceso::Trabajo) return Fallo::Demasiado_Trabajo;
    return memoria ? Fallo::Demasiados_Pixeles : Fallo::No_Imagen;
  }
  if (!Proceso_Contado(reinterpret_cast<const unsigned char*>(datos.data()), datos.size())) return Fallo::No_Imagen;
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(datos.data()), static_cast<unsigned long>(datos.size()));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
    jpeg_destroy_decompress(&info);
    return Fallo::No_Imagen;
  }
  tamano = QSize(int(info.image_width), int(info.image_height));
  const bool varias_pasadas = jpeg_has_multiple_scans(&info);
  if (int64_t(info.image_width) * int64_t(info.image_height) > MAXIMO_PIXELES_JPEG ||
      (varias_pasadas && !Cabe_Entera(tamano))) {
    jpeg_destroy_decompress(&info);
    return Fallo::Demasiados_Pixeles;
  }
  // A net under the check above: libjpeg's coefficients and a margin for the few rows it holds
  // besides them; past it libjpeg gives up rather than grow.
  info.mem->max_memory_to_use = long((varias_pasadas ? Memoria_Coeficientes(info) : 0) + (size_t{16} << 20));
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
  // What the decoding costs is priced as for the largest place the picture may be read for, so
  // that whether it is taken does not depend on the place.
  trabajo.Vigilar(info, Octavos(info, Tamano_Necesario(tamano, QSize(std::numeric_limits<int>::max(),
                                                                     std::numeric_limits<int>::max()))));
  info.scale_num = JDIMENSION(Octavos(info, Tamano_Necesario(tamano, caja)));
  info.scale_denom = 8;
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
  coste = trabajo.trabajo;
  jpeg_destroy_decompress(&info);
  return Fallo::Ninguno;
}

// A BMP's own size: a negative height is a picture stored top-down, of that many rows.
QSize Tamano_BMP(QSize declarado) {
  if (declarado.height() == std::numeric_limits<int>::min()) return {};
  return {declarado.width(), std::abs(declarado.height())};
}

}  // namespace

Imagen_Acotada Decodificar_Imagen_Acotada(std::string bytes, QSize caja) {
  Imagen_Acotada r;
  r.bytes = std::move(bytes);
  if (r.bytes.compare(0, 3, "\xFF\xD8\xFF") == 0) {
    r.formato = "jpeg";
    QImage imagen;
    r.fallo = Decodificar_JPEG(r.bytes, caja, imagen, r.tamano, r.pasadas, r.trabajo);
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
  r.tamano = formato == "bmp" ? Tamano_BMP(lector.size()) : lector.size();
  if (!r.tamano.isValid() || r.tamano.isEmpty()) return r;
  if (formato == "bmp" ? !Cabe_Entera(r.tamano)
                       : int64_t(r.tamano.width()) * r.tamano.height() > MAXIMO_PIXELES_ENTERA) {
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
