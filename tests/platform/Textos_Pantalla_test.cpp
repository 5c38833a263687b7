/*
 * Checks that A_Pantalla and De_Pantalla convert between code-page bytes and screen text as the
 * system's iconv does, following Codigo_Idioma when no page is given. Paths go through their own
 * pair, which reads file names as UTF-8.
 */
#include "Textos_Pantalla.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include "Globales.h"

namespace {

// The system's own conversion of one byte, or an empty text where it has none.
QString Segun_Iconv(const char* pagina, unsigned char byte) {
  iconv_t cd = iconv_open("UTF-8", pagina);
  if (cd == iconv_t(-1)) return {};
  char entrada[1] = {char(byte)}, salida[8];
  char *pe = entrada, *ps = salida;
  size_t ne = 1, ns = sizeof salida;
  // An invalid or undefined byte makes iconv return size_t(-1), so that byte comes back empty and
  // is skipped.
  size_t r = iconv(cd, &pe, &ne, &ps, &ns);
  iconv_close(cd);
  if (r == size_t(-1)) return {};
  return QString::fromUtf8(salida, ps - salida);
}

std::string Todos_Los_Bytes() {
  std::string t;
  for (int b = 0; b < 256; ++b) t.push_back(char(b));
  return t;
}

TEST(Textos_Pantalla, TablasComoLasDelSistema) {
  struct {
    const char* nombre;
    Pagina_Codigos pagina;
  } paginas[] = {{"CP1252", Pagina_Codigos::Windows1252}, {"CP1251", Pagina_Codigos::Windows1251}};
  for (const auto& p : paginas) {
    int comparados = 0;
    for (int b = 1; b < 256; ++b) {
      QString sistema = Segun_Iconv(p.nombre, b);
      if (sistema.isEmpty()) continue;  // bytes the code page leaves undefined
      ++comparados;
      EXPECT_EQ(A_Pantalla(std::string(1, char(b)), p.pagina), sistema) << p.nombre << " " << b;
    }
    // The floor of 250 out of 255 leaves room for the few bytes a page leaves undefined.
    EXPECT_GE(comparados, 250) << p.nombre;
    // Every byte survives the round trip, the undefined ones included.
    EXPECT_EQ(De_Pantalla(A_Pantalla(Todos_Los_Bytes(), p.pagina), p.pagina), Todos_Los_Bytes());
  }
}

TEST(Textos_Pantalla, SegunElIdiomaYSinEquivalente) {
  Codigo_Idioma = "es";
  EXPECT_EQ(A_Pantalla("Configuraci\xF3n"), QString::fromUtf8("Configuración"));
  EXPECT_EQ(De_Pantalla(QString::fromUtf8("Señal €")), "Se\xF1" "al \x80");
  // Each character without an equivalent becomes one "?": "日本" gives two, and the emoji gives one
  // although it takes two QString units.
  EXPECT_EQ(De_Pantalla(QString::fromUtf8("Привет 日本 😀")), "?????? ?? ?");
  Codigo_Idioma = "ru";
  EXPECT_EQ(A_Pantalla("\xCF\xF0\xE8\xE2\xE5\xF2 \xB9"), QString::fromUtf8("Привет №"));
  EXPECT_EQ(De_Pantalla(QString::fromUtf8("Привет é")), "\xCF\xF0\xE8\xE2\xE5\xF2 ?");
  // The language is a global, so it is cleared to keep it from leaking into later tests.
  Codigo_Idioma.clear();
}

TEST(Textos_Pantalla, RutasEnBytesDelSistema) {
  // "ó" is C3 B3 in UTF-8, not the single code-page byte F3.
  std::string ruta = "/tmp/Configuraci\xC3\xB3n.ini";  // UTF-8 on disk
  EXPECT_EQ(Ruta_A_Pantalla(ruta), QString::fromUtf8("/tmp/Configuración.ini"));
  EXPECT_EQ(Ruta_De_Pantalla(Ruta_A_Pantalla(ruta)), ruta);
}

}  // namespace
