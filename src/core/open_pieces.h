// A text read from a descriptor in pieces as Open reads a file: a lone CR or LF becomes CR LF and
// a NUL byte a blank (unless raw), and every piece but the last ends after a CR LF, so no line is
// ever cut. Only about a piece's worth of the text is held at a time (more for a longer line).
#pragma once

#include <cstddef>
#include <string>

namespace trelvo2 {

class OpenPieces {
 public:
  // name is what read errors show; lead holds bytes already taken from the descriptor, which
  // come first. pieceSize is the least a piece holds when the text goes on after it (from 1).
  OpenPieces(int fd, std::string name, std::size_t pieceSize, bool raw, std::string lead = {});

  // Puts the next piece in piece, whose storage is read into and so reused; false, with piece
  // empty, once the text has ended. Throws Error with the open error of name when a read fails.
  bool next(std::string& piece);

 private:
  // Reads one chunk into piece after the `used` bytes of text at its front, and converts it;
  // gives how many bytes of text piece holds then. Past them piece may hold stale bytes.
  std::size_t fill(std::string& piece, std::size_t used);
  // Converts the bytes of piece from `from` to `to`, which were just read, in place; gives where
  // they end then.
  std::size_t convert(std::string& piece, std::size_t from, std::size_t to);

  int fd_;
  std::string name_;
  std::size_t pieceSize_;
  bool raw_;
  std::string carried_;    // read and converted after the last piece's cut
  std::string converted_;  // where bytes with something to convert are rewritten
  // The text read so far ends with a CR whose LF, if it has one, is still to be read.
  bool pendingCr_ = false;
  bool ended_ = false;
};

}  // namespace trelvo2
