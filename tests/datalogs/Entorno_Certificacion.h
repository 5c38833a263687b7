// Test fixture for the certification mode of the data-log window: entering it with the answers
// of "Datos ICT", the tree's popup and the guide's boxes used as a user uses them, the panel in
// front of the guide, the messages shown, and a list compared with the data it shows.
#pragma once
#include <QCheckBox>

#include "Entorno_DataLogs.h"
#include "Unit_ict.h"

namespace prueba_datalogs {

inline Valores_ICT Instalacion(int tipo, int ramales, bool satelite, int antenas = 1, int verticales = 0) {
  return {.Tipo_Informe_ICT = tipo, .Num_Ramales = ramales, .Tiene_Sat = satelite,
          .Num_Antenas_Cabecera = antenas, .Num_Verticales_FO = verticales};
}

class Certificacion_Ventana : public Prueba_DataLogs {
 protected:
  // Enters the mode through its button, "Datos ICT" answering with the values.
  void Entrar(const Valores_ICT& valores) {
    V->Modo_ICT->Pedir_Datos_ICT = [valores] { return std::optional<Valores_ICT>(valores); };
    Control<QToolButton>("Boton_ICT")->click();
  }
  // Right click on the outlet, then the popup's item with that caption.
  void Marcar(QTreeWidgetItem* toma, const QString& item) {
    Elegir(toma);
    V->Tree_DataLogsMouseDown(Qt::RightButton);
    for (QAction* a : Control<QMenu>("PopupMenu1")->actions())
      if (a->text() == item) return a->trigger();
    ADD_FAILURE() << "no item " << item.toStdString() << " in " << Popup().join(", ").toStdString();
  }
  QCheckBox* Casilla(const char* nombre) { return Control<QCheckBox>(nombre); }
  // The guide's panel in front: the visible step panel raised last.
  QString Paso_Delante() {
    QString delante;
    for (QObject* o : Control("Panel_GuiaICT")->children()) {
      auto* w = qobject_cast<QWidget*>(o);
      if (w && !w->isHidden() && w->objectName().startsWith("Panel_")) delante = w->objectName();
    }
    return delante;
  }
  std::vector<std::string> Mensajes() {
    std::vector<std::string> m;
    for (const Llamada_Dialogo& l : Guion.Llamadas())
      if (l.tipo == Tipo_Dialogo::Mensaje) m.push_back(l.texto);
    return m;
  }
  // ICT2 with satellite reception, one branch and `verticales` fibre verticals walked to the fibre
  // step over the first log: T1 head-end input, T2 output, T3 best, T4 worst.
  void Guia_Hasta_Fibra(int verticales) {
    Arbol()->expandAll();
    Entrar(Instalacion(0, 1, true, 1, verticales));
    Marcar(Nodo_Toma(0, 0), QString::fromUtf8("Señales a la entrada de la cabecera"));
    Casilla("CheckBox_Paso1")->click();
    Marcar(Nodo_Toma(0, 1), QString::fromUtf8("Señales a la salida de la cabecera"));
    Casilla("CheckBox_Paso2")->click();
    EXPECT_EQ(Paso_Delante(), "Panel_Paso3");
    Marcar(Nodo_Toma(0, 2), "Mejor toma - Ramal 1");
    Marcar(Nodo_Toma(0, 3), "Peor toma - Ramal 1");
    Casilla("CheckBox_Paso3")->click();
  }
  // What a list shows equals what the mode's data holds for it.
  void Igual_A_Los_Datos(const char* lista, const Tabla_Filas& datos) {
    QStringList esperadas;
    auto* l = Control<QTreeWidget>(lista);
    for (const auto& fila : datos) {
      QStringList c;
      for (int k = 0; k < l->columnCount(); ++k)
        c << (size_t(k) < fila.size() ? A_Pantalla(fila[size_t(k)]) : QString());
      esperadas << c.join('|');
    }
    EXPECT_EQ(Filas(lista), esperadas) << lista;
  }
};

}  // namespace prueba_datalogs
