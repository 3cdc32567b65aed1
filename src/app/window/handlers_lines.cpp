// The line building commands: each handler runs its declared command through the one frame.
#include "app/form1.h"

namespace trelvo2::app {

// Each handler here only hands runCommand the name of a command, so a renamed command means
// changing its string here as well; the menu names do not follow the strings, so each string is
// the only record of which command a menu item runs.
void TForm1::MlinenoaddLeft1Click() {
  runCommand("number-lines-left");
}

void TForm1::MlinenoaddLeftc1Click() {
  runCommand("number-lines-left-comma");
}

void TForm1::MlinenoaddRight1Click() {
  runCommand("number-lines-right");
}

void TForm1::MlinenoaddRightc1Click() {
  runCommand("number-lines-right-comma");
}

void TForm1::MrenbanClick() {
  runCommand("serial-numbers");
}

void TForm1::MinsertCRLFClick() {
  runCommand("break-at-column");
}

void TForm1::MinsertChrClick() {
  runCommand("break-at-column-with");
}

void TForm1::MinsertCharaClick() {
  runCommand("insert-at-column");
}

// N17 runs break-before and N16 runs break-after: the numbers in these names say nothing of which
// break each makes.
void TForm1::N17Click() {
  runCommand("break-before");
}

void TForm1::N16Click() {
  runCommand("break-after");
}

void TForm1::Mtabtospace1Click() {
  runCommand("tabs-to-blanks");
}

void TForm1::Mtabtocomma1Click() {
  runCommand("tabs-to-commas");
}

void TForm1::Mtabtounderscore1Click() {
  runCommand("tabs-to-underscores");
}

void TForm1::Mreverse1Click() {
  runCommand("reverse-lines");
}

// U1 runs the plain sort and D1 the descending one.
void TForm1::MLineSortU1Click() {
  runCommand("sort-lines");
}

void TForm1::MLineSortD1Click() {
  runCommand("sort-lines-descending");
}

void TForm1::MlinecopyClick() {
  runCommand("copy-line");
}

void TForm1::MlinepastClick() {
  runCommand("paste-line");
}

void TForm1::MupperlinecopyClick() {
  runCommand("duplicate-line");
}

// The letters of the MlineCSV handlers do not follow the order of their strings: f gives
// records-blank, e records-joined, h records-hex and g records-text.
void TForm1::MlineCSVaClick() {
  runCommand("records-double-quoted");
}

void TForm1::MlineCSVbClick() {
  runCommand("records-single-quoted");
}

void TForm1::MlineCSVcClick() {
  runCommand("records-comma");
}

void TForm1::MlineCSVdClick() {
  runCommand("records-tab");
}

void TForm1::MlineCSVfClick() {
  runCommand("records-blank");
}

void TForm1::MlineCSVeClick() {
  runCommand("records-joined");
}

void TForm1::MlineCSVhClick() {
  runCommand("records-hex");
}

void TForm1::MlineCSVgClick() {
  runCommand("records-text");
}

}  // namespace trelvo2::app
