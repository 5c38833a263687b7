#include "Perfiles.h"

#include <gtest/gtest.h>

#include <cstring>

#include "Entorno_Medidor.h"
#include "Progreso.h"

namespace {
using Bytes = std::vector<uint8_t>;

uint8_t Xor(const Bytes& b, size_t n) {
  uint8_t x = 0;
  for (size_t i = 0; i < n; ++i) x ^= b[i];
  return x;
}

// A profile area as the meter keeps it: length byte at 3, version at 5, name at 6, words at 14.
Bytes Area_Perfil(uint8_t longitud, uint8_t version, const std::string& nombre, uint16_t semilla) {
  Bytes a(Tam_Area_Perfil, 0);
  a[3] = longitud;
  a[5] = version;
  std::memcpy(&a[6], nombre.data(), std::min<size_t>(nombre.size(), 8));
  for (int w = 0; w < 121; ++w) {
    uint16_t v = uint16_t(semilla + w * 257);
    a[14 + 2 * w] = uint8_t(v);
    a[15 + 2 * w] = uint8_t(v >> 8);
  }
  return a;
}

Tperfil Perfil_Saliente(int longitud, const std::string& nombre, uint16_t semilla) {
  Tperfil p;
  p.Longitud = uint8_t(longitud);
  p.Nombre = nombre;
  for (int w = 0; w < 256; ++w) p.Valores[w] = uint16_t(semilla * 31 + w * 3);
  return p;
}
}  // namespace

TEST(Registro_Perfil, CabeceraDatosYComprobacion) {
  // A short name is padded with NULs; a profile without data is 14 bytes.
  Tperfil p = Perfil_Saliente(0, "abc", 1);
  Bytes r = TPerfiles::Registro_Perfil(p, 12);
  Bytes esperado = {0xBA, 14, 0, 12, 'a', 'b', 'c', 0, 0, 0, 0, 0, 0xCA};
  esperado.push_back(Xor(esperado, esperado.size()));
  EXPECT_EQ(r, esperado);

  // Data are the words' bytes, low byte first, as many as the length says (odd counts too); a
  // name longer than 8 characters is cut.
  p = Perfil_Saliente(5, "NOMBRELARGO", 2);
  r = TPerfiles::Registro_Perfil(p, 7);
  ASSERT_EQ(r.size(), 19u);
  EXPECT_EQ(std::string(r.begin() + 4, r.begin() + 12), "NOMBRELA");
  EXPECT_EQ((Bytes(r.begin() + 12, r.begin() + 17)),
            (Bytes{uint8_t(p.Valores[0]), uint8_t(p.Valores[0] >> 8), uint8_t(p.Valores[1]),
                   uint8_t(p.Valores[1] >> 8), uint8_t(p.Valores[2])}));
  EXPECT_EQ(r[17], 0xCA);
  EXPECT_EQ(r[18], Xor(r, 18));

  // 231 data bytes make a 252-byte frame, the most there is.
  EXPECT_EQ(TPerfiles::Registro_Perfil(Perfil_Saliente(231, "x", 3), 0).size(), 245u);
  EXPECT_TRUE(TPerfiles::Registro_Perfil(Perfil_Saliente(232, "x", 3), 0).empty());
}

class Transferencia_Perfiles : public Prueba_Medidor {
 protected:
  Progreso_Sin_Ventana Ventana;

  void SetUp() override {
    Prueba_Medidor::SetUp();
    Poner_Progreso(Ventana_Transferencia::Progreso, &Ventana);
    const char* nombres[4] = {"EDIF", "CABECERA", "P3", ""};
    for (int n = 0; n < 4; ++n)
      Medidor->Poner_Memoria(0x42, uint16_t(0x300 + 256 * n),
                             Area_Perfil(uint8_t(40 + n), uint8_t(12 + n), nombres[n], uint16_t(n * 1000)));
    ASSERT_TRUE(Conectar());
    // Bank 0x42 is read with the short request whatever the firmware.
    Conexion->Version_Medidor = "1.30.00002";
    Medidor->Borrar_Tramas();
  }
  void TearDown() override {
    Poner_Progreso(Ventana_Transferencia::Progreso, nullptr);
    Prueba_Medidor::TearDown();
  }
};

TEST_F(Transferencia_Perfiles, DescargaLeeLasCuatroAreasEnLecturasDe18Bytes) {
  TPerfiles perfiles;
  for (int w = 0; w < 256; ++w) perfiles.Perfil[2].Valores[w] = 0x7777;
  ASSERT_EQ(perfiles.Descargar(), &perfiles);

  const auto tramas = Medidor->Tramas();
  ASSERT_EQ(tramas.size(), 64u);
  EXPECT_EQ(tramas[0], (Bytes{0x01, 0x42, 0xFE, 0x02, 18}));
  EXPECT_EQ(tramas[63], (Bytes{0x01, 0x42, 0xEE, 0x06, 18}));

  const Tperfil& p = perfiles.Perfil[2];
  EXPECT_EQ(p.Longitud, 42);
  EXPECT_EQ(p.Version, 14);
  EXPECT_EQ(p.Nombre, "P3");
  EXPECT_EQ(perfiles.Perfil[1].Nombre, "CABECERA");
  EXPECT_EQ(perfiles.Perfil[3].Nombre, "");
  // All 121 words of the area come in whatever the length byte says; the rest up to 249 is
  // cleared and 250 on is left alone.
  EXPECT_EQ(p.Valores[0], 2000);
  EXPECT_EQ(p.Valores[120], uint16_t(2000 + 120 * 257));
  EXPECT_EQ(p.Valores[121], 0);
  EXPECT_EQ(p.Valores[249], 0);
  EXPECT_EQ(p.Valores[250], 0x7777);

  EXPECT_FALSE(Ventana.Abierto);
  EXPECT_EQ(Ventana.Ultimo_Inicio.Titulo, "Download profiles from the meter...");
  EXPECT_EQ(Ventana.Ultimo_Inicio.Texto, "Download profiles from the meter");
  EXPECT_EQ(Ventana.Ultimo_Inicio.Anclaje, Anclaje_Progreso::Editor_Limites);
  EXPECT_FALSE(Ventana.Ultimo_Inicio.Cancelable);
  EXPECT_EQ(Ventana.Maximo[0], 4);
  EXPECT_EQ(Ventana.Posicion[0], 4);
}

TEST_F(Transferencia_Perfiles, DescargaCortadaDevuelveNuloYCierraLaVentana) {
  TPerfiles perfiles;
  // Each 18-byte read answers 2 header bytes and 18 data bytes: the line goes dead in profile 1.
  Medidor->Poner_Fallo(Fallo::Corte_Tras_Bytes, 20 * 20 + 7);
  EXPECT_EQ(perfiles.Descargar(), nullptr);
  EXPECT_FALSE(Ventana.Abierto);
  EXPECT_EQ(perfiles.Perfil[0].Nombre, "EDIF");  // read before the failure
  EXPECT_EQ(perfiles.Perfil[1].Nombre, "");
  EXPECT_EQ(Medidor->Tramas().size(), 21u);
}

TEST_F(Transferencia_Perfiles, CargaEnviaLasTramasExactasConLaVersionDescargada) {
  TPerfiles perfiles;
  ASSERT_NE(perfiles.Descargar(), nullptr);
  Medidor->Borrar_Tramas();

  Tperfil imagen[4] = {Perfil_Saliente(0, "abc", 1), Perfil_Saliente(242 - 14 - 11, "DOS", 2),
                       Perfil_Saliente(231, "TRESTRES", 3), Perfil_Saliente(30, "4", 4)};
  imagen[1].Version = 99;  // the version that goes out is the one the meter reported
  const int64_t t0 = Milisegundos_Ahora();
  ASSERT_TRUE(perfiles.Cargar(imagen));
  EXPECT_GE(Milisegundos_Ahora() - t0, 21000);

  const auto tramas = Medidor->Tramas();
  ASSERT_EQ(tramas.size(), 4u);
  for (int n = 0; n < 4; ++n) {
    const Bytes registro = TPerfiles::Registro_Perfil(imagen[n], uint8_t(12 + n));
    Bytes esperada = {0x02, uint8_t(registro.size() + 5), 'P', 'R', 0x08, uint8_t(3 + n), 0x00};
    esperada.insert(esperada.end(), registro.begin(), registro.end());
    EXPECT_EQ(tramas[n], esperada) << "profile " << n;
    EXPECT_EQ(tramas[n][8], imagen[n].Longitud + 14);
    EXPECT_EQ(tramas[n][10], 12 + n);
  }
  EXPECT_EQ(tramas[2].size(), 252u);

  EXPECT_FALSE(Ventana.Abierto);
  EXPECT_EQ(Ventana.Ultimo_Inicio.Titulo, "Load profiles to the meter...");
  EXPECT_EQ(Ventana.Ultimo_Inicio.Anclaje, Anclaje_Progreso::Editor_Limites);
  EXPECT_EQ(Ventana.Posicion[0], 4);
}

TEST_F(Transferencia_Perfiles, TramaDeMasDe252BytesSeRechaza) {
  TPerfiles perfiles;
  Tperfil imagen[4] = {Perfil_Saliente(10, "a", 1), Perfil_Saliente(10, "b", 2),
                       Perfil_Saliente(232, "c", 3), Perfil_Saliente(10, "d", 4)};
  EXPECT_FALSE(perfiles.Cargar(imagen));
  EXPECT_FALSE(Ventana.Abierto);
  Pausar(1000);
  EXPECT_EQ(Medidor->Tramas().size(), 2u);  // the profiles before it are already in the meter
}

TEST_F(Transferencia_Perfiles, CargaSeguidaDeDescargaDevuelveLosMismosPerfiles) {
  TPerfiles perfiles;
  ASSERT_NE(perfiles.Descargar(), nullptr);
  Tperfil imagen[4] = {Perfil_Saliente(2 * 121, "UNO", 11), Perfil_Saliente(2 * 60, "DOS", 12),
                       Perfil_Saliente(0, "", 13), Perfil_Saliente(2 * 100, "CUATRO12", 14)};
  imagen[0].Longitud = 200;  // the most that fits is 231 bytes
  ASSERT_TRUE(perfiles.Cargar(imagen));

  TPerfiles leidos;
  ASSERT_EQ(leidos.Descargar(), &leidos);
  for (int n = 0; n < 4; ++n) {
    const Tperfil& p = leidos.Perfil[n];
    EXPECT_EQ(p.Nombre, imagen[n].Nombre);
    EXPECT_EQ(p.Version, 12 + n);
    // The meter reports the length of the record it keeps: the data plus 14.
    EXPECT_EQ(p.Longitud, imagen[n].Longitud + 14);
    for (int w = 0; w < imagen[n].Longitud / 2; ++w)
      ASSERT_EQ(p.Valores[w], imagen[n].Valores[w]) << "profile " << n << " word " << w;
  }
}
