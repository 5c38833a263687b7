// The maker's channel-plan sets in the meter: the online plan update (ActualizarPlanesCanales),
// the plan restore (RestaurarPlanes) with its memories step and its offline fall-back to the plan
// sets of the program folder, and the pieces they share with the region change.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Carpetas.h"

class TDatalogs_interfaz;
class TVentanaPrincipal;

// The plan-set code the service knows for a region (30 + region).
constexpr int Codigo_Planes_Base = 30;
// The fetched plan set, in the data folder; overwritten by the next fetch.
constexpr const char* Fichero_Planes_Servicio = "PlanesCanales.TMP";

// The firmware gate: true when the version is too old for the service's plan sets (major below 2
// and the two digits after the first point below 11); nullopt when the text is not a version
// (digits, a point, two digits, optionally a point and more digits).
std::optional<bool> Firmware_Antiguo_Para_Planes(const std::string& version);

// Whether a plan-area image may go into the meter for that region: a whole image of the form the
// plan upload sends (Imagen_Planes_Completa) whose region byte is the region asked for.
bool Imagen_Planes_Valida(const std::string& imagen, int zona);

// Path of a region's offline plan set in the program folder; empty for a region without one.
std::string Fichero_Planes_Incluidos(int zona);

// A plan set to upload, in hand before anything on the meter changes: the file read whole and
// checked for the region; its bytes are the bytes the upload sends. Without one, `Causa` says why
// on a line of its own (beginning with a line break): the file missing or unreadable, not a whole
// plan set, or the set of another region.
struct Conjunto_Planes {
  std::unique_ptr<Fichero_Leido> Fichero;
  std::string Causa;
  explicit operator bool() const { return Fichero != nullptr; }
};
Conjunto_Planes Leer_Conjunto_Planes(const std::string& ruta, int zona);
// Uploads it as the first plan part (TPlanes): true when the meter acknowledged it all.
bool Subir_Conjunto_Planes(const Conjunto_Planes& planes);

enum class Resultado_Descarga_Planes {
  Correcta,         // written whole to PlanesCanales.TMP
  Sin_Servicio,     // service out of reach, bad reply, no "Datos", or the file not written
  Imagen_Invalida,  // the reply's plan set failed Imagen_Planes_Valida; nothing written
};
struct Descarga_Planes {
  Resultado_Descarga_Planes Resultado;
  // Imagen_Invalida: why, on a line of its own (beginning with a line break): not a whole plan
  // set, or the set of another region.
  std::string Causa;
};
// Asks the update service for plan set `codigo`, showing the shared progress window while it
// lasts, and writes the decoded "Datos" to PlanesCanales.TMP once it passes the check for `zona`.
// A reply that holds no plan set, and a set refused, are logged with the cause.
Descarga_Planes Descargar_Planes_Servicio(int codigo, int zona);

// Uploads a plan-image file as the first plan part (TPlanes). False when the file cannot be
// read, does not pass the check for `zona`, or the meter refused it; nothing is sent then.
bool Subir_Fichero_Planes(const std::string& ruta, int zona);

// The memories of the meter's old plans turned to frequency mode and sent back: the plan counts,
// the corrected download, the three staging files and their uploads in the order memories,
// table, macros. `originales` keeps the memories as the meter held them (Devolver_Memorias puts
// them back); a table or macros part refused after the memories went puts them back at once.
// False after its own notice ("KO memos", "KO tabla", "KO macros", or the connection error when
// a download failed).
bool Memorias_A_Modo_Frecuencia(TDatalogs_interfaz& datos, std::vector<uint8_t>& originales);
// Sends the memories back as `originales` holds them: true when the meter took them.
bool Devolver_Memorias(TDatalogs_interfaz& datos, const std::vector<uint8_t>& originales);

// The two operations of the main window.
void Actualizar_Planes_Canales(TVentanaPrincipal& ventana);
void Restaurar_Planes(TVentanaPrincipal& ventana);
