#include "Ficheros_Hostiles.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <random>


#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

#include "Constructor_Docx.h"
#include "Constructores_Libro.h"
#include "Error_Ofimatica.h"
#include "Fichero_Ini.h"
#include "Libro_Ficheros.h"
#include "Tipo_Limites.h"
#include "Arbol_Xml.h"
#include "Lector_Xml_Lineal.h"
#include "Paquete_Docx.h"
#include "Paquete_Ooxml.h"
#include "Word.h"
#include "Zip.h"

#ifndef QUELTO_HOSTILES
#error QUELTO_HOSTILES names the folder of the hostile fixtures
#endif
#ifndef QUELTO_CARPETA_PLANTILLAS
#error QUELTO_CARPETA_PLANTILLAS names the folder of the built report templates
#endif

namespace {

// A private folder for the files the readers open, kept for the process's life.
class Carpeta_Hostil {
 public:
  Carpeta_Hostil() {
    std::string plantilla = (std::filesystem::temp_directory_path() / "quelto-hostil-XXXXXX").string();
    ruta_ = mkdtemp(plantilla.data());
  }
  ~Carpeta_Hostil() {
    std::error_code e;
    std::filesystem::remove_all(ruta_, e);
  }
  std::string Ruta(const std::string& nombre) const { return ruta_ + "/" + nombre; }
  std::string Escribir(const std::string& nombre, const uint8_t* datos, size_t tam) const {
    const std::string f = Ruta(nombre);
    std::ofstream(f, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(datos), std::streamsize(tam));
    return f;
  }

 private:
  std::string ruta_;
};

const Carpeta_Hostil& Carpeta() {
  static const Carpeta_Hostil carpeta;
  return carpeta;
}

// What the windows take from a workbook: every sheet's name and cells, read as texts.
std::string Revisar_Libro(const Libro& libro) {
  if (libro.hojas.empty() || !libro.activa) return "a workbook without sheets was read";
  size_t celdas = 0;
  for (const auto& h : libro.hojas) {
    celdas += h->celdas.size();
    for (const auto& [clave, celda] : h->celdas) {
      const int f = Fila_De_Clave(clave), c = Columna_De_Clave(clave);
      if (f < 1 || f > Max_Filas_Hoja || c < 1 || c > Max_Columnas_Hoja) return "a cell beyond the sheet";
      // A shared text is not copied here either: its size is enough.
      if (celda.tipo == Tipo_Valor::Numero || celda.tipo == Tipo_Valor::Logico) (void)Texto_Celda(celda);
      else (void)celda.texto.size();
    }
    (void)h->Ultima_Celda();
    for (const auto& a : h->combinadas)
      if (h->Combinada(a.fila1, a.col1) == nullptr) return "a merged area the index does not find";
  }
  if (celdas > Max_Celdas) return "more cells than the bound";
  return {};
}

Resultado_Fichero Libro_Leido(const std::function<std::shared_ptr<Libro>()>& leer) {
  Resultado_Fichero r;
  try {
    auto libro = leer();
    r.aceptado = true;
    r.incoherencia = Revisar_Libro(*libro);
  } catch (const Error_Ofimatica& e) {
    r.motivo = e.what();
  }
  return r;
}

// Every key a load of the limits reads.
std::vector<std::string> Claves_De_Carga() {
  std::vector<std::string> claves;
  for (int p = 0; p < Num_Perfiles; ++p) {
    claves.push_back(Clave_Nombre_Perfil(p));
    for (std::string_view raiz : Raices_Limites) claves.push_back(Clave_Limite(raiz, p));
  }
  return claves;
}

std::string Leer_Todo(const std::string& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// A load of the limits, then a save's batch of writes, checked against the same writes made
// one by one and read back.
Resultado_Fichero Ini_Leido(const uint8_t* datos, size_t tam) {
  Resultado_Fichero r;
  const std::string ruta = Carpeta().Escribir("a.ini", datos, tam);
  const std::string seccion(Seccion_Limites);
  const Lectura_Ini ini(ruta);
  if (!ini.Legible()) {
    r.motivo = "the file cannot be read or is too large";
    if (Fichero_Ini(ruta).Escribir_Texto(seccion, "x", "1")) r.incoherencia = "a write into a refused file";
    else if (Leer_Todo(ruta) != std::string(reinterpret_cast<const char*>(datos), tam))
      r.incoherencia = "a refused file was changed";
    return r;
  }
  const auto claves = Claves_De_Carga();
  size_t presentes = 0;
  for (const auto& c : claves) presentes += ini.Existe_Clave(seccion, c);
  (void)ini.Leer_Secciones();
  (void)ini.Leer_Claves(seccion);
  r.aceptado = presentes == claves.size();
  if (!r.aceptado) r.motivo = "keys of the load are missing";

  // The file's own first section and key, keys of the load, and a new section; one key twice.
  std::vector<Fichero_Ini::Escritura> lote;
  const auto secciones = ini.Leer_Secciones();
  if (!secciones.empty() && secciones[0].find(']') == std::string::npos) {
    const auto propias = ini.Leer_Claves(secciones[0]);
    if (!propias.empty()) lote.push_back({secciones[0], propias[0], "propia"});
  }
  for (size_t i = 0; i < claves.size() && i < 6; ++i) lote.push_back({seccion, claves[i], std::to_string(i)});
  lote.push_back({"Nueva seccion", "clave", " con blancos "});
  lote.push_back({seccion, claves[0], "otra vez"});
  lote.push_back({"nueva SECCION", "Otra", "2"});
  const std::string antes = Leer_Todo(ruta);
  Fichero_Ini fichero(ruta);
  // A refused name (the file's own) writes nothing; that is the writer's answer, not a fault.
  if (!fichero.Escribir_Lote(lote)) {
    if (Leer_Todo(ruta) != antes) r.incoherencia = "a refused batch changed the file";
    return r;
  }
  const std::string en_lote = Leer_Todo(ruta);
  if (!Lectura_Ini(ruta).Legible()) {
    r.incoherencia = "the batch wrote a file its load refuses";
    return r;
  }
  // Near the limit the same writes one by one may stop earlier than the batch.
  if (en_lote.size() > Fichero_Ini::kTamanoMaximo - 4096) return r;
  const std::string uno_a_uno = Carpeta().Escribir("b.ini", datos, tam);
  for (const auto& e : lote) Fichero_Ini(uno_a_uno).Escribir_Texto(e.seccion, e.clave, e.valor);
  if (Leer_Todo(uno_a_uno) != en_lote) r.incoherencia = "the batch wrote other bytes than the writes one by one";
  const Lectura_Ini despues(ruta);
  std::map<std::pair<std::string, std::string>, std::string> ultimo;
  for (const auto& e : lote) ultimo[{e.seccion, e.clave}] = e.valor;
  for (const auto& e : lote) {
    std::string esperado = ultimo[{e.seccion, e.clave}];
    while (!esperado.empty() && esperado.front() == ' ') esperado.erase(0, 1);
    while (!esperado.empty() && esperado.back() == ' ') esperado.pop_back();
    if (despues.Leer_Texto(e.seccion, e.clave, "<ausente>") != esperado && r.incoherencia.empty())
      r.incoherencia = "[" + e.seccion + "] " + e.clave + " does not read back what was written";
  }
  return r;
}

// What a tree holds, in a text that two trees share only when they hold the same. Texts side by
// side are one (the writer joins them, as it joins a CDATA section to the text around it).
void Describir(const Nodo_Xml& n, std::string& r) {
  r += std::to_string(int(n.tipo)) + "<" + n.Nombre().toStdString() + "|" + n.Uri().toStdString() + "|" +
       n.Local().toStdString() + "|" + n.texto.toStdString();
  for (const auto& a : n.atributos)
    r += " " + a.Nombre().toStdString() + "|" + a.Uri().toStdString() + "|" + a.Local().toStdString() + "=" +
         a.valor.toStdString();
  r += ">";
  for (size_t i = 0; i < n.hijos.size(); ++i) {
    if (n.hijos[i]->tipo != Nodo_Xml::Tipo::Texto) {
      Describir(*n.hijos[i], r);
      continue;
    }
    QString texto;
    for (; i < n.hijos.size() && n.hijos[i]->tipo == Nodo_Xml::Tipo::Texto; ++i) texto += n.hijos[i]->texto;
    --i;
    r += "T<" + texto.toStdString() + "></>";
  }
  r += "</>";
}

std::string Describir(const Documento_Xml& d) {
  std::string r;
  Describir(*d.Raiz()->padre, r);
  return r;
}

// The part read as a template's tree, written back and read again: the same tree, character for
// character. And read through the workbook's walk of tags, which must take what the tree takes.
Resultado_Fichero Parte_Xml_Leida(const uint8_t* datos, size_t tam) {
  Resultado_Fichero r;
  const std::string xml(reinterpret_cast<const char*>(datos), tam);
  try {
    const Documento_Xml arbol = Documento_Xml::Leer(xml, "parte");
    const std::string escrito = arbol.Escribir();
    try {
      if (Describir(Documento_Xml::Leer(escrito, "parte escrita")) != Describir(arbol))
        r.incoherencia = "a tree written back reads otherwise than the part it was read from";
    } catch (const Error_Ofimatica& e) {
      r.incoherencia = std::string("a tree written back cannot be read again: ") + e.what();
      return r;
    }
    r.aceptado = true;
  } catch (const Error_Ofimatica& e) {
    r.motivo = e.what();
  }
  try {
    Lector_Xml_Lineal lineal(xml, Limites_Parte_Ooxml);
    while (lineal.Siguiente_Inicio()) (void)lineal.Atributo("r");
    if (!r.aceptado && r.incoherencia.empty() && r.motivo.find("would take more than") == std::string::npos)
      r.incoherencia = "the workbook's walk reads a part the tree refuses: " + r.motivo;
  } catch (const Fallo_Xml_Lineal& e) {
    if (r.aceptado) r.incoherencia = std::string("the tree reads a part the workbook's walk refuses: ") + e.what();
  }
  return r;
}

// The report of that installation over the template, saved and opened again; each part of it no
// more than a little larger than the template's (the texts the report puts in are short).
void Informe_Hecho(const std::string& plantilla, Resultado_Fichero& r) {
  const std::string destino = Carpeta().Ruta("informe.docx");
  r = Plantilla_Informada(plantilla, destino);
  if (!r.aceptado) return;
  (void)Word::Abrir(destino).Texto();
  Lector_Zip hecho = Lector_Zip::De_Fichero(destino, {.por_parte = 1ull << 30, .total = 1ull << 32, .partes = 10000});
  Lector_Zip antes = Lector_Zip::De_Fichero(plantilla);
  for (const std::string& nombre : antes.Nombres()) {
    const size_t leida = antes.Leer(nombre).size(), escrita = hecho.Leer(nombre).size();
    if (escrita > leida + leida / 4 + (64u << 10))
      r.incoherencia = "the report's " + nombre + " takes " + std::to_string(escrita) + " bytes where the template's took " +
                       std::to_string(leida);
  }
}

// A template as the report opens it: its body and its page header read, its tables counted.
// With a placeholder, the template is then filled as the report fills it: the placeholder replaced
// in the body and the document saved. (A placeholder in braces cannot overlap itself, so the text's
// count of it is the number of replacements.) With `informe`, the whole report is made of it.
Resultado_Fichero Plantilla_Leida(const uint8_t* datos, size_t tam, const std::string& marcador = {},
                                  const std::string& valor = {}, bool informe = false) {
  Resultado_Fichero r;
  const std::string ruta = Carpeta().Escribir("plantilla.docx", datos, tam);
  try {
    if (informe) {
      Informe_Hecho(ruta, r);
      return r;
    }
    const Word::Documento d = Word::Abrir(ruta);
    const QString texto = d.Texto();
    (void)d.Numero_Tablas();
    (void)d.Texto_Encabezado();
    if (!marcador.empty()) {
      const QString buscado = QString::fromStdString(marcador), reemplazo = QString::fromStdString(valor);
      const int veces = d.Reemplazar(buscado, reemplazo);
      d.Guardar(Carpeta().Ruta("informe.docx"));
      if (veces != texto.count(buscado, Qt::CaseInsensitive))
        r.incoherencia = "the placeholder was replaced " + std::to_string(veces) + " times, not as often as the text holds it";
      else if (d.Texto() != QString(texto).replace(buscado, reemplazo, Qt::CaseInsensitive))
        r.incoherencia = "the body does not read as its text with the placeholder replaced";
    }
    r.aceptado = true;
  } catch (const Error_Ofimatica& e) {
    Anotar_Rechazo(r, e);
  }
  return r;
}

std::string Respuesta_Xls_De(const std::vector<std::pair<std::string, std::vector<std::pair<int, std::string>>>>& hojas) {
  std::string r;
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) r += char(v >> (8 * i)); };
  auto texto = [&](const std::string& t) { u32(uint32_t(t.size())); r += t; };
  for (const auto& [nombre, celdas] : hojas) {
    r += 'H';
    texto(nombre);
    for (const auto& [fila, t] : celdas) {
      r += 'T';
      u32(uint32_t(fila));
      r += char(1);
      r += char(0);
      texto(t);
      r += 'N';
      u32(uint32_t(fila));
      r += char(2);
      r += char(0);
      const double d = 474.25 + fila;
      uint64_t b;
      std::memcpy(&b, &d, 8);
      u32(uint32_t(b));
      u32(uint32_t(b >> 32));
    }
  }
  r += 'F';
  return r;
}

std::string Ini_De_Carga(size_t relleno, const std::string& salto) {
  std::string t = "[Idioma]" + salto + "Idioma=es" + salto + "[" + std::string(Seccion_Limites) + "]" + salto;
  t += std::string(relleno, '\n');
  int i = 0;
  for (const auto& c : Claves_De_Carga()) t += c + "=" + std::to_string(i++ % 97 - 40) + salto;
  return t;
}

std::string Un_Plan_Xlsx(const std::string& filas_extra = "") {
  return Construir_Xlsx({{"TDT MADRID",
                          "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c></row>"
                          "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>2</v></c><c r=\"B2\"><v>474.25</v></c>"
                          "<c r=\"C2\" t=\"inlineStr\"><is><t>Off</t></is></c><c r=\"D2\"><v>8</v></c></row>" +
                              filas_extra}},
                        {"Channel", "Frequency", "C21"});
}

}  // namespace

void Anotar_Rechazo(Resultado_Fichero& r, const Error_Ofimatica& e) {
  r.motivo = e.what();
  r.rechazo = e.Rechazo();
  if (e.Clase() == Clase_Error::Interno) r.incoherencia = std::string("what the layer wrote does not read back: ") + e.what();
}

std::string Nombre_Lector_Fichero(Lector_Fichero lector) {
  switch (lector) {
    case Lector_Fichero::Libro_Xlsx: return "libro_xlsx";
    case Lector_Fichero::Libro_Xls: return "libro_xls";
    case Lector_Fichero::Respuesta_Xls: return "respuesta_xls";
    case Lector_Fichero::Ini: return "ini";
    case Lector_Fichero::Respuesta_XMLRPC: return "respuesta_xmlrpc";
    case Lector_Fichero::Plantilla_Docx: return "plantilla_docx";
    case Lector_Fichero::Respuesta_Http: return "respuesta_http";
    case Lector_Fichero::Parte_Xml: return "parte_xml";
  }
  return "?";
}

Resultado_Fichero Leer_Fichero_Hostil(Lector_Fichero lector, const uint8_t* datos, size_t tam) {
  switch (lector) {
    case Lector_Fichero::Libro_Xlsx:
      return Libro_Leido([&] { return Leer_Xlsx_Bytes(std::string(reinterpret_cast<const char*>(datos), tam)); });
    case Lector_Fichero::Libro_Xls: {
      const std::string ruta = Carpeta().Escribir("libro.xls", datos, tam);
      return Libro_Leido([&] { return Leer_Xls(ruta); });
    }
    case Lector_Fichero::Respuesta_Xls:
      return Libro_Leido([&] { return Libro_De_Respuesta_Xls(std::string_view(reinterpret_cast<const char*>(datos), tam)); });
    case Lector_Fichero::Ini: return Ini_Leido(datos, tam);
    case Lector_Fichero::Respuesta_XMLRPC: return Respuesta_XMLRPC_Leida(datos, tam);
    case Lector_Fichero::Plantilla_Docx: return Plantilla_Leida(datos, tam);
    case Lector_Fichero::Respuesta_Http: return Respuesta_Http_Leida(datos, tam);
    case Lector_Fichero::Parte_Xml: return Parte_Xml_Leida(datos, tam);
  }
  return {};
}

Resultado_Fichero Leer_Caso_Hostil(const Caso_Hostil& caso) {
  if (caso.lector == Lector_Fichero::Respuesta_Http)
    return Respuesta_Http_Leida(reinterpret_cast<const uint8_t*>(caso.bytes.data()), caso.bytes.size(), caso.repetido);
  if (caso.lector == Lector_Fichero::Plantilla_Docx && (!caso.marcador.empty() || caso.informe))
    return Plantilla_Leida(reinterpret_cast<const uint8_t*>(caso.bytes.data()), caso.bytes.size(), caso.marcador, caso.valor,
                           caso.informe);
  return Leer_Fichero_Hostil(caso.lector, caso.bytes);
}

std::string Xml_Con_Espacios(int niveles, int por_nivel, int elementos) {
  std::string x;
  int k = 0;
  for (int n = 0; n < niveles; ++n) {
    x += "<e";
    for (int i = 0; i < por_nivel; ++i) x += " xmlns:p" + std::to_string(k++) + "=\"u\"";
    x += ">";
  }
  x.reserve(x.size() + size_t(elementos) * 7 + size_t(niveles) * 4);
  for (int i = 0; i < elementos; ++i) x += "<p0:a/>";
  for (int n = 0; n < niveles; ++n) x += "</e>";
  return x;
}

std::string Libro_Con_Espacios() {
  // Row 1 a channel the import takes, row 2 one it lists as an error (a name too long).
  std::string filas;
  const std::string textos[2][4] = {{"C21", "474", "Off", "8"}, {std::string(300, 'X'), "482", "Off", "8"}};
  for (int f = 0; f < 2; ++f) {
    const std::string n = std::to_string(f + 1);
    filas += "<row r=\"" + n + "\">";
    for (int k = 0; k < 4; ++k)
      filas += "<c r=\"" + std::string(1, char('A' + k)) + n + "\" t=\"inlineStr\"><is><t>" + textos[f][k] + "</t></is></c>";
    filas += "</row>";
  }
  return Construir_Xlsx({{"ESPACIOS", filas + Xml_Con_Espacios(250, 500, 1000000)}});
}

std::string Xml_Declaraciones_Ocultas(int niveles, int por_nivel, size_t bytes) {
  std::string pila;
  for (int n = 0; n < niveles; ++n) {
    pila += "<e";
    for (int i = 0; i < por_nivel; ++i) pila += " xmlns:p" + std::to_string(i) + "=\"u\"";
    pila += ">";
  }
  pila += "<p0:a/>";
  for (int n = 0; n < niveles; ++n) pila += "</e>";
  std::string x;
  x.reserve(bytes);
  while (x.size() + pila.size() <= bytes) x += pila;
  return x;
}

namespace {

// A name of `largo` characters that differs from its siblings only at its end.
std::string Nombre_Largo(const std::string& inicio, size_t largo, int numero) {
  const std::string fin = std::to_string(numero);
  return inicio + std::string(largo - std::min(largo, inicio.size() + fin.size()), 'x') + fin;
}

}  // namespace

std::string Xml_Espacios_Largos(int espacios, size_t largo, int elementos, bool distintos) {
  std::string x = "<e";
  for (int i = 0; i < espacios; ++i) x += " xmlns:n" + std::to_string(i) + "=\"" + Nombre_Largo("urn:", largo, distintos ? i : 0) + "\"";
  x += ">";
  std::string elemento = "<a";
  for (int i = 0; i < espacios; ++i) elemento += " n" + std::to_string(i) + ":a=\"1\"";
  elemento += "/>";
  for (int k = 0; k < elementos; ++k) x += elemento;
  return x + "</e>";
}

std::string Xml_Prefijos_Largos(int prefijos, size_t largo, size_t bytes) {
  std::vector<std::string> nombres;
  std::string x = "<e";
  for (int i = 0; i < prefijos; ++i) {
    nombres.push_back(Nombre_Largo("p", largo, i));
    x += " xmlns:" + nombres.back() + "=\"u\"";
  }
  x += ">";
  for (size_t k = 0; x.size() + largo + 10 < bytes; ++k) x += "<" + nombres[k % nombres.size()] + ":a/>";
  return x + "</e>";
}

std::string Libro_Con_Declaraciones_Ocultas() {
  std::vector<Hoja_Xlsx> hojas;
  const std::string relleno = Xml_Declaraciones_Ocultas(250, 500, (48u << 20) - 4096);
  for (int h = 1; h <= 4; ++h) {
    std::string fila = "<row r=\"1\">";
    const std::string textos[4] = {"C2" + std::to_string(h), std::to_string(466 + 8 * h), "Off", "8"};
    for (int k = 0; k < 4; ++k)
      fila += "<c r=\"" + std::string(1, char('A' + k)) + "1\" t=\"inlineStr\"><is><t>" + textos[k] + "</t></is></c>";
    hojas.push_back({"OCULTAS" + std::to_string(h), fila + "</row>" + relleno});
  }
  return Construir_Xlsx(hojas);
}

std::string Parrafos_Con_Formato(int parrafos) {
  const std::string run_propiedades =
      "<w:rPr><w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Arial\" w:cs=\"Arial\"/><w:sz w:val=\"20\"/>"
      "<w:szCs w:val=\"20\"/><w:lang w:val=\"es-ES\"/></w:rPr>";
  std::string x;
  for (int i = 0; i < parrafos; ++i) {
    char rsid[9];
    std::snprintf(rsid, sizeof rsid, "%08X", 0x00A10000u + unsigned(i % 4096));
    x += std::string("<w:p w:rsidR=\"") + rsid + "\" w:rsidRPr=\"" + rsid + "\" w:rsidRDefault=\"00B23C4D\" w:rsidP=\"" + rsid +
         "\"><w:pPr><w:spacing w:after=\"120\" w:line=\"276\" w:lineRule=\"auto\"/><w:jc w:val=\"both\"/>" +
         run_propiedades + "</w:pPr>";
    for (const char* texto : {"La instalaci\xC3\xB3n cumple ", "el reglamento de infraestructuras comunes ",
                              "de telecomunicaciones en su apartado " })
      x += std::string("<w:r w:rsidRPr=\"") + rsid + "\">" + run_propiedades + "<w:t xml:space=\"preserve\">" + texto +
           std::to_string(i) + "</w:t></w:r>";
    x += "</w:p>";
  }
  return x;
}

std::string Parrafos_Con_Propiedades_Vacias(int parrafos) {
  std::string x;
  for (int i = 0; i < parrafos; ++i) {
    x += "<w:p><w:pPr><w:pStyle w:val=\"Normal\"/><w:bidi w:val=\"0\"/><w:jc w:val=\"start\"/><w:rPr></w:rPr></w:pPr>"
         "<w:r><w:rPr></w:rPr><w:t xml:space=\"preserve\">La toma </w:t></w:r>"
         "<w:r><w:rPr><w:b/><w:bCs/></w:rPr><w:t>T" + std::to_string(i % 100) + "</w:t></w:r>"
         "<w:r><w:rPr></w:rPr><w:t xml:space=\"preserve\"> da </w:t></w:r>"
         "<w:r><w:rPr><w:i/><w:iCs/></w:rPr><w:t>" + std::to_string(40 + i % 60) + " dB\u00b5V</w:t></w:r>"
         "<w:r><w:rPr></w:rPr><w:t xml:space=\"preserve\"> en el canal </w:t></w:r>"
         "<w:r><w:rPr></w:rPr><w:t>" + std::to_string(21 + i % 48) + "</w:t></w:r>"
         "<w:r><w:rPr></w:rPr><w:t xml:space=\"preserve\">, </w:t></w:r>"
         "<w:r><w:rPr><w:b/><w:bCs/></w:rPr><w:t>cumple</w:t></w:r>"
         "<w:r><w:rPr></w:rPr><w:t>.</w:t></w:r></w:p>";
  }
  return x;
}

std::string Parrafos_Con_Revisiones(int parrafos) {
  std::string x;
  for (int i = 0; i < parrafos; ++i) {
    char id[9];
    std::snprintf(id, sizeof id, "%08X", 0x1A2B0000u + unsigned(i));
    const std::string rsid = "00" + std::string(id).substr(2);
    x += std::string("<w:p w14:paraId=\"") + id + "\" w14:textId=\"" + id + "\" w:rsidR=\"" + rsid +
         "\" w:rsidRDefault=\"" + rsid + "\"><w:pPr><w:spacing w:after=\"0\"/></w:pPr>"
         "<w:r><w:t xml:space=\"preserve\">La toma </w:t></w:r><w:r w:rsidR=\"" + rsid + "\"><w:t>T" +
         std::to_string(i % 100) + "</w:t></w:r><w:r><w:t xml:space=\"preserve\"> da </w:t></w:r>"
         "<w:proofErr w:type=\"spellStart\"/><w:r><w:t>" + std::to_string(40 + i % 60) + "dB</w:t></w:r>"
         "<w:proofErr w:type=\"spellEnd\"/><w:r w:rsidR=\"" + rsid + "\"><w:t xml:space=\"preserve\"> en </w:t></w:r>"
         "<w:r><w:rPr><w:b/></w:rPr><w:t>" + std::to_string(21 + i % 48) + "</w:t></w:r><w:r><w:t>.</w:t></w:r></w:p>";
  }
  return x;
}

std::string Plantilla_Con(const std::string& plantilla, const std::string& antes, const std::string& xml) {
  Lector_Zip zip = Lector_Zip::De_Memoria(plantilla, "plantilla");
  std::vector<Parte_Zip> partes;
  for (const std::string& nombre : zip.Nombres()) {
    std::string bytes = zip.Leer(nombre);
    if (nombre == "word/document.xml") bytes.insert(bytes.find(antes), xml);
    partes.push_back({nombre, std::move(bytes)});
  }
  return Empaquetar_Zip(partes);
}

std::string Plantilla_Ampliada(const std::string& plantilla, int parrafos) {
  Lector_Zip zip = Lector_Zip::De_Memoria(plantilla, "plantilla");
  std::vector<Parte_Zip> partes;
  for (const std::string& nombre : zip.Nombres()) {
    std::string bytes = zip.Leer(nombre);
    if (nombre == "word/document.xml") bytes.insert(bytes.rfind("<w:sectPr"), Parrafos_Con_Formato(parrafos));
    partes.push_back({nombre, std::move(bytes)});
  }
  return Empaquetar_Zip(partes);
}

std::string Plantilla_Con_Foto(const std::string& plantilla, const std::string& foto) {
  Lector_Zip zip = Lector_Zip::De_Memoria(plantilla, "plantilla");
  std::vector<Parte_Zip> partes;
  auto antes_de = [](std::string xml, const std::string& fin, const std::string& que) {
    return xml.insert(xml.rfind(fin), que);
  };
  for (const std::string& nombre : zip.Nombres()) {
    std::string bytes = zip.Leer(nombre);
    if (nombre == "[Content_Types].xml")
      bytes = antes_de(bytes, "</Types>", "<Default Extension=\"jpeg\" ContentType=\"image/jpeg\"/>");
    if (nombre == "word/_rels/document.xml.rels")
      bytes = antes_de(bytes, "</Relationships>",
                       "<Relationship Id=\"rIdFoto1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                       "relationships/image\" Target=\"media/foto1.jpeg\"/>");
    partes.push_back({nombre, std::move(bytes)});
  }
  partes.push_back({"word/media/foto1.jpeg", foto});
  return Empaquetar_Zip(partes);
}

std::string Fichero_Xls_Hostil(const std::string& nombre) { return Leer_Todo(std::string(QUELTO_HOSTILES) + "/" + nombre); }

std::vector<Semilla_Fichero> Semillas_Fichero(Lector_Fichero lector) {
  switch (lector) {
    case Lector_Fichero::Libro_Xlsx: {
      Libro libro;
      auto hoja = std::make_shared<Hoja>();
      hoja->nombre = "C21";
      hoja->celdas[Clave_Celda(1, 1)] = Celda{Tipo_Valor::Texto, 0, 0, "Channel"};
      hoja->celdas[Clave_Celda(2, 2)] = Celda{Tipo_Valor::Numero, 0, 474.25, {}};
      hoja->Combinar({3, 1, 4, 2});
      libro.hojas.push_back(hoja);
      libro.activa = hoja;
      return {{"plan", Un_Plan_Xlsx("<row r=\"3\"><c r=\"A3\" t=\"str\"><f>A2</f><v></v></c></row>"
                                    "<mergeCells><mergeCell ref=\"A5:B6\"/></mergeCells>")},
              {"escrito", Escribir_Xlsx(libro)}};
    }
    case Lector_Fichero::Libro_Xls:
      return {{"plan", Construir_Xls({{"TDT", {{Celda_Xls::Texto, 0, 0, "Channel"},
                                              {Celda_Xls::Texto, 1, 0, "C21"},
                                              {Celda_Xls::Numero, 1, 1, "", 474.25},
                                              {Celda_Xls::Rk, 1, 3, "", 8}}},
                                      {"SAT", {{Celda_Xls::Texto, 0, 0, "Channel"}}}})}};
    case Lector_Fichero::Respuesta_Xls:
      return {{"plan", Respuesta_Xls_De({{"TDT", {{1, "Channel"}, {2, "C21"}}}, {"SAT", {}}})}};
    case Lector_Fichero::Ini:
      return {{"ajustes", "; ajustes\r\n[ConfigPuerto]\r\nNumPuerto=4\r\n\r\n[Idioma]\r\nIdioma=es\r\nUSA=0\r\n"},
              {"perfiles", Ini_De_Carga(0, "\n")},
              // As editors on other systems save: UTF-8 with a byte-order mark.
              {"ajustes_utf8", "\xEF\xBB\xBF[Idioma]\r\nIdioma=en\r\n[ConfigPersonal]\r\nDatosEmpresa1=Antenas N\xC3\xBA\xC3\xB1" "ez \xE2\x82\xAC\r\n"}};
    case Lector_Fichero::Respuesta_XMLRPC:
      return {{"version",
               "<?xml version=\"1.0\"?><methodResponse><params><param><value><struct>"
               "<member><name>Version</name><value><string>2.1.0.4</string></value></member>"
               "<member><name>Fichero</name><value><base64>UTc5IHBsYW5lcw==</base64></value></member>"
               "<member><name>Lista</name><value><array><data><value><i4>7</i4></value><value><boolean>1</boolean></value>"
               "<value><double>1.5</double></value><value>texto</value></data></array></value></member>"
               "</struct></value></param></params></methodResponse>"},
              {"fallo",
               "<methodResponse><fault><value><struct><member><name>faultCode</name><value><int>4</int></value></member>"
               "<member><name>faultString</name><value><string>Too many parameters</string></value></member>"
               "</struct></value></fault></methodResponse>"}};
    case Lector_Fichero::Parte_Xml:
      return {{"documento", Lector_Zip::De_Memoria(Leer_Todo(std::string(QUELTO_CARPETA_PLANTILLAS) + "Plantilla_TDT.docx"),
                                                   "plantilla")
                                .Leer("word/document.xml")},
              {"hoja", Lector_Zip::De_Memoria(Un_Plan_Xlsx(), "libro").Leer("xl/worksheets/sheet1.xml")},
              {"espacios", "<?xml version=\"1.0\" standalone=\"yes\"?>\r\n<!-- c --><w:d xmlns:w=\"urn:w\" xmlns=\"urn:d\">"
                           "<w:p w:a=\"&amp;1\" b=\"2\"><c xmlns=\"\" xmlns:w=\"urn:v\" w:a=\"3\">x<![CDATA[<y>]]>z<?pi d?></c>"
                           "</w:p></w:d>"},
              // Instructions before the root (one whose data names an encoding), and references of
              // every form, in text and in values: the characters a reader would change among them.
              {"referencias", "<?xml-stylesheet encoding=\"ISO-8859-1\" href=\"a\"?>\n<?pi?><!---->"
                              "<a b=\"&lt;&gt;&amp;&apos;&quot;&#9;&#10;&#13;&#x20;&#x0000041; \t\r\n\" xmlns:\u00e9=\"urn:&#233;\">"
                              "x&#13;y\r\nz\r&#xD;&#0013;&#x1F600;&#x10FFFF;&lt;&amp;&gt;]]&gt;\u00e9 \u00f1"
                              "<\u00e9:\u00e7 \u00e9:b=\"1\"><![CDATA[\r&#13;]]></\u00e9:\u00e7></a>\r\n<?fin \u00e9?>"},
              {"utf16", [] {
                 std::string r = "\xFF\xFE";
                 for (const char16_t c : std::u16string_view(u"<a b='\u00e9'>\u00f1&#13;</a>")) r += {char(c & 0xFF), char(c >> 8)};
                 return r;
               }()},
              {"latin1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a b=\"\xE9\">\xF1</a>"}};
    case Lector_Fichero::Plantilla_Docx:
      return {{"plantilla", Construir_Docx({.cuerpo = Parrafo_Xml("{Tipo}") +
                                                      Tabla_Xml({1000, 1000}, {{"{A}", "b"}, {"c", "d"}})})}};
    case Lector_Fichero::Respuesta_Http: {
      const std::string xml =
          "<?xml version=\"1.0\"?><methodResponse><params><param><value><struct>"
          "<member><name>Version</name><value><string>2.1.0.4</string></value></member>"
          "</struct></value></param></params></methodResponse>";
      return {{"longitud", "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: " + std::to_string(xml.size()) +
                               "\r\n\r\n" + xml},
              {"troceada", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n10;a=b\r\n" +
                               xml.substr(0, 16) + "\r\n" + [&] {
                                 std::ostringstream h;
                                 h << std::hex << xml.size() - 16;
                                 return h.str();
                               }() + "\r\n" + xml.substr(16) + "\r\n0\r\nExpires: 0\r\n\r\n"},
              {"hasta_cierre", "HTTP/1.0 200 OK\nContent-Encoding: identity\n\n" + xml}};
    }
  }
  return {};
}

namespace {

// A plan sheet's first row, which the import takes.
const std::string Fila_Plan =
    "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>C21</t></is></c><c r=\"B1\"><v>474</v></c></row>";

// The report templates the build made, in name order.
std::vector<std::filesystem::path> Plantillas_Del_Programa() {
  std::vector<std::filesystem::path> r;
  for (const auto& f : std::filesystem::directory_iterator(QUELTO_CARPETA_PLANTILLAS))
    if (f.path().extension() == ".docx" && f.path().filename().string().starts_with("Plantilla_")) r.push_back(f.path());
  std::sort(r.begin(), r.end());
  return r;
}

// Files whose reading used to grow faster than their size, and answers without end: each is read
// or refused within the bounds, in time and memory that follow its size.
void Anhadir_Casos_Sin_Desborde(std::vector<Caso_Hostil>& casos) {
  casos.push_back({"a workbook of 125,000 namespace prefixes and 1,000,000 elements that use one", Lector_Fichero::Libro_Xlsx,
                   Libro_Con_Espacios(), true});
  casos.push_back({"a template of 125,000 namespace prefixes and 1,000,000 elements that use one", Lector_Fichero::Plantilla_Docx,
                   Construir_Docx({.cuerpo = Xml_Con_Espacios(250, 500, 1000000)}), false});
  {
    std::string cuerpo;
    for (int e = 0; e < 2368; ++e) {
      cuerpo += "<w:p";
      for (int i = 0; i < 511; ++i) cuerpo += " a" + std::to_string(i) + "=\"\"";
      cuerpo += "/>";
    }
    casos.push_back({"a template of 2,368 elements of 511 attributes", Lector_Fichero::Plantilla_Docx,
                     Construir_Docx({.cuerpo = cuerpo}), true});
  }
  // Namespaces and prefixes whose names are long: their look-ups and comparisons cost the bytes of
  // the names once, however many elements and attributes use them.
  for (const auto& [que, lector, xml] : {
           std::tuple<const char*, Lector_Fichero, std::string>{
               "a template of 400 namespaces of 17,000 characters, each on 500 same-named attributes",
               Lector_Fichero::Plantilla_Docx, Xml_Espacios_Largos(400, 17000, 500, true)},
           {"a workbook of 400 namespaces of 17,000 characters, each on 500 same-named attributes", Lector_Fichero::Libro_Xlsx,
            Xml_Espacios_Largos(400, 17000, 500, true)},
           {"a template of 500 prefixes of 316 characters on 28,000 elements", Lector_Fichero::Plantilla_Docx,
            Xml_Prefijos_Largos(500, 316, 9u << 20)},
           {"a workbook of 500 prefixes of 316 characters on 140,000 elements", Lector_Fichero::Libro_Xlsx,
            Xml_Prefijos_Largos(500, 316, 45u << 20)},
           {"a template of 640,000 declarations that hide the outer ones", Lector_Fichero::Plantilla_Docx,
            Xml_Declaraciones_Ocultas(250, 500, 9u << 20)}}) {
    casos.push_back({que, lector,
                     lector == Lector_Fichero::Plantilla_Docx ? Construir_Docx({.cuerpo = xml})
                                                              : Construir_Xlsx({{"TDT", Fila_Plan + xml}}),
                     true});
  }
  casos.push_back({"a template of 400 prefixes of one 17,000-character namespace on 500 same-named attributes",
                   Lector_Fichero::Plantilla_Docx, Construir_Docx({.cuerpo = Xml_Espacios_Largos(400, 17000, 500, false)}),
                   false});
  casos.push_back({"a workbook of 13 million declarations that hide the outer ones", Lector_Fichero::Libro_Xlsx,
                   Libro_Con_Declaraciones_Ocultas(), true});
  // Templates as a word processor writes them, the program's own among them, up to the largest
  // part a package may hold.
  for (const auto& plantilla : Plantillas_Del_Programa())
    casos.push_back({"the template " + plantilla.filename().string(), Lector_Fichero::Plantilla_Docx, Leer_Todo(plantilla.string()), true});
  const std::string propia = Leer_Todo(std::string(QUELTO_CARPETA_PLANTILLAS) + "Plantilla_ICT2_Sat_2.docx");
  casos.push_back({"Plantilla_ICT2_Sat_2.docx with 3,000 paragraphs of three formatted runs", Lector_Fichero::Plantilla_Docx,
                   Plantilla_Ampliada(propia, 3000), true});
  {
    const size_t por_parrafo = Parrafos_Con_Formato(10000).size() / 10000 + 1;
    const int parrafos = int(((10u << 20) - (64u << 10)) / por_parrafo);
    casos.push_back({"a template of " + std::to_string(parrafos) + " paragraphs of three formatted runs (10 MB)",
                     Lector_Fichero::Plantilla_Docx, Construir_Docx({.cuerpo = Parrafos_Con_Formato(parrafos)}), true});
  }
  // The paragraphs two common word processors write, one with empty run properties on every run,
  // the other with runs split by revision ids and proofing marks: as many as fill the largest part
  // a package may hold.
  for (const auto& [que, parrafos] : {std::pair{"empty run properties on every run", &Parrafos_Con_Propiedades_Vacias},
                                      std::pair{"runs split by revisions", &Parrafos_Con_Revisiones}}) {
    const size_t por_parrafo = parrafos(1000).size() / 1000 + 1;
    const int n = int(((10u << 20) - (8u << 10)) / por_parrafo);
    casos.push_back({"a template of " + std::to_string(n) + " paragraphs of " + que + " (10 MiB)",
                     Lector_Fichero::Plantilla_Docx,
                     Construir_Docx({.cuerpo = parrafos(n),
                                     .espacios = " xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\""}),
                     true});
  }
  // One paragraph holding a placeholder 40,000 times (1.1 MB of part in 8 KB of file), in runs of
  // their own or in one text, filled: each replacement walks what the paragraph holds once.
  {
    std::string runs = "<w:p>", uno = "<w:p><w:r><w:t>";
    for (int i = 0; i < 40000; ++i) {
      runs += "<w:r><w:t>{Tipo}</w:t></w:r>";
      uno += "{Tipo}";
    }
    runs += "</w:p>";
    uno += "</w:t></w:r></w:p>";
    casos.push_back({"a template of 40,000 runs of {Tipo} in a paragraph, replaced by a word", Lector_Fichero::Plantilla_Docx,
                     Construir_Docx({.cuerpo = runs}), true, {}, "{Tipo}", "Digital"});
    casos.push_back({"a template of 40,000 runs of {Tipo} in a paragraph, replaced by two lines",
                     Lector_Fichero::Plantilla_Docx, Construir_Docx({.cuerpo = runs}), true, {}, "{Tipo}", "Mejor Toma\nR1"});
    casos.push_back({"a template of 40,000 {Tipo} in one text, replaced by two lines", Lector_Fichero::Plantilla_Docx,
                     Construir_Docx({.cuerpo = uno}), true, {}, "{Tipo}", "Mejor Toma\nR1"});
  }
  {
    // What a real template holds many of: paragraphs of a run of text, with a few attributes.
    std::string cuerpo;
    for (int i = 0; i < 10000; ++i)
      cuerpo += "<w:p w:rsidR=\"00A1B2C3\" w:rsidRDefault=\"00A1B2C3\"><w:pPr><w:jc w:val=\"left\"/></w:pPr>"
                "<w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">Linea " + std::to_string(i) + "</w:t></w:r></w:p>";
    casos.push_back({"a template of 10,000 paragraphs", Lector_Fichero::Plantilla_Docx, Construir_Docx({.cuerpo = cuerpo}), true});
  }
  // Settings saved by an editor as UTF-8 with its mark: read; marked but not UTF-8 of Windows-1252
  // characters: refused, never written.
  casos.push_back({"a profile file in UTF-8 with its byte-order mark", Lector_Fichero::Ini,
                   "\xEF\xBB\xBF; Perfiles de Jos\xC3\xA9\r\n" + Ini_De_Carga(0, "\r\n"), true});
  casos.push_back({"a profile file with a UTF-8 mark and Windows-1252 bytes", Lector_Fichero::Ini,
                   "\xEF\xBB\xBF; Perfiles de Jos\xE9\r\n" + Ini_De_Carga(0, "\r\n"), false});
  // Update answers that never end, or come compressed though the request asked for none.
  const std::string bloque(64 << 10, 'x');
  casos.push_back({"an update answer chunked without end", Lector_Fichero::Respuesta_Http,
                   "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nTransfer-Encoding: chunked\r\n\r\n", false,
                   "10000\r\n" + bloque + "\r\n"});
  casos.push_back({"an update answer without end or length", Lector_Fichero::Respuesta_Http,
                   "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\n\r\n", false, bloque});
  casos.push_back({"an update answer of 1-byte chunks without end", Lector_Fichero::Respuesta_Http,
                   "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n", false, "1\r\nx\r\n"});
  casos.push_back({"an update answer compressed", Lector_Fichero::Respuesta_Http,
                   "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\n\r\n\x1f\x8b\x08" + std::string(4096, '\0'), false});
}

// Templates whose report once took far longer, or far more memory, than their size: each is made
// by the whole report within its time and memory, or refused with its part and cause.
void Anhadir_Casos_Del_Informe(std::vector<Caso_Hostil>& casos) {
  const std::string propia = Leer_Todo(std::string(QUELTO_CARPETA_PLANTILLAS) + "Plantilla_ICT2_Sat.docx");
  const std::string principal = Lector_Zip::De_Memoria(propia, "plantilla").Leer("word/document.xml");
  // A million empty elements in the run of the title (7 MB of part in a few KB of file): every
  // replacement used to walk them.
  std::string tabuladores;
  for (int i = 0; i < 1000000; ++i) tabuladores += "<w:tab/>";
  casos.push_back({"Plantilla_ICT2_Sat.docx with 1,000,000 empty elements in one run", Lector_Fichero::Plantilla_Docx,
                   Plantilla_Con(propia, "</w:r>", tabuladores), true, {}, {}, {}, true});
  // One text of as many " as the part may hold, with room for what the report puts in (so that the
  // report can be read again): written back as they were read, not as references.
  const size_t comillas = Paquete_Docx::MAXIMO_PARTE - principal.size() - (16u << 10);
  casos.push_back({"Plantilla_ICT2_Sat.docx with one text of " + std::to_string(comillas) + " \"",
                   Lector_Fichero::Plantilla_Docx,
                   Plantilla_Con(propia, "</w:body>", "<w:p><w:r><w:t>" + std::string(comillas, '"') + "</w:t></w:r></w:p>"),
                   true, {}, {}, {}, true});
  // 800,000 processing instructions (4 MB of part in 11 KB of file), each counted at its cost.
  std::string instrucciones;
  for (int i = 0; i < 800000; ++i) instrucciones += "<?a?>";
  casos.push_back({"Plantilla_ICT2_Sat.docx with 800,000 processing instructions", Lector_Fichero::Plantilla_Docx,
                   Plantilla_Con(propia, "</w:body>", instrucciones), true, {}, {}, {}, true});
  // Empty paragraphs past the bound of the trees' memory: refused before the memory is taken.
  std::string parrafos;
  for (int i = 0; i < 1500000; ++i) parrafos += "<w:p/>";
  casos.push_back({"Plantilla_ICT2_Sat.docx with 1,500,000 empty paragraphs", Lector_Fichero::Plantilla_Docx,
                   Plantilla_Con(propia, "</w:body>", parrafos), false, {}, {}, {}, true});
  // Elements that each bind the default namespace to a URI of their own.
  std::string espacios;
  char uri[32];
  for (int i = 0; i < 437000; ++i) {
    std::snprintf(uri, sizeof uri, "<a xmlns=\"urn:%06d\"/>", i);
    espacios += uri;
  }
  casos.push_back({"a template of 437,000 elements that each bind the default namespace anew", Lector_Fichero::Plantilla_Docx,
                   Construir_Docx({.cuerpo = "<w:p>" + espacios + "</w:p>"}), false});
  // The largest template a package may hold as a firm makes it: a 10 MiB document of its own text
  // beside a 9.9 MB photograph. Its report is saved without a copy of the photograph in memory.
  {
    // Room left for what the report puts in, so that the report can be read again.
    const size_t cabe = Paquete_Docx::MAXIMO_PARTE - principal.size() - (64u << 10);
    int parrafos = int(cabe / (Parrafos_Con_Formato(1000).size() / 1000));
    while (Parrafos_Con_Formato(parrafos).size() > cabe) parrafos -= parrafos / 100;  // longer numbers further on
    std::mt19937 azar(108);
    std::string foto = "\xFF\xD8\xFF\xE0";
    foto.resize(9'900'000);
    for (size_t i = 4; i < foto.size(); ++i) foto[i] = char(azar());
    casos.push_back({"Plantilla_ICT2_Sat.docx of a 10 MiB document beside a 9.9 MB photograph",
                     Lector_Fichero::Plantilla_Docx, Plantilla_Con_Foto(Plantilla_Ampliada(propia, parrafos), foto), true, {},
                     {}, {}, true});
  }
  // A main part in UTF-16 whose text holds a lone surrogate: no character, refused.
  {
    const std::string xml = Lector_Zip::De_Memoria(Construir_Docx({.cuerpo = Parrafo_Xml("{Tipo} X")}), "docx")
                                .Leer("word/document.xml");
    std::string utf16 = "\xFF\xFE";
    for (char c : xml) utf16 += std::string{c == 'X' ? '\x00' : c, c == 'X' ? '\xD8' : '\0'};
    casos.push_back({"a template whose UTF-16 main part holds a lone surrogate", Lector_Fichero::Plantilla_Docx,
                     Construir_Docx({.cuerpo = Parrafo_Xml("{Tipo}"), .extra = {{"word/document.xml", utf16}}}), false});
  }
}

}  // namespace

std::vector<Caso_Hostil> Casos_Hostiles() {
  std::vector<Caso_Hostil> casos;
  Anhadir_Casos_Sin_Desborde(casos);
  Anhadir_Casos_Del_Informe(casos);
  // 16 and 32 large merged areas, each overlapping the last (every merge swallows the one before),
  // and 2,001 small ones: more than a sheet may hold.
  for (int n : {16, 32}) {
    std::string areas = "<mergeCells>";
    for (int i = 0; i < n; ++i) areas += "<mergeCell ref=\"A" + std::to_string(1 + i) + ":AN" + std::to_string(20000 + i) + "\"/>";
    casos.push_back({std::to_string(n) + " large merged areas", Lector_Fichero::Libro_Xlsx, Un_Plan_Xlsx(areas + "</mergeCells>"), true});
  }
  {
    std::string areas = "<mergeCells>";
    for (int i = 0; i < 2001; ++i) areas += "<mergeCell ref=\"A" + std::to_string(10 + 2 * i) + ":B" + std::to_string(10 + 2 * i) + "\"/>";
    casos.push_back({"2,001 merged areas", Lector_Fichero::Libro_Xlsx, Un_Plan_Xlsx(areas + "</mergeCells>"), false});
  }
  {
    std::string filas;
    for (int i = 0; i < 200; ++i) filas += "<row r=\"" + std::to_string(3 + i) + "\"><c r=\"E" + std::to_string(3 + i) + "\" t=\"s\"><v>3</v></c></row>";
    casos.push_back({"a 10 MB shared string in 200 cells", Lector_Fichero::Libro_Xlsx,
                     Construir_Xlsx({{"TDT", filas}}, {"Channel", "Frequency", "C21", std::string(10 << 20, 'x')}), true});
  }
  // 40 MB of sheet name in a 42 KB package: read whole (the import judges a bounded prefix).
  casos.push_back({"a 40 MB sheet name", Lector_Fichero::Libro_Xlsx, Xlsx_Nombre_Hoja(std::string(40 << 20, 'A')), true});
  {
    std::string hondo;
    for (int i = 0; i < 12000; ++i) hondo += "<is>";  // 48 KB of unclosed elements
    casos.push_back({"48 KB of unclosed elements", Lector_Fichero::Libro_Xlsx, Un_Plan_Xlsx("<row r=\"3\"><c r=\"A3\" t=\"inlineStr\">" + hondo), false});
  }
  {
    std::string atributos = "<row r=\"3\"><c r=\"A3\"";
    for (int i = 0; i < 100000; ++i) atributos += " a" + std::to_string(i) + "=\"\"";
    casos.push_back({"an element with 100,000 attributes", Lector_Fichero::Libro_Xlsx, Un_Plan_Xlsx(atributos + "><v>1</v></c></row>"), false});
    std::string relacion = "<Relationships><Relationship";
    for (int i = 0; i < 100000; ++i) relacion += " a" + std::to_string(i) + "=\"\"";
    casos.push_back({"a relationships part with 100,000 attributes", Lector_Fichero::Libro_Xlsx,
                     Empaquetar_Zip({{"[Content_Types].xml", "<Types/>"}, {"_rels/.rels", relacion + "/></Relationships>"}}), false});
    std::string respuesta = "<methodResponse><params><param><value";
    for (int i = 0; i < 100000; ++i) respuesta += " a" + std::to_string(i) + "=\"\"";
    casos.push_back({"an update answer with 100,000 attributes", Lector_Fichero::Respuesta_XMLRPC,
                     respuesta + "><string>x</string></value></param></params></methodResponse>", false});
  }
  casos.push_back({"a formula without its value", Lector_Fichero::Libro_Xlsx,
                   Un_Plan_Xlsx("<row r=\"3\"><c r=\"A3\"><f>A2*2</f><v></v></c><c r=\"B3\" t=\"s\"><f>A1</f><v></v></c></row>"), true});
  casos.push_back({"the .xls that crashed libfreexl", Lector_Fichero::Libro_Xls, Fichero_Xls_Hostil("xls_freexl_segv.xls"), false});
  casos.push_back({"the .xls that made libfreexl over-read", Lector_Fichero::Libro_Xls, Fichero_Xls_Hostil("xls_freexl_iconv_overread.xls"), false});
  // Line ends up to just under the limit read; one byte over it is refused.
  const std::string cargado = Ini_De_Carga(0, "\r\n");
  casos.push_back({"a profile file padded with line ends to the limit", Lector_Fichero::Ini,
                   Ini_De_Carga(Fichero_Ini::kTamanoMaximo - cargado.size(), "\r\n"), true});
  casos.push_back({"a profile file one byte over the limit", Lector_Fichero::Ini,
                   Ini_De_Carga(Fichero_Ini::kTamanoMaximo - cargado.size() + 1, "\r\n"), false});
  casos.push_back({"a settings file with 100 KB of blank lines", Lector_Fichero::Ini, Ini_De_Carga(100 << 10, "\r\n"), true});
  // Files the reader would run together or miss: never read, never written.
  casos.push_back({"a profile file with CR-only line ends", Lector_Fichero::Ini, Ini_De_Carga(0, "\r"), false});
  {
    std::string utf16 = "\xFF\xFE";
    for (char c : Ini_De_Carga(0, "\r\n")) utf16 += std::string{c, '\0'};
    casos.push_back({"a profile file in UTF-16", Lector_Fichero::Ini, utf16, false});
  }
  {
    std::string atributos = "<w:p";
    for (int i = 0; i < 100000; ++i) atributos += " a" + std::to_string(i) + "=\"\"";
    casos.push_back({"a template with 100,000 attributes", Lector_Fichero::Plantilla_Docx,
                     Construir_Docx({.cuerpo = atributos + "/>"}), false});
  }
  // The program's template edited by hand: a part the report never reads that is not XML (the
  // footer, with no logo to put in it, also one in a part only its relationship says is XML; the
  // styles), the head-end table without its row of placeholders, and crafted packages. Each is
  // refused, named, before a report is made of it. A letterhead typed over the page header's
  // lines is made.
  {
    const std::string propia = Leer_Todo(std::string(QUELTO_CARPETA_PLANTILLAS) + "Plantilla_ICT2_Sat.docx");
    const std::string w = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";
    Lector_Zip zip = Lector_Zip::De_Memoria(propia, "plantilla");
    const std::string documento = zip.Leer("word/document.xml"), pie = zip.Leer("word/footer1.xml");
    for (const auto& [que, parte, paquete, causa] :
         {std::tuple<const char*, std::string, std::string, Causa_Rechazo>{
              "Plantilla_ICT2_Sat.docx whose page footer is not well-formed XML", "word/footer1.xml",
              Con_Parte(propia, "word/footer1.xml", "<w:ftr " + w + "><w:p></w:ftr>"), Causa_Rechazo::Mal_Formado},
          {"Plantilla_ICT2_Sat.docx whose page footer, in word/footer1.ftr typed as octets, is cut short",
           "word/footer1.ftr", Con_Pie_Movido(propia, "word/footer1.ftr", pie.substr(0, pie.size() / 2)),
           Causa_Rechazo::Mal_Formado},
          {"Plantilla_ICT2_Sat.docx whose styles are not well-formed XML", "word/styles.xml",
           Con_Parte(propia, "word/styles.xml", "<w:styles " + w + "><w:style>"), Causa_Rechazo::Mal_Formado},
          {"Plantilla_ICT2_Sat.docx whose head-end table has lost its row of placeholders", "word/document.xml",
           Con_Parte(propia, "word/document.xml", Sin_Fila(documento, 1, 2)), Causa_Rechazo::Sin_Marcador},
          // A footer cut short that a check of the parts' names or types alone let through: a whole
          // twin named but for its capitals, or its relationship's type in capitals.
          {"Plantilla_ICT2_Sat.docx whose page footer, in word/footer1.ftr typed as octets and cut short, has a "
           "whole twin word/Footer1.ftr",
           "word/footer1.ftr",
           Con_Parte_Delante(Con_Pie_Movido(propia, "word/footer1.ftr", pie.substr(0, pie.size() / 2)),
                             "word/footer1.ftr", "word/Footer1.ftr", pie),
           Causa_Rechazo::Nombre_Repetido},
          {"Plantilla_ICT2_Sat.docx whose page footer, in word/footer1.ftr typed as octets and cut short, is "
           "related as .../Footer",
           "word/footer1.ftr",
           Con_Tipo_Pie(Con_Pie_Movido(propia, "word/footer1.ftr", pie.substr(0, pie.size() / 2)), "Footer"),
           Causa_Rechazo::Mal_Formado},
          // Each copied as stated, these parts would carry the padding into the report 100 times.
          {"Plantilla_ICT2_Sat.docx with 100 empty parts whose data run on over the later parts and 2 MB of padding",
           "word/vacia0.bin", Con_Partes_Solapadas(propia, 100, 2 << 20), Causa_Rechazo::Danado}}) {
      Caso_Hostil caso{que, Lector_Fichero::Plantilla_Docx, paquete, false};
      caso.informe = true;
      caso.parte = parte;
      caso.causa = causa;
      casos.push_back(std::move(caso));
    }
    Caso_Hostil membrete{"Plantilla_ICT2_Sat.docx with a letterhead typed over its page header's lines",
                         Lector_Fichero::Plantilla_Docx,
                         Con_Parte(propia, "word/header1.xml",
                                   "<w:hdr " + w + "><w:p><w:r><w:t>Antenas P\xC3\xA9rez S.L.</w:t></w:r></w:p>"
                                   "<w:p><w:r><w:t>C/ Sol 3, 28013 Madrid</w:t></w:r></w:p></w:hdr>"),
                         true};
    membrete.informe = true;
    casos.push_back(std::move(membrete));
  }
  return casos;
}
