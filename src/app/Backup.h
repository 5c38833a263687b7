// Meter backups (.B7X): making one reads the meter's channel plans, memories, macros and their
// tables into one file; loading one checks the file against the connected meter and writes it
// back with the plan, memories, table and macros uploads, then restarts the meter.
#pragma once
#include <string>

class TVentanaPrincipal;

// Hacer_BackupExecute: search, read the meter, leave it, ask for the file and write it.
void Hacer_Backup_Medidor(TVentanaPrincipal& ventana);
// Cargar_BackupExecute: search, ask for the file, read it, confirm, check region, firmware and
// supply, upload the four parts, reset.
void Cargar_Backup_Medidor(TVentanaPrincipal& ventana);

// The firmware rules of loading a backup into a Q7X (an identity text without "Q7X" is never
// refused). For a version major.minor.build ("1.52.00000"), refused when the major number is at
// most 1 and the minor is below 50, or 50 or 51 with a build below 10; or, in region 0, when the
// major is below 2 and the minor below 11. A version not of that shape is refused too.
bool Firmware_Rechazado(const std::string& identificacion, const std::string& version, int zona);
