/*
 * Downloads and uploads the meter's user profiles. They sit in bank Banco_Configuracion_Perfiles,
 * one area of Tam_Area_Perfil bytes per profile, starting at Direccion_Perfiles. Descargar reads
 * each area in short pieces and decodes it into Perfil. Cargar builds one record per profile with
 * Registro_Perfil and Cerrar_Registro, then hands them to Enviar_Registros_Configuracion, which
 * writes them in order and pauses after each. Both drive the progress window one step per profile
 * and close it whether they succeed or fail.
 */
#include "Perfiles.h"

#include <cstring>

#include "Conexion.h"
#include "Eventos.h"
#include "Idioma.h"
#include "Operacion_Medidor.h"
#include "Progreso.h"
#include "Reloj.h"

// Set in the current language by each TPerfiles constructor; they give the progress window its
// title and text.
std::string Texto_Cargar_Perfiles;
std::string Texto_Descargar_Perfiles;

namespace {

// Bank 0x42 is read with the short request in pieces of 18 bytes whose first two are dropped.
constexpr uint16_t Tam_Lectura = 18;
constexpr uint16_t Tam_Util_Lectura = 16;
// Where the meter keeps a profile's fields in its area.
constexpr int Area_Longitud = 3;
constexpr int Area_Version = 5;
constexpr int Area_Nombre = 6;
constexpr int Area_Valores = 14;
// Words decoded from the area. The words from here up to Palabras_Borradas_Hasta are zeroed, so
// nothing from an earlier download stays.
constexpr int Palabras_Area = (Tam_Area_Perfil - Area_Valores) / 2;  // 121
constexpr int Palabras_Borradas_Hasta = 250;

void Iniciar_Progreso(const std::string& texto) {
  Progreso(Ventana_Transferencia::Progreso)
      .Iniciar({.Titulo = texto + "...",
                .Texto = texto,
                .Maximo = Num_Perfiles,
                .Cancelable = false,
                .Anclaje = Anclaje_Progreso::Editor_Limites});
}

}  // namespace

TPerfiles::TPerfiles() {
  Texto_Cargar_Perfiles = Texto_Idioma("Cargar perfiles al medidor", "Load profiles to the meter");
  Texto_Descargar_Perfiles =
      Texto_Idioma("Descargar perfiles del medidor", "Download profiles from the meter");
}

TPerfiles* TPerfiles::Descargar() {
  Progreso_Transferencia& progreso = Progreso(Ventana_Transferencia::Progreso);
  Iniciar_Progreso(Texto_Descargar_Perfiles);
  for (int n = 0; n < Num_Perfiles; ++n) {
    uint8_t area[Tam_Area_Perfil] = {};
    for (int k = 0; k < Tam_Area_Perfil / Tam_Util_Lectura; ++k) {
      uint8_t lectura[Tam_Lectura];
      // Each read starts 2 bytes early and drops its first two bytes. For example, for profile 0
      // and k = 0 it reads 18 bytes from Direccion_Perfiles - 2 and keeps the 16 that start at
      // Direccion_Perfiles.
      const uint16_t direccion =
          uint16_t(Direccion_Perfiles + Tam_Area_Perfil * n + Tam_Util_Lectura * k - 2);
      if (!Conexion ||
          !Conexion->Leer_Memoria(direccion, lectura, Banco_Configuracion_Perfiles, Tam_Lectura)) {
        // A failed read stops the download: the profiles before n already hold the new data, while
        // Perfil[n] still holds the old.
        progreso.Cerrar();
        return nullptr;
      }
      std::memcpy(&area[Tam_Util_Lectura * k], &lectura[2], Tam_Util_Lectura);
    }
    Tperfil& p = Perfil[n];
    p.Longitud = area[Area_Longitud];
    p.Version = area[Area_Version];
    const char* nombre = reinterpret_cast<const char*>(&area[Area_Nombre]);
    // The name is at most 8 bytes and ends at the first zero byte.
    p.Nombre.assign(nombre, strnlen(nombre, 8));
    for (int w = 0; w < Palabras_Area; ++w)
      p.Valores[w] = uint16_t(area[Area_Valores + 2 * w] | (area[Area_Valores + 2 * w + 1] << 8));
    for (int w = Palabras_Area; w < Palabras_Borradas_Hasta; ++w) p.Valores[w] = 0;
    progreso.Avanzar(n + 1);
  }
  progreso.Avanzar(Num_Perfiles);
  progreso.Cerrar();
  return this;
}

std::vector<uint8_t> TPerfiles::Registro_Perfil(const Tperfil& perfil, uint8_t version) {
  const int t = perfil.Longitud;
  // A length over Max_Longitud_Perfil gives an empty record, which Enviar_Registros_Configuracion
  // refuses.
  if (t > Max_Longitud_Perfil) return {};
  // The length byte counts the whole record: 4 header bytes, 8 name bytes, t data bytes, then 0xCA
  // and the XOR. So t = 20 gives 34.
  std::vector<uint8_t> r = {0xBA, uint8_t(t + 14), 0, version};
  for (size_t i = 0; i < 8; ++i) r.push_back(i < perfil.Nombre.size() ? uint8_t(perfil.Nombre[i]) : 0);
  for (int i = 0; i < t; ++i) {
    const uint16_t palabra = perfil.Valores[i / 2];
    // An even i takes a word's low byte and an odd i its high byte, so an odd t sends only the low
    // byte of the last word.
    r.push_back(uint8_t(i % 2 ? palabra >> 8 : palabra));
  }
  Cerrar_Registro(r);
  return r;
}

bool TPerfiles::Cargar(const Tperfil (&imagen)[Num_Perfiles]) {
  Iniciar_Progreso(Texto_Cargar_Perfiles);
  std::vector<Registro_Configuracion> registros;
  for (int n = 0; n < Num_Perfiles; ++n)
    registros.push_back({uint16_t(Direccion_Perfiles + Tam_Area_Perfil * n),
                         Registro_Perfil(imagen[n], Perfil[n].Version)});
  return Enviar_Registros_Configuracion(Progreso(Ventana_Transferencia::Progreso), registros,
                                        Num_Perfiles);
}

void Cerrar_Registro(std::vector<uint8_t>& registro) {
  registro.push_back(0xCA);
  uint8_t x = 0;
  // The XOR covers every byte from 0xBA through 0xCA, so the XOR of the whole closed record is 0.
  for (uint8_t b : registro) x ^= b;
  registro.push_back(x);
}

bool Enviar_Registros_Configuracion(Progreso_Transferencia& progreso,
                                    const std::vector<Registro_Configuracion>& registros,
                                    int maximo_barra) {
  Procesar_Eventos();
  for (size_t n = 0; n < registros.size(); ++n) {
    const std::vector<uint8_t>& registro = registros[n].bytes;
    // A record plus 7 more bytes must fit Max_Trama_Registro. The first failure stops the upload,
    // and the records sent before it are already in the meter.
    if (registro.empty() || registro.size() + 7 > Max_Trama_Registro || !Conexion ||
        !Conexion->Enviar_Registro_Configuracion(registros[n].direccion, registro.data(),
                                                 registro.size())) {
      progreso.Cerrar();
      return false;
    }
    progreso.Avanzar(int(n) + 1);
    // The meter does not answer a record: it gets the time to store it before the next one. Once
    // the last is in, the program's end need not wait any longer.
    Pausa_Medidor(Pausa_Registro_Ms, n + 1 == registros.size());
  }
  progreso.Avanzar(maximo_barra);
  progreso.Cerrar();
  // The final pause also ends early once the program's end is waiting.
  Pausa_Medidor(Pausa_Final_Ms, true);
  return true;
}
