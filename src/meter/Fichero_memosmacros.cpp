#include "Fichero_memosmacros.h"

#include <cstdio>

#include "Carpetas.h"
#include "Datalogs_planes.h"

int Leer_Fichero_MemosMacros(TDatalogs_planes& planes, TDatalogs_memos& memos,
                             const std::string& ruta, const std::string& medidor) {
  Fichero_Leido fichero(ruta, Tam_Maximo_Fichero_MemosMacros);
  if (!fichero) return MemosMacros_Ilegible;
  std::FILE* f = fichero.Flujo();
  const int cabeza = planes.Abrir_Fichero_MemosMacros(f, 1, medidor);
  if (cabeza == -2) return MemosMacros_Otro_Modelo;
  if (cabeza == -1) return MemosMacros_Ilegible;
  // A file saved without memories ends after its head. Once the tables begin, a tables or
  // memories part cut short is as unreadable as a cut head.
  const int siguiente = std::fgetc(f);
  if (siguiente == EOF) return MemosMacros_Leido;
  std::ungetc(siguiente, f);
  if (memos.Leer_Tablas_Fichero(f) != 1 || memos.Leer_Memorias_Fichero(f) != 1)
    return MemosMacros_Ilegible;
  memos.Leer_Macros_Fichero(f);
  return MemosMacros_Leido;
}
