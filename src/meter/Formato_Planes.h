// Byte layouts of the channel plans, shared by the meter's plan area, "Planes.TMP" and the plan
// part of the files: a 16-byte header (plan count and version big-endian), 22-byte plan records
// and 26-byte channel records (fields least significant byte first). Pure functions on byte
// buffers, so that every layout is testable without a meter or a file.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "Datalogs_planes.h"

constexpr size_t Tam_Cabecera_Planes = 16;
constexpr size_t Tam_Plan = 22;
constexpr size_t Tam_Canal = 26;
constexpr size_t Tam_Marca = 18;
constexpr size_t Tam_Cabecera_Fichero = Tam_Marca + Tam_Identidad_Fichero;  // 68

// The largest channel-plan file: the 68-byte head, the 16-byte plan-area header and a full
// store's 200 plan and 5000 channel records (more than the meter's two plan banks can take, as
// an edited set may hold). 134,484 bytes.
constexpr size_t Tam_Maximo_Fichero_Planes = Tam_Cabecera_Fichero + Tam_Cabecera_Planes +
                                             Tam_Plan * TDatalogs_planes::Max_Planes +
                                             Tam_Canal * TDatalogs_planes::Max_Canales;
// The plan head of a memories-and-macros or backup file: the same heads, 64 plan places, and at
// most a full store's 5000 channels. 131,492 bytes.
constexpr size_t Tam_Maximo_Cabeza_MemosMacros = Tam_Cabecera_Fichero + Tam_Cabecera_Planes +
                                                 Tam_Plan * TDatalogs_planes::Planes_Imagen +
                                                 Tam_Canal * TDatalogs_planes::Max_Canales;

constexpr const char* Marca_Planes = "Q7X PLANESCANALES1";
constexpr const char* Marca_Planes_WKZ = "WKZ PLANESCANALES9";

struct Cabecera_Planes {
  uint16_t Num_Planes = 0;
  uint16_t Valor_Version = 0;  // version × 100
  uint8_t Zona = 0;
};

Cabecera_Planes Cabecera_De_Bytes(const uint8_t* origen);
void Cabecera_A_Bytes(const Cabecera_Planes& cabecera, uint8_t* destino);
Tipo_Plan Plan_De_Bytes(const uint8_t* origen);
void Plan_A_Bytes(const Tipo_Plan& plan, uint8_t* destino);
Tipo_Canal Canal_De_Bytes(const uint8_t* origen);
void Canal_A_Bytes(const Tipo_Canal& canal, uint8_t* destino);

// "0.00" text of a version × 100 (123 gives "1.23"), whatever the locale.
std::string Texto_Version(uint16_t valor);

// Copies at most `ancho` bytes of `texto` into `destino` and zero-fills the rest of `tam` bytes.
void Copiar_Nombre(char* destino, size_t tam, size_t ancho, const std::string& texto);

// Channel-block addresses of `num_planes` plans laid out from 0x1E0590 in table order; the first
// block that would end after 0x1EFFFF starts at 0x1F0000 and the later ones follow it. False when
// the blocks do not fit into the two banks (the addresses are filled all the same).
bool Calcular_Direcciones(const Tipo_Plan* planes, uint32_t num_planes, uint32_t* direcciones);

// Magic of the memories-and-macros head for the store's model text: by edition, and
// "Q7X    MEMOSMACROS" when the text names none.
std::string Marca_MemosMacros(const std::string& modelo);

// The verdicts on the 68-byte head of a file, given the magic, the file's model text and the
// identity text of the connected meter (empty when none was identified): 1 or 0 accepted, 254
// refused.
int Veredicto_Cabecera(const std::string& marca, const std::string& marca_store,
                       const std::string& modelo, const std::string& medidor);
int Veredicto_Edicion(const std::string& marca, const std::string& medidor);
