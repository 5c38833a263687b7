// The threshold bar of one measurement of one profile, as the limit editors show it beside the
// limit edits: a raised panel 37 pixels wide and 202 high holding the coloured zones and the black
// markers of its record (Tipo_Barras.h). The user drags a marker with any mouse button, or types
// a limit into an edit bound to the bar; markers, zones and edits follow.
//
//   // One element of the editor's array Barra_CN_DVBT[4], for profile 2:
//   auto* barra = new Barra_Umbral(Barra_CN_DVBT[2], Clase_Barra::Tres, "CN_DVBT", 2, panel);
//   barra->Enlazar_Edit(1, edit_ok);   // Edit_CN_DVBT_OK_2, beside the bar in the same panel
//   barra->Enlazar_Edit(2, edit_ko);
//   barra->Cargar_De_Edits(10, 520);    // Cargar_Barras: markers and edits from the edits' texts
//   connect(barra, &Barra_Umbral::Marca_Movida, ...);  // power sharing after every drag step
//
// Names: the bar's zones and markers get the names of the editors' controls, with the profile
// suffix (none for profile 0, "_1" to "_3"): Verde_CN_DVBT_2, marca1_CN_DVBT_2 on a three-zone
// bar; Rojo1_Nivel_FM, marca3_Nivel_FM_OK_MIN on a five-zone bar. The bar itself is Barra_<Meas>
// with the suffix. The edits keep the names their editor gives them.
//
// The bar works on the record it was given and never copies it: the editor may change the record
// (a power limit shared from another page) and call Refrescar.
//
// The level unit of the five-zone level bars is the program-wide Indice_Unidades, read each time a
// value is shown or read.
#pragma once
#include <QPointer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <span>
#include <variant>

#include "Tipo_Barras.h"

class QLineEdit;

class Barra_Umbral : public QWidget {
  Q_OBJECT

 public:
  static constexpr int Ancho = 37;
  static constexpr int Alto = 202;

  // A three-zone bar (Clase_Barra::Tres, Tres_BER or Tres_HUM) or a five-zone one (Cinco_Nivel or
  // Cinco_Relacion) of measurement `medida` ("CN_DVBT", "Nivel_FM") for profile `perfil` (0..3).
  Barra_Umbral(Tipo_Barra_Tres& registro, Clase_Barra clase, const QString& medida, int perfil,
               QWidget* padre = nullptr);
  Barra_Umbral(Tipo_Barra_Cinco& registro, Clase_Barra clase, const QString& medida, int perfil,
               QWidget* padre = nullptr);
  ~Barra_Umbral() override;

  Clase_Barra Clase() const { return clase_; }
  // The record, for a three-zone or a five-zone bar; null for the other kind.
  Tipo_Barra_Tres* Registro_Tres() const;
  Tipo_Barra_Cinco* Registro_Cinco() const;
  int Numero_Marcas() const { return ::Numero_Marcas(clase_); }
  // Marker k (1 OK and 2 KO on three-zone bars; 1 KO_MAX to 4 KO_MIN on five-zone bars).
  QWidget* Marca(int k) const;

  // Binds the limit edit of marker k: the edit then follows its marker (it must lie in the bar's
  // window; the bar stands at the top edge of the edits' panel, so a Top means the same row in
  // both), takes the key filter of the limit edits (not on a BER bar, whose edits are read-only),
  // and applies its text on Enter and, except on a BER bar, when it loses the focus to another
  // control. Each application emits Texto_Aplicado.
  void Enlazar_Edit(int k, QLineEdit* edit);
  QLineEdit* Edit(int k) const;
  // The bar and the marker an edit is bound to, or null.
  static Barra_Umbral* De_Edit(const QLineEdit* edit, int* k = nullptr);

  // Loads the record from limit values in the bar's unit, in marker order (OK, KO; or KO_MAX,
  // OK_MAX, OK_MIN, KO_MIN) and places markers, zones and the bound edits at the markers' Tops.
  void Cargar(std::span<const int32_t> valores, int32_t minimo, int32_t maximo);
  // The same from the bound edits' texts (levels in the shown unit, BER texts as codes); an edit
  // whose text is no number keeps the value its marker holds.
  void Cargar_De_Edits(int32_t minimo, int32_t maximo);

  // Applies the text of marker k's edit as typed, without emitting Texto_Aplicado: what the
  // savers run over every edit before they read it. The edit then always holds a number.
  void Modificar_Texto(int k);

  // Places markers and zones from the record again, after the editor changed it.
  void Refrescar();

  // Takes the markers and limits of `origen`, a bar of the same kind and range on another page
  // of the profile (limits that pages share): the markers, the zones, the bound edits level with
  // their markers and the edits' texts follow. Nothing is checked or clamped; nothing is emitted.
  void Copiar_Marcas_De(const Barra_Umbral& origen);

 signals:
  // A drag step moved marker k (emitted after every move while a button is held).
  void Marca_Movida(int k);
  // The button that held marker k was released (also after a press without a move).
  void Marca_Soltada(int k);
  // The user applied marker k's edit with Enter or by leaving it.
  void Texto_Aplicado(int k);

 protected:
  void paintEvent(QPaintEvent* e) override;
  bool eventFilter(QObject* objeto, QEvent* e) override;

 private:
  void Construir(const QString& medida, int perfil);
  void Colocar_Edit(int k, int top);
  void Aplicar(int k, const Cambio_Marca& cambio);
  void Arrastrar(int k, int y);
  bool Tecla_En_Edit(int k, QLineEdit* edit, QKeyEvent* e);
  int Marca_De(QObject* objeto) const;
  double Offset() const;

  std::variant<Tipo_Barra_Tres*, Tipo_Barra_Cinco*> registro_;
  Clase_Barra clase_;
  std::array<QWidget*, 4> marcas_{};
  std::array<QWidget*, 5> zonas_{};
  std::array<QPointer<QLineEdit>, 4> edits_{};
  bool arrastrando_ = false;
};
