#include "Logo_Informes.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <cerrno>
#include <memory>

#include "Carpetas.h"
#include "Dialogos.h"
#include "Globales.h"
#include "Idioma.h"
#include "Motivo_Lectura.h"

namespace {
std::string Aviso_Logo(const std::string& motivo) {
  return Texto_Idioma("No se ha incluido el logotipo.", "The logo has been left out.") + "\n" + motivo + "\n" +
         Texto_Idioma("Puede elegir otro en Configurar informaci\xF3n personal.",
                      "Another one can be chosen in Configure personal information.");
}
}  // namespace

Logo_Informe Elegir_Logo_Informe(bool con_imagen) {
  if (Sin_Logo) return {};
  return Juzgar_Logo(Fichero_Logo, con_imagen);
}

Logo_Informe Juzgar_Logo(const std::string& fichero, bool con_imagen) {
  Logo_Informe logo;
  if (fichero.empty()) return logo;
  std::string bytes;
  if (!Leer_Fichero_Entero(fichero, bytes, Tam_Maximo_Logo)) {
    const int error = errno;
    if (error != ENOENT) logo.Aviso = Aviso_Logo(Fichero_No_Leido(fichero, error, Tam_Maximo_Logo));
    return logo;
  }
  // A report that hands the file on needs only to know it is a picture: its head says so, without
  // the memory of a camera picture decoded whole.
  QByteArray datos = QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()));
  QBuffer buffer(&datos);
  QImageReader lector(&buffer);
  auto imagen = std::make_shared<QImage>();
  const bool leida = con_imagen ? lector.read(imagen.get()) : lector.canRead() && lector.size().isValid();
  if (!leida) {
    logo.Aviso = Aviso_Logo(Frase_Fichero(
        fichero, Texto_Idioma("no es una imagen que se pueda leer", "is not a picture that can be read")));
    return logo;
  }
  logo.Fichero = fichero;
  if (con_imagen) logo.Imagen = {fichero, std::move(imagen)};
  return logo;
}

void Avisar_Logo(const Logo_Informe& logo) {
  if (!logo.Aviso.empty())
    Dialogos_Programa().Caja_Mensaje(logo.Aviso, "", Botones_Dialogo::Aceptar, Icono_Dialogo::Aviso);
}
