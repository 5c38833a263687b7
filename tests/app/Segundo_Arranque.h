// A later start as the running program's socket sees it: it connects, sends its bytes (a frame of
// Trama_Entrega) and waits for the one-byte answer, on a thread of its own so that the program can
// serve it on this one.
//
//   EXPECT_EQ(Entregar_Por_Socket(socket, Trama_Entrega(fichero)), "\x01");  // the file was taken
#pragma once
#include <QByteArray>
#include <QCoreApplication>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>

#include "Esperas_Prueba.h"

// On the caller's thread: the answer, empty when none came. `escrito`, when given, is set once the
// bytes are sent.
inline std::string Enviar_Crudo(const std::string& ruta, const QByteArray& bytes,
                                std::atomic<bool>* escrito = nullptr) {
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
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
    if (read(fd, &c, 1) == 1) respuesta.assign(1, c);
  }
  close(fd);
  if (escrito) *escrito = true;
  return respuesta;
}

// From the program's thread: the later start runs on its own thread while this one serves events
// until it has ended (its own bound ends it too). Its answer.
inline std::string Entregar_Por_Socket(const std::string& ruta, const QByteArray& bytes) {
  std::string respuesta;
  std::atomic<bool> hecho = false;
  std::thread hilo([&] {
    respuesta = Enviar_Crudo(ruta, bytes);
    hecho = true;
  });
  while (!hecho) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  hilo.join();
  return respuesta;
}
