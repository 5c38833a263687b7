// Speed of the document layer. Target: opening a report template, 500 replacements, 300 added rows
// with their cells written and shaded, and saving, in under 1 s. Exits 1 when it is missed.
#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "Word.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  char carpeta[] = "/tmp/quelto-bench-documento-XXXXXX";
  if (!mkdtemp(carpeta)) return 1;
  const std::string destino = std::string(carpeta) + "/informe.docx";

  auto inicio = std::chrono::steady_clock::now();
  Word::Documento doc = Word::Abrir(QUELTO_CARPETA_PLANTILLAS "Plantilla_ICT2_Sat_2.docx");
  // The placeholders of every table, then as many that the template does not hold: each
  // replacement walks the whole body.
  const char* marcadores[] = {"{Tipo}", "{Canal}", "{Frec}", "{Nivel_IN}", "{Nivel_OUT}", "{TitToma1}", "{TitToma2}",
                              "{TipoToma}", "{CanalToma}", "{FrecToma}", "{Nivel_mejor}", "{Nivel_peor}"};
  Word::Tabla tabla = doc.Tabla(2);
  for (int r = 0; r < 300; ++r) {
    Word::Fila f = tabla.Anhadir_Fila();
    f.Sombrear(r % 2 ? 0xFFFFFF : 0xC0C0C0);
    for (int c = 1; c <= 6; ++c) f.Escribir_Celda(c, QString("%1.%2 dBµV").arg(40 + r % 30).arg(c));
  }
  for (int i = 0; i < 500; ++i)
    doc.Reemplazar(i < int(std::size(marcadores)) ? marcadores[i] : QString("{Ausente%1}").arg(i), "61.5 dBµV");
  doc.Guardar(destino);
  double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();

  std::printf("open, 500 replacements, 300 rows, save: %.3f s (target 1 s), %ju bytes\n", segundos,
              std::uintmax_t(std::filesystem::file_size(destino)));
  std::filesystem::remove_all(carpeta);
  return segundos < 1.0 ? 0 : 1;
}
