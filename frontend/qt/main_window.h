#ifndef MOVARO_FRONTEND_QT_MAIN_WINDOW_H_
#define MOVARO_FRONTEND_QT_MAIN_WINDOW_H_

#include <QPixmap>
#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>

#include "frontend/core/library_binding.h"
#include "frontend/core/web_hosts.h"

// The Qt program's main window, Form1, built from main_window.ui.
namespace Ui {
class MainWindow;
}

namespace telvane::qt {

class AdvancedWindow;

// The main window, Form1: a number box, the query button and the answer box, the shop button,
// and the label that opens the advanced window.
class MainWindow : public QWidget {
  Q_OBJECT

 public:
  // Opens an address in the user's web browser; returns false when no browser could be
  // started.
  using UrlOpener = std::function<bool(const QUrl&)>;

  // Builds the window with its initial texts; `library` must outlive it.
  MainWindow(core::LibraryBinding& library, core::WebHosts web_hosts, UrlOpener open_url,
             QWidget* parent = nullptr);
  ~MainWindow() override;

  // The start-up call, made once before the window is first shown: asks zhm about a fixed
  // number and drops the answer, which binds the library. Throws BindError.
  void Load();

  // Returns the advanced window while it is open, else null.
  AdvancedWindow* advanced_window() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // Runs the query for Text1 and puts the answer into Text2.
  void Query();
  // Opens the shop's site in the web browser, or says in a message box that it cannot.
  void OpenShop();
  // Opens the advanced window, or brings the open one to the front and activates it.
  void ShowAdvancedWindow();

  std::unique_ptr<Ui::MainWindow> ui_;
  core::LibraryBinding& library_;
  core::WebHosts web_hosts_;
  UrlOpener open_url_;
  QPixmap background_;
  QPointer<AdvancedWindow> advanced_window_;
};

}  // namespace telvane::qt

#endif  // MOVARO_FRONTEND_QT_MAIN_WINDOW_H_
