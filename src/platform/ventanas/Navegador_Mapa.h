// The browser that shows a window's map page, in place of the system's web-browser control:
//   std::unique_ptr<Navegador_Mapa> web = Crear_Navegador_Mapa(panel);
//   web->Widget()->setGeometry(...);
//   web->Navigate2(ruta_de_la_pagina);
//   web->Refresh2(3);
//   ...
//   web->Stop();
// By default the page opens in the desktop's browser (through Dialogos); a build with the web
// engine installs the embedded view at start (Instalar_Navegador_Web), and tests install a
// recording fake.
#pragma once
#include <functional>
#include <memory>
#include <string>

class QWidget;

class Navegador_Mapa {
 public:
  virtual ~Navegador_Mapa() = default;
  // Opens a local page (a path of the file system).
  virtual void Navigate2(const std::string& ruta) = 0;
  // Loads the page again; level 3 bypasses every cache.
  virtual void Refresh2(int nivel) = 0;
  virtual void Stop() = 0;
  // What the window places in its map panel.
  virtual QWidget* Widget() = 0;
};

using Fabrica_Navegador = std::function<std::unique_ptr<Navegador_Mapa>(QWidget* padre)>;

// A browser for a map panel, from the installed factory.
std::unique_ptr<Navegador_Mapa> Crear_Navegador_Mapa(QWidget* padre);
// An empty factory goes back to the desktop's browser.
void Poner_Fabrica_Navegador(Fabrica_Navegador fabrica);

// Installs the embedded web view: defined only by the web-engine library (QUELTO_WEBENGINE),
// which the program links when the build has it.
void Instalar_Navegador_Web();
