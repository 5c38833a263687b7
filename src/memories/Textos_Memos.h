// The texts of the memories-and-macros window: the names of a memory's parameter rows, the
// window's localised captions and its sixteen messages. One table for the program, looked up
// again by every window's construction (so a language change reaches the next window opened).
#pragma once
#include <array>
#include <string>
#include <vector>

struct Tipo_Textos_Memos {
  // Used as the language file holds them.
  std::string Port_Sonido, Num_Portadoras, Int_Guarda, Inv_Espectro, Vel_Simbolo, Modulacion,
      Estandar;
  // Passed through the language's conversion.
  std::string Alimentacion, Preamplificador, Analogico, Guardar_Memoria, Editar_Memoria,
      Ninguna_Memoria, Sin_Memorias, Ninguna_Macro, Sin_Macros, Maximo_250, Valor_Minimo,
      Valor_Maximo, Otro, Seleccionar_Todo, Anular_Seleccion;
  // The upload's firmware-check message.
  std::string Firmware;
};
extern Tipo_Textos_Memos Textos_Memos;

// Mensajes_Memos, by number.
enum Mensaje_Memos {
  Msg_Indicar_Frecuencia = 0,
  Msg_Frecuencia_Mayor = 1,
  Msg_Frecuencia_Menor = 2,
  Msg_Guardar_Antes_De_Cerrar = 3,
  Msg_Aviso_Actualizacion = 4,
  Msg_Zona_Distinta = 5,
  Msg_Alimentacion_Externa = 6,
  Msg_Sin_Conexion = 7,
  Msg_Memoria_En_Macros = 8,
  Msg_Memorias_En_Macros = 9,
  Msg_Fichero_Ilegible = 10,
  Msg_Carga_Correcta = 11,
  Msg_Nombre_Vacio = 12,
  Msg_Nombre_Memoria_En_Uso = 13,
  Msg_Campo_Vacio = 14,
  Msg_Nombre_Macro_En_Uso = 15,
};
extern std::array<std::string, 16> Mensajes_Memos;

// Looks every text up in the language file.
void Cargar_Textos_Memos();

// The names of the parameter rows of effective measurement type `tipo` (type 5 shares type 0's
// names); null for a type that has no group of names.
const std::vector<std::string>* Nombres_Parametros_Tipo(int tipo);
