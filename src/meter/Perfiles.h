// The four limit profiles as exchanged with the meter: download from the configuration bank and
// upload as configuration records.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

constexpr uint8_t Banco_Configuracion_Perfiles = 0x42;
constexpr uint16_t Direccion_Perfiles = 768;  // profile n at 768 + 256 × n
constexpr uint16_t Tam_Area_Perfil = 256;
constexpr int Num_Perfiles = 4;
// The longest profile that fits in one configuration frame of at most 252 bytes.
constexpr int Max_Longitud_Perfil = 231;
constexpr size_t Max_Trama_Registro = 252;
constexpr int Pausa_Registro_Ms = 5000;
constexpr int Pausa_Final_Ms = 1000;

class Progreso_Transferencia;

// One configuration record of a profile or antenna upload, and where it goes in bank 0x42.
struct Registro_Configuracion {
  uint16_t direccion;
  std::vector<uint8_t> bytes;
};
// Ends a record with its end mark 0xCA and the XOR of all its bytes.
void Cerrar_Registro(std::vector<uint8_t>& registro);
// Sends the records in order, each followed by the pause the meter needs to store it (it does
// not answer them), moving the started progress window one step a record; closes the window.
// False, with nothing more sent, at the first record that is empty, too long for a frame, or
// cannot be written.
bool Enviar_Registros_Configuracion(Progreso_Transferencia& progreso,
                                    const std::vector<Registro_Configuracion>& registros,
                                    int maximo_barra);

// Localised texts, looked up by the TPerfiles constructor.
extern std::string Texto_Cargar_Perfiles;
extern std::string Texto_Descargar_Perfiles;

struct Tperfil {
  uint8_t Longitud = 0;  // data bytes to send; after a download, the meter's record length byte
  uint8_t Version = 0;   // layout version the meter reports for this profile
  std::string Nombre;    // at most 8 characters, the meter's character set
  uint16_t Valores[256] = {};
};

class TPerfiles {
 public:
  TPerfiles();

  // Reads the meter's four profiles into Perfil. This object, or nullptr when a read failed (the
  // profiles read before the failure keep their new values).
  TPerfiles* Descargar();
  // Writes the four profiles of `imagen` as configuration records, each with the version byte of
  // this object's last download, pausing 5 s after each. False when a profile is too long for a
  // frame or a write fails; the profiles before it are already in the meter.
  bool Cargar(const Tperfil (&imagen)[Num_Perfiles]);

  // The record of one profile: 0xBA, length + 14, 0, version, 8 name bytes, the data, 0xCA, XOR.
  // Empty when the profile is too long for one frame.
  static std::vector<uint8_t> Registro_Perfil(const Tperfil& perfil, uint8_t version);

  Tperfil Perfil[Num_Perfiles];
};
