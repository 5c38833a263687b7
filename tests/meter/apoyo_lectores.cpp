#include "apoyo_lectores.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>

#include "Conversion_glogs.h"
#include "Datalogs_glogs.h"
#include "Datalogs_logs.h"
#include "Datalogs_memos.h"
#include "Datalogs_planes.h"
#include "Fichero_backup.h"
#include "Fichero_memosmacros.h"
#include "Formato_Planes.h"
#include "Globales.h"
#include "Memoria_Medidor.h"

namespace {

// A file that lives in memory only, reachable by a path: the readers open names.
// A file of its own for each input, written whole and removed at the end. A real file in a
// folder: the program's writers replace a file by renaming a new one over it.
class Fichero_Memoria {
 public:
  explicit Fichero_Memoria(const uint8_t* datos = nullptr, size_t tam = 0) {
    std::string plantilla = (std::filesystem::temp_directory_path() / "quelto-lector-XXXXXX").string();
    const int fd = mkostemp(plantilla.data(), O_CLOEXEC);
    if (fd < 0) return;
    ruta_ = plantilla;
    size_t hecho = 0;
    while (hecho < tam) {
      const ssize_t n = ::write(fd, datos + hecho, tam - hecho);
      if (n <= 0) break;
      hecho += static_cast<size_t>(n);
    }
    ::close(fd);
  }
  ~Fichero_Memoria() {
    if (!ruta_.empty()) ::unlink(ruta_.c_str());
  }
  Fichero_Memoria(const Fichero_Memoria&) = delete;
  Fichero_Memoria& operator=(const Fichero_Memoria&) = delete;
  std::string Ruta() const { return ruta_; }

 private:
  std::string ruta_;
};

struct Cerrar_FILE {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};
using FILE_Unico = std::unique_ptr<std::FILE, Cerrar_FILE>;

// A meter memory that holds the given bytes at some linear addresses (bank × 0x10000 + offset)
// and fails every read that is not wholly inside one of them, as a meter that stops answering.
class Memoria_Bytes : public Memoria_Medidor {
 public:
  struct Region {
    uint32_t direccion;
    size_t desde;  // in the bytes
    size_t tam;
  };
  Memoria_Bytes(const uint8_t* datos, size_t tam) : datos_(datos), tam_(tam) {}
  void Anhadir(uint32_t direccion, size_t desde, size_t tam) {
    regiones_.push_back({direccion, desde, tam});
  }
  bool Leer_Memoria(uint16_t offset, uint8_t* destino, uint8_t banco, uint16_t n) override {
    const uint64_t a = (uint64_t{banco} << 16) + offset;
    for (const Region& r : regiones_) {
      if (a < r.direccion || a + n > r.direccion + r.tam) continue;
      const size_t desde = r.desde + static_cast<size_t>(a - r.direccion);
      if (desde + n > tam_) return false;
      std::memcpy(destino, datos_ + desde, n);
      return true;
    }
    return false;
  }
  std::string Version_Medidor() override { return "1.30.00001"; }
  std::string Version_Limite() override { return "1.24.00001"; }

 private:
  const uint8_t* datos_;
  size_t tam_;
  std::vector<Region> regiones_;
};

class Informe {
 public:
  template <class T>
  Informe& operator<<(const T& x) {
    o_ << x;
    return *this;
  }
  std::string Texto() const { return o_.str(); }

 private:
  std::ostringstream o_;
};

// ---- Data logs ---------------------------------------------------------------------------

// Every segment's channel records and outlet blocks lie inside the tables, and the outlet
// stride is the name, the channels' words and the time stamp.
void Coherencia_Logs(const TDatalogs_logs& s, bool descarga, Informe& e) {
  if (s.Segmentos.size() != s.Num_Segmentos) e << "Segmentos.size() != Num_Segmentos; ";
  for (uint32_t i = 0; i < s.Segmentos.size(); ++i) {
    const Tipo_Log& seg = s.Segmentos[i];
    if (uint64_t{seg.Primer_Canal} + seg.Num_Canales > s.Canales.size())
      e << "segment " << i << " channels outside the table; ";
    const uint64_t fin = seg.Primera_Palabra + uint64_t{seg.Num_Tomas} * seg.Palabras_Toma;
    if (fin > s.Medidas.size()) e << "segment " << i << " outlets outside the table; ";
    uint64_t palabras = Palabras_Nombre_Toma + ((seg.Indicadores & 0x02) ? Palabras_Fecha_Toma : 0);
    for (uint32_t c = 0; c < seg.Num_Canales && seg.Primer_Canal + c < s.Canales.size(); ++c)
      palabras += s.Canales[seg.Primer_Canal + c].Palabras_Medida;
    if (palabras != seg.Palabras_Toma)
      e << "segment " << i << " stride " << seg.Palabras_Toma << " not " << palabras << "; ";
  }
  (void)descarga;
}

// What the windows do with a store that was read: sort, group, list every outlet, and save it.
void Usar_Logs(TDatalogs_logs& s, Informe& e) {
  s.OrdenaLogs();
  s.Indexar_Logs();
  for (uint32_t i = 0; i < s.Num_Segmentos; ++i) {
    (void)s.Nombre_Segmento(i);
    for (uint32_t k = 0; k < s.Segmentos[i].Num_Tomas; ++k) {
      const Tipo_Toma t = s.Toma(i, k);
      if (!t.Palabras) {
        e << "segment " << i << " outlet " << k << " unreachable; ";
        return;
      }
      (void)t.Nombre();
    }
  }
  // Saved and read again, the same segments with the same counts come back.
  Fichero_Memoria copia;
  if (!s.Guardar_Fichero(copia.Ruta())) {
    e << "the store could not be saved; ";
    return;
  }
  TDatalogs_logs otro;
  if (otro.Abrir_Fichero(copia.Ruta()) != 2) {
    e << "the saved file does not read back; ";
    return;
  }
  if (otro.Num_Segmentos != s.Num_Segmentos) {
    e << "the saved file reads back " << otro.Num_Segmentos << " segments, not "
      << s.Num_Segmentos << "; ";
    return;
  }
  for (uint32_t i = 0; i < s.Num_Segmentos; ++i)
    if (otro.Segmentos[i].Num_Canales != s.Segmentos[i].Num_Canales ||
        otro.Segmentos[i].Num_Tomas != s.Segmentos[i].Num_Tomas)
      e << "segment " << i << " reads back with other counts; ";
}

void Revisar_Logs(TDatalogs_logs& store, bool leido, Informe& e) {
  if (leido) {
    Coherencia_Logs(store, false, e);
    if (e.Texto().empty()) Usar_Logs(store, e);
  } else if (!store.Segmentos.empty() || !store.Canales.empty() || !store.Medidas.empty()) {
    e << "a refused input leaves data in the store; ";
  }
}

Resultado_Lector Leer_Q7X(const uint8_t* datos, size_t tam) {
  Fichero_Memoria fichero(datos, tam);
  auto store = std::make_unique<TDatalogs_logs>();
  Resultado_Lector r;
  r.resultado = store->Abrir_Fichero(fichero.Ruta());
  r.aceptado = r.resultado > 0;
  Informe e;
  Revisar_Logs(*store, r.aceptado, e);
  r.incoherencia = e.Texto();
  return r;
}

Resultado_Lector Leer_Imagen_Logs(const uint8_t* datos, size_t tam) {
  Resultado_Lector r;
  Informe e;
  tam = std::min<size_t>(tam, 262144);
  // The parse runs with both word-count rules of types 18 and 19.
  for (bool nueva : {false, true}) {
    auto store = std::make_unique<TDatalogs_logs>();
    if (nueva) Poner_Identidad(store->Identidad, "", "", "WKZ 710", "4.10.00002", "");
    std::copy(datos, datos + tam, store->Imagen.begin());
    store->Bytes_Totales = static_cast<uint32_t>(tam);
    const bool bien = store->Interpretar_Imagen();
    if (!nueva) {
      r.resultado = bien ? 1 : 0;
      r.aceptado = bien;
    }
    Revisar_Logs(*store, bien, e);
  }
  r.incoherencia = e.Texto();
  return r;
}

// ---- Graph logs --------------------------------------------------------------------------

void Usar_GLogs(TDatalogs_glogs& s, Informe& e) {
  if (s.Num_GLogs > Max_GLogs || s.Num_Graficas > Max_Graficas) {
    e << "counts beyond the store: " << s.Num_GLogs << " graph logs, " << s.Num_Graficas
      << " graphs; ";
    return;
  }
  s.OrdenaGLogs();
  // A few key sorts: each costs the keys times the graphs, and they all run the same code.
  for (uint32_t g = 0; g < s.Num_GLogs && g < 3; ++g) s.OrdenaGraficas(static_cast<int>(g));
  auto registro = std::make_unique<Tipo_Grafica>();
  std::vector<uint8_t> constelacion(Tam_Muestras_Constelacion);
  for (int clave = 0; clave < 256; ++clave)
    Obtener_Grafica(s, static_cast<uint8_t>(clave), *registro, constelacion.data());
}

// A small plan set for resolving plan-and-channel graph frequencies.
std::unique_ptr<TDatalogs_planes> Planes_Pequenhos() {
  auto planes = std::make_unique<TDatalogs_planes>();
  planes->Anhadir_Plan(0, "EUROPA");
  planes->Anhadir_Plan(1, "ASTRA");
  for (int i = 0; i < 3; ++i) planes->Anhadir_Canal(0, 0, "C" + std::to_string(i), 474000 + 8000 * i, 0, 8000);
  planes->Anhadir_Canal(1, 1, "S0", 11000000, 0, 27500);
  return planes;
}

Resultado_Lector Leer_G7X(const uint8_t* datos, size_t tam) {
  auto store = std::make_unique<TDatalogs_glogs>();
  Resultado_Lector r;
  r.resultado = store->Leer_Bytes_Fichero(datos, tam);
  r.aceptado = r.resultado == 1;
  Informe e;
  if (!r.aceptado && (store->Num_GLogs != 0 || store->Num_Graficas != 0))
    e << "a refused file leaves counts in the store; ";
  if (r.aceptado) {
    Usar_GLogs(*store, e);
    std::vector<int> todos(store->Num_GLogs);
    for (size_t i = 0; i < todos.size(); ++i) todos[i] = static_cast<int>(i);
    const std::vector<uint8_t> copia = store->Bytes_Fichero(static_cast<int>(todos.size()), todos.data());
    auto otro = std::make_unique<TDatalogs_glogs>();
    if (otro->Leer_Bytes_Fichero(copia.data(), copia.size()) != 1 ||
        otro->Num_GLogs != store->Num_GLogs || otro->Num_Graficas != store->Num_Graficas)
      e << "the saved file does not read back the same counts; ";
  }
  r.incoherencia = e.Texto();
  return r;
}

// What the facade does after a download, also after a failure (the graph logs read so far stay).
void Revisar_Descarga_GLogs(TDatalogs_glogs& store, Informe& e) {
  auto planes = Planes_Pequenhos();
  uint8_t falta_plan = 0;
  if (store.Num_GLogs <= Max_GLogs && store.Num_Graficas <= Max_Graficas) {
    Asignar_Canales_GLOGs(store, planes.get(), falta_plan);
    Asignar_Canales_GLOGs(store, nullptr, falta_plan);
  }
  Usar_GLogs(store, e);
}

Resultado_Lector Leer_Slots_GLogs(const uint8_t* datos, size_t tam) {
  Memoria_Bytes memoria(datos, tam);
  memoria.Anhadir(uint32_t{Banco_GLogs} << 16, 0, Tam_Mapa_GLogs);
  memoria.Anhadir(uint32_t{Banco_Graficas} << 16, Tam_Mapa_GLogs, Tam_Mapa_Graficas);
  size_t pos = Tam_Mapa_GLogs + Tam_Mapa_Graficas;
  if (tam >= pos) {
    const size_t glogs = static_cast<size_t>(Contar_Ocupacion_GLogs(datos)) * Tam_Slot_GLog;
    const size_t graficas =
        static_cast<size_t>(Contar_Ocupacion_Graficas(datos + Tam_Mapa_GLogs)) * Tam_Slot_Grafica;
    memoria.Anhadir((uint32_t{Banco_GLogs} << 16) + Inicio_Slots_GLogs, pos, glogs);
    memoria.Anhadir((uint32_t{Banco_Graficas} << 16) + Inicio_Slots_Graficas, pos + glogs, graficas);
  }
  auto store = std::make_unique<TDatalogs_glogs>();
  Resultado_Lector r;
  r.aceptado = store->Descargar(memoria);
  r.resultado = r.aceptado ? 1 : 0;
  Informe e;
  Revisar_Descarga_GLogs(*store, e);
  r.incoherencia = e.Texto();
  return r;
}

// ---- Channel plans -----------------------------------------------------------------------

// The counts stay within the tables and agree with the plan records, whatever the result.
void Coherencia_Planes(const TDatalogs_planes& s, Informe& e) {
  if (s.Num_Planes > TDatalogs_planes::Max_Planes) {
    e << "Num_Planes " << s.Num_Planes << " beyond the table; ";
    return;
  }
  if (s.Num_Canales > TDatalogs_planes::Max_Canales)
    e << "Num_Canales " << s.Num_Canales << " beyond the table; ";
  uint64_t suma = 0;
  for (uint32_t i = 0; i < s.Num_Planes; ++i) suma += s.Tabla_Planes[i].Num_Canales;
  if (suma != s.Num_Canales) e << "Num_Canales " << s.Num_Canales << " not " << suma << "; ";
  if (s.Planes_Terrestres + s.Planes_Satelite != s.Num_Planes) e << "band plan counts; ";
  if (uint64_t{s.Canales_Terrestres} + s.Canales_Satelite != s.Num_Canales) e << "band channel counts; ";
}

void Usar_Planes(TDatalogs_planes& s, Informe& e) {
  for (uint32_t p = 0; p < s.Num_Planes; ++p) s.Ordenar_Canales(static_cast<int>(p));
  Fichero_Memoria copia;
  if (s.Guardar_Fichero(copia.Ruta()) != 1) {
    e << "the store could not be saved; ";
    return;
  }
  auto otro = std::make_unique<TDatalogs_planes>();
  if (otro->Abrir_Fichero(copia.Ruta(), "") != 1 || otro->Num_Planes != s.Num_Planes ||
      otro->Num_Canales != s.Num_Canales)
    e << "the saved file does not read back the same counts; ";
}

void Revisar_Planes(TDatalogs_planes& store, bool leido, Informe& e) {
  Coherencia_Planes(store, e);
  if (leido && e.Texto().empty()) Usar_Planes(store, e);
}

Resultado_Lector Leer_C7X(const uint8_t* datos, size_t tam) {
  Fichero_Memoria fichero(datos, tam);
  auto store = std::make_unique<TDatalogs_planes>();
  Resultado_Lector r;
  r.resultado = store->Abrir_Fichero(fichero.Ruta(), "");
  r.aceptado = r.resultado == 1;
  Informe e;
  Revisar_Planes(*store, r.aceptado, e);
  r.incoherencia = e.Texto();
  return r;
}

Resultado_Lector Leer_Cabecera_MemosMacros(const uint8_t* datos, size_t tam) {
  Fichero_Memoria fichero(datos, tam);
  Resultado_Lector r;
  Informe e;
  // Both kinds run; the one the magic names gives the result: kind 0 (plan-file head, as a
  // backup has) for the plan-file magic, kind 1 (memories-and-macros head) for any other.
  const bool marca_planes = tam >= Tam_Marca && std::memcmp(datos, Marca_Planes, Tam_Marca) == 0;
  for (int tipo : {1, 0}) {
    FILE_Unico f(std::fopen(fichero.Ruta().c_str(), "rb"));
    if (!f) {
      e << "the bytes could not be opened; ";
      break;
    }
    auto store = std::make_unique<TDatalogs_planes>();
    const int resultado = store->Abrir_Fichero_MemosMacros(f.get(), tipo, "");
    if (tipo == (marca_planes ? 0 : 1)) {
      r.resultado = resultado;
      r.aceptado = resultado >= 0;
    }
    Coherencia_Planes(*store, e);
    if (resultado >= 0 && store->Num_Planes > TDatalogs_planes::Planes_Imagen)
      e << "more plans than the head has places; ";
  }
  r.incoherencia = e.Texto();
  return r;
}

// The memories store looks up its texts when made: one store, emptied for every run.
TDatalogs_memos& Memos_Vacios() {
  static TDatalogs_memos* memos = new TDatalogs_memos;
  std::memset(memos->Imagen_Memorias, 0xFF, sizeof memos->Imagen_Memorias);
  std::memset(memos->Imagen_Macros, 0xFF, sizeof memos->Imagen_Macros);
  std::memset(memos->Tabla_Memorias, 0xFF, sizeof memos->Tabla_Memorias);
  std::memset(memos->Tabla_Macros, 0xFF, sizeof memos->Tabla_Macros);
  memos->Memorias_Usadas = memos->Macros_Usadas = 0;
  return *memos;
}

void Coherencia_Memos(const TDatalogs_memos& memos, Informe& e) {
  if (memos.Memorias_Usadas < 0 || memos.Memorias_Usadas > int{TDatalogs_memos::Tam_Tabla} ||
      memos.Macros_Usadas < 0 ||
      memos.Macros_Usadas > int{TDatalogs_memos::Entradas_Macros_Fichero})
    e << "slot counts beyond the tables; ";
  for (uint32_t i = 0; i < TDatalogs_memos::Num_Slots_Memorias; ++i) (void)memos.Memoria(i);
  for (uint32_t i = 0; i < TDatalogs_memos::Num_Slots_Macros; ++i) (void)memos.Macro(i);
}

// A backup that reads is all there: the head as its plan part counts it, then the tables,
// memories and macros parts, each of them exactly the file's bytes at its place. The loader
// uploads these images, so one taken from the wrong place is as bad as a crash.
void Partes_Backup(const TDatalogs_planes& planes, const TDatalogs_memos& memos,
                   const uint8_t* datos, size_t tam, Informe& e) {
  // The parts follow, so the head always has its plan part, with all 64 plan places.
  const size_t cabeza = Tam_Cabecera_Fichero + Tam_Cabecera_Planes +
                        TDatalogs_planes::Planes_Imagen * Tam_Plan + size_t{planes.Num_Canales} * Tam_Canal;
  const size_t tablas = cabeza, memorias = tablas + TDatalogs_memos::Tam_Parte_Tablas,
               macros = memorias + TDatalogs_memos::Tam_Imagen_Memorias;
  if (planes.Num_Planes > TDatalogs_planes::Planes_Imagen) {
    e << "more plans than the head has places; ";
    return;
  }
  if (tam < macros + TDatalogs_memos::Tam_Parte_Imagen) {
    e << "read with " << tam << " bytes, the parts need " << macros + TDatalogs_memos::Tam_Parte_Imagen
      << "; ";
    return;
  }
  if (std::memcmp(memos.Tabla_Memorias, datos + tablas, TDatalogs_memos::Tam_Tabla) != 0 ||
      std::memcmp(memos.Tabla_Macros, datos + tablas + TDatalogs_memos::Tam_Tabla,
                  TDatalogs_memos::Entradas_Macros_Fichero) != 0)
    e << "the tables are not the file's; ";
  if (std::memcmp(memos.Imagen_Memorias, datos + memorias, TDatalogs_memos::Tam_Imagen_Memorias) != 0)
    e << "the memories are not the file's; ";
  if (std::memcmp(memos.Imagen_Macros, datos + macros, TDatalogs_memos::Tam_Parte_Imagen) != 0)
    e << "the macros are not the file's; ";
}

// A folder of this process for staging files, removed when the process ends; empty when it
// could not be made.
std::string* Temporales_Proceso = nullptr;
const std::string& Carpeta_Temporales() {
  if (!Temporales_Proceso) {
    char plantilla[] = "/tmp/quelto-lector-XXXXXX";
    Temporales_Proceso = new std::string(mkdtemp(plantilla) ? std::string(plantilla) + "/" : "");
    if (!Temporales_Proceso->empty())
      std::atexit([] {
        std::error_code e;
        std::filesystem::remove_all(*Temporales_Proceso, e);
      });
  }
  return *Temporales_Proceso;
}

// The data folder while it lives; the earlier one (or none) comes back after.
class Carpeta_Datos_En {
 public:
  explicit Carpeta_Datos_En(const std::string& carpeta) {
    if (const char* c = std::getenv("QUELTO_CARPETA")) antes_ = c, habia_ = true;
    setenv("QUELTO_CARPETA", carpeta.c_str(), 1);
  }
  ~Carpeta_Datos_En() {
    if (habia_)
      setenv("QUELTO_CARPETA", antes_.c_str(), 1);
    else
      unsetenv("QUELTO_CARPETA");
  }

 private:
  std::string antes_;
  bool habia_ = false;
};

// What the loader does next with a backup that read: the plan set goes to the staging files of
// the plan upload. Refusing them is sound (the loader sends nothing then); written, they hold the
// plan header, the 64 plan places and every channel, split where bank 0x1F begins.
void Temporales_Backup(TDatalogs_planes& planes, Informe& e) {
  const std::string& carpeta = Carpeta_Temporales();
  if (carpeta.empty()) {
    e << "no folder for the staging files; ";
    return;
  }
  Carpeta_Datos_En datos(carpeta);
  std::error_code error;
  for (const char* nombre : {"Planes.TMP", "Planes2.TMP"}) std::filesystem::remove(carpeta + nombre, error);
  const int n = planes.Exportar_Planes_TMP();
  if (n == 0) return;
  uintmax_t escrito = std::filesystem::file_size(carpeta + "Planes.TMP", error);
  if (n == 2) escrito += std::filesystem::file_size(carpeta + "Planes2.TMP", error);
  const uintmax_t esperado = Tam_Cabecera_Planes + TDatalogs_planes::Planes_Imagen * Tam_Plan +
                             uintmax_t{planes.Num_Canales} * Tam_Canal;
  if (n != 1 && n != 2)
    e << "the plan staging gives " << n << "; ";
  else if (error || escrito != esperado)
    e << "the plan staging holds " << escrito << " bytes, not " << esperado << "; ";
}

Resultado_Lector Leer_B7X(const uint8_t* datos, size_t tam) {
  Fichero_Memoria fichero(datos, tam);
  auto planes = std::make_unique<TDatalogs_planes>();
  TDatalogs_memos& memos = Memos_Vacios();
  Resultado_Lector r;
  r.resultado = Leer_Fichero_Backup(*planes, memos, fichero.Ruta(), Identidad_Medidor_B7X);
  r.aceptado = r.resultado == Backup_Leido;
  Informe e;
  if (r.resultado != Backup_Leido && r.resultado != Backup_Ilegible &&
      r.resultado != Backup_Otro_Modelo)
    e << "a result the loader does not know; ";
  Coherencia_Planes(*planes, e);
  Coherencia_Memos(memos, e);
  if (r.aceptado && e.Texto().empty()) {
    Partes_Backup(*planes, memos, datos, tam, e);
    if (e.Texto().empty()) Temporales_Backup(*planes, e);
    if (e.Texto().empty()) Usar_Planes(*planes, e);
  }
  r.incoherencia = e.Texto();
  return r;
}

Resultado_Lector Leer_M7X(const uint8_t* datos, size_t tam) {
  Fichero_Memoria fichero(datos, tam);
  auto planes = std::make_unique<TDatalogs_planes>();
  TDatalogs_memos* memos = &Memos_Vacios();
  Resultado_Lector r;
  Informe e;
  r.resultado = Leer_Fichero_MemosMacros(*planes, *memos, fichero.Ruta(), "");
  r.aceptado = r.resultado == MemosMacros_Leido;
  if (r.resultado != MemosMacros_Leido && r.resultado != MemosMacros_Ilegible &&
      r.resultado != MemosMacros_Otro_Modelo)
    e << "a result the opener does not know; ";
  Coherencia_Planes(*planes, e);
  Coherencia_Memos(*memos, e);
  r.incoherencia = e.Texto();
  return r;
}

Resultado_Lector Leer_Area_Planes(const uint8_t* datos, size_t tam) {
  Memoria_Bytes memoria(datos, tam);
  memoria.Anhadir(0x1E0000, 0, std::min<size_t>(tam, 0x20000));
  auto store = std::make_unique<TDatalogs_planes>();
  Resultado_Lector r;
  r.aceptado = store->Descargar(memoria);
  r.resultado = r.aceptado ? 1 : 0;
  Informe e;
  Revisar_Planes(*store, r.aceptado, e);
  r.incoherencia = e.Texto();
  return r;
}

}  // namespace

std::string Revisar_Logs(TDatalogs_logs& store, bool leido) {
  Informe e;
  Revisar_Logs(store, leido, e);
  return e.Texto();
}

std::string Revisar_Descarga_GLogs(TDatalogs_glogs& store) {
  Informe e;
  Revisar_Descarga_GLogs(store, e);
  return e.Texto();
}

std::string Revisar_Planes(TDatalogs_planes& store, bool leido) {
  Informe e;
  Revisar_Planes(store, leido, e);
  return e.Texto();
}

std::string Nombre_Lector(Lector lector) {
  switch (lector) {
    case Lector::Q7X: return "q7x";
    case Lector::G7X: return "g7x";
    case Lector::C7X: return "c7x";
    case Lector::Cabecera_MemosMacros: return "memosmacros";
    case Lector::Imagen_Logs: return "imagen_logs";
    case Lector::Slots_GLogs: return "slots_glogs";
    case Lector::Area_Planes: return "area_planes";
    case Lector::M7X: return "m7x";
    case Lector::B7X: return "b7x";
  }
  return "?";
}

Resultado_Lector Leer_Hostil(Lector lector, const uint8_t* datos, size_t tam) {
  static const uint8_t vacio = 0;
  if (!datos) datos = &vacio;
  switch (lector) {
    case Lector::Q7X: return Leer_Q7X(datos, tam);
    case Lector::G7X: return Leer_G7X(datos, tam);
    case Lector::C7X: return Leer_C7X(datos, tam);
    case Lector::Cabecera_MemosMacros: return Leer_Cabecera_MemosMacros(datos, tam);
    case Lector::Imagen_Logs: return Leer_Imagen_Logs(datos, tam);
    case Lector::Slots_GLogs: return Leer_Slots_GLogs(datos, tam);
    case Lector::Area_Planes: return Leer_Area_Planes(datos, tam);
    case Lector::M7X: return Leer_M7X(datos, tam);
    case Lector::B7X: return Leer_B7X(datos, tam);
  }
  return {};
}
