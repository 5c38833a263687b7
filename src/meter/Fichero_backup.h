// Reading a meter backup (.B7X): the head of a channel-plan file (magic, identity, plan part),
// then the tables, memories and macros parts of the memories store, all four always present.
// No window and no meter: the loader shows the notices and sends the parts.
#pragma once
#include <string>

class TDatalogs_planes;
class TDatalogs_memos;

constexpr int Backup_Leido = 1;
constexpr int Backup_Ilegible = -1;    // cut short, forged, or not a backup at all
constexpr int Backup_Otro_Modelo = -2; // made from a meter of another model family

// Reads the whole backup into the two stores; the head's model is checked against `medidor`, the
// identity text of the meter the backup is for. A file larger than the largest backup
// (Tam_Maximo_Fichero_MemosMacros) is unreadable before it is read. A file cut short anywhere, the macros part
// included, is unreadable, so that no part of an earlier backup or an empty image is ever sent in
// its place. After a refusal the stores may hold part of the file: they are not to be used.
int Leer_Fichero_Backup(TDatalogs_planes& planes, TDatalogs_memos& memos, const std::string& ruta,
                        const std::string& medidor);
