// The program against the real lookup library, found from the program directory as the
// installed program finds it.

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <cstring>
#include <filesystem>

#include "frontend/core/library_binding.h"
#include "frontend/core/query.h"
#include "frontend/qt/program.h"
#include "frontend/tests/qt/test_program_options.h"

namespace telvane::qt {

// Checks the library in two ways: called directly through library_, for the raw bytes it writes,
// and through a whole Program, for the text a user sees.
class MovaroEndToEndTest : public QObject {
  Q_OBJECT

 private slots:
  void libraryIsFoundBesideTheProgram() {
    char buffer[core::kAnswerBufferSize + 1] = {};
    // The answer is not looked at; the call makes sure that the library is loaded before its path
    // is read.
    library_.Zhm("", buffer);
    // libMovaro.so.1 where the build gives the library its soname, else libMovaro.so.
    QCOMPARE(library_.loaded_file().parent_path(),
             (std::filesystem::path(TELVANE_PROGRAM_DIR) / ".." / "lib").lexically_normal());
  }

  void rawAnswers_data() {
    QTest::addColumn<QByteArray>("number");
    QTest::addColumn<int>("length");
    // In GBK a Chinese character or bracket takes two bytes, so a label takes 10. With values and
    // CR LF the lines take 16 + 18 + 18 + 28 = 80 bytes; with empty values, 4 * 12 = 48.
    QTest::newRow("known prefix") << QByteArray("139393905878") << 80;
    QTest::newRow("unknown prefix") << QByteArray("1540000") << 48;
    QTest::newRow("six digits") << QByteArray("139393") << 0;
    QTest::newRow("empty") << QByteArray() << 0;
  }
  void rawAnswers() {
    QFETCH(QByteArray, number);
    QFETCH(int, length);
    char buffer[core::kAnswerBufferSize + 1];
    // Filled with spaces so that untouched bytes can be told from written ones. An answer ends in
    // CR LF, so stripping spaces from the end gives its exact length, or 0 if nothing was written.
    std::memset(buffer, ' ', core::kAnswerBufferSize);
    buffer[core::kAnswerBufferSize] = '\0';
    library_.Zhm(number.constData(), buffer);
    int written = core::kAnswerBufferSize;
    while (written > 0 && buffer[written - 1] == ' ') --written;
    QCOMPARE(written, length);
    if (length > 0) QCOMPARE(QByteArray(buffer + length - 2, 2), QByteArray("\r\n"));
  }

  void mainWindowShowsFourLines() {
    Program program(
        testing::TestProgramOptions(core::DefaultLibraryDirectories(TELVANE_PROGRAM_DIR),
                                    {"shop.example.com", "www.example.com"}));
    QVERIFY(program.Start());
    MainWindow* w = program.main_window();
    QVERIFY(QTest::qWaitForWindowActive(w));
    w->findChild<QLineEdit*>("Text1")->setText(QStringLiteral("139393905878"));
    QTest::keyClick(w, Qt::Key_F, Qt::AltModifier);
    // Retried because the access key presses the button with a short delay.
    QTRY_COMPARE(w->findChild<QPlainTextEdit*>("Text2")->toPlainText(),
                 QStringLiteral("【区  号】0393\n【所属省】河南省\n【所属市】濮阳市\n"
                                "【类  别】河南移动全球通卡\n"));
  }

 private:
  // Separate from the binding that the Program in the last test makes for itself.
  core::LibraryBinding library_{core::DefaultLibraryDirectories(TELVANE_PROGRAM_DIR)};
};

}  // namespace telvane::qt

QTEST_MAIN(telvane::qt::MovaroEndToEndTest)
#include "movaro_e2e_test.moc"
