// Speed of the word-processor certification report. Target: a report of 8 branches and 100
// channels (head-end, outlet, BER and satellite tables of an ICT2 installation with satellite
// reception and fibre) filled from its lists and saved in under 2 s. Exits 1 when it is missed.
//
// `--informes DIR` writes instead a report of each of the ten templates, every part of it a file
// under DIR/<template>/, so that the reports of two builds can be compared part by part.
// `--plantilla FILE` makes the report of an ICT2 installation with satellite reception and one
// branch over the template FILE, and prints its time and the process's peak memory, before and
// after: what the program takes to make the report of a template a user brings.
#include <QCoreApplication>
#include <QImage>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Informe_Word.h"
#include "Memoria_Proceso.h"
#include "Zip.h"

namespace {

// An installation of every list the report reads: `canales` head-end channels (analogue ones
// first outside ICT2, so that their V/A rows show), each at every outlet of `ramales` branches.
Datos_Certificacion Certificacion(int tipo, bool satelite, int ramales, int canales) {
  Datos_Certificacion d;
  d.Tipo_Informe_ICT = tipo;
  d.Hay_Satelite = satelite && tipo != 2;
  d.Hay_FibraOptica = tipo == 0;
  d.Hecho_Salida = d.Hecho_Mejor = true;
  d.Num_Ramales = ramales;
  for (int c = 0; c < canales; ++c) {
    const std::string frecuencia = std::to_string(474 + 8 * c) + ".00";
    const std::string canal = "C" + std::to_string(21 + c) + " ";
    std::string grupo = c ? " " : "Digital";
    if (tipo != 0 && c < 2) grupo = c ? " " : "Anal\xF3" "gico";
    d.Lista_Amplis.push_back({grupo, canal, frecuencia, "Potencia", "55.2 dBuV", "75.3 dBuV"});
    std::vector<std::string> tomas = {grupo, canal, frecuencia, "Potencia"};
    std::vector<std::string> ber = {frecuencia}, satelite = {std::to_string(950 + 10 * c) + ".00", "70.0"};
    if (d.Capa_Satelite()) satelite.push_back("80.0");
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
    if (d.Capa_Satelite()) d.Lista_BERSatelite.push_back(ber_satelite);
  }
  if (d.Hay_FibraOptica) d.Lista_AtenuacionFO = Datos_Certificacion::Filas_Fibra(2);
  return d;
}

int Escribir_Informes(const std::string& carpeta) {
  const std::string logo = carpeta + "/logotipo.png";
  QImage imagen(90, 62, QImage::Format_RGB32);
  imagen.fill(0x3366CC);
  if (!imagen.save(QString::fromStdString(logo))) return 1;
  const Pie_Informe pie{{"Antenas Garc\xED" "a & Hijos", "Calle Mayor 5, 28013 Madrid", "", "Tel. 910 000 000", "<S.L.>"}, logo};
  for (int tipo : {0, 1, 2})
    for (bool satelite : {false, true}) {
      if (tipo == 2 && satelite) continue;
      for (int ramales : {3, 7}) {
        const std::string plantilla = Plantilla_Informe(tipo, satelite, ramales);
        const std::string informe = carpeta + "/" + plantilla;
        const Datos_Certificacion d = Certificacion(tipo, satelite, ramales, 6);
        const Word::Documento doc = Word::Abrir(QUELTO_CARPETA_PLANTILLAS + plantilla);
        TInforme_Word(d, doc).Rellenar(pie);
        doc.Guardar(informe);
        Lector_Zip zip = Lector_Zip::De_Fichero(informe, {.por_parte = 64u << 20, .total = 256u << 20, .partes = 10000});
        const std::filesystem::path partes = carpeta + "/" + plantilla.substr(0, plantilla.size() - 5);
        for (const std::string& nombre : zip.Nombres()) {
          const std::filesystem::path f = partes / nombre;
          std::filesystem::create_directories(f.parent_path());
          std::ofstream(f, std::ios::binary | std::ios::trunc) << zip.Leer(nombre);
        }
        std::filesystem::remove(informe);
        std::printf("%s\n", partes.c_str());
      }
    }
  std::filesystem::remove(logo);
  return 0;
}

// A folder of its own under the system's temporary folder ($TMPDIR); empty when none can be made.
std::string Carpeta_Temporal() {
  std::string plantilla = (std::filesystem::temp_directory_path() / "quelto-bench-informe-XXXXXX").string();
  return mkdtemp(plantilla.data()) ? plantilla : std::string();
}

int Informe_De(const std::string& plantilla) {
  const std::string carpeta = Carpeta_Temporal();
  if (carpeta.empty()) return 1;
  const std::string destino = carpeta + "/informe.docx";
  const Datos_Certificacion d = Certificacion(0, true, 1, 6);
  Reiniciar_Pico();
  const double antes = Memoria_kB("VmHWM:") / 1024.0;
  const auto inicio = std::chrono::steady_clock::now();
  int resultado = 0;
  try {
    const Word::Documento doc = Word::Abrir(plantilla);
    TInforme_Word(d, doc).Rellenar(Pie_Informe{{"Antenas", "", "", "", ""}, ""});
    doc.Guardar(destino);
  } catch (const std::exception& e) {
    std::printf("refused: %s\n", e.what());
    resultado = 1;
  }
  const double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
  std::printf("report of %s: %.3f s, peak %.1f MB (%.1f MB before)\n", plantilla.c_str(), segundos,
              Memoria_kB("VmHWM:") / 1024.0, antes);
  std::filesystem::remove_all(carpeta);
  return resultado;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc == 3 && std::string(argv[1]) == "--informes") return Escribir_Informes(argv[2]);
  if (argc == 3 && std::string(argv[1]) == "--plantilla") return Informe_De(argv[2]);
  const std::string carpeta = Carpeta_Temporal();
  if (carpeta.empty()) return 1;
  const std::string destino = carpeta + "/informe.docx";

  constexpr int ramales = 8, canales = 100;
  const Datos_Certificacion d = Certificacion(0, true, ramales, canales);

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
