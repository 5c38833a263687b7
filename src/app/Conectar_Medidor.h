// The main window's meter connection: connecting and reading the meter, the limit-profile
// action's identification, and the hooks that let the meter operations drive the main window
// (cursor, Cambiar_Estado_Menu) and the meter-files frame open document windows.
#pragma once

class QWidget;
class TVentanaPrincipal;

// Hooks the window into the meter operations and the frame's downloads; Desenganchar undoes it.
void Enganchar_Ventana_Principal(TVentanaPrincipal& ventana);
void Desenganchar_Ventana_Principal(TVentanaPrincipal& ventana);

// A window beside the main window (the updates window, the limit editors, the small dialogs) that
// Cambiar_Estado_Menu turns off with the interface while it is visible, or when it is shown while
// the interface is off, and on again with it. It is forgotten when it is destroyed.
void Seguir_Estado_Menu(QWidget* ventana);
// Turns those windows off, or on again those that this switch turned off.
void Cambiar_Estado_Ventanas_Seguidas(bool habilitado);

// ConectarExecute: search, read everything, update check, leave, pending-update notice.
void Conectar_Medidor(TVentanaPrincipal& ventana);
// ConfigLimitesExecute: identifies the meter once to learn which set of standards it uses.
void Configurar_Limites(TVentanaPrincipal& ventana);
// The update check while the meter is still connected after a reading. The comparison and the
// meter report run only when `comparar` (the reading succeeded, or the meter was on the stored
// port). 1 when an update is pending.
int Comprobar_Actualizaciones_Al_Conectar(TVentanaPrincipal& ventana, bool comparar);
