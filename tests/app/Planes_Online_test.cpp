#include "Planes_Online.h"

#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>

#include <QSslConfiguration>
#include <QTemporaryDir>

#include "Carpetas.h"
#include "Datalogs_interfaz.h"
#include "Datos_Medidor.h"
#include "Datalogs_memos.h"
#include "Entorno_Planes.h"
#include "Registro_Avisos.h"
#include "Textos_Principal.h"

namespace {

std::string Texto(const Bytes& b) { return std::string(b.begin(), b.end()); }

// ---- the firmware gate and the plan-set check, without a meter ----

struct Caso_Firmware {
  const char* version;
  std::optional<bool> antiguo;
};

TEST(Puerta_Firmware, AntiguoSoloPorDebajoDe1_11YSinNumeroNoEsVersion) {
  const Caso_Firmware casos[] = {
      {"1.10.00000", true}, {"1.05.00009", true}, {"1.09", true},     {"1.11.00000", false},
      {"2.00.00000", false}, {"2.05.00000", false}, {"1.50", false},  {"", std::nullopt},
      {"1", std::nullopt},   {"1.1.00000", std::nullopt}, {"1.A0.00000", std::nullopt},
      {"x.10.00000", std::nullopt}, {"1.10.", std::nullopt}, {"1.10.0000 ", std::nullopt}};
  for (const Caso_Firmware& c : casos)
    EXPECT_EQ(Firmware_Antiguo_Para_Planes(c.version), c.antiguo) << '"' << c.version << '"';
}

TEST(Imagen_Planes, SoloUnaCabeceraPlausibleDeLaZonaPedida) {
  const Bytes buena = Imagen_Planes_Zona(0);
  EXPECT_TRUE(Imagen_Planes_Valida(Texto(buena), 0));
  EXPECT_FALSE(Imagen_Planes_Valida(Texto(buena), 4)) << "another region's set";
  EXPECT_FALSE(Imagen_Planes_Valida("", 0));
  EXPECT_FALSE(Imagen_Planes_Valida(Texto(Bytes(buena.begin(), buena.begin() + 15)), 0));
  // The head promises three plan records: cut inside them it is not a plan set.
  EXPECT_FALSE(Imagen_Planes_Valida(Texto(Bytes(buena.begin(), buena.begin() + 16 + 2 * 22)), 0));
  Bytes sin_planes = buena;
  sin_planes[0] = sin_planes[1] = 0;
  EXPECT_FALSE(Imagen_Planes_Valida(Texto(sin_planes), 0));
  Bytes demasiados = buena;
  demasiados[0] = 0, demasiados[1] = 65;
  demasiados.resize(16 + 65 * 22, 0);
  EXPECT_FALSE(Imagen_Planes_Valida(Texto(demasiados), 0));
  // Up to what the plan upload splits over its two areas, and no further.
  Bytes grande = buena;
  grande.resize(0x1FFFD, 0);
  EXPECT_TRUE(Imagen_Planes_Valida(Texto(grande), 0));
  grande.push_back(0);
  EXPECT_FALSE(Imagen_Planes_Valida(Texto(grande), 0));
  // Cut anywhere, even by the last byte of its last channel, it is not a whole set; nor is a head
  // without its 64 plan places, whatever its channels.
  for (size_t largo : {buena.size() - 1, buena.size() - 26, size_t(16 + 64 * 22 - 1)})
    EXPECT_FALSE(Imagen_Planes_Valida(Texto(Bytes(buena.begin(), buena.begin() + std::ptrdiff_t(largo))), 0))
        << largo;
  // A channel block that starts before the channel area, or runs over a bank's end.
  Bytes antes = buena;
  antes[16 + 18] = 0x80;  // the first plan's channels at 0x1E0580
  EXPECT_FALSE(Imagen_Planes_Valida(Texto(antes), 0));
  Bytes partido = buena;
  partido.resize(0x10100, 0xFF);
  partido[16 + 18] = 0xF0, partido[16 + 19] = 0xFF;  // 0x1EFFF0: three channels run into 0x1F
  EXPECT_FALSE(Imagen_Planes_Valida(Texto(partido), 0));
}

// ---- the online plan update ----

TEST_F(Entorno_Planes, ActualizacionEnviaLosBytesDecodificadosYReinicia) {
  Zona_Medidor = 4;
  Version_Firmware = "1.30.00002";
  TVentanaPrincipal& v = Crear_Ventana();
  std::vector<std::string> textos_progreso;
  Progreso_Busqueda().Al_Avanzar = [&](int, int) {
    textos_progreso.push_back(Progreso_Busqueda().Ultimo_Inicio.Texto);
  };

  v.ActualizarPlanesCanalesExecute();

  EXPECT_EQ(Peticiones(), std::vector<std::string>{"funciones.DescargarVersion int:34"});
  const Bytes esperado = Planes_Servicio["int:34"];
  EXPECT_EQ(Leer_Fichero(Carpeta + "PlanesCanales.TMP"), esperado);
  const Subida_Vista s = Ver_Subidas(Medidor->Tramas(), 0x1E);
  ASSERT_EQ(s.commits.size(), 1u);
  EXPECT_EQ(s.commits[0].first, esperado.size() + 1);
  EXPECT_EQ(s.bloques, (esperado.size() + 1 + 127) / 128);
  EXPECT_EQ(s.imagen, Con_Fin(esperado));
  EXPECT_EQ(Medidor->Memoria(0x1E, 0, esperado.size() + 1), Con_Fin(esperado));
  EXPECT_EQ(Medidor->Reinicios(), 1);
  EXPECT_EQ(Mensajes(), std::vector<std::string>{"The plans have been updated"});
  // The shared progress window showed the download first, and was closed again.
  ASSERT_FALSE(textos_progreso.empty());
  EXPECT_EQ(textos_progreso.front(), "Downloading channel plans");
  Progreso_Busqueda().Al_Avanzar = nullptr;
  EXPECT_FALSE(Progreso_Busqueda().Abierto);
  Esperar_Interfaz_Habilitada(v);
}

TEST_F(Entorno_Planes, ActualizacionRechazaFirmwareAntiguoOIlegibleSinTocarElMedidor) {
  TVentanaPrincipal& v = Crear_Ventana();
  for (const char* version : {"1.10.00000", ""}) {
    Guion.Limpiar();
    Zona_Medidor = 0;
    Version_Firmware = version;
    v.ActualizarPlanesCanalesExecute();
    EXPECT_EQ(Mensajes(), std::vector<std::string>{Texto_Actualizar_Firmware}) << version;
  }
  EXPECT_TRUE(Medidor->Tramas().empty());
  EXPECT_TRUE(Peer.Llamadas.empty());
  // Outside Europe the gate does not apply.
  Guion.Limpiar();
  Zona_Medidor = 1;
  Version_Firmware = "1.10.00000";
  v.ActualizarPlanesCanalesExecute();
  EXPECT_EQ(Mensajes(), std::vector<std::string>{"The plans have been updated"});
}

// A service that gives no plan set is out of reach for the user, and one line in the log says why.
TEST_F(Entorno_Planes, ActualizacionSinServicioAvisaYNoEnviaNada) {
  Zona_Medidor = 4;
  Version_Firmware = "1.30.00002";
  TVentanaPrincipal& v = Crear_Ventana();
  const struct {
    const char* nombre;
    std::function<Respuesta_Guion(const Llamada_Registrada&)> responder;  // nullptr: nobody listens
    const char* causa;
  } casos[] = {
      {"a fault", [](const Llamada_Registrada&) { return Respuesta(Respuesta_Fallo(1, "desconocido")); },
       "fault 1: desconocido"},
      {"a reply without its plan set",
       [](const Llamada_Registrada&) { return Respuesta(Respuesta_Struct({{"Version", "1.00"}})); }, "member Datos missing"},
      {"nobody listening", nullptr, "connection failed: "},  // then the toolkit's words, in the program's language
  };
  const std::string direccion = Peer.Direccion();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    Guion.Limpiar();
    if (c.responder) {
      Peer.Responder = c.responder;
    } else {
      Peer.Detener();
    }
    Registro_Avisos registro;

    v.ActualizarPlanesCanalesExecute();

    EXPECT_EQ(Contar(Medidor->Tramas(), Byte_Bloque), 0u);
    EXPECT_EQ(Medidor->Reinicios(), 0);
    ASSERT_EQ(Guion.Llamadas().size(), 1u);
    EXPECT_EQ(Guion.Ultima().texto, Texto_Sin_Internet);
    EXPECT_EQ(Guion.Ultima().titulo, "Info");
    EXPECT_EQ(Guion.Ultima().icono, Icono_Dialogo::Informacion);
    ASSERT_EQ(registro.Con("Update service").size(), 1u);
    const std::string linea = registro.Con("Update service")[0];
    const std::string esperada = "Update service " + direccion + ", funciones.DescargarVersion: " + c.causa;
    EXPECT_EQ(linea.rfind(esperada, 0), 0u) << linea;
    EXPECT_EQ(linea == esperada, c.responder != nullptr) << linea;
    EXPECT_FALSE(Progreso_Busqueda().Abierto);
    Esperar_Interfaz_Habilitada(v);
  }
}

// A plan set the program refuses is named with its cause, in the notice and in the log.
TEST_F(Entorno_Planes, ActualizacionConUnConjuntoInvalidoNoEnviaNada) {
  Zona_Medidor = 4;
  Version_Firmware = "1.30.00002";
  TVentanaPrincipal& v = Crear_Ventana();
  const struct {
    Bytes malo;
    const char* causa;
    const char* registrada;
  } casos[] = {
      {Bytes{}, "The update service sent an incomplete set of channel plans", "not whole"},
      {Imagen_Planes_Zona(0), "The update service sent the plans of another region", "of another region"},
      {Bytes(40, 0xFF), "The update service sent an incomplete set of channel plans", "not whole"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.causa);
    Guion.Limpiar();
    Planes_Servicio["int:34"] = c.malo;
    Registro_Avisos registro;
    v.ActualizarPlanesCanalesExecute();
    EXPECT_EQ(Mensajes(), std::vector<std::string>{std::string("Error in channels update\n") + c.causa});
    ASSERT_EQ(registro.Con("Update service").size(), 1u);
    EXPECT_EQ(registro.Con("Update service")[0], "Update service " + Peer.Direccion() +
                                                     ", funciones.DescargarVersion: plan set 34 refused: " + c.registrada);
  }
  EXPECT_EQ(Contar(Medidor->Tramas(), Byte_Bloque), 0u);
  EXPECT_EQ(Contar(Medidor->Tramas(), Byte_Fin), 0u);
  EXPECT_EQ(Medidor->Reinicios(), 0);
  Esperar_Interfaz_Habilitada(v);
}

TEST_F(Entorno_Planes, ActualizacionSinAlimentacionExternaNoEnviaNada) {
  Zona_Medidor = 4;
  Medidor->Poner_Tension(49);
  TVentanaPrincipal& v = Crear_Ventana();
  v.ActualizarPlanesCanalesExecute();
  EXPECT_EQ(Mensajes(), std::vector<std::string>{Texto_Alimentacion_Externa});
  EXPECT_TRUE(Peer.Llamadas.empty());
  EXPECT_EQ(Contar(Medidor->Tramas(), Byte_Bloque), 0u);
  Esperar_Interfaz_Habilitada(v);
}

// ---- the plan restore ----

class Restauracion : public Entorno_Planes {
 protected:
  void SetUp() override {
    Entorno_Planes::SetUp();
    Servir_Contenido();
    Guion.Responder(Respuesta_Dialogo::Si);  // the question about saved data logs
  }
  // Slot 0 tuned to plan 0 (EUROPA, flags 0), slot 1 to plan 1 (MIO, flags 1), channel 1; both
  // in use. Gives the two slots.
  std::pair<Bytes, Bytes> Poner_Memorias_Por_Plan() {
    Bytes memoria0(64, 0), memoria1(64, 0);
    std::memcpy(memoria0.data(), "UNO", 3);
    std::memcpy(memoria1.data(), "DOS", 3);
    memoria0[14] = 2, memoria0[15] = 0, memoria0[18] = 0x02;
    memoria1[14] = 1, memoria1[15] = 1, memoria1[18] = 0x02;
    Medidor->Poner_Memoria(0x20, 0, memoria0 + memoria1);
    Poner_Tabla_Memorias({0, 1});
    return {memoria0, memoria1};
  }
  void Poner_Planes_Incluidos(const std::string& nombre, const Bytes& imagen) {
    std::filesystem::create_directories(Carpeta + "Backup_Planes");
    Escribir_Fichero(Carpeta + "Backup_Planes/Backup_Planes_" + nombre + ".TMP", imagen);
  }
};

TEST_F(Restauracion, SinServicioOfreceElConjuntoDeLaCarpetaYLoSubeParaLaZonaDelMedidor) {
  const Bytes incluido = Imagen_Planes_Zona(4, 0x0101);
  Poner_Planes_Incluidos("Australia", incluido);
  Poner_Planes_Incluidos("Europa", Imagen_Planes_Zona(0, 0x0102));
  TVentanaPrincipal& v = Crear_Ventana();
  Peer.Detener();
  Guion.Responder(Respuesta_Dialogo::Si);  // load the included plans

  v.RestaurarPlanesExecute();

  const auto& l = Guion.Llamadas();
  ASSERT_GE(l.size(), 2u);
  EXPECT_EQ(l[0].texto, Texto_Guardar_Antes);
  EXPECT_EQ(l[0].titulo, "Aviso");
  EXPECT_EQ(l[1].texto, Texto_Cargar_Planes_Incluidos);
  EXPECT_EQ(l[1].titulo, "Confirmacion");
  EXPECT_EQ(l[1].botones, Botones_Dialogo::Si_No);
  EXPECT_EQ(l[1].icono, Icono_Dialogo::Pregunta);
  EXPECT_EQ(Mensajes(), std::vector<std::string>{"The plans have been updated"});
  EXPECT_EQ(Zona_Medidor, 4);
  const Subida_Vista s = Ver_Subidas(Medidor->Tramas(), 0x1E);
  ASSERT_EQ(s.commits.size(), 1u);
  EXPECT_EQ(s.imagen, Con_Fin(incluido));
  EXPECT_EQ(Medidor->Memoria(0x1E, 0, incluido.size() + 1), Con_Fin(incluido));
  EXPECT_EQ(Medidor->Reinicios(), 1);
  Esperar_Interfaz_Habilitada(v);
}

// Trusts a certificate, as the system's CAs would, while it lives.
class Confianza_Certificado {
 public:
  explicit Confianza_Certificado(const QSslCertificate& certificado) : antes_(QSslConfiguration::defaultConfiguration()) {
    QSslConfiguration c = antes_;
    c.addCaCertificate(certificado);
    QSslConfiguration::setDefaultConfiguration(c);
  }
  ~Confianza_Certificado() { QSslConfiguration::setDefaultConfiguration(antes_); }

 private:
  QSslConfiguration antes_;
};

// The restore against the service over HTTPS. A plan set the program refuses is named with its
// cause in the question that offers the included set, which goes to the meter on Yes; on No
// nothing is written. A certificate that does not check out is the service out of reach: the
// offline question, and the cause in the log. Either way the log has one line.
TEST_F(Restauracion, ConjuntoRechazadoOCertificadoMaloOfrecenElIncluido) {
  QTemporaryDir carpeta_tls;
  const Identidad_TLS identidad = Crear_Identidad_TLS(carpeta_tls.path().toStdString());
  ASSERT_TRUE(identidad.Valida());
  Servidor_XMLRPC seguro(identidad);
  seguro.Responder = Peer.Responder;
  std::ofstream(Carpeta + "Configuracion.ini")
      << "[ConfigPuerto]\r\nNumPuerto=3\r\n[Actualizaciones]\r\nURL=" << seguro.Direccion() << "\r\nClave=" << Clave_Planes
      << "\r\n";
  const Bytes incluido = Imagen_Planes_Zona(4, 0x0101);
  Poner_Planes_Incluidos("Australia", incluido);
  TVentanaPrincipal& v = Crear_Ventana();
  const std::string pregunta_rechazo =
      "\nDo you want to load the channel plans included in the application into your meter? Note: the application's "
      "channel plans may not be up to date";
  const struct {
    const char* nombre;
    Bytes del_servicio;
    bool confiado;
    Respuesta_Dialogo cargar_incluidos;
    std::string pregunta;
    std::string registrada;
  } casos[] = {
      {"another region's set, Yes", Imagen_Planes_Zona(0), true, Respuesta_Dialogo::Si,
       "Error in channels update\nThe update service sent the plans of another region" + pregunta_rechazo,
       "funciones.DescargarVersion: plan set 34 refused: of another region"},
      {"another region's set, No", Imagen_Planes_Zona(0), true, Respuesta_Dialogo::No,
       "Error in channels update\nThe update service sent the plans of another region" + pregunta_rechazo,
       "funciones.DescargarVersion: plan set 34 refused: of another region"},
      {"an incomplete set, Yes", Bytes(40, 0xFF), true, Respuesta_Dialogo::Si,
       "Error in channels update\nThe update service sent an incomplete set of channel plans" + pregunta_rechazo,
       "funciones.DescargarVersion: plan set 34 refused: not whole"},
      {"a certificate not trusted, Yes", Imagen_Planes_Zona(4), false, Respuesta_Dialogo::Si, Texto_Cargar_Planes_Incluidos,
       "funciones.DescargarVersion: certificate refused: "},  // then the toolkit's words, in the program's language
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    std::optional<Confianza_Certificado> confianza;
    if (c.confiado) confianza.emplace(identidad.Certificado);
    Servir_Contenido();
    Planes_Servicio["int:34"] = c.del_servicio;
    Guion.Limpiar();
    Guion.Responder(Respuesta_Dialogo::Si);  // the question about saved data logs
    Guion.Responder(c.cargar_incluidos);
    Medidor->Borrar_Tramas();
    const int reinicios = Medidor->Reinicios();
    seguro.Llamadas.clear();
    Registro_Avisos registro;

    v.RestaurarPlanesExecute();

    EXPECT_EQ(seguro.Llamadas.size(), c.confiado ? 1u : 0u);
    const auto& l = Guion.Llamadas();
    ASSERT_GE(l.size(), 2u);
    EXPECT_EQ(l[1].texto, c.pregunta);
    EXPECT_EQ(l[1].titulo, "Confirmacion");
    EXPECT_EQ(l[1].botones, Botones_Dialogo::Si_No);
    EXPECT_EQ(l[1].icono, Icono_Dialogo::Pregunta);
    ASSERT_EQ(registro.Con("Update service").size(), 1u);
    const std::string linea = registro.Con("Update service")[0];
    const std::string esperada = "Update service " + seguro.Direccion() + ", " + c.registrada;
    if (c.confiado) {
      EXPECT_EQ(linea, esperada);
    } else {
      EXPECT_EQ(linea.rfind(esperada, 0), 0u) << linea;
      EXPECT_GT(linea.size(), esperada.size() + 10) << linea;
    }
    if (c.cargar_incluidos == Respuesta_Dialogo::Si) {
      EXPECT_EQ(Mensajes(), std::vector<std::string>{"The plans have been updated"});
      const Subida_Vista s = Ver_Subidas(Medidor->Tramas(), 0x1E);
      ASSERT_EQ(s.commits.size(), 1u);
      EXPECT_EQ(s.imagen, Con_Fin(incluido));
      EXPECT_EQ(Medidor->Reinicios(), reinicios + 1);
    } else {
      EXPECT_TRUE(Mensajes().empty());
      EXPECT_EQ(Contar(Medidor->Tramas(), Byte_Bloque), 0u);
      EXPECT_EQ(Contar(Medidor->Tramas(), Byte_Fin), 0u);
      EXPECT_EQ(Medidor->Reinicios(), reinicios);
    }
    EXPECT_FALSE(std::filesystem::exists(Carpeta + "PlanesCanales.TMP"));
    Esperar_Interfaz_Habilitada(v);
  }
}

TEST_F(Restauracion, SinServicioYRespuestaNoNoEscribeNada) {
  Poner_Planes_Incluidos("Australia", Imagen_Planes_Zona(4));
  TVentanaPrincipal& v = Crear_Ventana();
  Peer.Detener();
  Guion.Responder(Respuesta_Dialogo::No);
  v.RestaurarPlanesExecute();
  EXPECT_TRUE(Mensajes().empty());
  EXPECT_EQ(Contar(Medidor->Tramas(), Byte_Bloque), 0u);
  EXPECT_EQ(Contar(Medidor->Tramas(), Byte_Fin), 0u);
  Esperar_Interfaz_Habilitada(v);
}

TEST_F(Restauracion, SinServicioYSinFicheroIncluidoAvisaDelFallo) {
  TVentanaPrincipal& v = Crear_Ventana();
  Peer.Detener();
  Guion.Responder(Respuesta_Dialogo::Si);
  v.RestaurarPlanesExecute();
  // The plan set that was looked for is named.
  EXPECT_EQ(Mensajes(), std::vector<std::string>{"Error in channels update\nMissing file: " + Carpeta_Programa() +
                                                 "Backup_Planes/Backup_Planes_Australia.TMP"});
  EXPECT_EQ(Contar(Medidor->Tramas(), Byte_Bloque), 0u);
  EXPECT_EQ(Medidor->Reinicios(), 0);
  Esperar_Interfaz_Habilitada(v);
}

// What a meter keeps besides its plans: memories, macros and both tables, and the plan areas.
struct Contenido_Medidor {
  Bytes memorias, macros, tablas, planes_1E, planes_1F;
  bool operator==(const Contenido_Medidor&) const = default;
};

class Restauracion_Con_Memorias : public Restauracion {
 protected:
  void SetUp() override {
    Restauracion::SetUp();
    // An erased meter reads 0xFF; two memories tuned to plans and a macro of both.
    for (uint8_t banco : {uint8_t(0x20), uint8_t(0x21), uint8_t(1)}) Medidor->Llenar_Banco(banco, 0xFF);
    Poner_Memorias_Por_Plan();
    Bytes macro(512, 0);
    std::memcpy(macro.data(), "AMBAS", 5);
    macro[9] = 2, macro[11] = 0, macro[13] = 1;
    Medidor->Poner_Memoria(0x21, 0, macro);
    Medidor->Poner_Memoria(1, TDatalogs_memos::Offset_Tabla_Macros, {0x00});
    Medidor->Poner_Memoria(1, 0x8BD2, {1, 0});  // the macro count
  }
  Contenido_Medidor Contenido() const {
    return {Medidor->Memoria(0x20, 0, 0x10000), Medidor->Memoria(0x21, 0, 0x10000),
            Medidor->Memoria(1, 0x8000, 0x1000), Medidor->Memoria(0x1E, 0, 0x10000),
            Medidor->Memoria(0x1F, 0, 0x10000)};
  }
  size_t Escrituras() const {
    size_t n = 0;
    for (const auto& t : Medidor->Tramas()) n += !t.empty() && (t[0] == Byte_Bloque || t[0] == Byte_Fin || t[0] == 0x02);
    return n;
  }
};

struct Caso_Sin_Planes {
  const char* nombre;
  Respuesta_Dialogo cargar_incluidos;
  std::function<void(const std::string& ruta)> preparar;  // the region's included set
  std::string causa;  // the line after the failure notice; empty: no notice at all
};

// The plan set that would replace the meter's plans is not there, cannot be read whole, or the
// user does not want it: the restore stops before its memories question, and the meter keeps
// every byte it had.
TEST_F(Restauracion_Con_Memorias, SinConjuntoQueSubirElMedidorQuedaComoEstaba) {
  const std::string ruta = Carpeta + "Backup_Planes/Backup_Planes_Australia.TMP";
  const Bytes entero = Imagen_Planes_Zona(4, 0x0101);
  const Caso_Sin_Planes casos[] = {
      {"declined", Respuesta_Dialogo::No, [&](const std::string&) { Poner_Planes_Incluidos("Australia", entero); }, ""},
      {"missing", Respuesta_Dialogo::Si, [](const std::string&) {},
       "\nMissing file: " + Carpeta_Programa() + "Backup_Planes/Backup_Planes_Australia.TMP"},
      {"truncated", Respuesta_Dialogo::Si,
       [&](const std::string&) { Poner_Planes_Incluidos("Australia", Bytes(entero.begin(), entero.end() - 13)); },
       "\nThe file does not hold a whole set of channel plans: " + ruta},
      {"another region's", Respuesta_Dialogo::Si,
       [&](const std::string&) { Poner_Planes_Incluidos("Australia", Imagen_Planes_Zona(0)); },
       "\nThe file holds the plans of another region: " + ruta},
  };
  TVentanaPrincipal& v = Crear_Ventana();
  Peer.Detener();
  const Contenido_Medidor antes = Contenido();
  for (const Caso_Sin_Planes& c : casos) {
    SCOPED_TRACE(c.nombre);
    std::filesystem::remove_all(Carpeta + "Backup_Planes");
    c.preparar(ruta);
    Guion.Limpiar();
    Guion.Responder(Respuesta_Dialogo::Si);  // the question about saved data logs
    Guion.Responder(c.cargar_incluidos);
    Guion.Responder(Respuesta_Dialogo::Aceptar);  // "Delete memories", were it asked
    Medidor->Borrar_Tramas();

    v.RestaurarPlanesExecute();

    const auto& l = Guion.Llamadas();
    ASSERT_EQ(l.size(), c.causa.empty() ? 2u : 3u);
    EXPECT_EQ(l[1].texto, Texto_Cargar_Planes_Incluidos);
    if (!c.causa.empty()) {
      EXPECT_EQ(l[2].texto, "Error in channels update" + c.causa);
    }
    EXPECT_EQ(Escrituras(), 0u);
    EXPECT_EQ(Medidor->Reinicios(), 0);
    EXPECT_TRUE(Contenido() == antes);
    EXPECT_FALSE(Medidor->Despierto());
    Esperar_Interfaz_Habilitada(v);
  }
}

// The plan upload refused part-way after the memories went to frequency mode: the failure is
// said, and the memories go back as they were, with the plans the meter keeps.
TEST_F(Restauracion_Con_Memorias, PlanesRechazadosDevuelvenLasMemoriasConvertidas) {
  const Contenido_Medidor antes = Contenido();
  TVentanaPrincipal& v = Crear_Ventana();
  Medidor->Rechazar_Fin_Banco(0x1E);
  Guion.Responder(Respuesta_Dialogo::Cancelar);  // "Change to frequency mode"

  v.RestaurarPlanesExecute();

  EXPECT_EQ(Mensajes(), std::vector<std::string>{"Error in channels update"});
  // The memories went out converted, then back as they were.
  size_t subidas_memorias = 0;
  for (const auto& t : Medidor->Tramas()) subidas_memorias += t[0] == Byte_Fin && t[7] == 0x20;
  EXPECT_EQ(subidas_memorias, 2u);
  EXPECT_TRUE(Contenido() == antes);
  EXPECT_EQ(Medidor->Reinicios(), 0);
  for (const char* f : {"Memos.TMP", "Tabla.TMP", "Macros.TMP"})
    EXPECT_FALSE(std::filesystem::exists(Carpeta + f)) << f;
  Esperar_Interfaz_Habilitada(v);
}

struct Conjunto_Incluido {
  const char* fichero;
  uint8_t zona;
  std::vector<std::pair<std::string, std::string>> planes;  // name and band, as the frame lists them
  std::vector<uint16_t> canales;                            // channels of each plan
  uint32_t primera, ultima;                                 // the first plan's end frequencies
};

// The plan sets the build writes into the program's folder: the restore takes the meter's
// region's set, the meter accepts it, and a reading afterwards lists its plans. A region without
// one is said to have none before anything is touched.
TEST_F(Restauracion, LosConjuntosIncluidosSeCarganYElMedidorLosDevuelve) {
  const Conjunto_Incluido conjuntos[] = {
      {"Europa", 0, {{"CCIR", "Terrestrial"}, {"BSS", "Satellite"}}, {60, 80}, 50500, 858000},
      {"USA", 2, {{"FCC", "Terrestrial"}}, {35}, 57000, 605000},
      {"Rusia", 3, {{"OIRT", "Terrestrial"}, {"BSS", "Satellite"}}, {61, 80}, 52500, 858000},
      {"Australia", 4, {{"ACMA", "Terrestrial"}}, {32}, 177500, 690500},
  };
  std::filesystem::create_directories(Carpeta + "Backup_Planes");
  for (const Conjunto_Incluido& c : conjuntos)
    std::filesystem::copy_file(std::string(QUELTO_COMPILACION) + "/Backup_Planes/Backup_Planes_" + c.fichero + ".TMP",
                               Carpeta + "Backup_Planes/Backup_Planes_" + c.fichero + ".TMP");
  TVentanaPrincipal& v = Crear_Ventana();
  Peer.Detener();
  for (const Conjunto_Incluido& c : conjuntos) {
    SCOPED_TRACE(c.fichero);
    Servir_Contenido(c.zona);
    Guion.Limpiar();
    Guion.Responder(Respuesta_Dialogo::Si);
    Guion.Responder(Respuesta_Dialogo::Si);  // load the included plans

    v.RestaurarPlanesExecute();
    EXPECT_EQ(Mensajes(), std::vector<std::string>{"The plans have been updated"});
    const Bytes incluido =
        Leer_Fichero(std::string(QUELTO_COMPILACION) + "/Backup_Planes/Backup_Planes_" + c.fichero + ".TMP");
    EXPECT_EQ(Medidor->Memoria(0x1E, 0, incluido.size() + 1), Con_Fin(incluido));

    Guion.Limpiar();
    v.ConectarExecute();
    Filas_Esperadas filas;
    for (const auto& [nombre, banda] : c.planes) filas.push_back({nombre, banda});
    EXPECT_EQ(Filas(v.DatosMedidor->TablaPlanes_Medidor), filas);
    EXPECT_EQ(Zona_Medidor, c.zona);
    EXPECT_EQ(Version_Planes, "1.00");
    const TDatalogs_planes& planes = *v.Interfaz->Planes;
    ASSERT_EQ(planes.Num_Planes, c.canales.size());
    for (size_t p = 0; p < c.canales.size(); ++p) {
      EXPECT_EQ(uint16_t{planes.Tabla_Planes[p].Num_Canales}, c.canales[p]) << p;
      EXPECT_EQ(planes.Tabla_Planes[p].Indicadores & 1, 0) << "a factory plan";
    }
    EXPECT_EQ(uint32_t{planes.Canal_Plan(0, 0)->Frecuencia}, c.primera);
    EXPECT_EQ(uint32_t{planes.Canal_Plan(0, c.canales[0] - 1u)->Frecuencia}, c.ultima);
  }

  // Asia has no included set.
  Servir_Contenido(1);
  Guion.Limpiar();
  Guion.Responder(Respuesta_Dialogo::Si);
  Guion.Responder(Respuesta_Dialogo::Si);
  Medidor->Borrar_Tramas();
  v.RestaurarPlanesExecute();
  EXPECT_EQ(Mensajes(), std::vector<std::string>{"Error in channels update\nMissing file: " + Carpeta_Programa() +
                                                 "Backup_Planes/Backup_Planes_Asia.TMP"});
  EXPECT_EQ(Contar(Medidor->Tramas(), Byte_Bloque), 0u);
  Esperar_Interfaz_Habilitada(v);
}

TEST_F(Restauracion, BorrarMemoriasVaciaLasMemoriasYSubeLosPlanesDelServicio) {
  Poner_Tabla_Memorias({0, 1});
  TVentanaPrincipal& v = Crear_Ventana();
  Guion.Responder(Respuesta_Dialogo::Aceptar);  // "Delete memories"

  v.RestaurarPlanesExecute();

  const auto& l = Guion.Llamadas();
  ASSERT_GE(l.size(), 2u);
  EXPECT_EQ(l[1].texto, Texto_Memorias_Asociadas);
  EXPECT_EQ(l[1].textos_botones, (std::vector<std::string>{"Delete memories", "Change to frequency mode"}));
  EXPECT_EQ(Mensajes(), std::vector<std::string>{"The plans have been updated"});
  // Every memory free and the count 0, then the region's plan set from the service.
  EXPECT_EQ(Medidor->Memoria(uint8_t(Medidor_Simulado::Direccion_Tabla_Memorias >> 16),
                             uint16_t(Medidor_Simulado::Direccion_Tabla_Memorias), 1024),
            Bytes(1024, 0xFF));
  EXPECT_EQ(Medidor->Memoria(1, 0x8000, 2), (Bytes{0, 0}));
  EXPECT_EQ(Peticiones(), std::vector<std::string>{"funciones.DescargarVersion int:34"});
  EXPECT_EQ(Medidor->Memoria(0x1E, 0, Planes_Servicio["int:34"].size() + 1),
            Con_Fin(Planes_Servicio["int:34"]));
  EXPECT_EQ(Medidor->Reinicios(), 1);
  Esperar_Interfaz_Habilitada(v);
}

TEST_F(Restauracion, ModoFrecuenciaCorrigeLasMemoriasDelMedidorAntesDeLosPlanes) {
  const auto [memoria0, memoria1] = Poner_Memorias_Por_Plan();
  TVentanaPrincipal& v = Crear_Ventana();
  Guion.Responder(Respuesta_Dialogo::Cancelar);  // "Change to frequency mode"

  v.RestaurarPlanesExecute();

  EXPECT_EQ(Mensajes(), std::vector<std::string>{"The plans have been updated"});
  EXPECT_EQ(Num_Planes_Terrestres_0, 1);
  EXPECT_EQ(Num_Planes_Terrestres_1, 1);
  Bytes corregida = memoria1;
  corregida[14] = 0, corregida[15] = 1, corregida[18] = 0x03;
  EXPECT_EQ(Medidor->Memoria(0x20, 0, 64), memoria0);
  EXPECT_EQ(Medidor->Memoria(0x20, 64, 64), corregida);
  // Memories, table and macros went before the plans; the staging files are gone.
  const auto tramas = Medidor->Tramas();
  std::vector<uint8_t> bancos;
  for (const auto& t : tramas)
    if (t[0] == Byte_Fin) bancos.push_back(t[7]);
  ASSERT_EQ(bancos.size(), 4u);
  EXPECT_EQ(bancos[0], 0x20);
  EXPECT_EQ(bancos[3], 0x1E);
  for (const char* f : {"Memos.TMP", "Tabla.TMP", "Macros.TMP"})
    EXPECT_FALSE(std::filesystem::exists(Carpeta + f)) << f;
  EXPECT_EQ(Medidor->Memoria(0x1E, 0, Planes_Servicio["int:34"].size() + 1),
            Con_Fin(Planes_Servicio["int:34"]));
  Esperar_Interfaz_Habilitada(v);
}

TEST_F(Restauracion, ZonaIlegibleEsUnFalloDeConexionNuncaEuropa) {
  Poner_Planes_Incluidos("Europa", Imagen_Planes_Zona(0));
  Medidor->Silenciar_Banco(0x1E);
  TVentanaPrincipal& v = Crear_Ventana();
  v.RestaurarPlanesExecute();
  EXPECT_EQ(Mensajes(), std::vector<std::string>{"Connection error"});
  EXPECT_TRUE(Peer.Llamadas.empty());
  EXPECT_EQ(Contar(Medidor->Tramas(), Byte_Bloque), 0u);
  EXPECT_EQ(Medidor->Reinicios(), 0);
  Esperar_Interfaz_Habilitada(v);
}

struct Caso_Puerta {
  const char* version;
  const char* aviso;  // empty: the restore goes on
};

TEST_F(Restauracion, PuertaDeFirmwareDeUnQ7XEuropeo) {
  const Caso_Puerta casos[] = {{"1.10.00000", nullptr}, {"1.A0.00000", "Connection error"}};
  Servir_Contenido(0);
  TVentanaPrincipal& v = Crear_Ventana();
  for (const Caso_Puerta& c : casos) {
    Guion.Limpiar();
    Guion.Responder(Respuesta_Dialogo::Si);
    Identificacion_Medidor = "Q7X SMPL";
    Medidor->Poner_Version(c.version);
    v.RestaurarPlanesExecute();
    EXPECT_EQ(Mensajes(), std::vector<std::string>{c.aviso ? c.aviso : Texto_Actualizar_Firmware})
        << c.version;
  }
  EXPECT_TRUE(Peer.Llamadas.empty());
  EXPECT_EQ(Contar(Medidor->Tramas(), Byte_Bloque), 0u);
  Esperar_Interfaz_Habilitada(v);
}

}  // namespace
