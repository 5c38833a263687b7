// The North-American limit editor ("Quality Parameter Profiles..."): the four profiles for
// analogue terrestrial and satellite TV, FM, QAM cable, ATSC, DVBS/DSS, DVB-S2, 8PSK and
// CTB/CSO/HUM.
//
// Created hidden at start after the European editor, without touching the limits in force, and
// kept for the whole run; the main window's
// limits action shows it, modeless, when the North-American flag is set. An ordinary window:
// not on top, never greyed by the interface switch (the meter operations themselves refuse to
// nest). Beyond the shared editor window (Ventana_Editor_Limites.h) it has the QAM and 8PSK notes
// with their information boxes, in English whatever the language; its texts are used as the
// language file holds them, and its fonts stay as designed.
#pragma once
#include <QFrame>
#include <array>

#include "Boton_Info.h"
#include "Ventana_Editor_Limites.h"

class QPlainTextEdit;

class TVentana_Limites_USA : public Ventana_Editor_Limites {
  Q_OBJECT

 public:
  static constexpr int Ancho = 689;
  static constexpr int Alto = 961;

  explicit TVentana_Limites_USA(Perfiles_Medidor* perfiles, QWidget* Owner = nullptr);

  void ComboBox_UnidadesChange(int indice) { Cambiar_Unidades(indice); }
  // The QAM information toggle: the profile is the digit that ends the sender's name (the panel's
  // or label's for a click, the circle's or a line's for a mouse-up).
  void Panel_Info_1Click(const QObject* sender);
  void Shape_Info_1MouseUp(const QObject* sender);
  // The 8PSK information toggle, likewise.
  void Panel_InfoPSK_0Click(const QObject* sender);
  void Shape_InfoPSK_0MouseUp(const QObject* sender);

  // The information buttons and boxes, by profile.
  std::array<Boton_Info, 4> Info_QAM{};    // Panel_Info_<d>, Shape_Info_<d>, Mas_<d>, Menos_<d>, Label_Info_<d>
  std::array<QPlainTextEdit*, 4> Memo{};   // Memo_0..Memo_3
  std::array<Boton_Info, 4> Info_PSK{};    // Panel_InfoPSK_<d>, ...
  std::array<QPlainTextEdit*, 4> MemoPSK{};  // MemoPSK_0..MemoPSK_3

 protected:
  bool eventFilter(QObject* objeto, QEvent* e) override;

 private:
  void Construir_Info(int perfil, bool psk);
  void Alternar(int perfil, bool psk);
};

extern TVentana_Limites_USA* Ventana_Limites_USA;
