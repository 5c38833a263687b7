// How a long transfer shows its progress and learns that the user cancelled it.
//
// The stores and uploads of this folder run on the program's one thread and know no window: they
// ask `Progreso(...)` for the progress display of their kind and drive it through
// Progreso_Transferencia. The three progress windows (ventanas/) implement it and are hooked in
// with `Poner_Progreso` when the program creates them; until then, and in tests, a display
// without a window answers (Progreso_Sin_Ventana), so a store never has to check for one.
//
// The pattern every operation follows:
//   auto& p = Progreso(Ventana_Transferencia::Lectura_Logs);
//   p.Iniciar({.Tag = 0, .Maximo = total});       // clears the cancel flag, shows the window
//   ... p.Avanzar(hecho); Procesar_Eventos(); if (p.Cancelado()) { p.Cerrar(); return false; }
//   p.Cerrar();                                   // also after a failure
// Avanzar only updates the display; the caller decides when pending events run (a parse of a
// downloaded image does not run them, a block upload does after every block).
#pragma once
#include <functional>
#include <string>
#include <vector>

// The window an operation attaches to. The meter layer knows no windows, so it names the role;
// the progress window maps the role to whichever window of that role is visible.
enum class Anclaje_Progreso {
  Principal,        // the main window (downloads, plan and memories uploads, backups)
  Editor_Limites,   // the limit editor in use, European or North-American (profile transfers)
  Ventana_Antenas,  // the antenna-factor window (antenna upload)
};

struct Inicio_Progreso {
  // Reading window: which texts it shows (0 data logs, 1 graph logs, 2 memories and macros).
  int Tag = 0;
  // Shared window: its caption and its label, 8-bit texts already localised by the caller.
  std::string Titulo{};
  std::string Texto{};
  // Range of the first bar, 0 to Maximo; the position starts at 0.
  int Maximo = 100;
  // False for work that cannot be interrupted: the Cancel button is hidden and the cancel flag
  // is left as it is (nothing reads it).
  bool Cancelable = true;
  Anclaje_Progreso Anclaje = Anclaje_Progreso::Principal;
  // The shared window's width in pixels; 0 keeps its usual width.
  int Ancho = 0;
};

class Progreso_Transferencia {
 public:
  virtual ~Progreso_Transferencia() = default;
  // Prepares the display for one operation and shows it (modeless): bar 0 gets the program's bar
  // colour, the range 0..Maximo and position 0; the cancel flag is cleared when Cancelable.
  virtual void Iniciar(const Inicio_Progreso& inicio) = 0;
  // Gives bar `barra` a new range 0..maximo at position 0 (the plans window: 0 plans, 1 channels).
  virtual void Preparar_Barra(int barra, int maximo) = 0;
  // Moves bar `barra` to `posicion`; a reading window also shows posicion × 100 / maximum + "%".
  virtual void Avanzar(int posicion, int barra = 0) = 0;
  // True once the user pressed Cancel; stays true until an operation that offers cancelling starts.
  virtual bool Cancelado() const = 0;
  // Hides the display; an operation calls it on every way out.
  virtual void Cerrar() = 0;
  // A new label while the operation runs (the port search names each port it tries).
  virtual void Poner_Texto(const std::string& texto) { (void)texto; }
};

// The three progress displays, by the work they show.
enum class Ventana_Transferencia {
  Lectura_Logs,    // downloads of data logs, graph logs, memories and macros
  Lectura_Planes,  // the channel-plan download
  Progreso,        // the shared window: uploads, profile and antenna transfers, port search
};

// The display of that kind: the hooked window, else the windowless one.
Progreso_Transferencia& Progreso(Ventana_Transferencia cual);
// Hooks a window in; nullptr goes back to the windowless display.
void Poner_Progreso(Ventana_Transferencia cual, Progreso_Transferencia* progreso);

// A display without a window. It remembers what it was told, so tests of the stores can check the
// range and the steps, and can press Cancel from Al_Avanzar at any chosen step.
class Progreso_Sin_Ventana : public Progreso_Transferencia {
 public:
  void Iniciar(const Inicio_Progreso& inicio) override;
  void Preparar_Barra(int barra, int maximo) override;
  void Avanzar(int posicion, int barra = 0) override;
  bool Cancelado() const override { return Cancelado_; }
  void Cerrar() override { Abierto = false; }
  void Poner_Texto(const std::string& texto) override { Textos.push_back(texto); }

  void Cancelar() { Cancelado_ = true; }

  Inicio_Progreso Ultimo_Inicio;
  bool Abierto = false;
  int Maximo[2] = {0, 0};
  int Posicion[2] = {0, 0};
  int Veces_Iniciado = 0;
  std::vector<std::string> Textos;  // every label given by Poner_Texto, in order
  std::function<void(int posicion, int barra)> Al_Avanzar;

 private:
  bool Cancelado_ = false;
};
