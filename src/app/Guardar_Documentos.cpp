#include "Guardar_Documentos.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QDateTime>
#include <cstring>
#include <sys/stat.h>

#include "Abrir_Documentos.h"
#include "Beta2.h"
#include "Datalogs_interfaz.h"
#include "Dialogos.h"
#include "Globales.h"
#include "Textos_Principal.h"
#include "Ventana_DataLogs.h"
#include "Ventana_GraphLogs.h"
#include "Ventana_MemosMacros.h"
#include "Ventana_PlanesCanales.h"

namespace {

bool Existe(const std::string& nombre) {
  struct stat st {};
  return stat(nombre.c_str(), &st) == 0;
}

// Another document window (not the one being saved) shows that file.
bool Abierto_En_Otra(TVentanaPrincipal& principal, TVentana_Documento* ventana,
                     const std::string& nombre) {
  for (QMdiSubWindow* s : principal.Area_Documentos->subWindowList()) {
    auto* otra = Documento_De(s);
    if (otra && otra != ventana && otra->Caption() == nombre) return true;
  }
  return false;
}

void Aviso(const std::string& texto) {
  Dialogos_Programa().Caja_Mensaje(texto, "", Botones_Dialogo::Aceptar, Icono_Dialogo::Aviso);
}

bool Sobrescribir() {
  return Dialogos_Programa().Caja_Mensaje(Texto_Sobrescribir, "Info", Botones_Dialogo::Si_No,
                                          Icono_Dialogo::Informacion) == Respuesta_Dialogo::Si;
}

// Something to write: data logs in the store, graph logs or plans in the window.
bool Hay_Datos(TVentana_Documento* v, bool existe) {
  switch (v->Tag) {
    case Documento_DataLogs: return v->Interfaz->Numero_Logs() > 0;
    case Documento_GraphLogs: {
      auto* g = static_cast<TVentana_GraphLogs*>(v);
      return existe ? g->Total_GLogs > 0 : g->Num_GLogs_Mostrados > 0;
    }
    case Documento_PlanesCanales: return static_cast<TVentana_PlanesCanales*>(v)->Total_Planes > 0;
    default: return false;
  }
}

int Escribir(TVentana_Documento* v, const std::string& nombre) {
  switch (v->Tag) {
    case Documento_DataLogs: {
      auto* d = static_cast<TVentana_DataLogs*>(v);
      const int n = d->Crear_ListaIndicesReales();
      return d->Interfaz->Guardar_Logs_Seleccionados(nombre, n, d->Lista_IndicesReales.data()) ? 1 : 0;
    }
    case Documento_GraphLogs: {
      auto* g = static_cast<TVentana_GraphLogs*>(v);
      g->Crear_ListaIndicesReales();
      return g->Interfaz->Guardar_GLOGs(nombre, g->Num_GLogs_Mostrados, g->Indices_Reales) ? 1 : 0;
    }
    case Documento_PlanesCanales: return v->Interfaz->Guardar_Planes(nombre) ? 1 : 0;
    default: return 0;
  }
}

Dialogo_Fichero& Dialogo_De(TVentanaPrincipal& p, int tag) {
  switch (tag) {
    case Documento_DataLogs: return p.SaveDialog1;
    case Documento_GraphLogs: return p.SaveDialog2;
    case Documento_PlanesCanales: return p.SaveDialog3;
    default: return p.SaveDialog5;
  }
}

// The identity of the last meter reading into the download's plans store, which a memories
// file's head carries and a window filled from that download shares. A later reading of the
// meter replaces the download: a window still holding an older, unsaved one then has a store of
// its own, which gets the meter it came from, or its file would carry no identity at all.
void Identidad_Lectura(TVentanaPrincipal& principal, TVentana_MemosMacros& ventana) {
  std::string t[5];
  Textos_Descarga(t);
  TDatalogs_interfaz* descarga = Interfaz_Descarga(principal);
  TDatalogs_planes* propio = ventana.Interfaz ? ventana.Interfaz->Planes.get() : nullptr;
  if (ventana.Es_Descarga && propio && (!descarga || descarga->Planes.get() != propio)) {
    const auto& c = ventana.Textos_Cabecera;
    Poner_Identidad(propio->Identidad, t[0], t[1], c[2], c[3], c[4]);
    return;
  }
  if (!descarga || !descarga->Planes) return;
  Poner_Identidad(descarga->Planes->Identidad, t[0], t[1], t[2], t[3], t[4]);
}

// A finished save-as: the window shows its new file and holds nothing unsaved.
void Guardado_En(TVentana_Documento* v, const std::string& nombre) {
  v->Poner_Caption(nombre);
  v->Es_Descarga = 0;
  v->Modificado = 0;
  if (v->Tag != Documento_PlanesCanales) v->Guardado_Como = 1;
  // The graph exports name their workbooks after it.
  if (auto* g = qobject_cast<TVentana_GraphLogs*>(v)) g->Nombre_Fichero = nombre;
}

// One round of save-as: true when finished (saved, nothing to write, or cancelled), false to
// show the dialog again.
bool Guardar_Como_Una_Vez(TVentanaPrincipal& principal, TVentana_Documento* v) {
  // By the file's one name: the window's new caption, compared with the other windows' and with
  // the names handed over later.
  const std::string nombre = Ruta_Unica(Dialogos_Programa().Guardar_Fichero(Dialogo_De(principal, v->Tag)));
  if (nombre.empty()) return true;
  const bool existe = Existe(nombre) && v->Caption() != nombre;
  if (v->Tag == Documento_MemosMacros) {
    auto* m = static_cast<TVentana_MemosMacros*>(v);
    Identidad_Lectura(principal, *m);
    if (existe && !Sobrescribir()) return false;
    if (Escribir_MemosMacros(*m, nombre) == 0) {
      Aviso(Texto_Acceso_Denegado);
      return false;
    }
    ShowMessage(Texto_Archivo_Guardado);
    m->Poner_Caption(nombre);
    m->Es_Descarga = 0;
    m->Modificado = 0;
    return true;
  }
  if (existe) {
    if (!Sobrescribir()) return false;
    if (!Hay_Datos(v, true)) {
      Guardado_En(v, nombre);
      return true;
    }
    if (Abierto_En_Otra(principal, v, nombre)) {
      Aviso(Texto_Nombre_En_Uso);
      return false;
    }
  } else if (!Hay_Datos(v, false)) {
    Guardado_En(v, nombre);
    return true;
  }
  if (Escribir(v, nombre) == 0) {
    Aviso(Texto_Acceso_Denegado);
    return false;
  }
  Guardado_En(v, nombre);
  return true;
}
}  // namespace

void Guardar_Como(TVentanaPrincipal& principal, TVentana_Documento* ventana) {
  if (!ventana) return;
  while (!Guardar_Como_Una_Vez(principal, ventana)) {
  }
}

void Guardar(TVentanaPrincipal& principal, TVentana_Documento* v) {
  if (!v) return;
  if (v->Tag == Documento_MemosMacros) {
    auto* m = static_cast<TVentana_MemosMacros*>(v);
    if (m->Caption() == "Memos&Macros") return Guardar_Como(principal, v);
    // A failed write keeps the window's changes marked, so that closing still asks.
    if (Escribir_MemosMacros(*m, m->Caption()) == 0) return Aviso(Texto_Acceso_Denegado);
    m->Es_Descarga = 0;
    m->Modificado = 0;
    return;
  }
  if (v->Es_Descarga == 1) return Guardar_Como(principal, v);
  // A failed write keeps the edits marked, so that closing still asks.
  if (Escribir(v, v->Caption()) == 0) return Aviso(Texto_Acceso_Denegado);
  v->Modificado = 0;
}

void Cerrar_Archivo(TVentana_Documento* v) {
  if (QMdiSubWindow* s = Marco_De(v)) s->close();
}

void Empaquetar_MemosMacros(TVentana_MemosMacros& v) {
  TDatalogs_memos& memos = *v.Interfaz->Memos;
  std::memset(memos.Tabla_Memorias, 0xFF, sizeof memos.Tabla_Memorias);
  std::memset(memos.Tabla_Macros, 0xFF, sizeof memos.Tabla_Macros);
  for (int m = 0; m < v.Num_Memorias && m < static_cast<int>(TDatalogs_memos::Num_Slots_Memorias); ++m) {
    memos.Tabla_Memorias[m] = 0xFE;
    // The whole record, all 43 parameter bytes included: the slot's old bytes belong to whichever
    // memory lay there before a sort or a delete.
    memos.Poner_Memoria(static_cast<uint32_t>(m), v.Memorias[m]);
  }
  for (int n = 0; n < v.Num_Macros && n < static_cast<int>(TDatalogs_memos::Num_Slots_Macros); ++n) {
    memos.Tabla_Macros[n] = 0xFE;
    memos.Poner_Macro(static_cast<uint32_t>(n), v.Macros[n]);
  }
}

int Escribir_MemosMacros(TVentana_MemosMacros& v, const std::string& nombre) {
  using Partes = TDatalogs_interfaz::Partes_MemosMacros;
  Empaquetar_MemosMacros(v);
  const Partes partes = v.Num_Memorias <= 0 ? Partes::Cabecera
                        : v.Num_Macros > 0  ? Partes::Memorias_Y_Macros
                                            : Partes::Memorias;
  return v.Interfaz->Guardar_MemosMacros(nombre, 1, partes);
}
