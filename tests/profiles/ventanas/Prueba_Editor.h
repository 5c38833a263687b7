// What the tests of a limit editor window share: the window made offscreen over the settings
// fixture of the limit tables (in English, the editor's ordered limits and four names in the
// settings), its controls found by name, typing as the user types, and the messages it said.
#pragma once
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QString>
#include <QTest>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Edits_Limites.h"
#include "Entorno_Limites.h"
#include "Limites_En_Vigor.h"
#include "Limites_Ordenados.h"
#include "Tablas_Editores.h"
#include "Esperas_Prueba.h"

template <typename Ventana, Juego_Limites Juego>
class Prueba_Editor : public Prueba_Limites {
 protected:
  static inline const std::array<std::string, Num_Perfiles> Nombres{"TOMA", "CABECERA", "OTRO", "ULTIMO"};

  static const Tablas_Editor& Tablas() { return Juego == Juego_Limites::USA ? Tablas_Norteamericanas() : Tablas_Europeas(); }
  static Tipo_Limites Limites_En_Orden() { return Limites_Ordenados(Tablas()); }
  // The suffix of a profile's control names.
  static std::string Sufijo(int p) { return p > 0 ? "_" + std::to_string(p) : ""; }
  static QString Q(const std::string& t) { return QString::fromStdString(t); }

  // In English, with the editor's ordered limits and the names above in the settings.
  void SetUp() override {
    Prueba_Limites::SetUp();
    Codigo_Idioma = "en";
    Zona_USA = Juego == Juego_Limites::USA;
    Escribir_Configuracion(Limites_En_Orden());
  }
  void TearDown() override {
    ventana.reset();
    Prueba_Limites::TearDown();
  }

  void Escribir_Configuracion(const Tipo_Limites& l, const std::array<std::string, Num_Perfiles>& nombres = Nombres) {
    carpeta.Escribir("Configuracion.ini", Ajustes_Editor(Juego, l, nombres));
  }
  // As the start makes it: the settings completed and the limits of the set in use put in
  // force, then the window built.
  Ventana& Crear() {
    Poner_Limites_Al_Arrancar();
    ventana = std::make_unique<Ventana>(nullptr);
    return *ventana;
  }
  // Shown and active, so that focus moves as the user would move it.
  void Mostrar_Activa() {
    ventana->show();
    ventana->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ventana.get(), Limite_Espera_Ms));
  }
  QLineEdit* E(const std::string& nombre) const {
    QLineEdit* e = ventana->Edit(nombre);
    EXPECT_NE(e, nullptr) << nombre;
    return e;
  }
  std::string T(const std::string& nombre) const {
    const QLineEdit* e = E(nombre);
    return e ? e->text().toStdString() : "<sin edit>";
  }
  template <typename W = QWidget>
  W* Control(const QString& nombre) const {
    W* w = ventana->template findChild<W*>(nombre);
    EXPECT_NE(w, nullptr) << nombre.toStdString();
    return w;
  }
  // Types a limit into an edit and presses Enter, as the user does.
  static void Teclear_Intro(QLineEdit* e, const char* texto) {
    e->clear();
    QTest::keyClicks(e, texto);
    QTest::keyClick(e, Qt::Key_Return);
  }
  std::vector<std::string> Mensajes() const {
    std::vector<std::string> m;
    for (const Llamada_Dialogo& l : Guion.Llamadas()) m.push_back(l.texto);
    return m;
  }
  // Every limit edit's text, by name.
  std::map<std::string, std::string> Textos_Edits() const {
    std::map<std::string, std::string> t;
    Textos_De_Los_Edits(Juego, Limites_Configuracion,
                        [&](const std::string& edit, const std::string&) { t[edit] = T(edit); });
    return t;
  }

  std::unique_ptr<Ventana> ventana;
};
