#include "Zip.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <optional>
#include <random>

#include "Carpeta_Prueba.h"
#include "Fallos_Escritura.h"
#include "Zip_Crudo.h"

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
    // Read whole once, as every part copied is: the copy takes its bytes from the source again.
    origen.Leer("foto.jpeg");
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

// Packages written record by record as a crafted file is: a package is judged by what it truly
// holds before the archive library indexes it, and a part only by the bytes that are its own.
// Each refusal names the file and, where one is to blame, the part; some come only when the part
// is read, or copied (which reads it first), and then the copy leaves nothing.
TEST(Zip, UnPaqueteSeJuzgaPorLoQueGuardaDeVerdad) {
  const Limites_Zip limites{.por_parte = 1 << 20, .total = 4 << 20, .partes = 10};
  auto dos_partes = [](Zip_Crudo& z) {
    z.Anhadir(Parte_Cruda::Deflada("a.xml", "<a>" + std::string(300, 'a') + "</a>"));
    z.Anhadir(Parte_Cruda::Deflada("b.xml", "<b/>"));
  };
  // The data of "a.xml" run on over "b.xml".
  Zip_Crudo solapada;
  dos_partes(solapada);
  solapada[0].comprimido = solapada.Escrito() - solapada[0].cabecera - 35;
  solapada.Igualar_Cabecera(0);
  // Two entries of the directory name one local header.
  Zip_Crudo misma_cabecera;
  dos_partes(misma_cabecera);
  misma_cabecera[1] = misma_cabecera[0];
  misma_cabecera[1].nombre = "c.xml";
  // The data of the last part run on into the central directory.
  Zip_Crudo hasta_directorio;
  dos_partes(hasta_directorio);
  hasta_directorio[1].comprimido += 40;
  hasta_directorio.Igualar_Cabecera(1);
  // A local header past the end of the parts.
  Zip_Crudo sin_cabecera;
  dos_partes(sin_cabecera);
  sin_cabecera[1].cabecera += 1000;
  // Bytes after a deflate stream, counted in the part's packed size: no other part's.
  Zip_Crudo con_cola;
  dos_partes(con_cola);
  Parte_Cruda cola = Parte_Cruda::Deflada("cola.xml", "<cola/>");
  cola.datos += std::string(5000, 'x');
  cola.comprimido = cola.datos.size();
  con_cola.Anhadir(cola);
  // A stored part that states more bytes stored than it unpacks to.
  Zip_Crudo guardada_larga;
  dos_partes(guardada_larga);
  Parte_Cruda larga = Parte_Cruda::Guardada("guardada.bin", "12345678");
  larga.datos += "basura";
  larga.comprimido = larga.datos.size();
  guardada_larga.Anhadir(larga);
  // A packed size beyond what a part within the limits can take, and an unpacked one.
  Zip_Crudo comprimida_enorme;
  dos_partes(comprimida_enorme);
  comprimida_enorme[1].comprimido = 3 << 20;
  Zip_Crudo declarada_enorme;
  dos_partes(declarada_enorme);
  declarada_enorme[1].tamano = 2 << 20;
  // More parts than the limit, stated by the end record or by its zip64 record; a count stated
  // modulo 65536 under a directory far larger than that count's entries take; a directory that
  // holds more entries than its end record states.
  Zip_Crudo once;
  for (int i = 0; i < 11; ++i) once.Anhadir(Parte_Cruda::Guardada("p" + std::to_string(i), ""));
  Zip_Crudo treinta;
  for (int i = 0; i < 30; ++i) treinta.Anhadir(Parte_Cruda::Guardada("parte_numero_" + std::to_string(i), ""));
  // A second end record in the first one's comment, whose directory is a copy of the first's: the
  // package can be read in two ways.
  Zip_Crudo doble;
  dos_partes(doble);
  std::string dos_finales = doble.Bytes();
  {
    const std::string fin = dos_finales.substr(dos_finales.size() - 22);
    const uint32_t desde =
        uint8_t(fin[16]) | uint8_t(fin[17]) << 8 | uint8_t(fin[18]) << 16 | uint32_t(uint8_t(fin[19])) << 24;
    const std::string directorio = dos_finales.substr(desde, dos_finales.size() - 22 - desde);
    // The copy of the directory begins where the first record's comment does.
    std::string segundo = fin;
    const uint64_t desde_copia = dos_finales.size();
    for (int b = 0; b < 4; ++b) segundo[16 + b] = char((desde_copia >> (8 * b)) & 0xFF);
    const std::string comentario = directorio + segundo;
    dos_finales[dos_finales.size() - 2] = char(comentario.size() & 0xFF);
    dos_finales[dos_finales.size() - 1] = char(comentario.size() >> 8);
    dos_finales += comentario;
  }

  const struct {
    const char* caso;
    std::string bytes;
    const char* leida;  // the part read (and copied) after opening; nullptr: refused on opening
    Clase_Error clase;
    Causa_Rechazo causa;
    const char* parte;  // the part named; "" for the package as a whole
  } casos[] = {
      {"data that run on over the next part", solapada.Bytes(), nullptr, Clase_Error::Formato, Causa_Rechazo::Danado,
       "a.xml"},
      {"two entries of one local header", misma_cabecera.Bytes(), nullptr, Clase_Error::Formato, Causa_Rechazo::Danado,
       "a.xml"},
      {"data that run on into the directory", hasta_directorio.Bytes(), nullptr, Clase_Error::Formato,
       Causa_Rechazo::Danado, "b.xml"},
      {"a local header where there is none", sin_cabecera.Bytes(), nullptr, Clase_Error::Formato, Causa_Rechazo::Danado,
       "b.xml"},
      {"bytes after a deflate stream", con_cola.Bytes(), "cola.xml", Clase_Error::Formato, Causa_Rechazo::Danado,
       "cola.xml"},
      {"a stored part longer than it unpacks to", guardada_larga.Bytes(), nullptr, Clase_Error::Formato,
       Causa_Rechazo::Danado, "guardada.bin"},
      {"a packed size beyond the part's limit", comprimida_enorme.Bytes(), nullptr, Clase_Error::Limite,
       Causa_Rechazo::Demasiado_Grande, "b.xml"},
      {"an unpacked size beyond the part's limit", declarada_enorme.Bytes(), nullptr, Clase_Error::Limite,
       Causa_Rechazo::Demasiado_Grande, "b.xml"},
      {"more parts than the limit", once.Bytes(), nullptr, Clase_Error::Limite, Causa_Rechazo::Demasiadas_Partes, ""},
      {"more parts than the limit, by the zip64 record", once.Bytes({.zip64 = true}), nullptr, Clase_Error::Limite,
       Causa_Rechazo::Demasiadas_Partes, ""},
      {"a directory larger than the count stated takes", treinta.Bytes({.partes = 1}), nullptr, Clase_Error::Limite,
       Causa_Rechazo::Demasiadas_Partes, ""},
      {"a directory of more entries than the count stated", treinta.Bytes({.partes = 2}), nullptr, Clase_Error::Formato,
       Causa_Rechazo::Danado, ""},
      {"two end records", dos_finales, nullptr, Clase_Error::Formato, Causa_Rechazo::Danado, ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    for (const bool copiar : {false, true}) {
      if (copiar && !c.leida) continue;
      SCOPED_TRACE(copiar ? "copied" : "read");
      Carpeta_Prueba carpeta;
      carpeta.Escribir("paquete.zip", c.bytes);
      const std::string ruta = carpeta.Fichero("paquete.zip");
      try {
        Lector_Zip zip = Lector_Zip::De_Fichero(ruta, limites);
        ASSERT_TRUE(c.leida) << "opened";
        EXPECT_EQ(zip.Leer("a.xml"), "<a>" + std::string(300, 'a') + "</a>");
        if (copiar) {
          Escritor_Zip salida(carpeta.Fichero("copia.zip"));
          salida.Copiar(zip, "a.xml");
          salida.Copiar(zip, c.leida);
          salida.Cerrar();
        } else {
          zip.Leer(c.leida);
        }
        ADD_FAILURE() << "not refused";
      } catch (const Error_Ofimatica& e) {
        EXPECT_EQ(e.Clase(), c.clase) << e.what();
        EXPECT_EQ(e.Rechazo().causa, c.causa) << e.what();
        EXPECT_EQ(e.Rechazo().fichero, ruta) << e.what();
        EXPECT_EQ(e.Rechazo().parte, c.parte) << e.what();
      }
      EXPECT_EQ(carpeta.Numero_Ficheros(), 1u);
    }
  }
}

// What a zip writer makes is taken, however it ends: a part stored or deflated, an empty part
// stored as no bytes, a directory of no part, the zip64 end record.
TEST(Zip, LoQueEscribeUnEscritorDeZipSeLee) {
  Zip_Crudo z;
  z.Anhadir(Parte_Cruda::Deflada("a.xml", "<a>" + std::string(70000, 'a') + "</a>"));
  z.Anhadir(Parte_Cruda::Guardada("b.bin", Al_Azar(1000, 4)));
  z.Anhadir(Parte_Cruda::Deflada("vacia.xml", ""));
  Parte_Cruda sin_bytes = Parte_Cruda::Deflada("sin_bytes.xml", "");
  sin_bytes.datos.clear();
  sin_bytes.comprimido = 0;
  z.Anhadir(sin_bytes);
  const std::string esperado_a = "<a>" + std::string(70000, 'a') + "</a>";
  for (const bool zip64 : {false, true}) {
    SCOPED_TRACE(zip64 ? "zip64" : "zip");
    Lector_Zip zip = Lector_Zip::De_Memoria(z.Bytes({.zip64 = zip64}), "paquete");
    EXPECT_EQ(zip.Leer("a.xml"), esperado_a);
    EXPECT_EQ(zip.Leer("b.bin"), Al_Azar(1000, 4));
    EXPECT_EQ(zip.Leer("vacia.xml"), "");
    EXPECT_EQ(zip.Leer("sin_bytes.xml"), "");
  }
  EXPECT_TRUE(Lector_Zip::De_Memoria(Zip_Crudo().Bytes(), "vacio").Nombres().empty());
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
