// The channel-plan window's spreadsheet import: every worksheet of a workbook becomes a new user
// plan of the band shown, one channel per table row. Worksheets that cannot become plans are
// skipped (most with a notice); channels that fail their checks are left out and listed in the
// error list window. The file is read by the workbook layer; nothing in it is run.
#include <QLabel>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <iterator>
#include <memory>

#include "Datalogs_interfaz.h"
#include "Dialogos.h"
#include "Estructurasdatos.h"
#include "Excel.h"
#include "Globales.h"
#include "Idioma.h"
#include "Motivo_Lectura.h"
#include "Nombres_Hojas_Planes.h"
#include "Numeros.h"
#include "Progreso.h"
#include "Reloj.h"
#include "Textos.h"
#include "Textos_Pantalla.h"
#include "Unit_log_errores.h"
#include "Uso_Documento.h"
#include "Ventana_PlanesCanales.h"

namespace {
constexpr int Dato_Usuario = 1, Dato_Fabrica = 2;
// The waits of the import: before the workbook is opened, and after each plan is added.
constexpr int Pausa_Antes_Abrir_ms = 2000;
constexpr int Pausa_Nuevo_Plan_ms = 200;
constexpr size_t Caracteres_Canal = 13;
constexpr int Ultima_Fila_Admitida = 253;
// Cells come from files made elsewhere. A text longer than any field the import fills can only
// fail its checks, so it is taken as its start and a mark, which fail them alike; what the error
// list and the notices show of a text from the file is a few dozen characters.
constexpr size_t Max_Texto_Campo = 255;
constexpr size_t Max_Texto_Aviso = 40;
constexpr char Puntos_Suspensivos = '\x85';  // "..." as one character in both code pages of the program

const char* const Error_Datos_Vacios = "Empty data";
const char* const Error_Canal_Repetido = "Channel name already exists";
const char* const Error_Importacion = "Import failure";
const char* const Error_Nombre = "The name is empty, too long or has disallowed characters";
const char* const Error_Frecuencia = "Wrong frequency";
const char* const Error_Alimentacion = "Wrong powering";
const char* const Error_Ancho = "Wrong bandwith";
const char* const Error_Nombre_Otra_Banda = "A user channel plan of the other band has this name";

std::string Mayusculas(const std::string& texto) { return De_Pantalla(A_Pantalla(texto).toUpper()); }

// The first `maximo` characters of a longer text, then the mark.
std::string Acotado(const std::string& texto, size_t maximo) {
  if (texto.size() <= maximo) return texto;
  return texto.substr(0, maximo) + Puntos_Suspensivos;
}

// A cell's text or a sheet's name as the import judges it: whole when a field could hold it.
std::string Texto_Campo(const std::string& celda) {
  return celda.size() <= Max_Texto_Campo ? celda : Acotado(celda, Max_Texto_Aviso);
}

// The worksheet's name as the import reads it, in upper case.
std::string Nombre_Hoja(const Excel::Worksheet& hoja) { return Mayusculas(Texto_Campo(hoja.Name())); }

// The name of a worksheet or a channel as a notice or the error list shows it.
std::string Texto_Aviso(const std::string& nombre) { return Acotado(nombre, Max_Texto_Aviso); }

// Columns B and D: a decimal comma is a point.
std::string Con_Punto(std::string texto) {
  std::replace(texto.begin(), texto.end(), ',', '.');
  return texto;
}

std::string Texto_Fila(const QTreeWidgetItem* fila) { return De_Pantalla(fila->text(0)); }

bool En(int64_t valor, int64_t minimo, int64_t maximo) { return valor >= minimo && valor <= maximo; }
}  // namespace

// ---- Checks -------------------------------------------------------------------------------

bool TVentana_PlanesCanales::Revisa_Caracteres(const std::string& texto) { return Caracteres_Plan_Admitidos(texto); }

bool TVentana_PlanesCanales::Es_Nombre_Fijo(const std::string& nombre) const {
  return std::find(Nombres_Planes_Fijos.begin(), Nombres_Planes_Fijos.end(), Mayusculas(Nombre_Plan_De_Hoja(nombre))) !=
         Nombres_Planes_Fijos.end();
}

bool TVentana_PlanesCanales::Revisa_Nombre_Plan(int banda, const std::string& nombre) {
  (void)banda;  // names must differ over both bands
  if (Es_Nombre_Fijo(nombre)) return false;
  const std::string recortado = Nombre_Comparado_Plan(nombre);
  if (recortado.empty()) {
    Dialogos_Programa().Caja_Mensaje(Textos.Falta_Nombre_Plan, "", Botones_Dialogo::Aceptar, Icono_Dialogo::Aviso);
    return false;
  }
  for (QTreeWidget* lista : {ListaPlanes_Terrestre, ListaPlanes_Satelite})
    for (int r = 0; r < lista->topLevelItemCount(); ++r) {
      const QTreeWidgetItem* fila = lista->topLevelItem(r);
      if (Es_Plan_Usuario(fila) && Sin_Espacios_Extremos(Texto_Fila(fila)) == recortado) return false;
    }
  return true;
}

int TVentana_PlanesCanales::Buscar_indice_alimentacion(int banda, const std::string& texto) {
  if (banda == 0) return 0;
  int codigo = -1;
  for (size_t k = 0; k < Alimentacion.size(); ++k)
    if (Alimentacion[k] == texto) codigo = int(k);
  return codigo;
}

bool TVentana_PlanesCanales::Revisa_Canal(int banda, const std::string& canal, int alimentacion, int64_t ancho,
                                          int64_t frecuencia, const std::string& plan) {
  const bool nombre_bien =
      !canal.empty() && canal.size() <= Caracteres_Canal && !Sin_Espacios_Extremos(canal).empty() &&
      std::all_of(canal.begin(), canal.end(), [](char c) {
        return c == '-' || c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
      });
  const bool banda_c = banda == 1 && En(frecuencia, 2950000, 4200000);
  const bool frecuencia_bien =
      banda == 0 ? En(frecuencia, 5000, 950000) : banda_c || En(frecuencia, 10600000, 12800000);
  bool alimentacion_bien = En(alimentacion, 0, 6);
  if (alimentacion_bien && banda == 1 && !banda_c) {
    if (frecuencia < 11500000)
      alimentacion_bien = alimentacion == 1 || alimentacion == 2;
    else if (frecuencia > 11500000 && frecuencia < 11950000)
      alimentacion_bien = alimentacion != 0;
  }
  const bool ancho_bien = banda == 0 ? En(ancho, 500, 800) : En(ancho, 200, 4050);

  const char* error = !nombre_bien        ? Error_Nombre
                      : !frecuencia_bien  ? Error_Frecuencia
                      : !alimentacion_bien ? Error_Alimentacion
                      : !ancho_bien       ? Error_Ancho
                                          : nullptr;
  if (!error) return true;
  Anotar_Error(plan, canal, error);
  return false;
}

void TVentana_PlanesCanales::Anotar_Error(const std::string& plan, const std::string& canal, const char* error) {
  Errores_Importacion.push_back({Texto_Aviso(plan), Texto_Aviso(canal), error});
}

bool TVentana_PlanesCanales::CanalRepetido(const std::string& nombre) const {
  return Canales_Hoja.size() > 1 &&
         std::find(Canales_Hoja.begin(), Canales_Hoja.end() - 1, nombre) != Canales_Hoja.end() - 1;
}

// ---- Adding -------------------------------------------------------------------------------

void TVentana_PlanesCanales::Anhadir_Plan_Excel(int banda, const std::string& nombre) {
  Interfaz->Anhadir_Plan(banda, Traduce_al_medidor(Traduce_del_ruso(Nombre_Plan_De_Hoja(nombre))));
  ++(banda == 1 ? Planes_Satelite : Planes_Terrestres);
  ++Total_Planes;
  Limpiar_Planes();
  Pausar(Pausa_Nuevo_Plan_ms);
  CargarPlanes();
  Mostrar_Pagina(banda);
  // Its selection makes the new plan Plan_Actual.
  Seleccionar_Plan(Lista_Planes_Actual->topLevelItemCount() - 1, true);
}

bool TVentana_PlanesCanales::Anhadir_Canal_Excel(int banda, const std::string& nombre, int alimentacion, int ancho,
                                                 uint32_t frecuencia) {
  const int posicion = int(Interfaz->Planes->Indice_Primer_Canal(uint32_t(Plan_Actual - 1)));
  const bool anhadido = Interfaz->Anhadir_Canal(banda, Plan_Actual - 1, nombre, frecuencia, uint8_t(alimentacion),
                                                uint16_t(ancho), 0, posicion, Plan_Actual - 1);
  QTreeWidgetItem* elegido = Plan_Seleccionado();
  const int fila = elegido ? Lista_Planes_Actual->indexOfTopLevelItem(elegido) : -1;
  Interfaz->Planes->Ordenar_Canales(Plan_Actual - 1);
  Limpiar_Planes();
  CargarPlanes();
  Mostrar_Pagina(banda);
  Seleccionar_Plan(fila, true);
  return anhadido;
}

void TVentana_PlanesCanales::Visible(bool visible) {
  QWidget* const controles[] = {
      ListaPlanes_Terrestre,    ListaPlanes_Satelite,        Boton_AddPlan_Terrestre, Boton_BorrarPlan_Terrestre,
      Boton_AddCanal_Terrestre, Boton_BorrarCanal_Terrestre, Boton_AddPlan_Satelite,  Boton_BorrarPlan_Satelite,
      Boton_AddCanal_Satelite,  Boton_BorrarCanal_Satelite,  SpeedButton1,            SpeedButton2};
  for (QWidget* c : controles) c->setVisible(visible);
  // A channel list only shows with a plan chosen in its page.
  for (int banda : {0, 1})
    Lista_Canales(banda)->setVisible(visible && !Lista_Planes(banda)->selectedItems().isEmpty());
}

// ---- The import ---------------------------------------------------------------------------
//
// Every worksheet is read before anything in the window changes: its channels that pass the
// checks and the records of the rows that do not. A plan the user agreed to have replaced is
// deleted only at its sheet's turn, when that sheet has channels of this band and room in the
// plan limits; a plan of the other band is never replaced. A sheet that gives no channel gives no
// plan. When the limits stop the import, the notice names the sheets not taken.

// A channel row that passed the checks.
struct TVentana_PlanesCanales::Canal_Leido {
  std::string nombre;
  int alimentacion, ancho;  // ancho in kHz
  uint32_t frecuencia;      // kHz
};

// A worksheet as the import read it.
struct TVentana_PlanesCanales::Hoja_Leida {
  std::string nombre;       // in upper case
  bool caracteres = false;  // only allowed characters; the rest is read only then
  int ultima = 0;           // last used row
  std::vector<Canal_Leido> canales;
  std::vector<Error_Importacion_Canal> errores;  // the rows refused, offered when the sheet's turn comes
};

void TVentana_PlanesCanales::Importar_PlanExecute() {
  const Uso_Documento uso(*this);
  const int banda = Banda_Actual;
  Nombres_Planes_Fijos.clear();
  Errores_Importacion.clear();
  Canales_Hoja.clear();
  Planes_Importados = 0;

  OpenDialog1.titulo = "Import channel plans from";
  const std::string fichero = Dialogos_Programa().Abrir_Fichero(OpenDialog1);
  if (!fichero.empty() && !Importar_Libro(banda, fichero)) return;

  if (Planes_Importados == 0) ShowMessage("No plan has been imported");
  Terminar_Importacion();
}

void TVentana_PlanesCanales::Terminar_Importacion() {
  Poner_Ocupado(false);
  Visible(true);
  Habilitar_Anhadir_Planes();
  Config_Botones();
  if (Planes_Importados > 0) Habilitar_Guardado();
}

bool TVentana_PlanesCanales::Importar_Libro(int banda, const std::string& fichero) {
  Pausar(Pausa_Antes_Abrir_ms);
  std::optional<Excel::Application> excel;
  std::optional<Excel::Workbooks> libros;
  try {
    excel = Excel::Crear_Aplicacion();
    libros = excel->Workbooks();
    libros->Open(fichero);
  } catch (const std::exception& e) {
    // A file that could not even be opened (a FIFO, a device, one far too large, one without
    // permission), or whose package states more parts than a workbook read may have, is told why,
    // in the user's words; any other failure as the spreadsheet program's.
    const auto* error = dynamic_cast<const Error_Ofimatica*>(&e);
    const bool sin_abrir = error && error->Rechazo().error != 0 && error->Rechazo().parte.empty();
    const bool demasiadas = error && error->Rechazo().causa == Causa_Rechazo::Demasiadas_Partes;
    Dialogos_Programa().Caja_Mensaje(
        sin_abrir    ? Fichero_No_Leido(error->Rechazo().fichero, error->Rechazo().error)
        : demasiadas ? Frase_Fichero(error->Rechazo().fichero,
                                     Texto_Idioma("tiene m\xE1s partes de las que el programa lee",
                                                  "has more parts than the program reads"))
                     : std::string("This application requires Excel 97 or later"),
        "Aviso...", Botones_Dialogo::Aceptar, Icono_Dialogo::Stop);
    return false;
  }

  Progreso_Transferencia& progreso = Progreso(Ventana_Transferencia::Progreso);
  try {
    const Excel::Worksheets hojas = libros->Item(1).Worksheets();
    const int n_hojas = hojas.Count();
    progreso.Iniciar({.Titulo = "Importing channel plans",
                      .Texto = "Importing channel plans...",
                      .Maximo = n_hojas,
                      .Cancelable = false});

    // The factory plans' names, and this band's user plans by their rows before the import.
    std::vector<std::pair<std::string, int>> usuario;
    std::vector<std::string> usuario_otra_banda;
    for (int b : {0, 1}) {
      const QTreeWidget* lista = Lista_Planes(b);
      for (int r = 0; r < lista->topLevelItemCount(); ++r) {
        const QTreeWidgetItem* fila = lista->topLevelItem(r);
        const int dato = fila->data(0, Qt::UserRole).toInt();
        if (dato == Dato_Usuario && b == banda) usuario.emplace_back(Sin_Espacios_Extremos(Texto_Fila(fila)), r);
        if (dato == Dato_Usuario && b != banda) usuario_otra_banda.push_back(Sin_Espacios_Extremos(Texto_Fila(fila)));
        if (dato == Dato_Fabrica) Nombres_Planes_Fijos.push_back(Texto_Fila(fila));
      }
    }
    // A sheet with channels that only a plan of the other band keeps out: names are unique over
    // both bands and an import never touches the other band, so the sheet is listed, not dropped.
    auto solo_otra_banda = [&](const Hoja_Leida& h) {
      const std::string nombre = Nombre_Comparado_Plan(h.nombre);
      auto mismo = [&](const std::string& plan) { return plan == nombre; };
      return !h.canales.empty() && !Es_Nombre_Fijo(h.nombre) &&
             std::any_of(usuario_otra_banda.begin(), usuario_otra_banda.end(), mismo) &&
             std::none_of(usuario.begin(), usuario.end(), [&](const auto& u) { return mismo(u.first); });
    };
    std::vector<Hoja_Leida> leidas;
    for (int i = 1; i <= n_hojas; ++i) leidas.push_back(Leer_Hoja(banda, hojas.Item(i)));

    // Sheets named like a user plan of this band replace it, if the user wants; only sheets the
    // import takes up count, those that give channels of this band.
    std::vector<std::vector<int>> reemplazos(leidas.size());
    bool repetidos = false;
    for (size_t i = 0; i < leidas.size(); ++i) {
      const Hoja_Leida& h = leidas[i];
      const std::string nombre = Nombre_Comparado_Plan(h.nombre);
      if (nombre.empty() || h.canales.empty() || Es_Nombre_Fijo(h.nombre)) continue;
      for (const auto& [plan, fila] : usuario)
        if (plan == nombre) reemplazos[i].push_back(fila);
      repetidos = repetidos || !reemplazos[i].empty();
    }
    if (repetidos &&
        Dialogos_Programa().Caja_Mensaje(Textos.Planes_Repetidos, "", Botones_Dialogo::Si_No, Icono_Dialogo::Aviso) !=
            Respuesta_Dialogo::Si)
      reemplazos.assign(leidas.size(), {});

    Poner_Ocupado(true);
    Visible(false);
    // The row each plan of this band had before the import, -1 for those it added.
    std::vector<int> filas_originales(size_t(Lista_Planes(banda)->topLevelItemCount()));
    for (size_t r = 0; r < filas_originales.size(); ++r) filas_originales[r] = int(r);
    for (size_t i = 0; i < leidas.size(); ++i) {
      const Hoja_Leida& h = leidas[i];
      // The plans this sheet replaces, by their present rows, last first.
      std::vector<int> filas;
      for (int original : reemplazos[i]) {
        const auto r = std::find(filas_originales.begin(), filas_originales.end(), original);
        if (r != filas_originales.end()) filas.push_back(int(r - filas_originales.begin()));
      }
      std::sort(filas.rbegin(), filas.rend());

      // A sheet that gives no channel of this band takes no name: its rows are listed whatever
      // plan it is named like.
      const bool sin_canales = h.caracteres && h.ultima <= Ultima_Fila_Admitida && h.canales.empty() &&
                               !Es_Nombre_Fijo(h.nombre) && !Nombre_Comparado_Plan(h.nombre).empty();
      bool valido = !filas.empty() || sin_canales || Revisa_Nombre_Plan(banda, h.nombre);
      if (valido && !h.caracteres) {
        ShowMessage("The channel plan " + Texto_Aviso(h.nombre) +
                    " can not be imported because its name has disallowed characters");
      } else if (h.caracteres && h.ultima > Ultima_Fila_Admitida) {
        ShowMessage("The channel plan " + Texto_Aviso(h.nombre) +
                    " con not be imported because it has more than 254 channels");
        valido = false;
      }
      if (!valido && h.caracteres && h.ultima <= Ultima_Fila_Admitida && solo_otra_banda(h))
        Anotar_Error(h.nombre, "", Error_Nombre_Otra_Banda);
      if (valido && h.caracteres) {
        if (h.canales.empty()) {
          // No channel of this band: no plan, the rows listed.
          Errores_Importacion.insert(Errores_Importacion.end(), h.errores.begin(), h.errores.end());
        } else {
          const int quitados = int(filas.size());
          const int planes_banda = (banda == 1 ? Planes_Satelite : Planes_Terrestres) - quitados;
          if (planes_banda >= Max_Planes_Banda || Total_Planes - quitados >= Max_Planes_Ventana) {
            excel->Quit();
            Terminar_Importacion();
            progreso.Cerrar();
            std::vector<std::string> no_tomadas;
            for (size_t j = i; j < leidas.size(); ++j) no_tomadas.push_back(leidas[j].nombre);
            Avisar_Limite(no_tomadas);
            if (!Errores_Importacion.empty()) Ofrecer_Errores();
            return false;
          }
          Tomar_Hoja(banda, h, filas, filas_originales);
        }
      }
      progreso.Avanzar(int(i) + 1);
    }
    progreso.Cerrar();
    Visible(true);

    if (!Errores_Importacion.empty()) Ofrecer_Errores();
    excel->Quit();
  } catch (const std::exception&) {
    try {
      excel->Quit();
    } catch (const std::exception&) {
    }
    Poner_Ocupado(false);
    Visible(true);
    progreso.Cerrar();
  }
  return true;
}

TVentana_PlanesCanales::Hoja_Leida TVentana_PlanesCanales::Leer_Hoja(int banda, const Excel::Worksheet& hoja) {
  Hoja_Leida leida;
  // A sheet's name is read once: a long one costs its length at each read.
  leida.nombre = Nombre_Hoja(hoja);
  leida.caracteres = Revisa_Caracteres(leida.nombre);
  if (!leida.caracteres) return leida;
  leida.ultima = hoja.Cells().SpecialCells(Excel::xlCellTypeLastCell).Row();
  if (leida.ultima > Ultima_Fila_Admitida) return leida;

  const std::string& plan = leida.nombre;
  // The checks append their records to the error list; they stay with the sheet until its turn.
  const size_t antes = Errores_Importacion.size();
  auto anotar = [&](const std::string& canal, const char* error) { Anotar_Error(plan, canal, error); };
  Canales_Hoja.clear();
  const Excel::Range celdas = hoja.Cells();
  // The cells are read without a copy of their texts; only what a field could hold is copied.
  auto leer = [&](int r, int columna) { return Texto_Campo(celdas.Item(r, columna).Value()); };
  for (int r = 1; r <= leida.ultima; ++r) {
    const Texto_Celda_Compartido a = celdas.Item(r, 1).Value();
    if (a.empty() || a == Textos.Canal) continue;
    const std::string canal = Mayusculas(Texto_Campo(a));
    const std::string b = Con_Punto(leer(r, 2));
    const std::string d = Con_Punto(leer(r, 4));
    const std::string c = leer(r, 3);
    if (b.empty() || c.empty() || d.empty()) {
      anotar(canal, Error_Datos_Vacios);
      continue;
    }
    // Read exactly from the decimal text, the digits beyond kHz and hundredths of MHz cut.
    const std::optional<int64_t> frecuencia = Texto_A_Escalado_Truncado(b, 3);
    const std::optional<int64_t> ancho = Texto_A_Escalado_Truncado(d, 2);
    if (!frecuencia || !ancho) {
      anotar(canal, Error_Importacion);
      continue;
    }
    const int alimentacion = Buscar_indice_alimentacion(banda, c);
    if (!Revisa_Canal(banda, canal, alimentacion, *ancho, *frecuencia, plan)) continue;
    Canales_Hoja.push_back(canal);
    if (CanalRepetido(canal))
      anotar(canal, Error_Canal_Repetido);
    else
      leida.canales.push_back({canal, alimentacion, int(*ancho * 10), uint32_t(*frecuencia)});
  }
  leida.errores.assign(std::make_move_iterator(Errores_Importacion.begin() + std::ptrdiff_t(antes)),
                       std::make_move_iterator(Errores_Importacion.end()));
  Errores_Importacion.resize(antes);
  return leida;
}

void TVentana_PlanesCanales::Tomar_Hoja(int banda, const Hoja_Leida& hoja, const std::vector<int>& filas,
                                        std::vector<int>& filas_originales) {
  // What the window holds now, should the store take none of the sheet's channels.
  const auto antes = std::make_unique<TDatalogs_planes>(*Interfaz->Planes);
  const int terrestres = Planes_Terrestres, satelite = Planes_Satelite, total = Total_Planes;
  const std::vector<int> originales = filas_originales;
  const int primero = banda == 1 ? Planes_Terrestres : 0;  // store plans before the band's
  for (int fila : filas) {  // last first: the rows before it keep their numbers
    Interfaz->Borrar_Plan(banda, primero + fila + 1);
    --(banda == 1 ? Planes_Satelite : Planes_Terrestres);
    --Total_Planes;
    filas_originales.erase(filas_originales.begin() + fila);
  }
  Anhadir_Plan_Excel(banda, hoja.nombre);
  filas_originales.push_back(-1);
  ListaCanales_Terrestre->hide();
  ListaCanales_Satelite->hide();
  Errores_Importacion.insert(Errores_Importacion.end(), hoja.errores.begin(), hoja.errores.end());
  int tomados = 0;
  for (const Canal_Leido& c : hoja.canales) {
    if (Anhadir_Canal_Excel(banda, c.nombre, c.alimentacion, c.ancho, c.frecuencia))
      ++tomados;
    else
      Anotar_Error(hoja.nombre, c.nombre, Error_Importacion);  // the plan store is full
  }
  if (tomados > 0) {
    ++Planes_Importados;
    return;
  }
  // The store was full: the window is as it was, the sheet's rows listed.
  *Interfaz->Planes = *antes;
  Planes_Terrestres = terrestres;
  Planes_Satelite = satelite;
  Total_Planes = total;
  filas_originales = originales;
  Limpiar_Planes();
  CargarPlanes();
  Mostrar_Pagina(banda);
}

void TVentana_PlanesCanales::Avisar_Limite(const std::vector<std::string>& hojas) const {
  // Every sheet not taken, for the user to import again: the list scrolls however many they are.
  std::vector<std::string> nombres;
  nombres.reserve(hojas.size());
  for (const std::string& h : hojas) nombres.push_back(Texto_Aviso(h));
  Dialogos_Programa().Mostrar_Mensaje_Lista(
      "The maximum number of channel plans has been reached\n\n" + Textos.Hojas_No_Importadas, nombres);
}

void TVentana_PlanesCanales::Ofrecer_Errores() {
  if (!Ventana_LogErrores) new TVentana_LogErrores(window());
  TVentana_LogErrores& ventana = *Ventana_LogErrores;
  ventana.Log->clear();
  if (Dialogos_Programa().Caja_Mensaje("Do you want to see the error log?", "Confirmacion", Botones_Dialogo::Si_No,
                                       Icono_Dialogo::Aviso) != Respuesta_Dialogo::Si)
    return;
  ventana.Label3->setText(QStringLiteral("The following channels were not imported because there was an error:"));
  QList<QTreeWidgetItem*> filas;
  filas.reserve(qsizetype(Errores_Importacion.size()));
  for (const Error_Importacion_Canal& e : Errores_Importacion)
    filas.append(new QTreeWidgetItem({A_Pantalla(e.Plan), A_Pantalla(e.Canal), A_Pantalla(e.Error)}));
  ventana.Log->addTopLevelItems(filas);
  ventana.Log->setVisible(true);
  ventana.show();
  ventana.raise();
}
