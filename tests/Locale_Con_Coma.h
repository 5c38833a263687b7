// A Spanish desktop's numbers in the C library (es_ES.UTF-8, a decimal comma), for tests that the
// program's numbers do not take its comma: while it lives, LC_NUMERIC is es_ES.UTF-8.
//
// A fresh machine has no such locale installed, and a test that skipped there would never run on
// CI. So where es_ES.UTF-8 is not installed it is built with localedef from the C library's locale
// sources (the `locales` package, which scripts/quelto.sh installs) into a folder of its own, which
// LOCPATH names while this lives: nothing of the machine changes, and no test depends on the
// locales its administrator generated. It is built here, by the tests that need it, and not in the
// tests' shared main: ctest runs every test in a process of its own, and localedef takes a second.
// glibc reads LOCPATH at each setlocale (setuid programs aside), so setting it just before is
// enough; it is put back before the earlier locale is, which may live in the machine's locale
// archive that LOCPATH hides.
//
//   const Locale_Con_Coma con_coma;
//   ASSERT_TRUE(con_coma.Nombre()) << con_coma.Motivo();
#pragma once
#include <optional>
#include <string>

class Locale_Con_Coma {
 public:
  Locale_Con_Coma();
  ~Locale_Con_Coma();
  Locale_Con_Coma(const Locale_Con_Coma&) = delete;
  Locale_Con_Coma& operator=(const Locale_Con_Coma&) = delete;
  // The locale in force, or null when it could be neither found nor built (Motivo says why).
  const char* Nombre() const { return nombre_; }
  const std::string& Motivo() const { return motivo_; }

 private:
  std::string anterior_;
  const char* nombre_ = nullptr;
  std::string motivo_;
  std::string carpeta_;                    // the locale built here, if it was
  bool locpath_puesto_ = false;
  std::optional<std::string> locpath_anterior_;
};
