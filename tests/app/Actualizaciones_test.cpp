#include "Actualizaciones.h"

#include <cstring>

#include "Reloj.h"
#include "Registro_Avisos.h"
#include "Reloj_Prueba.h"
#include "Servicio_Prueba.h"

namespace {

using Lista = std::vector<std::string>;

TEST_F(Servicio_Prueba, ConsultasEnOrdenConSusTiposDeParametro) {
  struct Caso {
    int zona;
    Lista esperado;
  };
  const Caso casos[] = {
      {0, {"funciones.InfoVersion int:10", "funciones.InfoVersion int:20",
           "funciones.InfoVersion string:20", "funciones.InfoVersion string:30"}},
      {2, {"funciones.InfoVersion int:10", "funciones.InfoVersion int:20",
           "funciones.InfoVersion string:22", "funciones.InfoVersion string:32"}},
      {7, {"funciones.InfoVersion int:10", "funciones.InfoVersion int:20",
           "funciones.InfoVersion string:", "funciones.InfoVersion string:"}},
  };
  for (const auto& c : casos) {
    Peer.Llamadas.clear();
    Zona_Medidor = c.zona;
    Actualizaciones.Conectar_BDExecute();
    EXPECT_TRUE(Conectado_BD) << c.zona;
    EXPECT_EQ(Recorrido(), c.esperado) << c.zona;
  }
  Zona_Medidor = 2;
  Actualizaciones.Conectar_BDExecute();
  EXPECT_EQ(Version_Aplicacion_Servidor, "1.50.00000");
  EXPECT_EQ(Version_Firmware_Servidor, "1.30.00000");
  EXPECT_EQ(Version_Firmware_Zona_Servidor, "1.31.00000");
  EXPECT_EQ(Version_Planes_Servidor, "1.12");

  Peer.Llamadas.clear();
  Identificador_Medidor = "123456789ABCDE";
  Actualizaciones.GetInfoEquipo();
  EXPECT_EQ(Recorrido(), Lista{"funciones.InfoEquipo string:123456789ABCDE"});
}

// Whatever fails, the service counts as out of reach, and the log says why in one line: the
// client's for a failed exchange or a fault, the check's own for a reply it cannot read.
TEST_F(Servicio_Prueba, CualquierFalloDelServicioEsFueraDeLineaYSeRegistraSuCausa) {
  Reloj_Prueba reloj;  // moved on by the silent server
  Poner_Reloj(&reloj);
  const auto valida = [](const std::string& v) {
    return Respuesta(Respuesta_Struct({{"Version", Cifrar(v, Clave_Prueba)}, {"FechaInicio", Cifrar("x", Clave_Prueba)}}));
  };
  struct Caso {
    const char* nombre;
    std::vector<Respuesta_Guion> guion;
    const char* causa;  // what the log line ends with
  };
  Respuesta_Guion estado_404 = valida("1.50");
  estado_404.Estado = 404;
  Respuesta_Guion silencio;
  silencio.Silencio = true;
  const std::vector<Caso> casos = {
      {"fault at the third call", {valida("1.50"), valida("1.30"), Respuesta(Respuesta_Fallo(3, "no"))}, "fault 3: no"},
      {"unused member missing", {Respuesta(Respuesta_Struct({{"Version", Cifrar("1.50", Clave_Prueba)}}))}, "member FechaInicio missing"},
      {"member of another type",
       {Respuesta("<methodResponse><params><param><value><struct><member><name>Version</name><value>"
                  "<int>1</int></value></member><member><name>FechaInicio</name><value>x</value></member>"
                  "</struct></value></param></params></methodResponse>")}, "member Version is not a string"},
      {"status 404", {estado_404}, "HTTP status 404"},
      {"no reply", {silencio}, "no answer within 30000 ms"},
      {"oversized reply", {Respuesta(Respuesta_Struct({{"Relleno", std::string(2 << 20, 'x')}}))}, "more than 1048576"},
      {"scrambled text longer than the key", {valida(std::string(67, '1'))}, "scrambled text longer than the key"},
      {"reply without a struct", {Respuesta("<methodResponse><params></params></methodResponse>")}, "the reply holds no struct"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    Peer.Guion.assign(c.guion.begin(), c.guion.end());
    Peer.Responder = nullptr;  // beyond the script: status 500
    Conectado_BD = true;
    Registro_Avisos registro;
    Actualizaciones.Conectar_BDExecute();
    EXPECT_FALSE(Conectado_BD);
    const std::vector<std::string> lineas = registro.Con("Update service");
    ASSERT_EQ(lineas.size(), 1u);
    const std::string& linea = lineas[0];
    EXPECT_EQ(linea.rfind("Update service " + Peer.Direccion() + ", funciones.InfoVersion: ", 0), 0u) << linea;
    EXPECT_TRUE(linea.size() >= std::strlen(c.causa) &&
                linea.compare(linea.size() - std::strlen(c.causa), std::string::npos, c.causa) == 0)
        << linea;
  }
  // Values stored before the failure keep their new contents.
  EXPECT_EQ(Version_Aplicacion_Servidor, "1.50");
  EXPECT_EQ(Version_Firmware_Servidor, "1.30");
  EXPECT_TRUE(Guion.Llamadas().empty());  // silent by itself
}

TEST_F(Servicio_Prueba, SinAjustesValidosNoSePreguntaAlServicio) {
  const std::string minusculas = std::string(66, 'a');
  const std::pair<std::string, std::string> casos[] = {
      {"", Clave_Prueba},
      {Peer.Direccion(), ""},
      {Peer.Direccion(), Clave_Prueba.substr(1)},
      {Peer.Direccion(), Clave_Prueba + "A"},
      {Peer.Direccion(), minusculas},
      {Peer.Direccion(), Clave_Prueba.substr(1) + "1"},
      {"ftp://127.0.0.1/KVTL/KVTLserver.php", Clave_Prueba},
      {"http://usuario:secreto@127.0.0.1/KVTL/KVTLserver.php", Clave_Prueba},
  };
  for (const auto& [url, clave] : casos) {
    Ajustes(url, clave);
    Actualizaciones.Conectar_BDExecute();
    EXPECT_FALSE(Conectado_BD) << url << " / key of " << clave.size();
  }
  Actualizaciones.GetInfoEquipo();
  EXPECT_TRUE(Peer.Llamadas.empty());
}

TEST(Configurar_Direccion, HttpsSalvoQueLaDireccionDigaHttp) {
  TXMLRPCClient c;
  ASSERT_TRUE(Configurar_Direccion(c, "servicio.example"));
  EXPECT_EQ(c.Protocolo, "https");
  EXPECT_EQ(c.Port, 443);
  EXPECT_EQ(c.URL, "/KVTL/KVTLserver.php");
  ASSERT_TRUE(Configurar_Direccion(c, "http://servicio.example/otra/ruta.php"));
  EXPECT_EQ(c.Protocolo, "http");
  EXPECT_EQ(c.Port, 80);
  EXPECT_EQ(c.URL, "/otra/ruta.php");
  ASSERT_TRUE(Configurar_Direccion(c, "https://servicio.example:8443"));
  EXPECT_EQ(c.Port, 8443);
  EXPECT_FALSE(Configurar_Direccion(c, "https://servicio.example/x?y=1"));
}

TEST(Descifrar_Respuesta, XorConLaClaveSinRepetirla) {
  EXPECT_EQ(Descifrar_Respuesta(Cifrar("1.46.00005", Clave_Prueba), Clave_Prueba), "1.46.00005");
  EXPECT_EQ(Descifrar_Respuesta("", Clave_Prueba), "");
  EXPECT_EQ(Descifrar_Respuesta(std::string("\x60\x66", 2), Clave_Prueba), "11");  // 0x51^0x60, 0x57^0x66
  const std::string largo(66, '7');
  EXPECT_EQ(Descifrar_Respuesta(Cifrar(largo, Clave_Prueba), Clave_Prueba), largo);
  EXPECT_THROW(Descifrar_Respuesta(std::string(67, 'x'), Clave_Prueba), EXMLRPC);
  EXPECT_THROW(Descifrar_Respuesta("x", "CORTA"), EXMLRPC);
}

TEST_F(Servicio_Prueba, CompararDatosTabla) {
  struct Caso {
    const char* nombre;
    std::string programa, programa_servidor, planes, planes_servidor, firmware, firmware_zona;
    std::string estado_aplicacion, estado_planes, estado_firmware;
    int resultado;
  };
  // "-" leaves the item out (empty text); "=" means the status keeps its previous "9".
  const Caso casos[] = {
      {"program behind", "1.46.00005", "1.50.00000", "-", "-", "-", "-", "1", "=", "=", 1},
      {"program build ignored", "1.46.00005", "1.46.00009", "-", "-", "-", "-", "2", "=", "=", 0},
      {"program major behind", "1.46.00005", "2.00", "-", "-", "-", "-", "1", "=", "=", 1},
      {"program ahead", "2.00", "1.99", "-", "-", "-", "-", "2", "=", "=", 0},
      {"plans behind", "-", "-", "1.05", "1.10", "-", "-", "=", "1", "=", 1},
      {"plans ahead", "-", "-", "2.00", "1.99", "-", "-", "=", "2", "=", 0},
      {"plans 0.00 with a service version", "-", "-", "0.00", "1.00", "-", "-", "=", "1", "=", 1},
      {"firmware behind", "-", "-", "-", "-", "1.24.00001", "1.30.00000", "=", "=", "1", 1},
      {"firmware newer major, older minor", "-", "-", "-", "-", "2.05.00000", "1.10.00000", "=", "=", "2", 0},
      {"firmware build behind", "-", "-", "-", "-", "1.30.00001", "1.30.00002", "=", "=", "1", 1},
      {"firmware equal", "-", "-", "-", "-", "1.30.00002", "1.30.00002", "=", "=", "2", 0},
      {"firmware minor 10 against 9", "-", "-", "-", "-", "1.10", "1.09", "=", "=", "2", 0},
      {"service text not a version", "1.46", "x.y", "-", "-", "-", "-", "=", "=", "=", 0},
  };
  for (const auto& c : casos) {
    auto texto = [](const std::string& s) { return s == "-" ? std::string() : s; };
    Estado_Aplicacion = Estado_Planes = Estado_Firmware = "9";
    Actualizaciones.Leer_Version_Programa = [&] { return texto(c.programa); };
    Version_Aplicacion_Servidor = texto(c.programa_servidor);
    Version_Planes = texto(c.planes);
    Version_Planes_Servidor = texto(c.planes_servidor);
    Identificacion_Medidor = "Q7X SMPL";
    Version_Firmware = texto(c.firmware);
    Version_Firmware_Servidor = texto(c.firmware_zona);
    Version_Firmware_Zona_Servidor = texto(c.firmware_zona);
    EXPECT_EQ(Actualizaciones.CompararDatos(), c.resultado) << c.nombre;
    auto esperado = [](const std::string& s) { return s == "=" ? std::string("9") : s; };
    EXPECT_EQ(Estado_Aplicacion, esperado(c.estado_aplicacion)) << c.nombre;
    EXPECT_EQ(Estado_Planes, esperado(c.estado_planes)) << c.nombre;
    EXPECT_EQ(Estado_Firmware, esperado(c.estado_firmware)) << c.nombre;
  }
}

TEST_F(Servicio_Prueba, FirmwareSoloConIdentidadYVersionGeneralDelServicio) {
  Actualizaciones.Leer_Version_Programa = [] { return std::string(); };
  Version_Firmware = "1.24.00001";
  Version_Firmware_Zona_Servidor = "1.30.00000";
  Estado_Firmware = "0";
  Identificacion_Medidor = "Q7X SMPL";
  Version_Firmware_Servidor.clear();  // only the regional version reported
  EXPECT_EQ(Actualizaciones.CompararDatos(), 0);
  EXPECT_EQ(Estado_Firmware, "0");
  Version_Firmware_Servidor = "1.30.00000";
  Identificacion_Medidor.clear();  // no meter read yet
  EXPECT_EQ(Actualizaciones.CompararDatos(), 0);
  EXPECT_EQ(Estado_Firmware, "0");
}

// The end of a connection: check while connected, notice after the interface is back.
int Fin_De_Conexion(TActualizaciones& a) {
  const int pendiente = a.Comprobar_Al_Conectar(true);
  if (pendiente == 1) Avisar_Actualizaciones_Pendientes();
  return pendiente;
}

TEST_F(Servicio_Prueba, ConexionAvisaDeActualizacionPendiente) {
  Identificacion_Medidor = "Q7X SMPL";
  Identificador_Medidor = "00112233445566";
  Version_Firmware = "1.30.00000";
  Version_Planes = "1.10";
  EXPECT_EQ(Fin_De_Conexion(Actualizaciones), 1);
  EXPECT_EQ(Estado_Aplicacion, "1");  // 1.46 against 1.50
  EXPECT_EQ(Estado_Planes, "2");
  EXPECT_EQ(Estado_Firmware, "2");
  EXPECT_EQ(Recorrido().back(), "funciones.InfoEquipo string:00112233445566");
  ASSERT_EQ(Guion.Llamadas().size(), 1u);
  EXPECT_EQ(Guion.Ultima().texto, "Pending updates. Press \"Update\"");
  EXPECT_EQ(Guion.Ultima().titulo, "Info");
  EXPECT_EQ(Guion.Ultima().icono, Icono_Dialogo::Informacion);
  EXPECT_EQ(Guion.Ultima().botones, Botones_Dialogo::Aceptar);

  // Everything up to date: no notice.
  Versiones["int:10"] = "1.46";
  Guion.Limpiar();
  EXPECT_EQ(Fin_De_Conexion(Actualizaciones), 0);
  EXPECT_TRUE(Guion.Llamadas().empty());
}

TEST_F(Servicio_Prueba, ConexionConElServicioParadoNoMuestraNada) {
  Peer.Detener();
  Estado_Aplicacion = "";
  EXPECT_EQ(Fin_De_Conexion(Actualizaciones), 0);
  EXPECT_FALSE(Conectado_BD);
  EXPECT_EQ(Estado_Aplicacion, "");  // not compared
  EXPECT_TRUE(Guion.Llamadas().empty());
}

TEST_F(Servicio_Prueba, LecturaIncompletaNoComparaNiInforma) {
  Identificacion_Medidor = "Q7X SMPL";
  EXPECT_EQ(Actualizaciones.Comprobar_Al_Conectar(false), 0);
  EXPECT_TRUE(Conectado_BD);
  EXPECT_EQ(Peer.Llamadas.size(), 4u);  // the queries, not the meter report
  EXPECT_EQ(Estado_Aplicacion, "");
}

TEST_F(Servicio_Prueba, AccionActualizarSegunMedidorYServicio) {
  bool mostrada = false;
  Actualizaciones.Mostrar_Ventana = [&] { mostrada = true; };

  // Meter silent: its notice, and the service is not asked.
  Actualizaciones.Leer_Medidor = [] { return false; };
  Actualizaciones.ActualizarExecute();
  ASSERT_EQ(Guion.Llamadas().size(), 1u);
  EXPECT_EQ(Guion.Ultima().texto, "Ensure that your meter is correctly connected to your PC and try the update again");
  EXPECT_EQ(Guion.Ultima().titulo, "Info");
  EXPECT_TRUE(Peer.Llamadas.empty());

  // Meter read, service answering: statuses computed and the window shown.
  Actualizaciones.Leer_Medidor = [] {
    Identificacion_Medidor = "Q7X SMPL";
    Version_Firmware = "1.24.00001";
    Version_Planes = "1.05";
    Zona_Medidor = 0;
    return true;
  };
  Guion.Limpiar();
  Actualizaciones.ActualizarExecute();
  EXPECT_TRUE(mostrada);
  EXPECT_TRUE(Guion.Llamadas().empty());
  EXPECT_EQ(Estado_Aplicacion, "1");
  EXPECT_EQ(Estado_Planes, "1");
  EXPECT_EQ(Estado_Firmware, "1");

  // Service stopped: the Internet notice, no window.
  mostrada = false;
  Peer.Detener();
  Actualizaciones.ActualizarExecute();
  EXPECT_FALSE(mostrada);
  ASSERT_EQ(Guion.Llamadas().size(), 1u);
  EXPECT_EQ(Guion.Ultima().texto, "Ensure that your PC is connected to the Internet and try the update again");
  EXPECT_EQ(Guion.Ultima().titulo, "Info");
  EXPECT_EQ(Guion.Ultima().icono, Icono_Dialogo::Informacion);
}

}  // namespace
