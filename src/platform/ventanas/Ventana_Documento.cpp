/*
 * Keeps the installed frame and a count of the open document windows. The constructor adds to the
 * count and the destructor frees the window's facade and takes from it. A close that
 * FormCloseQuery allows runs FormClose, marks the window closed and tells the frame how many
 * remain, so the destructor does not report the same window again.
 */
#include "Ventana_Documento.h"

#include <QCloseEvent>

#include "Dialogos.h"
#include "Fichero_Ini.h"
#include "Globales.h"
#include "Idioma.h"
#include "Textos_Pantalla.h"

namespace {
Marco_Documentos* marco_ = nullptr;
int abiertas_ = 0;
}  // namespace

void Poner_Marco_Documentos(Marco_Documentos* marco) { marco_ = marco; }
Marco_Documentos* Marco_Documentos_Programa() { return marco_; }

TVentana_Documento::TVentana_Documento(int tag, const QString& caption,
                                       TDatalogs_interfaz* interfaz,
                                       void (*liberar)(TDatalogs_interfaz*), QWidget* Owner)
    : QWidget(Owner), Tag(tag), Interfaz(interfaz), liberar_(liberar) {
  setWindowTitle(caption);
  ++abiertas_;
  // A memories-and-macros window does not turn on the frame's cascade and minimise-all actions.
  if (marco_ && tag != Documento_MemosMacros) marco_->Habilitar_Ventanas();
}

TVentana_Documento::~TVentana_Documento() {
  // The facade is freed by the function given with it, before the count drops.
  liberar_(Interfaz);
  --abiertas_;
  // A window freed without closing (a failed opener) still counts for the last-window rule.
  if (!cerrada_ && marco_) marco_->Documento_Cerrado(abiertas_);
}

int TVentana_Documento::Abiertas() { return abiertas_; }

std::string TVentana_Documento::Caption() const { return Ruta_De_Pantalla(windowTitle()); }
void TVentana_Documento::Poner_Caption(const std::string& caption) {
  setWindowTitle(Ruta_A_Pantalla(caption));
}

void TVentana_Documento::FormActivate() {}
bool TVentana_Documento::FormCloseQuery() { return true; }
void TVentana_Documento::FormClose() {}

void TVentana_Documento::closeEvent(QCloseEvent* e) {
  if (!FormCloseQuery()) {
    e->ignore();
    return;
  }
  FormClose();
  // Marks the close as reported, so the destructor does not report it a second time.
  cerrada_ = true;
  e->accept();
  // This window still counts until its destructor runs, so one is taken off: with two open,
  // closing one reports 1 remaining.
  if (marco_) marco_->Documento_Cerrado(abiertas_ - 1);
}

int TVentana_Documento::Preguntar_Guardar_Respuesta() {
  const std::string texto = Texto_Idioma(
      "\xC9sta es una lista de medidas descargada del medidor. Si no la guarda en su PC, "
      "perder\xE1 los datos. \xBF""Desea guardarla antes de cerrar la ventana?.",
      "This is a list of measures downloaded from the meter. Do you want to save it before "
      "closing the window?");
  switch (Dialogos_Programa().Caja_Mensaje(texto, "Info", Botones_Dialogo::Si_No_Cancelar,
                                           Icono_Dialogo::Informacion)) {
    case Respuesta_Dialogo::Si: return 1;
    case Respuesta_Dialogo::No: return 0;
    // Cancel, or any answer other than Yes or No, gives 2.
    default: return 2;
  }
}

std::string Modelo_Cabecera(const std::string& modelo) {
  // A model with WKZ anywhere in it gets the prefix, not only at its start.
  return modelo.find("WKZ") != std::string::npos ? "D&V\xAE" + modelo : modelo;
}

void Guardar_Indice_Unidades() {
  Fichero_Ini(Fichero_Configuracion)
      .Escribir_Entero("Unidades", "indice_unidades", Indice_Unidades);
}
