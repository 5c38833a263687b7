// Builds one report template (.docx) from its readable parts in the repository:
//
//   quelto-plantilla <salida.docx> <piezas> <comun> <plantilla>
//
// The parts shared by every template come from <comun>, the template's own (its word/document.xml)
// from <plantilla>, over them. A part may hold `<?incluir NOMBRE?>`, replaced by what the root
// element of <piezas>/NOMBRE.xml holds: the tables several templates share are written once. Every
// XML part must be well-formed once put together, or the build stops with the part and line.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <cstdio>
#include <map>

#include "Error_Ofimatica.h"
#include "Zip.h"

namespace {

[[noreturn]] void Parar(const QString& texto) {
  std::fprintf(stderr, "quelto-plantilla: %s\n", qPrintable(texto));
  std::exit(1);
}

QByteArray Leer(const QString& ruta) {
  QFile f(ruta);
  if (!f.open(QIODevice::ReadOnly)) Parar(ruta + ": " + f.errorString());
  return f.readAll();
}

// Every file below a folder, by its path relative to it.
void Recoger(const QString& carpeta, std::map<QString, QByteArray>& partes) {
  QDir raiz(carpeta);
  if (!raiz.exists()) Parar(carpeta + ": no such folder");
  QDirIterator it(carpeta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QString ruta = it.next();
    partes[raiz.relativeFilePath(ruta)] = Leer(ruta);
  }
}

// What the root element of a piece holds.
QByteArray Contenido_Pieza(const QString& ruta) {
  QByteArray pieza = Leer(ruta);
  qsizetype inicio = pieza.indexOf("<pieza");
  inicio = inicio < 0 ? -1 : pieza.indexOf('>', inicio);
  qsizetype fin = pieza.lastIndexOf("</pieza>");
  if (inicio < 0 || fin < inicio) Parar(ruta + ": a piece is one <pieza> element");
  return pieza.mid(inicio + 1, fin - inicio - 1);
}

QByteArray Incluir(QByteArray xml, const QString& piezas, const QString& parte) {
  static const QRegularExpression marca(QStringLiteral("<\\?incluir\\s+([A-Za-z0-9_]+)\\s*\\?>"));
  QString texto = QString::fromUtf8(xml);
  for (;;) {
    QRegularExpressionMatch m = marca.match(texto);
    if (!m.hasMatch()) break;
    QString pieza = QString::fromUtf8(Contenido_Pieza(piezas + "/" + m.captured(1) + ".xml"));
    if (pieza.contains(QStringLiteral("<?incluir"))) Parar(parte + ": pieces do not include pieces");
    texto.replace(m.capturedStart(), m.capturedLength(), pieza);
  }
  return texto.toUtf8();
}

void Comprobar_Xml(const QByteArray& xml, const QString& parte) {
  QXmlStreamReader r(xml);
  while (!r.atEnd()) r.readNext();
  if (r.hasError())
    Parar(QStringLiteral("%1 is not well-formed (line %2: %3)").arg(parte).arg(r.lineNumber()).arg(r.errorString()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) Parar("usage: quelto-plantilla <salida.docx> <piezas> <comun> <plantilla>");
  QString piezas = QString::fromLocal8Bit(argv[2]);
  std::map<QString, QByteArray> partes;
  Recoger(QString::fromLocal8Bit(argv[3]), partes);
  Recoger(QString::fromLocal8Bit(argv[4]), partes);
  if (!partes.count("[Content_Types].xml") || !partes.count("word/document.xml"))
    Parar("a template needs [Content_Types].xml and word/document.xml");

  // The content types first, as office programs write them, then the package's relationships.
  std::vector<Parte_Zip> zip;
  auto anhadir = [&](const QString& nombre) {
    QByteArray bytes = partes.at(nombre);
    if (nombre.endsWith(".xml") || nombre.endsWith(".rels")) {
      bytes = Incluir(bytes, piezas, nombre);
      Comprobar_Xml(bytes, nombre);
    }
    zip.push_back({nombre.toStdString(), bytes.toStdString()});
    partes.erase(nombre);
  };
  anhadir("[Content_Types].xml");
  if (partes.count("_rels/.rels")) anhadir("_rels/.rels");
  while (!partes.empty()) anhadir(partes.begin()->first);
  try {
    Guardar_Zip(argv[1], zip);
  } catch (const Error_Ofimatica& e) {
    Parar(QString::fromStdString(e.what()));
  }
  return 0;
}
