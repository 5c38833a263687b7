/*
 * Checks the editor tables of both regions with Tablas_Coherentes and the text of their built-in
 * figures. The shipped European and North-American tables must pass. Copies of them, each broken
 * in exactly one way, must fail. Texto_Predefinido must render each kind of built-in figure for a
 * given unit offset.
 */
#include "Tablas_Editores.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// The European tables hold together, and the check finds each kind of fault in a copy of them.
TEST(Tablas_Editores, LasTablasEuropeasSonCoherentes) {
  // A reference to the shared tables; every case below breaks a copy and never these.
  const Tablas_Editor& europeas = Tablas_Europeas();
  EXPECT_TRUE(Tablas_Coherentes(europeas));
  EXPECT_EQ(europeas.barras.size(), 36u);
  EXPECT_EQ(europeas.paginas.size(), 9u);

  // Each case is one lambda that damages the copied bars, repartos or predefinidos in one way; it
  // ignores the vectors it does not need.
  struct Caso {
    const char* fallo;
    std::function<void(std::vector<Barra_Editor>&, std::vector<Reparto_Editor>&, std::vector<Predefinido_Editor>&)> romper;
  } casos[] = {
      {"una barra de menos", [](auto& b, auto&, auto&) { b.pop_back(); }},
      {"dos barras en el mismo sitio", [](auto& b, auto&, auto&) { b[1].orden = b[0].orden; }},
      {"una barra de otra clase que sus edits",
       [](auto& b, auto&, auto&) { b[0].clase = Clase_Barra::Cinco_Relacion; }},
      {"una barra de BER que no es de BER", [](auto& b, auto&, auto&) { b.back().clase = Clase_Barra::Tres; }},
      {"un reparto entre rangos distintos",
       [](auto& b, auto&, auto&) {
         // Only the Potencia_DVBC bars get a new minimum, so they no longer share a range with the
         // bars a reparto groups them with.
         for (Barra_Editor& x : b)
           if (x.medida == "Potencia_DVBC") x.minimo = -100;
       }},
      {"un reparto desde otra pagina", [](auto&, auto& r, auto&) { r[0].pagina = 4; }},
      {"un reparto hacia una barra de otro tipo", [](auto&, auto& r, auto&) { r[0].destinos[0] = "CN_DVBC"; }},
      {"un grupo sin predefinido", [](auto&, auto&, auto& p) { p.pop_back(); }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.fallo);
    // Fresh copies in each round keep one case's fault from leaking into the next case or into the
    // shared European tables.
    std::vector<Barra_Editor> barras(europeas.barras.begin(), europeas.barras.end());
    std::vector<Reparto_Editor> repartos(europeas.repartos.begin(), europeas.repartos.end());
    std::vector<Predefinido_Editor> predefinidos(europeas.predefinidos.begin(), europeas.predefinidos.end());
    c.romper(barras, repartos, predefinidos);
    // The broken set starts as the whole European table, so paginas, arrastre and the other fields
    // it does not replace stay valid. Only the injected fault can make the check fail.
    Tablas_Editor rotas = europeas;
    rotas.barras = barras;
    rotas.repartos = repartos;
    rotas.predefinidos = predefinidos;
    EXPECT_FALSE(Tablas_Coherentes(rotas));
  }
}

// The North-American tables hold together, with their shared C/N limits, and share no span with
// the European ones.
TEST(Tablas_Editores, LasTablasNorteamericanasSonCoherentes) {
  const Tablas_Editor& usa = Tablas_Norteamericanas();
  EXPECT_TRUE(Tablas_Coherentes(usa));
  EXPECT_EQ(usa.barras.size(), 33u);
  EXPECT_EQ(usa.pagina_inicial, 3);
  EXPECT_EQ(usa.arrastre, Reparto_Arrastre::Al_Soltar);
  // Different data pointers show that the North-American bars have their own storage and do not
  // overlay the European array.
  EXPECT_NE(usa.barras.data(), Tablas_Europeas().barras.data());

  // A C/N shared with a bar of another range is refused.
  std::vector<Barra_Editor> barras(usa.barras.begin(), usa.barras.end());
  // Only the CN_PSK8 bars change their maximum, so the C/N limits they share now join bars of two
  // ranges.
  for (Barra_Editor& b : barras)
    if (b.medida == "CN_PSK8") b.maximo = 520;
  Tablas_Editor rotas = usa;
  rotas.barras = barras;
  EXPECT_FALSE(Tablas_Coherentes(rotas));
}

// Built-in figures in the general number format, levels in the unit in use.
TEST(Tablas_Editores, TextosDeLosPredefinidos) {
  // Levels subtract the unit offset from the stored figure: 47 with offset 60 shows 47 − 60 = −13,
  // and 115 with 108.75 shows 6.25. Plano and BER figures ignore the offset, and a BER figure is a
  // code: 350 shows as 5.0E-3.
  struct {
    Tipo_Predefinido tipo;
    double valor;
    double offset;
    const char* texto;
  } casos[] = {
      {Tipo_Predefinido::Nivel, 47, 0.0, "47"},     {Tipo_Predefinido::Nivel, 47, 60.0, "-13"},
      {Tipo_Predefinido::Nivel, 47, 108.75, "-61.75"}, {Tipo_Predefinido::Nivel, 115, 108.75, "6.25"},
      {Tipo_Predefinido::Plano, 1.5, 108.75, "1.5"},  {Tipo_Predefinido::Plano, 3, 60.0, "3"},
      {Tipo_Predefinido::BER, 350, 60.0, "5.0E-3"},   {Tipo_Predefinido::BER, 590, 0.0, "9.0E-5"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(Texto_Predefinido(c.tipo, c.valor, c.offset), c.texto);
  }
}

}  // namespace
