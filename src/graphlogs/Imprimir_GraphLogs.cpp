// The window's side of the printed graph report: the print dialog, the progress window with its
// Cancel button, the walk over the marked graph logs and graphs with the page breaks, and the
// failure notices. The drawing is TImpresion_GraphLogs's.
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPrinter>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <stdexcept>

#include "Datalogs_interfaz.h"
#include "Eventos.h"
#include "Iconos_Documentos.h"
#include "Impresion_GraphLogs.h"
#include "Impresora_Qt.h"
#include "Logo_Informes.h"
#include "Nodos_GraphLogs.h"
#include "Progreso.h"
#include "Textos_Pantalla.h"
#include "Uso_Documento.h"
#include "Ventana_GraphLogs.h"

using namespace Nodo_GraphLogs;

namespace {
bool Marcado_Imprimir(const QTreeWidgetItem* nodo) {
  const int marca = Leer(nodo, Marca);
  return marca == 2 || marca == 3;
}

bool Clase_Imprimible(int clase) {
  switch (clase) {
    case 0: case 1: case 2: case 4: case 6: case 7: case 8: case 9: case 10: return true;
  }
  return false;
}

}  // namespace

void TVentana_GraphLogs::ImprimirExecute() {
  const Uso_Documento uso(*this);
  QPrinter impresora(QPrinter::HighResolution);
  if (!Elegir_Impresora(impresora)) return;
  Lienzo_Impresora_Qt lienzo(impresora);
  // A printout to a file takes the place of the user's file only when the job printed whole.
  if (Imprimir_En(lienzo) && !lienzo.Entregar()) ShowMessage("Error");
}

bool TVentana_GraphLogs::Imprimir_En(Lienzo_Impresion& impresora) {
  const Uso_Documento uso(*this);
  Textos_Impresion_GraphLogs textos;
  textos.Datos_Instalador = Textos.Texto_Datos_Instalador;
  textos.Nombre_Fichero = Textos.Texto_Nombre_Fichero;
  textos.Fecha = Textos.Texto_Fecha;
  // The footer picture: the program's logo, as the main window holds it.
  Imagen_Lienzo pie{"Image2", std::make_shared<QImage>(Logo_Programa(146, 42).toImage())};
  TImpresion_GraphLogs trabajo(impresora, *Interfaz, Modelo_Identidad(), textos, std::move(pie));
  Salida_Impresion salida(impresora);
  TDecodificador_GraphLogs decodificador(salida);
  decodificador.Contexto = Modelo.Decodificador.Contexto;
  Conectar_Decodificador(trabajo, decodificador);
  trabajo.Version3_GLOG = GLOG3 != 0;
  trabajo.Textos_SCR = Modelo.Textos_SCR;

  std::vector<QTreeWidgetItem*> nodos;
  for (QTreeWidgetItemIterator i(Tree_GraphLogs); *i; ++i) nodos.push_back(*i);
  Progreso_Transferencia& progreso = Progreso(Ventana_Transferencia::Progreso);
  progreso.Iniciar({.Titulo = Textos.Texto_Imprimiendo + "...",
                    .Texto = Textos.Texto_Imprimiendo,
                    .Maximo = int(nodos.size()),
                    .Cancelable = true,
                    .Ancho = 280});
  Procesar_Eventos();

  // What is marked, read before the job lets events run: of each graph log marked for printing,
  // the graphs marked that print (an id the store holds, of a kind with a printed layout). The
  // page breaks count only these, so a graph that is not drawn leaves no blank page behind.
  struct GLog_Marcado {
    std::string Nombre;
    std::vector<uint8_t> Claves;  // the graphs' ids, in the tree's order
  };
  const TDatalogs_glogs* glogs = Interfaz->GLogs.get();
  auto imprimible = [this](uint8_t clave) {
    Tipo_Grafica g;
    return Interfaz->Obtener_Grafica(clave, g) == 1 && Clase_Imprimible(g.Clase);
  };
  std::vector<std::optional<GLog_Marcado>> marcados(nodos.size());
  int restantes = 0;
  for (size_t i = 0; i < nodos.size(); ++i) {
    if (Nivel(nodos[i]) != 1 || !Marcado_Imprimir(nodos[i])) continue;
    GLog_Marcado m{De_Pantalla(nodos[i]->text(0)), {}};
    const int indice = Leer(nodos[i], Indice);
    if (glogs && indice >= 0 && indice < Max_GLogs) {
      const Tipo_GLog& glog = glogs->Tabla_GLogs[size_t(indice)];
      for (int k = 0; k < nodos[i]->childCount(); ++k) {
        const int lugar = Leer(nodos[i]->child(k), Indice);
        if (Marcado_Imprimir(nodos[i]->child(k)) && lugar >= 0 && lugar < Numero_Claves(glog) &&
            imprimible(glog.Claves[lugar]))
          m.Claves.push_back(glog.Claves[lugar]);
      }
    }
    restantes += int(m.Claves.size());
    marcados[i] = std::move(m);
  }
  const std::string fichero = Caption();
  const std::string fecha = De_Pantalla(Edit1->text());

  bool bien = true, cancelado = false;
  try {
    impresora.Titulo = Titulo_Impresion;
    impresora.BeginDoc();
    trabajo.Empezar();
    const Tipo_Pagina_Impresion_G& P = trabajo.Pagina;
    bool primero = true, pagina_vacia = false, falta_cabeza = false;
    for (size_t i = 0; i < nodos.size() && bien && !cancelado; ++i) {
      progreso.Avanzar(int(i));
      Procesar_Eventos();
      if (progreso.Cancelado()) {
        cancelado = true;
        break;
      }
      if (!marcados[i]) continue;
      const GLog_Marcado& m = *marcados[i];
      if (!primero && !pagina_vacia) {
        impresora.NewPage();
        ++trabajo.Numero_Pagina_G;
      }
      primero = false;
      int y = trabajo.Mobiliario.Imprimir_Cabecera();
      y = trabajo.Mobiliario.Imprimir_Datos_Instalador(y);
      y = trabajo.Mobiliario.Imprimir_DatosFichero(fichero, fecha, y);
      y = trabajo.Mobiliario.Imprimir_Macro(y, m.Nombre);
      pagina_vacia = false;
      bool primera_grafica = true;
      int abajo = y;
      for (uint8_t clave : m.Claves) {
        // Fetched again as it is printed: a constellation's cells are the facade's last ones.
        Tipo_Grafica grafica;
        if (Interfaz->Obtener_Grafica(clave, grafica) != 1) continue;
        if (primera_grafica) {
          // Where the page head ended.
        } else if (falta_cabeza) {
          y = trabajo.Mobiliario.Imprimir_Cabecera();
          y = trabajo.Mobiliario.Imprimir_Macro(y, m.Nombre);
        } else {
          y = Trunc(abajo + double(P.Mm_Y));
        }
        abajo = trabajo.ImprimirGrafica(y, grafica);
        if (abajo == -1) {
          progreso.Cerrar();
          ShowMessage("Error");
          bien = false;
          break;
        }
        primera_grafica = false;
        falta_cabeza = false;
        pagina_vacia = false;
        --restantes;
        if (abajo + 4.0 * P.Mm_Y + P.Alto_Grafica_Textos > P.Linea_Pie && restantes > 0) {
          impresora.NewPage();
          ++trabajo.Numero_Pagina_G;
          pagina_vacia = true;
          falta_cabeza = true;
        }
      }
    }
    impresora.EndDoc();
  } catch (const std::exception&) {
    // A failure of the printer or a picture: the job is dropped, not left half open.
    bien = false;
    progreso.Cerrar();
    ShowMessage("Error");
    impresora.Abort();
  }
  progreso.Cerrar();
  Avisar_Logo(trabajo.Mobiliario.Logo());
  Alto_Grafica = trabajo.Alto_Grafica_Unidades;
  // A cancelled job printed only part of what was marked: not a whole report.
  return bien && !cancelado;
}
