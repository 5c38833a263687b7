/*
 * Runs the profile upload (Cargar_Perfiles_Medidor) and download (Descargar_Perfiles_Medidor)
 * against the fixture's simulated meter, through an editor that records what the transfers hand
 * it. An upload checks the names and edits, saves the settings and searches for the port. It then
 * checks the external supply, reads the four profile records for their versions, writes one record
 * per profile and resets the meter. A download reads the records into Limites_Descargados and the
 * editor, and leaves the limits in force and the settings untouched. The tests judge each run by
 * the frames the meter captured, the dialogs, progress, menu states and the settings file.
 */
#include "Transferencia_Perfiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "Busqueda_Puerto.h"
#include "Cargar_Limites.h"
#include "Fichero_Ini.h"
#include "Guardar_Limites.h"
#include "Limites_En_Vigor.h"
#include "Disposicion_Esperada.h"
#include "Entorno_Perfiles_Medidor.h"
#include "Imagenes_Identidad.h"
#include "Operacion_Medidor.h"
#include "Progreso.h"

namespace {

using Bytes = std::vector<uint8_t>;
using T = Tabla_Limite;

// The exact text the no-connection warning must show.
const std::string Sin_Conexion =
    "Connection cannot be made.  Please ensure the meter is ON and correctly connected to your PC";

// Profile writes are frames longer than 7 bytes that start with 0x02 and carry 'P','R' at bytes 2
// and 3; every other frame is left out.
bool Es_Registro(const Bytes& t) { return t.size() > 7 && t[0] == 0x02 && t[2] == 'P' && t[3] == 'R'; }
// Profile reads are 5-byte frames of 0x01 and 0x42, the same 0x42 that Silenciar_Banco mutes to
// make a read fail; an upload or download issues 64 of them.
bool Es_Lectura_Perfiles(const Bytes& t) { return t.size() == 5 && t[0] == 0x01 && t[1] == 0x42; }

// An editor over plain texts (Entorno_Limites.h) that also takes what the transfers give it.
class Editor_Medidor_Prueba : public Editor_Prueba, public Editor_Medidor {
 public:
  // The transfer texts are looked up once for the set and returned by Textos_Medidor.
  explicit Editor_Medidor_Prueba(Juego_Limites juego)
      : Editor_Prueba(juego), juego_(juego), textos_(Buscar_Textos_Transferencia(juego)) {}

  // Counts the calls, so tests can tell whether a download reached the edits. It fills Edits from
  // the downloaded limits for this editor's set.
  void Cargar_Valores() override {
    ++Valores_Cargados;
    Textos_De_Los_Edits(juego_, Limites_A_Mostrar_Descargados(juego_),
                        [this](const std::string& edit, const std::string& texto) { Edits[edit] = texto; });
  }
  // A downloaded name goes both to the tab and to the name edit, and tests compare the two.
  void Poner_Nombre_Perfil(int perfil, const std::string& nombre) override {
    Pestanas[perfil] = nombre;
    Nombres[perfil] = nombre;
  }
  // Counts each call and answers with Repetido, so a test can force the repeated-name path without
  // any real check.
  bool Revisar_Nombre_Repetido() override {
    ++Revisiones;
    return Repetido;
  }
  const Textos_Transferencia& Textos_Medidor() const override { return textos_; }

  int Valores_Cargados = 0;
  int Revisiones = 0;
  bool Repetido = false;
  std::array<std::string, Num_Perfiles> Pestanas;

 private:
  Juego_Limites juego_;
  Textos_Transferencia textos_;
};

class Transferencias_Editor : public Prueba_Perfiles_Medidor {
 protected:
  void SetUp() override {
    Prueba_Perfiles_Medidor::SetUp();
    // Tests that expect Russian name conversion set their own language; every other test runs with
    // this code.
    Codigo_Idioma = "es";
    Poner_Interfaz_Operaciones({.Cambiar_Estado_Menu = [this](bool h) { Estados_Menu.push_back(h); },
                                .Cursor_Espera = nullptr});
    // The meter reports 50, the lowest supply reading that counts as external, so a single lower
    // reading is enough to block an upload.
    Medidor->Poner_Tension(50);  // the lowest reading that counts as the external supply
    // The control word starts at 0x00FF; an upload changes it, so tests that upload twice put it
    // back.
    Medidor->Poner_Control(0x00FF);
    // All four records start at version 12 with the names M0..M3.
    Poner_Perfiles_Medidor({12, 12, 12, 12});
    Perfiles = std::make_unique<Perfiles_Medidor>();
    // The settings as the start leaves them: both sets' keys there, so that a save of one set
    // leaves none the other takes from them missing.
    ASSERT_TRUE(Completar_Limites_Ausentes());
  }
  void TearDown() override {
    Perfiles.reset();
    // Clearing the operations interface drops the menu callback that captures this fixture before
    // the fixture goes away.
    Poner_Interfaz_Operaciones({});
    Prueba_Perfiles_Medidor::TearDown();
  }

  // The meter's four profile records with their versions and names and no limit words.
  void Poner_Perfiles_Medidor(const std::array<int, Num_Perfiles>& versiones,
                              const std::array<std::string, Num_Perfiles>& nombres = {"M0", "M1", "M2", "M3"}) {
    // Each record holds only a name and its own version byte, so a test can give profiles
    // different versions.
    for (int p = 0; p < Num_Perfiles; ++p) {
      Tperfil perfil;
      perfil.Nombre = nombres[p];
      Poner_Registro_Perfil(p, perfil, uint8_t(versiones[p]));
    }
  }

  // The editor's set in use, the limits in force `limites`, and an editor that shows them with
  // the names TOMA, CABECERA, OTRO and ULTIMO.
  std::unique_ptr<Editor_Medidor_Prueba> Editor(Juego_Limites juego, const Tipo_Limites& limites) {
    // The editor, the region flag, the limits in force and the names all describe one set, in that
    // order, before Cargar_Edit shows them.
    auto editor = std::make_unique<Editor_Medidor_Prueba>(juego);
    Zona_USA = juego == Juego_Limites::USA;
    Limites_Configuracion = limites;
    editor->Recordar_Limites({limites, {"TOMA", "CABECERA", "OTRO", "ULTIMO"}});
    editor->Cargar_Edit();
    return editor;
  }
  void Cargar(Juego_Limites juego, Editor_Medidor_Prueba& editor) {
    // The editor fills both roles a transfer asks for. Puerto is the test's variable, so a port
    // search leaves its result there.
    Cargar_Perfiles_Medidor(juego, editor, editor, *Perfiles, Puerto, Version);
  }
  void Descargar(Juego_Limites juego, Editor_Medidor_Prueba& editor) {
    Descargar_Perfiles_Medidor(juego, editor, editor, *Perfiles, Puerto, Version);
  }

  std::vector<Bytes> Registros() const {
    std::vector<Bytes> r;
    for (const Bytes& t : Medidor->Tramas())
      if (Es_Registro(t)) r.push_back(t);
    return r;
  }
  size_t Lecturas_Perfiles() const {
    size_t n = 0;
    for (const Bytes& t : Medidor->Tramas()) n += Es_Lectura_Perfiles(t) ? 1 : 0;
    return n;
  }
  // Exactly one dialog must have appeared. Title and icon are compared only for message boxes.
  void Esperar_Dialogo(Tipo_Dialogo tipo, const std::string& texto, const std::string& titulo = "",
                       Icono_Dialogo icono = Icono_Dialogo::Ninguno) {
    ASSERT_EQ(Dialogos_Prueba.Llamadas().size(), 1u);
    const Llamada_Dialogo& l = Dialogos_Prueba.Ultima();
    EXPECT_EQ(l.tipo, tipo);
    EXPECT_EQ(l.texto, texto);
    if (tipo == Tipo_Dialogo::Caja_Mensaje) {
      EXPECT_EQ(l.titulo, titulo);
      EXPECT_EQ(l.icono, icono);
    }
  }
  void Esperar_Aviso(const std::string& texto) {
    Esperar_Dialogo(Tipo_Dialogo::Caja_Mensaje, texto, "", Icono_Dialogo::Aviso);
  }
  void Esperar_Info(const std::string& texto) {
    Esperar_Dialogo(Tipo_Dialogo::Caja_Mensaje, texto, "Info", Icono_Dialogo::Informacion);
  }

  // The stored port, and the firmware of the last reading (that of the simulated meter).
  int Puerto = Numero_COM;
  const std::string Version = "1.30.00002";
  std::vector<bool> Estados_Menu;
  std::unique_ptr<Perfiles_Medidor> Perfiles;
};

}  // namespace

// A European upload of set A to version-12 records ends in a reset, with the edited names and
// limits saved.
TEST_F(Transferencias_Editor, CargaEuropeaEnviaLasTramasExactasYReinicia) {
  const Tipo_Limites a = Limites_Subida();
  auto editor = Editor(Juego_Limites::Europeo, a);
  Cargar(Juego_Limites::Europeo, *editor);
  Esperar_Reinicio();

  const std::vector<Bytes> registros = Registros();
  ASSERT_EQ(registros.size(), 4u);
  const char* nombres[] = {"TOMA", "CABECERA", "OTRO", "ULTIMO"};
  for (int p = 0; p < Num_Perfiles; ++p) {
    SCOPED_TRACE(testing::Message() << "profile " << p);
    EXPECT_EQ(registros[size_t(p)], Trama_Perfil_Esperada(Juego_Limites::Europeo, 12, a, p, nombres[p], 12));
  }
  // The first record is 213 bytes long, with 0xD3 in its second byte.
  EXPECT_EQ(registros[0].size(), 213u);
  EXPECT_EQ(registros[0][1], 0xD3);
  // The profiles were read first, for their versions; the reset comes last.
  EXPECT_EQ(Lecturas_Perfiles(), 64u);
  EXPECT_EQ(Medidor->Reinicios(), 1);
  // The reset leaves the control word at 0x00DF, not the 0x00FF it was given, and the port is
  // closed.
  EXPECT_EQ(Medidor->Palabra(0, Medidor_Simulado::Direccion_Control), 0x00DF);
  EXPECT_FALSE(Conectado);
  EXPECT_EQ(Perfiles->Perfiles_Descargados, &Perfiles->Perfiles);

  Esperar_Info("The profiles have been loaded to the meter");
  // The menu is disabled for the transfer and enabled again afterward, exactly once each.
  EXPECT_EQ(Estados_Menu, (std::vector<bool>{false, true}));
  EXPECT_FALSE(Operacion_Medidor::En_Curso());
  EXPECT_FALSE(Progreso_Prueba.Abierto);
  EXPECT_EQ(Progreso_Prueba.Ultimo_Inicio.Texto, "Load profiles to the meter");
  EXPECT_EQ(Progreso_Prueba.Ultimo_Inicio.Anclaje, Anclaje_Progreso::Editor_Limites);

  // The edits were saved first, what was sent with them, and the limits in force are the
  // settings' again: every table the European keys fill holds what was sent.
  EXPECT_EQ(Diferencias(editor->Limites_Editor().limites, a), std::vector<std::string>{});
  // Every root the European grammar fills matches A in every profile.
  for (const std::string& raiz : Raices_Por_Gramatica(Juego_Limites::Europeo))
    for (int p = 0; p < Num_Perfiles; ++p) EXPECT_EQ(Elemento(Limites_Configuracion, raiz, p), Elemento(a, raiz, p)) << raiz;
  EXPECT_EQ(Nombres_Perfiles[0], "TOMA");
  EXPECT_NE(carpeta.Leer("Configuracion.ini").find("nombre_perfil_1=TOMA"), std::string::npos);
  EXPECT_NE(carpeta.Leer("Configuracion.ini").find("QAM_CN_KO_2=-50"), std::string::npos);
}

TEST_F(Transferencias_Editor, CargaNorteamericanaEnvia180BytesDeDatos) {
  const Tipo_Limites a = Limites_Subida();
  auto editor = Editor(Juego_Limites::USA, a);
  Cargar(Juego_Limites::USA, *editor);
  Esperar_Reinicio();

  const std::vector<Bytes> registros = Registros();
  ASSERT_EQ(registros.size(), 4u);
  for (int p = 0; p < Num_Perfiles; ++p) {
    SCOPED_TRACE(testing::Message() << "profile " << p);
    EXPECT_EQ(registros[size_t(p)], Trama_Perfil_Esperada(Juego_Limites::USA, 12, a, p, editor->Nombres[p], 12));
    // The byte at index 8 is the data length plus 14: 180 data bytes for the North-American
    // layout.
    EXPECT_EQ(registros[size_t(p)][8], 180 + 14);
  }
  Esperar_Info("The profiles have been loaded to the meter");
  // The North-American save writes no region key.
  EXPECT_EQ(carpeta.Leer("Configuracion.ini").find("Zona"), std::string::npos);
}

TEST_F(Transferencias_Editor, LaVersionDelPerfil0EligeLaDisposicionDeLosCuatro) {
  // Profile 2's record says 12, profile 0's 11: all four travel without the second block, each
  // with the version byte its own record gave; read back, the second block is the set in force.
  Poner_Perfiles_Medidor({11, 11, 12, 11});
  const Tipo_Limites a = Limites_Subida();
  auto editor = Editor(Juego_Limites::Europeo, a);
  Cargar(Juego_Limites::Europeo, *editor);
  Esperar_Reinicio();

  const std::vector<Bytes> registros = Registros();
  ASSERT_EQ(registros.size(), 4u);
  for (int p = 0; p < Num_Perfiles; ++p) {
    SCOPED_TRACE(testing::Message() << "profile " << p);
    EXPECT_EQ(registros[size_t(p)], Trama_Perfil_Esperada(Juego_Limites::Europeo, 11, a, p, editor->Nombres[p],
                                                          p == 2 ? 12 : 11));
    // The version-11 layout carries 152 data bytes, 166 in byte 8.
    EXPECT_EQ(registros[size_t(p)][8], 152 + 14);
  }

  Dialogos_Prueba.Limpiar();
  // Marked values in Limites_Descargados show which tables the download replaced and which it left
  // alone.
  const Tipo_Limites antes = Limites_Marcados(4321);
  Limites_Descargados = antes;
  Descargar(Juego_Limites::Europeo, *editor);
  EXPECT_EQ(Diferencias(Limites_Descargados, Descarga_Esperada(Juego_Limites::Europeo, 11, a, a, antes)),
            std::vector<std::string>{});
  // The DVB-T2, CTB, CSO and HUM edits show the limits currently saved.
  EXPECT_EQ(editor->Edits["Edit_CN_DVBT2_OK_1"], Texto_Limite(Conversion_Limite::Relacion, a.DVBT2_CN_OK[1]));
  EXPECT_EQ(editor->Edits["Edit_HUM_KO_3"], Texto_Limite(Conversion_Limite::Hum, a.HUM_KO[3]));
}

TEST_F(Transferencias_Editor, LasVersionesAntiguasLlevanMenosPalabras) {
  // Version 8: 72 words, the fixed ones at 68-71; 9: 76 words, zeros at 68-71 and the fixed ones
  // at 72-75; 10: the optical limits in place of the zeros.
  const Tipo_Limites a = Limites_Subida();
  // longitud is the data length in bytes, so 144 is 72 words and 152 is 76; fijas is the first
  // word of the fixed group.
  struct Caso {
    int version, longitud, fijas;
  } casos[] = {{8, 144, 68}, {9, 152, 72}, {10, 152, 72}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << "version " << c.version);
    Poner_Perfiles_Medidor({c.version, c.version, c.version, c.version});
    // Each round resets the control word, the frames and the dialogs that the previous upload
    // left.
    Medidor->Poner_Control(0x00FF);
    Medidor->Borrar_Tramas();
    Dialogos_Prueba.Limpiar();
    auto editor = Editor(Juego_Limites::Europeo, a);
    Cargar(Juego_Limites::Europeo, *editor);
    Esperar_Reinicio();

    const std::vector<Bytes> registros = Registros();
    ASSERT_EQ(registros.size(), 4u);
    for (int p = 0; p < Num_Perfiles; ++p) {
      SCOPED_TRACE(testing::Message() << "profile " << p);
      const Bytes& r = registros[size_t(p)];
      EXPECT_EQ(r, Trama_Perfil_Esperada(Juego_Limites::Europeo, c.version, a, p, editor->Nombres[p], uint8_t(c.version)));
      // A frame is 7 header bytes, 12 more bytes, the data and 2 closing bytes: 165 bytes for
      // version 8 and 173 for versions 9 and 10.
      ASSERT_EQ(r.size(), size_t(7 + 12 + c.longitud + 2));
      EXPECT_EQ(r[8], c.longitud + 14);
      // The words start 19 bytes into the frame, low byte first.
      auto palabra = [&](int w) { return uint16_t(r[size_t(19 + 2 * w)] | r[size_t(20 + 2 * w)] << 8); };
      // The fixed group holds 670 in its first word and 900 three words later, wherever the
      // version puts the group.
      EXPECT_EQ(palabra(c.fijas), 670);
      EXPECT_EQ(palabra(c.fijas + 3), 900);
      if (c.version == 9) {
        EXPECT_EQ(palabra(68), 0);
      }
      if (c.version == 10) {
        // From version 10 on, word 68 carries the optical OK limit of each profile in place of
        // version 9's zero.
        EXPECT_EQ(palabra(68), a.POTENCIA_OPTICA_OK[p]);
      }
    }
    Esperar_Info("The profiles have been loaded to the meter");
  }
}

TEST_F(Transferencias_Editor, CargaYDescargaDevuelvenElJuegoAEnElJuegoB) {
  for (Juego_Limites juego : {Juego_Limites::Europeo, Juego_Limites::USA}) {
    SCOPED_TRACE(juego == Juego_Limites::USA ? "North-American" : "European");
    // Each region starts from a cleared state, so the second round inherits nothing from the
    // first.
    Reiniciar_Limites();
    Medidor->Borrar_Tramas();
    Dialogos_Prueba.Limpiar();
    Estados_Menu.clear();
    const Tipo_Limites a = Limites_Subida();
    auto editor = Editor(juego, a);
    Cargar(juego, *editor);
    Esperar_Reinicio();
    // The reset changed the control word, so it is set back before the download.
    Medidor->Poner_Control(0x00FF);

    // Other limits in force and a marker in set B: the download must take nothing from them, nor
    // change them.
    Dialogos_Prueba.Limpiar();
    Estados_Menu.clear();
    // Different limits in force and names, and a marked set B, make any write to them visible.
    Limites_Configuracion = Limites_Marcados(77);
    Nombres_Perfiles = {"a", "b", "c", "d"};
    const Tipo_Limites antes = Limites_Marcados(4321);
    Limites_Descargados = antes;
    const std::string ajustes = carpeta.Leer("Configuracion.ini");
    EXPECT_FALSE(Perfiles_Descargados_En_Sesion);
    editor->Nombres = {"x", "x", "x", "x"};

    Descargar(juego, *editor);
    Esperar_Salida();

    // Set B must be exactly what the download derives from what was uploaded, with the marked
    // values where the meter has nothing to give.
    EXPECT_EQ(Diferencias(Limites_Descargados, Descarga_Esperada(juego, 12, a, a, antes)),
              std::vector<std::string>{});
    EXPECT_EQ(Limites_Descargados.AnalogicoT_Nivel_OK_MAX[0], 1300);
    EXPECT_EQ(Limites_Descargados.DVBS2_LM_OK[0], 300);
    EXPECT_EQ(Limites_Descargados.QAM_CN_KO[2], -50);
    // A successful download raises the session flag that the reset cleared.
    EXPECT_TRUE(Perfiles_Descargados_En_Sesion);
    // The limits in force, their names and the settings are untouched; the editor shows the
    // meter's names.
    EXPECT_EQ(Limites_Configuracion, Limites_Marcados(77));
    EXPECT_EQ(Nombres_Perfiles, (std::array<std::string, Num_Perfiles>{"a", "b", "c", "d"}));
    EXPECT_EQ(carpeta.Leer("Configuracion.ini"), ajustes);
    const std::array<std::string, Num_Perfiles> nombres{"TOMA", "CABECERA", "OTRO", "ULTIMO"};
    EXPECT_EQ(editor->Pestanas, nombres);
    EXPECT_EQ(editor->Nombres, nombres);

    // The edits show set B once, then the bars of the four profiles are drawn.
    EXPECT_EQ(editor->Valores_Cargados, 1);
    // The editor loads the values once and then draws the bars of profiles 0 to 3 in order.
    EXPECT_EQ(editor->Barras, (std::vector<int>{0, 1, 2, 3}));
    const Tipo_Limites& b = Limites_Descargados;
    if (juego == Juego_Limites::Europeo) {
      EXPECT_EQ(editor->Edits["Edit_Potencia_DVBT2_OK_MIN_2"],
                Texto_Limite(Conversion_Limite::Nivel, b.DigitalT_Potencia_OK_MIN[2]));
      EXPECT_EQ(editor->Edits["Edit_CN_DVBC_KO_2"], "7.0");
    } else {
      // In the North-American editor these edits show the ATSC and PSK8 S/N tables as uploaded.
      EXPECT_EQ(editor->Edits["Edit_SNR_DVBT_OK_1"], Texto_Limite(Conversion_Limite::Relacion, a.ATSC_SNR_OK[1]));
      EXPECT_EQ(editor->Edits["Edit_SNR_PSK8_KO_3"], Texto_Limite(Conversion_Limite::Relacion, a.PSK8_SNR_KO[3]));
    }

    EXPECT_FALSE(Conectado);
    Esperar_Info("The profiles have been downloaded");
    EXPECT_EQ(Estados_Menu, (std::vector<bool>{false, true}));
    EXPECT_EQ(Progreso_Prueba.Ultimo_Inicio.Texto, "Download profiles from the meter");
  }
}

// A meter older than version 10 carries no optical limits: its download, the OK that follows and
// an upload keep the optical limits in force and in the settings (the defaults of a first start)
// instead of set B's zeros, and a meter that carries them gets them.
TEST_F(Transferencias_Editor, DescargaSinLimitesOpticosLosConserva) {
  // The settings are completed and put in force, so the optical keys hold their first-start
  // defaults, starting with "20".
  ASSERT_TRUE(Completar_Limites_Ausentes());
  ASSERT_TRUE(Poner_Limites_En_Vigor());
  auto opticas_de_los_ajustes = [&] {
    std::vector<std::string> v;
    for (const char* raiz : {"POTENCIA_OPTICA_OK", "POTENCIA_OPTICA_KO", "ATENUACION_OPTICA_OK", "ATENUACION_OPTICA_KO"})
      for (int p = 0; p < Num_Perfiles; ++p)
        v.push_back(Fichero_Ini(Fichero_Configuracion).Leer_Texto("Limites", Clave_Limite(raiz, p), ""));
    return v;
  };
  const std::vector<std::string> opticas = opticas_de_los_ajustes();
  ASSERT_EQ(opticas[0], "20");
  const Tipo_Limites cargados = Limites_Configuracion;
  auto editor = std::make_unique<Editor_Medidor_Prueba>(Juego_Limites::Europeo);
  editor->Recordar_Limites({Limites_Configuracion, Nombres_Perfiles});
  editor->Cargar_Edit();

  Poner_Perfiles_Medidor({7, 7, 7, 7});
  // A version-7 meter carries no optical words, so the download copies the optical tables from the
  // limits in force and does not write zeros into set B.
  Descargar(Juego_Limites::Europeo, *editor);
  Esperar_Salida();
  Esperar_Info("The profiles have been downloaded");
  for (T t : {T::POTENCIA_OPTICA_OK, T::POTENCIA_OPTICA_KO, T::ATENUACION_OPTICA_OK, T::ATENUACION_OPTICA_KO})
    for (int p = 0; p < Num_Perfiles; ++p) EXPECT_EQ(Limites_Descargados.Tabla(t)[p], cargados.Tabla(t)[p]);

  // The editor's OK must leave the optical settings and the optical limits in force as they were
  // loaded.
  ASSERT_TRUE(Guardar(Juego_Limites::Europeo, *editor, "0"));  // the editor's OK
  EXPECT_EQ(opticas_de_los_ajustes(), opticas);
  for (T t : {T::POTENCIA_OPTICA_OK, T::POTENCIA_OPTICA_KO, T::ATENUACION_OPTICA_OK, T::ATENUACION_OPTICA_KO})
    for (int p = 0; p < Num_Perfiles; ++p) EXPECT_EQ(Limites_Configuracion.Tabla(t)[p], cargados.Tabla(t)[p]);

  // An upload to version-10 records must send those same optical limits.
  Poner_Perfiles_Medidor({10, 10, 10, 10});
  Medidor->Borrar_Tramas();
  Medidor->Poner_Control(0x00FF);
  Dialogos_Prueba.Limpiar();
  Cargar(Juego_Limites::Europeo, *editor);
  Esperar_Reinicio();
  Esperar_Info("The profiles have been loaded to the meter");
  EXPECT_EQ(opticas_de_los_ajustes(), opticas);
  const std::vector<Bytes> registros = Registros();
  ASSERT_EQ(registros.size(), 4u);
  for (int p = 0; p < Num_Perfiles; ++p) {
    SCOPED_TRACE(testing::Message() << "profile " << p);
    const Bytes& r = registros[size_t(p)];
    auto palabra = [&](int w) { return uint16_t(r[size_t(19 + 2 * w)] | r[size_t(20 + 2 * w)] << 8); };
    // Words 68 and 69 carry the kept optical limits, starting with the 20 read from the settings.
    EXPECT_EQ(palabra(68), 20);
    EXPECT_EQ(palabra(69), 5);
  }
}

// The meter's optical limits come back as it holds them: limits of -1.4 and -1.9 dB uploaded to
// a meter of version 10, then downloaded into an install whose settings hold the defaults, and
// confirmed with OK, are -1.4 and -1.9 dB in the settings and in force.
TEST_F(Transferencias_Editor, AtenuacionOpticaDeIdaYVuelta) {
  ASSERT_TRUE(Completar_Limites_Ausentes());
  // Writes the attenuation keys of all four profiles in one batch and puts the settings in force,
  // so the editor and the limits in force agree.
  auto poner_atenuacion = [&](const char* ok, const char* ko) {
    std::vector<Fichero_Ini::Escritura> lote;
    for (int p = 0; p < Num_Perfiles; ++p) {
      lote.push_back({"Limites", Clave_Limite("ATENUACION_OPTICA_OK", p), ok});
      lote.push_back({"Limites", Clave_Limite("ATENUACION_OPTICA_KO", p), ko});
    }
    ASSERT_TRUE(Fichero_Ini(Fichero_Configuracion).Escribir_Lote(lote));
    ASSERT_TRUE(Poner_Limites_En_Vigor());
  };
  auto editor = std::make_unique<Editor_Medidor_Prueba>(Juego_Limites::Europeo);
  poner_atenuacion("-14", "-19");
  editor->Mostrar_Limites({Limites_Configuracion, Nombres_Perfiles});
  Poner_Perfiles_Medidor({10, 10, 10, 10});
  Cargar(Juego_Limites::Europeo, *editor);
  Esperar_Reinicio();
  Esperar_Info("The profiles have been loaded to the meter");

  // The settings change between upload and download, so any value that survives must have come
  // from the meter.
  poner_atenuacion("-15", "-20");
  editor->Mostrar_Limites({Limites_Configuracion, Nombres_Perfiles});
  Medidor->Poner_Control(0x00FF);
  Dialogos_Prueba.Limpiar();
  Descargar(Juego_Limites::Europeo, *editor);
  Esperar_Salida();
  // Before the OK nothing is in force: the limits in force still hold the −15 written after the
  // upload.
  EXPECT_EQ(Limites_Configuracion.ATENUACION_OPTICA_OK[1], -15);  // nothing in force before OK
  ASSERT_TRUE(Guardar(Juego_Limites::Europeo, *editor, "0"));
  // After the OK, set B, the limits in force and the settings all hold the meter's −14 and −19.
  for (int p = 0; p < Num_Perfiles; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(Limites_Descargados.ATENUACION_OPTICA_OK[p], -14);
    EXPECT_EQ(Limites_Descargados.ATENUACION_OPTICA_KO[p], -19);
    EXPECT_EQ(Limites_Configuracion.ATENUACION_OPTICA_OK[p], -14);
    EXPECT_EQ(Limites_Configuracion.ATENUACION_OPTICA_KO[p], -19);
    EXPECT_EQ(Fichero_Ini(Fichero_Configuracion).Leer_Texto("Limites", Clave_Limite("ATENUACION_OPTICA_KO", p), ""), "-19");
  }
}

TEST_F(Transferencias_Editor, SinAlimentacionExternaNoSeEscribeNada) {
  // Four readings of 50, 50, 50 and 49 make 49.
  Medidor->Poner_Lecturas_Tension({50, 50, 50, 49});
  auto editor = Editor(Juego_Limites::Europeo, Limites_Subida());
  Cargar(Juego_Limites::Europeo, *editor);
  // The upload stops at the supply check, after the menu was disabled.
  Esperar_Salida();

  Esperar_Aviso("It is imperative that the meter is connected to an external AC source");
  // No profile was read or written and the meter was not reset, yet the names were already saved.
  EXPECT_TRUE(Registros().empty());
  EXPECT_EQ(Lecturas_Perfiles(), 0u);
  EXPECT_EQ(Medidor->Reinicios(), 0);
  EXPECT_FALSE(Conectado);
  EXPECT_EQ(Estados_Menu, (std::vector<bool>{false, true}));
  // The profiles were saved before the meter was reached.
  EXPECT_NE(carpeta.Leer("Configuracion.ini").find("nombre_perfil_1=TOMA"), std::string::npos);
}

TEST_F(Transferencias_Editor, SinMedidorSeGuardaYSeAvisaUnaVez) {
  int intentos = 0;
  // Every port attempt fails, and each one is counted.
  Medios_Busqueda_Programa().Intento = [&](int) {
    ++intentos;
    return false;
  };
  for (Juego_Limites juego : {Juego_Limites::Europeo, Juego_Limites::USA}) {
    for (bool descarga : {false, true}) {
      SCOPED_TRACE(testing::Message() << (juego == Juego_Limites::USA ? "North-American " : "European ")
                                      << (descarga ? "download" : "upload"));
      Dialogos_Prueba.Limpiar();
      Estados_Menu.clear();
      intentos = 0;
      Puerto = Numero_COM;
      // Each case starts without a settings file and completes it afresh, so the name key can only
      // appear through this case's save.
      std::filesystem::remove(Fichero_Configuracion);
      ASSERT_TRUE(Completar_Limites_Ausentes());
      auto editor = Editor(juego, Limites_Subida());
      if (descarga)
        Descargar(juego, *editor);
      else
        Cargar(juego, *editor);

      Esperar_Aviso(Sin_Conexion);
      // More than one attempt shows that the search tried other ports after the stored one, and
      // Puerto ends at 4.
      EXPECT_GT(intentos, 1);  // the stored port and the others
      EXPECT_EQ(Progreso_Prueba.Ultimo_Inicio.Titulo, "Searching port");
      EXPECT_EQ(Progreso_Prueba.Ultimo_Inicio.Anclaje, Anclaje_Progreso::Editor_Limites);
      EXPECT_EQ(Puerto, 4);
      EXPECT_EQ(Estados_Menu, (std::vector<bool>{false, true}));
      // Only the upload saves before searching; the download writes nothing to the settings.
      EXPECT_EQ(carpeta.Leer("Configuracion.ini").find("nombre_perfil_1=TOMA") != std::string::npos, !descarga);
      EXPECT_EQ(editor->Valores_Cargados, 0);
    }
  }
  // No case ever reaches the meter, so not a single frame was captured.
  EXPECT_TRUE(Medidor->Tramas().empty());
}

TEST_F(Transferencias_Editor, NombreVacioORepetidoNoGuardaNiAbreElPuerto) {
  // mensajes counts the dialogs the transfer itself shows. The repeated case shows none, because
  // Revisar_Nombre_Repetido answered for it.
  struct Caso {
    const char* nombre;
    std::string edit3;
    bool repetido;
    size_t mensajes;
  } casos[] = {
      {"empty", "", false, 1},
      {"blanks", "   ", false, 1},
      {"repeated", "OTRO", true, 0},  // the editor's own check has said so
  };
  int intentos = 0;
  Medios_Busqueda_Programa().Intento = [&](int) {
    ++intentos;
    return false;
  };
  const std::string ajustes = carpeta.Leer("Configuracion.ini");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Dialogos_Prueba.Limpiar();
    auto editor = Editor(Juego_Limites::Europeo, Limites_Subida());
    editor->Nombres[2] = c.edit3;
    editor->Repetido = c.repetido;
    Cargar(Juego_Limites::Europeo, *editor);

    // The repeated-name check runs once in every case, even when a name is empty.
    EXPECT_EQ(editor->Revisiones, 1);
    ASSERT_EQ(Dialogos_Prueba.Llamadas().size(), c.mensajes);
    if (c.mensajes) {
      EXPECT_EQ(Dialogos_Prueba.Ultima().tipo, Tipo_Dialogo::Mensaje);
      EXPECT_EQ(Dialogos_Prueba.Ultima().texto, "No empty names allowed");
    }
  }
  // All three cases end before saving, searching for a port or touching the menu.
  EXPECT_EQ(carpeta.Leer("Configuracion.ini"), ajustes);
  EXPECT_EQ(intentos, 0);
  EXPECT_TRUE(Estados_Menu.empty());
  EXPECT_TRUE(Medidor->Tramas().empty());
}

TEST_F(Transferencias_Editor, UnEditQueNoEsNumeroNoLlegaAlMedidor) {
  int intentos = 0;
  Medios_Busqueda_Programa().Intento = [&](int) {
    ++intentos;
    return false;
  };
  auto editor = Editor(Juego_Limites::Europeo, Limites_Subida());
  // The edit cannot be read as a number, so the upload stops with a warning before any port
  // search.
  editor->Edits["Edit_CN_DVBC_OK_2"] = "abc";
  Cargar(Juego_Limites::Europeo, *editor);

  Esperar_Aviso("Error in load process");
  EXPECT_EQ(intentos, 0);
  EXPECT_TRUE(Estados_Menu.empty());
  EXPECT_TRUE(Medidor->Tramas().empty());
  EXPECT_FALSE(Operacion_Medidor::En_Curso());
}

TEST_F(Transferencias_Editor, LecturaFallidaOValorQueNoCabeNoEnviaNingunRegistro) {
  struct Caso {
    const char* nombre;
    std::function<void(Tipo_Limites&)> limites;
    bool lectura_muda;
  } casos[] = {
      {"read fails", [](Tipo_Limites&) {}, true},
      {"level beyond sign and magnitude", [](Tipo_Limites& a) { a.AnalogicoT_Nivel_KO_MIN[3] = -40000; }, false},
      {"ratio beyond 16 bits", [](Tipo_Limites& a) { a.QAM_CN_OK[1] = 40000; }, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Medidor->Borrar_Tramas();
    Dialogos_Prueba.Limpiar();
    // −1 unmutes the bank, so only the first case fails its reads.
    Medidor->Silenciar_Banco(c.lectura_muda ? 0x42 : -1);
    Tipo_Limites a = Limites_Subida();
    c.limites(a);
    auto editor = Editor(Juego_Limites::Europeo, a);
    Cargar(Juego_Limites::Europeo, *editor);
    Esperar_Salida();

    Esperar_Aviso("Error in load process");
    EXPECT_TRUE(Registros().empty());
    EXPECT_EQ(Medidor->Reinicios(), 0);
    EXPECT_FALSE(Conectado);
    // Only a failed read leaves Perfiles_Descargados null. A value that does not fit is found
    // after the records were read.
    EXPECT_EQ(Perfiles->Perfiles_Descargados == nullptr, c.lectura_muda);
    EXPECT_FALSE(Operacion_Medidor::En_Curso());
  }
}

TEST_F(Transferencias_Editor, DescargaFallidaNoCambiaNada) {
  // The muted reads make the download fail before anything is copied.
  Medidor->Silenciar_Banco(0x42);
  Limites_Descargados = Limites_Marcados(4321);
  Nombres_Perfiles = {"A", "B", "C", "D"};
  auto editor = Editor(Juego_Limites::Europeo, Limites_Subida());
  Descargar(Juego_Limites::Europeo, *editor);
  Esperar_Salida();

  Esperar_Aviso("Error in download process");
  EXPECT_EQ(Perfiles->Perfiles_Descargados, nullptr);
  // Set B, the names, the edits and the session flag are all as they were.
  EXPECT_EQ(Limites_Descargados, Limites_Marcados(4321));
  EXPECT_EQ(Nombres_Perfiles, (std::array<std::string, Num_Perfiles>{"A", "B", "C", "D"}));
  EXPECT_EQ(editor->Valores_Cargados, 0);
  EXPECT_FALSE(Perfiles_Descargados_En_Sesion);
  EXPECT_FALSE(Conectado);
  EXPECT_EQ(Estados_Menu, (std::vector<bool>{false, true}));
}

TEST_F(Transferencias_Editor, ModeloIncorrectoSoloEnElEditorEuropeo) {
  struct Caso {
    const char* nombre;
    std::function<void()> preparar;
  } casos[] = {
      {"another model", [&] { Poner_Identidad_Antigua(*Medidor, {.modelo = "Z5X"}); }},
      {"no identity", [&] { Medidor->Silenciar_Banco(0x18); }},
  };
  for (const Caso& c : casos) {
    for (Juego_Limites juego : {Juego_Limites::Europeo, Juego_Limites::USA}) {
      SCOPED_TRACE(testing::Message() << c.nombre << ", "
                                      << (juego == Juego_Limites::USA ? "North-American" : "European"));
      // Each round restores the current identity, marks the older family and unmutes the banks
      // before its own preparation.
      Poner_Identidad_Actual(*Medidor);
      Medidor->Poner_Memoria(0x00, 0x6031, {0x00});  // the older family: its model text decides
      Medidor->Silenciar_Banco(-1);
      c.preparar();
      Medidor->Borrar_Tramas();
      Dialogos_Prueba.Limpiar();
      Reiniciar_Limites();
      auto editor = Editor(juego, Limites_Subida());
      Descargar(juego, *editor);
      Esperar_Salida();

      // Only the European editor refuses the model. It does so before any profile read and keeps
      // the editor's names. The North-American editor reads all 64 records and takes the meter's
      // names.
      if (juego == Juego_Limites::Europeo) {
        Esperar_Dialogo(Tipo_Dialogo::Mensaje, "Wrong model");
        EXPECT_EQ(Lecturas_Perfiles(), 0u);
        EXPECT_EQ(editor->Valores_Cargados, 0);
        EXPECT_EQ(editor->Nombres[0], "TOMA");
      } else {
        Esperar_Info("The profiles have been downloaded");
        EXPECT_EQ(Lecturas_Perfiles(), 64u);
        EXPECT_EQ(editor->Nombres[0], "M0");
      }
      // In both regions a download leaves Nombres_Perfiles empty after the reset.
      EXPECT_EQ(Nombres_Perfiles[0], "");
      EXPECT_FALSE(Conectado);
    }
  }
}

TEST_F(Transferencias_Editor, NombresDescargadosEnRusoYNombreVacio) {
  // "ТОМА" in the meter's character set, and in Windows-1251 as the Russian interface shows it.
  const std::string medidor = "\xC2\xBE\xBC\xB0", ruso = "\xD2\xCE\xCC\xC0";
  Poner_Perfiles_Medidor({12, 12, 12, 12}, {medidor, "EDIF", "P3", ""});
  struct Caso {
    Juego_Limites juego;
    const char* idioma;
    std::string esperado;
  } casos[] = {
      {Juego_Limites::Europeo, "ru", ruso},
      {Juego_Limites::Europeo, "es", medidor},
      {Juego_Limites::USA, "ru", medidor},
  };
  // The name is converted only for the European editor with the Russian language; otherwise the
  // meter's bytes are shown as they are.
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.idioma << (c.juego == Juego_Limites::USA ? " North-American" : " European"));
    Codigo_Idioma = c.idioma;
    Dialogos_Prueba.Limpiar();
    auto editor = Editor(c.juego, Limites_Subida());
    Descargar(c.juego, *editor);

    const std::array<std::string, Num_Perfiles> nombres{c.esperado, "EDIF", "P3", ""};
    EXPECT_EQ(editor->Pestanas, nombres);
    EXPECT_EQ(editor->Nombres, nombres);

    // The empty name stops the next upload before anything is saved.
    Dialogos_Prueba.Limpiar();
    std::filesystem::remove(Fichero_Configuracion);
    // The downloaded empty name for profile 3 stops this upload at the name check, before the
    // settings file is created again.
    Cargar(c.juego, *editor);
    ASSERT_EQ(Dialogos_Prueba.Llamadas().size(), 1u);
    EXPECT_EQ(Dialogos_Prueba.Ultima().tipo, Tipo_Dialogo::Mensaje);
    EXPECT_FALSE(std::filesystem::exists(Fichero_Configuracion));
  }
}

TEST_F(Transferencias_Editor, UnSegundoClicDuranteUnaTransferenciaNoHaceNada) {
  for (bool descarga : {true, false}) {
    SCOPED_TRACE(descarga ? "download" : "upload");
    Medidor->Borrar_Tramas();
    Dialogos_Prueba.Limpiar();
    Estados_Menu.clear();
    auto editor = Editor(Juego_Limites::USA, Limites_Subida());
    auto segundo = Editor(Juego_Limites::USA, Limites_Subida());
    int veces = 0;
    // When the first transfer first moves the progress bar to 1, the second editor tries all four
    // actions while the first one is still running.
    Progreso_Prueba.Al_Avanzar = [&](int posicion, int) {
      if (posicion != 1 || veces++) return;
      // Both actions of both editors, while the first one reads the meter.
      Descargar(Juego_Limites::USA, *segundo);
      Cargar(Juego_Limites::USA, *segundo);
      Descargar_Perfiles_Medidor(Juego_Limites::Europeo, *segundo, *segundo, *Perfiles, Puerto, Version);
      Cargar_Perfiles_Medidor(Juego_Limites::Europeo, *segundo, *segundo, *Perfiles, Puerto, Version);
    };
    if (descarga)
      Descargar(Juego_Limites::USA, *editor);
    else
      Cargar(Juego_Limites::USA, *editor);
    Progreso_Prueba.Al_Avanzar = nullptr;

    EXPECT_EQ(veces, descarga ? 1 : 2);  // the upload moves the bar to 1 twice: reading, writing
    // None of the second editor's actions got as far as the name check or the edits.
    EXPECT_EQ(segundo->Revisiones, 0);
    EXPECT_EQ(segundo->Valores_Cargados, 0);
    EXPECT_EQ(Lecturas_Perfiles(), 64u);
    // Only the first transfer's frames appear: 64 reads, and 4 writes when uploading.
    EXPECT_EQ(Registros().size(), descarga ? 0u : 4u);
    ASSERT_EQ(Dialogos_Prueba.Llamadas().size(), 1u);
    EXPECT_EQ(Dialogos_Prueba.Ultima().texto, descarga ? "The profiles have been downloaded"
                                                       : "The profiles have been loaded to the meter");
    EXPECT_EQ(Estados_Menu, (std::vector<bool>{false, true}));
    // After an upload the test still waits for its reset before the next round.
    if (!descarga) Esperar_Reinicio();
  }
}
