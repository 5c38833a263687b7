// The ten report templates the build makes: the tables, in their order, with the columns, rows and
// placeholders the certification report fills; and the same read by a reader written apart from
// the program.
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "Carpeta_Prueba.h"
#include "Word.h"
#include "Zip.h"
#include "Esperas_Prueba.h"

namespace {

// One expected cell of a template table, with its 1-based row and cell as the Word layer counts
// them and the exact text it must hold. An empty text means an empty cell.
struct Celda_Plan {
  int fila, celda;
  const char* texto;
};
// columnas and filas are the exact counts of the untouched template; celdas lists only the cells
// checked, not every cell.
struct Tabla_Plan {
  int columnas, filas;
  bool crece;  // gets columns: exactly two rows, a cell per column in each
  std::vector<Celda_Plan> celdas;
};

// H head-end, T/T2 terrestrial levels, F/F2 IF simulator, S/S2 satellite levels, B terrestrial BER,
// BM/BM2 terrestrial BER and MER, SB satellite BER, FO fibre; 2 = branches 5 to 8.
const std::map<std::string, Tabla_Plan> TABLAS = {
    {"H", {7, 2, false, {{2, 1, "{Tipo}"}, {2, 2, "{Canal}"}, {2, 3, "{Frec}"}, {2, 4, ""}, {2, 5, ""},
                         {2, 6, "{Nivel_IN}"}, {2, 7, "{Nivel_OUT}"}}}},
    {"T", {6, 2, true, {{1, 5, "{TitToma1}"}, {1, 6, "{TitToma2}"}, {2, 1, "{TipoToma}"}, {2, 2, "{CanalToma}"},
                        {2, 3, "{FrecToma}"}, {2, 4, ""}, {2, 5, "{Nivel_mejor}"}, {2, 6, "{Nivel_peor}"}}}},
    {"T2", {6, 2, true, {{1, 5, "{TitTomaN1}"}, {1, 6, "{TitTomaN2}"}, {2, 1, "{TipoTomaN}"}, {2, 2, "{CanalTomaN}"},
                         {2, 3, "{FrecTomaN}"}, {2, 4, ""}, {2, 5, "{Nivel_mejorN}"}, {2, 6, "{Nivel_peorN}"}}}},
    {"F", {4, 2, true, {{1, 3, "{TitFI1}"}, {1, 4, "{TitFI2}"}, {2, 1, "{FI}"}, {2, 2, "{Nivel_simul}"},
                        {2, 3, "{N_mejor}"}, {2, 4, "{N_peor}"}}}},
    {"F2", {4, 2, true, {{1, 3, "{TitFIN1}"}, {1, 4, "{TitFIN2}"}, {2, 1, "{FIN}"}, {2, 2, "{Nivel_simulN}"},
                         {2, 3, "{N_mejorN}"}, {2, 4, "{N_peorN}"}}}},
    {"S", {5, 2, true, {{1, 4, "{TitFI1}"}, {1, 5, "{TitFI2}"}, {2, 1, "{FI}"}, {2, 2, "{Nivel_entrada}"},
                        {2, 3, "{Nivel_salida}"}, {2, 4, "{N_mejor}"}, {2, 5, "{N_peor}"}}}},
    {"S2", {5, 2, true, {{1, 4, "{TitFIN1}"}, {1, 5, "{TitFIN2}"}, {2, 1, "{FIN}"}, {2, 2, "{Nivel_entradaN}"},
                         {2, 3, "{Nivel_salidaN}"}, {2, 4, "{N_mejorN}"}, {2, 5, "{N_peorN}"}}}},
    {"B", {2, 2, true, {{1, 2, "{TitBER1}"}, {2, 1, "{F_BER}"}, {2, 2, "{BER}"}}}},
    {"BM", {3, 2, true, {{1, 2, "{TitBER1}"}, {1, 3, "{TitMER1}"}, {2, 1, "{F_BER}"}, {2, 2, "{BER}"}, {2, 3, "{MER}"}}}},
    {"BM2", {3, 2, true, {{1, 2, "{TitBER1N}"}, {1, 3, "{TitMER1N}"}, {2, 1, "{F_BERN}"}, {2, 2, "{BERN}"},
                          {2, 3, "{MERN}"}}}},
    {"SB", {2, 2, true, {{1, 2, "{TitBER_Sat_1}"}, {2, 1, "{FrecSat}"}, {2, 2, "{BER_Sat}"}}}},
    {"FO", {7, 5, false, {{3, 1, "1310"}, {4, 1, "1490"}, {5, 1, "1550"}, {3, 4, ""}, {3, 7, ""}, {5, 7, ""}}}},
};

// One row per template file. tipo builds the path through Ruta_Plantilla, tablas holds TABLAS keys
// in the order the tables appear in the body, and titulo must occur somewhere in the body text.
const struct {
  const char* tipo;
  std::vector<const char*> tablas;
  const char* titulo;
} PLANTILLAS[] = {
    {"ICT_Ter", {"H", "T", "F", "B"}, "(ICT)"},
    {"ICT_Ter_2", {"H", "T", "T2", "F", "F2", "B"}, "(ICT)"},
    {"ICT_Sat", {"H", "T", "B", "S", "SB"}, "(ICT)"},
    {"ICT_Sat_2", {"H", "T", "T2", "B", "S", "S2", "SB"}, "(ICT)"},
    {"ICT2_Ter", {"H", "T", "F", "BM", "FO"}, "(ICT-2)"},
    {"ICT2_Ter_2", {"H", "T", "T2", "F", "F2", "BM", "BM2", "FO"}, "(ICT-2)"},
    {"ICT2_Sat", {"H", "T", "BM", "S", "SB", "FO"}, "(ICT-2)"},
    {"ICT2_Sat_2", {"H", "T", "T2", "BM", "BM2", "S", "S2", "SB", "FO"}, "(ICT-2)"},
    {"TDT", {"H", "T", "B", "S", "SB"}, "(TDT)"},
    {"TDT_2", {"H", "T", "T2", "B", "S", "S2", "SB"}, "(TDT)"},
};

// The macro is joined directly to "Plantilla_", so it must end with a path separator; "ICT_Ter"
// gives <folder>Plantilla_ICT_Ter.docx.
std::string Ruta_Plantilla(const char* tipo) { return std::string(QUELTO_CARPETA_PLANTILLAS) + "Plantilla_" + tipo + ".docx"; }

// Collects each brace-delimited piece with no brace inside. Because the pattern forbids inner
// braces, "{a{B}}" yields only "{B}". The result is a set, so a placeholder written twice counts
// once.
std::set<QString> Marcadores(const QString& texto) {
  static const QRegularExpression marcador(QStringLiteral("\\{[^{}]*\\}"));
  std::set<QString> r;
  for (auto m = marcador.globalMatch(texto); m.hasNext();) r.insert(m.next().captured());
  return r;
}

// Matches local names, so "sectPr" counts w:sectPr whatever its prefix. On an XML error atEnd()
// turns true, and the count read so far is returned.
int Cuantos(const std::string& xml, const char* elemento) {
  QXmlStreamReader x(QByteArray::fromStdString(xml));
  int n = 0;
  while (!x.atEnd())
    if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1StringView(elemento)) ++n;
  return n;
}

TEST(Plantillas, CadaPlantillaLlevaLasTablasYMarcadoresDelInforme) {
  for (const auto& p : PLANTILLAS) {
    SCOPED_TRACE(p.tipo);
    Word::Documento doc = Word::Abrir(Ruta_Plantilla(p.tipo));
    // An ASSERT in the test body returns from the whole test, so a wrong table count also stops
    // the remaining templates.
    ASSERT_EQ(doc.Numero_Tablas(), int(p.tablas.size()));
    std::set<QString> esperados = {"{Linea1}", "{Linea2}", "{Linea3}", "{Linea4}", "{Linea5}"};
    // The set comparison names a missing or extra placeholder; the string comparison on the next
    // line also fixes their order and puts each on its own header line.
    EXPECT_EQ(Marcadores(doc.Texto_Encabezado()), esperados);
    EXPECT_EQ(doc.Texto_Encabezado(), "{Linea1}\n{Linea2}\n{Linea3}\n{Linea4}\n{Linea5}");
    esperados.clear();
    for (size_t n = 0; n < p.tablas.size(); ++n) {
      SCOPED_TRACE(std::string("table ") + std::to_string(n + 1) + " " + p.tablas[n]);
      // at() throws on an unknown key, so a misspelt key in PLANTILLAS fails loudly instead of
      // checking an empty plan.
      const Tabla_Plan& plan = TABLAS.at(p.tablas[n]);
      Word::Tabla t = doc.Tabla(int(n + 1));
      EXPECT_EQ(t.Numero_Columnas(), plan.columnas);
      // The row loops below index rows directly, so a wrong count stops the test here.
      ASSERT_EQ(t.Numero_Filas(), plan.filas);
      // Rows 1 and 2 of the non-growing tables may merge cells, so they are not counted. For FO (5
      // rows) only rows 3, 4 and 5 must have 7 cells, and for H no row is counted.
      for (int f = 1; f <= plan.filas; ++f)
        if (plan.crece || f > 2) { EXPECT_EQ(t.Fila(f).Numero_Celdas(), plan.columnas) << "row " << f; }
      for (const auto& c : plan.celdas) {
        EXPECT_EQ(t.Fila(c.fila).Texto_Celda(c.celda), c.texto) << "row " << c.fila << ", cell " << c.celda;
        // Only texts starting with '{' are placeholders. Texts such as "" or "1310" are checked as
        // cell contents above but are not expected among the markers.
        if (*c.texto == '{') esperados.insert(c.texto);
      }
    }
    // Every placeholder of the body stands where the plan puts it, and no other is there.
    EXPECT_EQ(Marcadores(doc.Texto()), esperados);
    // "(ICT)" does not occur inside "(ICT-2)", so each template must carry its own title.
    EXPECT_TRUE(doc.Texto().contains(p.titulo));

    // One section with a default header and footer, no first page of its own; a footer of one
    // paragraph for the logo to hang from.
    Lector_Zip zip = Lector_Zip::De_Fichero(Ruta_Plantilla(p.tipo));
    // The raw part is read so that the section markup is counted as written, not as the layer
    // exposes it.
    std::string documento = zip.Leer("word/document.xml");
    // One sectPr means one section. No titlePg means no separate first page. Exactly one header
    // reference and one footer reference follow.
    EXPECT_EQ(Cuantos(documento, "sectPr"), 1);
    EXPECT_EQ(Cuantos(documento, "titlePg"), 0);
    EXPECT_EQ(Cuantos(documento, "headerReference"), 1);
    EXPECT_EQ(Cuantos(documento, "footerReference"), 1);
    // Counts elements named p in any namespace in the footer part, which must be exactly one.
    EXPECT_EQ(Cuantos(zip.Leer("word/footer1.xml"), "p"), 1);
  }
}

// ---------------------------------------------------------------------------------------------
// The independent reader

struct Lectura {
  // Each pair holds the column count a reader reports and the rows of cell texts. A row may hold
  // fewer cells than there are columns where cells merge.
  std::vector<std::pair<int, std::vector<std::vector<QString>>>> tablas;  // columns, rows of cell texts
  std::vector<QString> encabezado;
  // Keeps the whole JSON object, so the test can read keys the struct does not model: the
  // first-page flag, the footer and the footer images.
  QJsonObject resto;
};

// Tries the absolute path first, then "python3" from PATH. The first that imports docx and exits 0
// within Limite_Espera_Ms is used. A program that fails to start also fails the wait, and an empty
// result makes the test skip.
QString Python_Con_Docx() {
  for (const char* python : {"/usr/bin/python3", "python3"}) {
    QProcess p;
    p.start(python, {"-c", "import docx"});
    if (p.waitForFinished(Limite_Espera_Ms) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) return python;
  }
  return {};
}

// Runs the script QUELTO_LECTOR_DOCX on the file and parses its JSON. The checks are EXPECTs, so a
// failed run still returns, with an empty Lectura (missing keys read as empty arrays), and
// Comparar then reports the difference.
Lectura Leer_Aparte(const QString& python, const std::string& ruta) {
  QProcess p;
  p.start(python, {QUELTO_LECTOR_DOCX, QString::fromStdString(ruta)});
  EXPECT_TRUE(p.waitForFinished(Limite_Espera_Ms));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  QJsonObject o = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
  Lectura l;
  for (const auto& t : o["tablas"].toArray()) {
    std::vector<std::vector<QString>> filas;
    for (const auto& f : t.toObject()["filas"].toArray()) {
      filas.emplace_back();
      for (const auto& c : f.toArray()) filas.back().push_back(c.toString());
    }
    l.tablas.emplace_back(t.toObject()["columnas"].toInt(), std::move(filas));
  }
  for (const auto& e : o["encabezado"].toArray()) l.encabezado.push_back(e.toString());
  l.resto = o;
  return l;
}

// Builds the same shape through the Word layer, walking every table, row and cell by 1-based
// index, so both readings compare with ==.
Lectura Leer_Propio(const std::string& ruta) {
  Word::Documento doc = Word::Abrir(ruta);
  Lectura l;
  for (int n = 1; n <= doc.Numero_Tablas(); ++n) {
    Word::Tabla t = doc.Tabla(n);
    std::vector<std::vector<QString>> filas;
    for (int f = 1; f <= t.Numero_Filas(); ++f) {
      filas.emplace_back();
      Word::Fila fila = t.Fila(f);
      for (int c = 1; c <= fila.Numero_Celdas(); ++c) filas.back().push_back(fila.Texto_Celda(c));
    }
    l.tablas.emplace_back(t.Numero_Columnas(), std::move(filas));
  }
  // The layer joins header paragraphs with '\n', so splitting gives one entry per paragraph, as
  // the external reader lists them. An empty header still gives one empty entry.
  for (const auto& linea : doc.Texto_Encabezado().split(u'\n')) l.encabezado.push_back(linea);
  return l;
}

// The ASSERT returns only from Comparar, and the caller continues. Tables are compared one by one
// so that a failure names its table.
void Comparar(const Lectura& aparte, const Lectura& propia) {
  ASSERT_EQ(aparte.tablas.size(), propia.tablas.size());
  for (size_t n = 0; n < propia.tablas.size(); ++n) {
    SCOPED_TRACE("table " + std::to_string(n + 1));
    EXPECT_EQ(aparte.tablas[n].first, propia.tablas[n].first);
    EXPECT_EQ(aparte.tablas[n].second, propia.tablas[n].second);
  }
  EXPECT_EQ(aparte.encabezado, propia.encabezado);
}

TEST(Plantillas, UnLectorAjenoLeeLasPlantillasYUnInformeComoLaCapa) {
  QString python = Python_Con_Docx();
  if (python.isEmpty()) GTEST_SKIP() << "python3-docx is not installed: the templates are not read by another reader";

  for (const auto& p : PLANTILLAS) {
    SCOPED_TRACE(p.tipo);
    Lectura aparte = Leer_Aparte(python, Ruta_Plantilla(p.tipo));
    Comparar(aparte, Leer_Propio(Ruta_Plantilla(p.tipo)));
    // A missing key reads as false or as an empty array, so the footer check fails if the script
    // leaves the key out.
    EXPECT_FALSE(aparte.resto["primera_pagina_distinta"].toBool());
    EXPECT_EQ(aparte.resto["pie"].toArray().size(), 1);
  }

  // A report of eight branches with everything the layer does to a template.
  Carpeta_Prueba carpeta;
  // A 45×31 BMP; the checks at the end show it stored as a PNG drawn at 90×62 pt.
  QImage logo(45, 31, QImage::Format_RGB32);
  logo.fill(Qt::darkBlue);
  logo.save(QString::fromStdString(carpeta.Fichero("logo.bmp")), "BMP");
  const std::string informe = carpeta.Fichero("informe.docx");
  {
    // ICT2_Sat_2 holds nine tables (H, T, T2, BM, BM2, S, S2, SB, FO), so tables 2 and 3 are T and
    // T2 and table 9 is FO.
    Word::Documento doc = Word::Abrir(Ruta_Plantilla("ICT2_Sat_2"));
    doc.Reemplazar("{Tipo}", "Digital");
    doc.Reemplazar("{TitToma1}", "Mejor Toma\nR1");
    for (int t : {2, 3})
      for (int b = 3; b <= 8; ++b) doc.Tabla(t).Anhadir_Columna(QString("Peor Toma\nR%1").arg(b), "50.1");
    // Tables 1 to 8 get four rows each, and FO gets none. In T that makes 2 template rows plus 4,
    // so row index 5 holds r = 3. "A&B <n>" makes both readers undo XML escaping.
    for (int t = 1; t <= 8; ++t)
      for (int r = 0; r < 4; ++r) {
        Word::Fila f = doc.Tabla(t).Anhadir_Fila();
        f.Sombrear(r % 2 ? 0xFFFFFF : 0xC0C0C0);
        f.Escribir_Celda(1, QString("A&B <%1>").arg(r));
      }
    // Row 3 cell 4 of FO is one of the empty cells in its plan.
    doc.Tabla(9).Fila(3).Escribir_Celda(4, "0.5");
    doc.Reemplazar_Encabezado("{Linea1}", "Antenas García, S.L.");
    doc.Reemplazar_Encabezado("{Linea4}", "");
    // At 12700 EMU per point, 90 pt and 62 pt give the 1143000 and 787400 checked at the end.
    doc.Anhadir_Imagen_Pie(carpeta.Fichero("logo.bmp"), 0, -65, 90, 62);
    doc.Guardar(informe);
  }
  Lectura aparte = Leer_Aparte(python, informe);
  Comparar(aparte, Leer_Propio(informe));
  ASSERT_GE(aparte.tablas.size(), 2u);
  // tablas[1] is table 2, T, after its six added columns.
  EXPECT_EQ(aparte.tablas[1].first, 12);
  EXPECT_EQ(aparte.tablas[1].second[0][11], "Peor Toma\nR8");
  EXPECT_EQ(aparte.tablas[1].second[5][0], "A&B <3>");
  EXPECT_EQ(aparte.encabezado[0], "Antenas García, S.L.");
  QJsonArray imagenes = aparte.resto["imagenes_pie"].toArray();
  ASSERT_EQ(imagenes.size(), 1);
  QJsonObject imagen = imagenes[0].toObject();
  EXPECT_EQ(imagen["tipo"].toString(), "image/png");
  EXPECT_EQ(imagen["cx"].toInt(), 1143000);
  EXPECT_EQ(imagen["cy"].toInt(), 787400);
}

}  // namespace
