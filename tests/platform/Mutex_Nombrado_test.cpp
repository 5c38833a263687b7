#include "Mutex_Nombrado.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Whether another process can take the lock file right now.
bool Libre_Para_Otro_Proceso(const std::string& nombre) {
  std::string ruta = Carpeta_Cerrojos() + "/" + nombre;
  pid_t hijo = fork();
  if (hijo == 0) {
    int fd = open(ruta.c_str(), O_RDWR);
    _exit(fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : 1);
  }
  int estado = 0;
  waitpid(hijo, &estado, 0);
  return WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
}
}  // namespace

// Taken twice by its owner (as opening a port takes it again to close and purge), the lock is
// held for other processes until the outer release.
TEST(Mutex_Nombrado, RecursivoParaSuDuenoYExclusivoEntreProcesos) {
  const std::string nombre = "Mutex_Prueba_" + std::to_string(getpid());
  Mutex_Nombrado a(nombre), b(nombre);
  ASSERT_TRUE(a.Valido());
  EXPECT_TRUE(Libre_Para_Otro_Proceso(nombre));
  a.Bloquear();
  b.Bloquear();  // a second object of the same name in this process does not deadlock
  b.Desbloquear();
  EXPECT_FALSE(Libre_Para_Otro_Proceso(nombre));
  a.Desbloquear();
  EXPECT_TRUE(Libre_Para_Otro_Proceso(nombre));
  unlink((Carpeta_Cerrojos() + "/" + nombre).c_str());
}
