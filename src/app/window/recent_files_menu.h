// The File menu's "最近使ったファイル(&F)": the files last opened or saved, filled each time the
// submenu opens, and kept in the settings file.
#pragma once

#include <QObject>
#include <functional>
#include <string>

#include "core/recent_files.h"

class QMenu;

namespace trelvo2::app {

class RecentFilesMenu : public QObject {
  Q_OBJECT

 public:
  // open runs with the chosen file's path, as its bytes.
  RecentFilesMenu(QMenu* menu, std::function<void(const std::string&)> open);

  RecentFiles& files() { return files_; }

 private:
  void fill();

  QMenu* menu_;
  std::function<void(const std::string&)> open_;
  RecentFiles files_;
};

}  // namespace trelvo2::app
