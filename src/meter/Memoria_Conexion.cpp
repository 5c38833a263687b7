// The connection as the downloads' memory, and the downloads that use it. Kept apart from the
// stores so that their parsing and their download logic link and test without the serial link.
#include "Conexion.h"
#include "Datalogs_glogs.h"
#include "Datalogs_logs.h"
#include "Datalogs_planes.h"
#include "Memoria_Medidor.h"

namespace {
class Memoria_De_Conexion : public Memoria_Medidor {
 public:
  bool Leer_Memoria(uint16_t offset, uint8_t* destino, uint8_t banco, uint16_t n) override {
    return Conexion != nullptr && Conexion->Leer_Memoria(offset, destino, banco, n);
  }
  std::string Version_Medidor() override { return Conexion ? Conexion->Version_Medidor : ""; }
  std::string Version_Limite() override { return Conexion ? Conexion->Version_Limite : ""; }
};
}  // namespace

Memoria_Medidor& Memoria_Conexion() {
  static Memoria_De_Conexion memoria;
  return memoria;
}

bool TDatalogs_logs::Descargar() { return Descargar(Memoria_Conexion()); }
bool TDatalogs_planes::Descargar() { return Descargar(Memoria_Conexion()); }
bool TDatalogs_glogs::Descargar() { return Descargar(Memoria_Conexion()); }
