// The program's end (SIGTERM, SIGINT, a close of the main window) during an operation on the
// meter: an upload that has begun writing runs to a whole set, then the program ends; anything
// else is cut at once and the meter gets its leave frame. The signal is the real one, raised at a
// chosen frame of the exchange; only the process's last step (the exit) is the test's.
#include <signal.h>
#include <unistd.h>

#include <QMetaObject>
#include <atomic>
#include <functional>

#include "Cargar_Limites.h"
#include "Cierre_Senales.h"
#include "Entorno_Planes.h"
#include "Imagenes_Identidad.h"
#include "Operacion_Medidor.h"
#include "Perfiles.h"
#include "Unit_limites.h"

namespace {

bool Es_Lectura(const Bytes& t) { return !t.empty() && (t[0] == 0x01 || t[0] == 0x11); }
bool Es_Lectura_Perfiles(const Bytes& t) { return t.size() == 5 && t[0] == 0x01 && t[1] == 0x42; }
bool Es_Registro(const Bytes& t) { return t.size() > 7 && t[0] == 0x02 && t[2] == 'P' && t[3] == 'R'; }
bool Es_Escritura_Memoria(const Bytes& t) { return t.size() == 7 && t[0] == 0x02 && t[1] == 0x05; }
bool Es_Escritura(const Bytes& t) {
  return !t.empty() && (t[0] == 0x02 || t[0] == Byte_Bloque || t[0] == Byte_Fin);
}

enum class Fin { Senal, Cierre };

class Fin_Programa : public Entorno_Planes {
 protected:
  void SetUp() override {
    Entorno_Planes::SetUp();
    Servir_Contenido();
    // Answers at the line's pace: the program's waits move the test clock, and its events run
    // within the exchange as they do on a real line.
    Medidor->Poner_Ritmo_Linea(true);
    Cerrar_Al_Recibir_Senal([] {
      if (VentanaPrincipal) VentanaPrincipal->Terminar_Por_Senal();
    });
  }
  void TearDown() override {
    Medidor->Al_Recibir_Trama(nullptr);
    Cerrar_Al_Recibir_Senal(nullptr);
    Editor.reset();
    Ventana_Limites = nullptr;
    Entorno_Planes::TearDown();
  }

  TVentanaPrincipal& Crear_Programa() {
    TVentanaPrincipal& v = Crear_Ventana();
    v.Salir_Del_Programa = [this] {
      ++Salidas;
      En_Salida = Medidor->Tramas();
      Despierto_En_Salida = Medidor->Despierto();
      Hora_Salida = Milisegundos_Ahora();
      Ajustes_En_Salida = Ajuste("ConfigPuerto", "NumPuerto");
      Dialogos_En_Salida = Guion.Llamadas().size();
    };
    return v;
  }

  // The end comes as the n-th frame (from 0) that `es` picks arrives at the meter. The program's
  // clock at the last configuration record is noted on the way.
  void Terminar_En(std::function<bool(const Bytes&)> es, int n, Fin fin) {
    auto vistas = std::make_shared<std::atomic<int>>(0);
    Hora_Ultimo_Registro = -1;
    Medidor->Al_Recibir_Trama([this, es, n, fin, vistas](const Bytes& t, size_t) {
      if (Es_Registro(t)) Hora_Ultimo_Registro = Milisegundos_Ahora();
      if (!es(t) || (*vistas)++ != n) return;
      if (fin == Fin::Senal)
        kill(getpid(), SIGTERM);
      else
        QMetaObject::invokeMethod(Ventana.get(), [this] { Ventana->close(); }, Qt::QueuedConnection);
    });
  }

  // The meter's four profile records, version 12, each named after its number.
  void Poner_Perfiles_Viejos() {
    for (int p = 0; p < Num_Perfiles; ++p) {
      Tperfil perfil;
      perfil.Nombre = "VIEJO" + std::to_string(p);
      Medidor->Poner_Memoria(Banco_Configuracion_Perfiles,
                             uint16_t(Direccion_Perfiles + Tam_Area_Perfil * p),
                             {0xFF, 0xFF});
      Medidor->Poner_Memoria(Banco_Configuracion_Perfiles,
                             uint16_t(Direccion_Perfiles + Tam_Area_Perfil * p + 2),
                             TPerfiles::Registro_Perfil(perfil, 12));
    }
  }
  Bytes Areas_Perfiles() const {
    return Medidor->Memoria(Banco_Configuracion_Perfiles, Direccion_Perfiles, Num_Perfiles * Tam_Area_Perfil);
  }

  // The European editor as the start makes it, over the built-in outlet profile.
  TVentana_Limites& Crear_Editor(TVentanaPrincipal& principal) {
    Completar_Limites_Ausentes();
    Editor = std::make_unique<TVentana_Limites>(principal.Perfiles.get(), &principal);
    Ventana_Limites = Editor.get();
    return *Editor;
  }

  // The meter is out of link mode and had nothing more after the end.
  void Comprobar_Medidor_Dejado(const Bytes& ultima) {
    ASSERT_EQ(Salidas, 1);
    ASSERT_FALSE(En_Salida.empty());
    EXPECT_EQ(En_Salida.back(), ultima);
    EXPECT_FALSE(Despierto_En_Salida);
    EXPECT_EQ(Medidor->Tramas().size(), En_Salida.size()) << "the meter heard more after the end";
  }

  std::atomic<int64_t> Hora_Ultimo_Registro{-1};
  int Salidas = 0;
  std::vector<Bytes> En_Salida;
  bool Despierto_En_Salida = true;
  int64_t Hora_Salida = 0;
  std::string Ajustes_En_Salida;
  size_t Dialogos_En_Salida = 0;
  std::unique_ptr<TVentana_Limites> Editor;
};

// ---- a reading cut ----

struct Momento_Lectura {
  const char* nombre;
  int lectura;  // the read request (from 0) at which the end comes
};

TEST_F(Fin_Programa, UnaLecturaSeCortaYElMedidorRecibeSuTramaDeSalida) {
  // The connection's reading: identity, data logs, graph logs, then 1024 memory reads.
  const Momento_Lectura momentos[] = {{"identity", 1}, {"data logs", 12}, {"memories", 400}};
  for (const Fin fin : {Fin::Senal, Fin::Cierre}) {
    for (const Momento_Lectura& m : momentos) {
      SCOPED_TRACE(std::string(m.nombre) + (fin == Fin::Senal ? " SIGTERM" : " close"));
      Salidas = 0;
      Guion.Limpiar();
      Medidor->Borrar_Tramas();
      TVentanaPrincipal& v = Crear_Programa();
      Terminar_En(Es_Lectura, m.lectura, fin);

      v.ConectarExecute();

      Comprobar_Medidor_Dejado({0x0A});
      // Nothing was written; the end waited for no box, and wrote the settings.
      for (const Bytes& t : En_Salida) EXPECT_FALSE(Es_Escritura(t));
      EXPECT_EQ(Dialogos_En_Salida, 0u);
      EXPECT_EQ(Ajustes_En_Salida, "3");
      Medidor->Al_Recibir_Trama(nullptr);
    }
  }
}

// ---- the profile upload ----

struct Momento_Perfiles {
  const char* nombre;
  std::function<bool(const Bytes&)> es;
  int n;
  bool escritos;  // the new set is in the meter when the program ends
  bool antes_de_la_ultima_pausa;  // the end was asked for before the pause after the last record
};

TEST_F(Fin_Programa, LaCargaDePerfilesDejaUnJuegoEnteroYLaSalida) {
  const Momento_Perfiles momentos[] = {
      {"reading the meter's profiles", Es_Lectura_Perfiles, 10, false, false},
      {"first record", Es_Registro, 0, true, true},
      {"third record", Es_Registro, 2, true, true},
      {"last record", Es_Registro, 3, true, true},
      {"reset", Es_Escritura_Memoria, 0, true, false},
  };
  for (const Fin fin : {Fin::Senal, Fin::Cierre}) {
    for (const Momento_Perfiles& m : momentos) {
      SCOPED_TRACE(std::string(m.nombre) + (fin == Fin::Senal ? " SIGTERM" : " close"));
      Salidas = 0;
      Guion.Limpiar();
      Poner_Perfiles_Viejos();
      const Bytes viejos = Areas_Perfiles();
      Medidor->Borrar_Tramas();
      TVentanaPrincipal& v = Crear_Programa();
      TVentana_Limites& editor = Crear_Editor(v);
      Terminar_En(m.es, m.n, fin);

      editor.CargarPerfilesMedidorExecute();

      std::vector<Bytes> registros;
      for (const Bytes& t : En_Salida)
        if (Es_Registro(t)) registros.push_back(t);
      if (!m.escritos) {
        Comprobar_Medidor_Dejado({0x0A});
        EXPECT_TRUE(registros.empty());
        EXPECT_EQ(Areas_Perfiles(), viejos);
      } else {
        // All four records, the reset that ends every write, and nothing after it; the program
        // did not wait for the notice that follows.
        Comprobar_Medidor_Dejado({0x0F});
        ASSERT_EQ(registros.size(), size_t(Num_Perfiles));
        for (int p = 0; p < Num_Perfiles; ++p) {
          const Bytes& r = registros[size_t(p)];
          const Bytes registro(r.begin() + 7, r.end());
          EXPECT_EQ(Medidor->Memoria(Banco_Configuracion_Perfiles,
                                     uint16_t(Direccion_Perfiles + Tam_Area_Perfil * p + 2),
                                     registro.size()),
                    registro)
              << "profile " << p;
        }
        EXPECT_EQ(Dialogos_En_Salida, 0u);
        // The meter's time to store the last record, and the pauses after it, were not waited
        // out once the end had been asked for: only the reset's own half second.
        if (m.antes_de_la_ultima_pausa) {
          EXPECT_LT(Hora_Salida - Hora_Ultimo_Registro, Pausa_Registro_Ms);
        }
      }
      Medidor->Al_Recibir_Trama(nullptr);
      Editor.reset();
      Ventana_Limites = nullptr;
    }
  }
}

}  // namespace
