// Construction, settings and the life cycle of the graph-log window, and the opener's steps.
#include "Ventana_GraphLogs.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <cstring>

#include "Abridor_Documentos.h"
#include "Aspecto.h"
#include "Comun_Informes.h"
#include "Datalogs_interfaz.h"
#include "Estructurasdatos.h"
#include "Fichero_Ini.h"
#include "Globales.h"
#include "Globales_GraphLogs.h"
#include "Idioma.h"
#include "Navegador_Mapa.h"
#include "Textos_Pantalla.h"
#include "Tipo_Limites.h"

namespace {
std::string Texto(const char* campo, size_t ancho) { return std::string(campo, strnlen(campo, ancho)); }
}  // namespace

TVentana_GraphLogs::TVentana_GraphLogs(QWidget* Owner)
    : TVentana_Documento(Documento_GraphLogs, QStringLiteral(" "), Owner),
      Grafica_Actual(Modelo.Grafica_Actual),
      Indice_Perfil(Modelo.Decodificador.Contexto.Indice_Perfil) {
  setObjectName("Ventana_GraphLogs");
  std::fill(std::begin(GLogs_Mostrados), std::end(GLogs_Mostrados), -1);
  std::fill(std::begin(Indices_Reales), std::end(Indices_Reales), 0);

  Crear_Acciones();
  Crear_Formulario();
  Poner_Fuente_Diseno(this);
  Poner_Fuentes_Idioma(this, Codigo_Idioma);
  Sitio_Filas_Medidas();
  Poner_Colores();

  // What every graph-log window shares starts afresh with each one.
  Iniciar_Colores_GraphLogs();
  Reiniciar_Marcadores();
  Modelo.Textos_SCR = Textos_SCR_Idioma(Codigo_Idioma);
  Modelo.PintarMarcadores = [this] { PintarMarcadores(Modelo); };

  // The profile of the verdicts, and the names of the profiles in force, as their limits are. A
  // missing or unreadable profile number gives profile 0, so that a fresh install opens its
  // files; a number outside 0..3 checks no button and the verdicts use profile 0.
  Indice_Perfil = Fichero_Ini(Fichero_Configuracion).Leer_Entero("Limites", "indice_perfil", 0);
  for (int i = 0; i < 4; ++i) RadioButtons[i]->setText(A_Pantalla(Nombres_Perfiles[i]));
  if (Indice_Perfil >= 0 && Indice_Perfil < 4) {
    RadioButtons[Indice_Perfil]->setChecked(true);
    SpeedButton1->setText(RadioButtons[Indice_Perfil]->text());
  }

  Poner_Textos();

  Tamano_Vista = {Ancho_Normal, Alto_Ventana};
  resize(Tamano_Vista);
  PanelGrafica->hide();
  PanelPrincipal->hide();
  // As wide as with the markers switched off, so that a graph looks the same before and after.
  PanelPrincipal->resize(543, PanelPrincipal->height());
  for (QWidget* w : std::initializer_list<QWidget*>{Panel_Marcador, Panel_FechaHora, Panel_Posicion,
                                                    Panel_Unidades, Panel_UnidadesEcos, BotonQuitarMarcador})
    w->hide();
  BotonPonerMarcador->show();
  CambiarModo->setEnabled(false);
  BotonPonerMarcador->setEnabled(false);
  Alto_Grafica = Alto_Ejes(Modelo_Identidad());
  // The model text is the opener's, not a graph's.
  Diseno_Grafica.Recordar({PanelGrafica}, {Panel_Unidades, Panel_UnidadesEcos}, {Label15});
  if (Marco_Documentos* m = Marco_Documentos_Programa()) m->Habilitar_Ventanas();
}

TVentana_GraphLogs::~TVentana_GraphLogs() = default;

void TVentana_GraphLogs::Poner_Textos() {
  for (const Leyenda_GraphLogs& l : Leyendas_GraphLogs()) {
    const QString texto = A_Pantalla(Texto_Idioma(l.espanol, l.ingles));
    const QString nombre = QString::fromLatin1(l.control);
    if (auto* a = findChild<QAction*>(nombre))
      a->setText(texto);
    else if (auto* e = findChild<QLabel*>(nombre))
      e->setText(texto);
    else if (auto* b = findChild<QAbstractButton*>(nombre))
      b->setText(texto);
  }
  RadioButton_1Marcador->setText(A_Pantalla("1 " + Texto_Idioma("marcador", "Marker")));
  RadioButton_2Marcadores->setText(A_Pantalla("2 " + Texto_Idioma("marcadores", "Markers")));
  if (Codigo_Idioma == "ru")
    for (const char* nombre : {"Label_TextoFc", "Label_TextoFo", "Label_TextoFf"})
      if (auto* l = findChild<QLabel*>(nombre)) l->setText("F " + l->text() + ".");
  Textos = Buscar_Textos_GraphLogs();
  Modelo.Decodificador.Contexto.Palabras = Buscar_Palabras_GraphLogs();
  for (const char* nombre : {"Label_TextoFrecMarcador", "Label_TextoFrecMarcador2"})
    findChild<QLabel*>(nombre)->setText(A_Pantalla(Textos.Texto_Frecuencia));
  for (const char* nombre : {"Label_TextoNivelMarcador", "Label_TextoNivelHoldMarcador", "Label_TextoNivelMarcador2",
                             "Label_TextoNivelHoldMarcador2"})
    findChild<QLabel*>(nombre)->setText(A_Pantalla(Textos.Texto_Nivel));
  SaveDialog1.titulo = Textos.Titulo_Captura;
  SaveDialog1.filtro = Textos.Filtro_Captura;
}

// ---- The opener's steps -------------------------------------------------------------------------

TVentana_Documento::Lectura TVentana_GraphLogs::Leer_Fichero(const Origen_Documento& origen) {
  if (static_cast<uint8_t>(Interfaz->Abrir_GLOGs(origen.Fichero)) == 0) return Lectura::Ilegible;
  int n = 0;
  Interfaz->Lista_GLOGs(n);
  n = std::min(n, static_cast<int>(Max_Mostrados));
  Total_GLogs = n;
  Num_GLogs_Mostrados = n;
  const TDatalogs_glogs& g = *Interfaz->GLogs;
  const Tipo_Identidad& i = g.Identidad;
  Textos_Cabecera = {Texto(i.Fecha, sizeof i.Fecha), Texto(i.Hora, sizeof i.Hora),
                     Texto(i.Modelo, sizeof i.Modelo), Texto(i.Firmware, sizeof i.Firmware),
                     Texto(i.Identificador, sizeof i.Identificador)};
  GLOG3 = g.Version3;
  GPS = g.Con_GPS;
  for (int k = 0; k < n; ++k) GLogs_Mostrados[k] = k;
  return Lectura::Leido;
}

void TVentana_GraphLogs::Tomar_Descarga(const Origen_Documento& origen) {
  const TDatalogs_interfaz& descarga = *origen.Descarga;
  const TDatalogs_glogs& de = *descarga.GLogs;
  TDatalogs_glogs& a = *Interfaz->GLogs;
  a.Identidad = de.Identidad;
  a.Num_GLogs = de.Num_GLogs;
  a.Num_Graficas = de.Num_Graficas;
  std::copy(std::begin(de.Tabla_GLogs), std::end(de.Tabla_GLogs), std::begin(a.Tabla_GLogs));
  std::copy(std::begin(de.Graficas_Medidor), std::end(de.Graficas_Medidor), std::begin(a.Graficas_Medidor));
  std::copy(std::begin(de.Graficas), std::end(de.Graficas), std::begin(a.Graficas));
  GLOG3 = origen.Opcion_GLOG3;
  a.Version3 = origen.Opcion_GLOG3;
  a.Con_GPS = de.Con_GPS;
  Interfaz->Planes = descarga.Planes;
  // The selected graph logs first, then the others in their order.
  const std::vector<int>& filas = origen.Filas_Elegidas;
  const int total = std::min(static_cast<int>(a.Num_GLogs), int(Max_Mostrados));
  int k = 0;
  for (int fila : filas)
    if (k < Max_Mostrados && fila >= 0 && fila < total) GLogs_Mostrados[k++] = fila;
  Num_GLogs_Mostrados = k;
  for (int i = 0; i < total && k < Max_Mostrados; ++i)
    if (std::find(filas.begin(), filas.end(), i) == filas.end()) GLogs_Mostrados[k++] = i;
  int cuenta = 0;
  descarga.Lista_GLOGs(cuenta);
  Total_GLogs = cuenta;
}

void TVentana_GraphLogs::Mostrar_Cabecera(const Origen_Documento& origen) {
  TVentana_Documento::Mostrar_Cabecera(origen);
  const std::string& modelo = Textos_Cabecera[2];
  if (Modelo_Cabecera(modelo) == modelo) Label15->setText(A_Pantalla(modelo));
  Modelo.Modelo = modelo;
  Modelo.Decodificador.Contexto.Firmware = Textos_Cabecera[3];
  Modelo.Decodificador.Contexto.GLOG_Version3 = GLOG3 != 0;
  Alto_Grafica = Alto_Ejes(modelo);
  if (QMdiSubWindow* marco = Marco_De(this)) marco->resize(marco->sizeHint());
}

// ---- Life cycle ---------------------------------------------------------------------------------

void TVentana_GraphLogs::FormActivate() {
  Activar_Acciones(true);
  const QSignalBlocker bloqueo(ComboBox_Unidades);
  Mostrar_Unidades();
}

// The frame's actions follow whichever document window is active once this one has gone.
bool TVentana_GraphLogs::FormCloseQuery() { return Preguntar_Si_Cambios(); }

bool TVentana_GraphLogs::FormClose() {
  if (!Guardar_Indice_Unidades()) {
    // The window stays open with its data.
    ShowMessage("Unable to write to " + Fichero_Configuracion);
    return false;
  }
  if (Web) Web->Stop();
  return true;
}

// ---- The profile --------------------------------------------------------------------------------

void TVentana_GraphLogs::SpeedButton1Click() {
  // The names may have been edited since the window was made.
  for (int i = 0; i < 4; ++i) RadioButtons[i]->setText(A_Pantalla(Nombres_Perfiles[i]));
  PanelPerfiles->move(mapFromGlobal(QCursor::pos()));
  PanelPerfiles->raise();
  PanelPerfiles->show();
}

void TVentana_GraphLogs::RadioButton1Click(QRadioButton* Sender) {
  if (!Sender || !Sender->isChecked()) return;
  // The digit that ends the button's name: RadioButton1 is profile 0.
  Indice_Perfil = Sender->objectName().right(1).toInt() - 1;
  SpeedButton1->setText(Sender->text());
}

void TVentana_GraphLogs::SpeedButton2Click() {
  PanelPerfiles->hide();
  Ocultar_Grafica();
  // The graph on screen is not judged again: the next selection shows the new profile's verdicts.
  Tree_GraphLogs->collapseAll();
  if (!Fichero_Ini(Fichero_Configuracion).Escribir_Entero("Limites", "indice_perfil", Indice_Perfil))
    ShowMessage("Unable to write to " + Fichero_Configuracion);
}

// ---- Small helpers shared by the window's units ---------------------------------------------

void TVentana_GraphLogs::Al_Frente() {
  if (QMdiSubWindow* marco = Marco_De(this)) {
    if (QMdiArea* area = marco->mdiArea()) area->setActiveSubWindow(marco);
  }
  raise();
}

void TVentana_GraphLogs::Ocultar_Grafica() {
  for (QWidget* w : std::initializer_list<QWidget*>{PanelGrafica, PanelPrincipal, Panel_Marcador, Panel_FechaHora,
                                                    Panel_Posicion, Panel_Unidades, Panel_UnidadesEcos})
    w->hide();
}

bool TVentana_GraphLogs::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == Tree_GraphLogs->viewport() && evento->type() == QEvent::MouseButtonPress) {
    const auto button = static_cast<QMouseEvent*>(evento)->button();
    Tree_GraphLogsMouseDown(button);
    // A right click leaves the selection as it is: the popup is the selected node's.
    return button == Qt::RightButton;
  }
  if (objeto == Tree_GraphLogs && evento->type() == QEvent::KeyPress) {
    Tree_GraphLogsKeyDown(static_cast<QKeyEvent*>(evento)->key());
    return false;
  }
  if (objeto == Image1 || objeto == Image2) {
    switch (evento->type()) {
      case QEvent::MouseButtonPress:
        Image1MouseDown(static_cast<QMouseEvent*>(evento)->position().toPoint().x());
        return true;
      case QEvent::MouseMove:
        Image1MouseMove(static_cast<QMouseEvent*>(evento)->position().toPoint().x());
        return true;
      case QEvent::MouseButtonRelease:
        Image1MouseUp();
        return true;
      default: break;
    }
  }
  if (evento->type() == QEvent::MouseButtonPress && (objeto == this || objeto == Tree_GraphLogs)) Al_Frente();
  return TVentana_Documento::eventFilter(objeto, evento);
}
