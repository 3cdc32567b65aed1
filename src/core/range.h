// Byte positions in the document and a stretch of them.
#pragma once

#include <cstdint>
#include <iosfwd>

namespace trelvo2 {

using Pos = std::int64_t;

// Bytes [start, start + length).
struct Range {
  Pos start = 0;
  Pos length = 0;

  Pos end() const { return start + length; }
  friend bool operator==(const Range&, const Range&) = default;
};

// As [start, end), so a failed comparison shows both edges.
std::ostream& operator<<(std::ostream& os, const Range& r);

}  // namespace trelvo2
