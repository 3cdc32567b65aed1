#include "core/open_pieces.h"

#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "core/error.h"
#include "core/file_io.h"

namespace trelvo2 {

namespace {

// A line begins after an LF, or after a CR that no LF follows; raw, only after a CR LF. Whether
// one begins at `at` in bytes (0 < at < size, or at == size when what follows is known: `ended`
// says the text ends there). Bytes before the view count as no CR: a view starts where a line
// begins, so the byte before it is no CR waiting for an LF.
bool lineBeginsAt(std::string_view bytes, std::size_t at, bool raw, bool ended) {
  const char before = bytes[at - 1];
  if (raw) return before == '\n' && at >= 2 && bytes[at - 2] == '\r';
  if (before == '\n') return true;
  if (before != '\r') return false;
  return at < bytes.size() ? bytes[at] != '\n' : ended;
}

// The first place at or after from (from >= 1) where a line begins, or npos; the view's end
// counts only when it is known to be a beginning, and always when the text ends there.
std::size_t firstLineStart(std::string_view bytes, std::size_t from, bool raw, bool ended) {
  const std::size_t size = bytes.size();
  for (std::size_t i = from - 1; i < size; ++i) {
    // Only CR and LF end a line: the bytes between them are passed over by the vector search.
    const char* p = bytes.data() + i;
    const void* lf = ::memchr(p, '\n', size - i);
    const std::size_t lfAt =
        lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - bytes.data()) : size;
    const void* cr = ::memchr(p, '\r', lfAt - i);
    i = cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - bytes.data()) : lfAt;
    if (i == size) break;
    if (lineBeginsAt(bytes, i + 1, raw, ended)) return i + 1;
  }
  return ended && size >= from ? size : std::string_view::npos;
}

// The last place in [lowest, bytes.size()] (lowest >= 1) where a line begins, or 0; the view's
// end counts only when it is known to be a beginning.
std::size_t lastLineStart(std::string_view bytes, std::size_t lowest, bool raw) {
  for (std::size_t at = bytes.size(); at >= lowest; --at) {
    const char before = bytes[at - 1];
    if ((before == '\n' || before == '\r') && lineBeginsAt(bytes, at, raw, false)) return at;
  }
  return 0;
}

// Whether Open would change a byte of bytes, which begin and end where lines do: a NUL, a lone
// CR or a lone LF. Pairs are compared without branches, so each block becomes vector code; a
// block that finds one ends it. Every piece passes here, so where the processor has wider vectors
// a second copy uses them.
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target_clones("avx2", "default")))
#endif
bool needsConversion(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  if (n == 0) return false;
  if (p[0] == '\n' || p[n - 1] == '\r' || p[n - 1] == '\0') return true;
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

}  // namespace

OpenPieces::OpenPieces(int fd, std::string name, std::size_t pieceSize, bool raw, std::string lead)
    : fd_(fd), name_(std::move(name)), pieceSize_(pieceSize < 1 ? 1 : pieceSize), raw_(raw) {
  struct stat st {};
  const off_t at = ::lseek(fd_, 0, SEEK_CUR);
  if (::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode) && at >= static_cast<off_t>(lead.size())) {
    // The bytes taken are the file's own, read again in place.
    atOnce_ = true;
    start_ = at - static_cast<off_t>(lead.size());
  } else {
    carried_ = std::move(lead);
  }
}

bool OpenPieces::read(std::size_t n, std::string& piece) {
  return atOnce_ ? readAt(n, piece) : readNext(piece);
}

std::size_t OpenPieces::readFile(off_t at, char* out, std::size_t size) const {
  std::size_t got = 0;
  while (got < size) {
    const ssize_t k = ::pread(fd_, out + got, size - got, at + static_cast<off_t>(got));
    if (k < 0 && errno == EINTR) continue;
    if (k < 0) throw Error(openError(name_, errno));
    if (k == 0) break;
    got += static_cast<std::size_t>(k);
  }
  return got;
}

off_t OpenPieces::lineStartIn(off_t stretch, off_t stretchEnd) const {
  if (stretch == start_) return stretch;
  // The two bytes before a place tell whether a line begins there; none lie before the text.
  // Most lines are short: the first window most often holds the next beginning.
  char window[4096 + 3];
  for (off_t from = stretch; from < stretchEnd;) {
    const auto back = static_cast<std::size_t>(std::min<off_t>(2, from - start_));
    // One byte past the window's last place tells whether a CR there is a lone one.
    const std::size_t want =
        back + static_cast<std::size_t>(std::min<off_t>(4096, stretchEnd - from)) + 1;
    const std::size_t got = readFile(from - static_cast<off_t>(back), window, want);
    if (got <= back) return from;  // the text ends here
    const std::size_t at = firstLineStart(std::string_view(window, got), back, raw_, got < want);
    if (at != std::string_view::npos) {
      return std::min(stretchEnd, from - static_cast<off_t>(back) + static_cast<off_t>(at));
    }
    from += static_cast<off_t>(got - back - 1);
  }
  return stretchEnd;
}

bool OpenPieces::readAt(std::size_t n, std::string& piece) {
  const off_t stretch = start_ + static_cast<off_t>(n * pieceSize_);
  const off_t stretchEnd = stretch + static_cast<off_t>(pieceSize_);
  const off_t from = lineStartIn(stretch, stretchEnd);
  if (from == stretchEnd) {
    piece.clear();
    return true;  // inside a line that began before the stretch
  }
  // One read takes the rest of the stretch and a little more, where the next line most often
  // begins; more is read only for a longer line.
  const auto edge = static_cast<std::size_t>(stretchEnd - from);
  std::size_t size = edge + 4096;
  std::size_t used = 0;
  std::size_t searched = edge;
  for (;;) {
    if (piece.size() < size) piece.resize(size);  // only what lies past its last size is cleared
    const std::size_t got =
        readFile(from + static_cast<off_t>(used), piece.data() + used, size - used);
    const bool ended = got < size - used;
    used += got;
    if (used == 0 && from == stretch) {
      if (n == 0) reachedEnd(stretch);
      piece.clear();
      return false;
    }
    const std::size_t cut =
        used <= edge ? used  // the text ended inside the stretch
                     : firstLineStart(std::string_view(piece.data(), used), searched, raw_, ended);
    if (cut != std::string_view::npos) {
      if (ended && cut == used) reachedEnd(from + static_cast<off_t>(used));
      piece.resize(cut);
      break;
    }
    // A line that goes on far past the stretch is read in steps that double what lies past it.
    searched = used;
    size = used + std::max<std::size_t>(used - edge, 4096);
  }
  convert(piece);
  return true;
}

// The descriptor stands after the text, as after reading it through; the threads that get here
// all put it at the same place.
void OpenPieces::reachedEnd(off_t end) const {
  ::lseek(fd_, end, SEEK_SET);
}

bool OpenPieces::readNext(std::string& piece) {
  piece.swap(carried_);
  carried_.clear();
  std::size_t used = piece.size();
  // Bytes carried over hold no beginning of a line but perhaps at their end, which is looked at
  // again, as are the ends of later reads: a long line is searched once, not on every read.
  std::size_t searched = std::max<std::size_t>(used, 1);
  while (!ended_) {
    if (piece.size() < used + pieceSize_) piece.resize(used + pieceSize_);
    const ssize_t k = ::read(fd_, piece.data() + used, pieceSize_);
    if (k < 0 && errno == EINTR) continue;
    if (k < 0) throw Error(openError(name_, errno));
    if (k == 0) {
      ended_ = true;
      break;
    }
    used += static_cast<std::size_t>(k);
    if (used < pieceSize_) continue;
    const std::size_t cut = lastLineStart(std::string_view(piece.data(), used), searched, raw_);
    if (cut != 0) {
      carried_.assign(piece, cut, used - cut);
      used = cut;
      break;
    }
    searched = used;
  }
  piece.resize(used);
  convert(piece);
  return used != 0;
}

void OpenPieces::convert(std::string& piece) const {
  // Most text has nothing to convert: it is checked in one vector pass and left as it is.
  if (raw_ || !needsConversion(piece)) return;
  std::string converted;
  converted.reserve(piece.size() + piece.size() / 16);
  const char* p = piece.data();
  const char* const end = p + piece.size();
  while (p < end) {
    // CR, LF and NUL are the only bytes below 0x0E that need a look.
    const char* q = p;
    while (q < end &&
           (static_cast<unsigned char>(*q) > 0x0D || (*q != '\r' && *q != '\n' && *q != '\0'))) {
      ++q;
    }
    converted.append(p, static_cast<std::size_t>(q - p));
    if (q == end) break;
    if (*q == '\0') {
      converted.push_back(' ');
      p = q + 1;
    } else {
      converted.append("\r\n");
      p = q + (*q == '\r' && q + 1 < end && q[1] == '\n' ? 2 : 1);
    }
  }
  piece.swap(converted);
}

}  // namespace trelvo2
