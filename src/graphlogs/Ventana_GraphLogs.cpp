#include "Ventana_GraphLogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <algorithm>
#include <cstring>

#include "Abridor_Documentos.h"
#include "Aspecto.h"
#include "Datalogs_interfaz.h"
#include "Textos_Pantalla.h"

namespace {
std::string Nombre_GLog(const Tipo_GLog& g) { return std::string(g.Nombre, strnlen(g.Nombre, 30)); }
std::string Nombre_Grafica(const Tipo_Grafica& g) {
  return std::string(g.Nombre, strnlen(g.Nombre, 30));
}
std::string Texto(const char* campo, size_t ancho) {
  return std::string(campo, strnlen(campo, ancho));
}
}  // namespace

TVentana_GraphLogs::TVentana_GraphLogs(QWidget* Owner)
    : TVentana_Documento(Documento_GraphLogs, QStringLiteral(" "), Owner) {
  setObjectName("Ventana_GraphLogs");
  std::fill(std::begin(GLogs_Mostrados), std::end(GLogs_Mostrados), -1);
  std::fill(std::begin(Indices_Reales), std::end(Indices_Reales), 0);
  auto* capa = new QGridLayout(this);
  Crear_Cabecera(capa, 0);
  capa->addWidget(Crear_Unidades(), 1, 0);
  Label15 = Nombrado(new QLabel(this), "Label15");
  capa->addWidget(Label15, 1, 1);
  Tree_GraphLogs = Crear_Arbol("Tree_GraphLogs");
  capa->addWidget(Tree_GraphLogs, 2, 0, 1, 4);
}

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
  std::copy(std::begin(de.Graficas_Medidor), std::end(de.Graficas_Medidor),
            std::begin(a.Graficas_Medidor));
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
    if (k < Max_Mostrados) GLogs_Mostrados[k++] = fila;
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
}

int TVentana_GraphLogs::CargarLogs(const std::string&) {
  Tree_GraphLogs->clear();
  const TDatalogs_glogs* glogs = Interfaz->GLogs.get();
  auto* raiz = new QTreeWidgetItem(Tree_GraphLogs, {QStringLiteral("GRAPH LOGs")});
  for (int i = 0; i < Num_GLogs_Mostrados && i < Max_Mostrados; ++i) {
    const int g = GLogs_Mostrados[i];
    if (!glogs || g < 0 || g >= static_cast<int>(glogs->Num_GLogs) || g >= Max_GLogs) {
      Avisar_Ilegible();
      return 0;
    }
    const Tipo_GLog& glog = glogs->Tabla_GLogs[g];
    auto* nodo = new QTreeWidgetItem(raiz, {A_Pantalla(Nombre_GLog(glog))});
    // A graph is listed by the last graph that carries its key.
    for (int k = 0; k < Numero_Claves(glog); ++k) {
      const Tipo_Grafica* grafica = nullptr;
      for (uint32_t j = 0; j < glogs->Num_Graficas && j < Max_Graficas; ++j)
        if (glogs->Graficas[j].Clave == glog.Claves[k]) grafica = &glogs->Graficas[j];
      if (grafica) new QTreeWidgetItem(nodo, {A_Pantalla(Nombre_Grafica(*grafica))});
    }
  }
  raiz->setExpanded(true);
  Edit1->setText(A_Pantalla(Textos_Cabecera[0] + " " + Textos_Cabecera[1]));
  return 1;
}

void TVentana_GraphLogs::Crear_ListaIndicesReales() {
  const TDatalogs_glogs* glogs = Interfaz->GLogs.get();
  if (!glogs) return;
  const std::vector<QTreeWidgetItem*> nodos = Nodos_GLogs();
  for (size_t k = 0; k < nodos.size() && k < static_cast<size_t>(Max_Mostrados); ++k) {
    const std::string nombre = De_Pantalla(nodos[k]->text(0));
    for (uint32_t g = 0; g < glogs->Num_GLogs && g < Max_GLogs; ++g)
      if (Nombre_GLog(glogs->Tabla_GLogs[g]) == nombre) {
        Indices_Reales[k] = static_cast<int>(g);
        break;
      }
  }
}

void TVentana_GraphLogs::FormActivate() {
  Activar_Acciones(true);
  Mostrar_Unidades();
}

bool TVentana_GraphLogs::FormCloseQuery() { return Preguntar_Si_Descarga(); }

bool TVentana_GraphLogs::FormClose() {
  Guardar_Indice_Unidades();
  return true;
}
