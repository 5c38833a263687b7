#include "Filas_Grafica_XML.h"

#include "Campos_Grafica.h"
#include "Datalogs_glogs.h"
#include "Escritor_SpreadsheetML.h"
#include "Modelo_GraphLogs.h"
#include "Muestras_MER.h"
#include "Numeros.h"

void Exporta_Grafica_XML(Escritor_SpreadsheetML& hoja, const Tipo_Grafica& g, TModelo_GraphLogs& modelo) {
  const int clase = g.Clase;
  const bool mer = clase == 7 || clase == 8;
  int filas = 0;
  if (Es_Espectro(uint8_t(clase)) || clase == 9)
    filas = 512;
  else if (clase == 6 || mer)
    filas = Filas_MER;
  else
    return;
  modelo.CalcularPuntos(1, g);
  const Lecturas_Grafica& l = modelo.Lecturas;
  const auto primera = Remuestrear_MER(Muestras(g));
  const auto segunda = Remuestrear_MER(Muestras_2(g));
  for (int i = 0; i < filas; ++i) {
    std::string tercera;
    if (clase == 1 || clase == 2) tercera = l.Textos_Nivel_Hold[i];
    if (clase == 8) tercera = Real_A_Texto(segunda[i] / 32.0);
    // A MER row without a carrier of the mode (or of a mode the meter does not have): no
    // frequency to write.
    const std::string x = mer && !l.Con_Portadora(i) ? std::string() : Formatear_Real(l.Valores_X[i], 1);
    hoja.Fila({x, mer ? Real_A_Texto(primera[i] / 32.0) : l.Textos_Nivel[i], tercera});
  }
}
