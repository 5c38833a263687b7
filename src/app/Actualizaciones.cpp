/*
 * Asks the update service over XML-RPC for the current versions of the program, the firmware, the
 * region's firmware and the region's plan set, unscrambles each reply by XOR with the key from the
 * settings, and compares the versions with the local ones to give a status per item.
 * Preparar_Servicio must run before any query: it loads the key into Clave_Respuestas and points
 * XML at the settings' address, and the member Descifrar_Respuesta uses that key.
 * Conectar_BDExecute fills the four server-version globals and sets Conectado_BD. CompararDatos
 * reads those globals, so it is meaningful only after a successful query. Comprobar_Al_Conectar
 * and ActualizarExecute chain these steps in that order.
 */
#include "Actualizaciones.h"

#include "Ajustes_Actualizaciones.h"
#include "Dialogos.h"
#include "Globales.h"
#include "Idioma.h"
#include "Operacion_Medidor.h"
#include "Textos_Principal.h"
#include "Ventana_Actualizaciones.h"
#include "Version_Archivo.h"

#include <QUrl>

#include <optional>

// Filled by Conectar_BDExecute one after another and never cleared on failure, so a query that
// fails partway leaves the earlier ones with their new values and the rest with their old ones.
std::string Version_Aplicacion_Servidor;
std::string Version_Firmware_Servidor;
std::string Version_Firmware_Zona_Servidor;
std::string Version_Planes_Servidor;

namespace {

// The path used when the configured address has none or only "/", and the client's path before any
// configuration.
const char* const Ruta_Servicio = "/KVTL/KVTLserver.php";

// ---------------------------------------------------------------- versions as numbers

struct Numero_Version {
  uint64_t mayor = 0;
  uint64_t menor = 0;        // the two digits after the first point
  uint64_t compilacion = 0;  // the number after the second point
};

// Reads at most `maximo` decimal digits from position i and moves i past them; true when at least
// `minimo` were read. With at most 9 digits the value stays below 10^9. Example: "046" from 0 with
// a maximum of 2 gives 4 and leaves i at 2.
bool Leer_Digitos(const std::string& texto, size_t& i, size_t minimo, size_t maximo,
                  uint64_t& valor) {
  size_t n = 0;
  valor = 0;
  while (i < texto.size() && n < maximo && texto[i] >= '0' && texto[i] <= '9') {
    valor = valor * 10 + static_cast<uint64_t>(texto[i] - '0');
    ++i;
    ++n;
  }
  return n >= minimo;
}

// "1", "1.5" (= 1.50), "1.46", "1.46.00005"; spaces and NULs around are ignored. Anything else
// is not a version.
std::optional<Numero_Version> Leer_Version(const std::string& original) {
  // The set of characters to trim is built with an explicit length of 3 so that the NUL belongs to
  // it; the literal alone would end at the NUL.
  const auto inicio = original.find_first_not_of(std::string(" \t\0", 3));
  if (inicio == std::string::npos) return std::nullopt;
  const auto fin = original.find_last_not_of(std::string(" \t\0", 3));
  const std::string texto = original.substr(inicio, fin - inicio + 1);

  Numero_Version v;
  size_t i = 0;
  // The major number takes 1 to 9 digits; a bare number such as "7" is a whole version with minor
  // and build 0.
  if (!Leer_Digitos(texto, i, 1, 9, v.mayor)) return std::nullopt;
  if (i < texto.size()) {
    if (texto[i++] != '.') return std::nullopt;
    const size_t antes = i;
    // The minor number takes at most two digits, so "1.123" stops after "12" and then fails
    // because '3' is not a point.
    if (!Leer_Digitos(texto, i, 1, 2, v.menor)) return std::nullopt;
    // A single minor digit counts as tens, so "1.5" becomes 50 and ranks above "1.46".
    if (i - antes == 1) v.menor *= 10;  // "1.5" reads as 1.50
    if (i < texto.size()) {
      if (texto[i++] != '.') return std::nullopt;
      if (!Leer_Digitos(texto, i, 1, 9, v.compilacion)) return std::nullopt;
    }
  }
  // Trailing characters are refused, e.g. "1.46.5a" stops at 'a' and is not a version.
  if (i != texto.size()) return std::nullopt;
  return v;
}

// "1" pending, "2" up to date; nothing when either text is not a version.
std::optional<std::string> Comparar(const std::string& local, const std::string& servidor,
                                    bool con_compilacion) {
  const auto a = Leer_Version(local);
  const auto b = Leer_Version(servidor);
  if (!a || !b) return std::nullopt;
  bool menor;
  // Major first, then minor, then the build only when asked. Equal versions and a newer local one
  // both give "2". Example: local 1.46.3 against 1.46.5 gives "1" with the build and "2" without
  // it.
  if (a->mayor != b->mayor)
    menor = a->mayor < b->mayor;
  else if (a->menor != b->menor)
    menor = a->menor < b->menor;
  else
    menor = con_compilacion && a->compilacion < b->compilacion;
  return std::string(menor ? "1" : "2");
}

// Region codes of the firmware and plan-set queries.
std::string Codigo_Firmware_Zona(int zona) {
  // Regions 0, 1, 3 and 4 share one code and region 2 has its own; any other region gives an empty
  // code, which is still sent as the query's parameter.
  if (zona == 0 || zona == 1 || zona == 3 || zona == 4) return "20";
  if (zona == 2) return "22";
  return "";
}

std::string Codigo_Planes_Zona(int zona) {
  // Region n from 0 to 4 gives "3n", e.g. region 2 gives "32"; outside that range the code is
  // empty.
  if (zona >= 0 && zona <= 4) return "3" + std::to_string(zona);
  return "";
}

void Aviso_Info(const std::string& texto) {
  Dialogos_Programa().Caja_Mensaje(texto, "Info", Botones_Dialogo::Aceptar, Icono_Dialogo::Informacion);
}

}  // namespace

// ---------------------------------------------------------------- service settings

bool Configurar_Direccion(TXMLRPCClient& cliente, const std::string& direccion) {
  // Trimmed so that surrounding spaces do not make the address invalid; an empty address is
  // refused before it is parsed.
  QString texto = QString::fromStdString(direccion).trimmed();
  if (texto.isEmpty()) return false;
  if (!texto.contains(QLatin1String("://"))) texto.prepend(QLatin1String("https://"));
  const QUrl url(texto, QUrl::StrictMode);
  if (!url.isValid()) return false;
  const QString esquema = url.scheme().toLower();
  if (esquema != u"http" && esquema != u"https") return false;
  // Credentials, queries and fragments have no place in the service's address.
  if (url.host().isEmpty() || !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment())
    return false;
  // The client is changed only after every check has passed, so a refused address leaves its
  // earlier settings in place.
  cliente.Protocolo = esquema.toStdString();
  cliente.Host = url.host(QUrl::FullyEncoded).toStdString();
  // Without an explicit port the scheme's default is used: 443 for https, 80 for http.
  cliente.Port = url.port(esquema == u"https" ? 443 : 80);
  const QString ruta = url.path(QUrl::FullyEncoded);
  cliente.URL = ruta.isEmpty() || ruta == u"/" ? std::string(Ruta_Servicio) : ruta.toStdString();
  return true;
}

bool Clave_Valida(const std::string& clave) {
  // Exactly 66 characters, each from 'A' to 'Z'; a lower-case letter, a digit or a byte outside
  // ASCII fails.
  if (clave.size() != 66) return false;
  for (char c : clave)
    if (c < 'A' || c > 'Z') return false;
  return true;
}

bool Configurar_Cliente_Servicio(TXMLRPCClient& cliente) {
  // The key is checked first, and && stops there, so an invalid key leaves the client untouched.
  return Clave_Valida(Leer_Ajuste_Actualizaciones("Clave")) &&
         Configurar_Direccion(cliente, Leer_Ajuste_Actualizaciones("URL"));
}

std::string Descifrar_Respuesta(const std::string& cifrado, const std::string& clave) {
  if (!Clave_Valida(clave)) throw EXMLRPC("no valid reply key");
  // The key is not repeated: a longer text cannot be a reply of the service.
  if (cifrado.size() > clave.size()) throw EXMLRPC("scrambled text longer than the key");
  // Byte i of the reply is XORed with byte i of the key; an empty text gives an empty result.
  std::string claro(cifrado.size(), '\0');
  for (size_t i = 0; i < cifrado.size(); ++i) claro[i] = static_cast<char>(cifrado[i] ^ clave[i]);
  return claro;
}

void Avisar_Actualizaciones_Pendientes() {
  Aviso_Info(Texto_Actualizaciones_Pendientes);
}

// ---------------------------------------------------------------- TActualizaciones

TActualizaciones::TActualizaciones() {
  // Preparar_Servicio later replaces the host and path from the settings.
  XML.MethodName = "funciones.InfoVersion";
  XML.URL = Ruta_Servicio;
}

bool TActualizaciones::Preparar_Servicio() {
  // The key is read again at every preparation, so a changed settings file takes effect on the
  // next query. On failure it is cleared, so no earlier key unscrambles later replies.
  Clave_Respuestas = Leer_Ajuste_Actualizaciones("Clave");
  if (!Clave_Valida(Clave_Respuestas) ||
      !Configurar_Direccion(XML, Leer_Ajuste_Actualizaciones("URL"))) {
    Clave_Respuestas.clear();
    return false;
  }
  return true;
}

std::string TActualizaciones::Descifrar_Respuesta(const std::string& cifrado) const {
  return ::Descifrar_Respuesta(cifrado, Clave_Respuestas);
}

void TActualizaciones::Conectar_BDExecute() {
  // Cleared first, so an early return or an exception leaves it false.
  Conectado_BD = false;
  try {
    if (!Preparar_Servicio()) return;
    // Set again each time because GetInfoEquipo switches the same client to another method.
    XML.MethodName = "funciones.InfoVersion";
    TFunction peticion;

    peticion.AddParam(Codigo_Aplicacion);
    const TStruct* datos = &XML.Execute(&peticion)->GetStruct();
    Version_Aplicacion_Servidor = Descifrar_Respuesta(datos->GetString("Version"));
    // The start date is unscrambled only for the length check; its value is not kept, but a text
    // longer than the key throws and the whole check fails.
    Descifrar_Respuesta(datos->GetString("FechaInicio"));

    // Cleared between queries so that each one carries only its own code.
    peticion.Clear();
    peticion.AddParam(Codigo_Firmware);
    datos = &XML.Execute(&peticion)->GetStruct();
    Version_Firmware_Servidor = Descifrar_Respuesta(datos->GetString("Version"));
    Descifrar_Respuesta(datos->GetString("FechaInicio"));

    peticion.Clear();
    peticion.AddParam(Codigo_Firmware_Zona(Zona_Medidor));
    datos = &XML.Execute(&peticion)->GetStruct();
    Version_Firmware_Zona_Servidor = Descifrar_Respuesta(datos->GetString("Version"));
    Descifrar_Respuesta(datos->GetString("FechaInicio"));

    peticion.Clear();
    peticion.AddParam(Codigo_Planes_Zona(Zona_Medidor));
    datos = &XML.Execute(&peticion)->GetStruct();
    // Unlike the three queries before it, this one does not check its start date.
    Version_Planes_Servidor = Descifrar_Respuesta(datos->GetString("Version"));

    // Reached only when all four queries succeeded.
    Conectado_BD = true;
  } catch (const std::exception& e) {
    // Any failure means the service is out of reach; the caller decides what to tell the user.
    XML.Registrar_Respuesta_Ilegible(e.what());
    Conectado_BD = false;
  }
}

int TActualizaciones::CompararDatos() {
  // Read again at each comparison: from the hook when it is set, otherwise from the executable's
  // file version.
  Version_Aplicacion = Leer_Version_Programa ? Leer_Version_Programa()
                                           : LeerVersionArchivo(Fichero_Programa(), "FileVersion");
  // Set to 1 only when an item compared in this call comes out "1"; an item that was skipped keeps
  // an earlier "1" without counting.
  int resultado = 0;
  auto poner = [&](std::string& estado, std::optional<std::string> valor) {
    if (!valor) return;  // a text that is not a version leaves the status as it was
    estado = *valor;
    if (estado == "1") resultado = 1;
  };
  // The build number counts only for the firmware.
  if (!Version_Aplicacion.empty() && !Version_Aplicacion_Servidor.empty())
    poner(Estado_Aplicacion, Comparar(Version_Aplicacion, Version_Aplicacion_Servidor, false));
  if (!Version_Planes.empty() && !Version_Planes_Servidor.empty())
    poner(Estado_Planes, Comparar(Version_Planes, Version_Planes_Servidor, false));
  // The firmware is compared only once a meter has been identified and the firmware texts are
  // known.
  if (!Identificacion_Medidor.empty() && !Version_Firmware.empty() &&
      !Version_Firmware_Servidor.empty())
    poner(Estado_Firmware, Comparar(Version_Firmware, Version_Firmware_Zona_Servidor, true));
  return resultado;
}

void TActualizaciones::GetInfoEquipo() {
  // Any failure, including a missing key or address, leaves no trace and changes no status.
  try {
    if (!Preparar_Servicio()) return;
    XML.MethodName = "funciones.InfoEquipo";
    TFunction peticion;
    peticion.AddParam(Identificador_Medidor);
    // The serial number is unscrambled but not kept.
    Descifrar_Respuesta(XML.Execute(&peticion)->GetStruct().GetString("NumeroSerie"));
  } catch (const std::exception&) {
  }
}

int TActualizaciones::Comprobar_Al_Conectar(bool lectura_completa) {
  // The queries always run, so a failed meter read still refreshes the server versions. The
  // comparison and the report follow only when both succeeded.
  Conectar_BDExecute();
  if (!lectura_completa || !Conectado_BD) return 0;
  const int pendiente = CompararDatos();
  GetInfoEquipo();
  return pendiente;
}

void TActualizaciones::ActualizarExecute() {
  // Started during another meter operation, the action does nothing, like every meter action.
  if (Operacion_Medidor::En_Curso()) return;
  // With no reader hook, or when the read fails, the user is told to check the meter and the
  // service is not asked.
  if (!Leer_Medidor || !Leer_Medidor()) {
    Aviso_Info(Texto_Comprobar_Medidor);
    return;
  }
  Conectar_BDExecute();
  if (!Conectado_BD) {
    Aviso_Info(Texto_Sin_Internet);
    return;
  }
  // Its result is not used here; the window shows the statuses this call has just set.
  CompararDatos();
  // The hook comes first; without it the global updates window is shown if it exists, and
  // otherwise nothing appears.
  if (Mostrar_Ventana)
    Mostrar_Ventana();
  else if (Ventana_Actualizaciones)
    Ventana_Actualizaciones->Mostrar();
}
