/*
 * Helpers for the memory and macro record lists: a gap sort by name, a search for the lowest
 * unused id, removal by moving later records up, and the upkeep of macro member lists when a
 * memory goes. Eliminar_Id_Memo uses EliminarMacro for its second pass. BuscaSiguienteLibre needs
 * the captions already in name order, so that their numbers arrive in ascending order.
 */
#include "Listas_Memorias.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "Numeros.h"
#include "Registro_Memoria.h"

namespace {

template <typename R>
void Ordenar_Por_Nombre(R* registros, int num) {
  // Each gap is repeated until a pass swaps nothing, so the final gap of 1 works as a bubble pass
  // and leaves the array ordered. A num of 0 or 1 gives no gap, and nothing moves.
  for (int salto = num / 2; salto > 0; salto /= 2) {
    bool cambio = true;
    while (cambio) {
      cambio = false;
      for (int i = 0; i + salto < num; ++i) {
        if (std::strncmp(registros[i].Nombre, registros[i + salto].Nombre, 8) > 0) {
          std::swap(registros[i], registros[i + salto]);
          cambio = true;
        }
      }
    }
  }
}

template <typename R, typename T>
int Id_Libre(const R* registros, int num) {
  for (int id = 0; id < 255; ++id) {
    bool usado = false;
    // For each candidate id this scans every record, so the whole search costs up to 255 times num
    // comparisons. The cast narrows the record's Id to T before it is compared.
    for (int i = 0; i < num && !usado; ++i) usado = static_cast<T>(registros[i].Id) == id;
    if (!usado) return id;
  }
  return 255;
}

template <typename R>
void Eliminar(R* registros, int& num, int i) {
  if (i < 0 || i >= num) return;
  // Each later record is copied down one place. The last old slot keeps a copy of its record, but
  // that slot now lies outside the new count.
  for (int k = i; k + 1 < num; ++k) registros[k] = registros[k + 1];
  --num;
}

}  // namespace

void OrdenaMemorias(Tipo_Memoria* memorias, int num) { Ordenar_Por_Nombre(memorias, num); }
void OrdenaMacros(Tipo_Macro* macros, int num) { Ordenar_Por_Nombre(macros, num); }

int BuscaIdMemoLibre(const Tipo_Memoria* memorias, int num) {
  return Id_Libre<Tipo_Memoria, uint16_t>(memorias, num);
}
int BuscaIdMacroLibre(const Tipo_Macro* macros, int num) {
  return Id_Libre<Tipo_Macro, uint8_t>(macros, num);
}

int BuscaSiguienteLibre(const std::vector<std::string>& captions, const std::string& prefijo) {
  int ultimo = -1;
  for (const std::string& c : captions) {
    // A caption shorter than 5 characters has nothing at position 4, so it is skipped along with
    // captions that have another prefix.
    if (c.compare(0, prefijo.size(), prefijo) != 0 || c.size() < 5) continue;
    const std::string cifras = c.substr(4, 3);
    // Only digits make a default name's number (a sign would count backwards).
    if (cifras.find_first_not_of("0123456789 ") != std::string::npos) continue;
    const std::optional<int> n = Texto_A_Entero(cifras);
    if (!n) continue;
    // A gap in the sequence ends the search. With the numbers 0, 1 and 3, the loop breaks at 3 and
    // the result is 2. A repeated number differs by 0, so it passes and leaves the run as it was.
    if (*n - ultimo > 1) break;
    ultimo = *n;
  }
  return ultimo + 1;
}

std::string Nombre_Por_Defecto(const std::string& prefijo, int n) {
  char cifras[16];
  // %03d pads to three digits but does not cut: 7 becomes "007", while 1234 stays "1234".
  std::snprintf(cifras, sizeof cifras, "%03d", n);
  return prefijo + " " + cifras;
}

bool Esta_enMacro(const Tipo_Macro& macro, uint16_t id) {
  // By index, as Vaciar_Miembros: a reference to a member of the packed record could be unaligned.
  for (size_t k = 0; k < sizeof macro.Memorias / sizeof macro.Memorias[0]; ++k)
    if (macro.Memorias[k] == id) return true;
  return false;
}

bool Busca_Indice_Memo(const Tipo_Macro* macros, int num, uint16_t id) {
  // Only the first Num_Memorias slots of each macro are read, and the cap of 250 keeps a larger
  // stored count inside the member array.
  for (int i = 0; i < num; ++i)
    for (int k = 0; k < macros[i].Num_Memorias && k < 250; ++k)
      if (macros[i].Memorias[k] == id) return true;
  return false;
}

void EliminarMemo(Tipo_Memoria* memorias, int& num, int i) { Eliminar(memorias, num, i); }
void EliminarMacro(Tipo_Macro* macros, int& num, int i) { Eliminar(macros, num, i); }

void Eliminar_Id_Memo(Tipo_Macro* macros, int& num, uint16_t id, int conservar) {
  for (int i = 0; i < num; ++i) {
    Tipo_Macro& macro = macros[i];
    int n = std::min<int>(macro.Num_Memorias, 250);
    // k moves on only when the slot is kept. After a removal, the member shifted into k is tested
    // next, so every copy of the id in one macro goes. Each removal shortens n and empties the
    // slot that was freed at the end.
    for (int k = 0; k < n;) {
      if (macro.Memorias[k] != id) {
        ++k;
        continue;
      }
      for (int j = k; j + 1 < n; ++j) macro.Memorias[j] = macro.Memorias[j + 1];
      macro.Memorias[--n] = Miembro_Vacio;
    }
    // n never exceeds 250 here, so the narrowing to 8 bits keeps its value.
    macro.Num_Memorias = static_cast<uint8_t>(n);
  }
  // Walks back so that two emptied macros side by side both go.
  for (int i = num - 1; i >= 0; --i)
    if (macros[i].Num_Memorias == 0 && macros[i].Id != conservar) EliminarMacro(macros, num, i);
}
