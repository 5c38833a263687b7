#include "Ventana_DataLogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QTreeWidget>
#include <algorithm>

#include "Abridor_Documentos.h"
#include "Datalogs_interfaz.h"
#include "Textos_Pantalla.h"

TVentana_DataLogs::TVentana_DataLogs(QWidget* Owner)
    : TVentana_Documento(Documento_DataLogs, QStringLiteral("DataLogs"), Owner) {
  setObjectName("Ventana_DataLogs");
  auto* capa = new QGridLayout(this);
  Crear_Cabecera(capa, 0);
  capa->addWidget(Crear_Unidades(), 1, 0);
  Tree_DataLogs = Crear_Arbol("Tree_DataLogs");
  capa->addWidget(Tree_DataLogs, 2, 0, 1, 4);
}

TVentana_Documento::Lectura TVentana_DataLogs::Leer_Fichero(const Origen_Documento& origen) {
  const int r = static_cast<int8_t>(Interfaz->Abrir_Logs(origen.Fichero));
  // A file that cannot be opened at all is as unreadable as one of another kind.
  if (r <= 0) return Lectura::Ilegible;
  Version_Fichero = static_cast<uint8_t>(r);
  auto& t = Textos_Cabecera;
  Interfaz->Cabecera_Logs(t[0], t[1], t[2], t[3], t[4]);
  Num_Logs_Mostrados = std::min(Interfaz->Numero_Logs(), Max_Logs_Mostrados);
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
  for (int fila : origen.Filas_Elegidas)
    if (static_cast<int>(Logs_Mostrados.size()) < Max_Logs_Mostrados)
      Logs_Mostrados.push_back(fila + 1);
  Num_Logs_Mostrados = static_cast<int>(Logs_Mostrados.size());
}

int TVentana_DataLogs::CargarLogs() {
  Tree_DataLogs->clear();
  int num_logs = 0;
  const std::vector<std::string>* nombres = Interfaz->Lista_Logs(num_logs);
  const std::vector<std::string> logs = nombres ? *nombres : std::vector<std::string>();
  num_logs = static_cast<int>(logs.size());
  auto* raiz = new QTreeWidgetItem(Tree_DataLogs, {QStringLiteral("DATA LOGs")});
  for (int i = 0; i < Num_Logs_Mostrados && i < static_cast<int>(Logs_Mostrados.size()); ++i) {
    const int log = Logs_Mostrados[i];
    if (log < 1 || log > num_logs) {
      Avisar_Ilegible();
      return 0;
    }
    auto* nodo = new QTreeWidgetItem(raiz, {A_Pantalla(logs[log - 1])});
    int num_tomas = 0;
    if (const auto* tomas = Interfaz->Lista_Tomas(log, num_tomas, Version_Fichero == 1 ? 1 : 2))
      for (const std::string& toma : *tomas) new QTreeWidgetItem(nodo, {A_Pantalla(toma)});
  }
  raiz->setExpanded(true);
  Mostrar_Cabecera({});
  return 1;
}

int TVentana_DataLogs::Crear_ListaIndicesReales() {
  const TDatalogs_logs* logs = Interfaz->Logs.get();
  Indices_Reales.clear();  // a second save must not list the logs twice
  if (!logs) return 0;
  for (QTreeWidgetItem* nodo : Nodos_Logs()) {
    const std::string nombre = De_Pantalla(nodo->text(0));
    for (uint32_t s = 0; s < logs->Num_Segmentos && s < logs->Segmentos.size(); ++s)
      if (logs->Nombre_Segmento(s) == nombre) Indices_Reales.push_back(s);
  }
  return static_cast<int>(Indices_Reales.size());
}

void TVentana_DataLogs::FormActivate() {
  if (Marco_Documentos* m = Marco_Documentos_Programa()) {
    if (Es_Descarga == 1)
      m->Habilitar_Guardar(true);
    else if (Es_Fichero == 1)
      m->Habilitar_Guardar(false);
    m->Habilitar_Guardarcomo(true);
    m->Habilitar_CerrarArchivo(true);
  }
  Mostrar_Unidades();
}

bool TVentana_DataLogs::FormCloseQuery() { return Preguntar_Si_Descarga(); }

void TVentana_DataLogs::FormClose() { Guardar_Indice_Unidades(); }
