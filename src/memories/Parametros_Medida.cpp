// The measurement-parameter panels of the memory editor.
#include "Ventana_MemosMacros.h"

bool TVentana_MemosMacros::Sel_ParametrosTipoMedidaExecute() {
  // No measurement type has a parameter panel in this window yet.
  return false;
}
