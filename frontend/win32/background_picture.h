#ifndef MOVARO_FRONTEND_WIN32_BACKGROUND_PICTURE_H_
#define MOVARO_FRONTEND_WIN32_BACKGROUND_PICTURE_H_

#include <ocidl.h>
#include <olectl.h>
#include <windows.h>
#include <wrl/client.h>

// The main window's background picture in the Win32 program, decoded from the program's
// resources.
namespace telvane::win32 {

// A picture decoded from a JPEG resource of the program file, drawn pixel for pixel.
class BackgroundPicture {
 public:
  // Decodes the RCDATA resource `id` of `module`; the picture is empty if that fails.
  BackgroundPicture(HINSTANCE module, int id);
  BackgroundPicture(const BackgroundPicture&) = delete;
  BackgroundPicture& operator=(const BackgroundPicture&) = delete;
  ~BackgroundPicture() = default;

  // Returns the picture's size in pixels, 0 × 0 when it is empty.
  SIZE size() const { return size_; }

  // Draws the picture unscaled with its top-left corner at (0, 0) of `dc`.
  void Draw(HDC dc) const;

 private:
  Microsoft::WRL::ComPtr<IPicture> picture_;
  HBITMAP bitmap_ = nullptr;
  SIZE size_ = {0, 0};
};

}  // namespace telvane::win32

#endif  // MOVARO_FRONTEND_WIN32_BACKGROUND_PICTURE_H_
