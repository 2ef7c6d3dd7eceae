#include "frontend/qt/program.h"

#include <QApplication>
#include <QDesktopServices>
#include <QIcon>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <utility>

#include "frontend/core/build_settings.h"
#include "frontend/qt/fonts.h"

namespace telvane::qt {

void ConfigureApplication(QApplication& app) {
  app.setApplicationName(QStringLiteral("Telvane"));
  app.setApplicationVersion(QString::fromLatin1(core::kVersion));
  app.setDesktopFileName(QStringLiteral("telvane"));
  app.setWindowIcon(QIcon(QStringLiteral(":/telvane/telvane.png")));
  // The message boxes too, which belong to no window of ours.
  app.setFont(DefaultFont());
}

ProgramOptions DefaultProgramOptions() {
  return {
      core::DefaultLibraryDirectories(QCoreApplication::applicationDirPath().toStdU16String()),
      core::BuiltInWebHosts(),
      [](const QUrl& url) { return QDesktopServices::openUrl(url); },
      [](const QString& message) {
        QMessageBox::critical(nullptr, QStringLiteral("Telvane"),
                              QStringLiteral("Telvane 无法启动。\n\n") + message);
      },
  };
}

Program::Program(ProgramOptions options)
    : options_(std::move(options)), library_(options_.library_directories) {}

bool Program::Start() {
  auto window = std::make_unique<MainWindow>(library_, options_.web_hosts, options_.open_url);
  try {
    window->Load();
  } catch (const core::BindError& e) {
    options_.report_failure(QString::fromUtf8(e.what()));
    return false;
  } catch (const std::exception& e) {
    // Nothing but the binding should fail here; whatever does is still told in Chinese.
    options_.report_failure(QStringLiteral("启动时的查询出错：") +
                            QString::fromLocal8Bit(e.what()));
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

}  // namespace telvane::qt
