#include "frontend/qt/frame_caption_style.h"

#include <QStyleOption>

namespace telvane::qt {

// Without a base style, a proxy draws with the application's style of the moment.
FrameCaptionStyle::FrameCaptionStyle() : QProxyStyle(nullptr) {}

QRect FrameCaptionStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                        SubControl sub_control, const QWidget* widget) const {
  QRect rect = QProxyStyle::subControlRect(control, option, sub_control, widget);
  if (control != CC_GroupBox || sub_control != SC_GroupBoxLabel) return rect;
  // Only a caption that starts at the frame's edge moves; one that a style already places
  // further in, or centres, stays.
  const int inset = option->rect.left() + kCaptionInset - rect.left();
  if (inset > 0 && rect.right() + inset <= option->rect.right()) rect.translate(inset, 0);
  return rect;
}

}  // namespace telvane::qt
