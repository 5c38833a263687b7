// The update answer's part of the harness, apart: the XML-RPC client's value types share names
// with the workbook model's.
#include <QByteArray>

#include "Ficheros_Hostiles.h"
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

