/*
 * Writes a data log onto worksheets through the spreadsheet program's object model. Hoja_Log fills
 * one sheet: the company block (and in the complete style the logo), then for each channel of the
 * decoder's channel table a data block in A–E, a parameter block in F–G beside it, and one value
 * row per marked outlet that has the channel. The decoder is shared state: Configuracion_Canal
 * must be set before the parameter and value calls read it. In the complete style every block also
 * gets borders and verdict pictures, and a failed picture ends the export with
 * Imagen_Veredicto_Ilegible.
 */
#include "Libro_DataLogs.h"

#include <algorithm>

#include "Columna_Excel.h"
#include "Datalogs_interfaz.h"
#include "Decodificador_DataLogs.h"
#include "Funcionescomunes.h"
#include "Globales.h"
#include "Nodos_DataLogs.h"
#include "Numeros.h"
#include "Textos_DataLogs.h"

namespace {
constexpr int Tipo_QAM = 15;
constexpr int Tipo_Atenuacion_Optica = 21;
constexpr int Tipo_Atenuacion = 23;
constexpr int Tipo_Tilt = 26;
constexpr uint8_t Estandar_J83B = 17;
// Values fit in columns C to L, before the date in M.
constexpr int Maximo_Valores = 10;
constexpr size_t Longitud_Nombre_Hoja = 31;

// One letter only: column 3 gives "C", 6 gives "F".
std::string Letra(int columna) { return std::string(1, static_cast<char>('A' + columna - 1)); }
// Dir("C", 5) gives "C5".
std::string Dir(const std::string& letra, int fila) { return letra + std::to_string(fila); }
// Formato_Real(2) gives "0.00", or "0,00" when the local decimal separator is a comma.
std::string Formato_Real(int decimales) {
  const char separador = Separador_Es_Coma() ? ',' : '.';
  return "0" + std::string(1, separador) + std::string(decimales, '0');
}
}  // namespace

// Maps a verdict to its picture file; an empty result means no picture is placed.
std::string Fichero_Veredicto(int estado) {
  switch (estado) {
    case Estado_OK: return Fichero_Medida_OK();
    case Estado_KO: return Fichero_Medida_KO();
    case 2: return Fichero_Medida_WARNING();
    default: return {};
  }
}

Libro_DataLogs::Libro_DataLogs(TDatalogs_interfaz& interfaz, TDecodificador_DataLogs& decodificador,
                               Opciones_Libro_DataLogs opciones)
    : Interfaz(interfaz), Decodificador(decodificador), Opciones(std::move(opciones)) {
  // Empty callbacks are replaced with no-ops, so later calls need no checks.
  if (!Opciones.Procesar_Eventos) Opciones.Procesar_Eventos = [] {};
  if (!Opciones.Cancelado) Opciones.Cancelado = [] { return false; };
  // The logo is chosen once here, for every sheet of the export.
  if (Completo()) Logo = Elegir_Logo_Informe();
}

void Libro_DataLogs::Punto_Control() {
  if (Opciones.Cancelado()) throw Exportacion_Cancelada();
}

void Libro_DataLogs::Bordes(const Excel::Range& rango, std::initializer_list<int> bordes,
                            int estilo) const {
  for (int b : bordes) rango.Borders(b).LineStyle(estilo);
}

void Libro_DataLogs::Imagen_Veredicto(const Excel::Worksheet& hoja, const std::string& fichero, double x,
                                      double y, double lado) const {
  try {
    hoja.Shapes().AddPicture(fichero, true, true, x, y, lado, lado);
  } catch (const Error_Ofimatica& e) {
    // Only file errors become Imagen_Veredicto_Ilegible naming the file; every other spreadsheet
    // error goes on unchanged.
    if (e.Clase() == Clase_Error::Fichero) throw Imagen_Veredicto_Ilegible(fichero);
    throw;
  }
}

void Libro_DataLogs::Hoja_Log(const Excel::Worksheets& hojas, int n, const Log_Informe& log) {
  TDecodificador_DataLogs& d = Decodificador;
  // Clears the decoder's channel table before it is built again for this log.
  d.Borrar_ArrayCanales();
  int u = 1;
  // Logs 1 and 2 reuse the workbook's first two sheets; from the third on, a sheet is added.
  const Excel::Worksheet hoja = n <= 2 ? hojas.Item(n) : hojas.Add();
  // Cut to 31 characters, the longest sheet name the spreadsheet program accepts.
  hoja.Name(log.Nombre.substr(0, Longitud_Nombre_Hoja));

  int filas = 0;
  if (Completo()) {
    // With a logo the company block moves to column 3, and the channels start below row 10
    // whatever the company block's height.
    Columna_Empresa = Logo.Con_Logo() ? 3 : 0;
    filas = ExportaDatosEmpresa(hoja);
    if (Logo.Con_Logo()) {
      ExportaLogo(hoja);
      filas = 10;
    }
  } else {
    Columna_Empresa = 0;
    filas = ExportaDatosEmpresa(hoja);
  }
  // Without a logo u is 9 after an 8-row company block, or 1 when there are no company texts.
  u += filas;

  int cuenta = 0;
  const std::vector<std::string>* nombres =
      Interfaz.Lista_Tomas(log.Log, cuenta, Opciones.Version_Fichero);
  // With no name list the outlets' names come out empty.
  Nombres_Tomas = nombres ? *nombres : std::vector<std::string>();
  d.CrearArrayCanalesLog(log.Log);
  // A copy: the events let the window run, which may build its table again.
  const std::vector<Tipo_DatosCanal> canales = d.ArrayCanales;
  // The double frame takes in the position columns when the log's first record has a position.
  int primer_registro = -1;
  // The index is checked against Primer_Segmento; with no log data or an out-of-range log, -1 is
  // passed on.
  if (Interfaz.Logs && log.Log >= 1 && size_t(log.Log) <= Interfaz.Logs->Primer_Segmento.size())
    primer_registro = static_cast<int>(Interfaz.Logs->Primer_Segmento[log.Log - 1]);
  // The frame's right edge: column P when the first record has a position, N otherwise.
  const std::string ultima = Interfaz.Tiene_GPS(primer_registro) ? "P" : "N";

  for (const Tipo_DatosCanal& e : canales) {
    Opciones.Procesar_Eventos();
    Punto_Control();
    const int t = ExportaDatosCanal(hoja, u, e.Plan, e.Canal, e.Frecuencia, e.Tipo);
    // Must come before the parameter block, which reads the channel's configuration from the
    // decoder.
    d.Configuracion_Canal = e.Configuracion;
    Opciones.Procesar_Eventos();
    Punto_Control();
    ExportaParametrosConfiguracion(hoja, u, 6, e.Tipo, e.Primera_Medida(log.Log));
    // Title row and first value row below the data block. With u 11 and 3 parameters, t is 15, so
    // v is 17 and w is 18.
    int v = t + 2, w = t + 3;
    for (const Toma_Informe& toma : log.Tomas) {
      const int numero = e.Indice_Toma(toma.Toma);
      // An outlet where this channel was not measured gives no row, and v stays set, so the title
      // goes above the first outlet that has the channel.
      if (numero < 1) continue;
      Opciones.Procesar_Eventos();
      Punto_Control();
      d.Configuracion_Canal = e.Configuracion;
      // Where the channel's words begin at this outlet, as the store laid the outlet out.
      const int indice =
          d.Inicio_Medidas(log.Log, toma.Toma, numero) - static_cast<int>(Palabras_Nombre_Toma);
      ExportaMedidasTomas(log.Log, toma.Toma, toma.Registro, w, v, indice, e.Tipo, numero, hoja);
      ++w;
      // Later outlets get only their value row, one row lower each time.
      v = 0;
    }
    // The frame runs from A u to the last value row; when no outlet has the channel, it ends on
    // the title row's line.
    if (Completo())
      Bordes(hoja.Range(Dir("A", u) + ":" + Dir(ultima, w - 1)),
             {Excel::xlEdgeLeft, Excel::xlEdgeRight, Excel::xlEdgeTop, Excel::xlEdgeBottom},
             Excel::xlDouble);
    // The next channel begins four blank rows below the last value row.
    u = w + 4;
  }
}

void Libro_DataLogs::ExportaLogo(const Excel::Worksheet& hoja) { Exportar_Logo(hoja); }

int Libro_DataLogs::ExportaDatosEmpresa(const Excel::Worksheet& hoja) {
  Filas_Empresa = Exportar_Datos_Empresa(hoja, Columna_Empresa, Completo());
  return Filas_Empresa;
}

int Libro_DataLogs::ExportaDatosCanal(const Excel::Worksheet& hoja, int u, const std::string& plan,
                                      const std::string& canal, uint32_t frecuencia, uint8_t tipo) {
  std::string nombre_tipo;
  int cuenta = 0;
  Decodificador.Interpretar_Tipo_Medida(tipo, nombre_tipo, cuenta);
  // The low seven bits are the measurement type; the high bit is tested separately elsewhere.
  const int base = tipo & 0x7F;
  const int n = Parametros_Tipo(base);
  std::vector<std::string> valores;
  // Attenuation types show dashes in place of plan, channel and frequency; tilt keeps only the
  // plan.
  if (base == Tipo_Atenuacion_Optica || base == Tipo_Atenuacion)
    valores = {"-", "-", "-", nombre_tipo};
  else if (base == Tipo_Tilt)
    valores = {plan, "-", "-", nombre_tipo};
  else
    valores = {plan, canal, Con_Separador_Local(Formatear_Real(frecuencia * 0.001, 2)), nombre_tipo};

  // Column A spans n + 1 rows, while B–E span 1 + max(n, 1); with n 0, A is a single cell.
  const std::string a = Dir("A", u) + ":" + Dir("A", u + n);
  hoja.Range(a).Merge();
  const Excel::Range columna_a = hoja.Range(a);
  columna_a.NumberFormat("@");
  columna_a.Style().VerticalAlignment(2);
  columna_a.HorizontalAlignment(Excel::xlLeft);
  columna_a.Value(Textos_DataLogs.Texto_Datos_Canal);
  if (Completo())
    Bordes(columna_a, {Excel::xlEdgeLeft, Excel::xlEdgeTop, Excel::xlEdgeRight, Excel::xlEdgeBottom});

  const char* letras[4] = {"B", "C", "D", "E"};
  for (const char* l : letras) {
    Configurar_Celda(Dir(l, u), "Font", "Bold", true, hoja);
    const Excel::Range r = hoja.Range(Dir(l, u));
    r.NumberFormat("@");
    if (Completo())
      Bordes(r, {Excel::xlEdgeLeft, Excel::xlEdgeTop, Excel::xlEdgeRight, Excel::xlEdgeBottom});
  }
  const auto& titulos = Textos_DataLogs.Titulos_Canal;
  // Row u holds the four bold column titles; the values go in the merged cells below them.
  Escribir_Fila_Hoja({titulos[0], titulos[1], titulos[2], titulos[3]}, 4, hoja.Range(Dir("B", u)));

  const int m = std::max(n, 1);
  for (const char* l : letras) {
    const Excel::Range r = hoja.Range(Dir(l, u + 1) + ":" + Dir(l, u + m));
    r.Merge();
    r.Style().VerticalAlignment(2);
    r.HorizontalAlignment(Excel::xlLeft);
    if (std::string(l) == "D") r.NumberFormat(Formato_Real(2));
    if (Completo()) Bordes(r, {Excel::xlEdgeRight, Excel::xlEdgeBottom});
  }
  Escribir_Fila_Hoja(valores, 4, hoja.Range(Dir("B", u + 1)));
  // With u 11 and n 3 the block fills rows 11–14, and 15 is returned.
  return u + 1 + m;
}

void Libro_DataLogs::ExportaParametrosConfiguracion(const Excel::Worksheet& hoja, int u, int columna,
                                                    uint8_t tipo, const Canal_Medido& medido) {
  TDecodificador_DataLogs& d = Decodificador;
  d.Interpreta_Parametros(tipo);
  const int base = tipo & 0x7F;
  // The high bit adds one parameter, but only for a base type below Num_Tipos_Medida.
  const int k = Parametros_Tipo(base) + ((tipo & 0x80) && base < Num_Tipos_Medida ? 1 : 0);
  std::vector<std::vector<std::string>> tabla;
  tabla.push_back({Opciones.Titulos_Parametros[0], Opciones.Titulos_Parametros[1]});
  for (int i = 0; i < k; ++i) {
    d.Interpreta_Configuracion(i, tipo, medido);
    // Row 0 holds the captions, and rows 1 to k hold each parameter's name and value from the
    // decoder.
    tabla.push_back({d.Textos_Informe.Nombre_Parametro, d.Textos_Informe.Valor_Parametro});
  }
  const std::string p = Letra(columna), q = Letra(columna + 1);
  for (const std::string& l : {p, q}) {
    Configurar_Celda(Dir(l, u), "Font", "Bold", true, hoja);
    const Excel::Range r = hoja.Range(Dir(l, u));
    r.NumberFormat("@");
    r.HorizontalAlignment(Excel::xlLeft);
    if (Completo()) {
      if (l == p)
        Bordes(r, {Excel::xlEdgeRight, Excel::xlEdgeBottom, Excel::xlEdgeTop});
      else
        Bordes(r, {Excel::xlEdgeRight, Excel::xlEdgeBottom});
    }
  }
  for (int i = 0; i < k; ++i) {
    const int fila = u + 1 + i;
    const Excel::Range rp = hoja.Range(Dir(p, fila)), rq = hoja.Range(Dir(q, fila));
    rp.NumberFormat("@");
    rp.HorizontalAlignment(Excel::xlLeft);
    rq.NumberFormat("@");
    rq.HorizontalAlignment(Excel::xlLeft);
    if (Completo()) {
      Bordes(rq, {Excel::xlEdgeRight, Excel::xlEdgeBottom, Excel::xlEdgeTop});
      Bordes(rp, {Excel::xlEdgeRight, Excel::xlEdgeBottom, Excel::xlEdgeTop});
    }
  }
  // k + 1 rows of two columns, from F u downwards.
  Escribir_Bloque_Hoja(tabla, 2, k + 1, hoja.Range(Dir(p, u)));
}

int Libro_DataLogs::ExportaMedidasTomas(int log, int toma, int registro, int w, int v, int indice,
                                        uint8_t tipo, int canal, const Excel::Worksheet& hoja) {
  TDecodificador_DataLogs& d = Decodificador;
  const std::string nombre_toma =
      toma >= 1 && size_t(toma) <= Nombres_Tomas.size() ? Nombres_Tomas[toma - 1] : "";
  // The outlet's bits for this channel are read into the decoder's optical mode before the
  // parameters are interpreted.
  Interfaz.Bits_Canal(log, toma, canal, d.Medida_Optica.Modo);
  d.Interpreta_Parametros(tipo);

  const int base = tipo & 0x7F;
  // Value count: for a base count of 5, a QAM channel whose standard byte is not J83B gives 4, and
  // the high bit brings it back to 5.
  int n = base == Tipo_Atenuacion ? d.Configuracion_Canal[0] : Medidas_Tipo(base);
  if (base == Tipo_Atenuacion_Optica && !Zona_USA) --n;
  if (base == Tipo_QAM && d.Configuracion_Canal[6] != Estandar_J83B) --n;
  if (tipo & 0x80) ++n;
  if (Interfaz.Valor_Extra_Canal(log, toma, canal) == 1) ++n;
  // Capped at 10 so the values stay within C–L, before the date column M.
  n = std::clamp(n, 0, Maximo_Valores);

  d.Obtiene_Medidas_Canal(log, toma, canal, tipo, indice);
  const std::vector<Fila_Informe>& filas = d.Textos_Informe.Filas;
  FechaYHora(Interfaz, d, registro, Fecha_Hora);
  const bool gps = Fecha_Hora.Con_GPS;
  const int columnas = gps ? 17 : 15;
  std::vector<std::string> titulo(columnas), valores(columnas);
  titulo[0] = Textos_DataLogs.Texto_Medidas;
  titulo[1] = " ";
  if (v != 0 && Completo())
    Bordes(hoja.Range(Dir("A", v) + ":" + Dir("B", v)),
           {Excel::xlEdgeRight, Excel::xlEdgeBottom, Excel::xlEdgeTop});
  valores[0] = Textos_DataLogs.Texto_Nombre_Toma;
  valores[1] = nombre_toma;

  const std::initializer_list<int> cuatro = {Excel::xlEdgeLeft, Excel::xlEdgeTop, Excel::xlEdgeRight,
                                             Excel::xlEdgeBottom};
  const std::initializer_list<int> tres = {Excel::xlEdgeRight, Excel::xlEdgeBottom, Excel::xlEdgeTop};
  int veredicto = Estado_OK, sin_veredicto = 0;
  for (int k = 0; k < n; ++k) {
    const Fila_Informe vacia{};
    // Missing decoder rows are written as empty values.
    const Fila_Informe& f = size_t(k) < filas.size() ? filas[k] : vacia;
    const std::string c = Letra(3 + k);
    // Formats and titles are set only when this outlet carries the title row.
    if (v != 0) {
      const Excel::Range r = hoja.Range(Dir(c, v));
      r.NumberFormat("@");
      r.HorizontalAlignment(Excel::xlRight);
      if (Completo()) Bordes(r, cuatro);
      std::vector<std::string> otras = {"M", "N"};
      if (gps) otras.insert(otras.end(), {"O", "P"});
      for (const std::string& l : otras) {
        const Excel::Range o = hoja.Range(Dir(l, v));
        o.NumberFormat("@");
        o.HorizontalAlignment(Excel::xlRight);
        if (Completo()) Bordes(o, l == "M" || l == "O" ? cuatro : tres);
      }
      titulo[2 + k] = f.Unidad.empty() ? f.Nombre : f.Nombre + " (" + f.Unidad + ")";
    }
    const Excel::Range b = hoja.Range(Dir("B", w));
    b.NumberFormat("@");
    b.HorizontalAlignment(Excel::xlLeft);
    if (Completo()) Bordes(b, tres);

    const Excel::Range celda = hoja.Range(Dir(c, w));
    // BER values stay text; all others get one decimal.
    celda.NumberFormat(f.Nombre.find("BER") != std::string::npos ? "@" : Formato_Real(1));
    if (Completo()) Bordes(celda, tres);
    celda.HorizontalAlignment(Excel::xlLeft);
    valores[2 + k] = Con_Separador_Local(f.Valor);

    // A state that is not a number counts as no verdict.
    const int estado = Texto_A_Entero(f.Estado).value_or(Estado_Sin_Veredicto);
    if (Completo()) {
      const std::string imagen = Fichero_Veredicto(estado);
      if (!imagen.empty())
        Imagen_Veredicto(hoja, imagen, int(celda.Left() + 0.8 * celda.Width()),
                         int(celda.Top() + celda.Height() / 2 - 5), 10);
    }
    // KO outranks everything, and WARNING replaces only OK. States 0, 2, 1 give KO; 0, 2 give
    // WARNING.
    if (estado == Estado_KO)
      veredicto = Estado_KO;
    else if (estado == 2 && veredicto == Estado_OK)
      veredicto = 2;
    else if (estado == Estado_Sin_Veredicto)
      ++sin_veredicto;
  }
  // All values without a verdict make the outlet KO; with n 0 both counts are 0, so such an outlet
  // is KO too.
  if (sin_veredicto == n) veredicto = Estado_KO;

  std::vector<std::string> fechas = {"M", "N"};
  if (gps) fechas.insert(fechas.end(), {"O", "P"});
  for (const std::string& l : fechas) {
    const Excel::Range r = hoja.Range(Dir(l, w));
    r.NumberFormat("@");
    r.HorizontalAlignment(Excel::xlLeft);
    if (Completo()) Bordes(r, cuatro);
  }
  // Titles 12–15 land in columns M–P, since entry 0 is column A.
  titulo[12] = Opciones.Titulos_Fecha_Posicion[0];
  titulo[13] = Opciones.Titulos_Fecha_Posicion[1];
  valores[12] = Fecha_Hora.Texto_Fecha;
  valores[13] = Fecha_Hora.Texto_Hora;
  if (gps) {
    titulo[14] = Opciones.Titulos_Fecha_Posicion[2];
    titulo[15] = Opciones.Titulos_Fecha_Posicion[3];
    valores[14] = Fecha_Hora.Texto_Latitud;
    valores[15] = Fecha_Hora.Texto_Longitud;
  }
  if (Completo()) {
    const Excel::Range b = hoja.Range(Dir("B", w));
    // A 15-point outlet picture at 70% across column B; the outlet verdict is always 0, 1 or 2, so
    // a file is always named.
    Imagen_Veredicto(hoja, Fichero_Veredicto(veredicto), int(b.Left() + 0.7 * b.Width()),
                     int(b.Top() + b.Height() / 2 - 7.5), 15);
  }
  std::vector<std::vector<std::string>> bloque;
  if (v != 0) bloque.push_back(titulo);
  bloque.push_back(valores);
  // The block starts at the title row when there is one, otherwise at the value row.
  Escribir_Bloque_Hoja(bloque, columnas, static_cast<int>(bloque.size()),
                       hoja.Range(Dir("A", v != 0 ? v : w)));
  return n + 3;
}
