// Reading a memories-and-macros file (.M7X): the plan head by edition (magic, identity, plan
// part), then, unless the file was saved without memories, the memories store's parts: the
// tables, the memories and whatever it holds of the macros. The backup (.B7X) is the same
// container under the plan-file head (Fichero_backup.h).
#pragma once
#include <cstddef>
#include <string>

#include "Datalogs_memos.h"
#include "Formato_Planes.h"

// The largest memories-and-macros or backup file: the largest plan head, the 1152 bytes of the
// tables, and the meter's two areas whole, 65,536 bytes of memories and 65,536 of macros (the
// program writes the macros 3 bytes short; the reader takes a whole area). 263,716 bytes.
constexpr size_t Tam_Maximo_Fichero_MemosMacros =
    Tam_Maximo_Cabeza_MemosMacros + TDatalogs_memos::Tam_Parte_Tablas +
    TDatalogs_memos::Tam_Imagen_Memorias + TDatalogs_memos::Tam_Imagen_Macros;
static_assert(Tam_Maximo_Fichero_MemosMacros == 263716);

constexpr int MemosMacros_Leido = 1;
constexpr int MemosMacros_Ilegible = -1;    // too large, no regular file, or cut short
constexpr int MemosMacros_Otro_Modelo = -2; // of another model or edition than `medidor`

// Reads the file into the two stores; the head's magic is judged against `medidor`, the identity
// text of the meter last identified (empty when none has been). A file larger than
// Tam_Maximo_Fichero_MemosMacros is refused before it is read. After a refusal the stores may hold
// part of the file: they are not to be used.
int Leer_Fichero_MemosMacros(TDatalogs_planes& planes, TDatalogs_memos& memos,
                             const std::string& ruta, const std::string& medidor);
