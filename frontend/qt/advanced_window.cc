#include "frontend/qt/advanced_window.h"

#include <QApplication>
#include <QWebEngineView>
#include <limits>

#include "frontend/core/advanced_query.h"
#include "frontend/qt/fonts.h"
#include "ui_advanced_window.h"

namespace telvane::qt {

AdvancedWindow::AdvancedWindow(core::LibraryBinding& library, const core::WebHosts& web_hosts,
                               QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ui_(std::make_unique<Ui::AdvancedWindow>()),
      library_(library),
      page_url_(QString::fromStdString(core::MapPageAddress(web_hosts))) {
  setFont(DefaultFont());
  ui_->setupUi(this);
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(size());
  // Line edits hold 32,767 characters unless told otherwise; the boxes set no limit.
  ui_->Text1->setMaxLength(std::numeric_limits<int>::max());
  ui_->Text2->setMaxLength(std::numeric_limits<int>::max());
  ui_->Text2->setText(QString::fromUtf8(core::kAnswerTemplate));
  ui_->Text1->setFocus();

  connect(ui_->Command1, &QPushButton::clicked, this, &AdvancedWindow::Query);
  connect(qApp, &QGuiApplication::focusWindowChanged, this, &AdvancedWindow::OnFocusWindowChanged);
}

AdvancedWindow::~AdvancedWindow() = default;

void AdvancedWindow::Query() {
  const QString result =
      QString::fromStdString(core::AdvancedQuery(library_, ui_->Text1->text().toStdString()));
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

}  // namespace telvane::qt
