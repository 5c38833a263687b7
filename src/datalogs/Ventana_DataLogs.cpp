// Construction, settings and the life cycle of the data-log window.
#include "Ventana_DataLogs.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>

#include "Abridor_Documentos.h"
#include "Aspecto.h"
#include "Comun_Informes.h"
#include "Datalogs_interfaz.h"
#include "Decodificador_DataLogs.h"
#include "Fichero_Ini.h"
#include "Globales.h"
#include "Idioma.h"
#include "Textos_Pantalla.h"
#include "Tipo_Limites.h"

uint32_t Color_Medida = 0x0080FF;

TVentana_DataLogs::TVentana_DataLogs(QWidget* Owner)
    : TVentana_Documento(Documento_DataLogs, QStringLiteral("DataLogs"), Owner),
      Decodificador(std::make_unique<TDecodificador_DataLogs>(*Interfaz)),
      Indice_Perfil(Decodificador->Indice_Perfil) {
  setObjectName("Ventana_DataLogs");
  // The form, then the fonts of the language: Cyrillic with Russian, else the western family.
  Crear_Acciones();
  Crear_Formulario();
  Crear_Pantalla_Mapa();
  Crear_Modo_Certificacion();
  // The form was laid out for an 11-pixel font.
  Poner_Fuente_Diseno(this);
  Poner_Fuentes_Idioma(this, Codigo_Idioma);
  // The map's show and back buttons share one place.
  SpeedButton19->show();
  SpeedButton20->hide();
  Poner_Colores();
  Buscar_Mensaje_Fichero_Erroneo();
  Color_Medida = 0x0080FF;

  // Narrowed to the measurement view: the header's margins on both sides, the tree's height.
  Tamano_Vista = {Panel1->x() * 2 + Panel1->width(), Tree_DataLogs->y() + Tree_DataLogs->height() + 50};
  resize(Tamano_Vista);
  Modo = 0;
  CambiarModo(0);

  // The profile of the verdicts, and the names of the profiles in force, as their limits are. A
  // missing, empty or unreadable profile number gives profile 0, so that a fresh install opens
  // its files.
  Indice_Perfil = Fichero_Ini(Fichero_Configuracion).Leer_Entero("Limites", "indice_perfil", 0);
  for (int i = 0; i < 4; ++i) RadioButtons[i]->setText(A_Pantalla(Nombres_Perfiles[i]));
  if (Indice_Perfil >= 0 && Indice_Perfil < 4) RadioButtons[Indice_Perfil]->setChecked(true);

  Lista_Canales->hide();
  Lista_Medidas->hide();
  Lista_Parametros->hide();
  SpeedButton1->setEnabled(true);
  // The certification mode is offered only with the Spanish interface.
  if (Codigo_Idioma != "es") {
    BotonICT->hide();
    Boton_ICT->hide();
  }
  Poner_Textos();
}

TVentana_DataLogs::~TVentana_DataLogs() = default;

void TVentana_DataLogs::Poner_Textos() {
  for (const Leyenda_DataLogs& l : Leyendas_DataLogs()) {
    const QString texto = A_Pantalla(Texto_Idioma(l.espanol, l.ingles));
    const QString nombre = QString::fromLatin1(l.control);
    if (l.columna >= 0) {
      if (auto* lista = findChild<QTreeWidget*>(nombre)) lista->headerItem()->setText(l.columna, texto);
    } else if (auto* a = findChild<QAction*>(nombre)) {
      a->setText(texto);
    } else if (auto* e = findChild<QLabel*>(nombre)) {
      e->setText(texto);
    } else if (auto* b = findChild<QAbstractButton*>(nombre)) {
      b->setText(texto);
    }
  }
  Buscar_Textos_DataLogs();
  SaveDialog4.titulo = " ";
  SaveDialog4.filtro = Filtro_Imagen_DataLogs();
  SaveDialog1.filtro = "Documento Word (*.docx)|*.docx";
  SaveDialog1.extension_defecto = "docx";
  SaveDialog2.filtro = "Archivo XML|*.xml";
  SaveDialog2.extension_defecto = "xml";
  SaveDialog3.filtro = "*.CSV|*.CSV";
}

// ---- The opener's steps -------------------------------------------------------------------------

TVentana_Documento::Lectura TVentana_DataLogs::Leer_Fichero(const Origen_Documento& origen) {
  const int r = static_cast<int8_t>(Interfaz->Abrir_Logs(origen.Fichero));
  // A file that cannot be opened at all is as unreadable as one of another kind.
  if (r <= 0) return Lectura::Ilegible;
  Version_Fichero = static_cast<uint8_t>(r);
  auto& t = Textos_Cabecera;
  Interfaz->Cabecera_Logs(t[0], t[1], t[2], t[3], t[4]);
  Num_Logs_Mostrados = Interfaz->Numero_Logs();
  Logs_Mostrados.clear();
  for (int i = 1; i <= Num_Logs_Mostrados; ++i) Logs_Mostrados.push_back(i);
  return Lectura::Leido;
}

void TVentana_DataLogs::Tomar_Descarga(const Origen_Documento& origen) {
  const TDatalogs_interfaz& descarga = *origen.Descarga;
  Version_Fichero = 2;
  Interfaz->Planes = descarga.Planes;
  // Everything but the meter image and the reader's file.
  const TDatalogs_logs& de = *descarga.Logs;
  TDatalogs_logs& a = *Interfaz->Logs;
  a.Num_Segmentos = de.Num_Segmentos;
  a.Num_Logs = de.Num_Logs;
  a.Primer_Segmento = de.Primer_Segmento;
  a.Bytes_Totales = de.Bytes_Totales;
  a.Posicion = de.Posicion;
  a.Segmento_Actual = de.Segmento_Actual;
  a.Canal_Actual = de.Canal_Actual;
  a.Palabra_Actual = de.Palabra_Actual;
  a.Palabras = de.Palabras;
  a.Canales_Usados = de.Canales_Usados;
  a.Palabras_Usadas = de.Palabras_Usadas;
  auto primeros = [](const auto& v, size_t n) {
    return std::decay_t<decltype(v)>(v.begin(), v.begin() + std::min(n, v.size()));
  };
  a.Segmentos = primeros(de.Segmentos, de.Num_Segmentos);
  a.Canales = primeros(de.Canales, de.Canales_Usados);
  a.Medidas = primeros(de.Medidas, de.Palabras_Usadas);
  a.Identidad = de.Identidad;
  Logs_Mostrados.clear();
  for (int fila : origen.Filas_Elegidas) Logs_Mostrados.push_back(fila + 1);
  Num_Logs_Mostrados = static_cast<int>(Logs_Mostrados.size());
}

// The header is filled by CargarLogs, with the dates in the region's form. The frame the opener
// put the window in takes its size now, before it shows.
void TVentana_DataLogs::Mostrar_Cabecera(const Origen_Documento&) {
  if (QMdiSubWindow* marco = Marco_De(this)) marco->resize(marco->sizeHint());
}

// ---- Life cycle ---------------------------------------------------------------------------------

void TVentana_DataLogs::FormActivate() {
  if (Marco_Documentos* m = Marco_Documentos_Programa()) {
    if (Cambios_Sin_Guardar())
      m->Habilitar_Guardar(true);
    else if (Es_Fichero == 1)
      m->Habilitar_Guardar(false);
    m->Habilitar_Guardarcomo(true);
    m->Habilitar_CerrarArchivo(true);
  }
  if (Modo == 0) {
    ComboBox_Unidades->setCurrentIndex(Indice_Unidades);
  } else if (Modo == 1) {
    Indice_Unidades = 0;
    ComboBox_Unidades->setCurrentIndex(0);
  }
}

// The frame's actions follow whichever document window is active once this one has gone.
bool TVentana_DataLogs::FormCloseQuery() { return Preguntar_Si_Cambios(); }

bool TVentana_DataLogs::FormClose() {
  if (Guardar_Indice_Unidades()) return true;
  // The window stays open with its data.
  ShowMessage("Unable to write to " + Fichero_Configuracion);
  return false;
}

// ---- Small helpers shared by the window's units ---------------------------------------------

int TVentana_DataLogs::Ancho_Medidas() const { return Panel1->x() * 2 + Panel1->width(); }

void TVentana_DataLogs::Ocultar_Paneles_Imagen() {
  for (QFrame* p : {Panel_Imagen_Analogico, Panel_Imagen_Digital, Panel_Imagen_AttOptica,
                    Panel_Imagen_AtenuacionRF})
    p->hide();
}

void TVentana_DataLogs::Cerrar_Mapa() {
  Panel_MapaGPS->hide();
  Ancho_Ventana(Ancho_Medidas());
  Cerrar_Pagina_Mapa();
}

bool TVentana_DataLogs::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == Tree_DataLogs->viewport() && evento->type() == QEvent::MouseButtonPress) {
    const auto button = static_cast<QMouseEvent*>(evento)->button();
    Tree_DataLogsMouseDown(button);
    // A right click leaves the selection as it is: the popup is the selected node's.
    return button == Qt::RightButton;
  }
  if (objeto == Tree_DataLogs && evento->type() == QEvent::KeyPress)
    Tree_DataLogsKeyDown(static_cast<QKeyEvent*>(evento)->key());
  return TVentana_Documento::eventFilter(objeto, evento);
}
