/*
 * Builds and runs the channel dialog. The constructor lays out the fields and registers the first
 * instance in Ventana_Canal. FormShow runs when the program shows the dialog: it takes the band's
 * limits and, for a new channel, the last accepted powering and bandwidth. OK runs the four checks
 * in order before accepting. The checks read the typed text scaled to integers, warn about bad
 * values and clamp out-of-range ones to the crossed limit, and the readers give the accepted
 * values in kHz. The powering helpers translate between satellite list positions and powering
 * codes.
 */
#include "Unit_canal.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "Aspecto.h"
#include "Campos_Dialogos.h"
#include "Comun_Dialogos.h"
#include "Estructurasdatos.h"
#include "Idioma.h"
#include "Numeros.h"
#include "Textos_Pantalla.h"

// Set by the first constructor and cleared by its destructor; Dialogo_Canal makes a dialog when it
// is null.
TVentana_Canal* Ventana_Canal = nullptr;

namespace {
// Most characters the name field takes, given to Preparar_Nombre.
constexpr int Max_Nombre_Canal = 8;
constexpr int Decimales_Frecuencia = 2;  // typed MHz
// Typed decimals of the bandwidth, in MHz.
constexpr int Decimales_BW = 1;

// Below this frequency (kHz) a universal LNB receives the channel in its low band only, so the
// supply must come without the 22 kHz tone.
constexpr int64_t Inicio_Solape_Ku = 11500000;

// The text for the program's language, with the English as default, converted for the screen.
QString Texto(const char* espanol, const char* ingles) {
  return A_Pantalla(Texto_Idioma(espanol, ingles));
}
// The field's text converted back from screen form; every reader below goes through it.
std::string Texto_De(const QLineEdit* e) { return De_Pantalla(e->text()); }
}  // namespace

void Llenar_Alimentacion_Satelite(QComboBox* combo) {
  combo->clear();
  // Codes 3 and 4 are left out, so from position 3 on the code is the position plus 2.
  // Codigo_Alimentacion_Satelite and Posicion_Alimentacion_Satelite follow this mapping.
  for (int codigo : {0, 1, 2, 5, 6}) combo->addItem(QString::fromLatin1(Alimentacion[codigo]));
}

void Llenar_Alimentacion_Terrestre(QComboBox* combo) {
  combo->clear();
  // Here the position equals the code, one item per entry of Alimentacion.
  for (std::string_view t : Alimentacion) combo->addItem(QString::fromLatin1(t.data(), t.size()));
}

// Example: position 3 gives code 5 and position 4 gives code 6; positions 0 to 2 are the codes
// themselves.
int Codigo_Alimentacion_Satelite(int posicion) { return posicion > 2 ? posicion + 2 : posicion; }

int Posicion_Alimentacion_Satelite(int codigo) {
  // Code 5 gives position 3 and code 6 gives position 4. A result outside the five positions, such
  // as from a negative code or from 7, falls back to position 0.
  const int posicion = codigo > 3 ? codigo - 2 : codigo;
  return posicion >= 0 && posicion <= 4 ? posicion : 0;
}

TVentana_Canal::TVentana_Canal(QWidget* Owner) : QDialog(Owner) {
  setObjectName("Ventana_Canal");
  Shape1 = Preparar_Dialogo(this, 330, 250);
  const QString titulo = Texto("Datos canal", "Channel info");
  setWindowTitle(titulo);
  Label_Canal = Nombrado(new QLabel(titulo, this), "Label_Canal");
  Label_Canal->setGeometry(20, 16, 290, 22);
  QFont grande = Label_Canal->font();
  grande.setBold(true);
  Label_Canal->setFont(grande);

  auto fila = [this](QLabel*& rotulo, const char* nombre_rotulo, const QString& texto, int y) {
    rotulo = Nombrado(new QLabel(texto, this), nombre_rotulo);
    rotulo->setGeometry(20, y + 2, 130, 22);
  };
  fila(Label_Nombre, "Label_Nombre", Texto("Nombre", "Name"), 50);
  Edit_Nombre = Nombrado(new QLineEdit(this), "Edit_Nombre");
  Edit_Nombre->setGeometry(160, 50, 140, 24);
  Preparar_Nombre(Edit_Nombre, Max_Nombre_Canal);
  fila(Label_Frecuencia, "Label_Frecuencia",
       Texto("Frecuencia", "Frecuency") + QStringLiteral(" (MHz)"), 84);
  Edit_Frecuencia = Nombrado(new QLineEdit(this), "Edit_Frecuencia");
  Edit_Frecuencia->setGeometry(160, 84, 140, 24);
  fila(Label_Alimentacion, "Label_Alimentacion", Texto("Alimentaci\xF3n", "Powering"), 118);
  Combo_Alimentacion = Nombrado(new QComboBox(this), "Combo_Alimentacion");
  Combo_Alimentacion->setGeometry(160, 118, 140, 24);
  // A fixed six-item list; the caller refills the combo for the band before Mostrar.
  for (const char* t : {"Off", "13V", "18V", "24V", "13V + 22KHz", "18V + 22KHz"})
    Combo_Alimentacion->addItem(QString::fromLatin1(t));
  fila(Label_BW, "Label_BW", QStringLiteral("BW:"), 152);
  Edit_BW = Nombrado(new QLineEdit(this), "Edit_BW");
  Edit_BW->setGeometry(160, 152, 140, 24);
  // Keys typed into the three text fields pass through eventFilter, which keeps out characters the
  // field cannot take.
  for (QLineEdit* e : {Edit_Nombre, Edit_Frecuencia, Edit_BW}) e->installEventFilter(this);

  BitBtn1 = Nombrado(new QPushButton(Texto("Aceptar", "Ok"), this), "BitBtn1");
  BitBtn1->setGeometry(50, 198, 100, 30);
  BitBtn1->setDefault(true);
  BitBtn2 = Nombrado(new QPushButton(Texto("Cancelar", "Cancel"), this), "BitBtn2");
  BitBtn2->setGeometry(180, 198, 100, 30);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });

  textos_.Falta_Frecuencia = Texto_Idioma("Es necesario indicar la frecuencia",
                                          "Necessary to indicate the frequency");
  textos_.Frecuencia_Mayor = Texto_Idioma("La frecuencia no puede ser mayor que",
                                          "The frequency can't be higher than");
  textos_.Frecuencia_Menor = Texto_Idioma("La frecuencia no puede ser menor que",
                                          "The frequency can't be lower than");
  textos_.Falta_BW = Texto_Idioma("Es necesario indicar el ancho de banda",
                                  "Necessary to indicate the bandwidth");
  textos_.BW_Mayor = Texto_Idioma("El ancho de banda no puede ser mayor que",
                                  "The bandwidth can't be higher than");
  textos_.BW_Menor = Texto_Idioma("El ancho de banda no puede ser menor que",
                                  "The bandwidth can't be lower than");
  textos_.Falta_Nombre = Texto_Idioma("Es necesario indicar el nombre del canal",
                                      "Necessary to indicate the name of the channel");
  textos_.Alimentacion_Incorrecta =
      Texto_Idioma("Alimentaci\xF3n incorrecta", "Incorrect powering");
  Fuentes_Dialogo(this);
  // Only the first dialog made becomes the program's; a later one stays unregistered, and its
  // destructor leaves the global alone.
  if (!Ventana_Canal) Ventana_Canal = this;
}

TVentana_Canal::~TVentana_Canal() {
  if (Ventana_Canal == this) Ventana_Canal = nullptr;
}

bool TVentana_Canal::Mostrar() { return Mostrar_Modal(this); }

void TVentana_Canal::showEvent(QShowEvent* evento) {
  // Only a show the program asks for reloads the limits and defaults. A spontaneous show from the
  // window system, such as a restore from minimized, is skipped, so typed fields survive it.
  if (!evento->spontaneous()) FormShow();
  QDialog::showEvent(evento);
}

void TVentana_Canal::FormShow() {
  // Limites_Banda gets the current Banda_C and the first channel's frequency. The Banda_C it
  // returns is stored last, so the plan's C-band state follows the limits.
  const Limites_Canal l = Limites_Banda(Banda, Frecuencia_Primer_Canal, Banda_C);
  BW_Minimo = l.BW_Minimo;
  BW_Maximo = l.BW_Maximo;
  const bool terrestre = Banda == 0;
  // When editing, the caller has filled the fields, so only a new channel takes the remembered
  // values; a stored BW of 80 tenths shows as 8 MHz with one decimal.
  if (!Editando) {
    Combo_Alimentacion->setCurrentIndex(terrestre ? Alimentacion_Terrestre : Alimentacion_Satelite);
    Edit_BW->setText(QString::fromStdString(
        Formatear_Real((terrestre ? BW_Terrestre : BW_Satelite) * 0.1, 1)));
  }
  Frecuencia_Minima = l.Frecuencia_Minima;
  Frecuencia_Maxima = l.Frecuencia_Maxima;
  Banda_C = l.Banda_C;
}

bool TVentana_Canal::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == Edit_Nombre) return Filtrar_Tecla(Edit_Nombre, evento, Filtrar_Tecla_Nombre);
  if (objeto == Edit_Frecuencia || objeto == Edit_BW) {
    auto* edit = static_cast<QLineEdit*>(objeto);
    // Frequency takes two typed decimals of MHz, bandwidth one.
    const int decimales = edit == Edit_Frecuencia ? Decimales_Frecuencia : Decimales_BW;
    return Filtrar_Tecla(edit, evento, [&](char tecla) {
      return Filtrar_Tecla_Decimal(Texto_De(edit), tecla, decimales);
    });
  }
  return QDialog::eventFilter(objeto, evento);
}

// Text that is no number (pasted past the key filter) counts as an empty field.
std::optional<int64_t> TVentana_Canal::Leer_Valor(const QLineEdit* campo, int decimales,
                                                  const std::string& vacio) const {
  // An empty or blank field skips Leer_Campo entirely. Example: "470.25" read with 3 decimals
  // gives 470250, in kHz.
  const std::optional<int64_t> v =
      campo->text().trimmed().isEmpty() ? std::nullopt : Leer_Campo(Texto_De(campo), decimales);
  if (!v) Aviso_Dialogo(vacio);
  return v;
}

bool TVentana_Canal::Dentro_De_Limites(QLineEdit* campo, int64_t valor, int minimo, int maximo,
                                       int decimales, const std::string& mayor,
                                       const std::string& menor, const char* separador) {
  // Both ends are included.
  if (valor >= minimo && valor <= maximo) return true;
  // Example: with limits 45000 to 865000 and a typed 900000, the maximum's message is shown and
  // 865000 is written back into the field as text.
  const int limite = valor > maximo ? maximo : minimo;
  Aviso_Dialogo((valor > maximo ? mayor : menor) + separador + Texto_Limite(limite, decimales));
  campo->setText(QString::fromStdString(Campo_Limite(limite, decimales)));
  return false;
}

bool TVentana_Canal::Corrige_Frecuencia() {
  const std::optional<int64_t> f = Leer_Valor(Edit_Frecuencia, 3, textos_.Falta_Frecuencia);
  if (!f || !Dentro_De_Limites(Edit_Frecuencia, *f, Frecuencia_Minima, Frecuencia_Maxima, 3,
                               textos_.Frecuencia_Mayor, textos_.Frecuencia_Menor, " "))
    return false;
  // A satellite frequency inside the C band marks the plan as C band, after which
  // Corrige_Alimentacion accepts any powering. This line only sets the flag, never clears it.
  if (Banda == 1 && *f >= Inicio_Banda_C && *f <= Fin_Banda_C) Banda_C = true;
  return true;
}

// The bandwidth's message runs into its limit with no space between them.
bool TVentana_Canal::Corrige_BW() {
  // Two decimals: "36" gives 3600 hundredths of MHz, the unit of BW_Minimo and BW_Maximo.
  const std::optional<int64_t> b = Leer_Valor(Edit_BW, 2, textos_.Falta_BW);
  return b && Dentro_De_Limites(Edit_BW, *b, BW_Minimo, BW_Maximo, 2, textos_.BW_Mayor,
                                textos_.BW_Menor, "");
}

bool TVentana_Canal::Corrige_Nombre() {
  // A name of only spaces counts as missing.
  if (!Edit_Nombre->text().trimmed().isEmpty()) return true;
  Aviso_Dialogo(textos_.Falta_Nombre);
  return false;
}

bool TVentana_Canal::Corrige_Alimentacion() {
  // Terrestrial and C-band channels accept any powering.
  if (Banda == 0 || Banda_C) return true;
  // An unreadable frequency counts as 0, that is, as the low band; from OK, Corrige_Frecuencia has
  // already rejected such text.
  const int64_t f = Leer_Campo(Texto_De(Edit_Frecuencia), 3).value_or(0);
  const int posicion = Combo_Alimentacion->currentIndex();
  // 13V or 18V in the low band; higher up any supply, the tone choosing the band. "Off" never
  // feeds the LNB.
  const bool correcta = f < Inicio_Solape_Ku ? posicion == 1 || posicion == 2 : posicion > 0;
  if (!correcta) Aviso_Dialogo(textos_.Alimentacion_Incorrecta);
  return correcta;
}

void TVentana_Canal::BitBtn1Click() {
  // The checks run in this order and stop at the first failure. So only one message shows at a
  // time, and Corrige_Alimentacion sees the Banda_C that Corrige_Frecuencia has just set.
  if (!Corrige_Frecuencia() || !Corrige_BW() || !Corrige_Nombre() || !Corrige_Alimentacion())
    return;
  const int posicion = Combo_Alimentacion->currentIndex();
  // One decimal gives tenths of MHz, the unit FormShow scales back by 0.1: "36.0" stores 360 as
  // the next default for the band.
  const int bw = static_cast<int>(Leer_Campo(Texto_De(Edit_BW), 1).value_or(0));
  if (Banda == 0) {
    Alimentacion_Terrestre = posicion;
    BW_Terrestre = bw;
  } else {
    Alimentacion_Satelite = posicion;
    BW_Satelite = bw;
  }
  accept();
}

void TVentana_Canal::BitBtn2Click() { reject(); }

uint32_t TVentana_Canal::Frecuencia_kHz() const {
  // Three decimals turn typed MHz into kHz: "11720.5" gives 11720500, and empty or unreadable text
  // gives 0.
  return static_cast<uint32_t>(Leer_Campo(Texto_De(Edit_Frecuencia), 3).value_or(0));
}

uint16_t TVentana_Canal::Ancho_Banda_kHz() const {
  // Also in kHz: "8" gives 8000.
  return static_cast<uint16_t>(Leer_Campo(Texto_De(Edit_BW), 3).value_or(0));
}

std::string TVentana_Canal::Nombre() const { return Texto_De(Edit_Nombre); }

int TVentana_Canal::Posicion_Alimentacion() const { return Combo_Alimentacion->currentIndex(); }

TVentana_Canal& Dialogo_Canal(QWidget* dueno) {
  // The constructor registers itself in Ventana_Canal, so the new object need not be kept here;
  // dueno becomes its Qt parent.
  if (!Ventana_Canal) new TVentana_Canal(dueno);
  return *Ventana_Canal;
}
