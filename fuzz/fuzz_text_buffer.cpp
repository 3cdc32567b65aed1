// Random sequences of the buffer's operations, checked after each step: the caret stands at
// a character start, lengths are never negative, the selection lies in the text, and the line
// index gives the lines of a fresh split of the text at its CR LF breaks.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/sjis.h"
#include "core/text_buffer.h"

namespace {

using namespace trelvo2;

// Keeps clipboard bytes in memory so cut, copy and paste run without a system clipboard.
class MemoryClipboard : public Clipboard {
 public:
  std::string text() const override { return text_; }
  void setText(std::string_view bytes) override { text_ = bytes; }

 private:
  std::string text_;
};

// Reads the input as a stream of small numbers and short byte strings.
class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool done() const { return at_ >= size_; }
  // Once the input is used up every number is 0, so reads past the end never fail.
  int number() { return at_ < size_ ? data_[at_++] : 0; }
  // Ranges from -8 to 247, so negative positions and lengths are tried: byte 3 gives -5.
  int signedNumber() { return number() - 8; }
  std::string bytes() {
    // Length 0 to 7, clipped to the bytes left: with 2 left and a byte of 13, 13 % 8 = 5 clips to
    // 2.
    const std::size_t n = std::min<std::size_t>(number() % 8, size_ - at_);
    std::string s(reinterpret_cast<const char*>(data_ + at_), n);
    at_ += n;
    return s;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// "a\r\nb" gives "a" and "b", "a\r\n" gives only "a", empty text no line; a lone CR or LF stays
// inside its line.
std::vector<std::string_view> crLfLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find("\r\n", start)) != std::string_view::npos; start = at + 2) {
    lines.push_back(text.substr(start, at - start));
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

void check(const TextBuffer& b) {
  const Pos len = b.GetTextLen();
  if (b.SelStart() < 0 || b.SelLength() < 0 || b.SelStart() + b.SelLength() > len) std::abort();
  // Both selection ends must be positions that unitStart maps to themselves.
  if (b.unitStart(b.SelStart()) != b.SelStart()) std::abort();
  if (b.unitStart(b.SelStart() + b.SelLength()) != b.SelStart() + b.SelLength()) std::abort();
  const auto lines = crLfLines(b.Text());
  if (b.Lines().Count() != static_cast<int>(lines.size())) std::abort();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (b.Lines()[static_cast<int>(i)] != lines[i]) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Reader in(data, size);
  TextBuffer b;
  MemoryClipboard clipboard;
  b.setClipboard(&clipboard);
  // At most 64 operations per input bound the run's time.
  for (int steps = 0; !in.done() && steps < 64; ++steps) {
    switch (in.number() % 14) {
      case 0:
        b.SetText(in.bytes());
        break;
      case 1:
        b.SetSelStart(in.signedNumber());
        break;
      case 2:
        b.SetSelLength(in.signedNumber());
        break;
      case 3:
        b.SetSelection(in.signedNumber(), in.signedNumber());
        break;
      case 4:
        b.SetSelText(in.bytes());
        break;
      case 5: {
        // Read into locals so these bytes are taken before the call's own reads, whose mutual
        // order a call leaves unspecified.
        const Pos pos = in.signedNumber();
        const Pos n = in.signedNumber();
        b.UserReplace(pos, n, in.bytes(), static_cast<TextBuffer::EditKind>(in.number() % 3));
        break;
      }
      case 6:
        b.Undo();
        break;
      case 7:
        b.CutToClipboard();
        break;
      case 8:
        b.PasteFromClipboard();
        break;
      case 9:
        b.CopyToClipboard();
        break;
      case 10: {
        // Read before the bytes for the same reason of argument order.
        const int line = in.signedNumber();
        b.Lines().Set(line, in.bytes());
        break;
      }
      case 11: {
        const int line = in.signedNumber();
        b.Lines().Insert(line, in.bytes());
        break;
      }
      case 12:
        b.Lines().Delete(in.signedNumber());
        break;
      case 13:
        b.Lines().LoadFromStream(in.bytes());
        break;
    }
    // Checked after every operation, so a failure points at the step just made.
    check(b);
  }
  return 0;
}
