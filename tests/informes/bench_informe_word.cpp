// Speed of the word-processor certification report. Target: a report of 8 branches and 100
// channels (head-end, outlet, BER and satellite tables of an ICT2 installation with satellite
// reception and fibre) filled from its lists and saved in under 2 s. Exits 1 when it is missed.
#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "Informe_Word.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  char carpeta[] = "/tmp/quelto-bench-informe-XXXXXX";
  if (!mkdtemp(carpeta)) return 1;
  const std::string destino = std::string(carpeta) + "/informe.docx";

  constexpr int ramales = 8, canales = 100;
  Datos_Certificacion d;
  d.Tipo_Informe_ICT = 0;
  d.Hay_Satelite = d.Hay_FibraOptica = d.Hecho_Salida = d.Hecho_Mejor = true;
  d.Num_Ramales = ramales;
  for (int c = 0; c < canales; ++c) {
    const std::string frecuencia = std::to_string(474 + 8 * c) + ".00", grupo = c ? " " : "Digital";
    const std::string canal = "C" + std::to_string(21 + c) + " ";
    d.Lista_Amplis.push_back({grupo, canal, frecuencia, "Potencia", "55.2 dBuV", "75.3 dBuV"});
    std::vector<std::string> tomas = {grupo, canal, frecuencia, "Potencia"};
    std::vector<std::string> ber = {frecuencia}, satelite = {std::to_string(950 + 10 * c) + ".00", "70.0", "80.0"};
    std::vector<std::string> ber_satelite = {satelite[0]};
    for (int i = 0; i < 2 * ramales; ++i) {
      tomas.push_back(std::to_string(45 + i) + ".0 dBuV");
      satelite.push_back(std::to_string(55 + i) + ".0");
      ber.push_back(i % 2 ? "31.2" : "<1.0E-8");
    }
    for (int b = 0; b < ramales; ++b) ber_satelite.push_back("2.0E-6");
    d.Lista_NivelTomasTerrestre.push_back(tomas);
    d.Lista_BERTomasTerrestre.push_back(ber);
    d.Lista_NivelSatelite.push_back(satelite);
    d.Lista_BERSatelite.push_back(ber_satelite);
  }
  d.Lista_AtenuacionFO = Datos_Certificacion::Filas_Fibra(2);

  auto inicio = std::chrono::steady_clock::now();
  const Word::Documento doc =
      Word::Abrir(QUELTO_CARPETA_PLANTILLAS + Plantilla_Informe(d.Tipo_Informe_ICT, d.Hay_Satelite, ramales));
  TInforme_Word(d, doc).Rellenar(Pie_Informe{{"Antenas", "", "", "", ""}, ""});
  doc.Guardar(destino);
  double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();

  std::printf("report of %d branches and %d channels: %.3f s (target 2 s), %ju bytes\n", ramales, canales, segundos,
              std::uintmax_t(std::filesystem::file_size(destino)));
  std::filesystem::remove_all(carpeta);
  return segundos < 2.0 ? 0 : 1;
}
