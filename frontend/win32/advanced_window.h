#ifndef MOVARO_FRONTEND_WIN32_ADVANCED_WINDOW_H_
#define MOVARO_FRONTEND_WIN32_ADVANCED_WINDOW_H_

#include <windows.h>

#include <memory>
#include <span>
#include <string>

#include "frontend/core/library_binding.h"
#include "frontend/core/web_hosts.h"
#include "frontend/win32/browser_site.h"
#include "frontend/win32/control_table.h"
#include "frontend/win32/form.h"
#include "frontend/win32/window_list.h"

// The Win32 program's advanced query window, Form2, built from its table of controls.
namespace telvane::win32 {

// The advanced query window, Form2: a number box, a query button, a one-line result box and a
// web view that loads the publisher's map page each time the window becomes the program's
// active window. Once closed it stays closed; the next opening is a new object.
class AdvancedWindow : public Form {
 public:
  // Child window ids of the controls, in Tab order.
  enum Control : int {
    kLabel1 = 201,
    kText1,
    kCommand1,
    kText2,
    kWebBrowser1,
  };

  // Returns the window's controls as designed, in twips.
  static std::span<const ControlRow> Controls();

  // Prepares the window; `library` and `windows` must outlive it. Nothing is created yet.
  AdvancedWindow(core::LibraryBinding& library, const core::WebHosts& web_hosts,
                 WindowList& windows);
  ~AdvancedWindow() override = default;

  // Creates the window hidden, with its initial texts and a new web view, centred over
  // `centre_over` (on the screen when null) and kept fully on the screen. Throws
  // std::runtime_error when the system refuses the window or the web view.
  void Create(HWND centre_over);

  // Shows the window, brings it to the front and activates it.
  void Show();

 private:
  LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam) override;
  // Loads the map page when the user comes from another of the program's windows or the
  // window opens, not when the user comes back from another program.
  void Activated(bool from_inside) override;

  // Runs the advanced query for Text1 and puts the result into Text2.
  void Query();

  core::LibraryBinding& library_;
  std::wstring page_address_;
  std::unique_ptr<WebBrowserHost> browser_;
};

}  // namespace telvane::win32

#endif  // MOVARO_FRONTEND_WIN32_ADVANCED_WINDOW_H_
