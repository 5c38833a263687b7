/*
 * Converts between the store's plan records and the byte layouts of the plan area and the files,
 * and holds the rules that judge a file's head against the connected meter. The plan-area header
 * is big-endian, while plan and channel records are little-endian field by field. Every function
 * works only on its arguments and the caller's buffers, which must be at least the sizes in the
 * header. Calcular_Direcciones lays the channel blocks out across two banks. Marca_MemosMacros and
 * Veredicto_Edicion pair up: the magic one writes is what the other later matches by edition.
 */
#include "Formato_Planes.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {
uint16_t Leer16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
// Each byte is widened before shifting, so a high bit in byte 3 lands in bit 31 of an unsigned
// value and not in a signed int.
uint32_t Leer32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
void Poner16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void Poner32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
bool Contiene(const std::string& texto, const char* palabra) {
  return texto.find(palabra) != std::string::npos;
}
}  // namespace

// Big-endian, unlike the records: bytes 00 0A give 10 plans. Bytes 5 to 15 of the 16 are not read.
Cabecera_Planes Cabecera_De_Bytes(const uint8_t* origen) {
  Cabecera_Planes c;
  c.Num_Planes = static_cast<uint16_t>(origen[0] << 8 | origen[1]);
  c.Valor_Version = static_cast<uint16_t>(origen[2] << 8 | origen[3]);
  c.Zona = origen[4];
  return c;
}

void Cabecera_A_Bytes(const Cabecera_Planes& c, uint8_t* destino) {
  // The whole 16-byte header is zeroed first, so its 11 unused bytes always go out as 0.
  std::memset(destino, 0, Tam_Cabecera_Planes);
  destino[0] = static_cast<uint8_t>(c.Num_Planes >> 8);
  destino[1] = static_cast<uint8_t>(c.Num_Planes);
  destino[2] = static_cast<uint8_t>(c.Valor_Version >> 8);
  destino[3] = static_cast<uint8_t>(c.Valor_Version);
  destino[4] = c.Zona;
}

// Layout: 0-1 channel count, 2-3 flags, 4 number, 5-6 reserved, 7-17 name (11 bytes, no terminator
// of its own), 18-21 address, 22 bytes in all.
Tipo_Plan Plan_De_Bytes(const uint8_t* p) {
  Tipo_Plan plan{};
  plan.Num_Canales = Leer16(p);
  plan.Indicadores = Leer16(p + 2);
  plan.Numero = p[4];
  std::memcpy(plan.Reservado, p + 5, 2);
  std::memcpy(plan.Nombre, p + 7, 11);
  plan.Direccion = Leer32(p + 18);
  return plan;
}

void Plan_A_Bytes(const Tipo_Plan& plan, uint8_t* p) {
  Poner16(p, plan.Num_Canales);
  Poner16(p + 2, plan.Indicadores);
  p[4] = plan.Numero;
  std::memcpy(p + 5, plan.Reservado, 2);
  std::memcpy(p + 7, plan.Nombre, 11);
  Poner32(p + 18, plan.Direccion);
}

// Layout: 0-3 frequency, 4-16 name (13 bytes), 17 power, 18 and 19 bandwidth, 20 order, 21-25
// reserved, 26 bytes in all.
Tipo_Canal Canal_De_Bytes(const uint8_t* p) {
  Tipo_Canal canal{};
  canal.Frecuencia = Leer32(p);
  std::memcpy(canal.Nombre, p + 4, 13);
  canal.Alimentacion = p[17];
  canal.Ancho_Banda = Leer16(p + 18);
  canal.Orden = p[20];
  std::memcpy(canal.Reservado, p + 21, 5);
  return canal;
}

void Canal_A_Bytes(const Tipo_Canal& canal, uint8_t* p) {
  Poner32(p, canal.Frecuencia);
  std::memcpy(p + 4, canal.Nombre, 13);
  p[17] = canal.Alimentacion;
  Poner16(p + 18, canal.Ancho_Banda);
  p[20] = canal.Orden;
  std::memcpy(p + 21, canal.Reservado, 5);
}

// The hundredths always take two digits: 1234 gives "12.34" and 5 gives "0.05".
std::string Texto_Version(uint16_t valor) {
  std::string texto = std::to_string(valor / 100) + ".";
  texto += static_cast<char>('0' + valor % 100 / 10);
  texto += static_cast<char>('0' + valor % 10);
  return texto;
}

void Copiar_Nombre(char* destino, size_t tam, size_t ancho, const std::string& texto) {
  std::memset(destino, 0, tam);
  std::memcpy(destino, texto.data(), std::min({texto.size(), ancho, tam}));
}

// Sums run in 64 bits, so a channel count times 26 cannot wrap. The move to 0x1F0000 happens at
// most once; after it, only the final end is checked against 0x200000. A 100-channel plan takes
// 2600 bytes, so from 0x1E0590 the next block starts at 0x1E0FB8.
bool Calcular_Direcciones(const Tipo_Plan* planes, uint32_t num_planes, uint32_t* direcciones) {
  uint64_t direccion = TDatalogs_planes::Direccion_Canales;
  bool en_banco_1F = false;
  for (uint32_t i = 0; i < num_planes; ++i) {
    uint64_t tam = uint64_t{planes[i].Num_Canales} * Tam_Canal;
    if (!en_banco_1F && direccion + tam > 0x1EFFFF) {
      direccion = TDatalogs_planes::Direccion_Banco_1F;
      en_banco_1F = true;
    }
    direcciones[i] = static_cast<uint32_t>(direccion);
    direccion += tam;
  }
  return direccion <= 0x200000;
}

// The first match wins, so a model text holding both "SMPL" and "TOP" gets the SMPL magic. Every
// magic returned is 18 characters, the Tam_Marca bytes the head writer copies.
std::string Marca_MemosMacros(const std::string& modelo) {
  if (Contiene(modelo, "SMPL")) return "Q7XSMPLMEMOSMACROS";
  if (Contiene(modelo, "MIDLI")) return "Q7XMIDLMEMOSMACROS";
  if (Contiene(modelo, "Q9X")) return "Q9X    MEMOSMACROS";
  if (Contiene(modelo, "TOP")) return "Q7XTOPVMEMOSMACROS";
  // A head without a magic could never be opened again; the plain model's magic keeps it 18 bytes.
  return "Q7X    MEMOSMACROS";
}

// A WKZ magic is judged alone: only the exact WKZ plan magic passes, with 0. Otherwise the magic
// must equal marca_store. An empty model gives 1, no identified meter gives 0, and a meter text
// that contains the model gives 1.
int Veredicto_Cabecera(const std::string& marca, const std::string& marca_store,
                       const std::string& modelo, const std::string& medidor) {
  if (Contiene(marca, "WKZ")) return marca == Marca_Planes_WKZ ? 0 : 254;
  if (marca != marca_store) return 254;
  if (modelo.empty()) return 1;
  if (medidor.empty()) return 0;
  return Contiene(medidor, modelo.c_str()) ? 1 : 254;
}

// Checks run in order: SMPL, then 9X, then MIDLINE, then TOPVIEW. A meter text with a 'Q' that
// names none of these is accepted with 0, whatever the magic says.
int Veredicto_Edicion(const std::string& marca, const std::string& medidor) {
  // The family letter and the model number of the Q7X and Q9X.
  if (!medidor.empty() && medidor.find('Q') == std::string::npos) return 254;
  if (medidor.empty()) return 0;
  if (Contiene(medidor, "SMPL")) return Contiene(marca, "SMPL") ? 1 : 254;
  if (Contiene(medidor, "9X")) return Contiene(marca, "9X") ? 1 : 254;
  if (Contiene(medidor, "MIDLINE")) return Contiene(marca, "MIDL") ? 1 : 254;
  if (Contiene(medidor, "TOPVIEW")) return Contiene(marca, "TOP") ? 1 : 254;
  return 0;
}
