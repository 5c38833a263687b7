/*
 * Decides a report's logo by reading its file through the bounded reader and keeping it only when
 * the reader reports JPEG or BMP; any refusal becomes one localised notice, shown after the
 * report. Elegir_Logo_Informe honours Sin_Logo and then defers to Juzgar_Logo. Juzgar_Logo reads
 * at the caller's place, or, when none is given, at a small place used only to judge the file.
 * Motivo_Logo and Aviso_Logo build the notice, and Avisar_Logo shows it.
 */
#include "Logo_Informes.h"

#include <QImage>
#include <cerrno>
#include <memory>

#include "Dialogos.h"
#include "Globales.h"
#include "Idioma.h"
#include "Motivo_Lectura.h"

namespace {

// The place a judgement reads the picture for when the job hands the file on: as small as a read
// gets (a JPEG decodes at an eighth), as the verdict is the same at every size.
const QSize Lugar_Juicio(64, 64);

std::string Aviso_Logo(const std::string& motivo) {
  // Three lines: the fixed opening sentence, the reason, then where another logo can be chosen.
  return Texto_Idioma("No se ha incluido el logotipo.", "The logo has been left out.") + "\n" + motivo + "\n" +
         Texto_Idioma("Puede elegir otro en Configurar informaci\xF3n personal.",
                      "Another one can be chosen in Configure personal information.");
}

}  // namespace

Imagen_Acotada Leer_Logo(const std::string& fichero, QSize lugar) {
  Imagen_Acotada leida = Leer_Imagen_Acotada(fichero, lugar, Tam_Maximo_Logo);
  // A read that succeeded in any other format becomes a No_Imagen failure and its picture is
  // dropped, so callers see the same verdict as for a file that is not a picture.
  if (leida && leida.formato != "jpeg" && leida.formato != "bmp") {
    leida.imagen = {};
    leida.fallo = Imagen_Acotada::Fallo::No_Imagen;
  }
  return leida;
}

std::string Motivo_Logo(const std::string& fichero, const Imagen_Acotada& leida) {
  // No_Imagen and Ninguno both fall through to the general "not a BMP or JPEG" sentence.
  switch (leida.fallo) {
    case Imagen_Acotada::Fallo::Fichero: return Fichero_No_Leido(fichero, leida.error, Tam_Maximo_Logo);
    case Imagen_Acotada::Fallo::Demasiados_Pixeles:
      return Frase_Fichero(fichero, Texto_Idioma("tiene demasiados p\xEDxeles", "has too many pixels") + " (" +
                                        std::to_string(leida.tamano.width()) + " x " +
                                        std::to_string(leida.tamano.height()) + ")");
    case Imagen_Acotada::Fallo::Demasiadas_Pasadas:
      return Frase_Fichero(fichero, Texto_Idioma("tiene demasiadas pasadas", "has too many scans") + " (" +
                                        std::to_string(leida.pasadas) + ")");
    case Imagen_Acotada::Fallo::Demasiado_Trabajo:
      return Frase_Fichero(fichero, Texto_Idioma("tardar\xED" "a demasiado en leerse", "would take too long to read"));
    case Imagen_Acotada::Fallo::No_Imagen:
    case Imagen_Acotada::Fallo::Ninguno: break;
  }
  return Frase_Fichero(fichero, Texto_Idioma("no es una imagen BMP o JPEG que se pueda leer",
                                             "is not a BMP or JPEG picture that can be read"));
}

Logo_Informe Elegir_Logo_Informe(QSize lugar) {
  if (Sin_Logo) return {};
  return Juzgar_Logo(Fichero_Logo, lugar);
}

Logo_Informe Juzgar_Logo(const std::string& fichero, QSize lugar) {
  Logo_Informe logo;
  if (fichero.empty()) return logo;
  // Without a place the logo is still read, at Lugar_Juicio, so a bad file is caught even when
  // only its name is handed on.
  Imagen_Acotada leida = Leer_Logo(fichero, lugar.isValid() ? lugar : Lugar_Juicio);
  if (!leida) {
    // A file that no longer exists (ENOENT) counts as no logo and gives no notice; every other
    // failure, including other read errors, produces one.
    if (leida.fallo != Imagen_Acotada::Fallo::Fichero || leida.error != ENOENT)
      logo.Aviso = Aviso_Logo(Motivo_Logo(fichero, leida));
    return logo;
  }
  logo.Fichero = fichero;
  // The decoded picture is kept only when a place was asked for; otherwise only the name is
  // returned and the judging read is discarded.
  if (lugar.isValid()) logo.Imagen = {fichero, std::make_shared<QImage>(std::move(leida.imagen))};
  return logo;
}

void Avisar_Logo(const Logo_Informe& logo) {
  if (!logo.Aviso.empty())
    Dialogos_Programa().Caja_Mensaje(logo.Aviso, "", Botones_Dialogo::Aceptar, Icono_Dialogo::Aviso);
}
