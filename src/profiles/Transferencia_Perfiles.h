// The two limit editors' meter actions: downloading the meter's four profiles into set B and the
// edits, and uploading the edits' profiles into the meter.
//
// Each runs inside one meter operation (Operacion_Medidor.h), so a second click while a transfer
// runs does nothing; that matters most in the North-American editor, which the interface switch
// never greys. The editor's part (its edits, tabs, bars, name check and texts) is reached through
// Editor_Limites and Editor_Medidor, which the editor windows implement:
//
//   void TVentana_Limites::DescargarPerfilesMedidorExecute() {
//     Descargar_Perfiles_Medidor(Juego_Limites::Europeo, *this, *this, Perfiles, NumPuerto,
//                                Version_Firmware);   // Perfiles: the main window's, given at start
//   }
//
// `puerto` is the stored port, tried first and left holding the port the meter answered on (4
// when none did); `firmware` the version of the last reading's firmware, which gives the read requests their
// form.
//
// The download shows the meter's names and limits in the edits and leaves the limits in force,
// the names included, and the settings alone: the downloaded profiles become the program's when
// the user saves or uploads them. The upload saves the edits first (from then on the profiles
// count as saved, even when the meter cannot be reached), then reads the meter's records for their
// format versions, and sends the images built from what it saved (Imagen_Perfil.h).
#pragma once
#include <string>

#include "Editor_Limites.h"
#include "Perfiles.h"
#include "Tipo_Limites.h"

// The meter's four profiles as the main window keeps them for the whole run.
struct Perfiles_Medidor {
  TPerfiles Perfiles;  // reads into itself; its versions go out with every upload
  TPerfiles* Perfiles_Descargados = nullptr;  // the last read: Perfiles, or none after a failed one
  Tperfil Perfiles_Carga[Num_Perfiles];       // the records last built for an upload
};

// The texts of the two actions, looked up once by the editor (the European one through Traduce,
// the North-American one as the language file holds them).
struct Textos_Transferencia {
  std::string Sin_Conexion;       // "Connection cannot be made.  Please ensure the meter is ON ..."
  std::string Modelo_Incorrecto;  // "Wrong model"
  std::string Error_Descarga;     // "Error in download process"
  std::string Descargados;        // "The profiles have been downloaded"
  std::string Sin_Alimentacion;   // "It is imperative that the meter is connected to an external AC source"
  std::string Cargados;           // "The profiles have been loaded to the meter"
  std::string Error_Carga;        // "Error in load process"
};
Textos_Transferencia Buscar_Textos_Transferencia(Juego_Limites juego);

// What the two actions need of an editor window beyond Editor_Limites.
class Editor_Medidor {
 public:
  virtual ~Editor_Medidor() = default;

  // Shows set B in the limit edits of the four profiles (Cargar_Valores): the texts of
  // Limites_A_Mostrar_Descargados through Textos_De_Los_Edits. Names and tabs are not touched.
  virtual void Cargar_Valores() = 0;
  // A downloaded name into profile p's tab caption and name edit.
  virtual void Poner_Nombre_Perfil(int perfil, const std::string& nombre) = 0;
  // The check of the active name edit against the other names: true when the name is repeated
  // (the editor has said so and put the saved name back), and the upload stops. An empty name is
  // left to the upload's own check, which says so once for all four.
  virtual bool Revisar_Nombre_Repetido() = 0;
  virtual const Textos_Transferencia& Textos_Medidor() const = 0;
};

// Set B as the edits show it after a download: the European DVB-T2 power edits show the
// downloaded DVB-T power; the North-American ATSC and 8PSK S/N edits show the reserved tables the
// download put those limits into.
Tipo_Limites Limites_A_Mostrar_Descargados(Juego_Limites juego);

void Descargar_Perfiles_Medidor(Juego_Limites juego, Editor_Limites& edits, Editor_Medidor& editor,
                                Perfiles_Medidor& perfiles, int& puerto, const std::string& firmware);
void Cargar_Perfiles_Medidor(Juego_Limites juego, Editor_Limites& edits, Editor_Medidor& editor,
                             Perfiles_Medidor& perfiles, int& puerto, const std::string& firmware);
