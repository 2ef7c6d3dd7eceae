/*
 * Runs the main window: the query button sends the text of Text1 through QueryAnswer into Text2,
 * the shop button hands an http address to the injected opener, and a click on Label2 opens a
 * second window on the same library binding. Load makes one query and drops the answer, so a
 * library that cannot be bound shows up there as an exception.
 */
#include "frontend/main_window.h"

#include <QPainter>
#include <QScreen>

#include "frontend/advanced_window.h"
#include "frontend/fonts.h"
#include "frontend/query.h"
#include "ui_main_window.h"

namespace movaro::telvane {
namespace {

// The number that the start-up call asks about.
constexpr char16_t kStartupNumber[] = u"139393905878";

}  // namespace

MainWindow::MainWindow(LibraryBinding& library, Settings settings, UrlOpener open_url,
                       QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      ui_(std::make_unique<Ui::MainWindow>()),
      library_(library),
      settings_(std::move(settings)),
      open_url_(std::move(open_url)),
      background_(QStringLiteral(":/telvane/background.jpg")) {
  // Creates the child widgets, so it must come before every other use of ui_.
  ui_->setupUi(this);
  ui_->Text1->setFont(SongtiFont(14.25));
  ui_->Text2->setFont(SongtiFont(15));
  ui_->Text2->setPlainText(QStringLiteral("Quvora购物网\r\n网址：") + settings_.shop_host +
                           QStringLiteral("\r\n"));
  ui_->Text1->setFocus();

  connect(ui_->Command1, &QPushButton::clicked, this, &MainWindow::Query);
  connect(ui_->Command2, &QPushButton::clicked, this, &MainWindow::OpenShop);
  connect(ui_->Label2, &ClickableLabel::clicked, this, &MainWindow::ShowAdvancedWindow);
}

// The advanced window has no parent, so Qt does not delete it along with this one. The pointer is
// null when that window is closed already, and deleting null does nothing.
MainWindow::~MainWindow() { delete advanced_window_.data(); }

AdvancedWindow* MainWindow::advanced_window() const { return advanced_window_; }

void MainWindow::Load() { QueryAnswer(library_, QString::fromUtf16(kStartupNumber)); }

void MainWindow::paintEvent(QPaintEvent*) {
  // Unscaled from the top-left corner: it shows around the controls when the window grows.
  QPainter(this).drawPixmap(0, 0, background_);
}

void MainWindow::Query() { ui_->Text2->setPlainText(QueryAnswer(library_, ui_->Text1->text())); }

void MainWindow::OpenShop() { open_url_(QUrl(QStringLiteral("http://") + settings_.shop_host)); }

void MainWindow::ShowAdvancedWindow() {
  if (advanced_window_ == nullptr) {
    // No owner: the two windows are independent, and closing this one leaves that one open.
    advanced_window_ = new AdvancedWindow(library_, settings_.site_host);
    const QRect area = isVisible() ? frameGeometry() : screen()->availableGeometry();
    // rect() starts at (0, 0), so its centre is about half the size: for a 400 by 300 window and
    // an area centred on (960, 540), the top-left corner goes to (761, 391).
    advanced_window_->move(area.center() - advanced_window_->rect().center());
  }
  // Runs for a new window and for one already open, which may be hidden behind others.
  advanced_window_->show();
  advanced_window_->raise();
  advanced_window_->activateWindow();
}

}  // namespace movaro::telvane
