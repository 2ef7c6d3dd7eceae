// The fonts of the main window: a Song face whose spaces are half a Chinese character wide,
// at the form's sizes whatever size the desktop prefers, and with Simplified Chinese forms
// whatever the locale (CTest runs this once more under a Japanese one).

#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextLayout>

#include "frontend/qt/main_window.h"

namespace telvane::qt {
namespace {

// The Song faces that the program asks for, Simplified Chinese all.
const QStringList kSongFaces = {QStringLiteral("SimSun"), QStringLiteral("宋体"),
                                QStringLiteral("AR PL UMing CN")};

// Returns the families of the fonts that draw `text` in `font`.
QStringList DrawingFamilies(const QFont& font, const QString& text) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  QStringList families;
  for (const QGlyphRun& run : layout.glyphRuns()) families << run.rawFont().familyName();
  return families;
}

}  // namespace

class FontsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // A desktop that prefers 11 pt, at which "电话号码" would lose its last character.
    QFont desktop = QApplication::font();
    desktop.setPointSize(11);
    QApplication::setFont(desktop);
    window_ = std::make_unique<MainWindow>(library_,
                                           core::WebHosts{"shop.example.com", "www.example.com"},
                                           [](const QUrl&) { return true; });
  }
  void cleanupTestCase() { window_.reset(); }

  void controlsUseSongFaceAtTheirSizes_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<qreal>("points");
    QTest::newRow("Frame1") << "Frame1" << 9.0;
    QTest::newRow("Label1") << "Label1" << 9.0;
    QTest::newRow("Command1") << "Command1" << 9.0;
    QTest::newRow("Command2") << "Command2" << 9.0;
    QTest::newRow("Label2") << "Label2" << 9.0;
    QTest::newRow("Text1") << "Text1" << 14.25;
    QTest::newRow("Text2") << "Text2" << 15.0;
  }
  void controlsUseSongFaceAtTheirSizes() {
    QFETCH(QString, name);
    QFETCH(qreal, points);
    auto* control = window_->findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    QCOMPARE(control->font().pointSizeF(), points);
    const QString family = QFontInfo(control->font()).family();
    QVERIFY2(kSongFaces.contains(family), qPrintable(family));
  }

  void labelsFitTheirPlaces() {
    for (const char* name : {"Label1", "Label2"}) {
      auto* label = window_->findChild<QLabel*>(name);
      const qreal needed = QFontMetricsF(label->font()).horizontalAdvance(label->text());
      QVERIFY2(needed <= label->width(), name);
    }
  }

  // Two ASCII spaces take one Chinese character's width, so 【区  号】 is as wide as
  // 【所属省】 and the four values line up.
  void labelsOfTheAnswerAreEquallyWide() {
    const QFontMetricsF metrics(window_->findChild<QPlainTextEdit*>("Text2")->font());
    QCOMPARE(qRound(metrics.horizontalAdvance(QStringLiteral("【区  号】")) * 4),
             qRound(metrics.horizontalAdvance(QStringLiteral("【所属省】")) * 4));
  }

  // 骨, 直 and 角 are drawn differently in Japanese; the Song faces draw the Simplified forms.
  void chineseCharactersComeFromTheSongFace() {
    for (const char* name : {"Text2", "Label1"}) {
      const QFont font = window_->findChild<QWidget*>(name)->font();
      for (const QString& family : DrawingFamilies(font, QStringLiteral("【区  号】骨直角"))) {
        QVERIFY2(kSongFaces.contains(family), qPrintable(family));
      }
    }
  }

 private:
  core::LibraryBinding library_{{}};
  std::unique_ptr<MainWindow> window_;
};

}  // namespace telvane::qt

QTEST_MAIN(telvane::qt::FontsTest)
#include "fonts_test.moc"
