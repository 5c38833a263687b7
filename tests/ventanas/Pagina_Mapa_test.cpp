// The map page's settings and the title's escaping.
#include "Pagina_Mapa.h"

#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>

#include "Globales.h"

namespace {

TEST(Pagina_Mapa, ElTituloSeEscapaDentroDeLaCadena) {
  struct Caso {
    QString texto;
    QString escapado;
  } casos[] = {
      {QStringLiteral("PORTAL 1 Toma 3"), QStringLiteral("PORTAL 1 Toma 3")},
      {QString::fromUtf8("A\xC3\xB1o \xC3\x89"), QString::fromUtf8("A\xC3\xB1o \xC3\x89")},
      {QStringLiteral("a\"b'c\\d"), QStringLiteral("a\\\"b\\'c\\\\d")},
      {QStringLiteral("</script><script>alert(1)</script>"),
       QStringLiteral("\\u003C/script\\u003E\\u003Cscript\\u003Ealert(1)\\u003C/script\\u003E")},
      {QStringLiteral("x&amp;y"), QStringLiteral("x\\u0026amp;y")},
      {QStringLiteral("uno\ndos\r\t") + QChar(0x7F), QStringLiteral("uno\\u000Ados\\u000D\\u0009\\u007F")},
      {QStringLiteral("a") + QChar(0x2028) + QStringLiteral("b") + QChar(0x2029),
       QStringLiteral("a\\u2028b\\u2029")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto.toStdString());
    EXPECT_EQ(Escapar_JavaScript(c.texto), c.escapado);
  }
  // In the program's code page and back.
  Codigo_Idioma = "es";
  // The code page follows Codigo_Idioma, so it is set first; the byte 0xF1 comes back as it went
  // in and only the quotes gain a backslash.
  EXPECT_EQ(Cadena_JavaScript("Se\xF1" "al \"1\""), "Se\xF1" "al \\\"1\\\"");
}

TEST(Pagina_Mapa, ServidorYClaveDeLosAjustes) {
  QTemporaryDir carpeta;
  ASSERT_TRUE(carpeta.isValid());
  // Each case's settings file goes into the temporary folder, which is deleted when carpeta goes
  // out of scope.
  Fichero_Configuracion = carpeta.path().toStdString() + "/Configuracion.ini";
  struct Caso {
    const char* seccion;
    const char* direccion;
  } casos[] = {
      {"", "https://maps.googleapis.com/maps/api/js?v=3.21&sensor=false"},
      {"[Mapa]\r\nServidor=mapas.example.org:8443\r\nClave=AbC-12_x.~\r\n",
       "https://mapas.example.org:8443/maps/api/js?v=3.21&sensor=false&key=AbC-12_x.~"},
      // A key is percent-encoded; a host that is not a host name keeps the default.
      {"[Mapa]\r\nClave=a b&c\"d\r\n",
       "https://maps.googleapis.com/maps/api/js?v=3.21&sensor=false&key=a%20b%26c%22d"},
      {"[Mapa]\r\nServidor=evil.org/x\"><script>\r\n",
       "https://maps.googleapis.com/maps/api/js?v=3.21&sensor=false"},
      {"[Mapa]\r\nServidor=-a.org\r\n", "https://maps.googleapis.com/maps/api/js?v=3.21&sensor=false"},
      {"[Mapa]\r\nServidor=user@host\r\n", "https://maps.googleapis.com/maps/api/js?v=3.21&sensor=false"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.seccion);
    // The temporary stream truncates the previous case's file and closes at the end of this
    // statement, so the settings are on disk before they are read; an empty section gives the
    // default server without a key.
    std::ofstream(Fichero_Configuracion, std::ios::binary) << c.seccion;
    EXPECT_EQ(Direccion_Script_Mapa(Leer_Ajustes_Mapa()), c.direccion);
    const std::vector<std::string> lineas = Lineas_Pagina_Mapa("1.000000", "2.000000", "T", Leer_Ajustes_Mapa());
    ASSERT_EQ(lineas.size(), 27u);
    // The page is expected to have 27 lines, and its seventh line loads the map script from
    // exactly the address built above.
    EXPECT_EQ(lineas[6], std::string("<script type=\"text/javascript\" src=\"") + c.direccion + "\"></script>");
  }
  // Cleared so that later tests do not read a path whose folder is about to be removed.
  Fichero_Configuracion.clear();
}

}  // namespace
