// The telvane program file itself, started on X (Xvfb) from a copy in a directory of its own:
// without a usable lookup library it shows only its message box, and exits with status 1
// once the box is closed; with the library beside it, the main window opens. xdotool finds
// the windows and closes the box.

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>

#include "loading/shared_library.h"

namespace telvane::qt {
namespace {

namespace fs = std::filesystem;

// Returns the id of the visible window whose title matches title_regex, or an empty string.
QString FindWindow(const QString& xdotool, const QString& title_regex) {
  QProcess search;
  search.start(xdotool, {"search", "--onlyvisible", "--name", title_regex});
  search.waitForFinished(5000);
  return QString::fromLatin1(search.readAllStandardOutput()).section(u'\n', 0, 0).trimmed();
}

// Copies the library file of from_dir into to_dir, making to_dir first.
void CopyLibrary(const char* from_dir, const fs::path& to_dir) {
  const std::string name = movaro::loading::SharedLibrary::FileName("Movaro");
  fs::create_directories(to_dir);
  fs::copy_file(fs::path(from_dir) / name, to_dir / name);
}

}  // namespace

class ProgramExitTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    xdotool_ = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xdotool_.isEmpty()) QSKIP("xdotool is not installed");
    if (qEnvironmentVariableIsEmpty("DISPLAY")) QSKIP("no X display (run under xvfb-run)");
  }

  void init() {
    root_ = std::make_unique<QTemporaryDir>();
    top_ = root_->path().toStdString();
    fs::create_directories(top_ / "bin");
    fs::create_directories(top_ / "cwd");
    fs::copy_file(TELVANE_PROGRAM, top_ / "bin" / "telvane");
  }
  void cleanup() {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished(5000);
    }
  }

  void failsBeforeAnyWindow_data() {
    QTest::addColumn<QString>("library_from");
    QTest::addColumn<QString>("library_in");
    QTest::newRow("no library anywhere") << QString() << QString();
    QTest::newRow("library without zhm in ../lib")
        << QStringLiteral(TELVANE_FAKE_WITHOUT_ZHM_DIR) << QStringLiteral("lib");
    QTest::newRow("library only in the current directory")
        << QStringLiteral(TELVANE_FAKE_MOVARO_DIR) << QStringLiteral("cwd");
  }
  void failsBeforeAnyWindow() {
    QFETCH(QString, library_from);
    QFETCH(QString, library_in);
    if (!library_from.isEmpty()) {
      CopyLibrary(qPrintable(library_from), top_ / library_in.toStdString());
    }
    Start();

    const QString box = WaitForWindow("^Telvane$");
    QVERIFY(!box.isEmpty());
    QVERIFY(FindWindow(xdotool_, "^TelvaneV1\\.0$").isEmpty());
    QProcess::execute(xdotool_, {"windowfocus", "--sync", box});
    QProcess::execute(xdotool_, {"key", "--clearmodifiers", "Return"});
    QVERIFY(process_.waitForFinished(30000));
    QCOMPARE(process_.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process_.exitCode(), 1);
  }

  void opensMainWindowWithLibraryBeside() {
    CopyLibrary(TELVANE_FAKE_MOVARO_DIR, top_ / "bin");
    Start();
    QVERIFY(!WaitForWindow("^TelvaneV1\\.0$").isEmpty());
    QVERIFY(FindWindow(xdotool_, "^Telvane$").isEmpty());
    QCOMPARE(process_.state(), QProcess::Running);
  }

 private:
  // Starts the copied program in the cwd directory, with nothing that redirects its search.
  void Start() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("LD_LIBRARY_PATH"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    process_.setProcessEnvironment(env);
    process_.setWorkingDirectory(QString::fromStdString((top_ / "cwd").string()));
    process_.start(QString::fromStdString((top_ / "bin" / "telvane").string()), {});
    QVERIFY(process_.waitForStarted());
  }

  // Returns the window of the started program whose title matches `title_regex`, once it is
  // visible; fails with what the program wrote if the program ends first, and gives up after
  // three minutes (a loaded two-core machine has been seen to take more than one).
  QString WaitForWindow(const char* title_regex) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 180000) {
      const QString window = FindWindow(xdotool_, QString::fromLatin1(title_regex));
      if (!window.isEmpty()) return window;
      if (process_.state() == QProcess::NotRunning) {
        qWarning("the program ended with status %d before its window showed: %s%s",
                 process_.exitCode(), process_.readAllStandardOutput().constData(),
                 process_.readAllStandardError().constData());
        return QString();
      }
      QTest::qWait(100);
    }
    qWarning("no window titled %s after three minutes", title_regex);
    return QString();
  }

  QString xdotool_;
  std::unique_ptr<QTemporaryDir> root_;
  fs::path top_;
  QProcess process_;
};

}  // namespace telvane::qt

QTEST_GUILESS_MAIN(telvane::qt::ProgramExitTest)
#include "program_exit_test.moc"
