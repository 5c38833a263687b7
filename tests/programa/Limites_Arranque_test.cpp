// The limits in force after the program's start: the settings' limits of the region in use,
// whichever editors the start builds. A DVB-T2 data log opened first thing is judged against them,
// and judged the same once the limit editors have been shown and cancelled. A damaged section
// says so once, in the words of the region in use, naming the key.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeWidget>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>

#include "Cargar_Limites.h"
#include "Constructor_Logs.h"
#include "Eventos.h"
#include "Fichero_Ini.h"
#include "Limites_En_Vigor.h"
#include "Sesion_Programa.h"
#include "Ventana_DataLogs.h"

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
    return ventanas.isEmpty() ? nullptr : qobject_cast<TVentana_DataLogs*>(ventanas.back()->widget());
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

// A key removed, or holding no number: the start of the region whose key it is says so once,
// "Error" or "Error DOS" with the section and the key under it; the other region says nothing.
TEST_F(Limites_Arranque, UnaSeccionDanadaLoDiceUnaVezLaRegionEnUso) {
  struct Caso {
    const char* clave;
    bool quitar;  // else "abc"
    bool usa;
    const char* mensaje;  // none: nothing said
  } casos[] = {
      {"AnalogicoT_CN_OK_2", true, false, "Error\n[Limites] AnalogicoT_CN_OK_2"},
      {"AnalogicoT_CN_OK_2", false, true, "Error DOS\n[Limites] AnalogicoT_CN_OK_2"},
      {"COFDM_MER_KO_1", true, false, "Error\n[Limites] COFDM_MER_KO_1"},
      {"COFDM_MER_KO_1", true, true, nullptr},
      {"ATSC_SNR_OK_0", false, false, nullptr},
      {"ATSC_SNR_OK_0", true, true, "Error DOS\n[Limites] ATSC_SNR_OK_0"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.clave) + (c.usa ? ", North-American" : ", European"));
    if (c.quitar) {
      Ajustes(c.usa);
      Quitar_Clave(c.clave);
    } else {
      Ajustes(c.usa, {{"Limites", c.clave, "abc"}});
    }
    Arrancar();
    EXPECT_EQ(Mensajes(), c.mensaje ? std::vector<std::string>{c.mensaje} : std::vector<std::string>{});
    TearDown();
    SetUp();
  }
}

}  // namespace
