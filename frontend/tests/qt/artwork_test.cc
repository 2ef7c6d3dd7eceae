// The drawn pictures, and the committed copies that the program carries.

#include <QFile>
#include <QImageReader>
#include <QTest>
#include <QtEndian>

#include "frontend/art/artwork.h"

namespace telvane::qt::art {
namespace {

// Checks that ico is a one-entry icon file of a 128 x 128, 24-bit bitmap.
void CheckIco(const QByteArray& ico) {
  QCOMPARE(ico.size(), 51262);  // 6 + 16 + 40 + 128 * 128 * 3 + 128 * 16
  const auto* b = reinterpret_cast<const uchar*>(ico.constData());
  QCOMPARE(qFromLittleEndian<quint16>(b + 2), quint16(1));  // an icon
  QCOMPARE(qFromLittleEndian<quint16>(b + 4), quint16(1));  // one image
  QCOMPARE(int(b[6]), kIconSize);
  QCOMPARE(int(b[7]), kIconSize);
  QCOMPARE(qFromLittleEndian<quint16>(b + 12), quint16(24));
  QCOMPARE(qFromLittleEndian<quint32>(b + 14), quint32(ico.size() - 22));
  QCOMPARE(qFromLittleEndian<quint32>(b + 18), quint32(22));
  QCOMPARE(qFromLittleEndian<qint32>(b + 30), qint32(2 * kIconSize));
  QCOMPARE(qFromLittleEndian<quint16>(b + 36), quint16(24));
}

}  // namespace

class ArtworkTest : public QObject {
  Q_OBJECT

 private slots:
  void drawnPictures() {
    const QImage background = DrawBackground();
    QCOMPARE(background.size(), QSize(kBackgroundWidth, kBackgroundHeight));
    QVERIFY(!background.hasAlphaChannel());
    const QImage icon = DrawIcon();
    QCOMPARE(icon.size(), QSize(kIconSize, kIconSize));
    CheckIco(EncodeIco24(icon));

    // The icon's bottom-up rows carry the picture: its top-left pixel is the last row's first.
    const QByteArray ico = EncodeIco24(icon);
    const int last_row = 22 + 40 + (kIconSize - 1) * kIconSize * 3;
    const QColor top_left = icon.pixelColor(0, 0);
    QCOMPARE(uchar(ico[last_row]), uchar(top_left.blue()));
    QCOMPARE(uchar(ico[last_row + 2]), uchar(top_left.red()));
  }

  void committedPictures() {
    QImageReader jpeg(TELVANE_IMAGES_DIR "/background.jpg");
    QCOMPARE(jpeg.format(), QByteArray("jpeg"));
    QCOMPARE(jpeg.size(), QSize(kBackgroundWidth, kBackgroundHeight));
    QImageReader png(TELVANE_IMAGES_DIR "/telvane.png");
    const QImage icon = png.read();
    QCOMPARE(icon.size(), QSize(kIconSize, kIconSize));
    QVERIFY(!icon.hasAlphaChannel());
    QFile ico(TELVANE_IMAGES_DIR "/telvane.ico");
    QVERIFY(ico.open(QIODevice::ReadOnly));
    CheckIco(ico.readAll());
  }
};

}  // namespace telvane::qt::art

QTEST_MAIN(telvane::qt::art::ArtworkTest)
#include "artwork_test.moc"
