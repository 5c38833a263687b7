// The printed data-log report drawn on the recording canvas: the page record against known
// numbers, the page furniture, the page head of each log, page breaks, the channel block and the
// outlet rows with their grids, fonts and verdict pictures; and one job through the print dialog
// into a PDF file read back with poppler's tools.
#include <QDate>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>
#include <cstdlib>

#include "Coste_Lectura.h"
#include "Decodificador_DataLogs.h"
#include "Entorno_DataLogs.h"
#include "Impresion_DataLogs.h"
#include "Impresora_Qt.h"
#include "Lienzo_Grabado.h"
#include "Logo_Impreso.h"
#include "Pagina_Impresion.h"
#include "Reimpresion_Disco_Lleno.h"
#include "Salida_Poppler.h"
#include "Tablas_DataLogs.h"

using namespace prueba_datalogs;

namespace {

// The page records of three printers as numbers worked out beforehand, so that a change to any
// formula shows. At 600 dpi a millimetre is 23.645 pixels and an offset of 100 pixels, 4.2 mm,
// counts as 5; at 300 dpi an offset of 118 pixels, 9.99 mm, counts as 10.
const struct {
  Dispositivo_Grabado dispositivo;
  Tipo_Pagina_Impresion pagina;
} Paginas_Conocidas[] = {
    {{600, 600, 100, 100, 4760, 6814},
     {.Alto_Pagina = 6814, .Ancho_Pagina = 4760,
      .Mm_X = 23.64532f, .Mm_Y = 23.64532f,
      .Ancho_Util = 4707.7095f, .Alto_Util = 6714.419f,
      .Offset_X = 5.f, .Offset_Y = 5.f,
      .Borde_Derecho = 4712.7095f, .Borde_Inferior = 6719.419f,
      .Borde_Izquierdo = 52.29064f, .Borde_Superior = 52.29064f,
      .Logo_Derecha = 941.5419f, .Logo_Abajo = 655.5793f,
      .Empresa_Izquierda = 965.1872f, .Empresa_Arriba = 75.93596f,
      .Empresa_Derecha = 4689.064f, .Empresa_Abajo = 655.5793f,
      .Linea_Pie = 6624.838f, .Linea_Cabecera = 679.2246f,
      .Pie_Texto_Y = 6648.4834f, .Pie_Fecha_X = 75.93596f,
      .Pie_Pagina_X = 4006,
      .Pie_Imagen_Izquierda = 2084.4336f, .Pie_Imagen_Arriba = 6639.838f,
      .Pie_Imagen_Derecha = 2675.5667f, .Pie_Imagen_Abajo = 6781.71f}},
    {{300, 300, 50, 50, 2380, 3407},
     {.Alto_Pagina = 3407, .Ancho_Pagina = 2380,
      .Mm_X = 11.82266f, .Mm_Y = 11.82266f,
      .Ancho_Util = 2351.3547f, .Alto_Util = 3354.7095f,
      .Offset_X = 5.f, .Offset_Y = 5.f,
      .Borde_Derecho = 2356.3547f, .Borde_Inferior = 3359.7095f,
      .Borde_Izquierdo = 28.64532f, .Borde_Superior = 28.64532f,
      .Logo_Derecha = 470.27094f, .Logo_Abajo = 325.68967f,
      .Empresa_Izquierda = 482.0936f, .Empresa_Arriba = 40.46798f,
      .Empresa_Derecha = 2344.532f, .Empresa_Abajo = 325.68967f,
      .Linea_Pie = 3312.419f, .Linea_Cabecera = 337.51233f,
      .Pie_Texto_Y = 3324.2417f, .Pie_Fecha_X = 40.46798f,
      .Pie_Pagina_X = 2003,
      .Pie_Imagen_Izquierda = 1042.2168f, .Pie_Imagen_Arriba = 3327.419f,
      .Pie_Imagen_Derecha = 1337.7833f, .Pie_Imagen_Abajo = 3398.355f}},
    {{600, 300, 0, 118, 4800, 3300},
     {.Alto_Pagina = 3300, .Ancho_Pagina = 4800,
      .Mm_X = 23.64532f, .Mm_Y = 11.82266f,
      .Ancho_Util = 4752.7095f, .Alto_Util = 3242.7095f,
      .Offset_X = 0.f, .Offset_Y = 10.f,
      .Borde_Derecho = 4752.7095f, .Borde_Inferior = 3252.7095f,
      .Borde_Izquierdo = 47.29064f, .Borde_Superior = 33.64532f,
      .Logo_Derecha = 950.5419f, .Logo_Abajo = 665.37933f,
      .Empresa_Izquierda = 974.1872f, .Empresa_Arriba = 45.46798f,
      .Empresa_Derecha = 4729.064f, .Empresa_Abajo = 665.37933f,
      .Linea_Pie = 3205.419f, .Linea_Cabecera = 677.20197f,
      .Pie_Texto_Y = 3217.2417f, .Pie_Fecha_X = 70.93596f,
      .Pie_Pagina_X = 4039,
      .Pie_Imagen_Izquierda = 2104.4336f, .Pie_Imagen_Arriba = 3220.419f,
      .Pie_Imagen_Derecha = 2695.5667f, .Pie_Imagen_Abajo = 3291.355f}}
};

// The known page record of one of those printers.
Tipo_Pagina_Impresion Pagina_Esperada(const Dispositivo_Grabado& d) {
  for (const auto& [c, pagina] : Paginas_Conocidas)
    if (c.Ppp_X == d.Ppp_X && c.Ppp_Y == d.Ppp_Y && c.Desplazamiento_X == d.Desplazamiento_X &&
        c.Desplazamiento_Y == d.Desplazamiento_Y && c.Ancho == d.Ancho && c.Alto == d.Alto)
      return pagina;
  ADD_FAILURE() << "no known page record for this printer";
  return {};
}

void Comparar(const Tipo_Pagina_Impresion& a, const Tipo_Pagina_Impresion& e) {
  EXPECT_EQ(a.Alto_Pagina, e.Alto_Pagina);
  EXPECT_EQ(a.Ancho_Pagina, e.Ancho_Pagina);
  const std::pair<const char*, std::pair<float, float>> reales[] = {
      {"Mm_X", {a.Mm_X, e.Mm_X}}, {"Mm_Y", {a.Mm_Y, e.Mm_Y}},
      {"Ancho_Util", {a.Ancho_Util, e.Ancho_Util}}, {"Alto_Util", {a.Alto_Util, e.Alto_Util}},
      {"Offset_X", {a.Offset_X, e.Offset_X}}, {"Offset_Y", {a.Offset_Y, e.Offset_Y}},
      {"Borde_Derecho", {a.Borde_Derecho, e.Borde_Derecho}},
      {"Borde_Inferior", {a.Borde_Inferior, e.Borde_Inferior}},
      {"Borde_Izquierdo", {a.Borde_Izquierdo, e.Borde_Izquierdo}},
      {"Borde_Superior", {a.Borde_Superior, e.Borde_Superior}},
      {"Logo_Derecha", {a.Logo_Derecha, e.Logo_Derecha}}, {"Logo_Abajo", {a.Logo_Abajo, e.Logo_Abajo}},
      {"Empresa_Izquierda", {a.Empresa_Izquierda, e.Empresa_Izquierda}},
      {"Empresa_Arriba", {a.Empresa_Arriba, e.Empresa_Arriba}},
      {"Empresa_Derecha", {a.Empresa_Derecha, e.Empresa_Derecha}},
      {"Empresa_Abajo", {a.Empresa_Abajo, e.Empresa_Abajo}}, {"Linea_Pie", {a.Linea_Pie, e.Linea_Pie}},
      {"Linea_Cabecera", {a.Linea_Cabecera, e.Linea_Cabecera}},
      {"Pie_Texto_Y", {a.Pie_Texto_Y, e.Pie_Texto_Y}}, {"Pie_Fecha_X", {a.Pie_Fecha_X, e.Pie_Fecha_X}},
      {"Pie_Imagen_Izquierda", {a.Pie_Imagen_Izquierda, e.Pie_Imagen_Izquierda}},
      {"Pie_Imagen_Arriba", {a.Pie_Imagen_Arriba, e.Pie_Imagen_Arriba}},
      {"Pie_Imagen_Derecha", {a.Pie_Imagen_Derecha, e.Pie_Imagen_Derecha}},
      {"Pie_Imagen_Abajo", {a.Pie_Imagen_Abajo, e.Pie_Imagen_Abajo}}};
  for (const auto& [nombre, par] : reales) EXPECT_FLOAT_EQ(par.first, par.second) << nombre;
  EXPECT_EQ(a.Pie_Pagina_X, e.Pie_Pagina_X);
}

int T(double v) { return int(v); }

// An outlet of one FM channel at that level (tenths of dBuV).
Toma_Log_Prueba Toma_FM(const std::string& nombre, uint16_t nivel) {
  return {nombre, {nivel}, {0x0C19, 0x0D12, 0x052D}, 0, 0};
}

std::vector<Toma_Log_Prueba> Muchas_Tomas(const std::string& prefijo, int n) {
  std::vector<Toma_Log_Prueba> tomas;
  for (int i = 0; i < n; ++i) tomas.push_back(Toma_FM(prefijo + std::to_string(i + 1), uint16_t(500 + i)));
  return tomas;
}

}  // namespace

TEST(Pagina_Impresion, El_Registro_Sale_De_Las_Capacidades_Del_Dispositivo) {
  for (const auto& [d, esperada] : Paginas_Conocidas) {
    SCOPED_TRACE(testing::Message() << d.Ppp_X << "x" << d.Ppp_Y << " dpi, offsets " << d.Desplazamiento_X
                                    << "," << d.Desplazamiento_Y);
    Lienzo_Grabado lienzo(d);
    Comparar(Calcular_Pagina_Impresion(lienzo), esperada);
  }
  // The offsets count as whole millimetres used as pixels.
  Lienzo_Grabado lienzo;
  const Tipo_Pagina_Impresion p = Calcular_Pagina_Impresion(lienzo);
  EXPECT_EQ(p.Offset_X, 5.f);
  EXPECT_EQ(p.Pie_Pagina_X, 4006);
}

// The pictures a page draws from files (the logo, the verdict pictures) are read as every file is:
// a FIFO, a device or a file of 3 GiB gives no picture, at once and without a byte read (in a
// child process the test waits for, so that a reader that blocked fails the test at its time-out).
TEST(Pagina_Impresion, Una_Imagen_Que_No_Es_Un_Fichero_Se_Deja_Sin_Leerla) {
  QTemporaryDir temporal;
  ASSERT_TRUE(temporal.isValid());
  for (const Fichero_Trampa& trampa : Ficheros_Trampa(temporal.path().toStdString() + "/", "logo.bmp")) {
    SCOPED_TRACE(trampa.caso);
    ASSERT_FALSE(trampa.ruta.empty());
    const Coste_Lectura coste =
        Medir_Lectura([&] { return Imagen_Fichero(trampa.ruta).Imagen ? 1 : 0; }, size_t{64} << 20);
    ASSERT_TRUE(coste.terminada) << coste.fallo;
    EXPECT_EQ(coste.resultado, 0);
    EXPECT_LE(coste.bytes_leidos, 4096u);
  }
}

TEST(Pagina_Impresion, Las_Fuentes_Miden_Con_MulDiv_Redondeado) {
  const struct {
    int puntos, ppp, pixeles;
  } casos[] = {{9, 600, 75}, {10, 600, 83}, {18, 600, 150}, {8, 300, 33}, {10, 300, 42}, {-10, 300, 42}};
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.puntos << " pt at " << c.ppp);
    Lienzo_Grabado lienzo({c.ppp, c.ppp, 0, 0, 1000, 1000});
    lienzo.Fuente.Tamano = c.puntos;
    EXPECT_EQ(Pixeles_Fuente_Impresora(lienzo), c.pixeles);
  }
  EXPECT_EQ(MulDiv(-7, 1, 2), -4);
  EXPECT_EQ(MulDiv(7, 1, 2), 4);
  EXPECT_EQ(MulDiv(5, 1, 0), -1);
}

class Impresion_DataLogs : public Prueba_DataLogs {
 protected:
  void SetUp() override {
    Prueba_DataLogs::SetUp();
    Imagenes_Veredicto();
  }

  // Marks every log and outlet for printing, as "Print" on the root does.
  void Marcar_Todo() {
    Elegir(Raiz());
    V->MarcarPrintExecute();
  }
  void Marcar(QTreeWidgetItem* nodo, int marca) { Nodo_DataLogs::Poner_Marca(nodo, marca); }

  Lienzo_Grabado Imprimir(Dispositivo_Grabado d = {}) {
    Lienzo_Grabado lienzo(d);
    EXPECT_TRUE(V->Imprimir_En(lienzo));
    EXPECT_TRUE(lienzo.Terminado);
    return lienzo;
  }

  static std::vector<Llamada_Lienzo> En_Pagina(const Lienzo_Grabado& l, Operacion_Lienzo o, int pagina) {
    std::vector<Llamada_Lienzo> r;
    for (const Llamada_Lienzo& c : l.De(o))
      if (c.Pagina == pagina) r.push_back(c);
    return r;
  }
};

// The logo is decided once for the job: one the program will not take (a FIFO in its place, a
// picture of 19.7 MB) is on no page, the job is printed all the same, and one notice says why at
// its end, however many pages it has.
TEST_F(Impresion_DataLogs, Un_Logo_Que_No_Se_Toma_Falta_En_Cada_Pagina_Con_Un_Aviso) {
  std::vector<Fichero_Trampa> casos = Ficheros_Trampa(Carpeta, "ArchivoLOGO.JPG");
  casos.erase(casos.begin() + 1);  // a device is refused alike
  for (const Fichero_Trampa& caso : casos) {
    SCOPED_TRACE(caso.caso);
    ASSERT_FALSE(caso.ruta.empty());
    Fichero_Logo = caso.ruta;
    Sin_Logo = 0;
    Abrir({Segmento("A", "", {Canal_FM()}, Muchas_Tomas("A", 60)), Segmento("B", "", {Canal_FM()}, {Toma_FM("B1", 500)})});
    Marcar_Todo();
    Guion.Limpiar();
    const Lienzo_Grabado l = Imprimir();
    ASSERT_GT(l.De(Operacion_Lienzo::NewPage).size(), 1u);
    for (const Llamada_Lienzo& c : l.De(Operacion_Lienzo::StretchDraw)) EXPECT_NE(c.Texto, caso.ruta);
    ASSERT_EQ(Guion.Llamadas().size(), 1u);
    EXPECT_EQ(Guion.Ultima().texto.rfind("The logo has been left out.\nThe file " + caso.ruta, 0), 0u)
        << Guion.Ultima().texto;
  }
}

TEST_F(Impresion_DataLogs, El_Mobiliario_De_La_Pagina_Va_Donde_Dice_El_Registro) {
  Configuracion("[ConfigPersonal]\r\nDatosEmpresa1=Antenas Sur\r\nDatosEmpresa2=Calle 1\r\n"
                "DatosInstalador1=Ana\r\n");
  Escribir(Carpeta + "logo.bmp", "");
  QImage logo(40, 20, QImage::Format_RGB32);
  logo.fill(Qt::blue);
  ASSERT_TRUE(logo.save(QString::fromStdString(Carpeta + "logo.bmp"), "BMP"));
  Fichero_Logo = Carpeta + "logo.bmp";
  for (const Dispositivo_Grabado& d : {Dispositivo_Grabado{}, Dispositivo_Grabado{300, 300, 50, 50, 2380, 3407}}) {
    SCOPED_TRACE(d.Ppp_X);
    Abrir({Segmento("A", "", {Canal_FM()}, {Toma_FM("A1", 500)})});
    Marcar_Todo();
    const Lienzo_Grabado l = Imprimir(d);
    const Tipo_Pagina_Impresion p = Pagina_Esperada(d);

    const Llamada_Lienzo marco = l.De(Operacion_Lienzo::Rectangle).at(0);
    EXPECT_EQ(marco.Rect, (Rect_Lienzo{T(p.Offset_X), T(p.Offset_Y), d.Ancho, d.Alto}));
    EXPECT_EQ(marco.Pluma.Ancho, 14);
    EXPECT_EQ(marco.Pincel.Estilo, Estilo_Pincel::Vacio);

    const auto lineas = l.De(Operacion_Lienzo::LineTo);
    ASSERT_GE(lineas.size(), 2u);
    EXPECT_EQ(lineas[0].Punto, (Punto_Lienzo{T(p.Offset_X), T(p.Linea_Cabecera)}));
    EXPECT_EQ(lineas[0].Rect.Left, T(d.Ancho + double(p.Offset_X)));
    EXPECT_EQ(lineas[1].Punto, (Punto_Lienzo{T(p.Offset_X), T(p.Linea_Pie)}));
    EXPECT_EQ(lineas[1].Pluma.Ancho, 6);

    const auto imagenes = l.De(Operacion_Lienzo::StretchDraw);
    ASSERT_GE(imagenes.size(), 2u);
    EXPECT_EQ(imagenes[0].Texto, Fichero_Logo);
    EXPECT_EQ(imagenes[0].Rect, (Rect_Lienzo{T(p.Borde_Izquierdo), T(p.Borde_Superior), T(p.Logo_Derecha),
                                             T(p.Logo_Abajo)}));
    EXPECT_EQ(imagenes[1].Texto, "Image2");
    EXPECT_EQ(imagenes[1].Rect, (Rect_Lienzo{T(p.Pie_Imagen_Izquierda), T(p.Pie_Imagen_Arriba),
                                             T(p.Pie_Imagen_Derecha), T(p.Pie_Imagen_Abajo)}));

    const Llamada_Lienzo caja = l.De(Operacion_Lienzo::Rectangle).at(1);
    EXPECT_EQ(caja.Rect, (Rect_Lienzo{T(p.Empresa_Izquierda), T(p.Empresa_Arriba), T(p.Empresa_Derecha),
                                      T(p.Empresa_Abajo)}));
    EXPECT_EQ(caja.Pluma.Ancho, 2);
    const int p9 = MulDiv(9, d.Ppp_Y, 72);
    const Llamada_Lienzo* segunda = l.Texto("Calle 1");
    ASSERT_NE(segunda, nullptr);
    EXPECT_EQ(segunda->Punto, (Punto_Lienzo{T(double(p.Empresa_Izquierda) + 5.0 * p.Mm_X),
                                            T(double(p9 + 20) + p.Empresa_Arriba + 3.0 * p.Mm_Y)}));
    EXPECT_EQ(segunda->Fuente.Tamano, 9);

    const Llamada_Lienzo* fecha = l.Texto(QDate::currentDate().toString("dd/MM/yyyy").toStdString());
    ASSERT_NE(fecha, nullptr);
    EXPECT_EQ(fecha->Punto, (Punto_Lienzo{T(p.Pie_Fecha_X), T(p.Pie_Texto_Y)}));
    EXPECT_EQ(fecha->Fuente.Tamano, 8);
    const Llamada_Lienzo* numero = l.Texto("1");
    ASSERT_NE(numero, nullptr);
    EXPECT_EQ(numero->Punto, (Punto_Lienzo{p.Pie_Pagina_X, T(p.Pie_Texto_Y)}));

    // Below the header: the installer block, the file block and the band.
    const int y0 = T(double(p.Linea_Cabecera) + 3.0 * p.Mm_Y);
    const Llamada_Lienzo* instalador = l.Texto("Installer info");
    ASSERT_NE(instalador, nullptr);
    EXPECT_TRUE(instalador->Fuente.Negrita);
    EXPECT_EQ(instalador->Punto, (Punto_Lienzo{T(double(p.Borde_Izquierdo) + p.Mm_X), y0}));
    const int p10 = MulDiv(10, d.Ppp_Y, 72);
    const int y1 = T(y0 + 5 * p10 + 2.0 * p.Mm_Y);
    const Llamada_Lienzo* fichero = l.Texto("File name: " + V->Caption());
    ASSERT_NE(fichero, nullptr);
    EXPECT_EQ(fichero->Punto.y, T(y1 + 3.0 * p.Mm_Y));
    const int y2 = T(T(2.0 * p10 + y1 + 3.0 * p.Mm_Y) + 4.0 * p.Mm_Y);
    const Llamada_Lienzo* banda = l.Texto("LOG: ");
    ASSERT_NE(banda, nullptr);
    const int x0 = T(std::ceil(double(p.Borde_Izquierdo) + p.Mm_X));
    const int h = T(MulDiv(18, d.Ppp_Y, 72) + 2.0 * p.Mm_Y);
    EXPECT_EQ(banda->Rect, (Rect_Lienzo{x0, y2, x0 + T(double(p.Empresa_Derecha) - p.Borde_Izquierdo - p.Mm_X),
                                        y2 + h}));
    EXPECT_EQ(banda->Pincel, (Pincel_Lienzo{Color_Gris_Impresion, Estilo_Pincel::Solido}));
    const Llamada_Lienzo* nombre = l.Texto("A");
    ASSERT_NE(nombre, nullptr);
    EXPECT_EQ(nombre->Punto.x, T(x0 + 16.0 * p.Mm_X));
    EXPECT_EQ(nombre->Fuente.Color, Color_Blanco_Impresion);
    EXPECT_EQ(nombre->Pincel.Estilo, Estilo_Pincel::Vacio);
    for (QMdiSubWindow* s : Area.subWindowList()) delete s;
  }
}

TEST_F(Impresion_DataLogs, Una_Sola_Linea_De_Empresa_Y_Sin_Instalador) {
  Configuracion("[ConfigPersonal]\r\nDatosEmpresa4=Solo cuarta\r\n");
  Abrir({Segmento("A", "", {Canal_FM()}, {Toma_FM("A1", 500)})});
  Marcar_Todo();
  const Lienzo_Grabado l = Imprimir();
  const Tipo_Pagina_Impresion p = Pagina_Esperada({});
  // The box and its five rows, the empty ones included.
  const Llamada_Lienzo* cuarta = l.Texto("Solo cuarta");
  ASSERT_NE(cuarta, nullptr);
  EXPECT_EQ(cuarta->Punto.y, T(3.0 * (75 + 20) + p.Empresa_Arriba + 3.0 * p.Mm_Y));
  const auto textos = l.Textos();
  EXPECT_EQ(std::count(textos.begin(), textos.end(), ""), 4);
  // No installer block: the file block starts where the header ends.
  EXPECT_EQ(l.Texto("Installer info"), nullptr);
  const Llamada_Lienzo* fichero = l.Texto("File name: " + V->Caption());
  ASSERT_NE(fichero, nullptr);
  EXPECT_EQ(fichero->Punto.y, T(T(double(p.Linea_Cabecera) + 3.0 * p.Mm_Y) + 3.0 * p.Mm_Y));
}

TEST_F(Impresion_DataLogs, La_Fecha_Del_Pie_Sigue_La_Region) {
  Zona_USA = true;
  Abrir({Segmento("A", "", {Canal_FM()}, {Toma_FM("A1", 500)})});
  Marcar_Todo();
  const Lienzo_Grabado l = Imprimir();
  EXPECT_NE(l.Texto(QDate::currentDate().toString("MM/dd/yyyy").toStdString()), nullptr);
}

TEST_F(Impresion_DataLogs, Cada_Log_Empieza_Pagina_Y_Los_Saltos_Cuentan_Paginas) {
  // Two logs: the second on page 2.
  Abrir({Segmento("A", "", {Canal_FM()}, {Toma_FM("A1", 500)}),
         Segmento("B", "", {Canal_FM()}, {Toma_FM("B1", 500)})});
  Marcar_Todo();
  {
    const Lienzo_Grabado l = Imprimir();
    EXPECT_EQ(l.Pagina, 2);
    EXPECT_EQ(l.Texto("B")->Pagina, 2);
    const auto textos_2 = l.Textos(2);
    EXPECT_NE(std::find(textos_2.begin(), textos_2.end(), "2"), textos_2.end());
    // Installer and file blocks on a log's first page only; the furniture on every page.
    EXPECT_EQ(En_Pagina(l, Operacion_Lienzo::StretchDraw, 2).front().Texto, "Image2");
  }
  for (QMdiSubWindow* s : Area.subWindowList()) delete s;
  // Three logs, the second breaking inside its rows: the third begins on page 4.
  Abrir({Segmento("A", "", {Canal_FM()}, {Toma_FM("A1", 500)}),
         Segmento("B", "", {Canal_FM()}, Muchas_Tomas("B", 60)),
         Segmento("C", "", {Canal_FM()}, {Toma_FM("C1", 500)})});
  Marcar_Todo();
  const Lienzo_Grabado l = Imprimir();
  ASSERT_NE(l.Texto("C"), nullptr);
  EXPECT_EQ(l.Texto("C")->Pagina, 4);
  // The rows go on under the page furniture, without the heading row.
  const Tipo_Pagina_Impresion p = Pagina_Esperada({});
  const auto textos_3 = l.Textos(3);
  EXPECT_EQ(std::count(textos_3.begin(), textos_3.end(), "Measurements"), 0);
  const auto textos_2 = l.Textos(2);
  EXPECT_EQ(std::count(textos_2.begin(), textos_2.end(), "Measurements"), 1);
  for (const Llamada_Lienzo& c : l.De(Operacion_Lienzo::Rectangle))
    if (c.Pagina <= 3 && c.Rect.Top > T(p.Linea_Cabecera)) { EXPECT_LE(c.Rect.Bottom, p.Linea_Pie) << c.Texto; }
}

TEST_F(Impresion_DataLogs, Un_Log_Sin_Tomas_Marcadas_Y_Tomas_Sin_Marcar) {
  Segmento_Log_Prueba s = Segmento("A", "", {Canal_FM(), Canal(6, 99000)},
                                   {{"A1", {500, 505}, {0x0C19, 0x0D12, 0x052D}, 0, 0},
                                    {"A2", {510, 515}, {0x0C19, 0x0D12, 0x052D}, 0, 0}});
  Abrir({s, Segmento("B", "", {Canal_FM()}, {Toma_FM("B1", 500)})});
  Marcar(Nodo_Log(0), 2);
  Marcar(Nodo_Toma(0, 0), 2);
  Marcar(Nodo_Log(1), 2);
  const Lienzo_Grabado l = Imprimir();
  // Log B: only its page head.
  ASSERT_NE(l.Texto("B"), nullptr);
  EXPECT_EQ(l.Texto("B")->Pagina, 2);
  const auto textos_2 = l.Textos(2);
  EXPECT_EQ(std::count(textos_2.begin(), textos_2.end(), "Measurements"), 0);
  // Log A prints its one marked outlet under each of its two channels.
  const auto textos = l.Textos(1);
  EXPECT_EQ(std::count(textos.begin(), textos.end(), "Outlet: A1"), 2);
  EXPECT_EQ(std::count(textos.begin(), textos.end(), "Outlet: A2"), 0);
}

TEST_F(Impresion_DataLogs, La_Banda_Y_El_Bloque_De_Canal_Pasan_Enteros_A_La_Pagina_Siguiente) {
  Abrir({Segmento("A", "", {Canal_FM()}, {Toma_FM("A1", 500)})});
  Marcar_Todo();
  // Measure where the band and the block fall on a tall page, then make the page end just
  // above each of them.
  const Lienzo_Grabado alta = Imprimir();
  const Llamada_Lienzo* banda = alta.Texto("LOG: ");
  const Llamada_Lienzo* bloque = alta.Texto("Channel plan");  // the block's heading row
  ASSERT_NE(banda, nullptr);
  ASSERT_NE(bloque, nullptr);
  const Tipo_Pagina_Impresion p = Pagina_Esperada({});
  const int arriba = T(double(p.Linea_Cabecera) + 3.0 * p.Mm_Y);
  const double mm8 = 8.0 * p.Mm_Y;
  const struct {
    const char* caso;
    int linea_pie;
    const char* texto;
    int y_texto;
  } casos[] = {
      {"band", banda->Rect.Bottom - 1, "LOG: ", T(arriba + 2.0 * p.Mm_Y)},
      // The block's test counts one row for a type without parameters: its heading row must fit.
      {"block", bloque->Rect.Bottom - 1, "Channel plan", T(arriba + double(p.Mm_Y))},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Dispositivo_Grabado d;
    d.Alto = int(std::ceil(c.linea_pie + mm8));
    const Lienzo_Grabado l = Imprimir(d);
    const Llamada_Lienzo* t = l.Texto(c.texto);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Pagina, 2);
    EXPECT_EQ(t->Punto.y, c.y_texto);
  }
}

TEST_F(Impresion_DataLogs, El_Bloque_De_Canal_Por_Tipo) {
  std::array<uint8_t, 10> qam{};
  qam[6] = 17;
  const struct {
    const char* caso;
    Canal_Log_Prueba canal;
    std::vector<uint16_t> palabras;
    std::vector<std::string> valores;  // plan, channel, frequency
    int parametros;
    int valores_toma;
  } casos[] = {
      {"FM", Canal_FM(), {500}, {"-", "-", "98.00"}, 0, 1},
      {"tilt", Canal(26, 600000), std::vector<uint16_t>(180, 0), {"-", "-", "-"}, 4, 1},
      {"QAM J83B", Canal(15, 474000, qam), {500, 300, 200, 100}, {"-", "-", "474.00"}, 5, 5},
      {"QAM other", Canal(15, 474000), {500, 300, 200, 100}, {"-", "-", "474.00"}, 5, 4},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Abrir({Segmento("A", "", {c.canal}, {{"A1", c.palabras, {0x0C19, 0x0D12, 0x052D}, 0, 0}})});
    Marcar_Todo();
    const Lienzo_Grabado l = Imprimir();
    const Tipo_Pagina_Impresion p = Pagina_Esperada({});
    const Llamada_Lienzo* cabecera = l.Texto("Channel plan");
    ASSERT_NE(cabecera, nullptr);
    const int h = cabecera->Rect.Bottom - cabecera->Rect.Top;
    EXPECT_EQ(h, T(75 + 2.0 * p.Mm_Y));
    EXPECT_EQ(cabecera->Fuente.Tamano, 9);
    EXPECT_EQ(cabecera->Pluma.Ancho, 3);
    // The value row: plan, channel and frequency cells spanning the parameter rows.
    const auto todas = l.De(Operacion_Lienzo::TextRect);
    const auto i = std::find_if(todas.begin(), todas.end(), [](const Llamada_Lienzo& t) { return t.Texto == "Value"; });
    ASSERT_NE(i, todas.end());
    const int filas = std::max(1, c.parametros);
    for (int k = 0; k < 3; ++k) {
      const Llamada_Lienzo& celda = *(i + 1 + k);
      EXPECT_EQ(celda.Texto, c.valores[size_t(k)]) << k;
      EXPECT_EQ(celda.Rect.Bottom - celda.Rect.Top, filas * h) << k;
    }
    // The heading row of the outlet: "Measurements" and one name per value.
    const auto medidas = std::find_if(todas.begin(), todas.end(),
                                      [](const Llamada_Lienzo& t) { return t.Texto == "Measurements"; });
    ASSERT_NE(medidas, todas.end());
    const auto toma = std::find_if(medidas, todas.end(), [](const Llamada_Lienzo& t) { return t.Texto == "Outlet: A1"; });
    EXPECT_EQ(toma - medidas - 1, c.valores_toma);
    EXPECT_EQ(todas.end() - toma - 1, c.valores_toma);
    for (QMdiSubWindow* s : Area.subWindowList()) delete s;
  }
}

TEST_F(Impresion_DataLogs, La_Rejilla_De_Las_Tomas_Por_Numero_De_Valores) {
  const struct {
    int v;
    double toma, valor;
    int puntos;
  } casos[] = {{5, 0.25, 0.15, 10}, {6, 0.19, 0.135, 10}, {7, 0.16, 0.12, 10},
               {8, 0.12, 0.11, 8},  {9, 0.10, 0.10, 8},   {10, 0.10, 0.09, 8}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.v);
    // An attenuation channel: its value count is its first configuration byte.
    std::array<uint8_t, 10> config{};
    config[0] = uint8_t(c.v);
    Abrir({Segmento("A", "", {Canal(23, 0, config)},
                    {{"A1", std::vector<uint16_t>(20, 100), {0x0C19, 0x0D12, 0x052D}, 0, 0}})});
    Marcar_Todo();
    const Lienzo_Grabado l = Imprimir();
    const Tipo_Pagina_Impresion p = Pagina_Esperada({});
    const int W = T(double(p.Empresa_Derecha) - p.Borde_Izquierdo - p.Mm_X);
    std::vector<int> x{T(std::ceil(double(p.Borde_Izquierdo) + p.Mm_X))};
    x.push_back(T(c.toma * W + x.back()));
    for (int j = 0; j < c.v; ++j) x.push_back(T(c.valor * W + x.back()));
    const auto todas = l.De(Operacion_Lienzo::TextRect);
    const auto toma = std::find_if(todas.begin(), todas.end(), [](const Llamada_Lienzo& t) { return t.Texto == "Outlet: A1"; });
    ASSERT_EQ(todas.end() - toma, c.v + 1);
    for (int j = 0; j <= c.v; ++j) {
      const Llamada_Lienzo& celda = *(toma + j);
      EXPECT_EQ(celda.Rect.Left, x[size_t(j)]) << j;
      EXPECT_EQ(celda.Rect.Right, x[size_t(j) + 1]) << j;
      EXPECT_EQ(celda.Fuente.Tamano, c.puntos) << j;
    }
    for (QMdiSubWindow* s : Area.subWindowList()) delete s;
  }
}

TEST(Veredicto_Toma, El_Veredicto_De_La_Toma_Sale_De_Sus_Valores) {
  const struct {
    const char* caso;
    std::vector<std::string> estados;
    int tipo;
    int veredicto;
  } casos[] = {
      {"all OK", {"0", "0", "0"}, 1, 0},
      {"a warning", {"0", "2", "0"}, 1, 2},
      {"a KO after a warning", {"2", "1", "0"}, 1, 1},
      {"a warning after a KO", {"1", "2"}, 1, 1},
      {"four values unjudged", {"-1", "-1", "-1", "-1"}, 1, 1},
      {"five values unjudged: only values 1 to 4 count", {"-1", "-1", "-1", "-1", "-1"}, 1, 0},
      // Wherever the outlet's row falls, value 1 unjudged does not hide the verdict.
      {"value 1 unjudged", {"-1", "0", "0"}, 1, 0},
      {"value 1 unjudged, a warning", {"-1", "2", "0"}, 1, 2},
      {"tilt judged OK", {"0"}, 26, -1},
      {"tilt KO", {"1"}, 26, 1},
      {"tilt warning", {"2"}, 26, 2},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    EXPECT_EQ(TImpresion_DataLogs::Veredicto_Toma(c.estados, c.tipo), c.veredicto);
  }
}

TEST_F(Impresion_DataLogs, Los_Cuadros_De_Veredicto_Van_Al_Final_De_Cada_Celda) {
  // Two outlets of a two-value channel (C/N and level of a DVB-T channel).
  Abrir({Segmento("A", "", {Canal(1, 514000)},
                  {{"A1", {500, 300, 200, 0x0100}, {0x0C19, 0x0D12, 0x052D}, 0, 0},
                   {"A2", {900, 10, 200, 0x0100}, {0x0C19, 0x0D12, 0x052D}, 0, 0}})});
  Marcar_Todo();
  const Lienzo_Grabado l = Imprimir();
  const auto todas = l.De(Operacion_Lienzo::TextRect);
  const auto imagenes = l.De(Operacion_Lienzo::StretchDraw);
  for (const char* nombre : {"Outlet: A1", "Outlet: A2"}) {
    SCOPED_TRACE(nombre);
    const auto toma = std::find_if(todas.begin(), todas.end(), [&](const Llamada_Lienzo& t) { return t.Texto == nombre; });
    ASSERT_NE(toma, todas.end());
    const int h = toma->Rect.Bottom - toma->Rect.Top;
    const int y = toma->Rect.Top;
    // Each value's square: half the row high, inside its cell's right end.
    std::vector<std::string> estados;
    for (auto celda = toma + 1; celda != todas.end() && celda->Rect.Top == y; ++celda) {
      const Rect_Lienzo r{celda->Rect.Right - h, T(y + 0.25 * h), T(celda->Rect.Right - 0.5 * h), T(y + 0.75 * h)};
      const auto dibujo = std::find_if(imagenes.begin(), imagenes.end(), [&](const Llamada_Lienzo& i) { return i.Rect == r; });
      if (dibujo != imagenes.end()) {
        estados.push_back(dibujo->Texto == Fichero_Medida_OK() ? "0" : dibujo->Texto == Fichero_Medida_KO() ? "1" : "2");
      } else {
        estados.push_back("-1");
      }
    }
    EXPECT_EQ(estados.size(), 5u);  // DVB-T: five values
    // The outlet's own picture in the square at the right end of its cell.
    const Rect_Lienzo cuadro{toma->Rect.Right - h, y, toma->Rect.Right, y + h};
    const auto propia = std::find_if(imagenes.begin(), imagenes.end(), [&](const Llamada_Lienzo& i) { return i.Rect == cuadro; });
    const int veredicto = TImpresion_DataLogs::Veredicto_Toma(estados, 1);
    if (veredicto < 0) {
      EXPECT_EQ(propia, imagenes.end());
    } else {
      ASSERT_NE(propia, imagenes.end());
      const std::string ficheros[3] = {Fichero_Medida_OK(), Fichero_Medida_KO(), Fichero_Medida_WARNING()};
      EXPECT_EQ(propia->Texto, ficheros[veredicto]);
    }
  }
}

TEST_F(Impresion_DataLogs, Un_Fallo_Del_Lienzo_Muestra_Error_Y_Termina_El_Documento) {
  Abrir({Segmento("A", "", {Canal_FM()}, {Toma_FM("A1", 500)}),
         Segmento("B", "", {Canal_FM()}, {Toma_FM("B1", 500)})});
  Marcar_Todo();
  Lienzo_Grabado l;
  l.Al_Dibujar = [](const Llamada_Lienzo& c) {
    if (c.Operacion == Operacion_Lienzo::NewPage) throw std::runtime_error("paper out");
  };
  EXPECT_FALSE(V->Imprimir_En(l));
  EXPECT_TRUE(l.Terminado);
  ASSERT_FALSE(Guion.Llamadas().empty());
  EXPECT_EQ(Guion.Ultima().tipo, Tipo_Dialogo::Mensaje);
  EXPECT_EQ(Guion.Ultima().texto, "Error");
  EXPECT_EQ(l.Texto("B"), nullptr);
}

TEST_F(Impresion_DataLogs, Impreso_A_PDF_Por_El_Dialogo) {
  if (QStandardPaths::findExecutable("pdfinfo").isEmpty()) GTEST_SKIP() << "poppler-utils is not installed";
  Configuracion("[ConfigPersonal]\r\nDatosEmpresa1=Antenas Sur\r\nDatosInstalador1=Ana\r\n");
  Abrir({Segmento("Salon", "", {Canal_FM()}, {Toma_FM("A1", 500)}),
         Segmento("Terraza", "", {Canal_FM()}, {Toma_FM("B1", 500)})});
  Marcar_Todo();
  const std::string pdf = Carpeta + "informe.pdf";
  Guion.Responder_Fichero(pdf);
  V->ImprimirExecute();
  QString info, texto;
  ASSERT_TRUE(Salida_Poppler("pdfinfo", {QString::fromStdString(pdf)}, info));
  EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2\\b"))) << info.toStdString();
  ASSERT_TRUE(Salida_Poppler("pdftotext", {"-layout", QString::fromStdString(pdf), "-"}, texto));
  for (const char* t : {"LOG:", "Salon", "Terraza", "Installer info", "Antenas Sur", "Ana", "Outlet: A1",
                        "Outlet: B1", "Measurements"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
  // The file's name as printed: the whole path, or as much of it as the line holds where the
  // test's folder lies deep (a long TMPDIR).
  const QRegularExpressionMatch nombre = QRegularExpression("File name: ([^\n]+)").match(texto);
  ASSERT_TRUE(nombre.hasMatch()) << texto.toStdString();
  const QString impreso = nombre.captured(1).trimmed(), ruta = QString::fromStdString(V->Caption());
  EXPECT_TRUE(ruta.startsWith(impreso)) << impreso.toStdString();
  EXPECT_GE(impreso.size(), std::min<qsizetype>(ruta.size(), 80)) << impreso.toStdString();
  const QStringList paginas = texto.split('\f', Qt::SkipEmptyParts);
  ASSERT_GE(paginas.size(), 2);
  EXPECT_TRUE(paginas[0].contains(QRegularExpression("\\s1\\s*$"))) << paginas[0].toStdString();
  EXPECT_TRUE(paginas[1].contains(QRegularExpression("\\s2\\s*$"))) << paginas[1].toStdString();

  Comprobar_Reimpresion_Con_Disco_Lleno(pdf, Guion, [&] { V->ImprimirExecute(); });
}

// The logos users have, on paper: a camera's photograph is printed on every page, read no larger
// than the logo's place at the printer's resolution; one left out leaves every page without it and
// one notice says why. The printout is made either way.
TEST_F(Impresion_DataLogs, Los_Logos_De_Los_Usuarios_En_El_Informe_Impreso) {
  if (QStandardPaths::findExecutable("pdfimages").isEmpty()) GTEST_SKIP() << "poppler-utils is not installed";
  for (const Logo_Usuario& logo : Logos_Usuario()) {
    SCOPED_TRACE(logo.caso);
    Fichero_Logo = Carpeta + "ArchivoLOGO.JPG";
    ASSERT_TRUE(logo.escribir(Fichero_Logo));
    Sin_Logo = 0;
    Abrir({Segmento("Salon", "", {Canal_FM()}, {Toma_FM("A1", 500)}),
           Segmento("Terraza", "", {Canal_FM()}, {Toma_FM("B1", 500)})});
    Marcar_Todo();
    const std::string pdf = Carpeta + "informe.pdf";
    Guion.Limpiar();
    Guion.Responder_Fichero(pdf);
    V->ImprimirExecute();
    Comprobar_Logo_Impreso(pdf, 2, logo, Guion);
  }
}

TEST_F(Impresion_DataLogs, Las_Lineas_De_Las_Tablas_Salen_En_Una_Impresora_De_300_Ppp) {
  if (QStandardPaths::findExecutable("pdftoppm").isEmpty()) GTEST_SKIP() << "poppler-utils is not installed";
  Abrir({Segmento("Salon", "", {Canal_FM()}, {Toma_FM("A1", 500)})});
  Marcar_Todo();
  // The report into a PDF as the print dialog makes it (a fine page), and the same job on the
  // recording canvas with that page's values, which says where each cell went.
  const std::string pdf = Carpeta + "lineas.pdf";
  QPrinter impresora(QPrinter::HighResolution);
  impresora.setOutputFormat(QPrinter::PdfFormat);
  impresora.setOutputFileName(QString::fromStdString(pdf));
  Dispositivo_Grabado d;
  {
    Lienzo_Impresora_Qt lienzo(impresora);
    d = {lienzo.Capacidad(LOGPIXELSX), lienzo.Capacidad(LOGPIXELSY), lienzo.Capacidad(PHYSICALOFFSETX),
         lienzo.Capacidad(PHYSICALOFFSETY), lienzo.PageWidth(), lienzo.PageHeight()};
    ASSERT_TRUE(V->Imprimir_En(lienzo));
    ASSERT_TRUE(lienzo.Entregar());
  }
  ASSERT_GE(d.Ppp_X, 600);
  const Lienzo_Grabado l = Imprimir(d);
  // The channel block's left edge: from the top of its header cell to the bottom of the cell
  // under it.
  const Llamada_Lienzo* cabecera = l.Texto("Channel plan");
  ASSERT_NE(cabecera, nullptr);
  const int x = cabecera->Rect.Left, arriba = cabecera->Rect.Top;
  int abajo = 0;
  for (const Llamada_Lienzo& c : l.De(Operacion_Lienzo::Rectangle))
    if (c.Rect.Left == x && c.Rect.Top == cabecera->Rect.Bottom) abajo = c.Rect.Bottom;
  ASSERT_GT(abajo, arriba);

  const std::string base = Carpeta + "lineas";
  QString salida;
  ASSERT_TRUE(Salida_Poppler("pdftoppm", {"-r", "300", "-gray", "-f", "1", "-l", "1", QString::fromStdString(pdf),
                                          QString::fromStdString(base)},
                             salida));
  QImage pagina(QString::fromStdString(base + "-1.pgm"));
  ASSERT_FALSE(pagina.isNull());
  // Printer pixels from the paper's corner, at 300 dpi.
  auto a_300 = [&](int v, int desplazamiento) { return (v + desplazamiento) * 300 / d.Ppp_X; };
  const int x300 = a_300(x, d.Desplazamiento_X);
  const int y1 = a_300(arriba, d.Desplazamiento_Y) + 2, y2 = a_300(abajo, d.Desplazamiento_Y) - 2;
  ASSERT_LT(y1, y2);
  int negras = 0;
  for (int y = y1; y <= y2; ++y) {
    int mas_oscuro = 255;
    for (int dx = -2; dx <= 2; ++dx) mas_oscuro = std::min(mas_oscuro, qGray(pagina.pixel(x300 + dx, y)));
    if (mas_oscuro < 128) ++negras;
  }
  // Every dot along the edge prints black.
  EXPECT_EQ(negras, y2 - y1 + 1) << "edge at x " << x300 << ", rows " << y1 << " to " << y2;
}

TEST_F(Impresion_DataLogs, Un_Dialogo_Cancelado_No_Imprime_Nada) {
  Abrir({Segmento("A", "", {Canal_FM()}, {Toma_FM("A1", 500)})});
  Marcar_Todo();
  V->ImprimirExecute();  // no answer: the dialog is cancelled
  ASSERT_FALSE(Guion.Llamadas().empty());
  EXPECT_EQ(Guion.Ultima().tipo, Tipo_Dialogo::Imprimir);
  EXPECT_EQ(Guion.Ultima().respuesta, Respuesta_Dialogo::Cancelar);
  EXPECT_TRUE(V->isEnabled());
}
