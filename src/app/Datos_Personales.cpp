/*
 * Keeps the personal-data texts in globals, reading and writing them in the settings file's
 * `ConfigPersonal` section. When the language code is "ru" they pass through the Russian text
 * conversions. The logo is one of two fixed files in the data folder. `Buscar_Logo_Guardado` turns
 * what is on disk into the globals `Sin_Logo` and `Fichero_Logo`. `Reemplazar_Logo` and
 * `Borrar_Logos` change the files, and `Reemplazar_Logo` also points `Fichero_Logo` at the new
 * logo.
 */
#include "Datos_Personales.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>

#include "Carpetas.h"
#include "Fichero_Ini.h"
#include "Globales.h"
#include "Textos.h"

std::string Datos_Empresa[3];
std::string Datos_Instalador[3];
std::string Texto_Formato_No_Valido;

namespace {

const char* const kSeccion = "ConfigPersonal";

// Keys count from 1 while indices count from 0: `("DatosEmpresa", 0)` gives "DatosEmpresa1".
std::string Clave(const char* base, int i) { return base + std::to_string(i + 1); }

bool Existe_Fichero(const std::string& ruta) {
  struct stat st;
  // Only a regular file counts, so a folder with the logo's name is not a logo.
  return stat(ruta.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A file that is already absent counts as removed, so removing logos that were never stored
// succeeds.
bool Borrar(const std::string& ruta) { return unlink(ruta.c_str()) == 0 || errno == ENOENT; }


}  // namespace

Tipo_Logo Tipo_Por_Extension(const std::string& ruta) {
  const size_t barra = ruta.rfind('/');
  const size_t punto = ruta.rfind('.');
  // A dot before the last slash belongs to a folder: "/a.b/logo" gives `Ninguno`. "foto.bmp" gives
  // ".BMP", which is `BMP`, and "foto." gives ".", which is `Ninguno`.
  if (punto == std::string::npos || (barra != std::string::npos && punto < barra)) return Tipo_Logo::Ninguno;
  std::string ext = ruta.substr(punto);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  if (ext == ".BMP") return Tipo_Logo::BMP;
  if (ext == ".JPG") return Tipo_Logo::JPG;
  return Tipo_Logo::Ninguno;
}

std::string Ruta_Logo(Tipo_Logo tipo) {
  return Carpeta_Datos() + (tipo == Tipo_Logo::JPG ? "ArchivoLOGO.JPG" : "ArchivoLOGO.BMP");
}

void Leer_Datos_Personales() {
  const Fichero_Ini ini(Fichero_Configuracion);
  // The language is checked at each call, so the conversion follows the current `Codigo_Idioma`.
  const bool ruso = Codigo_Idioma == "ru";
  auto leer = [&](const std::string& clave) {
    // A missing key reads as an empty text.
    std::string valor = ini.Leer_Texto(kSeccion, clave, "");
    return ruso ? Traduce("ru", valor) : valor;
  };
  for (int i = 0; i < 3; ++i) Datos_Empresa[i] = leer(Clave("DatosEmpresa", i));
  for (int i = 0; i < 3; ++i) Datos_Instalador[i] = leer(Clave("DatosInstalador", i));
}

bool Escribir_Datos_Personales(const std::string (&empresa)[3], const std::string (&instalador)[3]) {
  const bool ruso = Codigo_Idioma == "ru";
  // One batch: the six lines go in together or not at all, never a firm without its installer.
  std::vector<Fichero_Ini::Escritura> lote;
  auto escribir = [&](const std::string& clave, const std::string& texto) {
    lote.push_back({kSeccion, clave, ruso ? Traduce_del_ruso(texto) : texto});
  };
  for (int i = 0; i < 3; ++i) escribir(Clave("DatosEmpresa", i), empresa[i]);
  for (int i = 0; i < 3; ++i) escribir(Clave("DatosInstalador", i), instalador[i]);
  return Fichero_Ini(Fichero_Configuracion).Escribir_Lote(lote);
}

void Buscar_Logo_Guardado() {
  const std::string bmp = Ruta_Logo(Tipo_Logo::BMP);
  const std::string jpg = Ruta_Logo(Tipo_Logo::JPG);
  // BMP is checked first, so with both files present the BMP one is the logo.
  if (Existe_Fichero(bmp)) {
    Fichero_Logo = bmp;
  } else if (Existe_Fichero(jpg)) {
    Fichero_Logo = jpg;
  } else {
    Sin_Logo = 1;
    return;
  }
  Sin_Logo = 0;
}

bool Reemplazar_Logo(const std::string& elegido) {
  const Tipo_Logo tipo = Tipo_Por_Extension(elegido);
  if (tipo == Tipo_Logo::Ninguno) return false;
  // The logo is a picture for the user's documents, not a private temporary.
  std::string datos;
  const std::string destino = Ruta_Logo(tipo);
  // A picture that cannot be read, or that exceeds `Tam_Maximo_Logo`, returns false before
  // anything on disk or `Fichero_Logo` changes.
  if (!Leer_Fichero_Entero(elegido, datos, Tam_Maximo_Logo) || !Reemplazar_Fichero(destino, datos)) return false;
  Fichero_Logo = destino;
  // The other kind would win over the new logo (BMP first) or linger as a stale one.
  return Borrar(Ruta_Logo(tipo == Tipo_Logo::BMP ? Tipo_Logo::JPG : Tipo_Logo::BMP));
}

bool Borrar_Logos() {
  // Both removals are attempted before the results are combined, so a failure on the BMP does not
  // stop the JPG from being removed.
  const bool bmp = Borrar(Ruta_Logo(Tipo_Logo::BMP));
  const bool jpg = Borrar(Ruta_Logo(Tipo_Logo::JPG));
  return bmp && jpg;
}
