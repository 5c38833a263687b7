// One XML-RPC call over HTTP(S): the request object, the parsed reply and the client that posts
// one to get the other. The program sends only integer and text parameters and reads structs whose
// members are texts or Base64 data; the parser still reads every standard value so that an
// unexpected reply fails at the member that is asked for, not while parsing.
//
// Every failure (host out of reach, time-out, certificate refused, status other than 200,
// oversized or malformed reply, fault, missing or mistyped member) is an EXMLRPC exception;
// callers treat any of them as the update service being out of reach. The client logs each
// exchange that fails, a fault reply too, once, with its cause: the one trace an installer whose
// service address is wrong has.
#pragma once
#include <QByteArray>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

class EXMLRPC : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The request: a method name and its parameters in the order added.
class TFunction {
 public:
  std::string MethodName;

  void AddParam(int valor);
  void AddParam(const std::string& texto);  // 8-bit text, Windows-1252
  void Clear();                             // no parameters and no method name
  // The methodCall document, every line ending in CR LF. Throws when the method name or a text
  // holds something XML cannot carry.
  std::string GetRequestXML() const;

 private:
  std::vector<std::variant<int, std::string>> Parametros;
};

class TStruct;

enum class Tipo_Valor { Ninguno, Entero, Booleano, Texto, Doble, Fecha, Base64, Estructura, Lista, Nulo };

// A value of a reply. Scalars keep their text as received (Base64 still encoded).
struct TValor {
  Tipo_Valor Tipo = Tipo_Valor::Ninguno;
  std::string Texto;
  std::shared_ptr<TStruct> Estructura;
  std::vector<TValor> Lista;
};

class TStruct {
 public:
  // The member's text; throws when it is missing or not a string.
  std::string GetString(const std::string& nombre) const;
  // The member's Base64 data decoded; throws when missing, not Base64 or not strictly encoded.
  std::vector<uint8_t> GetBase64Stream(const std::string& nombre) const;
  std::string GetBase64String(const std::string& nombre) const;

  const TValor* Miembro(const std::string& nombre) const;  // nullptr when absent
  bool Agregar(const std::string& nombre, TValor valor);    // false for a repeated name

 private:
  std::map<std::string, TValor> Miembros;
};

// What one reply carried: a value, a fault, or nothing.
class TResult {
 public:
  bool IsError() const { return Error; }
  int FaultCode() const { return Codigo_Fallo; }
  const std::string& FaultString() const { return Texto_Fallo; }
  const TValor& Valor() const { return Item; }
  // The reply's struct; throws on a fault or when the reply carried no struct.
  const TStruct& GetStruct() const;

  void Clear();
  void Poner_Valor(TValor valor);
  void Poner_Fallo(int codigo, const std::string& texto);

 private:
  bool Error = false;
  int Codigo_Fallo = 0;
  std::string Texto_Fallo;
  TValor Item;
};

// Reads a methodResponse into its one result. No DTD is processed: a document that declares
// one (and with it any entity) is refused. The text is looked over first for nesting and
// attributes (Revision_Xml.h), so that the parse takes time in proportion to its size.
class TClientParser {
 public:
  // An empty body leaves the result empty; a body that is not a methodResponse throws. With a
  // time limit (a time of the program's clock, Milisegundos_Ahora), a parse still running then
  // throws.
  void Parse(const QByteArray& texto, int64_t hasta_ms = INT64_MAX);
  TResult& Resultado() { return Result; }

 private:
  TResult Result;
};

// Strict Base64 (RFC 4648 alphabet, whitespace between groups allowed, padding and unused bits
// as the encoder writes them). False when the text is not such Base64.
bool Decodificar_Base64(const std::string& texto, std::string& datos);

class TXMLRPCClient;
// One line in the log: the service's address, the method and why its exchange failed.
void Registrar_Fallo_Servicio(const TXMLRPCClient& cliente, const std::string& causa);

class TXMLRPCClient {
 public:
  TXMLRPCClient();
  ~TXMLRPCClient();
  TXMLRPCClient(const TXMLRPCClient&) = delete;
  TXMLRPCClient& operator=(const TXMLRPCClient&) = delete;

  std::string Host;
  int Port = 80;
  std::string URL;  // the path that is posted to
  std::string MethodName;
  // "http" or "https"; https checks the server's certificate.
  std::string Protocolo = "http";
  // The whole exchange must end within this time of the program's clock.
  int Tiempo_Limite_ms = 30000;
  // The most an answer's body may hold, however it is sent (Respuesta_Http.h): past it the
  // exchange stops, what was read is freed, and Execute says the reply was too large.
  int64_t Tamano_Maximo_Respuesta = 1 << 20;

  // Posts the request with this client's MethodName and returns the parsed reply, which stays
  // valid until the next Execute. Waits for the reply without handling user input.
  TResult* Execute(TFunction* peticion);
  // "https://host:443/path", for the log.
  std::string Direccion() const;
  // A reply of the last Execute that the caller cannot read (a member missing or of another type,
  // a text it cannot unscramble) is logged as a failed exchange, once; an exchange that failed or
  // gave a fault has been logged already and is not logged again.
  void Registrar_Respuesta_Ilegible(const std::string& causa);

 private:
  TResult* Intercambiar(TFunction* peticion);
  bool Fallo_Registrado = true;  // the last exchange logged, or nothing to log

  TClientParser Parser;
  QByteArray Buffer_Peticion;
  QByteArray Buffer_Respuesta;
};
