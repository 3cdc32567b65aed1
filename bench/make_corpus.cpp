// trelvo2-make-corpus SIZE_MB OUT_FILE
//
// Writes a Shift_JIS text with CR LF line breaks for the benchmarks, exactly SIZE_MB * 2^20 bytes.
// The generator uses its own fixed-seed PRNG, so the file is byte-identical on every machine and
// every run; the benchmark numbers of two machines then describe the same input.
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>

namespace {

constexpr std::uint64_t kSeed = 0x5472656c766f3221ULL;
constexpr std::size_t kMiB = 1024 * 1024;
constexpr int kMaxSizeMb = 100;
constexpr std::size_t kFlushBytes = 4 * kMiB;

// splitmix64: tiny, fast and fully specified, unlike the standard library's distributions.
class SplitMix64 {
 public:
  explicit SplitMix64(std::uint64_t seed) : state_(seed) {}

  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }

  // A value in [0, n), by multiply-shift; its tiny bias does not matter for test data.
  std::uint32_t below(std::uint32_t n) {
    return static_cast<std::uint32_t>(((next() >> 32) * n) >> 32);
  }

  std::uint32_t between(std::uint32_t lo, std::uint32_t hi) { return lo + below(hi - lo + 1); }

 private:
  std::uint64_t state_;
};

// Double-byte characters that catch byte-wise scanners: trail bytes 0x5C and 0x7C (which look like
// '\' and '|'), trail byte 0x40 (the second half of the full-width blank), and trail byte 0x81
// followed by a one-byte '@', which forms the byte pair 0x81 0x40 without being a blank.
constexpr std::array<std::string_view, 16> kTraps = {
    "\x95\x5c",          // 表
    "\x83\x5c",          // ソ
    "\x94\x5c",          // 能
    "\x97\x5c",          // 予
    "\x8f\x5c",          // 十
    "\x83\x7c",          // ポ
    "\x81\x7c",          // −
    "\x97\x7c",          // kanji, trail 0x7C
    "\x83\x40",          // ァ
    "\x89\x40",          // 院
    "\x95\x40",          // kanji, trail 0x40
    "\x81\x81",          // ＝
    "\x8a\x81",          // kanji, trail 0x81
    "\x81\x81\x40",      // ＝@
    "\x8a\x81\x40",      // kanji, trail 0x81, then @
    "\x81\x81\x81\x40",  // ＝ and a real full-width blank
};

constexpr std::array<std::string_view, 24> kWords = {
    "the",  "data", "text", "line",   "file",  "Trelvo", "Shift_JIS", "CP932",
    "CRLF", "TAB",  "abc",  "xyz",    "2024",  "12345",  "v1.2",      "C:\\tmp\\a.txt",
    "a|b",  "foo",  "bar",  "<html>", "&amp;", "(note)", "end.",      "x=1,y=2",
};

constexpr std::array<std::string_view, 5> kPunctuation = {
    "\x81\x41",  // 、
    "\x81\x42",  // 。
    "\x81\x75",  // 「
    "\x81\x76",  // 」
    "\x81\x45",  // ・
};

constexpr std::string_view kWideBlank = "\x81\x40";

// Level 1 and 2 kanji rows whose 188 cells are all assigned: leads 0x89-0x97 and 0x99-0x9F.
void appendKanji(std::string& s, SplitMix64& rng) {
  std::uint32_t lead = rng.below(22);
  lead = lead < 15 ? 0x89 + lead : 0x99 + (lead - 15);
  std::uint32_t trail = 0x40 + rng.below(188);
  if (trail >= 0x7f) ++trail;
  s.push_back(static_cast<char>(lead));
  s.push_back(static_cast<char>(trail));
}

void appendHiragana(std::string& s, SplitMix64& rng) {
  s.push_back('\x82');
  s.push_back(static_cast<char>(0x9f + rng.below(83)));  // ぁ..ん
}

void appendKatakana(std::string& s, SplitMix64& rng) {
  std::uint32_t trail = 0x40 + rng.below(86);  // ァ..ヶ, skipping 0x7F
  if (trail >= 0x7f) ++trail;
  s.push_back('\x83');
  s.push_back(static_cast<char>(trail));
}

void appendBlank(std::string& s, SplitMix64& rng) {
  switch (rng.below(3)) {
    case 0:
      s.push_back(' ');
      break;
    case 1:
      s.append(kWideBlank);
      break;
    default:
      s.push_back('\t');
      break;
  }
}

template <typename Append>
void appendRun(std::string& s, SplitMix64& rng, std::uint32_t maxCount, Append append) {
  for (std::uint32_t n = rng.between(1, maxCount); n > 0; --n) append(s, rng);
}

void appendSegment(std::string& s, SplitMix64& rng) {
  const std::uint32_t r = rng.below(100);
  if (r < 28) {
    appendRun(s, rng, 6, appendKanji);
  } else if (r < 50) {
    appendRun(s, rng, 8, appendHiragana);
  } else if (r < 60) {
    appendRun(s, rng, 6, appendKatakana);
  } else if (r < 66) {
    for (std::uint32_t n = rng.between(1, 6); n > 0; --n) {
      s.push_back(static_cast<char>(0xa1 + rng.below(63)));  // half-width katakana
    }
  } else if (r < 78) {
    s.append(kWords[rng.below(kWords.size())]);
  } else if (r < 82) {
    s.append(kPunctuation[rng.below(kPunctuation.size())]);
  } else if (r < 88) {
    s.append(rng.between(1, 2), ' ');
  } else if (r < 91) {
    s.append(kWideBlank);
  } else if (r < 94) {
    s.push_back('\t');
  } else {
    s.append(kTraps[rng.below(kTraps.size())]);
  }
}

// Indents as they occur in real text: TABs, half-width blanks, full-width blanks, and the mixed
// full-width-then-half-width order that a left trim handles in two passes.
void appendIndent(std::string& s, SplitMix64& rng) {
  const std::uint32_t r = rng.below(100);
  if (r < 20) {
    s.append(rng.between(1, 3), '\t');
  } else if (r < 28) {
    s.append(rng.between(1, 4), ' ');
  } else if (r < 36) {
    for (std::uint32_t n = rng.between(1, 2); n > 0; --n) s.append(kWideBlank);
  } else if (r < 40) {
    s.append(kWideBlank);
    s.push_back(' ');
  }
}

void makeTextLine(std::string& line, SplitMix64& rng) {
  line.clear();
  const std::uint32_t r = rng.below(2000);
  std::size_t length;
  if (r == 0) {
    length = rng.between(10 * 1024 + 1, 30 * 1024);  // over 10 KB
  } else if (r < 300) {
    length = rng.between(100, 500);
  } else {
    length = rng.between(8, 100);
  }
  if (rng.below(100) < 2) {  // blanks and TABs only
    for (std::uint32_t n = rng.between(1, 6); n > 0; --n) appendBlank(line, rng);
    return;
  }
  appendIndent(line, rng);
  while (line.size() < length) appendSegment(line, rng);
  const std::uint32_t tail = rng.below(100);
  if (tail < 15) {
    for (std::uint32_t n = rng.between(1, 4); n > 0; --n) appendBlank(line, rng);
  } else if (tail < 18) {
    line.append(kTraps[rng.below(kTraps.size())]);
  }
}

class CorpusWriter {
 public:
  CorpusWriter(std::FILE* file, std::size_t target) : file_(file), target_(target) {
    buffer_.reserve(kFlushBytes + 64 * 1024);
  }

  bool done() const { return total_ == target_; }

  // Appends the line and CR LF, or, when they would pass the target size, a last line that fills
  // the file to exactly the target. Never leaves one byte free, since CR LF could not fill it.
  // Returns false once the file is complete.
  bool addLine(std::string& line) {
    const std::size_t room = target_ - total_;
    if (line.size() + 2 > room) {
      line.clear();
      for (std::size_t i = 0; i + 2 < room; ++i) line.push_back(kFiller[i % kFiller.size()]);
      append(line);
      return false;
    }
    if (line.size() + 3 == room) line.push_back('.');
    append(line);
    return !done();
  }

  bool flush() {
    const bool ok = std::fwrite(buffer_.data(), 1, buffer_.size(), file_) == buffer_.size();
    buffer_.clear();
    return ok;
  }

  bool failed() const { return failed_; }

 private:
  static constexpr std::string_view kFiller = "end of corpus ";

  void append(const std::string& line) {
    buffer_.append(line);
    buffer_.append("\r\n");
    total_ += line.size() + 2;
    if (buffer_.size() >= kFlushBytes && !flush()) failed_ = true;
  }

  std::FILE* file_;
  std::size_t target_;
  std::size_t total_ = 0;
  std::string buffer_;
  bool failed_ = false;
};

// About 10% empty lines, about 10% lines equal to the line before, the rest text lines.
bool writeCorpus(std::FILE* file, std::size_t target) {
  SplitMix64 rng(kSeed);
  CorpusWriter writer(file, target);
  std::string line;
  std::string previous;
  bool repeatNext = false;
  bool more = true;
  while (more && !writer.failed()) {
    const std::uint32_t r = rng.below(100);
    if (repeatNext || (r >= 10 && r < 20 && !previous.empty())) {
      repeatNext = false;
      line = previous;
      more = writer.addLine(line);
    } else if (r < 10) {
      line.clear();
      more = writer.addLine(line);
      previous.clear();
    } else {
      // A repeat drawn right after an empty line becomes a text line that the next line repeats,
      // so repeats of non-empty lines keep their share.
      repeatNext = r < 20;
      makeTextLine(line, rng);
      more = writer.addLine(line);
      previous.swap(line);
    }
  }
  return writer.flush() && !writer.failed();
}

bool parseSize(std::string_view text, int& sizeMb) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), sizeMb);
  return ec == std::errc() && end == text.data() + text.size() && sizeMb >= 1 &&
         sizeMb <= kMaxSizeMb;
}

}  // namespace

int main(int argc, char** argv) {
  int sizeMb = 0;
  if (argc != 3 || !parseSize(argv[1], sizeMb)) {
    std::fprintf(stderr, "usage: %s SIZE_MB OUT_FILE  (SIZE_MB 1..%d, 1 MB = 2^20 bytes)\n",
                 argc > 0 ? argv[0] : "trelvo2-make-corpus", kMaxSizeMb);
    return 2;
  }
  std::FILE* file = std::fopen(argv[2], "wb");
  if (file == nullptr) {
    std::perror(argv[2]);
    return 1;
  }
  const bool written = writeCorpus(file, static_cast<std::size_t>(sizeMb) * kMiB);
  if (std::fclose(file) != 0 || !written) {
    std::fprintf(stderr, "%s: write failed\n", argv[2]);
    return 1;
  }
  return 0;
}
