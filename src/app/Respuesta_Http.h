// The answer to one HTTP/1.1 request, read as its bytes arrive and held within a bound, however
// the server frames its body: chunked (sizes in hexadecimal, extensions and trailers passed
// over), of a stated Content-Length, or up to the connection's close. Interim answers (1xx) are
// passed over. The request asks for no compression ("Accept-Encoding: identity"), so a body the
// server compresses all the same is refused at its headers, before a byte of it is read.
//
//   Respuesta_Http r(1 << 20);
//   while (r.Estado() == Respuesta_Http::Leyendo && (n = read(...)) > 0) r.Anhadir(datos, n);
//   if (n == 0) r.Cerrada();
//   if (r.Estado() == Respuesta_Http::Completa) use(r.Codigo(), r.Cuerpo());
//
// Past the bound (the body; the status and header lines past their own 64 KB; or the answer's
// bytes, framing and all, past twice the bound and the head's, as an endless run of tiny chunks
// would) the reading stops as Demasiado_Grande and what was read is freed: whatever a server
// sends, no more than the bound and the bytes of one call are ever held, and no more than
// Maximo_Leido() bytes are ever taken.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class Respuesta_Http {
 public:
  enum Estado_Lectura { Leyendo, Completa, Fallida };
  enum class Motivo_Fallo { Ninguno, Demasiado_Grande, Mal_Formada, Comprimida, Cortada };

  static constexpr size_t kMaximoCabeceras = 64 << 10;

  explicit Respuesta_Http(uint64_t maximo_cuerpo);
  // The most bytes an answer may take, framing and all.
  uint64_t Maximo_Leido() const { return maximo_leido_; }

  // The bytes that arrived next; the state after them. Bytes after a complete answer are not
  // looked at.
  Estado_Lectura Anhadir(const char* datos, size_t n);
  // The server closed the connection: the end of a body that runs to it, a cut one otherwise.
  Estado_Lectura Cerrada();

  Estado_Lectura Estado() const { return estado_; }
  Motivo_Fallo Motivo() const { return motivo_; }
  // What went wrong, in plain words ("" while none did).
  const std::string& Detalle() const { return detalle_; }
  // The status of the final answer (200), once its status line was read.
  int Codigo() const { return codigo_; }
  const std::string& Cuerpo() const { return cuerpo_; }

 private:
  enum class Parte { Cabeceras, Longitud, Hasta_Cierre, Tamano_Trozo, Trozo, Fin_Trozo, Remolque };

  Estado_Lectura Fallar(Motivo_Fallo motivo, std::string detalle);
  void Leer_Cabeza(std::string_view& datos);
  void Interpretar_Cabeza();
  // The next line of the chunk framing into `linea` (without its line end), once it is whole;
  // false while it is not, or when it passes `maximo` bytes (then the reading has failed).
  bool Linea(std::string_view& datos, std::string& linea, size_t maximo);
  void Tomar(std::string_view& datos, uint64_t n);  // n bytes of body, known to fit

  uint64_t maximo_;
  uint64_t maximo_leido_;
  uint64_t leidos_ = 0;  // the answer's bytes taken so far
  Estado_Lectura estado_ = Leyendo;
  Motivo_Fallo motivo_ = Motivo_Fallo::Ninguno;
  std::string detalle_;
  Parte parte_ = Parte::Cabeceras;
  std::string cabeza_;     // the status and header lines read so far
  std::string pendiente_;  // a framing line not yet whole
  uint64_t restan_ = 0;    // body bytes still due: of the length, or of this chunk
  size_t cabeza_leida_ = 0;  // head bytes of the interim answers before this one, and trailers
  int codigo_ = 0;
  std::string cuerpo_;
};
