#include "Ficheros_Perfiles.h"

#include <unistd.h>

#include <filesystem>

#include "Cargar_Limites.h"
#include "Limites_En_Vigor.h"
#include "Entorno_Limites.h"
#include "Fichero_Ini.h"

namespace {

const std::array<std::string, Num_Perfiles> Nombres{"TOMA", "CABECERA", "OTRO", "ULTIMO"};

class Ficheros_Perfiles : public Prueba_Limites {
 protected:
  void SetUp() override {
    Prueba_Limites::SetUp();
    Poner_Dialogos(&Dialogos);
    carpeta.Escribir("Configuracion.ini", Texto_Ini(Seccion_De(Juego_Limites::Europeo, Limites_Muestra(), Nombres)));
    ASSERT_TRUE(Poner_Limites_En_Vigor());
    Editor.Recordar_Limites({Limites_Configuracion, Nombres_Perfiles});
    Editor.Cargar_Edit();
    Editor.Llenados = 0;
  }
  std::vector<Llamada_Dialogo> Cajas() const {
    std::vector<Llamada_Dialogo> cajas;
    for (const auto& l : Dialogos.Llamadas())
      if (l.tipo == Tipo_Dialogo::Caja_Mensaje || l.tipo == Tipo_Dialogo::Mensaje) cajas.push_back(l);
    return cajas;
  }

  Dialogos_Guion Dialogos;
  Editor_Prueba Editor{Juego_Limites::Europeo};
};

TEST_F(Ficheros_Perfiles, ExportarConDialogosGuionizados) {
  const std::string existente = "[Otra]\r\nx=1\r\n\r\n[Limites]\r\nCTB_OK_0=1\r\nAjena=2\r\n";
  const std::string solo_lectura = carpeta.Fichero("bloqueada");
  std::filesystem::create_directory(solo_lectura);
  std::filesystem::permissions(solo_lectura, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  // Root writes into a read-only folder; a folder that is a file stops it all the same.
  const std::string no_escribible =
      geteuid() == 0 ? carpeta.Fichero("Configuracion.ini") + "/perfiles.P7X" : solo_lectura + "/perfiles.P7X";
  struct Caso {
    const char* nombre;
    std::string respuesta;       // what the user picks in the dialog ("" cancels)
    std::string fichero;         // the file the export concerns
    bool existe;                 // it exists before
    Respuesta_Dialogo pregunta;  // the answer to the overwrite question, when asked
    bool escrito;
    bool aviso;
  };
  const std::string nuevo = carpeta.Fichero("nuevo.P7X");
  const Caso casos[] = {
      {"cancelado", "", "", false, Respuesta_Dialogo::Si, false, false},
      {"nuevo", nuevo, nuevo, false, Respuesta_Dialogo::Si, true, false},
      {"existente, No", carpeta.Fichero("viejo.P7X"), carpeta.Fichero("viejo.P7X"), true, Respuesta_Dialogo::No, false, false},
      {"existente, Si", carpeta.Fichero("viejo.P7X"), carpeta.Fichero("viejo.P7X"), true, Respuesta_Dialogo::Si, true, false},
      {"sin extension", carpeta.Fichero("perfiles"), carpeta.Fichero("perfiles.P7X"), true, Respuesta_Dialogo::Si, true, false},
      {"carpeta sin escritura", no_escribible, no_escribible, false, Respuesta_Dialogo::Si, false, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Dialogos.Limpiar();
    Estados_Menu.clear();
    for (const char* f : {"nuevo.P7X", "viejo.P7X", "perfiles.P7X", "perfiles"}) std::filesystem::remove(carpeta.Fichero(f));
    if (c.existe) carpeta.Escribir(std::filesystem::path(c.fichero).filename(), existente);
    Dialogos.Responder_Fichero(c.respuesta);
    if (c.existe) Dialogos.Responder(c.pregunta);

    GuardarPerfilesFicheroExecute(Juego_Limites::Europeo, Editor);

    const Llamada_Dialogo& dialogo = Dialogos.Llamadas().at(0);
    EXPECT_EQ(dialogo.tipo, Tipo_Dialogo::Guardar_Fichero);
    EXPECT_EQ(dialogo.fichero.filtro, "Profile Files|*.P7X");
    EXPECT_EQ(dialogo.fichero.extension_defecto, "P7X");
    EXPECT_EQ(Estados_Menu, (c.respuesta.empty() ? std::vector<bool>{true} : std::vector<bool>{false, true}));
    auto cajas = Cajas();
    size_t i = 0;
    if (c.existe) {
      ASSERT_GT(cajas.size(), i);
      EXPECT_EQ(cajas[i].texto, "File name in use.  Do you want to overwrite it?");
      EXPECT_EQ(cajas[i].titulo, "Info");
      EXPECT_EQ(cajas[i].botones, Botones_Dialogo::Si_No);
      EXPECT_EQ(cajas[i].icono, Icono_Dialogo::Informacion);
      ++i;
    }
    if (c.aviso) {
      ASSERT_GT(cajas.size(), i);
      EXPECT_EQ(cajas[i].texto, "The list of measurements could not be saved.  Access denied.");
      EXPECT_EQ(cajas[i].titulo, "");
      EXPECT_EQ(cajas[i].botones, Botones_Dialogo::Aceptar);
      EXPECT_EQ(cajas[i].icono, Icono_Dialogo::Aviso);
      ++i;
    }
    EXPECT_EQ(cajas.size(), i);
    EXPECT_FALSE(Ventana_Progreso.Abierto);
    if (c.fichero.empty()) continue;
    Fichero_Ini ini(c.fichero);
    if (c.escrito) {
      EXPECT_EQ(ini.Leer_Texto("Limites", "CTB_OK_0", ""), std::to_string(Limites_Muestra().CTB_OK[0]));
      EXPECT_EQ(ini.Leer_Texto("Limites", "nombre_perfil_4", ""), "ULTIMO");
      if (c.existe) {
        EXPECT_EQ(ini.Leer_Texto("Otra", "x", ""), "1");
        EXPECT_EQ(ini.Leer_Texto("Limites", "Ajena", ""), "2");
      }
      EXPECT_FALSE(std::filesystem::exists(carpeta.Fichero("perfiles")));
    } else if (c.existe) {
      EXPECT_EQ(carpeta.Leer(std::filesystem::path(c.fichero).filename()), existente);
    } else {
      EXPECT_FALSE(std::filesystem::exists(c.fichero));
    }
  }
  std::filesystem::permissions(solo_lectura, std::filesystem::perms::owner_all);
}

// An empty name, or a limit with no number: Guardar's own notice only (the file could be written,
// so no "Access denied"); nothing is written for an empty name.
TEST_F(Ficheros_Perfiles, ExportarConNombreVacioOLimiteSinNumero) {
  Editor.Nombres[3] = " ";
  Dialogos.Responder_Fichero(carpeta.Fichero("x.P7X"));
  GuardarPerfilesFicheroExecute(Juego_Limites::Europeo, Editor);
  auto cajas = Cajas();
  ASSERT_EQ(cajas.size(), 1u);
  EXPECT_EQ(cajas[0].texto, "No empty names allowed");
  EXPECT_FALSE(std::filesystem::exists(carpeta.Fichero("x.P7X")));
  EXPECT_EQ(Estados_Menu, (std::vector<bool>{false, true}));

  Editor.Nombres[3] = "ULTIMO";
  Editor.Edits["Edit_CN_DVBC_KO_2"] = "";
  Dialogos.Limpiar();
  Dialogos.Responder_Fichero(carpeta.Fichero("y.P7X"));
  GuardarPerfilesFicheroExecute(Juego_Limites::Europeo, Editor);
  cajas = Cajas();
  ASSERT_EQ(cajas.size(), 1u);
  EXPECT_EQ(cajas[0].texto, "Profile \"OTRO\": the limit DVBC, C/N, KO is empty or not a number.");
  EXPECT_EQ(Editor.Mostrados, (std::vector<std::pair<int, std::string>>{{2, "Edit_CN_DVBC_KO"}}));
}

// The import fills the edits and the four profiles' bars only when the loader succeeds, and puts
// nothing in force: the file's limits come into force when the user saves them. The interface
// stays on throughout.
TEST_F(Ficheros_Perfiles, Importar) {
  Tipo_Limites otro = Limites_Muestra();
  otro.QAM_CN_OK[2] = 123;
  carpeta.Escribir("bueno.P7X", Texto_Ini(Seccion_De(Juego_Limites::Europeo, otro, {"A", "B", "C", "D"})));
  Claves_Seccion roto = Seccion_De(Juego_Limites::Europeo, otro, {"A", "B", "C", "D"});
  roto.erase("DVBT2_MER_KO_1");
  carpeta.Escribir("roto.P7X", Texto_Ini(roto));
  const Tipo_Limites antes = Limites_Configuracion;

  Dialogos.Responder_Fichero("");
  DescargarPerfilesFicheroExecute(Juego_Limites::Europeo, Editor);
  EXPECT_EQ(Dialogos.Ultima().tipo, Tipo_Dialogo::Abrir_Fichero);
  EXPECT_EQ(Dialogos.Ultima().fichero.filtro, "Profile Files|*.P7X");
  EXPECT_EQ(Editor.Llenados, 0);

  Dialogos.Responder_Fichero(carpeta.Fichero("roto.P7X"));
  DescargarPerfilesFicheroExecute(Juego_Limites::Europeo, Editor);
  EXPECT_EQ(Dialogos.Ultima().texto, "Error\n[Limites] DVBT2_MER_KO_1");
  EXPECT_EQ(Editor.Llenados, 0);
  EXPECT_TRUE(Editor.Barras.empty());
  EXPECT_EQ(Limites_Configuracion, antes);

  Dialogos.Responder_Fichero(carpeta.Fichero("bueno.P7X"));
  DescargarPerfilesFicheroExecute(Juego_Limites::Europeo, Editor);
  EXPECT_EQ(Editor.Llenados, 1);
  EXPECT_EQ(Editor.Barras, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(Editor.Limites_Editor().limites.QAM_CN_OK[2], 123);
  EXPECT_EQ(Editor.Edits["Edit_CN_DVBC_OK_2"], "24.3");
  EXPECT_EQ(Editor.Nombres[3], "D");
  EXPECT_EQ(Limites_Configuracion, antes);
  EXPECT_EQ(Nombres_Perfiles[3], "ULTIMO");
  EXPECT_TRUE(Estados_Menu.empty());
  // The settings file is not written by an import.
  EXPECT_EQ(Fichero_Ini(Fichero_Configuracion).Leer_Texto("Limites", "QAM_CN_OK_2", ""),
            std::to_string(Limites_Muestra().QAM_CN_OK[2]));
}

// A profile file saved as UTF-8 with a byte-order mark (as editors on other systems save it) is
// imported as its text says, its section found and its accented name read; an export over it
// keeps it UTF-8 with its mark and one section. A file marked so but holding Windows-1252 bytes
// is refused as unreadable, and an export over it leaves it as it is.
TEST_F(Ficheros_Perfiles, UnFicheroEnUtf8ConMarcaSeLeeComoDiceOSeRechaza) {
  const std::string marca = "\xEF\xBB\xBF";
  Tipo_Limites otro = Limites_Muestra();
  otro.QAM_CN_OK[2] = 123;
  carpeta.Escribir("utf8.P7X", marca + Texto_Ini(Seccion_De(Juego_Limites::Europeo, otro, {"Jos\xC3\xA9", "B", "C", "D"})));
  Dialogos.Responder_Fichero(carpeta.Fichero("utf8.P7X"));
  DescargarPerfilesFicheroExecute(Juego_Limites::Europeo, Editor);
  EXPECT_TRUE(Cajas().empty());
  EXPECT_EQ(Editor.Llenados, 1);
  EXPECT_EQ(Editor.Nombres[0], "Jos\xE9");
  EXPECT_EQ(Editor.Limites_Editor().limites.QAM_CN_OK[2], 123);

  Dialogos.Responder_Fichero(carpeta.Fichero("utf8.P7X"));
  Dialogos.Responder(Respuesta_Dialogo::Si);
  GuardarPerfilesFicheroExecute(Juego_Limites::Europeo, Editor);
  const std::string exportado = carpeta.Leer("utf8.P7X");
  EXPECT_EQ(exportado.substr(0, 3), marca);
  EXPECT_EQ(exportado.find("[Limites]"), 3u);
  EXPECT_EQ(exportado.find("[Limites]", 4), std::string::npos);
  EXPECT_NE(exportado.find("nombre_perfil_1=Jos\xC3\xA9\r\n"), std::string::npos);
  EXPECT_EQ(Fichero_Ini(carpeta.Fichero("utf8.P7X")).Leer_Texto("Limites", "nombre_perfil_1", ""), "Jos\xE9");

  const std::string mal_marcado = marca + Texto_Ini(Seccion_De(Juego_Limites::Europeo, otro, {"Jos\xE9", "B", "C", "D"}));
  carpeta.Escribir("mal.P7X", mal_marcado);
  Dialogos.Limpiar();
  Editor.Llenados = 0;
  Dialogos.Responder_Fichero(carpeta.Fichero("mal.P7X"));
  DescargarPerfilesFicheroExecute(Juego_Limites::Europeo, Editor);
  ASSERT_EQ(Cajas().size(), 1u);
  EXPECT_EQ(Cajas()[0].texto.rfind("Error", 0), 0u) << Cajas()[0].texto;
  EXPECT_EQ(Editor.Llenados, 0);
  Dialogos.Responder_Fichero(carpeta.Fichero("mal.P7X"));
  Dialogos.Responder(Respuesta_Dialogo::Si);
  GuardarPerfilesFicheroExecute(Juego_Limites::Europeo, Editor);
  EXPECT_EQ(carpeta.Leer("mal.P7X"), mal_marcado);
}

// Between the two sets: a North-American export over a European profile file keeps the keys it
// does not write and adds Zona, so the North-American import takes it; a European export has no
// Zona, so the North-American import refuses it while the flag is set.
TEST_F(Ficheros_Perfiles, EntreLosDosJuegos) {
  Zona_USA = true;
  const std::string fichero = carpeta.Fichero("perfiles.P7X");
  Dialogos.Responder_Fichero(fichero);
  GuardarPerfilesFicheroExecute(Juego_Limites::Europeo, Editor);
  ASSERT_TRUE(std::filesystem::exists(fichero));

  Editor_Prueba usa(Juego_Limites::USA);
  Dialogos.Responder_Fichero(fichero);
  DescargarPerfilesFicheroExecute(Juego_Limites::USA, usa);
  EXPECT_EQ(Dialogos.Ultima().texto, "Invalid file");
  EXPECT_EQ(usa.Llenados, 0);

  Limites_Y_Nombres mostrados{Limites_Configuracion, Nombres_Perfiles};
  for (int p = 0; p < Num_Perfiles; ++p) {
    mostrados.limites.ATSC_SNR_OK[p] = 150;
    mostrados.limites.PSK8_SNR_KO[p] = 90;
    mostrados.limites.PSK8_VBER_OK[p] = 420;
  }
  usa.Recordar_Limites(mostrados);
  usa.Cargar_Edit();
  usa.Llenados = 0;
  Dialogos.Responder_Fichero(fichero);
  Dialogos.Responder(Respuesta_Dialogo::Si);
  GuardarPerfilesFicheroExecute(Juego_Limites::USA, usa);
  Fichero_Ini ini(fichero);
  EXPECT_EQ(ini.Leer_Texto("Limites", "Zona", ""), "USA");
  EXPECT_EQ(ini.Leer_Texto("Limites", "DVBT2_MER_OK_1", ""), std::to_string(Limites_Muestra().DVBT2_MER_OK[1]));
  EXPECT_EQ(ini.Leer_Texto("Limites", "ATENUACION_OPTICA_KO_3", ""), std::to_string(Limites_Muestra().ATENUACION_OPTICA_KO[3]));

  Dialogos.Responder_Fichero(fichero);
  DescargarPerfilesFicheroExecute(Juego_Limites::USA, usa);
  EXPECT_EQ(usa.Llenados, 1);
  EXPECT_EQ(usa.Limites_Editor().limites.ATSC_SNR_OK[2], 150);
  // The European import reads no Zona and takes the file too.
  Dialogos.Responder_Fichero(fichero);
  DescargarPerfilesFicheroExecute(Juego_Limites::Europeo, Editor);
  EXPECT_EQ(Editor.Llenados, 1);
}

}  // namespace
