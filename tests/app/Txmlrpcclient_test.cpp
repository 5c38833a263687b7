/*
 * Tests the XML-RPC client from the request text to the exchange. TFunction builds the request
 * document, and Decodificar_Base64 and TClientParser read replies strictly. TXMLRPCClient posts to
 * the loopback Servidor_XMLRPC peer, which uses its Guion answers in order. The exchange tests
 * check the request's form and that each failed exchange throws EXMLRPC and logs one line with its
 * cause, captured by Registro_Avisos. They also check that an untrusted certificate is refused
 * before any request, and that oversized, endless or compressed answers stop at the bound and
 * leave the client usable.
 */
#include "Txmlrpcclient.h"

#include "Reloj.h"
#include "Reloj_Prueba.h"
#include "Registro_Avisos.h"
#include "Servidor_XMLRPC.h"

#include <QSslConfiguration>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Parameters appear in the order they were added, each tag on its own CRLF line. In text the XML
// specials become entities, and the carriage return and the 0xE9 byte become numeric references.
TEST(TFunction, DocumentoConParametrosEnOrdenYLineasCRLF) {
  TFunction f;
  f.MethodName = "funciones.InfoVersion";
  f.AddParam(10);
  f.AddParam(std::string("a<b>&\"c'\r\xE9"));
  EXPECT_EQ(f.GetRequestXML(),
            "<?xml version=\"1.0\"?>\r\n<methodCall>\r\n<methodName>funciones.InfoVersion</methodName>\r\n"
            "<params>\r\n<param>\r\n<value><int>10</int></value>\r\n</param>\r\n"
            "<param>\r\n<value><string>a&lt;b&gt;&amp;&quot;c&apos;&#13;&#233;</string></value>\r\n</param>\r\n"
            "</params>\r\n</methodCall>\r\n");
  f.Clear();
  EXPECT_THROW(f.GetRequestXML(), EXMLRPC);  // cleared: no method name
  f.MethodName = "m";
  f.AddParam(std::string("\x01"));
  EXPECT_THROW(f.GetRequestXML(), EXMLRPC);  // XML cannot carry the control character
}

TEST(Decodificar_Base64, SoloBase64Estricta) {
  struct Caso {
    std::string entrada;
    bool valida;
    std::string datos;
  };
  const Caso casos[] = {
      {"SGVsbG8=", true, "Hello"},
      {"SGVs\r\nbG8h", true, "Hell" "o!"},
      {"", true, ""},
      {"SGVsbG8", false, ""},     // padding missing
      {"SGVsbG9=", false, ""},    // unused bits set
      {"SG=sbG8=", false, ""},    // padding inside
      {"SGVsbG8*", false, ""},    // outside the alphabet
      {"SGVsbA===", false, ""},   // too much padding
  };
  // Only valid inputs have their output checked; what an invalid one leaves in datos is not
  // asserted.
  for (const auto& c : casos) {
    std::string datos;
    EXPECT_EQ(Decodificar_Base64(c.entrada, datos), c.valida) << c.entrada;
    if (c.valida) {
      EXPECT_EQ(datos, c.datos) << c.entrada;
    }
  }
}

// A value without a type tag reads as text with its spaces kept, base64 may span a line break, and
// i4 is accepted inside an array.
TEST(TClientParser, RespuestasBienFormadas) {
  TClientParser p;
  p.Parse(R"(<?xml version="1.0"?><methodResponse><params><param><value><struct>
      <member><name>Version</name><value><string>1.46</string></value></member>
      <member><name>Sin_Tipo</name><value> x y </value></member>
      <member><name>Datos</name><value><base64>SGVs
bG8=</base64></value></member>
      <member><name>Numero</name><value><int>5</int></value></member>
      <member><name>Lista</name><value><array><data><value><i4>1</i4></value><value>t</value></data></array></value></member>
      </struct></value></param></params></methodResponse>)");
  const TStruct& s = p.Resultado().GetStruct();
  EXPECT_EQ(s.GetString("Version"), "1.46");
  EXPECT_EQ(s.GetString("Sin_Tipo"), " x y ");
  EXPECT_EQ(s.GetBase64String("Datos"), "Hello");
  EXPECT_EQ(s.GetBase64Stream("Datos").size(), 5u);
  EXPECT_THROW(s.GetString("Numero"), EXMLRPC);  // mistyped
  EXPECT_THROW(s.GetString("Falta"), EXMLRPC);
  EXPECT_THROW(s.GetBase64String("Version"), EXMLRPC);

  // A plain text is a valid reply, but not a struct.
  p.Parse("<methodResponse><params><param><value><string>hola</string></value></param></params></methodResponse>");
  EXPECT_FALSE(p.Resultado().IsError());
  EXPECT_EQ(p.Resultado().Valor().Texto, "hola");
  EXPECT_THROW(p.Resultado().GetStruct(), EXMLRPC);

  // A fault reply parses without throwing and is marked as an error with its code; it has no
  // struct to give.
  p.Parse(Respuesta_Fallo(4, "sin datos"));
  EXPECT_TRUE(p.Resultado().IsError());
  EXPECT_EQ(p.Resultado().FaultCode(), 4);
  EXPECT_THROW(p.Resultado().GetStruct(), EXMLRPC);

  // Nothing of an earlier reply survives an empty one.
  p.Parse(Respuesta_Struct({{"Version", "1"}}));
  // An empty document must not throw here; it resets the result to no value.
  p.Parse("");
  EXPECT_EQ(p.Resultado().Valor().Tipo, Tipo_Valor::Ninguno);
  EXPECT_THROW(p.Resultado().GetStruct(), EXMLRPC);
}

TEST(TClientParser, RechazaDTDEntidadesYDocumentosMalFormados) {
  // Each document must throw EXMLRPC: entities declared in a DTD, internal or external, an
  // undeclared entity, mismatched tags, a call instead of a response, a non-numeric int, a
  // repeated member name, a fault without its struct, content after the root, and text that is not
  // XML.
  const char* casos[] = {
      // entity expansion through an internal DTD
      "<?xml version=\"1.0\"?><!DOCTYPE methodResponse [<!ENTITY a \"aaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
      "<methodResponse><params><param><value><string>&b;</string></value></param></params></methodResponse>",
      // external entity
      "<?xml version=\"1.0\"?><!DOCTYPE m [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>"
      "<methodResponse><params><param><value>&e;</value></param></params></methodResponse>",
      "<methodResponse><params><param><value>&nada;</value></param></params></methodResponse>",
      "<methodResponse><params><param><value><string>x</value></param></params></methodResponse>",
      "<methodCall><methodName>x</methodName></methodCall>",
      "<methodResponse><params><param><value><int>x1</int></value></param></params></methodResponse>",
      "<methodResponse><params><param><value><struct><member><name>a</name><value>1</value></member>"
      "<member><name>a</name><value>2</value></member></struct></value></param></params></methodResponse>",
      "<methodResponse><fault><value><string>no</string></value></fault></methodResponse>",
      "<methodResponse><params><param><value><string>x</string></value></param></params></methodResponse><otro/>",
      "no es xml",
  };
  for (const char* c : casos) {
    TClientParser p;
    EXPECT_THROW(p.Parse(c), EXMLRPC) << c;
    // A failed parse leaves no value behind.
    EXPECT_EQ(p.Resultado().Valor().Tipo, Tipo_Valor::Ninguno);
  }
  // Deep nesting ends in an error, not in a stack overflow.
  QByteArray profundo = "<methodResponse><params><param>";
  // Three open elements per level, 15000 in all, none of them closed.
  for (int i = 0; i < 5000; ++i) profundo += "<value><array><data>";
  TClientParser p;
  EXPECT_THROW(p.Parse(profundo), EXMLRPC);
}

// Points the client at the peer's loopback port and path; TearDown clears any test clock a test
// installed with Poner_Reloj.
class Cliente : public ::testing::Test {
 protected:
  void SetUp() override {
    cliente.Host = "127.0.0.1";
    cliente.Port = peer.Puerto();
    cliente.URL = "/KVTL/KVTLserver.php";
    cliente.MethodName = "funciones.InfoVersion";
  }
  void TearDown() override { Poner_Reloj(nullptr); }
  Servidor_XMLRPC peer;
  TXMLRPCClient cliente;
};

TEST_F(Cliente, PostConTipoDeContenidoYMetodoDelComponente) {
  // Two scripted answers, taken in order by the two calls; the first carries a member the second
  // lacks.
  peer.Guion.push_back(Respuesta(Respuesta_Struct({{"Version", "uno"}, {"Solo_Primera", "x"}})));
  peer.Guion.push_back(Respuesta(Respuesta_Struct({{"Version", "dos"}})));
  TFunction f;
  f.AddParam(20);
  EXPECT_EQ(cliente.Execute(&f)->GetStruct().GetString("Version"), "uno");
  f.Clear();
  f.AddParam(std::string("20"));
  const TStruct& s = cliente.Execute(&f)->GetStruct();
  EXPECT_EQ(s.GetString("Version"), "dos");
  EXPECT_THROW(s.GetString("Solo_Primera"), EXMLRPC);  // only the second reply's values

  ASSERT_EQ(peer.Llamadas.size(), 2u);
  // The method name comes from the client, not from the TFunction, whose own name is never set
  // here.
  for (const auto& l : peer.Llamadas) {
    EXPECT_EQ(l.Metodo, "funciones.InfoVersion");  // also after Clear
    EXPECT_EQ(l.Ruta, "/KVTL/KVTLserver.php");
    // The content type is expected exactly as sent, trailing semicolon included, and the Host
    // header carries the port.
    EXPECT_EQ(l.Tipo_Contenido, "text/xml;");
    EXPECT_EQ(l.Host, "127.0.0.1:" + std::to_string(peer.Puerto()));
  }
  using P = std::vector<std::pair<std::string, std::string>>;
  // AddParam(20) and AddParam("20") reach the server as different XML types.
  EXPECT_EQ(peer.Llamadas[0].Parametros, (P{{"int", "20"}}));
  EXPECT_EQ(peer.Llamadas[1].Parametros, (P{{"string", "20"}}));
}

// A client left unconfigured targets port 80.
TEST(TXMLRPCClient, PuertoPorDefecto80) { EXPECT_EQ(TXMLRPCClient().Port, 80); }

// Every exchange that fails is an error, and one line in the log that names the service, the
// method and the cause: the time-out as a time-out, however the waiting ended, the status, the
// framing, the fault; a server that is not there.
TEST_F(Cliente, FallosDelIntercambioSonErroresYSeRegistranConSuCausa) {
  Reloj_Prueba reloj;  // moved on by the silent server
  Poner_Reloj(&reloj);
  // The bound is 4096 bytes while the struct below holds over 5000. With a length the answer is
  // refused from its headers; without one it is refused while it streams.
  cliente.Tamano_Maximo_Respuesta = 4096;
  const QByteArray grande = Respuesta_Struct({{"Version", std::string(5000, 'x')}});
  struct Caso {
    const char* nombre;
    Respuesta_Guion r;
    std::string causa;
  };
  std::vector<Caso> casos;
  // A 500 with a valid XML-RPC body still fails on its status.
  casos.push_back({"status 500", [] { Respuesta_Guion r = Respuesta(Respuesta_Struct({{"Version", "1"}})); r.Estado = 500; return r; }(), "HTTP status 500"});
  casos.push_back({"status 404", [] { Respuesta_Guion r = Respuesta("<html>not here</html>"); r.Estado = 404; return r; }(), "HTTP status 404"});
  casos.push_back({"redirect not followed", [] { Respuesta_Guion r; r.Estado = 302; r.Cabeceras_Extra = "Location: /otra\r\n"; return r; }(), "HTTP status 302"});
  // The cause names the 30000 ms limit even though the test clock, not real time, reaches it.
  casos.push_back({"no reply", [] { Respuesta_Guion r; r.Silencio = true; return r; }(), "no answer within 30000 ms"});
  casos.push_back({"oversized, announced", Respuesta(grande), "reply too large: the answer announces"});
  casos.push_back({"oversized, streamed", [&] { Respuesta_Guion r = Respuesta(grande); r.Sin_Longitud = true; return r; }(), "reply too large: the answer passed 4096 bytes"});
  casos.push_back({"chunk framing broken", [] { Respuesta_Guion r = Respuesta("zz\r\nabc\r\n0\r\n\r\n"); r.Sin_Longitud = true; r.Cabeceras_Extra = "Transfer-Encoding: chunked\r\n"; return r; }(), "malformed HTTP answer: a chunk size is not a hexadecimal number"});
  casos.push_back({"not XML-RPC", Respuesta("<html>"), "expected <methodResponse>"});
  for (auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    peer.Llamadas.clear();
    // Replacing the whole script leaves only this answer for the single call each case makes.
    peer.Guion = {c.r};
    TFunction f;
    Registro_Avisos registro;
    EXPECT_THROW(cliente.Execute(&f), EXMLRPC);
    EXPECT_EQ(peer.Llamadas.size(), 1u);
    ASSERT_EQ(registro.lineas.size(), 1u);
    // rfind at position 0 checks that the line starts with the service address, the method and the
    // cause; whatever follows the cause is not checked.
    EXPECT_EQ(registro.lineas[0].rfind("Update service http://127.0.0.1:" + std::to_string(peer.Puerto()) +
                                           "/KVTL/KVTLserver.php, funciones.InfoVersion: " + c.causa, 0), 0u)
        << registro.lineas[0];
  }
  // A fault is a reply, which the caller reads as one; the exchange failed all the same.
  {
    // A fault does not throw: Execute returns the result with IsError set, yet the line is logged
    // as for any failed exchange.
    peer.Guion = {Respuesta(Respuesta_Fallo(4, "sin datos"))};
    Registro_Avisos registro;
    TFunction f;
    EXPECT_TRUE(cliente.Execute(&f)->IsError());
    EXPECT_EQ(registro.lineas, std::vector<std::string>{"Update service " + cliente.Direccion() +
                                                        ", funciones.InfoVersion: fault 4: sin datos"});
  }
  // With the peer stopped the connection is refused, and the log quotes the socket's error text.
  peer.Detener();
  Registro_Avisos registro;
  TFunction f;
  EXPECT_THROW(cliente.Execute(&f), EXMLRPC);
  EXPECT_EQ(registro.lineas, std::vector<std::string>{"Update service " + cliente.Direccion() +
                                                      ", funciones.InfoVersion: connection failed: Connection refused"});
}

// Over HTTPS: a server whose certificate the system does not trust is refused before a request
// leaves, and the log says it was the certificate; once trusted, the same server answers.
TEST_F(Cliente, UnCertificadoQueNoSeConfiaSeRegistra) {
  QTemporaryDir carpeta;
  // The certificate and key are made in a temporary folder that is removed when the test ends.
  const Identidad_TLS identidad = Crear_Identidad_TLS(carpeta.path().toStdString());
  ASSERT_TRUE(identidad.Valida());
  Servidor_XMLRPC seguro(identidad);
  seguro.Guion = {Respuesta(Respuesta_Struct({{"Version", "1.50"}}))};
  cliente.Protocolo = "https";
  cliente.Port = seguro.Puerto();
  {
    Registro_Avisos registro;
    TFunction f;
    EXPECT_THROW(cliente.Execute(&f), EXMLRPC);
    // The peer records no call: the handshake fails before a request is sent.
    EXPECT_TRUE(seguro.Llamadas.empty());
    EXPECT_EQ(registro.lineas, std::vector<std::string>{"Update service " + cliente.Direccion() +
                                                        ", funciones.InfoVersion: certificate refused: The "
                                                        "certificate is self-signed, and untrusted"});
  }
  // The certificate is trusted by adding it to the process-wide default configuration. That
  // configuration is put back afterwards so that later tests do not trust it.
  const QSslConfiguration antes = QSslConfiguration::defaultConfiguration();
  QSslConfiguration confiada = antes;
  confiada.addCaCertificate(identidad.Certificado);
  QSslConfiguration::setDefaultConfiguration(confiada);
  Registro_Avisos registro;
  TFunction f;
  EXPECT_EQ(cliente.Execute(&f)->GetStruct().GetString("Version"), "1.50");
  QSslConfiguration::setDefaultConfiguration(antes);
  EXPECT_EQ(seguro.Llamadas.size(), 1u);
  // A successful exchange logs nothing.
  EXPECT_TRUE(registro.lineas.empty());
}

// However the server sends its answer, no more than the bound is read: an answer without end,
// chunked or running to a close that never comes, stops the exchange once it passes the bound
// ("too large", and the server has sent little more than the socket buffers hold); a compressed
// one, which the request did not ask for, is refused at its headers. Each leaves the next call
// free to succeed.
TEST_F(Cliente, UnaRespuestaSinFinOComprimidaNoPasaDelLimite) {
  // A 64 KiB block that the endless answers repeat.
  const QByteArray bloque(64 << 10, 'x');
  struct Caso {
    const char* nombre;
    Respuesta_Guion r;
    const char* dice;
  };
  std::vector<Caso> casos;
  casos.push_back({"chunked without end", [&] { Respuesta_Guion r = Respuesta(bloque); r.Cuerpo_Sin_Fin = Respuesta_Guion::Sin_Fin::Troceado; return r; }(), "reply too large"});
  casos.push_back({"to a close that never comes", [&] { Respuesta_Guion r = Respuesta(bloque); r.Cuerpo_Sin_Fin = Respuesta_Guion::Sin_Fin::Hasta_Cierre; return r; }(), "reply too large"});
  casos.push_back({"compressed", [] { Respuesta_Guion r = Respuesta(QByteArray(4096, '\x1f')); r.Cabeceras_Extra = "Content-Encoding: gzip\r\n"; return r; }(), "compressed (gzip)"});
  casos.push_back({"compressed in transfer", [&] { Respuesta_Guion r = Respuesta(bloque); r.Cabeceras_Extra = "Transfer-Encoding: gzip, chunked\r\n"; r.Sin_Longitud = true; return r; }(), "compressed (gzip)"});
  for (auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    peer.Bytes_Sin_Fin = 0;
    // The second answer checks that the failed exchange leaves the client able to succeed on its
    // next call.
    peer.Guion = {c.r, Respuesta(Respuesta_Struct({{"Version", "1.50"}}))};
    TFunction f;
    try {
      cliente.Execute(&f);
      ADD_FAILURE() << "no error";
    } catch (const EXMLRPC& e) {
      EXPECT_NE(std::string(e.what()).find(c.dice), std::string::npos) << e.what();
    }
    // Under 64 MiB put on the wire shows the client stopped reading near its bound rather than
    // draining the stream.
    EXPECT_LT(peer.Bytes_Sin_Fin, int64_t(64) << 20);
    EXPECT_EQ(cliente.Execute(&f)->GetStruct().GetString("Version"), "1.50");
  }
}

// A body that ends only at the close, and is smaller than the client's bound, is read whole.
TEST_F(Cliente, RespuestaPorDebajoDelLimiteSinLongitud) {
  Respuesta_Guion r = Respuesta(Respuesta_Struct({{"Version", "1.50"}}));
  r.Sin_Longitud = true;
  peer.Guion.push_back(r);
  TFunction f;
  EXPECT_EQ(cliente.Execute(&f)->GetStruct().GetString("Version"), "1.50");
}

}  // namespace
