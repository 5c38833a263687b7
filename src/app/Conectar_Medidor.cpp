#include "Conectar_Medidor.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "Abrir_Documentos.h"
#include "Actualizaciones.h"
#include "Beta2.h"
#include "Busqueda_Puerto.h"
#include "Conexion.h"
#include "Datos_Medidor.h"
#include "Ficheros_Entregados.h"
#include "Dialogos.h"
#include "Globales.h"
#include "Limites_En_Vigor.h"
#include "Operacion_Medidor.h"
#include "Progreso.h"
#include "Textos_Principal.h"
#include "Unit_limites.h"
#include "Unit_limites_USA.h"

namespace {
// A window that goes off and on with the interface, and whether this switch turned it off (it is
// turned on again even if it was hidden meanwhile, and one turned off by others is left alone).
struct Ventana_Seguida {
  QPointer<QWidget> ventana;
  bool apagada = false;
};
std::vector<Ventana_Seguida>& Seguidas() {
  static std::vector<Ventana_Seguida> ventanas;
  return ventanas;
}
bool interfaz_apagada = false;

void Apagar(Ventana_Seguida& s) {
  if (!s.ventana || !s.ventana->isVisible() || !s.ventana->isEnabled()) return;
  s.ventana->setEnabled(false);
  s.apagada = true;
}

// A followed window shown while the interface is off comes up off: nothing of it acts in the
// middle of an operation.
class Al_Mostrar : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* objeto, QEvent* evento) override {
    if (evento->type() == QEvent::Show && interfaz_apagada)
      for (Ventana_Seguida& s : Seguidas())
        if (s.ventana == objeto) Apagar(s);
    return false;
  }
};
}  // namespace

void Seguir_Estado_Menu(QWidget* ventana) {
  auto& v = Seguidas();
  v.erase(std::remove_if(v.begin(), v.end(), [](const Ventana_Seguida& s) { return !s.ventana; }), v.end());
  if (!ventana || std::any_of(v.begin(), v.end(), [ventana](const Ventana_Seguida& s) { return s.ventana == ventana; }))
    return;
  v.push_back({ventana, false});
  ventana->installEventFilter(new Al_Mostrar(ventana));
  if (interfaz_apagada) Apagar(v.back());
}

void Cambiar_Estado_Ventanas_Seguidas(bool habilitado) {
  interfaz_apagada = !habilitado;
  for (Ventana_Seguida& s : Seguidas()) {
    if (!habilitado) {
      Apagar(s);
    } else if (s.apagada) {
      s.apagada = false;
      if (s.ventana) s.ventana->setEnabled(true);
    }
  }
}

void Enganchar_Ventana_Principal(TVentanaPrincipal& ventana) {
  TVentanaPrincipal* v = &ventana;
  Interfaz_Operaciones interfaz;
  interfaz.Cambiar_Estado_Menu = [v](bool habilitada) { v->Cambiar_Estado_Menu(habilitada); };
  interfaz.Cursor_Espera = [v](bool espera) {
    if (espera)
      v->setCursor(Qt::WaitCursor);
    else
      v->unsetCursor();
  };
  // What a file handed over during the operation waited for.
  interfaz.Operacion_Terminada = [v] { v->Ficheros_a_Abrir->Revisar(); };
  Poner_Interfaz_Operaciones(std::move(interfaz));
  ventana.DatosMedidor->Abrir_Documento = [v](int tipo, const std::vector<int>& filas) {
    const TVentanaPrincipal::Apertura apertura(*v);
    switch (tipo) {
      case 1: Abrir_DataLogs_Descargados(*v, filas); break;
      case 2: Abrir_GraphLogs_Descargados(*v, filas); break;
      case 3: v->Abrir_PlanesCanales("0"); break;
      case 4: v->Abrir_MemosMacros("0"); break;
      default: break;
    }
  };
}

void Desenganchar_Ventana_Principal(TVentanaPrincipal& ventana) {
  // The interface that turned the other windows off is gone.
  Cambiar_Estado_Ventanas_Seguidas(true);
  Poner_Interfaz_Operaciones({});
  ventana.DatosMedidor->Abrir_Documento = nullptr;
}

int Comprobar_Actualizaciones_Al_Conectar(TVentanaPrincipal& ventana, bool comparar) {
  return ventana.Actualizaciones ? ventana.Actualizaciones->Comprobar_Al_Conectar(comparar) : 0;
}

void Conectar_Medidor(TVentanaPrincipal& ventana) {
  int pendiente = 0;
  {
    Operacion_Medidor operacion;
    if (!operacion.Obtenida()) return;
    switch (BuscarPuerto(NumPuerto)) {
      case Resultado_Busqueda::Puerto_Guardado:
        Cursor_Espera(false);
        ventana.CargarDatosMedidor();
        // On the stored port the comparison runs whether or not the reading succeeded.
        pendiente = Comprobar_Actualizaciones_Al_Conectar(ventana, true);
        break;
      case Resultado_Busqueda::Encontrado: {
        const bool ok = ventana.CargarDatosMedidor();
        pendiente = Comprobar_Actualizaciones_Al_Conectar(ventana, ok);
        break;
      }
      default: break;
    }
    operacion.Terminar();
  }
  // After the interface is on again.
  if (pendiente == 1) Avisar_Actualizaciones_Pendientes();
}

void Configurar_Limites(TVentanaPrincipal& ventana) {
  (void)ventana;
  bool usa = Zona_USA;
  if (!Modelo_Identificado) {
    Operacion_Medidor operacion(Operacion_Medidor::Preambulo::Ninguno);
    if (!operacion.Obtenida()) return;
    Variante_Busqueda variante;
    variante.Aviso = Aviso_Busqueda::Ninguno;
    variante.Primera_Identificacion = true;
    BuscarPuerto(NumPuerto, variante);
    std::string identificacion;
    if (Conectado) {
      identificacion = Conexion->Leer_Identificacion();
      // A meter that answered but whose identity could not be read is not identified: the
      // next use asks again instead of fixing the editor for good.
      if (!identificacion.empty()) Modelo_Identificado = true;
      Conexion->Desconectar();
    }
    Progreso(Ventana_Transferencia::Progreso).Cerrar();
    // Only a meter that said who it is decides the region; without one the configured region
    // stands, so a North-American install keeps its editor (and its keys) with no meter at hand.
    if (!identificacion.empty()) usa = identificacion.find("USA") != std::string::npos;
  }
  QWidget* editor = usa ? static_cast<QWidget*>(Ventana_Limites_USA) : Ventana_Limites;
  // The region's limits come into force with the showing of its editor, which loads them (once:
  // a damaged section is said once); without a showing, with the region.
  if (editor && !editor->isVisible())
    Zona_USA = usa;
  else
    Poner_Zona_USA(usa);
  if (!editor) return;
  editor->show();
  editor->raise();
  editor->activateWindow();
}
