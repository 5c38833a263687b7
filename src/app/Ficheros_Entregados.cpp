#include "Ficheros_Entregados.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <algorithm>

TFicheros_Entregados::TFicheros_Entregados(std::function<bool()> ocupado,
                                           std::function<void(const std::string&)> abrir, QObject* padre)
    : QObject(padre), ocupado_(std::move(ocupado)), abrir_(std::move(abrir)) {}

void TFicheros_Entregados::Entregar(const std::string& fichero, std::function<void()> tratado) {
  // The program is ending: a later start that waits for this file opens it once it has ended.
  if (abandonada_) return;
  if (fichero.empty()) {
    if (tratado) tratado();
    return;
  }
  const std::string clave = Clave(fichero);
  if (tratado) esperas_[clave].push_back(std::move(tratado));
  // Handed over twice before it could open (two clicks on it while the meter was read): it opens
  // once, rather than asking whether to go back to the version just opened.
  if (std::any_of(pendientes_.begin(), pendientes_.end(), [&](const std::string& p) { return Clave(p) == clave; }))
    return;
  pendientes_.push_back(fichero);
  Revisar();
}

void TFicheros_Entregados::Revisar() {
  if (revision_pedida_ || pendientes_.empty()) return;
  revision_pedida_ = true;
  // Never from inside the caller: whatever ended may still be finishing (an operation's ending
  // before its last notice, a box's caller after it).
  QMetaObject::invokeMethod(this, &TFicheros_Entregados::Abrir_Siguiente, Qt::QueuedConnection);
}

void TFicheros_Entregados::Abrir_Siguiente() {
  revision_pedida_ = false;
  // An opening under way lets events run (its window's panels slide, its notices wait for an
  // answer): the next file waits for it to return.
  if (pendientes_.empty() || abriendo_ || abandonada_) return;
  if (QWidget* modal = QApplication::activeModalWidget()) return Vigilar(modal);
  if (ocupado_ && ocupado_()) return;
  const std::string fichero = pendientes_.front();
  pendientes_.pop_front();
  // Taken out before the opening: the same file handed over during it waits for an opening of
  // its own.
  std::vector<std::function<void()>> tratados;
  if (auto e = esperas_.find(Clave(fichero)); e != esperas_.end()) {
    tratados = std::move(e->second);
    esperas_.erase(e);
  }
  abriendo_ = true;
  abrir_(fichero);
  abriendo_ = false;
  // A program that began to end during the opening keeps no window: the later starts go on.
  if (abandonada_) return;
  for (const auto& tratado : tratados) tratado();
  Revisar();
}

void TFicheros_Entregados::Vigilar(QWidget* modal) {
  if (vigilada_ == modal) return;
  if (vigilada_) vigilada_->removeEventFilter(this);
  vigilada_ = modal;
  modal->installEventFilter(this);
  connect(modal, &QObject::destroyed, this, &TFicheros_Entregados::Revisar, Qt::UniqueConnection);
}

bool TFicheros_Entregados::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == vigilada_ && evento->type() == QEvent::Hide) {
    vigilada_->removeEventFilter(this);
    vigilada_ = nullptr;
    Revisar();
  }
  return false;
}

void TFicheros_Entregados::Abandonar() {
  abandonada_ = true;
  for (const std::string& fichero : pendientes_)
    if (!esperas_.count(Clave(fichero)))
      qWarning("A file handed over was not opened: the program ended first: %s", fichero.c_str());
  pendientes_.clear();
  // Never answered: each later start sees its connection close with the program, and goes on as
  // the program with its file, or hands it to the start that did.
  esperas_.clear();
}
