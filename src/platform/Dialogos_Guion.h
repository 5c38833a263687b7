// Scripted dialogs for tests: every call is recorded, and the answers come from queues filled
// beforehand. Questions (boxes with more than one button) take the next queued answer; notices
// take none. A question or file dialog with nothing queued gets the first button or a cancel,
// and is counted in Sin_Respuesta().
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "Dialogos.h"

enum class Tipo_Dialogo { Mensaje, Caja_Mensaje, Abrir_Fichero, Guardar_Fichero, Abrir_URL, Imprimir };

struct Llamada_Dialogo {
  Tipo_Dialogo tipo;
  std::string titulo;
  std::string texto;  // the message, or the URL
  std::vector<std::string> lista;  // the entries listed under a notice's text
  Botones_Dialogo botones = Botones_Dialogo::Aceptar;
  Icono_Dialogo icono = Icono_Dialogo::Ninguno;
  Dialogo_Fichero fichero;  // what a file dialog was given
  Respuesta_Dialogo respuesta = Respuesta_Dialogo::Aceptar;
  std::string ruta;  // what a file dialog answered
  std::vector<std::string> textos_botones;  // captions given by Pregunta_Dos_Botones
};

class Dialogos_Guion : public Dialogos {
 public:
  void Responder(Respuesta_Dialogo respuesta) { respuestas_.push_back(respuesta); }
  // The print dialog takes the next file answer too: a PDF file to print to, empty cancelling.
  // A file dialog's answer; an index above 0 is also the filter entry the user chose.
  void Responder_Fichero(std::string ruta, int indice_filtro = 0) {
    rutas_.push_back({std::move(ruta), indice_filtro});
  }

  const std::vector<Llamada_Dialogo>& Llamadas() const { return llamadas_; }
  const Llamada_Dialogo& Ultima() const { return llamadas_.back(); }
  int Sin_Respuesta() const { return sin_respuesta_; }
  size_t Respuestas_Pendientes() const { return respuestas_.size() + rutas_.size(); }
  void Limpiar();

  void Mostrar_Mensaje(const std::string& texto) override;
  void Mostrar_Mensaje_Lista(const std::string& texto, const std::vector<std::string>& lista) override;
  Respuesta_Dialogo Caja_Mensaje(const std::string& texto, const std::string& titulo,
                                 Botones_Dialogo botones, Icono_Dialogo icono) override;
  std::string Abrir_Fichero(Dialogo_Fichero& dialogo) override;
  void Abrir_URL(const std::string& url) override;
  Respuesta_Dialogo Pregunta_Dos_Botones(const std::string& texto, const std::string& primero,
                                         const std::string& segundo) override;
  bool Imprimir(QPrinter& impresora, std::string& fichero_pdf) override;

 protected:
  // A save dialog's answer is the name as the user typed it; the interface adds the extension.
  std::string Elegir_Fichero_Guardar(Dialogo_Fichero& dialogo) override;

 private:
  std::string Fichero(Tipo_Dialogo tipo, Dialogo_Fichero& dialogo);

  std::vector<Llamada_Dialogo> llamadas_;
  std::deque<Respuesta_Dialogo> respuestas_;
  struct Respuesta_Fichero {
    std::string ruta;
    int indice_filtro;
  };
  std::deque<Respuesta_Fichero> rutas_;
  int sin_respuesta_ = 0;
};
