// Files handed to the program while it is busy: each waits, and all open in the order they came
// once it is free; none is dropped, none replaces another, none opens in the middle of a notice.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "Abridor_Documentos.h"
#include "Actualizaciones.h"
#include "Arranque.h"
#include "Beta2.h"
#include "Carpeta_Ejecucion.h"
#include "Carpeta_Prueba.h"
#include "Constructor_Logs.h"
#include "Datalogs_planes.h"
#include "Datos_Medidor.h"
#include "Dialogos_Qt.h"
#include "Entorno_Operacion.h"
#include "Esperas_Prueba.h"
#include "Ficheros_Entregados.h"
#include "Instancia_Unica.h"
#include "Operacion_Medidor.h"
#include "Registro_Avisos.h"
#include "Segundo_Arranque.h"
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

// The running program's socket, as the start listens on it, serving the main window that lives.
class Socket_Instancia {
 public:
  Socket_Instancia() {
    servidor_.Espera_Trama_ms = Limite_Espera_Ms;
    escucha_ = ejecucion_.Valida() && servidor_.Escuchar(Ruta());
    servidor_.Al_Recibir = Recibir_Entrega;
    servidor_.Atender();
  }
  bool Escucha() const { return escucha_; }
  std::string Ruta() const { return ejecucion_.Ruta() + "/sock"; }
  // A later start with `fichero`: true once the program has answered it.
  bool Entregar(const std::string& fichero) { return Entregar_Por_Socket(Ruta(), Trama_Entrega(fichero)) == "\x01"; }

 private:
  Carpeta_Ejecucion ejecucion_;
  TServidor_Instancia servidor_;
  bool escucha_ = false;
};

// Three second starts during the reading of the meter after Connect: each ends once its file is
// taken in, nothing opens while the meter is read, and when the reading ends the three files open,
// in the order they were handed over.
class Entregas_Durante_Operacion : public Entorno_Operacion {};

TEST_F(Entregas_Durante_Operacion, TresEntregasDuranteLaLecturaSeAbrenEnOrdenAlTerminar) {
  const Nombres ficheros = Tres_Ficheros(Carpeta);
  TVentanaPrincipal& v = Crear_Ventana();
  Socket_Instancia socket;
  ASSERT_TRUE(socket.Escucha());
  QTreeWidget* lista = v.DatosMedidor->TablaDataLogs_Medidor;

  bool durante_lectura = false;
  std::function<void()> durante = [&] {
    // Once the meter answers, and before its logs are listed: in the middle of the reading.
    if (!Conectado) return QTimer::singleShot(0, &v, durante);
    durante_lectura = lista->topLevelItemCount() == 0 && Operacion_Medidor::En_Curso();
    for (const std::string& f : ficheros) EXPECT_TRUE(socket.Entregar(f)) << f;
    EXPECT_TRUE(Captions(v).empty());
    EXPECT_EQ(Pendientes(v), ficheros);
  };
  QTimer::singleShot(0, &v, durante);
  v.ConectarExecute();
  EXPECT_TRUE(durante_lectura);
  EXPECT_EQ(lista->topLevelItemCount(), 1);  // the reading went on to its end

  ASSERT_TRUE(QTest::qWaitFor([&] { return Captions(v).size() == ficheros.size(); }, Limite_Espera_Ms))
      << ::testing::PrintToString(Captions(v));
  EXPECT_EQ(Captions(v), ficheros);
  EXPECT_TRUE(Pendientes(v).empty());
  EXPECT_TRUE(Guion_Paso.Llamadas().empty()) << Guion_Paso.Llamadas().front().texto;
  EXPECT_TRUE(v.Panel1->isEnabled());
  for (QMdiSubWindow* s : v.Area_Documentos->subWindowList()) delete s;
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
  // The hand-overs of `ficheros` from inside a box: each later start ends, nothing opens, the box
  // stays, and the files wait in order.
  void Entregar_Durante(QMessageBox& caja, const Nombres& ficheros, const Nombres& abiertas) {
    for (const std::string& f : ficheros) EXPECT_TRUE(Socket.Entregar(f)) << f;
    EXPECT_TRUE(caja.isVisible());
    EXPECT_EQ(Captions(*principal), abiertas);
    EXPECT_EQ(Pendientes(*principal), ficheros);
  }
  bool Esperar_Ventanas(size_t n) {
    return QTest::qWaitFor(
        [&] { return Captions(*principal).size() == n && principal->Ficheros_a_Abrir->Pendientes().empty(); },
        Limite_Espera_Ms);
  }

  std::unique_ptr<TVentanaPrincipal> principal;
  Cajas_Con_Paso Cajas;
  Socket_Instancia Socket;
  Nombres Ficheros;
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
  }
}

}  // namespace
