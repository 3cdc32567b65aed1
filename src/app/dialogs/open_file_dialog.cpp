/*
 * Runs a file-open dialog that keeps paths as byte strings and turns them into text only for
 * display. showFolder records folder_ and calls relist, which fills entries_ through listFolder
 * with the selected type's patterns and tags each row with its index into entries_. accept
 * resolves the typed name with pathOfTyped, opens a typed folder instead of closing, and closes
 * only when a file exists, leaving its bytes in chosen_. entries_ and the list rows must stay in
 * step, so every refill goes through relist.
 */
#include "app/dialogs/open_file_dialog.h"

#include <sys/stat.h>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/platform/local_path.h"

namespace trelvo2::app {
namespace {

// An index is kept rather than the name because the row text is the decoded form, which need not
// map back to the entry's bytes.
constexpr int kEntryRole = Qt::UserRole;  // the row's index into the listed entries

// stat follows links, so a link to a folder counts as a folder; a path stat cannot reach is
// neither folder nor file, and isFile takes anything else that exists, not only regular files.
bool isFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

// A folder's bytes without a closing "/", but the root.
std::string folderOf(const QString& shown) {
  // Empty text means the current working folder. Example: "/home/a//" becomes "/home/a", while "/"
  // stays because the loop keeps at least one byte.
  std::string folder = localPath(shown.isEmpty() ? QDir::currentPath() : shown);
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

}  // namespace

OpenFileDialog::OpenFileDialog(const FileDialogRequest& request, QWidget* parent)
    : QDialog(parent), request_(request) {
  setWindowTitle(request.title.isEmpty() ? QStringLiteral("開く") : request.title);
  resize(560, 380);
  auto* layout = new QVBoxLayout(this);

  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("ファイルの場所:"), this));
  folderField_ = new QLineEdit(this);
  folderField_->setObjectName(QStringLiteral("folder"));
  top->addWidget(folderField_, 1);
  auto* up = new QToolButton(this);
  up->setObjectName(QStringLiteral("up"));
  up->setIcon(style()->standardIcon(QStyle::SP_FileDialogToParent));
  up->setToolTip(QStringLiteral("一つ上のフォルダー"));
  top->addWidget(up);
  layout->addLayout(top);

  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("entries"));
  layout->addWidget(list_, 1);

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("ファイル名:"), this), 0, 0);
  nameField_ = new QLineEdit(this);
  nameField_->setObjectName(QStringLiteral("name"));
  grid->addWidget(nameField_, 0, 1);
  auto* open = new QPushButton(QStringLiteral("開く(&O)"), this);
  grid->addWidget(open, 0, 2);
  grid->addWidget(new QLabel(QStringLiteral("ファイルの種類:"), this), 1, 0);
  types_ = new QComboBox(this);
  types_->setObjectName(QStringLiteral("types"));
  for (const FileType& type : request.types) types_->addItem(type.label);
  grid->addWidget(types_, 1, 1);
  auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);
  grid->addWidget(cancel, 1, 2);
  layout->addLayout(grid);

  // Enter opens from the name field only: in the folder field it goes to the typed folder.
  for (QPushButton* button : {open, cancel}) button->setAutoDefault(false);
  connect(nameField_, &QLineEdit::returnPressed, this, &OpenFileDialog::accept);
  connect(open, &QPushButton::clicked, this, &OpenFileDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &OpenFileDialog::reject);
  connect(up, &QToolButton::clicked, this, &OpenFileDialog::upFolder);
  // A typed path that is no folder re-shows the current one, which also puts its path back in the
  // field.
  connect(folderField_, &QLineEdit::returnPressed, this, [this] {
    const std::string typed = folderOf(folderField_->text());
    showFolder(isFolder(typed) ? typed : folder_);
  });
  connect(types_, &QComboBox::currentIndexChanged, this, [this] { relist(); });
  connect(list_, &QListWidget::itemActivated, this, &OpenFileDialog::entryActivated);
  connect(list_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
    // Folder rows leave the name field alone; the null check covers the list having no current
    // item, as after it is cleared.
    if (item && !entries_[item->data(kEntryRole).toUInt()].folder) {
      nameField_->setText(item->text());
    }
  });

  // An absolute name opens its own folder with its last component selected; otherwise
  // request.folder is used and nothing is selected. Example: "/home/a/b.txt" shows "/home/a" and
  // selects "b.txt".
  const QFileInfo start(request.name);
  const bool fullName = !request.name.isEmpty() && start.isAbsolute();
  const std::string startPath = fullName ? localPath(request.name) : std::string();
  const std::size_t slash = startPath.rfind('/');
  showFolder(fullName ? folderOf(start.absolutePath()) : folderOf(request.folder),
             slash == std::string::npos ? std::string() : startPath.substr(slash + 1));
  // A relative name is still put in the field, by its last component only, though its folder part
  // is not followed.
  if (!request.name.isEmpty()) nameField_->setText(start.fileName());
  nameField_->setFocus();
}

// Selection compares the entry's bytes, not its shown text, and setting the current row also fills
// the name field through the currentItemChanged handler.
void OpenFileDialog::showFolder(const std::string& folder, const std::string& select) {
  folder_ = folder;
  folderField_->setText(fromLocalPath(folder_));
  relist();
  for (int row = 0; row < list_->count(); ++row) {
    if (entries_[row].name == select) list_->setCurrentRow(row);
  }
}

void OpenFileDialog::relist() {
  const int type = types_->currentIndex();
  // With no file types the combo has no current index, and every entry is listed through "*".
  entries_ = listFolder(folder_, type < 0 ? QStringLiteral("*") : request_.types[type].patterns);
  list_->clear();
  const QIcon folderIcon = style()->standardIcon(QStyle::SP_DirIcon);
  const QIcon fileIcon = style()->standardIcon(QStyle::SP_FileIcon);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    auto* item =
        new QListWidgetItem(entries_[i].folder ? folderIcon : fileIcon, entries_[i].shown, list_);
    item->setData(kEntryRole, static_cast<uint>(i));
  }
}

void OpenFileDialog::upFolder() {
  if (folder_ == "/") return;
  // Example: "/home/a" goes to "/home" with "a" selected; "/home" has its slash at 0 and goes to
  // "/" with "home" selected.
  const std::size_t slash = folder_.rfind('/');
  if (slash == std::string::npos) return;
  const std::string left = folder_.substr(slash + 1);
  showFolder(slash == 0 ? std::string("/") : folder_.substr(0, slash), left);
}

// A file row's text is put in the name field before accept, so pathOfTyped finds it as the current
// item and uses its bytes.
void OpenFileDialog::entryActivated(QListWidgetItem* item) {
  const FolderEntry& entry = entries_[item->data(kEntryRole).toUInt()];
  if (entry.folder) {
    showFolder(joinPath(folder_, entry.name));
    return;
  }
  nameField_->setText(entry.shown);
  accept();
}

std::string OpenFileDialog::pathOfTyped(const QString& typed) const {
  // Only text equal to the current row's text takes that row's exact bytes; an absolute name is
  // converted directly, any other is appended in text form to the folder's path.
  if (const QListWidgetItem* item = list_->currentItem(); item && item->text() == typed) {
    return joinPath(folder_, entries_[item->data(kEntryRole).toUInt()].name);
  }
  if (QFileInfo(typed).isAbsolute()) return localPath(typed);
  return localPath(fromLocalPath(joinPath(folder_, std::string())) + typed);
}

void OpenFileDialog::accept() {
  const QString typed = nameField_->text();
  if (typed.isEmpty()) return;
  std::string path = pathOfTyped(typed);
  // A typed folder is opened in place with trailing slashes cut as folderOf does, and the name is
  // cleared.
  if (isFolder(path)) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    showFolder(path);
    nameField_->clear();
    return;
  }
  // A name typed without a suffix also finds its file with the default one.
  if (!isFile(path) && !QFileInfo(typed).fileName().contains(u'.') &&
      !request_.defaultSuffix.isEmpty()) {
    // Example: "memo" that names no file is retried as "memo.txt"; a name with a dot in its last
    // component is never retried.
    path = pathOfTyped(typed + u'.' + request_.defaultSuffix);
  }
  if (!isFile(path)) {
    QMessageBox::warning(this, windowTitle(),
                         typed + QStringLiteral("\nファイルが見つかりません。\n"
                                                "ファイル名を確かめてください。"));
    return;
  }
  // chosen_ is set only here, before closing, so chosenPath stays empty after a rejected dialog.
  chosen_ = path;
  QDialog::accept();
}

}  // namespace trelvo2::app
