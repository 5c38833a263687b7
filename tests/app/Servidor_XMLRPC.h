// A loopback XML-RPC peer for the tests: a small HTTP (or HTTPS) server on 127.0.0.1 that records
// every request (method and parameters with their types) and answers from a script.
#pragma once
#include <QByteArray>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTcpServer>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct Llamada_Registrada {
  std::string Metodo;
  std::vector<std::pair<std::string, std::string>> Parametros;  // (type, text): ("int", "20")
  std::string Ruta;
  std::string Tipo_Contenido;
  std::string Host;
};

struct Respuesta_Guion {
  int Estado = 200;
  QByteArray Cuerpo;
  bool Silencio = false;      // never answer
  bool Sin_Longitud = false;  // no Content-Length: the body ends when the connection closes
  QByteArray Cabeceras_Extra;
  // A body without end: Cuerpo sent again and again, as chunks or up to a close that never
  // comes, for as long as the client reads.
  enum class Sin_Fin { No, Troceado, Hasta_Cierre } Cuerpo_Sin_Fin = Sin_Fin::No;
};

// A certificate for 127.0.0.1 with its key, made by openssl in a folder: the configuration of a
// server that shows it, and the certificate a client that is to trust it adds to its CAs.
struct Identidad_TLS {
  QSslConfiguration Servidor;
  QSslCertificate Certificado;
  bool Valida() const { return !Certificado.isNull(); }
};
Identidad_TLS Crear_Identidad_TLS(const std::string& carpeta);

class Servidor_XMLRPC : public QObject {
 public:
  Servidor_XMLRPC();
  // Over TLS, showing the identity's certificate.
  explicit Servidor_XMLRPC(const Identidad_TLS& identidad);
  ~Servidor_XMLRPC() override;
  int Puerto() const { return puerto_; }
  std::string Direccion() const;  // "http(s)://127.0.0.1:<port>/KVTL/KVTLserver.php"
  void Detener();                 // later calls find nobody listening

  std::vector<Llamada_Registrada> Llamadas;
  int64_t Bytes_Sin_Fin = 0;  // what the bodies without end put on their connections
  std::deque<Respuesta_Guion> Guion;  // answers in order; then Responder
  std::function<Respuesta_Guion(const Llamada_Registrada&)> Responder;

 private:
  void Escuchar();
  void Atender(class QTcpSocket* socket);
  std::unique_ptr<QTcpServer> servidor_;
  bool cifrado_ = false;
  int puerto_ = 0;
  int reserva_ = -1;  // the port, held after Detener
};

// Replies in XML-RPC.
QByteArray Respuesta_Struct(const std::vector<std::pair<std::string, std::string>>& miembros_texto);
QByteArray Respuesta_Fallo(int codigo, const std::string& texto);
Respuesta_Guion Respuesta(const QByteArray& cuerpo);

// Scrambles as the service does: byte i XOR key byte i.
std::string Cifrar(const std::string& claro, const std::string& clave);
