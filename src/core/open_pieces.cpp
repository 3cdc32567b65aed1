#include "core/open_pieces.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/error.h"
#include "core/file_io.h"
#include "core/line_list.h"

namespace trelvo2 {

namespace {

constexpr std::string_view kCrLf = "\r\n";

}  // namespace

OpenPieces::OpenPieces(int fd, std::string name, std::size_t pieceSize, bool raw, std::string lead)
    : fd_(fd), name_(std::move(name)), pieceSize_(pieceSize < 1 ? 1 : pieceSize), raw_(raw) {
  chunk_.resize(pieceSize_);
  convert(lead);
}

void OpenPieces::convert(std::string_view bytes) {
  if (raw_) {
    text_.append(bytes);
    return;
  }
  if (pendingCr_ && !bytes.empty()) {
    pendingCr_ = false;
    text_.append(kCrLf);
    if (bytes.front() == '\n') bytes.remove_prefix(1);
  }
  // Most text has nothing to convert: a CR at the end waits for the next chunk, the rest is
  // checked in one vector pass and taken as it is.
  const bool crLast = !bytes.empty() && bytes.back() == '\r';
  const std::string_view body = crLast ? bytes.substr(0, bytes.size() - 1) : bytes;
  if ((body.empty() || body.back() != '\r') && hasOnlyCrLfBreaks(body) &&
      !std::memchr(body.data(), '\0', body.size())) {
    text_.append(body);
    pendingCr_ = crLast;
    return;
  }
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  while (p < end) {
    // CR, LF and NUL are the only bytes below 0x0E that need a look.
    const char* q = p;
    while (q < end &&
           (static_cast<unsigned char>(*q) > 0x0D || (*q != '\r' && *q != '\n' && *q != '\0'))) {
      ++q;
    }
    text_.append(p, static_cast<std::size_t>(q - p));
    if (q == end) break;
    if (*q == '\0') {
      text_.push_back(' ');
      p = q + 1;
    } else if (*q == '\n') {
      text_.append(kCrLf);
      p = q + 1;
    } else if (q + 1 == end) {
      pendingCr_ = true;
      p = end;
    } else {
      text_.append(kCrLf);
      p = q + (q[1] == '\n' ? 2 : 1);
    }
  }
}

bool OpenPieces::fill() {
  for (;;) {
    const ssize_t n = ::read(fd_, chunk_.data(), chunk_.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw Error(openError(name_, errno));
    if (n == 0) {
      if (pendingCr_) text_.append(kCrLf);
      pendingCr_ = false;
      return false;
    }
    convert(std::string_view(chunk_.data(), static_cast<std::size_t>(n)));
    return true;
  }
}

std::string_view OpenPieces::next() {
  text_.erase(0, given_);
  given_ = 0;
  std::size_t unsearched = 0;  // a long line is searched for its end once, not on every read
  for (;;) {
    if (ended_) {
      given_ = text_.size();
      return text_;
    }
    if (text_.size() >= pieceSize_) {
      const std::size_t cut = std::string_view(text_).substr(unsearched).rfind(kCrLf);
      if (cut != std::string_view::npos) {
        given_ = unsearched + cut + kCrLf.size();
        return std::string_view(text_).substr(0, given_);
      }
      // A CR at the end may still be followed by its LF.
      unsearched = text_.empty() ? 0 : text_.size() - 1;
    }
    ended_ = !fill();
  }
}

std::string OpenPieces::nextOwned(std::string spare) {
  const std::size_t size = next().size();
  // The piece stays where it was read; only what follows it, a part of a line, moves.
  spare.clear();
  spare.reserve(pieceSize_ + chunk_.size());
  spare.append(text_, given_);
  text_.swap(spare);
  spare.resize(size);
  given_ = 0;
  return spare;
}

}  // namespace trelvo2
