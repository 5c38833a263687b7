// Speed of the graph-log exports: 50 spectrum graphs, each written as a worksheet of points and a
// chart sheet with its boxes, and the workbook saved as .xlsx for the user (target: under 10 s);
// the same graphs into a SpreadsheetML file (under 2 s). Exits 1 when one is missed.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>

#include "Carpetas.h"
#include "Escritor_SpreadsheetML.h"
#include "Filas_Grafica_XML.h"
#include "Globales_GraphLogs.h"
#include "Hoja_Grafica.h"
#include "Modelo_GraphLogs.h"

namespace {

constexpr int Graficas = 50;

// A spectrum with its hold trace, tuned, with a varied trace and a measurement.
Tipo_Grafica Espectro(int n) {
  Tipo_Grafica g{};
  g.Clase = 1;
  g.Indicadores = 0x48;
  g.Frecuencia = 474000 + 8000 * uint32_t(n);
  std::snprintf(g.Nombre, sizeof g.Nombre, "ESPECTRO_%02d", n);
  std::strcpy(g.Nombre_Canal, "C21");
  std::strcpy(g.Nombre_Plan, "EUROPA");
  const uint8_t ajustes[Tam_Ajustes] = {0xC8, 0, 100, 0, 0, 0, 0x40, 0x1F, 80, 0x1A};
  Ajustes_De_Bytes(g.Clase, ajustes, g.Ajustes);
  g.Datos_Medida[1] = 0x6A;
  g.Datos_Medida[2] = 0x01;
  for (int k = 0; k < 1024; ++k) g.Muestras[k] = int16_t(1600 + 400 * std::sin((k + n) * 0.05));
  return g;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication aplicacion(argc, argv);
  QTemporaryDir carpeta;
  Iniciar_Colores_GraphLogs();
  TModelo_GraphLogs modelo;
  modelo.Modelo = "Q7X";
  Textos_Hoja_Grafica textos;
  textos.Modelo = "Q7X";
  textos.Fichero_Configuracion = carpeta.filePath("Configuracion.ini").toStdString();

  const auto inicio = std::chrono::steady_clock::now();
  {
    Excel::Application excel = Excel::Crear_Aplicacion({.carpeta_libros = carpeta.path().toStdString()});
    const Excel::Workbooks libros = excel.Workbooks();
    libros.Add();
    const Excel::Workbook libro = libros.Item(1);
    const Excel::Worksheets hojas = libro.Worksheets();
    std::optional<Excel::Worksheet> hoja;
    for (int n = 0; n < Graficas; ++n) {
      if (n < 3) {
        hoja = hojas.Item(n + 1);
      } else {
        hojas.Add(Excel::Ausente, *hoja);
        hoja = excel.ActiveSheet();
      }
      hoja->Name("GLOG-ESPECTRO_" + std::to_string(n));
      Exporta_Grafica(n, Espectro(n), libro.Charts(), *hoja, modelo, textos);
    }
    excel.Visible(true);
  }  // the workbook is saved as .xlsx here
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
  const bool libro_bien = s < 10.0;
  std::printf("libro de %d espectros: %.2f s (objetivo: menos de 10 s) %s\n", Graficas, s,
              libro_bien ? "BIEN" : "LENTO");

  const auto inicio_xml = std::chrono::steady_clock::now();
  {
    Escritura_Atomica escritura(carpeta.filePath("graficas.xml").toStdString());
    Escritor_SpreadsheetML hoja(escritura.Flujo());
    hoja.Cabecera();
    for (int n = 0; n < Graficas; ++n) {
      hoja.Abrir_Hoja("GLOG - ESPECTRO_" + std::to_string(n), Escritor_SpreadsheetML::kFilas_Graficas);
      Exporta_Grafica_XML(hoja, Espectro(n), modelo);
      hoja.Cerrar_Hoja();
    }
    hoja.Fin();
    if (!escritura.Confirmar()) std::printf("el fichero no se pudo escribir\n");
  }
  const double s_xml = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio_xml).count();
  const bool xml_bien = s_xml < 2.0;
  std::printf("fichero XML de %d espectros: %.2f s (objetivo: menos de 2 s) %s\n", Graficas, s_xml,
              xml_bien ? "BIEN" : "LENTO");
  return libro_bien && xml_bien ? 0 : 1;
}
