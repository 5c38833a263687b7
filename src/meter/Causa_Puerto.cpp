/*
 * Turns the failure cause a serial port keeps (Estado_Serie) into one readable line and appends it
 * below a notice. Texto_Causa picks the Spanish or English text through Texto_Idioma for each
 * cause. Linea_Causa_Puerto prefixes the port number and device name. The two Con_ functions add
 * that line only when there is one, either for a given port state or for the port the global
 * Conexion holds.
 */
#include "Causa_Puerto.h"

#include <cstring>

#include "Conexion.h"
#include "Idioma.h"
#include "Monitor_Serie.h"

namespace {
// Replaces only the first occurrence of the marker; the text comes back unchanged when the marker
// is absent.
std::string Reemplazar(std::string texto, const std::string& marca, const std::string& valor) {
  const size_t en = texto.find(marca);
  if (en != std::string::npos) texto.replace(en, marca.size(), valor);
  return texto;
}

// Ninguna gives an empty text, which the callers below take to mean there is no line to show.
std::string Texto_Causa(const Estado_Serie& e) {
  switch (e.Causa) {
    case Causa_Serie::Ninguna: return {};
    case Causa_Serie::Ausente:
      // Without a device name the port number maps to no device; with one, that named device does
      // not exist.
      if (e.Dispositivo.empty())
        return Texto_Idioma("ning\xFAn dispositivo corresponde a ese puerto",
                            "no device is assigned to that port");
      return Texto_Idioma("no hay ning\xFAn dispositivo con ese nombre",
                          "there is no device by that name");
    case Causa_Serie::Permiso: {
      // When the owning group is known, it goes into the text in place of "%1".
      if (e.Grupo.empty())
        return Texto_Idioma("este usuario no tiene permiso para abrir el dispositivo",
                            "this user may not open the device");
      return Reemplazar(
          Texto_Idioma("este usuario no tiene permiso para abrir el dispositivo: debe pertenecer "
                       "al grupo \"%1\", propietario del dispositivo",
                       "this user may not open the device: the user must belong to the group "
                       "\"%1\" that owns it"),
          "%1", e.Grupo);
    }
    case Causa_Serie::Ocupado:
      return Texto_Idioma("otro programa est\xE1 usando el puerto",
                          "another program is using the port");
    case Causa_Serie::No_Serie:
      return Texto_Idioma("no es un puerto serie", "it is not a serial port");
    case Causa_Serie::Desconectado:
      return Texto_Idioma("el dispositivo se ha desconectado",
                          "the device was disconnected");
    case Causa_Serie::Otra:
      // Any other open failure adds the system's text for the errno kept in Error.
      return Texto_Idioma("no se puede abrir", "it cannot be opened") + " (" +
             std::strerror(e.Error) + ")";
  }
  return {};
}
}  // namespace

// With port 3, device "/dev/ttyUSB0" and cause Ocupado, this gives "COM3 (/dev/ttyUSB0): another
// program is using the port". Without a device name, the part in brackets is left out.
std::string Linea_Causa_Puerto(int numero, const Estado_Serie& estado) {
  const std::string causa = Texto_Causa(estado);
  if (causa.empty()) return {};
  std::string linea = "COM" + std::to_string(numero);
  if (!estado.Dispositivo.empty()) linea += " (" + estado.Dispositivo + ")";
  return linea + ": " + causa;
}

std::string Con_Causa_Puerto(const std::string& aviso, int numero, const Estado_Serie& estado) {
  const std::string linea = Linea_Causa_Puerto(numero, estado);
  return linea.empty() ? aviso : aviso + "\n" + linea;
}

std::string Con_Causa_Conexion(const std::string& aviso) {
  // With no connection or no port object, the notice is returned as it is.
  if (!Conexion || !Conexion->Puerto) return aviso;
  return Con_Causa_Puerto(aviso, Conexion->Puerto->Numero_Puerto, Conexion->Puerto->Ultimo_Fallo());
}
