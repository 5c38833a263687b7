#include "Abridor_Documentos.h"

#include <QMdiSubWindow>
#include <memory>

#include "Ajuste_Ventanas.h"

#include "Datalogs_interfaz.h"
#include "Dialogos.h"

namespace {
void Mostrar(QMdiSubWindow* marco) {
  marco->show();
  if (QMdiArea* area = marco->mdiArea()) area->setActiveSubWindow(marco);
}

void Activar_Guardado() {
  if (Marco_Documentos* m = Marco_Documentos_Programa()) {
    m->Habilitar_Guardar(true);
    m->Habilitar_Guardarcomo(true);
    m->Habilitar_CerrarArchivo(true);
  }
}
}  // namespace

QMdiSubWindow* Marco_De(TVentana_Documento* ventana) {
  for (QWidget* w = ventana ? ventana->parentWidget() : nullptr; w; w = w->parentWidget())
    if (auto* s = qobject_cast<QMdiSubWindow*>(w)) return s;
  return nullptr;
}

TVentana_Documento* Documento_De(const QMdiSubWindow* marco) {
  auto* vista = marco ? qobject_cast<QScrollArea*>(marco->widget()) : nullptr;
  return vista ? qobject_cast<TVentana_Documento*>(vista->widget()) : nullptr;
}

bool Llenar_Documento(QMdiArea& area, TVentana_Documento* v, const Origen_Documento& origen) {
  // Filled before it joins the area: a window that cannot be filled is freed without ever having
  // been one of the area's, so the area's active window and its order of use stay the user's.
  std::unique_ptr<TVentana_Documento> ventana(v);
  v->Mostrar_Unidades();

  if (!origen.Es_Descarga()) {
    switch (v->Leer_Fichero(origen)) {
      case TVentana_Documento::Lectura::Leido: break;
      case TVentana_Documento::Lectura::Ilegible:
        ShowMessage(Texto_Fichero_Ilegible());
        return false;
      case TVentana_Documento::Lectura::Otro_Modelo:
        ShowMessage(Texto_Otro_Modelo());
        return false;
    }
    v->Es_Fichero = 1;
    v->Es_Descarga = 0;
    v->Poner_Caption(origen.Fichero);
  } else {
    v->Tomar_Descarga(origen);
    v->Es_Fichero = 0;
    v->Es_Descarga = 1;
    v->Guardado_Como = 0;
    if (v->Caption_De_Descarga()) v->Poner_Caption(origen.Caption_Descarga);
    v->Textos_Cabecera = origen.Textos_Descarga;
    // The identity header of the window's own store of its kind (the memories window has none).
    const auto& t = v->Textos_Cabecera;
    v->Interfaz->Poner_Cabecera(v->Tag, t[0], t[1], t[2], t[3], t[4]);
  }
  v->Modificado = 0;
  v->Mostrar_Cabecera(origen);
  if (!v->Cargar_Lista()) return false;

  // Inside its frame the window scrolls where the frame is smaller than the window (a small
  // screen, the meter panel beside it), rather than losing its edges.
  QMdiSubWindow* marco = area.addSubWindow(new Vista_Desplazable(ventana.release()));
  marco->setAttribute(Qt::WA_DeleteOnClose);
  Mostrar(marco);
  if (origen.Es_Descarga() || v->Habilita_Guardar_Al_Abrir()) Activar_Guardado();
  v->Tras_Mostrar();
  return true;
}
