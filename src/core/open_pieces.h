// A text read from a descriptor in pieces as Open reads a file: a lone CR or LF becomes CR LF and
// a NUL byte a blank (unless raw), and every piece but the last ends after a CR LF, so no line is
// ever cut. Only about a piece's worth of the text is held at a time (more for a longer line).
//
// A regular file is read at known places: piece n holds the lines that begin in the n-th stretch
// of pieceSize bytes, so pieces can be read on several threads at once, each finding its own cuts
// and converting its own bytes. Anything else (a pipe, a terminal) is read once, front to back.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace trelvo2 {

class OpenPieces {
 public:
  // name is what read errors show; lead holds bytes already taken from the descriptor, which
  // come first. pieceSize is the least a piece holds when the text goes on after it (from 1).
  OpenPieces(int fd, std::string name, std::size_t pieceSize, bool raw, std::string lead = {});

  // Whether pieces may be read on several threads at once and in any order.
  bool readsAtOnce() const { return atOnce_; }

  // Puts piece number n in piece, whose storage is read into and so reused; false, with piece
  // empty, once the text ends before it. A piece before the end may be empty (inside a long
  // line). Without readsAtOnce, pieces must be read one after another from 0. Throws Error with
  // the open error of name when a read fails; once the end is read, the descriptor stands there.
  bool read(std::size_t n, std::string& piece);

 private:
  bool readAt(std::size_t n, std::string& piece);
  bool readNext(std::string& piece);
  // The first place in [stretch, stretchEnd) where a line begins or the text ends, or
  // stretchEnd if there is none.
  off_t lineStartIn(off_t stretch, off_t stretchEnd) const;
  // Reads up to size bytes at the text's offset `at` into out, fewer only at the end.
  std::size_t readFile(off_t at, char* out, std::size_t size) const;
  // Converts the bytes of piece in place as Open does, a final CR being a lone one.
  void convert(std::string& piece) const;
  void reachedEnd(off_t end) const;

  int fd_;
  std::string name_;
  std::size_t pieceSize_;
  bool raw_;
  bool atOnce_ = false;
  off_t start_ = 0;      // where the text begins in a file read at known places
  std::string carried_;  // read after the last piece's cut, when read front to back
  bool ended_ = false;
};

}  // namespace trelvo2
