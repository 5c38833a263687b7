// The pictures of the report windows, drawn in code: the help pictures and samples of the report
// choosers, the certification settings' antenna, the report progress window's page and printer,
// and the guide's illustrations.
#pragma once
#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QString>

enum class Muestra_Informe {
  Excel_Basico,     // a plain sheet of channels and outlets
  Excel_Completo,   // a sheet with logo, company block and verdict marks
  XML,              // a spreadsheet file opened in an office suite
  Por_Tomas,        // a sheet grouped by outlet
  Excel_Graficas,   // a sheet with a spectrum chart
  XML_Graficas,     // columns of frequencies and levels
};
QPixmap Dibujo_Ayuda(int lado);                       // the round "?" beside a report kind
QPixmap Dibujo_Muestra(Muestra_Informe muestra, QSize tamano);
QPixmap Dibujo_Antena(int lado);                       // the certification settings' picture
QPixmap Dibujo_Documento(int lado, bool impresora);    // the report progress window's pictures
QPixmap Dibujo_Menu_Tomas(QSize tamano);               // guide 1: the outlet list's popup menu
QPixmap Dibujo_Boton_Vertical(QSize tamano, const QString& texto, bool tablas);  // guide 2 and 3
QPixmap Dibujo_Boton_Informe(int lado, const QString& texto, QColor color);      // guide 4
