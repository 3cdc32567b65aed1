// The file-properties dialog.
#include "app/dialogs/file_properties_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/platform/fonts.h"

namespace trelvo2::app {

FilePropertiesDialog::FilePropertiesDialog(const FileProperties& properties, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("FilePropertiesDialog"));
  setWindowTitle(properties.title);
  setFont(substitutedFont(kPGothic, 12));  // a window does not take its owner's font
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  form->setLabelAlignment(Qt::AlignRight);
  form->setHorizontalSpacing(16);
  // One row per entry, in the order given. The label is used twice: with a full-width colon as the
  // row caption, and bare as the key for value().
  for (const auto& [label, text] : properties.rows) {
    auto* value = new QLabel(text, this);
    // Names and folders are worth copying.
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Plain text, so file names with markup-like characters show as they are.
    value->setTextFormat(Qt::PlainText);
    form->addRow(label + u'：', value);
    values_.append({label, value});
  }
  layout->addLayout(form);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ok->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
  // The dialog takes the size its rows need and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

// A linear search on the bare label, without the colon. With duplicate labels the first row wins;
// an unknown label gives an empty string.
QString FilePropertiesDialog::value(const QString& label) const {
  for (const auto& [name, widget] : values_) {
    if (name == label) return widget->text();
  }
  return {};
}

}  // namespace trelvo2::app
