#include "Informe_Word.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "Error_Ofimatica.h"
#include "Numeros.h"
#include "Textos_Pantalla.h"

namespace {

constexpr int Blanco_Fila = 0xFFFFFF;
constexpr int Gris_Fila = 0xC0C0C0;
// The caption of a row where a sub-item number is expected.
constexpr int Titulo_Fila = -1;

int Alternar(int color) { return color == Blanco_Fila ? Gris_Fila : Blanco_Fila; }

// Empty once every character up to the blank is trimmed from both ends.
bool Blanco(const std::string& texto) {
  return std::all_of(texto.begin(), texto.end(), [](char c) { return static_cast<unsigned char>(c) <= 32; });
}

bool Contiene(const std::string& texto, const char* parte) { return texto.find(parte) != std::string::npos; }

// A level as the outlet tables show it: the text before its first blank (its unit and marks
// dropped); a single blank, an outlet not yet chosen, gives nothing.
std::string Hasta_Blanco(const std::string& texto) { return texto.substr(0, texto.find(' ')); }

std::string Con_Ramal(const char* titulo, int b) { return titulo + std::to_string(b); }

QString Texto(const std::string& texto) { return A_Pantalla(texto); }

// A list of the certification panel as the report reads it: a row or sub-item that is not there
// is a failure of the report.
class Lista {
 public:
  explicit Lista(const Tabla_Filas& filas) : f_(filas) {}
  size_t Filas() const { return f_.size(); }
  bool Vacia() const { return f_.empty(); }
  const std::string& Titulo(size_t r) const { return Campo(r, Titulo_Fila); }
  const std::string& Sub(size_t r, int i) const { return Campo(r, i); }
  // Sub-item i of row r, or its caption for Titulo_Fila.
  const std::string& Campo(size_t r, int i) const {
    if (r >= f_.size())
      throw std::out_of_range("the list has " + std::to_string(f_.size()) + " rows; there is no row " + std::to_string(r));
    const size_t c = size_t(i + 1);
    if (c >= f_[r].size())
      throw std::out_of_range("row " + std::to_string(r) + " of the list has no sub-item " + std::to_string(i));
    return f_[r][c];
  }
  // At least one row, and a caption on the first that is not blank.
  bool Tiene_Datos() const { return !f_.empty() && !Blanco(Titulo(0)); }

  // The value rule of the first row's placeholders: the value field, or " " when the list is
  // empty or the test field is blank.
  std::string Valor(int valor, int prueba) const {
    if (f_.empty() || Blanco(Campo(0, prueba))) return " ";
    return Campo(0, valor);
  }

 private:
  const Tabla_Filas& f_;
};

// Where a branch's best and worst values stand in a level list's rows (sub-items).
struct Columnas_Ramal {
  int mejor;  // best(b) = b + mejor
  int peor;   // worst(b) = N + b + mejor
};

}  // namespace

void Con_Fichero(const std::string& fichero, const std::function<void()>& f) {
  try {
    f();
  } catch (const Error_Ofimatica& e) {
    const Rechazo_Fichero& rechazo = e.Rechazo();
    if (rechazo.causa != Causa_Rechazo::Ninguna && !rechazo.fichero.empty())
      throw Error_Fichero_Informe(rechazo.fichero, e.what(), rechazo);
    switch (e.Clase()) {
      case Clase_Error::Fichero:
      case Clase_Error::Formato:
      case Clase_Error::Limite:
      case Clase_Error::No_Admitido: throw Error_Fichero_Informe(fichero, e.what());
      default: throw;
    }
  }
}

std::string Plantilla_Informe(int tipo, bool satelite, int ramales) {
  std::string nombre = tipo == 2 ? "TDT" : std::string(tipo == 1 ? "ICT_" : "ICT2_") + (satelite ? "Sat" : "Ter");
  if (ramales > 4) nombre += "_2";
  return "Plantilla_" + nombre + ".docx";
}

int Numero_Tabla(Tabla_Informe tabla, int tipo, bool satelite, int ramales) {
  const bool dos = ramales > 4;
  // A TDT report has the satellite tables whatever the setting says.
  const bool capa_satelite = tipo == 2 || satelite;
  switch (tabla) {
    case Tabla_Informe::Niveles: return 2;
    case Tabla_Informe::Niveles_2: return dos ? 3 : 0;
    case Tabla_Informe::Satelite:
      if (!capa_satelite) return dos ? 4 : 3;
      return dos ? (tipo == 0 ? 6 : 5) : 4;
    case Tabla_Informe::Satelite_2:
      if (!dos) return 0;
      if (!capa_satelite) return 5;
      return tipo == 0 ? 7 : 6;
    case Tabla_Informe::BER:
      if (capa_satelite) return dos ? 4 : 3;
      return dos ? 6 : 4;
    case Tabla_Informe::BER_2:
      if (tipo != 0 || !dos) return 0;
      return capa_satelite ? 5 : 7;
    case Tabla_Informe::BER_Satelite:
      if (!capa_satelite) return 0;
      return dos ? (tipo == 0 ? 8 : 7) : 5;
    case Tabla_Informe::Fibra:
      if (tipo != 0) return 0;
      return capa_satelite ? (dos ? 9 : 6) : (dos ? 8 : 5);
  }
  return 0;
}

TInforme_Word::TInforme_Word(const Datos_Certificacion& datos, Word::Documento documento, std::function<void()> paso)
    : D(datos), Doc(std::move(documento)), Paso_(std::move(paso)) {}

int TInforme_Word::Tabla(Tabla_Informe que) const { return Numero_Tabla(que, D.Tipo_Informe_ICT, D.Hay_Satelite, N()); }

void TInforme_Word::Paso() {
  if (Paso_) Paso_();
}

int TInforme_Word::Reemplazar(const char* marcador, const std::string& texto) {
  return Doc.Reemplazar(QString::fromLatin1(marcador), Texto(texto));
}

void TInforme_Word::Reemplazar_Medida(const char* marcador, const std::string& texto) {
  Exigir(marcador, Reemplazar(marcador, texto));
}

void TInforme_Word::Exigir(const char* marcador, int veces) const {
  if (veces == 0) throw Doc.Sin_Marcador(QString::fromLatin1(marcador));
}

int TInforme_Word::Sustituye_Valor(const std::string& valor, const char* marcador) {
  return Reemplazar(marcador, Blanco(valor) ? std::string(" ") : valor);
}

void TInforme_Word::Sustituye_Medida(const std::string& valor, const char* marcador) {
  Exigir(marcador, Sustituye_Valor(valor, marcador));
}

void TInforme_Word::Rellenar(const Pie_Informe& pie) {
  Paso();  // the find over the document's main text is ready
  const Lista amplis(D.Lista_Amplis);
  amplis.Titulo(0);  // the head-end list's first row is the report's first line
  Paso();
  Sustituir_Cabecera();
  const bool saltar = D.Lista_NivelTomasTerrestre.empty() || !D.Hecho_Mejor;
  Sustituir_Texto_Lista_Tomas();
  Paso();
  if (!D.Hay_Satelite && (D.Tipo_Informe_ICT == 0 || D.Tipo_Informe_ICT == 1))
    Sustituir_Texto_Lista_FI();
  else
    Sustituir_Texto_Lista_FI_SAT();
  Paso();
  Sustituir_Texto_Lista_BER();
  Paso();
  Tabla_Amplificadores();
  Anhadir_Texto_Lista_Tomas(saltar);
  Paso();
  Anhadir_Texto_Lista_FI();
  Paso();
  Anhadir_Texto_Lista_BER();
  Paso();
  if (D.Hay_FibraOptica) Anhadir_Texto_Lista_FO();
  Sustituir_Pie(pie);
}

// ---- The head-end table --------------------------------------------------------------------------

void TInforme_Word::Sustituir_Cabecera() {
  const Lista l(D.Lista_Amplis);
  Sustituye_Medida(l.Titulo(0), "{Tipo}");
  Sustituye_Medida(l.Sub(0, 0), "{Canal}");
  Sustituye_Medida(l.Sub(0, 1), "{Frec}");
  Sustituye_Medida(Hasta_Blanco(l.Sub(0, 3)), "{Nivel_IN}");
  const bool salida = D.Hecho_Salida && !l.Sub(0, 4).empty();
  Sustituye_Medida(salida ? Hasta_Blanco(l.Sub(0, 4)) : std::string(), "{Nivel_OUT}");
}

void TInforme_Word::Tabla_Amplificadores() {
  const Lista l(D.Lista_Amplis);
  const Word::Tabla tabla = Doc.Tabla(1);
  // Cells 1, 2, 3, the measurement (when there is one) in 5, the input and output in 6 and 7;
  // cell 4 is the template's.
  auto escribir = [&](const Word::Fila& f, size_t r, const char* medida) {
    f.Escribir_Celda(1, Texto(l.Titulo(r)));
    f.Escribir_Celda(2, Texto(l.Sub(r, 0)));
    f.Escribir_Celda(3, Texto(l.Sub(r, 1)));
    if (medida) f.Escribir_Celda(5, QString::fromLatin1(medida));
    f.Escribir_Celda(6, Texto(l.Sub(r, 3)));
    const bool salida = D.Hecho_Salida && !Blanco(l.Sub(r, 4));
    f.Escribir_Celda(7, salida ? Texto(l.Sub(r, 4)) : QStringLiteral(" "));
  };
  std::string tipo = l.Titulo(0);
  auto analogico = [&] { return Contiene(tipo, "Anal") && !Contiene(tipo, "FM"); };
  size_t r = 1;
  if (analogico()) {
    escribir(tabla.Anhadir_Fila(), 1, "Pv-Ps");
    r = 2;
  }
  int color = Blanco_Fila;
  for (; r < l.Filas(); ++r) {
    if (!Blanco(l.Titulo(r))) tipo = l.Titulo(r);
    Paso();
    color = Alternar(color);
    const Word::Fila f = tabla.Anhadir_Fila();
    f.Sombrear(color);
    const bool es_analogico = analogico();
    escribir(f, r, es_analogico ? "Pv" : Contiene(tipo, "Dig") ? "Fc" : nullptr);
    if (es_analogico) {
      // The channel's V/A row follows its level row, with the look the layer copies from it.
      ++r;
      escribir(tabla.Anhadir_Fila(), r, "Pv-Ps");
    }
  }
}

// ---- First rows of the outlet, IF, satellite and BER tables -------------------------------------

namespace {

// A column for every branch value that the template's two value columns leave out, of a table
// covering branches a to z: best(a + 2) .. best(z), then worst(a) .. worst(z). One branch: none.
void Columnas_Nivel(const Word::Documento& doc, int tabla, int a, int z, const Lista& l, int n,
                    Columnas_Ramal c) {
  if (z <= a) return;
  const Word::Tabla t = doc.Tabla(tabla);
  for (int b = a + 2; b <= z; ++b) t.Anhadir_Columna(Texto(Con_Ramal("Mejor Toma\nR", b)), Texto(l.Sub(0, b + c.mejor)));
  for (int b = a; b <= z; ++b) t.Anhadir_Columna(Texto(Con_Ramal("Peor Toma\nR", b)), Texto(l.Sub(0, n + b + c.peor)));
}

}  // namespace

void TInforme_Word::Sustituir_Texto_Lista_Tomas() {
  const Lista l(D.Lista_NivelTomasTerrestre);
  const int n = N();
  Sustituye_Valor(n == 1 ? "Mejor toma" : Con_Ramal("Mejor Toma\nR", 1), "{TitToma1}");
  Sustituye_Valor(n == 1 ? "Peor toma" : Con_Ramal("Mejor Toma\nR", 2), "{TitToma2}");
  Reemplazar_Medida("{TipoToma}", l.Valor(Titulo_Fila, Titulo_Fila));
  Reemplazar_Medida("{CanalToma}", l.Valor(0, 0));
  Reemplazar_Medida("{FrecToma}", l.Valor(1, 3));
  Reemplazar_Medida("{Nivel_mejor}", l.Valor(3, 3));
  Reemplazar_Medida("{Nivel_peor}", D.Hecho_Salida ? l.Valor(4, 4) : " ");
  if (n > 4) {
    Sustituye_Valor(Con_Ramal("Mejor Toma\nR", 5), "{TitTomaN1}");
    Sustituye_Valor(n == 5 ? Con_Ramal("Peor Toma\nR", 5) : Con_Ramal("Mejor Toma\nR", 6), "{TitTomaN2}");
    Reemplazar_Medida("{TipoTomaN}", l.Valor(Titulo_Fila, Titulo_Fila));
    Reemplazar_Medida("{CanalTomaN}", l.Valor(0, 0));
    Reemplazar_Medida("{FrecTomaN}", l.Valor(1, 1));
    Reemplazar_Medida("{Nivel_mejorN}", l.Valor(7, 3));
    Reemplazar_Medida("{Nivel_peorN}", l.Valor(n == 5 ? 12 : 8, 4));
  }
  if (!l.Tiene_Datos()) return;
  const Columnas_Ramal c{2, 2};
  Columnas_Nivel(Doc, Tabla(Tabla_Informe::Niveles), 1, std::min(n, 4), l, n, c);
  if (n > 4) Columnas_Nivel(Doc, Tabla(Tabla_Informe::Niveles_2), 5, n, l, n, c);
}

void TInforme_Word::Sustituir_Texto_Lista_FI() {
  const Lista l(D.Lista_NivelSatelite);
  const int n = N();
  Reemplazar("{TitFI1}", n == 1 ? "Mejor toma" : Con_Ramal("Mejor Toma\nR", 1));
  Reemplazar("{TitFI2}", n == 1 ? "Peor toma" : Con_Ramal("Mejor Toma\nR", 2));
  Reemplazar_Medida("{FI}", l.Valor(Titulo_Fila, Titulo_Fila));
  Reemplazar_Medida("{Nivel_simul}", l.Valor(0, 0));
  Reemplazar_Medida("{N_mejor}", l.Valor(1, 1));
  Reemplazar_Medida("{N_peor}", l.Valor(2, 2));
  if (n > 4) {
    Reemplazar("{TitFIN1}", Con_Ramal("Mejor Toma\nR", 5));
    Reemplazar("{TitFIN2}", n == 5 ? Con_Ramal("Peor Toma\nR", 5) : Con_Ramal("Mejor Toma\nR", 6));
    Reemplazar_Medida("{FIN}", l.Valor(Titulo_Fila, Titulo_Fila));
    Reemplazar_Medida("{Nivel_simulN}", l.Valor(0, 0));
    Reemplazar_Medida("{N_mejorN}", l.Valor(5, 1));
    Reemplazar_Medida("{N_peorN}", l.Valor(n == 5 ? 10 : 6, 2));
  }
  if (!l.Tiene_Datos()) return;
  const Columnas_Ramal c{0, 0};
  Columnas_Nivel(Doc, Tabla(Tabla_Informe::Satelite), 1, std::min(n, 4), l, n, c);
  if (n > 4) Columnas_Nivel(Doc, Tabla(Tabla_Informe::Satelite_2), 5, n, l, n, c);
}

void TInforme_Word::Sustituir_Texto_Lista_FI_SAT() {
  const Lista l(D.Lista_NivelSatelite);
  const int n = N();
  const Columnas_Ramal c{1, 1};
  Reemplazar("{TitFI1}", n == 1 ? "Mejor toma" : Con_Ramal("Mejor Toma R", 1));
  Reemplazar("{TitFI2}", n == 1 ? "Peor toma" : Con_Ramal("Mejor Toma R", 2));
  Reemplazar_Medida("{FI}", l.Valor(Titulo_Fila, Titulo_Fila));
  Reemplazar_Medida("{Nivel_entrada}", l.Valor(0, 0));
  Reemplazar_Medida("{Nivel_salida}", l.Valor(1, 1));
  Reemplazar_Medida("{N_mejor}", l.Valor(2, 2));
  Reemplazar_Medida("{N_peor}", l.Valor(3, 3));
  if (l.Tiene_Datos()) Columnas_Nivel(Doc, Tabla(Tabla_Informe::Satelite), 1, std::min(n, 4), l, n, c);
  if (n <= 4) return;
  Reemplazar("{TitFIN1}", Con_Ramal("Mejor Toma R", 5));
  Reemplazar("{TitFIN2}", n == 5 ? Con_Ramal("Peor Toma R", 5) : Con_Ramal("Mejor Toma R", 6));
  Reemplazar_Medida("{FIN}", l.Valor(Titulo_Fila, Titulo_Fila));
  Reemplazar_Medida("{Nivel_entradaN}", l.Valor(0, 0));
  Reemplazar_Medida("{Nivel_salidaN}", l.Valor(1, 0));
  Reemplazar_Medida("{N_mejorN}", l.Valor(6, 1));
  Reemplazar_Medida("{N_peorN}", l.Valor(n == 5 ? 11 : 7, 2));
  if (l.Tiene_Datos()) Columnas_Nivel(Doc, Tabla(Tabla_Informe::Satelite_2), 5, n, l, n, c);
}

void TInforme_Word::Sustituir_Texto_Lista_BER() {
  const Lista l(D.Lista_BERTomasTerrestre);
  const int n = N();
  const bool ict2 = D.Tipo_Informe_ICT == 0;
  // BER(b) and MER(b), b from 1: an ICT2 list holds BER and MER in turn.
  auto ber = [&](int b) { return ict2 ? 2 * (b - 1) : b - 1; };
  auto mer = [&](int b) { return 2 * b - 1; };
  // The BER (and, in ICT2, MER) of the first row's branch: if any of it fails, blanks for both.
  // Each placeholder counts as found by either try.
  auto par = [&](const char* marcador_ber, const char* marcador_mer, int b, bool exigido) {
    int veces_ber = 0, veces_mer = 0;
    try {
      veces_ber = Reemplazar(marcador_ber, l.Valor(ber(b), 0));
      if (ict2) veces_mer = Reemplazar(marcador_mer, l.Vacia() ? std::string(" ") : l.Sub(0, mer(b)));
    } catch (const std::exception&) {
      veces_ber += Reemplazar(marcador_ber, " ");
      if (ict2) veces_mer += Reemplazar(marcador_mer, " ");
    }
    if (!exigido) return;
    Exigir(marcador_ber, veces_ber);
    if (ict2) Exigir(marcador_mer, veces_mer);
  };
  Reemplazar("{TitBER1}", n == 1 ? " BER Peor toma" : " BER PeorToma R1");
  Reemplazar("{TitMER1}", n == 1 ? " MER Peor toma" : " MER PeorToma R1");
  Reemplazar_Medida("{F_BER}", l.Valor(Titulo_Fila, Titulo_Fila));
  par("{BER}", "{MER}", 1, true);
  if (n > 4) {
    // The BER table of ICT and TDT holds every branch, the fifth's in a column of its own: its
    // second table's placeholders are filled where a template has them.
    Reemplazar("{TitBER1N}", Con_Ramal("BER PeorToma\nR", 5));
    Reemplazar("{TitMER1N}", Con_Ramal("MER PeorToma\nR", 5));
    const int veces = Reemplazar("{F_BERN}", l.Valor(Titulo_Fila, Titulo_Fila));
    if (ict2) Exigir("{F_BERN}", veces);
    par("{BERN}", "{MERN}", 5, ict2);
  }
  if (!l.Tiene_Datos()) return;
  if (!ict2) {
    if (n < 2) return;
    const Word::Tabla t = Doc.Tabla(Tabla(Tabla_Informe::BER));
    for (int b = 2; b <= n; ++b) t.Anhadir_Columna(Texto(Con_Ramal("Peor Toma\nR", b)), Texto(l.Sub(0, ber(b))));
    return;
  }
  auto pares = [&](int tabla, int desde, int hasta) {
    if (hasta < desde) return;
    const Word::Tabla t = Doc.Tabla(tabla);
    for (int b = desde; b <= hasta; ++b) {
      t.Anhadir_Columna(Texto(Con_Ramal("BER PeorToma R", b)), Texto(l.Sub(0, ber(b))));
      t.Anhadir_Columna(Texto(Con_Ramal("MER PeorToma R", b)), Texto(l.Sub(0, mer(b))));
    }
  };
  pares(Tabla(Tabla_Informe::BER), 2, std::min(n, 4));
  if (n > 4) pares(Tabla(Tabla_Informe::BER_2), 6, n);
}

// ---- Rows of the further list entries ------------------------------------------------------------

void TInforme_Word::Anhadir_Texto_Lista_Tomas(bool saltar) {
  if (saltar) return;
  const Lista l(D.Lista_NivelTomasTerrestre);
  const int n = N();
  // A table covering branches a to z: the best values, then the worst, each cut at its blank.
  auto valores = [&](const Word::Fila& f, size_t w, int a, int z) {
    int c = 5;
    for (int b = a; b <= z; ++b) f.Escribir_Celda(c++, Texto(Hasta_Blanco(l.Sub(w, b + 2))));
    for (int b = a; b <= z; ++b) f.Escribir_Celda(c++, Texto(Hasta_Blanco(l.Sub(w, n + b + 2))));
  };
  auto fila_va = [&](const Word::Fila& f, size_t w, int a, int z) {
    f.Escribir_Celda(1, Texto(l.Titulo(w)));
    f.Escribir_Celda(2, Texto(l.Sub(w, 0)));
    // The sound carrier's frequency, written anew from its number.
    const std::optional<double> mhz = Texto_A_Real(l.Sub(w, 1));
    if (!mhz) throw std::invalid_argument("the V/A row's frequency \"" + l.Sub(w, 1) + "\" is not a number");
    f.Escribir_Celda(3, Texto(Formatear_Real(*mhz, 2)));
    f.Escribir_Celda(4, QStringLiteral("Pv-Ps"));
    valores(f, w, a, z);
  };
  auto tabla = [&](int numero, int a, int z) {
    const Word::Tabla t = Doc.Tabla(numero);
    const std::string& c0 = l.Titulo(0);
    size_t w = 1;
    if (Contiene(c0, "Anal") && !Contiene(l.Sub(0, 2), "FM")) {
      fila_va(t.Anhadir_Fila(), 1, a, z);
      w = 2;
    }
    std::string tipo = c0;
    int color = Blanco_Fila;
    for (; w < l.Filas(); ++w) {
      if (!Blanco(l.Titulo(w))) tipo = l.Titulo(w);
      color = Alternar(color);
      const Word::Fila f = t.Anhadir_Fila();
      f.Sombrear(color);
      f.Escribir_Celda(1, Texto(l.Titulo(w)));
      f.Escribir_Celda(2, Texto(l.Sub(w, 0)));
      f.Escribir_Celda(3, Texto(l.Sub(w, 1)));
      if (Contiene(tipo, "Anal"))
        f.Escribir_Celda(4, QStringLiteral("Pv"));
      else if (Contiene(tipo, "Dig"))
        f.Escribir_Celda(4, QStringLiteral("Fc"));
      valores(f, w, a, z);
      if (Contiene(tipo, "Anal") && !Contiene(l.Sub(w, 2), "FM")) {
        ++w;
        fila_va(t.Anhadir_Fila(), w, a, z);
      }
    }
  };
  tabla(Tabla(Tabla_Informe::Niveles), 1, std::min(n, 4));
  if (n >= 5) tabla(Tabla(Tabla_Informe::Niveles_2), 5, n);
}

void TInforme_Word::Anhadir_Texto_Lista_FI() {
  const Lista l(D.Lista_NivelSatelite);
  if (!l.Tiene_Datos()) return;
  const int n = N();
  const bool satelite = D.Capa_Satelite();
  const int desplazamiento = satelite ? 1 : 0;  // best(b) = b + desplazamiento
  auto tabla = [&](int numero, int a, int z) {
    const Word::Tabla t = Doc.Tabla(numero);
    int color = Blanco_Fila;
    for (size_t r = 1; r < l.Filas(); ++r) {
      color = Alternar(color);
      const Word::Fila f = t.Anhadir_Fila();
      f.Sombrear(color);
      f.Escribir_Celda(1, Texto(l.Titulo(r)));
      f.Escribir_Celda(2, Texto(l.Sub(r, 0)));
      int c = 3;
      if (satelite) f.Escribir_Celda(c++, Texto(l.Sub(r, 1)));
      for (int b = a; b <= z; ++b) f.Escribir_Celda(c++, Texto(l.Sub(r, b + desplazamiento)));
      for (int b = a; b <= z; ++b) f.Escribir_Celda(c++, Texto(l.Sub(r, n + b + desplazamiento)));
    }
  };
  tabla(Tabla(Tabla_Informe::Satelite), 1, std::min(n, 4));
  if (n >= 5) tabla(Tabla(Tabla_Informe::Satelite_2), 5, n);
}

void TInforme_Word::Anhadir_Texto_Lista_BER() {
  const int n = N();
  const bool ict2 = D.Tipo_Informe_ICT == 0;
  const Lista l(D.Lista_BERTomasTerrestre);
  bool datos = false;
  try {
    datos = l.Tiene_Datos();
  } catch (const std::exception&) {
  }
  if (datos) {
    const int ramales = ict2 ? std::min(n, 4) : n;
    const Word::Tabla primera = Doc.Tabla(Tabla(Tabla_Informe::BER));
    const bool segunda = ict2 && n >= 5;
    std::optional<Word::Tabla> t2;
    if (segunda) t2 = Doc.Tabla(Tabla(Tabla_Informe::BER_2));
    int color = Blanco_Fila;
    for (size_t r = 1; r < l.Filas(); ++r) {
      color = Alternar(color);
      const Word::Fila f = primera.Anhadir_Fila();
      f.Sombrear(color);
      f.Escribir_Celda(1, Texto(l.Titulo(r)));
      for (int b = 1; b <= ramales; ++b) {
        if (ict2) {
          f.Escribir_Celda(2 * b, Texto(l.Sub(r, 2 * (b - 1))));
          f.Escribir_Celda(2 * b + 1, Texto(l.Sub(r, 2 * b - 1)));
        } else {
          f.Escribir_Celda(b + 1, Texto(l.Sub(r, b - 1)));
        }
      }
      if (segunda) {
        const Word::Fila g = t2->Anhadir_Fila();
        g.Sombrear(color);
        g.Escribir_Celda(1, Texto(l.Titulo(r)));
        for (int b = 5; b <= n; ++b) {
          g.Escribir_Celda(2 * (b - 5) + 2, Texto(l.Sub(r, 2 * (b - 1))));
          g.Escribir_Celda(2 * (b - 5) + 3, Texto(l.Sub(r, 2 * b - 1)));
        }
      }
    }
  }

  if (!D.Capa_Satelite()) return;
  const Lista s(D.Lista_BERSatelite);
  Reemplazar("{TitBER_Sat_1}", n == 1 ? "Peor toma" : "Peor toma\nR1");
  if (!s.Tiene_Datos()) {
    Reemplazar_Medida("{FrecSat}", " ");
    Reemplazar_Medida("{BER_Sat}", " ");
    return;
  }
  Reemplazar_Medida("{FrecSat}", s.Titulo(0));
  Reemplazar_Medida("{BER_Sat}", s.Sub(0, 0));
  const Word::Tabla t = Doc.Tabla(Tabla(Tabla_Informe::BER_Satelite));
  for (int k = 2; k <= n; ++k) t.Anhadir_Columna(Texto(Con_Ramal("Peor toma\nR", k)), Texto(s.Sub(0, k - 1)));
  int color = Blanco_Fila;
  for (size_t r = 1; r < s.Filas(); ++r) {
    color = Alternar(color);
    const Word::Fila f = t.Anhadir_Fila();
    f.Sombrear(color);
    f.Escribir_Celda(1, Texto(s.Titulo(r)));
    for (int b = 1; b <= n; ++b) f.Escribir_Celda(b + 1, Texto(s.Sub(r, b - 1)));
  }
}

void TInforme_Word::Anhadir_Texto_Lista_FO() {
  const Lista l(D.Lista_AtenuacionFO);
  const Word::Tabla t = Doc.Tabla(Tabla(Tabla_Informe::Fibra));
  // The three wavelengths of the first vertical, into the table's rows 3 to 5.
  for (int i = 0; i < 3; ++i) {
    const Word::Fila f = t.Fila(i + 3);
    f.Escribir_Celda(4, Texto(l.Sub(size_t(i), 1)));
    f.Escribir_Celda(7, Texto(l.Sub(size_t(i), 2)));
  }
}

void TInforme_Word::Sustituir_Pie(const Pie_Informe& pie) {
  // A header whose company typed its letterhead over a line keeps the text as typed.
  for (int n = 0; n < 5; ++n)
    Doc.Reemplazar_Encabezado(QStringLiteral("{Linea%1}").arg(n + 1), Texto(pie.Lineas[size_t(n)]));
  std::error_code error;
  if (!pie.Logo.empty() && std::filesystem::is_regular_file(pie.Logo, error))
    Con_Fichero(pie.Logo, [&] { Doc.Anhadir_Imagen_Pie(pie.Logo, 0, -65, 90, 62); });
}
