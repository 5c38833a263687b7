#include "Busqueda_Puerto.h"

#include <array>
#include <cctype>
#include <exception>

#include "Causa_Puerto.h"
#include "Conexion.h"
#include "Dialogos.h"
#include "Eventos.h"
#include "Globales.h"
#include "Idioma.h"
#include "Monitor_Serie.h"
#include "Operacion_Medidor.h"
#include "Progreso.h"
#include "Puertos_COM.h"

namespace {
constexpr int Max_Puerto = 256;
constexpr int Puerto_Por_Defecto = 4;
constexpr int Ultimo_Puerto_Numerado = 16;

// Puertos_Probados: one flag per port number 1 to 256. A number outside that range is tried
// whenever it comes up and never recorded.
class Puertos_Probados {
 public:
  bool Probado(int n) const { return n >= 1 && n <= Max_Puerto && flags_[size_t(n)]; }
  void Marcar(int n) {
    if (n >= 1 && n <= Max_Puerto) flags_[size_t(n)] = true;
  }

 private:
  std::array<bool, Max_Puerto + 1> flags_{};
};

bool Intentar(int puerto) {
  Medios_Busqueda& m = Medios_Busqueda_Programa();
  if (m.Intento) return m.Intento(puerto);
  return Conexion ? Conexion->ConectarDesconectar(puerto) : false;
}

Estado_Serie Fallo_Intento() {
  Medios_Busqueda& m = Medios_Busqueda_Programa();
  if (m.Fallo_Intento) return m.Fallo_Intento();
  if (m.Intento || !Conexion || !Conexion->Puerto) return {};
  return Conexion->Puerto->Ultimo_Fallo();
}

// The lines below the failure notice. A missing device is told only for the stored port, the
// one the user chose: the search tries many numbers that have none.
class Causas_Busqueda {
 public:
  void Anotar(int numero, bool guardado) {
    const Estado_Serie e = Fallo_Intento();
    if (e.Causa == Causa_Serie::Ninguna || (e.Causa == Causa_Serie::Ausente && !guardado)) return;
    texto_ += "\n" + Linea_Causa_Puerto(numero, e);
  }
  const std::string& Texto() const { return texto_; }

 private:
  std::string texto_;
};

// A text of the search in the variant's language.
std::string Texto_Busqueda(const Variante_Busqueda& v, const std::string& espanol,
                           const std::string& ingles) {
  return v.Textos_Ingleses ? ingles : Texto_Idioma(espanol, ingles);
}

void Avisar_Fallo(const Variante_Busqueda& v, const Causas_Busqueda& causas) {
  const std::string aviso =
      !v.Texto_Aviso.empty()
          ? v.Texto_Aviso
          : Texto_Busqueda(v,
                           "No se ha podido realizar la conexi\xF3n. Aseg\xFArese de que el "
                           "medidor est\xE1 correctamente conectado y encendido",
                           "Connection cannot be made.  Please ensure the meter is ON and "
                           "correctly connected to your PC");
  const std::string texto = aviso + causas.Texto();
  switch (v.Aviso) {
    case Aviso_Busqueda::Mensaje: ShowMessage(texto); break;
    case Aviso_Busqueda::Caja_Aviso:
      Dialogos_Programa().Caja_Mensaje(texto, "", Botones_Dialogo::Aceptar, Icono_Dialogo::Aviso);
      break;
    case Aviso_Busqueda::Ninguno: break;
  }
}
}  // namespace

Medios_Busqueda& Medios_Busqueda_Programa() {
  static Medios_Busqueda medios;
  return medios;
}

std::optional<std::vector<std::string>> Leer_Lista_Puertos() {
  Medios_Busqueda& m = Medios_Busqueda_Programa();
  try {
    return m.Lista_Puertos ? m.Lista_Puertos() : Lista_Puertos_Sistema();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<std::vector<std::string>> Lista_Puertos_Sistema() {
  std::vector<std::string> nombres;
  for (int n : Puertos_COM_Existentes()) nombres.push_back("COM" + std::to_string(n));
  return nombres;
}

int Numero_Puerto_De_Nombre(const std::string& nombre) {
  int n = 0;
  for (size_t i = 3; i < nombre.size() && std::isdigit(static_cast<unsigned char>(nombre[i])); ++i) {
    n = n * 10 + (nombre[i] - '0');
    if (n > 1000000) break;  // far beyond any port; keeps the number from overflowing
  }
  return n;
}

namespace {
// The port of the search that runs, and whether a failed one keeps the last port tried.
int* puerto_en_busqueda = nullptr;
bool conserva_ultimo_puerto = false;

class Busqueda_Activa {
 public:
  Busqueda_Activa(int& puerto, bool conserva) {
    puerto_en_busqueda = &puerto;
    conserva_ultimo_puerto = conserva;
  }
  ~Busqueda_Activa() { puerto_en_busqueda = nullptr; }
  Busqueda_Activa(const Busqueda_Activa&) = delete;
  Busqueda_Activa& operator=(const Busqueda_Activa&) = delete;
};
}  // namespace

void Busqueda_Cortada() {
  if (puerto_en_busqueda && !Conectado && !conserva_ultimo_puerto) *puerto_en_busqueda = Puerto_Por_Defecto;
}

Resultado_Busqueda BuscarPuerto(int& puerto, const Variante_Busqueda& v) {
  const Busqueda_Activa activa(puerto, v.Primera_Identificacion);
  Puertos_Probados probados;
  Causas_Busqueda causas;

  // The stored port.
  const int guardado = puerto;
  const bool primera = Intentar(guardado);
  causas.Anotar(guardado, true);
  if (!v.Primera_Identificacion) probados.Marcar(guardado);
  if (Conectado) return Resultado_Busqueda::Puerto_Guardado;
  if (primera) return Resultado_Busqueda::Ocupado_O_Cancelado;

  const std::string intentando =
      Texto_Busqueda(v, "Intentando conexi\xF3n puerto COM", "Trying to connect port COM");
  Progreso_Transferencia& progreso = Progreso(Ventana_Transferencia::Progreso);

  // The ports the system lists.
  if (std::optional<std::vector<std::string>> lista = Leer_Lista_Puertos()) {
    const int total = int(lista->size());
    const std::string buscando = Texto_Busqueda(v, "Buscando puerto", "Searching port");
    Inicio_Progreso inicio;
    inicio.Titulo = buscando;
    inicio.Texto = buscando + "...";
    inicio.Maximo = total;
    inicio.Cancelable = false;
    inicio.Anclaje = v.Anclaje;
    progreso.Iniciar(inicio);
    for (int j = 0; j < total; ++j) {
      const std::string& nombre = (*lista)[size_t(j)];
      if (nombre.compare(0, 3, "COM") == 0) {
        // The events below may end the program, which sets `puerto` as a failed search leaves
        // it: the search goes on with its own number.
        const int n = Numero_Puerto_De_Nombre(nombre);
        puerto = n;
        progreso.Poner_Texto(intentando + std::to_string(n));
        Procesar_Eventos();
        if (!probados.Probado(n)) {
          Intentar(n);
          causas.Anotar(n, false);
          probados.Marcar(n);
          if (Conectado) break;
        }
      }
      if (!v.Primera_Identificacion) progreso.Avanzar(j);
    }
    // Found, or walked without moving name by name: the bar shows the whole list.
    if (Conectado || v.Primera_Identificacion) progreso.Avanzar(total);
  }

  // COM1 to COM16, those not tried yet.
  if (!Conectado) {
    progreso.Avanzar(0);
    for (int k = 1; k <= Ultimo_Puerto_Numerado; ++k) {
      if (!probados.Probado(k)) {
        progreso.Poner_Texto(intentando + std::to_string(k));
        Procesar_Eventos();
        puerto = k;
        Intentar(k);
        causas.Anotar(k, false);
        probados.Marcar(k);
        if (Conectado) {
          progreso.Avanzar(Ultimo_Puerto_Numerado + 1);
          break;
        }
      }
      progreso.Avanzar(k);
    }
  }

  if (Conectado) {
    progreso.Poner_Texto("Conectado");
    Cursor_Espera(false);
    progreso.Cerrar();
    return Resultado_Busqueda::Encontrado;
  }
  if (v.Primera_Identificacion) return Resultado_Busqueda::No_Encontrado;
  // The progress window stays on top: it goes before the notice, not after it.
  progreso.Cerrar();
  Avisar_Fallo(v, causas);
  puerto = Puerto_Por_Defecto;
  return Resultado_Busqueda::No_Encontrado;
}
