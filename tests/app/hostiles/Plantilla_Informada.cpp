// The certification report's part of the harness, apart: the certification data's names clash with
// the workbook model's.
#include "Ficheros_Hostiles.h"
#include "Informe_Word.h"

namespace {

// An ICT2 installation with satellite reception, one branch and a fibre vertical, as the
// certification of a home leaves it: two head-end channels, an outlet, an IF and a BER row each.
Datos_Certificacion Certificacion_Hostil() {
  Datos_Certificacion d;
  d.Tipo_Informe_ICT = 0;
  d.Hay_Satelite = d.Hay_FibraOptica = d.Hecho_Salida = d.Hecho_Mejor = true;
  d.Num_Ramales = 1;
  d.Num_Verticales = 1;
  d.Lista_Amplis = {{"Digital", "C26 ", "514.00", "Potencia", "70.0 dBuV", "105.0 dBuV"},
                    {" ", "C39 ", "618.00", "Potencia", "69.5 dBuV", "104.0 dBuV"}};
  d.Lista_NivelTomasTerrestre = {{"Digital", "C26 ", "514.00", "Potencia", "61.2 dBuV", "58.4 dBuV"},
                                 {" ", "C39 ", "618.00", "Potencia", "60.1 dBuV", "57.9 dBuV"}};
  d.Lista_BERTomasTerrestre = {{"514.00", "<1.0E-8", "31.2"}, {"618.00", "<1.0E-8", "30.8"}};
  d.Lista_NivelSatelite = {{"1200.00", "75.0", "80.0", "68.0", "66.5"}};
  d.Lista_BERSatelite = {{"1200.00", "2.0E-6"}};
  d.Lista_AtenuacionFO = Datos_Certificacion::Filas_Fibra(1);
  return d;
}

}  // namespace

Resultado_Fichero Plantilla_Informada(const std::string& plantilla, const std::string& destino) {
  Resultado_Fichero r;
  try {
    const Word::Documento d = Word::Abrir(plantilla);
    TInforme_Word(Certificacion_Hostil(), d).Rellenar(Pie_Informe{{"Antenas Garc\xED" "a", "Madrid", "", "", ""}, ""});
    d.Guardar(destino);
    r.aceptado = true;
  } catch (const Error_Ofimatica& e) {
    Anotar_Rechazo(r, e);
  }
  return r;
}
