// The word-processor report of the certification mode: the template, the target and its checks,
// the progress window and the messages around the report itself (Informe_Word.h). A failure shows
// the one error message, and under it the file that caused it when a file did; a template refused
// for what it holds is told with its part and cause, all in the user's language. The layer's own
// account, in English, goes to the standard error for whoever looks into a failure.
#include <QDebug>
#include <QUrl>
#include <filesystem>
#include <optional>
#include <vector>

#include "Carpetas.h"
#include "Ficheros_Ausentes.h"
#include "Dialogos.h"
#include "Eventos.h"
#include "Fichero_Ini.h"
#include "Globales.h"
#include "Idioma.h"
#include "Informe_Word.h"
#include "Logo_Informes.h"
#include "Modo_Certificacion.h"
#include "Numeros.h"
#include "Progreso.h"
#include "Reloj.h"
#include "Textos.h"
#include "Textos_Pantalla.h"
#include "Unit_word_progress.h"
#include "Uso_Documento.h"

namespace {
const char* const Ya_Abierto =
    "No se puede dar a un archivo el nombre de un archivo ya abierto.\nPor favor, introduzca otro nombre";
const char* const Ya_Existe = "Ya existe un archivo con ese nombre.\n\xBF" "Desea sustituirlo?";
const char* const Generado = "Se ha generado el informe en Word\xAE";
const char* const Error_Informe = "Se ha producido un error en la generaci\xF3n del informe Word\xAE";
const char* const Titulo_Progreso = "Generando informe Word\xAE...";
constexpr int Pasos_Informe = 12;

namespace fs = std::filesystem;

bool Existe(const std::string& ruta) {
  std::error_code error;
  return fs::exists(ruta, error);
}

// Whether a word processor has the file open: the lock file an office suite keeps beside it
// (".~lock.<name>#") or the owner file of a word processor ("~$" before the name, whose first one
// or two characters it drops when the name is long).
bool Abierto_En_Otro_Programa(const std::string& ruta) {
  const fs::path p(ruta);
  const std::string nombre = p.filename().string();
  std::vector<std::string> marcas = {".~lock." + nombre + "#", "~$" + nombre};
  for (size_t quitar = 1; quitar <= 2 && quitar < nombre.size(); ++quitar) marcas.push_back("~$" + nombre.substr(quitar));
  for (const std::string& m : marcas)
    if (Existe((p.parent_path() / m).string())) return true;
  return false;
}

// The cause of a refusal in the user's words, as said of the part refused or of the template as
// a whole (the sentence's subject).
std::string Causa_En_Palabras(const Rechazo_Fichero& r) {
  switch (r.causa) {
    case Causa_Rechazo::Ilegible: return Texto_Idioma("no se puede leer", "cannot be read");
    case Causa_Rechazo::No_Zip: return Texto_Idioma("no es un paquete zip", "is not a zip package");
    case Causa_Rechazo::Danado: return Texto_Idioma("est\xE1 da\xF1" "ada", "is damaged");
    case Causa_Rechazo::Sin_Documento:
      return Texto_Idioma("no tiene documento principal", "has no main document");
    case Causa_Rechazo::Otro_Documento:
      return Texto_Idioma("no es un documento de texto", "is no word-processor document");
    case Causa_Rechazo::Sin_Encabezado:
      return Texto_Idioma("no tiene encabezado de p\xE1gina", "has no page header");
    case Causa_Rechazo::Sin_Pie: return Texto_Idioma("no tiene pie de p\xE1gina", "has no page footer");
    case Causa_Rechazo::No_Admitido:
      return Texto_Idioma("est\xE1 en una forma que el programa no lee", "is in a form the program does not read");
    case Causa_Rechazo::Mal_Formado: return Texto_Idioma("no es XML bien formado", "is not well-formed XML");
    case Causa_Rechazo::Dtd:
      return Texto_Idioma("declara un tipo de documento (DTD), que no se admite",
                          "declares a document type (DTD), which is not accepted");
    case Causa_Rechazo::Anidamiento:
      return Texto_Idioma("anida sus elementos a demasiada profundidad", "nests its elements too deep");
    case Causa_Rechazo::Atributos:
      return Texto_Idioma("tiene un elemento con demasiados atributos", "has an element with too many attributes");
    case Causa_Rechazo::Demasiado_Grande: return Texto_Idioma("es demasiado grande", "is too large");
    case Causa_Rechazo::Demasiadas_Partes:
      return Texto_Idioma("tiene m\xE1s partes de las que el programa lee", "has more parts than the program reads");
    case Causa_Rechazo::Nombre_Repetido:
      return Texto_Idioma("tiene el nombre de otra parte, salvo may\xFAsculas y min\xFAsculas",
                          "has the name of another part but for capitals");
    case Causa_Rechazo::Codificacion:
      return Texto_Idioma("est\xE1 en una codificaci\xF3n que no se puede leer", "is in an encoding that cannot be read");
    case Causa_Rechazo::Tablas:
      return Texto_Idioma("no tiene las tablas, filas o celdas que el informe necesita",
                          "lacks tables, rows or cells the report needs");
    case Causa_Rechazo::Sin_Marcador:
      return Texto_Idioma("no tiene el marcador", "lacks the placeholder") + " " +
             De_Pantalla(QString::fromStdString(r.marcador)) + ", " +
             Texto_Idioma("que el informe rellena", "which the report fills");
    case Causa_Rechazo::Falta_Parte:
    case Causa_Rechazo::Ninguna: break;
  }
  return Texto_Idioma("no se puede usar", "cannot be used");
}

// The line under the file of a refused template: which part and why in the user's words (the line
// of its XML when it has one). Names of parts are UTF-8.
std::string Motivo_Rechazo(const Rechazo_Fichero& r) {
  const std::string parte = De_Pantalla(QString::fromStdString(r.parte));
  std::string frase;
  if (r.causa == Causa_Rechazo::Falta_Parte)
    frase = Texto_Idioma("A la plantilla le falta la parte", "The template lacks the part") + " " + parte;
  else if (r.parte.empty())
    frase = Texto_Idioma("La plantilla", "The template") + " " + Causa_En_Palabras(r);
  else
    frase = Texto_Idioma("La parte", "The part") + " " + parte + " " +
            Texto_Idioma("de la plantilla", "of the template") + " " + Causa_En_Palabras(r);
  if (r.linea > 0) frase += " (" + Texto_Idioma("l\xEDnea", "line") + " " + std::to_string(r.linea) + ")";
  return "\n" + frase + ".";
}

void Anotar_Fallo(const std::exception& e) { qWarning().noquote() << "Word report:" << e.what(); }

// The company's lines ("ConfigPersonal", read each time; entity text in Russian) and the logo,
// judged before the report begins.
Pie_Informe Pie_De_Configuracion(const Logo_Informe& logo) {
  Pie_Informe pie;
  const Fichero_Ini ini(Fichero_Configuracion);
  for (size_t n = 0; n < pie.Lineas.size(); ++n) {
    const std::string valor = ini.Leer_Texto("ConfigPersonal", "DatosEmpresa" + std::to_string(n + 1), "");
    pie.Lineas[n] = Codigo_Idioma == "ru" ? Traduce("ru", valor) : valor;
  }
  pie.Logo = logo.Fichero;
  return pie;
}
}  // namespace

void TModo_Certificacion::ExportarWordExecute() { Exportar_a_Word(); }

void TModo_Certificacion::Exportar_a_Word() {
  const Uso_Documento uso(*this);
  const std::string plantilla =
      Fichero_Programa(Plantilla_Informe(Datos.Tipo_Informe_ICT, Datos.Hay_Satelite, Datos.Num_Ramales));
  Dialogos& d = Dialogos_Programa();
  const std::string destino = d.Guardar_Fichero(*C.SaveDialog1);
  if (Sin_Blancos(destino).empty()) return;
  if (Existe(destino)) {
    if (Abierto_En_Otro_Programa(destino)) {
      d.Caja_Mensaje(Ya_Abierto, "Aviso", Botones_Dialogo::Si_No_Cancelar, Icono_Dialogo::Informacion);
      return;
    }
    if (d.Caja_Mensaje(Ya_Existe, "Aviso", Botones_Dialogo::Si_No, Icono_Dialogo::Informacion) != Respuesta_Dialogo::Si)
      return;
  }

  // A logo the program will not take leaves the report without it, never without the report.
  const Logo_Informe logo = Juzgar_Logo(Fichero_Logo);

  Progreso_Sin_Ventana sin_ventana;
  Progreso_Transferencia& progreso = VentanaInforme ? static_cast<Progreso_Transferencia&>(*VentanaInforme) : sin_ventana;
  progreso.Iniciar({.Titulo = Titulo_Progreso, .Maximo = Pasos_Informe, .Cancelable = false});
  int posicion = 0;
  auto paso = [&] { progreso.Avanzar(++posicion); };
  Procesar_Eventos();
  Pausar(3000);
  try {
    std::optional<Word::Documento> documento;
    Con_Fichero(plantilla, [&] { documento = Word::Abrir(plantilla); });
    paso();
    Procesar_Eventos();
    Pausar(1000);
    // The parts read as the report reaches them (the page header and footer, the tables) are
    // the template's as much as those read on opening.
    Con_Fichero(plantilla, [&] { TInforme_Word(Datos, *documento, paso).Rellenar(Pie_De_Configuracion(logo)); });
    progreso.Cerrar();
    // The report's one save: nothing reaches the target before it is complete.
    Con_Fichero(destino, [&] { documento->Guardar(destino); });
  } catch (const Error_Fichero_Informe& e) {
    // The file that made it fail on a line of its own, and what of it when it was refused.
    progreso.Cerrar();
    Anotar_Fallo(e);
    const bool rechazado = e.Rechazo().causa != Causa_Rechazo::Ninguna;
    ShowMessage(std::string(Error_Informe) + "\n" + De_Pantalla(Ruta_A_Pantalla(e.Fichero())) +
                (rechazado ? Motivo_Rechazo(e.Rechazo()) : std::string()));
    return;
  } catch (const std::exception& e) {
    progreso.Cerrar();
    Anotar_Fallo(e);
    ShowMessage(Error_Informe + Ficheros_Ausentes({plantilla}));
    return;
  }
  Pausar(1000);
  Avisar_Logo(logo);
  ShowMessage(Generado);
  d.Abrir_URL(QUrl::fromLocalFile(QString::fromStdString(destino)).toString(QUrl::FullyEncoded).toStdString());
}
