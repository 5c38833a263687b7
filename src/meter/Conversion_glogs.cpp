// The conversion of downloaded graphs and the facade's graph-log download.
#include "Conversion_glogs.h"

#include <algorithm>
#include <cstring>

#include "Datalogs_glogs.h"
#include "Datalogs_planes.h"

namespace {

void Poner_Texto(char (&campo)[30], const char* texto, size_t n) {
  std::memset(campo, 0, sizeof campo);
  std::memcpy(campo, texto, std::min(n, sizeof campo));
}

// The first two frequency bytes of a graph whose plan or channel is missing.
uint32_t Frecuencia_Sin_Canal(uint32_t frecuencia) { return (frecuencia & 0xFFFF0000u) | 0x30u; }

// Resolves the plan index p and channel index c that the frequency bytes carry.
void Resolver_Canal(const TDatalogs_planes* planes, Tipo_Grafica& g, uint8_t& falta_plan) {
  const uint32_t p = g.Frecuencia & 0xFF, c = (g.Frecuencia >> 8) & 0xFF;
  const uint32_t num_planes = planes ? std::min(planes->Num_Planes, TDatalogs_planes::Max_Planes) : 0;
  if (p >= num_planes) {
    Poner_Texto(g.Nombre_Plan, "?", 1);
    Poner_Texto(g.Nombre_Canal, "?", 1);
    g.Frecuencia = Frecuencia_Sin_Canal(g.Frecuencia);
    falta_plan = 1;
    return;
  }
  const Tipo_Plan& plan = planes->Tabla_Planes[p];
  const uint32_t num_canales = std::min(planes->Num_Canales, TDatalogs_planes::Max_Canales);

  // The channel's place among the store's channels gives both its frequency and its name. Its
  // plan's address cannot: once a plan's block lies in bank 0x1F it says nothing of its place.
  const uint32_t indice = planes->Indice_Primer_Canal(p) + c;
  if (c >= plan.Num_Canales || indice >= num_canales) {
    Poner_Texto(g.Nombre_Canal, "?", 1);
    g.Frecuencia = Frecuencia_Sin_Canal(g.Frecuencia);
    falta_plan = 1;
    return;
  }
  g.Frecuencia = planes->Tabla_Canales[indice].Frecuencia;
  Poner_Texto(g.Nombre_Plan, plan.Nombre, sizeof plan.Nombre);
  Poner_Texto(g.Nombre_Canal, planes->Tabla_Canales[indice].Nombre,
              sizeof planes->Tabla_Canales[indice].Nombre);
}

}  // namespace

void Asignar_Canales_GLOGs(TDatalogs_glogs& glogs, const TDatalogs_planes* planes,
                           uint8_t& falta_plan) {
  const uint32_t n = std::min<uint32_t>(glogs.Num_Graficas, Max_Graficas);
  for (uint32_t k = 0; k < n; ++k) {
    const Tipo_Grafica_Medidor& m = glogs.Graficas_Medidor[k];
    Tipo_Grafica& g = glogs.Graficas[k];
    g = Tipo_Grafica{};
    std::memcpy(g.Nombre, m.Nombre, sizeof g.Nombre);
    g.Clave = m.Clave;
    g.Clase = m.Clase & 0x7F;
    g.Indicadores = m.Indicadores;
    std::memcpy(g.Reservado, m.Reservado, sizeof g.Reservado);
    g.GPS = (m.Clase & Bit_GPS_Clase) ? 1 : 0;
    g.Frecuencia = static_cast<uint32_t>(m.Frecuencia[0]) | (static_cast<uint32_t>(m.Frecuencia[1]) << 8) |
                   (static_cast<uint32_t>(m.Frecuencia[2]) << 16) |
                   (static_cast<uint32_t>(m.Frecuencia[3]) << 24);
    if (g.Indicadores & Indicador_Plan_Canal) Resolver_Canal(planes, g, falta_plan);
    Copiar_Ajustes(g.Clase, m.Ajustes, g.Ajustes);
    std::memcpy(g.Datos_Medida, m.Datos_Medida, sizeof g.Datos_Medida);
    std::memcpy(g.Datos_Extra, m.Datos_Extra, sizeof g.Datos_Extra);
    for (int i = 0; i < Bytes_Traza; ++i) g.Muestras[i] = m.Traza[i];
    if (g.GPS) {
      glogs.Con_GPS = true;
      Leer_Posicion_GPS(g.Clase, g.Datos_Extra, g.Latitud, g.Longitud);
    }
  }
}

bool Descargar_GLOGs(TDatalogs_glogs& glogs, const TDatalogs_planes* planes, uint8_t& falta_plan) {
  const bool descargado = glogs.Descargar();
  if (glogs.Num_GLogs != 0) Asignar_Canales_GLOGs(glogs, planes, falta_plan);
  if (descargado) {
    glogs.OrdenaGLogs();
    for (uint32_t i = 0; i < glogs.Num_GLogs; ++i) glogs.OrdenaGraficas(static_cast<int>(i));
  }
  return descargado;
}
