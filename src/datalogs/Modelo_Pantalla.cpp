// The panels of the meter-screen picture and their form: every element at its place, with the
// colours and fonts the window gives the picture.
#include "Modelo_Pantalla.h"

#include <stdexcept>

#include "Decodificador_DataLogs.h"

using namespace Colores_Pantalla;

// ---- Panels ---------------------------------------------------------------------------------------

Panel_Pantalla::Panel_Pantalla(std::string nombre, int ancho, int alto, uint32_t color)
    : Nombre(std::move(nombre)), Width(ancho), Height(alto), Color(color) {}

// Looks the name up in the index, whose std::less<> comparator takes a string_view with no
// temporary string, and returns a reference into the element vector. A later Anadir can reallocate
// that vector, and a Quitar shifts it, so neither reference should be held across them. An unknown
// name throws with the panel's name in the message.
Elemento& Panel_Pantalla::operator[](std::string_view nombre) {
  const auto i = indice_.find(nombre);
  if (i == indice_.end()) throw std::out_of_range(Nombre + " has no " + std::string(nombre));
  return elementos_[i->second];
}

// Delegates to the non-const lookup, which only reads, so the same search and the same
// out_of_range hold here.
const Elemento& Panel_Pantalla::operator[](std::string_view nombre) const {
  return const_cast<Panel_Pantalla&>(*this)[nombre];
}

bool Panel_Pantalla::Existe(std::string_view nombre) const { return indice_.count(nombre) > 0; }

// The index entry is the size before push_back, which is exactly the position the new element
// takes. A duplicate name throws before anything changes, so the panel stays as it was. The
// returned reference is to the stored copy.
Elemento& Panel_Pantalla::Anadir(Elemento e) {
  if (Existe(e.Nombre)) throw std::logic_error(Nombre + " has " + e.Nombre + " twice");
  indice_[e.Nombre] = elementos_.size();
  elementos_.push_back(std::move(e));
  return elementos_.back();
}

// An unknown name is ignored. Erasing moves every later element down one place, so the whole index
// is rebuilt from positions: removing b from [a, b, c] leaves c at position 1.
void Panel_Pantalla::Quitar(std::string_view nombre) {
  const auto i = indice_.find(nombre);
  if (i == indice_.end()) return;
  elementos_.erase(elementos_.begin() + static_cast<std::ptrdiff_t>(i->second));
  indice_.clear();
  for (size_t k = 0; k < elementos_.size(); ++k) indice_[elementos_[k].Nombre] = k;
}

// Climbs the Padre chain by name until an element is hidden or has no parent. For example, a
// visible B3 still fails while Panel_BarraLKM is hidden. A parent name missing from the panel
// throws out_of_range through operator[].
bool Panel_Pantalla::Se_Ve(const Elemento& e) const {
  for (const Elemento* x = &e;;) {
    if (!x->Visible) return false;
    if (x->Padre.empty()) return true;
    x = &(*this)[x->Padre];
  }
}

// ---- Screens and scales ---------------------------------------------------------------------------

Pantalla Pantalla_Del_Tipo(int codigo) {
  // Every code not listed, including negative ones, falls to Ninguna.
  switch (codigo) {
    case 0: case 5: case 6: case 9: case 10: case 11: case 16: case 24: case 25:
      return Pantalla::Analogica;
    case 1: case 2: case 3: case 7: case 12: case 13: case 14: case 15: case 18: case 19: case 20:
    case 27: case 28:
      return Pantalla::Digital;
    case 21: return Pantalla::AttOptica;
    case 23: case 26: return Pantalla::AtenuacionRF;
    default: return Pantalla::Ninguna;
  }
}

// Wider spacing for fewer points: 7 points give 60, while 3 give 80 like 5, and 12 give 40 like
// 10.
int Separacion_Columnas(int puntos) {
  if (puntos <= 5) return 80;
  switch (puntos) {
    case 6: return 70;
    case 7: return 60;
    case 8: return 50;
    case 9: return 45;
    default: return 40;
  }
}

// Only 0 and 1 have their own values; every other code, negative ones included, gives 2.
int Division_Escala(int codigo) { return codigo == 0 ? 10 : codigo == 1 ? 5 : 2; }

// ---- The form -------------------------------------------------------------------------------------

namespace {

// Left, top, width and height in panel pixels.
struct Caja {
  int x, y, w, h;
};

Elemento Forma(const std::string& nombre, Caja c, uint32_t relleno = Azul,
               const std::string& padre = {}) {
  Elemento e;
  e.Nombre = nombre;
  e.Clase = Clase_Elemento::Forma;
  e.Left = c.x, e.Top = c.y, e.Width = c.w, e.Height = c.h;
  e.Relleno = relleno;
  e.Padre = padre;
  return e;
}

// The font family stays empty here; Poner_Familia sets it once the panel is complete.
Elemento Rotulo(const std::string& nombre, Caja c, const std::string& texto, int tam,
                Alineacion_Rotulo alineacion = Alineacion_Rotulo::Izquierda, bool negrita = false,
                uint32_t color = Blanco, const std::string& padre = {}) {
  Elemento e;
  e.Nombre = nombre;
  e.Clase = Clase_Elemento::Rotulo;
  e.Left = c.x, e.Top = c.y, e.Width = c.w, e.Height = c.h;
  e.Caption = texto;
  e.Tam_Fuente = tam;
  e.Alineacion = alineacion;
  e.Negrita = negrita;
  e.Color_Fuente = color;
  e.Padre = padre;
  return e;
}

// Imagen -1 leaves the picture without an index in its list.
Elemento Dibujo(const std::string& nombre, Caja c, Figura figura, int imagen = -1,
                const std::string& padre = {}) {
  Elemento e;
  e.Nombre = nombre;
  e.Clase = Clase_Elemento::Dibujo;
  e.Left = c.x, e.Top = c.y, e.Width = c.w, e.Height = c.h;
  e.Dibujo = figura;
  e.Imagen = imagen;
  e.Padre = padre;
  return e;
}

// The orange of the values at construction; the fills use Color_Medida as it is then.
constexpr uint32_t Color_Valores = 0x0080FF;
constexpr auto Centro = Alineacion_Rotulo::Centro;
constexpr auto Derecha = Alineacion_Rotulo::Derecha;

// Writes through operator[] while iterating the vector, which is fine because nothing is added or
// removed. Only labels present at the call get the family, so each Crear_* calls it last.
void Poner_Familia(Panel_Pantalla& p, const char* familia) {
  for (const Elemento& e : p.Elementos())
    if (e.Clase == Clase_Elemento::Rotulo) p[e.Nombre].Familia = familia;
}

}  // namespace

// The decoder is held by reference, so it must outlive the model. Each Crear_* fills only its own
// panel, so their order does not matter.
Modelo_Pantalla::Modelo_Pantalla(TDecodificador_DataLogs& decodificador)
    : Panel_Imagen_Analogico("Panel_Imagen_Analogico", 375, 385, Negro),
      Panel_Imagen_Digital("Panel_Imagen_Digital", 375, 385, Crema),
      Panel_Imagen_AttOptica("Panel_Imagen_AttOptica", 375, 385, Azul),
      Panel_Imagen_AtenuacionRF("Panel_Imagen_AtenuacionRF", 441, 385, Azul),
      D(decodificador) {
  Crear_Analogico();
  Crear_Digital();
  Crear_AttOptica();
  Crear_Grafica();
}

// Both Ninguna and Analogica give the analogue panel, so a caller always gets a panel.
Panel_Pantalla& Modelo_Pantalla::Panel(Pantalla p) {
  switch (p) {
    case Pantalla::Digital: return Panel_Imagen_Digital;
    case Pantalla::AttOptica: return Panel_Imagen_AttOptica;
    case Pantalla::AtenuacionRF: return Panel_Imagen_AtenuacionRF;
    default: return Panel_Imagen_Analogico;
  }
}

// Elements are added bottom to top, so each frame shape goes in before the labels drawn on it.
void Modelo_Pantalla::Crear_Analogico() {
  Panel_Pantalla& p = Panel_Imagen_Analogico;
  p.Anadir(Forma("Shape6", {48, 6, 281, 91}));
  p.Anadir(Rotulo("TipoMedida_Principal", {48, 12, 281, 22}, "", 15, Centro, true));
  p.Anadir(Rotulo("Medida_Principal", {48, 40, 281, 46}, "", 30, Centro, true, Color_Valores));
  Elemento optica = Rotulo("Label_optica", {200, 8, 124, 16}, "", 12, Derecha, true, Color_Valores);
  optica.Visible = false;
  p.Anadir(optica);
  // The bar starts at zero width, its left edge on the frame's left edge.
  Elemento barra = Forma("BarraMedida_A", {48, 98, 0, 27}, Lima);
  barra.Con_Borde = false;
  p.Anadir(barra);
  p.Anadir(Forma("Shape8", {48, 126, 281, 163}));
  Elemento canal = Rotulo("Label_Canal", {50, 128, 277, 28}, "", 18, Centro, true);
  canal.Con_Fondo = true;
  p.Anadir(canal);
  p.Anadir(Dibujo("Image15", {62, 166, 100, 80}, Figura::Canal_TV));
  p.Anadir(Dibujo("Image18", {222, 172, 90, 70}, Figura::Portadora_Sonido));
  // Lies inside Image18's box and is added after it, so the text is drawn over the sound-carrier
  // picture.
  p.Anadir(Rotulo("Label_BW", {222, 182, 90, 50}, "BW", 30, Centro, true));
  // Covers the channel pictures' area, drawn above them once made visible.
  Elemento radio = Rotulo("Label_Radio", {48, 180, 281, 60}, "Radio FM", 34, Centro, true);
  radio.Visible = false;
  p.Anadir(radio);
  p.Anadir(Rotulo("Label_Plan", {56, 256, 140, 26}, "", 16, Alineacion_Rotulo::Izquierda, true));
  p.Anadir(Rotulo("Label_Sonido", {196, 256, 126, 26}, "", 16, Derecha, true));

  // The strip of three value slots.
  Elemento medidas = Forma("Panel_Medidas", {3, 305, 369, 75}, Negro);
  medidas.Con_Borde = false;
  p.Anadir(medidas);
  // Slots are 123 px apart at x = 3, 126 and 249; the last frame ends at 371, inside the 375 px
  // panel. Every slot element is parented to Panel_Medidas, so hiding the strip hides all twelve.
  for (int s = 1; s <= 3; ++s) {
    const int x = 3 + 123 * (s - 1);
    const std::string n = std::to_string(s);
    p.Anadir(Forma("Marco_Medida_" + n, {x + 1, 306, 121, 73}, Azul, "Panel_Medidas"));
    p.Anadir(Rotulo("TipoMedida_" + n, {x + 5, 309, 114, 18}, "", 13, Alineacion_Rotulo::Izquierda,
                    true, Blanco, "Panel_Medidas"));
    p.Anadir(Dibujo("Estado_" + n, {x + 4, 337, 33, 33}, Figura::Veredicto, -1, "Panel_Medidas"));
    p.Anadir(Rotulo("Medida_" + n, {x + 38, 340, 80, 28}, "", 15, Derecha, true, Color_Valores,
                    "Panel_Medidas"));
  }
  Poner_Familia(p, "MS Sans Serif");
}

void Modelo_Pantalla::Crear_Digital() {
  Panel_Pantalla& p = Panel_Imagen_Digital;
  p.Anadir(Forma("Shape10", {3, 3, 369, 40}));
  p.Anadir(Rotulo("Label_estandar", {3, 3, 369, 40}, "", 26, Centro, true));
  Elemento optica = Rotulo("Label_optica_d", {270, 6, 98, 16}, "", 12, Derecha, true, Color_Valores);
  optica.Visible = false;
  p.Anadir(optica);

  p.Anadir(Forma("Shape11", {3, 47, 369, 79}));
  p.Anadir(Rotulo("DLabel_Plan", {10, 52, 172, 30}, "", 16, Alineacion_Rotulo::Izquierda, true));
  Elemento canal = Rotulo("DLabel_Canal", {188, 51, 180, 32}, "", 18, Centro, true);
  canal.Con_Fondo = true;
  p.Anadir(canal);
  p.Anadir(Rotulo("Label35", {188, 90, 180, 28}, "", 16, Centro, true));

  p.Anadir(Forma("Shape13", {3, 130, 136, 70}));
  p.Anadir(Rotulo("DTipoMedida_Principal", {3, 134, 136, 20}, "", 14, Centro, true));
  p.Anadir(Rotulo("DMedida_Principal", {3, 156, 136, 40}, "", 20, Centro, true, Color_Valores));
  p.Anadir(Forma("Shape14", {142, 130, 232, 70}));
  // Two ten-segment bars at one place: the error rate's shrink, the link margin's grow.
  for (const char* barra : {"Panel_BarraBER", "Panel_BarraLKM"}) {
    Elemento b = Forma(barra, {145, 140, 227, 50});
    b.Con_Borde = false;
    p.Anadir(b);
    // Character 11 is the first letter after "Panel_Barra", 'B' or 'L'.
    const bool ber = barra[11] == 'B';
    for (int k = 0; k < 10; ++k) {
      // Integer arithmetic. For the error bar, k = 0 gives 50, k = 1 gives 47 and k = 9 gives 15.
      // The link-margin bar runs the same heights in reverse. Every segment's bottom sits at 190,
      // the bar's bottom edge.
      const int alto = 50 - 35 * (ber ? k : 9 - k) / 9;
      Elemento s = Forma((ber ? "B" : "L") + std::to_string(k + 1),
                         {147 + 22 * k, 190 - alto, 20, alto}, Lima, barra);
      s.Borde = Negro;
      s.Visible = false;
      p.Anadir(s);
    }
  }
  // Hidden through its parent, so its segments stay unseen even when shown one by one; the
  // error-rate bar is the one showing at first.
  p["Panel_BarraLKM"].Visible = false;

  // Slots 1, 2 and 6 down the left column, 3, 4 and 5 down the right.
  static const char* const Nombres_Diseno[] = {"Pwr", "C/N", "Pwr", "C/N", "VBER", "BCHB"};
  p.Anadir(Forma("Shape12", {3, 204, 184, 178}));
  p.Anadir(Forma("Shape15", {190, 204, 182, 178}));
  // Slot s uses index s - 1: rows give y = 208, 266 and 324. Slot 6 lands bottom left, and its
  // value box ends at 370, inside the frames' bottom at 382.
  const int columna[] = {0, 0, 1, 1, 1, 0};
  const int fila[] = {0, 1, 0, 1, 2, 2};
  for (int s = 1; s <= 6; ++s) {
    const int x = columna[s - 1] ? 190 : 3, y = 208 + 58 * fila[s - 1];
    const std::string n = std::to_string(s);
    p.Anadir(Rotulo("DTipoMedida_" + n, {x + 6, y, 170, 18}, Nombres_Diseno[s - 1], 14,
                    Alineacion_Rotulo::Izquierda, true));
    p.Anadir(Dibujo("DImage_" + n, {x + 6, y + 22, 22, 22}, Figura::Veredicto));
    p.Anadir(Rotulo("DMedida_" + n, {x + 32, y + 20, 144, 26}, "", 17, Derecha, true, Color_Valores));
  }
  Poner_Familia(p, "MS Sans Serif");
}

void Modelo_Pantalla::Crear_AttOptica() {
  Panel_Pantalla& p = Panel_Imagen_AttOptica;
  p.Anadir(Forma("Shape16", {3, 3, 369, 36}));
  p.Anadir(Rotulo("Label_AttOptica", {3, 3, 369, 36}, "", 22, Centro, true));
  p.Anadir(Forma("Shape17", {3, 42, 369, 80}));
  p.Anadir(Rotulo("Label_Att", {10, 46, 170, 26}, "", 18, Alineacion_Rotulo::Izquierda, true));
  Elemento onda = Rotulo("Label_Lambda", {196, 46, 170, 30}, "", 18, Centro, true);
  onda.Con_Fondo = true;
  p.Anadir(onda);
  p.Anadir(Dibujo("Image_Single", {14, 76, 150, 42}, Figura::Fuente_Simple));
  // Shares Image_Single's box and is added later, so while both are visible the twin source is the
  // one seen.
  p.Anadir(Dibujo("Image_Twin", {14, 76, 150, 42}, Figura::Fuente_Doble));
  p.Anadir(Rotulo("Label_Tono", {196, 84, 170, 30}, "", 18, Centro, true, Color_Valores));

  // The four arrays are parallel by row r, and the shape names are used as they stand.
  static const char* const Ondas[] = {"1310", "1490", "1550"};
  static const char* const Izquierdas[] = {"Shape19", "Shape18", "Shape22"};
  static const char* const Derechas[] = {"Shape20", "Shape21", "Shape23"};
  static const char* const Rotulos[] = {"Label24", "Label28", "Label32"};
  for (int r = 0; r < 3; ++r) {
    // Rows start at 126, 212 and 298; the last ends at 380, inside the 385 px panel.
    const int y = 126 + 86 * r;
    const std::string onda_nm = Ondas[r];
    p.Anadir(Forma(Izquierdas[r], {3, y, 190, 82}));
    p.Anadir(Rotulo(Rotulos[r], {10, y + 3, 120, 22}, onda_nm + " nm", 17,
                    Alineacion_Rotulo::Izquierda, true));
    // The reference and attenuation names carry the wavelength, for example Label_Att1550.
    Elemento caja = Forma("Caja_Ref" + onda_nm, {8, y + 28, 90, 48}, Negro);
    p.Anadir(caja);
    p.Anadir(Rotulo("Rotulo_Ref" + onda_nm, {12, y + 29, 60, 18}, "Ref.", 13));
    p.Anadir(Rotulo("Label_Ref" + onda_nm, {12, y + 50, 82, 22}, "", 15, Derecha, true));
    p.Anadir(Rotulo("Label_Att" + onda_nm, {100, y + 38, 90, 30}, "", 19, Derecha, true,
                    Color_Valores));
    p.Anadir(Forma(Derechas[r], {196, y, 176, 82}));
    const std::string barras = "Panel_BarrasAtt" + onda_nm;
    Elemento b = Forma(barras, {199, y + 4, 171, 74});
    b.Con_Borde = false;
    p.Anadir(b);
    for (int k = 1; k <= 9; ++k) {
      // Heights fall from 36 at k = 1 (k = 2 gives 33) to 10 at k = 9, all ending at y + 74. Names
      // use the row index, not the wavelength: A2_9 is the last 1550 nm segment.
      const int alto = 36 - (k - 1) * 26 / 8;
      Elemento s = Forma("A" + std::to_string(r) + "_" + std::to_string(k),
                         {200 + 19 * (k - 1), y + 74 - alto, 18, alto}, Lima, barras);
      s.Borde = Negro;
      s.Visible = false;
      p.Anadir(s);
    }
  }
  Poner_Familia(p, "Arial Narrow");
}

void Modelo_Pantalla::Crear_Grafica() {
  namespace E = Escala_Grafica;
  Panel_Pantalla& p = Panel_Imagen_AtenuacionRF;
  p.Anadir(Rotulo("Label_Titulo", {8, 4, 236, 22}, "", 18, Alineacion_Rotulo::Izquierda, true));
  Elemento valor = Rotulo("Label_Valor", {8, 26, 236, 22}, "", 18, Alineacion_Rotulo::Izquierda, true);
  valor.Visible = false;
  p.Anadir(valor);
  Elemento maxmin = Rotulo("Label_MaxMin", {8, 50, 236, 16}, "", 12);
  maxmin.Visible = false;
  p.Anadir(maxmin);
  p.Anadir(Forma("Shape27", {250, 4, 186, 62}));
  p.Anadir(Rotulo("Nombre_frec", {256, 8, 96, 24}, "Frec.", 11));
  p.Anadir(Rotulo("Label_frec", {340, 8, 90, 24}, "", 13, Derecha, true, Color_Valores));
  p.Anadir(Rotulo("Nombre_att", {256, 36, 96, 24}, "", 11));
  p.Anadir(Rotulo("att", {340, 36, 90, 24}, "", 13, Derecha, true, Color_Valores));
  p.Anadir(Rotulo("Label_EjeY", {38, 70, 120, 16}, "", 12));
  p.Anadir(Rotulo("Label_Auto", {160, 70, 50, 16}, "Auto", 12, Alineacion_Rotulo::Izquierda, true,
                  Amarillo));

  Elemento eje_y = Forma("EjeY", {32, 72, 2, 281}, Blanco);
  eje_y.Con_Borde = false;
  p.Anadir(eje_y);
  // Seven ticks at tops 346, 306 and so on down to 106, the scale's top. Each A label is 16 high
  // from top - 8, centred on its tick.
  for (int k = 0; k <= 6; ++k) {
    const int top = E::Base - E::Division * k;
    Elemento v = Forma("V" + std::to_string(k), {23, top, 20, 1}, Blanco);
    v.Con_Borde = false;
    p.Anadir(v);
    p.Anadir(Rotulo("A" + std::to_string(k), {0, top - 8, 22, 16}, "", 11, Derecha));
  }
  Elemento eje_x = Forma("EjeX", {23, E::Base, 400, 1}, Blanco);
  eje_x.Con_Borde = false;
  p.Anadir(eje_x);

  // Ten columns at x = 45, 85 … 405. They start at zero height on the base line, each with a
  // hidden sound bar 22 px to its right. The F label is 40 wide from x - 10, centred under the 20
  // px column.
  for (int k = 0; k < 10; ++k) {
    const std::string n = std::to_string(k);
    const int x = E::Primera_Columna + 40 * k;
    Elemento c = Forma("C" + n, {x, E::Base, 20, 0}, Verde);
    c.Borde = Negro;
    p.Anadir(c);
    Elemento s = Forma("Audio" + n, {x + 22, E::Base, 8, 0}, Verde);
    s.Borde = Negro;
    s.Visible = false;
    p.Anadir(s);
    p.Anadir(Rotulo("F" + n, {x - 10, 356, 40, 16}, "", 11, Centro));
  }
  // Added after all columns, so each arrow is drawn over its column; all start hidden.
  for (int k = 0; k < 10; ++k) {
    Elemento f = Dibujo("Flecha" + std::to_string(k), {E::Primera_Columna + 40 * k, E::Base, 20, 10},
                        Figura::Flecha_Escala, 1);
    f.Visible = false;
    p.Anadir(f);
  }
  // Added last of the elements, so the marker is drawn above everything else on the chart,
  // starting over the first column.
  p.Anadir(Dibujo("FlechaAmarilla", {E::Primera_Columna, E::Base - 40, 20, 30}, Figura::Flecha_Amarilla, 0));
  Poner_Familia(p, "MS Sans Serif");
}
