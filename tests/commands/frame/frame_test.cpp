// The command frame without a window: parameters asked and read, the guard, Cancel, the
// front end's part of the frame on every way out, the result, and long work that is stopped.
#include <gtest/gtest.h>

#include <deque>

#include "commands/frame/params.h"
#include "commands/frame/progress.h"
#include "commands/frame/run_command.h"
#include "core/cp932.h"
#include "core/error.h"
#include "core/session.h"

namespace trelvo2::commands {
namespace {

// Answers each group from a queue and records what it was asked: "caption|initial,...".
class ScriptedParams : public ParamSource {
 public:
  // Each entry answers one group in order, and an entry of nullopt stands for Cancel.
  std::deque<std::optional<std::vector<std::string>>> answers;
  std::vector<std::string> asked;

  std::optional<std::vector<std::string>> ask(const CommandDecl&,
                                              std::span<const ParamRequest> group) override {
    std::string question;
    for (const ParamRequest& r : group) {
      // Builds "prompt=initial" for each request, joined by commas, so a dialog group of N offered
      // "1" and W offered nothing reads "N=1,W=".
      question += (question.empty() ? "" : ",") + std::string(r.decl->prompt) + "=" + r.initial;
    }
    asked.push_back(question);
    // Once the scripted answers run out, every further group is cancelled.
    if (answers.empty()) return std::nullopt;
    auto answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

// Records the frame's calls in order.
class RecordingHost : public FrameHost {
 public:
  // The frame's calls on the host, in the order they came, so tests can check both which calls
  // were made and their sequence.
  std::vector<std::string> calls;
  void workStarts(const Frame&) override { calls.push_back("starts"); }
  void workEnds(const Frame&) override { calls.push_back("ends"); }
  void report(const CommandResult& r) override { calls.push_back("report " + r.message); }
  void commandRan(const Frame&) override { calls.push_back("ran"); }
};

// Stops the work once k units were reported.
class StopAfter : public ProgressPort {
 public:
  explicit StopAfter(int k) : k_(k) {}
  int started = 0;
  int finished = 0;
  void start(std::string_view, std::string_view, std::uint64_t) override { ++started; }
  // Compares before decrementing, so StopAfter(3) lets three calls go on and the fourth returns
  // false; StopAfter(0) stops at the first call.
  bool advance(std::uint64_t) override { return k_-- > 0; }
  void finish() override { ++finished; }

 private:
  int k_;
};

// An Initial pairs a function that computes the offered text from the document with a description
// of it.
const Initial kOne{[](const TextBuffer&) { return std::string("1"); }, "1"};
const Initial kSelection{[](const TextBuffer& doc) { return doc.SelText(); }, "the selection"};

// Writes the four parameters joined by "|", read as their kinds say, so a test sees in the text
// how each answer was parsed.
CommandResult joinParams(CommandContext& c) {
  c.doc.SetText(c.params.text("a") + "|" + std::to_string(c.params.integer("n")) + "|" +
                std::to_string(c.params.integer("w")) + "|" + c.params.text("b"));
  return {.message = "done"};
}

// An input box, a two-field dialog and another input box, in that order.
const CommandDecl kMixed{
    .name = "mixed",
    .frame = {.guard = Frame::Guard::NonEmptyText},
    .params = {{.name = "a",
                .kind = ParamKind::Text,
                .ask = Ask::InputBox,
                .prompt = "A",
                .initial = kSelection},
               {.name = "n",
                .kind = ParamKind::Integer,
                .ask = Ask::Dialog,
                .prompt = "N",
                .initial = kOne},
               {.name = "b", .kind = ParamKind::Text, .ask = Ask::InputBox, .prompt = "B"},
               {.name = "w",
                .kind = ParamKind::Integer,
                .ask = Ask::Dialog,
                .prompt = "W",
                .integer = {.hasFallback = true, .fallback = 0}}},
    .dialog = DialogDecl{DialogKind::Column, "桁"},
    .run = joinParams};

// env binds references to the members above it, so it must stay declared after them.
struct Fixture {
  TextBuffer doc;
  Session session;
  ScriptedParams params;
  SilentProgress progress;
  RecordingHost host;
  CommandEnv env{doc, session, params, progress, host};
};

TEST(Frame, AsksInDeclarationOrderWithTheDialogAtItsFirstField) {
  Fixture f;
  f.doc.SetText("xyz");
  f.doc.SetSelection(1, 2);
  // One answer list per group: the input box A, the dialog holding N and W, then the input box B.
  f.params.answers = {std::vector<std::string>{"p"}, std::vector<std::string>{"$1F", "wide"},
                      std::vector<std::string>{"q"}};
  const CommandResult result = runCommand(kMixed, f.env);
  // Selection (1,2) of "xyz" offers "yz" for A, and W has no initial, so it is offered empty. The
  // dialog is asked where its first field N stands, before B, even though W is declared after B.
  EXPECT_EQ(f.params.asked, (std::vector<std::string>{"A=yz", "N=1,W=", "B="}));
  // "$1F" reads as 31, and the empty W takes its fallback 0.
  EXPECT_EQ(f.doc.Text(), "p|31|0|q");
  EXPECT_EQ(result.status, CommandResult::Status::Ran);
  EXPECT_TRUE(result.changed);
  // The report comes after workEnds, and commandRan comes last.
  EXPECT_EQ(f.host.calls, (std::vector<std::string>{"starts", "ends", "report done", "ran"}));
}

TEST(Frame, GuardCancelAndUnreadableNumbersChangeNothing) {
  Fixture empty;
  // An empty text under the NonEmptyText guard ends the run before any question is asked.
  EXPECT_EQ(runCommand(kMixed, empty.env).status, CommandResult::Status::Skipped);
  EXPECT_TRUE(empty.params.asked.empty());

  Fixture cancelled;
  cancelled.doc.SetText("xyz");
  cancelled.params.answers = {std::vector<std::string>{"p"}, std::nullopt};
  EXPECT_EQ(runCommand(kMixed, cancelled.env).status, CommandResult::Status::Cancelled);
  // Cancelling the dialog, the second group, ends the questions, so B is never asked.
  EXPECT_EQ(cancelled.params.asked.size(), 2u);  // nothing asked after the Cancel
  EXPECT_EQ(cancelled.doc.Text(), "xyz");
  EXPECT_TRUE(cancelled.host.calls.empty());

  Fixture unreadable;
  unreadable.doc.SetText("xyz");
  // " 1x" fails as an integer. Since the document keeps its text and the host sees no call, every
  // answer is read before the work starts.
  unreadable.params.answers = {std::vector<std::string>{"p"}, std::vector<std::string>{" 1x", "0"}};
  try {
    runCommand(kMixed, unreadable.env);
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), "' 1x' は整数ではありません");
  }
  EXPECT_EQ(unreadable.doc.Text(), "xyz");
  EXPECT_TRUE(unreadable.host.calls.empty());
}

// Writes to the document and then throws, so the test can see which host calls still happen after
// a failure.
CommandResult failAfterWriting(CommandContext& c) {
  c.doc.SetText("half");
  throw Error("broken");
}

TEST(Frame, WorkEndsAlsoWhenTheCommandFails) {
  Fixture f;
  const CommandDecl failing{.name = "failing", .run = failAfterWriting};
  EXPECT_THROW(runCommand(failing, f.env), Error);
  // The failure reaches the caller with workEnds already called, but there is neither a report nor
  // a commandRan.
  EXPECT_EQ(f.host.calls, (std::vector<std::string>{"starts", "ends"}));
}

TEST(Params, ReadAsTheirKindSays) {
  const ParamDecl choice{.name = "quote",
                         .kind = ParamKind::Choice,
                         .ask = Ask::InputBox,
                         .choices = {"\"", "'", "なし"}};
  // A choice answer must equal one of the declared choices, and any other text such as "x" throws.
  EXPECT_EQ(std::get<std::string>(readParam(choice, cp932::fromUtf8("なし"))),
            cp932::fromUtf8("なし"));
  EXPECT_THROW(readParam(choice, "x"), Error);
  const ParamDecl list{.name = "list", .kind = ParamKind::List, .ask = Ask::InputBox};
  // CR LF, lone CR and lone LF all split items. An empty line between breaks stays as an empty
  // item, but the final break adds no empty item.
  EXPECT_EQ(std::get<std::vector<std::string>>(readParam(list, "a\r\n\r\nb\rc\n")),
            (std::vector<std::string>{"a", "", "b", "c"}));
  const ParamDecl start{.name = "start",
                        .kind = ParamKind::Integer,
                        .ask = Ask::Dialog,
                        .integer = {.hasFallback = true, .fallback = 1}};
  // "-" alone falls back to 1, while " -0x10" reads as -16, so leading space, a sign and hex are
  // all accepted.
  EXPECT_EQ(std::get<int>(readParam(start, "-")), 1);
  EXPECT_EQ(std::get<int>(readParam(start, " -0x10")), -16);
}

CommandResult longLines(CommandContext& c) {
  LongWork work(c.progress, c.doc, "16進表示中", "16進表示中．．．", 10);
  // Stops adding lines as soon as advance reports that the work is stopped.
  for (int i = 0; i < 10 && work.advance(static_cast<std::uint64_t>(i)); ++i) {
    c.doc.Lines().Add(std::to_string(i));
  }
  work.finish();
  return {};
}

TEST(Progress, AStoppedRunEndsWithTheStopLine) {
  const CommandDecl row{.name = "long", .run = longLines};
  for (int k : {0, 3, 10}) {
    TextBuffer doc;
    Session session;
    ScriptedParams params;
    StopAfter port(k);
    NoWindow host;
    CommandEnv env{doc, session, params, port, host};
    runCommand(row, env);
    std::string expected;
    for (int i = 0; i < k; ++i) expected += std::to_string(i) + "\r\n";
    // A stopped run gets the stop line appended after the k lines. For k=10 all ten calls go on,
    // the loop ends on its own bound, and no stop line is added.
    if (k < 10) expected += cp932::fromUtf8("中断しました！") + "\r\n";
    EXPECT_EQ(doc.Text(), expected) << k;
    EXPECT_EQ(port.started, 1);
    EXPECT_EQ(port.finished, 1);
  }
}

TEST(Progress, ThePortClosesWhenTheWorkFails) {
  TextBuffer doc;
  StopAfter port(5);
  try {
    // Unwinding destroys the LongWork, which closes the port. The document gets no stop line here.
    LongWork work(port, doc, "c", "l", 1);
    throw Error("broken");
  } catch (const Error&) {
  }
  EXPECT_EQ(port.finished, 1);
  EXPECT_EQ(doc.Text(), "");
}

}  // namespace
}  // namespace trelvo2::commands
