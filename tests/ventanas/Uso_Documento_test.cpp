// A document window held by work that uses it, driven without the main window: a close asked for
// meanwhile waits for the window's last use, then runs as the normal close with its questions;
// the program is busy until every use has ended, and what waits for that end hears it once.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include "Abridor_Documentos.h"
#include "Datalogs_interfaz.h"
#include "Datalogs_planes.h"
#include "Dialogos_Guion.h"
#include "Entorno_Documentos.h"
#include "Esperas_Prueba.h"
#include "Globales.h"
#include "Uso_Documento.h"
#include "Ventana_PlanesCanales.h"

namespace {

// The frame, hearing when the last use ends.
class Marco_Usos : public prueba_documentos::Marco_Registro {
 public:
  void Usos_Terminados() override { ++terminados; }
  int terminados = 0;
};

class Uso_Documento_Prueba : public ::testing::Test {
 protected:
  void SetUp() override {
    Reiniciar_Globales();
    Poner_Dialogos(&Guion);
    Poner_Marco_Documentos(&Marco);
  }
  // The windows go with the area, after the frame and the dialogs.
  void TearDown() override {
    Poner_Marco_Documentos(nullptr);
    Poner_Dialogos(nullptr);
  }
  // A plan window holding a download, whose close asks whether to save it.
  TVentana_PlanesCanales* Abrir_Descarga() {
    descarga_.Planes->Anhadir_Plan(0, "EUROPA");
    Origen_Documento origen;
    origen.Fichero = "0";
    origen.Descarga = &descarga_;
    origen.Caption_Descarga = "List downloaded";
    return Abrir_Documento<TVentana_PlanesCanales>(Area, origen);
  }
  size_t Preguntas() const { return Guion.Llamadas().size(); }

  Dialogos_Guion Guion;
  Marco_Usos Marco;
  QMdiArea Area;

 private:
  TDatalogs_interfaz descarga_;
};

}  // namespace

TEST_F(Uso_Documento_Prueba, UnCierrePedidoEsperaAlUltimoUsoYPreguntaComoSiempre) {
  QPointer<TVentana_PlanesCanales> v = Abrir_Descarga();
  ASSERT_TRUE(v);
  ASSERT_EQ(v->Es_Descarga, 1);
  auto* panel = new QWidget(v);
  int fines = 0;

  for (const Respuesta_Dialogo respuesta : {Respuesta_Dialogo::Cancelar, Respuesta_Dialogo::No}) {
    SCOPED_TRACE(respuesta == Respuesta_Dialogo::No ? "No: it closes" : "Cancel: it stays");
    const size_t antes = Preguntas();
    const int oidos = Marco.terminados, hechos = fines;
    {
      const Uso_Documento fuera(*v);
      {
        // A use nested in the first, through one of the window's panels.
        const Uso_Documento dentro(*panel);
        EXPECT_TRUE(v->En_Uso());
        EXPECT_FALSE(Marco_De(v)->close());
        Uso_Documento::Al_Terminar(&Area, [&] { ++fines; });
      }
      // The inner end is no end: nothing closes, asks or hears of it.
      QApplication::processEvents();
      ASSERT_TRUE(v);
      EXPECT_TRUE(Uso_Documento::En_Curso());
      EXPECT_EQ(Preguntas(), antes);
      EXPECT_EQ(fines, hechos);
      EXPECT_EQ(Marco.terminados, oidos);
    }
    EXPECT_FALSE(Uso_Documento::En_Curso());
    EXPECT_EQ(Marco.terminados, oidos + 1);
    // Not from inside the work's end: the window is still whole as its caller goes on.
    ASSERT_TRUE(v);
    EXPECT_EQ(Preguntas(), antes);
    Guion.Responder(respuesta);
    QApplication::processEvents();
    EXPECT_EQ(Preguntas(), antes + 1);
    EXPECT_EQ(Guion.Ultima().texto, Texto_Guardar_Descarga());
    EXPECT_EQ(fines, hechos + 1);
    if (respuesta == Respuesta_Dialogo::Cancelar) {
      ASSERT_TRUE(v);
      // The close refused is over: a later use ends without closing or asking again.
      { const Uso_Documento otro(*v); }
      QApplication::processEvents();
      EXPECT_EQ(Preguntas(), antes + 1);
      ASSERT_TRUE(v);
    }
  }
  EXPECT_TRUE(QTest::qWaitFor([&] { return v.isNull(); }, Limite_Espera_Ms));
}

TEST_F(Uso_Documento_Prueba, FueraDeUnaVentanaSoloOcupaAlPrograma) {
  QObject suelto;
  {
    const Uso_Documento uso(suelto);
    EXPECT_TRUE(Uso_Documento::En_Curso());
  }
  EXPECT_FALSE(Uso_Documento::En_Curso());
  EXPECT_EQ(Marco.terminados, 1);
}
