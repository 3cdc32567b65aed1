// A text read from a descriptor in pieces as Open reads a file: a lone CR or LF becomes CR LF and
// a NUL byte a blank (unless raw), and every piece but the last ends after a CR LF, so no line is
// ever cut. Only about a piece's worth of the text is held at a time (more for a longer line).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace trelvo2 {

class OpenPieces {
 public:
  // name is what read errors show; lead holds bytes already taken from the descriptor, which
  // come first. pieceSize is the least a piece holds when the text goes on after it (from 1).
  OpenPieces(int fd, std::string name, std::size_t pieceSize, bool raw, std::string lead = {});

  // The next piece, empty once the text has ended; valid until the next call. Throws Error with
  // the open error of name when a read fails.
  std::string_view next();
  // The same as a string of its own, for a piece handed on; the storage of spare takes what is
  // read after it.
  std::string nextOwned(std::string spare);

 private:
  // Reads one chunk onto the text; false at the end of the input.
  bool fill();
  void convert(std::string_view bytes);

  int fd_;
  std::string name_;
  std::size_t pieceSize_;
  bool raw_;
  std::string chunk_;
  std::string text_;        // read and converted, not yet given
  std::size_t given_ = 0;   // bytes at the front of text_ given by the last next()
  bool pendingCr_ = false;  // a CR ended the last chunk: whether an LF follows is not known yet
  bool ended_ = false;
};

}  // namespace trelvo2
