// The main window against the fake lookup library: start-up, the query, the shop button and
// the form itself. Runs on the offscreen platform.

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <limits>

#include "frontend/qt/clickable_label.h"
#include "frontend/qt/main_window.h"
#include "frontend/qt/program.h"
#include "frontend/tests/core/front_end_cases.h"
#include "frontend/tests/fake_movaro_probe.h"

namespace telvane::qt {
namespace {

using core::testing::FakeMovaroProbe;

// Returns `text` as a plain text edit holds it: CR LF becomes LF.
QString AsShown(const char* text) {
  // Expected texts with CR LF line ends would not match toPlainText(), which gives LF, so they
  // pass through here before a comparison.
  return QString::fromUtf8(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Records the fake's call count when the main window is first shown.
class ShowWatcher : public QObject {
 public:
  // Keeps a reference, so the probe must outlive the watcher.
  ShowWatcher(const FakeMovaroProbe& probe) : probe_(probe) {}
  // -1 stands for "not shown yet" and so stays distinct from a window shown after zero calls.
  int calls_at_first_show = -1;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    // As a filter on the application this sees the events of other objects too. The cast picks out
    // the main window, and the test for a negative count keeps a later show from overwriting the
    // first.
    if (event->type() == QEvent::Show && qobject_cast<MainWindow*>(object) != nullptr &&
        calls_at_first_show < 0) {
      calls_at_first_show = probe_.calls();
    }
    // False passes the event on to its receiver; true would swallow it.
    return false;
  }

 private:
  const FakeMovaroProbe& probe_;
};

}  // namespace

// Each test drives a fresh Program through real widget events, then checks both what the widgets
// show and what the fake library received. Call 0 is the one made at start-up, so the first query
// of a test is call 1.
class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this before every test function and again before every data row, so no row sees
  // the calls or texts of another.
  void init() {
    probe_.Reset();
    opened_.clear();
    browser_starts_ = true;
    // The program is only built here. Each test starts it itself, which lets the start-up test
    // install its watcher first. QFAIL in the last callback records a failure but returns from the
    // callback alone, not from the running test.
    program_ = std::make_unique<Program>(ProgramOptions{
        {TELVANE_FAKE_MOVARO_DIR},
        {"shop.test.example.com", "127.0.0.1:9"},
        [this](const QUrl& url) {
          opened_.push_back(url);
          return browser_starts_;
        },
        [](const QString& message) { QFAIL(qPrintable(message)); },
    });
  }
  void cleanup() { program_.reset(); }

  void startupCallsLibraryOnceBeforeShowing() {
    // The filter has to be in place before Start(), because the window is already shown when that
    // returns.
    ShowWatcher watcher(probe_);
    qApp->installEventFilter(&watcher);
    QVERIFY(program_->Start());
    qApp->removeEventFilter(&watcher);
    MainWindow* w = program_->main_window();
    QVERIFY(QTest::qWaitForWindowActive(w));

    // The watcher's count proves that the call came before the first show; the probe's own count
    // proves that none followed it.
    QCOMPARE(watcher.calls_at_first_show, 1);
    QCOMPARE(probe_.calls(), 1);
    QCOMPARE(probe_.number(0), std::string("139393905878"));
    QCOMPARE(w->windowTitle(), QStringLiteral("TelvaneV1.0"));
    QCOMPARE(QApplication::focusWidget(), w->findChild<QLineEdit*>("Text1"));
    QCOMPARE(Text2()->toPlainText(), QStringLiteral("Quvora购物网\n网址：shop.test.example.com\n"));
    // Allows for integer rounding of the two centres: an offset of (1, 1) sums to 2 and passes,
    // (2, 1) sums to 3 and fails.
    const QPoint offset = w->geometry().center() - w->screen()->availableGeometry().center();
    QVERIFY2(offset.manhattanLength() <= 2, "the window is not centred on the screen");
  }

  void queryShowsAnswer_data() {
    QTest::addColumn<bool>("by_shortcut");
    QTest::newRow("Alt+F") << true;
    QTest::newRow("click") << false;
  }
  void queryShowsAnswer() {
    QFETCH(bool, by_shortcut);
    MainWindow* w = Started();
    Type(QStringLiteral("13939390587"));
    if (by_shortcut) {
      // The key goes to the window rather than to the button, so the access key itself has to find
      // Command1.
      QTest::keyClick(w, Qt::Key_F, Qt::AltModifier);
    } else {
      QTest::mouseClick(w->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    }
    // An access key presses the button as a short animated click.
    QTRY_COMPARE(Text2()->toPlainText(), AsShown(core::testing::kPuyangAnswer));
    // The start-up call plus exactly one for the query, so neither way of pressing the button
    // queries twice.
    QCOMPARE(probe_.calls(), 2);
    QCOMPARE(probe_.number(1), std::string("13939390587"));
  }

  void enterStartsNoQuery() {
    Started();
    const QString notice = Text2()->toPlainText();
    Type(QStringLiteral("13939390587"));
    QTest::keyClick(Text1(), Qt::Key_Return);
    QTest::keyClick(Text1(), Qt::Key_Enter);
    // Gives a delayed effect, such as an animated button click, time to happen before the count is
    // read.
    QTest::qWait(300);
    QCOMPARE(probe_.calls(), 1);
    QCOMPARE(Text2()->toPlainText(), notice);
  }

  // The number goes to the library unchanged; what comes back replaces all of Text2.
  void queryResult_data() {
    // The columns hold the text put into Text1, the bytes the library must receive, and the text
    // Text2 must show afterwards.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("passed");
    QTest::addColumn<QString>("shown");
    for (const auto& c : core::testing::kQueryCases) {
      QTest::newRow(c.typed) << QString::fromUtf8(c.typed) << QByteArray(c.passed)
                             << AsShown(c.shown);
    }
    // QString holds what UTF-8 cannot: a lone surrogate goes as "?".
    QTest::newRow("lone surrogate")
        << QString(QChar(0xD800)) + QStringLiteral("1393939") << QByteArray("?1393939")
        << AsShown(core::testing::kUnknownAnswer);
  }
  void queryResult() {
    QFETCH(QString, typed);
    QFETCH(QByteArray, passed);
    QFETCH(QString, shown);
    Started();
    Type(typed);
    // Marks the box, so that a query which left the old text or appended to it would fail the last
    // comparison.
    Text2()->setPlainText(QStringLiteral("edited by the user"));
    Query();
    QCOMPARE(probe_.calls(), 2);
    QCOMPARE(QByteArray::fromStdString(probe_.number(1)), passed);
    QCOMPARE(Text2()->toPlainText(), shown);
  }

  void numberBoxHasNoLengthCap() {
    Started();
    QCOMPARE(Text1()->maxLength(), std::numeric_limits<int>::max());
    // 7 + 40000 = 40007 characters, more than the 32767 at which a QLineEdit stops by default.
    const QString long_number = QStringLiteral("1393939") + QString(40000, u'0');
    Type(long_number);
    QCOMPARE(Text1()->text(), long_number);
    Query();
    QCOMPARE(Text2()->toPlainText(), AsShown(core::testing::kPuyangAnswer));
    QCOMPARE(QByteArray::fromStdString(probe_.number(1)), long_number.toLatin1());
  }

  void secondQueryReplacesFirst() {
    Started();
    Type(QStringLiteral("13000001234"));
    Query();
    QVERIFY(Text2()->toPlainText().contains(QStringLiteral("北京联通GSM卡")));
    // The note stands for an edit by the user between two queries; the second answer must remove
    // it along with the first.
    Text2()->appendPlainText(QStringLiteral("a note"));
    Type(QStringLiteral("13939390587"));
    Query();
    QCOMPARE(Text2()->toPlainText(), AsShown(core::testing::kPuyangAnswer));
  }

  void shopButtonOpensOneAddressPerClick() {
    MainWindow* w = Started();
    auto* shop = w->findChild<QPushButton*>("Command2");
    QTest::mouseClick(shop, Qt::LeftButton);
    QTest::mouseClick(shop, Qt::LeftButton);
    QCOMPARE(opened_.size(), 2u);
    QCOMPARE(opened_[0], QUrl(QStringLiteral("http://shop.test.example.com")));
    QCOMPARE(opened_[1], opened_[0]);
    // Still only the start-up call: the shop button does not query the library.
    QCOMPARE(probe_.calls(), 1);
  }

  void shopWithoutBrowserSaysSoAndKeepsRunning() {
    MainWindow* w = Started();
    // The callback made in init() reads this member at each click, so changing it after the start
    // still takes effect.
    browser_starts_ = false;
    QTest::mouseClick(w->findChild<QPushButton*>("Command2"), Qt::LeftButton);
    QCOMPARE(opened_.size(), 1u);
    // The box is looked up right after the click, so the click must return while the box is open.
    // A box that blocked in its own event loop would hold up the test here.
    auto* box = w->findChild<QMessageBox*>();
    QVERIFY(box != nullptr);
    QTRY_VERIFY(box->isVisible());
    QVERIFY2(box->text().startsWith(QStringLiteral("无法打开网页浏览器")), qPrintable(box->text()));
    QVERIFY(box->text().contains(QStringLiteral("http://shop.test.example.com")));
    box->accept();
    // Once accepted, the box must also leave the window's children, so that closed boxes do not
    // pile up. This may take a turn of the event loop, hence the retry.
    QTRY_VERIFY(w->findChild<QMessageBox*>() == nullptr);
    QVERIFY(w->isVisible());
    // The window still answers.
    Type(QStringLiteral("13939390587"));
    Query();
    QCOMPARE(Text2()->toPlainText(), AsShown(core::testing::kPuyangAnswer));
  }

  void formFollowsDesign() {
    MainWindow* w = Started();
    QCOMPARE(w->size(), QSize(306, 362));
    const Qt::WindowFlags flags = w->windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum sizes would fix the window's size; it has to stay resizable
    // although it has no maximize button.
    QVERIFY(w->minimumSize() != w->maximumSize());

    // The geometry is relative to the widget's parent, not to the window.
    struct Place {
      const char* name;
      QRect geometry;
      QString text;
    };
    const Place places[] = {
        {"Frame1", {0, 0, 305, 81}, QStringLiteral("要查询的手机号码（不得少于7位）")},
        {"Label1", {8, 32, 57, 17}, QStringLiteral("电话号码")},
        {"Text1", {72, 24, 145, 25}, QString()},
        {"Command1", {224, 24, 57, 25}, QStringLiteral("查询(&F)")},
        {"Frame2", {0, 80, 305, 201}, QString()},
        {"Text2", {8, 16, 273, 161}, QString()},
        {"Command2", {0, 280, 305, 49}, QStringLiteral("Quvora购物网，期待您的光临!")},
        {"Label2", {24, 336, 257, 17}, QStringLiteral("详细对应查询功能，姓名和手机号码对应哦")},
    };
    for (const Place& p : places) {
      auto* widget = w->findChild<QWidget*>(p.name);
      QVERIFY2(widget != nullptr, p.name);
      QCOMPARE(widget->geometry(), p.geometry);
      // Only group boxes, labels and buttons have their text compared; for the two edit boxes the
      // text in the table is not used.
      if (auto* box = qobject_cast<QGroupBox*>(widget)) QCOMPARE(box->title(), p.text);
      if (auto* label = qobject_cast<QLabel*>(widget)) QCOMPARE(label->text(), p.text);
      if (auto* button = qobject_cast<QPushButton*>(widget)) {
        QCOMPARE(button->text(), p.text);
        QVERIFY(!button->isDefault() && !button->autoDefault());
      }
    }
    QCOMPARE(w->findChild<QLineEdit*>("Text1")->text(), QString());

    QCOMPARE(Text1()->font().pointSizeF(), 14.25);
    QCOMPARE(Text2()->font().pointSizeF(), 15.0);
    QCOMPARE(Text2()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(Text2()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    auto* label2 = w->findChild<QLabel*>("Label2");
    QCOMPARE(label2->palette().color(QPalette::WindowText), QColor(0, 0, 192));

    // Tab walks the four boxes and buttons in order and comes back to Text1.
    QStringList order;
    // Notes the focused widget before each Tab. Five rounds for four widgets make the last entry
    // show the wrap-around. Text2 has to pass Tab on, which a plain text edit by default takes as
    // a character.
    for (int i = 0; i < 5; ++i) {
      order << QApplication::focusWidget()->objectName();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(order, QStringList({"Text1", "Command1", "Text2", "Command2", "Text1"}));
  }

  // The caption starts clear of the window's left edge, where Frame1 itself starts.
  void frameCaptionKeepsOffTheEdge() {
    MainWindow* w = Started();
    auto* frame = w->findChild<QGroupBox*>("Frame1");
    // The option is filled in by hand because QGroupBox keeps its own initStyleOption() protected.
    QStyleOptionGroupBox option;
    option.initFrom(frame);
    option.text = frame->title();
    option.textAlignment = frame->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.lineWidth = 1;
    const QRect caption = frame->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                         QStyle::SC_GroupBoxLabel, frame);
    // The style gives the caption in the frame's coordinates; mapTo() turns them into the
    // window's, where the margin counts.
    QVERIFY2(frame->mapTo(w, caption.topLeft()).x() >= 6,
             qPrintable(QString::number(caption.left())));
    // Its text still fits.
    QVERIFY(frame->mapTo(w, caption.topRight()).x() < w->width());
  }

  void backgroundShowsWhenWidened() {
    MainWindow* w = Started();
    const QImage background(QStringLiteral(":/telvane/background.jpg"));
    QCOMPARE(background.size(), QSize(480, 319));
    // Widens the window from 306 to the picture's full 480 pixels and keeps the designed height.
    w->resize(480, 362);
    const QImage shot = w->grab().toImage();
    // Right of the frames the picture shows unscaled; over the frames it does not.
    for (const QPoint p : {QPoint(320, 10), QPoint(470, 300), QPoint(400, 150)}) {
      QCOMPARE(shot.pixelColor(p), background.pixelColor(p));
    }
    QVERIFY(shot.pixelColor(150, 40) != background.pixelColor(150, 40));
  }

 private:
  // Starts the program and returns its active main window, the start-up call made.
  MainWindow* Started() {
    // Failure is reported as null because QVERIFY returns without a value and cannot stand in a
    // function that returns a pointer.
    if (!program_->Start()) return nullptr;
    MainWindow* w = program_->main_window();
    if (!QTest::qWaitForWindowActive(w)) return nullptr;
    return w;
  }
  // Looked up anew on each use, since every test has its own window; works only after a successful
  // start.
  QLineEdit* Text1() const { return program_->main_window()->findChild<QLineEdit*>("Text1"); }
  QPlainTextEdit* Text2() const {
    return program_->main_window()->findChild<QPlainTextEdit*>("Text2");
  }
  // Replaces the text of Text1 as if the user had typed it.
  void Type(const QString& text) {
    // insert() obeys the box's length limit, as typing does, and puts in long texts without one
    // key event per character.
    Text1()->clear();
    Text1()->insert(text);
  }
  void Query() {
    // The click is delivered before this returns, so tests read Text2 straight afterwards without
    // waiting.
    QTest::mouseClick(program_->main_window()->findChild<QPushButton*>("Command1"), Qt::LeftButton);
  }

  FakeMovaroProbe probe_{TELVANE_FAKE_MOVARO_DIR};
  std::vector<QUrl> opened_;
  // What the stand-in for the desktop's browser answers.
  bool browser_starts_ = true;
  // Declared last and so destroyed first, while the members its callbacks use still exist.
  std::unique_ptr<Program> program_;
};

}  // namespace telvane::qt

QTEST_MAIN(telvane::qt::MainWindowTest)
#include "main_window_test.moc"
