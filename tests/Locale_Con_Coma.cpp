/*
 * Puts LC_NUMERIC into es_ES.UTF-8, using the installed locale when it gives a decimal comma and
 * otherwise building one with localedef into a fresh temporary folder that LOCPATH then points at.
 * The constructor records why it failed in `motivo_`; the destructor undoes LOCPATH, the locale
 * and the folder.
 */
#include "Locale_Con_Coma.h"

#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <filesystem>

extern char** environ;

namespace {

constexpr const char* Espanol = "es_ES.UTF-8";

// The C library's numbers in that locale, if it is found and has a decimal comma.
bool Poner_Espanol() {
  // Both must hold: the locale is found and its decimal point is a comma.
  return std::setlocale(LC_NUMERIC, Espanol) && std::strcmp(std::localeconv()->decimal_point, ",") == 0;
}

// Empty when localedef wrote the locale into `destino`, else why not.
std::string Localedef(const std::string& destino) {
  const char* argumentos[] = {"localedef", "-i", "es_ES", "-f", "UTF-8", destino.c_str(), nullptr};
  pid_t pid;
  const int e = posix_spawnp(&pid, "localedef", nullptr, nullptr, const_cast<char* const*>(argumentos), environ);
  if (e != 0) return std::string("localedef could not be run: ") + std::strerror(e);
  int estado = 0;
  // Interrupted waits are retried; any other waitpid failure ends it.
  while (waitpid(pid, &estado, 0) < 0)
    if (errno != EINTR) return std::string("localedef was lost: ") + std::strerror(errno);
  // It ends with 1 both on warnings, when the locale is written all the same, and on errors.
  std::error_code e_fichero;
  // Only the written LC_NUMERIC file tells a warning exit from a failing one.
  if (WIFEXITED(estado) && WEXITSTATUS(estado) <= 1 && std::filesystem::exists(destino + "/LC_NUMERIC", e_fichero))
    return "";
  const std::string fin = WIFEXITED(estado) ? "exit " + std::to_string(WEXITSTATUS(estado)) : "killed";
  return "localedef -i es_ES -f UTF-8 failed (" + fin +
         "): the locale sources come with the package locales, which scripts/quelto.sh installs";
}

}  // namespace

// Copied at once, as a later setlocale may overwrite the string it returns.
Locale_Con_Coma::Locale_Con_Coma() : anterior_(std::setlocale(LC_NUMERIC, nullptr)) {
  if (Poner_Espanol()) {
    nombre_ = Espanol;
    return;
  }
  // mkdtemp replaces the trailing XXXXXX in place, so the buffer itself is written.
  std::string plantilla = (std::filesystem::temp_directory_path() / "quelto-locale-XXXXXX").string();
  if (!mkdtemp(plantilla.data())) {
    motivo_ = std::string("no folder for the locale: ") + std::strerror(errno);
    return;
  }
  carpeta_ = plantilla;
  // Named as the locale is, so setlocale with that name finds it under LOCPATH.
  motivo_ = Localedef(carpeta_ + "/" + Espanol);
  if (!motivo_.empty()) return;
  if (const char* locpath = std::getenv("LOCPATH")) locpath_anterior_ = locpath;
  setenv("LOCPATH", carpeta_.c_str(), 1);
  locpath_puesto_ = true;
  if (Poner_Espanol())
    nombre_ = Espanol;
  else
    motivo_ = "the locale localedef built gives no decimal comma";
}

Locale_Con_Coma::~Locale_Con_Coma() {
  if (locpath_puesto_) {
    if (locpath_anterior_)
      setenv("LOCPATH", locpath_anterior_->c_str(), 1);
    else
      unsetenv("LOCPATH");
  }
  std::setlocale(LC_NUMERIC, anterior_.c_str());
  std::error_code e;
  // With an error code, a failed removal cannot throw from the destructor.
  if (!carpeta_.empty()) std::filesystem::remove_all(carpeta_, e);
}
