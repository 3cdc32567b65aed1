// The real dialogs behind the prompts: message boxes, the input box, file dialogs and the forms.
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/dialogs/bulk_replace_dialog.h"
#include "app/dialogs/caption_width.h"
#include "app/dialogs/column_dialog.h"
#include "app/dialogs/file_properties_dialog.h"
#include "app/dialogs/find_dialog.h"
#include "app/dialogs/font_colour_dialog.h"
#include "app/dialogs/open_file_dialog.h"
#include "app/dialogs/phrase_list_dialog.h"
#include "app/dialogs/print_margins_dialog.h"
#include "app/dialogs/prompts.h"
#include "app/dialogs/replace_dialog.h"
#include "app/dialogs/spin_field.h"
#include "app/platform/texts.h"

namespace trelvo2::app {
namespace {

// What the user may type; a longer text offered is kept whole, and may be shortened.
constexpr int kInputMaxLength = 255;

// "OK" (the default) and "キャンセル" at the foot of a small dialog.
void addOkCancel(QDialog& dialog, QVBoxLayout* layout) {
  // The button box is parented to the dialog, so it is freed with the dialog.
  auto* buttons = new QDialogButtonBox(&dialog);
  QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
  // Making OK the default lets Enter accept the dialog.
  ok->setDefault(true);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
}

// A message box sizes itself to its text; a strut below the text keeps the title whole.
void keepCaptionWhole(QMessageBox& box) {
  // This depends on QMessageBox laying itself out in a QGridLayout; with any other layout the box
  // is left unchanged. The spacer sits in a new bottom row that spans every column, so the box is
  // at least captionWidth of its title wide.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    grid->addItem(new QSpacerItem(captionWidth(box.windowTitle()), 0, QSizePolicy::Minimum,
                                  QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
  }
}

// Returns 1 for yes and 0 for no or any other way of closing. A box with only OK always returns 1.
int runMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                  const QString& text, bool yesNo) {
  QMessageBox box(icon, title, text, QMessageBox::NoButton, parent);
  keepCaptionWhole(box);
  if (yesNo) {
    QPushButton* yes = box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    // Esc counts as no, so closing the warning without a choice never means yes.
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes ? 1 : 0;
  }
  box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  box.exec();
  return 1;
}

// The label "HTML" with the patterns "*.htm *.html" gives "HTML (*.htm *.html)", the form from
// which QFileDialog takes the patterns.
QString filterOf(const FileType& type) {
  return type.label + QStringLiteral(" (") + type.patterns + u')';
}

// The suffix a name typed without one gets: that of the chosen type when the type is one
// extension, so that choosing "*.rtf" names the file so.
QString suffixFor(const FileDialogRequest& request, const QString& filter) {
  for (const FileType& type : request.types) {
    // The chosen filter is compared both as the bare label and in its full form.
    if (filter != type.label && filter != filterOf(type)) continue;
    // "*.rtf" passes and gives "rtf". "*.htm *.html" fails on the blank, and "*.*" fails on its
    // second star.
    const bool oneExtension = type.patterns.startsWith(QLatin1String("*.")) &&
                              type.patterns.count(u'*') == 1 && !type.patterns.contains(u' ') &&
                              !type.patterns.contains(u'?');
    if (oneExtension) return type.patterns.mid(2);
  }
  // When no type matches, or the matching type has several patterns, the request's own default
  // suffix is used.
  return request.defaultSuffix;
}

// The encodings stand in a row of their own below the types; that needs Qt's own dialog, since
// a desktop's dialog takes no added rows.
QComboBox* addEncodings(QFileDialog& dialog, const QStringList& encodings, int encoding) {
  // Only Qt's own dialog has a QGridLayout to add to. When there is none, null is returned and the
  // caller keeps the encoding it passed in.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
  if (!grid) return nullptr;
  auto* box = new QComboBox(&dialog);
  box->setObjectName(QStringLiteral("encodings"));
  box->addItems(encodings);
  box->setCurrentIndex(encoding);
  auto* label = new QLabel(QStringLiteral("文字コード(&E):"), &dialog);
  label->setBuddy(box);
  // Taking rowCount as the index places the encoding row below every existing row, and so below
  // the type list.
  const int row = grid->rowCount();
  grid->addWidget(label, row, 0);
  grid->addWidget(box, row, 1);
  return box;
}

std::optional<QString> runFileDialog(QWidget* parent, const FileDialogRequest& request,
                                     QFileDialog::AcceptMode mode,
                                     const std::function<void(QFileDialog&)>& extend = {}) {
  // The request's own window, when it names one, takes the place of parent_.
  QFileDialog dialog(request.over ? request.over : parent, request.title);
  // The extension runs before the remaining settings, so the non-native option it sets is already
  // in place when they are applied.
  if (extend) extend(dialog);
  dialog.setAcceptMode(mode);
  // Open accepts only a file that exists; save accepts any name.
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                     : QFileDialog::AnyFile);
  // The list shows the types' own labels; the patterns stay behind them.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  QStringList filters;
  for (const FileType& type : request.types) filters << filterOf(type);
  dialog.setNameFilters(filters);
  dialog.setDefaultSuffix(request.defaultSuffix);
  if (!request.confirmOverwrite) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  // The lambda holds dialog and request by reference. That is sound because the connection lives
  // on the dialog and ends when it does. Each type the user picks resets the suffix added to a
  // bare name.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
    dialog.setDefaultSuffix(suffixFor(request, filter));
  });
  // For the name "C:/docs/a.txt" the dialog starts in "C:/docs" with "a.txt" selected. For a bare
  // "a.txt" it starts in request.folder.
  const QFileInfo start(request.name);
  const QString folder =
      !request.name.isEmpty() && start.isAbsolute() ? start.absolutePath() : request.folder;
  if (!folder.isEmpty()) dialog.setDirectory(folder);
  if (!request.name.isEmpty()) dialog.selectFile(start.fileName());
  // An accepted dialog that reports no file is treated the same as Cancel.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

}  // namespace

std::optional<QString> QtPrompts::inputBox(const QString& caption, const QString& prompt,
                                           const QString& initial) {
  // Before setParent is called, parent_ is null and the dialog is a top-level window.
  QDialog dialog(parent_);
  dialog.setWindowTitle(caption);
  dialog.setMinimumWidth(captionWidth(caption));
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel(prompt, &dialog));
  auto* edit = new QLineEdit(&dialog);
  // An initial text of 300 characters raises the limit to 300 so nothing is cut off; a
  // 10-character text keeps the limit at 255.
  edit->setMaxLength(std::max(kInputMaxLength, static_cast<int>(initial.size())));
  edit->setText(initial);
  // Selecting everything at start means the first keystroke replaces the offered text.
  edit->selectAll();
  layout->addWidget(edit);
  addOkCancel(dialog, layout);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return edit->text();
}

std::optional<QStringList> QtPrompts::fields(const FieldsRequest& request) {
  QDialog dialog(parent_);
  dialog.setWindowTitle(request.caption);
  dialog.setMinimumWidth(captionWidth(request.caption));
  auto* layout = new QVBoxLayout(&dialog);
  auto* form = new QFormLayout;
  QList<QLineEdit*> edits;
  for (qsizetype i = 0; i < request.labels.size(); ++i) {
    // value(i) gives an empty text when initial is shorter than labels. Entries of initial beyond
    // the labels are ignored.
    const QString initial = request.initial.value(i);
    auto* edit = new QLineEdit(&dialog);
    edit->setMaxLength(std::max(kInputMaxLength, static_cast<int>(initial.size())));
    edit->setText(initial);
    form->addRow(request.labels[i], edit);
    edits << edit;
  }
  layout->addLayout(form);
  addOkCancel(dialog, layout);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  QStringList texts;
  // The texts come back in the order of the labels.
  for (const QLineEdit* edit : edits) texts << edit->text();
  return texts;
}

std::optional<QStringList> QtPrompts::columnDialog(const ColumnDialogRequest& request) {
  TForm30 dialog(parent_);
  dialog.setWindowTitle(request.caption);
  // The width only ever grows, to fit the caption; it never drops below the form's own width.
  dialog.setFixedWidth(std::max(dialog.width(), captionWidth(request.caption)));
  dialog.Label1->setText(request.firstLabel);
  // adjustSize lets a longer label show in full.
  dialog.Label1->adjustSize();
  dialog.SpinEdit1->setVisible(request.firstField);
  dialog.SpinEdit1->setValue(request.first);
  dialog.Label2->setText(request.secondLabel);
  dialog.Label2->adjustSize();
  dialog.Label2->setVisible(request.secondRow);
  dialog.SpinEdit2->setVisible(request.secondRow);
  dialog.SpinEdit2->setValue(request.second);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.acceptedTexts();
}

std::optional<QList<QByteArray>> QtPrompts::listDialog(const ListDialogRequest& request) {
  TForm31 dialog(*this, request, parent_);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.items();
}

std::optional<FindDialogAnswer> QtPrompts::findDialog(const FindDialogRequest& request) {
  TForm32 dialog(request, parent_);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.answer();
}

std::optional<QList<QByteArray>> QtPrompts::replaceTextsDialog(const ReplaceTextsRequest& request) {
  TForm25 dialog(request, parent_);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.texts();
}

void QtPrompts::showReplaceDialog(const ReplaceDialogRequest& request) {
  // The QPointer turns null once the dialog is destroyed, and only then is a new one made. An open
  // dialog is reused and keeps its texts, as setRequest decides.
  const bool fresh = !replaceDialog_;
  if (fresh) replaceDialog_ = new ReplaceDialog(parent_);
  replaceDialog_->setRequest(request, fresh);
  // Calling show, raise and activate brings an already open dialog to the front and gives it
  // focus.
  replaceDialog_->show();
  replaceDialog_->raise();
  replaceDialog_->activateWindow();
}

bool QtPrompts::warningYesNo(const QString& text) {
  return runMessageBox(parent_, QMessageBox::Warning, QStringLiteral("警告"), text, true) == 1;
}

void QtPrompts::information(const QString& text) {
  runMessageBox(parent_, QMessageBox::Information, QStringLiteral("情報"), text, false);
}

void QtPrompts::message(const QString& text) {
  // Plain messages carry no icon and use the application title; error reports differ only in the
  // critical icon.
  runMessageBox(parent_, QMessageBox::NoIcon, appTitle(), text, false);
}

void QtPrompts::errorReport(const QString& text) {
  runMessageBox(parent_, QMessageBox::Critical, appTitle(), text, false);
}

std::optional<QString> QtPrompts::openFileName(const FileDialogRequest& request) {
  return runFileDialog(parent_, request, QFileDialog::AcceptOpen);
}

std::optional<QString> QtPrompts::saveFileName(const FileDialogRequest& request) {
  return runFileDialog(parent_, request, QFileDialog::AcceptSave);
}

std::optional<SaveAnswer> QtPrompts::saveDocumentName(const FileDialogRequest& request,
                                                      const QStringList& encodings, int encoding) {
  QComboBox* box = nullptr;
  const std::optional<QString> path =
      runFileDialog(parent_, request, QFileDialog::AcceptSave,
                    [&](QFileDialog& dialog) { box = addEncodings(dialog, encodings, encoding); });
  if (!path) return std::nullopt;
  // When the encoding row could not be added, box is null and the encoding passed in is returned.
  return SaveAnswer{*path, box ? box->currentIndex() : encoding};
}

std::optional<std::string> QtPrompts::openDocumentPath(const FileDialogRequest& request) {
  OpenFileDialog dialog(request, request.over ? request.over : parent_);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.chosenPath();
}

void QtPrompts::showFileProperties(const FileProperties& properties) {
  FilePropertiesDialog dialog(properties, parent_);
  dialog.exec();
}

std::optional<FontChoice> QtPrompts::chooseFont(const QFont& initial, const QColor& colour) {
  FontColourDialog dialog(initial, colour, parent_);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return FontChoice(dialog.selectedFont(), dialog.chosenColour());
}

// Returns false when no program takes the address.
bool QtPrompts::openUrl(const QUrl& url) {
  return QDesktopServices::openUrl(url);
}

// Printer, paper, orientation and copies; the whole document is always printed. Without a
// printer the dialog offers printing to a PDF file.
bool QtPrompts::printerSetup(QPrinter& printer, const QString& acceptCaption) {
  QPrintDialog dialog(&printer, parent_);
  // setOptions replaces the dialog's defaults, so choices of page range and selection are not
  // offered.
  dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                    QAbstractPrintDialog::PrintCollateCopies);
  // The accept button is found by searching the dialog's children. If there is no button box or no
  // Ok button, its caption stays as it was.
  const auto* buttons = dialog.findChild<QDialogButtonBox*>();
  if (QPushButton* accept = buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr;
      accept && !acceptCaption.isEmpty()) {
    accept->setText(acceptCaption);
  }
  return dialog.exec() == QDialog::Accepted;
}

bool QtPrompts::printSettings(const PrintSettingsRequest& request) {
  TForm6 form(request, parent_);
  // FormCreate must run before exec because it fills the fields. When there is no printer it
  // throws Error, which leaves this method before the dialog is shown.
  form.FormCreate();
  return form.exec() == QDialog::Accepted;
}

}  // namespace trelvo2::app
