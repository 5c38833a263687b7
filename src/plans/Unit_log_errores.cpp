/*
 * Builds the modeless error-list window: a wrapping label over a read-only, three-column row list
 * and a Close button, stacked in one column. The first instance is registered in
 * Ventana_LogErrores.
 */
#include "Unit_log_errores.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "Aspecto.h"

TVentana_LogErrores* Ventana_LogErrores = nullptr;

TVentana_LogErrores::TVentana_LogErrores(QWidget* Owner) : QDialog(Owner) {
  setObjectName(QStringLiteral("Ventana_LogErrores"));
  setWindowTitle(QStringLiteral("Error log"));
  // Modeless, so the rest of the program stays usable while the list is open.
  setModal(false);
  resize(700, 400);  // the longest error text fits

  Label3 = Nombrado(new QLabel(this), "Label3");
  Label3->setWordWrap(true);
  Log = Nombrado(new QTreeWidget(this), "Log");
  Log->setColumnCount(3);
  Log->setHeaderLabels({QStringLiteral("Plan"), QStringLiteral("Channel"), QStringLiteral("Error")});
  Log->setRootIsDecorated(false);
  Log->setUniformRowHeights(true);
  Log->setAllColumnsShowFocus(true);
  Log->setSelectionBehavior(QAbstractItemView::SelectRows);
  Log->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Log->setColumnWidth(0, 110);
  Log->setColumnWidth(1, 130);
  Log->header()->setStretchLastSection(true);
  BitBtn1 = Nombrado(new QPushButton(QStringLiteral("Close"), this), "BitBtn1");
  connect(BitBtn1, &QPushButton::clicked, this, &TVentana_LogErrores::BitBtn1Click);

  auto* columna = new QVBoxLayout(this);
  columna->addWidget(Label3);
  // Stretch 1 gives the list all the extra height when the window grows.
  columna->addWidget(Log, 1);
  columna->addWidget(BitBtn1, 0, Qt::AlignHCenter);

  if (!Ventana_LogErrores) Ventana_LogErrores = this;
}

TVentana_LogErrores::~TVentana_LogErrores() {
  if (Ventana_LogErrores == this) Ventana_LogErrores = nullptr;
}

// Only hides the window; the rows stay until the next import clears them.
void TVentana_LogErrores::BitBtn1Click() { close(); }
