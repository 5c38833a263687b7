// Draws the verdict pictures into a folder, as the build does for the program's folder: a green
// tick (OK), a red cross (KO) and a yellow exclamation mark (WARNING), 24-bit BMP; 25 x 25 pixels
// for the graph texts ("Icono_*_Grande.bmp") and 16 x 16 for the data-log reports
// ("Medida_*.BMP").
//
//   quelto-iconos-veredicto <folder>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QString>
#include <cstdio>

namespace {

constexpr int Lado = 25;

QImage Baldosa(QColor fondo) {
  QImage dibujo(Lado, Lado, QImage::Format_RGB32);
  dibujo.fill(fondo);
  QPainter p(&dibujo);
  p.setPen(QPen(fondo.darker(140), 1));
  p.drawRect(0, 0, Lado - 1, Lado - 1);
  return dibujo;
}

QPen Trazo(QColor color) { return QPen(color, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

QImage Tick() {
  QImage dibujo = Baldosa(QColor(0x1E, 0x9E, 0x3A));
  QPainter p(&dibujo);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Trazo(Qt::white));
  QPainterPath trazo;
  trazo.moveTo(6.0, 13.0);
  trazo.lineTo(10.5, 17.5);
  trazo.lineTo(19.0, 7.0);
  p.drawPath(trazo);
  return dibujo;
}

QImage Cruz() {
  QImage dibujo = Baldosa(QColor(0xD3, 0x2F, 0x2F));
  QPainter p(&dibujo);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Trazo(Qt::white));
  p.drawLine(QPointF(7.5, 7.5), QPointF(17.5, 17.5));
  p.drawLine(QPointF(17.5, 7.5), QPointF(7.5, 17.5));
  return dibujo;
}

QImage Exclamacion() {
  QImage dibujo = Baldosa(QColor(0xF5, 0xC4, 0x00));
  QPainter p(&dibujo);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Trazo(Qt::black));
  p.drawLine(QPointF(12.5, 5.5), QPointF(12.5, 14.0));
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  p.drawEllipse(QPointF(12.5, 19.0), 2.2, 2.2);
  return dibujo;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "use: %s <folder>\n", argv[0]);
    return 2;
  }
  const QString carpeta = QString::fromLocal8Bit(argv[1]) + "/";
  const struct {
    const char* nombre;
    QImage dibujo;
  } iconos[] = {{"Icono_OK_Grande.bmp", Tick()},
                {"Icono_KO_Grande.bmp", Cruz()},
                {"Icono_W_Grande.bmp", Exclamacion()},
                {"Medida_OK.BMP", Tick().scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)},
                {"Medida_KO.BMP", Cruz().scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)},
                {"Medida_WARNING.BMP",
                 Exclamacion().scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)}};
  for (const auto& i : iconos) {
    // 24 bits a pixel, as the other pictures of the program.
    if (!i.dibujo.convertToFormat(QImage::Format_RGB888).save(carpeta + i.nombre, "BMP")) {
      std::fprintf(stderr, "cannot write %s\n", i.nombre);
      return 1;
    }
  }
  return 0;
}
