#include "Imagenes_Veredicto.h"

#include <QString>

#include "Carpetas.h"

namespace {
template <class Ruta>
Imagenes_Veredicto Cargar_Con(Ruta ruta) {
  Imagenes_Veredicto r;
  for (size_t i = 0; i < Imagenes_Veredicto::Ficheros.size(); ++i) {
    QImage dibujo;
    if (dibujo.load(QString::fromStdString(ruta(Imagenes_Veredicto::Ficheros[i])))) r.Dibujos[i] = dibujo;
  }
  return r;
}
}  // namespace

Imagenes_Veredicto Imagenes_Veredicto::Cargar(const std::string& carpeta) {
  return Cargar_Con([&carpeta](const char* fichero) { return carpeta + fichero; });
}

const QImage* Imagenes_Veredicto::De(int estado) const {
  if (estado < 0 || estado >= int(Dibujos.size()) || Dibujos[estado].isNull()) return nullptr;
  return &Dibujos[estado];
}

const Imagenes_Veredicto& Imagenes_Veredicto_Programa() {
  static const Imagenes_Veredicto imagenes = Cargar_Con([](const char* fichero) { return Fichero_Programa(fichero); });
  return imagenes;
}
