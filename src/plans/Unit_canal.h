// The channel dialog: name, frequency, powering and bandwidth of a channel to add or to edit,
// checked against the limits of the band. Made once and reused: it remembers the powering and
// bandwidth last accepted in each band for the next new channel.
//
// The caller sets Banda, prepares Combo_Alimentacion, sets Frecuencia_Primer_Canal for a
// satellite plan, fills or clears the three fields, sets Editando, calls Mostrar and, after OK,
// reads the fields (the readers below give them in the store's units).
#pragma once
#include <QDialog>
#include <cstdint>
#include <optional>
#include <string>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class TVentana_Canal : public QDialog {
  Q_OBJECT
 public:
  explicit TVentana_Canal(QWidget* Owner = nullptr);
  ~TVentana_Canal() override;

  int Banda = 0;              // 0 terrestrial, 1 satellite
  int Frecuencia_Minima = 0;  // kHz
  int Frecuencia_Maxima = 0;  // kHz
  int BW_Minimo = 0;          // hundredths of MHz
  int BW_Maximo = 0;          // hundredths of MHz
  bool Banda_C = false;
  int Alimentacion_Terrestre = 0;  // powering-list positions last accepted
  int Alimentacion_Satelite = 0;
  int BW_Terrestre = 80;   // bandwidths last accepted, tenths of MHz
  int BW_Satelite = 320;
  uint32_t Frecuencia_Primer_Canal = 0;  // kHz, 0 for an empty plan
  bool Editando = false;

  // Shows the dialog modally over its owner; true after OK.
  bool Mostrar();

  // What the dialog does as it is shown: the limits of the band and, for a new channel, the
  // powering and bandwidth last accepted.
  void FormShow();
  void BitBtn1Click();  // OK
  void BitBtn2Click();  // Cancel
  // Each true when its field is acceptable; otherwise it shows why (and a value out of range is
  // replaced by the limit it crossed).
  bool Corrige_Frecuencia();
  bool Corrige_BW();
  bool Corrige_Nombre();
  bool Corrige_Alimentacion();

  // The accepted fields in the store's units: frequency and bandwidth in kHz, cut toward zero
  // from the typed decimals; the name as typed; the chosen powering-list position.
  uint32_t Frecuencia_kHz() const;
  uint16_t Ancho_Banda_kHz() const;
  std::string Nombre() const;
  int Posicion_Alimentacion() const;

  QFrame* Shape1;
  QLabel *Label_Canal, *Label_Nombre, *Label_Frecuencia, *Label_Alimentacion, *Label_BW;
  QLineEdit *Edit_Nombre, *Edit_Frecuencia, *Edit_BW;
  QComboBox* Combo_Alimentacion;
  QPushButton *BitBtn1, *BitBtn2;

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

 private:
  // A field's value scaled by 10^decimales, or its empty-field message and no value.
  std::optional<int64_t> Leer_Valor(const QLineEdit* campo, int decimales,
                                    const std::string& vacio) const;
  // True inside the limits; otherwise the message with the crossed limit, which the field takes.
  bool Dentro_De_Limites(QLineEdit* campo, int64_t valor, int minimo, int maximo, int decimales,
                         const std::string& mayor, const std::string& menor, const char* separador);

  struct Textos {
    std::string Falta_Frecuencia, Frecuencia_Mayor, Frecuencia_Menor;
    std::string Falta_BW, BW_Mayor, BW_Menor;
    std::string Falta_Nombre, Alimentacion_Incorrecta;
  } textos_;
};

// The powering lists of the dialog: on the satellite band its five choices (position i is the
// code i up to 2, i + 2 above); on the terrestrial band every powering text by its code.
void Llenar_Alimentacion_Satelite(QComboBox* combo);
void Llenar_Alimentacion_Terrestre(QComboBox* combo);
int Codigo_Alimentacion_Satelite(int posicion);
int Posicion_Alimentacion_Satelite(int codigo);  // 0 for a code the list cannot show

// The dialog of the program, made at start-up; made on first use when nothing made it.
extern TVentana_Canal* Ventana_Canal;
TVentana_Canal& Dialogo_Canal(QWidget* dueno);
