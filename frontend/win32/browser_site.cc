/*
 * Hosts the system's web browser control inside an existing child window. WebBrowserHost creates
 * the control, gives it a BrowserSite and asks it to activate in place; the site then answers the
 * control's questions about its window, its rectangle and its frame. The control keeps references
 * to the site, so teardown closes the control and takes the site away before the last pointers are
 * released. The holder class must be registered before a holder window is created.
 */
#include "frontend/win32/browser_site.h"

#include <oleauto.h>

#include <cstdio>
#include <stdexcept>

namespace telvane::win32 {

// The container side of the in-place activation, as little of it as the control asks for:
// its window, its place and a frame without menus, toolbars or accelerators.
class BrowserSite final : public IOleClientSite, public IOleInPlaceSite, public IOleInPlaceFrame {
 public:
  explicit BrowserSite(HWND holder) : holder_(holder) {}

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    // IUnknown is a base of all three interfaces, but COM compares objects by that pointer, so the
    // same path is given out each time. IOleWindow is also reachable in two ways, through the site
    // and through the frame, so one has to be picked.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IOleClientSite)) {
      *object = static_cast<IOleClientSite*>(this);
    } else if (IsEqualIID(iid, IID_IOleWindow) || IsEqualIID(iid, IID_IOleInPlaceSite)) {
      *object = static_cast<IOleInPlaceSite*>(this);
    } else if (IsEqualIID(iid, IID_IOleInPlaceUIWindow) || IsEqualIID(iid, IID_IOleInPlaceFrame)) {
      *object = static_cast<IOleInPlaceFrame*>(this);
    } else {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    // The count is copied because references_ no longer exists after the delete. It is a plain
    // integer, so the site must stay on one thread.
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  // IOleClientSite
  HRESULT STDMETHODCALLTYPE SaveObject() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker** moniker) override {
    *moniker = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer** container) override {
    *container = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE ShowObject() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnShowWindow(WINBOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override { return E_NOTIMPL; }

  // IOleWindow, shared by the site and the frame
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override {
    *window = holder_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(WINBOOL) override { return E_NOTIMPL; }

  // IOleInPlaceSite
  HRESULT STDMETHODCALLTYPE CanInPlaceActivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnInPlaceActivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnUIActivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetWindowContext(IOleInPlaceFrame** frame,
                                             IOleInPlaceUIWindow** document, LPRECT position,
                                             LPRECT clip, LPOLEINPLACEFRAMEINFO info) override {
    *frame = static_cast<IOleInPlaceFrame*>(this);
    // The caller releases the frame pointer, which is this same object; without its own reference
    // that release would end the site too early.
    AddRef();
    *document = nullptr;
    // The control gets the holder's whole client area, so the clip equals the position and cuts
    // nothing off.
    GetClientRect(holder_, position);
    *clip = *position;
    info->fMDIApp = FALSE;
    info->hwndFrame = GetAncestor(holder_, GA_ROOT);
    info->haccel = nullptr;
    info->cAccelEntries = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Scroll(SIZE) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnUIDeactivate(WINBOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnInPlaceDeactivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE DiscardUndoState() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DeactivateAndUndo() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnPosRectChange(LPCRECT) override { return S_OK; }

  // IOleInPlaceUIWindow
  HRESULT STDMETHODCALLTYPE GetBorder(LPRECT) override { return INPLACE_E_NOTOOLSPACE; }
  HRESULT STDMETHODCALLTYPE RequestBorderSpace(LPCBORDERWIDTHS) override {
    return INPLACE_E_NOTOOLSPACE;
  }
  HRESULT STDMETHODCALLTYPE SetBorderSpace(LPCBORDERWIDTHS) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override {
    return S_OK;
  }

  // IOleInPlaceFrame
  HRESULT STDMETHODCALLTYPE InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RemoveMenus(HMENU) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetStatusText(LPCOLESTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE EnableModeless(WINBOOL) override { return S_OK; }
  // S_FALSE tells the control that the keystroke was not used here.
  HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }

 private:
  ~BrowserSite() = default;

  HWND holder_;
  // Starts at one for the creator, whose ComPtr attaches without adding a reference.
  ULONG references_ = 1;
};

void RegisterWebBrowserHolderClass(HINSTANCE instance) {
  WNDCLASSEXW holder = {};
  holder.cbSize = sizeof holder;
  if (GetClassInfoExW(instance, kWebBrowserHolderClass, &holder)) return;
  holder.lpfnWndProc = DefWindowProcW;
  holder.hInstance = instance;
  holder.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // White, as the control's own empty page is, until the control covers it.
  holder.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  holder.lpszClassName = kWebBrowserHolderClass;
  RegisterClassExW(&holder);
}

namespace {

// Throws the error that a failed `step` of making the control gives the user.
[[noreturn]] void Fail(const char* step, HRESULT result) {
  // For the step 创建 and the result 0x80040154 the text reads 无法创建网页浏览控件（错误 0x80040154）。 The
  // exception keeps its own copy, so the buffer can be local.
  char message[160];
  std::snprintf(message, sizeof message, "无法%s网页浏览控件（错误 0x%08lX）。", step,
                static_cast<unsigned long>(result));
  throw std::runtime_error(message);
}

}  // namespace

WebBrowserHost::WebBrowserHost(HWND holder) {
  site_.Attach(new BrowserSite(holder));

  HRESULT result = CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                                    reinterpret_cast<void**>(object_.GetAddressOf()));
  // Only the site exists at this point, and site_ releases it as the exception unwinds.
  if (FAILED(result)) Fail("创建", result);
  IOleClientSite* client = site_.Get();
  RECT place;
  GetClientRect(holder, &place);
  // The site goes in first because activation asks it for the window and the place. The chain
  // stops at the first failure and leaves that code in `result`.
  if (FAILED(result = object_->SetClientSite(client)) ||
      FAILED(result =
                 object_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, client, 0, holder, &place)) ||
      FAILED(result = object_->QueryInterface(IID_IWebBrowser2,
                                              reinterpret_cast<void**>(browser_.GetAddressOf())))) {
    // The destructor does not run when the constructor throws, so the control is closed and
    // detached here before the members release it.
    object_->Close(OLECLOSE_NOSAVE);
    object_->SetClientSite(nullptr);
    Fail("启用", result);
  }
}

WebBrowserHost::~WebBrowserHost() {
  // object_ needs no null test, since a constructor that could not create the control never leads
  // here.
  browser_.Reset();
  // Closing makes the control drop its pointers to the site and its window in the holder.
  object_->Close(OLECLOSE_NOSAVE);
  object_->SetClientSite(nullptr);
}

void WebBrowserHost::Navigate(const std::wstring& address) {
  // The automation call takes a BSTR rather than a plain wide string. It is an input argument, so
  // it remains ours to free afterwards.
  BSTR url = SysAllocString(address.c_str());
  // The optional arguments are left out: no flags, target frame, post data or headers.
  VARIANT none;
  VariantInit(&none);
  browser_->Navigate(url, &none, &none, &none, &none);
  SysFreeString(url);
}

}  // namespace telvane::win32
