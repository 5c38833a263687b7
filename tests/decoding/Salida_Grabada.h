// A graph-text output that records every call in order, one line each:
//   "Fuente Label_Medida1 12", "Color Label_Medida1 0000FFFF", "Visible Image_ECOS 0",
//   "Texto LabelOptica -15.5dBm", "Imagen Image_Medida1 OK", "Dibujar KO 10,20,35,45".
// Pictures are named by the verdict whose test picture they are (Imagenes_Prueba).
#pragma once
#include <QColor>
#include <QImage>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "Decodificador_GraphLogs.h"

// The eight texts in a failure message.
inline void PrintTo(const Textos_Grafica& t, std::ostream* os) {
  *os << "{\"" << t.Texto1 << "\", \"" << t.Texto2 << "\", \"" << t.Texto3 << "\", \""
      << t.Texto_Principal << "\" | \"" << t.Medida1 << "\", \"" << t.Medida2 << "\", \""
      << t.Medida3 << "\", \"" << t.Medida_Principal << "\"}";
}

// Three 1 x 1 pictures, green, red and yellow, for verdicts 0, 1 and 2.
inline Imagenes_Veredicto Imagenes_Prueba() {
  Imagenes_Veredicto r;
  const QColor colores[3] = {Qt::green, Qt::red, Qt::yellow};
  for (int i = 0; i < 3; ++i) {
    r.Dibujos[i] = QImage(1, 1, QImage::Format_RGB32);
    r.Dibujos[i].fill(colores[i]);
  }
  return r;
}

class Salida_Grabada : public Salida_Textos_Grafica {
 public:
  std::vector<std::string> Llamadas;

  void Fuente(Control_Grafica e, int puntos) override {
    Anotar("Fuente " + Nombre(e) + " " + std::to_string(puntos));
  }
  void Color(Control_Grafica e, uint32_t color) override {
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08X", color);
    Anotar("Color " + Nombre(e) + " " + hex);
  }
  void Visible(Control_Grafica c, bool visible) override {
    Anotar("Visible " + Nombre(c) + (visible ? " 1" : " 0"));
  }
  void Texto(Control_Grafica e, const std::string& texto) override {
    Anotar("Texto " + Nombre(e) + " " + texto);
  }
  void Imagen(Control_Grafica c, const QImage& dibujo) override {
    Anotar("Imagen " + Nombre(c) + " " + Veredicto(dibujo));
  }
  void Dibujar_Imagen(const QImage& dibujo, const Rectangulo_Icono& r) override {
    Anotar("Dibujar " + Veredicto(dibujo) + " " + std::to_string(r.Izquierda) + "," +
           std::to_string(r.Arriba) + "," + std::to_string(r.Derecha) + "," + std::to_string(r.Abajo));
  }

  // The calls whose line starts with `prefijo`, in order.
  std::vector<std::string> Con(const std::string& prefijo) const {
    std::vector<std::string> r;
    for (const std::string& l : Llamadas)
      if (l.rfind(prefijo, 0) == 0) r.push_back(l);
    return r;
  }

 private:
  void Anotar(std::string linea) { Llamadas.push_back(std::move(linea)); }
  static std::string Nombre(Control_Grafica c) { return std::string(Nombre_Control(c)); }
  static std::string Veredicto(const QImage& dibujo) {
    const QColor c = dibujo.isNull() ? QColor() : dibujo.pixelColor(0, 0);
    if (c == QColor(Qt::green)) return "OK";
    if (c == QColor(Qt::red)) return "KO";
    if (c == QColor(Qt::yellow)) return "W";
    return "?";
  }
};
