#include "app/window/status_panels.h"

#include <QFontMetrics>

namespace trelvo2::app {
namespace {

constexpr std::array<int, StatusPanels::kCount - 1> kDesignWidths = {80, 80, 50, 80, 80, 80, 50};
constexpr int kBarHeight = 19;

}  // namespace

StatusPanels::StatusPanels(QStatusBar* bar) : bar_(bar) {
  bar_->setObjectName(QStringLiteral("StatusBar1"));
  bar_->setFixedHeight(kBarHeight);
  bar_->setSizeGripEnabled(false);
  bar_->setContentsMargins(0, 0, 0, 0);
  bar_->setStyleSheet(QStringLiteral("QStatusBar::item { border: none; }"));
  for (int i = 0; i < kCount; ++i) {
    auto* label = new QLabel(bar_);
    label->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setMargin(0);
    label->setIndent(0);
    label->setTextFormat(Qt::PlainText);
    // The bar leaves a panel less than a line of its font: kept on the bottom, the descenders
    // ("_" in "S_JIS") stay in sight and only the empty top of the line is cut.
    label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    labels_[i] = label;
    const bool last = i == kCount - 1;
    if (last) {
      label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);  // a long hint is cut
    } else {
      label->setFixedWidth(kDesignWidths[i]);
    }
    bar_->addWidget(label, last ? 1 : 0);
  }
}

void StatusPanels::setWidth(int panel, int width) {
  labels_[panel]->setFixedWidth(width);
}

int StatusPanels::textWidth(const QString& text) const {
  return QFontMetrics(bar_->font()).horizontalAdvance(text);
}

}  // namespace trelvo2::app
