// The window's side of the printed report: the print dialog, the progress window, the walk over
// the tree's marks, and the failure notice. The drawing is TImpresion_DataLogs's.
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <stdexcept>

#include "Datalogs_interfaz.h"
#include "Decodificador_DataLogs.h"
#include "Eventos.h"
#include "Impresion_DataLogs.h"
#include "Impresora_Qt.h"
#include "Logo_Informes.h"
#include "Nodos_DataLogs.h"
#include "Operacion_Medidor.h"
#include "Progreso.h"
#include "Textos_Pantalla.h"
#include "Uso_Documento.h"
#include "Ventana_DataLogs.h"

using namespace Nodo_DataLogs;

namespace {
// A node counts as marked for printing only when its Marca value is 2 or 3; every other value
// leaves it out of the job.
bool Marcado_Imprimir(const QTreeWidgetItem* nodo) {
  const int marca = Leer(nodo, Marca);
  return marca == 2 || marca == 3;
}
}  // namespace

// Nothing is drawn when no printer is chosen, and Entregar is called only when Imprimir_En reports
// that the whole job printed.
void TVentana_DataLogs::ImprimirExecute() {
  const Uso_Documento uso(*this);
  QPrinter impresora(QPrinter::HighResolution);
  if (!Elegir_Impresora(impresora)) return;
  Lienzo_Impresora_Qt lienzo(impresora);
  // A printout to a file takes the place of the user's file only when the job printed whole.
  if (Imprimir_En(lienzo) && !lienzo.Entregar()) ShowMessage("Error");
}

// Fills the report texts from the window's captions, walks the tree's marks and prints each marked
// log. It gives false after any std::exception in the job, which ImprimirExecute reads as "do not
// deliver".
bool TVentana_DataLogs::Imprimir_En(Lienzo_Impresion& impresora) {
  const Uso_Documento uso(*this);
  const Tipo_Textos_DataLogs& t = Textos_DataLogs;
  Textos_Impresion_DataLogs textos;
  textos.Plan = t.Texto_Plan;
  textos.Canal = t.Texto_Canal;
  textos.Frecuencia = t.Texto_Frecuencia;
  textos.Tipo_Canal = t.Texto_Tipo_Canal;
  // The parameter and value captions come from the parameter list's own header columns 0 and 1, so
  // the print uses the same words as the list.
  textos.Parametro = De_Pantalla(Lista_Parametros->headerItem()->text(0));
  textos.Valor = De_Pantalla(Lista_Parametros->headerItem()->text(1));
  textos.Medidas = t.Texto_Medidas;
  textos.Toma = t.Texto_Toma;
  textos.Datos_Instalador = t.Texto_Datos_Instalador;
  textos.Nombre_Fichero = t.Texto_Nombre_Fichero;
  textos.Fecha = t.Texto_Fecha_Log;
  Imagen_Lienzo pie{"Image2", std::make_shared<QImage>(Image2->pixmap().toImage())};

  Cambiar_Estado_Menu(false);
  std::vector<QTreeWidgetItem*> nodos;
  // Every node of the tree, logs and outlets alike, in iterator order; the progress maximum is
  // this count, not the number of marked logs.
  for (QTreeWidgetItemIterator i(Tree_DataLogs); *i; ++i) nodos.push_back(*i);
  Progreso_Transferencia& progreso = Progreso(Ventana_Transferencia::Progreso);
  progreso.Iniciar({.Titulo = t.Texto_Imprimiendo + "...",
                    .Texto = t.Texto_Imprimiendo,
                    .Maximo = int(nodos.size()),
                    .Cancelable = false,
                    .Ancho = 205});
  // Lets the progress window paint before the first page is begun.
  Procesar_Eventos();

  bool bien = true;
  TImpresion_DataLogs trabajo(impresora, *Interfaz, *Decodificador, Version_Fichero, textos, pie);
  trabajo.Antes_De_Toma = [] { Procesar_Eventos(); };
  try {
    impresora.Titulo = t.Titulo_Impresion;
    impresora.BeginDoc();
    trabajo.Empezar();
    // A copy of what is marked and named: the events let run between outlets must not change
    // what this job walks.
    std::vector<Log_Marcado> logs(nodos.size());
    std::vector<bool> imprimir(nodos.size(), false);
    for (size_t i = 0; i < nodos.size(); ++i) {
      QTreeWidgetItem* nodo = nodos[i];
      // Only first-level nodes are logs; a marked log with no marked outlet is still printed, with
      // an empty Tomas list.
      if (Nivel(nodo) != 1 || !Marcado_Imprimir(nodo)) continue;
      imprimir[i] = true;
      logs[i].Log = Leer(nodo, Log);
      logs[i].Nombre = De_Pantalla(nodo->text(0));
      for (int k = 0; k < nodo->childCount(); ++k)
        if (Marcado_Imprimir(nodo->child(k))) logs[i].Tomas.push_back(Leer(nodo->child(k), Toma));
    }
    // Read once, so every log's file block shows the same file name and date.
    const std::string fichero = Caption();
    const std::string fecha = De_Pantalla(Edit1->text());
    for (size_t i = 0; i < nodos.size(); ++i) {
      // Progress moves for each node, printed or not; with 12 nodes it steps 0 to 11.
      progreso.Avanzar(int(i));
      if (imprimir[i]) trabajo.Imprimir_Log(logs[i], fichero, fecha);
    }
    impresora.EndDoc();
  } catch (const std::exception&) {
    // The canvas is still ended so the document closes; only when EndDoc itself throws is the job
    // aborted.
    bien = false;
    ShowMessage("Error");
    try {
      impresora.EndDoc();
    } catch (const std::exception&) {
      impresora.Abort();
    }
  }
  progreso.Cerrar();
  // Reached on both paths, since the catch does not rethrow, so the menu is always enabled again.
  Cambiar_Estado_Menu(true);
  Avisar_Logo(trabajo.Mobiliario.Logo());
  return bien;
}
