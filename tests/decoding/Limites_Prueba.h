// Limit tables for the decoding tests: realistic limits in profile 2, other limits in profile 1,
// and profiles 0 and 3 left at zero (a fresh install), so that a verdict read from the wrong
// profile shows.
#pragma once
#include "Tipo_Limites.h"

inline constexpr int Perfil_Prueba = 2;

inline Tipo_Limites Limites_Prueba() {
  Tipo_Limites l{};
  auto cuatro = [](Tabla_Perfiles& ok_min, Tabla_Perfiles& ok_max, Tabla_Perfiles& ko_min,
                   Tabla_Perfiles& ko_max, int a, int b, int c, int d) {
    ok_min[Perfil_Prueba] = a;
    ok_max[Perfil_Prueba] = b;
    ko_min[Perfil_Prueba] = c;
    ko_max[Perfil_Prueba] = d;
    // Profile 1: the whole window 100 tenths higher.
    ok_min[1] = a + 100;
    ok_max[1] = b + 100;
    ko_min[1] = c + 100;
    ko_max[1] = d + 100;
  };
  auto dos = [](Tabla_Perfiles& ok, Tabla_Perfiles& ko, int a, int b) {
    ok[Perfil_Prueba] = a;
    ko[Perfil_Prueba] = b;
    ok[1] = a + 100;
    ko[1] = b + 100;
  };
  cuatro(l.AnalogicoT_Nivel_OK_MIN, l.AnalogicoT_Nivel_OK_MAX, l.AnalogicoT_Nivel_KO_MIN,
         l.AnalogicoT_Nivel_KO_MAX, 600, 800, 570, 830);
  cuatro(l.DigitalT_Potencia_OK_MIN, l.DigitalT_Potencia_OK_MAX, l.DigitalT_Potencia_KO_MIN,
         l.DigitalT_Potencia_KO_MAX, 450, 700, 400, 750);
  cuatro(l.QPSK_Potencia_OK_MIN, l.QPSK_Potencia_OK_MAX, l.QPSK_Potencia_KO_MIN,
         l.QPSK_Potencia_KO_MAX, 470, 770, 450, 800);
  cuatro(l.AnalogicoS_Nivel_OK_MIN, l.AnalogicoS_Nivel_OK_MAX, l.AnalogicoS_Nivel_KO_MIN,
         l.AnalogicoS_Nivel_KO_MAX, 480, 760, 440, 810);
  cuatro(l.FM_Nivel_OK_MIN, l.FM_Nivel_OK_MAX, l.FM_Nivel_KO_MIN, l.FM_Nivel_KO_MAX, 400, 700,
         300, 800);
  cuatro(l.DVBT2_Potencia_OK_MIN, l.DVBT2_Potencia_OK_MAX, l.DVBT2_Potencia_KO_MIN,
         l.DVBT2_Potencia_KO_MAX, 460, 710, 410, 760);
  cuatro(l.AnalogicoT_VA_OK_MIN, l.AnalogicoT_VA_OK_MAX, l.AnalogicoT_VA_KO_MIN,
         l.AnalogicoT_VA_KO_MAX, 100, 150, 50, 200);
  for (int p = 0; p < 4; ++p) {  // what every loader stores
    l.OK_MINIMO_ATENUACION_RF[p] = -50;
    l.OK_MAXIMO_ATENUACION_RF[p] = 50;
    l.KO_MINIMO_ATENUACION_RF[p] = -150;
    l.KO_MAXIMO_ATENUACION_RF[p] = 150;
  }
  dos(l.AnalogicoT_CN_OK, l.AnalogicoT_CN_KO, 430, 400);
  dos(l.COFDM_CN_OK, l.COFDM_CN_KO, 250, 200);
  dos(l.DVBT2_CN_OK, l.DVBT2_CN_KO, 220, 180);
  dos(l.QAM_CN_OK, l.QAM_CN_KO, 240, 200);
  dos(l.QAM_MER_OK, l.QAM_MER_KO, 260, 220);
  dos(l.QPSK_CN_OK, l.QPSK_CN_KO, 110, 80);
  dos(l.AnalogicoS_CN_OK, l.AnalogicoS_CN_KO, 150, 120);
  dos(l.DVBS2_CN_OK, l.DVBS2_CN_KO, 90, 60);
  dos(l.ATSC_CN_OK, l.ATSC_CN_KO, 260, 210);
  dos(l.PSK8_CN_OK, l.PSK8_CN_KO, 120, 90);
  dos(l.QPSK_MER_OK, l.QPSK_MER_KO, 110, 80);
  dos(l.COFDM_MER_OK, l.COFDM_MER_KO, 250, 220);
  dos(l.DVBT2_MER_OK, l.DVBT2_MER_KO, 240, 200);
  dos(l.DVBS2_MER_OK, l.DVBS2_MER_KO, 90, 60);
  dos(l.DVBS2_LM_OK, l.DVBS2_LM_KO, 30, 10);
  dos(l.DVBT2_LM_OK, l.DVBT2_LM_KO, 35, 15);
  dos(l.AnalogicoT_SN_OK, l.AnalogicoT_SN_KO, 430, 400);
  dos(l.ATSC_SNR_OK, l.ATSC_SNR_KO, 250, 200);
  dos(l.PSK8_SNR_OK, l.PSK8_SNR_KO, 110, 80);
  dos(l.CTB_OK, l.CTB_KO, 520, 500);
  dos(l.CSO_OK, l.CSO_KO, 530, 510);
  dos(l.HUM_OK, l.HUM_KO, 100, 120);
  dos(l.ATENUACION_OPTICA_OK, l.ATENUACION_OPTICA_KO, -15, -20);
  // BER limit codes; profile 1 gets limits ten times looser (one exponent less).
  auto ber = [](Tabla_Perfiles& ok, Tabla_Perfiles& ko, int a, int b) {
    ok[Perfil_Prueba] = a;
    ko[Perfil_Prueba] = b;
    ok[1] = a - 100;
    ko[1] = b - 100;
  };
  ber(l.QPSK_CBER_OK, l.QPSK_CBER_KO, 420, 310);         // 2.0E-4, 1.0E-3
  ber(l.QPSK_VBER_OK, l.QPSK_VBER_KO, 720, 610);         // 2.0E-7, 1.0E-6
  ber(l.COFDM_CBER_OK, l.COFDM_CBER_KO, 520, 410);       // 2.0E-5, 1.0E-4
  ber(l.COFDM_VBER_OK, l.COFDM_VBER_KO, 625, 550);       // 2.5E-6, 5.0E-5
  ber(l.QAM_CBER_OK, l.QAM_CBER_KO, 510, 410);           // 1.0E-5, 1.0E-4
  ber(l.DVBS2_CHBER_OK, l.DVBS2_CHBER_KO, 810, 350);     // 1.0E-8, 5.0E-3
  ber(l.ATSC_VBER_OK, l.ATSC_VBER_KO, 625, 550);         // 2.5E-6, 5.0E-5
  ber(l.PSK8_VBER_OK, l.PSK8_VBER_KO, 510, 450);         // 1.0E-5, 5.0E-4
  ber(l.DVBT2_LDPCBER_OK, l.DVBT2_LDPCBER_KO, 410, 310); // 1.0E-4, 1.0E-3
  ber(l.DVBT2_BCHBER_OK, l.DVBT2_BCHBER_KO, 810, 710);   // 1.0E-8, 1.0E-7
  return l;
}
