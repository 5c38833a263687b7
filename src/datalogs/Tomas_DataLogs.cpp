/*
 * Builds the per-outlet report rows of a data log and hands them to a Filas_Tomas sink, which
 * decides how they are written. For each outlet, the decoder rebuilds the log's channel table. The
 * outlet's name and date row goes out first. Then the channels measured at that outlet follow,
 * grouped by their full type byte: one title row per group, then one row per channel.
 * Decodificar_Canal decodes each channel into the decoder's shared report texts and counts its
 * parameters and values, and both row builders then read those texts. Because the decoder is
 * shared, Configuracion_Canal must be set before each decode.
 */
#include "Tomas_DataLogs.h"

#include <algorithm>

#include "Datalogs_interfaz.h"
#include "Decodificador_DataLogs.h"
#include "Globales.h"
#include "Numeros.h"
#include "Textos_DataLogs.h"

namespace {
constexpr int Tipo_QAM = 15;
constexpr int Tipo_Atenuacion_Optica = 21;
constexpr int Tipo_Atenuacion = 23;
constexpr uint8_t Estandar_J83B = 17;
// What a channel's value texts hold.
constexpr int Maximo_Valores = 10;

// The values of a channel before the optical power and the extra value: the type's count less the
// fourth wavelength outside North America and the J.83 B value of another QAM standard; for an
// attenuation channel the points its configuration asks for, at most ten.
int Valores_Base(uint8_t tipo, const std::array<uint8_t, 10>& configuracion) {
  // Bit 7 is masked off, so the counts depend only on the low seven bits.
  const int base = tipo & 0x7F;
  // Example: a configured point count of 14 gives 10 values, and a count of 3 gives 3.
  if (base == Tipo_Atenuacion) return std::min<int>(configuracion[0], Maximo_Valores);
  int v = Medidas_Tipo(base);
  if (base == Tipo_Atenuacion_Optica && !Zona_USA) --v;
  if (base == Tipo_QAM && configuracion[6] != Estandar_J83B) --v;
  // A count that goes below zero is clamped to zero.
  return std::max(v, 0);
}
}  // namespace

Tomas_DataLogs::Tomas_DataLogs(TDatalogs_interfaz& interfaz, TDecodificador_DataLogs& decodificador,
                               int version_fichero)
    : Interfaz(interfaz), Decodificador(decodificador), Version_Fichero(version_fichero) {}

void Tomas_DataLogs::Recorrer_Log(const Log_Informe& log, Filas_Tomas& filas) {
  for (const Toma_Informe& toma : log.Tomas) Recorrer_Toma(log, toma, filas);
}

void Tomas_DataLogs::Recorrer_Toma(const Log_Informe& log, const Toma_Informe& toma,
                                   Filas_Tomas& filas) {
  TDecodificador_DataLogs& d = Decodificador;
  d.Borrar_ArrayCanales();
  d.CrearArrayCanalesLog(log.Log);
  // The loop works on this copy of the decoder's channel table rather than on the decoder's own
  // table.
  const std::vector<Tipo_DatosCanal> canales = d.ArrayCanales;
  FechaYHora(Interfaz, d, toma.Registro, Fecha_Hora);
  filas.Toma(toma.Nombre, Fecha_Hora);

  // Written channels are flagged here, the window's table is left as it is.
  std::vector<bool> escrito(canales.size(), false);
  // A channel counts as measured at this outlet when its index there is 1 or more.
  auto medido = [&](size_t i) { return canales[i].Indice_Toma(toma.Toma) >= 1; };
  auto indice = [&](int numero) {
    // The value is the start of the channel's measurement words less the words of the outlet name.
    return d.Inicio_Medidas(log.Log, toma.Toma, numero) - static_cast<int>(Palabras_Nombre_Toma);
  };
  // Example: channel types A, B, A give title A, rows 0 and 2, then title B, row 1.
  for (size_t g = 0; g < canales.size(); ++g) {
    if (!medido(g) || escrito[g]) continue;
    const Tipo_DatosCanal& cabeza = canales[g];
    // This is set before the title row so that Valores_Base reads the configuration of the group's
    // first channel.
    d.Configuracion_Canal = cabeza.Configuracion;
    const int numero = cabeza.Indice_Toma(toma.Toma);
    filas.Titulos(Fila_Titulos(log.Log, toma.Toma, numero, indice(numero), cabeza.Tipo));
    for (size_t s = g; s < canales.size(); ++s) {
      const Tipo_DatosCanal& e = canales[s];
      if (!medido(s) || escrito[s] || e.Tipo != cabeza.Tipo) continue;
      d.Configuracion_Canal = e.Configuracion;
      const int n = e.Indice_Toma(toma.Toma);
      filas.Canal(Fila_Canal(log.Log, toma.Toma, n, indice(n), e.Tipo, e.Plan, e.Canal, e.Frecuencia));
      escrito[s] = true;
    }
  }
  filas.Fin_Toma();
}

Fila_Tomas Tomas_DataLogs::Decodificar_Canal(int log, int toma, int numero, int indice, uint8_t tipo) {
  TDecodificador_DataLogs& d = Decodificador;
  d.Interpreta_Parametros(tipo);
  d.Obtiene_Medidas_Canal(log, toma, numero, tipo, indice);
  // The optical power counts only with bit 7 set on a known measurement type, and it adds one
  // parameter and one value.
  const bool optica = (tipo & 0x80) && (tipo & 0x7F) < Num_Tipos_Medida;
  Fila_Tomas fila;
  fila.Parametros = Parametros_Tipo(tipo & 0x7F) + (optica ? 1 : 0);
  fila.Valores = Valores_Base(tipo, d.Configuracion_Canal) + (optica ? 1 : 0) +
                 (Interfaz.Valor_Extra_Canal(log, toma, numero) == 1 ? 1 : 0);
  return fila;
}

Fila_Tomas Tomas_DataLogs::Fila_Titulos(int log, int toma, int numero, int indice, uint8_t tipo) {
  TDecodificador_DataLogs& d = Decodificador;
  Fila_Tomas fila = Decodificar_Canal(log, toma, numero, indice, tipo);
  // The title row of an attenuation channel leaves out its optical and extra values.
  if ((tipo & 0x7F) == Tipo_Atenuacion) fila.Valores = Valores_Base(tipo, d.Configuracion_Canal);
  const auto& t = Textos_DataLogs.Titulos_Canal;
  fila.Textos = {t[3], t[0], t[2], t[1]};
  for (int k = 0; k < fila.Parametros; ++k) {
    d.Interpreta_Configuracion(k, tipo, {log, toma, numero});
    fila.Textos.push_back(d.Textos_Informe.Nombre_Parametro);
  }
  const std::vector<Fila_Informe>& valores = d.Textos_Informe.Filas;
  for (int k = 0; k < fila.Valores; ++k) {
    // Values past the decoder's rows get an empty name, so the title row keeps its full count.
    const Fila_Informe& f = size_t(k) < valores.size() ? valores[k] : Fila_Informe{};
    fila.Textos.push_back(f.Unidad.empty() ? f.Nombre : f.Nombre + " (" + f.Unidad + ")");
  }
  return fila;
}

Fila_Tomas Tomas_DataLogs::Fila_Canal(int log, int toma, int numero, int indice, uint8_t tipo,
                                      const std::string& plan, const std::string& canal,
                                      uint32_t frecuencia) {
  TDecodificador_DataLogs& d = Decodificador;
  Fila_Tomas fila = Decodificar_Canal(log, toma, numero, indice, tipo);
  std::string nombre_tipo;
  int cuenta = 0;
  d.Interpretar_Tipo_Medida(tipo & 0x7F, nombre_tipo, cuenta);
  // The frequency is in kHz and is shown in MHz with two decimals, so 474000 becomes 474.00 with
  // the local separator.
  fila.Textos = {nombre_tipo, plan, Con_Separador_Local(Formatear_Real(frecuencia * 0.001, 2)), canal};
  for (int k = 0; k < fila.Parametros; ++k) {
    d.Interpreta_Configuracion(k, tipo, {log, toma, numero});
    fila.Textos.push_back(Con_Separador_Local(d.Textos_Informe.Valor_Parametro));
  }
  const std::vector<Fila_Informe>& valores = d.Textos_Informe.Filas;
  for (int k = 0; k < fila.Valores; ++k)
    fila.Textos.push_back(size_t(k) < valores.size() ? Con_Separador_Local(valores[k].Valor) : "");
  return fila;
}
