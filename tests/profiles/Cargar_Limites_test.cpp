#include "Cargar_Limites.h"

#include <map>

#include "Entorno_Limites.h"
#include "Fichero_Ini.h"
#include "Textos.h"

namespace {

using T = Tabla_Limite;

const std::array<std::string, Num_Perfiles> Nombres_Fichero{"TOMA", "CABECERA", "  con blancos ", "NOMBRE_LARGO"};
// As the ini file gives them back: values lose their surrounding blanks.
const std::array<std::string, Num_Perfiles> Nombres_Leidos{"TOMA", "CABECERA", "con blancos", "NOMBRE_LARGO"};

class Carga_Limites : public Prueba_Limites {
 protected:
  // What a successful load of `fuente` through the keys of `juego` puts over `antes`.
  static Tipo_Limites Esperado(Juego_Limites juego, const Tipo_Limites& fuente, const Tipo_Limites& antes) {
    Tipo_Limites e = antes;
    for (const std::string& raiz : Raices_Por_Gramatica(juego)) {
      int t = *Numero_Tabla(raiz);
      for (int p = 0; p < Num_Perfiles; ++p) e.Tabla(t)[p] = fuente.Tabla(t)[p];
    }
    for (int p = 0; p < Num_Perfiles; ++p) {
      e.OK_MINIMO_ATENUACION_RF[p] = -50;
      e.OK_MAXIMO_ATENUACION_RF[p] = 50;
      e.KO_MINIMO_ATENUACION_RF[p] = -150;
      e.KO_MAXIMO_ATENUACION_RF[p] = 150;
      e.DVBT2_Potencia_OK_MIN[p] = e.DigitalT_Potencia_OK_MIN[p];
      e.DVBT2_Potencia_OK_MAX[p] = e.DigitalT_Potencia_OK_MAX[p];
      e.DVBT2_Potencia_KO_MIN[p] = e.DigitalT_Potencia_KO_MIN[p];
      e.DVBT2_Potencia_KO_MAX[p] = e.DigitalT_Potencia_KO_MAX[p];
      if (juego == Juego_Limites::USA) {
        e.ATSC_CN_OK[p] = e.COFDM_CN_OK[p];
        e.ATSC_CN_KO[p] = e.COFDM_CN_KO[p];
        e.PSK8_CN_OK[p] = e.QPSK_CN_OK[p];
        e.PSK8_CN_KO[p] = e.QPSK_CN_KO[p];
        e.DVBT2_CN_OK[p] = e.COFDM_CN_OK[p];
        e.DVBT2_CN_KO[p] = e.COFDM_CN_KO[p];
        e.DVBT2_LDPCBER_OK[p] = e.COFDM_CBER_OK[p];
        e.DVBT2_LDPCBER_KO[p] = e.COFDM_CBER_KO[p];
        e.DVBT2_BCHBER_OK[p] = antes.COFDM_VBER_OK[p];
        e.DVBT2_BCHBER_KO[p] = antes.COFDM_VBER_KO[p];
        e.DVBT2_MER_OK[p] = antes.COFDM_MER_OK[p];
        e.DVBT2_MER_KO[p] = antes.COFDM_MER_KO[p];
        e.DVBT2_LM_KO[p] = 30 + p;
        e.DVBT2_LM_OK[p] = 60 + p;
      }
    }
    return e;
  }

  // A read over the tables in force, put there when it succeeds, so that the test finds what it
  // read beside what it left alone.
  static bool Cargar(Juego_Limites juego, const std::string& fichero) {
    std::optional<Limites_Y_Nombres> leidos = Cargar_de_Configuracion(juego, fichero, Limites_Configuracion);
    if (!leidos) return false;
    Limites_Configuracion = leidos->limites;
    Nombres_Perfiles = leidos->nombres;
    return true;
  }

  void Escribir_Configuracion(const Claves_Seccion& claves) {
    carpeta.Escribir("Configuracion.ini", Texto_Ini(claves));
  }
  void Poner_Antes(const Tipo_Limites& antes) {
    Limites_Configuracion = antes;
    Nombres_Perfiles = {"a", "b", "c", "d"};
    Limites_Descargados = Limites_Marcados(-9);
  }
  void Nada_Cambiado(const Tipo_Limites& antes) {
    EXPECT_EQ(Limites_Configuracion, antes);
    EXPECT_EQ(Nombres_Perfiles, (std::array<std::string, Num_Perfiles>{"a", "b", "c", "d"}));
  }
  // The set's word, and under it the place of the fault.
  void Error_Mostrado(const std::string& texto) {
    ASSERT_EQ(Guion.Llamadas().size(), 1u);
    const Llamada_Dialogo& l = Guion.Ultima();
    EXPECT_EQ(l.tipo, Tipo_Dialogo::Caja_Mensaje);
    EXPECT_EQ(l.texto, texto);
    EXPECT_EQ(l.titulo, "");
    EXPECT_EQ(l.botones, Botones_Dialogo::Aceptar);
    EXPECT_EQ(l.icono, Icono_Dialogo::Aviso);
  }
};

// A settings section built from the key grammar loads into exactly the tables it names; the RF
// constants and the DVB-T2 power copies hold whatever the file says under their own keys, and the
// tables no European key fills, set B and the ATSC/8PSK tables keep their values.
TEST_F(Carga_Limites, EuropeoCargaElRegistroEsperado) {
  const Tipo_Limites fuente = Limites_Muestra();
  Claves_Seccion claves = Seccion_De(Juego_Limites::Europeo, fuente, Nombres_Fichero);
  for (int p = 0; p < Num_Perfiles; ++p) {
    for (const char* rf : {"OK_MINIMO_ATENUACION_RF_", "OK_MAXIMO_ATENUACION_RF_", "KO_MINIMO_ATENUACION_RF_",
                           "KO_MAXIMO_ATENUACION_RF_"})
      claves[rf + std::to_string(p)] = "999";
    for (const char* t2 : {"DVBT2_Potencia_OK_MIN_", "DVBT2_Potencia_KO_MAX_"}) claves[t2 + std::to_string(p)] = "777";
  }
  Escribir_Configuracion(claves);
  const Tipo_Limites antes = Limites_Marcados(-7);
  Poner_Antes(antes);

  ASSERT_TRUE(Cargar(Juego_Limites::Europeo, "0"));
  EXPECT_TRUE(Guion.Llamadas().empty());
  const Tipo_Limites esperado = Esperado(Juego_Limites::Europeo, fuente, antes);
  for (int t = 0; t < Num_Tablas_Limites; ++t)
    for (int p = 0; p < Num_Perfiles; ++p)
      EXPECT_EQ(Limites_Configuracion.Tabla(t)[p], esperado.Tabla(t)[p]) << Raices_Limites[t] << " " << p;
  EXPECT_EQ(Limites_Configuracion.KO_MAXIMO_ATENUACION_RF[3], 150);
  EXPECT_EQ(Limites_Configuracion.DVBT2_Potencia_KO_MAX[2], fuente.DigitalT_Potencia_KO_MAX[2]);
  EXPECT_EQ(Limites_Configuracion.ATSC_SNR_OK[1], -7);
  EXPECT_EQ(Limites_Configuracion.Reservado_9[0], -7);
  EXPECT_EQ(Limites_Descargados, Limites_Marcados(-9));
  EXPECT_EQ(Nombres_Perfiles, Nombres_Leidos);
}

// The damaged files of the European loader. A bad key in the CTB/CSO/HUM or the optical block
// gives that block its defaults and no message; any other bad key fails the load, which then
// leaves the tables and the names as they were.
TEST_F(Carga_Limites, FicherosDanadosEuropeos) {
  const Tipo_Limites fuente = Limites_Muestra();
  struct Caso {
    const char* nombre;
    std::function<void(Claves_Seccion&)> danar;
    bool carga;
    std::function<void(Tipo_Limites&)> ajustar;  // on the record a full load would give
    const char* fallida = "";                    // or the key the failure names
  };
  auto bloque_ctb = [](int p) {
    return [p](Tipo_Limites& e) {
      e.CTB_OK[p] = 520, e.CTB_KO[p] = 500, e.CSO_OK[p] = 520, e.CSO_KO[p] = 500, e.HUM_OK[p] = 100, e.HUM_KO[p] = 120;
    };
  };
  auto borrar = [](std::string prefijo) {
    return [prefijo](Claves_Seccion& c) { std::erase_if(c, [&](const auto& kv) { return kv.first.starts_with(prefijo); }); };
  };
  auto poner = [](std::string clave, std::string valor) { return [=](Claves_Seccion& c) { c[clave] = valor; }; };
  const Caso casos[] = {
      {"sin CTB_KO_2", borrar("CTB_KO_2"), true, bloque_ctb(2)},
      {"letras en CTB_OK_1", poner("CTB_OK_1", "abc"), true, bloque_ctb(1)},
      {"HUM_KO_0 vacio", poner("HUM_KO_0", ""), true, bloque_ctb(0)},
      {"sin claves opticas", [](Claves_Seccion& c) {
         std::erase_if(c, [](const auto& kv) { return kv.first.find("OPTICA") != std::string::npos; });
       }, true, [](Tipo_Limites& e) {
         for (int p = 0; p < Num_Perfiles; ++p)
           e.POTENCIA_OPTICA_OK[p] = 20, e.POTENCIA_OPTICA_KO[p] = 5, e.ATENUACION_OPTICA_OK[p] = -15,
           e.ATENUACION_OPTICA_KO[p] = -20;
       }},
      {"optica real en el perfil 3", poner("ATENUACION_OPTICA_KO_3", "-1.5"), true, [](Tipo_Limites& e) {
         e.POTENCIA_OPTICA_OK[3] = 20, e.POTENCIA_OPTICA_KO[3] = 5, e.ATENUACION_OPTICA_OK[3] = -15,
         e.ATENUACION_OPTICA_KO[3] = -20;
       }},
      {"-150 se lee", poner("QAM_MER_OK_2", "-150"), true, [](Tipo_Limites& e) { e.QAM_MER_OK[2] = -150; }},
      {"signo mas y blancos", poner("FM_Nivel_OK_MAX_1", " +42 "), true, [](Tipo_Limites& e) { e.FM_Nivel_OK_MAX[1] = 42; }},
      {"sin claves DVB-T2", borrar("DVBT2_"), false, nullptr, "DVBT2_CN_KO_0"},
      {"sin DVBT2_MER_OK_3", borrar("DVBT2_MER_OK_3"), false, nullptr, "DVBT2_MER_OK_3"},
      {"fichero norteamericano", borrar("COFDM_VBER"), false, nullptr, "COFDM_VBER_KO_0"},
      {"12.5", poner("AnalogicoT_CN_OK_0", "12.5"), false, nullptr, "AnalogicoT_CN_OK_0"},
      {"valor vacio", poner("QPSK_VBER_KO_3", ""), false, nullptr, "QPSK_VBER_KO_3"},
      {"fuera de 32 bits", poner("DigitalT_CN_OK_1", "2147483648"), false, nullptr, "DigitalT_CN_OK_1"},
      {"sin analogico satelite del perfil 2", borrar("AnalogicoS_CN_OK_2"), false, nullptr, "AnalogicoS_CN_OK_2"},
  };
  const Tipo_Limites antes = Limites_Marcados(-7);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Claves_Seccion claves = Seccion_De(Juego_Limites::Europeo, fuente, Nombres_Fichero);
    c.danar(claves);
    carpeta.Escribir("perfiles.P7X", Texto_Ini(claves));
    Poner_Antes(antes);
    Guion.Limpiar();
    EXPECT_EQ(Cargar(Juego_Limites::Europeo, carpeta.Fichero("perfiles.P7X")), c.carga);
    if (c.carga) {
      Tipo_Limites esperado = Esperado(Juego_Limites::Europeo, fuente, antes);
      c.ajustar(esperado);
      EXPECT_EQ(Limites_Configuracion, esperado);
      EXPECT_TRUE(Guion.Llamadas().empty());
    } else {
      Error_Mostrado(std::string("Error\n[Limites] ") + c.fallida);
      Nada_Cambiado(antes);
    }
  }
}

// Settings without the section (no file, or one the start could not complete): they read as a
// first start writes them, names "Perfil 1" to "Perfil 4" too, every key named as taking its
// first-start value but those of the guarded blocks (which settings of an older version lack
// whole), and nothing is said by the read itself. A profile file without the section fails and
// changes nothing.
TEST_F(Carga_Limites, SinSeccionLosAjustesDanLoDeUnPrimerArranque) {
  ASSERT_TRUE(Completar_Limites_Ausentes());
  std::map<Juego_Limites, Limites_Y_Nombres> iniciales;
  for (Juego_Limites juego : {Juego_Limites::Europeo, Juego_Limites::USA})
    iniciales[juego] = Leer_Limites(juego, "0", Limites_Marcados(3)).leidos;
  const std::array<std::string, Num_Perfiles> perfiles{"Perfil 1", "Perfil 2", "Perfil 3", "Perfil 4"};
  for (Juego_Limites juego : {Juego_Limites::Europeo, Juego_Limites::USA}) {
    for (const char* contenido : {"", "[Idioma]\r\nIdioma=es\r\n"}) {
      SCOPED_TRACE(contenido);
      carpeta.Escribir("Configuracion.ini", contenido);
      Guion.Limpiar();
      const Resultado_Carga r = Leer_Limites(juego, "0", Limites_Marcados(3));
      EXPECT_FALSE(r.fallo);
      EXPECT_EQ(r.leidos.limites, iniciales[juego].limites);
      EXPECT_EQ(r.leidos.nombres, perfiles);
      // The names, and each key the load reads once (84 a European profile, 74 a North-American
      // one) outside the guarded blocks (CTB/CSO/HUM, and the European optical limits).
      ASSERT_EQ(r.reemplazadas.size(), 4u + 4u * (juego == Juego_Limites::USA ? 74u - 6u : 84u - 10u));
      EXPECT_EQ(r.reemplazadas.front(), "nombre_perfil_1");
      EXPECT_EQ(r.reemplazadas[4], "AnalogicoT_Nivel_KO_MIN_0");
      EXPECT_TRUE(Guion.Llamadas().empty());
      EXPECT_EQ(carpeta.Leer("Configuracion.ini"), contenido);
    }
    const Tipo_Limites antes = Limites_Marcados(3);
    // A North-American profile file says so, so that its load gets past the region key.
    carpeta.Escribir("perfiles.P7X", juego == Juego_Limites::USA ? "[Limites]\r\nZona=USA\r\n" : "[Idioma]\r\nIdioma=es\r\n");
    Zona_USA = juego == Juego_Limites::USA;
    Poner_Antes(antes);
    Guion.Limpiar();
    EXPECT_FALSE(Cargar(juego, carpeta.Fichero("perfiles.P7X")));
    Error_Mostrado(std::string(juego == Juego_Limites::USA ? "Error DOS" : "Error") + "\n[Limites] AnalogicoT_Nivel_KO_MIN_0");
    Nada_Cambiado(antes);
  }
}

// One damaged key of the settings takes its first-start value, that key alone, in a guarded
// block too (where a profile file's block takes its defaults), and is named once even where the
// North-American load reads it twice; a blank name takes "Perfil n".
TEST_F(Carga_Limites, UnaClaveDanadaDeLosAjustesTomaSuValorInicial) {
  ASSERT_TRUE(Completar_Limites_Ausentes());
  std::map<Juego_Limites, Tipo_Limites> iniciales;
  for (Juego_Limites juego : {Juego_Limites::Europeo, Juego_Limites::USA})
    iniciales[juego] = Leer_Limites(juego, "0", Limites_Marcados(3)).leidos.limites;
  const Tipo_Limites fuente = Limites_Muestra();
  struct Caso {
    Juego_Limites juego;
    const char* clave;
    const char* valor;  // nullptr: removed
    std::vector<T> tablas;  // the tables the key fills
  } casos[] = {
      {Juego_Limites::Europeo, "CTB_KO_2", nullptr, {T::CTB_KO}},
      {Juego_Limites::Europeo, "ATENUACION_OPTICA_OK_1", "-1.5", {T::ATENUACION_OPTICA_OK}},
      {Juego_Limites::Europeo, "QAM_MER_OK_2", "abc", {T::QAM_MER_OK}},
      {Juego_Limites::Europeo, "DigitalT_Potencia_OK_MIN_3", "", {T::DigitalT_Potencia_OK_MIN, T::DVBT2_Potencia_OK_MIN}},
      {Juego_Limites::USA, "COFDM_CN_OK_0", nullptr, {T::COFDM_CN_OK, T::ATSC_CN_OK, T::DVBT2_CN_OK}},
      {Juego_Limites::USA, "HUM_OK_3", "x", {T::HUM_OK}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.clave);
    Claves_Seccion claves = Seccion_De(c.juego, fuente, Nombres_Fichero);
    claves["nombre_perfil_2"] = " ";
    if (c.valor) {
      claves[c.clave] = c.valor;
    } else {
      claves.erase(c.clave);
    }
    Escribir_Configuracion(claves);
    const Tipo_Limites antes = Limites_Marcados(-7);
    const Resultado_Carga r = Leer_Limites(c.juego, "0", antes);
    EXPECT_FALSE(r.fallo);
    EXPECT_EQ(r.reemplazadas, (std::vector<std::string>{"nombre_perfil_2", c.clave}));
    std::array<std::string, Num_Perfiles> nombres = Nombres_Leidos;
    nombres[1] = "Perfil 2";
    EXPECT_EQ(r.leidos.nombres, nombres);
    Tipo_Limites esperado = Esperado(c.juego, fuente, antes);
    const auto [tabla, p] = *Tabla_De_Clave(c.clave);
    for (T t : c.tablas) esperado.Tabla(t)[p] = iniciales[c.juego].Tabla(tabla)[p];
    for (int t = 0; t < Num_Tablas_Limites; ++t)
      for (int q = 0; q < Num_Perfiles; ++q)
        EXPECT_EQ(r.leidos.limites.Tabla(t)[q], esperado.Tabla(t)[q]) << Raices_Limites[t] << q;
    EXPECT_TRUE(Guion.Llamadas().empty());
  }
}

// A settings file that cannot be read (the start has named it, and it is never written) loads
// what a first start would have written into it and then loaded: the built-in outlet profile,
// names "Perfil 1" to "Perfil 4", and no box. A profile file that cannot be read still fails.
TEST_F(Carga_Limites, AjustesIlegiblesCarganLoQueEscribiriaUnPrimerArranque) {
  Poner_Antes(Limites_Marcados(3));
  ASSERT_TRUE(Completar_Limites_Ausentes());
  ASSERT_TRUE(Cargar(Juego_Limites::Europeo, "0"));
  const Tipo_Limites europeo = Limites_Configuracion;
  ASSERT_TRUE(Cargar(Juego_Limites::USA, "0"));
  const Tipo_Limites norteamericano = Limites_Configuracion;

  const std::string ilegible = "[Limites]\rnombre_perfil_1=X\r";
  carpeta.Escribir("Configuracion.ini", ilegible);
  Poner_Antes(Limites_Marcados(3));
  Guion.Limpiar();
  EXPECT_TRUE(Cargar(Juego_Limites::Europeo, "0"));
  EXPECT_EQ(Limites_Configuracion, europeo);
  EXPECT_TRUE(Cargar(Juego_Limites::USA, "0"));
  EXPECT_EQ(Limites_Configuracion, norteamericano);
  EXPECT_EQ(Nombres_Perfiles, (std::array<std::string, Num_Perfiles>{"Perfil 1", "Perfil 2", "Perfil 3", "Perfil 4"}));
  EXPECT_TRUE(Guion.Llamadas().empty());
  EXPECT_EQ(carpeta.Leer("Configuracion.ini"), ilegible);

  carpeta.Escribir("perfiles.P7X", ilegible);
  EXPECT_FALSE(Cargar(Juego_Limites::Europeo, carpeta.Fichero("perfiles.P7X")));
  Error_Mostrado("Error\n" + carpeta.Fichero("perfiles.P7X"));
}

// "0" alone is the settings file; a path ending in 0 is a path like any other.
TEST_F(Carga_Limites, SoloElCeroEsLaConfiguracion) {
  const Tipo_Limites fuente = Limites_Muestra();
  Escribir_Configuracion(Seccion_De(Juego_Limites::Europeo, fuente, Nombres_Fichero));
  carpeta.Escribir("0", "");
  ASSERT_TRUE(Cargar(Juego_Limites::Europeo, "0"));
  Guion.Limpiar();
  EXPECT_FALSE(Cargar(Juego_Limites::Europeo, carpeta.Fichero("0")));
  EXPECT_FALSE(Cargar(Juego_Limites::Europeo, "00"));
  EXPECT_EQ(Limites_Configuracion.COFDM_MER_KO[1], fuente.COFDM_MER_KO[1]);
}

TEST_F(Carga_Limites, NombresRusos) {
  const std::string cirilico = "\xCF\xF0\xEE\xE1\xE0";  // Windows-1251
  const std::string entidades = Traduce_del_ruso(cirilico);
  const std::array<std::string, Num_Perfiles> nombres{entidades, "TOMA", "&#1055;", "Largo_de_mas_de_ocho"};
  for (Juego_Limites juego : {Juego_Limites::Europeo, Juego_Limites::USA}) {
    Claves_Seccion claves = Seccion_De(juego, Limites_Muestra(), nombres);
    Escribir_Configuracion(claves);
    for (const char* idioma : {"ru", "es"}) {
      SCOPED_TRACE(idioma);
      Codigo_Idioma = idioma;
      ASSERT_TRUE(Cargar(juego, "0"));
      bool decodifica = juego == Juego_Limites::Europeo && Codigo_Idioma == "ru";
      EXPECT_EQ(Nombres_Perfiles[0], decodifica ? cirilico : entidades);
      EXPECT_EQ(Nombres_Perfiles[2], decodifica ? "\xCF" : "&#1055;");
      EXPECT_EQ(Nombres_Perfiles[3], "Largo_de_mas_de_ocho");
    }
  }
}

// A North-American load reads its own keys, takes the ATSC and 8PSK C/N from the DVB-T and DVB-S
// C/N keys and derives the DVB-T2 tables; it never changes the optical tables, the DVB-T VBER and
// MER or set B.
TEST_F(Carga_Limites, NorteamericanoCargaYDeriva) {
  const Tipo_Limites fuente = Limites_Muestra();
  Escribir_Configuracion(Seccion_De(Juego_Limites::USA, fuente, Nombres_Fichero));
  Tipo_Limites antes = Limites_Marcados(-7);
  for (int p = 0; p < Num_Perfiles; ++p) antes.COFDM_VBER_OK[p] = 410 + p, antes.COFDM_MER_KO[p] = 200 + p;
  Poner_Antes(antes);
  Codigo_Idioma = "ru";
  ASSERT_TRUE(Cargar(Juego_Limites::USA, "0"));
  EXPECT_TRUE(Guion.Llamadas().empty());
  EXPECT_EQ(Limites_Configuracion, Esperado(Juego_Limites::USA, fuente, antes));
  EXPECT_EQ(Limites_Configuracion.DVBT2_LM_KO[1], 31);
  EXPECT_EQ(Limites_Configuracion.DVBT2_BCHBER_OK[2], 412);
  EXPECT_EQ(Limites_Configuracion.POTENCIA_OPTICA_OK[0], -7);
  EXPECT_EQ(Limites_Descargados, Limites_Marcados(-9));
  EXPECT_EQ(Nombres_Perfiles, Nombres_Leidos);
}

TEST_F(Carga_Limites, FicherosDanadosNorteamericanos) {
  const Tipo_Limites fuente = Limites_Muestra();
  const Tipo_Limites antes = Limites_Marcados(-7);
  {
    SCOPED_TRACE("sin CTB/CSO/HUM, como los exporta la version anterior");
    Claves_Seccion claves = Seccion_De(Juego_Limites::USA, fuente, Nombres_Fichero);
    std::erase_if(claves, [](const auto& kv) {
      return kv.first.starts_with("CTB") || kv.first.starts_with("CSO") || kv.first.starts_with("HUM");
    });
    claves["Zona"] = "USA";
    carpeta.Escribir("usa.P7X", Texto_Ini(claves));
    Zona_USA = true;
    Poner_Antes(antes);
    ASSERT_TRUE(Cargar(Juego_Limites::USA, carpeta.Fichero("usa.P7X")));
    for (int p = 0; p < Num_Perfiles; ++p) {
      EXPECT_EQ(Limites_Configuracion.CTB_OK[p], 520);
      EXPECT_EQ(Limites_Configuracion.HUM_KO[p], 120);
    }
    EXPECT_TRUE(Guion.Llamadas().empty());
  }
  {
    SCOPED_TRACE("fichero europeo con Zona, sin ATSC_SNR_OK_0");
    Claves_Seccion claves = Seccion_De(Juego_Limites::Europeo, fuente, Nombres_Fichero);
    claves["Zona"] = "USA";
    carpeta.Escribir("usa.P7X", Texto_Ini(claves));
    Poner_Antes(antes);
    Guion.Limpiar();
    EXPECT_FALSE(Cargar(Juego_Limites::USA, carpeta.Fichero("usa.P7X")));
    Error_Mostrado("Error DOS\n[Limites] ATSC_SNR_OK_0");
    Nada_Cambiado(antes);
  }
}

// A profile file must say by its "Zona" that it belongs to the set the flag selects; the settings
// file is never checked.
TEST_F(Carga_Limites, ZonaDeLosFicherosNorteamericanos) {
  const Tipo_Limites fuente = Limites_Muestra();
  struct {
    const char* zona;  // nullptr: no key
    bool zona_usa;
    bool carga;
  } casos[] = {
      {"USA", true, true},   {"usa", true, false},   {nullptr, true, false}, {"", true, false},
      {"USA", false, false}, {"usa", false, true},   {nullptr, false, true},
  };
  const Tipo_Limites antes = Limites_Marcados(-7);
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.zona ? c.zona : "(sin clave)") + (c.zona_usa ? " USA" : " Europa"));
    Claves_Seccion claves = Seccion_De(Juego_Limites::USA, fuente, Nombres_Fichero);
    if (c.zona) claves["Zona"] = c.zona;
    carpeta.Escribir("usa.P7X", Texto_Ini(claves));
    Escribir_Configuracion(claves);
    Zona_USA = c.zona_usa;
    Poner_Antes(antes);
    Guion.Limpiar();
    EXPECT_EQ(Cargar(Juego_Limites::USA, carpeta.Fichero("usa.P7X")), c.carga);
    if (c.carga) {
      EXPECT_TRUE(Guion.Llamadas().empty());
      EXPECT_EQ(Limites_Configuracion, Esperado(Juego_Limites::USA, fuente, antes));
    } else {
      ASSERT_EQ(Guion.Llamadas().size(), 1u);
      EXPECT_EQ(Guion.Ultima().tipo, Tipo_Dialogo::Mensaje);
      EXPECT_EQ(Guion.Ultima().texto, "Invalid file");
      Nada_Cambiado(antes);
    }
    Poner_Antes(antes);
    EXPECT_TRUE(Cargar(Juego_Limites::USA, "0"));
  }
}

}  // namespace
