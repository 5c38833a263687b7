/*
 * Applies the certification mode's rules to a decoded data log and writes the results into the
 * shared Datos tables and lists. Every outlet operation goes through Recorrer_Toma or
 * Recorrer_Canales. These rebuild or reuse the decoder's channel table, decode each channel
 * measured at the outlet and pass a Canal_Toma to a callback that writes cells. Markings record
 * outlets and fill best/worst columns. The Paso_ steps copy the marked outlets into the head-end
 * tables and derive Tabla_Tomas, Tabla_BER and the Lista_ lists from them. Row deletion keeps
 * tables, counts and lists aligned, and MejorPeorToma tallies levels across free outlets to
 * suggest a best and a worst one.
 */
#include "Certificacion.h"

#include <algorithm>
#include <limits>
#include <set>

#include "Datalogs_interfaz.h"
#include "Datalogs_logs.h"
#include "Numeros.h"

namespace {
// Returned by reference from Canal_Toma::Valor and Elegir_Mejor_Peor, so it has static lifetime
// rather than being a temporary.
const std::string Vacio;
// Written as the caption of each group's first row in AnadirCanalesEntrada and compared in
// Borra_Canal_Lista, so both sides must use exactly these texts.
const char* const Grupo_Analogico = "Televisi\xF3n Anal\xF3gica";
const char* const Grupo_FM = "Radio FM";
const char* const Grupo_Digital = "Digital";

// Value positions of the decoded channel.
constexpr int Valor_Nivel = 0;     // level, or power of a digital channel
constexpr int Valor_VA = 2;        // V/A of an analogue channel; CBER of a DVB-C channel
constexpr int Valor_MER = 3;
constexpr int Valor_BER = 4;       // BER after error correction (VBER, PostBER)
// Compared with the type byte's low seven bits, so a set bit 7 does not change the match.
constexpr int Tipo_DVBC = 2;
constexpr int Tipo_Atenuacion_Optica = 21;  // the stored type byte, bit 7 clear
// Marcar_Caso_Fibra writes a reading only over a cell holding this text.
const char* const Sin_Atenuacion = "---";    // a fibre cell not yet marked

// Writes a cell, widening a short row: a write never falls off a table row.
void Poner(Tabla_Filas& t, size_t fila, size_t columna, const std::string& texto) {
  // Rows are never added: a write past the last row is dropped, for example the V/A row r + 1 of
  // an analogue channel whose level row is the table's last. Only columns grow, and new cells are
  // empty.
  if (fila >= t.size()) return;
  if (columna >= t[fila].size()) t[fila].resize(columna + 1);
  t[fila][columna] = texto;
}

// A list row: the cells of columns [desde, hasta] of a table row, after the given prefix.
void Anadir_Celdas(std::vector<std::string>& fila, const Tabla_Filas& t, size_t r, int desde,
                   int hasta) {
  // Both ends are inclusive: desde 0 and hasta 3 give four cells.
  for (int k = desde; k <= hasta; ++k) fila.push_back(Celda(t, r, size_t(k)));
}

// The band text of a frequency: the mode has no band table, so it adds nothing.
std::string BuscaBanda(double) { return {}; }

bool Capa_Satelite(const Datos_Certificacion& d) { return d.Capa_Satelite(); }
}  // namespace

const std::string& Canal_Toma::Valor(int k) const {
  // Filas points into the decoder's Textos_Informe, which the next channel's decode overwrites, so
  // a Canal_Toma's values only mean anything inside the callback that received it.
  if (!Filas || k < 0 || size_t(k) >= Filas->size()) return Vacio;
  return (*Filas)[size_t(k)].Valor;
}

TCertificacion::TCertificacion(Datos_Certificacion& datos, TDecodificador_DataLogs& decodificador,
                               TDatalogs_interfaz& interfaz)
    : Datos(datos), Decodificador(decodificador), Interfaz(interfaz) {}

int TCertificacion::Columnas_BER() const {
  // Report type 0 has a BER and a MER column per branch, other types only a BER column, each after
  // the frequency column. With N = 3 that is 7 or 4 columns.
  return Datos.Tipo_Informe_ICT == 0 ? 2 * N() + 1 : N() + 1;
}

// ---- The channels of an outlet ------------------------------------------------------------------

void TCertificacion::Recorrer_Toma(const Toma_Marcada& toma,
                                   const std::function<void(const Canal_Toma&)>& f) {
  Decodificador.Borrar_ArrayCanales();
  Decodificador.CrearArrayCanalesLog(toma.Log);
  Recorrer_Canales(toma, f);
}

void TCertificacion::Recorrer_Canales(const Toma_Marcada& toma,
                                      const std::function<void(const Canal_Toma&)>& f) {
  TDecodificador_DataLogs& d = Decodificador;
  // A copy: what `f` lets run (the window's events) may build the table again.
  const std::vector<Tipo_DatosCanal> canales = d.ArrayCanales;
  for (const Tipo_DatosCanal& e : canales) {
    // Channels without a number of 1 or more at this outlet are skipped.
    const int numero = e.Indice_Toma(toma.Toma);
    if (numero < 1) continue;
    std::string plan, nombre;
    // Datos_Canal receives these by reference, and the class, the frequency text and the decode
    // below all use them afterwards, not the table entry's own fields.
    int frecuencia = static_cast<int>(e.Frecuencia);
    uint8_t tipo = e.Tipo, banda = 0;
    Interfaz.Datos_Canal(toma.Log, toma.Toma, numero, plan, nombre, frecuencia, tipo, banda,
                         d.Configuracion_Canal.data());
    d.Interpreta_Parametros(tipo);
    d.Obtiene_Medidas_Canal(toma.Log, toma.Toma, numero, tipo,
                            d.Inicio_Medidas(toma.Log, toma.Toma, numero) - int(Palabras_Nombre_Toma));
    std::string nombre_tipo;
    int valores = 0;
    d.Interpretar_Tipo_Medida(tipo, nombre_tipo, valores);
    // The extra value raises the count that Tiene_Valor checks, so it counts as one of the
    // channel's own values rather than padding.
    if (Interfaz.Valor_Extra_Canal(toma.Log, toma.Toma, numero)) ++valores;
    const uint32_t khz = static_cast<uint32_t>(frecuencia);
    const Canal_Toma canal{&e,   numero, tipo, Clase_De_Canal(tipo, khz), Texto_Frecuencia(khz),
                           nombre, &d.Textos_Informe.Filas, valores};
    f(canal);
  }
}

// ---- Markings -----------------------------------------------------------------------------------

bool TCertificacion::Marcar_CabeceraIN(const Toma_Marcada& toma) {
  Decodificador.Borrar_ArrayCanales();
  Decodificador.CrearArrayCanalesLog(toma.Log);
  // Only the raw table is consulted here, without decoding. One channel present at the outlet with
  // any class but Ninguna is enough.
  const bool alguno = std::any_of(
      Decodificador.ArrayCanales.begin(), Decodificador.ArrayCanales.end(),
      [&](const Tipo_DatosCanal& e) {
        return e.Indice_Toma(toma.Toma) != -1 && Clase_De_Canal(e.Tipo, e.Frecuencia) != Clase_Canal::Ninguna;
      });
  if (!alguno) return false;
  Datos.Marcada_Entrada = true;
  // AnadirCanalesEntrada resets the head-end row counts only while this count is zero.
  ++Datos.Num_Entradas_Marcadas;
  Datos.Tomas_Entrada.push_back(toma);
  return true;
}

void TCertificacion::Marcar_CabeceraOUT(const Toma_Marcada& toma) {
  // Unlike the input marking, any outlet is accepted, and marking one again appends it a second
  // time.
  Datos.Tomas_Salida.push_back(toma);
  Datos.Marcada_Salida = true;
}

void TCertificacion::Marcar_SimuladorFI(const Toma_Marcada& toma) {
  Datos.Tomas_FI.push_back(toma);
  Datos.Marcada_FI = true;
}

bool TCertificacion::Deseleccionar(std::vector<Toma_Marcada>& lista, const Toma_Marcada& toma) {
  const auto i = std::find(lista.begin(), lista.end(), toma);
  if (i != lista.end()) lista.erase(i);
  // Reports emptiness even when the outlet was not in the list.
  return lista.empty();
}

void TCertificacion::Marcar_MejorToma(const Toma_Marcada& toma, int b) {
  // A branch outside 0 to N-1 changes nothing, not even Marcada_Mejor.
  if (b < 0 || b >= N()) return;
  Datos_Certificacion& D = Datos;
  Recorrer_Toma(toma, [&](const Canal_Toma& c) {
    switch (c.Clase) {
      case Clase_Canal::Analogica: {
        // Tabla_Tomas rows are found by their frequency text in column 2. Columns 0-3 hold the
        // head-end cells, 4 to 3+N the best values and 4+N to 3+2N the worst values. With N = 2
        // and b = 1, best goes to column 5 and worst to column 7.
        const int r = Primera_Fila(D.Tabla_Tomas, 2, c.Frecuencia);
        if (r < 0) break;
        Poner(D.Tabla_Tomas, r, 4 + b, c.Valor(Valor_Nivel));
        // An analogue channel has two rows, level then V/A, in the order AnadirCanalesEntrada
        // writes them and Paso_Entrada copies them.
        Poner(D.Tabla_Tomas, r + 1, 4 + b, c.Valor(Valor_VA));
        break;
      }
      case Clase_Canal::FM:
      case Clase_Canal::Digital: {
        const int r = Primera_Fila(D.Tabla_Tomas, 2, c.Frecuencia);
        if (r >= 0) Poner(D.Tabla_Tomas, r, 4 + b, c.Valor(Valor_Nivel));
        break;
      }
      case Clase_Canal::Satelite: {
        if (D.Num_Filas_Satelite <= 0) break;
        // Satellite rows are keyed by IF text in column 0. With the satellite layer, columns 1 and
        // 2 hold head-end input and output and best values start at 3. Without it only one
        // head-end column exists and best values start at 2.
        const int r = Primera_Fila(D.Tabla_Satelite, 0, Texto_FI(c.Entrada->Frecuencia));
        if (r >= 0) Poner(D.Tabla_Satelite, r, (Capa_Satelite(D) ? 3 : 2) + b, c.Valor(Valor_Nivel));
        break;
      }
      case Clase_Canal::Ninguna: break;
    }
  });
  // Worst columns stay visible if a worst outlet was already marked, and are blanks otherwise.
  Llenar_NivelTomas(D.Marcada_Peor);
  Llenar_NivelSatelite(D.Marcada_Peor);
  D.Marcada_Mejor = true;
}

void TCertificacion::Marcar_PeorToma(const Toma_Marcada& toma, int b) {
  if (b < 0 || b >= N()) return;
  Datos_Certificacion& D = Datos;
  const int n = N();
  Recorrer_Toma(toma, [&](const Canal_Toma& c) {
    switch (c.Clase) {
      case Clase_Canal::Analogica: {
        const int r = Primera_Fila(D.Tabla_Tomas, 2, c.Frecuencia);
        if (r < 0) break;
        Poner(D.Tabla_Tomas, r, 4 + n + b, c.Valor(Valor_Nivel));
        Poner(D.Tabla_Tomas, r + 1, 4 + n + b, c.Valor(Valor_VA));
        break;
      }
      case Clase_Canal::FM:
      case Clase_Canal::Digital: {
        const int r = Primera_Fila(D.Tabla_Tomas, 2, c.Frecuencia);
        if (r >= 0) Poner(D.Tabla_Tomas, r, 4 + n + b, c.Valor(Valor_Nivel));
        if (c.Clase != Clase_Canal::Digital) break;
        // Every digital terrestrial type carries its BER, whether or not bit 7 adds a value.
        const int f = Primera_Fila(D.Tabla_BER, 0, c.Frecuencia);
        if (f < 0) break;
        // The type is masked to its low seven bits, so a DVB-C channel with bit 7 set still takes
        // its BER from value 2.
        const std::string& ber = c.Valor((c.Tipo & 0x7F) == Tipo_DVBC ? Valor_VA : Valor_BER);
        // Type 0 puts BER and MER in pairs per branch after the frequency, so b = 1 writes columns
        // 3 and 4. Other types use one BER column per branch.
        if (D.Tipo_Informe_ICT == 0) {
          Poner(D.Tabla_BER, f, 1 + 2 * b, ber);
          Poner(D.Tabla_BER, f, 2 + 2 * b, c.Valor(Valor_MER));
        } else {
          Poner(D.Tabla_BER, f, 1 + b, ber);
        }
        break;
      }
      case Clase_Canal::Satelite: {
        if (D.Num_Filas_Satelite <= 0) break;
        const std::string fi = Texto_FI(c.Entrada->Frecuencia);
        const int r = Primera_Fila(D.Tabla_Satelite, 0, fi);
        if (Capa_Satelite(D)) {
          if (r >= 0) Poner(D.Tabla_Satelite, r, 3 + n + b, c.Valor(Valor_Nivel));
          const int f = Primera_Fila(D.Tabla_BER_Satelite, 0, fi);
          // A channel measured for its level only has no BER: the decoder's padding "0" would
          // read as a perfect one.
          if (f >= 0)
            Poner(D.Tabla_BER_Satelite, f, 1 + b, c.Tiene_Valor(Valor_BER) ? c.Valor(Valor_BER) : Sin_BER);
        } else if (r >= 0) {
          // Without the layer the worst values start after IF, the simulator value and N best
          // values.
          Poner(D.Tabla_Satelite, r, 2 + n + b, c.Valor(Valor_Nivel));
        }
        break;
      }
      case Clase_Canal::Ninguna: break;
    }
  });
  Llenar_NivelTomas(true);
  Llenar_BERTomas();
  Llenar_NivelSatelite(true);
  // The satellite BER table is only filled in the satellite layer, so its list is only refilled
  // there.
  if (Capa_Satelite(D)) Llenar_BERSatelite();
  D.Marcada_Peor = true;
}

void TCertificacion::Marcar_Caso_Fibra(const Toma_Marcada& toma, int vertical, bool mejor) {
  Tabla_Filas& fibra = Datos.Lista_AtenuacionFO;
  const size_t columna = mejor ? 2 : 3;  // caption, wavelength, best, worst
  Recorrer_Toma(toma, [&](const Canal_Toma& c) {
    // The whole byte is compared, so a type 21 with bit 7 set is not taken.
    if (c.Tipo != Tipo_Atenuacion_Optica) return;
    // A vertical's three rows follow one another, starting at the row whose column 0 holds its
    // number. Values 0, 1 and 2 go to that row and the next two.
    const int fila = Primera_Fila(fibra, 0, std::to_string(vertical));
    if (fila < 0) return;
    for (size_t k = 0; k < 3; ++k) {
      const size_t r = size_t(fila) + k;
      // Only cells still reading the placeholder are written, so a later outlet never overwrites
      // an earlier reading. Rows past the table's end are dropped by Poner.
      if (Celda(fibra, r, columna) == Sin_Atenuacion) Poner(fibra, r, columna, c.Valor(int(k)));
    }
  });
}

// ---- Copying a marked outlet into the head-end tables --------------------------------------------

void TCertificacion::AnadirCanalesEntrada(const Toma_Marcada& toma) {
  Datos_Certificacion& D = Datos;
  if (D.Num_Entradas_Marcadas == 0)
    D.Num_Filas_Analogicas = D.Num_Filas_FM = D.Num_Filas_Digitales = D.Num_Filas_Satelite = 0;
  // Report types 1 and 2 take analogue and FM channels. Digital channels are always taken, and
  // satellite channels only in the satellite layer.
  const bool terrestre_analogica = D.Tipo_Informe_ICT == 1 || D.Tipo_Informe_ICT == 2;
  const bool satelite = Capa_Satelite(D);
  // IF, head-end input, head-end output, then N best and N worst values.
  const size_t columnas_sat = size_t(2 * N() + 3);

  Recorrer_Toma(toma, [&](const Canal_Toma& c) {
    TDecodificador_DataLogs& d = Decodificador;
    // Grows the table up to row fila with six-cell rows. Rows already present keep their size.
    auto siguiente = [](Tabla_Filas& t, int fila) -> std::vector<std::string>& {
      if (size_t(fila) >= t.size()) t.resize(size_t(fila) + 1, std::vector<std::string>(6));
      return t[size_t(fila)];
    };
    // BuscaBanda adds nothing, so the name ends with a space.
    const std::string nombre = c.Nombre + " " + BuscaBanda(c.Entrada->Frecuencia * 0.001);
    switch (c.Clase) {
      case Clase_Canal::Analogica: {
        if (!terrestre_analogica) break;
        // Interpreta_Configuracion leaves the parameter text read next. A text that is not a
        // number counts as 0.
        d.Interpreta_Configuracion(1, c.Tipo, {toma.Log, toma.Toma, c.Numero});
        const double portadora = Texto_A_Real(d.Textos_Informe.Valor_Parametro).value_or(0.0);
        const int r = D.Num_Filas_Analogicas;
        // Only a group's first row carries the caption. The others hold " ", which Borrar_Canales
        // walks back over to find the group. Column 5, the head-end output, stays empty until
        // AnadirCanalesSalida.
        siguiente(D.Tabla_Analogica, r) = {r == 0 ? Grupo_Analogico : " ", nombre, c.Frecuencia,
                                           "Nivel", c.Valor(Valor_Nivel), ""};
        siguiente(D.Tabla_Analogica, r + 1) = {
            " ", " ", Formatear_Real(portadora + c.Entrada->Frecuencia * 0.001, 2), "V/A",
            c.Valor(Valor_VA), ""};
        D.Num_Filas_Analogicas += 2;
        break;
      }
      case Clase_Canal::FM: {
        if (!terrestre_analogica) break;
        // The post-increment makes the new row's index the old count.
        const int r = D.Num_Filas_FM++;
        siguiente(D.Tabla_FM, r) = {r == 0 ? Grupo_FM : " ", " ", c.Frecuencia, "Radio FM",
                                    c.Valor(Valor_Nivel), ""};
        break;
      }
      case Clase_Canal::Digital: {
        const int r = D.Num_Filas_Digitales++;
        siguiente(D.Tabla_Digital, r) = {r == 0 ? Grupo_Digital : " ", nombre, c.Frecuencia,
                                         "Potencia", c.Valor(Valor_Nivel), ""};
        break;
      }
      case Clase_Canal::Satelite: {
        if (!satelite) break;
        // Both satellite tables grow to hold row r and share the same IF key in column 0, row for
        // row.
        const size_t r = size_t(D.Num_Filas_Satelite++);
        if (r >= D.Tabla_Satelite.size())
          D.Tabla_Satelite.resize(r + 1, std::vector<std::string>(columnas_sat));
        if (r >= D.Tabla_BER_Satelite.size())
          D.Tabla_BER_Satelite.resize(r + 1, std::vector<std::string>(size_t(N() + 1)));
        const std::string fi = Texto_FI(c.Entrada->Frecuencia);
        Poner(D.Tabla_Satelite, r, 0, fi);
        Poner(D.Tabla_Satelite, r, 1, c.Valor(Valor_Nivel));
        Poner(D.Tabla_BER_Satelite, r, 0, fi);
        break;
      }
      case Clase_Canal::Ninguna: break;
    }
  });
}

void TCertificacion::AnadirCanalesSalida(const Toma_Marcada& toma) {
  Datos_Certificacion& D = Datos;
  Recorrer_Toma(toma, [&](const Canal_Toma& c) {
    switch (c.Clase) {
      case Clase_Canal::Analogica:
        // The loop is bounded by both the count and the table size. Each matching level row also
        // writes its V/A row below.
        for (int r = 0; r < D.Num_Filas_Analogicas && size_t(r) < D.Tabla_Analogica.size(); ++r) {
          if (Celda(D.Tabla_Analogica, r, 2) != c.Frecuencia) continue;
          Poner(D.Tabla_Analogica, r, 5, c.Valor(Valor_Nivel));
          Poner(D.Tabla_Analogica, r + 1, 5, c.Valor(Valor_VA));
        }
        break;
      case Clase_Canal::FM:
      case Clase_Canal::Digital: {
        Tabla_Filas& t = c.Clase == Clase_Canal::FM ? D.Tabla_FM : D.Tabla_Digital;
        // Every row at the frequency gets the output, so repeated channels all do.
        for (size_t r = 0; r < t.size(); ++r)
          if (Celda(t, r, 2) == c.Frecuencia) Poner(t, r, 5, c.Valor(Valor_Nivel));
        break;
      }
      case Clase_Canal::Satelite: {
        // The output column 2 only exists with the satellite layer; without it column 2 is the
        // first best column.
        if (!Capa_Satelite(D) || D.Num_Filas_Satelite <= 0) break;
        const std::string fi = Texto_FI(c.Entrada->Frecuencia);
        for (size_t r = 0; r < D.Tabla_Satelite.size(); ++r)
          if (Celda(D.Tabla_Satelite, r, 0) == fi) Poner(D.Tabla_Satelite, r, 2, c.Valor(Valor_Nivel));
        break;
      }
      case Clase_Canal::Ninguna: break;
    }
  });
}

void TCertificacion::AnadirCanalesFI(const Toma_Marcada& toma) {
  Datos_Certificacion& D = Datos;
  // Each call resizes the satellite table to this outlet's satellite channels, so after Paso_FI
  // only the last marked IF outlet's rows remain. Rows are IF, the simulator value, N best and N
  // worst values.
  Decodificador.Borrar_ArrayCanales();
  Decodificador.CrearArrayCanalesLog(toma.Log);
  int satelites = 0;
  for (const Tipo_DatosCanal& e : Decodificador.ArrayCanales)
    if (e.Indice_Toma(toma.Toma) != -1 && Clase_De_Canal(e.Tipo, e.Frecuencia) == Clase_Canal::Satelite)
      ++satelites;
  D.Num_Filas_Satelite = satelites;
  D.Tabla_Satelite.resize(size_t(satelites));
  for (std::vector<std::string>& fila : D.Tabla_Satelite) fila.resize(size_t(2 * N() + 2));
  size_t r = 0;
  // Reuses the channel table just built. r is kept within the rows sized above.
  Recorrer_Canales(toma, [&](const Canal_Toma& c) {
    if (c.Clase != Clase_Canal::Satelite || r >= D.Tabla_Satelite.size()) return;
    Poner(D.Tabla_Satelite, r, 0, Texto_FI(c.Entrada->Frecuencia));
    Poner(D.Tabla_Satelite, r, 1, c.Valor(Valor_Nivel));
    ++r;
  });
}

// ---- The guide's steps --------------------------------------------------------------------------

bool TCertificacion::Paso_Entrada() {
  Datos_Certificacion& D = Datos;
  if (!D.Marcada_Entrada) return false;
  // A copy of the list is walked, so a change to Tomas_Entrada while outlets are read does not
  // disturb the loop.
  for (const Toma_Marcada& t : std::vector<Toma_Marcada>(D.Tomas_Entrada)) AnadirCanalesEntrada(t);
  D.Hecho_Entrada = true;

  // An upper bound only: repeated frequencies give fewer rows, trimmed below.
  const size_t filas = size_t(D.Num_Filas_Analogicas + D.Num_Filas_Digitales + D.Num_Filas_FM);
  D.Tabla_Tomas.assign(filas, std::vector<std::string>(size_t(2 * N() + 4)));
  D.Tabla_BER.assign(size_t(D.Num_Filas_Digitales), std::vector<std::string>(size_t(Columnas_BER())));
  std::set<std::string> tomadas;
  size_t fila = 0, fila_ber = 0;
  // Tabla_Tomas takes analogue, digital then FM rows, while Lista_Amplis uses analogue, FM then
  // digital.
  for (const Tabla_Filas* origen : {&D.Tabla_Analogica, &D.Tabla_Digital, &D.Tabla_FM}) {
    for (size_t r = 0; r < origen->size(); ++r) {
      const std::string& frecuencia = Celda(*origen, r, 2);
      // The first row with a frequency wins. A later one only sets Canales_Repetidos. An analogue
      // V/A row has its own carrier frequency text, so it gets its own row right after its level
      // row.
      if (!tomadas.insert(frecuencia).second) {
        D.Canales_Repetidos = true;
        continue;
      }
      if (fila >= D.Tabla_Tomas.size()) D.Tabla_Tomas.resize(fila + 1, std::vector<std::string>(size_t(2 * N() + 4)));
      for (size_t k = 0; k < 4; ++k) Poner(D.Tabla_Tomas, fila, k, Celda(*origen, r, k));
      ++fila;
      // BER rows are only for digital channels, in the same order as their Tabla_Tomas rows.
      if (origen == &D.Tabla_Digital && fila_ber < D.Tabla_BER.size()) Poner(D.Tabla_BER, fila_ber++, 0, frecuencia);
    }
  }
  D.Tabla_Tomas.resize(fila);
  // A repeated digital channel has no row of its own to report a BER in.
  D.Tabla_BER.resize(fila_ber);

  Llenar_Amplis(false);
  D.Lista_NivelTomasTerrestre.clear();
  for (size_t r = 0; r < D.Tabla_Tomas.size(); ++r) {
    std::vector<std::string> f;
    Anadir_Celdas(f, D.Tabla_Tomas, r, 0, 3);
    // A blank cell stands for the columns not yet filled.
    f.push_back(" ");
    D.Lista_NivelTomasTerrestre.push_back(std::move(f));
  }
  D.Lista_BERTomasTerrestre.clear();
  // Each BER list row holds only the frequency until a worst outlet is marked.
  for (size_t r = 0; r < D.Tabla_BER.size(); ++r) D.Lista_BERTomasTerrestre.push_back({Celda(D.Tabla_BER, r, 0)});
  if (Capa_Satelite(D)) {
    D.Lista_NivelSatelite.clear();
    for (size_t r = 0; r < size_t(D.Num_Filas_Satelite); ++r)
      D.Lista_NivelSatelite.push_back({Celda(D.Tabla_Satelite, r, 0), Celda(D.Tabla_Satelite, r, 1)});
  }
  return true;
}

bool TCertificacion::Paso_Salida() {
  Datos_Certificacion& D = Datos;
  if (!D.Marcada_Salida) return false;
  for (const Toma_Marcada& t : std::vector<Toma_Marcada>(D.Tomas_Salida)) AnadirCanalesSalida(t);
  D.Hecho_Salida = true;
  // Now includes column 5, the head-end output.
  Llenar_Amplis(true);
  D.Lista_NivelSatelite.clear();
  for (size_t r = 0; r < size_t(D.Num_Filas_Satelite); ++r) {
    std::vector<std::string> f;
    // IF, head-end input and head-end output.
    Anadir_Celdas(f, D.Tabla_Satelite, r, 0, 2);
    D.Lista_NivelSatelite.push_back(std::move(f));
  }
  return true;
}

bool TCertificacion::Paso_FI() {
  Datos_Certificacion& D = Datos;
  if (!D.Marcada_FI) return false;
  for (const Toma_Marcada& t : std::vector<Toma_Marcada>(D.Tomas_FI)) AnadirCanalesFI(t);
  // Appends without clearing, so rows already in the list stay ahead of these.
  for (size_t r = 0; r < size_t(D.Num_Filas_Satelite); ++r)
    D.Lista_NivelSatelite.push_back({Celda(D.Tabla_Satelite, r, 0), Celda(D.Tabla_Satelite, r, 1)});
  D.Hecho_FI = true;
  return true;
}

bool TCertificacion::Paso_MejorPeor() {
  if (!Datos.Marcada_Mejor || !Datos.Marcada_Peor) return false;
  Datos.Hecho_Mejor = Datos.Hecho_Peor = true;
  return true;
}

// ---- Deleting head-end rows ---------------------------------------------------------------------

bool TCertificacion::Borra_Canal_Lista(const std::string& grupo, int fila) {
  Datos_Certificacion& D = Datos;
  const size_t filas_lista = D.Lista_Amplis.size();
  Tabla_Filas* tabla = nullptr;
  int* cuenta = nullptr;
  int r = fila;
  // List rows come in Lista_Amplis order (analogue, FM, digital), so a list row becomes a table
  // row by subtracting the groups before it. With 4 analogue rows and 2 FM rows, digital list row
  // 7 is table row 1. An unknown group leaves tabla null and returns true with nothing changed.
  if (grupo == Grupo_Analogico) {
    if (filas_lista < 3) return false;
    tabla = &D.Tabla_Analogica, cuenta = &D.Num_Filas_Analogicas;
  } else if (grupo == Grupo_FM) {
    if (filas_lista < 2) return false;
    tabla = &D.Tabla_FM, cuenta = &D.Num_Filas_FM;
    r -= D.Num_Filas_Analogicas;
  } else if (grupo == Grupo_Digital) {
    if (filas_lista < 2) return false;
    tabla = &D.Tabla_Digital, cuenta = &D.Num_Filas_Digitales;
    r -= D.Num_Filas_Analogicas + D.Num_Filas_FM;
  }
  // An index outside the table counts as nothing to delete, not as a refusal.
  if (!tabla || r < 0 || size_t(r) >= tabla->size()) return true;
  // The frequency is read before the row goes, for the Tabla_Tomas and Tabla_BER clean-up.
  const std::string frecuencia = Celda(*tabla, size_t(r), 2);
  Quitar_Fila_Grupo(*tabla, size_t(r));
  --*cuenta;
  Quitar_Canal_Tomas(frecuencia);
  return true;
}

void TCertificacion::Quitar_Canal_Tomas(const std::string& frecuencia) {
  Datos_Certificacion& D = Datos;
  // Another head-end row at the frequency (a repeated channel) still feeds these rows.
  for (const Tabla_Filas* t : {&D.Tabla_Analogica, &D.Tabla_FM, &D.Tabla_Digital})
    if (Primera_Fila(*t, 2, frecuencia) >= 0) return;
  // Tabla_Tomas is searched by frequency in column 2, Tabla_BER in column 0.
  const int t = Primera_Fila(D.Tabla_Tomas, 2, frecuencia);
  if (t >= 0) {
    // The outlet list shows Tabla_Tomas row for row.
    if (D.Lista_NivelTomasTerrestre.size() == D.Tabla_Tomas.size())
      Quitar_Fila_Grupo(D.Lista_NivelTomasTerrestre, size_t(t));
    Quitar_Fila_Grupo(D.Tabla_Tomas, size_t(t));
  }
  const int b = Primera_Fila(D.Tabla_BER, 0, frecuencia);
  if (b >= 0) {
    // The list row is erased by the same index only while the list still matches the table row for
    // row.
    if (D.Lista_BERTomasTerrestre.size() == D.Tabla_BER.size())
      D.Lista_BERTomasTerrestre.erase(D.Lista_BERTomasTerrestre.begin() + b);
    D.Tabla_BER.erase(D.Tabla_BER.begin() + b);
  }
}

std::optional<int> TCertificacion::Borrar_Canales(const std::vector<int>& seleccionadas) {
  Tabla_Filas& lista = Datos.Lista_Amplis;
  // The set drops out-of-range and duplicate rows and sorts the rest.
  std::set<int> elegidas;
  for (int f : seleccionadas)
    if (f >= 0 && size_t(f) < lista.size()) elegidas.insert(f);
  if (elegidas.empty() || lista.size() < 2) return std::nullopt;
  int recordada = 0;
  // Deleting from the last row up keeps the smaller indexes still to come valid.
  for (auto i = elegidas.rbegin(); i != elegidas.rend(); ++i) {
    const int fila = *i;
    int grupo = fila;
    while (grupo > 0 && Celda(lista, size_t(grupo), 0) == " ") --grupo;
    // Ends with the group start of the smallest selected row. Example: 5 rows, selection {3, 4},
    // group starting at 2, so the result is min(2, 2) = 2.
    recordada = grupo;
    // Rows deleted before a refusal stay deleted.
    if (!Borra_Canal_Lista(Celda(lista, size_t(grupo), 0), fila)) return std::nullopt;
    // A group whose first row goes keeps its name on its next row, as its table does.
    Quitar_Fila_Grupo(lista, size_t(fila));
  }
  if (lista.empty()) return -1;
  return std::min(recordada, int(lista.size()) - 1);
}

// ---- The automatic best/worst suggestion -------------------------------------------------------

std::pair<int, int> TCertificacion::Elegir_Mejor_Peor(const Tabla_Filas& valores) {
  size_t columnas = 0;
  // The widest row sets the number of columns, and there is always at least one tally slot.
  for (const auto& fila : valores) columnas = std::max(columnas, fila.size());
  auto numero = [](const std::string& texto) {
    // A text that holds no number loses to every number.
    return Valor_Numerico(texto).value_or(-std::numeric_limits<double>::infinity());
  };
  std::vector<int> victorias(std::max<size_t>(columnas, 1), 0);
  // ganadora carries over from row to row, which is how the previous winner keeps a tie. From 0,
  // row {5, 7, 7} picks 1. From 2, row {5, 7, 7} stays 2.
  size_t ganadora = 0;
  for (const auto& fila : valores) {
    for (size_t k = 0; k < fila.size(); ++k) {
      // Empty cells are skipped. When the previous winner's column is missing from a shorter row,
      // it is compared as Vacio, so any number beats it.
      if (fila[k].empty()) continue;
      const std::string& actual = ganadora < fila.size() ? fila[ganadora] : Vacio;
      if (numero(fila[k]) > numero(actual)) ganadora = k;
    }
    ++victorias[ganadora];
  }
  size_t mejor = 0, peor = 0;
  // Strict comparisons give ties to the lowest column. A single column makes both results 0.
  for (size_t k = 1; k < victorias.size(); ++k) {
    if (victorias[k] > victorias[mejor]) mejor = k;
    if (victorias[k] < victorias[peor]) peor = k;
  }
  return {int(mejor), int(peor)};
}

bool TCertificacion::MejorPeorToma(const std::vector<Toma_Arbol>& tomas,
                                   const std::function<void()>& antes_de_cada_canal) {
  Datos_Certificacion& D = Datos;
  // A Marca of 0 marks a free outlet.
  const auto libres = std::count_if(tomas.begin(), tomas.end(), [](const Toma_Arbol& t) { return t.Marca == 0; });
  if (libres <= 1) return false;

  // One candidate row per channel of the head-end tables, keyed by its frequency text.
  std::vector<std::string> claves;
  // Steps of 2 skip each analogue channel's V/A row. FM and digital channels have one row each.
  for (size_t r = 0; r < D.Tabla_Analogica.size(); r += 2) claves.push_back(Celda(D.Tabla_Analogica, r, 2));
  for (const Tabla_Filas* t : {&D.Tabla_FM, &D.Tabla_Digital})
    for (size_t r = 0; r < t->size(); ++r) claves.push_back(Celda(*t, r, 2));
  Tabla_Filas valores(claves.size());
  std::vector<int> posiciones;

  // The channel table is rebuilt only when the log changes between consecutive free outlets.
  int log_construido = 0;
  for (const Toma_Arbol& t : tomas) {
    if (t.Marca != 0) continue;
    if (t.Log != log_construido) {
      Decodificador.Borrar_ArrayCanales();
      Decodificador.CrearArrayCanalesLog(t.Log);
      log_construido = t.Log;
    }
    const size_t columna = posiciones.size();
    posiciones.push_back(t.Posicion);
    // A channel not measured at this outlet keeps "0" in its column.
    for (auto& fila : valores) fila.push_back("0");
    Recorrer_Canales({t.Log, t.Toma}, [&](const Canal_Toma& c) {
      if (antes_de_cada_canal) antes_de_cada_canal();
      // Type 3 channels are keyed by their IF text, the others by their frequency text.
      const std::string clave = (c.Tipo == 3) ? Texto_FI(c.Entrada->Frecuencia) : c.Frecuencia;
      const auto i = std::find(claves.begin(), claves.end(), clave);
      if (i != claves.end()) valores[size_t(i - claves.begin())][columna] = c.Valor(Valor_Nivel);
    });
  }
  // The tally gives column indexes. posiciones turns them back into tree node places.
  const auto [mejor, peor] = Elegir_Mejor_Peor(valores);
  D.Toma_Mejor_Sugerida = posiciones[size_t(mejor)];
  D.Toma_Peor_Sugerida = posiciones[size_t(peor)];
  D.Sugerencia_Activa = true;
  return true;
}

// ---- The lists filled from the tables -----------------------------------------------------------

void TCertificacion::Llenar_Amplis(bool con_salida) {
  Datos_Certificacion& D = Datos;
  D.Lista_Amplis.clear();
  // The group order here is the one Borra_Canal_Lista's offsets assume.
  for (const Tabla_Filas* t : {&D.Tabla_Analogica, &D.Tabla_FM, &D.Tabla_Digital})
    for (size_t r = 0; r < t->size(); ++r) {
      std::vector<std::string> f;
      Anadir_Celdas(f, *t, r, 0, con_salida ? 5 : 4);
      D.Lista_Amplis.push_back(std::move(f));
    }
}

void TCertificacion::Llenar_NivelTomas(bool con_peores) {
  Datos_Certificacion& D = Datos;
  const int n = N();
  D.Lista_NivelTomasTerrestre.clear();
  for (size_t r = 0; r < D.Tabla_Tomas.size(); ++r) {
    std::vector<std::string> f;
    // The four head-end cells plus the N best values.
    Anadir_Celdas(f, D.Tabla_Tomas, r, 0, 3 + n);
    if (con_peores)
      Anadir_Celdas(f, D.Tabla_Tomas, r, 4 + n, 3 + 2 * n);
    else
      f.insert(f.end(), size_t(n), " ");
    D.Lista_NivelTomasTerrestre.push_back(std::move(f));
  }
}

void TCertificacion::Llenar_BERTomas() {
  Datos_Certificacion& D = Datos;
  D.Lista_BERTomasTerrestre.clear();
  for (size_t r = 0; r < D.Tabla_BER.size(); ++r) {
    std::vector<std::string> f;
    // The frequency plus every BER (and, for type 0, MER) column.
    Anadir_Celdas(f, D.Tabla_BER, r, 0, Columnas_BER() - 1);
    D.Lista_BERTomasTerrestre.push_back(std::move(f));
  }
}

void TCertificacion::Llenar_NivelSatelite(bool con_peores) {
  Datos_Certificacion& D = Datos;
  const int n = N();
  const int valores = Capa_Satelite(D) ? 2 : 1;  // head-end input and output, or the IF simulator
  D.Lista_NivelSatelite.clear();
  for (size_t r = 0; r < D.Tabla_Satelite.size(); ++r) {
    std::vector<std::string> f;
    // With the layer and N = 2 this takes columns 0-4, and the worst values come from columns 5-6.
    Anadir_Celdas(f, D.Tabla_Satelite, r, 0, valores + n);
    if (con_peores)
      Anadir_Celdas(f, D.Tabla_Satelite, r, valores + 1 + n, valores + 2 * n);
    else
      f.insert(f.end(), size_t(n), " ");
    D.Lista_NivelSatelite.push_back(std::move(f));
  }
}

void TCertificacion::Llenar_BERSatelite() {
  Datos_Certificacion& D = Datos;
  D.Lista_BERSatelite.clear();
  for (size_t r = 0; r < D.Tabla_BER_Satelite.size(); ++r) {
    std::vector<std::string> f;
    // The IF plus one BER per branch.
    Anadir_Celdas(f, D.Tabla_BER_Satelite, r, 0, N());
    D.Lista_BERSatelite.push_back(std::move(f));
  }
}
