// The graph-log window's spreadsheet exports: the graphs marked for the spreadsheet (each under a
// graph log so marked, in the tree's order) into a new workbook, one worksheet of points and one
// chart sheet each (Hoja_Grafica.h), left open to the user; or into a SpreadsheetML file, one
// worksheet of point rows each (Filas_Grafica_XML.h).
#include <QLabel>
#include <QTreeWidget>
#include <algorithm>
#include <cstring>
#include <optional>

#include "Carpetas.h"
#include "Datalogs_interfaz.h"
#include "Dialogos.h"
#include "Escritor_SpreadsheetML.h"
#include "Eventos.h"
#include "Filas_Grafica_XML.h"
#include "Hoja_Grafica.h"
#include "Logo_Informes.h"
#include "Globales.h"
#include "Nodos_GraphLogs.h"
#include "Operacion_Medidor.h"
#include "Pedir_Fichero_Nuevo.h"
#include "Progreso.h"
#include "Textos_Pantalla.h"
#include "Uso_Documento.h"
#include "Ventana_GraphLogs.h"

using namespace Nodo_GraphLogs;

namespace {

// The user pressed Cancel in the progress window.
struct Exportacion_Cancelada {};

bool Para_Hoja(const QTreeWidgetItem* nodo) {
  const int m = Leer(nodo, Marca);
  return m == 1 || m == 3;
}

void Aviso(const std::string& texto) {
  Dialogos_Programa().Caja_Mensaje(texto, "Warning", Botones_Dialogo::Aceptar, Icono_Dialogo::Aviso);
}

// The nodes of the tree in their absolute order: each node, then its children.
void Todos(QTreeWidgetItem* nodo, std::vector<QTreeWidgetItem*>& nodos) {
  nodos.push_back(nodo);
  for (int i = 0; i < nodo->childCount(); ++i) Todos(nodo->child(i), nodos);
}

// "log-graph", or over 30 characters both cut to 10 with the count of names shortened so far.
std::string Nombre_Hoja(const std::string& glog, const std::string& grafica, int& acortados) {
  const std::string nombre = glog + "-" + grafica;
  if (nombre.size() <= 30) return nombre;
  ++acortados;
  return glog.substr(0, 10) + "-" + grafica.substr(0, 10) + "-" + std::to_string(acortados);
}

}  // namespace

Textos_Hoja_Grafica TVentana_GraphLogs::Textos_Hoja() const {
  Textos_Hoja_Grafica t;
  t.Frecuencia = Textos.Texto_Frecuencia;
  t.Plan = Textos.Texto_Plan;
  t.Canal = Textos.Texto_Canal;
  t.Terrestre = Textos.Texto_Terrestre;
  t.Satelite = Textos.Texto_Satelital;
  auto rotulo = [this](const char* nombre) {
    const QLabel* l = findChild<QLabel*>(QString::fromLatin1(nombre));
    return l ? De_Pantalla(l->text()) : std::string();
  };
  t.Inicial = rotulo("Label_TextoFo");
  t.Final = rotulo("Label_TextoFf");
  t.Fecha = rotulo("Label4");
  t.Hora = rotulo("Label5");
  t.Latitud = rotulo("Label20");
  t.Longitud = rotulo("Label21");
  t.Modelo = Modelo_Identidad();
  t.Textos_SCR = Modelo.Textos_SCR;
  if (const Marco_Documentos* m = Marco_Documentos_Programa()) t.Datos_Empresa = m->Datos_Empresa();
  t.Fichero_Configuracion = Fichero_Configuracion;
  return t;
}

void TVentana_GraphLogs::Restaurar_Puntos() {
  // Whether the markers show now or are turned on later, they read the shown graph's points.
  const QTreeWidgetItem* sel = Nodo_Seleccionado();
  if (sel && Nivel(sel) == 2) Modelo.CalcularPuntos(0, Grafica_Actual);
}

void TVentana_GraphLogs::Exportar_ExcelExecute() {
  const Uso_Documento uso(*this);
  std::optional<Excel::Application> excel;
  try {
    excel = Excel::Crear_Aplicacion();
  } catch (const std::exception&) {
    Aviso(Textos.Texto_No_Excel);
    return;
  }
  Cambiar_Estado_Menu(false);

  std::vector<QTreeWidgetItem*> nodos;
  if (QTreeWidgetItem* raiz = Raiz()) Todos(raiz, nodos);
  Progreso_Transferencia& progreso = Progreso(Ventana_Transferencia::Progreso);
  progreso.Iniciar({.Titulo = Textos.Texto_Exportando + "...",
                    .Texto = Textos.Texto_Exportando,
                    .Maximo = int(nodos.size()),
                    .Cancelable = true});
  Procesar_Eventos();
  auto comprobar_cancelado = [&progreso] {
    Procesar_Eventos();
    if (progreso.Cancelado()) throw Exportacion_Cancelada{};
  };

  Crear_ListaIndicesReales();
  // The logo of every sheet, decided before the first.
  const Logo_Informe logo = Elegir_Logo_Informe();
  Textos_Hoja_Grafica textos = Textos_Hoja();
  textos.Fichero_Logo = logo.Fichero;
  try {
    const Excel::Workbooks libros = excel->Workbooks();
    libros.Add();
    const Excel::Workbook libro = libros.Item(1);
    const Excel::Worksheets hojas = libro.Worksheets();
    const Excel::Charts graficos = libro.Charts();
    std::optional<Excel::Worksheet> hoja;
    int numero_hoja = 0, acortados = 0;
    std::vector<std::string> usados;  // the worksheets' names
    const std::vector<QTreeWidgetItem*> glogs = Nodos_GLogs();

    for (size_t p = 0; p < nodos.size(); ++p) {
      comprobar_cancelado();
      progreso.Avanzar(int(p));
      Procesar_Eventos();
      QTreeWidgetItem* nodo = nodos[p];
      if (Nivel(nodo) != 1 || !Para_Hoja(nodo)) continue;
      const auto posicion = std::find(glogs.begin(), glogs.end(), nodo) - glogs.begin();
      if (posicion >= Max_Mostrados || !Interfaz->GLogs) continue;
      const Tipo_GLog& glog = Interfaz->GLogs->Tabla_GLogs[Indices_Reales[posicion]];
      const std::string nombre_glog = De_Pantalla(nodo->text(0));

      for (int k = 0; k < nodo->childCount(); ++k) {
        QTreeWidgetItem* nodo_grafica = nodo->child(k);
        if (!Para_Hoja(nodo_grafica)) continue;
        comprobar_cancelado();
        const int indice = Leer(nodo_grafica, Indice);
        Tipo_Grafica grafica;
        // An id the store no longer holds has no graph to export.
        if (indice < 0 || indice >= Numero_Claves(glog) || Interfaz->Obtener_Grafica(glog.Claves[indice], grafica) != 1)
          continue;
        if (grafica.Clase == 4) continue;

        if (numero_hoja < 3) {
          hoja = hojas.Item(numero_hoja + 1);
        } else {
          hojas.Add(Excel::Ausente, *hoja);
          hoja = excel->ActiveSheet();
        }
        const std::string nombre_grafica(grafica.Nombre, strnlen(grafica.Nombre, sizeof grafica.Nombre));
        // Two graphs of one name, or a name the workbook refuses, still get a sheet of their own.
        usados.push_back(Excel::Nombre_Hoja_Libre(Nombre_Hoja(nombre_glog, nombre_grafica, acortados), usados));
        hoja->Name(usados.back());
        comprobar_cancelado();
        Exporta_Grafica(numero_hoja, grafica, graficos, *hoja, Modelo, textos);
        ++numero_hoja;
      }
    }
    hoja.reset();
    excel->Visible(true);
  } catch (...) {
    // A cancel or any failure: the message, then the spreadsheet program goes without the workbook.
    Aviso(Textos.Texto_Error_Exportacion);
    try {
      excel->Visible(true);
    } catch (const std::exception&) {
    }
    try {
      excel->Quit();
    } catch (const std::exception&) {
    }
  }
  // Releasing the server leaves a visible workbook to the user.
  excel.reset();
  Cambiar_Estado_Menu(true);
  progreso.Cerrar();
  Avisar_Logo(logo);
  Restaurar_Puntos();
}

bool TVentana_GraphLogs::Escribir_XML(const std::string& ruta) {
  Escritura_Atomica escritura(ruta);
  if (!escritura.Abierta()) return false;
  Escritor_SpreadsheetML hoja(escritura.Flujo());
  hoja.Cabecera();
  Crear_ListaIndicesReales();
  const std::vector<QTreeWidgetItem*> glogs = Nodos_GLogs();
  for (size_t posicion = 0; posicion < glogs.size() && posicion < size_t(Max_Mostrados); ++posicion) {
    QTreeWidgetItem* nodo = glogs[posicion];
    if (!Para_Hoja(nodo) || !Interfaz->GLogs) continue;
    const Tipo_GLog& glog = Interfaz->GLogs->Tabla_GLogs[Indices_Reales[posicion]];
    for (int k = 0; k < nodo->childCount(); ++k) {
      QTreeWidgetItem* nodo_grafica = nodo->child(k);
      if (!Para_Hoja(nodo_grafica)) continue;
      const int indice = Leer(nodo_grafica, Indice);
      Tipo_Grafica grafica;
      if (indice < 0 || indice >= Numero_Claves(glog) || Interfaz->Obtener_Grafica(glog.Claves[indice], grafica) != 1)
        continue;
      hoja.Abrir_Hoja(De_Pantalla(nodo->text(0)) + " - " + De_Pantalla(nodo_grafica->text(0)),
                      Escritor_SpreadsheetML::kFilas_Graficas);
      Exporta_Grafica_XML(hoja, grafica, Modelo);
      hoja.Cerrar_Hoja();
    }
  }
  hoja.Fin();
  return escritura.Confirmar();
}

void TVentana_GraphLogs::ExportarXMLExecute() {
  const Uso_Documento uso(*this);
  Cambiar_Estado_Menu(false);
  SaveDialog2.titulo = Textos.Texto_Nombre_Fichero_XML;
  const std::string ruta = Pedir_Fichero_Nuevo(
      Dialogos_Programa(), {Textos.Texto_Pedir_Nombre_XML, Textos.Texto_Fichero_Existe, true, true}, SaveDialog2);
  // A file that cannot be written is told, and a file of that name stays as it was.
  if (!ruta.empty()) {
    if (Escribir_XML(ruta))
      ShowMessage(Textos.Texto_XML_Guardado);
    else
      Aviso(Textos.Texto_Error_Exportacion);
  }
  Cambiar_Estado_Menu(true);
  Restaurar_Puntos();
}
