#include "Ventana_GraphLogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <cstring>

#include "Aspecto.h"
#include "Datalogs_interfaz.h"
#include "Dialogos.h"
#include "Globales.h"
#include "Idioma.h"
#include "Textos_Pantalla.h"

namespace {
std::string Nombre_GLog(const Tipo_GLog& g) { return std::string(g.Nombre, strnlen(g.Nombre, 30)); }
std::string Nombre_Grafica(const Tipo_Grafica& g) {
  return std::string(g.Nombre, strnlen(g.Nombre, 30));
}
}  // namespace

TVentana_GraphLogs::TVentana_GraphLogs(QWidget* Owner)
    : TVentana_Documento(Documento_GraphLogs, QStringLiteral(" "),
                         new TDatalogs_interfaz, [](TDatalogs_interfaz* i) { delete i; }, Owner) {
  setObjectName("Ventana_GraphLogs");
  std::fill(std::begin(GLogs_Mostrados), std::end(GLogs_Mostrados), -1);
  std::fill(std::begin(Indices_Reales), std::end(Indices_Reales), 0);
  auto* capa = new QGridLayout(this);
  Edit1 = Nombrado(new QLineEdit(this), "Edit1");
  Edit2 = Nombrado(new QLineEdit(this), "Edit2");
  Edit3 = Nombrado(new QLineEdit(this), "Edit3");
  Edit4 = Nombrado(new QLineEdit(this), "Edit4");
  for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4}) e->setReadOnly(true);
  Label15 = Nombrado(new QLabel(this), "Label15");
  ComboBox_Unidades = Nombrado(new QComboBox(this), "ComboBox_Unidades");
  ComboBox_Unidades->addItems({"dBuV", "dBmV", "dBm"});
  connect(ComboBox_Unidades, &QComboBox::activated, this, [](int i) { Indice_Unidades = i; });
  Tree_GraphLogs = Nombrado(new QTreeWidget(this), "Tree_GraphLogs");
  Tree_GraphLogs->setHeaderHidden(true);
  capa->addWidget(Edit1, 0, 0);
  capa->addWidget(Edit2, 0, 1);
  capa->addWidget(Edit3, 0, 2);
  capa->addWidget(Edit4, 0, 3);
  capa->addWidget(ComboBox_Unidades, 1, 0);
  capa->addWidget(Label15, 1, 1);
  capa->addWidget(Tree_GraphLogs, 2, 0, 1, 4);
}

int TVentana_GraphLogs::CargarLogs(const std::string&) {
  Tree_GraphLogs->clear();
  const TDatalogs_glogs* glogs = Interfaz->GLogs.get();
  auto* raiz = new QTreeWidgetItem(Tree_GraphLogs, {QStringLiteral("GRAPH LOGs")});
  for (int i = 0; i < Num_GLogs_Mostrados && i < Max_Mostrados; ++i) {
    const int g = GLogs_Mostrados[i];
    if (!glogs || g < 0 || g >= static_cast<int>(glogs->Num_GLogs) || g >= Max_GLogs) {
      Tree_GraphLogs->clear();
      ShowMessage(Texto_Idioma("Imposible abrir el archivo. Los datos est\xE1n corruptos o la "
                               "aplicaci\xF3n Quelto no est\xE1 actualizada",
                               "File cannot open.  Data is corrupt or the Quelto version is not "
                               "updated"));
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

std::vector<QTreeWidgetItem*> TVentana_GraphLogs::Nodos_GLogs() const {
  std::vector<QTreeWidgetItem*> nodos;
  for (int r = 0; r < Tree_GraphLogs->topLevelItemCount(); ++r) {
    QTreeWidgetItem* raiz = Tree_GraphLogs->topLevelItem(r);
    for (int i = 0; i < raiz->childCount(); ++i) nodos.push_back(raiz->child(i));
  }
  return nodos;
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
  if (Marco_Documentos* m = Marco_Documentos_Programa()) {
    m->Habilitar_Guardar(true);
    m->Habilitar_Guardarcomo(true);
    m->Habilitar_CerrarArchivo(true);
  }
  ComboBox_Unidades->setCurrentIndex(Indice_Unidades);
}

bool TVentana_GraphLogs::FormCloseQuery() {
  if (Es_Descarga != 1) return true;
  return Preguntar_Guardar([this] { return Guardado_Como == 1 && Es_Descarga == 0; });
}

void TVentana_GraphLogs::FormClose() { Guardar_Indice_Unidades(); }
