// Upload of the channel-plan images written by the plan store into the meter's two plan areas,
// banks 30 and 31.
#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

constexpr uint8_t Banco_Planes_1 = 30;  // 0x1E
constexpr uint8_t Banco_Planes_2 = 31;  // 0x1F
// The longest image one plan area takes; a longer single stream is split over both areas, the
// first then carrying exactly Tam_Primera_Parte bytes.
constexpr uint32_t Max_Imagen_Area = 0xFFFE;
constexpr uint32_t Tam_Primera_Parte = 0x10000;

// The longest single stream TPlanes::Cargar takes: split over both areas, each part (with the
// byte the reader adds at its end) within one area.
constexpr size_t Max_Bytes_Flujo_Planes = Tam_Primera_Parte + Max_Imagen_Area - 1;

// Whether `imagen` is a whole plan-area image of the form the plan store writes, that the plan
// upload can send as its one stream: within Max_Bytes_Flujo_Planes; the 16-byte header and the 64
// plan places; 1 to 64 plans; and every plan's channel block inside the image, from 0x1E0590 on
// and within one bank (the upload lays a long stream over bank 0x1E and then 0x1F, so an address
// is 0x1E0000 plus its place in the stream). A set cut short fails it.
bool Imagen_Planes_Completa(const std::string& imagen);

// Localised texts, looked up by the TPlanes constructor.
extern std::string Texto_Cargando_Planes;
extern std::string Texto_Memoria_Excedida_Planes;

class TPlanes {
 public:
  TPlanes();

  // Uploads the first plan-image stream and, when given, the second one (open binary streams;
  // the caller closes them). True when every part that was to be sent was acknowledged. A stream
  // too large is refused with a message before anything is sent; part 1 stays in the meter when
  // part 2 fails.
  bool Cargar(std::FILE* primero, std::FILE* segundo);
  // Blocks, then commit, of the first `longitud` bytes of part 1 or 2.
  bool Enviar_Bloques(uint32_t longitud, int parte);
  bool Enviar_Fin(uint32_t longitud, int parte);

  // The two images, 0x20000 bytes each, 0xFF past what was read.
  std::vector<uint8_t> Imagen_1;
  std::vector<uint8_t> Imagen_2;

 private:
  bool Enviar_Parte(uint32_t longitud, int parte);
  const uint8_t* Imagen(int parte) const;
};

// Uploads the plan store's staging files "Planes.TMP" and, when the store wrote two files,
// "Planes2.TMP", from the data folder. False when a file cannot be opened or the upload fails.
bool Cargar_Planes_Temporales(int ficheros);

// One staging file of the data folder sent with `subir` (one of the memories store's uploads):
// the file is opened, the meter is given its pause, then the upload runs; the file is closed on
// every way out. False when the file cannot be read or the upload fails.
bool Subir_Temporal(const char* nombre, const std::function<bool(std::FILE*)>& subir);
