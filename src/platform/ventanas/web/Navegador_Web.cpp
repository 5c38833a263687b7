// The map page embedded in the window: a web view in a private, memory-only profile. The page may
// load the map service's script and pictures from the network, but reaches no local file other
// than itself and opens no window.
#include <QCoreApplication>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QPointer>
#include <cstdlib>
#include <unistd.h>

#include "Navegador_Mapa.h"
#include "Textos_Pantalla.h"

namespace {

class Pagina_Web : public QWebEnginePage {
 public:
  Pagina_Web(QWebEngineProfile* perfil, QObject* padre) : QWebEnginePage(perfil, padre) {}
  QUrl Propia;

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
    if (url.isLocalFile()) return url == Propia;
    return !url.scheme().isEmpty();
  }
  QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
};

// One profile for every map, kept in memory only (no cookies or cache on disk).
QWebEngineProfile* Perfil() {
  static QWebEngineProfile* perfil = [] {
    auto* p = new QWebEngineProfile(QCoreApplication::instance());
    QWebEngineSettings* s = p->settings();
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    return p;
  }();
  return perfil;
}

class Navegador_Web : public Navegador_Mapa {
 public:
  explicit Navegador_Web(QWidget* padre) : vista_(new QWebEngineView(padre)) {
    vista_->setObjectName("Web");
    pagina_ = new Pagina_Web(Perfil(), vista_);
    vista_->setPage(pagina_);
    vista_->setContextMenuPolicy(Qt::NoContextMenu);
  }
  ~Navegador_Web() override { delete vista_.data(); }

  void Navigate2(const std::string& ruta) override {
    if (!vista_) return;
    pagina_->Propia = QUrl::fromLocalFile(Ruta_A_Pantalla(ruta));
    vista_->load(pagina_->Propia);
  }
  void Refresh2(int nivel) override {
    if (!vista_) return;
    vista_->triggerPageAction(nivel >= 3 ? QWebEnginePage::ReloadAndBypassCache : QWebEnginePage::Reload);
  }
  void Stop() override {
    if (vista_) vista_->stop();
  }
  QWidget* Widget() override { return vista_; }

 private:
  QPointer<QWebEngineView> vista_;
  Pagina_Web* pagina_;
};

}  // namespace

void Instalar_Navegador_Web() {
  // The browser engine refuses to run its sandbox for the superuser.
  if (geteuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
  Poner_Fabrica_Navegador([](QWidget* padre) { return std::make_unique<Navegador_Web>(padre); });
}
