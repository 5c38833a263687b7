/*
 * Writes the data-log workbook as SpreadsheetML. Escribir wraps the head and closing of the
 * workbook around one Hoja_Log worksheet per log. Hoja_Log rebuilds the decoder's channel table
 * for that log. For each channel it writes a channel row, a parameter row and, for each outlet
 * where the channel was measured, a value row, with a title row before the first of these. The
 * decoder is shared, stateful input: Configuracion_Canal is set before each row that interprets
 * it, and Procesar_Eventos runs between the steps.
 */
#include "Hoja_XML_DataLogs.h"

#include <algorithm>

#include "Datalogs_interfaz.h"
#include "Decodificador_DataLogs.h"
#include "Globales.h"
#include "Numeros.h"
#include "Textos_DataLogs.h"

namespace {
constexpr int Tipo_Atenuacion_Optica = 21;
constexpr int Tipo_QAM = 15;
constexpr int Tipo_Atenuacion_RF = 23;
constexpr uint8_t Estandar_J83B = 17;
constexpr int Maximo_Valores = 10;
}  // namespace

// The low seven bits pick the case. An attenuation channel reads its point count from
// Configuracion_Canal[0] and is capped at ten, so 14 gives 10. Any other type starts from the full
// tipo's count, so the high bit still counts. That count then loses one in each adjustment case
// and never goes below zero: a QAM count of 1 outside J.83 B gives 0.
int Valores_Fila_Hoja(const TDecodificador_DataLogs& decodificador, uint8_t tipo) {
  const int codigo = tipo & 0x7F;
  if (codigo == Tipo_Atenuacion_RF)
    return std::min<int>(decodificador.Configuracion_Canal[0], Maximo_Valores);
  std::string nombre;
  int n = 0;
  decodificador.Interpretar_Tipo_Medida(tipo, nombre, n);
  if (codigo == Tipo_Atenuacion_Optica && !Zona_USA) --n;
  if (codigo == Tipo_QAM && decodificador.Configuracion_Canal[6] != Estandar_J83B) --n;
  return std::max(n, 0);
}

Hoja_XML_DataLogs::Hoja_XML_DataLogs(TDatalogs_interfaz& interfaz,
                                     TDecodificador_DataLogs& decodificador, int version_fichero,
                                     std::function<void()> procesar_eventos,
                                     Titulos_Fecha_Posicion titulos)
    : Interfaz(interfaz),
      Decodificador(decodificador),
      Version_Fichero(version_fichero),
      Procesar_Eventos(std::move(procesar_eventos)),
      Titulos(std::move(titulos)) {
  // An empty callable keeps every later Procesar_Eventos() call valid without a check.
  if (!Procesar_Eventos) Procesar_Eventos = [] {};
}

void Hoja_XML_DataLogs::Escribir(std::ostream& fichero, const std::vector<Log_Informe>& logs) {
  Escritor_SpreadsheetML hoja(fichero);
  hoja.Cabecera();
  for (const Log_Informe& log : logs) Hoja_Log(hoja, log);
  hoja.Fin();
}

void Hoja_XML_DataLogs::Hoja_Log(Escritor_SpreadsheetML& hoja, const Log_Informe& log) {
  TDecodificador_DataLogs& d = Decodificador;
  int cuenta = 0;
  const std::vector<std::string>* nombres = Interfaz.Lista_Tomas(log.Log, cuenta, Version_Fichero);
  // With no list the names stay empty, and every outlet cell then prints "".
  Nombres_Tomas = nombres ? *nombres : std::vector<std::string>();
  // The table is cleared and rebuilt per log, so a log never inherits the previous log's channels.
  d.Borrar_ArrayCanales();
  hoja.Abrir_Hoja(log.Nombre, Escritor_SpreadsheetML::kFilas_Datalogs);
  d.CrearArrayCanalesLog(log.Log);
  // A copy: the events processed between rows may let the window build its table again.
  const std::vector<Tipo_DatosCanal> canales = d.ArrayCanales;
  for (size_t m = 0; m < canales.size(); ++m) {
    const Tipo_DatosCanal& e = canales[m];
    Procesar_Eventos();
    // Separator rows go only between channels, never before the first.
    if (m > 0) hoja.Fila_Separadora();
    ExportaDatosCanal_XML(hoja, e.Plan, e.Tipo, e.Frecuencia, e.Canal);
    // The parameter row reads the decoder's Configuracion_Canal, so it must hold this channel's
    // configuration first.
    d.Configuracion_Canal = e.Configuracion;
    Procesar_Eventos();
    ExportaParametrosConfiguracion_XML(hoja, e.Tipo, e.Primera_Medida(log.Log));
    // The title row is tied to the first outlet actually written, since skipped outlets leave
    // `primera` unchanged.
    bool primera = true;
    for (const Toma_Informe& toma : log.Tomas) {
      Procesar_Eventos();
      const int numero = e.Indice_Toma(toma.Toma);
      // An index below 1 means the channel was not measured at this outlet.
      if (numero < 1) continue;
      // The configuration is restored before every outlet because the previous outlet's export may
      // have changed it.
      d.Configuracion_Canal = e.Configuracion;
      // Where the channel's words begin at this outlet, as the store laid the outlet out.
      const int indice =
          d.Inicio_Medidas(log.Log, toma.Toma, numero) - static_cast<int>(Palabras_Nombre_Toma);
      ExportaMedidasTomas_XML(primera, hoja, toma.Registro, indice, e.Tipo, numero, toma.Toma,
                              log.Log);
      primera = false;
    }
  }
  hoja.Cerrar_Hoja();
}

void Hoja_XML_DataLogs::ExportaDatosCanal_XML(Escritor_SpreadsheetML& hoja, const std::string& plan,
                                              uint8_t tipo, uint32_t frecuencia,
                                              const std::string& canal) {
  std::string nombre_tipo;
  int cuenta = 0;
  Decodificador.Interpretar_Tipo_Medida(tipo & 0x7F, nombre_tipo, cuenta);
  // Scaled by 0.001 to two decimals, so 615250 becomes 615.25, shown with the user's separator.
  const std::string mhz = Con_Separador_Local(Formatear_Real(frecuencia * 0.001, 2));
  const auto& t = Textos_DataLogs.Titulos_Canal;
  hoja.Fila({t[0] + "=" + plan, t[1] + "=" + canal, t[2] + "=" + mhz, t[3] + "=" + nombre_tipo});
}

void Hoja_XML_DataLogs::ExportaParametrosConfiguracion_XML(Escritor_SpreadsheetML& hoja, uint8_t tipo,
                                                           const Canal_Medido& medido) {
  TDecodificador_DataLogs& d = Decodificador;
  d.Interpreta_Parametros(tipo);
  const int codigo = tipo & 0x7F;
  // One extra parameter is added when the high bit is set, but only for codes below
  // Num_Tipos_Medida.
  const int cuenta = Parametros_Tipo(codigo) + ((tipo & 0x80) && codigo < Num_Tipos_Medida ? 1 : 0);
  hoja.Empezar_Fila();
  for (int i = 0; i < cuenta; ++i) {
    d.Interpreta_Configuracion(i, tipo, medido);
    hoja.Celda(d.Textos_Informe.Nombre_Parametro + "=" + d.Textos_Informe.Valor_Parametro);
  }
  hoja.Terminar_Fila();
}

void Hoja_XML_DataLogs::ExportaMedidasTomas_XML(bool primera, Escritor_SpreadsheetML& hoja,
                                                int registro, int indice, uint8_t tipo, int canal,
                                                int toma, int log) {
  TDecodificador_DataLogs& d = Decodificador;
  const std::string nombre_toma =
      toma >= 1 && static_cast<size_t>(toma) <= Nombres_Tomas.size() ? Nombres_Tomas[toma - 1] : "";
  // Order matters: the mode bits go in first, then the parameters, then n is taken from them.
  // After that Obtiene_Medidas_Canal fills Filas and FechaYHora fills Fecha_Hora.
  Interfaz.Bits_Canal(log, toma, canal, d.Medida_Optica.Modo);
  d.Interpreta_Parametros(tipo);
  const int n = Valores_Fila_Hoja(d, tipo);
  d.Obtiene_Medidas_Canal(log, toma, canal, tipo, indice);
  FechaYHora(Interfaz, d, registro, Fecha_Hora);
  const std::vector<Fila_Informe>& filas = d.Textos_Informe.Filas;
  // Never more columns than the decoder produced rows.
  const int valores = std::min<int>(n, static_cast<int>(filas.size()));

  if (primera) {
    hoja.Empezar_Fila();
    hoja.Celda(Textos_DataLogs.Texto_Nombre_Toma);
    for (int k = 0; k < valores; ++k) {
      const Fila_Informe& f = filas[k];
      // A unit of a single space means no unit, so only the name is shown.
      hoja.Celda(f.Unidad == " " ? f.Nombre : f.Nombre + " (" + f.Unidad + ")");
    }
    for (const std::string& titulo : Titulos) hoja.Celda(titulo);
    hoja.Terminar_Fila();
  }
  hoja.Empezar_Fila();
  hoja.Celda(nombre_toma);
  for (int k = 0; k < valores; ++k) hoja.Celda(Con_Separador_Local(filas[k].Valor));
  hoja.Celda(Fecha_Hora.Texto_Fecha);
  hoja.Celda(Fecha_Hora.Texto_Hora);
  // The title row always carries all four captions, while a value row adds latitude and longitude
  // only when Con_GPS.
  if (Fecha_Hora.Con_GPS) {
    hoja.Celda(Fecha_Hora.Texto_Latitud);
    hoja.Celda(Fecha_Hora.Texto_Longitud);
  }
  hoja.Terminar_Fila();
}
