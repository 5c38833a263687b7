// The one opener of every document window:
//
//   a file or the last download -> the window's facade -> the header -> the tree or lists ->
//   the window shown; or the notice, and nothing left behind.
//
// The caller (the main window's four openers) fills an Origen_Documento with what only it
// knows, then calls Abrir_Documento<TVentana_X>(area, origen). The window is filled before it
// joins the MDI area, and only a filled one joins it; one that could not be filled is freed at
// once without having been in the area, whose active window and order of use stay as the user
// left them.
#pragma once
#include <QMdiArea>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Ventana_Documento.h"

class QMdiSubWindow;

struct Origen_Documento {
  // The file to read, as given; "0" for the last download.
  std::string Fichero;
  bool Es_Descarga() const { return Fichero == "0"; }

  // The facade that holds the last meter download; null before any (nothing opens from it then).
  TDatalogs_interfaz* Descarga = nullptr;
  // A download window's caption and header texts (date, time, model, firmware, unique id).
  std::string Caption_Descarga;
  std::array<std::string, 5> Textos_Descarga;
  // The rows of the meter-files frame's list of this kind that the user selected (from 0, top
  // to bottom).
  std::vector<int> Filas_Elegidas;
  // The last meter reading: its region, its graph-log format option and its identity text (a
  // memories file of another meter is refused).
  int Zona_Medidor = 0;
  bool Opcion_GLOG3 = false;
  std::string Identificacion_Medidor;
  // The region names, by region number, for the plan window's header.
  std::array<std::string, 5> Nombres_Zona;
};

// The MDI frame around a document window; null when it is not hosted.
QMdiSubWindow* Marco_De(TVentana_Documento* ventana);
// The document window an MDI frame hosts; null for a frame of anything else.
TVentana_Documento* Documento_De(const QMdiSubWindow* marco);

// Fills `ventana`, then hosts it in `area` and shows it; false when it was freed instead.
bool Llenar_Documento(QMdiArea& area, TVentana_Documento* ventana, const Origen_Documento& origen);

// The new window when it was filled and shown; null when nothing was opened (no download to
// open, or the notice was shown and the window freed).
template <typename V>
V* Abrir_Documento(QMdiArea& area, const Origen_Documento& origen) {
  if (origen.Es_Descarga() && !origen.Descarga) return nullptr;
  auto* ventana = new V;
  return Llenar_Documento(area, ventana, origen) ? ventana : nullptr;
}
