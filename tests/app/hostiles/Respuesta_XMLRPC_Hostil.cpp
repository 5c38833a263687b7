// The update answer's part of the harness, apart: the XML-RPC client's value types share names
// with the workbook model's.
#include <QByteArray>

#include "Ficheros_Hostiles.h"
#include "Respuesta_Http.h"
#include "Txmlrpcclient.h"

Resultado_Fichero Respuesta_XMLRPC_Leida(const uint8_t* datos, size_t tam) {
  Resultado_Fichero r;
  TClientParser p;
  try {
    p.Parse(QByteArray(reinterpret_cast<const char*>(datos), qsizetype(tam)));
    r.aceptado = true;
    // What the update check asks of an answer.
    try {
      const TStruct& s = p.Resultado().GetStruct();
      (void)s.GetString("Version");
      (void)s.GetBase64Stream("Fichero");
    } catch (const EXMLRPC&) {
    }
  } catch (const EXMLRPC& e) {
    r.motivo = e.what();
    if (!p.Resultado().Valor().Texto.empty() || p.Resultado().IsError()) r.incoherencia = "a refused answer left a result";
  }
  return r;
}


namespace {

struct Lectura_Http {
  Respuesta_Http::Estado_Lectura estado;
  Respuesta_Http::Motivo_Fallo motivo;
  int codigo;
  std::string cuerpo;
  bool operator==(const Lectura_Http&) const = default;
};

// The bytes in pieces of `paso` (0: at once), then the close, as the client reads them; an
// answer without end gets `repetido` for as long as it reads, up to well past the bound.
Lectura_Http Leer_Http(std::string_view bytes, size_t paso, const std::string& repetido, uint64_t maximo, bool& sin_fin) {
  Respuesta_Http r(maximo);
  for (size_t i = 0; i < bytes.size() && r.Estado() == Respuesta_Http::Leyendo;) {
    const size_t n = paso == 0 ? bytes.size() - i : std::min(paso, bytes.size() - i);
    r.Anhadir(bytes.data() + i, n);
    i += n;
  }
  if (!repetido.empty()) {
    uint64_t dados = 0;
    const uint64_t hasta = r.Maximo_Leido() + 2 * repetido.size();
    while (r.Estado() == Respuesta_Http::Leyendo && dados <= hasta) {
      r.Anhadir(repetido.data(), repetido.size());
      dados += repetido.size();
    }
    sin_fin = r.Estado() == Respuesta_Http::Leyendo;
  }
  r.Cerrada();
  return {r.Estado(), r.Motivo(), r.Codigo(), r.Cuerpo()};
}

}  // namespace

Resultado_Fichero Respuesta_Http_Leida(const uint8_t* datos, size_t tam, const std::string& repetido) {
  Resultado_Fichero r;
  const std::string_view bytes(reinterpret_cast<const char*>(datos), tam);
  const uint64_t maximo = uint64_t(TXMLRPCClient().Tamano_Maximo_Respuesta);
  bool sin_fin = false;
  const Lectura_Http entera = Leer_Http(bytes, 0, repetido, maximo, sin_fin);
  if (sin_fin) {
    r.incoherencia = "an answer without end was never refused";
    return r;
  }
  // However the bytes come, the answer is the same.
  for (size_t paso : {size_t(1), size_t(13)})
    if (!(Leer_Http(bytes, paso, repetido, maximo, sin_fin) == entera)) {
      r.incoherencia = "the answer read in pieces of " + std::to_string(paso) + " differs from the answer read at once";
      return r;
    }
  if (entera.cuerpo.size() > maximo) r.incoherencia = "a body past the bound was kept";
  if (entera.estado == Respuesta_Http::Fallida && !entera.cuerpo.empty()) r.incoherencia = "a refused answer kept its body";
  if (entera.estado != Respuesta_Http::Completa) {
    r.motivo = "the HTTP answer is refused or cut";
    return r;
  }
  r.aceptado = true;
  // What the client hands on: a complete 200 answer's body, to the XML-RPC reader.
  if (entera.codigo == 200) {
    const Resultado_Fichero xml =
        Respuesta_XMLRPC_Leida(reinterpret_cast<const uint8_t*>(entera.cuerpo.data()), entera.cuerpo.size());
    if (r.incoherencia.empty()) r.incoherencia = xml.incoherencia;
  }
  return r;
}
