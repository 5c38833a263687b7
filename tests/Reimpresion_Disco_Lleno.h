// A printout to a PDF printed again over it, answered with the same name, while the disk fills
// during the job: the job ends with "Error", the earlier PDF stays byte for byte, and no
// temporary is left beside it.
//
//   Guion.Responder_Fichero(pdf);
//   V->ImprimirExecute();                       // a good PDF first
//   Comprobar_Reimpresion_Con_Disco_Lleno(pdf, Guion, [&] { V->ImprimirExecute(); });
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Carpetas.h"
#include "Dialogos_Guion.h"
#include "Fallos_Escritura.h"

inline void Comprobar_Reimpresion_Con_Disco_Lleno(const std::string& pdf, Dialogos_Guion& guion,
                                                  const std::function<void()>& imprimir) {
  SCOPED_TRACE("printed again over it on a disk that fills during the job");
  std::string anterior, despues;
  ASSERT_TRUE(Leer_Fichero_Entero(pdf, anterior));
  guion.Limpiar();
  guion.Responder_Fichero(pdf);
  {
    Disco_Lleno lleno(16 << 10);
    imprimir();
  }
  ASSERT_FALSE(guion.Llamadas().empty());
  EXPECT_EQ(guion.Ultima().texto, "Error");
  ASSERT_TRUE(Leer_Fichero_Entero(pdf, despues));
  EXPECT_TRUE(despues == anterior) << "the earlier PDF changed";
  EXPECT_EQ(Temporales_Junto_A(pdf), 0u);
}
