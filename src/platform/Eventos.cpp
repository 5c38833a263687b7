#include "Eventos.h"

#include <QCoreApplication>
#include <cstdint>
#include <limits>

#include "Reloj.h"

namespace {
// On the program's clock, so that under a test's clock the events of a transfer run at the same
// points of the exchange on any machine.
int64_t ultima_vez = std::numeric_limits<int64_t>::min() / 2;
}  // namespace

void Procesar_Eventos() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
  ultima_vez = Milisegundos_Ahora();
}

void Procesar_Eventos_Transferencia() {
  const int64_t ahora = Milisegundos_Ahora();
  // A clock that went back (a test's clock installed anew) counts as time passed.
  if (ahora - ultima_vez >= Intervalo_Eventos_Ms || ahora < ultima_vez) Procesar_Eventos();
}
