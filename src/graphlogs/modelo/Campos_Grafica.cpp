/*
 * Gives a graph record's settings by field name, as Leer_Campos reads them from the block
 * Bloque_Ajustes_Grafica returns. Every field is read whatever the graph's kind, since kinds share
 * byte places and only the caller knows which ones mean anything. Poner_Division writes the scale
 * back into the record, and Muestras and Muestras_2 point at its two traces.
 */
#include "Campos_Grafica.h"

#include <cstring>

#include "Datalogs_glogs.h"
#include "Decodificador_GraphLogs.h"

namespace {

// Byte offsets into the settings block. Names with equal values are the same bytes read under
// different kinds.
enum : int {
  Byte_Span = 0,
  Byte_Zoom_Constelacion = 0,
  Byte_Unidad_Ecos = 0,
  Byte_Span_Portadoras = 0,
  Byte_Tipo_Constelacion = 1,
  Byte_Rango = 1,
  Byte_RBW = 2,
  Byte_Marca_Eco = 2,
  Byte_Portadora_Central = 2,
  Byte_Retardo_Eco = 4,
  Byte_Portadora_Medida = 4,
  Byte_Nivel_Referencia = 6,
  Byte_Nivel_Eco = 6,
  Byte_Ancho_Canal = 8,
  Byte_Posicion_Eco = 8,
  Byte_Division = 10,
  Byte_Medidas = 12,
  Byte_Frecuencias_Marcadores = 24,
  Byte_Formato_Ecos = 26,
  Byte_Paso_Ecos = 28,
  Byte_Lineas_Ecos = 28,
  Byte_Nivel_Referencia_2 = 36,
  Byte_Banda_SCR = 37,
  Byte_Unidad_RBW = 38,
  Byte_Etiquetas_Rojas = 39,
};

std::string Texto_Campo(const char* campo, size_t tam) {
  return std::string(campo, strnlen(campo, tam));
}

}  // namespace

Campos_Grafica Leer_Campos(const Tipo_Grafica& g) {
  const Bloque_Grafica b = Bloque_Ajustes_Grafica(g);
  // palabra joins two bytes low byte first, so 0x34, 0x12 gives 0x1234. doble puts the word at k
  // low and the word at k+2 high.
  auto palabra = [&](int k) { return uint16_t(b[k] | b[k + 1] << 8); };
  auto doble = [&](int k) { return uint32_t(palabra(k)) | uint32_t(palabra(k + 2)) << 16; };
  Campos_Grafica c;
  c.Clase = g.Clase;
  c.Indicadores = g.Indicadores;
  c.Frecuencia = g.Frecuencia;
  c.Nombre_Canal = Texto_Campo(g.Nombre_Canal, sizeof g.Nombre_Canal);
  c.Nombre_Plan = Texto_Campo(g.Nombre_Plan, sizeof g.Nombre_Plan);
  c.Span = palabra(Byte_Span);
  c.RBW = palabra(Byte_RBW);
  c.Nivel_Referencia = b[Byte_Nivel_Referencia];
  c.Ancho_Canal = palabra(Byte_Ancho_Canal);
  c.Division = b[Byte_Division];
  c.Unidad_Ecos = b[Byte_Unidad_Ecos];
  c.Rango = b[Byte_Rango];
  c.Marca_Eco = b[Byte_Marca_Eco];
  // The word is read as signed, so 0xFFFF gives -1, the no-echo value.
  c.Retardo_Eco = int16_t(palabra(Byte_Retardo_Eco));
  c.Nivel_Eco = palabra(Byte_Nivel_Eco);
  c.Posicion_Eco = palabra(Byte_Posicion_Eco);
  c.Formato_Ecos = b[Byte_Formato_Ecos];
  c.Paso_Ecos = palabra(Byte_Paso_Ecos);
  c.Lineas_Ecos = {palabra(Byte_Lineas_Ecos), palabra(Byte_Lineas_Ecos + 2)};
  c.Span_Portadoras = b[Byte_Span_Portadoras];
  c.Portadora_Central = palabra(Byte_Portadora_Central);
  c.Portadora_Medida = palabra(Byte_Portadora_Medida);
  c.Zoom_Constelacion = b[Byte_Zoom_Constelacion];
  c.Tipo_Constelacion = b[Byte_Tipo_Constelacion];
  // Twelve raw bytes from offset 12: four entries of a type byte and a word, which Tipo_Medida and
  // Valor_Medida split.
  std::memcpy(c.Medidas.data(), &b[Byte_Medidas], c.Medidas.size());
  // Three 32-bit values at offsets 24, 28 and 32, ending at byte 35.
  for (int i = 0; i < 3; ++i) c.Frecuencias_Marcadores[i] = doble(Byte_Frecuencias_Marcadores + 4 * i);
  c.Nivel_Referencia_2 = b[Byte_Nivel_Referencia_2];
  c.Banda_SCR = b[Byte_Banda_SCR];
  c.Unidad_RBW = b[Byte_Unidad_RBW];
  c.Etiquetas_Rojas = b[Byte_Etiquetas_Rojas];
  return c;
}

void Poner_Division(Tipo_Grafica& g, uint8_t division) { g.Ajustes.Espectro.Escala = division; }

const int16_t* Muestras(const Tipo_Grafica& g) { return g.Muestras; }
// The second trace starts right after the Num_Muestras (512) samples of the first.
const int16_t* Muestras_2(const Tipo_Grafica& g) { return g.Muestras + Num_Muestras; }
