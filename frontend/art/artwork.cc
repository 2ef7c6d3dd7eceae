/*
 * Paints the program's pictures from shapes and gradients, and packs an image into the bytes of an
 * icon file. Both pictures share the pin and phone helpers and place them at fixed pixel
 * positions. Later shapes cover earlier ones, so the order of the drawing calls decides what stays
 * visible. The icon encoder is independent of the drawing and works on whatever image it is
 * handed.
 */
#include "frontend/art/artwork.h"

#include <QColor>
#include <QDataStream>
#include <QIODevice>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

namespace telvane::qt::art {
namespace {

// Draws a location pin whose tip touches tip and whose head has the given radius.
void DrawPin(QPainter& p, QPointF tip, qreal radius, const QColor& colour) {
  // The head's centre lies 2.2 radii above the tip: tip (338, 150) with radius 22 puts it at (338,
  // 101.6).
  const QPointF centre(tip.x(), tip.y() - radius * 2.2);
  QPainterPath pin;
  pin.moveTo(tip);
  pin.cubicTo(tip.x() - radius * 0.35, tip.y() - radius * 0.9, centre.x() - radius,
              centre.y() + radius * 0.55, centre.x() - radius, centre.y());
  // The curve above ends at the head's leftmost point, where this arc starts; the negative sweep
  // runs clockwise over the top, while +180 would pass underneath.
  pin.arcTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), 180, -180);
  pin.cubicTo(centre.x() + radius, centre.y() + radius * 0.55, tip.x() + radius * 0.35,
              tip.y() - radius * 0.9, tip.x(), tip.y());
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPath(pin);
  p.setBrush(Qt::white);
  p.drawEllipse(centre, radius * 0.42, radius * 0.42);
}

// Draws a phone of the given body rectangle with a screen and a home button.
void DrawPhone(QPainter& p, const QRectF& body, const QColor& frame, const QColor& screen) {
  const qreal r = body.width() * 0.16;
  p.setPen(Qt::NoPen);
  p.setBrush(frame);
  p.drawRoundedRect(body, r, r);
  const qreal m = body.width() * 0.09;
  // The glass ends at 0.83 of the body's height (0.11 + 0.72), which leaves room for the button
  // centred at 0.915.
  const QRectF glass(body.left() + m, body.top() + body.height() * 0.11, body.width() - 2 * m,
                     body.height() * 0.72);
  p.setBrush(screen);
  p.drawRoundedRect(glass, r * 0.3, r * 0.3);
  p.setBrush(screen.lighter(120));
  p.drawEllipse(QPointF(body.center().x(), body.bottom() - body.height() * 0.085),
                body.width() * 0.07, body.width() * 0.07);
}

}  // namespace

QImage DrawBackground() {
  QImage image(kBackgroundWidth, kBackgroundHeight, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);

  QLinearGradient sky(0, 0, 0, kBackgroundHeight);
  sky.setColorAt(0.0, QColor(22, 58, 112));
  sky.setColorAt(0.55, QColor(58, 122, 178));
  sky.setColorAt(1.0, QColor(214, 232, 242));
  // A new QImage holds uninitialised pixels; this opaque fill gives each one a defined value.
  p.fillRect(image.rect(), sky);

  // A faint grid of dots reads as a map without showing any real place.
  p.setPen(Qt::NoPen);
  for (int y = 12; y < kBackgroundHeight; y += 16) {
    // Alternate rows shift by half a step: y = 12 starts at x = 8, y = 28 at x = 16.
    for (int x = 8 + (y / 16 % 2) * 8; x < kBackgroundWidth; x += 16) {
      const qreal fade = 0.15 + 0.35 * y / kBackgroundHeight;
      p.setBrush(QColor::fromRgbF(1, 1, 1, fade));
      p.drawEllipse(QPointF(x, y), 1.3, 1.3);
    }
  }

  // Signal rings around the pin, as if the number were being traced.
  const QPointF ping(338, 150);
  // Opacity falls from 0.4 to 0.1, so a fifth ring would be invisible.
  for (int i = 1; i <= 4; ++i) {
    p.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.5 - i * 0.1), 2.0));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(ping, 26.0 * i, 13.0 * i);
  }
  DrawPin(p, ping, 22, QColor(226, 62, 48));

  DrawPhone(p, QRectF(86, 70, 92, 170), QColor(36, 40, 52), QColor(120, 190, 236));
  p.setPen(QPen(QColor(255, 255, 255, 200), 3, Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < 4; ++i) {
    p.drawLine(QPointF(104, 104 + i * 22), QPointF(160 - (i % 2) * 18, 104 + i * 22));
  }

  QRadialGradient glow(QPointF(420, 40), 90);
  glow.setColorAt(0, QColor(255, 236, 180, 160));
  glow.setColorAt(1, QColor(255, 236, 180, 0));
  // Beyond its radius the gradient keeps its last, fully transparent colour, so filling the whole
  // picture tints only the top right.
  p.fillRect(image.rect(), glow);
  return image;
}

QImage DrawIcon() {
  QImage image(kIconSize, kIconSize, QImage::Format_RGB32);
  // Without alpha, the corners outside the rounded tile show this white.
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);

  QLinearGradient tile(0, 0, kIconSize, kIconSize);
  tile.setColorAt(0, QColor(40, 110, 200));
  tile.setColorAt(1, QColor(18, 52, 120));
  p.setPen(Qt::NoPen);
  p.setBrush(tile);
  p.drawRoundedRect(QRectF(4, 4, 120, 120), 24, 24);

  DrawPhone(p, QRectF(26, 22, 48, 86), QColor(245, 247, 250), QColor(74, 150, 222));
  DrawPin(p, QPointF(90, 102), 17, QColor(232, 66, 52));
  return image;
}

// Each edge must be 1 to 256 pixels, because the directory entry stores it in one byte.
QByteArray EncodeIco24(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
  const int w = rgb.width();
  const int h = rgb.height();
  // Rows of both bitmaps are padded to 4 bytes: width 5 needs 15 colour bytes, stored as 16, while
  // width 128 gives 384 colour bytes and 16 mask bytes.
  const int xor_stride = (w * 3 + 3) / 4 * 4;
  const int and_stride = ((w + 31) / 32) * 4;
  const quint32 bitmap_bytes = 40 + xor_stride * h + and_stride * h;

  QByteArray out;
  QDataStream s(&out, QIODevice::WriteOnly);
  s.setByteOrder(QDataStream::LittleEndian);
  // ICONDIR and its one ICONDIRENTRY; a 256-pixel edge would be written as 0.
  s << quint16(0) << quint16(1) << quint16(1);
  s << quint8(w & 0xFF) << quint8(h & 0xFF) << quint8(0) << quint8(0) << quint16(1) << quint16(24)
    << bitmap_bytes << quint32(6 + 16);
  // BITMAPINFOHEADER: the height counts the colour rows and the mask rows together.
  s << quint32(40) << qint32(w) << qint32(2 * h) << quint16(1) << quint16(24) << quint32(0)
    << quint32(xor_stride * h + and_stride * h) << qint32(0) << qint32(0) << quint32(0)
    << quint32(0);
  // The format wants the bottom row first and blue before red, hence the reversed loop and
  // indices.
  for (int y = h - 1; y >= 0; --y) {
    const uchar* line = rgb.constScanLine(y);
    for (int x = 0; x < w; ++x) {
      s << quint8(line[3 * x + 2]) << quint8(line[3 * x + 1]) << quint8(line[3 * x]);
    }
    for (int pad = w * 3; pad < xor_stride; ++pad) s << quint8(0);
  }
  for (int i = 0; i < and_stride * h; ++i) s << quint8(0);
  return out;
}

}  // namespace telvane::qt::art
