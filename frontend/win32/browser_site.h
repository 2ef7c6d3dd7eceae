#ifndef MOVARO_FRONTEND_WIN32_BROWSER_SITE_H_
#define MOVARO_FRONTEND_WIN32_BROWSER_SITE_H_

#include <exdisp.h>
#include <oleidl.h>
#include <windows.h>
#include <wrl/client.h>

#include <string>

// The web browser control that the Win32 program's advanced window holds, and the window
// class that hosts it.
namespace telvane::win32 {

class BrowserSite;

// Window class of the child window that holds the web browser control; a window's control
// table names it like any other control class.
inline constexpr wchar_t kWebBrowserHolderClass[] = L"TelvaneWebBrowserHolder";

// Registers kWebBrowserHolderClass in `instance`; repeated calls do nothing more.
void RegisterWebBrowserHolderClass(HINSTANCE instance);

// The system's web browser control (CLSID_WebBrowser), hosted in place in a holder window
// through a site of ours. Needs OLE initialised on the thread.
class WebBrowserHost {
 public:
  // Creates the control inside `holder`, a window of kWebBrowserHolderClass, which must
  // outlive this object. Throws std::runtime_error, with a Chinese message, when the control
  // cannot be created or activated.
  explicit WebBrowserHost(HWND holder);
  WebBrowserHost(const WebBrowserHost&) = delete;
  WebBrowserHost& operator=(const WebBrowserHost&) = delete;
  // Closes the control, which then lets go of the site.
  ~WebBrowserHost();

  // Starts loading `address` and returns at once: one Navigate call with the address as its
  // only argument, its result ignored.
  void Navigate(const std::wstring& address);

 private:
  Microsoft::WRL::ComPtr<BrowserSite> site_;
  Microsoft::WRL::ComPtr<IOleObject> object_;
  Microsoft::WRL::ComPtr<IWebBrowser2> browser_;
};

}  // namespace telvane::win32

#endif  // MOVARO_FRONTEND_WIN32_BROWSER_SITE_H_
