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

// A scan's blocks, and the visits a Huffman decoder makes of them: an AC refinement scan looks at
// every coefficient of its band in every block, at about eight times a plain visit's cost.
uint64_t Bloques_Pasada(const jpeg_decompress_struct& info) {
  uint64_t bloques = 0;
  for (int c = 0; c < info.comps_in_scan; ++c)
    bloques += uint64_t(info.cur_comp_info[c]->width_in_blocks) * info.cur_comp_info[c]->height_in_blocks;
  return bloques;
}
uint64_t Visitas_Refinamiento(const jpeg_decompress_struct& info) {
  return Refinamiento(info) && info.Ss != 0 ? 1 + uint64_t(std::max(0, info.Se - info.Ss + 1)) / 8 : 1;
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
// every value whole, for the count, which shifts them as the decoder would have; the places of
// the band it writes no value to (a nonzero one, always) keep what they held.
bool Primera_Desplazada(const jpeg_decompress_struct& info) {
  return info.progressive_mode && info.Ah == 0 && info.Al != 0;
}

JCOEF Desplazado(JCOEF valor, int bit) { return JCOEF(uint16_t(unsigned(uint16_t(valor)) << bit)); }

// Stands in for libjpeg's block decoder of an arithmetic-coded picture: decodes an MCU with it,
// then counts what that took. (libjpeg hands it no blocks only when told to skip rows, which the
// reader never does: such a call is not counted.)
boolean Decodificar_Contando(j_decompress_ptr info, JBLOCKROW* mcu) {
  Trabajo_JPEG& cuenta = Cuenta(info);
  if (!mcu) return cuenta.decodificar_mcu(info, mcu);
  // The decoder's DC prediction starts again at each restart interval.
  if (info->restart_interval != 0 && cuenta.mcu % info->restart_interval == 0)
    std::fill(std::begin(cuenta.dc_anterior), std::end(cuenta.dc_anterior), 0);
  ++cuenta.mcu;
  const bool dc = Primero(*info) == 0, ac = cuenta.banda != 0;
  const int bit = Primera_Desplazada(*info) ? info->Al : 0;
  JCOEF antes[DCTSIZE2];
  if (bit != 0 && ac) {
    // An AC scan has one block an MCU.
    std::copy(mcu[0][0], mcu[0][0] + DCTSIZE2, antes);
    for (uint64_t m = cuenta.banda; m; m &= m - 1) mcu[0][0][std::countr_zero(m)] = 0;
  }
  info->Al -= bit;
  const boolean hecho = cuenta.decodificar_mcu(info, mcu);
  info->Al += bit;
  for (int b = 0; b < info->blocks_in_MCU; ++b) {
    JCOEF* bloque = mcu[b][0];
    if (dc && Refinamiento(*info)) {
      cuenta.trabajo += 1;
    } else if (dc) {
      int& anterior = cuenta.dc_anterior[info->MCU_membership[b]];
      cuenta.trabajo += Decisiones_DC(int16_t(bloque[0] - anterior));
      anterior = bloque[0];
      if (bit != 0) bloque[0] = Desplazado(bloque[0], bit);
    }
    if (!ac) continue;
    const uint64_t escritos = No_Nulos(bloque) & cuenta.banda;
    cuenta.trabajo += Decisiones_AC(cuenta, *info, bloque, escritos);
    if (bit == 0) continue;
    for (int i = 0; i < DCTSIZE2; ++i)
      if (bloque[i] == 0) bloque[i] = antes[i];
    for (uint64_t m = escritos; m; m &= m - 1) {
      const int i = std::countr_zero(m);
      bloque[i] = Desplazado(bloque[i], bit);
    }
  }
  if (cuenta.trabajo > MAXIMO_TRABAJO_ARITMETICO) Parar(info, Exceso::Trabajo);
  return hecho;
}

// A scan just begun: counted, with its visits, before any of its blocks is read.
void Empezar_Pasada(Trabajo_JPEG& cuenta, jpeg_decompress_struct& info) {
  cuenta.pasada = info.input_scan_number;
  if (cuenta.pasada > MAXIMO_PASADAS_JPEG) Parar(&info, Exceso::Pasadas);
  if (!info.arith_code) {
    cuenta.trabajo += Bloques_Pasada(info) * Visitas_Refinamiento(info);
    if (cuenta.trabajo > MAXIMO_TRABAJO_JPEG) Parar(&info, Exceso::Trabajo);
    return;
  }
  cuenta.mcu = 0;
  std::fill(std::begin(cuenta.dc_anterior), std::end(cuenta.dc_anterior), 0);
  cuenta.desde = std::max(Primero(info), 1);
  cuenta.banda = 0;
  for (int k = cuenta.desde; k <= std::min(Ultimo(info), DCTSIZE2 - 1); ++k)
    cuenta.banda |= uint64_t{1} << jpeg_natural_order[k];
  cuenta.trabajo += Bloques_Pasada(info) * Visitas_Refinamiento(info) * DECISIONES_VISITA;
  if (cuenta.trabajo > MAXIMO_TRABAJO_ARITMETICO) Parar(&info, Exceso::Trabajo);
}

// libjpeg calls the monitor before each row of blocks it takes in, and before each row it puts
// out; a scan's start has set up its block decoder by then, which the count then stands in for.
void Vigilar_Filas(j_common_ptr comun) {
  auto& info = *reinterpret_cast<j_decompress_ptr>(comun);
  Trabajo_JPEG& cuenta = Cuenta(&info);
  if (info.input_scan_number != cuenta.pasada) Empezar_Pasada(cuenta, info);
  if (info.arith_code && info.entropy->decode_mcu != Decodificar_Contando) {
    cuenta.decodificar_mcu = info.entropy->decode_mcu;
    info.entropy->decode_mcu = Decodificar_Contando;
  }
}

}  // namespace

void Trabajo_JPEG::Vigilar(jpeg_decompress_struct& info) {
  // A Huffman-coded picture of one scan works in proportion to its bytes.
  if (!info.arith_code && !jpeg_has_multiple_scans(&info)) return;
  base.progress_monitor = Vigilar_Filas;
  info.progress = &base;
}
