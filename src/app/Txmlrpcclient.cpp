#include "Txmlrpcclient.h"

#include "Reloj.h"
#include "Respuesta_Http.h"
#include "Revision_Xml.h"

#include <QEventLoop>
#include <QSslError>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QXmlStreamReader>
#include <utility>

namespace {

[[noreturn]] void Fallo(const std::string& motivo) { throw EXMLRPC(motivo); }

// The program's texts are 8-bit; anything beyond Latin-1 becomes '?'.
std::string A_Texto8(const QString& texto) { return texto.toLatin1().toStdString(); }

// ---------------------------------------------------------------- request encoding

void Escribir_Texto_XML(std::string& salida, const std::string& texto) {
  for (unsigned char c : texto) {
    switch (c) {
      case '&': salida += "&amp;"; break;
      case '<': salida += "&lt;"; break;
      case '>': salida += "&gt;"; break;
      case '"': salida += "&quot;"; break;
      case '\'': salida += "&apos;"; break;
      // A raw CR would reach the server as LF; the reference keeps it.
      case '\r': salida += "&#13;"; break;
      default:
        if (c < 0x20 && c != '\t' && c != '\n') Fallo("a text parameter holds a control character");
        if (c >= 0x80)
          salida += "&#" + std::to_string(c) + ";";  // the document stays plain ASCII
        else
          salida += static_cast<char>(c);
    }
  }
}

bool Nombre_Metodo_Valido(const std::string& nombre) {
  if (nombre.empty()) return false;
  for (unsigned char c : nombre)
    if (!(std::isalnum(c) || c == '_' || c == '.' || c == ':' || c == '/')) return false;
  return true;
}

// ---------------------------------------------------------------- reply parsing

constexpr int Profundidad_Maxima = 32;
// Elements: each nested value opens three (value, struct or array, member or data), below the
// four of the envelope. A reply's elements carry no attributes.
constexpr Limites_Xml Limites_Respuesta{3 * Profundidad_Maxima + 8, 16};

class Lector_Respuesta {
 public:
  Lector_Respuesta(const QByteArray& texto, int64_t hasta_ms) : hasta_ms_(hasta_ms) {
    const std::string fallo = Revisar_Xml(std::string_view(texto.constData(), size_t(texto.size())), Limites_Respuesta);
    if (!fallo.empty()) Fallo("reply refused: " + fallo);
    x.addData(texto);
  }

  void Leer(TResult& resultado) {
    Esperar_Inicio("methodResponse");
    Siguiente();
    if (x.tokenType() != QXmlStreamReader::StartElement) Fallo("empty methodResponse");
    if (x.name() == u"params") {
      Siguiente();
      if (x.tokenType() == QXmlStreamReader::StartElement) {
        if (x.name() != u"param") Fallo("unexpected element in params");
        Esperar_Inicio("value");
        resultado.Poner_Valor(Leer_Valor(0));
        Esperar_Fin();  // param
        Esperar_Fin();  // params
      }  // else </params>: a reply without a value
    } else if (x.name() == u"fault") {
      Esperar_Inicio("value");
      TValor valor = Leer_Valor(0);
      if (valor.Tipo != Tipo_Valor::Estructura) Fallo("fault without a struct");
      const TValor* codigo = valor.Estructura->Miembro("faultCode");
      if (!codigo) Fallo("fault without faultCode");
      const TValor* texto = valor.Estructura->Miembro("faultString");
      int numero = 0;
      if (codigo->Tipo == Tipo_Valor::Entero) {
        try {
          numero = std::stoi(codigo->Texto);
        } catch (...) {
        }
      }
      resultado.Poner_Fallo(numero, texto ? texto->Texto : std::string());
      Esperar_Fin();  // fault
    } else {
      Fallo("unexpected element in methodResponse");
    }
    Esperar_Fin();  // methodResponse
    if (Siguiente() != QXmlStreamReader::EndDocument) Fallo("content after methodResponse");
  }

 private:
  QXmlStreamReader x;
  int64_t hasta_ms_;
  unsigned fichas_ = 0;

  // Every token goes through here: a DTD (and with it any entity declaration) and entity
  // references are refused, comments and processing instructions skipped.
  QXmlStreamReader::TokenType Crudo() {
    for (;;) {
      if (++fichas_ % 1024 == 0 && Milisegundos_Ahora() >= hasta_ms_) Fallo("no reply in time");
      auto t = x.readNext();
      switch (t) {
        case QXmlStreamReader::DTD: Fallo("reply declares a DTD");
        case QXmlStreamReader::EntityReference: Fallo("reply uses an entity");
        case QXmlStreamReader::Invalid: Fallo("reply is not well-formed XML");
        case QXmlStreamReader::StartDocument:
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction: continue;
        default: return t;
      }
    }
  }

  // The next token that is not blank text.
  QXmlStreamReader::TokenType Siguiente() {
    for (;;) {
      auto t = Crudo();
      if (t == QXmlStreamReader::Characters && x.isWhitespace()) continue;
      return t;
    }
  }

  void Esperar_Inicio(const char* nombre) {
    if (Siguiente() != QXmlStreamReader::StartElement || x.name() != QLatin1StringView(nombre))
      Fallo(std::string("expected <") + nombre + ">");
  }

  void Esperar_Fin() {
    if (Siguiente() != QXmlStreamReader::EndElement) Fallo("unexpected content in the reply");
  }

  // The text of the current element up to its end; no child elements.
  QString Leer_Texto() {
    QString texto;
    for (;;) {
      auto t = Crudo();
      if (t == QXmlStreamReader::Characters)
        texto += x.text();
      else if (t == QXmlStreamReader::EndElement)
        return texto;
      else
        Fallo("unexpected element in a scalar value");
    }
  }

  static bool Es_Entero(const QString& texto) {
    bool ok = false;
    texto.toLongLong(&ok);
    return ok;
  }

  // Current token: <value>. Returns after its </value>.
  TValor Leer_Valor(int profundidad) {
    if (profundidad > Profundidad_Maxima) Fallo("reply nested too deeply");
    QString texto;
    for (;;) {
      auto t = Crudo();
      if (t == QXmlStreamReader::Characters) {
        texto += x.text();
        continue;
      }
      if (t == QXmlStreamReader::EndElement) {  // a value without a type is a string
        TValor v;
        v.Tipo = Tipo_Valor::Texto;
        v.Texto = A_Texto8(texto);
        return v;
      }
      if (t != QXmlStreamReader::StartElement || !texto.trimmed().isEmpty())
        Fallo("malformed value");
      TValor v = Leer_Tipado(profundidad);
      Esperar_Fin();  // value
      return v;
    }
  }

  // Current token: the type element inside <value>. Returns after its end tag.
  TValor Leer_Tipado(int profundidad) {
    TValor v;
    const QString tipo = x.name().toString();
    if (tipo == u"int" || tipo == u"i4" || tipo == u"i8") {
      QString t = Leer_Texto().trimmed();
      if (!Es_Entero(t)) Fallo("malformed integer");
      v.Tipo = Tipo_Valor::Entero;
      v.Texto = A_Texto8(t);
    } else if (tipo == u"boolean") {
      QString t = Leer_Texto().trimmed();
      if (t != u"0" && t != u"1") Fallo("malformed boolean");
      v.Tipo = Tipo_Valor::Booleano;
      v.Texto = A_Texto8(t);
    } else if (tipo == u"string") {
      v.Tipo = Tipo_Valor::Texto;
      v.Texto = A_Texto8(Leer_Texto());
    } else if (tipo == u"double") {
      QString t = Leer_Texto().trimmed();
      bool ok = false;
      t.toDouble(&ok);
      if (!ok) Fallo("malformed double");
      v.Tipo = Tipo_Valor::Doble;
      v.Texto = A_Texto8(t);
    } else if (tipo == u"dateTime.iso8601") {
      v.Tipo = Tipo_Valor::Fecha;
      v.Texto = A_Texto8(Leer_Texto().trimmed());
    } else if (tipo == u"base64") {
      v.Tipo = Tipo_Valor::Base64;
      v.Texto = A_Texto8(Leer_Texto());
    } else if (tipo == u"nil") {
      if (!Leer_Texto().trimmed().isEmpty()) Fallo("malformed nil");
      v.Tipo = Tipo_Valor::Nulo;
    } else if (tipo == u"struct") {
      v.Tipo = Tipo_Valor::Estructura;
      v.Estructura = std::make_shared<TStruct>();
      while (Siguiente() == QXmlStreamReader::StartElement) {
        if (x.name() != u"member") Fallo("unexpected element in struct");
        Esperar_Inicio("name");
        const std::string nombre = A_Texto8(Leer_Texto());
        Esperar_Inicio("value");
        TValor miembro = Leer_Valor(profundidad + 1);
        Esperar_Fin();  // member
        if (!v.Estructura->Agregar(nombre, std::move(miembro))) Fallo("repeated struct member");
      }
      if (x.tokenType() != QXmlStreamReader::EndElement) Fallo("malformed struct");
    } else if (tipo == u"array") {
      v.Tipo = Tipo_Valor::Lista;
      Esperar_Inicio("data");
      while (Siguiente() == QXmlStreamReader::StartElement) {
        if (x.name() != u"value") Fallo("unexpected element in array");
        v.Lista.push_back(Leer_Valor(profundidad + 1));
      }
      if (x.tokenType() != QXmlStreamReader::EndElement) Fallo("malformed array");
      Esperar_Fin();  // array
    } else {
      Fallo("unknown value type");
    }
    return v;
  }
};

int Valor_Base64(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

// ---------------------------------------------------------------- TFunction

void TFunction::AddParam(int valor) { Parametros.emplace_back(valor); }
void TFunction::AddParam(const std::string& texto) { Parametros.emplace_back(texto); }

void TFunction::Clear() {
  Parametros.clear();
  MethodName.clear();
}

std::string TFunction::GetRequestXML() const {
  if (!Nombre_Metodo_Valido(MethodName)) Fallo("invalid method name");
  std::string xml = "<?xml version=\"1.0\"?>\r\n<methodCall>\r\n<methodName>" + MethodName +
                    "</methodName>\r\n<params>\r\n";
  for (const auto& p : Parametros) {
    xml += "<param>\r\n<value>";
    if (const int* n = std::get_if<int>(&p)) {
      xml += "<int>" + std::to_string(*n) + "</int>";
    } else {
      xml += "<string>";
      Escribir_Texto_XML(xml, std::get<std::string>(p));
      xml += "</string>";
    }
    xml += "</value>\r\n</param>\r\n";
  }
  xml += "</params>\r\n</methodCall>\r\n";
  return xml;
}

// ---------------------------------------------------------------- TStruct / TResult

const TValor* TStruct::Miembro(const std::string& nombre) const {
  auto it = Miembros.find(nombre);
  return it == Miembros.end() ? nullptr : &it->second;
}

bool TStruct::Agregar(const std::string& nombre, TValor valor) {
  return Miembros.emplace(nombre, std::move(valor)).second;
}

std::string TStruct::GetString(const std::string& nombre) const {
  const TValor* v = Miembro(nombre);
  if (!v) Fallo("member " + nombre + " missing");
  if (v->Tipo != Tipo_Valor::Texto) Fallo("member " + nombre + " is not a string");
  return v->Texto;
}

std::string TStruct::GetBase64String(const std::string& nombre) const {
  const TValor* v = Miembro(nombre);
  if (!v) Fallo("member " + nombre + " missing");
  if (v->Tipo != Tipo_Valor::Base64) Fallo("member " + nombre + " is not Base64");
  std::string datos;
  if (!Decodificar_Base64(v->Texto, datos)) Fallo("member " + nombre + " is not valid Base64");
  return datos;
}

std::vector<uint8_t> TStruct::GetBase64Stream(const std::string& nombre) const {
  const std::string datos = GetBase64String(nombre);
  return std::vector<uint8_t>(datos.begin(), datos.end());
}

const TStruct& TResult::GetStruct() const {
  if (Error) Fallo("fault " + std::to_string(Codigo_Fallo) + ": " + Texto_Fallo);
  if (Item.Tipo != Tipo_Valor::Estructura) Fallo("the reply holds no struct");
  return *Item.Estructura;
}

void TResult::Clear() { *this = TResult(); }

void TResult::Poner_Valor(TValor valor) {
  Error = false;
  Item = std::move(valor);
}

void TResult::Poner_Fallo(int codigo, const std::string& texto) {
  Error = true;
  Codigo_Fallo = codigo;
  Texto_Fallo = texto;
  Item = TValor();
}

// ---------------------------------------------------------------- TClientParser

void TClientParser::Parse(const QByteArray& texto, int64_t hasta_ms) {
  Result.Clear();
  if (texto.trimmed().isEmpty()) return;
  Lector_Respuesta lector(texto, hasta_ms);
  try {
    lector.Leer(Result);
  } catch (...) {
    Result.Clear();  // nothing half-read is handed on
    throw;
  }
}

// ---------------------------------------------------------------- Base64

bool Decodificar_Base64(const std::string& texto, std::string& datos) {
  std::string limpio;
  limpio.reserve(texto.size());
  for (unsigned char c : texto) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    limpio += static_cast<char>(c);
  }
  if (limpio.size() % 4 != 0) return false;
  size_t relleno = 0;
  if (!limpio.empty() && limpio.back() == '=') relleno = limpio[limpio.size() - 2] == '=' ? 2 : 1;
  const size_t utiles = limpio.size() - relleno;
  datos.clear();
  datos.reserve(utiles * 3 / 4);
  uint32_t acumulado = 0;
  int bits = 0;
  for (size_t i = 0; i < utiles; ++i) {
    const int v = Valor_Base64(static_cast<unsigned char>(limpio[i]));
    if (v < 0) return false;  // includes '=' before the end
    acumulado = (acumulado << 6) | static_cast<uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      datos += static_cast<char>((acumulado >> bits) & 0xFF);
    }
  }
  // Bits left over must be zero, as an encoder writes them.
  return (acumulado & ((1u << bits) - 1)) == 0;
}

// ---------------------------------------------------------------- TXMLRPCClient

TXMLRPCClient::TXMLRPCClient() = default;
TXMLRPCClient::~TXMLRPCClient() = default;

std::string TXMLRPCClient::Direccion() const {
  return Protocolo + "://" + Host + ":" + std::to_string(Port) + URL;
}

void Registrar_Fallo_Servicio(const TXMLRPCClient& cliente, const std::string& causa) {
  qWarning("Update service %s, %s: %s", cliente.Direccion().c_str(), cliente.MethodName.c_str(), causa.c_str());
}

TResult* TXMLRPCClient::Execute(TFunction* peticion) {
  Fallo_Registrado = true;
  try {
    TResult* resultado = Intercambiar(peticion);
    if (resultado->IsError())
      Registrar_Fallo_Servicio(*this, "fault " + std::to_string(resultado->FaultCode()) + ": " + resultado->FaultString());
    else
      Fallo_Registrado = false;
    return resultado;
  } catch (const std::exception& e) {
    Registrar_Fallo_Servicio(*this, e.what());
    throw;
  }
}

void TXMLRPCClient::Registrar_Respuesta_Ilegible(const std::string& causa) {
  if (std::exchange(Fallo_Registrado, true)) return;
  Registrar_Fallo_Servicio(*this, causa);
}

TResult* TXMLRPCClient::Intercambiar(TFunction* peticion) {
  peticion->MethodName = MethodName;
  Parser.Resultado().Clear();
  Buffer_Peticion = QByteArray::fromStdString(peticion->GetRequestXML());
  Buffer_Respuesta = QByteArray();

  if (Protocolo != "http" && Protocolo != "https") Fallo("unsupported protocol");
  const bool cifrado = Protocolo == "https";
  QUrl direccion;
  direccion.setScheme(QString::fromStdString(Protocolo));
  direccion.setHost(QString::fromStdString(Host), QUrl::StrictMode);
  direccion.setPort(Port);
  direccion.setPath(QString::fromStdString(URL), QUrl::StrictMode);
  if (Host.empty() || Port <= 0 || Port > 65535 || !direccion.isValid())
    Fallo("invalid service address");

  // The request asks for the body as it is: a compressed one could grow past the bound only once
  // unpacked, and a server that sends one all the same is refused at its headers.
  QByteArray ruta = direccion.path(QUrl::FullyEncoded).toLatin1();
  if (ruta.isEmpty()) ruta = "/";
  QByteArray anfitrion = direccion.host(QUrl::FullyEncoded).toLatin1();
  if (anfitrion.contains(':')) anfitrion = "[" + anfitrion + "]";
  if (Port != (cifrado ? 443 : 80)) anfitrion += ":" + QByteArray::number(Port);
  const QByteArray envio = "POST " + ruta + " HTTP/1.1\r\nHost: " + anfitrion +
                           "\r\nContent-Type: text/xml;\r\nContent-Length: " + QByteArray::number(Buffer_Peticion.size()) +
                           "\r\nAccept-Encoding: identity\r\nConnection: close\r\n\r\n" + Buffer_Peticion;

  // The answer is read here, as it comes, with the socket's buffer bounded: the server waits
  // while this side reads, and the reading ends the moment the answer passes its bound, however
  // the server frames it (a toolkit's HTTP client buffers a chunked answer without bound).
  std::unique_ptr<QTcpSocket> socket;
  if (cifrado) {
    if (!QSslSocket::supportsSsl()) Fallo("HTTPS is not available");
    socket = std::make_unique<QSslSocket>();
  } else {
    socket = std::make_unique<QTcpSocket>();
  }
  socket->setReadBufferSize(64 << 10);
  Respuesta_Http respuesta(uint64_t(std::max<int64_t>(Tamano_Maximo_Respuesta, 0)));
  std::string error;
  std::string certificado;  // why the server's certificate was refused
  bool tiempo_agotado = false;
  bool terminado = false;
  QEventLoop bucle;
  // A socket may give up before the loop runs (an address it cannot even try).
  auto acabar = [&] {
    terminado = true;
    bucle.quit();
  };
  auto leer = [&] {
    char trozo[16 << 10];
    while (respuesta.Estado() == Respuesta_Http::Leyendo && socket->bytesAvailable() > 0) {
      const qint64 n = socket->read(trozo, sizeof trozo);
      if (n <= 0) break;
      respuesta.Anhadir(trozo, size_t(n));
    }
    if (respuesta.Estado() != Respuesta_Http::Leyendo) acabar();
  };
  QObject::connect(socket.get(), &QTcpSocket::readyRead, &bucle, leer);
  QObject::connect(socket.get(), &QTcpSocket::disconnected, &bucle, [&] {
    leer();
    respuesta.Cerrada();
    acabar();
  });
  QObject::connect(socket.get(), &QTcpSocket::errorOccurred, &bucle, [&](QAbstractSocket::SocketError codigo) {
    // The server closing is how some answers end: disconnected reads what is left.
    if (codigo == QAbstractSocket::RemoteHostClosedError) return;
    error = socket->errorString().toStdString();
    acabar();
  });
  if (auto* ssl = qobject_cast<QSslSocket*>(socket.get())) {
    // A certificate that does not check out ends the exchange (errorOccurred follows).
    QObject::connect(ssl, &QSslSocket::sslErrors, &bucle, [&](const QList<QSslError>& errores) {
      for (const QSslError& e : errores) certificado += (certificado.empty() ? "" : "; ") + e.errorString().toStdString();
    });
    QObject::connect(ssl, &QSslSocket::encrypted, &bucle, [&] { socket->write(envio); });
    ssl->connectToHostEncrypted(direccion.host(), quint16(Port));
  } else {
    QObject::connect(socket.get(), &QTcpSocket::connected, &bucle, [&] { socket->write(envio); });
    socket->connectToHost(direccion.host(), quint16(Port));
  }
  // The limit runs on the program's clock, so a test moves it past the limit instead of waiting.
  const int64_t inicio = Milisegundos_Ahora();
  QTimer vigilante;
  vigilante.setInterval(5);
  QObject::connect(&vigilante, &QTimer::timeout, &bucle, [&] {
    if (Milisegundos_Ahora() - inicio >= Tiempo_Limite_ms) {
      tiempo_agotado = true;
      acabar();
    }
  });
  vigilante.start();
  if (!terminado) bucle.exec(QEventLoop::ExcludeUserInputEvents);
  vigilante.stop();
  // This side's own abort is not the server closing: nothing more is read into the answer.
  socket->disconnect(&bucle);
  socket->abort();
  socket.reset();

  // An answer that came whole is taken, whatever the socket did after it. Else the cause, first
  // the one that ended the exchange.
  if (respuesta.Estado() != Respuesta_Http::Completa) {
    if (respuesta.Estado() == Respuesta_Http::Fallida &&
        respuesta.Motivo() == Respuesta_Http::Motivo_Fallo::Demasiado_Grande)
      Fallo("reply too large: " + respuesta.Detalle());
    if (tiempo_agotado) Fallo("no answer within " + std::to_string(Tiempo_Limite_ms) + " ms");
    if (!certificado.empty()) Fallo("certificate refused: " + certificado);
    if (!error.empty()) Fallo("connection failed: " + error);
    Fallo("malformed HTTP answer: " + respuesta.Detalle());
  }
  if (respuesta.Codigo() != 200) Fallo("HTTP status " + std::to_string(respuesta.Codigo()));
  Buffer_Respuesta = QByteArray::fromStdString(respuesta.Cuerpo());

  // The parse is part of the exchange: it ends within the same limit.
  Parser.Parse(Buffer_Respuesta, inicio + Tiempo_Limite_ms);
  return &Parser.Resultado();
}
