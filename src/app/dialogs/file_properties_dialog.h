// The file-properties dialog: one labelled line per fact of the file, and "OK".
#pragma once

#include <QDialog>

#include "app/platform/file_properties.h"

class QLabel;

namespace trelvo2::app {

class FilePropertiesDialog : public QDialog {
  Q_OBJECT

 public:
  FilePropertiesDialog(const FileProperties& properties, QWidget* parent);

  // The value shown beside a label, empty when there is no such line.
  QString value(const QString& label) const;

 private:
  QList<std::pair<QString, QLabel*>> values_;
};

}  // namespace trelvo2::app
