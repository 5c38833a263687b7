// The update check: asks the maker's update service for the current versions of the program, the
// meter firmware and the region's channel-plan set, compares them with the running program and
// the last meter read, and keeps one status per item ("1" pending, "2" up to date, "0" not
// compared) for the updates window.
//
// The main window owns one TActualizaciones and wires it as follows:
//   - ConectarExecute, while the meter is still connected after reading it:
//       pendiente = Actualizaciones.Comprobar_Al_Conectar(lectura_ok);
//     and, after leaving the meter and enabling the interface again:
//       if (pendiente == 1) Avisar_Actualizaciones_Pendientes();
//   - the action "Actualizar" calls ActualizarExecute; the hook Leer_Medidor reads the meter on
//     the stored port (Leer_Medidor_Actualizacion of Lectura_Actualizacion.h, given the window's
//     reader of the plan-table version and region), Mostrar_Ventana shows Ventana_Actualizaciones
//     (the default does exactly that when the global is set).
//   - the hidden action "Conectar_BD" calls Conectar_BDExecute.
//
// The service's address and the key of its replies are settings ([Actualizaciones] URL and Clave
// in "Configuracion.ini"). Without them, or with a key that is not 66 upper-case letters, the
// service counts as out of reach. The key is never shown or logged.
#pragma once
#include "Txmlrpcclient.h"

#include <functional>
#include <string>

// Versions reported by the service in the last check.
extern std::string Version_Aplicacion_Servidor;
extern std::string Version_Firmware_Servidor;
extern std::string Version_Firmware_Zona_Servidor;
extern std::string Version_Planes_Servidor;

// Points the client at an address such as "https://host/KVTL/KVTLserver.php". Without a scheme
// the address is https; plain http only when it says so. Without a path the service's path is
// used. False (client untouched) for anything else.
bool Configurar_Direccion(TXMLRPCClient& cliente, const std::string& direccion);
// Points the client at the service of the settings. False when the settings hold no usable
// address or key; the plan update uses it for its own client too.
bool Configurar_Cliente_Servicio(TXMLRPCClient& cliente);
bool Clave_Valida(const std::string& clave);  // 66 upper-case ASCII letters
// Unscrambles a reply text: byte i XOR key byte i. Throws EXMLRPC when the text is longer than
// the key or the key is not valid.
std::string Descifrar_Respuesta(const std::string& cifrado, const std::string& clave);

// The notice after a connection that found an update pending ("Info", information icon), in
// the text the main window looked up (Leer_Textos_Principal).
void Avisar_Actualizaciones_Pendientes();

class TActualizaciones {
 public:
  TActualizaciones();

  TXMLRPCClient XML;

  // The four version queries; sets Conectado_BD when all four replies were read.
  void Conectar_BDExecute();
  // Fills Estado_Aplicacion, Estado_Planes and Estado_Firmware; 1 when one became "1".
  int CompararDatos();
  // Tells the service which meter is connected; failures are ignored.
  void GetInfoEquipo();
  // The update action: reads the meter, asks the service, shows the updates window.
  void ActualizarExecute();
  // Unscrambles with the key of the last read settings.
  std::string Descifrar_Respuesta(const std::string& cifrado) const;

  // The check that ends a connection: the queries, and when they and the meter read succeeded,
  // the comparison and the meter report. Returns the comparison's result (0 when not run).
  int Comprobar_Al_Conectar(bool lectura_completa);

  // Reads the meter on the stored port into the identity globals and leaves it; false when the
  // meter did not answer.
  std::function<bool()> Leer_Medidor;
  // Shows the updates window without waiting for it.
  std::function<void()> Mostrar_Ventana;
  // The running program's version; by default the executable's file version.
  std::function<std::string()> Leer_Version_Programa;

 private:
  bool Preparar_Servicio();
  std::string Clave_Respuestas;
};
