// The class of the office error a call throws, or none when it returns: for tests that check
// which kind of failure a call into the office layers reports.
//
//   EXPECT_EQ(Error_De([&] { hoja.Name("A:B"); }), Clase_Error::Argumento);
#pragma once
#include <functional>
#include <optional>

#include "Error_Ofimatica.h"

inline std::optional<Clase_Error> Error_De(const std::function<void()>& f) {
  try {
    f();
  } catch (const Error_Ofimatica& e) {
    return e.Clase();
  }
  return std::nullopt;
}
