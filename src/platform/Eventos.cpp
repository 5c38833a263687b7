#include "Eventos.h"

#include <QCoreApplication>

void Procesar_Eventos() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
}
