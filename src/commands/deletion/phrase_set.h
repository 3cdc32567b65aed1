// Tests a line against many phrases in one pass over its bytes, instead of one search per
// phrase: the phrases make one automaton (Aho-Corasick) whose state after each byte is the
// longest phrase start that the bytes read end with, so each byte is looked at a bounded number
// of times however many phrases there are and however much they share.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/byte_classes.h"

namespace trelvo2::commands {

class PhraseSet {
 public:
  // Empty phrases match nothing and are left out.
  explicit PhraseSet(const std::vector<std::string>& phrases);

  // True when any phrase occurs in text, at any byte.
  bool anyIn(std::string_view text) const;

 private:
  using State = std::uint32_t;
  static constexpr State kRoot = 0;
  static constexpr State kNoState = UINT32_MAX;

  // The state reached from s by byte b along the phrases' bytes, or kNoState.
  State child(State s, unsigned char b) const;
  // The first place at or after i (i < n) where a phrase may start, or n - 1 when none before
  // the last byte can.
  std::size_t nextPairStart(const unsigned char* p, std::size_t i, std::size_t n) const;

  // Each state's edges are edgeBytes_/edgeTargets_[firstEdge_[s] .. firstEdge_[s + 1]), sorted
  // by byte.
  std::vector<std::uint32_t> firstEdge_;
  std::vector<unsigned char> edgeBytes_;
  std::vector<State> edgeTargets_;
  // The state for the longest proper suffix of a state's bytes that is also a phrase start.
  std::vector<State> fallback_;
  // Whether a phrase ends with the bytes of the state, itself or through its fallbacks.
  std::vector<bool> ends_;
  // The root's edges for every byte: kRoot where no phrase starts with it.
  std::array<State, 256> fromRoot_{};
  // The two-byte starts of the phrases (every second byte after a one-byte phrase): most bytes
  // that begin a phrase are passed over without leaving the root when the next byte cannot
  // follow them.
  std::bitset<256 * 256> pairStarts_;
  // The same pairs screened sixteen places at a time, by the sets of their first and of their
  // second bytes (see byte_classes.h); a place that passes is then looked up in pairStarts_.
  ByteClasses firstBytes_;
  ByteClasses secondBytes_;
};

}  // namespace trelvo2::commands
