// Sending a document window's set into the meter: the channel-plan window's plan set
// (Cargar_al_MedidorExecute) and the memories-and-macros window's whole set, its plans first
// (BotonCargarClick). Both run the meter frame of Operacion_Medidor.h on their own: checks, the
// supply reading, the transfers through the stores and uploaders, the reset. The program's
// openers hook them to the windows' buttons; while one runs, its window refuses to close.
#pragma once

class TVentanaPrincipal;
class TVentana_PlanesCanales;
class TVentana_MemosMacros;

// Replaces the meter's channel plans with the window's set: confirmation, empty plans, staging,
// connection, region, firmware, the middle edition's frequencies, supply, a fresh reading of the
// meter, its memories of the old plans (deleted or turned to frequency mode), the plans, reset.
void Cargar_al_MedidorExecute(TVentanaPrincipal& principal, TVentana_PlanesCanales& ventana);

// Replaces the meter's plans, memories, tables and macros with the window's set: packing, the
// staging file read back against the connected meter, confirmation, the upload files, region,
// firmware, supply, the four transfers (plans, memories, table, macros), reset.
void BotonCargarClick(TVentanaPrincipal& principal, TVentana_MemosMacros& ventana);

// Hooks the upload to a window the opener has just filled.
void Conectar_Carga(TVentanaPrincipal& principal, TVentana_PlanesCanales& ventana);
void Conectar_Carga(TVentanaPrincipal& principal, TVentana_MemosMacros& ventana);
