// What a copy puts on the clipboard: the document's bytes, held once, offered as text that is
// made only when a program asks for it. Copying a whole large document then costs one copy of
// its bytes and returns at once.
#pragma once

#include <QMimeData>
#include <string>
#include <string_view>

namespace trelvo2::app {

class SjisMimeData final : public QMimeData {
  Q_OBJECT

 public:
  // The type under which the exact bytes travel between copies and pastes of the program.
  static constexpr const char* kBytesType = "application/x-trelvo2-shift-jis";

  // The bytes are kept in the program's own storage, which takes a large block in huge pages:
  // fewer page faults make the copy of a large selection faster.
  explicit SjisMimeData(std::string_view bytes) : bytes_(bytes) {}

  std::string_view bytes() const { return bytes_; }
  bool hasFormat(const QString& type) const override;
  QStringList formats() const override;

 protected:
  // The text is decoded anew each time: kept, it would double the memory for as long as the
  // clipboard holds it.
  QVariant retrieveData(const QString& type, QMetaType preferred) const override;

 private:
  std::string bytes_;
};

}  // namespace trelvo2::app
