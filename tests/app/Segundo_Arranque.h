// A later start as the running program's socket sees it: it connects, sends its bytes (a frame of
// Trama_Entrega) and reads the program's answer until the program closes the connection, on a
// thread of its own so that the program can serve it on this one. The answer is Respuesta_Tomada
// once the program has read the frame, then Respuesta_Tratada once its file is opened or refused.
//
//   EXPECT_EQ(Entregar_Por_Socket(socket, Trama_Entrega("")), "\x01");  // answered at once
//
//   Entrega_Socket entrega(socket, Trama_Entrega(fichero));
//   ASSERT_TRUE(entrega.Esperar_Tomada());        // read: the file waits in the program's queue
//   ...
//   EXPECT_EQ(entrega.Respuesta(), "\x02\x01");   // then opened or refused
#pragma once
#include <QByteArray>
#include <QCoreApplication>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "Esperas_Prueba.h"

// On the caller's thread: every byte of the answer, until the connection closes (or the tests'
// bound passes without a byte), each also given to `al_leer` as it comes. `escrito`, when given,
// is set once the bytes are sent; `descriptor`, when given, holds the connection's while it is
// open, so that another thread can shut it down.
inline std::string Enviar_Crudo(const std::string& ruta, const QByteArray& bytes,
                                std::atomic<bool>* escrito = nullptr,
                                const std::function<void(char)>& al_leer = {},
                                std::atomic<int>* descriptor = nullptr) {
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  if (descriptor) *descriptor = fd;
  sockaddr_un dir{};
  dir.sun_family = AF_UNIX;
  std::snprintf(dir.sun_path, sizeof dir.sun_path, "%s", ruta.c_str());
  std::string respuesta;
  if (connect(fd, reinterpret_cast<sockaddr*>(&dir), sizeof dir) == 0) {
    [[maybe_unused]] ssize_t n = write(fd, bytes.constData(), bytes.size());
    if (escrito) *escrito = true;
    timeval espera{Limite_Espera_Ms / 1000, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &espera, sizeof espera);
    char c;
    while (read(fd, &c, 1) == 1) {
      respuesta += c;
      if (al_leer) al_leer(c);
    }
  }
  if (descriptor) *descriptor = -1;
  close(fd);
  if (escrito) *escrito = true;
  return respuesta;
}

// A later start that waits on its own thread while the caller's thread serves the program.
class Entrega_Socket {
 public:
  Entrega_Socket(const std::string& ruta, const QByteArray& bytes)
      : hilo_([this, ruta, bytes] {
          Enviar_Crudo(ruta, bytes, nullptr, [this](char c) {
            std::lock_guard<std::mutex> l(m_);
            leida_ += c;
          }, &fd_);
          hecho_ = true;
        }) {}
  ~Entrega_Socket() {
    // A test that failed before the answer came: the start gives up.
    if (const int fd = fd_; fd >= 0) shutdown(fd, SHUT_RDWR);
    hilo_.join();
  }
  Entrega_Socket(const Entrega_Socket&) = delete;
  Entrega_Socket& operator=(const Entrega_Socket&) = delete;

  // Serves the program until it has read the frame (its first byte), or the connection ended
  // without one; true when read.
  bool Esperar_Tomada() {
    Servir_Hasta([this] { return !Leida().empty() || hecho_; });
    return !Leida().empty();
  }
  // Serves the program until the connection has ended; the whole answer.
  std::string Respuesta() {
    Servir_Hasta([this] { return bool(hecho_); });
    return Leida();
  }
  // What has come so far, and whether the connection has ended.
  std::string Leida() const {
    std::lock_guard<std::mutex> l(m_);
    return leida_;
  }
  bool Terminada() const { return hecho_; }

 private:
  static void Servir_Hasta(const std::function<bool()>& hecho) {
    const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(Limite_Espera_Ms);
    while (!hecho() && std::chrono::steady_clock::now() < fin)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  mutable std::mutex m_;
  std::string leida_;
  std::atomic<bool> hecho_ = false;
  std::atomic<int> fd_ = -1;
  std::thread hilo_;
};

// From the program's thread: the later start runs on its own thread while this one serves events
// until it has ended (its own bound ends it too). Its whole answer.
inline std::string Entregar_Por_Socket(const std::string& ruta, const QByteArray& bytes) {
  return Entrega_Socket(ruta, bytes).Respuesta();
}
