// What reading a file costs, measured by the kernel rather than by a clock, so that a test shows
// the same on a busy machine as on a quiet one: the reader runs in a child process whose address
// space may grow by no more than a given number of bytes (an allocation past it fails there, as
// it would on a machine without that memory), and the bytes it reads are the kernel's own count
// of the child's read calls (/proc/self/io, "rchar").
//
//   const Coste_Lectura c = Medir_Lectura([&] { return store.Abrir_Fichero(ruta); }, maximo + holgura);
//   EXPECT_TRUE(c.terminada) << c.fallo;     // no allocation refused, no crash
//   EXPECT_LE(c.bytes_leidos, maximo + 1);
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QSemaphore>
#include <QThreadPool>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <vector>

struct Coste_Lectura {
  bool terminada = false;     // the reader returned in the child
  std::string fallo;          // why it did not
  int resultado = 0;          // what the reader gave
  uint64_t bytes_leidos = 0;  // bytes the child's read calls gave while the reader ran
};

namespace coste_lectura {

// A number field of a /proc file ("VmSize:", "rchar:"), read with system calls and the stack
// alone, so that it can be read under the child's limit; 0 when it is not there.
inline uint64_t Campo_Proc(const char* fichero, const char* campo) {
  char texto[4096];
  const int fd = open(fichero, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  const ssize_t n = read(fd, texto, sizeof texto - 1);
  close(fd);
  if (n <= 0) return 0;
  texto[n] = '\0';
  const char* p = std::strstr(texto, campo);
  return p ? std::strtoull(p + std::strlen(campo), nullptr, 10) : 0;
}

struct Informe_Hijo {
  int estado;  // 1 returned, 2 an allocation refused, 3 another exception
  int resultado;
  uint64_t bytes;
};

}  // namespace coste_lectura

// Runs `leer` in a child whose address space may grow by `memoria` bytes from what it holds when
// `leer` starts.
inline Coste_Lectura Medir_Lectura(const std::function<int()>& leer, size_t memoria) {
  using namespace coste_lectura;
  Coste_Lectura coste;
  int tubo[2];
  if (pipe(tubo) != 0) {
    coste.fallo = "no pipe";
    return coste;
  }
  // The child has only the thread that forks it: the toolkit's pool, to which its picture work
  // hands pieces (conversions, scaling), must keep no idle thread the child would hand them to.
  QThreadPool::globalInstance()->waitForDone();
  const pid_t hijo = fork();
  if (hijo == 0) {
    // A reader that hangs ends with the test that waits for it (ended at its time-out).
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    close(tubo[0]);
    Informe_Hijo informe{};
    // The toolkit splits picture work (conversions, scaling) among new threads of its pool unless
    // it already runs on one of them, and a thread that cannot be made under the limit (its stack,
    // its heap arena) leaves that work waiting for ever. So the reader runs on the pool's one
    // thread, made, with its arena, before the limit is measured and set.
    QSemaphore lista, limitada;
    QThreadPool::globalInstance()->start([&] {
      std::free(std::malloc(1));
      lista.release();
      limitada.acquire();
      const uint64_t antes = Campo_Proc("/proc/self/io", "rchar:");
      try {
        informe.resultado = leer();
        informe.estado = 1;
      } catch (const std::bad_alloc&) {
        informe.estado = 2;
      } catch (...) {
        informe.estado = 3;
      }
      informe.bytes = Campo_Proc("/proc/self/io", "rchar:") - antes;
    });
    lista.acquire();
#if !defined(__SANITIZE_ADDRESS__)
    // (Under AddressSanitizer the sanitizer's own mappings fit no such limit: there only the bytes
    // read are counted.)
    const uint64_t espacio = Campo_Proc("/proc/self/status", "VmSize:") * 1024;
    const rlimit limite{espacio + memoria, espacio + memoria};
    setrlimit(RLIMIT_AS, &limite);
#endif
    limitada.release();
    QThreadPool::globalInstance()->waitForDone();
    const ssize_t escrito = write(tubo[1], &informe, sizeof informe);
    _exit(escrito == ssize_t(sizeof informe) ? 0 : 1);
  }
  close(tubo[1]);
  if (hijo < 0) {
    close(tubo[0]);
    coste.fallo = "no child";
    return coste;
  }
  Informe_Hijo informe{};
  size_t hecho = 0;
  while (hecho < sizeof informe) {
    const ssize_t n = read(tubo[0], reinterpret_cast<char*>(&informe) + hecho, sizeof informe - hecho);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    hecho += size_t(n);
  }
  close(tubo[0]);
  int estado = 0;
  while (waitpid(hijo, &estado, 0) < 0 && errno == EINTR) {
  }
  if (hecho < sizeof informe) {
    coste.fallo = WIFSIGNALED(estado) ? "the reader was ended by signal " + std::to_string(WTERMSIG(estado))
                                      : "the reader ended without an answer";
    return coste;
  }
  coste.resultado = informe.resultado;
  coste.bytes_leidos = informe.bytes;
  if (informe.estado == 2)
    coste.fallo = "the reader asked for more memory than " + std::to_string(memoria) + " bytes";
  else if (informe.estado == 3)
    coste.fallo = "the reader threw";
  else
    coste.terminada = true;
  return coste;
}

// A file of `tam` bytes that takes no room on the disk (a hole throughout), as large as a test
// needs it; false when it cannot be made.
inline bool Crear_Fichero_Disperso(const std::string& ruta, uint64_t tam) {
  const int fd = open(ruta.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const bool bien = ftruncate(fd, off_t(tam)) == 0;
  return close(fd) == 0 && bien;
}

// What a user may put where the program reads a file, that is no file to read or far too large
// one: a FIFO nobody writes to (a reader that waited for it would wait for ever), a character
// device in the file's place, as a symbolic link named like the file (one that read it would
// read for ever), and a file of 3 GiB that takes no room on the disk. Each is made in `carpeta`
// (ending with "/") under `nombre` and a prefix of its own, with the reason the bounded reader
// gives for it (Abrir_Fichero_Lectura: EINVAL for no regular file, EFBIG for too large); a case
// that cannot be made has an empty path.
struct Fichero_Trampa {
  const char* caso;
  std::string ruta;
  int error;
};
inline std::vector<Fichero_Trampa> Ficheros_Trampa(const std::string& carpeta, const std::string& nombre) {
  std::vector<Fichero_Trampa> trampas = {
      {"a FIFO", carpeta + "fifo_" + nombre, EINVAL},
      {"a character device", carpeta + "dispositivo_" + nombre, EINVAL},
      {"a file of 3 GiB", carpeta + "grande_" + nombre, EFBIG},
  };
  if (mkfifo(trampas[0].ruta.c_str(), 0600) != 0) trampas[0].ruta.clear();
  if (symlink("/dev/zero", trampas[1].ruta.c_str()) != 0) trampas[1].ruta.clear();
  if (!Crear_Fichero_Disperso(trampas[2].ruta, uint64_t{3} << 30)) trampas[2].ruta.clear();
  return trampas;
}
