// The word-processor report of the certification mode: the template, the target and its checks,
// the progress window and the messages around the report itself (Informe_Word.h). A failure shows
// the one error message, and under it the file that caused it when a file did.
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
#include "Informe_Word.h"
#include "Modo_Certificacion.h"
#include "Numeros.h"
#include "Progreso.h"
#include "Reloj.h"
#include "Textos.h"
#include "Textos_Pantalla.h"
#include "Unit_word_progress.h"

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

// The company's lines ("ConfigPersonal", read each time; entity text in Russian) and the logo.
Pie_Informe Pie_De_Configuracion() {
  Pie_Informe pie;
  const Fichero_Ini ini(Fichero_Configuracion);
  for (size_t n = 0; n < pie.Lineas.size(); ++n) {
    const std::string valor = ini.Leer_Texto("ConfigPersonal", "DatosEmpresa" + std::to_string(n + 1), "");
    pie.Lineas[n] = Codigo_Idioma == "ru" ? Traduce("ru", valor) : valor;
  }
  pie.Logo = Fichero_Logo;
  return pie;
}
}  // namespace

void TModo_Certificacion::ExportarWordExecute() { Exportar_a_Word(); }

void TModo_Certificacion::Exportar_a_Word() {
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
    TInforme_Word(Datos, *documento, paso).Rellenar(Pie_De_Configuracion());
    progreso.Cerrar();
    // The report's one save: nothing reaches the target before it is complete.
    Con_Fichero(destino, [&] { documento->Guardar(destino); });
  } catch (const Error_Fichero_Informe& e) {
    // The file that made it fail on a line of its own.
    progreso.Cerrar();
    ShowMessage(std::string(Error_Informe) + "\n" + De_Pantalla(Ruta_A_Pantalla(e.Fichero())));
    return;
  } catch (const std::exception&) {
    progreso.Cerrar();
    ShowMessage(Error_Informe + Ficheros_Ausentes({plantilla}));
    return;
  }
  Pausar(1000);
  ShowMessage(Generado);
  d.Abrir_URL(QUrl::fromLocalFile(QString::fromStdString(destino)).toString(QUrl::FullyEncoded).toStdString());
}
