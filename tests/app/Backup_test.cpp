#include "Backup.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <filesystem>

#include "Constructor_Logs.h"
#include "Datalogs_glogs.h"
#include "Entorno_Conexion.h"
#include "Imagenes_Identidad.h"
#include "Operacion_Medidor.h"
#include "Textos_Principal.h"
#include "apoyo_planes.h"

namespace {

constexpr uint8_t Banco_Tablas = 1;
constexpr uint16_t Cuenta_Memorias = 0x8000;
constexpr uint16_t Tabla_Memorias = 0x87D2;
constexpr uint16_t Cuenta_Macros = 0x8BD2;
constexpr uint16_t Tabla_Macros = 0x8C38;
constexpr size_t Tam_Subida_Tablas = 3257;  // from 0x8000 to the 128th macro entry and one 0xFF
constexpr size_t Tam_Parte_Imagen = 65533;
constexpr size_t Tam_Cola_Backup = 1152 + 65536 + 65533;  // 132221

Bytes Patron(size_t n, uint8_t semilla) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = uint8_t(semilla + i * 7 + (i >> 8) * 3);
  return b;
}

// The meter's occupancy tables: 3 memories and 2 macros (among the first 128) in use.
Bytes Tabla_Memorias_Prueba() {
  Bytes t(1024, 0xFF);
  t[0] = t[1] = t[700] = 0xFE;
  return t;
}
Bytes Tabla_Macros_Prueba() {
  Bytes t(1024, 0xFF);
  t[0] = 0xFE;
  t[127] = 0xFC;
  return t;
}

// A Q7X (firmware 1.52.00000, external supply) whose data-log and graph-log areas are empty.
void Preparar_Medidor(Medidor_Simulado& m, const std::string& version = "1.52.00000") {
  Identidad_Actual id;
  id.version = version;
  Poner_Identidad_Actual(m, id);
  m.Poner_Tension(60);
  m.Poner_Control(0x00FF);
  m.Poner_Memoria(0x24, 4, Mapa_Ocupacion(0));
  m.Poner_Memoria(Banco_GLogs, 0, Bytes(Inicio_Slots_GLogs, 0xFF));
  m.Poner_Memoria(Banco_Graficas, 0, Bytes(Inicio_Slots_Graficas, 0xFF));
}

// Only the plan area's head, as a meter of that region with no plans keeps it.
void Poner_Zona(Medidor_Simulado& m, uint8_t zona) {
  Conjunto_Prueba vacio;
  vacio.zona = zona;
  m.Poner_Memoria(0x1E, 0, vacio.Cabecera());
}

// What the user set up: plans, memories, macros and tables.
void Poner_Contenido(Medidor_Simulado& m, const Conjunto_Prueba& planes) {
  m.Poner_Memoria(0x1E, 0, planes.Cabecera() + planes.Registros_Planes());
  for (const Plan_Prueba& p : planes.planes) {
    Bytes canales;
    for (const Canal_Prueba& c : p.canales) canales = canales + Bytes_Canal(c);
    m.Poner_Memoria(uint8_t(p.direccion >> 16), uint16_t(p.direccion), canales);
  }
  m.Poner_Memoria(0x20, 0, Patron(65536, 11));
  m.Poner_Memoria(0x21, 0, Patron(65536, 77));
  // The table area as the table upload lays it: counts, tables, 0xFF between and after.
  m.Poner_Memoria(Banco_Tablas, Cuenta_Memorias, Bytes(Tam_Subida_Tablas, 0xFF));
  m.Poner_Palabra(Banco_Tablas, Cuenta_Memorias, 3);
  m.Poner_Memoria(Banco_Tablas, Tabla_Memorias, Tabla_Memorias_Prueba());
  m.Poner_Palabra(Banco_Tablas, Cuenta_Macros, 2);
  const Bytes macros = Tabla_Macros_Prueba();
  m.Poner_Memoria(Banco_Tablas, Tabla_Macros, Bytes(macros.begin(), macros.begin() + 128));
}

// The areas a backup carries, as the meter holds them.
struct Areas {
  Bytes planes_1E, planes_1F, memorias, tablas, macros;
  bool operator==(const Areas&) const = default;
};
Areas Leer_Areas(const Medidor_Simulado& m, const Conjunto_Prueba& planes) {
  size_t canales_1E = 0, canales_1F = 0;
  for (const Plan_Prueba& p : planes.planes)
    (p.direccion >= 0x1F0000 ? canales_1F : canales_1E) += p.canales.size();
  return {m.Memoria(0x1E, 0, 16 + 64 * 22 + 26 * canales_1E), m.Memoria(0x1F, 0, 26 * canales_1F),
          m.Memoria(0x20, 0, Tam_Parte_Imagen), m.Memoria(Banco_Tablas, 0x8000, Tam_Subida_Tablas),
          m.Memoria(0x21, 0, Tam_Parte_Imagen)};
}

// A backup file from the byte layout: plan-file magic, identity, plan head, 64 plan places, the
// channels, then tables, memories and macros.
Bytes Fichero_Backup(const Conjunto_Prueba& planes, const std::string& modelo) {
  Bytes b = Texto_Bytes("Q7X PLANESCANALES1") +
            Bytes_Identidad("01/02/2024", "10:30", modelo, "1.52.00000", "123456789ABCDE") +
            planes.Cabecera() + planes.Registros_Planes() +
            Bytes(22 * (64 - planes.planes.size()), 0) + planes.Registros_Canales();
  const Bytes tabla_macros = Tabla_Macros_Prueba();
  const Bytes macros = Patron(65536, 77);
  return b + Tabla_Memorias_Prueba() + Bytes(tabla_macros.begin(), tabla_macros.begin() + 128) +
         Patron(65536, 11) + Bytes(macros.begin(), macros.begin() + 65533);
}

// The three plans of Conjunto_Dos_Bancos where an upload puts them: one block after another
// from 0x1E0590.
Conjunto_Prueba Conjunto_Un_Banco() {
  Conjunto_Prueba c = Conjunto_Dos_Bancos();
  c.planes[2].direccion = 0x1E0590 + 5 * 26;
  return c;
}

// A set too large for bank 0x1E: its second plan goes to 0x1F0000, and to "Planes2.TMP".
Conjunto_Prueba Conjunto_Grande() {
  Conjunto_Prueba c;
  c.zona = 4;
  c.planes.push_back({0, "GRANDE", 0x1E0590, Canales_Prueba(2000), {0, 0}});
  c.planes.push_back({0, "RESTO", 0x1F0000, Canales_Prueba(1000, 900000), {0, 0}});
  return c;
}

// Block frames of an upload of n bytes (the image carries one closing byte more).
int Bloques(size_t n) { return int((n + 1 + 127) / 128); }

// Commits (0x5B) as bank, offset and length.
struct Envio {
  uint8_t banco;
  uint16_t offset;
  uint32_t longitud;
  bool operator==(const Envio&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Envio& e) {
  return o << "{banco " << int(e.banco) << ", offset " << e.offset << ", " << e.longitud << "}";
}

class Backup : public Entorno_Conexion {
 protected:
  std::vector<Envio> Envios() const {
    std::vector<Envio> e;
    for (const auto& t : Medidor->Tramas())
      if (t[0] == 0x5B && t.size() >= 12)
        e.push_back({t[7], uint16_t(t[8] << 8 | t[9]), uint32_t(t[4] << 16 | t[5] << 8 | t[6])});
    return e;
  }
  bool Algo_Escrito() const {
    for (const auto& t : Medidor->Tramas())
      if (t[0] == 0x5A || t[0] == 0x5B || t[0] == 0x02 || t[0] == 0x0F) return true;
    return false;
  }
  std::vector<Llamada_Dialogo> Llamadas(Tipo_Dialogo tipo) const {
    std::vector<Llamada_Dialogo> l;
    for (const Llamada_Dialogo& d : Guion.Llamadas())
      if (d.tipo == tipo) l.push_back(d);
    return l;
  }
  bool Existe(const std::string& nombre) const {
    return std::filesystem::exists(Carpeta + nombre);
  }
  // A fresh meter in the place of the first one.
  void Cambiar_Medidor() {
    Medidor = std::make_unique<Medidor_Simulado>();
    Medidor->Publicar_Como_COM(Puertos, Puerto_Medidor);
  }
  void Interfaz_Encendida(TVentanaPrincipal& v) {
    EXPECT_FALSE(Conectado);
    EXPECT_TRUE(v.Panel1->isEnabled());
    EXPECT_FALSE(Operacion_En_Curso);
    EXPECT_FALSE(Operacion_Medidor::En_Curso());
  }
};

}  // namespace

TEST_F(Backup, HacerYCargarDejaElMedidorNuevoIgualQueElOriginal) {
  const Conjunto_Prueba planes = Conjunto_Un_Banco();  // region 4, seven channels
  Preparar_Medidor(*Medidor);
  Poner_Contenido(*Medidor, planes);
  const Areas original = Leer_Areas(*Medidor, planes);
  TVentanaPrincipal& v = Crear_Ventana();
  const std::string fichero = Carpeta + "copia.B7X";
  Guion.Responder_Fichero(fichero);

  v.Hacer_BackupExecute();

  EXPECT_EQ(Mensajes(), std::vector<std::string>{"File alredy saved"});
  ASSERT_EQ(Llamadas(Tipo_Dialogo::Guardar_Fichero).size(), 1u);
  EXPECT_EQ(Llamadas(Tipo_Dialogo::Guardar_Fichero)[0].fichero.filtro, "Backup File (*.B7X)|*.B7X");
  const Bytes copia = Leer_Fichero(fichero);
  ASSERT_EQ(copia.size(), 1492 + 26 * 7 + Tam_Cola_Backup);
  EXPECT_EQ(std::string(copia.begin(), copia.begin() + 18), "Q7X PLANESCANALES1");
  // Identity: date and time of the backup, the meter's text, firmware and unique id.
  EXPECT_EQ(copia[20], '/');
  EXPECT_EQ(copia[23], '/');
  EXPECT_EQ(copia[30], ':');
  EXPECT_EQ(std::string(copia.begin() + 33, copia.begin() + 43), "Q7X SMPL  ");
  EXPECT_EQ(std::string(copia.begin() + 44, copia.begin() + 54), "1.52.00000");
  EXPECT_EQ(std::string(copia.begin() + 54, copia.begin() + 68), "123456789ABCDE");
  EXPECT_EQ(copia[68 + 4], 4);  // the region
  EXPECT_EQ(Bytes(copia.begin() + 1674, copia.begin() + 1674 + 1024), Tabla_Memorias_Prueba());
  EXPECT_EQ(Bytes(copia.end() - 65533, copia.end()), Bytes(original.macros));
  Interfaz_Encendida(v);

  // Into a fresh meter of the same region.
  Cambiar_Medidor();
  Preparar_Medidor(*Medidor);
  Poner_Zona(*Medidor, 4);
  Guion.Limpiar();
  Guion.Responder_Fichero(fichero);
  Guion.Responder(Respuesta_Dialogo::Si);

  v.Cargar_BackupExecute();

  EXPECT_EQ(Mensajes(), std::vector<std::string>{"Correct load"});
  const auto preguntas = Llamadas(Tipo_Dialogo::Caja_Mensaje);
  ASSERT_EQ(preguntas.size(), 1u);
  EXPECT_EQ(preguntas[0].texto, Texto_Guardar_Antes);
  EXPECT_EQ(preguntas[0].titulo, "Aviso");
  EXPECT_EQ(preguntas[0].icono, Icono_Dialogo::Aviso);
  EXPECT_EQ(Envios(), (std::vector<Envio>{{0x1E, 0, 16 + 64 * 22 + 26 * 7 + 1},
                                          {0x20, 0, 65534},
                                          {0x01, 0x8000, Tam_Subida_Tablas},
                                          {0x21, 0, 65534}}));
  // Then the reset: bit 5 of the control word cleared and the restart byte, last of all.
  ASSERT_TRUE(Medidor->Esperar_Tramas(1));
  const auto tramas = Medidor->Tramas();
  auto ultima_subida = std::find_if(tramas.rbegin(), tramas.rend(),
                                    [](const auto& t) { return t[0] == 0x5B; });
  auto reinicio = std::find(tramas.rbegin(), tramas.rend(), std::vector<uint8_t>{0x0F});
  ASSERT_NE(reinicio, tramas.rend());
  EXPECT_LT(reinicio, ultima_subida);
  EXPECT_EQ(Medidor->Reinicios(), 1);
  EXPECT_EQ(Medidor->Palabra(0, Medidor_Simulado::Direccion_Control), 0x00DF);
  EXPECT_TRUE(Leer_Areas(*Medidor, planes) == original);
  for (const char* t : {"Planes.TMP", "Memos.TMP", "Macros.TMP", "Tabla.TMP", "Planes2.TMP"})
    EXPECT_FALSE(Existe(t)) << t;
  Interfaz_Encendida(v);
}

// A line that goes quiet, or an adapter pulled out, in the backup's own reads: no file at all.
TEST_F(Backup, UnaLecturaFallidaNoEscribeFichero) {
  struct Caso {
    const char* nombre;
    Fallo fallo;
    bool causa;  // the notice names the port and the hang-up
  };
  const Caso casos[] = {{"corte", Fallo::Corte_Tras_Bytes, false},
                        {"cable arrancado", Fallo::Colgar_Tras_Bytes, true}};
  TVentanaPrincipal& v = Crear_Ventana();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Medidor = std::make_unique<Medidor_Simulado>();
    Medidor->Publicar_Como_COM(Puertos, Puerto_Medidor);
    Preparar_Medidor(*Medidor);
    Poner_Contenido(*Medidor, Conjunto_Dos_Bancos());
    // How much the reading of the meter sends, so that the line breaks just after it, in the
    // backup's own reads.
    NumPuerto = Puerto_Medidor;
    Conexion->ConectarDesconectar(NumPuerto);
    ASSERT_TRUE(Conectado);
    const size_t antes = Medidor->Bytes_Enviados();
    ASSERT_TRUE(v.CargarDatosMedidor());
    const size_t lectura = Medidor->Bytes_Enviados() - antes;
    Conexion->ConectarDesconectar(NumPuerto);
    Guion.Limpiar();
    Medidor->Poner_Fallo(c.fallo, int(lectura + 200));
    Guion.Responder_Fichero(Carpeta + "copia.B7X");

    v.Hacer_BackupExecute();

    const std::string causa =
        c.causa ? "\nCOM3 (" + Medidor->Ruta_Dispositivo() + "): the device was disconnected" : "";
    EXPECT_EQ(Mensajes(), std::vector<std::string>{"Connection error" + causa});
    EXPECT_TRUE(Llamadas(Tipo_Dialogo::Guardar_Fichero).empty());
    EXPECT_FALSE(Existe("copia.B7X"));
    Interfaz_Encendida(v);
  }
}

// A backup named without extension is saved as a ".B7X" file, the kind that loading a backup
// lists and reads.
TEST_F(Backup, UnNombreSinExtensionGuardaUnB7XQueSeVuelveACargar) {
  Preparar_Medidor(*Medidor);
  Poner_Contenido(*Medidor, Conjunto_Un_Banco());
  TVentanaPrincipal& v = Crear_Ventana();
  Guion.Responder_Fichero(Carpeta + "copia");

  v.Hacer_BackupExecute();

  EXPECT_EQ(Mensajes(), std::vector<std::string>{"File alredy saved"});
  EXPECT_EQ(Llamadas(Tipo_Dialogo::Guardar_Fichero).at(0).fichero.extension_defecto, "B7X");
  EXPECT_TRUE(Existe("copia.B7X"));
  EXPECT_FALSE(Existe("copia"));

  // Loaded back: the file is read whole (the question before the upload comes), and No sends
  // nothing.
  Guion.Limpiar();
  Guion.Responder_Fichero(Carpeta + "copia.B7X");
  Guion.Responder(Respuesta_Dialogo::No);
  v.Cargar_BackupExecute();
  const auto preguntas = Llamadas(Tipo_Dialogo::Caja_Mensaje);
  ASSERT_EQ(preguntas.size(), 1u);
  EXPECT_EQ(preguntas[0].texto, Texto_Guardar_Antes);
  EXPECT_EQ(Llamadas(Tipo_Dialogo::Abrir_Fichero).at(0).fichero.filtro, "Backup File (*.B7X)|*.B7X");
  EXPECT_TRUE(Mensajes().empty());
  EXPECT_FALSE(Algo_Escrito());
  Interfaz_Encendida(v);
}

TEST_F(Backup, NoASobrescribirLeeElMedidorOtraVez) {
  Preparar_Medidor(*Medidor);
  Poner_Contenido(*Medidor, Conjunto_Dos_Bancos());
  TVentanaPrincipal& v = Crear_Ventana();
  const std::string fichero = Carpeta + "copia.B7X";
  Escribir_Fichero(fichero, Bytes{1, 2, 3});
  Guion.Responder_Fichero(fichero);
  Guion.Responder(Respuesta_Dialogo::No);
  Guion.Responder_Fichero("");  // the second time the user cancels

  v.Hacer_BackupExecute();

  EXPECT_EQ(Llamadas(Tipo_Dialogo::Guardar_Fichero).size(), 2u);
  const auto preguntas = Llamadas(Tipo_Dialogo::Caja_Mensaje);
  ASSERT_EQ(preguntas.size(), 1u);
  EXPECT_EQ(preguntas[0].texto, "File name in use.  Do you want to overwrite it?");
  EXPECT_EQ(preguntas[0].titulo, "Info");
  EXPECT_EQ(Leer_Fichero(fichero), (Bytes{1, 2, 3}));
  EXPECT_TRUE(Mensajes().empty());
  // Two whole readings: the graph-log area was read from its start twice.
  int lecturas = 0;
  for (const auto& t : Medidor->Tramas())
    lecturas += t.size() >= 4 && t[1] == Banco_GLogs && t[2] == 0 && t[3] == 0;
  EXPECT_EQ(lecturas, 2);
  Interfaz_Encendida(v);
}

TEST_F(Backup, FicheroSinEscribirAvisaYEmpiezaDeNuevo) {
  Preparar_Medidor(*Medidor);
  Poner_Contenido(*Medidor, Conjunto_Un_Banco());
  TVentanaPrincipal& v = Crear_Ventana();
  Guion.Responder_Fichero(Carpeta + "no/existe/copia.B7X");
  Guion.Responder_Fichero("");

  v.Hacer_BackupExecute();

  EXPECT_EQ(Llamadas(Tipo_Dialogo::Guardar_Fichero).size(), 2u);
  const auto avisos = Llamadas(Tipo_Dialogo::Caja_Mensaje);
  ASSERT_EQ(avisos.size(), 1u);
  EXPECT_EQ(avisos[0].texto, "The list of measurements could not be saved.  Access denied.");
  EXPECT_EQ(avisos[0].titulo, "");
  EXPECT_EQ(avisos[0].icono, Icono_Dialogo::Aviso);
  EXPECT_TRUE(Mensajes().empty());
  Interfaz_Encendida(v);
}

// Loads that are refused before anything is written into the meter.
struct Caso_Rechazo {
  const char* nombre;
  std::string modelo_fichero = "Q7X SMPL";
  uint8_t zona_medidor = 4;
  std::string firmware = "1.52.00000";
  uint8_t tension = 60;
  std::string aviso;
  bool con_icono = false;  // the application's box with the warning icon, else a plain notice
  bool pregunta = true;    // the load question was asked
};

void PrintTo(const Caso_Rechazo& c, std::ostream* o) { *o << c.nombre; }

class Rechazos : public Backup, public ::testing::WithParamInterface<Caso_Rechazo> {};

TEST_P(Rechazos, NoEnviaNada) {
  const Caso_Rechazo& c = GetParam();
  Preparar_Medidor(*Medidor, c.firmware);
  Medidor->Poner_Tension(c.tension);
  Poner_Zona(*Medidor, c.zona_medidor);
  const std::string fichero = Carpeta + "copia.B7X";
  Escribir_Fichero(fichero, Fichero_Backup(Conjunto_Dos_Bancos(), c.modelo_fichero));
  TVentanaPrincipal& v = Crear_Ventana();
  Guion.Responder_Fichero(fichero);
  Guion.Responder(Respuesta_Dialogo::Si);

  v.Cargar_BackupExecute();

  std::vector<std::string> avisos;
  for (const Llamada_Dialogo& d : Guion.Llamadas())
    if (d.tipo == Tipo_Dialogo::Mensaje ||
        (d.tipo == Tipo_Dialogo::Caja_Mensaje && d.texto != Texto_Guardar_Antes))
      avisos.push_back(d.texto);
  EXPECT_EQ(avisos, std::vector<std::string>{c.aviso});
  if (c.con_icono) {
    EXPECT_EQ(Guion.Ultima().tipo, Tipo_Dialogo::Caja_Mensaje);
    EXPECT_EQ(Guion.Ultima().icono, Icono_Dialogo::Aviso);
    EXPECT_EQ(Guion.Ultima().titulo, "");
  } else {
    EXPECT_EQ(Guion.Ultima().tipo, Tipo_Dialogo::Mensaje);
  }
  EXPECT_EQ(Guion.Respuestas_Pendientes(), c.pregunta ? 0u : 1u);
  // The staging files were written after the question; a refusal leaves them.
  EXPECT_EQ(Existe("Memos.TMP"), c.pregunta);
  EXPECT_FALSE(Algo_Escrito());
  EXPECT_EQ(Medidor->Reinicios(), 0);
  Interfaz_Encendida(v);
}

INSTANTIATE_TEST_SUITE_P(
    Backup, Rechazos,
    ::testing::Values(
        Caso_Rechazo{.nombre = "OtraZona", .zona_medidor = 0,
                     .aviso = "Imposible cargar las lista de planes. La zona no coincide con la "
                              "del medidor",
                     .con_icono = true},
        Caso_Rechazo{.nombre = "OtroModelo", .modelo_fichero = "Q9X TOPVIEW", .aviso = "Wrong model",
                     .pregunta = false},
        Caso_Rechazo{.nombre = "FirmwareAntiguo", .firmware = "1.51.00009",
                     .aviso = "Para actualizar los planes de canales es imprescindible que "
                              "actualice la versi\xF3n de firmware de su medidor"},
        Caso_Rechazo{.nombre = "SinAlimentacion", .tension = 49,
                     .aviso = "It is imperative that the meter is connected to an external AC "
                              "source",
                     .con_icono = true}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(Backup, FicherosCortadosOAjenosNoSeCargan) {
  Preparar_Medidor(*Medidor);
  Poner_Zona(*Medidor, 4);
  TVentanaPrincipal& v = Crear_Ventana();
  const Bytes entero = Fichero_Backup(Conjunto_Dos_Bancos(), "Q7X SMPL");
  // Cut in the plan part, in the memories, and in the macros.
  for (size_t largo : {size_t(500), entero.size() - 70000, entero.size() - 1}) {
    SCOPED_TRACE(largo);
    const std::string fichero = Carpeta + "cortado.B7X";
    Escribir_Fichero(fichero, Bytes(entero.begin(), entero.begin() + std::ptrdiff_t(largo)));
    Guion.Limpiar();
    Guion.Responder_Fichero(fichero);
    Guion.Responder(Respuesta_Dialogo::Si);
    v.Cargar_BackupExecute();
    EXPECT_EQ(Mensajes(), std::vector<std::string>{Texto_Fichero_Corrupto});
    EXPECT_EQ(Guion.Respuestas_Pendientes(), 1u);  // no load question
  }
  EXPECT_FALSE(Algo_Escrito());
  Interfaz_Encendida(v);
}

TEST_F(Backup, CancelarElDialogoDejaElMedidor) {
  Preparar_Medidor(*Medidor);
  TVentanaPrincipal& v = Crear_Ventana();
  v.Cargar_BackupExecute();
  EXPECT_EQ(Llamadas(Tipo_Dialogo::Abrir_Fichero).size(), 1u);
  EXPECT_EQ(Llamadas(Tipo_Dialogo::Abrir_Fichero)[0].fichero.filtro, "Backup File (*.B7X)|*.B7X");
  EXPECT_TRUE(Mensajes().empty());
  EXPECT_FALSE(Algo_Escrito());
  Interfaz_Encendida(v);
}

TEST_F(Backup, UnaSubidaFallidaParaLasSiguientesYNoReinicia) {
  Preparar_Medidor(*Medidor);
  Poner_Zona(*Medidor, 4);
  const std::string fichero = Carpeta + "copia.B7X";
  Escribir_Fichero(fichero, Fichero_Backup(Conjunto_Grande(), "Q7X SMPL"));
  TVentanaPrincipal& v = Crear_Ventana();
  Guion.Responder_Fichero(fichero);
  Guion.Responder(Respuesta_Dialogo::Si);
  // Both plan parts go through (blocks and a commit each); the memories' first block gets a
  // wrong acknowledgement.
  const int planes = Bloques(16 + 64 * 22 + 26 * 2000) + 1 + Bloques(26 * 1000) + 1;
  Medidor->Poner_Fallo(Fallo::Ack_Erroneo, 0, planes);

  v.Cargar_BackupExecute();

  EXPECT_EQ(Mensajes(), std::vector<std::string>{"KO memos"});
  const std::vector<Envio> envios = Envios();
  ASSERT_EQ(envios.size(), 2u);
  EXPECT_EQ(envios[0].banco, 0x1E);
  EXPECT_EQ(envios[1].banco, 0x1F);
  EXPECT_EQ(Medidor->Reinicios(), 0);
  // The staging files are gone, but for the second plan file.
  for (const char* t : {"Planes.TMP", "Memos.TMP", "Macros.TMP", "Tabla.TMP"})
    EXPECT_FALSE(Existe(t)) << t;
  EXPECT_TRUE(Existe("Planes2.TMP"));
  Interfaz_Encendida(v);
}

TEST(Firmware_Backup, ReglasDeLaQ7X) {
  struct Caso {
    std::string identidad, version;
    int zona;
    bool rechazado;
  };
  const Caso casos[] = {
      {"Q7X SMPL  ", "1.49.00003", 4, true},
      {"Q7X SMPL  ", "1.51.00009", 4, true},
      {"Q7X SMPL  ", "1.50.00000", 4, true},
      {"Q7X SMPL  ", "1.51.00010", 4, false},
      {"Q7X SMPL  ", "1.51.00010", 0, false},
      {"Q7X SMPL  ", "1.52.00000", 0, false},
      {"Q7X SMPL  ", "1.10.00000", 0, true},   // both rules
      {"Q7X SMPL  ", "2.05.00000", 0, false},  // a major of 2 passes both
      {"Q7X SMPL  ", "10.05.00001", 0, false},
      {"Q7X SMPL  ", "0.60.00000", 0, false},
      {"Q7X SMPL  ", "", 4, true},  // unreadable
      {"Q7X SMPL  ", "1.5.00010", 4, true},
      {"Q7X SMPL  ", "1.52", 4, true},
      {"Q9X TOPVIEW HD A12", "1.10.00000", 0, false},  // not a Q7X: no rules
      {"Q9X TOPVIEW HD A12", "", 0, false},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(Firmware_Rechazado(c.identidad, c.version, c.zona), c.rechazado)
        << c.identidad << " " << c.version << " zona " << c.zona;
}
