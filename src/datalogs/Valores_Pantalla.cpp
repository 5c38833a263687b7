// The meter-screen picture's channel texts and value slots: which screen a channel has, and where
// each of its decoded values goes on it. Texts a channel does not write keep what the previous
// channel left.
#include <algorithm>
#include <span>

#include "Decodificador_DataLogs.h"
#include "Estructurasdatos.h"
#include "Globales.h"
#include "Modelo_Pantalla.h"
#include "Numeros.h"
#include "Tablas_DataLogs.h"
#include "Textos_DataLogs.h"

namespace {

// A frequency in kHz as MHz with two decimals.
std::string Megahercios(uint32_t khz) { return Formatear_Real(khz * 0.001, 2); }

// The level in tenths of dBuV that a level text shown in the selected unit stands for: the
// unit's offset added back exactly, the rest cut toward zero. A text that is no number gives 0.
int Nivel_Decimas(const std::string& texto) {
  int64_t sumando = 0;
  int escala = 0;
  switch (Indice_Unidades) {
    case 1: sumando = 60; break;
    case 2: sumando = 10875, escala = 2; break;  // 108.75
    default: break;
  }
  return static_cast<int>(Texto_A_Escalado_Truncado(texto, 1, sumando, escala).value_or(0));
}

bool Tiene(const std::string& texto, char c) { return texto.find(c) != std::string::npos; }

// The DVB-T and DVB-T2 types, whose screen shows the frequency offset.
bool Con_Offset(int t) { return t == 1 || t == 18 || t == 19 || t == 20 || t == 27 || t == 28; }
// The types whose third value is the link margin.
bool Con_Margen(int t) { return t == 7 || t == 18 || t == 19 || t == 28; }

}  // namespace

Pantalla Modelo_Pantalla::RellenaParametros_Imagen(int tipo, const std::string& plan,
                                                   uint32_t frecuencia, const std::string& canal,
                                                   const std::string& tono, const std::string& onda) {
  for (Pantalla p : {Pantalla::Analogica, Pantalla::Digital, Pantalla::AttOptica, Pantalla::AtenuacionRF})
    Panel(p).Tag = 0;
  const int t = tipo & 0x7F;
  const bool optica = (tipo & 0x80) != 0;
  const Pantalla elegida = Pantalla_Del_Tipo(t);
  const std::array<uint8_t, 12>& P = D.Parametros_Canal;
  auto palabra = [&](int k) { return uint32_t(P[k]) | uint32_t(P[k + 1]) << 8; };

  switch (elegida) {
    case Pantalla::Analogica: {
      Panel_Pantalla& a = Panel_Imagen_Analogico;
      a["Label_optica"].Visible = optica;
      if (t == 6) {  // FM radio: the caption instead of the channel block's pictures
        a["Label_Radio"].Visible = true;
        for (const char* n : {"Label_BW", "Label_Plan", "Label_Sonido", "Image15", "Image18", "Panel_Medidas"})
          a[n].Visible = false;
        a["Label_Canal"].Caption = Megahercios(frecuencia) + " Mhz";
        break;
      }
      a["Label_Radio"].Visible = false;
      for (const char* n : {"Label_BW", "Label_Plan", "Label_Sonido", "Image15", "Image18", "Panel_Medidas"})
        a[n].Visible = true;
      a["Label_Plan"].Caption = plan;
      a["Label_Canal"].Caption = canal == "-" ? Megahercios(frecuencia) + " Mhz" : canal;
      const bool sonido = t == 0 || t == 11 || t == 16 || t == 24 || t == 25;
      a["Image18"].Visible = sonido;
      a["Label_BW"].Visible = !sonido;
      // The audio-carrier offset without a unit, or the bandwidth with one.
      a["Label_Sonido"].Caption = sonido ? Megahercios(palabra(2)) : Megahercios(palabra(0)) + " Mhz";
      break;
    }
    case Pantalla::Digital: {
      Panel_Pantalla& d = Panel_Imagen_Digital;
      d["DLabel_Plan"].Caption = plan;
      if (canal == "-") {
        d["DLabel_Canal"].Caption = Megahercios(frecuencia) + "Mhz";
        d["DLabel_Plan"].Caption = "Freq.";
      } else {
        d["DLabel_Canal"].Caption = canal;
      }
      d["Label_optica_d"].Visible = optica;
      const char* estandar = "";
      switch (t) {
        case 1: case 20: case 27: estandar = "DVBT"; break;
        case 2: estandar = "DVBC"; break;
        case 3: estandar = "DVBS"; break;
        case 7: estandar = "DVBS2"; break;
        case 12: estandar = "8-PSK"; break;
        case 13: estandar = "ATSC"; break;
        case 14: estandar = "DSS"; break;
        case 15: estandar = "QAM"; break;
        default: estandar = "DVBT2"; break;  // 18, 19, 28
      }
      d["Label_estandar"].Caption = estandar;
      break;
    }
    case Pantalla::AttOptica: {
      Panel_Pantalla& o = Panel_Imagen_AttOptica;
      o["Label_AttOptica"].Caption = Textos_DataLogs.Texto_Atenuacion_Optica;
      o["Label_Att"].Caption = Textos_DataLogs.Texto_Atenuacion;
      o["Label_Lambda"].Caption = onda;
      const bool doble = onda == "Auto";
      o["Image_Twin"].Visible = doble;
      o["Image_Single"].Visible = !doble;
      if (!doble) o["Label_Tono"].Caption = tono;
      o["Label_Tono"].Visible = !doble;
      break;
    }
    default: break;  // the chart writes its own texts; a type without a screen marks none
  }
  if (elegida != Pantalla::Ninguna) Panel(elegida).Tag = 1;
  return elegida;
}

void Modelo_Pantalla::RellenaMedidas_Imagen(int tipo, int posicion, int estado, int cuenta) {
  const int t = tipo & 0x7F;
  switch (Pantalla_Del_Tipo(t)) {
    case Pantalla::Ninguna: return;
    case Pantalla::AttOptica: Valor_Optico(posicion, estado); return;
    case Pantalla::AtenuacionRF:
      if (t == 23)
        Grafica_Atenuacion(posicion);
      else
        Grafica_Tilt();
      return;
    default: break;
  }
  const int n = Medidas_Tipo(t);
  if (posicion < 0 || posicion > n) return;  // the logical channel number is not drawn
  const bool analogica = Pantalla_Del_Tipo(t) == Pantalla::Analogica;
  if (posicion == n) {
    // The optical power: value and unit with no blank, seen only with bit 7.
    Elemento& l = analogica ? Panel_Imagen_Analogico["Label_optica"] : Panel_Imagen_Digital["Label_optica_d"];
    l.Caption = D.Textos_Medida[1] + D.Medida_Optica.Unidad;
    return;
  }
  const int c = std::min(cuenta, n);
  if (analogica)
    Valor_Analogico(posicion, estado, c);
  else
    Valor_Digital(t, posicion, estado, c);
}

namespace {
// The value text, a blank and the unit text.
std::string Con_Unidad(const std::array<std::string, 4>& textos) { return textos[1] + " " + textos[2]; }

void Poner_Veredicto(Elemento& imagen, int estado) {
  if (estado >= 0 && estado <= 2) imagen.Imagen = estado;
}

// A slot's name, value and verdict picture, with the frame drawn around them.
void Mostrar_Trio(Panel_Pantalla& p, const std::string& sufijo, bool ver) {
  for (const char* n : {"TipoMedida_", "Medida_", "Estado_", "Marco_Medida_"}) p[n + sufijo].Visible = ver;
}
}  // namespace

void Modelo_Pantalla::Valor_Analogico(int i, int v, int c) {
  Panel_Pantalla& a = Panel_Imagen_Analogico;
  const std::array<std::string, 4>& x = D.Textos_Medida;
  switch (i) {
    case 0: {
      a["TipoMedida_Principal"].Caption = x[0];
      a["Medida_Principal"].Caption = Con_Unidad(x);
      const int nivel = Tiene(x[1], '>') ? 1300 : Tiene(x[1], '<') ? -200 : Nivel_Decimas(x[1]);
      // Slots beyond the count are hidden; values 2 and 3 show theirs.
      if (c <= 2) Mostrar_Trio(a, "2", false);
      if (c <= 3) Mostrar_Trio(a, "3", false);
      Barra_Analogica(v, nivel);
      break;
    }
    case 1: case 2: case 3: {
      const std::string s = std::to_string(i);
      a["TipoMedida_" + s].Caption = x[0];
      a["Medida_" + s].Caption = Con_Unidad(x);
      Poner_Veredicto(a["Estado_" + s], v);
      if (i > 1) Mostrar_Trio(a, s, true);
      break;
    }
    case 4:  // replaces the main texts; the bar keeps the level of value 0
      a["TipoMedida_Principal"].Caption = x[0];
      a["Medida_Principal"].Caption = Con_Unidad(x);
      break;
    default: break;
  }
}

void Modelo_Pantalla::Valor_Digital(int t, int i, int v, int c) {
  Panel_Pantalla& d = Panel_Imagen_Digital;
  const std::array<std::string, 4>& x = D.Textos_Medida;
  for (const char* n : {"DTipoMedida_5", "DMedida_5", "DImage_5"}) d[n].Visible = c >= 5;
  for (const char* n : {"DTipoMedida_6", "DMedida_6", "DImage_6"}) d[n].Visible = c >= 6;
  switch (i) {
    case 0:
      d["DTipoMedida_1"].Caption = "Pwr";
      d["DMedida_1"].Caption = Con_Unidad(x);
      Poner_Veredicto(d["DImage_1"], v);
      break;
    case 1:
      d["DTipoMedida_2"].Caption = x[0];
      d["DMedida_2"].Caption = x[1] + " dB";
      Poner_Veredicto(d["DImage_2"], v);
      break;
    case 2:
      Poner_Veredicto(d["DImage_3"], v);
      if (Con_Margen(t)) {
        d["DTipoMedida_3"].Caption = d["DTipoMedida_Principal"].Caption = "LKM";
        d["DMedida_3"].Caption = d["DMedida_Principal"].Caption = Con_Unidad(x);
      } else {
        d["DTipoMedida_3"].Caption = d["DTipoMedida_Principal"].Caption = x[0];
        d["DMedida_3"].Caption = Con_Unidad(x);
        d["DMedida_Principal"].Caption = x[1];
      }
      Barra_Digital(v, t);
      break;
    case 3:
      d["DTipoMedida_4"].Caption = x[0];
      d["DMedida_4"].Caption = x[1] == "Unlock" ? x[1] : Con_Unidad(x);
      Poner_Veredicto(d["DImage_4"], v);
      break;
    case 4:
      d["DTipoMedida_5"].Caption = x[0];
      d["DMedida_5"].Caption = x[1];
      Poner_Veredicto(d["DImage_5"], v);
      break;
    case 5:
      d["DTipoMedida_6"].Caption = Con_Margen(t) ? "BCHB" : x[0];
      d["DMedida_6"].Caption = x[1];
      Poner_Veredicto(d["DImage_6"], v);
      break;
    default: break;
  }
  if (Con_Offset(t)) {
    // The offset as the parameter list shows it: in eighths on the firmware that has them.
    const bool octavos = TDecodificador_DataLogs::VersionFirmNuevosOffsets(D.Cabecera[2], D.Cabecera[3]);
    d["Label35"].Caption = Texto_Codigo(octavos ? std::span<const std::string_view>(Textos_Offset_Octavos)
                                                : std::span<const std::string_view>(Textos_Offset),
                                        D.Parametros_Canal[5]);
  } else {
    d["Label35"].Caption = "----";
  }
}

void Modelo_Pantalla::Valor_Optico(int i, int v) {
  static const char* const Ondas[] = {"1310", "1490", "1550"};
  if (i < 0 || i > 2) return;
  Panel_Pantalla& o = Panel_Imagen_AttOptica;
  const std::array<std::string, 4>& x = D.Textos_Medida;
  o[std::string("Label_Ref") + Ondas[i]].Caption = x[3] + "dB";
  o[std::string("Label_Att") + Ondas[i]].Caption = Con_Unidad(x);
  Barra_AttOptica(v, 21, i);
}
