// Regular expressions matched on Shift_JIS bytes as they stand (Oniguruma, Ruby syntax): a
// match never starts or ends inside a double-byte character, "." takes one whole, and a trail
// byte 0x5C is never a backslash. Lines are matched one at a time without their CR LF, so ^ and
// $ stand at line starts and ends and nothing matches across a break.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trelvo2 {

inline constexpr std::string_view kRegexSyntaxError = "正規表現に誤りがあります: ";
inline constexpr std::string_view kRegexTooComplex = "正規表現の照合が複雑すぎます";

// A replacement text read once: runs of bytes and references to the match (0) or a group.
class RegexReplacement {
 public:
  // \0-\9 and & stand for the match and its groups, \& and \\ for themselves; any other
  // backslash stays, and a trail byte 0x5C is never one.
  explicit RegexReplacement(std::string_view text);

  struct Piece {
    std::string bytes;
    int group = -1;  // -1: the bytes
  };
  const std::vector<Piece>& pieces() const { return pieces_; }

 private:
  std::vector<Piece> pieces_;
};

class Regex {
 public:
  // fold: upper and lower case, and the widths of letters, digits and katakana, do not count.
  // A pattern that does not compile throws InputError with the syntax message and the engine's
  // reason.
  Regex(std::string_view pattern, bool fold);
  ~Regex();
  Regex(const Regex&) = delete;
  Regex& operator=(const Regex&) = delete;

  // Whether the pattern matches somewhere in line. A match that needs more backtracking than
  // the engine's limit throws Error with the too-complex message.
  bool matchesLine(std::string_view line) const;

  // A match, as offsets into the line it was found in.
  struct Match {
    std::size_t begin;
    std::size_t end;
  };
  // The first match that starts at or after from.
  std::optional<Match> firstMatchFrom(std::string_view line, std::size_t from) const;
  // The match that starts last before `before`, as a match starts at that place.
  std::optional<Match> lastMatchBefore(std::string_view line, std::size_t before) const;
  // Appends to out the replacement for the match these two found last, in the same line.
  void appendReplacement(std::string_view line, const RegexReplacement& replacement,
                         std::string& out) const;

  // Appends line to out with every match replaced (a group that took no part gives nothing).
  // Matches are taken from the left, each after the last; an empty one is followed by one
  // character of the line copied as it is, so the search always moves on. Returns how many
  // matches were replaced; lastEnd, when given, gets the size of out after each replacement.
  std::size_t replaceLine(std::string_view line, const RegexReplacement& replacement,
                          std::string& out, std::size_t* lastEnd = nullptr) const;

  // Bytes that every match holds as they stand in the line (regex_screen.h); empty: none known.
  std::string_view requiredBytes() const { return required_; }
  bool folds() const { return fold_; }
  // The pattern when it matches exactly its own bytes (isPlainLiteral), so that a match is an
  // occurrence of them at a character start; folded, only a pattern of ASCII characters, whose
  // letters then match in either case (a full-width form in the line matches too). Empty
  // otherwise.
  std::string_view literal() const { return literal_; }

 private:
  struct Engine;
  std::unique_ptr<Engine> engine_;
  bool fold_;
  std::string required_;
  std::string literal_;
};

}  // namespace trelvo2
