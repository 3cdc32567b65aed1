#include "commands/deletion/phrase_set.h"

#include <algorithm>
#include <map>

namespace trelvo2::commands {

// The trie is built with a map per state, then laid out breadth first with its edges in flat
// arrays; the fallbacks follow breadth first too, since a state's fallback is shallower.
PhraseSet::PhraseSet(const std::vector<std::string>& phrases) {
  std::vector<std::map<unsigned char, State>> trie(1);
  std::vector<bool> ends(1, false);
  for (const std::string& phrase : phrases) {
    if (phrase.empty()) continue;
    State s = kRoot;
    for (const char c : phrase) {
      const auto b = static_cast<unsigned char>(c);
      const auto [it, added] = trie[s].try_emplace(b, static_cast<State>(trie.size()));
      if (added) {
        trie.emplace_back();
        ends.push_back(false);
      }
      s = it->second;
    }
    ends[s] = true;
    const auto first = static_cast<unsigned char>(phrase[0]);
    firstBytes_.add(first);
    if (phrase.size() == 1) {
      for (std::size_t b = 0; b < 256; ++b) pairStarts_.set(first * 256 + b);
      secondBytes_.addAll();
    } else {
      pairStarts_.set(first * 256 + static_cast<unsigned char>(phrase[1]));
      secondBytes_.add(static_cast<unsigned char>(phrase[1]));
    }
  }
  // Breadth-first numbering: a state's children get consecutive numbers.
  std::vector<State> order{kRoot};
  std::vector<State> number(trie.size(), 0);
  for (std::size_t k = 0; k < order.size(); ++k) {
    for (const auto& [b, t] : trie[order[k]]) {
      number[t] = static_cast<State>(order.size());
      order.push_back(t);
    }
  }
  firstEdge_.reserve(order.size() + 1);
  ends_.resize(order.size());
  for (const State old : order) {
    firstEdge_.push_back(static_cast<std::uint32_t>(edgeBytes_.size()));
    for (const auto& [b, t] : trie[old]) {
      edgeBytes_.push_back(b);
      edgeTargets_.push_back(number[t]);
    }
    ends_[number[old]] = ends[old];
  }
  firstEdge_.push_back(static_cast<std::uint32_t>(edgeBytes_.size()));
  for (std::uint32_t e = firstEdge_[kRoot]; e < firstEdge_[kRoot + 1]; ++e) {
    fromRoot_[edgeBytes_[e]] = edgeTargets_[e];
  }
  fallback_.assign(order.size(), kRoot);
  for (State s = 0; s < order.size(); ++s) {
    for (std::uint32_t e = firstEdge_[s]; e < firstEdge_[s + 1]; ++e) {
      if (s == kRoot) break;  // one byte has no proper suffix but the empty one
      const unsigned char b = edgeBytes_[e];
      const State t = edgeTargets_[e];
      State f = fallback_[s];
      while (f != kRoot && child(f, b) == kNoState) f = fallback_[f];
      fallback_[t] = f == kRoot ? fromRoot_[b] : child(f, b);
      if (ends_[fallback_[t]]) ends_[t] = true;
    }
  }
}

PhraseSet::State PhraseSet::child(State s, unsigned char b) const {
  if (s == kRoot) return fromRoot_[b] == kRoot ? kNoState : fromRoot_[b];
  const auto first = edgeBytes_.begin() + firstEdge_[s];
  const auto last = edgeBytes_.begin() + firstEdge_[s + 1];
  const auto it = std::lower_bound(first, last, b);
  return it != last && *it == b ? edgeTargets_[static_cast<std::size_t>(it - edgeBytes_.begin())]
                                : kNoState;
}

std::size_t PhraseSet::nextPairStart(const unsigned char* p, std::size_t i, std::size_t n) const {
  for (;; ++i) {
    i = ByteClasses::screenPairs(firstBytes_, secondBytes_, p, i, n);
    if (i + 1 >= n || pairStarts_[p[i] * 256 + p[i + 1]]) return i;
  }
}

// Each fallback step leaves a shorter state, and each byte adds at most one, so the steps
// are at most the bytes read.
bool PhraseSet::anyIn(std::string_view text) const {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  State s = kRoot;
  for (std::size_t i = 0; i < n; ++i) {
    if (s == kRoot) {
      // A phrase starts at i only where its first two bytes stand there; at the last byte only
      // a one-byte phrase can, which the root's edge tells.
      i = nextPairStart(p, i, n);
      s = fromRoot_[p[i]];
      if (s == kRoot) continue;
    } else {
      State t = child(s, p[i]);
      while (t == kNoState && s != kRoot) {
        s = fallback_[s];
        t = child(s, p[i]);
      }
      s = t == kNoState ? kRoot : t;
    }
    if (ends_[s]) return true;
  }
  return false;
}

}  // namespace trelvo2::commands
