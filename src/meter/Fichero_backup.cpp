#include "Fichero_backup.h"

#include <cstdio>
#include <memory>

#include "Carpetas.h"
#include "Datalogs_memos.h"
#include "Datalogs_planes.h"
#include "Fichero_memosmacros.h"

namespace {
// Whether at least `n` bytes follow the current position; the position is kept.
bool Quedan_Al_Menos(std::FILE* f, long n) {
  const long aqui = std::ftell(f);
  if (aqui < 0 || std::fseek(f, 0, SEEK_END) != 0) return false;
  const long fin = std::ftell(f);
  return std::fseek(f, aqui, SEEK_SET) == 0 && fin >= 0 && fin - aqui >= n;
}
}  // namespace

int Leer_Fichero_Backup(TDatalogs_planes& planes, TDatalogs_memos& memos, const std::string& ruta,
                        const std::string& medidor) {
  Fichero_Leido fichero(ruta, Tam_Maximo_Fichero_MemosMacros);
  if (!fichero) return Backup_Ilegible;
  std::FILE* f = fichero.Flujo();
  const int cabeza = planes.Abrir_Fichero_MemosMacros(f, 0, medidor);
  if (cabeza == -2) return Backup_Otro_Modelo;
  if (cabeza == -1) return Backup_Ilegible;
  if (memos.Leer_Tablas_Fichero(f) != 1 || memos.Leer_Memorias_Fichero(f) != 1)
    return Backup_Ilegible;
  // The macros reader takes whatever is left; a backup always carries the whole part.
  if (!Quedan_Al_Menos(f, long(TDatalogs_memos::Tam_Parte_Imagen))) return Backup_Ilegible;
  memos.Leer_Macros_Fichero(f);
  return Backup_Leido;
}
