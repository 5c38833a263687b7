// Limits typed beside the threshold bars: the key filter of the limit edits, the value of an
// edit's text on its bar, and a typed text applied to its marker. The texts are read exactly
// (no binary floating point in between): "2.1" on the HUM bar is 210, "-61.3" dBm on a level bar
// is 474.5 tenths of a dBµV.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "Tipo_Barras.h"

inline constexpr char Tecla_Retroceso = 8;
inline constexpr char Tecla_Intro = 13;

// The key filter of the limit edits (not of the BER edits, which are read-only): the key that a
// key press typing `tecla` into an edit holding `texto` passes on, or none when it is discarded.
// The whole text is judged, not the caret or the selection: a comma becomes a point; into an
// empty edit only a digit or "-"; after one character a digit, ".", Backspace or Enter; in a
// longer text no second point and, once a digit follows the point, only Backspace and Enter.
// So "47.5" refuses a digit even when it is all selected, and an empty edit refuses Enter.
std::optional<char> Filtrar_Tecla(std::string_view texto, char tecla);

// The value of an edit's text when its bar is loaded from the edits: tenths cut toward zero
// (levels from the shown unit: `offset` is Offset_Unidades of it), hundredths for HUM, the code of
// a BER text. None for a text that is no number.
std::optional<int32_t> Valor_Carga(Clase_Barra clase, std::string_view texto, double offset);

// An edit's text applied to marker k of its bar, as when the user presses Enter in the edit or
// leaves it, and as the savers confirm every edit: an empty or blank text counts as "0"; the value
// is put in order on the bar (Tipo_Barras.h) and the edit then shows the result in its standard
// form (a BER or HUM edit whose value stood keeps its text). A text that is no number ("-", "-."
// or "." get through the key filter) takes back the value the bar holds, and nothing moves.
// Cambio_Marca::Texto always holds the edit's text afterwards. `offset` as for Valor_Carga.
Cambio_Marca Modificar_Texto(Tipo_Barra_Tres& r, Clase_Barra clase, int k, std::string_view texto);
Cambio_Marca Modificar_Texto(Tipo_Barra_Cinco& r, Clase_Barra clase, int k, std::string_view texto, double offset);
