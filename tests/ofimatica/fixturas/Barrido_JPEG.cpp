#include "Barrido_JPEG.h"

#include "Imagenes_Prueba.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <tuple>
// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

namespace {

// The deepest successive approximation each kind of scan may state: libjpeg decodes bits up to 13.
constexpr int AL_MAXIMO = 13;

// The scan header at `cabecera` with its bits set to `ah` and `al`: the last byte of the segment.
void Poner_Bits(std::string& jpeg, size_t cabecera, int ah, int al) {
  const size_t largo = size_t(uint8_t(jpeg[cabecera + 2])) << 8 | uint8_t(jpeg[cabecera + 3]);
  jpeg[cabecera + 2 + largo - 1] = char(ah << 4 | al);
}

jpeg_scan_info Pasada(std::initializer_list<int> componentes, int ss, int se, int ah, int al) {
  jpeg_scan_info s{};
  s.comps_in_scan = int(componentes.size());
  int k = 0;
  for (int c : componentes) s.component_index[k++] = c;
  s.Ss = ss;
  s.Se = se;
  s.Ah = ah;
  s.Al = al;
  return s;
}

}  // namespace

std::string Forma_JPEG::Nombre() const {
  static const char* clases[] = {"DC first", "DC refine", "AC first", "AC refine"};
  static const char* datos_[] = {"no data", "full", "last"};
  char texto[160];
  std::snprintf(texto, sizeof texto, "%s %s Al%s rst%d c%d %s %dx%d", clases[int(clase)], aritmetico ? "arith" : "huff",
                al_maximo ? "max" : "0", reinicio, componentes, datos_[int(datos)], ancho, alto);
  return texto;
}

std::string JPEG_Forma(const Forma_JPEG& f, size_t maximo_bytes, int maximo_pasadas) {
  const int n = f.componentes;
  std::vector<jpeg_scan_info> script;
  std::vector<int> todas;
  const auto dc = [&](int ah, int al) {
    jpeg_scan_info s = Pasada({}, 0, 0, ah, al);
    s.comps_in_scan = n;
    for (int c = 0; c < n; ++c) s.component_index[c] = c;
    return s;
  };
  // The scans sent once, then the group that repeats.
  size_t grupo = 0;
  switch (f.clase) {
    case Clase_Pasada::DC_Primera:
      script = {dc(0, 0)};
      break;
    case Clase_Pasada::DC_Refino:
      script = {dc(0, 1), dc(1, 0)};
      grupo = 1;
      break;
    case Clase_Pasada::AC_Primera:
      script = {dc(0, 0)};
      grupo = 1;
      for (int c = 0; c < n; ++c) script.push_back(Pasada({c}, 1, 63, 0, 0));
      break;
    case Clase_Pasada::AC_Refino:
      script = {dc(0, 0)};
      for (int c = 0; c < n; ++c) script.push_back(Pasada({c}, 1, 63, 0, 1));
      grupo = script.size();
      for (int c = 0; c < n; ++c) script.push_back(Pasada({c}, 1, 63, 1, 0));
      break;
  }
  const bool refino = f.clase == Clase_Pasada::DC_Refino || f.clase == Clase_Pasada::AC_Refino;
  // Large values within what each coding takes: Huffman codes an AC value of 10 bits at most.
  const int ac = f.aritmetico ? 16383 : 1023;
  const std::string jpeg = JPEG_Desde_Coeficientes(
      f.ancho, f.alto, n, f.aritmetico, f.reinicio, script, [&](int, JDIMENSION x, JDIMENSION y, JCOEF* b) {
        const int signo = (x + y) % 2 ? -1 : 1;
        switch (f.datos) {
          case Datos_Pasada::Ninguno: break;
          case Datos_Pasada::Plenos:
            b[0] = JCOEF(signo * 1001);
            for (int k = 1; k < DCTSIZE2; ++k) b[k] = JCOEF(signo * ac);
            break;
          case Datos_Pasada::Ultimo: b[DCTSIZE2 - 1] = JCOEF(refino ? 3 : 1); break;
        }
      });
  const Partes_JPEG partes = Partir_JPEG(jpeg);
  std::string salida = jpeg.substr(0, partes.pasadas[grupo].inicio);
  if (salida.size() + 2 > maximo_bytes) {
    salida.resize(maximo_bytes - 2);
    return salida + "\xFF\xD9";
  }
  int pasadas = int(grupo);
  // The group's scans, with their data or without; the tables a scan needs come with it the
  // first time.
  for (int vuelta = 0; pasadas < maximo_pasadas; ++vuelta) {
    for (size_t i = grupo; i < partes.pasadas.size() && pasadas < maximo_pasadas; ++i, ++pasadas) {
      const auto& u = partes.pasadas[i];
      const bool con_datos = f.datos != Datos_Pasada::Ninguno;
      const size_t desde = vuelta == 0 ? u.inicio : u.cabecera;
      const size_t cabecera = salida.size() + (u.cabecera - desde);
      if (salida.size() + (u.datos - desde) + 2 > maximo_bytes) return salida + "\xFF\xD9";
      salida += jpeg.substr(desde, (con_datos ? u.fin : u.datos) - desde);
      if (f.al_maximo) Poner_Bits(salida, cabecera, refino ? AL_MAXIMO : 0, refino ? AL_MAXIMO - 1 : AL_MAXIMO);
      if (salida.size() + 2 > maximo_bytes) {
        salida.resize(maximo_bytes - 2);
        return salida + "\xFF\xD9";
      }
    }
  }
  return salida + "\xFF\xD9";
}

std::vector<Forma_JPEG> Formas_Barrido(int ancho, int alto) {
  std::vector<Forma_JPEG> formas;
  for (Clase_Pasada clase :
       {Clase_Pasada::DC_Primera, Clase_Pasada::DC_Refino, Clase_Pasada::AC_Primera, Clase_Pasada::AC_Refino})
    for (bool aritmetico : {true, false})
      for (bool al_maximo : {false, true})
        for (int reinicio : {0, 1})
          for (int componentes : {1, 3, 4})
            for (Datos_Pasada datos : {Datos_Pasada::Ninguno, Datos_Pasada::Plenos, Datos_Pasada::Ultimo}) {
              const bool dc = clase == Clase_Pasada::DC_Primera || clase == Clase_Pasada::DC_Refino;
              if (dc && datos == Datos_Pasada::Ultimo) continue;
              formas.push_back({clase, aritmetico, al_maximo, reinicio, componentes, datos, ancho, alto});
            }
  return formas;
}

std::string JPEG_Proporcion_Extrema(int ancho, int alto) {
  const std::string pequena =
      JPEG_Forma({Clase_Pasada::AC_Primera, true, false, 0, 4, Datos_Pasada::Ninguno, 16, 16}, size_t{1} << 20, 5);
  // The frame header (progressive, arithmetic: FF CA): after its marker, length and precision, the
  // height then the width.
  const size_t trama = pequena.find("\xFF\xCA");
  std::string jpeg = pequena;
  jpeg[trama + 5] = char(alto >> 8);
  jpeg[trama + 6] = char(alto & 0xFF);
  jpeg[trama + 7] = char(ancho >> 8);
  jpeg[trama + 8] = char(ancho & 0xFF);
  return jpeg;
}

const std::string& JPEG_Foto_Guion_Profundo(int ancho, int alto, int calidad) {
  static std::map<std::tuple<int, int, int>, std::string> hechas;
  auto [i, nueva] = hechas.try_emplace({ancho, alto, calidad});
  if (!nueva) return i->second;
  std::vector<jpeg_scan_info> script = {Pasada({0, 1, 2}, 0, 0, 0, 0)};
  for (int c = 0; c < 3; ++c) script.push_back(Pasada({c}, 1, 63, 0, 10));
  for (int ah = 10; ah >= 1; --ah)
    for (int c = 0; c < 3; ++c) script.push_back(Pasada({c}, 1, 63, ah, ah - 1));
  // Like a photograph: broad shading, a texture at a few scales, and a sensor's grain.
  std::vector<JSAMPLE> fila(size_t(ancho) * 3);
  uint32_t grano = 2024;
  i->second = JPEG_En_Memoria(ancho, alto, 3, JCS_RGB, [&](jpeg_compress_struct& info) {
    jpeg_set_quality(&info, calidad, TRUE);
    for (int c = 0; c < 3; ++c) {
      info.comp_info[c].h_samp_factor = 1;
      info.comp_info[c].v_samp_factor = 1;
    }
    info.arith_code = TRUE;
    info.scan_info = script.data();
    info.num_scans = int(script.size());
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
      const int y = int(info.next_scanline);
      for (int x = 0; x < ancho; ++x)
        for (int c = 0; c < 3; ++c) {
          grano = grano * 1103515245u + 12345u;
          const int fondo = (x + y) * 120 / (ancho + alto) + 40 * c;
          const int textura = ((x / 7 + y / 5) % 9) * 3 + ((x / 31) ^ (y / 23)) % 5 * 4;
          const int v = fondo + textura + int((grano >> 16) % 17u);
          fila[size_t(x) * 3 + size_t(c)] = JSAMPLE(std::clamp(v, 0, 255));
        }
      JSAMPROW p = fila.data();
      jpeg_write_scanlines(&info, &p, 1);
    }
  });
  return i->second;
}
