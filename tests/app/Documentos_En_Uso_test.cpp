// Work on a document window that lets events run (the graph-log print, the certification report)
// holds the window to its end: a close asked for meanwhile, the window's own or the program's,
// comes after it, and files handed over meanwhile open after it, the window's own file as well
// (its question answered Yes). The work ends whole, and the program lives on. SIGTERM does not
// wait for it: the program ends at once, and a print to a file leaves the earlier file as it was.
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <signal.h>
#include <string>
#include <vector>

#include "Abridor_Documentos.h"
#include "Beta2.h"
#include "Carpeta_Prueba.h"
#include "Cierre_Senales.h"
#include "Constructor_Logs.h"
#include "Ficheros_Entregados.h"
#include "Progreso.h"
#include "Reloj_Prueba.h"
#include "Salida_Poppler.h"
#include "Textos_Principal.h"
#include "Ventana_DataLogs.h"
#include "Ventana_GraphLogs.h"
#include "Word.h"
#include "apoyo_glogs.h"

namespace {

using Nombres = std::vector<std::string>;

const std::string Generado = "Se ha generado el informe en Word\xAE";

// Scripted dialogs that run a step while the next save dialog is on screen, before its answer.
class Dialogos_Al_Guardar : public Dialogos_Guion {
 public:
  std::function<void()> Paso;

 protected:
  std::string Elegir_Fichero_Guardar(Dialogo_Fichero& dialogo) override {
    if (Paso) std::exchange(Paso, nullptr)();
    return Dialogos_Guion::Elegir_Fichero_Guardar(dialogo);
  }
};

class Documentos_En_Uso : public Carpeta_Prueba {
 protected:
  void SetUp() override {
    Carpeta_Prueba::SetUp();
    Poner_Dialogos(&Dialogos);
    Poner_Reloj(&reloj_);  // the pauses of the print and of the report take no time
    principal = std::make_unique<TVentanaPrincipal>();
    principal->Salir_Del_Programa = [this] { ++salidas; };
    principal->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(principal.get(), Limite_Espera_Ms));
  }
  void TearDown() override {
    for (QMdiSubWindow* s : principal->Area_Documentos->subWindowList()) delete s;
    principal.reset();
    Poner_Reloj(nullptr);
    Carpeta_Prueba::TearDown();
  }

  Nombres Captions() const {
    Nombres c;
    for (QMdiSubWindow* s : principal->Area_Documentos->subWindowList())
      if (const TVentana_Documento* d = Documento_De(s)) c.push_back(d->Caption());
    return c;
  }
  Nombres Pendientes() const {
    const auto& p = principal->Ficheros_a_Abrir->Pendientes();
    return Nombres(p.begin(), p.end());
  }
  Nombres Mensajes() const {
    Nombres m;
    for (const Llamada_Dialogo& l : Dialogos.Llamadas())
      if (l.tipo == Tipo_Dialogo::Mensaje || l.tipo == Tipo_Dialogo::Caja_Mensaje) m.push_back(l.texto);
    return m;
  }
  template <typename T>
  T* Abrir(const std::string& fichero) {
    principal->AbrirVentana(fichero);
    QMdiSubWindow* s = principal->Area_Documentos->subWindowList().value(0);
    auto* v = s ? qobject_cast<T*>(Documento_De(s)) : nullptr;
    EXPECT_NE(v, nullptr) << fichero;
    return v;
  }
  bool Esperar(const std::function<bool()>& hecho) { return QTest::qWaitFor(hecho, Limite_Espera_Ms); }

  // A graph log "ANTENA" of two graphs, every node marked for printing.
  std::string Fichero_Graficas() {
    const auto espectro = glogs_prueba::Grafica_Realista("ESPECTRO");
    const auto campo = glogs_prueba::Grafica_Realista("ESPEC_E");
    const std::string ruta = Carpeta + "antena.G7X";
    Escribir_Bytes_Fichero(ruta, glogs_prueba::Fichero_G7X("Q7XDATAGLOG2", 2, {{"ANTENA", 0, {}, {espectro.clave, campo.clave}}},
                                                           {espectro, campo}));
    return ruta;
  }
  TVentana_GraphLogs* Abrir_Graficas_Marcadas(const std::string& fichero) {
    auto* v = Abrir<TVentana_GraphLogs>(fichero);
    if (!v) return nullptr;
    auto* arbol = v->findChild<QTreeWidget*>("Tree_GraphLogs");
    arbol->setCurrentItem(arbol->topLevelItem(0));
    v->Marcar_Imprimir->trigger();
    EXPECT_TRUE(v->Imprimir->isEnabled());
    return v;
  }
  // The print of `v` into `pdf`, with `paso` run in its first round of events, while it prints.
  void Imprimir(TVentana_GraphLogs* v, const std::string& pdf, const std::function<void()>& paso) {
    Dialogos.Responder_Fichero(pdf);
    bool dentro = false;
    QTimer::singleShot(0, v, [&] {
      dentro = v->En_Uso();
      paso();
    });
    v->Imprimir->trigger();
    EXPECT_TRUE(dentro) << "the step did not run during the print";
  }
  // The PDF read back holds the graph log's page with both graphs.
  static void Impreso_Entero(const std::string& pdf) {
    QString info, texto;
    ASSERT_TRUE(Salida_Poppler("pdfinfo", {QString::fromStdString(pdf)}, info));
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\b"))) << info.toStdString();
    ASSERT_TRUE(Salida_Poppler("pdftotext", {"-layout", QString::fromStdString(pdf), "-"}, texto));
    for (const char* s : {"GLOG:", "ANTENA", "ESPECTRO", "ESPEC_E"}) EXPECT_TRUE(texto.contains(s)) << s;
  }
  static bool Hay_Poppler() { return !QStandardPaths::findExecutable("pdftotext").isEmpty(); }

  // The temporaries beside `pdf` (".<name>.<pid>.XXXXXX").
  int Temporales(const std::string& pdf) const {
    const std::string prefijo = "." + std::filesystem::path(pdf).filename().string() + ".";
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(Carpeta))
      if (e.path().filename().string().rfind(prefijo, 0) == 0) ++n;
    return n;
  }
  // `imprimir` prints into `pdf` once whole; then again, SIGTERM coming (the real signal, through
  // the program's own handling) as the progress passes node `nodo`, the new printout under way
  // beside the earlier one. At the program's end, the test's exit, the earlier PDF is byte for
  // byte as it was and no temporary is left beside it.
  void Imprimir_Con_SIGTERM(QAction* imprimir, const std::string& pdf, int nodo) {
    Dialogos.Responder_Fichero(pdf);
    imprimir->trigger();
    const std::vector<uint8_t> anterior = Leer_Bytes_Fichero(pdf);
    ASSERT_FALSE(anterior.empty());
    Dialogos.Limpiar();

    Cerrar_Al_Recibir_Senal([this] { principal->Terminar_Por_Senal(); });
    Progreso_Sin_Ventana progreso;
    int en_curso = -1;
    progreso.Al_Avanzar = [&](int posicion, int) {
      if (posicion != nodo) return;
      en_curso = Temporales(pdf);
      raise(SIGTERM);
    };
    Poner_Progreso(Ventana_Transferencia::Progreso, &progreso);
    std::vector<uint8_t> en_salida;
    int temporales_en_salida = -1;
    principal->Salir_Del_Programa = [&] {
      ++salidas;
      en_salida = Leer_Bytes_Fichero(pdf);
      temporales_en_salida = Temporales(pdf);
    };
    Dialogos.Responder_Fichero(pdf);
    imprimir->trigger();
    Poner_Progreso(Ventana_Transferencia::Progreso, nullptr);
    Cerrar_Al_Recibir_Senal(nullptr);

    EXPECT_EQ(en_curso, 1) << "the new printout was not under way";
    ASSERT_EQ(salidas, 1) << "the signal did not end the program during the print";
    EXPECT_EQ(en_salida, anterior);
    EXPECT_EQ(temporales_en_salida, 0);
    // The process would be gone; living on, the print cannot put its file in place any more.
    EXPECT_EQ(Leer_Bytes_Fichero(pdf), anterior);
    EXPECT_EQ(Temporales(pdf), 0);
  }

  Dialogos_Al_Guardar Dialogos;
  std::unique_ptr<TVentanaPrincipal> principal;
  int salidas = 0;

 private:
  Reloj_Prueba reloj_;
};

// The window's close, asked for in each way a user has while it prints: the print goes on to a
// whole PDF, and the window closes once it has ended.
TEST_F(Documentos_En_Uso, CerrarLaVentanaDuranteLaImpresionLaCierraAlTerminar) {
  if (!Hay_Poppler()) GTEST_SKIP() << "poppler-utils is not installed";
  const std::string graficas = Fichero_Graficas();
  const struct {
    const char* como;
    std::function<void(QMdiSubWindow*)> cerrar;
  } casos[] = {
      {"its close button", [](QMdiSubWindow* s) { EXPECT_FALSE(s->close()); }},
      {"its menu's Close (Ctrl+F4)",
       [](QMdiSubWindow* s) {
         QAction* cerrar = nullptr;
         for (QAction* a : s->systemMenu()->actions())
           if (a->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_F4))) cerrar = a;
         ASSERT_NE(cerrar, nullptr);
         cerrar->trigger();
       }},
      {"File > Close", [this](QMdiSubWindow*) { principal->CerrarArchivo->trigger(); }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.como);
    Dialogos.Limpiar();
    QPointer<TVentana_GraphLogs> v = Abrir_Graficas_Marcadas(graficas);
    ASSERT_TRUE(v);
    const std::string pdf = Carpeta + "impreso.pdf";
    Imprimir(v, pdf, [&] {
      c.cerrar(Marco_De(v));
      QApplication::processEvents();
      ASSERT_TRUE(v);
      EXPECT_TRUE(Marco_De(v)->isVisible());
    });
    ASSERT_TRUE(v) << "freed under the print";
    Impreso_Entero(pdf);
    ASSERT_TRUE(Esperar([&] { return v.isNull(); }));
    EXPECT_TRUE(Captions().empty());
    EXPECT_TRUE(Mensajes().empty()) << Mensajes().front();
  }
  EXPECT_EQ(salidas, 0);
}

// The program's close during the print: it ends once the print has ended whole.
TEST_F(Documentos_En_Uso, CerrarElProgramaDuranteLaImpresionTerminaTrasElla) {
  if (!Hay_Poppler()) GTEST_SKIP() << "poppler-utils is not installed";
  QPointer<TVentana_GraphLogs> v = Abrir_Graficas_Marcadas(Fichero_Graficas());
  ASSERT_TRUE(v);
  const std::string pdf = Carpeta + "impreso.pdf";
  Imprimir(v, pdf, [&] {
    EXPECT_FALSE(principal->close());
    QApplication::processEvents();
    EXPECT_EQ(salidas, 0);
    ASSERT_TRUE(v);
  });
  ASSERT_TRUE(v);
  EXPECT_EQ(salidas, 0);
  Impreso_Entero(pdf);
  ASSERT_TRUE(Esperar([&] { return salidas == 1; }));
  EXPECT_EQ(Ajuste("ConfigPuerto", "NumPuerto"), std::to_string(NumPuerto));
}

TEST_F(Documentos_En_Uso, SIGTERMDuranteLaImpresionDeGraficasDejaElPDFAnterior) {
  if (!Hay_Poppler()) GTEST_SKIP() << "poppler-utils is not installed";
  QPointer<TVentana_GraphLogs> v = Abrir_Graficas_Marcadas(Fichero_Graficas());
  ASSERT_TRUE(v);
  const std::string pdf = Carpeta + "impreso.pdf";
  // The nodes: the root, ANTENA, its two graphs. The signal comes past ANTENA's page.
  Imprimir_Con_SIGTERM(v->Imprimir, pdf, 2);
  Impreso_Entero(pdf);
}

TEST_F(Documentos_En_Uso, SIGTERMDuranteLaImpresionDeLogsDejaElPDFAnterior) {
  if (!Hay_Poppler()) GTEST_SKIP() << "poppler-utils is not installed";
  const std::string logs = Carpeta + "obra.Q7X";
  Escribir_Bytes_Fichero(logs, Fichero_Logs_Ejemplo(2));
  QPointer<TVentana_DataLogs> v = Abrir<TVentana_DataLogs>(logs);
  ASSERT_TRUE(v);
  auto* arbol = v->findChild<QTreeWidget*>("Tree_DataLogs");
  arbol->setCurrentItem(arbol->topLevelItem(0));
  v->MarcarPrint->trigger();
  const std::string pdf = Carpeta + "informe.pdf";
  // The nodes: the root, LOG1, its outlet, LOG2, its outlet. The signal comes past LOG1's page.
  Imprimir_Con_SIGTERM(v->Imprimir, pdf, 3);
  QString texto;
  ASSERT_TRUE(Salida_Poppler("pdftotext", {"-layout", QString::fromStdString(pdf), "-"}, texto));
  for (const char* s : {"LOG:", "LOG1", "LOG2"}) EXPECT_TRUE(texto.contains(s)) << s;
}

// Files handed over while the window prints, its own and another: neither opens during the print;
// after it, the own file's question comes, and Yes opens it anew, then the other opens.
TEST_F(Documentos_En_Uso, FicherosEntregadosDuranteLaImpresionSeAbrenTrasElla) {
  if (!Hay_Poppler()) GTEST_SKIP() << "poppler-utils is not installed";
  const std::string graficas = Fichero_Graficas();
  const std::string otro = Carpeta + "obra.Q7X";
  Escribir_Bytes_Fichero(otro, Fichero_Logs_Ejemplo(1));
  QPointer<TVentana_GraphLogs> v = Abrir_Graficas_Marcadas(graficas);
  ASSERT_TRUE(v);
  Dialogos.Responder(Respuesta_Dialogo::Si);
  const std::string pdf = Carpeta + "impreso.pdf";
  Imprimir(v, pdf, [&] {
    principal->WMCopyData(700, graficas);
    principal->WMCopyData(700, otro);
    QApplication::processEvents();
    EXPECT_EQ(Captions(), Nombres{graficas});
    EXPECT_EQ(Pendientes(), (Nombres{graficas, otro}));
  });
  // Ended, and nothing opened yet: what waited comes in the rounds of events after the print.
  ASSERT_TRUE(v);
  EXPECT_EQ(Captions(), Nombres{graficas});
  Impreso_Entero(pdf);
  ASSERT_TRUE(Esperar([&] { return Pendientes().empty() && Captions().size() == 2; }))
      << ::testing::PrintToString(Captions());
  EXPECT_TRUE(v.isNull());
  EXPECT_EQ(Captions(), (Nombres{graficas, otro}));
  EXPECT_EQ(Mensajes(), Nombres{Texto_Volver_Version});
  EXPECT_EQ(salidas, 0);
}

// The certification report's own data log handed over while the report's save dialog is up, and
// another file with it: the report is made whole first, then the question, whose Yes opens the
// log anew, then the other file.
TEST_F(Documentos_En_Uso, ElPropioFicheroEntregadoDuranteElInformeSeAbreTrasEl) {
  for (const auto& e : std::filesystem::directory_iterator(QUELTO_COMPILACION))
    if (e.path().filename().string().rfind("Plantilla_", 0) == 0)
      std::filesystem::copy_file(e.path(), Carpeta + e.path().filename().string());
  const std::string log = Carpeta + "Vivienda.Q7X", otro = Carpeta + "antena.G7X";
  Escribir_Bytes_Fichero(log, Fichero_Logs_Ejemplo(2));
  Fichero_Graficas();
  QPointer<TVentana_DataLogs> v = Abrir<TVentana_DataLogs>(log);
  ASSERT_TRUE(v);
  // The mode of an ICT installation of one branch, its guide at its end.
  v->Modo_ICT->Pedir_Datos_ICT = [] {
    return std::optional<Valores_ICT>(
        Valores_ICT{.Tipo_Informe_ICT = 1, .Num_Ramales = 1, .Tiene_Sat = false, .Num_Antenas_Cabecera = 1});
  };
  Dialogos.Responder(Respuesta_Dialogo::Si);  // "not enough outlets": go on
  v->findChild<QToolButton*>("Boton_ICT")->click();
  ASSERT_EQ(v->Modo, 1);
  Datos_Certificacion& d = v->Datos_ICT;
  d.Hecho_Entrada = d.Hecho_Salida = d.Hecho_FI = d.Hecho_Mejor = d.Hecho_Peor = true;
  d.Lista_Amplis = {{"Digital", "C21 ", "474.00", "Potencia", "55.2", "75.3"}};
  d.Lista_NivelTomasTerrestre = {{"Digital", "C21 ", "474.00", "Potencia", "50.1", "45.7"}};
  d.Lista_BERTomasTerrestre = {{"474.00", "2.0E-6"}};
  Dialogos.Limpiar();

  const std::string informe = Carpeta + "Informe.docx";
  Dialogos.Responder_Fichero(informe);
  Dialogos.Responder(Respuesta_Dialogo::Si);  // the same-file question
  Dialogos.Paso = [&] {
    principal->WMCopyData(700, log);
    principal->WMCopyData(700, otro);
    QApplication::processEvents();
    EXPECT_EQ(Pendientes(), (Nombres{log, otro}));
  };
  v->ExportarWord->setEnabled(true);
  v->ExportarWord->trigger();

  ASSERT_TRUE(v) << "freed under the report";
  EXPECT_EQ(Captions(), Nombres{log});
  EXPECT_EQ(Mensajes(), Nombres{Generado});
  const Word::Documento hecho = Word::Abrir(informe);
  EXPECT_EQ(hecho.Tabla(1).Fila(2).Texto_Celda(2), "C21 ");
  EXPECT_EQ(hecho.Tabla(2).Fila(2).Texto_Celda(5), "50.1");

  ASSERT_TRUE(Esperar([&] { return Pendientes().empty() && Captions().size() == 2; }))
      << ::testing::PrintToString(Captions());
  EXPECT_TRUE(v.isNull());
  EXPECT_EQ(Captions(), (Nombres{log, otro}));
  EXPECT_EQ(Mensajes(), (Nombres{Generado, Texto_Volver_Version}));
  EXPECT_EQ(salidas, 0);
}

}  // namespace
