#include "Carpetas.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "Carpeta_Prueba.h"
#include "Globales.h"

namespace {

TEST(Carpetas, DelEjecutableOLaDeQueltoCarpeta) {
  unsetenv("QUELTO_CARPETA");
  std::string propia = std::filesystem::canonical("/proc/self/exe").parent_path().string() + "/";
  EXPECT_EQ(Carpeta_Programa(), propia);
  EXPECT_EQ(Carpeta_Datos(), propia);

  setenv("QUELTO_CARPETA", "/srv/quelto", 1);
  EXPECT_EQ(Carpeta_Programa(), "/srv/quelto/");
  EXPECT_EQ(Carpeta_Datos(), "/srv/quelto/");
  Iniciar_Carpetas();
  EXPECT_EQ(Fichero_Configuracion, "/srv/quelto/Configuracion.ini");
  EXPECT_EQ(Fichero_Idioma, "/srv/quelto/Idioma.ini");
  unsetenv("QUELTO_CARPETA");
  Fichero_Configuracion.clear();
  Fichero_Idioma.clear();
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

// A new file gets the mode asked for; a replaced one keeps its own, and a failure leaves it whole.
TEST(Carpetas, ReemplazarConservaLosPermisos) {
  Carpeta_Prueba carpeta;
  mode_t mascara = umask(0);
  const std::string nuevo = carpeta.Fichero("pagina.html");
  ASSERT_TRUE(Reemplazar_Fichero(nuevo, "uno", 0600));
  struct stat st;
  ASSERT_EQ(stat(nuevo.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  chmod(nuevo.c_str(), 0640);
  ASSERT_TRUE(Reemplazar_Fichero(nuevo, "dos", 0600));
  stat(nuevo.c_str(), &st);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(carpeta.Leer("pagina.html"), "dos");
  ASSERT_TRUE(Reemplazar_Fichero(carpeta.Fichero("otro"), "x"));
  stat(carpeta.Fichero("otro").c_str(), &st);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
  EXPECT_FALSE(Reemplazar_Fichero(carpeta.Fichero("no/hay/carpeta"), "x", 0600));
  EXPECT_EQ(carpeta.Numero_Ficheros(), 2u);
  umask(mascara);
}

}  // namespace
