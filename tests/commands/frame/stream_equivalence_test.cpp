// Every command that streams, and chains of them, run over random documents cut into pieces of
// random sizes from one byte up: the text, the messages and the skipped commands are those of
// the same chain run on the whole document, whichever way the pieces run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "commands/frame/command_table.h"
#include "commands/frame/given_params.h"
#include "commands/frame/run_command.h"
#include "commands/frame/stream_chain.h"
#include "commands/frame/stream_line_counts.h"
#include "core/document_file.h"
#include "core/file_io.h"
#include "core/session.h"

namespace trelvo2::commands {
namespace {

using Params = std::map<std::string, std::string>;
// One command of a chain, found by its table name, with its parameters as name-to-value strings;
// both runs hand these to GivenParams, so the whole run and the piece run get the same values.
struct Step {
  std::string name;
  Params params;
};
using Chain = std::vector<Step>;

// Each streaming row at least once; values that find something in the documents below.
const std::vector<Chain> kChains = {
    {{"delete-empty-lines", {}}},
    {{"trim-left", {}}},
    {{"trim-right", {}}},
    {{"delete-blanks", {}}},
    {{"delete-wide-blanks", {}}},
    {{"delete-tabs", {}}},
    {{"delete-leading-tabs", {}}},
    {{"delete-line-breaks", {}}},
    {{"delete-columns", {{"start", "2"}, {"width", "3"}}}},
    {{"delete-end-columns", {{"count", "2"}}}},
    {{"extract-columns", {{"start", "3"}, {"width", "2"}}}},
    {{"delete-duplicate-lines", {}}},
    {{"delete-repeated-items", {{"columns", "3"}}}},
    {{"delete-phrase", {{"phrase", "ab"}}}},
    {{"delete-phrase", {{"phrase", "\\"}}}},  // also the trail byte of 表
    {{"delete-phrases", {{"list", "ab\r\n\x95\x5C"}}}},
    {{"delete-lines-with", {{"phrase", "a"}}}},
    {{"extract-lines-with", {{"phrase", "b"}}}},
    {{"extract-lines-with", {{"phrase", "never"}}}},
    {{"delete-lines-with-any", {{"list", "ab\r\n\x82\xA0"}}}},
    {{"delete-lines-matching", {{"regex", "^a|b$"}, {"fold", "1"}}}},
    {{"extract-lines-matching", {{"regex", "[ａa]b"}, {"fold", "1"}}}},
    {{"break-at-column", {{"column", "3"}}}},
    {{"break-at-column-with", {{"column", "2"}, {"text", "/"}}}},
    {{"insert-at-column", {{"column", "2"}, {"text", "<>"}}}},
    {{"break-before", {{"text", "B"}}}},
    {{"break-after", {{"text", "\x82\xA0"}}}},
    {{"tabs-to-blanks", {}}},
    {{"tabs-to-commas", {}}},
    {{"tabs-to-underscores", {}}},
    {{"reverse-lines", {}}},
    {{"hex-under-lines", {}}},
    {{"half-to-full", {}}},
    {{"full-to-half", {}}},
    {{"half-kana-to-full", {}}},
    {{"wide-blanks-to-blanks", {}}},
    {{"replace-all", {{"find", "ab"}, {"replace", "x\r\ny"}}}},
    {{"count-characters", {}}},
    {{"records-double-quoted", {{"lines", "2"}}}},
    {{"records-single-quoted", {{"lines", "-3"}}}},
    {{"records-comma", {{"lines", "1"}}}},
    {{"records-tab", {{"lines", "2"}}}},
    {{"records-blank", {{"lines", "4"}}}},
    {{"records-joined", {{"lines", "2"}}}},
    {{"records-hex", {{"lines", "3"}, {"delimiter", "7C"}}}},
    {{"records-text", {{"lines", "2"}, {"delimiter", "\x81\x5E"}}}},
    {{"serial-numbers", {{"pattern", "X000"}, {"start", "7"}}}},
    // A line break in the phrase: matches across the cuts, overlapping candidates, a phrase
    // longer than the pieces, a '\' that may be the trail byte of 表 before the break.
    {{"delete-phrase", {{"phrase", "\r\n"}}}},
    {{"delete-phrase", {{"phrase", "\r"}}}},
    {{"delete-phrase", {{"phrase", "b\r\na"}}}},
    {{"delete-phrase", {{"phrase", "ab\r\nab\r\nab"}}}},
    {{"replace-all", {{"find", "\n"}, {"replace", "<LF>"}}}},
    {{"replace-all", {{"find", "\n\r"}, {"replace", ""}}}},
    {{"replace-all", {{"find", "ab\r\nab"}, {"replace", "\r\n"}}}},
    {{"break-before", {{"text", "b\r\nA"}}}},
    {{"break-after", {{"text", "\\\r\n"}}}},
    {{"break-after", {{"text", "\x82\r"}}}},
    // The numbers' width is the line count, taken by a first pass through the steps before.
    {{"number-lines-left", {}}},
    {{"number-lines-left-comma", {}}},
    {{"number-lines-right", {}}},
    {{"number-lines-right-comma", {}}},
    {{"delete-empty-lines", {}}, {"number-lines-left", {}}},
    {{"delete-duplicate-lines", {}},
     {"number-lines-right", {}},
     {"break-at-column", {{"column", "3"}}},
     {"number-lines-left-comma", {}}},
    {{"extract-lines-with", {{"phrase", "never"}}}, {"number-lines-right-comma", {}}},
    {{"trim-right", {}}, {"delete-empty-lines", {}}},
    {{"delete-line-breaks", {}}, {"break-at-column", {{"column", "5"}}}, {"count-characters", {}}},
    {{"extract-lines-with", {{"phrase", "never"}}}, {"delete-duplicate-lines", {}}},
    {{"extract-lines-with", {{"phrase", "a"}}},
     {"delete-duplicate-lines", {}},
     {"extract-lines-matching", {{"regex", "b"}, {"fold", "0"}}},
     {"full-to-half", {}}},
    {{"delete-tabs", {}},
     {"half-to-full", {}},
     {"insert-at-column", {{"column", "1"}, {"text", "#"}}}},
};

// Pieces of a document: characters of one and two bytes, trail bytes that equal '\' and '|',
// blanks and TABs, lone CR and LF, NUL, a lone lead byte, repeats for the duplicate commands.
std::string randomDocument(std::mt19937& random) {
  // "\r\n" is listed three times, so it is drawn three times as often as any other token, which
  // keeps line breaks frequent.
  static const std::vector<std::string> kTokens = {"a",
                                                   "b",
                                                   "ab",
                                                   "B",
                                                   " ",
                                                   "\t",
                                                   "\x81\x40",
                                                   "\r\n",
                                                   "\r\n",
                                                   "\r\n",
                                                   "\r",
                                                   "\n",
                                                   std::string(1, '\0'),
                                                   "\x82",
                                                   "\x82\xA0",
                                                   "\x95\x5C",
                                                   "\x83\x7C",
                                                   "\x82\x60",
                                                   "\xB6\xDE",
                                                   "\xB1",
                                                   "\\",
                                                   "\x82\x81",
                                                   "abab\r\n",
                                                   "ab\r\nab\r\n"};
  // One draw in eight gives an empty document, one gives a single long line, and the other six
  // give up to 59 tokens.
  const int shape = static_cast<int>(random() % 8);
  if (shape == 0) return {};
  // The count may be zero for the other shapes too, which gives another empty document.
  std::size_t count = random() % 60;
  if (shape == 1) count = 3000;  // one line far longer than a piece
  std::string doc;
  for (std::size_t k = 0; k < count; ++k) {
    const std::string& token = kTokens[random() % kTokens.size()];
    // In the long shape, any token holding a CR or LF, such as "abab\r\n", becomes "a", so the
    // 3000 tokens form one line with no break.
    doc += (shape == 1 && token.find_first_of("\r\n") != std::string::npos) ? "a" : token;
  }
  return doc;
}

// The defaulted == compares the text and the messages, including their order, so a message
// reported twice or out of turn also fails.
struct Outcome {
  std::string text;
  std::vector<std::string> messages;
  bool operator==(const Outcome&) const = default;
};

// Found by argument-dependent lookup, so a failing ASSERT_EQ prints the text and messages rather
// than raw bytes.
void PrintTo(const Outcome& outcome, std::ostream* os) {
  *os << ::testing::PrintToString(outcome.text) << " told "
      << ::testing::PrintToString(outcome.messages);
}

// Collects the message of each reported result, in report order, into a vector that the caller
// owns and that must outlive this object.
class Messages : public NoWindow {
 public:
  explicit Messages(std::vector<std::string>& to) : to_(to) {}
  void report(const CommandResult& result) override { to_.push_back(result.message); }

 private:
  std::vector<std::string>& to_;
};

// Appends each written chunk to the caller's string, so the streamed output is the chunks joined
// in the order they were written.
class StringSink : public TextSink {
 public:
  explicit StringSink(std::string& to) : to_(to) {}
  void write(std::string_view bytes) override { to_.append(bytes); }

 private:
  std::string& to_;
};

// The reference result: loads all the bytes into one buffer, then runs each step in order on that
// buffer with one session, so each step sees the text the one before it left. Every step name must
// be in the table.
Outcome runWhole(const Chain& chain, const std::string& bytes) {
  Outcome outcome;
  TextBuffer doc;
  loadDocumentBytes(bytes, doc);
  Session session;
  SilentProgress progress;
  Messages messages(outcome.messages);
  for (const Step& step : chain) {
    GivenParams params(step.params);
    CommandEnv env{doc, session, params, progress, messages};
    runCommand(*findCommand(step.name), env);
  }
  outcome.text = doc.Text();
  return outcome;
}

// Joins the step names with " | ", for example "trim-right | delete-empty-lines", for the failure
// messages.
std::string nameOf(const Chain& chain) {
  std::string name;
  for (const Step& step : chain) name += (name.empty() ? "" : " | ") + step.name;
  return name;
}

// From a file, whose pieces are read at once, or a pipe, read front to back; a chain that needs
// the lines counted streams only from a file.
Outcome runInPieces(const Chain& chain, const std::string& bytes, std::size_t pieceSize,
                    unsigned jobs, bool fromPipe) {
  // The parameters are resolved against an empty buffer, so they come only from the step's values
  // and never from the document.
  std::vector<StreamStep> steps;
  const TextBuffer fresh;
  for (const Step& step : chain) {
    GivenParams params(step.params);
    steps.push_back({findCommand(step.name), *askParams(*findCommand(step.name), fresh, params)});
  }
  // The caller's choice of a pipe is only a wish. A chain that needs line counts is read from the
  // file instead, because the counting pass and the run each read the document from the start.
  fromPipe = fromPipe && !needsLineCounts(steps);
  // The ends stay -1 unless a pipe is made.
  int pipe[2] = {-1, -1};
  if (fromPipe) {
    EXPECT_EQ(::pipe2(pipe, O_CLOEXEC), 0);
  }
  // An anonymous in-memory file holds the document when no pipe is used.
  const int fd = fromPipe ? pipe[0] : ::memfd_create("document", MFD_CLOEXEC);
  std::thread feed;
  if (fromPipe) {
    // The bytes are written on their own thread while the run reads. Writing them all first could
    // block once the pipe's buffer is full. Closing the write end lets the reader see the end of
    // the document.
    feed = std::thread([&] {
      writeAll(pipe[1], bytes);
      ::close(pipe[1]);
    });
  } else {
    EXPECT_TRUE(fd >= 0 && writeAll(fd, bytes));
  }
  // For the file, each open rewinds to offset 0 so that every reader, the counting pass and then
  // the run, starts at the first byte. The pipe is opened only once.
  const auto open = [&] {
    if (!fromPipe) {
      EXPECT_EQ(::lseek(fd, 0, SEEK_SET), 0);
    }
    return OpenPieces(fd, "document", pieceSize, false);
  };
  // Every chain in the table must pass this check, whether or not it numbers lines.
  EXPECT_TRUE(streamsOnceCounted(steps)) << nameOf(chain);
  if (!fromPipe) {
    // The first pass that fills in the line counts, on the same number of threads as the run.
    EXPECT_TRUE(countLines(steps, open, jobs)) << nameOf(chain);
  }
  Outcome outcome;
  StringSink sink(outcome.text);
  Messages messages(outcome.messages);
  // The steps are moved in and are not used after this.
  const std::unique_ptr<StreamChain> run = StreamChain::make(std::move(steps), sink, messages);
  EXPECT_TRUE(run) << nameOf(chain);
  if (run) {
    OpenPieces pieces = open();
    // A file is expected to be read at once, a pipe front to back.
    EXPECT_EQ(pieces.readsAtOnce(), !fromPipe);
    run->run(pieces, jobs);
  }
  // The feed thread uses pipe and bytes by reference, so it has to finish before they go out of
  // scope.
  if (feed.joinable()) feed.join();
  ::close(fd);
  return outcome;
}

// Each table row that streams, meaning its kind is anything but Whole, must be named by at least
// one step in kChains.
TEST(StreamEquivalence, EveryStreamingRowIsCovered) {
  std::set<std::string> covered;
  for (const Chain& chain : kChains) {
    for (const Step& step : chain) covered.insert(step.name);
  }
  for (const CommandDecl& command : commandTable()) {
    if (command.stream.kind == StreamDecl::Kind::Whole) continue;
    EXPECT_TRUE(covered.count(std::string(command.name))) << command.name;
  }
}

// number-lines-left needs the line count, so make refuses the chain until the step's lines are
// set, here to 3. trim-right alone needs no count.
TEST(StreamEquivalence, ACountedRowWaitsForItsCount) {
  std::string text;
  StringSink sink(text);
  NoWindow host;
  std::vector<StreamStep> steps = {{findCommand("trim-right"), {}},
                                   {findCommand("number-lines-left"), {}}};
  EXPECT_TRUE(needsLineCounts(steps));
  EXPECT_TRUE(streamsOnceCounted(steps));
  EXPECT_FALSE(StreamChain::make(steps, sink, host));
  steps[1].lines = 3;
  EXPECT_TRUE(StreamChain::make(steps, sink, host));
  EXPECT_FALSE(needsLineCounts({{findCommand("trim-right"), {}}}));
}

// Documents whose last line goes with the break before it; one of ten lines and more; one where
// '\' before a break is a trail byte, then a character.
const std::vector<std::string> kFixedDocuments = {
    "a\r\na",
    "ab\r\nab\r\nab",
    "\r\n\r\n",
    "\x82\r\n\x82",
    "a\r\nb\r\na",
    "a\r\n\r\na\r\na\r\nb\r\na\r\n\r\nab\r\nb\r\nb\r\nB\r\n",
    "\x95\x5C\r\n\\\r\n"};

TEST(StreamEquivalence, PiecesGiveTheWholeDocumentsResult) {
  // A fixed seed makes the documents, piece sizes, thread counts and sources the same on every
  // run.
  std::mt19937 random(20261217);
  // The first seven rounds take the fixed documents and the next 24 take random ones, 31 documents
  // in all.
  for (std::size_t round = 0; round < 24 + kFixedDocuments.size(); ++round) {
    const std::string doc =
        round < kFixedDocuments.size() ? kFixedDocuments[round] : randomDocument(random);
    for (const Chain& chain : kChains) {
      // The whole-document result is worked out once and compared with three different ways of
      // cutting the same document.
      const Outcome whole = runWhole(chain, doc);
      for (const std::size_t pieceSize :
           {std::size_t{1}, std::size_t{1 + random() % 9}, std::size_t{1 + random() % 200}}) {
        // One or three threads, and a file or a pipe, each chosen with even odds for every cut.
        const unsigned jobs = random() % 2 == 0 ? 1 : 3;
        const bool fromPipe = random() % 2 == 0;
        // The ASSERT stops the test at the first mismatch, and the message holds what is needed to
        // replay it.
        ASSERT_EQ(runInPieces(chain, doc, pieceSize, jobs, fromPipe), whole)
            << nameOf(chain) << " on " << ::testing::PrintToString(doc) << " in pieces of "
            << pieceSize << " on " << jobs << " threads" << (fromPipe ? " from a pipe" : "");
      }
    }
  }
}

}  // namespace
}  // namespace trelvo2::commands
