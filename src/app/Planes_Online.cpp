#include "Planes_Online.h"

#include <unistd.h>

#include <cerrno>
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
#include "Idioma.h"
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
  return Imagen_Planes_Completa(imagen) &&
         int(Cabecera_De_Bytes(reinterpret_cast<const uint8_t*>(imagen.data())).Zona) == zona;
}

std::string Fichero_Planes_Incluidos(int zona) {
  if (zona < 0 || zona > 4) return {};
  return Fichero_Programa("Backup_Planes/Backup_Planes_" + std::string(Nombres_Planes_Incluidos[zona]) + ".TMP");
}

Descarga_Planes Descargar_Planes_Servicio(int codigo, int zona) {
  Progreso_Transferencia& progreso = Progreso(Ventana_Transferencia::Progreso);
  progreso.Iniciar({.Titulo = Texto_Descargando_Planes + "...",
                    .Texto = Texto_Descargando_Planes,
                    .Maximo = int(Tam_Imagen),
                    .Cancelable = false});
  Procesar_Eventos();
  TXMLRPCClient XML_Planes;
  if (!Configurar_Cliente_Servicio(XML_Planes)) {
    progreso.Cerrar();
    return {Resultado_Descarga_Planes::Sin_Servicio, {}};
  }
  XML_Planes.MethodName = "funciones.DescargarVersion";
  TFunction peticion;
  peticion.AddParam(codigo);
  std::string datos;
  try {
    datos = XML_Planes.Execute(&peticion)->GetStruct().GetBase64String("Datos");
  } catch (const std::exception& e) {
    XML_Planes.Registrar_Respuesta_Ilegible(e.what());
    progreso.Cerrar();
    return {Resultado_Descarga_Planes::Sin_Servicio, {}};
  }
  // A plan set that could not be what the meter takes never reaches the file or the meter.
  if (!Imagen_Planes_Valida(datos, zona)) {
    progreso.Cerrar();
    const bool entero = Imagen_Planes_Completa(datos);
    Registrar_Fallo_Servicio(XML_Planes, "plan set " + std::to_string(codigo) + " refused: " +
                                             (entero ? "of another region" : "not whole"));
    return {Resultado_Descarga_Planes::Imagen_Invalida,
            "\n" + (entero ? Texto_Idioma("El servicio de actualizaciones ha enviado los planes de otra regi\xF3n",
                                          "The update service sent the plans of another region")
                           : Texto_Idioma("El servicio de actualizaciones ha enviado un conjunto de planes incompleto",
                                          "The update service sent an incomplete set of channel plans"))};
  }
  const bool escrito = Reemplazar_Fichero(Ruta_Datos(Fichero_Planes_Servicio), datos, Modo_Fichero::Privado);
  progreso.Avanzar(int(datos.size()));
  progreso.Cerrar();
  return {escrito ? Resultado_Descarga_Planes::Correcta : Resultado_Descarga_Planes::Sin_Servicio, {}};
}

Conjunto_Planes Leer_Conjunto_Planes(const std::string& ruta, int zona) {
  Conjunto_Planes planes;
  if (ruta.empty()) {
    planes.Causa = "\n" + Texto_Idioma("La aplicaci\xF3n no incluye planes de canales para esta regi\xF3n",
                                      "The application holds no channel plans for this region");
    return planes;
  }
  // A plan set larger than the upload takes is not read at all: it is no whole set either.
  auto fichero = std::make_unique<Fichero_Leido>(ruta, Max_Bytes_Flujo_Planes);
  const bool demasiado_grande = !*fichero && fichero->Error() == EFBIG;
  if (!*fichero && !demasiado_grande) {
    planes.Causa = Ficheros_Ausentes({ruta});
    if (planes.Causa.empty())
      planes.Causa = "\n" + Texto_Idioma("No se puede leer el archivo", "Cannot read the file") + ": " + ruta;
    return planes;
  }
  if (demasiado_grande || !Imagen_Planes_Completa(fichero->Bytes())) {
    planes.Causa = "\n" + Texto_Idioma("El archivo no contiene un conjunto de planes completo",
                                      "The file does not hold a whole set of channel plans") + ": " + ruta;
    return planes;
  }
  if (!Imagen_Planes_Valida(fichero->Bytes(), zona)) {
    planes.Causa = "\n" + Texto_Idioma("El archivo contiene los planes de otra regi\xF3n",
                                      "The file holds the plans of another region") + ": " + ruta;
    return planes;
  }
  planes.Fichero = std::move(fichero);
  return planes;
}

bool Subir_Conjunto_Planes(const Conjunto_Planes& planes) {
  if (!planes) return false;
  // The bytes checked are the bytes sent.
  TPlanes subida;
  return subida.Cargar(planes.Fichero->Flujo(), nullptr);
}

bool Subir_Fichero_Planes(const std::string& ruta, int zona) {
  return Subir_Conjunto_Planes(Leer_Conjunto_Planes(ruta, zona));
}

bool Memorias_A_Modo_Frecuencia(TDatalogs_interfaz& datos, std::vector<uint8_t>& originales) {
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
  // The memories as the meter holds them, to put back if what follows fails: the meter's reading
  // has them, except on a North-American meter, whose reading skips them. A download cut short
  // would send the meter half of its memories back over the other half.
  const bool leidas = !Zona_USA || datos.Descargar_Imagen_Memorias();
  if (leidas) {
    const uint8_t* imagen = datos.Memos->Imagen_Memorias;
    originales.assign(imagen, imagen + TDatalogs_memos::Tam_Imagen_Memorias);
  }
  if (!leidas || !datos.Descargar_Memorias()) {
    originales.clear();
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
  // From here the meter holds the memories in frequency mode: a later part refused puts them back,
  // so that the meter keeps the memories it had with the plans it keeps.
  const bool tabla_subida =
      tabla && Subir_Temporal("Tabla.TMP", [&](std::FILE* f) { return datos.Cargar_Tabla(f); });
  if (!tabla_subida || !macros ||
      !Subir_Temporal("Macros.TMP", [&](std::FILE* f) { return datos.Cargar_Macros(f); })) {
    fallo(tabla_subida ? "KO macros" : "KO tabla", tabla_subida ? nullptr : "Tabla.TMP");
    if (!Devolver_Memorias(datos, originales)) ShowMessage("KO memos");
    return false;
  }
  for (const char* fichero : {"Memos.TMP", "Macros.TMP", "Tabla.TMP"})
    std::remove(Ruta_Datos(fichero).c_str());
  return true;
}

bool Devolver_Memorias(TDatalogs_interfaz& datos, const std::vector<uint8_t>& originales) {
  if (originales.size() != TDatalogs_memos::Tam_Imagen_Memorias) return false;
  std::copy(originales.begin(), originales.end(), datos.Memos->Imagen_Memorias);
  const bool devueltas =
      datos.Guardar_Memos_TMP() &&
      Subir_Temporal("Memos.TMP", [&](std::FILE* f) { return datos.Cargar_Memorias(f); });
  std::remove(Ruta_Datos("Memos.TMP").c_str());
  return devueltas;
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
    const Descarga_Planes descarga = Descargar_Planes_Servicio(Codigo_Planes_Base + zona, zona);
    switch (descarga.Resultado) {
      case Resultado_Descarga_Planes::Sin_Servicio:
        operacion.Terminar();
        Aviso_Sin_Internet();
        return;
      case Resultado_Descarga_Planes::Imagen_Invalida:
        aviso = Texto_Fallo_Planes + descarga.Causa;
        break;
      case Resultado_Descarga_Planes::Correcta: {
        // What goes out is the file as written, read back whole and checked again.
        const Conjunto_Planes planes = Leer_Conjunto_Planes(Ruta_Datos(Fichero_Planes_Servicio), zona);
        if (!planes) {
          aviso = Texto_Fallo_Planes + planes.Causa;
        } else if (Subir_Conjunto_Planes(planes)) {
          ResetEquipo();
          aviso = Texto_Planes_Actualizados;
        } else {
          aviso = Texto_Fallo_Planes;
        }
        break;
      }
    }
    operacion.Terminar();
  }
  ShowMessage(aviso);
}

namespace {

// The plan set the restore will upload, before it touches the meter: the service's for the
// region, or, when the service cannot be reached or its set cannot go in and the user agrees,
// the region's set in the program folder. Without one it has said why (or the user declined)
// and the restore stops.
std::optional<Conjunto_Planes> Planes_A_Restaurar(Operacion_Medidor& operacion, int zona) {
  Conjunto_Planes planes;
  const Descarga_Planes descarga = Descargar_Planes_Servicio(Codigo_Planes_Base + zona, zona);
  if (descarga.Resultado == Resultado_Descarga_Planes::Correcta) {
    planes = Leer_Conjunto_Planes(Ruta_Datos(Fichero_Planes_Servicio), zona);
  } else {
    // The offline question says the service could not be reached: a set it did send, which
    // cannot go in, is named instead.
    const std::string pregunta =
        descarga.Resultado == Resultado_Descarga_Planes::Sin_Servicio
            ? Texto_Cargar_Planes_Incluidos
            : Texto_Fallo_Planes + descarga.Causa + "\n" +
                  Texto_Idioma("\xBF""Desea cargar en su medidor los planes de canales incluidos en la aplicaci\xF3""n? "
                               "Nota: puede que la versi\xF3""n de planes de canales de la aplicaci\xF3""n no est\xE9"" actualizada",
                               "Do you want to load the channel plans included in the application into your meter? "
                               "Note: the application's channel plans may not be up to date");
    if (Dialogos_Programa().Caja_Mensaje(pregunta, "Confirmacion", Botones_Dialogo::Si_No, Icono_Dialogo::Pregunta) !=
        Respuesta_Dialogo::Si)
      return std::nullopt;
    planes = Leer_Conjunto_Planes(Fichero_Planes_Incluidos(zona), zona);
  }
  if (!planes) {
    operacion.Terminar();
    ShowMessage(Texto_Fallo_Planes + planes.Causa);
    return std::nullopt;
  }
  return planes;
}

}  // namespace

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

  // Nothing on the meter changes before the plan set that will replace its plans is in hand:
  // emptied or converted memories with the old plans still in place would be lost for nothing.
  const std::optional<Conjunto_Planes> planes = Planes_A_Restaurar(operacion, zona);
  if (!planes) return;

  std::vector<uint8_t> originales;  // the memories before frequency mode, while they may go back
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
    } else if (!Memorias_A_Modo_Frecuencia(datos, originales)) {
      return;
    }
  }

  // A set refused part-way leaves the meter its old plans, and with them the memories it had.
  const bool subido = Subir_Conjunto_Planes(*planes);
  if (subido)
    ResetEquipo();
  else if (!originales.empty() && !Devolver_Memorias(datos, originales))
    ShowMessage("KO memos");
  operacion.Terminar();
  ShowMessage(subido ? Texto_Planes_Actualizados : Texto_Fallo_Planes);
}
