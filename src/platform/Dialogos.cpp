#include "Dialogos.h"

#include <algorithm>
#include <cctype>

std::string Dialogos::Abrir_Fichero(Dialogo_Fichero&) { return {}; }
std::string Dialogos::Elegir_Fichero_Guardar(Dialogo_Fichero&) { return {}; }
std::string Dialogos::Guardar_Fichero(Dialogo_Fichero& dialogo) {
  return Con_Extension_Defecto(Elegir_Fichero_Guardar(dialogo), dialogo);
}
void Dialogos::Abrir_URL(const std::string&) {}
Respuesta_Dialogo Dialogos::Pregunta_Dos_Botones(const std::string& texto, const std::string&,
                                                 const std::string&) {
  return Caja_Mensaje(texto, "", Botones_Dialogo::Aceptar_Cancelar, Icono_Dialogo::Pregunta) ==
                 Respuesta_Dialogo::Aceptar
             ? Respuesta_Dialogo::Aceptar
             : Respuesta_Dialogo::Cancelar;
}

Respuesta_Dialogo Primer_Boton(Botones_Dialogo botones) {
  return botones == Botones_Dialogo::Aceptar || botones == Botones_Dialogo::Aceptar_Cancelar
             ? Respuesta_Dialogo::Aceptar
             : Respuesta_Dialogo::Si;
}

bool Es_Pregunta(Botones_Dialogo botones) { return botones != Botones_Dialogo::Aceptar; }

bool Boton_Valido(Botones_Dialogo botones, Respuesta_Dialogo r) {
  switch (botones) {
    case Botones_Dialogo::Aceptar: return r == Respuesta_Dialogo::Aceptar;
    case Botones_Dialogo::Aceptar_Cancelar:
      return r == Respuesta_Dialogo::Aceptar || r == Respuesta_Dialogo::Cancelar;
    case Botones_Dialogo::Si_No: return r == Respuesta_Dialogo::Si || r == Respuesta_Dialogo::No;
    case Botones_Dialogo::Si_No_Cancelar: return r != Respuesta_Dialogo::Aceptar;
  }
  return false;
}

namespace {
class Dialogos_Silenciosos : public Dialogos {
 public:
  void Mostrar_Mensaje(const std::string&) override {}
  Respuesta_Dialogo Caja_Mensaje(const std::string&, const std::string&, Botones_Dialogo botones,
                                 Icono_Dialogo) override {
    return Primer_Boton(botones);
  }
};
Dialogos_Silenciosos silenciosos;
Dialogos* actuales = &silenciosos;
}  // namespace

Dialogos& Dialogos_Programa() { return *actuales; }
void Poner_Dialogos(Dialogos* dialogos) { actuales = dialogos ? dialogos : &silenciosos; }

bool Dialogos::Imprimir(QPrinter&, std::string& fichero_pdf) {
  fichero_pdf.clear();
  return false;
}

namespace {
std::string Mayusculas(std::string t) {
  std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  return t;
}
std::string Minusculas(std::string t) {
  std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return t;
}

// The extensions of a filter's patterns ("Descripcion|*.A;*.B|Otra|*.C" gives A, B and C); a
// pattern of any extension ("*.*", "*") gives none.
std::vector<std::string> Extensiones_Filtro(const std::string& filtro) {
  std::vector<std::string> extensiones;
  size_t inicio = 0;
  for (int campo = 0; inicio <= filtro.size(); ++campo) {
    const size_t fin = std::min(filtro.find('|', inicio), filtro.size());
    if (campo % 2 == 1) {
      const std::string patrones = filtro.substr(inicio, fin - inicio);
      size_t p = 0;
      while (p <= patrones.size()) {
        const size_t q = std::min(patrones.find(';', p), patrones.size());
        std::string patron = patrones.substr(p, q - p);
        patron.erase(0, patron.find_first_not_of(' '));
        patron.erase(patron.find_last_not_of(' ') + 1);
        if (patron.size() > 2 && patron.compare(0, 2, "*.") == 0 &&
            patron.find_first_of("*?", 2) == std::string::npos)
          extensiones.push_back(patron.substr(2));
        p = q + 1;
      }
    }
    inicio = fin + 1;
  }
  return extensiones;
}

bool Termina_En(const std::string& nombre, const std::string& extension) {
  const std::string final = "." + extension;
  return nombre.size() > final.size() && nombre.compare(nombre.size() - final.size(), final.size(), final) == 0;
}
}  // namespace

std::string Con_Extension_Defecto(const std::string& nombre, const Dialogo_Fichero& dialogo) {
  if (nombre.empty() || dialogo.extension_defecto.empty()) return nombre;
  const size_t barra = nombre.find_last_of('/');
  const std::string ultima = barra == std::string::npos ? nombre : nombre.substr(barra + 1);
  std::vector<std::string> propias = Extensiones_Filtro(dialogo.filtro);
  propias.push_back(dialogo.extension_defecto);
  for (const std::string& e : propias)
    for (const std::string& forma : {e, Mayusculas(e), Minusculas(e)})
      if (Termina_En(ultima, forma)) return nombre;
  // A point typed at the end is the extension's own.
  const bool con_punto = !ultima.empty() && ultima.back() == '.';
  return nombre + (con_punto ? "" : ".") + dialogo.extension_defecto;
}
