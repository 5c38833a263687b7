// A channel-plan file opened through the main window, edited in its window and saved: the file
// holds exactly the edited plans and keeps the store's layout rules. An edited window, or a
// download, asks before it closes, whichever way it is closed.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

#include "Abridor_Documentos.h"
#include "Beta2.h"
#include "Carpeta_Prueba.h"
#include "Constructores_Libro.h"
#include "Datalogs_interfaz.h"
#include "Eventos.h"
#include "Reloj_Sin_Pausas.h"
#include "Textos_Principal.h"
#include "Unit_canal.h"
#include "Unit_plan.h"
#include "Ventana_PlanesCanales.h"
#include "apoyo_planes.h"

namespace {

class Guardar_Planes : public Carpeta_Prueba {
 protected:
  void SetUp() override {
    Carpeta_Prueba::SetUp();
    Poner_Reloj(&reloj_);
    principal = std::make_unique<TVentanaPrincipal>();
  }
  void TearDown() override {
    for (QMdiSubWindow* s : principal->Area_Documentos->subWindowList()) delete s;
    principal.reset();
    Poner_Reloj(nullptr);
    Carpeta_Prueba::TearDown();
  }
  std::unique_ptr<TVentanaPrincipal> principal;

 private:
  Reloj_Sin_Pausas reloj_;
};

std::vector<Canal_Prueba> Canales(std::initializer_list<uint32_t> frecuencias) {
  std::vector<Canal_Prueba> v;
  uint8_t i = 0;
  for (uint32_t f : frecuencias)
    v.push_back({f, "K" + std::to_string(i), 0, 8000, i, {0, 0, 0, 0, 0}}), ++i;
  return v;
}

}  // namespace

TEST_F(Guardar_Planes, LoEditadoEsLoQueSeGuarda) {
  Conjunto_Prueba c;
  c.version = 0x0175;
  c.planes.push_back({0, "EUROPA", 0, Canales({474000, 482000}), {0, 0}});
  c.planes.push_back({1, "MIO", 0, Canales({474000, 482000, 490000, 498000}), {0, 0}});
  c.planes.push_back({3, "ASTRA", 0, Canales({10700000, 11000000}), {0, 0}});
  Disponer_Direcciones(c);
  const std::string ruta = Carpeta + "planes.C7X";
  Escribir_Fichero(ruta, Bytes_C7X(c, Bytes_Identidad("05/11/2018", "10:31", "Q7X SMPL", "1.52.00000",
                                                       "0123456789ABCD")));
  principal->AbrirVentana(ruta);
  Procesar_Eventos();
  ASSERT_EQ(principal->Area_Documentos->subWindowList().size(), 1);
  auto* v = qobject_cast<TVentana_PlanesCanales*>(
      principal->Area_Documentos->subWindowList().first()->widget());
  ASSERT_NE(v, nullptr);
  EXPECT_FALSE(principal->Guardar->isEnabled());  // a file just opened has nothing new to save

  // MIO: its second channel goes, a channel comes in through the dialog.
  v->ListaPlanes_Terrestre->setCurrentItem(v->ListaPlanes_Terrestre->topLevelItem(1));
  v->ListaCanales_Terrestre->setCurrentItem(v->ListaCanales_Terrestre->topLevelItem(1));
  v->BorrarCanal->trigger();
  EXPECT_TRUE(principal->Guardar->isEnabled());
  QTimer::singleShot(0, [] {
    auto* d = qobject_cast<TVentana_Canal*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    d->Edit_Frecuencia->setText("474.25");
    d->Edit_BW->setText("7.5");
    d->Edit_Nombre->setText("NUEVO");
    d->BitBtn1->click();
  });
  v->AnhadirCanal->trigger();
  // A new satellite plan as a copy of ASTRA.
  v->PageControl->setCurrentIndex(1);
  QTimer::singleShot(0, [] {
    auto* d = qobject_cast<TVentana_Plan*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    d->Edit_Nombre->setText("ASTRA2");
    d->BitBtn1->click();
  });
  v->AnhadirPlan->trigger();

  principal->GuardarExecute();
  EXPECT_TRUE(Guion.Llamadas().empty()) << Guion.Ultima().texto;

  auto leido = Store_Vacio();
  ASSERT_EQ(leido->Abrir_Fichero(ruta, ""), 1);
  EXPECT_EQ(Incoherencias(*leido), "");
  EXPECT_EQ(Volcado(*leido), Volcado(*v->Interfaz->Planes));
  ASSERT_EQ(leido->Num_Planes, 4u);
  EXPECT_STREQ(leido->Tabla_Planes[3].Nombre, "ASTRA2");
  EXPECT_EQ(uint16_t{leido->Tabla_Planes[3].Num_Canales}, 2);
  EXPECT_EQ(uint16_t{leido->Tabla_Planes[1].Num_Canales}, 4);
  const uint32_t frecuencias[] = {474000, 474250, 490000, 498000};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const Tipo_Canal& canal = leido->Tabla_Canales[2 + i];
    EXPECT_EQ(uint32_t{canal.Frecuencia}, frecuencias[i]);
    EXPECT_EQ(canal.Orden, i);
  }
  EXPECT_STREQ(leido->Tabla_Canales[3].Nombre, "NUEVO");
  EXPECT_EQ(uint16_t{leido->Tabla_Canales[3].Ancho_Banda}, 7500);
}

// ---- Closing an edited window ----------------------------------------------------------------

namespace {

// A factory plan, a terrestrial user plan of four channels and a satellite user plan.
Conjunto_Prueba Conjunto_Tejado() {
  Conjunto_Prueba c;
  c.version = 0x0175;
  c.planes.push_back({0, "EUROPA", 0, Canales({474000, 482000, 490000}), {0, 0}});
  c.planes.push_back({1, "MIO", 0, Canales({474000, 482000, 490000, 498000}), {0, 0}});
  c.planes.push_back({3, "ASTRA", 0, Canales({10700000, 11000000}), {0, 0}});
  Disponer_Direcciones(c);
  return c;
}

// How a window is closed: its own close button, File > Close, the program's close, or the same
// file opened again ("Return to the saved version?" answered Yes).
enum class Via { Boton, Archivo_Cerrar, Programa, Reabrir };

}  // namespace

class Cerrar_Planes : public Guardar_Planes {
 protected:
  void SetUp() override {
    Guardar_Planes::SetUp();
    Fichero = Carpeta + "tejado.C7X";
    Original = Bytes_C7X(Conjunto_Tejado(), Bytes_Identidad("05/11/2018", "10:31", "Q7X SMPL",
                                                            "1.52.00000", "0123456789ABCD"));
    Libro = Carpeta + "portal.xlsx";
    std::ofstream(Libro, std::ios::binary) << Construir_Xlsx(
        {{"PORTAL B", "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>C21</t></is></c>"
                      "<c r=\"B1\"><v>474</v></c><c r=\"C1\" t=\"inlineStr\"><is><t>Off</t></is></c>"
                      "<c r=\"D1\"><v>8</v></c></row>"}});
  }

  // A fresh program with the set open in a window, from its file or as the last download.
  TVentana_PlanesCanales* Abrir(bool descarga) {
    for (QMdiSubWindow* s : principal->Area_Documentos->subWindowList()) delete s;
    principal = std::make_unique<TVentanaPrincipal>();
    principal->show();
    Escribir_Fichero(Fichero, Original);
    if (descarga) {
      principal->Interfaz = std::make_unique<TDatalogs_interfaz>();
      EXPECT_TRUE(principal->Interfaz->Abrir_Planes(Fichero, ""));
      std::filesystem::remove(Fichero);
      principal->Abrir_PlanesCanales("0");
    } else {
      principal->AbrirVentana(Fichero);
    }
    Guion.Limpiar();
    return Unica();
  }

  // The one channel-plan window open; null when there is none.
  TVentana_PlanesCanales* Unica() {
    Procesar_Eventos();
    const auto hijas = principal->Area_Documentos->subWindowList();
    EXPECT_LE(hijas.size(), 1);
    return hijas.isEmpty() ? nullptr : qobject_cast<TVentana_PlanesCanales*>(hijas.first()->widget());
  }

  // Closes the window the given way; true when the close went through.
  bool Cerrar(Via via, TVentana_PlanesCanales* v) {
    switch (via) {
      case Via::Boton: return Marco_De(v)->close();
      case Via::Archivo_Cerrar:
        principal->Area_Documentos->setActiveSubWindow(Marco_De(v));
        EXPECT_TRUE(principal->CerrarArchivo->isEnabled());
        principal->CerrarArchivo->trigger();
        break;
      case Via::Programa: return principal->close();
      case Via::Reabrir: principal->AbrirVentana(Fichero); break;
    }
    return Unica() != v;
  }

  // Runs `accion` on the modal dialog of type D as soon as it shows.
  template <typename D>
  static void Al_Mostrarse(std::function<void(D&)> accion) {
    QTimer::singleShot(0, [accion] {
      auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      accion(*d);
      // A dialog that refused its fields would wait for ever.
      if (d->isVisible()) {
        ADD_FAILURE() << "the dialog refused its fields";
        d->reject();
      }
    });
  }
  static void Elegir_Plan(TVentana_PlanesCanales* v, int banda, int fila) {
    v->PageControl->setCurrentIndex(banda);
    QTreeWidget* l = banda ? v->ListaPlanes_Satelite : v->ListaPlanes_Terrestre;
    l->setCurrentItem(l->topLevelItem(fila));
  }
  static void Elegir_Canales(TVentana_PlanesCanales* v, std::initializer_list<int> filas) {
    v->Lista_Canales_Actual->clearSelection();
    for (int r : filas) v->Lista_Canales_Actual->topLevelItem(r)->setSelected(true);
  }

  // What the window shows: both plan lists (name and channel count) and the store behind them.
  static std::string Huella(TVentana_PlanesCanales* v) {
    std::string h;
    for (QTreeWidget* l : {v->ListaPlanes_Terrestre, v->ListaPlanes_Satelite}) {
      for (int r = 0; r < l->topLevelItemCount(); ++r)
        h += (l->topLevelItem(r)->text(0) + ":" + l->topLevelItem(r)->text(1) + " ").toStdString();
      h += "| ";
    }
    return h + Volcado(*v->Interfaz->Planes);
  }
  // What a file shows, opened in a window of its own that then goes.
  std::string Huella_Fichero(const std::string& ruta) {
    principal->AbrirVentana(ruta);
    Procesar_Eventos();
    for (QMdiSubWindow* s : principal->Area_Documentos->subWindowList()) {
      auto* v = qobject_cast<TVentana_PlanesCanales*>(s->widget());
      if (!v || v->Caption() != ruta) continue;
      const std::string h = Huella(v);
      delete s;
      return h;
    }
    return "<not opened>";
  }
  // The texts of the message boxes and notices shown since the script was last emptied.
  std::vector<std::string> Mensajes_Guion() const {
    std::vector<std::string> m;
    for (const Llamada_Dialogo& l : Guion.Llamadas())
      if (l.tipo == Tipo_Dialogo::Mensaje || l.tipo == Tipo_Dialogo::Caja_Mensaje) m.push_back(l.texto);
    return m;
  }

  std::string Fichero, Libro;
  Bytes Original;
};

// Each kind of change marks the window; each way of closing it then asks. Cancel keeps the window
// with its change and the disk as it was; No closes it and writes nothing; Yes saves through the
// save-as and closes, and the saved file reads back as the window showed it.
TEST_F(Cerrar_Planes, CadaCambioPreguntaAlCerrarPorCadaVia) {
  struct Cambio {
    const char* que;
    std::function<void(TVentana_PlanesCanales*)> hacer;
  };
  const std::vector<Cambio> cambios = {
      {"plan nuevo",
       [](TVentana_PlanesCanales* v) {
         v->PageControl->setCurrentIndex(0);
         Al_Mostrarse<TVentana_Plan>([](TVentana_Plan& d) {
           d.Edit_Nombre->setText("TEJADONORT");
           d.RadioButton2->setChecked(true);
           d.BitBtn1->click();
         });
         v->AnhadirPlan->trigger();
       }},
      {"plan borrado",
       [](TVentana_PlanesCanales* v) {
         Elegir_Plan(v, 0, 1);
         v->BorrarPlan->trigger();
       }},
      {"canal nuevo",
       [](TVentana_PlanesCanales* v) {
         Elegir_Plan(v, 1, 0);
         Al_Mostrarse<TVentana_Canal>([](TVentana_Canal& d) {
           d.Edit_Frecuencia->setText("11800");
           d.Edit_BW->setText("27");
           d.Edit_Nombre->setText("NUEVO");
           d.Combo_Alimentacion->setCurrentIndex(3);  // 13V + 22KHz: the high band
           d.BitBtn1->click();
         });
         v->AnhadirCanal->trigger();
       }},
      {"canal editado",
       [](TVentana_PlanesCanales* v) {
         Elegir_Plan(v, 0, 1);
         Elegir_Canales(v, {0});
         Al_Mostrarse<TVentana_Canal>([](TVentana_Canal& d) {
           d.Edit_Frecuencia->setText("850");
           d.BitBtn1->click();
         });
         v->EditarCanal->trigger();
       }},
      {"canales borrados",
       [](TVentana_PlanesCanales* v) {
         Elegir_Plan(v, 0, 1);
         Elegir_Canales(v, {1, 2});
         v->BorrarCanal->trigger();
       }},
      {"canales pegados",
       [](TVentana_PlanesCanales* v) {
         Elegir_Plan(v, 0, 1);
         Elegir_Canales(v, {0, 3});
         v->Copiar->trigger();
         v->Pegar->trigger();
       }},
      {"plan importado",
       [this](TVentana_PlanesCanales* v) {
         v->PageControl->setCurrentIndex(0);
         Guion.Responder_Fichero(Libro);
         v->Importar_Plan->trigger();
       }},
  };
  const Via vias[] = {Via::Boton, Via::Archivo_Cerrar, Via::Programa, Via::Reabrir};
  const char* nombres_via[] = {"boton", "Archivo > Cerrar", "cierre del programa", "reabrir"};
  const std::string destino = Carpeta + "guardado.C7X";
  for (bool descarga : {false, true}) {
    const Bytes* en_disco = descarga ? nullptr : &Original;
    const std::string pregunta = descarga ? Texto_Guardar_Descarga() : Texto_Guardar_Cambios();
    for (const Cambio& c : cambios) {
      for (Via via : vias) {
        // A download has no file to open again.
        if (descarga && via == Via::Reabrir) continue;
        SCOPED_TRACE(std::string(descarga ? "descarga, " : "fichero, ") + c.que + ", " +
                     nombres_via[int(via)]);
        std::filesystem::remove(destino);
        // A question before the save question: the one of opening the file again.
        auto responder = [&](Respuesta_Dialogo r) {
          Guion.Limpiar();
          if (via == Via::Reabrir) Guion.Responder(Respuesta_Dialogo::Si);
          Guion.Responder(r);
        };
        auto preguntas = [&] {
          std::vector<std::string> p;
          if (via == Via::Reabrir) p.push_back(Texto_Volver_Version);
          p.push_back(pregunta);
          return p;
        };
        auto disco_intacto = [&] {
          if (en_disco)
            EXPECT_EQ(Leer_Fichero(Fichero), *en_disco);
          else
            EXPECT_FALSE(std::filesystem::exists(Fichero));
        };

        TVentana_PlanesCanales* v = Abrir(descarga);
        ASSERT_NE(v, nullptr);
        const std::string antes = Huella(v);
        c.hacer(v);
        const std::string editada = Huella(v);
        ASSERT_NE(editada, antes);
        EXPECT_EQ(v->Modificado, 1);
        EXPECT_TRUE(principal->Guardar->isEnabled());

        // Cancel: nothing closes, nothing is written.
        responder(Respuesta_Dialogo::Cancelar);
        EXPECT_FALSE(Cerrar(via, v));
        ASSERT_EQ(Unica(), v);
        EXPECT_EQ(Mensajes_Guion(), preguntas());
        EXPECT_EQ(Huella(v), editada);
        EXPECT_EQ(v->Modificado, 1);
        EXPECT_TRUE(principal->isVisible());
        disco_intacto();
        EXPECT_FALSE(std::filesystem::exists(destino));

        // Yes: saved under the name chosen, then closed.
        responder(Respuesta_Dialogo::Si);
        Guion.Responder_Fichero(destino);
        Cerrar(via, v);
        EXPECT_EQ(Mensajes_Guion(), preguntas());
        TVentana_PlanesCanales* queda = Unica();
        if (via == Via::Reabrir) {
          // The file opened again in a window of its own, as it is on disk.
          ASSERT_NE(queda, nullptr);
          EXPECT_NE(queda, v);
          EXPECT_EQ(Huella(queda), antes);
        } else {
          EXPECT_EQ(queda, nullptr);
        }
        disco_intacto();
        EXPECT_EQ(Huella_Fichero(destino), editada);

        // No: closed, nothing written.
        std::filesystem::remove(destino);
        v = Abrir(descarga);
        ASSERT_NE(v, nullptr);
        c.hacer(v);
        responder(Respuesta_Dialogo::No);
        Cerrar(via, v);
        EXPECT_EQ(Mensajes_Guion(), preguntas());
        queda = Unica();
        if (via == Via::Reabrir) {
          ASSERT_NE(queda, nullptr);
          EXPECT_EQ(Huella(queda), antes);
        } else {
          EXPECT_EQ(queda, nullptr);
        }
        disco_intacto();
        EXPECT_FALSE(std::filesystem::exists(destino));
      }
    }
  }
}

// What leaves the plans as they were marks nothing: dialogs cancelled, a refused paste, an import
// of nothing, moving between pages and plans. Such a window closes without a question.
TEST_F(Cerrar_Planes, LoQueNoCambiaLosPlanesNoPreguntaAlCerrar) {
  TVentana_PlanesCanales* v = Abrir(false);
  ASSERT_NE(v, nullptr);
  const std::string antes = Volcado(*v->Interfaz->Planes);
  Elegir_Plan(v, 0, 1);
  Al_Mostrarse<TVentana_Canal>([](TVentana_Canal& d) { d.BitBtn2->click(); });
  v->AnhadirCanal->trigger();
  Al_Mostrarse<TVentana_Plan>([](TVentana_Plan& d) { d.BitBtn2->click(); });
  v->AnhadirPlan->trigger();
  Elegir_Canales(v, {0});
  Al_Mostrarse<TVentana_Canal>([](TVentana_Canal& d) { d.BitBtn2->click(); });
  v->EditarCanal->trigger();
  // Satellite channels refused by a terrestrial plan.
  Elegir_Plan(v, 1, 0);
  Elegir_Canales(v, {0});
  v->Copiar->trigger();
  Elegir_Plan(v, 0, 1);
  v->Pegar->trigger();
  // The import's file dialog cancelled.
  v->Importar_Plan->trigger();
  ASSERT_EQ(Volcado(*v->Interfaz->Planes), antes);
  EXPECT_EQ(v->Modificado, 0);

  Guion.Limpiar();
  EXPECT_TRUE(Cerrar(Via::Archivo_Cerrar, v));
  EXPECT_TRUE(Mensajes_Guion().empty());
  EXPECT_EQ(Leer_Fichero(Fichero), Original);
}

// Save writes the edit and clears the mark: closing then asks nothing. While the edit is unsaved,
// Save stays on for the window also after another window has been in front.
TEST_F(Cerrar_Planes, GuardarQuitaLaMarca) {
  TVentana_PlanesCanales* v = Abrir(false);
  ASSERT_NE(v, nullptr);
  Elegir_Plan(v, 0, 1);
  Elegir_Canales(v, {1, 2});
  v->BorrarCanal->trigger();
  const std::string editada = Huella(v);

  const std::string otro = Carpeta + "otro.C7X";
  Escribir_Fichero(otro, Original);
  principal->AbrirVentana(otro);
  Procesar_Eventos();
  EXPECT_FALSE(principal->Guardar->isEnabled());  // the other one, just opened
  principal->Area_Documentos->setActiveSubWindow(Marco_De(v));
  ASSERT_TRUE(principal->Guardar->isEnabled());

  principal->Guardar->trigger();
  EXPECT_TRUE(Guion.Llamadas().empty());
  EXPECT_EQ(v->Modificado, 0);
  EXPECT_TRUE(Cerrar(Via::Boton, v));
  EXPECT_TRUE(Mensajes_Guion().empty());
  EXPECT_EQ(Huella_Fichero(Fichero), editada);
}

// Yes whose save does not go through keeps the window and its edit: the save dialog cancelled,
// or a file that cannot be written (its notice, then the dialog again, cancelled).
TEST_F(Cerrar_Planes, SiSinGuardarNoCierra) {
  TVentana_PlanesCanales* v = Abrir(true);
  ASSERT_NE(v, nullptr);
  Elegir_Plan(v, 0, 1);
  v->BorrarPlan->trigger();
  const std::string editada = Huella(v);
  const std::string inalcanzable = Carpeta + "no_existe/planes.C7X";
  for (bool escribe : {false, true}) {
    SCOPED_TRACE(escribe ? "fichero que no se puede escribir" : "dialogo cancelado");
    Guion.Limpiar();
    Guion.Responder(Respuesta_Dialogo::Si);
    if (escribe) Guion.Responder_Fichero(inalcanzable);
    EXPECT_FALSE(Cerrar(Via::Archivo_Cerrar, v));
    ASSERT_EQ(Unica(), v);
    EXPECT_EQ(Huella(v), editada);
    EXPECT_EQ(v->Es_Descarga, 1);
    EXPECT_EQ(v->Modificado, 1);
    std::vector<std::string> vistos{Texto_Guardar_Descarga()};
    if (escribe) vistos.push_back(Texto_Acceso_Denegado);
    EXPECT_EQ(Mensajes_Guion(), vistos);
    EXPECT_FALSE(std::filesystem::exists(inalcanzable));
  }
}
