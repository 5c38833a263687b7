// The word-processor report over the real templates and document layer: the template and table
// numbers of every installation, the calls that fill the head-end table, the titles and columns
// of the branches, the BER tables, a whole report of every template saved and read back, every
// installation over its own template, and templates refused for what they lack or hold.
#include "Informe_Word.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Constructor_Docx.h"
#include "Zip.h"

namespace {

const std::string TV = "Televisi\xF3n Anal\xF3gica";

std::string Ruta(const std::string& plantilla) { return std::string(QUELTO_CARPETA_PLANTILLAS) + plantilla; }

std::string R(const char* texto, int b) { return texto + std::to_string(b); }

// A certification at its end, of any kind: rows whose texts name their list, row and branch
// ("M1_3" the best value of branch 3 in row 1, followed by a unit the outlet tables drop).
Datos_Certificacion Certificacion(int tipo, bool satelite, int n) {
  Datos_Certificacion d;
  d.Tipo_Informe_ICT = tipo;
  d.Hay_Satelite = satelite && tipo != 2;
  d.Num_Ramales = n;
  d.Hecho_Salida = d.Hecho_Mejor = true;
  d.Hay_FibraOptica = tipo == 0;
  std::vector<std::vector<std::string>> canales;
  if (tipo != 0)
    canales = {{TV, "E5 ", "175.25", "Nivel"}, {" ", "E5 ", "180.75", "V/A"}, {"Radio FM", "FM ", "98.00", "Radio FM"}};
  canales.push_back({"Digital", "C21 ", "474.00", "Potencia"});
  canales.push_back({" ", "C22 ", "482.00", "Potencia"});
  for (size_t r = 0; r < canales.size(); ++r) {
    std::vector<std::string> a = canales[r];
    a.insert(a.end(), {"6" + std::to_string(r) + ".0 dBuV", "8" + std::to_string(r) + ".0"});
    d.Lista_Amplis.push_back(a);
    std::vector<std::string> t = canales[r];
    for (const char* p : {"M", "P"})
      for (int b = 1; b <= n; ++b) t.push_back(p + std::to_string(r) + "_" + std::to_string(b) + " dBuV");
    d.Lista_NivelTomasTerrestre.push_back(t);
  }
  for (int r = 0; r < 2; ++r) {
    const std::string fr = r ? "482.00" : "474.00";
    std::vector<std::string> ber = {fr};
    for (int b = 1; b <= n; ++b) {
      ber.push_back("B" + std::to_string(r) + "_" + std::to_string(b));
      if (tipo == 0) ber.push_back("E" + std::to_string(r) + "_" + std::to_string(b));
    }
    d.Lista_BERTomasTerrestre.push_back(ber);
    std::vector<std::string> s = {r ? "1550.00" : "1200.00", "7" + std::to_string(r) + ".0"};
    if (d.Capa_Satelite()) s.push_back("9" + std::to_string(r) + ".0");
    for (const char* p : {"S", "Q"})
      for (int b = 1; b <= n; ++b) s.push_back(p + std::to_string(r) + "_" + std::to_string(b));
    d.Lista_NivelSatelite.push_back(s);
    if (d.Capa_Satelite()) {
      std::vector<std::string> bs = {s[0]};
      for (int b = 1; b <= n; ++b) bs.push_back("X" + std::to_string(r) + "_" + std::to_string(b));
      d.Lista_BERSatelite.push_back(bs);
    }
  }
  if (d.Hay_FibraOptica) {
    d.Lista_AtenuacionFO = Datos_Certificacion::Filas_Fibra(2);
    for (size_t i = 0; i < d.Lista_AtenuacionFO.size(); ++i) {
      d.Lista_AtenuacionFO[i][2] = "0." + std::to_string(i);
      d.Lista_AtenuacionFO[i][3] = "1." + std::to_string(i);
    }
  }
  return d;
}

// A certification whose guide left the lists empty but the head-end's first row; `fibra` with
// its vertical's rows not yet measured.
Datos_Certificacion Certificacion_Vacia(int tipo, bool satelite, int n, bool fibra) {
  Datos_Certificacion d;
  d.Tipo_Informe_ICT = tipo;
  d.Hay_Satelite = satelite && tipo != 2;
  d.Num_Ramales = n;
  d.Hay_FibraOptica = fibra;
  d.Lista_Amplis = {{"Digital", "C21 ", "474.00", "Potencia", "55.0", ""}};
  if (fibra) d.Lista_AtenuacionFO = Datos_Certificacion::Filas_Fibra(1);
  return d;
}

std::string Leer_Fichero(const std::string& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// The journal's lines of the calls on a table and its rows ("Tabla[2]...", "Fila[2,...").
std::vector<std::string> De_Tabla(const Diario_Llamadas& diario, int tabla) {
  const std::string t = "Tabla[" + std::to_string(tabla) + "]", f = "Fila[" + std::to_string(tabla) + ",";
  std::vector<std::string> r;
  for (const std::string& l : diario.Lineas())
    if (l.rfind(t, 0) == 0 || l.rfind(f, 0) == 0) r.push_back(l);
  return r;
}

// What a placeholder was replaced with, in the order of the calls.
std::vector<std::string> Reemplazos(const Diario_Llamadas& diario, const std::string& marcador) {
  std::vector<std::string> r;
  for (const Llamada& l : diario.Llamadas())
    if (l.miembro == "Reemplazar" && l.argumentos.at(0) == Argumento_Texto(marcador)) r.push_back(l.argumentos.at(1));
  return r;
}

struct Columna {
  int tabla;
  std::string titulo, valor;
  bool operator==(const Columna&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Columna& c) {
  return o << c.tabla << " [" << c.titulo << "] [" << c.valor << "]";
}
std::vector<Columna> Columnas(const Diario_Llamadas& diario) {
  std::vector<Columna> r;
  for (const Llamada& l : diario.Llamadas())
    if (l.miembro == "Anhadir_Columna")
      r.push_back({std::stoi(l.receptor.substr(6)), l.argumentos.at(0), l.argumentos.at(1)});
  return r;
}

}  // namespace

TEST(Informe_Word, PlantillaYNumerosDeTablaDeCadaInstalacion) {
  struct Caso {
    int tipo;
    bool satelite;
    int ramales;
    const char* plantilla;
  } casos[] = {
      {2, false, 1, "Plantilla_TDT.docx"},        {2, true, 4, "Plantilla_TDT.docx"},
      {2, false, 5, "Plantilla_TDT_2.docx"},      {1, false, 4, "Plantilla_ICT_Ter.docx"},
      {1, false, 5, "Plantilla_ICT_Ter_2.docx"},  {1, true, 2, "Plantilla_ICT_Sat.docx"},
      {1, true, 8, "Plantilla_ICT_Sat_2.docx"},   {0, false, 3, "Plantilla_ICT2_Ter.docx"},
      {0, false, 6, "Plantilla_ICT2_Ter_2.docx"}, {0, true, 4, "Plantilla_ICT2_Sat.docx"},
      {0, true, 7, "Plantilla_ICT2_Sat_2.docx"},
  };
  // The first row of each kind of table carries a placeholder of its own (the fibre table its
  // wavelengths in its third row).
  const std::map<Tabla_Informe, QString> marca = {
      {Tabla_Informe::Niveles, "{TitToma1}"},  {Tabla_Informe::Niveles_2, "{TitTomaN1}"},
      {Tabla_Informe::Satelite, "{TitFI1}"},   {Tabla_Informe::Satelite_2, "{TitFIN1}"},
      {Tabla_Informe::BER, "{TitBER1}"},       {Tabla_Informe::BER_2, "{TitBER1N}"},
      {Tabla_Informe::BER_Satelite, "{TitBER_Sat_1}"}, {Tabla_Informe::Fibra, "1310"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.plantilla);
    ASSERT_EQ(Plantilla_Informe(c.tipo, c.satelite, c.ramales), c.plantilla);
    const Word::Documento doc = Word::Abrir(Ruta(c.plantilla));
    std::set<int> usadas = {1};
    for (const auto& [que, texto] : marca) {
      SCOPED_TRACE(texto.toStdString());
      const int n = Numero_Tabla(que, c.tipo, c.satelite, c.ramales);
      QString hallado;
      for (int t = 1; t <= doc.Numero_Tablas(); ++t) {
        const Word::Tabla tabla = doc.Tabla(t);
        const int fila = que == Tabla_Informe::Fibra ? 3 : 1;
        if (fila > tabla.Numero_Filas()) continue;
        for (int k = 1; k <= tabla.Fila(fila).Numero_Celdas(); ++k)
          if (tabla.Fila(fila).Texto_Celda(k) == texto) hallado = QString::number(t);
      }
      EXPECT_EQ(n ? QString::number(n) : QString(), hallado);
      if (n) usadas.insert(n);
    }
    // Every table of the template is one the report fills.
    EXPECT_EQ(int(usadas.size()), doc.Numero_Tablas());
  }
}

TEST(Informe_Word, LaTablaDeCabeceraFilaAFila) {
  Datos_Certificacion d;
  d.Tipo_Informe_ICT = 1;
  d.Num_Ramales = 1;
  d.Lista_Amplis = {{TV, "E5 ", "175.25", "Nivel", "70.5 dBuV", "80.0"},
                    {" ", "E5 ", "180.75", "V/A", "12.0", "11.0"},
                    {" ", "E7 ", "189.25", "Nivel", "71.0", "81.0"},
                    {" ", "E7 ", "194.75", "V/A", "13.0", "12.0"},
                    {"Radio FM", "FM ", "98.00", "Radio FM", "60.0", ""},
                    {"Digital", "C21 ", "474.00", "Potencia", "55.0", "65.0"}};
  for (bool salida : {false, true}) {
    SCOPED_TRACE(salida ? "after the head-end output" : "before the head-end output");
    d.Hecho_Salida = salida;
    Diario_Llamadas diario;
    TInforme_Word informe(d, Word::Abrir(Ruta("Plantilla_ICT_Ter.docx"), {&diario, nullptr}));
    informe.Sustituir_Cabecera();
    informe.Tabla_Amplificadores();
    EXPECT_EQ(Reemplazos(diario, "{Tipo}"), std::vector<std::string>{"\"Televisión Analógica\""});
    EXPECT_EQ(Reemplazos(diario, "{Canal}"), std::vector<std::string>{"\"E5 \""});
    EXPECT_EQ(Reemplazos(diario, "{Frec}"), std::vector<std::string>{"\"175.25\""});
    EXPECT_EQ(Reemplazos(diario, "{Nivel_IN}"), std::vector<std::string>{"\"70.5\""});
    EXPECT_EQ(Reemplazos(diario, "{Nivel_OUT}"), std::vector<std::string>{salida ? "\"80.0\"" : "\" \""});
    auto s = [&](const char* t) { return std::string(salida ? t : " "); };
    const std::vector<std::string> esperadas = {
        // The first channel's V/A row, unshaded; then grey and white in turn, each level row
        // followed by its V/A row; cell 4 stays the template's; FM has no measurement.
        "Tabla[1].Anhadir_Fila() -> Fila[1,3]",
        "Fila[1,3].Escribir_Celda(1, \" \")", "Fila[1,3].Escribir_Celda(2, \"E5 \")",
        "Fila[1,3].Escribir_Celda(3, \"180.75\")", "Fila[1,3].Escribir_Celda(5, \"Pv-Ps\")",
        "Fila[1,3].Escribir_Celda(6, \"12.0\")", "Fila[1,3].Escribir_Celda(7, \"" + s("11.0") + "\")",
        "Tabla[1].Anhadir_Fila() -> Fila[1,4]", "Fila[1,4].Sombrear(12632256)",
        "Fila[1,4].Escribir_Celda(1, \" \")", "Fila[1,4].Escribir_Celda(2, \"E7 \")",
        "Fila[1,4].Escribir_Celda(3, \"189.25\")", "Fila[1,4].Escribir_Celda(5, \"Pv\")",
        "Fila[1,4].Escribir_Celda(6, \"71.0\")", "Fila[1,4].Escribir_Celda(7, \"" + s("81.0") + "\")",
        "Tabla[1].Anhadir_Fila() -> Fila[1,5]",
        "Fila[1,5].Escribir_Celda(1, \" \")", "Fila[1,5].Escribir_Celda(2, \"E7 \")",
        "Fila[1,5].Escribir_Celda(3, \"194.75\")", "Fila[1,5].Escribir_Celda(5, \"Pv-Ps\")",
        "Fila[1,5].Escribir_Celda(6, \"13.0\")", "Fila[1,5].Escribir_Celda(7, \"" + s("12.0") + "\")",
        "Tabla[1].Anhadir_Fila() -> Fila[1,6]", "Fila[1,6].Sombrear(16777215)",
        "Fila[1,6].Escribir_Celda(1, \"Radio FM\")", "Fila[1,6].Escribir_Celda(2, \"FM \")",
        "Fila[1,6].Escribir_Celda(3, \"98.00\")", "Fila[1,6].Escribir_Celda(6, \"60.0\")",
        "Fila[1,6].Escribir_Celda(7, \" \")",
        "Tabla[1].Anhadir_Fila() -> Fila[1,7]", "Fila[1,7].Sombrear(12632256)",
        "Fila[1,7].Escribir_Celda(1, \"Digital\")", "Fila[1,7].Escribir_Celda(2, \"C21 \")",
        "Fila[1,7].Escribir_Celda(3, \"474.00\")", "Fila[1,7].Escribir_Celda(5, \"Fc\")",
        "Fila[1,7].Escribir_Celda(6, \"55.0\")", "Fila[1,7].Escribir_Celda(7, \"" + s("65.0") + "\")",
    };
    EXPECT_EQ(De_Tabla(diario, 1), esperadas);
  }
  // An analogue level row without its V/A row is a failure of the report.
  d.Lista_Amplis.resize(3);
  TInforme_Word informe(d, Word::Abrir(Ruta("Plantilla_ICT_Ter.docx")));
  EXPECT_THROW(informe.Tabla_Amplificadores(), std::out_of_range);
}

TEST(Informe_Word, TitulosYColumnasDeLosRamales) {
  auto m = [](int b) { return "\"M0_" + std::to_string(b) + " dBuV\""; };
  auto p = [](int b) { return "\"P0_" + std::to_string(b) + " dBuV\""; };
  auto mejor = [&](int t, int b) { return Columna{t, "\"" + R("Mejor Toma\nR", b) + "\"", m(b)}; };
  auto peor = [&](int t, int b) { return Columna{t, "\"" + R("Peor Toma\nR", b) + "\"", p(b)}; };
  struct Caso {
    int ramales;
    std::vector<const char*> titulos;  // {TitToma1}, {TitToma2}, {TitTomaN1}, {TitTomaN2}
    std::string peor_n;                // {Nivel_peorN}
    std::vector<Columna> columnas;
  } casos[] = {
      {1, {"\"Mejor toma\"", "\"Peor toma\""}, "", {}},
      {2, {"\"Mejor Toma\nR1\"", "\"Mejor Toma\nR2\""}, "", {peor(2, 1), peor(2, 2)}},
      {5,
       {"\"Mejor Toma\nR1\"", "\"Mejor Toma\nR2\"", "\"Mejor Toma\nR5\"", "\"Peor Toma\nR5\""},
       p(5),
       {mejor(2, 3), mejor(2, 4), peor(2, 1), peor(2, 2), peor(2, 3), peor(2, 4)}},
      {6,
       {"\"Mejor Toma\nR1\"", "\"Mejor Toma\nR2\"", "\"Mejor Toma\nR5\"", "\"Mejor Toma\nR6\""},
       m(6),
       {mejor(2, 3), mejor(2, 4), peor(2, 1), peor(2, 2), peor(2, 3), peor(2, 4), peor(3, 5), peor(3, 6)}},
      {7,
       {"\"Mejor Toma\nR1\"", "\"Mejor Toma\nR2\"", "\"Mejor Toma\nR5\"", "\"Mejor Toma\nR6\""},
       m(6),
       {mejor(2, 3), mejor(2, 4), peor(2, 1), peor(2, 2), peor(2, 3), peor(2, 4), mejor(3, 7), peor(3, 5),
        peor(3, 6), peor(3, 7)}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE("N = " + std::to_string(c.ramales));
    const Datos_Certificacion d = Certificacion(1, false, c.ramales);
    Diario_Llamadas diario;
    TInforme_Word(d, Word::Abrir(Ruta(Plantilla_Informe(1, false, c.ramales)), {&diario, nullptr}))
        .Sustituir_Texto_Lista_Tomas();
    const char* marcadores[] = {"{TitToma1}", "{TitToma2}", "{TitTomaN1}", "{TitTomaN2}"};
    for (size_t i = 0; i < 4; ++i)
      EXPECT_EQ(Reemplazos(diario, marcadores[i]),
                i < c.titulos.size() ? std::vector<std::string>{c.titulos[i]} : std::vector<std::string>{})
          << marcadores[i];
    EXPECT_EQ(Reemplazos(diario, "{Nivel_mejor}"), std::vector<std::string>{m(1)});
    EXPECT_EQ(Reemplazos(diario, "{Nivel_peor}"), std::vector<std::string>{c.ramales == 1 ? p(1) : m(2)});
    EXPECT_EQ(Reemplazos(diario, "{Nivel_peorN}"),
              c.peor_n.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.peor_n});
    EXPECT_EQ(Columnas(diario), c.columnas);
  }
}

TEST(Informe_Word, ValoresDeLaPrimeraFilaYSuCampoDePrueba) {
  // A blank test field gives " " even when the value field holds a text; an empty value field
  // with a test field that is not blank takes the placeholder away; a list without a first-row
  // caption gets no columns.
  Datos_Certificacion d = Certificacion(0, false, 2);
  d.Lista_NivelTomasTerrestre[0][4] = " ";  // best(1), the test field of {FrecToma}
  d.Lista_NivelTomasTerrestre[0][1] = "";   // the channel, its own test field
  d.Lista_BERTomasTerrestre[0][1] = "  ";   // BER(1) blank: {BER} blank, {MER} still the MER
  d.Lista_NivelSatelite[0][0] = " ";
  Diario_Llamadas diario;
  TInforme_Word informe(d, Word::Abrir(Ruta("Plantilla_ICT2_Ter.docx"), {&diario, nullptr}));
  informe.Sustituir_Texto_Lista_Tomas();
  informe.Sustituir_Texto_Lista_FI();
  informe.Sustituir_Texto_Lista_BER();
  EXPECT_EQ(Reemplazos(diario, "{FrecToma}"), std::vector<std::string>{"\" \""});
  EXPECT_EQ(Reemplazos(diario, "{CanalToma}"), std::vector<std::string>{"\" \""});
  EXPECT_EQ(Reemplazos(diario, "{BER}"), std::vector<std::string>{"\" \""});
  EXPECT_EQ(Reemplazos(diario, "{MER}"), std::vector<std::string>{"\"E0_1\""});
  EXPECT_EQ(Reemplazos(diario, "{FI}"), std::vector<std::string>{"\" \""});
  EXPECT_EQ(Reemplazos(diario, "{N_mejor}"), std::vector<std::string>{"\"S0_1\""});
  for (const Columna& c : Columnas(diario)) EXPECT_NE(c.tabla, 3) << "the IF table got " << c;

  // A BER row too short for its MER: both of the pair blank, and the report goes on.
  d.Num_Ramales = 1;
  d.Lista_BERTomasTerrestre[0].resize(2);
  d.Lista_BERTomasTerrestre[0][1] = "B0_1";
  diario.Limpiar();
  TInforme_Word(d, Word::Abrir(Ruta("Plantilla_ICT2_Ter.docx"), {&diario, nullptr})).Sustituir_Texto_Lista_BER();
  EXPECT_EQ(Reemplazos(diario, "{BER}"), (std::vector<std::string>{"\"B0_1\"", "\" \""}));
  EXPECT_EQ(Reemplazos(diario, "{MER}"), std::vector<std::string>{"\" \""});
}

TEST(Informe_Word, TablasDeBERDeUnICT2DeSieteRamales) {
  for (bool satelite : {true, false}) {
    SCOPED_TRACE(satelite ? "satellite" : "IF simulator");
    const Datos_Certificacion d = Certificacion(0, satelite, 7);
    const Word::Documento doc = Word::Abrir(Ruta(Plantilla_Informe(0, satelite, 7)));
    TInforme_Word informe(d, doc);
    informe.Sustituir_Texto_Lista_BER();
    informe.Anhadir_Texto_Lista_BER();
    const int primera = satelite ? 4 : 6, segunda = satelite ? 5 : 7;
    const Word::Fila f = doc.Tabla(primera).Fila(3);
    ASSERT_EQ(f.Numero_Celdas(), 9);
    EXPECT_EQ(f.Texto_Celda(1), "482.00");
    for (int b = 1; b <= 4; ++b) {
      EXPECT_EQ(f.Texto_Celda(2 * b), QString::fromStdString("B1_" + std::to_string(b)));
      EXPECT_EQ(f.Texto_Celda(2 * b + 1), QString::fromStdString("E1_" + std::to_string(b)));
    }
    EXPECT_EQ(doc.Tabla(primera).Fila(1).Texto_Celda(8), "BER PeorToma R4");
    const Word::Fila g = doc.Tabla(segunda).Fila(3);
    ASSERT_EQ(g.Numero_Celdas(), 7);
    EXPECT_EQ(g.Texto_Celda(1), "482.00");
    for (int b = 5; b <= 7; ++b) {
      EXPECT_EQ(g.Texto_Celda(2 * (b - 5) + 2), QString::fromStdString("B1_" + std::to_string(b)));
      EXPECT_EQ(g.Texto_Celda(2 * (b - 5) + 3), QString::fromStdString("E1_" + std::to_string(b)));
    }
    EXPECT_EQ(doc.Tabla(segunda).Fila(2).Texto_Celda(2), "B0_5");
    EXPECT_EQ(doc.Tabla(segunda).Fila(1).Texto_Celda(4), "BER PeorToma R6");
    EXPECT_EQ(doc.Tabla(primera).Fila(3).Sombreado_Celda(1), 0xC0C0C0);
    EXPECT_EQ(doc.Tabla(segunda).Fila(3).Sombreado_Celda(1), 0xC0C0C0);
  }
}

TEST(Informe_Word, UnInformeCompletoDeCadaPlantilla) {
  QTemporaryDir carpeta;
  ASSERT_TRUE(carpeta.isValid());
  struct Caso {
    int tipo;
    bool satelite;
    int ramales;
  } casos[] = {{1, false, 1}, {1, false, 5}, {1, true, 3}, {1, true, 8}, {0, false, 4},
               {0, false, 6}, {0, true, 2}, {0, true, 7}, {2, false, 4}, {2, false, 5}};
  for (const Caso& c : casos) {
    const std::string plantilla = Plantilla_Informe(c.tipo, c.satelite, c.ramales);
    SCOPED_TRACE(plantilla + ", N = " + std::to_string(c.ramales));
    const Datos_Certificacion d = Certificacion(c.tipo, c.satelite, c.ramales);
    const std::string destino = carpeta.filePath(QString::fromStdString(plantilla)).toStdString();
    {
      const Word::Documento doc = Word::Abrir(Ruta(plantilla));
      Pie_Informe pie;
      pie.Lineas = {"Antenas Garc\xED" "a", "", "C/ Mayor 1", "", "Tel. 900"};
      TInforme_Word(d, doc).Rellenar(pie);
      doc.Guardar(destino);
    }
    const Word::Documento leido = Word::Abrir(destino);
    EXPECT_EQ(leido.Texto_Encabezado(), QString::fromUtf8("Antenas García\n\nC/ Mayor 1\n\nTel. 900"));
    EXPECT_FALSE(leido.Texto().contains('{')) << leido.Texto().toStdString();
    // Table 1: the first row from the placeholders, then the further rows.
    const Word::Tabla t1 = leido.Tabla(1);
    EXPECT_EQ(t1.Numero_Filas(), int(d.Lista_Amplis.size()) + 1);
    EXPECT_EQ(t1.Fila(2).Texto_Celda(1), c.tipo == 0 ? "Digital" : QString::fromUtf8("Televisión Analógica"));
    EXPECT_EQ(t1.Fila(2).Texto_Celda(6), "60.0");
    EXPECT_EQ(t1.Fila(3).Texto_Celda(5), c.tipo == 0 ? "Fc" : "Pv-Ps");
    EXPECT_EQ(t1.Fila(3).Texto_Celda(6), "61.0 dBuV");
    EXPECT_EQ(t1.Fila(3).Texto_Celda(7), "81.0");
    // The outlet table's last column: the worst outlet of its last branch.
    const int m = std::min(c.ramales, 4);
    const Word::Tabla t2 = leido.Tabla(2);
    const int ultima = t2.Numero_Columnas();
    EXPECT_EQ(ultima, 4 + 2 * m);
    EXPECT_EQ(t2.Fila(1).Texto_Celda(ultima),
              QString::fromStdString(m == 1 ? "Peor toma" : R("Peor Toma\nR", m)));
    EXPECT_EQ(t2.Fila(2).Texto_Celda(ultima), QString::fromStdString(R("P0_", m) + " dBuV"));
    EXPECT_EQ(t2.Fila(3).Texto_Celda(ultima), QString::fromStdString(R("P1_", m)));
    EXPECT_EQ(t2.Numero_Filas(), int(d.Lista_NivelTomasTerrestre.size()) + 1);
  }
}

TEST(Informe_Word, LineasDeLaEmpresaYLogo) {
  QTemporaryDir carpeta;
  ASSERT_TRUE(carpeta.isValid());
  const std::string logo = carpeta.filePath("ArchivoLOGO.BMP").toStdString();
  QImage dibujo(40, 30, QImage::Format_RGB32);
  dibujo.fill(Qt::blue);
  ASSERT_TRUE(dibujo.save(QString::fromStdString(logo), "BMP"));
  for (bool con_logo : {true, false}) {
    SCOPED_TRACE(con_logo ? "with a logo" : "without a logo file");
    Diario_Llamadas diario;
    const Word::Documento doc = Word::Abrir(Ruta("Plantilla_TDT.docx"), {&diario, nullptr});
    Pie_Informe pie;
    pie.Lineas = {"Antenas", "", "C/ Mayor 1", "", ""};
    pie.Logo = con_logo ? logo : carpeta.filePath("no.BMP").toStdString();
    TInforme_Word(Certificacion(2, false, 1), doc).Sustituir_Pie(pie);
    std::vector<std::string> esperadas;
    for (int n = 0; n < 5; ++n)
      esperadas.push_back("Documento[Plantilla_TDT.docx].Reemplazar_Encabezado(\"{Linea" + std::to_string(n + 1) +
                          "}\", \"" + pie.Lineas[size_t(n)] + "\") -> 1");
    if (con_logo)
      esperadas.push_back("Documento[Plantilla_TDT.docx].Anhadir_Imagen_Pie(\"" + logo + "\", 0, -65, 90, 62)");
    std::vector<std::string> lineas = diario.Lineas();
    lineas.erase(lineas.begin());  // the opening
    EXPECT_EQ(lineas, esperadas);
  }
}

// Every installation the report can be asked for, each over its own template, with full lists and
// with empty ones: every placeholder the report fills is found (no template is refused), and none
// is left in the report.
TEST(Informe_Word, CadaInstalacionSeRellenaEnteraSobreSuPlantilla) {
  Pie_Informe pie;
  pie.Lineas = {"Antenas", "", "C/ Mayor 1", "", ""};
  for (int tipo : {0, 1, 2})
    for (bool satelite : {false, true}) {
      if (tipo == 2 && satelite) continue;  // a TDT report ignores the setting
      for (int n = 1; n <= 8; ++n)
        for (bool fibra : {false, true}) {
          if (fibra && tipo != 0) continue;  // only ICT2 has a fibre part
          for (bool llenas : {true, false}) {
            SCOPED_TRACE(Plantilla_Informe(tipo, satelite, n) + ", N = " + std::to_string(n) + (fibra ? ", fibre" : "") +
                         (llenas ? ", full lists" : ", empty lists"));
            Datos_Certificacion d = llenas ? Certificacion(tipo, satelite, n) : Certificacion_Vacia(tipo, satelite, n, fibra);
            d.Hay_FibraOptica = fibra;
            const Word::Documento doc = Word::Abrir(Ruta(Plantilla_Informe(tipo, satelite, n)));
            try {
              TInforme_Word(d, doc).Rellenar(pie);
            } catch (const Error_Ofimatica& e) {
              ADD_FAILURE() << e.what();
              continue;
            }
            EXPECT_FALSE(doc.Texto().contains('{')) << doc.Texto().toStdString();
            EXPECT_FALSE(doc.Texto_Encabezado().contains('{')) << doc.Texto_Encabezado().toStdString();
          }
        }
    }
}

// A template whose company typed its letterhead over the page header's lines, or typed the tables'
// titles over their placeholders: the report is made, those texts as typed and every measurement
// in its place.
TEST(Informe_Word, UnTextoLibreQueLaPlantillaNoTieneNoCambiaNada) {
  QTemporaryDir carpeta;
  ASSERT_TRUE(carpeta.isValid());
  const std::string w = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";
  const std::vector<std::string> membrete = {"Antenas P\xC3\xA9rez S.L.", "C/ Sol 3, 28013 Madrid", "Tel. 910 000 000"};
  std::string cabecera = "<w:hdr " + w + ">";
  for (const std::string& l : membrete) cabecera += "<w:p><w:r><w:t>" + l + "</w:t></w:r></w:p>";
  cabecera += "</w:hdr>";
  // Every title placeholder of the main part typed over: "Titulo 1", "Titulo 2"...
  auto titulos_fijos = [](std::string xml, std::vector<std::string>& puestos) {
    for (size_t i = xml.find("{Tit"); i != std::string::npos; i = xml.find("{Tit", i)) {
      puestos.push_back("Titulo " + std::to_string(puestos.size() + 1));
      xml.replace(i, xml.find('}', i) + 1 - i, puestos.back());
    }
    return xml;
  };
  struct Caso {
    const char* nombre;
    int tipo;
    bool satelite;
    int ramales;
    bool con_membrete, titulos_fijos;
  } casos[] = {
      {"the letterhead typed over the header's lines", 0, true, 1, true, false},
      {"every title typed over, seven branches", 0, true, 7, false, true},
      {"a TDT template of both, five branches", 2, false, 5, true, true},
  };
  const std::string destino = carpeta.filePath("Informe.docx").toStdString();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const std::string nombre = Plantilla_Informe(c.tipo, c.satelite, c.ramales);
    const std::string plantilla = carpeta.filePath(QString::fromStdString(nombre)).toStdString();
    std::string paquete = Leer_Fichero(Ruta(nombre));
    std::vector<std::string> titulos;
    if (c.titulos_fijos)
      paquete = Con_Parte(paquete, "word/document.xml",
                          titulos_fijos(Lector_Zip::De_Memoria(paquete, "plantilla").Leer("word/document.xml"), titulos));
    if (c.con_membrete) paquete = Con_Parte(paquete, "word/header1.xml", cabecera);
    std::ofstream(plantilla, std::ios::binary | std::ios::trunc) << paquete;
    {
      const Word::Documento doc = Word::Abrir(plantilla);
      TInforme_Word(Certificacion(c.tipo, c.satelite, c.ramales), doc)
          .Rellenar(Pie_Informe{{"Antenas", "", "C/ Mayor 1", "", ""}, ""});
      doc.Guardar(destino);
    }
    const Word::Documento leido = Word::Abrir(destino);
    const QString texto = leido.Texto(), encabezado = leido.Texto_Encabezado();
    EXPECT_FALSE(texto.contains('{')) << texto.toStdString();
    EXPECT_EQ(encabezado, c.con_membrete ? QString::fromStdString(membrete[0] + "\n" + membrete[1] + "\n" + membrete[2])
                                         : QStringLiteral("Antenas\n\nC/ Mayor 1\n\n"));
    for (const std::string& t : titulos) EXPECT_TRUE(texto.contains(QString::fromStdString(t))) << t;
    if (c.titulos_fijos) {
      EXPECT_GE(titulos.size(), 9u);
    }
    // The measurements all went in: the head-end table's first row and the outlets' last column.
    EXPECT_EQ(leido.Tabla(1).Fila(2).Texto_Celda(3), c.tipo == 0 ? "474.00" : "175.25");
    const Word::Tabla t2 = leido.Tabla(2);
    EXPECT_EQ(t2.Fila(2).Texto_Celda(t2.Numero_Columnas()),
              QString::fromStdString(R("P0_", std::min(c.ramales, 4)) + " dBuV"));
  }
}

// A template that lacks a row or a cell's placeholder the report fills a measurement into, or holds
// a part that is not XML where the report never reads it (no logo goes into the footer), is refused
// with its part and why: no report is written.
TEST(Informe_Word, UnaPlantillaQueNoEstaEnteraSeRechazaConSuParte) {
  QTemporaryDir carpeta;
  ASSERT_TRUE(carpeta.isValid());
  const std::string plantilla = carpeta.filePath("Plantilla_ICT2_Sat.docx").toStdString();
  const std::string destino = carpeta.filePath("Informe.docx").toStdString();
  const std::string original = Leer_Fichero(Ruta("Plantilla_ICT2_Sat.docx"));
  Lector_Zip zip = Lector_Zip::De_Memoria(original, "plantilla");
  const std::string documento = zip.Leer("word/document.xml"), pie = zip.Leer("word/footer1.xml");
  std::string sin_ber = documento;
  sin_ber.erase(sin_ber.find("{BER}"), 5);
  // The footer cut short inside its paragraph, in a part only its relationship says is XML.
  const std::string pie_cortado = pie.substr(0, pie.find("</w:p>"));
  const size_t ultima_linea = size_t(std::count(pie_cortado.begin(), pie_cortado.end(), '\n')) + 1;
  const std::string w = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";
  struct Caso {
    const char* nombre;
    std::string paquete;
    Causa_Rechazo causa;
    std::string parte_rechazada, marcador;
    size_t linea;
  } casos[] = {
      {"the head-end table without its row of placeholders", Con_Parte(original, "word/document.xml", Sin_Fila(documento, 1, 2)),
       Causa_Rechazo::Sin_Marcador, "word/document.xml", "{Tipo}", 0},
      {"the outlet table without its row of placeholders", Con_Parte(original, "word/document.xml", Sin_Fila(documento, 2, 2)),
       Causa_Rechazo::Sin_Marcador, "word/document.xml", "{TipoToma}", 0},
      {"the satellite BER table without its row of placeholders",
       Con_Parte(original, "word/document.xml", Sin_Fila(documento, 5, 2)), Causa_Rechazo::Sin_Marcador,
       "word/document.xml", "{FrecSat}", 0},
      {"the BER table's cell without its placeholder", Con_Parte(original, "word/document.xml", sin_ber),
       Causa_Rechazo::Sin_Marcador, "word/document.xml", "{BER}", 0},
      {"the page footer not well-formed", Con_Parte(original, "word/footer1.xml", "<w:ftr " + w + ">\n<w:p>\n</w:ftr>"),
       Causa_Rechazo::Mal_Formado, "word/footer1.xml", "", 3},
      {"the page footer in word/footer1.ftr, typed as octets, cut short", Con_Pie_Movido(original, "word/footer1.ftr", pie_cortado),
       Causa_Rechazo::Mal_Formado, "word/footer1.ftr", "", ultima_linea},
      // Two ways a footer cut short went into a report: a whole twin whose name differs only in
      // case, checked in its place; its relationship's type in capitals, which no list of types
      // matched, while a word processor reads it through the section's reference to its id.
      {"the page footer in word/footer1.ftr cut short, a whole twin named word/Footer1.ftr before it",
       Con_Parte_Delante(Con_Pie_Movido(original, "word/footer1.ftr", pie_cortado), "word/footer1.ftr",
                         "word/Footer1.ftr", pie),
       Causa_Rechazo::Nombre_Repetido, "word/footer1.ftr", "", 0},
      {"the page footer in word/footer1.ftr cut short, its relationship's type spelled .../Footer",
       Con_Tipo_Pie(Con_Pie_Movido(original, "word/footer1.ftr", pie_cortado), "Footer"), Causa_Rechazo::Mal_Formado,
       "word/footer1.ftr", "", ultima_linea},
      // A report copies every part the template holds by its packed size: parts whose stated data
      // run on over the later ones would each carry the padding into the report.
      {"a hundred empty parts whose data run on over the later parts and 2 MB of padding",
       Con_Partes_Solapadas(original, 100, 2 << 20), Causa_Rechazo::Danado, "word/vacia0.bin", "", 0},
      {"the styles not well-formed", Con_Parte(original, "word/styles.xml", "<w:styles " + w + "><w:style>"),
       Causa_Rechazo::Mal_Formado, "word/styles.xml", "", 1},
      {"the settings with a document type", Con_Parte(original, "word/settings.xml", "<!DOCTYPE s>\n<w:settings " + w + "/>"),
       Causa_Rechazo::Dtd, "word/settings.xml", "", 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    std::ofstream(plantilla, std::ios::binary | std::ios::trunc) << c.paquete;
    try {
      const Word::Documento doc = Word::Abrir(plantilla);
      TInforme_Word(Certificacion(0, true, 1), doc).Rellenar(Pie_Informe{{"Antenas", "", "C/ Mayor 1", "", ""}, ""});
      doc.Guardar(destino);
      ADD_FAILURE() << "the template was not refused";
    } catch (const Error_Ofimatica& e) {
      EXPECT_EQ(e.Clase(), Clase_Error::Formato) << e.what();
      EXPECT_EQ(e.Rechazo().causa, c.causa) << e.what();
      EXPECT_EQ(e.Rechazo().fichero, plantilla);
      EXPECT_EQ(e.Rechazo().parte, c.parte_rechazada);
      EXPECT_EQ(e.Rechazo().marcador, c.marcador);
      EXPECT_EQ(e.Rechazo().linea, c.linea);
    }
    EXPECT_FALSE(std::filesystem::exists(destino));
  }
}
