#include "Carpetas.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "Carpeta_Prueba.h"
#include "Globales.h"

namespace {

// Sets environment variables for one test and puts back what was there.
class Entorno {
 public:
  ~Entorno() {
    for (const auto& [nombre, valor] : antes_) {
      if (valor) setenv(nombre.c_str(), valor->c_str(), 1);
      else unsetenv(nombre.c_str());
    }
  }
  void Poner(const std::string& nombre, const char* valor) {
    if (!antes_.count(nombre)) {
      const char* v = std::getenv(nombre.c_str());
      antes_[nombre] = v ? std::optional<std::string>(v) : std::nullopt;
    }
    if (valor) setenv(nombre.c_str(), valor, 1);
    else unsetenv(nombre.c_str());
  }

 private:
  std::map<std::string, std::optional<std::string>> antes_;
};

mode_t Modo(const std::string& ruta) {
  struct stat st;
  return stat(ruta.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(Carpetas, QueltoCarpetaNombraUnaParaLasDos) {
  Entorno entorno;
  entorno.Poner("QUELTO_CARPETA", "/srv/quelto");
  EXPECT_EQ(Carpeta_Programa(), "/srv/quelto/");
  EXPECT_EQ(Carpeta_Datos(), "/srv/quelto/");
  Iniciar_Carpetas();
  EXPECT_EQ(Fichero_Configuracion, "/srv/quelto/Configuracion.ini");
  EXPECT_EQ(Fichero_Idioma, "/srv/quelto/Idioma.ini");
  Fichero_Configuracion.clear();
  Fichero_Idioma.clear();
}

// What the program writes goes to the user's own data folder, made private on first use; what
// it only reads stays where the executable is.
TEST(Carpetas, DatosDelUsuarioYRecursosDelEjecutable) {
  Carpeta_Prueba casa;
  Entorno entorno;
  entorno.Poner("QUELTO_CARPETA", nullptr);
  entorno.Poner("HOME", casa.Ruta().c_str());
  struct Caso {
    const char* nombre;
    std::string xdg;  // empty: unset
    std::string esperada;
  };
  const Caso casos[] = {
      {"por defecto", "", casa.Ruta() + ".local/share/quelto/"},
      {"XDG_DATA_HOME", casa.Ruta() + "xdg/datos", casa.Ruta() + "xdg/datos/quelto/"},
      // A relative one is not valid and is not used.
      {"XDG_DATA_HOME relativa", "relativa", casa.Ruta() + ".local/share/quelto/"},
  };
  const mode_t mascara = umask(022);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    entorno.Poner("XDG_DATA_HOME", c.xdg.empty() ? nullptr : c.xdg.c_str());
    EXPECT_EQ(Carpeta_Datos(), c.esperada);
    EXPECT_TRUE(std::filesystem::is_directory(c.esperada));
    EXPECT_EQ(Modo(c.esperada), 0700u);
  }
  EXPECT_EQ(Modo(casa.Ruta() + ".local"), 0700u);
  EXPECT_FALSE(std::filesystem::exists("relativa"));
  umask(mascara);

  // A folder that exists keeps the mode its owner gave it.
  entorno.Poner("XDG_DATA_HOME", (casa.Ruta() + "propia").c_str());
  std::filesystem::create_directories(casa.Ruta() + "propia/quelto");
  chmod((casa.Ruta() + "propia/quelto").c_str(), 0750);
  EXPECT_EQ(Carpeta_Datos(), casa.Ruta() + "propia/quelto/");
  EXPECT_EQ(Modo(casa.Ruta() + "propia/quelto"), 0750u);

  const std::string propia = std::filesystem::canonical("/proc/self/exe").parent_path().string() + "/";
  EXPECT_EQ(Carpeta_Programa(), propia);
}

TEST(Carpetas, RecursosDeUnaInstalacionODelArbolDeCompilacion) {
  Carpeta_Prueba prefijo;
  std::filesystem::create_directories(prefijo.Ruta() + "bin");
  EXPECT_EQ(Carpeta_Recursos_De(prefijo.Ruta() + "bin"), prefijo.Ruta() + "bin/");
  std::filesystem::create_directories(prefijo.Ruta() + "share/quelto");
  EXPECT_EQ(Carpeta_Recursos_De(prefijo.Ruta() + "bin"), prefijo.Ruta() + "share/quelto/");
  EXPECT_EQ(Carpeta_Recursos_De(prefijo.Ruta() + "bin/"), prefijo.Ruta() + "share/quelto/");
}

TEST(Carpetas, TemporalPrivadoYNuncaPorEnlace) {
  Carpeta_Prueba carpeta;
  mode_t mascara = umask(0);
  carpeta.Escribir("Planes.TMP", "datos viejos");
  chmod(carpeta.Fichero("Planes.TMP").c_str(), 0666);
  int fd = Abrir_Temporal(carpeta.Fichero("Planes.TMP"));
  ASSERT_GE(fd, 0);
  EXPECT_TRUE(Escribir_Todo(fd, "nuevo"));
  close(fd);
  struct stat st;
  stat(carpeta.Fichero("Planes.TMP").c_str(), &st);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(carpeta.Leer("Planes.TMP"), "nuevo");

  // A link planted in its place is not followed, and its target is untouched.
  carpeta.Escribir("victima", "intacto");
  std::filesystem::create_symlink(carpeta.Fichero("victima"), carpeta.Fichero("Memos.TMP"));
  EXPECT_LT(Abrir_Temporal(carpeta.Fichero("Memos.TMP")), 0);
  EXPECT_EQ(carpeta.Leer("victima"), "intacto");
  // Nor does a FIFO block the program.
  mkfifo(carpeta.Fichero("Tabla.TMP").c_str(), 0600);
  EXPECT_LT(Abrir_Temporal(carpeta.Fichero("Tabla.TMP")), 0);

  std::string ruta;
  fd = Crear_Temporal_Unico(carpeta.Fichero("ini."), ruta);
  ASSERT_GE(fd, 0);
  close(fd);
  EXPECT_EQ(ruta.rfind(carpeta.Fichero("ini."), 0), 0u);
  stat(ruta.c_str(), &st);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  umask(mascara);
}

}  // namespace
