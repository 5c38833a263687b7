// The HTTP answer's reader: every framing a server may use gives the same body whether its bytes
// come at once or one by one; a framing that is wrong, cut or compressed, and a body past the
// bound, end the reading with what was read freed.
#include "Respuesta_Http.h"

#include <gtest/gtest.h>

namespace {

struct Leida {
  Respuesta_Http::Estado_Lectura estado;
  Respuesta_Http::Motivo_Fallo motivo;
  int codigo;
  std::string cuerpo;
};

// The bytes in pieces of `paso` (0: all at once), then the close when `cerrar`.
Leida Leer(const std::string& bytes, size_t paso, bool cerrar, uint64_t maximo = 100) {
  Respuesta_Http r(maximo);
  for (size_t i = 0; i < bytes.size() && r.Estado() == Respuesta_Http::Leyendo;) {
    const size_t n = paso == 0 ? bytes.size() : std::min(paso, bytes.size() - i);
    r.Anhadir(bytes.data() + i, n);
    i += n;
  }
  if (cerrar) r.Cerrada();
  return {r.Estado(), r.Motivo(), r.Codigo(), r.Cuerpo()};
}

TEST(Respuesta_Http, CadaFormaDeEnviarElCuerpo) {
  using M = Respuesta_Http::Motivo_Fallo;
  const std::string ok = "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\n";
  const struct {
    const char* caso;
    std::string bytes;
    bool cerrar;  // the server closes after the bytes
    Respuesta_Http::Estado_Lectura estado;
    M motivo;
    std::string cuerpo;
  } casos[] = {
      {"a length", ok + "Content-Length: 5\r\n\r\nhola!sobra", false, Respuesta_Http::Completa, M::Ninguno, "hola!"},
      {"the length twice alike", ok + "Content-Length: 2\r\ncontent-length: 2\r\n\r\nab", false, Respuesta_Http::Completa, M::Ninguno, "ab"},
      {"chunks, extensions and trailers",
       ok + "Transfer-Encoding: chunked\r\n\r\n4;x=y\r\nhola\r\nA \r\n, que tal?\r\n0\r\nExpires: 0\r\n\r\n", false,
       Respuesta_Http::Completa, M::Ninguno, "hola, que tal?"},
      {"chunks over a length", ok + "Content-Length: 99\r\nTransfer-Encoding: identity, Chunked\r\n\r\n2\r\nab\r\n0\r\n\r\n",
       false, Respuesta_Http::Completa, M::Ninguno, "ab"},
      {"up to the close", ok + "\r\nhasta el final", true, Respuesta_Http::Completa, M::Ninguno, "hasta el final"},
      {"bare line ends, a blank line first", "\nHTTP/1.0 200 OK\nContent-Length: 2\n\nab", false, Respuesta_Http::Completa, M::Ninguno, "ab"},
      {"an interim answer first", "HTTP/1.1 100 Continue\r\n\r\n" + ok + "Content-Length: 1\r\n\r\nz", false, Respuesta_Http::Completa, M::Ninguno, "z"},
      {"no content", "HTTP/1.1 204 No Content\r\n\r\n", false, Respuesta_Http::Completa, M::Ninguno, ""},
      {"identity encoding", ok + "Content-Encoding: identity\r\nContent-Length: 1\r\n\r\nz", false, Respuesta_Http::Completa, M::Ninguno, "z"},
      {"compressed", ok + "Content-Encoding: gzip\r\nContent-Length: 3\r\n\r\n\x1f\x8b\x08", false, Respuesta_Http::Fallida, M::Comprimida, ""},
      {"compressed in transfer", ok + "Transfer-Encoding: gzip, chunked\r\n\r\n", false, Respuesta_Http::Fallida, M::Comprimida, ""},
      {"a length past the bound", ok + "Content-Length: 101\r\n\r\n", false, Respuesta_Http::Fallida, M::Demasiado_Grande, ""},
      {"a chunk past the bound", ok + "Transfer-Encoding: chunked\r\n\r\n60\r\n" + std::string(96, 'a') + "\r\n5\r\n", false,
       Respuesta_Http::Fallida, M::Demasiado_Grande, ""},
      {"up to the close, past the bound", ok + "\r\n" + std::string(101, 'a'), false, Respuesta_Http::Fallida, M::Demasiado_Grande, ""},
      {"a head past its bound", ok + "X: " + std::string(Respuesta_Http::kMaximoCabeceras, 'h'), false, Respuesta_Http::Fallida,
       M::Demasiado_Grande, ""},
      {"not HTTP", "<methodResponse/>\r\n\r\n", false, Respuesta_Http::Fallida, M::Mal_Formada, ""},
      {"two lengths", ok + "Content-Length: 2\r\nContent-Length: 3\r\n\r\nabc", false, Respuesta_Http::Fallida, M::Mal_Formada, ""},
      {"a length that is no number", ok + "Content-Length: -1\r\n\r\n", false, Respuesta_Http::Fallida, M::Mal_Formada, ""},
      {"a folded header", ok + "X: a\r\n b\r\n\r\n", false, Respuesta_Http::Fallida, M::Mal_Formada, ""},
      {"a chunk size that is no number", ok + "Transfer-Encoding: chunked\r\n\r\nzz\r\n", false, Respuesta_Http::Fallida, M::Mal_Formada, ""},
      {"a chunk longer than it says", ok + "Transfer-Encoding: chunked\r\n\r\n2\r\nabc\r\n", false, Respuesta_Http::Fallida, M::Mal_Formada, ""},
      {"a switch of protocols", "HTTP/1.1 101 Switching Protocols\r\n\r\n", false, Respuesta_Http::Fallida, M::Mal_Formada, ""},
      {"cut in the body", ok + "Content-Length: 5\r\n\r\nhol", true, Respuesta_Http::Fallida, M::Cortada, ""},
      {"cut among the chunks", ok + "Transfer-Encoding: chunked\r\n\r\n2\r\nab\r\n", true, Respuesta_Http::Fallida, M::Cortada, ""},
      {"cut in the head", "HTTP/1.1 200 OK\r\n", true, Respuesta_Http::Fallida, M::Cortada, ""},
  };
  for (const auto& c : casos)
    for (size_t paso : {size_t(0), size_t(1), size_t(7)}) {
      SCOPED_TRACE(std::string(c.caso) + ", in pieces of " + std::to_string(paso));
      const Leida l = Leer(c.bytes, paso, c.cerrar);
      EXPECT_EQ(l.estado, c.estado);
      EXPECT_EQ(l.motivo, c.motivo);
      EXPECT_EQ(l.cuerpo, c.cuerpo);
      if (c.estado == Respuesta_Http::Completa) {
        EXPECT_EQ(l.codigo, c.caso == std::string("no content") ? 204 : 200);
      }
    }
}

// A body that never ends, fed for as long as the reader takes it: it stops once past the bound,
// also when its chunks carry one byte each, or nothing but their framing.
TEST(Respuesta_Http, UnCuerpoSinFinSeCortaEnElLimite) {
  const std::string bloque(4096, 'x');
  const struct {
    const char* caso;
    bool troceado;
    std::string trozo;
    bool por_el_cuerpo;  // stopped as its body passes the bound (else as its framing does)
  } casos[] = {
      {"chunks of 4 KB", true, "1000\r\n" + bloque + "\r\n", true},
      {"to the close", false, bloque, true},
      {"chunks of one byte", true, "1\r\nx\r\n", false},
      {"chunk extensions", true, "1;" + std::string(4000, 'e') + "\r\nx\r\n", false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Respuesta_Http r(1 << 20);
    const std::string cabeza =
        std::string("HTTP/1.1 200 OK\r\n") + (c.troceado ? "Transfer-Encoding: chunked\r\n" : "") + "\r\n";
    r.Anhadir(cabeza.data(), cabeza.size());
    size_t dados = cabeza.size();
    while (r.Estado() == Respuesta_Http::Leyendo && dados < (64u << 20)) {
      r.Anhadir(c.trozo.data(), c.trozo.size());
      dados += c.trozo.size();
    }
    EXPECT_EQ(r.Motivo(), Respuesta_Http::Motivo_Fallo::Demasiado_Grande);
    // What it took: up to its bound, and the call that passed it.
    EXPECT_LE(dados, (c.por_el_cuerpo ? (1u << 20) * 11 / 10 : r.Maximo_Leido()) + c.trozo.size());
    EXPECT_EQ(r.Detalle().find("framing") != std::string::npos, !c.por_el_cuerpo) << r.Detalle();
    EXPECT_EQ(r.Cuerpo().capacity(), std::string().capacity());  // freed
  }
}

}  // namespace
