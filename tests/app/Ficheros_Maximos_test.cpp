// The largest file of each kind the program's own windows and operations read besides the
// document files (tests/meter/Ficheros_Maximos_test.cpp has those): the logo picture, which the
// personal-data dialog copies and shows, the printed pages draw and the reports embed; the plan
// sets of the offline restore; the profile files. One of exactly the largest size is read, one
// byte more or a file of 3 GiB is refused before it is read, and the cost of each read is the
// kernel's count in a child process (Coste_Lectura.h).
#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "Carpeta_Prueba.h"
#include "Carpetas.h"
#include "Constructor_Docx.h"
#include "Coste_Lectura.h"
#include "Datos_Personales.h"
#include "Error_Ofimatica.h"
#include "Globales.h"
#include "Logo_Informes.h"
#include "Pagina_Impresion.h"
#include "Planes.h"
#include "Planes_Online.h"
#include "Cargar_Limites.h"
#include "Word.h"
#include "apoyo_planes.h"

namespace {

constexpr size_t Holgura_Memoria = size_t{32} << 20;  // the decoded picture and the store
constexpr uint64_t Lectura_Despreciable = 4096;
constexpr uint64_t Tres_GiB = uint64_t{3} << 30;

constexpr int Leido = 1;
constexpr int Rechazado = 0;

// A small picture in `formato`, padded after its own end with zero bytes to `tam` bytes (a picture
// reader stops at the end its head gives).
std::string Imagen_De(const char* formato, size_t tam) {
  QImage imagen(40, 20, QImage::Format_RGB32);
  imagen.fill(Qt::blue);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(imagen.save(&buffer, formato));
  std::string v = bytes.toStdString();
  v.resize(tam, '\0');
  return v;
}

// The largest plan set the upload takes: a plan in each bank, filled, and 0xFF to the end of the
// stream.
std::string Conjunto_Planes_Mayor() {
  Conjunto_Prueba c;
  c.version = 373;
  Plan_Prueba primero{}, segundo{};
  primero.nombre = "UHF";
  primero.canales = Canales_Prueba((0x10000 - 0x590) / 26);
  segundo.nombre = "TODOS";
  segundo.canales = Canales_Prueba((Max_Bytes_Flujo_Planes - 0x10000) / 26);
  c.planes = {primero, segundo};
  Disponer_Direcciones(c);
  Bytes imagen = Imagen_Area_Planes(c);
  imagen.resize(Max_Bytes_Flujo_Planes, 0xFF);
  return std::string(imagen.begin(), imagen.end());
}

class Ficheros_Maximos_Programa : public Carpeta_Prueba {
 protected:
  struct Clase {
    const char* nombre;
    const char* fichero;
    size_t maximo;
    std::function<std::string()> mayor;           // a file of exactly `maximo` bytes, read whole
    std::function<int(const std::string&)> leer;  // Leido or Rechazado
  };

  void SetUp() override {
    Carpeta_Prueba::SetUp();
    Escribir_Docx(Carpeta + "informe.docx", {.cuerpo = Parrafo_Xml("x")});
    informe_.emplace(Word::Abrir(Carpeta + "informe.docx"));
    ASSERT_TRUE(Completar_Limites_Ausentes());
  }
  // The report the logo goes into, opened before any read is measured.
  std::optional<Word::Documento> informe_;

  std::vector<Clase> Clases() {
    return {
        {"logo chosen (its copy)", "elegido.JPG", Tam_Maximo_Logo, [] { return Imagen_De("JPG", Tam_Maximo_Logo); },
         [](const std::string& ruta) { return Reemplazar_Logo(ruta) ? Leido : Rechazado; }},
        {"logo shown (JPEG)", "logo.JPG", Tam_Maximo_Logo, [] { return Imagen_De("JPG", Tam_Maximo_Logo); },
         [](const std::string& ruta) { return Leer_Logo(ruta, QSize(276, 136)) ? Leido : Rechazado; }},
        {"logo on a printed page (BMP)", "logo.BMP", Tam_Maximo_Logo, [] { return Imagen_De("BMP", Tam_Maximo_Logo); },
         [](const std::string& ruta) { return Imagen_Fichero(ruta).Imagen ? Leido : Rechazado; }},
        {"logo in a report", "pie.BMP", Tam_Maximo_Logo, [] { return Imagen_De("BMP", Tam_Maximo_Logo); },
         [this](const std::string& ruta) {
           try {
             informe_->Anhadir_Imagen_Pie(ruta, 0, -65, 90, 62);
             return Leido;
           } catch (const Error_Ofimatica& e) {
             return e.Clase() == Clase_Error::Limite ? Rechazado : -1;
           }
         }},
        {"plan set of the offline restore", "Backup_Planes_Europa.TMP", Max_Bytes_Flujo_Planes,
         Conjunto_Planes_Mayor,
         [](const std::string& ruta) { return Leer_Conjunto_Planes(ruta, 0) ? Leido : Rechazado; }},
        {"profile file", "perfiles.P7X", Fichero_Ini::kTamanoMaximo,
         [this] {
           // The four profiles as a first start writes them, then a comment line up to the largest size.
           const std::string texto = Leer_Texto(Fichero_Configuracion);
           return texto + std::string(Fichero_Ini::kTamanoMaximo - texto.size() - 2, ';') + "\r\n";
         },
         [](const std::string& ruta) {
           return Leer_Limites(Juego_Limites::Europeo, ruta, Tipo_Limites{}).fallo ? Rechazado : Leido;
         }},
    };
  }

  static std::string Leer_Texto(const std::string& ruta) {
    std::string texto;
    EXPECT_TRUE(Leer_Fichero_Entero(ruta, texto)) << ruta;
    return texto;
  }
};

TEST_F(Ficheros_Maximos_Programa, ElMayorDeCadaClaseSeLeeEntero) {
  for (const Clase& c : Clases()) {
    SCOPED_TRACE(c.nombre);
    const std::string bytes = c.mayor();
    ASSERT_EQ(bytes.size(), c.maximo);
    const std::string ruta = Carpeta + c.fichero;
    Escribir(c.fichero, bytes);
    const Coste_Lectura coste = Medir_Lectura([&] { return c.leer(ruta); }, c.maximo + Holgura_Memoria);
    ASSERT_TRUE(coste.terminada) << coste.fallo;
    EXPECT_EQ(coste.resultado, Leido);
    EXPECT_GE(coste.bytes_leidos, c.maximo);
  }
}

TEST_F(Ficheros_Maximos_Programa, UnoMayorSeRechazaSinLeerlo) {
  for (const Clase& c : Clases()) {
    for (uint64_t tam : {uint64_t{c.maximo} + 1, Tres_GiB}) {
      SCOPED_TRACE(std::string(c.nombre) + ", " + std::to_string(tam) + " bytes");
      const std::string ruta = Carpeta + c.fichero;
      if (tam == c.maximo + 1)
        Escribir(c.fichero, c.mayor() + '\0');
      else
        ASSERT_TRUE(Crear_Fichero_Disperso(ruta, tam));
      const Coste_Lectura coste = Medir_Lectura([&] { return c.leer(ruta); }, c.maximo + Holgura_Memoria);
      ASSERT_TRUE(coste.terminada) << coste.fallo;
      EXPECT_EQ(coste.resultado, Rechazado);
      EXPECT_LE(coste.bytes_leidos, Lectura_Despreciable);
    }
  }
}

}  // namespace
