// The two windows together, with the real web view on X (Xvfb): opening, activating, closing
// and reopening the advanced window. Navigations are counted by a local HTTP server.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

#include "frontend/qt/advanced_window.h"
#include "frontend/qt/clickable_label.h"
#include "frontend/qt/main_window.h"
#include "frontend/qt/program.h"
#include "frontend/tests/qt/page_server.h"
#include "frontend/tests/qt/test_program_options.h"
#include "frontend/tests/table_results.h"
#include "text/encoding.h"

namespace telvane::qt {
namespace {

constexpr char16_t kTemplate[] = u"手机号码归属地：               姓名:                详细信息：";
constexpr int kLoadTimeoutMs = 20000;
// Makes this test program stand in for another program that takes the focus.
constexpr char kOtherProgram[] = "--be-another-program";

// Returns the width that `box` lays its text out in, as QLineEdit does: the style's contents
// rectangle of its frame, less the text margins and the two pixels on either side.
int TextArea(QLineEdit* box) {
  QStyleOptionFrame frame;
  frame.initFrom(box);
  frame.rect = box->contentsRect();
  frame.lineWidth =
      box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, box) : 0;
  frame.midLineWidth = 0;
  frame.state |= QStyle::State_Sunken;
  const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &frame, box);
  return contents.marginsRemoved(box->textMargins()).width() - 2 * 2;
}

// Returns the program's advanced windows that exist, visible or not.
QList<AdvancedWindow*> AdvancedWindows() {
  QList<AdvancedWindow*> found;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* a = qobject_cast<AdvancedWindow*>(w)) found << a;
  }
  return found;
}

}  // namespace

class WindowsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    server_ =
        std::make_unique<testing::PageServer>("/map/zl_ditu.htm", "<html><body>map</body></html>");
    QVERIFY(server_->isListening());
    program_ = std::make_unique<Program>(testing::TestProgramOptions(
        {TELVANE_FAKE_MOVARO_DIR}, {"shop.example.com", server_->host().toStdString()}));
    QVERIFY(program_->Start());
    QVERIFY(QTest::qWaitForWindowActive(Main()));
  }
  void cleanup() {
    program_.reset();
    QTRY_VERIFY(AdvancedWindows().isEmpty());
    server_.reset();
  }

  void labelOpensOneWindowAndEachClickNavigates() {
    AdvancedWindow* a = ClickLabel2();
    QVERIFY(a != nullptr);
    QCOMPARE(a->page_url(), QUrl("http://" + server_->host() + "/map/zl_ditu.htm"));
    QTRY_COMPARE_WITH_TIMEOUT(server_->hits(), 1, kLoadTimeoutMs);

    QCOMPARE(ClickLabel2(), a);
    QCOMPARE(AdvancedWindows().size(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(server_->hits(), 2, kLoadTimeoutMs);
    QTest::qWait(300);
    QCOMPARE(server_->hits(), 2);
  }

  void movingFromMainWindowNavigatesAgain() {
    AdvancedWindow* a = ClickLabel2();
    QTRY_COMPARE_WITH_TIMEOUT(server_->hits(), 1, kLoadTimeoutMs);
    Main()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Main()));
    QTest::qWait(300);
    QCOMPARE(server_->hits(), 1);
    a->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(a));
    QTRY_COMPARE_WITH_TIMEOUT(server_->hits(), 2, kLoadTimeoutMs);
  }

  void comingBackFromAnotherProgramDoesNotNavigate() {
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xdotool.isEmpty()) QSKIP("xdotool is not installed");
    AdvancedWindow* a = ClickLabel2();
    QTRY_COMPARE_WITH_TIMEOUT(server_->hits(), 1, kLoadTimeoutMs);
    QProcess other;
    other.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kOtherProgram)});
    QVERIFY(other.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QGuiApplication::focusWindow() == nullptr, 10000);
    // The user's click comes with the X server's current time; Qt's own request would carry
    // an older one, which the server refuses now that the other program has the focus.
    QProcess::execute(xdotool, {"windowfocus", "--sync", QString::number(a->winId())});
    QVERIFY(QTest::qWaitForWindowActive(a));
    QTest::qWait(500);
    QCOMPARE(server_->hits(), 1);
    other.kill();
    other.waitForFinished();
  }

  void advancedFormFollowsDesign() {
    AdvancedWindow* a = ClickLabel2();
    QCOMPARE(a->windowTitle(), QStringLiteral("高级功能查询"));
    QCOMPARE(a->size(), QSize(519, 324));
    QCOMPARE(a->minimumSize(), a->maximumSize());
    const Qt::WindowFlags flags = a->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(a->parentWidget() == nullptr);

    const std::pair<const char*, QRect> places[] = {
        {"Label1", {16, 16, 81, 25}},        {"Text1", {120, 8, 217, 25}},
        {"Command1", {376, 8, 137, 33}},     {"Text2", {24, 48, 489, 33}},
        {"WebBrowser1", {8, 208, 505, 113}},
    };
    for (const auto& [name, geometry] : places) {
      auto* widget = a->findChild<QWidget*>(name);
      QVERIFY2(widget != nullptr, name);
      QCOMPARE(widget->geometry(), geometry);
    }
    QCOMPARE(a->findChild<QLabel*>("Label1")->text(), QStringLiteral("手机号码："));
    QCOMPARE(a->findChild<QPushButton*>("Command1")->text(), QStringLiteral("查询"));
    QCOMPARE(Text(a, "Text1"), QString());
    QCOMPARE(Text(a, "Text2"), QString::fromUtf16(kTemplate));
    QCOMPARE(movaro::text::ToGbk(Text(a, "Text2").toStdString()).size(), 62u);
    QCOMPARE(QApplication::focusWidget(), a->findChild<QWidget*>("Text1"));
    QVERIFY(a->findChild<QWidget*>("Text1")->nextInFocusChain() ==
            a->findChild<QWidget*>("Command1"));
    QVERIFY(a->findChild<QWidget*>("Command1")->nextInFocusChain() ==
            a->findChild<QWidget*>("Text2"));
    QVERIFY(a->findChild<QWidget*>("Text2")->nextInFocusChain() ==
            a->findChild<QWidget*>("WebBrowser1"));
  }

  // Centred over the main window, but never past the screen's edges, wherever the main
  // window stands.
  void advancedWindowOpensOnScreen_data() {
    QTest::addColumn<int>("corner");
    QTest::newRow("top left") << int(Qt::TopLeftCorner);
    QTest::newRow("bottom right") << int(Qt::BottomRightCorner);
  }
  void advancedWindowOpensOnScreen() {
    QFETCH(int, corner);
    const QRect area = Main()->screen()->availableGeometry();
    QRect main = Main()->frameGeometry();
    if (corner == Qt::TopLeftCorner) {
      main.moveTopLeft(area.topLeft());
    } else {
      main.moveBottomRight(area.bottomRight());
    }
    Main()->move(main.topLeft());
    QTRY_COMPARE(Main()->frameGeometry().topLeft(), main.topLeft());
    AdvancedWindow* a = ClickLabel2();
    QVERIFY(a != nullptr);
    QTRY_VERIFY2(area.contains(a->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(a->frameGeometry().x())
                                .arg(a->frameGeometry().y())
                                .arg(a->frameGeometry().width())
                                .arg(a->frameGeometry().height())));
  }

  void boxesHaveNoLengthCap() {
    AdvancedWindow* a = ClickLabel2();
    const QString long_text = QStringLiteral("13939390587") + QString(40000, u' ');
    for (const char* name : {"Text1", "Text2"}) {
      auto* box = a->findChild<QLineEdit*>(name);
      box->setText(long_text);
      QCOMPARE(box->text(), long_text);
    }
    QTest::mouseClick(a->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    QVERIFY(Text(a, "Text2").startsWith(QStringLiteral("手机号码归属地：河南濮阳市")));
  }

  void queryButtonFillsResultBox() {
    AdvancedWindow* a = ClickLabel2();
    a->findChild<QLineEdit*>("Text1")->setText(QStringLiteral("+86 139 3939 0587"));
    QTest::mouseClick(a->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    auto* result = a->findChild<QLineEdit*>("Text2");
    QVERIFY(result->text().startsWith(QStringLiteral("手机号码归属地：河南濮阳市 0393")));
    // The whole result shows from its start, without scrolling the one-line box.
    QCOMPARE(result->cursorPosition(), 0);
    QVERIFY2(result->fontMetrics().horizontalAdvance(result->text()) + 1 <= TextArea(result),
             qPrintable(result->text()));
  }

  // Every result of every edition of the table within the box's text area, in its own font;
  // a line edit needs a pixel beside the text for the cursor, or it scrolls.
  void everyResultFitsTheBox() {
    AdvancedWindow* a = ClickLabel2();
    auto* box = a->findChild<QLineEdit*>("Text2");
    const QFontMetrics metrics(box->font());
    const int room = TextArea(box);
    for (const std::filesystem::path& table : core::testing::TableEditions()) {
      const std::vector<core::testing::TableResult> results = core::testing::DistinctResults(table);
      QVERIFY2(!results.empty(), qPrintable(QString::fromStdString(table.string())));
      QString widest;
      for (const core::testing::TableResult& r : results) {
        const QString result = QString::fromStdString(r.result);
        if (metrics.horizontalAdvance(result) > metrics.horizontalAdvance(widest)) widest = result;
      }
      QVERIFY2(metrics.horizontalAdvance(widest) + 1 <= room,
               qPrintable(QStringLiteral("%1: the widest of %2 results is %3 px in %4: %5")
                              .arg(QString::fromStdString(table.filename().string()))
                              .arg(results.size())
                              .arg(metrics.horizontalAdvance(widest))
                              .arg(room)
                              .arg(widest)));
    }
  }

  void closeAndReopenStartsAfresh() {
    AdvancedWindow* a = ClickLabel2();
    QTRY_COMPARE_WITH_TIMEOUT(server_->hits(), 1, kLoadTimeoutMs);
    a->findChild<QLineEdit*>("Text1")->setText(QStringLiteral("13939390587"));
    QTest::mouseClick(a->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    QWebEngineView* old_view = a->findChild<QWebEngineView*>("WebBrowser1");
    QSignalSpy destroyed(old_view, &QObject::destroyed);
    a->close();
    QTRY_VERIFY(Main()->advanced_window() == nullptr);
    QCOMPARE(destroyed.size(), 1);
    QVERIFY(AdvancedWindows().isEmpty());

    AdvancedWindow* b = ClickLabel2();
    QVERIFY(b != nullptr);
    QCOMPARE(Text(b, "Text1"), QString());
    QCOMPARE(Text(b, "Text2"), QString::fromUtf16(kTemplate));
    QTRY_COMPARE_WITH_TIMEOUT(server_->hits(), 2, kLoadTimeoutMs);
  }

  // Runs the event loop as the program does: closing the main window must not end it while
  // the advanced window is open; closing that one then does.
  void programEndsWithItsLastWindow() {
    QApplication::setQuitOnLastWindowClosed(true);
    bool advanced_closed_by_test = false;
    QTimer::singleShot(0, this, [&] {
      AdvancedWindow* a = ClickLabel2();
      QVERIFY(a != nullptr);
      Main()->close();
      QTimer::singleShot(1000, this, [&, a] {
        QVERIFY(a->isVisible());
        advanced_closed_by_test = true;
        a->close();
      });
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
    watchdog.start(kLoadTimeoutMs);
    const int code = QApplication::exec();
    QApplication::setQuitOnLastWindowClosed(false);
    QVERIFY2(advanced_closed_by_test, "the program ended when the main window closed");
    QCOMPARE(code, 0);
  }

 private:
  MainWindow* Main() const { return program_->main_window(); }
  // Clicks Label2 of the main window and returns the advanced window, once it is active.
  AdvancedWindow* ClickLabel2() {
    // A person's click activates the main window before the label sees it.
    Main()->activateWindow();
    if (!QTest::qWaitForWindowActive(Main())) return nullptr;
    auto* label = Main()->findChild<ClickableLabel*>("Label2");
    QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
    AdvancedWindow* a = Main()->advanced_window();
    if (a == nullptr || !QTest::qWaitForWindowExposed(a)) return nullptr;
    // A window manager gives a newly mapped window the focus; Xvfb runs none, so an activation
    // asked for before the window was mapped can be lost. Ask again, as the manager would.
    if (!QTest::qWaitForWindowActive(a, 1000)) a->activateWindow();
    if (!QTest::qWaitForWindowActive(a)) return nullptr;
    return a;
  }
  static QString Text(QWidget* window, const char* name) {
    return window->findChild<QLineEdit*>(name)->text();
  }

  std::unique_ptr<testing::PageServer> server_;
  std::unique_ptr<Program> program_;
};

}  // namespace telvane::qt

int main(int argc, char** argv) {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  if (app.arguments().contains(QString::fromLatin1(telvane::qt::kOtherProgram))) {
    QWidget other;
    other.setWindowTitle(QStringLiteral("another program"));
    other.show();
    other.activateWindow();
    return app.exec();
  }
  QApplication::setQuitOnLastWindowClosed(false);
  telvane::qt::WindowsTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "windows_test.moc"
