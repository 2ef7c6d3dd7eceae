#include "frontend/qt/main_window.h"

#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <limits>
#include <string>

#include "frontend/core/query.h"
#include "frontend/qt/advanced_window.h"
#include "frontend/qt/fonts.h"
#include "frontend/qt/frame_caption_style.h"
#include "ui_main_window.h"

namespace telvane::qt {
namespace {

// Returns `window` moved the least that puts all of it inside `area`; a window larger than
// the area keeps its top-left corner inside.
QRect KeptInside(QRect window, const QRect& area) {
  if (window.right() > area.right()) window.moveRight(area.right());
  if (window.bottom() > area.bottom()) window.moveBottom(area.bottom());
  if (window.left() < area.left()) window.moveLeft(area.left());
  if (window.top() < area.top()) window.moveTop(area.top());
  return window;
}

}  // namespace

MainWindow::MainWindow(core::LibraryBinding& library, core::WebHosts web_hosts, UrlOpener open_url,
                       QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      ui_(std::make_unique<Ui::MainWindow>()),
      library_(library),
      web_hosts_(std::move(web_hosts)),
      open_url_(std::move(open_url)),
      background_(QStringLiteral(":/telvane/background.jpg")) {
  // Set on the window, the font outweighs the sizes that a desktop theme gives labels and
  // buttons, for which the form has no room.
  setFont(DefaultFont());
  ui_->setupUi(this);
  // Frame1 starts at the window's left edge; its caption does not.
  auto* caption_style = new FrameCaptionStyle;
  caption_style->setParent(this);
  ui_->Frame1->setStyle(caption_style);
  ui_->Text1->setFont(SongtiFont(14.25));
  ui_->Text2->setFont(SongtiFont(15));
  // A line edit holds 32,767 characters unless told otherwise; the box sets no limit.
  ui_->Text1->setMaxLength(std::numeric_limits<int>::max());
  ui_->Text2->setPlainText(QString::fromStdString(core::ShopNotice(web_hosts_)));
  ui_->Text1->setFocus();

  connect(ui_->Command1, &QPushButton::clicked, this, &MainWindow::Query);
  connect(ui_->Command2, &QPushButton::clicked, this, &MainWindow::OpenShop);
  connect(ui_->Label2, &ClickableLabel::clicked, this, &MainWindow::ShowAdvancedWindow);
}

MainWindow::~MainWindow() { delete advanced_window_.data(); }

AdvancedWindow* MainWindow::advanced_window() const { return advanced_window_; }

void MainWindow::Load() { core::QueryAnswer(library_, core::kStartupNumber); }

void MainWindow::paintEvent(QPaintEvent*) {
  // Unscaled from the top-left corner: it shows around the controls when the window grows.
  QPainter(this).drawPixmap(0, 0, background_);
}

void MainWindow::Query() {
  const std::string answer = core::QueryAnswer(library_, ui_->Text1->text().toStdString());
  ui_->Text2->setPlainText(QString::fromStdString(answer));
}

void MainWindow::OpenShop() {
  const QString address = QString::fromStdString(core::ShopAddress(web_hosts_));
  if (open_url_(QUrl(address))) return;
  // Not modal to the whole program: the windows stay usable while the box is open.
  auto* box = new QMessageBox(
      QMessageBox::Warning, QStringLiteral("Telvane"),
      QStringLiteral("无法打开网页浏览器。\n\n请在浏览器中打开购物网的网址：") + address,
      QMessageBox::Ok, this);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

void MainWindow::ShowAdvancedWindow() {
  if (advanced_window_ == nullptr) {
    // No owner: the two windows are independent, and closing this one leaves that one open.
    advanced_window_ = new AdvancedWindow(library_, web_hosts_);
    const QRect area = screen()->availableGeometry();
    // Centred over this window, as far as the screen allows. Its frame is not known before
    // it is shown; this window's frame stands in for it.
    const QMargins frame(geometry().left() - frameGeometry().left(),
                         geometry().top() - frameGeometry().top(),
                         frameGeometry().right() - geometry().right(),
                         frameGeometry().bottom() - geometry().bottom());
    QRect wanted = QRect(QPoint(), advanced_window_->size()).marginsAdded(frame);
    wanted.moveCenter(isVisible() ? frameGeometry().center() : area.center());
    advanced_window_->move(KeptInside(wanted, area).topLeft());
  }
  advanced_window_->show();
  advanced_window_->raise();
  advanced_window_->activateWindow();
}

}  // namespace telvane::qt
