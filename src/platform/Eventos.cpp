#include "Eventos.h"

#include <QCoreApplication>
#include <chrono>

namespace {
std::chrono::steady_clock::time_point ultima_vez{};
}  // namespace

void Procesar_Eventos() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
  ultima_vez = std::chrono::steady_clock::now();
}

void Procesar_Eventos_Transferencia() {
  if (std::chrono::steady_clock::now() - ultima_vez >= std::chrono::milliseconds(Intervalo_Eventos_Ms))
    Procesar_Eventos();
}
