/*
 * Produces image fixtures for the logo tests. JPEGs are compressed in memory by libjpeg, either
 * from generated rows or straight from DCT coefficients, and some are then edited at the byte
 * level (declared size, repeated or altered scans). BMP and PNG files are written field by field.
 * JPEG_En_Memoria wraps every compression; Comprimir_JPEG adds quality 75 and feeds rows, while
 * JPEG_Desde_Coeficientes hands libjpeg coefficient arrays instead. The cached generators keep
 * each result in a static map keyed by their arguments and return a reference, and Logos_Usuario
 * turns them into named cases, each with a writer to a path and a reason text.
 */
#include "Imagenes_Prueba.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <tuple>
#include <vector>
// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

#include "Imagen_Acotada.h"
#include "Trabajo_JPEG.h"

namespace {

// Entero_BE writes the low `bytes` bytes of v most significant first, as PNG and JPEG store them;
// Entero_LE writes them least significant first, as BMP stores them.
void Entero_BE(std::string& s, uint32_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) s += char((v >> (8 * i)) & 0xFF);
}
void Entero_LE(std::string& s, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) s += char((v >> (8 * i)) & 0xFF);
}

// Bitwise reflected CRC-32 with the PNG polynomial. The expression 0u - (crc & 1) is all ones only
// when the low bit is set, so the polynomial is XORed in only then.
uint32_t Crc32(const std::string& datos) {
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char c : datos) {
    crc ^= c;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// The length counts the data only, while the CRC covers the type and the data but not the length.
std::string Trozo_PNG(const std::string& tipo, const std::string& datos) {
  std::string s;
  Entero_BE(s, uint32_t(datos.size()), 4);
  s += tipo + datos;
  Entero_BE(s, Crc32(tipo + datos), 4);
  return s;
}

}  // namespace

// jpeg_mem_dest has libjpeg allocate and grow the output buffer; the buffer is copied into a
// string and released with free. Defaults are set before `escribir` runs, so it can override them.
// It must also start the compression and feed every row before jpeg_finish_compress is called.
std::string JPEG_En_Memoria(int ancho, int alto, int componentes, J_COLOR_SPACE espacio,
                            const std::function<void(jpeg_compress_struct&)>& escribir) {
  unsigned char* buffer = nullptr;
  unsigned long tamano = 0;
  jpeg_compress_struct info;
  jpeg_error_mgr errores;
  info.err = jpeg_std_error(&errores);
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &buffer, &tamano);
  info.image_width = JDIMENSION(ancho);
  info.image_height = JDIMENSION(alto);
  info.input_components = componentes;
  info.in_color_space = espacio;
  jpeg_set_defaults(&info);
  escribir(info);
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::string bytes(reinterpret_cast<const char*>(buffer), tamano);
  std::free(buffer);
  return bytes;
}

// Decodes at octavos/8 of the full size (8 keeps the size, 4 halves it) into RGB. Each scanline is
// written straight into the QImage row, since Format_RGB888 also holds 3 bytes per pixel.
QImage JPEG_Por_Libjpeg(const std::string& jpeg, int octavos) {
  jpeg_decompress_struct info;
  jpeg_error_mgr errores;
  info.err = jpeg_std_error(&errores);
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(jpeg.data()), static_cast<unsigned long>(jpeg.size()));
  jpeg_read_header(&info, TRUE);
  info.scale_num = unsigned(octavos);
  info.scale_denom = 8;
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  QImage imagen(int(info.output_width), int(info.output_height), QImage::Format_RGB888);
  while (info.output_scanline < info.output_height) {
    JSAMPROW fila = imagen.scanLine(int(info.output_scanline));
    jpeg_read_scanlines(&info, &fila, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return imagen;
}

// Only the first component's factors change; the others stay 1 × 1. Color_444 gives 1 × 1,
// Color_420 gives 2 × 2 and any other colour value gives 2 × 1. Gris leaves libjpeg's defaults as
// they are.
void Poner_Muestreo(jpeg_compress_struct& info, Muestreo muestreo) {
  if (muestreo == Muestreo::Gris) return;
  info.comp_info[0].h_samp_factor = muestreo == Muestreo::Color_444 ? 1 : 2;
  info.comp_info[0].v_samp_factor = muestreo == Muestreo::Color_420 ? 2 : 1;
  for (int c = 1; c < info.num_components; ++c) info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
}

namespace {

// A JPEG written by libjpeg at quality 75: `ajustar` sets what differs from the defaults before
// compressing, and `fila` gives each row's samples.
std::string Comprimir_JPEG(int ancho, int alto, int componentes, J_COLOR_SPACE espacio,
                           const std::function<void(jpeg_compress_struct&)>& ajustar,
                           const std::function<const JSAMPLE*(int y)>& fila) {
  // set_quality runs before ajustar so that the caller can still change the settings, and
  // jpeg_start_compress runs after both because libjpeg takes settings only before it. The
  // const_cast exists only because jpeg_write_scanlines takes a JSAMPROW.
  return JPEG_En_Memoria(ancho, alto, componentes, espacio, [&](jpeg_compress_struct& info) {
    jpeg_set_quality(&info, 75, TRUE);
    ajustar(info);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
      JSAMPROW p = const_cast<JSAMPROW>(fila(int(info.next_scanline)));
      jpeg_write_scanlines(&info, &p, 1);
    }
  });
}

}  // namespace

const std::string& JPEG_Prueba(int ancho, int alto, bool progresivo, bool aritmetico) {
  // try_emplace inserts an empty string first, and map nodes never move, so the returned reference
  // stays valid across later calls.
  static std::map<std::tuple<int, int, bool, bool>, std::string> hechos;
  auto [i, nuevo] = hechos.try_emplace({ancho, alto, progresivo, aritmetico});
  if (!nuevo) return i->second;
  std::vector<JSAMPLE> fila(size_t(ancho) * 3);
  i->second = Comprimir_JPEG(
      ancho, alto, 3, JCS_RGB,
      [&](jpeg_compress_struct& info) {
        info.arith_code = aritmetico ? TRUE : FALSE;
        if (progresivo) jpeg_simple_progression(&info);
      },
      [&](int y) {
        for (int x = 0; x < ancho; ++x) {
          // Red rises from 0 at the left edge to 255 at the right, green from top to bottom, and
          // blue is fixed. With ancho 16, x = 15 gives 255 × 15 / 15 = 255. std::max(1, …) keeps a
          // width or height of 1 from dividing by zero.
          fila[3 * x] = JSAMPLE(255 * x / std::max(1, ancho - 1));
          fila[3 * x + 1] = JSAMPLE(255 * y / std::max(1, alto - 1));
          fila[3 * x + 2] = 0x80;
        }
        return fila.data();
      });
  return i->second;
}

const std::string& JPEG_Progresivo(int ancho, int alto, Muestreo muestreo, bool aritmetico) {
  static std::map<std::tuple<int, int, Muestreo, bool>, std::string> hechos;
  auto [i, nuevo] = hechos.try_emplace({ancho, alto, muestreo, aritmetico});
  if (!nuevo) return i->second;
  const bool gris = muestreo == Muestreo::Gris;
  const int componentes = gris ? 1 : 3;
  // Two rows are reused for every line: pure red or light grey on top, pure blue or dark grey
  // below. The vectors start zeroed, so only one channel needs setting. With an odd height,
  // integer halving puts the middle line in the bottom half.
  std::vector<JSAMPLE> arriba(size_t(ancho) * componentes), abajo(arriba.size());
  for (int x = 0; x < ancho; ++x) {
    if (gris) {
      arriba[x] = 0xE0;
      abajo[x] = 0x20;
    } else {
      arriba[3 * x] = 0xFF;
      abajo[3 * x + 2] = 0xFF;
    }
  }
  i->second = Comprimir_JPEG(
      ancho, alto, componentes, gris ? JCS_GRAYSCALE : JCS_RGB,
      [&](jpeg_compress_struct& info) {
        Poner_Muestreo(info, muestreo);
        info.arith_code = aritmetico ? TRUE : FALSE;
        jpeg_simple_progression(&info);
      },
      [&](int y) { return y < alto / 2 ? arriba.data() : abajo.data(); });
  return i->second;
}

// Walks the segments from offset 2 until EOI or a byte that is not a marker. Each SOS starts a
// pass, stored as the start of its unit, the SOS marker, the start of its coded data, and the
// first marker that is neither a stuffed FF 00 nor a restart FFD0–FFD7. unidad moves past tables
// only before the first scan, so tables between later scans fall into the next scan's unit.
Partes_JPEG Partir_JPEG(const std::string& jpeg) {
  Partes_JPEG partes;
  size_t p = 2, unidad = 2;
  bool primera = true;
  const auto byte = [&](size_t i) { return uint8_t(jpeg[i]); };
  // p + 4 leaves room to read the marker and its two length bytes.
  while (p + 4 <= jpeg.size() && byte(p) == 0xFF && byte(p + 1) != 0xD9) {
    const uint8_t codigo = byte(p + 1);
    const size_t largo = size_t(byte(p + 2)) << 8 | byte(p + 3);
    // Tables before the first scan belong to the picture's head, not to the scan.
    if (primera && codigo != 0xDA) unidad = p + 2 + largo;
    if (codigo != 0xDA) {
      p += 2 + largo;
      continue;
    }
    primera = false;
    const size_t cabecera = p;
    p += 2 + largo;
    const size_t datos = p;
    while (p + 1 < jpeg.size() && !(byte(p) == 0xFF && byte(p + 1) != 0 && (byte(p + 1) < 0xD0 || byte(p + 1) > 0xD7)))
      ++p;
    partes.pasadas.push_back({unidad, cabecera, datos, p});
    unidad = p;
  }
  return partes;
}

// Cuts the file just after the last scan's data, which drops EOI, then appends that scan `veces`
// more times and closes with EOI. With sin_datos, each copy is only the SOS segment. The input
// must contain at least one scan for back() to exist.
std::string JPEG_Pasadas_Repetidas(const std::string& jpeg, int veces, bool sin_datos) {
  const Partes_JPEG::Unidad ultima = Partir_JPEG(jpeg).pasadas.back();
  const std::string pasada = jpeg.substr(ultima.cabecera, (sin_datos ? ultima.datos : ultima.fin) - ultima.cabecera);
  std::string repetido = jpeg.substr(0, ultima.fin);
  repetido.reserve(ultima.fin + pasada.size() * size_t(veces) + 2);
  for (int k = 0; k < veces; ++k) repetido += pasada;
  return repetido + "\xFF\xD9";
}

const std::string& JPEG_Aritmetico(int ancho, int alto, Muestreo muestreo, bool progresivo) {
  static std::map<std::tuple<int, int, Muestreo, bool>, std::string> hechos;
  auto [i, nuevo] = hechos.try_emplace({ancho, alto, muestreo, progresivo});
  if (!nuevo) return i->second;
  const int componentes = muestreo == Muestreo::Gris ? 1 : 3;
  std::vector<JSAMPLE> fila(size_t(ancho) * size_t(componentes));
  // A fixed seed and a linear congruential step make the noise, and so the file, the same on every
  // run.
  uint32_t grano = 12345;
  i->second = Comprimir_JPEG(
      ancho, alto, componentes, componentes == 1 ? JCS_GRAYSCALE : JCS_RGB,
      [&](jpeg_compress_struct& info) {
        info.arith_code = TRUE;
        Poner_Muestreo(info, muestreo);
        if (progresivo) jpeg_simple_progression(&info);
      },
      [&](int y) {
        for (size_t x = 0; x < fila.size(); ++x) {
          grano = grano * 1103515245u + 12345u;
          const int columna = int(x) / componentes;
          const int rojo = componentes == 3 && x % 3 == 0 ? 40 : 0;
          // The sample is a diagonal ramp, plus 40 on red when in colour, plus noise from 0 to 47.
          // The ramp stays under 160, so the sum stays at most 246 and fits a JSAMPLE.
          fila[x] = JSAMPLE((columna + y) * 160 / std::max(1, ancho + alto) + rojo + (grano >> 16) % 48);
        }
        return fila.data();
      });
  return i->second;
}

// Fills one libjpeg scan script entry: the listed components, spectral range Ss to Se, and
// successive approximation bits Ah and Al. component_index holds at most four components.
jpeg_scan_info Pasada_JPEG(std::initializer_list<int> componentes, int desde, int hasta, int bit_alto, int bit_bajo) {
  jpeg_scan_info s{};
  s.comps_in_scan = int(componentes.size());
  int k = 0;
  for (int c : componentes) s.component_index[k++] = c;
  s.Ss = desde;
  s.Se = hasta;
  s.Ah = bit_alto;
  s.Al = bit_bajo;
  return s;
}

// A DC scan (Ss = Se = 0) over components 0 to componentes − 1. It starts from an empty list
// because here the count is given as a number.
jpeg_scan_info Pasada_DC_JPEG(int componentes, int bit_alto, int bit_bajo) {
  jpeg_scan_info s = Pasada_JPEG({}, 0, 0, bit_alto, bit_bajo);
  s.comps_in_scan = componentes;
  for (int c = 0; c < componentes; ++c) s.component_index[c] = c;
  return s;
}

std::string JPEG_Desde_Coeficientes(int ancho, int alto, int componentes, bool aritmetico, int reinicio,
                                    const std::vector<jpeg_scan_info>& script,
                                    const std::function<void(int, JDIMENSION, JDIMENSION, JCOEF*)>& bloque) {
  // The coefficients are written directly, so no colour conversion runs. Every sampling factor is
  // set to 1, so all components share one block grid.
  const J_COLOR_SPACE espacio = componentes == 1 ? JCS_GRAYSCALE : componentes == 3 ? JCS_YCbCr : JCS_CMYK;
  // libjpeg writes the coefficients when the compression finishes: the script and their arrays
  // live until then.
  std::vector<jvirt_barray_ptr> coeficientes(static_cast<size_t>(componentes));
  return JPEG_En_Memoria(ancho, alto, componentes, espacio, [&](jpeg_compress_struct& info) {
    for (int c = 0; c < info.num_components; ++c) {
      info.comp_info[c].h_samp_factor = 1;
      info.comp_info[c].v_samp_factor = 1;
    }
    info.arith_code = aritmetico ? TRUE : FALSE;
    info.restart_interval = unsigned(reinicio);
    if (!script.empty()) {
      info.scan_info = script.data();
      info.num_scans = int(script.size());
    }
    // Blocks per row and per column are rounded up: 100 pixels give 13 blocks.
    const JDIMENSION columnas = JDIMENSION(ancho + 7) / 8, filas = JDIMENSION(alto + 7) / 8;
    for (auto& c : coeficientes)
      c = (*info.mem->request_virt_barray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, TRUE, columnas, filas,
                                           1);
    // This call realizes the virtual arrays, so access_virt_barray can be used only after it.
    jpeg_write_coefficients(&info, coeficientes.data());
    for (int c = 0; c < componentes; ++c)
      for (JDIMENSION y = 0; y < filas; ++y) {
        JBLOCKARRAY fila = (*info.mem->access_virt_barray)(reinterpret_cast<j_common_ptr>(&info),
                                                          coeficientes[size_t(c)], y, 1, TRUE);
        // bloque receives the component, the block column, the block row and the block's 64
        // coefficients in natural order, all zero on entry because pre_zero was TRUE.
        for (JDIMENSION x = 0; x < columnas; ++x) bloque(c, x, y, fila[0][x]);
      }
  });
}

// Each Pasada_Gris becomes a scan over component 0, and an empty list keeps libjpeg's default
// script. The callback sees only the block, not its position.
std::string JPEG_Coeficientes(int ancho, int alto, bool aritmetico, const std::vector<Pasada_Gris>& pasadas,
                              const std::function<void(int16_t* bloque)>& bloque) {
  std::vector<jpeg_scan_info> script;
  for (const Pasada_Gris& p : pasadas) script.push_back(Pasada_JPEG({0}, p.desde, p.hasta, p.bit_alto, p.bit_bajo));
  return JPEG_Desde_Coeficientes(ancho, alto, 1, aritmetico, 0, script,
                                 [&](int, JDIMENSION, JDIMENSION, JCOEF* b) { bloque(b); });
}

const std::string& JPEG_Tres_Pasadas(int lado) {
  static std::map<int, std::string> hechos;
  auto [i, nuevo] = hechos.try_emplace(lado);
  if (!nuevo) return i->second;
  // A DC scan, then AC coefficients 1 to 63 without their lowest bit (Al 1), and finally that
  // bit's refinement (Ah 1, Al 0).
  static const jpeg_scan_info script[] = {{1, {0}, 0, 0, 0, 0}, {1, {0}, 1, 63, 0, 1}, {1, {0}, 1, 63, 1, 0}};
  std::vector<JSAMPLE> fila(static_cast<size_t>(lado));
  uint32_t grano = 54321;
  i->second = Comprimir_JPEG(
      lado, lado, 1, JCS_GRAYSCALE,
      [&](jpeg_compress_struct& info) {
        info.arith_code = TRUE;
        info.scan_info = script;
        info.num_scans = 3;
      },
      [&](int y) {
        for (int x = 0; x < lado; ++x) {
          grano = grano * 1103515245u + 12345u;
          fila[size_t(x)] = JSAMPLE((x + y) * 160 / (2 * lado) + (grano >> 16) % 48);
        }
        return fila.data();
      });
  return i->second;
}

// Every block has only coefficient 63 set to 1, written in a DC scan and one full AC scan. The AC
// scan is then appended veces − 1 more times, so veces counts every copy. With lado 5792 there are
// 724 × 724 blocks, and their AC data appears 255 times.
std::string JPEG_Ultimo_Coeficiente(int lado, int veces) {
  const std::string una = JPEG_Coeficientes(lado, lado, true, {{0, 0, 0, 0}, {1, 63, 0, 0}},
                                            [](int16_t* bloque) { bloque[63] = 1; });
  return JPEG_Pasadas_Repetidas(una, veces - 1);
}

std::string JPEG_Magnitudes_Sin_Datos(int lado) {
  // The coded data covers only the 16 × 16 blocks of a 128 × 128 image, while the frame header is
  // rewritten to state lado × lado.
  return JPEG_Con_Tamano(JPEG_Coeficientes(128, 128, true, {},
                                           [](int16_t* bloque) { std::fill(bloque + 1, bloque + 64, int16_t(64)); }),
                         lado, lado);
}

std::string JPEG_Magnitudes_Desplazadas(int lado) {
  std::string jpeg = JPEG_Coeficientes(lado, lado, true, {{0, 0, 0, 0}, {1, 63, 0, 0}},
                                       [](int16_t* bloque) { std::fill(bloque + 1, bloque + 64, int16_t(16384)); });
  // The last byte of the second scan's header holds its bits, Ah above and Al below; its coded
  // data does not depend on them.
  const size_t primera = jpeg.find("\xFF\xDA"), segunda = jpeg.find("\xFF\xDA", primera + 2);
  const size_t largo = size_t(uint8_t(jpeg[segunda + 2])) << 8 | uint8_t(jpeg[segunda + 3]);
  // 0x0D states Ah 0 and Al 13, and 16384 shifted left by 13 is 2^27, far beyond 16 bits.
  jpeg[segunda + 2 + largo - 1] = char(0x0D);
  return jpeg;
}

std::string BMP_Arriba_Abajo(int ancho, int alto) {
  // File header, BITMAPINFOHEADER, then rows of blue, green and red bytes padded to four bytes,
  // the first row the top one.
  const uint32_t inicio = 14 + 40, fila = uint32_t(ancho * 3 + 3) / 4 * 4;
  std::string s = "BM";
  Entero_LE(s, inicio + fila * uint32_t(alto), 4);
  Entero_LE(s, 0, 4);
  Entero_LE(s, inicio, 4);
  Entero_LE(s, 40, 4);
  Entero_LE(s, uint32_t(ancho), 4);
  // A negative height marks rows stored top-down; it is written as its 32-bit two's complement.
  Entero_LE(s, uint32_t(-alto), 4);
  Entero_LE(s, 1, 2);   // planes
  Entero_LE(s, 24, 2);  // bits per pixel
  Entero_LE(s, 0, 4);   // BI_RGB
  Entero_LE(s, fila * uint32_t(alto), 4);
  // 2835 pixels per metre, about 72 dpi, horizontally and vertically.
  Entero_LE(s, 2835, 4);
  Entero_LE(s, 2835, 4);
  Entero_LE(s, 0, 4);
  Entero_LE(s, 0, 4);
  std::string rojo, azul;
  for (int x = 0; x < ancho; ++x) {
    rojo += std::string("\x00\x00\xFF", 3);
    azul += std::string("\xFF\x00\x00", 3);
  }
  rojo.resize(fila, '\0');
  azul.resize(fila, '\0');
  s.reserve(s.size() + size_t(fila) * size_t(alto));
  // The top half is red and the bottom half blue, so a reader that flipped the rows would show the
  // colours swapped.
  for (int y = 0; y < alto; ++y) s += y < alto / 2 ? rojo : azul;
  return s;
}

// Rewrites the height and then the width of the first start-of-frame segment (C0 to CF, except C4,
// C8 and CC) and keeps the precision byte at p + 4. Segments are walked by their lengths from SOI.
// The walk stops at a non-marker byte or when too few bytes remain, returning the input unchanged.
// Values above 65535 keep only their low 16 bits.
std::string JPEG_Con_Tamano(std::string jpeg, int ancho, int alto) {
  // Markers from the start of image on: each segment is FF, its code, a two-byte length.
  for (size_t p = 2; p + 9 < jpeg.size();) {
    if (uint8_t(jpeg[p]) != 0xFF) break;
    const uint8_t codigo = uint8_t(jpeg[p + 1]);
    const size_t largo = size_t(uint8_t(jpeg[p + 2])) << 8 | uint8_t(jpeg[p + 3]);
    if (codigo >= 0xC0 && codigo <= 0xCF && codigo != 0xC4 && codigo != 0xC8 && codigo != 0xCC) {
      std::string tam;
      Entero_BE(tam, uint32_t(alto), 2);
      Entero_BE(tam, uint32_t(ancho), 2);
      jpeg.replace(p + 5, 4, tam);
      return jpeg;
    }
    p += 2 + largo;
  }
  return jpeg;
}

std::string BMP_Declarado(int ancho, int alto) {
  // File header, BITMAPINFOHEADER, a palette of two colours, then RLE8's end of bitmap.
  const uint32_t paleta = 2 * 4, inicio = 14 + 40 + paleta;
  // Only these two bytes follow the palette, whatever ancho and alto are.
  std::string pixeles("\x00\x01", 2);
  std::string s = "BM";
  Entero_LE(s, inicio + uint32_t(pixeles.size()), 4);
  Entero_LE(s, 0, 4);
  Entero_LE(s, inicio, 4);
  Entero_LE(s, 40, 4);
  Entero_LE(s, uint32_t(ancho), 4);
  // A positive height means the rows are stored bottom-up.
  Entero_LE(s, uint32_t(alto), 4);
  Entero_LE(s, 1, 2);   // planes
  Entero_LE(s, 8, 2);   // bits per pixel
  Entero_LE(s, 1, 4);   // BI_RLE8
  Entero_LE(s, uint32_t(pixeles.size()), 4);
  Entero_LE(s, 2835, 4);
  Entero_LE(s, 2835, 4);
  Entero_LE(s, 2, 4);   // colours used
  Entero_LE(s, 0, 4);
  // The palette is stored blue, green, red, reserved: black, then white.
  Entero_LE(s, 0x00000000, 4);
  Entero_LE(s, 0x00FFFFFF, 4);
  return s + pixeles;
}

// The file is the signature followed by IHDR, IDAT and IEND, each with the length and CRC that
// Trozo_PNG writes.
std::string PNG_Declarado(int ancho, int alto) {
  std::string ihdr;
  Entero_BE(ihdr, uint32_t(ancho), 4);
  Entero_BE(ihdr, uint32_t(alto), 4);
  ihdr += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter, no interlace
  // A zlib stream of one empty stored block: far fewer pixels than the header states.
  const std::string idat("\x78\x01\x01\x00\x00\xFF\xFF\x00\x00\x00\x01", 11);
  return std::string("\x89PNG\r\n\x1A\n", 8) + Trozo_PNG("IHDR", ihdr) + Trozo_PNG("IDAT", idat) +
         Trozo_PNG("IEND", "");
}

// Truncates any earlier file. The result is whether the stream is still good after the flush, so a
// failed open or write gives false.
bool Escribir_Bytes(const std::string& ruta, const std::string& bytes) {
  std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), std::streamsize(bytes.size()));
  return bool(f.flush());
}

std::vector<Logo_Usuario> Logos_Usuario() {
  // bytes() copies the data into the writer it returns, so the cases do not hold the generators'
  // cached references.
  const auto bytes = [](std::string datos) {
    return [datos](const std::string& ruta) { return Escribir_Bytes(ruta, datos); };
  };
  return {
      {"a camera's photograph of 40 megapixels", bytes(JPEG_Prueba(7296, 5472)), ""},
      {"a JPEG of 16 x 16 whose header claims 12000 x 12000", bytes(JPEG_Con_Tamano(JPEG_Prueba(16, 16), 12000, 12000)),
       ""},
      {"a JPEG of 16 x 16 whose header claims 30000 x 30000", bytes(JPEG_Con_Tamano(JPEG_Prueba(16, 16), 30000, 30000)),
       "has too many pixels (30000 x 30000)"},
      {"a camera's picture of 19.7 MB",
       [](const std::string& ruta) {
         // A picture's start, then a hole up to its size: no room taken on the disk.
         if (!Escribir_Bytes(ruta, JPEG_Prueba(64, 48))) return false;
         std::error_code error;
         // Failure is reported through error instead of an exception and turned into false.
         std::filesystem::resize_file(ruta, 19'700'000, error);
         return !error;
       },
       "is larger than 10 MB"},
      {"a 24-bit BMP stored top-down", bytes(BMP_Arriba_Abajo(1000, 750)), ""},
      // Progressive pictures pay for their coefficients while they are read, as the toolkit did.
      {"a progressive JPEG of 12 megapixels at 4:4:4", bytes(JPEG_Progresivo(4000, 3000, Muestreo::Color_444)), "",
       size_t{4000} * 3000 * 6},
      {"a progressive JPEG of 32 megapixels at 4:2:0", bytes(JPEG_Progresivo(6960, 4640, Muestreo::Color_420)), "",
       size_t{6960} * 4640 * 3},
      {"a progressive JPEG whose last scan is sent 10,000 times more",
       bytes(JPEG_Pasadas_Repetidas(JPEG_Progresivo(1000, 750, Muestreo::Color_420), 10000)),
       "has too many scans (" + std::to_string(MAXIMO_PASADAS_JPEG + 1) + ")"},
      // Arithmetic coding: a photograph is taken; 17 KB that would keep a reader busy for half a
      // minute are not.
      {"a photograph of 12 megapixels coded arithmetically", bytes(JPEG_Aritmetico(4000, 3000, Muestreo::Color_420, false)),
       ""},
      {"a JPEG of 17 KB coded arithmetically whose scans would take half a minute",
       bytes(JPEG_Ultimo_Coeficiente(5792, 255)), "would take too long to read", size_t{5792} * 5792 * 2},
  };
}

// The file name and the reason are joined by a space.
std::string Aviso_Logo_Prueba(const std::string& fichero, const std::string& motivo) {
  return "The logo has been left out.\nThe file " + fichero + " " + motivo +
         ".\nAnother one can be chosen in Configure personal information.";
}
