#include "Textos_Pantalla.h"

#include <QFile>
#include <QStringDecoder>

#include "Globales.h"

namespace {

// Code points of the bytes 0x80..0xFF. The bytes a code page leaves undefined map to the control
// character of the same number, as Windows does, so every byte survives a round trip.
constexpr char16_t k1252[128] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,  // A8
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF,  // B8
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,  // C0
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF,  // C8
    0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7,  // D0
    0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF,  // D8
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,  // E0
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF,  // E8
    0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7,  // F0
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,  // F8
};

constexpr char16_t k1251[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
    // C0..FF: U+0410..U+044F
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

const char16_t* Tabla(Pagina_Codigos pagina) {
  return pagina == Pagina_Codigos::Windows1251 ? k1251 : k1252;
}

}  // namespace

Pagina_Codigos Pagina_Idioma() {
  return Codigo_Idioma == "ru" ? Pagina_Codigos::Windows1251 : Pagina_Codigos::Windows1252;
}

QString A_Pantalla(const std::string& texto) { return A_Pantalla(texto, Pagina_Idioma()); }

QString A_Pantalla(const std::string& texto, Pagina_Codigos pagina) {
  const char16_t* tabla = Tabla(pagina);
  QString r;
  r.reserve(qsizetype(texto.size()));
  for (unsigned char c : texto) r.append(QChar(c < 0x80 ? char16_t(c) : tabla[c - 0x80]));
  return r;
}

std::string De_Pantalla(const QString& texto) { return De_Pantalla(texto, Pagina_Idioma()); }

namespace {

// The byte of a character in the code page, or -1 when it has none.
int Byte_De(char16_t u, Pagina_Codigos pagina) {
  if (u < 0x80) return u;
  // The Latin-1 half, where the byte is the code point (most accented letters).
  if (pagina == Pagina_Codigos::Windows1252 && u >= 0xA0 && u <= 0xFF) return u;
  // The Cyrillic alphabet.
  if (pagina == Pagina_Codigos::Windows1251 && u >= 0x0410 && u <= 0x044F) return 0xC0 + (u - 0x0410);
  const char16_t* tabla = Tabla(pagina);
  for (int b = 0; b < 128; ++b)
    if (tabla[b] == u) return 0x80 + b;
  return -1;
}

}  // namespace

std::string De_Pantalla(const QString& texto, Pagina_Codigos pagina) {
  std::string r;
  r.reserve(size_t(texto.size()));
  for (qsizetype i = 0; i < texto.size(); ++i) {
    char16_t u = texto[i].unicode();
    int byte = -1;
    if (QChar::isHighSurrogate(u) && i + 1 < texto.size() && texto[i + 1].isLowSurrogate()) ++i;
    else byte = Byte_De(u, pagina);
    r.push_back(byte < 0 ? '?' : char(byte));
  }
  return r;
}

std::optional<std::string> Utf8_A_Pagina(std::string_view utf8, Pagina_Codigos pagina) {
  // A second mark is a character of the text (U+FEFF), not dropped: what is read is written back.
  QStringDecoder decodificador(QStringDecoder::Utf8,
                               QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  const QString texto = decodificador.decode(QByteArrayView(utf8.data(), qsizetype(utf8.size())));
  if (decodificador.hasError()) return std::nullopt;
  std::string r;
  r.reserve(size_t(texto.size()));
  for (QChar c : texto) {
    const int byte = Byte_De(c.unicode(), pagina);  // a surrogate has no byte either
    if (byte < 0) return std::nullopt;
    r.push_back(char(byte));
  }
  return r;
}

std::string Pagina_A_Utf8(std::string_view texto, Pagina_Codigos pagina) {
  return A_Pantalla(std::string(texto), pagina).toUtf8().toStdString();
}

QString Ruta_A_Pantalla(const std::string& ruta) { return QFile::decodeName(ruta.c_str()); }
std::string Ruta_De_Pantalla(const QString& ruta) { return QFile::encodeName(ruta).toStdString(); }
