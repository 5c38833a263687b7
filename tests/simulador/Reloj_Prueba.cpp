/*
 * Time moves only in Avanzar_Us, which settles every followed meter, adds the microseconds, tells
 * each meter that the hour moved, and settles them again so that bytes falling due are out before
 * the program looks.
 */
#include "Reloj_Prueba.h"

#include <poll.h>

#include <algorithm>

#include "Medidor_Simulado.h"

void Reloj_Prueba::Seguir(Medidor_Simulado* medidor) {
  std::lock_guard<std::mutex> g(m_);
  medidores_.push_back(medidor);
}

void Reloj_Prueba::Dejar(Medidor_Simulado* medidor) {
  std::lock_guard<std::mutex> g(m_);
  medidores_.erase(std::remove(medidores_.begin(), medidores_.end(), medidor), medidores_.end());
}

void Reloj_Prueba::Calmar() {
  std::vector<Medidor_Simulado*> medidores;
  {
    std::lock_guard<std::mutex> g(m_);
    // The list is copied so that the meters are synchronised without holding m_.
    medidores = medidores_;
  }
  // One meter's answer may be another's input only through the program, which is waiting here:
  // each is calmed once.
  for (Medidor_Simulado* m : medidores) m->Sincronizar(true);
}

void Reloj_Prueba::Avanzar_Us(int64_t us) {
  Calmar();
  us_ += us;
  std::vector<Medidor_Simulado*> medidores;
  {
    std::lock_guard<std::mutex> g(m_);
    medidores = medidores_;
  }
  for (Medidor_Simulado* m : medidores) m->Hora_Avanzada();
  Calmar();
}

void Reloj_Prueba::Pausa(int ms) {
  if (ms > 0) Avanzar_Us(int64_t(ms) * 1000);
}

// A wait ends at once if events are already pending, and otherwise after its whole time-out.
short Reloj_Prueba::Esperar_Descriptor(int fd, short eventos, int ms) {
  auto ocurridos = [&]() -> short {
    pollfd p{fd, eventos, 0};
    return poll(&p, 1, 0) > 0 ? p.revents : 0;
  };
  Calmar();
  if (const short r = ocurridos()) return r;
  if (ms <= 0) return 0;
  Avanzar_Us(int64_t(ms) * 1000);
  return ocurridos();
}
