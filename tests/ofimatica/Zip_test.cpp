#include "Zip.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "Carpeta_Prueba.h"

namespace {

Clase_Error Clase_De(const std::function<void()>& f) {
  try {
    f();
  } catch (const Error_Ofimatica& e) {
    return e.Clase();
  }
  ADD_FAILURE() << "no error";
  return Clase_Error::Inyectado;
}

TEST(Zip, LasPartesVuelvenEnSuOrdenYConSusBytes) {
  std::string binario("\0\x01\xff\x80zz", 6);
  std::vector<Parte_Zip> partes = {{"[Content_Types].xml", "<Types/>"},
                                   {"word/document.xml", std::string(100000, 'x')},
                                   {"media/a.bin", binario},
                                   {"vacia", ""}};
  std::string bytes = Empaquetar_Zip(partes);
  EXPECT_TRUE(Parece_Zip(bytes));
  Lector_Zip zip = Lector_Zip::De_Memoria(bytes, "prueba");
  ASSERT_EQ(zip.Nombres().size(), 4u);
  for (size_t i = 0; i < partes.size(); ++i) {
    SCOPED_TRACE(partes[i].nombre);
    EXPECT_EQ(zip.Nombres()[i], partes[i].nombre);
    EXPECT_TRUE(zip.Existe(partes[i].nombre));
    EXPECT_EQ(zip.Leer(partes[i].nombre), partes[i].bytes);
  }
  EXPECT_FALSE(zip.Existe("word/otra.xml"));
  EXPECT_EQ(Clase_De([&] { zip.Leer("word/otra.xml"); }), Clase_Error::Formato);
  EXPECT_LT(bytes.size(), 2000u);  // deflated
}

TEST(Zip, GuardarReemplazaEnteroOFallaSinDejarNada) {
  Carpeta_Prueba carpeta;
  std::string ruta = carpeta.Fichero("libro.xlsx");
  carpeta.Escribir("libro.xlsx", "viejo");
  Guardar_Zip(ruta, {{"a.xml", "<a/>"}});
  EXPECT_EQ(Lector_Zip::De_Fichero(ruta).Leer("a.xml"), "<a/>");
  EXPECT_EQ(carpeta.Numero_Ficheros(), 1u);

  try {
    Guardar_Zip(carpeta.Fichero("no/existe.xlsx"), {{"a.xml", "<a/>"}});
    FAIL();
  } catch (const Error_Ofimatica& e) {
    EXPECT_EQ(e.Clase(), Clase_Error::Fichero);
    EXPECT_NE(std::string(e.what()).find("no/existe.xlsx"), std::string::npos) << e.what();
  }
  EXPECT_EQ(carpeta.Numero_Ficheros(), 1u);
}

TEST(Zip, PaquetesHostilesOEstropeadosSeRechazan) {
  std::string bomba = Empaquetar_Zip({{"a.xml", "<a/>"}, {"grande.xml", std::string(3 << 20, '0')}});
  std::string muchas = Empaquetar_Zip({{"p1", std::string(600 << 10, '1')},
                                       {"p2", std::string(600 << 10, '2')},
                                       {"p3", std::string(600 << 10, '3')}});
  std::string bueno = Empaquetar_Zip({{"a.xml", std::string(5000, 'a')}});
  std::string cortado = bueno.substr(0, bueno.size() / 2);
  // A flipped byte inside the deflated data: the checksum no longer matches.
  std::string estropeado = Empaquetar_Zip({{"a.xml", "texto que se comprime con cuidado"}});
  estropeado[40] ^= 0x55;
  Limites_Zip pequenos{.por_parte = 1 << 20, .total = 1536 << 10, .partes = 10};
  std::vector<Parte_Zip> demasiadas;
  for (int i = 0; i < 11; ++i) demasiadas.push_back({"p" + std::to_string(i), "x"});
  std::string partes = Empaquetar_Zip(demasiadas);

  struct {
    const char* caso;
    std::string bytes;
    const char* parte;  // read after opening, or nullptr
    Clase_Error clase;
  } casos[] = {
      {"una parte por encima del limite", bomba, nullptr, Clase_Error::Limite},
      {"el total por encima del limite", muchas, nullptr, Clase_Error::Limite},
      {"demasiadas partes", partes, nullptr, Clase_Error::Limite},
      {"cortado a la mitad", cortado, nullptr, Clase_Error::Formato},
      {"no es un zip", "esto no es un paquete, solo texto", nullptr, Clase_Error::Formato},
      {"vacio", "", nullptr, Clase_Error::Formato},
      {"datos estropeados", estropeado, "a.xml", Clase_Error::Formato},
  };
  for (auto& c : casos) {
    SCOPED_TRACE(c.caso);
    EXPECT_EQ(Clase_De([&] {
                Lector_Zip zip = Lector_Zip::De_Memoria(c.bytes, "x", pequenos);
                if (c.parte) zip.Leer(c.parte);
              }),
              c.clase);
  }
}

TEST(Zip, UnFicheroQueNoSePuedeLeerDiceSuRuta) {
  try {
    Lector_Zip::De_Fichero("/no/existe/libro.xlsx");
    FAIL();
  } catch (const Error_Ofimatica& e) {
    EXPECT_EQ(e.Clase(), Clase_Error::Fichero);
    EXPECT_NE(std::string(e.what()).find("/no/existe/libro.xlsx"), std::string::npos);
  }
}

}  // namespace
