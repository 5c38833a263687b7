// The memories-and-macros window in the program: a download changed in the window, saved as a
// .M7X file and read back; the question when a changed window closes.
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Beta2.h"
#include "Carpeta_Prueba.h"
#include "Abridor_Documentos.h"
#include "Eventos.h"
#include "Globales.h"
#include "Textos_Memos.h"
#include "Ventana_MemosMacros.h"
#include "apoyo_memorias.h"
#include "apoyo_planes.h"

namespace {

// Builds a test memory whose 43 parameter bytes all derive from id, so any byte moved into another
// record shows up in byte comparisons. For id 7 the bytes run from uint8_t(301)=45 to
// uint8_t(343)=87, and the frequency is 474000+8000*7=530000.
Memoria_Prueba Memoria(const std::string& nombre, uint16_t id, uint8_t medida, uint8_t sintonia) {
  Memoria_Prueba m;
  m.nombre = nombre;
  m.id = id;
  m.medida = medida;
  m.sintonia = sintonia;
  for (int i = 0; i < 43; ++i) m.p[i] = uint8_t(id * 43 + i);  // every byte tells
  m.frecuencia = 474000 + 8000u * id;
  return m;
}

class Memorias_Programa : public Carpeta_Prueba {
 protected:
  void SetUp() override {
    Carpeta_Prueba::SetUp();
    Identificacion_Medidor = "Q7X SMPL";
    Version_Firmware = "1.52.00000";
    Identificador_Medidor = "123456789ABCDE";
    principal = std::make_unique<TVentanaPrincipal>();
    principal->Interfaz = Descarga_Memorias(
        {Memoria("DVBT", 1, 129, 0x02), Memoria("ANALOG", 0, 0, 0x03), Memoria("QAM", 7, 15, 0x03),
         Memoria("FM", 4, 6, 0x01)},
        {{"MAC A", 0, {1, 7}, {0x12, 0x34}}, {"MAC B", 1, {0}, {0, 0}}}, Store_De(Conjunto_Dos_Bancos()));
  }
  // Deletes each subwindow directly instead of closing it, so a changed window's save question is
  // not asked during teardown. The windows go before the main window that holds their area.
  void TearDown() override {
    for (QMdiSubWindow* s : principal->Area_Documentos->subWindowList()) delete s;
    principal.reset();
    Carpeta_Prueba::TearDown();
  }
  // Processes pending events first so windows opened or closed by queued calls are counted, and
  // keeps only the memories-and-macros documents. The list is rebuilt on each call, so pointers
  // taken before a close must not be reused.
  std::vector<TVentana_MemosMacros*> Ventanas() {
    Procesar_Eventos();
    std::vector<TVentana_MemosMacros*> v;
    for (QMdiSubWindow* s : principal->Area_Documentos->subWindowList())
      if (auto* d = qobject_cast<TVentana_MemosMacros*>(Documento_De(s))) v.push_back(d);
    return v;
  }
  // Makes the one tree item with exactly this text current. If the count is not 1, the fatal
  // assertion returns only from this helper, so the caller carries on with its current item.
  void Elegir(QTreeWidget* lista, const char* caption) {
    const QList<QTreeWidgetItem*> items = lista->findItems(caption, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << caption;
    lista->setCurrentItem(items[0]);
  }
  std::unique_ptr<TVentanaPrincipal> principal;
};

// Concatenates the raw bytes of the first Num_Memorias memory records and the first Num_Macros
// macro records, padding included; entries beyond the counts are left out. Three memories and two
// macros give 3*sizeof(Tipo_Memoria)+2*sizeof(Tipo_Macro) bytes.
std::vector<uint8_t> Bytes_Registros(const TVentana_MemosMacros& v) {
  std::vector<uint8_t> b;
  const auto* m = reinterpret_cast<const uint8_t*>(v.Memorias.data());
  b.insert(b.end(), m, m + v.Num_Memorias * sizeof(Tipo_Memoria));
  const auto* k = reinterpret_cast<const uint8_t*>(v.Macros.data());
  b.insert(b.end(), k, k + v.Num_Macros * sizeof(Tipo_Macro));
  return b;
}

}  // namespace

TEST_F(Memorias_Programa, CambiosGuardadosSeLeenIgual) {
  principal->Abrir_MemosMacros("0");
  ASSERT_EQ(Ventanas().size(), 1u);
  TVentana_MemosMacros* v = Ventanas()[0];

  // Rename a memory, delete another (which empties MAC B), add a macro of two members.
  Elegir(v->Lista_Memos, "DVBT");
  v->EditarNombreMemoExecute();
  v->Edit_NombreMemo->setText("TDT 1");
  v->BitBtn10->click();
  Elegir(v->Lista_Memos, "ANALOG");
  // The Yes is queued before the delete because the delete asks for confirmation through the
  // scripted dialog.
  Guion.Responder(Respuesta_Dialogo::Si);
  v->BorrarMemoExecute();
  v->AnadirMacroExecute();
  // Checks every listed memory except FM. With ANALOG gone that leaves QAM and TDT 1, the two
  // members checked in Macros[0] after the read.
  for (int i = 0; i < v->Lista_MemosTotal->topLevelItemCount(); ++i)
    if (v->Lista_MemosTotal->topLevelItem(i)->text(0) != "FM")
      v->Lista_MemosTotal->topLevelItem(i)->setCheckState(0, Qt::Checked);
  v->BitBtn7->click();
  ASSERT_EQ(v->Num_Memorias, 3);
  ASSERT_EQ(v->Num_Macros, 2);
  EXPECT_EQ(v->Modificada, 1);
  const std::vector<uint8_t> registros = Bytes_Registros(*v);

  const std::string ruta = Carpeta + "memorias.M7X";
  // The path is queued before Save As so the save dialog answers with it.
  Guion.Responder_Fichero(ruta);
  principal->GuardarcomoExecute();
  EXPECT_EQ(v->Caption(), ruta);
  EXPECT_EQ(v->Modificada, 0);
  EXPECT_EQ(v->Descarga_Sin_Guardar, 0);

  // Nothing unsaved: it closes without a question, and the file opens to the same records.
  const size_t llamadas = Guion.Llamadas().size();
  Marco_De(v)->close();
  ASSERT_TRUE(Ventanas().empty());
  EXPECT_EQ(Guion.Llamadas().size(), llamadas);
  principal->AbrirVentana(ruta);
  ASSERT_EQ(Ventanas().size(), 1u);
  TVentana_MemosMacros* leida = Ventanas()[0];
  // Saved and reread records must match byte for byte, not just by name.
  EXPECT_EQ(Bytes_Registros(*leida), registros);
  EXPECT_EQ(leida->Num_Memorias_Leidas, 3);
  EXPECT_EQ(leida->Num_Macros_Leidas, 2);
  EXPECT_EQ(leida->Modificada, 0);
  EXPECT_EQ(leida->Descarga_Sin_Guardar, 0);
  std::vector<std::string> memorias, macros;
  for (int i = 0; i < leida->Lista_Memos->topLevelItemCount(); ++i)
    memorias.push_back(leida->Lista_Memos->topLevelItem(i)->text(0).toStdString());
  for (int i = 0; i < leida->Lista_Macros->topLevelItemCount(); ++i)
    macros.push_back(leida->Lista_Macros->topLevelItem(i)->text(0).toStdString());
  EXPECT_EQ(memorias, (std::vector<std::string>{"FM", "QAM", "TDT 1"}));
  EXPECT_EQ(macros, (std::vector<std::string>{"MAC 000", "MAC A"}));
  EXPECT_EQ(leida->Macros[0].Num_Memorias, 2);
  EXPECT_EQ(uint16_t{leida->Macros[0].Memorias[0]}, 7);  // QAM, then TDT 1 (id 1)
  EXPECT_EQ(uint16_t{leida->Macros[0].Memorias[1]}, 1);
}

TEST_F(Memorias_Programa, CerrarConCambiosPreguntaYCancelarLaDeja) {
  principal->Abrir_MemosMacros("0");
  TVentana_MemosMacros* v = Ventanas().at(0);
  const std::string ruta = Carpeta + "m.M7X";
  Guion.Responder_Fichero(ruta);
  principal->GuardarcomoExecute();
  ASSERT_EQ(v->Modificada, 0);
  ASSERT_EQ(v->Descarga_Sin_Guardar, 0);

  // A rename, even one that is refused, counts as a change.
  v->MemosMacros->setCurrentIndex(1);
  v->EditarNombreMacroExecute();
  v->Edit_NombreMacro->setText("MAC B");
  v->BitBtn11->click();
  EXPECT_EQ(v->Modificada, 1);

  // Cancel is queued before the close, so the window is refused its close and must still be
  // listed.
  Guion.Responder(Respuesta_Dialogo::Cancelar);
  Marco_De(v)->close();
  ASSERT_EQ(Ventanas().size(), 1u);
  EXPECT_EQ(Guion.Ultima().titulo, "Info");
  // A saved list that was changed: the edit's question, not the download's.
  EXPECT_EQ(Guion.Ultima().texto, Texto_Guardar_Cambios());
  EXPECT_EQ(Guion.Ultima().botones, Botones_Dialogo::Si_No_Cancelar);
  EXPECT_EQ(Guion.Ultima().icono, Icono_Dialogo::Informacion);

  // Yes with the save dialog cancelled keeps it too; No closes it unsaved.
  Guion.Responder(Respuesta_Dialogo::Si);
  Marco_De(v)->close();
  ASSERT_EQ(Ventanas().size(), 1u);
  EXPECT_EQ(Guion.Ultima().tipo, Tipo_Dialogo::Guardar_Fichero);
  Guion.Responder(Respuesta_Dialogo::No);
  Marco_De(v)->close();
  EXPECT_TRUE(Ventanas().empty());
}
