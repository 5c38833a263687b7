// Qt message boxes and file dialogs behind the Dialogos interface.
#include "Dialogos_Qt.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QLayout>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMimeDatabase>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

#include "Ajuste_Ventanas.h"
#include "Aviso_Lista.h"
#include "Textos_Pantalla.h"

namespace {

QMessageBox::Icon Icono_Qt(Icono_Dialogo icono) {
  switch (icono) {
    case Icono_Dialogo::Aviso: return QMessageBox::Warning;
    case Icono_Dialogo::Informacion: return QMessageBox::Information;
    case Icono_Dialogo::Pregunta: return QMessageBox::Question;
    case Icono_Dialogo::Stop: return QMessageBox::Critical;
    case Icono_Dialogo::Ninguno: break;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons Botones_Qt(Botones_Dialogo botones) {
  switch (botones) {
    case Botones_Dialogo::Si_No: return QMessageBox::Yes | QMessageBox::No;
    case Botones_Dialogo::Si_No_Cancelar: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Botones_Dialogo::Aceptar_Cancelar: return QMessageBox::Ok | QMessageBox::Cancel;
    case Botones_Dialogo::Aceptar: break;
  }
  return QMessageBox::Ok;
}

QString Titulo_Aplicacion() { return QApplication::applicationDisplayName(); }

// The file dialog's sizes and dates in the interface's locale: its model writes them in the
// desktop's, whatever language the interface was given. A folder's kind is named as a file's is,
// from the system's file kinds in the interface's language (Qt's catalogs leave it in English).
class Columnas_Idioma : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& indice, int papel) const override {
    const auto* ficheros = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (papel != Qt::DisplayRole || !ficheros) return QIdentityProxyModel::data(indice, papel);
    const QModelIndex origen = mapToSource(indice);
    switch (indice.column()) {
      case Columna_Tamano:
        if (ficheros->isDir(origen)) break;
        return QLocale().formattedDataSize(ficheros->size(origen));
      case Columna_Tipo:
        if (!ficheros->isDir(origen)) break;
        return QMimeDatabase().mimeTypeForName(QStringLiteral("inode/directory")).comment();
      case Columna_Fecha:
        return QLocale().toString(ficheros->lastModified(origen), QLocale::ShortFormat);
    }
    return QIdentityProxyModel::data(indice, papel);
  }

 private:
  static constexpr int Columna_Tamano = 1, Columna_Tipo = 2, Columna_Fecha = 3;
};

}  // namespace

QStringList Filtros_Qt(const std::string& filtro) {
  QStringList filtros;
  for (const Entrada_Filtro& entrada : Entradas_Filtro(filtro)) {
    QStringList patrones;
    for (const std::string& p : entrada.patrones) {
      const QString patron = A_Pantalla(p);
      if (!patrones.contains(patron)) patrones << patron;
      if (!patrones.contains(patron.toLower())) patrones << patron.toLower();
    }
    // Qt reads the patterns from the last parentheses, so they replace any the description has.
    QString descripcion = A_Pantalla(entrada.descripcion).trimmed();
    static const QRegularExpression final_entre_parentesis(R"(\s*\([^()]*\)$)");
    if (descripcion.contains(final_entre_parentesis))
      descripcion.remove(final_entre_parentesis);
    filtros << descripcion + " (" + patrones.join(' ') + ")";
  }
  return filtros;
}

namespace {

bool Queda_Encima(const QWidget* ventana) {
  return ventana && ventana->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

// The front-most window that stays on top of `ventana` and belongs to it or to a control of it (a
// progress window over the main window or over a limit editor), following such windows of their
// own; `ventana` itself when it has none showing.
QWidget* Ventana_Delante(QWidget* ventana) {
  while (ventana) {
    QWidget* delante = nullptr;
    for (QWidget* w : ventana->findChildren<QWidget*>())
      if (w->isWindow() && w->isVisible() && Queda_Encima(w) && w->parentWidget()->window() == ventana &&
          (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog))
        delante = w;  // of several, the last one found
    if (!delante) break;
    ventana = delante;
  }
  return ventana;
}

}  // namespace

QWidget* Dialogos_Qt::Padre() const {
  // Over the window the user is in, and over what of it stays in front: a box given to a window
  // that a stay-on-top one hides (the main window behind a progress window that has not been
  // given the focus yet, or behind a limit editor) lies under it, and the user can answer
  // neither.
  if (QWidget* modal = QApplication::activeModalWidget()) return Ventana_Delante(modal);
  if (QWidget* activa = QApplication::activeWindow()) return Ventana_Delante(activa);
  return Ventana_Delante(ventana_);
}

void Dialogos_Qt::Al_Frente(QWidget& dialogo) {
  // A window manager keeps a window given to a stay-on-top one above it; one that does not
  // learns it from the dialog's own mark.
  if (Queda_Encima(dialogo.parentWidget())) dialogo.setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

void Dialogos_Qt::Mostrar_Mensaje(const std::string& texto) {
  QMessageBox caja(QMessageBox::NoIcon, Titulo_Aplicacion(), A_Pantalla(texto), QMessageBox::Ok, Padre());
  Al_Frente(caja);
  caja.exec();
}

void Dialogos_Qt::Mostrar_Mensaje_Lista(const std::string& texto, const std::vector<std::string>& lista) {
  QStringList entradas;
  entradas.reserve(qsizetype(lista.size()));
  for (const std::string& e : lista) entradas << A_Pantalla(e);
  Aviso_Lista aviso(A_Pantalla(texto), entradas, Padre());
  Al_Frente(aviso);
  aviso.exec();
}

Respuesta_Dialogo Dialogos_Qt::Caja_Mensaje(const std::string& texto, const std::string& titulo,
                                            Botones_Dialogo botones, Icono_Dialogo icono) {
  QString caption = titulo.empty() ? Titulo_Aplicacion() : A_Pantalla(titulo);
  QMessageBox caja(Icono_Qt(icono), caption, A_Pantalla(texto), Botones_Qt(botones), Padre());
  Al_Frente(caja);
  switch (caja.exec()) {
    case QMessageBox::Yes: return Respuesta_Dialogo::Si;
    case QMessageBox::No: return Respuesta_Dialogo::No;
    case QMessageBox::Cancel: return Respuesta_Dialogo::Cancelar;
    case QMessageBox::Ok: return Respuesta_Dialogo::Aceptar;
  }
  // Closed without a button: the box's way out.
  return botones == Botones_Dialogo::Si_No ? Respuesta_Dialogo::No
         : botones == Botones_Dialogo::Aceptar ? Respuesta_Dialogo::Aceptar
                                               : Respuesta_Dialogo::Cancelar;
}

Respuesta_Dialogo Dialogos_Qt::Pregunta_Dos_Botones(const std::string& texto,
                                                   const std::string& primero,
                                                   const std::string& segundo) {
  QMessageBox caja(QMessageBox::Question, Titulo_Aplicacion(), A_Pantalla(texto),
                   QMessageBox::NoButton, Padre());
  Al_Frente(caja);
  QPushButton* uno = caja.addButton(A_Pantalla(primero), QMessageBox::AcceptRole);
  QPushButton* dos = caja.addButton(A_Pantalla(segundo), QMessageBox::RejectRole);
  // Two wide buttons of one width, side by side in the middle of the box, 8 pixels apart: 200
  // pixels, or what the longer caption needs at the desktop's font (the answer that keeps the
  // meter's memories must be read whole).
  constexpr int Ancho_Boton = 200, Separacion = 8, Holgura = 2;
  const int ancho = std::max({Ancho_Boton, Sitio_Del_Texto(uno).width() + Holgura, Sitio_Del_Texto(dos).width() + Holgura});
  uno->setFixedWidth(ancho);
  dos->setFixedWidth(ancho);
  if (auto* caja_botones = caja.findChild<QDialogButtonBox*>()) {
    caja_botones->setCenterButtons(true);
    if (QLayout* capa = caja_botones->layout()) capa->setSpacing(Separacion);
  }
  caja.setDefaultButton(uno);
  caja.setEscapeButton(dos);
  caja.exec();
  return caja.clickedButton() == uno ? Respuesta_Dialogo::Aceptar : Respuesta_Dialogo::Cancelar;
}

std::string Dialogos_Qt::Fichero(Dialogo_Fichero& dialogo, bool guardar) {
  QFileDialog ventana(Padre(), A_Pantalla(dialogo.titulo));
  Al_Frente(ventana);
  ventana.setAcceptMode(guardar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // The program itself tells a missing file and asks before overwriting one.
  ventana.setFileMode(QFileDialog::AnyFile);
  ventana.setOption(QFileDialog::DontConfirmOverwrite);
  // A desktop's own dialog speaks the desktop's language, not the one the interface was given.
  ventana.setOption(QFileDialog::DontUseNativeDialog);
  ventana.setProxyModel(new Columnas_Idioma(&ventana));
  QStringList filtros = Filtros_Qt(dialogo.filtro);
  if (!filtros.isEmpty()) {
    ventana.setNameFilters(filtros);
    int indice = dialogo.indice_filtro >= 1 && dialogo.indice_filtro <= filtros.size() ? dialogo.indice_filtro : 1;
    ventana.selectNameFilter(filtros[indice - 1]);
  }
  // The default extension is the interface's (Guardar_Fichero): the dialog gives the name as typed.
  if (!dialogo.carpeta_inicial.empty()) ventana.setDirectory(Ruta_A_Pantalla(dialogo.carpeta_inicial));
  if (!dialogo.nombre_inicial.empty()) ventana.selectFile(Ruta_A_Pantalla(dialogo.nombre_inicial));
  if (ventana.exec() != QDialog::Accepted || ventana.selectedFiles().isEmpty()) return {};
  dialogo.indice_filtro = int(filtros.indexOf(ventana.selectedNameFilter())) + 1;
  if (dialogo.indice_filtro < 1) dialogo.indice_filtro = 1;
  return Ruta_De_Pantalla(ventana.selectedFiles().first());
}

std::string Dialogos_Qt::Abrir_Fichero(Dialogo_Fichero& dialogo) { return Fichero(dialogo, false); }
std::string Dialogos_Qt::Elegir_Fichero_Guardar(Dialogo_Fichero& dialogo) { return Fichero(dialogo, true); }

void Dialogos_Qt::Abrir_URL(const std::string& url) {
  QDesktopServices::openUrl(QUrl::fromUserInput(Ruta_A_Pantalla(url)));
}

bool Dialogos_Qt::Imprimir(QPrinter& impresora, std::string& fichero_pdf) {
  fichero_pdf.clear();
  QPrintDialog dialogo(&impresora, Padre());
  Al_Frente(dialogo);
  return dialogo.exec() == QDialog::Accepted;
}
