/*
 * Tests how the program looks up a user-interface text and reads its start-up settings. The
 * fixture resets the globals and points the language and configuration file globals at files in a
 * temporary folder. Each test therefore starts with neither file present and writes only the files
 * it needs. Texto_Idioma is keyed by the Spanish text, answers in the language held in
 * Codigo_Idioma, and falls back to the English text. Leer_Configuracion_Inicial fills the port,
 * language, units and zone globals, keeping defaults for anything absent or unusable.
 */
#include "Idioma.h"

#include <gtest/gtest.h>

#include "Carpeta_Prueba.h"
#include "Configuracion_Inicial.h"
#include "Globales.h"

namespace {

class Idioma : public ::testing::Test {
 protected:
  // Reset first so that no value left by an earlier test hides a default this test expects.
  void SetUp() override {
    Reiniciar_Globales();
    Fichero_Idioma = carpeta.Fichero("Idioma.ini");
    Fichero_Configuracion = carpeta.Fichero("Configuracion.ini");
  }
  // The paths are cleared as well, so that nothing run after this test reads from the fixture's
  // temporary folder.
  void TearDown() override {
    Reiniciar_Globales();
    Fichero_Idioma.clear();
    Fichero_Configuracion.clear();
  }
  Carpeta_Prueba carpeta;
};

TEST_F(Idioma, EspanolDelFicheroEInglesSinEl) {
  Codigo_Idioma = "es";
  EXPECT_EQ(Texto_Idioma("Archivo", "File"), "File");  // no file: English, also for Spanish

  // One section per Spanish text, one line per language code, with CRLF line ends.
  carpeta.Escribir("Idioma.ini",
                   "[Archivo]\r\nes=Archivo\r\nfr=Fichier\r\n"
                   "[Configuraci\xF3n]\r\nes=Configuraci\xF3n\r\nru=&#1050;&#1086;&#1085;\r\n"
                   "[Config]\r\nen=Setup\r\n"
                   "[Vac\xEDo]\r\nes=\r\n");
  // In the fr case, the upper-case key still finds the [Archivo] section. In the ru case, three
  // numeric character references come back as three single bytes. The en case shows that English
  // text is also looked up in the file.
  struct {
    const char* codigo;
    std::string espanol, ingles, esperado;
  } casos[] = {
      {"es", "Archivo", "File", "Archivo"},
      {"fr", "ARCHIVO", "File", "Fichier"},
      {"de", "Archivo", "File", "File"},
      {"es", "Configuraci\xF3n", "Configuration", "Configuraci\xF3n"},
      {"ru", "Configuraci\xF3n", "Configuration", "\xCA\xEE\xED"},
      {"en", "Config", "Config", "Setup"},
      {"es", "Guardar", "Save", "Save"},
      {"es", "Vac\xEDo", "Empty", ""},  // a present, empty entry shows empty
      {"xx", "Archivo", "File", "File"},  // an unknown code keeps the English text
  };
  for (const auto& c : casos) {
    Codigo_Idioma = c.codigo;
    EXPECT_EQ(Texto_Idioma(c.espanol, c.ingles), c.esperado) << c.codigo << " " << c.espanol;
  }
}

TEST_F(Idioma, ConfiguracionInicialSinFichero) {
  Leer_Configuracion_Inicial();
  EXPECT_EQ(NumPuerto, 4);
  EXPECT_EQ(Codigo_Idioma, "es");
  EXPECT_EQ(Indice_Unidades, 0);
  EXPECT_FALSE(Zona_USA);
  EXPECT_FALSE(Modelo_Identificado);
  EXPECT_FALSE(Separador_Decimal_Local.empty());
}

TEST_F(Idioma, ConfiguracionInicialLeida) {
  carpeta.Escribir("Configuracion.ini",
                   "[ConfigPuerto]\r\nNumPuerto=12\r\n[Idioma]\r\nIdioma=ru\r\nUSA=5\r\nConectado=1\r\n"
                   "[Unidades]\r\nindice_unidades=2\r\n");
  Leer_Configuracion_Inicial();
  EXPECT_EQ(NumPuerto, 12);
  EXPECT_EQ(Codigo_Idioma, "ru");
  EXPECT_EQ(Indice_Unidades, 2);
  // USA=5 counts as true, so any nonzero number sets the zone, as the -1 case below also shows.
  EXPECT_TRUE(Zona_USA);
  EXPECT_TRUE(Modelo_Identificado);
}

// A hand-edited value that is not a whole number, or that nothing could use, starts with the
// default instead of ending the program.
TEST_F(Idioma, ConfiguracionInicialValoresMalos) {
  // Port 256 is kept while 0 and 300 fall back to 4. Units index 1 is kept while 3 and -1 fall
  // back to 0.
  struct {
    const char* puerto;
    const char* unidades;
    const char* usa;
    int puerto_esperado, unidades_esperadas;
    bool usa_esperado;
  } casos[] = {
      {"COM3", "dBm", "si", 4, 0, false},
      {"0", "3", "", 4, 0, false},
      {"300", "-1", "0", 4, 0, false},
      {"256", "1", "-1", 256, 1, true},
  };
  for (const auto& c : casos) {
    // Bare LF line ends here, unlike the CRLF file above, must be read the same way.
    carpeta.Escribir("Configuracion.ini", std::string("[ConfigPuerto]\nNumPuerto=") + c.puerto +
                                              "\n[Unidades]\nindice_unidades=" + c.unidades +
                                              "\n[Idioma]\nUSA=" + c.usa + "\n");
    Leer_Configuracion_Inicial();
    EXPECT_EQ(NumPuerto, c.puerto_esperado) << c.puerto;
    EXPECT_EQ(Indice_Unidades, c.unidades_esperadas) << c.unidades;
    EXPECT_EQ(Zona_USA, c.usa_esperado) << c.usa;
  }
}

}  // namespace
