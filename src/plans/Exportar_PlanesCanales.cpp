// The channel-plan window's spreadsheet export: the plans of one band into a new workbook, one
// worksheet per plan with the company header (Funcionescomunes.h) and the channel table, left
// open to the user (saved into the workbooks folder and opened with the desktop's program when the
// export lets it go).
#include <QTreeWidget>
#include <algorithm>

#include "Columna_Excel.h"
#include "Datalogs_interfaz.h"
#include "Dialogos.h"
#include "Estructurasdatos.h"
#include "Funcionescomunes.h"
#include "Globales.h"
#include "Logo_Informes.h"
#include "Nombres_Hojas_Planes.h"
#include "Numeros.h"
#include "Uso_Documento.h"
#include "Ventana_PlanesCanales.h"

namespace {
constexpr int Columna_Canales = 1;  // the plan row's channel count

std::string Texto_Alimentacion(int codigo) {
  if (codigo < 0 || codigo >= int(Alimentacion.size())) return std::to_string(codigo);
  return std::string(Alimentacion[size_t(codigo)]);
}

std::string MHz(uint32_t khz) { return Formatear_Real(khz * 0.001, 2); }

void Aviso(const std::string& texto) {
  Dialogos_Programa().Caja_Mensaje(texto, "Warning", Botones_Dialogo::Aceptar, Icono_Dialogo::Aviso);
}

// The heading `linea`, then the plans whose sheets could not be written, on one line that wraps in
// the box however many there are; why each failed is the program's own, for its log.
std::string Planes_No_Exportados(std::string linea, const std::vector<std::string>& planes) {
  for (size_t i = 0; i < planes.size(); ++i) linea += (i == 0 ? " " : ", ") + planes[i];
  return linea;
}
}  // namespace

void TVentana_PlanesCanales::ExportarExcel_TerrestreExecute() { Exportar_Banda(0); }

void TVentana_PlanesCanales::ExportarExcel_SateliteExecute() { Exportar_Banda(1); }

void TVentana_PlanesCanales::Exportar_Banda(int banda) {
  const Uso_Documento uso(*this);
  std::optional<Excel::Application> excel;
  try {
    excel = Excel::Crear_Aplicacion();
  } catch (const std::exception&) {
    Aviso(Textos.No_Excel);
    return;
  }
  std::optional<Excel::Worksheets> hojas;
  try {
    excel->Visible(true);
    const Excel::Workbooks libros = excel->Workbooks();
    libros.Add();
    hojas = libros.Item(1).Worksheets();
  } catch (const std::exception& e) {
    // Nothing of the workbook exists yet.
    qWarning("Plan export: %s", e.what());
    Dialogos_Programa().Caja_Mensaje(Textos.Error_Exportacion, "", Botones_Dialogo::Aceptar, Icono_Dialogo::Stop);
    return;
  }
  // The logo of every sheet, decided before the first: a logo the program will not take leaves
  // every plan without it, never a plan without its sheet.
  const Logo_Informe logo = Elegir_Logo_Informe();

  const int n_planes = banda == 1 ? Planes_Satelite : Planes_Terrestres;
  const int primero = banda == 1 ? Planes_Terrestres : 0;  // store plans before the band's
  int total = 0;
  const std::vector<std::string>* lista_nombres = Interfaz->Lista_Planes(total);
  std::vector<std::string> planes, otros;
  for (int plan = 1; lista_nombres && plan <= total; ++plan)
    (plan > primero && plan <= primero + n_planes ? planes : otros).push_back((*lista_nombres)[size_t(plan - 1)]);
  planes.resize(size_t(n_planes));
  const std::vector<std::string> nombres = Nombres_Hojas_Planes(planes, otros);

  // Every plan is tried; a plan that fails is named, and its sheet goes.
  std::vector<std::string> fallos;
  std::vector<Excel::Worksheet> fallidas;
  bool interrumpida = false;
  try {
    // A new workbook holds three worksheets.
    for (int cuenta = 3; cuenta < n_planes; ++cuenta) hojas->Add();
    // A new sheet whose name another sheet's plan takes ("Sheet3" for a plan named "SHEET3")
    // makes way first.
    std::vector<std::string> actuales;
    for (int k = 1; k <= hojas->Count(); ++k) actuales.push_back(hojas->Item(k).Name());
    std::vector<std::string> usados = nombres;
    usados.insert(usados.end(), actuales.begin(), actuales.end());
    for (size_t k = 0; k < actuales.size(); ++k)
      for (size_t j = 0; j < nombres.size(); ++j)
        if (j != k && Excel::Mismo_Nombre_Hoja(actuales[k], nombres[j])) {
          usados.push_back(Excel::Nombre_Hoja_Libre("Sheet", usados));
          hojas->Item(int(k) + 1).Name(usados.back());
          break;
        }
    for (int i = 1; i <= n_planes; ++i) {
      try {
        const Excel::Worksheet hoja = hojas->Item(i);
        try {
          hoja.Name(nombres[size_t(i - 1)]);
          Exportar_Plan(hoja, primero + i, i - 1, banda, logo.Con_Logo());
        } catch (const std::exception&) {
          fallidas.push_back(hoja);
          throw;
        }
      } catch (const std::exception& e) {
        qWarning("Plan export, %s: %s", planes[size_t(i - 1)].c_str(), e.what());
        fallos.push_back(planes[size_t(i - 1)]);
      }
    }
    // The new workbook's default worksheets that no plan took, and the sheets of the plans that
    // failed: an empty or half-written sheet would come back from an import as a plan. The
    // workbook keeps one sheet when no plan was written.
    for (int i = hojas->Count(); i > std::max(n_planes, 1); --i) hojas->Item(i).Delete();
    for (const Excel::Worksheet& hoja : fallidas)
      if (hojas->Count() > 1) hoja.Delete();
  } catch (const std::exception& e) {
    // What was written stays in the workbook, which is left to the user all the same.
    qWarning("Plan export: %s", e.what());
    interrumpida = true;
  }
  if (interrumpida || !fallos.empty())
    Aviso(Textos.Error_Exportacion +
          (fallos.empty() ? "" : "\n\n" + Planes_No_Exportados(Textos.Planes_No_Exportados, fallos)));
  Avisar_Logo(logo);
}

void TVentana_PlanesCanales::Exportar_Plan(const Excel::Worksheet& hoja, int plan, int fila, int banda,
                                           bool con_logo) {
  int filas = Exportar_Datos_Empresa(hoja, con_logo ? 3 : 0, true);
  if (con_logo) {
    Exportar_Logo(hoja);
    filas = 10;
  }
  const std::string fila_cabecera = std::to_string(3 + filas);
  for (const char* columna : {"A", "B", "C", "D"}) {
    const Excel::Range celda = hoja.Range(columna + fila_cabecera);
    celda.HorizontalAlignment(Excel::xlLeft);
    celda.NumberFormat("@");
  }

  const QTreeWidgetItem* elemento = Lista_Planes(banda)->topLevelItem(fila);
  const int n = elemento ? elemento->text(Columna_Canales).toInt() : 0;
  std::vector<std::string> columnas[4];
  for (auto& c : columnas) c.reserve(size_t(n) + 1);
  columnas[0].push_back(Textos.Canal);
  columnas[1].push_back(Textos.Frecuencia);
  columnas[2].push_back(Textos.Alimentacion);
  columnas[3].push_back("BW");
  for (int j = 1; j <= n; ++j) {
    uint32_t frecuencia = 0;
    std::string nombre_canal;
    uint8_t alimentacion = 0, orden = 0, reservado[2] = {};
    uint16_t ancho = 0;
    Interfaz->Datos_Canal_Plan(plan, j, frecuencia, nombre_canal, alimentacion, ancho, orden, reservado);
    columnas[0].push_back(nombre_canal);
    columnas[1].push_back(MHz(frecuencia));
    columnas[2].push_back(Texto_Alimentacion(alimentacion));
    columnas[3].push_back(MHz(ancho));
  }
  const char* letras[4] = {"A", "B", "C", "D"};
  for (int c = 0; c < 4; ++c) Escribir_Columna_Excel(columnas[c], n + 1, hoja.Range(letras[c] + fila_cabecera));
}
