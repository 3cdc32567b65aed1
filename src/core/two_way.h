// The pattern side of the two-way string search: the pattern split at a critical position, so
// that a search compares each text byte a bounded number of times whatever the pattern and the
// text, with no table over the alphabet.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace trelvo2 {

class TwoWay {
 public:
  // What one attempt at a window learned: whether the pattern is there, and how far the window
  // may move on without passing an occurrence.
  struct Step {
    bool match;
    std::size_t shift;
  };

  explicit TwoWay(std::string_view pattern);

  std::size_t size() const { return pattern_.size(); }

  // The first occurrence in text that starts at or after from, or npos; none for an empty
  // pattern. Allocates nothing.
  std::size_t find(std::string_view text, std::size_t from = 0) const;

  // Compares the pattern with the window w (w(i) is its byte i, for i below size()). memory
  // bytes at the window's start are known to match from the attempt before; it is updated for
  // the window the returned shift leads to.
  template <class Window>
  Step attempt(const Window& w, std::size_t& memory) const {
    const std::size_t m = pattern_.size();
    std::size_t i = critical_ > memory ? critical_ : memory;
    while (i < m && byte(i) == w(i)) ++i;
    if (i < m) {
      memory = 0;
      return {false, i - critical_ + 1};
    }
    std::size_t j = critical_;
    while (j > memory && byte(j - 1) == w(j - 1)) --j;
    const bool match = j <= memory;
    if (periodic_) memory = m - period_;
    return {match, period_};
  }

 private:
  unsigned char byte(std::size_t i) const { return static_cast<unsigned char>(pattern_[i]); }

  std::string pattern_;
  std::size_t critical_ = 0;  // the right part, compared first, starts here
  // The pattern's period when it is periodic; otherwise a shift that passes no occurrence
  // after the right part matched and the left part did not.
  std::size_t period_ = 1;
  bool periodic_ = true;
};

}  // namespace trelvo2
