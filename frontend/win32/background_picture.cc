#include "frontend/win32/background_picture.h"

#include <cstring>

namespace telvane::win32 {

BackgroundPicture::BackgroundPicture(HINSTANCE module, int id) {
  HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(id), RT_RCDATA);
  if (resource == nullptr) return;
  const DWORD bytes = SizeofResource(module, resource);
  const void* data = LockResource(LoadResource(module, resource));
  if (data == nullptr || bytes == 0) return;

  // OleLoadPicture reads from a stream; the stream owns a movable copy of the bytes and frees
  // it when released.
  HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (copy == nullptr) return;
  std::memcpy(GlobalLock(copy), data, bytes);
  GlobalUnlock(copy);
  Microsoft::WRL::ComPtr<IStream> stream;
  if (FAILED(CreateStreamOnHGlobal(copy, TRUE, &stream))) {
    GlobalFree(copy);
    return;
  }
  if (FAILED(OleLoadPicture(stream.Get(), static_cast<LONG>(bytes), FALSE, IID_IPicture,
                            reinterpret_cast<void**>(picture_.GetAddressOf())))) {
    return;
  }
  // A JPEG decodes to a bitmap, which the picture owns; blitting it keeps every pixel where
  // the file has it, with no rescaling through the picture's HIMETRIC size.
  OLE_HANDLE handle = 0;
  short type = PICTYPE_UNINITIALIZED;
  BITMAP info;
  if (FAILED(picture_->get_Type(&type)) || type != PICTYPE_BITMAP ||
      FAILED(picture_->get_Handle(&handle)) ||
      GetObjectW(reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(handle)), sizeof info, &info) ==
          0) {
    picture_.Reset();
    return;
  }
  bitmap_ = reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(handle));
  size_ = {info.bmWidth, info.bmHeight};
}

void BackgroundPicture::Draw(HDC dc) const {
  if (bitmap_ == nullptr) return;
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ previous = SelectObject(memory, bitmap_);
  BitBlt(dc, 0, 0, size_.cx, size_.cy, memory, 0, 0, SRCCOPY);
  SelectObject(memory, previous);
  DeleteDC(memory);
}

}  // namespace telvane::win32
