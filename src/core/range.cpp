/*
 * Prints a range as its half-open edges: start 4 with length 3 shows [4, 7).
 */
#include "core/range.h"

#include <ostream>

namespace trelvo2 {

std::ostream& operator<<(std::ostream& os, const Range& r) {
  return os << '[' << r.start << ", " << r.end() << ')';
}

}  // namespace trelvo2
