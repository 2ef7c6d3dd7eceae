/*
 * Sets up the application and starts it. The options supply the library directories, the hosts,
 * the browser opener and the failure report; Program keeps them beside the one library binding
 * that its window uses. Start runs the start-up query before it shows anything, so a failed
 * binding ends in a report and a false result.
 */
#include "frontend/program.h"

#include <QApplication>
#include <QDesktopServices>
#include <QIcon>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <utility>

#include "frontend/build_settings.h"

namespace movaro::telvane {

void ConfigureApplication(QApplication& app) {
  app.setApplicationName(QStringLiteral("Telvane"));
  app.setApplicationVersion(QString::fromLatin1(kVersion));
  app.setDesktopFileName(QStringLiteral("telvane"));
  app.setWindowIcon(QIcon(QStringLiteral(":/telvane/telvane.png")));
}

ProgramOptions DefaultProgramOptions() {
  return {
      DefaultLibraryDirectories(QCoreApplication::applicationDirPath().toStdU16String()),
      BuiltInSettings(),
      [](const QUrl& url) { QDesktopServices::openUrl(url); },
      [](const QString& message) {
        QMessageBox::critical(nullptr, QStringLiteral("Telvane"),
                              QStringLiteral("Telvane cannot start.\n\n") + message);
      },
  };
}

// library_ is built from options_, not from the moved-from parameter, so options_ must be
// initialised first.
Program::Program(ProgramOptions options)
    : options_(std::move(options)), library_(options_.library_directories) {}

bool Program::Start() {
  // Stays local until Load succeeds: on failure the window is destroyed and main_window_ remains
  // null.
  auto window = std::make_unique<MainWindow>(library_, options_.settings, options_.open_url);
  try {
    window->Load();
  } catch (const std::exception& e) {
    options_.report_failure(QString::fromStdString(e.what()));
    return false;
  }
  main_window_ = std::move(window);
  main_window_->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter,
                                                main_window_->size(),
                                                main_window_->screen()->availableGeometry()));
  main_window_->show();
  // A window manager activates a new window by itself; without one, this does.
  main_window_->activateWindow();
  return true;
}

}  // namespace movaro::telvane
