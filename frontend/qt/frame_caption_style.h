#ifndef MOVARO_FRONTEND_QT_FRAME_CAPTION_STYLE_H_
#define MOVARO_FRONTEND_QT_FRAME_CAPTION_STYLE_H_

#include <QProxyStyle>

// The Qt program's style: the application's own, with frame captions set in as on Windows.
namespace telvane::qt {

// The application's style, except that a frame's caption starts kCaptionInset pixels in from
// the frame's left edge, as on Windows, instead of at the edge itself (Fusion's place). For a
// frame at a window's edge, the caption then keeps off the window's edge.
class FrameCaptionStyle : public QProxyStyle {
  Q_OBJECT

 public:
  // Pixels between a frame's left edge and its caption.
  static constexpr int kCaptionInset = 8;

  // Follows whatever style the application has, now and after a change.
  FrameCaptionStyle();

  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                       SubControl sub_control, const QWidget* widget) const override;
};

}  // namespace telvane::qt

#endif  // MOVARO_FRONTEND_QT_FRAME_CAPTION_STYLE_H_
