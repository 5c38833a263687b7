/*
 * Each overridden call builds a Llamada_Dialogo through Llamada, fills in what it learns, and
 * appends it to llamadas_. Answers come from two queues: respuestas_ for boxes with a choice,
 * rutas_ for open, save and print dialogs. Those three share Fichero, so they take paths from the
 * one queue in the order they are called.
 */
#include "Dialogos_Guion.h"

namespace {
Llamada_Dialogo Llamada(Tipo_Dialogo tipo, const std::string& titulo, const std::string& texto) {
  Llamada_Dialogo l;
  l.tipo = tipo;
  l.titulo = titulo;
  l.texto = texto;
  return l;
}
}  // namespace

// Empties the record and both queues and resets the count, so one object can serve several test
// cases.
void Dialogos_Guion::Limpiar() {
  llamadas_.clear();
  respuestas_.clear();
  rutas_.clear();
  sin_respuesta_ = 0;
}

void Dialogos_Guion::Mostrar_Mensaje(const std::string& texto) {
  Llamada_Dialogo l = Llamada(Tipo_Dialogo::Mensaje, "", texto);
  llamadas_.push_back(l);
}

void Dialogos_Guion::Mostrar_Mensaje_Lista(const std::string& texto, const std::vector<std::string>& lista) {
  Llamada_Dialogo l = Llamada(Tipo_Dialogo::Mensaje, "", texto);
  l.lista = lista;
  llamadas_.push_back(l);
}

Respuesta_Dialogo Dialogos_Guion::Caja_Mensaje(const std::string& texto, const std::string& titulo,
                                               Botones_Dialogo botones, Icono_Dialogo icono) {
  Llamada_Dialogo l = Llamada(Tipo_Dialogo::Caja_Mensaje, titulo, texto);
  l.botones = botones;
  l.icono = icono;
  // Set first, so a notice, or a question that finds the queue empty, answers with its first
  // button; a queued answer is used as it was queued.
  l.respuesta = Primer_Boton(botones);
  if (Es_Pregunta(botones)) {
    if (respuestas_.empty()) {
      ++sin_respuesta_;
    } else {
      l.respuesta = respuestas_.front();
      respuestas_.pop_front();
    }
  }
  llamadas_.push_back(l);
  return l.respuesta;
}

Respuesta_Dialogo Dialogos_Guion::Pregunta_Dos_Botones(const std::string& texto,
                                                      const std::string& primero,
                                                      const std::string& segundo) {
  // The base version calls the overridden Caja_Mensaje, which appends the record, so back() is
  // that record; it then gets the two captions.
  const Respuesta_Dialogo r = Dialogos::Pregunta_Dos_Botones(texto, primero, segundo);
  llamadas_.back().textos_botones = {primero, segundo};
  return r;
}

std::string Dialogos_Guion::Fichero(Tipo_Dialogo tipo, Dialogo_Fichero& dialogo) {
  Llamada_Dialogo l = Llamada(tipo, dialogo.titulo, "");
  l.fichero = dialogo;
  if (rutas_.empty()) {
    ++sin_respuesta_;
  } else {
    l.ruta = rutas_.front().ruta;
    // An index of 0, the default, leaves the dialog's own filter index as it came.
    if (rutas_.front().indice_filtro > 0) dialogo.indice_filtro = rutas_.front().indice_filtro;
    rutas_.pop_front();
  }
  // An empty queued path counts as a cancel, the same as an empty queue.
  l.respuesta = l.ruta.empty() ? Respuesta_Dialogo::Cancelar : Respuesta_Dialogo::Aceptar;
  llamadas_.push_back(l);
  return l.ruta;
}

std::string Dialogos_Guion::Abrir_Fichero(Dialogo_Fichero& dialogo) {
  return Fichero(Tipo_Dialogo::Abrir_Fichero, dialogo);
}
std::string Dialogos_Guion::Elegir_Fichero_Guardar(Dialogo_Fichero& dialogo) {
  return Fichero(Tipo_Dialogo::Guardar_Fichero, dialogo);
}

void Dialogos_Guion::Abrir_URL(const std::string& url) {
  Llamada_Dialogo l = Llamada(Tipo_Dialogo::Abrir_URL, "", url);
  llamadas_.push_back(l);
}

bool Dialogos_Guion::Imprimir(QPrinter&, std::string& fichero_pdf) {
  Dialogo_Fichero dialogo;
  // A blank dialog is recorded, so a print call's record has an empty title and an empty filter.
  fichero_pdf = Fichero(Tipo_Dialogo::Imprimir, dialogo);
  return !fichero_pdf.empty();
}
