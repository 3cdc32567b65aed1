// The eight deletion commands of blanks, TABs, empty lines and line breaks over the whole
// document. Each only calls its core function inside the frame the command needs.
#include <QApplication>

#include "app/editor_view.h"
#include "app/form1.h"
#include "commands/blank_deletion.h"

namespace trelvo2::app {
namespace {

enum class Busy { No, Yes };
enum class Wrap { Keep, OffMeanwhile };

class BusyCursor {
 public:
  explicit BusyCursor(Busy busy) : on_(busy == Busy::Yes) {
    if (on_) QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  ~BusyCursor() {
    if (on_) QApplication::restoreOverrideCursor();
  }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

 private:
  bool on_;
};

// Word wrap off for the command's duration, back as it was also when the command fails.
class WrapOff {
 public:
  WrapOff(EditorView* view, Wrap wrap) : view_(wrap == Wrap::OffMeanwhile ? view : nullptr) {
    if (!view_) return;
    was_ = view_->wordWrap();
    view_->setWordWrap(false);
  }
  ~WrapOff() {
    if (view_) view_->setWordWrap(was_);
  }
  WrapOff(const WrapOff&) = delete;
  WrapOff& operator=(const WrapOff&) = delete;

 private:
  EditorView* view_;
  bool was_ = false;
};

void run(TForm1& form, void (*command)(TextBuffer&), Busy busy, Wrap wrap = Wrap::Keep) {
  {
    BusyCursor cursor(busy);
    WrapOff wrapOff(form.RichEdit1, wrap);
    command(form.Document());
  }
  // Lines.Assign holds back the selection report; the panels still show the new state.
  form.UpdateCaretPanels();
}

}  // namespace

void TForm1::Mtrim1Click() {
  run(*this, commands::deleteEmptyLines, Busy::Yes);
}

void TForm1::MtrimL1Click() {
  run(*this, commands::trimLineStarts, Busy::Yes, Wrap::OffMeanwhile);
}

void TForm1::MtrimR1Click() {
  run(*this, commands::trimLineEnds, Busy::Yes);
}

void TForm1::Mall1bytetrim1Click() {
  run(*this, commands::deleteAllBlanks, Busy::No);
}

void TForm1::Mall2bytetrim1Click() {
  run(*this, commands::deleteAllWideBlanks, Busy::No);
}

void TForm1::Malltabdelete1Click() {
  run(*this, commands::deleteAllTabs, Busy::Yes);
}

void TForm1::Mtoptabdelete1Click() {
  run(*this, commands::deleteLeadingTabs, Busy::Yes, Wrap::OffMeanwhile);
}

void TForm1::McrdelClick() {
  run(*this, commands::deleteLineBreaks, Busy::Yes);
}

}  // namespace trelvo2::app
