/*
 * A push reader for one HTTP/1 answer: each Anhadir call walks the bytes through a state machine
 * kept in parte_. The machine first gathers the head in cabeza_ until a blank line.
 * Interpretar_Cabeza then reads the status and framing headers and picks the next part: a counted
 * length, chunks, or reading to the close. Body bytes go to cuerpo_ through Tomar, and chunk
 * framing lines are assembled in pendiente_ by Linea. Every error goes through Fallar, which ends
 * the reading and frees the buffers. leidos_ counts every byte taken, framing included, against
 * maximo_leido_.
 */
#include "Respuesta_Http.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

// Each byte goes through unsigned char before tolower, because a negative char value other than
// EOF is undefined input for it.
std::string Minusculas(std::string_view t) {
  std::string r(t);
  for (char& c : r) c = char(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

// Only spaces and tabs are trimmed; "\r" is stripped by the callers.
std::string_view Recortar(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  return t;
}

// The items of a comma-separated header value, in lower case; empty items left out.
void Anhadir_Lista(std::string_view valor, std::vector<std::string>& lista) {
  // For example "gzip, chunked" adds "gzip" and "chunked", and " ,, Chunked " adds only "chunked".
  while (!valor.empty()) {
    const size_t coma = valor.find(',');
    const std::string_view item = Recortar(valor.substr(0, coma));
    if (!item.empty()) lista.push_back(Minusculas(item));
    if (coma == valor.npos) break;
    valor.remove_prefix(coma + 1);
  }
}

// A whole number of decimal digits, or false (also past 2^63).
bool Decimal(std::string_view t, uint64_t& v) {
  // With at most 18 digits, v stays below 10^18, so the multiply never overflows; a 19-digit
  // length is refused even where it would fit.
  if (t.empty() || t.size() > 18) return false;
  v = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + uint64_t(c - '0');
  }
  return true;
}

}  // namespace

// The min keeps the doubling from overflowing; for example a bound of 1<<20 gives 2,097,152 +
// 65,536 = 2,162,688 bytes in all.
Respuesta_Http::Respuesta_Http(uint64_t maximo_cuerpo)
    : maximo_(maximo_cuerpo),
      maximo_leido_(std::min<uint64_t>(maximo_cuerpo, UINT64_MAX / 4) * 2 + kMaximoCabeceras) {}

// Every failure ends here: the state stays Fallida, and later Anhadir or Cerrada calls return it
// unchanged.
Respuesta_Http::Estado_Lectura Respuesta_Http::Fallar(Motivo_Fallo motivo, std::string detalle) {
  estado_ = Fallida;
  motivo_ = motivo;
  detalle_ = std::move(detalle);
  // What was read goes at once, not when the reader does.
  std::string().swap(cuerpo_);
  std::string().swap(cabeza_);
  std::string().swap(pendiente_);
  return estado_;
}

Respuesta_Http::Estado_Lectura Respuesta_Http::Anhadir(const char* datos_recibidos, size_t n) {
  std::string_view datos(datos_recibidos, n);
  std::string linea;
  // Each case takes some bytes or fails; once the answer is Completa the loop stops, leaving the
  // rest of the call's bytes unread.
  while (estado_ == Leyendo && !datos.empty()) {
    const size_t antes = datos.size();
    switch (parte_) {
      case Parte::Cabeceras:
        Leer_Cabeza(datos);
        break;
      case Parte::Longitud:
      case Parte::Trozo: {
        // k is bounded by both the bytes still due and the bytes at hand, so one call may deliver
        // only part of a length or a chunk.
        const uint64_t k = std::min<uint64_t>(restan_, datos.size());
        Tomar(datos, k);
        restan_ -= k;
        if (restan_ == 0) {
          // A finished length is the whole answer, but a finished chunk must still be followed by
          // its empty line end.
          if (parte_ == Parte::Longitud) estado_ = Completa;
          else parte_ = Parte::Fin_Trozo;
        }
        break;
      }
      case Parte::Hasta_Cierre:
        // The check runs before the bytes are taken and is written as a subtraction, which stays
        // in range because cuerpo_ never grows past maximo_.
        if (datos.size() > maximo_ - cuerpo_.size())
          return Fallar(Motivo_Fallo::Demasiado_Grande, "the answer passed " + std::to_string(maximo_) + " bytes");
        Tomar(datos, datos.size());
        break;
      case Parte::Tamano_Trozo: {
        // False also after Linea failed; the loop then stops on the Fallida state.
        if (!Linea(datos, linea, 4096)) break;
        // Hexadecimal digits, then perhaps blanks and extensions after ';', which say nothing here.
        size_t cifras = 0;
        uint64_t tamano = 0;
        while (cifras < linea.size() && std::isxdigit(static_cast<unsigned char>(linea[cifras]))) {
          // Fifteen digits at most keep tamano below 16^15 = 2^60; leading zeros count towards the
          // fifteen.
          if (cifras == 15) return Fallar(Motivo_Fallo::Mal_Formada, "a chunk size is too long");
          const char c = char(std::tolower(static_cast<unsigned char>(linea[cifras])));
          // For example "1A;name=x" gives 1*16 + 10 = 26, leaving ";name=x" for the check below.
          tamano = tamano * 16 + uint64_t(c <= '9' ? c - '0' : c - 'a' + 10);
          ++cifras;
        }
        const std::string_view resto = Recortar(std::string_view(linea).substr(cifras));
        // "zz" (no digits) and "1A x" (text that does not begin with ';') are both refused.
        if (cifras == 0 || (!resto.empty() && resto.front() != ';'))
          return Fallar(Motivo_Fallo::Mal_Formada, "a chunk size is not a hexadecimal number");
        // A chunk that would pass the bound is refused before its bytes come.
        if (tamano > maximo_ - cuerpo_.size())
          return Fallar(Motivo_Fallo::Demasiado_Grande, "the answer passed " + std::to_string(maximo_) + " bytes");
        restan_ = tamano;
        // A size of 0 is the last chunk; trailer lines up to an empty one follow it.
        parte_ = tamano == 0 ? Parte::Remolque : Parte::Trozo;
        break;
      }
      case Parte::Fin_Trozo:
        // The limit of 2 admits only an empty line, "\r\n" or "\n", right after the chunk's bytes.
        if (!Linea(datos, linea, 2)) break;
        if (!linea.empty()) return Fallar(Motivo_Fallo::Mal_Formada, "a chunk does not end where its size says");
        parte_ = Parte::Tamano_Trozo;
        break;
      case Parte::Remolque:
        // Trailer fields, to the empty line that ends the answer; together bounded as a head is.
        if (!Linea(datos, linea, kMaximoCabeceras)) break;
        // Each trailer line counts its content plus two bytes for its line end, added to the
        // earlier heads' bytes.
        cabeza_leida_ += linea.size() + 2;
        if (cabeza_leida_ > kMaximoCabeceras)
          return Fallar(Motivo_Fallo::Demasiado_Grande, "its trailer fields pass " + std::to_string(kMaximoCabeceras) + " bytes");
        if (linea.empty()) estado_ = Completa;
        break;
    }
    // Bytes of every part, head and framing included, count here; the check only applies while
    // reading goes on, so the call that completes the answer is not failed by it.
    leidos_ += antes - datos.size();
    if (estado_ == Leyendo && leidos_ > maximo_leido_)
      return Fallar(Motivo_Fallo::Demasiado_Grande,
                    "the answer passed " + std::to_string(maximo_leido_) + " bytes with its framing");
  }
  return estado_;
}

Respuesta_Http::Estado_Lectura Respuesta_Http::Cerrada() {
  if (estado_ != Leyendo) return estado_;
  // For an answer with no length and no chunks, the close is its normal end.
  if (parte_ == Parte::Hasta_Cierre) return estado_ = Completa;
  return Fallar(Motivo_Fallo::Cortada, parte_ == Parte::Cabeceras ? "the connection closed before an answer came"
                                                                  : "the connection closed before the answer was whole");
}

void Respuesta_Http::Tomar(std::string_view& datos, uint64_t n) {
  // The size_t casts hold because callers never pass more than datos.size().
  cuerpo_.append(datos.data(), size_t(n));
  datos.remove_prefix(size_t(n));
}

// pendiente_ carries a partial line across calls, so a chunk size split between two reads is still
// joined.
bool Respuesta_Http::Linea(std::string_view& datos, std::string& linea, size_t maximo) {
  const size_t salto = datos.find('\n');
  const size_t tomados = salto == datos.npos ? datos.size() : salto;
  // The +1 leaves room for the CR that is stripped below; with maximo 2, "\r\n" puts 1 byte in
  // pendiente_, within 3.
  if (pendiente_.size() + tomados > maximo + 1) {  // the line's CR besides
    Fallar(Motivo_Fallo::Mal_Formada, "a line of the chunk framing is too long");
    return false;
  }
  pendiente_.append(datos.data(), tomados);
  if (salto == datos.npos) {
    // Everything was buffered; the line waits for more bytes.
    datos = {};
    return false;
  }
  datos.remove_prefix(salto + 1);
  if (!pendiente_.empty() && pendiente_.back() == '\r') pendiente_.pop_back();
  // The swap hands the line over, and the clear empties what linea held before, ready for the next
  // line.
  linea.swap(pendiente_);
  pendiente_.clear();
  return true;
}

void Respuesta_Http::Leer_Cabeza(std::string_view& datos) {
  // Taken up to one byte past the bound, and looked over from just before what came now for the
  // blank line that ends the head.
  const size_t antes = cabeza_.size();
  // This is the room left for the head: 64 KB plus one byte, minus earlier interim heads and what
  // is already held. The extra byte tells a head that fills the bound exactly apart from one that
  // passes it.
  const size_t cabe = kMaximoCabeceras + 1 - std::min(kMaximoCabeceras + 1, cabeza_leida_ + antes);
  cabeza_.append(datos.data(), std::min(cabe, datos.size()));
  size_t fin = std::string::npos;
  // The scan starts two bytes before the new data, so an end split across calls, such as "\r\n"
  // then "\r\n", is still found.
  for (size_t p = cabeza_.find('\n', antes > 2 ? antes - 2 : 0); p != std::string::npos; p = cabeza_.find('\n', p + 1)) {
    const size_t q = p + 1;
    // "\n\n" ends the head.
    if (q < cabeza_.size() && cabeza_[q] == '\n') {
      fin = q + 1;
      break;
    }
    // "\n\r\n" ends the head.
    if (q + 1 < cabeza_.size() && cabeza_[q] == '\r' && cabeza_[q + 1] == '\n') {
      fin = q + 2;
      break;
    }
  }
  if (fin == std::string::npos) {
    // With no end found, failing only past the bound lets a head arrive over many small calls.
    if (cabeza_leida_ + cabeza_.size() > kMaximoCabeceras) {
      Fallar(Motivo_Fallo::Demasiado_Grande, "its head passes " + std::to_string(kMaximoCabeceras) + " bytes");
      return;
    }
    datos = {};
    return;
  }
  // Only the head's share of this call is consumed; the bytes after it stay in datos for the body
  // part.
  datos.remove_prefix(fin - antes);
  // This drops body bytes that were appended beyond the blank line.
  cabeza_.resize(fin);
  Interpretar_Cabeza();
}

void Respuesta_Http::Interpretar_Cabeza() {
  std::vector<std::string_view> lineas;
  // Empty lines are dropped, which removes the blank line that ends the head.
  for (std::string_view resto = cabeza_; !resto.empty();) {
    const size_t salto = resto.find('\n');
    std::string_view l = resto.substr(0, salto);
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    if (!l.empty()) lineas.push_back(l);
    if (salto == resto.npos) break;
    resto.remove_prefix(salto + 1);
  }
  // "HTTP/1.1 200 OK"
  const std::string_view estado = lineas.empty() ? std::string_view() : lineas[0];
  // The line must be "HTTP/1.", a digit, a space and three digits, then the end or a space:
  // "HTTP/1.1 200" passes, and "HTTP/2 200" or "HTTP/1.1 20" fail.
  if (estado.size() < 12 || estado.substr(0, 7) != "HTTP/1." || !std::isdigit(static_cast<unsigned char>(estado[7])) ||
      estado[8] != ' ' || !std::isdigit(static_cast<unsigned char>(estado[9])) ||
      !std::isdigit(static_cast<unsigned char>(estado[10])) || !std::isdigit(static_cast<unsigned char>(estado[11])) ||
      (estado.size() > 12 && estado[12] != ' ')) {
    Fallar(Motivo_Fallo::Mal_Formada, "it does not begin with an HTTP/1 status line");
    return;
  }
  // For example "HTTP/1.1 404 Not Found" gives 4*100 + 0*10 + 4 = 404.
  const int codigo = (estado[9] - '0') * 100 + (estado[10] - '0') * 10 + (estado[11] - '0');
  std::vector<std::string> transferencia, contenido;
  bool con_longitud = false;
  uint64_t longitud = 0;
  for (size_t i = 1; i < lineas.size(); ++i) {
    const std::string_view l = lineas[i];
    const size_t dos_puntos = l.find(':');
    // This refuses a line that begins with a blank (a folded continuation), a line without a
    // colon, and one with an empty name.
    if (l.front() == ' ' || l.front() == '\t' || dos_puntos == l.npos || dos_puntos == 0) {
      Fallar(Motivo_Fallo::Mal_Formada, "a header line is not a field");
      return;
    }
    const std::string nombre = Minusculas(l.substr(0, dos_puntos));
    const std::string_view valor = Recortar(l.substr(dos_puntos + 1));
    if (nombre == "transfer-encoding") {
      Anhadir_Lista(valor, transferencia);
    } else if (nombre == "content-encoding") {
      Anhadir_Lista(valor, contenido);
    } else if (nombre == "content-length") {
      uint64_t v = 0;
      // A repeated Content-Length is accepted only when it states the same number.
      if (!Decimal(valor, v) || (con_longitud && v != longitud)) {
        Fallar(Motivo_Fallo::Mal_Formada, "its Content-Length is not one number");
        return;
      }
      con_longitud = true;
      longitud = v;
    }
  }
  if (codigo >= 100 && codigo < 200) {
    if (codigo == 101) {
      Fallar(Motivo_Fallo::Mal_Formada, "the server switches protocols");
      return;
    }
    // An interim answer (100 Continue): the real one follows.
    cabeza_leida_ += cabeza_.size();
    cabeza_.clear();
    return;
  }
  codigo_ = codigo;
  // The head is no longer needed once its fields are read, so its buffer is freed.
  std::string().swap(cabeza_);
  for (const std::string& c : contenido)
    if (c != "identity") {
      Fallar(Motivo_Fallo::Comprimida, "its body is compressed (" + c + "), which the request did not ask for");
      return;
    }
  // Chunked framing applies only when "chunked" is the last coding listed; "chunked, identity"
  // falls through to the length or the close.
  const bool troceada = !transferencia.empty() && transferencia.back() == "chunked";
  for (const std::string& t : transferencia)
    if (t != "chunked" && t != "identity") {
      Fallar(Motivo_Fallo::Comprimida, "its body is compressed (" + t + "), which the request did not ask for");
      return;
    }
  // 204 and 304 carry no body whatever their headers say.
  if (codigo == 204 || codigo == 304) {
    estado_ = Completa;
  } else if (troceada) {
    parte_ = Parte::Tamano_Trozo;
  } else if (con_longitud) {
    if (longitud > maximo_) {
      Fallar(Motivo_Fallo::Demasiado_Grande, "the answer announces " + std::to_string(longitud) + " bytes, more than " +
                                                 std::to_string(maximo_));
      return;
    }
    restan_ = longitud;
    parte_ = Parte::Longitud;
    // A zero length completes here, since no further body bytes will ever arrive to finish it.
    if (longitud == 0) estado_ = Completa;
  } else {
    // With neither chunks nor a length, the body runs until Cerrada is called.
    parte_ = Parte::Hasta_Cierre;
  }
}
