// A locale whose numbers have a decimal comma, for tests that the program's numbers do not take
// it: while it lives, LC_NUMERIC is the first such locale installed, if any.
#pragma once
#include <clocale>
#include <string>

class Locale_Con_Coma {
 public:
  Locale_Con_Coma() : anterior_(std::setlocale(LC_NUMERIC, nullptr)) {
    for (const char* nombre : {"de_DE.UTF-8", "es_ES.UTF-8", "fr_FR.UTF-8", "de_DE", "es_ES"})
      if (std::setlocale(LC_NUMERIC, nombre)) {
        nombre_ = nombre;
        return;
      }
  }
  ~Locale_Con_Coma() { std::setlocale(LC_NUMERIC, anterior_.c_str()); }
  Locale_Con_Coma(const Locale_Con_Coma&) = delete;
  Locale_Con_Coma& operator=(const Locale_Con_Coma&) = delete;
  // The locale in force, or null when none is installed.
  const char* Nombre() const { return nombre_; }

 private:
  std::string anterior_;
  const char* nombre_ = nullptr;
};
