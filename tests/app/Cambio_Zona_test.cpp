/*
 * Exercises the meter's region change, from its byte-level helpers to a full run through the main
 * window against the simulated meter. Poner_Zona_Configuracion rewrites four bytes at offset 53
 * and the check byte of a valid configuration block. Trama_Configuracion wraps the block in a 'PR'
 * frame. Invalid blocks are refused untouched. TVentana_Zona returns the chosen code in Tag.
 * CambiarZonaExecute asks for the region, writes the service's plans to bank 0x1E, writes the
 * block back with the new region, then restarts the meter.
 */
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "Configuracion_Medidor.h"
#include "Entorno_Planes.h"
#include "Planes_Online.h"
#include "Textos_Principal.h"
#include "Unit_zona.h"

namespace {

// A configuration block of length L: recognisable bytes, L in bytes 1 and 2, the check byte last.
Bytes Bloque_Prueba(int longitud) {
  // Every byte past the length also gets the i*7+3 pattern, so a write that strays beyond L shows
  // up as a changed byte.
  Bytes b(Tam_Configuracion, 0);
  for (size_t i = 0; i < b.size(); ++i) b[i] = uint8_t(i * 7 + 3);
  // The length is set before the check byte is computed, so the check covers it: for L=100,
  // b[1]=100, b[2]=0, and b[99] is the XOR of b[0] to b[98].
  b[1] = uint8_t(longitud & 0xFF);
  b[2] = uint8_t(longitud >> 8);
  // Only a length that fits the block gets a check byte; any other length keeps the pattern there,
  // as an invalid block should.
  if (longitud >= 2 && longitud <= Tam_Configuracion) {
    uint8_t x = 0;
    for (int i = 0; i <= longitud - 2; ++i) x ^= b[size_t(i)];
    b[size_t(longitud - 1)] = x;
  }
  return b;
}

// Precondition: b holds exactly Tam_Configuracion bytes, since the copy runs to b.end() into a
// fixed array.
void A_Bloque(const Bytes& b, Bloque_Configuracion& bloque) { std::copy(b.begin(), b.end(), bloque); }
Bytes De_Bloque(const Bloque_Configuracion& bloque) { return Bytes(bloque, bloque + Tam_Configuracion); }

// The block as the region change must write it back.
Bytes Bloque_Con_Zona(int longitud, const Bytes& zona) {
  Bytes b = Bloque_Prueba(longitud);
  // The region bytes sit at 53 to 56, inside the checked range, so the check byte is recomputed
  // after them. The result is cut to L bytes, because only those go into the frame.
  std::copy(zona.begin(), zona.end(), b.begin() + 53);
  uint8_t x = 0;
  for (int i = 0; i <= longitud - 2; ++i) x ^= b[size_t(i)];
  b[size_t(longitud - 1)] = x;
  b.resize(size_t(longitud));
  return b;
}

TEST(Bloque_Configuracion, CodigoDeZonaReescribeCuatroBytesYElControl) {
  struct Caso {
    int codigo;
    Bytes zona;
  } casos[] = {{34, {0x02, 0x01, 0xCC, 0x29}}, {30, {0x00, 0x01, 0x3E, 0x17}}};
  for (const Caso& c : casos) {
    Bloque_Configuracion bloque;
    A_Bloque(Bloque_Prueba(100), bloque);
    ASSERT_TRUE(Poner_Zona_Configuracion(bloque, c.codigo));
    Bytes esperado = Bloque_Con_Zona(100, c.zona);
    EXPECT_EQ(Bytes(bloque, bloque + 100), esperado) << c.codigo;
    const Bytes original = Bloque_Prueba(100);
    // Bytes past the block's length must survive the change.
    EXPECT_EQ(Bytes(bloque + 100, bloque + Tam_Configuracion),
              Bytes(original.begin() + 100, original.end()));
    const std::vector<uint8_t> trama = Trama_Configuracion(bloque);
    ASSERT_EQ(trama.size(), 107u);
    // Header of the frame: 0x02, then the length plus 5 (100 + 5 = 105), 'P', 'R' and three fixed
    // bytes, followed by the L block bytes. That gives 7 + 100 = 107.
    EXPECT_EQ(Bytes(trama.begin(), trama.begin() + 7), (Bytes{0x02, 105, 'P', 'R', 0x08, 0x02, 0x00}));
    EXPECT_EQ(Bytes(trama.begin() + 7, trama.end()), esperado);
  }
  // Another code leaves the region bytes and keeps a valid check byte.
  Bloque_Configuracion bloque;
  // Length 58 is the shortest accepted: bytes 53 to 56 plus the check byte after them need 58.
  // With code 31 the call still succeeds, yet the block comes back unchanged.
  A_Bloque(Bloque_Prueba(58), bloque);
  ASSERT_TRUE(Poner_Zona_Configuracion(bloque, 31));
  EXPECT_EQ(De_Bloque(bloque), Bloque_Prueba(58));
}

TEST(Bloque_Configuracion, UnBloqueInvalidoNoSeTocaNiDaTrama) {
  struct Caso {
    const char* nombre;
    Bytes bloque;
  };
  Bytes mal_control = Bloque_Prueba(100);
  // One flipped bit in the check byte at index L-1 = 99 is enough to make the block invalid.
  mal_control[99] ^= 1;
  // Lengths 57 and 250 fall just outside the accepted 58 to 249; all-zero and all-0xFF blocks give
  // lengths 0 and 0xFFFF.
  const Caso casos[] = {{"L 57", Bloque_Prueba(57)},
                        {"L 250", Bloque_Prueba(250)},
                        {"L 0 (erased or unread)", Bytes(Tam_Configuracion, 0)},
                        {"L 0xFFFF", Bytes(Tam_Configuracion, 0xFF)},
                        {"wrong check byte", mal_control}};
  for (const Caso& c : casos) {
    Bloque_Configuracion bloque;
    A_Bloque(c.bloque, bloque);
    EXPECT_FALSE(Configuracion_Valida(bloque)) << c.nombre;
    EXPECT_FALSE(Poner_Zona_Configuracion(bloque, 34)) << c.nombre;
    // A refused block must stay byte for byte as it was, and it gives no frame.
    EXPECT_EQ(De_Bloque(bloque), c.bloque) << c.nombre;
    EXPECT_TRUE(Trama_Configuracion(bloque).empty()) << c.nombre;
  }
  Bloque_Configuracion limite;
  A_Bloque(Bloque_Prueba(249), limite);
  EXPECT_TRUE(Configuracion_Valida(limite));
  // Upper bound: L=249 is still valid, and its frame is 7 + 249 = 256 bytes.
  EXPECT_EQ(Trama_Configuracion(limite).size(), 256u);
}

// ---- the region chooser ----

// Answers the chooser that the next modal run shows.
void Responder_Chooser(bool australia, bool aceptar) {
  // The zero-delay timer only fires once the dialog's modal loop is running, so this must be
  // called before the call that opens the chooser. When no modal widget is active, the global
  // Ventana_Zona is used instead.
  QTimer::singleShot(0, [=] {
    auto* z = qobject_cast<TVentana_Zona*>(QApplication::activeModalWidget());
    if (!z) z = Ventana_Zona;
    ASSERT_NE(z, nullptr);
    // Only the Australia button is ever set here; a Europe answer relies on whatever is already
    // checked. BitBtn1 accepts and BitBtn2 cancels.
    if (australia) z->RadioButton1->setChecked(true);
    (aceptar ? z->BitBtn1 : z->BitBtn2)->click();
  });
}

TEST(Ventana_Zona, EuropaPorDefectoYLaEleccionQueda) {
  TVentana_Zona zona;
  EXPECT_EQ(zona.windowTitle(), "Channel plan zones");
  EXPECT_EQ(zona.size(), QSize(279, 260));
  EXPECT_TRUE(zona.RadioButton2->isChecked());
  EXPECT_EQ(zona.RadioButton2->text(), "Europe");
  EXPECT_EQ(zona.RadioButton1->text(), "Australia/New Zeland");

  Responder_Chooser(false, true);
  EXPECT_TRUE(zona.Elegir());
  EXPECT_EQ(zona.Tag, 30);

  Responder_Chooser(true, true);
  EXPECT_TRUE(zona.Elegir());
  EXPECT_EQ(zona.Tag, 34);

  // Cancel keeps the Tag; the last choice is still checked.
  zona.Tag = 7;
  Responder_Chooser(false, false);
  EXPECT_FALSE(zona.Elegir());
  EXPECT_EQ(zona.Tag, 7);
  EXPECT_TRUE(zona.RadioButton1->isChecked());
}

// ---- the region change against the simulated meter ----

class Cambio_Zona : public Entorno_Planes {
 protected:
  static constexpr int L = 100;
  void SetUp() override {
    Entorno_Planes::SetUp();
    // The firmware is set before each test, and the meter starts with a valid 100-byte block.
    Version_Firmware = "1.30.00002";
    Poner_Bloque(Bloque_Prueba(L));
  }
  // Where the meter keeps the block written for 0x200.
  static constexpr uint16_t Bloque_En =
      Direccion_Configuracion + Medidor_Simulado::Desfase_Registro_Configuracion;
  // The block goes into the simulated meter's memory where the change will read it from.
  void Poner_Bloque(const Bytes& b) { Medidor->Poner_Memoria(Banco_Configuracion, Bloque_En, b); }
  std::vector<std::vector<uint8_t>> Tramas_Configuracion() const {
    std::vector<std::vector<uint8_t>> r;
    for (const auto& t : Medidor->Tramas())
      if (t.size() > 4 && t[0] == 0x02 && t[2] == 'P' && t[3] == 'R') r.push_back(t);
    return r;
  }
  static std::vector<uint8_t> Trama_Esperada(const Bytes& bloque) {
    // Same header as Trama_Configuracion: the length byte is the block size plus 5.
    std::vector<uint8_t> t = {0x02, uint8_t(bloque.size() + 5), 'P', 'R', 0x08, 0x02, 0x00};
    t.insert(t.end(), bloque.begin(), bloque.end());
    return t;
  }
};

TEST_F(Cambio_Zona, AAustraliaSubeLosPlanesYEscribeElBloqueConSuZona) {
  TVentanaPrincipal& v = Crear_Ventana();
  Responder_Chooser(true, true);

  v.CambiarZonaExecute();

  EXPECT_EQ(Mensajes(), std::vector<std::string>{"The plans have been updated"});
  EXPECT_EQ(Peticiones(), std::vector<std::string>{"funciones.DescargarVersion int:34"});
  // The downloaded plans are stored from the start of bank 0x1E with one end byte after them,
  // hence size()+1.
  EXPECT_EQ(Medidor->Memoria(0x1E, 0, Planes_Servicio["int:34"].size() + 1),
            Con_Fin(Planes_Servicio["int:34"]));
  const Bytes esperado = Bloque_Con_Zona(L, {0x02, 0x01, 0xCC, 0x29});
  const auto tramas = Tramas_Configuracion();
  ASSERT_EQ(tramas.size(), 1u);
  EXPECT_EQ(tramas[0], Trama_Esperada(esperado));
  EXPECT_EQ(Medidor->Memoria(Banco_Configuracion, Bloque_En, L), esperado);
  // The plans went first, the block after them, then the reset.
  const auto todas = Medidor->Tramas();
  // Each index keeps the last frame of its kind: the last commit, the block frame and the one-byte
  // 0x0F restart, so the order checks compare the final steps.
  size_t fin = 0, bloque = 0, reinicio = 0;
  for (size_t i = 0; i < todas.size(); ++i) {
    if (todas[i][0] == Byte_Fin) fin = i;
    if (todas[i] == tramas[0]) bloque = i;
    if (todas[i] == std::vector<uint8_t>{0x0F}) reinicio = i;
  }
  EXPECT_LT(fin, bloque);
  EXPECT_LT(bloque, reinicio);
  EXPECT_EQ(Medidor->Reinicios(), 1);
  // Zona_Medidor is unchanged by the change.
  EXPECT_EQ(Zona_Medidor, 0) << "the change reads no plans: the last read region stays";
  Esperar_Interfaz_Habilitada(v);
}

// The block the change writes back is the block it read, byte for byte, but for the region bytes
// and the check byte: a second change reads what the first one wrote and sends it back again
// with the other region.
TEST_F(Cambio_Zona, ElBloqueVuelveComoSeLeyoSalvoLaZona) {
  TVentanaPrincipal& v = Crear_Ventana();
  Responder_Chooser(true, true);
  v.CambiarZonaExecute();
  ASSERT_EQ(Mensajes(), std::vector<std::string>{"The plans have been updated"});
  Guion.Limpiar();
  Medidor->Borrar_Tramas();
  ASSERT_NE(Ventana_Zona, nullptr);
  // Responder_Chooser never checks Europe itself, and the chooser keeps Australia from the first
  // change, so Europe is set by hand here.
  Ventana_Zona->RadioButton2->setChecked(true);  // Europe
  Responder_Chooser(false, true);
  v.CambiarZonaExecute();
  EXPECT_EQ(Mensajes(), std::vector<std::string>{"The plans have been updated"});
  const Bytes europa = Bloque_Con_Zona(L, {0x00, 0x01, 0x3E, 0x17});
  const auto tramas = Tramas_Configuracion();
  ASSERT_EQ(tramas.size(), 1u);
  EXPECT_EQ(tramas[0], Trama_Esperada(europa));
  Bytes guardado = Bloque_Prueba(L);
  // The meter's memory keeps the pattern past L, since only the first L bytes were sent; the first
  // L now carry the Europe region.
  std::copy(europa.begin(), europa.end(), guardado.begin());
  EXPECT_EQ(Medidor->Memoria(Banco_Configuracion, Bloque_En, Tam_Configuracion), guardado);
  Esperar_Interfaz_Habilitada(v);
}

TEST_F(Cambio_Zona, SinConfirmacionCincoTramasYElAvisoDeFallo) {
  TVentanaPrincipal& v = Crear_Ventana();
  const size_t bytes_planes = Planes_Servicio["int:34"].size() + 1;
  // The plan blocks and their commit are acknowledged; the block never is.
  Medidor->Poner_Fallo(Fallo::Sin_Ack, 0, int((bytes_planes + 127) / 128 + 1));
  Responder_Chooser(true, true);
  const int64_t inicio = Milisegundos_Ahora();

  v.CambiarZonaExecute();

  // Each try waited its full second and its pause, then the final pause (program clock).
  EXPECT_GE(Milisegundos_Ahora() - inicio, 5 * (1000 + 500) + 1000);
  const Bytes esperado = Bloque_Con_Zona(L, {0x02, 0x01, 0xCC, 0x29});
  const auto tramas = Tramas_Configuracion();
  ASSERT_EQ(tramas.size(), 5u);
  for (const auto& t : tramas) EXPECT_EQ(t, Trama_Esperada(esperado));
  EXPECT_EQ(Mensajes(), std::vector<std::string>{"Error in channels update"});
  EXPECT_EQ(Medidor->Reinicios(), 1) << "the new plans are in: the meter restarts with them";
  Esperar_Interfaz_Habilitada(v);
}

TEST_F(Cambio_Zona, UnBloqueInvalidoNuncaSeEscribeNiLosPlanes) {
  Bytes mal_control = Bloque_Prueba(L);
  mal_control[L - 1] ^= 0x40;
  struct Caso {
    const char* nombre;
    Bytes bloque;
    bool silenciar;
  } casos[] = {{"wrong check byte", mal_control, false},
               {"length 0", Bytes(Tam_Configuracion, 0), false},
               {"length 250", Bloque_Prueba(250), false},
               {"unreadable bank", Bloque_Prueba(L), true}};
  TVentanaPrincipal& v = Crear_Ventana();
  for (const Caso& c : casos) {
    Guion.Limpiar();
    Medidor->Borrar_Tramas();
    Poner_Bloque(c.bloque);
    // -1 clears the silencing left by an earlier case, so only the "unreadable bank" case has a
    // silent bank.
    Medidor->Silenciar_Banco(c.silenciar ? Banco_Configuracion : -1);
    Responder_Chooser(true, true);
    v.CambiarZonaExecute();
    EXPECT_EQ(Mensajes(), std::vector<std::string>{"Error in channels update"}) << c.nombre;
    // For every invalid block, neither the block nor the plan blocks are sent.
    EXPECT_TRUE(Tramas_Configuracion().empty()) << c.nombre;
    EXPECT_EQ(Contar(Medidor->Tramas(), Byte_Bloque), 0u) << c.nombre;
    EXPECT_EQ(Medidor->Memoria(Banco_Configuracion, Bloque_En, Tam_Configuracion),
              c.bloque)
        << c.nombre;
  }
  // The service is never asked for plans when the block is bad, so the plans are checked after the
  // block is read.
  EXPECT_TRUE(Peer.Llamadas.empty());
  EXPECT_EQ(Medidor->Reinicios(), 0);
  Esperar_Interfaz_Habilitada(v);
}

TEST_F(Cambio_Zona, RegionNorteamericanaRechazadaYCancelarNoToca) {
  TVentanaPrincipal& v = Crear_Ventana();
  Responder_Chooser(false, false);
  v.CambiarZonaExecute();
  EXPECT_TRUE(Guion.Llamadas().empty());
  // Cancel stops everything before the meter is contacted: no frames at all.
  EXPECT_TRUE(Medidor->Tramas().empty());

  // A stored region of 2 makes the Europe choice refused, with no plan request and nothing
  // written.
  Zona_Medidor = 2;
  Responder_Chooser(false, true);  // Europe, code 30
  v.CambiarZonaExecute();
  EXPECT_EQ(Mensajes(), std::vector<std::string>{"This option is not available for your region"});
  EXPECT_TRUE(Tramas_Configuracion().empty());
  EXPECT_EQ(Contar(Medidor->Tramas(), Byte_Bloque), 0u);
  EXPECT_TRUE(Peer.Llamadas.empty());
  Esperar_Interfaz_Habilitada(v);
}

}  // namespace
