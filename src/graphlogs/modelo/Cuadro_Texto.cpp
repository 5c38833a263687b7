/*
 * Adds one shape of the given kind and size to a chart's shapes, writes the text into it at the
 * given font size, then makes its outline and fill fully transparent.
 */
#include "Cuadro_Texto.h"

void Poner_Cuadro_Texto(const std::string& texto, int tipo, int tamanho, int alto, int ancho, int arriba,
                        int izquierda, const Excel::Shapes& formas) {
  const Excel::Shape cuadro = formas.AddShape(tipo, izquierda, arriba, ancho, alto);
  const Excel::Characters caracteres = cuadro.TextFrame().Characters();
  caracteres.Text(texto);
  caracteres.Font().Size(tamanho);
  cuadro.Line().Transparency(1);
  cuadro.Fill().Transparency(1);
}
