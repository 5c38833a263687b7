// Draws the program's icon at build time: a hand-held signal meter whose screen shows a channel
// rising out of the noise. Writes "Icono_Q7X.ico" (the icon the program loads at start) and one
// PNG per size for the desktop's icon theme.
//
//   quelto-dibujar-icono ICO_FILE PNG_FOLDER SIZE...
//   (each SIZE gives PNG_FOLDER/SIZExSIZE/quelto.png)
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

QImage Dibujar(int lado) {
  QImage imagen(lado, lado, QImage::Format_ARGB32_Premultiplied);
  imagen.fill(Qt::transparent);
  QPainter p(&imagen);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(lado / 256.0, lado / 256.0);

  // The aerial, behind the body.
  p.setPen(QPen(QColor(0x6b, 0x7b, 0x8c), 8, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(190, 48), QPointF(222, 10));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xf3, 0xb9, 0x41));
  p.drawEllipse(QPointF(222, 10), 9, 9);

  // The body.
  QLinearGradient cuerpo(0, 40, 0, 246);
  cuerpo.setColorAt(0, QColor(0x2f, 0x6a, 0x9e));
  cuerpo.setColorAt(1, QColor(0x1a, 0x35, 0x55));
  p.setPen(QPen(QColor(0x10, 0x22, 0x38), 4));
  p.setBrush(cuerpo);
  p.drawRoundedRect(QRectF(26, 40, 204, 206), 30, 30);

  // The screen and its trace: noise floor, one channel, noise again.
  p.setPen(QPen(QColor(0x0a, 0x14, 0x10), 3));
  p.setBrush(QColor(0x0c, 0x2a, 0x1a));
  p.drawRoundedRect(QRectF(48, 62, 160, 108), 10, 10);
  QPainterPath traza;
  const QPointF puntos[] = {{56, 150}, {68, 146}, {78, 152}, {88, 144}, {98, 149}, {104, 140},
                            {110, 92},  {122, 86},  {134, 90},  {146, 84}, {152, 92}, {158, 140},
                            {166, 148}, {176, 143}, {186, 151}, {200, 146}};
  traza.moveTo(puntos[0]);
  for (const QPointF& q : puntos) traza.lineTo(q);
  p.setPen(QPen(QColor(0x5d, 0xf2, 0x8a), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(traza);

  // The keys.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xf3, 0xb9, 0x41));
  p.drawEllipse(QPointF(80, 206), 17, 17);
  p.setBrush(QColor(0xd8, 0xe0, 0xe8));
  p.drawEllipse(QPointF(128, 206), 17, 17);
  p.drawEllipse(QPointF(176, 206), 17, 17);
  return imagen;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);  // image-format plugins (the .ico writer)
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s ICO_FILE PNG_FOLDER SIZE...\n", argv[0]);
    return 2;
  }
  if (!Dibujar(64).save(QString::fromLocal8Bit(argv[1]), "ICO")) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  for (int i = 3; i < argc; ++i) {
    const int lado = QString::fromLocal8Bit(argv[i]).toInt();
    const QString carpeta = QString::fromLocal8Bit(argv[2]) + "/" + QString::number(lado) + "x" +
                            QString::number(lado);
    if (lado <= 0 || !QDir().mkpath(carpeta) || !Dibujar(lado).save(carpeta + "/quelto.png", "PNG")) {
      std::fprintf(stderr, "cannot write the %s icon\n", argv[i]);
      return 1;
    }
  }
  return 0;
}
