// A main window with the simulated meter on its stored port (COM3) and the update service on a
// loopback peer that hands out plan sets: the ground of the plan update, the plan restore and
// the region change.
#pragma once
#include <QByteArray>
#include <QFrame>
#include <map>

#include "Constructor_Logs.h"
#include "Datalogs_glogs.h"
#include "Datalogs_logs.h"
#include "Entorno_Conexion.h"
#include "Imagenes_Identidad.h"
#include "Servidor_XMLRPC.h"
#include "Subida_Bloques.h"
#include "apoyo_glogs.h"
#include "apoyo_planes.h"

inline const std::string Clave_Planes =
    "QWERTYUIOPASDFGHJKLZXCVBNMMNBVCXZLKJHGFDSAPOIUYTREWQABCDEFGHIJKLMN";

// A whole plan-area image: the plans of Conjunto_Dos_Bancos under the given region byte, their
// channels laid out from 0x1E0590 as the plan store lays out a set this small.
inline Bytes Imagen_Planes_Zona(uint8_t zona, uint16_t version = 0x0175) {
  Conjunto_Prueba c = Conjunto_Dos_Bancos();
  c.zona = zona;
  c.version = version;
  Disponer_Direcciones(c);
  return Imagen_Area_Planes(c);
}

inline QByteArray Respuesta_Datos(const Bytes& datos) {
  const QByteArray b64 =
      QByteArray(reinterpret_cast<const char*>(datos.data()), qsizetype(datos.size())).toBase64();
  return "<?xml version=\"1.0\"?>\n<methodResponse><params><param><value><struct>"
         "<member><name>Datos</name><value><base64>" +
         b64 + "</base64></value></member></struct></value></param></params></methodResponse>\n";
}

// What the block frames carried and what their commits said.
struct Subida_Vista {
  Bytes imagen;  // the bytes of the blocks, by their offsets
  std::vector<std::pair<uint32_t, uint8_t>> commits;  // (length, bank)
  size_t bloques = 0;
};

inline Subida_Vista Ver_Subidas(const std::vector<std::vector<uint8_t>>& tramas, uint8_t banco) {
  Subida_Vista v;
  Bytes actual;
  for (const auto& t : tramas) {
    if (t[0] == Byte_Bloque && t.size() == Tam_Trama_Bloque) {
      const uint32_t offset = uint32_t(t[1]) << 16 | uint32_t(t[2]) << 8 | t[3];
      if (actual.size() < offset + Tam_Bloque) actual.resize(offset + Tam_Bloque, 0xFF);
      std::copy(t.begin() + 4, t.begin() + 4 + Tam_Bloque, actual.begin() + offset);
      ++v.bloques;
    } else if (t[0] == Byte_Fin && t.size() == Tam_Trama_Fin) {
      const uint32_t longitud = uint32_t(t[4]) << 16 | uint32_t(t[5]) << 8 | t[6];
      if (t[7] == banco) {
        v.commits.emplace_back(longitud, t[7]);
        v.imagen.assign(actual.begin(), actual.begin() + std::min<size_t>(longitud, actual.size()));
      }
      actual.clear();
    }
  }
  return v;
}

inline size_t Contar(const std::vector<std::vector<uint8_t>>& tramas, uint8_t primer_byte) {
  size_t n = 0;
  for (const auto& t : tramas) n += !t.empty() && t[0] == primer_byte;
  return n;
}

class Entorno_Planes : public Entorno_Conexion {
 protected:
  void SetUp() override {
    Entorno_Conexion::SetUp();
    std::ofstream(Carpeta + "Configuracion.ini")
        << "[ConfigPuerto]\r\nNumPuerto=3\r\n[Actualizaciones]\r\nURL=" << Peer.Direccion()
        << "\r\nClave=" << Clave_Planes << "\r\n";
    Peer.Responder = [this](const Llamada_Registrada& l) {
      const std::string clave =
          l.Parametros.empty() ? "" : l.Parametros[0].first + ":" + l.Parametros[0].second;
      auto it = Planes_Servicio.find(clave);
      if (l.Metodo != "funciones.DescargarVersion" || it == Planes_Servicio.end())
        return Respuesta(Respuesta_Fallo(1, "desconocido"));
      return Respuesta(Respuesta_Datos(it->second));
    };
    for (uint8_t z = 0; z <= 4; ++z) Planes_Servicio["int:" + std::to_string(30 + z)] = Imagen_Planes_Zona(z, 0x0200);
    Poner_Identidad_Actual(*Medidor);
    Medidor->Poner_Tension(120);
    Medidor->Poner_Control(0x0020);
  }

  // The meter's contents a full reading needs: data logs, graph logs, the plans of
  // Conjunto_Dos_Bancos (region 4 unless told), no memory in use.
  void Servir_Contenido(uint8_t zona = 4) {
    Medidor_Simulado& m = *Medidor;
    Conjunto_Prueba planes = Conjunto_Dos_Bancos();
    planes.zona = zona;
    m.Poner_Memoria(0x1E, 0, planes.Cabecera() + planes.Registros_Planes());
    for (const Plan_Prueba& p : planes.planes) {
      Bytes canales;
      for (const Canal_Prueba& c : p.canales) canales = canales + Bytes_Canal(c);
      m.Poner_Memoria(uint8_t(p.direccion >> 16), uint16_t(p.direccion), canales);
    }
    Segmento_Log_Prueba s;
    s.nombre1 = "PORTAL1";
    s.dia = 3, s.mes = 4, s.anho = 24, s.hora = 10, s.minuto = 5;
    Canal_Log_Prueba c;
    c.indicadores = 0x01;
    c.frecuencia = 474000;
    s.canales = {c};
    s.tomas.push_back({"0001", Palabras_Serie(Palabras_Canal_Descarga(c.tipo, c.indicadores, true), 1)});
    const std::vector<uint8_t> imagen = Imagen_Medidor({s});
    m.Poner_Memoria(0x24, 4, Mapa_Ocupacion(uint32_t(imagen.size() / 32)));
    m.Poner_Memoria(0x24, 0x400, imagen);
    std::vector<uint8_t> area(Inicio_Slots_GLogs, 0xFF);
    area[0] = 0x7F;
    glogs_prueba::GLog g;
    g.nombre = "ANTENA";
    g.claves = {1};
    const std::vector<uint8_t> slot = glogs_prueba::Slot_GLog(g);
    area.insert(area.end(), slot.begin(), slot.end());
    m.Poner_Memoria(Banco_GLogs, 0, area);
    m.Poner_Memoria(Banco_Graficas, 0, std::vector<uint8_t>(Inicio_Slots_Graficas, 0xFF));
    Poner_Tabla_Memorias({});
  }

  // The memory table with these slots in use (bit 0 clear) and the rest free.
  void Poner_Tabla_Memorias(const std::vector<size_t>& usadas) {
    Bytes tabla(Medidor_Simulado::Tam_Tabla_Memorias, 0xFF);
    for (size_t i : usadas) tabla[i] = 0x00;
    Medidor->Poner_Memoria(uint8_t(Medidor_Simulado::Direccion_Tabla_Memorias >> 16),
                           uint16_t(Medidor_Simulado::Direccion_Tabla_Memorias), tabla);
    const uint16_t n = uint16_t(usadas.size());
    Medidor->Poner_Memoria(uint8_t(Medidor_Simulado::Direccion_Cuenta_Memorias >> 16),
                           uint16_t(Medidor_Simulado::Direccion_Cuenta_Memorias),
                           {uint8_t(n), uint8_t(n >> 8)});
  }

  // The methods and parameters the peer was asked for.
  std::vector<std::string> Peticiones() const {
    std::vector<std::string> r;
    for (const auto& l : Peer.Llamadas) {
      std::string s = l.Metodo;
      for (const auto& [tipo, texto] : l.Parametros) s += " " + tipo + ":" + texto;
      r.push_back(s);
    }
    return r;
  }

  // The image as it arrives in the meter: the file's bytes and the byte the reader adds at its end.
  static Bytes Con_Fin(Bytes b) {
    b.push_back(0xFF);
    return b;
  }

  void Esperar_Interfaz_Habilitada(TVentanaPrincipal& v) {
    EXPECT_FALSE(Conectado);
    EXPECT_FALSE(Operacion_En_Curso);
    EXPECT_TRUE(v.Panel1->isEnabled());
  }

  Servidor_XMLRPC Peer;
  std::map<std::string, Bytes> Planes_Servicio;
};
