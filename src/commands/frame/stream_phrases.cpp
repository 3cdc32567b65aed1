#include "commands/frame/stream_phrases.h"

#include <algorithm>
#include <string>

#include "commands/frame/command.h"

namespace trelvo2::commands {
namespace {

// Holds the bytes at which an occurrence may still begin, those where the phrase runs past what
// has come. The held bytes begin where a character does, since whether a character begins at a
// byte (and with case ignored, how it reads) depends on the bytes before it: so the held bytes
// may begin with one already written, the lead byte of the character the first unwritten byte
// is the trail of.
class PhraseReplacingRun : public PieceRun {
 public:
  PhraseReplacingRun(std::string_view phrase, std::string_view replacement, CaseMode mode)
      : phrase_(phrase), replacement_(replacement), mode_(mode) {}

  void piece(std::string& text) override {
    held_.append(text);
    std::string& out = text;
    out.clear();
    const std::size_t m = phrase_.size();
    ByteSearch search(held_, phrase_, mode_);
    std::size_t copied = written_;  // held bytes below this are written or replaced
    for (std::size_t at = search.next(written_); at != ByteSearch::npos;) {
      if (!search.isCharStart(at)) {
        at = search.next(at + 1);
        continue;
      }
      out.append(held_, copied, at - copied).append(replacement_);
      copied = at + m;
      at = search.next(copied);
    }
    // Every start before the last m - 1 bytes has been looked at.
    const std::size_t size = held_.size();
    const std::size_t open = std::max(copied, size + 1 > m ? size + 1 - m : 0);
    out.append(held_, copied, open - copied);
    // Each piece but the last ends after a CR LF, where a character begins.
    const std::size_t keep = open == size || search.isCharStart(open) ? open : open - 1;
    held_.erase(0, keep);
    written_ = open - keep;
  }

  CommandResult finish(std::string& out) override {
    out.append(held_, written_);
    return {};
  }

 private:
  std::string phrase_;
  std::string replacement_;
  CaseMode mode_;
  std::string held_;
  std::size_t written_ = 0;  // the held bytes at the front already written (none or one)
};

}  // namespace

std::unique_ptr<PieceRun> phraseReplacingRun(std::string_view phrase, std::string_view replacement,
                                             CaseMode mode) {
  return std::make_unique<PhraseReplacingRun>(phrase, replacement, mode);
}

}  // namespace trelvo2::commands
