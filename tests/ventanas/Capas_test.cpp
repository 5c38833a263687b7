// The layers of the source tree: a unit includes only headers of its own folder or of a folder
// lower down. The order is the one src/CMakeLists.txt builds the folders in; a folder's
// "ventanas" subfolder (its windows) sits just above the folder itself, so the window-free part of
// a layer never reaches its windows, and a window folder's "modelo" subfolder (what its windows
// show, worked out without them) just below it. The window-free layers include no Qt Widgets
// header.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path Fuentes = QUELTO_FUENTES;
const fs::path Cabeceras_Widgets = QUELTO_QT_WIDGETS;
// The layers that build and test without a window.
const std::set<std::string> Sin_Ventanas = {"platform", "meter", "profiles", "decoding", "ofimatica",
                                            "graphlogs/modelo", "informes"};

std::string Leer(const fs::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Folder -> rank, from the foreach list of src/CMakeLists.txt: 3 per layer, -1 for its model,
// +1 for its windows.
std::map<std::string, int> Rangos() {
  const std::string texto = Leer(Fuentes / "CMakeLists.txt");
  std::smatch m;
  std::map<std::string, int> rangos;
  if (!std::regex_search(texto, m, std::regex(R"(foreach\s*\(\s*\w+\s+([^)]*)\))"))) return rangos;
  std::istringstream lista(m[1].str());
  int rango = 0;
  for (std::string capa; lista >> capa; rango += 3) {
    rangos[capa + "/modelo"] = rango;
    rangos[capa] = rango + 1;
    rangos[capa + "/ventanas"] = rango + 2;
  }
  return rangos;
}

}  // namespace

TEST(Capas, LosIncludesSoloApuntanHaciaAbajo) {
  const std::map<std::string, int> rangos = Rangos();
  ASSERT_GE(rangos.size(), 2u) << "no folder list in " << (Fuentes / "CMakeLists.txt");

  // Every header of the tree, by name: the folders that hold one of that name.
  std::map<std::string, std::set<std::string>> cabeceras;
  std::vector<fs::path> unidades;
  for (const auto& e : fs::recursive_directory_iterator(Fuentes)) {
    if (!e.is_regular_file()) continue;
    const std::string ext = e.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    unidades.push_back(e.path());
    if (ext == ".h")
      cabeceras[e.path().filename().string()].insert(
          fs::relative(e.path().parent_path(), Fuentes).generic_string());
  }

  const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
  const std::regex include_qt(R"(^\s*#\s*include\s*<(Q\w+)>)");
  std::vector<std::string> hacia_arriba, widgets;
  for (const fs::path& unidad : unidades) {
    const std::string carpeta = fs::relative(unidad.parent_path(), Fuentes).generic_string();
    const auto propio = rangos.find(carpeta);
    if (propio == rangos.end()) continue;  // not built
    std::istringstream lineas(Leer(unidad));
    for (std::string linea; std::getline(lineas, linea);) {
      std::smatch m;
      if (std::regex_search(linea, m, include_qt) && Sin_Ventanas.count(carpeta) &&
          fs::exists(Cabeceras_Widgets / m[1].str()))
        widgets.push_back(fs::relative(unidad, Fuentes).generic_string() + " -> " + m[1].str());
      if (!std::regex_search(linea, m, include)) continue;
      const auto donde = cabeceras.find(fs::path(m[1].str()).filename().string());
      if (donde == cabeceras.end() || donde->second.count(carpeta)) continue;
      bool abajo = false;
      for (const std::string& otra : donde->second) {
        const auto r = rangos.find(otra);
        abajo = abajo || (r != rangos.end() && r->second <= propio->second);
      }
      if (!abajo)
        hacia_arriba.push_back(fs::relative(unidad, Fuentes).generic_string() + " -> " +
                               m[1].str() + " (" + *donde->second.begin() + ")");
    }
  }
  EXPECT_TRUE(hacia_arriba.empty()) << ::testing::PrintToString(hacia_arriba);
  EXPECT_TRUE(widgets.empty()) << ::testing::PrintToString(widgets);
  ASSERT_TRUE(fs::exists(Cabeceras_Widgets / "QWidget")) << Cabeceras_Widgets;
  // The walk saw the tree: the layers' own units are there.
  EXPECT_GT(unidades.size(), 50u);
}
