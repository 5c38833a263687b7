// The tree of logs and outlets and the three lists of the measurement view: the channels of the
// selected outlet with their verdicts, the values of the selected channel and its parameters.
// Everything is read again from the window's store at every selection.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QVariant>
#include <algorithm>
#include <string>

#include "Datalogs_interfaz.h"
#include "Decodificador_DataLogs.h"
#include "Fecha_Hora_Toma.h"
#include "Globales.h"
#include "Iconos_DataLogs.h"
#include "Nodos_DataLogs.h"
#include "Numeros.h"
#include "Textos.h"
#include "Textos_Pantalla.h"
#include "Ventana_DataLogs.h"

using namespace Nodo_DataLogs;

namespace {
// A channel stored as type 9 at 950 MHz or more is handled as type 10 (bit 7 kept).
int Regla_950(int tipo, int frecuencia) {
  // Only the low seven bits are compared and bit 7 is carried over: stored type 0x89 at frecuencia
  // 950000 gives 0x8A, while the same type at 949999 keeps 0x89 (frecuencia * 0.001 is the MHz
  // figure the channel list shows).
  if ((tipo & 0x7F) == 9 && frecuencia * 0.001 >= 950.0) return (tipo & 0x80) | 10;
  return tipo;
}

// Plan and channel names as the meter stored them, shown in the program's language.
QString Nombre_Del_Medidor(const std::string& nombre) {
  // Only Russian passes the stored name through Traduce_del_medidor and then Traduce; every other
  // language shows the text as stored.
  if (Codigo_Idioma != "ru") return A_Pantalla(nombre);
  return A_Pantalla(Traduce(Codigo_Idioma, Traduce_del_medidor(nombre)));
}
}  // namespace

// The tree's current item, which may be null; Actualizar_Log and Toma_Elegida read the record, log
// and level from it.
QTreeWidgetItem* TVentana_DataLogs::Nodo_Seleccionado() const { return Tree_DataLogs->currentItem(); }

// CargarLogs builds a single root as the first top-level item; this gives null while the tree is
// empty.
QTreeWidgetItem* TVentana_DataLogs::Raiz() const {
  return Tree_DataLogs->topLevelItemCount() ? Tree_DataLogs->topLevelItem(0) : nullptr;
}

// Builds the whole tree: one root, one node per shown log and one per outlet under it. It then
// sorts the tree, corrects channel types with Modifica_Toma and redraws. Any exception from the
// interface or decoder shows the bad-file message and gives false, and nodes added before the
// throw stay in the tree.
bool TVentana_DataLogs::CargarLogs() {
  try {
    int cuenta = 0;
    // A null list is read as no logs at all, so only the root is built.
    const std::vector<std::string>* lista = Interfaz->Lista_Logs(cuenta);
    const std::vector<std::string> logs = lista ? *lista : std::vector<std::string>();

    // The header of the data, dates in the region's form.
    const auto& c = Textos_Cabecera;
    // The destination Cabecera must hold at least as many texts as Textos_Cabecera; std::copy does
    // no bounds check.
    std::copy(c.begin(), c.end(), Decodificador->Cabecera.begin());
    std::string fecha, hora;
    Decodificador->Corrige_Fecha(c[0], fecha);
    Decodificador->Corrige_Hora(c[1], hora);
    Edit1->setText(A_Pantalla(fecha + " " + hora));
    Edit2->setText(A_Pantalla(Modelo_Cabecera(c[2])));
    Edit3->setText(A_Pantalla(c[3]));
    Edit4->setText(A_Pantalla(c[4]));

    auto* raiz = new QTreeWidgetItem(Tree_DataLogs, {A_Pantalla(Textos_DataLogs.Texto_Raiz_Logs)});
    Poner_Marca(raiz, 0);
    const TDatalogs_logs& store = *Interfaz->Logs;
    // Only the first Num_Logs_Mostrados entries of Logs_Mostrados count, clamped to 0 and the list
    // size: with {2, 5, 7, 9} and 3, logs 2, 5 and 7 are shown; a negative count shows none.
    const auto mostrados = Logs_Mostrados.begin() +
                           std::min<size_t>(std::max(Num_Logs_Mostrados, 0), Logs_Mostrados.size());
    // Logs are numbered from 1; j - 1 indexes both the name list and Primer_Segmento, so both must
    // hold one entry per log.
    for (int j = 1; j <= static_cast<int>(logs.size()); ++j) {
      // A log that is not among the shown entries gets no node, but the others keep their own
      // number j, so numbers in the tree can have gaps.
      if (std::find(Logs_Mostrados.begin(), mostrados, j) == mostrados) continue;
      auto* log = new QTreeWidgetItem(raiz, {A_Pantalla(logs[j - 1])});
      Poner_Marca(log, 0);
      Poner(log, Log, j);
      // A log node's record is its first segment; an outlet node stores the record it actually
      // lies in.
      Poner(log, Registro, static_cast<int>(store.Primer_Segmento[j - 1]));
      int n = 0;
      // A null outlet list leaves the log with no outlet nodes.
      const std::vector<std::string>* tomas_lista = Interfaz->Lista_Tomas(j, n, Version_Fichero);
      const std::vector<std::string> tomas = tomas_lista ? *tomas_lista : std::vector<std::string>();
      // The outlets in order over the log's records: each keeps its record and its place there.
      size_t numero = 0;
      // numero runs on across all of the log's records, so outlet names are consumed in order and
      // each record takes Num_Tomas of them. With records of 3 and 2 outlets and names A, " ", B,
      // C, D, A is (record 0, place 0, Toma 1) and B is (record 0, place 2, Toma 3). C is (record
      // 1, place 0, Toma 4). It stops early when the names run out.
      Registros_De_Log(store, j, [&](uint32_t r) {
        for (uint32_t k = 0; k < store.Segmentos[r].Num_Tomas && numero < tomas.size(); ++k) {
          const std::string& nombre = tomas[numero++];
          if (nombre == " ") continue;  // a deleted outlet
          auto* toma = new QTreeWidgetItem(log, {A_Pantalla(nombre)});
          Poner_Marca(toma, 0);
          Poner(toma, Log, j);
          // numero has already been incremented, so outlets are numbered from 1; a deleted outlet
          // still uses up its number, which keeps the stored numbers in line with the interface's
          // outlet list.
          Poner(toma, Toma, static_cast<int>(numero));
          Poner(toma, Registro, static_cast<int>(r));
          Poner(toma, Posicion, static_cast<int>(k));
        }
      });
    }
    Tree_DataLogs->collapseAll();
    Tree_DataLogs->setCurrentItem(raiz);
    // Sorting reorders nodes by their text only; the log and outlet numbers travel in each node's
    // data, so lookups do not depend on the order shown.
    Tree_DataLogs->sortItems(0, Qt::AscendingOrder);

    // Channels stored with a type they do not have are corrected before anything shows them.
    for (int i = 0; i < raiz->childCount(); ++i) {
      QTreeWidgetItem* log = raiz->child(i);
      for (int k = 0; k < log->childCount(); ++k)
        Modifica_Toma(Leer(log->child(k), Log), Leer(log->child(k), Toma));
    }
    Tree_DataLogsCustomDraw();
    return true;
  } catch (...) {
    // The catch takes every kind of exception, so a failure anywhere above, including in
    // Modifica_Toma, ends the load the same way.
    ShowMessage(Textos_DataLogs.Mensaje_Fichero_Erroneo);
    return false;
  }
}

void TVentana_DataLogs::Tree_DataLogsChange(QTreeWidgetItem* Node) {
  // A null node, as when the current item is cleared, changes nothing.
  if (!Node) return;
  // A visible map is closed and the two map buttons are put back to their closed state before the
  // new selection is shown.
  if (!Panel_MapaGPS->isHidden()) {
    SpeedButton19->show();
    SpeedButton20->hide();
    Cerrar_Mapa();
  }
  auto vaciar_listas = [this] {
    Lista_Canales->clear();
    Lista_Medidas->clear();
    Lista_Parametros->clear();
  };
  auto ocultar_listas = [this] {
    Lista_Canales->hide();
    Lista_Medidas->hide();
    Lista_Parametros->hide();
  };
  auto ocultar_cabecera = [this] {
    Panel_FechaHora->hide();
    Panel_Posicion->hide();
    Panel_Unidades->hide();
  };
  // Level 0 is the root and level 1 a log; every deeper node takes the outlet branch.
  const int nivel = Nivel(Node);
  if (nivel == 0) {
    Borrar_PopUp();
    ocultar_listas();
    // With Toma_Actual at 0, Toma_Elegida gives no outlet until an outlet node is chosen again.
    Toma_Actual = 0;
    Canal_Actual = 0;
    vaciar_listas();
    if (Modo == 2) Ocultar_Paneles_Imagen();
    Configurar_popup(Leer(Node, Marca), 0, Modo);
    ocultar_cabecera();
  } else if (nivel == 1) {
    Borrar_PopUp();
    if (Modo == 2) Ocultar_Paneles_Imagen();
    Log_Actual = Leer(Node, Log);
    Toma_Actual = 0;
    Canal_Actual = 0;
    vaciar_listas();
    Configurar_popup(Leer(Node, Marca), 1, Modo);
    ocultar_listas();
    ocultar_cabecera();
  } else {
    Borrar_PopUp();
    Log_Actual = Leer(Node, Log);
    // Actualizar_Log reads the record from the current item rather than from Node, so this assumes
    // Node is the tree's current item. Actualizar_Toma then needs Log_Actual and Toma_Actual set
    // first.
    Toma_Actual = static_cast<uint16_t>(Leer(Node, Toma));
    Actualizar_Log(Log_Actual, Toma_Actual);
    if (Modo == 2) {
      Panel_Imagen_Analogico->show();
      Panel_Imagen_Digital->show();
      Panel_Imagen_AttOptica->show();
      // The RF attenuation picture is shown only when the panel's "Tag" property is 1.
      if (Panel_Imagen_AtenuacionRF->property("Tag").toInt() == 1) Panel_Imagen_AtenuacionRF->show();
    }
    Canal_Actual = 0;
    Actualizar_Toma(Toma_Actual);
    Lista_Medidas->clear();
    Lista_Parametros->clear();
    Configurar_popup(Leer(Node, Marca), 2, Modo);
    Lista_Canales->show();
    Lista_Medidas->hide();
    Lista_Parametros->hide();
    // Making the first channel row current is how a channel gets chosen on entry; with no
    // channels, Canal_Actual stays 0 and the value lists stay empty.
    if (Lista_Canales->topLevelItemCount() > 0)
      Lista_Canales->setCurrentItem(Lista_Canales->topLevelItem(0));
    Panel_FechaHora->show();
    // Panel_Posicion was just shown or hidden by Actualizar_Log. The map button is enabled only
    // when neither coordinate text is "----".
    if (!Panel_Posicion->isHidden())
      SpeedButton19->setEnabled(Edit_Latitud->text() != "----" && Edit_Longitud->text() != "----");
    Panel_Unidades->show();
  }
}

// The date, time and position come from the record of the selected node; log and toma are used
// only to find the outlet's own stamp. A record index outside the store leaves the fields with
// their earlier texts.
void TVentana_DataLogs::Actualizar_Log(int log, int toma) {
  const QTreeWidgetItem* nodo = Nodo_Seleccionado();
  const int r = Leer(nodo, Registro);
  const TDatalogs_logs& store = *Interfaz->Logs;
  if (r < 0 || static_cast<size_t>(r) >= store.Segmentos.size()) return;

  std::string fecha, hora;
  // Bit 0x02 of the record's indicators says its outlets carry their own stamp; when the bit is
  // clear or Fecha_Toma gives null, the record's date and time are used.
  const uint16_t* sello = (store.Segmentos[r].Indicadores & 0x02) ? Interfaz->Fecha_Toma(log, toma)
                                                                    : nullptr;
  if (sello) {
    // The outlet's own stamp: day and month, year and hour, minute and second.
    fecha = Relleno(sello[0] & 0xFF, 2) + "/" + Relleno(sello[0] >> 8, 2) + "/2" +
            Relleno(sello[1] & 0xFF, 3);
    hora = Relleno(sello[1] >> 8, 2) + ":" + Relleno(sello[2] & 0xFF, 2) + ":" +
           Relleno(sello[2] >> 8, 2);
  } else {
    Fecha_Hora_Registro(*Interfaz, r, fecha, hora);
  }
  // The same text buffer is reused for the date and then the hour, and each result is shown before
  // the next call writes it.
  std::string texto;
  Decodificador->Corrige_Fecha(fecha, texto);
  Edit_Fecha->setText(A_Pantalla(texto));
  Decodificador->Corrige_Hora(hora, texto);
  Edit_Hora->setText(A_Pantalla(texto));

  // Position is kept per record; without GPS the panel is hidden and the map button is left as it
  // was.
  if (Interfaz->Tiene_GPS(r)) {
    Decodificador->Corrige_Latitud(Interfaz->Latitud_Log(r), texto);
    Edit_Latitud->setText(A_Pantalla(texto));
    Decodificador->Corrige_Longitud(Interfaz->Longitud_Log(r), texto);
    Edit_Longitud->setText(A_Pantalla(texto));
    Panel_Posicion->show();
    SpeedButton19->setEnabled(Edit_Latitud->text() != "----" && Edit_Longitud->text() != "----");
  } else {
    Panel_Posicion->hide();
  }
}

// Rebuilds the channel rows of one outlet of Log_Actual, channels numbered from 1. Lista_Medidas
// is not cleared here; Tree_DataLogsChange clears it after this call.
void TVentana_DataLogs::Actualizar_Toma(int toma) {
  Lista_Canales->clear();
  Lista_Parametros->clear();
  TDecodificador_DataLogs& d = *Decodificador;
  const int canales = Interfaz->Numero_Canales_Toma(Log_Actual, toma);
  for (int c = 1; c <= canales; ++c) {
    std::string plan, nombre_canal;
    int frecuencia = 0;
    uint8_t tipo_guardado = 0, banda = 0;
    // The channel's configuration bytes are written into the decoder's Configuracion_Canal before
    // its type and parameters are interpreted.
    Interfaz->Datos_Canal(Log_Actual, toma, c, plan, nombre_canal, frecuencia, tipo_guardado, banda,
                          d.Configuracion_Canal.data());
    const int t = Regla_950(tipo_guardado, frecuencia);
    std::string nombre_tipo;
    int n = 0;
    // n starts as the type's value count and is adjusted as follows: type 21 has one fewer outside
    // the USA zone, and type 15 has one fewer unless parameter 6 is 17. A channel with the extra
    // value has one more. These compare the whole t, so a type with bit 7 set matches none of
    // them.
    d.Interpretar_Tipo_Medida(t, nombre_tipo, n);
    d.Interpreta_Parametros(t);
    if (t == 21 && !Zona_USA) n -= 1;
    if (t == 15 && d.Parametros_Canal[6] != 17) n -= 1;
    if (Interfaz->Valor_Extra_Canal(Log_Actual, toma, c) == 1) n += 1;
    // Set on every pass, so the header shown belongs to the last channel of the outlet.
    Lista_Medidas->headerItem()->setText(
        0, A_Pantalla(t == 23 ? Textos_DataLogs.Texto_Frecuencia : Textos_DataLogs.Texto_Tipo_Medida));

    // The channel's verdict: one KO value makes it KO, else one WARNING value WARNING; a channel
    // none of whose values has a verdict is KO, a tilt channel has none.
    const int inicio = d.Inicio_Medidas(Log_Actual, toma, c);
    // Verdicts from Interpreta_Medidas: 1 is KO, 2 is WARNING and -1 is none. The values 0, 2 and
    // 1 take v from 0 to 2 to 1, and once v is 1 it stays 1. A channel with n = 0 also counts as
    // all without a verdict and is KO.
    int v = 0, sin_veredicto = 0;
    for (int i = 0; i < n; ++i) {
      const int r = d.Interpreta_Medidas(i, inicio, Log_Actual, toma, t);
      if (r == -1) ++sin_veredicto;
      if (v == 0 && (r == 1 || r == 2)) v = r;
      else if (v == 2 && r == 1) v = 1;
    }
    if (sin_veredicto == n) v = 1;
    if (t == 26) v = -1;

    auto* fila = new QTreeWidgetItem(Lista_Canales);
    // The column choice ignores bit 7, unlike the tilt test above, which needs t itself to be 26.
    const int codigo = t & 0x7F;
    if (codigo == 21 || codigo == 23 || codigo == 26) {
      fila->setText(0, codigo == 26 ? Nombre_Del_Medidor(plan) : QStringLiteral("-"));
      fila->setText(1, QStringLiteral("-"));
      fila->setText(2, QStringLiteral("-"));
    } else {
      fila->setText(0, Nombre_Del_Medidor(plan));
      fila->setText(1, Nombre_Del_Medidor(nombre_canal));
      // frecuencia 615250 is shown as 615.25, in MHz with two decimals.
      fila->setText(2, QString::fromStdString(Formatear_Real(frecuencia * 0.001, 2)));
    }
    fila->setText(3, A_Pantalla(nombre_tipo));
    fila->setText(4, QString::number(n));
    fila->setIcon(0, Icono_Estado(v));
    // The verdict is kept in the row's user data as well as in its icon.
    fila->setData(0, Qt::UserRole, v);
  }
}

// Column 4 holds the value count written by Actualizar_Toma. The channel number is the row index
// plus 1, which holds only while the rows stay in channel order.
void TVentana_DataLogs::Lista_CanalesSelectItem(QTreeWidgetItem* Item, bool Selected) {
  if (!Selected) {
    Generar_imagen->setEnabled(false);
    return;
  }
  Generar_imagen->setEnabled(true);
  Numero_Medidas = static_cast<int16_t>(Item->text(4).toInt());
  Canal_Actual = static_cast<uint16_t>(Lista_Canales->indexOfTopLevelItem(Item) + 1);
  Offset_Medidas = static_cast<int16_t>(Decodificador->Inicio_Medidas(Log_Actual, Toma_Actual, Canal_Actual));
  std::string plan, nombre_canal;
  int frecuencia = 0;
  uint8_t tipo = 0, banda = 0;
  Interfaz->Datos_Canal(Log_Actual, Toma_Actual, Canal_Actual, plan, nombre_canal, frecuencia, tipo,
                        banda, Decodificador->Configuracion_Canal.data());
  // The type kept for the picture has the 950 MHz rule applied and bit 7 still set.
  Tipo_Canal_Actual = static_cast<int16_t>(Regla_950(tipo, frecuencia));
  Actualizar_Medidas();
  if (Pantalla) Pantalla->RellenaParametros_Imagen(Tipo_Canal_Actual, plan, frecuencia, nombre_canal);
  Lista_Medidas->show();
  Lista_Parametros->show();
}

// Shows the values and parameters of Canal_Actual. Numero_Medidas comes from the row's count
// column, except for type 23, where parameter 0 of the channel gives it. Interpreta_Medidas gets
// the stored byte b with bit 7, while the tests here use t without it.
void TVentana_DataLogs::Actualizar_Medidas() {
  Lista_Medidas->clear();
  Lista_Parametros->clear();
  if (Canal_Actual == 0) return;  // no channel chosen: nothing to show again
  TDecodificador_DataLogs& d = *Decodificador;
  std::string plan, nombre_canal;
  int frecuencia = 0;
  uint8_t b = 0, banda = 0;
  Interfaz->Datos_Canal(Log_Actual, Toma_Actual, Canal_Actual, plan, nombre_canal, frecuencia, b,
                        banda, d.Configuracion_Canal.data());
  Interfaz->Bits_Canal(Log_Actual, Toma_Actual, Canal_Actual, d.Medida_Optica.Modo);
  const int t = Regla_950(b & 0x7F, frecuencia);
  d.Interpreta_Parametros(t);
  // The count handed to the picture is one lower when bit 7 of the stored type is set: a count of
  // 6 gives 5.
  const int m = Numero_Medidas - ((b & 0x80) ? 1 : 0);
  if (t == 23) Numero_Medidas = d.Parametros_Canal[0];
  if (Pantalla) Pantalla->Ocultar_Flechas();

  for (int j = 0; j < Numero_Medidas; ++j) {
    // Value 4 of a type 15 channel whose parameter 6 is not 17 gets no row and is not drawn on the
    // picture.
    if (j == 4 && t == 15 && d.Parametros_Canal[6] != 17) continue;
    const int r = d.Interpreta_Medidas(j, Offset_Medidas, Log_Actual, Toma_Actual, b);
    auto* fila = new QTreeWidgetItem(Lista_Medidas);
    // Interpreta_Medidas leaves the value's three texts in the decoder's Textos_Medida, and they
    // are copied into one row.
    for (int col = 0; col < 3; ++col) fila->setText(col, A_Pantalla(d.Textos_Medida[col]));
    fila->setIcon(0, Icono_Estado(r));
    fila->setData(0, Qt::UserRole, r);
    if (Pantalla) Pantalla->RellenaMedidas_Imagen(t, j, r, m);
  }
  // The parameter count is the one left by Interpreta_Parametros above; each parameter's name and
  // value texts are filled by Interpreta_Configuracion and shown as one row.
  for (int k = 0; k < d.Numero_Parametros; ++k) {
    d.Interpreta_Configuracion(k, b, {Log_Actual, Toma_Actual, Canal_Actual});
    new QTreeWidgetItem(Lista_Parametros, {A_Pantalla(d.Textos_Informe.Nombre_Parametro),
                                           A_Pantalla(d.Textos_Informe.Valor_Parametro)});
  }
}

// Runs once per outlet while the tree is loaded. A channel stored as 19, or as 147 (19 with bit
// 7), is rewritten as type 20 through Modificar_Canal when its words 4 and 5 are equal and are
// 0xFFFF, 0x00FF or 0.
void TVentana_DataLogs::Modifica_Toma(int log, int toma) {
  const int canales = Interfaz->Numero_Canales_Toma(log, toma);
  const uint16_t* palabras = Interfaz->Medidas_Toma(log, toma);
  const uint32_t total = Interfaz->Palabras_Toma(log, toma);
  // An outlet with no measurement words is left untouched.
  if (!palabras) return;
  for (int c = 1; c <= canales; ++c) {
    std::string plan, nombre;
    int frecuencia = 0;
    uint8_t b = 0, banda = 0;
    // The configuration bytes read here are handed back as they are, so only the type changes.
    uint8_t configuracion[10];
    Interfaz->Datos_Canal(log, toma, c, plan, nombre, frecuencia, b, banda, configuracion);
    if (b != 19 && b != 147) continue;
    // A DVB-T2 channel whose fifth and sixth words hold nothing was a DVB-T channel.
    const uint32_t inicio = static_cast<uint32_t>(Decodificador->Inicio_Medidas(log, toma, c));
    // Both words must lie inside the outlet's words: with 12 words, a start of 6 reads words 10
    // and 11, and a start of 7 is skipped.
    if (inicio + 5 >= total) continue;
    const uint16_t a = palabras[inicio + 4], z = palabras[inicio + 5];
    if (a == z && (a == 0xFFFF || a == 0x00FF || a == 0))
      Interfaz->Modificar_Canal(log, toma, c, plan, nombre, frecuencia, b, banda, configuracion, 20);
  }
}
