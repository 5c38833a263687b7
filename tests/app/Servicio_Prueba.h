// Fixture for the update check: a program folder whose settings point at a loopback XML-RPC
// peer, which answers the version queries from a table of plain versions, scrambled with the
// key of the settings.
#pragma once
#include <map>

#include "Actualizaciones.h"
#include "Carpeta_Prueba.h"
#include "Reloj.h"
#include "Servidor_XMLRPC.h"
#include "Textos_Principal.h"

inline const std::string Clave_Prueba =
    "QWERTYUIOPASDFGHJKLZXCVBNMMNBVCXZLKJHGFDSAPOIUYTREWQABCDEFGHIJKLMN";

class Servicio_Prueba : public Carpeta_Prueba {
 protected:
  void SetUp() override {
    Carpeta_Prueba::SetUp();
    Leer_Textos_Principal();
    Version_Aplicacion_Servidor.clear();
    Version_Firmware_Servidor.clear();
    Version_Firmware_Zona_Servidor.clear();
    Version_Planes_Servidor.clear();
    Ajustes(Peer.Direccion(), Clave_Prueba);
    // Program 10, firmware 20, firmware of the region "20"/"22", plans "30".."34".
    Versiones = {{"int:10", "1.50.00000"}, {"int:20", "1.30.00000"}, {"string:20", "1.30.00000"},
                 {"string:22", "1.31.00000"}, {"string:30", "1.10"}, {"string:32", "1.12"},
                 {"string:", ""}};
    Peer.Responder = [this](const Llamada_Registrada& l) {
      if (l.Metodo == "funciones.InfoEquipo")
        return Respuesta(Respuesta_Struct({{"NumeroSerie", Cifrar("SERIE", Clave_Prueba)}}));
      const std::string clave = l.Parametros.empty() ? "" : l.Parametros[0].first + ":" + l.Parametros[0].second;
      auto it = Versiones.find(clave);
      if (l.Metodo != "funciones.InfoVersion" || it == Versiones.end()) return Respuesta(Respuesta_Fallo(1, "desconocido"));
      return Respuesta(Respuesta_Struct({{"Version", Cifrar(it->second, Clave_Prueba)},
                                         {"FechaInicio", Cifrar("2024-01-01", Clave_Prueba)}}));
    };
    Actualizaciones.Leer_Version_Programa = [] { return std::string("1.46.00005"); };
  }
  void TearDown() override {
    Poner_Reloj(nullptr);
    Carpeta_Prueba::TearDown();
  }
  void Ajustes(const std::string& url, const std::string& clave) {
    Escribir("Configuracion.ini", "[Actualizaciones]\r\nURL=" + url + "\r\nClave=" + clave + "\r\n");
  }
  // (method, type:text of the parameter) of every request so far.
  std::vector<std::string> Recorrido() const {
    std::vector<std::string> r;
    for (const auto& l : Peer.Llamadas) {
      std::string s = l.Metodo;
      for (const auto& [tipo, texto] : l.Parametros) s += " " + tipo + ":" + texto;
      r.push_back(s);
    }
    return r;
  }

  Servidor_XMLRPC Peer;
  std::map<std::string, std::string> Versiones;
  TActualizaciones Actualizaciones;
};
