#ifndef MOVARO_FRONTEND_WIN32_CONTROL_TABLE_H_
#define MOVARO_FRONTEND_WIN32_CONTROL_TABLE_H_

#include <windows.h>

#include <map>
#include <span>

// A window's controls as one table in the units of the design (twips, points), turned into
// child windows at the screen's resolution.
namespace telvane::win32 {

// A rectangle in twips (1/1440 inch).
struct TwipsRect {
  int left;
  int top;
  int width;
  int height;
};

// One control of a window's table.
struct ControlRow {
  // Child window id, unique in its window; never IDOK or IDCANCEL, which the dialog keys send.
  int id;
  const wchar_t* window_class;
  const wchar_t* text;
  DWORD style;
  DWORD ex_style;
  // Id of the frame that the control sits in, 0 for the window itself. The control is a
  // sibling of its frame, placed relative to it, so that its notifications reach the window.
  int frame;
  TwipsRect rect;
  // Size of its 宋体 font in hundredths of a point.
  int font_centipoints;
};

// Size of the windows' default font, 9 pt, in hundredths of a point.
inline constexpr int kDefaultFontCentipoints = 900;

// Returns `twips` in pixels at `dpi` pixels per inch: exactly a fifteenth at 96 dpi.
int TwipsToPixels(int twips, int dpi);

// Returns the screen's pixels per inch, vertically, as the design's conversions use it.
int ScreenDpi();

// Returns where the control of `row` lies in its window's client area, in pixels at `dpi`.
RECT ControlRect(std::span<const ControlRow> table, const ControlRow& row, int dpi);

// The 宋体 fonts (GB2312 character set) that a window's controls use, one per size, deleted
// with the object.
class ControlFonts {
 public:
  explicit ControlFonts(int dpi) : dpi_(dpi) {}
  ControlFonts(const ControlFonts&) = delete;
  ControlFonts& operator=(const ControlFonts&) = delete;
  ~ControlFonts();

  // Returns the font of `centipoints`, made on first use; it lives as long as this object.
  HFONT Get(int centipoints);

 private:
  int dpi_;
  std::map<int, HFONT> fonts_;
};

// Creates the controls of `table` as children of `parent`, in table order, which is the Tab
// order; each gets its font from `fonts`. Returns false if any control cannot be created.
bool CreateControls(HWND parent, std::span<const ControlRow> table, int dpi, ControlFonts& fonts);

}  // namespace telvane::win32

#endif  // MOVARO_FRONTEND_WIN32_CONTROL_TABLE_H_
