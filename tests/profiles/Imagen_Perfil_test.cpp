#include "Imagen_Perfil.h"

#include <gtest/gtest.h>

#include "Disposicion_Esperada.h"

namespace {

const char* Juego(Juego_Limites juego) { return juego == Juego_Limites::USA ? "North-American" : "European"; }

// Every value of set A shifted, to tell the limits in force at a download from those sent.
Tipo_Limites Desplazados(const Tipo_Limites& a, int32_t paso) {
  Tipo_Limites d = a;
  for (int t = 0; t < Num_Tablas_Limites; ++t)
    for (int p = 0; p < Num_Perfiles; ++p) d.Tabla(t)[p] += paso;
  return d;
}

}  // namespace

TEST(Codificacion_Palabras, ValorPalabraYValorLeido) {
  using C = Codificacion_Palabra;
  struct Caso {
    C codificacion;
    int32_t valor;
    uint16_t palabra;
    int32_t leido;
  } casos[] = {
      {C::S, -50, 0x8032, -50},  // -5.0 dBuV
      {C::S, 0, 0x0000, 0},
      {C::S, 1400, 0x0578, 1400},
      {C::S, 32767, 0x7FFF, 32767},
      {C::S, -32767, 0xFFFF, -32767},
      {C::R, -50, 0xFFCE, -50},  // a DVB-C C/N shown below 12.0 dB
      {C::R, 50, 0x0032, 50},
      {C::R, -150, 0xFF6A, -150},
      {C::R, 150, 0x0096, 150},
      {C::R, 350, 0x015E, 350},  // BER 5.0E-3
      {C::R, 32767, 0x7FFF, 32767},
      {C::R, -32768, 0x8000, -32768},
      {C::M, 300, 0x012C, 300},  // a link margin of 30.0 dB
      {C::M, -10, 0xFFF6, -10},
      {C::M, 255, 0x00FF, 255},
      {C::M, -256, 0xFF00, -256},
      {C::Fija, 670, 670, 670},
      {C::Cero, 1234, 0, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << "encoding " << int(c.codificacion) << ", value " << c.valor);
    EXPECT_EQ(Codificar_Palabra(c.codificacion, c.valor), std::optional<uint16_t>(c.palabra));
    EXPECT_EQ(Decodificar_Palabra(c.codificacion, c.palabra), c.leido);
  }
  EXPECT_EQ(Revisa_Negativo(-50), 0x8032);
  EXPECT_EQ(Corrige_Negativo(0x8032), -50);
  EXPECT_EQ(Corrige_Negativo(0x8000), 0);  // minus nothing

  // Values the words cannot carry are refused, never wrapped.
  struct Fuera {
    C codificacion;
    int32_t valor;
  } fuera[] = {{C::S, 32768}, {C::S, -32768}, {C::R, 32768}, {C::R, -32769},
               {C::M, 65535}, {C::M, -40000}, {C::S, INT32_MIN}};
  for (const Fuera& f : fuera) {
    SCOPED_TRACE(testing::Message() << "encoding " << int(f.codificacion) << ", value " << f.valor);
    EXPECT_FALSE(Codificar_Palabra(f.codificacion, f.valor).has_value());
  }
}

TEST(Codificacion_Palabras, LasPalabrasDeSiempreSeLeenComoAntes) {
  // Link margins in 0x0000-0x00FF and 0xFF00-0xFFFF: a word above 255 is its low byte minus 256.
  for (uint32_t w = 0; w <= 0xFFFF; w = w == 0xFF ? 0xFF00 : w + 1) {
    const int32_t esperado = w > 255 ? int32_t(w & 0xFF) - 256 : int32_t(w);
    ASSERT_EQ(Decodificar_Palabra(Codificacion_Palabra::M, uint16_t(w)), esperado) << w;
  }
  // Raw words below 0x8000 (every BER code and ordinary ratio) are their own value.
  for (uint32_t w = 0; w < 0x8000; ++w) ASSERT_EQ(Decodificar_Palabra(Codificacion_Palabra::R, uint16_t(w)), int32_t(w));
  // Sign and magnitude gives back every value it carries.
  for (int32_t v = -32767; v <= 32767; ++v) ASSERT_EQ(Corrige_Negativo(Revisa_Negativo(v)), v);
}

TEST(Imagen_Perfil, PalabrasLongitudYFijasSegunLaVersion) {
  struct Caso {
    Juego_Limites juego;
    int version, palabras, fijas;
  } casos[] = {
      {Juego_Limites::Europeo, 0, 72, 68},  {Juego_Limites::Europeo, 8, 72, 68},
      {Juego_Limites::Europeo, 9, 76, 72},  {Juego_Limites::Europeo, 10, 76, 72},
      {Juego_Limites::Europeo, 11, 76, 72}, {Juego_Limites::Europeo, 12, 96, 72},
      {Juego_Limites::Europeo, 255, 96, 72}, {Juego_Limites::USA, 8, 76, 72},
      {Juego_Limites::USA, 9, 80, 76},      {Juego_Limites::USA, 10, 80, 76},
      {Juego_Limites::USA, 11, 80, 76},     {Juego_Limites::USA, 12, 90, 76},
      {Juego_Limites::USA, 13, 90, 76},
  };
  const Tipo_Limites a = Limites_Subida();
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << Juego(c.juego) << " version " << c.version);
    for (int p = 0; p < Num_Perfiles; ++p) {
      SCOPED_TRACE(testing::Message() << "profile " << p);
      Tperfil imagen;
      for (uint16_t& w : imagen.Valores) w = 0xABCD;
      ASSERT_TRUE(Construir_Imagen(c.juego, a, p, c.version, imagen));
      EXPECT_EQ(imagen.Longitud, 2 * c.palabras);
      EXPECT_EQ(Palabras_Perfil(c.juego, c.version), c.palabras);

      const std::vector<Palabra_Esperada> esperadas = Palabras_Esperadas(c.juego, c.version);
      ASSERT_EQ(int(esperadas.size()), c.palabras);
      for (int w = 0; w < c.palabras; ++w)
        EXPECT_EQ(imagen.Valores[w], Palabra_Enviada(esperadas[size_t(w)], a, p)) << "word " << w;
      EXPECT_EQ(imagen.Valores[c.palabras], 0xABCD);  // nothing written past the record

      const uint16_t fijas[] = {670, 850, 570, 900};
      for (int i = 0; i < 4; ++i) EXPECT_EQ(imagen.Valores[c.fijas + i], fijas[i]);
      if (c.version == 9) {
        for (int i = 1; i <= 4; ++i) EXPECT_EQ(imagen.Valores[c.fijas - i], 0);
      }
      if (c.version >= 10) {
        EXPECT_EQ(imagen.Valores[c.fijas - 4], a.POTENCIA_OPTICA_OK[p]);
      }
    }
  }
}

TEST(Imagen_Perfil, UnValorQueNoCabeDetieneLaImagen) {
  struct Caso {
    const char* tabla;
    int32_t valor;
    int version;
    bool cabe;
  } casos[] = {
      {"AnalogicoT_Nivel_KO_MIN", -32768, 12, false},  // S
      {"QAM_CN_OK", 32768, 12, false},                 // R
      {"DVBS2_LM_OK", -32769, 12, false},              // M
      {"CTB_OK", 40000, 12, false},                    // second block
      {"CTB_OK", 40000, 11, true},                     // not carried below version 12
      {"DigitalT_Potencia_OK_MAX", 32767, 12, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.tabla << " = " << c.valor << ", version " << c.version);
    Tipo_Limites a = Limites_Subida();
    Elemento(a, c.tabla, 2) = c.valor;
    Tperfil imagen;
    EXPECT_EQ(Construir_Imagen(Juego_Limites::Europeo, a, 2, c.version, imagen), c.cabe);
    EXPECT_TRUE(Construir_Imagen(Juego_Limites::Europeo, a, 1, c.version, imagen));  // other profiles
  }
}

TEST(Imagen_Perfil, LaLecturaDevuelveElJuegoASegunLaVersion) {
  // Records built from set A are read back while other limits are in force and set B holds a
  // marker: every carried table comes back (negative values and 30.0 dB margins included), the
  // maxima of 140.0 dBuV as 130.0 and the minimum as it was, the European optical attenuation as
  // -1.5 and -2.0 dB, and below version 12 the second block from the limits in force.
  const Tipo_Limites subido = Limites_Subida();
  const Tipo_Limites vigente = Desplazados(subido, 3);
  const Tipo_Limites antes = Limites_Marcados(4321);
  for (Juego_Limites juego : {Juego_Limites::Europeo, Juego_Limites::USA}) {
    for (int version : {8, 9, 10, 11, 12}) {
      SCOPED_TRACE(testing::Message() << Juego(juego) << " version " << version);
      Tipo_Limites b = antes;
      for (int p = 0; p < Num_Perfiles; ++p) {
        Tperfil imagen;
        ASSERT_TRUE(Construir_Imagen(juego, subido, p, version, imagen));
        Leer_Imagen(juego, imagen, p, version, vigente, b);
      }
      EXPECT_EQ(Diferencias(b, Descarga_Esperada(juego, version, subido, vigente, antes)), std::vector<std::string>{});
      EXPECT_EQ(b.AnalogicoT_Nivel_OK_MAX[0], 1300);
      EXPECT_EQ(b.AnalogicoT_Nivel_OK_MIN[0], 1400);
      EXPECT_EQ(b.DVBS2_LM_OK[0], 300);
      EXPECT_EQ(b.QAM_CN_KO[2], -50);
    }
  }
}

// The optical limits come back as the meter holds them where its record holds them (version 10
// on, both sets): an upload of -1.4 and -1.9 dB and a download give -1.4 and -1.9 dB again. An
// older record holds none: the settings' limits stay, never set B's old values or zeros.
TEST(Imagen_Perfil, LimitesOpticosDelMedidorODeLosAjustes) {
  using T = Tabla_Limite;
  Tipo_Limites subido = Limites_Subida(), ajustes = Limites_Marcados(0);
  const std::pair<T, std::array<int32_t, 2>> opticos[] = {{T::POTENCIA_OPTICA_OK, {18, 20}},
                                                         {T::POTENCIA_OPTICA_KO, {4, 5}},
                                                         {T::ATENUACION_OPTICA_OK, {-14, -15}},
                                                         {T::ATENUACION_OPTICA_KO, {-19, -20}}};
  for (const auto& [t, valores] : opticos) {
    subido.Tabla(t)[1] = valores[0];
    ajustes.Tabla(t)[1] = valores[1];
  }
  for (Juego_Limites juego : {Juego_Limites::Europeo, Juego_Limites::USA}) {
    for (int version : {8, 9, 10, 12}) {
      SCOPED_TRACE(testing::Message() << (juego == Juego_Limites::USA ? "North-American " : "European ") << version);
      Tperfil imagen;
      ASSERT_TRUE(Construir_Imagen(juego, subido, 1, version, imagen));
      Tipo_Limites b = Limites_Marcados(4321);
      Leer_Imagen(juego, imagen, 1, version, ajustes, b);
      for (const auto& [t, valores] : opticos)
        EXPECT_EQ(b.Tabla(t)[1], valores[version >= 10 ? 0 : 1]) << Raices_Limites[int(t)];
    }
  }
}
