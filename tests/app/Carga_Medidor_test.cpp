// Sending a channel-plan window's set, and a memories-and-macros window's set, into the simulated
// meter through the program's main window: the refusals before anything is written, the memories
// of the old plans, the transfers in their order with the bytes the meter keeps, the files left
// in the data folder, and the windows that stay open while their set is being sent.
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTreeWidget>

#include <cstring>
#include <functional>

#include "Abridor_Documentos.h"
#include "Carga_Medidor.h"
#include "Comprobaciones_Medidor.h"
#include "Datalogs_memos.h"
#include "Entorno_Operacion.h"
#include "Eventos.h"
#include "Fallos_Escritura.h"
#include "Textos_Memos.h"
#include "Textos_Principal.h"
#include "Ventana_MemosMacros.h"
#include "Ventana_PlanesCanales.h"
#include "apoyo_memorias.h"

namespace {

// The files an upload stages in the data folder; some tests expect them gone and others expect
// them kept.
const char* const Ficheros_Carga[] = {"Planes.TMP", "Memos.TMP", "Tabla.TMP", "Macros.TMP"};

// Frames that change the meter: blocks, commits, memory writes and the restart byte.
size_t Escrituras(const std::vector<std::vector<uint8_t>>& tramas) {
  // Reads add nothing: each frame adds 1 only when its first byte marks a block, commit,
  // 'PR'-style write (0x02) or the 0x0F restart, since the bool counts as 0 or 1.
  size_t n = 0;
  for (const auto& t : tramas)
    n += t[0] == Byte_Bloque || t[0] == Byte_Fin || t[0] == 0x02 || t[0] == 0x0F;
  return n;
}

// The banks of the commits, in the order they came.
std::vector<uint8_t> Bancos_Commit(const std::vector<std::vector<uint8_t>>& tramas) {
  std::vector<uint8_t> bancos;
  for (const auto& t : tramas)
    if (t[0] == Byte_Fin) bancos.push_back(t[7]);
  return bancos;
}

class Carga_Medidor : public Entorno_Operacion {
 protected:
  // Texts of every dialog of the step script, in the order they were shown, whatever their type.
  std::vector<std::string> Textos() const {
    std::vector<std::string> r;
    for (const Llamada_Dialogo& l : Guion_Paso.Llamadas()) r.push_back(l.texto);
    return r;
  }
  std::vector<std::string> Mensajes_Paso() const {
    std::vector<std::string> r;
    for (const Llamada_Dialogo& l : Guion_Paso.Llamadas())
      if (l.tipo == Tipo_Dialogo::Mensaje) r.push_back(l.texto);
    return r;
  }

  template <class V>
  V* Ultima_Ventana() {
    // Events are processed first so that a window opened through queued events is in the list. The
    // last matching subwindow in list order is the one returned.
    Procesar_Eventos();
    V* v = nullptr;
    for (QMdiSubWindow* s : Ventana->Area_Documentos->subWindowList())
      if (auto* d = qobject_cast<V*>(Documento_De(s))) v = d;
    return v;
  }

  // A channel-plan window opened from a .C7X file of this set and model.
  TVentana_PlanesCanales* Abrir_Planes(const Conjunto_Prueba& conjunto,
                                       const std::string& modelo = "Q7X SMPL") {
    // The counter gives each opening its own file name.
    const std::string ruta = Carpeta + "Conjunto" + std::to_string(++abiertos_) + ".C7X";
    Escribir_Fichero(ruta, Bytes_C7X(conjunto, Bytes_Identidad("01/02/2024", "10:30", modelo,
                                                               "1.52.00000", "12345678901234")));
    // The main window is created on first use, so either helper can be the first one called.
    if (!Ventana) Crear_Ventana();
    Ventana->Abrir_PlanesCanales(ruta);
    return Ultima_Ventana<TVentana_PlanesCanales>();
  }

  // A memories window opened from a download of these memories and macros with the plans of
  // Conjunto_Dos_Bancos, read from a meter of this identity.
  TVentana_MemosMacros* Abrir_Memorias(const std::vector<Memoria_Prueba>& memorias,
                                       const std::vector<Macro_Prueba>& macros,
                                       const std::string& modelo = "Q7X SMPL") {
    if (!Ventana) Crear_Ventana();
    // The identity and version globals stand for the meter the download came from. Interfaz hands
    // that download to Abrir_MemosMacros.
    Identificacion_Medidor = modelo;
    Version_Firmware = "1.52.00000";
    Identificador_Medidor = "123456789ABCDE";
    Ventana->Interfaz = Descarga_Memorias(memorias, macros, Store_De(Conjunto_Dos_Bancos()));
    Ventana->Abrir_MemosMacros("0");
    return Ultima_Ventana<TVentana_MemosMacros>();
  }

  void Enviar(TVentana_PlanesCanales* v) { v->Cargar_al_Medidor->trigger(); }
  void Enviar(TVentana_MemosMacros* v) { v->BotonCargar->click(); }

  bool Existe(const std::string& nombre) const { return std::filesystem::exists(Carpeta + nombre); }
  // Files of the staging of a memories upload left in the data folder.
  std::vector<std::string> Preparaciones() const {
    std::vector<std::string> r;
    // rfind at position 0 is a prefix test: any file whose name starts with "MemosMacros".
    for (const auto& e : std::filesystem::directory_iterator(Carpeta))
      if (e.path().filename().string().rfind("MemosMacros", 0) == 0) r.push_back(e.path().filename());
    return r;
  }

 private:
  int abiertos_ = 0;
};

Memoria_Prueba Memoria(const std::string& nombre, uint16_t id) {
  Memoria_Prueba m;
  m.nombre = nombre;
  m.id = id;
  m.medida = 1;
  m.sintonia = 0x03;
  // Each memory differs by id: id 3 gives 474000 + 24000 = 498000, and bytes id*43+i, which wrap
  // past 255.
  m.frecuencia = 474000 + 8000u * id;
  for (int i = 0; i < 43; ++i) m.p[size_t(i)] = uint8_t(id * 43 + i);
  return m;
}

// ---- the firmware rule of both uploads, without a meter ----

TEST(Firmware_Carga, ReglaDeLasDosCargas) {
  // From the table: with major 1, builds below 1.50.00010 and 1.51.00010 count as old, while
  // 0.99.00000 does not. A version that is empty, too short, has a four-digit build or a letter in
  // it counts as old, and characters after five build digits are ignored.
  const struct {
    const char* version;
    bool antiguo;
  } casos[] = {
      {"1.49.00123", true}, {"1.50.00009", true}, {"1.51.00005", true}, {"1.24.00001", true},
      {"1.51.00009", true}, {"0.99.00000", false}, {"1.50.00010", false}, {"1.51.00010", false},
      {"1.52.00000", false}, {"1.60.00000", false}, {"2.00.00000", false}, {"2.00", true},
      {"", true},           {"1.52.0001", true},   {"1.60.0A000", true},  {"1.52.00012x", false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.version);
    EXPECT_EQ(Firmware_Antiguo_Para_Carga(c.version), c.antiguo);
  }
}

// ---- the channel-plan window ----

TEST_F(Carga_Medidor, PlanesSinMemoriasEnUsoSeEnvianYReinicianSinPregunta) {
  Conjunto_Prueba c = Conjunto_Dos_Bancos();
  TVentana_PlanesCanales* v = Abrir_Planes(c);
  ASSERT_NE(v, nullptr);
  EXPECT_TRUE(v->Cargar_al_Medidor->isEnabled());
  Guion_Paso.Responder(Respuesta_Dialogo::Si);

  Enviar(v);

  // The question comes first, then the success message; no memories are in use, so there is no
  // further question.
  EXPECT_EQ(Textos(), (std::vector<std::string>{v->Textos.Confirmar_Carga, "The plans have been updated"}));
  const Llamada_Dialogo& pregunta = Guion_Paso.Llamadas()[0];
  EXPECT_EQ(pregunta.titulo, "Aviso");
  EXPECT_EQ(pregunta.botones, Botones_Dialogo::Si_No);
  EXPECT_EQ(pregunta.icono, Icono_Dialogo::Aviso);
  EXPECT_EQ(Bancos_Commit(Medidor->Tramas()), std::vector<uint8_t>{0x1E});
  // The meter's plan area holds the set, its channels laid out from 0x1E0590.
  Disponer_Direcciones(c);
  const Bytes esperado = c.Cabecera() + c.Registros_Planes();
  EXPECT_EQ(Medidor->Memoria(0x1E, 0, esperado.size()), esperado);
  const Bytes canales = c.Registros_Canales();
  EXPECT_EQ(Medidor->Memoria(0x1E, 0x0590, canales.size()), canales);
  EXPECT_EQ(Medidor->Reinicios(), 1);
  EXPECT_FALSE(Existe("Planes.TMP"));
  EXPECT_FALSE(Existe("Planes2.TMP"));
  Esperar_Interfaz_Habilitada(*Ventana);
}

TEST_F(Carga_Medidor, PlanesRechazadosNoTocanElMedidor) {
  struct Caso {
    const char* nombre;
    std::function<void(Conjunto_Prueba&, std::string& modelo)> preparar;
    std::vector<Respuesta_Dialogo> respuestas;
    // A null aviso means the refusal shows no notice after the question.
    std::function<std::string(const Tipo_Textos_PlanesCanales&)> aviso;  // empty: none
    Icono_Dialogo icono;  // of the notice: a plain one has none
    // conecta tells whether the meter was contacted before the refusal; no write frame goes out in
    // any case.
    bool conecta;
  };
  using T = Tipo_Textos_PlanesCanales;
  const Caso casos[] = {
      {"No a la pregunta", [](Conjunto_Prueba&, std::string&) {}, {Respuesta_Dialogo::No}, nullptr,
       Icono_Dialogo::Ninguno, false},
      {"Plan vacio", [](Conjunto_Prueba& c, std::string&) { c.planes[1].canales.clear(); },
       {Respuesta_Dialogo::Si}, [](const T& t) { return t.Planes_Vacios; }, Icono_Dialogo::Aviso, false},
      // The region goes first: this meter's firmware would be refused as well.
      {"Zona distinta", [this](Conjunto_Prueba& c, std::string&) {
         // This meter's old firmware would also be refused, so the region notice here shows that
         // the region is checked first.
         c.zona = 0;
         Medidor->Poner_Version("1.24.00001");
       }, {Respuesta_Dialogo::Si}, [](const T& t) { return t.Zona_Distinta; }, Icono_Dialogo::Aviso, true},
      {"Firmware", [this](Conjunto_Prueba&, std::string&) { Medidor->Poner_Version("1.51.00009"); },
       {Respuesta_Dialogo::Si}, [](const T& t) { return t.Firmware_Antiguo; }, Icono_Dialogo::Ninguno,
       true},
      {"Alimentacion", [this](Conjunto_Prueba&, std::string&) { Medidor->Poner_Tension(49); },
       {Respuesta_Dialogo::Si}, [](const T& t) { return t.Alimentacion_Externa; },
       Icono_Dialogo::Aviso, true},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    // Version and supply are reset each time because earlier cases change them; 120 passes and 49
    // is refused as external supply.
    Medidor->Poner_Version("1.52.00000");
    Medidor->Poner_Tension(120);
    Conjunto_Prueba c = Conjunto_Dos_Bancos();
    std::string modelo = "Q7X SMPL";
    caso.preparar(c, modelo);
    TVentana_PlanesCanales* v = Abrir_Planes(c, modelo);
    ASSERT_NE(v, nullptr);
    Guion_Paso.Limpiar();
    Medidor->Borrar_Tramas();
    for (Respuesta_Dialogo r : caso.respuestas) Guion_Paso.Responder(r);

    Enviar(v);

    std::vector<std::string> esperados{v->Textos.Confirmar_Carga};
    if (caso.aviso) esperados.push_back(caso.aviso(v->Textos));
    EXPECT_EQ(Textos(), esperados);
    if (caso.aviso) { EXPECT_EQ(Guion_Paso.Ultima().icono, caso.icono); }
    EXPECT_EQ(Escrituras(Medidor->Tramas()), 0u);
    // The question and the empty-plan check come before any contact, so those cases leave no
    // frames at all.
    EXPECT_EQ(Medidor->Tramas().empty(), !caso.conecta);
    EXPECT_FALSE(Conectado);
    Esperar_Interfaz_Habilitada(*Ventana);
  }
}

TEST_F(Carga_Medidor, PlanesFirmwareSoloParaUnConjuntoQ7X) {
  const struct {
    const char* version;
    const char* modelo;
    bool rechazado;
  } casos[] = {
      {"1.49.00123", "Q7X SMPL", true},   {"1.50.00009", "Q7X SMPL", true},
      {"1.51.00005", "Q7X SMPL", true},   {"1.24.00001", "Q7X SMPL", true},
      {"1.50.00010", "Q7X SMPL", false},  {"1.52.00000", "Q7X SMPL", false},
      {"2.00.00000", "Q7X SMPL", false},  {"2.00", "Q7X SMPL", true},
      {"1.24.00001", "Q9X", false},
  };
  // A version that passes stops at the supply check, with nothing written.
  Medidor->Poner_Tension(49);
  for (const auto& caso : casos) {
    SCOPED_TRACE(std::string(caso.version) + " " + caso.modelo);
    Medidor->Poner_Version(caso.version);
    // The firmware rule applies only to a Q7X set: "Q9X" with 1.24.00001 passes to the supply
    // check.
    TVentana_PlanesCanales* v = Abrir_Planes(Conjunto_Dos_Bancos(), caso.modelo);
    ASSERT_NE(v, nullptr);
    Guion_Paso.Limpiar();
    Guion_Paso.Responder(Respuesta_Dialogo::Si);
    Enviar(v);
    EXPECT_EQ(Guion_Paso.Ultima().texto,
              caso.rechazado ? v->Textos.Firmware_Antiguo : v->Textos.Alimentacion_Externa);
    EXPECT_EQ(Escrituras(Medidor->Tramas()), 0u);
  }
}

TEST_F(Carga_Medidor, PlanesFrecuenciasDeLaEdicionMedia) {
  Identidad_Actual media;
  media.codigo_edicion = 2;
  media.version = "1.52.00000";
  Poner_Identidad_Actual(*Medidor, media);
  // This meter's identity carries edition code 2.
  Medidor->Poner_Tension(49);  // a set that passes stops at the supply check
  const struct {
    const char* nombre;
    uint32_t frecuencia;
    int plan;             // of Conjunto_Dos_Bancos: 0 EUROPA (factory), 1 MIO (user, last)
    bool plan_usuario;    // MIO keeps its user flag
    bool sin_retorno;
    bool rechazado;
  } casos[] = {
      {"900 MHz", 900000, 1, true, false, true},
      {"950 MHz", 950000, 1, true, false, false},
      {"880 MHz", 880000, 1, true, false, false},
      {"45 MHz sin retorno", 45000, 1, true, true, true},
      {"45 MHz con retorno", 45000, 1, true, false, false},
      {"900 MHz en otro plan", 900000, 0, true, false, false},
      {"900 MHz sin plan de usuario", 900000, 1, false, false, false},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    // Option 0x0400 decides the 45 MHz cases: refused with it, accepted without it.
    Medidor->Poner_Opcion(caso.sin_retorno ? 0x0400 : 0x0000);
    Conjunto_Prueba c = Conjunto_Dos_Bancos();
    c.planes[size_t(caso.plan)].canales[0].frecuencia = caso.frecuencia;
    // Clearing the indicators of plan 1 drops its user flag, and with it the 900 MHz refusal.
    if (!caso.plan_usuario) c.planes[1].indicadores = 0;
    TVentana_PlanesCanales* v = Abrir_Planes(c);
    ASSERT_NE(v, nullptr);
    Guion_Paso.Limpiar();
    Guion_Paso.Responder(Respuesta_Dialogo::Si);
    Enviar(v);
    EXPECT_EQ(Guion_Paso.Ultima().texto,
              caso.rechazado ? v->Textos.Frecuencias_Rechazadas : v->Textos.Alimentacion_Externa);
    EXPECT_EQ(Escrituras(Medidor->Tramas()), 0u);
  }
}

TEST_F(Carga_Medidor, PlanesConMemoriasEnUsoBorrarOPasarAFrecuencia) {
  const struct {
    const char* nombre;
    Respuesta_Dialogo respuesta;
    bool borrado_rechazado;
    std::vector<uint8_t> commits;
    const char* aviso;
  } casos[] = {
      {"Borrar", Respuesta_Dialogo::Aceptar, false, {0x20, 0x1E}, "The plans have been updated"},
      {"Borrar sin confirmacion", Respuesta_Dialogo::Aceptar, true, {0x20},
       "The memories could not be deleted"},
      {"Modo frecuencia", Respuesta_Dialogo::Cancelar, false, {0x20, 0x01, 0x21, 0x1E},
       "The plans have been updated"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    // Plans 0 and 1 get memories in use, so the upload asks about them before writing plans.
    Poner_Tabla_Memorias({0, 1});
    // -1 turns the refusal off; otherwise the commit of bank 0x20 is refused.
    Medidor->Rechazar_Fin_Banco(caso.borrado_rechazado ? 0x20 : -1);
    TVentana_PlanesCanales* v = Abrir_Planes(Conjunto_Dos_Bancos());
    ASSERT_NE(v, nullptr);
    Guion_Paso.Limpiar();
    Medidor->Borrar_Tramas();
    const int reinicios = Medidor->Reinicios();
    Guion_Paso.Responder(Respuesta_Dialogo::Si);
    // Aceptar answers the delete button and Cancelar the frequency-mode button of the second
    // dialog.
    Guion_Paso.Responder(caso.respuesta);

    Enviar(v);

    ASSERT_GE(Guion_Paso.Llamadas().size(), 2u);
    const Llamada_Dialogo& pregunta = Guion_Paso.Llamadas()[1];
    EXPECT_EQ(pregunta.texto, v->Textos.Memorias_Asociadas);
    EXPECT_EQ(pregunta.textos_botones,
              (std::vector<std::string>{"Delete memories", "Change to frequency mode"}));
    EXPECT_EQ(Mensajes_Paso(), std::vector<std::string>{caso.aviso});
    // Deleting commits 0x20 before the plans in 0x1E; frequency mode also rewrites 0x01 and 0x21
    // first; a refused delete stops after 0x20.
    EXPECT_EQ(Bancos_Commit(Medidor->Tramas()), caso.commits);
    EXPECT_EQ(Medidor->Reinicios() - reinicios, caso.borrado_rechazado ? 0 : 1);
    for (const char* f : {"Memos.TMP", "Tabla.TMP", "Macros.TMP"}) EXPECT_FALSE(Existe(f)) << f;
    // A refused delete leaves the staged plans for the next run.
    EXPECT_EQ(Existe("Planes.TMP"), caso.borrado_rechazado);
    Esperar_Interfaz_Habilitada(*Ventana);
  }
}

TEST_F(Carga_Medidor, PlanesEnDosAreasEnvianAmbasYDejanLaSegunda) {
  Conjunto_Prueba c;
  c.version = 0x0175;
  c.zona = 4;
  // Ten plans of 256 channels each need more room than the channel space that starts at 0x0590 in
  // bank 0x1E.
  for (int p = 0; p < 10; ++p)
    c.planes.push_back({1, "P" + std::to_string(p), 0, Canales_Prueba(256, 474000), {0, 0}});
  Disponer_Direcciones(c);
  TVentana_PlanesCanales* v = Abrir_Planes(c);
  ASSERT_NE(v, nullptr);
  Guion_Paso.Responder(Respuesta_Dialogo::Si);

  Enviar(v);

  EXPECT_EQ(Mensajes_Paso(), std::vector<std::string>{"The plans have been updated"});
  EXPECT_EQ(Bancos_Commit(Medidor->Tramas()), (std::vector<uint8_t>{0x1E, 0x1F}));
  const Bytes canales = c.Registros_Canales();
  const Bytes primera = Medidor->Memoria(0x1E, 0x0590, 0x10000 - 0x0590);
  // 0xFFFF - 0x0590 + 1 = 64112 bytes, or 2465 records of 26 bytes; that holds 9 whole plans of
  // 256, so 9 × 256 × 26 = 59904 bytes stay in 0x1E and the tenth plan starts at 0 in 0x1F.
  const size_t en_1e = (0xFFFF - 0x0590 + 1) / 26 / 256 * 256 * 26;  // whole plans only
  EXPECT_EQ(Bytes(primera.begin(), primera.begin() + std::ptrdiff_t(en_1e)),
            Bytes(canales.begin(), canales.begin() + std::ptrdiff_t(en_1e)));
  EXPECT_EQ(Medidor->Memoria(0x1F, 0, canales.size() - en_1e),
            Bytes(canales.begin() + std::ptrdiff_t(en_1e), canales.end()));
  EXPECT_FALSE(Existe("Planes.TMP"));
  // Planes.TMP is gone after this upload, while Planes2.TMP is still in the data folder.
  EXPECT_TRUE(Existe("Planes2.TMP"));
}

TEST_F(Carga_Medidor, PlanesQueLaPreparacionRechazaNoSeEnvianNiLosDeAntes) {
  // More plans than the meter's plan table has places: no staging file, and an older one from an
  // earlier run must not go in in their place.
  Conjunto_Prueba c;
  c.zona = 4;
  for (int p = 0; p < 65; ++p)
    c.planes.push_back({1, "P" + std::to_string(p), 0, Canales_Prueba(1), {0, 0}});
  Disponer_Direcciones(c);
  // A stale staging file from an earlier run is planted to show it is not sent in place of the
  // refused set.
  Escribir_Fichero(Carpeta + "Planes.TMP", Imagen_Planes_Zona(4));
  TVentana_PlanesCanales* v = Abrir_Planes(c);
  ASSERT_NE(v, nullptr);
  Guion_Paso.Responder(Respuesta_Dialogo::Si);

  Enviar(v);

  EXPECT_EQ(Mensajes_Paso(), std::vector<std::string>{"Error in channels update"});
  // No frame at all: the staging is refused before the meter is contacted.
  EXPECT_TRUE(Medidor->Tramas().empty());
  Esperar_Interfaz_Habilitada(*Ventana);
}

// ---- the memories-and-macros window ----

TEST_F(Carga_Medidor, MemoriasYMacrosLlegamComoLasEmpaquetaLaVentana) {
  // The memories are given out of name order so the test can check they are sorted.
  const std::vector<Memoria_Prueba> memorias{Memoria("TRES", 3), Memoria("UNO", 1), Memoria("DOS", 2)};
  const std::vector<Macro_Prueba> macros{{"MAC A", 0, {1, 3}, {0, 0}}, {"MAC B", 1, {2}, {0, 0}}};
  TVentana_MemosMacros* v = Abrir_Memorias(memorias, macros);
  ASSERT_NE(v, nullptr);
  ASSERT_TRUE(v->BotonCargar->isVisibleTo(v));
  Guion_Paso.Responder(Respuesta_Dialogo::Si);

  Enviar(v);

  EXPECT_EQ(Textos(), (std::vector<std::string>{Mensajes_Memos[Msg_Aviso_Actualizacion], "Correct load"}));
  // Plans, memories, table, macros, then the reset.
  EXPECT_EQ(Bancos_Commit(Medidor->Tramas()), (std::vector<uint8_t>{0x1E, 0x20, 0x01, 0x21}));
  EXPECT_EQ(Medidor->Reinicios(), 1);
  // The memories in name order from slot 0, every other slot blank.
  const Bytes ranuras = Slot_Memoria(memorias[2]) + Slot_Memoria(memorias[0]) + Slot_Memoria(memorias[1]);
  EXPECT_EQ(Medidor->Memoria(0x20, 0, ranuras.size()), ranuras);
  EXPECT_EQ(Medidor->Memoria(0x20, uint16_t(ranuras.size()), 64 * 4), Bytes(64 * 4, 0xFF));
  const Bytes macros_bytes = Slot_Macro(macros[0]) + Slot_Macro(macros[1]);
  EXPECT_EQ(Medidor->Memoria(0x21, 0, macros_bytes.size()), macros_bytes);
  EXPECT_EQ(Medidor->Memoria(0x21, uint16_t(macros_bytes.size()), 512), Bytes(512, 0xFF));
  // The tables: three memories and two macros used, the rest free.
  Bytes tabla_memorias(1024, 0xFF), tabla_macros(128, 0xFF);
  std::fill_n(tabla_memorias.begin(), 3, 0xFE);
  std::fill_n(tabla_macros.begin(), 2, 0xFE);
  EXPECT_EQ(Medidor->Memoria(1, 0x87D2, 1024), tabla_memorias);
  EXPECT_EQ(Medidor->Memoria(1, 0x8C38, 128), tabla_macros);
  // The plans of the set went first.
  Conjunto_Prueba c = Conjunto_Dos_Bancos();
  Disponer_Direcciones(c);
  EXPECT_EQ(Medidor->Memoria(0x1E, 0, 16 + 3 * 22), c.Cabecera() + c.Registros_Planes());
  // Nothing of the upload is left behind; the window's lists are as they were.
  for (const char* f : Ficheros_Carga) EXPECT_FALSE(Existe(f)) << f;
  EXPECT_TRUE(Preparaciones().empty());
  EXPECT_EQ(v->Num_Memorias, 3);
  EXPECT_EQ(v->Num_Macros, 2);
  Esperar_Interfaz_Habilitada(*Ventana);
}

TEST_F(Carga_Medidor, MemoriasRechazadasAntesDeEscribir) {
  struct Caso {
    const char* nombre;
    std::function<void()> preparar;
    std::string modelo_ventana;
    std::vector<Respuesta_Dialogo> respuestas;
    std::function<std::string()> aviso;
    // Only the region, firmware and supply refusals come after the staging files are written.
    bool ficheros_carga;  // the upload files were written before the refusal
  };
  const Caso casos[] = {
      {"Otra edicion",
       [this] {
         Identidad_Actual media;
         media.codigo_edicion = 2;
         media.version = "1.52.00000";
         Poner_Identidad_Actual(*Medidor, media);
       },
       "Q7X SMPL", {}, [] { return std::string("Wrong model"); }, false},
      {"No a la pregunta", [] {}, "Q7X SMPL", {Respuesta_Dialogo::No}, nullptr, false},
      {"Zona distinta", [this] { Servir_Contenido(1); }, "Q7X SMPL", {Respuesta_Dialogo::Si},
       [] { return Mensajes_Memos[Msg_Zona_Distinta]; }, true},
      {"Firmware", [this] { Medidor->Poner_Version("1.24.00001"); }, "Q7X SMPL",
       {Respuesta_Dialogo::Si}, [] { return Textos_Memos.Firmware; }, true},
      {"Firmware corto", [this] { Medidor->Poner_Version("1.5"); }, "Q7X SMPL",
       {Respuesta_Dialogo::Si}, [] { return Textos_Memos.Firmware; }, true},
      {"Alimentacion 49", [this] { Medidor->Poner_Tension(49); }, "Q7X SMPL",
       {Respuesta_Dialogo::Si}, [] { return Mensajes_Memos[Msg_Alimentacion_Externa]; }, true},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Servir_Contenido();
    Poner_Identidad_Actual(*Medidor);
    Medidor->Poner_Version("1.52.00000");
    Medidor->Poner_Tension(120);
    caso.preparar();
    // Files from the previous case are removed so the check below reflects this case alone.
    for (const char* f : Ficheros_Carga) std::filesystem::remove(Carpeta + f);
    TVentana_MemosMacros* v = Abrir_Memorias({Memoria("UNO", 1)}, {}, caso.modelo_ventana);
    ASSERT_NE(v, nullptr);
    Guion_Paso.Limpiar();
    Medidor->Borrar_Tramas();
    for (Respuesta_Dialogo r : caso.respuestas) Guion_Paso.Responder(r);

    Enviar(v);

    if (caso.aviso) { EXPECT_EQ(Guion_Paso.Ultima().texto, caso.aviso()); }
    EXPECT_EQ(Escrituras(Medidor->Tramas()), 0u);
    // Unlike the plan window, every refusal here, even a No to the question, comes after the meter
    // was contacted.
    EXPECT_FALSE(Medidor->Tramas().empty());
    for (const char* f : Ficheros_Carga) EXPECT_EQ(Existe(f), caso.ficheros_carga) << f;
    EXPECT_TRUE(Preparaciones().empty());
    Esperar_Interfaz_Habilitada(*Ventana);
  }
}

TEST_F(Carga_Medidor, MemoriasFirmwareSoloEnUnQ7X) {
  const struct {
    const char* version;
    bool q9x;
    bool rechazado;
  } casos[] = {{"1.24.00001", false, true}, {"1.51.00009", false, true},
               {"1.51.00010", false, false}, {"1.60.00000", false, false},
               {"1.24.00001", true, false}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(std::string(caso.version) + (caso.q9x ? " Q9X" : " Q7X"));
    if (caso.q9x) {
      // An older-identity meter with old firmware is not refused: the firmware rule holds only for
      // a Q7X.
      Poner_Identidad_Antigua(*Medidor);
      Medidor->Poner_Version(caso.version);
    } else {
      Poner_Identidad_Actual(*Medidor);
      Medidor->Poner_Version(caso.version);
    }
    Medidor->Poner_Tension(49);  // a meter that passes stops at the supply check
    TVentana_MemosMacros* v = Abrir_Memorias({Memoria("UNO", 1)}, {}, caso.q9x ? "Q9X" : "Q7X SMPL");
    ASSERT_NE(v, nullptr);
    Guion_Paso.Limpiar();
    Guion_Paso.Responder(Respuesta_Dialogo::Si);
    Enviar(v);
    EXPECT_EQ(Guion_Paso.Ultima().texto,
              caso.rechazado ? Textos_Memos.Firmware : Mensajes_Memos[Msg_Alimentacion_Externa]);
    EXPECT_EQ(Escrituras(Medidor->Tramas()), 0u);
  }
}

TEST_F(Carga_Medidor, MemoriasSinNingunaNoEnvianNiLasMacros) {
  TVentana_MemosMacros* v = Abrir_Memorias({Memoria("UNO", 1)}, {{"MAC A", 0, {9}, {0, 0}}});
  ASSERT_NE(v, nullptr);
  v->Lista_Memos->setCurrentItem(v->Lista_Memos->topLevelItem(0));
  // Deleting the only memory leaves the macro, and the upload is still refused for lack of
  // memories.
  v->BorrarMemoExecute();
  ASSERT_EQ(v->Num_Memorias, 0);
  ASSERT_EQ(v->Num_Macros, 1);
  Guion_Paso.Limpiar();
  Enviar(v);
  EXPECT_EQ(Textos(), std::vector<std::string>{"There are no memories in the list"});
  EXPECT_TRUE(Medidor->Tramas().empty());
  EXPECT_TRUE(Preparaciones().empty());
}

TEST_F(Carga_Medidor, MemoriasTablaRechazadaDejaLosFicherosDeCarga) {
  // The memory table's commit in bank 1 is refused, so the macros in 0x21 and the restart never
  // follow.
  Medidor->Rechazar_Fin_Banco(0x01);
  TVentana_MemosMacros* v = Abrir_Memorias({Memoria("UNO", 1), Memoria("DOS", 2)}, {});
  ASSERT_NE(v, nullptr);
  Guion_Paso.Responder(Respuesta_Dialogo::Si);

  Enviar(v);

  EXPECT_EQ(Mensajes_Paso(), std::vector<std::string>{"KO tabla"});
  EXPECT_EQ(Bancos_Commit(Medidor->Tramas()), (std::vector<uint8_t>{0x1E, 0x20, 0x01}));
  EXPECT_EQ(Medidor->Reinicios(), 0);
  // After the refused table all four staging files are kept in the data folder.
  for (const char* f : Ficheros_Carga) EXPECT_TRUE(Existe(f)) << f;
  EXPECT_TRUE(Preparaciones().empty());
  EXPECT_FALSE(Conectado);
  Esperar_Interfaz_Habilitada(*Ventana);
}

TEST_F(Carga_Medidor, MemoriasSinSitioParaLaPreparacionAvisanYNoConectan) {
  TVentana_MemosMacros* v = Abrir_Memorias({Memoria("UNO", 1)}, {});
  ASSERT_NE(v, nullptr);
  {
    // The limit holds only inside this scope, so staging runs out of disk space while the window
    // stays usable afterwards.
    Disco_Lleno lleno(4096);
    Enviar(v);
  }
  EXPECT_EQ(Textos(), std::vector<std::string>{Texto_Acceso_Denegado});
  EXPECT_EQ(Guion_Paso.Ultima().icono, Icono_Dialogo::Aviso);
  EXPECT_TRUE(Medidor->Tramas().empty());
  EXPECT_TRUE(Preparaciones().empty());
  Esperar_Interfaz_Habilitada(*Ventana);
}

TEST_F(Carga_Medidor, SinMedidorAvisanYDejanElPuerto4) {
  // A silent meter makes both searches fail; NumPuerto is set to 3 each time to show it is put
  // back to 4.
  Medidor->Poner_Fallo(Fallo::Silencio);
  TVentana_PlanesCanales* planes = Abrir_Planes(Conjunto_Dos_Bancos());
  TVentana_MemosMacros* memorias = Abrir_Memorias({Memoria("UNO", 1)}, {});
  ASSERT_NE(planes, nullptr);
  ASSERT_NE(memorias, nullptr);
  const struct {
    const char* nombre;
    std::function<void()> enviar;
    std::string aviso;
  } casos[] = {
      {"Planes", [&] { Enviar(planes); }, planes->Textos.Sin_Conexion},
      // The memories upload's search says it in English whatever the language.
      {"Memorias", [&] { Enviar(memorias); },
       "Connection cannot be made.  Please ensure the meter is ON and correctly connected to your PC"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    NumPuerto = 3;
    Guion_Paso.Limpiar();
    Guion_Paso.Responder(Respuesta_Dialogo::Si);
    caso.enviar();
    EXPECT_EQ(Guion_Paso.Ultima().texto, caso.aviso);
    EXPECT_EQ(Guion_Paso.Ultima().titulo, "");
    EXPECT_EQ(Guion_Paso.Ultima().icono, Icono_Dialogo::Aviso);
    EXPECT_EQ(NumPuerto, 4);
    EXPECT_EQ(Escrituras(Medidor->Tramas()), 0u);
    EXPECT_TRUE(Preparaciones().empty());
    Esperar_Interfaz_Habilitada(*Ventana);
  }
}

// ---- both windows while their set is being sent ----

TEST_F(Carga_Medidor, LaVentanaNoSeCierraYNoHaySegundaCargaMientrasSeEnvia) {
  TVentana_PlanesCanales* planes = Abrir_Planes(Conjunto_Dos_Bancos());
  TVentana_MemosMacros* memorias = Abrir_Memorias({Memoria("UNO", 1)}, {});
  ASSERT_NE(planes, nullptr);
  ASSERT_NE(memorias, nullptr);
  // While the memories upload asks its question (connected), the user closes its window and
  // starts the plan upload.
  Guion_Paso.Texto_Paso = Mensajes_Memos[Msg_Aviso_Actualizacion];
  // Starts true so that a false result can only come from the close() attempt in the step.
  bool cerrada = true;
  // The step runs while the question with Texto_Paso is shown, during the upload: closing must
  // fail and a second upload must only show Texto_Carga_En_Curso.
  Guion_Paso.Paso = [&] {
    cerrada = Marco_De(memorias)->close();
    Enviar(planes);
  };
  Guion_Paso.Responder(Respuesta_Dialogo::Si);

  Enviar(memorias);

  EXPECT_FALSE(cerrada);
  EXPECT_EQ(Textos(), (std::vector<std::string>{Texto_Carga_En_Curso(),
                                                Mensajes_Memos[Msg_Aviso_Actualizacion],
                                                "Correct load"}));
  EXPECT_EQ(Bancos_Commit(Medidor->Tramas()), (std::vector<uint8_t>{0x1E, 0x20, 0x01, 0x21}));
  // Once the upload has ended the window closes as usual (a download asks first).
  EXPECT_EQ(memorias->Cargando_Medidor, 0);

  // The same for the plan window, asked while the memories question of its upload shows.
  Guion_Paso.Limpiar();
  // One plan with memories in use makes the plan upload show the Memorias_Asociadas question,
  // where the close attempt is made.
  Poner_Tabla_Memorias({0});
  Guion_Paso.Texto_Paso = planes->Textos.Memorias_Asociadas;
  Guion_Paso.Paso = [&] { cerrada = Marco_De(planes)->close(); };
  Guion_Paso.Responder(Respuesta_Dialogo::Si);
  Guion_Paso.Responder(Respuesta_Dialogo::Aceptar);
  Enviar(planes);
  EXPECT_FALSE(cerrada);
  EXPECT_EQ(Mensajes_Paso(), (std::vector<std::string>{Texto_Carga_En_Curso(), "The plans have been updated"}));
  // With the upload over, the plan window closes.
  EXPECT_TRUE(Marco_De(planes)->close());
}

}  // namespace
