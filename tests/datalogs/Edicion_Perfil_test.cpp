// Renaming and deleting logs and outlets, the order of a save, and the choice of profile and unit.
#include <QTest>
#include <cstring>

#include "Entorno_DataLogs.h"

using namespace prueba_datalogs;

namespace {
// A log of three records, and two logs of one record each.
std::vector<Segmento_Log_Prueba> Tres_Logs() {
  return {Segmento("EDIFICIO", "", {Canal_FM()}, Tomas_FM({"P1"})),
          Segmento("EDIFICIO", "", {Canal_FM()}, Tomas_FM({"P2", "P3"})),
          Segmento("EDIFICIO", "", {Canal_FM()}, Tomas_FM({"P4"})),
          Segmento("BLOQUE", "", {Canal_FM()}, Tomas_FM({"B1"})),
          Segmento("CASA", "", {Canal_FM()}, Tomas_FM({"C1", "C2"}))};
}

std::vector<uint8_t> Guardar(TVentana_DataLogs* v, const std::string& ruta) {
  const int n = v->Crear_ListaIndicesReales();
  EXPECT_TRUE(v->Interfaz->Guardar_Logs_Seleccionados(ruta, n, v->Lista_IndicesReales.data()));
  return Leer_Bytes_Fichero(ruta);
}
}  // namespace

TEST_F(Prueba_DataLogs, RenombrarUnLogDeTresRegistrosYGuardarEnElOrdenDelArbol) {
  ASSERT_NE(Abrir(Tres_Logs()), nullptr);
  EXPECT_EQ(Textos_Hijos(Raiz()), (QStringList{"BLOQUE", "CASA", "EDIFICIO"}));
  Elegir(Nodo_Log(2));
  Nombres.respuestas = {std::string("AAA")};
  V->Renombrar_logExecute();
  EXPECT_EQ(Nombres.mostrados, std::vector<std::string>{"EDIFICIO"});
  EXPECT_EQ(Textos_Hijos(Raiz()), (QStringList{"AAA", "BLOQUE", "CASA"}));
  EXPECT_TRUE(Marco.guardar);
  EXPECT_TRUE(Marco.guardarcomo);
  // One log still, at the front of the store.
  const TDatalogs_logs& logs = *V->Interfaz->Logs;
  EXPECT_EQ(logs.Num_Logs, 3u);
  for (uint32_t s = 0; s < 3; ++s) EXPECT_EQ(logs.Nombre_Segmento(s), "AAA") << s;

  // The saved file holds the logs in the tree's order, the renamed one with all its records.
  std::vector<Segmento_Log_Prueba> esperados = Tres_Logs();
  for (int s = 0; s < 3; ++s) esperados[s].nombre1 = "AAA";
  EXPECT_EQ(Guardar(V, Carpeta + "guardado.Q7X"), Fichero_Logs_De(Cabecera_Prueba(), esperados));

  // Its outlets still lead to their own data after the re-sort.
  Arbol()->expandAll();
  Elegir(Nodo_Toma(0, 3));
  EXPECT_EQ(Nodo_Toma(0, 3)->text(0), "P4");
  EXPECT_EQ(Filas("Lista_Medidas").value(0).section('|', 1, 1), "45.0");
  EXPECT_EQ(V->Toma_Actual, 4);

  // Moved to the end by another name, the save follows the tree again.
  Elegir(Nodo_Log(0));
  Nombres.respuestas = {std::string("ZETA")};
  V->Renombrar_logExecute();
  EXPECT_EQ(Textos_Hijos(Raiz()), (QStringList{"BLOQUE", "CASA", "ZETA"}));
  for (int s = 0; s < 3; ++s) esperados[s].nombre1 = "ZETA";
  std::rotate(esperados.begin(), esperados.begin() + 3, esperados.end());
  EXPECT_EQ(Guardar(V, Carpeta + "otra_vez.Q7X"), Fichero_Logs_De(Cabecera_Prueba(), esperados));
}

TEST_F(Prueba_DataLogs, NombresDeTreintaCaracteresYCancelar) {
  ASSERT_NE(Abrir(Tres_Logs()), nullptr);
  const std::string treinta(30, 'N');
  Elegir(Nodo_Log(0));
  Nombres.respuestas = {treinta};
  V->Renombrar_logExecute();
  QTreeWidgetItem* renombrado = nullptr;
  for (int i = 0; i < Raiz()->childCount(); ++i)
    if (Nodo_Log(i)->text(0).toStdString() == treinta) renombrado = Nodo_Log(i);
  ASSERT_NE(renombrado, nullptr);
  const int log = Nodo_DataLogs::Leer(renombrado, Nodo_DataLogs::Log);
  const Tipo_Log& s = V->Interfaz->Logs->Segmentos[V->Interfaz->Logs->Primer_Segmento[log - 1]];
  // The regrouping of the records keeps 29 of them, the most a name field shows.
  EXPECT_EQ(std::string(s.Nombre1, 30), std::string(29, 'N') + '\0');
  EXPECT_EQ(s.Nombre2[0], 0);
  int n = 0;
  EXPECT_EQ(V->Interfaz->Lista_Logs(n)->at(log - 1), std::string(29, 'N'));

  // A cancelled dialog changes nothing but the save actions.
  Marco.guardar = Marco.guardarcomo = false;
  Elegir(Nodo_Log(0));
  const std::string antes = V->Interfaz->Logs->Nombre_Segmento(0);
  Nombres.respuestas = {std::nullopt};
  V->Renombrar_logExecute();
  EXPECT_EQ(V->Interfaz->Logs->Nombre_Segmento(0), antes);
  EXPECT_TRUE(Marco.guardar);
  EXPECT_TRUE(Marco.guardarcomo);
}

TEST_F(Prueba_DataLogs, RenombrarUnaTomaSegunLaVersion) {
  for (const char* magia : {"Q7X DATALOG2", "Q7X DATALOGS"}) {
    SCOPED_TRACE(magia);
    const bool v1 = magia[11] == 'S';
    ASSERT_NE(Abrir({Segmento("LOG", "", {Canal_FM()}, Tomas_FM({"T1", "T2"}))}, Cabecera_Prueba(magia)), nullptr);
    Elegir(Nodo_Toma(0, 1));
    Nombres.respuestas = {std::string("NUEVO NOMBRE")};
    V->Renombrar_tomaExecute();
    const QString escrito = v1 ? "NUEV" : "NUEVO NOMBRE";
    EXPECT_EQ(Textos_Hijos(Nodo_Log(0)), (QStringList{escrito, "T1"}));
    int n = 0;
    EXPECT_EQ(V->Interfaz->Lista_Tomas(1, n, V->Version_Fichero)->at(1), escrito.toStdString());
    // The outlet keeps its data.
    Elegir(Nodo_Toma(0, 0));
    EXPECT_EQ(Filas("Lista_Medidas").value(0).section('|', 1, 1), "46.0");
  }
}

TEST_F(Prueba_DataLogs, BorrarTomasYLogs) {
  ASSERT_NE(Abrir(Tres_Logs()), nullptr);
  Arbol()->expandAll();
  const std::string ruta = Carpeta + "sin.Q7X";
  // No still rebuilds the tree, and changes nothing in the store.
  const std::vector<uint8_t> antes = Guardar(V, ruta);
  Elegir(Nodo_Toma(1, 1));
  Guion.Responder(Respuesta_Dialogo::No);
  V->Borrar_TomaExecute();
  EXPECT_EQ(Guion.Ultima().texto, "Are you sure you want to delete C2?");
  EXPECT_EQ(Guion.Ultima().botones, Botones_Dialogo::Si_No);
  EXPECT_EQ(Arbol()->currentItem(), Raiz());
  EXPECT_FALSE(Nodo_Log(1)->isExpanded());
  EXPECT_EQ(Guardar(V, ruta), antes);

  // One of several: kept in the store under a blank name, gone from the tree.
  Marco.guardar = false;
  Elegir(Nodo_Toma(1, 1));
  Guion.Responder(Respuesta_Dialogo::Si);
  V->Borrar_TomaExecute();
  EXPECT_EQ(Textos_Hijos(Nodo_Log(1)), QStringList{"C1"});
  int n = 0;
  const int casa = Nodo_DataLogs::Leer(Nodo_Log(1), Nodo_DataLogs::Log);
  EXPECT_EQ(*V->Interfaz->Lista_Tomas(casa, n, 2), (std::vector<std::string>{"C1", " "}));
  EXPECT_TRUE(Marco.guardar);

  // The only outlet: asked twice, and the whole log goes.
  Guion.Limpiar();
  Elegir(Nodo_Toma(0, 0));
  Guion.Responder(Respuesta_Dialogo::Si);
  Guion.Responder(Respuesta_Dialogo::Si);
  V->Borrar_TomaExecute();
  ASSERT_EQ(Guion.Llamadas().size(), 2u);
  EXPECT_EQ(Guion.Llamadas()[0].texto, "Are you sure you want to delete B1?");
  EXPECT_EQ(Guion.Llamadas()[1].texto, "Are you sure you want to delete BLOQUE?");
  EXPECT_EQ(Textos_Hijos(Raiz()), (QStringList{"CASA", "EDIFICIO"}));
  EXPECT_EQ(V->Interfaz->Numero_Logs(), 2);
  EXPECT_EQ(V->Logs_Mostrados, (std::vector<int>{1, 2}));

  // The Delete key: nothing on an outlet, the question on a log.
  Guion.Limpiar();
  Arbol()->expandAll();
  Elegir(Nodo_Toma(1, 0));
  QTest::keyClick(Arbol(), Qt::Key_Delete);
  EXPECT_TRUE(Guion.Llamadas().empty());
  Elegir(Nodo_Log(1));
  Guion.Responder(Respuesta_Dialogo::Si);
  QTest::keyClick(Arbol(), Qt::Key_Delete);
  EXPECT_EQ(Guion.Ultima().texto, "Are you sure you want to delete EDIFICIO?");
  EXPECT_EQ(Textos_Hijos(Raiz()), QStringList{"CASA"});
  std::vector<Segmento_Log_Prueba> queda = {Tres_Logs()[4]};
  queda[0].tomas[1].nombre = " ";
  EXPECT_EQ(Guardar(V, ruta), Fichero_Logs_De(Cabecera_Prueba(), queda));
}

TEST_F(Prueba_DataLogs, ElCambioDePerfilSeVeEnLaSiguienteToma) {
  ASSERT_NE(Abrir({Segmento("LOG", "", {Canal_FM()}, Tomas_FM({"T1", "T2"}))}), nullptr);
  Elegir(Nodo_Toma(0, 0));
  EXPECT_EQ(Veredictos("Lista_Medidas"), std::vector<int>{0});
  Nombres_Perfiles[1] = "EDITED";
  V->SeleccionarPerfil->trigger();
  EXPECT_FALSE(Control("PanelPerfiles")->isHidden());
  EXPECT_EQ(Control<QRadioButton>("RadioButton2")->text(), "EDITED");
  Control<QRadioButton>("RadioButton2")->click();
  EXPECT_EQ(V->Indice_Perfil, 1);
  EXPECT_EQ(Control<QToolButton>("SpeedButton1")->text(), "EDITED");
  EXPECT_EQ(Veredictos("Lista_Medidas"), std::vector<int>{0});  // nothing decoded again yet
  Control<QToolButton>("SpeedButton2")->click();
  EXPECT_TRUE(Control("PanelPerfiles")->isHidden());
  EXPECT_TRUE(Control("Lista_Canales")->isHidden());
  EXPECT_NE(Leer(Fichero_Configuracion).find("indice_perfil=1\r\n"), std::string::npos);
  // 46.0 dBuV lies between profile 1's KO and OK limits.
  Elegir(Nodo_Toma(0, 1));
  EXPECT_EQ(Veredictos("Lista_Medidas"), std::vector<int>{2});
  EXPECT_EQ(Veredictos("Lista_Canales"), std::vector<int>{2});
  // A later window takes the stored profile.
  TVentana_DataLogs* primera = V;
  ASSERT_NE(Abrir({Segmento("LOG", "", {Canal_FM()}, Tomas_FM({"T1"}))}), nullptr);
  EXPECT_NE(V, primera);
  EXPECT_EQ(V->Indice_Perfil, 1);
}

// The choice that cannot be stored is said, not lost in silence; the window keeps it.
TEST_F(Prueba_DataLogs, UnPerfilQueNoSePuedeGuardarSeDice) {
  ASSERT_NE(Abrir({Segmento("LOG", "", {Canal_FM()}, Tomas_FM({"T1"}))}), nullptr);
  Fichero_Configuracion = Carpeta + "no_carpeta/Configuracion.ini";
  Escribir(Carpeta + "no_carpeta", "a file, not a folder");
  V->SeleccionarPerfil->trigger();
  Control<QRadioButton>("RadioButton2")->click();
  Control<QToolButton>("SpeedButton2")->click();
  ASSERT_FALSE(Guion.Llamadas().empty());
  EXPECT_EQ(Guion.Ultima().texto, "Unable to write to " + Fichero_Configuracion);
  EXPECT_EQ(V->Indice_Perfil, 1);
}

TEST_F(Prueba_DataLogs, DBmCambiaLaListaEnElActo) {
  ASSERT_NE(Abrir({Segmento("LOG", "", {Canal_FM()}, Tomas_FM({"T1"}))}), nullptr);
  Elegir(Nodo_Toma(0, 0));
  EXPECT_EQ(Filas("Lista_Medidas").value(0).section('|', 1, 2), "45.0|dBuV");
  auto* unidades = Control<QComboBox>("ComboBox_Unidades");
  unidades->setCurrentIndex(2);
  emit unidades->activated(2);
  EXPECT_EQ(Indice_Unidades, 2);
  EXPECT_EQ(Filas("Lista_Medidas").value(0).section('|', 1, 2), "-63.8|dBm");
  Indice_Unidades = 0;
}
