/*
 * Keeps images of the meter's memory slots and macro slots and their in-use tables, and moves them
 * between the meter, staging files and container parts. Downloads read slot by slot through the
 * global Conexion, optionally correcting each memory's plan, while each table comes in a single
 * read that also sets its used count. Uploads share Imagen_Subida: an image is read from a stream,
 * or a table image is built into it, its length is checked, and it is sent as blocks followed by a
 * final write for its area. Construir_Imagen_Tabla embeds Memorias_Usadas and Macros_Usadas as
 * left by the last table download or file read.
 */
#include "Datalogs_memos.h"

#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>

#include "Carpetas.h"
#include "Conexion.h"
#include "Dialogos.h"
#include "Globales.h"
#include "Idioma.h"
#include "Progreso.h"
#include "Subida_Bloques.h"

// These are filled by the constructor with the text for the current language.
std::string Texto_Cargando_Memorias;
std::string Texto_Cargando_Tabla;
std::string Texto_Cargando_Macros;
std::string Texto_Memoria_Excedida;

namespace {

// Shown untranslated when an image is exactly Tam_Imagen bytes long.
const char* const Texto_Fichero_Grande = "Fichero demasiado grande";
// Longest image one area takes (a stream of 65533 bytes plus its closing 0xFF).
constexpr uint32_t Max_Imagen_Area = 0xFFFE;

// Table-upload image, from bank 1's 0x8000: the memory count, fill, the memory table, the macro
// count, fill, the macro entries.
constexpr uint32_t Imagen_Tabla_Memorias = 2002;  // 0x87D2
// The memory table fills 2002 to 3025 (1024 bytes). The macro count takes 3026 and 3027, and
// filler runs up to 3128.
constexpr uint32_t Imagen_Cuenta_Macros = 3026;   // 0x8BD2
constexpr uint32_t Imagen_Tabla_Macros = 3128;    // 0x8C38

int Contar_Usadas(const uint8_t* tabla, uint32_t n) {
  // A clear bit 0 marks an entry in use, so erased 0xFF entries count as free.
  int usadas = 0;
  for (uint32_t i = 0; i < n; ++i)
    if ((tabla[i] & 1) == 0) ++usadas;
  return usadas;
}

void Poner_Cuenta(uint8_t* destino, int cuenta) {
  // The count is written as 16 bits, little-endian; higher bits are dropped.
  destino[0] = uint8_t(cuenta);
  destino[1] = uint8_t(cuenta >> 8);
}

// Staging files go to the data folder, never through a symbolic link, readable by the user only.
bool Escribir_Temporal(const std::string& nombre, const std::string& bytes) {
  return Reemplazar_Fichero(Carpeta_Datos() + nombre, bytes, Modo_Fichero::Privado);
}

std::string Bytes(const uint8_t* datos, size_t n) {
  return std::string(reinterpret_cast<const char*>(datos), n);
}

bool Leer_Exacto(std::FILE* f, uint8_t* destino, size_t n) {
  // Any short read gives false.
  return std::fread(destino, 1, n, f) == n;
}

}  // namespace

void Corregir_Plan_Memoria(uint8_t* slot, int n0, int n1) {
  uint8_t& canal = slot[14];
  uint8_t& plan = slot[15];
  uint8_t& sintonia = slot[18];
  // A slot is changed only when bit 0 of byte 18 is clear and its plan is at least n0. The plan
  // becomes n0 when it is below n0 + n1, and n0 + n1 otherwise. For example, with n0 = 4 and n1 =
  // 3, plan 5 becomes 4 and plan 9 becomes 7, and the channel is reset to 0 in both cases.
  if ((sintonia & 1) != 0 || plan < n0) return;
  sintonia |= 1;
  canal = 0;
  plan = uint8_t(plan < n0 + n1 ? n0 : n0 + n1);
}

TDatalogs_memos::TDatalogs_memos() {
  // An empty store reads as an erased meter: every byte 0xFF, so both tables say "no slot in use".
  std::memset(Imagen_Subida, Relleno_Imagen, sizeof Imagen_Subida);
  std::memset(Imagen_Memorias, 0xFF, sizeof Imagen_Memorias);
  std::memset(Tabla_Memorias, 0xFF, sizeof Tabla_Memorias);
  std::memset(Imagen_Macros, 0xFF, sizeof Imagen_Macros);
  std::memset(Tabla_Macros, 0xFF, sizeof Tabla_Macros);
  Texto_Cargando_Memorias = Texto_Idioma("Cargando memorias", "Loading memories");
  Texto_Cargando_Tabla = Texto_Idioma("Cargando tabla", "Loading table");
  Texto_Cargando_Macros = Texto_Idioma("Cargando memorias", "Loading macromeasures");
  Texto_Memoria_Excedida = Texto_Idioma("Memoria excedida", "Exceeded memory");
}

// ---- records ----

Tipo_Memoria TDatalogs_memos::Memoria(uint32_t slot) const {
  Tipo_Memoria m;
  // slot is not checked, so callers pass only slots inside Imagen_Memorias. The layout is an
  // 8-byte name, a little-endian Id at byte 8, a little-endian frequency at bytes 10-13, and the
  // rest copied raw from Canal on.
  const uint8_t* b = Imagen_Memorias + slot * Tam_Memoria;
  std::memcpy(m.Nombre, b, 8);
  m.Id = uint16_t(b[8] | b[9] << 8);
  m.Frecuencia = uint32_t(b[10]) | uint32_t(b[11]) << 8 | uint32_t(b[12]) << 16 |
                 uint32_t(b[13]) << 24;
  std::memcpy(&m.Canal, b + 14, Tam_Memoria - 14);
  return m;
}

void TDatalogs_memos::Poner_Memoria(uint32_t slot, const Tipo_Memoria& m) {
  uint8_t* b = Imagen_Memorias + slot * Tam_Memoria;
  std::memcpy(b, m.Nombre, 8);
  b[8] = uint8_t(m.Id);
  b[9] = uint8_t(m.Id >> 8);
  for (int i = 0; i < 4; ++i) b[10 + i] = uint8_t(m.Frecuencia >> (8 * i));
  std::memcpy(b + 14, &m.Canal, Tam_Memoria - 14);
}

Tipo_Macro TDatalogs_memos::Macro(uint32_t slot) const {
  Tipo_Macro m;
  // This uses 512 bytes of the slot: an 8-byte name, Id, the count, 250 little-endian words at
  // bytes 10-509, and two reserved bytes.
  const uint8_t* b = Imagen_Macros + slot * Tam_Macro;
  std::memcpy(m.Nombre, b, 8);
  m.Id = b[8];
  m.Num_Memorias = b[9];
  for (int i = 0; i < 250; ++i) m.Memorias[i] = uint16_t(b[10 + 2 * i] | b[11 + 2 * i] << 8);
  m.Reservado[0] = b[510];
  m.Reservado[1] = b[511];
  return m;
}

void TDatalogs_memos::Poner_Macro(uint32_t slot, const Tipo_Macro& m) {
  uint8_t* b = Imagen_Macros + slot * Tam_Macro;
  std::memcpy(b, m.Nombre, 8);
  b[8] = m.Id;
  b[9] = m.Num_Memorias;
  for (int i = 0; i < 250; ++i) {
    b[10 + 2 * i] = uint8_t(m.Memorias[i]);
    b[11 + 2 * i] = uint8_t(m.Memorias[i] >> 8);
  }
  b[510] = m.Reservado[0];
  b[511] = m.Reservado[1];
}

// ---- downloads ----

bool TDatalogs_memos::Descargar_Slots(uint8_t banco, uint32_t num, uint32_t tam, uint8_t* imagen,
                                      bool corregir) {
  Progreso_Transferencia& progreso = Progreso(Ventana_Transferencia::Lectura_Logs);
  // Nothing reads a cancel here: the download runs to its end or to the first failed read.
  progreso.Iniciar({.Tag = 2, .Maximo = int(num), .Cancelable = false});
  // One buffer of Tam_Macro bytes serves both kinds of slot.
  uint8_t slot[Tam_Macro];
  for (uint32_t i = 0; i < num; ++i) {
    // Slot i is at offset i * tam in its bank. A missing connection fails the same way as a failed
    // read.
    if (!Conexion || !Conexion->Leer_Memoria(uint16_t(i * tam), slot, banco, uint16_t(tam))) {
      progreso.Cerrar();
      return false;
    }
    // The correction is applied before the copy, so the image holds the corrected slot.
    if (corregir) Corregir_Plan_Memoria(slot, Num_Planes_Terrestres_0, Num_Planes_Terrestres_1);
    std::memcpy(imagen + i * tam, slot, tam);
    progreso.Avanzar(int(i + 1));
  }
  progreso.Cerrar();
  return true;
}

bool TDatalogs_memos::Descargar_Imagen_Memorias() {
  // The same read as Descargar_Memorias, but with the plans left uncorrected.
  return Descargar_Slots(Banco_Memorias, Num_Slots_Memorias, Tam_Memoria, Imagen_Memorias, false);
}

bool TDatalogs_memos::Descargar_Memorias() {
  return Descargar_Slots(Banco_Memorias, Num_Slots_Memorias, Tam_Memoria, Imagen_Memorias, true);
}

bool TDatalogs_memos::Descargar_Macros() {
  return Descargar_Slots(Banco_Macros, Num_Slots_Macros, Tam_Macro, Imagen_Macros, false);
}

int TDatalogs_memos::Descargar_Tabla_Memorias() {
  // The count is reset first, so a failed read leaves 0 and returns -1.
  Memorias_Usadas = 0;
  uint8_t tabla[Tam_Tabla];
  if (!Conexion || !Conexion->Leer_Memoria(Offset_Tabla_Memorias, tabla, Banco_Tablas, Tam_Tabla))
    return -1;
  std::memcpy(Tabla_Memorias, tabla, Tam_Tabla);
  Memorias_Usadas = Contar_Usadas(Tabla_Memorias, Tam_Tabla);
  return Memorias_Usadas;
}

int TDatalogs_memos::Descargar_Tabla_Macros() {
  Macros_Usadas = 0;
  uint8_t tabla[Tam_Tabla];
  if (!Conexion || !Conexion->Leer_Memoria(Offset_Tabla_Macros, tabla, Banco_Tablas, Tam_Tabla))
    return -1;
  // Only the first Entradas_Macros_Descarga entries of the read table are kept and counted.
  std::memcpy(Tabla_Macros, tabla, Entradas_Macros_Descarga);
  Macros_Usadas = Contar_Usadas(Tabla_Macros, Entradas_Macros_Descarga);
  return Macros_Usadas;
}

// ---- staging files ----

bool TDatalogs_memos::Guardar_Memos_TMP() {
  return Escribir_Temporal("Memos.TMP", Bytes(Imagen_Memorias, Tam_Parte_Imagen));
}

bool TDatalogs_memos::Guardar_Tabla_TMP() {
  // The same bytes as Parte_Tablas: the memory table, then Entradas_Macros_Fichero macro entries.
  return Escribir_Temporal("Tabla.TMP", Bytes(Tabla_Memorias, Tam_Tabla) +
                                            Bytes(Tabla_Macros, Entradas_Macros_Fichero));
}

bool TDatalogs_memos::Guardar_Macros_TMP() {
  return Escribir_Temporal("Macros.TMP", Bytes(Imagen_Macros, Tam_Parte_Imagen));
}

// ---- uploads ----

bool TDatalogs_memos::Longitud_Aceptada(uint32_t longitud) const {
  // An exact Tam_Imagen length only warns; only a length above 0xFFFE is rejected.
  if (longitud == Tam_Imagen) ShowMessage(Texto_Fichero_Grande);
  if (longitud > Max_Imagen_Area) {
    ShowMessage(Texto_Memoria_Excedida);
    return false;
  }
  return true;
}

bool TDatalogs_memos::Cargar_Memorias(std::FILE* flujo) {
  if (!flujo) return false;
  const uint32_t n = Leer_Imagen(flujo, Imagen_Subida);
  if (!Longitud_Aceptada(n)) return false;
  // The final write is sent only after every block has been sent.
  return Enviar_Bloques_Memorias(Imagen_Subida, n) && Enviar_Fin_Memorias(Imagen_Subida, n);
}

bool TDatalogs_memos::Cargar_Macros(std::FILE* flujo) {
  if (!flujo) return false;
  const uint32_t n = Leer_Imagen(flujo, Imagen_Subida);
  if (!Longitud_Aceptada(n)) return false;
  return Enviar_Bloques_Macros(Imagen_Subida, n) && Enviar_Fin_Macros(Imagen_Subida, n);
}

uint32_t TDatalogs_memos::Construir_Imagen_Tabla(std::FILE* flujo) {
  uint8_t* img = Imagen_Subida;
  // Every byte not filled from the stream stays at the fill value.
  std::memset(img, Relleno_Imagen, Tam_Imagen);
  // The stream is read from its start, whatever was read from it before.
  std::rewind(flujo);
  Poner_Cuenta(img, Memorias_Usadas);
  uint32_t n = Imagen_Tabla_Memorias;
  // The read that finds the end is stored too, as 0xFF, as in every image upload.
  while (!std::feof(flujo) && n < Imagen_Cuenta_Macros) img[n++] = uint8_t(std::fgetc(flujo));
  Poner_Cuenta(img + Imagen_Cuenta_Macros, Macros_Usadas);
  n = Imagen_Tabla_Macros;
  while (!std::feof(flujo) && n < Tam_Imagen) img[n++] = uint8_t(std::fgetc(flujo));
  return n;
}

bool TDatalogs_memos::Cargar_Tabla(std::FILE* flujo) {
  if (!flujo) return false;
  const uint32_t n = Construir_Imagen_Tabla(flujo);
  if (!Longitud_Aceptada(n)) return false;
  return Enviar_Bloques_Tabla(Imagen_Subida, n) && Enviar_Fin_Tabla(Imagen_Subida, n);
}

// Closes the memory area with a length of 0 and no blocks.
bool TDatalogs_memos::Enviar_Fin_Memorias_Vacio() { return Enviar_Fin_Memorias(Imagen_Subida, 0); }

bool TDatalogs_memos::Enviar_Bloques_Memorias(const uint8_t* imagen, uint32_t longitud) {
  return Enviar_Bloques_Imagen(imagen, longitud, Texto_Cargando_Memorias);
}

bool TDatalogs_memos::Enviar_Fin_Memorias(const uint8_t* imagen, uint32_t longitud) {
  // Memories and macros end at offset 0 of their banks; the table ends at Offset_Subida_Tablas in
  // Banco_Tablas.
  return Enviar_Fin_Imagen(imagen, longitud, Banco_Memorias, 0);
}

bool TDatalogs_memos::Enviar_Bloques_Tabla(const uint8_t* imagen, uint32_t longitud) {
  return Enviar_Bloques_Imagen(imagen, longitud, Texto_Cargando_Tabla);
}

bool TDatalogs_memos::Enviar_Fin_Tabla(const uint8_t* imagen, uint32_t longitud) {
  return Enviar_Fin_Imagen(imagen, longitud, Banco_Tablas, Offset_Subida_Tablas);
}

bool TDatalogs_memos::Enviar_Bloques_Macros(const uint8_t* imagen, uint32_t longitud) {
  return Enviar_Bloques_Imagen(imagen, longitud, Texto_Cargando_Macros);
}

bool TDatalogs_memos::Enviar_Fin_Macros(const uint8_t* imagen, uint32_t longitud) {
  return Enviar_Fin_Imagen(imagen, longitud, Banco_Macros, 0);
}

// ---- container parts ----

std::string TDatalogs_memos::Parte_Tablas() const {
  return Bytes(Tabla_Memorias, Tam_Tabla) + Bytes(Tabla_Macros, Entradas_Macros_Fichero);
}

// The container takes Tam_Imagen_Memorias bytes, while Memos.TMP takes Tam_Parte_Imagen.
std::string TDatalogs_memos::Parte_Memorias() const { return Bytes(Imagen_Memorias, Tam_Imagen_Memorias); }

std::string TDatalogs_memos::Parte_Macros() const { return Bytes(Imagen_Macros, Tam_Parte_Imagen); }

int TDatalogs_memos::Leer_Tablas_Fichero(std::FILE* fichero) {
  uint8_t tablas[Tam_Parte_Tablas];
  // The tables part must be complete. A short read returns -1 and leaves both tables and counts as
  // they were.
  if (!Leer_Exacto(fichero, tablas, sizeof tablas)) return -1;
  std::memcpy(Tabla_Memorias, tablas, Tam_Tabla);
  std::memcpy(Tabla_Macros, tablas + Tam_Tabla, Entradas_Macros_Fichero);
  Memorias_Usadas = Contar_Usadas(Tabla_Memorias, Tam_Tabla);
  Macros_Usadas = Contar_Usadas(Tabla_Macros, Entradas_Macros_Fichero);
  return 1;
}

int TDatalogs_memos::Leer_Memorias_Fichero(std::FILE* fichero) {
  // Reading into a separate buffer means a short file leaves Imagen_Memorias untouched.
  auto memorias = std::make_unique<uint8_t[]>(Tam_Imagen_Memorias);
  if (!Leer_Exacto(fichero, memorias.get(), Tam_Imagen_Memorias)) return -1;
  std::memcpy(Imagen_Memorias, memorias.get(), Tam_Imagen_Memorias);
  return 1;
}

int TDatalogs_memos::Leer_Macros_Fichero(std::FILE* fichero) {
  // A saved file may carry fewer macros, or none: the slots it does not cover keep their bytes.
  std::fread(Imagen_Macros, 1, Tam_Imagen_Macros, fichero);
  // The read's result is not checked, so this always reports success.
  return 1;
}
