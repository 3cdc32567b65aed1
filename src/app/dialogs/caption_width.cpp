#include "app/dialogs/caption_width.h"

#include <QFontDatabase>
#include <QFontMetrics>

namespace trelvo2::app {
namespace {

constexpr int kTitleBarRoom = 120;  // an icon and three buttons

}  // namespace

int captionWidth(const QString& caption) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  font.setBold(true);
  return QFontMetrics(font).horizontalAdvance(caption) + kTitleBarRoom;
}

}  // namespace trelvo2::app
