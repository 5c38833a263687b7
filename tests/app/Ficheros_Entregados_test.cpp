// Files handed to the program while it is busy: each waits, and all open in the order they came
// once it is free; none is dropped, none replaces another, none opens in the middle of a notice.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <signal.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "Abridor_Documentos.h"
#include "Actualizaciones.h"
#include "Arranque.h"
#include "Beta2.h"
#include "Carpeta_Ejecucion.h"
#include "Carpeta_Prueba.h"
#include "Cierre_Senales.h"
#include "Constructor_Logs.h"
#include "Datalogs_planes.h"
#include "Datos_Medidor.h"
#include "Dialogo_Renombrar.h"
#include "Dialogos_Qt.h"
#include "Entorno_Documentos.h"
#include "Entorno_Operacion.h"
#include "Esperas_Prueba.h"
#include "Fichero_Ini.h"
#include "Ficheros_Entregados.h"
#include "Instancia_Unica.h"
#include "Operacion_Medidor.h"
#include "Registro_Avisos.h"
#include "Segundo_Arranque.h"
#include "Ventana_DataLogs.h"
#include "apoyo_glogs.h"

namespace {

using Nombres = std::vector<std::string>;

// The queue alone, over a busy flag of the test's and an opener that notes what it opens.
TEST(Ficheros_Entregados, EsperaAEstarLibreYAbreEnOrdenUnoTrasOtro) {
  bool ocupado = true;
  Nombres abiertos;
  int dentro = 0, mas_dentro = 0;
  bool llega_otro = true;
  TFicheros_Entregados* cola = nullptr;
  TFicheros_Entregados ficheros([&] { return ocupado; },
                                [&](const std::string& f) {
                                  abiertos.push_back(f);
                                  mas_dentro = std::max(mas_dentro, ++dentro);
                                  // An opening lets events run, and a file comes meanwhile.
                                  if (std::exchange(llega_otro, false)) cola->Entregar("d");
                                  QApplication::processEvents();
                                  --dentro;
                                });
  cola = &ficheros;
  auto vaciar = [&] {
    return Esperar_Hasta([&] {
      QApplication::processEvents();
      return ficheros.Pendientes().empty();
    });
  };

  // An empty name is no file; a name that already waits is not queued twice.
  for (const char* f : {"a", "", "b", "a", "c", "b"}) ficheros.Entregar(f);
  QApplication::processEvents();
  EXPECT_TRUE(abiertos.empty());
  EXPECT_EQ(Nombres(ficheros.Pendientes().begin(), ficheros.Pendientes().end()), (Nombres{"a", "b", "c"}));

  // Free again: whatever ended says so, and every file opens, one at a time, in its turn.
  ocupado = false;
  ficheros.Revisar();
  ASSERT_TRUE(vaciar());
  EXPECT_EQ(abiertos, (Nombres{"a", "b", "c", "d"}));
  EXPECT_EQ(mas_dentro, 1);

  // Opened already, it may come again: it opens again (the same-file question is the opener's).
  ficheros.Entregar("a");
  ASSERT_TRUE(vaciar());
  EXPECT_EQ(abiertos.back(), "a");

  // The program ends with files waiting: each is named in the log.
  ocupado = true;
  ficheros.Entregar("/datos/e.Q7X");
  ficheros.Entregar("/datos/f.G7X");
  Registro_Avisos registro;
  ficheros.Abandonar();
  EXPECT_TRUE(ficheros.Pendientes().empty());
  ASSERT_EQ(registro.lineas.size(), 2u);
  EXPECT_NE(registro.lineas[0].find("not opened: the program ended first: /datos/e.Q7X"), std::string::npos);
  EXPECT_NE(registro.lineas[1].find("/datos/f.G7X"), std::string::npos);
}

// Whoever hands a file over is told once it has been opened or refused: after its opening has
// returned, each of those who handed it over while it waited, and at once when there is no file.
// A file handed over during its own opening waits for an opening of its own. When the program
// ends first nobody is told (each later start then goes on with its file itself), nothing handed
// over from then on is taken, and the log names only the file nobody waits for.
TEST(Ficheros_Entregados, QuienEntregaSabeCuandoSeTrataSuFicheroYNadaSiElProgramaTermina) {
  bool ocupado = true;
  Nombres sucesos;
  TFicheros_Entregados* cola = nullptr;
  auto avisar = [&sucesos](const std::string& quien) {
    return [&sucesos, quien] { sucesos.push_back("told " + quien); };
  };
  TFicheros_Entregados ficheros([&] { return ocupado; },
                                [&](const std::string& f) {
                                  sucesos.push_back("opened " + f);
                                  if (f == "b" && std::count(sucesos.begin(), sucesos.end(), "opened b") == 1)
                                    cola->Entregar("b", avisar("b again"));
                                });
  cola = &ficheros;

  ficheros.Entregar("", avisar("nobody"));
  EXPECT_EQ(sucesos, Nombres{"told nobody"});
  ficheros.Entregar("a", avisar("a"));
  ficheros.Entregar("b", avisar("b"));
  ficheros.Entregar("a", avisar("a twice"));
  QApplication::processEvents();
  EXPECT_EQ(sucesos.size(), 1u);

  ocupado = false;
  ficheros.Revisar();
  const Nombres tratados{"told nobody", "opened a", "told a", "told a twice", "opened b", "told b",
                         "opened b",    "told b again"};
  ASSERT_TRUE(Esperar_Hasta([&] {
    QApplication::processEvents();
    return sucesos.size() >= tratados.size();
  }));
  EXPECT_EQ(sucesos, tratados);

  ocupado = true;
  ficheros.Entregar("/datos/c.Q7X", avisar("c"));
  ficheros.Entregar("/datos/d.G7X");
  Registro_Avisos registro;
  ficheros.Abandonar();
  ficheros.Entregar("/datos/e.C7X", avisar("e"));
  ocupado = false;
  ficheros.Revisar();
  QApplication::processEvents();
  EXPECT_TRUE(ficheros.Pendientes().empty());
  EXPECT_EQ(sucesos, tratados);
  ASSERT_EQ(registro.lineas.size(), 1u);
  EXPECT_NE(registro.lineas[0].find("not opened: the program ended first: /datos/d.G7X"), std::string::npos);
}

// A data log, a graph log and a plan file in `carpeta`, in that order.
Nombres Tres_Ficheros(const std::string& carpeta) {
  const Nombres f{carpeta + "obra.Q7X", carpeta + "antena.G7X", carpeta + "planes.C7X"};
  Escribir_Bytes_Fichero(f[0], Fichero_Logs_Ejemplo(2));
  Escribir_Bytes_Fichero(f[1], glogs_prueba::Fichero_G7X("Q7XDATAGLOG2", 2, glogs_prueba::GLogs_Prueba(),
                                                         glogs_prueba::Graficas_Prueba()));
  TDatalogs_planes planes;
  planes.Anhadir_Plan(0, "EUROPA");
  EXPECT_EQ(planes.Guardar_Fichero(f[2]), 1);
  return f;
}

Nombres Captions(TVentanaPrincipal& v) {
  Nombres c;
  for (QMdiSubWindow* s : v.Area_Documentos->subWindowList())
    if (const TVentana_Documento* d = Documento_De(s)) c.push_back(d->Caption());
  return c;
}

Nombres Pendientes(TVentanaPrincipal& v) {
  const std::deque<std::string>& p = v.Ficheros_a_Abrir->Pendientes();
  return Nombres(p.begin(), p.end());
}

// The running program's socket, as the start listens on it (the program's own name in a runtime
// folder of the test's, where real later starts find it), serving the main window that lives.
class Socket_Instancia {
 public:
  Socket_Instancia() : servidor_(std::make_unique<TServidor_Instancia>()) {
    servidor_->Espera_Trama_ms = Limite_Espera_Ms;
    escucha_ = ejecucion_.Valida() && servidor_->Escuchar(Ruta());
    servidor_->Al_Recibir = Recibir_Entrega;
    servidor_->Atender();
  }
  bool Escucha() const { return escucha_; }
  std::string Ruta() const { return ejecucion_.Socket(); }
  const std::string& Ejecucion() const { return ejecucion_.Ruta(); }
  // A later start with `fichero`: true once the program has opened or refused it.
  bool Entregar(const std::string& fichero) {
    const std::string r = Entregar_Por_Socket(Ruta(), Trama_Entrega(fichero));
    return !r.empty() && r.back() == Respuesta_Tratada;
  }
  // A later start with `fichero` that goes on waiting, once the program has read its frame.
  std::unique_ptr<Entrega_Socket> Empezar_Entrega(const std::string& fichero) {
    auto e = std::make_unique<Entrega_Socket>(Ruta(), Trama_Entrega(fichero));
    EXPECT_TRUE(e->Esperar_Tomada()) << fichero;
    return e;
  }
  // The program's end, as its process's: it listens no more, and every connection still waiting
  // for its answer closes.
  void Terminar() { servidor_.reset(); }

 private:
  Carpeta_Ejecucion ejecucion_;
  std::unique_ptr<TServidor_Instancia> servidor_;
  bool escucha_ = false;
};

const std::string Tomada_Y_Tratada = {Respuesta_Tomada, Respuesta_Tratada};

// Real later starts of the program, started as the user's are (in the test's data folder, with the
// runtime folder of the test's socket, where they find the test's program). One that goes on as
// the program speaks the data folder's language, logs its boxes into `Registro` and answers its
// questions No.
class Arranques_Reales {
 public:
  Arranques_Reales(const std::string& carpeta, const std::string& ejecucion)
      : Registro(carpeta + "siguiente.log"), carpeta_(carpeta), ejecucion_(ejecucion) {
    std::ofstream(Registro + ".respuestas") << "No\nNo\nNo\nNo\n";
  }
  ~Arranques_Reales() {
    for (const auto& p : procesos_)
      if (p->state() != QProcess::NotRunning) {
        kill(pid_t(p->processId()), SIGTERM);
        p->waitForFinished(Limite_Espera_Ms);
      }
  }
  Arranques_Reales(const Arranques_Reales&) = delete;
  Arranques_Reales& operator=(const Arranques_Reales&) = delete;

  // A later start with `argumento` on its command line, started in `carpeta_trabajo`.
  QProcess& Arrancar(const std::string& argumento, const std::string& carpeta_trabajo = {}) {
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert("QT_QPA_PLATFORM", "offscreen");
    e.insert("QUELTO_CARPETA", QString::fromStdString(carpeta_));
    e.insert("XDG_RUNTIME_DIR", QString::fromStdString(ejecucion_));
    e.remove("DISPLAY");
    e.remove("WAYLAND_DISPLAY");
    e.insert("QUELTO_DIALOGOS", QString::fromStdString(Registro));
    p->setProcessEnvironment(e);
    if (!carpeta_trabajo.empty()) p->setWorkingDirectory(QString::fromStdString(carpeta_trabajo));
    p->start(QUELTO_EJECUTABLE, {QString::fromStdString(argumento)});
    EXPECT_TRUE(p->waitForStarted(Limite_Espera_Ms));
    procesos_.push_back(std::move(p));
    return *procesos_.back();
  }
  // Serves the test's program until the later start has ended: true when it ended by itself, as a
  // later start does once its file has been opened or refused.
  static bool Esperar_Fin(QProcess& p) {
    return QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, Limite_Espera_Ms) &&
           p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  }
  const std::vector<std::unique_ptr<QProcess>>& Procesos() const { return procesos_; }

  const std::string Registro;

 private:
  std::string carpeta_, ejecucion_;
  std::vector<std::unique_ptr<QProcess>> procesos_;
};

// The program has ended with `entregados` waiting, each handed over by one of the real later
// starts, which all still wait. One of them goes on as the program; the others hand their files to
// it, and end once they are open there. Each file is then open in that program: handed over
// again, it meets the same-file question there, and nothing else is said. That program is then
// ended.
void Comprobar_Abiertos_En_El_Siguiente(Arranques_Reales& arranques, const std::string& socket,
                                        const Nombres& entregados) {
  const auto& procesos = arranques.Procesos();
  ASSERT_EQ(procesos.size(), entregados.size());
  auto terminados = [&] {
    return size_t(std::count_if(procesos.begin(), procesos.end(),
                                [](const auto& p) { return p->state() == QProcess::NotRunning; }));
  };
  ASSERT_TRUE(QTest::qWaitFor([&] { return terminados() + 1 >= procesos.size(); }, Limite_Espera_Ms));
  QProcess* siguiente = nullptr;
  for (const auto& p : procesos) {
    if (p->state() != QProcess::NotRunning) {
      EXPECT_EQ(siguiente, nullptr) << "two programs";
      siguiente = p.get();
      continue;
    }
    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p->exitCode(), 0);
    EXPECT_EQ(p->readAllStandardError().indexOf("Single instance"), -1);
  }
  ASSERT_NE(siguiente, nullptr);
  for (const std::string& f : entregados)
    EXPECT_EQ(Entregar_Por_Socket(socket, Trama_Entrega(f)), Tomada_Y_Tratada) << f;
  std::istringstream registro(Leer_Todo(arranques.Registro));
  Nombres cajas;
  for (std::string l; std::getline(registro, l);) cajas.push_back(l);
  const std::string pregunta = "Caja_Mensaje\tConfirmacion\tReturn to the saved version?\tSi_No\tPregunta\tNo";
  EXPECT_EQ(cajas, Nombres(entregados.size(), pregunta));
  kill(pid_t(siguiente->processId()), SIGTERM);
  ASSERT_TRUE(siguiente->waitForFinished(Limite_Espera_Ms));
  EXPECT_EQ(siguiente->exitCode(), 0);
  EXPECT_EQ(siguiente->readAllStandardError().indexOf("not opened"), -1);
}

// The data folder's language for a program that starts there.
void Hablar_Ingles(const std::string& carpeta) {
  ASSERT_TRUE(Fichero_Ini(carpeta + "Configuracion.ini").Escribir_Lote({{"Idioma", "Idioma", "en"}}));
}

// Three second starts during the reading of the meter after Connect: the program reads each
// frame at once, nothing opens while the meter is read, and when the reading ends the three files
// open, in the order they were handed over; each later start waits until its file is open.
class Entregas_Durante_Operacion : public Entorno_Operacion {};

TEST_F(Entregas_Durante_Operacion, TresEntregasDuranteLaLecturaSeAbrenEnOrdenAlTerminar) {
  const Nombres ficheros = Tres_Ficheros(Carpeta);
  TVentanaPrincipal& v = Crear_Ventana();
  Socket_Instancia socket;
  ASSERT_TRUE(socket.Escucha());
  QTreeWidget* lista = v.DatosMedidor->TablaDataLogs_Medidor;

  bool durante_lectura = false;
  std::vector<std::unique_ptr<Entrega_Socket>> entregas;
  std::function<void()> durante = [&] {
    // Once the meter answers, and before its logs are listed: in the middle of the reading.
    if (!Conectado) return QTimer::singleShot(0, &v, durante);
    durante_lectura = lista->topLevelItemCount() == 0 && Operacion_Medidor::En_Curso();
    for (const std::string& f : ficheros) entregas.push_back(socket.Empezar_Entrega(f));
    EXPECT_TRUE(Captions(v).empty());
    EXPECT_EQ(Pendientes(v), ficheros);
    for (const auto& e : entregas) EXPECT_EQ(e->Leida(), std::string(1, Respuesta_Tomada));
  };
  QTimer::singleShot(0, &v, durante);
  v.ConectarExecute();
  EXPECT_TRUE(durante_lectura);
  EXPECT_EQ(lista->topLevelItemCount(), 1);  // the reading went on to its end

  ASSERT_TRUE(QTest::qWaitFor([&] { return Captions(v).size() == ficheros.size(); }, Limite_Espera_Ms))
      << ::testing::PrintToString(Captions(v));
  EXPECT_EQ(Captions(v), ficheros);
  EXPECT_TRUE(Pendientes(v).empty());
  for (const auto& e : entregas) EXPECT_EQ(e->Respuesta(), Tomada_Y_Tratada);
  EXPECT_TRUE(Guion_Paso.Llamadas().empty()) << Guion_Paso.Llamadas().front().texto;
  EXPECT_TRUE(v.Panel1->isEnabled());
  for (QMdiSubWindow* s : v.Area_Documentos->subWindowList()) delete s;
}

// SIGTERM during the reading of the meter after Connect, with two files handed over by real later
// starts that wait for them: the program ends at once, its reading cut, and opens neither. Once
// it has gone, one later start goes on as the program and the other hands its file to it: both
// files are open there.
TEST_F(Entregas_Durante_Operacion, TrasUnSigtermDuranteLaLecturaSeAbrenEnElProgramaSiguiente) {
  const Nombres ficheros = Tres_Ficheros(Carpeta);
  const Nombres entregados(ficheros.begin(), ficheros.begin() + 2);
  Hablar_Ingles(Carpeta);
  TVentanaPrincipal& v = Crear_Ventana();
  int salidas = 0;
  v.Salir_Del_Programa = [&] { ++salidas; };
  Cerrar_Al_Recibir_Senal([] {
    if (VentanaPrincipal) VentanaPrincipal->Terminar_Por_Senal();
  });
  Socket_Instancia socket;
  ASSERT_TRUE(socket.Escucha());
  Arranques_Reales arranques(Carpeta, socket.Ejecucion());

  bool durante_lectura = false;
  std::function<void()> durante = [&] {
    if (!Conectado) return QTimer::singleShot(0, &v, durante);
    durante_lectura = Operacion_Medidor::En_Curso();
    // One after another, so that they wait in a known order.
    for (size_t i = 0; i < entregados.size(); ++i) {
      arranques.Arrancar(entregados[i]);
      ASSERT_TRUE(QTest::qWaitFor([&] { return Pendientes(v).size() == i + 1; }, Limite_Espera_Ms));
    }
    EXPECT_EQ(Pendientes(v), entregados);
    kill(getpid(), SIGTERM);
  };
  QTimer::singleShot(0, &v, durante);
  v.ConectarExecute();
  Cerrar_Al_Recibir_Senal(nullptr);
  EXPECT_TRUE(durante_lectura);
  EXPECT_EQ(salidas, 1);
  EXPECT_TRUE(Captions(v).empty());
  for (const auto& p : arranques.Procesos()) EXPECT_EQ(p->state(), QProcess::Running);

  socket.Terminar();
  Comprobar_Abiertos_En_El_Siguiente(arranques, socket.Ruta(), entregados);
}

// The real boxes, offscreen: `Paso` runs once inside the next box, while it is on screen, and
// answers it.
class Cajas_Con_Paso : public Dialogos_Qt {
 public:
  std::function<void(QMessageBox& caja)> Paso;
  Nombres Textos;  // of every box, in order
  void Mostrar_Mensaje(const std::string& texto) override {
    Preparar(texto);
    Dialogos_Qt::Mostrar_Mensaje(texto);
  }
  Respuesta_Dialogo Caja_Mensaje(const std::string& texto, const std::string& titulo, Botones_Dialogo botones,
                                 Icono_Dialogo icono) override {
    Preparar(texto);
    return Dialogos_Qt::Caja_Mensaje(texto, titulo, botones, icono);
  }

 private:
  void Preparar(const std::string& texto) {
    Textos.push_back(texto);
    if (!Paso) return;
    // Run by the box's own loop: the box is shown by then.
    QTimer::singleShot(0, [paso = std::exchange(Paso, nullptr)] {
      auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(caja, nullptr);
      paso(*caja);
    });
  }
};

class Entregas_Con_Cajas : public Carpeta_Prueba {
 protected:
  void SetUp() override {
    Carpeta_Prueba::SetUp();
    principal = std::make_unique<TVentanaPrincipal>();
    Cajas.Poner_Ventana(principal.get());
    Poner_Dialogos(&Cajas);
    principal->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(principal.get(), Limite_Espera_Ms));
    ASSERT_TRUE(Socket.Escucha());
    Ficheros = Tres_Ficheros(Carpeta);
  }
  void TearDown() override {
    for (QMdiSubWindow* s : principal->Area_Documentos->subWindowList()) delete s;
    principal.reset();
    Carpeta_Prueba::TearDown();
  }
  // The hand-overs of `ficheros` from inside a box: the program reads each frame, nothing opens,
  // the box stays, and the files wait in order, their later starts with them (Esperando).
  void Entregar_Durante(QMessageBox& caja, const Nombres& ficheros, const Nombres& abiertas) {
    for (const std::string& f : ficheros) Esperando.push_back(Socket.Empezar_Entrega(f));
    EXPECT_TRUE(caja.isVisible());
    EXPECT_EQ(Captions(*principal), abiertas);
    EXPECT_EQ(Pendientes(*principal), ficheros);
    for (const auto& e : Esperando) EXPECT_FALSE(e->Terminada());
  }
  // Each later start that waited ended once its file was open.
  void Comprobar_Esperas_Tratadas() {
    for (const auto& e : Esperando) EXPECT_EQ(e->Respuesta(), Tomada_Y_Tratada);
    Esperando.clear();
  }
  // A data log opened and edited, not saved: closing the program asks (Pregunta_Salida). Its name.
  std::string Abrir_Editada() {
    prueba_documentos::Renombrar_Guion nombres;
    Poner_Dialogo_Renombrar(&nombres);
    const std::string editada = Carpeta + "editada.Q7X";
    Escribir_Bytes_Fichero(editada, Fichero_Logs_Ejemplo(2));
    principal->AbrirVentana(editada);
    EXPECT_EQ(Captions(*principal), Nombres{editada});
    auto* logs = static_cast<TVentana_DataLogs*>(Documento_De(principal->Area_Documentos->subWindowList().front()));
    logs->Arbol()->setCurrentItem(logs->Arbol()->topLevelItem(0)->child(0));
    nombres.respuestas.push_back(std::string("NUEVO"));
    logs->Renombrar_logExecute();
    Poner_Dialogo_Renombrar(nullptr);
    EXPECT_EQ(logs->Modificado, 1);
    return editada;
  }
  static constexpr const char* Pregunta_Salida =
      "This list has changes that have not been saved. Do you want to save them before closing the window?";
  bool Esperar_Ventanas(size_t n) {
    return QTest::qWaitFor(
        [&] { return Captions(*principal).size() == n && principal->Ficheros_a_Abrir->Pendientes().empty(); },
        Limite_Espera_Ms);
  }

  std::unique_ptr<TVentanaPrincipal> principal;
  Cajas_Con_Paso Cajas;
  Socket_Instancia Socket;
  Nombres Ficheros;
  std::vector<std::unique_ptr<Entrega_Socket>> Esperando;
};

// Three files handed over while a notice is on screen open once it is answered, in order: the
// notice of a file handed over that does not exist (an opening's), and one the program shows after
// a meter operation (nothing else keeps the program busy then).
TEST_F(Entregas_Con_Cajas, DuranteUnAvisoEsperanASuRespuesta) {
  const struct {
    const char* caso;
    std::function<void()> avisar;
    std::string aviso;
  } casos[] = {
      {"an opening's notice", [&] { ASSERT_TRUE(Socket.Entregar(Carpeta + "no_existe.Q7X")); },
       "The specificied file does not exist"},
      {"a notice after an operation", [] { QTimer::singleShot(0, [] { Avisar_Actualizaciones_Pendientes(); }); },
       "Pending updates. Press \"Update\""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    for (QMdiSubWindow* s : principal->Area_Documentos->subWindowList()) delete s;
    Cajas.Textos.clear();
    bool en_la_caja = false;
    Cajas.Paso = [&](QMessageBox& caja) {
      en_la_caja = true;
      Entregar_Durante(caja, Ficheros, {});
      caja.button(QMessageBox::Ok)->click();
    };
    c.avisar();
    ASSERT_TRUE(Esperar_Ventanas(Ficheros.size())) << ::testing::PrintToString(Captions(*principal));
    EXPECT_TRUE(en_la_caja);
    EXPECT_EQ(Captions(*principal), Ficheros);
    EXPECT_EQ(Cajas.Textos, Nombres{c.aviso});
    Comprobar_Esperas_Tratadas();
  }
}

// A file handed over that is already open asks whether to go back to the saved version; files
// handed over while the question is on screen wait for its answer, then open in order after it.
TEST_F(Entregas_Con_Cajas, DuranteLaPreguntaDelMismoFicheroEsperanASuRespuesta) {
  const std::string& abierto = Ficheros[0];
  const Nombres despues(Ficheros.begin() + 1, Ficheros.end());
  for (const QMessageBox::StandardButton respuesta : {QMessageBox::No, QMessageBox::Yes}) {
    SCOPED_TRACE(respuesta == QMessageBox::Yes ? "Si" : "No");
    for (QMdiSubWindow* s : principal->Area_Documentos->subWindowList()) delete s;
    Cajas.Textos.clear();
    principal->AbrirVentana(abierto);
    ASSERT_EQ(Captions(*principal), Nombres{abierto});
    const QPointer<QMdiSubWindow> primera = principal->Area_Documentos->subWindowList().front();

    Cajas.Paso = [&](QMessageBox& caja) {
      Entregar_Durante(caja, despues, {abierto});
      caja.button(respuesta)->click();
    };
    ASSERT_TRUE(Socket.Entregar(abierto));
    ASSERT_TRUE(Esperar_Ventanas(Ficheros.size())) << ::testing::PrintToString(Captions(*principal));
    EXPECT_EQ(Captions(*principal), Ficheros);
    EXPECT_EQ(Cajas.Textos, Nombres{"Return to the saved version?"});
    // Yes: the file in a new window, in its turn before the others; No: the window stays.
    EXPECT_EQ(primera.isNull(), respuesta == QMessageBox::Yes);
    Comprobar_Esperas_Tratadas();
  }
}

// The exit question up ("This list has changes ..."), two files handed over by real later starts
// wait behind it, and "No" ends the program. Neither later start has ended: once the program has
// gone, one of them goes on as the program and the other hands its file to it, and both files are
// open there.
TEST_F(Entregas_Con_Cajas, LosEntregadosConLaPreguntaDeSalidaSeAbrenEnElProgramaSiguiente) {
  Hablar_Ingles(Carpeta);
  const std::string editada = Abrir_Editada();

  Arranques_Reales arranques(Carpeta, Socket.Ejecucion());
  const Nombres entregados(Ficheros.begin(), Ficheros.begin() + 2);
  Cajas.Paso = [&](QMessageBox& caja) {
    for (size_t i = 0; i < entregados.size(); ++i) {
      arranques.Arrancar(entregados[i]);
      ASSERT_TRUE(QTest::qWaitFor([&] { return Pendientes(*principal).size() == i + 1; }, Limite_Espera_Ms));
    }
    EXPECT_EQ(Pendientes(*principal), entregados);
    EXPECT_EQ(Captions(*principal), Nombres{editada});
    caja.button(QMessageBox::No)->click();
  };
  principal->close();
  EXPECT_FALSE(principal->isVisible());
  EXPECT_EQ(Cajas.Textos, Nombres{Pregunta_Salida});
  for (const auto& p : arranques.Procesos()) EXPECT_EQ(p->state(), QProcess::Running);

  Socket.Terminar();
  Comprobar_Abiertos_En_El_Siguiente(arranques, Socket.Ruta(), entregados);
}

// The exit question answered Cancel: the program stays, and the files handed over behind the
// question open in it then, in order, each later start ending once its file is open.
TEST_F(Entregas_Con_Cajas, ConLaPreguntaDeSalidaCanceladaSeAbrenAlSeguirElPrograma) {
  const std::string editada = Abrir_Editada();
  const Nombres entregados(Ficheros.begin(), Ficheros.begin() + 2);
  Cajas.Paso = [&](QMessageBox& caja) {
    Entregar_Durante(caja, entregados, {editada});
    caja.button(QMessageBox::Cancel)->click();
  };
  principal->close();
  EXPECT_TRUE(principal->isVisible());
  ASSERT_TRUE(Esperar_Ventanas(3)) << ::testing::PrintToString(Captions(*principal));
  EXPECT_EQ(Captions(*principal), (Nombres{editada, entregados[0], entregados[1]}));
  EXPECT_EQ(Cajas.Textos, Nombres{Pregunta_Salida});
  Comprobar_Esperas_Tratadas();
}

// A file handed over by real later starts under other spellings (a ".." from a sub-folder, a
// "./sub/.." from its own folder, a symbolic link to it, a symbolic link to its folder) is the
// file already open: one window, captioned with its one name, and each spelling after the first
// meets the same-file question. Each later start ends once its file has been opened or its
// question answered.
class Un_Nombre_Por_Fichero : public Carpeta_Prueba {};

TEST_F(Un_Nombre_Por_Fichero, CadaEscrituraDelFicheroLoEncuentraAbierto) {
  const std::string fichero = Carpeta + "a1.Q7X";
  Escribir_Bytes_Fichero(fichero, Fichero_Logs_Ejemplo(1));
  std::filesystem::create_directory(Carpeta + "sub");
  std::filesystem::create_symlink(fichero, Carpeta + "enlace.Q7X");
  std::filesystem::create_directory_symlink(Carpeta, Carpeta + "atajo");
  const std::string unico = std::filesystem::canonical(fichero).string();
  TVentanaPrincipal principal;
  Socket_Instancia socket;
  ASSERT_TRUE(socket.Escucha());
  Arranques_Reales arranques(Carpeta, socket.Ejecucion());
  const struct {
    const char* escrito;
    const char* desde;
  } escrituras[] = {
      {"../a1.Q7X", "sub"}, {"./sub/../a1.Q7X", ""}, {"enlace.Q7X", ""}, {"atajo/a1.Q7X", ""}};
  size_t preguntas = 0;
  for (const auto& e : escrituras) {
    SCOPED_TRACE(e.escrito);
    if (preguntas++ > 0) Guion.Responder(Respuesta_Dialogo::No);
    ASSERT_TRUE(Arranques_Reales::Esperar_Fin(arranques.Arrancar(e.escrito, Carpeta + e.desde)));
    EXPECT_EQ(Captions(principal), Nombres{unico});
    EXPECT_EQ(Guion.Llamadas().size(), preguntas - 1);
  }
  for (const Llamada_Dialogo& l : Guion.Llamadas()) EXPECT_EQ(l.texto, "Return to the saved version?");
  EXPECT_TRUE(Pendientes(principal).empty());
  for (QMdiSubWindow* s : principal.Area_Documentos->subWindowList()) delete s;
}

}  // namespace
