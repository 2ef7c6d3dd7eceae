// Conversions between Unicode and GBK.

#include <QTest>

#include "frontend/gbk.h"

namespace movaro::telvane {

// Qt Test runs each slot once for every row of the _data slot that shares its name.
class GbkTest : public QObject {
  Q_OBJECT

 private slots:
  void toGbk_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("gbk");
    QTest::newRow("empty") << QString() << QByteArray();
    QTest::newRow("digits") << QStringLiteral("139393905878") << QByteArray("139393905878");
    QTest::newRow("label") << QStringLiteral("【区  号】")
                           << QByteArray("\xA1\xBE\xC7\xF8  \xBA\xC5\xA1\xBF");
    QTest::newRow("full-width colon") << QStringLiteral("：") << QByteArray("\xA3\xBA");
    // The emoji takes two UTF-16 units, yet must give one "?" and not two.
    QTest::newRow("emoji is one ?") << QStringLiteral(
                                           "1\U0001F600"
                                           "2")
                                    << QByteArray("1?2");
    QTest::newRow("Thai and Hangul") << QStringLiteral("a\u0E01\uD55Cb") << QByteArray("a??b");
    // Low surrogate first, then high: in this order they form no pair, so each is replaced on its
    // own.
    QTest::newRow("lone surrogates") << QString(QChar(0xDC00)) + QChar(0xD800) << QByteArray("??");
    // A byte array of size one, not an empty one: the conversion has to go by length and not stop
    // at a NUL.
    QTest::newRow("NUL stays") << QString(QChar(0)) << QByteArray(1, '\0');
  }
  void toGbk() {
    QFETCH(QString, text);
    QFETCH(QByteArray, gbk);
    QCOMPARE(QByteArray::fromStdString(ToGbk(text)), gbk);
  }

  void fromGbk_data() {
    QTest::addColumn<QByteArray>("gbk");
    QTest::addColumn<QString>("text");
    QTest::newRow("province") << QByteArray("\xBA\xD3\xC4\xCF\xCA\xA1") << QStringLiteral("河南省");
    QTest::newRow("CR LF and spaces") << QByteArray("a\r\n  ") << QStringLiteral("a\r\n  ");
    // The literal is split because a hex escape takes in every hex digit that follows, so the 2
    // would become part of it.
    QTest::newRow("byte 0xFF") << QByteArray(
                                      "1\xFF"
                                      "2")
                               << QStringLiteral("1?2");
    // C4 opens a two-byte character whose second byte is absent, so it alone turns into "?".
    QTest::newRow("lead byte cut at the end")
        << QByteArray("\xBA\xD3\xC4") << QStringLiteral("河?");
    // A space cannot be a trail byte, so only the lead byte is replaced and the space is kept.
    QTest::newRow("lead byte before ASCII") << QByteArray(
                                                   "\x81\x20"
                                                   "9")
                                            << QStringLiteral("? 9");
  }
  void fromGbk() {
    QFETCH(QByteArray, gbk);
    QFETCH(QString, text);
    QCOMPARE(FromGbk(std::string_view(gbk.constData(), gbk.size())), text);
  }

  // Decodes each two-byte pair and encodes it back: 126 lead bytes times 190 trail bytes, 0x7F
  // left out, make 23940 pairs.
  void everyGbkCharacterRoundTrips() {
    int checked = 0;
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
      for (int trail = 0x40; trail <= 0xFE; ++trail) {
        if (trail == 0x7F) continue;
        const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        const QString text = FromGbk(std::string_view(bytes, 2));
        if (text.contains(u'?')) continue;  // a code point that GBK leaves unassigned
        QCOMPARE(ToGbk(text), std::string(bytes, 2));
        ++checked;
      }
    }
    // Pairs that decode to "?" are skipped above, so a decoder that failed on everything would
    // pass without this minimum.
    QVERIFY(checked > 21000);
  }
};

}  // namespace movaro::telvane

QTEST_GUILESS_MAIN(movaro::telvane::GbkTest)
#include "gbk_test.moc"
