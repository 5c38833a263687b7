/*
 * Draws one threshold bar: coloured zone widgets and black draggable markers laid over a
 * three-zone or five-zone record that the bar reaches through a pointer it does not own. Cargar
 * (or Cargar_De_Edits) puts limit values into the record, Refrescar sizes zones and markers from
 * it, and Colocar_Edit keeps each bound edit level with its marker. A drag on a marker, or a key
 * or focus change in a bound edit, produces a Cambio_Marca that Aplicar turns into new text,
 * layout and edit position, and the bar emits Marca_Movida, Marca_Soltada or Texto_Aplicado.
 */
#include "Barra_Umbral.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <vector>

#include "Aspecto.h"
#include "Entrada_Barras.h"
#include "Estructurasdatos.h"
#include "Globales.h"

namespace {

// Windows colours (0x00BBGGRR): lime, yellow, red and the black of the markers.
constexpr uint32_t Lima = 0x00FF00, Amarillo = 0x00FFFF, Rojo = 0x0000FF, Negro = 0x000000;

uint32_t Color_De(Color_Zona c) {
  switch (c) {
    case Color_Zona::Verde: return Lima;
    case Color_Zona::Amarillo: return Amarillo;
    case Color_Zona::Rojo: return Rojo;
  }
  // Reached only for a value outside the three enumerators; such a zone is drawn black.
  return Negro;
}

// Where a bound edit keeps its bar and marker.
constexpr const char* Propiedad_Barra = "quelto_barra_umbral";
constexpr const char* Propiedad_Marca = "quelto_marca_umbral";

// Profile 0 adds nothing and profile 2 adds "_2", so the widget becomes "Barra_" + medida + "_2".
QString Sufijo(int perfil) { return perfil > 0 ? QStringLiteral("_%1").arg(perfil) : QString(); }
QString Texto(std::string_view t) { return QString::fromUtf8(t.data(), qsizetype(t.size())); }

void Poner_Area(QWidget* w, const Rectangulo& a) {
  w->setGeometry(a.Left, a.Top, a.Width, a.Height > 0 ? a.Height : 0);
  w->setVisible(Se_Dibuja(a));
}

}  // namespace

Barra_Umbral::Barra_Umbral(Tipo_Barra_Tres& registro, Clase_Barra clase, const QString& medida, int perfil,
                           QWidget* padre)
    : QWidget(padre), registro_(&registro), clase_(Es_Cinco(clase) ? Clase_Barra::Tres : clase) {
  Construir(medida, perfil);
}

Barra_Umbral::Barra_Umbral(Tipo_Barra_Cinco& registro, Clase_Barra clase, const QString& medida, int perfil,
                           QWidget* padre)
    : QWidget(padre), registro_(&registro), clase_(Es_Cinco(clase) ? clase : Clase_Barra::Cinco_Nivel) {
  Construir(medida, perfil);
}

// QPointer skips edits already destroyed; the live ones lose their properties, so De_Edit on them
// returns null instead of this bar.
Barra_Umbral::~Barra_Umbral() {
  for (const QPointer<QLineEdit>& edit : edits_) {
    if (!edit) continue;
    edit->setProperty(Propiedad_Barra, QVariant());
    edit->setProperty(Propiedad_Marca, QVariant());
  }
}

void Barra_Umbral::Construir(const QString& medida, int perfil) {
  const QString sufijo = Sufijo(perfil);
  setObjectName("Barra_" + medida + sufijo);
  setFixedSize(Ancho, Alto);
  // Zones first, markers above them; a later marker lies above an earlier one until one is raised.
  auto crear_zona = [&](size_t i, const Zona_Barra& z) {
    QWidget* w = Nombrado(new QWidget(this), Texto(z.Nombre) + "_" + medida + sufijo);
    Poner_Color(w, Color_De(z.Color));
    zonas_[i] = w;
  };
  // A default-constructed record serves only for the zones' names and colours; their areas come
  // from Refrescar at the end, in the same index order.
  std::visit(
      [&](auto* r) {
        using R = std::remove_pointer_t<decltype(r)>;
        if constexpr (std::is_same_v<R, Tipo_Barra_Tres>) {
          auto zonas = Zonas_Barra(Tipo_Barra_Tres{}, clase_);
          for (size_t i = 0; i < zonas.size(); ++i) crear_zona(i, zonas[i]);
        } else {
          auto zonas = Zonas_Barra(Tipo_Barra_Cinco{});
          for (size_t i = 0; i < zonas.size(); ++i) crear_zona(i, zonas[i]);
        }
      },
      registro_);
  for (int k = 1; k <= Numero_Marcas(); ++k) {
    QWidget* m = Nombrado(new QWidget(this),
                          Texto(Nombre_Marca(k)) + "_" + medida + Texto(Cola_Marca(clase_, k)) + sufijo);
    Poner_Color(m, Negro);
    // Pointing at a marker shows that it moves up and down, pressed or not.
    m->setCursor(Qt::SplitVCursor);
    // Each marker routes its mouse events to eventFilter, which drives the drag.
    m->installEventFilter(this);
    marcas_[k - 1] = m;
  }
  Refrescar();
}

// Null when the variant holds the other record kind.
Tipo_Barra_Tres* Barra_Umbral::Registro_Tres() const {
  auto* r = std::get_if<Tipo_Barra_Tres*>(&registro_);
  return r ? *r : nullptr;
}

Tipo_Barra_Cinco* Barra_Umbral::Registro_Cinco() const {
  auto* r = std::get_if<Tipo_Barra_Cinco*>(&registro_);
  return r ? *r : nullptr;
}

// Markers are numbered from 1; any other k gives null, as Edit does too.
QWidget* Barra_Umbral::Marca(int k) const { return k >= 1 && k <= Numero_Marcas() ? marcas_[k - 1] : nullptr; }

QLineEdit* Barra_Umbral::Edit(int k) const { return k >= 1 && k <= Numero_Marcas() ? edits_[k - 1].data() : nullptr; }

double Barra_Umbral::Offset() const {
  // An Indice_Unidades outside Offset_Unidades falls back to entry 0.
  const int i = Indice_Unidades >= 0 && Indice_Unidades < int(Offset_Unidades.size()) ? Indice_Unidades : 0;
  return Offset_Unidades[i];
}

void Barra_Umbral::Enlazar_Edit(int k, QLineEdit* edit) {
  if (k < 1 || k > Numero_Marcas()) return;
  // Rebinding k to another edit first detaches the old one; passing null leaves k unbound.
  if (QLineEdit* antes = edits_[k - 1]; antes && antes != edit) {
    antes->removeEventFilter(this);
    antes->setProperty(Propiedad_Barra, QVariant());
    antes->setProperty(Propiedad_Marca, QVariant());
  }
  edits_[k - 1] = edit;
  if (!edit) return;
  edit->setProperty(Propiedad_Barra, QVariant::fromValue<QObject*>(this));
  edit->setProperty(Propiedad_Marca, k);
  edit->installEventFilter(this);
}

Barra_Umbral* Barra_Umbral::De_Edit(const QLineEdit* edit, int* k) {
  if (!edit) return nullptr;
  auto* barra = qobject_cast<Barra_Umbral*>(edit->property(Propiedad_Barra).value<QObject*>());
  // k is written only when a bar is found; otherwise it keeps the caller's value, which
  // eventFilter presets to 0.
  if (barra && k) *k = edit->property(Propiedad_Marca).toInt();
  return barra;
}

void Barra_Umbral::Refrescar() {
  std::visit(
      [&](auto* r) {
        using R = std::remove_pointer_t<decltype(r)>;
        if constexpr (std::is_same_v<R, Tipo_Barra_Tres>) {
          auto zonas = Zonas_Barra(*r, clase_);
          for (size_t i = 0; i < zonas.size(); ++i) Poner_Area(zonas_[i], zonas[i].Area);
        } else {
          auto zonas = Zonas_Barra(*r);
          for (size_t i = 0; i < zonas.size(); ++i) Poner_Area(zonas_[i], zonas[i].Area);
        }
        for (int k = 1; k <= Numero_Marcas(); ++k) Poner_Area(marcas_[k - 1], Area_Marca(*r, k));
      },
      registro_);
}

void Barra_Umbral::Copiar_Marcas_De(const Barra_Umbral& origen) {
  // Works only between bars of the same record kind, and never onto itself.
  if (origen.registro_.index() != registro_.index() || &origen == this) return;
  std::visit(
      [&](auto* r) {
        using R = std::remove_pointer_t<decltype(r)>;
        Copiar_Marcas(*r, *std::get<R*>(origen.registro_));
        Refrescar();
        // After the copy each edit moves level with its marker and takes the marker's text;
        // five-zone texts also take the units offset.
        for (int k = 1; k <= Numero_Marcas(); ++k) {
          Colocar_Edit(k, Top_Marca(*r, k));
          QLineEdit* edit = Edit(k);
          if (!edit) continue;
          if constexpr (std::is_same_v<R, Tipo_Barra_Tres>) edit->setText(Texto(Texto_Valor(*r, clase_, k)));
          else edit->setText(Texto(Texto_Valor(*r, clase_, k, Offset())));
        }
      },
      registro_);
}

void Barra_Umbral::Colocar_Edit(int k, int top) {
  QLineEdit* edit = Edit(k);
  if (!edit) return;
  QWidget* panel = edit->parentWidget();
  QPoint fila(0, top);
  int y = top;
  // mapTo needs an ancestor, so a panel above the bar maps directly and any other panel goes
  // through global coordinates; the edit keeps its x.
  if (panel && (panel == parentWidget() || panel->isAncestorOf(this))) y = mapTo(panel, fila).y();
  else if (panel) y = panel->mapFromGlobal(mapToGlobal(fila)).y();
  edit->move(edit->x(), y);
}

void Barra_Umbral::Cargar(std::span<const int32_t> valores, int32_t minimo, int32_t maximo) {
  // Fewer values than markers leave the bar untouched; a three-zone record takes the first two
  // values, a five-zone one the first four.
  if (int(valores.size()) < Numero_Marcas()) return;
  std::visit(
      [&](auto* r) {
        using R = std::remove_pointer_t<decltype(r)>;
        if constexpr (std::is_same_v<R, Tipo_Barra_Tres>)
          Cargar_Barra(*r, clase_, valores[0], valores[1], minimo, maximo);
        else
          Cargar_Barra_Cinco(*r, valores[0], valores[1], valores[2], valores[3], minimo, maximo);
      },
      registro_);
  Refrescar();
  for (int k = 1; k <= Numero_Marcas(); ++k)
    Colocar_Edit(k, std::visit([k](auto* r) { return Top_Marca(*r, k); }, registro_));
}

void Barra_Umbral::Cargar_De_Edits(int32_t minimo, int32_t maximo) {
  std::vector<int32_t> valores;
  for (int k = 1; k <= Numero_Marcas(); ++k) {
    const double propio = std::visit([k](auto* r) { return Valor_Marca(*r, k); }, registro_);
    std::optional<int32_t> v;
    if (QLineEdit* edit = Edit(k)) v = Valor_Carga(clase_, edit->text().toStdString(), Offset());
    // An unbound edit, or text Valor_Carga rejects, keeps the marker's own value truncated toward
    // zero: -12.7 becomes -12.
    valores.push_back(v ? *v : int32_t(std::trunc(propio)));
  }
  Cargar(valores, minimo, maximo);
}

void Barra_Umbral::Aplicar(int k, const Cambio_Marca& cambio) {
  QLineEdit* edit = Edit(k);
  if (edit && cambio.Texto) {
    const QString texto = Texto(*cambio.Texto);
    // The text is set only when it differs, so an unchanged edit gets no textChanged.
    if (edit->text() != texto) edit->setText(texto);
  }
  // A change that moved nothing stops here; otherwise the layout is redone, the marker raised if
  // asked, and the edit placed two pixels below the marker's top.
  if (!cambio.Movida) return;
  Refrescar();
  if (cambio.Al_Frente) marcas_[k - 1]->raise();
  Colocar_Edit(k, std::visit([k](auto* r) { return Top_Marca(*r, k); }, registro_) + 2);
}

void Barra_Umbral::Modificar_Texto(int k) {
  QLineEdit* edit = Edit(k);
  if (!edit) return;
  const std::string texto = edit->text().toStdString();
  Cambio_Marca cambio = std::visit(
      [&](auto* r) {
        using R = std::remove_pointer_t<decltype(r)>;
        // The leading :: picks the free function over this same-named member.
        if constexpr (std::is_same_v<R, Tipo_Barra_Tres>) return ::Modificar_Texto(*r, clase_, k, texto);
        else return ::Modificar_Texto(*r, clase_, k, texto, Offset());
      },
      registro_);
  Aplicar(k, cambio);
}

void Barra_Umbral::Arrastrar(int k, int y) {
  Cambio_Marca cambio = std::visit(
      [&](auto* r) {
        using R = std::remove_pointer_t<decltype(r)>;
        // Five-zone records use one routine; three-zone ones use the plain routine for
        // Clase_Barra::Tres and the BER routine otherwise, flagged for Tres_HUM.
        if constexpr (std::is_same_v<R, Tipo_Barra_Cinco>) return Actualizar_Barra_Cinco(*r, k, y, clase_, Offset());
        else if (clase_ == Clase_Barra::Tres) return Actualizar_Barra_Tres(*r, k, y);
        else return Actualizar_Barra_Tres_BER(*r, k, y, clase_ == Clase_Barra::Tres_HUM);
      },
      registro_);
  Aplicar(k, cambio);
}

int Barra_Umbral::Marca_De(QObject* objeto) const {
  for (int k = 1; k <= Numero_Marcas(); ++k)
    if (marcas_[k - 1] == objeto) return k;
  return 0;
}

bool Barra_Umbral::eventFilter(QObject* objeto, QEvent* e) {
  if (int k = Marca_De(objeto)) {
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        // Any button; the marker keeps receiving the pointer's moves until the release.
        arrastrando_ = true;
        return true;
      case QEvent::MouseMove:
        // arrastrando_ is one flag for all markers: a move counts only after a press on a marker
        // and before its release.
        if (arrastrando_) {
          // The pointer's row from the marker's own top edge, negative above it.
          Arrastrar(k, int(std::floor(static_cast<QMouseEvent*>(e)->position().y())));
          emit Marca_Movida(k);
        }
        return true;
      // Every release on a marker ends the drag and reports it, even without a move.
      case QEvent::MouseButtonRelease:
        arrastrando_ = false;
        emit Marca_Soltada(k);
        return true;
      default:
        return QWidget::eventFilter(objeto, e);
    }
  }
  auto* edit = qobject_cast<QLineEdit*>(objeto);
  int k = 0;
  // The edit must be bound to this bar at the same k its properties give, which rejects edits
  // bound elsewhere or since replaced.
  if (!edit || De_Edit(edit, &k) != this || Edit(k) != edit) return QWidget::eventFilter(objeto, e);
  if (e->type() == QEvent::KeyPress) return Tecla_En_Edit(k, edit, static_cast<QKeyEvent*>(e));
  // BER edits apply only through Enter, never on losing the focus.
  if (e->type() == QEvent::FocusOut && clase_ != Clase_Barra::Tres_BER) {
    // Leaving the edit for another control applies it; the window losing the focus, or a menu
    // opening over it, does not.
    const Qt::FocusReason razon = static_cast<QFocusEvent*>(e)->reason();
    if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason) {
      Modificar_Texto(k);
      emit Texto_Aplicado(k);
    }
  }
  return QWidget::eventFilter(objeto, e);
}

// Returns true when the key is consumed, false when the edit should handle it as usual.
bool Barra_Umbral::Tecla_En_Edit(int k, QLineEdit* edit, QKeyEvent* e) {
  // Shortcuts (copy, paste, undo) type nothing; keys without a character (arrows, Delete, Tab)
  // move or delete as in any edit.
  if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  char tecla;
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: tecla = Tecla_Intro; break;
    case Qt::Key_Backspace: tecla = Tecla_Retroceso; break;
    default: {
      const QString t = e->text();
      if (t.size() != 1 || !t[0].isPrint()) return false;
      const char16_t c = t[0].unicode();
      tecla = c < 0x7F ? char(c) : '\x7F';  // anything beyond ASCII is refused like a letter
    }
  }
  if (clase_ == Clase_Barra::Tres_BER) {
    // The BER edits are read-only: Enter applies their text again.
    if (tecla != Tecla_Intro) return false;
    Modificar_Texto(k);
    emit Texto_Aplicado(k);
    return true;
  }
  // Filtrar_Tecla refuses the key (consumed, nothing typed), passes Enter to apply, gives a
  // substitute to insert, or passes the key unchanged to the edit.
  const std::optional<char> pasa = Filtrar_Tecla(edit->text().toStdString(), tecla);
  if (!pasa) return true;
  if (*pasa == Tecla_Intro) {
    Modificar_Texto(k);
    emit Texto_Aplicado(k);
    return true;
  }
  if (*pasa != tecla) {
    edit->insert(QString(QChar(*pasa)));  // a comma typed as a point
    return true;
  }
  return false;
}

void Barra_Umbral::paintEvent(QPaintEvent*) {
  // The panel with its raised one-pixel bevel; zones and markers are its children.
  QPainter p(this);
  p.fillRect(rect(), palette().color(QPalette::Window));
  // d and b are the last column and row, where the dark edges go.
  const int d = width() - 1, b = height() - 1;
  p.setPen(palette().color(QPalette::Light));
  p.drawLine(0, 0, d, 0);
  p.drawLine(0, 0, 0, b);
  p.setPen(palette().color(QPalette::Dark));
  p.drawLine(d, 0, d, b);
  p.drawLine(0, b, d, b);
}
