/*
 * A local XML-RPC server for tests, reached over plain HTTP or TLS on a loopback port the system
 * picks. Each connection's bytes are gathered until the headers and the Content-Length body are
 * in. The call is then parsed and appended to Llamadas. Its answer comes first from the Guion
 * queue, else from Responder, else a 500. An answer can be normal, silent, endless, or sent
 * without a length. Helpers build struct and fault bodies, a self-signed TLS identity, and the XOR
 * used by Cifrar.
 */
#include "Servidor_XMLRPC.h"

#include <QFile>
#include <QProcess>
#include <QSslKey>
#include <QSslServer>
#include <QTcpSocket>
#include <QXmlStreamReader>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "Esperas_Prueba.h"

#include "Reloj.h"
#include "Reloj_Prueba.h"

namespace {
// Collects the method name and, for each value, the name of its first child element as the type
// and that element's text as the value. A value holding bare text with no type element is not
// recorded.
Llamada_Registrada Leer_Llamada(const QByteArray& cuerpo) {
  Llamada_Registrada llamada;
  QXmlStreamReader x(cuerpo);
  while (!x.atEnd()) {
    if (x.readNext() != QXmlStreamReader::StartElement) continue;
    if (x.name() == u"methodName") {
      llamada.Metodo = x.readElementText().toStdString();
    } else if (x.name() == u"value") {
      x.readNext();
      while (x.tokenType() == QXmlStreamReader::Characters) x.readNext();
      if (x.tokenType() == QXmlStreamReader::StartElement) {
        const std::string tipo = x.name().toString().toStdString();
        llamada.Parametros.emplace_back(tipo, x.readElementText().toLatin1().toStdString());
      }
    }
  }
  return llamada;
}

QByteArray Escapar(const std::string& texto) {
  // Bytes are read as Latin-1, HTML-escaped and sent as UTF-8, so a byte above 0x7F becomes two
  // bytes.
  return QString::fromLatin1(texto.data(), static_cast<int>(texto.size())).toHtmlEscaped().toUtf8();
}
}  // namespace

// Any failure of openssl, of reading the files or of parsing them returns an empty identity. On
// success the certificate is a P-256 self-signed one for 127.0.0.1.
Identidad_TLS Crear_Identidad_TLS(const std::string& carpeta) {
  const QString clave = QString::fromStdString(carpeta + "/clave.pem");
  const QString certificado = QString::fromStdString(carpeta + "/certificado.pem");
  QProcess openssl;
  openssl.start("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                            "-keyout", clave, "-out", certificado, "-days", "2", "-subj", "/CN=127.0.0.1",
                            "-addext", "subjectAltName=IP:127.0.0.1"});
  Identidad_TLS identidad;
  if (!openssl.waitForFinished(Limite_Espera_Ms) || openssl.exitCode() != 0) return identidad;
  QFile f_clave(clave), f_certificado(certificado);
  if (!f_clave.open(QIODevice::ReadOnly) || !f_certificado.open(QIODevice::ReadOnly)) return identidad;
  const QSslKey llave(f_clave.readAll(), QSsl::Ec);
  const QSslCertificate cert(f_certificado.readAll());
  if (llave.isNull() || cert.isNull()) return identidad;
  identidad.Servidor = QSslConfiguration::defaultConfiguration();
  identidad.Servidor.setLocalCertificate(cert);
  identidad.Servidor.setPrivateKey(llave);
  identidad.Certificado = cert;
  return identidad;
}

Servidor_XMLRPC::Servidor_XMLRPC() : servidor_(std::make_unique<QTcpServer>()) { Escuchar(); }

// cifrado_ makes Direccion give an https address.
Servidor_XMLRPC::Servidor_XMLRPC(const Identidad_TLS& identidad) : cifrado_(true) {
  auto tls = std::make_unique<QSslServer>();
  tls->setSslConfiguration(identidad.Servidor);
  servidor_ = std::move(tls);
  Escuchar();
}

void Servidor_XMLRPC::Escuchar() {
  // Port 0 lets the system pick a free port, and the chosen port is read back.
  servidor_->listen(QHostAddress::LocalHost, 0);
  puerto_ = servidor_->serverPort();
  // A TLS connection is pending once its handshake is done: one that a client refused never is.
  QObject::connect(servidor_.get(), &QTcpServer::pendingConnectionAvailable, this, [this] {
    while (QTcpSocket* s = servidor_->nextPendingConnection()) Atender(s);
  });
}

std::string Servidor_XMLRPC::Direccion() const {
  return std::string(cifrado_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(puerto_) + "/KVTL/KVTLserver.php";
}

void Servidor_XMLRPC::Detener() {
  servidor_->close();
  // The port stays bound without listening, so a connection to it is refused: otherwise a server
  // of a test running beside this one may be given the freed port and answer in its place.
  if (reserva_ >= 0 || puerto_ == 0) return;
  // This runs at most once per server, and only when a port was obtained. The socket is bound but
  // never listens, and the destructor closes it.
  reserva_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int si = 1;
  setsockopt(reserva_, SOL_SOCKET, SO_REUSEADDR, &si, sizeof si);  // past its connections' TIME_WAIT
  sockaddr_in direccion{};
  direccion.sin_family = AF_INET;
  direccion.sin_port = htons(uint16_t(puerto_));
  direccion.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(reserva_, reinterpret_cast<const sockaddr*>(&direccion), sizeof direccion);
}

Servidor_XMLRPC::~Servidor_XMLRPC() {
  if (reserva_ >= 0) close(reserva_);
}

void Servidor_XMLRPC::Atender(QTcpSocket* socket) {
  // Parented to the server, the socket lives until the server goes. The buffer is shared by the
  // copies of the handler.
  socket->setParent(this);
  auto recibido = std::make_shared<QByteArray>();
  QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket, recibido] {
    *recibido += socket->readAll();
    // The request line is skipped and header names are lowercased. A missing Content-Length counts
    // as 0, so with headers ending at byte 100 and a length of 50 the handler waits for 154 bytes.
    const int fin_cabeceras = recibido->indexOf("\r\n\r\n");
    if (fin_cabeceras < 0) return;
    const QByteArray cabeceras = recibido->left(fin_cabeceras);
    int longitud = 0;
    std::map<std::string, std::string> campos;
    const QList<QByteArray> lineas = cabeceras.split('\n');
    for (int i = 1; i < lineas.size(); ++i) {
      const int dos_puntos = lineas[i].indexOf(':');
      if (dos_puntos < 0) continue;
      campos[lineas[i].left(dos_puntos).trimmed().toLower().toStdString()] =
          lineas[i].mid(dos_puntos + 1).trimmed().toStdString();
    }
    longitud = std::atoi(campos["content-length"].c_str());
    if (recibido->size() < fin_cabeceras + 4 + longitud) return;

    Llamada_Registrada llamada = Leer_Llamada(recibido->mid(fin_cabeceras + 4, longitud));
    const QList<QByteArray> primera = lineas[0].trimmed().split(' ');
    // From "POST /KVTL/KVTLserver.php HTTP/1.1" the path is the second word.
    llamada.Ruta = primera.size() > 1 ? primera[1].toStdString() : "";
    llamada.Tipo_Contenido = campos["content-type"];
    llamada.Host = campos["host"];
    // Cleared so that a later request on the same connection is read from its start.
    recibido->clear();
    Llamadas.push_back(llamada);

    Respuesta_Guion r;
    if (!Guion.empty()) {
      r = Guion.front();
      Guion.pop_front();
    } else if (Responder) {
      r = Responder(llamada);
    } else {
      r.Estado = 500;
    }
    // The connection is left open with nothing written.
    if (r.Silencio) {
      // Nobody answers: on the test clock, the client's limit passes while it waits.
      if (auto* reloj = dynamic_cast<Reloj_Prueba*>(&Reloj_Programa())) reloj->Avanzar_Us(int64_t(3600) * 1000000);
      return;
    }
    // The reason phrase is always "Estado", and Cabeceras_Extra must end each header with CRLF.
    QByteArray salida = "HTTP/1.1 " + QByteArray::number(r.Estado) + " Estado\r\n" +
                        "Content-Type: text/xml\r\nConnection: close\r\n" + r.Cabeceras_Extra;
    // The body is repeated for as long as the client stays connected. In chunked form each repeat
    // is one chunk headed by its size in hex, so a 300-byte body gives "12c\r\n". Bytes_Sin_Fin
    // counts every byte written, chunk framing included.
    if (r.Cuerpo_Sin_Fin != Respuesta_Guion::Sin_Fin::No) {
      const bool troceado = r.Cuerpo_Sin_Fin == Respuesta_Guion::Sin_Fin::Troceado;
      socket->write(salida + (troceado ? "Transfer-Encoding: chunked\r\n\r\n" : "\r\n"));
      const QByteArray trozo =
          troceado ? QByteArray::number(r.Cuerpo.size(), 16) + "\r\n" + r.Cuerpo + "\r\n" : r.Cuerpo;
      // A megabyte waits in the socket at most; more goes as the client takes it.
      auto seguir = [this, socket, trozo] {
        while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < (1 << 20)) {
          socket->write(trozo);
          Bytes_Sin_Fin += trozo.size();
        }
      };
      QObject::connect(socket, &QTcpSocket::bytesWritten, this, seguir);
      seguir();
      return;
    }
    // Without a length, only the closing of the connection marks the end of the body.
    if (!r.Sin_Longitud) salida += "Content-Length: " + QByteArray::number(r.Cuerpo.size()) + "\r\n";
    salida += "\r\n" + r.Cuerpo;
    socket->write(salida);
    socket->disconnectFromHost();
  });
}

// Every member is sent as a string value.
QByteArray Respuesta_Struct(const std::vector<std::pair<std::string, std::string>>& miembros) {
  QByteArray xml = "<?xml version=\"1.0\"?>\n<methodResponse><params><param><value><struct>\n";
  for (const auto& [nombre, texto] : miembros)
    xml += "<member><name>" + Escapar(nombre) + "</name><value><string>" + Escapar(texto) +
           "</string></value></member>\n";
  xml += "</struct></value></param></params></methodResponse>\n";
  return xml;
}

QByteArray Respuesta_Fallo(int codigo, const std::string& texto) {
  return "<?xml version=\"1.0\"?><methodResponse><fault><value><struct>"
         "<member><name>faultCode</name><value><int>" +
         QByteArray::number(codigo) +
         "</int></value></member>"
         "<member><name>faultString</name><value><string>" +
         Escapar(texto) + "</string></value></member></struct></value></fault></methodResponse>";
}

Respuesta_Guion Respuesta(const QByteArray& cuerpo) {
  Respuesta_Guion r;
  r.Cuerpo = cuerpo;
  return r;
}

// Each byte is XORed with the byte of the key at the same index, so the key must be at least as
// long as the text. Applying it twice with the same key gives the text back.
std::string Cifrar(const std::string& claro, const std::string& clave) {
  std::string salida(claro.size(), '\0');
  for (size_t i = 0; i < claro.size(); ++i) salida[i] = static_cast<char>(claro[i] ^ clave[i]);
  return salida;
}
