#ifndef MOVARO_FRONTEND_QT_CLICKABLE_LABEL_H_
#define MOVARO_FRONTEND_QT_CLICKABLE_LABEL_H_

#include <QLabel>

// A label that the forms use as a link: it says when it was clicked.
namespace telvane::qt {

// A label that reports a click: the left button pressed and released over it.
class ClickableLabel : public QLabel {
  Q_OBJECT

 public:
  // Makes an empty label inside `parent`.
  explicit ClickableLabel(QWidget* parent = nullptr);

 signals:
  // Emitted when the label has been clicked.
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool pressed_ = false;
};

}  // namespace telvane::qt

#endif  // MOVARO_FRONTEND_QT_CLICKABLE_LABEL_H_
