#include "core/open_pieces.h"

#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "core/error.h"
#include "core/file_io.h"

namespace trelvo2 {

namespace {

// Whether Open would change a byte of bytes, whose final byte is no CR waiting for its LF: a
// NUL, a lone CR or a lone LF (a first LF pairs with a CR before it when crBefore). Pairs are
// compared without branches, so each block becomes vector code; a block that finds one ends it.
bool needsConversion(std::string_view bytes, bool crBefore) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  if (n == 0) return crBefore;
  if ((p[0] == '\n') != crBefore || p[n - 1] == '\r' || p[n - 1] == '\0') return true;
  constexpr std::size_t kBlock = 1 << 14;
  for (std::size_t from = 0; from + 1 < n; from += kBlock) {
    const std::size_t to = std::min(n - 1, from + kBlock);
    unsigned char bad = 0;
    for (std::size_t i = from; i < to; ++i) {
      bad |= ((p[i] == '\r') ^ (p[i + 1] == '\n')) | (p[i] == '\0');
    }
    if (bad) return true;
  }
  return false;
}

// Where the last CR LF of bytes ends, or 0 without one.
std::size_t afterLastBreak(std::string_view bytes) {
  for (std::size_t end = bytes.size(); end > 1;) {
    const void* lf = ::memrchr(bytes.data() + 1, '\n', end - 1);
    if (!lf) return 0;
    const auto at = static_cast<std::size_t>(static_cast<const char*>(lf) - bytes.data());
    if (bytes[at - 1] == '\r') return at + 1;
    end = at;
  }
  return 0;
}

}  // namespace

OpenPieces::OpenPieces(int fd, std::string name, std::size_t pieceSize, bool raw, std::string lead)
    : fd_(fd),
      name_(std::move(name)),
      pieceSize_(pieceSize < 1 ? 1 : pieceSize),
      raw_(raw),
      carried_(std::move(lead)) {
  carried_.resize(convert(carried_, 0, carried_.size()));
}

std::size_t OpenPieces::convert(std::string& piece, std::size_t from, std::size_t to) {
  if (raw_ || from == to) return to;
  // Most text has nothing to convert: it is checked in one vector pass and left as it is. A CR
  // at the end stays, waiting for the next chunk to show whether an LF follows it.
  std::string_view fresh(piece.data() + from, to - from);
  const bool crLast = fresh.back() == '\r';
  if (crLast) fresh.remove_suffix(1);
  if (!needsConversion(fresh, pendingCr_)) {
    pendingCr_ = crLast;
    return to;
  }
  // The CR waiting for its LF is converted again with what follows it.
  if (pendingCr_) --from;
  pendingCr_ = false;
  converted_.clear();
  const char* p = piece.data() + from;
  const char* const end = piece.data() + to;
  while (p < end) {
    // CR, LF and NUL are the only bytes below 0x0E that need a look.
    const char* q = p;
    while (q < end &&
           (static_cast<unsigned char>(*q) > 0x0D || (*q != '\r' && *q != '\n' && *q != '\0'))) {
      ++q;
    }
    converted_.append(p, static_cast<std::size_t>(q - p));
    if (q == end) break;
    if (*q == '\0') {
      converted_.push_back(' ');
      p = q + 1;
    } else if (*q == '\n') {
      converted_.append("\r\n");
      p = q + 1;
    } else if (q + 1 == end) {
      converted_.push_back('\r');
      pendingCr_ = true;
      p = end;
    } else {
      converted_.append("\r\n");
      p = q + (q[1] == '\n' ? 2 : 1);
    }
  }
  if (piece.size() < from + converted_.size()) piece.resize(from + converted_.size());
  converted_.copy(piece.data() + from, converted_.size());
  return from + converted_.size();
}

std::size_t OpenPieces::fill(std::string& piece, std::size_t used) {
  // Read straight into the piece. Its storage comes back from the piece before, and only what
  // lies past that piece's size is cleared when the size grows.
  if (piece.size() < used + pieceSize_) piece.resize(used + pieceSize_);
  for (;;) {
    const ssize_t n = ::read(fd_, piece.data() + used, pieceSize_);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw Error(openError(name_, errno));
    if (n > 0) return convert(piece, used, used + static_cast<std::size_t>(n));
    ended_ = true;
    if (!pendingCr_) return used;
    pendingCr_ = false;
    if (piece.size() == used) piece.push_back('\n');
    piece[used] = '\n';
    return used + 1;
  }
}

bool OpenPieces::next(std::string& piece) {
  std::size_t used = carried_.size();
  if (piece.size() < used) piece.resize(used);
  carried_.copy(piece.data(), used);
  carried_.clear();
  std::size_t unsearched = 0;  // a long line is searched for its end once, not on every read
  while (!ended_) {
    if (used >= pieceSize_) {
      const std::size_t cut =
          afterLastBreak(std::string_view(piece.data() + unsearched, used - unsearched));
      if (cut != 0) {
        const std::size_t end = unsearched + cut;
        carried_.assign(piece, end, used - end);
        used = end;
        break;
      }
      // A CR at the end may still be followed by its LF.
      unsearched = used - 1;
    }
    used = fill(piece, used);
  }
  piece.resize(used);
  return used != 0;
}

}  // namespace trelvo2
