// Renders both windows on X (Xvfb) into PNG files, as a person sees them after a query:
// main.png, main-widened.png and advanced.png in TELVANE_SCREENSHOT_DIR.

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>

#include "frontend/qt/advanced_window.h"
#include "frontend/qt/clickable_label.h"
#include "frontend/qt/main_window.h"
#include "frontend/qt/program.h"
#include "frontend/tests/qt/page_server.h"
#include "frontend/tests/qt/test_program_options.h"

namespace telvane::qt {

class ScreenshotTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(QDir().mkpath(TELVANE_SCREENSHOT_DIR)); }

  void bothWindows() {
    testing::PageServer server(
        "/map/zl_ditu.htm",
        "<html><body style='margin:0;font:14px sans-serif;background:#eef4fa'>"
        "<div style='padding:8px 12px;background:#1e4f8c;color:#fff'>号段地图</div>"
        "<div style='padding:8px 12px'>出版方网站的地图页面在这里显示。</div></body></html>");
    Program program(testing::TestProgramOptions({TELVANE_LIBRARY_DIR},
                                                {"shop.example.com", server.host().toStdString()}));
    QVERIFY(program.Start());
    MainWindow* w = program.main_window();
    QVERIFY(QTest::qWaitForWindowActive(w));

    Save(w, "main-start.png");
    w->findChild<QLineEdit*>("Text1")->setText(QStringLiteral("13939390587"));
    QTest::keyClick(w, Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY(w->findChild<QPlainTextEdit*>("Text2")->toPlainText().contains(u"濮阳市"));
    Save(w, "main.png");
    const QSize designed = w->size();
    w->resize(500, 380);
    QTRY_COMPARE(w->size(), QSize(500, 380));
    Save(w, "main-widened.png");
    w->resize(designed);

    auto* label = w->findChild<ClickableLabel*>("Label2");
    QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
    AdvancedWindow* a = w->advanced_window();
    QVERIFY(a != nullptr && QTest::qWaitForWindowExposed(a));
    // Xvfb runs no window manager to give the new window the focus.
    if (!QTest::qWaitForWindowActive(a, 1000)) a->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(a));
    auto* view = a->findChild<QWebEngineView*>("WebBrowser1");
    QSignalSpy loaded(view, &QWebEngineView::loadFinished);
    QVERIFY(loaded.wait(20000));
    QVERIFY(loaded.first().first().toBool());
    a->findChild<QLineEdit*>("Text1")->setText(QStringLiteral("+86 139 3939 0587"));
    QTest::mouseClick(a->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    QTest::qWait(1500);  // lets the web view put its first frame on the screen
    Save(a, "advanced.png");
  }

 private:
  // Saves what the screen shows of window, the web view's pixels included.
  static void Save(QWidget* window, const char* name) {
    QTest::qWait(200);
    const QPixmap shot = window->screen()->grabWindow(window->winId());
    QVERIFY(!shot.isNull());
    QVERIFY(shot.save(QDir(TELVANE_SCREENSHOT_DIR).filePath(name)));
  }
};

}  // namespace telvane::qt

int main(int argc, char** argv) {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  telvane::qt::ConfigureApplication(app);
  telvane::qt::ScreenshotTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "screenshot_test.moc"
