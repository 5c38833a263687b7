// What a user does around the document window he works in: picks it with the mouse, and leaves
// the program for another window and comes back to it.
#pragma once
#include <QMdiArea>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "Abridor_Documentos.h"
#include "Abrir_Documentos.h"
#include "Beta2.h"
#include "Esperas_Prueba.h"
#include "Eventos.h"

// The user picks the window with the mouse: its frame comes to the front, and a click in it
// gives it the keyboard focus.
inline void Elegir_Con_El_Raton(TVentanaPrincipal& principal, TVentana_Documento* v) {
  ASSERT_NE(v, nullptr);
  principal.Area_Documentos->setActiveSubWindow(Marco_De(v));
  QWidget* control = v->focusWidget() ? v->focusWidget() : v->nextInFocusChain();
  QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(2, 2));
  Procesar_Eventos();
  ASSERT_EQ(Documento_Activo(principal), v);
}

// Another window (a notice, another program) takes the activation and gives it back: the main
// window's keyboard focus then decides which document window is active.
inline void Ir_Y_Volver(QWidget& principal) {
  QWidget otra;
  otra.show();
  otra.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&otra, Limite_Espera_Ms));
  otra.hide();
  principal.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&principal, Limite_Espera_Ms));
  Procesar_Eventos();
}
