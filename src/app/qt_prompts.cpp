/*
 * Implements the window's prompts with Qt dialogs: a text input box, warning and information
 * boxes, file and font choosers, and opening a URL. Every dialog is modal and parented to parent_.
 * Cancelling any chooser or the input box gives std::nullopt, and a yes/no box gives false unless
 * Yes is clicked.
 */
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/prompts.h"
#include "app/texts.h"

namespace trelvo2::app {
namespace {

// The input box accepts at most this many characters.
constexpr int kInputMaxLength = 255;

// Returns 1 for Yes or OK and 0 otherwise; a box without yesNo always returns 1.
int runMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                  const QString& text, bool yesNo) {
  QMessageBox box(icon, title, text, QMessageBox::NoButton, parent);
  if (yesNo) {
    QPushButton* yes = box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    // Escape and closing the box count as No, since clickedButton() is then the No button.
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes ? 1 : 0;
  }
  box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  box.exec();
  return 1;
}

}  // namespace

std::optional<QString> QtPrompts::inputBox(const QString& caption, const QString& prompt,
                                           const QString& initial) {
  QDialog dialog(parent_);
  dialog.setWindowTitle(caption);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel(prompt, &dialog));
  auto* edit = new QLineEdit(initial, &dialog);
  edit->setMaxLength(kInputMaxLength);
  // The initial text is selected, so typing replaces it.
  edit->selectAll();
  layout->addWidget(edit);
  auto* buttons = new QDialogButtonBox(&dialog);
  QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
  ok->setDefault(true);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  // Cancel, Escape and closing give nullopt; an accepted empty field gives an empty string, not
  // nullopt.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return edit->text();
}

bool QtPrompts::warningYesNo(const QString& text) {
  return runMessageBox(parent_, QMessageBox::Warning, QStringLiteral("警告"), text, true) == 1;
}

void QtPrompts::information(const QString& text) {
  runMessageBox(parent_, QMessageBox::Information, QStringLiteral("情報"), text, false);
}

void QtPrompts::errorReport(const QString& text) {
  runMessageBox(parent_, QMessageBox::Critical, appTitle(), text, false);
}

std::optional<QString> QtPrompts::openFileName(const QString& folder, const QString& filter) {
  QString name = QFileDialog::getOpenFileName(parent_, QString(), folder, filter);
  // The file dialog returns an empty name when cancelled.
  if (name.isEmpty()) return std::nullopt;
  return name;
}

std::optional<QString> QtPrompts::saveFileName(const QString& folder, const QString& name,
                                               const QString& filter) {
  // With a name, the dialog starts at folder/name, so that name is offered in the field.
  QString start = name.isEmpty() ? folder : folder + QLatin1Char('/') + name;
  QString chosen = QFileDialog::getSaveFileName(parent_, QString(), start, filter);
  if (chosen.isEmpty()) return std::nullopt;
  return chosen;
}

std::optional<QFont> QtPrompts::chooseFont(const QFont& initial) {
  bool ok = false;
  QFont font = QFontDialog::getFont(&ok, initial, parent_);
  if (!ok) return std::nullopt;
  return font;
}

void QtPrompts::openUrl(const QUrl& url) {
  QDesktopServices::openUrl(url);
}

}  // namespace trelvo2::app
