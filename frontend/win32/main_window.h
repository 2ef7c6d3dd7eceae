#ifndef MOVARO_FRONTEND_WIN32_MAIN_WINDOW_H_
#define MOVARO_FRONTEND_WIN32_MAIN_WINDOW_H_

#include <windows.h>

#include <memory>
#include <span>

#include "frontend/core/library_binding.h"
#include "frontend/core/web_hosts.h"
#include "frontend/win32/background_picture.h"
#include "frontend/win32/control_table.h"
#include "frontend/win32/form.h"
#include "frontend/win32/window_list.h"

// The Win32 program's main window, Form1, built from its table of controls.
namespace telvane::win32 {

class AdvancedWindow;

// The main window, Form1: a number box, the query button and the answer box, the shop button,
// and the label that opens the advanced window.
class MainWindow : public Form {
 public:
  // Child window ids of the controls, in Tab order.
  enum Control : int {
    kFrame1 = 101,
    kLabel1,
    kText1,
    kCommand1,
    kFrame2,
    kText2,
    kCommand2,
    kLabel2,
  };

  // Returns the window's controls as designed, in twips.
  static std::span<const ControlRow> Controls();

  // Prepares the window; `library` and `windows` must outlive it. Nothing is created yet.
  MainWindow(core::LibraryBinding& library, core::WebHosts web_hosts, WindowList& windows);
  ~MainWindow() override;

  // The start-up call, made once before the window is created: asks zhm about a fixed number
  // and drops the answer, which binds the library. Throws BindError.
  void Load();

  // Creates the window, hidden and centred on the screen, with its initial texts. Returns
  // false if the system refuses a window or a control.
  bool Create();

  // Shows the window with `show_command` (a ShowWindow value) and puts the focus in Text1.
  void Show(int show_command);

  // Returns the advanced window while it is open, else null.
  AdvancedWindow* advanced_window() const;

 private:
  LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam) override;

  // Paints the background picture and the frames' face colour over it.
  void EraseBackground(HDC dc);
  // Runs the query for Text1 and puts the answer into Text2.
  void Query();
  // Opens the shop's site in the web browser, or says in a message box that it cannot.
  void OpenShop();
  // Opens the advanced window, or brings the open one to the front and activates it.
  void ShowAdvancedWindow();

  core::LibraryBinding& library_;
  core::WebHosts web_hosts_;
  BackgroundPicture background_;
  // Last, so that it closes first while the rest still serves the main window's messages.
  std::unique_ptr<AdvancedWindow> advanced_window_;
};

}  // namespace telvane::win32

#endif  // MOVARO_FRONTEND_WIN32_MAIN_WINDOW_H_
