/*
 * Builds the two Fenitel XML files through Escritor, whose Escribe_ methods each render one panel
 * list into one section. The two public functions call these methods in a fixed order. Lista reads
 * a list row as caption (column 0) followed by sub-items (column i + 1), and returns empty text
 * where a row or sub-item is missing. Grupos carries each group's caption down to the
 * blank-caption rows under it, which is how analogue and digital rows are told apart. Mejor_Peor
 * holds the shared branch layout: best at sub-item primero + k, worst at primero + N + k.
 */
#include "Fichero_Fenitel.h"

#include <string>
#include <vector>

#include "Escape_XML.h"
#include "GuardaLinea.h"
#include "Numeros.h"

namespace {

const char* const Declaracion = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";

// A list as the file reads it: the caption and the sub-items of its rows, empty where a row or a
// sub-item is missing.
class Lista {
 public:
  // Keeps a reference, so the table must outlive the Lista; each one here is a local inside a
  // method.
  explicit Lista(const Tabla_Filas& filas) : f_(filas) {}
  size_t Filas() const { return f_.size(); }
  const std::string& Titulo(size_t r) const { return Celda(r, 0); }
  // Example: Sub(r, 0) is column 1, because column 0 holds the caption.
  const std::string& Sub(size_t r, size_t i) const { return Celda(r, i + 1); }

  // The group of each row: the last caption at or above it that is not blank, and the row where
  // that caption stands.
  struct Grupo {
    std::string nombre;
    size_t inicio = 0;
  };
  std::vector<Grupo> Grupos() const {
    // One entry per row; rows above the first real caption get an empty name and start 0.
    std::vector<Grupo> g(f_.size());
    Grupo actual;
    for (size_t r = 0; r < f_.size(); ++r) {
      // Example: captions "Analógica", " ", " ", "Digital" give groups (Analógica, 0) for rows 0
      // to 2 and (Digital, 3) for row 3.
      if (!Sin_Blancos(Titulo(r)).empty()) actual = {Titulo(r), r};
      g[r] = actual;
    }
    return g;
  }

 private:
  const std::string& Celda(size_t r, size_t c) const {
    static const std::string vacia;
    return r < f_.size() && c < f_[r].size() ? f_[r][c] : vacia;
  }
  const Tabla_Filas& f_;
};

// Analogico accepts any group name containing "Anal"; Digital needs the exact name.
bool Analogico(const Lista::Grupo& g) { return g.nombre.find("Anal") != std::string::npos; }
bool Digital(const Lista::Grupo& g) { return g.nombre == "Digital"; }

// The band of a channel cell: from its first "Banda" to its end, or the whole cell.
std::string Banda(const std::string& canal) {
  const size_t p = canal.find("Banda");
  // Example: "21 Banda IV" gives "Banda IV"; a cell without "Banda" is returned whole.
  return p == std::string::npos ? canal : canal.substr(p);
}

class Escritor {
 public:
  Escritor(const Datos_Certificacion& d, std::ostream& f) : D(d), F(f) {}

  // tabs is the nesting depth GuardaLinea indents by.
  void Linea(int tabs, const std::string& texto) { GuardaLinea(texto, F, tabs); }
  void Texto(int tabs, const char* elemento, const std::string& valor) {
    Linea(tabs, std::string("<") + elemento + ">" + Texto_XML(valor) + "</" + elemento + ">");
  }
  // Used for measured values, while Texto is used for names and frequencies.
  void Cdata(int tabs, const char* elemento, const std::string& valor) {
    Linea(tabs, std::string("<") + elemento + ">" + CDATA_XML(valor) + "</" + elemento + ">");
  }
  int N() const { return D.Num_Ramales; }
  // Branch index k from 0 is named from 1: k = 0 gives "1".
  static std::string Ramal(int k) { return std::to_string(k + 1); }

  // The values of branch k at its best and worst outlet, then the branch named on both.
  void Mejor_Peor(int tabs, const Lista& l, size_t r, size_t primero, int k) {
    // Example: N = 2, primero = 3, k = 1 reads best from sub-item 4 and worst from sub-item 6.
    Cdata(tabs, "VALOR_MEJOR1", l.Sub(r, primero + size_t(k)));
    Cdata(tabs, "VALOR_PEOR1", l.Sub(r, primero + size_t(N() + k)));
    Texto(tabs, "NOMBRE_MEJOR", Ramal(k));
    Texto(tabs, "NOMBRE_PEOR", Ramal(k));
  }

  void Escribe_Cabecera() {
    const Lista l(D.Lista_Amplis);
    const auto grupos = l.Grupos();
    Linea(0, "<SENALESRF>");
    Linea(1, "<TELEVISION_ANALOGICA_RF>");
    for (size_t j = 0; j < l.Filas(); ++j) {
      // Only an analogue row whose sub-item 2 contains "Nivel" starts a channel. Its V/A partner
      // is the next row, which supplies the sound frequency and the PV-PS values. For the last row
      // that partner reads as empty.
      if (!Analogico(grupos[j]) || l.Sub(j, 2).find("Nivel") == std::string::npos) continue;
      Linea(2, "<SENALRFA>");
      Texto(3, "CANAL", l.Sub(j, 0));
      Texto(3, "BANDA", Banda(l.Sub(j, 0)));
      Texto(3, "FRECUENCIA_PV_EMISOR", l.Sub(j, 1));
      Texto(3, "FRECUENCIA_PS_EMISOR", l.Sub(j + 1, 1));
      Linea(3, "<NOMBRE_EMISION></NOMBRE_EMISION>");
      Cdata(3, "PV_ENTRADA", l.Sub(j, 3));
      Cdata(3, "PV_SALIDA", l.Sub(j, 4));
      Cdata(3, "PV-PS_ENTRADA", l.Sub(j + 1, 3));
      Cdata(3, "PV-PS_SALIDA", l.Sub(j + 1, 4));
      Linea(2, "</SENALRFA>");
    }
    Linea(1, "</TELEVISION_ANALOGICA_RF>");
    Linea(1, "<TELEVISION_DIGITAL_RF>");
    for (size_t k = 0; k < l.Filas(); ++k) {
      if (!Digital(grupos[k])) continue;
      Linea(2, "<SENALRFD>");
      Texto(3, "CANAL", l.Sub(k, 0));
      Texto(3, "BANDA", Banda(l.Sub(k, 0)));
      Texto(3, "FRECUENCIA_PORTADORA_EMISOR", l.Sub(k, 1));
      Linea(3, "<NOMBRE_EMISION></NOMBRE_EMISION>");
      Cdata(3, "FC_ENTRADA", l.Sub(k, 3));
      Cdata(3, "FC_SALIDA", l.Sub(k, 4));
      Linea(2, "</SENALRFD>");
    }
    Linea(1, "</TELEVISION_DIGITAL_RF>");
    Linea(0, "</SENALESRF>");
  }

  void Escribe_SenalesTerrestresUsuario() {
    const Lista l(D.Lista_NivelTomasTerrestre);
    const auto grupos = l.Grupos();
    Linea(0, "<SENALESUSUARIOA>");
    Linea(1, "<TELEVISION_ANALOGICA_A>");
    // An analogue channel is a level row and its V/A row: the group's rows in pairs.
    for (size_t r = 0; r < l.Filas(); ++r) {
      // Example: a group starting at row 2 writes rows 2, 4 and 6 as level rows; rows 3, 5 and 7
      // are read as their V/A partners. Since start ≤ r, the unsigned difference cannot wrap.
      if (!Analogico(grupos[r]) || (r - grupos[r].inicio) % 2 != 0) continue;
      Linea(2, "<SENALAA>");
      Texto(3, "CANAL", l.Sub(r, 0));
      Texto(3, "PV", l.Sub(r, 1));
      Texto(3, "PV-PS", l.Sub(r + 1, 1));
      Linea(3, "<RAMALES>");
      for (int k = 0; k < N(); ++k) {
        Linea(4, "<RAMAL>");
        // Level-row values in VALOR_*1, V/A-row values in VALOR_*2, both with best at 3 + k and
        // worst at 3 + N + k.
        Cdata(5, "VALOR_MEJOR1", l.Sub(r, size_t(3 + k)));
        Cdata(5, "VALOR_PEOR1", l.Sub(r, size_t(3 + N() + k)));
        Cdata(5, "VALOR_MEJOR2", l.Sub(r + 1, size_t(3 + k)));
        Cdata(5, "VALOR_PEOR2", l.Sub(r + 1, size_t(3 + N() + k)));
        Texto(5, "NOMBRE_MEJOR", Ramal(k));
        Texto(5, "NOMBRE_PEOR", Ramal(k));
        Linea(4, "</RAMAL>");
      }
      Linea(3, "</RAMALES>");
      Linea(2, "</SENALAA>");
    }
    Linea(1, "</TELEVISION_ANALOGICA_A>");
    Linea(0, "<TELEVISION_DIGITAL_A>");
    for (size_t r = 0; r < l.Filas(); ++r) {
      if (!Digital(grupos[r])) continue;
      Linea(1, "<SENALAD>");
      Texto(2, "CANAL", l.Sub(r, 0));
      Texto(2, "FC", l.Sub(r, 1));
      Linea(2, "<RAMALES>");
      for (int k = 0; k < N(); ++k) {
        Linea(3, "<RAMAL>");
        Mejor_Peor(4, l, r, 3, k);
        Linea(3, "</RAMAL>");
      }
      Linea(2, "</RAMALES>");
      Linea(1, "</SENALAD>");
    }
    Linea(0, "</TELEVISION_DIGITAL_A>");
    Linea(0, "</SENALESUSUARIOA>");
  }

  // The BER at the worst outlet of branch k: an ICT2 list holds BER and MER in turn.
  void Escribe_BERTerrestre() {
    const Lista l(D.Lista_BERTomasTerrestre);
    // Example: ICT2 with k = 1 reads sub-item 2, skipping branch 1's MER at sub-item 1.
    const size_t paso = D.Tipo_Informe_ICT == 0 ? 2 : 1;
    Linea(0, "<BER_TERRENAL>");
    for (size_t i = 0; i < l.Filas(); ++i) {
      Linea(1, "<SENALBER>");
      // The row's caption is the channel's frequency.
      Texto(2, "FRECUENCIA", l.Titulo(i));
      Linea(2, "<RAMALES>");
      for (int k = 0; k < N(); ++k) {
        Linea(3, "<RAMAL>");
        Cdata(4, "VALOR_PEOR1", l.Sub(i, paso * size_t(k)));
        Texto(4, "NOMBRE_PEOR", Ramal(k));
        Linea(3, "</RAMAL>");
      }
      Linea(2, "</RAMALES>");
      Linea(1, "</SENALBER>");
    }
    Linea(0, "</BER_TERRENAL>");
  }

  void Escribe_SenalesSateliteUsuario() {
    const Lista l(D.Lista_NivelSatelite);
    Linea(0, "<NIVELESAMPLI>");
    for (size_t i = 0; i < l.Filas(); ++i) {
      Linea(1, "<SENALAM>");
      Texto(2, "FRECUENCIA", l.Titulo(i));
      // Satellite layout: sub-item 0 is the head-end input and 1 its output, so branch values
      // start at 2.
      Texto(2, "NIVEL_ENTRADA", l.Sub(i, 0));
      Texto(2, "NIVEL_SALIDA", l.Sub(i, 1));
      Linea(2, "<RAMALES>");
      for (int k = 0; k < N(); ++k) {
        Linea(3, "<RAMAL>");
        Mejor_Peor(4, l, i, 2, k);
        Linea(3, "</RAMAL>");
      }
      Linea(2, "</RAMALES>");
      Linea(1, "</SENALAM>");
    }
    Linea(0, "</NIVELESAMPLI>");
    const Lista b(D.Lista_BERSatelite);
    Linea(0, "<BER_SATELITE>");
    for (size_t i = 0; i < b.Filas(); ++i) {
      Linea(1, "<SENALBER_S>");
      Texto(2, "FRECUENCIA", b.Titulo(i));
      Linea(2, "<RAMALES>");
      for (int k = 0; k < N(); ++k) {
        Linea(3, "<RAMAL>");
        // A channel without BER: the element stays empty, as for a value not measured.
        const std::string& ber = b.Sub(i, size_t(k));
        // Compared with the panel's marker text, so only that exact text is blanked.
        Cdata(4, "VALOR_PEOR1", ber == Sin_BER ? std::string() : ber);
        Texto(4, "NOMBRE_PEOR", Ramal(k));
        Linea(3, "</RAMAL>");
      }
      Linea(2, "</RAMALES>");
      Linea(1, "</SENALBER_S>");
    }
    Linea(0, "</BER_SATELITE>");
  }

  void Escribe_SenalesFIUsuario() {
    // Reads the same list as the satellite path, but in the IF layout: sub-item 0 is the
    // simulator's output and best values start at 1.
    const Lista l(D.Lista_NivelSatelite);
    Linea(0, "<SENALESUSUARIOB>");
    for (size_t i = 0; i < l.Filas(); ++i) {
      Linea(1, "<SENALAB>");
      Texto(2, "FRECUENCIA", l.Titulo(i));
      Texto(2, "NIVEL_SALIDA", l.Sub(i, 0));
      Linea(2, "<RAMALES>");
      for (int k = 0; k < N(); ++k) {
        Linea(3, "<RAMAL>");
        Mejor_Peor(4, l, i, 1, k);
        Linea(3, "</RAMAL>");
      }
      Linea(2, "</RAMALES>");
      Linea(1, "</SENALAB>");
    }
    Linea(0, "</SENALESUSUARIOB>");
  }

 private:
  // References: the data and the stream must outlive the Escritor, which each public function
  // keeps local.
  const Datos_Certificacion& D;
  std::ostream& F;
};

}  // namespace

void Escribe_Fenitel_Terrestre(const Datos_Certificacion& datos, std::ostream& fichero) {
  Escritor e(datos, fichero);
  e.Linea(0, Declaracion);
  e.Linea(0, "<CAPTACION_Y_DISTRIBUCION_TERRENAL>");
  // Head-end, outlet levels, then BER: the order the sections take in the file.
  e.Escribe_Cabecera();
  e.Escribe_SenalesTerrestresUsuario();
  e.Escribe_BERTerrestre();
  e.Linea(0, "</CAPTACION_Y_DISTRIBUCION_TERRENAL>");
}

void Escribe_Fenitel_Satelite(const Datos_Certificacion& datos, std::ostream& fichero) {
  Escritor e(datos, fichero);
  e.Linea(0, Declaracion);
  // Satellite reception, or a report of kind TDT, selects the satellite sections.
  if (datos.Capa_Satelite()) {
    e.Linea(0, "<CAPTACION_Y_DISTRIBUCION_SATELITE>");
    e.Escribe_SenalesSateliteUsuario();
    e.Linea(0, "</CAPTACION_Y_DISTRIBUCION_SATELITE>");
  } else {
    // The IF simulator's levels: their element is the file's root.
    e.Escribe_SenalesFIUsuario();
  }
}
