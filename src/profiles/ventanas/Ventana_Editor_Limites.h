// A limit editor window, built from its editor's tables (Tablas_Editores.h): the four profiles of
// one set of standards, each limit in an edit beside its threshold bar.
//
// The European and the North-American editors are this window with their own tables and what
// only one of them has (the information boxes, the fonts by language). What the window does:
//
//  - a toolbar (import and export of a profile file, download from and upload to the meter), the
//    level unit, OK and Cancel;
//  - PageControl1 with a tab per profile (Perfil1..Perfil4, captioned with the profile's name),
//    each with its name edit (Edit1..Edit4), its inner page control of nine pages
//    (ControlBarras, ControlBarras_1..3), and the headend and outlet buttons;
//  - on each page the measurement panels of its bars (Panel_<Meas> + suffix), each with its
//    caption, its bar and its edits, named as the tables and the bar widget say;
//  - the BER entry panel (Panel_Edicion_BER) that opens over a BER edit when it takes the focus;
//  - every showing reloads the settings file into the edits (and, for the region in use, into
//    the limits in force: Limites_En_Vigor.h), so Cancel needs no undo; OK saves the edits and
//    names into the settings file and closes, and stays open when the save fails. Building the
//    window reads its own set's settings without a word and changes no limit in force.
//
// A subclass builds what is its own after this constructor, then calls Iniciar:
//
//   TVentana_Limites::TVentana_Limites(Perfiles_Medidor* perfiles, QWidget* Owner)
//       : Ventana_Editor_Limites(Tablas_Europeas(), perfiles, Owner, {717, 940}, Qt::WindowStaysOnTopHint | ...) {
//     ... the DVB-C information boxes, on Panel_Medida("CN_DVBC", p) ...
//     Iniciar(true);   // captions translated, fonts by language, the profiles shown
//   }
#pragma once
#include <QPointer>
#include <QWidget>
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Dialogos.h"
#include "Editor_Limites.h"
#include "Tablas_Editores.h"
#include "Tipo_Barras.h"
#include "Transferencia_Perfiles.h"

class Barra_Umbral;
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QTabWidget;
class QToolButton;

// The window's own texts, looked up once (the European editor through Traduce, the
// North-American one as the language file holds them).
struct Textos_Ventana_Editor {
  std::string Titulo;               // "Quality Parameter Profiles", the caption before "..."
  std::string Nivel;                // the bar captions "Nivel"
  std::string Potencia;             // and "Potencia"
  std::string Analogico_Terrestre;  // the tabs of page 0
  std::string Analogico_Satelite;   // and of page 1
  std::string Radio;                // of page 2, followed by " FM"; empty: "RadioFM" stays
  std::string Descargar_Medidor;    // the toolbar's download button
  std::string Cargar_Medidor;       // and upload button
  std::string Importar;             // and import button (the export's is Textos_Perfiles)
  std::string Aceptar;
  std::string Cancelar;
  std::string Restaurar_Toma;       // the outlet buttons
  std::string Restaurar_Cabecera;   // the headend buttons
  std::string Nombre_Perfil;        // beside the name edits
  std::string Unidades;
  std::string Seleccionar;
  std::string Nombre_Repetido;      // "Profile name already in use.  Please enter another name"
};
Textos_Ventana_Editor Buscar_Textos_Ventana(Juego_Limites juego);

class Ventana_Editor_Limites : public QWidget, public Editor_Limites, public Editor_Medidor {
  Q_OBJECT

 public:
  // `perfiles` are the main window's meter profiles, which the download and upload share (none:
  // the two meter buttons do nothing). The controls are laid out for the window's size, wider
  // where the limit edits need more room for their values at the desktop's font; `marco` is the
  // window's frame and stacking (none: an ordinary sizeable window).
  Ventana_Editor_Limites(const Tablas_Editor& tablas, Perfiles_Medidor* perfiles, QWidget* Owner, QSize tamano,
                         Qt::WindowFlags marco = {});
  ~Ventana_Editor_Limites() override;

  const Tablas_Editor& Tablas() const { return tablas_; }

  // ---- State ----
  int Perfil_Actual = 0;                  // the profile whose tab PageControl1 shows
  QLineEdit* Edit_Nombre_Activo = nullptr;  // the name edit that OK and the upload check: Edit1

  // ---- Operations ----
  void TraducirLabels();
  void FormShow();       // every showing: the settings reloaded into the tables and the edits
  void FormActivate();   // the unit list shows Indice_Unidades
  void SpeedButton2Click();   // OK
  void SpeedButton11Click();  // Cancel
  void PageControl1Change();
  void ControlBarrasChange();
  // The sharing of limits between the pages of profile p, from the page its inner page control
  // shows (the save's call, and the editors' OnChanging with the page being left).
  void ControlBarras_3Changing(int perfil);
  void Cambiar_Unidades(int indice);  // the user chose a level unit
  void CargarPerfilTomaExecute();
  void CargarPerfilCabeceraExecute();
  void DescargarPerfilesFicheroExecute();
  void GuardarPerfilesFicheroExecute();
  void DescargarPerfilesMedidorExecute();
  void CargarPerfilesMedidorExecute();
  // The name check on a name edit (Edit1..Edit4): true when another profile has that name (said,
  // and the saved name put back); false otherwise, also after the empty-name message.
  bool Revisar_Nombre_Repetido(QLineEdit* edit);

  // The BER entry panel.
  void Edit_CBER_DVBT_KOEnter(QLineEdit* edit);  // a BER edit took the focus: the panel opens over it
  void Edit_mantisaEnter();
  void Edit_mantisaExit();
  void Panel_Edicion_BERExit();  // the composed text into the edit, the panel hidden, the bar updated
  void SpeedButton13Click();     // the panel's OK
  // The name of the BER edit the panel was opened for (the panel's caption).
  const QString& Edit_Panel_BER() const { return edit_panel_ber_; }

  // ---- Editor_Limites ----
  std::string Texto_Edit(std::string_view edit, int perfil) const override;
  std::string Texto_Nombre(int perfil) const override;
  void Compartir_Potencias(int perfil) override { ControlBarras_3Changing(perfil); }
  bool Modificar_Texto(std::string_view edit, int tipo, int perfil) override;
  void Mostrar_Limite(int perfil, std::string_view edit) override;
  void Cargar_Edit() override;
  void Cargar_Barras(int perfil) override;
  const Textos_Perfiles& Textos() const override { return textos_perfiles_; }
  Dialogo_Fichero& Dialogo_Importar() override { return OpenDialog1; }
  Dialogo_Fichero& Dialogo_Exportar() override { return SaveDialog1; }

  // ---- Editor_Medidor ----
  void Cargar_Valores() override;
  void Poner_Nombre_Perfil(int perfil, const std::string& nombre) override;
  bool Revisar_Nombre_Repetido() override;
  const Textos_Transferencia& Textos_Medidor() const override { return textos_medidor_; }

  // ---- Controls ----
  // A limit edit by its whole name (Edit_CN_DVBT_OK_2), or null.
  QLineEdit* Edit(const std::string& nombre) const;
  // Profile p's bar, measurement panel and caption of measurement <Meas>, or null.
  Barra_Umbral* Barra(std::string_view medida, int perfil) const;
  QWidget* Panel_Medida(std::string_view medida, int perfil) const;
  QLabel* Titulo_Medida(std::string_view medida, int perfil) const;

  QFrame* ToolBar_Medidas;
  QFrame* Panel60;
  QToolButton* SpeedButton15;  // import
  QToolButton* SpeedButton14;  // export
  QToolButton* SpeedButton16;  // download
  QToolButton* SpeedButton17;  // upload
  QFrame* Panel_Unidades;
  QLabel* Label_Unidades;
  QLabel* Label7;
  QComboBox* ComboBox_Unidades;
  QTabWidget* PageControl1;
  std::array<QWidget*, 4> Perfil{};             // Perfil1..Perfil4
  std::array<QLabel*, 4> Label_Nombre{};        // Label109..Label112
  std::array<QLineEdit*, 4> Edit_Nombre{};      // Edit1..Edit4
  std::array<QTabWidget*, 4> ControlBarras{};   // ControlBarras, ControlBarras_1..3
  std::array<QToolButton*, 4> Boton_Cabecera{};  // SpeedButton1, 4, 7, 9
  std::array<QToolButton*, 4> Boton_Toma{};      // SpeedButton6, 5, 8, 10
  QToolButton* SpeedButton2;   // OK
  QToolButton* SpeedButton11;  // Cancel
  QFrame* Panel_Edicion_BER;
  QLineEdit* Edit_mantisa;
  QLineEdit* Edit6;
  QComboBox* ComboBox_exponente;
  QToolButton* SpeedButton13;
  QAction* DescargarPerfilesMedidor;
  QAction* CargarPerfilToma;
  QAction* CargarPerfilCabecera;
  QAction* CargarPerfilesMedidor;
  QAction* DescargarPerfilesFichero;
  QAction* GuardarPerfilesFichero;
  Dialogo_Fichero OpenDialog1;
  Dialogo_Fichero SaveDialog1;

 protected:
  // Ends a subclass's construction: captions translated, the fonts set for the language when
  // `fuentes_por_idioma`, then its set's profiles read from the settings file into the edits and
  // the bars.
  void Iniciar(bool fuentes_por_idioma);
  const Textos_Ventana_Editor& Textos_Ventana() const { return textos_; }
  // The place of a page's measurement panels: column width and row height in pixels.
  int Ancho_Columna() const { return ancho_columna_; }
  // Widens the window to the bar pages' tabs when the desktop's font needs it.
  void Ensanchar_A_Las_Pestanhas();
  static constexpr int Alto_Fila = 262;

  bool eventFilter(QObject* objeto, QEvent* e) override;
  bool event(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;  // Escape: Cancel

 private:
  struct Medida {
    const Barra_Editor* tabla = nullptr;
    Barra_Umbral* barra = nullptr;
    QWidget* panel = nullptr;
    QLabel* titulo = nullptr;
  };

  // The limit edits' size for the desktop's font, and the bars' place and the columns' and the
  // window's width that follow from it.
  void Medir_Edits();
  void Construir_Barra_Herramientas();
  void Construir_Unidades();
  void Construir_Perfil(int perfil);
  void Construir_Pagina(int perfil, int pagina, QWidget* hoja);
  void Construir_Medida(int perfil, size_t barra, QWidget* hoja);
  void Construir_Panel_BER();
  void Poner_Textos();
  void Colocar_Botones_Herramientas();
  // The name check, with what it found: an empty name and a repeated one have been said.
  enum class Revision_Nombre { Aceptado, Vacio, Repetido };
  Revision_Nombre Revisar_Nombre(QLineEdit* edit);
  void Poner_Textos_Limites(const Tipo_Limites& limites);
  void Cargar_Predefinido(bool cabecera);
  void Compartir_Desde(int perfil, int pagina);
  void Dejar_Pagina(QTabWidget* control, int anterior);
  void Salir_Nombre(QLineEdit* edit);
  bool En_Panel_BER(const QWidget* w) const;
  const Medida* Buscar_Medida(std::string_view medida, int perfil) const;

  int ancho_, alto_;
  int ancho_columna_ = 0, ancho_edit_ = 0, alto_edit_ = 0, izquierda_barra_ = 0;
  const Tablas_Editor& tablas_;
  Perfiles_Medidor* perfiles_;
  Textos_Ventana_Editor textos_;
  Textos_Perfiles textos_perfiles_;
  Textos_Transferencia textos_medidor_;
  // The records of every bar, by bar (in table order) and profile: they never move, the bar
  // widgets hold them by reference.
  std::vector<std::array<Tipo_Barra_Tres, 4>> registros_tres_;
  std::vector<std::array<Tipo_Barra_Cinco, 4>> registros_cinco_;
  std::vector<std::array<Medida, 4>> medidas_;
  std::unordered_map<std::string, QLineEdit*> edits_;
  QString edit_panel_ber_;
  QString mantisa_al_entrar_;
};
