#include "codes/jconvert_mail_header.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "codes/jconvert_transfer.h"

namespace trelvo2 {
namespace {

constexpr std::string_view kOpening = "=?ISO-2022-JP?B?";
constexpr std::string_view kAfterWord = "\x1B(J";
// Input bytes between two reports of progress: a few milliseconds of work.
constexpr std::size_t kProgressStep = std::size_t{1} << 20;

char upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool endsWithOpening(std::string_view out) {
  if (out.size() < kOpening.size()) return false;
  const std::string_view tail = out.substr(out.size() - kOpening.size());
  return std::equal(tail.begin(), tail.end(), kOpening.begin(),
                    [](char a, char b) { return upper(a) == b; });
}

// The text still to be read: decoded bytes put back in front of it (held last byte first, so
// putting back and taking are both at the end of a string), then the rest of the input.
class Tail {
 public:
  explicit Tail(std::string_view input) : input_(input) {}

  bool empty() const { return front_.empty() && pos_ == input_.size(); }
  // Bytes of the input read so far.
  std::size_t read() const { return pos_; }

  // Moves bytes to out up to and including the next '?', or to the end; true when a '?' was
  // moved, the only byte an opening can end with.
  bool moveThroughQuestionMark(std::string& out) {
    if (!front_.empty()) {
      const char c = front_.back();
      front_.pop_back();
      out.push_back(c);
      return c == '?';
    }
    const void* hit = std::memchr(input_.data() + pos_, '?', input_.size() - pos_);
    const std::size_t end =
        hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - input_.data()) + 1
            : input_.size();
    out.append(input_.substr(pos_, end - pos_));
    pos_ = end;
    return hit != nullptr;
  }

  // Takes the bytes before the first "?=" of the tail, and the "?=" itself; nullopt, with
  // nothing taken, when the tail holds none.
  std::optional<std::string> takeThroughClosing() {
    if (noClosing_) return std::nullopt;
    // In the bytes put back: front_[j] is followed by front_[j - 1].
    for (std::size_t j = front_.size(); j-- > 1;) {
      if (front_[j] == '?' && front_[j - 1] == '=') {
        std::string encoded(front_.rbegin(), front_.rend() - static_cast<std::ptrdiff_t>(j + 1));
        front_.resize(j - 1);
        return encoded;
      }
    }
    // What is put back ends with ESC ( J, so no "?=" begins in it and ends in the input.
    std::string encoded(front_.rbegin(), front_.rend());
    front_.clear();
    const std::size_t closing = closingInInput();
    if (closing == std::string_view::npos) {
      // The tail only loses bytes at its front from now on, so it never holds one again.
      putBack(encoded);
      noClosing_ = true;
      return std::nullopt;
    }
    encoded.append(input_.substr(pos_, closing - pos_));
    pos_ = closing + 2;
    return encoded;
  }

  // Puts bytes back in front of the tail.
  void putBack(std::string_view bytes) { front_.append(bytes.rbegin(), bytes.rend()); }

 private:
  // The first "?=" of the input at or after pos_; one search, reused while pos_ stays before it.
  std::size_t closingInInput() {
    if (closingKnown_ && (closingAt_ == std::string_view::npos || closingAt_ >= pos_)) {
      return closingAt_;
    }
    closingAt_ = input_.find("?=", pos_);
    closingKnown_ = true;
    return closingAt_;
  }

  std::string_view input_;
  std::size_t pos_ = 0;
  std::string front_;
  bool noClosing_ = false;
  bool closingKnown_ = false;
  std::size_t closingAt_ = 0;
};

}  // namespace

// The text is read once from the front into the result. An opening is found as it is completed
// at the result's end, so the result never holds one; its decoded word goes back in front of the
// text still to be read, which is then read on from the byte after the bytes left before the
// opening. That is searching the whole changed text again from its start, in one pass.
std::optional<std::string> DecodeMailHeader(std::string_view text, const DecodeProgress& progress) {
  std::string out;
  out.reserve(text.size());
  Tail tail(text);
  std::size_t nextReport = kProgressStep;
  while (!tail.empty()) {
    if (progress && tail.read() >= nextReport) {
      if (!progress(tail.read(), text.size())) return std::nullopt;
      nextReport = tail.read() + kProgressStep;
    }
    if (!tail.moveThroughQuestionMark(out) || !endsWithOpening(out)) continue;
    out.resize(out.size() - kOpening.size());
    if (std::optional<std::string> encoded = tail.takeThroughClosing()) {
      std::string decoded = DecodeBase64(*encoded);
      decoded.append(kAfterWord);
      tail.putBack(decoded);
    }
  }
  if (progress && !progress(text.size(), text.size())) return std::nullopt;
  return out;
}

std::string DecodeMailHeader(std::string_view text) {
  return *DecodeMailHeader(text, {});
}

}  // namespace trelvo2
