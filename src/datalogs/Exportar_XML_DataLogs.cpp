// The data-log SpreadsheetML file (ExportarCSV): the dialogs around it, the marked logs and
// outlets read from the tree, and the file written in place only when it is whole.
#include <QLabel>
#include <QTreeWidget>

#include "Carpetas.h"
#include "Datalogs_interfaz.h"
#include "Decodificador_DataLogs.h"
#include "Eventos.h"
#include "Hoja_XML_DataLogs.h"
#include "Nodos_DataLogs.h"
#include "Operacion_Medidor.h"
#include "Pedir_Fichero_Nuevo.h"
#include "Textos_Pantalla.h"
#include "Uso_Documento.h"
#include "Ventana_DataLogs.h"

using namespace Nodo_DataLogs;

// Walks the root's direct children: a marked log becomes a Log_Informe holding only its marked
// outlets, and an unmarked log is skipped with all its outlets. No root gives an empty list.
std::vector<Log_Informe> TVentana_DataLogs::Logs_Marcados(Marca_Informe marca) const {
  std::vector<Log_Informe> logs;
  const QTreeWidgetItem* raiz = Raiz();
  if (!raiz) return logs;
  for (int i = 0; i < raiz->childCount(); ++i) {
    const QTreeWidgetItem* nodo = raiz->child(i);
    if (!Tiene_Marca(Leer(nodo, Marca), marca)) continue;
    Log_Informe log;
    log.Log = Leer(nodo, Log);
    log.Nombre = De_Pantalla(nodo->text(0));
    int cuenta = 0;
    const std::vector<std::string>* lista = Interfaz->Lista_Tomas(log.Log, cuenta, Version_Fichero);
    for (int k = 0; k < nodo->childCount(); ++k) {
      const QTreeWidgetItem* hijo = nodo->child(k);
      if (!Tiene_Marca(Leer(hijo, Marca), marca)) continue;
      Toma_Informe toma;
      toma.Toma = Leer(hijo, Toma);
      toma.Registro = Leer(hijo, Registro);
      // The outlet number is one-based into the meter's outlet list: outlet 3 with five names
      // takes (*lista)[2]. With no list or a number outside 1 to its size, the node's own text is
      // used.
      toma.Nombre = lista && toma.Toma >= 1 && static_cast<size_t>(toma.Toma) <= lista->size()
                        ? (*lista)[toma.Toma - 1]
                        : De_Pantalla(hijo->text(0));
      log.Tomas.push_back(std::move(toma));
    }
    logs.push_back(std::move(log));
  }
  return logs;
}

// Same atomic pattern as the outlet export: false when the file cannot be opened, else what
// Confirmar returns.
bool TVentana_DataLogs::Escribir_Hoja_XML(const std::string& ruta) {
  Escritura_Atomica escritura(ruta);
  if (!escritura.Abierta()) return false;
  // The four captions are the screen texts of the date, time, latitude and longitude labels.
  Hoja_XML_DataLogs hoja(*Interfaz, *Decodificador, Version_Fichero, Procesar_Eventos,
                         {De_Pantalla(Label4->text()), De_Pantalla(Label5->text()),
                          De_Pantalla(Label38->text()), De_Pantalla(Label39->text())});
  hoja.Escribir(escritura.Flujo(), Logs_Marcados(Marca_Informe::Hoja));
  return escritura.Confirmar();
}

// The dialog's title is set before asking; repetir_si_no goes to Pedir_Fichero_Nuevo with the
// overwrite question.
std::string TVentana_DataLogs::Pedir_Fichero_XML(bool repetir_si_no) {
  const Tipo_Textos_DataLogs& t = Textos_DataLogs;
  SaveDialog2.titulo = t.Mensaje_Nombre_XML;
  return Pedir_Fichero_Nuevo(Dialogos_Programa(),
                             {t.Mensaje_Nombre_XML, t.Mensaje_Sobrescribir, repetir_si_no, true},
                             SaveDialog2);
}

// Shared by both SpreadsheetML exports, with the writer passed as a member pointer. The menu stays
// disabled from the dialog through the write and is re-enabled on every path; an empty path means
// the dialog was left and no message is shown.
void TVentana_DataLogs::Exportar_XML(bool repetir_si_no,
                                     bool (TVentana_DataLogs::*escribir)(const std::string&)) {
  const Uso_Documento uso(*this);
  Cambiar_Estado_Menu(false);
  const std::string ruta = Pedir_Fichero_XML(repetir_si_no);
  if (!ruta.empty()) {
    if ((this->*escribir)(ruta))
      ShowMessage(Textos_DataLogs.Mensaje_XML_Guardado);
    else
      Dialogos_Programa().Caja_Mensaje(Textos_DataLogs.Mensaje_Error_Exportar, "Warning",
                                       Botones_Dialogo::Aceptar, Icono_Dialogo::Aviso);
  }
  Cambiar_Estado_Menu(true);
}

void TVentana_DataLogs::ExportarCSVExecute() {
  // No to the overwrite question asks for a name again.
  Exportar_XML(true, &TVentana_DataLogs::Escribir_Hoja_XML);
}
