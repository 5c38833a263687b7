// Edits of the plan store and its meter image for the plan upload.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "apoyo_planes.h"

namespace {
std::vector<uint32_t> Frecuencias(const TDatalogs_planes& s) {
  std::vector<uint32_t> v;
  for (uint32_t j = 0; j < s.Num_Canales; ++j) v.push_back(uint32_t{s.Tabla_Canales[j].Frecuencia});
  return v;
}
std::vector<int> Ordenes(const TDatalogs_planes& s) {
  std::vector<int> v;
  for (uint32_t j = 0; j < s.Num_Canales; ++j) v.push_back(s.Tabla_Canales[j].Orden);
  return v;
}
}  // namespace

TEST(Planes_Edicion, New_Plans_Keep_Terrestrial_First_And_Addresses_Laid_Out) {
  auto s = Store_De(Conjunto_Dos_Bancos());
  EXPECT_EQ(uint32_t{s->Tabla_Planes[2].Direccion}, 0x1F0000u);  // as the meter had it
  ASSERT_EQ(s->Anhadir_Plan(0, "TERRENAL_LARGO"), 1);
  EXPECT_EQ(s->Num_Planes, 4u);
  // The name fills the record's 11 bytes, as the meter's own names may; the rest is cut.
  EXPECT_EQ(std::string(s->Tabla_Planes[2].Nombre, sizeof s->Tabla_Planes[2].Nombre), "TERRENAL_LA");
  EXPECT_EQ(uint16_t{s->Tabla_Planes[2].Indicadores}, 1);
  EXPECT_EQ(uint16_t{s->Tabla_Planes[2].Num_Canales}, 0);
  EXPECT_STREQ(s->Tabla_Planes[3].Nombre, "ASTRA");
  EXPECT_EQ(s->Tabla_Planes[3].Numero, 3);
  EXPECT_EQ(s->Planes_Terrestres, 3u);
  EXPECT_EQ(Incoherencias(*s), "");
  EXPECT_EQ(uint32_t{s->Tabla_Planes[3].Direccion}, 0x1E0590u + 5 * 26);  // laid out again after the edit

  ASSERT_EQ(s->Anhadir_Plan(1, "HISPASAT"), 1);
  EXPECT_EQ(uint16_t{s->Tabla_Planes[4].Indicadores}, 3);
  EXPECT_EQ(s->Tabla_Planes[4].Numero, 4);
  EXPECT_EQ(s->Planes_Satelite, 2u);
  EXPECT_EQ(Incoherencias(*s), "");
  EXPECT_EQ(s->Anhadir_Plan(2, "X"), 0);

  Conjunto_Prueba lleno;
  for (int i = 0; i < 200; ++i) lleno.planes.push_back({0, "P", 0x1E0590, {}, {0, 0}});
  auto l = Store_De(lleno);
  EXPECT_EQ(l->Anhadir_Plan(0, "X"), 0);
  EXPECT_EQ(l->Num_Planes, 200u);
}

TEST(Planes_Edicion, New_Channels_Land_In_Their_Plan) {
  auto s = Store_De(Conjunto_Dos_Bancos());
  std::vector<uint32_t> antes = Frecuencias(*s);
  // Into the first of several plans with the default place: the end of that plan.
  ASSERT_EQ(s->Anhadir_Canal(0, 0, "NUEVO_NOMBRE_LARGO", 999000, 2, 7000), 1);
  EXPECT_EQ(uint16_t{s->Tabla_Planes[0].Num_Canales}, 4);
  EXPECT_EQ(uint32_t{s->Tabla_Canales[3].Frecuencia}, 999000u);
  EXPECT_EQ(std::string(s->Tabla_Canales[3].Nombre, sizeof s->Tabla_Canales[3].Nombre), "NUEVO_NOMBRE_");
  EXPECT_EQ(s->Tabla_Canales[3].Orden, 3);
  EXPECT_EQ(s->Tabla_Canales[3].Alimentacion, 2);
  EXPECT_EQ(uint16_t{s->Tabla_Canales[3].Ancho_Banda}, 7000);
  EXPECT_EQ(uint32_t{s->Tabla_Canales[4].Frecuencia}, antes[3]);  // MIO's channels moved up whole
  EXPECT_EQ(Incoherencias(*s), "");

  // At the first place of the second plan, as the channel window asks.
  ASSERT_EQ(s->Anhadir_Canal(0, 1, "PRIMERO", 100000, 0, 8000, 4, 1), 1);
  EXPECT_EQ(uint32_t{s->Tabla_Canales[4].Frecuencia}, 100000u);
  EXPECT_EQ(uint16_t{s->Tabla_Planes[1].Num_Canales}, 3);
  // The defaults of a copied plan: the end of the band's last plan.
  ASSERT_EQ(s->Anhadir_Canal(1, 2, "SAT", 1200000, 1, 27500, 0, 0), 1);
  EXPECT_EQ(uint32_t{s->Tabla_Canales[s->Num_Canales - 1].Frecuencia}, 1200000u);
  EXPECT_EQ(s->Tabla_Canales[s->Num_Canales - 1].Orden, 2);
  EXPECT_EQ(s->Num_Canales, 10u);
  EXPECT_EQ(s->Canales_Satelite, 3u);
  EXPECT_EQ(Incoherencias(*s), "");
  EXPECT_EQ(s->Anhadir_Canal(0, 3, "X", 1, 0, 0), 0);
}

TEST(Planes_Edicion, A_Growing_Block_Moves_The_Later_Plans_To_Bank_1F) {
  Conjunto_Prueba c;
  c.planes.push_back({0, "GRANDE", 0x1E0590, Canales_Prueba(2464), {0, 0}});
  c.planes.push_back({0, "PEQUENO", 0x1E0590 + 2464 * 26, Canales_Prueba(1, 600000), {0, 0}});
  c.planes.push_back({2, "SAT", 0x1F0000, Canales_Prueba(2, 1100000), {0, 0}});
  auto s = Store_De(c);
  ASSERT_EQ(Incoherencias(*s), "");
  ASSERT_EQ(s->Anhadir_Canal(0, 0, "OTRO", 858000, 0, 8000), 1);
  EXPECT_EQ(uint32_t{s->Tabla_Planes[1].Direccion}, 0x1F0000u);
  EXPECT_EQ(uint32_t{s->Tabla_Planes[2].Direccion}, 0x1F0000u + 26);
  EXPECT_EQ(Incoherencias(*s), "");

  // Channels of the plan in bank 0x1F are found by their place, not by their address.
  uint32_t primero_sat = 2465 + 1;
  EXPECT_EQ(s->Borrar_Canal(1, 2, primero_sat), 1);
  EXPECT_EQ(uint32_t{s->Tabla_Canales[primero_sat].Frecuencia}, 1108000u);
  EXPECT_EQ(s->Tabla_Canales[primero_sat].Orden, 0);
  EXPECT_EQ(uint32_t{s->Tabla_Canales[2465].Frecuencia}, 600000u);
  EXPECT_EQ(s->Editar_Canal(1, 2, primero_sat, 1234000, "EDITADO", 3, 30000), 1);
  EXPECT_EQ(uint32_t{s->Tabla_Canales[primero_sat].Frecuencia}, 1234000u);
  EXPECT_EQ(s->Editar_Canal(1, 2, 2465, 1, "FUERA", 0, 0), 0);  // a channel of another plan
  EXPECT_EQ(uint32_t{s->Tabla_Canales[2465].Frecuencia}, 600000u);
  EXPECT_EQ(Incoherencias(*s), "");

  // A channel the two banks could not hold is refused.
  Conjunto_Prueba lleno;
  lleno.planes.push_back({0, "A", 0x1E0590, Canales_Prueba(2465), {0, 0}});
  lleno.planes.push_back({0, "B", 0x1F0000, Canales_Prueba(2520), {0, 0}});
  auto l = Store_De(lleno);
  EXPECT_EQ(l->Anhadir_Canal(0, 1, "X", 1, 0, 0), 0);
  EXPECT_EQ(l->Num_Canales, 4985u);
}

TEST(Planes_Edicion, Deleting_A_Plan_Takes_Its_Own_Channels) {
  // ASTRA sits in bank 0x1F although bank 0x1E has room: an address-based index would be wrong.
  for (int plan : {0, 1, 2}) {
    Conjunto_Prueba c = Conjunto_Dos_Bancos();
    auto s = Store_De(c);
    ASSERT_EQ(s->Borrar_Plan(c.planes[plan].indicadores & 2 ? 1 : 0, plan), 1);
    c.planes.erase(c.planes.begin() + plan);
    std::vector<uint32_t> esperadas;
    for (const Plan_Prueba& p : c.planes)
      for (const Canal_Prueba& canal : p.canales) esperadas.push_back(canal.frecuencia);
    EXPECT_EQ(Frecuencias(*s), esperadas) << plan;
    EXPECT_EQ(s->Num_Planes, 2u);
    EXPECT_STREQ(s->Tabla_Planes[1].Nombre, c.planes[1].nombre.c_str());
    EXPECT_EQ(Incoherencias(*s), "") << plan;
  }
  auto s = Store_De(Conjunto_Dos_Bancos());
  EXPECT_EQ(s->Borrar_Plan(0, 3), 0);
}

TEST(Planes_Edicion, Deleting_Channels_Renumbers_Their_Plan_Only) {
  auto s = Store_De(Conjunto_Dos_Bancos());
  ASSERT_EQ(s->Borrar_Canal(0, 0, 0), 1);
  EXPECT_EQ(Ordenes(*s), (std::vector<int>{0, 1, 0, 1, 0, 1}));
  EXPECT_EQ(s->Canales_Terrestres, 4u);
  EXPECT_EQ(Incoherencias(*s), "");
  ASSERT_EQ(s->Borrar_Canal(1, 2, 5), 1);  // the last channel of the last plan
  EXPECT_EQ(Ordenes(*s), (std::vector<int>{0, 1, 0, 1, 0}));
  EXPECT_EQ(s->Borrar_Canal(0, 0, 2), 0);  // not a channel of plan 0
  EXPECT_EQ(s->Num_Canales, 5u);
}

TEST(Planes_Edicion, Sorting_A_Plan_By_Signed_Frequency) {
  Conjunto_Prueba c = Conjunto_Dos_Bancos();
  c.planes[1].canales = Canales_Prueba(6, 500000);
  uint32_t desorden[] = {800000, 0x80000000u, 500000, 700000, 500000, 600000};
  for (int i = 0; i < 6; ++i) c.planes[1].canales[i].frecuencia = desorden[i];
  auto s = Store_De(c);
  ASSERT_EQ(s->Ordenar_Canales(1), 1);
  std::vector<uint32_t> f = Frecuencias(*s);
  EXPECT_EQ(std::vector<uint32_t>(f.begin() + 3, f.begin() + 9),
            (std::vector<uint32_t>{0x80000000u, 500000, 500000, 600000, 700000, 800000}));
  EXPECT_STREQ(s->Tabla_Canales[3].Nombre, "C1");  // whole records moved
  EXPECT_EQ(s->Tabla_Canales[3].Reservado[3], 1);
  EXPECT_EQ(Ordenes(*s), (std::vector<int>{0, 1, 2, 0, 1, 2, 3, 4, 5, 0, 1}));

  Conjunto_Prueba uno;
  uno.planes.push_back({0, "U", 0x1E0590, Canales_Prueba(1), {0, 0}});
  uno.planes[0].canales[0].orden = 9;
  auto u = Store_De(uno);
  EXPECT_EQ(u->Ordenar_Canales(0), 1);
  EXPECT_EQ(u->Tabla_Canales[0].Orden, 0);
  EXPECT_EQ(u->Ordenar_Canales(1), 0);
}

namespace {
class Planes_Imagen : public ::testing::Test {
 protected:
  Carpeta_Temporal carpeta;
};
}  // namespace

TEST_F(Planes_Imagen, Empty_Set_Is_Header_And_64_Empty_Plan_Places) {
  auto s = Store_Vacio();
  s->Poner_Version(0x0102);
  s->Zona = 3;
  ASSERT_EQ(s->Exportar_Planes_TMP(), 1);
  Bytes imagen = Leer_Fichero(carpeta.Ruta("Planes.TMP"));
  Bytes esperada(16 + 64 * 22, 0);
  esperada[2] = 0x01;
  esperada[3] = 0x02;
  esperada[4] = 3;
  EXPECT_EQ(imagen, esperada);
  struct stat st;
  ASSERT_EQ(stat(carpeta.Ruta("Planes.TMP").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(Planes_Imagen, A_Set_Spanning_Both_Banks_Splits_Where_Its_Addresses_Say) {
  Conjunto_Prueba c;
  c.version = 0x0175;
  c.planes.push_back({0, "GRANDE", 0x1E0590, Canales_Prueba(2400), {0, 0}});
  c.planes.push_back({0, "MEDIO", 0x1E0590 + 2400 * 26, Canales_Prueba(100, 500000), {0, 0}});
  c.planes.push_back({2, "SAT", 0x1E0590 + 2500 * 26, Canales_Prueba(3, 1100000), {0, 0}});
  auto s = Store_De(c);
  // The file's addresses do not follow the bank rule; the image lays them out.
  ASSERT_EQ(s->Exportar_Planes_TMP(), 2);
  Bytes uno = Leer_Fichero(carpeta.Ruta("Planes.TMP"));
  Bytes dos = Leer_Fichero(carpeta.Ruta("Planes2.TMP"));
  ASSERT_EQ(uno.size(), 16u + 64 * 22 + 2400 * 26);
  ASSERT_EQ(dos.size(), 103u * 26);
  EXPECT_EQ(Bytes(uno.begin(), uno.begin() + 16), c.Cabecera());
  EXPECT_EQ(Leer32_LE(uno, 16 + 18), 0x1E0590u);
  EXPECT_EQ(Leer32_LE(uno, 16 + 22 + 18), 0x1F0000u);
  EXPECT_EQ(Leer32_LE(uno, 16 + 44 + 18), 0x1F0000u + 100 * 26);
  EXPECT_EQ(Bytes(uno.begin() + 16 + 3 * 22, uno.begin() + 16 + 64 * 22), Bytes(61 * 22, 0));
  Bytes canales = c.Registros_Canales();
  EXPECT_EQ(Bytes(uno.begin() + 16 + 64 * 22, uno.end()),
            Bytes(canales.begin(), canales.begin() + 2400 * 26));
  EXPECT_EQ(dos, Bytes(canales.begin() + 2400 * 26, canales.end()));
  // The image changes nothing in the store.
  EXPECT_EQ(uint32_t{s->Tabla_Planes[1].Direccion}, 0x1E0590u + 2400 * 26);
}

TEST_F(Planes_Imagen, Refusals) {
  Conjunto_Prueba muchos;
  for (int i = 0; i < 65; ++i) muchos.planes.push_back({0, "P", 0x1E0590, {}, {0, 0}});
  EXPECT_EQ(Store_De(muchos)->Exportar_Planes_TMP(), 0);
  EXPECT_NE(access(carpeta.Ruta("Planes.TMP").c_str(), F_OK), 0);

  // Never written through a symbolic link: a link in its place is replaced by the image.
  Escribir_Fichero(carpeta.Ruta("otro"), Bytes{1, 2, 3});
  ASSERT_EQ(symlink(carpeta.Ruta("otro").c_str(), carpeta.Ruta("Planes.TMP").c_str()), 0);
  EXPECT_EQ(Store_De(Conjunto_Dos_Bancos())->Exportar_Planes_TMP(), 1);
  EXPECT_EQ(Leer_Fichero(carpeta.Ruta("otro")), (Bytes{1, 2, 3}));
  EXPECT_FALSE(std::filesystem::is_symlink(carpeta.Ruta("Planes.TMP")));
}
