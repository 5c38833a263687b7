#include "Carpetas.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "Carpeta_Prueba.h"
#include "Coste_Lectura.h"
#include "Fallos_Escritura.h"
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

// $QUELTO_CARPETA holds the data, and adds to or replaces the program's own read-only files
// without hiding the others.
TEST(Carpetas, QueltoCarpetaGuardaLosDatosYSoloAnhadeRecursos) {
  Carpeta_Prueba unica;
  Entorno entorno;
  entorno.Poner("QUELTO_CARPETA", unica.Ruta().c_str());
  const std::string propia = std::filesystem::canonical("/proc/self/exe").parent_path().string() + "/";
  EXPECT_EQ(Carpeta_Datos(), unica.Ruta());
  EXPECT_EQ(Carpeta_Programa(), propia);
  // Not there: looked for in the program's own folder, the path a message names.
  EXPECT_EQ(Fichero_Programa("Medida_OK.BMP"), propia + "Medida_OK.BMP");
  EXPECT_EQ(Fichero_Programa("HLP/ConjuntoMarcos_Introduccion_1.html"),
            propia + "HLP/ConjuntoMarcos_Introduccion_1.html");
  Iniciar_Carpetas();
  EXPECT_EQ(Fichero_Configuracion, unica.Ruta() + "Configuracion.ini");
  EXPECT_EQ(Fichero_Idioma, propia + "Idioma.ini");
  // There: it replaces the program's own.
  std::filesystem::create_directories(unica.Ruta() + "HLP");
  std::ofstream(unica.Ruta() + "HLP/ConjuntoMarcos_Introduccion_1.html") << "<p>";
  std::ofstream(unica.Ruta() + "Idioma.ini") << "[Abrir]\nes=Abrir\n";
  EXPECT_EQ(Fichero_Programa("HLP/ConjuntoMarcos_Introduccion_1.html"),
            unica.Ruta() + "HLP/ConjuntoMarcos_Introduccion_1.html");
  Iniciar_Carpetas();
  EXPECT_EQ(Fichero_Idioma, unica.Ruta() + "Idioma.ini");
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

// The files a folder holds, by name.
std::set<std::string> Ficheros(const Carpeta_Prueba& carpeta) {
  std::set<std::string> nombres;
  for (auto& e : std::filesystem::directory_iterator(carpeta.Ruta())) nombres.insert(e.path().filename());
  return nombres;
}

TEST(Carpetas, TemporalPrivadoYNuncaPorEnlace) {
  Carpeta_Prueba carpeta;
  carpeta.Escribir("Planes.TMP", "datos viejos");
  chmod(carpeta.Fichero("Planes.TMP").c_str(), 0666);
  ASSERT_TRUE(Reemplazar_Fichero(carpeta.Fichero("Planes.TMP"), "nuevo", Modo_Fichero::Privado));
  struct stat st;
  stat(carpeta.Fichero("Planes.TMP").c_str(), &st);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(carpeta.Leer("Planes.TMP"), "nuevo");

  // A link planted in its place is replaced, not followed: its target is untouched.
  carpeta.Escribir("victima", "intacto");
  std::filesystem::create_symlink(carpeta.Fichero("victima"), carpeta.Fichero("Memos.TMP"));
  ASSERT_TRUE(Reemplazar_Fichero(carpeta.Fichero("Memos.TMP"), "memos", Modo_Fichero::Privado));
  EXPECT_EQ(carpeta.Leer("victima"), "intacto");
  EXPECT_FALSE(std::filesystem::is_symlink(carpeta.Fichero("Memos.TMP")));
  EXPECT_EQ(carpeta.Leer("Memos.TMP"), "memos");
  // A FIFO neither blocks the program nor is replaced; nor is a device.
  mkfifo(carpeta.Fichero("Tabla.TMP").c_str(), 0600);
  EXPECT_FALSE(Reemplazar_Fichero(carpeta.Fichero("Tabla.TMP"), "tabla", Modo_Fichero::Privado));
  EXPECT_FALSE(Reemplazar_Fichero(carpeta.Fichero("Tabla.TMP"), "tabla"));
  EXPECT_TRUE(std::filesystem::is_fifo(carpeta.Fichero("Tabla.TMP")));
  EXPECT_FALSE(Reemplazar_Fichero("/dev/null", "nada"));
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
  std::string leido;
  EXPECT_FALSE(Leer_Fichero_Entero(carpeta.Fichero("Tabla.TMP"), leido));

  std::string ruta;
  int fd = Crear_Temporal_Unico(carpeta.Fichero("ini."), ruta);
  ASSERT_GE(fd, 0);
  close(fd);
  EXPECT_EQ(ruta.rfind(carpeta.Fichero("ini."), 0), 0u);
  stat(ruta.c_str(), &st);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
}

TEST(Carpetas, FicheroDelUsuarioConservaPermisosYEnlace) {
  Carpeta_Prueba carpeta;
  const mode_t mascara = umask(027);
  ASSERT_TRUE(Reemplazar_Fichero(carpeta.Fichero("nuevo.Q7X"), "uno"));
  struct stat st;
  stat(carpeta.Fichero("nuevo.Q7X").c_str(), &st);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  umask(mascara);

  carpeta.Escribir("viejo.Q7X", "antes");
  chmod(carpeta.Fichero("viejo.Q7X").c_str(), 0604);
  std::filesystem::create_symlink(carpeta.Fichero("viejo.Q7X"), carpeta.Fichero("enlace.Q7X"));
  ASSERT_TRUE(Reemplazar_Fichero(carpeta.Fichero("enlace.Q7X"), "despues"));
  EXPECT_TRUE(std::filesystem::is_symlink(carpeta.Fichero("enlace.Q7X")));
  EXPECT_EQ(carpeta.Leer("viejo.Q7X"), "despues");
  stat(carpeta.Fichero("viejo.Q7X").c_str(), &st);
  EXPECT_EQ(st.st_mode & 07777, 0604u);
  EXPECT_EQ(Ficheros(carpeta), (std::set<std::string>{"nuevo.Q7X", "viejo.Q7X", "enlace.Q7X"}));
}

// A write that fails, whatever the cause, leaves the file that was there and nothing beside it.
TEST(Carpetas, EscrituraFallidaDejaElFicheroAnteriorEntero) {
  const std::string antes(100, 'a');
  const std::string grande(100000, 'b');
  struct Caso {
    const char* nombre;
    std::function<bool(const std::string& ruta)> escribir;
  } casos[] = {
      {"disco lleno",
       [&](const std::string& ruta) {
         Disco_Lleno lleno(4096);
         return Reemplazar_Fichero(ruta, grande);
       }},
      {"carpeta de solo lectura",
       [&](const std::string& ruta) {
         chmod(std::filesystem::path(ruta).parent_path().c_str(), 0555);
         Sin_Privilegios usuario;
         return Reemplazar_Fichero(ruta, grande);
       }},
      {"carpeta que no existe",
       [&](const std::string& ruta) { return Reemplazar_Fichero(ruta + ".d/fichero", grande); }},
      // A file written as it goes meets the full disk in the middle of its lines.
      {"disco lleno escribiendo por lineas",
       [&](const std::string& ruta) {
         Disco_Lleno lleno(4096);
         Escritura_Atomica escritura(ruta);
         for (int i = 0; i < 10000; ++i) escritura.Flujo() << "linea " << i << "\r\n";
         return escritura.Confirmar();
       }},
      {"carpeta de solo lectura escribiendo por lineas",
       [&](const std::string& ruta) {
         chmod(std::filesystem::path(ruta).parent_path().c_str(), 0555);
         Sin_Privilegios usuario;
         Escritura_Atomica escritura(ruta);
         escritura.Flujo() << grande;
         errno = 0;
         return escritura.Confirmar();
       }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Carpeta_Prueba carpeta;
    carpeta.Escribir("doc.Q7X", antes);
    chmod(carpeta.Fichero("doc.Q7X").c_str(), 0644);
    errno = 0;
    EXPECT_FALSE(c.escribir(carpeta.Fichero("doc.Q7X")));
    EXPECT_NE(errno, 0);
    chmod(carpeta.Ruta().c_str(), 0700);
    EXPECT_EQ(carpeta.Leer("doc.Q7X"), antes);
    EXPECT_EQ(Ficheros(carpeta), std::set<std::string>{"doc.Q7X"});
  }
}

// A file written line by line appears whole at the end, and only then; a write given up half-way
// (an error found by the writer, say) leaves the old file and nothing beside it.
TEST(Carpetas, EscrituraPorLineasApareceEnteraAlConfirmarYNadaSiSeAbandona) {
  Carpeta_Prueba carpeta;
  carpeta.Escribir("libro.xml", "viejo");
  std::string esperado;
  for (int i = 0; i < 50000; ++i) esperado += "<Row>" + std::to_string(i) + "</Row>\r\n";
  {
    Escritura_Atomica escritura(carpeta.Fichero("libro.xml"));
    ASSERT_TRUE(escritura.Abierta());
    escritura.Flujo() << esperado.substr(0, 1000);
    EXPECT_EQ(carpeta.Leer("libro.xml"), "viejo");
  }
  EXPECT_EQ(carpeta.Leer("libro.xml"), "viejo");
  EXPECT_EQ(Ficheros(carpeta), std::set<std::string>{"libro.xml"});

  Escritura_Atomica escritura(carpeta.Fichero("libro.xml"));
  for (size_t i = 0; i < esperado.size(); i += 777) escritura.Flujo() << esperado.substr(i, 777);
  EXPECT_EQ(carpeta.Leer("libro.xml"), "viejo");
  ASSERT_TRUE(escritura.Confirmar());
  EXPECT_EQ(carpeta.Leer("libro.xml"), esperado);
  EXPECT_EQ(Ficheros(carpeta), std::set<std::string>{"libro.xml"});
}

TEST(Carpetas, TemporalesHuerfanosSeBorranYNadaMas) {
  Carpeta_Prueba carpeta;
  const std::string muerto = std::to_string(Proceso_Terminado());
  const std::string vivo = std::to_string(getppid());
  const std::set<std::string> quedan = {
      "Configuracion.ini",
      "." + std::string("Configuracion.ini.") + vivo + ".Ab12Cd",  // its writer still runs
      ".Configuracion.ini.Ab12Cd",                                  // no writer in the name
      ".Configuracion.ini." + muerto + ".Ab1",                      // not a temporary's shape
      ".Configuracion.ini." + muerto + ".Ab12C-",
      ".oculto",
      "informe." + muerto + ".Ab12Cd",
  };
  for (const std::string& n : quedan) carpeta.Escribir(n, "x");
  carpeta.Escribir(".Configuracion.ini." + muerto + ".Ab12Cd", "[cort");
  carpeta.Escribir(".doc.Q7X." + muerto + ".zz99ZZ", "medio");
  std::filesystem::create_directory(carpeta.Fichero(".carpeta." + muerto + ".Ab12Cd"));

  // Writing a file takes away its own abandoned temporaries only.
  ASSERT_TRUE(Reemplazar_Fichero(carpeta.Fichero("doc.Q7X"), "doc"));
  EXPECT_FALSE(std::filesystem::exists(carpeta.Fichero(".doc.Q7X." + muerto + ".zz99ZZ")));
  EXPECT_TRUE(std::filesystem::exists(carpeta.Fichero(".Configuracion.ini." + muerto + ".Ab12Cd")));

  EXPECT_EQ(Borrar_Temporales_Huerfanos(carpeta.Ruta()), 1);
  std::set<std::string> esperado = quedan;
  esperado.insert("doc.Q7X");
  esperado.insert(".carpeta." + muerto + ".Ab12Cd");
  EXPECT_EQ(Ficheros(carpeta), esperado);
}

// The readers that take a C stream get the file as it was when it was read, whole.
TEST(Carpetas, FicheroLeidoComoFlujo) {
  Carpeta_Prueba carpeta;
  carpeta.Escribir("a.M7X", std::string("ab\0c", 4));
  carpeta.Escribir("vacio.M7X", "");
  mkfifo(carpeta.Fichero("fifo.M7X").c_str(), 0600);
  Fichero_Leido a(carpeta.Fichero("a.M7X"));
  ASSERT_TRUE(a);
  carpeta.Escribir("a.M7X", "otro");
  char buf[8] = {};
  EXPECT_EQ(std::fread(buf, 1, sizeof buf, a.Flujo()), 4u);
  EXPECT_EQ(std::string(buf, 4), std::string("ab\0c", 4));
  Fichero_Leido vacio(carpeta.Fichero("vacio.M7X"));
  ASSERT_TRUE(vacio);
  EXPECT_EQ(std::fgetc(vacio.Flujo()), EOF);
  EXPECT_FALSE(Fichero_Leido(carpeta.Fichero("fifo.M7X")));
  EXPECT_FALSE(Fichero_Leido(carpeta.Fichero("no.M7X")));
}

// A file is read whole up to the largest size its reader names and refused past it, before a
// byte is read when its size already says so. A file that grows while it is read says nothing
// by its size: a file of the kernel's is such a file (its size reads 0, its bytes are many), and
// of it no more than the largest size and one byte are read.
TEST(Carpetas, NadaSeLeeMasAllaDelMaximo) {
  Carpeta_Prueba carpeta;
  carpeta.Escribir("diez.Q7X", "0123456789");
  std::string datos;
  EXPECT_TRUE(Leer_Fichero_Entero(carpeta.Fichero("diez.Q7X"), datos, 10));
  EXPECT_EQ(datos, "0123456789");
  EXPECT_FALSE(Leer_Fichero_Entero(carpeta.Fichero("diez.Q7X"), datos, 9));
  EXPECT_EQ(errno, EFBIG);
  EXPECT_TRUE(datos.empty());
  Fichero_Leido grande(carpeta.Fichero("diez.Q7X"), 9);
  EXPECT_FALSE(grande);
  EXPECT_EQ(grande.Error(), EFBIG);

  const std::string creciente = "/proc/self/status";
  ASSERT_TRUE(Leer_Fichero_Entero(creciente, datos));
  ASSERT_GT(datos.size(), 100u);
  const Coste_Lectura coste = Medir_Lectura(
      [&] {
        std::string leido;
        return Leer_Fichero_Entero(creciente, leido, 16) ? 1 : errno;
      },
      size_t{1} << 20);
  ASSERT_TRUE(coste.terminada) << coste.fallo;
  EXPECT_EQ(coste.resultado, EFBIG);
  // The 17 bytes, and the first reading of the measure's own counter.
  EXPECT_GE(coste.bytes_leidos, 17u);
  EXPECT_LE(coste.bytes_leidos, 17u + 4096u);
}

}  // namespace
