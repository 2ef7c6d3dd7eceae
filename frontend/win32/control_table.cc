#include "frontend/win32/control_table.h"

namespace movaro::win32 {

int TwipsToPixels(int twips, int dpi) { return MulDiv(twips, dpi, 1440); }

int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}

RECT ControlRect(std::span<const ControlSpec> table, const ControlSpec& spec, int dpi) {
  int left = TwipsToPixels(spec.rect.left, dpi);
  int top = TwipsToPixels(spec.rect.top, dpi);
  // A control inside a frame is placed as the frame's own pixels plus its offset, the way a
  // container places its children, so that it keeps its place in the frame at any resolution.
  for (const ControlSpec& frame : table) {
    if (frame.id == spec.frame && spec.frame != 0) {
      left += TwipsToPixels(frame.rect.left, dpi);
      top += TwipsToPixels(frame.rect.top, dpi);
    }
  }
  return {left, top, left + TwipsToPixels(spec.rect.width, dpi),
          top + TwipsToPixels(spec.rect.height, dpi)};
}

ControlFonts::~ControlFonts() {
  for (const auto& [size, font] : fonts_) DeleteObject(font);
}

HFONT ControlFonts::Get(int centipoints) {
  auto [it, inserted] = fonts_.try_emplace(centipoints, nullptr);
  if (inserted) {
    // A negative height asks for the character height, which is what a point size means.
    it->second = CreateFontW(-MulDiv(centipoints, dpi_, 72 * 100), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                             FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                             DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"宋体");
  }
  return it->second;
}

bool CreateControls(HWND parent, std::span<const ControlSpec> table, int dpi, ControlFonts& fonts) {
  HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE));
  for (const ControlSpec& spec : table) {
    const RECT r = ControlRect(table, spec, dpi);
    HWND control = CreateWindowExW(
        spec.ex_style, spec.window_class, spec.text, WS_CHILD | WS_VISIBLE | spec.style, r.left,
        r.top, r.right - r.left, r.bottom - r.top, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(spec.id)), instance, nullptr);
    if (control == nullptr) return false;
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(fonts.Get(spec.font_centipoints)),
                 FALSE);
  }
  return true;
}

}  // namespace movaro::win32
