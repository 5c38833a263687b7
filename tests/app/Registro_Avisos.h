// The lines the program logs (qWarning and the like) while one lives, for the tests that check
// what the log says.
//
//   Registro_Avisos registro;
//   ... the call that should log ...
//   ASSERT_EQ(registro.lineas.size(), 1u);
#pragma once
#include <QString>
#include <QtGlobal>
#include <string>
#include <vector>

class Registro_Avisos {
 public:
  Registro_Avisos() {
    activo_ = this;
    anterior_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
      activo_->lineas.push_back(m.toStdString());
    });
  }
  ~Registro_Avisos() {
    qInstallMessageHandler(anterior_);
    activo_ = nullptr;
  }
  Registro_Avisos(const Registro_Avisos&) = delete;
  Registro_Avisos& operator=(const Registro_Avisos&) = delete;

  // The lines that hold `texto`.
  std::vector<std::string> Con(const std::string& texto) const {
    std::vector<std::string> v;
    for (const std::string& l : lineas)
      if (l.find(texto) != std::string::npos) v.push_back(l);
    return v;
  }
  std::vector<std::string> lineas;

 private:
  static inline Registro_Avisos* activo_ = nullptr;
  QtMessageHandler anterior_;
};
