// quelto-idioma SALIDA FIJO CARPETA...: writes the language file "Idioma.ini" from the look-up
// pairs of every source file under the folders, followed by the hand-written sections of FIJO
// (those read by key rather than by text). Writes nothing when a folder cannot be read.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "Pares_Idioma.h"

namespace fs = std::filesystem;

namespace {

// Reads the whole file in binary mode, so its bytes (Windows-1252 texts, CRLF endings) reach the
// pair reader unchanged; it fails only when the file cannot be opened.
bool Leer(const fs::path& ruta, std::string& texto) {
  std::ifstream f(ruta, std::ios::binary);
  if (!f) return false;
  std::ostringstream s;
  s << f.rdbuf();
  texto = s.str();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: quelto-idioma SALIDA FIJO CARPETA...\n";
    return 2;
  }
  std::vector<fs::path> fuentes;
  for (int i = 3; i < argc; ++i) {
    std::error_code e;
    // With an error_code, the loop stops at the first failure, including a folder that does not
    // exist, and the check below then ends the run before anything is written.
    for (fs::recursive_directory_iterator it(argv[i], e), fin; !e && it != fin; it.increment(e)) {
      const std::string ext = it->path().extension().string();
      if (it->is_regular_file() && (ext == ".cpp" || ext == ".h")) fuentes.push_back(it->path());
    }
    if (e) {
      std::cerr << "quelto-idioma: " << argv[i] << ": " << e.message() << "\n";
      return 1;
    }
  }
  // Sorting makes the file order independent of directory order, so the same tree always gives the
  // same first Spanish text per section and the same list of omitted texts.
  std::sort(fuentes.begin(), fuentes.end());
  std::vector<std::string> textos(fuentes.size());
  for (size_t i = 0; i < fuentes.size(); ++i) {
    if (!Leer(fuentes[i], textos[i])) {
      std::cerr << "quelto-idioma: cannot read " << fuentes[i] << "\n";
      return 1;
    }
  }
  // Wrappers are gathered across every file before any file's pairs are read, so a wrapper
  // declared in one file is recognised in all of them.
  const std::vector<Par_Idioma> pares = Pares_De_Fuentes(textos);
  std::string fijo;
  if (!Leer(argv[2], fijo)) {
    std::cerr << "quelto-idioma: cannot read " << argv[2] << "\n";
    return 1;
  }
  std::set<std::string> reservadas;
  std::istringstream lineas(fijo);
  // Each "[NAME]" line of the fixed part gives NAME, the text up to the first "]":
  // "[ABOUT-CAPTION]" gives "ABOUT-CAPTION". Generated pairs never write these sections.
  for (std::string l; std::getline(lineas, l);)
    if (l.size() > 2 && l[0] == '[' && l.find(']') != l.npos) reservadas.insert(l.substr(1, l.find(']') - 1));
  std::vector<std::string> omitidos;
  std::string salida = Escribir_Idioma(pares, &omitidos, reservadas);
  // Omitted texts only warn; the file is still written without them.
  for (const std::string& o : omitidos) std::cerr << "quelto-idioma: no entry of its own for \"" << o << "\"\n";
  // The hand-written sections follow the generated ones after a blank CRLF line.
  salida += "\r\n" + fijo;
  // Writing to a temporary file and renaming it means the output path only ever receives a file
  // that was written in full.
  const std::string temporal = std::string(argv[1]) + ".tmp";
  {
    std::ofstream o(temporal, std::ios::binary | std::ios::trunc);
    o << salida;
    if (!o.flush()) {
      std::cerr << "quelto-idioma: cannot write " << temporal << "\n";
      return 1;
    }
  }
  std::error_code e;
  fs::rename(temporal, argv[1], e);
  if (e) {
    std::cerr << "quelto-idioma: " << argv[1] << ": " << e.message() << "\n";
    return 1;
  }
  return 0;
}
