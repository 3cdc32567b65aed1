// The list dialog `TForm31`.
#include "app/dialogs/phrase_list_dialog.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QToolButton>
#include <exception>
#include <string>
#include <vector>

#include "app/dialogs/sjis_fields.h"
#include "app/platform/fonts.h"
#include "app/platform/sjis_qstring.h"
#include "core/file_io.h"
#include "core/ini_file.h"
#include "core/line_list.h"

namespace trelvo2::app {
namespace {

// The dialog keeps this fixed size; every control is placed at fixed pixel positions inside it.
constexpr QSize kClientSize(429, 334);
constexpr int kFontPixels = 12;
constexpr int kBytesRole = Qt::UserRole;  // an item's exact bytes; its text only shows them
// Section that holds the two file dialogs' starting folders, under the keys "Open31" and "Save31".
constexpr const char* kSection = "RenzokuDelete";

// Converts a path to the 8-bit bytes the file system uses for it, for the ini and file calls that
// take std::string.
std::string localPath(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

// The file dialogs open over the list dialog, which stays on top of the main window.
FileDialogRequest listFileRequest(QWidget* over, const QString& title,
                                  const TForm31::FileDialogState& state) {
  // Each call builds a fresh request from the kept state, so the last folder and file name are
  // offered again.
  FileDialogRequest request;
  request.over = over;
  request.title = title;
  request.folder = state.InitialDir;
  request.name = state.FileName;
  request.types = {{QStringLiteral("テキスト"), QStringLiteral("*.txt")},
                   {QStringLiteral("すべて"), QStringLiteral("*")}};
  request.defaultSuffix = QStringLiteral("txt");
  return request;
}

QPushButton* button(QWidget* parent, const QString& caption, const QRect& place) {
  auto* b = new QPushButton(caption, parent);
  b->setGeometry(place);
  return b;
}

// Speed buttons take no focus; the flat ones show an arrow beside their caption.
QToolButton* speedButton(QWidget* parent, const QString& caption, const QRect& place,
                         Qt::ArrowType arrow = Qt::NoArrow) {
  auto* b = new QToolButton(parent);
  b->setText(caption);
  b->setGeometry(place);
  b->setFocusPolicy(Qt::NoFocus);
  if (arrow != Qt::NoArrow) {
    b->setArrowType(arrow);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
  }
  return b;
}

}  // namespace

// Controls must exist before FormCreate fills the list; the starting text is set last and is not
// touched by loading, since list signals are blocked while items are added.
TForm31::TForm31(Prompts& prompts, const ListDialogRequest& request, QWidget* parent)
    : QDialog(parent),
      prompts_(prompts),
      settingsFile_(request.settingsFile),
      reportError_(request.reportError) {
  setWindowTitle(request.caption);
  // The dialog stays on top of other windows, and setFixedSize pins its client size so it cannot
  // be resized.
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint |
                 Qt::WindowStaysOnTopHint);
  setFixedSize(kClientSize);
  setFont(substitutedFont(kPGothic, kFontPixels));
  buildControls();
  FormCreate();
  setSjisText(Edit1, request.edit);
}

void TForm31::buildControls() {
  Edit1 = new QLineEdit(this);
  makeSjisEdit(Edit1);
  Edit1->setGeometry(8, 24, 409, 20);
  Label1 = new QLabel(QStringLiteral("削除文字列(&C)"), this);
  Label1->move(8, 8);
  Label1->setBuddy(Edit1);

  ListBox1 = new QListWidget(this);
  ListBox1->setGeometry(8, 72, 201, 249);
  ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
  ListBox1->setUniformItemSizes(true);
  Label2 = new QLabel(QStringLiteral("削除文字列リスト(&I)"), this);
  Label2->move(8, 56);
  Label2->setBuddy(ListBox1);
  // The edit and the list use a fixed-width font; the other controls keep the proportional one set
  // on the dialog.
  const QFont fixed = substitutedFont(kGothic, kFontPixels);
  Edit1->setFont(fixed);
  ListBox1->setFont(fixed);

  Button1 = button(this, QStringLiteral("リストに追加(&A)"), {216, 72, 105, 25});
  BitBtn3 = button(this, QStringLiteral("リストから削除(&D)"), {216, 104, 105, 25});
  BitBtn1 = button(this, QStringLiteral("実行"), {328, 240, 89, 41});
  BitBtn2 = button(this, QStringLiteral("キャンセル"), {328, 288, 89, 25});
  BitBtn4 = button(this, QStringLiteral("読み込み(&L)"), {216, 264, 75, 25});
  BitBtn5 = button(this, QStringLiteral("保存(&S)"), {216, 296, 75, 25});
  // OK is the default button, so Enter in the edit runs the command.
  BitBtn1->setDefault(true);
  SpeedButton4 = speedButton(this, QStringLiteral("全削除"), {216, 136, 105, 22});
  SpeedButton1 = speedButton(this, QStringLiteral("上へ"), {216, 176, 65, 22}, Qt::UpArrow);
  SpeedButton2 = speedButton(this, QStringLiteral("下へ"), {216, 200, 65, 22}, Qt::DownArrow);
  SpeedButton3 = speedButton(this, QStringLiteral("文字列クリア"), {336, 56, 81, 22});

  // Speed buttons take no focus, so only these eight are chained; Tab from the edit goes to the
  // list.
  QWidget* order[] = {Edit1, ListBox1, Button1, BitBtn3, BitBtn1, BitBtn2, BitBtn4, BitBtn5};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  connect(Button1, &QPushButton::clicked, this, &TForm31::Button1Click);
  connect(BitBtn3, &QPushButton::clicked, this, &TForm31::BitBtn3Click);
  // The history is saved before accept, and accept follows even when saving failed.
  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    BitBtn1Click();
    accept();
  });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn4, &QPushButton::clicked, this, &TForm31::BitBtn4Click);
  connect(BitBtn5, &QPushButton::clicked, this, &TForm31::BitBtn5Click);
  connect(SpeedButton1, &QToolButton::clicked, this, &TForm31::SpeedButton1Click);
  connect(SpeedButton2, &QToolButton::clicked, this, &TForm31::SpeedButton2Click);
  connect(SpeedButton3, &QToolButton::clicked, this, &TForm31::SpeedButton3Click);
  connect(SpeedButton4, &QToolButton::clicked, this, &TForm31::SpeedButton4Click);
  // The user's choice of an item, by mouse or keys, and a click on the chosen one.
  connect(ListBox1, &QListWidget::itemSelectionChanged, this, &TForm31::ListBox1Click);
  connect(ListBox1, &QListWidget::itemClicked, this, &TForm31::ListBox1Click);
}

// Each showing centres the dialog on the primary screen and puts the cursor in the edit.
void TForm31::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->geometry().center() - rect().center());
  }
  Edit1->setFocus();
}

void TForm31::FormCreate() {
  const IniFile ini = IniFile::load(localPath(settingsFile_));
  // The program folder is the default in Shift_JIS bytes, the same form in which the stored
  // folders are read and written.
  const std::string programDir = toSjis(QCoreApplication::applicationDirPath());
  OpenDialog31.InitialDir = fromSjis(ini.readString(kSection, "Open31", programDir));
  SaveDialog31.InitialDir = fromSjis(ini.readString(kSection, "Save31", programDir));
  QList<QByteArray> history;
  for (const std::string& item : ini.readHistory(kRenzokuDeleteList)) {
    history << QByteArray::fromStdString(item);
  }
  setItems(history);
}

// The role's bytes are returned, not the shown text, so phrases go back out byte for byte.
QList<QByteArray> TForm31::items() const {
  QList<QByteArray> result;
  for (int i = 0; i < ListBox1->count(); ++i) {
    result << ListBox1->item(i)->data(kBytesRole).toByteArray();
  }
  return result;
}

int TForm31::selectedRow() const {
  const QList<QListWidgetItem*> selected = ListBox1->selectedItems();
  // Single selection means the first selected item is the only one.
  return selected.isEmpty() ? -1 : ListBox1->row(selected.constFirst());
}

// The list reports only the user's own choices; the changes made here stay quiet.
void TForm31::addItem(const QByteArray& bytes) {
  const QSignalBlocker quiet(ListBox1);
  auto* item = new QListWidgetItem(fromSjis(bytes.toStdString()), ListBox1);
  item->setData(kBytesRole, bytes);  // rows take the height of the list's font
}

void TForm31::setItems(const QList<QByteArray>& items) {
  // Clearing first makes a load replace the list rather than add to it; the stored history at
  // start does the same.
  SpeedButton4Click();
  for (const QByteArray& bytes : items) addItem(bytes);
}

void TForm31::selectRow(int row) {
  const QSignalBlocker quiet(ListBox1);
  // A row at or past the end clears the selection; BitBtn3Click relies on this once the list has
  // become empty.
  if (row < ListBox1->count()) {
    ListBox1->setCurrentRow(row);
  } else {
    ListBox1->clearSelection();
  }
}

void TForm31::exchange(int row, int other) {
  const QSignalBlocker quiet(ListBox1);
  // Taking the item out and inserting it at other swaps two neighbours. Example: moving row 2 to 1
  // puts the old row 1 at 2.
  ListBox1->insertItem(other, ListBox1->takeItem(row));
}

void TForm31::reportError(const QString& message) const {
  if (reportError_) reportError_(message);
}

void TForm31::Button1Click() {
  // The edit's bytes are appended at the end of the list, and the edit is emptied for the next
  // phrase.
  addItem(sjisText(Edit1));
  Edit1->clear();
}

void TForm31::BitBtn3Click() {
  const int row = selectedRow();
  // With nothing selected no item is removed, and row 0 is then selected if there is one.
  if (row >= 0) {
    const QSignalBlocker quiet(ListBox1);
    delete ListBox1->takeItem(row);
  }
  // The row above the deleted one is selected, or row 0 when the first was deleted. Example:
  // deleting row 2 of 4 selects row 1.
  selectRow(row > 0 ? row - 1 : 0);
}

void TForm31::SpeedButton1Click() {
  const int row = selectedRow();
  // The top row cannot move up; the selection follows the moved item.
  if (row <= 0) return;
  exchange(row, row - 1);
  selectRow(row - 1);
}

void TForm31::SpeedButton2Click() {
  const int row = selectedRow();
  // No selection, or the last row, leaves the order as it is.
  if (row < 0 || row >= ListBox1->count() - 1) return;
  exchange(row, row + 1);
  selectRow(row + 1);
}

void TForm31::SpeedButton3Click() {
  Edit1->clear();
}

void TForm31::SpeedButton4Click() {
  const QSignalBlocker quiet(ListBox1);
  ListBox1->clear();
}

void TForm31::ListBox1Click() {
  const int row = selectedRow();
  // The edit receives the item's exact bytes, not the decoded text shown in the row.
  if (row >= 0) setSjisText(Edit1, ListBox1->item(row)->data(kBytesRole).toByteArray());
}

// A list file that cannot be read leaves the list as it was, and the dialog open.
void TForm31::BitBtn4Click() {
  const std::optional<QString> chosen = prompts_.openFileName(
      listFileRequest(this, QStringLiteral("連続削除リストの読み込み"), OpenDialog31));
  if (!chosen) return;
  try {
    QList<QByteArray> loaded;
    // Each line of the file becomes one item, kept as bytes.
    for (const std::string& line : splitLines(readWholeFile(localPath(*chosen)))) {
      loaded << QByteArray::fromStdString(line);
    }
    setItems(loaded);
  } catch (const std::exception& e) {
    reportError(QString::fromUtf8(e.what()));
    return;
  }
  // Only after a successful read do the next load and save start from this file.
  OpenDialog31.FileName = *chosen;
  SaveDialog31.FileName = *chosen;
}

void TForm31::BitBtn5Click() {
  FileDialogRequest request =
      listFileRequest(this, QStringLiteral("連続削除リストの保存"), SaveDialog31);
  // The request asks for no confirmation before an existing file is replaced.
  request.confirmOverwrite = false;
  const std::optional<QString> chosen = prompts_.saveFileName(request);
  if (!chosen) return;
  std::vector<std::string> lines;
  // The items' bytes go out one per line, in list order.
  for (const QByteArray& bytes : items()) lines.push_back(bytes.toStdString());
  try {
    writeFileAtomically(localPath(*chosen), joinLines(lines));
  } catch (const std::exception& e) {
    reportError(QString::fromUtf8(e.what()));
    return;
  }
  // Only after a successful write do both file dialogs next offer this file.
  SaveDialog31.FileName = *chosen;
  OpenDialog31.FileName = *chosen;
}

// The history is written before the dialog closes with OK; a file that cannot be written is
// reported and the command still runs, since the user chose to run it.
void TForm31::BitBtn1Click() {
  try {
    // The settings file is read again at closing, then only the two folder keys and the list
    // history are written and saved.
    IniFile ini = IniFile::load(localPath(settingsFile_));
    ini.writeString(kSection, "Open31", toSjis(OpenDialog31.InitialDir));
    ini.writeString(kSection, "Save31", toSjis(SaveDialog31.InitialDir));
    std::vector<std::string> entries;
    for (const QByteArray& bytes : items()) entries.push_back(bytes.toStdString());
    ini.writeHistory(kRenzokuDeleteList, entries);
    ini.save();
  } catch (const std::exception& e) {
    reportError(QString::fromUtf8(e.what()));
  }
}

}  // namespace trelvo2::app
