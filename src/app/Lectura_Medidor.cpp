// CargarDatosMedidor: the one pass that reads a connected meter into a fresh download facade and
// fills the meter-files frame.
#include <QCheckBox>
#include <QLayout>
#include <QLabel>
#include <QToolButton>
#include <QTreeWidget>

#include "Beta2.h"
#include "Causa_Puerto.h"
#include "Comprobaciones_Medidor.h"
#include "Conexion.h"
#include "Datalogs_interfaz.h"
#include "Datos_Medidor.h"
#include "Dialogos.h"
#include "Globales.h"
#include "Limites_En_Vigor.h"
#include "Textos_Pantalla.h"
#include "Textos_Principal.h"

namespace {
constexpr uint16_t Bit_Plan_Satelite = 0x02;

bool Es_USA(const std::string& identificacion) {
  return identificacion.find("USA") != std::string::npos;
}

void Fila(QTreeWidget* lista, const std::string& nombre, const QString& segunda) {
  auto* fila = new QTreeWidgetItem(lista);
  fila->setText(0, A_Pantalla(nombre));
  fila->setText(1, segunda);
}

bool Fallo_Conexion() {
  ShowMessage(Con_Causa_Conexion(Texto_Error_Conexion));
  return false;
}
}  // namespace

bool TVentanaPrincipal::CargarDatosMedidor() {
  TDatosMedidor& frame = *DatosMedidor;
  frame.Vaciar();
  GLogs_Medidor = nullptr;
  Num_GLogs_Medidor = 0;
  // The previous facade goes; a document window opened from it keeps its own share of the plans.
  Interfaz = std::make_unique<TDatalogs_interfaz>();
  TDatalogs_interfaz& datos = *Interfaz;

  // The identity and the version are read with the first read-request form.
  Conexion->Version_Medidor = std::string(1, '0');
  const std::string identificacion = Conexion->Leer_Identificacion();
  if (identificacion.empty() || !GamaCorrecta(identificacion)) {
    ShowMessage(Con_Causa_Conexion(Texto_Modelo_Incorrecto));
    return false;
  }
  datos.Modelo = identificacion;
  const bool usa = Es_USA(identificacion);
  // The meter's region is the one in use from now on, its limits with it.
  Poner_Zona_USA(usa);
  if (usa) Indice_Unidades = 1;  // dBmV

  const std::string version = Conexion->Leer_Version();
  Conexion->Version_Medidor = version;
  if (version.empty()) return Fallo_Conexion();
  datos.Firmware = version;
  const std::string identificador = Conexion->Leer_Identificador();

  // North-American meters have no memories and macros to download.
  frame.CheckBox4->setVisible(!usa);

  if (identificador.empty() || !datos.Descargar_Logs() || !datos.Descargar_GLOGs())
    return Fallo_Conexion();
  if (!Zona_USA && (!datos.Descargar_Imagen_Memorias() || !datos.Descargar_Macros()))
    return Fallo_Conexion();

  Identificacion_Medidor = identificacion;
  Version_Firmware = version;
  Identificador_Medidor = identificador;

  datos.Descargar_Tabla_Memorias();
  datos.Descargar_Tabla_Macros();

  if (datos.Falta_Plan)
    Dialogos_Programa().Caja_Mensaje(Texto_Faltan_Planes, "", Botones_Dialogo::Aceptar,
                                     Icono_Dialogo::Aviso);

  Version_Planes = datos.Leer_Version_Planes();
  Zona_Medidor = datos.Leer_Zona_Planes();
  Modelo_Identificado = true;

  int logs = 0;
  if (const std::vector<std::string>* nombres = datos.Lista_Logs(logs)) {
    // Lista_Tomas overwrites the facade's name arrays: keep the log names first.
    const std::vector<std::string> nombres_logs(nombres->begin(), nombres->begin() + logs);
    for (int i = 1; i <= logs; ++i) {
      int tomas = 0;
      datos.Lista_Tomas(i, tomas, 1);
      Fila(frame.TablaDataLogs_Medidor, nombres_logs[size_t(i - 1)], QString::number(tomas));
    }
  }

  int planes = 0;
  if (const std::vector<std::string>* nombres = datos.Lista_Planes(planes)) {
    for (int j = 1; j <= planes; ++j) {
      uint16_t canales = 0, indicadores = 0;
      uint8_t numero = 0, reservado[2] = {};
      std::string nombre = (*nombres)[size_t(j - 1)];
      uint32_t direccion = 0;
      datos.Datos_Plan(j, canales, indicadores, numero, reservado, nombre, direccion);
      Fila(frame.TablaPlanes_Medidor, (*nombres)[size_t(j - 1)],
           A_Pantalla((indicadores & Bit_Plan_Satelite) ? Texto_Satelite : Texto_Terrestre));
    }
  }

  GLogs_Medidor = datos.Lista_GLOGs(Num_GLogs_Medidor);
  for (int g = 0; g < Num_GLogs_Medidor; ++g)
    Fila(frame.TablaGraphLogs_Medidor, GLogs_Medidor[g].Nombre,
         QString::number(Numero_Claves(GLogs_Medidor[g])));

  frame.show();
  if (centralWidget() && centralWidget()->layout()) centralWidget()->layout()->activate();
  Boton_EsconderInfoEquipo->show();
  Boton_MostrarInfoEquipo->hide();
  Panel1->resize(std::max(0, width() - 10), Panel1->height());
  Boton_EsconderInfoEquipo->move(frame.x(), Boton_EsconderInfoEquipo->y());
  Image_Logo->move(Boton_EsconderInfoEquipo->x() - Image_Logo->width() - 30, Image_Logo->y());
  return true;
}
