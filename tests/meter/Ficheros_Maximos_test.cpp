// The largest file of each kind the program reads: one of exactly that size, as full a meter as
// the kind can hold, is read whole; one byte more, or a file of 3 GiB, is refused before it is
// read. What each read costs is measured by the kernel in a child process (Coste_Lectura.h): a
// refused file is not read at all and no reader allocates more than its kind's largest size and
// the store it fills.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Carpetas.h"
#include "Constructor_Logs.h"
#include "Coste_Lectura.h"
#include "Datalogs_glogs.h"
#include "Datalogs_logs.h"
#include "Datalogs_memos.h"
#include "Datalogs_planes.h"
#include "Fichero_Ini.h"
#include "Fichero_backup.h"
#include "Fichero_memosmacros.h"
#include "Formato_Logs.h"
#include "Formato_Planes.h"
#include "Planes.h"
#include "Progreso.h"
#include "Subida_Bloques.h"
#include "apoyo_planes.h"

namespace {

// Room for the store a reader fills and for the allocator's own bookkeeping, besides the file.
constexpr size_t Holgura_Memoria = size_t{16} << 20;
// What a refused file may be read of: nothing but the kernel's own files the measure reads.
constexpr uint64_t Lectura_Despreciable = 4096;
constexpr uint64_t Tres_GiB = uint64_t{3} << 30;

constexpr int Leido = 1;     // read, and the store holds what the file says
constexpr int Rechazado = 0;  // refused as unreadable
constexpr int Mal_Leido = 2;  // read, but the store does not hold what the file says

struct Clase_Fichero {
  const char* nombre;
  const char* fichero;
  size_t maximo;
  std::function<Bytes()> mayor;                  // a file of the kind of exactly `maximo` bytes
  std::function<int(const std::string&)> leer;  // Leido, Rechazado or Mal_Leido
};

// A data log of a full meter: one segment whose 65,273 outlets carry no channel.
Bytes Logs_Mayor() {
  Fichero_Logs_Prueba cabecera;
  cabecera.modelo = "Q7X";
  Bytes v = cabecera.Cabecera();
  Anhadir_Cabecera_Log(v, "LLENO", "", 0, 0, uint16_t(Tomas_Maximas_Fichero_Logs));
  for (uint32_t k = 0; k < Tomas_Maximas_Fichero_Logs; ++k)
    for (uint16_t w : Nombre_Bloque("T" + std::to_string(k))) Anhadir_U16(v, w);
  return v;
}

int Leer_Logs(const std::string& ruta) {
  Progreso(Ventana_Transferencia::Lectura_Logs).Iniciar({});
  auto store = std::make_unique<TDatalogs_logs>();
  const int r = store->Abrir_Fichero(ruta);
  if (r <= 0) return Rechazado;
  const bool bien = r == 2 && store->Num_Segmentos == 1 &&
                    store->Segmentos[0].Num_Tomas == Tomas_Maximas_Fichero_Logs &&
                    store->Toma(0, Tomas_Maximas_Fichero_Logs - 1).Nombre() ==
                        "T" + std::to_string(Tomas_Maximas_Fichero_Logs - 1);
  return bien ? Leido : Mal_Leido;
}

// A graph log of a full meter: 250 graph logs and 315 graphs, version-2 records.
Bytes GLogs_Mayor() {
  Bytes v = Texto_Bytes("Q7XDATAGLOG2") + Bytes_Identidad("", "", "Q7X", "", "");
  Anhadir_U32(v, Max_GLogs);
  Anhadir_U32(v, Max_Graficas);
  for (int i = 0; i < Max_GLogs; ++i) {
    Bytes registro(285, 0);
    registro[0] = 'G';
    registro[35] = Fin_Claves;
    v.insert(v.end(), registro.begin(), registro.end());
  }
  for (int k = 0; k < Max_Graficas; ++k) {
    Bytes registro(914, 0);
    registro[0] = 'K';
    v.insert(v.end(), registro.begin(), registro.end());
  }
  v.back() = 0x5A;  // the last trace byte
  return v;
}

int Leer_GLogs(const std::string& ruta) {
  auto store = std::make_unique<TDatalogs_glogs>();
  if (store->Abrir_Fichero(ruta) != 1) return Rechazado;
  const bool bien = store->Num_GLogs == uint32_t(Max_GLogs) && store->Num_Graficas == uint32_t(Max_Graficas) &&
                    store->Graficas_Medidor[Max_Graficas - 1].Traza[Bytes_Traza - 1] == 0x5A;
  return bien ? Leido : Mal_Leido;
}

// `planes` plans that share `canales` channels among them, the last taking what is left.
Conjunto_Prueba Conjunto_Lleno(size_t planes, size_t canales) {
  Conjunto_Prueba c;
  c.version = 373;
  for (size_t i = 0; i < planes; ++i) {
    Plan_Prueba p{};
    p.nombre = "P" + std::to_string(i);
    const size_t propios = i + 1 < planes ? canales / planes : canales - (planes - 1) * (canales / planes);
    p.canales = Canales_Prueba(propios);
    c.planes.push_back(p);
  }
  return c;
}

Bytes Planes_Mayor() {
  return Bytes_C7X(Conjunto_Lleno(TDatalogs_planes::Max_Planes, TDatalogs_planes::Max_Canales),
                   Bytes_Identidad("", "", "", "", ""));
}

int Leer_Planes(const std::string& ruta) {
  Progreso(Ventana_Transferencia::Lectura_Planes).Iniciar({});
  auto store = std::make_unique<TDatalogs_planes>();
  if (store->Abrir_Fichero(ruta, "") != 1) return Rechazado;
  return store->Num_Planes == TDatalogs_planes::Max_Planes && store->Num_Canales == TDatalogs_planes::Max_Canales
             ? Leido
             : Mal_Leido;
}

// A memories-and-macros container with the largest plan part and both meter areas whole, the
// last macro byte 0x5A; `marca` says whether it is a memories file or a backup.
Bytes MemosMacros_Mayor(const std::string& marca) {
  Conjunto_Prueba c = Conjunto_Lleno(TDatalogs_planes::Planes_Imagen, TDatalogs_planes::Max_Canales);
  Bytes v = Texto_Bytes(marca) + Bytes_Identidad("", "", "", "", "") + c.Cabecera() + c.Registros_Planes() +
            c.Registros_Canales();
  v.resize(v.size() + TDatalogs_memos::Tam_Parte_Tablas + TDatalogs_memos::Tam_Imagen_Memorias +
               TDatalogs_memos::Tam_Imagen_Macros,
           0xFF);
  v.back() = 0x5A;
  return v;
}

int Comprobar_MemosMacros(int r, int leido, const TDatalogs_planes& planes, const TDatalogs_memos& memos) {
  if (r != leido) return Rechazado;
  return planes.Num_Planes == TDatalogs_planes::Planes_Imagen && planes.Num_Canales == TDatalogs_planes::Max_Canales &&
                 memos.Imagen_Macros[TDatalogs_memos::Tam_Imagen_Macros - 1] == 0x5A
             ? Leido
             : Mal_Leido;
}

int Leer_MemosMacros(const std::string& ruta) {
  auto planes = std::make_unique<TDatalogs_planes>();
  auto memos = std::make_unique<TDatalogs_memos>();
  return Comprobar_MemosMacros(Leer_Fichero_MemosMacros(*planes, *memos, ruta, ""), MemosMacros_Leido, *planes,
                               *memos);
}

int Leer_Backup(const std::string& ruta) {
  auto planes = std::make_unique<TDatalogs_planes>();
  auto memos = std::make_unique<TDatalogs_memos>();
  return Comprobar_MemosMacros(Leer_Fichero_Backup(*planes, *memos, ruta, "Q7X SMPL"), Backup_Leido, *planes, *memos);
}

// An ini file (settings, profile file, language file) of the largest size, its key at the end.
Bytes Ini_Mayor() {
  const std::string inicio = "[Idioma]\r\n";
  const std::string fin = "Idioma=es\r\n";
  // One comment line fills the file up.
  const std::string relleno(Fichero_Ini::kTamanoMaximo - inicio.size() - fin.size() - 2, ';');
  return Texto_Bytes(inicio + relleno + "\r\n" + fin);
}

int Leer_Ini(const std::string& ruta) {
  const Lectura_Ini ini(ruta);
  if (!ini.Legible()) return Rechazado;
  return ini.Leer_Texto("Idioma", "Idioma", "") == "es" ? Leido : Mal_Leido;
}

// The staging file of an upload, given to the upload as a stream of all its bytes.
Bytes Temporal_Mayor() { return Bytes(Max_Bytes_Temporal, 0xA5); }

int Subir_Memos(const std::string& ruta) {
  const std::string nombre = ruta.substr(ruta.rfind('/') + 1);
  long tam = -1;
  const bool subido = Subir_Temporal(nombre.c_str(), [&](std::FILE* f) {
    if (std::fseek(f, 0, SEEK_END) == 0) tam = std::ftell(f);
    return true;
  });
  if (!subido) return Rechazado;
  return tam == long(Max_Bytes_Temporal) ? Leido : Mal_Leido;
}

const std::vector<Clase_Fichero>& Clases() {
  static const std::vector<Clase_Fichero> clases = {
      {"data log", "datos.Q7X", Tam_Maximo_Fichero_Logs, Logs_Mayor, Leer_Logs},
      {"graph log", "graficas.G7X", Tam_Maximo_Fichero_GLogs, GLogs_Mayor, Leer_GLogs},
      {"channel plans", "planes.C7X", Tam_Maximo_Fichero_Planes, Planes_Mayor, Leer_Planes},
      {"memories and macros", "memorias.M7X", Tam_Maximo_Fichero_MemosMacros,
       [] { return MemosMacros_Mayor("Q7X    MEMOSMACROS"); }, Leer_MemosMacros},
      {"backup", "copia.B7X", Tam_Maximo_Fichero_MemosMacros, [] { return MemosMacros_Mayor(Marca_Planes); },
       Leer_Backup},
      {"ini file (settings, profiles, language)", "perfiles.P7X", Fichero_Ini::kTamanoMaximo, Ini_Mayor, Leer_Ini},
      {"upload staging file", "Memos.TMP", Max_Bytes_Temporal, Temporal_Mayor, Subir_Memos},
  };
  return clases;
}

class Ficheros_Maximos : public ::testing::Test {
 protected:
  Carpeta_Temporal carpeta;  // the data folder too, where the staging files are
};

TEST_F(Ficheros_Maximos, ElMayorDeCadaClaseSeLeeEntero) {
  for (const Clase_Fichero& c : Clases()) {
    SCOPED_TRACE(c.nombre);
    const Bytes bytes = c.mayor();
    ASSERT_EQ(bytes.size(), c.maximo);
    const std::string ruta = carpeta.Ruta(c.fichero);
    Escribir_Fichero(ruta, bytes);
    const Coste_Lectura coste = Medir_Lectura([&] { return c.leer(ruta); }, c.maximo + Holgura_Memoria);
    ASSERT_TRUE(coste.terminada) << coste.fallo;
    EXPECT_EQ(coste.resultado, Leido);
    EXPECT_GE(coste.bytes_leidos, c.maximo);
    EXPECT_LE(coste.bytes_leidos, c.maximo + 1 + Lectura_Despreciable);
  }
}

// One byte past the largest size is refused, and so is a sparse file of 3 GiB, which the old
// readers read whole (and copied) before looking at their first bytes. The memory the reader may
// take is its kind's largest file and its store: a reader that read the 3 GiB would be refused
// the memory for it.
TEST_F(Ficheros_Maximos, UnoMayorSeRechazaSinLeerlo) {
  for (const Clase_Fichero& c : Clases()) {
    for (uint64_t tam : {uint64_t{c.maximo} + 1, Tres_GiB}) {
      SCOPED_TRACE(std::string(c.nombre) + ", " + std::to_string(tam) + " bytes");
      const std::string ruta = carpeta.Ruta(c.fichero);
      if (tam == c.maximo + 1) {
        Bytes bytes = c.mayor();
        bytes.push_back(0);
        Escribir_Fichero(ruta, bytes);
      } else {
        ASSERT_TRUE(Crear_Fichero_Disperso(ruta, tam));
      }
      const Coste_Lectura coste = Medir_Lectura([&] { return c.leer(ruta); }, c.maximo + Holgura_Memoria);
      ASSERT_TRUE(coste.terminada) << coste.fallo;
      EXPECT_EQ(coste.resultado, Rechazado);
      EXPECT_LE(coste.bytes_leidos, Lectura_Despreciable);
    }
  }
}

// A memories-and-macros file is judged by its magic against the edition of the meter last
// identified, and by nothing else: with no meter known any magic is taken (a backup's, a file of
// zeros), with a meter known a magic without its edition is another model's, and a meter whose
// identity lacks the family letter takes none. The files are whole ones of the largest size.
TEST_F(Ficheros_Maximos, CabezaDeMemoriasSeJuzgaPorLaEdicionDelMedidor) {
  const Bytes backup = MemosMacros_Mayor(Marca_Planes);
  const Bytes ceros(Tam_Maximo_Fichero_MemosMacros, 0);
  struct Caso {
    const char* fichero;
    Bytes bytes;
    const char* medidor;
    int resultado;
  };
  const Caso casos[] = {
      {"backup", backup, "", MemosMacros_Leido},
      {"backup", backup, "Q7X SMPL", MemosMacros_Otro_Modelo},
      {"backup", backup, "Q7X MIDLINE", MemosMacros_Otro_Modelo},
      {"backup", backup, "Q9X", MemosMacros_Otro_Modelo},
      {"backup", backup, "Q7X", MemosMacros_Leido},
      {"zeros", ceros, "", MemosMacros_Leido},
      {"zeros", ceros, "Q7X SMPL", MemosMacros_Otro_Modelo},
      {"SMPL", MemosMacros_Mayor("Q7XSMPLMEMOSMACROS"), "Q7X SMPL", MemosMacros_Leido},
      {"SMPL", MemosMacros_Mayor("Q7XSMPLMEMOSMACROS"), "Q7X MIDLINE", MemosMacros_Otro_Modelo},
      {"MIDLINE", MemosMacros_Mayor("Q7XMIDLMEMOSMACROS"), "Q7X MIDLINE", MemosMacros_Leido},
      {"MIDLINE", MemosMacros_Mayor("Q7XMIDLMEMOSMACROS"), "Q7X TOPVIEW", MemosMacros_Otro_Modelo},
      {"Q9X", MemosMacros_Mayor("Q9X    MEMOSMACROS"), "Q9X TOPVIEW", MemosMacros_Leido},
      {"TOPVIEW", MemosMacros_Mayor("Q7XTOPVMEMOSMACROS"), "Q7X TOPVIEW", MemosMacros_Leido},
      {"TOPVIEW", MemosMacros_Mayor("Q7XTOPVMEMOSMACROS"), "Q7X", MemosMacros_Leido},
      {"SMPL", MemosMacros_Mayor("Q7XSMPLMEMOSMACROS"), "WKZ 4000", MemosMacros_Otro_Modelo},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(std::string(caso.fichero) + ", meter \"" + caso.medidor + "\"");
    const std::string ruta = carpeta.Ruta("otro.M7X");
    Escribir_Fichero(ruta, caso.bytes);
    auto planes = std::make_unique<TDatalogs_planes>();
    auto memos = std::make_unique<TDatalogs_memos>();
    EXPECT_EQ(Leer_Fichero_MemosMacros(*planes, *memos, ruta, caso.medidor), caso.resultado);
  }
}

}  // namespace
