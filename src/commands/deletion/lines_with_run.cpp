#include "commands/deletion/lines_with_run.h"

#include <string>

#include "commands/deletion/matching_lines.h"
#include "commands/frame/line_rewrite.h"

namespace trelvo2::commands {
namespace {

constexpr std::string_view kCrLf = "\r\n";

// The held text is the kept lines not yet safe followed by the new piece. The passes over the
// whole text, having reached the new piece, would stand where a pass over the held text stands:
// the kept lines hold no occurrence of their own, so the first occurrence either begins in the
// piece or runs into it from a kept line's end, as at the joint of kept and unseen lines.
class LinesWithRun : public PieceRun {
 public:
  LinesWithRun(std::string_view phrase, LinesGiven given,
               std::function<CommandResult(std::size_t)> told)
      : phrase_(phrase), given_(given), told_(std::move(told)) {}

  void piece(std::string_view in, std::string& out) override {
    held_.append(in);
    // The taken lines, each with a break, are never longer than the held text with its last
    // line ended: room made first, so taking one cannot fail halfway through the pass.
    if (given_ == LinesGiven::Taken) out.reserve(out.size() + held_.size() + kCrLf.size());
    taken_ += removeMatchingLines(held_, phrase_, [&](std::string_view line) {
                if (given_ == LinesGiven::Taken) out.append(line).append(kCrLf);
              }).count;
    const std::size_t safe = safeEnd();
    if (given_ == LinesGiven::Kept) out.append(held_, 0, safe);
    held_.erase(0, safe);
  }

  CommandResult finish(std::string& out) override {
    if (given_ == LinesGiven::Kept) out.append(held_);
    return told_(taken_);
  }

 private:
  // Whether the held text's first `end` bytes end with a start of the phrase.
  bool endsWithPhraseStart(std::size_t end) const {
    // The text ends with an LF there, so only starts that end with one need a look.
    for (std::size_t n = 1; n < phrase_.size() && n <= end; ++n) {
      if (phrase_[n - 1] == '\n' &&
          std::string_view(held_).substr(end - n, n) == std::string_view(phrase_).substr(0, n)) {
        return true;
      }
    }
    return false;
  }

  // The end of the kept lines that no occurrence can ever begin in: the last line end before
  // which the text does not end with a start of the phrase.
  std::size_t safeEnd() const {
    std::size_t end = endsWithCrLf(held_) ? held_.size() : lineEndBefore(held_.size());
    while (end > 0 && endsWithPhraseStart(end)) end = lineEndBefore(end - kCrLf.size());
    return end;
  }

  // Just after the last CR LF that ends at or before `at`, or 0.
  std::size_t lineEndBefore(std::size_t at) const {
    const std::size_t crLf = at < kCrLf.size() ? std::string::npos : held_.rfind(kCrLf, at - 2);
    return crLf == std::string::npos ? 0 : crLf + kCrLf.size();
  }

  std::string phrase_;
  LinesGiven given_;
  std::function<CommandResult(std::size_t)> told_;
  std::string held_;
  std::size_t taken_ = 0;
};

}  // namespace

std::unique_ptr<PieceRun> linesWithRun(std::string_view phrase, LinesGiven given,
                                       std::function<CommandResult(std::size_t)> told) {
  return std::make_unique<LinesWithRun>(phrase, given, std::move(told));
}

}  // namespace trelvo2::commands
