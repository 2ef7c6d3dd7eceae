// The program against the real lookup library, found from the program directory as the
// installed program finds it.

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <cstring>
#include <filesystem>

#include "frontend/advanced_query.h"
#include "frontend/library_binding.h"
#include "frontend/program.h"
#include "frontend/query.h"

namespace movaro::telvane {

// The slots share library_, while the main window test builds a Program that is given the same
// directories.
class MovaroEndToEndTest : public QObject {
  Q_OBJECT

 private slots:
  void libraryIsFoundBesideTheProgram() {
    char buffer[kAnswerBufferSize + 1] = {};
    // The call is there to make the binding load its file; loaded_file is read only afterwards.
    library_.Zhm("", buffer);
    QCOMPARE(library_.loaded_file(), (std::filesystem::path(TELVANE_PROGRAM_DIR) / ".." / "lib" /
                                      SharedLibrary::FileName("Movaro"))
                                         .lexically_normal());
  }

  void rawAnswers_data() {
    QTest::addColumn<QByteArray>("number");
    QTest::addColumn<int>("length");
    // The lines take 16, 18, 18 and 28 bytes in GBK, line ends included: the first is a 10-byte
    // label, 0393 and CR LF. With empty fields each line is 10 + 2 bytes, so four make 48.
    QTest::newRow("known prefix") << QByteArray("139393905878") << 80;
    QTest::newRow("unknown prefix") << QByteArray("1540000") << 48;
    QTest::newRow("six digits") << QByteArray("139393") << 0;
    QTest::newRow("empty") << QByteArray() << 0;
  }
  void rawAnswers() {
    QFETCH(QByteArray, number);
    QFETCH(int, length);
    char buffer[kAnswerBufferSize + 1];
    std::memset(buffer, ' ', kAnswerBufferSize);
    buffer[kAnswerBufferSize] = '\0';
    library_.Zhm(number.constData(), buffer);
    // Walks back over the space filling to find where the answer ends. This works because an
    // answer closes with CR LF and not with a space; an untouched buffer gives 0.
    int written = kAnswerBufferSize;
    while (written > 0 && buffer[written - 1] == ' ') --written;
    QCOMPARE(written, length);
    if (length > 0) QCOMPARE(QByteArray(buffer + length - 2, 2), QByteArray("\r\n"));
  }

  void mainWindowShowsFourLines() {
    // Addresses to open are ignored, and any message the program reports fails the test.
    Program program({DefaultLibraryDirectories(TELVANE_PROGRAM_DIR),
                     {QStringLiteral("shop.example.com"), QStringLiteral("www.example.com")},
                     [](const QUrl&) {},
                     [](const QString& message) { QFAIL(qPrintable(message)); }});
    QVERIFY(program.Start());
    MainWindow* w = program.main_window();
    // The Alt+F shortcut below is delivered only to an active window.
    QVERIFY(QTest::qWaitForWindowActive(w));
    w->findChild<QLineEdit*>("Text1")->setText(QStringLiteral("139393905878"));
    QTest::keyClick(w, Qt::Key_F, Qt::AltModifier);
    // Retries until the text appears or time runs out. QPlainTextEdit gives its line breaks back
    // as a plain LF, although the answer itself carries CR LF.
    QTRY_COMPARE(w->findChild<QPlainTextEdit*>("Text2")->toPlainText(),
                 QStringLiteral("【区  号】0393\n【所属省】河南省\n【所属市】濮阳市\n"
                                "【类  别】河南移动全球通卡\n"));
  }

  void queriesThroughTheRealLibrary() {
    QCOMPARE(QueryAnswer(library_, QStringLiteral("1540000")),
             QStringLiteral("【区  号】\r\n【所属省】\r\n【所属市】\r\n【类  别】\r\n"));
    // Five digits are too few for a lookup, so the answer is empty and not four bare labels.
    QCOMPARE(QueryAnswer(library_, QStringLiteral("13939")), QString());
    QCOMPARE(AdvancedQuery(library_, QStringLiteral("+86 139-3939-0587")),
             QStringLiteral("手机号码归属地：河南省濮阳市 区号0393 姓名:无记录 "
                            "详细信息：河南移动全球通卡 号段1393939"));
  }

 private:
  LibraryBinding library_{DefaultLibraryDirectories(TELVANE_PROGRAM_DIR)};
};

}  // namespace movaro::telvane

// Widgets need a full QApplication, which this macro creates before it runs the slots.
QTEST_MAIN(movaro::telvane::MovaroEndToEndTest)
#include "movaro_e2e_test.moc"
