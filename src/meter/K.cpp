#include "K.h"

#include "Conexion.h"
#include "Eventos.h"
#include "Perfiles.h"
#include "Progreso.h"
#include "Reloj.h"

namespace {
const char* const Texto_Cargando_Antenas = "Loading antennas configurations";
constexpr int Maximo_Barra = 4;
constexpr size_t Tam_Nombre = 9;  // 8 characters and at least one NUL
constexpr int Bytes_Fijos = 4 + Tam_Nombre + 2;
}  // namespace

std::vector<uint8_t> TAntenas::Registro_Antena(const Tantena& antena) {
  const int w = antena.Longitud;
  if (w < Min_Longitud_Antena || w > Max_Longitud_Antena) return {};
  std::vector<uint8_t> r = {0xBA, uint8_t(w), 0, antena.Tipo};
  for (size_t i = 0; i < Tam_Nombre; ++i)
    r.push_back(i < 8 && i < antena.Nombre.size() ? uint8_t(antena.Nombre[i]) : 0);
  // A length byte other than 95 takes fewer data bytes or pads with zeros; never more than the 80
  // the table holds.
  for (int i = 0; i < w - Bytes_Fijos; ++i)
    r.push_back(i < Tam_Datos_Antena ? antena.Datos[i] : 0);
  r.push_back(0xCA);
  uint8_t x = 0;
  for (uint8_t b : r) x ^= b;
  r.push_back(x);
  return r;
}

bool TAntenas::Cargar(const Tantena (&imagen)[Num_Antenas]) {
  Progreso_Transferencia& progreso = Progreso(Ventana_Transferencia::Progreso);
  progreso.Iniciar({.Titulo = Texto_Cargando_Antenas,
                    .Texto = Texto_Cargando_Antenas,
                    .Maximo = Maximo_Barra,
                    .Cancelable = false,
                    .Anclaje = Anclaje_Progreso::Ventana_Antenas});
  Procesar_Eventos();
  for (int n = 0; n < Num_Antenas; ++n) {
    const std::vector<uint8_t> registro = Registro_Antena(imagen[n]);
    const uint16_t direccion = uint16_t(Direccion_Antenas + Separacion_Antenas * n);
    if (registro.empty() || registro.size() + 7 > Max_Trama_Registro || !Conexion ||
        !Conexion->Enviar_Registro_Configuracion(direccion, registro.data(), registro.size())) {
      progreso.Cerrar();
      return false;
    }
    progreso.Avanzar(n + 1);
    // The meter does not answer these records; the pause gives it time to store each one.
    Pausar(Pausa_Registro_Ms);
  }
  progreso.Avanzar(Maximo_Barra);
  progreso.Cerrar();
  Procesar_Eventos();
  Pausar(Pausa_Final_Ms);
  return true;
}
