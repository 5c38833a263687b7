/*
 * Fills the memory window's text table and its message array from the language file, then builds
 * the lists of parameter-row names for each type from those texts. The groups stay empty until
 * Cargar_Textos_Memos runs, so Nombres_Parametros_Tipo gives empty lists before then. Each new
 * load rebuilds them from the texts just read.
 */
#include "Textos_Memos.h"

#include "Idioma.h"

Tipo_Textos_Memos Textos_Memos;
std::array<std::string, 16> Mensajes_Memos;

namespace {
// One group of parameter-row names per effective type that has one.
std::vector<std::string> Grupo_Analogico, Grupo_DVBT, Grupo_DVBC, Grupo_DVBS, Grupo_DVBS2,
    Grupo_Digital, Grupo_8PSK, Grupo_QAM;

void Llenar_Grupos() {
  const Tipo_Textos_Memos& t = Textos_Memos;
  // Some row names are fixed strings used in both languages and are never looked up: the bandwidth
  // row and the last rows of several groups.
  const std::string bw = "BW (MHz)";
  Grupo_Analogico = {bw, t.Port_Sonido, "Linea"};
  Grupo_DVBT = {bw, t.Num_Portadoras, t.Int_Guarda, t.Inv_Espectro, "Offset"};
  Grupo_DVBC = {bw, t.Vel_Simbolo, t.Inv_Espectro, t.Modulacion};
  Grupo_DVBS = {bw, t.Vel_Simbolo, "Code Rate"};
  Grupo_DVBS2 = {bw, t.Vel_Simbolo};
  Grupo_Digital = {bw};
  Grupo_8PSK = {bw, t.Vel_Simbolo, t.Modulacion, "Sincro"};
  Grupo_QAM = {bw, t.Vel_Simbolo, t.Inv_Espectro, t.Modulacion, t.Estandar, "DFE"};
}
}  // namespace

void Cargar_Textos_Memos() {
  Tipo_Textos_Memos& t = Textos_Memos;
  // Each pair gives the Spanish text first and the English one second.
  auto tal_cual = Texto_Idioma_Sin_Traducir;
  t.Port_Sonido = tal_cual("Port. Sonido", "Audio carr");
  t.Num_Portadoras = tal_cual("N\xBA de portadoras", "Carrier num");
  t.Int_Guarda = tal_cual("Int. guarda", "Guard Intrv");
  t.Inv_Espectro = tal_cual("Inv. espectro", "Spect. Invr");
  t.Vel_Simbolo = tal_cual("Vel. s\xEDmbolo", "Symbol Rate");
  t.Modulacion = tal_cual("Modulacion", "Modulation");
  t.Estandar = tal_cual("Est\xE1ndar", "Standard");

  t.Alimentacion = Texto_Idioma("Alimentaci\xF3n", "Powering");
  t.Preamplificador = Texto_Idioma("Preamplificador", "Preamplifier");
  t.Analogico = Texto_Idioma("Anal\xF3gico", "Analog");
  t.Guardar_Memoria = Texto_Idioma("Guardar memoria", "Save memory");
  t.Editar_Memoria = Texto_Idioma("Editar memoria", "Edit memory");
  t.Ninguna_Memoria = Texto_Idioma("No hay ninguna memoria seleccionada", "No memory selected");
  t.Sin_Memorias = Texto_Idioma("No hay memorias en la lista", "There are no memories in the list");
  t.Ninguna_Macro = Texto_Idioma("No hay ninguna macromedida seleccionada", "No macromeasure selected");
  t.Sin_Macros = Texto_Idioma("No hay macromedidas en la lista",
                              "There are no macromeasures in the list");
  t.Maximo_250 = Texto_Idioma("El n\xFAmero m\xE1ximo de memorias en cada macromedida es 250",
                              "The maximun number of memories in each macromeasure is 250");
  t.Valor_Minimo = Texto_Idioma("Valor m\xEDnimo", "Minimum Value");
  t.Valor_Maximo = Texto_Idioma("Valor m\xE1ximo", "Maximum Value");
  t.Otro = Texto_Idioma("Otro", "Other");
  t.Seleccionar_Todo = Texto_Idioma("Seleccionar todo", "Select all");
  t.Anular_Seleccion = Texto_Idioma("Anular selecci\xF3n", "Cancel selection");
  t.Firmware = Texto_Idioma(
      "Para cargar las memorias es imprescindible que actualice la versi\xF3n de firmware de su "
      "medidor",
      "To load memories you must update the firmware of your meter");

  // The rows follow Mensaje_Memos order, since row i becomes Mensajes_Memos[i]; inserting or
  // moving a row shifts every message after it. The literals are split after each hex escape, so a
  // following letter that is a hex digit is not read as part of the escape.
  const char* const mensajes[16][2] = {
      {"Es necesario indicar la frecuencia", "Necessary to indicate the frequency"},
      {"La frecuencia no puede ser mayor que", "The frequency can't be higher than"},
      {"La frecuencia no puede ser menor que", "The frequency can't be lower than"},
      {"\xC9sta es una lista de medidas descargada del medidor. Si no la guarda en su PC, "
       "perder\xE1 los datos. \xBF" "Desea guardarla antes de cerrar la ventana?.",
       "This is a list of measures downloaded from the meter. Do you want to save it before "
       "closing the window?"},
      {"Aseg\xFArese de que ha descargado los DataLogs y GraphLogs de su medidor y los ha "
       "guardado en PC antes de realizar esta operaci\xF3n. \xBF" "Desea realizar la "
       "actualizacion ahora?",
       "Before making this operation, please ensure that you have downloaded the DataLogs and "
       "GraphLogs from your meter and that you have saved them in the PC.  Do you want to "
       "execute the upgrade now?"},
      {"Imposible cargar las lista de planes. La zona no coincide con la del medidor",
       "Imposible cargar las lista de planes. La zona no coincide con la del medidor"},
      {"Es imprescindible que el equipo est\xE9 conectado a la alimentaci\xF3n externa",
       "It is imperative that the meter is connected to an external AC source"},
      {"No se ha podido realizar la conexi\xF3n. Aseg\xFArese de que el medidor est\xE1 "
       "correctamente conectado y encendido",
       "Connection cannot be made.  Please ensure the meter is ON and correctly connected to "
       "your PC"},
      {"La memoria est\xE1 incluida en algunas macromedidas. \xBF" "Est\xE1 seguro de que desea "
       "borrarla?",
       "The memory is included in some macros. Are you sure that you want to delete it?"},
      {"Algunas memorias pueden estar incluidas en algunas macromedidas. \xBF" "Est\xE1 seguro "
       "de que desea borrarlas?",
       "Some memories may be included in macros. Are you sure that you want to delete them?"},
      {"Imposible abrir el archivo. Los datos est\xE1n corruptos o la aplicaci\xF3n no est\xE1 "
       "actualizada",
       "File cannot open.  Data is corrupt or the version is not updated"},
      {"Carga correcta", "Correct load"},
      {"El nombre no puede estar vac\xEDo", "This field cannot be empty"},
      {"Ya existe una memoria con ese nombre. Por favor introduzca otro nombre.",
       "Memory name already in use. Please enter another name."},
      {"El campo no puede estar vac\xEDo", "This field cannot be empty."},
      {"Ya existe una macromedida con ese nombre. Por favor introduzca otro nombre.",
       "Macromeasure name already in use. Please enter another name."},
  };
  // The loop runs over the array's size of 16, and the table has the same 16 rows, so every
  // message is filled.
  for (size_t i = 0; i < Mensajes_Memos.size(); ++i)
    Mensajes_Memos[i] = Texto_Idioma(mensajes[i][0], mensajes[i][1]);
  // This comes last so the groups copy the texts loaded just above. The groups hold copies, so
  // later changes to Textos_Memos do not reach them until the next load.
  Llenar_Grupos();
}

const std::vector<std::string>* Nombres_Parametros_Tipo(int tipo) {
  // Several numbers share a group: 9 and 10 get only the bandwidth row. Any number not listed,
  // such as 4, 6, 8, 11, 13 or 14, gives null.
  switch (tipo) {
    case 0:
    case 5: return &Grupo_Analogico;
    case 1: return &Grupo_DVBT;
    case 2: return &Grupo_DVBC;
    case 3: return &Grupo_DVBS;
    case 7: return &Grupo_DVBS2;
    case 9:
    case 10: return &Grupo_Digital;
    case 12: return &Grupo_8PSK;
    case 15: return &Grupo_QAM;
    default: return nullptr;
  }
}
