/*
 * Writes the FENIE file. For an ICT2 report it walks the counted rows of Tabla_Digital. For each
 * row it takes the head-end input and output from columns 4 and 5, and looks up the channel's
 * frequency in Tabla_Tomas (column 2) and Tabla_BER (column 0) for the branch values. Every other
 * report kind gets only the enclosing elements.
 */
#include "Fichero_Fenie.h"

#include <algorithm>
#include <string>

#include "Escape_XML.h"
#include "GuardaLinea.h"

void Escribe_Fenie(const Datos_Certificacion& d, std::ostream& fichero) {
  // Tab count 0: every line is written without indentation.
  auto linea = [&](const std::string& texto) { GuardaLinea(texto, fichero, 0); };
  auto elemento = [&](const std::string& nombre, const std::string& valor) {
    // Only the value is escaped; element names are fixed texts from this function.
    linea("<" + nombre + ">" + Texto_XML(valor) + "</" + nombre + ">");
  };
  linea("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  linea("<INFO Version=\"1.0\">");
  linea("<medidas_rtv>");
  if (d.Tipo_Informe_ICT == 0) {
    // A negative branch count becomes 0, which gives empty branch lists instead of a huge size_t.
    const size_t ramales = size_t(std::max(d.Num_Ramales, 0));
    // Filas_Digitales never exceeds the table's size, so the counter cannot push reads past the
    // last row.
    for (size_t i = 0; i < d.Filas_Digitales(); ++i) {
      const std::string& frecuencia = Celda(d.Tabla_Digital, i, 2);
      // Rows found by the channel's frequency: both tables hold one row per distinct frequency.
      const int t = Primera_Fila(d.Tabla_Tomas, 2, frecuencia);
      const int b = Primera_Fila(d.Tabla_BER, 0, frecuencia);
      // A frequency with no matching row (index -1) gives an empty text for every branch element
      // of the channel.
      auto tomas = [&](size_t columna) { return t < 0 ? std::string() : Celda(d.Tabla_Tomas, size_t(t), columna); };
      auto ber = [&](size_t columna) { return b < 0 ? std::string() : Celda(d.Tabla_BER, size_t(b), columna); };
      linea("<medida>");
      linea("<tipo_senal>UHF</tipo_senal>");
      elemento("banda_canal", Celda(d.Tabla_Digital, i, 1));
      elemento("frecuencia", frecuencia);
      linea("<empresa></empresa>");
      linea("<etapas_amplificadoras>");
      linea("<senal_entrada_salida>");
      elemento("entrada", Celda(d.Tabla_Digital, i, 4));
      elemento("salida", Celda(d.Tabla_Digital, i, 5));
      linea("</senal_entrada_salida>");
      linea("</etapas_amplificadoras>");
      linea("<senales_pruebas_ramales>");
      for (size_t j = 0; j < ramales; ++j) {
        linea("<ramal>");
        // Example: N = 3, branch j = 1 reads best from column 5 and worst from column 3 + 1 + 4 =
        // 8.
        elemento("mejor", tomas(j + 4));
        elemento("peor", tomas(ramales + j + 4));
        linea("</ramal>");
      }
      linea("</senales_pruebas_ramales>");
      linea("<mer_ber_ramales>");
      for (size_t k = 0; k < ramales; ++k) {
        linea("<ramal>");
        // ICT2 layout of Tabla_BER: branch k has its BER in column 2k + 1 and its MER in 2k + 2.
        // For k = 0 those are columns 1 and 2; MER is written first.
        elemento("mer", ber(2 * k + 2));
        elemento("ber", ber(2 * k + 1));
        linea("</ramal>");
      }
      linea("</mer_ber_ramales>");
      linea("</medida>");
    }
  }
  linea("</medidas_rtv>");
  linea("</INFO>");
}
