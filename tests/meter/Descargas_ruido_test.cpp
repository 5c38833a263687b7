// The downloads of data logs, graph logs and plans against a simulated meter whose line is cut
// short at random places or carries noise: each ends, fails cleanly (false and an empty or
// coherent store) or reads what arrived into a coherent store; never a crash or a hang.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>

#include "Constructor_Logs.h"
#include "Datalogs_glogs.h"
#include "Datalogs_logs.h"
#include "Datalogs_planes.h"
#include "Entorno_Medidor.h"
#include "Progreso.h"
#include "apoyo_semillas.h"

namespace {

// One download into a new store: its result and the checks on the store.
struct Resultado_Descarga {
  bool bien;
  std::string incoherencia;
};
using Descarga = std::function<Resultado_Descarga()>;

Resultado_Descarga Descargar_Logs() {
  auto store = std::make_unique<TDatalogs_logs>();
  const bool bien = store->Descargar();
  return {bien, Revisar_Logs(*store, bien)};
}

Resultado_Descarga Descargar_GLogs() {
  auto store = std::make_unique<TDatalogs_glogs>();
  const bool bien = store->Descargar();
  return {bien, Revisar_Descarga_GLogs(*store)};
}

Resultado_Descarga Descargar_Planes() {
  auto store = std::make_unique<TDatalogs_planes>();
  const bool bien = store->Descargar();
  return {bien, Revisar_Planes(*store, bien)};
}

class Descargas_Ruido : public Prueba_Medidor {
 protected:
  void SetUp() override {
    Prueba_Medidor::SetUp();
    // Data logs: the seed image at 0x24:0x400 behind its allocation map.
    const std::vector<uint8_t> imagen = Semillas(Lector::Imagen_Logs).front().bytes;
    Medidor->Poner_Memoria(0x24, 4, Mapa_Ocupacion(static_cast<uint32_t>(imagen.size() / 32)));
    Medidor->Poner_Memoria(0x24, 0x400, imagen);
    // Graph logs: the seed's two bitmaps and slots at their places.
    const std::vector<uint8_t> g = Semillas(Lector::Slots_GLogs).front().bytes;
    const auto parte = [&g](size_t desde, size_t n) {
      return std::vector<uint8_t>(g.begin() + static_cast<std::ptrdiff_t>(desde),
                                  g.begin() + static_cast<std::ptrdiff_t>(desde + n));
    };
    const size_t glogs = static_cast<size_t>(Contar_Ocupacion_GLogs(g.data())) * Tam_Slot_GLog;
    const size_t inicio = Tam_Mapa_GLogs + Tam_Mapa_Graficas;
    Medidor->Poner_Memoria(Banco_GLogs, 0, parte(0, Tam_Mapa_GLogs));
    Medidor->Poner_Memoria(Banco_Graficas, 0, parte(Tam_Mapa_GLogs, Tam_Mapa_Graficas));
    Medidor->Poner_Memoria(Banco_GLogs, Inicio_Slots_GLogs, parte(inicio, glogs));
    Medidor->Poner_Memoria(Banco_Graficas, Inicio_Slots_Graficas,
                           parte(inicio + glogs, g.size() - inicio - glogs));
    // Plans: the area over both banks.
    Medidor->Poner_Memoria(0x1E, 0, Semillas(Lector::Area_Planes).back().bytes);
    ASSERT_TRUE(Conectar());
    Conexion->Version_Medidor = "1.30.00001";
    Progreso(Ventana_Transferencia::Lectura_Logs).Iniciar({});
    Progreso(Ventana_Transferencia::Lectura_Planes).Iniciar({});
  }

  // A clean download, then cuts at random places before its last byte (each must fail), then
  // noisy lines (any result, a coherent store).
  void Probar(const Descarga& descargar, uint32_t semilla) {
    const size_t antes = Medidor->Bytes_Enviados();
    const Resultado_Descarga limpia = descargar();
    ASSERT_TRUE(limpia.bien);
    ASSERT_EQ(limpia.incoherencia, "");
    const size_t total = Medidor->Bytes_Enviados() - antes;
    std::mt19937 azar(semilla);
    for (int prueba = 0; prueba < 3; ++prueba) {
      const int corte = static_cast<int>(azar() % total);
      Medidor->Poner_Fallo(Fallo::Corte_Tras_Bytes, corte);
      const Resultado_Descarga r = descargar();
      EXPECT_FALSE(r.bien) << "cut after " << corte << " of " << total << " bytes";
      EXPECT_EQ(r.incoherencia, "") << "cut after " << corte;
    }
    for (int prueba = 0; prueba < 4; ++prueba) {
      const int uno_de = 20 + static_cast<int>(azar() % 200);
      Medidor->Poner_Fallo(Fallo::Ruido, uno_de);
      const Resultado_Descarga r = descargar();
      EXPECT_EQ(r.incoherencia, "") << "noise on one byte in " << uno_de;
    }
    Medidor->Poner_Fallo(Fallo::Ninguno);
  }
};

TEST_F(Descargas_Ruido, RegistrosDeDatos) { Probar(Descargar_Logs, 1); }
TEST_F(Descargas_Ruido, RegistrosGraficos) { Probar(Descargar_GLogs, 2); }
TEST_F(Descargas_Ruido, Planes) { Probar(Descargar_Planes, 3); }

}  // namespace
