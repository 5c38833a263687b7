// The one opener of the document windows, driven without the main window: a bare MDI area, a
// frame that records what the windows turn on, and origins the test fills itself.
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

#include "Abridor_Documentos.h"
#include "Constructor_Logs.h"
#include "Datalogs_interfaz.h"
#include "Dialogos_Guion.h"
#include "Globales.h"
#include "Ventana_DataLogs.h"
#include "Ventana_GraphLogs.h"
#include "Ventana_MemosMacros.h"
#include "Ventana_PlanesCanales.h"
#include "apoyo_glogs.h"

namespace {

// Stands in for the main window's frame. It keeps the last state each enable call set and every
// count of remaining documents that a close reported, so the tests can check what an open turned
// on.
class Marco_Registro : public Marco_Documentos {
 public:
  void Guardar_Como(TVentana_Documento*) override {}
  void Habilitar_Guardar(bool h) override { guardar = h; }
  void Habilitar_Guardarcomo(bool h) override { guardarcomo = h; }
  void Habilitar_CerrarArchivo(bool h) override { cerrar = h; }
  void Habilitar_Ventanas() override {}
  void Documento_Cerrado(int quedan) override { cerrados.push_back(quedan); }
  bool guardar = false, guardarcomo = false, cerrar = false;
  std::vector<int> cerrados;
};

using Abrir = std::function<TVentana_Documento*(QMdiArea&, const Origen_Documento&)>;

// Names one window class for trace messages, paired with its instantiation of Abrir_Documento.
struct Clase {
  const char* nombre;
  Abrir abrir;
};

// Lets a test run the same open path once for each of the four document windows.
const Clase Clases[] = {
    {"DataLogs", Abrir(&Abrir_Documento<TVentana_DataLogs>)},
    {"GraphLogs", Abrir(&Abrir_Documento<TVentana_GraphLogs>)},
    {"PlanesCanales", Abrir(&Abrir_Documento<TVentana_PlanesCanales>)},
    {"MemosMacros", Abrir(&Abrir_Documento<TVentana_MemosMacros>)},
};

class Abridor : public ::testing::Test {
 protected:
  // Carpeta ends in '/' so that Fichero can append a bare name. The globals are reset and the
  // scripted dialogs and recording frame are installed before each test, so calls from an earlier
  // test are not counted.
  void SetUp() override {
    ASSERT_TRUE(carpeta_.isValid());
    Carpeta = carpeta_.path().toStdString() + "/";
    Reiniciar_Globales();
    Poner_Dialogos(&Guion);
    Poner_Marco_Documentos(&Marco);
  }
  // Deletes whatever windows a test left open, then detaches the frame and the dialogs.
  void TearDown() override {
    for (QMdiSubWindow* s : Area.subWindowList()) delete s;
    Poner_Marco_Documentos(nullptr);
    Poner_Dialogos(nullptr);
  }
  // Writes the bytes under the temporary folder and returns the full path, ready to use as an
  // origin's Fichero.
  std::string Fichero(const std::string& nombre, const std::vector<uint8_t>& bytes) {
    Escribir_Bytes_Fichero(Carpeta + nombre, bytes);
    return Carpeta + nombre;
  }
  // Looks a control up by object name; when it is missing, the failure message names it.
  template <typename T>
  static T* Control(QWidget* ventana, const char* nombre) {
    T* c = ventana->findChild<T*>(nombre);
    EXPECT_NE(c, nullptr) << nombre;
    return c;
  }

  std::string Carpeta;
  Dialogos_Guion Guion;
  Marco_Registro Marco;
  QMdiArea Area;

 private:
  QTemporaryDir carpeta_;
};

}  // namespace

TEST_F(Abridor, UnFicheroQueNoSeLeeDaElAvisoYNoDejaNada) {
  // Three bytes are too short to be any of the document files. Together with a path that does not
  // exist, this covers both ways a read can fail.
  const std::string roto = Fichero("roto", {1, 2, 3});
  for (const Clase& c : Clases) {
    for (const std::string& ruta : {roto, Carpeta + "no_existe"}) {
      SCOPED_TRACE(std::string(c.nombre) + " " + ruta);
      const size_t antes = Guion.Llamadas().size();
      Origen_Documento origen;
      origen.Fichero = ruta;
      EXPECT_EQ(c.abrir(Area, origen), nullptr);
      // Each failed open shows exactly one dialog, the unreadable-file message.
      ASSERT_EQ(Guion.Llamadas().size(), antes + 1);
      EXPECT_EQ(Guion.Ultima().texto, Texto_Fichero_Ilegible());
      EXPECT_TRUE(Area.subWindowList().empty());
      EXPECT_EQ(TVentana_Documento::Abiertas(), 0);
      // The frame hears that no document is left, so it turns its save actions off.
      ASSERT_FALSE(Marco.cerrados.empty());
      // A failed open still tells the frame that 0 documents remain.
      EXPECT_EQ(Marco.cerrados.back(), 0);
    }
  }
  // No failed open ever turned save-as on.
  EXPECT_FALSE(Marco.guardarcomo);
}

TEST_F(Abridor, SinDescargaNoSeAbreNadaDeElla) {
  for (const Clase& c : Clases) {
    SCOPED_TRACE(c.nombre);
    Origen_Documento origen;
    // "0" stands for the download rather than a file path. With no Descarga set, there is nothing
    // to open.
    origen.Fichero = "0";
    EXPECT_EQ(c.abrir(Area, origen), nullptr);
  }
  // No dialog was shown and the frame heard of no close, because nothing was opened to begin with.
  EXPECT_TRUE(Guion.Llamadas().empty());
  EXPECT_TRUE(Area.subWindowList().empty());
  EXPECT_TRUE(Marco.cerrados.empty());
}

TEST_F(Abridor, PlanesDeLaDescargaSonUnaCopiaConLaZonaDelMedidor) {
  TDatalogs_interfaz descarga;
  descarga.Planes->Anhadir_Plan(0, "EUROPA");
  descarga.Planes->Anhadir_Plan(1, "ASTRA");
  descarga.Planes->Zona = 0;
  Origen_Documento origen;
  origen.Fichero = "0";
  origen.Descarga = &descarga;
  origen.Caption_Descarga = "List downloaded 1/2/24 10:00:00";
  origen.Textos_Descarga = {"01/02/2024", "10:00", "WKZ 710", "4.10.00002", "0123456789ABCD"};
  // Region 3 picks the fourth of Nombres_Zona, "Russia", which Edit3 shows at its end.
  origen.Zona_Medidor = 3;
  origen.Nombres_Zona = {"Europe", "Asia", "USA", "Russia", "Australia"};

  auto* v = static_cast<TVentana_PlanesCanales*>(
      Abrir_Documento<TVentana_PlanesCanales>(Area, origen));
  ASSERT_NE(v, nullptr);
  EXPECT_FALSE(Marco_De(v)->isHidden());
  EXPECT_EQ(v->Caption(), origen.Caption_Descarga);
  EXPECT_EQ(v->Es_Descarga, 1);
  EXPECT_EQ(v->Es_Fichero, 0);
  EXPECT_EQ(v->Total_Planes, 2);
  EXPECT_TRUE(Marco.guardar && Marco.guardarcomo && Marco.cerrar);
  EXPECT_EQ(Control<QLineEdit>(v, "Edit1")->text(), "01/02/2024 10:00");
  // The model "WKZ 710" is shown with a brand prefix added.
  EXPECT_EQ(Control<QLineEdit>(v, "Edit2")->text(), QString::fromUtf8("D&V\u00AEWKZ 710"));
  EXPECT_TRUE(Control<QLineEdit>(v, "Edit3")->text().endsWith(" - Russia"));
  EXPECT_EQ(Control<QLineEdit>(v, "Edit4")->text(), "0123456789ABCD");
  QTreeWidget* terrestres = Control<QTreeWidget>(v, "ListaPlanes_Terrestre");
  QTreeWidget* satelite = Control<QTreeWidget>(v, "ListaPlanes_Satelite");
  ASSERT_EQ(terrestres->topLevelItemCount(), 1);
  ASSERT_EQ(satelite->topLevelItemCount(), 1);
  EXPECT_EQ(terrestres->topLevelItem(0)->text(0), "EUROPA");
  EXPECT_EQ(satelite->topLevelItem(0)->text(0), "ASTRA");

  // The window's store carries the meter's region and its own identity; the download keeps its.
  EXPECT_NE(v->Interfaz->Planes.get(), descarga.Planes.get());
  EXPECT_EQ(v->Interfaz->Planes->Zona, 3);
  EXPECT_EQ(descarga.Planes->Zona, 0);
  EXPECT_STREQ(v->Interfaz->Planes->Identidad.Modelo, "WKZ 710");
  EXPECT_STREQ(descarga.Planes->Identidad.Modelo, "");
  EXPECT_TRUE(Guion.Llamadas().empty());
}

TEST_F(Abridor, CabeceraDeUnFicheroDeGraphLogsConYSinMarca) {
  struct Caso {
    const char* modelo;
    const char* edit2;
    const char* label15;
  };
  const Caso casos[] = {
      {"WKZ 710", "D&V\u00AEWKZ 710", ""},
      {"Q7X SMPL", "Q7X SMPL", "Q7X SMPL"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.modelo);
    std::vector<uint8_t> bytes = glogs_prueba::Fichero_G7X(
        "Q7XDATAGLOG2", 2, glogs_prueba::GLogs_Prueba(), glogs_prueba::Graficas_Prueba());
    // The model field of the identity header: 11 bytes after the magic, date and time.
    std::fill_n(bytes.begin() + 27, 11, 0);
    std::copy_n(c.modelo, strlen(c.modelo), bytes.begin() + 27);
    Origen_Documento origen;
    origen.Fichero = Fichero(std::string(c.modelo) + ".G7X", bytes);
    TVentana_Documento* v = Abrir_Documento<TVentana_GraphLogs>(Area, origen);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->Caption(), origen.Fichero);
    EXPECT_EQ(v->Es_Fichero, 1);
    EXPECT_EQ(Control<QLineEdit>(v, "Edit1")->text(), "01/02/2024 13:45");
    // The two cases differ in how the model is shown: "WKZ 710" gets the prefix in Edit2 and an
    // empty Label15, while "Q7X SMPL" appears unchanged in both.
    EXPECT_EQ(Control<QLineEdit>(v, "Edit2")->text(), QString::fromUtf8(c.edit2));
    EXPECT_EQ(Control<QLabel>(v, "Label15")->text(), QString::fromUtf8(c.label15));
    EXPECT_EQ(Control<QLineEdit>(v, "Edit3")->text(), "1.30.00002");
    // The first tree item holds one child for each graph log in the file.
    EXPECT_EQ(Control<QTreeWidget>(v, "Tree_GraphLogs")->topLevelItem(0)->childCount(),
              int(glogs_prueba::GLogs_Prueba().size()));
  }
  // A file opens without the save action: the window's activation decides it.
  EXPECT_FALSE(Marco.guardar);
  EXPECT_TRUE(Guion.Llamadas().empty());
}

TEST_F(Abridor, MemoriasDeOtroMedidorSeRechazanSegunElMedidorQueDaElLlamador) {
  // A memories file saved for a SMPL edition: its head names the edition.
  TDatalogs_planes planes;
  Poner_Identidad(planes.Identidad, "01/02/2024", "10:30", "Q7X SMPL", "1.52.00000",
                  "0123456789ABCD");
  const std::string ruta = Carpeta + "m.M7X";
  // The file is saved with the model "Q7X SMPL" in its identity header; the save is expected to
  // return 1.
  ASSERT_EQ(planes.Guardar_Planes_MemosMacros(ruta, 1), 1);

  struct Caso {
    const char* medidor;
    bool abre;
  };
  // A different model is refused. The same model with trailing spaces opens, so the padding is not
  // compared, and an empty identification opens without any check.
  const Caso casos[] = {{"Q9X TOPVIEW HD A123456", false}, {"Q7X SMPL  ", true}, {"", true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.medidor);
    const size_t antes = Guion.Llamadas().size();
    Origen_Documento origen;
    origen.Fichero = ruta;
    origen.Identificacion_Medidor = c.medidor;
    TVentana_Documento* v = Abrir_Documento<TVentana_MemosMacros>(Area, origen);
    EXPECT_EQ(v != nullptr, c.abre);
    if (c.abre) {
      EXPECT_EQ(v->Textos_Cabecera[2], "Q7X SMPL");
      EXPECT_EQ(Guion.Llamadas().size(), antes);
      // A memories file turns the save actions on when it opens.
      EXPECT_TRUE(Marco.guardar && Marco.guardarcomo && Marco.cerrar);
      // The window's subwindow is deleted here, so the area starts empty for the next case.
      delete Marco_De(v);
    } else {
      ASSERT_EQ(Guion.Llamadas().size(), antes + 1);
      // A refused file shows exactly one dialog, the other-model message, and leaves no window
      // open.
      EXPECT_EQ(Guion.Ultima().texto, Texto_Otro_Modelo());
    }
    EXPECT_TRUE(Area.subWindowList().empty());
  }
}
