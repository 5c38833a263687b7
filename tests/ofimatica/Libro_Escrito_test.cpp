#include <QBuffer>
#include <QImage>
#include <cstdio>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Error_Ofimatica.h"
#include "Libro_Escrito.h"
#include "Libro_Ficheros.h"
#include "Zip.h"

namespace {

using ::testing::HasSubstr;

std::string Png(int ancho, int alto) {
  QImage imagen(ancho, alto, QImage::Format_RGB32);
  imagen.fill(Qt::green);
  QByteArray bytes;
  QBuffer salida(&bytes);
  salida.open(QIODevice::WriteOnly);
  imagen.save(&salida, "PNG");
  return bytes.toStdString();
}

// A book with what the exports write, each large enough that the library's stream writes it in
// several buffers: 600 rows of numbers and repeated texts in 40 formats with merged areas, 300
// verdict pictures, and a chart sheet of two series over the rows. And what the writer asks the
// library for it besides the cells.
struct Libro_Pedido {
  Libro libro;
  Pedido_Xlsx pedido;

  Libro_Pedido() {
    auto datos = std::make_shared<Hoja>();
    datos->nombre = "Datos";
    for (int i = 1; i < 40; ++i) {
      Formato_Celda f;
      f.negrita = i % 2;
      f.fondo = 0x010101 * i;
      libro.formatos.push_back(f);
    }
    for (int f = 1; f <= 600; ++f) {
      const uint32_t formato = uint32_t(f % 40);
      datos->celdas[Clave_Celda(f, 1)] = Celda{Tipo_Valor::Numero, formato, 470 + f * 0.125, {}};
      datos->celdas[Clave_Celda(f, 2)] = Celda{Tipo_Valor::Numero, formato, f / 7.0, {}};
      datos->celdas[Clave_Celda(f, 3)] = Celda{Tipo_Valor::Numero, formato, f * 0.01 - 3, {}};
      datos->celdas[Clave_Celda(f, 4)] = Celda{Tipo_Valor::Texto, formato, 0, "Canal " + std::to_string(f % 60)};
    }
    for (int f = 1; f <= 600; f += 20) datos->Combinar({f, 6, f + 1, 7});
    const std::string png = Png(16, 16);
    for (int i = 0; i < 300; ++i) {
      Forma imagen;
      imagen.tipo = Tipo_Forma::Imagen;
      imagen.izquierda = 250;
      imagen.arriba = i * 15 + 2;
      imagen.ancho = imagen.alto = 10;
      imagen.png = png;
      imagen.ancho_px = imagen.alto_px = 16;
      datos->formas.push_back(imagen);
    }
    auto grafico = std::make_shared<Hoja>();
    grafico->es_grafico = true;
    grafico->nombre = "Grafico";
    grafico->grafico.hoja_fuente = datos;
    grafico->grafico.fuente = Rango_Celdas{1, 1, 600, 3};
    libro.hojas = {datos, grafico};
    libro.activa = datos;

    pedido.imagenes = 300;
    pedido.series = 2;
    for (int col : {2, 3}) {
      pedido.rangos.push_back({"Datos", {1, 1, 600, 1}});
      pedido.rangos.push_back({"Datos", {1, col, 600, col}});
    }
  }
};

// The package with a stretch of one part taken out: from the `n`-th `desde` on (from 1) up to the
// first `hasta` after it, as a lost buffer leaves it when the cut still gives well-formed XML.
std::string Sin_Tramo(const std::string& paquete, const std::string& parte, const std::string& desde, int n,
                      const std::string& hasta) {
  Lector_Zip zip = Lector_Zip::De_Memoria(paquete, "test");
  std::vector<Parte_Zip> partes;
  for (const auto& nombre : zip.Nombres()) partes.push_back({nombre, zip.Leer(nombre)});
  for (auto& p : partes) {
    if (p.nombre != parte) continue;
    size_t i = std::string::npos;
    for (int k = 0; k < n; ++k) i = p.bytes.find(desde, i + 1);
    const size_t j = i == std::string::npos ? i : p.bytes.find(hasta, i + desde.size());
    if (j == std::string::npos) return "";
    p.bytes.erase(i, j - i);
    return Empaquetar_Zip(partes);
  }
  return "";
}

TEST(Libro_Escrito, UnTramoPerdidoEnCualquierParteSeVe) {
  Libro_Pedido l;
  const std::string entero = Escribir_Xlsx(l.libro);
  EXPECT_NO_THROW(Comprobar_Libro_Escrito(l.libro, l.pedido, entero));

  struct {
    const char* caso;
    const char* parte;
    const char* desde;
    int n;
    const char* hasta;
    const char* queja;
  } casos[] = {
      {"rows gone", "xl/worksheets/sheet1.xml", "<row r=\"381\"", 1, "<row r=\"398\"", "cell A381 is missing"},
      {"a number spliced from two", "xl/worksheets/sheet1.xml", "25</v>", 30, "5</v>", "the sheet Datos: cell"},
      {"a merged area gone", "xl/worksheets/sheet1.xml", "<mergeCell ", 3, "<mergeCell ", "merged areas"},
      {"a text spliced from two", "xl/worksheets/sheet1.xml", "t=\"s\"><v>", 20, "t=\"s\"><v>",
       "cell D20 holds the text \"Canal 21\", not the text \"Canal 20\""},
      {"shared strings gone", "xl/sharedStrings.xml", "<si>", 10, "<si>", "shared string 59 is out of range"},
      {"the last shared strings gone", "xl/sharedStrings.xml", "<si>", 55, "</sst>", "shared string"},
      {"a sheet gone", "xl/workbook.xml", "<sheet ", 2, "</sheets>", "1 sheets, not 2"},
      {"pictures gone", "xl/drawings/drawing1.xml", "<xdr:twoCellAnchor", 40, "<xdr:twoCellAnchor", "pictures"},
      {"chart points gone", "xl/charts/chart1.xml", "<c:pt idx=\"100\">", 1, "<c:pt idx=\"140\">", "points"},
      {"a chart series gone", "xl/charts/chart1.xml", "<c:ser>", 2, "</c:lineChart>", "series"},
      {"a cell format gone", "xl/styles.xml", "<xf ", 12, "<xf ", "<cellXfs> holds"},
      {"a content type gone", "[Content_Types].xml", "<Override PartName=\"/xl/styles.xml\"", 1, "<Override", "styles.xml"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const std::string cortado = Sin_Tramo(entero, c.parte, c.desde, c.n, c.hasta);
    ASSERT_FALSE(cortado.empty());
    try {
      Comprobar_Libro_Escrito(l.libro, l.pedido, cortado);
      ADD_FAILURE() << "taken as whole";
    } catch (const Error_Ofimatica& e) {
      EXPECT_EQ(e.Clase(), Clase_Error::Fichero);
      EXPECT_THAT(e.what(), HasSubstr("the workbook was not written whole: "));
      EXPECT_THAT(e.what(), HasSubstr(c.queja));
    }
  }
}

// A whole workbook passes whatever its cells hold, also past the bounds of a file from outside:
// more merged areas in a sheet, a larger merged area and more cells than such a file may have.
TEST(Libro_Escrito, UnLibroEnteroPasaConCadaClaseDeValorYMasAllaDeLosLimitesDeFuera) {
  const double numeros[] = {0.1 + 0.2, -0.0, 1e300, -5e-324, 123456789012345678.0, 1.0 / 3, 2.5e-7, 1e16, 9007199254740993.0};
  for (double n : numeros) {
    char impreso[40];
    std::snprintf(impreso, sizeof impreso, "%.16G", n);
    EXPECT_EQ(Numero_Escrito(n), std::strtod(impreso, nullptr)) << impreso;
  }

  Libro libro;
  auto hoja = std::make_shared<Hoja>();
  hoja->nombre = "Valores";
  libro.formatos.push_back(Formato_Celda{.numero = "@"});
  int fila = 0;
  for (double n : numeros) hoja->celdas[Clave_Celda(++fila, 1)] = Celda{Tipo_Valor::Numero, 0, n, {}};
  const char* textos[] = {"\x01uno\tdos\ntres\rcuatro\x1f", "  al borde ", "", "_x0041_ literal", "a&b<c>\"d\"", "ñandú €"};
  for (const char* t : textos) hoja->celdas[Clave_Celda(++fila, 1)] = Celda{Tipo_Valor::Texto, 0, 0, t};
  hoja->celdas[Clave_Celda(++fila, 1)] = Celda{Tipo_Valor::Error, 0, 0, "#N/A"};
  hoja->celdas[Clave_Celda(++fila, 1)] = Celda{Tipo_Valor::Logico, 0, 2, {}};
  hoja->celdas[Clave_Celda(++fila, 1)] = Celda{Tipo_Valor::Logico, 0, 0, {}};
  hoja->celdas[Clave_Celda(++fila, 1)] = Celda{Tipo_Valor::Vacio, 1, 0, {}};
  hoja->celdas[Clave_Celda(++fila, 1)] = Celda{Tipo_Valor::Vacio, 0, 0, {}};
  // 2001 merged areas, one of them of 2^20 + 2 cells, blanks the writer writes one by one.
  for (int f = 1; f <= 4000; f += 2) hoja->Combinar({f, 3, f + 1, 3});
  hoja->Combinar({1, 5, (1 << 19) + 1, 6});
  hoja->celdas[Clave_Celda(1, 5)] = Celda{Tipo_Valor::Texto, 1, 0, "combinada"};
  libro.hojas.push_back(hoja);
  libro.activa = hoja;

  const std::string bytes = Escribir_Xlsx(libro);
  EXPECT_THROW(Leer_Xlsx_Bytes(bytes), Error_Ofimatica);  // past a file from outside's bounds
}

}  // namespace
