/*
 * Builds the window's screen texts by filling each field of a Tipo_Textos_PlanesCanales through
 * Texto_Idioma, keyed by a Spanish text. Most fields go through the buscar helper, which passes
 * the field's own current value as the second argument, so each starts from whatever default the
 * struct gives it. Two messages pass an explicit English text instead. After every lookup, one
 * heading gets a prefix for the Russian language code, and the struct is returned by value.
 */
#include "Textos_PlanesCanales.h"

#include "Globales.h"
#include "Idioma.h"

Tipo_Textos_PlanesCanales Buscar_Textos_PlanesCanales() {
  Tipo_Textos_PlanesCanales t;
  // The result is written back into the same field that supplied the second argument.
  auto buscar = [](std::string& texto, const char* espanol) {
    texto = Texto_Idioma(espanol, texto);
  };
  buscar(t.Fecha, "Fecha");
  buscar(t.Medidor, "Medidor");
  buscar(t.Version_Planes, "Versi\xF3n planes de canales");
  buscar(t.Numero_Serie, "N\xFAmero de serie");
  buscar(t.Terrestre, "Terrestre");
  buscar(t.Satelite, "Sat\xE9lite");
  buscar(t.Plan, "Plan");
  buscar(t.Numero_Canales, "N\xBA de canales");
  buscar(t.Indice, "Indice");
  buscar(t.Canal, "Canal");
  buscar(t.Frecuencia_Central, "Frecuencia central");
  buscar(t.Alimentacion, "Alimentaci\xF3n");
  buscar(t.Frecuencia, "Frecuencia");
  buscar(t.Buscando_Puerto, "Buscando puerto");
  buscar(t.Exportar, "Exportar a Excel\xAE");
  buscar(t.Importar, "Importar de Excel\xAE");
  buscar(t.No_Excel, "No se ha podido encontrar Excel");
  buscar(t.Error_Exportacion, "Se ha producido un error en el proceso de exportaci\xF3n");
  // The literal is split because a hex escape would otherwise take the following "ad" as more hex
  // digits.
  buscar(t.Anhadir_Plan, "A\xF1" "adir plan");
  buscar(t.Borrar_Plan, "Borrar plan");
  buscar(t.Anhadir_Canal, "A\xF1" "adir canal");
  buscar(t.Borrar_Canal, "Borrar canal");
  buscar(t.Cargar_Planes, "Cargar planes al medidor");
  buscar(t.Copiar, "Copiar");
  buscar(t.Pegar, "Pegar");
  buscar(t.Editar, "Editar");
  buscar(t.Planes_Repetidos,
         "Algunos planes de canales de usuario est\xE1n repetidos, desea sobreescribirlos?");
  buscar(t.Falta_Nombre_Plan, "Es necesario indicar el nombre del plan");
  buscar(t.Nombre_Plan_En_Uso,
         "Ya existe un plan con ese nombre. Por favor, introduzca otro nombre");
  // Unlike buscar, these pass a fixed English text as the second argument in place of the field's
  // value.
  t.Hojas_No_Importadas =
      Texto_Idioma("Las siguientes hojas no se han importado:", "The following sheets were not imported:");
  t.Planes_No_Exportados =
      Texto_Idioma("No se han exportado estos planes:", "These plans were not exported:");
  buscar(t.Maximo_Canales,
         "No se ha podido realizar la operaci\xF3n. El n\xFAmero m\xE1ximo de canales en cada "
         "plan es 256");
  buscar(t.Satelite_En_Terrestre,
         "Imposible pegar un canal de la banda sat\xE9lite en un plan de banda terrestre");
  buscar(t.Terrestre_En_Satelite,
         "Imposible pegar un canal de la banda terrestre en un plan de banda sat\xE9lite");
  buscar(t.Frecuencia_Incorrecta, "Frecuencia incorrecta");
  buscar(t.Limite_Alcanzado, "L\xEDmite alcanzado");
  buscar(t.Confirmar_Carga,
         "Aseg\xFArese de que ha descargado los DataLogs y GraphLogs de su medidor y los ha "
         "guardado en PC antes de realizar esta operaci\xF3n. \xBF" "Desea realizar la "
         "actualizacion ahora?");
  buscar(t.Planes_Vacios, "No se pueden cargar planes de canales vac\xEDos");
  buscar(t.Sin_Conexion,
         "No se ha podido realizar la conexi\xF3n. Aseg\xFArese de que el medidor est\xE1 "
         "correctamente conectado y encendido");
  buscar(t.Zona_Distinta,
         "Imposible cargar las lista de planes. La zona no coincide con la del medidor");
  buscar(t.Firmware_Antiguo,
         "Para actualizar los planes de canales es imprescindible que actualice la versi\xF3n de "
         "firmware de su medidor");
  buscar(t.Frecuencias_Rechazadas,
         "Frecuencias menores que 47 MHz o entre 880 MHz y 950 MHz no permitidas para este "
         "medidor");
  buscar(t.Alimentacion_Externa,
         "Es imprescindible que el equipo est\xE9 conectado a la alimentaci\xF3n externa");
  buscar(t.Memorias_Asociadas,
         "Hay memorias asociadas a los planes de canales antiguos. Desea borrarlas o cambiarlas "
         "autom\xE1ticamente a modo frecuencia?");
  buscar(t.Borrar_Memorias, "Borrar memorias");
  buscar(t.Cambiar_Modo_Frecuencia, "Cambiar a modo frecuencia");
  buscar(t.Memorias_No_Borradas, "No se han podido borrar las memorias");
  buscar(t.Planes_Actualizados, "Los planes han sido actualizados");
  buscar(t.Fallo_Planes, "Se ha producido un fallo en la actualizaci\xF3n de planes");
  // This runs after the lookup, so the prefix is put in front of whatever Texto_Idioma returned
  // for that heading.
  if (Codigo_Idioma == "ru") t.Numero_Canales = "N\xBA " + t.Numero_Canales;
  return t;
}
