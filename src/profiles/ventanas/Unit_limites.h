// The European limit editor ("Quality Parameter Profiles..."): the four profiles for analogue
// terrestrial and satellite TV, FM, DVB-T, DVB-C, DVB-S, DVB-S2, DVB-T2 and CTB/CSO/HUM.
//
// Created hidden at start, after the limits of the region in use are in force, and kept for the
// whole run; the main window's limits action shows it, modeless, when the North-American
// flag is clear. It stays on top of the program's windows, and the interface switch greys it
// while a meter operation runs. Beyond the shared editor window (Ventana_Editor_Limites.h) it has
// the DVB-C information boxes and sets its fonts by language.
#pragma once
#include <QFrame>
#include <array>

#include "Ventana_Editor_Limites.h"

class QPlainTextEdit;

class TVentana_Limites : public Ventana_Editor_Limites {
  Q_OBJECT

 public:
  static constexpr int Ancho = 717;
  static constexpr int Alto = 940;

  explicit TVentana_Limites(Perfiles_Medidor* perfiles, QWidget* Owner = nullptr);

  void ComboBox_Unidades2Change(int indice) { Cambiar_Unidades(indice); }
  // The DVB-C information toggle of the profile whose digit ends the sender's name (Label_Info_,
  // Shape_Info_ or Panel_Info_ followed by 0..3): shows or hides its box, "more info" / "hide info".
  void Label_Info_0Click(const QObject* sender);

  // The DVB-C information boxes, by profile.
  std::array<QFrame*, 4> Panel_DVBC{};
  std::array<QFrame*, 4> Panel_Info{};
  std::array<QLabel*, 4> Label_Info{};
  std::array<QWidget*, 4> Shape_Info{};
  std::array<QWidget*, 4> Mas{};
  std::array<QWidget*, 4> Menos{};
  std::array<QLabel*, 4> Label_256QAM{};          // Label_0..Label_3
  std::array<QPlainTextEdit*, 4> Memo_Notas{};    // Memo2, Memo5, Memo8, Memo11
  std::array<QPlainTextEdit*, 4> Memo_CN{};       // Memo_0_0..Memo_0_3
  std::array<QPlainTextEdit*, 4> Memo_MER{};      // Memo_1_0..Memo_1_3

 protected:
  bool eventFilter(QObject* objeto, QEvent* e) override;

 private:
  void Construir_Info_DVBC(int perfil);

  std::string mas_info_;
  std::string ocultar_info_;
};

extern TVentana_Limites* Ventana_Limites;
