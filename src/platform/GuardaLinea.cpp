#include "GuardaLinea.h"

#include <QByteArray>
#include <QString>

#include "Textos_Pantalla.h"

void GuardaLinea(const std::string& texto, std::ostream& fichero, int tabuladores) {
  for (int i = 0; i < tabuladores; ++i) fichero.put('\t');
  const QByteArray utf8 = A_Pantalla(texto).toUtf8();
  fichero.write(utf8.constData(), utf8.size());
  // Written out rather than left to a text-mode stream: the files are read on Windows too.
  fichero.write("\r\n", 2);
}
