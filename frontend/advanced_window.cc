#include "frontend/advanced_window.h"

#include <QApplication>
#include <QWebEngineView>

#include "frontend/advanced_query.h"
#include "ui_advanced_window.h"

namespace movaro::telvane {

AdvancedWindow::AdvancedWindow(LibraryBinding& library, const QString& site_host, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ui_(std::make_unique<Ui::AdvancedWindow>()),
      library_(library),
      page_url_(QStringLiteral("http://") + site_host + QStringLiteral("/map/zl_ditu.htm")) {
  ui_->setupUi(this);
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(size());
  ui_->Text1->setFocus();

  connect(ui_->Command1, &QPushButton::clicked, this, &AdvancedWindow::Query);
  connect(qApp, &QGuiApplication::focusWindowChanged, this, &AdvancedWindow::OnFocusWindowChanged);
}

AdvancedWindow::~AdvancedWindow() = default;

void AdvancedWindow::Query() {
  const QString result = AdvancedQuery(library_, ui_->Text1->text());
  ui_->Text2->setText(result);
  // The box shows the start of a long result, and the whole of it on hovering.
  ui_->Text2->setCursorPosition(0);
  ui_->Text2->setToolTip(result);
}

void AdvancedWindow::OnFocusWindowChanged(QWindow* window) {
  // Null while another program has the focus; the program's last active window stays as it was.
  if (window == nullptr) return;
  // Popups and menus do not change the active window, so they do not count as a move.
  QWidget* active = QApplication::activeWindow();
  if (active == nullptr) return;
  const bool mine = active == this;
  if (mine && !last_active_) ui_->WebBrowser1->load(page_url_);
  last_active_ = mine;
}

}  // namespace movaro::telvane
