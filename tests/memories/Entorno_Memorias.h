// The memories-and-macros window opened as the program opens a download, on memories and
// macros built from the slot layouts, with the helpers that read its lists and messages.
#pragma once
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeWidget>
#include <QListWidget>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Abridor_Documentos.h"
#include "Carpetas.h"
#include "Dialogos_Guion.h"
#include "Globales.h"
#include "Ventana_MemosMacros.h"
#include "apoyo_memorias.h"
#include "apoyo_planes.h"

// Sintonia's band and tuning bits.
constexpr uint8_t Terrestre = 0x02, Por_Frecuencia = 0x01;

// Builds a test memory from the four fields the window tests vary; every other field of
// Memoria_Prueba keeps its default.
inline Memoria_Prueba Memoria(const std::string& nombre, uint16_t id, uint8_t medida, uint8_t sintonia) {
  Memoria_Prueba m;
  m.nombre = nombre;
  m.id = id;
  m.medida = medida;
  m.sintonia = sintonia;
  return m;
}

class Ventana_Memorias : public ::testing::Test {
 protected:
  void SetUp() override {
    Reiniciar_Globales();
    Iniciar_Carpetas();
    // Sends the program's dialogs to Guion, so Mensajes can read them back in the order they were
    // shown.
    Poner_Dialogos(&Guion);
  }
  void TearDown() override {
    // Deletes every window still in area before the dialog hook is cleared, so the windows go
    // while Guion is still installed.
    for (QMdiSubWindow* s : area.subWindowList()) delete s;
    Poner_Dialogos(nullptr);
  }

  // Opens the download as the program does, from the meter's last reading.
  TVentana_MemosMacros* Abrir(const std::vector<Memoria_Prueba>& memorias,
                              const std::vector<Macro_Prueba>& macros,
                              std::shared_ptr<TDatalogs_planes> planes = nullptr) {
    if (!planes) planes = Store_De(Conjunto_Dos_Bancos());
    // The fixture owns the download and the window gets only its raw pointer, so the download
    // lives until the fixture is destroyed, after TearDown has deleted the windows.
    descarga = Descarga_Memorias(memorias, macros, std::move(planes));
    Origen_Documento origen;
    origen.Fichero = "0";
    origen.Descarga = descarga.get();
    // V is what Miembros, Ids_Miembros and Macro read, so those helpers need Abrir to have run
    // first.
    V = Abrir_Documento<TVentana_MemosMacros>(area, origen);
    return V;
  }

  std::vector<std::string> Captions(QTreeWidget* lista) const {
    std::vector<std::string> c;
    for (int i = 0; i < lista->topLevelItemCount(); ++i) c.push_back(lista->topLevelItem(i)->text(0).toStdString());
    return c;
  }
  std::vector<std::string> Miembros() const {
    std::vector<std::string> c;
    for (int i = 0; i < V->Lista_MemosMacros->count(); ++i) c.push_back(V->Lista_MemosMacros->item(i)->text().toStdString());
    return c;
  }
  // Pairs column 0 with column 1 of each top-level row, in list order.
  std::vector<std::pair<std::string, std::string>> Filas(QTreeWidget* lista) const {
    std::vector<std::pair<std::string, std::string>> f;
    for (int i = 0; i < lista->topLevelItemCount(); ++i)
      f.emplace_back(lista->topLevelItem(i)->text(0).toStdString(), lista->topLevelItem(i)->text(1).toStdString());
    return f;
  }
  // Makes the first item whose column-0 text matches the current one; with no match it records a
  // non-fatal failure and the test goes on.
  void Elegir(QTreeWidget* lista, const std::string& caption) {
    for (int i = 0; i < lista->topLevelItemCount(); ++i)
      if (lista->topLevelItem(i)->text(0).toStdString() == caption) {
        lista->setCurrentItem(lista->topLevelItem(i));
        return;
      }
    ADD_FAILURE() << "no item " << caption;
  }
  // Works only on Lista_MemosTotal and only on the first matching caption; marcado false clears
  // the box instead.
  void Marcar(const std::string& caption, bool marcado = true) {
    for (int i = 0; i < V->Lista_MemosTotal->topLevelItemCount(); ++i) {
      QTreeWidgetItem* item = V->Lista_MemosTotal->topLevelItem(i);
      if (item->text(0).toStdString() == caption) {
        // As a click on its box does.
        item->setCheckState(0, marcado ? Qt::Checked : Qt::Unchecked);
        return;
      }
    }
    ADD_FAILURE() << "no item " << caption;
  }
  // Keeps only the Mensaje calls from Guion's record, in the order they were made, dropping every
  // other dialog type.
  std::vector<std::string> Mensajes() const {
    std::vector<std::string> m;
    for (const Llamada_Dialogo& l : Guion.Llamadas())
      if (l.tipo == Tipo_Dialogo::Mensaje) m.push_back(l.texto);
    return m;
  }
  // Reads the first Num_Memorias ids of the macro at that index in V->Macros; the index is used as
  // given.
  std::vector<uint16_t> Ids_Miembros(int macro) const {
    const Tipo_Macro& m = V->Macros[macro];
    std::vector<uint16_t> ids;
    for (int k = 0; k < m.Num_Memorias; ++k) ids.push_back(m.Memorias[k]);
    return ids;
  }
  int Macro(const std::string& nombre) const { return V->Busca_Macro(nombre); }

  Carpeta_Temporal carpeta;
  Dialogos_Guion Guion;
  QMdiArea area;
  std::unique_ptr<TDatalogs_interfaz> descarga;
  TVentana_MemosMacros* V = nullptr;
};


// The 64 bytes of a memory record's slot, as the savers pack it.
inline Bytes Bytes_Slot(const Tipo_Memoria& r) {
  // Packs the record into slot 0 of a fresh store; slot 0 begins at the image's first byte, so the
  // first 64 bytes are that slot.
  auto memos = std::make_unique<TDatalogs_memos>();
  memos->Poner_Memoria(0, r);
  return Bytes(memos->Imagen_Memorias, memos->Imagen_Memorias + 64);
}
