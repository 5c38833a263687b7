#include <grp.h>
#include <sys/stat.h>

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>
#include <QCheckBox>
#include <QTreeWidget>
#include <QToolButton>
#include <chrono>
#include <functional>
#include <map>

#include "Comprobaciones_Medidor.h"
#include "Constructor_Logs.h"
#include "Datalogs_glogs.h"
#include "Datalogs_logs.h"
#include "Datos_Medidor.h"
#include "Entorno_Conexion.h"
#include "Estorbos_Puerto.h"
#include "Imagenes_Identidad.h"
#include "Monitor_Serie.h"
#include "Operacion_Medidor.h"
#include "Textos_Pantalla.h"
#include "Textos_Principal.h"
#include "apoyo_glogs.h"
#include "apoyo_planes.h"
#include "Esperas_Prueba.h"

namespace {

// What a meter holds: two data logs (2 and 1 outlets), the three plans of Conjunto_Dos_Bancos
// (two terrestrial, one satellite) and one graph log of three graphs.
void Servir_Contenido(Medidor_Simulado& m) {
  const Conjunto_Prueba planes = Conjunto_Dos_Bancos();
  m.Poner_Memoria(0x1E, 0, planes.Cabecera() + planes.Registros_Planes());
  for (const Plan_Prueba& p : planes.planes) {
    Bytes canales;
    for (const Canal_Prueba& c : p.canales) canales = canales + Bytes_Canal(c);
    m.Poner_Memoria(uint8_t(p.direccion >> 16), uint16_t(p.direccion), canales);
  }

  auto segmento = [](const std::string& nombre, int tomas) {
    Segmento_Log_Prueba s;
    s.nombre1 = nombre;
    s.nombre2 = "";
    s.dia = 3, s.mes = 4, s.anho = 24, s.hora = 10, s.minuto = 5;
    Canal_Log_Prueba c;
    c.indicadores = 0x01;
    c.tipo = 0x00;
    c.frecuencia = 474000;
    s.canales = {c};
    const uint32_t palabras = Palabras_Canal_Descarga(c.tipo, c.indicadores, true);
    for (int k = 0; k < tomas; ++k)
      s.tomas.push_back({"000" + std::to_string(k + 1), Palabras_Serie(palabras, uint16_t(k + 1))});
    return s;
  };
  const std::vector<uint8_t> imagen = Imagen_Medidor({segmento("PORTAL1", 2), segmento("AZOTEA", 1)});
  m.Poner_Memoria(0x24, 4, Mapa_Ocupacion(uint32_t(imagen.size() / 32)));
  m.Poner_Memoria(0x24, 0x400, imagen);

  std::vector<uint8_t> area(Inicio_Slots_GLogs, 0xFF);
  area[0] = 0x7F;  // one graph log in use
  glogs_prueba::GLog g;
  g.nombre = "ANTENA";
  g.claves = {1, 2, 3};
  const std::vector<uint8_t> slot = glogs_prueba::Slot_GLog(g);
  area.insert(area.end(), slot.begin(), slot.end());
  m.Poner_Memoria(Banco_GLogs, 0, area);
  m.Poner_Memoria(Banco_Graficas, 0, std::vector<uint8_t>(Inicio_Slots_Graficas, 0xFF));
}

}  // namespace

TEST_F(Entorno_Conexion, ConectarEncuentraElMedidorEnCOM3YLlenaElMarco) {
  Poner_Identidad_Actual(*Medidor);
  Servir_Contenido(*Medidor);
  TVentanaPrincipal& v = Crear_Ventana();
  ASSERT_EQ(NumPuerto, 4);

  v.ConectarExecute();

  EXPECT_TRUE(Mensajes().empty()) << Mensajes().front();
  EXPECT_EQ(NumPuerto, Puerto_Medidor);
  // The stored port failed, so the window showed the search; the list named only COM3.
  EXPECT_EQ(Progreso_Busqueda().Ultimo_Inicio.Titulo, "Searching port");
  EXPECT_EQ(Progreso_Busqueda().Ultimo_Inicio.Texto, "Searching port...");
  EXPECT_EQ(Progreso_Busqueda().Textos,
            (std::vector<std::string>{"Trying to connect port COM3", "Conectado"}));
  EXPECT_FALSE(Progreso_Busqueda().Abierto);

  EXPECT_FALSE(v.DatosMedidor->isHidden());
  EXPECT_EQ(Filas(v.DatosMedidor->TablaDataLogs_Medidor),
            (Filas_Esperadas{{"AZOTEA", "1"}, {"PORTAL1", "2"}}));  // the store sorts them
  EXPECT_EQ(Filas(v.DatosMedidor->TablaPlanes_Medidor),
            (Filas_Esperadas{{"EUROPA", "Terrestrial"}, {"MIO", "Terrestrial"}, {"ASTRA", "Satellite"}}));
  EXPECT_EQ(Filas(v.DatosMedidor->TablaGraphLogs_Medidor), (Filas_Esperadas{{"ANTENA", "3"}}));
  EXPECT_FALSE(v.DatosMedidor->CheckBox4->isHidden());
  EXPECT_EQ(Identificador_Medidor, "123456789ABCDE");
  EXPECT_EQ(Version_Firmware, "1.30.00002");
  EXPECT_EQ(Zona_Medidor, 4);
  EXPECT_TRUE(Modelo_Identificado);

  // Left, interface on again.
  EXPECT_FALSE(Conectado);
  EXPECT_FALSE(Operacion_En_Curso);
  EXPECT_FALSE(Operacion_Medidor::En_Curso());
  EXPECT_TRUE(v.Panel1->isEnabled());
  EXPECT_TRUE(v.DatosMedidor->isEnabled());

  v.close();
  EXPECT_EQ(Ajuste("ConfigPuerto", "NumPuerto"), "3");
}

TEST_F(Entorno_Conexion, SinMedidorAvisaYElPuertoQuedaEn4) {
  Medidor.reset();  // COM3 names a device that is gone
  TVentanaPrincipal& v = Crear_Ventana();

  v.ConectarExecute();

  // The stored port has no device: the line below says so. The other missing ports are not
  // listed, the user never chose them.
  EXPECT_EQ(Mensajes(), std::vector<std::string>{Texto_Sin_Conexion +
                                                 "\nCOM4 (/nonexistent/quelto-tty4): there is no "
                                                 "device by that name"});
  EXPECT_EQ(Texto_Sin_Conexion,
            "Connection cannot be made.  Please ensure the meter is ON and correctly connected to "
            "your PC");
  EXPECT_EQ(NumPuerto, 4);
  EXPECT_TRUE(v.DatosMedidor->isHidden());
  EXPECT_TRUE(v.Panel1->isEnabled());
  EXPECT_FALSE(Operacion_En_Curso);
  v.close();
  EXPECT_EQ(Ajuste("ConfigPuerto", "NumPuerto"), "4");
}

// The meter's port exists but cannot be used: the notice names it and says why, so the user
// knows to close the other program or to join the device's group.
TEST_F(Entorno_Conexion, PuertoInutilizableDiceLaCausa) {
  const std::string pty = Medidor->Ruta_Dispositivo();
  struct stat st;
  ASSERT_EQ(stat(pty.c_str(), &st), 0);
  const group* g = getgrgid(st.st_gid);
  const std::string grupo = g ? g->gr_name : std::to_string(st.st_gid);
  struct Caso {
    const char* nombre;
    std::function<std::shared_ptr<void>()> estorbo;
    std::string causa;
  };
  const Caso casos[] = {
      {"otro proceso", [&] { return std::make_shared<Otro_Proceso>(pty); },
       "another program is using the port"},
      {"sin permiso", [&] { return std::make_shared<Apertura_Rechazada>(EACCES, pty); },
       "this user may not open the device: the user must belong to the group \"" + grupo +
           "\" that owns it"},
  };
  TVentanaPrincipal& v = Crear_Ventana();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Guion.Limpiar();
    NumPuerto = 4;
    {
      std::shared_ptr<void> estorbo = c.estorbo();
      v.ConectarExecute();
    }
    EXPECT_EQ(Mensajes(), std::vector<std::string>{
                              Texto_Sin_Conexion +
                              "\nCOM4 (/nonexistent/quelto-tty4): there is no device by that name"
                              "\nCOM3 (" + pty + "): " + c.causa});
    EXPECT_FALSE(Medidor->Despierto());
    EXPECT_TRUE(v.Panel1->isEnabled());
  }
  // Once the way is clear the same port connects.
  Guion.Limpiar();
  Poner_Identidad_Actual(*Medidor);
  Servir_Contenido(*Medidor);
  v.ConectarExecute();
  EXPECT_TRUE(Mensajes().empty());
  EXPECT_EQ(NumPuerto, Puerto_Medidor);
}

// The cable pulled out in the middle of the reading: the reading ends at once (not after the
// 3 s a silent meter gets for each byte), says why, and leaves nothing behind.
TEST_F(Entorno_Conexion, CableArrancadoDuranteLaLecturaAcabaEnSeguida) {
  Poner_Identidad_Actual(*Medidor);
  Servir_Contenido(*Medidor);
  std::ofstream(Carpeta + "Configuracion.ini") << "[ConfigPuerto]\r\nNumPuerto=3\r\n";
  TVentanaPrincipal& v = Crear_Ventana();
  auto contenido = [this] {
    std::map<std::string, std::uintmax_t> ficheros;
    for (const auto& e : std::filesystem::recursive_directory_iterator(Carpeta))
      ficheros[e.path().string()] = e.is_regular_file() ? e.file_size() : 0;
    return ficheros;
  };
  const auto antes = contenido();
  // Past the wake-up and the identity, inside the plan and data-log reads.
  Medidor->Poner_Fallo(Fallo::Colgar_Tras_Bytes, 600);

  v.ConectarExecute();
  // The meter's hang-up and the program's end, both on the test clock.
  const int64_t fin_us = Milisegundos_Ahora() * 1000;

  ASSERT_GE(Medidor->Momento_Colgado_Us(), 0);
  EXPECT_LT(fin_us - Medidor->Momento_Colgado_Us(), 1000000);
  EXPECT_EQ(Mensajes(), std::vector<std::string>{Texto_Error_Conexion + "\nCOM3 (" +
                                                 Medidor->Ruta_Dispositivo() +
                                                 "): the device was disconnected"});
  EXPECT_EQ(contenido(), antes);
  EXPECT_TRUE(v.DatosMedidor->isHidden());
  EXPECT_FALSE(Conectado);
  EXPECT_FALSE(Conexion->Puerto->Esta_Abierto());
  EXPECT_TRUE(v.Panel1->isEnabled());
  EXPECT_FALSE(Operacion_En_Curso);
}

// Identities of the older family, whose model and edition texts come from the meter's memory.
struct Caso_Identidad {
  const char* nombre;
  std::string modelo, edicion;
  bool lee;                   // the reading succeeds
  std::string mensaje;        // the one notice, or empty
  bool memorias_visibles;
  int unidades;
};

void PrintTo(const Caso_Identidad& c, std::ostream* os) { *os << c.nombre; }

class Identidades : public Entorno_Conexion, public ::testing::WithParamInterface<Caso_Identidad> {};

TEST_P(Identidades, LecturaSegunElModelo) {
  const Caso_Identidad& c = GetParam();
  Identidad_Antigua id;
  id.modelo = c.modelo;
  id.edicion = c.edicion;
  id.serie = "A12";
  Poner_Identidad_Antigua(*Medidor, id);
  Medidor->Poner_Version("1.30.00002");
  Servir_Contenido(*Medidor);
  NumPuerto = Puerto_Medidor;
  TVentanaPrincipal& v = Crear_Ventana();
  NumPuerto = Puerto_Medidor;
  v.DatosMedidor->CheckBox4->show();

  Conexion->ConectarDesconectar(NumPuerto);
  ASSERT_TRUE(Conectado);
  EXPECT_EQ(v.CargarDatosMedidor(), c.lee);
  Conexion->ConectarDesconectar(NumPuerto);

  if (c.mensaje.empty())
    EXPECT_TRUE(Mensajes().empty());
  else
    EXPECT_EQ(Mensajes(), std::vector<std::string>{c.mensaje});
  EXPECT_EQ(!v.DatosMedidor->CheckBox4->isHidden(), c.memorias_visibles);
  EXPECT_EQ(Indice_Unidades, c.unidades);
  EXPECT_EQ(Zona_USA, c.edicion == "USA" && c.lee);
  EXPECT_EQ(v.DatosMedidor->TablaDataLogs_Medidor->topLevelItemCount(), c.lee ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Conectar, Identidades,
    ::testing::Values(
        Caso_Identidad{"Europeo", "Q9X", "TOPVIEW", true, "", true, 0},
        // North-American meters: no memories box, levels in dBmV.
        Caso_Identidad{"Norteamericano", "Q9X", "USA", true, "", false, 1},
        Caso_Identidad{"OtroModelo", "Q8X", "TOPVIEW", false, "Wrong model", true, 0},
        Caso_Identidad{"Minusculas", "q9x", "USA", false, "Wrong model", true, 0}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(Entorno_Conexion, ResetBorraElBit5DelControlYReiniciaElMedidor) {
  Poner_Identidad_Actual(*Medidor);
  Medidor->Poner_Control(0x00FF);
  Crear_Ventana();
  NumPuerto = Puerto_Medidor;
  Conexion->ConectarDesconectar(NumPuerto);
  ASSERT_TRUE(Conectado);
  Medidor->Borrar_Tramas();

  EXPECT_TRUE(ResetEquipo());
  Conexion->ConectarDesconectar(NumPuerto);

  ASSERT_TRUE(Medidor->Esperar_Tramas(3));
  const auto tramas = Medidor->Tramas();
  ASSERT_GE(tramas.size(), 3u);
  EXPECT_EQ(tramas[0], (std::vector<uint8_t>{0x01, 0x00, 0xCC, 0xFF, 0x02}));  // the word's read
  EXPECT_EQ(tramas[1], (std::vector<uint8_t>{0x02, 0x05, 0x00, 0xCC, 0xFF, 0xDF, 0x00}));
  EXPECT_EQ(tramas[2], std::vector<uint8_t>{0x0F});
  EXPECT_EQ(Medidor->Palabra(0, Medidor_Simulado::Direccion_Control), 0x00DF);
  EXPECT_EQ(Medidor->Reinicios(), 1);
  EXPECT_FALSE(Conectado);
}

TEST_F(Entorno_Conexion, ResetSinRespuestaNoEnviaNada) {
  Poner_Identidad_Actual(*Medidor);
  Crear_Ventana();
  NumPuerto = Puerto_Medidor;
  Conexion->ConectarDesconectar(NumPuerto);
  ASSERT_TRUE(Conectado);
  Medidor->Poner_Fallo(Fallo::Silencio);
  Medidor->Borrar_Tramas();
  EXPECT_FALSE(ResetEquipo());
  EXPECT_EQ(Medidor->Tramas().size(), 1u);  // only the read
}

TEST_F(Entorno_Conexion, LecturasDeTensionYOpcion) {
  Poner_Identidad_Actual(*Medidor);
  Crear_Ventana();
  NumPuerto = Puerto_Medidor;
  Conexion->ConectarDesconectar(NumPuerto);
  ASSERT_TRUE(Conectado);
  Conexion->Version_Medidor = "1.30.00002";

  Medidor->Poner_Lecturas_Tension({49, 50, 51, 50});
  EXPECT_EQ(Leer_valor_tension(), 50);
  Medidor->Poner_Lecturas_Tension({49, 49, 50, 50});
  EXPECT_EQ(Leer_valor_tension(), 49);

  Medidor->Poner_Opcion(0x0400);
  EXPECT_FALSE(Leer_Opcion_Retorno());
  Medidor->Poner_Opcion(0xFBFF);
  EXPECT_TRUE(Leer_Opcion_Retorno());

  EXPECT_TRUE(GamaCorrecta("Q9X TOPVIEW HD A12"));
  EXPECT_TRUE(GamaCorrecta("Q7X SMPL  "));
  EXPECT_FALSE(GamaCorrecta("q7x SMPL"));
  EXPECT_FALSE(GamaCorrecta("Q7"));
  EXPECT_FALSE(GamaCorrecta(""));
}

// An upload as every write runs it: operation, search, supply check, transfer.
TEST_F(Entorno_Conexion, AlimentacionBajaRechazaLaSubida) {
  Poner_Identidad_Actual(*Medidor);
  Medidor->Poner_Lecturas_Tension({49, 49, 50, 50});
  TVentanaPrincipal& v = Crear_Ventana();
  bool escrito = false;
  {
    Operacion_Medidor operacion;
    ASSERT_TRUE(operacion.Obtenida());
    EXPECT_FALSE(v.Panel1->isEnabled());
    EXPECT_TRUE(Operacion_En_Curso);
    BuscarPuerto(NumPuerto);
    ASSERT_TRUE(Conectado);
    if (operacion.Alimentacion_Externa(Texto_Alimentacion_Externa)) escrito = true;
    EXPECT_FALSE(Conectado);  // left before the interface comes back
  }
  EXPECT_FALSE(escrito);
  EXPECT_EQ(Mensajes(), std::vector<std::string>{
                            "It is imperative that the meter is connected to an external AC source"});
  for (const auto& t : Medidor->Tramas()) EXPECT_NE(t[0], 0x5A) << "a block was sent";
  EXPECT_TRUE(v.Panel1->isEnabled());
  EXPECT_FALSE(Operacion_En_Curso);
}

// While one meter operation runs (its waits let the menu work), every other meter action does
// nothing: not a byte reaches the meter and nothing is asked.
TEST_F(Entorno_Conexion, CadaAccionDelMedidorDuranteOtraOperacionNoEnviaNada) {
  Poner_Identidad_Actual(*Medidor);
  TVentanaPrincipal& v = Crear_Ventana();
  NumPuerto = Puerto_Medidor;
  Operacion_Medidor en_curso;
  ASSERT_TRUE(en_curso.Obtenida());
  for (QAction* accion : {v.Conectar, v.Actualizar, v.RestaurarPlanes, v.Hacer_Backup, v.Cargar_Backup,
                          v.ConfigLimites, v.ActualizarPlanesCanales, v.CambiarZona, v.ConfigurarAntena}) {
    SCOPED_TRACE(accion->objectName().toStdString());
    accion->trigger();
    EXPECT_TRUE(Medidor->Tramas().empty());
    EXPECT_TRUE(Guion.Llamadas().empty()) << Guion.Llamadas().front().texto;
    Guion.Limpiar();
    EXPECT_TRUE(Operacion_Medidor::En_Curso());
    EXPECT_TRUE(Operacion_En_Curso);
  }
}

// A file handed over by a second start while the meter is being read opens only once the reading
// has ended; and File > Open in the middle of it opens its file without turning the interface on
// or ending the operation, also when the file is a cut memories file.
TEST_F(Entorno_Conexion, FicherosAbiertosDuranteUnaDescargaNoLaInterrumpen) {
  Poner_Identidad_Actual(*Medidor);
  Servir_Contenido(*Medidor);
  TVentanaPrincipal& v = Crear_Ventana();
  NumPuerto = Puerto_Medidor;
  TDatalogs_planes planes;
  planes.Anhadir_Plan(0, "EUROPA");
  const std::string c7x = Carpeta + "a.C7X";
  ASSERT_EQ(planes.Guardar_Fichero(c7x), 1);
  Escribir_Bytes_Fichero(Carpeta + "cortado.M7X", {'Q', '7', 'X'});
  Escribir_Bytes_Fichero(Carpeta + "entregado.C7X", Leer_Bytes_Fichero(c7x));
  auto documentos = [&] { return v.Area_Documentos->subWindowList().size(); };

  bool hecho = false;
  std::function<void()> durante = [&] {
    if (!Conectado) return QTimer::singleShot(0, &v, durante);  // once the reading has begun
    hecho = true;
    v.WMCopyData(700, Carpeta + "entregado.C7X");
    EXPECT_EQ(documentos(), 0);
    v.AbrirVentana(c7x);
    v.AbrirVentana(Carpeta + "cortado.M7X");
    EXPECT_EQ(documentos(), 1);
    EXPECT_TRUE(Operacion_En_Curso);
    EXPECT_TRUE(Operacion_Medidor::En_Curso());
    EXPECT_FALSE(v.Panel1->isEnabled());
  };
  QTimer::singleShot(0, &v, durante);
  v.ConectarExecute();
  ASSERT_TRUE(hecho);
  ASSERT_EQ(Mensajes().size(), 1u);  // the cut file's notice, nothing of the reading
  EXPECT_EQ(Filas(v.DatosMedidor->TablaDataLogs_Medidor),
            (Filas_Esperadas{{"AZOTEA", "1"}, {"PORTAL1", "2"}}));
  EXPECT_TRUE(v.Panel1->isEnabled());
  ASSERT_TRUE(QTest::qWaitFor([&] { return documentos() == 2; }, Limite_Espera_Ms));
  EXPECT_EQ(Ruta_De_Pantalla(v.Area_Documentos->subWindowList().back()->widget()->windowTitle()),
            Carpeta + "entregado.C7X");
}
