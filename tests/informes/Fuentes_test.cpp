// The report windows' fonts by language: the choosers and the progress window follow the
// language; the settings dialog and the guide keep the design font.
#include <QWidget>
#include <memory>
#include <vector>

#include "../app/Carpeta_Prueba.h"
#include "Aspecto.h"
#include "Comun_Informes.h"
#include "Unit_guia_ict.h"
#include "Unit_ict.h"
#include "Unit_informes.h"
#include "Unit_informes_graficas.h"
#include "Unit_word_progress.h"

namespace {

using Fuentes_Informes = Carpeta_Prueba;

// Each language builds the five windows afresh, so each window's font is the one chosen at
// construction under the Codigo_Idioma just set.
TEST_F(Fuentes_Informes, FamiliaPorIdioma) {
  // Russian comes first, so the Spanish pass also checks that nothing stays Cyrillic once the
  // language is set back.
  for (const char* idioma : {"ru", "es"}) {
    Codigo_Idioma = idioma;
    const bool ruso = Codigo_Idioma == "ru";
    // The unique_ptr vectors own the windows and delete them at the end of each pass.
    std::vector<std::unique_ptr<QWidget>> siguen_idioma;
    siguen_idioma.emplace_back(new TVentana_Informes);
    siguen_idioma.emplace_back(new TVentana_InformesGraficas);
    siguen_idioma.emplace_back(new TVentanaInforme);
    std::vector<std::unique_ptr<QWidget>> de_diseno;
    de_diseno.emplace_back(new TVentana_ICT);
    de_diseno.emplace_back(new TForm1);
    // Every descendant widget is checked, not only the window; the message names the language,
    // window and widget that failed.
    for (auto& ventana : siguen_idioma)
      for (QWidget* w : ventana->findChildren<QWidget*>())
        EXPECT_EQ(w->font().family(), ruso ? Familia_Cirilica : Familia_Occidental)
            << idioma << " " << ventana->objectName().toStdString() << " " << w->objectName().toStdString();
    // These windows expect the western family even in the Russian pass.
    for (auto& ventana : de_diseno)
      for (QWidget* w : ventana->findChildren<QWidget*>())
        EXPECT_EQ(w->font().family(), Familia_Occidental)
            << idioma << " " << ventana->objectName().toStdString() << " " << w->objectName().toStdString();
  }
}

}  // namespace
