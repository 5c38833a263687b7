// The XML files of the certification mode, FENIE's and Fenitel-Digital's two: the dialogs around
// their writers (Fichero_Fenie.h, Fichero_Fenitel.h), the same for every file.
#include <sstream>

#include "Carpetas.h"
#include "Dialogos.h"
#include "Fichero_Fenie.h"
#include "Fichero_Fenitel.h"
#include "Modo_Certificacion.h"
#include "Pedir_Fichero_Nuevo.h"
#include "Textos_Pantalla.h"
#include "Uso_Documento.h"

namespace {
const char* const Pide_Fenie =
    "Por favor introduzca el nombre\nde fichero xml compatible con la aplicaci\xF3n de FENIE";
const char* const Pide_Terrestre = "Por favor introduzca el nombre\ndel fichero xml correspondiente a banda terrestre";
const char* const Titulo_Terrestre = "Nombre del fichero xml correspondiente a la banda terrestre";
const char* const Pide_Satelite = "Por favor introduzca el nombre\ndel fichero xml correspondiente a banda sat\xE9lite";
const char* const Titulo_Satelite = "Nombre del fichero xml correspondiente a la banda sat\xE9lite";
const char* const Ya_Existe = "Ya existe un archivo con ese nombre.\n\xBF" "Desea sustituirlo?";
const char* const Sin_Guardar = "No se ha podido guardar el archivo";
const char* const Terminada = "Finalizada la exportaci\xF3n a XML";
}  // namespace

void TModo_Certificacion::ExportarFenieExecute() {
  const Uso_Documento uso(*this);
  if (Guardar_XML(Pide_Fenie, "Nombre del fichero xml", Escribe_Fenie) == Fichero_XML::Escrito) ShowMessage(Terminada);
}

void TModo_Certificacion::ExportarFenitelExecute() {
  const Uso_Documento uso(*this);
  if (Guardar_XML(Pide_Terrestre, Titulo_Terrestre, Escribe_Fenitel_Terrestre) != Fichero_XML::Escrito) return;
  // The end notice follows a cancelled satellite dialog too: the terrestrial file is written.
  if (ExportarFenitelSatelite() == Fichero_XML::Fallido) return;
  ShowMessage(Terminada);
}

TModo_Certificacion::Fichero_XML TModo_Certificacion::ExportarFenitelSatelite() {
  return Guardar_XML(Pide_Satelite, Titulo_Satelite, Escribe_Fenitel_Satelite);
}

TModo_Certificacion::Fichero_XML TModo_Certificacion::Guardar_XML(
    const char* aviso, const char* titulo, void (*escribir)(const Datos_Certificacion&, std::ostream&)) {
  Dialogos& d = Dialogos_Programa();
  // No to the overwrite question asks for the name again, from the information box on.
  C.SaveDialog2->titulo = titulo;
  const std::string ruta = Pedir_Fichero_Nuevo(d, {aviso, Ya_Existe}, *C.SaveDialog2);
  if (ruta.empty()) return Fichero_XML::Cancelado;
  std::ostringstream texto;
  escribir(Datos, texto);
  if (!Reemplazar_Fichero(ruta, texto.str())) {
    d.Caja_Mensaje(std::string(Sin_Guardar) + "\n" + De_Pantalla(Ruta_A_Pantalla(ruta)), "Aviso",
                   Botones_Dialogo::Aceptar, Icono_Dialogo::Aviso);
    return Fichero_XML::Fallido;
  }
  return Fichero_XML::Escrito;
}
