// The program's two folders and its temporary files.
// Carpeta_Programa holds the read-only resources ("Idioma.ini", pictures, "Backup_Planes", "HLP",
// templates): the install's share/quelto beside the executable's bin folder, or the executable's
// own folder when it runs from the build tree. Carpeta_Datos holds what the program writes
// ("Configuracion.ini", temporaries, staging files, map pages, logo): the user's own
// $XDG_DATA_HOME/quelto (by default ~/.local/share/quelto), created private (0700) when first
// asked for, so that an installed program never writes beside itself and users never share it.
// $QUELTO_CARPETA names one folder for both (tests, or a user who keeps everything together); the
// read-only resources are still found in the program's own folder, and a file of the same name in
// $QUELTO_CARPETA only adds to them or replaces one (Fichero_Programa). Both end with "/", so a
// file name is simply appended.
#pragma once
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

// The program's own folder of read-only resources (never $QUELTO_CARPETA).
std::string Carpeta_Programa();
std::string Carpeta_Datos();

// Where one read-only resource is read from: `nombre` (relative, "HLP/ConjuntoMarcos_Introduccion_1.html")
// in $QUELTO_CARPETA when it is there, else in the program's own folder (whether it exists or
// not, so that a message can name where it was looked for).
std::string Fichero_Programa(const std::string& nombre);

// The resources folder of an executable that lives in `carpeta_ejecutable`: the install's
// share/quelto when it exists there, else the executable's folder. Ends with "/".
std::string Carpeta_Recursos_De(const std::string& carpeta_ejecutable);

// Sets Fichero_Configuracion and Fichero_Idioma (through Fichero_Programa) from the folders. Called once at start-up, before
// any setting is read.
void Iniciar_Carpetas();

// Creates a new temporary file with a unique name beginning with `prefijo` (a path), mode 0600.
// Gives the descriptor and its path in `ruta`, or -1.
int Crear_Temporal_Unico(const std::string& prefijo, std::string& ruta);

// Writes all the bytes; false on any error.
bool Escribir_Todo(int fd, const std::string& datos);

// The one way every file named by a path is opened to be read, whoever named it (the user, a
// file dialog, a folder the user may put files in): without waiting, so that a FIFO or a device
// in a file's place never hangs the program, and only when it is a regular file of no more than
// `maximo` bytes, its size looked at before a byte is read. Something that is no regular file is
// refused before it is even opened when the path already shows it, and checked again on what was
// opened. Gives the descriptor (close-on-exec; the caller closes it) and the size in `tamano`,
// or -1 with errno: Error_No_Regular, EFBIG (larger than `maximo`) or the system's own reason
// (ENOENT, EACCES...). Motivo_Lectura (Motivo_Lectura.h) says each in the user's words.
// Readers that take a file whole use Leer_Fichero_Entero or Fichero_Leido below; a reader that
// takes the descriptor itself (a package read part by part) reads no more than `tamano` bytes.
constexpr int Error_No_Regular = EINVAL;
int Abrir_Fichero_Lectura(const std::string& ruta, size_t maximo, uint64_t* tamano = nullptr);

// The one way every file is read whole: the whole file into `datos`, when it holds no more than
// `maximo` bytes. A reader passes the largest file its kind can be, so that a larger one costs
// neither time nor memory: its size is looked at before a byte is read, and no more than
// `maximo` + 1 bytes are ever read (a file that grows past `maximo` while it is read is caught by
// that one byte); either gives false with errno EFBIG and `datos` empty. False, with errno set,
// also when it cannot be read or is no regular file (Abrir_Fichero_Lectura: a FIFO or a device
// named as a document must not hang or feed the program).
bool Leer_Fichero_Entero(const std::string& ruta, std::string& datos, size_t maximo = SIZE_MAX);

// A file read whole by Leer_Fichero_Entero, offered to the readers that take a C stream as a
// read-only stream over those bytes: the reader sees one state of the file, and the stream is
// closed with this object on every way out.
class Fichero_Leido {
 public:
  explicit Fichero_Leido(const std::string& ruta, size_t maximo = SIZE_MAX);
  ~Fichero_Leido();
  Fichero_Leido(const Fichero_Leido&) = delete;
  Fichero_Leido& operator=(const Fichero_Leido&) = delete;
  // False when the file could not be read; Error() then tells why (EFBIG: larger than `maximo`).
  explicit operator bool() const { return flujo_ != nullptr; }
  int Error() const { return error_; }
  std::FILE* Flujo() const { return flujo_; }
  const std::string& Bytes() const { return datos_; }

 private:
  std::string datos_;
  std::FILE* flujo_ = nullptr;
  int error_ = 0;
};

// Who may read a replaced file, and what a symbolic link in its place means.
enum class Modo_Fichero {
  // A file of the user's (documents, settings, pictures): a new one gets the usual permissions
  // (0666 less the umask), a replaced one keeps its own, and a symbolic link keeps pointing at
  // the file it named, which is the one replaced.
  Del_Usuario,
  // A staging file of the program's own: mode 0600, and a link planted in its place is replaced
  // itself, never followed.
  Privado,
  // A settings file of the user's ("Configuracion.ini", limit profiles): as Del_Usuario, except
  // that a new one is readable by the user alone (0600), since it may hold personal data.
  Ajustes,
};

// The one way every file is written: the bytes go to a new temporary file in the target's folder,
// which is flushed to the disk and then renamed over the target. On any failure (a full disk, a
// folder that cannot be written) the target is left exactly as it was, the temporary is removed,
// and the result is false with errno set. A process killed in the middle leaves the target whole
// and, at worst, its temporary, which carries the writer's process number in its name
// (".<name>.<pid>.XXXXXX") so that Borrar_Temporales_Huerfanos can tell it is abandoned.
bool Reemplazar_Fichero(const std::string& ruta, const std::string& datos,
                        Modo_Fichero modo = Modo_Fichero::Del_Usuario);

// The same atomic write for a file produced as it goes (a long export written line by line): the
// bytes go through Flujo() into the temporary beside the target, which only Confirmar() puts in
// place; without it (an error, an early return) the temporary is removed and the target stays.
// Flujo() can seek (seekp, tellp) in what it wrote, for a writer that finishes it out of order.
//   Escritura_Atomica escritura(ruta);
//   if (!escritura.Abierta()) ...;          // Error() tells why
//   GuardaLinea("<Row>", escritura.Flujo(), 0);
//   if (!escritura.Confirmar()) ...;        // errno tells why; the old file is whole
class Escritura_Atomica {
 public:
  explicit Escritura_Atomica(const std::string& ruta, Modo_Fichero modo = Modo_Fichero::Del_Usuario);
  ~Escritura_Atomica();
  Escritura_Atomica(const Escritura_Atomica&) = delete;
  Escritura_Atomica& operator=(const Escritura_Atomica&) = delete;

  bool Abierta() const { return fd_ >= 0; }
  int Error() const { return error_; }
  std::ostream& Flujo() { return flujo_; }
  // The temporary's path, for a writer that can only be given a file name (a printer's output
  // file): what it writes there, and closes before Confirmar, is what Confirmar puts in place.
  const std::string& Ruta_Temporal() const { return temporal_; }
  // Flushes every byte to the disk and renames the temporary over the target; false, with errno
  // set and the target untouched, when anything written or the rename failed.
  bool Confirmar();
  // The same for a temporary that a library wrote through a handle of its own, whose write errors
  // it may have dropped: once on disk, it takes the target's place only when `entero`, reading
  // it through the descriptor it is given, finds it whole (Pdf_Acabado.h). Otherwise it is
  // removed and errno is EIO.
  bool Confirmar(const std::function<bool(int fd)>& entero);

 private:
  class Buffer;
  void Abandonar();
  int fd_ = -1;
  int error_ = 0;
  unsigned permisos_ = 0600;
  std::string temporal_, destino_, carpeta_;
  std::unique_ptr<Buffer> buffer_;
  std::ostream flujo_;
};

// The program ends midway (SIGTERM or SIGINT): removes the temporaries of the atomic writes still
// open, none of which will be put in place, so that nothing of them is left beside the user's
// files; their targets stay as they were, and their Confirmar fails. A write that lets events run
// while it goes (a print to a file) is what a signal can find open.
void Borrar_Temporales_En_Curso();

// Removes, from `carpeta`, the temporaries of atomic writes whose process is gone (of the files
// named `nombre` only, when it is given). Touches nothing else: a name of any other shape, a file
// of another user, or a temporary whose writer still runs stays. Gives how many were removed.
int Borrar_Temporales_Huerfanos(const std::string& carpeta, const std::string& nombre = "");
