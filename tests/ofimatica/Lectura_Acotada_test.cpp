// The office layers open what a user chose or placed as every file is opened (Carpetas.h): a FIFO,
// a device or a file far too large where a workbook, a template or a picture should be is refused
// at once, before a byte of it is read, with the reason its refusal carries for the window to
// tell. Each read runs in a child process that the test waits for (Coste_Lectura.h): a reader
// that blocked would hang the child, and the test fails at its time-out instead of stalling the
// rest; the bytes the child read are the kernel's count.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <optional>

#include "Carpeta_Prueba.h"
#include "Coste_Lectura.h"
#include "Excel.h"
#include "Libro_Ficheros.h"
#include "Word.h"
#include "Zip_Crudo.h"

namespace {

// Room for what a reader allocates before it refuses, and for the allocator's own bookkeeping.
constexpr size_t Holgura_Memoria = size_t{64} << 20;
// What a refused file may be read of: nothing but the kernel's own files the measure reads.
constexpr uint64_t Lectura_Despreciable = 4096;

constexpr int Devuelto = 0;  // the reader took the file
constexpr int Rechazado_Bien = 1;  // refused with the class and reason of the case
constexpr int Rechazado_Mal = 2;   // refused otherwise

struct Lector {
  const char* nombre;
  const char* fichero;  // the name the user would have given it
  bool con_motivo;      // its refusal carries the system's reason (Rechazo_Fichero::error)
  std::function<void(const std::string&)> leer;
};

TEST(Lectura_Acotada, FifoDispositivoOFicheroEnormeSeRechazanSinLeerlos) {
  Carpeta_Prueba carpeta;
  // What the pictures are put into is made before the child starts: only the picture is read there.
  Excel::Application excel = Excel::Crear_Aplicacion({.carpeta_libros = carpeta.Ruta()});
  excel.Workbooks().Add();
  const Excel::Shapes formas = excel.Workbooks().Item(1).Worksheets().Item(1).Shapes();
  std::optional<Word::Documento> plantilla;
  plantilla.emplace(Word::Abrir(std::string(QUELTO_CARPETA_PLANTILLAS) + "Plantilla_TDT.docx"));

  const Lector lectores[] = {
      {"a workbook, by its first bytes", "libro.xlsx", true, [](const std::string& r) { Leer_Libro(r); }},
      {"the .xlsx reader", "planes.xlsx", true, [](const std::string& r) { Leer_Xlsx(r); }},
      {"the .xls reader", "libro.xls", true, [](const std::string& r) { Leer_Xls(r); }},
      {"a template", "Plantilla_TDT.docx", true, [](const std::string& r) { Word::Abrir(r); }},
      {"a workbook's picture", "ArchivoLOGO.JPG", false,
       [&](const std::string& r) { formas.AddPicture(r, true, true, 0, 0, 10, 10); }},
      {"the report's footer picture", "ArchivoLOGO.BMP", false,
       [&](const std::string& r) { plantilla->Anhadir_Imagen_Pie(r, 0, -65, 90, 62); }},
  };
  for (const Lector& lector : lectores) {
    for (const Fichero_Trampa& trampa : Ficheros_Trampa(carpeta.Ruta(), lector.fichero)) {
      SCOPED_TRACE(std::string(lector.nombre) + ", " + trampa.caso);
      ASSERT_FALSE(trampa.ruta.empty());
      const Clase_Error clase = trampa.error == EFBIG ? Clase_Error::Limite : Clase_Error::Fichero;
      const Coste_Lectura coste = Medir_Lectura(
          [&] {
            try {
              lector.leer(trampa.ruta);
            } catch (const Error_Ofimatica& e) {
              const bool motivo = !lector.con_motivo || e.Rechazo().error == trampa.error;
              return e.Clase() == clase && motivo ? Rechazado_Bien : Rechazado_Mal;
            }
            return Devuelto;
          },
          Holgura_Memoria);
      ASSERT_TRUE(coste.terminada) << coste.fallo;
      EXPECT_EQ(coste.resultado, Rechazado_Bien);
      EXPECT_LE(coste.bytes_leidos, Lectura_Despreciable);
    }
  }
  excel.Quit();
}

// A package that states more parts than its reader takes (a workbook 20,000, a template 10,000),
// or a central directory far larger than the entries of the count it states, is refused from its
// end record alone, before the archive library indexes a directory whose entries it would read,
// hold and check one by one: the child reads no more than the end of the file, and grows by
// little. The package is 100,000 empty parts, of a 6 MB directory.
TEST(Lectura_Acotada, UnPaqueteDeDemasiadasPartesSeRechazaSinIndexarlo) {
  Carpeta_Prueba carpeta;
  Zip_Crudo z;
  for (int i = 0; i < 100'000; ++i) z.Anhadir(Parte_Cruda::Guardada("xl/p" + std::to_string(i) + ".xml", ""));
  const struct {
    const char* caso;
    std::string bytes;
  } paquetes[] = {
      {"the count in the zip64 end record", z.Bytes({.zip64 = true})},
      {"the count modulo 65536 in the end record", z.Bytes()},
      {"5,000 parts stated, their directory that of 100,000", z.Bytes({.partes = 5000})},
  };
  const Lector lectores[] = {
      {"a workbook", "libro.xlsx", false, [](const std::string& r) { Leer_Libro(r); }},
      {"a template", "Plantilla_TDT.docx", false, [](const std::string& r) { Word::Abrir(r); }},
  };
  // The last 64 KiB of the file, where its end record is looked for, and the zip64 record.
  constexpr uint64_t Final_Fichero = 65'535 + 22 + 20 + 56;
  for (const auto& p : paquetes) {
    for (const Lector& lector : lectores) {
      SCOPED_TRACE(std::string(p.caso) + ", " + lector.nombre);
      const std::string ruta = carpeta.Fichero(lector.fichero);
      carpeta.Escribir(lector.fichero, p.bytes);
      const Coste_Lectura coste = Medir_Lectura(
          [&] {
            try {
              lector.leer(ruta);
            } catch (const Error_Ofimatica& e) {
              const bool bien = e.Clase() == Clase_Error::Limite &&
                                e.Rechazo().causa == Causa_Rechazo::Demasiadas_Partes && e.Rechazo().fichero == ruta;
              return bien ? Rechazado_Bien : Rechazado_Mal;
            }
            return Devuelto;
          },
          size_t{8} << 20);
      ASSERT_TRUE(coste.terminada) << coste.fallo;
      EXPECT_EQ(coste.resultado, Rechazado_Bien);
      EXPECT_LE(coste.bytes_leidos, Final_Fichero + Lectura_Despreciable);
    }
  }
}

}  // namespace
