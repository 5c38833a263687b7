#include "Datos_Medidor.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "Aspecto.h"
#include "Fichero_Ini.h"
#include "Globales.h"

namespace {
template <typename T>
T* Nombrado(T* w, const char* nombre) {
  w->setObjectName(QString::fromLatin1(nombre));
  return w;
}

QTreeWidget* Lista(QWidget* padre, const char* nombre, const QString& c0, const QString& c1) {
  auto* t = Nombrado(new QTreeWidget(padre), nombre);
  t->setColumnCount(2);
  t->setHeaderLabels({c0, c1});
  t->setRootIsDecorated(false);
  t->setSelectionMode(QAbstractItemView::ExtendedSelection);
  t->setSelectionBehavior(QAbstractItemView::SelectRows);
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->setContextMenuPolicy(Qt::CustomContextMenu);
  return t;
}
}  // namespace

TDatosMedidor::TDatosMedidor(QWidget* Owner) : QFrame(Owner) {
  setObjectName("DatosMedidor");
  setFixedWidth(246);
  auto* capa = new QVBoxLayout(this);
  Label1 = Nombrado(new QLabel(QString::fromUtf8("Información del medidor"), this), "Label1");
  QFont negrita = Label1->font();
  negrita.setBold(true);
  Label1->setFont(negrita);
  capa->addWidget(Label1);

  GroupBox2 = Nombrado(new QGroupBox(QStringLiteral("Archivos del medidor:"), this), "GroupBox2");
  auto* grupo = new QVBoxLayout(GroupBox2);
  Label4 = Nombrado(new QLabel(QStringLiteral("Data Logs:"), GroupBox2), "Label4");
  TablaDataLogs_Medidor =
      Lista(GroupBox2, "TablaDataLogs_Medidor", "Nombre", QString::fromUtf8("Nº de tomas"));
  CheckBox1 =
      Nombrado(new QCheckBox(QStringLiteral("Seleccionar todos los DataLogs"), GroupBox2), "CheckBox1");
  Label5 = Nombrado(new QLabel(QStringLiteral("Graph Logs:"), GroupBox2), "Label5");
  TablaGraphLogs_Medidor =
      Lista(GroupBox2, "TablaGraphLogs_Medidor", "Nombre", QString::fromUtf8("Nº de gráficas"));
  CheckBox3 =
      Nombrado(new QCheckBox(QStringLiteral("Seleccionar todos los GraphLogs"), GroupBox2), "CheckBox3");
  Label6 = Nombrado(new QLabel(QStringLiteral("Planes de canales:"), GroupBox2), "Label6");
  TablaPlanes_Medidor = Lista(GroupBox2, "TablaPlanes_Medidor", "Nombre plan", "Banda");
  CheckBox2 =
      Nombrado(new QCheckBox(QStringLiteral("Descargar los planes de canales"), GroupBox2), "CheckBox2");
  CheckBox4 =
      Nombrado(new QCheckBox(QStringLiteral("Descargar memorias y macros"), GroupBox2), "CheckBox4");
  CheckBox4->setVisible(false);
  for (QWidget* w : std::initializer_list<QWidget*>{Label4, TablaDataLogs_Medidor, CheckBox1, Label5,
                                                     TablaGraphLogs_Medidor, CheckBox3, Label6,
                                                     TablaPlanes_Medidor, CheckBox2, CheckBox4})
    grupo->addWidget(w);
  capa->addWidget(GroupBox2, 1);

  SpeedButton8 = Nombrado(new QToolButton(this), "SpeedButton8");
  SpeedButton8->setText(QStringLiteral("Descargar"));
  SpeedButton8->setAutoRaise(true);
  SpeedButton8->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  SpeedButton8->setEnabled(false);
  capa->addWidget(SpeedButton8, 0, Qt::AlignHCenter);

  PopupMenu1 = Nombrado(new QMenu(this), "PopupMenu1");
  Descargar1 = Nombrado(PopupMenu1->addAction(QStringLiteral("Descargar")), "Descargar1");

  // The frame reads the language itself: it is built before the main window reads its settings.
  Poner_Fuentes_Idioma(this, Fichero_Ini(Fichero_Configuracion).Leer_Texto("Idioma", "Idioma", "es"));
}
