// Where a plan's name and a worksheet's name meet: what the import reads back from a sheet name,
// and the sheet names the export gives a band's plans so that the import gives each plan back.
//
// The import takes a sheet name in upper case, refuses it unless every character is allowed
// (below), refuses a blank one, skips one whose first 11 characters, trimmed, name a plan the
// window has already (or asks to replace that plan), and names the new plan after those first 11
// characters.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

// The import names a plan after this many characters of its sheet's name; no plan name is longer.
constexpr size_t Largo_Nombre_Plan = 11;

// The text without the spaces at its ends.
std::string Sin_Espacios_Extremos(const std::string& texto);
// The part of a sheet's name the new plan is named after: its first 11 characters.
std::string Nombre_Plan_De_Hoja(const std::string& hoja);
// What a sheet's name meets the window's plans by: those 11 characters without the spaces at
// their ends.
std::string Nombre_Comparado_Plan(const std::string& nombre);

// A space, "-", "_", a digit or a capital letter "A" to "Z".
bool Caracter_Plan_Admitido(char c);
// Every character allowed (the empty text too).
bool Caracteres_Plan_Admitidos(const std::string& texto);

// The sheet names of a band's plans, in the band's order. `otros` are the names of the window's
// other plans (the other band's), which an import into this window would take a sheet for.
// - A plan whose name the import reads back as it stands (upper case, allowed characters, not
//   blank) gets exactly its own name, whatever place it has in the band; of two such plans with
//   one name (spaces at its ends aside) the first does.
// - Every other plan gets its name in upper case, accents and other characters the import would
//   refuse left out, spaces trimmed, at most 11 characters ("PLAN_n" for the band's n-th plan
//   when nothing is left); where that names a sheet already given or a plan of either band
//   whose name the import reads back, it ends in "_2", "_3"... in place of its last characters
//   when there is no room.
// Every name is one the workbook takes and the import accepts, and no two are alike for the
// import.
std::vector<std::string> Nombres_Hojas_Planes(const std::vector<std::string>& banda,
                                              const std::vector<std::string>& otros);
