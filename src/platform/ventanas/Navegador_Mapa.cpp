#include "Navegador_Mapa.h"

#include <QLabel>
#include <QUrl>

#include "Dialogos.h"
#include "Textos_Pantalla.h"

namespace {

// Without an embedded view the page opens in the desktop's browser; the panel says so.
class Navegador_Escritorio : public Navegador_Mapa {
 public:
  explicit Navegador_Escritorio(QWidget* padre) : aviso_(new QLabel(padre)) {
    aviso_->setObjectName("Web");
    aviso_->setAlignment(Qt::AlignCenter);
    aviso_->setWordWrap(true);
    aviso_->setText(QStringLiteral("The map opens in the web browser."));
  }
  void Navigate2(const std::string& ruta) override {
    const QUrl pagina = QUrl::fromLocalFile(Ruta_A_Pantalla(ruta));
    Dialogos_Programa().Abrir_URL(pagina.toString(QUrl::FullyEncoded).toStdString());
  }
  // The desktop's browser has the page already: reloading would open it twice.
  void Refresh2(int) override {}
  void Stop() override {}
  QWidget* Widget() override { return aviso_; }

 private:
  QLabel* aviso_;
};

Fabrica_Navegador& Fabrica() {
  static Fabrica_Navegador fabrica;
  return fabrica;
}

}  // namespace

std::unique_ptr<Navegador_Mapa> Crear_Navegador_Mapa(QWidget* padre) {
  if (Fabrica()) return Fabrica()(padre);
  return std::make_unique<Navegador_Escritorio>(padre);
}

void Poner_Fabrica_Navegador(Fabrica_Navegador fabrica) { Fabrica() = std::move(fabrica); }
