// The order of the port search, with a fake list of ports and a fake connection attempt that
// answers on one chosen port.
#include <QAction>
#include <QTest>

#include <algorithm>

#include "Datos_Medidor.h"
#include "Imagenes_Identidad.h"
#include "Entorno_Conexion.h"
#include "Operacion_Medidor.h"
#include "Esperas_Prueba.h"

namespace {

const std::string Sin_Conexion =
    "Connection cannot be made.  Please ensure the meter is ON and correctly connected to your PC";

class Busqueda : public Entorno_Conexion {
 protected:
  void SetUp() override {
    Entorno_Conexion::SetUp();
    Medidor.reset();
  }
  // The list and the meter: answers on `puerto` (0: nowhere), busy when `ocupado`.
  void Simular(std::optional<std::vector<std::string>> lista, int puerto, bool ocupado = false) {
    Medios_Busqueda_Programa().Lista_Puertos = [lista] { return lista; };
    Medios_Busqueda_Programa().Intento = [this, puerto, ocupado](int intento) {
      Intentos.push_back(intento);
      if (Al_Intentar) Al_Intentar();
      if (ocupado) return true;
      if (intento == puerto) Conectado = true;
      return false;
    };
  }
  std::vector<int> Intentos;
  std::function<void()> Al_Intentar;
};

std::vector<int> Rango(int desde, int hasta, std::vector<int> salvo = {}) {
  std::vector<int> v;
  for (int k = desde; k <= hasta; ++k)
    if (std::find(salvo.begin(), salvo.end(), k) == salvo.end()) v.push_back(k);
  return v;
}

}  // namespace

TEST_F(Busqueda, PuertoGuardadoSinVentanaNiLista) {
  bool leida = false;
  Simular({}, 4);
  Medios_Busqueda_Programa().Lista_Puertos = [&leida] {
    leida = true;
    return std::optional<std::vector<std::string>>{};
  };
  const int veces = Progreso_Busqueda().Veces_Iniciado;
  EXPECT_EQ(BuscarPuerto(NumPuerto), Resultado_Busqueda::Puerto_Guardado);
  EXPECT_EQ(Intentos, std::vector<int>{4});
  EXPECT_FALSE(leida);
  EXPECT_EQ(Progreso_Busqueda().Veces_Iniciado, veces);
}

TEST_F(Busqueda, ListaAntesQueLosNumerados) {
  // COM3 found in the list: attempts on 4, 1 and 3 only; the bar ends at the list's length.
  Simular(std::vector<std::string>{"COM1:", "COM3:", "LPT1:"}, 3);
  EXPECT_EQ(BuscarPuerto(NumPuerto), Resultado_Busqueda::Encontrado);
  EXPECT_EQ(Intentos, (std::vector<int>{4, 1, 3}));
  EXPECT_EQ(NumPuerto, 3);
  EXPECT_EQ(Progreso_Busqueda().Posicion[0], 3);
  EXPECT_EQ(Progreso_Busqueda().Ultimo_Inicio.Maximo, 3);
  EXPECT_FALSE(Progreso_Busqueda().Ultimo_Inicio.Cancelable);

  // A port of the list and the stored port are not tried again among COM1-COM16.
  Intentos.clear();
  Conectado = false;
  NumPuerto = 4;
  Simular(std::vector<std::string>{"COM1", "COM3", "LPT1"}, 9);
  EXPECT_EQ(BuscarPuerto(NumPuerto), Resultado_Busqueda::Encontrado);
  EXPECT_EQ(Intentos, (std::vector<int>{4, 1, 3, 2, 5, 6, 7, 8, 9}));
  EXPECT_EQ(Progreso_Busqueda().Posicion[0], 17);
  EXPECT_TRUE(Mensajes().empty());
}

TEST_F(Busqueda, SinPuertosListadosNiMedidor) {
  NumPuerto = 7;
  Simular(std::vector<std::string>{"LPT1", "FILE:"}, 0);
  EXPECT_EQ(BuscarPuerto(NumPuerto), Resultado_Busqueda::No_Encontrado);
  std::vector<int> esperados{7};
  for (int k : Rango(1, 16, {7})) esperados.push_back(k);
  EXPECT_EQ(Intentos, esperados);
  EXPECT_EQ(Mensajes(), std::vector<std::string>{Sin_Conexion});
  EXPECT_EQ(NumPuerto, 4);

  // A list that cannot be read: straight to the numbered ports, same ending.
  Intentos.clear();
  Guion.Limpiar();
  Simular(std::nullopt, 0);
  EXPECT_EQ(BuscarPuerto(NumPuerto), Resultado_Busqueda::No_Encontrado);
  EXPECT_EQ(Intentos, (std::vector<int>{4, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
  EXPECT_EQ(NumPuerto, 4);
}

TEST_F(Busqueda, OcupadoEnElPuertoGuardadoSoloUnIntento) {
  NumPuerto = 6;
  Simular(std::vector<std::string>{"COM1"}, 0, true);
  EXPECT_EQ(BuscarPuerto(NumPuerto), Resultado_Busqueda::Ocupado_O_Cancelado);
  EXPECT_EQ(Intentos, std::vector<int>{6});
  EXPECT_TRUE(Mensajes().empty());
  EXPECT_EQ(NumPuerto, 6);
}

TEST_F(Busqueda, VariantesDelAvisoDeFallo) {
  Simular(std::vector<std::string>{}, 0);
  Variante_Busqueda caja;
  caja.Aviso = Aviso_Busqueda::Caja_Aviso;
  caja.Texto_Aviso = "own copy";
  BuscarPuerto(NumPuerto, caja);
  ASSERT_EQ(Guion.Llamadas().size(), 1u);
  EXPECT_EQ(Guion.Ultima().tipo, Tipo_Dialogo::Caja_Mensaje);
  EXPECT_EQ(Guion.Ultima().texto, "own copy");
  EXPECT_EQ(Guion.Ultima().titulo, "");
  EXPECT_EQ(Guion.Ultima().icono, Icono_Dialogo::Aviso);

  Variante_Busqueda muda;
  muda.Aviso = Aviso_Busqueda::Ninguno;
  NumPuerto = 9;
  BuscarPuerto(NumPuerto, muda);
  EXPECT_EQ(Guion.Llamadas().size(), 1u);
  EXPECT_EQ(NumPuerto, 4);
}

TEST_F(Busqueda, TextosDelIdiomaOFijosEnInglesYVentanaDeAnclaje) {
  Fichero_Idioma = Carpeta + "Idioma.ini";
  Codigo_Idioma = "es";
  std::ofstream(Fichero_Idioma) << "[Buscando puerto]\r\nes=Buscando puerto\r\n"
                                   "[Intentando conexi\xF3n puerto COM]\r\n"
                                   "es=Intentando conexi\xF3n puerto COM\r\n";
  struct Caso {
    bool ingleses;
    Anclaje_Progreso anclaje;
    const char* titulo;
    const char* intento;
  } casos[] = {
      {false, Anclaje_Progreso::Principal, "Buscando puerto", "Intentando conexi\xF3n puerto COM3"},
      {true, Anclaje_Progreso::Ventana_Antenas, "Searching port", "Trying to connect port COM3"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.titulo);
    Conectado = false;
    NumPuerto = 4;
    Progreso_Busqueda().Textos.clear();
    Simular(std::vector<std::string>{"COM3"}, 3);
    Variante_Busqueda v;
    v.Textos_Ingleses = c.ingleses;
    v.Anclaje = c.anclaje;
    EXPECT_EQ(BuscarPuerto(NumPuerto, v), Resultado_Busqueda::Encontrado);
    EXPECT_EQ(Progreso_Busqueda().Ultimo_Inicio.Titulo, c.titulo);
    EXPECT_EQ(Progreso_Busqueda().Ultimo_Inicio.Texto, std::string(c.titulo) + "...");
    EXPECT_EQ(Progreso_Busqueda().Ultimo_Inicio.Anclaje, c.anclaje);
    EXPECT_EQ(Progreso_Busqueda().Textos, (std::vector<std::string>{c.intento, "Conectado"}));
  }
}

TEST_F(Busqueda, PerfilesIdentificaUnaSolaVez) {
  // No meter: the stored port is tried again among COM1-COM16; NumPuerto ends at the last one.
  // With nothing identified the configured region stands.
  TVentanaPrincipal& v = Crear_Ventana();
  for (bool usa : {false, true}) {
    SCOPED_TRACE(usa ? "USA=1" : "USA=0");
    NumPuerto = 4;
    Intentos.clear();
    Zona_USA = usa;
    Simular(std::vector<std::string>{}, 0);
    v.ConfigLimitesExecute();
    EXPECT_EQ(Intentos, (std::vector<int>{4, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
    EXPECT_EQ(NumPuerto, 16);
    EXPECT_TRUE(Guion.Llamadas().empty());
    EXPECT_FALSE(Modelo_Identificado);
    EXPECT_EQ(Zona_USA, usa);
    EXPECT_FALSE(Progreso_Busqueda().Abierto);
  }
}

TEST_F(Busqueda, PerfilesConMedidorNorteamericano) {
  Medidor = std::make_unique<Medidor_Simulado>();
  Medidor->Publicar_Como_COM(Puertos, Puerto_Medidor);
  Identidad_Antigua id;
  id.edicion = "USA";
  id.serie = "B1";
  Poner_Identidad_Antigua(*Medidor, id);
  Medidor->Poner_Version("1.30.00002");
  TVentanaPrincipal& v = Crear_Ventana();
  v.ConfigLimitesExecute();
  EXPECT_TRUE(Zona_USA);
  EXPECT_TRUE(Modelo_Identificado);
  EXPECT_EQ(NumPuerto, Puerto_Medidor);
  EXPECT_FALSE(Conectado);
  // No wait, no busy flag, the interface stays on.
  EXPECT_TRUE(v.Panel1->isEnabled());

  // From then on no connection at all.
  Simular(std::vector<std::string>{}, 0);
  v.ConfigLimitesExecute();
  EXPECT_TRUE(Intentos.empty());
  EXPECT_TRUE(Zona_USA);
}

// While one meter operation runs, the menu still works (the search processes events), but
// every other meter action does nothing.
TEST_F(Busqueda, UnaOperacionDelMedidorALaVez) {
  TVentanaPrincipal& v = Crear_Ventana();
  Simular(std::vector<std::string>{}, 0);
  int anidadas = 0;
  Al_Intentar = [&] {
    if (anidadas++ > 0) return;  // only from the first attempt
    EXPECT_TRUE(Operacion_Medidor::En_Curso());
    v.Conectar1->trigger();
    v.ConfigLimitesExecute();
    Operacion_Medidor otra;
    EXPECT_FALSE(otra.Obtenida());
  };
  v.ConectarExecute();
  std::vector<int> esperados{4};
  for (int k : Rango(1, 16, {4})) esperados.push_back(k);
  EXPECT_EQ(Intentos, esperados);
  EXPECT_EQ(Mensajes(), std::vector<std::string>{Sin_Conexion});  // the first operation's only
  EXPECT_FALSE(Operacion_Medidor::En_Curso());
  EXPECT_FALSE(Operacion_En_Curso);
  EXPECT_TRUE(v.Panel1->isEnabled());

  // Afterwards the next operation runs.
  Intentos.clear();
  Al_Intentar = nullptr;
  v.ConectarExecute();
  EXPECT_EQ(Intentos.size(), 16u);
}

// Closing the program while the port search runs ends it there, as a failed search: the port
// goes back to 4 in the settings, and the program ends without waiting for the search's notice.
TEST_F(Busqueda, CerrarDuranteLaBusquedaLaAcabaComoFallida) {
  TVentanaPrincipal& v = Crear_Ventana();
  v.show();
  bool cerrada = false;
  int salidas = 0;
  std::vector<std::string> mensajes_al_salir;
  QObject::connect(&v, &TVentanaPrincipal::Cerrada, [&] { cerrada = true; });
  v.Salir_Del_Programa = [&] {
    ++salidas;
    mensajes_al_salir = Mensajes();
  };
  Simular(std::vector<std::string>{"COM2", "COM9"}, 0);
  Medios_Busqueda_Programa().Intento = [&](int intento) {
    Intentos.push_back(intento);
    if (intento == 9) { EXPECT_FALSE(v.close()); }  // the user closes the program now
    return Cancelar;
  };
  v.ConectarExecute();
  EXPECT_EQ(salidas, 1);
  EXPECT_TRUE(cerrada);
  EXPECT_TRUE(mensajes_al_salir.empty());
  EXPECT_EQ(Ajuste("ConfigPuerto", "NumPuerto"), "4");
  EXPECT_FALSE(Operacion_Medidor::En_Curso());
}
