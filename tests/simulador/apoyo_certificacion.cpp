#include "apoyo_certificacion.h"

#include <array>
#include <iterator>
#include <string>

namespace {

constexpr std::array<uint8_t, 10> Config_Analogico{0x40, 0x1F, 0x7C, 0x15, 0, 0, 0, 0, 1, 0};  // sound 5.5 MHz

// The words of one channel at level n (tenths of dBuV): FM its level; analogue TV level, C/N and
// V/A 12.0 dB; DVB-T power, C/N 30.0, VBER 2.5E-6, MER 26.0; satellite (type 9) level and C/N;
// DVB-S level, C/N, VBER <1.0E-8 and MER 12.0.
std::vector<uint16_t> Palabras(uint8_t tipo, uint16_t n) {
  switch (tipo) {
    case 6: return {n};
    case 0: return {n, 0x8000 | 500, 120};
    case 27: return {n, 300, 0x9514, 260, 0, 0, 0x00AB};
    case 9: return {n, 120};
    case 3: return {n, 120, 0x0414, 120};
    default: return {};
  }
}

// An optical fibre reading at 1310, 1490 and 1550 nm against a 50.0 source: the attenuations in
// tenths of a dB.
std::vector<uint16_t> Optica(std::array<uint16_t, 3> atenuaciones) {
  std::vector<uint16_t> w(16, 0x7FFF);
  for (size_t k = 0; k < 3; ++k) {
    w[k] = 500;
    w[8 + k] = uint16_t(500 + atenuaciones[k]);
  }
  return w;
}

Segmento_Log_Prueba Log(const std::string& nombre, uint8_t dia) {
  Segmento_Log_Prueba s;
  s.nombre1 = nombre;
  s.dia = dia, s.mes = 4, s.anho = 24, s.hora = 9, s.minuto = 40;
  s.clase = 2;
  s.indicadores = 0x02;  // a date and time per outlet
  return s;
}

// An outlet measuring every channel of the log at `nivel` less 0.5 dB a channel, the fibre
// channel (type 21) with the attenuations given.
Toma_Log_Prueba Toma(const Segmento_Log_Prueba& s, const std::string& nombre, uint16_t nivel, uint16_t minuto,
                     std::array<uint16_t, 3> atenuaciones = {35, 40, 45}) {
  Toma_Log_Prueba t{nombre, {}, {0x0C19, uint16_t(0x0D00 + minuto), 0x052D}, 0, 0};
  uint16_t n = nivel;
  for (const Canal_Log_Prueba& c : s.canales) {
    const std::vector<uint16_t> w = c.tipo == 21 ? Optica(atenuaciones) : Palabras(c.tipo, n);
    t.palabras.insert(t.palabras.end(), w.begin(), w.end());
    n = uint16_t(n - 5);
  }
  return t;
}

}  // namespace

Segmento_Log_Prueba Log_Vivienda() {
  Segmento_Log_Prueba s = Log("VIVIENDA", 6);
  s.canales = {Canal(6, 98000), Canal(0, 175250, Config_Analogico), Canal(27, 514000),
               Canal(27, 618000), Canal(9, 1200000), Canal(21, 1310000)};
  const uint16_t niveles[] = {700, 1050, 780, 615, 690, 640};
  for (uint16_t i = 0; i < std::size(niveles); ++i) {
    const uint16_t n = niveles[i];
    std::vector<uint16_t> w = {n, n, 0x8000 | 500, 120, n, 300, 0x9514, 260, 0, 0, 0x00AB,
                               uint16_t(n - 12), 290, 0x9514, 270, 0, 0, 0x00AB, n, 120};
    const std::vector<uint16_t> optica =
        Optica({uint16_t(35 + 2 * i), uint16_t(40 + 2 * i), uint16_t(45 + 2 * i)});
    w.insert(w.end(), optica.begin(), optica.end());
    s.tomas.push_back({"T" + std::to_string(i + 1), w, {0x0C19, uint16_t(0x0D12 + i), 0x052D}, 0, 0});
  }
  return s;
}

std::vector<Segmento_Log_Prueba> Logs_Bloque() {
  Segmento_Log_Prueba a1 = Log("ANTENA1", 7);
  a1.canales = {Canal(6, 98000),   Canal(0, 175250, Config_Analogico), Canal(27, 474000), Canal(27, 514000),
                Canal(27, 618000), Canal(9, 1200000),                  Canal(3, 11200000)};
  a1.tomas = {Toma(a1, "ANT1", 720, 1)};
  Segmento_Log_Prueba a2 = Log("ANTENA2", 7);
  a2.canales = {Canal(27, 514000), Canal(27, 618000), Canal(27, 682000)};
  a2.tomas = {Toma(a2, "ANT2", 700, 2)};
  Segmento_Log_Prueba b = Log("BLOQUE", 7);
  b.canales = {Canal(6, 98000),   Canal(0, 175250, Config_Analogico), Canal(27, 474000), Canal(27, 514000),
               Canal(27, 618000), Canal(27, 682000),                 Canal(9, 1200000), Canal(3, 11200000),
               Canal(21, 1310000)};
  // The head-end output, the IF simulator's output, then the outlets of the floors, their levels
  // falling and rising again so that neither end of the list is the best.
  b.tomas.push_back(Toma(b, "SAL", 1050, 3));
  b.tomas.push_back(Toma(b, "FI", 900, 4));
  for (uint16_t i = 0; i < 18; ++i) {
    const uint16_t nivel = uint16_t(600 + 7 * ((i * 7) % 18));
    b.tomas.push_back(Toma(b, "P" + std::string(i < 9 ? "0" : "") + std::to_string(i + 1), nivel, uint16_t(5 + i),
                           {uint16_t(30 + i), uint16_t(35 + i), uint16_t(40 + i)}));
  }
  return {a1, a2, b};
}

Fichero_Logs_Prueba Cabecera_Certificacion() {
  Fichero_Logs_Prueba cabecera = Con_Magia("Q7X DATALOG2");
  cabecera.fecha = "05/04/2024", cabecera.hora = "11:30", cabecera.modelo = "Q7X";
  cabecera.firmware = "1.52.00000", cabecera.identificador = "0123456789ABCD";
  return cabecera;
}
