// What a limit editor's pages must hold, as its design gives them, and the check of a built
// window against it: every profile's inner page control with its nine pages in order, their tab
// captions and sheet names, and on each page its measurement panels in reading order with their
// captions, edits (BER edits read-only), markers and zones.
#pragma once
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTabWidget>
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "Ventana_Editor_Limites.h"

struct Medida_Esperada {
  const char* meas;
  const char* titulo;  // on profile 0; the other profiles differ only where given
  const char* titulo_perfiles = nullptr;
};
struct Pagina_Esperada {
  const char* titulo;
  std::array<const char*, 4> hojas;
  std::vector<Medida_Esperada> medidas;
};

// The number of value edits found, and of them BER edits.
inline std::pair<int, int> Comprobar_Paginas(const Ventana_Editor_Limites& v, const std::vector<Pagina_Esperada>& paginas,
                                             int pagina_inicial) {
  auto q = [](const std::string& t) { return QString::fromStdString(t); };
  int edits = 0, edits_ber = 0;
  for (int p = 0; p < 4; ++p) {
    const std::string s = p > 0 ? "_" + std::to_string(p) : "";
    auto* control = v.findChild<QTabWidget*>(q("ControlBarras" + s));
    EXPECT_NE(control, nullptr) << p;
    if (!control || control->count() != int(paginas.size())) {
      ADD_FAILURE() << "perfil " << p;
      continue;
    }
    EXPECT_EQ(control->currentIndex(), pagina_inicial);
    for (int k = 0; k < control->count(); ++k) {
      const Pagina_Esperada& pagina = paginas[size_t(k)];
      SCOPED_TRACE("perfil " + std::to_string(p) + ", pagina " + pagina.titulo);
      EXPECT_EQ(control->tabText(k).toStdString(), pagina.titulo);
      QWidget* hoja = control->widget(k);
      EXPECT_EQ(hoja->objectName().toStdString(), pagina.hojas[size_t(p)]);
      // The panels on the page, in reading order.
      std::vector<QWidget*> paneles;
      for (QWidget* w : hoja->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->objectName().startsWith("Panel_")) paneles.push_back(w);
      std::sort(paneles.begin(), paneles.end(),
                [](QWidget* a, QWidget* b) { return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x()); });
      if (paneles.size() != pagina.medidas.size()) {
        ADD_FAILURE() << paneles.size() << " paneles";
        continue;
      }
      for (size_t i = 0; i < paneles.size(); ++i) {
        const Medida_Esperada& m = pagina.medidas[i];
        const std::string meas = m.meas;
        SCOPED_TRACE(meas);
        EXPECT_EQ(paneles[i]->objectName().toStdString(), "Panel_" + meas + s);
        EXPECT_EQ(v.Titulo_Medida(meas, p)->text().toStdString(), p > 0 && m.titulo_perfiles ? m.titulo_perfiles : m.titulo);
        const bool cinco = meas.starts_with("Nivel") || meas.starts_with("Potencia") || meas.starts_with("VA");
        const bool ber = meas.find("BER") != std::string::npos;
        std::vector<std::string> limites = cinco ? std::vector<std::string>{"KO_MIN", "OK_MIN", "OK_MAX", "KO_MAX"}
                                                 : std::vector<std::string>{"OK", "KO"};
        for (const std::string& l : limites) {
          auto* e = paneles[i]->findChild<QLineEdit*>(q("Edit_" + meas + "_" + l + s));
          EXPECT_NE(e, nullptr) << l;
          if (!e) continue;
          EXPECT_EQ(e->isReadOnly(), ber);
          ++edits;
          edits_ber += ber;
        }
        std::vector<std::string> marcas =
            cinco ? std::vector<std::string>{"marca1_" + meas + "_KO_MAX", "marca2_" + meas + "_OK_MAX",
                                             "marca3_" + meas + "_OK_MIN", "marca4_" + meas + "_KO_MIN",
                                             "Rojo1_" + meas,  "Amarillo1_" + meas, "Verde_" + meas,
                                             "Amarillo2_" + meas, "Rojo2_" + meas}
                  : std::vector<std::string>{"marca1_" + meas, "marca2_" + meas, "Verde_" + meas, "Amarillo_" + meas,
                                             "Rojo_" + meas};
        for (const std::string& n : marcas) EXPECT_NE(paneles[i]->findChild<QWidget*>(q(n + s)), nullptr) << n;
      }
    }
  }
  return {edits, edits_ber};
}
