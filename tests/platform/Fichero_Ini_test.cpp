#include "Fichero_Ini.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "Carpeta_Prueba.h"

namespace {

// Windows-1252 bytes of the accented letters used below.
const std::string o_ = "\xF3", O_ = "\xD3", n_ = "\xF1", N_ = "\xD1";

class Fichero_Ini_Lectura : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    const std::string salto = GetParam();
    const std::string lineas[] = {
        "; comentario",
        "[Se ha producido un fallo en la conexi" + o_ + "n]",
        "es=Se ha producido un fallo en la conexi" + o_ + "n",
        "  EN = \"Connection error\"  ",
        "",
        "[Configuraci" + o_ + "n]",
        "es='Configuraci" + o_ + "n'",
        "fr=\"sans fin",
        "de=\"innen\"\"au\xDF" "en\"",
        "vacio=",
        "comillas=\"\"",
        "sin_igual",
        "[ Espa" + n_ + "a ]",
        "Pa" + n_ + "o=Ma" + N_ + "ana",
    };
    std::string texto;
    for (const auto& l : lineas) texto += l + salto;
    carpeta.Escribir("a.ini", texto);
  }
  Carpeta_Prueba carpeta;
};

TEST_P(Fichero_Ini_Lectura, SeccionesFrasesConAcentosMayusculasYComillas) {
  Fichero_Ini ini(carpeta.Fichero("a.ini"));
  struct Caso {
    std::string seccion, clave, esperado;
  } casos[] = {
      {"Se ha producido un fallo en la conexi" + o_ + "n", "es", "Se ha producido un fallo en la conexi" + o_ + "n"},
      {"SE HA PRODUCIDO UN FALLO EN LA CONEXI" + O_ + "N", "en", "Connection error"},
      {"configuraci" + o_ + "n", "ES", "Configuraci" + o_ + "n"},
      {"Configuraci" + o_ + "n", "fr", "\"sans fin"},              // an unmatched quote stays
      {"Configuraci" + o_ + "n", "de", "innen\"\"au\xDF" "en"},   // only the outer pair goes
      {"Configuraci" + o_ + "n", "vacio", ""},                      // present and empty: empty
      {"Configuraci" + o_ + "n", "comillas", ""},
      {"Configuraci" + o_ + "n", "sin_igual", "defecto"},
      {"Configuraci" + o_ + "n", "pt", "defecto"},                 // absent: the default
      {"Configuracion", "es", "defecto"},                           // accents matter
      {"ESPA" + N_ + "A", "PA" + N_ + "O", "Ma" + N_ + "ana"},
      {"Conexi" + o_ + "n", "es", "defecto"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(ini.Leer_Texto(c.seccion, c.clave, "defecto"), c.esperado) << c.seccion << " / " << c.clave;
  EXPECT_EQ(ini.Leer_Claves("configuraci" + o_ + "n"),
            (std::vector<std::string>{"es", "fr", "de", "vacio", "comillas"}));
  EXPECT_EQ(ini.Leer_Secciones().size(), 3u);
  EXPECT_TRUE(ini.Existe_Clave("Configuraci" + o_ + "n", "VACIO"));
  EXPECT_FALSE(ini.Existe_Clave("Configuraci" + o_ + "n", "sin_igual"));
}

INSTANTIATE_TEST_SUITE_P(Saltos, Fichero_Ini_Lectura, ::testing::Values("\r\n", "\n"),
                         [](const auto& info) { return std::string(info.param) == "\n" ? "LF" : "CRLF"; });

TEST(Fichero_Ini, SeccionDuplicadaSoloCuentaLaPrimera) {
  Carpeta_Prueba carpeta;
  carpeta.Escribir("a.ini", "[Idioma]\nIdioma=en\nIdioma=fr\n[otra]\nx=1\n[IDIOMA]\nIdioma=ru\nUSA=1\n");
  Fichero_Ini ini(carpeta.Fichero("a.ini"));
  EXPECT_EQ(ini.Leer_Texto("Idioma", "Idioma", "es"), "en");
  EXPECT_EQ(ini.Leer_Entero("Idioma", "USA", 0), 0);

  // A write goes to the first section too: the missing key lands after its last line.
  ASSERT_TRUE(ini.Escribir_Entero("idioma", "USA", 1));
  EXPECT_EQ(carpeta.Leer("a.ini"), "[Idioma]\nIdioma=en\nIdioma=fr\nUSA=1\n[otra]\nx=1\n[IDIOMA]\nIdioma=ru\nUSA=1\n");
  ASSERT_TRUE(ini.Escribir_Texto("Idioma", "IDIOMA", "de"));
  EXPECT_EQ(carpeta.Leer("a.ini"), "[Idioma]\nIdioma=de\nIdioma=fr\nUSA=1\n[otra]\nx=1\n[IDIOMA]\nIdioma=ru\nUSA=1\n");
}

TEST(Fichero_Ini, ValorLargoSeCortaA2047) {
  Carpeta_Prueba carpeta;
  std::string largo(3000, 'x');
  largo[2046] = 'y';
  carpeta.Escribir("a.ini", "[A]\r\nlargo=" + largo + "\r\ncitado=\"" + largo + "\"\r\n");
  Fichero_Ini ini(carpeta.Fichero("a.ini"));
  std::string leido = ini.Leer_Texto("A", "largo", "");
  EXPECT_EQ(leido.size(), 2047u);
  EXPECT_EQ(leido.back(), 'y');
  EXPECT_EQ(ini.Leer_Texto("A", "citado", ""), leido);
}

TEST(Fichero_Ini, FicheroQueNoExisteDaDefectosYSeCreaAlEscribir) {
  Carpeta_Prueba carpeta;
  Fichero_Ini ini(carpeta.Fichero("Configuracion.ini"));
  EXPECT_EQ(ini.Leer_Texto("Idioma", "Idioma", "es"), "es");
  EXPECT_EQ(ini.Leer_Entero("ConfigPuerto", "NumPuerto", 4), 4);
  EXPECT_FALSE(ini.Existe_Seccion("Idioma"));
  EXPECT_TRUE(ini.Leer_Claves("Idioma").empty());

  ASSERT_TRUE(ini.Escribir_Entero("ConfigPuerto", "NumPuerto", 7));
  ASSERT_TRUE(ini.Escribir_Texto("Idioma", "USA", "1"));
  EXPECT_EQ(carpeta.Leer("Configuracion.ini"), "[ConfigPuerto]\r\nNumPuerto=7\r\n\r\n[Idioma]\r\nUSA=1\r\n");
  // The user's settings are the user's alone, whatever the umask.
  struct stat st;
  ASSERT_EQ(stat(carpeta.Fichero("Configuracion.ini").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_FALSE(Fichero_Ini(carpeta.Fichero("no/hay/carpeta.ini")).Escribir_Texto("A", "b", "c"));
}

TEST(Fichero_Ini, EscrituraConservaCadaByteRestante) {
  Carpeta_Prueba carpeta;
  const std::string original =
      "; cabecera escrita a mano\r\n"
      "[Limites]  \r\n"
      "  nombre_perfil_1 =  \"Perfil A\"   \r\n"
      "\tCLAVE\t=\tvalor\r\n"
      "sin_valor\r\n"
      "\r\n"
      "; fin de Limites\r\n"
      "\r\n"
      "[ConfigPersonal]\r\n"
      "DatosEmpresa1=Quelto S.L.";  // no line end at the end of the file
  carpeta.Escribir("a.ini", original);
  Fichero_Ini ini(carpeta.Fichero("a.ini"));

  ASSERT_TRUE(ini.Escribir_Texto("limites", "NOMBRE_PERFIL_1", "Perfil B"));
  ASSERT_TRUE(ini.Escribir_Texto("Limites", "clave", ""));
  ASSERT_TRUE(ini.Escribir_Texto("Limites", "sin_valor", "3"));
  ASSERT_TRUE(ini.Escribir_Texto("Limites", "nueva", "x y"));
  ASSERT_TRUE(ini.Escribir_Texto("ConfigPersonal", "DatosEmpresa2", "C/ Mayor"));
  ASSERT_TRUE(ini.Escribir_Texto("Guia ICT", "Tipo", "1"));
  EXPECT_EQ(carpeta.Leer("a.ini"),
            "; cabecera escrita a mano\r\n"
            "[Limites]  \r\n"
            "  nombre_perfil_1 =  Perfil B   \r\n"
            "\tCLAVE\t=\t\r\n"
            "sin_valor=3\r\n"
            "\r\n"
            "; fin de Limites\r\n"
            "nueva=x y\r\n"
            "\r\n"
            "[ConfigPersonal]\r\n"
            "DatosEmpresa1=Quelto S.L.\r\n"
            "DatosEmpresa2=C/ Mayor\r\n"
            "\r\n"
            "[Guia ICT]\r\n"
            "Tipo=1\r\n");
  EXPECT_EQ(ini.Leer_Texto("LIMITES", "clave", "d"), "");
  EXPECT_EQ(ini.Leer_Texto("guia ict", "tipo", ""), "1");
}

TEST(Fichero_Ini, FicheroConLFSigueConLF) {
  Carpeta_Prueba carpeta;
  carpeta.Escribir("a.ini", "[A]\nx=1\n");
  Fichero_Ini ini(carpeta.Fichero("a.ini"));
  ASSERT_TRUE(ini.Escribir_Texto("A", "y", "2"));
  ASSERT_TRUE(ini.Escribir_Texto("B", "z", "3"));
  EXPECT_EQ(carpeta.Leer("a.ini"), "[A]\nx=1\ny=2\n\n[B]\nz=3\n");
}

// A typed text must never create sections or keys of its own.
TEST(Fichero_Ini, RechazaSaltosYNulos) {
  Carpeta_Prueba carpeta;
  const std::string original = "[ConfigPersonal]\r\nDatosEmpresa1=A\r\n";
  carpeta.Escribir("a.ini", original);
  Fichero_Ini ini(carpeta.Fichero("a.ini"));
  const std::string malos[] = {"x\r\n[Idioma]\r\nIdioma=ru", "x\ny=1", "x\ry", std::string("x\0y", 3)};
  for (const auto& valor : malos) EXPECT_FALSE(ini.Escribir_Texto("ConfigPersonal", "DatosEmpresa1", valor));
  EXPECT_FALSE(ini.Escribir_Texto("Config\nPersonal", "a", "b"));
  EXPECT_FALSE(ini.Escribir_Texto("ConfigPersonal", "a=b", "c"));
  EXPECT_FALSE(ini.Escribir_Texto("ConfigPersonal", "  ", "c"));
  // It would come back as section "ConfigPersonal" and change the company's data.
  EXPECT_FALSE(ini.Escribir_Texto("ConfigPersonal]x", "DatosEmpresa1", "B"));
  EXPECT_EQ(carpeta.Leer("a.ini"), original);
}

// A section's name ends at its first ']', as the profile functions read it.
TEST(Fichero_Ini, NombreDeSeccionAcabaEnElPrimerCorchete) {
  Carpeta_Prueba carpeta;
  carpeta.Escribir("a.ini", "[A]B]\nx=1\n[C] ; nota]\ny=2\n");
  Fichero_Ini ini(carpeta.Fichero("a.ini"));
  EXPECT_EQ(ini.Leer_Texto("A", "x", "-"), "1");
  EXPECT_EQ(ini.Leer_Texto("A]B", "x", "-"), "-");
  EXPECT_EQ(ini.Leer_Texto("C", "y", "-"), "2");
  EXPECT_EQ(ini.Leer_Secciones(), (std::vector<std::string>{"A", "C"}));
}

TEST(Fichero_Ini, EnteroQueNoEsNumeroLeeElDefecto) {
  Carpeta_Prueba carpeta;
  carpeta.Escribir("a.ini",
                   "[N]\nbien=12\nsigno= -3 \nmas=+7\nletras=abc\nmixto=12abc\nvacio=\n"
                   "enorme=99999999999\nreal=1.5\ncitado=\"5\"\n");
  Fichero_Ini ini(carpeta.Fichero("a.ini"));
  struct {
    const char* clave;
    int esperado;
  } casos[] = {{"bien", 12}, {"signo", -3}, {"mas", 7},  {"letras", 99}, {"mixto", 99},
               {"vacio", 99}, {"enorme", 99}, {"real", 99}, {"citado", 5}, {"falta", 99}};
  for (const auto& c : casos) EXPECT_EQ(ini.Leer_Entero("N", c.clave, 99), c.esperado) << c.clave;
}

// The write replaces the file whole (no half-written file), keeps its permissions, goes through
// a symbolic link, leaves no temporary behind, and nothing is cached between calls.
TEST(Fichero_Ini, EscrituraAtomicaSinCache) {
  Carpeta_Prueba carpeta;
  carpeta.Escribir("real.ini", "[A]\nx=1\n");
  chmod(carpeta.Fichero("real.ini").c_str(), 0640);
  std::filesystem::create_symlink(carpeta.Fichero("real.ini"), carpeta.Fichero("enlace.ini"));
  struct stat antes;
  stat(carpeta.Fichero("real.ini").c_str(), &antes);

  Fichero_Ini ini(carpeta.Fichero("enlace.ini"));
  EXPECT_EQ(ini.Leer_Entero("A", "x", 0), 1);
  ASSERT_TRUE(ini.Escribir_Entero("A", "x", 2));
  EXPECT_TRUE(std::filesystem::is_symlink(carpeta.Fichero("enlace.ini")));
  EXPECT_EQ(carpeta.Leer("real.ini"), "[A]\nx=2\n");
  struct stat despues;
  stat(carpeta.Fichero("real.ini").c_str(), &despues);
  EXPECT_EQ(despues.st_mode & 07777, 0640u);
  EXPECT_NE(despues.st_ino, antes.st_ino);  // a new file renamed over the old one
  EXPECT_EQ(carpeta.Numero_Ficheros(), 2u);

  carpeta.Escribir("real.ini", "[A]\nx=5\n");
  EXPECT_EQ(ini.Leer_Entero("A", "x", 0), 5);
}

}  // namespace

// A file the reader cannot take as it is (it would miss its sections and keys, and a write would
// append them again) is not read, and no write touches it.
TEST(Fichero_Ini, FicheroIlegibleSeQuedaComoEstaba) {
  const std::string ajustes = "[ConfigPuerto]\r\nNumPuerto=3\r\n[Idioma]\r\nIdioma=en\r\n";
  std::string utf16;
  for (char c : ajustes) utf16 += std::string{c, '\0'};
  const struct {
    const char* caso;
    std::string bytes;
    Motivo_Ini_Ilegible motivo;
  } casos[] = {
      {"CR-only line ends", "[ConfigPuerto]\rNumPuerto=3\r[Idioma]\rIdioma=en\r", Motivo_Ini_Ilegible::Saltos_CR},
      {"one lone CR among CRLF", "[ConfigPuerto]\r\nNumPuerto=3\r[Idioma]\r\nIdioma=en\r\n", Motivo_Ini_Ilegible::Saltos_CR},
      {"UTF-16 with its byte-order mark", "\xFF\xFE" + utf16, Motivo_Ini_Ilegible::Utf16},
      {"UTF-16 without a mark", utf16, Motivo_Ini_Ilegible::Utf16},
      {"one byte over the limit", ajustes + std::string(Fichero_Ini::kTamanoMaximo + 1 - ajustes.size(), '\n'),
       Motivo_Ini_Ilegible::Demasiado_Grande},
      // A file marked as UTF-8 must be UTF-8 of what the settings hold (Windows-1252 characters).
      {"a UTF-8 mark, then Windows-1252 bytes", "\xEF\xBB\xBF" + ajustes + "DatosEmpresa1=N\xFA\xF1" "ez\r\n",
       Motivo_Ini_Ilegible::Utf8_Ilegible},
      {"a UTF-8 mark, then a letter Windows-1252 lacks", "\xEF\xBB\xBF" + ajustes + "DatosEmpresa1=\xD0\x96\r\n",
       Motivo_Ini_Ilegible::Utf8_Ilegible},
      {"a UTF-8 mark, then a letter cut at the end", "\xEF\xBB\xBF" + ajustes + "DatosEmpresa1=\xC3",
       Motivo_Ini_Ilegible::Utf8_Ilegible},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Carpeta_Prueba carpeta;
    carpeta.Escribir("a.ini", c.bytes);
    const std::string ruta = carpeta.Fichero("a.ini");
    const Lectura_Ini lectura(ruta);
    EXPECT_FALSE(lectura.Legible());
    EXPECT_EQ(lectura.Motivo(), c.motivo);
    EXPECT_EQ(lectura.Leer_Entero("ConfigPuerto", "NumPuerto", 4), 4);
    EXPECT_TRUE(lectura.Leer_Secciones().empty());
    const Fichero_Ini ini(ruta);
    EXPECT_FALSE(ini.Escribir_Entero("ConfigPuerto", "NumPuerto", 5));
    EXPECT_FALSE(ini.Escribir_Lote({{"Idioma", "USA", "0"}, {"Idioma", "Conectado", "1"}}));
    EXPECT_EQ(carpeta.Leer("a.ini"), c.bytes);
    EXPECT_EQ(carpeta.Numero_Ficheros(), 1u);
  }
  Carpeta_Prueba carpeta;
  carpeta.Escribir("a.ini", ajustes);
  EXPECT_EQ(Lectura_Ini(carpeta.Fichero("a.ini")).Motivo(), Motivo_Ini_Ilegible::Ninguno);
  EXPECT_EQ(Lectura_Ini(carpeta.Fichero("no_existe.ini")).Motivo(), Motivo_Ini_Ilegible::Ninguno);
}

// Nothing written is larger than a read takes: a write that would grow a file at the limit past
// it fails and leaves the file as it was; one that keeps within it is written and read again.
TEST(Fichero_Ini, UnFicheroAlLimiteSeGuardaYSeLeeDeNuevo) {
  const std::string cabecera = "[ConfigPuerto]\r\nNumPuerto=3\r\n[Relleno]\r\n";
  const std::string cola = "[Idioma]\r\nUSA=0\r\nConectado=0\r\n";
  const std::string al_limite =
      cabecera + std::string(Fichero_Ini::kTamanoMaximo - cabecera.size() - cola.size(), '\n') + cola;
  ASSERT_EQ(al_limite.size(), Fichero_Ini::kTamanoMaximo);
  Carpeta_Prueba carpeta;
  carpeta.Escribir("a.ini", al_limite);
  const Fichero_Ini ini(carpeta.Fichero("a.ini"));
  ASSERT_TRUE(Lectura_Ini(carpeta.Fichero("a.ini")).Legible());

  // What the main window writes at close: in place, it fits.
  ASSERT_TRUE(ini.Escribir_Lote({{"ConfigPuerto", "NumPuerto", "7"}, {"Idioma", "USA", "1"}, {"Idioma", "Conectado", "1"}}));
  const Lectura_Ini leida(carpeta.Fichero("a.ini"));
  ASSERT_TRUE(leida.Legible());
  EXPECT_EQ(leida.Leer_Entero("ConfigPuerto", "NumPuerto", 0), 7);
  EXPECT_EQ(leida.Leer_Entero("Idioma", "Conectado", 0), 1);
  const std::string guardado = carpeta.Leer("a.ini");
  EXPECT_EQ(guardado.size(), Fichero_Ini::kTamanoMaximo);

  // A longer value or a new key would take it past the limit.
  EXPECT_FALSE(ini.Escribir_Entero("ConfigPuerto", "NumPuerto", 12));
  EXPECT_FALSE(ini.Escribir_Texto("Unidades", "indice_unidades", "1"));
  EXPECT_EQ(carpeta.Leer("a.ini"), guardado);
  EXPECT_TRUE(Lectura_Ini(carpeta.Fichero("a.ini")).Legible());
}

// A batch makes exactly the bytes its writes make one by one (a later write sees the keys and
// sections the earlier ones added), and a refused write anywhere in it leaves the file untouched.
TEST(Fichero_Ini, LoteComoEscriturasSucesivasOTodoONada) {
  Carpeta_Prueba carpeta;
  const std::string original =
      "; cabecera\r\n[Limites]\r\nCTB_OK_0 = 520 \r\nsin_valor\r\n\r\n[ConfigPersonal]\r\nDatosEmpresa1=A";
  const std::vector<Fichero_Ini::Escritura> lote = {
      {"Limites", "ctb_ok_0", "530"},   {"Limites", "Zona", "USA"},     {"Nueva", "a", "1"},
      {"limites", "sin_valor", "3"},    {"NUEVA", "b", "2"},            {"Limites", "zona", "EU"},
      {"ConfigPersonal", "DatosEmpresa2", "B"},
  };
  carpeta.Escribir("uno.ini", original);
  carpeta.Escribir("lote.ini", original);
  for (const auto& e : lote) ASSERT_TRUE(Fichero_Ini(carpeta.Fichero("uno.ini")).Escribir_Texto(e.seccion, e.clave, e.valor));
  ASSERT_TRUE(Fichero_Ini(carpeta.Fichero("lote.ini")).Escribir_Lote(lote));
  EXPECT_EQ(carpeta.Leer("lote.ini"), carpeta.Leer("uno.ini"));
  EXPECT_EQ(Fichero_Ini(carpeta.Fichero("lote.ini")).Leer_Texto("Limites", "Zona", ""), "EU");

  auto con_fallo = lote;
  con_fallo.insert(con_fallo.begin() + 3, {"Limites", "nombre_perfil_1", "A\r\n[Idioma]"});
  carpeta.Escribir("fallo.ini", original);
  EXPECT_FALSE(Fichero_Ini(carpeta.Fichero("fallo.ini")).Escribir_Lote(con_fallo));
  EXPECT_EQ(carpeta.Leer("fallo.ini"), original);

  // A new file is created by the batch; an empty batch leaves a missing file missing.
  ASSERT_TRUE(Fichero_Ini(carpeta.Fichero("nuevo.ini")).Escribir_Lote(lote));
  EXPECT_EQ(Fichero_Ini(carpeta.Fichero("nuevo.ini")).Leer_Claves("Limites"),
            (std::vector<std::string>{"ctb_ok_0", "Zona", "sin_valor"}));
  EXPECT_TRUE(Fichero_Ini(carpeta.Fichero("otro.ini")).Escribir_Lote({}));
  EXPECT_FALSE(std::filesystem::exists(carpeta.Fichero("otro.ini")));
}

// A value with blanks of its own is written as it is, and writing it again changes nothing.
TEST(Fichero_Ini, ValorConBlancosSeEscribeIgualCadaVez) {
  Carpeta_Prueba carpeta;
  carpeta.Escribir("a.ini", "[Limites]\r\n  nombre_perfil_1 =  A   \r\nx=1\r\n");
  Fichero_Ini ini(carpeta.Fichero("a.ini"));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(ini.Escribir_Texto("Limites", "nombre_perfil_1", " B "));
  EXPECT_EQ(carpeta.Leer("a.ini"), "[Limites]\r\n  nombre_perfil_1 = B \r\nx=1\r\n");
  EXPECT_EQ(ini.Leer_Texto("Limites", "nombre_perfil_1", ""), "B");
}

// A file its editor saved as UTF-8 with a byte-order mark is read as the text it says it is, its
// first section included, and a write gives it back in UTF-8 with its mark: the user's own lines
// are changed in place, never added again after them.
TEST(Fichero_Ini, UnFicheroConMarcaUtf8SeLeeComoDiceYSeEscribeConElla) {
  const std::string marca = "\xEF\xBB\xBF";
  // "Núñez €", as UTF-8 and as the Windows-1252 the program's texts are.
  const std::string nunez_utf8 = "N\xC3\xBA\xC3\xB1" "ez \xE2\x82\xAC", nunez = "N\xFA\xF1" "ez \x80";
  Carpeta_Prueba carpeta;
  carpeta.Escribir("a.ini", marca + "[Idioma]\r\nIdioma=en\r\n\r\n[ConfigPersonal]\r\nDatosEmpresa1=" + nunez_utf8 + "\r\n");
  const std::string ruta = carpeta.Fichero("a.ini");
  {
    const Lectura_Ini lectura(ruta);
    ASSERT_TRUE(lectura.Legible());
    EXPECT_EQ(lectura.Leer_Secciones(), (std::vector<std::string>{"Idioma", "ConfigPersonal"}));
    EXPECT_EQ(lectura.Leer_Texto("Idioma", "Idioma", "es"), "en");
    EXPECT_EQ(lectura.Leer_Texto("ConfigPersonal", "DatosEmpresa1", ""), nunez);
  }
  // What the close and the personal-data dialog write.
  ASSERT_TRUE(Fichero_Ini(ruta).Escribir_Lote({{"Idioma", "USA", "0"},
                                               {"ConfigPersonal", "DatosInstalador1", "Jos\xE9"},
                                               {"Idioma", "Idioma", "es"},
                                               {"ConfigPuerto", "NumPuerto", "4"}}));
  EXPECT_EQ(carpeta.Leer("a.ini"), marca + "[Idioma]\r\nIdioma=es\r\nUSA=0\r\n\r\n[ConfigPersonal]\r\nDatosEmpresa1=" +
                                       nunez_utf8 + "\r\nDatosInstalador1=Jos\xC3\xA9\r\n\r\n[ConfigPuerto]\r\nNumPuerto=4\r\n");
  EXPECT_EQ(Fichero_Ini(ruta).Leer_Texto("ConfigPersonal", "DatosInstalador1", ""), "Jos\xE9");
  // A write that changes nothing leaves every byte; so does one that is refused.
  const std::string escrito = carpeta.Leer("a.ini");
  EXPECT_TRUE(Fichero_Ini(ruta).Escribir_Texto("Idioma", "Idioma", "es"));
  EXPECT_FALSE(Fichero_Ini(ruta).Escribir_Lote({{"Idioma", "Idioma", "en"}, {"Idioma", "x", "a\nb"}}));
  EXPECT_EQ(carpeta.Leer("a.ini"), escrito);

  // A file that is only the mark is an empty one that keeps it.
  carpeta.Escribir("b.ini", marca);
  ASSERT_TRUE(Fichero_Ini(carpeta.Fichero("b.ini")).Escribir_Texto("Idioma", "Idioma", "en"));
  EXPECT_EQ(carpeta.Leer("b.ini"), marca + "[Idioma]\r\nIdioma=en\r\n");

  // The size limit counts the bytes written: a line of five bytes fills a file five bytes short
  // of it, but not when one of its letters takes two bytes in UTF-8.
  const std::string cabecera = marca + "[Relleno]\r\n";
  const std::string casi_lleno = cabecera + std::string(Fichero_Ini::kTamanoMaximo - 5 - cabecera.size(), '\n');
  carpeta.Escribir("c.ini", casi_lleno);
  EXPECT_FALSE(Fichero_Ini(carpeta.Fichero("c.ini")).Escribir_Texto("Relleno", "x", "\xE9"));
  EXPECT_EQ(carpeta.Leer("c.ini"), casi_lleno);
  EXPECT_TRUE(Fichero_Ini(carpeta.Fichero("c.ini")).Escribir_Texto("Relleno", "x", "e"));
  EXPECT_EQ(carpeta.Leer("c.ini").size(), Fichero_Ini::kTamanoMaximo);
}
