#include "Abrir_Documentos.h"

#include <QAction>
#include <QDateTime>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

#include "Abridor_Documentos.h"
#include "Beta2.h"
#include "Carga_Medidor.h"
#include "Datalogs_interfaz.h"
#include "Datos_Medidor.h"
#include "Datos_Personales.h"
#include "Ficheros_Entregados.h"
#include "Globales.h"
#include "Guardar_Documentos.h"
#include "Operacion_Medidor.h"
#include "Textos_Pantalla.h"
#include "Textos_Principal.h"
#include "Ventana_DataLogs.h"
#include "Ventana_GraphLogs.h"
#include "Ventana_MemosMacros.h"
#include "Ventana_PlanesCanales.h"

namespace {

// The area's current document window sets the frame's actions again; when the area has none
// current (its active window has just closed), the one used last before it becomes active. With
// no document window left (some may wait to be freed) the actions go off.
void Seguir_Documento_Activo(TVentanaPrincipal& principal) {
  QMdiArea* area = principal.Area_Documentos;
  QMdiSubWindow* actual = area->currentSubWindow();
  if (actual && actual->isVisible()) {
    if (auto* v = Documento_De(actual)) v->FormActivate();
    return;
  }
  const QList<QMdiSubWindow*> usadas = area->subWindowList(QMdiArea::ActivationHistoryOrder);
  for (auto s = usadas.rbegin(); s != usadas.rend(); ++s) {
    if ((*s)->isVisible() && Documento_De(*s)) {
      area->setActiveSubWindow(*s);  // its activation runs FormActivate
      return;
    }
  }
  for (QAction* a : {principal.Guardar, principal.Guardarcomo, principal.CerrarArchivo}) a->setEnabled(false);
}

class Marco_Principal : public Marco_Documentos {
 public:
  explicit Marco_Principal(TVentanaPrincipal& p) : p_(p) {}
  void Guardar_Como(TVentana_Documento* ventana) override { ::Guardar_Como(p_, ventana); }
  void Habilitar_Guardar(bool h) override { p_.Guardar->setEnabled(h); }
  void Habilitar_Guardarcomo(bool h) override { p_.Guardarcomo->setEnabled(h); }
  void Habilitar_CerrarArchivo(bool h) override { p_.CerrarArchivo->setEnabled(h); }
  void Habilitar_Ventanas() override {
    p_.Cascada->setEnabled(true);
    p_.Minimizar->setEnabled(true);
  }
  void Ocultar_InfoMedidor() override { p_.Ocultar_InfoMedidorExecute(); }
  void Usos_Terminados() override { p_.Ficheros_a_Abrir->Revisar(); }
  std::array<std::string, 3> Datos_Empresa() const override {
    return {::Datos_Empresa[0], ::Datos_Empresa[1], ::Datos_Empresa[2]};
  }
  void Documento_Cerrado(int quedan) override {
    if (quedan == 0) {
      for (QAction* a : {p_.Guardar, p_.Guardarcomo, p_.CerrarArchivo}) a->setEnabled(false);
      return;
    }
    // Once the closed window has left the area, the actions are the active window's.
    QTimer::singleShot(0, p_.Area_Documentos, [p = &p_] { Seguir_Documento_Activo(*p); });
  }

 private:
  TVentanaPrincipal& p_;
};

std::unique_ptr<Marco_Principal> marco_;
TVentanaPrincipal* marco_de_ = nullptr;

// Rows of one of the meter-files frame's lists that are selected, top to bottom, from 0.
std::vector<int> Filas_Seleccionadas(QTreeWidget* lista) {
  std::vector<int> filas;
  for (int i = 0; i < lista->topLevelItemCount(); ++i)
    if (lista->topLevelItem(i)->isSelected()) filas.push_back(i);
  return filas;
}

// What the opener needs of the main window: its download, the frame's selection of the kind and
// the last meter reading.
Origen_Documento Origen(TVentanaPrincipal& principal, const std::string& nombre,
                        const std::vector<int>& filas = {}) {
  Instalar_Marco_Documentos(principal);
  Origen_Documento o;
  o.Fichero = nombre;
  o.Descarga = Interfaz_Descarga(principal);
  if (o.Es_Descarga()) {
    o.Caption_Descarga = Caption_Descarga();
    std::string t[5];
    Textos_Descarga(t);
    std::copy(std::begin(t), std::end(t), o.Textos_Descarga.begin());
    o.Filas_Elegidas = filas;
  }
  o.Zona_Medidor = Zona_Medidor;
  o.Opcion_GLOG3 = Opcion_GLOG3;
  o.Identificacion_Medidor = Identificacion_Medidor;
  std::copy(std::begin(Nombres_Zona), std::end(Nombres_Zona), o.Nombres_Zona.begin());
  return o;
}
}  // namespace

// ---- Services ----

std::string Ruta_Unica(const std::string& escrita) {
  if (escrita.empty()) return escrita;
  std::error_code error;
  const std::filesystem::path absoluta = std::filesystem::absolute(escrita, error);
  if (error) return escrita;
  if (auto real = std::filesystem::canonical(absoluta, error); !error) return real.string();
  // No file of that name (yet): its folder's one name and its own last part. A ".." there, or a
  // folder that does not resolve, is left as written: resolved by hand, it could name a file that
  // exists where the name as written names none.
  const std::filesystem::path nombre = absoluta.filename();
  if (nombre.empty() || nombre == "." || nombre == "..") return absoluta.string();
  if (auto carpeta = std::filesystem::canonical(absoluta.parent_path(), error); !error)
    return (carpeta / nombre).string();
  return absoluta.string();
}

TDatalogs_interfaz* Interfaz_Descarga(TVentanaPrincipal& principal) { return principal.Interfaz.get(); }

TVentana_Documento* Documento_Activo(TVentanaPrincipal& principal) {
  QMdiSubWindow* s = principal.Area_Documentos->currentSubWindow();
  return s ? Documento_De(s) : nullptr;
}

void Instalar_Marco_Documentos(TVentanaPrincipal& principal) {
  if (marco_de_ == &principal && Marco_Documentos_Programa() == marco_.get()) return;
  marco_ = std::make_unique<Marco_Principal>(principal);
  marco_de_ = &principal;
  Poner_Marco_Documentos(marco_.get());
  QObject::connect(&principal, &QObject::destroyed, [] {
    Poner_Marco_Documentos(nullptr);
    marco_de_ = nullptr;
  });
  QObject::connect(principal.Area_Documentos, &QMdiArea::subWindowActivated,
                   [](QMdiSubWindow* s) {
                     if (auto* v = s ? Documento_De(s) : nullptr)
                       v->FormActivate();
                   });
}

std::string Caption_Descarga(const QDateTime& cuando) {
  // The interface's locale: its language's words and its date order.
  const QLocale local;
  const QString fecha = local.toString(cuando.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                        local.toString(cuando.time(), QLocale::LongFormat);
  return Texto_Lista_Descargada + " " + De_Pantalla(fecha);
}

void Textos_Descarga(std::string textos[5]) {
  const QDateTime ahora = QDateTime::currentDateTime();
  textos[0] = ahora.toString(QStringLiteral("dd/MM/yyyy")).toStdString();
  textos[1] = ahora.toString(QStringLiteral("hh:mm")).toStdString();
  textos[2] = Identificacion_Medidor;
  textos[3] = Version_Firmware;
  textos[4] = Identificador_Medidor;
}

// ---- The four openers ----

void Abrir_DataLogs(TVentanaPrincipal& principal, const std::string& nombre) {
  if (nombre == "0")
    return Abrir_DataLogs_Descargados(
        principal, Filas_Seleccionadas(principal.DatosMedidor->TablaDataLogs_Medidor));
  Abrir_Documento<TVentana_DataLogs>(*principal.Area_Documentos, Origen(principal, nombre));
}

void Abrir_DataLogs_Descargados(TVentanaPrincipal& principal, const std::vector<int>& filas) {
  Abrir_Documento<TVentana_DataLogs>(*principal.Area_Documentos, Origen(principal, "0", filas));
}

void Abrir_GraphLogs(TVentanaPrincipal& principal, const std::string& nombre) {
  if (nombre == "0")
    return Abrir_GraphLogs_Descargados(
        principal, Filas_Seleccionadas(principal.DatosMedidor->TablaGraphLogs_Medidor));
  Abrir_Documento<TVentana_GraphLogs>(*principal.Area_Documentos, Origen(principal, nombre));
}

void Abrir_GraphLogs_Descargados(TVentanaPrincipal& principal, const std::vector<int>& filas) {
  const Origen_Documento origen = Origen(principal, "0", filas);
  if (origen.Es_Descarga() && origen.Descarga) {
    int cuenta = 0;
    principal.GLogs_Medidor = origen.Descarga->Lista_GLOGs(cuenta);
    principal.Num_GLogs_Medidor = cuenta;
  }
  Abrir_Documento<TVentana_GraphLogs>(*principal.Area_Documentos, origen);
}

void Abrir_PlanesCanales(TVentanaPrincipal& principal, const std::string& nombre) {
  if (auto* v = Abrir_Documento<TVentana_PlanesCanales>(*principal.Area_Documentos,
                                                        Origen(principal, nombre)))
    Conectar_Carga(principal, *v);
}

void Abrir_MemosMacros(TVentanaPrincipal& principal, const std::string& nombre) {
  if (auto* v = Abrir_Documento<TVentana_MemosMacros>(*principal.Area_Documentos,
                                                      Origen(principal, nombre))) {
    Conectar_Carga(principal, *v);
    return;
  }
  if (nombre == "0" || Operacion_Medidor::En_Curso()) return;
  principal.Cambiar_Estado_Menu(true);
  Operacion_En_Curso = false;
}
