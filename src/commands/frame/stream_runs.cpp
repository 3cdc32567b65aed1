/*
 * Builds the piece runs that a streaming chain drives, and startPieceRun picks one by the
 * command's declared stream kind. A run either takes each piece alone, carries the previous
 * piece's last line forward, or regroups lines into whole groups. Each run works through
 * PieceDocument, which moves a piece's bytes into a reused TextBuffer and moves the result back.
 * runIn gives each command run a fresh Session and silent progress.
 */
#include "commands/frame/stream_runs.h"

#include "commands/frame/progress.h"
#include "core/session.h"

namespace trelvo2::commands {
namespace {

constexpr std::string_view kCrLf = "\r\n";

// Keeps nothing between pieces, so finish adds no text.
class OwnRun : public PieceRun {
 public:
  OwnRun(const CommandDecl& command, const ParamValues& values)
      : command_(command), values_(values) {}
  void piece(std::string& text) override { doc_.run(command_, values_, text); }
  CommandResult finish(std::string&) override { return {}; }

 private:
  const CommandDecl& command_;
  ParamValues values_;
  PieceDocument doc_;
};

// The result of the line before and the lines after it starts with that line as it was, then
// the break after it, unless the command took that break away with the lines after it (the last
// line of a text without a final break goes with the break before it). So each piece's result
// holds back its final break, which the next piece's result gives again, or not.
class LineBeforeRun : public PieceRun {
 public:
  LineBeforeRun(const CommandDecl& command, const ParamValues& values)
      : command_(command), values_(values) {}

  void piece(std::string& text) override {
    // The piece ends after a CR LF, unless it is the last: its last line stands before that.
    const std::string_view lines = std::string_view(text).substr(0, text.size() - kCrLf.size());
    const std::size_t lastStart = lines.rfind(kCrLf);
    std::string last(lastStart == std::string_view::npos ? lines : lines.substr(lastStart + 2));
    std::size_t lineBefore = 0;
    if (started_) {
      lineBefore = before_.size();
      // before_ holds the previous piece's last line, and lineBefore leaves out its CR LF; since
      // the command keeps the first line as is, the erase below leaves that break only where the
      // command kept it.
      text.insert(0, before_.append(kCrLf));
    }
    started_ = true;
    before_.swap(last);
    doc_.run(command_, values_, text);
    // For example, dropping repeated lines over "a\r\nb\r\n" then "b\r\nc": the first piece gives
    // "a\r\nb" with its break held, the second runs on "b\r\nb\r\nc" and gets "b\r\nc", which
    // becomes "\r\nc", so the whole result is "a\r\nb\r\nc".
    text.erase(0, lineBefore);
    heldBreak_ = text.ends_with(kCrLf);
    if (heldBreak_) text.resize(text.size() - kCrLf.size());
  }
  CommandResult finish(std::string& out) override {
    if (heldBreak_) out.append(kCrLf);
    return {};
  }

 private:
  const CommandDecl& command_;
  ParamValues values_;
  bool started_ = false;
  bool heldBreak_ = false;
  std::string before_;
  PieceDocument doc_;
};

class LineGroupsRun : public PieceRun {
 public:
  LineGroupsRun(const CommandDecl& command, const ParamValues& values, std::size_t lines)
      : command_(command), values_(values), lines_(lines) {}

  void piece(std::string& text) override {
    held_.append(text);
    std::size_t end = 0;
    std::size_t groupEnd = 0;
    // The count restarts with each piece and still stays in step with the groups, because held_
    // always begins at a group's start; with lines_ 3 and five breaks held, groupEnd falls after
    // the third and two lines wait.
    for (std::size_t count = 1;; ++count) {
      const std::size_t at = held_.find(kCrLf, end);
      if (at == std::string::npos) break;
      end = at + kCrLf.size();
      if (count % lines_ == 0) groupEnd = end;
    }
    text.assign(held_, 0, groupEnd);
    held_.erase(0, groupEnd);
    if (!text.empty()) doc_.run(command_, values_, text);
  }
  CommandResult finish(std::string& out) override {
    // Runs once on the leftover partial group or a last line without a break.
    if (held_.empty()) return {};
    doc_.run(command_, values_, held_);
    out.append(held_);
    return {};
  }

 private:
  const CommandDecl& command_;
  ParamValues values_;
  std::size_t lines_;
  std::string held_;
  PieceDocument doc_;
};

CommandResult runIn(TextBuffer& doc, const CommandDecl& command, const ParamValues& values) {
  Session session;
  SilentProgress progress;
  // Each run gets its own Session, progress and empty settings path, so nothing is shared between
  // runs.
  const std::string settingsFile;
  CommandContext context{doc, session, values, progress, settingsFile};
  return command.run(context);
}

}  // namespace

CommandResult runOnText(const CommandDecl& command, const ParamValues& values,
                        std::string_view text, std::string& out) {
  TextBuffer doc;
  doc.SetText(std::string(text));
  CommandResult result = runIn(doc, command, values);
  out.append(doc.Text());
  return result;
}

template <class Change>
auto PieceDocument::inDocument(std::string& text, Change&& change) {
  doc_.SetText(std::move(text));
  auto given = change(doc_);
  // text was moved into the document; clearing it gives a known empty state before the swap trades
  // it for the document's result storage.
  text.clear();
  doc_.RewriteInPlace(TextBuffer::Rewrite::WholeText,
                      [&text](std::string& result) { text.swap(result); });
  return given;
}

CommandResult PieceDocument::run(const CommandDecl& command, const ParamValues& values,
                                 std::string& text) {
  return inDocument(text, [&](TextBuffer& doc) { return runIn(doc, command, values); });
}

std::size_t PieceDocument::rewrite(std::string& text,
                                   const std::function<std::size_t(TextBuffer&)>& change) {
  return inDocument(text, change);
}

std::unique_ptr<PieceRun> startPieceRun(const CommandDecl& command, const ParamValues& values,
                                        std::optional<std::size_t> lines) {
  const StreamDecl& stream = command.stream;
  switch (stream.kindFor(values)) {
    case StreamDecl::Kind::Whole:
      return nullptr;
    case StreamDecl::Kind::Lines:
    case StreamDecl::Kind::Pieces:
      return std::make_unique<OwnRun>(command, values);
    case StreamDecl::Kind::Carried:
      return stream.start(command, values);
    case StreamDecl::Kind::Counted:
      // A Counted kind with no line count yet gives null, the same as Whole.
      return lines ? stream.counted(command, values, *lines) : nullptr;
    case StreamDecl::Kind::Tallied:
      return nullptr;  // the chain counts them itself, over pieces that may run at once
  }
  return nullptr;
}

std::unique_ptr<PieceRun> lineBeforeRun(const CommandDecl& command, const ParamValues& values) {
  return std::make_unique<LineBeforeRun>(command, values);
}

std::unique_ptr<PieceRun> lineGroupsRun(const CommandDecl& command, const ParamValues& values,
                                        std::size_t lines) {
  return std::make_unique<LineGroupsRun>(command, values, lines);
}

std::size_t countBreaks(std::string_view text) {
  std::size_t count = 0;
  // Counts non-overlapping CR LF pairs; a lone CR or LF is not a break.
  for (std::size_t at = 0; (at = text.find(kCrLf, at)) != std::string_view::npos; at += 2) {
    ++count;
  }
  return count;
}

}  // namespace trelvo2::commands
