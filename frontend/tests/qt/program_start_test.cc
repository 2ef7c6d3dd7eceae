// The program's start: when the lookup library or its zhm is missing, the user is told in
// Chinese which and where the program looked, and no window shows.

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>

#include "frontend/qt/program.h"

namespace telvane::qt {
namespace {

namespace fs = std::filesystem;

// Starts a program that looks for the library in `directories` only; returns what it
// reported, or why the start did not fail as it should.
QString FailedStart(const std::vector<fs::path>& directories) {
  QString reported;
  Program program({directories,
                   {"shop.example.com", "www.example.com"},
                   [](const QUrl&) { return true; },
                   [&](const QString& message) { reported = message; }});
  if (program.Start()) return QStringLiteral("the program started");
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible()) return QStringLiteral("a window showed");
  }
  if (program.main_window() != nullptr) return QStringLiteral("a main window exists");
  return reported;
}

}  // namespace

class ProgramStartTest : public QObject {
  Q_OBJECT

 private slots:
  void missingLibraryEndsBeforeAnyWindow() {
    QTemporaryDir empty;
    const QString reported = FailedStart({empty.path().toStdString()});
    QVERIFY2(reported.startsWith(QStringLiteral("找不到查询库 libMovaro.so.1 或 libMovaro.so")),
             qPrintable(reported));
    QVERIFY2(reported.contains(empty.path()), qPrintable(reported));
  }

  void libraryWithoutZhmEndsBeforeAnyWindow() {
    const QString reported = FailedStart({TELVANE_FAKE_WITHOUT_ZHM_DIR});
    QVERIFY2(reported.contains(QStringLiteral("没有函数 zhm")), qPrintable(reported));
    QVERIFY2(reported.contains(QStringLiteral(TELVANE_FAKE_WITHOUT_ZHM_DIR)), qPrintable(reported));
  }
};

}  // namespace telvane::qt

QTEST_MAIN(telvane::qt::ProgramStartTest)
#include "program_start_test.moc"
