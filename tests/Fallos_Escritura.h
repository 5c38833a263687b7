// Real write failures for tests of what the program does when a file cannot be written, made by
// the kernel rather than by a seam in the code, so every writer meets them as a user would.
#pragma once
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <filesystem>
#include <string>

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
