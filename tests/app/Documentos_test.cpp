// Opening, saving and closing document windows through the main window, and the rename dialog.
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QCheckBox>
#include <QToolButton>
#include <functional>
#include <algorithm>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Abridor_Documentos.h"
#include "Abrir_Documentos.h"
#include "Beta2.h"
#include "Carpeta_Prueba.h"
#include "Carpetas.h"
#include "Fallos_Escritura.h"
#include "Ficheros_Entregados.h"
#include "Constructor_Logs.h"
#include "Coste_Lectura.h"
#include "Datalogs_interfaz.h"
#include "Datos_Medidor.h"
#include "Dialogo_Renombrar.h"
#include "Entorno_Documentos.h"
#include "Esperas_Prueba.h"
#include "Eventos.h"
#include "Globales.h"
#include "Guardar_Documentos.h"
#include "Identidad.h"
#include "Log_rename.h"
#include "Operacion_Medidor.h"
#include "Textos_Principal.h"
#include "Ventana_DataLogs.h"
#include "Ventana_Elegida.h"
#include "Ventana_GraphLogs.h"
#include "Ventana_MemosMacros.h"
#include "Ventana_PlanesCanales.h"
#include "apoyo_glogs.h"

namespace {

class Documentos : public Carpeta_Prueba {
 protected:
  void SetUp() override {
    Carpeta_Prueba::SetUp();
    principal = std::make_unique<TVentanaPrincipal>();
  }
  void TearDown() override {
    // Unsaved downloads would ask: the test's windows go without questions.
    for (QMdiSubWindow* s : principal->Area_Documentos->subWindowList()) delete s;
    principal.reset();
    Carpeta_Prueba::TearDown();
  }
  // A memories-and-macros file of its head alone, of a Q7X SMPL meter's set: with `edicion` 1 its
  // magic names that edition, with 0 it is a backup's. Empty when it cannot be written.
  std::string Cabeza_SMPL(const std::string& nombre, uint8_t edicion) {
    TDatalogs_planes planes;
    Poner_Identidad(planes.Identidad, "01/02/2024", "10:30", "Q7X SMPL", "1.52.00000", "0123456789ABCD");
    const std::string ruta = Carpeta + nombre;
    return planes.Guardar_Planes_MemosMacros(ruta, edicion) == 1 ? ruta : std::string();
  }
  std::string Fichero(const std::string& nombre, const std::vector<uint8_t>& bytes) {
    const std::string ruta = Carpeta + nombre;
    Escribir_Bytes_Fichero(ruta, bytes);
    return ruta;
  }
  std::vector<TVentana_Documento*> Ventanas() {
    Procesar_Eventos();
    std::vector<TVentana_Documento*> v;
    for (QMdiSubWindow* s : principal->Area_Documentos->subWindowList())
      if (auto* d = Documento_De(s)) v.push_back(d);
    return v;
  }
  std::vector<std::string> Mensajes() const { return Mensajes(Guion); }
  static std::vector<std::string> Mensajes(const Dialogos_Guion& guion) {
    std::vector<std::string> m;
    for (const Llamada_Dialogo& l : guion.Llamadas())
      if (l.tipo == Tipo_Dialogo::Mensaje || l.tipo == Tipo_Dialogo::Caja_Mensaje)
        m.push_back(l.texto);
    return m;
  }
  // The main window's download facade, filled from a data-log file of `n` logs.
  TDatalogs_interfaz& Descarga_Logs(int n) {
    principal->Interfaz.reset(descarga_ = new TDatalogs_interfaz);
    EXPECT_EQ(descarga_->Abrir_Logs(Fichero("descarga.Q7X", Fichero_Logs_Ejemplo(n))), 2);
    return *descarga_;
  }
  std::unique_ptr<TVentanaPrincipal> principal;
  TDatalogs_interfaz* descarga_ = nullptr;

};

std::string Memos_Fichero(const std::string& ruta, const std::vector<int>& usados) {
  TVentana_MemosMacros fuente;
  for (int s : usados) {
    Tipo_Memoria m{};
    std::snprintf(m.Nombre, sizeof m.Nombre, "M%03d", s);
    m.Parametros[42] = static_cast<uint8_t>(s);
    fuente.Anhadir_Memoria(m);
  }
  EXPECT_EQ(Escribir_MemosMacros(fuente, ruta), 1);
  return ruta;
}
}  // namespace

TEST_F(Documentos, CadaClaseDeFicheroAbreSuVentanaConSuRuta) {
  const std::string logs = Fichero("a.Q7X", Fichero_Logs_Ejemplo(2));
  const std::string glogs = Fichero(
      "b.g7x", glogs_prueba::Fichero_G7X("Q7XDATAGLOG2", 2, glogs_prueba::GLogs_Prueba(),
                                         glogs_prueba::Graficas_Prueba()));
  TDatalogs_planes planes;
  planes.Anhadir_Plan(0, "EUROPA");
  const std::string c7x = Carpeta + "c.C7X";
  ASSERT_EQ(planes.Guardar_Fichero(c7x), 1);
  const std::string m7x = Memos_Fichero(Carpeta + "d.m7x", {0, 3});

  for (const std::string& f : {logs, glogs, c7x, m7x}) principal->AbrirVentana(f);
  const auto v = Ventanas();
  ASSERT_EQ(v.size(), 4u) << ::testing::PrintToString(Mensajes());
  EXPECT_EQ(v[0]->Tag, Documento_DataLogs);
  EXPECT_EQ(v[1]->Tag, Documento_GraphLogs);
  EXPECT_EQ(v[2]->Tag, Documento_PlanesCanales);
  EXPECT_EQ(v[3]->Tag, Documento_MemosMacros);
  const std::string rutas[] = {logs, glogs, c7x, m7x};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(v[i]->Caption(), rutas[i]);
    EXPECT_FALSE(Marco_De(v[i])->isHidden());
    EXPECT_EQ(v[i]->Es_Descarga, 0);
  }
  auto* arbol = v[0]->findChild<QTreeWidget*>("Tree_DataLogs");
  ASSERT_NE(arbol, nullptr);
  ASSERT_EQ(arbol->topLevelItem(0)->childCount(), 2);
  EXPECT_EQ(arbol->topLevelItem(0)->child(1)->text(0), "LOG2");
  EXPECT_EQ(v[0]->findChild<QLineEdit*>("Edit2")->text(), QString::fromUtf8("D&V\u00AEWKZ 710"));
  EXPECT_EQ(static_cast<TVentana_MemosMacros*>(v[3])->Num_Memorias, 2);
  EXPECT_TRUE(principal->Guardarcomo->isEnabled());
  EXPECT_TRUE(Mensajes().empty());
}

TEST_F(Documentos, ElDialogoAbrirUsaSuFiltroYAbreLoElegido) {
  const std::string logs = Fichero("a.q7x", Fichero_Logs_Ejemplo(1));
  Guion.Responder_Fichero(logs);
  principal->AbrirExecute();
  EXPECT_EQ(Guion.Llamadas().at(0).fichero.filtro, Filtro_Abrir);
  ASSERT_EQ(Ventanas().size(), 1u);
  EXPECT_EQ(Ventanas()[0]->Caption(), logs);
}

// A file of a kind the program does not open, whichever way it comes (File > Open, the command
// line, a second start's hand-over): nothing opens, and one notice names the kinds it opens.
TEST_F(Documentos, UnaClaseQueNoSeAbreDiceUnaVezQueClasesAbre) {
  const std::vector<uint8_t> logs = Fichero_Logs_Ejemplo(1);
  const std::function<void(const std::string&)> caminos[] = {
      [this](const std::string& f) {
        Guion.Responder_Fichero(f);
        principal->Abrir->trigger();
      },
      [this](const std::string& f) {
        Primer_Argumento = f;
        principal->FormShow();
        Primer_Argumento.clear();
      },
      [this](const std::string& f) { principal->WMCopyData(700, f); },
  };
  const char* const camino_nombres[] = {"Archivo > Abrir", "linea de ordenes", "segundo arranque"};
  // A data-log file saved with the old default extension, one whose extension mixes the letter
  // cases, one without extension, and another program's file.
  for (const char* nombre : {"dia.DAT", "a.Q7x", "obra", "notas.txt"}) {
    for (size_t c = 0; c < std::size(caminos); ++c) {
      SCOPED_TRACE(std::string(nombre) + ", " + camino_nombres[c]);
      Guion.Limpiar();
      caminos[c](Fichero(nombre, logs));
      EXPECT_TRUE(Ventanas().empty());
      EXPECT_EQ(Mensajes(), std::vector<std::string>{std::string(nombre) + "\n\n" + Texto_Clase_No_Abierta});
      EXPECT_TRUE(principal->Panel1->isEnabled());
    }
  }
  EXPECT_NE(Texto_Clase_No_Abierta.find("*.Q7X"), std::string::npos);
  EXPECT_NE(Texto_Clase_No_Abierta.find("*.M7X"), std::string::npos);
}

// Save as with a name typed without extension, in the save dialog of each kind: the file gets the
// kind's extension, and File > Open opens it again in a window of that kind.
TEST_F(Documentos, GuardarComoSinExtensionDaLaDeLaClaseYElFicheroSeVuelveAAbrir) {
  TDatalogs_planes planes;
  planes.Anhadir_Plan(0, "EUROPA");
  ASSERT_EQ(planes.Guardar_Fichero(Carpeta + "fuente.C7X"), 1);
  const std::string memorias = Memos_Fichero(Carpeta + "fuente.M7X", {0, 3});
  principal->show();
  struct Caso {
    int tag;
    std::function<void()> abrir;
    const char* extension;
    std::vector<std::string> avisos;  // what the save says
  };
  const Caso casos[] = {
      {Documento_DataLogs,
       [this] {
         Descarga_Logs(2);
         for (int i = 1; i <= 2; ++i)
           (new QTreeWidgetItem(principal->DatosMedidor->TablaDataLogs_Medidor, {QString("LOG%1").arg(i)}))
               ->setSelected(true);
         principal->Abrir_DataLogs("0");
       },
       ".Q7X", {}},
      {Documento_GraphLogs,
       [this] {
         principal->AbrirVentana(Fichero("fuente.G7X", glogs_prueba::Fichero_G7X("Q7XDATAGLOG2", 2,
                                                                                   glogs_prueba::GLogs_Prueba(),
                                                                                   glogs_prueba::Graficas_Prueba())));
       },
       ".G7X", {}},
      {Documento_PlanesCanales, [this] { principal->AbrirVentana(Carpeta + "fuente.C7X"); }, ".C7X", {}},
      {Documento_MemosMacros, [&] { principal->AbrirVentana(memorias); },
       ".M7X", {Texto_Archivo_Guardado}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.extension);
    c.abrir();
    ASSERT_EQ(Ventanas().size(), 1u);
    Guion.Limpiar();
    Guion.Responder_Fichero(Carpeta + "obra");
    principal->Guardarcomo->trigger();
    const std::string obra = Carpeta + "obra" + c.extension;
    ASSERT_EQ(Guion.Llamadas().at(0).tipo, Tipo_Dialogo::Guardar_Fichero);
    EXPECT_EQ(Guion.Llamadas()[0].fichero.extension_defecto, std::string(c.extension + 1));
    EXPECT_EQ(Ventanas().at(0)->Caption(), obra);
    EXPECT_TRUE(std::filesystem::exists(obra));
    EXPECT_FALSE(std::filesystem::exists(Carpeta + "obra"));
    EXPECT_EQ(Mensajes(), c.avisos);

    principal->CerrarArchivo->trigger();
    ASSERT_TRUE(Ventanas().empty());
    Guion.Limpiar();
    Guion.Responder_Fichero(obra);
    principal->Abrir->trigger();
    const auto v = Ventanas();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0]->Tag, c.tag);
    EXPECT_EQ(v[0]->Caption(), obra);
    EXPECT_TRUE(Mensajes().empty());
    principal->CerrarArchivo->trigger();
    ASSERT_TRUE(Ventanas().empty());
  }
}

TEST_F(Documentos, FicheroIlegibleAvisaYNoDejaVentana) {
  principal->AbrirVentana(Fichero("roto.Q7X", {'X', 'Y'}));
  principal->AbrirVentana(Fichero("vacio.Q7X", {}));
  principal->AbrirVentana(Fichero("roto.G7X", {1, 2, 3}));
  principal->AbrirVentana(Fichero("roto.M7X", {1, 2, 3}));
  EXPECT_TRUE(Ventanas().empty());
  EXPECT_EQ(Mensajes(), std::vector<std::string>(4, Texto_Fichero_Corrupto));
}

// A file larger than the largest of its kind (3 GiB, a hole throughout) is refused before it is
// read, with the same notice; the window open before stays as it was, the only one. So is a FIFO
// or a device named as a document, at once.
TEST_F(Documentos, FicheroMayorQueSuClaseUnaFifoOUnDispositivoAvisanYNoDejanVentana) {
  principal->AbrirVentana(Fichero("antes.Q7X", Fichero_Logs_Ejemplo(2)));
  ASSERT_EQ(Ventanas().size(), 1u);
  TVentana_Documento* antes = Ventanas()[0];
  std::vector<std::string> ficheros;
  for (const char* nombre : {"grande.Q7X", "grande.G7X", "grande.C7X", "grande.M7X"}) {
    ficheros.push_back(Carpeta + nombre);
    ASSERT_TRUE(Crear_Fichero_Disperso(ficheros.back(), uint64_t{3} << 30));
  }
  ficheros.push_back(Carpeta + "fifo.M7X");
  ASSERT_EQ(mkfifo(ficheros.back().c_str(), 0600), 0);
  ficheros.push_back(Carpeta + "cero.Q7X");
  ASSERT_EQ(symlink("/dev/zero", ficheros.back().c_str()), 0);
  for (const std::string& f : ficheros) {
    SCOPED_TRACE(f);
    Guion.Limpiar();
    principal->AbrirVentana(f);
    EXPECT_EQ(Ventanas(), std::vector<TVentana_Documento*>{antes});
    EXPECT_EQ(Mensajes(), std::vector<std::string>{Texto_Fichero_Corrupto});
  }
}

// A memories-and-macros file is judged by its magic against the edition of the meter last
// identified: a backup given the memories extension opens as one with no meter known, and is
// another model's with a meter of an edition its magic does not name.
TEST_F(Documentos, CopiaConExtensionDeMemoriasSeJuzgaPorElMedidor) {
  const std::string copia = Cabeza_SMPL("copia.M7X", 0);
  ASSERT_FALSE(copia.empty());
  Identificacion_Medidor = "Q7X SMPL";
  principal->AbrirVentana(copia);
  EXPECT_TRUE(Ventanas().empty());
  EXPECT_EQ(Mensajes(), std::vector<std::string>{Texto_Otro_Modelo()});

  Identificacion_Medidor.clear();
  Guion.Limpiar();
  principal->AbrirVentana(copia);
  ASSERT_EQ(Ventanas().size(), 1u);
  EXPECT_EQ(Ventanas()[0]->windowTitle().toStdString(), copia);
  EXPECT_TRUE(Mensajes().empty());
}

TEST_F(Documentos, MemosMacrosCortadoEnSusTablasOMemoriasEsIlegible) {
  // The head of a set without plans is 1492 bytes; the tables (1152) and the memories (65536)
  // follow it, and no macros part when the window had no macros.
  const std::vector<uint8_t> entero = Leer_Bytes_Fichero(Memos_Fichero(Carpeta + "m.M7X", {1}));
  const size_t cabeza = 1492, tablas = 1152, memorias = 65536;
  ASSERT_EQ(entero.size(), cabeza + tablas + memorias);
  for (size_t corte : {cabeza + 1, cabeza + tablas / 2, cabeza + tablas + memorias - 1}) {
    principal->AbrirVentana(
        Fichero("corto.M7X", std::vector<uint8_t>(entero.begin(), entero.begin() + corte)));
    EXPECT_TRUE(Ventanas().empty()) << corte;
  }
  EXPECT_EQ(Mensajes(), std::vector<std::string>(3, Texto_Fichero_Corrupto));
  // A file saved without memories ends after its head: it opens, empty.
  principal->AbrirVentana(
      Fichero("vacio.M7X", std::vector<uint8_t>(entero.begin(), entero.begin() + cabeza)));
  ASSERT_EQ(Ventanas().size(), 1u);
  EXPECT_EQ(static_cast<TVentana_MemosMacros*>(Ventanas()[0])->Num_Memorias, 0);
  EXPECT_EQ(Mensajes().size(), 3u);
}

TEST_F(Documentos, FicheroYaAbiertoPreguntaYSiLoVuelveACargar) {
  const std::string logs = Fichero("a.Q7X", Fichero_Logs_Ejemplo(1));
  principal->AbrirVentana(logs);
  TVentana_Documento* primera = Ventanas().at(0);
  Guion.Responder(Respuesta_Dialogo::No);
  principal->AbrirVentana(logs);
  ASSERT_EQ(Ventanas().size(), 1u);
  EXPECT_EQ(Ventanas()[0], primera);
  EXPECT_EQ(Guion.Ultima().titulo, "Confirmacion");
  EXPECT_EQ(Guion.Ultima().texto, Texto_Volver_Version);

  Guion.Responder(Respuesta_Dialogo::Si);
  principal->AbrirVentana(logs);
  const auto v = Ventanas();
  ASSERT_EQ(v.size(), 1u);
  EXPECT_NE(v[0], primera);
  EXPECT_EQ(v[0]->Caption(), logs);
  EXPECT_FALSE(Pregunta_Fichero_Abierto);
}

// A file is known by one name however it comes in. Through the open dialog under another
// spelling it meets the same-file question; handed over under two spellings while the program is
// busy, it waits once. Saved as under another spelling, a window is captioned with its file's one
// name, which another spelling then finds open, and which another window cannot take through a
// link. A spelling that names no file (its folder missing, a link to nothing) still names none,
// where the same spelling resolved by hand would name one. A link's kind is its own name's: one
// without an extension to a data log is of no kind the program opens.
TEST_F(Documentos, UnFicheroTieneUnSoloNombreComoQuieraQueSeEscriba) {
  const std::string a = Fichero("a.Q7X", Fichero_Logs_Ejemplo(1));
  std::filesystem::create_directory(Carpeta + "sub");
  std::filesystem::create_symlink(a, Carpeta + "enlace_a.Q7X");
  std::filesystem::create_symlink(Carpeta + "no_hay.Q7X", Carpeta + "roto.Q7X");
  principal->AbrirVentana(a);
  TVentana_Documento* va = Ventanas().at(0);

  Guion.Responder_Fichero(Carpeta + "sub/./../a.Q7X");
  Guion.Responder(Respuesta_Dialogo::No);
  principal->AbrirExecute();
  EXPECT_EQ(Ventanas(), std::vector<TVentana_Documento*>{va});
  EXPECT_EQ(Mensajes(), std::vector<std::string>{Texto_Volver_Version});

  Guion.Limpiar();
  principal->Cambiar_Estado_Menu(false);
  principal->WMCopyData(700, Carpeta + "enlace_a.Q7X");
  principal->WMCopyData(700, Carpeta + "sub/../a.Q7X");
  EXPECT_EQ(principal->Ficheros_a_Abrir->Pendientes(), std::deque<std::string>{Carpeta + "enlace_a.Q7X"});
  Guion.Responder(Respuesta_Dialogo::No);
  principal->Cambiar_Estado_Menu(true);
  EXPECT_EQ(Ventanas(), std::vector<TVentana_Documento*>{va});
  EXPECT_TRUE(principal->Ficheros_a_Abrir->Pendientes().empty());
  EXPECT_EQ(Mensajes(), std::vector<std::string>{Texto_Volver_Version});

  Guion.Limpiar();
  principal->AbrirVentana(Fichero("b.Q7X", Fichero_Logs_Ejemplo(2)));
  TVentana_Documento* vb = Ventanas().at(1);
  Guion.Responder_Fichero(Carpeta + "sub/../c.Q7X");
  Guardar_Como(*principal, vb);
  EXPECT_EQ(vb->Caption(), Carpeta + "c.Q7X");
  std::filesystem::create_symlink(Carpeta + "c.Q7X", Carpeta + "enlace_c.Q7X");
  Guion.Responder(Respuesta_Dialogo::No);
  principal->AbrirVentana(Carpeta + "enlace_c.Q7X");
  EXPECT_EQ(Ventanas().size(), 2u);
  Guion.Responder_Fichero(Carpeta + "enlace_a.Q7X");
  Guion.Responder(Respuesta_Dialogo::Si);
  Guardar_Como(*principal, vb);
  EXPECT_EQ(Mensajes(), (std::vector<std::string>{Texto_Volver_Version, Texto_Sobrescribir, Texto_Nombre_En_Uso}));
  EXPECT_EQ(vb->Caption(), Carpeta + "c.Q7X");

  Guion.Limpiar();
  for (const std::string& nada : {Carpeta + "no_hay/../a.Q7X", Carpeta + "roto.Q7X"}) principal->AbrirVentana(nada);
  EXPECT_EQ(Mensajes(), std::vector<std::string>(2, Texto_No_Existe));
  std::filesystem::create_symlink(Carpeta + "b.Q7X", Carpeta + "sin_clase");
  Guion.Limpiar();
  principal->AbrirVentana(Carpeta + "sin_clase");
  EXPECT_EQ(Mensajes(), std::vector<std::string>{"sin_clase\n\n" + Texto_Clase_No_Abierta});
  EXPECT_EQ(Ventanas().size(), 2u);
}

TEST_F(Documentos, DescargaDeLogsMuestraLasFilasElegidas) {
  Descarga_Logs(5);
  QTreeWidget* lista = principal->DatosMedidor->TablaDataLogs_Medidor;
  lista->setSelectionMode(QAbstractItemView::MultiSelection);
  for (int i = 1; i <= 5; ++i) new QTreeWidgetItem(lista, {QString("LOG%1").arg(i)});
  lista->topLevelItem(1)->setSelected(true);
  lista->topLevelItem(4)->setSelected(true);
  principal->Abrir_DataLogs("0");
  ASSERT_EQ(Ventanas().size(), 1u);
  auto* d = static_cast<TVentana_DataLogs*>(Ventanas()[0]);
  EXPECT_EQ(d->Logs_Mostrados, (std::vector<int>{2, 5}));
  EXPECT_EQ(d->Num_Logs_Mostrados, 2);
  EXPECT_EQ(d->Es_Descarga, 1);
  EXPECT_EQ(d->Caption().rfind(Texto_Lista_Descargada + " ", 0), 0u);
  EXPECT_TRUE(principal->Guardar->isEnabled());
}

TEST_F(Documentos, DescargaDeGraphLogsPoneLasElegidasDelante) {
  principal->Interfaz.reset(descarga_ = new TDatalogs_interfaz);
  descarga_->GLogs->Num_GLogs = 4;
  for (int i = 0; i < 4; ++i) {
    std::snprintf(descarga_->GLogs->Tabla_GLogs[i].Nombre, 30, "G%d", i);
    std::memset(descarga_->GLogs->Tabla_GLogs[i].Claves, 0xFF, Max_Claves);
  }
  QTreeWidget* lista = principal->DatosMedidor->TablaGraphLogs_Medidor;
  for (int i = 0; i < 4; ++i) new QTreeWidgetItem(lista, {QString("G%1").arg(i)});
  lista->topLevelItem(1)->setSelected(true);
  lista->topLevelItem(3)->setSelected(true);
  principal->Abrir_GraphLogs("0");
  ASSERT_EQ(Ventanas().size(), 1u);
  auto* g = static_cast<TVentana_GraphLogs*>(Ventanas()[0]);
  EXPECT_EQ(std::vector<int>(g->GLogs_Mostrados, g->GLogs_Mostrados + 5),
            (std::vector<int>{1, 3, 0, 2, -1}));
  EXPECT_EQ(g->Num_GLogs_Mostrados, 2);
  EXPECT_EQ(g->Total_GLogs, 4);
}

TEST_F(Documentos, GuardarComoDeUnaDescargaEscribeLoQueElLectorDevuelve) {
  Descarga_Logs(3);
  QTreeWidget* lista = principal->DatosMedidor->TablaDataLogs_Medidor;
  for (int i = 1; i <= 3; ++i) (new QTreeWidgetItem(lista, {QString("LOG%1").arg(i)}))->setSelected(true);
  principal->Abrir_DataLogs("0");
  TVentana_Documento* d = Ventanas().at(0);
  const std::string ruta = Carpeta + "guardado.Q7X";
  Guion.Responder_Fichero(ruta);
  principal->GuardarcomoExecute();
  EXPECT_EQ(d->Caption(), ruta);
  EXPECT_EQ(d->Es_Descarga, 0);
  EXPECT_EQ(d->Guardado_Como, 1);
  EXPECT_EQ(Guion.Llamadas().at(0).fichero.extension_defecto, "Q7X");
  EXPECT_EQ(Guion.Llamadas().at(0).fichero.filtro, Filtro_DataLogs);

  TDatalogs_interfaz leido;
  ASSERT_EQ(leido.Abrir_Logs(ruta), 2);
  EXPECT_EQ(leido.Numero_Logs(), 3);
  const std::string otra = Carpeta + "releido.Q7X";
  ASSERT_TRUE(leido.Guardar_Logs(otra));
  EXPECT_EQ(Leer_Bytes_Fichero(otra), Leer_Bytes_Fichero(ruta));
}

TEST_F(Documentos, DestinoNoEscribibleAvisaYLaVentanaSigueSinGuardar) {
  Descarga_Logs(1);
  new QTreeWidgetItem(principal->DatosMedidor->TablaDataLogs_Medidor, {"LOG1"});
  principal->DatosMedidor->TablaDataLogs_Medidor->topLevelItem(0)->setSelected(true);
  principal->Abrir_DataLogs("0");
  TVentana_Documento* d = Ventanas().at(0);
  const std::string caption = d->Caption();
  // A folder that is a regular file: refused also to root.
  Escribir("no_carpeta", "x");
  Guion.Responder_Fichero(Carpeta + "no_carpeta/a.Q7X");  // then the repeated dialog is cancelled
  principal->GuardarcomoExecute();
  EXPECT_EQ(Mensajes(), std::vector<std::string>{Texto_Acceso_Denegado});
  EXPECT_EQ(d->Caption(), caption);
  EXPECT_EQ(d->Es_Descarga, 1);
  EXPECT_EQ(d->Guardado_Como, 0);
  int dialogos = 0;
  for (const auto& l : Guion.Llamadas()) dialogos += l.tipo == Tipo_Dialogo::Guardar_Fichero;
  EXPECT_EQ(dialogos, 2);
}

TEST_F(Documentos, NombreDeOtraVentanaAbiertaSeRechaza) {
  const std::string a = Fichero("a.Q7X", Fichero_Logs_Ejemplo(1));
  const std::string b = Fichero("b.Q7X", Fichero_Logs_Ejemplo(2));
  principal->AbrirVentana(a);
  principal->AbrirVentana(b);
  TVentana_Documento* vb = Ventanas().at(1);
  Guion.Responder_Fichero(a);
  Guion.Responder(Respuesta_Dialogo::Si);
  Guardar_Como(*principal, vb);
  EXPECT_EQ(Guion.Llamadas().at(1).texto, Texto_Sobrescribir);
  EXPECT_EQ(Guion.Llamadas().at(2).texto, Texto_Nombre_En_Uso);
  EXPECT_EQ(vb->Caption(), b);
}

TEST_F(Documentos, MemoriasMasAllaDelSlot255SeMuestranYSeGuardanEnteras) {
  const std::string m7x = Memos_Fichero(Carpeta + "m.M7X", {});
  // Slots 2 and 300 used, written straight into the store's parts.
  TVentana_MemosMacros fuente;
  TDatalogs_memos& memos = *fuente.Interfaz->Memos;
  std::memset(memos.Tabla_Memorias, 0xFF, sizeof memos.Tabla_Memorias);
  std::memset(memos.Tabla_Macros, 0xFF, sizeof memos.Tabla_Macros);
  for (uint32_t s : {2u, 300u}) {
    Tipo_Memoria m{};
    std::snprintf(m.Nombre, sizeof m.Nombre, "S%u", s);
    m.Parametros[42] = 0x5A;
    memos.Poner_Memoria(s, m);
    memos.Tabla_Memorias[s] = 0xFE;
  }
  std::string contenido;
  ASSERT_TRUE(Leer_Fichero_Entero(m7x, contenido));
  ASSERT_TRUE(Reemplazar_Fichero(m7x, contenido + memos.Parte_Tablas() + memos.Parte_Memorias()));
  principal->AbrirVentana(m7x);
  ASSERT_EQ(Ventanas().size(), 1u);
  auto* v = static_cast<TVentana_MemosMacros*>(Ventanas()[0]);
  ASSERT_EQ(v->Num_Memorias, 2);
  EXPECT_STREQ(v->Memorias[1].Nombre, "S300");

  // Packing writes the whole record: the last parameter byte reaches slot 0 and 1.
  v->Interfaz->Memos->Poner_Memoria(0, Tipo_Memoria{});
  Empaquetar_MemosMacros(*v);
  EXPECT_EQ(v->Interfaz->Memos->Memoria(0).Parametros[42], 0x5A);
  EXPECT_EQ(v->Interfaz->Memos->Tabla_Memorias[1], 0xFE);
  EXPECT_EQ(v->Interfaz->Memos->Tabla_Memorias[2], 0xFF);
}

TEST_F(Documentos, MemoriasDeUnaDescargaAnteriorGuardanElMedidorDelQueVienen) {
  Identificacion_Medidor = "Q7X SMPL";
  Version_Firmware = "1.52.00000";
  Identificador_Medidor = "123456789ABCDE";
  principal->Interfaz = std::make_unique<TDatalogs_interfaz>();
  principal->Abrir_MemosMacros("0");
  ASSERT_EQ(Ventanas().size(), 1u);
  // The meter is read again (a connect, a backup, a plan restore): a new download replaces the
  // one the window came from, before the window is saved.
  principal->Interfaz = std::make_unique<TDatalogs_interfaz>();
  const std::string ruta = Carpeta + "m.M7X";
  Guion.Responder_Fichero(ruta);
  principal->GuardarcomoExecute();
  ASSERT_EQ(Ventanas().at(0)->Caption(), ruta);

  // Back to the saved version: the file must open again, naming the meter read.
  Guion.Responder(Respuesta_Dialogo::Si);
  principal->AbrirVentana(ruta);
  const std::vector<TVentana_Documento*> v = Ventanas();
  ASSERT_EQ(v.size(), 1u) << Mensajes().back();
  EXPECT_EQ(v[0]->Textos_Cabecera[2], "Q7X SMPL");
  EXPECT_EQ(v[0]->Textos_Cabecera[3], "1.52.00000");
  EXPECT_EQ(v[0]->Textos_Cabecera[4], "123456789ABCDE");
}

// File > Close acts on a memories window as on any other: through its own question when it was
// edited, at once when it was not. Its activation turns the frame's actions on for it.
TEST_F(Documentos, CerrarArchivoCierraLasMemoriasConSuPregunta) {
  const std::string memos = Memos_Fichero(Carpeta + "m.M7X", {1, 2});
  auto Contenido = [](const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  };
  const std::string en_disco = Contenido(memos);
  principal->show();
  principal->AbrirVentana(memos);
  principal->AbrirVentana(Fichero("a.Q7X", Fichero_Logs_Ejemplo(1)));
  auto v = Ventanas();
  ASSERT_EQ(v.size(), 2u);
  auto* m = static_cast<TVentana_MemosMacros*>(v[0]);
  EXPECT_FALSE(principal->Guardar->isEnabled());  // a data-log file just opened
  principal->Area_Documentos->setActiveSubWindow(Marco_De(m));
  EXPECT_TRUE(principal->Guardar->isEnabled());
  ASSERT_TRUE(principal->CerrarArchivo->isEnabled());

  m->Lista_Memos->setCurrentItem(m->Lista_Memos->topLevelItem(0));
  m->EditarNombreMemoExecute();
  m->Edit_NombreMemo->setText("NUEVA");
  m->BitBtn10Click();
  ASSERT_EQ(m->Modificado, 1);
  Guion.Limpiar();
  Guion.Responder(Respuesta_Dialogo::Cancelar);
  principal->CerrarArchivo->trigger();
  EXPECT_EQ(Ventanas().size(), 2u);
  EXPECT_EQ(Mensajes(), std::vector<std::string>{Texto_Guardar_Cambios()});
  EXPECT_EQ(Documento_Activo(*principal), m);

  Guion.Limpiar();
  Guion.Responder(Respuesta_Dialogo::No);
  principal->CerrarArchivo->trigger();
  ASSERT_EQ(Ventanas().size(), 1u);
  EXPECT_EQ(Ventanas()[0], v[1]);
  EXPECT_EQ(Mensajes(), std::vector<std::string>{Texto_Guardar_Cambios()});
  EXPECT_EQ(Contenido(memos), en_disco);

  // Not edited: it closes without a word.
  principal->AbrirVentana(memos);
  ASSERT_EQ(Ventanas().size(), 2u);
  Guion.Limpiar();
  principal->CerrarArchivo->trigger();
  ASSERT_EQ(Ventanas().size(), 1u);
  EXPECT_EQ(Ventanas()[0], v[1]);
  EXPECT_TRUE(Mensajes().empty());
}

// ---- The rename dialog ----

class Renombrar : public Documentos {
 protected:
  void SetUp() override {
    Documentos::SetUp();
    principal->AbrirVentana(Fichero("a.Q7X", Fichero_Logs_Ejemplo(2)));
    ventana = static_cast<TVentana_DataLogs*>(Ventanas().at(0));
    principal->Area_Documentos->setActiveSubWindow(Marco_De(ventana));
    dialogo = std::make_unique<TForm_logrename>();
  }
  void Elegir(int log, int toma = -1) {
    auto* arbol = ventana->findChild<QTreeWidget*>("Tree_DataLogs");
    QTreeWidgetItem* n = arbol->topLevelItem(0)->child(log);
    arbol->setCurrentItem(toma < 0 ? n : n->child(toma));
  }
  TVentana_DataLogs* ventana = nullptr;
  std::unique_ptr<TForm_logrename> dialogo;
};

TEST_F(Renombrar, SoloEntranLosCaracteresPermitidosEnMayusculas) {
  QTest::keyClicks(dialogo->nombrelog, "ab-c.d");
  EXPECT_EQ(dialogo->nombrelog->text(), "ABCD");
  dialogo->nombrelog->clear();
  for (const QChar c : QString::fromUtf8("ñé/:z9 _")) {
    QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(dialogo->nombrelog, &tecla);
  }
  EXPECT_EQ(dialogo->nombrelog->text(), QString::fromUtf8("ÑZ9 _"));
  dialogo->nombrelog->setText(QString(25, 'A'));
  QTest::keyClicks(dialogo->nombrelog, "B");
  EXPECT_EQ(dialogo->nombrelog->text().size(), 25);
  QTest::keyClick(dialogo->nombrelog, Qt::Key_Backspace);
  QTest::keyClicks(dialogo->nombrelog, "B");
  EXPECT_EQ(dialogo->nombrelog->text(), QString(24, 'A') + "B");
}

TEST_F(Renombrar, PegarNoHaceNada) {
  QApplication::clipboard()->setText("PEGADO");
  dialogo->nombrelog->setText("X");
  QTest::keyClick(dialogo->nombrelog, Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(dialogo->nombrelog, Qt::Key_Insert, Qt::ShiftModifier);
  QTest::mouseClick(dialogo->nombrelog, Qt::MiddleButton);
  EXPECT_EQ(dialogo->nombrelog->text(), "X");
  EXPECT_FALSE(dialogo->nombrelog->acceptDrops());
}

TEST_F(Renombrar, NombresVaciosYEnUsoSeRechazan) {
  Elegir(0);
  dialogo->Nombre_Nuevo = "ANTES";
  dialogo->nombrelog->setText("   ");
  dialogo->But_OkClick();
  dialogo->nombrelog->setText(" LOG2 ");
  dialogo->But_OkClick();
  EXPECT_EQ(Mensajes(), (std::vector<std::string>{dialogo->Texto_Log_Vacio, dialogo->Texto_Log_En_Uso}));
  EXPECT_EQ(dialogo->Nombre_Nuevo, "ANTES");
  Elegir(0, 0);
  dialogo->nombrelog->setText("0001");
  dialogo->But_OkClick();
  EXPECT_EQ(Mensajes().back(), dialogo->Texto_Toma_En_Uso);

  Elegir(0);
  dialogo->nombrelog->setText(" NUEVO ");
  dialogo->But_OkClick();
  EXPECT_EQ(dialogo->Nombre_Nuevo, " NUEVO ");
  EXPECT_EQ(dialogo->result(), QDialog::Accepted);
}

TEST_F(Renombrar, ElNombrePresenteTambienSeRechaza) {
  Elegir(1);
  dialogo->nombrelog->setText("LOG2");
  dialogo->But_OkClick();
  Elegir(1, 0);
  dialogo->nombrelog->setText(ventana->Arbol()->currentItem()->text(0));
  dialogo->But_OkClick();
  EXPECT_EQ(Mensajes(), (std::vector<std::string>{dialogo->Texto_Log_En_Uso, dialogo->Texto_Toma_En_Uso}));
  EXPECT_NE(dialogo->result(), QDialog::Accepted);
}

TEST_F(Renombrar, CerrarPorElMarcoEsCancelar) {
  dialogo->Nombre_Nuevo = "ANTES";
  dialogo->show();
  dialogo->close();
  EXPECT_TRUE(dialogo->Nombre_Nuevo.empty());
}

TEST_F(Documentos, FicheroEntregadoDuranteUnaOperacionSeAbreAlTerminar) {
  const std::string logs = Fichero("a.Q7X", Fichero_Logs_Ejemplo(1));
  Operacion_En_Curso = true;
  principal->Cambiar_Estado_Menu(false);
  principal->WMCopyData(700, logs);
  EXPECT_TRUE(Ventanas().empty());
  principal->Cambiar_Estado_Menu(true);
  Operacion_En_Curso = false;
  ASSERT_EQ(Ventanas().size(), 1u);
  EXPECT_EQ(Ventanas()[0]->Caption(), logs);
  EXPECT_TRUE(principal->Panel1->isEnabled());
}

// File > Open stays on while a meter operation runs: the window it opens is off with the rest of
// the interface, and is the one active when the operation ends, being the user's last choice.
TEST_F(Documentos, AbiertoDuranteUnaOperacionQuedaApagadoYActivoAlTerminar) {
  principal->show();
  for (const char* f : {"a.Q7X", "b.Q7X"}) principal->AbrirVentana(Fichero(f, Fichero_Logs_Ejemplo(1)));
  const auto v = Ventanas();
  ASSERT_EQ(v.size(), 2u);
  principal->Area_Documentos->setActiveSubWindow(Marco_De(v[0]));
  const std::string c = Fichero("c.Q7X", Fichero_Logs_Ejemplo(1));
  {
    Operacion_Medidor operacion(Operacion_Medidor::Preambulo::Ninguno);
    principal->Cambiar_Estado_Menu(false);
    Guion.Responder_Fichero(c);
    principal->Abrir->trigger();
    ASSERT_EQ(Ventanas().size(), 3u);
    TVentana_Documento* nueva = Ventanas()[2];
    EXPECT_EQ(nueva->Caption(), c);
    EXPECT_FALSE(Marco_De(nueva)->isEnabled());
    EXPECT_FALSE(principal->Panel1->isEnabled());
    principal->Cambiar_Estado_Menu(true);
  }
  EXPECT_EQ(Documento_Activo(*principal)->Caption(), c);
  for (TVentana_Documento* d : Ventanas()) EXPECT_TRUE(Marco_De(d)->isEnabled());
}

namespace {
// The names in the test's folder, for what a failed save may have left beside the file.
std::vector<std::string> Nombres_En(const std::string& carpeta) {
  std::vector<std::string> n;
  for (const auto& e : std::filesystem::directory_iterator(carpeta)) n.push_back(e.path().filename());
  std::sort(n.begin(), n.end());
  return n;
}
}  // namespace

// A save that cannot reach the disk keeps the user's file exactly as it was, whatever the kind.
TEST_F(Documentos, GuardarConElDiscoLlenoDejaElFicheroAnteriorEntero) {
  TDatalogs_planes planes;
  planes.Anhadir_Plan(0, "EUROPA");
  ASSERT_EQ(planes.Guardar_Fichero(Carpeta + "c.C7X"), 1);
  const std::string ficheros[] = {
      Fichero("a.Q7X", Fichero_Logs_Ejemplo(3)),
      Fichero("b.G7X", glogs_prueba::Fichero_G7X("Q7XDATAGLOG2", 2, glogs_prueba::GLogs_Prueba(),
                                                 glogs_prueba::Graficas_Prueba())),
      Carpeta + "c.C7X",
      Memos_Fichero(Carpeta + "d.M7X", {0, 3}),
  };
  for (const std::string& f : ficheros) principal->AbrirVentana(f);
  const std::vector<TVentana_Documento*> v = Ventanas();
  ASSERT_EQ(v.size(), 4u);
  const std::vector<std::string> nombres = Nombres_En(Carpeta);
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(ficheros[i]);
    const std::vector<uint8_t> antes = Leer_Bytes_Fichero(ficheros[i]);
    Guion.Limpiar();
    {
      Disco_Lleno lleno(16);
      Guardar(*principal, v[i]);
    }
    EXPECT_EQ(Leer_Bytes_Fichero(ficheros[i]), antes);
    EXPECT_EQ(Nombres_En(Carpeta), nombres);
    EXPECT_EQ(Mensajes(), std::vector<std::string>{Texto_Acceso_Denegado});
    EXPECT_EQ(v[i]->Caption(), ficheros[i]);
  }
}

// A memories window whose save fails keeps its name and stays marked unsaved, so that closing it
// still asks; a save that works clears the marks.
TEST_F(Documentos, MemoriasQueNoSePuedenGuardarSiguenSinGuardar) {
  Identificacion_Medidor = "Q7X SMPL";
  principal->Interfaz = std::make_unique<TDatalogs_interfaz>();
  principal->Abrir_MemosMacros("0");
  ASSERT_EQ(Ventanas().size(), 1u);
  auto* m = static_cast<TVentana_MemosMacros*>(Ventanas()[0]);
  m->Modificado = 1;
  const std::string ruta = Carpeta + "m.M7X";
  Escribir("m.M7X", "anterior");

  // Save-as: Yes to overwriting, the write fails, the repeated dialog is cancelled.
  Guion.Responder_Fichero(ruta);
  Guion.Responder(Respuesta_Dialogo::Si);
  {
    Disco_Lleno lleno(4);
    principal->GuardarcomoExecute();
  }
  EXPECT_EQ(Mensajes(), (std::vector<std::string>{Texto_Sobrescribir, Texto_Acceso_Denegado}));
  EXPECT_EQ(m->Caption(), "Memos&Macros");
  EXPECT_EQ(m->Es_Descarga, 1);
  EXPECT_EQ(m->Modificado, 1);
  EXPECT_EQ(Leer_Bytes_Fichero(ruta), (std::vector<uint8_t>{'a', 'n', 't', 'e', 'r', 'i', 'o', 'r'}));

  // Saved once, then a failing save under its name: the marks stay too.
  Guion.Limpiar();
  Guion.Responder_Fichero(ruta);
  Guion.Responder(Respuesta_Dialogo::Si);
  principal->GuardarcomoExecute();
  ASSERT_EQ(m->Caption(), ruta);
  EXPECT_EQ(m->Modificado, 0);
  m->Modificado = 1;
  {
    Disco_Lleno lleno(4);
    principal->GuardarExecute();
  }
  EXPECT_EQ(m->Caption(), ruta);
  EXPECT_EQ(m->Modificado, 1);
  principal->GuardarExecute();
  EXPECT_EQ(m->Modificado, 0);
  EXPECT_EQ(m->Es_Descarga, 0);
}

// Save-as of a window that is not the active one (a close query saves the closing window) judges
// the chosen name against that window's own file, not the active window's.
TEST_F(Documentos, GuardarComoComparaElNombreConLaVentanaQueSeGuarda) {
  const std::string a = Fichero("a.Q7X", Fichero_Logs_Ejemplo(1));
  const std::string b = Fichero("b.Q7X", Fichero_Logs_Ejemplo(2));
  principal->AbrirVentana(a);
  principal->AbrirVentana(b);
  TVentana_Documento* va = Ventanas().at(0);
  TVentana_Documento* vb = Ventanas().at(1);
  principal->Area_Documentos->setActiveSubWindow(Marco_De(vb));
  ASSERT_EQ(principal->Area_Documentos->activeSubWindow(), Marco_De(vb));

  // Onto its own file: no question, written.
  Guion.Responder_Fichero(a);
  Guardar_Como(*principal, va);
  EXPECT_TRUE(Mensajes().empty());
  EXPECT_EQ(va->Caption(), a);

  // Onto the active window's file: the overwrite question, then the name is refused.
  Guion.Limpiar();
  Guion.Responder_Fichero(b);
  Guion.Responder(Respuesta_Dialogo::Si);
  Guardar_Como(*principal, va);
  EXPECT_EQ(Mensajes(), (std::vector<std::string>{Texto_Sobrescribir, Texto_Nombre_En_Uso}));
  EXPECT_EQ(va->Caption(), a);
  TDatalogs_interfaz leido;
  ASSERT_EQ(leido.Abrir_Logs(b), 2);
  EXPECT_EQ(leido.Numero_Logs(), 2);
}

// Closing the program asks every document window before any closes: when one refuses, all stay
// open, also those whose question was already answered.
TEST_F(Documentos, CerrarElProgramaPreguntaATodasAntesDeCerrarNinguna) {
  Descarga_Logs(1);
  new QTreeWidgetItem(principal->DatosMedidor->TablaDataLogs_Medidor, {"LOG1"});
  principal->DatosMedidor->TablaDataLogs_Medidor->topLevelItem(0)->setSelected(true);
  principal->Abrir_DataLogs("0");
  principal->Abrir_DataLogs("0");
  ASSERT_EQ(Ventanas().size(), 2u);
  principal->show();

  Guion.Responder(Respuesta_Dialogo::No);        // the first may go unsaved
  Guion.Responder(Respuesta_Dialogo::Cancelar);  // the second refuses
  EXPECT_FALSE(principal->close());
  EXPECT_EQ(Ventanas().size(), 2u);
  EXPECT_EQ(Mensajes().size(), 2u);
  EXPECT_TRUE(principal->isVisible());
  EXPECT_FALSE(Cancelar);

  // Asked again, both may go: each is asked once, and the program closes.
  Guion.Limpiar();
  Guion.Responder(Respuesta_Dialogo::No);
  Guion.Responder(Respuesta_Dialogo::No);
  EXPECT_TRUE(principal->close());
  EXPECT_EQ(Mensajes().size(), 2u);
  EXPECT_TRUE(Ventanas().empty());
}

namespace {

// The texts of every node of a window's tree, depth first; for the memories window, which has no
// tree, the names of its memories.
QStringList Huella(TVentana_Documento* v) {
  QStringList textos;
  if (auto* m = qobject_cast<TVentana_MemosMacros*>(v)) {
    for (int i = 0; i < m->Num_Memorias; ++i) textos << QString::fromLatin1(m->Memorias[size_t(i)].Nombre, 8);
    return textos;
  }
  std::function<void(QTreeWidgetItem*)> recorrer = [&](QTreeWidgetItem* n) {
    textos << n->text(0);
    for (int i = 0; i < n->childCount(); ++i) recorrer(n->child(i));
  };
  for (int i = 0; i < v->Arbol()->topLevelItemCount(); ++i) recorrer(v->Arbol()->topLevelItem(i));
  return textos;
}

}  // namespace

// An edit of a file is not lost on close: the window asks with the edit's own text, Cancel keeps
// it with its edit, Yes saves it through the save-as and closes it; the saved file holds the edit.
TEST_F(Documentos, CerrarTrasEditarPreguntaCancelarLaConservaYSiLaGuarda) {
  prueba_documentos::Renombrar_Guion nombres;
  Poner_Dialogo_Renombrar(&nombres);
  struct Caso {
    const char* que;
    std::string fichero;
    std::function<void(TVentana_Documento*)> editar;
  };
  auto raiz = [](TVentana_Documento* v) { return v->Arbol()->topLevelItem(0); };
  const std::vector<Caso> casos = {
      {"log renombrado", Fichero("a.Q7X", Fichero_Logs_Ejemplo(2)),
       [&](TVentana_Documento* v) {
         v->Arbol()->setCurrentItem(raiz(v)->child(0));
         nombres.respuestas.push_back(std::string("NUEVO"));
         static_cast<TVentana_DataLogs*>(v)->Renombrar_logExecute();
       }},
      {"toma borrada", Fichero("b.Q7X", Fichero_Logs_Ejemplo(2)),
       [&](TVentana_Documento* v) {
         // The log's only outlet: its log goes with it, after a question of its own.
         v->Arbol()->setCurrentItem(raiz(v)->child(1)->child(0));
         Guion.Responder(Respuesta_Dialogo::Si);
         Guion.Responder(Respuesta_Dialogo::Si);
         static_cast<TVentana_DataLogs*>(v)->Borrar_TomaExecute();
       }},
      {"grafica renombrada",
       Fichero("c.G7X", glogs_prueba::Fichero_G7X("Q7XDATAGLOG2", 2, glogs_prueba::GLogs_Prueba(),
                                                  glogs_prueba::Graficas_Prueba())),
       [&](TVentana_Documento* v) {
         v->Arbol()->setCurrentItem(raiz(v)->child(0)->child(0));
         nombres.respuestas.push_back(std::string("NUEVA"));
         static_cast<TVentana_GraphLogs*>(v)->Renombrar_graficaExecute();
       }},
      {"memoria renombrada", Memos_Fichero(Carpeta + "d.M7X", {0, 3}),
       [&](TVentana_Documento* v) {
         auto* m = static_cast<TVentana_MemosMacros*>(v);
         m->Lista_Memos->setCurrentItem(m->Lista_Memos->topLevelItem(0));
         m->EditarNombreMemoExecute();
         m->Edit_NombreMemo->setText("NUEVA");
         m->BitBtn10Click();
       }},
  };
  principal->show();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    principal->AbrirVentana(c.fichero);
    ASSERT_EQ(Ventanas().size(), 1u);
    TVentana_Documento* v = Ventanas()[0];
    const QStringList antes = Huella(v);
    c.editar(v);
    const QStringList editada = Huella(v);
    ASSERT_NE(editada, antes);

    Guion.Limpiar();
    Guion.Responder(Respuesta_Dialogo::Cancelar);
    EXPECT_FALSE(Marco_De(v)->close());
    ASSERT_EQ(Ventanas().size(), 1u);
    EXPECT_EQ(Mensajes(), std::vector<std::string>{Texto_Guardar_Cambios()});
    EXPECT_EQ(Huella(v), editada);

    const std::string guardado = Carpeta + "guardado_" + c.fichero.substr(Carpeta.size());
    Guion.Responder(Respuesta_Dialogo::Si);
    Guion.Responder_Fichero(guardado);
    EXPECT_TRUE(Marco_De(v)->close());
    EXPECT_TRUE(Ventanas().empty());

    principal->AbrirVentana(guardado);
    ASSERT_EQ(Ventanas().size(), 1u);
    EXPECT_EQ(Huella(Ventanas()[0]), editada);
    // Nothing changed since it was opened: it closes without a question.
    Guion.Limpiar();
    EXPECT_TRUE(Marco_De(Ventanas()[0])->close());
    EXPECT_TRUE(Ventanas().empty());
    EXPECT_TRUE(Mensajes().empty());
  }
  Poner_Dialogo_Renombrar(nullptr);
}

// After two of three windows have closed, File > Close and Save as act on the third.
TEST_F(Documentos, TrasCerrarDosDeTresCerrarYGuardarComoSiguenALaTercera) {
  principal->show();
  for (const char* f : {"a.Q7X", "b.Q7X", "c.Q7X"}) principal->AbrirVentana(Fichero(f, Fichero_Logs_Ejemplo(1)));
  auto v = Ventanas();
  ASSERT_EQ(v.size(), 3u);
  principal->Area_Documentos->setActiveSubWindow(Marco_De(v[2]));
  principal->CerrarArchivoExecute();
  Marco_De(v[0])->close();  // by its own close button, not the active one
  ASSERT_EQ(Ventanas().size(), 1u);
  EXPECT_EQ(Documento_Activo(*principal), v[1]);
  EXPECT_TRUE(principal->Guardarcomo->isEnabled());
  EXPECT_TRUE(principal->CerrarArchivo->isEnabled());

  principal->CerrarArchivoExecute();
  EXPECT_TRUE(Ventanas().empty());
  EXPECT_FALSE(principal->Guardarcomo->isEnabled());
  EXPECT_FALSE(principal->CerrarArchivo->isEnabled());
}

// Two clicks on Download that arrive in the same turn of the event loop (a double click while the
// windows open): each chosen kind opens once, with the rows chosen.
TEST_F(Documentos, DosClicsEnDescargarAbrenCadaClaseUnaVez) {
  Descarga_Logs(3);
  principal->show();
  TDatosMedidor& marco = *principal->DatosMedidor;
  for (int i = 1; i <= 3; ++i) new QTreeWidgetItem(marco.TablaDataLogs_Medidor, {QString("LOG%1").arg(i)});
  marco.TablaDataLogs_Medidor->topLevelItem(0)->setSelected(true);
  marco.TablaDataLogs_Medidor->topLevelItem(2)->setSelected(true);
  marco.CheckBox4->setChecked(true);
  ASSERT_TRUE(marco.SpeedButton8->isEnabled());
  for (int i = 0; i < 2; ++i) QMetaObject::invokeMethod(marco.SpeedButton8, "click", Qt::QueuedConnection);
  const auto v = Ventanas();
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0]->Tag, Documento_DataLogs);
  EXPECT_EQ(static_cast<TVentana_DataLogs*>(v[0])->Logs_Mostrados, (std::vector<int>{1, 3}));
  EXPECT_EQ(v[1]->Tag, Documento_MemosMacros);
  EXPECT_TRUE(marco.TablaDataLogs_Medidor->selectedItems().isEmpty());
  EXPECT_FALSE(marco.CheckBox4->isChecked());
}

// At the program's close each window that asks is shown and active while it asks.
TEST_F(Documentos, AlCerrarElProgramaLaVentanaQuePreguntaEstaActiva) {
  // Notes which window is active, and whether it is minimised, at each question.
  struct Guion_Mirando : Dialogos_Guion {
    QMdiArea* area = nullptr;
    std::vector<QMdiSubWindow*> activas;
    std::vector<bool> minimizadas;
    Respuesta_Dialogo Caja_Mensaje(const std::string& texto, const std::string& titulo,
                                   Botones_Dialogo botones, Icono_Dialogo icono) override {
      activas.push_back(area->activeSubWindow());
      minimizadas.push_back(activas.back() && activas.back()->isMinimized());
      return Dialogos_Guion::Caja_Mensaje(texto, titulo, botones, icono);
    }
  } mirando;
  const std::string a = Fichero("a.Q7X", Fichero_Logs_Ejemplo(1));
  const std::string b = Fichero("b.Q7X", Fichero_Logs_Ejemplo(1));
  principal->show();
  principal->AbrirVentana(a);
  principal->AbrirVentana(b);
  auto v = Ventanas();
  ASSERT_EQ(v.size(), 2u);
  for (TVentana_Documento* d : v) d->Modificado = 1;
  Marco_De(v[0])->showMinimized();
  principal->Area_Documentos->setActiveSubWindow(Marco_De(v[1]));
  mirando.area = principal->Area_Documentos;
  const std::vector<QMdiSubWindow*> marcos = {Marco_De(v[0]), Marco_De(v[1])};
  mirando.Responder(Respuesta_Dialogo::No);
  mirando.Responder(Respuesta_Dialogo::No);
  Poner_Dialogos(&mirando);
  const bool cerrado = principal->close();
  Poner_Dialogos(&Guion);
  EXPECT_TRUE(cerrado);
  EXPECT_EQ(mirando.activas, marcos);
  EXPECT_EQ(mirando.minimizadas, (std::vector<bool>{false, false}));
}

// A file handed over while another program is in front: the program comes to the front with the
// new window active on top of the others, whatever window had the keyboard focus before, also
// when the hand-over waited for a meter operation to end.
TEST_F(Documentos, FicheroEntregadoQuedaDelanteYActivo) {
  TDatalogs_planes planes;
  planes.Anhadir_Plan(0, "EUROPA");
  const std::string c7x = Carpeta + "p.C7X";
  ASSERT_EQ(planes.Guardar_Fichero(c7x), 1);
  auto glogs = [&](const std::string& nombre) {
    return Fichero(nombre, glogs_prueba::Fichero_G7X("Q7XDATAGLOG2", 2, glogs_prueba::GLogs_Prueba(),
                                                     glogs_prueba::Graficas_Prueba()));
  };
  principal->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(principal.get()));
  principal->AbrirVentana(Fichero("a.Q7X", Fichero_Logs_Ejemplo(1)));
  principal->AbrirVentana(c7x);
  QWidget otro_programa;
  otro_programa.show();
  for (bool tras_operacion : {false, true}) {
    SCOPED_TRACE(tras_operacion ? "tras una operacion" : "en reposo");
    otro_programa.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&otro_programa));
    const std::string fichero = glogs(tras_operacion ? "d.G7X" : "c.G7X");
    if (tras_operacion) {
      Operacion_En_Curso = true;
      principal->Cambiar_Estado_Menu(false);
      principal->WMCopyData(700, fichero);
      principal->Cambiar_Estado_Menu(true);
      Operacion_En_Curso = false;
    } else {
      principal->WMCopyData(700, fichero);
    }
    ASSERT_TRUE(QTest::qWaitForWindowActive(principal.get()));
    Procesar_Eventos();
    QMdiSubWindow* activa = principal->Area_Documentos->activeSubWindow();
    ASSERT_NE(activa, nullptr);
    auto* v = Documento_De(activa);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->Caption(), fichero);
    EXPECT_EQ(principal->Area_Documentos->subWindowList(QMdiArea::StackingOrder).last(), activa);
  }
}

namespace {
// Scripted dialogs whose notices are real boxes over the main window: each takes the activation
// while it shows and, answered, gives it back to the main window, as a desktop does.
class Avisos_En_Caja : public Dialogos_Guion {
 public:
  explicit Avisos_En_Caja(QWidget& principal) : principal_(principal) {}
  void Mostrar_Mensaje(const std::string& texto) override {
    Dialogos_Guion::Mostrar_Mensaje(texto);
    QMessageBox caja(QMessageBox::NoIcon, QString(), QString::fromStdString(texto), QMessageBox::Ok, &principal_);
    QTimer::singleShot(0, &caja, [&caja] {
      EXPECT_TRUE(QTest::qWaitForWindowActive(&caja, Limite_Espera_Ms));
      caja.accept();
    });
    caja.exec();
    principal_.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&principal_, Limite_Espera_Ms));
  }

 private:
  QWidget& principal_;
};
}  // namespace

// A file the program refuses (an empty plan file, another meter's memories, a damaged graph-log
// file), by File > Open or handed over by a second start while another program is in front, with
// three document windows open: the window the user chose, neither the first nor the last opened
// nor the one used before it, stays the active one with the keyboard focus, also once the main
// window has been left and come back to, and File > Save, Save as and Close act on it and on no
// other (the download beside it would ask to be saved, the graph-log window would save as .G7X).
TEST_F(Documentos, UnFicheroRechazadoDejaActivaLaVentanaElegida) {
  const std::string otro_medidor = Cabeza_SMPL("otro.M7X", 1);
  ASSERT_FALSE(otro_medidor.empty());
  Identificacion_Medidor = "Q9X TOPVIEW HD A123456";
  const std::string b = Carpeta + "b.Q7X", c = Carpeta + "c.G7X";
  Descarga_Logs(2);
  for (int i = 1; i <= 2; ++i)
    (new QTreeWidgetItem(principal->DatosMedidor->TablaDataLogs_Medidor, {QString("LOG%1").arg(i)}))->setSelected(true);
  principal->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(principal.get(), Limite_Espera_Ms));
  Avisos_En_Caja avisos(*principal);
  const Dialogos_Instalados instalados(avisos);
  prueba_documentos::Renombrar_Guion nombres;
  Poner_Dialogo_Renombrar(&nombres);
  QWidget otro_programa;

  struct Rechazado {
    std::string fichero;
    std::string aviso;
  };
  const Rechazado rechazados[] = {
      {Fichero("vacio.C7X", {}), Texto_Fichero_Corrupto},
      {otro_medidor, Texto_Otro_Modelo()},
      {Fichero("roto.G7X", {1, 2, 3}), Texto_Fichero_Corrupto},
  };
  struct Camino {
    const char* nombre;
    std::function<void(const std::string&)> abrir;
  };
  const Camino caminos[] = {
      {"Archivo > Abrir",
       [&](const std::string& f) {
         avisos.Responder_Fichero(f);
         principal->Abrir->trigger();
       }},
      {"segundo arranque",
       [&](const std::string& f) {
         otro_programa.show();
         otro_programa.activateWindow();
         ASSERT_TRUE(QTest::qWaitForWindowActive(&otro_programa, Limite_Espera_Ms));
         principal->WMCopyData(700, f);
         // It opens in a round of events of its own, still behind the other program.
         ASSERT_TRUE(Esperar_Hasta([&] {
           Procesar_Eventos();
           return principal->Ficheros_a_Abrir->Pendientes().empty();
         }));
         otro_programa.hide();
       }},
  };
  for (const Rechazado& r : rechazados) {
    for (const Camino& camino : caminos) {
      SCOPED_TRACE(r.fichero + ", " + camino.nombre);
      for (QMdiSubWindow* s : principal->Area_Documentos->subWindowList()) delete s;
      Procesar_Eventos();
      // A download, then a data-log and a graph-log file; the user goes to the download, then
      // chooses the data-log window.
      principal->Abrir_DataLogs("0");
      principal->AbrirVentana(Fichero("b.Q7X", Fichero_Logs_Ejemplo(1)));
      principal->AbrirVentana(Fichero("c.G7X", glogs_prueba::Fichero_G7X("Q7XDATAGLOG2", 2, glogs_prueba::GLogs_Prueba(),
                                                                        glogs_prueba::Graficas_Prueba())));
      const auto v = Ventanas();
      ASSERT_EQ(v.size(), 3u);
      TVentana_Documento *descarga = v[0], *elegida = v[1], *graficas = v[2];
      ASSERT_EQ(descarga->Es_Descarga, 1);
      // An edit, which turns Save on for that window.
      elegida->Arbol()->setCurrentItem(elegida->Arbol()->topLevelItem(0)->child(0));
      nombres.respuestas.push_back(std::string("NUEVO"));
      static_cast<TVentana_DataLogs*>(elegida)->Renombrar_logExecute();
      ASSERT_EQ(elegida->Modificado, 1);
      for (TVentana_Documento* d : {descarga, elegida}) {
        Elegir_Con_El_Raton(*principal, d);
        if (HasFatalFailure()) return;
      }
      ASSERT_EQ(principal->Area_Documentos->subWindowList(QMdiArea::ActivationHistoryOrder),
                (QList<QMdiSubWindow*>{Marco_De(graficas), Marco_De(descarga), Marco_De(elegida)}));
      avisos.Limpiar();

      camino.abrir(r.fichero);

      EXPECT_EQ(Mensajes(avisos), std::vector<std::string>{r.aviso});
      ASSERT_EQ(Ventanas(), v);
      EXPECT_EQ(Documento_Activo(*principal), elegida);
      EXPECT_EQ(principal->Area_Documentos->activeSubWindow(), Marco_De(elegida));
      EXPECT_TRUE(Marco_De(elegida)->isAncestorOf(QApplication::focusWidget()));
      // Another program takes the activation and gives it back: the keyboard focus decides.
      Ir_Y_Volver(*principal);
      EXPECT_EQ(Documento_Activo(*principal), elegida);

      // Save writes the chosen window's edit into its file, and no other file, and asks nothing.
      std::filesystem::remove(b);
      std::filesystem::remove(c);
      avisos.Limpiar();
      principal->Guardar->trigger();
      EXPECT_TRUE(std::filesystem::exists(b));
      EXPECT_FALSE(std::filesystem::exists(c));
      EXPECT_TRUE(avisos.Llamadas().empty());
      // Save as offers the data-log kind and names the chosen window.
      std::filesystem::remove(Carpeta + "copia.Q7X");
      avisos.Responder_Fichero(Carpeta + "copia");
      principal->Guardarcomo->trigger();
      ASSERT_FALSE(avisos.Llamadas().empty());
      EXPECT_EQ(avisos.Llamadas().size(), 1u);
      EXPECT_EQ(avisos.Llamadas()[0].fichero.extension_defecto, "Q7X");
      EXPECT_EQ(elegida->Caption(), Carpeta + "copia.Q7X");
      EXPECT_EQ(descarga->Es_Descarga, 1);
      // Close asks about the chosen window's edit, not about the download, and closes it alone.
      elegida->Modificado = 1;
      avisos.Limpiar();
      avisos.Responder(Respuesta_Dialogo::No);
      principal->CerrarArchivo->trigger();
      EXPECT_EQ(Mensajes(avisos), std::vector<std::string>{Texto_Guardar_Cambios()});
      EXPECT_EQ(Ventanas(), (std::vector<TVentana_Documento*>{descarga, graficas}));
    }
  }
  Poner_Dialogo_Renombrar(nullptr);
}
