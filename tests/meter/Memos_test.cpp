#include "Datalogs_memos.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>

#include "Datalogs_interfaz.h"
#include "Datalogs_planes.h"
#include "Entorno_Medidor.h"
#include "Progreso.h"
#include "Subida_Bloques.h"
#include "apoyo_planes.h"

namespace {

constexpr uint32_t Tam_Cabeza_Tres_Planes = 18 + 50 + 16 + 64 * 22 + 26 * 7;

struct Cerrar {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using Flujo = std::unique_ptr<std::FILE, Cerrar>;

Bytes Patron(size_t n, uint8_t semilla) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = uint8_t(semilla + i * 7 + (i >> 8) * 3);
  return b;
}

Bytes Imagen(const uint8_t* p, size_t n) { return Bytes(p, p + n); }

Bytes Con_FF(Bytes b) {
  b.push_back(0xFF);
  return b;
}

// A memory slot as the meter keeps it: name, id, frequency, then channel, plan, type, screen and
// tuning at bytes 14 to 18.
Bytes Slot_Memoria(int i, uint8_t plan, uint8_t sintonia) {
  Bytes s = Patron(64, uint8_t(i * 5));
  s[14] = uint8_t(1 + i % 9);
  s[15] = plan;
  s[18] = sintonia;
  return s;
}

std::unique_ptr<TDatalogs_memos> Store() { return std::make_unique<TDatalogs_memos>(); }

// A store whose four images all hold distinct bytes, with 3 memories and 2 macros in use.
std::unique_ptr<TDatalogs_memos> Store_Lleno() {
  auto s = Store();
  Bytes m = Patron(65536, 11), k = Patron(65536, 77), tm = Patron(1024, 0), tk = Patron(1024, 0);
  std::fill(tm.begin(), tm.end(), 0xFF);
  std::fill(tk.begin(), tk.end(), 0xFF);
  tm[0] = tm[1] = tm[700] = 0xFE;
  tk[0] = 0xFE, tk[127] = 0xFC;
  std::copy(m.begin(), m.end(), s->Imagen_Memorias);
  std::copy(k.begin(), k.end(), s->Imagen_Macros);
  std::copy(tm.begin(), tm.end(), s->Tabla_Memorias);
  std::copy(tk.begin(), tk.end(), s->Tabla_Macros);
  s->Memorias_Usadas = 3;
  s->Macros_Usadas = 2;
  return s;
}

bool Iguales(const TDatalogs_memos& a, const TDatalogs_memos& b) {
  return std::equal(a.Imagen_Memorias, a.Imagen_Memorias + 65536, b.Imagen_Memorias) &&
         std::equal(a.Tabla_Memorias, a.Tabla_Memorias + 1024, b.Tabla_Memorias) &&
         std::equal(a.Imagen_Macros, a.Imagen_Macros + 65536, b.Imagen_Macros) &&
         std::equal(a.Tabla_Macros, a.Tabla_Macros + 128, b.Tabla_Macros) &&
         a.Memorias_Usadas == b.Memorias_Usadas && a.Macros_Usadas == b.Macros_Usadas;
}

}  // namespace

// ---- the plan-number correction and the records ----

struct Caso_Correccion {
  uint8_t plan, sintonia;
  uint8_t plan_final, canal_final, sintonia_final;
};

// The meter has 5 plain and 3 added terrestrial plans; channel byte 6 before the correction.
TEST(Memorias_Registro, CorreccionDelNumeroDePlan) {
  const Caso_Correccion casos[] = {
      {7, 0x02, 5, 0, 0x03},  // an added plan that is gone: first added place, by frequency
      {9, 0x02, 8, 0, 0x03},  // past both: after the added plans
      {8, 0x82, 8, 0, 0x83},  // exactly n0 + n1; the other tuning bits stay
      {5, 0x00, 5, 0, 0x01},  // exactly n0
      {4, 0x02, 4, 6, 0x02},  // a plain plan: unchanged
      {9, 0x03, 9, 6, 0x03},  // already tuned by frequency: unchanged
  };
  for (const Caso_Correccion& c : casos) {
    Bytes s = Patron(64, 1);
    s[14] = 6, s[15] = c.plan, s[18] = c.sintonia;
    Bytes esperado = s;
    esperado[14] = c.canal_final, esperado[15] = c.plan_final, esperado[18] = c.sintonia_final;
    Corregir_Plan_Memoria(s.data(), 5, 3);
    EXPECT_EQ(s, esperado) << "plan " << int(c.plan) << " tuning " << int(c.sintonia);
  }
}

TEST(Memorias_Registro, RegistrosLeenYEscribenSusSlots) {
  auto s = Store();
  Tipo_Memoria m{};
  std::copy_n("MEM 000", 8, m.Nombre);
  m.Id = 0x0102;
  m.Frecuencia = 455000;
  m.Plan = 4, m.Sintonia = 3, m.Parametros[42] = 0x77;
  s->Poner_Memoria(1023, m);
  const uint8_t* b = s->Imagen_Memorias + 1023 * 64;
  EXPECT_EQ(Imagen(b + 8, 6), (Bytes{0x02, 0x01, 0x58, 0xF1, 0x06, 0x00}));  // low byte first
  EXPECT_EQ(b[15], 4);
  EXPECT_EQ(b[18], 3);
  EXPECT_EQ(b[63], 0x77);
  Tipo_Memoria leida = s->Memoria(1023);
  EXPECT_EQ(std::memcmp(&m, &leida, 64), 0);

  Tipo_Macro k{};
  std::copy_n("MAC", 4, k.Nombre);
  k.Id = 9, k.Num_Memorias = 2, k.Memorias[0] = 0x0203, k.Memorias[249] = 254, k.Reservado[1] = 5;
  s->Poner_Macro(127, k);
  const uint8_t* c = s->Imagen_Macros + 127 * 512;
  EXPECT_EQ(Imagen(c + 8, 4), (Bytes{9, 2, 0x03, 0x02}));
  EXPECT_EQ(Imagen(c + 508, 4), (Bytes{254, 0, 0, 5}));
  Tipo_Macro leido = s->Macro(127);
  EXPECT_EQ(std::memcmp(&k, &leido, 512), 0);
}

// ---- downloads from the simulated meter ----

class Memorias_Medidor : public Prueba_Medidor {
 protected:
  Progreso_Sin_Ventana Lectura, Subida;
  Carpeta_Temporal Carpeta;

  void SetUp() override {
    Prueba_Medidor::SetUp();
    Poner_Progreso(Ventana_Transferencia::Lectura_Logs, &Lectura);
    Poner_Progreso(Ventana_Transferencia::Progreso, &Subida);
    ASSERT_TRUE(Conectar());
    Medidor->Borrar_Tramas();  // only the frames of the operation under test
  }
  void TearDown() override {
    Poner_Progreso(Ventana_Transferencia::Lectura_Logs, nullptr);
    Poner_Progreso(Ventana_Transferencia::Progreso, nullptr);
    Prueba_Medidor::TearDown();
  }

  // Bank 0x20 with a distinct slot everywhere; slot i names plan (i / 4) % 12, every 4th slot
  // tuned by plan, the others by frequency.
  Bytes Memorias_En_Medidor() {
    Bytes banco;
    for (int i = 0; i < 1024; ++i) {
      Bytes s = Slot_Memoria(i, uint8_t(i / 4 % 12), i % 4 == 0 ? 0x02 : 0x03);
      banco.insert(banco.end(), s.begin(), s.end());
    }
    Medidor->Poner_Memoria(0x20, 0, banco);
    return banco;
  }

  std::vector<Bytes> Tramas_De(uint8_t tipo) {
    std::vector<Bytes> r;
    for (const Bytes& t : Medidor->Tramas())
      if (t[0] == tipo) r.push_back(t);
    return r;
  }
};

TEST_F(Memorias_Medidor, DescargaDeMemoriasConYSinCorreccion) {
  const Bytes banco = Memorias_En_Medidor();
  Num_Planes_Terrestres_0 = 5;
  Num_Planes_Terrestres_1 = 3;
  auto s = Store();

  ASSERT_TRUE(s->Descargar_Imagen_Memorias());
  EXPECT_EQ(Imagen(s->Imagen_Memorias, 65536), banco);
  EXPECT_EQ(Lectura.Ultimo_Inicio.Tag, 2);
  EXPECT_EQ(Lectura.Maximo[0], 1024);
  EXPECT_EQ(Lectura.Posicion[0], 1024);
  EXPECT_FALSE(Lectura.Abierto);

  ASSERT_TRUE(s->Descargar_Memorias());
  Bytes corregido = banco;
  for (int i = 0; i < 1024; ++i) Corregir_Plan_Memoria(&corregido[64 * i], 5, 3);
  EXPECT_EQ(Imagen(s->Imagen_Memorias, 65536), corregido);
  // Checked by hand too: slot 4k holds plan k % 12 tuned by plan, slot 4k + 1 the same plan tuned
  // by frequency.
  auto bytes = [&](int slot) {
    const uint8_t* p = s->Imagen_Memorias + 64 * slot;
    return Bytes{p[14], p[15], p[18]};
  };
  EXPECT_EQ(bytes(28), (Bytes{0, 5, 0x03}));                     // plan 7: an added plan, gone
  EXPECT_EQ(bytes(36), (Bytes{0, 8, 0x03}));                     // plan 9: past both
  EXPECT_EQ(bytes(16), (Imagen(&banco[64 * 16 + 14], 1) + Bytes{4, 0x02}));  // plan 4: kept
  EXPECT_EQ(bytes(29), (Imagen(&banco[64 * 29 + 14], 1) + Bytes{7, 0x03}));  // by frequency: kept
}

TEST_F(Memorias_Medidor, DescargaDeMacrosSinCorreccion) {
  // Macro bytes that look like a memory tuned to a lost plan are not touched.
  Bytes banco = Patron(65536, 42);
  for (int i = 0; i < 128; ++i) banco[512 * i + 15] = 9, banco[512 * i + 18] = 0;
  Medidor->Poner_Memoria(0x21, 0, banco);
  Num_Planes_Terrestres_0 = 1;
  auto s = Store();
  ASSERT_TRUE(s->Descargar_Macros());
  EXPECT_EQ(Imagen(s->Imagen_Macros, 65536), banco);
  EXPECT_EQ(Lectura.Maximo[0], 128);
  EXPECT_EQ(Lectura.Posicion[0], 128);
  EXPECT_FALSE(Lectura.Abierto);
}

TEST_F(Memorias_Medidor, DescargaDeTablasCuentaLasEntradasUsadas) {
  Bytes tm(1024, 0xFF), tk(1024, 0xFF);
  tm[0] = 0xFE, tm[5] = 0x00, tm[1023] = 0xFC, tm[6] = 0xFD;  // bit 0 decides
  tk[0] = 0xFE, tk[511] = 0xFE, tk[512] = 0xFE, tk[1000] = 0xFE;  // only 512 entries count
  Medidor->Poner_Memoria(1, 0x87D2, tm);
  Medidor->Poner_Memoria(1, 0x8C38, tk);
  auto s = Store();
  EXPECT_EQ(s->Descargar_Tabla_Memorias(), 3);
  EXPECT_EQ(s->Memorias_Usadas, 3);
  EXPECT_EQ(Imagen(s->Tabla_Memorias, 1024), tm);
  EXPECT_EQ(s->Descargar_Tabla_Macros(), 2);
  EXPECT_EQ(s->Macros_Usadas, 2);
  EXPECT_EQ(Imagen(s->Tabla_Macros, 512), Bytes(tk.begin(), tk.begin() + 512));
  EXPECT_EQ(Imagen(s->Tabla_Macros + 512, 512), Bytes(512, 0xFF));
}

TEST_F(Memorias_Medidor, LecturaFallidaDaFalsoYMenosUno) {
  Memorias_En_Medidor();
  auto s = Store();
  s->Memorias_Usadas = 7;
  Medidor->Poner_Fallo(Fallo::Corte_Tras_Bytes, 2000);  // a few slots, then nothing
  EXPECT_FALSE(s->Descargar_Imagen_Memorias());
  EXPECT_FALSE(Lectura.Abierto);
  EXPECT_LT(Lectura.Posicion[0], 1024);
  EXPECT_EQ(s->Descargar_Tabla_Memorias(), -1);
  EXPECT_EQ(s->Memorias_Usadas, 0);
  EXPECT_EQ(s->Descargar_Tabla_Macros(), -1);
  EXPECT_FALSE(s->Descargar_Macros());
}

// ---- staging files ----

TEST_F(Memorias_Medidor, TemporalesEnLaCarpetaDeDatos) {
  auto s = Store_Lleno();
  ASSERT_TRUE(s->Guardar_Memos_TMP());
  ASSERT_TRUE(s->Guardar_Tabla_TMP());
  ASSERT_TRUE(s->Guardar_Macros_TMP());
  EXPECT_EQ(Leer_Fichero(Carpeta.Ruta("Memos.TMP")), Imagen(s->Imagen_Memorias, 65533));
  EXPECT_EQ(Leer_Fichero(Carpeta.Ruta("Tabla.TMP")),
            Imagen(s->Tabla_Memorias, 1024) + Imagen(s->Tabla_Macros, 128));
  EXPECT_EQ(Leer_Fichero(Carpeta.Ruta("Macros.TMP")), Imagen(s->Imagen_Macros, 65533));
  struct stat st {};
  ASSERT_EQ(::stat(Carpeta.Ruta("Tabla.TMP").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // Written again over a longer file: emptied first.
  Escribir_Fichero(Carpeta.Ruta("Tabla.TMP"), Bytes(5000, 1));
  ASSERT_TRUE(s->Guardar_Tabla_TMP());
  EXPECT_EQ(Leer_Fichero(Carpeta.Ruta("Tabla.TMP")).size(), 1152u);
}

// ---- uploads ----

TEST_F(Memorias_Medidor, TablaTMPEsLaImagenDe3257BytesEnElBanco1) {
  auto s = Store_Lleno();
  s->Memorias_Usadas = 300;  // both bytes of the counts show
  s->Macros_Usadas = 2;
  ASSERT_TRUE(s->Guardar_Tabla_TMP());
  Medidor->Llenar_Banco(1, 0x33);
  Flujo f(std::fopen(Carpeta.Ruta("Tabla.TMP").c_str(), "rb"));
  ASSERT_TRUE(s->Cargar_Tabla(f.get()));

  Bytes esperado = Bytes{44, 1} + Bytes(2000, 0xFF) + Imagen(s->Tabla_Memorias, 1024) +
                   Bytes{2, 0} + Bytes(100, 0xFF) + Imagen(s->Tabla_Macros, 128) + Bytes{0xFF};
  ASSERT_EQ(esperado.size(), 3257u);
  EXPECT_EQ(Imagen(s->Imagen_Subida, 3257), esperado);
  EXPECT_EQ(Medidor->Memoria(1, 0x8000, 3257), esperado);
  EXPECT_EQ(Medidor->Memoria(1, 0x8000 + 3257, 1), Bytes{0x33});  // nothing past the length
  EXPECT_EQ(Medidor->Memoria(1, 0x7FFF, 1), Bytes{0x33});
  const auto fines = Tramas_De(0x5B);
  ASSERT_EQ(fines.size(), 1u);
  EXPECT_EQ(Bytes(fines[0].begin() + 4, fines[0].begin() + 10),
            (Bytes{0x00, 0x0C, 0xB9, 0x01, 0x80, 0x00}));  // 3257 bytes to bank 1 at 0x8000
  EXPECT_EQ(Tramas_De(0x5A).size(), 26u);
  EXPECT_EQ(Subida.Ultimo_Inicio.Texto, "Loading table");

  // The meter now reads back the counts of the store through its own table downloads.
  auto otro = Store();
  EXPECT_EQ(otro->Descargar_Tabla_Memorias(), 3);
  EXPECT_EQ(otro->Descargar_Tabla_Macros(), 2);
}

TEST(Memorias_Tabla, FlujoCortoDejaLaCuentaDeMacrosYElRelleno) {
  auto s = Store();
  s->Memorias_Usadas = 1, s->Macros_Usadas = 0x0203;
  Flujo f(Abrir_Bytes(Bytes(100, 0xFE)));
  const uint32_t n = s->Construir_Imagen_Tabla(f.get());
  EXPECT_EQ(n, 3128u);  // the stream ended inside the memory table: nothing after the fill
  EXPECT_EQ(Imagen(s->Imagen_Subida + 2002, 101), Con_FF(Bytes(100, 0xFE)));
  EXPECT_EQ(Imagen(s->Imagen_Subida + 3026, 2), (Bytes{3, 2}));
}

TEST_F(Memorias_Medidor, SubidaDeMemoriasYMacrosDejaLosBancos) {
  auto s = Store_Lleno();
  ASSERT_TRUE(s->Guardar_Memos_TMP());
  ASSERT_TRUE(s->Guardar_Macros_TMP());
  Medidor->Llenar_Banco(0x20, 0x11);
  Medidor->Llenar_Banco(0x21, 0x22);

  Flujo memos(std::fopen(Carpeta.Ruta("Memos.TMP").c_str(), "rb"));
  ASSERT_TRUE(s->Cargar_Memorias(memos.get()));
  EXPECT_EQ(Subida.Ultimo_Inicio.Texto, "Loading memories");
  Flujo macros(std::fopen(Carpeta.Ruta("Macros.TMP").c_str(), "rb"));
  ASSERT_TRUE(s->Cargar_Macros(macros.get()));
  EXPECT_EQ(Subida.Ultimo_Inicio.Texto, "Loading macromeasures");

  // 65534 bytes each: the image's 65533, the closing 0xFF; the last two bytes of the bank stay.
  EXPECT_EQ(Medidor->Memoria(0x20, 0, 65536),
            (Con_FF(Imagen(s->Imagen_Memorias, 65533)) + Bytes{0x11, 0x11}));
  EXPECT_EQ(Medidor->Memoria(0x21, 0, 65536),
            (Con_FF(Imagen(s->Imagen_Macros, 65533)) + Bytes{0x22, 0x22}));
  const auto fines = Tramas_De(0x5B);
  ASSERT_EQ(fines.size(), 2u);
  EXPECT_EQ(Bytes(fines[0].begin() + 4, fines[0].begin() + 10), (Bytes{0, 0xFF, 0xFE, 0x20, 0, 0}));
  EXPECT_EQ(Bytes(fines[1].begin() + 4, fines[1].begin() + 10), (Bytes{0, 0xFF, 0xFE, 0x21, 0, 0}));
  EXPECT_EQ(Tramas_De(0x5A).size(), 1024u);
}

TEST_F(Memorias_Medidor, FinVacioVaciaLasMemoriasDelMedidor) {
  Bytes tm(1024, 0xFF);
  tm[0] = tm[1] = 0xFE;
  Medidor->Poner_Memoria(1, 0x87D2, tm);
  Medidor->Poner_Memoria(1, 0x8000, {2, 0});
  auto s = Store();
  ASSERT_EQ(s->Descargar_Tabla_Memorias(), 2);
  Medidor->Borrar_Tramas();

  ASSERT_TRUE(s->Enviar_Fin_Memorias_Vacio());
  EXPECT_EQ(Medidor->Tramas(), (std::vector<Bytes>{{0x5B, 0, 0, 0, 0, 0, 0, 0x20, 0, 0, 0, 0x20}}));
  EXPECT_EQ(s->Descargar_Tabla_Memorias(), 0);
  EXPECT_EQ(Medidor->Memoria(1, 0x8000, 2), (Bytes{0, 0}));
}

struct Caso_Rechazo_Memos {
  const char* nombre;
  size_t longitud;
  std::vector<std::string> mensajes;
};
void PrintTo(const Caso_Rechazo_Memos& c, std::ostream* os) { *os << c.nombre; }

class Rechazo_Memos : public Memorias_Medidor,
                      public ::testing::WithParamInterface<Caso_Rechazo_Memos> {};

// A stream too long for one area is refused before anything goes out.
TEST_P(Rechazo_Memos, AvisaYNoEnviaNada) {
  auto s = Store();
  Flujo f(Abrir_Bytes(Bytes(GetParam().longitud, 1)));
  EXPECT_FALSE(s->Cargar_Memorias(f.get()));
  Flujo g(Abrir_Bytes(Bytes(GetParam().longitud, 1)));
  EXPECT_FALSE(s->Cargar_Macros(g.get()));
  std::vector<std::string> dos = GetParam().mensajes;
  dos.insert(dos.end(), GetParam().mensajes.begin(), GetParam().mensajes.end());
  EXPECT_EQ(Mensajes(), dos);
  Pausar(200);
  EXPECT_TRUE(Medidor->Tramas().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Rechazo_Memos,
    ::testing::Values(Caso_Rechazo_Memos{"Excedido", 65534, {"Exceeded memory"}},
                      Caso_Rechazo_Memos{"Grande", 0x1FFFF,
                                         {"Fichero demasiado grande", "Exceeded memory"}}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(Memorias_Medidor, SinFlujoOSinConfirmacionEsFallo) {
  auto s = Store();
  EXPECT_FALSE(s->Cargar_Memorias(nullptr));
  EXPECT_FALSE(s->Cargar_Tabla(nullptr));
  EXPECT_FALSE(s->Cargar_Macros(nullptr));
  EXPECT_TRUE(Mensajes().empty());
  EXPECT_TRUE(Medidor->Tramas().empty());

  Medidor->Poner_Fallo(Fallo::Ack_Erroneo, 0, 2);
  Flujo f(Abrir_Bytes(Bytes(1000, 3)));
  EXPECT_FALSE(s->Cargar_Macros(f.get()));
  EXPECT_EQ(Tramas_De(0x5A).size(), 3u);  // the third block was refused; nothing after it
  EXPECT_TRUE(Tramas_De(0x5B).empty());
  EXPECT_FALSE(Subida.Abierto);
  Medidor->Poner_Fallo(Fallo::Sin_Ack);
  EXPECT_FALSE(s->Enviar_Fin_Memorias_Vacio());
}

// ---- the container ----

class Contenedor : public ::testing::Test {
 protected:
  Carpeta_Temporal Carpeta;
  std::string Ruta = Carpeta.Ruta("prueba.M7X");
  void SetUp() override { Reiniciar_Globales(); }

  // Head (3 plans, 7 channels) and the three parts, written as save-as does: one whole file.
  void Escribir(std::unique_ptr<TDatalogs_memos>& s) {
    TDatalogs_interfaz datos;
    datos.Planes = Store_De(Conjunto_Dos_Bancos());
    datos.Memos = std::move(s);
    ASSERT_EQ(datos.Guardar_MemosMacros(Ruta, 0, TDatalogs_interfaz::Partes_MemosMacros::Memorias_Y_Macros), 1);
    s = std::move(datos.Memos);
  }

  // Reads the head, then the parts into `s`; the results of the three readers.
  std::vector<int> Leer(TDatalogs_memos& s, const Bytes& contenido) {
    Flujo f(Abrir_Bytes(contenido));
    auto planes = Store_Vacio();
    EXPECT_GE(planes->Abrir_Fichero_MemosMacros(f.get(), 0, ""), 0);
    std::vector<int> r;
    r.push_back(s.Leer_Tablas_Fichero(f.get()));
    r.push_back(s.Leer_Memorias_Fichero(f.get()));
    r.push_back(s.Leer_Macros_Fichero(f.get()));
    return r;
  }
};

TEST_F(Contenedor, EscritoYLeidoDaElMismoStore) {
  auto s = Store_Lleno();
  Escribir(s);
  const Bytes fichero = Leer_Fichero(Ruta);
  ASSERT_EQ(fichero.size(), Tam_Cabeza_Tres_Planes + 1152 + 65536 + 65533);
  const Bytes tablas(fichero.begin() + Tam_Cabeza_Tres_Planes,
                     fichero.begin() + Tam_Cabeza_Tres_Planes + 1152);
  EXPECT_EQ(tablas, Imagen(s->Tabla_Memorias, 1024) + Imagen(s->Tabla_Macros, 128));

  auto leido = Store();
  std::fill_n(leido->Imagen_Macros, 65536, 0x5C);
  EXPECT_EQ(Leer(*leido, fichero), (std::vector<int>{1, 1, 1}));
  // Only the last 3 bytes of macro slot 127 are not in the file: they keep what was there.
  EXPECT_EQ(Imagen(leido->Imagen_Macros + 65533, 3), (Bytes{0x5C, 0x5C, 0x5C}));
  std::copy_n(s->Imagen_Macros + 65533, 3, leido->Imagen_Macros + 65533);
  EXPECT_TRUE(Iguales(*s, *leido));
  EXPECT_EQ(leido->Memorias_Usadas, 3);
  EXPECT_EQ(leido->Macros_Usadas, 2);

  // The tables part read again gives the same counts, not their sum.
  EXPECT_EQ(Leer(*leido, fichero), (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(leido->Memorias_Usadas, 3);
  EXPECT_EQ(leido->Macros_Usadas, 2);
}

// A file cut inside its tables or memories would give a store half of this file and half of
// whatever was there before: refused, and the store keeps what it had.
TEST_F(Contenedor, PartesCortadas) {
  auto s = Store_Lleno();
  Escribir(s);
  const Bytes fichero = Leer_Fichero(Ruta);
  const size_t tablas = Tam_Cabeza_Tres_Planes, memorias = tablas + 1152,
               macros = memorias + 65536;
  struct Caso {
    size_t longitud;
    std::vector<int> resultados;
  };
  const Caso casos[] = {
      {tablas, {-1, -1, 1}},                // no tables at all
      {tablas + 1151, {-1, -1, 1}},         // one byte short
      {memorias + 65535, {1, -1, 1}},       // memories one byte short
      {macros + 1000, {1, 1, 1}},           // a short macros part is accepted
      {macros, {1, 1, 1}},                  // and so is none (a save without macros)
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.longitud);
    auto previo = Store();
    std::fill_n(previo->Imagen_Memorias, 65536, 0x66);
    std::fill_n(previo->Imagen_Macros, 65536, 0x77);
    previo->Memorias_Usadas = 9;
    EXPECT_EQ(Leer(*previo, Bytes(fichero.begin(), fichero.begin() + long(c.longitud))),
              c.resultados);
    if (c.resultados[0] < 0) {
      EXPECT_EQ(previo->Memorias_Usadas, 9);
      EXPECT_EQ(Imagen(previo->Tabla_Memorias, 4), Bytes(4, 0xFF));
    }
    if (c.resultados[1] < 0) {
      EXPECT_EQ(previo->Imagen_Memorias[0], 0x66);
    }
    const size_t con_macros = c.longitud > macros ? c.longitud - macros : 0;
    EXPECT_EQ(Imagen(previo->Imagen_Macros, con_macros), Imagen(s->Imagen_Macros, con_macros));
    EXPECT_EQ(previo->Imagen_Macros[con_macros], 0x77);
  }
}

TEST_F(Contenedor, EscritorDevuelveCeroSiNoPuedeEscribirYEscribeSoloLasPartesPedidas) {
  using Partes = TDatalogs_interfaz::Partes_MemosMacros;
  TDatalogs_interfaz datos;
  datos.Planes = Store_De(Conjunto_Dos_Bancos());
  datos.Memos = Store_Lleno();
  const TDatalogs_memos& s = *datos.Memos;
  const std::string sin_carpeta = Carpeta.Ruta("no/existe.M7X");
  EXPECT_EQ(datos.Guardar_MemosMacros(sin_carpeta, 1, Partes::Memorias_Y_Macros), 0);
  EXPECT_FALSE(std::filesystem::exists(sin_carpeta));
  // Something that is no regular file is never replaced.
  EXPECT_EQ(datos.Guardar_MemosMacros("/dev/null", 1, Partes::Cabecera), 0);
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));

  // Whatever was there is replaced by the head and the parts asked for, in their order.
  const std::vector<uint8_t> cabecera = datos.Planes->Bytes_Planes_MemosMacros(1);
  const Bytes tablas = Imagen(s.Tabla_Memorias, 1024) + Imagen(s.Tabla_Macros, 128);
  const Bytes memorias = Imagen(s.Imagen_Memorias, TDatalogs_memos::Tam_Imagen_Memorias);
  const Bytes macros = Imagen(s.Imagen_Macros, 65533);
  struct Caso {
    Partes partes;
    Bytes esperado;
  } casos[] = {
      {Partes::Cabecera, cabecera},
      {Partes::Memorias, cabecera + tablas + memorias},
      {Partes::Memorias_Y_Macros, cabecera + tablas + memorias + macros},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(static_cast<int>(c.partes));
    Escribir_Fichero(Ruta, Bytes{1, 2, 3});
    ASSERT_EQ(datos.Guardar_MemosMacros(Ruta, 1, c.partes), 1);
    EXPECT_EQ(Leer_Fichero(Ruta), c.esperado);
  }
}
