// quelto-medidor-simulado: the simulated meter as a command, so the real program can be driven
// against it. Runs until SIGINT or SIGTERM.
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Imagenes_Identidad.h"
#include "Imagenes_Medidor.h"
#include "Medidor_Simulado.h"
#include "Puertos_COM.h"

namespace {
// Prints the usage to stderr only; the caller chooses the exit code, 0 for --help or -h and 2 for
// anything it cannot parse.
void Uso() {
  std::fprintf(stderr,
               "usage: quelto-medidor-simulado [options]\n"
               "  --puertos DIR          ports folder (default: $QUELTO_PUERTOS or the data folder's)\n"
               "  --com N                COM number it appears as (default 7)\n"
               "  --memoria B:OOOO=FILE  load FILE's bytes at bank B, offset OOOO (hex); repeatable\n"
               "  --identidad actual[:CODE] | antigua[:EDITION]   lay an identity image (edition code 1\n"
               "                         or 2; an older meter's edition text, USA for North America)\n"
               "  --version TEXT         firmware version, e.g. 1.30.00002\n"
               "  --fallo NAME[:N]       ocupado[:attempt] bootloader silencio parloteo corte:N\n"
               "                         ack-erroneo ack-tardio:MS sin-lectura colgar:N\n"
               "  --rechazar-fin B       refuse the commits to bank B (hex): nothing stored, wrong ack\n"
               "  --ritmo                pace bytes at 115200 baud 8N2\n"
               "  --tramas FILE          log every frame received, one hex line each\n");
}

// Splits "NAME[:N]" at its first colon, for example "ack-tardio:250" gives Ack_Tardio with 250.
// With no colon the parameter is 0, and atoi also gives 0 for text that is not a number. Unknown
// names return false and leave `f` untouched.
bool Fallo_De_Texto(const std::string& texto, Fallo& f, int& parametro) {
  std::string nombre = texto.substr(0, texto.find(':'));
  parametro = texto.find(':') == std::string::npos ? 0 : std::atoi(texto.c_str() + texto.find(':') + 1);
  // "ninguno" is accepted as well, although the usage text does not list it.
  static const std::pair<const char*, Fallo> nombres[] = {
      {"ninguno", Fallo::Ninguno},         {"ocupado", Fallo::Ocupado},
      {"bootloader", Fallo::Bootloader},   {"silencio", Fallo::Silencio},
      {"parloteo", Fallo::Parloteo},       {"corte", Fallo::Corte_Tras_Bytes},
      {"ack-erroneo", Fallo::Ack_Erroneo}, {"ack-tardio", Fallo::Ack_Tardio},
      {"sin-lectura", Fallo::Sin_Lectura}, {"colgar", Fallo::Colgar_Tras_Bytes}};
  for (const auto& [n, v] : nombres)
    if (nombre == n) {
      f = v;
      return true;
    }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  sigset_t senales;
  sigemptyset(&senales);
  sigaddset(&senales, SIGINT);
  sigaddset(&senales, SIGTERM);
  // The mask must be set before the meter starts its thread, so that the thread inherits it.
  // SIGINT and SIGTERM then reach only the sigwait at the end instead of ending the process at its
  // default action.
  pthread_sigmask(SIG_BLOCK, &senales, nullptr);  // before the meter's thread starts

  std::string carpeta, registro;
  int com = 7;
  Medidor_Simulado medidor;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the option's argument and moves `i` past it. An option given as the last word has no
    // argument, so it prints the usage and exits with 2.
    auto valor = [&]() -> std::string {
      if (i + 1 >= argc) {
        Uso();
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--puertos") {
      carpeta = valor();
    } else if (a == "--com") {
      com = std::atoi(valor().c_str());
    } else if (a == "--memoria") {
      std::string v = valor();
      if (!Cargar_Imagen_Memoria(medidor, v)) {
        std::fprintf(stderr, "cannot load memory image %s\n", v.c_str());
        return 2;
      }
    } else if (a == "--identidad") {
      std::string v = valor();
      if (v.rfind("actual", 0) == 0) {
        Identidad_Actual id;
        // "actual:" is 7 characters, so "actual:2" reads edition code 2. "actual" or "actual:"
        // alone keeps the default identity.
        if (v.size() > 7) id.codigo_edicion = std::atoi(v.c_str() + 7);
        Poner_Identidad_Actual(medidor, id);
      } else if (v.rfind("antigua", 0) == 0) {
        Identidad_Antigua id;
        // "antigua:" is 8 characters; everything after it is the edition text.
        if (v.size() > 8) id.edicion = v.substr(8);  // "antigua:USA" is a North-American meter
        Poner_Identidad_Antigua(medidor, id);
      } else {
        Uso();
        return 2;
      }
    } else if (a == "--version") {
      medidor.Poner_Version(valor());
    } else if (a == "--fallo") {
      Fallo f;
      int p;
      if (!Fallo_De_Texto(valor(), f, p)) {
        Uso();
        return 2;
      }
      medidor.Poner_Fallo(f, p);
    } else if (a == "--rechazar-fin") {
      // The bank is parsed as hexadecimal, so "--rechazar-fin 24" refuses bank 0x24.
      medidor.Rechazar_Fin_Banco(int(std::strtol(valor().c_str(), nullptr, 16)));
    } else if (a == "--ritmo") {
      medidor.Poner_Ritmo_Linea(true);
    } else if (a == "--tramas") {
      registro = valor();
    } else {
      Uso();
      return a == "--help" || a == "-h" ? 0 : 2;
    }
  }
  // This runs after the loop, so --tramas takes effect wherever it appears among the options.
  if (!registro.empty()) medidor.Poner_Registro(registro);
  if (carpeta.empty()) carpeta = Carpeta_Puertos();
  // The COM number and the folder are fixed at this point: the last --com and --puertos given win.
  medidor.Publicar_Como_COM(carpeta, com);
  std::printf("COM%d -> %s\n", com, medidor.Ruta_Dispositivo().c_str());
  std::fflush(stdout);

  int s = 0;
  // This blocks until SIGINT or SIGTERM arrives; either one ends the program with status 0.
  sigwait(&senales, &s);
  return 0;
}
