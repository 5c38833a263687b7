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
#include "Numeros.h"
#include "Ventana_PlanesCanales.h"

namespace {
constexpr int Columna_Canales = 1;  // the plan row's channel count

// The characters a satellite plan's name loses before it names its sheet: the first of each, in
// this order. The spreadsheet program refuses the rest, and ":", as sheet names.
constexpr char Quitar_Satelite[] = {'/', '\\', '?', '*', '[', ']'};

std::string Nombre_Hoja(std::string nombre, int banda) {
  if (banda == 1)
    for (char c : Quitar_Satelite)
      if (const size_t p = nombre.find(c); p != std::string::npos) nombre.erase(p, 1);
  return nombre;
}

std::string Texto_Alimentacion(int codigo) {
  if (codigo < 0 || codigo >= int(Alimentacion.size())) return std::to_string(codigo);
  return std::string(Alimentacion[size_t(codigo)]);
}

std::string MHz(uint32_t khz) { return Formatear_Real(khz * 0.001, 2); }

void Aviso(const std::string& texto) {
  Dialogos_Programa().Caja_Mensaje(texto, "Warning", Botones_Dialogo::Aceptar, Icono_Dialogo::Aviso);
}
}  // namespace

void TVentana_PlanesCanales::ExportarExcel_TerrestreExecute() { Exportar_Banda(0); }

void TVentana_PlanesCanales::ExportarExcel_SateliteExecute() { Exportar_Banda(1); }

void TVentana_PlanesCanales::Exportar_Banda(int banda) {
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
    // Nothing of the workbook exists yet: the failure is told as it is.
    Dialogos_Programa().Caja_Mensaje(e.what(), "", Botones_Dialogo::Aceptar, Icono_Dialogo::Stop);
    return;
  }

  const int n_planes = banda == 1 ? Planes_Satelite : Planes_Terrestres;
  const int primero = banda == 1 ? Planes_Terrestres : 0;  // store plans before the band's
  QTreeWidget* lista = Lista_Planes(banda);
  try {
    // A new workbook holds three worksheets.
    for (int cuenta = 3; cuenta < n_planes; ++cuenta) hojas->Add();
    int total = 0;
    const std::vector<std::string>* nombres = Interfaz->Lista_Planes(total);

    for (int i = 1; i <= n_planes; ++i) {
      const Excel::Worksheet hoja = hojas->Item(i);
      const int plan = primero + i;
      const std::string nombre = nombres && plan <= total ? (*nombres)[size_t(plan - 1)] : std::string();
      hoja.Name(Nombre_Hoja(nombre, banda));

      int filas = Exportar_Datos_Empresa(hoja);
      if (!Sin_Logo) {
        Exportar_Logo(hoja);
        filas = 10;
      }
      const std::string fila_cabecera = std::to_string(3 + filas);
      for (const char* columna : {"A", "B", "C", "D"}) {
        const Excel::Range celda = hoja.Range(columna + fila_cabecera);
        celda.HorizontalAlignment(Excel::xlLeft);
        celda.NumberFormat("@");
      }

      const QTreeWidgetItem* fila = lista->topLevelItem(i - 1);
      const int n = fila ? fila->text(Columna_Canales).toInt() : 0;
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
      for (int c = 0; c < 4; ++c)
        Escribir_Columna_Excel(columnas[c], n + 1, hoja.Range(letras[c] + fila_cabecera));
    }
    // The new workbook's default worksheets that no plan took: an empty sheet would come back
    // from an import as an empty plan. The workbook keeps one sheet when the band has no plans.
    for (int i = hojas->Count(); i > std::max(n_planes, 1); --i) hojas->Item(i).Delete();
  } catch (const std::exception&) {
    // What was written stays in the workbook, which is left to the user all the same.
    Aviso(Textos.Error_Exportacion);
  }
}
