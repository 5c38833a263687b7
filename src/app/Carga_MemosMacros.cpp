#include <QPushButton>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "Beta2.h"
#include "Carga_Medidor.h"
#include "Carpetas.h"
#include "Comprobaciones_Medidor.h"
#include "Conexion.h"
#include "Datalogs_interfaz.h"
#include "Dialogos.h"
#include "Fichero_memosmacros.h"
#include "Globales.h"
#include "Guardar_Documentos.h"
#include "Operacion_Medidor.h"
#include "Planes.h"
#include "Reloj.h"
#include "Textos_Memos.h"
#include "Textos_Principal.h"
#include "Ventana_MemosMacros.h"

namespace {

constexpr int Pausa_Fichero_Ms = 100;
constexpr int Pausa_Antes_Planes_Ms = 500;
// The connection failure of the search is this fixed text in every language.
const char* const Texto_Sin_Conexion_Busqueda =
    "Connection cannot be made.  Please ensure the meter is ON and correctly connected to your PC";
const char* const Texto_Otra_Edicion = "Wrong model";

void Aviso_Caja(const std::string& texto) {
  Dialogos_Programa().Caja_Mensaje(texto, "", Botones_Dialogo::Aceptar, Icono_Dialogo::Aviso);
}

std::string Campo(const char* campo, size_t ancho) { return std::string(campo, strnlen(campo, ancho)); }

// The staging file of one upload: a new private file in the data folder, never one found in
// place, removed on every way out.
class Fichero_Preparacion {
 public:
  // False when the file could not be made or written whole (it is gone again then).
  bool Escribir(const std::string& bytes) {
    const int fd = Crear_Temporal_Unico(Carpeta_Datos() + "MemosMacros.", ruta_);
    if (fd < 0) return false;
    const bool escrito = Escribir_Todo(fd, bytes);
    return ::close(fd) == 0 && escrito;
  }
  const std::string& Ruta() const { return ruta_; }
  ~Fichero_Preparacion() {
    if (!ruta_.empty()) std::remove(ruta_.c_str());
  }

 private:
  std::string ruta_;
};

// Every slot free and blank, then the window's memories and macros from slot 0.
void Empaquetar_Para_Carga(TVentana_MemosMacros& v) {
  TDatalogs_memos& memos = *v.Interfaz->Memos;
  std::memset(memos.Imagen_Memorias, 0xFF, sizeof memos.Imagen_Memorias);
  std::memset(memos.Imagen_Macros, 0xFF, sizeof memos.Imagen_Macros);
  Empaquetar_MemosMacros(v);
}

// The plan store's date, time and model from the window's header; firmware and unique id stay.
void Poner_Cabecera_Carga(TVentana_MemosMacros& v) {
  Tipo_Identidad& identidad = v.Interfaz->Planes->Identidad;
  Poner_Identidad(identidad, v.Textos_Cabecera[0], v.Textos_Cabecera[1], v.Textos_Cabecera[2],
                  Campo(identidad.Firmware, sizeof identidad.Firmware - 1),
                  Campo(identidad.Identificador, sizeof identidad.Identificador - 1));
}

// The whole set as a memories-and-macros file: head with the plans, tables, memories, macros.
std::string Bytes_Conjunto(const TDatalogs_interfaz& datos) {
  const std::vector<uint8_t> cabecera = datos.Planes->Bytes_Planes_MemosMacros(1);
  if (cabecera.empty()) return {};
  return std::string(cabecera.begin(), cabecera.end()) + datos.Memos->Parte_Tablas() +
         datos.Memos->Parte_Memorias() + datos.Memos->Parte_Macros();
}

// The set read back from the staging file into the window's stores: 0 read, -2 a set of another
// edition than the connected meter's, -1 a file that does not read as a whole set.
int Leer_Conjunto(TDatalogs_interfaz& datos, const std::string& ruta) {
  Fichero_Leido fichero(ruta, Tam_Maximo_Fichero_MemosMacros);
  if (!fichero) return -1;
  const int cabecera =
      datos.Planes->Abrir_Fichero_MemosMacros(fichero.Flujo(), 1, Identificacion_Medidor);
  if (cabecera < 0) return cabecera;
  TDatalogs_memos& memos = *datos.Memos;
  if (memos.Leer_Tablas_Fichero(fichero.Flujo()) < 0 ||
      memos.Leer_Memorias_Fichero(fichero.Flujo()) < 0)
    return -1;
  memos.Leer_Macros_Fichero(fichero.Flujo());
  return 0;
}

// The upload files, each followed by the meter's pause: 0 when one could not be written, else
// the number of plan files (1 or 2).
int Escribir_Ficheros_Carga(TDatalogs_interfaz& datos) {
  const int ficheros = datos.Exportar_Planes_TMP();
  Pausar(Pausa_Fichero_Ms);
  bool escritos = ficheros != 0;
  for (bool (TDatalogs_interfaz::*guardar)() :
       {&TDatalogs_interfaz::Guardar_Tabla_TMP, &TDatalogs_interfaz::Guardar_Memos_TMP,
        &TDatalogs_interfaz::Guardar_Macros_TMP}) {
    if (escritos) escritos = (datos.*guardar)();
    Pausar(Pausa_Fichero_Ms);
  }
  return escritos ? ficheros : 0;
}

}  // namespace

void BotonCargarClick(TVentanaPrincipal& principal, TVentana_MemosMacros& v) {
  // Started during another meter operation it does nothing, not even its notices.
  if (Operacion_Medidor::En_Curso()) return;
  if (v.Num_Memorias <= 0) return ShowMessage(Textos_Memos.Sin_Memorias);
  Carga_En_Curso carga(v);
  // Declared before the operation, so the file goes after the ending has left the meter.
  Fichero_Preparacion preparacion;
  Operacion_Medidor operacion;
  if (!operacion.Obtenida()) return;

  TDatalogs_interfaz& datos = *v.Interfaz;
  // A window opened from a download shares its plans with the download: the header written
  // below and the read-back belong to this set only.
  if (datos.Planes.use_count() > 1) datos.Planes = std::make_shared<TDatalogs_planes>(*datos.Planes);
  Empaquetar_Para_Carga(v);
  Poner_Cabecera_Carga(v);
  const std::string conjunto = Bytes_Conjunto(datos);
  if (conjunto.empty() || !preparacion.Escribir(conjunto)) {
    operacion.Terminar();
    return Aviso_Caja(Texto_Acceso_Denegado);
  }

  // An identity that cannot be read could not tell a set of another edition: no set goes in then.
  if (!operacion.Conectar(NumPuerto,
                          {.Busqueda = Variante_Busqueda{.Aviso = Aviso_Busqueda::Caja_Aviso,
                                                         .Texto_Aviso = Texto_Sin_Conexion_Busqueda},
                           .Version = Version_Firmware,
                           .Comprobar = Acceso_Medidor::Comprobacion::Identidad,
                           .Aviso = Mensajes_Memos[Msg_Sin_Conexion]}))
    return;
  Identificacion_Medidor = operacion.Identificacion();

  switch (Leer_Conjunto(datos, preparacion.Ruta())) {
    case -2:
      operacion.Terminar();
      return ShowMessage(Texto_Otra_Edicion);
    case -1:
      operacion.Terminar();
      return ShowMessage(Mensajes_Memos[Msg_Fichero_Ilegible]);
    default: break;
  }

  if (Dialogos_Programa().Caja_Mensaje(Mensajes_Memos[Msg_Aviso_Actualizacion], "Aviso",
                                       Botones_Dialogo::Si_No,
                                       Icono_Dialogo::Aviso) != Respuesta_Dialogo::Si)
    return;

  const int ficheros = Escribir_Ficheros_Carga(datos);
  if (ficheros == 0) {
    // Nothing is sent from upload files that do not hold this set.
    operacion.Terminar();
    return Aviso_Caja(Texto_Acceso_Denegado);
  }
  if (!Conectado) return;

  const int zona = datos.Leer_Zona_Planes();
  if (zona < 0) {
    operacion.Terminar();
    return Aviso_Caja(Mensajes_Memos[Msg_Sin_Conexion]);
  }
  Zona_Medidor = zona;
  if (zona != int(datos.Planes->Zona)) {
    operacion.Terminar();
    return Aviso_Caja(Mensajes_Memos[Msg_Zona_Distinta]);
  }
  Version_Firmware = Conexion->Leer_Version();
  if (!Version_Firmware.empty()) Conexion->Version_Medidor = Version_Firmware;
  if (Identificacion_Medidor.find("Q7X") != std::string::npos &&
      Firmware_Antiguo_Para_Carga(Version_Firmware)) {
    operacion.Terminar();
    return ShowMessage(Textos_Memos.Firmware);
  }
  if (!operacion.Alimentacion_Externa(Mensajes_Memos[Msg_Alimentacion_Externa], Icono_Dialogo::Aviso))
    return;
  if (!Conectado) {
    operacion.Terminar();
    return Aviso_Caja(Mensajes_Memos[Msg_Sin_Conexion]);
  }

  // Plans first: a later failure leaves the new plans with the old memories, table or macros.
  // The upload files stay after a failure.
  auto fallo = [&operacion](const char* texto) {
    operacion.Terminar();
    ShowMessage(texto);
  };
  Pausar(Pausa_Antes_Planes_Ms);
  if (!Cargar_Planes_Temporales(ficheros)) return fallo("KO planes");
  principal.activateWindow();
  if (!Subir_Temporal("Memos.TMP", [&](std::FILE* f) { return datos.Cargar_Memorias(f); }))
    return fallo("KO memos");
  if (!Subir_Temporal("Tabla.TMP", [&](std::FILE* f) { return datos.Cargar_Tabla(f); }))
    return fallo("KO tabla");
  if (!Subir_Temporal("Macros.TMP", [&](std::FILE* f) { return datos.Cargar_Macros(f); }))
    return fallo("KO macros");

  for (const char* fichero : {"Planes.TMP", "Memos.TMP", "Macros.TMP", "Tabla.TMP"})
    std::remove((Carpeta_Datos() + fichero).c_str());
  ResetEquipo();
  operacion.Terminar();
  ShowMessage(Mensajes_Memos[Msg_Carga_Correcta]);
}

void Conectar_Carga(TVentanaPrincipal& principal, TVentana_MemosMacros& ventana) {
  QObject::connect(ventana.BotonCargar, &QPushButton::clicked, &ventana,
                   [p = &principal, v = &ventana] { BotonCargarClick(*p, *v); });
  ventana.BotonCargar->show();
}
