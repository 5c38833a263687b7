// Settings without limits (a first start, or settings only ever saved by the other set's editor)
// get the built-in outlet profile at start, so that neither loader reports a failure that is
// none and no verdict is judged against zeros; damaged settings are left as they are, and the
// loads name the keys that stand in force with their first-start value.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>

#include "Cargar_Limites.h"
#include "Entorno_Limites.h"
#include "Fichero_Ini.h"
#include "Guardar_Limites.h"
#include "Limites_En_Vigor.h"
#include "Limites_Toma.h"

namespace {

using T = Tabla_Limite;

class Limites_Iniciales : public Prueba_Limites {
 protected:
  std::string Ajustes() { return carpeta.Leer("Configuracion.ini"); }
  std::string Valor(const std::string& clave) {
    return Fichero_Ini(Fichero_Configuracion).Leer_Texto("Limites", clave, "<ausente>");
  }
  // The start's load of the region in use, for each region; true when none said anything.
  bool Cargar_Como_Al_Arrancar() {
    Guion.Limpiar();
    bool bien = true;
    for (bool usa : {true, false}) {
      Zona_USA = usa;
      bien = Poner_Limites_En_Vigor() && bien;
    }
    return bien && Guion.Llamadas().empty();
  }
  void Quitar_Clave(const std::string& clave) {
    std::string texto = Ajustes();
    const std::string linea = "\r\n" + clave + "=";
    const size_t i = texto.find(linea);
    ASSERT_NE(i, std::string::npos) << clave;
    texto.erase(i, texto.find("\r\n", i + 2) - i);
    carpeta.Escribir("Configuracion.ini", texto);
  }
};

TEST_F(Limites_Iniciales, PrimerArranqueEscribeAmbosJuegosUnaVez) {
  ASSERT_TRUE(Completar_Limites_Ausentes());
  EXPECT_TRUE(Cargar_Como_Al_Arrancar());
  for (int p = 0; p < Num_Perfiles; ++p) {
    SCOPED_TRACE(p);
    const std::string s = "_" + std::to_string(p);
    EXPECT_EQ(Valor("nombre_perfil_" + std::to_string(p + 1)), "Perfil " + std::to_string(p + 1));
    EXPECT_EQ(Nombres_Perfiles[p], "Perfil " + std::to_string(p + 1));
    // The outlet profile as its button and OK store it: levels in tenths of dBuV, the DVB-C
    // C/N and MER 12 dB below what the edits show, hum in hundredths, BER codes.
    const std::pair<const char*, const char*> claves[] = {
        {"AnalogicoT_Nivel_KO_MIN", "470"}, {"AnalogicoT_Nivel_OK_MAX", "750"},
        {"HUM_KO", "500"},                  {"HUM_OK", "200"},
        {"QAM_CN_OK", "190"},               {"QAM_MER_KO", "230"},
        {"DVBS2_LM_KO", "15"},              {"DVBT2_LDPCBER_KO", "350"},
        {"COFDM_VBER_OK", "590"},           {"DigitalT_CN_OK", "250"},
        {"POTENCIA_OPTICA_OK", "20"},       {"POTENCIA_OPTICA_KO", "5"},
        {"ATENUACION_OPTICA_OK", "-15"},    {"ATENUACION_OPTICA_KO", "-20"},
        {"ATSC_SNR_OK", "250"},             {"ATSC_VBER_KO", "420"},
        {"PSK8_SNR_KO", "100"},             {"PSK8_VBER_OK", "590"},
    };
    for (const auto& [raiz, valor] : claves) EXPECT_EQ(Valor(raiz + s), valor) << raiz;
  }
  // What the European start puts in force: the optical limits are the defaults, never 0, and the
  // tables only the North-American keys fill come from them too.
  EXPECT_EQ(Limites_Configuracion.ATENUACION_OPTICA_OK[2], -15);
  EXPECT_EQ(Limites_Configuracion.POTENCIA_OPTICA_KO[3], 5);
  EXPECT_EQ(Limites_Configuracion.ATSC_CN_OK[1], 250);
  EXPECT_EQ(Limites_Configuracion.PSK8_CN_KO[0], 60);

  // Once written, a later start finds nothing to add.
  const std::string escrito = Ajustes();
  ASSERT_TRUE(Completar_Limites_Ausentes());
  EXPECT_EQ(Ajustes(), escrito);
}

// Settings only ever saved by one editor lack the other set's own keys: those are added from
// the other set's outlet profile, and every key the editor saved keeps its value.
TEST_F(Limites_Iniciales, AjustesDeUnSoloEditorSeCompletan) {
  for (Juego_Limites juego : {Juego_Limites::Europeo, Juego_Limites::USA}) {
    SCOPED_TRACE(juego == Juego_Limites::USA ? "saved by the North-American editor" : "saved by the European editor");
    carpeta.Escribir("Configuracion.ini", "[Idioma]\r\nIdioma=es\r\n");
    Editor_Prueba editor(juego);
    editor.Recordar_Limites({Limites_Muestra(), {"TOMA", "CABECERA", "OTRO", "ULTIMO"}});
    editor.Cargar_Edit();
    ASSERT_TRUE(Guardar(juego, editor, "0"));
    Fichero_Ini ini(Fichero_Configuracion);
    const std::vector<std::string> guardadas = ini.Leer_Claves("Limites");
    std::vector<std::string> valores;
    for (const std::string& c : guardadas) valores.push_back(ini.Leer_Texto("Limites", c, ""));

    ASSERT_TRUE(Completar_Limites_Ausentes());
    for (size_t i = 0; i < guardadas.size(); ++i) EXPECT_EQ(Valor(guardadas[i]), valores[i]) << guardadas[i];
    EXPECT_EQ(Valor("nombre_perfil_1"), "TOMA");
    EXPECT_TRUE(Cargar_Como_Al_Arrancar());
    if (juego == Juego_Limites::Europeo) {
      EXPECT_EQ(Valor("ATSC_SNR_KO_2"), "200");
      EXPECT_EQ(Valor("PSK8_VBER_KO_0"), "420");
    } else {
      EXPECT_EQ(Valor("COFDM_MER_OK_1"), "230");
      EXPECT_EQ(Valor("DVBT2_LM_OK_3"), "60");
      EXPECT_EQ(Valor("POTENCIA_OPTICA_OK_0"), "20");
    }
    // Nothing written twice.
    const std::vector<std::string> claves = ini.Leer_Claves("Limites");
    std::set<std::string> distintas;
    for (std::string c : claves) {
      for (char& ch : c) ch = char(std::tolower(static_cast<unsigned char>(ch)));
      distintas.insert(c);
    }
    EXPECT_EQ(distintas.size(), claves.size());
  }
}

// A section with a gap among its keys, or a value that is no number, is damage: nothing is
// added, the key stands in force with its first-start value, and the start of each region that
// judges by it names it (the North-American one also for the European DVB-T MER it takes); the
// other region's start says nothing.
TEST_F(Limites_Iniciales, SeccionDanadaNombraLaClave) {
  struct Caso {
    const char* clave;
    bool quitar;  // removed, or given a value that is no number
    bool europeo, usa;  // named by that region's start
  } casos[] = {
      {"AnalogicoT_CN_OK_2", true, true, true},   // read by both
      {"COFDM_MER_KO_1", true, true, true},       // European, taken by the North-American set
      {"DVBT2_LM_OK_0", true, true, false},       // European only
      {"ATSC_SNR_OK_0", true, false, true},       // North-American only
      {"QAM_CBER_KO_3", false, true, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.clave);
    std::remove(Fichero_Configuracion.c_str());
    ASSERT_TRUE(Completar_Limites_Ausentes());
    const std::string inicial = Valor(c.clave);
    if (c.quitar) {
      Quitar_Clave(c.clave);
    } else {
      ASSERT_TRUE(Fichero_Ini(Fichero_Configuracion).Escribir_Texto("Limites", c.clave, "abc"));
    }
    const std::string danado = Ajustes();
    ASSERT_TRUE(Completar_Limites_Ausentes());
    EXPECT_EQ(Ajustes(), danado);

    for (bool usa : {false, true}) {
      SCOPED_TRACE(usa ? "North-American" : "European");
      Zona_USA = usa;
      Olvidar_Avisos_Limites();
      Guion.Limpiar();
      const bool nombrada = usa ? c.usa : c.europeo;
      EXPECT_EQ(Poner_Limites_En_Vigor(), !nombrada);
      std::vector<std::string> textos;
      for (const Llamada_Dialogo& l : Guion.Llamadas()) textos.push_back(l.texto);
      std::vector<std::string> esperados;
      if (nombrada)
        esperados.push_back(std::string(usa ? "Error DOS" : "Error") + "\n[Limites] " + c.clave +
                            "\nThese keys are missing or are not numbers: they take their initial values until you "
                            "save the profiles in the limit editor.");
      EXPECT_EQ(textos, esperados);
      const auto [tabla, p] = *Tabla_De_Clave(c.clave);
      if (nombrada) {
        EXPECT_EQ(std::to_string(Limites_Configuracion.Tabla(tabla)[p]), inicial);
      }
      // Told once a run: the next showing of the editor says nothing more.
      Guion.Limpiar();
      Poner_Limites_En_Vigor();
      EXPECT_TRUE(Guion.Llamadas().empty());
      EXPECT_EQ(Ajustes(), danado);
    }
  }
}

// Settings of a version from before a guarded block lack it in every profile: the start writes
// it whole with its first values and neither region's load names it. A block partly there is
// damage: nothing is written, and the region that judges by it names what is missing.
TEST_F(Limites_Iniciales, UnBloqueQueNingunPerfilTieneSeEscribeSinAviso) {
  const struct {
    const char* nombre;
    std::vector<std::string> quitadas;  // lines holding these go
    bool escrito;
    std::vector<std::string> europeo, usa;  // what each region's load names
  } casos[] = {
      {"no optical key", {"OPTICA_"}, true, {}, {}},
      {"no CTB, CSO or HUM key", {"CTB_", "CSO_", "HUM_"}, true, {}, {}},
      {"no optical power OK key", {"POTENCIA_OPTICA_OK_"}, false,
       {"POTENCIA_OPTICA_OK_0", "POTENCIA_OPTICA_OK_1", "POTENCIA_OPTICA_OK_2", "POTENCIA_OPTICA_OK_3"},
       {"POTENCIA_OPTICA_OK_0", "POTENCIA_OPTICA_OK_1", "POTENCIA_OPTICA_OK_2", "POTENCIA_OPTICA_OK_3"}},
      {"HUM missing from profile 2", {"HUM_OK_2", "HUM_KO_2"}, false, {"HUM_OK_2", "HUM_KO_2"}, {"HUM_OK_2", "HUM_KO_2"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    std::remove(Fichero_Configuracion.c_str());
    ASSERT_TRUE(Completar_Limites_Ausentes());
    const std::string completo = Ajustes();
    std::string texto;
    for (size_t i = 0; i < completo.size();) {
      const size_t fin = completo.find("\r\n", i) + 2;
      const std::string linea = completo.substr(i, fin - i);
      if (std::none_of(c.quitadas.begin(), c.quitadas.end(), [&](const std::string& q) { return linea.find(q) != std::string::npos; }))
        texto += linea;
      i = fin;
    }
    ASSERT_NE(texto, completo);
    carpeta.Escribir("Configuracion.ini", texto);

    std::vector<std::string> claves;
    ASSERT_TRUE(Completar_Limites_Ausentes(&claves));
    EXPECT_TRUE(claves.empty());  // nothing a load would name
    if (c.escrito) {
      // The same keys with the same values, the block's now at the section's end.
      std::vector<std::string> antes = Fichero_Ini(Fichero_Configuracion).Leer_Claves("Limites");
      EXPECT_EQ(Ajustes().size(), completo.size());
      for (const std::string& clave : antes) EXPECT_NE(completo.find("\r\n" + clave + "=" + Valor(clave) + "\r\n"), std::string::npos) << clave;
    } else {
      EXPECT_EQ(Ajustes(), texto);
    }
    for (bool usa : {false, true}) {
      SCOPED_TRACE(usa ? "North-American" : "European");
      Zona_USA = usa;
      const Resultado_Carga r = Leer_Limites_De_Ajustes(usa ? Juego_Limites::USA : Juego_Limites::Europeo);
      EXPECT_EQ(r.reemplazadas, usa ? c.usa : c.europeo);
      EXPECT_EQ(r.leidos.limites.POTENCIA_OPTICA_KO[1], 5);
      EXPECT_EQ(r.leidos.limites.ATENUACION_OPTICA_OK[3], -15);
    }
  }
}

// Names the settings already hold stay; only missing or blank ones get "Perfil n".
TEST_F(Limites_Iniciales, LosNombresPresentesSeQuedan) {
  carpeta.Escribir("Configuracion.ini", "[Limites]\r\nnombre_perfil_1=Casa\r\nnombre_perfil_3=  \r\n");
  ASSERT_TRUE(Completar_Limites_Ausentes());
  EXPECT_TRUE(Cargar_Como_Al_Arrancar());
  EXPECT_EQ(Nombres_Perfiles, (std::array<std::string, Num_Perfiles>{"Casa", "Perfil 2", "Perfil 3", "Perfil 4"}));
}

}  // namespace
