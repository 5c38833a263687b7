#include "Dialogos.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>

#include "Carpeta_Prueba.h"
#include "Cuando_Aparezca.h"
#include "Dialogos_Guion.h"
#include "Dialogos_Qt.h"
#include "Dialogos_Registro.h"
#include "Globales.h"

namespace {

TEST(Dialogos_Guion, AnotaCadaLlamadaYRespondeSoloALasPreguntas) {
  Dialogos_Guion guion;
  Dialogos_Instalados instalados(guion);
  guion.Responder(Respuesta_Dialogo::No);
  guion.Responder(Respuesta_Dialogo::Cancelar);
  guion.Responder_Fichero("/datos/a.Q7X");

  ShowMessage("Carga correcta");
  auto& d = Dialogos_Programa();
  EXPECT_EQ(d.Caja_Mensaje("Archivo guardado", "Info", Botones_Dialogo::Aceptar, Icono_Dialogo::Informacion),
            Respuesta_Dialogo::Aceptar);  // a notice takes no answer
  EXPECT_EQ(d.Caja_Mensaje("\xBF" "Desea sustituirlo?", "Confirmacion", Botones_Dialogo::Si_No, Icono_Dialogo::Pregunta),
            Respuesta_Dialogo::No);
  EXPECT_EQ(d.Caja_Mensaje("Guardar?", "Aviso", Botones_Dialogo::Si_No_Cancelar, Icono_Dialogo::Informacion),
            Respuesta_Dialogo::Cancelar);
  EXPECT_EQ(d.Caja_Mensaje("Otra", "Aviso", Botones_Dialogo::Si_No, Icono_Dialogo::Aviso), Respuesta_Dialogo::Si);
  Dialogo_Fichero abrir{.titulo = "Abrir", .filtro = "Archivos Quelto|*.Q7X;*.G7X", .extension_defecto = "Q7X", .carpeta_inicial = "/datos"};
  EXPECT_EQ(d.Abrir_Fichero(abrir), "/datos/a.Q7X");
  Dialogo_Fichero guardar{.filtro = "Archivo de backup (*.B7X)|*.B7X", .extension_defecto = "B7X"};
  EXPECT_EQ(d.Guardar_Fichero(guardar), "");
  d.Abrir_URL("http://example.com/");
  d.Mostrar_Mensaje_Lista("Hojas:", {"UNO", "DOS"});

  const auto& l = guion.Llamadas();
  ASSERT_EQ(l.size(), 9u);
  EXPECT_EQ(l[0].tipo, Tipo_Dialogo::Mensaje);
  EXPECT_EQ(l[0].texto, "Carga correcta");
  EXPECT_EQ(l[2].titulo, "Confirmacion");
  EXPECT_EQ(l[2].botones, Botones_Dialogo::Si_No);
  EXPECT_EQ(l[2].icono, Icono_Dialogo::Pregunta);
  EXPECT_EQ(l[2].respuesta, Respuesta_Dialogo::No);
  EXPECT_EQ(l[5].tipo, Tipo_Dialogo::Abrir_Fichero);
  EXPECT_EQ(l[5].fichero.filtro, "Archivos Quelto|*.Q7X;*.G7X");
  EXPECT_EQ(l[6].tipo, Tipo_Dialogo::Guardar_Fichero);
  EXPECT_EQ(l[7].tipo, Tipo_Dialogo::Abrir_URL);
  EXPECT_EQ(l[7].texto, "http://example.com/");
  EXPECT_EQ(l[8].tipo, Tipo_Dialogo::Mensaje);
  EXPECT_EQ(l[8].texto, "Hojas:");
  EXPECT_EQ(l[8].lista, (std::vector<std::string>{"UNO", "DOS"}));
  EXPECT_TRUE(l[0].lista.empty());
  EXPECT_EQ(guion.Sin_Respuesta(), 2);  // the last question and the save dialog
  EXPECT_EQ(guion.Respuestas_Pendientes(), 0u);
}

TEST(Dialogos_Guion, InstaladosSeRestauran) {
  Dialogos_Guion exterior, interior;
  {
    Dialogos_Instalados a(exterior);
    {
      Dialogos_Instalados b(interior);
      ShowMessage("dentro");
    }
    ShowMessage("fuera");
  }
  ShowMessage("nadie");  // the silent stand-in
  EXPECT_EQ(interior.Llamadas().size(), 1u);
  EXPECT_EQ(exterior.Llamadas().size(), 1u);
  EXPECT_EQ(Dialogos_Programa().Caja_Mensaje("x", "", Botones_Dialogo::Si_No, Icono_Dialogo::Pregunta),
            Respuesta_Dialogo::Si);
}

std::vector<std::string> Lineas(const std::string& texto) {
  std::vector<std::string> r;
  size_t p = 0, n;
  while ((n = texto.find('\n', p)) != std::string::npos) r.push_back(texto.substr(p, n - p)), p = n + 1;
  return r;
}

TEST(Dialogos_Registro, AnotaYTomaRespuestasDelFichero) {
  Carpeta_Prueba carpeta;
  Codigo_Idioma = "es";
  Dialogos_Registro registro(carpeta.Fichero("dialogos.log"));
  carpeta.Escribir("dialogos.log.respuestas", "No\r\n/tmp/copia.B7X\n");

  registro.Mostrar_Mensaje("L\xEDnea 1\nL\xEDnea\t2 \\");
  EXPECT_EQ(registro.Caja_Mensaje("Fin", "Info", Botones_Dialogo::Aceptar, Icono_Dialogo::Stop),
            Respuesta_Dialogo::Aceptar);
  EXPECT_EQ(registro.Caja_Mensaje("\xBFSeguir?", "Confirmacion", Botones_Dialogo::Si_No, Icono_Dialogo::Pregunta),
            Respuesta_Dialogo::No);
  Dialogo_Fichero guardar{.titulo = "Guardar", .filtro = "Archivo de backup (*.B7X)|*.B7X", .extension_defecto = "B7X"};
  EXPECT_EQ(registro.Guardar_Fichero(guardar), "/tmp/copia.B7X");
  // Nothing more in the answers: the first button, until the driver appends an answer.
  EXPECT_EQ(registro.Caja_Mensaje("\xBFOtra?", "", Botones_Dialogo::Si_No_Cancelar, Icono_Dialogo::Informacion),
            Respuesta_Dialogo::Si);
  carpeta.Escribir("dialogos.log.respuestas", "No\r\n/tmp/copia.B7X\n\nCANCEL\nsi\n");
  EXPECT_EQ(registro.Caja_Mensaje("a", "", Botones_Dialogo::Si_No_Cancelar, Icono_Dialogo::Aviso),
            Respuesta_Dialogo::Cancelar);
  // An answer that is not one of the box's buttons gives its first button.
  EXPECT_EQ(registro.Caja_Mensaje("b", "", Botones_Dialogo::Aceptar_Cancelar, Icono_Dialogo::Aviso),
            Respuesta_Dialogo::Aceptar);
  registro.Abrir_URL("https://quelto.example/");
  // A notice with a list: its entries in a seventh field, one a line.
  registro.Mostrar_Mensaje_Lista("Hojas\nno tomadas:", {"A\xD1O 1", "B\t2"});

  auto l = Lineas(carpeta.Leer("dialogos.log"));
  ASSERT_EQ(l.size(), 9u);
  EXPECT_EQ(l[0], "Mensaje\t\tL\xC3\xADnea 1\\nL\xC3\xADnea\\t2 \\\\\tAceptar\tNinguno\tAceptar");
  EXPECT_EQ(l[1], "Caja_Mensaje\tInfo\tFin\tAceptar\tStop\tAceptar");
  EXPECT_EQ(l[2], "Caja_Mensaje\tConfirmacion\t\xC2\xBFSeguir?\tSi_No\tPregunta\tNo");
  EXPECT_EQ(l[3], "Guardar_Fichero\tGuardar\tArchivo de backup (*.B7X)|*.B7X\t\t\t/tmp/copia.B7X");
  EXPECT_EQ(l[4], "Caja_Mensaje\t\t\xC2\xBFOtra?\tSi_No_Cancelar\tInformacion\tSi");
  EXPECT_EQ(l[5], "Caja_Mensaje\t\ta\tSi_No_Cancelar\tAviso\tCancelar");
  EXPECT_EQ(l[6], "Caja_Mensaje\t\tb\tAceptar_Cancelar\tAviso\tAceptar");
  EXPECT_EQ(l[7], "Abrir_URL\t\thttps://quelto.example/\t\t\t");
  EXPECT_EQ(l[8], "Mensaje_Lista\t\tHojas\\nno tomadas:\tAceptar\tNinguno\tAceptar\tA\xC3\x91O 1\\nB\\t2");
  Codigo_Idioma.clear();
}

TEST(Dialogos_Qt, FiltrosDeWindowsAQt) {
  EXPECT_EQ(Filtros_Qt("Archivos Quelto|*.Q7X;*.G7X;*.C7X;*.M7X"),
            QStringList{"Archivos Quelto (*.Q7X *.q7x *.G7X *.g7x *.C7X *.c7x *.M7X *.m7x)"});
  EXPECT_EQ(Filtros_Qt("Archivo de DATA LOGs (*.Q7X)|*.Q7X"), QStringList{"Archivo de DATA LOGs (*.Q7X *.q7x)"});
  EXPECT_EQ(Filtros_Qt("Archivo BMP|*.bmp|Archivo JPG|*.jpg"),
            (QStringList{"Archivo BMP (*.bmp)", "Archivo JPG (*.jpg)"}));
  EXPECT_EQ(Filtros_Qt("Archivo de planes de canales (*.C7X)|*.C7X").size(), 1);
  EXPECT_TRUE(Filtros_Qt("").isEmpty());
}

TEST(Dialogos_Qt, CajaConTituloIconoYBotones) {
  Codigo_Idioma = "es";
  Dialogos_Qt qt;
  QString titulo, texto;
  QMessageBox::Icon icono = QMessageBox::NoIcon;
  QMessageBox::StandardButtons botones;
  Cuando_Aparezca<QMessageBox>([&](QMessageBox* caja) {
    titulo = caja->windowTitle();
    texto = caja->text();
    icono = caja->icon();
    botones = caja->standardButtons();
    caja->button(QMessageBox::No)->click();
  });
  Respuesta_Dialogo r = qt.Caja_Mensaje("\xBF" "Desea sustituirlo?", "Confirmaci\xF3n", Botones_Dialogo::Si_No_Cancelar,
                                        Icono_Dialogo::Aviso);
  EXPECT_EQ(r, Respuesta_Dialogo::No);
  EXPECT_EQ(titulo, QString::fromUtf8("Confirmación"));
  EXPECT_EQ(texto, QString::fromUtf8("¿Desea sustituirlo?"));
  EXPECT_EQ(icono, QMessageBox::Warning);
  EXPECT_EQ(botones, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  Codigo_Idioma.clear();
}

TEST(Dialogos_Qt, DosBotonesAnchosCentradosYSeparados) {
  Dialogos_Qt qt;
  QPoint primero, segundo;
  int ancho_uno = 0, ancho_dos = 0, ancho_caja = 0;
  Cuando_Aparezca<QMessageBox>([&](QMessageBox* caja) {
    const QList<QAbstractButton*> botones = caja->buttons();
    QAbstractButton* uno = nullptr;
    QAbstractButton* dos = nullptr;
    for (QAbstractButton* b : botones) (b->text() == "Delete memories" ? uno : dos) = b;
    if (!uno || !dos) return caja->reject();
    primero = uno->mapTo(caja, QPoint(0, 0));
    segundo = dos->mapTo(caja, QPoint(0, 0));
    ancho_uno = uno->width();
    ancho_dos = dos->width();
    ancho_caja = caja->width();
    dos->click();
  });
  const Respuesta_Dialogo r =
      qt.Pregunta_Dos_Botones("Delete them?", "Delete memories", "Change to frequency mode");
  EXPECT_EQ(r, Respuesta_Dialogo::Cancelar);
  EXPECT_EQ(ancho_uno, 200);
  EXPECT_EQ(ancho_dos, 200);
  EXPECT_EQ(segundo.x() - primero.x(), 208);
  EXPECT_EQ(segundo.y(), primero.y());
  // In the middle of the box: what rounding leaves over is one pixel at most.
  EXPECT_NEAR(primero.x(), (ancho_caja - 408) / 2, 1);
}

TEST(Dialogos_Qt, GuardarAnadeLaExtensionYNoPreguntaPorSobrescribir) {
  Carpeta_Prueba carpeta;
  carpeta.Escribir("copia.B7X", "existe");
  Dialogos_Qt qt;
  QStringList filtros;
  Cuando_Aparezca<QFileDialog>([&](QFileDialog* dialogo) {
    filtros = dialogo->nameFilters();
    auto* nombre = dialogo->findChild<QLineEdit*>("fileNameEdit");
    if (nombre) nombre->setText("copia");
    QMetaObject::invokeMethod(dialogo, "accept");
  });
  Dialogo_Fichero guardar{.titulo = "Guardar backup", .filtro = "Archivo de backup (*.B7X)|*.B7X", .extension_defecto = "B7X", .carpeta_inicial = carpeta.Ruta()};
  std::string ruta = qt.Guardar_Fichero(guardar);
  EXPECT_EQ(ruta, carpeta.Fichero("copia.B7X"));
  EXPECT_EQ(filtros, QStringList{"Archivo de backup (*.B7X *.b7x)"});
  EXPECT_EQ(guardar.indice_filtro, 1);
}

// What a save dialog gives for the name typed: the kind's extension unless the name ends in it or
// in another of the filter's, as written there, in capitals or in small letters.
TEST(Dialogos, ElNombreDeUnGuardarLlevaLaExtensionDeSuClase) {
  const Dialogo_Fichero logs{.filtro = "Archivo de DATA LOGs (*.Q7X)|*.Q7X", .extension_defecto = "Q7X"};
  const Dialogo_Fichero xml{.filtro = "Archivo XML|*.xml", .extension_defecto = "xml"};
  const Dialogo_Fichero imagen{.filtro = "Archivo BMP|*.bmp|Archivo JPG|*.jpg", .extension_defecto = "bmp"};
  const Dialogo_Fichero sin_defecto{.filtro = "Archivo BMP|*.bmp"};
  const struct {
    const Dialogo_Fichero* dialogo;
    const char* escrito;
    const char* guardado;
  } casos[] = {
      {&logs, "/obras/garcia", "/obras/garcia.Q7X"},
      {&logs, "/obras/garcia.Q7X", "/obras/garcia.Q7X"},
      {&logs, "/obras/garcia.q7x", "/obras/garcia.q7x"},
      {&logs, "/obras/garcia.Q7x", "/obras/garcia.Q7x.Q7X"},  // the program opens neither mixed case
      {&logs, "/obras/dia.DAT", "/obras/dia.DAT.Q7X"},
      {&logs, "/obras/obra 12.03.2025", "/obras/obra 12.03.2025.Q7X"},
      {&logs, "/obras/garcia.", "/obras/garcia.Q7X"},
      {&logs, "/obras.2025/garcia", "/obras.2025/garcia.Q7X"},
      {&logs, "", ""},  // a cancel
      {&xml, "/informes/fenie", "/informes/fenie.xml"},
      {&xml, "/informes/fenie.XML", "/informes/fenie.XML"},
      {&imagen, "/capturas/toma.jpg", "/capturas/toma.jpg"},
      {&imagen, "/capturas/toma", "/capturas/toma.bmp"},
      {&sin_defecto, "/capturas/toma", "/capturas/toma"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.escrito);
    EXPECT_EQ(Con_Extension_Defecto(c.escrito, *c.dialogo), c.guardado);
  }
  // Every implementation answers through it: the scripted dialogs with the name as typed.
  Dialogos_Guion guion;
  guion.Responder_Fichero("/obras/garcia");
  Dialogo_Fichero guardar = logs;
  EXPECT_EQ(guion.Guardar_Fichero(guardar), "/obras/garcia.Q7X");
  EXPECT_EQ(guion.Ultima().ruta, "/obras/garcia");
}

// A notice with a list: the application's title, the text, every entry on a line of its own in a
// list, and OK to close it.
TEST(Dialogos_Qt, UnAvisoConListaMuestraCadaEntradaYSeCierraConAceptar) {
  Codigo_Idioma = "es";
  Dialogos_Qt qt;
  QString titulo, texto;
  QStringList entradas;
  bool cerrado_con_aceptar = false;
  Cuando_Aparezca<QDialog>([&](QDialog* aviso) {
    titulo = aviso->windowTitle();
    auto* etiqueta = aviso->findChild<QLabel*>("Texto_Aviso");
    auto* lista = aviso->findChild<QListWidget*>("Lista_Aviso");
    auto* botones = aviso->findChild<QDialogButtonBox*>("Botones_Aviso");
    if (!etiqueta || !lista || !botones || !botones->button(QDialogButtonBox::Ok)) return aviso->reject();
    texto = etiqueta->text();
    for (int i = 0; i < lista->count(); ++i) entradas << lista->item(i)->text();
    QObject::connect(aviso, &QDialog::accepted, [&] { cerrado_con_aceptar = true; });
    botones->button(QDialogButtonBox::Ok)->click();
  });
  qt.Mostrar_Mensaje_Lista("Se alcanz\xF3 el l\xEDmite\n\nHojas:", {"PLAN A\xD1O 1", "B", ""});
  EXPECT_EQ(titulo, QApplication::applicationDisplayName());
  EXPECT_EQ(texto, QString::fromUtf8("Se alcanzó el límite\n\nHojas:"));
  EXPECT_EQ(entradas, (QStringList{QString::fromUtf8("PLAN AÑO 1"), "B", ""}));
  EXPECT_TRUE(cerrado_con_aceptar);

  // A list longer than the screen shows: the notice, with a title bar and borders around it,
  // fits the screen's free area, and its list scrolls.
  const QRect libre = QGuiApplication::primaryScreen()->availableGeometry();
  const std::vector<std::string> largas(200, std::string(31, 'W'));
  QRect con_marco;
  bool desplaza = false;
  Cuando_Aparezca<QDialog>([&](QDialog* aviso) {
    con_marco = aviso->geometry().marginsAdded(QMargins(1, 29, 1, 1));
    if (auto* lista = aviso->findChild<QListWidget*>("Lista_Aviso")) desplaza = lista->verticalScrollBar()->maximum() > 0;
    aviso->accept();
  });
  qt.Mostrar_Mensaje_Lista("Hojas:", largas);
  EXPECT_TRUE(libre.contains(con_marco)) << con_marco.y() << " " << con_marco.height() << " in " << libre.height();
  EXPECT_TRUE(desplaza);
  Codigo_Idioma.clear();
}

// Makes `w` the active window, as the window system does when the user clicks it.
bool Activar(QWidget* w) {
  w->activateWindow();
  for (int i = 0; i < 200 && QApplication::activeWindow() != w; ++i) QApplication::processEvents();
  return QApplication::activeWindow() == w;
}

}  // namespace

// A box or file dialog opens over the window the user is in, so a window that stays on top (a
// limit editor) cannot hide it; with the main window active it stays the owner.
TEST(Dialogos_Qt, SeAbrenSobreLaVentanaActiva) {
  QWidget principal;
  principal.setWindowTitle("principal");
  principal.show();
  QWidget editor(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
  editor.setWindowTitle("editor");
  editor.show();
  Dialogos_Qt qt;
  qt.Poner_Ventana(&principal);
  for (QWidget* activa : {&editor, &principal}) {
    SCOPED_TRACE(activa->windowTitle().toStdString());
    ASSERT_TRUE(Activar(activa));
    QWidget* padre = nullptr;
    QWindow* transitoria = nullptr;
    Cuando_Aparezca<QMessageBox>([&](QMessageBox* caja) {
      padre = caja->parentWidget();
      transitoria = caja->windowHandle() ? caja->windowHandle()->transientParent() : nullptr;
      caja->accept();
    });
    qt.Mostrar_Mensaje("Perfil guardado");
    EXPECT_EQ(padre, activa);
    EXPECT_EQ(transitoria, activa->windowHandle());

    ASSERT_TRUE(Activar(activa));
    padre = nullptr;
    Cuando_Aparezca<QFileDialog>([&](QFileDialog* dialogo) {
      padre = dialogo->parentWidget();
      dialogo->reject();
    });
    Dialogo_Fichero abrir{.titulo = "Abrir", .filtro = "Perfiles|*.L7X"};
    EXPECT_EQ(qt.Abrir_Fichero(abrir), "");
    EXPECT_EQ(padre, activa);
  }
}

// A window that stays in front of the one the user is in and belongs to it or to a control of it
// (a progress window over the main window or over a limit editor, before the window manager has
// given it the focus) gets the box over it, and the box stays on top as it does: under it, the
// box could not be answered.
TEST(Dialogos_Qt, SeAbrenSobreLaVentanaQueQuedaDelante) {
  QWidget principal;
  principal.setWindowTitle("principal");
  principal.show();
  const Qt::WindowFlags encima = Qt::Dialog | Qt::WindowStaysOnTopHint;
  QWidget control(&principal);  // a control inside the main window (a document window's)
  QDialog editor(&principal, encima);
  QDialog progreso(&principal, encima);
  Dialogos_Qt qt;
  qt.Poner_Ventana(&principal);
  const struct {
    const char* caso;
    bool editor;
    QWidget* dueno_progreso;  // null: no progress window showing
    QWidget* esperado;
  } casos[] = {
      {"a progress window over the main window", false, &principal, &progreso},
      {"a progress window given to a control of the main window", false, &control, &progreso},
      {"a progress window over a limit editor", true, &editor, &progreso},
      {"a limit editor alone", true, nullptr, &editor},
      {"nothing in front", false, nullptr, &principal},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    editor.setVisible(k.editor);
    progreso.hide();
    if (k.dueno_progreso) {
      progreso.setParent(k.dueno_progreso, encima);
      progreso.show();
    }
    ASSERT_TRUE(Activar(&principal));
    QWidget* padre = nullptr;
    QWindow* transitoria = nullptr;
    bool queda_encima = false;
    Cuando_Aparezca<QMessageBox>([&](QMessageBox* caja) {
      padre = caja->parentWidget();
      transitoria = caja->windowHandle() ? caja->windowHandle()->transientParent() : nullptr;
      queda_encima = caja->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
      caja->button(QMessageBox::Yes)->click();
    });
    EXPECT_EQ(qt.Caja_Mensaje("\xBFSobreescribir?", "", Botones_Dialogo::Si_No, Icono_Dialogo::Aviso),
              Respuesta_Dialogo::Si);
    EXPECT_EQ(padre, k.esperado);
    EXPECT_EQ(transitoria, k.esperado->windowHandle());
    EXPECT_EQ(queda_encima, k.esperado != &principal);
  }
}

// The window the user is in may be off while an operation runs (the updates window during the
// plan update it started): a box of the operation still opens over it, and can be answered.
TEST(Dialogos_Qt, UnaCajaSobreUnaVentanaApagadaSePuedeContestar) {
  QWidget principal;
  principal.show();
  QDialog actualizaciones(&principal, Qt::Dialog | Qt::WindowStaysOnTopHint);
  actualizaciones.show();
  ASSERT_TRUE(Activar(&actualizaciones));
  actualizaciones.setEnabled(false);
  Dialogos_Qt qt;
  qt.Poner_Ventana(&principal);
  bool encendida = false;
  QWidget* padre = nullptr;
  Cuando_Aparezca<QMessageBox>([&](QMessageBox* caja) {
    encendida = caja->isEnabled();
    padre = caja->parentWidget();
    caja->button(QMessageBox::No)->click();
  });
  EXPECT_EQ(qt.Caja_Mensaje("Borrar?", "Aviso", Botones_Dialogo::Si_No, Icono_Dialogo::Aviso),
            Respuesta_Dialogo::No);
  EXPECT_TRUE(encendida);
  EXPECT_EQ(padre, &actualizaciones);
}
