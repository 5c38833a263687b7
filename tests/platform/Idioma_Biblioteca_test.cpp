#include "Idioma_Biblioteca.h"

#include <gtest/gtest.h>

#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <memory>

#include "Carpeta_Prueba.h"

namespace {

TEST(Idioma_Biblioteca, LocaleDelIdiomaElegidoConElPaisDelEscritorioSiHablaLoMismo) {
  struct Caso {
    const char* codigo;
    const char* escritorio;
    const char* locale;
  };
  const Caso casos[] = {
      {"es", "C", "es_ES"},     {"es", "en_US", "es_ES"}, {"es", "es_MX", "es_MX"},
      {"en", "es_ES", "en_US"}, {"en", "en_GB", "en_GB"}, {"ru", "de_DE", "ru_RU"},
      {"pt", "pt_PT", "pt_PT"}, {"xx", "es_ES", "en_US"}, {"", "C", "en_US"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.codigo) + " on " + c.escritorio);
    EXPECT_EQ(Locale_Interfaz(c.codigo, QLocale(QString::fromLatin1(c.escritorio))).name(),
              QString::fromLatin1(c.locale));
  }
}

// What the toolkit says of itself: a question's Yes and an edit field's Copy.
struct Palabras {
  QString si, copiar;
};
Palabras Palabras_Biblioteca() {
  QMessageBox caja(QMessageBox::Question, "t", "x", QMessageBox::Yes | QMessageBox::No);
  QLineEdit campo;
  std::unique_ptr<QMenu> menu(campo.createStandardContextMenu());
  Palabras p{caja.button(QMessageBox::Yes)->text(), {}};
  // The entry's text is its caption, a tab and its shortcut.
  for (const QAction* a : menu->actions())
    if (a->text().startsWith("&Cop")) p.copiar = a->text().section('\t', 0, 0);
  return p;
}

// The log's lines about translations (the platform may log other things meanwhile).
std::vector<std::string> Mensajes;
void Anotar(QtMsgType, const QMessageLogContext&, const QString& texto) {
  if (texto.contains("translation")) Mensajes.push_back(texto.toStdString());
}

// Without Qt's translations the program goes on in English in the chosen locale, and the log says
// so once; with them the toolkit speaks the language, and English again takes them away.
TEST(Idioma_Biblioteca, SinTraduccionSigueEnInglesYLoDiceUnaVez) {
  Carpeta_Prueba vacia;
  const QString sin_traducciones = QString::fromStdString(vacia.Ruta());
  Mensajes.clear();
  const QtMessageHandler anterior = qInstallMessageHandler(Anotar);
  Poner_Idioma_Biblioteca("es", sin_traducciones);
  Poner_Idioma_Biblioteca("es", sin_traducciones);
  const Palabras sin = Palabras_Biblioteca();
  const QLocale locale_sin;
  Poner_Idioma_Biblioteca("es", QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  const Palabras con = Palabras_Biblioteca();
  Poner_Idioma_Biblioteca("en", QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  const Palabras ingles = Palabras_Biblioteca();
  const QLocale locale_ingles;
  qInstallMessageHandler(anterior);
  QLocale::setDefault(QLocale::system());

  ASSERT_EQ(Mensajes.size(), 1u) << ::testing::PrintToString(Mensajes);
  EXPECT_NE(Mensajes[0].find("es_ES"), std::string::npos) << Mensajes[0];
  EXPECT_NE(Mensajes[0].find(vacia.Ruta()), std::string::npos) << Mensajes[0];
  EXPECT_EQ(locale_sin.language(), QLocale::Spanish);
  EXPECT_EQ(sin.si, "&Yes");
  EXPECT_EQ(sin.copiar, "&Copy");
  EXPECT_EQ(con.si, QString::fromUtf8("&Sí"));
  EXPECT_EQ(con.copiar, "&Copiar");
  EXPECT_EQ(locale_ingles.language(), QLocale::English);
  EXPECT_EQ(ingles.si, "&Yes");
  EXPECT_EQ(ingles.copiar, "&Copy");
}

}  // namespace
