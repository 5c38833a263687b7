/*
 * Generates a sweep of synthetic photographs and codes each with libjpeg at the highest quality
 * whose file fits a size limit. Fotos_Barrido lists every combination of size, coding, scan
 * script, sampling and content. JPEG_Foto_Al_Limite first searches for a quality on a piece of the
 * picture, then steps the quality of the whole picture up or down. Codificar draws each row with
 * Fila, which layers value noise from Sumar_Ruido (hashed by Mezcla) under per-sample grain, and
 * feeds the rows to the encoder under the script built by Script. The grain state runs on from row
 * to row, so a piece's pixels depend on where it starts.
 */
#include "Barrido_Fotos.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

namespace {

// The deepest successive approximation the encoders take for 8-bit samples.
constexpr int AL_CODIFICADOR = 10;

// Scrambles the bits of x by alternating xor-shifts and multiplications, so neighbouring lattice
// coordinates give unrelated values.
uint32_t Mezcla(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  x *= 0x846ca68bu;
  x ^= x >> 16;
  return x;
}

// Value noise of period `p` pixels, from -1 to 1, along row y from column x0: random values at a
// lattice, smoothly between. Adds `amplitud` times it to each sample of `fila`.
void Sumar_Ruido(std::vector<float>& fila, int x0, int y, int p, uint32_t semilla, float amplitud) {
  // Example with p = 4 and y = 6: yi = 1 and fy = 0.5, which stays 0.5 after smoothing, so each
  // column's value lies halfway between lattice rows 1 and 2.
  const int yi = y / p;
  float fy = float(y % p) / float(p);
  // Smoothstep brings the blend's slope to zero at the lattice rows, so no creases show along
  // them.
  fy = fy * fy * (3 - 2 * fy);
  const auto v = [&](int a, int b) {
    // The low 16 bits of the hash map 0 to -1 and 65535 to 1.
    return float(Mezcla(uint32_t(a) * 73856093u ^ uint32_t(b) * 19349663u ^ semilla) & 0xFFFF) / 32767.5f - 1.0f;
  };
  // The lattice's value down the row at column a.
  const auto columna = [&](int a) { return v(a, yi) + (v(a, yi + 1) - v(a, yi)) * fy; };
  int a = x0 / p;
  float izquierda = columna(a), derecha = columna(a + 1);
  for (int x = x0; x < x0 + int(fila.size()); ++x) {
    // Lattice columns are crossed from left to right, so the old right value becomes the new left
    // one and only one new column is computed per period.
    if (x / p != a) {
      a = x / p;
      izquierda = derecha;
      derecha = columna(a + 1);
    }
    float fx = float(x % p) / float(p);
    fx = fx * fx * (3 - 2 * fx);
    fila[size_t(x - x0)] += amplitud * (izquierda + (derecha - izquierda) * fx);
  }
}

// Row y of component c of the photograph, `ancho` samples from column x0; `grano` is the
// sensor's grain, drawn sample by sample.
void Fila(Contenido_Foto contenido, int x0, int y, int c, const Foto_Codificador& f, std::vector<float>& fila,
          uint32_t& grano) {
  // The row must start at zero because Sumar_Ruido adds into it.
  std::fill(fila.begin(), fila.end(), 0.0f);
  if (contenido == Contenido_Foto::Natural) {
    float amplitud = 60;
    // Ten octaves, with periods from 1024 down to 2, start at amplitude 60 and each takes 0.62 of
    // the previous one's amplitude.
    for (int p = 1024; p >= 2; p /= 2, amplitud *= 0.62f) Sumar_Ruido(fila, x0, y, p, 17u * uint32_t(c) + uint32_t(p), amplitud);
  } else if (contenido == Contenido_Foto::Textura_Fina) {
    // Fine texture uses only four short periods, each at the same amplitude of 22.
    for (int p : {16, 8, 4, 2}) Sumar_Ruido(fila, x0, y, p, 31u * uint32_t(c) + uint32_t(p), 22);
  }
  for (size_t i = 0; i < fila.size(); ++i) {
    const int x = x0 + int(i);
    // One linear congruential step is taken per sample and component. Because the state runs on
    // across components and rows, the grain depends on the order in which samples are drawn.
    grano = grano * 1103515245u + 12345u;
    // g lies in -128..128.
    const int g = int((grano >> 16) % 257u) - 128;
    int valor = 0;
    switch (contenido) {
      // Flat content is a diagonal gradient of about 120 levels starting at 60, shifted by 30 per
      // component, with grain of at most 3 levels.
      case Contenido_Foto::Liso: valor = 60 + (x + y) * 120 / (f.ancho + f.alto) + 30 * c + g / 40; break;
      case Contenido_Foto::Foto: {
        const int fondo = (x + y) * 120 / (f.ancho + f.alto) + 40 * c;
        // Short repeating stripes plus larger xor blocks put edges inside and across the 8 x 8
        // blocks.
        const int textura = ((x / 7 + y / 5) % 9) * 3 + ((x / 31) ^ (y / 23)) % 5 * 4;
        valor = fondo + textura + (g + 128) * 17 / 257;
        break;
      }
      case Contenido_Foto::Natural: valor = 128 + int(fila[i]) + g / 12; break;
      case Contenido_Foto::Granulado: valor = 128 + (x - y) * 60 / (f.ancho + f.alto) + 20 * c + g * 40 / 128; break;
      case Contenido_Foto::Textura_Fina: valor = 128 + int(fila[i]) + g / 10; break;
    }
    // Whatever the content, each sample ends clamped to 0..255 and is written back over the noise
    // it came from.
    fila[i] = float(std::clamp(valor, 0, 255));
  }
}

// The script of scans, or none for the encoder's own.
std::vector<jpeg_scan_info> Script(Guion_Foto guion, int componentes) {
  std::vector<jpeg_scan_info> script;
  const auto dc = [&](int ah, int al) { return Pasada_DC_JPEG(componentes, ah, al); };
  const bool escalera = guion == Guion_Foto::DC_Escalera || guion == Guion_Foto::Ambos;
  const bool ac_profundo = guion == Guion_Foto::AC_Profundo || guion == Guion_Foto::Ambos;
  switch (guion) {
    case Guion_Foto::Secuencial:
    // Baseline needs no script, and the progressive case uses libjpeg's own progression, which
    // Codificar sets with jpeg_simple_progression.
    case Guion_Foto::Progresivo: return {};
    default: break;
  }
  // A single DC first scan covers all components. Its low bits are held back to AL_CODIFICADOR
  // when the DC bits are refined later.
  script.push_back(dc(0, escalera ? AL_CODIFICADOR : 0));
  // Each AC scan takes one component, as JPEG requires for progressive AC scans.
  for (int c = 0; c < componentes; ++c) script.push_back(Pasada_JPEG({c}, 1, 63, 0, ac_profundo ? AL_CODIFICADOR : 0));
  // Each refinement lowers the point transform by one, from 10 to 0, for every component. With
  // both AC and DC refined, 3 components give 1 + 3 + 30 + 10 = 44 scans, and grey gives 22.
  if (ac_profundo)
    for (int ah = AL_CODIFICADOR; ah >= 1; --ah)
      for (int c = 0; c < componentes; ++c) script.push_back(Pasada_JPEG({c}, 1, 63, ah, ah - 1));
  if (escalera)
    for (int ah = AL_CODIFICADOR; ah >= 1; --ah) script.push_back(dc(ah, ah - 1));
  return script;
}

// A piece of the photograph (`ancho` x `alto` from (x0, y0)), coded as the whole is.
std::string Codificar(const Foto_Codificador& f, int calidad, int x0, int y0, int ancho, int alto) {
  const int componentes = f.muestreo == Muestreo::Gris ? 1 : 3;
  const std::vector<jpeg_scan_info> script = Script(f.guion, componentes);
  // The encoder takes interleaved samples, while Fila draws one component at a time into canales.
  std::vector<JSAMPLE> fila(size_t(ancho) * size_t(componentes));
  std::vector<std::vector<float>> canales(size_t(componentes), std::vector<float>(static_cast<size_t>(ancho)));
  // The grain of a piece is drawn afresh: only its amount counts.
  uint32_t grano = 2024u + uint32_t(y0) * 7u + uint32_t(x0);
  return JPEG_En_Memoria(ancho, alto, componentes, componentes == 1 ? JCS_GRAYSCALE : JCS_RGB,
                         [&](jpeg_compress_struct& info) {
                           // force_baseline TRUE keeps the quantization values within 8 bits.
                           jpeg_set_quality(&info, calidad, TRUE);
                           Poner_Muestreo(info, f.muestreo);
                           info.arith_code = f.aritmetico ? TRUE : FALSE;
                           // Huffman tables are optimized for each image, while arithmetic coding
                           // has no tables to optimize.
                           info.optimize_coding = f.aritmetico ? FALSE : TRUE;
                           info.restart_interval = unsigned(f.reinicio);
                           if (f.guion == Guion_Foto::Progresivo) jpeg_simple_progression(&info);
                           // A custom script replaces whatever jpeg_simple_progression set.
                           // scan_info points into script, which lives until Codificar returns.
                           if (!script.empty()) {
                             info.scan_info = script.data();
                             info.num_scans = int(script.size());
                           }
                           // Every parameter is set before jpeg_start_compress, after which
                           // libjpeg works from them.
                           jpeg_start_compress(&info, TRUE);
                           while (info.next_scanline < info.image_height) {
                             // Rows are numbered from y0 so that a piece draws the same content as
                             // the whole picture at the same coordinates; only the grain differs.
                             const int y = y0 + int(info.next_scanline);
                             for (int c = 0; c < componentes; ++c)
                               Fila(f.contenido, x0, y, c, f, canales[size_t(c)], grano);
                             for (int x = 0; x < ancho; ++x)
                               for (int c = 0; c < componentes; ++c)
                                 fila[size_t(x) * size_t(componentes) + size_t(c)] =
                                     JSAMPLE(canales[size_t(c)][size_t(x)]);
                             JSAMPROW p = fila.data();
                             jpeg_write_scanlines(&info, &p, 1);
                           }
                         });
}

}  // namespace

std::string Foto_Codificador::Nombre() const {
  static const char* contenidos[] = {"flat", "photo", "natural", "grainy", "fine texture"};
  static const char* muestreos[] = {"grey", "4:2:0", "4:2:2", "4:4:4"};
  static const char* guiones[] = {"baseline", "progressive", "AC bits", "DC bits", "AC+DC bits"};
  char texto[120];
  std::snprintf(texto, sizeof texto, "%s %s %s %s %dx%d", contenidos[int(contenido)], muestreos[int(muestreo)],
                guiones[int(guion)], aritmetico ? "arith" : "huff", ancho, alto);
  // The restart interval is named only when it is nonzero.
  return reinicio == 0 ? std::string(texto) : std::string(texto) + " rst" + std::to_string(reinicio);
}

std::string JPEG_Foto(const Foto_Codificador& foto, int calidad) {
  return Codificar(foto, calidad, 0, 0, foto.ancho, foto.alto);
}

Foto_Limite JPEG_Foto_Al_Limite(const Foto_Codificador& f, size_t limite) {
  // The quality is sought on a piece of an eighth of the picture, whose content is like the
  // whole's, then the whole is coded and stepped down or up to the limit.
  const int ancho = f.ancho / 4 / 16 * 16, alto = f.alto / 2 / 16 * 16;
  const double escala = double(f.ancho) * f.alto / (double(ancho) * alto);
  int desde = 1, hasta = 100;
  // Binary search for the largest quality whose scaled piece size stays within 98.5% of the limit.
  // Taking the upper midpoint keeps the loop moving when desde becomes q.
  while (desde < hasta) {
    const int q = (desde + hasta + 1) / 2;
    if (double(Codificar(f, q, f.ancho / 3, f.alto / 4, ancho, alto).size()) * escala <= double(limite) * 0.985)
      desde = q;
    else
      hasta = q - 1;
  }
  Foto_Limite r{desde, JPEG_Foto(f, desde)};
  while (r.jpeg.size() > limite && r.calidad > 1) r.jpeg = JPEG_Foto(f, --r.calidad);
  // The quality is then raised while the next step still fits, so it stops at 100 or at a quality
  // whose next step up is over the limit.
  while (r.calidad < 100) {
    std::string mas = JPEG_Foto(f, r.calidad + 1);
    if (mas.size() > limite) break;
    r = {r.calidad + 1, std::move(mas)};
  }
  return r;
}

// 2 sizes x 2 codings x 5 scripts x 4 samplings x 5 contents give 400 photographs. Within each
// size and coding, the script refining both AC and DC bits comes first.
std::vector<Foto_Codificador> Fotos_Barrido() {
  std::vector<Foto_Codificador> fotos;
  for (const auto& [ancho, alto] : {std::pair{6912, 4608}, std::pair{5792, 5792}})
    for (bool aritmetico : {true, false})
      for (Guion_Foto guion : {Guion_Foto::Ambos, Guion_Foto::AC_Profundo, Guion_Foto::DC_Escalera,
                               Guion_Foto::Progresivo, Guion_Foto::Secuencial})
        for (Muestreo muestreo : {Muestreo::Color_444, Muestreo::Color_422, Muestreo::Color_420, Muestreo::Gris})
          for (Contenido_Foto contenido : {Contenido_Foto::Granulado, Contenido_Foto::Natural, Contenido_Foto::Foto,
                                           Contenido_Foto::Textura_Fina, Contenido_Foto::Liso})
            fotos.push_back({contenido, muestreo, guion, aritmetico, ancho, alto});
  return fotos;
}
