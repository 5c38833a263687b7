// Real write failures for tests of what the program does when a file cannot be written, made by
// the kernel rather than by a seam in the code, so every writer meets them as a user would.
#pragma once
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <sys/fsuid.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The process number of a writer that is gone (killed in the middle of a save, say): no process
// has it any longer.
inline pid_t Proceso_Terminado() {
  pid_t hijo = fork();
  if (hijo == 0) _exit(0);
  waitpid(hijo, nullptr, 0);
  return hijo;
}

// A full disk: while it lives, no regular file of this process grows past `bytes` (the file-size
// limit; its signal is ignored, so the write fails with EFBIG as it would with ENOSPC).
class Disco_Lleno {
 public:
  explicit Disco_Lleno(size_t bytes) {
    getrlimit(RLIMIT_FSIZE, &antes_);
    senal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limite = antes_;
    limite.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limite);
  }
  ~Disco_Lleno() {
    setrlimit(RLIMIT_FSIZE, &antes_);
    std::signal(SIGXFSZ, senal_);
  }
  Disco_Lleno(const Disco_Lleno&) = delete;
  Disco_Lleno& operator=(const Disco_Lleno&) = delete;

 private:
  rlimit antes_{};
  void (*senal_)(int) = SIG_DFL;
};

// The temporaries of atomic writes of `fichero` that stand beside it (".<name>.<pid>.XXXXXX"): a
// write that failed must leave none.
inline size_t Temporales_Junto_A(const std::string& fichero) {
  const std::filesystem::path ruta(fichero);
  const std::string prefijo = "." + ruta.filename().string() + ".";
  size_t n = 0;
  for (const auto& e : std::filesystem::directory_iterator(ruta.parent_path()))
    if (e.path().filename().string().rfind(prefijo, 0) == 0) ++n;
  return n;
}

// The file rights of an ordinary user for this thread, also when the tests run as root (who may
// write anywhere): a folder of mode 0555 then truly cannot be written.
class Sin_Privilegios {
 public:
  Sin_Privilegios() {
    if (geteuid() != 0) return;
    gid_ = setfsgid(65534);
    uid_ = setfsuid(65534);
    activo_ = true;
  }
  ~Sin_Privilegios() {
    if (!activo_) return;
    setfsuid(uid_);
    setfsgid(gid_);
  }
  Sin_Privilegios(const Sin_Privilegios&) = delete;
  Sin_Privilegios& operator=(const Sin_Privilegios&) = delete;

 private:
  bool activo_ = false;
  int uid_ = 0, gid_ = 0;
};

// A disk full for one write: `trabajo` runs in a forked child whose writes (write, writev,
// pwrite64) the kernel hands one by one to this process under a seccomp filter, the C library's
// own buffered writes included. Those to regular files other than the standard streams are
// counted, and the `fallida`-th of them (from 1; 0 for none) fails with ENOSPC; every other one
// goes on as it was made.
struct Escrituras_Hijo {
  std::string salida;                  // what `trabajo` returned
  std::vector<std::string> ficheros;   // the file of each counted write, in order
  int estado = 0;                      // of the child, as waitpid gives it
};

// One byte over a socket with room for a descriptor beside it.
struct Mensaje_Descriptor {
  char control[CMSG_SPACE(sizeof(int))] = {};
  char byte = 0;
  iovec iov{&byte, 1};
  msghdr m{};
  Mensaje_Descriptor() {
    m.msg_iov = &iov;
    m.msg_iovlen = 1;
    m.msg_control = control;
    m.msg_controllen = sizeof control;
  }
  Mensaje_Descriptor(const Mensaje_Descriptor&) = delete;
  Mensaje_Descriptor& operator=(const Mensaje_Descriptor&) = delete;
};

// One child of Escribir_Con_Fallos, while it runs.
struct Corrida_Con_Fallo {
  size_t fallida = 0;
  pid_t hijo = -1;
  int oyente = -1, canal = -1;  // its writes, its answer
  Escrituras_Hijo r;

  // The child, with its filter and its listener handed over; false when the kernel cannot.
  bool Empezar(const std::function<std::string()>& trabajo) {
    int par[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, par) != 0) return false;
    hijo = fork();
    if (hijo == 0) Hijo(par[1], trabajo);
    close(par[1]);
    canal = par[0];
    if (hijo < 0) return false;
    Mensaje_Descriptor mensaje;
    if (recvmsg(canal, &mensaje.m, MSG_CMSG_CLOEXEC) == 1 && CMSG_FIRSTHDR(&mensaje.m))
      std::memcpy(&oyente, CMSG_DATA(CMSG_FIRSTHDR(&mensaje.m)), sizeof(int));
    return oyente >= 0;
  }

  [[noreturn]] static void Hijo(int canal, const std::function<std::string()>& trabajo) {
    // Only its own end of its socket: the other children's listeners and sockets are not its own.
    if (dup2(canal, 3) != 3 || syscall(SYS_close_range, 4u, ~0u, 0u) != 0) _exit(119);
    canal = 3;
#if defined(__x86_64__)
    constexpr uint32_t arquitectura = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
    constexpr uint32_t arquitectura = AUDIT_ARCH_AARCH64;
#endif
    sock_filter filtro[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, arquitectura, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_write, 3, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_writev, 2, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_pwrite64, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_USER_NOTIF),
    };
    sock_fprog programa{sizeof filtro / sizeof filtro[0], filtro};
    // Without privileges a filter needs no_new_privs.
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) _exit(120);
    const int oyente = int(syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_NEW_LISTENER, &programa));
    if (oyente < 0) _exit(121);
    // The listener goes to the parent over the socket, whose sends are not filtered.
    Mensaje_Descriptor mensaje;
    cmsghdr* c = CMSG_FIRSTHDR(&mensaje.m);
    c->cmsg_level = SOL_SOCKET;
    c->cmsg_type = SCM_RIGHTS;
    c->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(c), &oyente, sizeof(int));
    if (sendmsg(canal, &mensaje.m, 0) != 1) _exit(122);
    close(oyente);
    const std::string salida = trabajo();
    for (size_t hecho = 0; hecho < salida.size();) {
      const ssize_t n = send(canal, salida.data() + hecho, salida.size() - hecho, MSG_NOSIGNAL);
      if (n <= 0) _exit(123);
      hecho += size_t(n);
    }
    _exit(0);
  }

  // Answers the write the child waits on: the counted one that is to fail with ENOSPC, every
  // other as it was made.
  void Atender_Escritura() {
    seccomp_notif aviso{};
    if (ioctl(oyente, SECCOMP_IOCTL_NOTIF_RECV, &aviso) != 0) return;
    seccomp_notif_resp respuesta{};
    respuesta.id = aviso.id;
    respuesta.flags = SECCOMP_USER_NOTIF_FLAG_CONTINUE;
    const int fd = int(aviso.data.args[0]);
    const std::string enlace = "/proc/" + std::to_string(aviso.pid) + "/fd/" + std::to_string(fd);
    struct stat datos {};
    if (fd > 2 && stat(enlace.c_str(), &datos) == 0 && S_ISREG(datos.st_mode)) {
      std::error_code sin_enlace;
      r.ficheros.push_back(std::filesystem::read_symlink(enlace, sin_enlace).string());
      if (r.ficheros.size() == fallida) {
        respuesta.flags = 0;
        respuesta.error = -ENOSPC;
      }
    }
    ioctl(oyente, SECCOMP_IOCTL_NOTIF_SEND, &respuesta);
  }

  void Leer_Salida() {
    char bloque[1 << 16];
    const ssize_t n = recv(canal, bloque, sizeof bloque, 0);
    if (n > 0) {
      r.salida.append(bloque, size_t(n));
      return;
    }
    close(canal);
    canal = -1;
  }

  // The listener hangs up when no task is left under the filter, the socket at the child's end.
  bool Terminada() const { return oyente < 0 && canal < 0; }
  Escrituras_Hijo Recoger() {
    if (oyente >= 0) close(oyente);
    if (canal >= 0) close(canal);
    oyente = canal = -1;
    waitpid(hijo, &r.estado, 0);
    return std::move(r);
  }
};

// `trabajo` once for each write to fail of `fallidas`, `a_la_vez` children at a time. This thread
// alone forks and serves them: a child forked while another thread of the process held a lock
// (the allocator's, a sanitizer's) would wait on it for ever. No value for a run the kernel could
// not hand its writes over for.
inline std::vector<std::optional<Escrituras_Hijo>> Escribir_Con_Fallos(const std::vector<size_t>& fallidas,
                                                                      const std::function<std::string()>& trabajo,
                                                                      size_t a_la_vez = 4) {
  std::vector<std::optional<Escrituras_Hijo>> resultados(fallidas.size());
  std::vector<std::pair<size_t, Corrida_Con_Fallo>> corriendo;
  size_t siguiente = 0;
  while (siguiente < fallidas.size() || !corriendo.empty()) {
    while (siguiente < fallidas.size() && corriendo.size() < a_la_vez) {
      Corrida_Con_Fallo corrida;
      corrida.fallida = fallidas[siguiente];
      if (corrida.Empezar(trabajo)) corriendo.emplace_back(siguiente, std::move(corrida));
      else if (corrida.hijo > 0) corrida.Recoger();
      ++siguiente;
    }
    std::vector<pollfd> vigiladas;
    for (const auto& [i, c] : corriendo) {
      vigiladas.push_back({c.oyente, POLLIN, 0});
      vigiladas.push_back({c.canal, POLLIN, 0});
    }
    if (vigiladas.empty()) continue;
    if (poll(vigiladas.data(), nfds_t(vigiladas.size()), -1) < 0 && errno != EINTR) break;
    for (size_t k = 0; k < corriendo.size(); ++k) {
      Corrida_Con_Fallo& c = corriendo[k].second;
      const short escritura = vigiladas[2 * k].revents, salida = vigiladas[2 * k + 1].revents;
      if (escritura & POLLIN) {
        c.Atender_Escritura();
      } else if (escritura & (POLLHUP | POLLERR)) {
        close(c.oyente);
        c.oyente = -1;
      }
      if (salida & (POLLIN | POLLHUP)) c.Leer_Salida();
    }
    for (size_t k = corriendo.size(); k-- > 0;)
      if (corriendo[k].second.Terminada()) {
        resultados[corriendo[k].first] = corriendo[k].second.Recoger();
        corriendo.erase(corriendo.begin() + std::ptrdiff_t(k));
      }
  }
  for (auto& [i, c] : corriendo) c.Recoger();
  return resultados;
}

inline std::optional<Escrituras_Hijo> Escribir_Con_Fallo(size_t fallida, const std::function<std::string()>& trabajo) {
  return Escribir_Con_Fallos({fallida}, trabajo, 1).front();
}
