// trelvo2-icons FOLDER: writes the program's icon as FOLDER/<N>x<N>/apps/trelvo2.png for the
// sizes of the desktop's icon theme, drawn by the same painter as the window's icon.
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>

#include "app/platform/tool_icons.h"

int main(int argc, char* argv[]) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    qCritical("usage: trelvo2-icons FOLDER");
    return 2;
  }
  for (int size : {48, 256}) {
    const QString folder =
        QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(size);
    if (!QDir().mkpath(folder) ||
        !trelvo2::app::programIconPixmap(size).save(folder + QStringLiteral("/trelvo2.png"))) {
      qCritical("cannot write the icon in %s", qPrintable(folder));
      return 1;
    }
  }
  return 0;
}
