// The limits in force after the program's start: the settings' limits of the region in use,
// whichever editors the start builds. A DVB-T2 data log opened first thing is judged against them,
// and judged the same once the limit editors have been shown and cancelled. A key the settings
// lack or hold no number in stands in force with its first-start value, alone: one box names it,
// once, and the file stays as it is until the editor saves it. Settings that cannot be read or
// cannot take the first start's keys still give the first start's limits, never zeros, and the
// windows show the names of the profiles in force.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeWidget>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>

#include "Abridor_Documentos.h"
#include "Cargar_Limites.h"
#include "Constructor_Logs.h"
#include "Eventos.h"
#include "Fichero_Ini.h"
#include "Limites_En_Vigor.h"
#include "Sesion_Programa.h"
#include "Ventana_DataLogs.h"
#include "Ventana_GraphLogs.h"
#include <QRadioButton>
#include <QToolButton>

namespace {

using T = Tabla_Limite;

// A DVB-T2 channel as a Q7X records it, its outlet with a power of 60.0 dBuV, a C/N of 25.0 dB,
// a link margin of 6.1 dB and a MER of 26.0 dB.
constexpr std::array<uint8_t, 10> Config_DVBT2{0x40, 0x1F, 5, 6, 0, 6, 0, 0, 1, 0};
const std::vector<uint16_t> Palabras_DVBT2{600, 250, 61, 260, 0x040A, 0x0809};

// The installer's own DVB-T2 limits, unlike what the North-American derivation gives: C/N 24.0
// and 20.0 dB (DVB-T: 26.0 and 22.0), link margin 5.5 and 2.5 dB (derived: 6.0 + p and 3.0 + p).
const std::pair<const char*, int> DVBT2_Propios[] = {
    {"DVBT2_CN_OK", 240}, {"DVBT2_CN_KO", 200}, {"DVBT2_LM_OK", 55}, {"DVBT2_LM_KO", 25},
    {"COFDM_CN_OK", 260}, {"COFDM_CN_KO", 220}, {"DVBT2_MER_OK", 250}, {"DVBT2_MER_KO", 210},
};

class Limites_Arranque : public Prueba_Sesion {
 protected:
  void SetUp() override {
    Prueba_Sesion::SetUp();
    Reiniciar_Limites();
  }
  void TearDown() override {
    Prueba_Sesion::TearDown();
    Reiniciar_Limites();
  }

  // Settings as a first start leaves them, in that region, then `cambios` written over them.
  void Ajustes(bool usa, const std::vector<Fichero_Ini::Escritura>& cambios = {}) {
    const std::string ruta = Carpeta + "Configuracion.ini";
    ASSERT_EQ(Fichero_Configuracion, ruta);
    std::remove(ruta.c_str());
    ASSERT_TRUE(Fichero_Ini(ruta).Escribir_Lote({{"Idioma", "Idioma", "en"},
                                                 {"Idioma", "USA", usa ? "1" : "0"},
                                                 {"Limites", "indice_perfil", "2"}}));
    ASSERT_TRUE(Completar_Limites_Ausentes());
    if (!cambios.empty()) {
      ASSERT_TRUE(Fichero_Ini(ruta).Escribir_Lote(cambios));
    }
  }
  // An installer's own limits beside the own DVB-T2 ones, none of them what a first start writes,
  // and own names.
  static std::vector<Fichero_Ini::Escritura> Propios() {
    std::vector<Fichero_Ini::Escritura> v = Propios_DVBT2();
    const std::pair<const char*, int> otros[] = {{"QAM_MER_OK", 275}, {"QAM_MER_KO", 245}, {"CTB_OK", 537},
                                                 {"CTB_KO", 507},     {"COFDM_MER_KO", 215}, {"ATSC_SNR_OK", 265}};
    for (int p = 0; p < Num_Perfiles; ++p)
      for (const auto& [raiz, valor] : otros) v.push_back({"Limites", Clave_Limite(raiz, p), std::to_string(valor)});
    const char* nombres[] = {"TOMA", "CABECERA", "EDIFICIO", "PORTAL"};
    for (int p = 0; p < Num_Perfiles; ++p) v.push_back({"Limites", Clave_Nombre_Perfil(p), nombres[p]});
    return v;
  }
  static std::vector<Fichero_Ini::Escritura> Propios_DVBT2() {
    std::vector<Fichero_Ini::Escritura> v;
    for (int p = 0; p < Num_Perfiles; ++p)
      for (const auto& [raiz, valor] : DVBT2_Propios) v.push_back({"Limites", Clave_Limite(raiz, p), std::to_string(valor)});
    return v;
  }
  void Quitar_Clave(const std::string& clave) {
    const std::string ruta = Carpeta + "Configuracion.ini";
    std::string texto = Leer(ruta);
    const size_t i = texto.find("\r\n" + clave + "=");
    ASSERT_NE(i, std::string::npos) << clave;
    texto.erase(i, texto.find("\r\n", i + 2) - i);
    Escribir(ruta, texto);
  }
  static std::string Leer(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  }
  static void Escribir(const std::string& ruta, const std::string& texto) {
    std::ofstream(ruta, std::ios::binary) << texto;
  }

  // A DVB-T2 data log opened as the user opens a file.
  TVentana_DataLogs* Abrir_Log_DVBT2() {
    Segmento_Log_Prueba s;
    s.nombre1 = "EDIFICIO";
    s.indicadores = 0x02;
    s.dia = 5, s.mes = 3, s.anho = 5, s.hora = 9, s.minuto = 7;
    s.canales = {Canal(18, 482000, Config_DVBT2)};
    s.tomas = {{"T1", Palabras_DVBT2, {0x0C19, 0x0D12, 0x052D}, 0, 0}};
    Fichero_Logs_Prueba cabecera = Con_Magia("Q7X DATALOG2");
    cabecera.fecha = "25/12/2018", cabecera.hora = "13:45", cabecera.modelo = "Q7X";
    cabecera.firmware = "1.90.00000", cabecera.identificador = "0123456789ABCD";
    const std::string ruta = Carpeta + "dvbt2.Q7X";
    Escribir_Bytes_Fichero(ruta, Fichero_Logs_De(cabecera, {s}));
    principal->AbrirVentana(ruta);
    Procesar_Eventos();
    const auto ventanas = principal->Area_Documentos->subWindowList();
    return ventanas.isEmpty() ? nullptr : qobject_cast<TVentana_DataLogs*>(Documento_De(ventanas.back()));
  }
  // The outlet selected as the user selects it: each row of the measurement list, its texts and
  // its verdict.
  static std::vector<std::string> Veredictos(TVentana_DataLogs* v) {
    auto* arbol = v->findChild<QTreeWidget*>(QStringLiteral("Tree_DataLogs"));
    arbol->setCurrentItem(nullptr);
    arbol->setCurrentItem(arbol->topLevelItem(0)->child(0)->child(0));
    const auto* lista = v->findChild<QTreeWidget*>(QStringLiteral("Lista_Medidas"));
    std::vector<std::string> filas;
    for (int i = 0; i < lista->topLevelItemCount(); ++i) {
      const QTreeWidgetItem* f = lista->topLevelItem(i);
      std::string fila;
      for (int k = 0; k < lista->columnCount(); ++k) fila += f->text(k).toStdString() + "|";
      filas.push_back(fila + std::to_string(f->data(0, Qt::UserRole).toInt()));
    }
    return filas;
  }
  static std::string Fila(const std::vector<std::string>& filas, const std::string& empieza) {
    for (const std::string& f : filas)
      if (f.starts_with(empieza)) return f;
    return "<no " + empieza + ">";
  }
  std::vector<std::string> Mensajes() const {
    std::vector<std::string> m;
    for (const Llamada_Dialogo& l : Guion.Llamadas()) m.push_back(l.texto);
    return m;
  }
  // Every editor shown and cancelled, as a user looks at the limits and leaves them.
  static void Mostrar_Y_Cancelar_Editores() {
    for (Ventana_Editor_Limites* e : {static_cast<Ventana_Editor_Limites*>(Ventana_Limites),
                                      static_cast<Ventana_Editor_Limites*>(Ventana_Limites_USA)}) {
      e->show();
      e->SpeedButton11Click();
    }
  }
  static int Valor_Ajustes(const std::string& clave) {
    return std::stoi(Fichero_Ini(Fichero_Configuracion).Leer_Texto("Limites", clave, "<none>"));
  }
  static std::string Texto_Ajustes(const std::string& clave) {
    return Fichero_Ini(Fichero_Configuracion).Leer_Texto("Limites", clave, "<none>");
  }
  std::string Fichero_Ajustes() const { return Leer(Carpeta + "Configuracion.ini"); }

  // The radio buttons of a window's profile choice.
  static std::vector<std::string> Botones_Perfil(QWidget* ventana) {
    std::vector<std::string> textos;
    for (int i = 1; i <= Num_Perfiles; ++i)
      textos.push_back(ventana->findChild<QRadioButton*>("RadioButton" + QString::number(i))->text().toStdString());
    return textos;
  }
  // The profile names both kinds of viewer offer, a graph-log window made as the opener makes one.
  std::vector<std::vector<std::string>> Nombres_En_Ventanas(TVentana_DataLogs* log) {
    TVentana_GraphLogs graficas(principal);
    return {Botones_Perfil(log), Botones_Perfil(&graficas)};
  }
  static std::vector<std::vector<std::string>> Dos_Veces(const std::array<std::string, Num_Perfiles>& nombres) {
    const std::vector<std::string> v(nombres.begin(), nombres.end());
    return {v, v};
  }
  // The power and link-margin verdicts of the DVB-T2 outlet, the power's row named in English.
  static std::vector<std::string> Potencia_Y_Margen(TVentana_DataLogs* log) {
    const std::vector<std::string> filas = Veredictos(log);
    const std::string potencia = Fila(filas, "Power|");
    return {potencia.starts_with("<") ? "Power" + Fila(filas, "Potencia|").substr(8) : potencia, Fila(filas, "LM|")};
  }
  static std::string Con(const char* medida, const char* valor, const char* unidad, int estado) {
    return std::string(medida) + "|" + valor + "|" + unidad + "|" + std::to_string(estado);
  }

  // What the first start writes, as its settings load in the region: a folder of its own.
  static Limites_Y_Nombres Limites_Primer_Arranque(bool usa) {
    const std::string ajustes = Fichero_Configuracion;
    Fichero_Configuracion = ajustes + ".primero";
    std::remove(Fichero_Configuracion.c_str());
    EXPECT_TRUE(Completar_Limites_Ausentes());
    Limites_Y_Nombres l = Leer_Limites_De_Ajustes(usa ? Juego_Limites::USA : Juego_Limites::Europeo).leidos;
    std::remove(Fichero_Configuracion.c_str());
    Fichero_Configuracion = ajustes;
    return l;
  }

};

// European settings with DVB-T2 limits of the installer's own, and North-American settings: after
// the start every table in force is the region's own load of the settings, building both editors
// and showing and cancelling them change nothing, and the DVB-T2 outlet is judged the same
// before and after.
TEST_F(Limites_Arranque, LosLimitesEnVigorSonLosDeLaRegionEnUso) {
  for (bool usa : {false, true}) {
    SCOPED_TRACE(usa ? "North-American settings" : "European settings with own DVB-T2 limits");
    Ajustes(usa, Propios_DVBT2());
    Arrancar();
    EXPECT_EQ(Mensajes(), std::vector<std::string>{});
    ASSERT_EQ(Juego_En_Uso(), usa ? Juego_Limites::USA : Juego_Limites::Europeo);

    const Resultado_Carga propia = Leer_Limites_De_Ajustes(Juego_En_Uso());
    ASSERT_FALSE(propia.fallo);
    for (int t = 0; t < Num_Tablas_Limites; ++t)
      for (int p = 0; p < Num_Perfiles; ++p)
        EXPECT_EQ(Limites_Configuracion.Tabla(t)[p], propia.leidos.limites.Tabla(t)[p]) << Raices_Limites[t] << p;
    EXPECT_EQ(Nombres_Perfiles, propia.leidos.nombres);
    // Read from the keys, whatever the other region would make of them.
    for (int p = 0; p < Num_Perfiles; ++p) {
      SCOPED_TRACE(p);
      for (const auto& [raiz, valor] : DVBT2_Propios) {
        const std::string r(raiz);
        if (usa && r.starts_with("DVBT2_")) continue;
        EXPECT_EQ(Limites_Configuracion.Tabla(*Numero_Tabla(r))[p], valor) << r;
      }
      EXPECT_EQ(Limites_Configuracion.DVBT2_LM_OK[p], usa ? 60 + p : 55);
      EXPECT_EQ(Limites_Configuracion.DVBT2_CN_OK[p], usa ? 260 : 240);
      EXPECT_EQ(Limites_Configuracion.ATSC_SNR_OK[p], Valor_Ajustes(Clave_Limite("ATSC_SNR_OK", p)));
      EXPECT_EQ(Limites_Configuracion.ATENUACION_OPTICA_KO[p], Valor_Ajustes(Clave_Limite("ATENUACION_OPTICA_KO", p)));
    }

    TVentana_DataLogs* log = Abrir_Log_DVBT2();
    ASSERT_NE(log, nullptr);
    ASSERT_EQ(log->Indice_Perfil, 2);
    const std::vector<std::string> al_arrancar = Veredictos(log);
    // The link margin of 6.1 dB: OK against the own 5.5 dB, a warning against the derived 6.2 dB.
    EXPECT_EQ(Fila(al_arrancar, "LM"), usa ? "LM|6.1|dB|" + std::to_string(Estado_WARNING)
                                           : "LM|6.1|dB|" + std::to_string(Estado_OK));

    const Tipo_Limites en_vigor = Limites_Configuracion;
    Mostrar_Y_Cancelar_Editores();
    EXPECT_EQ(Limites_Configuracion, en_vigor);
    EXPECT_EQ(Veredictos(log), al_arrancar);
    EXPECT_EQ(Mensajes(), std::vector<std::string>{});
    TearDown();
    SetUp();
  }
}

// A meter of the other region identified: its region's limits come into force, loaded from the
// same settings; back again, the first region's.
TEST_F(Limites_Arranque, ElCambioDeRegionPoneLosLimitesDeLaOtra) {
  Ajustes(false, Propios_DVBT2());
  Arrancar();
  const Tipo_Limites europeos = Limites_Configuracion;
  Poner_Zona_USA(true);
  EXPECT_EQ(Limites_Configuracion, Leer_Limites_De_Ajustes(Juego_Limites::USA).leidos.limites);
  EXPECT_EQ(Limites_Configuracion.DVBT2_LM_OK[3], 63);
  Poner_Zona_USA(false);
  EXPECT_EQ(Limites_Configuracion, europeos);
  EXPECT_EQ(Mensajes(), std::vector<std::string>{});
}

// What the box says of keys standing in force with their first-start value, in the region's words.
std::string Aviso_Claves(bool usa, const std::vector<std::string>& claves) {
  std::string texto = usa ? "Error DOS" : "Error";
  for (const std::string& c : claves) texto += "\n[Limites] " + c;
  return texto + "\nThese keys are missing or are not numbers: they take their initial values until you save the "
                 "profiles in the limit editor.";
}

// One key of the region's settings removed, or holding no number: that key alone stands in force
// with its first-start value (also a key of a guarded block, a profile's name, or a European key
// a North-American set takes), one box names the keys, the file stays as it was, the DVB-T2 outlet
// is judged right and both kinds of viewer show the names in force.
TEST_F(Limites_Arranque, UnaClaveDanadaTomaSuValorInicialYSeNombra) {
  struct Dano {
    const char* clave;
    const char* valor;  // nullptr: the key removed
  };
  struct Caso {
    const char* nombre;
    bool usa;
    std::vector<Dano> danos;
    std::vector<std::string> nombradas;
  } casos[] = {
      {"European, DVB-C MER removed", false, {{"QAM_MER_OK_2", nullptr}}, {"QAM_MER_OK_2"}},
      {"European, DVB-C MER no number", false, {{"QAM_MER_OK_2", "abc"}}, {"QAM_MER_OK_2"}},
      {"European, a CTB key and a name", false, {{"CTB_KO_2", nullptr}, {"nombre_perfil_4", nullptr}},
       {"nombre_perfil_4", "CTB_KO_2"}},
      {"European, a North-American key", false, {{"ATSC_SNR_OK_0", "abc"}}, {}},
      {"North-American, ATSC S/N removed", true, {{"ATSC_SNR_OK_1", nullptr}}, {"ATSC_SNR_OK_1"}},
      {"North-American, DVB-C MER no number", true, {{"QAM_MER_OK_2", "12.5"}}, {"QAM_MER_OK_2"}},
      {"North-American, the European DVB-T MER it takes", true, {{"COFDM_MER_KO_1", nullptr}}, {"COFDM_MER_KO_1"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Ajustes(c.usa);
    // The first start's value of each damaged key, which the installer's own is not.
    std::vector<Fichero_Ini::Escritura> iniciales;
    for (const Dano& d : c.danos) iniciales.push_back({"Limites", d.clave, Texto_Ajustes(d.clave)});
    ASSERT_TRUE(Fichero_Ini(Fichero_Configuracion).Escribir_Lote(Propios()));
    for (const auto& i : iniciales) ASSERT_NE(Texto_Ajustes(i.clave), i.valor) << i.clave;
    const Limites_Y_Nombres propios = Leer_Limites_De_Ajustes(c.usa ? Juego_Limites::USA : Juego_Limites::Europeo).leidos;
    // What stands in force: the installer's settings with the damaged keys at their first value.
    ASSERT_TRUE(Fichero_Ini(Fichero_Configuracion).Escribir_Lote(iniciales));
    const Limites_Y_Nombres esperados = Leer_Limites_De_Ajustes(c.usa ? Juego_Limites::USA : Juego_Limites::Europeo).leidos;
    ASSERT_FALSE(esperados.limites == propios.limites && esperados.nombres == propios.nombres);
    ASSERT_TRUE(Fichero_Ini(Fichero_Configuracion).Escribir_Lote(Propios()));
    for (const Dano& d : c.danos) {
      if (d.valor) {
        ASSERT_TRUE(Fichero_Ini(Fichero_Configuracion).Escribir_Texto("Limites", d.clave, d.valor));
      } else {
        Quitar_Clave(d.clave);
      }
    }
    const std::string danado = Fichero_Ajustes();

    Arrancar();
    EXPECT_EQ(Mensajes(), c.nombradas.empty() ? std::vector<std::string>{}
                                              : std::vector<std::string>{Aviso_Claves(c.usa, c.nombradas)});
    for (int t = 0; t < Num_Tablas_Limites; ++t)
      for (int p = 0; p < Num_Perfiles; ++p)
        EXPECT_EQ(Limites_Configuracion.Tabla(t)[p], esperados.limites.Tabla(t)[p]) << Raices_Limites[t] << p;
    EXPECT_EQ(Nombres_Perfiles, esperados.nombres);
    EXPECT_EQ(Fichero_Ajustes(), danado);

    TVentana_DataLogs* log = Abrir_Log_DVBT2();
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(Potencia_Y_Margen(log), (std::vector<std::string>{Con("Power", "60.0", "dBuV", Estado_OK),
                                                              Con("LM", "6.1", "dB", c.usa ? Estado_WARNING : Estado_OK)}));
    EXPECT_EQ(Nombres_En_Ventanas(log), Dos_Veces(esperados.nombres));
    EXPECT_EQ(Mensajes().size(), c.nombradas.empty() ? 0u : 1u);
    TearDown();
    SetUp();
  }
}

// The editor shows what stands in force and says nothing more; Cancel leaves the file as it is,
// OK writes the keys the box named, the European keys a North-American set takes among them, and
// the next start finds nothing to say.
TEST_F(Limites_Arranque, ElEditorGuardaLasClavesNombradas) {
  struct Caso {
    bool usa;
    const char* clave;
  } casos[] = {{false, "QAM_MER_OK_2"}, {true, "COFDM_MER_KO_1"}, {true, "CTB_OK_3"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.clave);
    Ajustes(c.usa);
    const std::string inicial = Texto_Ajustes(c.clave);
    ASSERT_TRUE(Fichero_Ini(Fichero_Configuracion).Escribir_Lote(Propios()));
    Quitar_Clave(c.clave);
    const std::string danado = Fichero_Ajustes();
    Arrancar();
    ASSERT_EQ(Mensajes(), std::vector<std::string>{Aviso_Claves(c.usa, {c.clave})});
    const Tipo_Limites en_vigor = Limites_Configuracion;
    auto* editor = c.usa ? static_cast<Ventana_Editor_Limites*>(Ventana_Limites_USA)
                         : static_cast<Ventana_Editor_Limites*>(Ventana_Limites);

    editor->show();
    EXPECT_EQ(editor->Limites_Editor().limites, en_vigor);
    for (int p = 0; p < Num_Perfiles; ++p)
      EXPECT_EQ(editor->Texto_Nombre(p), Nombres_Perfiles[p]);
    editor->SpeedButton11Click();
    EXPECT_EQ(Fichero_Ajustes(), danado);
    editor->show();
    editor->SpeedButton2Click();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(Mensajes().size(), 1u);
    EXPECT_EQ(Texto_Ajustes(c.clave), inicial);
    EXPECT_EQ(Limites_Configuracion, en_vigor);

    Cerrar_Sesion(principal);
    Reiniciar_Limites();
    Guion.Limpiar();
    Arrancar();
    EXPECT_EQ(Mensajes(), std::vector<std::string>{});
    EXPECT_EQ(Limites_Configuracion, en_vigor);
    TearDown();
    SetUp();
  }
}

// A meter of the other region identified, whose keys in the settings are damaged: that region's
// limits come into force with those keys at their first-start value, and one box names the keys
// not told before; back and forth again, nothing more is said.
TEST_F(Limites_Arranque, ElCambioDeRegionNombraLasClavesDeLaOtra) {
  Ajustes(false);
  const std::string inicial = Texto_Ajustes("ATSC_SNR_OK_0");
  ASSERT_TRUE(Fichero_Ini(Fichero_Configuracion).Escribir_Lote(Propios()));
  ASSERT_TRUE(Fichero_Ini(Fichero_Configuracion).Escribir_Texto("Limites", "ATSC_SNR_OK_0", inicial));
  const Tipo_Limites norteamericanos = Leer_Limites_De_Ajustes(Juego_Limites::USA).leidos.limites;
  ASSERT_TRUE(Fichero_Ini(Fichero_Configuracion).Escribir_Texto("Limites", "ATSC_SNR_OK_0", "abc"));
  Quitar_Clave("QAM_MER_OK_2");

  Arrancar();
  EXPECT_EQ(Mensajes(), std::vector<std::string>{Aviso_Claves(false, {"QAM_MER_OK_2"})});
  const Tipo_Limites europeos = Limites_Configuracion;
  Poner_Zona_USA(true);
  EXPECT_EQ(Mensajes(), (std::vector<std::string>{Aviso_Claves(false, {"QAM_MER_OK_2"}),
                                                  Aviso_Claves(true, {"ATSC_SNR_OK_0"})}));
  Tipo_Limites esperado = norteamericanos;
  esperado.QAM_MER_OK[2] = Limites_Primer_Arranque(true).limites.QAM_MER_OK[2];
  for (int t = 0; t < Num_Tablas_Limites; ++t)
    for (int p = 0; p < Num_Perfiles; ++p)
      EXPECT_EQ(Limites_Configuracion.Tabla(t)[p], esperado.Tabla(t)[p]) << Raices_Limites[t] << p;
  Poner_Zona_USA(false);
  EXPECT_EQ(Limites_Configuracion, europeos);
  Poner_Zona_USA(true);
  EXPECT_EQ(Mensajes().size(), 2u);
}

// Settings of a version from before the optical limits, every other limit the installer's own:
// the start says nothing, and again at the next start; 20, 5, -15 and -20 stand in force in every
// profile beside the installer's limits, whichever region is in use and whether or not the file
// could take them (a file at its size limit keeps what it held).
TEST_F(Limites_Arranque, SinLimitesOpticosArrancaEnSilencioConSusValoresIniciales) {
  const struct {
    const char* nombre;
    bool usa;
    bool lleno;
  } casos[] = {{"European", false, false}, {"North-American", true, false}, {"European, the file at its size limit", false, true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    Ajustes(c.usa, Propios());
    const Juego_Limites juego = c.usa ? Juego_Limites::USA : Juego_Limites::Europeo;
    const Limites_Y_Nombres esperados = Leer_Limites_De_Ajustes(juego).leidos;
    for (int p = 0; p < Num_Perfiles; ++p) {
      ASSERT_EQ(esperados.limites.POTENCIA_OPTICA_OK[p], 20);
      ASSERT_EQ(esperados.limites.POTENCIA_OPTICA_KO[p], 5);
      ASSERT_EQ(esperados.limites.ATENUACION_OPTICA_OK[p], -15);
      ASSERT_EQ(esperados.limites.ATENUACION_OPTICA_KO[p], -20);
      ASSERT_EQ(esperados.limites.QAM_MER_OK[p], 275);
    }
    for (const char* raiz : {"POTENCIA_OPTICA_OK", "POTENCIA_OPTICA_KO", "ATENUACION_OPTICA_OK", "ATENUACION_OPTICA_KO"})
      for (int p = 0; p < Num_Perfiles; ++p) Quitar_Clave(Clave_Limite(raiz, p));
    if (c.lleno) {
      std::string texto = Fichero_Ajustes() + "[Relleno]\r\n";
      for (int i = 0; texto.size() < Fichero_Ini::kTamanoMaximo - 150; ++i)
        texto += "clave" + std::to_string(i) + "=" + std::string(std::min<size_t>(100, Fichero_Ini::kTamanoMaximo - 170 - texto.size()), 'x') + "\r\n";
      Escribir(Carpeta + "Configuracion.ini", texto);
    }
    const std::string sin_opticos = Fichero_Ajustes();

    for (int arranque = 1; arranque <= 2; ++arranque) {
      SCOPED_TRACE(arranque);
      Arrancar();
      EXPECT_EQ(Mensajes(), std::vector<std::string>{});
      EXPECT_EQ(Limites_Configuracion, esperados.limites);
      EXPECT_EQ(Nombres_Perfiles, esperados.nombres);
      if (arranque == 1) {
        EXPECT_EQ(Fichero_Ajustes() == sin_opticos, c.lleno);
      }
      if (!c.lleno) {
        EXPECT_EQ(Valor_Ajustes("ATENUACION_OPTICA_KO_3"), -20);
      }
      Cerrar_Sesion(principal);
      Reiniciar_Limites();
      Guion.Limpiar();
    }
    TearDown();
    SetUp();
  }
}

// Settings the first start cannot complete (a file just under the size limit, without limits)
// and settings that cannot be read: the first start's limits and names stand in force, the DVB-T2
// outlet is judged as on a first start, one box says so, and the file keeps no limit it did not
// hold.
TEST_F(Limites_Arranque, AjustesSinSitioOIlegiblesDanLosLimitesIniciales) {
  // A first start's verdicts, for comparison.
  Ajustes(false);
  Arrancar();
  ASSERT_EQ(Mensajes(), std::vector<std::string>{});
  const std::vector<std::string> veredictos = Potencia_Y_Margen(Abrir_Log_DVBT2());
  const Limites_Y_Nombres iniciales = Limites_Primer_Arranque(false);
  ASSERT_EQ(Limites_Configuracion, iniciales.limites);
  TearDown();
  SetUp();

  const std::string ruta = Carpeta + "Configuracion.ini";
  std::string lleno = "[Idioma]\r\nIdioma=en\r\nUSA=0\r\n[Limites]\r\nindice_perfil=2\r\n[Relleno]\r\n";
  for (int i = 0; lleno.size() < Fichero_Ini::kTamanoMaximo - 2000; ++i)
    lleno += "clave" + std::to_string(i) + "=" + std::string(100, 'x') + "\r\n";
  struct Caso {
    const char* nombre;
    std::string ajustes;
    std::string aviso;  // how the one box begins
  } casos[] = {
      {"near 1 MB without limits", lleno,
       "Error\nThe settings file could not be updated\n" + ruta + "\nThe limits it lacks take their initial values."},
      {"lines ended by CR alone", "[Idioma]\rIdioma=en\r[Limites]\rnombre_perfil_1=X\r",
       "No se puede leer el archivo de configuraci\xF3n\n" + ruta + "\n"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Escribir(ruta, c.ajustes);
    Arrancar();
    const std::vector<std::string> m = Mensajes();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].substr(0, c.aviso.size()), c.aviso);
    EXPECT_EQ(Limites_Configuracion, iniciales.limites);
    EXPECT_EQ(Nombres_Perfiles, iniciales.nombres);
    TVentana_DataLogs* log = Abrir_Log_DVBT2();
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(Potencia_Y_Margen(log), veredictos);
    EXPECT_EQ(Nombres_En_Ventanas(log), Dos_Veces(iniciales.nombres));
    // A meter of the other region: its first start's limits, nothing more said.
    Poner_Zona_USA(true);
    EXPECT_EQ(Limites_Configuracion, Limites_Primer_Arranque(true).limites);
    EXPECT_EQ(Mensajes().size(), 1u);
    EXPECT_FALSE(Fichero_Ini(ruta).Existe_Clave("Limites", "AnalogicoT_Nivel_KO_MIN_0"));
    EXPECT_EQ(Fichero_Ajustes(), c.ajustes);
    TearDown();
    SetUp();
  }
}

}  // namespace
