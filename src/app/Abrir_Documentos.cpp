#include "Abrir_Documentos.h"

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <cstring>
#include <memory>

#include "Beta2.h"
#include "Datalogs_interfaz.h"
#include "Datos_Medidor.h"
#include "Dialogos.h"
#include "Globales.h"
#include "Guardar_Documentos.h"
#include "Idioma.h"
#include "Textos_Pantalla.h"
#include "Textos_Principal.h"
#include "Ventana_DataLogs.h"
#include "Ventana_GraphLogs.h"
#include "Ventana_MemosMacros.h"
#include "Ventana_PlanesCanales.h"

namespace {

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
  void Documento_Cerrado(int quedan) override {
    if (quedan > 0) return;
    for (QAction* a : {p_.Guardar, p_.Guardarcomo, p_.CerrarArchivo}) a->setEnabled(false);
  }

 private:
  TVentanaPrincipal& p_;
};

std::unique_ptr<Marco_Principal> marco_;
TVentanaPrincipal* marco_de_ = nullptr;

// The new window, hosted hidden in the MDI area until it has been filled.
template <typename V>
V* Crear_Ventana(TVentanaPrincipal& principal) {
  Instalar_Marco_Documentos(principal);
  auto* ventana = new V;
  QMdiSubWindow* marco = principal.Area_Documentos->addSubWindow(ventana);
  marco->setAttribute(Qt::WA_DeleteOnClose);
  marco->hide();
  return ventana;
}

void Mostrar(TVentana_Documento* ventana) {
  QMdiSubWindow* marco = Marco_De(ventana);
  marco->show();
  if (QMdiArea* area = marco->mdiArea()) area->setActiveSubWindow(marco);
}

// A window that could not be filled goes at once: hidden, it would still answer the same-file
// question and take part in cascade and close.
void Descartar(TVentana_Documento* ventana) { delete Marco_De(ventana); }

void Fichero_Corrupto() { ShowMessage(Texto_Fichero_Corrupto); }

void Textos_Identidad(const Tipo_Identidad& i, std::array<std::string, 5>& textos) {
  textos = {std::string(i.Fecha, strnlen(i.Fecha, sizeof i.Fecha)),
            std::string(i.Hora, strnlen(i.Hora, sizeof i.Hora)),
            std::string(i.Modelo, strnlen(i.Modelo, sizeof i.Modelo)),
            std::string(i.Firmware, strnlen(i.Firmware, sizeof i.Firmware)),
            std::string(i.Identificador, strnlen(i.Identificador, sizeof i.Identificador))};
}

void Poner_Textos_Descarga(TVentana_Documento* ventana) {
  std::string t[5];
  Textos_Descarga(t);
  for (int i = 0; i < 5; ++i) ventana->Textos_Cabecera[i] = t[i];
}

void Poner_Cabecera_Descarga(TVentana_Documento* ventana, int tipo) {
  const auto& t = ventana->Textos_Cabecera;
  ventana->Interfaz->Poner_Cabecera(tipo, t[0], t[1], t[2], t[3], t[4]);
}

void Habilitar_Guardado(TVentanaPrincipal& principal) {
  for (QAction* a : {principal.Guardar, principal.Guardarcomo, principal.CerrarArchivo})
    a->setEnabled(true);
}

// Rows of one of the meter-files frame's lists that are selected, top to bottom, from 0.
std::vector<int> Filas_Seleccionadas(QTreeWidget* lista) {
  std::vector<int> filas;
  for (int i = 0; i < lista->topLevelItemCount(); ++i)
    if (lista->topLevelItem(i)->isSelected()) filas.push_back(i);
  return filas;
}

std::string Nombre_Zona(int zona) {
  return zona >= 0 && zona < 5 ? Nombres_Zona[zona] : std::to_string(zona);
}

// The model field and its label: the brand in front of a WKZ model, else the model in both.
void Poner_Modelo(TVentana_GraphLogs* v, const std::string& modelo) {
  const std::string mostrado = Modelo_Cabecera(modelo);
  v->Edit2->setText(A_Pantalla(mostrado));
  if (mostrado == modelo) v->Label15->setText(A_Pantalla(modelo));
}

// A 64-byte memory slot as the window keeps it: the measurement byte without the 128 that marks
// the digital types.
Tipo_Memoria Desempaquetar_Memoria(const TDatalogs_memos& memos, uint32_t slot) {
  Tipo_Memoria m = memos.Memoria(slot);
  if (m.Medida > 128) m.Medida -= 128;
  return m;
}

bool Usado(uint8_t entrada) { return (entrada & 1) == 0 && (entrada & 2) != 0; }

// Tells the user how many used memories the window has no room for.
void Avisar_Memorias_Fuera(int fuera) {
  if (fuera <= 0) return;
  char texto[400];
  std::snprintf(texto, sizeof texto,
                Texto_Idioma("La ventana s\xF3lo puede mostrar %d memorias: %d memorias del "
                             "archivo no se muestran y no se guardar\xE1n con \xE9l.",
                             "The window can only show %d memories: %d memories of the file are "
                             "not shown and will not be saved with it.")
                    .c_str(),
                TVentana_MemosMacros::Max_Memorias, fuera);
  ShowMessage(texto);
}

void Terminar_MemosMacros(TVentanaPrincipal& principal, TVentana_MemosMacros* v) {
  v->OrdenaMemorias();
  v->CargarMemos->trigger();
  v->CargarMacros->trigger();
  v->MemosMacros->setCurrentIndex(0);
  Mostrar(v);
  Habilitar_Guardado(principal);
}

QPointer<TVentanaPrincipal> pendiente_de_;

// Whether the open file has a byte left at its position; the position is kept.
bool Quedan_Bytes(std::FILE* f) {
  const int c = std::fgetc(f);
  if (c == EOF) return false;
  std::ungetc(c, f);
  return true;
}
}  // namespace

// ---- Services ----

TDatalogs_interfaz* Interfaz_Descarga(TVentanaPrincipal& principal) { return principal.Interfaz.get(); }

TVentana_Documento* Documento_Activo(TVentanaPrincipal& principal) {
  QMdiSubWindow* s = principal.Area_Documentos->currentSubWindow();
  return s ? qobject_cast<TVentana_Documento*>(s->widget()) : nullptr;
}

QMdiSubWindow* Marco_De(TVentana_Documento* ventana) {
  for (QWidget* w = ventana ? ventana->parentWidget() : nullptr; w; w = w->parentWidget())
    if (auto* s = qobject_cast<QMdiSubWindow*>(w)) return s;
  return nullptr;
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
                     if (auto* v = s ? qobject_cast<TVentana_Documento*>(s->widget()) : nullptr)
                       v->FormActivate();
                   });
}

std::string Caption_Descarga() {
  const QLocale local;
  const QDateTime ahora = QDateTime::currentDateTime();
  const QString fecha = local.toString(ahora.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                        local.toString(ahora.time(), QLocale::LongFormat);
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

// ---- Data logs ----

void Abrir_DataLogs(TVentanaPrincipal& principal, const std::string& nombre) {
  TDatalogs_interfaz* descarga = Interfaz_Descarga(principal);
  if (nombre == "0" && !descarga) return;
  auto* v = Crear_Ventana<TVentana_DataLogs>(principal);
  v->ComboBox_Unidades->setCurrentIndex(Indice_Unidades);
  if (nombre != "0") {
    const int r = static_cast<int8_t>(v->Interfaz->Abrir_Logs(nombre));
    // A file that cannot be opened at all is as unreadable as one of another kind.
    if (r <= 0) {
      Fichero_Corrupto();
      return Descartar(v);
    }
    v->Version_Fichero = static_cast<uint8_t>(r);
    v->Es_Fichero = 1;
    v->Es_Descarga = 0;
    v->Poner_Caption(nombre);
    auto& t = v->Textos_Cabecera;
    v->Interfaz->Cabecera_Logs(t[0], t[1], t[2], t[3], t[4]);
    v->Num_Logs_Mostrados =
        std::min(v->Interfaz->Numero_Logs(), TVentana_DataLogs::Max_Logs_Mostrados);
    v->Logs_Mostrados.clear();
    for (int i = 1; i <= v->Num_Logs_Mostrados; ++i) v->Logs_Mostrados.push_back(i);
    if (!v->CargarLogs()) return Descartar(v);
    Mostrar(v);
    return;
  }
  v->Version_Fichero = 2;
  v->Interfaz->Planes = descarga->Planes;
  const TDatalogs_logs& de = *descarga->Logs;
  TDatalogs_logs& a = *v->Interfaz->Logs;
  a.Num_Segmentos = de.Num_Segmentos;
  a.Num_Logs = de.Num_Logs;
  a.Primer_Segmento = de.Primer_Segmento;
  a.Bytes_Totales = de.Bytes_Totales;
  a.Posicion = de.Posicion;
  a.Segmento_Actual = de.Segmento_Actual;
  a.Canal_Actual = de.Canal_Actual;
  a.Palabra_Actual = de.Palabra_Actual;
  a.Palabras = de.Palabras;
  a.Canales_Usados = de.Canales_Usados;
  a.Palabras_Usadas = de.Palabras_Usadas;
  auto primeros = [](const auto& v, size_t n) {
    return std::decay_t<decltype(v)>(v.begin(), v.begin() + std::min(n, v.size()));
  };
  a.Segmentos = primeros(de.Segmentos, de.Num_Segmentos);
  a.Canales = primeros(de.Canales, de.Canales_Usados);
  a.Medidas = primeros(de.Medidas, de.Palabras_Usadas);
  a.Identidad = de.Identidad;
  v->Es_Fichero = 0;
  v->Es_Descarga = 1;
  v->Guardado_Como = 0;
  v->Poner_Caption(Caption_Descarga());
  v->Logs_Mostrados.clear();
  for (int fila : Filas_Seleccionadas(principal.DatosMedidor->TablaDataLogs_Medidor))
    if (static_cast<int>(v->Logs_Mostrados.size()) < TVentana_DataLogs::Max_Logs_Mostrados)
      v->Logs_Mostrados.push_back(fila + 1);
  v->Num_Logs_Mostrados = static_cast<int>(v->Logs_Mostrados.size());
  Poner_Textos_Descarga(v);
  Poner_Cabecera_Descarga(v, 1);
  if (!v->CargarLogs()) return Descartar(v);
  Mostrar(v);
  Habilitar_Guardado(principal);
}

// ---- Graph logs ----

void Abrir_GraphLogs(TVentanaPrincipal& principal, const std::string& nombre) {
  TDatalogs_interfaz* descarga = Interfaz_Descarga(principal);
  if (nombre == "0" && !descarga) return;
  auto* v = Crear_Ventana<TVentana_GraphLogs>(principal);
  v->ComboBox_Unidades->setCurrentIndex(Indice_Unidades);
  std::fill(std::begin(v->GLogs_Mostrados), std::end(v->GLogs_Mostrados), -1);
  if (nombre != "0") {
    if (static_cast<uint8_t>(v->Interfaz->Abrir_GLOGs(nombre)) == 0) {
      Fichero_Corrupto();
      return Descartar(v);
    }
    v->Es_Fichero = 1;
    v->Es_Descarga = 0;
    v->Poner_Caption(nombre);
    int n = 0;
    v->Interfaz->Lista_GLOGs(n);
    n = std::min(n, static_cast<int>(TVentana_GraphLogs::Max_Mostrados));
    v->Total_GLogs = n;
    v->Num_GLogs_Mostrados = n;
    const TDatalogs_glogs& g = *v->Interfaz->GLogs;
    Textos_Identidad(g.Identidad, v->Textos_Cabecera);
    const auto& t = v->Textos_Cabecera;
    v->Edit1->setText(A_Pantalla(t[0] + " " + t[1]));
    Poner_Modelo(v, t[2]);
    v->Edit3->setText(A_Pantalla(t[3]));
    v->Edit4->setText(A_Pantalla(t[4]));
    v->GLOG3 = g.Version3;
    v->GPS = g.Con_GPS;
    for (int i = 0; i < n; ++i) v->GLogs_Mostrados[i] = i;
    if (v->CargarLogs("0") != 1) return Descartar(v);
    Mostrar(v);
    return;
  }
  v->Textos_Cabecera[2] = Identificacion_Medidor;
  const TDatalogs_glogs& de = *descarga->GLogs;
  TDatalogs_glogs& a = *v->Interfaz->GLogs;
  a.Identidad = de.Identidad;
  a.Num_GLogs = de.Num_GLogs;
  a.Num_Graficas = de.Num_Graficas;
  std::copy(std::begin(de.Tabla_GLogs), std::end(de.Tabla_GLogs), std::begin(a.Tabla_GLogs));
  std::copy(std::begin(de.Graficas_Medidor), std::end(de.Graficas_Medidor),
            std::begin(a.Graficas_Medidor));
  std::copy(std::begin(de.Graficas), std::end(de.Graficas), std::begin(a.Graficas));
  v->GLOG3 = Opcion_GLOG3;
  a.Version3 = Opcion_GLOG3;
  a.Con_GPS = de.Con_GPS;
  v->Interfaz->Planes = descarga->Planes;
  v->Poner_Caption(Caption_Descarga());
  const std::vector<int> filas = Filas_Seleccionadas(principal.DatosMedidor->TablaGraphLogs_Medidor);
  const int total = std::min(static_cast<int>(a.Num_GLogs), int(TVentana_GraphLogs::Max_Mostrados));
  int k = 0;
  for (int fila : filas)
    if (k < TVentana_GraphLogs::Max_Mostrados) v->GLogs_Mostrados[k++] = fila;
  v->Num_GLogs_Mostrados = k;
  for (int i = 0; i < total && k < TVentana_GraphLogs::Max_Mostrados; ++i)
    if (std::find(filas.begin(), filas.end(), i) == filas.end()) v->GLogs_Mostrados[k++] = i;
  int cuenta = 0;
  principal.GLogs_Medidor = descarga->Lista_GLOGs(cuenta);
  principal.Num_GLogs_Medidor = cuenta;
  v->Total_GLogs = principal.Num_GLogs_Medidor;
  v->Es_Descarga = 1;
  v->Es_Fichero = 0;
  v->Guardado_Como = 0;
  Poner_Textos_Descarga(v);
  v->Edit3->setText(A_Pantalla(Version_Firmware));
  Poner_Modelo(v, Identificacion_Medidor);
  v->Edit4->setText(A_Pantalla(v->Textos_Cabecera[4]));
  Poner_Cabecera_Descarga(v, 2);
  if (v->CargarLogs("0") != 1) return Descartar(v);
  Mostrar(v);
  Habilitar_Guardado(principal);
}

// ---- Channel plans ----

void Abrir_PlanesCanales(TVentanaPrincipal& principal, const std::string& nombre) {
  TDatalogs_interfaz* descarga = Interfaz_Descarga(principal);
  if (nombre == "0" && !descarga) return;
  auto* v = Crear_Ventana<TVentana_PlanesCanales>(principal);
  if (nombre != "0") {
    if (!v->Interfaz->Abrir_Planes(nombre)) {
      Fichero_Corrupto();
      return Descartar(v);
    }
    v->Es_Fichero = 1;
    v->Es_Descarga = 0;
    v->Poner_Caption(nombre);
    auto& t = v->Textos_Cabecera;
    v->Interfaz->Cabecera_Planes(t[0], t[1], t[2], t[3], t[4]);
    const TDatalogs_planes& p = *v->Interfaz->Planes;
    v->Edit3->setText(A_Pantalla(p.Version + " - " + Nombre_Zona(p.Zona)));
    v->Edit2->setText(A_Pantalla(Modelo_Cabecera(t[2])));
    v->Edit4->setText(A_Pantalla(t[4]));
    v->Planes_Terrestres = static_cast<int>(p.Planes_Terrestres);
    v->Planes_Sat = static_cast<int>(p.Planes_Satelite);
    v->Total_Planes = static_cast<int>(p.Num_Planes);
    v->CargarPlanes();
    Mostrar(v);
    return;
  }
  // The window keeps a copy of its own: its edits must not reach the download.
  auto copia = std::make_shared<TDatalogs_planes>(*descarga->Planes);
  v->Interfaz->Planes = copia;
  v->Planes_Terrestres = static_cast<int>(copia->Planes_Terrestres);
  v->Planes_Sat = static_cast<int>(copia->Planes_Satelite);
  v->Es_Fichero = 0;
  v->Es_Descarga = 1;
  v->Poner_Caption(Caption_Descarga());
  Poner_Textos_Descarga(v);
  v->CargarPlanes();
  v->Total_Planes = v->Planes_Terrestres + v->Planes_Sat;
  const auto& t = v->Textos_Cabecera;
  v->Edit3->setText(A_Pantalla(copia->Version + " - " + Nombre_Zona(Zona_Medidor)));
  v->Edit2->setText(A_Pantalla(Modelo_Cabecera(Identificacion_Medidor)));
  v->Edit1->setText(A_Pantalla(t[0] + " " + t[1]));
  v->Edit4->setText(A_Pantalla(t[4]));
  Poner_Cabecera_Descarga(v, 3);
  copia->Zona = static_cast<uint8_t>(Zona_Medidor);
  Mostrar(v);
  Habilitar_Guardado(principal);
}

// ---- Memories and macros ----

void Abrir_MemosMacros(TVentanaPrincipal& principal, const std::string& nombre) {
  TDatalogs_interfaz* descarga = Interfaz_Descarga(principal);
  if (nombre == "0" && !descarga) return;
  auto* v = Crear_Ventana<TVentana_MemosMacros>(principal);
  TDatalogs_memos& memos = *v->Interfaz->Memos;
  int fuera = 0;
  if (nombre != "0") {
    std::FILE* f = std::fopen(nombre.c_str(), "rb");
    int r = f ? v->Interfaz->Planes->Abrir_Fichero_MemosMacros(f, 1) : -1;
    Textos_Identidad(v->Interfaz->Planes->Identidad, v->Textos_Cabecera);
    // A file saved without memories ends after its head. Once the tables begin, a tables or
    // memories part cut short is as unreadable as a cut head.
    if (r != -2 && r != -1 && Quedan_Bytes(f) &&
        (memos.Leer_Tablas_Fichero(f) != 1 || memos.Leer_Memorias_Fichero(f) != 1))
      r = -1;
    if (r == -2 || r == -1) {
      if (f) std::fclose(f);
      ShowMessage(r == -2 ? Texto_Modelo_Incorrecto : Texto_Fichero_Corrupto);
      principal.Cambiar_Estado_Menu(true);
      Operacion_En_Curso = false;
      return Descartar(v);
    }
    memos.Leer_Macros_Fichero(f);
    std::fclose(f);
    v->Poner_Caption(nombre);
    v->Memorias_Usadas = memos.Memorias_Usadas;
    v->Macros_Usadas = memos.Macros_Usadas;
    v->Num_Memorias = 0;
    v->Memorias.clear();
    for (uint32_t s = 0; s < TDatalogs_memos::Num_Slots_Memorias; ++s)
      if (Usado(memos.Tabla_Memorias[s]) && !v->Anhadir_Memoria(Desempaquetar_Memoria(memos, s)))
        ++fuera;
    v->Num_Macros = 0;
    v->Macros.clear();
    for (uint32_t s = 0; s < TDatalogs_memos::Num_Slots_Macros; ++s)
      if (Usado(memos.Tabla_Macros[s])) v->Anhadir_Macro(memos.Macro(s));
    v->Es_Descarga = 0;
  } else {
    Poner_Textos_Descarga(v);
    const TDatalogs_memos& de = *descarga->Memos;
    v->Memorias_Usadas = de.Memorias_Usadas;
    v->Macros_Usadas = de.Macros_Usadas;
    v->Interfaz->Planes = descarga->Planes;
    std::memcpy(memos.Imagen_Memorias, de.Imagen_Memorias, sizeof memos.Imagen_Memorias);
    std::memcpy(memos.Imagen_Macros, de.Imagen_Macros, sizeof memos.Imagen_Macros);
    std::memcpy(memos.Tabla_Memorias, de.Tabla_Memorias, sizeof memos.Tabla_Memorias);
    std::memcpy(memos.Tabla_Macros, de.Tabla_Macros, sizeof memos.Tabla_Macros);
    v->Num_Memorias = 0;
    v->Memorias.clear();
    v->Num_Macros = 0;
    v->Macros.clear();
    if (v->Memorias_Usadas != 0) {
      for (uint32_t s = 0; s < TDatalogs_memos::Num_Slots_Memorias; ++s) {
        if (!Usado(memos.Tabla_Memorias[s])) continue;
        const Tipo_Memoria m = Desempaquetar_Memoria(memos, s);
        if (static_cast<uint8_t>(m.Nombre[0]) == 0xFF || m.Nombre[0] == 0) continue;
        if (!v->Anhadir_Memoria(m)) ++fuera;
      }
      for (uint32_t s = 0; s < 124; ++s) {
        if (!Usado(memos.Tabla_Macros[s])) continue;
        const Tipo_Macro m = memos.Macro(s);
        if (static_cast<uint8_t>(m.Nombre[0]) == 0xFF || m.Nombre[0] == 0) continue;
        v->Anhadir_Macro(m);
      }
    } else {
      v->Anhadir_Memoria(v->Memoria_Defecto);
    }
    v->Es_Descarga = 1;
  }
  v->Modificado = 0;
  Terminar_MemosMacros(principal, v);
  Avisar_Memorias_Fuera(fuera);
}

// ---- Hand-over while busy ----

void Guardar_Fichero_Pendiente(TVentanaPrincipal& principal, const std::string& fichero) {
  principal.Fichero_a_Abrir = fichero;
  Fichero_Pendiente = true;
  pendiente_de_ = &principal;
}

void Abrir_Fichero_Pendiente(TVentanaPrincipal& principal) {
  if (pendiente_de_ != &principal || principal.Fichero_a_Abrir.empty()) return;
  // After the operation has finished with its own clean-up (it clears Operacion_En_Curso after
  // turning the interface on).
  QTimer::singleShot(0, &principal, [p = &principal] {
    if (Operacion_En_Curso || Pregunta_Fichero_Abierto || pendiente_de_ != p) return;
    const std::string fichero = p->Fichero_a_Abrir;
    p->Fichero_a_Abrir.clear();
    pendiente_de_ = nullptr;
    if (!fichero.empty()) p->AbrirVentana(fichero);
  });
}
