// The channel-plan window's spreadsheet import: every worksheet of a workbook becomes a new user
// plan of the band shown, one channel per table row. Worksheets that cannot become plans are
// skipped (most with a notice); channels that fail their checks are left out and listed in the
// error list window. The file is read by the workbook layer; nothing in it is run.
#include <QLabel>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>

#include "Datalogs_interfaz.h"
#include "Dialogos.h"
#include "Estructurasdatos.h"
#include "Excel.h"
#include "Globales.h"
#include "Nombres_Hojas_Planes.h"
#include "Numeros.h"
#include "Progreso.h"
#include "Reloj.h"
#include "Textos.h"
#include "Textos_Pantalla.h"
#include "Unit_log_errores.h"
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

void TVentana_PlanesCanales::Importar_PlanExecute() {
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
  } catch (const std::exception&) {
    Dialogos_Programa().Caja_Mensaje("This application requires Excel 97 or later", "Aviso...",
                                     Botones_Dialogo::Aceptar, Icono_Dialogo::Stop);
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

    // The user plans of both bands, and the factory plans' names.
    struct Plan_Usuario {
      std::string nombre;
      int numero, banda;
    };
    std::vector<Plan_Usuario> usuario;
    for (int b : {0, 1}) {
      const QTreeWidget* lista = Lista_Planes(b);
      for (int r = 0; r < lista->topLevelItemCount(); ++r) {
        const QTreeWidgetItem* fila = lista->topLevelItem(r);
        const int dato = fila->data(0, Qt::UserRole).toInt();
        if (dato == Dato_Usuario) usuario.push_back({Texto_Fila(fila), r + 1 + (b ? Planes_Terrestres : 0), b});
        if (dato == Dato_Fabrica) Nombres_Planes_Fijos.push_back(Texto_Fila(fila));
      }
    }

    // Each sheet's name is read once: a long one costs its length at each read.
    std::vector<std::string> nombres_hojas;
    for (int i = 1; i <= n_hojas; ++i) nombres_hojas.push_back(Nombre_Hoja(hojas.Item(i)));

    // Worksheets named like user plans replace them, if the user wants. A plan is met as
    // Revisa_Nombre_Plan meets it, so that every plan that would keep a sheet out is one the
    // question replaces; and only by a sheet the import then takes up: a plan deleted on Yes
    // whose sheet was then refused or kept out was lost.
    std::vector<Plan_Usuario> repetidos;
    for (int i = 1; i <= n_hojas; ++i) {
      const Excel::Worksheet hoja = hojas.Item(i);
      const std::string& completo = nombres_hojas[size_t(i - 1)];
      const std::string nombre = Nombre_Comparado_Plan(completo);
      std::vector<const Plan_Usuario*> coinciden;
      for (const Plan_Usuario& p : usuario)
        if (!nombre.empty() && Sin_Espacios_Extremos(p.nombre) == nombre) coinciden.push_back(&p);
      if (coinciden.empty() || !Revisa_Caracteres(completo) || Es_Nombre_Fijo(completo)) continue;
      const int ultima = hoja.Cells().SpecialCells(Excel::xlCellTypeLastCell).Row();
      if (ultima > Ultima_Fila_Admitida || !Tiene_Filas_Canal(hoja, ultima)) continue;
      for (const Plan_Usuario* p : coinciden)
        if (std::none_of(repetidos.begin(), repetidos.end(), [&](const Plan_Usuario& r) { return r.numero == p->numero; }))
          repetidos.push_back(*p);
    }
    if (!repetidos.empty() &&
        Dialogos_Programa().Caja_Mensaje(Textos.Planes_Repetidos, "", Botones_Dialogo::Si_No, Icono_Dialogo::Aviso) ==
            Respuesta_Dialogo::Si) {
      std::sort(repetidos.begin(), repetidos.end(),
                [](const Plan_Usuario& a, const Plan_Usuario& b) { return a.numero > b.numero; });
      for (const Plan_Usuario& p : repetidos) {
        Interfaz->Borrar_Plan(p.banda, p.numero);
        --(p.banda == 1 ? Planes_Satelite : Planes_Terrestres);
        --Total_Planes;
      }
      Limpiar_Planes();
      CargarPlanes();
      Mostrar_Pagina(banda);
      Habilitar_Guardado();
    }

    Poner_Ocupado(true);
    Visible(false);
    for (int i = 1; i <= n_hojas; ++i) {
      const int planes_banda = banda == 1 ? Planes_Satelite : Planes_Terrestres;
      if (planes_banda >= Max_Planes_Banda || Total_Planes >= Max_Planes_Ventana) {
        excel->Quit();
        Terminar_Importacion();
        progreso.Cerrar();
        ShowMessage("The maximum number of channel plans has been reached");
        return false;
      }
      const Excel::Worksheet hoja = hojas.Item(i);
      const std::string& nombre = nombres_hojas[size_t(i - 1)];
      bool valido = Revisa_Nombre_Plan(banda, nombre);
      const bool caracteres = Revisa_Caracteres(nombre);
      int ultima = 0;
      if (valido && !caracteres) {
        ShowMessage("The channel plan " + Texto_Aviso(nombre) +
                    " can not be imported because its name has disallowed characters");
      } else if (caracteres) {
        ultima = hoja.Cells().SpecialCells(Excel::xlCellTypeLastCell).Row();
        if (ultima > Ultima_Fila_Admitida) {
          ShowMessage("The channel plan " + Texto_Aviso(nombre) +
                      " con not be imported because it has more than 254 channels");
          valido = false;
        }
        // A worksheet without channel rows is not a plan (a plan without channels could not be
        // sent to the meter): it is passed over like the rows that are not channels.
        if (valido && Tiene_Filas_Canal(hoja, ultima)) Importar_Hoja(banda, hoja, nombre, ultima);
      }
      progreso.Avanzar(i);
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

bool TVentana_PlanesCanales::Tiene_Filas_Canal(const Excel::Worksheet& hoja, int ultima) const {
  const Excel::Range celdas = hoja.Cells();
  for (int r = 1; r <= ultima; ++r) {
    const Texto_Celda_Compartido a = celdas.Item(r, 1).Value();
    if (!a.empty() && !(a == Textos.Canal)) return true;
  }
  return false;
}

void TVentana_PlanesCanales::Importar_Hoja(int banda, const Excel::Worksheet& hoja, const std::string& plan,
                                           int ultima) {
  Anhadir_Plan_Excel(banda, plan);
  ++Planes_Importados;
  ListaCanales_Terrestre->hide();
  ListaCanales_Satelite->hide();
  Canales_Hoja.clear();

  auto anotar = [&](const std::string& canal, const char* error) { Anotar_Error(plan, canal, error); };
  const Excel::Range celdas = hoja.Cells();
  // The cells are read without a copy of their texts; only what a field could hold is copied.
  auto leer = [&](int r, int columna) { return Texto_Campo(celdas.Item(r, columna).Value()); };
  for (int r = 1; r <= ultima; ++r) {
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
    else if (!Anhadir_Canal_Excel(banda, canal, alimentacion, int(*ancho * 10), uint32_t(*frecuencia)))
      anotar(canal, Error_Importacion);  // the plan store is full
  }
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
