#include "Trabajo_JPEG.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// libjpeg's block decoder and its zigzag order: the arithmetic decoder's work shows only in the
// blocks it writes, so the count stands between the coefficient controller and it. The installed
// header is the library's own declaration of that interface.
extern "C" {
#include <jpegint.h>
}

namespace {

using Exceso = Trabajo_JPEG::Exceso;

Trabajo_JPEG& Cuenta(j_decompress_ptr info) { return *reinterpret_cast<Trabajo_JPEG*>(info->progress); }

[[noreturn]] void Parar(j_decompress_ptr info, Exceso exceso) {
  Cuenta(info).exceso = exceso;
  info->err->msg_code = 0;
  (*info->err->error_exit)(reinterpret_cast<j_common_ptr>(info));
  std::abort();  // error_exit never returns
}

// A scan's band. A sequential scan covers the whole block at full precision, whatever its header
// says (the decoder only warns of it).
bool Refinamiento(const jpeg_decompress_struct& info) { return info.progressive_mode && info.Ah != 0; }
int Primero(const jpeg_decompress_struct& info) { return info.progressive_mode ? info.Ss : 0; }
int Ultimo(const jpeg_decompress_struct& info) { return info.progressive_mode ? info.Se : DCTSIZE2 - 1; }

// A scan's blocks.
uint64_t Bloques_Pasada(const jpeg_decompress_struct& info) {
  uint64_t bloques = 0;
  for (int c = 0; c < info.comps_in_scan; ++c)
    bloques += uint64_t(info.cur_comp_info[c]->width_in_blocks) * info.cur_comp_info[c]->height_in_blocks;
  return bloques;
}

// Where each coefficient's place stands in zigzag order (libjpeg keeps the opposite table).
const std::array<uint8_t, DCTSIZE2>& Orden_Zigzag() {
  static const std::array<uint8_t, DCTSIZE2> orden = [] {
    std::array<uint8_t, DCTSIZE2> o{};
    for (int k = 0; k < DCTSIZE2; ++k) o[size_t(jpeg_natural_order[k])] = uint8_t(k);
    return o;
  }();
  return orden;
}

// The places of a block that hold no zero, a bit each.
uint64_t No_Nulos(const JCOEF* bloque) {
  uint64_t mascara = 0;
#if defined(__SSE2__)
  const __m128i cero = _mm_setzero_si128();
  for (int i = 0; i < DCTSIZE2; i += 16) {
    const __m128i a = _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bloque + i)), cero);
    const __m128i b = _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bloque + i + 8)), cero);
    mascara |= uint64_t(uint16_t(~_mm_movemask_epi8(_mm_packs_epi16(a, b)))) << i;
  }
#else
  for (int i = 0; i < DCTSIZE2; ++i) mascara |= uint64_t(bloque[i] != 0) << i;
#endif
  return mascara;
}

// The decisions of a nonzero value's magnitude, coded as |v| - 1: its category bit by bit, then
// the bits below its leading one.
uint64_t Decisiones_Magnitud(int v) {
  const unsigned resto = unsigned(v < 0 ? -v : v) - 1;
  return resto == 0 ? 1 : 2 * uint64_t(std::bit_width(resto));
}

// A DC value's decisions: whether it differs from the one before, then the difference's sign and
// magnitude. The difference is the decoder's own, modulo the 16 bits a coefficient keeps.
uint64_t Decisiones_DC(int16_t diferencia) { return diferencia == 0 ? 1 : 2 + Decisiones_Magnitud(diferencia); }

// The decisions a block of a scan took, from what the decoder wrote into it. In a first AC pass,
// one for each place up to the last nonzero (ending the block there, or not), a sign and a
// magnitude for each nonzero, and the block's end; in a refinement, one for each place up to the
// last nonzero, counted twice as it costs the decoder twice as much (it looks the place up in the
// block first), and a sign and an end for each newly nonzero one, which holds exactly the scan's
// bit. Values an earlier scan left in the band only add to the count. `en_banda` holds the band's
// places that hold no zero.
uint64_t Decisiones_AC(const Trabajo_JPEG& cuenta, const jpeg_decompress_struct& info, const JCOEF* bloque,
                       uint64_t en_banda) {
  const auto& zigzag = Orden_Zigzag();
  int ultimo = cuenta.desde - 1;
  uint64_t decisiones = 0;
  if (Refinamiento(info)) {
    const int nuevo = 1 << info.Al;
    for (uint64_t m = en_banda; m; m &= m - 1) {
      const int i = std::countr_zero(m);
      ultimo = std::max<int>(ultimo, zigzag[size_t(i)]);
      decisiones += (bloque[i] == nuevo || bloque[i] == -nuevo) ? 2 : 0;
    }
    return decisiones + 2 * uint64_t(ultimo - cuenta.desde + 2);
  }
  for (uint64_t m = en_banda; m; m &= m - 1) {
    const int i = std::countr_zero(m);
    ultimo = std::max<int>(ultimo, zigzag[size_t(i)]);
    decisiones += 2 + Decisiones_Magnitud(bloque[i]);
  }
  return decisiones + uint64_t(ultimo - cuenta.desde + 2);
}

// A first pass of successive approximation (a progressive scan's first look at its coefficients,
// of their bits from Al up) stores each value shifted up by Al into 16 bits, which drops the bits
// of a large value that its decisions went over. The decoder then runs with Al at 0 and stores
// every value whole, for the count, which shifts them as the decoder would have. The decoder
// writes only the places where it decodes a value (a nonzero one, always): a place of the band
// that held a value before (a scan sent again) is cleared first, so that what is there afterwards
// tells what was written, and given its value back when nothing was.
bool Primera_Desplazada(const jpeg_decompress_struct& info) {
  return info.progressive_mode && info.Ah == 0 && info.Al != 0;
}

JCOEF Desplazado(JCOEF valor, int bit) { return JCOEF(uint16_t(unsigned(uint16_t(valor)) << bit)); }

// The Huffman symbols a block of the scan can take: one at each place of its band.
uint64_t Simbolos_Bloque(const jpeg_decompress_struct& info) {
  return uint64_t(std::max(0, Ultimo(info) - Primero(info) + 1));
}

// A restart marker read: the Huffman decoder takes the data after it again (libjpeg clears its
// out-of-data state) unless the marker reader was left against another marker.
boolean Reiniciar_Contando(j_decompress_ptr info) {
  Trabajo_JPEG& cuenta = Cuenta(info);
  const boolean hecho = cuenta.leer_reinicio(info);
  if (hecho && info->unread_marker == 0) cuenta.reanudada = true;
  return hecho;
}

// A Huffman MCU: decoded by libjpeg, then charged for the symbols of its blocks when its data ran
// out in it (libjpeg decodes the rest of it from zero bits); an MCU after that one in the same
// interval is left as it is, and costs only its visit.
boolean Decodificar_Huffman(Trabajo_JPEG& cuenta, j_decompress_ptr info, JBLOCKROW* mcu) {
  const bool sin_datos = info->entropy->insufficient_data;
  cuenta.reanudada = false;
  const boolean hecho = cuenta.decodificar_mcu(info, mcu);
  if (info->entropy->insufficient_data && (!sin_datos || cuenta.reanudada)) {
    cuenta.Sumar(Pieza_JPEG::Simbolo_Relleno, uint64_t(info->blocks_in_MCU) * Simbolos_Bloque(*info));
    if (cuenta.trabajo > MAXIMO_TRABAJO_JPEG) Parar(info, Exceso::Trabajo);
  }
  return hecho;
}

// Stands in for libjpeg's block decoder: decodes an MCU with it, then counts what that took:
// arithmetic coding's decisions, or Huffman symbols decoded past the data. (libjpeg hands it no
// blocks only when told to skip rows, which the reader never does: such a call is not counted.)
boolean Decodificar_Contando(j_decompress_ptr info, JBLOCKROW* mcu) {
  Trabajo_JPEG& cuenta = Cuenta(info);
  if (!mcu) return cuenta.decodificar_mcu(info, mcu);
  if (!info->arith_code) return Decodificar_Huffman(cuenta, info, mcu);
  // The decoder's DC prediction starts again at each restart interval.
  if (info->restart_interval != 0 && cuenta.mcu % info->restart_interval == 0)
    std::fill(std::begin(cuenta.dc_anterior), std::end(cuenta.dc_anterior), 0);
  ++cuenta.mcu;
  const bool dc = Primero(*info) == 0, ac = cuenta.banda != 0;
  const int bit = Primera_Desplazada(*info) ? info->Al : 0;
  // An AC scan has one block an MCU.
  uint64_t tenidos = 0;
  JCOEF antes[DCTSIZE2];
  if (bit != 0 && ac) {
    JCOEF* bloque = mcu[0][0];
    tenidos = No_Nulos(bloque) & cuenta.banda;
    for (uint64_t m = tenidos; m; m &= m - 1) {
      const int i = std::countr_zero(m);
      antes[i] = bloque[i];
      bloque[i] = 0;
    }
  }
  info->Al -= bit;
  const boolean hecho = cuenta.decodificar_mcu(info, mcu);
  info->Al += bit;
  uint64_t decisiones = 0;
  for (int b = 0; b < info->blocks_in_MCU; ++b) {
    JCOEF* bloque = mcu[b][0];
    if (dc && Refinamiento(*info)) {
      decisiones += 1;
    } else if (dc) {
      int& anterior = cuenta.dc_anterior[info->MCU_membership[b]];
      decisiones += Decisiones_DC(int16_t(bloque[0] - anterior));
      anterior = bloque[0];
      if (bit != 0) bloque[0] = Desplazado(bloque[0], bit);
    }
    if (!ac) continue;
    const uint64_t escritos = No_Nulos(bloque) & cuenta.banda;
    decisiones += Decisiones_AC(cuenta, *info, bloque, escritos);
    if (bit == 0) continue;
    for (uint64_t m = tenidos & ~escritos; m; m &= m - 1) {
      const int i = std::countr_zero(m);
      bloque[i] = antes[i];
    }
    for (uint64_t m = escritos; m; m &= m - 1) {
      const int i = std::countr_zero(m);
      bloque[i] = Desplazado(bloque[i], bit);
    }
  }
  cuenta.Sumar(Refinamiento(*info) ? Pieza_JPEG::Decision_Refino : Pieza_JPEG::Decision, decisiones);
  if (cuenta.trabajo > MAXIMO_TRABAJO_JPEG) Parar(info, Exceso::Trabajo);
  return hecho;
}

// The kind of a scan's block visits.
Pieza_JPEG Visita(const jpeg_decompress_struct& info) {
  const bool dc = Primero(info) == 0, refino = Refinamiento(info);
  if (!info.progressive_mode)
    return info.arith_code ? Pieza_JPEG::Visita_Aritmetica_Secuencial : Pieza_JPEG::Visita_Huffman_Secuencial;
  if (!info.arith_code)
    return dc ? (refino ? Pieza_JPEG::Visita_Huffman_DC_Refino : Pieza_JPEG::Visita_Huffman_DC)
              : (refino ? Pieza_JPEG::Visita_Huffman_AC_Refino : Pieza_JPEG::Visita_Huffman_AC);
  if (dc) return refino ? Pieza_JPEG::Visita_Aritmetica_DC_Refino : Pieza_JPEG::Visita_Aritmetica_DC;
  if (refino) return Pieza_JPEG::Visita_Aritmetica_AC_Refino;
  return info.Al != 0 ? Pieza_JPEG::Visita_Aritmetica_AC_Desplazada : Pieza_JPEG::Visita_Aritmetica_AC;
}

// A scan just begun: its visits and restart intervals priced before any of its blocks is read.
void Empezar_Pasada(Trabajo_JPEG& cuenta, jpeg_decompress_struct& info) {
  cuenta.pasada = info.input_scan_number;
  if (cuenta.pasada > MAXIMO_PASADAS_JPEG) Parar(&info, Exceso::Pasadas);
  const uint64_t bloques = Bloques_Pasada(info);
  cuenta.Sumar(Visita(info), bloques);
  // A refinement looks at every place of its band in every block, and goes down from the band's
  // end to the block's last nonzero place whatever the band.
  if (info.progressive_mode && Refinamiento(info) && info.Ss != 0)
    cuenta.Sumar(Pieza_JPEG::Lugar_Refino, bloques * uint64_t(std::max(0, info.Se)));
  const uint64_t filas = info.comps_in_scan == 1 ? info.cur_comp_info[0]->height_in_blocks : info.MCU_rows_in_scan;
  cuenta.Sumar(Pieza_JPEG::Fila_Pasada, filas);
  if (info.restart_interval != 0) {
    const uint64_t mcus = info.comps_in_scan == 1 ? bloques : uint64_t(info.MCUs_per_row) * info.MCU_rows_in_scan;
    cuenta.Sumar(Pieza_JPEG::Reinicio, (mcus + info.restart_interval - 1) / info.restart_interval);
  }
  if (cuenta.trabajo > MAXIMO_TRABAJO_JPEG) Parar(&info, Exceso::Trabajo);
  if (!info.arith_code) return;
  cuenta.mcu = 0;
  std::fill(std::begin(cuenta.dc_anterior), std::end(cuenta.dc_anterior), 0);
  cuenta.desde = std::max(Primero(info), 1);
  cuenta.banda = 0;
  for (int k = cuenta.desde; k <= std::min(Ultimo(info), DCTSIZE2 - 1); ++k)
    cuenta.banda |= uint64_t{1} << jpeg_natural_order[k];
}

// libjpeg calls the monitor before each row of blocks it takes in, and before each row it puts
// out; a scan's start has set up its block decoder by then, which the count then stands in for.
void Vigilar_Filas(j_common_ptr comun) {
  auto& info = *reinterpret_cast<j_decompress_ptr>(comun);
  Trabajo_JPEG& cuenta = Cuenta(&info);
  if (info.input_scan_number != cuenta.pasada) Empezar_Pasada(cuenta, info);
  if (info.entropy->decode_mcu != Decodificar_Contando) {
    cuenta.decodificar_mcu = info.entropy->decode_mcu;
    info.entropy->decode_mcu = Decodificar_Contando;
  }
}

bool Es_Marca_Trama(int codigo) {
  return codigo >= 0xC0 && codigo <= 0xCF && codigo != 0xC4 && codigo != 0xC8 && codigo != 0xCC;
}

}  // namespace

bool Proceso_Contado(const unsigned char* datos, size_t tam) {
  if (tam < 2 || datos[0] != 0xFF || datos[1] != 0xD8) return true;
  size_t p = 2;
  for (;;) {
    // libjpeg skips what stands between segments up to a marker, and any fill bytes before its
    // code; FF 00 is no marker.
    while (p < tam && datos[p] != 0xFF) ++p;
    while (p < tam && datos[p] == 0xFF) ++p;
    if (p >= tam) return true;
    const int codigo = datos[p++];
    if (codigo == 0x00 || codigo == 0x01 || codigo == 0xD8 || (codigo >= 0xD0 && codigo <= 0xD7)) continue;
    if (Es_Marca_Trama(codigo)) return codigo == 0xC0 || codigo == 0xC1 || codigo == 0xC2 || codigo == 0xC9 || codigo == 0xCA;
    // A scan or the end before any frame is refused by libjpeg itself.
    if (codigo == 0xDA || codigo == 0xD9 || p + 2 > tam) return true;
    p += size_t(datos[p]) << 8 | datos[p + 1];
  }
}

uint64_t Precio_JPEG(Pieza_JPEG pieza) {
  // Measured over pictures larger than the processor's caches, where a visit waits for the memory.
  static constexpr std::array<uint64_t, size_t(Pieza_JPEG::Cuantas)> precios = {
      10'000,   // Visita_Huffman_Secuencial
      13'000,   // Visita_Huffman_DC
      13'000,   // Visita_Huffman_DC_Refino
      16'000,   // Visita_Huffman_AC
      16'000,   // Visita_Huffman_AC_Refino
      24'000,   // Visita_Aritmetica_Secuencial
      24'000,   // Visita_Aritmetica_DC
      38'000,   // Visita_Aritmetica_DC_Refino
      26'000,   // Visita_Aritmetica_AC: the count reads the block the decoder may not have touched
      26'000,   // Visita_Aritmetica_AC_Desplazada
      35'000,   // Visita_Aritmetica_AC_Refino
      400,      // Lugar_Refino
      300'000,  // Fila_Pasada
      60'000,   // Reinicio: the decoder's statistics cleared, the marker sought
      5'500,    // Decision: each bit of a magnitude, each zero before a value
      4'200,    // Decision_Refino
      20'000,   // Simbolo_Relleno: a code of 16 bits looked up bit by bit, 15 bits more after it
      6'000,    // Byte_Coeficientes: zeroed by libjpeg, paged in by the kernel
      40'000,   // Bloque_Salida
      1'000,    // Muestra_Salida
      7'000,    // Pixel_Salida
      45'000,   // Pixel_Reducido
  };
  return precios[size_t(pieza)];
}

void Trabajo_JPEG::Vigilar(jpeg_decompress_struct& info, int octavos) {
  info.scale_num = JDIMENSION(octavos);
  info.scale_denom = 8;
  jpeg_calc_output_dimensions(&info);
  uint64_t bloques = 0, muestras = 0;
  for (int c = 0; c < info.num_components; ++c) {
    const jpeg_component_info& comp = info.comp_info[c];
    const uint64_t suyos = uint64_t(comp.width_in_blocks) * comp.height_in_blocks;
    bloques += suyos;
    muestras += suyos * uint64_t(comp.DCT_scaled_size) * uint64_t(comp.DCT_scaled_size);
  }
  if (jpeg_has_multiple_scans(&info)) Sumar(Pieza_JPEG::Byte_Coeficientes, bloques * sizeof(JBLOCK));
  Sumar(Pieza_JPEG::Bloque_Salida, bloques);
  Sumar(Pieza_JPEG::Muestra_Salida, muestras);
  const uint64_t pixeles = uint64_t(info.output_width) * info.output_height;
  Sumar(Pieza_JPEG::Pixel_Salida, pixeles);
  Sumar(Pieza_JPEG::Pixel_Reducido, pixeles);
  base.progress_monitor = Vigilar_Filas;
  info.progress = &base;
  leer_reinicio = info.marker->read_restart_marker;
  info.marker->read_restart_marker = Reiniciar_Contando;
  if (trabajo > MAXIMO_TRABAJO_JPEG) Parar(&info, Exceso::Trabajo);
}
