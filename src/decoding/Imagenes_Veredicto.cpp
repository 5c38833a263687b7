#include "Imagenes_Veredicto.h"

#include <QString>

#include "Carpetas.h"

namespace {
// The build draws each picture at a few kilobytes; one that a user puts in its place is shown as
// an icon of a few dozen pixels, and no bitmap of a sensible size for that comes near this.
constexpr size_t Tam_Maximo_Imagen_Veredicto = size_t{1} << 20;

template <class Ruta>
Imagenes_Veredicto Cargar_Con(Ruta ruta) {
  Imagenes_Veredicto r;
  for (size_t i = 0; i < Imagenes_Veredicto::Ficheros.size(); ++i) {
    // Read as every file is: a FIFO or a device in a picture's place leaves it out at once.
    std::string bytes;
    if (!Leer_Fichero_Entero(ruta(Imagenes_Veredicto::Ficheros[i]), bytes, Tam_Maximo_Imagen_Veredicto)) continue;
    QImage dibujo;
    if (dibujo.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), qsizetype(bytes.size())))
      r.Dibujos[i] = dibujo;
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
