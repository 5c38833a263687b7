// The certification mode's Fenitel-Digital files and word-processor report, run from the data-log
// window's actions as a user runs them at the guide's end: their dialogs and messages, the files
// they leave, a refused or impossible target, the report progress window, and a failure at every
// call of the document layer.
#include <QImage>
#include <QProgressBar>
#include <QUrl>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>

#include "Constructor_Docx.h"
#include "Coste_Lectura.h"
#include "Entorno_DataLogs.h"
#include "Fichero_Fenitel.h"
#include "Imagenes_Prueba.h"
#include "Unit_ict.h"
#include "Unit_word_progress.h"
#include "Word.h"
#include "Zip.h"
#include "Zip_Crudo.h"

using namespace prueba_datalogs;

namespace {

const std::string TV = "Televisi\xF3n Anal\xF3gica";
const std::string Terminada = "Finalizada la exportaci\xF3n a XML";
const std::string Error_Informe = "Se ha producido un error en la generaci\xF3n del informe Word\xAE";
const std::string Generado = "Se ha generado el informe en Word\xAE";
const std::string Ya_Existe = "Ya existe un archivo con ese nombre.\n\xBF" "Desea sustituirlo?";

bool Existe(const std::string& ruta) { return std::filesystem::exists(ruta); }

// Line n of a message, from 0.
std::string Linea(const std::string& texto, size_t n) {
  std::istringstream s(texto);
  std::string linea;
  for (size_t i = 0; i <= n && std::getline(s, linea); ++i) {
  }
  return linea;
}

}  // namespace

class Exportar_Certificacion : public Prueba_DataLogs {
 protected:
  void SetUp() override {
    Prueba_DataLogs::SetUp();
    // The program's folder holds the report templates.
    for (const auto& e : std::filesystem::directory_iterator(QUELTO_CARPETA_PLANTILLAS))
      if (e.path().filename().string().rfind("Plantilla_", 0) == 0)
        std::filesystem::copy_file(e.path(), Carpeta + e.path().filename().string());
    Progreso_Informe = std::make_unique<TVentanaInforme>();

    ASSERT_NO_FATAL_FAILURE(Abrir_Log_ICT());
    // The guide's end, as its steps leave the lists of an ICT installation of one branch.
    Datos_Certificacion& d = V->Datos_ICT;
    d.Hecho_Entrada = d.Hecho_Salida = d.Hecho_FI = d.Hecho_Mejor = d.Hecho_Peor = true;
    d.Lista_Amplis = {{TV, "E5 ", "175.25", "Nivel", "70.0", "90.0"},
                      {" ", "E5 ", "180.75", "V/A", "12.0", "11.5"},
                      {"Digital", "C21 ", "474.00", "Potencia", "55.2", "75.3"},
                      {" ", "A&B ", "482.00", "Potencia", "56.0", "76.0"}};
    d.Lista_NivelTomasTerrestre = {{TV, "E5 ", "175.25", "Nivel", "65.0", "60.0"},
                                   {" ", "E5 ", "180.75", "V/A", "12.1", "11.9"},
                                   {"Digital", "C21 ", "474.00", "Potencia", "50.1", "45.7"},
                                   {" ", "A&B ", "482.00", "Potencia", "51.0", "46.0"}};
    d.Lista_BERTomasTerrestre = {{"474.00", "<1.0E-8"}, {"482.00", "2.0E-6"}};
    d.Lista_NivelSatelite = {{"1200.00", "60.0", "55.0", "50.0"}};
    Guion.Limpiar();
  }
  void TearDown() override {
    Progreso_Informe.reset();
    Prueba_DataLogs::TearDown();
  }

  // The action as the guide's end enables it.
  void Ejecutar(QAction* accion) {
    accion->setEnabled(true);
    accion->trigger();
  }
  std::vector<std::string> Mensajes() const {
    std::vector<std::string> m;
    for (const Llamada_Dialogo& l : Guion.Llamadas())
      if (l.tipo == Tipo_Dialogo::Mensaje || l.tipo == Tipo_Dialogo::Caja_Mensaje) m.push_back(l.texto);
    return m;
  }
  std::string Esperado(void (*escribir)(const Datos_Certificacion&, std::ostream&)) const {
    std::ostringstream s;
    escribir(V->Datos_ICT, s);
    return s.str();
  }

  std::unique_ptr<TVentanaInforme> Progreso_Informe;
};

TEST_F(Exportar_Certificacion, LosDosFicherosFenitelConSusDialogos) {
  const std::string terrestre = Carpeta + "terrestre.xml", satelite = Carpeta + "fi.xml";
  Guion.Responder_Fichero(terrestre);
  Guion.Responder_Fichero(satelite);
  Ejecutar(V->ExportarFenitel);
  const auto& l = Guion.Llamadas();
  ASSERT_EQ(l.size(), 5u);
  EXPECT_EQ(l[0].tipo, Tipo_Dialogo::Caja_Mensaje);
  EXPECT_EQ(l[0].texto, "Por favor introduzca el nombre\ndel fichero xml correspondiente a banda terrestre");
  EXPECT_EQ(l[0].titulo, "Informaci\xF3n");
  EXPECT_EQ(l[0].botones, Botones_Dialogo::Aceptar);
  EXPECT_EQ(l[0].icono, Icono_Dialogo::Informacion);
  EXPECT_EQ(l[1].tipo, Tipo_Dialogo::Guardar_Fichero);
  EXPECT_EQ(l[1].fichero.titulo, "Nombre del fichero xml correspondiente a la banda terrestre");
  EXPECT_EQ(l[1].fichero.filtro, "Archivo XML|*.xml");
  EXPECT_EQ(l[1].fichero.extension_defecto, "xml");
  EXPECT_EQ(l[2].texto, "Por favor introduzca el nombre\ndel fichero xml correspondiente a banda sat\xE9lite");
  EXPECT_EQ(l[3].fichero.titulo, "Nombre del fichero xml correspondiente a la banda sat\xE9lite");
  EXPECT_EQ(l[4].tipo, Tipo_Dialogo::Mensaje);
  EXPECT_EQ(l[4].texto, Terminada);
  EXPECT_EQ(Leer(terrestre), Esperado(Escribe_Fenitel_Terrestre));
  EXPECT_EQ(Leer(satelite), Esperado(Escribe_Fenitel_Satelite));
  EXPECT_NE(Leer(terrestre).find("<CANAL>A&amp;B </CANAL>"), std::string::npos);
  EXPECT_NE(Leer(satelite).find("<SENALESUSUARIOB>"), std::string::npos);
}

TEST_F(Exportar_Certificacion, FenitelSustituirCancelarYNoPoderGuardar) {
  const std::string terrestre = Carpeta + "t.xml";
  Escribir(terrestre, "viejo");
  struct Caso {
    const char* nombre;
    std::vector<std::string> rutas;           // the file dialogs' answers ("" cancels)
    std::vector<Respuesta_Dialogo> respuestas;  // the overwrite questions'
    std::vector<std::string> mensajes;
    bool escrito;                             // the terrestrial file replaced
  } casos[] = {
      {"cancelled at once", {""}, {}, {"Por favor introduzca el nombre\ndel fichero xml correspondiente a banda terrestre"}, false},
      {"No, then another name cancelled",
       {terrestre, ""},
       {Respuesta_Dialogo::No},
       {"Por favor introduzca el nombre\ndel fichero xml correspondiente a banda terrestre", Ya_Existe,
        "Por favor introduzca el nombre\ndel fichero xml correspondiente a banda terrestre"},
       false},
      {"Yes, satellite cancelled",
       {terrestre, ""},
       {Respuesta_Dialogo::Si},
       {"Por favor introduzca el nombre\ndel fichero xml correspondiente a banda terrestre", Ya_Existe,
        "Por favor introduzca el nombre\ndel fichero xml correspondiente a banda sat\xE9lite", Terminada},
       true},
      {"a folder that is not there",
       {Carpeta + "no/t.xml"},
       {},
       {"Por favor introduzca el nombre\ndel fichero xml correspondiente a banda terrestre",
        "No se ha podido guardar el archivo\n" + Carpeta + "no/t.xml"},
       false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Guion.Limpiar();
    for (const std::string& r : c.rutas) Guion.Responder_Fichero(r);
    for (Respuesta_Dialogo r : c.respuestas) Guion.Responder(r);
    Ejecutar(V->ExportarFenitel);
    EXPECT_EQ(Mensajes(), c.mensajes);
    EXPECT_EQ(Guion.Respuestas_Pendientes(), 0u);
    EXPECT_EQ(Leer(terrestre), c.escrito ? Esperado(Escribe_Fenitel_Terrestre) : "viejo");
    Escribir(terrestre, "viejo");
  }
  EXPECT_FALSE(Existe(Carpeta + "no"));
}

TEST_F(Exportar_Certificacion, ElInformeWordDeLaInstalacion) {
  const std::string destino = Carpeta + "Informe.docx";
  Guion.Responder_Fichero(destino);
  Ejecutar(V->ExportarWord);
  const auto& l = Guion.Llamadas();
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[0].tipo, Tipo_Dialogo::Guardar_Fichero);
  EXPECT_EQ(l[0].fichero.filtro, "Documento Word (*.docx)|*.docx");
  EXPECT_EQ(l[0].fichero.extension_defecto, "docx");
  EXPECT_EQ(l[1].tipo, Tipo_Dialogo::Mensaje);
  EXPECT_EQ(l[1].texto, Generado);
  EXPECT_EQ(l[2].tipo, Tipo_Dialogo::Abrir_URL);
  EXPECT_EQ(l[2].texto, QUrl::fromLocalFile(QString::fromStdString(destino)).toString(QUrl::FullyEncoded).toStdString());
  EXPECT_TRUE(Progreso_Informe->isHidden());
  EXPECT_EQ(Progreso_Informe->windowTitle(), A_Pantalla("Generando informe Word\xAE..."));
  EXPECT_EQ(Progreso_Informe->BarraProgreso->maximum(), 12);
  EXPECT_GT(Progreso_Informe->BarraProgreso->value(), 0);
  // The ICT template of one branch without satellite, filled from the lists.
  const Word::Documento informe = Word::Abrir(destino);
  EXPECT_EQ(informe.Numero_Tablas(), 4);
  EXPECT_EQ(informe.Tabla(1).Fila(2).Texto_Celda(1), QString::fromUtf8("Televisión Analógica"));
  EXPECT_EQ(informe.Tabla(1).Fila(5).Texto_Celda(2), "A&B ");
  EXPECT_EQ(informe.Tabla(2).Fila(5).Texto_Celda(5), "51.0");
  EXPECT_EQ(informe.Tabla(4).Fila(3).Texto_Celda(2), "2.0E-6");
}

TEST_F(Exportar_Certificacion, UnInformeQueYaExisteOEstaAbierto) {
  const std::string destino = Carpeta + "Informe.docx";
  struct Caso {
    const char* nombre;
    const char* marca;  // a file beside the target that says a word processor has it open
    Respuesta_Dialogo respuesta;
    std::string mensaje;
    bool sustituido;
  } casos[] = {
      {"No", nullptr, Respuesta_Dialogo::No, Ya_Existe, false},
      {"Yes", nullptr, Respuesta_Dialogo::Si, Ya_Existe, true},
      {"open in an office suite", ".~lock.Informe.docx#", Respuesta_Dialogo::Si,
       "No se puede dar a un archivo el nombre de un archivo ya abierto.\nPor favor, introduzca otro nombre", false},
      {"open in a word processor", "~$forme.docx", Respuesta_Dialogo::Si,
       "No se puede dar a un archivo el nombre de un archivo ya abierto.\nPor favor, introduzca otro nombre", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Escribir(destino, "viejo");
    if (c.marca) Escribir(Carpeta + c.marca, "");
    Guion.Limpiar();
    Guion.Responder_Fichero(destino);
    Guion.Responder(c.respuesta);
    Ejecutar(V->ExportarWord);
    ASSERT_GE(Guion.Llamadas().size(), 2u);
    const Llamada_Dialogo& q = Guion.Llamadas()[1];
    EXPECT_EQ(q.texto, c.mensaje);
    EXPECT_EQ(q.titulo, "Aviso");
    EXPECT_EQ(q.icono, Icono_Dialogo::Informacion);
    EXPECT_EQ(q.botones, c.marca ? Botones_Dialogo::Si_No_Cancelar : Botones_Dialogo::Si_No);
    EXPECT_EQ(Guion.Llamadas().size(), c.sustituido ? 4u : 2u);
    EXPECT_EQ(Leer(destino) != "viejo", c.sustituido);
    if (c.marca) std::filesystem::remove(Carpeta + c.marca);
  }
}

TEST_F(Exportar_Certificacion, UnFalloEnCualquierLlamadaDelDocumento) {
  const std::string destino = Carpeta + "Informe.docx";
  // A clean run counts the layer's calls.
  Inyector_Fallos limpio;
  Diario_Llamadas diario;
  {
    Word::Parametros_Instalados p({&diario, &limpio});
    Guion.Responder_Fichero(destino);
    Ejecutar(V->ExportarWord);
  }
  ASSERT_GT(limpio.Llamadas(), 20);
  ASSERT_EQ(diario.Llamadas().size(), size_t(limpio.Llamadas()));
  for (int k = 1; k <= limpio.Llamadas(); ++k) {
    const Llamada& llamada = diario.Llamadas()[size_t(k - 1)];
    SCOPED_TRACE("call " + std::to_string(k) + ": " + Texto_Llamada(llamada));
    std::filesystem::remove(destino);
    Inyector_Fallos fallo;
    fallo.Fallar_En_Llamada(k);
    Word::Parametros_Instalados p({nullptr, &fallo});
    Guion.Limpiar();
    Guion.Responder_Fichero(destino);
    Ejecutar(V->ExportarWord);
    ASSERT_TRUE(fallo.Disparado());
    EXPECT_TRUE(Progreso_Informe->isHidden());
    // The first row's BER falls back to a blank when its replacement fails; the report goes on.
    if (llamada.miembro == "Reemplazar" && llamada.argumentos.at(0) == "\"{BER}\"") {
      EXPECT_EQ(Mensajes(), std::vector<std::string>{Generado});
      ASSERT_TRUE(Existe(destino));
      EXPECT_EQ(Word::Abrir(destino).Tabla(4).Fila(2).Texto_Celda(2), " ");
      continue;
    }
    EXPECT_EQ(Mensajes(), std::vector<std::string>{Error_Informe});
    EXPECT_FALSE(Existe(destino));
  }
  // A target that was there keeps what it held.
  Escribir(destino, "viejo");
  Inyector_Fallos fallo;
  fallo.Fallar_En_Miembro("Guardar", 1);
  Word::Parametros_Instalados p({nullptr, &fallo});
  Guion.Limpiar();
  Guion.Responder_Fichero(destino);
  Guion.Responder(Respuesta_Dialogo::Si);
  Ejecutar(V->ExportarWord);
  EXPECT_EQ(Mensajes(), (std::vector<std::string>{Ya_Existe, Error_Informe}));
  EXPECT_EQ(Leer(destino), "viejo");
}

TEST_F(Exportar_Certificacion, UnFicheroQueFaltaOQueNoSeLeeSeNombra) {
  // The report of an ICT installation of one branch without satellite uses this template.
  const std::string plantilla = Carpeta + "Plantilla_ICT_Ter.docx", destino = Carpeta + "Informe.docx";
  struct Caso {
    const char* nombre;
    std::function<void()> preparar;
    std::string fichero;  // named under the message
  } casos[] = {
      {"template missing", [&] { std::filesystem::remove(plantilla); }, plantilla},
      {"template damaged", [&] { Escribir(plantilla, "no es un documento"); }, plantilla},
  };
  const std::string copia = Leer(plantilla);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Escribir(plantilla, copia);
    Fichero_Logo.clear();
    c.preparar();
    Guion.Limpiar();
    Guion.Responder_Fichero(destino);
    Ejecutar(V->ExportarWord);
    // A template missing from the data folder is looked for in the program's own folder, and the
    // message names where it was last looked for: only its name is the same.
    const auto mensajes = Mensajes();
    ASSERT_EQ(mensajes.size(), 1u);
    const std::string nombre = c.fichero.substr(c.fichero.rfind('/'));
    EXPECT_EQ(mensajes[0].rfind(Error_Informe + "\n", 0), 0u) << mensajes[0];
    // The file on the second line (a template's cause follows it).
    const std::string linea = Linea(mensajes[0], 1);
    EXPECT_TRUE(linea.size() >= nombre.size() && linea.compare(linea.size() - nombre.size(), nombre.size(), nombre) == 0)
        << mensajes[0];
    EXPECT_TRUE(Progreso_Informe->isHidden());
    EXPECT_FALSE(Existe(destino));
  }
  Fichero_Logo.clear();
}

// A logo the program will not take (a FIFO or a device in its place, a camera's picture far over
// 10 MB, a file that is no picture) leaves the report without a picture in its footer, never
// without the report: one short notice in the user's words, then the report as always. A logo it
// takes goes into the footer.
TEST_F(Exportar_Certificacion, UnLogoQueNoSeTomaQuedaFueraDelInformeConUnAviso) {
  const std::string destino = Carpeta + "Informe.docx";
  std::vector<Fichero_Trampa> casos = Ficheros_Trampa(Carpeta, "ArchivoLOGO.JPG");
  const std::string foto = Carpeta + "foto_ArchivoLOGO.JPG";
  ASSERT_TRUE(Crear_Fichero_Disperso(foto, 19'700'000));
  casos.push_back({"a picture of 19.7 MB", foto, EFBIG});
  Escribir(Carpeta + "texto_ArchivoLOGO.JPG", "no es una imagen");
  casos.push_back({"no picture", Carpeta + "texto_ArchivoLOGO.JPG", 0});
  QImage imagen(40, 20, QImage::Format_RGB32);
  imagen.fill(Qt::red);
  ASSERT_TRUE(imagen.save(QString::fromStdString(Carpeta + "ArchivoLOGO.JPG"), "JPG"));
  casos.push_back({"a logo it takes", Carpeta + "ArchivoLOGO.JPG", -1});
  auto imagenes_pie = [](const std::string& informe) {
    int n = 0;
    const Lector_Zip zip = Lector_Zip::De_Fichero(informe, {});
    for (const std::string& parte : zip.Nombres())
      n += parte.rfind("word/media/logotipo", 0) == 0;
    return n;
  };
  for (const Fichero_Trampa& c : casos) {
    SCOPED_TRACE(c.caso);
    ASSERT_FALSE(c.ruta.empty());
    std::filesystem::remove(destino);
    Fichero_Logo = c.ruta;
    Guion.Limpiar();
    Guion.Responder_Fichero(destino);
    Ejecutar(V->ExportarWord);
    const std::vector<std::string> mensajes = Mensajes();
    const bool tomado = c.error < 0;
    ASSERT_EQ(mensajes.size(), tomado ? 1u : 2u);
    if (!tomado) {
      EXPECT_EQ(mensajes[0].rfind("The logo has been left out.\nThe file " + c.ruta + " ", 0), 0u) << mensajes[0];
      EXPECT_EQ(std::count(mensajes[0].begin(), mensajes[0].end(), '\n'), 2) << mensajes[0];
    }
    EXPECT_EQ(mensajes.back(), Generado);
    ASSERT_TRUE(Existe(destino));
    EXPECT_EQ(imagenes_pie(destino), tomado ? 1 : 0);
    EXPECT_EQ(Word::Abrir(destino).Tabla(2).Fila(5).Texto_Celda(5), "51.0");
  }
  Fichero_Logo.clear();
}

// The logos users have, in the certification report: a camera's photograph goes into the footer
// reduced to the footer's place; one left out (a header claiming more pixels than are ever
// decoded, a file too large) leaves the report without it, with one notice that says why. The
// report is made either way.
TEST_F(Exportar_Certificacion, LosLogosDeLosUsuariosEnElInforme) {
  const std::string destino = Carpeta + "Informe.docx";
  for (const Logo_Usuario& logo : Logos_Usuario()) {
    SCOPED_TRACE(logo.caso);
    std::filesystem::remove(destino);
    Fichero_Logo = Carpeta + "ArchivoLOGO.JPG";
    ASSERT_TRUE(logo.escribir(Fichero_Logo));
    Guion.Limpiar();
    Guion.Responder_Fichero(destino);
    Ejecutar(V->ExportarWord);
    const std::vector<std::string> mensajes = Mensajes();
    const bool tomado = logo.motivo.empty();
    if (tomado)
      EXPECT_EQ(mensajes, std::vector<std::string>{Generado});
    else
      EXPECT_EQ(mensajes, (std::vector<std::string>{Aviso_Logo_Prueba(Fichero_Logo, logo.motivo), Generado}));
    ASSERT_TRUE(Existe(destino));
    Lector_Zip zip = Lector_Zip::De_Fichero(destino, {});
    std::vector<std::string> pie;
    for (const std::string& parte : zip.Nombres())
      if (parte.rfind("word/media/logotipo", 0) == 0) pie.push_back(parte);
    ASSERT_EQ(pie.size(), tomado ? 1u : 0u);
    if (tomado) {
      QImage puesta;
      const std::string bytes = zip.Leer(pie[0]);
      ASSERT_TRUE(puesta.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), qsizetype(bytes.size())));
      EXPECT_LE(puesta.width(), 400);  // 90 points at 300 dots per inch, and a little
    }
  }
  Fichero_Logo.clear();
}

// A template refused for what it holds or lacks is named with its part and cause in the user's
// language alone, whichever part it was and whether the report reads it or not: on opening (every
// XML part, a footer only its relationship says is XML among them), for a measurement's
// placeholder, for a table.
TEST_F(Exportar_Certificacion, UnaPlantillaRechazadaSeNombraConSuParteYSuCausa) {
  const std::string plantilla = Carpeta + "Plantilla_ICT_Ter.docx", destino = Carpeta + "Informe.docx";
  const std::string logo = Carpeta + "logo.png";
  ASSERT_TRUE(QImage(QSize(30, 20), QImage::Format_RGB32).save(QString::fromStdString(logo), "PNG"));
  const std::string original = Leer(plantilla);
  // The program's own language file.
  Fichero_Idioma = std::string(QUELTO_CARPETA_PLANTILLAS) + "Idioma.ini";
  const std::string w = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";
  const std::string cabecera_rota = "<w:hdr " + w + ">\n<w:p><w:r><w:t>{Linea1}</w:t></w:r>\n</w:hdr>";
  const std::string pie_roto = "<w:ftr " + w + ">\n<w:p>\n</w:ftr>";
  const std::string documento = Lector_Zip::De_Memoria(original, "plantilla").Leer("word/document.xml");
  const std::string pie = Lector_Zip::De_Memoria(original, "plantilla").Leer("word/footer1.xml");
  // The template's parts and empty ones after them, 10,001 in all: one more than a template may have.
  Zip_Crudo muchas;
  {
    Lector_Zip zip = Lector_Zip::De_Memoria(original, "plantilla");
    for (const std::string& nombre : zip.Nombres()) muchas.Anhadir(Parte_Cruda::Deflada(nombre, zip.Leer(nombre)));
    while (muchas.Partes() < 10'001) muchas.Anhadir(Parte_Cruda::Guardada("vacia/" + std::to_string(muchas.Partes()), ""));
  }
  const std::string gemelo = Con_Parte_Delante(Con_Pie_Movido(original, "word/footer1.ftr", pie_roto),
                                               "word/footer1.ftr", "word/Footer1.ftr", pie);
  struct Caso {
    const char* nombre;
    const char* idioma;
    std::string paquete;
    bool con_logo;       // the company's logo, which the report puts into the page footer
    std::string motivo;  // the line under the file
  } casos[] = {
      {"the document part, not well-formed", "es",
       Con_Parte(original, "word/document.xml",
                 "<?xml version=\"1.0\"?>\n<w:document " + w + ">\n<w:body>\n<w:p>\n</w:body>\n</w:document>"),
       false, "La parte word/document.xml de la plantilla no es XML bien formado (l\xEDnea 5)."},
      {"the page header, not well-formed", "es", Con_Parte(original, "word/header1.xml", cabecera_rota), false,
       "La parte word/header1.xml de la plantilla no es XML bien formado (l\xEDnea 3)."},
      {"the page header, in English", "en", Con_Parte(original, "word/header1.xml", cabecera_rota), false,
       "The part word/header1.xml of the template is not well-formed XML (line 3)."},
      {"the page footer with a document type, with a logo to put in it", "es",
       Con_Parte(original, "word/footer1.xml", "<!DOCTYPE w:ftr>\n<w:ftr " + w + "/>"), true,
       "La parte word/footer1.xml de la plantilla declara un tipo de documento (DTD), que no se admite (l\xEDnea 1)."},
      {"the page footer, not well-formed, with no logo to put in it", "es", Con_Parte(original, "word/footer1.xml", pie_roto),
       false, "La parte word/footer1.xml de la plantilla no es XML bien formado (l\xEDnea 3)."},
      {"the page footer in word/footer1.ftr, typed as octets, not well-formed, with no logo", "es",
       Con_Pie_Movido(original, "word/footer1.ftr", pie_roto), false,
       "La parte word/footer1.ftr de la plantilla no es XML bien formado (l\xEDnea 3)."},
      {"the page footer in word/footer1.ftr, not well-formed, its relationship's type spelled .../Footer", "es",
       Con_Tipo_Pie(Con_Pie_Movido(original, "word/footer1.ftr", pie_roto), "Footer"), false,
       "La parte word/footer1.ftr de la plantilla no es XML bien formado (l\xEDnea 3)."},
      {"the page footer in word/footer1.ftr, not well-formed, a whole twin word/Footer1.ftr before it", "es", gemelo,
       false, "La parte word/footer1.ftr de la plantilla tiene el nombre de otra parte, salvo may\xFAsculas y min\xFAsculas."},
      {"the same, in English", "en", gemelo, false,
       "The part word/footer1.ftr of the template has the name of another part but for capitals."},
      {"empty parts whose data run on over the later parts", "es", Con_Partes_Solapadas(original, 100, 2 << 20), false,
       "La parte word/vacia0.bin de la plantilla est\xE1 da\xF1" "ada."},
      {"10,001 parts", "es", muchas.Bytes(), false, "La plantilla tiene m\xE1s partes de las que el programa lee."},
      {"the styles, which the report never reads, not well-formed", "es",
       Con_Parte(original, "word/styles.xml", "<w:styles " + w + "><w:style>"), false,
       "La parte word/styles.xml de la plantilla no es XML bien formado (l\xEDnea 1)."},
      {"a document without the report's tables", "es",
       Con_Parte(original, "word/document.xml", "<w:document " + w + "><w:body><w:p/></w:body></w:document>"), false,
       "La parte word/document.xml de la plantilla no tiene el marcador {Tipo}, que el informe rellena."},
      {"the outlet table without its row of placeholders", "es",
       Con_Parte(original, "word/document.xml", Sin_Fila(documento, 2, 2)), false,
       "La parte word/document.xml de la plantilla no tiene el marcador {TipoToma}, que el informe rellena."},
      {"the outlet table without its row of placeholders, in English", "en",
       Con_Parte(original, "word/document.xml", Sin_Fila(documento, 2, 2)), false,
       "The part word/document.xml of the template lacks the placeholder {TipoToma}, which the report fills."},
      {"no package at all", "es", "no es un documento", false, "La plantilla no es un paquete zip."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Codigo_Idioma = c.idioma;
    Fichero_Logo = c.con_logo ? logo : "";
    Escribir(plantilla, c.paquete);
    Guion.Limpiar();
    Guion.Responder_Fichero(destino);
    Ejecutar(V->ExportarWord);
    EXPECT_EQ(Mensajes(), std::vector<std::string>{Error_Informe + "\n" + plantilla + "\n" + c.motivo});
    EXPECT_TRUE(Progreso_Informe->isHidden());
    EXPECT_FALSE(Existe(destino));
  }
  Fichero_Logo.clear();
}
