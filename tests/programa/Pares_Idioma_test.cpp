// The reading of look-up pairs from the sources and the language file written from them.
#include <gtest/gtest.h>

#include "Fichero_Ini.h"
#include "Pares_Idioma.h"

#include <QTemporaryDir>
#include <fstream>

namespace {

std::vector<std::pair<std::string, std::string>> Pares(const std::string& fuente) {
  std::vector<std::pair<std::string, std::string>> r;
  for (const Par_Idioma& p : Pares_De_Fuente(fuente)) r.emplace_back(p.espanol, p.con_ingles ? p.ingles : "<var>");
  return r;
}

}  // namespace

TEST(Pares_Idioma, LiteralesComoLosLeeElCompilador) {
  EXPECT_EQ(Decodificar_Literal(R"(Sat\xE9)"), "Sat\xE9");
  EXPECT_EQ(Decodificar_Literal(R"(a\"b\\c\n\101)"), "a\"b\\c\nA");
  // Joined literals, comments and line breaks between them, escapes that stop at the joint.
  EXPECT_EQ(Pares("x = T(\"Sat\\xE9\"\"lite\", /* c */ \"Satellite\");"),
            (std::vector<std::pair<std::string, std::string>>{{"Sat\xE9lite", "Satellite"}}));
}

TEST(Pares_Idioma, CadaFormaDeBusqueda) {
  struct Caso {
    const char* nombre;
    const char* fuente;
    std::vector<std::pair<std::string, std::string>> pares;
  } casos[] = {
      {"call", "a = Texto_Idioma(\"Abrir\", \"Open\");", {{"Abrir", "Open"}}},
      {"wrapper", "b->setText(T(\"Guardar\",\n    \"Save\"));", {{"Guardar", "Save"}}},
      {"table row with a control", "{\"Label9\", \"Marcador\", \"Marker\"},", {{"Marcador", "Marker"}}},
      {"table row with a column", "{\"Lista\", 1, \"Nombre\", \"Name\"}", {{"Nombre", "Name"}}},
      {"English from a variable", "p.Niv = Texto_Idioma(\"Niv.\", p.Niv);", {{"Niv.", "<var>"}}},
      {"two rows", "{{\"S\xED\", \"Yes\"}, {\"No\", \"No\"}}", {{"S\xED", "Yes"}, {"No", "No"}}},
      {"lone literal", "Leer(\"Idioma\"); x = f(\"uno\") + \"dos\";", {}},
      {"comment and preprocessor", "#include \"Idioma.h\"\n// T(\"a\", \"b\")\n/* T(\"c\", \"d\") */", {}},
      {"character literal", "f('\"', \"x\", 'y');", {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(Pares(c.fuente), c.pares);
  }
  // A lambda wrapper whose Spanish parameter comes second, and its English default in a variable.
  EXPECT_EQ(Pares("auto buscar = [](std::string& texto, const char* espanol) { texto = f(espanol, texto); };\n"
                  "buscar(t.Copiar, \"Copiar\");"),
            (std::vector<std::pair<std::string, std::string>>{{"Copiar", "<var>"}}));
  // A wrapper declared in another file (a header) counts where it is called.
  const auto envoltorios = Envoltorios_De_Fuente("std::string Texto_Editor(Juego j, const char* espanol, const char* ingles);");
  EXPECT_EQ(envoltorios, (std::map<std::string, size_t>{{"Texto_Editor", 1}}));
  const std::string llamada = "x = Texto_Editor(juego, \"m\xE1s info\", ingles);";
  EXPECT_FALSE(Tiene_Busquedas(llamada));
  EXPECT_TRUE(Tiene_Busquedas(llamada, envoltorios));
  ASSERT_EQ(Pares_De_Fuente(llamada, envoltorios).size(), 1u);
  EXPECT_EQ(Pares_De_Fuente(llamada, envoltorios)[0].espanol, "m\xE1s info");
  EXPECT_TRUE(Tiene_Busquedas("QString T(const char* espanol, const char* ingles);"));
  EXPECT_TRUE(Tiene_Busquedas("x = Texto_Idioma(a, b);"));
  EXPECT_FALSE(Tiene_Busquedas("x = Leer_Texto(\"A\", \"B\", \"\");"));
}

// What the reader gives back from the written file is each pair's own text, for "es" and "en".
TEST(Pares_Idioma, ElFicheroDevuelveCadaTextoEntero) {
  const std::vector<Par_Idioma> pares = {
      {"Abrir", "Open"},
      {"Nivel ", " Level"},                   // blanks at the ends
      {"\"Entre comillas\"", "'Quoted'"},     // quotes around the whole text
      {"Pulse Update", "Press \"Update\""},
      {"Minimizar todas", "Minimize all"},    // one Spanish text, two English ones
      {"Minimizar todas", "Minimise all"},
      {"Niv.", "", false},
      {"Con\nsalto", "With\nbreak"},           // the form cannot carry it
  };
  std::vector<std::string> omitidos;
  const std::string texto = Escribir_Idioma(pares, &omitidos, {"ABOUT-CAPTION"});
  EXPECT_EQ(omitidos, std::vector<std::string>{"Con\nsalto"});
  QTemporaryDir carpeta;
  const std::string ruta = carpeta.path().toStdString() + "/Idioma.ini";
  std::ofstream(ruta, std::ios::binary) << texto;
  const Fichero_Ini ini(ruta);
  for (size_t i = 0; i + 1 < pares.size(); ++i) {
    const Par_Idioma& p = pares[i];
    SCOPED_TRACE(p.espanol);
    EXPECT_EQ(ini.Leer_Texto(p.espanol, "es", "<none>"), p.espanol);
    const bool propio = p.con_ingles && p.espanol != "Minimizar todas";
    EXPECT_EQ(ini.Leer_Texto(p.espanol, "en", p.ingles + "<default>"), propio ? p.ingles : p.ingles + "<default>");
  }
}
