#include "Planes_Online.h"

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "Beta2.h"
#include "Carpetas.h"
#include "Ficheros_Ausentes.h"
#include "Causa_Puerto.h"
#include "Comprobaciones_Medidor.h"
#include "Conexion.h"
#include "Datalogs_interfaz.h"
#include "Dialogos.h"
#include "Eventos.h"
#include "Formato_Planes.h"
#include "Globales.h"
#include "Operacion_Medidor.h"
#include "Planes.h"
#include "Progreso.h"
#include "Reloj.h"
#include "Subida_Bloques.h"
#include "Textos_Principal.h"
#include "Txmlrpcclient.h"
#include "Actualizaciones.h"

namespace {

constexpr uint16_t Bit_Plan_Satelite = 0x02;
constexpr uint16_t Bit_Plan_Terrestre_1 = 0x01;
constexpr int Pausa_Memorias_Ms = 100;
// The longest single stream TPlanes takes: split over both areas, each part (with the byte the
// reader adds at the end) within one area.
constexpr size_t Max_Bytes_Planes = Tam_Primera_Parte + Max_Imagen_Area - 1;

const char* const Nombres_Planes_Incluidos[] = {"Europa", "Asia", "USA", "Rusia", "Australia"};

bool Leer_Numero(const std::string& texto, size_t& i, size_t minimo, size_t maximo, int& valor) {
  size_t n = 0;
  valor = 0;
  while (i < texto.size() && n < maximo && texto[i] >= '0' && texto[i] <= '9') {
    valor = valor * 10 + (texto[i] - '0');
    ++i;
    ++n;
  }
  return n >= minimo;
}

void Aviso_Caja(const std::string& texto) {
  Dialogos_Programa().Caja_Mensaje(texto, "", Botones_Dialogo::Aceptar, Icono_Dialogo::Aviso);
}

void Aviso_Sin_Internet() {
  Dialogos_Programa().Caja_Mensaje(Texto_Sin_Internet, "Info", Botones_Dialogo::Aceptar,
                                   Icono_Dialogo::Informacion);
}

std::string Ruta_Datos(const char* nombre) { return Carpeta_Datos() + nombre; }

}  // namespace

std::optional<bool> Firmware_Antiguo_Para_Planes(const std::string& version) {
  size_t i = 0;
  int mayor = 0, menor = 0, compilacion = 0;
  if (!Leer_Numero(version, i, 1, 9, mayor)) return std::nullopt;
  if (i >= version.size() || version[i++] != '.') return std::nullopt;
  if (!Leer_Numero(version, i, 2, 2, menor)) return std::nullopt;
  if (i < version.size()) {
    if (version[i++] != '.' || !Leer_Numero(version, i, 1, 9, compilacion)) return std::nullopt;
    if (i != version.size()) return std::nullopt;
  }
  return menor < 11 && mayor < 2;
}

bool Imagen_Planes_Valida(const std::string& imagen, int zona) {
  if (imagen.size() < Tam_Cabecera_Planes || imagen.size() > Max_Bytes_Planes) return false;
  const auto* bytes = reinterpret_cast<const uint8_t*>(imagen.data());
  const Cabecera_Planes cabecera = Cabecera_De_Bytes(bytes);
  return cabecera.Num_Planes >= 1 && cabecera.Num_Planes <= TDatalogs_planes::Planes_Imagen &&
         Tam_Cabecera_Planes + Tam_Plan * cabecera.Num_Planes <= imagen.size() &&
         int(cabecera.Zona) == zona;
}

std::string Fichero_Planes_Incluidos(int zona) {
  if (zona < 0 || zona > 4) return {};
  return Fichero_Programa("Backup_Planes/Backup_Planes_" + std::string(Nombres_Planes_Incluidos[zona]) + ".TMP");
}

Resultado_Descarga_Planes Descargar_Planes_Servicio(int codigo, int zona) {
  Progreso_Transferencia& progreso = Progreso(Ventana_Transferencia::Progreso);
  progreso.Iniciar({.Titulo = Texto_Descargando_Planes + "...",
                    .Texto = Texto_Descargando_Planes,
                    .Maximo = int(Tam_Imagen),
                    .Cancelable = false});
  Procesar_Eventos();
  std::string datos;
  try {
    TXMLRPCClient XML_Planes;
    if (!Configurar_Cliente_Servicio(XML_Planes)) throw EXMLRPC("no update service");
    XML_Planes.MethodName = "funciones.DescargarVersion";
    TFunction peticion;
    peticion.AddParam(codigo);
    datos = XML_Planes.Execute(&peticion)->GetStruct().GetBase64String("Datos");
  } catch (const std::exception&) {
    progreso.Cerrar();
    return Resultado_Descarga_Planes::Sin_Servicio;
  }
  // A plan set that could not be what the meter takes never reaches the file or the meter.
  if (!Imagen_Planes_Valida(datos, zona)) {
    progreso.Cerrar();
    return Resultado_Descarga_Planes::Imagen_Invalida;
  }
  const bool escrito = Reemplazar_Fichero(Ruta_Datos(Fichero_Planes_Servicio), datos, Modo_Fichero::Privado);
  progreso.Avanzar(int(datos.size()));
  progreso.Cerrar();
  return escrito ? Resultado_Descarga_Planes::Correcta : Resultado_Descarga_Planes::Sin_Servicio;
}

bool Subir_Fichero_Planes(const std::string& ruta, int zona) {
  // The bytes checked are the bytes sent.
  Fichero_Leido fichero(ruta);
  if (!fichero || !Imagen_Planes_Valida(fichero.Bytes(), zona)) return false;
  TPlanes planes;
  return planes.Cargar(fichero.Flujo(), nullptr);
}

bool Memorias_A_Modo_Frecuencia(TDatalogs_interfaz& datos) {
  Num_Planes_Terrestres_0 = 0;
  Num_Planes_Terrestres_1 = 0;
  int num_planes = 0;
  if (const std::vector<std::string>* nombres = datos.Lista_Planes(num_planes)) {
    for (int p = 1; p <= num_planes; ++p) {
      uint16_t canales = 0, indicadores = 0;
      uint8_t numero = 0, reservado[2] = {};
      std::string nombre = (*nombres)[size_t(p - 1)];
      uint32_t direccion = 0;
      datos.Datos_Plan(p, canales, indicadores, numero, reservado, nombre, direccion);
      if (indicadores & Bit_Plan_Satelite) continue;
      if (indicadores & Bit_Plan_Terrestre_1)
        ++Num_Planes_Terrestres_1;
      else
        ++Num_Planes_Terrestres_0;
    }
  }
  // A download cut short would send the meter half of its memories back over the other half.
  if (!datos.Descargar_Memorias()) {
    ShowMessage(Con_Causa_Conexion(Texto_Error_Conexion));
    return false;
  }
  const bool tabla = datos.Guardar_Tabla_TMP();
  Pausar(Pausa_Memorias_Ms);
  const bool memos = datos.Guardar_Memos_TMP();
  Pausar(Pausa_Memorias_Ms);
  const bool macros = datos.Guardar_Macros_TMP();
  Pausar(Pausa_Memorias_Ms);

  auto fallo = [](const char* texto, const char* fichero) {
    ShowMessage(texto);
    if (fichero) {
      Progreso(Ventana_Transferencia::Progreso).Cerrar();
      std::remove(Ruta_Datos(fichero).c_str());
    }
    return false;
  };
  if (!memos || !Subir_Temporal("Memos.TMP", [&](std::FILE* f) { return datos.Cargar_Memorias(f); }))
    return fallo("KO memos", "Memos.TMP");
  if (!tabla || !Subir_Temporal("Tabla.TMP", [&](std::FILE* f) { return datos.Cargar_Tabla(f); }))
    return fallo("KO tabla", "Tabla.TMP");
  if (!macros || !Subir_Temporal("Macros.TMP", [&](std::FILE* f) { return datos.Cargar_Macros(f); }))
    return fallo("KO macros", nullptr);
  for (const char* fichero : {"Memos.TMP", "Macros.TMP", "Tabla.TMP"})
    std::remove(Ruta_Datos(fichero).c_str());
  return true;
}

void Actualizar_Planes_Canales(TVentanaPrincipal& ventana) {
  (void)ventana;
  // Started during another meter operation it does nothing, not even its notices.
  if (Operacion_Medidor::En_Curso()) return;
  const int zona = Zona_Medidor;
  if (zona == 0) {
    // A version that does not read as one cannot pass the gate either.
    const std::optional<bool> antiguo = Firmware_Antiguo_Para_Planes(Version_Firmware);
    if (!antiguo || *antiguo) {
      ShowMessage(Texto_Actualizar_Firmware);
      return;
    }
  }
  std::string aviso;
  {
    Operacion_Medidor operacion;
    if (!operacion.Obtenida() || !operacion.Conectar(NumPuerto, {.Version = Version_Firmware}))
      return;
    if (!operacion.Alimentacion_Externa(Texto_Alimentacion_Externa)) return;
    switch (Descargar_Planes_Servicio(Codigo_Planes_Base + zona, zona)) {
      case Resultado_Descarga_Planes::Sin_Servicio:
        operacion.Terminar();
        Aviso_Sin_Internet();
        return;
      case Resultado_Descarga_Planes::Imagen_Invalida:
        aviso = Texto_Fallo_Planes;
        break;
      case Resultado_Descarga_Planes::Correcta:
        if (Subir_Fichero_Planes(Ruta_Datos(Fichero_Planes_Servicio), zona)) {
          ResetEquipo();
          aviso = Texto_Planes_Actualizados;
        } else {
          aviso = Texto_Fallo_Planes;
        }
        break;
    }
    operacion.Terminar();
  }
  ShowMessage(aviso);
}

void Restaurar_Planes(TVentanaPrincipal& ventana) {
  // Started during another meter operation it does nothing, not even its question.
  if (Operacion_Medidor::En_Curso()) return;
  if (Dialogos_Programa().Caja_Mensaje(Texto_Guardar_Antes, "Aviso", Botones_Dialogo::Si_No,
                                       Icono_Dialogo::Aviso) != Respuesta_Dialogo::Si)
    return;
  Operacion_Medidor operacion;
  if (!operacion.Obtenida()) return;
  // A region or version that could not be read says nothing about the meter: no plan set of
  // some other region goes in on its account.
  if (!operacion.Conectar(
          NumPuerto, {.Busqueda = Variante_Busqueda{.Aviso = Aviso_Busqueda::Caja_Aviso},
                      .Version = Version_Firmware,
                      .Leer_Version = true,
                      .Aviso = Texto_Error_Conexion}))
    return;
  Version_Firmware = operacion.Version();
  if (!ventana.Interfaz) ventana.Interfaz = std::make_unique<TDatalogs_interfaz>();
  const int zona = ventana.Interfaz->Leer_Zona_Planes();
  if (zona < 0) {
    operacion.Terminar();
    ShowMessage(Con_Causa_Conexion(Texto_Error_Conexion));
    return;
  }
  Zona_Medidor = zona;
  if (Identificacion_Medidor.find("Q7X") != std::string::npos && zona == 0) {
    const std::optional<bool> antiguo = Firmware_Antiguo_Para_Planes(Version_Firmware);
    if (!antiguo || *antiguo) {
      operacion.Terminar();
      ShowMessage(antiguo ? Texto_Actualizar_Firmware : Con_Causa_Conexion(Texto_Error_Conexion));
      return;
    }
  }
  if (!operacion.Alimentacion_Externa(Texto_Alimentacion_Externa, Icono_Dialogo::Aviso)) return;
  if (!Conectado) {
    operacion.Terminar();
    Aviso_Caja(Texto_Sin_Conexion);
    return;
  }
  if (!ventana.CargarDatosMedidor()) return;
  TDatalogs_interfaz& datos = *ventana.Interfaz;

  if (datos.Descargar_Tabla_Memorias() > 0) {
    if (Dialogos_Programa().Pregunta_Dos_Botones(Texto_Memorias_Asociadas, Texto_Borrar_Memorias,
                                                 Texto_Cambiar_Modo_Frecuencia) ==
        Respuesta_Dialogo::Aceptar) {
      if (!datos.Enviar_Fin_Memorias_Vacio()) {
        // The old memories are still there and point at the old plans: nothing more is sent.
        operacion.Terminar();
        ShowMessage(Texto_Fallo_Planes);
        return;
      }
    } else if (!Memorias_A_Modo_Frecuencia(datos)) {
      return;
    }
  }

  std::string ruta;
  switch (Descargar_Planes_Servicio(Codigo_Planes_Base + zona, zona)) {
    case Resultado_Descarga_Planes::Correcta:
      ruta = Ruta_Datos(Fichero_Planes_Servicio);
      break;
    case Resultado_Descarga_Planes::Imagen_Invalida:
      operacion.Terminar();
      ShowMessage(Texto_Fallo_Planes);
      return;
    case Resultado_Descarga_Planes::Sin_Servicio:
      if (Dialogos_Programa().Caja_Mensaje(Texto_Cargar_Planes_Incluidos, "Confirmacion",
                                           Botones_Dialogo::Si_No, Icono_Dialogo::Pregunta) !=
          Respuesta_Dialogo::Si)
        return;
      ruta = Fichero_Planes_Incluidos(zona);
      break;
  }
  const bool subido = !ruta.empty() && Subir_Fichero_Planes(ruta, zona);
  if (subido) ResetEquipo();
  operacion.Terminar();
  ShowMessage(subido ? Texto_Planes_Actualizados : Texto_Fallo_Planes + Ficheros_Ausentes({ruta}));
}
