// The whole interface in the language chosen, the toolkit's words and dates included, whatever
// the desktop's language: the main window built with the program's language file under a desktop
// of the other language, then what the user meets most (a question, the save and print dialogs,
// an edit field's menu, the About box, a download's caption).
#include <QAbstractProxyModel>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

#include "About.h"
#include "Abrir_Documentos.h"
#include "Beta2.h"
#include "Carpetas.h"
#include "Cuando_Aparezca.h"
#include "Dialogos_Qt.h"
#include "Globales.h"
#include "Textos_Pantalla.h"

namespace {

// 13 December 2026 at 10:46:54: day and month tell the orders apart, the morning the clocks.
const QDateTime Momento(QDate(2026, 12, 13), QTime(10, 46, 54));

struct Lo_Que_Se_Ve {
  QString si, no, cancelar;                                     // a Yes/No/Cancel question
  QString buscar_en, nombre, tipos, guardar, cancelar_guardar;  // the save dialog
  QString fecha, carpeta;        // there, a file's date and a folder's kind
  QString imprimir;              // the print dialog's title
  QString copiar;                // an edit field's menu
  std::string acerca_de;         // the About box's line
  std::string descarga;          // a download's caption
};

class Interfaz_Elegida : public ::testing::Test {
 protected:
  // The program started with `idioma` in its settings, its dialogs the real ones.
  void Arrancar(const char* idioma) {
    ASSERT_TRUE(carpeta_.isValid());
    Carpeta = carpeta_.path().toStdString() + "/";
    setenv("QUELTO_CARPETA", Carpeta.c_str(), 1);
    std::ofstream(Carpeta + "Configuracion.ini", std::ios::binary) << "[Idioma]\r\nIdioma=" << idioma << "\r\n";
    Reiniciar_Globales();
    Iniciar_Carpetas();
    principal = std::make_unique<TVentanaPrincipal>();
    dialogos.Poner_Ventana(principal.get());
    Poner_Dialogos(&dialogos);
  }
  void TearDown() override {
    Poner_Dialogos(nullptr);
    principal.reset();
    unsetenv("QUELTO_CARPETA");
  }

  Lo_Que_Se_Ve Ver() {
    Lo_Que_Se_Ve v;
    Cuando_Aparezca<QMessageBox>([&v](QMessageBox* caja) {
      v.si = caja->button(QMessageBox::Yes)->text();
      v.no = caja->button(QMessageBox::No)->text();
      v.cancelar = caja->button(QMessageBox::Cancel)->text();
      caja->button(QMessageBox::Cancel)->click();
    });
    Dialogos_Programa().Caja_Mensaje("\xBFSeguro?", "Confirmacion", Botones_Dialogo::Si_No_Cancelar,
                                     Icono_Dialogo::Informacion);

    const QString fichero = QString::fromStdString(Carpeta + "obra.Q7X");
    const QString carpeta = QString::fromStdString(Carpeta + "obras");
    EXPECT_TRUE(QDir().mkdir(carpeta));
    {
      QFile f(fichero);
      EXPECT_TRUE(f.open(QIODevice::WriteOnly));
      EXPECT_TRUE(f.setFileTime(Momento, QFileDevice::FileModificationTime));
    }
    Cuando_Aparezca<QFileDialog>([&v, fichero, carpeta](QFileDialog* dialogo) {
      v.buscar_en = dialogo->findChild<QLabel*>("lookInLabel")->text();
      v.nombre = dialogo->findChild<QLabel*>("fileNameLabel")->text();
      v.tipos = dialogo->findChild<QLabel*>("fileTypeLabel")->text();
      const auto* botones = dialogo->findChild<QDialogButtonBox*>("buttonBox");
      v.guardar = botones->button(QDialogButtonBox::Save)->text();
      v.cancelar_guardar = botones->button(QDialogButtonBox::Cancel)->text();
      // The folder is read in the background: the list's columns come once it is in.
      QAbstractProxyModel* vista = dialogo->proxyModel();
      auto* ficheros = vista ? qobject_cast<QFileSystemModel*>(vista->sourceModel()) : nullptr;
      EXPECT_TRUE(ficheros && QTest::qWaitFor([&] {
        v.fecha = vista->mapFromSource(ficheros->index(fichero, 3)).data().toString();
        v.carpeta = vista->mapFromSource(ficheros->index(carpeta, 2)).data().toString();
        return !v.fecha.isEmpty() && !v.carpeta.isEmpty();
      }, 60000));
      dialogo->reject();
    });
    Dialogo_Fichero guardar = principal->SaveDialog1;
    guardar.carpeta_inicial = Carpeta;
    EXPECT_EQ(Dialogos_Programa().Guardar_Fichero(guardar), "");

    Cuando_Aparezca<QPrintDialog>([&v](QPrintDialog* dialogo) {
      v.imprimir = dialogo->windowTitle();
      dialogo->reject();
    });
    QPrinter impresora;
    std::string pdf;
    EXPECT_FALSE(Dialogos_Programa().Imprimir(impresora, pdf));

    QLineEdit campo(principal.get());
    const std::unique_ptr<QMenu> menu(campo.createStandardContextMenu());
    // The entry's text is its caption, a tab and its shortcut.
    for (const QAction* a : menu->actions())
      if (a->text().startsWith("&Cop")) v.copiar = a->text().section('\t', 0, 0);

    TAboutBox acerca_de(principal.get());
    v.acerca_de = De_Pantalla(acerca_de.Copyright->text());
    v.descarga = Caption_Descarga(Momento);
    return v;
  }

  std::string Carpeta;
  Dialogos_Qt dialogos;
  std::unique_ptr<TVentanaPrincipal> principal;

 private:
  QTemporaryDir carpeta_;
};

// The fixtures' names give their desktop (see quelto_tests' ESCRITORIOS).
using Escritorio_en_US = Interfaz_Elegida;
using Escritorio_es_ES = Interfaz_Elegida;

// Everything as expected; the download's caption ends in the time zone, which the machine sets.
void Comprobar(const Lo_Que_Se_Ve& visto, const Lo_Que_Se_Ve& esperado) {
  const std::pair<QString, QString> palabras[] = {
      {visto.si, esperado.si},
      {visto.no, esperado.no},
      {visto.cancelar, esperado.cancelar},
      {visto.buscar_en, esperado.buscar_en},
      {visto.nombre, esperado.nombre},
      {visto.tipos, esperado.tipos},
      {visto.guardar, esperado.guardar},
      {visto.cancelar_guardar, esperado.cancelar_guardar},
      {visto.fecha, esperado.fecha},
      {visto.carpeta, esperado.carpeta},
      {visto.imprimir, esperado.imprimir},
      {visto.copiar, esperado.copiar},
  };
  for (const auto& [v, e] : palabras) EXPECT_EQ(v, e);
  EXPECT_EQ(visto.acerca_de, esperado.acerca_de);
  EXPECT_EQ(visto.descarga.rfind(esperado.descarga, 0), 0u) << visto.descarga;
}

}  // namespace

TEST_F(Escritorio_en_US, EspanholElegidoLaBibliotecaHablaEspanhol) {
  ASSERT_EQ(QLocale::system().language(), QLocale::English);
  Arrancar("es");
  Comprobar(Ver(), {.si = QString::fromUtf8("&Sí"), .no = "&No", .cancelar = "Cancelar",
                    .buscar_en = "Ver en:", .nombre = "&Nombre de fichero:", .tipos = "Ficheros de tipo:",
                    .guardar = "&Guardar", .cancelar_guardar = "Cancelar", .fecha = "13/12/26 10:46",
                    .carpeta = "carpeta", .imprimir = "Imprimir", .copiar = "&Copiar",
                    .acerca_de = "Programa para los medidores de se\xF1" "al Q7X y Q9X",
                    .descarga = "Lista descargada 13/12/26 10:46:54"});
}

TEST_F(Escritorio_es_ES, InglesElegidoLaBibliotecaHablaIngles) {
  ASSERT_EQ(QLocale::system().language(), QLocale::Spanish);
  Arrancar("en");
  Comprobar(Ver(), {.si = "&Yes", .no = "&No", .cancelar = "Cancel",
                    .buscar_en = "Look in:", .nombre = "File &name:", .tipos = "Files of type:",
                    .guardar = "&Save", .cancelar_guardar = "Cancel", .fecha = "12/13/26 10:46 AM",
                    .carpeta = "folder", .imprimir = "Print", .copiar = "&Copy",
                    .acerca_de = "Software for the Q7X and Q9X signal meters",
                    .descarga = "List downloaded 12/13/26 10:46:54 AM"});
}
