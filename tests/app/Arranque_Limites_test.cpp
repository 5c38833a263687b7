// The real program started on a data folder: settings without limits get the built-in profiles
// and no box at start; damaged limits, and settings that cannot take the built-in ones, say so
// in one box. A file named on the command line that does
// not exist is the start's last word, so everything logged before it came from the start.
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Cargar_Limites.h"
#include "Carpeta_Ejecucion.h"
#include "Esperas_Prueba.h"
#include "Fichero_Ini.h"
#include "Globales.h"

namespace {

// A fresh data folder speaks Spanish, the language file's default.
const char* const Sin_Fichero = "El archivo especificado no existe";

class Arranque_Limites : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(carpeta_.isValid());
    Carpeta = carpeta_.path().toStdString() + "/";
    ASSERT_TRUE(run_.Valida());
    Ajustes = Carpeta + "Configuracion.ini";
  }

  static std::string Leer(const std::string& ruta) { return Leer_Todo(ruta); }

  // Starts the program with a missing file to open, waits for its notice, closes it as SIGTERM
  // does, and gives back the lines it logged before that notice.
  std::vector<std::string> Arrancar() {
    const std::string registro = run_.Ruta() + "/dialogos.log";
    std::remove(registro.c_str());
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert("QT_QPA_PLATFORM", "offscreen");
    e.insert("QUELTO_CARPETA", QString::fromStdString(Carpeta));
    e.insert("XDG_RUNTIME_DIR", QString::fromStdString(run_.Ruta()));
    e.insert("QUELTO_PUERTOS", QString::fromStdString(run_.Ruta() + "/puertos"));  // no meter anywhere
    e.remove("DISPLAY");
    e.remove("WAYLAND_DISPLAY");
    e.insert("QUELTO_DIALOGOS", QString::fromStdString(registro));
    QProcess programa;
    programa.setProcessEnvironment(e);
    programa.start(QUELTO_EJECUTABLE, {QString::fromStdString(Carpeta + "no_existe.Q7X")});
    EXPECT_TRUE(programa.waitForStarted(Limite_Espera_Ms));
    EXPECT_TRUE(Esperar_Texto_En_Fichero(registro, Sin_Fichero));
    kill(pid_t(programa.processId()), SIGTERM);
    EXPECT_TRUE(programa.waitForFinished(Limite_Espera_Ms));
    std::vector<std::string> lineas;
    std::istringstream s(Leer(registro));
    for (std::string l; std::getline(s, l);) {
      if (l.find(Sin_Fichero) != std::string::npos) return lineas;
      lineas.push_back(l);
    }
    ADD_FAILURE() << "the start never got to the file";
    return lineas;
  }

  std::string Valor(const std::string& clave) {
    return Fichero_Ini(Ajustes).Leer_Texto("Limites", clave, "<ausente>");
  }
  // Every key of the section with its value, in the file's order.
  std::vector<std::string> Seccion() {
    std::vector<std::string> v;
    for (const std::string& c : Fichero_Ini(Ajustes).Leer_Claves("Limites")) v.push_back(c + "=" + Valor(c));
    return v;
  }
  void Quitar_Claves(const std::string& contiene) {
    std::istringstream s(Leer(Ajustes));
    std::string texto;
    for (std::string l; std::getline(s, l);)
      if (l.find(contiene) == std::string::npos) texto += l + "\n";
    std::ofstream(Ajustes, std::ios::binary) << texto;
  }
  // The settings of a first start, written in this process.
  void Ajustes_Completos() {
    Fichero_Configuracion = Ajustes;
    ASSERT_TRUE(Completar_Limites_Ausentes());
    Fichero_Configuracion.clear();
  }

  std::string Carpeta, Ajustes;

 private:
  QTemporaryDir carpeta_;
  Carpeta_Ejecucion run_;
};

TEST_F(Arranque_Limites, CarpetaVaciaSinCajasYConLosPerfilesIncorporados) {
  EXPECT_EQ(Arrancar(), std::vector<std::string>{});
  for (int p = 0; p < 4; ++p) {
    SCOPED_TRACE(p);
    const std::string s = "_" + std::to_string(p);
    EXPECT_EQ(Valor("nombre_perfil_" + std::to_string(p + 1)), "Perfil " + std::to_string(p + 1));
    EXPECT_EQ(Valor("AnalogicoT_Nivel_KO_MIN" + s), "470");
    EXPECT_EQ(Valor("COFDM_CBER_KO" + s), "350");
    EXPECT_EQ(Valor("ATSC_SNR_OK" + s), "250");
    EXPECT_EQ(Valor("PSK8_VBER_KO" + s), "420");
    EXPECT_EQ(Valor("POTENCIA_OPTICA_OK" + s), "20");
    EXPECT_EQ(Valor("POTENCIA_OPTICA_KO" + s), "5");
    EXPECT_EQ(Valor("ATENUACION_OPTICA_OK" + s), "-15");
    EXPECT_EQ(Valor("ATENUACION_OPTICA_KO" + s), "-20");
  }
  // A second start finds everything in place and changes none of it.
  const std::vector<std::string> limites = Seccion();
  EXPECT_EQ(limites.size(), 4u + 4u * (84u + 8u));  // names, the European keys, the ATSC and 8PSK ones
  EXPECT_EQ(Arrancar(), std::vector<std::string>{});
  EXPECT_EQ(Seccion(), limites);
}

// Settings of a version from before the optical limits: no optical key in any profile, every
// other limit the installer's own. The start says nothing, twice; the first writes the optical
// limits' first values (20, 5, -15, -20) once and changes no other key.
TEST_F(Arranque_Limites, AjustesSinLimitesOpticosArrancanSinCaja) {
  Ajustes_Completos();
  std::vector<Fichero_Ini::Escritura> propios;
  for (int p = 0; p < 4; ++p)
    for (const char* raiz : {"QAM_MER_OK_", "CTB_KO_", "DVBT2_LM_OK_"})
      propios.push_back({"Limites", raiz + std::to_string(p), std::to_string(201 + p)});
  ASSERT_TRUE(Fichero_Ini(Ajustes).Escribir_Lote(propios));
  Quitar_Claves("OPTICA_");
  const std::vector<std::string> antes = Seccion();
  ASSERT_EQ(antes.size(), 4u + 4u * (80u + 8u));

  EXPECT_EQ(Arrancar(), std::vector<std::string>{});
  std::vector<std::string> otras;
  for (const std::string& c : Seccion())
    if (c.find("OPTICA_") == std::string::npos) otras.push_back(c);
  EXPECT_EQ(otras, antes);
  for (int p = 0; p < 4; ++p) {
    SCOPED_TRACE(p);
    const std::string s = "_" + std::to_string(p);
    EXPECT_EQ(Valor("POTENCIA_OPTICA_OK" + s), "20");
    EXPECT_EQ(Valor("POTENCIA_OPTICA_KO" + s), "5");
    EXPECT_EQ(Valor("ATENUACION_OPTICA_OK" + s), "-15");
    EXPECT_EQ(Valor("ATENUACION_OPTICA_KO" + s), "-20");
    EXPECT_EQ(Valor("QAM_MER_OK" + s), std::to_string(201 + p));
  }
  const std::vector<std::string> escritas = Seccion();
  EXPECT_EQ(Arrancar(), std::vector<std::string>{});
  EXPECT_EQ(Seccion(), escritas);
}

// The box of keys that stand in force with their first value, as the log of a Spanish start has it.
std::string Caja_Claves(const std::vector<std::string>& claves, size_t mas = 0) {
  std::string linea = "Caja_Mensaje\t\tError";
  for (const std::string& c : claves) linea += "\\n[Limites] " + c;
  if (mas) linea += "\\n... " + std::to_string(mas) + " claves m\xC3\xA1s";
  return linea + "\\nEstas claves faltan o no son n\xC3\xBAmeros: toman sus valores iniciales hasta que guarde los "
                 "perfiles en el editor de l\xC3\xADmites.\tAceptar\tAviso\tAceptar";
}

// An optical block only partly there is damage: the start names what is missing, once, and
// writes nothing of it.
TEST_F(Arranque_Limites, UnBloqueOpticoIncompletoSeNombra) {
  const struct {
    const char* nombre;
    std::vector<std::string> quitadas;
    std::vector<std::string> listadas;
    size_t mas;
  } casos[] = {
      {"the optical power's OK limit of every profile",
       {"POTENCIA_OPTICA_OK_0=", "POTENCIA_OPTICA_OK_1=", "POTENCIA_OPTICA_OK_2=", "POTENCIA_OPTICA_OK_3="},
       {"POTENCIA_OPTICA_OK_0", "POTENCIA_OPTICA_OK_1", "POTENCIA_OPTICA_OK_2", "POTENCIA_OPTICA_OK_3"},
       0},
      {"the optical block of every profile but the first",
       {"OPTICA_OK_1=", "OPTICA_KO_1=", "OPTICA_OK_2=", "OPTICA_KO_2=", "OPTICA_OK_3=", "OPTICA_KO_3="},
       {"POTENCIA_OPTICA_OK_1", "POTENCIA_OPTICA_KO_1", "ATENUACION_OPTICA_OK_1", "ATENUACION_OPTICA_KO_1",
        "POTENCIA_OPTICA_OK_2", "POTENCIA_OPTICA_KO_2", "ATENUACION_OPTICA_OK_2", "ATENUACION_OPTICA_KO_2",
        "POTENCIA_OPTICA_OK_3", "POTENCIA_OPTICA_KO_3"},
       2},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    std::remove(Ajustes.c_str());
    Ajustes_Completos();
    for (const std::string& q : c.quitadas) Quitar_Claves(q);
    const std::vector<std::string> danada = Seccion();
    EXPECT_EQ(Arrancar(), std::vector<std::string>{Caja_Claves(c.listadas, c.mas)});
    EXPECT_EQ(Seccion(), danada);
  }
}

// Settings the European OK wrote (no ATSC or 8PSK keys): no "Error DOS", and those keys come back.
TEST_F(Arranque_Limites, AjustesDelEditorEuropeoSinCajas) {
  Ajustes_Completos();
  Quitar_Claves("ATSC_");
  Quitar_Claves("PSK8_");
  ASSERT_EQ(Valor("ATSC_SNR_OK_0"), "<ausente>");
  EXPECT_EQ(Arrancar(), std::vector<std::string>{});
  EXPECT_EQ(Valor("ATSC_SNR_OK_0"), "250");
}

// One key missing among the others is damage: the start says so once, in the European words of
// a European install, naming the section and the key on a second line and what stands in force,
// and leaves the file as it is.
TEST_F(Arranque_Limites, UnaClaveQuitadaSeNombraYSeQuedaSinEscribir) {
  Ajustes_Completos();
  Quitar_Claves("AnalogicoT_CN_OK_2=");
  const std::string danado = Leer(Ajustes);
  EXPECT_EQ(Arrancar(),
            std::vector<std::string>{"Caja_Mensaje\t\tError\\n[Limites] AnalogicoT_CN_OK_2\\nEstas claves faltan o no "
                                     "son n\xC3\xBAmeros: toman sus valores iniciales hasta que guarde los perfiles en el "
                                     "editor de l\xC3\xADmites.\tAceptar\tAviso\tAceptar"});
  EXPECT_EQ(Valor("AnalogicoT_CN_OK_2"), "<ausente>");
  // Only the close's own settings (port, region) come after the section.
  EXPECT_EQ(Leer(Ajustes).substr(0, danado.size()), danado);
}

// A file just under the size limit without limits cannot take them: one box says the settings
// could not be updated, and no limit is written.
TEST_F(Arranque_Limites, AjustesSinSitioUnaCaja) {
  std::string lleno = "[ConfigPuerto]\r\nNumPuerto=4\r\n[Idioma]\r\nIdioma=es\r\nUSA=0\r\nConectado=0\r\n[Relleno]\r\n";
  for (int i = 0; lleno.size() < Fichero_Ini::kTamanoMaximo - 2000; ++i)
    lleno += "clave" + std::to_string(i) + "=" + std::string(100, 'x') + "\r\n";
  std::ofstream(Ajustes, std::ios::binary) << lleno;
  const std::vector<std::string> lineas = Arrancar();
  ASSERT_EQ(lineas.size(), 1u);
  EXPECT_EQ(lineas[0], "Caja_Mensaje\t\tError\\nNo se ha podido actualizar el archivo de configuraci\xC3\xB3n\\n" + Ajustes +
                           "\\nLos l\xC3\xADmites que le faltan toman sus valores iniciales.\tAceptar\tAviso\tAceptar");
  EXPECT_EQ(Leer(Ajustes), lleno);
}

// Settings the program cannot read (lines ended by CR alone): one box at start names the file,
// no load says "Error" about it, and the file is left byte for byte as it was.
TEST_F(Arranque_Limites, AjustesIlegiblesUnaCajaYElFicheroIntacto) {
  const std::string ajustes = "[ConfigPuerto]\rNumPuerto=3\r[Idioma]\rIdioma=en\r";
  std::ofstream(Ajustes, std::ios::binary) << ajustes;
  const std::vector<std::string> lineas = Arrancar();
  ASSERT_EQ(lineas.size(), 1u);
  EXPECT_EQ(lineas[0].rfind("Caja_Mensaje\tAviso\tNo se puede leer el archivo de configuraci\xC3\xB3n\\n" + Ajustes + "\\n", 0), 0u)
      << lineas[0];
  EXPECT_EQ(Leer(Ajustes), ajustes);
}

}  // namespace
