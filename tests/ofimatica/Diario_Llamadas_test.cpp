/*
 * Checks the pieces under every office call: the journal that turns each call into one text line,
 * the injector that decides which call fails, and the control that joins them. The control notes a
 * call in the journal, asks the injector whether it fails, and on failure marks the journal line
 * and throws an Error_Ofimatica of class Inyectado. A failed line keeps its call text and appends
 * " !! " and the reason. The journal may be absent, and the injector still counts the calls.
 */
#include "Diario_Llamadas.h"

#include <gtest/gtest.h>

#include "Control_Llamadas.h"
#include "Inyeccion_Fallos.h"

namespace {

// The cases show the line format: receiver.member, then arguments in parentheses for methods, " =
// value" for writes and " -> result" for reads. An empty receiver gives the bare member name.
// Argumento_Texto quotes a text and escapes inner quotes with a backslash, and
// Argumento_Logico(true) gives True.
TEST(Diario_Llamadas, CadaLlamadaSeLeeComoSeEscribio) {
  struct {
    Llamada llamada;
    const char* linea;
  } casos[] = {
      {{"Application", "Workbooks", Tipo_Llamada::Leer, {}, "Workbooks"}, "Application.Workbooks -> Workbooks"},
      {{"Workbooks", "Add", Tipo_Llamada::Metodo, {}, ""}, "Workbooks.Add()"},
      {{"Workbooks", "Item", Tipo_Llamada::Leer, {"1"}, "Workbook[Book1]"}, "Workbooks.Item(1) -> Workbook[Book1]"},
      {{"Range[Sheet1!A1]", "NumberFormat", Tipo_Llamada::Escribir, {}, Argumento_Texto("say \"hi\"")},
       "Range[Sheet1!A1].NumberFormat = \"say \\\"hi\\\"\""},
      {{"Shapes[Chart1]", "AddShape", Tipo_Llamada::Metodo, {"1", "0", "480", "795", "70"}, "Shape[1]"},
       "Shapes[Chart1].AddShape(1, 0, 480, 795, 70) -> Shape[1]"},
      {{"", "CreateOleObject", Tipo_Llamada::Metodo, {Argumento_Texto("Excel.Application")}, "Application"},
       "CreateOleObject(\"Excel.Application\") -> Application"},
      {{"Font[Sheet1!B2]", "Bold", Tipo_Llamada::Escribir, {}, Argumento_Logico(true)}, "Font[Sheet1!B2].Bold = True"},
      {{"Range[Sheet1!C17]", "Left", Tipo_Llamada::Leer, {}, Argumento_Real(96)}, "Range[Sheet1!C17].Left -> 96"},
  };
  Diario_Llamadas diario;
  for (auto& c : casos) diario.Anotar(c.llamada);
  // Anotar returns the index of the noted call, which Marcar_Fallida takes to mark that same line.
  size_t n = diario.Anotar({"Worksheet[Sheet1]", "Name", Tipo_Llamada::Escribir, {}, Argumento_Texto("a:b")});
  diario.Marcar_Fallida(n, "a sheet name cannot hold ':'");
  auto lineas = diario.Lineas();
  ASSERT_EQ(lineas.size(), std::size(casos) + 1);
  for (size_t i = 0; i < std::size(casos); ++i) EXPECT_EQ(lineas[i], casos[i].linea);
  EXPECT_EQ(lineas.back(), "Worksheet[Sheet1].Name = \"a:b\" !! a sheet name cannot hold ':'");
  EXPECT_EQ(Argumento_Real(0.5), "0.5");
}

// Fallar_En_Llamada counts every call from 1, and Fallar_En_Miembro counts only calls to that
// member. Name is at positions 3, 5 and 7, so its second call is position 5. Both rules together
// fire at 2 and at 7. Call 8 never comes in a run of seven.
TEST(Inyeccion_Fallos, FallaLaLlamadaElegidaUnaSolaVez) {
  const char* miembros[] = {"Workbooks", "Add", "Name", "Range", "Name", "Merge", "Name"};
  struct {
    const char* caso;
    int en_llamada;
    const char* miembro;
    int enesima;
    std::vector<int> fallan;  // positions from 1
  } casos[] = {
      {"ninguna", 0, "", 0, {}},
      {"la primera", 1, "", 0, {1}},
      {"la tercera", 3, "", 0, {3}},
      {"mas alla del final", 8, "", 0, {}},
      {"el segundo Name", 0, "Name", 2, {5}},
      {"ambas reglas", 2, "Name", 3, {2, 7}},
  };
  for (auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Inyector_Fallos inyector;
    if (c.en_llamada) inyector.Fallar_En_Llamada(c.en_llamada);
    if (c.enesima) inyector.Fallar_En_Miembro(c.miembro, c.enesima);
    std::vector<int> fallan;
    // Contar counts the call and returns true when that call is the one to fail.
    for (int i = 0; i < int(std::size(miembros)); ++i)
      if (inyector.Contar(miembros[i])) fallan.push_back(i + 1);
    EXPECT_EQ(fallan, c.fallan);
    // Every call is counted, whether it fails or not.
    EXPECT_EQ(inyector.Llamadas(), 7);
    EXPECT_EQ(inyector.Disparado(), !c.fallan.empty());
  }
}

// Entrar notes the call and returns its index, and Valor later fills in that call's result. The
// second call is the one chosen to fail, so it is marked in the journal before the exception
// leaves.
TEST(Control_Llamadas, LaLlamadaElegidaQuedaAnotadaComoFallidaYLanza) {
  Diario_Llamadas diario;
  Inyector_Fallos inyector;
  inyector.Fallar_En_Llamada(2);
  Control_Llamadas control(&diario, &inyector);
  size_t a = control.Entrar({"Application", "Workbooks", Tipo_Llamada::Leer});
  control.Valor(a, "Workbooks");
  try {
    control.Entrar({"Workbooks", "Add", Tipo_Llamada::Metodo});
    FAIL();
  } catch (const Error_Ofimatica& e) {
    EXPECT_EQ(e.Clase(), Clase_Error::Inyectado);
    EXPECT_STREQ(e.what(), "injected failure at call 2 (Workbooks.Add)");
  }
  EXPECT_EQ(diario.Lineas(), (std::vector<std::string>{
                                 "Application.Workbooks -> Workbooks",
                                 "Workbooks.Add() !! injected failure at call 2 (Workbooks.Add)"}));
  // With no journal the injector is still consulted and still counts calls. A member rule with n =
  // 1 fails only the first Merge, so the same call then goes through.
  Control_Llamadas sin_diario(nullptr, &inyector);
  inyector.Fallar_En_Miembro("Merge", 1);
  EXPECT_THROW(sin_diario.Entrar_Sin_Diario("Merge"), Error_Ofimatica);
  EXPECT_NO_THROW(sin_diario.Entrar_Sin_Diario("Merge"));
}

}  // namespace
