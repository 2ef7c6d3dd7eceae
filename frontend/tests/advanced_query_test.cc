// The advanced query: how typed numbers are read and what the one-line result says.

#include <QTest>

#include "frontend/advanced_query.h"
#include "frontend/tests/fake_movaro_probe.h"

namespace movaro::telvane {

// Runs AdvancedQuery on a fake library and checks both the text returned and, through the probe,
// which number zhm was asked about.
class AdvancedQueryTest : public QObject {
  Q_OBJECT

 private slots:
  // The rows down to "unknown prefix" must reach zhm; those after it must be refused with one
  // shared message and no call.
  void result_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("asked");  // what zhm is given, empty when it is not asked
    QTest::addColumn<QString>("result");

    const QString puyang = QStringLiteral(
        "手机号码归属地：河南省濮阳市 区号0393 姓名:无记录 详细信息：河南移动全球通卡 号段1393939");
    const QString wrong =
        QStringLiteral("请输入11位手机号码：中国大陆的手机号码是以1开头的11位数字");

    QTest::newRow("plain") << "13939390587"
                           << "13939390587" << puyang;
    QTest::newRow("spaces") << " 139 3939 0587 "
                            << "13939390587" << puyang;
    QTest::newRow("hyphens") << "139-3939-0587"
                             << "13939390587" << puyang;
    QTest::newRow("+86") << "+86 139 3939 0587"
                         << "13939390587" << puyang;
    QTest::newRow("0086") << "0086-13939390587"
                          << "13939390587" << puyang;
    // Thirteen digits: without the 86, eleven are left and the first is 1.
    QTest::newRow("86") << "8613939390587"
                        << "13939390587" << puyang;
    QTest::newRow("full-width digits and space") << "１３９　３９３９　０５８７"
                                                 << "13939390587" << puyang;
    QTest::newRow("municipality names its place once")
        << "13000001234"
        << "13000001234"
        << QStringLiteral(
               "手机号码归属地：北京市 区号010 姓名:无记录 详细信息：北京联通GSM卡 号段1300000");
    // The number is well formed, so zhm is still asked; only its segment, 1540000, is missing from
    // the table.
    QTest::newRow("unknown prefix")
        << "15400001234"
        << "15400001234"
        << QStringLiteral("手机号码归属地：未知 姓名:无记录 详细信息：号段1540000不在号段表中");
    QTest::newRow("10 digits") << "1393939058"
                               << "" << wrong;
    QTest::newRow("12 digits") << "139393905878"
                               << "" << wrong;
    // Eleven characters, but the eighth is a letter, so the right length alone does not pass.
    QTest::newRow("letter O for zero") << "1393939O587"
                                       << "" << wrong;
    QTest::newRow("letters") << "abc"
                             << "" << wrong;
    QTest::newRow("empty") << ""
                           << "" << wrong;
    QTest::newRow("11 digits, not starting with 1") << "23939390587"
                                                    << "" << wrong;
    // Eleven digits as typed, but the first is 8, and without the 86 only nine remain.
    QTest::newRow("86 and 9 digits") << "86139393905"
                                     << "" << wrong;
    // One prefix may come off, not two: after the first +86, another +86 still stands before the
    // number.
    QTest::newRow("+86 twice") << "+86+8613939390587"
                               << "" << wrong;
    QTest::newRow("0086 before 10 digits") << "00861393939058"
                                           << "" << wrong;
    // \U takes exactly eight hex digits, so the text is 1393939, U+1F600, 0587. Dropping the odd
    // character would leave the valid number 13939390587; the row demands a refusal instead.
    QTest::newRow("outside GBK") << "1393939\U0001F6000587"
                                 << "" << wrong;
  }
  void result() {
    QFETCH(QString, typed);
    QFETCH(QString, asked);
    QFETCH(QString, result);
    // The rows share one probe, so the count has to start afresh for each.
    probe_.Reset();
    QCOMPARE(AdvancedQuery(library_, typed), result);
    if (asked.isEmpty()) {
      QCOMPARE(probe_.calls(), 0);
    } else {
      QCOMPARE(probe_.calls(), 1);
      QCOMPARE(QString::fromStdString(probe_.number(0)), asked);
    }
  }

 private:
  // The binding and the probe get the same directory, so that the calls recorded are those the
  // query makes.
  LibraryBinding library_{{TELVANE_FAKE_MOVARO_DIR}};
  testing::FakeMovaroProbe probe_{TELVANE_FAKE_MOVARO_DIR};
};

}  // namespace movaro::telvane

// No widget is used, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(movaro::telvane::AdvancedQueryTest)
#include "advanced_query_test.moc"
