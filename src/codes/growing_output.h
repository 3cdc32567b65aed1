// The result of a decoder that writes front to back and never more than a known bound. The room
// is reserved once but made usable a step at a time, so the pages past what is written are never
// touched: on a large text, zeroing memory the result does not need costs as much as decoding.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

namespace trelvo2 {

class GrowingOutput {
 public:
  explicit GrowingOutput(std::size_t bound) { bytes_.reserve(bound); }

  // The place to write at, with room for `need` more bytes after w.
  char* room(char* w, std::size_t need) {
    const auto used = static_cast<std::size_t>(w - bytes_.data());
    if (used + need > bytes_.size()) {
      bytes_.resize(std::max(used + need, std::min(bytes_.capacity(), bytes_.size() + kStep)));
    }
    return bytes_.data() + used;
  }
  char* start() { return bytes_.data(); }
  // The result: the bytes before w.
  std::string take(const char* w) {
    bytes_.resize(static_cast<std::size_t>(w - bytes_.data()));
    return std::move(bytes_);
  }

 private:
  static constexpr std::size_t kStep = std::size_t{1} << 20;
  std::string bytes_;
};

}  // namespace trelvo2
