#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "Carpeta_Prueba.h"
#include "Dialogos_Guion.h"
#include "Excel.h"
#include "Libro_Ficheros.h"

namespace {

using ::testing::HasSubstr;

// A fixed clock, so every name gets the same _yyyyMMdd_hhmmss suffix and two exports in one test
// collide on purpose.
QDateTime Reloj_Fijo() { return QDateTime(QDate(2026, 3, 9), QTime(10, 15, 30)); }

// Returns plain file names, sorted, so comparisons do not depend on directory order;
// directory_iterator throws if the folder does not exist yet.
std::vector<std::string> Ficheros(const std::string& carpeta) {
  std::vector<std::string> nombres;
  for (const auto& e : std::filesystem::directory_iterator(carpeta)) nombres.push_back(e.path().filename().string());
  std::sort(nombres.begin(), nombres.end());
  return nombres;
}

// An export that ends as the automation exports do: with the workbook left to the user, or quit.
void Exportar(const std::string& carpeta, const std::string& nombre, bool visible, bool quit) {
  auto excel = Excel::Crear_Aplicacion({.carpeta_libros = carpeta, .ahora = Reloj_Fijo});
  excel.Workbooks().Add();
  auto hoja = excel.Workbooks().Item(1).Worksheets().Item(1);
  hoja.Name(nombre);
  hoja.Range("A1").Value("474.25");
  if (visible) excel.Visible(true);
  if (quit) excel.Quit();
}

TEST(Presentacion, AlSoltarloVisibleSeGuardaSinPisarNadaYSeAbre) {
  Carpeta_Prueba carpeta;
  std::string libros = carpeta.Fichero("Documentos/Quelto");  // made when first needed
  Dialogos_Guion dialogos;
  Dialogos_Instalados instalados(dialogos);

  Exportar(libros, "PORTAL_A", true, false);
  // ASSERT, because the lines below open this exact file.
  ASSERT_EQ(Ficheros(libros), (std::vector<std::string>{"PORTAL_A_20260309_101530.xlsx"}));
  std::string primero = carpeta.Leer("Documentos/Quelto/PORTAL_A_20260309_101530.xlsx");
  auto leido = Leer_Xlsx(libros + "/PORTAL_A_20260309_101530.xlsx");
  EXPECT_EQ(leido->hojas.front()->celdas.at(Clave_Celda(1, 1)).numero, 474.25);
  ASSERT_EQ(dialogos.Llamadas().size(), 1u);
  EXPECT_EQ(dialogos.Ultima().tipo, Tipo_Dialogo::Abrir_URL);
  EXPECT_EQ(dialogos.Ultima().texto, "file://" + libros + "/PORTAL_A_20260309_101530.xlsx");

  // The same name at the same time: a second file, the first one untouched.
  Exportar(libros, "PORTAL_A", true, false);
  // The second file gets " (2)" before the extension, and it sorts first because ' ' (0x20) is
  // below '.' (0x2E).
  EXPECT_EQ(Ficheros(libros), (std::vector<std::string>{"PORTAL_A_20260309_101530 (2).xlsx",
                                                        "PORTAL_A_20260309_101530.xlsx"}));
  EXPECT_EQ(carpeta.Leer("Documentos/Quelto/PORTAL_A_20260309_101530.xlsx"), primero);
  // The space in the file name is percent-encoded as %20 in the URL only.
  EXPECT_EQ(dialogos.Ultima().texto, "file://" + libros + "/PORTAL_A_20260309_101530%20(2).xlsx");

  // Characters a file name cannot carry become "_".
  Exportar(libros, "a<b>|c\"d", true, false);
  // Each of <, >, | and " becomes one '_', so "a<b>|c\"d" gives "a_b__c_d". It sorts last because
  // lowercase 'a' is above every uppercase letter.
  EXPECT_EQ(Ficheros(libros).back(), "a_b__c_d_20260309_101530.xlsx");
}

TEST(Presentacion, QuitODejarloInvisibleNoGuardaNada) {
  // The three combinations that must not save; the fourth, visible and not quit, is the saving
  // case tested above.
  struct {
    const char* caso;
    bool visible, quit;
  } casos[] = {{"visible y quit, como tras un fallo", true, true},
               {"quit sin mostrarlo", false, true},
               {"soltado sin mostrarlo", false, false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Carpeta_Prueba carpeta;
    Dialogos_Guion dialogos;
    Dialogos_Instalados instalados(dialogos);
    // Exports straight into the test folder, so a count of zero proves no workbook was written.
    Exportar(carpeta.Ruta(), "Sheet9", c.visible, c.quit);
    EXPECT_EQ(carpeta.Numero_Ficheros(), 0u);
    EXPECT_TRUE(dialogos.Llamadas().empty());
  }
}

TEST(Presentacion, UnaCarpetaQueNoSePuedeHacerOEscribirSeDice) {
  Carpeta_Prueba carpeta;
  // A regular file sits where the folder's parent should be, so "fichero/Quelto" can never be
  // created.
  carpeta.Escribir("fichero", "no es una carpeta");
  Dialogos_Guion dialogos;
  Dialogos_Instalados instalados(dialogos);
  {
    // Showing fails as the server would fail to start: nothing else happens.
    auto excel = Excel::Crear_Aplicacion({.carpeta_libros = carpeta.Fichero("fichero/Quelto")});
    excel.Workbooks().Add();
    try {
      // FAIL() is reached only if showing does not throw.
      excel.Visible(true);
      FAIL();
    } catch (const Error_Ofimatica& e) {
      EXPECT_EQ(e.Clase(), Clase_Error::Presentacion);
      EXPECT_THAT(e.what(), HasSubstr("fichero/Quelto"));
    }
  }
  EXPECT_TRUE(dialogos.Llamadas().empty());

  // The folder goes away between showing and releasing: the save fails and says where and why.
  std::string libros = carpeta.Fichero("Quelto");
  {
    auto excel = Excel::Crear_Aplicacion({.carpeta_libros = libros, .ahora = Reloj_Fijo});
    excel.Workbooks().Add();
    excel.Visible(true);
    // The folder is still empty here, so remove succeeds; putting a file under the same name makes
    // the save at release fail.
    std::filesystem::remove(libros);
    carpeta.Escribir("Quelto", "ahora es un fichero");
  }
  // The save runs when excel leaves scope, so the failure comes back as one message box rather
  // than as an exception.
  ASSERT_EQ(dialogos.Llamadas().size(), 1u);
  EXPECT_EQ(dialogos.Ultima().tipo, Tipo_Dialogo::Caja_Mensaje);
  EXPECT_EQ(dialogos.Ultima().titulo, "Warning");
  EXPECT_EQ(dialogos.Ultima().icono, Icono_Dialogo::Aviso);
  // The name is Sheet1 because this workbook's sheet was never renamed.
  EXPECT_EQ(dialogos.Ultima().texto, "The workbook could not be saved as " + libros +
                                         "/Sheet1_20260309_101530.xlsx.\nThe folder cannot be made or cannot be written.");
}

}  // namespace
