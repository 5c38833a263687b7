// quelto-bench-ficheros: the readers of files from elsewhere over the crafted files and over the
// largest files of each kind they take, each in a process of its own so that its memory is its
// own, and the plan import of the channel-plan window over workbooks whose one shared text
// reaches every row, whose one sheet's name is 40 MB, or of 2.7 million empty parts. Targets: a workbook (up to 5 MB) read or
// refused, or imported, within 2 s and 300 MB, a settings or profile file (up to 1 MB) loaded or
// refused within 0.2 s, an update answer within 1 s (also one that never ends, from a local
// server), a report template opened (and filled and saved, where the case fills it) or refused
// within 1 s. Exits 1 when a target is missed.
//
// `--libros DIR` writes the import's workbooks into DIR instead (the namespace workbooks too), to
// import them in the program; `--plantillas DIR` the crafted templates, to make reports of them in
// the program; `--casos TEXT` times only the crafted files whose name holds TEXT.
#include <QApplication>
#include <QByteArray>
#include <QMdiArea>
#include <QTreeWidget>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <tuple>

#include "Abridor_Documentos.h"
#include "Constructores_Libro.h"
#include "Dialogos_Guion.h"
#include "Fichero_Ini.h"
#include "Ficheros_Hostiles.h"
#include "Memoria_Proceso.h"
#include "Reloj.h"
#include "Reloj_Sin_Pausas.h"
#include "Tipo_Limites.h"
#include "Servidor_XMLRPC.h"
#include "Txmlrpcclient.h"
#include "Unit_log_errores.h"
#include "Ventana_PlanesCanales.h"
#include "apoyo_planes.h"

namespace {

struct Medida {
  double segundos = 0;
  double cpu = 0;  // processor seconds of the reading process and its children: steadier than the wall time on a busy machine
  double mb = 0;  // the peak resident memory of the reading process and its children, over what it held before
  bool aceptado = false;
};

// Processor seconds, user and system, of this process or of its children.
double Cpu(int quien) {
  rusage r{};
  getrusage(quien, &r);
  auto s = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return s(r.ru_utime) + s(r.ru_stime);
}

// Runs `preparar` in a child process, then times the work it gives back, and gives back the
// work's time and memory.
Medida Medir_Preparado(const std::function<std::function<bool()>()>& preparar) {
  int tubo[2];
  if (pipe(tubo) != 0) return {};
  std::fflush(stdout);
  pid_t hijo = fork();
  if (hijo == 0) {
    close(tubo[0]);
    const std::function<bool()> trabajo = preparar();
    Reiniciar_Pico();
    const long antes = Memoria_kB("VmRSS:");
    const double cpu_antes = Cpu(RUSAGE_SELF);
    const auto t0 = std::chrono::steady_clock::now();
    Medida m;
    m.aceptado = trabajo();
    m.segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    rusage hijos{};
    getrusage(RUSAGE_CHILDREN, &hijos);
    m.cpu = Cpu(RUSAGE_SELF) + Cpu(RUSAGE_CHILDREN) - cpu_antes;
    m.mb = double(Memoria_kB("VmHWM:") - antes + hijos.ru_maxrss) / 1024.0;
    if (write(tubo[1], &m, sizeof m) != ssize_t(sizeof m)) _exit(2);
    _exit(0);
  }
  close(tubo[1]);
  Medida m{};
  if (read(tubo[0], &m, sizeof m) != ssize_t(sizeof m)) m.segundos = 1e9;
  close(tubo[0]);
  int estado = 0;
  waitpid(hijo, &estado, 0);
  return m;
}

Medida Medir(const std::function<bool()>& trabajo) {
  return Medir_Preparado([&] { return trabajo; });
}

int fallos = 0;

void Informar(const std::string& nombre, size_t bytes, const Medida& m, double max_s, double max_mb) {
  const bool bien = m.segundos <= max_s && m.mb <= max_mb;
  if (!bien) ++fallos;
  std::printf("%-58s %9.1f KB  %-8s %8.3f s (max %.1f, cpu %.3f)  peak +%6.1f MB (max %.0f)%s\n", nombre.c_str(),
              bytes / 1024.0, m.aceptado ? "read" : "refused", m.segundos, max_s, m.cpu, m.mb, max_mb, bien ? "" : "  MISSED");
}

double Maximo_Segundos(Lector_Fichero l) {
  switch (l) {
    case Lector_Fichero::Ini: return 0.2;
    case Lector_Fichero::Respuesta_XMLRPC: return 1.0;
    case Lector_Fichero::Respuesta_Http: return 1.0;
    case Lector_Fichero::Plantilla_Docx: return 1.0;
    default: return 2.0;
  }
}

// A template the whole report fills: within the time from the click to the report's file.
double Maximo_Segundos(const Caso_Hostil& c) { return c.informe ? 2.0 : Maximo_Segundos(c.lector); }

std::string Carpeta_Bench() {
  static const std::string c = [] {
    std::string p = (std::filesystem::temp_directory_path() / "quelto-bench-ficheros-XXXXXX").string();
    return std::string(mkdtemp(p.data()));
  }();
  return c;
}

// A load of every limit key (the target), then a save of all of them in one batch, timed apart:
// the save's time is mostly the disk's (the file is flushed before it replaces the old one).
void Cargar_Y_Guardar(const std::string& nombre, const std::string& texto) {
  const std::string ruta = Carpeta_Bench() + "/perfil.ini";
  std::ofstream(ruta, std::ios::binary | std::ios::trunc) << texto;
  std::vector<Fichero_Ini::Escritura> lote;
  for (int p = 0; p < Num_Perfiles; ++p)
    for (std::string_view raiz : Raices_Limites) lote.push_back({"Limites", Clave_Limite(raiz, p), std::to_string(p)});
  Medida carga = Medir([&] {
    const Lectura_Ini ini(ruta);
    size_t presentes = 0;
    for (const auto& e : lote) presentes += !ini.Leer_Texto(e.seccion, e.clave, "").empty();
    return ini.Legible() && presentes == lote.size();
  });
  Informar(nombre + ": load", texto.size(), carga, 0.2, 50);
  Medida guardado = Medir([&] { return Fichero_Ini(ruta).Escribir_Lote(lote); });
  std::printf("%-58s %9s     %-8s %8.3f s\n", (nombre + ": save").c_str(), "", guardado.aceptado ? "written" : "refused",
              guardado.segundos);
}

struct Libro_Importado {
  std::string nombre;
  std::string bytes;
  int filas;       // rows of the error list the import must end with
  int planes = 1;  // plans it must take up
};

std::vector<Libro_Importado> Libros_Importados() {
  std::string e_agudas;
  for (int i = 0; i < (5 << 20); ++i) e_agudas += "\xC3\xA9";
  // Every row refused: the sheet gives no plan.
  return {{"10 MB of accented letters as the name of 200 rows", Xlsx_Texto_Compartido(200, 1, e_agudas), 200, 0},
          {"10 MB as the name of 253 rows", Xlsx_Texto_Compartido(253, 1, std::string(10 << 20, 'x')), 253, 0},
          {"40 MB of digits as the frequency of 253 rows", Xlsx_Texto_Compartido(253, 2, std::string(40 << 20, '4')), 253,
           0},
          // Refused for its name, with its notice.
          {"a 40 MB sheet name", Xlsx_Nombre_Hoja(std::string(40 << 20, 'A')), 0, 0},
          // Refused from its end record, with its notice, before its parts are indexed.
          {"2.7 million empty parts, the zip64 end record stating them", Xlsx_Partes_Vacias(2'700'000, true), 0, 0},
          {"2.7 million empty parts, the end record stating them modulo 65536", Xlsx_Partes_Vacias(2'700'000, false),
           0, 0}};
}

// The channel-plan window's import of the workbook, from its button to the error list shown,
// timed apart from building the window. The work answers whether it ended as it must: its plans
// taken up, every row listed.
Medida Medir_Importacion(const Libro_Importado& l) {
  const std::string libro = Carpeta_Bench() + "/importado.xlsx";
  const std::string planes = Carpeta_Bench() + "/vacio.C7X";
  std::ofstream(libro, std::ios::binary | std::ios::trunc) << l.bytes;
  Escribir_Fichero(planes, Bytes_C7X(Conjunto_Prueba{}, Bytes_Identidad("01/01/2024", "10:00", "Q7X SMPL", "1.52.00000",
                                                                       "0123456789ABCD")));
  return Medir_Preparado([&]() -> std::function<bool()> {
    static int argc = 1;
    static char nombre[] = "quelto-bench-ficheros";
    static char* argv[] = {nombre, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication app(argc, argv);
    static Dialogos_Guion guion;
    static Reloj_Sin_Pausas reloj;
    Poner_Dialogos(&guion);
    Poner_Reloj(&reloj);
    static QMdiArea area;
    area.resize(1100, 900);
    area.show();
    Origen_Documento origen;
    origen.Fichero = planes;
    TVentana_PlanesCanales* v = Abrir_Documento<TVentana_PlanesCanales>(area, origen);
    guion.Responder_Fichero(libro);
    guion.Responder(Respuesta_Dialogo::Si);
    return [v, &l] {
      if (!v) return false;
      v->Importar_Plan->trigger();
      return v->Planes_Importados == l.planes &&
             (Ventana_LogErrores ? Ventana_LogErrores->Log->topLevelItemCount() : 0) == l.filas;
    };
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--libros") {
    for (const Libro_Importado& l : Libros_Importados()) {
      std::string fichero = l.nombre;
      for (char& c : fichero)
        if (c == ' ' || c == ',') c = '_';
      std::ofstream(std::string(argv[2]) + "/" + fichero + ".xlsx", std::ios::binary | std::ios::trunc) << l.bytes;
    }
    std::ofstream(std::string(argv[2]) + "/espacios_de_nombres.xlsx", std::ios::binary | std::ios::trunc) << Libro_Con_Espacios();
    std::ofstream(std::string(argv[2]) + "/declaraciones_ocultas.xlsx", std::ios::binary | std::ios::trunc)
        << Libro_Con_Declaraciones_Ocultas();
    return 0;
  }

  if (argc == 3 && std::string(argv[1]) == "--plantillas") {
    for (const Caso_Hostil& c : Casos_Hostiles()) {
      if (c.lector != Lector_Fichero::Plantilla_Docx) continue;
      std::string fichero = c.nombre.substr(0, 100);
      for (char& ch : fichero)
        if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '.' && ch != '-') ch = '_';
      std::ofstream(std::string(argv[2]) + "/" + fichero + ".docx", std::ios::binary | std::ios::trunc) << c.bytes;
      std::printf("%s.docx\n", fichero.c_str());
    }
    return 0;
  }

  // `--casos TEXT`: only the crafted files whose name holds TEXT.
  const std::string solo = argc == 3 && std::string(argv[1]) == "--casos" ? argv[2] : "";
  std::printf("Crafted files (each in a process of its own):\n");
  for (const Caso_Hostil& c : Casos_Hostiles()) {
    if (c.nombre.find(solo) == std::string::npos) continue;
    if (c.lector == Lector_Fichero::Ini) {
      Cargar_Y_Guardar(c.nombre, c.bytes);
      continue;
    }
    Medida m = Medir([&] { return Leer_Caso_Hostil(c).aceptado; });
    Informar(c.nombre, c.bytes.size(), m, Maximo_Segundos(c), 300);
  }
  if (!solo.empty()) return fallos ? 1 : 0;

  std::printf("The plan import of workbooks of one huge text or of millions of parts (in a window of its own):\n");
  for (const Libro_Importado& l : Libros_Importados()) {
    const Medida m = Medir_Importacion(l);
    Informar(l.nombre + ": import", l.bytes.size(), m, 2.0, 300);
    if (!m.aceptado) {
      ++fallos;
      std::printf("  MISSED: the import did not end with its plans taken up and every row listed\n");
    }
  }

  std::printf("The plan import of workbooks of namespace declarations (in a window of its own):\n");
  for (const Libro_Importado& l : {Libro_Importado{"a workbook of 125,000 namespace prefixes", Libro_Con_Espacios(), 1},
                                   Libro_Importado{"a workbook of 13 million hiding declarations",
                                                   Libro_Con_Declaraciones_Ocultas(), 0, 4}}) {
    const Medida m = Medir_Importacion(l);
    Informar(l.nombre + ": import", l.bytes.size(), m, 2.0, 300);
    if (!m.aceptado) {
      ++fallos;
      std::printf("  MISSED: the import did not take up its plans and list its error rows\n");
    }
  }

  std::printf("Update answers from a local server, through the update check's client, until it refuses them:\n");
  for (const auto& [que, sin_fin, cabeceras] :
       {std::tuple<const char*, Respuesta_Guion::Sin_Fin, const char*>{"chunked without end", Respuesta_Guion::Sin_Fin::Troceado, ""},
        {"without end or length", Respuesta_Guion::Sin_Fin::Hasta_Cierre, ""},
        {"compressed, 1 MB", Respuesta_Guion::Sin_Fin::No, "Content-Encoding: gzip\r\n"}}) {
    const Medida m = Medir_Preparado([&]() -> std::function<bool()> {
      static int argc = 1;
      static char nombre[] = "quelto-bench-ficheros";
      static char* argv[] = {nombre, nullptr};
      static QCoreApplication app(argc, argv);
      static Servidor_XMLRPC servidor;
      Respuesta_Guion r;
      r.Cuerpo = QByteArray(64 << 10, 'x');
      if (sin_fin == Respuesta_Guion::Sin_Fin::No) r.Cuerpo = QByteArray(1 << 20, '\x1f');
      r.Cuerpo_Sin_Fin = sin_fin;
      r.Cabeceras_Extra = cabeceras;
      servidor.Guion = {r};
      return [] {
        TXMLRPCClient cliente;
        cliente.Host = "127.0.0.1";
        cliente.Port = servidor.Puerto();
        cliente.URL = "/KVTL/KVTLserver.php";
        cliente.MethodName = "funciones.InfoVersion";
        TFunction f;
        try {
          cliente.Execute(&f);
          return true;
        } catch (const EXMLRPC&) {
          return false;
        }
      };
    });
    Informar(std::string("an update answer ") + que, 0, m, 1.0, 300);
  }

  std::printf("The largest files of each kind:\n");
  {
    // 1 MB of distinct keys in one section: the most lines the index holds.
    std::string t = "[Limites]\r\n";
    for (int i = 0; t.size() < Fichero_Ini::kTamanoMaximo - 40; ++i) t += "clave_" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
    Cargar_Y_Guardar("a 1 MB settings file of distinct keys", t);
  }
  {
    // A 1 MB answer: an array of values, the most a reply may carry.
    std::string r = "<methodResponse><params><param><value><array><data>";
    while (r.size() < (1u << 20) - 200) r += "<value><string>abcdefghij</string></value>";
    r += "</data></array></value></param></params></methodResponse>";
    Medida m = Medir([&] {
      TClientParser p;
      p.Parse(QByteArray::fromStdString(r));
      return true;
    });
    Informar("a 1 MB update answer", r.size(), m, 1.0, 300);
  }
  {
    // Workbooks of the most cells: 1,048,576 numbers (the bound) and one cell more.
    for (int celdas : {1 << 20, (1 << 20) + 1}) {
      std::string filas;
      filas.reserve(size_t(celdas) * 20);
      const int por_fila = 16;
      for (int f = 0; f * por_fila < celdas; ++f) {
        filas += "<row>";
        for (int c = 0; c < por_fila && f * por_fila + c < celdas; ++c) filas += "<c><v>" + std::to_string(f + c) + "</v></c>";
        filas += "</row>";
      }
      const std::string libro = Construir_Xlsx({{"Datos", filas}});
      Medida m = Medir([&] { return Leer_Fichero_Hostil(Lector_Fichero::Libro_Xlsx, libro).aceptado; });
      Informar("a workbook of " + std::to_string(celdas) + " numbers", libro.size(), m, 2.0, 300);
    }
    // Packages that unpack to the most a workbook may (4 sheets of nearly 50 MB), all of it
    // empty elements or blank space between them.
    for (const auto& [que, trozo] : {std::pair<std::string, std::string>{"empty elements", "<x/>"}, {"blank space", "    "}}) {
      const size_t parte = 50u << 20;  // what one part of a workbook may unpack to
      std::string relleno;
      relleno.reserve(parte);
      while (relleno.size() + trozo.size() < parte - 4096) relleno += trozo;
      const std::string hoja = "<row>" + relleno + "</row>";
      const std::string libro = Construir_Xlsx({{"A", hoja}, {"B", hoja}, {"C", hoja}, {"D", hoja}});
      Medida m = Medir([&] { return Leer_Fichero_Hostil(Lector_Fichero::Libro_Xlsx, libro).aceptado; });
      Informar("a workbook of 4 x 50 MB of " + que, libro.size(), m, 2.0, 300);
    }
  }
  std::error_code e;
  std::filesystem::remove_all(Carpeta_Bench(), e);
  std::printf(fallos ? "%d target(s) missed\n" : "all targets met\n", fallos);
  return fallos ? 1 : 0;
}
