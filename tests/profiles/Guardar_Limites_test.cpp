#include "Guardar_Limites.h"

#include "Cargar_Limites.h"
#include "Entorno_Limites.h"
#include "Fichero_Ini.h"
#include "Limites_En_Vigor.h"
#include "Textos.h"

namespace {

const std::array<std::string, Num_Perfiles> Nombres{"TOMA", "CABECERA", "OTRO", "ULTIMO"};

// The keys of one profile in the order the savers write them.
const char* const Claves_Europeas[] = {
    "AnalogicoT_Nivel_KO_MIN", "AnalogicoT_Nivel_OK_MIN", "AnalogicoT_Nivel_KO_MAX", "AnalogicoT_Nivel_OK_MAX",
    "AnalogicoT_CN_KO", "AnalogicoT_CN_OK", "AnalogicoT_SN_KO", "AnalogicoT_SN_OK", "AnalogicoT_VA_KO_MIN",
    "AnalogicoT_VA_OK_MIN", "AnalogicoT_VA_KO_MAX", "AnalogicoT_VA_OK_MAX", "CTB_OK", "CTB_KO", "CSO_OK",
    "CSO_KO", "HUM_OK", "HUM_KO", "OK_MINIMO_ATENUACION_RF", "OK_MAXIMO_ATENUACION_RF",
    "KO_MINIMO_ATENUACION_RF", "KO_MAXIMO_ATENUACION_RF", "AnalogicoS_Nivel_KO_MIN", "AnalogicoS_Nivel_OK_MAX",
    "AnalogicoS_Nivel_KO_MAX", "AnalogicoS_Nivel_OK_MIN", "AnalogicoS_CN_KO", "AnalogicoS_CN_OK",
    "FM_Nivel_KO_MIN", "FM_Nivel_OK_MIN", "FM_Nivel_KO_MAX", "FM_Nivel_OK_MAX", "DigitalT_Potencia_KO_MIN",
    "DigitalT_Potencia_OK_MIN", "DigitalT_Potencia_KO_MAX", "DigitalT_Potencia_OK_MAX", "DigitalT_CN_KO",
    "DigitalT_CN_OK", "COFDM_Potencia_KO_MIN", "COFDM_Potencia_OK_MIN", "COFDM_Potencia_KO_MAX",
    "COFDM_Potencia_OK_MAX", "COFDM_CN_KO", "COFDM_CN_OK", "COFDM_CBER_KO", "COFDM_CBER_OK", "COFDM_VBER_KO",
    "COFDM_VBER_OK", "COFDM_MER_KO", "COFDM_MER_OK", "QAM_Potencia_KO_MIN", "QAM_Potencia_OK_MIN",
    "QAM_Potencia_KO_MAX", "QAM_Potencia_OK_MAX", "QAM_CN_KO", "QAM_CN_OK", "QAM_CBER_KO", "QAM_CBER_OK",
    "QAM_MER_KO", "QAM_MER_OK", "QPSK_Potencia_KO_MIN", "QPSK_Potencia_OK_MIN", "QPSK_Potencia_KO_MAX",
    "QPSK_Potencia_OK_MAX", "QPSK_CN_KO", "QPSK_CN_OK", "QPSK_CBER_KO", "QPSK_CBER_OK", "QPSK_VBER_KO",
    "QPSK_VBER_OK", "QPSK_MER_KO", "QPSK_MER_OK", "DVBS2_Potencia_KO_MIN", "DVBS2_Potencia_OK_MIN",
    "DVBS2_Potencia_KO_MAX", "DVBS2_Potencia_OK_MAX", "DVBS2_CN_KO", "DVBS2_CN_OK", "DVBS2_CBER_KO",
    "DVBS2_CBER_OK", "DVBS2_CHBER_KO", "DVBS2_CHBER_OK", "DVBS2_LM_KO", "DVBS2_LM_OK", "DVBS2_MER_KO",
    "DVBS2_MER_OK", "DVBT2_Potencia_KO_MIN", "DVBT2_Potencia_OK_MIN", "DVBT2_Potencia_KO_MAX",
    "DVBT2_Potencia_OK_MAX", "DVBT2_CN_KO", "DVBT2_CN_OK", "DVBT2_LDPCBER_KO", "DVBT2_LDPCBER_OK",
    "DVBT2_BCHBER_KO", "DVBT2_BCHBER_OK", "DVBT2_LM_KO", "DVBT2_LM_OK", "DVBT2_MER_KO", "DVBT2_MER_OK",
    "POTENCIA_OPTICA_OK", "POTENCIA_OPTICA_KO", "ATENUACION_OPTICA_OK", "ATENUACION_OPTICA_KO",
};
const char* const Claves_Norteamericanas[] = {
    "AnalogicoT_Nivel_KO_MIN", "AnalogicoT_Nivel_OK_MIN", "AnalogicoT_Nivel_KO_MAX", "AnalogicoT_Nivel_OK_MAX",
    "AnalogicoT_CN_KO", "AnalogicoT_CN_OK", "AnalogicoT_SN_KO", "AnalogicoT_SN_OK", "AnalogicoT_VA_KO_MIN",
    "AnalogicoT_VA_OK_MIN", "AnalogicoT_VA_KO_MAX", "AnalogicoT_VA_OK_MAX", "CTB_OK", "CTB_KO", "CSO_OK",
    "CSO_KO", "HUM_OK", "HUM_KO", "AnalogicoS_Nivel_KO_MIN", "AnalogicoS_Nivel_OK_MAX",
    "AnalogicoS_Nivel_KO_MAX", "AnalogicoS_Nivel_OK_MIN", "AnalogicoS_CN_KO", "AnalogicoS_CN_OK",
    "FM_Nivel_KO_MIN", "FM_Nivel_OK_MIN", "FM_Nivel_KO_MAX", "FM_Nivel_OK_MAX", "DigitalT_Potencia_KO_MIN",
    "DigitalT_Potencia_OK_MIN", "DigitalT_Potencia_KO_MAX", "DigitalT_Potencia_OK_MAX", "DigitalT_CN_KO",
    "DigitalT_CN_OK", "COFDM_Potencia_KO_MIN", "COFDM_Potencia_OK_MIN", "COFDM_Potencia_KO_MAX",
    "COFDM_Potencia_OK_MAX", "COFDM_CN_KO", "COFDM_CN_OK", "COFDM_CBER_KO", "COFDM_CBER_OK", "ATSC_VBER_KO",
    "ATSC_VBER_OK", "ATSC_SNR_KO", "ATSC_SNR_OK", "QAM_Potencia_KO_MIN", "QAM_Potencia_OK_MIN",
    "QAM_Potencia_KO_MAX", "QAM_Potencia_OK_MAX", "QAM_CN_KO", "QAM_CN_OK", "QAM_CBER_KO", "QAM_CBER_OK",
    "QAM_MER_KO", "QAM_MER_OK", "QPSK_Potencia_KO_MIN", "QPSK_Potencia_OK_MIN", "QPSK_Potencia_KO_MAX",
    "QPSK_Potencia_OK_MAX", "QPSK_CN_KO", "QPSK_CN_OK", "QPSK_CBER_KO", "QPSK_CBER_OK", "QPSK_VBER_KO",
    "QPSK_VBER_OK", "QPSK_MER_KO", "QPSK_MER_OK", "DVBS2_Potencia_KO_MIN", "DVBS2_Potencia_OK_MIN",
    "DVBS2_Potencia_KO_MAX", "DVBS2_Potencia_OK_MAX", "DVBS2_CN_KO", "DVBS2_CN_OK", "DVBS2_CBER_KO",
    "DVBS2_CBER_OK", "DVBS2_CHBER_KO", "DVBS2_CHBER_OK", "DVBS2_LM_KO", "DVBS2_LM_OK", "DVBS2_MER_KO",
    "DVBS2_MER_OK", "PSK8_VBER_KO", "PSK8_VBER_OK", "PSK8_SNR_KO", "PSK8_SNR_OK",
};

// The keys a save leaves in a new file, in file order: the names (written again by every pass,
// so they stay first), then each profile's keys; the North-American Guardar puts Zona first.
std::vector<std::string> Claves_Esperadas(Juego_Limites juego, bool con_zona) {
  std::vector<std::string> claves;
  if (con_zona) claves.push_back("Zona");
  for (int i = 1; i <= 4; ++i) claves.push_back("nombre_perfil_" + std::to_string(i));
  for (int p = 0; p < Num_Perfiles; ++p) {
    if (juego == Juego_Limites::USA) {
      for (const char* c : Claves_Norteamericanas) claves.push_back(c + std::string("_") + std::to_string(p));
    } else {
      for (const char* c : Claves_Europeas) claves.push_back(c + std::string("_") + std::to_string(p));
    }
  }
  return claves;
}

class Guardado_Limites : public Prueba_Limites {
 protected:
  // That set in use, its limits in force from a settings file with every key of the set (the
  // other set's own completed as the start does), and an editor filled from them.
  void Cargar_Muestra(Juego_Limites juego, Editor_Prueba& editor) {
    Zona_USA = juego == Juego_Limites::USA;
    carpeta.Escribir("Configuracion.ini", Texto_Ini(Seccion_De(juego, Limites_Muestra(), Nombres)));
    ASSERT_TRUE(Completar_Limites_Ausentes());
    ASSERT_TRUE(Poner_Limites_En_Vigor());
    editor.Recordar_Limites({Limites_Configuracion, Nombres_Perfiles});
    editor.Cargar_Edit();
  }
  // The limits the editor holds once a save has run: what it saved.
  static const Tipo_Limites& Guardados(const Editor_Prueba& editor) { return editor.Limites_Editor().limites; }
  std::string Valor(const std::string& fichero, const std::string& clave) {
    return Fichero_Ini(fichero).Leer_Texto("Limites", clave, "<ausente>");
  }
};

TEST_F(Guardado_Limites, ClavesYOrdenDeCadaEscritor) {
  for (Juego_Limites juego : {Juego_Limites::Europeo, Juego_Limites::USA}) {
    SCOPED_TRACE(juego == Juego_Limites::USA ? "norteamericano" : "europeo");
    Editor_Prueba editor(juego);
    Cargar_Muestra(juego, editor);
    const std::string perfil = carpeta.Fichero("perfiles.P7X");
    std::filesystem::remove(perfil);
    ASSERT_TRUE(Guardar(juego, editor, perfil));
    EXPECT_EQ(Fichero_Ini(perfil).Leer_Claves("Limites"), Claves_Esperadas(juego, juego == Juego_Limites::USA));
    EXPECT_EQ(Fichero_Ini(perfil).Leer_Secciones(), std::vector<std::string>{"Limites"});

    std::filesystem::remove(Fichero_Configuracion);
    ASSERT_TRUE(Guardar_en_configuracion(juego, editor));
    EXPECT_EQ(Fichero_Ini(Fichero_Configuracion).Leer_Claves("Limites"), Claves_Esperadas(juego, false));
  }
}

// Opening and saving changes nothing, in every unit: the edits' texts read back to the values they
// were filled from (a dBm level halfway between two texts included), the keys never read come
// from the tables they mirror, and a second load gives the same record.
TEST_F(Guardado_Limites, CargarMostrarYGuardarNoCambiaNada) {
  for (Juego_Limites juego : {Juego_Limites::Europeo, Juego_Limites::USA}) {
    for (int unidad : {0, 1, 2}) {
      SCOPED_TRACE((juego == Juego_Limites::USA ? "norteamericano, unidad " : "europeo, unidad ") + std::to_string(unidad));
      Reiniciar_Limites();
      Indice_Unidades = unidad;
      Editor_Prueba editor(juego);
      Cargar_Muestra(juego, editor);
      const Tipo_Limites cargado = Limites_Configuracion;

      ASSERT_TRUE(Guardar(juego, editor, "0"));
      EXPECT_EQ(Guardados(editor), cargado);
      EXPECT_EQ(Limites_Configuracion, cargado);
      EXPECT_EQ(Nombres_Perfiles, Nombres);
      ASSERT_TRUE(Poner_Limites_En_Vigor());
      EXPECT_EQ(Limites_Configuracion, cargado);
      for (int p = 0; p < Num_Perfiles; ++p) {
        const std::string s = "_" + std::to_string(p);
        EXPECT_EQ(Valor(Fichero_Configuracion, "COFDM_Potencia_KO_MAX" + s), std::to_string(cargado.DigitalT_Potencia_KO_MAX[p]));
        EXPECT_EQ(Valor(Fichero_Configuracion, "DVBS2_Potencia_OK_MIN" + s), std::to_string(cargado.QPSK_Potencia_OK_MIN[p]));
        EXPECT_EQ(Valor(Fichero_Configuracion, "DigitalT_CN_OK" + s), std::to_string(cargado.DigitalT_CN_OK[p]));
      }
      // What was read from the file is what is written back.
      for (const auto& [clave, valor] : Seccion_De(juego, cargado, Nombres))
        EXPECT_EQ(Valor(Fichero_Configuracion, clave), valor) << clave;
    }
  }
}

// The conversions of typed texts, in all three units: cut toward zero after the offset, never
// rounded, and exact for texts whose binary value is not.
TEST_F(Guardado_Limites, ConversionDeLosTextos) {
  using C = Conversion_Limite;
  struct {
    C conversion;
    int unidad;
    const char* texto;
    std::optional<int32_t> valor;
  } casos[] = {
      {C::Nivel, 2, "-50.0", 587},       {C::Nivel, 2, "-110.0", -12},     {C::Nivel, 0, "45.0", 450},
      {C::Nivel, 1, "-13.0", 470},       {C::Nivel, 1, "-79.7", -197},     {C::Nivel, 2, "-61.7", 470},
      {C::Nivel, 2, "-108.8", 0},        {C::Nivel, 2, "21.3", 1300},      {C::Nivel, 2, "-128.8", -200},
      {C::Nivel, 0, "47.05", 470},       {C::Relacion_DVBC, 0, "31.0", 190}, {C::Relacion_DVBC, 0, "11.9", -1},
      {C::Hum, 0, "2.0", 200},           {C::Hum, 0, "2.1", 210},          {C::Hum, 0, "1.25", 125},
      {C::BER, 0, "5.0E-3", 350},        {C::BER, 0, "2.0E-4", 420},       {C::CN_QAM, 0, "28.0", 190},
      {C::Relacion, 0, "20.0", 200},     {C::Relacion, 0, "-1.5", -15},    {C::Relacion, 0, "0.29", 2},
      {C::Relacion, 0, "-", std::nullopt}, {C::Relacion, 0, "", std::nullopt}, {C::BER, 0, "abc", std::nullopt},
      {C::Nivel, 0, "1e3", std::nullopt},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.texto) + " en la unidad " + std::to_string(c.unidad));
    Indice_Unidades = c.unidad;
    EXPECT_EQ(Valor_Limite(c.conversion, c.texto), c.valor);
  }
  struct {
    C conversion;
    int unidad;
    int32_t valor;
    const char* texto;
  } textos[] = {
      {C::Nivel, 0, 470, "47.0"},    {C::Nivel, 1, 470, "-13.0"},   {C::Nivel, 2, 470, "-61.7"},
      {C::Nivel, 2, 1300, "21.3"},   {C::Nivel, 2, 0, "-108.8"},    {C::Nivel, 2, -200, "-128.8"},
      {C::Nivel, 1, 600, "0.0"},     {C::Relacion_DVBC, 0, 200, "32.0"}, {C::Relacion, 0, 200, "20.0"},
      {C::Hum, 0, 100, "1.0"},       {C::Hum, 0, 125, "1.3"},       {C::Relacion, 0, -15, "-1.5"},
      {C::CN_QAM, 0, 190, "28.0"},   {C::BER, 0, 420, "2.0E-4"},    {C::Relacion, 0, -5, "-0.5"},
  };
  for (const auto& t : textos) {
    SCOPED_TRACE(t.valor);
    Indice_Unidades = t.unidad;
    EXPECT_EQ(Texto_Limite(t.conversion, t.valor), t.texto);
  }
  // Every level a meter can hold comes back through its text in every unit.
  for (int unidad : {0, 1, 2}) {
    Indice_Unidades = unidad;
    for (int32_t v = -400; v <= 1500; ++v)
      ASSERT_EQ(Valor_Limite(C::Nivel, Texto_Limite(C::Nivel, v)), v) << v << " en la unidad " << unidad;
  }
}

// The savers write the edits into the settings, profile by profile, and the limits in force
// follow: profile 0's edits have no suffix but
// its keys end in _0; the North-American QAM C/N is stored 9.0 dB below what is shown, the ATSC
// C/N goes into both its tables, and the CTB, CSO and HUM edits are saved too.
TEST_F(Guardado_Limites, LasEditsVanASuTablaYASuClave) {
  for (Juego_Limites juego : {Juego_Limites::Europeo, Juego_Limites::USA}) {
    const bool usa = juego == Juego_Limites::USA;
    for (bool configuracion : {false, true}) {
      SCOPED_TRACE(std::string(usa ? "norteamericano" : "europeo") + (configuracion ? " al subir" : ""));
      Editor_Prueba editor(juego);
      Cargar_Muestra(juego, editor);
      Indice_Unidades = 1;
      editor.Edits["Edit_CN_DVBC_OK"] = "28.0";
      editor.Edits["Edit_CN_DVBC_OK_2"] = "31.0";
      editor.Edits["Edit_Nivel_FM_KO_MIN_3"] = "-13.0";
      editor.Edits["Edit_CN_DVBT_KO_1"] = "12.5";
      editor.Edits["Edit_HUM_KO_3"] = "2.1";
      editor.Edits["Edit_CSO_OK_2"] = "48.5";
      editor.Edits["Edit_LM_DVBS2_OK_1"] = "-1.5";
      ASSERT_TRUE(configuracion ? Guardar_en_configuracion(juego, editor) : Guardar(juego, editor, "0"));
      auto& a = Limites_Configuracion;
      EXPECT_EQ(a.QAM_CN_OK[0], usa ? 190 : 160);
      EXPECT_EQ(a.QAM_CN_OK[2], usa ? 220 : 190);
      EXPECT_EQ(a.FM_Nivel_KO_MIN[3], 470);
      EXPECT_EQ(a.COFDM_CN_KO[1], 125);
      EXPECT_EQ(a.HUM_KO[3], 210);
      EXPECT_EQ(a.CSO_OK[2], 485);
      EXPECT_EQ(a.DVBS2_LM_OK[1], -15);
      if (usa) { EXPECT_EQ(a.ATSC_CN_KO[1], 125); }
      EXPECT_EQ(Valor(Fichero_Configuracion, "QAM_CN_OK_0"), usa ? "190" : "160");
      EXPECT_EQ(Valor(Fichero_Configuracion, "COFDM_CN_KO_1"), "125");
      EXPECT_EQ(Valor(Fichero_Configuracion, "HUM_KO_3"), "210");
      EXPECT_EQ(Valor(Fichero_Configuracion, "FM_Nivel_KO_MIN_3"), "470");
      EXPECT_EQ(Valor(Fichero_Configuracion, "Zona"), usa && !configuracion ? "USA" : "<ausente>");
      Indice_Unidades = 0;
      std::filesystem::remove(Fichero_Configuracion);
    }
  }
}

// A save into a file that holds other sections and keys replaces only the keys it writes, in place.
TEST_F(Guardado_Limites, SoloCambianLasClavesEscritas) {
  const std::string antes_limites = "; ajustes\r\n[ConfigPuerto]\r\nNumPuerto=7\r\n\r\n";
  const std::string despues_limites = "\r\n[Idioma]\r\nIdioma=es\r\nUSA=0\r\n";
  for (Juego_Limites juego : {Juego_Limites::Europeo, Juego_Limites::USA}) {
    Editor_Prueba editor(juego);
    Cargar_Muestra(juego, editor);
    Claves_Seccion viejas = Seccion_De(juego, Limites_Muestra(), Nombres);
    viejas["indice_perfil"] = "2";
    viejas["Clave_Ajena"] = "x";
    viejas["CTB_OK_0"] = "1";
    carpeta.Escribir("Configuracion.ini", Texto_Ini(viejas, antes_limites, despues_limites));
    ASSERT_TRUE(Guardar(juego, editor, "0"));
    const std::string texto = carpeta.Leer("Configuracion.ini");
    EXPECT_TRUE(texto.starts_with(antes_limites + "[Limites]\r\n"));
    EXPECT_TRUE(texto.ends_with(despues_limites));
    EXPECT_EQ(Valor(Fichero_Configuracion, "indice_perfil"), "2");
    EXPECT_EQ(Valor(Fichero_Configuracion, "Clave_Ajena"), "x");
    EXPECT_EQ(Valor(Fichero_Configuracion, "CTB_OK_0"), std::to_string(Limites_Muestra().CTB_OK[0]));
    // The keys already there keep their places.
    auto claves = Fichero_Ini(Fichero_Configuracion).Leer_Claves("Limites");
    auto leidas = std::vector<std::string>(claves.begin(), claves.begin() + viejas.size());
    std::vector<std::string> en_orden;
    for (const auto& kv : viejas) en_orden.push_back(kv.first);
    EXPECT_EQ(leidas, en_orden);
  }
}

TEST_F(Guardado_Limites, NombresVaciosNoGuardanNada) {
  Editor_Prueba editor(Juego_Limites::Europeo);
  Cargar_Muestra(Juego_Limites::Europeo, editor);
  const Tipo_Limites antes = Limites_Configuracion;
  const std::string fichero = carpeta.Leer("Configuracion.ini");
  editor.Edits["Edit_CN_DVBT_OK"] = "1.0";
  for (const char* nombre : {"", "   ", "\t"}) {
    editor.Nombres[2] = nombre;
    Guion.Limpiar();
    EXPECT_FALSE(Guardar(Juego_Limites::Europeo, editor, "0"));
    ASSERT_EQ(Guion.Llamadas().size(), 1u);
    EXPECT_EQ(Guion.Ultima().tipo, Tipo_Dialogo::Mensaje);
    EXPECT_EQ(Guion.Ultima().texto, "No empty names allowed");
    EXPECT_EQ(Ventana_Progreso.Veces_Iniciado, 0);
    EXPECT_TRUE(editor.Compartidos.empty());
    EXPECT_EQ(Limites_Configuracion, antes);
    EXPECT_EQ(carpeta.Leer("Configuracion.ini"), fichero);
  }
  // Blanks around a name are no empty name; the name is kept as typed.
  editor.Nombres[2] = " B ";
  ASSERT_TRUE(Guardar(Juego_Limites::Europeo, editor, "0"));
  EXPECT_EQ(editor.Limites_Editor().nombres[2], " B ");
  EXPECT_NE(carpeta.Leer("Configuracion.ini").find("\r\nnombre_perfil_3= B \r\n"), std::string::npos);
}

// A profile whose edits cannot be read is neither stored nor written; the other profiles are, the
// result is false whichever profile failed, and the progress window closes. The user is told which
// profile and which limit, and the editor brings that limit before him; no "Access denied".
TEST_F(Guardado_Limites, UnPerfilQueFallaNoSeEscribe) {
  struct {
    const char* edit;
    const char* texto;
    int perfil;
    const char* nombre_limite;
  } casos[] = {
      {"Edit_MER_DVBT2_OK", "abc", 1, "DVBT2, MER, OK"},         // read after normalising
      {"Edit_CBER_DVBS_KO", "x.yE-3", 0, "DVBS, CBER, KO"},      // a BER text
      {"Edit_Nivel_Analogico_Terrestre_KO_MIN", "-", 2, "Anal\xF3gico terrestre, Nivel, KO MIN"},  // met by the normalising
      {"Edit_CN_Analogico_Satelite_OK", "", 3, "Anal\xF3gico sat\xE9lite, C/N, OK"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.edit);
    Editor_Prueba editor(Juego_Limites::Europeo);
    Cargar_Muestra(Juego_Limites::Europeo, editor);
    const Tipo_Limites antes = Limites_Configuracion;
    for (int p = 0; p < Num_Perfiles; ++p) editor.Edits[Nombre_Edit("Edit_CN_DVBT_OK", p)] = "99.9";
    editor.Edits[Nombre_Edit(c.edit, c.perfil)] = c.texto;
    Guion.Limpiar();
    Fallo_Guardar fallo = Fallo_Guardar::Ninguno;
    EXPECT_FALSE(Guardar(Juego_Limites::Europeo, editor, "0", &fallo));
    EXPECT_EQ(fallo, Fallo_Guardar::Limite_Invalido);
    ASSERT_EQ(Guion.Llamadas().size(), 1u);
    EXPECT_EQ(Guion.Ultima().tipo, Tipo_Dialogo::Caja_Mensaje);
    EXPECT_EQ(Guion.Ultima().texto, "Profile \"" + editor.Nombres[size_t(c.perfil)] + "\": the limit " +
                                        c.nombre_limite + " is empty or not a number.");
    EXPECT_EQ(Guion.Ultima().icono, Icono_Dialogo::Aviso);
    EXPECT_EQ(editor.Mostrados, (std::vector<std::pair<int, std::string>>{{c.perfil, c.edit}}));
    EXPECT_FALSE(Ventana_Progreso.Abierto);
    EXPECT_EQ(Ventana_Progreso.Posicion[0], 4);
    for (int p = 0; p < Num_Perfiles; ++p) {
      const std::string clave = "COFDM_CN_OK_" + std::to_string(p);
      if (p == c.perfil) {
        EXPECT_EQ(Valor(Fichero_Configuracion, clave), std::to_string(antes.COFDM_CN_OK[p]));
      } else {
        EXPECT_EQ(Valor(Fichero_Configuracion, clave), "999");
        EXPECT_EQ(Limites_Configuracion.COFDM_CN_OK[p], 999);
      }
    }
  }
  // The upload's save stops at the first profile it cannot read, and the upload with it: nothing
  // is written.
  Editor_Prueba editor(Juego_Limites::USA);
  Cargar_Muestra(Juego_Limites::USA, editor);
  const std::string ajustes = carpeta.Leer("Configuracion.ini");
  for (int p = 0; p < Num_Perfiles; ++p) editor.Edits[Nombre_Edit("Edit_SNR_PSK8_OK", p)] = "7.5";
  editor.Edits["Edit_CBER_DVBT_OK_2"] = "";
  Guion.Limpiar();
  EXPECT_FALSE(Guardar_en_configuracion(Juego_Limites::USA, editor));
  EXPECT_EQ(carpeta.Leer("Configuracion.ini"), ajustes);
  EXPECT_EQ(Limites_Configuracion.PSK8_SNR_OK[1], Limites_Muestra().PSK8_SNR_OK[1]);
  EXPECT_TRUE(Guion.Llamadas().empty());
}

// Guardar shares the power limits of the page showing and puts every limit edit in order before it
// reads; the upload's save does neither.
TEST_F(Guardado_Limites, ComparticionYNormalizacion) {
  for (Juego_Limites juego : {Juego_Limites::Europeo, Juego_Limites::USA}) {
    const bool usa = juego == Juego_Limites::USA;
    SCOPED_TRACE(usa ? "norteamericano" : "europeo");
    Editor_Prueba editor(juego);
    Cargar_Muestra(juego, editor);
    // The DVB-C (QAM) page of profile 1 shows, with a power limit typed there.
    editor.Edits["Edit_Potencia_DVBC_OK_MAX_1"] = "88.0";
    editor.Al_Compartir = [&](int p) {
      if (p == 1) editor.Edits["Edit_Potencia_DVBT_OK_MAX_1"] = editor.Edits["Edit_Potencia_DVBC_OK_MAX_1"];
    };
    ASSERT_TRUE(Guardar_en_configuracion(juego, editor));
    EXPECT_EQ(Limites_Configuracion.DigitalT_Potencia_OK_MAX[1], Limites_Muestra().DigitalT_Potencia_OK_MAX[1]);
    EXPECT_TRUE(editor.Compartidos.empty());
    EXPECT_TRUE(editor.Modificados.empty());

    ASSERT_TRUE(Guardar(juego, editor, "0"));
    EXPECT_EQ(Limites_Configuracion.DigitalT_Potencia_OK_MAX[1], 880);
    EXPECT_EQ(editor.Compartidos, (std::vector<int>{0, 1, 2, 3}));
    // Each profile's limit edits but the BER ones, each group in its order, with its kind.
    ASSERT_EQ(editor.Modificados.size(), size_t(4 * (usa ? 66 : 72)));
    EXPECT_EQ(editor.Modificados[0], (std::pair<std::string, int>{"Edit_Nivel_Analogico_Terrestre_KO_MIN", 0}));
    EXPECT_EQ(editor.Modificados[3], (std::pair<std::string, int>{"Edit_Nivel_Analogico_Terrestre_OK_MAX", 0}));
    EXPECT_EQ(editor.Modificados[12], (std::pair<std::string, int>{"Edit_CTB_OK", 1}));
    EXPECT_EQ(editor.Modificados.back().first, usa ? "Edit_SNR_PSK8_OK_3" : "Edit_MER_DVBT2_OK_3");
    for (const auto& [edit, tipo] : editor.Modificados) {
      EXPECT_EQ(edit.find("BER"), std::string::npos) << edit;
      EXPECT_EQ(edit.find("Potencia_PSK8"), std::string::npos) << edit;
    }
  }
}

// The RF-attenuation limits are constants; the optical ones come from the meter's profiles, and
// only from a download made in this run.
TEST_F(Guardado_Limites, AtenuacionRFYLimitesOpticos) {
  Editor_Prueba editor(Juego_Limites::Europeo);
  Cargar_Muestra(Juego_Limites::Europeo, editor);
  const Tipo_Limites cargado = Limites_Configuracion;
  Limites_Y_Nombres mostrados = editor.Limites_Editor();
  for (int p = 0; p < Num_Perfiles; ++p) {
    mostrados.limites.KO_MINIMO_ATENUACION_RF[p] = 7;
    Limites_Descargados.ATENUACION_OPTICA_OK[p] = -11 - p;
    Limites_Descargados.POTENCIA_OPTICA_KO[p] = 3;
  }
  editor.Recordar_Limites(mostrados);
  ASSERT_TRUE(Guardar(Juego_Limites::Europeo, editor, "0"));
  for (int p = 0; p < Num_Perfiles; ++p) {
    const std::string s = "_" + std::to_string(p);
    EXPECT_EQ(Valor(Fichero_Configuracion, "KO_MINIMO_ATENUACION_RF" + s), "-150");
    EXPECT_EQ(Valor(Fichero_Configuracion, "OK_MAXIMO_ATENUACION_RF" + s), "50");
    EXPECT_EQ(Limites_Configuracion.ATENUACION_OPTICA_OK[p], cargado.ATENUACION_OPTICA_OK[p]);
    EXPECT_EQ(Valor(Fichero_Configuracion, "ATENUACION_OPTICA_OK" + s), std::to_string(cargado.ATENUACION_OPTICA_OK[p]));
  }
  Perfiles_Descargados_En_Sesion = true;
  for (bool configuracion : {false, true}) {
    mostrados = editor.Limites_Editor();
    mostrados.limites.ATENUACION_OPTICA_OK[2] = 0;
    editor.Recordar_Limites(mostrados);
    ASSERT_TRUE(configuracion ? Guardar_en_configuracion(Juego_Limites::Europeo, editor)
                              : Guardar(Juego_Limites::Europeo, editor, "0"));
    EXPECT_EQ(Limites_Configuracion.ATENUACION_OPTICA_OK[2], -13);
    EXPECT_EQ(Valor(Fichero_Configuracion, "ATENUACION_OPTICA_OK_2"), "-13");
    EXPECT_EQ(Valor(Fichero_Configuracion, "POTENCIA_OPTICA_KO_0"), "3");
  }
  // The North-American savers neither take nor write them.
  Editor_Prueba usa(Juego_Limites::USA);
  mostrados = editor.Limites_Editor();
  mostrados.limites.POTENCIA_OPTICA_KO[1] = 44;
  usa.Recordar_Limites(mostrados);
  usa.Cargar_Edit();
  ASSERT_TRUE(Guardar(Juego_Limites::USA, usa, "0"));
  EXPECT_EQ(Guardados(usa).POTENCIA_OPTICA_KO[1], 44);
  EXPECT_EQ(Valor(Fichero_Configuracion, "POTENCIA_OPTICA_KO_1"), "3");
}

TEST_F(Guardado_Limites, NombresRusosEnEntidadesSoloEnElEuropeo) {
  const std::string cirilico = "\xCF\xF0\xEE\xE1\xE0";
  for (Juego_Limites juego : {Juego_Limites::Europeo, Juego_Limites::USA}) {
    Editor_Prueba editor(juego);
    Cargar_Muestra(juego, editor);
    Codigo_Idioma = "ru";
    editor.Nombres[1] = cirilico;
    ASSERT_TRUE(Guardar(juego, editor, "0"));
    EXPECT_EQ(Nombres_Perfiles[1], cirilico);
    const bool europeo = juego == Juego_Limites::Europeo;
    EXPECT_EQ(Valor(Fichero_Configuracion, "nombre_perfil_2"), europeo ? Traduce_del_ruso(cirilico) : cirilico);
    Nombres_Perfiles[1].clear();
    ASSERT_TRUE(Poner_Limites_En_Vigor());
    EXPECT_EQ(Nombres_Perfiles[1], cirilico);
    Codigo_Idioma = "es";
  }
}

// The progress window of Guardar: over the limit editor, not cancellable, one step a profile,
// closed at the end; the upload's save shows none.
TEST_F(Guardado_Limites, VentanaDeProgreso) {
  Editor_Prueba editor(Juego_Limites::USA);
  Cargar_Muestra(Juego_Limites::USA, editor);
  std::vector<int> pasos;
  Ventana_Progreso.Al_Avanzar = [&](int posicion, int) { pasos.push_back(posicion); };
  ASSERT_TRUE(Guardar(Juego_Limites::USA, editor, "0"));
  const Inicio_Progreso& i = Ventana_Progreso.Ultimo_Inicio;
  EXPECT_EQ(i.Texto, "Export profiles to a file");
  EXPECT_EQ(i.Titulo, "Export profiles to a file...");
  EXPECT_EQ(i.Maximo, 4);
  EXPECT_FALSE(i.Cancelable);
  EXPECT_EQ(i.Anclaje, Anclaje_Progreso::Editor_Limites);
  EXPECT_EQ(pasos, (std::vector<int>{1, 2, 3, 4, 4}));
  EXPECT_FALSE(Ventana_Progreso.Abierto);
  ASSERT_TRUE(Guardar_en_configuracion(Juego_Limites::USA, editor));
  EXPECT_EQ(Ventana_Progreso.Veces_Iniciado, 1);
}

}  // namespace
