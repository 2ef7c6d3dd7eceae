// Binding zhm: where the library is looked for, and what happens when it or zhm is missing.

#include <dlfcn.h>
#include <unistd.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>

#include "frontend/build_settings.h"
#include "frontend/library_binding.h"
#include "frontend/program.h"

namespace movaro::telvane {
namespace {

namespace fs = std::filesystem;

const std::string kFileName = SharedLibrary::FileName("Movaro");

// Copies the library file of from_dir into to_dir, making to_dir first.
void CopyLibrary(const char* from_dir, const fs::path& to_dir) {
  // copy_file fails when the target exists, so each test copies into a temporary directory of its
  // own.
  fs::create_directories(to_dir);
  fs::copy_file(fs::path(from_dir) / kFileName, to_dir / kFileName);
}

// Starts a program that looks for the library in directories only; returns what it reported.
QString FailedStart(const std::vector<fs::path>& directories) {
  QString reported;
  int opened = 0;
  Program program({directories,
                   {QStringLiteral("shop.example.com"), QStringLiteral("www.example.com")},
                   [&](const QUrl&) { ++opened; },
                   [&](const QString& message) { reported = message; }});
  const bool started = program.Start();
  // An empty string stands for a start that did not fail; the callers' contains checks then fail
  // the test.
  if (started) return QString();
  const auto windows = QApplication::topLevelWidgets();
  for (QWidget* w : windows) {
    // This text holds nothing that the callers look for, so it fails their check and appears in
    // the failure message.
    if (w->isVisible()) return QStringLiteral("a window showed");
  }
  return program.main_window() == nullptr ? reported : QString();
}

}  // namespace

class BindingTest : public QObject {
  Q_OBJECT

 private slots:
  // The report must name both the file and the directory searched.
  void missingLibraryEndsBeforeAnyWindow() {
    QTemporaryDir empty;
    const QString reported = FailedStart({empty.path().toStdString()});
    QVERIFY2(reported.contains(QString::fromStdString(kFileName)), qPrintable(reported));
    QVERIFY2(reported.contains(empty.path()), qPrintable(reported));
  }

  // Here the file is found but lacks zhm, and the report must say which directory it came from.
  void libraryWithoutZhmEndsBeforeAnyWindow() {
    const QString reported = FailedStart({TELVANE_FAKE_WITHOUT_ZHM_DIR});
    QVERIFY2(reported.contains(QStringLiteral("no function zhm")), qPrintable(reported));
    QVERIFY2(reported.contains(QStringLiteral(TELVANE_FAKE_WITHOUT_ZHM_DIR)), qPrintable(reported));
  }

  void programDirectoryComesFirst() {
    QTemporaryDir root;
    const fs::path bin = fs::path(root.path().toStdString()) / "bin";
    CopyLibrary(TELVANE_FAKE_MOVARO_DIR, bin);
    // The second copy has no zhm, so picking it first would make the call below throw. Its path
    // runs through bin, which must exist already; the copy above made it.
    CopyLibrary(TELVANE_FAKE_WITHOUT_ZHM_DIR, bin / ".." / "lib");
    LibraryBinding binding(DefaultLibraryDirectories(bin));
    // One byte more than kAnswerBufferSize, and zeroed, so an answer that fills 100 bytes still
    // ends in a zero.
    char buffer[101] = {};
    // The first call is what binds the library, so loaded_file is read only afterwards.
    binding.Zhm("1393939", buffer);
    QCOMPARE(binding.loaded_file(), (bin / kFileName).lexically_normal());
  }

  void installedLibraryDirectoriesFollow_data() {
    QTest::addColumn<QString>("lib_dir");
    QTest::newRow("../lib") << QStringLiteral("lib");
    QTest::newRow("multiarch") << QStringLiteral("lib/") +
                                      QString::fromLatin1(kLibraryArchitecture);
  }
  void installedLibraryDirectoriesFollow() {
    QFETCH(QString, lib_dir);
    // With no architecture name, the second row would only repeat the first.
    if (kLibraryArchitecture[0] == '\0' && lib_dir != "lib") QSKIP("no multiarch directory");
    QTemporaryDir root;
    const fs::path top = root.path().toStdString();
    // bin stays empty, so the search has to move on from it, but it must exist: a path through
    // bin/.. does not resolve otherwise.
    fs::create_directories(top / "bin");
    CopyLibrary(TELVANE_FAKE_MOVARO_DIR, top / lib_dir.toStdString());
    LibraryBinding binding(DefaultLibraryDirectories(top / "bin"));
    char buffer[101] = {};
    binding.Zhm("1393939", buffer);
    // The expected path has no ".." in it, so the binding must report its file in normalized form.
    QCOMPARE(binding.loaded_file(), (top / lib_dir.toStdString() / kFileName).lexically_normal());
  }

  void currentDirectoryIsNeverSearched() {
    // A bare file name makes dlopen use the system's search. The first call only asks whether the
    // library is loaded already, the second tries to load it; if either succeeds, the binding
    // would succeed too and the test could prove nothing.
    void* installed = dlopen(kFileName.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (installed == nullptr) installed = dlopen(kFileName.c_str(), RTLD_LAZY);
    if (installed != nullptr) QSKIP("the lookup library is installed on the system search path");
    QTemporaryDir cwd;
    CopyLibrary(TELVANE_FAKE_MOVARO_DIR, cwd.path().toStdString());
    const fs::path before = fs::current_path();
    fs::current_path(cwd.path().toStdString());
    // Without directories only the system's library search is left, so the copy in the current
    // directory must not be found.
    LibraryBinding binding({});
    char buffer[101] = {};
    QVERIFY_THROWS_EXCEPTION(BindError, binding.Zhm("1393939", buffer));
    fs::current_path(before);
  }
};

}  // namespace movaro::telvane

// Start builds real widgets, which need a QApplication.
QTEST_MAIN(movaro::telvane::BindingTest)
#include "binding_test.moc"
