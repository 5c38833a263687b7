// The memory and macro lists as records: their order by name, the free ids and default names,
// and keeping macros whole when memories go. Nothing here needs a window.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Datalogs_memos.h"

// Sorts records by name: the first 8 bytes compared as unsigned values up to the first zero
// byte, so "MEM 010" comes before "MEM 9". A shell sort with halving gaps that swaps only
// greater names, so records of equal names keep the places this order gives them.
void OrdenaMemorias(Tipo_Memoria* memorias, int num);
void OrdenaMacros(Tipo_Macro* macros, int num);

// The smallest id (0 to 254) that no record carries; 255 when all are taken. Memory ids are
// compared as 16-bit values, macro ids as 8-bit ones.
int BuscaIdMemoLibre(const Tipo_Memoria* memorias, int num);
int BuscaIdMacroLibre(const Tipo_Macro* macros, int num);

// The number for the next default name ("MEM" or "MAC", a blank and three digits) of a list
// sorted by name: after the last of the first unbroken run from 0 of the numbers in characters
// 5 to 7 of the captions that start with the prefix. A caption without a number there is skipped.
int BuscaSiguienteLibre(const std::vector<std::string>& captions, const std::string& prefijo);
// The default name of number n: the prefix, a blank and n in three digits ("MAC 007").
std::string Nombre_Por_Defecto(const std::string& prefijo, int n);

// Whether any of the macro's 250 slots holds the id.
bool Esta_enMacro(const Tipo_Macro& macro, uint16_t id);
// Whether the id is among the counted members of any macro.
bool Busca_Indice_Memo(const Tipo_Macro* macros, int num, uint16_t id);

// Removes record i, moving the later ones up one place; the count drops by one.
void EliminarMemo(Tipo_Memoria* memorias, int& num, int i);
void EliminarMacro(Tipo_Macro* macros, int& num, int i);

// Takes a memory's id out of every macro (the later members move up, the freed slots become
// 255), then deletes every macro left without members, one already empty included; the macro
// whose id is `conservar` (one whose members are being chosen) stays even when empty.
void Eliminar_Id_Memo(Tipo_Macro* macros, int& num, uint16_t id, int conservar = -1);
