// Work that uses a document window while it lets events run (a print, a report, an export, an
// import, a detection, a panel's slide) holds that window for its whole length, from before its
// first dialog to its very end:
//
//   void TVentana_GraphLogs::ImprimirExecute() {
//     const Uso_Documento uso(*this);  // or uso(objeto): the window that holds that object
//     ... the print dialog, the progress window, Procesar_Eventos() at every graph ...
//   }                                  // the end: what waited for the work runs after it
//
// While a use lives:
// - its window is not closed under the work. A close asked for meanwhile (its button, its menu,
//   Ctrl+F4, the frame's close-file action) is kept, and once the window's last use has ended it
//   runs, in a later round of events, as the normal close with its questions;
// - the program is busy (En_Curso): files handed over wait for the end (the frame hears it,
//   Marco_Documentos::Usos_Terminados), and so does the frame's own close (Al_Terminar).
// Uses nest (a slide inside a report): the end is the last one's.
#pragma once
#include <QPointer>
#include <functional>

class QObject;
class TVentana_Documento;

class Uso_Documento {
 public:
  explicit Uso_Documento(TVentana_Documento& ventana);
  // The use of the document window that holds `dentro` (one of its panels, its certification
  // mode). Without one the program is still kept busy.
  explicit Uso_Documento(const QObject& dentro);
  ~Uso_Documento();
  Uso_Documento(const Uso_Documento&) = delete;
  Uso_Documento& operator=(const Uso_Documento&) = delete;

  // Whether any use of any window runs now.
  static bool En_Curso();
  // `fin` runs once the last use has ended, in a later round of events, while `contexto` lives.
  // A later call replaces it.
  static void Al_Terminar(QObject* contexto, std::function<void()> fin);

 private:
  QPointer<TVentana_Documento> ventana_;
};
