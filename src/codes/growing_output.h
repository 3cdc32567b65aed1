// The result of a decoder that writes front to back and never more than a known bound. The room
// is reserved once but made usable a step at a time, so the pages past what is written are never
// touched: on a large text, zeroing memory the result does not need costs as much as decoding.
// Given a sink, it holds one piece at a time instead and hands each one over as it fills.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/text_sink.h"

namespace trelvo2 {

class GrowingOutput {
 public:
  explicit GrowingOutput(std::size_t bound, TextSink* sink = nullptr) : sink_(sink) {
    bytes_.reserve(sink ? std::min(bound, 2 * kStep) : bound);
  }

  // The place to write at, with room for `need` more bytes after w.
  char* room(char* w, std::size_t need) {
    auto used = static_cast<std::size_t>(w - bytes_.data());
    if (sink_ && used >= kStep) {
      sink_->write(std::string_view(bytes_.data(), used));
      used = 0;
    }
    if (used + need > bytes_.size()) {
      bytes_.resize(std::max(used + need, std::min(bytes_.capacity(), bytes_.size() + kStep)));
    }
    return bytes_.data() + used;
  }
  char* start() { return bytes_.data(); }
  // The result: the bytes before w; with a sink, they are its last piece and nothing is returned.
  std::string take(const char* w) {
    const auto used = static_cast<std::size_t>(w - bytes_.data());
    if (sink_) {
      sink_->write(std::string_view(bytes_.data(), used));
      return {};
    }
    bytes_.resize(used);
    return std::move(bytes_);
  }

 private:
  static constexpr std::size_t kStep = std::size_t{1} << 20;
  std::string bytes_;
  TextSink* sink_ = nullptr;
};

}  // namespace trelvo2
