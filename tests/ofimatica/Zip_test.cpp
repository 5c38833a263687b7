#include "Zip.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <optional>
#include <random>

#include "Carpeta_Prueba.h"
#include "Fallos_Escritura.h"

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

// Bytes that do not deflate, as a photograph's.
std::string Al_Azar(size_t n, unsigned semilla) {
  std::mt19937 azar(semilla);
  std::string r(n, '\0');
  for (char& c : r) c = char(azar());
  return r;
}

// A package whose parts are packed by `metodo` (ZIP_CM_STORE, ZIP_CM_BZIP2), as other writers may
// leave them.
std::string Empaquetar_Con(const std::vector<Parte_Zip>& partes, zip_int32_t metodo) {
  zip_source_t* destino = zip_source_buffer_create(nullptr, 0, 0, nullptr);
  zip_t* zip = zip_open_from_source(destino, ZIP_TRUNCATE, nullptr);
  zip_source_keep(destino);
  for (const auto& p : partes) {
    const zip_int64_t i = zip_file_add(zip, p.nombre.c_str(), zip_source_buffer(zip, p.bytes.data(), p.bytes.size(), 0), 0);
    zip_set_file_compression(zip, zip_uint64_t(i), metodo, 0);
  }
  zip_close(zip);
  zip_stat_t st;
  zip_source_stat(destino, &st);
  std::string bytes(size_t(st.size), '\0');
  zip_source_open(destino);
  zip_source_read(destino, bytes.data(), bytes.size());
  zip_source_close(destino);
  zip_source_free(destino);
  return bytes;
}

// How each part of a package file is packed, in its order.
std::vector<zip_uint16_t> Metodos(const std::string& ruta) {
  zip_t* zip = zip_open(ruta.c_str(), ZIP_RDONLY, nullptr);
  std::vector<zip_uint16_t> r;
  for (zip_int64_t i = 0; zip && i < zip_get_num_entries(zip, 0); ++i) {
    zip_stat_t st;
    zip_stat_index(zip, zip_uint64_t(i), 0, &st);
    r.push_back(st.comp_method);
  }
  if (zip) zip_discard(zip);
  return r;
}

// A package made of parts of its own and of parts of open packages, deflated, stored, or packed
// otherwise: every part reads back whole, in the order given; a part deflated or stored goes in as
// it was, one packed otherwise is deflated.
TEST(Zip, UnaCopiaDeOtrosPaquetesVuelveEnteraYEnSuOrden) {
  Carpeta_Prueba carpeta;
  const std::vector<Parte_Zip> comprimidas = {{"[Content_Types].xml", "<Types/>"},
                                              {"word/document.xml", std::string(3 << 20, 'x') + "<fin/>"},
                                              {"word/media/foto.jpeg", Al_Azar(2 << 20, 1)}};
  const std::vector<Parte_Zip> guardadas = {{"word/media/otra.bin", Al_Azar(300 << 10, 2)},
                                            {"word/texto.xml", std::string(1 << 20, 't')}};
  const std::vector<Parte_Zip> bzip2 = {{"word/styles.xml", std::string(200 << 10, 's')}};
  carpeta.Escribir("deflado.docx", Empaquetar_Zip(comprimidas));
  carpeta.Escribir("guardado.docx", Empaquetar_Con(guardadas, ZIP_CM_STORE));
  carpeta.Escribir("bzip2.docx", Empaquetar_Con(bzip2, ZIP_CM_BZIP2));
  Lector_Zip deflado = Lector_Zip::De_Fichero(carpeta.Fichero("deflado.docx"));
  Lector_Zip guardado = Lector_Zip::De_Fichero(carpeta.Fichero("guardado.docx"));
  Lector_Zip otro = Lector_Zip::De_Fichero(carpeta.Fichero("bzip2.docx"));
  const std::string tipos = "<Types><Default/></Types>";
  const std::string destino = carpeta.Fichero("informe.docx");
  {
    Escritor_Zip salida(destino);
    salida.Anhadir("[Content_Types].xml", tipos);
    salida.Copiar(guardado, "word/texto.xml");
    salida.Copiar(deflado, "word/document.xml");
    salida.Copiar(otro, "word/styles.xml");
    salida.Copiar(deflado, "word/media/foto.jpeg");
    salida.Copiar(guardado, "word/media/otra.bin");
    try {
      salida.Copiar(deflado, "word/no_esta.xml");
      ADD_FAILURE() << "a part the package lacks was copied";
    } catch (const Error_Ofimatica& e) {
      EXPECT_EQ(e.Rechazo().causa, Causa_Rechazo::Falta_Parte) << e.what();
      EXPECT_EQ(e.Rechazo().parte, "word/no_esta.xml");
    }
    salida.Cerrar();
  }
  const std::vector<Parte_Zip> esperadas = {{"[Content_Types].xml", tipos}, guardadas[1], comprimidas[1], bzip2[0],
                                            comprimidas[2], guardadas[0]};
  Lector_Zip hecho = Lector_Zip::De_Fichero(destino);
  ASSERT_EQ(hecho.Nombres().size(), esperadas.size());
  for (size_t i = 0; i < esperadas.size(); ++i) {
    SCOPED_TRACE(esperadas[i].nombre);
    EXPECT_EQ(hecho.Nombres()[i], esperadas[i].nombre);
    EXPECT_EQ(hecho.Leer(esperadas[i].nombre), esperadas[i].bytes);
  }
  EXPECT_EQ(Metodos(destino), (std::vector<zip_uint16_t>{ZIP_CM_DEFLATE, ZIP_CM_STORE, ZIP_CM_DEFLATE, ZIP_CM_DEFLATE,
                                                         ZIP_CM_DEFLATE, ZIP_CM_STORE}));
  EXPECT_EQ(carpeta.Numero_Ficheros(), 4u);
}

// A package that cannot be written whole leaves the file it was to replace as it was, and no
// temporary beside it: a source that can no longer give its part, a disk that fills up.
TEST(Zip, UnaCopiaQueNoSeTerminaDejaElFicheroAnterior) {
  const struct {
    const char* caso;
    bool fuente_cortada;  // the source shrinks after it was opened
    size_t disco;         // the most a file may grow to; 0 for no limit
  } casos[] = {{"the source cut short after it was opened", true, 0}, {"the disk full", false, 64u << 10}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Carpeta_Prueba carpeta;
    const std::string fuente = carpeta.Fichero("plantilla.docx"), destino = carpeta.Fichero("informe.docx");
    carpeta.Escribir("plantilla.docx", Empaquetar_Zip({{"a.xml", "<a/>"}, {"foto.jpeg", Al_Azar(1 << 20, 3)}}));
    carpeta.Escribir("informe.docx", "el informe de ayer");
    Lector_Zip origen = Lector_Zip::De_Fichero(fuente);
    if (c.fuente_cortada) {
      ASSERT_EQ(truncate(fuente.c_str(), 4096), 0);
    }
    try {
      std::optional<Disco_Lleno> lleno;
      if (c.disco) lleno.emplace(c.disco);
      Escritor_Zip salida(destino);
      salida.Anhadir("b.xml", "<b/>");
      salida.Copiar(origen, "foto.jpeg");
      salida.Cerrar();
      ADD_FAILURE() << "the package was written";
    } catch (const Error_Ofimatica& e) {
      EXPECT_EQ(e.Clase(), Clase_Error::Fichero) << e.what();
      EXPECT_NE(std::string(e.what()).find(destino), std::string::npos) << e.what();
    }
    EXPECT_EQ(carpeta.Leer("informe.docx"), "el informe de ayer");
    EXPECT_EQ(carpeta.Numero_Ficheros(), 2u);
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
