// Hostile input to the main window, against the real lookup library: a paste of a megabyte,
// characters that GBK cannot hold, control characters and NUL, each pasted into Text1 and
// queried. The answer box shows either nothing or the four labelled lines, never bytes from
// behind the answer and nothing undecodable, and the window still closes afterwards.

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <memory>

#include "frontend/core/library_binding.h"
#include "frontend/qt/main_window.h"
#include "frontend/qt/program.h"
#include "frontend/tests/qt/test_program_options.h"

namespace telvane::qt {
namespace {

constexpr char16_t kPuyang[] =
    u"【区  号】0393\n【所属省】河南省\n【所属市】濮阳市\n【类  别】河南移动全球通卡\n";
constexpr char16_t kBeijing[] =
    u"【区  号】010\n【所属省】北京市\n【所属市】北京市\n【类  别】北京联通GSM卡\n";
constexpr char16_t kUnknown[] = u"【区  号】\n【所属省】\n【所属市】\n【类  别】\n";
constexpr char16_t kGrinningFace[] = u"\U0001F600";

// Returns `unit` repeated until the text holds at least `length` UTF-16 code units.
QString Repeated(const QString& unit, qsizetype length) {
  QString text;
  text.reserve(length + unit.size());
  while (text.size() < length) text += unit;
  return text;
}

// Returns why `shown` is not what the answer box may show, or an empty string when it is:
// nothing, or four labelled lines of printable characters.
QString Garbage(const QString& shown) {
  static const QRegularExpression kAnswer(QStringLiteral(
      "^(|【区  号】[^\\n]*\\n【所属省】[^\\n]*\\n【所属市】[^\\n]*\\n【类  别】[^\\n]*\\n)$"));
  if (!kAnswer.match(shown).hasMatch()) return QStringLiteral("not four labelled lines");
  for (const QChar c : shown) {
    if (c == QChar::ReplacementCharacter) return QStringLiteral("a replacement character");
    if (c.unicode() < 0x20 && c != u'\n') return QStringLiteral("a control character");
  }
  return QString();
}

}  // namespace

class HostileInputTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    program_ = std::make_unique<Program>(
        testing::TestProgramOptions(core::DefaultLibraryDirectories(TELVANE_PROGRAM_DIR),
                                    {"shop.example.com", "www.example.com"}));
    QVERIFY(program_->Start());
    QVERIFY(QTest::qWaitForWindowActive(program_->main_window()));
  }
  void cleanup() { program_.reset(); }

  void pastedNumbersShowOnlyAnswers_data() {
    const QString grinning = QString::fromUtf16(kGrinningFace);
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("answer");
    QTest::newRow("a megabyte of digits")
        << Repeated(QStringLiteral("139393905878"), 1 << 20) << QString::fromUtf16(kPuyang);
    QTest::newRow("a megabyte of characters outside GBK")
        << Repeated(grinning, 1 << 20) << QString::fromUtf16(kUnknown);
    QTest::newRow("a megabyte of Chinese characters")
        << Repeated(QStringLiteral("北京市"), 1 << 20) << QString::fromUtf16(kUnknown);
    QTest::newRow("outside GBK before the digits")
        << grinning + QStringLiteral("139393905878") << QString::fromUtf16(kUnknown);
    QTest::newRow("outside GBK behind seven digits")
        << QStringLiteral("1393939") + grinning << QString::fromUtf16(kPuyang);
    QTest::newRow("a lone surrogate")
        << QChar(0xD800) + QStringLiteral("1393939") << QString::fromUtf16(kUnknown);
    QTest::newRow("control characters")
        << QStringLiteral("\x01\x02\x03\x1b\x7f\t\x08") << QString::fromUtf16(kUnknown);
    QTest::newRow("NUL inside the number")
        << QStringLiteral("1393") + QChar(0) + QStringLiteral("939") << QString();
    QTest::newRow("a key inside a record")
        << QStringLiteral(",010,北京市,北京") << QString::fromUtf16(kBeijing);
  }
  void pastedNumbersShowOnlyAnswers() {
    QFETCH(QString, pasted);
    QFETCH(QString, answer);
    MainWindow* w = program_->main_window();
    auto* text1 = w->findChild<QLineEdit*>("Text1");
    auto* text2 = w->findChild<QPlainTextEdit*>("Text2");

    QApplication::clipboard()->setText(pasted);
    text1->setFocus();
    QTest::keyClick(text1, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(!text1->text().isEmpty());
    QTest::mouseClick(w->findChild<QPushButton*>("Command1"), Qt::LeftButton);

    const QString shown = text2->toPlainText();
    QCOMPARE(Garbage(shown), QString());
    QCOMPARE(shown, answer);

    // The window still takes events: a close posted behind the query goes through.
    QMetaObject::invokeMethod(w, &QWidget::close, Qt::QueuedConnection);
    QTRY_VERIFY(!w->isVisible());
  }

 private:
  std::unique_ptr<Program> program_;
};

}  // namespace telvane::qt

QTEST_MAIN(telvane::qt::HostileInputTest)
#include "hostile_input_test.moc"
