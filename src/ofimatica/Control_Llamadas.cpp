#include "Control_Llamadas.h"

size_t Control_Llamadas::Entrar(Llamada llamada) {
  bool fallar = inyector_ && inyector_->Contar(llamada.miembro);
  // The name is built here because the next line moves the call into the journal.
  std::string nombre = llamada.receptor.empty() ? llamada.miembro : llamada.receptor + "." + llamada.miembro;
  // Without a journal the position is 0, and Valor and Fallo then do nothing.
  size_t posicion = diario_ ? diario_->Anotar(std::move(llamada)) : 0;
  if (fallar) {
    std::string texto = "injected failure at call " + std::to_string(inyector_->Llamadas()) + " (" + nombre + ")";
    Fallo(posicion, texto);
    throw Error_Ofimatica(Clase_Error::Inyectado, texto);
  }
  return posicion;
}

void Control_Llamadas::Valor(size_t posicion, std::string valor) {
  if (diario_) diario_->Poner_Valor(posicion, std::move(valor));
}

void Control_Llamadas::Fallo(size_t posicion, const std::string& error) {
  if (diario_) diario_->Marcar_Fallida(posicion, error);
}

// The error text matches Entrar's but names only the member.
void Control_Llamadas::Entrar_Sin_Diario(const std::string& miembro) {
  if (inyector_ && inyector_->Contar(miembro))
    throw Error_Ofimatica(Clase_Error::Inyectado, "injected failure at call " +
                                                      std::to_string(inyector_->Llamadas()) + " (" + miembro + ")");
}
