// The eight panels of `StatusBar1`: fixed widths that the services set, the last one reaching
// to the end of the bar.
#pragma once

#include <QLabel>
#include <QStatusBar>
#include <array>

namespace trelvo2::app {

class StatusPanels {
 public:
  static constexpr int kCount = 8;

  explicit StatusPanels(QStatusBar* bar);

  QString text(int panel) const { return labels_[panel]->text(); }
  void setText(int panel, const QString& text) { labels_[panel]->setText(text); }
  int width(int panel) const { return labels_[panel]->width(); }
  void setWidth(int panel, int width);
  // The width of a text in the bar's own font.
  int textWidth(const QString& text) const;

 private:
  QStatusBar* bar_;
  std::array<QLabel*, kCount> labels_{};
};

}  // namespace trelvo2::app
