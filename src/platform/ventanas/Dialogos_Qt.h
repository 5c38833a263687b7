// The Dialogos interface shown with Qt: QMessageBox, QFileDialog, QPrintDialog and QDesktopServices,
// and a notice of its own for a notice with a list (Aviso_Lista.h).
#pragma once
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "Dialogos.h"

class Dialogos_Qt : public Dialogos {
 public:
  // The window the dialogs belong to when no other window of the program is active (the main
  // window, once it exists); otherwise they open over the active one.
  void Poner_Ventana(QWidget* ventana) { ventana_ = ventana; }

  void Mostrar_Mensaje(const std::string& texto) override;
  void Mostrar_Mensaje_Lista(const std::string& texto, const std::vector<std::string>& lista) override;
  Respuesta_Dialogo Caja_Mensaje(const std::string& texto, const std::string& titulo,
                                 Botones_Dialogo botones, Icono_Dialogo icono) override;
  std::string Abrir_Fichero(Dialogo_Fichero& dialogo) override;
  void Abrir_URL(const std::string& url) override;
  Respuesta_Dialogo Pregunta_Dos_Botones(const std::string& texto, const std::string& primero,
                                         const std::string& segundo) override;
  bool Imprimir(QPrinter& impresora, std::string& fichero_pdf) override;

 protected:
  std::string Elegir_Fichero_Guardar(Dialogo_Fichero& dialogo) override;

 private:
  // The window a dialog opens over.
  QWidget* Padre() const;
  // Marks a dialog to stay on top when the window it opens over does.
  static void Al_Frente(QWidget& dialogo);
  std::string Fichero(Dialogo_Fichero& dialogo, bool guardar);
  QPointer<QWidget> ventana_;
};

// A Windows filter "Desc|*.A;*.B|Other|*.C" as Qt name filters ("Desc (*.A *.B *.a *.b)", ...).
// Patterns also match in lower case, as they did on a case-blind file system.
QStringList Filtros_Qt(const std::string& filtro);
