// The region change (CambiarZona, hidden in the menus): installs the maker's plan set of the
// chosen region and rewrites the region bytes of the meter's configuration block.
#pragma once

class TVentanaPrincipal;

void Cambiar_Zona(TVentanaPrincipal& ventana);
