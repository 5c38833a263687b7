#include "Ventana_DataLogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include "Aspecto.h"
#include "Datalogs_interfaz.h"
#include "Dialogos.h"
#include "Globales.h"
#include "Idioma.h"
#include "Textos_Pantalla.h"

TVentana_DataLogs::TVentana_DataLogs(QWidget* Owner)
    : TVentana_Documento(Documento_DataLogs, QStringLiteral("DataLogs"),
                         new TDatalogs_interfaz, [](TDatalogs_interfaz* i) { delete i; }, Owner) {
  setObjectName("Ventana_DataLogs");
  auto* capa = new QGridLayout(this);
  Edit1 = Nombrado(new QLineEdit(this), "Edit1");
  Edit2 = Nombrado(new QLineEdit(this), "Edit2");
  Edit3 = Nombrado(new QLineEdit(this), "Edit3");
  Edit4 = Nombrado(new QLineEdit(this), "Edit4");
  for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4}) e->setReadOnly(true);
  ComboBox_Unidades = Nombrado(new QComboBox(this), "ComboBox_Unidades");
  ComboBox_Unidades->addItems({"dBuV", "dBmV", "dBm"});
  connect(ComboBox_Unidades, &QComboBox::activated, this,
          [this](int i) { Indice_Unidades = i; });
  Tree_DataLogs = Nombrado(new QTreeWidget(this), "Tree_DataLogs");
  Tree_DataLogs->setHeaderHidden(true);
  capa->addWidget(Edit1, 0, 0);
  capa->addWidget(Edit2, 0, 1);
  capa->addWidget(Edit3, 0, 2);
  capa->addWidget(Edit4, 0, 3);
  capa->addWidget(ComboBox_Unidades, 1, 0);
  capa->addWidget(Tree_DataLogs, 2, 0, 1, 4);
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
      Tree_DataLogs->clear();
      ShowMessage(Texto_Idioma("Imposible abrir el archivo. Los datos est\xE1n corruptos o la "
                               "aplicaci\xF3n Quelto no est\xE1 actualizada",
                               "File cannot open.  Data is corrupt or the Quelto version is not "
                               "updated"));
      return 0;
    }
    auto* nodo = new QTreeWidgetItem(raiz, {A_Pantalla(logs[log - 1])});
    int num_tomas = 0;
    if (const auto* tomas = Interfaz->Lista_Tomas(log, num_tomas, Version_Fichero == 1 ? 1 : 2))
      for (const std::string& toma : *tomas) new QTreeWidgetItem(nodo, {A_Pantalla(toma)});
  }
  raiz->setExpanded(true);
  Edit1->setText(A_Pantalla(Textos_Cabecera[0] + " " + Textos_Cabecera[1]));
  Edit2->setText(A_Pantalla(Modelo_Cabecera(Textos_Cabecera[2])));
  Edit3->setText(A_Pantalla(Textos_Cabecera[3]));
  Edit4->setText(A_Pantalla(Textos_Cabecera[4]));
  return 1;
}

std::vector<QTreeWidgetItem*> TVentana_DataLogs::Nodos_Logs() const {
  std::vector<QTreeWidgetItem*> nodos;
  for (int r = 0; r < Tree_DataLogs->topLevelItemCount(); ++r) {
    QTreeWidgetItem* raiz = Tree_DataLogs->topLevelItem(r);
    for (int i = 0; i < raiz->childCount(); ++i) nodos.push_back(raiz->child(i));
  }
  return nodos;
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
  ComboBox_Unidades->setCurrentIndex(Indice_Unidades);
}

bool TVentana_DataLogs::FormCloseQuery() {
  if (Es_Descarga != 1) return true;
  return Preguntar_Guardar([this] { return Guardado_Como == 1 && Es_Descarga == 0; });
}

void TVentana_DataLogs::FormClose() { Guardar_Indice_Unidades(); }
