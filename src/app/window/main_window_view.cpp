// What the editor shows besides the text: the Settings menu's line numbers, caret line and
// marks, kept in the settings file as the tool bar's check mark is, and the find text's
// occurrences shaded after a find. Printing goes from the document, never through the view, so
// none of this reaches paper.
#include <QAction>
#include <array>

#include "app/window/main_window.h"
#include "core/session.h"
#include "search/shown_occurrences.h"
#include "view/editor_view.h"

namespace trelvo2::app {
namespace {

// Each check mark's item, which is also its key in the settings file's Menu section, and the
// option it sets.
struct OptionItem {
  const char* name;
  bool ViewOptions::*option;
};
constexpr std::array kOptionItems{
    OptionItem{"Mlinenumber", &ViewOptions::lineNumbers},
    OptionItem{"Mcaretline", &ViewOptions::caretLine},
    OptionItem{"Mshowwide", &ViewOptions::wideSpace},
    OptionItem{"Mshowtab", &ViewOptions::tab},
    OptionItem{"Mshowreturn", &ViewOptions::lineEnd},
    OptionItem{"Mshoweof", &ViewOptions::textEnd},
};

}  // namespace

void TForm1::buildViewOptionItems() {
  for (const OptionItem& item : kOptionItems) {
    findChild<QAction*>(QString::fromLatin1(item.name))->setCheckable(true);
  }
}

// The checked items are the options; an item's own check has turned when its slot runs.
void TForm1::MviewoptionClick() {
  ViewOptions options;
  for (const OptionItem& item : kOptionItems) {
    options.*item.option = findChild<QAction*>(QString::fromLatin1(item.name))->isChecked();
  }
  RichEdit1->setOptions(options);
}

void TForm1::loadViewOptions(const IniFile& ini) {
  for (const OptionItem& item : kOptionItems) {
    findChild<QAction*>(QString::fromLatin1(item.name))
        ->setChecked(ini.readBool("Menu", item.name, false));
  }
  MviewoptionClick();
}

void TForm1::saveViewOptions(IniFile& ini) const {
  for (const OptionItem& item : kOptionItems) {
    ini.writeBool("Menu", item.name,
                  findChild<QAction*>(QString::fromLatin1(item.name))->isChecked());
  }
}

void TForm1::shadeFindText() {
  // A pattern's matches can reach across a whole long line, so no bounded shading exists for it.
  if (session_.find.text.empty() || session_.find.regex) {
    RichEdit1->clearMatchShading();
    return;
  }
  MatchShading shading;
  shading.reach = static_cast<Pos>(session_.find.text.size());
  shading.find = [state = session_.find](std::string_view line, int lineNo, Pos from, Pos to,
                                         std::vector<Range>& out) {
    shownOccurrences(state, line, lineNo == 0, from, to, out);
  };
  RichEdit1->setMatchShading(std::move(shading));
}

}  // namespace trelvo2::app
