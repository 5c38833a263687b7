#include "Imagenes_Veredicto.h"

#include <QString>

#include "Carpetas.h"

Imagenes_Veredicto Imagenes_Veredicto::Cargar(const std::string& carpeta) {
  Imagenes_Veredicto r;
  for (size_t i = 0; i < Ficheros.size(); ++i) {
    QImage dibujo;
    if (dibujo.load(QString::fromStdString(carpeta + Ficheros[i]))) r.Dibujos[i] = dibujo;
  }
  return r;
}

const QImage* Imagenes_Veredicto::De(int estado) const {
  if (estado < 0 || estado >= int(Dibujos.size()) || Dibujos[estado].isNull()) return nullptr;
  return &Dibujos[estado];
}

const Imagenes_Veredicto& Imagenes_Veredicto_Programa() {
  static const Imagenes_Veredicto imagenes = Imagenes_Veredicto::Cargar(Carpeta_Programa());
  return imagenes;
}
