// The antenna-factor window ("Antenna Configuration"): the factor tables of the meter's two user
// antennas, 20 points each (a frequency in MHz and its factor K in tenths), edited point by point
// in a table, drawn as a chart per antenna, and sent to the meter together in one upload.
//
// The program creates it once at start, beside the main window, and keeps it for the whole run:
// Close only hides it, so the points and names stay until the program ends. Nothing reads the
// tables back from the meter or a file. Its texts are fixed English texts.
#pragma once
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "K.h"

class QChart;
class QChartView;
class QFrame;
class QLabel;
class QLineEdit;
class QLineSeries;
class QPainter;
class QPushButton;
class QScatterSeries;
class QTabWidget;
class QTreeWidget;

class TVentana_Antenas : public QWidget {
  Q_OBJECT
 public:
  // `antenas` sends the tables; `carga` is the image it sends them from (both the main
  // window's). The window stays on top of `Owner`.
  TVentana_Antenas(TAntenas& antenas, Tantena (&carga)[Num_Antenas], QWidget* Owner = nullptr);
  ~TVentana_Antenas() override;

  // Both tables: points in MHz, factors in tenths (125 is K 12.5).
  uint16_t Frecuencias_Antena[Num_Antenas][Puntos_Antena] = {};
  uint16_t K_Antena[Num_Antenas][Puntos_Antena] = {};
  int Frec_Minima = 0;
  int Frec_Maxima = 999;
  int K_Minima = 0;
  int K_Maxima = 1000;
  int Punto_Seleccionado = 0;

  // Handlers
  void BitBtn1Click();                 // "Edit frequency and K values" of either page
  void TablaFrecuenciasSelectItem();   // a row chosen: the point editor opens on it
  void Button2Click();                 // point editor OK
  void BitBtn4Click();                 // point editor Cancel
  void BitBtn2Click();                 // table OK
  void BitBtn3Click();                 // table Cancel
  bool Comprueba_Frec(int64_t frecuencia) const;
  bool Comprueba_K(int64_t k) const;
  // A click on point `indice` (place in the series, in frequency order) of either chart, at
  // `raton` within the chart.
  void Chart1ClickSeries(QChartView* grafico, int indice, QPoint raton);
  void Chart1Click();                  // a click elsewhere on a chart: both point labels hide
  void Edit1Exit();
  void Edit2Exit();
  void PageControl1Change();
  void PageControl1DrawTab(QPainter& pintor, int pagina, const QRect& rectangulo);
  void BitBtn6Click();                 // upload
  void BitBtn7Click();                 // Close

  // The table row each chart point stands for, in the series' frequency order.
  const std::vector<int>& Orden_Puntos(int antena) const { return Orden_Puntos_[antena]; }

  QPushButton* BitBtn6;
  QTabWidget* PageControl1;
  QWidget* TabSheet1;
  QWidget* TabSheet2;
  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QChartView* Chart1;
  QChartView* Chart2;
  QScatterSeries* Series1;      // Chart1: circles at the points
  QLineSeries* Series2;         // Chart1: the line through them
  QScatterSeries* LineSeries1;  // Chart2: circles
  QLineSeries* LineSeries2;     // Chart2: line
  QLabel* Label3;               // Chart1's point label
  QLabel* Label8;               // Chart2's point label
  QPushButton* BitBtn1;
  QPushButton* BitBtn5;
  QFrame* Panel_Tabla;
  QTreeWidget* TablaFrecuencias;
  QPushButton* BitBtn2;
  QPushButton* BitBtn3;
  QFrame* Panel_Edicion;
  QLineEdit* Edit_Frec_Punto;
  QLineEdit* Edit_K_Punto;
  QPushButton* Button2;
  QPushButton* BitBtn4;
  QPushButton* BitBtn7;

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  void showEvent(QShowEvent* e) override;

 private:
  void Construir_Pagina(QWidget* pagina, int antena);
  void Dibujar_Antena(int antena);
  void Abrir_Tabla(bool abierta);
  QLineEdit* Edit_Nombre(int antena) const { return antena == 0 ? Edit1 : Edit2; }

  TAntenas& Antenas;
  Tantena (&Antenas_Carga)[Num_Antenas];
  // The antenna whose table is open: its OK writes there whatever page shows meanwhile.
  int Antena_Tabla = 0;
  std::vector<int> Orden_Puntos_[Num_Antenas];
  bool Colocada = false;
};

// The number key filter of the point edits: what a typed character becomes given the edit's
// whole text (0: dropped). A comma becomes a point; one decimal place at most.
char Filtrar_Tecla_Numero(const std::string& texto, char tecla);
// The name key filter: letters, digits, '_', backspace and Enter; 8 characters at most.
char Filtrar_Tecla_Nombre(const std::string& texto, char tecla);
// The point a click at `raton` hits, given the points' positions on the screen in series order:
// a point within a few pixels, else the nearer end of a stretch of the line within a few pixels;
// -1 for none.
int Punto_Pulsado(const std::vector<QPointF>& posiciones, const QPointF& raton);

// The window while it exists.
extern TVentana_Antenas* Ventana_Antenas;
