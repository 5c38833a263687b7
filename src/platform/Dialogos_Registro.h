// The dialogs of a program driven from outside ($QUELTO_DIALOGOS names the log file): nothing is
// shown; every call appends one line to the log, in UTF-8, fields separated by tabs:
//   kind  caption  text  buttons  icon  answer
// kind is Mensaje, Mensaje_Lista, Caja_Mensaje, Abrir_Fichero, Guardar_Fichero, Abrir_URL or
// Imprimir; a file dialog logs its filter as the text and the chosen path as the answer, a URL
// logs the URL as the text; a notice with a list (Mensaje_Lista) adds a seventh field, its entries
// one a line.
// Tabs, line ends and backslashes inside a field are written \t, \n, \r and \\.
// Answers come from "<log>.respuestas", one a line, read again at every call so a driver can
// append them while the program runs: the n-th question or file dialog takes line n. A question
// takes Aceptar, Cancelar, Si or No (or OK, Cancel, Yes, No; any case); a file dialog takes the
// path as typed (a save dialog then adds its default extension, Con_Extension_Defecto), an empty
// line cancelling; the print dialog takes the PDF file to print to, an empty line
// cancelling. A missing or unfitting answer gives the first button or a cancel.
#pragma once
#include <string>
#include <vector>

#include "Dialogos.h"

class Dialogos_Registro : public Dialogos {
 public:
  explicit Dialogos_Registro(std::string fichero) : fichero_(std::move(fichero)) {}

  void Mostrar_Mensaje(const std::string& texto) override;
  void Mostrar_Mensaje_Lista(const std::string& texto, const std::vector<std::string>& lista) override;
  Respuesta_Dialogo Caja_Mensaje(const std::string& texto, const std::string& titulo,
                                 Botones_Dialogo botones, Icono_Dialogo icono) override;
  std::string Abrir_Fichero(Dialogo_Fichero& dialogo) override;
  void Abrir_URL(const std::string& url) override;
  bool Imprimir(QPrinter& impresora, std::string& fichero_pdf) override;

 protected:
  std::string Elegir_Fichero_Guardar(Dialogo_Fichero& dialogo) override;

 private:
  bool Siguiente_Respuesta(std::string& linea);
  void Anotar(const char* tipo, const std::string& titulo, const std::string& texto,
              const std::string& botones, const std::string& icono, const std::string& respuesta,
              const std::vector<std::string>* lista = nullptr);
  std::string Fichero(const char* tipo, Dialogo_Fichero& dialogo);

  std::string fichero_;
  size_t usadas_ = 0;
};

const char* Nombre_Botones(Botones_Dialogo botones);
const char* Nombre_Icono(Icono_Dialogo icono);
const char* Nombre_Respuesta(Respuesta_Dialogo respuesta);
