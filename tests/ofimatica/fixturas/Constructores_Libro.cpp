/*
 * Builds workbook fixtures byte by byte. An .xlsx is a list of named parts (content types, root
 * relationships, workbook, its relationships, then sheets and shared strings) handed to
 * Empaquetar_Zip. The two .xlsx helpers both go through Construir_Xlsx, and Xlsx_Partes_Vacias
 * rereads one such package with Lector_Zip and rewrites it as stored parts through Zip_Crudo. For
 * .xls, Flujo_Biff8 builds the sheet substreams first and the globals twice, so that the sheet
 * offsets are known, and Fichero_Compuesto wraps the finished stream in a compound file with one
 * stream.
 */
#include "Constructores_Libro.h"

#include <QString>
#include <cstring>
#include <map>

#include "Zip.h"
#include "Zip_Crudo.h"

// ---------------------------------------------------------------------------------------------
// .xlsx

namespace {

// Escapes only &, < and the double quote, which is enough for text content and for attribute
// values written between double quotes; > and ' pass unchanged. For example, a & "b" becomes a
// &amp; &quot;b&quot;.
std::string Escapar(const std::string& t) {
  std::string r;
  for (char c : t) {
    if (c == '&') r += "&amp;";
    else if (c == '<') r += "&lt;";
    else if (c == '"') r += "&quot;";
    else r += c;
  }
  return r;
}

// Put in front of every XML part of the .xlsx packages.
const char* const Cabecera = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

}  // namespace

std::string Construir_Xlsx(const std::vector<Hoja_Xlsx>& hojas, const std::vector<std::string>& compartidas,
                           const std::vector<std::pair<std::string, std::string>>& extra) {
  // Left open here and closed after the loop, because each sheet and the shared strings append
  // their own Override.
  std::string tipos = std::string(Cabecera) +
                      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                      "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                      "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>";
  std::string libro = std::string(Cabecera) +
                      "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>";
  std::string rels = std::string(Cabecera) + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  std::vector<Parte_Zip> partes;
  // The workbook entries, the relationships and the content types are filled in the same pass, so
  // for every sheet its sheetId, its rId<n> and its part number are the same n.
  for (size_t i = 0; i < hojas.size(); ++i) {
    std::string n = std::to_string(i + 1);
    bool g = hojas[i].grafico;
    // For example, a chart sheet in second place gets n = 2, part chartsheets/sheet2.xml,
    // relationship rId2 of type chartsheet and the override /xl/chartsheets/sheet2.xml.
    std::string parte = g ? "chartsheets/sheet" + n + ".xml" : "worksheets/sheet" + n + ".xml";
    libro += "<sheet name=\"" + Escapar(hojas[i].nombre) + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
    rels += "<Relationship Id=\"rId" + n + "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/" +
            (g ? "chartsheet" : "worksheet") + "\" Target=\"" + parte + "\"/>";
    tipos += "<Override PartName=\"/xl/" + parte + "\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml." +
             (g ? "chartsheet" : "worksheet") + "+xml\"/>";
    // A chart sheet gets an empty sheetViews and its sheet_data is ignored. A worksheet wraps
    // sheet_data unchanged, so the caller's rows are neither escaped nor checked.
    std::string xml = std::string(Cabecera) +
                      (g ? "<chartsheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetViews/></chartsheet>"
                         : "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" +
                               hojas[i].sheet_data + "</sheetData></worksheet>");
    partes.push_back({"xl/" + parte, xml});
  }
  libro += "</sheets></workbook>";
  // The shared strings part is written only when strings are given. Its fixed Id rIdS cannot clash
  // with the numeric rId<n> of the sheets.
  if (!compartidas.empty()) {
    rels += "<Relationship Id=\"rIdS\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>";
    tipos += "<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>";
    std::string sst = std::string(Cabecera) + "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"" +
                      std::to_string(compartidas.size()) + "\">";
    // An entry starting with < is taken as the inner XML of <si> and written unescaped. Any other
    // entry is plain text inside one <t>.
    for (const auto& s : compartidas) sst += s.starts_with("<") ? "<si>" + s + "</si>" : "<si><t>" + Escapar(s) + "</t></si>";
    partes.push_back({"xl/sharedStrings.xml", sst + "</sst>"});
  }
  rels += "</Relationships>";
  tipos += "</Types>";
  // The order of the package is fixed: content types, root relationships, workbook, its
  // relationships, then the sheets and the shared strings in the order they were built.
  std::vector<Parte_Zip> todas = {
      {"[Content_Types].xml", tipos},
      {"_rels/.rels", std::string(Cabecera) +
                          "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                          "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                          "Target=\"xl/workbook.xml\"/></Relationships>"},
      {"xl/workbook.xml", libro},
      {"xl/_rels/workbook.xml.rels", rels}};
  for (auto& p : partes) todas.push_back(std::move(p));
  // Each extra part replaces, in place, every part of the same name, or is appended at the end
  // when no name matches. Earlier extras are part of todas, so when a name repeats, the last bytes
  // given for it win.
  for (const auto& [nombre, bytes] : extra) {
    bool cambiada = false;
    for (auto& p : todas)
      if (p.nombre == nombre) p.bytes = bytes, cambiada = true;
    if (!cambiada) todas.push_back({nombre, bytes});
  }
  return Empaquetar_Zip(todas);
}

// In every row r, the cells are C<r>, 474, Off and 8 as inline strings, except column `columna`,
// which points at shared string 0, the only one given. With filas 2 and columna 3, cell C2 is
// t="s" with value 0 and the other cells of row 2 stay inline.
std::string Xlsx_Texto_Compartido(int filas, int columna, const std::string& compartida) {
  std::string x;
  for (int r = 1; r <= filas; ++r) {
    const std::string n = std::to_string(r);
    const std::string textos[4] = {"C" + n, "474", "Off", "8"};
    x += "<row r=\"" + n + "\">";
    for (int k = 0; k < 4; ++k) {
      // Only four columns are written, so one letter, from A to D, always names the column.
      const std::string ref = std::string(1, char('A' + k)) + n;
      x += k + 1 == columna ? "<c r=\"" + ref + "\" t=\"s\"><v>0</v></c>"
                            : "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + textos[k] + "</t></is></c>";
    }
    x += "</row>";
  }
  return Construir_Xlsx({{"Hoja", x}}, {compartida});
}

// Unlike Xlsx_Texto_Compartido, 474 and 8 are numeric cells here, and the name passes through
// Escapar into the workbook part.
std::string Xlsx_Nombre_Hoja(const std::string& nombre) {
  return Construir_Xlsx({{nombre, "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>C1</t></is></c>"
                                  "<c r=\"B1\"><v>474</v></c><c r=\"C1\" t=\"inlineStr\"><is><t>Off</t></is></c>"
                                  "<c r=\"D1\"><v>8</v></c></row>"}});
}

std::string Xlsx_Partes_Vacias(size_t vacias, bool zip64) {
  Zip_Crudo zip;
  Lector_Zip libro = Lector_Zip::De_Memoria(Xlsx_Nombre_Hoja("PLAN"), "libro");
  // Every part of the PLAN workbook is reread and added again stored, in the order that Nombres
  // gives.
  for (const std::string& nombre : libro.Nombres()) zip.Anhadir(Parte_Cruda::Guardada(nombre, libro.Leer(nombre)));
  const char* const cifras = "0123456789abcdefghijklmnopqrstuvwxyz";
  for (size_t i = 0; i < vacias; ++i) {
    std::string nombre;
    // The name is i in base 36, least significant digit first, with at least one digit. For
    // example, 0 gives "0", 35 gives "z", 36 gives "01" and 37 gives "11". No two names are the
    // same, and none contains a dot.
    for (size_t n = i; nombre.empty() || n > 0; n /= 36) nombre += cifras[n % 36];
    zip.Anhadir(Parte_Cruda::Guardada(nombre, ""));
  }
  return zip.Bytes({.zip64 = zip64});
}

// ---------------------------------------------------------------------------------------------
// .xls

namespace {

// Both helpers write little-endian, low byte first. U16 keeps only the low 16 bits of v.
void U16(std::string& b, unsigned v) {
  b += char(v & 0xFF);
  b += char((v >> 8) & 0xFF);
}
void U32(std::string& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b += char((v >> (8 * i)) & 0xFF);
}
// A BIFF record is its type, the 16-bit length of its data, then the data in one piece. No
// CONTINUE records are written.
void Registro(std::string& flujo, unsigned tipo, const std::string& datos) {
  U16(flujo, tipo);
  U16(flujo, unsigned(datos.size()));
  flujo += datos;
}

// An XLUnicodeString's flag byte and characters: one byte each when they all fit, else UTF-16.
std::string Caracteres(const std::string& utf8, unsigned& cuenta) {
  // cuenta is set to UTF-16 code units, not to bytes. Flag 0 with one byte per unit is used only
  // when every unit is below 256; otherwise the whole string is flag 1 with two bytes per unit.
  // For example, "Año" gives flag 0 and 3 bytes.
  QString q = QString::fromUtf8(utf8.c_str());
  cuenta = unsigned(q.size());
  bool estrecho = true;
  for (QChar c : q) estrecho = estrecho && c.unicode() < 256;
  std::string b(1, char(estrecho ? 0 : 1));
  for (QChar c : q) {
    if (estrecho) b += char(c.unicode());
    else U16(b, c.unicode());
  }
  return b;
}

// The first field is the version word, the second is the substream type given by the caller
// (0x0005 for the globals, 0x0010 for a worksheet, as used below), and the rest are fixed fields.
std::string Bof(unsigned tipo) {
  std::string d;
  U16(d, 0x0600);
  U16(d, tipo);
  U16(d, 0x0DBB);
  U16(d, 0x07CC);
  U32(d, 0);
  U32(d, 0x06);
  return d;
}

}  // namespace

std::string Flujo_Biff8(const std::vector<Hoja_Xls>& hojas, bool cifrado) {
  // Shared strings, in order of first use.
  std::vector<std::string> sst;
  // emplace keeps the first index of a text, so a repeated text adds to total but not to sst. Two
  // cells "a" and one cell "b" give total 3 and sst {a, b}.
  std::map<std::string, uint32_t> indice;
  unsigned total = 0;
  for (const auto& h : hojas)
    for (const auto& c : h.celdas)
      if (c.tipo == Celda_Xls::Texto) {
        ++total;
        if (indice.emplace(c.texto, uint32_t(sst.size())).second) sst.push_back(c.texto);
      }

  // The sheets' substreams come first, so their positions are known for the globals.
  std::vector<std::string> subflujos;
  for (const auto& h : hojas) {
    std::string s;
    Registro(s, 0x0809, Bof(0x0010));
    int filas = 0, cols = 0;
    // The dimensions run to one past the largest row and column used, so a sheet with no cells
    // states 0 and 0.
    for (const auto& c : h.celdas) filas = std::max(filas, c.fila + 1), cols = std::max(cols, c.col + 1);
    std::string dim;
    U32(dim, 0);
    U32(dim, uint32_t(filas));
    U16(dim, 0);
    U16(dim, unsigned(cols));
    U16(dim, 0);
    Registro(s, 0x0200, dim);
    for (const auto& c : h.celdas) {
      std::string d;
      U16(d, unsigned(c.fila));
      U16(d, unsigned(c.col));
      U16(d, 15);  // the first cell format
      if (c.tipo == Celda_Xls::Texto) {
        // indice already holds every Texto cell's text, so this lookup never inserts.
        U32(d, indice[c.texto]);
        Registro(s, 0x00FD, d);  // LABELSST
      } else if (c.tipo == Celda_Xls::Numero) {
        char b[8];
        // The 8 bytes of the double are copied as they lie in memory.
        std::memcpy(b, &c.numero, 8);
        d.append(b, 8);
        Registro(s, 0x0203, d);  // NUMBER
      } else {
        // The value is truncated to int and shifted left by 2. Bit 1 marks an integer, and a clear
        // bit 0 means it is not divided by 100. For example, 474 becomes 1896 | 2 = 1898.
        U32(d, (uint32_t(int32_t(c.numero)) << 2) | 0x2);  // RK: a 30-bit integer
        Registro(s, 0x027E, d);
      }
    }
    Registro(s, 0x000A, "");
    subflujos.push_back(s);
  }

  // This is a lambda because each BOUNDSHEET8 holds its sheet's offset in the whole stream, and
  // that offset depends on the length of the globals. The offsets are fixed 4-byte fields, so the
  // length does not depend on their values: one call with zeros measures it, and a second call
  // writes the true offsets.
  auto globales = [&](const std::vector<uint32_t>& posiciones) {
    std::string g;
    Registro(g, 0x0809, Bof(0x0005));
    if (cifrado) {
      std::string f;
      U16(f, 1);        // RC4
      U16(f, 1), U16(f, 1);
      // 48 filler bytes of one repeated value follow the three words.
      f += std::string(48, '\x11');
      Registro(g, 0x002F, f);  // FILEPASS
    }
    std::string cp;
    U16(cp, 0x04B0);
    Registro(g, 0x0042, cp);  // CODEPAGE: UTF-16
    std::string dm;
    U16(dm, 0);
    Registro(g, 0x0022, dm);  // DATEMODE 1900
    for (int i = 0; i < 5; ++i) {
      std::string f;
      U16(f, 200), U16(f, 0), U16(f, 0x7FFF), U16(f, 400), U16(f, 0);
      f += std::string(4, '\0');
      unsigned n;
      f += char(5);
      f += Caracteres("Arial", n);
      Registro(g, 0x0031, f);  // FONT
    }
    // Sixteen XF records are written: indices 0 to 14 are style formats and index 15 is the one
    // cell format, which is why every cell record uses 15.
    for (int i = 0; i < 16; ++i) {
      std::string x;
      U16(x, 0), U16(x, 0);
      U16(x, i < 15 ? 0xFFF5 : 0x0001);  // style formats, then one cell format
      x += std::string(14, '\0');
      Registro(g, 0x00E0, x);  // XF
    }
    for (size_t i = 0; i < hojas.size(); ++i) {
      std::string b;
      U32(b, posiciones[i]);
      b += char(0), b += char(0);  // visible worksheet
      unsigned n;
      std::string chars = Caracteres(hojas[i].nombre, n);
      // The sheet name's character count takes one byte, in UTF-16 units as Caracteres counts
      // them.
      b += char(n);
      b += chars;
      Registro(g, 0x0085, b);  // BOUNDSHEET8
    }
    std::string s;
    // The total counts every Texto cell, and the number after it counts the distinct texts.
    U32(s, total);
    U32(s, uint32_t(sst.size()));
    for (const auto& t : sst) {
      unsigned n;
      std::string chars = Caracteres(t, n);
      U16(s, n);
      s += chars;
    }
    Registro(g, 0x00FC, s);  // SST
    Registro(g, 0x000A, "");
    return g;
  };
  // Worked example: if the globals are 600 bytes and the sheet substreams are 100 and 80 bytes,
  // the sheets start at offsets 600 and 700.
  std::vector<uint32_t> posiciones(hojas.size(), 0);
  size_t largo = globales(posiciones).size();
  for (size_t i = 0; i < hojas.size(); ++i) {
    posiciones[i] = uint32_t(largo);
    largo += subflujos[i].size();
  }
  std::string flujo = globales(posiciones);
  for (const auto& s : subflujos) flujo += s;
  return flujo;
}

std::string Fichero_Compuesto(const std::string& flujo_original) {
  const uint32_t Fin = 0xFFFFFFFE, Libre = 0xFFFFFFFF, Sector_Fat = 0xFFFFFFFD;
  // A stream under 4096 bytes would live in the mini stream; padding keeps it in plain sectors.
  std::string flujo = flujo_original;
  // The stream is padded to at least 4096 bytes and then rounded up to whole 512-byte sectors. A
  // 5000-byte stream becomes 5120 bytes (10 sectors); a 100-byte stream becomes 4096 bytes (8
  // sectors).
  size_t tamanho = std::max<size_t>(flujo.size(), 4096);
  flujo.resize((tamanho + 511) / 512 * 512, '\0');
  uint32_t sectores = uint32_t(flujo.size() / 512);
  // One FAT sector has 128 entries, and two of them go to the FAT itself and the directory. An
  // empty string is returned when the stream needs more sectors than the remaining 126.
  if (sectores > 126) return "";  // one FAT sector holds the fixtures the tests need

  std::string cabecera("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  cabecera += std::string(16, '\0');
  // These are the minor version, major version 3, the byte order mark, a sector size of 2^9 = 512
  // and a mini sector size of 2^6 = 64.
  U16(cabecera, 0x003E), U16(cabecera, 0x0003), U16(cabecera, 0xFFFE), U16(cabecera, 9), U16(cabecera, 6);
  cabecera += std::string(6, '\0');
  U32(cabecera, 0);      // directory sectors (version 3)
  U32(cabecera, 1);      // FAT sectors
  U32(cabecera, 1);      // first directory sector
  U32(cabecera, 0);      // transaction
  U32(cabecera, 4096);   // mini stream cut-off
  U32(cabecera, Fin);    // mini FAT
  U32(cabecera, 0);
  U32(cabecera, Fin);    // DIFAT
  U32(cabecera, 0);
  U32(cabecera, 0);      // DIFAT[0]: the FAT is sector 0
  for (int i = 1; i < 109; ++i) U32(cabecera, Libre);

  // Sector 0 is the FAT, sector 1 the directory, and the stream starts at sector 2. Each stream
  // sector links to the next one and the last ends the chain. For 8 sectors, entries 2 to 9 read
  // 3, 4, …, 9, Fin.
  std::string fat;
  U32(fat, Sector_Fat);
  U32(fat, Fin);
  for (uint32_t i = 0; i < sectores; ++i) U32(fat, i + 1 == sectores ? Fin : 2 + i + 1);
  while (fat.size() < 512) U32(fat, Libre);

  // Each directory entry is 128 bytes: the UTF-16 name with its terminator padded to 64 bytes, the
  // name's byte length, type, colour, two empty sibling links, the child, a zeroed CLSID, state
  // and timestamps, the start sector and a 64-bit size.
  auto entrada = [&](const std::string& nombre, int tipo, uint32_t hijo, uint32_t inicio, uint32_t tam) {
    std::string e;
    // Each char of the name is widened to one UTF-16 unit.
    for (char c : nombre) U16(e, unsigned(c));
    U16(e, 0);
    e.resize(64, '\0');
    U16(e, unsigned((nombre.size() + 1) * 2));
    e += char(tipo);
    e += char(1);  // black
    U32(e, Libre), U32(e, Libre), U32(e, hijo);
    e += std::string(16 + 4 + 16, '\0');
    U32(e, inicio);
    U32(e, tam), U32(e, 0);
    return e;
  };
  // The Root Entry (type 5) has the Workbook entry (index 1, type 2) as its only child and has no
  // mini stream. The Workbook starts at sector 2 with the padded size.
  std::string dir = entrada("Root Entry", 5, 1, Fin, 0) + entrada("Workbook", 2, Libre, 2, uint32_t(flujo.size()));
  std::string vacia(128, '\0');
  // Bytes 68 to 79 are the left, right and child links. The two unused entries that fill the
  // 512-byte sector carry no links.
  for (int i = 0; i < 12; ++i) vacia[size_t(68 + i)] = '\xFF';  // no siblings, no child
  dir += vacia + vacia;
  // The header is 76 + 109 × 4 = 512 bytes, so sector n starts at byte 512 × (n + 1).
  return cabecera + fat + dir + flujo;
}

std::string Construir_Xls(const std::vector<Hoja_Xls>& hojas, bool cifrado) {
  return Fichero_Compuesto(Flujo_Biff8(hojas, cifrado));
}
