/*
 * Sets Qt's default locale and installs Qt's translators for the interface language, keeping what
 * is installed in one process-wide record so that a call for another language or folder removes
 * the old translators first.
 */
#include "Idioma_Biblioteca.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QStringList>
#include <QTranslator>
#include <QtDebug>
#include <vector>

namespace {

// Qt's catalogs the program meets: "qt" brings the base library's (buttons, dialogs, edit menus),
// "qtwebengine" the map view's menu.
constexpr const char* Catalogos[] = {"qt", "qtwebengine"};

struct Idioma_En_Vigor {
  bool puesto = false;
  std::string codigo;
  QString carpeta;
  // Owned by the application, so that none outlives it.
  std::vector<QPointer<QTranslator>> traducciones;
};

Idioma_En_Vigor& En_Vigor() {
  static Idioma_En_Vigor en_vigor;
  return en_vigor;
}

void Quitar_Traducciones(Idioma_En_Vigor& en_vigor) {
  // QPointer gives null for a translator already destroyed, and deleting null does nothing.
  for (const QPointer<QTranslator>& t : en_vigor.traducciones) delete t.data();
  en_vigor.traducciones.clear();
}

}  // namespace

QLocale Locale_Interfaz(const std::string& codigo_idioma, const QLocale& escritorio) {
  const QLocale elegido(QString::fromStdString(codigo_idioma));
  // A code QLocale cannot parse gives the C locale, which is turned into English.
  if (elegido.language() == QLocale::C) return QLocale(QLocale::English);
  // The desktop's script and territory are kept, so "es" on a Mexican Spanish desktop keeps
  // Mexican formats.
  if (escritorio.language() == elegido.language())
    return QLocale(escritorio.language(), escritorio.script(), escritorio.territory());
  return elegido;
}

void Poner_Idioma_Biblioteca(const std::string& codigo_idioma) {
  Poner_Idioma_Biblioteca(codigo_idioma, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

void Poner_Idioma_Biblioteca(const std::string& codigo_idioma, const QString& carpeta) {
  Idioma_En_Vigor& en_vigor = En_Vigor();
  // Same code and folder as in force: nothing is removed or loaded again.
  if (en_vigor.puesto && en_vigor.codigo == codigo_idioma && en_vigor.carpeta == carpeta) return;
  Quitar_Traducciones(en_vigor);
  // Recorded before loading, so a repeated call after a failed load returns early and the warning
  // is logged once per language and folder.
  en_vigor = {true, codigo_idioma, carpeta, {}};

  const QLocale locale = Locale_Interfaz(codigo_idioma, QLocale::system());
  QLocale::setDefault(locale);
  // The toolkit's own words are English.
  if (locale.language() == QLocale::English) return;

  QStringList ausentes;
  for (const char* catalogo : Catalogos) {
    // Parented to the application so it is freed with it; deleted here when it cannot be loaded or
    // installed.
    auto* traduccion = new QTranslator(QCoreApplication::instance());
    if (traduccion->load(locale, QString::fromLatin1(catalogo), QStringLiteral("_"), carpeta) &&
        QCoreApplication::installTranslator(traduccion)) {
      en_vigor.traducciones.emplace_back(traduccion);
    } else {
      delete traduccion;
      ausentes << QString::fromLatin1(catalogo);
    }
  }
  if (!ausentes.isEmpty())
    qWarning().noquote()
        << QStringLiteral("No Qt translation (%1) for %2 in %3: the toolkit's own words stay in English")
               .arg(ausentes.join(QStringLiteral(", ")), locale.name(), carpeta);
}
