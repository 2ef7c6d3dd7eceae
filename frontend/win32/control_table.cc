#include "frontend/win32/control_table.h"

namespace telvane::win32 {

int TwipsToPixels(int twips, int dpi) { return MulDiv(twips, dpi, 1440); }

int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}

RECT ControlRect(std::span<const ControlRow> table, const ControlRow& row, int dpi) {
  int left = TwipsToPixels(row.rect.left, dpi);
  int top = TwipsToPixels(row.rect.top, dpi);
  // A control inside a frame is placed as the frame's own pixels plus its offset, the way a
  // container places its children, so that it keeps its place in the frame at any resolution.
  for (const ControlRow& frame : table) {
    if (frame.id == row.frame && row.frame != 0) {
      left += TwipsToPixels(frame.rect.left, dpi);
      top += TwipsToPixels(frame.rect.top, dpi);
    }
  }
  return {left, top, left + TwipsToPixels(row.rect.width, dpi),
          top + TwipsToPixels(row.rect.height, dpi)};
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

bool CreateControls(HWND parent, std::span<const ControlRow> table, int dpi, ControlFonts& fonts) {
  HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE));
  for (const ControlRow& row : table) {
    const RECT r = ControlRect(table, row, dpi);
    HWND control =
        CreateWindowExW(row.ex_style, row.window_class, row.text, WS_CHILD | WS_VISIBLE | row.style,
                        r.left, r.top, r.right - r.left, r.bottom - r.top, parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(row.id)), instance, nullptr);
    if (control == nullptr) return false;
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(fonts.Get(row.font_centipoints)),
                 FALSE);
  }
  return true;
}

}  // namespace telvane::win32
