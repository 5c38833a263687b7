// The certification report's part of the harness, apart: the certification data's names clash with
// the workbook model's.
#include "Ficheros_Hostiles.h"
#include "Informe_Word.h"

namespace {

// The lists of an ICT2 installation of one branch with satellite reception and one fibre vertical
// at the guide's end: two rows each.
Datos_Certificacion Certificacion_Hostil() {
  Datos_Certificacion d;
  d.Tipo_Informe_ICT = 0;
  d.Num_Ramales = 1;
  d.Hay_Satelite = d.Hay_FibraOptica = d.Hecho_Salida = d.Hecho_Mejor = true;
  d.Num_Verticales = 1;
  d.Lista_Amplis = {{"Digital", "C27 ", "522.00", "Potencia", "70.0", "105.0"},
                    {" ", "C28 ", "530.00", "Potencia", "71.0", "106.0"}};
  d.Lista_NivelTomasTerrestre = {{"Digital", "C27 ", "522.00", "Potencia", "60.0", "55.0"},
                                 {" ", "C28 ", "530.00", "Potencia", "61.0", "56.0"}};
  d.Lista_BERTomasTerrestre = {{"522.00", "<1.0E-8", "31.0"}, {"530.00", "<1.0E-8", "32.0"}};
  d.Lista_NivelSatelite = {{"1200.00", "70.0", "80.0", "65.0", "60.0"}, {"1300.00", "71.0", "81.0", "66.0", "61.0"}};
  d.Lista_BERSatelite = {{"1200.00", "2.0E-6"}, {"1300.00", "3.0E-6"}};
  d.Lista_AtenuacionFO = Datos_Certificacion::Filas_Fibra(1);
  return d;
}

}  // namespace

Resultado_Fichero Plantilla_Informada(const std::string& plantilla, const std::string& destino) {
  Resultado_Fichero r;
  try {
    const Word::Documento d = Word::Abrir(plantilla);
    TInforme_Word(Certificacion_Hostil(), d).Rellenar(Pie_Informe{{"Antenas", "", "", "", ""}, ""});
    d.Guardar(destino);
    r.aceptado = true;
  } catch (const Error_Ofimatica& e) {
    Anotar_Rechazo(r, e);
  }
  return r;
}
