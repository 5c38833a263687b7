/*
 * Counts the uses held on each window (its usos_) and across the whole program (usos). The
 * destructor lowers both counts. When a window's count reaches zero and a close was asked for
 * meanwhile, it queues Cerrar. When the program count reaches zero, it queues the waiting callback
 * once and tells the frame.
 */
#include "Uso_Documento.h"

#include <QObject>
#include <utility>

#include "Ventana_Documento.h"

namespace {
int usos = 0;  // of every window
QPointer<QObject> contexto_fin;
// Empty except between Al_Terminar and the end of the last use.
std::function<void()> fin;

// Walks up the parent chain to the first document window; null when there is none.
TVentana_Documento* Ventana_Que_Contiene(const QObject* objeto) {
  for (QObject* o = const_cast<QObject*>(objeto); o; o = o->parent())
    if (auto* ventana = qobject_cast<TVentana_Documento*>(o)) return ventana;
  return nullptr;
}
}  // namespace

Uso_Documento::Uso_Documento(TVentana_Documento& ventana) : ventana_(&ventana) {
  ++ventana.usos_;
  ++usos;
}

Uso_Documento::Uso_Documento(const QObject& dentro) : ventana_(Ventana_Que_Contiene(&dentro)) {
  if (ventana_) ++ventana_->usos_;
  ++usos;
}

Uso_Documento::~Uso_Documento() {
  // Queued, never from here: the work's caller may still be using the window as this ends.
  if (ventana_ && --ventana_->usos_ == 0 && std::exchange(ventana_->cierre_pedido_, false))
    QMetaObject::invokeMethod(ventana_.data(), &TVentana_Documento::Cerrar, Qt::QueuedConnection);
  // Nested uses only lower the count; only the outermost one goes on to run what waited.
  if (--usos > 0) return;
  if (fin) {
    QObject* contexto = contexto_fin.data();
    // fin is emptied before it is queued, so the next end of uses queues nothing unless
    // Al_Terminar is called again. When its context object is gone, the function is dropped.
    std::function<void()> f = std::exchange(fin, nullptr);
    if (contexto) QMetaObject::invokeMethod(contexto, std::move(f), Qt::QueuedConnection);
  }
  if (Marco_Documentos* marco = Marco_Documentos_Programa()) marco->Usos_Terminados();
}

bool Uso_Documento::En_Curso() { return usos > 0; }

void Uso_Documento::Al_Terminar(QObject* contexto, std::function<void()> f) {
  contexto_fin = contexto;
  fin = std::move(f);
}
