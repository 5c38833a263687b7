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

// A Huffman table (after its class and number) whose codes are all 16 bits long: the DC category
// of the most bits, or an AC value of one bit at every place, first, as all zeros; then every
// other symbol a scan's data may hold.
std::string Tabla_16(bool dc) {
  std::vector<int> simbolos;
  if (dc) {
    simbolos = {11};
    for (int s = 0; s < 11; ++s) simbolos.push_back(s);
  } else {
    simbolos = {0x01};
    for (int r = 0; r < 16; ++r)
      for (int s = 0; s <= 10; ++s)
        if ((r << 4 | s) != 0x01) simbolos.push_back(r << 4 | s);
  }
  std::string tabla(16, '\0');
  tabla[15] = char(simbolos.size());
  for (int s : simbolos) tabla += char(s);
  return tabla;
}

// `jpeg` with every Huffman table replaced by one of codes 16 bits long. The coded data is left
// as it is: a scan's data is then read as other symbols, which costs no more than its bits.
std::string Con_Codigos_16(const std::string& jpeg) {
  const auto byte = [&](size_t i) { return uint8_t(jpeg[i]); };
  std::string salida = jpeg.substr(0, 2);
  size_t p = 2;
  while (p + 4 <= jpeg.size() && byte(p) == 0xFF && byte(p + 1) != 0xD9) {
    const uint8_t codigo = byte(p + 1);
    const size_t largo = size_t(byte(p + 2)) << 8 | byte(p + 3);
    if (codigo == 0xC4) {
      std::string tablas;
      for (size_t t = p + 4; t + 17 <= p + 2 + largo;) {
        size_t simbolos = 0;
        for (int l = 0; l < 16; ++l) simbolos += byte(t + 1 + size_t(l));
        tablas += char(byte(t)) + Tabla_16((byte(t) >> 4) == 0);
        t += 17 + simbolos;
      }
      salida += std::string("\xFF\xC4") + char((tablas.size() + 2) >> 8) + char((tablas.size() + 2) & 0xFF) + tablas;
      p += 2 + largo;
      continue;
    }
    size_t fin = p + 2 + largo;
    // A scan's coded data runs to the next marker that is no stuffed byte nor a restart.
    if (codigo == 0xDA)
      while (fin + 1 < jpeg.size() &&
             !(byte(fin) == 0xFF && byte(fin + 1) != 0 && (byte(fin + 1) < 0xD0 || byte(fin + 1) > 0xD7)))
        ++fin;
    salida += jpeg.substr(p, fin - p);
    p = fin;
  }
  return salida + jpeg.substr(p);
}

// The restart markers of a scan of `mcus` MCUs, an interval of `reinicio`, with no data between.
std::string Solo_Reinicios(uint64_t mcus, int reinicio) {
  std::string marcas;
  const uint64_t intervalos = (mcus + uint64_t(reinicio) - 1) / uint64_t(reinicio);
  for (uint64_t k = 0; k + 1 < intervalos; ++k) marcas += std::string("\xFF") + char(0xD0 + k % 8);
  return marcas;
}

}  // namespace

std::string Forma_JPEG::Nombre() const {
  static const char* clases[] = {"sequential", "DC first", "DC refine", "AC first", "AC refine"};
  static const char* datos_[] = {"no data", "full", "last", "restarts only"};
  char texto[160];
  std::snprintf(texto, sizeof texto, "%s %s Al%s rst%d c%d %s %dx%d", clases[int(clase)],
                aritmetico ? "arith" : codigos_16 ? "huff16" : "huff", al_maximo ? "max" : "0", reinicio, componentes,
                datos_[int(datos)], ancho, alto);
  return texto;
}

std::string JPEG_Forma(const Forma_JPEG& f, size_t maximo_bytes, int maximo_pasadas) {
  const int n = f.componentes;
  std::vector<jpeg_scan_info> script;
  const auto dc = [&](int ah, int al) { return Pasada_DC_JPEG(n, ah, al); };
  // The scans sent once, then the group that repeats.
  size_t grupo = 0;
  switch (f.clase) {
    case Clase_Pasada::Secuencial:
      for (int c = 0; c < n; ++c) script.push_back(Pasada_JPEG({c}, 0, 63, 0, 0));
      break;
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
      for (int c = 0; c < n; ++c) script.push_back(Pasada_JPEG({c}, 1, 63, 0, 0));
      break;
    case Clase_Pasada::AC_Refino:
      script = {dc(0, 0)};
      for (int c = 0; c < n; ++c) script.push_back(Pasada_JPEG({c}, 1, 63, 0, 1));
      grupo = script.size();
      for (int c = 0; c < n; ++c) script.push_back(Pasada_JPEG({c}, 1, 63, 1, 0));
      break;
  }
  const bool refino = f.clase == Clase_Pasada::DC_Refino || f.clase == Clase_Pasada::AC_Refino;
  // Large values within what each coding takes: Huffman codes an AC value of 10 bits at most.
  const int ac = f.aritmetico ? 16383 : 1023;
  const std::string hecho = JPEG_Desde_Coeficientes(
      f.ancho, f.alto, n, f.aritmetico, f.reinicio, script, [&](int, JDIMENSION x, JDIMENSION y, JCOEF* b) {
        const int signo = (x + y) % 2 ? -1 : 1;
        switch (f.datos) {
          case Datos_Pasada::Ninguno:
          case Datos_Pasada::Reinicios: break;
          case Datos_Pasada::Plenos:
            b[0] = JCOEF(signo * 1001);
            for (int k = 1; k < DCTSIZE2; ++k) b[k] = JCOEF(signo * ac);
            break;
          case Datos_Pasada::Ultimo: b[DCTSIZE2 - 1] = JCOEF(refino ? 3 : 1); break;
        }
      });
  const std::string jpeg = f.codigos_16 ? Con_Codigos_16(hecho) : hecho;
  const Partes_JPEG partes = Partir_JPEG(jpeg);
  // Every scan has an MCU a block: one component, or several at full resolution.
  const uint64_t mcus = uint64_t(f.ancho + 7) / 8 * uint64_t(f.alto + 7) / 8;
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
      const bool con_datos = f.datos != Datos_Pasada::Ninguno && f.datos != Datos_Pasada::Reinicios;
      const size_t desde = vuelta == 0 ? u.inicio : u.cabecera;
      const size_t cabecera = salida.size() + (u.cabecera - desde);
      if (salida.size() + (u.datos - desde) + 2 > maximo_bytes) return salida + "\xFF\xD9";
      salida += jpeg.substr(desde, (con_datos ? u.fin : u.datos) - desde);
      if (f.datos == Datos_Pasada::Reinicios) salida += Solo_Reinicios(mcus, f.reinicio);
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
  for (Clase_Pasada clase : {Clase_Pasada::Secuencial, Clase_Pasada::DC_Primera, Clase_Pasada::DC_Refino,
                             Clase_Pasada::AC_Primera, Clase_Pasada::AC_Refino})
    for (bool aritmetico : {true, false})
      for (bool al_maximo : {false, true})
        for (int reinicio : {0, 1})
          for (int componentes : {1, 3, 4})
            for (Datos_Pasada datos :
                 {Datos_Pasada::Ninguno, Datos_Pasada::Plenos, Datos_Pasada::Ultimo, Datos_Pasada::Reinicios}) {
              const bool dc = clase == Clase_Pasada::DC_Primera || clase == Clase_Pasada::DC_Refino;
              // A sequential scan takes every bit at once.
              if ((clase == Clase_Pasada::Secuencial && al_maximo) || (dc && datos == Datos_Pasada::Ultimo) ||
                  (datos == Datos_Pasada::Reinicios && reinicio == 0))
                continue;
              formas.push_back({clase, aritmetico, al_maximo, reinicio, componentes, datos, ancho, alto});
              const bool sin_datos = datos == Datos_Pasada::Ninguno || datos == Datos_Pasada::Reinicios;
              if (!aritmetico && sin_datos) formas.push_back({clase, false, al_maximo, reinicio, componentes, datos, ancho, alto, true});
            }
  return formas;
}

std::string JPEG_Solo_Reinicios(int lado, int componentes) {
  const std::string pequena = JPEG_Con_Tamano(
      Con_Codigos_16(JPEG_Desde_Coeficientes(16, 16, componentes, false, 1, {}, [](int, JDIMENSION, JDIMENSION, JCOEF*) {})),
      lado, lado);
  const Partes_JPEG::Unidad pasada = Partir_JPEG(pequena).pasadas.front();
  return pequena.substr(0, pasada.datos) + Solo_Reinicios(uint64_t(lado + 7) / 8 * uint64_t(lado + 7) / 8, 1) +
         "\xFF\xD9";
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
