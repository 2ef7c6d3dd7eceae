#ifndef MOVARO_FRONTEND_QT_ADVANCED_WINDOW_H_
#define MOVARO_FRONTEND_QT_ADVANCED_WINDOW_H_

#include <QUrl>
#include <QWidget>
#include <QWindow>
#include <memory>

#include "frontend/core/library_binding.h"
#include "frontend/core/web_hosts.h"

// The Qt program's advanced query window, Form2, built from advanced_window.ui.
namespace Ui {
class AdvancedWindow;
}

namespace telvane::qt {

// The advanced query window, Form2: a number box, a query button, a one-line result box and a
// web view that loads the publisher's map page each time the window becomes the program's
// active window. Closing it destroys it.
class AdvancedWindow : public QWidget {
  Q_OBJECT

 public:
  // Builds the window with its initial texts; `library` must outlive it.
  AdvancedWindow(core::LibraryBinding& library, const core::WebHosts& web_hosts,
                 QWidget* parent = nullptr);
  ~AdvancedWindow() override;

  // Returns the page that the web view loads on each activation.
  QUrl page_url() const { return page_url_; }

 private:
  // Runs the advanced query for Text1 and puts the result into Text2.
  void Query();
  // Loads the page when this window takes over from another window of the program; coming
  // back from another program (no window of ours in between) loads nothing.
  void OnFocusWindowChanged(QWindow* window);

  std::unique_ptr<Ui::AdvancedWindow> ui_;
  core::LibraryBinding& library_;
  QUrl page_url_;
  // Whether this window is the one of the program's windows that was active last.
  bool last_active_ = false;
};

}  // namespace telvane::qt

#endif  // MOVARO_FRONTEND_QT_ADVANCED_WINDOW_H_
