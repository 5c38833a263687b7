#include "Backup.h"

#include <QDateTime>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "Beta2.h"
#include "Carpetas.h"
#include "Causa_Puerto.h"
#include "Comprobaciones_Medidor.h"
#include "Conexion.h"
#include "Datalogs_interfaz.h"
#include "Dialogos.h"
#include "Fichero_backup.h"
#include "Globales.h"
#include "Operacion_Medidor.h"
#include "Planes.h"
#include "Progreso.h"
#include "Subida_Bloques.h"
#include "Textos_Pantalla.h"
#include "Textos_Principal.h"

namespace {


// ---- making a backup ----

// What step 4 reads again from the connected meter, each read checked.
struct Lectura_Backup {
  std::string Version;
  std::string Identificador;
};

bool Leer_Para_Backup(TDatalogs_interfaz& datos, bool releer_identidad, Lectura_Backup& lectura) {
  if (releer_identidad) {
    Identificacion_Medidor = Conexion->Leer_Identificacion();
    if (Identificacion_Medidor.empty()) return false;
  }
  lectura.Version = Conexion->Leer_Version();
  if (lectura.Version.empty()) return false;
  lectura.Identificador = Conexion->Leer_Identificador();
  if (lectura.Identificador.empty()) return false;
  return datos.Descargar_Tabla_Memorias() >= 0 && datos.Descargar_Tabla_Macros() >= 0 &&
         datos.Descargar_Imagen_Memorias() && datos.Descargar_Macros();
}

// The ending once more, after the meter was left: the file is chosen with the interface on.
void Final_Operacion() {
  Cursor_Espera(false);
  Progreso(Ventana_Transferencia::Progreso).Cerrar();
  Cambiar_Estado_Menu(true);
  Operacion_En_Curso = false;
}

// Reads the meter into the window's download facade and leaves it. False when the search found
// no meter or a read failed (its notice shown); nothing is to be written then.
bool Leer_Medidor_Para_Backup(TVentanaPrincipal& ventana, Lectura_Backup& lectura) {
  Operacion_Medidor operacion;
  if (!operacion.Obtenida()) return false;
  if (!operacion.Conectar(NumPuerto,
                          {.Busqueda = Variante_Busqueda{}, .Version = Version_Firmware}))
    return false;
  const Resultado_Busqueda busqueda = operacion.Busqueda();
  if (busqueda == Resultado_Busqueda::Puerto_Guardado) Cursor_Espera(false);
  if (!ventana.CargarDatosMedidor()) return false;
  // A backup holds nothing it could not read: a failed read gives no file at all.
  if (!Leer_Para_Backup(*ventana.Interfaz, busqueda == Resultado_Busqueda::Puerto_Guardado,
                        lectura)) {
    ShowMessage(Con_Causa_Conexion(Texto_Error_Conexion));
    return false;
  }
  operacion.Terminar();
  return true;
}

void Poner_Identidad_Backup(TDatalogs_interfaz& datos, const Lectura_Backup& lectura) {
  const QDateTime ahora = QDateTime::currentDateTime();
  datos.Poner_Cabecera(3, ahora.toString(QStringLiteral("dd/MM/yyyy")).toStdString(),
                       ahora.toString(QStringLiteral("hh:mm")).toStdString(),
                       Identificacion_Medidor, lectura.Version, lectura.Identificador);
}

// Whether the chosen file may be written: an existing file asks first, unless it is the one the
// active document window shows.
bool Sobrescribir_Aceptado(TVentanaPrincipal& ventana, const std::string& ruta) {
  std::error_code e;
  if (!std::filesystem::exists(ruta, e)) return true;
  const QMdiSubWindow* activa = ventana.Area_Documentos->activeSubWindow();
  if (activa && activa->widget() && activa->widget()->windowTitle() == Ruta_A_Pantalla(ruta))
    return true;
  return Dialogos_Programa().Caja_Mensaje(Texto_Sobrescribir, "Info", Botones_Dialogo::Si_No,
                                          Icono_Dialogo::Informacion) == Respuesta_Dialogo::Si;
}

// The head with the plan-file magic, then the tables, memories and macros parts, written whole:
// a backup that fails leaves the file that was there before.
bool Escribir_Backup(TDatalogs_interfaz& datos, const std::string& ruta) {
  return datos.Guardar_MemosMacros(ruta, 0, TDatalogs_interfaz::Partes_MemosMacros::Memorias_Y_Macros) == 1;
}

// ---- loading a backup ----

// The staging files of the four uploads, as step 8 wrote them.
struct Temporales {
  int Planes = 0;  // files of the plan set: 1 or 2; 0 when it could not be written
  bool Tabla = false;
  bool Memos = false;
  bool Macros = false;
};

Temporales Escribir_Temporales(TDatalogs_interfaz& datos) {
  Temporales t;
  t.Planes = datos.Exportar_Planes_TMP();
  t.Tabla = datos.Guardar_Tabla_TMP();
  t.Memos = datos.Guardar_Memos_TMP();
  t.Macros = datos.Guardar_Macros_TMP();
  return t;
}

// "Planes2.TMP" stays: only the first plan file and the other three go.
void Borrar_Temporales() {
  std::error_code e;
  for (const char* nombre : {"Planes.TMP", "Memos.TMP", "Macros.TMP", "Tabla.TMP"})
    std::filesystem::remove(Carpeta_Datos() + nombre, e);
}

// One upload from its staging file, opened for reading and closed after it.
bool Subir_Temporal(const char* nombre, bool (TDatalogs_interfaz::*cargar)(std::FILE*),
                    TDatalogs_interfaz& datos) {
  Fichero_Leido f(Carpeta_Datos() + nombre, Max_Bytes_Temporal);
  return f && (datos.*cargar)(f.Flujo());
}

// The four uploads in order; the first that fails shows its notice and stops the rest. A staging
// file that could not be written stops everything before any byte is sent, so that an old
// staging file is never uploaded in its place.
bool Subir_Backup(TDatalogs_interfaz& datos, const Temporales& t) {
  const char* sin_temporal = t.Planes == 0 ? "KO planes"
                             : !t.Memos    ? "KO memos"
                             : !t.Tabla    ? "KO tabla"
                             : !t.Macros   ? "KO macros"
                                           : nullptr;
  if (sin_temporal) {
    ShowMessage(sin_temporal);
    return false;
  }
  if (!Cargar_Planes_Temporales(t.Planes)) {
    ShowMessage("KO planes");
    return false;
  }
  if (!Subir_Temporal("Memos.TMP", &TDatalogs_interfaz::Cargar_Memorias, datos)) {
    ShowMessage("KO memos");
    return false;
  }
  if (!Subir_Temporal("Tabla.TMP", &TDatalogs_interfaz::Cargar_Tabla, datos)) {
    ShowMessage("KO tabla");
    return false;
  }
  if (!Subir_Temporal("Macros.TMP", &TDatalogs_interfaz::Cargar_Macros, datos)) {
    ShowMessage("KO macros");
    return false;
  }
  return true;
}

void Aviso_Con_Icono(const std::string& texto) {
  Dialogos_Programa().Caja_Mensaje(texto, "", Botones_Dialogo::Aceptar, Icono_Dialogo::Aviso);
}

// The decimal number of s[desde, hasta); false when that is empty or not all digits.
bool Leer_Numero(const std::string& s, size_t desde, size_t hasta, int& n) {
  if (desde >= hasta || hasta > s.size() || hasta - desde > 9) return false;
  n = 0;
  for (size_t i = desde; i < hasta; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    n = n * 10 + (s[i] - '0');
  }
  return true;
}

}  // namespace

bool Firmware_Rechazado(const std::string& identificacion, const std::string& version, int zona) {
  if (identificacion.find("Q7X") == std::string::npos) return false;
  // major "." two-digit minor "." build
  const size_t punto = version.find('.');
  int mayor = 0, menor = 0, compilacion = 0;
  if (punto == std::string::npos || !Leer_Numero(version, 0, punto, mayor) ||
      !Leer_Numero(version, punto + 1, punto + 3, menor) || version.size() <= punto + 3 ||
      version[punto + 3] != '.' || !Leer_Numero(version, punto + 4, version.size(), compilacion))
    return true;
  const bool regla_1 = mayor <= 1 && (menor < 50 || (menor <= 51 && compilacion < 10));
  const bool regla_2 = zona == 0 && menor < 11 && mayor < 2;
  return regla_1 || regla_2;
}

void Hacer_Backup_Medidor(TVentanaPrincipal& ventana) {
  for (;;) {
    Lectura_Backup lectura;
    if (!Leer_Medidor_Para_Backup(ventana, lectura)) return;
    TDatalogs_interfaz& datos = *ventana.Interfaz;
    Poner_Identidad_Backup(datos, lectura);

    const std::string ruta = Dialogos_Programa().Guardar_Fichero(ventana.SaveDialog4);
    if (ruta.empty()) {
      Final_Operacion();
      return;
    }
    // A No, or a file that could not be written, starts again with a new reading of the meter.
    if (!Sobrescribir_Aceptado(ventana, ruta)) continue;
    if (!Escribir_Backup(datos, ruta)) {
      Aviso_Con_Icono(Texto_Acceso_Denegado);
      continue;
    }
    ShowMessage(Texto_Archivo_Guardado);
    Final_Operacion();
    return;
  }
}

void Cargar_Backup_Medidor(TVentanaPrincipal& ventana) {
  Operacion_Medidor operacion;
  if (!operacion.Obtenida()) return;
  // Without the meter's identity the file's model cannot be checked: nothing is loaded.
  if (!operacion.Conectar(
          NumPuerto, {.Busqueda = Variante_Busqueda{.Aviso = Aviso_Busqueda::Caja_Aviso},
                      .Version = Version_Firmware,
                      .Comprobar = Acceso_Medidor::Comprobacion::Identidad,
                      .Aviso = Texto_Error_Conexion}))
    return;
  Identificacion_Medidor = operacion.Identificacion();
  // The meter stays connected with the interface on while the file is chosen and read.
  Cursor_Espera(false);
  Cambiar_Estado_Menu(true);
  Operacion_En_Curso = false;

  const std::string ruta = Dialogos_Programa().Abrir_Fichero(ventana.OpenDialog1);
  if (ruta.empty()) return;

  // The auxiliary facade keeps the backup after the load.
  if (!ventana.Interfaz_Auxiliar) ventana.Interfaz_Auxiliar = std::make_unique<TDatalogs_interfaz>();
  TDatalogs_interfaz& datos = *ventana.Interfaz_Auxiliar;
  switch (Leer_Fichero_Backup(*datos.Planes, *datos.Memos, ruta, Identificacion_Medidor)) {
    case Backup_Otro_Modelo: ShowMessage(Texto_Modelo_Incorrecto); return;
    case Backup_Ilegible: ShowMessage(Texto_Fichero_Corrupto); return;
    default: break;
  }

  if (Dialogos_Programa().Caja_Mensaje(Texto_Guardar_Antes, "Aviso", Botones_Dialogo::Si_No,
                                       Icono_Dialogo::Aviso) != Respuesta_Dialogo::Si)
    return;

  const Temporales temporales = Escribir_Temporales(datos);
  if (!Conectado) return;

  Zona_Medidor = datos.Leer_Zona_Planes();
  if (Zona_Medidor != int(datos.Planes->Zona)) {
    Aviso_Con_Icono(Texto_Zona_Distinta);
    return;
  }

  Version_Firmware = Conexion->Leer_Version();
  if (Firmware_Rechazado(Identificacion_Medidor, Version_Firmware, Zona_Medidor)) {
    ShowMessage(Texto_Actualizar_Firmware);
    return;
  }

  if (!operacion.Alimentacion_Externa(Texto_Alimentacion_Externa, Icono_Dialogo::Aviso)) return;

  bool cargado = false;
  if (!Conectado)
    Aviso_Con_Icono(Texto_Sin_Conexion);
  else
    cargado = Subir_Backup(datos, temporales);
  Borrar_Temporales();
  if (!cargado) return;
  ResetEquipo();
  // The meter is left before the notice: an end of the program asked for during the load comes
  // now, without waiting for the box.
  operacion.Terminar();
  ShowMessage(Texto_Carga_Correcta);
}
