// The pictures of the tool-bar buttons (20 x 20) and the program's icon, drawn in one style:
// a sheet of text, with red marks for what a command deletes.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace trelvo2::app {

QIcon toolIcon(const QString& buttonName);
QIcon programIcon();
// The program's icon drawn at size x size pixels.
QPixmap programIconPixmap(int size);

}  // namespace trelvo2::app
