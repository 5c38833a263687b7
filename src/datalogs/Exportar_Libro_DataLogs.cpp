// The data-log window's spreadsheet reports: the report chooser's dispatch and the basic and
// complete workbooks built in the spreadsheet program, with the progress window and the endings
// every automation export shares.
#include <QAction>
#include <QLabel>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Arbol_Marcas.h"
#include "Datalogs_interfaz.h"
#include "Decodificador_DataLogs.h"
#include "Eventos.h"
#include "Ficheros_Ausentes.h"
#include "Libro_DataLogs.h"
#include "Nodos_DataLogs.h"
#include "Operacion_Medidor.h"
#include "Progreso.h"
#include "Tablas_DataLogs.h"
#include "Textos_Pantalla.h"
#include "Unit_informes.h"
#include "Uso_Documento.h"
#include "Ventana_DataLogs.h"

using namespace Nodo_DataLogs;

namespace {
void Aviso(const std::string& texto) {
  Dialogos_Programa().Caja_Mensaje(texto, "Warning", Botones_Dialogo::Aceptar, Icono_Dialogo::Aviso);
}
}  // namespace

void TVentana_DataLogs::AbrirVentanaExcelExecute() {
  const Uso_Documento uso(*this);
  if (!Ventana_Informes) return;
  Ventana_Informes->Preparar_Apertura();
  if (Ventana_Informes->exec() != QDialog::Accepted) return;
  struct Accion {
    int estilo;
    QAction* accion;
  };
  // Report types 0 and 1 both export a workbook, with styles 0 and 1. Types 3 and 4 share style 3.
  // A type outside 0..4 does nothing.
  const Accion acciones[] = {{0, ExportarExcel}, {1, ExportarExcel}, {2, ExportarCSV},
                             {3, ExportarAustralia}, {3, ExportarAustraliaCSV}};
  const int tipo = Ventana_Informes->Tipo_Informe;
  if (tipo < 0 || tipo > 4) return;
  Estilo_Informe = acciones[tipo].estilo;
  acciones[tipo].accion->trigger();
}

void TVentana_DataLogs::Recorrer_Nodos(const std::function<void(QTreeWidgetItem*)>& f) const {
  Recorrer(Tree_DataLogs, f);
}

// Counts the nodes at every level; this is the progress window's maximum.
int TVentana_DataLogs::Numero_Nodos() const {
  int n = 0;
  Recorrer_Nodos([&](QTreeWidgetItem*) { ++n; });
  return n;
}

// Fails early with a warning when the spreadsheet program cannot be started, turning the menu back
// on. Otherwise the progress window advances once per node, and `hoja_log` is called for each
// level-1 node marked for a sheet, numbered from 1.
void TVentana_DataLogs::Exportar_Libro(
    const std::function<void(const Excel::Worksheets& hojas, int n, const Log_Informe& log)>& hoja_log) {
  const Uso_Documento uso(*this);
  Cambiar_Estado_Menu(false);
  std::optional<Excel::Application> excel;
  try {
    excel = Excel::Crear_Aplicacion();
  } catch (const std::exception&) {
    Aviso(Textos_DataLogs.Mensaje_No_Excel);
    Cambiar_Estado_Menu(true);
    return;
  }
  Progreso_Transferencia& progreso = Progreso(Ventana_Transferencia::Progreso);
  Inicio_Progreso inicio;
  inicio.Texto = Textos_DataLogs.Texto_Exportando;
  inicio.Titulo = inicio.Texto + "...";
  inicio.Maximo = Numero_Nodos();
  // The per-outlet workbook shows the button too, but never reads it.
  inicio.Cancelable = true;
  progreso.Iniciar(inicio);
  Procesar_Eventos();

  try {
    const Excel::Workbooks libros = excel->Workbooks();
    libros.Add();
    const Excel::Worksheets hojas = libros.Item(1).Worksheets();
    const std::vector<Log_Informe> marcados = Logs_Marcados(Marca_Informe::Hoja);
    int posicion = 0, exportados = 0;
    size_t siguiente = 0;
    Recorrer_Nodos([&](QTreeWidgetItem* nodo) {
      progreso.Avanzar(posicion++);
      // The progress advances before the filter, so it counts every node, not only the exported
      // ones.
      if (Nivel(nodo) != 1 || !Tiene_Marca(Leer(nodo, Marca), Marca_Informe::Hoja)) return;
      // The k-th marked node gets marcados[k]; marked nodes beyond that list are passed over.
      if (siguiente < marcados.size()) hoja_log(hojas, ++exportados, marcados[siguiente++]);
    });
    excel->Visible(true);
  } catch (const std::exception& e) {
    // Only the verdict pictures the failure was about are named: a failure of its own (a full
    // disk, the workbook layer) says nothing of pictures the export never needed.
    std::vector<std::string> imagenes;
    // A verdict picture is named when its file name appears in the error's text.
    for (const std::string& f : {Fichero_Medida_OK(), Fichero_Medida_KO(), Fichero_Medida_WARNING()})
      if (std::string(e.what()).find(f) != std::string::npos) imagenes.push_back(f);
    const auto* ilegible = dynamic_cast<const Imagen_Veredicto_Ilegible*>(&e);
    if (ilegible && std::find(imagenes.begin(), imagenes.end(), ilegible->Fichero) == imagenes.end())
      imagenes.push_back(ilegible->Fichero);
    std::string mensaje = Textos_DataLogs.Mensaje_Error_Exportar + Ficheros_Ausentes(imagenes);
    // A picture that is there but cannot be read is named too.
    if (ilegible && mensaje.find(ilegible->Fichero) == std::string::npos)
      mensaje += "\n" + Textos_DataLogs.Mensaje_Imagen_Ilegible + ": " + ilegible->Fichero;
    Aviso(mensaje);
    // Errors while showing or quitting the program are ignored, so the warning already shown
    // stands and the cleanup below still runs.
    try {
      excel->Visible(true);
      excel->Quit();
    } catch (const std::exception&) {
    }
  }
  // Released: a workbook left visible goes to the user.
  excel.reset();
  Cambiar_Estado_Menu(true);
  progreso.Cerrar();
}

void TVentana_DataLogs::ExportarExcelExecute() {
  Opciones_Libro_DataLogs opciones;
  opciones.Estilo_Informe = Estilo_Informe;
  opciones.Version_Fichero = Version_Fichero;
  opciones.Procesar_Eventos = Procesar_Eventos;
  // Read during the export, so the progress window's button can stop it.
  opciones.Cancelado = [] { return Progreso(Ventana_Transferencia::Progreso).Cancelado(); };
  // The column titles are the window's own label and header texts, taken as shown on screen.
  opciones.Titulos_Fecha_Posicion = {De_Pantalla(Label4->text()), De_Pantalla(Label5->text()),
                                     De_Pantalla(Label38->text()), De_Pantalla(Label39->text())};
  opciones.Titulos_Parametros = {De_Pantalla(Lista_Parametros->headerItem()->text(0)),
                                 De_Pantalla(Lista_Parametros->headerItem()->text(1))};
  Libro_DataLogs libro(*Interfaz, *Decodificador, opciones);
  Exportar_Libro([&](const Excel::Worksheets& hojas, int n, const Log_Informe& log) {
    libro.Hoja_Log(hojas, n, log);
  });
  // Reports on the logo from the workbook object once the export has finished.
  Avisar_Logo(libro.Logo);
}
