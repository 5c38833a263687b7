/*
 * Keeps the one set of user markers that every graph-log window shares, as plain globals that the
 * mouse handlers change and the painter and panel builder read. Poner_Modo_Marcadores sets the on
 * flag and the three mode flags together. Coger_Marcador holds the marker under the pointer and
 * starts a drag, and Mover_Marcador then moves it, clamped to the Limite_* globals that
 * Limites_Marcador_Clase sets for kinds 6 to 9. PintarMarcadores always draws each kind's guide
 * lines on the model's images, and draws the markers only while they are on. Info_Marcadores reads
 * the model's column readings at the markers' clamped columns to build the panel's texts.
 */
#include "Marcadores_Usuario.h"

#include <algorithm>
#include <cstdlib>

#include "Campos_Grafica.h"
#include "Globales.h"
#include "Globales_GraphLogs.h"
#include "Lienzo_Grafica.h"
#include "Numeros.h"
#include "Textos.h"

// Gates Coger_Marcador and the marker lines of PintarMarcadores; the guide lines are drawn
// whatever its value.
bool Marcadores_Activos = false;
// After Poner_Modo_Marcadores with 1, 2 or 3, exactly one of these three is true, and with 0 none
// is; Reiniciar_Marcadores leaves them as they were.
bool Modo_Un_Marcador = false;
bool Modo_Dos_Marcadores = false;
bool Modo_Delta = false;
Marcador Marcador1, Marcador2;
// A miss in Coger_Marcador clears Arrastrando but keeps this value, so each reader here tests it
// together with Arrastrando.
int Marcador_Cogido = 0;
bool Arrastrando = false;
// The column of the last move; it goes back to 255 in Reiniciar_Marcadores.
int Columna_Marcador_Movido = 255;

namespace {
constexpr QRgb Color_Marcador1 = qRgb(242, 49, 0);
constexpr QRgb Color_Marcador2 = qRgb(1, 67, 241);
constexpr QRgb Fucsia = qRgb(255, 0, 255);
// Coger_Marcador accepts a distance of at most 9 columns and Cerca_De_Marcador one below 10, which
// is the same reach for whole columns.
constexpr int Distancia_Coger = 9;

std::string Espacios(int n) { return std::string(size_t(n), ' '); }

// A level reading back as a number; a reading that is no number ("<-20.0") counts as 0.
double Numero(const std::string& texto) { return Texto_A_Real(texto).value_or(0.0); }

// An Indice_Unidades outside 0-2 shows the first name instead of reading past the table.
std::string Nombre_Unidad() {
  static const char* const Nombres[3] = {"dBuV", "dBmV", "dBm"};
  return Indice_Unidades >= 0 && Indice_Unidades < 3 ? Nombres[Indice_Unidades] : Nombres[0];
}

void Linea(QImage& imagen, int x1, int y1, int x2, int y2, QRgb color, int ancho, Estilo_Pluma estilo) {
  Pintar_Linea(imagen, Segmento{x1, y1, x2, y2}, Pluma{color, ancho, estilo});
}

// Half a channel in columns for a span per column in MHz.
int Medio_Canal(uint16_t ancho_canal, double mhz_columna) {
  // ancho_canal * 0.0005 is half the width in MHz; dividing by MHz per column and truncating gives
  // columns. E.g. width 8000 and span 1000 (0.1953125 MHz a column): 4 / 0.1953125 = 20.48, so 20.
  // A non-positive column width gives 0.
  return mhz_columna > 0 ? static_cast<int>(ancho_canal * 0.0005 / mhz_columna) : 0;
}
}  // namespace

void Reiniciar_Marcadores() {
  // Only the on flag and the drag are reset; the mode flags and both markers' columns stay as they
  // are.
  Marcadores_Activos = false;
  Arrastrando = false;
  Marcador_Cogido = 0;
  Columna_Marcador_Movido = 255;
}

void Centrar_Marcadores() {
  // A default Marcador has Columna and Columna_Anterior at 255 and a last move of 0.
  Marcador1 = Marcador{};
  Marcador2 = Marcador{};
}

void Poner_Modo_Marcadores(int modo) {
  // A mode outside 0-3 is ignored altogether, leaving the on flag and every mode flag unchanged.
  if (modo < 0 || modo > 3) return;
  Marcadores_Activos = modo != 0;
  Modo_Un_Marcador = modo == 1;
  Modo_Dos_Marcadores = modo == 2;
  Modo_Delta = modo == 3;
}

bool Coger_Marcador(int x) {
  if (!Marcadores_Activos) return false;
  // Marker 1 is tried first, so it wins when both lie within reach; marker 2 can be held only in
  // modes 2 and 3.
  if (std::abs(x - Marcador1.Columna) <= Distancia_Coger) {
    Marcador_Cogido = 1;
  } else if ((Modo_Dos_Marcadores || Modo_Delta) && std::abs(x - Marcador2.Columna) <= Distancia_Coger) {
    Marcador_Cogido = 2;
  } else {
    // A click away from both markers also ends any drag still marked as running.
    Arrastrando = false;
    return false;
  }
  Arrastrando = true;
  return true;
}

void Mover_Marcador(int x) {
  // Nothing moves without a drag on marker 1 or 2.
  if (!Arrastrando || (Marcador_Cogido != 1 && Marcador_Cogido != 2)) return;
  // The upper limit is tested first. With limits 0 and 511, x = 600 gives 511 and x = -5 gives 0.
  const int columna =
      x >= Limite_Superior_Marcador ? Limite_Superior_Marcador : std::max(x, Limite_Inferior_Marcador);
  Marcador& m = Marcador_Cogido == 1 ? Marcador1 : Marcador2;
  // The move is counted from Columna_Anterior, and then both fields take the new column. A marker
  // at 255 dragged to 270 records 15, and the next move counts from 270.
  m.Desplazamiento = columna - m.Columna_Anterior;
  m.Columna = m.Columna_Anterior = columna;
  Columna_Marcador_Movido = columna;
}

bool Cerca_De_Marcador(int x) {
  // Unlike Coger_Marcador, this also looks at marker 2 in one-marker mode and while the markers
  // are off.
  return std::abs(x - Marcador1.Columna) < Distancia_Coger + 1 ||
         std::abs(x - Marcador2.Columna) < Distancia_Coger + 1;
}

void Limites_Marcador_Clase(int clase) {
  // Any other kind leaves both limits as they were.
  if (clase == 6 || clase == 7 || clase == 8) {
    Limite_Inferior_Marcador = 0;
    Limite_Superior_Marcador = Ancho_Image2 - 1;
  } else if (clase == 9) {
    Limite_Inferior_Marcador = 0;
    Limite_Superior_Marcador = Ancho_Image1 - 1;
  }
}

void PintarMarcadores(TModelo_GraphLogs& modelo) {
  const Campos_Grafica c = Leer_Campos(modelo.Grafica_Actual);
  const int clase = c.Clase;
  // Kinds 0, 1, 2 and 10 get channel guide lines; kinds 7 and 8 a carrier line and a MER level
  // line; kind 9 two echo lines when its format bits read 1.
  const bool espectro = clase == 0 || clase == 1 || clase == 2 || clase == 10;
  if (espectro) {
    const QRgb guia = Rgb_Windows(Colores_Grafica[5]);
    const int alto = Alto_Trazas(modelo.Modelo);
    // Kind 2 splits its image into an upper and a lower panel.
    auto guias = [&](int h, int arriba, int abajo) {
      // Without bit 0x10 of Indicadores, one dashed line stands on the middle column 255. With it,
      // two lines at 255 - h and 255 + h bound the channel.
      if (!(c.Indicadores & 0x10)) {
        Linea(modelo.Image1, 255, arriba, 255, abajo, guia, 1, Estilo_Pluma::Discontinua);
        return;
      }
      Linea(modelo.Image1, 255 - h, arriba, 255 - h, abajo, guia, 1, Estilo_Pluma::Discontinua);
      Linea(modelo.Image1, 255 + h, arriba, 255 + h, abajo, guia, 1, Estilo_Pluma::Discontinua);
    };
    // Span / 5120 is the MHz one column covers: Span is in tenths of MHz, spread over 512 columns.
    const int h = Medio_Canal(c.Ancho_Canal, c.Span / 5120.0);
    if (clase == 2) {
      // The upper panel (rows 0-140) follows the graph's span. The lower one (rows 158-300) uses a
      // fixed column width chosen by bit 0x08: e.g. width 8000 at 0.0390625 MHz a column gives
      // 102.4, so 102.
      guias(h, 0, 140);
      guias(Medio_Canal(c.Ancho_Canal, (c.Indicadores & 0x08) ? 0.0390625 : 0.09765625), 158, 300);
    } else {
      guias(h, 0, alto);
    }
  } else if (clase == 7 || clase == 8) {
    // Painting kinds 7 and 8 sets the model's trace area to 250 rows as a side effect.
    modelo.Alto_Grafica = 250;
    const int portadora = modelo.Lecturas.Columna_Portadora_Medida;
    // A negative column means no carrier column was found, and then no solid line is drawn.
    if (portadora >= 0)
      Linea(modelo.Image2, portadora, 0, portadora, 250, Rgb_Windows(Colores_Medidas[10]), 1,
            Estilo_Pluma::Solida);
    // The first measurement value is read as signed and divided by 10 into dB, and each dB lies 10
    // rows below the scale top. E.g. Referencia_MER 40 and value 325 give (40 - 32.5) * 10 = 75,
    // so the dashed line is on row 75.
    const int v = static_cast<int16_t>(c.Valor_Medida(0));
    const int fila = static_cast<int>((modelo.Referencia_MER - v / 10.0) * 10);
    Linea(modelo.Image2, 0, fila, Ancho_Image2, fila, Rgb_Windows(Colores_Medidas[7]), 1,
          Estilo_Pluma::Discontinua);
  } else if (clase == 9 && (c.Formato_Ecos & 0x03) == 1) {
    const int a = static_cast<int>((c.Lineas_Ecos[0] + 43) * 1.63);
    const int b = static_cast<int>((c.Lineas_Ecos[1] + 43) * 1.63);
    const int cerca = std::min(a, b), lejos = std::max(a, b);
    Linea(modelo.Image1, cerca, 0, cerca, modelo.Alto_Grafica, Fucsia, 2, Estilo_Pluma::Solida);
    Linea(modelo.Image1, lejos, 0, lejos, modelo.Alto_Grafica, Rgb_Windows(Colores_Grafica[4]), 1,
          Estilo_Pluma::Discontinua);
  }
  // From here on only the markers are drawn, and only while they are on.
  if (!Marcadores_Activos) return;
  auto marcador = [&](const Marcador& m, QRgb color) {
    // Kinds 0, 1, 9 and 10 draw on Image1 over the whole trace area, kind 2 on its upper panel
    // only, and kinds 6 to 8 on Image2; any other kind gets no marker.
    switch (clase) {
      case 0: case 1: case 9: case 10:
        Linea(modelo.Image1, m.Columna, 0, m.Columna, modelo.Alto_Grafica, color, 2, Estilo_Pluma::Solida);
        break;
      case 2: Linea(modelo.Image1, m.Columna, 0, m.Columna, 140, color, 2, Estilo_Pluma::Solida); break;
      case 6: case 7: case 8:
        Linea(modelo.Image2, m.Columna, 0, m.Columna, modelo.Alto_Grafica, color, 2, Estilo_Pluma::Solida);
        break;
      default: break;
    }
  };
  marcador(Marcador1, Color_Marcador1);
  // Marker 2 is drawn last, so on the same column it covers marker 1.
  if (Modo_Dos_Marcadores || Modo_Delta) marcador(Marcador2, Color_Marcador2);
}

namespace {
// One marker's three rows of labels: frequency, level and hold level.
struct Filas_Marcador {
  // Control names of one panel row set; Filas1 and Filas2 differ only in the trailing 2.
  const char *Texto_Frec, *Frec, *Texto_Nivel, *Nivel, *Texto_Hold, *Hold;
};
constexpr Filas_Marcador Filas1{"Label_TextoFrecMarcador",      "Label_FrecMarcador",
                                "Label_TextoNivelMarcador",     "Label_NivelMarcador",
                                "Label_TextoNivelHoldMarcador", "Label_FrecMarcadorHold"};
constexpr Filas_Marcador Filas2{"Label_TextoFrecMarcador2",      "Label_FrecMarcador2",
                                "Label_TextoNivelMarcador2",     "Label_NivelMarcador2",
                                "Label_TextoNivelHoldMarcador2", "Label_FrecMarcadorHold2"};
}  // namespace

Controles_Grafica Info_Marcadores(const TModelo_GraphLogs& modelo, const Palabras_Marcadores& p,
                                  int item_unidades_ecos) {
  Controles_Grafica r;
  const Campos_Grafica c = Leer_Campos(modelo.Grafica_Actual);
  const int clase = c.Clase;
  // A constellation returns no controls at all, leaving the panel as it was.
  if (clase == 4) return r;
  const Lecturas_Grafica& l = modelo.Lecturas;
  // Columns are clamped into the readings' range, so a marker beyond the read columns reads the
  // nearest end instead of past the arrays.
  auto columna = [](int k) { return std::clamp(k, 0, Columnas_Lectura - 1); };
  const int c1 = columna(Marcador1.Columna), c2 = columna(Marcador2.Columna);
  const bool dos = Modo_Dos_Marcadores, delta = Modo_Delta;
  const bool con_segundo = dos || delta;
  const std::string unidad = Nombre_Unidad();
  const std::string unidad_ecos = item_unidades_ecos == 1 ? " Km" : " uS";
  // Each difference is marker 1 minus marker 2. A level that reads as no number counts as 0, so
  // "<-20.0" against "35.5" gives -35.5 dB.
  const double dX = l.Valores_X[c1] - l.Valores_X[c2];
  const double dL = Numero(l.Textos_Nivel[c1]) - Numero(l.Textos_Nivel[c2]);
  const double dH = Numero(l.Textos_Nivel_Hold[c1]) - Numero(l.Textos_Nivel_Hold[c2]);
  const int dP = l.Portadoras[c1] - l.Portadoras[c2];
  auto texto = [&](const char* nombre, const std::string& t) { r[nombre].Texto = t; };
  auto visible = [&](const char* nombre, bool v) { r[nombre].Visible = v; };
  auto retencion = [&](const Filas_Marcador& f, bool v) {
    visible(f.Texto_Hold, v);
    visible(f.Hold, v);
  };
  auto deltas = [&](bool d1, bool d2, bool d3) {
    visible("Delta1", d1);
    visible("Delta2", d2);
    visible("Delta3", d3);
  };
  auto f2 = [](double v) { return Formatear_Real(v, 2); };
  auto f3 = [](double v) { return Formatear_Real(v, 3); };

  switch (clase) {
    case 1: case 0: case 2: case 10: {
      // Only kind 1 carries a hold level; kind 10's level is per metre.
      const bool hold = clase == 1;
      const std::string por_metro = clase == 10 ? "/m" : "";
      auto fila = [&](const Filas_Marcador& f, int k) {
        texto(f.Texto_Frec, p.Frecuencia);
        texto(f.Texto_Nivel, p.Nivel);
        texto(f.Frec, f2(l.Valores_X[k]) + " MHz");
        texto(f.Nivel, l.Textos_Nivel[k] + " " + unidad + por_metro);
        retencion(f, hold);
        if (hold) {
          texto(f.Texto_Hold, p.Nivel);
          texto(f.Hold, l.Textos_Nivel_Hold[k] + " " + unidad);
          r[f.Hold].Color = Colores_Grafica[9];
        }
      };
      fila(Filas1, c1);
      if (dos) {
        fila(Filas2, c2);
        deltas(false, false, false);
      } else if (delta) {
        // The delta row's captions are pushed right with spaces: 9 before the frequency caption
        // when a hold row shows, 8 otherwise, and 7 before the level captions.
        const int sangria = hold ? 9 : 8;
        texto(Filas2.Texto_Frec, Espacios(sangria) + p.Frecuencia);
        texto(Filas2.Texto_Nivel, Espacios(7) + p.Nivel);
        texto(Filas2.Frec, f2(dX) + " MHz");
        texto(Filas2.Nivel, f2(dL) + " dB");
        retencion(Filas2, hold);
        if (hold) {
          texto(Filas2.Texto_Hold, Espacios(7) + p.Nivel);
          // Dragging the first marker, the hold difference reads in dB.
          const bool cogido1 = Arrastrando && Marcador_Cogido == 1;
          texto(Filas2.Hold, f2(dH) + (cogido1 ? " dB" : " " + unidad));
          r[Filas2.Hold].Color = Colores_Grafica[9];
        }
        // The third delta label appears only together with the hold difference.
        deltas(true, true, hold);
      }
      visible("Panel_Info", true);
      break;
    }
    case 6: case 9: {
      auto fila = [&](const Filas_Marcador& f, int k) {
        // Echo kinds read a position in the chosen echo unit and a level in dB, with no hold row.
        texto(f.Texto_Frec, p.Posicion);
        texto(f.Texto_Nivel, p.Nivel);
        texto(f.Frec, f2(l.Valores_X[k]) + unidad_ecos);
        texto(f.Nivel, l.Textos_Nivel[k] + " dB");
        retencion(f, false);
      };
      fila(Filas1, c1);
      if (dos) {
        fila(Filas2, c2);
        deltas(false, false, false);
      } else if (delta) {
        texto(Filas2.Texto_Frec, Espacios(7) + p.Posicion);
        texto(Filas2.Texto_Nivel, Espacios(7) + p.Nivel);
        texto(Filas2.Frec, f2(dX) + unidad_ecos);
        texto(Filas2.Nivel, f2(dL) + " dB");
        retencion(Filas2, false);
        deltas(true, true, false);
      }
      // The info panel shows only for the spectrum kinds.
      visible("Panel_Info", false);
      break;
    }
    case 7: case 8: {
      const bool hold = clase == 8;
      const std::string portadora = p.Port + " / " + p.Frec;
      // A MER by carrier that was not measured has no trace, and no MER to read on it.
      const bool medido = modelo.Con_Traza();
      const std::string sin_medida(Texto_Sin_Medida);
      // A column without a carrier of the mode (or of a mode the meter does not have): no carrier
      // nor frequency to read.
      auto fila = [&](const Filas_Marcador& f, int k) {
        texto(f.Texto_Frec, portadora);
        texto(f.Texto_Nivel, "MER");
        texto(f.Frec, l.Con_Portadora(k) ? std::to_string(l.Portadoras[k]) + "/" + f3(l.Valores_X[k]) + "MHz"
                                         : sin_medida);
        texto(f.Nivel, medido ? l.Textos_Nivel[k] + " dB" : sin_medida);
        retencion(f, hold);
        if (hold) {
          texto(f.Texto_Hold, "MER");
          texto(f.Hold, l.Textos_Nivel_Hold[k] + " dB");
          // The hold row takes Colores_Medidas[11], the colour PintarGrafica_Hold uses for kind
          // 8's hold trace.
          r[f.Hold].Color = Colores_Medidas[11];
          r[f.Texto_Hold].Color = Colores_Medidas[11];
        }
      };
      fila(Filas1, c1);
      if (dos) {
        fila(Filas2, c2);
        // In two-marker mode, kind 8 keeps the third delta label visible beside its hold rows.
        deltas(false, false, hold);
      } else if (delta) {
        // Dragging the second marker, the frequency difference shows two decimals.
        const bool cogido2 = Arrastrando && Marcador_Cogido == 2;
        texto(Filas2.Texto_Frec, Espacios(3) + portadora);
        texto(Filas2.Texto_Nivel, Espacios(4) + "MER");
        // A frequency difference needs a carrier at both markers' columns; otherwise the row reads
        // Texto_Sin_Medida.
        texto(Filas2.Frec, l.Con_Portadora(c1) && l.Con_Portadora(c2)
                               ? std::to_string(dP) + "/" + (cogido2 ? f2(dX) : f3(dX)) + "MHz"
                               : sin_medida);
        texto(Filas2.Nivel, medido ? f2(dL) + " dB" : sin_medida);
        retencion(Filas2, hold);
        if (hold) {
          texto(Filas2.Texto_Hold, "    MER");
          texto(Filas2.Hold, f2(dH) + " dB");
          r[Filas2.Hold].Color = Colores_Medidas[11];
        }
        deltas(true, true, hold);
      }
      visible("Panel_Info", false);
      break;
    }
    default: return r;
  }
  // In one-marker mode only the second row's hold pair is hidden here; its other labels keep
  // whatever the window shows.
  if (!con_segundo) retencion(Filas2, false);

  // The axis labels carry the echo unit for kinds 6 and 9, no unit for MER, and MHz for the
  // spectra.
  const std::string horizontal = (clase == 6 || clase == 9) ? unidad_ecos
                                 : (clase == 7 || clase == 8) ? std::string()
                                                              : std::string(" MHz");
  texto("Label_Fc", f2(modelo.Frecuencia_Central) + horizontal);
  texto("Label_Fo", f2(l.Inicio_Mostrado) + horizontal);
  texto("Label_Ff", f2(l.Final_Mostrado) + horizontal);
  // Bit 0x08 of Indicadores picks the terrestrial word; it also picks the lower zoom panel's
  // column width in PintarMarcadores.
  texto("Label_Banda", (c.Indicadores & 0x08) ? p.Terrestre : p.Satelital);
  return r;
}
