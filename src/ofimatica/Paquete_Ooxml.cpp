#include "Paquete_Ooxml.h"

#include "Error_Ofimatica.h"

std::string Parte_Relaciones(const std::string& parte) {
  size_t barra = parte.rfind('/');
  std::string carpeta = barra == std::string::npos ? "" : parte.substr(0, barra + 1);
  std::string nombre = barra == std::string::npos ? parte : parte.substr(barra + 1);
  return carpeta + "_rels/" + nombre + ".rels";
}

std::string Resolver_Destino(const std::string& parte, const std::string& destino) {
  std::vector<std::string> trozos;
  std::string ruta = destino;
  if (ruta.empty() || ruta[0] != '/') {
    size_t barra = parte.rfind('/');
    ruta = (barra == std::string::npos ? "" : parte.substr(0, barra + 1)) + ruta;
  }
  size_t i = 0;
  while (i <= ruta.size()) {
    size_t j = ruta.find('/', i);
    if (j == std::string::npos) j = ruta.size();
    std::string t = ruta.substr(i, j - i);
    if (t == "..") {
      if (trozos.empty()) return "";
      trozos.pop_back();
    } else if (!t.empty() && t != ".") {
      trozos.push_back(t);
    }
    i = j + 1;
  }
  std::string r;
  for (const auto& t : trozos) r += (r.empty() ? "" : "/") + t;
  return r;
}

std::vector<Relacion_Ooxml> Leer_Relaciones(Lector_Zip& zip, const std::string& parte) {
  std::string nombre = Parte_Relaciones(parte);
  if (!zip.Existe(nombre)) return {};
  return Leer_Relaciones(zip.Leer(nombre), parte);
}

std::vector<Relacion_Ooxml> Leer_Relaciones(const std::string& bytes, const std::string& parte) {
  std::vector<Relacion_Ooxml> relaciones;
  std::string nombre = Parte_Relaciones(parte);
  QXmlStreamReader xml(QByteArray::fromRawData(bytes.data(), int(bytes.size())));
  while (xml.readNextStartElement()) {
    if (xml.name() == u"Relationships") continue;
    if (xml.name() == u"Relationship") {
      Relacion_Ooxml r;
      auto a = xml.attributes();
      r.id = a.value("Id").toString().toStdString();
      r.tipo = a.value("Type").toString().toStdString();
      r.externa = a.value("TargetMode").compare(u"External", Qt::CaseInsensitive) == 0;
      std::string destino = a.value("Target").toString().toStdString();
      r.destino = r.externa ? destino : Resolver_Destino(parte, destino);
      relaciones.push_back(std::move(r));
    }
    xml.skipCurrentElement();
  }
  if (xml.hasError()) Error_Xml(nombre, xml);
  return relaciones;
}

bool Es_Relacion(const Relacion_Ooxml& r, const char* nombre) {
  std::string fin = std::string("/") + nombre;
  return r.tipo.size() >= fin.size() && r.tipo.compare(r.tipo.size() - fin.size(), fin.size(), fin) == 0;
}

void Error_Xml(const std::string& parte, const QXmlStreamReader& xml) {
  throw Error_Ofimatica(Clase_Error::Formato, "the part " + parte + " is not well-formed XML (line " +
                                                  std::to_string(xml.lineNumber()) + ": " +
                                                  xml.errorString().toStdString() + ")");
}
