// The open dialog of Open and its extended forms: a folder's entries listed from the file
// system's own bytes, so that a file whose name is Shift_JIS shows decoded and opens as itself.
// Qt's file dialog never lists such a name.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "app/dialogs/prompts.h"
#include "app/platform/folder_listing.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace trelvo2::app {

class OpenFileDialog : public QDialog {
  Q_OBJECT

 public:
  explicit OpenFileDialog(const FileDialogRequest& request, QWidget* parent = nullptr);

  // The chosen file's path as its bytes, once the dialog is accepted.
  const std::string& chosenPath() const { return chosen_; }

  // A typed name that names a folder opens it; one that names no file keeps the dialog open.
  void accept() override;

 private:
  // Lists folder (its bytes) and selects the entry whose name is select, if any.
  void showFolder(const std::string& folder, const std::string& select = std::string());
  void relist();
  void upFolder();
  void entryActivated(QListWidgetItem* item);
  // What the typed name refers to: the selected entry when it shows so, else the name found as
  // the folder's entries are shown.
  std::string pathOfTyped(const QString& typed) const;

  FileDialogRequest request_;
  std::string folder_;
  std::vector<FolderEntry> entries_;  // as listed, row by row
  std::string chosen_;
  QLineEdit* folderField_ = nullptr;
  QListWidget* list_ = nullptr;
  QLineEdit* nameField_ = nullptr;
  QComboBox* types_ = nullptr;
};

}  // namespace trelvo2::app
