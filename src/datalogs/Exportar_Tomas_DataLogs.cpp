// The per-outlet reports of the data-log window: the workbook built in the spreadsheet program
// (ExportarAustralia) and the SpreadsheetML file (ExportarAustraliaCSV).
#include <QLabel>
#include <QTreeWidget>

#include "Carpetas.h"
#include "Columna_Excel.h"
#include "Datalogs_interfaz.h"
#include "Decodificador_DataLogs.h"
#include "Escritor_SpreadsheetML.h"
#include "Funcionescomunes.h"
#include "Nodos_DataLogs.h"
#include "Operacion_Medidor.h"
#include "Progreso.h"
#include "Textos_Pantalla.h"
#include "Tomas_DataLogs.h"
#include "Ventana_DataLogs.h"

using namespace Nodo_DataLogs;

namespace {
// Sheet names are cut to this many characters before they are set, the longest sheet name the
// spreadsheet program accepts.
constexpr size_t Longitud_Nombre_Hoja = 31;

// A1-style address from a zero-based column and a one-based row; the column becomes one letter
// counted from 'A', so Dir(2, 5) gives "C5".
std::string Dir(int columna, int fila) {
  return std::string(1, static_cast<char>('A' + columna)) + std::to_string(fila);
}

// Two-decimal format written with the user's decimal separator: "0,00" when it is a comma,
// otherwise "0.00".
std::string Formato_Numero() { return Separador_Es_Coma() ? "0,00" : "0.00"; }

// The captions the outlet rows take from the window's labels: time, latitude, longitude.
struct Rotulos_Toma {
  std::string Hora, Latitud, Longitud;
};

// The rows of the per-outlet workbook, from row u on.
class Filas_Libro : public Filas_Tomas {
 public:
  // u is the row where the next row goes; every row written advances it by one, and Fin_Toma adds
  // the gap between outlets.
  Filas_Libro(const Excel::Worksheet& hoja, int u, Rotulos_Toma rotulos)
      : hoja_(hoja), u_(u), rotulos_(std::move(rotulos)) {}

  // The outlet's heading row pairs each caption with its value in neighbouring cells; the latitude
  // and longitude pairs are added only when the record has a position. The whole row is bold text.
  void Toma(const std::string& nombre, const Tipo_Fecha_Hora& f) override {
    std::vector<std::string> textos = {Textos_DataLogs.Texto_Nombre_Toma, nombre,
                                       Textos_DataLogs.Texto_Fecha_Log, f.Texto_Fecha, rotulos_.Hora,
                                       f.Texto_Hora};
    if (f.Con_GPS)
      textos.insert(textos.end(), {rotulos_.Latitud, f.Texto_Latitud, rotulos_.Longitud, f.Texto_Longitud});
    Negrita(textos);
  }
  void Titulos(const Fila_Tomas& fila) override { Negrita(fila.Textos); }
  // The channel row is not bold. Column C gets the number format and column D and the parameter
  // columns text format. The value for k sits at column 4 + Parametros + k, so with two parameters
  // the first value is in G. A value whose text holds an 'E' is kept as text; the others get the
  // number format.
  void Canal(const Fila_Tomas& fila) override {
    const int n = static_cast<int>(fila.Textos.size());
    for (int i = 0; i < n; ++i) Configurar_Celda(Dir(i, u_), "Font", "Bold", false, hoja_);
    hoja_.Range(Dir(2, u_)).NumberFormat(Formato_Numero());
    hoja_.Range(Dir(3, u_)).NumberFormat("@");
    for (int k = 0; k < fila.Parametros; ++k) hoja_.Range(Dir(4 + k, u_)).NumberFormat("@");
    for (int k = 0; k < fila.Valores; ++k) {
      const std::string& texto = fila.Textos[4 + fila.Parametros + k];
      hoja_.Range(Dir(4 + fila.Parametros + k, u_))
          .NumberFormat(texto.find('E') != std::string::npos ? "@" : Formato_Numero());
    }
    // The formats are set before the row is written so the cells take the texts in those formats.
    Escribir_Fila_Hoja(fila.Textos, n, hoja_.Range(Dir(0, u_)));
    ++u_;
  }
  // u_ already points past the last channel row, so three blank rows follow: last channel on row
  // 20, next outlet heading on row 24.
  void Fin_Toma() override { u_ += 3; }

 private:
  // Every cell of a heading row is bold and formatted as text ("@") before writing, so dates,
  // times and positions stay as written.
  void Negrita(const std::vector<std::string>& textos) {
    const int n = static_cast<int>(textos.size());
    for (int i = 0; i < n; ++i) {
      Configurar_Celda(Dir(i, u_), "Font", "Bold", true, hoja_);
      hoja_.Range(Dir(i, u_)).NumberFormat("@");
    }
    Escribir_Fila_Hoja(textos, n, hoja_.Range(Dir(0, u_)));
    ++u_;
  }
  Excel::Worksheet hoja_;
  int u_;
  Rotulos_Toma rotulos_;
};

// The rows of the per-outlet SpreadsheetML file.
class Filas_XML : public Filas_Tomas {
 public:
  // Holds the writer by reference, so the writer must outlive these rows; every row is written as
  // plain cells with no formats.
  Filas_XML(Escritor_SpreadsheetML& hoja, Rotulos_Toma rotulos) : hoja_(hoja), rotulos_(std::move(rotulos)) {}
  // Each heading item is a single "caption=value" cell rather than two cells as in the workbook.
  void Toma(const std::string& nombre, const Tipo_Fecha_Hora& f) override {
    std::vector<std::string> celdas = {Textos_DataLogs.Texto_Nombre_Toma + "=" + nombre,
                                       Textos_DataLogs.Texto_Fecha_Log + "=" + f.Texto_Fecha,
                                       rotulos_.Hora + "=" + f.Texto_Hora};
    if (f.Con_GPS)
      celdas.insert(celdas.end(), {rotulos_.Latitud + "=" + f.Texto_Latitud,
                                   rotulos_.Longitud + "=" + f.Texto_Longitud});
    hoja_.Fila(celdas);
  }
  void Titulos(const Fila_Tomas& fila) override { hoja_.Fila(fila.Textos); }
  void Canal(const Fila_Tomas& fila) override { hoja_.Fila(fila.Textos); }

 private:
  Escritor_SpreadsheetML& hoja_;
  Rotulos_Toma rotulos_;
};
}  // namespace

void TVentana_DataLogs::ExportarAustraliaExecute() {
  const Rotulos_Toma rotulos{De_Pantalla(Label5->text()), De_Pantalla(Label38->text()),
                             De_Pantalla(Label39->text())};
  Tomas_DataLogs tomas(*Interfaz, *Decodificador, Version_Fichero);
  // The callback runs once per log to export, with n the sheet number; sheets up to number 2 are
  // reused, later ones added.
  Exportar_Libro(
      [&](const Excel::Worksheets& hojas, int n, const Log_Informe& log) {
        // For n up to 2 the workbook's own sheet n is taken, above that a new sheet is added.
        const Excel::Worksheet hoja = n <= 2 ? hojas.Item(n) : hojas.Add();
        hoja.Name(log.Nombre.substr(0, Longitud_Nombre_Hoja));
        // No logo: the company block in A to C.
        const int u = 1 + Exportar_Datos_Empresa(hoja, 0, false);
        // The outlet rows start one row past the value Exportar_Datos_Empresa returns.
        Filas_Libro filas(hoja, u, rotulos);
        // The same Tomas_DataLogs is used for every log, captured by reference from the enclosing
        // call.
        tomas.Recorrer_Log(log, filas);
      });
}

// Writes through Escritura_Atomica: false when the file cannot be opened, otherwise the result of
// Confirmar, so a failed write leaves the target as it was.
bool TVentana_DataLogs::Escribir_Tomas_XML(const std::string& ruta) {
  Escritura_Atomica escritura(ruta);
  if (!escritura.Abierta()) return false;
  Escritor_SpreadsheetML hoja(escritura.Flujo());
  const Rotulos_Toma rotulos{De_Pantalla(Label5->text()), De_Pantalla(Label38->text()),
                             De_Pantalla(Label39->text())};
  Filas_XML filas(hoja, rotulos);
  Tomas_DataLogs tomas(*Interfaz, *Decodificador, Version_Fichero);
  // The header goes first and Fin closes the file, with one sheet per marked log between them.
  hoja.Cabecera();
  // The shared progress bar follows the tree without the window showing.
  Progreso_Transferencia& progreso = Progreso(Ventana_Transferencia::Progreso);
  // The logs are paired with the marked level-1 nodes in the order the walk meets them, so that
  // order must match Logs_Marcados' order; the size check stops extra nodes from reading past the
  // list.
  const std::vector<Log_Informe> logs = Logs_Marcados(Marca_Informe::Hoja);
  size_t siguiente = 0;
  int posicion = 0;
  Recorrer_Nodos([&](QTreeWidgetItem* nodo) {
    // The bar advances for every node walked, marked or not.
    progreso.Avanzar(posicion++);
    if (Nivel(nodo) != 1 || !Tiene_Marca(Leer(nodo, Marca), Marca_Informe::Hoja)) return;
    if (siguiente >= logs.size()) return;
    const Log_Informe& log = logs[siguiente++];
    hoja.Abrir_Hoja(log.Nombre, Escritor_SpreadsheetML::kFilas_Datalogs);
    tomas.Recorrer_Log(log, filas);
    hoja.Cerrar_Hoja();
  });
  hoja.Fin();
  return escritura.Confirmar();
}

void TVentana_DataLogs::ExportarAustraliaCSVExecute() {
  // No to the overwrite question ends the action.
  Exportar_XML(false, &TVentana_DataLogs::Escribir_Tomas_XML);
}
