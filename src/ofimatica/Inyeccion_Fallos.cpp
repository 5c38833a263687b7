/*
 * Counts every call and says whether it is the one either rule chose to fail.
 */
#include "Inyeccion_Fallos.h"

bool Inyector_Fallos::Contar(std::string_view miembro) {
  ++llamadas_;
  bool fallar = en_llamada_ > 0 && llamadas_ == en_llamada_;
  // Short-circuiting counts only calls of the chosen member, and only while its rule is set.
  if (en_miembro_ > 0 && miembro == miembro_ && ++del_miembro_ == en_miembro_) fallar = true;
  if (fallar) disparado_ = true;
  return fallar;
}
