// The home a test binary runs in: a fresh private folder that HOME and the XDG base folders
// (data, settings, cache, state) name for the whole run, the programs the tests start included,
// and that goes with everything in it at the end. What the program writes into the user's folders
// when no folder is named for it (its data folder and the temporaries of the workbooks it
// writes there, the toolkit's file-dialog settings, caches) lands there, never in the home of
// whoever runs the tests, and the tests pass where that home cannot be written.
#pragma once
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

class Casa_Pruebas {
 public:
  Casa_Pruebas() {
    std::string plantilla = (std::filesystem::temp_directory_path() / "quelto-casa-XXXXXX").string();
    if (!mkdtemp(plantilla.data())) {
      std::perror("no home of their own for the tests");
      return;
    }
    ruta_ = plantilla;
    setenv("HOME", ruta_.c_str(), 1);
    const std::pair<const char*, const char*> bases[] = {{"XDG_DATA_HOME", "/.local/share"},
                                                         {"XDG_CONFIG_HOME", "/.config"},
                                                         {"XDG_CACHE_HOME", "/.cache"},
                                                         {"XDG_STATE_HOME", "/.local/state"}};
    for (const auto& [variable, carpeta] : bases) setenv(variable, (ruta_ + carpeta).c_str(), 1);
  }
  ~Casa_Pruebas() {
    std::error_code e;
    if (!ruta_.empty()) std::filesystem::remove_all(ruta_, e);
  }
  Casa_Pruebas(const Casa_Pruebas&) = delete;
  Casa_Pruebas& operator=(const Casa_Pruebas&) = delete;

  bool Valida() const { return !ruta_.empty(); }

 private:
  std::string ruta_;
};
